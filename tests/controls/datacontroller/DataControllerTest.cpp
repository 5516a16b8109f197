/*
 * Exercises a data controller with three typed items through its public calls: sorting, grouping,
 * expanding, focus, selection, filtering, editing, field sharing and index checks. Each test
 * starts from the fixture, which adds one item per value type and counts layout notices, sorting
 * changes and grouping changes through the controller's event handlers. Fill appends records
 * inside one update batch, and Rows flattens the visible rows into one vector, so a whole layout
 * is checked in one assertion. Within a test the order of calls matters: later expectations rest
 * on the sort, grouping, focus and selection set by earlier steps.
 */
#include "controls/datacontroller/DataController.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

using namespace zorvy;

namespace {

// A controller with items Number (Integer), Name (String) and Amount (Float).
class DataControllerFixture : public ::testing::Test {
  protected:
    // The controller gets no owner. Its items are plain objects whose raw pointers it receives,
    // while items_ keeps ownership of them.
    DataControllerFixture() : controller_(nullptr) {
        for (auto* type : {&cxIntegerValueType, &cxStringValueType, &cxFloatValueType}) {
            items_.push_back(std::make_unique<TObject>());
            // Item indexes follow insertion order: 0 is Number (Integer), 1 is Name (String) and 2
            // is Amount (Float). The tests address the items by these numbers.
            controller_.AddItem(items_.back().get())->ChangeValueType(type);
        }
        // The handlers only count calls. Tests reset a counter just before the step they measure.
        controller_.OnUpdateControl = [this](TcxUpdateControlInfo&) { ++notices_; };
        controller_.OnSortingChanged = [this](TObject*) { ++sortingChanged_; };
        controller_.OnGroupingChanged = [this](TObject*) { ++groupingChanged_; };
    }
    // Appends one record per row of values (Null where a row is short).
    void Fill(const std::vector<std::vector<Variant>>& rows) {
        // The appends and values sit in one BeginUpdate/EndUpdate pair, which must stay balanced.
        // Cells past the end of a short row are never set, so they read as Null.
        controller_.BeginUpdate();
        for (const auto& row : rows) {
            int r = controller_.AppendRecord();
            for (size_t i = 0; i < row.size(); ++i)
                controller_.SetValue(r, static_cast<int>(i), row[i]);
        }
        controller_.EndUpdate();
    }
    // The record index of every row, -1 for a group row followed by its level.
    std::vector<int> Rows() {
        std::vector<int> rows;
        for (int row = 0; row < controller_.GetRowCount(); ++row) {
            TcxDataRowInfo info = controller_.GetRowInfo(row);
            // A row whose level is below the grouping depth is a group row. With no grouping the
            // depth is 0, so every row is a data row; with one grouping item, level 0 rows are
            // groups and level 1 rows are records.
            if (info.Level < controller_.GetGroupingItemCount()) {
                rows.push_back(-1);
                // The level tells nested groups apart: with two grouping levels an outer group
                // shows as -1, 0 and an inner one as -1, 1.
                rows.push_back(info.Level);
            } else {
                rows.push_back(info.RecordIndex);
            }
        }
        return rows;
    }

    // items_ is declared before controller_, so C++ destroys it after the controller, and the
    // items outlive the controller that points at them.
    std::vector<std::unique_ptr<TObject>> items_;
    TcxDataController controller_;
    // Counts OnUpdateControl calls, that is, layout notices.
    int notices_ = 0;
    int sortingChanged_ = 0, groupingChanged_ = 0;
};

using V = std::vector<int>;

} // namespace

