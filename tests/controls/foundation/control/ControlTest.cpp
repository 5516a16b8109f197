/*
 * Tests the foundation control on the test display by driving real mouse, keyboard and Win32-style
 * messages at TTestControl instances on a form made by the fixture, then pumping messages. The
 * tests cover the dialog codes its wanted keys give, when a click moves the focus, what a mouse
 * handler sees when focusing fails, moves the control or frees it, the background and context-menu
 * messages, and positions past 16 bits. TTestControl exposes hooks (FocusOnClick, EraseBackground,
 * Log, ParentBackgroundChanges) that the tests set and read between messages. Each test shows its
 * form and pumps before it sends input, so handles exist and focus has settled.
 */
#include "tests/controls/foundation/ControlFixture.h"

#include "platform/gdi/Drawing.h"
#include "platform/classlib/Menus.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/VirtualKeys.h"

namespace zorvy::test {
namespace {

class Control : public ControlTest {};

// The expected codes are the Win32 DLGC_ flags (1 arrows, 2 tab, 4 all keys, 0x80 characters).
// With Ctrl held the tab flag drops out, so arrows and tab go from 3 to 1 and characters and tab
// from 0x82 to 0x80, leaving Ctrl+Tab to the dialog for leaving the control.
TEST_F(Control, AnswersDialogCodesForItsWantedKeysAndLetsCtrlTabLeave) {
    struct {
        TcxWantedKeys keys;
        LRESULT code, withCtrl;
    } const cases[] = {
        {0, 0, 0},
        {wkArrowKeys, 1, 1},
        {wkArrowKeys | wkTabKey, 3, 1},
        {wkAllKeys, 4, 4},
        {wkCharKeys | wkTabKey, 0x82, 0x80},
    };
    TForm* form = NewForm();
    TTestControl* control = NewControl(form, Rect(10, 10, 60, 60));
    form->Show();
    Pump();
    for (const auto& c : cases) {
        control->SetWantedKeys(c.keys);
        EXPECT_EQ(control->Perform(WM_GETDLGCODE), c.code) << c.keys;
        // Ctrl goes through injected input and a pump, so the control sees the key state when it
        // is asked again; it is released after each case, so the next case starts without it.
        InjectKey(VK_CONTROL, true);
        Pump();
        EXPECT_EQ(control->Perform(WM_GETDLGCODE), c.withCtrl) << c.keys;
        InjectKey(VK_CONTROL, false);
        Pump();
    }
}

TEST_F(Control, AClickFocusesItUnlessFocusOnClickIsOffAndADoubleClickNeverMovesFocus) {
    TForm* form = NewForm();
    TTestControl* first = NewControl(form, Rect(10, 10, 60, 60));
    TTestControl* second = NewControl(form, Rect(100, 10, 150, 60));
    form->Show();
    Pump();
    first->SetFocus();
    Pump();
    display.Click(second->GetHandle(), 5, 5);
    Pump();
    EXPECT_TRUE(second->Focused());

    // With FocusOnClick off, a click on the first control leaves the focus on the second.
    first->FocusOnClick = false;
    display.Click(first->GetHandle(), 5, 5);
    Pump();
    EXPECT_TRUE(second->Focused());

    first->FocusOnClick = true;
    // Two seconds between clicks keep the next click from pairing with the last one as a double
    // click.
    Wait(2000); // not a double click
    display.Click(first->GetHandle(), 5, 5);
    second->Log.clear();
    Pump();
    EXPECT_TRUE(first->Focused());
    Wait(2000);
    std::vector<std::string> downs;
    // The handler records whether the press was single or double and hands the focus back to
    // first, so any later focus move must come from the double click itself.
    second->OnMouseDown = [&](TObject*, TMouseButton, TShiftState s, int, int) {
        downs.push_back((s & ssDouble) ? "double" : "single");
        first->SetFocus(); // focus goes back before the second click
    };
    display.Click(second->GetHandle(), 5, 5);
    display.Click(second->GetHandle(), 5, 5); // arrives as a double click
    Pump();
    EXPECT_EQ(downs, (std::vector<std::string>{"single", "double"}));
    EXPECT_TRUE(first->Focused()) << "the double click did not take the focus";
}

TEST_F(Control, WhenFocusingFailsTheClickStopsAndTheMouseIsNotCaptured) {
    TForm* form = NewForm();
    TTestControl* control = NewControl(form, Rect(10, 10, 60, 60));
    TTestControl* other = NewControl(form, Rect(100, 10, 150, 60));
    std::vector<std::string> downs;
    control->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { downs.push_back("down"); };
    // The focus leaves again while the click is still focusing the control, so the click must stop
    // there: no mouse-down event, no ProcessMouseDown entry in Log and no capture.
    control->OnEnter = [&](TObject*) { other->SetFocus(); }; // a handler moves the focus away
    form->Show();
    Pump();
    display.PressMouse(control->GetHandle(), 5, 5);
    Pump();
    EXPECT_TRUE(downs.empty());
    EXPECT_TRUE(control->Log.empty()) << "no ProcessMouseDown";
    EXPECT_EQ(GetCapture(), HWND(0));
    // The button is released so that the held press does not carry over.
    display.ReleaseMouse(control->GetHandle(), 5, 5);
    Pump();
}

TEST_F(Control, AClickReportsThePointUnderThePointerAfterFocusingMovedTheControl) {
    TForm* form = NewForm();
    // With this control holding the focus, the click must focus the second one, which runs its
    // OnEnter.
    NewControl(form, Rect(200, 10, 250, 60)); // takes the focus when the form shows
    TTestControl* control = NewControl(form, Rect(10, 10, 60, 60));
    std::vector<TPoint> downs;
    control->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { downs.push_back({x, y}); };
    // OnEnter shifts the control 10 pixels right during the click, so a press at x 20 in the old
    // position lies at 20 - 10 = 10 in the moved control, which is what OnMouseDown must report; y
    // stays 5.
    control->OnEnter = [&](TObject*) { control->SetLeft(control->GetLeft() + 10); }; // scrolled into view
    form->Show();
    Pump();
    display.Click(control->GetHandle(), 20, 5);
    Pump();
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].X, 10);
    EXPECT_EQ(downs[0].Y, 5);
}

