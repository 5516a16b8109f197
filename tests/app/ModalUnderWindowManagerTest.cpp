// The program on a real X server (Xvfb) under a real window manager (openbox), as a user meets it, with
// the analysis window open over the main window and 数据维护 opened from the main window's tool bar: a
// click on the analysis window where 数据维护 leaves it uncovered leaves 数据维护 in front with the
// keyboard (Esc closes it), and so does it with a box about a badly formed 最后开奖码 open over 数据维护;
// afterwards the analysis window minimises on its own again. 数据维护's window destroyed by another
// program closes 数据维护, and it opens again; destroyed while its box is up, it comes back below the
// box, with and without a window manager.
#include "app/DataMaintenance.h"
#include "app/MainForm.h"
#include "app/Program.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/Timers.h"
#include "platform/win/VirtualKeys.h"
#include "tests/support/DrawDatabase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>

// Xlib's macros would clash with the test framework's names, so the session (which brings it) comes last.
#include "tests/app/ProgramProcess.h"
#include "tests/platform/display/WindowManagerSession.h"

namespace zorvy::test {
namespace {

constexpr const char* MainTitle = "Zorvy";
constexpr const char* AnalysisTitle = "数据分析"; // the start of it: the next draw follows
constexpr const char* MaintenanceTitle = "数据维护";

// The program runs in a process of its own started from this test program's file, which sees this
// variable (the descriptors it writes to and reads from) and runs the program alone: a process forked
// from the test's would inherit the state of threads it does not have.
constexpr const char* ProgramVariable = "ZORVY_TEST_MODAL_PROGRAM";

// 数据维护 from the main window's tool bar: `ready` gets 's' once it waits for input and 'c' when it
// has closed.
void OpenDataMaintenance(int ready) {
    SetTimer(0, 0, 50, [ready](HWND, UINT, std::uintptr_t inModal, std::uint64_t) {
        KillTimer(0, inModal);
        [[maybe_unused]] const ssize_t written = write(ready, "s", 1);
    });
    Frmain->ToolButton6Click(nullptr);
    [[maybe_unused]] const ssize_t written = write(ready, "c", 1);
}

// The program as its main starts it, on the display the environment names. Once its loop runs, 数据分析
// opens the analysis window; then, the main window active again as a click on its tool bar leaves it,
// 数据维护 opens from there. Bytes from `commands`: 'b' types "01 02 03" into 最后开奖码 and presses
// Return there, and `ready` gets 'b' once the box that refuses it is up; 'o' opens 数据维护 again.
int RunTheProgram(int ready, int commands) {
    return RunOnDesktop("zorvy", [ready, commands] {
        CreateWindows();
        if (!Frmain->StartupProblems().empty()) return 3;
        SetTimer(0, 0, 50, [ready](HWND, UINT, std::uintptr_t id, std::uint64_t) {
            KillTimer(0, id);
            Frmain->ToolButton9Click(nullptr);
            SetTimer(0, 0, 300, [ready](HWND, UINT, std::uintptr_t next, std::uint64_t) {
                KillTimer(0, next);
                SetActiveWindow(Frmain->GetHandle());
                OpenDataMaintenance(ready);
            });
        });
        SetTimer(0, 0, 50, [ready, commands](HWND, UINT, std::uintptr_t, std::uint64_t) {
            char byte = 0;
            if (read(commands, &byte, 1) != 1) return;
            if (byte == 'o') return OpenDataMaintenance(ready);
            Frdatamodify->Edit1->SetFocus();
            Frdatamodify->Edit1->SetText("01 02 03");
            SetTimer(0, 0, 50, [ready](HWND, UINT, std::uintptr_t boxUp, std::uint64_t) {
                TCustomForm* front = Screen->GetActiveForm();
                if (!front || front == Frdatamodify || front == Frmain) return;
                KillTimer(0, boxUp);
                [[maybe_unused]] const ssize_t written = write(ready, "b", 1);
            });
            InjectKey(VK_RETURN, true);
            InjectKey(VK_RETURN, false);
        });
        Application->Run();
        return 0;
    });
}

[[maybe_unused]] auto* const program = ::testing::AddGlobalTestEnvironment(
    new TProgramWhenStartedForIt(ProgramVariable, [](std::istringstream& words) {
        int ready = -1, commands = -1;
        words >> ready >> commands;
        return RunTheProgram(ready, commands);
    }));

std::ptrdiff_t PlaceOf(const std::vector<Window>& order, Window w) {
    return std::find(order.begin(), order.end(), w) - order.begin();
}

// The window w stays in front of, as it tells the window manager (WM_TRANSIENT_FOR); 0: none.
Window TransientFor(Display* d, Window w) {
    Window owner = 0;
    return XGetTransientForHint(d, w, &owner) ? owner : 0;
}

class ModalUnderWindowManager : public ::testing::Test {
  protected:
    // Starts the program under openbox in a process of its own, its stderr kept in a file, and waits
    // until 数据维护 is up and active; `modal_` is its window then.
    void Start() {
        ASSERT_TRUE(server_)
            << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
        ASSERT_TRUE(openbox_)
            << "openbox is not on the PATH or did not start (scripts/setup.sh installs the openbox package)";
        ASSERT_TRUE(program_.Start(
            {.display = server_.Name(),
             .configHome = config_.Path(),
             .variableName = ProgramVariable,
             .filter = "ModalUnderWindowManager.*"},
            [](int ready, int commands) { return std::to_string(ready) + " " + std::to_string(commands); }));
        // Generous: the program starts under the sanitizers on a busy machine.
        ASSERT_NO_FATAL_FAILURE(program_.ExpectSaid('s', 120)) << "the program did not open 数据维护";
        XSetErrorHandler(&IgnoreXErrors);
        display_ = XOpenDisplay(server_.Name().c_str());
        ASSERT_NE(display_, nullptr);
        ASSERT_TRUE(WaitFor([&] {
            main_ = ClientTitled(display_, MainTitle);
            analysis_ = ClientTitled(display_, AnalysisTitle);
            modal_ = ClientTitled(display_, MaintenanceTitle);
            return main_ && analysis_ && modal_ && ActiveClient(display_) == modal_;
        })) << "the three windows are not all managed, or 数据维护 is not the active one";
    }

