// The SDL display on a real X server: an error about a window the server no longer has (the wake-up
// message SDL may aim at a pop-up that was just destroyed), or any request the server refuses, does not
// end the program, not even when it is read only as the display closes. A window another program
// destroyed is hidden and shown again without the program waiting for it, and one that refuses the close
// this asks of it comes back on the screen. A display that goes while the program is busy elsewhere ends
// it all the same, saying what was lost, and whether its server went (a new one on the same display is
// not the one it was on) or only its connection (closed by another program).
#include "platform/display/DisplayLoss.h"
#include "platform/display/SdlDisplay.h"
#include "platform/display/X11ServerAnswers.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"
#include "tests/platform/display/SdlTextEvents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <fstream>
#include <iterator>
#include <thread>

#include "PumpMessages.h"

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// Xlib's macros would clash with the test framework's names, so the session (which brings it) comes last.
#include "XvfbSession.h"
#include <SDL_syswm.h>
#include <X11/Xatom.h>

namespace zorvy::test {
namespace {

enum TGoneWindowOutcome { Survived = 0, NoServer = 10 };

// Runs in the child: a message sent to a destroyed window, then a round trip that reports its error.
int SendToAGoneWindow() {
    try {
        TSdlDisplay sdl;
        Display* display = XOpenDisplay(nullptr);
        if (!display) return NoServer;
        const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
        XDestroyWindow(display, gone);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = gone;
        event.xclient.format = 32;
        XSendEvent(display, gone, False, NoEventMask, &event);
        XSync(display, False);
        XCloseDisplay(display);
        return Survived;
    } catch (const std::exception&) {
        return NoServer;
    }
}

TEST(DisplayErrorsUnderXvfb, AMessageToAWindowThatIsGoneDoesNotEndTheProgram) {
    const int outcome = ExitCodeOnXvfb([&] { return SendToAGoneWindow(); });
    ASSERT_NE(outcome, XvfbDidNotStart)
        << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    ASSERT_NE(outcome, XvfbChildCrashed) << "the child crashed";
    EXPECT_EQ(outcome, Survived) << "10 no display; 1 ended by the X error";
}

// Runs in the child: the window SDL would wake its waiting loop through is destroyed behind its back, as
// a question box the program has just destroyed, and an event queued from another thread then sends the
// wake-up message to it. The server's refusal waits on SDL's connection until the display closes at the
// program's end.
int LeaveARefusedWakeUpUnreadAtTheEnd() {
    try {
        TSdlDisplay sdl;
        SDL_Window* box = SDL_CreateWindow("box", 0, 0, 10, 10, 0);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!box || !SDL_GetWindowWMInfo(box, &info) || info.subsystem != SDL_SYSWM_X11) return NoServer;
        Display* other = XOpenDisplay(nullptr);
        if (!other) return NoServer;
        XDestroyWindow(other, info.info.x11.window);
        XSync(other, False);
        XCloseDisplay(other);
        std::thread queue([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            SDL_Event event{};
            event.type = SDL_USEREVENT;
            SDL_PushEvent(&event);
        });
        SDL_Event event;
        while (SDL_WaitEventTimeout(&event, 2000) && event.type != SDL_USEREVENT) {
        }
        queue.join();
        SDL_DestroyWindow(box);
    } catch (const std::exception&) {
        return NoServer;
    }
    return Survived;
}

TEST(DisplayErrorsUnderXvfb, ARefusedWakeUpReadOnlyAsTheDisplayClosesDoesNotEndTheProgram) {
    const int outcome = ExitCodeOnXvfb([&] { return LeaveARefusedWakeUpUnreadAtTheEnd(); });
    ASSERT_NE(outcome, XvfbDidNotStart) << "Xvfb is not on the PATH or did not start";
    ASSERT_NE(outcome, XvfbChildCrashed) << "the child crashed";
    EXPECT_EQ(outcome, Survived) << "1 ended by the X error after the program's end; 10 no display";
}

// Runs in the child: a property larger than the server takes in one request (the server answers
// BadLength, which Xlib's default handler turns into the end of the program), then the window still
// takes typed text.
enum TRefusedOutcome { WentOn = 0, RefusedWithoutServer = 10, TypingLostAfterError };

int RefusedRequest() {
    try {
        TSdlDisplay sdl;
        HWND top = CreateWindowEx(0, "STATIC", "Zorvy refused", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 40, 40, 300,
                                  100, 0, 0);
        HWND edit = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 250, 24, top, 1);
        SetActiveWindow(top);
        SetFocus(edit);
        PumpMessagesFor(200);
        Display* display = XOpenDisplay(nullptr);
        if (!display) return RefusedWithoutServer;
        const std::string huge(20 << 20, 'x');
        XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, "ZORVY_TOO_LARGE", False),
                        XA_STRING, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(huge.data()),
                        static_cast<int>(huge.size()));
        XFreePixmap(display, 0x7FFFFFF); // no such pixmap: BadPixmap
        XSync(display, False);
        XCloseDisplay(display);
        PushText(SDL_TEXTINPUT, "on");
        PumpMessagesFor(200);
        return GetWindowText(edit) == "on" ? WentOn : TypingLostAfterError;
    } catch (const std::exception&) {
        return RefusedWithoutServer;
    }
}

