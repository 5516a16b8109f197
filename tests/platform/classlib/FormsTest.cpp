/*
 * Exercises the form layer on a headless display: modal loops and what ends them, close queries
 * and close actions, the keyboard in dialogs and message boxes, the box shown for unhandled
 * exceptions and its title, timers on a virtual clock, window styles, and utility windows. Each
 * test builds forms through the ClassLibTest fixture and queues callbacks with Soon, which run
 * later while a message loop pumps. It drives input through display and checks window state
 * through Win32-style calls. Anything meant to happen inside a modal loop is queued before
 * ShowModal or MessageBox is called, since those calls return only when their loop ends.
 */
#include "ClassLibFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/classlib/Dialogs.h"
#include "platform/classlib/Timer.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/win/Input.h"
#include "platform/win/Timers.h"
#include "platform/win/VirtualKeys.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <functional>
#include <utility>

namespace zorvy::test {
namespace {

class Forms : public ClassLibTest {};

TEST_F(Forms, ShowModalReturnsTheModalResultAndDisablesOtherWindows) {
    TForm* main = NewForm();
    main->Show();
    auto* dialog = new TForm(Application);
    bool mainEnabledDuring = true;
    // This runs inside ShowModal's loop. Setting the modal result there ends the loop and becomes
    // ShowModal's return value.
    Soon([&] {
        mainEnabledDuring = IsWindowEnabled(main->GetHandle());
        dialog->SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_FALSE(mainEnabledDuring);
    EXPECT_TRUE(IsWindowEnabled(main->GetHandle()));
    EXPECT_FALSE(dialog->GetVisible());
    EXPECT_EQ(GetActiveWindow(), main->GetHandle());
    // The comma runs Show first, so ShowModal is called on a visible form, which raises
    // EInvalidOperation.
    EXPECT_THROW((dialog->Show(), dialog->ShowModal()), EInvalidOperation);
}

TEST_F(Forms, AModalFormInsideAModalFormAndAQuitInsideEndsBoth) {
    TForm* main = NewForm();
    main->Show();
    auto* outer = new TForm(Application);
    auto* inner = new TForm(Application);
    int innerResult = -1;
    // The outer callback opens the inner modal form, and the inner loop then runs the Terminate
    // callback. Each loop must end with mrCancel while leaving Terminated set for the loop beneath
    // it.
    Soon([&] {
        Soon([&] { Application->Terminate(); });
        innerResult = inner->ShowModal();
    });
    EXPECT_EQ(outer->ShowModal(), mrCancel);
    EXPECT_EQ(innerResult, mrCancel);
    EXPECT_TRUE(Application->Terminated()) << "the quit is not lost by the nested loops";
}

TEST_F(Forms, NestedModalFormsCloseInnerFirst) {
    TForm* main = NewForm();
    main->Show();
    auto* outer = new TForm(Application);
    auto* inner = new TForm(Application);
    std::vector<std::string> order;
    Soon([&] {
        // This is queued before the inner ShowModal so that it runs in the inner loop. The outer
        // result is set only after the inner call has returned, giving mrYes (6) and then mrNo
        // (7).
        Soon([&] { inner->SetModalResult(mrYes); });
        order.push_back("inner " + std::to_string(inner->ShowModal()));
        outer->SetModalResult(mrNo);
    });
    order.push_back("outer " + std::to_string(outer->ShowModal()));
    EXPECT_EQ(order, (std::vector<std::string>{"inner 6", "outer 7"}));
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(Forms, CloseQueryCanKeepAModalFormOpen) {
    TForm* main = NewForm();
    main->Show();
    auto* dialog = new TForm(Application);
    int asked = 0;
    // The first query answers false (asked becomes 1) and the second answers true.
    dialog->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++asked > 1; };
    Soon([&] {
        // The second Close is queued from the first callback, so it runs in a later pass of the
        // modal loop, after the refused close.
        dialog->Close();
        Soon([&] { dialog->Close(); });
    });
    // A form ended by Close, not by a set modal result, returns mrCancel.
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(asked, 2);
}

// Esc belongs to a Cancel button first: one whose click keeps the window open (it asks, or undoes an
// edit) leaves it open; only an Esc no control claims closes the window.
TEST_F(Forms, EscThatACancelButtonClaimsLeavesAModalFormOpen) {
    TForm* main = NewForm();
    main->Show();
    auto* dialog = new TForm(Application);
    dialog->SetBounds(60, 60, 200, 120);
    auto* cancel = new TButton(dialog);
    cancel->SetParent(dialog);
    cancel->SetBounds(10, 10, 80, 25);
    cancel->Cancel = true;
    int clicks = 0;
    cancel->OnClick = [&](TObject*) { ++clicks; };
    bool openAfterEsc = false;
    Soon([&] {
        // Esc clicks the Cancel button. Its handler only counts and sets no modal result, so the
        // dialog stays visible with mrNone.
        display.PressKey(VK_ESCAPE);
        Pump();
        openAfterEsc = dialog->GetVisible() && dialog->GetModalResult() == mrNone;
        dialog->SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(openAfterEsc);
}

TEST_F(Forms, ClosingTheMainFormEndsTheApplicationAndCloseActionsApply) {
    TForm* main = NewForm();
    main->Show();
    auto* other = new TForm(Application);
    other->Show();
    // caHide hides the form and caNone keeps it visible. caFree frees it only once the queue is
    // pumped, which the weak link's Alive shows.
    TCloseAction wanted = caHide;
    other->OnClose = [&](TObject*, TCloseAction& action) { action = wanted; };
    other->Close();
    EXPECT_FALSE(other->GetVisible());
    other->Show();
    wanted = caNone;
    other->Close();
    EXPECT_TRUE(other->GetVisible());
    wanted = caFree;
    TWeakLink<TForm> link(other);
    other->Close();
    Pump();
    EXPECT_FALSE(link.Alive()) << "released through the queue";

    // WM_CLOSE to the main form ends the application once the queue is pumped.
    SendMessage(main->GetHandle(), WM_CLOSE);
    Pump();
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(Forms, AnUnhandledExceptionIsShownInAMessageBoxAndTheLoopGoesOn) {
    TForm* main = NewForm();
    auto* probe = AddProbe(main, 0, 0, 40, 40);
    // Raised in a click handler, the exception reaches the application's loop, which shows a box
    // and goes on.
    probe->OnClick = [](TObject*) { throw EConvertError("'x' is not a valid integer value"); };
    std::string shown;
    main->Show();
    Pump();
    display.Click(probe->GetHandle(), 5, 5);
    // The box is modal: Enter answers it once it is up.
    Soon([&] {
        // While the box is up the active form is the box itself, so its caption is the box's
        // title.
        shown = Screen->GetActiveForm() ? Screen->GetActiveForm()->GetCaption() : "";
        display.PressKey(VK_RETURN);
    });
    Pump();
    EXPECT_EQ(shown, Application->Title);
    EXPECT_TRUE(IsWindow(main->GetHandle()));
    int clicks = 0;
    probe->OnClick = [&](TObject*) { ++clicks; };
    // The clock is moved past the double-click time so that the second click on the same spot
    // counts as a single click.
    display.Clock().Advance(GetDoubleClickTime() + 1);
    display.Click(probe->GetHandle(), 5, 5);
    Pump();
    EXPECT_EQ(clicks, 1);
}

// An error raised in a modal window is titled by that window, which it speaks for.
TEST_F(Forms, AnErrorInAModalWindowIsTitledByIt) {
    TForm* dialog = NewForm();
    dialog->SetCaption("数据维护");
    auto* probe = AddProbe(dialog, 0, 0, 40, 40);
    probe->OnClick = [](TObject*) { throw EConvertError("日期“2026-02-30”不存在或写法不对"); };
    std::string shown;
    // The click is made from inside ShowModal's loop, so the error is raised while the dialog is
    // modal. The nested callbacks then read the box's title, answer it with Enter, and end the
    // dialog with mrCancel.
    Soon([&] {
        display.Click(probe->GetHandle(), 5, 5);
        Soon([&] {
            shown = Screen->GetActiveForm() ? Screen->GetActiveForm()->GetCaption() : "";
            display.PressKey(VK_RETURN);
            Soon([dialog] { dialog->SetModalResult(mrCancel); });
        });
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(shown, "数据维护");
}

// A window that holds nothing (the analysis window beside the main window) does not speak for the box:
// an error raised in it, while it is the active window, is titled by the program.
TEST_F(Forms, AnErrorInANonModalWindowIsTitledByTheProgram) {
    // Both the program title and the main caption read Zorvy, so the expected title rules out the
    // analysis window's caption.
    Application->Title = "Zorvy";
    TForm* main = NewForm();
    main->SetCaption("Zorvy");
    TForm* analysis = NewForm();
    analysis->SetCaption("数据分析");
    auto* probe = AddProbe(analysis, 0, 0, 40, 40);
    probe->OnClick = [](TObject*) { throw EConvertError("第 2026200 期不在开奖数据里"); };
    main->Show();
    analysis->Show();
    Pump();
    ASSERT_EQ(Screen->GetActiveForm(), analysis);
    std::string shown;
    Soon([&] {
        shown = Screen->GetActiveForm() ? Screen->GetActiveForm()->GetCaption() : "";
        display.PressKey(VK_RETURN);
    });
    // The click comes after the queued callback, which then runs inside the box's own loop.
    display.Click(probe->GetHandle(), 5, 5);
    Pump();
    EXPECT_EQ(shown, "Zorvy");
}

TEST_F(Forms, MessageBoxAnswersByKeyboard) {
    struct Case {
        UINT flags;
        std::uint16_t key;
        int expected;
    };
    // Esc on an OK-only box answers IDOK, and Enter answers the default button, which
    // MB_DEFBUTTON2 moves to No.
    const std::vector<Case> cases = {
        {MB_OK, VK_RETURN, IDOK},
        {MB_OK, VK_ESCAPE, IDOK},
        {MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
        {MB_YESNO, VK_RETURN, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO},
        {MB_YESNOCANCEL, VK_ESCAPE, IDCANCEL},
    };
    for (const auto& c : cases) {
        // This is queued before each box opens so that the key reaches the box.
        Soon([&] { display.PressKey(c.key); });
        EXPECT_EQ(Application->MessageBox("确定要退出吗？", "提示", c.flags | MB_ICONQUESTION), c.expected)
            << "flags " << c.flags << " key " << c.key;
    }
    Soon([&] {
        // Tab moves focus from OK to Cancel, and Enter then answers with the focused button.
        display.PressKey(VK_TAB);
        display.PressKey(VK_RETURN);
    });
    EXPECT_EQ(Application->MessageBox("?", "", MB_OKCANCEL), IDCANCEL) << "Tab moves to the second button";
}

class TCreatedForm : public TForm {
  public:
    explicit TCreatedForm(TComponent* owner) : TForm(owner) {
        // Counts OnCreate runs, so the test can tell whether CreateForm fires it and whether a
        // later AfterConstruction fires it again.
        OnCreate = [this](TObject*) { ++Created; };
    }
    int Created = 0;
};

TEST_F(Forms, CreateFormRunsOnCreateOnceAndTheFirstFormIsTheMainForm) {
    auto* first = Application->CreateForm<TCreatedForm>();
    auto* second = Application->CreateForm<TCreatedForm>();
    EXPECT_EQ(first->Created, 1);
    // A second AfterConstruction leaves the count at 1.
    second->AfterConstruction();
    EXPECT_EQ(second->Created, 1);
    EXPECT_EQ(Application->GetMainForm(), first);
    struct TModule : TDataModule {
        explicit TModule(TComponent* owner) : TDataModule(owner) {
            OnCreate = [this](TObject*) { ++Created; };
        }
        int Created = 0;
    };
    auto* module = Application->CreateForm<TModule>();
    EXPECT_EQ(module->Created, 1);
    EXPECT_EQ(Application->GetMainForm(), first) << "a data module is never the main form";
}

TEST_F(Forms, BadIndexesIntoTheFormAndControlListsRaiseListErrors) {
    TForm* form = NewForm();
    AddProbe(form, 0, 0, 10, 10);
    EXPECT_EQ(Screen->GetForm(0), form);
    // With one form and one control, 0 is the only valid index. GetFormCount() is 1 here, hence
    // (1) in the expected text.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"(-1)", [] { (void)Screen->GetForm(-1); }},
        {"(1)", [] { (void)Screen->GetForm(Screen->GetFormCount()); }},
        {"(1)", [form] { (void)form->GetControl(1); }},
    };
    for (const auto& [index, call] : cases) {
        try {
            call();
            ADD_FAILURE() << "accepted " << index;
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), std::string("List index out of bounds ") + index);
        }
    }
}

TEST_F(Forms, EAbortIsSilent) {
    int boxes = 0;
    Application->OnException = [&](TObject*, const std::exception&) { ++boxes; };
    // EAbort is handled without reaching OnException, while the EConvertError reaches it once.
    Application->HandleException(EAbort());
    EXPECT_EQ(boxes, 0);
    Application->HandleException(EConvertError("bad"));
    EXPECT_EQ(boxes, 1);
}

TEST_F(Forms, AnErrorIsShownEndingInOneFullStop) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Cannot open file", "Cannot open file."},
        {"Division by zero.", "Division by zero."},
        {"无法粘贴：剪贴板里的内容不是文字。", "无法粘贴：剪贴板里的内容不是文字。"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> captions;
        // The box's labels are read while it is up, and one must show the message ending in
        // exactly one full stop. A stop is added to Cannot open file, and none is added to text
        // already ending in . or 。.
        Soon([&] {
            TCustomForm* box = Screen->GetActiveForm();
            for (int i = 0; box && i < box->GetControlCount(); ++i)
                if (auto* label = dynamic_cast<TCustomLabel*>(box->GetControl(i))) captions.push_back(label->GetCaption());
            display.PressKey(VK_RETURN);
        });
        Application->ShowException(EConvertError(c.message));
        EXPECT_THAT(captions, ::testing::Contains(c.shown));
    }
}

TEST_F(Forms, TimersFireOnTheVirtualClockAndStopCleanly) {
    auto* timer = new TTimer(Application);
    int ticks = 0;
    // The first tick falls due 100 ms after the interval is set: 99 ms gives none, and 1 ms more
    // gives one.
    timer->SetInterval(100);
    timer->SetOnTimer([&](TObject*) { ++ticks; });
    display.Clock().Advance(99);
    Pump();
    EXPECT_EQ(ticks, 0);
    display.Clock().Advance(1);
    Pump();
    EXPECT_EQ(ticks, 1);
    display.Clock().Advance(100);
    // The tick made due by this advance is dropped because the timer is disabled before the pump.
    timer->SetEnabled(false);
    Pump();
    EXPECT_EQ(ticks, 1) << "a tick due before disabling does not arrive after it";
    timer->SetEnabled(true);
    display.Clock().Advance(100);
    // The due tick is taken off the queue by hand and dispatched only after the timer is deleted,
    // and it must not reach the handler.
    MSG stale;
    ASSERT_TRUE(PeekMessage(stale, 0, 0, 0, PM_REMOVE));
    delete timer;
    DispatchMessage(stale);
    EXPECT_EQ(ticks, 1) << "a tick taken from the queue before the timer was freed is dropped";
}

TEST_F(Forms, ProcessMessagesOnAnEmptyQueueReturnsAtOnce) {
    TForm* form = NewForm();
    form->Show();
    Pump();
    EXPECT_TRUE(QueueIsEmpty());
    // Each call on the empty queue must return without waiting for a message to arrive.
    for (int i = 0; i < 1000; ++i)
        Application->ProcessMessages();
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(Forms, PositionAndStayOnTopAndAlphaBlend) {
    auto* form = Application->CreateForm<TForm>();
    form->SetBounds(0, 0, 400, 300);
    form->Position = poScreenCenter;
    form->SetFormStyle(fsStayOnTop);
    form->SetAlphaBlend(true);
    form->SetAlphaBlendValue(200);
    form->Show();
    const TRect work = Screen->GetWorkAreaRect();
    // The form is centred in the work area, not the whole screen: its left edge is (work width −
    // 400) / 2.
    EXPECT_EQ(form->GetLeft(), (work.Width() - 400) / 2);
    EXPECT_EQ(form->GetTop(), (work.Height() - 300) / 2);
    EXPECT_TRUE(GetWindowExStyle(form->GetHandle()) & WS_EX_TOPMOST);
    EXPECT_EQ(display.NativeWindow(form->GetHandle())->alpha, 200);
    auto* normal = NewForm();
    normal->Show();
    // A normal form shown later still lies below the stay-on-top form.
    EXPECT_EQ(GetTopWindow(0), form->GetHandle()) << "stay-on-top stays in front of later forms";
}

TEST_F(Forms, AFormReparentedIntoAPanelBecomesAChildWindow) {
    TForm* main = NewForm();
    auto* panel = AddProbe(main, 10, 10, 200, 150);
    main->Show();
    auto* docked = new TForm(Application);
    docked->Show();
    // Shown with no parent, the form is a top-level window.
    EXPECT_FALSE(GetWindowStyle(docked->GetHandle()) & WS_CHILD);
    docked->SetParent(panel);
    docked->SetAlign(alClient);
    docked->Show();
    EXPECT_TRUE(GetWindowStyle(docked->GetHandle()) & WS_CHILD);
    EXPECT_EQ(GetParent(docked->GetHandle()), panel->GetHandle());
    // alClient fills the panel's 200 × 150 client area, so the bounds are relative to the panel,
    // starting at 0,0.
    EXPECT_EQ(docked->GetBoundsRect(), Rect(0, 0, 200, 150));
}

TEST_F(Forms, AUtilityWindowHandsItsMessagesToItsHandler) {
    std::vector<UINT> seen;
    // The handler's Result becomes SendMessage's return value. An exception in the handler is
    // routed to Application->OnException instead of leaving SendMessage.
    HWND hwnd = AllocateHWnd([&](TMessage& m) {
        seen.push_back(m.Msg);
        if (m.Msg == WM_USER) throw EConvertError("inside a handler");
        m.Result = 7;
    });
    ASSERT_TRUE(IsWindow(hwnd));
    int shown = 0;
    Application->OnException = [&](TObject*, const std::exception&) { ++shown; };
    EXPECT_EQ(SendMessage(hwnd, WM_APP), 7);
    SendMessage(hwnd, WM_USER);
    EXPECT_EQ(shown, 1) << "the exception went to the application";
    DeallocateHWnd(hwnd);
    EXPECT_FALSE(IsWindow(hwnd));
    // After DeallocateHWnd, a message to the old handle reaches no handler and returns 0.
    EXPECT_EQ(SendMessage(hwnd, WM_APP), 0);
}

TEST_F(Forms, APopupParentOwnsTheFormsWindowUntilItIsFreed) {
    TForm* main = NewForm();
    auto* tool = new TForm(Application);
    // SetPopupParent makes main's window the owner of tool's window.
    tool->SetPopupParent(main);
    tool->Show();
    EXPECT_EQ(GetWindow(tool->GetHandle(), GW_OWNER), main->GetHandle());
    auto* other = new TForm(Application);
    other->SetPopupParent(tool);
    // Freeing the popup parent clears the reference that other held to it.
    delete tool;
    EXPECT_EQ(other->GetPopupParent(), nullptr);
}

class TFailingPaint : public TCustomControl {
  public:
    using TCustomControl::TCustomControl;
    bool Failing = true;

  protected:
    void Paint() override {
        // While Failing is set, every paint raises, so each repaint of the control produces an
        // exception.
        if (Failing) throw EConvertError("'?' is not a valid integer value");
    }
};

// No user sits at the headless display: a message box no test answers fails the test with its caption
// and text within a minute of the message clock (here the program's own timer ticks it on), and closes.
TEST_F(Forms, AMessageBoxNobodyAnswersFailsTheTestWithItsCaptionAndText) {
    TForm* main = NewForm();
    main->Show();
    const std::uintptr_t ticking = SetTimer(0, 0, 1000, [](HWND, UINT, std::uintptr_t, std::uint64_t) {});
    ::testing::TestPartResultArray failures;
    int answer = 0;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // The fake reporter captures the expected failure instead of failing this test, and the
        // box closes with IDCANCEL.
        answer = Application->MessageBox("磁盘已满：腾出空间后再保存。", "数据维护", MB_OKCANCEL | MB_ICONWARNING);
    }
    KillTimer(0, ticking);
    ASSERT_EQ(failures.size(), 1);
    const std::string said = failures.GetTestPartResult(0).message();
    EXPECT_NE(said.find("\"数据维护\""), std::string::npos) << said;
    EXPECT_NE(said.find("磁盘已满：腾出空间后再保存。"), std::string::npos) << said;
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_EQ(GetActiveWindow(), main->GetHandle()) << "the box is gone";
}

TEST_F(Forms, AnExceptionRaisedWhileTheExceptionBoxIsUpOpensNoBoxOnTopOfIt) {
    TForm* main = NewForm();
    auto* bad = new TFailingPaint(main);
    bad->SetParent(main);
    bad->SetBounds(0, 0, 100, 100);
    int formsDuring = 0;
    bool nestedReturned = false;
    Soon([&] {
        // This is counted while the box for the paint error is up: the main form plus that box.
        formsDuring = Screen->GetFormCount();
        // A second exception while the box is up must return at once instead of opening another
        // box.
        Application->HandleException(EConvertError("again"));
        nestedReturned = true;
        // Painting succeeds from here on, so repainting the main form after the box closes raises
        // no new error.
        bad->Failing = false;
        display.PressKey(VK_RETURN);
    });
    main->Show();
    Pump();
    EXPECT_EQ(formsDuring, 2) << "the main form and one box";
    EXPECT_TRUE(nestedReturned) << "the nested exception did not wait in a box of its own";
    EXPECT_EQ(GetActiveWindow(), main->GetHandle()) << "the box is gone and the program goes on";
}

} // namespace
} // namespace zorvy::test
