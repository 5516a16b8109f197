// Modal windows one over another under a real window manager (openbox) on Xvfb. A main window with a
// window of its own in front of it (as the analysis window is), a modal window over them and a second
// modal window opened from the first: a click on any window that waits brings the front modal window
// forward with the activation; once the second closes and the first takes input again, a click brings
// the first. The windows are made as the forms make them: the windows that wait are disabled before the
// modal one shows, and enabled again after it hid.
#include "platform/display/SdlDisplay.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Styles.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

#include "PumpMessages.h"

#include <fcntl.h>
#include <poll.h>

#include <initializer_list>
#include <string>

// Xlib's macros would clash with the test framework's names, so the session (which brings it) comes last.
#include "WindowManagerSession.h"

namespace zorvy::test {
namespace {

constexpr const char* MainTitle = "Zorvy main";
constexpr const char* OwnTitle = "Zorvy in front";
constexpr const char* FirstTitle = "Zorvy first modal";
constexpr const char* SecondTitle = "Zorvy second modal";

// Reads a byte from the test without waiting; 0 when none came.
char Command(int fd) {
    char byte = 0;
    return read(fd, &byte, 1) == 1 ? byte : 0;
}

// The program's side. `ready` gets a byte once both modal windows are up, and another once the second
// has gone; a byte from `next` closes the second, then ends the run.
int RunWindows(int ready, int next) {
    try {
        TSdlDisplay sdl;
        const auto framed = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
        HWND main = CreateWindowEx(0, "STATIC", MainTitle, framed, 0, 0, 1100, 800, 0, 0);
        HWND own = CreateWindowEx(0, "STATIC", OwnTitle, framed, 60, 60, 900, 650, main, 0);
        PumpMessagesFor(300);
        EnableWindow(main, false);
        EnableWindow(own, false);
        HWND first = CreateWindowEx(WS_EX_DLGMODALFRAME, "STATIC", FirstTitle, framed, 500, 200, 400, 300, main, 0);
        PumpMessagesFor(300);
        EnableWindow(first, false);
        HWND second = CreateWindowEx(WS_EX_DLGMODALFRAME, "STATIC", SecondTitle, framed, 600, 260, 250, 150, first, 0);
        PumpMessagesFor(300);
        [[maybe_unused]] ssize_t written = write(ready, "1", 1);
        while (!Command(next))
            PumpMessagesFor(20);
        ShowWindow(second, SW_HIDE);
        EnableWindow(first, true);
        PumpMessagesFor(300);
        written = write(ready, "2", 1);
        while (!Command(next))
            PumpMessagesFor(20);
        DestroyWindow(second);
        DestroyWindow(first);
        DestroyWindow(own);
        DestroyWindow(main);
        return 0;
    } catch (const std::exception&) {
        return 10;
    }
}

bool ByteWithin(int fd, int ms) {
    pollfd wait{fd, POLLIN, 0};
    char byte = 0;
    return poll(&wait, 1, ms) == 1 && (wait.revents & POLLIN) && read(fd, &byte, 1) == 1;
}

// A click on each of `clicked` at a point that `front` and its frame leave uncovered; after each, `front`
// must be on top and active.
void ExpectClicksBring(Display* d, Window front, std::initializer_list<Window> clicked) {
    TRect covered = ScreenRectOf(d, front);
    InflateRect(covered, 40, 40);
    for (Window w : clicked) {
        const TRect r = ScreenRectOf(d, w);
        const TPoint at{r.Left + 20, r.Bottom - 20};
        ASSERT_FALSE(PtInRect(covered, at)) << TitleOf(d, w);
        ClickAt(d, at.X, at.Y);
        ASSERT_TRUE(WindowManagerCaughtUp(d)) << "the window manager does not answer";
        // The program's own answer to the click comes after.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_TRUE(WindowManagerCaughtUp(d));
        const std::vector<Window> order = ClientStacking(d);
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(TitleOf(d, order.back()), TitleOf(d, front)) << "on top after a click on " << TitleOf(d, w);
        EXPECT_EQ(TitleOf(d, ActiveClient(d)), TitleOf(d, front)) << "active after a click on " << TitleOf(d, w);
    }
}

TEST(NestedModalUnderOpenbox, AClickOnAWaitingWindowBringsTheFrontModalOneAndTheFirstOnceTheSecondHasGone) {
    const TXvfb server("1280x900");
    ASSERT_TRUE(server) << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    const TOpenbox openbox(server.Name());
    ASSERT_TRUE(openbox) << "openbox is not on the PATH or did not start (scripts/setup.sh installs the openbox package)";
    int ready[2], next[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(next), 0);
    TChildProcess program(fork());
    if (program.Pid() == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setenv("DISPLAY", server.Name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        close(ready[0]);
        close(next[1]);
        fcntl(next[0], F_SETFL, O_NONBLOCK);
        _exit(RunWindows(ready[1], next[0]));
    }
    close(ready[1]);
    close(next[0]);
    const TScopeGuard closePipes{[&] {
        close(ready[0]);
        close(next[1]);
    }};
    // Generous: the windows come up under the sanitizers on a busy machine.
    ASSERT_TRUE(ByteWithin(ready[0], 60000)) << "the windows did not come up; the program's wait status: "
                                             << program.Ended().value_or(-1);
    XSetErrorHandler(&IgnoreXErrors);
    Display* d = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(d, nullptr);
    const TScopeGuard closeDisplay{[d] { XCloseDisplay(d); }};
    Window main = 0, own = 0, first = 0, second = 0;
    ASSERT_TRUE(WaitFor([&] {
        main = ClientTitled(d, MainTitle);
        own = ClientTitled(d, OwnTitle);
        first = ClientTitled(d, FirstTitle);
        second = ClientTitled(d, SecondTitle);
        return main && own && first && second && ActiveClient(d) == second;
    })) << "the four windows are not all managed, or the second modal window is not the active one";
    {
        SCOPED_TRACE("both modal windows up");
        ASSERT_NO_FATAL_FAILURE(ExpectClicksBring(d, second, {own, first, main}));
    }
    ASSERT_EQ(write(next[1], "n", 1), 1);
    ASSERT_TRUE(ByteWithin(ready[0], 30000)) << "the second modal window did not go";
    {
        SCOPED_TRACE("the second one gone");
        ASSERT_NO_FATAL_FAILURE(ExpectClicksBring(d, first, {own, main}));
    }
    ASSERT_EQ(write(next[1], "q", 1), 1);
    const int status = program.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "wait status " << status << " (exit code 10: the program could not open the display)";
}

} // namespace
} // namespace zorvy::test
