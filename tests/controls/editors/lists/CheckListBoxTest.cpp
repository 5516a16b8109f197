// The check list box: the value cycle between states and EditValue with its events, toggling by keys,
// clicks and double clicks, read-only lists, the row metrics, sorting and the painted check.
#include "controls/editors/lists/CheckListBox.h"

#include "controls/editors/checks/CheckBox.h"

#include "controls/foundation/containers/ContainerStyle.h"
#include "platform/classlib/Bitmap.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/VirtualKeys.h"
#include "tests/controls/editors/EditorsFixture.h"

#include <gtest/gtest.h>

namespace zorvy::test {
namespace {

// Each test gets a 200 x 150 check list box on a shown 400 x 300 form, and a counter of EditValue
// changes that tests read and reset.
class CheckListBoxTest : public EditorsTest {
  protected:
    CheckListBoxTest() {
        InitializeCheckBoxUnit(); // the tick mask
        form = NewForm(400, 300);
        box = new TcxCheckListBox(form);
        box->SetParent(form);
        box->SetBounds(10, 10, 200, 150);
        // Every OnEditValueChanged raises valueChanges by one, so a test can check that a step
        // fired exactly one change or none.
        box->OnEditValueChanged = [this](TObject*) { ++valueChanges; };
        form->Show();
        // Pumping lets the shown form process its messages before any test reads row rectangles or
        // sends input.
        Pump();
    }
    // Pairs the InitializeCheckBoxUnit call made in the constructor, so each test sets up and
    // tears down the unit once.
    ~CheckListBoxTest() override { FinalizeCheckBoxUnit(); }
    void AddItems(std::initializer_list<const char*> texts) {
        // Items are added one by one and the queue is pumped afterwards, so rows are laid out
        // before the caller measures them.
        for (const char* text : texts) box->GetItems()->Add()->SetText(text);
        Pump();
    }
    std::vector<TcxCheckBoxState> States() const {
        std::vector<TcxCheckBoxState> states;
        // States come back in item index order, one per item, so they compare directly against an
        // expected vector.
        for (int i = 0; i < box->GetItems()->GetCount(); ++i) states.push_back(box->GetItems()->GetItem(i)->GetState());
        return states;
    }
    TcxCustomInnerCheckListBox* Inner() const { return box->GetInnerCheckListBox(); }
    // The centre of a row's check and of its text, in the inner box's coordinates.
    TPoint CheckCentre(int index) const {
        const TRect r = Inner()->GetCheckRect(Inner()->ItemRect(index), false);
        return {r.Left + r.Width() / 2, r.Top + r.Height() / 2};
    }
    TPoint TextPoint(int index) const {
        const TRect r = Inner()->ItemRect(index);
        // A point 10 pixels in from the row's right edge, half way down; the tests use it as the
        // text, where a click selects without toggling.
        return {r.Right - 10, r.Top + r.Height() / 2};
    }
    void Click(TPoint p) {
        // The point is in the inner box's client coordinates, as CheckCentre and TextPoint return
        // it; pumping delivers the click before the caller asserts.
        display.Click(Inner()->GetHandle(), p.X, p.Y);
        Pump();
    }