TEST_F(DataControllerFixture, SortingIsStableAndSecondFieldsBreakTies) {
    // Records 0 to 2 hold (5,b), (3,a) and (5,a). With no sort, rows follow record order.
    Fill({{5, "b"}, {3, "a"}, {5, "a"}});
    EXPECT_EQ(Rows(), (V{0, 1, 2}));
    notices_ = 0;
    controller_.SetItemSortOrder(0, soAscending);
    // Ascending by Number gives 3 (record 1), then the two 5s in record order, 0 before 2.
    EXPECT_EQ(Rows(), (V{1, 0, 2}));
    // notices_ was reset at the step above, so this proves one sort order change raises exactly
    // one notice.
    EXPECT_EQ(notices_, 1) << "one layout notice";
    EXPECT_EQ(sortingChanged_, 1);
    controller_.SetItemSortOrder(0, soDescending);
    EXPECT_EQ(Rows(), (V{0, 2, 1})) << "ties keep ascending record order";
    controller_.SetItemSortOrder(1, soAscending);
    // Name becomes the second sort field: among the 5s, "a" (record 2) now comes before "b"
    // (record 0).
    EXPECT_EQ(Rows(), (V{2, 0, 1}));
    EXPECT_EQ(controller_.GetItemSortingIndex(1), 1);
    // ClearSorting brings back record order and resets each item's order to soNone.
    controller_.ClearSorting(false);
    EXPECT_EQ(Rows(), (V{0, 1, 2}));
    EXPECT_EQ(controller_.GetItemSortOrder(0), soNone);
}

// Nulls, NaNs and an order that contradicts itself must never crash or hang a sort.
TEST_F(DataControllerFixture, SortingSurvivesNullsNaNsAndABrokenCompare) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::vector<Variant>> rows;
    // i % 3 == 0 gives 67 NaNs (i = 0, 3, …, 198), i % 3 == 1 gives 67 Nulls (1, …, 199), and the
    // remaining 66 records hold i * 0.5.
    for (int i = 0; i < 200; ++i)
        rows.push_back({Variant::Null(), Variant::Null(),
                        i % 3 == 0 ? Variant(nan) : (i % 3 == 1 ? Variant::Null() : Variant(i * 0.5))});
    Fill(rows);
    controller_.SetItemSortOrder(2, soAscending);
    V order = Rows();
    ASSERT_EQ(order.size(), 200u);
    // Nulls first, then NaNs, then numbers, each in record order.
    EXPECT_EQ(order[0], 1);
    // The 67 Nulls fill rows 0 to 66, ending with record 199. The NaNs start at row 67 with record
    // 0, and the numbers fill rows 134 to 199, from record 2 to record 197.
    EXPECT_EQ(order[66], 199);
    EXPECT_EQ(order[67], 0);
    EXPECT_EQ(order[134], 2);
    EXPECT_EQ(order[199], 197);
    int calls = 0;
    controller_.OnCompare = [&](TcxCustomDataController*, int, int, int, const Variant&, const Variant&,
                                int& compare) {
        // The answer alternates between 1 and -1 on each call, whatever values are compared, so no
        // consistent order exists.
        compare = ++calls % 2 ? 1 : -1; // answers that contradict each other
    };
    controller_.SetItemSortOrder(0, soAscending);
    V shuffled = Rows();
    // Sorting a copy turns the check into an equality with 0 to 199. Any lost or doubled record
    // breaks it.
    std::sort(shuffled.begin(), shuffled.end());
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(shuffled[static_cast<size_t>(i)], i) << "every record is still listed once";
}

TEST_F(DataControllerFixture, CaseInsensitiveStringSorting) {
    // Byte order puts 'A' (record 3) before 'B' (1), 'a' (2) and 'b' (0).
    Fill({{1, "b"}, {2, "B"}, {3, "a"}, {4, "A"}});
    controller_.SetItemSortOrder(1, soAscending);
    EXPECT_EQ(Rows(), (V{3, 1, 2, 0})) << "byte order: upper case first";
    controller_.SetOptions(controller_.GetOptions() | dcoCaseInsensitive);
    // Setting the option re-sorts at once. Case-insensitive ties keep record order, so a before A
    // (records 2, 3) and b before B (0, 1).
    EXPECT_EQ(Rows(), (V{2, 3, 0, 1}));
}