TEST_F(Control, AHandlerThatFreesTheControlEndsTheMouseHandlingWithoutTouchingIt) {
    TForm* form = NewForm();
    // Each pass frees the control from a different handler: mouse down (0), mouse up (1) or enter
    // (2).
    for (int which = 0; which < 3; ++which) {
        TTestControl* control = NewControl(form, Rect(10, 10, 60, 60));
        auto freeIt = [&control] { delete control; };
        if (which == 0) control->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { freeIt(); };
        if (which == 1) control->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { freeIt(); };
        if (which == 2) control->OnEnter = [&](TObject*) { freeIt(); };
        form->Show();
        Pump();
        TWeakLink<TTestControl> link(control);
        display.Click(control->GetHandle(), 5, 5); // the sanitizer build proves no freed memory is read
        Pump();
        // The weak link empties when the control is deleted, so this shows the handler's delete
        // really ran.
        EXPECT_FALSE(link) << which;
    }
}

TEST_F(Control, EnterAndLeaveEventsFireOnceEach) {
    TForm* form = NewForm();
    TTestControl* control = NewControl(form, Rect(10, 10, 60, 60));
    int enters = 0, leaves = 0;
    // Moving in and then out to a point on the form must give exactly one enter and one leave.
    control->OnMouseEnter = [&](TObject*) { ++enters; };
    control->OnMouseLeave = [&](TObject*) { ++leaves; };
    form->Show();
    Pump();
    display.MoveMouse(control->GetHandle(), 5, 5);
    Pump();
    display.MoveMouse(form->GetHandle(), 200, 150);
    Pump();
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);
}

TEST_F(Control, EraseBackgroundIsAnsweredWithoutErasingUnlessTheControlWantsIt) {
    TForm* form = NewForm();
    TTestControl* control = NewControl(form, Rect(10, 10, 60, 60));
    control->SetColor(clBlue);
    form->Show();
    Pump();
    HDC dc = GetDC(control->GetHandle());
    // Answering 1 reports the background as handled, and the pixel keeps the lime the control
    // painted rather than its own blue; only with EraseBackground set is it filled with the
    // control's color.
    EXPECT_EQ(control->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc)), 1);
    EXPECT_EQ(GetPixel(dc, 5, 5), ColorToRGB(clLime)) << "what the control painted stays";
    control->EraseBackground = true;
    control->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
    EXPECT_EQ(GetPixel(dc, 5, 5), ColorToRGB(clBlue));
    ReleaseDC(control->GetHandle(), dc);
}

