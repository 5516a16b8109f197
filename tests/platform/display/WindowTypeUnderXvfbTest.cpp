// What the window manager is told of a window's kind on a real X server: a window with a dialog's frame
// is a dialog whose hints allow moving and closing but no minimising, maximising or resizing, while a
// window with a plain caption stays a normal window that the window manager decorates as it likes.
#include "platform/display/SdlDisplay.h"
#include "platform/win/Styles.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

#include "PumpMessages.h"

// Xlib's macros would clash with the test framework's names, so the session (which brings it) comes last.
#include "XvfbSession.h"

#include <X11/Xatom.h>

namespace zorvy::test {
namespace {

constexpr const char* FrameDialogTitle = "Zorvy dialog frame";
constexpr const char* FramePlainTitle = "Zorvy plain frame";

// What the child process found, as its exit code.
enum TFrameOutcome {
    FramePassed = 0,
    FrameNoDisplay = 10,
    FrameNotFound,
    DialogNotADialog,
    DialogHintsMissing,
    DialogAllowsMinimiseMaximiseOrResize,
    PlainWindowMarked,
};

std::vector<Atom> WindowTypes(Display* d, Window w) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Atom> types;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), 0, 16, False, XA_ATOM, &actual,
                           &format, &count, &after, &data) == Success &&
        data && format == 32)
        types.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
    if (data) XFree(data);
    return types;
}

// The five cells of the window manager hints (flags, functions, decorations, input mode, status); empty
// when the window has none.
std::vector<long> MotifHints(Display* d, Window w) {
    const Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> hints;
    if (XGetWindowProperty(d, w, motif, 0, 5, False, motif, &actual, &format, &count, &after, &data) == Success &&
        data && format == 32)
        hints.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data) XFree(data);
    return hints;
}

// Whether hints (as MotifHints answers them) take away minimising or its button.
bool LeavesOutMinimise(const std::vector<long>& hints) {
    if (hints.size() != 5) return false;
    const bool functions = (hints[0] & 1) && !(hints[1] & 1) && !(hints[1] & 8);
    const bool decorations = (hints[0] & 2) && !(hints[2] & 1) && !(hints[2] & 32);
    return functions || decorations;
}

int RunFrames() {
    try {
        TSdlDisplay sdl;
        HWND dialog = CreateWindowEx(WS_EX_DLGMODALFRAME, "STATIC", FrameDialogTitle,
                                     WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 40, 40, 300, 120, 0, 0);
        HWND plain = CreateWindowEx(0, "STATIC", FramePlainTitle, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                    360, 40, 300, 120, 0, 0);
        PumpMessagesFor(300);
        Display* d = XOpenDisplay(nullptr);
        if (!d) return FrameNoDisplay;
        const Window dialogWindow = FindNamed(d, DefaultRootWindow(d), FrameDialogTitle);
        const Window plainWindow = FindNamed(d, DefaultRootWindow(d), FramePlainTitle);
        int outcome = FramePassed;
        if (!dialogWindow || !plainWindow) {
            outcome = FrameNotFound;
        } else {
            const Atom dialogType = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
            const std::vector<long> hints = MotifHints(d, dialogWindow);
            constexpr long functionsGiven = 1, decorationsGiven = 2;
            constexpr long allFunctions = 1, resize = 2, minimise = 8, maximise = 16;
            constexpr long allDecorations = 1, minimiseButton = 32, maximiseButton = 64;
            if (WindowTypes(d, dialogWindow) != std::vector<Atom>{dialogType})
                outcome = DialogNotADialog;
            else if (hints.size() != 5 || (hints[0] & (functionsGiven | decorationsGiven)) != (functionsGiven | decorationsGiven))
                outcome = DialogHintsMissing;
            else if (hints[1] & (allFunctions | resize | minimise | maximise) ||
                     hints[2] & (allDecorations | minimiseButton | maximiseButton))
                outcome = DialogAllowsMinimiseMaximiseOrResize;
            else if (const std::vector<Atom> types = WindowTypes(d, plainWindow);
                     std::find(types.begin(), types.end(), dialogType) != types.end() ||
                     LeavesOutMinimise(MotifHints(d, plainWindow)))
                outcome = PlainWindowMarked;
        }
        XCloseDisplay(d);
        DestroyWindow(dialog);
        DestroyWindow(plain);
        return outcome;
    } catch (const std::exception&) {
        return FrameNoDisplay;
    }
}

TEST(WindowTypeUnderXvfb, ADialogFrameIsADialogWithoutMinimiseOrMaximise) {
    const int outcome = ExitCodeOnXvfb(RunFrames);
    ASSERT_NE(outcome, XvfbDidNotStart)
        << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    ASSERT_NE(outcome, XvfbChildCrashed) << "the child crashed";
    EXPECT_EQ(outcome, FramePassed) << "10 no display, 11 window not found, 12 the dialog is no dialog, 13 no hints, "
                                  "14 hints allow minimise, maximise or resize, 15 the plain window is marked";
}

} // namespace
} // namespace zorvy::test
