// The main window through the headless display: start-up, conditions, digit panel, closing, help.
#include "app/ConditionAssistant.h"
#include "datamodule/DataModule.h"
#include "platform/classlib/stdctrls/ComboBoxes.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/classlib/stdctrls/Memo.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/Styles.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Windows.h"
#include "tests/app/AppFixture.h"

#include <cstdlib>
#include <memory>
#include <type_traits>

namespace zorvy::test {
namespace {

using MainWindow = AppTest;

TEST_F(MainWindow, StartsMaximisedWithAllDigitsAndEveryConditionOff) {
    Start();
    EXPECT_EQ(Frmain->GetCaption(), "Zorvy");
    EXPECT_EQ(Frmain->GetWindowState(), wsMaximized);
    EXPECT_EQ(Application->GetMainForm(), Frmain);
    // Each of the six rows starts with all ten digits chosen, in ascending order as Selected(p)
    // returns them.
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(Selected(p), "0123456789") << "row " << p;
    for (int i = 0; i < ConditionCount; ++i) {
        const std::string stem = ConditionTable()[i].Stem;
        // FindComponent looks the widgets up by stem plus suffix; dynamic_cast gives null for a
        // missing name or a different type, so the ASSERT below stops this test before any null is
        // used.
        auto* edit = dynamic_cast<TConditionEdit*>(Frmain->FindComponent(stem + "Edit"));
        auto* box = dynamic_cast<TConditionCheckBox*>(Frmain->FindComponent(stem + "chk"));
        ASSERT_TRUE(edit && box) << stem;
        EXPECT_FALSE(edit->GetEnabled()) << stem;
        EXPECT_EQ(edit->GetText(), "") << stem;
        EXPECT_FALSE(box->GetChecked()) << stem;
        EXPECT_EQ(box->GetCaption(), ConditionTable()[i].Caption);
        // Each edit sizes itself to its font, yet stays in its row with its box centred beside it.
        EXPECT_TRUE(edit->GetAutoSize()) << stem;
        const TRect e = edit->GetBoundsRect(), b = box->GetBoundsRect();
        // Top+Bottom is twice the vertical centre, so the tolerance of 2 allows one pixel of
        // difference between the centres: an edit spanning 10..30 (sum 40) and a box spanning
        // 12..30 (sum 42) pass.
        EXPECT_LE(std::abs((e.Top + e.Bottom) - (b.Top + b.Bottom)), 2) << stem;
        // Each pair is checked once, against the earlier edits only; edits under different parents
        // have their own coordinates, so only siblings can collide.
        for (int j = 0; j < i; ++j) {
            auto* other = dynamic_cast<TConditionEdit*>(Frmain->FindComponent(ConditionTable()[j].Stem + "Edit"));
            TRect overlap;
            if (other->GetParent() == edit->GetParent()) {
                EXPECT_FALSE(IntersectRect(overlap, e, other->GetBoundsRect()))
                    << stem << " over " << ConditionTable()[j].Stem;
            }
        }
    }
    // Names keep their case: the scheme files and the other windows find the widgets by them.
    for (const char* name : {"Tb9chk", "Tb14Edit", "tb15chk", "tb16Edit", "bianma1chk", "tb_2chk", "gw0", "sww9",
                             "swwcom", "Tj_danmaEdit", "customwzchk", "TJErrochk", "display6machk", "Memo1"})
        EXPECT_EQ(Frmain->FindComponent(name)->GetName(), name);
    EXPECT_TRUE(Frmain->Btfilter->GetEnabled());
    EXPECT_FALSE(Frmain->Btcance->GetEnabled());
    EXPECT_EQ(Frmain->PageTabTiaojian->GetActivePage(), Frmain->Tabbm);
    EXPECT_EQ(Frmain->PageCanshu->GetActivePage(), Frmain->Tabtb);
    EXPECT_EQ(Frmain->tjcom->GetItems()->GetCount(), 501);
    EXPECT_EQ(Application->HintPause, 500);
    EXPECT_EQ(Application->HintHidePause, 3666);
    // The default fixture has no draws, and that empty history must produce exactly one start-up
    // problem, not one per consumer.
    ASSERT_EQ(Frmain->StartupProblems().size(), 1u) << "the empty history is said once";
    EXPECT_NE(Frmain->StartupProblems()[0].find("还没有"), std::string::npos);
    EXPECT_FALSE(shownProblems.empty()) << "and shown in a message box";
    // With no draws there is no last issue, so it stays zero.
    EXPECT_EQ(Frmain->LastIssue, 0);
}

TEST_F(MainWindow, TickingABoxEnablesOnlyTheEditOfItsWholeName) {
    Start();
    // xhtz1 is a prefix of xhtz10, so enabling by prefix would wrongly enable xhtz1Edit too; the
    // check on other catches that.
    auto* box = dynamic_cast<TConditionCheckBox*>(Frmain->FindComponent("xhtz10chk"));
    auto* edit = dynamic_cast<TConditionEdit*>(Frmain->FindComponent("xhtz10Edit"));
    auto* other = dynamic_cast<TConditionEdit*>(Frmain->FindComponent("xhtz1Edit"));
    box->SetChecked(true);
    EXPECT_TRUE(edit->GetEnabled());
    EXPECT_FALSE(other->GetEnabled());
    edit->SetText("j=1/");
    box->SetChecked(false);
    EXPECT_FALSE(edit->GetEnabled());
    EXPECT_EQ(edit->GetText(), "j=1/") << "unticking keeps the text";
    Frmain->customwzchk->SetChecked(true); // has no edit: nothing to enable, nothing fails
    Frmain->Tj_danmachk->SetChecked(true);
    EXPECT_TRUE(Frmain->Tj_danmaEdit->GetEnabled());
}

TEST_F(MainWindow, AClickedConditionTakesTypedTextAndItsButtonOpensTheAssistant) {
    Start();
    Frmain->PageTabTiaojian->SetActivePage(Frmain->Tabgw);
    Application->ProcessMessages();
    auto* box = dynamic_cast<TConditionCheckBox*>(Frmain->FindComponent("gw1chk"));
    auto* edit = dynamic_cast<TConditionEdit*>(Frmain->FindComponent("gw1Edit"));
    ASSERT_TRUE(box && edit);
    // x=6 falls on the check mark itself rather than the caption; ProcessMessages then delivers
    // the click before the state is read.
    display.Click(box->GetHandle(), 6, box->GetHeight() / 2); // on the mark
    Application->ProcessMessages();
    ASSERT_TRUE(box->GetChecked());
    ASSERT_TRUE(edit->GetEnabled());
    edit->SetFocus();
    Application->ProcessMessages();
    display.TypeText("j=1/单中");
    Application->ProcessMessages();
    EXPECT_EQ(edit->GetText(), "j=1/单中");

    TcxEditButtons* buttons = edit->GetProperties()->GetButtons();
    ASSERT_EQ(buttons->GetCount(), 1);
    EXPECT_EQ(buttons->ButtonAt(0)->GetKind(), bkEllipsis);
    EXPECT_TRUE(buttons->ButtonAt(0)->GetEnabled());
    // The ellipsis button sits at the right end of the edit, so a click 6 pixels in from the right
    // edge lands on it.
    display.Click(edit->GetHandle(), edit->GetWidth() - 6, edit->GetHeight() / 2);
    Application->ProcessMessages();
    ASSERT_TRUE(FrTjshezhi && FrTjshezhi->GetVisible());
    // The assistant records which edit opened it, so its result can go back to that edit.
    EXPECT_EQ(FrTjshezhi->AssistantTarget, edit);
    EXPECT_EQ(edit->GetText(), "j=1/单中") << "opening changes no text";
}

TEST_F(MainWindow, QuickSelectionsChooseTheirDigitsOfOneRow) {
    Start();
    struct Case {
        int item;
        const char* digits;
    };
    // Item index maps to a digit set: 1 clears the row, 2 odd, 3 even, 4 high, 5 low, and 6..8 the
    // digits with remainder 0, 1, 2 modulo 3.
    const Case cases[] = {{0, "0123456789"}, {1, ""},      {2, "13579"}, {3, "02468"}, {4, "56789"},
                          {5, "01234"},      {6, "0369"}, {7, "147"},   {8, "258"}};
    for (const Case& c : cases) {
        // Resetting to item 0 first makes every case start from all ten digits, so one case's
        // result cannot leak into the next.
        Frmain->PositionComs[0]->SetItemIndex(0);
        Frmain->PositionComChange(0);
        Frmain->PositionComs[0]->SetItemIndex(c.item);
        Frmain->PositionComChange(0);
        EXPECT_EQ(Selected(0), c.digits) << "item " << c.item;
        EXPECT_EQ(Selected(1), "0123456789") << "other rows stay";
    }
    // Allcom item 1 applies to every row at once, leaving all six empty.
    Frmain->Allcom->SetItemIndex(1);
    Frmain->AllcomChange(Frmain->Allcom);
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(Selected(p), "");
    EXPECT_TRUE(Frmain->Btfilter->GetEnabled()) << "clearing all leaves the start button";
    // DigitClick toggles one digit: the first click adds 5, the second removes it again.
    Frmain->DigitClick(2, Frmain->DigitButtons[2][5]);
    EXPECT_EQ(Selected(2), "5");
    Frmain->DigitClick(2, Frmain->DigitButtons[2][5]);
    EXPECT_EQ(Selected(2), "");
}

TEST_F(MainWindow, TheDigitBoxesShowTheStateOfTheDigitsAndEveryChoiceActs) {
    Start();
    // Joins Allcom's text and the six row combos' texts with "|", seven fields in all, so one
    // comparison checks every box.
    auto texts = [] {
        std::string all = Frmain->Allcom->GetText();
        for (TComboBox* com : Frmain->PositionComs)
            all += "|" + com->GetText();
        return all;
    };
    EXPECT_EQ(Frmain->Allcom->GetStyle(), csDropDownList) << "a fixed list, no typed text";
    EXPECT_EQ(texts(), "全选|全选|全选|全选|全选|全选|全选");
    Frmain->BtclearTjClick(nullptr);
    EXPECT_EQ(texts(), "清除|清除|清除|清除|清除|清除|清除") << "clearing all conditions clears the digits";
    // 全选 chosen again (with the arrow key, as a user steps the closed list) selects every digit.
    Frmain->Allcom->SetFocus();
    // From 清除 (item 1) the Up key steps the closed list back to item 0, 全选, which fires the same
    // change as a mouse choice.
    display.PressKey(VK_UP);
    Application->ProcessMessages();
    // Rows 0 and 5 concatenated: two full sets, "0123456789" twice.
    EXPECT_EQ(Selected(0) + Selected(5), "01234567890123456789");
    EXPECT_EQ(texts(), "全选|全选|全选|全选|全选|全选|全选");
    // Removing 0 leaves 1..9, which matches no quick selection, so row 0 shows empty text; Allcom
    // is empty too, since the rows no longer all agree.
    Frmain->DigitClick(0, Frmain->DigitButtons[0][0]);
    EXPECT_EQ(texts(), "||全选|全选|全选|全选|全选") << "1-9 is no quick selection";
    // Removing 2, 4, 6 and 8 as well leaves 1 3 5 7 9, which the box recognises as 奇数.
    for (int d : {2, 4, 6, 8})
        Frmain->DigitClick(0, Frmain->DigitButtons[0][d]);
    EXPECT_EQ(Frmain->PositionComs[0]->GetText(), "奇数");
    Frmain->PositionComs[1]->SetItemIndex(7);
    Frmain->PositionComChange(1);
    EXPECT_EQ(texts(), "|奇数|余1|全选|全选|全选|全选");
}

TEST_F(MainWindow, ClearingUnticksEmptiesAndUnselectsEverything) {
    Start();
    auto* box = dynamic_cast<TConditionCheckBox*>(Frmain->FindComponent("gw7chk"));
    auto* edit = dynamic_cast<TConditionEdit*>(Frmain->FindComponent("gw7Edit"));
    box->SetChecked(true);
    edit->SetText("y=1/");
    // The family flag of the gw conditions is set too, so the clearing must reset it along with
    // the boxes.
    Frmain->FamilyFlags[cfGw]->SetChecked(true);
    Frmain->BtclearTjClick(Frmain->BtclearTj);
    EXPECT_FALSE(box->GetChecked());
    EXPECT_FALSE(edit->GetEnabled());
    EXPECT_EQ(edit->GetText(), "");
    EXPECT_FALSE(Frmain->FamilyFlags[cfGw]->GetChecked());
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(Selected(p), "");
    EXPECT_TRUE(Frmain->Btfilter->GetEnabled());
}

TEST_F(MainWindow, ClosingAsksAndCancelKeepsEverything) {
    Start();
    Frmain->Memo1->GetLines()->Add("01 02 03 04 05 06    1");
    // Close opens a confirmation box with its own modal loop; Soon queues the Esc to arrive inside
    // that loop, and Esc cancels, so the window and the memo's line survive.
    Soon([&] { display.PressKey(VK_ESCAPE); });
    Frmain->Close();
    Application->ProcessMessages();
    EXPECT_TRUE(Frmain->GetVisible());
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(Frmain->Memo1->GetLines()->GetCount(), 1);
    std::string asked;
    // The caption is read while the box is active, then Return confirms it, which terminates the
    // application.
    Soon([&] {
        if (auto* box = Screen->GetActiveForm()) asked = box->GetCaption();
        display.PressKey(VK_RETURN);
    });
    Frmain->ToolButton7Click(nullptr);
    Application->ProcessMessages();
    EXPECT_EQ(asked, "喂？");
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(MainWindow, TheHelpWindowIsShownAgainWithItsText) {
    Start();
    // N11Click shows the help window; calling it again after Close at the next step must show the
    // same text.
    Frmain->N11Click(nullptr);
    ASSERT_TRUE(Frhelp->GetVisible());
    EXPECT_EQ(Frhelp->GetCaption(), "帮助");
    EXPECT_EQ(Frhelp->GetClientWidth(), 483);
    const std::string text = Frhelp->Memo1->GetLines()->GetText();
    EXPECT_NE(text.find("开始过滤"), std::string::npos);
    Frhelp->Close();
    EXPECT_FALSE(Frhelp->GetVisible());
    Frmain->N11Click(nullptr);
    EXPECT_TRUE(Frhelp->GetVisible());
    EXPECT_EQ(Frhelp->Memo1->GetLines()->GetText(), text);
}

// The help's first showing paints the whole text the way it shows it once every row is laid out, and its
// scroll range holds every row.
TEST_F(MainWindow, TheHelpTextIsWholeTheFirstTimeItOpens) {
    Start();
    Frmain->N11Click(nullptr);
    Application->ProcessMessages();
    TMemo* memo = Frhelp->Memo1;
    // Each capture owns its bitmap through a unique_ptr whose deleter calls DeleteObject, so both
    // images are freed when the test ends, even after a failed ASSERT.
    const auto capture = [&] {
        return std::unique_ptr<std::remove_pointer_t<HBITMAP>, void (*)(HBITMAP)>(
            display.Capture(Frhelp->GetHandle()), [](HBITMAP image) { DeleteObject(image); });
    };
    const auto first = capture();
    // Layout of the wrapped rows proceeds as the display's clock advances; one millisecond per
    // step, for at most 1000 steps, waits until every row is laid out.
    for (int i = 0; i < 1000 && !memo->AllRowsLaidOut(); ++i) {
        display.Clock().Advance(1);
        Application->ProcessMessages();
    }
    ASSERT_TRUE(memo->AllRowsLaidOut());
    ASSERT_GT(memo->GetRowCount(), memo->GetLines()->GetCount()) << "the help's long lines wrap";
    // Invalidate forces a repaint from the finished layout, which the first capture must match
    // pixel for pixel.
    memo->Invalidate();
    const auto whole = capture();
    ASSERT_EQ(first->width, whole->width);
    ASSERT_EQ(first->height, whole->height);
    for (int y = 0; y < whole->height; ++y)
        for (int x = 0; x < whole->width; ++x)
            ASSERT_EQ(first->Row(y)[x], whole->Row(y)[x]) << x << "," << y;
    // A scroll range exists only when the rows exceed what is visible; it runs from 0, so its
    // maximum is the row count minus one.
    if (memo->GetRowCount() > memo->GetVisibleLineCount()) {
        SCROLLINFO si;
        ASSERT_TRUE(GetScrollInfo(memo->GetHandle(), SB_VERT, si));
        EXPECT_EQ(si.nMax, memo->GetRowCount() - 1);
    }
}

TEST_F(MainWindow, TheCountdownCaptionComesAfterAMinute) {
    Start();
    // A fixed time replaces the real clock; the expected caption, 0 hours 30 minutes, puts the
    // deadline half an hour after 19:30.
    Frmain->Clock = [] { return EncodeDate(2026, 12, 8) + EncodeTime(19, 30, 0, 0); }; // a Tuesday
    // 59000 ms stays below the minute, so the caption is unchanged; the next 1000 ms reach 60000
    // and the countdown appears.
    display.Clock().Advance(59000);
    Application->ProcessMessages();
    EXPECT_EQ(Frmain->GetCaption(), "Zorvy");
    display.Clock().Advance(1000);
    Application->ProcessMessages();
    EXPECT_EQ(Frmain->GetCaption(), "Zorvy       距最后售票时间：0小时30分");
}

class MainWindowWithDraws : public AppTest {
  protected:
    MainWindowWithDraws() : AppTest(DrawDatabase::RealDraws) {}
};

TEST_F(MainWindowWithDraws, StartsWithTheLastDrawAndNoProblem) {
    Start();
    ASSERT_NE(Data, nullptr);
    EXPECT_TRUE(Frmain->StartupProblems().empty());
    // The real-draws database ends with issue 2026096, which start-up must read as the last issue.
    EXPECT_EQ(Frmain->LastIssue, 2026096);
}

TEST(MainWindowStartUp, AnUnusableDatabaseIsReportedAndTheWindowOpens) {
    TempFolder folder;
    // An ordinary file where the program expects its home folder, so the draw database cannot be
    // opened there.
    const std::string notAFolder = folder.Path() + "/file";
    { std::FILE* f = std::fopen(notAFolder.c_str(), "w"); std::fclose(f); }
    // The old value is saved so the environment can be restored for the tests that follow.
    const char* old = std::getenv("ZORVY_HOME");
    const std::string previous = old ? old : "";
    setenv("ZORVY_HOME", notAFolder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    {
        // The display lives in this block, so the forms are finalised and forgotten before it goes
        // and before the environment is restored.
        THeadlessDisplay display;
        InitializeForms();
        CreateWindows();
        Frmain->Show();
        EXPECT_EQ(Data, nullptr);
        ASSERT_EQ(Frmain->StartupProblems().size(), 1u);
        EXPECT_NE(Frmain->StartupProblems()[0].find("无法打开开奖数据库"), std::string::npos);
        // One digit a position: a run of a single serial works without a history.
        for (int p = 0; p < 6; ++p) {
            // Item 1 clears the row, then digit 0 is added, so each row holds just 0 and the run
            // has the single serial 000000.
            Frmain->PositionComs[p]->SetItemIndex(1);
            Frmain->PositionComChange(p);
            Frmain->DigitClick(p, Frmain->DigitButtons[p][0]);
        }
        Frmain->BtfilterClick(nullptr);
        // The start button is enabled again only once the run has ended, so this shows the run
        // completed without a history.
        EXPECT_TRUE(Frmain->Btfilter->GetEnabled());
        FinalizeForms();
        ForgetWindows();
    }
    if (old)
        setenv("ZORVY_HOME", previous.c_str(), 1);
    else
        unsetenv("ZORVY_HOME");
    unsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace zorvy::test

namespace zorvy::test {
namespace {

TEST_F(MainWindow, TheResultListScrollsToItsEnd) {
    Start();
    for (int i = 0; i < 5000; ++i)
        Frmain->Memo1->GetLines()->Add("01 02 03 04 05 06    " + std::to_string(i));
    Application->ProcessMessages();
    // The click gives the memo focus, so the wheel that follows reaches it.
    display.Click(Frmain->Memo1->GetHandle(), 20, 20);
    // -120 is one notch downwards; the expected top line of 3 means one notch scrolls three lines.
    display.Wheel(Frmain->Memo1->GetHandle(), 20, 20, -120);
    Application->ProcessMessages();
    EXPECT_EQ(Frmain->Memo1->GetTopLine(), 3) << "the wheel";
    EXPECT_TRUE(GetWindowStyle(Frmain->Memo1->GetHandle()) & WS_VSCROLL);
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    GetScrollInfo(Frmain->Memo1->GetHandle(), SB_VERT, si);
    // 5000 lines give rows 0..4999, so the range's maximum is 4999 and the last line can be
    // reached.
    EXPECT_EQ(si.nMax, 4999);
}

} // namespace
} // namespace zorvy::test
