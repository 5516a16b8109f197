// The option objects of a table view: defaults, the changes they report, the list of recently
// used filters and the date-time handling.
#include "controls/datacontroller/FilterOperators.h"
#include "controls/grid/table/model/FilterMRUValueItems.h"
#include "controls/editors/text/TextEdit.h"
#include "tests/controls/grid/table/TableFixture.h"

namespace zorvy::test {
namespace {

// One item, Ball, over six records holding 1 to 6.
class TableOptions : public TableTest {
  protected:
    TableOptions() {
        item = view->AddTestItem("Ball");
        Fill({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}});
    }
    // Any earlier condition on the item is removed first, so the filter always holds one equality
    // on it. The filter is then recorded in the recent list.
    void ApplyFilter(const std::string& text) {
        TcxDataFilterCriteria& filter = Data()->GetFilter();
        filter.RemoveItemsByItemLink(item);
        filter.AddItem(nullptr, item, ocEqual, Variant(text), text);
        view->GetFiltering()->AddFilterToMRUItems();
    }
    TcxGridFilterMRUItems* Recent() const { return view->GetFiltering()->GetMRUItems(); }
    TTestTableItem* item;
};

// Before the count is ever set, it reports 10 and the list's limit is 11, one above it, because
// the current filter is kept besides the shown ones. Setting 3 trims the list to 4 entries with 3
// visible.
TEST_F(TableOptions, RecentFiltersHaveTheirLimitFromTheStart) {
    for (int i = 1; i <= 6; ++i) ApplyFilter(std::to_string(i));
    EXPECT_EQ(view->GetFiltering()->GetMRUItemsListCount(), 10);
    EXPECT_EQ(Recent()->GetMaxCount(), 11) << "limited before the count is ever set";

    view->GetFiltering()->SetMRUItemsListCount(3);
    EXPECT_EQ(Recent()->GetCount(), 4) << "3 shown besides the current filter";
    EXPECT_EQ(Recent()->GetVisibleCount(), 3);
    view->GetFiltering()->SetMRUItemsListCount(0);
    // With no limit, filters 1 and 2, trimmed earlier, come back, and 3 to 6 move to the front,
    // giving six entries.
    for (int i = 1; i <= 6; ++i) ApplyFilter(std::to_string(i));
    EXPECT_EQ(Recent()->GetCount(), 6) << "0 removes the limit";
}

// Entry 0 is the current filter and is not shown. Re-adding a filter already present moves it to
// the front instead of adding it again. An empty filter is never added.
TEST_F(TableOptions, TheSameFilterTwiceIsOneEntry) {
    ApplyFilter("1");
    EXPECT_EQ(Recent()->GetCount(), 1);
    EXPECT_EQ(Recent()->GetVisibleCount(), 0) << "the current filter is not shown";
    EXPECT_FALSE(view->GetFiltering()->HasMRUItems());
    ApplyFilter("2");
    ApplyFilter("1");
    ASSERT_EQ(Recent()->GetCount(), 2);
    EXPECT_TRUE(Recent()->GetItem(0)->EqualsCriteria(&Data()->GetFilter())) << "moved to the front";
    ASSERT_EQ(Recent()->GetVisibleCount(), 1);
    EXPECT_EQ(Recent()->GetVisibleItem(0), Recent()->GetItem(1));
    EXPECT_TRUE(view->GetFiltering()->HasMRUItems());

    Data()->GetFilter().RemoveAllItems();
    view->GetFiltering()->AddFilterToMRUItems();
    EXPECT_EQ(Recent()->GetCount(), 2) << "an empty filter never enters";
}

// Each item's value list starts at a limit of 5. Setting the column count changes it on existing
// items and on items added later.
TEST_F(TableOptions, ItemValueListsFollowTheColumnCount) {
    EXPECT_EQ(item->GetDataBinding()->GetFilterMRUValueItems()->GetMaxCount(), 5);
    view->GetFiltering()->SetColumnMRUItemsListCount(2);
    EXPECT_EQ(item->GetDataBinding()->GetFilterMRUValueItems()->GetMaxCount(), 2);
    EXPECT_EQ(view->AddTestItem()->GetDataBinding()->GetFilterMRUValueItems()->GetMaxCount(), 2);
}

// Negative counts and offsets clamp to 0.
TEST_F(TableOptions, DefaultsAndClamps) {
    auto* behavior = view->GetOptionsBehavior();
    EXPECT_TRUE(behavior->GetCopyCaptionsToClipboard());
    EXPECT_TRUE(behavior->GetImmediateEditor());
    behavior->SetBestFitMaxRecordCount(-4);
    EXPECT_EQ(behavior->GetBestFitMaxRecordCount(), 0);
    auto* popup = view->GetFiltering()->GetColumnPopup();
    EXPECT_EQ(popup->GetMaxDropDownItemCount(), 15);
    EXPECT_TRUE(popup->GetMultiSelect());
    EXPECT_EQ(view->GetFilterBox()->GetVisible(), fvNonEmpty);
    EXPECT_EQ(view->GetFilterBox()->GetPosition(), fpBottom);
    auto* options = view->GetOptionsView();
    EXPECT_EQ(options->GetNavigatorOffset(), 50);
    options->SetNavigatorOffset(-1);
    EXPECT_EQ(options->GetNavigatorOffset(), 0);
    // InvertSelect is on by default and is not stored at its default. MultiSelect lives in the
    // data controller and is stored once it is switched on.
    EXPECT_TRUE(view->GetOptionsSelection()->GetInvertSelect());
    EXPECT_FALSE(view->GetOptionsSelection()->ShouldStoreInvertSelect());
    view->GetOptionsSelection()->SetMultiSelect(true);
    EXPECT_TRUE(Data()->GetMultiSelect()) << "kept by the data controller";
    EXPECT_TRUE(view->GetOptionsSelection()->ShouldStoreMultiSelect());
}

// The default text is not stored. Setting an empty text differs from the default, so it is stored
// and shown as empty.
TEST_F(TableOptions, NoDataTextIsStoredOnlyWhenChanged) {
    auto* options = view->GetOptionsView();
    EXPECT_EQ(options->GetNoDataToDisplayInfoText(), "<No data to display>");
    EXPECT_FALSE(options->ShouldStoreNoDataToDisplayInfoText());
    options->SetNoDataToDisplayInfoText("");
    EXPECT_TRUE(options->ShouldStoreNoDataToDisplayInfoText());
    EXPECT_EQ(options->GetNoDataToDisplayText(), "");
}

// dtgDefault resolves to dtgByDateAndTime. An item follows the view's grouping until it is given
// its own.
TEST_F(TableOptions, DateTimeHandling) {
    auto* handling = view->GetDateTimeHandling();
    handling->SetGrouping(dtgByMonth);
    handling->SetGrouping(dtgDefault);
    EXPECT_EQ(handling->GetGrouping(), dtgByDateAndTime);
    EXPECT_EQ(handling->GetMonthFormat(), "mmmm yyyy");
    EXPECT_EQ(handling->GetYearFormat(), "yyyy");
    handling->SetUseShortTimeFormat(false);
    EXPECT_EQ(handling->GetHourFormat(), "");
    EXPECT_EQ(item->GetEffectiveDateTimeGrouping(), dtgByDateAndTime);
    item->SetDateTimeGrouping(dtgByYear);
    EXPECT_EQ(item->GetEffectiveDateTimeGrouping(), dtgByYear);
}

// The editor runs on the text edit properties, on focused row 0.
TEST_F(TableOptions, EditingOffEndsEditing) {
    item->SetPropertiesClass(TcxTextEditProperties::StaticClass());
    // An editor opens only in a shown grid whose site has the focus.
    form->Show();
    grid->SetBounds(0, 0, 300, 200);
    Pump();
    view->GetController()->GetSite()->SetFocus();
    Pump();
    view->GetController()->SetFocusedRowIndex(0);
    item->SetEditing(true);
    ASSERT_TRUE(item->GetEditing());
    // Turning view editing off ends the open edit and refuses new ones. With view editing back on,
    // the item's own Editing option still refuses.
    view->GetOptionsData()->SetEditing(false);
    EXPECT_FALSE(item->GetEditing());
    item->SetEditing(true);
    EXPECT_FALSE(item->GetEditing()) << "the view no longer edits";
    view->GetOptionsData()->SetEditing(true);
    item->GetOptions()->SetEditing(false);
    item->SetEditing(true);
    EXPECT_FALSE(item->GetEditing());
}

// Focus starts on the only item. Turning cell select off clears the focused item, and turning it
// on gives the focus back to it.
TEST_F(TableOptions, CellSelectMovesTheItemFocus) {
    ASSERT_EQ(view->GetController()->GetFocusedItem(), item);
    view->GetOptionsSelection()->SetCellSelect(false);
    EXPECT_EQ(view->GetController()->GetFocusedItem(), nullptr);
    view->GetOptionsSelection()->SetCellSelect(true);
    EXPECT_EQ(view->GetController()->GetFocusedItem(), item);
}

} // namespace
} // namespace zorvy::test
