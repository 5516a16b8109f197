/*
 * Tests input routing in the recording window system, covering double clicks, mouse and wheel
 * targets, focus and activation order, capture, disabled windows, focus notices from the display,
 * and keyboard messages. Each test builds windows with TopLevel and Child, pumps, clears the log,
 * injects input through the display or the Inject functions, pumps again, and reads the recorded
 * messages back through MessagesOf or the log. Handlers() lets a test answer messages for one
 * window. Returning std::nullopt from a handler leaves the message to default handling, and tests
 * erase their handlers when they are done.
 */
#include "RecordingWindows.h"
#include "platform/win/VirtualKeys.h"

#include <gtest/gtest.h>

namespace zorvy::test {
namespace {

class Input : public ::testing::Test, public TWindowTest {};

// Used as a filter so MessagesOf keeps only left-button messages, in the order they arrived.
const std::vector<UINT> Buttons = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};

TEST_F(Input, ClicksBecomeDoubleClicksOnlyWithinTimeDistanceAndClassStyle) {
    struct Case {
        const char* cls;
        std::uint64_t gapMs;
        int dx;
        std::vector<UINT> expected;
    };
    // With "Rec", a second click 100 ms after the first at the same spot arrives as
    // WM_LBUTTONDBLCLK. A 600 ms gap, a 10-pixel move or the "RecNoDbl" class each keep it a plain
    // press.
    const std::vector<Case> cases = {
        {"Rec", 100, 0, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {"Rec", 600, 0, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"Rec", 100, 10, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"RecNoDbl", 100, 0, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    for (const auto& c : cases) {
        HWND top = TopLevel(0, 0, 200, 200, WS_POPUP, c.cls);
        Pump();
        Log().clear();
        display->Click(top, 20, 20);
        display->Clock().Advance(c.gapMs);
        display->Click(top, 20 + c.dx, 20);
        Pump();
        EXPECT_EQ(MessagesOf(top, Buttons), c.expected) << c.cls << " gap " << c.gapMs << " dx " << c.dx;
        DestroyWindow(top);
    }
}

TEST_F(Input, ATripleClickIsDoubleThenSingle) {
    HWND top = TopLevel(0, 0, 100, 100);
    Pump();
    Log().clear();
    // The third click follows a completed double click, so it starts a new sequence as a plain
    // press.
    for (int i = 0; i < 3; ++i)
        display->Click(top, 5, 5);
    Pump();
    EXPECT_EQ(MessagesOf(top, Buttons), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                                           WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(Input, MouseMessagesCarryClientCoordinatesAndKeyFlags) {
    HWND top = TopLevel(100, 100, 200, 200);
    HWND child = Child(top, 30, 40, 50, 50);
    Pump();
    Log().clear();
    // The child sits at (30,40) in a top-level window at (100,100), yet lParam must carry 7,9 in
    // the child's own coordinates.
    display->PressMouse(child, 7, 9);
    Pump();
    auto it =
        std::find_if(Log().begin(), Log().end(), [](const TRecorded& r) { return r.msg == WM_LBUTTONDOWN; });
    ASSERT_NE(it, Log().end());
    EXPECT_EQ(it->hwnd, child);
    EXPECT_EQ(GetXLParam(it->lParam), 7);
    EXPECT_EQ(GetYLParam(it->lParam), 9);
    EXPECT_TRUE(it->wParam & MK_LBUTTON);
    // The high bit of GetKeyState shows the button is held, and it clears once the button is
    // released.
    EXPECT_TRUE(GetKeyState(VK_LBUTTON) & 0x8000);
    display->ReleaseMouse(child, 7, 9);
    Pump();
    EXPECT_FALSE(GetKeyState(VK_LBUTTON) & 0x8000);
}

TEST_F(Input, FocusChangesSendKillThenSetWithTheOtherWindow) {
    HWND top = TopLevel(0, 0, 100, 100);
    HWND a = Child(top, 0, 0, 10, 10);
    HWND b = Child(top, 20, 0, 10, 10);
    SetFocus(a);
    Log().clear();
    // SetFocus returns the window that had the focus; WM_KILLFOCUS comes first, and each message's
    // wParam names the other window.
    EXPECT_EQ(SetFocus(b), a);
    std::vector<TRecorded> focus;
    for (const auto& r : Log())
        if (r.msg == WM_KILLFOCUS || r.msg == WM_SETFOCUS) focus.push_back(r);
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ(focus[0].hwnd, a);
    EXPECT_EQ(focus[0].msg, WM_KILLFOCUS);
    EXPECT_EQ(focus[0].wParam, b);
    EXPECT_EQ(focus[1].hwnd, b);
    EXPECT_EQ(focus[1].msg, WM_SETFOCUS);
    EXPECT_EQ(focus[1].wParam, a);

    // b holds the focus here, so disabling it leaves no window focused.
    EnableWindow(b, false);
    EXPECT_EQ(GetFocus(), 0u) << "disabling the focused window takes the focus away";
    EXPECT_EQ(SetFocus(b), 0u) << "a disabled window cannot take the focus";
    SetFocus(a);
    DestroyWindow(a);
    EXPECT_EQ(GetFocus(), 0u);
}

TEST_F(Input, AKillFocusHandlerMayRedirectTheFocus) {
    HWND top = TopLevel(0, 0, 100, 100);
    HWND a = Child(top, 0, 0, 10, 10);
    HWND b = Child(top, 20, 0, 10, 10);
    HWND c = Child(top, 40, 0, 10, 10);
    SetFocus(a);
    // The handler erases itself before the nested SetFocus, so it runs only once even if a hears
    // more messages.
    Handlers()[a] = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_KILLFOCUS) {
            Handlers().erase(a);
            SetFocus(c);
        }
        return std::nullopt;
    };
    Log().clear();
    SetFocus(b);
    // The redirect inside a's WM_KILLFOCUS wins, so b never receives WM_SETFOCUS.
    EXPECT_EQ(GetFocus(), c);
    EXPECT_TRUE(MessagesOf(b, {WM_SETFOCUS}).empty())
        << "the window that lost the race never hears it had the focus";
}

TEST_F(Input, ClickingAnInactiveWindowActivatesItAndMovesTheFocus) {
    HWND first = TopLevel(0, 0, 100, 100);
    HWND second = TopLevel(300, 0, 100, 100);
    // The window created last becomes the active one.
    EXPECT_EQ(GetActiveWindow(), second);
    Pump();
    Log().clear();
    display->Click(first, 10, 10);
    Pump();
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), first);
    // The old window deactivates with WM_NCACTIVATE then WM_ACTIVATE. The clicked one is activated
    // and focused before it receives the button press.
    EXPECT_EQ(MessagesOf(second, {WM_NCACTIVATE, WM_ACTIVATE}),
              (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE}));
    auto order = MessagesOf(first, {WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_LBUTTONDOWN});
    EXPECT_EQ(order, (std::vector<UINT>{WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_LBUTTONDOWN}));

    // Deactivating the whole application leaves no active or focused window and sends
    // WM_ACTIVATEAPP.
    InjectApplicationActive(false);
    EXPECT_EQ(GetActiveWindow(), 0u);
    EXPECT_EQ(GetFocus(), 0u);
    EXPECT_EQ(MessagesOf(first, {WM_ACTIVATEAPP}).back(), WM_ACTIVATEAPP);
}

TEST_F(Input, CaptureRoutesTheMouseAndReportsItsLoss) {
    HWND top = TopLevel(0, 0, 300, 300);
    HWND a = Child(top, 0, 0, 50, 50);
    HWND b = Child(top, 100, 100, 50, 50);
    Pump();
    SetCapture(a);
    Log().clear();
    // The mouse is over b, but a holds the capture. Since a sits at the parent's origin, b's
    // (10,10) becomes a's (110,110).
    display->MoveMouse(b, 10, 10);
    Pump();
    ASSERT_EQ(MessagesOf(a, {WM_MOUSEMOVE}).size(), 1u);
    EXPECT_TRUE(MessagesOf(b, {WM_MOUSEMOVE}).empty());
    const auto& move =
        *std::find_if(Log().begin(), Log().end(), [](const TRecorded& r) { return r.msg == WM_MOUSEMOVE; });
    EXPECT_EQ(GetXLParam(move.lParam), 110) << "coordinates are relative to the capturing window";

    Log().clear();
    // The window losing the capture hears WM_CAPTURECHANGED first, with lParam naming the new
    // holder.
    SetCapture(b);
    ASSERT_EQ(MessagesOf(a, {WM_CAPTURECHANGED}).size(), 1u);
    EXPECT_EQ(Log().front().lParam, static_cast<LPARAM>(b));
    // Hiding the holder releases the capture, and the holder itself is told.
    ShowWindow(b, SW_HIDE);
    EXPECT_EQ(GetCapture(), 0u) << "hiding the capturing window releases the capture";
    EXPECT_EQ(MessagesOf(b, {WM_CAPTURECHANGED}).size(), 1u);
}

TEST_F(Input, ADisabledWindowBeepsInsteadOfTakingTheClick) {
    HWND top = TopLevel(0, 0, 100, 100);
    EnableWindow(top, false);
    Pump();
    Log().clear();
    const int before = MessageBeepCount();
    // The press and release reach the window as no button messages, just one beep.
    display->Click(top, 5, 5);
    Pump();
    EXPECT_TRUE(MessagesOf(top, Buttons).empty());
    EXPECT_EQ(MessageBeepCount(), before + 1);
}

TEST_F(Input, NothingInsideADisabledTopLevelWindowTakesAClick) {
    HWND owner = TopLevel(0, 0, 200, 200);
    HWND button = Child(owner, 10, 10, 50, 20);
    HWND other = TopLevel(300, 0, 100, 100);
    // The button's top-level window is disabled, so a click on the button is refused as for the
    // disabled window itself.
    EnableWindow(owner, false); // waiting behind a modal window
    Pump();
    ASSERT_EQ(GetActiveWindow(), other);
    Log().clear();
    const int before = MessageBeepCount();
    display->Click(button, 5, 5);
    Pump();
    EXPECT_TRUE(MessagesOf(button, Buttons).empty()) << "the child of a disabled window hears nothing";
    EXPECT_EQ(GetActiveWindow(), other) << "and the disabled window is not activated";
    EXPECT_EQ(MessageBeepCount(), before + 1);
}

TEST_F(Input, ClicksGoToTheWindowTheDisplayFoundUnderThePointer) {
    HWND below = TopLevel(0, 0, 200, 200);
    // Both windows cover the same area; `above`, made last, leads the window system's own
    // stacking.
    HWND above = TopLevel(0, 0, 200, 200);
    ASSERT_EQ(GetTopWindow(0), above);
    Pump();
    Log().clear();
    // The display server shows `below` in front (a window manager stacked it so): what the user clicks.
    InjectMouseButton(TInputButton::Left, true, {20, 20}, below);
    InjectMouseButton(TInputButton::Left, false, {20, 20}, below);
    Pump();
    EXPECT_EQ(MessagesOf(below, Buttons), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_TRUE(MessagesOf(above, Buttons).empty());
    Log().clear();
    InjectMouseButton(TInputButton::Left, true, {20, 20});
    InjectMouseButton(TInputButton::Left, false, {20, 20});
    Pump();
    EXPECT_EQ(MessagesOf(GetTopWindow(0), Buttons).size(), 2u) << "without word from the display, its own stacking decides";
}

TEST_F(Input, TheWheelGoesToTheWindowUnderThePointerAndUpToItsParent) {
    HWND top = TopLevel(0, 0, 300, 300);
    HWND focused = Child(top, 0, 0, 100, 100);
    HWND list = Child(top, 150, 0, 100, 100);
    HWND greyed = Child(top, 0, 150, 100, 100);
    EnableWindow(greyed, false);
    bool listScrolls = true;
    // Returning 0 marks the wheel as handled; std::nullopt leaves it to default handling, which
    // passes it to the parent.
    Handlers()[list] = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_MOUSEWHEEL && listScrolls) return 0;
        return std::nullopt;
    };
    SetFocus(focused);
    Pump();
    struct Case {
        HWND over;
        bool listScrolls;
        std::vector<HWND> hear; // in order
    };
    const Case cases[] = {
        {list, true, {list}},            // the list under the pointer, not the focused window
        {list, false, {list, top}},      // a window that does not scroll passes it to its parent
        {greyed, true, {top}},           // a disabled window's parent scrolls
        {focused, true, {focused, top}}, // the focused window only when the pointer is over it
    };
    for (const Case& c : cases) {
        listScrolls = c.listScrolls;
        Log().clear();
        display->Wheel(c.over, 10, 10, -120);
        Pump();
        std::vector<HWND> heard;
        for (const auto& r : Log())
            if (r.msg == WM_MOUSEWHEEL) {
                heard.push_back(r.hwnd);
                // The wheel delta is the signed high word of wParam.
                EXPECT_EQ(static_cast<short>(HiWord(r.wParam)), -120);
            }
        EXPECT_EQ(heard, c.hear);
    }
    // The capture overrides the pointer position, so the wheel goes to `focused` although the
    // pointer is over the list.
    SetCapture(focused);
    Log().clear();
    display->Wheel(list, 10, 10, 120);
    Pump();
    EXPECT_EQ(MessagesOf(focused, {WM_MOUSEWHEEL}).size(), 1u) << "a window holding the mouse takes the wheel";
    EXPECT_TRUE(MessagesOf(list, {WM_MOUSEWHEEL}).empty());
    ReleaseCapture();
}

