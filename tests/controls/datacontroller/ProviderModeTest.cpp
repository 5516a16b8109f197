/*
 * Tests the data controller in provider mode, where a custom record source owns the rows and the
 * controller reads and writes values through record handles, along with the rules for deleting
 * records, the focus and the selection without a source. RowSource keeps its rows in a std::list,
 * so a row's address serves as its handle and stays valid while other rows come and go. The
 * fixture adds two items and three rows, (3, "c"), (1, "a") and (2, "b"), with ids 100 to 102.
 * Each test attaches the source with SetCustomDataSource, then checks both the controller's view
 * and the source's rows.
 */
#include "controls/datacontroller/DataController.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

using namespace zorvy;

namespace {

// Rows of (number, name) kept in a list, so a row's address is a stable handle.
class RowSource : public TcxCustomRecordSource {
  public:
    // Id is given once from NextId and never changes with the row's place in the list, so it can
    // identify the row across a reload.
    struct Row {
        Variant Number, Name;
        int Id;
    };
    std::list<Row> Rows;
    // Starts at 100, so the fixture's three rows get ids 100, 101 and 102, and the next appended
    // row gets 103.
    int NextId = 100;

    void Add(int number, const char* name) { Rows.push_back({number, name, NextId++}); }
    // The new row starts with null values and its address is the handle; push_back moves no other
    // element, so handles given out earlier stay valid.
    TcxDataRecordHandle AppendRecord() override {
        Rows.push_back({Variant::Null(), Variant::Null(), NextId++});
        return &Rows.back();
    }
    // The row is found by address; a handle matching no row removes nothing.
    void DeleteRecord(TcxDataRecordHandle handle) override {
        Rows.remove_if([&](const Row& row) { return &row == handle; });
    }
    // Handles are stored in list order, which is why record index 1 reads the second row, "a".
    void LoadRecordHandles() override {
        for (Row& row : Rows)
            GetProvider()->StoreRecordHandle(&row);
    }
    void GetValue(TcxDataRecordHandle handle, TcxDataItemHandle item, Variant& value) override {
        Row& row = *static_cast<Row*>(handle);
        // A null item handle selects Number; any other handle selects Name.
        value = item == nullptr ? row.Number : row.Name;
    }
    void SetValue(TcxDataRecordHandle handle, TcxDataItemHandle item, const Variant& value) override {
        Row& row = *static_cast<Row*>(handle);
        (item == nullptr ? row.Number : row.Name) = value;
    }
    // Returning true makes GetRecordId work; the selection test depends on ids to follow records
    // through a reload.
    bool SupportsRecordIds() const override { return true; }
    void GetRecordId(TcxDataRecordHandle handle, Variant& value) override {
        value = static_cast<Row*>(handle)->Id;
    }
};

class DataProviderMode : public ::testing::Test {
  protected:
    DataProviderMode() {
        controller_.AddItem(&number_)->ChangeValueType(&cxIntegerValueType);
        controller_.AddItem(&name_)->ChangeValueType(&cxStringValueType);
        source_.Add(3, "c");
        source_.Add(1, "a");
        source_.Add(2, "b");
    }
    // Walks the rows in display order and maps each to its record, so the result shows the current
    // sorting rather than storage order.
    std::vector<int> Numbers() {
        std::vector<int> numbers;
        for (int row = 0; row < controller_.GetRowCount(); ++row)
            numbers.push_back(controller_.GetValue(controller_.GetRowInfo(row).RecordIndex, 0).AsInteger());
        return numbers;
    }

    TObject number_, name_;
    RowSource source_;
    // Declared last, so it is built after the source and items it points to and destroyed before
    // them.
    TcxDataController controller_{nullptr};
};

} // namespace

