// The lookup editor's base without a grid or a dataset: the display column kept within the columns, the
// navigation keys, a typed text becoming a key, completion in the row's own letter case, and stepping
// through the rows (wrapping only when asked). The list is a data controller of two text columns whose
// keys are record indexes.
#include "controls/editors/lookup/LookupEdit.h"

#include "controls/datacontroller/DataController.h"
#include "platform/win/VirtualKeys.h"
#include "tests/controls/editors/EditorsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zorvy::test {
namespace {

// Lookup properties whose list is a data controller of their own: names in column 0, codes in column 1;
// a key's text is its record's text in the display column.
class TListLookupProperties : public TcxCustomLookupEditProperties {
    ZORVY_CLASS(TListLookupProperties, TcxCustomLookupEditProperties)
  public:
    // Builds two string-typed columns, each backed by a TObject that items_ owns, then appends
    // five records inside one BeginUpdate/EndUpdate pair; record indexes double as keys, so Apple
    // is 0, Cherry 2 and Elder 4.
    explicit TListLookupProperties(TPersistent* owner) : TcxCustomLookupEditProperties(owner), list_(nullptr) {
        for (int i = 0; i < 2; ++i) {
            items_.push_back(std::make_unique<TObject>());
            list_.AddItem(items_.back().get())->ChangeValueType(&cxStringValueType);
        }
        const char* rows[][2] = {{"Apple", "A1"}, {"Banana", "B2"}, {"Cherry", "C3"}, {"Date", "D4"}, {"Elder", "E5"}};
        list_.BeginUpdate();
        for (const auto& row : rows) {
            const int r = list_.AppendRecord();
            list_.SetValue(r, 0, Variant(row[0]));
            list_.SetValue(r, 1, Variant(row[1]));
        }
        list_.EndUpdate();
    }
    // The count comes from items_, so it is 2, which is the bound the display column index is held
    // within in the first test.
    int GetListColumnCount() const override { return static_cast<int>(items_.size()); }
    TcxCustomDataController* GetListDataController() const override { return &list_; }
    // A null key gives an empty text; any other key is read as a record index, and an index
    // outside the records or an effective column of -1 also gives an empty text. For example, key
    // 2 reads "Cherry" in column 0 and "C3" in column 1.
    std::string GetDisplayText(const Variant& key) override {
        if (key.IsNull()) return {};
        const int column = GetEffectiveDisplayColumnIndex();
        const int r = key.AsInteger();
        return r >= 0 && r < list_.GetRecordCount() && column >= 0 ? list_.GetDisplayText(r, column) : std::string();
    }

  private:
    // Declared before list_, so it is destroyed after the controller whose items point at these
    // objects.
    std::vector<std::unique_ptr<TObject>> items_;
    // Mutable because GetListDataController is const yet hands out a non-const pointer to it.
    mutable TcxDataController list_;
};

class LookupEditTest : public EditorsTest {
  protected:
    // The editor is created with TListLookupProperties as its properties class, so its list is the
    // five-row controller above; showing and pumping the form gives it a window before any test
    // runs.
    LookupEditTest() {
        form = NewForm();
        edit = new TcxCustomLookupEdit(form, false, TListLookupProperties::StaticClass());
        edit->SetParent(form);
        edit->SetBounds(10, 10, 150, 21);
        form->Show();
        Pump();
    }
    TcxCustomLookupEditProperties* Props() const { return edit->GetLookupProperties(); }
    TcxCustomLookupEditLookupData* Data() const { return edit->GetLookupEditData(); }
    // -1 stands for "no current key", so each test can compare plain integers.
    int Key() const {
        const Variant key = Data()->GetCurrentKey();
        return key.IsNull() ? -1 : key.AsInteger();
    }

