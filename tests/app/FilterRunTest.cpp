// A filter run from the main window: the result list, the count labels and status panels, the buttons
// during and after a run, cancelling, closing during a run, and check mode.
#include "app/Settings.h"
#include "datamodule/DataModule.h"
#include "platform/db/ADOConnection.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/rtl/IniFiles.h"
#include "platform/classlib/stdctrls/ComboBoxes.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/classlib/stdctrls/Memo.h"
#include "platform/classlib/stdctrls/Panels.h"
#include "platform/classlib/stdctrls/StatusBar.h"
#include "platform/classlib/stdctrls/ToolBar.h"
#include "platform/win/Messages.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Painting.h"
#include "platform/win/Windows.h"
#include "tests/app/AppFixture.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace zorvy::test {
namespace {

using FilterRun = AppTest;

// The line count a run gives with every digit selected and no condition ticked. The first test
// checks both count labels against it, and later tests use it as the upper bound a cancelled run
// must stay below.
constexpr int32_t AllCombinations = 1107568;

// Reads the text of one status bar panel. Panel 0 holds the compression rate, panel 1 the elapsed
// time, and panel 2 is checked only for being empty.
std::string Status(int panel) { return Frmain->StatusBar1->GetPanels()->GetItem(panel)->GetText(); }

// Finds the check box named stem + "chk". dynamic_cast yields null for a missing name or another
// control type, and callers dereference the result unchecked, so a mistyped stem crashes the test.
TConditionCheckBox* BoxOfStem(const std::string& stem) {
    return dynamic_cast<TConditionCheckBox*>(Frmain->FindComponent(stem + "chk"));
}
// The edit partner of BoxOfStem, named stem + "Edit", with the same null result on a wrong stem.
TConditionEdit* EditOfStem(const std::string& stem) {
    return dynamic_cast<TConditionEdit*>(Frmain->FindComponent(stem + "Edit"));
}

// With nothing to filter out, the run keeps every line, so the rate reads 0%. Panel 1 is compared
// by prefix only because the time it reports varies from run to run.
TEST_F(FilterRun, WithNoConditionEveryCombinationSurvives) {
    Start();
    Frmain->BtfilterClick(Frmain->Btfilter);
    TMemoLines* lines = Frmain->Memo1->GetLines();
    EXPECT_EQ(lines->GetCount(), AllCombinations);
    EXPECT_EQ(Frmain->Memo1->GetTopLine(), 0) << "the list shows its first lines";
    EXPECT_EQ(Frmain->Lbzongshu->GetCaption(), "选码组合数：1107568");
    EXPECT_EQ(Frmain->Lbtouzhushu->GetCaption(), "1107568");
    EXPECT_EQ(Status(0), "本次压缩率:0%");
    EXPECT_EQ(Status(1).rfind("本次用时：", 0), 0u);
    EXPECT_TRUE(Frmain->Btfilter->GetEnabled());
    EXPECT_FALSE(Frmain->Btcance->GetEnabled());
    EXPECT_FALSE(Frmain->customwzchk->GetChecked()) << "all 60 digits are selected";
    EXPECT_TRUE(Frmain->PageTabTiaojian->GetEnabled()) << "the conditions are back after the run";
}

// Line layout checked here: six two-digit balls at columns 0, 3, …, 15 with single blanks between
// them, four blanks at 17..20, and the serial from 21. For k = 5 the ball is chars 15..16, so 17
// is the first blank.
TEST_F(FilterRun, AnOddUnitsConditionLeavesOddSerialsInLinesOfBallsBlanksAndSerial) {
    Start();
    BoxOfStem("gw1")->SetChecked(true);
    EditOfStem("gw1")->SetText("j=1/");
    Frmain->BtfilterClick(Frmain->Btfilter);
    TMemoLines* lines = Frmain->Memo1->GetLines();
    ASSERT_GT(lines->GetCount(), 0);
    ASSERT_LT(lines->GetCount(), AllCombinations);
    // The tickets label must equal the number of lines actually left in the memo.
    EXPECT_EQ(Frmain->Lbtouzhushu->GetCaption(), std::to_string(lines->GetCount()));
    EXPECT_TRUE(Frmain->FamilyFlags[cfGw]->GetChecked()) << "the family of a ticked member is flagged";
    EXPECT_FALSE(Frmain->FamilyFlags[cfSw]->GetChecked());
    // Stepping by 997 samples lines spread over the whole result without walking every one.
    for (int i = 0; i < lines->GetCount(); i += 997) {
        const std::string_view line = lines->Line(i);
        // At least one serial digit after the 21-char prefix, so substr(21) below is non-empty and
        // back() is valid.
        ASSERT_GT(line.size(), 21u) << line;
        for (int k = 0; k < 6; ++k) {
            // Two ASCII digits to a number, e.g. "07" gives 0*10+7 = 7, which must lie in 1..33.
            const int ball = (line[3 * k] - '0') * 10 + (line[3 * k + 1] - '0');
            EXPECT_TRUE(ball >= 1 && ball <= 33) << line;
            if (k < 5) {
                EXPECT_EQ(line[3 * k + 2], ' ') << line;
            }
        }
        EXPECT_EQ(line.substr(17, 4), "    ") << line;
        const std::string_view serial = line.substr(21);
        EXPECT_EQ(serial.find_first_not_of("0123456789"), std::string_view::npos) << line;
        // The units condition "j=1/" keeps only serials whose last digit is odd.
        EXPECT_EQ((serial.back() - '0') % 2, 1) << line;
    }
}

// Rows 0..2 take item 7 and rows 3..5 take item 1, then digit 0 is clicked in rows 3..5. This is
// the same few-serials setup FewDigits builds, so the run is short.
TEST_F(FilterRun, AnEmptyConditionIsUntickedAndItsEditDisabled) {
    Start();
    for (int p = 0; p < 6; ++p) { // a run over few serials
        Frmain->PositionComs[p]->SetItemIndex(p < 3 ? 7 : 1);
        Frmain->PositionComChange(p);
    }
    Frmain->DigitClick(3, Frmain->DigitButtons[3][0]);
    Frmain->DigitClick(4, Frmain->DigitButtons[4][0]);
    Frmain->DigitClick(5, Frmain->DigitButtons[5][0]);
    BoxOfStem("sw5")->SetChecked(true);
    Frmain->BtfilterClick(Frmain->Btfilter);
    // The run itself clears a ticked condition whose edit is empty and disables that edit.
    EXPECT_FALSE(BoxOfStem("sw5")->GetChecked());
    EXPECT_FALSE(EditOfStem("sw5")->GetEnabled());
    // customwzchk is ticked whenever the selection is not all sixty digits.
    EXPECT_TRUE(Frmain->customwzchk->GetChecked()) << "not every digit is selected";
    // 111 .. 777 with the digits 1, 4, 7 below, and the same above a million (1000111 ..).
    EXPECT_EQ(Frmain->Lbzongshu->GetCaption(), "选码组合数：54");
}

// The condition page as the screen shows it: its pixels in a capture of the whole window.
std::vector<std::uint32_t> ShownConditionPage(THeadlessDisplay& display) {
    // Page origin in screen coordinates minus the window rectangle's top-left gives the page's
    // offset inside a whole-window capture. For example, a window at (100,50) with the page at
    // screen (120,140) starts at row 90, column 20.
    TTabSheet* page = Frmain->PageTabTiaojian->GetActivePage();
    TRect window;
    GetWindowRect(Frmain->GetHandle(), window);
    const TPoint origin = page->ClientToScreen({0, 0});
    HBITMAP image = display.Capture(Frmain->GetHandle());
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < page->GetHeight(); ++y) {
        // Each row copies page-width pixels starting at that offset.
        const std::uint32_t* row = image->Row(origin.Y - window.Top + y) + (origin.X - window.Left);
        pixels.insert(pixels.end(), row, row + page->GetWidth());
    }
    // The capture is a GDI bitmap owned here and must be freed once the pixels are copied.
    DeleteObject(image);
    return pixels;
}