    TForm* form = nullptr;
    TcxCheckListBox* box = nullptr;
    int valueChanges = 0;
};

// In the integer format each item is one bit of the value: 5 is binary 101, so items 0 and 2 are
// checked. The new item E reads bit 4 of 5, which is 0, and toggling item 1 adds bit 1, giving 5 +
// 2 = 7.
TEST_F(CheckListBoxTest, TheIntegerValueChecksItsBitsAndFollowsAToggle) {
    AddItems({"A", "B", "C", "D"});
    EXPECT_EQ(box->GetEditValueFormat(), cvfInteger);
    box->SetEditValue(5);
    EXPECT_EQ(States(), (std::vector{cbsChecked, cbsUnchecked, cbsChecked, cbsUnchecked}));
    EXPECT_EQ(valueChanges, 1);
    box->GetItems()->Add()->SetText("E");
    EXPECT_EQ(box->GetItems()->GetItem(4)->GetState(), cbsUnchecked) << "a new item reads the value";
    EXPECT_EQ(VarToStr(box->GetEditValue()), "5");
    // Reset so the following count covers only the toggle and the repeated value.
    valueChanges = 0;
    Inner()->Toggle(1);
    EXPECT_EQ(VarToStr(box->GetEditValue()), "7");
    EXPECT_EQ(valueChanges, 1);
    const Variant same = box->GetEditValue();
    box->SetEditValue(same);
    EXPECT_EQ(valueChanges, 1) << "the same value again is no change";
}

// With grayed allowed, the indices format cycles unchecked, grayed, checked, unchecked; the
// integer format has no grayed bit, so space only alternates checked and unchecked.
TEST_F(CheckListBoxTest, SpaceCyclesThroughGrayedOnlyWhereTheFormatHoldsIt) {
    AddItems({"A", "B"});
    box->SetAllowGrayed(true);
    box->SetItemIndex(0);
    box->SetFocus();
    Pump();
    struct Case {
        TcxCheckStatesValueFormat format;
        std::vector<TcxCheckBoxState> cycle;
    } cases[] = {
        {cvfIndices, {cbsGrayed, cbsChecked, cbsUnchecked}},
        {cvfInteger, {cbsChecked, cbsUnchecked, cbsChecked, cbsUnchecked}},
    };
    for (const Case& c : cases) {
        // The indices run ends on unchecked, so the integer run starts from the same state as the
        // first.
        box->SetEditValueFormat(c.format);
        for (TcxCheckBoxState expected : c.cycle) {
            display.TypeText(" ");
            Pump();
            EXPECT_EQ(box->GetItems()->GetItem(0)->GetState(), expected) << "format " << c.format;
        }
    }
}

// Changing to the integer format turns grayed items unchecked; only item 1 stays checked, which is
// bit 1, the value 2. A later grayed state is stored as unchecked too.
TEST_F(CheckListBoxTest, GrayedStatesTurnUncheckedWhenTheFormatBecomesInteger) {
    AddItems({"A", "B", "C"});
    box->SetEditValueFormat(cvfIndices);
    box->GetItems()->GetItem(0)->SetState(cbsGrayed);
    box->GetItems()->GetItem(1)->SetState(cbsChecked);
    box->SetEditValueFormat(cvfInteger);
    EXPECT_EQ(States(), (std::vector{cbsUnchecked, cbsChecked, cbsUnchecked}));
    EXPECT_EQ(VarToStr(box->GetEditValue()), "2");
    box->GetItems()->GetItem(2)->SetState(cbsGrayed);
    EXPECT_EQ(box->GetItems()->GetItem(2)->GetState(), cbsUnchecked);
}

TEST_F(CheckListBoxTest, AStateTheIntegerCannotHoldIsRefusedNotLost) {
    // Item 1 checked gives the value 2, and item 65 lies past the bits the integer value holds
    // here, so checking it throws EConvertError and leaves both the row and the value unchanged.
    box->GetItems()->BeginUpdate();
    for (int i = 0; i < 70; ++i) box->GetItems()->Add()->SetText("N" + std::to_string(i));
    box->GetItems()->EndUpdate();
    box->GetItems()->GetItem(1)->SetState(cbsChecked);
    EXPECT_THROW(box->GetItems()->GetItem(65)->SetState(cbsChecked), EConvertError);
    EXPECT_EQ(box->GetItems()->GetItem(65)->GetState(), cbsUnchecked) << "the row shows what the value holds";
    EXPECT_EQ(VarToStr(box->GetEditValue()), "2");
}

TEST_F(CheckListBoxTest, AClickTogglesOnlyOnItsCheckAndOnlyWhenReleasedThere) {
    AddItems({"A", "B", "C"});
    int clickChecks = 0;
    // The handler requires the container, not the inner box, as sender, and only item 1 as index.
    Inner()->OnClickCheck = [&](TObject* sender, int index, TcxCheckBoxState, TcxCheckBoxState) {
        EXPECT_EQ(sender, box);
        EXPECT_EQ(index, 1);
        ++clickChecks;
    };
    Click(TextPoint(1));
    EXPECT_EQ(box->GetItemIndex(), 1);
    EXPECT_EQ(States()[1], cbsUnchecked) << "the text only selects";
    const TPoint check = CheckCentre(1);
    // The press only records the pressed check; the state changes on the release over the same
    // check.
    display.PressMouse(Inner()->GetHandle(), check.X, check.Y);
    Pump();
    EXPECT_EQ(States()[1], cbsUnchecked) << "nothing before the release";
    EXPECT_EQ(Inner()->GetPressedCheck(), 1);
    display.ReleaseMouse(Inner()->GetHandle(), check.X, check.Y);
    Pump();
    EXPECT_EQ(States()[1], cbsChecked);
    EXPECT_EQ(clickChecks, 1);
    // Waiting a second keeps the next press from pairing with the previous click as a double
    // click.
    Wait(1000);
    display.PressMouse(Inner()->GetHandle(), check.X, check.Y);
    // Moving off the check before the release cancels the toggle, and OnClickCheck is not raised
    // again.
    display.MoveMouse(Inner()->GetHandle(), TextPoint(2).X, TextPoint(2).Y);
    display.ReleaseMouse(Inner()->GetHandle(), TextPoint(2).X, TextPoint(2).Y);
    Pump();
    EXPECT_EQ(States()[1], cbsChecked) << "released elsewhere";
    EXPECT_EQ(clickChecks, 1);
}

TEST_F(CheckListBoxTest, InColumnsAClickOnACheckOfTheSecondColumnTogglesItsItem) {
    AddItems({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T"});
    box->SetColumns(2);
    Pump();
    // Rows per column come from the client height: for example a client 146 pixels high with
    // 16-pixel rows holds 9 rows, so item 9 is the first of the second column.
    const int rowHeight = Inner()->GetItemHeight();
    const int rows = Inner()->GetClientRect().Height() / rowHeight;
    ASSERT_LT(rows, 20) << "the items need a second column";
    const TRect first = Inner()->ItemRect(rows);
    EXPECT_EQ(first.Left, Inner()->GetClientRect().Width() / 2) << "the second column starts half way across";
    EXPECT_EQ(first.Top, 0);
    Click(CheckCentre(rows));
    EXPECT_EQ(States()[static_cast<std::size_t>(rows)], cbsChecked);
    EXPECT_EQ(States()[0], cbsUnchecked);
    // GetItemBounds gives container coordinates, which ItemIndexAtPoint also takes, so the second
    // item of the second column is found at its own top left corner.
    EXPECT_EQ(box->ItemIndexAtPoint(box->GetItemBounds(rows + 1).TopLeft(), true), rows + 1);
}

// With automatic dragging the toggle happens on the press itself, and the release must not toggle
// a second time.
TEST_F(CheckListBoxTest, WithAutomaticDraggingAPressTogglesAtOnce) {
    AddItems({"A", "B"});
    box->SetDragMode(dmAutomatic);
    const TPoint check = CheckCentre(0);
    display.PressMouse(Inner()->GetHandle(), check.X, check.Y);
    Pump();
    EXPECT_EQ(States()[0], cbsChecked);
    display.ReleaseMouse(Inner()->GetHandle(), check.X, check.Y);
    Pump();
    EXPECT_EQ(States()[0], cbsChecked) << "the release does not toggle back";
}

// Two quick clicks on the text form a double click; it toggles the item only when
// AllowDblClickToggle is set, and the Wait keeps the two pairs apart.
TEST_F(CheckListBoxTest, ADoubleClickOnTheTextTogglesOnlyWhenAllowed) {
    AddItems({"A", "B"});
    box->SetAllowDblClickToggle(false);
    Click(TextPoint(0));
    Click(TextPoint(0));
    EXPECT_EQ(States()[0], cbsUnchecked);
    Wait(1000);
    box->SetAllowDblClickToggle(true);
    Click(TextPoint(0));
    Click(TextPoint(0));
    EXPECT_EQ(States()[0], cbsChecked);
}

// Read-only refuses both the space key and a click on the check; with checks hidden, neither Down
// nor a click on row 1 moves the selection from item 0.
TEST_F(CheckListBoxTest, AFocusedReadOnlyListTogglesNothing) {
    AddItems({"A", "B"});
    box->SetReadOnly(true);
    box->SetItemIndex(0);
    box->SetFocus();
    Pump();
    display.PressKey(VK_SPACE);
    Click(CheckCentre(0));
    Pump();
    EXPECT_EQ(States(), (std::vector{cbsUnchecked, cbsUnchecked}));
    box->SetShowChecks(false);
    display.PressKey(VK_DOWN);
    Click(TextPoint(1));
    EXPECT_EQ(box->GetItemIndex(), 0) << "without checks the selection stays";
}

TEST_F(CheckListBoxTest, TheItemWidthAddsBordersCheckAndReserveToTheText) {
    box->GetStyle()->GetLookAndFeel()->SetKind(lfUltraFlat);
    AddItems({"Banana split"});
    ASSERT_EQ(Inner()->GetNetCheckSize().cx, 11) << "a 13-pixel mark less its one-pixel frame";
    const TRect border = box->GetBorderExtent();
    TBitmap scratch;
    scratch.SetSize(10, 10);
    scratch.GetCanvas()->SetFont(box->GetFont());
    // The text is measured on a scratch canvas with the box's font, so its width uses the same
    // font as the rows.
    const int textWidth = scratch.GetCanvas()->TextWidth("Banana split");
    // The expected width is the two side borders, the check part 0 + 1 + 2 + 11 = 14, the text
    // width and a reserve of 3.
    EXPECT_EQ(box->GetItemWidth(0), border.Left + border.Right + (0 + 1 + 2 + 11) + textWidth + 3);
    EXPECT_EQ(box->GetHeightForRows(3), 3 * Inner()->GetItemHeight() + border.Top + border.Bottom);
}

TEST_F(CheckListBoxTest, IntegralHeightKeepsWholeRowsOfTheComputedHeight) {
    AddItems({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"});
    const int row = Inner()->GetItemHeight();
    const TRect border = box->GetBorderExtent();
    box->SetIntegralHeight(true);
    // Three and a half rows between the borders: integral height drops the half row, so for
    // example 4 + 48 + 8 = 60 with 2-pixel borders and 16-pixel rows becomes 52.
    box->SetHeight(border.Top + border.Bottom + 3 * row + row / 2);
    EXPECT_EQ(box->GetHeight(), box->GetHeightForRows(3));
    box->SetHeight(1);
    EXPECT_EQ(box->GetHeight(), box->GetHeightForRows(1)) << "the first row always shows";
}

TEST_F(CheckListBoxTest, SortingIgnoresCaseAndKeepsEachItemsState) {
    AddItems({"banana", "Cherry", "apple", "Banana2"});
    box->GetItems()->GetItem(1)->SetState(cbsChecked);
    // Sorting compares without case, so apple comes first and banana precedes Banana2; Cherry,
    // checked at index 1, keeps its check at index 3.
    box->SetSorted(true);
    std::vector<std::string> texts;
    for (int i = 0; i < 4; ++i) texts.push_back(box->GetItems()->GetItem(i)->GetText());
    EXPECT_EQ(texts, (std::vector<std::string>{"apple", "banana", "Banana2", "Cherry"}));
    EXPECT_EQ(box->GetItems()->GetItem(3)->GetState(), cbsChecked);
    EXPECT_EQ(Inner()->GetItems()->Get(3), "Cherry") << "the rows follow";
    // Renaming a sorted item re-sorts it: zebra moves from index 0 to the end, index 3.
    box->GetItems()->GetItem(0)->SetText("zebra");
    EXPECT_EQ(box->GetItems()->GetItem(3)->GetText(), "zebra");
}

TEST_F(CheckListBoxTest, ACheckedRowPaintsItsTick) {
    AddItems({"A", "B"});
    box->GetItems()->GetItem(0)->SetChecked(true);
    form->Repaint();
    Pump();
    auto darkPixels = [&](int index) {
        const TRect r = Inner()->GetCheckRect(Inner()->ItemRect(index), false);
        // The difference of the two screen origins is the inner box's offset inside the form,
        // which turns the check rectangle into form pixels for PixelAt.
        const TPoint origin = Inner()->ClientToScreen({0, 0});
        const TPoint formOrigin = form->ClientToScreen({0, 0});
        int dark = 0;
        // A 2-pixel inset skips the check's frame so only the tick inside counts; a red channel
        // below 100 counts as dark.
        for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
            for (int x = r.Left + 2; x < r.Right - 2; ++x)
                if (GetRValue(PixelAt(form, origin.X - formOrigin.X + x, origin.Y - formOrigin.Y + y)) < 100) ++dark;
        return dark;
    };
    // More than five dark pixels for the checked row, none at all for the unchecked one.
    EXPECT_GT(darkPixels(0), 5);
    EXPECT_EQ(darkPixels(1), 0);
}

} // namespace
} // namespace zorvy::test
