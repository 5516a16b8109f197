// The controller's structure: fields moved within their list, components going away, layout and
// data notices that a provider passes on only while its notifications are not locked, and the
// values of grid mode's buffered rows.
#include "controls/datacontroller/DataController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zorvy;

namespace {

// Remembers the components it heard of.
class WatchingField : public TcxCustomDataField {
  public:
    using TcxCustomDataField::TcxCustomDataField;
    // Keeps each component pointer in the order it arrives, so a test can check that a field heard
    // of a removal exactly once.
    void ComponentRemoved(TComponent* component) override { Removed.push_back(component); }
    std::vector<TComponent*> Removed;
};

class WatchingController : public TcxDataController {
  public:
    WatchingController() : TcxDataController(nullptr) {}
    // Every field that AddItem creates on this controller is a WatchingField, which is why the
    // test may static_cast the returned pointers. The field is added to the controller's list
    // before it is returned, because the test reaches it again through the controller.
    TcxCustomDataField* AddField() override {
        auto* field = new WatchingField(&GetFields());
        GetFields().Add(field);
        return field;
    }
};

// A provider in grid mode whose buffer row n holds n * 10 and the text "row n".
class BufferProvider : public TcxCustomDataProvider {
  public:
    using TcxCustomDataProvider::TcxCustomDataProvider;
    // Grid mode is on for the provider's whole life, so the controller reads item values and texts
    // from the two buffer callbacks below and not from its storage.
    bool IsGridMode() const override { return true; }
    // Row 2 gives 2 * 10 = 20, the value the grid-mode test expects for item 0.
    void GetBufferValue(int row, TcxCustomDataField*, Variant& value) override { value = row * 10; }
    void GetBufferDisplayText(int row, TcxCustomDataField*, std::string& text) override {
        text = "row " + std::to_string(row);
    }
};

class GridModeController : public TcxDataController {
  public:
    // The default provider is replaced in the constructor, before any item exists, so every field
    // the test adds is read through BufferProvider.
    GridModeController() : TcxDataController(nullptr) { ReplaceProvider(std::make_unique<BufferProvider>(this)); }
};

// In grid mode until grouping needs every record; counts the restructures that follow.
class LeavingProvider : public TcxCustomDataProvider {
  public:
    using TcxCustomDataProvider::TcxCustomDataProvider;
    // Grid mode follows IsLoadAllNeeded. In the grouping test, the first group level turns grid
    // mode off and ClearGrouping turns it back on.
    bool IsGridMode() const override { return !IsLoadAllNeeded(); }
};

class LeavingController : public TcxDataController {
  public:
    LeavingController() : TcxDataController(nullptr) { ReplaceProvider(std::make_unique<LeavingProvider>(this)); }
    // A restructure ends in a layout change for the data.
    void LayoutChanged(unsigned reasons) override {
        // Only a call whose reasons equal lcData exactly is counted; a mask that combines lcData
        // with other reasons is not. The base call still runs, so layout handling goes on as
        // usual.
        if (reasons == lcData) ++Restructs;
        TcxDataController::LayoutChanged(reasons);
    }
    // Starts at 0; the grouping test expects sorting to leave it there.
    int Restructs = 0;
};

struct Notices {
    // Replaces any OnUpdateControl handler on the controller and captures this, so the Notices
    // object must live as long as the controller can notify. Each info is tested against both
    // types, so one info could raise both counters.
    explicit Notices(TcxCustomDataController& dc) {
        dc.OnUpdateControl = [this](TcxUpdateControlInfo& info) {
            if (dynamic_cast<TcxLayoutChangedInfo*>(&info)) ++Layout;
            if (dynamic_cast<TcxDataChangedInfo*>(&info)) ++Data;
        };
    }
    int Layout = 0, Data = 0;
};

} // namespace