// The edit picked is the first TConditionEdit that has the active page somewhere in its parent
// chain. The loops stop as soon as one is found, so only a visible edit gets text.
TEST_F(FilterRun, TheConditionPageLooksTheSameAfterARunWithItsEditsTexts) {
    Start();
    TTabSheet* page = Frmain->PageTabTiaojian->GetActivePage();
    TConditionEdit* edit = nullptr;
    for (int i = 0; i < Frmain->GetComponentCount() && !edit; ++i) {
        auto* candidate = dynamic_cast<TConditionEdit*>(Frmain->GetComponent(i));
        for (TWinControl* parent = candidate ? candidate->GetParent() : nullptr; parent && !edit;
             parent = parent->GetParent())
            if (parent == page) edit = candidate;
    }
    ASSERT_NE(edit, nullptr);
    edit->SetText("j=1/");
    for (int p = 0; p < 6; ++p) { // a run over few serials
        Frmain->PositionComs[p]->SetItemIndex(p < 3 ? 7 : 1);
        Frmain->PositionComChange(p);
    }
    for (int p = 3; p < 6; ++p)
        Frmain->DigitClick(p, Frmain->DigitButtons[p][0]);
    // Both captures are taken with the same selection and text, so any differing pixel comes from
    // the run itself.
    const std::vector<std::uint32_t> before = ShownConditionPage(display);
    Frmain->BtfilterClick(Frmain->Btfilter);
    ASSERT_GT(Frmain->Memo1->GetLines()->GetCount(), 0);
    const std::vector<std::uint32_t> after = ShownConditionPage(display);
    ASSERT_EQ(before.size(), after.size());
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        changed += before[i] != after[i];
    // Counts every differing pixel rather than stopping at the first, so the failure shows how
    // much of the page changed.
    EXPECT_EQ(changed, 0) << "pixels of the condition page differ after the run (an edit left blank)";
}

