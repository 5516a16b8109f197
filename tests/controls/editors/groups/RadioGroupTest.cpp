// The radio group: value and ItemIndex moving together, loading, the column layout, focus, tab order
// and the keyboard, its buttons following the items, and its filter combo.
#include "controls/editors/groups/RadioGroup.h"

#include "controls/editors/checks/CheckBoxProperties.h"
#include "controls/editors/popup/ComboBox.h"
#include "platform/win/VirtualKeys.h"
#include "tests/controls/editors/EditorsFixture.h"

#include <gtest/gtest.h>

namespace zorvy::test {
namespace {

// Each test gets a 300 x 150 group on a shown form, counting the properties' OnChange and the
// group's OnClick.
class RadioGroupTest : public EditorsTest {
  protected:
    RadioGroupTest() {
        // The unit is set up here and torn down in the destructor, so each test starts from the
        // same registrations.
        InitializeRadioGroupUnit();
        form = NewForm(400, 300);
        group = new TcxRadioGroup(form);
        group->SetParent(form);
        group->SetBounds(10, 10, 300, 150);
        group->GetProperties()->OnChange = [this](TObject*) { ++changes; };
        group->OnClick = [this](TObject*) { ++clicks; };
        form->Show();
        Pump();
    }
    ~RadioGroupTest() override { FinalizeRadioGroupUnit(); }
    // Appends an item with this caption and value; the value defaults to Null.
    TcxRadioGroupItem* Add(const std::string& caption, const Variant& value = Variant::Null()) {
        TcxRadioGroupItem* item = group->GetProperties()->GetItems()->Add();
        item->SetCaption(caption);
        item->SetValue(value);
        return item;
    }
    void AddItems(int count) {
        // Item i is captioned "Item i" and keeps a Null value.
        for (int i = 0; i < count; ++i) Add("Item " + std::to_string(i));
        Pump();
    }