TEST_F(DataControllerFixture, GroupingBuildsTheTreeAndExpandingMovesRows) {
    // Names A, B, A, B, A: grouping by Name gives group A with records 0, 2 and 4, and group B
    // with records 1 and 3.
    Fill({{1, "A", 1.0}, {2, "B", 1.0}, {3, "A", 2.0}, {4, "B", 1.0}, {5, "A", 1.0}});
    controller_.ChangeItemGroupIndex(1, 0);
    EXPECT_EQ(groupingChanged_, 1);
    EXPECT_EQ(Rows(), (V{-1, 0, -1, 0})) << "two collapsed groups";
    controller_.ChangeExpanding(0, true, false);
    EXPECT_EQ(Rows(), (V{-1, 0, 0, 2, 4, -1, 0}));
    // After group A opens, group B is row 4: row 0 is A and rows 1 to 3 are its records.
    controller_.ChangeExpanding(4, true, false);
    EXPECT_EQ(Rows(), (V{-1, 0, 0, 2, 4, -1, 0, 1, 3}));
    // A second level: within A, Amount 1 (records 0, 4) and 2 (record 2).
    controller_.ChangeItemGroupIndex(2, 1);
    controller_.FullExpand();
    // Five groups: A, A/1.0, A/2.0, B and B/1.0. The rows are A, A/1 with records 0 and 4, A/2
    // with record 2, then B and B/1 with records 1 and 3, so B sits at row 6.
    EXPECT_EQ(Rows(), (V{-1, 0, -1, 1, 0, 4, -1, 1, 2, -1, 0, -1, 1, 1, 3}));
    const TcxDataGroups& groups = controller_.GetDataControllerInfo().GetGroups();
    EXPECT_EQ(groups.GetCount(), 5);
    EXPECT_EQ(groups.GetItem(3)->RowIndex, 6) << "B";
    // Row 1 is the inner group A/1.0. Collapsing it hides records 0 and 4.
    controller_.ChangeExpanding(1, false, false);
    EXPECT_EQ(Rows(), (V{-1, 0, -1, 1, -1, 1, 2, -1, 0, -1, 1, 1, 3}));
    controller_.FullCollapse();
    EXPECT_EQ(controller_.GetRowCount(), 2);
    controller_.ClearGrouping();
    EXPECT_EQ(Rows(), (V{0, 1, 2, 3, 4}));
    // Once grouping is cleared there are five rows, 0 to 4, so row 5 is out of range.
    EXPECT_THROW(controller_.GetRowInfo(5), EcxInvalidDataControllerOperation);
}

TEST_F(DataControllerFixture, FocusFollowsItsRecordThroughSortsAndGroups) {
    // Records 0 to 3 hold 7/x, 3/y, 5/x and 1/y. Row 2 is record 2 while the rows are unsorted.
    Fill({{7, "x"}, {3, "y"}, {5, "x"}, {1, "y"}});
    controller_.SetFocusedRowIndex(2);
    EXPECT_EQ(controller_.GetFocusedRecordIndex(), 2);
    controller_.SetItemSortOrder(0, soAscending);
    EXPECT_EQ(controller_.GetFocusedRowIndex(), 2) << "1, 3, 5, 7: record 2 holds 5";
    controller_.SetItemSortOrder(0, soDescending);
    // Descending gives 7, 5, 3, 1, so record 2 (value 5) moves to row 1.
    EXPECT_EQ(controller_.GetFocusedRowIndex(), 1);
    EXPECT_EQ(controller_.GetFocusedRecordIndex(), 2);
    // Grouped and collapsed: the focused data row's group opens so it can stay focused.
    controller_.ChangeItemGroupIndex(1, 0);
    EXPECT_EQ(controller_.GetFocusedRecordIndex(), 2);
    EXPECT_EQ(controller_.GetRowInfo(controller_.GetFocusedRowIndex()).Level, 1);
    // Group x lists records 0 and 2, still sorted descending (7 then 5) and opened for the focus.
    // Group y stays collapsed.
    EXPECT_EQ(Rows(), (V{-1, 0, 0, 2, -1, 0}));
    // Collapsing the group moves the focus to the group row.
    controller_.ChangeExpanding(0, false, false);
    EXPECT_EQ(controller_.GetFocusedRowIndex(), 0);
    controller_.SetFocusedRecordIndex(3);
    // Focusing record 3 opens group y, whose records are listed 1 then 3 (values 3 then 1). Record
    // 3 is therefore row 3.
    EXPECT_EQ(Rows(), (V{-1, 0, -1, 0, 1, 3}));
    EXPECT_EQ(controller_.GetFocusedRowIndex(), 3);
}