// The run's steps, called by name on the window, read its panel and ticks and show what they change.
TEST_F(FilterRun, TheWindowsStepsOfARunReadAndShowTheWindow) {
    // Clicking DigitButtons[0][0] turns units digit 0 off. sixbmJsPro then recounts from the
    // selection without filtering and ticks customwzchk because the selection is no longer
    // complete.
    Start();
    Frmain->DigitClick(0, Frmain->DigitButtons[0][0]);
    Frmain->sixbmJsPro();
    // Units 0 off: 900,000 serials below a million and 107,569 - 10,757 from a million up.
    EXPECT_EQ(Frmain->Lbzongshu->GetCaption(), "选码组合数：996812");
    EXPECT_TRUE(Frmain->customwzchk->GetChecked());

    BoxOfStem("sw5")->SetChecked(true);
    // FnFilterCheck is the pre-run pass that unticks conditions left empty.
    Frmain->FnFilterCheck();
    EXPECT_FALSE(BoxOfStem("sw5")->GetChecked()) << "an empty condition is unticked";

    // JcTjErro logs to MemoJctj only when its first argument is 1, and a message already logged is
    // not added twice. Of the three calls, only the first adds a line.
    const int before = Frmain->MemoJctj->GetLines()->GetCount();
    Frmain->JcTjErro(1, "个位1 没有通过");
    Frmain->JcTjErro(1, "个位1 没有通过");
    Frmain->JcTjErro(0, "个位2 没有通过");
    EXPECT_EQ(Frmain->MemoJctj->GetLines()->GetCount(), before + 1) << "logged once, and only when flagged";
}

// BtfilterClick returns only when the run ends. The queued click can act only because the run
// pumps messages, and it cancels partway.
TEST_F(FilterRun, CancelStopsWithTheLinesSoFarAndTheButtonsBack) {
    Start();
    // The click waits in the queue and is handled at the run's first look at its messages.
    PostMessage(Frmain->Btcance->GetHandle(), BM_CLICK, 0, 0);
    Frmain->BtfilterClick(Frmain->Btfilter);
    const int count = Frmain->Memo1->GetLines()->GetCount();
    EXPECT_LT(count, AllCombinations);
    // After a cancel the tickets label still counts the lines kept so far.
    EXPECT_EQ(Frmain->Lbtouzhushu->GetCaption(), std::to_string(count));
    EXPECT_TRUE(Frmain->Btfilter->GetEnabled());
    EXPECT_FALSE(Frmain->Btcance->GetEnabled());
    EXPECT_FALSE(Frmain->Running());
}

