// The date editor's drop-down calendar on a real X server through the SDL display: the popup (a shaped
// window, for its shadow) opens below the editor where the window system placed it, both as the X
// server shows it and as the window system keeps it, and opens there again after moving and closing.
#include "controls/editors/date/DateEdit.h"
#include "controls/editors/framework/EditUnit.h"
#include "controls/editors/popup/EditPopupWindow.h"
#include "controls/foundation/services/FoundationUnits.h"
#include "platform/display/SdlDisplay.h"
#include "platform/classlib/Forms.h"
#include "platform/win/Painting.h"
#include "platform/win/Windows.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

// Xlib's macros would clash with the test framework's names, so the session (which brings it) comes last.
#include "tests/platform/display/XvfbSession.h"

namespace zorvy::test {
namespace {

// What the child process found, as its exit code.
enum TOutcome { Passed = 0, NoDisplay = 10, NotDropped, MisplacedInWindowSystem, NotShownThere };

void PumpUntilIdle(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        Application->ProcessMessages();
        FlushPainting();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Whether the X server shows a window of that size with its top left corner at that screen point.
bool ShownAt(const TRect& r) {
    bool found = false;
    XSetErrorHandler(&IgnoreXErrors);
    if (Display* d = XOpenDisplay(nullptr)) {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i) {
                XWindowAttributes a;
                found = XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
                        a.x == r.Left && a.y == r.Top && a.width == r.Width() && a.height == r.Height();
            }
            if (children) XFree(children);
        }
        XCloseDisplay(d);
    }
    return found;
}

// Opens the calendar and checks where it is; answers an outcome.
int CheckDropDown(TcxDateEdit* edit) {
    edit->SetDroppedDown(true);
    PumpUntilIdle(400);
    TcxCustomEditPopupWindow* popup = edit->GetPopupWindow();
    if (!edit->GetDroppedDown() || !popup || !popup->GetVisible()) return NotDropped;
    TRect r, e;
    GetWindowRect(popup->GetHandle(), r);
    GetWindowRect(edit->GetHandle(), e);
    if (std::abs(r.Left - e.Left) > 4 || std::abs(r.Top - e.Bottom) > 4) return MisplacedInWindowSystem;
    if (!ShownAt(r)) return NotShownThere;
    edit->SetDroppedDown(false);
    PumpUntilIdle(100);
    return Passed;
}

// Runs in the child, on the X server named by DISPLAY.
int RunDateEdit() {
    try {
        TSdlDisplay sdl;
        InitializeForms();
        InitializeFoundationUnits();
        InitializeEditUnit();
        InitializeDateEditUnit();
        auto* form = Application->CreateForm<TForm>();
        form->SetCaption("Zorvy date edit");
        form->SetBounds(60, 50, 360, 300);
        auto* edit = new TcxDateEdit(form);
        edit->SetParent(form);
        edit->SetBounds(30, 20, 140, 21);
        form->Show();
        edit->SetFocus();
        PumpUntilIdle(300);
        int outcome = CheckDropDown(edit);
        // Opened again elsewhere: the popup keeps its size and only moves.
        if (outcome == Passed) {
            edit->SetLeft(150);
            PumpUntilIdle(100);
            outcome = CheckDropDown(edit);
        }
        FinalizeDateEditUnit();
        FinalizeEditUnit();
        FinalizeFoundationUnits();
        FinalizeForms();
        return outcome;
    } catch (const std::exception&) {
        return NoDisplay;
    }
}

TEST(DateEditUnderXvfb, TheCalendarOpensBelowTheEditor) {
    const int outcome = ExitCodeOnXvfb([&] { return RunDateEdit(); });
    ASSERT_NE(outcome, XvfbDidNotStart)
        << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    ASSERT_NE(outcome, XvfbChildCrashed) << "the child crashed";
    EXPECT_EQ(outcome, Passed)
        << "10 no display, 11 not dropped down, 12 the window system placed it elsewhere, "
           "13 the X server does not show it there";
}

} // namespace
} // namespace zorvy::test
