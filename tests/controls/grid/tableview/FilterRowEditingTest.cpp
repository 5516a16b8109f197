// Typing into the filter row: the immediate filter at each keystroke and Escape back to the value
// held when the cell was entered; the filter applied when the cell is left otherwise.
#include "controls/datacontroller/DataController.h"
#include "controls/editors/framework/Edit.h"
#include "controls/grid/table/input/EditingController.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/model/TableViewOptions.h"
#include "controls/grid/view/GridSite.h"
#include "platform/win/VirtualKeys.h"
#include "tests/controls/grid/tableview/TableViewFixture.h"

namespace zorvy::test {
namespace {

// Drives the filter row of a two-column, four-record table with simulated keys and reads back the
// editor and the shown row count after each step. The fixture lays out the grid, shows the filter
// row and the form, and gives the grid's site focus, pumping messages after each so the view is
// ready before keys arrive. Each test sets how the filter row applies changes and then calls
// EnterFilterCell. Type and Key pump after every input, so the row counts are read after the data
// has refiltered.
class FilterRowEditing : public TableViewTest {
  protected:
    FilterRowEditing() {
        form->SetBounds(0, 0, 500, 300);
        grid->SetBounds(0, 0, 400, 250);
        name = AddColumn("Name");
        AddColumn("Other");
        Fill({{"abc", "1"}, {"abd", "2"}, {"b", "3"}, {"xy", "4"}});
        view->GetFilterRow()->SetVisible(true);
        form->Show();
        Pump();
        view->GetSite()->SetFocus();
        Pump();
    }
    TcxGridTableController* Controller() { return static_cast<TcxGridTableController*>(view->GetController()); }
    // Can be null, so the tests assert an open editor before they read its value.
    TcxCustomEdit* Edit() { return Controller()->GetEditingController()->GetEdit(); }
    // The filter row's cell of the name column, reached by keys from the first record.
    void EnterFilterCell() {
        // Record 0 and the name column come first so that VK_UP from the top data row lands in the
        // filter row above it, in the name column.
        Controller()->FocusRowIndex(0);
        Controller()->SetFocusedItem(name);
        display.PressKey(VK_UP);
        Pump();
        // An ASSERT in a void helper only returns from the helper, so the calling test goes on
        // after a failure.
        ASSERT_TRUE(Controller()->IsFilterRowFocused());
    }
    void Type(const std::string& text) {
        display.TypeText(text);
        Pump();
    }
    void Key(std::uint16_t key) {
        display.PressKey(key);
        Pump();
    }
    // Counts the rows shown after filtering, not the stored records; the last test compares it
    // with GetRecordCount.
    int Rows() { return Data()->GetRowCount(); }

    TcxGridColumn* name;
};

TEST_F(FilterRowEditing, TheImmediateFilterFiltersAtEveryKeystrokeAndEscapeUndoesTheTyping) {
    view->GetFilterRow()->SetApplyChanges(fracImmediately);
    EnterFilterCell();
    // "a" keeps 2 of the 4 rows, "ab" still 2, "abc" only 1.
    Type("a");
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Rows(), 2) << "abc and abd";
    EXPECT_TRUE(Controller()->IsFilterRowFocused());
    Type("b");
    EXPECT_EQ(Rows(), 2);
    Type("c");
    EXPECT_EQ(Rows(), 1);
    ASSERT_NE(Edit(), nullptr) << "the editor stays open while the data refilters";
    EXPECT_EQ(Edit()->GetCurrentValue(), Variant(std::string("abc")));

    // Escape goes back to the value held on entry, which was empty, so all four rows return and
    // focus stays in the filter row.
    Key(VK_ESCAPE);
    EXPECT_EQ(Rows(), 4) << "the cell held no value when it was entered";
    EXPECT_TRUE(Controller()->IsFilterRowFocused());
}

TEST_F(FilterRowEditing, EscapeRestoresAValueTheCellHeldWhenEntered) {
    view->GetFilterRow()->SetApplyChanges(fracImmediately);
    // Setting the value directly filters before the cell is entered, leaving the one "b" row.
    name->SetFilterRowEditValue(Variant(std::string("b")));
    ASSERT_EQ(Rows(), 1);
    EnterFilterCell();
    // F2 opens the editor on the existing text, and Backspace then removes its one character,
    // leaving the cell empty.
    Key(VK_F2);
    ASSERT_NE(Edit(), nullptr);
    Key(VK_BACK);
    EXPECT_EQ(Rows(), 4) << "an empty cell filters nothing";
    Key(VK_ESCAPE);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(name->GetFilterRowEditValue(), Variant(std::string("b")));
}

TEST_F(FilterRowEditing, OnCellExitTheFilterWaitsForEnterAndAReadOnlyColumnStillFilters) {
    view->GetFilterRow()->SetApplyChanges(fracOnCellExit);
    // With editing off for the column, the filter row is still expected to open an editor on it.
    name->GetOptions()->SetEditing(false);
    EnterFilterCell();
    Type("xy");
    ASSERT_NE(Edit(), nullptr) << "a read-only column takes a filter value";
    EXPECT_EQ(Rows(), 4) << "nothing filters while typing";
    // Enter applies the filter and only "xy" matches; the value goes to the filter, not into a
    // record.
    Key(VK_RETURN);
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(Controller()->IsFilterRowFocused());
    EXPECT_EQ(Data()->GetRecordCount(), 4) << "no record was written";
}

} // namespace
} // namespace zorvy::test