// The original handler is saved so the replacement can check state mid-run and then hand the click
// on, letting the run stop as a cancel does.
TEST_F(FilterRun, DuringARunTheStartButtonStaysDisabledAndConditionsWait) {
    Start();
    bool seen = false;
    // A click on the cancel button, handled inside the run: looks at the window first.
    TNotifyEvent cancel = Frmain->Btcance->OnClick;
    Frmain->Btcance->OnClick = [&](TObject* sender) {
        seen = true;
        EXPECT_TRUE(Frmain->Running());
        // A digit click during the run must not re-enable the start button or touch the disabled
        // controls.
        Frmain->DigitClick(0, Frmain->DigitButtons[0][3]);
        EXPECT_FALSE(Frmain->Btfilter->GetEnabled()) << "a digit click does not re-enable it";
        EXPECT_FALSE(Frmain->PageTabTiaojian->GetEnabled());
        EXPECT_FALSE(Frmain->BtclearTj->GetEnabled());
        EXPECT_FALSE(Frmain->DigitButtons[1][1]->GetEnabled());
        EXPECT_TRUE(Frmain->Memo1->ReadOnly);
        // Re-entering BtfilterClick while running must return without starting a nested run. The
        // checks after the outer call would catch a second run left behind.
        Frmain->BtfilterClick(Frmain->Btfilter); // a second run is not started from inside the first
        // Forwarding to the saved handler is what ends the run. Without it the run would go on to
        // the full count.
        cancel(sender);
    };
    PostMessage(Frmain->Btcance->GetHandle(), BM_CLICK, 0, 0);
    Frmain->BtfilterClick(Frmain->Btfilter);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(Frmain->Btfilter->GetEnabled());
    EXPECT_TRUE(Frmain->PageTabTiaojian->GetEnabled());
    EXPECT_FALSE(Frmain->Memo1->ReadOnly);
}

TEST_F(FilterRun, ClosingDuringARunCancelsItFirst) {
    Start();
    // The queued close is handled inside the run's message pumping. Soon presses Enter later to
    // confirm the exit question shown there.
    PostMessage(Frmain->GetHandle(), WM_CLOSE, 0, 0);
    Soon([&] { display.PressKey(VK_RETURN); }); // OK in "你真要退出吗？", asked inside the run
    Frmain->BtfilterClick(Frmain->Btfilter);
    EXPECT_LT(Frmain->Memo1->GetLines()->GetCount(), AllCombinations);
    // The close completes only once the run has returned, so pending messages are pumped before
    // checking that the application is terminating.
    Application->ProcessMessages();
    EXPECT_TRUE(Application->Terminated()) << "the window closes once the run has stopped";
}

// Few serials: three rows on 1 4 7, three on 0.
void FewDigits() {
    // Rows 0..2 use item 7 and rows 3..5 item 1, which clears them. Clicking button 0 in rows 3..5
    // then selects digit 0 there.
    for (int p = 0; p < 6; ++p) {
        Frmain->PositionComs[p]->SetItemIndex(p < 3 ? 7 : 1);
        Frmain->PositionComChange(p);
    }
    for (int p = 3; p < 6; ++p)
        Frmain->DigitClick(p, Frmain->DigitButtons[p][0]);
}