TEST(DataStructure, FieldsMoveOnlyAmongTheirOwnKind) {
    TcxDataController dc(nullptr);
    TObject a, b, c;
    TcxCustomDataField* fa = dc.AddItem(&a);
    TcxCustomDataField* fb = dc.AddItem(&b);
    TcxCustomDataField* fc = dc.AddItem(&c);
    TcxCustomDataField* internal = dc.AddInternalField();
    // Moving c's field to 0 shifts a to 1 and b to 2, and GetItem(0) follows the field order.
    fc->SetIndex(0);
    EXPECT_EQ(dc.GetItem(0), &c);
    EXPECT_EQ(fa->GetIndex(), 1);
    // Index 10 lies past the list. The field ends at 2, the last of the three item fields, and not
    // at 3, where the internal field sits.
    fc->SetIndex(10);
    EXPECT_EQ(fc->GetIndex(), 2) << "an item's field stays before the internal ones";
    // A negative index is clamped to the first position.
    fb->SetIndex(-3);
    EXPECT_EQ(fb->GetIndex(), 0);
    // The internal field, asked for index 0, stays at 3, behind all the item fields.
    internal->SetIndex(0);
    EXPECT_EQ(internal->GetIndex(), 3);
    // The internal field is not counted as an item.
    EXPECT_EQ(dc.GetItemCount(), 3);
}

TEST(DataStructure, ComponentRemovalReachesEveryField) {
    WatchingController dc;
    TObject a, b;
    auto* fa = static_cast<WatchingField*>(dc.AddItem(&a));
    auto* fb = static_cast<WatchingField*>(dc.AddItem(&b));
    TComponent gone(nullptr);
    // The call reaches both fields, so each vector holds exactly the one removed component.
    dc.RemoveNotification(&gone);
    EXPECT_EQ(fa->Removed, std::vector<TComponent*>{&gone});
    EXPECT_EQ(fb->Removed, std::vector<TComponent*>{&gone});
}

TEST(DataStructure, LockedNotificationsAreNotPassedOn) {
    TcxDataController dc(nullptr);
    TObject item;
    TcxCustomDataField* field = dc.AddItem(&item);
    // An integer value type and two records give the provider data to report in the data notices
    // below.
    field->ChangeValueType(&cxIntegerValueType);
    dc.SetRecordCount(2);
    // The handler is attached after setup, so both counters start at zero.
    Notices notices(dc);
    TcxCustomDataProvider& provider = dc.GetProvider();

    field->NotifyStructureChanged();
    EXPECT_EQ(notices.Layout, 1);
    // While notifications are locked, the structure change and the full data change are both
    // dropped: the counters stay at 1 and 0.
    provider.LockNotifications();
    field->NotifyStructureChanged();
    provider.DataChanged(dcsAll, -1, -1);
    EXPECT_EQ(notices.Layout, 1);
    EXPECT_EQ(notices.Data, 0);
    provider.UnlockNotifications();
    EXPECT_FALSE(provider.IsNotificationsLocked());

    // A data change from the records' side ends a pending edit.
    dc.SetFocusedRowIndex(0);
    dc.Edit();
    ASSERT_TRUE(dc.IsEditing());
    // Data moves from 0 to 1 only here, which shows that unlocking did not replay the data change
    // dropped while locked.
    provider.DataChanged(dcsRecord, -1, 1);
    EXPECT_EQ(notices.Data, 1);
    EXPECT_FALSE(dc.IsEditing());
}