TEST_F(DataControllerFixture, ANewOrderFocusesTheTopRowUnlessAControlHandlerSorts) {
    controller_.SetMultiSelect(true);
    controller_.SetOptions(controller_.GetOptions() | dcoFocusTopRowAfterSorting);
    // Records hold 5, 3, 9 and 1. Row 2 is focused and row 1 selected before the sort.
    Fill({{5}, {3}, {9}, {1}});
    controller_.SetFocusedRowIndex(2);
    controller_.ChangeRowSelection(1, true);
    controller_.SetItemSortOrder(0, soAscending);
    EXPECT_EQ(Rows(), (V{3, 1, 0, 2}));
    EXPECT_EQ(controller_.GetFocusedRowIndex(), 0);
    EXPECT_EQ(controller_.GetFocusedRecordIndex(), 3);
    // The option moved the focus to the top row, record 3 (value 1), and the new order cleared the
    // selection.
    EXPECT_EQ(controller_.GetSelectedCount(), 0);

    // A handler that re-sorts while it hears of the focus: the focus stays on its record.
    bool sortOnNotice = true;
    controller_.OnUpdateControl = [&](TcxUpdateControlInfo&) {
        // std::exchange returns true only on the first notice, so the handler re-sorts once and
        // later notices do nothing.
        if (std::exchange(sortOnNotice, false)) controller_.SetItemSortOrder(0, soDescending);
    };
    controller_.SetFocusedRowIndex(1);
    EXPECT_FALSE(sortOnNotice);
    EXPECT_EQ(Rows(), (V{2, 0, 1, 3}));
    EXPECT_EQ(controller_.GetFocusedRecordIndex(), 1);
    // After the descending sort (9, 5, 3, 1) record 1 holds value 3 at row 2. The focus stayed on
    // it instead of jumping to the top.
    EXPECT_EQ(controller_.GetFocusedRowIndex(), 2);
}

TEST_F(DataControllerFixture, ExpansionAndSelectionSurviveARefresh) {
    controller_.SetMultiSelect(true);
    Fill({{1, "A"}, {2, "B"}, {3, "C"}, {4, "B"}});
    controller_.ChangeItemGroupIndex(1, 0);
    // Row 1 is group B. Opening it lists records 1 and 3 below it, and group C is row 5.
    controller_.ChangeExpanding(1, true, false); // B
    EXPECT_EQ(Rows(), (V{-1, 0, -1, 0, 1, 3, -1, 0}));
    controller_.ChangeRowSelection(2, true); // rows: A, B, records 1 and 3, C
    controller_.ChangeRowSelection(3, true);
    controller_.ChangeRowSelection(0, true); // the group row A
    EXPECT_EQ(controller_.GetSelectedCount(), 3);
    // New records before B's: B moves down, stays open; the same records stay selected.
    controller_.BeginUpdate();
    // Inserting at 0 shifts every record up by one: old records 1 and 3 become 2 and 4. The
    // appended record 5 gets the new name AA.
    int r = controller_.InsertRecord(0);
    controller_.SetValue(r, 1, "A");
    controller_.SetValue(controller_.AppendRecord(), 1, "AA");
    controller_.EndUpdate();
    // Groups now read A (records 0, 1), AA (record 5), B (records 2, 4) and C (record 3). Only B
    // is open, now at row 2.
    EXPECT_EQ(Rows(), (V{-1, 0, -1, 0, -1, 0, 2, 4, -1, 0}));
    EXPECT_EQ(controller_.GetSelectedCount(), 3);
    EXPECT_TRUE(controller_.IsRowSelected(0)) << "group A";
    EXPECT_TRUE(controller_.IsRowSelected(3)) << "record 2 (was 1)";
    EXPECT_TRUE(controller_.IsRowSelected(4)) << "record 4 (was 3)";
    // Row 2 is group B, which was never selected.
    EXPECT_FALSE(controller_.IsRowSelected(2));
    // Other grouping levels drop the selection; re-sorting keeps it on its records.
    controller_.ClearGrouping();
    EXPECT_EQ(controller_.GetSelectedCount(), 0);
    controller_.ChangeRowSelection(2, true);
    controller_.ChangeRowSelection(4, true);
    // Names by record are A, A, B, C, B and AA, so descending gives C(3), B(2), B(4), AA(5), A(0),
    // A(1). Records 2 and 4 land on rows 1 and 2.
    controller_.SetItemSortOrder(1, soDescending);
    EXPECT_EQ(Rows(), (V{3, 2, 4, 5, 0, 1}));
    EXPECT_TRUE(controller_.IsRowSelected(1));
    EXPECT_TRUE(controller_.IsRowSelected(2));
    EXPECT_EQ(controller_.GetSelectedCount(), 2);
}