TEST_F(FilterRun, AConditionTextThatDoesNotReadIsNamedBeforeAnythingChanges) {
    Start();
    // Each case pairs a condition stem and its text with fragments the error message must contain.
    struct Case {
        const char* stem;
        const char* text;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"gw1", "fw1=abc/", {"条件“值”", "“个位.十位”页“个位特征”", "“fw1=”", "“abc”", "整数"}},
        {"Tb9", "j=1/y=x/", {"条件“黄金分割1”", "“高级2过滤”页“高级2”", "“y=x”", "读不出条件"}},
        {"xhtz3", "j=", {"条件“长度”", "“6位特征”页“6位特征1”", "“j=”", "没有能用的条件"}},
    };
    for (const Case& c : cases) {
        BoxOfStem(c.stem)->SetChecked(true);
        EditOfStem(c.stem)->SetText(c.text);
        std::string said;
        // The message box raised by the click is answered, and its text ends up in said for the
        // checks below.
        AnswerWithEnter(display, said);
        Frmain->BtfilterClick(Frmain->Btfilter);
        for (const std::string& part : c.said)
            EXPECT_NE(said.find(part), std::string::npos) << c.text << " does not say " << part << ": " << said;
        EXPECT_EQ(said.find("valid"), std::string::npos) << "in the window's language";
        // The labels, status panel, result list and start button all stay as they were, showing
        // the bad text stopped things before any run state was set.
        EXPECT_EQ(Frmain->Lbtouzhushu->GetCaption(), "投注数：") << "no run started";
        EXPECT_EQ(Status(2), "");
        EXPECT_EQ(Frmain->Memo1->GetLines()->GetCount(), 0);
        EXPECT_TRUE(BoxOfStem(c.stem)->GetChecked()) << "the condition stays as typed, to be corrected";
        EXPECT_TRUE(Frmain->Btfilter->GetEnabled());
        // Unticked so the next case runs with only its own condition ticked.
        BoxOfStem(c.stem)->SetChecked(false);
    }
}

TEST_F(FilterRun, AnErrorInsideARunPutsTheLabelsAndStatusBarBackToIdle) {
    Start();
    // FewDigits keeps the run short, since the failure happens during the run rather than before
    // it.
    FewDigits();
    // A divisor of 0 reads as a number but cannot be divided by: the run itself stops on it.
    BoxOfStem("gw1")->SetChecked(true);
    EditOfStem("gw1")->SetText("xfw=c0, 1 2 /");
    std::string said;
    AnswerWithEnter(display, said);
    Frmain->BtfilterClick(Frmain->Btfilter);
    // The message begins with the run-failed prefix, and the run leaves the labels with their bare
    // captions instead of an in-progress text.
    EXPECT_EQ(said.rfind("过滤没有完成：", 0), 0u) << said;
    EXPECT_EQ(Frmain->Lbtouzhushu->GetCaption(), "投注数：") << "not 正在统计.....";
    EXPECT_EQ(Frmain->Lbzongshu->GetCaption(), "选码组合数：");
    for (int panel = 0; panel < 3; ++panel)
        EXPECT_EQ(Status(panel), "") << "panel " << panel;
    EXPECT_TRUE(Frmain->Btfilter->GetEnabled());
    EXPECT_FALSE(Frmain->Running());
}

// The conditions on the last draws count with the history the database holds: one that cannot be read
// stops the run with its reason, never counts as a history without draws.
TEST_F(FilterRun, AHistoryThatCannotBeReadStopsTheRunWithItsReason) {
    Start();
    FewDigits();
    // Renaming the history table makes reading the draws fail inside the run without touching any
    // other data.
    Data->datacon->Execute("alter table LotteryIssue rename to LotteryIssueAway");
    std::string said;
    AnswerWithEnter(display, said);
    Frmain->BtfilterClick(Frmain->Btfilter);
    EXPECT_EQ(said.rfind("过滤没有完成：无法读取开奖记录：", 0), 0u) << said;
    // The driver's own error is passed through, so it names the missing table.
    EXPECT_NE(said.find("LotteryIssue"), std::string::npos) << "the driver's reason: " << said;
    EXPECT_EQ(Frmain->Memo1->GetLines()->GetCount(), 0);
    EXPECT_EQ(Frmain->Lbtouzhushu->GetCaption(), "投注数：");
    EXPECT_TRUE(Frmain->Btfilter->GetEnabled());
    EXPECT_FALSE(Frmain->Running());

    // The table is restored and a second run must succeed, proving the failure left nothing behind
    // that blocks later runs.
    Data->datacon->Execute("alter table LotteryIssueAway rename to LotteryIssue");
    Frmain->BtfilterClick(Frmain->Btfilter);
    EXPECT_GT(Frmain->Memo1->GetLines()->GetCount(), 0) << "the next run reads it again";
}

