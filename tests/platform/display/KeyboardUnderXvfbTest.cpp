// Where the X server sends the keyboard when no window manager runs: a hint-like window shown without
// activation does not take it, and it stays with the active window when that window goes away again;
// a window that owns a modal one does not come in front of it, but comes in front of one it owns that
// is not modal.
#include "platform/display/SdlDisplay.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Painting.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

#include "PumpMessages.h"

// Xlib's macros would clash with the test framework's names, so the session (which brings it) comes last.
#include "XvfbSession.h"

namespace zorvy::test {
namespace {

constexpr const char* KeyboardMainTitle = "Zorvy keyboard main";
constexpr const char* KeyboardDialogTitle = "Zorvy keyboard dialog";
constexpr const char* KeyboardHintTitle = "Zorvy keyboard hint";
constexpr const char* KeyboardBesideTitle = "Zorvy keyboard beside";

// What the child process found, as its exit code.
enum TKeyboardOutcome {
    KeyboardPassed = 0,
    KeyboardNoDisplay = 10,
    KeyboardWindowNotFound,
    FirstFocusMissing,
    HintTookTheKeyboard,
    KeyboardLostWithTheHint,
    DialogWithoutKeyboard,
    OwnerCameInFront,
    OwnerStayedBehind,
};

Window KeyboardFocusWindow(Display* d) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    return focus;
}

// The top-level windows of the server from the back to the front.
std::vector<Window> ServerStacking(Display* d) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    std::vector<Window> order;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count))
        order.assign(children, children + count);
    if (children) XFree(children);
    return order;
}

int StackPosition(const std::vector<Window>& order, Window w) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == w) return static_cast<int>(i);
    return -1;
}

// Runs in the child, on the X server named by DISPLAY (no window manager).
int RunKeyboard() {
    try {
        TSdlDisplay sdl;
        XSetErrorHandler(&IgnoreXErrors);
        Display* d = XOpenDisplay(nullptr);
        if (!d) return KeyboardNoDisplay;
        HWND main = CreateWindowEx(0, "STATIC", KeyboardMainTitle, WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 20, 20, 400,
                                   300, 0, 0);
        SetActiveWindow(main);
        PumpMessagesFor(300);
        const Window mainX = FindNamed(d, DefaultRootWindow(d), KeyboardMainTitle);
        if (!mainX) return KeyboardWindowNotFound;
        if (KeyboardFocusWindow(d) != mainX) return FirstFocusMissing;

        // A hint: a pop-up that is never activated, shown under the pointer's place and hidden again.
        HWND hint = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, "STATIC", KeyboardHintTitle,
                                   WS_POPUP | WS_BORDER, 60, 60, 120, 20, 0, 0);
        ShowWindow(hint, SW_SHOWNA);
        PumpMessagesFor(300);
        if (KeyboardFocusWindow(d) != mainX) return HintTookTheKeyboard;
        ShowWindow(hint, SW_HIDE);
        PumpMessagesFor(300);
        if (KeyboardFocusWindow(d) != mainX) return KeyboardLostWithTheHint;

        // A dialog opened while the hint shows gets the keyboard, and keeps it when the hint goes. It
        // is modal: its owner waits for it.
        ShowWindow(hint, SW_SHOWNA);
        PumpMessagesFor(100);
        HWND dialog = CreateWindowEx(0, "STATIC", KeyboardDialogTitle, WS_OVERLAPPED | WS_CAPTION, 80, 80, 200, 150, main, 0);
        EnableWindow(main, false);
        ShowWindow(dialog, SW_SHOW);
        PumpMessagesFor(300);
        ShowWindow(hint, SW_HIDE);
        PumpMessagesFor(300);
        const Window dialogX = FindNamed(d, DefaultRootWindow(d), KeyboardDialogTitle);
        if (!dialogX) return KeyboardWindowNotFound;
        if (KeyboardFocusWindow(d) != dialogX) return DialogWithoutKeyboard;

        // The owner activated (as a click on it would without the modal loop's guard) keeps its dialog
        // in front: without a window manager the display does it for the window system.
        SetActiveWindow(main);
        PumpMessagesFor(300);
        const std::vector<Window> order = ServerStacking(d);
        if (StackPosition(order, dialogX) < StackPosition(order, mainX)) return OwnerCameInFront;
        DestroyWindow(dialog);
        EnableWindow(main, true);

        // A window it owns that is not modal goes behind it when the owner is activated (clicked).
        HWND beside = CreateWindowEx(0, "STATIC", KeyboardBesideTitle, WS_OVERLAPPED | WS_CAPTION, 40, 40, 300, 200, main, 0);
        ShowWindow(beside, SW_SHOW);
        PumpMessagesFor(300);
        SetActiveWindow(main);
        PumpMessagesFor(300);
        const Window besideX = FindNamed(d, DefaultRootWindow(d), KeyboardBesideTitle);
        const std::vector<Window> after = ServerStacking(d);
        if (!besideX) return KeyboardWindowNotFound;
        if (StackPosition(after, besideX) > StackPosition(after, mainX)) return OwnerStayedBehind;
        DestroyWindow(beside);
        DestroyWindow(hint);
        DestroyWindow(main);
        XCloseDisplay(d);
        return KeyboardPassed;
    } catch (const std::exception&) {
        return KeyboardNoDisplay;
    }
}

TEST(KeyboardUnderXvfb, HintsLeaveTheKeyboardAndOwnersStayBehindWithoutAWindowManager) {
    const int outcome = ExitCodeOnXvfb([&] { return RunKeyboard(); });
    ASSERT_NE(outcome, XvfbDidNotStart)
        << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    ASSERT_NE(outcome, XvfbChildCrashed) << "the child crashed";
    EXPECT_EQ(outcome, KeyboardPassed)
        << "10 no display, 11 window not found, 12 no first focus, 13 the hint took the keyboard, 14 the "
           "keyboard went with the hint, 15 the dialog has no keyboard, 16 the owner came in front of its modal "
           "dialog, 17 the owner stayed behind a window it owns that is not modal";
}

} // namespace
} // namespace zorvy::test
