#pragma once
// Shared by the grid's fuzz targets: the units started once, a grid on the headless display and one
// level under its root, to which each input attaches the view it builds.
#include "controls/foundation/services/FoundationUnits.h"
#include "controls/grid/common/GridUnits.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/control/GridLevel.h"
#include "platform/classlib/Forms.h"
#include "platform/display/HeadlessDisplay.h"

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

} // namespace zorvy::fuzz