TEST(DataStructure, GridModeReadsTheBufferedRows) {
    GridModeController dc;
    TObject item;
    dc.AddItem(&item)->ChangeValueType(&cxIntegerValueType);
    TcxCustomDataField* internal = dc.AddInternalField();
    internal->ChangeValueType(&cxIntegerValueType);
    // Storage is sized to three records so that the internal field has a cell at record 2.
    dc.GetStorage().ResizeStorageRecords(3);
    dc.GetStorage().SetValue(2, internal->ValueDefinition(), 5);
    // Item 0 of record 2 comes from the buffer: 2 * 10 = 20.
    EXPECT_EQ(dc.GetValue(2, 0).AsInteger(), 20);
    EXPECT_EQ(dc.GetDisplayText(1, 0), "row 1");
    EXPECT_EQ(dc.GetFieldValue(2, internal).AsInteger(), 5) << "internal fields keep their own cells";
    // The value written in grid mode does not reach storage; the cell there stays Null.
    dc.SetValue(0, 0, 7);
    EXPECT_EQ(dc.GetStorage().GetValue(0, dc.GetItemField(0)->ValueDefinition()).IsNull(), true)
        << "grid mode stores nothing";
}

namespace {

class ReadOnlyProvider : public TcxCustomDataProvider {
  public:
    using TcxCustomDataProvider::TcxCustomDataProvider;
    // With CanModify false, the test expects the provider to keep edits in memory and the
    // controller to post them immediately.
    bool CanModify() const override { return false; }
};

class ReadOnlyController : public TcxDataController {
  public:
    ReadOnlyController() : TcxDataController(nullptr) { ReplaceProvider(std::make_unique<ReadOnlyProvider>(this)); }
};

} // namespace

TEST(DataStructure, WhatAProviderAllows) {
    TcxDataController dc(nullptr);
    // A controller with no records cannot delete, so the dceoDelete bit is also missing from its
    // edit operations.
    EXPECT_FALSE(dc.GetProvider().CanDelete()) << "nothing to delete";
    EXPECT_EQ(dc.GetEditOperations() & TcxCustomDataController::dceoDelete, 0u);
    dc.SetRecordCount(1);
    EXPECT_TRUE(dc.GetProvider().CanDelete());
    // The default provider can write, so edits are not posted immediately.
    EXPECT_FALSE(dc.IsImmediatePost());
    // A provider that cannot write keeps edits in memory: they are posted at once.
    ReadOnlyController readOnly;
    EXPECT_TRUE(readOnly.GetProvider().EditsInMemory());
    EXPECT_TRUE(readOnly.IsImmediatePost());

    // Copying a controller copies its detail events too.
    int expanded = 0;
    // The handler is set on dc and reaches readOnly only through Assign. The counter is captured
    // by reference and rises from 0 to 1.
    dc.OnDetailExpanded = [&](TcxCustomDataController*, int) { ++expanded; };
    readOnly.Assign(&dc);
    readOnly.DoDetailExpanded(0);
    EXPECT_EQ(expanded, 1);
}

// Records going away take their selection and bookmark with them; a bookmark after a deleted
// record stays on its record.
TEST(DataStructure, SelectionAndBookmarkFollowRemovedRecords) {
    TcxDataController dc(nullptr);
    TObject item;
    dc.AddItem(&item)->ChangeValueType(&cxIntegerValueType);
    // The records hold 0, 10, 20, 30 and 40. Records 1 and 4 (values 10 and 40) are selected, and
    // the focus and the bookmark are on record 3 (value 30).
    dc.SetRecordCount(5);
    for (int r = 0; r < 5; ++r)
        dc.SetValue(r, 0, r * 10);
    dc.SetMultiSelect(true);
    dc.ChangeRowSelection(1, true);
    dc.ChangeRowSelection(4, true);
    dc.SetFocusedRowIndex(3);
    dc.SetBookmark();

    // Deleting record 0 shifts every later record down one place, yet GotoBookmark still lands on
    // value 30, now at index 2.
    dc.DeleteRecord(0);
    ASSERT_TRUE(dc.IsBookmarkAvailable());
    dc.GotoBookmark();
    EXPECT_EQ(dc.GetValue(dc.GetFocusedRecordIndex(), 0).AsInteger(), 30) << "the bookmark stays on its record";
    // Inserting at 0 shifts the records up again, and the bookmark still finds 30. The inserted
    // record is then deleted, leaving 10, 20, 30 and 40.
    dc.SetValue(dc.InsertRecord(0), 0, 5);
    dc.GotoBookmark();
    EXPECT_EQ(dc.GetValue(dc.GetFocusedRecordIndex(), 0).AsInteger(), 30);
    dc.DeleteRecord(0);

    // Cutting the count to two drops 30 and 40. That removes the bookmark and the selection of 40,
    // so only the selection of 10 is left.
    dc.SetRecordCount(2); // records 10 and 20 are left
    EXPECT_FALSE(dc.IsBookmarkAvailable());
    ASSERT_EQ(dc.GetSelectedCount(), 1);
    EXPECT_EQ(dc.GetValue(dc.GetSelection().GetItem(0).RecordIndex, 0).AsInteger(), 10);
    // Deleting the selection removes the record holding 10, leaving the single record holding 20.
    dc.DeleteSelection();
    EXPECT_EQ(dc.GetRecordCount(), 1);
    EXPECT_EQ(dc.GetValue(0, 0).AsInteger(), 20);
}