TEST_F(DataProviderMode, ValuesComeFromAndGoToTheSource) {
    controller_.SetCustomDataSource(&source_);
    EXPECT_TRUE(controller_.IsProviderMode());
    ASSERT_EQ(controller_.GetRecordCount(), 3);
    EXPECT_EQ(controller_.GetItemCount(), 2) << "the record-handles field is internal";
    EXPECT_EQ(controller_.GetValue(1, 1).RawString(), "a");
    EXPECT_EQ(controller_.GetDisplayText(0, 0), "3");
    controller_.SetDisplayText(0, 0, "three");
    EXPECT_EQ(controller_.GetDisplayText(0, 0), "3") << "texts come from the source";
    controller_.SetValue(2, 1, "B");
    EXPECT_EQ(source_.Rows.back().Name.RawString(), "B");
    // 100 is the Id of the first row, the first value taken from NextId.
    EXPECT_EQ(controller_.GetRecordId(0).AsInteger(), 100);

    controller_.SetItemSortOrder(0, soAscending);
    // Sorting the numbers 3, 1, 2 ascending gives 1, 2, 3.
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
    int r = controller_.AppendRecord();
    // The new record comes after the three existing ones, so its index is 3; the source gets a
    // fourth row with nulls and id 103.
    EXPECT_EQ(r, 3);
    EXPECT_EQ(source_.Rows.size(), 4u);
    controller_.SetValue(r, 0, 0);
    // Setting the new record's number to 0 sorts it ahead of all the others.
    EXPECT_EQ(Numbers(), (std::vector<int>{0, 1, 2, 3}));
    controller_.DeleteRecord(0); // the row holding 3
    EXPECT_EQ(source_.Rows.size(), 3u);
    EXPECT_EQ(Numbers(), (std::vector<int>{0, 1, 2}));

    // A change made behind the controller's back shows after the source says so.
    source_.Add(-5, "z");
    // The new row with -5 appears only after this call and sorts first.
    source_.DataChanged();
    EXPECT_EQ(Numbers(), (std::vector<int>{-5, 0, 1, 2}));

    controller_.SetCustomDataSource(nullptr);
    EXPECT_FALSE(controller_.IsProviderMode());
    EXPECT_EQ(controller_.GetRecordCount(), 0);
    // Detaching the source empties the records, but the two fields stay.
    EXPECT_EQ(controller_.GetFields().GetCount(), 2);
}

TEST_F(DataProviderMode, EditingAndDeletingThroughTheProvider) {
    controller_.SetCustomDataSource(&source_);
    // With no sorting, row 1 is the record of (1, "a"), the second row of the list.
    controller_.SetFocusedRowIndex(1);
    controller_.Edit();
    controller_.SetEditValue(1, "A!", 0);
    controller_.Post();
    EXPECT_EQ(std::next(source_.Rows.begin())->Name.RawString(), "A!");
    // Deleting the focused record focuses the nearest one.
    controller_.SetFocusedRowIndex(1);
    // Deleting the row holding 1 leaves 3 and 2; the next row, holding 2, takes the focus.
    controller_.DeleteFocused();
    EXPECT_EQ(controller_.GetRecordCount(), 2);
    EXPECT_EQ(controller_.GetValue(controller_.GetFocusedRecordIndex(), 0).AsInteger(), 2);
}

TEST(DataDeleting, SelectionAndFocusedRecord) {
    TcxDataController controller(nullptr);
    TObject item;
    controller.AddItem(&item)->ChangeValueType(&cxIntegerValueType);
    // Six records holding 0, 10, 20, 30, 40 and 50.
    for (int i = 0; i < 6; ++i)
        controller.SetValue(controller.AppendRecord(), 0, i * 10);
    controller.SetMultiSelect(true);
    controller.ChangeRowSelection(1, true);
    controller.ChangeRowSelection(3, true);
    controller.SetFocusedRowIndex(3);
    int before = 0, after = 0;
    controller.OnBeforeDelete = [&](TcxCustomDataController*, int) { ++before; };
    controller.OnAfterDelete = [&](TcxCustomDataController*) { ++after; };
    // Each selected record fires both events once, so two records give two calls each; 0, 20, 40
    // and 50 remain.
    controller.DeleteSelection();
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
    ASSERT_EQ(controller.GetRecordCount(), 4);
    EXPECT_EQ(controller.GetValue(1, 0).AsInteger(), 20);
    EXPECT_EQ(controller.GetValue(2, 0).AsInteger(), 40);
    EXPECT_EQ(controller.GetSelectedCount(), 0);
    EXPECT_EQ(controller.GetValue(controller.GetFocusedRecordIndex(), 0).AsInteger(), 40)
        << "the nearest row of the deleted focused row";
    // Row 3 now holds 50, the last row, so its previous row, holding 40, takes the focus.
    controller.SetFocusedRowIndex(3);
    controller.DeleteFocused();
    EXPECT_EQ(controller.GetValue(controller.GetFocusedRecordIndex(), 0).AsInteger(), 40)
        << "the last row goes: the previous one";
}

// A reload gives every record a new index; the selection follows the records' ids.
TEST_F(DataProviderMode, SelectionFollowsRecordKeysAcrossAReload) {
    controller_.SetCustomDataSource(&source_);
    controller_.SetMultiSelect(true);
    // The selected rows have ids 100 and 102; after the reload they sit at rows 1 and 2, behind
    // the new row 9.
    controller_.ChangeRowSelection(0, true); // 3, id 100
    controller_.ChangeRowSelection(2, true); // 2, id 102
    source_.Rows.push_front({9, "first", source_.NextId++});
    source_.Rows.erase(std::next(source_.Rows.begin(), 2)); // 1, id 101
    source_.DataChanged();
    ASSERT_EQ(controller_.GetRecordCount(), 3);
    EXPECT_EQ(controller_.GetSelectedCount(), 2);
    EXPECT_FALSE(controller_.IsRowSelected(0));
    EXPECT_TRUE(controller_.IsRowSelected(1));
    EXPECT_TRUE(controller_.IsRowSelected(2));
    // A selected record that is deleted leaves the selection.
    controller_.DeleteRecord(controller_.GetRowInfo(2).RecordIndex);
    EXPECT_EQ(controller_.GetSelectedCount(), 1);
    EXPECT_TRUE(controller_.IsRowSelected(1));
}

