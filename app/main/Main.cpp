// zorvy: the program. Opens the main window on the desktop through SDL (an X display, or Xvfb).
#include "app/Program.h"

#include <cstdio>
#include <exception>

int main(int, char** argv) {
    try {
        return zorvy::RunOnDesktop(argv[0], zorvy::RunProgram);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorvy: %s\n", e.what());
        return 1;
    }
}
