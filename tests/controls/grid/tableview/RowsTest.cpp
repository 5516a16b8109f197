// The table view's rows: the class each data-controller row gets, the filter row's conditions,
// the group rows' texts and expansion keys, and the view data's special rows.
#include "controls/datacontroller/DataFilter.h"
#include "controls/datacontroller/FilterOperators.h"
#include "platform/win/VirtualKeys.h"
#include "tests/controls/grid/tableview/TableViewFixture.h"

namespace zorvy::test {
namespace {

// Red holds abc, abd, xyz, abc across the four records, so the filter and grouping checks below
// can count rows: two abc, one abd, one xyz.
class GridTableRows : public TableViewTest {
  protected:
    GridTableRows() {
        issue = AddColumn("Issue");
        red = AddColumn("Red");
        Fill({{"2026001", "abc"}, {"2026002", "abd"}, {"2026003", "xyz"}, {"2026004", "abc"}});
    }
    // Making the filter row visible is what creates the view data's filter row, so it is returned
    // after SetVisible.
    TcxGridFilterRow* ShowFilterRow() {
        view->GetFilterRow()->SetVisible(true);
        return view->GetViewData()->GetFilterRow();
    }
    // The filter item linked to the Red column, or nullptr when the column has no condition.
    TcxFilterCriteriaItem* Condition() const { return Data()->GetFilter().FindItemForLink(red); }
    TcxGridColumn* issue;
    TcxGridColumn* red;
};

TEST_F(GridTableRows, TheFilterRowTurnsTypedTextsIntoConditions) {
    TcxGridFilterRow* row = ShowFilterRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(view->GetViewData()->FindRecordOfKind(rkFilter, 0), row);
    EXPECT_EQ(view->GetViewData()->RecordKindOf(row), rkFilter);
    // The filter row has no data record behind it, so its record index is -1.
    EXPECT_EQ(row->GetRecordIndex(), -1);

    struct Case {
        const char* typed;
        TcxFilterOperatorCode expected;
        int rowsLeft;
    } cases[] = {{"ab%", ocLike, 3}, {"abc", ocEqual, 2}, {"x_z", ocLike, 1}};
    for (const Case& c : cases) {
        row->SetValue(red->GetIndex(), Variant(std::string(c.typed)));
        ASSERT_NE(Condition(), nullptr) << c.typed;
        EXPECT_EQ(Condition()->GetOperatorKind(), c.expected) << c.typed;
        EXPECT_EQ(Data()->GetFilter().GetRoot()->GetCount(), 1) << "one condition replaces the column's others";
        EXPECT_TRUE(Data()->GetFilter().GetActive());
        EXPECT_EQ(Data()->GetRowCount(), c.rowsLeft) << c.typed;
        EXPECT_EQ(row->GetDisplayText(red->GetIndex()), c.typed);
    }
    // An empty text removes the column's condition, and all four rows come back.
    row->SetValue(red->GetIndex(), Variant(std::string()));
    EXPECT_EQ(Condition(), nullptr);
    EXPECT_EQ(Data()->GetRowCount(), 4);
}

// The handler swaps the list entry for xyz with one displayed as "ball xyz". Typing xyz must give
// the condition that display text, while "nothing", which matches no value in the list, keeps the
// text as typed.
TEST_F(GridTableRows, AFilterRowValueTakesTheTextItsColumnsValueListShows) {
    // The column's filter drop-down names one of its values differently from the editor.
    red->OnGetFilterValues = [](TcxCustomGridTableItem*, TcxDataFilterValueList* values) {
        const int index = values->FindItemByKindAndValue(fvkValue, Variant(std::string("xyz")));
        ASSERT_GE(index, 0);
        values->Delete(index);
        values->Add(fvkValue, Variant(std::string("xyz")), "ball xyz", false);
    };
    TcxGridFilterRow* row = ShowFilterRow();
    struct Case {
        const char* typed;
        const char* condition;
    } cases[] = {{"xyz", "ball xyz"}, {"nothing", "nothing"}};
    for (const Case& c : cases) {
        row->SetValue(red->GetIndex(), Variant(std::string(c.typed)));
        ASSERT_NE(Condition(), nullptr) << c.typed;
        EXPECT_EQ(Condition()->GetDisplayValue(), c.condition) << "a value the data lacks keeps the editor's text";
    }
}

// A condition added with ocGreater is not one the row edits, so its cell shows no text and a null
// value.
TEST_F(GridTableRows, TheFilterRowShowsNoConditionOfAnotherOperator) {
    TcxGridFilterRow* row = ShowFilterRow();
    Data()->GetFilter().AddItem(nullptr, red, ocGreater, Variant(std::string("abc")), "abc");
    EXPECT_EQ(row->GetDisplayText(red->GetIndex()), "");
    EXPECT_TRUE(row->GetValue(red->GetIndex()).IsNull());
    // The like operator applies only to string values, so an integer gets the equal operator
    // instead.
    EXPECT_TRUE(row->IsOperatorSupported(ocEqual, Variant(int32_t(3))));
    EXPECT_TRUE(row->IsOperatorSupported(ocLike, Variant(std::string("a"))));
    EXPECT_FALSE(row->IsOperatorSupported(ocLike, Variant(int32_t(3))));
    EXPECT_EQ(row->GetOperatorForValue(Variant(int32_t(3)), true), ocEqual);
}

// Hiding the row must free it, not just hide it, so both lookups return nullptr.
TEST_F(GridTableRows, HidingTheFilterRowFreesIt) {
    ShowFilterRow();
    view->GetFilterRow()->SetVisible(false);
    EXPECT_EQ(view->GetViewData()->GetFilterRow(), nullptr);
    EXPECT_EQ(view->GetViewData()->FindRecordOfKind(rkFilter, 0), nullptr);
}

TEST_F(GridTableRows, EscapeLeavesTheFilterRow) {
    TcxGridFilterRow* row = ShowFilterRow();
    std::uint16_t key = VK_ESCAPE;
    // The key is passed by reference, and setting it to 0 marks it handled.
    row->KeyDown(key, 0);
    EXPECT_EQ(key, 0) << "the key is consumed";
}

TEST_F(GridTableRows, RowsGetTheClassOfWhatTheyShow) {
    EXPECT_EQ(view->GetViewData()->GetRecord(0)->ClassType(), TcxGridDataRow::StaticClass());
    // Grouping by Red turns record 0 into a group row, so the same index gets another row class.
    red->SetGroupIndex(0);
    EXPECT_EQ(view->GetViewData()->GetRecord(0)->ClassType(), TcxGridGroupRow::StaticClass());
    view->GetNewItemRow()->SetVisible(true);
    ASSERT_NE(view->GetViewData()->GetNewItemRecord(), nullptr);
    EXPECT_EQ(view->GetViewData()->GetNewItemRecord()->ClassType(), TcxGridNewItemRow::StaticClass());
    auto* newItemRow = static_cast<TcxCustomGridRow*>(view->GetViewData()->GetNewItemRecord());
    EXPECT_TRUE(newItemRow->IsNewItemRow());
    EXPECT_FALSE(newItemRow->IsPlainDataRow());
}

TEST_F(GridTableRows, AGroupRowShowsCaptionValueAndSummary) {
    red->SetGroupIndex(0);
    auto* row = dynamic_cast<TcxGridGroupRow*>(view->GetViewData()->GetRecord(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetGroupedColumn(), red);
    // The text is the caption, " : " and the group value. With no summary, the group text equals
    // the caption text, without a trailing blank.
    EXPECT_EQ(row->GetGroupCaptionText(), "Red : abc");
    EXPECT_EQ(row->GetGroupText(), "Red : abc") << "no summary: no trailing blank";

    // With the alternate caption and a count summary, the group text uses "Red balls" and appends
    // the count of the group's records: abc occurs twice, so COUNT=2.
    red->SetAlternateCaption("Red balls");
    red->GetSummary()->SetGroupKind(skCount);
    EXPECT_EQ(red->GetSummary()->GetGroupKind(), skCount);
    // The record is fetched again after the changes, as the test does after each change that
    // regroups, instead of reusing the earlier pointer.
    row = static_cast<TcxGridGroupRow*>(view->GetViewData()->GetRecord(0));
    EXPECT_EQ(row->GetGroupText(), "Red balls : abc (COUNT=2)");
}

// Red's values give three groups: abc, abd and xyz. Right expands the first group, adding its two
// abc rows (5). Left collapses it again (3).
TEST_F(GridTableRows, GroupRowsExpandByKeysUnlessAlwaysExpanded) {
    red->SetGroupIndex(0);
    auto* row = static_cast<TcxGridGroupRow*>(view->GetViewData()->GetRecord(0));
    ASSERT_FALSE(row->GetExpanded());
    std::uint16_t key = VK_RIGHT;
    row->KeyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(Data()->GetRowCount(), 3 + 2) << "three groups and the two rows of the first";
    row = static_cast<TcxGridGroupRow*>(view->GetViewData()->GetRecord(0));
    key = VK_LEFT;
    row->KeyDown(key, 0);
    EXPECT_EQ(Data()->GetRowCount(), 3);

    // Once groups are always expanded, the arrow keys and the multiply key are left unhandled and
    // the row count stays the same.
    Data()->SetOptions(Data()->GetOptions() | dcoGroupsAlwaysExpanded);
    row = static_cast<TcxGridGroupRow*>(view->GetViewData()->GetRecord(0));
    const int rows = Data()->GetRowCount();
    for (std::uint16_t pressed : {VK_LEFT, VK_RIGHT, VK_MULTIPLY}) {
        key = pressed;
        row->KeyDown(key, 0);
        EXPECT_EQ(key, pressed) << "not consumed";
        EXPECT_EQ(Data()->GetRowCount(), rows);
    }
}

// With fracImmediately, a text column turns "ab" into a like condition on "ab%", while the editor
// keeps "ab". A value that already ends in % gets no second wildcard. With fracOnCellExit, the
// text is applied as typed, as an equal condition.
TEST_F(GridTableRows, TheColumnAddsTheWildcardWhenFilteringAtOnce) {
    ShowFilterRow();
    view->GetFilterRow()->SetApplyChanges(fracImmediately);
    ASSERT_TRUE(red->SupportsLikeFiltering()) << "a text column";
    red->SetFilterRowEditValue(Variant(std::string("ab")));
    ASSERT_NE(Condition(), nullptr);
    EXPECT_EQ(Condition()->GetValue().AsString(), "ab%");
    EXPECT_EQ(Condition()->GetOperatorKind(), ocLike);
    EXPECT_EQ(red->GetFilterRowEditValue().AsString(), "ab") << "the editor shows the text as typed";
    red->SetFilterRowEditValue(Variant(std::string("ab%")));
    EXPECT_EQ(Condition()->GetValue().AsString(), "ab%") << "not doubled";
    view->GetFilterRow()->SetApplyChanges(fracOnCellExit);
    red->SetFilterRowEditValue(Variant(std::string("ab")));
    EXPECT_EQ(Condition()->GetOperatorKind(), ocEqual) << "applied on leaving the cell: as typed";
}

} // namespace
} // namespace zorvy::test
