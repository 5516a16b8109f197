// The main window on a desktop: dialogs in front of it, maximising and resizing, hints, and the keyboard
// after a modal window and after a run.
#include "app/AnalysisForm.h"
#include "app/DataMaintenance.h"
#include "app/TrendForm.h"
#include "controls/editors/buttons/PushButton.h"
#include "controls/editors/popup/ComboBox.h"
#include "controls/foundation/containers/EditorPopup.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/dbviews/DBViews.h"
#include "controls/grid/table/layout/FilterBox.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/table/layout/TableViewInfo.h"
#include "controls/grid/view/GridSite.h"
#include "controls/datacontroller/FilterCriteria.h"
#include "platform/classlib/HintWindow.h"
#include "platform/classlib/stdctrls/ButtonGroup.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/ComboBoxes.h"
#include "platform/classlib/Menus.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/classlib/stdctrls/Memo.h"
#include "platform/classlib/stdctrls/StatusBar.h"
#include "platform/classlib/stdctrls/ToolBar.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "platform/win/Windows.h"
#include "app/AnalysisForm.h"
#include "controls/grid/control/Grid.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/Panels.h"
#include "app/ScreenFit.h"
#include "controls/editors/buttons/PushButton.h"
#include "platform/classlib/stdctrls/GroupBoxes.h"
#include "tests/app/AppFixture.h"

