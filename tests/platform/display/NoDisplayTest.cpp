// A start where no display server can be reached (DISPLAY not set, or naming no server) is refused with
// words that say so, never run on unseen through one of SDL's drivers that show nothing.
#include "platform/display/SdlDisplay.h"
#include "tests/platform/rtl/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zorvy::test {
namespace {

// What opening the display says in a child process with DISPLAY as given (null: not set): "opened", or
// the error's words.
std::string OpenedWith(const char* display) {
    return SaidInChild([display] {
        if (display)
            setenv("DISPLAY", display, 1);
        else
            unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        try {
            TSdlDisplay sdl;
            return std::string("opened");
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
    });
}

TEST(NoDisplay, AStartWithoutADisplayServerIsRefusedSayingWhy) {
    int free = 200;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(free)))
        ++free;
    const std::string none = ":" + std::to_string(free);
    EXPECT_EQ(OpenedWith(nullptr),
              "无法打开显示：没有设置 DISPLAY（Cannot open the display: DISPLAY is not set）");
    EXPECT_EQ(OpenedWith(none.c_str()), "无法打开显示：无法连接显示服务器 " + none +
                                            "（Cannot open the display: no X server could be reached at " +
                                            none + "）");
}

} // namespace
} // namespace zorvy::test