    void TearDown() override {
        if (display_) XCloseDisplay(display_);
    }

    // The box titled 数据维护 that refuses a badly formed 最后开奖码, opened over 数据维护; the active
    // window.
    void OpenTheBox(Window& box) {
        ASSERT_TRUE(program_.Ask('b'));
        ASSERT_NO_FATAL_FAILURE(program_.ExpectSaid('b', 30)) << "no box about the badly formed code";
        ASSERT_TRUE(WaitFor([&] {
            box = ActiveClient(display_);
            return box && box != modal_ && TitleOf(display_, box).rfind(MaintenanceTitle, 0) == 0;
        })) << "the box titled 数据维护 is not the active window";
    }

    // A click on a point of `target` well away from `front` windows and their frames; then the window
    // manager and the program have both answered it.
    void ClickBeside(Window target, std::initializer_list<Window> front) {
        const TRect around = ScreenRectOf(display_, target);
        const std::initializer_list<TPoint> candidates = {
            {around.Left + 20, (around.Top + around.Bottom) / 2},
            {(around.Left + around.Right) / 2, around.Bottom - 20},
            {around.Right - 20, (around.Top + around.Bottom) / 2},
            {(around.Left + around.Right) / 2, around.Top + 20},
            {around.Left + 20, around.Bottom - 20},
            {around.Right - 20, around.Bottom - 20}};
        const auto uncovered = std::find_if(candidates.begin(), candidates.end(), [&](const TPoint& p) {
            return std::none_of(front.begin(), front.end(), [&](Window w) {
                TRect covered = ScreenRectOf(display_, w);
                InflateRect(covered, 40, 40);
                return PtInRect(covered, p);
            });
        });
        ASSERT_NE(uncovered, candidates.end())
            << "the windows in front cover the whole of " << TitleOf(display_, target);
        ClickAt(display_, uncovered->X, uncovered->Y);
        ASSERT_TRUE(WindowManagerCaughtUp(display_)) << "the window manager does not answer";
        // The program's own answer to the click comes after.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_TRUE(WindowManagerCaughtUp(display_));
    }

    // Esc closes 数据维护; then the analysis window minimised leaves the main window as it is.
    void CloseAndMinimiseTheAnalysisWindow() {
        PressKey(display_, XK_Escape);
        ASSERT_NO_FATAL_FAILURE(program_.ExpectSaid('c', 10)) << "Esc did not reach 数据维护";
        XIconifyWindow(display_, analysis_, DefaultScreen(display_));
        XSync(display_, False);
        EXPECT_TRUE(WaitFor([&] { return !Viewable(display_, analysis_); }))
            << "the analysis window did not minimise";
        ASSERT_TRUE(WindowManagerCaughtUp(display_));
        EXPECT_TRUE(Viewable(display_, main_)) << "the main window went with it";
    }