TEST(DisplayErrorsUnderXvfb, ARequestTheServerRefusesIsReportedAndTheProgramGoesOn) {
    const int outcome = ExitCodeOnXvfb([&] { return RefusedRequest(); });
    ASSERT_NE(outcome, XvfbDidNotStart) << "Xvfb is not on the PATH or did not start";
    ASSERT_NE(outcome, XvfbChildCrashed) << "the child crashed";
    EXPECT_EQ(outcome, WentOn) << "1 ended by the X error; 10 no display; 11 typing lost after the error";
}

// Runs in the child, its stderr into a file: three requests refused, two of them for a reason worth a
// line and one aimed at a window that is gone.
int RefuseThree(const std::string& log) {
    if (!freopen(log.c_str(), "w", stderr)) return NoServer;
    // The child leaves without flushing.
    setvbuf(stderr, nullptr, _IONBF, 0);
    try {
        TSdlDisplay sdl;
        Display* display = XOpenDisplay(nullptr);
        if (!display) return NoServer;
        XFreePixmap(display, 0x7FFFFFF);                 // BadPixmap
        if (char* name = XGetAtomName(display, 0x7FFFFFF)) // BadAtom
            XFree(name);
        const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
        XDestroyWindow(display, gone);
        XMapWindow(display, gone); // BadWindow
        XSync(display, False);
        XCloseDisplay(display);
        return Survived;
    } catch (const std::exception&) {
        return NoServer;
    }
}

TEST(DisplayErrorsUnderXvfb, EveryRefusedRequestIsNamedOnStderrButOneToAWindowThatIsGone) {
    const std::string log = (std::filesystem::temp_directory_path() /
                             ("zorvy-display-errors-" + std::to_string(getpid()) + ".log"))
                                .string();
    const int outcome = ExitCodeOnXvfb([&] { return RefuseThree(log); });
    std::ifstream file(log);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(log);
    ASSERT_NE(outcome, XvfbDidNotStart) << "Xvfb is not on the PATH or did not start";
    ASSERT_EQ(outcome, Survived) << "1 ended by an X error; 10 no display";
    EXPECT_THAT(written, ::testing::HasSubstr("X_FreePixmap"));
    EXPECT_THAT(written, ::testing::HasSubstr("X_GetAtomName"));
    EXPECT_THAT(written, ::testing::Not(::testing::HasSubstr("X_MapWindow")));
    EXPECT_THAT(written, ::testing::Not(::testing::HasSubstr("BadWindow")));
}

// Runs in the child: a window on the screen is destroyed by another client of the display, and the
// program hides it and shows it again before it reads anything from the server. SDL waits for a window
// it hides to leave the screen and for one it shows to reach it: the window's destruction must not keep
// either wait going for ever (the alarm ends a child that hangs).
enum TGoneShownOutcome { ShownAgain = 0, GoneWithoutServer = 10, NotOnTheScreen };

int HideAndShowAWindowDestroyedElsewhere() {
    alarm(60);
    try {
        TSdlDisplay sdl;
        constexpr const char* title = "Zorvy destroyed elsewhere";
        HWND top = CreateWindowEx(0, "STATIC", title, WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 40, 40, 300,
                                  100, 0, 0);
        PumpMessagesFor(200);
        Display* other = XOpenDisplay(nullptr);
        if (!other) return GoneWithoutServer;
        const Window shown = FindNamed(other, DefaultRootWindow(other), title);
        if (!shown) return NotOnTheScreen;
        XDestroyWindow(other, shown);
        XSync(other, False);
        ShowWindow(top, SW_HIDE);
        ShowWindow(top, SW_SHOW);
        PumpMessagesFor(200);
        const Window again = FindNamed(other, DefaultRootWindow(other), title);
        const bool viewable = again && Viewable(other, again);
        XCloseDisplay(other);
        DestroyWindow(top);
        return viewable ? ShownAgain : NotOnTheScreen;
    } catch (const std::exception&) {
        return GoneWithoutServer;
    }
}