// The pixels of a rectangle of the window's client area (from, to: client points) in an image of the
// whole window.
std::vector<std::uint32_t> PixelsOf(HBITMAP image, TPoint from, TPoint to) {
    // The same offset arithmetic as ShownConditionPage, with from and to in client coordinates.
    // The rectangle is half-open: to is excluded, so width is to.X - from.X.
    TRect window;
    GetWindowRect(Frmain->GetHandle(), window);
    const TPoint origin = Frmain->ClientToScreen(from);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < to.Y - from.Y; ++y) {
        const std::uint32_t* row = image->Row(origin.Y - window.Top + y) + (origin.X - window.Left);
        pixels.insert(pixels.end(), row, row + (to.X - from.X));
    }
    return pixels;
}

std::vector<std::uint32_t> PixelsOf(HBITMAP image, TControl* control) {
    // The control's origin goes through screen coordinates into the window's client coordinates,
    // so controls nested in panels map correctly.
    const TPoint from = Frmain->ScreenToClient(control->ClientToScreen({0, 0}));
    return PixelsOf(image, from, {from.X + control->GetWidth(), from.Y + control->GetHeight()});
}

// The sixty digit buttons, as painted so far (nothing pending is painted first).
std::vector<std::uint32_t> PaintedDigits() {
    // The rectangle runs from the top-left of the first button to the bottom-right of
    // DigitButtons[5][9], so it covers all sixty buttons only if these two are at opposite
    // corners.
    const TPoint from = Frmain->ScreenToClient(Frmain->DigitButtons[0][0]->ClientToScreen({0, 0}));
    TSpeedButton* last = Frmain->DigitButtons[5][9];
    const TPoint to = Frmain->ScreenToClient(last->ClientToScreen({last->GetWidth(), last->GetHeight()}));
    // CaptureWindowImage reads the window without painting anything pending first, so the image
    // shows only what has already been painted.
    HBITMAP image = CaptureWindowImage(Frmain->GetHandle());
    std::vector<std::uint32_t> pixels = PixelsOf(image, from, to);
    DeleteObject(image);
    return pixels;
}

// The digit buttons as they look disabled, painted outside a run.
std::vector<std::uint32_t> GreyedDigits(THeadlessDisplay& display) {
    // Disabling all sixty buttons and taking a discarded display.Capture gets them painted greyed
    // before PaintedDigits reads them.
    for (auto& row : Frmain->DigitButtons)
        for (TSpeedButton* button : row)
            button->SetEnabled(false);
    DeleteObject(display.Capture(Frmain->GetHandle()));
    std::vector<std::uint32_t> greyed = PaintedDigits();
    // Re-enabling and capturing again leaves the window painted as enabled, as the caller expects.
    for (auto& row : Frmain->DigitButtons)
        for (TSpeedButton* button : row)
            button->SetEnabled(true);
    DeleteObject(display.Capture(Frmain->GetHandle()));
    return greyed;
}

// Runs a filter run while counting the paintings of the digit panel inside it; after each, onPaint
// looks at what was painted.
int PanelPaintsDuringRun(std::function<void()> onPaint = {}) {
    // Wraps Panel3's window procedure and calls the original first, so onPaint sees the finished
    // painting. Only WM_PAINT received while the run is active is counted.
    const auto proc = Frmain->Panel3->WindowProc;
    int paints = 0;
    Frmain->Panel3->WindowProc = [&](TMessage& m) {
        proc(m);
        if (m.Msg != WM_PAINT || !Frmain->Running()) return;
        ++paints;
        if (onPaint) onPaint();
    };
    Frmain->BtfilterClick(Frmain->Btfilter);
    // The hook is restored before returning because the lambda refers to the local paints and
    // onPaint, which die with this frame.
    Frmain->Panel3->WindowProc = proc;
    return paints;
}