    DrawDatabase database_{DrawDatabase::RealDraws};
    TempFolder config_;
    TXvfb server_{"1280x900"};
    TOpenbox openbox_{server_.Name()};
    TProgramRun program_{config_.Path() + "/stderr"};
    Display* display_ = nullptr;
    Window main_ = 0, analysis_ = 0, modal_ = 0;
};

TEST_F(ModalUnderWindowManager, AClickOnTheAnalysisWindowLeavesDataMaintenanceInFrontWithTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ClickBeside(analysis_, {modal_}));
    const std::vector<Window> order = ClientStacking(display_);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), modal_) << "数据维护 stays on top of the stacking order";
    EXPECT_EQ(ActiveClient(display_), modal_) << "and active";
    EXPECT_LT(PlaceOf(order, main_), PlaceOf(order, analysis_))
        << "the analysis window stays in front of the main window";
    ASSERT_NO_FATAL_FAILURE(CloseAndMinimiseTheAnalysisWindow());
}

// 最后开奖码 "01 02 03" and Return: the box that refuses it opens over 数据维护. A click on the analysis
// window, and then one on 数据维护 beside the box, leave 数据维护 above the analysis window and the box
// above both, with the keyboard.
TEST_F(ModalUnderWindowManager, WithABoxOverDataMaintenanceAClickOnTheAnalysisWindowLeavesBothInFront) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Window box = 0;
    ASSERT_NO_FATAL_FAILURE(OpenTheBox(box));
    EXPECT_EQ(TransientFor(display_, box), modal_) << "the box is not transient for 数据维护 itself";

    for (const Window clicked : {analysis_, modal_}) {
        SCOPED_TRACE("a click on " + TitleOf(display_, clicked));
        if (clicked == modal_)
            ASSERT_NO_FATAL_FAILURE(ClickBeside(modal_, {box}));
        else
            ASSERT_NO_FATAL_FAILURE(ClickBeside(analysis_, {modal_, box}));
        const std::vector<Window> order = ClientStacking(display_);
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order.back(), box) << "the box stays on top of the stacking order";
        EXPECT_EQ(ActiveClient(display_), box) << "and active";
        EXPECT_LT(PlaceOf(order, analysis_), PlaceOf(order, modal_))
            << "数据维护 stays in front of the analysis window";
        EXPECT_LT(PlaceOf(order, main_), PlaceOf(order, analysis_))
            << "the analysis window stays in front of the main window";
    }

    PressKey(display_, XK_Return);
    ASSERT_TRUE(WaitFor([&] { return ActiveClient(display_) == modal_; })) << "Return did not close the box";
    ASSERT_NO_FATAL_FAILURE(CloseAndMinimiseTheAnalysisWindow());
}

// Another client of the display destroys 数据维护's window: the program closes 数据维护 as its close box
// would, instead of leaving the main window waiting on a window nobody sees, or waiting for ever for that
// window to leave or reach the screen; 数据维护 opens again and closes with Esc, and a termination signal
// ends the program as it ends it always, with status 0.
TEST_F(ModalUnderWindowManager, AModalWindowAnotherProgramDestroysIsClosedWithoutHanging) {
    ASSERT_NO_FATAL_FAILURE(Start());
    XDestroyWindow(display_, modal_);
    XSync(display_, False);
    ASSERT_NO_FATAL_FAILURE(program_.ExpectSaid('c', 30)) << "数据维护 was not closed";
    EXPECT_TRUE(WaitFor([&] { return Viewable(display_, main_); })) << "the main window is not on the screen";

    ASSERT_TRUE(program_.Ask('o'));
    ASSERT_NO_FATAL_FAILURE(program_.ExpectSaid('s', 30)) << "数据维护 did not open again";
    Window reopened = 0;
    ASSERT_TRUE(WaitFor([&] {
        reopened = ActiveClient(display_);
        return reopened && TitleOf(display_, reopened).rfind(MaintenanceTitle, 0) == 0 &&
               Viewable(display_, reopened);
    })) << "数据维护 is not on the screen and active";
    PressKey(display_, XK_Escape);
    ASSERT_NO_FATAL_FAILURE(program_.ExpectSaid('c', 30)) << "Esc did not close 数据维护 opened again";

    ASSERT_GT(program_.Pid(), 0) << "the program ended";
    kill(program_.Pid(), SIGTERM);
    const std::optional<int> status = program_.EndedWithin(30);
    ASSERT_TRUE(status) << "a termination signal did not end the program";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << HowItEnded(*status) << "; stderr: " << program_.Stderr();
}

