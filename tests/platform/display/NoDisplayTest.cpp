// A start where no display server can be reached (DISPLAY not set, or naming no server) is refused with
// words that say so, never run on unseen through one of SDL's drivers that show nothing.
#include "platform/display/SdlDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace zorvy::test {
namespace {

// What opening the display says in a child process with DISPLAY as given (null: not set): "opened", or
// the error's words.
std::string OpenedWith(const char* display) {
    int report[2];
    if (pipe(report) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        if (display)
            setenv("DISPLAY", display, 1);
        else
            unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        std::string said;
        try {
            TSdlDisplay sdl;
            said = "opened";
        } catch (const std::exception& e) {
            said = e.what();
        }
        (void)!write(report[1], said.data(), said.size());
        _exit(0);
    }
    close(report[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<size_t>(n));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? said : "the child did not end by itself: " + said;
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