TEST(DataStructure, GroupingLeavesGridModeOnceAndSortingDoesNot) {
    LeavingController dc;
    TObject a, b;
    dc.AddItem(&a)->ChangeValueType(&cxIntegerValueType);
    dc.AddItem(&b)->ChangeValueType(&cxIntegerValueType);
    EXPECT_TRUE(dc.IsGridMode());
    // Sorting keeps grid mode and causes no restructure.
    dc.SetItemSortOrder(0, soAscending);
    EXPECT_EQ(dc.Restructs, 0);
    // The first group level leaves grid mode, which causes one restructure.
    dc.ChangeItemGroupIndex(0, 0);
    EXPECT_FALSE(dc.IsGridMode());
    EXPECT_EQ(dc.Restructs, 1);
    dc.ChangeItemGroupIndex(1, 1);
    EXPECT_EQ(dc.Restructs, 1) << "a second level changes nothing";
    // Going back to grid mode causes the second restructure.
    dc.ClearGrouping();
    EXPECT_TRUE(dc.IsGridMode());
    EXPECT_EQ(dc.Restructs, 2);
}

TEST(DataStructure, WithSingleSelectionAMovedFocusIsSelectedAgain) {
    TcxDataController dc(nullptr);
    // With multiselect off, focusing a row selects it, so the count is 1.
    dc.SetRecordCount(3);
    dc.SetFocusedRowIndex(0);
    EXPECT_EQ(dc.GetSelectedCount(), 1);
    // Unselecting the focused row empties the selection, but moving the focus to row 2 selects
    // that row again.
    dc.SetFocusedSelected(false);
    EXPECT_EQ(dc.GetSelectedCount(), 0);
    dc.SetFocusedRowIndex(2);
    EXPECT_EQ(dc.GetSelectedCount(), 1);
    EXPECT_TRUE(dc.IsRowSelected(2));
}

TEST(DataStructure, WithoutARecordSourceTheSourceSideAnswersNothing) {
    TcxDataController dc(nullptr);
    TObject item;
    TcxCustomDataField* field = dc.AddItem(&item);
    field->ChangeValueType(&cxIntegerValueType);
    dc.SetRecordCount(1);
    TcxCustomDataProvider& provider = dc.GetProvider();
    // With no record source, appending and inserting on the source side both return -1.
    EXPECT_EQ(provider.SourceAppendRecord(), -1);
    EXPECT_EQ(provider.SourceInsertRecord(0), -1);
    Variant value = 5;
    // The preset 5 and "x" are overwritten with Null and an empty text, and the record count stays
    // at 1.
    provider.GetValue(0, field, value);
    EXPECT_TRUE(value.IsNull());
    std::string text = "x";
    provider.GetDisplayText(0, field, text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(dc.GetRecordCount(), 1);
}