TEST_F(Input, AFocusNoticeOfTheDisplayIsFollowedButNeverAskedBack) {
    HWND disabled = TopLevel(600, 0, 100, 100);
    EnableWindow(disabled, false);
    HWND first = TopLevel(0, 0, 100, 100);
    HWND second = TopLevel(300, 0, 100, 100);
    Pump();
    ASSERT_EQ(GetActiveWindow(), second);
    // The request counter shows whether the window system asked the display to activate a window.
    const int requests = display->ActivationRequests();
    display->FocusWindow(first);
    Pump();
    EXPECT_EQ(GetActiveWindow(), first) << "the window manager's choice is followed";
    EXPECT_EQ(GetFocus(), first);
    EXPECT_EQ(display->ActivationRequests(), requests)
        << "and not asked back of the display, which would answer with another notice";
    // Notices that came late, in the order the display sent them: the window system ends where the
    // display ends, and the two windows do not trade the activation on and on.
    display->FocusWindow(second);
    display->FocusWindow(first);
    Pump();
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(display->ActivationRequests(), requests);

    // A disabled window, a WS_EX_NOACTIVATE window and any window while a button is held all keep
    // `first` active.
    display->FocusWindow(disabled);
    Pump();
    EXPECT_EQ(GetActiveWindow(), first) << "a window waiting behind a modal one is not activated";
    HWND hint = CreateWindowEx(WS_EX_NOACTIVATE, "Rec", "hint", WS_POPUP | WS_VISIBLE, 500, 300, 80, 20, 0, 0);
    Pump();
    display->FocusWindow(hint);
    Pump();
    EXPECT_EQ(GetActiveWindow(), first) << "nor a window that never activates (a hint)";
    EXPECT_EQ(GetFocus(), first);
    InjectMouseButton(TInputButton::Left, true, {10, 10});
    Pump();
    display->FocusWindow(second);
    Pump();
    EXPECT_EQ(GetActiveWindow(), first) << "nor is another while a click is in progress";
    InjectMouseButton(TInputButton::Left, false, {10, 10});
    Pump();
}

