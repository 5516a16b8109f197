// The condition assistant on the headless display: opened by a condition edit's button, choices built
// into the edit and shown again, texts that round-trip, the pending choice that stops a run, cancelling,
// texts it cannot read, the range boxes and banker mode.
#include "app/ConditionAssistant.h"
#include "controls/editors/buttons/PushButton.h"
#include "controls/editors/groups/CheckGroup.h"
#include "controls/editors/groups/RadioGroup.h"
#include "controls/editors/popup/ComboBox.h"
#include "controls/editors/text/TextEdit.h"
#include "platform/classlib/stdctrls/Memo.h"
#include "platform/classlib/stdctrls/Panels.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Windows.h"
#include "tests/app/AppFixture.h"

namespace zorvy::test {
namespace {

// Each test starts the program in this fixture, so the main window and the assistant exist before
// the test body runs. The helpers below drive the assistant through the headless display the way a
// user would. Some tests call its handlers directly on purpose.
class AssistantTest : public AppTest {
  protected:
    AssistantTest() {
        // Start() comes first because the assistant pointer is read from FrTjshezhi only once the
        // program's forms are built; the first test asserts it is non-null then.
        Start();
        assistant = FrTjshezhi;
    }
    TConditionEdit* Edit(const std::string& stem) {
        // A stem with no matching component, or one of another type, makes the cast give null
        // rather than a failed expectation.
        return dynamic_cast<TConditionEdit*>(Frmain->FindComponent(stem + "Edit"));
    }
    // Ticks the condition, shows its page and presses its edit's ellipsis button.
    TConditionEdit* OpenOn(const std::string& stem, TTabSheet* page, const std::string& text = "") {
        // The box is ticked first: the analysis test shows that a condition edit stays disabled
        // while its box is unticked.
        auto* box = dynamic_cast<TConditionCheckBox*>(Frmain->FindComponent(stem + "chk"));
        box->SetChecked(true);
        // The page is shown so the edit has a laid-out window for the click to land on.
        page->GetPageControl()->SetActivePage(page);
        TConditionEdit* edit = Edit(stem);
        // The text is set before the click, so the assistant reads it on opening; the reopen
        // checks in the choices test rely on this.
        edit->SetText(text);
        // Messages are processed before the click so the page switch lays the edit out, and after
        // it so the button's handler has run by the time this returns.
        Application->ProcessMessages();
        // Clicking at width − 6 and half the height hits the ellipsis button at the right end of
        // the edit, not its text.
        display.Click(edit->GetHandle(), edit->GetWidth() - 6, edit->GetHeight() / 2);
        Application->ProcessMessages();
        return edit;
    }
    void Press(TcxButton* button) {
        // Clicking the button's centre sends the press along a user's path. The following
        // ProcessMessages lets its handler finish before the caller checks the result.
        display.Click(button->GetHandle(), button->GetWidth() / 2, button->GetHeight() / 2);
        Application->ProcessMessages();
    }
    // Lists the indices of the checked items, each followed by a space. For example, items 0 and 2
    // give "0 2 ", and no ticks give "".
    static std::string Ticked(TcxCheckGroup* group) {
        std::string ticked;
        for (int i = 0; i < group->GetButtonCount(); ++i)
            if (group->GetItemState(i) == cbsChecked) ticked += std::to_string(i) + " ";
        return ticked;
    }

