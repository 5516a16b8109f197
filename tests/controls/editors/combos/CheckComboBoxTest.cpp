// The check combo box: its text and value from the item states, the states through item deletion and
// format changes, toggling in the open list by mouse and Space, the rows' layout, and the filter
// helpers of check combo box and check group columns.
#include "controls/editors/combos/CheckComboBox.h"
#include "controls/editors/combos/CheckFilterHelpers.h"

#include "controls/editors/filter/FilterEditHelpers.h"
#include "controls/editors/framework/EditButtons.h"
#include "controls/editors/groups/CheckGroup.h"
#include "platform/classlib/Bitmap.h"
#include "platform/win/Input.h"
#include "platform/win/VirtualKeys.h"
#include "tests/controls/editors/EditorsFixture.h"

#include <gtest/gtest.h>

namespace zorvy::test {
namespace {

// Fixture for the check combo box tests. The constructor brings up both the check combo box unit
// and the check group unit, and the destructor takes them down in the reverse order. Tests that
// never call Make leave form null, so only the units are finalized for them.
class CheckComboBoxTest : public EditorsTest {
  protected:
    CheckComboBoxTest() {
        InitializeCheckComboBoxUnit();
        InitializeCheckGroupUnit();
    }
    ~CheckComboBoxTest() override {
        // The form, with every control it owns, is deleted while both units are still initialized.
        // Deleting a null form does nothing.
        delete form;
        FinalizeCheckGroupUnit();
        FinalizeCheckComboBoxUnit();
    }
    // Appends one check item per name, in the order given, so each item's index is its position in
    // the list (A is 0, B is 1, C is 2).
    static void AddItems(TcxCustomCheckComboBoxProperties& p, std::initializer_list<const char*> names) {
        for (const char* name : names) p.GetItems()->AddCheckItem()->SetDescription(name);
    }
    // A check combo box of A, B, C on a shown form, focused.
    TcxCheckComboBox* Make() {
        // The form is kept in the fixture so the destructor frees it. Tests that build their own
        // properties with a null owner never create it.
        form = NewForm(300, 250);
        combo = new TcxCheckComboBox(form);
        combo->SetParent(form);
        combo->SetBounds(10, 10, 150, 21);
        AddItems(*combo->GetProperties(), {"A", "B", "C"});
        // Each list row is asked to be 18 pixels high; the list still keeps a row at least as high
        // as its check (see RowsAreAtLeastTheCheckHighAndTheTextStartsAfterIt).
        combo->GetProperties()->SetItemHeight(18);
        form->Show();
        Pump();
        // Focus is given only after the form has been shown and the messages pumped.
        combo->SetFocus();
        Pump();
        return combo;
    }
    TcxCustomCheckComboBoxListBox* Open() {
        // Drops the list down and pumps so that it is on screen before the EXPECT runs.
        combo->DropDown();
        Pump();
        EXPECT_TRUE(combo->GetDroppedDown());
        // dynamic_cast gives null if the lookup list is of another class, so every caller asserts
        // non-null before using it.
        return dynamic_cast<TcxCustomCheckComboBoxListBox*>(combo->GetLookupList());
    }
    // The screen point in the middle of a list row's text.
    TPoint RowPoint(TcxCustomCheckComboBoxListBox* list, int index) const {
        // Example: a row rect of {0, 18, 150, 36} gives the client point (40, 27), which is then
        // turned into screen coordinates because the injected mouse events take screen points.
        const TRect r = list->ItemRect(index);
        return list->ClientToScreen({r.Left + 40, (r.Top + r.Bottom) / 2});
    }
    void Press(TPoint p, bool down) {
        // The pointer is moved to the point before the button changes, so the press or release
        // happens over that point.
        InjectMouseMove(p);
        InjectMouseButton(TInputButton::Left, down, p);
        Pump();
    }
    void Key(std::uint16_t vk) {
        // A full key press, down then up, then a pump so the list or editor has handled it before
        // the next check.
        InjectKey(vk, true);
        InjectKey(vk, false);
        Pump();
    }
    TForm* form = nullptr;
    TcxCheckComboBox* combo = nullptr;
};

TEST_F(CheckComboBoxTest, TheTextNamesTheCheckedItemsOrTheEmptySelection) {
    // Properties with no owner: display text is formatted straight from a value, with no control
    // involved.
    TcxCheckComboBoxProperties p(nullptr);
    AddItems(p, {"A", "B", "C"});
    EXPECT_EQ(p.GetDropDownListStyle(), lsFixedList);
    std::string text;
    // In the default integer format the value is a bit mask over the items. 0 has no bits set, so
    // it shows the empty-selection text, or nothing once ShowEmptyText is off.
    p.FormatDisplayText(Variant(0), text, false);
    EXPECT_EQ(text, "None selected");
    p.SetShowEmptyText(false);
    p.FormatDisplayText(Variant(0), text, false);
    EXPECT_EQ(text, "");
    p.SetDelimiter(", ");
    // 5 is binary 101, so items 0 and 2 are checked: "A" + ", " + "C".
    p.FormatDisplayText(Variant(5), text, false);
    EXPECT_EQ(text, "A, C");
    p.SetDelimiter(";");
    p.GetItems()->GetItem(1)->SetShortDescription("b");
    // 3 is binary 011, so A and B are checked, and B is shown by its short description "b".
    p.FormatDisplayText(Variant(3), text, false);
    EXPECT_EQ(text, "A;b") << "the short description stands for the item";

    // A grayed state is no checked item; a text that does not parse checks nothing.
    p.SetShowEmptyText(true);
    // In the states-string format there is one character per item. In "201", A is grayed (2), B is
    // unchecked (0) and C is checked (1), so only C is named.
    p.SetEditValueFormat(cvfStatesString);
    p.FormatDisplayText(Variant("201"), text, false);
    EXPECT_EQ(text, "C");
    p.FormatDisplayText(Variant("x1"), text, false);
    EXPECT_EQ(text, "None selected");
}

TEST_F(CheckComboBoxTest, TheValueFollowsTheStatesThroughDeletionAndFormatChanges) {
    Make();
    combo->GetProperties()->SetDelimiter(", ");
    // 5 is binary 101: A and C are checked, and B is unchecked.
    combo->SetEditValue(Variant(5));
    EXPECT_EQ(combo->GetText(), "A, C");
    EXPECT_EQ(combo->GetStates(), (TcxCheckStates{cbsChecked, cbsUnchecked, cbsChecked}));

    // Once B is gone, C moves to index 1, so the mask becomes binary 11, which is 3.
    combo->GetProperties()->GetItems()->Delete(1);
    EXPECT_EQ(combo->GetStates(), (TcxCheckStates{cbsChecked, cbsChecked}));
    EXPECT_EQ(combo->GetEditValue().AsInt64(), 3) << "A and C keep their states at their new places";
    EXPECT_EQ(combo->GetText(), "A, C");

    // D is added unchecked, so in the indices format only 0 and 1 follow the leading ';', and D is
    // not named in the text.
    combo->GetProperties()->GetItems()->AddCheckItem()->SetDescription("D");
    combo->GetProperties()->SetEditValueFormat(cvfIndices);
    EXPECT_EQ(combo->GetEditValue().AsString(), ";0,1");
    EXPECT_EQ(combo->GetText(), "A, C");
}

TEST_F(CheckComboBoxTest, AFormatThatCannotHoldAGrayedStateIsRefused) {
    Make();
    combo->GetProperties()->SetEditValueFormat(cvfStatesString);
    // "210": A is grayed, B is checked and C is unchecked, so the text names only B.
    combo->SetEditValue(Variant("210"));
    EXPECT_EQ(combo->GetText(), "B");
    // An integer mask has no room for A's grayed state, so switching to it throws. The format and
    // the stored string both stay as they were.
    EXPECT_THROW(combo->GetProperties()->SetEditValueFormat(cvfInteger), EConvertError);
    EXPECT_EQ(combo->GetProperties()->GetEditValueFormat(), cvfStatesString);
    EXPECT_EQ(combo->GetEditValue().AsString(), "210") << "nothing stored is lost";
}

TEST_F(CheckComboBoxTest, AClickAnywhereOnARowTogglesItOnReleaseOverTheSameRow) {
    Make();
    TcxCustomCheckComboBoxListBox* list = Open();
    ASSERT_NE(list, nullptr);
    // Pressing records row 0 as the pressed check; the state only changes on the release.
    Press(RowPoint(list, 0), true);
    EXPECT_EQ(list->GetPressedCheck(), 0);
    Press(RowPoint(list, 0), false);
    // Releasing over the same row toggles A, giving mask 1 (bit 0).
    EXPECT_EQ(combo->GetEditValue().AsInt64(), 1);
    EXPECT_EQ(combo->GetText(), "A");
    EXPECT_TRUE(combo->GetDroppedDown()) << "the list stays open for more";

    Press(RowPoint(list, 1), true);
    // Pressing on B and releasing on C toggles neither item, but it does make C (key 2) the
    // current row.
    Press(RowPoint(list, 2), false);
    EXPECT_EQ(combo->GetEditValue().AsInt64(), 1) << "a release over another row toggles nothing";
    EXPECT_EQ(combo->GetLookupData()->GetCurrentKey(), 2);

    // The list stays open after a toggle and Escape closes it without taking anything back.
    Key(VK_ESCAPE);
    EXPECT_FALSE(combo->GetDroppedDown());
    EXPECT_EQ(combo->GetEditValue().AsInt64(), 1);
}

TEST_F(CheckComboBoxTest, ArrowsMoveTheSelectionAndSpaceTogglesIt) {
    Make();
    // C (index 2) is disabled before the list opens.
    combo->GetProperties()->GetItems()->GetItem(2)->SetEnabled(false);
    TcxCustomCheckComboBoxListBox* list = Open();
    ASSERT_NE(list, nullptr);
    Key(VK_DOWN);
    const int selected = list->GetItemIndex();
    ASSERT_GE(selected, 0);
    // Space is sent as typed text. A second Space undoes the first, and the selection stays on the
    // same row.
    display.TypeText(" ");
    Pump();
    EXPECT_EQ(combo->GetItemState(selected), cbsChecked);
    EXPECT_EQ(list->GetItemIndex(), selected) << "the selection stays where it is";
    display.TypeText(" ");
    Pump();
    EXPECT_EQ(combo->GetItemState(selected), cbsUnchecked);

    // Selecting the disabled row directly still lets Space reach it, but its state does not
    // change.
    list->SetItemIndex(2);
    display.TypeText(" ");
    Pump();
    EXPECT_EQ(combo->GetItemState(2), cbsUnchecked) << "a disabled item cannot be toggled";
}

TEST_F(CheckComboBoxTest, OnClickCheckBlocksTheItemItRefusesAndGrayedTogglesToUnchecked) {
    Make();
    // The handler refuses item 1 (B) only. Refused toggles leave the state untouched.
    combo->GetProperties()->OnClickCheck = [](TObject*, int index, bool& allow) { allow = index != 1; };
    combo->GetProperties()->SetEditValueFormat(cvfStatesString);
    // "200": A is grayed, and B and C are unchecked.
    combo->SetEditValue(Variant("200"));
    TcxCustomCheckComboBoxListBox* list = Open();
    ASSERT_NE(list, nullptr);
    list->ToggleItem(1);
    EXPECT_EQ(combo->GetItemState(1), cbsUnchecked);
    list->ToggleItem(0);
    EXPECT_EQ(combo->GetItemState(0), cbsUnchecked) << "grayed becomes unchecked, never the other way";
    list->ToggleItem(2);
    // After the three toggles, A is unchecked (from grayed), B is left as it was, and C is
    // checked, giving "001". The change counts as made since the editor was entered.
    EXPECT_EQ(combo->GetEditValue().AsString(), "001");
    EXPECT_TRUE(combo->IsChangedSinceEnter());
}

TEST_F(CheckComboBoxTest, TypingAndPastingLeaveTheText) {
    Make();
    // 2 is binary 010, so only B is checked.
    combo->SetEditValue(Variant(2));
    // Typing a character, Backspace and Delete all leave the text built from the states unchanged.
    for (std::uint16_t vk : {std::uint16_t('X'), std::uint16_t(VK_BACK), std::uint16_t(VK_DELETE)}) Key(vk);
    EXPECT_EQ(combo->GetText(), "B");
    // AcceptText refuses "A", and validating the input afterwards keeps mask 2.
    EXPECT_FALSE(combo->AcceptText("A"));
    EXPECT_EQ(combo->GetEditValue().AsInt64(), 2);
    ASSERT_TRUE(combo->ValidateInput(false));
    EXPECT_EQ(combo->GetEditValue().AsInt64(), 2) << "the text is never read back as a value";
}

TEST_F(CheckComboBoxTest, RowsAreAtLeastTheCheckHighAndTheTextStartsAfterIt) {
    Make();
    // A row height of 10 is below the check's height, so the row grows to the check height plus 2.
    combo->GetProperties()->SetItemHeight(10);
    TcxCustomCheckComboBoxListBox* list = Open();
    ASSERT_NE(list, nullptr);
    const TSize check = list->GetNetCheckSize();
    // For example, a check 13 high gives rows max(10, 15) = 15 high.
    EXPECT_EQ(list->GetItemHeight(0), std::max(10, check.cy + 2));
    const TRect row{0, 30, 100, 45};
    const TRect r = list->GetCheckRect(row, false);
    // The check is centred in a 15-pixel row starting at 30: a check 13 high gets Top 30 + 1 = 31.
    EXPECT_EQ(r.Top, 30 + (15 - check.cy) / 2);
    EXPECT_EQ(r.Width(), check.cx);
    // For this row, which is 15 high from Left 0, the text starts at 17.
    EXPECT_EQ(TcxCheckPaintHelper::GetTextRect(row).Left, 15 + 2);
}

TEST_F(CheckComboBoxTest, TheUnitKeepsTheTickMaskItsRowsPaintWith) {
    // With the check group unit finalized, the mask is still there while the check combo box unit
    // stays initialized.
    FinalizeCheckGroupUnit();
    EXPECT_NE(CheckMarkMask(), nullptr) << "flat looks draw their ticks through it";
    // Initialized again so that the destructor's FinalizeCheckGroupUnit stays paired with an
    // initialization.
    InitializeCheckGroupUnit();
}

TEST_F(CheckComboBoxTest, FilterEditorsAreCheckComboBoxesOfTheColumnsCaptionsAndFormat) {
    ASSERT_EQ(GetFilterEditHelperRegistry()->LookupHelperClass(TcxCheckComboBoxProperties::StaticClass()),
              TcxFilterCheckComboBoxHelper::StaticClass());
    ASSERT_EQ(GetFilterEditHelperRegistry()->LookupHelperClass(TcxCheckGroupProperties::StaticClass()),
              TcxFilterCheckGroupHelper::StaticClass());

    // A check group whose captions A, B and C become the filter's item descriptions, with integer
    // format and a 24×12 glyph to be carried over.
    TcxCheckGroupProperties group(nullptr);
    for (const char* name : {"A", "B", "C"}) group.GetItems()->Add()->SetCaption(name);
    group.SetEditValueFormat(cvfInteger);
    group.GetGlyph()->SetSize(24, 12);
    const auto* groupHelper = FilterEditHelper(TcxFilterCheckGroupHelper::StaticClass());
    TcxCheckComboBoxProperties filter(nullptr);
    groupHelper->PrepareFilterProperties(&filter, &group, groupHelper->KeepsEditButtons());
    ASSERT_EQ(filter.GetItems()->GetCount(), 3);
    EXPECT_EQ(filter.GetItems()->GetItem(2)->GetDescription(), "C");
    EXPECT_EQ(filter.GetEditValueFormat(), cvfInteger);
    std::string text;
    // Mask 5 names A and C, joined by the filter's own ";".
    filter.FormatDisplayText(Variant(5), text, false);
    EXPECT_EQ(text, "A;C");
    // Exactly one button is expected on the prepared filter editor.
    EXPECT_EQ(filter.GetButtons()->GetCount(), 1);
    EXPECT_EQ(filter.GetDropDownListStyle(), lsFixedList);
    ASSERT_TRUE(filter.HasGlyph());
    EXPECT_EQ(filter.GetGlyph()->GetWidth(), 24);

    TcxCheckComboBoxProperties source(nullptr);
    AddItems(source, {"X", "Y"});
    source.GetItems()->GetItem(0)->SetShortDescription("x");
    source.SetEditValueFormat(cvfCaptions);
    const auto* comboHelper = FilterEditHelper(TcxFilterCheckComboBoxHelper::StaticClass());
    TcxCheckComboBoxProperties filter2(nullptr);
    // From a check combo box source only the descriptions are copied, so X's short description "x"
    // is not brought over. The captions format is kept.
    comboHelper->PrepareFilterProperties(&filter2, &source, comboHelper->KeepsEditButtons());
    ASSERT_EQ(filter2.GetItems()->GetCount(), 2);
    EXPECT_EQ(filter2.GetItems()->GetItem(0)->GetShortDescription(), "") << "descriptions only";
    EXPECT_EQ(filter2.GetEditValueFormat(), cvfCaptions);

    // Equal, NotEqual, Blanks and NonBlanks make up the basic set. Passing true to
    // GetAllowedOperators adds the bits 0x6000.
    const TcxFilterControlOperators basic = FilterOperatorBit(fcoEqual) | FilterOperatorBit(fcoNotEqual) |
                                            FilterOperatorBit(fcoBlanks) | FilterOperatorBit(fcoNonBlanks);
    EXPECT_EQ(basic, 0x606u);
    EXPECT_EQ(comboHelper->GetAllowedOperators(&source, nullptr, false), basic);
    EXPECT_EQ(comboHelper->GetAllowedOperators(&source, nullptr, true), basic | 0x6000u);
}

TEST_F(CheckComboBoxTest, EveryChecksHelperOffersEqualityAndBlanksAndWithTheExtendedFlagInLists) {
    // Operators 1, 2, 9, 10: bits 2 + 4 + 512 + 1024 = 1542; 13 and 14 add 8192 + 16384 = 24576.
    constexpr TcxFilterControlOperators basic = 1542, lists = 24576;
    TcxCheckGroupProperties group(nullptr);
    TcxCheckComboBoxProperties combo(nullptr);
    // Each helper is paired with a source. The base checks helper is given check combo box
    // properties, and all three must offer a check combo box as the filter editor.
    struct {
        const TMetaClass* helper;
        TcxCustomEditProperties* source;
    } const cases[] = {{TcxFilterChecksHelper::StaticClass(), &combo},
                       {TcxFilterCheckComboBoxHelper::StaticClass(), &combo},
                       {TcxFilterCheckGroupHelper::StaticClass(), &group}};
    for (const auto& c : cases) {
        const auto* helper = FilterEditHelper(c.helper);
        EXPECT_EQ(helper->GetAllowedOperators(c.source, nullptr, false), basic) << c.helper->ClassName();
        EXPECT_EQ(helper->GetAllowedOperators(c.source, nullptr, true), basic | lists) << c.helper->ClassName();
        EXPECT_EQ(helper->GetEditorClassForFilter(c.source, nullptr), TcxCheckComboBoxProperties::StaticClass());
    }
    // The base helper knows no captions: a captions-format editor without items.
    TcxCheckGroupProperties source(nullptr);
    for (const char* name : {"A", "B"}) source.GetItems()->Add()->SetCaption(name);
    // The source uses the integer format, yet the base helper still gives the filter the captions
    // format.
    source.SetEditValueFormat(cvfInteger);
    const auto* base = FilterEditHelper(TcxFilterChecksHelper::StaticClass());
    TcxCheckComboBoxProperties filter(nullptr);
    base->PrepareFilterProperties(&filter, &source, base->KeepsEditButtons());
    EXPECT_EQ(filter.GetEditValueFormat(), cvfCaptions);
    EXPECT_EQ(filter.GetItems()->GetCount(), 0);
}

} // namespace
} // namespace zorvy::test