TEST(DisplayErrorsUnderXvfb, AWindowAnotherProgramDestroyedIsHiddenAndShownAgainWithoutWaitingForIt) {
    const int outcome = ExitCodeOnXvfb([&] { return HideAndShowAWindowDestroyedElsewhere(); });
    ASSERT_NE(outcome, XvfbDidNotStart) << "Xvfb is not on the PATH or did not start";
    ASSERT_NE(outcome, XvfbChildCrashed) << "the child crashed, or hung until its alarm";
    EXPECT_EQ(outcome, ShownAgain) << "10 no display; 11 the window is not on the screen again";
}

// Runs in the child: a window that refuses to close (as 数据维护 does while a cell holds a text it refused)
// is destroyed by another client of the display. The program reads that and asks the window to close; the
// window stays, and once every message is handled it is on the screen again.
enum TRefusingOutcome { BackOnTheScreen = 0, RefusingWithoutServer = 10, NotAskedToClose, NotBack };

int closesAsked = 0;
WNDPROC staticProc = nullptr;

LRESULT RefuseToClose(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_CLOSE) return CallWindowProc(staticProc, hwnd, msg, wParam, lParam);
    ++closesAsked;
    return 0;
}

int DestroyAWindowThatRefusesToClose() {
    alarm(60);
    try {
        TSdlDisplay sdl;
        constexpr const char* title = "Zorvy refusing to close";
        HWND top = CreateWindowEx(0, "STATIC", title, WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 40, 40, 300,
                                  100, 0, 0);
        staticProc = SetWindowProc(top, &RefuseToClose);
        PumpMessagesFor(200);
        Display* other = XOpenDisplay(nullptr);
        if (!other) return RefusingWithoutServer;
        const Window shown = FindNamed(other, DefaultRootWindow(other), title);
        if (!shown) return NotBack;
        XDestroyWindow(other, shown);
        XSync(other, False);
        // The loop's waits for input end soon.
        SetTimer(0, 0, 20, [](HWND, UINT, std::uintptr_t, std::uint64_t) {});
        Window back = 0;
        for (int i = 0; i < 250 && !back; ++i) {
            MSG msg;
            while (PeekMessage(msg, 0, 0, 0, PM_REMOVE)) {
                TranslateMessage(msg);
                DispatchMessage(msg);
            }
            WaitMessage();
            if (closesAsked) back = FindNamed(other, DefaultRootWindow(other), title);
        }
        XCloseDisplay(other);
        DestroyWindow(top);
        return !closesAsked ? NotAskedToClose : back ? BackOnTheScreen : NotBack;
    } catch (const std::exception&) {
        return RefusingWithoutServer;
    }
}

TEST(DisplayErrorsUnderXvfb, AWindowDestroyedElsewhereThatRefusesToCloseComesBack) {
    const int outcome = ExitCodeOnXvfb([&] { return DestroyAWindowThatRefusesToClose(); });
    ASSERT_NE(outcome, XvfbDidNotStart) << "Xvfb is not on the PATH or did not start";
    ASSERT_NE(outcome, XvfbChildCrashed) << "the child crashed, or hung until its alarm";
    EXPECT_EQ(outcome, BackOnTheScreen) << "10 no display; 11 not asked to close; 12 not on the screen again";
}

// Runs in the child, its stderr into `log`: a window on the screen, and what would be lost noted while the
// loop waits for input; then the thread of the windows is busy elsewhere, never calling on the display
// again, when the server ends (`ready` gets a byte before). The watch of the connection ends the program.
int BusyElsewhereWhenTheDisplayGoes(const std::string& log, int ready) {
    if (!freopen(log.c_str(), "w", stderr)) return NoServer;
    setvbuf(stderr, nullptr, _IONBF, 0);
    try {
        TSdlDisplay sdl;
        SetDisplayLossNote([] { return std::string("一件事没有做完"); });
        HWND top = CreateWindowEx(0, "STATIC", "Zorvy busy", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 40, 40,
                                  300, 100, 0, 0);
        PumpMessagesFor(200);
        SetTimer(0, 0, 20, [](HWND, UINT, std::uintptr_t, std::uint64_t) {});
        WaitMessage();
        [[maybe_unused]] const ssize_t written = write(ready, "r", 1);
        std::this_thread::sleep_for(std::chrono::seconds(30));
        DestroyWindow(top);
        return Survived;
    } catch (const std::exception&) {
        return NoServer;
    }
}