    TFrTjshezhi* assistant = nullptr;
};

TEST_F(AssistantTest, StartsHiddenAfterTheMainWindowAndTheDataModule) {
    // ASSERT rather than EXPECT, so a null assistant ends the test before it is dereferenced
    // below.
    ASSERT_NE(assistant, nullptr);
    EXPECT_EQ(assistant->GetCaption(), "条件设置助手");
    EXPECT_FALSE(assistant->GetVisible());
    EXPECT_EQ(assistant->GetBorderStyle(), bsNone);
    EXPECT_EQ(assistant->GetFormStyle(), fsStayOnTop);
    EXPECT_EQ(Application->GetMainForm(), Frmain);
    EXPECT_FALSE(FrTjshezhi->ConditionPending);
    // With no edit targeted yet, all six of these controls start disabled.
    for (TWinControl* c :
         std::initializer_list<TWinControl*>{assistant->xuanmaqu, assistant->Jechk, assistant->yschk,
                                             assistant->fwchk, assistant->Bt_add, assistant->Bt_tjclear})
        EXPECT_FALSE(c->GetEnabled()) << c->GetName();
    EXPECT_FALSE(assistant->NoLianxuPanel->GetVisible());
    EXPECT_FALSE(assistant->Bt_delete->GetVisible());
}

TEST_F(AssistantTest, ChoicesBecomeTheEditsTextAndOpeningAgainShowsThem) {
    TConditionEdit* edit = OpenOn("gw1", Frmain->Tabgw);
    ASSERT_TRUE(assistant->GetVisible()) << "the ellipsis button opens the assistant";
    EXPECT_EQ(FrTjshezhi->AssistantTarget, edit);
    EXPECT_EQ(FrTjshezhi->AssistantReturnTab, Frmain->Tabgw);
    EXPECT_EQ(assistant->GetClientHeight(), AssistantShortHeight);
    // 501 items are the values 0 through 500 inclusive.
    EXPECT_EQ(assistant->begincom->GetProperties()->GetItems().size(), 501u) << "the main window's 0 to 500";
    EXPECT_FALSE(assistant->xuanmaqu->GetEnabled()) << "a condition edit picks no digits";

    // Index 1 writes "j=1". Index 2 writes "j=0", as the pending-choice and double-click cases
    // show.
    assistant->Jechk->SetItemIndex(1);
    assistant->yschk->SetItemState(0, cbsChecked);
    assistant->yschk->SetItemState(2, cbsChecked);
    // Ticking Havechk is what enables the range boxes checked next.
    assistant->Havechk->SetChecked(true);
    EXPECT_TRUE(assistant->begincom->GetEnabled());
    // The end is set before the begin, so the begin of 3 already lies below an end of 12; the
    // range test shows that a lower end pulls the begin down.
    assistant->Endcom->SetText("12");
    assistant->begincom->SetText("3");
    // Any choice not yet added raises ConditionPending, before Bt_add is pressed.
    EXPECT_TRUE(FrTjshezhi->ConditionPending);
    Press(assistant->Bt_add);
    // Segments come out in order: Jechk, then each ticked yschk item, then the range as fw1 and
    // fw2, each ended by "/".
    EXPECT_EQ(edit->GetText(), "j=1/y=0/y=2/fw1=3/fw2=12/");
    EXPECT_FALSE(assistant->GetVisible());
    EXPECT_FALSE(FrTjshezhi->ConditionPending);

    // The choices are captured and then cleared, so reopening must rebuild them from the edit's
    // text alone.
    const TConditionChoices built = assistant->Choices();
    assistant->Bt_tjclearClick(nullptr);
    OpenOn("gw1", Frmain->Tabgw, edit->GetText());
    EXPECT_EQ(assistant->memobaohan->GetText(), "j=1/y=0/y=2/fw1=3/fw2=12/");
    EXPECT_EQ(assistant->Choices(), built);
    EXPECT_EQ(assistant->Jechk->GetItemIndex(), 1);
    EXPECT_EQ(Ticked(assistant->yschk), "0 2 ");
}

TEST_F(AssistantTest, DigitAndListTextsRoundTripUnchanged) {
    TConditionEdit* edit = OpenOn("xhtz2", Frmain->Tabbm, "bh=0 9 /");
    // "bh=0 9 /" ticks digits 0 and 9 and leaves every other digit unticked.
    EXPECT_EQ(Ticked(assistant->xuanmaqu), "0 9 ");
    EXPECT_TRUE(assistant->xuanmchk->GetChecked());
    Press(assistant->Bt_add);
    EXPECT_EQ(edit->GetText(), "bh=0 9 /");

    // "xfw=c5, 0 2 /" gives divisor 5 and the values 0 and 2. The list panel makes the form take
    // its tall height.
    edit = OpenOn("sww3", Frmain->Tabww, "xfw=c5, 0 2 /");
    EXPECT_TRUE(assistant->NoLianxuPanel->GetVisible());
    EXPECT_EQ(assistant->GetClientHeight(), AssistantTallHeight);
    EXPECT_EQ(assistant->chushuvcom->GetText(), "5");
    EXPECT_EQ(Ticked(assistant->NolianxuGroup), "0 2 ");
    TcxButtonGroupItems* values = assistant->NolianxuGroup->GetProperties()->GetItems();
    EXPECT_EQ(values->GetCount(), ListValueCount);
    EXPECT_TRUE(values->ItemAt(4)->GetEnabled());
    // With divisor 5 the possible remainders are 0 to 4, so item 4 stays enabled and item 5 is
    // disabled.
    EXPECT_FALSE(values->ItemAt(5)->GetEnabled()) << "no remainder of 5 reaches 5";
    EXPECT_TRUE(assistant->NolianxuGroup->GetButton(4)->GetEnabled());
    // Both the list item and its on-screen box are checked, since either could be out of step with
    // the other.
    EXPECT_FALSE(assistant->NolianxuGroup->GetButton(5)->GetEnabled()) << "and its box takes no click";
    EXPECT_EQ(FrTjshezhi->AssistantReturnTab, Frmain->Tabww);
    Press(assistant->Bt_add);
    EXPECT_EQ(edit->GetText(), "xfw=c5, 0 2 /");
    // Adding returns the form to its short height, ready for an edit without the list.
    EXPECT_EQ(assistant->GetClientHeight(), AssistantShortHeight);

    // Back to no divisor: every value is offered again.
    OpenOn("sww3", Frmain->Tabww, "xfw=c5, 0 2 /");
    // Switching to no divisor re-enables values up to 54 and drops the earlier ticks.
    assistant->chushuvcom->SetText("无");
    EXPECT_TRUE(values->ItemAt(54)->GetEnabled());
    EXPECT_TRUE(assistant->NolianxuGroup->GetButton(54)->GetEnabled());
    EXPECT_EQ(Ticked(assistant->NolianxuGroup), "") << "a new divisor starts a new list";
}

TEST_F(AssistantTest, APendingChoiceStopsTheRunAndShowsItsPage) {
    OpenOn("bw4", Frmain->Tabbw);
    assistant->Jechk->SetItemIndex(2);
    ASSERT_TRUE(FrTjshezhi->ConditionPending);
    Frmain->PageTabTiaojian->SetActivePage(Frmain->Tabbm);
    std::string said;
    bool inFront = false;
    // The lambda runs while the message box is up: it records the box's text and whether the
    // assistant was hidden at that moment, then answers with Return.
    Soon([&] {
        said = FrontText();
        inFront = !IsWindowVisible(assistant->GetHandle());
        display.PressKey(VK_RETURN);
    });
    // The run is started directly. The pending choice makes it stop at the message instead of
    // filtering.
    Frmain->BtfilterClick(Frmain->Btfilter);
    EXPECT_EQ(said, PendingConditionMessage);
    EXPECT_TRUE(inFront) << "the assistant steps aside: the message is not hidden behind it";
    EXPECT_TRUE(IsWindowVisible(assistant->GetHandle())) << "and comes back after the answer";
    EXPECT_EQ(GetActiveWindow(), assistant->GetHandle()) << "with the keyboard: Esc reaches it";
    EXPECT_TRUE(assistant->ContainsControl(FindControl(GetFocus())));
    EXPECT_EQ(std::string(PendingConditionMessage), "你刚才所选条件没有添加到相应栏里，请继续添加!");
    // The condition pages are switched back from Tabbm to Tabbw, where the pending edit lies.
    EXPECT_EQ(Frmain->PageTabTiaojian->GetActivePage(), Frmain->Tabbw);
    // The idle caption and the empty memo show that no run began.
    EXPECT_EQ(Frmain->Lbtouzhushu->GetCaption(), TouzhushuIdleCaption) << "no run started";
    EXPECT_EQ(Frmain->Memo1->GetLines()->GetCount(), 0);

    Press(assistant->Bt_add);
    EXPECT_EQ(Edit("bw4")->GetText(), "j=0/");
    EXPECT_FALSE(FrTjshezhi->ConditionPending);

    // The banker edit lies on the left-hand pages: its page is shown there.
    Frmain->Tj_danmachk->SetChecked(true);
    Frmain->PageCanshu->SetActivePage(Frmain->Tabdm);
    Application->ProcessMessages();
    // Here the click lands 8 pixels from the top rather than at half height, still on the ellipsis
    // button.
    display.Click(Frmain->Tj_danmaEdit->GetHandle(), Frmain->Tj_danmaEdit->GetWidth() - 6, 8);
    Application->ProcessMessages();
    // Ticking digit 3 leaves a banker choice pending while Tabtb is shown.
    assistant->xuanmaqu->SetItemState(3, cbsChecked);
    Frmain->PageCanshu->SetActivePage(Frmain->Tabtb);
    // The answer is armed before the run, because the message box blocks inside BtfilterClick.
    AnswerWithEnter(display, said);
    Frmain->BtfilterClick(Frmain->Btfilter);
    EXPECT_EQ(Frmain->PageCanshu->GetActivePage(), Frmain->Tabdm);

    // A loaded scheme replaces the choice.
    ASSERT_TRUE(FrTjshezhi->ConditionPending);
    TempFolder folder;
    Frmain->Tj_danmaEdit->SetText("dm=1 /");
    // Saving and then loading a scheme in a temporary folder replaces the pending choice with the
    // loaded text.
    ASSERT_TRUE(Frmain->SaveScheme(folder.Path() + "/a.ini"));
    ASSERT_TRUE(Frmain->LoadScheme(folder.Path() + "/a.ini"));
    EXPECT_FALSE(FrTjshezhi->ConditionPending);
}

TEST_F(AssistantTest, CancelAndEscapeCloseWithoutTouchingTheEdit) {
    TConditionEdit* edit = OpenOn("qw7", Frmain->Tabbw, "j=1/");
    assistant->Jechk->SetItemIndex(2);
    // Cancel closes the form, leaves the edit's text as it was, and clears the pending flag.
    Press(assistant->Bt_cancel);
    EXPECT_FALSE(assistant->GetVisible());
    EXPECT_EQ(edit->GetText(), "j=1/");
    EXPECT_FALSE(FrTjshezhi->ConditionPending) << "nothing waits to be added";

    OpenOn("qw7", Frmain->Tabbw, "j=1/");
    assistant->yschk->SetItemState(1, cbsChecked);
    assistant->Havechk->SetChecked(true);
    assistant->Endcom->SetFocus();
    assistant->Endcom->SetDroppedDown(true);
    Application->ProcessMessages();
    // The first Escape goes to the dropped-down list, so the form stays open until the second
    // press.
    display.PressKey(VK_ESCAPE);
    Application->ProcessMessages();
    EXPECT_TRUE(assistant->GetVisible()) << "Escape closes the open list first";
    EXPECT_FALSE(assistant->Endcom->GetDroppedDown());
    display.PressKey(VK_ESCAPE);
    Application->ProcessMessages();
    EXPECT_FALSE(assistant->GetVisible());
    EXPECT_EQ(edit->GetText(), "j=1/");

    // Closed with a list open, the list goes with it.
    OpenOn("qw7", Frmain->Tabbw, "fw1=2/fw2=4/");
    assistant->begincom->SetDroppedDown(true);
    Application->ProcessMessages();
    // The handler is called directly with the list open, to check that closing the form also
    // closes the list.
    assistant->Bt_cancelClick(assistant->Bt_cancel);
    EXPECT_FALSE(assistant->begincom->GetDroppedDown());
    EXPECT_EQ(edit->GetText(), "fw1=2/fw2=4/");
}

TEST_F(AssistantTest, AnOpenSegmentIsReadAsAbsentAndAnUnreadableTextIsSaidAndKept) {
    // "fw1=3" has no closing "/", so it is ignored: Havechk stays unticked, while "j=1" is read
    // and the memo keeps the raw text.
    TConditionEdit* edit = OpenOn("xhtz5", Frmain->Tabbm, "j=1/fw1=3");
    ASSERT_TRUE(assistant->GetVisible());
    EXPECT_EQ(assistant->Jechk->GetItemIndex(), 1);
    EXPECT_FALSE(assistant->Havechk->GetChecked());
    EXPECT_EQ(assistant->memobaohan->GetText(), "j=1/fw1=3");
    Press(assistant->Bt_cancel);

    // Opened on another edit first: a text it cannot read leaves that opening as it was.
    OpenOn("xhtz6", Frmain->Tabbm, "y=1/");
    std::string said;
    // The answer is armed before the opening, since reading the text raises the message box during
    // the click.
    AnswerWithEnter(display, said);
    edit = OpenOn("xhtz5", Frmain->Tabbm, "y=0/xfw= 1 x 3 /");
    // The message quotes the token that is not a whole number from 0 to 54.
    EXPECT_NE(said.find("“x”不是0到54之间的整数"), std::string::npos) << said;
    EXPECT_EQ(edit->GetText(), "y=0/xfw= 1 x 3 /");
    // A text that cannot be read changes nothing: the target stays xhtz6, with its single yschk
    // tick from "y=1/".
    EXPECT_EQ(FrTjshezhi->AssistantTarget, Edit("xhtz6"));
    EXPECT_EQ(Ticked(assistant->yschk), "1 ");
    EXPECT_FALSE(assistant->NoLianxuchk->GetChecked()) << "nothing half read";

    // Typed into the assistant's own text and double-clicked: the controls follow, the edit does not.
    assistant->memobaohan->SetText("j=0/y=2/");
    // A double-click on the memo rereads its text into the controls, and the target edit's text is
    // left alone.
    assistant->memobaohanDblClick(assistant->memobaohan);
    EXPECT_EQ(assistant->Jechk->GetItemIndex(), 2);
    EXPECT_EQ(Ticked(assistant->yschk), "2 ");
    EXPECT_EQ(Edit("xhtz6")->GetText(), "y=1/");
    assistant->memobaohan->SetText("fw1=a/fw2=2/");
    AnswerWithEnter(display, said);
    // "fw1=a" cannot be read, so tjstrTocheck returns false and the controls keep their earlier
    // state.
    EXPECT_FALSE(assistant->tjstrTocheck());
    EXPECT_EQ(Ticked(assistant->yschk), "2 ") << "the controls stay";

    // The five flags are only storage for the reference parameters; their values are not checked.
    bool flags[5] = {};
    // Passing the filter button as the target, which is not a condition edit, throws EInvalidCast
    // and leaves the previous target in place.
    EXPECT_THROW(assistant->TJButtonClick(flags[0], flags[1], flags[2], flags[3], flags[4], Frmain->Tabbm,
                                          Frmain->Btfilter),
                 EInvalidCast);
    EXPECT_EQ(FrTjshezhi->AssistantTarget, Edit("xhtz6"));
}

TEST_F(AssistantTest, TheRangeBoxesTakeDigitsOnlyAndGrowTheirListsOnce) {
    OpenOn("gw2", Frmain->Tabgw);
    assistant->Havechk->SetChecked(true);
    assistant->begincom->SetFocus();
    assistant->begincom->SetText("");
    Application->ProcessMessages();
    // Letters and the dash are dropped as they are typed, so "6a0-0" becomes "600".
    display.TypeText("6a0-0");
    Application->ProcessMessages();
    EXPECT_EQ(assistant->begincom->GetText(), "600");
    char32_t enter = '\r';
    // Enter in the begin box copies its value into the end box.
    assistant->begincomKeyPress(assistant->begincom, enter);
    EXPECT_EQ(assistant->Endcom->GetText(), "600") << "the end follows the begin";
    assistant->Endcom->SetText("700");
    // Enter is pressed twice on the end box so the test can show that the lists grow only once.
    assistant->EndcomKeyPress(assistant->Endcom, enter);
    assistant->EndcomKeyPress(assistant->Endcom, enter);
    const std::vector<std::string>& items = assistant->begincom->GetProperties()->GetItems();
    // Each list holds 0 to RangeListTop, so the item at index i must read i.
    ASSERT_EQ(items.size(), static_cast<size_t>(RangeListTop + 1)) << "0 to 11000, each once";
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] != std::to_string(i)) {
            ADD_FAILURE() << "item " << i << " is " << items[i];
            break;
        }
    EXPECT_EQ(assistant->Endcom->GetProperties()->GetItems(), items);
    EXPECT_EQ(assistant->begincom->GetText(), "600");
    assistant->Endcom->SetText("5");
    // An end of 5 below a begin of 600 pulls the begin down to 5.
    EXPECT_EQ(assistant->begincom->GetText(), "5") << "the begin never stays above the end";
    Press(assistant->Bt_add);
    EXPECT_EQ(Edit("gw2")->GetText(), "fw1=5/fw2=5/");
}