namespace zorvy::test {
namespace {

using Desktop = AppTest;

TConditionCheckBox* CheckOf(const std::string& name) { return dynamic_cast<TConditionCheckBox*>(Frmain->FindComponent(name)); }
TConditionEdit* EditOf(const std::string& name) { return dynamic_cast<TConditionEdit*>(Frmain->FindComponent(name)); }

// Whether the keyboard focus is in control or a window inside it.
bool HasFocusIn(TWinControl* control) {
    const HWND focus = GetFocus();
    return focus && (focus == control->GetHandle() || IsChild(control->GetHandle(), focus));
}

// The pixels of control's area in a capture of the main window.
std::vector<std::uint32_t> AreaOf(HBITMAP image, TControl* control) {
    TRect window;
    GetWindowRect(Frmain->GetHandle(), window);
    const TPoint origin = control->ClientToScreen({0, 0});
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < control->GetHeight(); ++y) {
        const std::uint32_t* row = image->Row(origin.Y - window.Top + y) + (origin.X - window.Left);
        for (int x = 0; x < control->GetWidth(); ++x)
            pixels.push_back(row[x] & 0xFFFFFF);
    }
    return pixels;
}

// Fills every shown window of the subtree with a colour no control paints, frames included.
void Poison(TWinControl* control) {
    if (!control->HandleAllocated() || !IsWindowVisible(control->GetHandle())) return;
    HDC dc = GetWindowDC(control->GetHandle());
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(dc, Rect(0, 0, control->GetWidth(), control->GetHeight()), magenta);
    DeleteObject(magenta);
    ReleaseDC(control->GetHandle(), dc);
    for (int i = 0; i < control->GetControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(control->GetControl(i))) Poison(child);
}

// A page chosen with a click on its tab shows exactly what the page looks like painted afresh on a
// blank: nothing of the page before it stays behind, between its group boxes or under them.
TEST_F(Desktop, APageSwitchLeavesNoPixelOfTheOldPage) {
    Start();
    const HWND main = Frmain->GetHandle();
    struct Switch {
        TPageControl* pages;
        TTabSheet* to;
    };
    const Switch switches[] = {{Frmain->PageCanshu, Frmain->Tabdm},         // from 高级1过滤
                               {Frmain->PageCanshu, Frmain->Tabcanshu1},    // 检查上期错误
                               {Frmain->PageCanshu, Frmain->TabSheet1},     // 高级2过滤
                               {Frmain->PageCanshu, Frmain->Tabdm},
                               {Frmain->PageCanshu, Frmain->Tabtb},
                               {Frmain->PageTabTiaojian, Frmain->Tabgw},    // from 6位特征
                               {Frmain->PageTabTiaojian, Frmain->Tabbw},
                               {Frmain->PageTabTiaojian, Frmain->Tabww},
                               {Frmain->PageTabTiaojian, Frmain->Tabbm}};
    ASSERT_EQ(Frmain->PageCanshu->GetActivePage(), Frmain->Tabtb);
    ASSERT_EQ(Frmain->PageTabTiaojian->GetActivePage(), Frmain->Tabbm);
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.to->GetCaption());
        const TRect tab = s.pages->TabRect(s.to->GetPageIndex());
        TPoint p = s.pages->ClientToScreen({(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2});
        ScreenToClient(main, p);
        display.Click(main, p.X, p.Y);
        Application->ProcessMessages();
        ASSERT_EQ(s.pages->GetActivePage(), s.to);
        HBITMAP switched = display.Capture(main);
        const std::vector<std::uint32_t> shown = AreaOf(switched, s.pages);
        DeleteObject(switched);

        Poison(s.pages);
        RedrawWindow(s.pages->GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        HBITMAP fresh = display.Capture(main);
        const std::vector<std::uint32_t> painted = AreaOf(fresh, s.pages);
        DeleteObject(fresh);
        int left = 0, differ = 0;
        for (std::size_t i = 0; i < painted.size(); ++i) {
            left += painted[i] == 0xFF00FFu;
            differ += painted[i] != shown[i];
        }
        EXPECT_EQ(left, 0) << "pixels that a paint of the page leaves as they were";
        EXPECT_EQ(differ, 0) << "pixels of the switched page that a fresh paint shows otherwise";
    }
}

TEST_F(Desktop, DialogsStandInFrontOfTheMainWindowAndTheKeyboardComesBack) {
    Start();
    const HWND main = Frmain->GetHandle();
    EXPECT_EQ(display.NativeWindow(main)->desc.owner, 0) << "the main window belongs to no other window";
    Frmain->PageTabTiaojian->SetActivePage(Frmain->Tabgw);
    CheckOf("gw1chk")->SetChecked(true);
    EditOf("gw1Edit")->SetFocus();
    Application->ProcessMessages();
    ASSERT_TRUE(HasFocusIn(EditOf("gw1Edit")));

    // The closing question, answered with Cancel.
    HWND owner = 0, front = 0, keyboard = 0;
    Soon([&] {
        const HWND box = Screen->GetActiveForm()->GetHandle();
        owner = display.NativeWindow(box)->desc.owner;
        front = display.Stacking().back() == box ? box : 0;
        keyboard = display.KeyboardWindow() == box ? box : 0;
        display.PressKey(VK_ESCAPE);
    });
    Frmain->ToolButton7Click(nullptr);
    EXPECT_EQ(owner, main);
    EXPECT_NE(front, 0) << "the question stands in front of the main window";
    EXPECT_NE(keyboard, 0) << "and takes the keyboard";
    EXPECT_EQ(display.KeyboardWindow(), main) << "the keyboard comes back to the main window";
    EXPECT_TRUE(HasFocusIn(EditOf("gw1Edit"))) << "to the edit that had it";
    display.TypeText("j=1/");
    Application->ProcessMessages();
    EXPECT_EQ(EditOf("gw1Edit")->GetText(), "j=1/") << "typed text arrives";
    display.PressKey(VK_ESCAPE);
    Application->ProcessMessages();
    EXPECT_EQ(EditOf("gw1Edit")->GetText(), "j=1/") << "Esc keeps what was typed: it is the condition";

    // The help window belongs to the main window too, wraps its text at its width, and Esc closes it.
    Frmain->N11Click(nullptr);
    Application->ProcessMessages();
    EXPECT_EQ(display.NativeWindow(Frhelp->GetHandle())->desc.owner, main);
    EXPECT_EQ(display.Stacking().back(), Frhelp->GetHandle());
    EXPECT_TRUE(Frhelp->Memo1->GetWordWrap());
    display.PressKey(VK_ESCAPE);
    Application->ProcessMessages();
    EXPECT_FALSE(Frhelp->GetVisible());
}

TEST_F(Desktop, ARunStartedWithEnterLeavesTheFocusOnAButtonThatShowsIt) {
    Start();
    Frmain->Btfilter->SetFocus();
    Application->ProcessMessages();
    // A click on the cancel button, handled at the run's first look at its messages, sees the focus.
    bool cancelFocused = false;
    TNotifyEvent cancel = Frmain->Btcance->OnClick;
    Frmain->Btcance->OnClick = [&](TObject* sender) {
        cancelFocused = Frmain->Btcance->Focused();
        cancel(sender);
    };
    ASSERT_TRUE(Frmain->Btfilter->Focused());
    display.PressKey(VK_RETURN);
    PostMessage(Frmain->Btcance->GetHandle(), BM_CLICK, 0, 0);
    Application->ProcessMessages();
    EXPECT_NE(Frmain->Lbtouzhushu->GetCaption(), TouzhushuIdleCaption) << "Enter started the run";
    EXPECT_TRUE(cancelFocused) << "during the run the focus is on 取消过滤";
    EXPECT_TRUE(Frmain->Btfilter->Focused()) << "after it on 开始过滤 again";
}

// Whether every control of the window's panes shows whole in the scroll box, without scrolling.
bool PanesShowWhole() {
    TContentScroller* box = Frmain->ScrollBox1;
    return box->Content->GetWidth() <= box->GetClientWidth() && box->Content->GetHeight() <= box->GetClientHeight() &&
           box->Content->GetLeft() == 0 && box->Content->GetTop() == 0;
}

TEST_F(Desktop, TheMainWindowMaximisesRestoresToItsFormSizeAndKeepsItsMinimum) {
    Start();
    const HWND main = Frmain->GetHandle();
    const auto* native = display.NativeWindow(main);
    EXPECT_TRUE(native->desc.sizeable);
    EXPECT_TRUE(native->maximized) << "maximised in the window manager's sense";
    EXPECT_GT(native->limits.minWidth, 0);
    EXPECT_EQ(native->limits.maxWidth, 0) << "no fixed size";

    Frmain->SetWindowState(wsNormal);
    EXPECT_EQ(Frmain->GetClientWidth(), 1028);
    EXPECT_EQ(Frmain->GetClientHeight(), 734);
    EXPECT_TRUE(PanesShowWhole());
    SetWindowPos(main, 0, 0, 0, 1400, 1000, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(Frmain->GetWidth(), 1400) << "it resizes like any window";
    SetWindowPos(main, 0, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(Frmain->GetWidth(), native->limits.minWidth) << "but not below what its controls need";
    EXPECT_EQ(Frmain->GetHeight(), native->limits.minHeight);
    EXPECT_TRUE(PanesShowWhole()) << "which is all they need";
    TToolButton* exit = Frmain->ToolButtons[6];
    EXPECT_LE(exit->GetLeft() + exit->GetWidth(), Frmain->ToolBar1->GetClientWidth()) << "退出系统 stays on the bar";
    EXPECT_LE(Frmain->StatusBar1->GetTop() + Frmain->StatusBar1->GetHeight(), Frmain->GetClientHeight());
    // The furthest controls of the pages show whole: the last condition of the units page and the
    // check-mode log.
    for (TControl* c : std::initializer_list<TControl*>{EditOf("sw19Edit"), Frmain->MemoJctj}) {
        TTabSheet* page = dynamic_cast<TTabSheet*>(c->GetParent()) ? static_cast<TTabSheet*>(c->GetParent())
                                                                    : static_cast<TTabSheet*>(c->GetParent()->GetParent());
        page->GetPageControl()->SetActivePage(page);
        const TPoint bottomRight = c->ClientToScreen({c->GetWidth(), c->GetHeight()});
        const TPoint inBox = Frmain->ScrollBox1->ScreenToClient(bottomRight);
        EXPECT_LE(inBox.X, Frmain->ScrollBox1->GetClientWidth()) << c->GetName();
        EXPECT_LE(inBox.Y, Frmain->ScrollBox1->GetClientHeight()) << c->GetName();
    }
    // Every group frame of the condition pages shows whole, its right edge too.
    TPageControl* pages = Frmain->PageTabTiaojian;
    for (int i = 0; i < pages->GetPageCount(); ++i) {
        TTabSheet* page = pages->GetPage(i);
        pages->SetActivePage(page);
        for (int k = 0; k < page->GetControlCount(); ++k) {
            TControl* frame = page->GetControl(k);
            const TPoint right = frame->ClientToScreen({frame->GetWidth(), frame->GetHeight()});
            EXPECT_LE(frame->GetLeft() + frame->GetWidth(), page->GetClientWidth()) << page->GetCaption() << " " << frame->GetName();
            EXPECT_LE(right.X, Frmain->Pxianshi->ClientToScreen({0, 0}).X) << "not behind the result panel";
        }
    }
    Frmain->SetWindowState(wsMaximized);
    EXPECT_TRUE(native->maximized);
}

// Whether a window stands inside the work area of a screen of that size, with room for its frame.
void ExpectInside(const TCustomForm* form, int width, int height) {
    EXPECT_GE(form->GetLeft(), 0);
    EXPECT_GE(form->GetTop(), 0);
    EXPECT_LE(form->GetLeft() + form->GetWidth() + FrameRoomWide, width);
    EXPECT_LE(form->GetTop() + form->GetHeight() + FrameRoomHigh, height);
}

// On a screen smaller than the window's form size the window fits: its minimum is no larger than the
// work area, the maximised window shows every control whole, and on a screen smaller still the panes
// scroll rather than being cut off.
class SmallScreen : public AppTest {
  protected:
    // Starts on a screen of that size, maximised as a window manager does it (the work area less a
    // title bar).
    void StartOn(int width, int height) {
        const TRect bounds = Rect(0, 0, width, height);
        display.SetMonitors({{bounds, bounds, true}});
        Start();
        const auto* native = display.NativeWindow(Frmain->GetHandle());
        EXPECT_LE(native->limits.minWidth, width - FrameRoomWide);
        EXPECT_LE(native->limits.minHeight, height - FrameRoomHigh);
        SetWindowPos(Frmain->GetHandle(), 0, 0, 0, width, height - 24, SWP_NOMOVE | SWP_NOZORDER);
        Application->ProcessMessages();
        EXPECT_EQ(Frmain->GetHeight(), height - 24);
        EXPECT_LE(Frmain->StatusBar1->GetTop() + Frmain->StatusBar1->GetHeight(), Frmain->GetClientHeight())
            << "the status bar shows";
    }
};

TEST_F(SmallScreen, At1024By768EveryControlShowsWhole) {
    StartOn(1024, 768);
    EXPECT_TRUE(PanesShowWhole());
    // Restored from maximised, it stands inside the screen, still whole.
    Frmain->SetWindowState(wsNormal);
    Application->ProcessMessages();
    ExpectInside(Frmain, 1024, 768);
    EXPECT_TRUE(PanesShowWhole());
}

TEST_F(SmallScreen, At800By600ThePanesScroll) {
    StartOn(800, 600);
    EXPECT_FALSE(PanesShowWhole());
    // Scrolled to its end, the box shows the last condition of the serial page whole.
    TContentScroller* box = Frmain->ScrollBox1;
    box->GetVertScrollBar()->SetPosition(box->GetVertScrollBar()->GetRange());
    box->GetHorzScrollBar()->SetPosition(box->GetHorzScrollBar()->GetRange());
    TControl* last = EditOf("xhx9Edit");
    const TPoint bottomRight = box->ScreenToClient(last->ClientToScreen({last->GetWidth(), last->GetHeight()}));
    EXPECT_LE(bottomRight.X, box->GetClientWidth());
    EXPECT_LE(bottomRight.Y, box->GetClientHeight());
    EXPECT_EQ(box->Content->GetTop() + box->Content->GetHeight(), box->GetClientHeight()) << "scrolled to the end";
    EXPECT_EQ(box->Content->GetLeft() + box->Content->GetWidth(), box->GetClientWidth());
    // The tool bar scrolls with them: at the top, scrolled right, 退出系统 shows whole.
    box->GetVertScrollBar()->SetPosition(0);
    TToolButton* exit = Frmain->ToolButtons[6];
    const TPoint exitTopLeft = box->ScreenToClient(exit->ClientToScreen({0, 0}));
    const TPoint exitBottomRight = box->ScreenToClient(exit->ClientToScreen({exit->GetWidth(), exit->GetHeight()}));
    EXPECT_GE(exitTopLeft.X, 0);
    EXPECT_GE(exitTopLeft.Y, 0);
    EXPECT_LE(exitBottomRight.X, box->GetClientWidth());
    EXPECT_LE(exitBottomRight.Y, box->GetClientHeight());
}

TEST_F(SmallScreen, DataMaintenanceShowsWholeOn800By600) {
    StartOn(800, 600);
    TRect bounds{};
    Soon([&] {
        bounds = Frdatamodify->GetBoundsRect();
        Frdatamodify->SetModalResult(mrCancel);
    });
    Frmain->ToolButton6Click(nullptr);
    EXPECT_GE(bounds.Top, 0);
    EXPECT_EQ(bounds.Height(), Frdatamodify->GetHeight()) << "its full size";
    EXPECT_LE(bounds.Bottom + FrameRoomHigh, 600) << "its foot on the screen, below a title bar";
}

// The analysis window opens inside the screen's work area with room for the frame around it, resizes
// and maximises with its grids taking the room, and scrolls where the screen is smaller than it needs.
TEST_F(SmallScreen, TheAnalysisWindowOpensInside1024By768AndMaximises) {
    StartOn(1024, 768);
    Frmain->ToolButton9Click(nullptr);
    Application->ProcessMessages();
    ASSERT_TRUE(Frfx->GetVisible());
    ExpectInside(Frfx, 1024, 768);
    const auto* native = display.NativeWindow(Frfx->GetHandle());
    EXPECT_TRUE(native->desc.sizeable) << "a maximise button that maximises";
    EXPECT_EQ(native->limits.maxWidth, 0);
    EXPECT_EQ(native->limits.maxHeight, 0);
    EXPECT_LE(native->limits.minHeight, 768 - FrameRoomHigh);
    TContentScroller* box = Frfx->ScrollBox1;
    EXPECT_LE(box->Content->GetHeight(), box->GetClientHeight()) << "the left column and the buttons show whole";
    EXPECT_LE(box->Content->GetWidth(), box->GetClientWidth());
    const int gridWide = Frfx->cxGrid1->GetWidth();
    Frfx->SetWindowState(wsMaximized);
    Application->ProcessMessages();
    EXPECT_EQ(Frfx->GetWidth(), 1024);
    EXPECT_GT(Frfx->cxGrid1->GetWidth(), gridWide) << "the grid takes the room";
    EXPECT_EQ(Frfx->Panel7->GetLeft() + Frfx->Panel7->GetWidth(), Frfx->Panel4->GetClientWidth());
}

TEST_F(SmallScreen, TheAnalysisWindowScrollsOn800By600) {
    StartOn(800, 600);
    Frmain->ToolButton9Click(nullptr);
    Application->ProcessMessages();
    ExpectInside(Frfx, 800, 600);
    // Scrolled to the end, the option column with 计算 and the last of the left column show whole.
    TContentScroller* box = Frfx->ScrollBox1;
    box->GetVertScrollBar()->SetPosition(box->GetVertScrollBar()->GetRange());
    box->GetHorzScrollBar()->SetPosition(box->GetHorzScrollBar()->GetRange());
    for (TControl* c : std::initializer_list<TControl*>{static_cast<TControl*>(Frfx->BitBtn2), static_cast<TControl*>(Frfx->sx6Rad012), static_cast<TControl*>(Frfx->btNewzoushi)}) {
        const TPoint bottomRight = box->ScreenToClient(c->ClientToScreen({c->GetWidth(), c->GetHeight()}));
        const TPoint topLeft = box->ScreenToClient(c->ClientToScreen({0, 0}));
        EXPECT_LE(bottomRight.X, box->GetClientWidth()) << c->GetName();
        EXPECT_LE(bottomRight.Y, box->GetClientHeight()) << c->GetName();
        if (c != Frfx->btNewzoushi) {
            EXPECT_GE(topLeft.Y, 0) << c->GetName();
        }
    }
}

TEST_F(Desktop, HintsShowAfterThePauseAndHideAgain) {
    Start();
    auto hint = [&]() -> std::string {
        THintWindow* window = Application->HintWindow();
        return window && window->IsShowingHint() ? window->GetText() : "";
    };
    struct Case {
        TControl* control;
        std::string text;
    };
    Frmain->PageTabTiaojian->SetActivePage(Frmain->Tabgw);
    CheckOf("gw1chk")->SetChecked(true);
    TConditionEdit* edit = EditOf("gw1Edit");
    const std::string longText = "fw1=2/fw2=5/xfw= 1 3 5 7 9 11 13 15 17 19 21 23 25 27 29 31 33 35 37 /";
    edit->SetText(longText);
    Application->ProcessMessages();
    // A disabled tool button (as during a run) still says what it is.
    Frmain->ToolButtons[2]->SetEnabled(false);
    const Case cases[] = {{Frmain->ToolButtons[0], "调用方案"},
                          {Frmain->ToolButtons[3], "数据维护"},
                          {Frmain->ToolButtons[2], "保存结果"},
                          {edit, longText}};
    for (const Case& c : cases) {
        TWinControl* parent = c.control->GetParent();
        display.MoveMouse(Frmain->GetHandle(), 1, 1);
        Application->ProcessMessages();
        display.Clock().Advance(4000);
        Application->ProcessMessages();
        TPoint p = parent->ClientToScreen({c.control->GetLeft() + c.control->GetWidth() / 2,
                                           c.control->GetTop() + c.control->GetHeight() / 2});
        ScreenToClient(Frmain->GetHandle(), p);
        display.MoveMouse(Frmain->GetHandle(), p.X, p.Y);
        Application->ProcessMessages();
        display.Clock().Advance(499);
        Application->ProcessMessages();
        EXPECT_EQ(hint(), "") << c.text << ": not before the hint pause";
        display.Clock().Advance(1);
        Application->ProcessMessages();
        EXPECT_EQ(hint(), c.text);
        display.Clock().Advance(3665);
        Application->ProcessMessages();
        EXPECT_EQ(hint(), c.text) << "shown until the hide pause";
        display.Clock().Advance(1);
        Application->ProcessMessages();
        EXPECT_EQ(hint(), "") << c.text << ": hidden after it";
    }
}

// A disabled button says why in its hint, and shows none once enabled; while a modal window is open
// the main window's controls show no hints at all.
TEST_F(Desktop, DisabledButtonsSayWhyInTheirHints) {
    Start();
    ASSERT_FALSE(Frmain->Btcance->GetEnabled());
    EXPECT_EQ(HoverHint(Frmain->Btcance), "开始过滤后才能取消");
    Frmain->ToolButton9Click(nullptr);
    Application->ProcessMessages();
    struct Case {
        TControl* control;
        std::string hint;
    };
    const Case cases[] = {{Frfx->dataRefresh, "先点上面的一种特征"},
                          {Frfx->bttjshezhi, FeatureFirstHint},
                          {Frfx->btNewzoushi, FeatureFirstHint},
                          {Frfx->BtJs, "计算时自动建表"}};
    for (const Case& c : cases) {
        ASSERT_FALSE(c.control->GetEnabled()) << c.hint;
        EXPECT_EQ(HoverHint(c.control), c.hint);
    }
    Frfx->dataRefresh->SetEnabled(true);
    EXPECT_EQ(HoverHint(Frfx->dataRefresh), "") << "enabled, it needs no reason";

    Frfx->Close();
    std::string modalHint = "not asked";
    Soon([&] {
        modalHint = HoverHint(Frmain->ToolButtons[0]);
        Screen->GetActiveForm()->SetModalResult(mrCancel);
    });
    Frmain->ToolButton6Click(nullptr);
    EXPECT_EQ(modalHint, "") << "no hint of the main window while 数据维护 waits in front of it";
    EXPECT_EQ(HoverHint(Frmain->ToolButtons[0]), "调用方案") << "and again after";
}

// Without a window manager: 数据维护 is modal in front of the main window, which takes no click
// (the filter does not run), Esc closes it, and it opens again.
TEST_F(Desktop, WithoutAWindowManagerAModalWindowStaysInFrontOfItsOwnerWhichRefusesInput) {
    display.SetWindowManager(false);
    Start();
    const HWND main = Frmain->GetHandle();
    for (int round = 0; round < 2; ++round) {
        bool inFront = false, mainDisabled = false, filterRan = true, closedByEsc = false;
        std::string focusWas;
        std::string opened;
        Soon([&] {
            TCustomForm* front = Screen->GetActiveForm();
            opened = front ? front->GetCaption() : "";
            const HWND modal = Frdatamodify->GetHandle();
            mainDisabled = !IsWindowEnabled(main);
            const std::string before = Frmain->Lbtouzhushu->GetCaption();
            // A click on 开始过滤 of the main window.
            TPoint p = Frmain->Btfilter->ClientToScreen({10, 10});
            ScreenToClient(main, p);
            display.Click(main, p.X, p.Y);
            Application->ProcessMessages();
            filterRan = Frmain->Lbtouzhushu->GetCaption() != before;
            const std::vector<HWND> order = display.Stacking();
            inFront = std::find(order.begin(), order.end(), modal) > std::find(order.begin(), order.end(), main);
            display.PressKey(VK_ESCAPE);
            Application->ProcessMessages();
            closedByEsc = Frdatamodify->GetModalResult() == mrCancel;
            focusWas = GetFocus() ? GetClassName(GetFocus()) : "none";
            if (!closedByEsc) Frdatamodify->Close(); // the test goes on either way
        });
        Frmain->ToolButton6Click(nullptr);
        EXPECT_EQ(opened, "数据维护") << "round " << round << ": it opens, the second time too";
        EXPECT_TRUE(mainDisabled);
        EXPECT_FALSE(filterRan) << "the main window takes no click while the modal window is open";
        EXPECT_TRUE(inFront) << "the modal window stays in front of its owner";
        EXPECT_TRUE(closedByEsc) << "Esc closes it (the focus was in " << focusWas << ")";
        EXPECT_FALSE(Frdatamodify->GetVisible());
        EXPECT_TRUE(IsWindowEnabled(main));
    }
}

// Without a window manager the analysis window, which is not modal, leaves its owner usable: a click
// on the main window brings it in front (its tool bar, covered before, answers the pointer), 数据分析
// brings the analysis window back, and Esc closes it (after closing an open list first). With a window
// manager it stays in front of the main window, which the user can move it off.
TEST_F(Desktop, WithoutAWindowManagerTheAnalysisWindowClosesWithEscAndTheClickedOwnerComesInFront) {
    display.SetWindowManager(false);
    const TRect screen = Rect(0, 0, 1280, 900);
    display.SetMonitors({{screen, screen, true}});
    Start();
    const HWND main = Frmain->GetHandle();
    const HWND analysis = Frfx->GetHandle();
    Frmain->ToolButton9Click(nullptr);
    Application->ProcessMessages();
    ASSERT_EQ(display.Stacking().back(), analysis);
    EXPECT_FALSE(display.NativeWindow(analysis)->desc.inFront);
    EXPECT_EQ(display.NativeWindow(analysis)->desc.owner, main) << "it still has no task-list entry of its own";
    // Where the user found it: in the top left corner, over the tool bar.
    Frfx->SetBounds(0, 0, Frfx->GetWidth(), Frfx->GetHeight());
    TRect covered;
    GetWindowRect(analysis, covered);
    TToolButton* exit = Frmain->ToolButtons[6];
    const TPoint exitAt = exit->ClientToScreen({exit->GetWidth() / 2, exit->GetHeight() / 2});
    ASSERT_TRUE(PtInRect(covered, exitAt)) << "the analysis window covers 退出系统";

    // A click on the part of the main window that shows.
    TPoint free{covered.Right + 20, covered.Top + 200};
    ScreenToClient(main, free);
    display.Click(main, free.X, free.Y);
    Application->ProcessMessages();
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(display.Stacking().back(), main) << "the clicked owner comes in front";
    EXPECT_EQ(GetTopWindow(0), main) << "for the window system too";
    TPoint p = exitAt;
    ScreenToClient(main, p);
    display.MoveMouse(main, p.X, p.Y);
    Application->ProcessMessages();
    display.Clock().Advance(600);
    Application->ProcessMessages();
    THintWindow* hint = Application->HintWindow();
    EXPECT_TRUE(hint && hint->IsShowingHint() && hint->GetText() == "退出系统") << "the pointer is over 退出系统";
    display.Clock().Advance(5000);
    Application->ProcessMessages();

    Frmain->ToolButton9Click(nullptr);
    Application->ProcessMessages();
    EXPECT_EQ(display.Stacking().back(), analysis) << "数据分析 brings it back";
    EXPECT_EQ(display.KeyboardWindow(), analysis);
    Frfx->chusvcom->SetFocus();
    Frfx->chusvcom->SetDroppedDown(true);
    Application->ProcessMessages();
    ASSERT_TRUE(Frfx->chusvcom->GetDroppedDown());
    display.PressKey(VK_ESCAPE);
    Application->ProcessMessages();
    EXPECT_FALSE(Frfx->chusvcom->GetDroppedDown());
    EXPECT_TRUE(Frfx->GetVisible()) << "Esc closes an open list first";
    display.PressKey(VK_ESCAPE);
    Application->ProcessMessages();
    EXPECT_FALSE(Frfx->GetVisible()) << "then the window";
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(display.KeyboardWindow(), main);
}

TEST_F(Desktop, WithAWindowManagerTheAnalysisWindowStaysInFrontOfTheMainWindow) {
    Start();
    Frmain->ToolButton9Click(nullptr);
    Application->ProcessMessages();
    const HWND analysis = Frfx->GetHandle();
    EXPECT_TRUE(display.NativeWindow(analysis)->desc.inFront);
    display.FocusWindow(Frmain->GetHandle());
    Application->ProcessMessages();
    EXPECT_EQ(GetActiveWindow(), Frmain->GetHandle());
    EXPECT_EQ(display.Stacking().back(), analysis);
    EXPECT_EQ(GetTopWindow(0), analysis);
    display.PressKey(VK_ESCAPE);
    Application->ProcessMessages();
    EXPECT_TRUE(Frfx->GetVisible()) << "Esc in the main window leaves it";
}

// A modal window iconified by the window manager leaves its owner waiting, disabled: a click on the
// owner brings the modal window back.
TEST_F(Desktop, AClickOnAWindowWaitingForAnIconifiedModalOneBringsThatBack) {
    Start();
    const HWND main = Frmain->GetHandle();
    bool back = false, stillOpen = false;
    Soon([&] {
        const HWND modal = Frdatamodify->GetHandle();
        display.Iconify(modal);
        Application->ProcessMessages();
        display.Click(main, 20, 200);
        Application->ProcessMessages();
        back = !display.NativeWindow(modal)->iconified && display.Stacking().back() == modal;
        stillOpen = Frdatamodify->GetVisible();
        Frdatamodify->SetModalResult(mrCancel);
    });
    Frmain->ToolButton6Click(nullptr);
    EXPECT_TRUE(back);
    EXPECT_TRUE(stillOpen);
}

// Without a window manager a dialog opened while a tool button's hint shows gets the keyboard; the
// hint never does, neither while it shows nor when it hides.
TEST_F(Desktop, AHintNeverTakesTheKeyboardAndADialogOpenedUnderItGetsIt) {
    display.SetWindowManager(false);
    Start();
    const HWND main = Frmain->GetHandle();
    TToolButton* tool = Frmain->ToolButtons[0];
    TPoint p = tool->GetParent()->ClientToScreen({tool->GetLeft() + 5, tool->GetTop() + 5});
    ScreenToClient(main, p);
    display.MoveMouse(main, p.X, p.Y);
    Application->ProcessMessages();
    display.Clock().Advance(600);
    Application->ProcessMessages();
    THintWindow* hint = Application->HintWindow();
    ASSERT_TRUE(hint && hint->IsShowingHint());
    EXPECT_NE(display.KeyboardWindow(), hint->GetHandle());
    EXPECT_NE(GetActiveWindow(), hint->GetHandle());

    // 帮助 → 帮助文档 with the pointer left where it was; the hint hides after its pause.
    Frmain->N11Click(nullptr);
    Application->ProcessMessages();
    display.Clock().Advance(5000);
    Application->ProcessMessages();
    EXPECT_FALSE(hint->IsShowingHint());
    EXPECT_EQ(GetActiveWindow(), Frhelp->GetHandle());
    EXPECT_EQ(display.KeyboardWindow(), Frhelp->GetHandle());
    EXPECT_TRUE(HasFocusIn(Frhelp));
    display.PressKey(VK_ESCAPE);
    Application->ProcessMessages();
    EXPECT_FALSE(Frhelp->GetVisible()) << "Esc reaches the help window";
}

TEST_F(Desktop, AfterAnIconTheMaximisedWindowIsLaidOutAtTheSizeTheWindowManagerGives) {
    Start();
    const HWND main = Frmain->GetHandle();
    ASSERT_EQ(Frmain->GetWindowState(), wsMaximized);
    display.Iconify(main);
    Application->ProcessMessages();
    // Back from the icon, still maximised, at the window manager's size (not the work area the window
    // system would pick itself).
    const TRect frame = Bounds(0, 19, 1280, 881);
    display.Deiconify(main, true, frame);
    Application->ProcessMessages();
    EXPECT_EQ(Frmain->GetWindowState(), wsMaximized);
    EXPECT_EQ(Frmain->GetWidth(), 1280);
    EXPECT_EQ(Frmain->GetHeight(), 881);
    EXPECT_EQ(Frmain->StatusBar1->GetTop() + Frmain->StatusBar1->GetHeight(), Frmain->GetClientHeight())
        << "the status bar sits on the bottom edge";
    EXPECT_EQ(Frmain->Memo1->GetParent()->ClientToScreen({0, 0}).X + Frmain->Memo1->GetParent()->GetWidth(),
              Frmain->ClientToScreen({0, 0}).X + Frmain->GetClientWidth())
        << "the right-hand column reaches the right edge";
    // Every pixel of the window is painted: no black left of an old, smaller layout.
    HBITMAP image = display.Capture(main);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 881);
    int black = 0;
    for (int y = 0; y < image->height; y += 4)
        for (int x = 0; x < image->width; x += 4)
            if ((image->Row(y)[x] & 0xFFFFFF) == 0) ++black;
    DeleteObject(image);
    EXPECT_LT(black, 1280 * 881 / 16 / 100) << "(almost) nothing black";

    // Restored by the window manager to a size of its own: layout follows that too.
    display.Deiconify(main, false, Bounds(40, 40, 1100, 800));
    Application->ProcessMessages();
    EXPECT_EQ(Frmain->GetWindowState(), wsNormal);
    EXPECT_EQ(Frmain->GetWidth(), 1100);
    EXPECT_EQ(Frmain->StatusBar1->GetTop() + Frmain->StatusBar1->GetHeight(), Frmain->GetClientHeight());
}

class DesktopWithDraws : public AppTest {
  protected:
    DesktopWithDraws() : AppTest(DrawDatabase::RealDraws) {}

    // The analysis window in front, 变码特征 docked on the feature 6码和.
    TTrendForm* OpenTrendWindow() {
        Frmain->ToolButton9Click(nullptr);
        Application->ProcessMessages();
        Frfx->ButtonGroup1->ClickItem(0);
        TTrendForm* form = Frfx->CurrentTrendForm();
        form->ComboBox1->SetItemIndex(1);
        form->ComboBox1Change(form->ComboBox1);
        Application->ProcessMessages();
        return form;
    }
    // A point of a control in the client coordinates of its top-level window.
    static TPoint InWindow(TControl* control, int x, int y) {
        TPoint p = control->ClientToScreen({x, y});
        ScreenToClient(GetParentForm(control)->GetHandle(), p);
        return p;
    }
};

// The mouse keeps working after Esc closes the filter builder opened from the filter box's
// Customize... button: no capture, popup or modal level is left behind, and a click reaches its
// control (here the same button, which opens the builder again).
TEST_F(DesktopWithDraws, EscOutOfTheFilterBuilderLeavesTheMouseWorking) {
    Start();
    TTrendForm* form = OpenTrendWindow();
    auto* view = form->cxGrid1DBBandedTableView1;
    TcxDataFilterCriteria& filter = view->GetDataController()->GetFilter();
    filter.AddItem(nullptr, form->Column("Jsv"), ocEqual, Variant(16), "16");
    filter.SetActive(true);
    Application->ProcessMessages();
    auto* info = static_cast<TcxCustomGridTableViewInfo*>(view->GetViewInfo());
    TcxGridFilterButtonsViewInfo* buttons = info->GetFilterViewInfo()->GetButtons();
    TRect customize{};
    for (int i = 0; i < buttons->GetCount(); ++i)
        if (dynamic_cast<TcxGridFilterCustomizeButtonViewInfo*>(buttons->GetItem(i))) customize = buttons->GetItem(i)->Bounds;
    ASSERT_FALSE(IsRectEmpty(customize)) << "the filter box shows Customize...";
    TcxControl* site = view->GetSite();
    const TPoint at = InWindow(site, (customize.Left + customize.Right) / 2, (customize.Top + customize.Bottom) / 2);
    const HWND analysis = Frfx->GetHandle();

    for (int round = 0; round < 2; ++round) {
        std::string caption;
        Soon([&] {
            if (TCustomForm* front = Screen->GetActiveForm()) caption = front->GetCaption();
            display.PressKey(VK_ESCAPE);
        });
        display.Click(analysis, at.X, at.Y);
        Application->ProcessMessages();
        EXPECT_EQ(caption.rfind("Filter builder", 0), 0u) << "round " << round << ": the click opened the builder";
        EXPECT_EQ(GetCapture(), 0u) << "nothing holds the mouse";
        EXPECT_EQ(Application->ModalLevel, 0);
        EXPECT_TRUE(GetOpenPopupWindows().empty());
        EXPECT_TRUE(IsWindowEnabled(analysis) && IsWindowEnabled(Frmain->GetHandle()));
        EXPECT_EQ(GetActiveWindow(), analysis);
    }
}

TEST_F(DesktopWithDraws, TheActivatingClickActs) {
    Start();
    OpenTrendWindow();
    ASSERT_EQ(GetActiveWindow(), Frfx->GetHandle());
    // 胆码 on the inactive main window: one click activates the window and opens the page.
    TPageControl* pages = Frmain->PageCanshu;
    TTabSheet* target = Frmain->Tabdm;
    ASSERT_NE(pages->GetActivePage(), target);
    TRect tab = pages->TabRect(target->GetPageIndex());
    const TPoint p = InWindow(pages, (tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2);
    display.Click(Frmain->GetHandle(), p.X, p.Y);
    Application->ProcessMessages();
    EXPECT_EQ(GetActiveWindow(), Frmain->GetHandle());
    EXPECT_EQ(pages->GetActivePage(), target) << "the click that activated the window acted too";

    // 数据刷新 on the inactive analysis window, the same.
    int refreshed = 0;
    TNotifyEvent refresh = Frfx->dataRefresh->OnClick;
    Frfx->dataRefresh->OnClick = [&](TObject* sender) {
        ++refreshed;
        refresh(sender);
    };
    const TPoint r = InWindow(Frfx->dataRefresh, 10, 10);
    display.Click(Frfx->GetHandle(), r.X, r.Y);
    Application->ProcessMessages();
    EXPECT_EQ(GetActiveWindow(), Frfx->GetHandle());
    EXPECT_EQ(refreshed, 1);
}

TEST_F(DesktopWithDraws, TheWheelScrollsTheControlUnderThePointer) {
    Start();
    TTrendForm* form = OpenTrendWindow();
    auto* view = form->cxGrid1DBBandedTableView1;
    auto* controller = static_cast<TcxCustomGridTableController*>(view->GetController());
    TcxControl* site = view->GetSite();
    const HWND analysis = Frfx->GetHandle();
    // The focus elsewhere: the wheel goes by the pointer, not by the focus.
    Frfx->chusvcom->SetFocus();
    Application->ProcessMessages();
    const int top = controller->GetTopRecordIndex();
    ASSERT_GT(top, 3) << "the grid opens on its last rows";
    const TPoint p = InWindow(site, site->GetWidth() / 2, site->GetHeight() / 2);
    display.Wheel(analysis, p.X, p.Y, 120);
    Application->ProcessMessages();
    EXPECT_EQ(controller->GetTopRecordIndex(), top - 3) << "one notch up: three rows";
    display.Wheel(analysis, p.X, p.Y, -120);
    display.Wheel(analysis, p.X, p.Y, -120);
    Application->ProcessMessages();
    EXPECT_EQ(controller->GetTopRecordIndex(), top) << "two notches down: back at the end, and no further";

    // The result list of the main window, never clicked.
    for (int i = 0; i < 200; ++i)
        Frmain->Memo1->GetLines()->Add(std::to_string(i));
    Frmain->Btfilter->SetFocus();
    Application->ProcessMessages();
    ASSERT_EQ(Frmain->Memo1->GetTopLine(), 0);
    const TPoint m = InWindow(Frmain->Memo1, 20, 20);
    display.Wheel(Frmain->GetHandle(), m.X, m.Y, -120);
    Application->ProcessMessages();
    EXPECT_EQ(Frmain->Memo1->GetTopLine(), 3) << "one notch down: three lines";
    EXPECT_TRUE(Frmain->Btfilter->Focused()) << "the focus stays where it was";
}

} // namespace
} // namespace zorvy::test