TEST(DisplayErrorsUnderXvfb, ADisplayThatGoesWhileTheProgramIsBusyElsewhereEndsItWithinTwoSeconds) {
    const std::string log =
        (std::filesystem::temp_directory_path() / ("zorvy-display-loss-" + std::to_string(getpid()) + ".log"))
            .string();
    TXvfb server;
    ASSERT_TRUE(server) << "Xvfb is not on the PATH or did not start";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    std::thread stop;
    std::chrono::steady_clock::time_point gone;
    const int code = ExitCodeInChild(
        server.Name(), [&] { return BusyElsewhereWhenTheDisplayGoes(log, ready[1]); },
        [&] {
            stop = std::thread([&] {
                pollfd p{ready[0], POLLIN, 0};
                char byte = 0;
                if (poll(&p, 1, 60000) > 0 && read(ready[0], &byte, 1) == 1) server.Stop();
                gone = std::chrono::steady_clock::now();
            });
        });
    const auto ended = std::chrono::steady_clock::now();
    stop.join();
    close(ready[0]);
    close(ready[1]);
    std::ifstream file(log);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(log);
    EXPECT_EQ(code, 1) << "0: went on without its display; 10 no display; -2 ended by a signal";
    EXPECT_LE(ended - gone, std::chrono::seconds(2));
    EXPECT_THAT(written, ::testing::StartsWith("显示服务器断开了，程序已退出；一件事没有做完 —— :"));
}

// Runs in the child, its stderr into `log`: a window on the screen and the loop handling messages, until
// the display goes; `ready` gets the child's process id once the window is there.
int HandleMessagesUntilTheDisplayGoes(const std::string& log, int ready) {
    if (!freopen(log.c_str(), "w", stderr)) return NoServer;
    setvbuf(stderr, nullptr, _IONBF, 0);
    try {
        TSdlDisplay sdl;
        HWND top = CreateWindowEx(0, "STATIC", "Zorvy losing its display",
                                  WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 40, 40, 300, 100, 0, 0);
        PumpMessagesFor(200);
        const pid_t me = getpid();
        [[maybe_unused]] const ssize_t written = write(ready, &me, sizeof me);
        PumpMessagesFor(30000);
        DestroyWindow(top);
        return Survived;
    } catch (const std::exception&) {
        return NoServer;
    }
}

// How the program's display is lost while the program is held stopped, so that it judges the loss only
// afterwards: its server ends and a new one starts on the same display (a login screen's after a
// logout), which answers but is not the server the program was on; or another program closes the
// program's connection (as xkill does) while the server runs on.
enum class TLoss { ServerStartedAnew, ConnectionClosed };

struct TLossCase {
    const char* name;
    TLoss loss;
    const char* screen; // added to the display's name: ".0" names its first screen
};

const TLossCase LossCases[] = {
    {"ANewServerOnTheDisplay", TLoss::ServerStartedAnew, ""},
    {"ANewServerOnTheDisplayNamedWithItsScreen", TLoss::ServerStartedAnew, ".0"},
    {"TheConnectionClosedByAnotherProgram", TLoss::ConnectionClosed, ""},
};

void PrintTo(const TLossCase& c, std::ostream* out) {
    *out << c.name;
}

class DisplayLostUnderXvfb : public ::testing::TestWithParam<TLossCase> {};