TEST_F(AssistantTest, TheBankerEditPicksDigitsWrittenAsBankerDigits) {
    Frmain->Tj_danmachk->SetChecked(true);
    Frmain->PageCanshu->SetActivePage(Frmain->Tabdm);
    Application->ProcessMessages();
    display.Click(Frmain->Tj_danmaEdit->GetHandle(), Frmain->Tj_danmaEdit->GetWidth() - 6, 8);
    Application->ProcessMessages();
    ASSERT_TRUE(assistant->GetVisible());
    // Opening from the banker edit sets BankerMode, ticks xuanmchk and enables the digit picker,
    // while Jechk and fwchk stay off.
    EXPECT_TRUE(FrTjshezhi->BankerMode);
    EXPECT_TRUE(assistant->xuanmchk->GetChecked());
    EXPECT_TRUE(assistant->xuanmaqu->GetEnabled());
    EXPECT_TRUE(assistant->xuanmaqu->GetButton(9)->GetEnabled()) << "every digit can be picked";
    EXPECT_FALSE(assistant->Jechk->GetEnabled());
    EXPECT_FALSE(assistant->fwchk->GetEnabled());
    EXPECT_TRUE(assistant->NoLianxuchk->GetEnabled());
    assistant->xuanmaqu->SetItemState(8, cbsChecked);
    assistant->xuanmaqu->SetItemState(4, cbsChecked);
    Press(assistant->Bt_add);
    // The digits are written in ascending order even though 8 was ticked before 4.
    EXPECT_EQ(Frmain->Tj_danmaEdit->GetText(), "dm=4 8 /");
    // Adding clears BankerMode, so the condition edit opened next writes its digits as "bh=".
    EXPECT_FALSE(FrTjshezhi->BankerMode);

    // A condition edit opened next writes digits it reads as "bh=".
    TConditionEdit* edit = OpenOn("xhtz1", Frmain->Tabbm, "bh=2 /");
    Press(assistant->Bt_add);
    EXPECT_EQ(edit->GetText(), "bh=2 /");
}

