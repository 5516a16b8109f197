// The program on a real X server (Xvfb) under a real window manager (openbox), as a user meets it: with
// the analysis window open over the main window and 数据维护 opened from the main window's tool bar, a
// click on the analysis window where 数据维护 leaves it uncovered leaves 数据维护 in front with the
// keyboard (Esc closes it); afterwards the analysis window minimises on its own again.
#include "app/ControlUnits.h"
#include "app/MainForm.h"
#include "app/Program.h"
#include "platform/classlib/Forms.h"
#include "platform/display/SdlDisplay.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/Timers.h"
#include "tests/support/DrawDatabase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>

// Xlib's macros would clash with the test framework's names, so the session (which brings it) comes last.
#include "tests/platform/display/WindowManagerSession.h"

namespace zorvy::test {
namespace {

constexpr const char* MainTitle = "Zorvy";
constexpr const char* AnalysisTitle = "数据分析"; // the start of it: the next draw follows
constexpr const char* MaintenanceTitle = "数据维护";

// The program as its main runs it, on the display the environment names. Once its loop runs, 数据分析
// opens the analysis window; then, the main window active again as a click on its tool bar leaves it,
// 数据维护 opens from there. `shown` gets a byte once 数据维护 waits for input, `closed` one when it
// has closed.
int RunTheProgram(int shown, int closed) {
    TSdlDisplay display;
    InitializeForms();
    InitializeControlUnits();
    Application->Title = MainTitle;
    CreateWindows();
    if (!Frmain->StartupProblems().empty()) return 3;
    SetTimer(0, 1, 50, [shown, closed](HWND, UINT, std::uintptr_t id, std::uint64_t) {
        KillTimer(0, id);
        Frmain->ToolButton9Click(nullptr);
        SetTimer(0, 2, 300, [shown, closed](HWND, UINT, std::uintptr_t next, std::uint64_t) {
            KillTimer(0, next);
            SetActiveWindow(Frmain->GetHandle());
            SetTimer(0, 3, 50, [shown](HWND, UINT, std::uintptr_t inModal, std::uint64_t) {
                KillTimer(0, inModal);
                [[maybe_unused]] const ssize_t written = write(shown, "1", 1);
            });
            Frmain->ToolButton6Click(nullptr);
            [[maybe_unused]] const ssize_t written = write(closed, "1", 1);
        });
    });
    Application->Run();
    FinalizeForms();
    FinalizeControlUnits();
    return 0;
}

// Whether a byte arrives on fd within ms milliseconds.
bool ByteWithin(int fd, int ms) {
    pollfd wait{fd, POLLIN, 0};
    char byte = 0;
    return poll(&wait, 1, ms) == 1 && (wait.revents & POLLIN) && read(fd, &byte, 1) == 1;
}

std::ptrdiff_t PlaceOf(const std::vector<Window>& order, Window w) {
    return std::find(order.begin(), order.end(), w) - order.begin();
}

class ModalUnderWindowManager : public ::testing::Test {
  protected:
    // Starts the program in a child on the test's display and waits until 数据维护 is up.
    void Start() {
        int shown[2];
        ASSERT_EQ(pipe(shown), 0);
        ASSERT_EQ(pipe(closed_), 0);
        program_ = TChildProcess(fork());
        if (program_.Pid() == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            setenv("DISPLAY", server_.Name().c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
            close(shown[0]);
            close(closed_[0]);
            try {
                _exit(RunTheProgram(shown[1], closed_[1]));
            } catch (...) {
                _exit(ChildRaised);
            }
        }
        close(shown[1]);
        close(closed_[1]);
        // Generous: the program starts under the sanitizers on a busy machine.
        const bool up = ByteWithin(shown[0], 120000);
        close(shown[0]);
        const std::optional<int> ended = up ? std::nullopt : program_.Ended();
        ASSERT_TRUE(up) << "the program did not open 数据维护; "
                        << (ended ? "its wait status: " + std::to_string(*ended) + " (exit code 3: start-up problems)"
                                  : std::string("it still runs"));
    }

    void TearDown() override {
        if (closed_[0] >= 0) close(closed_[0]);
    }

    DrawDatabase database_{DrawDatabase::RealDraws};
    TempFolder config_;
    TXvfb server_{"1280x900"};
    TChildProcess program_;
    int closed_[2] = {-1, -1};
};

TEST_F(ModalUnderWindowManager, AClickOnTheAnalysisWindowLeavesDataMaintenanceInFrontWithTheKeyboard) {
    ASSERT_TRUE(server_) << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    const TOpenbox openbox(server_.Name());
    ASSERT_TRUE(openbox) << "openbox is not on the PATH or did not start (scripts/setup.sh installs the openbox package)";
    ASSERT_NO_FATAL_FAILURE(Start());
    XSetErrorHandler(&IgnoreXErrors);
    Display* d = XOpenDisplay(server_.Name().c_str());
    ASSERT_NE(d, nullptr);
    const TScopeGuard closeDisplay{[d] { XCloseDisplay(d); }};

    Window main = 0, analysis = 0, modal = 0;
    ASSERT_TRUE(WaitFor([&] {
        main = ClientTitled(d, MainTitle);
        analysis = ClientTitled(d, AnalysisTitle);
        modal = ClientTitled(d, MaintenanceTitle);
        return main && analysis && modal && ActiveClient(d) == modal;
    })) << "the three windows are not all managed, or 数据维护 is not the active one";

    // A point of the analysis window well away from 数据维护 and its frame.
    const TRect around = ScreenRectOf(d, analysis);
    TRect covered = ScreenRectOf(d, modal);
    InflateRect(covered, 40, 40);
    const std::initializer_list<TPoint> candidates = {{around.Left + 20, (around.Top + around.Bottom) / 2},
                                                      {(around.Left + around.Right) / 2, around.Bottom - 20},
                                                      {around.Right - 20, (around.Top + around.Bottom) / 2},
                                                      {(around.Left + around.Right) / 2, around.Top + 20}};
    const auto uncovered = std::find_if(candidates.begin(), candidates.end(),
                                   [&](const TPoint& p) { return !PtInRect(covered, p); });
    ASSERT_NE(uncovered, candidates.end()) << "数据维护 covers the whole analysis window";

    ClickAt(d, uncovered->X, uncovered->Y);
    ASSERT_TRUE(WindowManagerCaughtUp(d)) << "the window manager does not answer";
    // The program's own answer to the click comes after.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(WindowManagerCaughtUp(d));
    const std::vector<Window> order = ClientStacking(d);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), modal) << "数据维护 stays on top of the stacking order";
    EXPECT_EQ(ActiveClient(d), modal) << "and active";
    EXPECT_LT(PlaceOf(order, main), PlaceOf(order, analysis)) << "the analysis window stays in front of the main window";

    PressKey(d, XK_Escape);
    ASSERT_TRUE(ByteWithin(closed_[0], 10000)) << "Esc did not reach 数据维护";

    // With 数据维护 gone, the analysis window minimised leaves the main window as it is.
    XIconifyWindow(d, analysis, DefaultScreen(d));
    XSync(d, False);
    EXPECT_TRUE(WaitFor([&] { return !Viewable(d, analysis); })) << "the analysis window did not minimise";
    ASSERT_TRUE(WindowManagerCaughtUp(d));
    EXPECT_TRUE(Viewable(d, main)) << "the main window went with it";
}

} // namespace
} // namespace zorvy::test