TEST_F(DataControllerFixture, IndexChecksAndItems) {
    Fill({{1}, {2}});
    // Only records 0 and 1 exist and items 0 to 2, so record 2, record -1 and item 3 are all out
    // of range.
    EXPECT_THROW(controller_.GetValue(2, 0), EcxInvalidDataControllerOperation);
    EXPECT_THROW(controller_.GetValue(-1, 0), EcxInvalidDataControllerOperation);
    EXPECT_THROW(controller_.GetValue(0, 3), EcxInvalidDataControllerOperation);
    try {
        controller_.SetValue(5, 0, 1);
        FAIL();
    } catch (const EcxInvalidDataControllerOperation& e) {
        EXPECT_EQ(e.Message(), "RecordIndex out of range");
    }
    // Inserting at the record count appends and returns that index. The count is then 3, so
    // inserting at 4 is out of range.
    EXPECT_EQ(controller_.InsertRecord(2), 2);
    EXPECT_THROW(controller_.InsertRecord(4), EcxInvalidDataControllerOperation);
    // An item that is already added raises. Null items may be added again and again.
    EXPECT_THROW(controller_.AddItem(items_[0].get()), EcxInvalidDataControllerOperation);
    controller_.AddItem(nullptr);
    controller_.AddItem(nullptr);
    EXPECT_EQ(controller_.GetItemCount(), 5);
    controller_.AddInternalField();
    // The internal field does not count as an item.
    EXPECT_EQ(controller_.GetItemCount(), 5);
    TObject extra;
    TcxCustomDataField* late = controller_.AddItem(&extra);
    // Five items exist (0 to 4), so the new external field takes index 5, ahead of the internal
    // field.
    EXPECT_EQ(late->GetIndex(), 5) << "external fields come before internal ones";
    notices_ = 0;
    controller_.SetOptions(controller_.GetOptions());
    EXPECT_EQ(notices_, 0) << "an equal set does not refresh";
    controller_.SetRecordCount(1);
    // Cutting the record count to 1 drops record 1 and its row.
    EXPECT_EQ(controller_.GetRowCount(), 1);
}

TEST_F(DataControllerFixture, FieldsShareAndHandOverTheirData) {
    Fill({{10, "x"}});
    TcxCustomDataField* a = controller_.GetItemField(0);
    // b and c are item fields 3 and 4 with no item object.
    TcxCustomDataField* b = controller_.AddItem(nullptr);
    TcxCustomDataField* c = controller_.AddItem(nullptr);
    b->ReferTo(a);
    c->ReferTo(b);
    EXPECT_EQ(c->GetReferenceField(), a) << "references go to the end of the chain";
    a->ReferTo(c);
    EXPECT_EQ(a->GetReferenceField(), nullptr) << "no cycles";
    // c, at index 4, reads a's value through the reference.
    EXPECT_EQ(controller_.GetValue(0, 4).AsInteger(), 10);
    // Removing the field two others refer to: the first takes the data, the second refers to it.
    controller_.RemoveItem(items_[0].get());
    EXPECT_EQ(b->GetReferenceField(), nullptr);
    EXPECT_EQ(c->GetReferenceField(), b);
    // Once a goes, Name moves to field 0, and b owns the value 10 that c now reaches through b.
    EXPECT_EQ(controller_.GetValue(0, b->GetIndex()).AsInteger(), 10);
    // Changing a field's type discards its values.
    controller_.ChangeValueTypeClass(b->GetIndex(), &cxLargeIntValueType);
    EXPECT_TRUE(controller_.GetValue(0, b->GetIndex()).IsNull());
    EXPECT_EQ(controller_.GetValue(0, 0).RawString(), "x");
}

