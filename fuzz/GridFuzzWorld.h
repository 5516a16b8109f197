#pragma once
// Shared by the grid's fuzz targets: the units started once, a grid on the headless display and one
// level under its root, to which each input attaches the view it builds. The world is built once per
// process, before the first input (see LLVMFuzzerInitialize below), so no input pays for it.
#include "controls/foundation/services/FoundationUnits.h"
#include "controls/grid/common/GridUnits.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/control/GridLevel.h"
#include "fuzz/OneTimeSetUp.h"
#include "platform/classlib/Forms.h"
#include "platform/display/HeadlessDisplay.h"

#include <cstddef>
#include <cstdint>

namespace zorvy::fuzz {

struct TGridFuzzWorld {
    TGridFuzzWorld() {
        InitializeForms();
        InitializeFoundationUnits();
        InitializeGridUnits();
        grid = new TcxGrid(nullptr);
        level = new TcxGridLevel(nullptr);
        grid->GetRootLevel()->Add(level);
    }
    ~TGridFuzzWorld() {
        delete level;
        delete grid;
        FinalizeGridUnits();
    }
    THeadlessDisplay display;
    TcxGrid* grid;
    TcxGridLevel* level;
};

inline TGridFuzzWorld& GridFuzzWorld() {
    static TGridFuzzWorld world;
    return world;
}

} // namespace zorvy::fuzz

// Builds the world, loads the fonts, and runs an empty input once so that what the grid loads on first
// use (painters, view infos) is loaded too, before libFuzzer times the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zorvy::fuzz::GridFuzzWorld();
    zorvy::fuzz::LoadFonts();
    zorvy::fuzz::RunEmptyInput();
    return 0;
}