// The new-item row's values live in the controller until the post hands them to a new row of the
// source; the handles of the records stay their own.
TEST_F(DataProviderMode, TheNewItemRowPostsIntoANewRowOfTheSource) {
    controller_.SetCustomDataSource(&source_);
    // With the new-item row focused, SetEditValue fills the controller's own buffer, not a source
    // row.
    controller_.SetUseNewItemRowForEditing(true);
    controller_.SetNewItemRowFocused(true);
    controller_.SetEditValue(0, 7, 0);
    controller_.SetEditValue(1, "g", 0);
    EXPECT_EQ(source_.Rows.size(), 3u) << "nothing reaches the source before the post";
    // Post makes the source append a row (id 103) and writes both values into it.
    controller_.Post();
    ASSERT_EQ(source_.Rows.size(), 4u);
    EXPECT_EQ(source_.Rows.back().Number.AsInteger(), 7);
    EXPECT_EQ(source_.Rows.back().Name.RawString(), "g");
    ASSERT_EQ(controller_.GetRecordCount(), 4);
    EXPECT_EQ(controller_.GetValue(3, 0).AsInteger(), 7);
    EXPECT_EQ(controller_.GetValue(0, 0).AsInteger(), 3) << "the first record still reads its own row";
    EXPECT_FALSE(controller_.IsEditing());
}

// The row after a deleted one takes the focus, however many records went before it.
TEST(DataDeleting, TheFocusGoesToTheNextRowsRecord) {
    TcxDataController controller(nullptr);
    TObject item;
    controller.AddItem(&item)->ChangeValueType(&cxIntegerValueType);
    for (int i = 0; i < 6; ++i)
        controller.SetValue(controller.AppendRecord(), 0, i * 10);
    auto focused = [&] { return controller.GetValue(controller.GetFocusedRecordIndex(), 0).AsInteger(); };
    // Values 0 to 50 in steps of 10; deleting row 1 (value 10) moves the focus to the next row,
    // which holds 20.
    controller.SetFocusedRowIndex(1);
    controller.DeleteFocused();
    EXPECT_EQ(focused(), 20);
    // Rows 0 and 2 (values 0 and 30) selected, the focus on row 2: the next row is 40.
    controller.SetMultiSelect(true);
    controller.ClearSelection();
    controller.ChangeRowSelection(0, true);
    controller.SetFocusedRowIndex(2);
    controller.ChangeRowSelection(2, true);
    // 0 and 30 are deleted; 20, 40 and 50 remain, and 40 followed the focused row.
    controller.DeleteSelection();
    ASSERT_EQ(controller.GetRecordCount(), 3);
    EXPECT_EQ(focused(), 40);
}

TEST(DataDeleting, AGroupRowTakesItsGroupAndSingleSelectionTheFocusedRow) {
    TcxDataController controller(nullptr);
    TObject item;
    controller.AddItem(&item)->ChangeValueType(&cxStringValueType);
    for (const char* name : {"A", "B", "A", "C"})
        controller.SetValue(controller.AppendRecord(), 0, name);
    // Grouping by the only item makes row 0 the group row of both "A" records.
    controller.ChangeItemGroupIndex(0, 0);
    controller.SetFocusedRowIndex(0); // group A
    // Deleting a group row deletes all its records, so both "A" records go and B and C take
    // indexes 0 and 1.
    controller.DeleteFocused();
    ASSERT_EQ(controller.GetRecordCount(), 2);
    EXPECT_EQ(controller.GetValue(0, 0).RawString(), "B");
    EXPECT_EQ(controller.GetValue(1, 0).RawString(), "C");
    controller.ClearGrouping();
    controller.SetFocusedRowIndex(0);
    // Multi-select is off, so the selection is the focused row, B alone.
    controller.DeleteSelection();
    ASSERT_EQ(controller.GetRecordCount(), 1);
    EXPECT_EQ(controller.GetValue(0, 0).RawString(), "C");
    controller.SetFocusedRowIndex(-1);
    controller.DeleteFocused();
    EXPECT_EQ(controller.GetRecordCount(), 1) << "nothing focused, nothing deleted";
}