TEST_F(DataControllerFixture, AnUntouchedAppendIsCancelledOnPost) {
    // Two records. The handlers count OnAfterPost and OnAfterCancel calls separately.
    Fill({{1}, {2}});
    int posts = 0, cancels = 0;
    controller_.OnAfterPost = [&](TcxCustomDataController*) { ++posts; };
    controller_.OnAfterCancel = [&](TcxCustomDataController*) { ++cancels; };
    controller_.Append();
    EXPECT_EQ(controller_.GetRecordCount(), 3);
    EXPECT_EQ(controller_.GetFocusedRecordIndex(), 2);
    controller_.Post();
    // The record added by Append holds no entered value, so Post removes it and reports a cancel,
    // not a post.
    EXPECT_EQ(controller_.GetRecordCount(), 2);
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(controller_.IsEditing());
    // A touched append posts.
    controller_.Append();
    controller_.SetEditValue(0, 9, 0);
    controller_.Post();
    EXPECT_EQ(controller_.GetRecordCount(), 3);
    EXPECT_EQ(controller_.GetValue(2, 0).AsInteger(), 9);
    EXPECT_EQ(posts, 1);
}

TEST_F(DataControllerFixture, EditingKeepsTheRecordInPlaceAndCancelRestoresIt) {
    // Sorted ascending by Number, rows are records 0, 1 and 2. Row 0, record 0, is edited.
    Fill({{1, "a"}, {2, "b"}, {3, "c"}});
    controller_.SetItemSortOrder(0, soAscending);
    controller_.SetFocusedRowIndex(0);
    controller_.Edit();
    controller_.SetEditValue(0, 10, 0);
    EXPECT_EQ(Rows(), (V{0, 1, 2})) << "the edited record stays before its next row until the edit ends";
    controller_.Cancel();
    EXPECT_EQ(controller_.GetValue(0, 0).AsInteger(), 1);
    EXPECT_EQ(Rows(), (V{0, 1, 2}));
    controller_.Edit();
    controller_.SetEditValue(1, "", 1);
    EXPECT_TRUE(controller_.GetValue(0, 1).IsNull()) << "an empty typed text is stored as Null";
    controller_.SetEditValue(0, 10, 0);
    controller_.Post();
    // After the post Number values are 2, 3 and 10, so record 0 moves last and the focus follows
    // it to row 2.
    EXPECT_EQ(Rows(), (V{1, 2, 0}));
    EXPECT_EQ(controller_.GetFocusedRowIndex(), 2);
    // Inserting before the focused record: the new record is the editing record.
    controller_.SetFocusedRowIndex(0); // record 1
    // Row 0 is record 1. The insert puts the new record at index 1 and shifts the old record 1 to
    // 2.
    controller_.Insert();
    EXPECT_EQ(controller_.GetEditingRecordIndex(), 1);
    EXPECT_EQ(controller_.GetProvider().GetNextAnchor(), 2);
    controller_.Cancel();
    // Cancelling the insert removes the new record, leaving three.
    EXPECT_EQ(controller_.GetRecordCount(), 3);
}

TEST_F(DataControllerFixture, OneUpdatePerBatchAndGroupsAlwaysExpanded) {
    Fill({{1, "A"}, {2, "B"}, {3, "A"}});
    controller_.SetItemSortOrder(1, soAscending);
    int updates = 0;
    controller_.OnDataChanged = [&](TObject*) { ++updates; };
    TcxCustomDataControllerInfo& info = controller_.GetDataControllerInfo();
    // While recalculation is locked, the grouping change and both values raise no OnDataChanged.
    // Unlocking raises exactly one.
    info.LockRecalculation();
    controller_.ChangeItemGroupIndex(1, 0);
    controller_.SetValue(0, 0, 10);
    controller_.SetValue(1, 0, 20);
    EXPECT_EQ(updates, 0);
    info.UnlockRecalculation();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(controller_.GetRowCount(), 2) << "A with two records, B with one, both collapsed";
    // Group 0 is A, holding records 0 and 2.
    EXPECT_EQ(info.GetGroups().GetChildCount(0), 2);
    EXPECT_THROW(controller_.GetRowInfo(2), EcxInvalidDataControllerOperation);
    controller_.SetOptions(controller_.GetOptions() | dcoGroupsAlwaysExpanded);
    // The option opens both groups at once: A with records 0 and 2, then B with record 1.
    EXPECT_EQ(Rows(), (V{-1, 0, 0, 2, -1, 0, 1}));
    controller_.FullCollapse();
    EXPECT_EQ(controller_.GetRowCount(), 5) << "always expanded groups do not collapse";
}