    TForm* form = nullptr;
    TcxRadioGroup* group = nullptr;
    int changes = 0;
    int clicks = 0;
};

// Index 10 of three items clamps to 2; item C has a Null value, so the edit value is its caption
// "C", while item B gives its value 42.
TEST_F(RadioGroupTest, ItemIndexIsClampedAndGivesTheItemsValue) {
    Add("A");
    Add("B", Variant(42));
    Add("C");
    group->SetItemIndex(10);
    EXPECT_EQ(group->GetItemIndex(), 2);
    EXPECT_EQ(VarToStr(group->GetEditValue()), "C");
    group->SetItemIndex(1);
    EXPECT_TRUE(VariantsIdentical(group->GetEditValue(), Variant(42)));
    EXPECT_TRUE(group->GetButton(1)->GetChecked());
    // Index -5 clamps to -1, not 0; with nothing chosen the edit value is the default value -7 and
    // the display text is the default caption.
    group->GetProperties()->SetDefaultValue(Variant(-7));
    group->GetProperties()->SetDefaultCaption("none");
    group->SetItemIndex(-5);
    EXPECT_EQ(group->GetItemIndex(), -1);
    EXPECT_TRUE(VariantsIdentical(group->GetEditValue(), Variant(-7)));
    std::string text;
    group->GetProperties()->FormatDisplayText(group->GetEditValue(), text, false);
    EXPECT_EQ(text, "none");
}

// A value picks the first item whose value or caption equals it: "B" picks index 1 of two "B"
// items, "b" matches none and unchecks every button, and Null picks the item with an empty caption
// and a Null value.
TEST_F(RadioGroupTest, AValueSelectsByValueOrByCaptionCaseSensitively) {
    Add("A");
    Add("B");
    Add("B");
    Add("", Variant::Null());
    group->SetEditValue(Variant("B"));
    EXPECT_EQ(group->GetItemIndex(), 1); // the first of two equal captions
    group->SetEditValue(Variant("b"));
    EXPECT_EQ(group->GetItemIndex(), -1);
    for (int i = 0; i < group->GetButtonCount(); ++i) EXPECT_FALSE(group->GetButton(i)->GetChecked());
    group->SetEditValue(Variant::Null());
    EXPECT_EQ(group->GetItemIndex(), 3); // empty caption, Null value
}

// ClearValue applies the default value 1, which equals item A's value, so index 1 becomes 0.
TEST_F(RadioGroupTest, ClearAppliesTheDefaultValueWhichMaySelectAnItem) {
    Add("A", Variant(1));
    Add("B", Variant(2));
    group->GetProperties()->SetDefaultValue(Variant(1));
    group->SetItemIndex(1);
    group->ClearValue();
    EXPECT_EQ(group->GetItemIndex(), 0);
}

TEST_F(RadioGroupTest, ChangesFireOnceAndTheSameIndexFiresNothing) {
    AddItems(3);
    // The count is reset after the items are added, so only the index changes are counted.
    changes = 0;
    group->SetItemIndex(2);
    EXPECT_EQ(changes, 1);
    group->SetItemIndex(2);
    EXPECT_EQ(changes, 1);
}

// The loading flag is set before the parent and items, so SetItemIndex only stores the index;
// Loaded then checks button 0 without firing OnChange.
TEST_F(RadioGroupTest, AStreamedItemIndexIsCheckedAfterLoadingWithoutOnChange) {
    auto* loaded = new TcxRadioGroup(form);
    loaded->SetComponentStateFlag(csLoading, true);
    loaded->SetParent(form);
    int loadChanges = 0;
    loaded->GetProperties()->OnChange = [&](TObject*) { ++loadChanges; };
    for (const char* caption : {"A", "B"})
        loaded->GetProperties()->GetItems()->Add()->SetCaption(caption);
    loaded->SetItemIndex(0);
    EXPECT_EQ(loaded->GetItemIndex(), 0); // stored while loading
    loaded->Loaded();
    Pump();
    EXPECT_EQ(loadChanges, 0);
    EXPECT_EQ(loaded->GetItemIndex(), 0);
    ASSERT_EQ(loaded->GetButtonCount(), 2);
    EXPECT_TRUE(loaded->GetButton(0)->GetChecked());
}

TEST_F(RadioGroupTest, ColumnsAreFilledTopToBottomWithoutBalancing) {
    struct Case {
        int items, columns;
        std::vector<int> perColumn;
    } cases[] = {{5, 4, {2, 2, 1, 0}}, {7, 3, {3, 3, 1}}, {0, 4, {}}};
    for (const Case& c : cases) {
        group->GetProperties()->GetItems()->Clear();
        group->GetProperties()->SetColumns(c.columns);
        AddItems(c.items);
        SCOPED_TRACE(c.items);
        if (c.items == 0) {
            EXPECT_EQ(group->GetProperties()->GetColumnCount(), 1);
            EXPECT_EQ(group->GetButtonCount(), 0);
            continue;
        }
        const int columns = group->GetProperties()->GetColumnCount();
        EXPECT_EQ(columns, static_cast<int>(c.perColumn.size()));
        // Buttons of one column share their left edge; columns follow one another.
        std::vector<int> lefts;
        for (int i = 0; i < group->GetButtonCount(); ++i) {
            const int left = group->GetButton(i)->GetLeft();
            if (lefts.empty() || lefts.back() != left) lefts.push_back(left);
        }
        std::vector<int> counts(lefts.size(), 0);
        for (int i = 0; i < group->GetButtonCount(); ++i)
            ++counts[std::find(lefts.begin(), lefts.end(), group->GetButton(i)->GetLeft()) - lefts.begin()];
        std::vector<int> expected = c.perColumn;
        // An empty column has no button and no left edge, so its zero is dropped from the expected
        // counts.
        std::erase(expected, 0);
        EXPECT_EQ(counts, expected);
        // The width is split over every column, the empty ones too.
        const int columnWidth = group->GetButton(0)->GetWidth();
        // The usable width of 300 - 6 - 6 - 2 is divided by the column count including empty
        // columns, with up to 2 pixels of rounding per column; e.g. 4 columns give about 71 each.
        EXPECT_NEAR(columnWidth * columns, 300 - 6 - 6 - 2, 2 * columns);
    }
}

// Focusing an unchecked button checks it, firing exactly one click and one change.
TEST_F(RadioGroupTest, FocusingAnUncheckedButtonChecksItWithOneClick) {
    AddItems(3);
    clicks = changes = 0;
    group->GetButton(1)->SetFocus();
    Pump();
    EXPECT_EQ(group->GetItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 1);
}

// With nothing checked, Tab from the first sink skips the group and reaches the second; once item
// 2 is checked, Tab lands on button 2.
TEST_F(RadioGroupTest, TabPassesOverAGroupWithoutAChoiceAndLandsOnTheCheckedButton) {
    AddItems(3);
    auto* before = new TCharSink(form);
    before->SetParent(form);
    before->SetBounds(10, 200, 50, 20);
    before->SetTabOrder(0);
    auto* after = new TCharSink(form);
    after->SetParent(form);
    after->SetBounds(80, 200, 50, 20);
    Pump();
    before->SetFocus();
    Pump();
    display.PressKey(VK_TAB);
    Pump();
    EXPECT_TRUE(after->Focused());
    group->SetItemIndex(2);
    before->SetFocus();
    Pump();
    display.PressKey(VK_TAB);
    Pump();
    EXPECT_TRUE(group->GetButton(2)->Focused());
}

// Seven items in three columns: 0 to 2, 3 to 5, and 6 alone; Left and Right keep the row, Up and
// Down keep the column, and a move to a missing cell does nothing.
TEST_F(RadioGroupTest, ArrowsMoveByColumnsAndRows) {
    group->GetProperties()->SetColumns(3);
    AddItems(7);
    group->SetItemIndex(6);
    group->GetButton(6)->SetFocus();
    Pump();
    display.PressKey(VK_DOWN); // the last row of a short column: nowhere to go
    Pump();
    EXPECT_EQ(group->GetItemIndex(), 6);
    display.PressKey(VK_LEFT);
    Pump();
    EXPECT_EQ(group->GetItemIndex(), 3);
    display.PressKey(VK_UP); // the first row: nowhere to go
    Pump();
    EXPECT_EQ(group->GetItemIndex(), 3);
    display.PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(group->GetItemIndex(), 4);
    display.PressKey(VK_RIGHT);
    Pump();
    EXPECT_EQ(group->GetItemIndex(), 4); // no item to the right of row 1 in the short last column
    display.PressKey(VK_LEFT);
    Pump();
    EXPECT_EQ(group->GetItemIndex(), 1);
}

// Drag events reaching a button are answered by the group, with the button's coordinates shifted
// by the button's position and the group as sender.
TEST_F(RadioGroupTest, DraggingAndTheWheelOverAButtonReachTheGroupAtTheSamePlace) {
    AddItems(4);
    TcxCustomRadioGroupButton* third = group->GetButton(2);
    ASSERT_GT(third->GetTop(), 0);
    TPoint over{-1, -1}, dropped{-1, -1};
    group->OnDragOver = [&](TObject* sender, TObject*, int x, int y, TDragState, bool& accept) {
        EXPECT_EQ(sender, group);
        over = {x, y};
        accept = true;
    };
    group->OnDragDrop = [&](TObject*, TObject*, int x, int y) { dropped = {x, y}; };
    bool accept = false;
    ASSERT_TRUE(third->OnDragOver);
    third->OnDragOver(third, form, 4, 5, dsDragMove, accept);
    EXPECT_TRUE(accept) << "the group's answer";
    EXPECT_EQ(over, (TPoint{third->GetLeft() + 4, third->GetTop() + 5}));
    ASSERT_TRUE(third->OnDragDrop);
    third->OnDragDrop(third, form, 6, 7);
    EXPECT_EQ(dropped, (TPoint{third->GetLeft() + 6, third->GetTop() + 7}));

    int wheels = 0;
    group->OnMouseWheel = [&](TObject* sender, TShiftState, int delta, TPoint, bool& handled) {
        EXPECT_EQ(sender, group);
        EXPECT_EQ(delta, -120);
        ++wheels;
        handled = true;
    };
    third->SetFocus(); // the wheel goes to the focused window
    Pump();
    // The wheel message is sent to the focused button, which passes it to the group's handler with
    // the same delta.
    display.Wheel(third->GetHandle(), 4, 4, -120);
    Pump();
    EXPECT_EQ(wheels, 1) << "the button leaves the wheel to the group";
}

TEST_F(RadioGroupTest, AClickThatStartsEditingInPlaceReachesTheButtonUnderIt) {
    // The second constructor argument true makes this group an in-place one.
    auto* inplace = new TcxRadioGroup(form, true);
    inplace->SetParent(form);
    inplace->SetBounds(10, 180, 300, 60);
    for (const char* caption : {"A", "B"}) inplace->GetProperties()->GetItems()->Add()->SetCaption(caption);
    Pump();
    ASSERT_EQ(inplace->GetButtonCount(), 2);
    TcxCustomRadioGroupButton* second = inplace->GetButton(1);
    TcxCustomEditData* data = nullptr;
    // The coordinates are in the group's parent: the group's origin (10, 180) plus the button's
    // offset plus 4, which presses the second button.
    inplace->ActivateByMouse(ssLeft, 10 + second->GetLeft() + 4, 180 + second->GetTop() + 4, data);
    EXPECT_EQ(second->GetState(), rbsPressed);
    // Releasing at button-local (4, 4) finishes the click, so item 1 becomes the choice.
    SendMessage(second->GetHandle(), WM_LBUTTONUP, 0, MakeLParam(4, 4));
    Pump();
    EXPECT_EQ(inplace->GetItemIndex(), 1);
}

TEST_F(RadioGroupTest, ButtonsFollowTheItemsOneByOne) {
    AddItems(3);
    TWinControl* first = group->GetButton(0);
    TWinControl* last = group->GetButton(2);
    group->SetItemIndex(2);
    // Deleting item 1 keeps the buttons of items 0 and 2 as the same objects, and the checked
    // index moves from 2 to 1.
    group->GetProperties()->GetItems()->Delete(1);
    Pump();
    ASSERT_EQ(group->GetButtonCount(), 2);
    EXPECT_EQ(group->GetButton(0), first);
    EXPECT_EQ(group->GetButton(1), last);
    EXPECT_EQ(group->GetItemIndex(), 1);
    group->GetProperties()->GetItems()->ItemAt(0)->SetEnabled(false);
    Pump();
    EXPECT_FALSE(group->GetButton(0)->GetEnabled());
    // Disabling and re-enabling the group keeps the disabled item's button disabled and re-enables
    // the other.
    group->SetEnabled(false);
    group->SetEnabled(true);
    Pump();
    EXPECT_FALSE(group->GetButton(0)->GetEnabled());
    EXPECT_TRUE(group->GetButton(1)->GetEnabled());
}

TEST_F(RadioGroupTest, AssigningSettingsThatDifferOnlyInTheirItemsRebuildsTheButtons) {
    AddItems(2);
    TcxRadioGroupProperties other(nullptr);
    for (const char* caption : {"X", "Y", "Z"}) other.GetItems()->Add()->SetCaption(caption);
    // Settings whose only difference is the item list still rebuild the buttons, from two to
    // three.
    group->GetProperties()->Assign(&other);
    Pump();
    ASSERT_EQ(group->GetButtonCount(), 3);
    EXPECT_EQ(group->GetButton(2)->GetCaption(), "Z");
}

TEST_F(RadioGroupTest, TheFilterComboListsTheCaptions) {
    Add("Odd", Variant(1));
    Add("Even");
    TcxFilterRadioGroupHelper helper;
    auto* combo = new TcxComboBox(form);
    combo->SetParent(form);
    // The combo's items are the group's captions in item order.
    helper.PrepareFilterProperties(combo->GetProperties(), group->GetProperties(), false);
    EXPECT_EQ(combo->GetProperties()->GetItems(), (std::vector<std::string>{"Odd", "Even"}));
    group->GetProperties()->SetDefaultCaption("any");
    std::string text;
    Variant value;
    // With no item chosen the filter text is the default caption and the value Null.
    helper.GetFilterValueText(combo, group->GetProperties(), text, value);
    EXPECT_EQ(text, "any");
    EXPECT_TRUE(value.IsNull());
    // Value 1 equals the first item's value, so the combo selects index 0.
    helper.PutFilterValue(combo, group->GetProperties(), Variant(1));
    EXPECT_EQ(combo->GetItemIndex(), 0);
    helper.GetFilterValueText(combo, group->GetProperties(), text, value);
    EXPECT_EQ(text, "Odd");
    EXPECT_TRUE(VariantsIdentical(value, Variant(1)));
    EXPECT_EQ(helper.GetAllowedOperators(group->GetProperties(), nullptr, false), 0x606u);
    // Passing true adds the bits 0x6000 to the allowed-operator mask.
    EXPECT_EQ(helper.GetAllowedOperators(group->GetProperties(), nullptr, true), 0x6606u);
}

} // namespace
} // namespace zorvy::test
