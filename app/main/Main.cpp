// zorvy: the program. Opens the main window on the desktop through SDL (an X display, or Xvfb).
#include "app/ControlUnits.h"
#include "app/Program.h"
#include "platform/display/EndSignalWatch.h"
#include "platform/display/SdlDisplay.h"
#include "platform/classlib/Forms.h"
#include "platform/db/SocketWatch.h"

#include <chrono>
#include <cstdio>
#include <exception>

int main(int, char** argv) {
    using namespace zorvy;
    try {
        TSdlDisplay display;
        // A signal met while a database server that stopped answering holds the program (a trend-table
        // build, say) ends that wait soon, so the request is heard within a second, not a statement's
        // limit later.
        SetEndSignalHook([] { odbc::CutWaitsShort(std::chrono::milliseconds(500)); });
        InitializeForms();
        InitializeControlUnits();
        Application->Title = "Zorvy";
        Application->ExeName = argv[0];
        const int code = RunProgram();
        FinalizeForms();
        FinalizeControlUnits();
        return code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorvy: %s\n", e.what());
        return 1;
    }
}