// Another client destroys 数据维护's window while the box over it is up: 数据维护 comes back on the screen
// below its box, which stays on top, active, transient for 数据维护's new window; Return closes the box
// alone, and 数据维护 goes on (Esc closes it).
TEST_F(ModalUnderWindowManager, DataMaintenanceDestroyedUnderItsBoxComesBackBelowIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Window box = 0;
    ASSERT_NO_FATAL_FAILURE(OpenTheBox(box));
    XDestroyWindow(display_, modal_);
    XSync(display_, False);
    Window again = 0;
    ASSERT_TRUE(WaitFor([&] {
        for (const Window w : ClientStacking(display_))
            if (w != box && w != modal_ && TitleOf(display_, w).rfind(MaintenanceTitle, 0) == 0 &&
                Viewable(display_, w))
                again = w;
        return again != 0;
    })) << "数据维护 did not come back";
    ASSERT_TRUE(WindowManagerCaughtUp(display_));
    // The program's own answer to the window's coming back comes after.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(WindowManagerCaughtUp(display_));
    const std::vector<Window> order = ClientStacking(display_);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), box) << "the box is not on top of the stacking order";
    EXPECT_LT(PlaceOf(order, again), PlaceOf(order, box));
    EXPECT_EQ(ActiveClient(display_), box) << "the box lost the keyboard";
    EXPECT_EQ(TransientFor(display_, box), again) << "the box is not transient for 数据维护's new window";

    PressKey(display_, XK_Return);
    ASSERT_TRUE(WaitFor([&] { return ActiveClient(display_) == again; }))
        << "Return did not close the box alone";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(Viewable(display_, again)) << "数据维护 closed with its box";
    PressKey(display_, XK_Escape);
    ASSERT_NO_FATAL_FAILURE(program_.ExpectSaid('c', 30)) << "Esc did not close 数据维护";
}

// The viewable windows whose title begins with `start`, in the server's stacking order (bottom first):
// without a window manager the program's windows are the root's own children.
std::vector<Window> TopLevelsTitled(Display* d, const std::string& start) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<Window> found;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count; ++i)
        if (Viewable(d, children[i]) && TitleOf(d, children[i]).rfind(start, 0) == 0)
            found.push_back(children[i]);
    if (children) XFree(children);
    return found;
}

Window KeyboardWindow(Display* d) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    return focus;
}

// Without a window manager: 数据维护 destroyed by another client while its box is up comes back below
// the box, which keeps the keyboard; Return closes the box alone, and Esc then 数据维护.
TEST(ModalWithoutAWindowManager, DataMaintenanceDestroyedUnderItsBoxComesBackBelowIt) {
    const DrawDatabase database{DrawDatabase::RealDraws};
    const TempFolder config;
    const TXvfb server{"1280x900"};
    ASSERT_TRUE(server)
        << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    TProgramRun program{config.Path() + "/stderr"};
    ASSERT_TRUE(program.Start(
        {.display = server.Name(),
         .configHome = config.Path(),
         .variableName = ProgramVariable,
         .filter = "ModalWithoutAWindowManager.*"},
        [](int ready, int commands) { return std::to_string(ready) + " " + std::to_string(commands); }));
    ASSERT_NO_FATAL_FAILURE(program.ExpectSaid('s', 120)) << "the program did not open 数据维护";
    XSetErrorHandler(&IgnoreXErrors);
    Display* d = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(d, nullptr);
    const TScopeGuard closeDisplay{[d] { XCloseDisplay(d); }};
    Window modal = 0;
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<Window> shown = TopLevelsTitled(d, MaintenanceTitle);
        modal = shown.size() == 1 ? shown.front() : 0;
        return modal != 0;
    })) << "数据维护 is not on the screen";
    ASSERT_TRUE(program.Ask('b'));
    ASSERT_NO_FATAL_FAILURE(program.ExpectSaid('b', 30)) << "no box about the badly formed code";
    Window box = 0;
    ASSERT_TRUE(WaitFor([&] {
        for (const Window w : TopLevelsTitled(d, MaintenanceTitle))
            if (w != modal) box = w;
        return box != 0 && KeyboardWindow(d) == box;
    })) << "the box titled 数据维护 is not on the screen with the keyboard";

    XDestroyWindow(d, modal);
    XSync(d, False);
    Window again = 0;
    ASSERT_TRUE(WaitFor([&] {
        for (const Window w : TopLevelsTitled(d, MaintenanceTitle))
            if (w != box) again = w;
        return again != 0;
    })) << "数据维护 did not come back";
    // The program's own answer to the window's coming back comes after.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::vector<Window> order = TopLevelsTitled(d, MaintenanceTitle);
    EXPECT_EQ(order, (std::vector<Window>{again, box})) << "the box is not in front of 数据维护";
    EXPECT_EQ(KeyboardWindow(d), box) << "the box lost the keyboard";

    PressKey(d, XK_Return);
    ASSERT_TRUE(WaitFor([&] { return TopLevelsTitled(d, MaintenanceTitle) == std::vector<Window>{again}; }))
        << "Return did not close the box alone";
    EXPECT_TRUE(WaitFor([&] { return KeyboardWindow(d) == again; }))
        << "数据维护 did not get the keyboard back";
    PressKey(d, XK_Escape);
    ASSERT_NO_FATAL_FAILURE(program.ExpectSaid('c', 30)) << "Esc did not close 数据维护";
}

} // namespace
} // namespace zorvy::test