TEST_P(DisplayLostUnderXvfb, TheLineSaysWhetherTheServerWentOrOnlyTheConnection) {
    const TLossCase& c = GetParam();
    const std::string log =
        (std::filesystem::temp_directory_path() / ("zorvy-display-lost-" + std::to_string(getpid()) + ".log"))
            .string();
    TXvfb server("800x600", 500);
    ASSERT_TRUE(server) << "Xvfb is not on the PATH or did not start";
    const std::string display = server.Name() + c.screen;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    std::thread lose;
    std::string failed;
    // A new server goes with the thread that started it: that thread waits until the child has ended.
    std::promise<void> childEnded;
    std::shared_future<void> waitForTheEnd = childEnded.get_future().share();
    const int code = ExitCodeInChild(
        display, [&] { return HandleMessagesUntilTheDisplayGoes(log, ready[1]); },
        [&] {
            lose = std::thread([&] {
                pollfd p{ready[0], POLLIN, 0};
                pid_t child = 0;
                if (poll(&p, 1, 60000) <= 0 || read(ready[0], &child, sizeof child) != sizeof child) {
                    failed = "the child did not get its window up";
                    return;
                }
                kill(child, SIGSTOP);
                siginfo_t stopped{};
                waitid(P_PID, static_cast<id_t>(child), &stopped, WSTOPPED | WNOWAIT);
                if (c.loss == TLoss::ServerStartedAnew) {
                    if (!server.Restart()) failed = "no new server started on " + server.Name();
                } else if (Display* other = XOpenDisplay(server.Name().c_str())) {
                    XSetErrorHandler(&IgnoreXErrors);
                    if (const Window window =
                            FindNamed(other, DefaultRootWindow(other), "Zorvy losing its display")) {
                        XKillClient(other, window);
                        XSync(other, False);
                    } else {
                        failed = "the program's window is not on the screen";
                    }
                    XCloseDisplay(other);
                }
                kill(child, SIGCONT);
                waitForTheEnd.wait();
                if (c.loss == TLoss::ServerStartedAnew && !X11ServerAnswers(server.Name(), {}, std::chrono::seconds(10)))
                    failed = "the new server went before the program ended";
            });
        });
    childEnded.set_value();
    lose.join();
    close(ready[0]);
    close(ready[1]);
    std::ifstream file(log);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(log);
    ASSERT_EQ(failed, "");
    EXPECT_EQ(code, 1) << "0: went on without its display; 10 no display; -2 ended by a signal";
    EXPECT_EQ(written, c.loss == TLoss::ServerStartedAnew
                           ? "显示服务器断开了，程序已退出 —— " + display +
                                 "（the connection to the X display was lost）\n"
                           : "与显示服务器的连接被断开了，程序已退出 —— " + display +
                                 "（the connection to the X display was closed by another program）\n");
}

INSTANTIATE_TEST_SUITE_P(EachLoss, DisplayLostUnderXvfb, ::testing::ValuesIn(LossCases),
                         [](const ::testing::TestParamInfo<TLossCase>& info) { return info.param.name; });

// A server started on the display since a connection was made is not the one it was made to, though it
// answers: its socket was made later, whatever inode number it has (a file system may give it the old
// socket's). The socket is the same however the display is named.
TEST(DisplayErrorsUnderXvfb, AServerIsKnownByWhenItsSocketWasMadeNotOnlyByItsInode) {
    const TXvfb server;
    ASSERT_TRUE(server) << "Xvfb is not on the PATH or did not start";
    const TX11ServerSocket socket = X11ServerSocket(server.Name());
    ASSERT_NE(socket.Inode, 0u) << "no socket for " << server.Name();
    for (const std::string& name : {server.Name() + ".0", "unix" + server.Name()})
        EXPECT_EQ(X11ServerSocket(name), socket) << name;
    EXPECT_TRUE(X11ServerAnswers(server.Name(), socket, std::chrono::seconds(10)));
    TX11ServerSocket earlier = socket;
    earlier.MadeAt -= 1000000000;
    EXPECT_FALSE(X11ServerAnswers(server.Name(), earlier, std::chrono::seconds(10)))
        << "a socket of the same inode made a second before";
}

enum TPipeOutcome { WriteRefused = 0, WriteTaken = 11, ChildIgnoresIt = 12 };

// Runs in the child: with the display open, a write to a pipe whose reader is gone, as a write to a
// display server that went away; then what a program it starts makes of SIGPIPE.
int WriteWhereTheReaderIsGone() {
    try {
        TSdlDisplay sdl;
        int ends[2];
        if (pipe(ends) != 0) return NoServer;
        close(ends[0]);
        if (write(ends[1], "x", 1) >= 0 || errno != EPIPE) return WriteTaken;
        // The print tools the program starts must not inherit an ignored signal.
        const int status = std::system("exec /bin/sh -c 'kill -PIPE $$; sleep 5'");
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE ? WriteRefused : ChildIgnoresIt;
    } catch (const std::exception&) {
        return NoServer;
    }
}

// A write whose reader is gone comes back as an error, which the program meets (a display server that went
// is said as such), instead of SIGPIPE ending it unsaid; the programs it starts still get the default.
TEST(DisplayErrorsUnderXvfb, AWriteWhoseReaderIsGoneIsAnErrorNotAnEnd) {
    const int outcome = ExitCodeOnXvfb([] { return WriteWhereTheReaderIsGone(); });
    ASSERT_NE(outcome, XvfbDidNotStart) << "Xvfb is not on the PATH or did not start";
    EXPECT_EQ(outcome, WriteRefused) << "10 no display; 11 the write was taken; 12 a child ignores SIGPIPE; "
                                     << XvfbChildCrashed << " the child ended by a signal";
}

} // namespace
} // namespace zorvy::test
