// A start where no display server can be reached (DISPLAY not set, or naming no server) is refused with
// words that say so, never run on unseen through one of SDL's drivers that show nothing, and the refusal
// is the one line on stderr: no other display system is tried, whose library would say its own (one
// writes about XDG_RUNTIME_DIR where that is not set).
#include "platform/display/SdlDisplay.h"
#include "platform/rtl/ScopeGuard.h"
#include "tests/platform/rtl/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace zorvy::test {
namespace {

// Everything a start writes on stderr, in a child process with DISPLAY and XDG_RUNTIME_DIR as given
// (null: not set) and no display system named otherwise: the refusal is written as the program's main
// writes it, or "opened" when a display opened.
std::string StderrOfAStartWith(const char* display, const char* runtimeFolder) {
    return SaidInChild([display, runtimeFolder] {
        const auto set = [](const char* name, const char* value) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        };
        set("DISPLAY", display);
        set("XDG_RUNTIME_DIR", runtimeFolder);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        const std::string log = std::filesystem::temp_directory_path() /
                                ("zorvy-no-display-" + std::to_string(getpid()) + ".log");
        if (!std::freopen(log.c_str(), "w", stderr)) return std::string("no log");
        std::setvbuf(stderr, nullptr, _IONBF, 0);
        try {
            TSdlDisplay sdl;
            return std::string("opened");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zorvy: %s\n", e.what());
        }
        std::string said;
        if (std::FILE* file = std::fopen(log.c_str(), "r")) {
            char buffer[512];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
                said.append(buffer, n);
            std::fclose(file);
        }
        std::filesystem::remove(log);
        return said;
    });
}

TEST(NoDisplay, AStartWithoutADisplayServerIsRefusedOnOneLineSayingWhy) {
    int free = 200;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(free)))
        ++free;
    const std::string none = ":" + std::to_string(free);
    const std::string unset = "zorvy: 无法打开显示：没有设置 DISPLAY（Cannot open the display: DISPLAY is not set）\n",
                      noServer = "zorvy: 无法打开显示：无法连接显示服务器 " + none +
                                 "（Cannot open the display: no X server could be reached at " + none + "）\n";
    // A runtime folder as a desktop session has one, with no display server's socket in it.
    std::string runtime = std::filesystem::temp_directory_path() / "zorvy-runtime-XXXXXX";
    ASSERT_TRUE(mkdtemp(runtime.data()));
    const TScopeGuard removeRuntime{[&runtime] { std::filesystem::remove_all(runtime); }};
    const struct {
        const char* display;
        const char* runtimeFolder;
        const std::string& said;
    } cases[] = {
        {nullptr, nullptr, unset},
        {nullptr, runtime.c_str(), unset},
        {none.c_str(), nullptr, noServer},
        {none.c_str(), runtime.c_str(), noServer},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StderrOfAStartWith(c.display, c.runtimeFolder), c.said)
            << "DISPLAY " << (c.display ? c.display : "not set") << ", XDG_RUNTIME_DIR "
            << (c.runtimeFolder ? c.runtimeFolder : "not set");
}

} // namespace
} // namespace zorvy::test