TEST_F(Input, KeysGoToTheFocusedWindowAndAltMakesSystemKeys) {
    HWND top = TopLevel(0, 0, 100, 100);
    HWND edit = Child(top, 0, 0, 10, 10);
    SetFocus(edit);
    Pump();
    Log().clear();
    // PressKey gives a plain down and up. With Alt held, Alt itself and F come as system key
    // downs, then WM_SYSCHAR for F, then two system key ups.
    display->PressKey('A');
    InjectKey(VK_MENU, true);
    InjectKey('F', true);
    InjectKey('F', false);
    InjectKey(VK_MENU, false);
    Pump();
    EXPECT_EQ(MessagesOf(edit, {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR}),
              (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP,
                                 WM_SYSKEYUP}));
}

TEST_F(Input, AHeldKeyRepeatsWithThePreviousStateBitSet) {
    HWND top = TopLevel(0, 0, 100, 100);
    SetFocus(top);
    Pump();
    Log().clear();
    // The second press without a release in between is a repeat, and bit 30 of lParam marks the
    // key as already down.
    InjectKey('A', true);
    InjectKey('A', true);
    InjectKey('A', false);
    Pump();
    std::vector<bool> repeats;
    for (const auto& r : Log())
        if (r.msg == WM_KEYDOWN) repeats.push_back((r.lParam & 0x40000000) != 0);
    EXPECT_EQ(repeats, (std::vector<bool>{false, true}));
}

TEST_F(Input, AltF4ClosesTheTopLevelWindow) {
    HWND top = TopLevel(0, 0, 100, 100);
    HWND child = Child(top, 0, 0, 10, 10);
    SetFocus(child);
    Pump();
    // Alt+F4 with the focus in a child destroys the child's top-level window.
    InjectKey(VK_MENU, true);
    InjectKey(VK_F4, true);
    Pump();
    EXPECT_FALSE(IsWindow(top));
    // The keys are released afterwards so they do not stay down.
    InjectKey(VK_F4, false);
    InjectKey(VK_MENU, false);
}

} // namespace
} // namespace zorvy::test