TEST_F(DataControllerFixture, EditValuesAndReaderSkippedDefinitions) {
    Fill({{1}, {2}});
    EXPECT_THROW(controller_.GetEditValue(0), EcxInvalidDataControllerOperation) << "nothing is being edited";
    // Focusing row 1 starts editing record 1, so its edit value for item 0 is 2.
    controller_.SetFocusedRowIndex(1);
    EXPECT_TRUE(controller_.GetProvider().CanInitEditing(1));
    EXPECT_TRUE(controller_.GetProvider().IsChanging());
    EXPECT_EQ(controller_.GetEditValue(0).AsInteger(), 2);
    EXPECT_THROW(controller_.GetProvider().CanInitEditing(2), EcxInvalidDataControllerOperation);
    controller_.Cancel();
    TcxCustomDataField* internal = controller_.AddInternalField();
    internal->ChangeValueType(&cxIntegerValueType);
    // A field made by AddInternalField is skipped by readers. An item's field is not.
    EXPECT_TRUE(IsDefinitionSkippedByReaders(internal->ValueDefinition()));
    EXPECT_FALSE(IsDefinitionSkippedByReaders(controller_.GetItemField(0)->ValueDefinition()));
    // Field 0 compares below field 2, giving a negative result.
    EXPECT_LT(CompareValueDefsByFieldIndex(controller_.GetItemField(0)->ValueDefinition(),
                                           controller_.GetItemField(2)->ValueDefinition()),
              0);
}

TEST_F(DataControllerFixture, FilteringKeepsOrMovesTheFocus) {
    Fill({{1}, {2}, {3}, {4}});
    // With no filter, row 2 is record 2.
    controller_.SetFocusedRowIndex(2); // record 2
    controller_.SetOnFilterRecord(
        [](TcxCustomDataController*, int record, bool& accept) { accept = record != 0; });
    EXPECT_EQ(Rows(), (V{1, 2, 3}));
    EXPECT_EQ(controller_.GetFocusedRecordIndex(), 2) << "the focused record stays focused on its new row";
    // Record 0 is filtered out, so record 2 moves up to row 1.
    EXPECT_EQ(controller_.GetFocusedRowIndex(), 1);
    controller_.SetOnFilterRecord(
        [](TcxCustomDataController*, int record, bool& accept) { accept = record != 2; });
    EXPECT_EQ(controller_.GetFocusedRowIndex(), 0)
        << "the focused record went: the first row takes the focus";
    // Record 2 is filtered out, so the focus goes to row 0, which is record 0.
    EXPECT_EQ(controller_.GetFocusedRecordIndex(), 0);
    // A filter change ends a pending edit first.
    controller_.SetFocusedRowIndex(1);
    controller_.Edit();
    ASSERT_TRUE(controller_.IsEditing());
    controller_.SetOnFilterRecord([](TcxCustomDataController*, int, bool& accept) { accept = false; });
    EXPECT_FALSE(controller_.IsEditing());
    // The new filter first ended the edit, then rejected every record.
    EXPECT_EQ(controller_.GetRowCount(), 0);
}