TEST_F(AssistantTest, OpenedForTheAnalysisWindowAddingTicksTheConditionToo) {
    // The analysis window targets an edit whose box is not ticked yet.
    TConditionEdit* edit = Edit("ww5");
    // The edit is disabled because its box is still unticked.
    ASSERT_FALSE(edit->GetEnabled());
    FrTjshezhi->AssistantFromAnalysis = true;
    bool flags[5] = {};
    // TJButtonClick is called directly with the edit as target, the way the analysis window opens
    // the assistant, not through a click.
    assistant->TJButtonClick(flags[0], flags[1], flags[2], flags[3], flags[4], Frmain->Tabww, edit);
    assistant->Jechk->SetItemIndex(1);
    // With AssistantFromAnalysis set, adding also ticks the edit's box, enables the edit, clears
    // the flag and hides the form.
    assistant->Bt_addClick(assistant->Bt_add);
    EXPECT_EQ(edit->GetText(), "j=1/");
    EXPECT_TRUE(dynamic_cast<TConditionCheckBox*>(Frmain->FindComponent("ww5chk"))->GetChecked());
    EXPECT_TRUE(edit->GetEnabled());
    EXPECT_FALSE(FrTjshezhi->AssistantFromAnalysis);
    EXPECT_FALSE(assistant->GetVisible());
}

} // namespace
} // namespace zorvy::test