TEST_F(FilterRun, ARunThatEndsBeforeItsFirstUpdateOfTheScreenPaintsTheControlsOnceAsItLeavesThem) {
    Start();
    FewDigits();
    // Focus is put where the run leaves it, so no focus rectangle differs between the two
    // captures.
    Frmain->Btfilter->SetFocus(); // where the click that starts the run leaves it, and the run too
    HBITMAP before = display.Capture(Frmain->GetHandle());
    // The clock stands still: the run ends before its first update of the screen.
    EXPECT_EQ(PanelPaintsDuringRun(), 0) << "the greyed digits were painted";
    ASSERT_GT(Frmain->Memo1->GetLines()->GetCount(), 0);
    HBITMAP after = display.Capture(Frmain->GetHandle());
    // Each of the four controls must look pixel-for-pixel as it did before the run.
    for (TControl* control : std::initializer_list<TControl*>{Frmain->Panel3, Frmain->ToolBar1,
                                                              Frmain->PageTabTiaojian, Frmain->PageCanshu})
        EXPECT_TRUE(PixelsOf(before, control) == PixelsOf(after, control))
            << control->GetName() << " does not look as before the run";
    DeleteObject(before);
    DeleteObject(after);
}

TEST_F(FilterRun, ALongRunShowsTheControlsGreyedFromItsFirstUpdateOfTheScreenAndEnabledAfterIt) {
    Start();
    FewDigits();
    const std::vector<std::uint32_t> greyed = GreyedDigits(display);
    const std::vector<std::uint32_t> enabled = PaintedDigits();
    // If disabled and enabled looked alike, the comparisons below would prove nothing.
    ASSERT_NE(greyed, enabled);
    // The run's first look at its messages takes this click, a tenth of a second into the run.
    TNotifyEvent cancel = Frmain->Btcance->OnClick;
    // The click now only moves the clock 100 ms instead of cancelling. The run continues past its
    // first screen update and paints mid-run.
    Frmain->Btcance->OnClick = [&](TObject*) { display.Clock().Advance(100); };
    PostMessage(Frmain->Btcance->GetHandle(), BM_CLICK, 0, 0);
    std::vector<std::vector<std::uint32_t>> shown;
    EXPECT_GT(PanelPaintsDuringRun([&] { shown.push_back(PaintedDigits()); }), 0);
    // The saved handler is put back so later code sees the normal cancel.
    Frmain->Btcance->OnClick = cancel;
    ASSERT_FALSE(shown.empty());
    // The first mid-run paint must already show every digit greyed.
    EXPECT_TRUE(shown.front() == greyed) << "the digits were not shown greyed during the run";
    // The discarded capture gets the post-run state painted before it is read.
    DeleteObject(display.Capture(Frmain->GetHandle()));
    EXPECT_TRUE(PaintedDigits() == enabled) << "the digits were not shown enabled after the run";
}

TEST_F(FilterRun, ARunWithNoDigitSelectedSaysSoInsteadOfRunning) {
    Start();
    // Item 1 of Allcom clears every row, so the check finds no digit at all.
    Frmain->Allcom->SetItemIndex(1);
    Frmain->AllcomChange(Frmain->Allcom);
    std::string said;
    AnswerWithEnter(display, said);
    Frmain->BtfilterClick(Frmain->Btfilter);
    EXPECT_EQ(said, NoDigitMessage);
    // The tickets label keeps its bare caption instead of showing a 0-ticket result.
    EXPECT_EQ(Frmain->Lbtouzhushu->GetCaption(), "投注数：") << "no 0 tickets at 100%";
    EXPECT_EQ(Status(0), "");
}

// A row left empty would leave no ticket either: the message names it (or them), and nothing runs.
TEST_F(FilterRun, ARowWithNoDigitSelectedIsNamedInsteadOfRunning) {
    Start();
    const struct {
        std::vector<int> emptyRows;
        std::string named;
    } cases[] = {{{2}, "选码区“百位”这一行一个号码也没有选"},
                 {{0, 5}, "选码区“个位”、“十万”这几行都没有选号码"}};
    for (const auto& c : cases) {
        // Allcom item 0 runs first in each case, so rows cleared by the previous case do not carry
        // over into this one.
        Frmain->Allcom->SetItemIndex(0);
        Frmain->AllcomChange(Frmain->Allcom);
        for (int row : c.emptyRows) {
            Frmain->PositionComs[row]->SetItemIndex(1); // 清除
            Frmain->PositionComChange(row);
        }
        std::string said;
        AnswerWithEnter(display, said);
        Frmain->BtfilterClick(Frmain->Btfilter);
        // One empty row uses the singular wording. Several rows are listed in row order, row 0 as
        // 个位 and row 5 as 十万, with the shared ending after them.
        EXPECT_EQ(said.rfind(c.named + "，过滤不会留下任何投注。", 0), 0u) << said;
        EXPECT_EQ(Frmain->Lbtouzhushu->GetCaption(), "投注数：");
        EXPECT_EQ(Frmain->Memo1->GetLines()->GetCount(), 0);
    }
}