TEST_F(DataControllerFixture, FilteredOutRecordsLeaveTheSelectionAndTheAnchorWithThem) {
    controller_.SetMultiSelect(true);
    Fill({{1}, {2}, {3}, {4}, {5}, {6}});
    // Rows equal records here, so records 0, 1, 2, 4 and 5 are selected and record 1 is the
    // anchor.
    for (int row : {0, 1, 2, 4, 5}) controller_.ChangeRowSelection(row, true);
    controller_.SetSelectionAnchor(1);
    controller_.SetOnFilterRecord(
        [](TcxCustomDataController*, int record, bool& accept) { accept = record % 2 == 0; });
    EXPECT_EQ(Rows(), (V{0, 2, 4}));
    // Records 1 and 5 failed the even filter and lost their selection.
    EXPECT_EQ(controller_.GetSelectedCount(), 3) << "records 0, 2 and 4 stay selected";
    for (int row : {0, 1, 2}) EXPECT_TRUE(controller_.IsRowSelected(row)) << row;
    EXPECT_FALSE(controller_.HasSelectionAnchor()) << "the anchor's record was filtered out";

    // Records filtered back in come back unselected; record 4 goes.
    controller_.SetOnFilterRecord([](TcxCustomDataController*, int record, bool& accept) { accept = record < 4; });
    EXPECT_EQ(Rows(), (V{0, 1, 2, 3}));
    // Record 1 returns unselected and record 4 is filtered out, so only records 0 and 2 stay
    // selected.
    EXPECT_EQ(controller_.GetSelectedCount(), 2);
    EXPECT_TRUE(controller_.IsRowSelected(0));
    EXPECT_TRUE(controller_.IsRowSelected(2));
}

TEST_F(DataControllerFixture, ItemIndexesFollowTheViewsOrder) {
    // A view that shows its items in reverse order.
    TObject a, b, c;
    // The override maps an item index to Shown. at() raises for an index outside the list.
    struct Reversed : TcxDataController {
        using TcxDataController::TcxDataController;
        std::vector<TObject*> Shown;
        TObject* GetItem(int index) const override { return Shown.at(static_cast<size_t>(index)); }
    };
    Reversed view(nullptr);
    view.Shown = {&c, &b, &a};
    for (TObject* item : {&a, &b, &c})
        view.AddItem(item);
    // UpdateItemIndexes reorders the fields by the view's GetItem, so field 0 ends up holding c
    // and field 2 holds a.
    view.UpdateItemIndexes();
    EXPECT_EQ(view.GetFields().GetItem(0)->GetItem(), &c);
    EXPECT_EQ(view.GetFields().GetItem(2)->GetItem(), &a);
}

TEST_F(DataControllerFixture, SortingIndexesMoveEntriesWithinTheList) {
    // Records 0 to 2 hold (2,b), (1,b) and (2,a). Number ascending, then Name descending, gives 1,
    // then b(0), then a(2).
    Fill({{2, "b", 1.0}, {1, "b", 2.0}, {2, "a", 3.0}});
    controller_.SetItemSortOrder(0, soAscending);
    controller_.SetItemSortOrder(1, soDescending);
    EXPECT_EQ(Rows(), (V{1, 0, 2}));
    sortingChanged_ = 0;
    controller_.ChangeItemSortingIndex(1, 9); // beyond the last entry: the last position
    // An index past the end clamps to the last place. Item 1 already holds it, so no change event
    // fires.
    EXPECT_EQ(controller_.GetItemSortingIndex(1), 1);
    EXPECT_EQ(sortingChanged_, 0) << "already there";
    controller_.ChangeItemSortingIndex(1, 0);
    EXPECT_EQ(controller_.GetSortingItemIndex(0), 1);
    // Name descending first: the b records 1 and 0, ordered by Number (1 before 2), then a (record
    // 2). The rows are the same as before.
    EXPECT_EQ(Rows(), (V{1, 0, 2})) << "name descending first, then number";
    EXPECT_EQ(sortingChanged_, 1);
    // Item 2 has no sort order, so it is neither moved nor added to the sorting list.
    controller_.ChangeItemSortingIndex(2, 0); // unsorted: nothing to move
    EXPECT_EQ(controller_.GetSortingItemCount(), 2);
    controller_.ChangeItemGroupIndex(0, 0);
    controller_.ClearSorting(true);
    EXPECT_EQ(controller_.GetItemSortOrder(0), soAscending) << "a grouped item reads its grouping order";
    EXPECT_THROW(controller_.SetSortingBySummaryItemIndex(7), EcxInvalidDataControllerOperation);
    controller_.SetSortingBySummaryItemIndex(2);
    // 2 is accepted and read back; 7 raised.
    EXPECT_EQ(controller_.GetSortingBySummaryItemIndex(), 2);
}