TEST_F(Control, AChangeOfParentBackgroundIsNoticedAtTheNextPaintOnce) {
    TForm* form = NewForm();
    TTestControl* control = NewControl(form, Rect(10, 10, 60, 60));
    form->Show();
    Pump();
    // Two repaints after one change of the parent-background setting must count that change once.
    control->SetParentBackground(false);
    control->Repaint();
    control->Repaint();
    EXPECT_EQ(control->ParentBackgroundChanges, 1);
}

// A component that also takes the popup-menu interface, recording each point it is asked to pop up
// at and treating F2 as its shortcut.
struct TRecordingMenu : public TComponent, public IcxPopupMenuComponent {
    using TComponent::TComponent;
    std::vector<TPoint> Shown;
    bool IsShortCutMessage(TMessage& m) override { return m.WParam == VK_F2; }
    void PopupAt(int x, int y) override { Shown.push_back({x, y}); }
};

TEST_F(Control, TheContextMenuShowsAtThePointOrForTheKeyboardAtTheClientOrigin) {
    TForm* form = NewForm();
    TTestControl* control = NewControl(form, Rect(10, 10, 60, 60));
    auto* menu = new TRecordingMenu(form);
    control->SetPopupMenu(menu);
    form->Show();
    Pump();
    const TPoint origin = control->ClientToScreen({0, 0});
    // An lParam of (-1, -1) is the keyboard form of WM_CONTEXTMENU, so the menu shows at the
    // client origin.
    control->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control->GetHandle()), MakeLParam(-1, -1));
    control->Perform(WM_CONTEXTMENU, 0, MakeLParam(origin.X + 7, origin.Y + 9));
    // The control is 50 pixels wide, so 70 to the right lies outside its client area; the call
    // returns 0 and shows nothing, leaving two recorded points.
    EXPECT_EQ(control->Perform(WM_CONTEXTMENU, 0, MakeLParam(origin.X + 70, origin.Y + 9)), 0)
        << "outside the client area: default handling";
    ASSERT_EQ(menu->Shown.size(), 2u);
    EXPECT_EQ(menu->Shown[0], origin);
    EXPECT_EQ(menu->Shown[1], (TPoint{origin.X + 7, origin.Y + 9}));

    control->SetFocus();
    Pump();
    display.PressKey(VK_F2);
    Pump();
    // The message is built on the heap only to give the shortcut check an lvalue.
    EXPECT_TRUE(control->IsPopupMenuShortCutKey(*std::make_unique<TMessage>(TMessage{CN_KEYDOWN, VK_F2, 0, 0})));

    delete menu;
    EXPECT_EQ(control->GetPopupMenu(), nullptr) << "cleared by the free notification";
    // A plain TComponent is neither kind of menu, so it is not kept.
    control->SetPopupMenu(new TComponent(form));
    EXPECT_EQ(control->GetPopupMenu(), nullptr) << "neither a TPopupMenu nor a popup-menu component";
}

TEST_F(Control, AControlWiderThanSixteenBitsStillReportsClickPositions) {
    TForm* form = NewForm(1200, 100);
    // Scrolled far to the left: the click lands on screen, 35000 pixels into the control.
    TTestControl* control = NewControl(form, Rect(-34000, 0, 6000, 100));
    std::vector<int> xs;
    control->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int) { xs.push_back(x); };
    form->Show();
    Pump();
    display.Click(control->GetHandle(), 35000, 5);
    Pump();
    ASSERT_EQ(xs.size(), 1u);
    EXPECT_EQ(xs[0], 35000);
}

// A layout rebuilt while one of its cells holds the mouse capture frees that cell: the control must
// not hand the freed object to the next mouse move.
TEST_F(Control, AFreedMouseCaptureObjectIsNoLongerAnswered) {
    TForm* form = NewForm();
    TTestControl* control = NewControl(form, Rect(10, 10, 60, 60));
    form->Show();
    Pump();
    // Deleting the cell must clear the stored capture object, and setting null afterwards must be
    // harmless.
    auto* cell = new TObject();
    control->SetMouseCaptureObject(cell);
    EXPECT_EQ(control->GetMouseCaptureObject(), cell);
    delete cell;
    EXPECT_EQ(control->GetMouseCaptureObject(), nullptr);
    control->SetMouseCaptureObject(nullptr);
    EXPECT_EQ(control->GetMouseCaptureObject(), nullptr);
}

} // namespace
} // namespace zorvy::test