// The same fixture as AppTest, under its own name for the check-mode tests.
class CheckMode : public AppTest {};

TEST_F(CheckMode, WithoutAStoredDrawCodeNothingChangesAndTheMessageSaysWhereTheCodeGoes) {
    Start();
    ASSERT_EQ(Frmain->DrawCode(), "");
    std::string said;
    AnswerWithEnter(display, said);
    Frmain->TJErrochk->SetChecked(true);
    // The message is built from the ini path, so it is compared with MissingDrawCodeMessage for
    // that same path. The checks below then confirm that its parts tell where the code goes.
    EXPECT_EQ(said, TFrmain::MissingDrawCodeMessage(SetupIniPath()));
    EXPECT_NE(said.find(SetupIniPath()), std::string::npos) << "where it is entered";
    EXPECT_NE(said.find("kjm="), std::string::npos);
    EXPECT_NE(said.find("“数据维护”窗口的“最后开奖码”里输入"), std::string::npos) << "where it is typed";
    EXPECT_NE(said.find("按回车保存"), std::string::npos);
    EXPECT_EQ(said.find("以后的版本"), std::string::npos) << said;
    EXPECT_EQ(said.find("请重做"), std::string::npos);
    // Turning check mode on fails, so the box falls back off, all ten digits stay in every row,
    // and the engine flag stays 0.
    EXPECT_FALSE(Frmain->TJErrochk->GetChecked()) << "check mode stays off";
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(Selected(p), "0123456789") << "the digits stay";
    EXPECT_EQ(Frmain->Engine().CheckModeOn, 0);
}

TEST_F(CheckMode, SelectsTheDigitsOfTheStoredDrawAndRefusesABadOne) {
    {
        // The ini object is scoped so it ends before Start reads the file.
        TIniFile ini(SetupIniPath());
        ini.WriteString("kaijiangma", "kjm", "01 02 03 04 05 06+08");
    }
    Start();
    EXPECT_EQ(Frmain->DrawCode(), "01 02 03 04 05 06+08");
    Frmain->TJErrochk->SetChecked(true);
    int selected = 0;
    // In check mode each row holds exactly one digit taken from the stored draw, six in all.
    for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(Selected(p).size(), 1u) << "one digit a position";
        selected += static_cast<int>(Selected(p).size());
    }
    EXPECT_EQ(selected, 6);
    EXPECT_EQ(Frmain->Engine().CheckModeOn, 1);
}

TEST_F(CheckMode, ABadStoredDrawCodeIsReportedAndIgnored) {
    {
        TIniFile ini(SetupIniPath());
        // The repeated ball 05 makes this code invalid.
        ini.WriteString("kaijiangma", "kjm", "01 02 03 04 05 05+08");
    }
    Start();
    // An invalid stored code is dropped at startup and reported among the startup problems with
    // its text.
    EXPECT_EQ(Frmain->DrawCode(), "");
    bool reported = false;
    for (const std::string& problem : Frmain->StartupProblems())
        reported = reported || problem.find("01 02 03 04 05 05+08") != std::string::npos;
    EXPECT_TRUE(reported);
    // Balls must be written with two digits, so "1 2 3 4 5 6+8" is refused. A valid code is
    // accepted and written back under kaijiangma/kjm.
    EXPECT_FALSE(Frmain->SetDrawCode("1 2 3 4 5 6+8"));
    EXPECT_TRUE(Frmain->SetDrawCode("03 08 12 19 25 31+07"));
    TIniFile ini(SetupIniPath());
    EXPECT_EQ(ini.ReadString("kaijiangma", "kjm", ""), "03 08 12 19 25 31+07");
}

} // namespace
} // namespace zorvy::test