    TForm* form;
    TcxCustomLookupEdit* edit;
};

// With two columns, 5 is stored as 1 (the last column) and -3 as 0. Properties with no owner and
// no columns have no column to show, so the effective index is -1.
TEST_F(LookupEditTest, TheDisplayColumnStaysWithinTheColumns) {
    struct {
        int set, stored;
    } const cases[] = {{1, 1}, {5, 1}, {-3, 0}, {0, 0}};
    for (const auto& c : cases) {
        Props()->SetDisplayColumnIndex(c.set);
        EXPECT_EQ(Props()->GetDisplayColumnIndex(), c.stored) << c.set;
        EXPECT_EQ(Props()->GetEffectiveDisplayColumnIndex(), c.stored) << c.set;
    }
    TcxCustomLookupEditProperties bare(nullptr); // no columns at all
    EXPECT_EQ(bare.GetEffectiveDisplayColumnIndex(), -1);
}

// Up, Down, PgUp and PgDn navigate only without Alt; Home and End navigate only with Ctrl; Left
// and Return never do.
TEST_F(LookupEditTest, OnlyTheRowKeysNavigate) {
    struct {
        std::uint16_t key;
        TShiftState shift;
        bool navigates;
    } const cases[] = {
        {VK_UP, 0, true},        {VK_DOWN, 0, true},       {VK_PRIOR, 0, true},      {VK_NEXT, 0, true},
        {VK_DOWN, ssAlt, false}, {VK_PRIOR, ssAlt, false}, {VK_HOME, 0, false},      {VK_END, 0, false},
        {VK_HOME, ssCtrl, true}, {VK_END, ssCtrl, true},   {VK_LEFT, 0, false},      {VK_RETURN, 0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Props()->IsNavigationKey(c.key, c.shift), c.navigates) << c.key << " " << c.shift;
}

// TextToEditValue also moves the current key, so Key() reads 2 afterwards. The lookup matches a
// whole text in the display column: after switching to column 1, "D4" finds record 3, and "Date"
// no longer matches anything.
TEST_F(LookupEditTest, ATypedTextBecomesTheKeyOfItsRow) {
    EXPECT_EQ(VarToStr(edit->TextToEditValue(Variant("Cherry"))), "2");
    EXPECT_EQ(Key(), 2);
    EXPECT_EQ(VarToStr(edit->TextToEditValue(Variant("Cherry"))), "2") << "the current key's own text";
    EXPECT_TRUE(edit->TextToEditValue(Variant("Cher")).IsNull()) << "only a whole text finds a row";
    EXPECT_TRUE(edit->TextToEditValue(Variant("Fig")).IsNull());
    Props()->SetDisplayColumnIndex(1);
    EXPECT_EQ(VarToStr(edit->TextToEditValue(Variant("D4"))), "3") << "texts of the display column";
    EXPECT_TRUE(edit->TextToEditValue(Variant("Date")).IsNull());
}

// FindCompletion rewrites the typed text in place with the found row's letters and puts the rest
// of that row's text in tail. The cases share the editor, so the miss on "x" leaves the key at 4,
// which was set by the "e" case before it.
TEST_F(LookupEditTest, CompletionTakesTheRowsOwnLetterCase) {
    struct {
        const char* typed;
        bool found;
        const char* text;
        const char* tail;
        int key;
    } const cases[] = {
        {"ba", true, "Ba", "nana", 1},
        {"CHERRY", true, "Cherry", "", 2},
        {"e", true, "E", "lder", 4},
        {"x", false, "x", "", 4}, // nothing found: the key stays
    };
    for (const auto& c : cases) {
        // tail starts empty in each case, so a tail left from an earlier case cannot pass for a
        // new one.
        std::string text = c.typed, tail;
        EXPECT_EQ(Data()->FindCompletion(text, tail, false, false), c.found) << c.typed;
        EXPECT_EQ(text, c.text) << c.typed;
        EXPECT_EQ(tail, c.tail) << c.typed;
        EXPECT_EQ(Key(), c.key) << c.typed;
    }
}

TEST_F(LookupEditTest, SteppingMovesThroughTheRowsAndWrapsOnlyWhenAsked) {
    // Two drop-down rows make a page two rows long: PageDown from 0 lands on 2, and PageUp from 3
    // lands on 1.
    Props()->SetDropDownRows(2);
    struct {
        int from;
        TcxEditLookupDirection direction;
        bool wrap;
        int to;
    } const cases[] = {
        {2, eldNext, false, 3},     {2, eldPrevious, false, 1}, {4, eldNext, false, 4}, {4, eldNext, true, 0},
        {0, eldPrevious, false, 0}, {0, eldPrevious, true, 4},  {0, eldPageDown, false, 2}, {3, eldPageUp, false, 1},
        {2, eldFirst, false, 0},    {2, eldLast, false, 4},
    };
    for (const auto& c : cases) {
        // Each case sets its own starting key, so the order of the cases does not matter. Next
        // from 4 and Previous from 0 stay where they are unless wrap is set; with wrap they go to
        // 0 and 4.
        Data()->SetCurrentKey(Variant(c.from));
        Data()->StepItem(c.direction, c.wrap);
        EXPECT_EQ(Key(), c.to) << c.from << " by " << int(c.direction) << (c.wrap ? " wrapping" : "");
        // Each step also leaves the focused row selected.
        EXPECT_TRUE(Data()->IsFocusedRowSelected());
    }
}

} // namespace
} // namespace zorvy::test
