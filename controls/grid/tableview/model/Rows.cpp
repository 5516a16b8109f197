// The table view's rows (keys, expansion, group texts, the filter row's conditions, the master
// rows' active detail) and its view data.
#include "controls/grid/tableview/model/Rows.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataFilter.h"
#include "controls/datacontroller/FilterOperators.h"
#include "controls/editors/framework/EditProperties.h"
#include "controls/grid/control/GridLevel.h"
#include "controls/grid/table/model/DataBinding.h"
#include "controls/grid/table/model/FilterValueList.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/table/model/TableControllerLink.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/view/ViewInfo.h"
#include "controls/grid/view/ViewPainter.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/VirtualKeys.h"

#include <functional>

namespace zorvy {

// ---- any row ----

TcxGridTableView* TcxCustomGridRow::GetGridView() const {
    return static_cast<TcxGridTableView*>(TcxCustomGridRecord::GetGridView());
}

TcxGridLevel* TcxCustomGridRow::GetGridLevel() const { return GetGridView()->GetLevel(); }

TcxGridViewData* TcxCustomGridRow::GetViewData() const {
    return static_cast<TcxGridViewData*>(TcxCustomGridRecord::GetViewData());
}

bool TcxCustomGridRow::IsFilterRow() const { return GetViewData()->GetFilterRow() == this; }

bool TcxCustomGridRow::IsNewItemRow() const { return GetViewData()->GetNewItemRecord() == this; }

// The base class handles the key first. Left collapses an expanded row and Right expands a
// collapsed one. Numpad multiply expands the row and all its children. Each handled key is set to
// 0 so that later handlers ignore it.
void TcxCustomGridRow::KeyDown(std::uint16_t& key, TShiftState shift) {
    TcxCustomGridRecord::KeyDown(key, shift);
    switch (key) {
    case VK_LEFT:
        if (CanExpand() && GetExpanded()) {
            CollapseRecord(false);
            key = 0;
        }
        break;
    case VK_RIGHT:
        if (CanExpand() && !GetExpanded()) {
            ExpandRecord(false);
            key = 0;
        }
        break;
    case VK_MULTIPLY:
        if (CanExpand()) {
            // Before the recursive expand, the controller link is asked to swallow the next
            // character that this key would produce.
            GetGridView()->GetControllerLink()->SwallowNextChar();
            ExpandRecord(true);
            key = 0;
        }
        break;
    default:
        break;
    }
}

// ---- filter row ----

void TcxGridFilterRow::RefreshRecordInfo() {
    // The filter row's info is a fixed value and is not read from the data controller the way data
    // rows' info is.
    SetRowInfo(TcxDataRowInfo{false, 0, -1});
}

void TcxGridFilterRow::KeyDown(std::uint16_t& key, TShiftState shift) {
    // Escape only unfocuses the filter row. It zeroes the key and returns, so the new item row's
    // own key handling never sees it.
    if (key == VK_ESCAPE) {
        SetFocused(false);
        key = 0;
        return;
    }
    TcxGridNewItemRow::KeyDown(key, shift);
}

// A non-string value always maps to ocEqual. A string maps to ocLike when wildcards are not
// checked. When they are checked, a string maps to ocLike only if it contains the filter's percent
// or underscore wildcard. For example, if the percent wildcard is "%", then "ab%" gives ocLike and
// "ab" gives ocEqual.
int TcxGridFilterRow::GetOperatorForValue(const Variant& value, bool checkWildcards) const {
    if (!value.IsString()) return ocEqual;
    if (!checkWildcards) return ocLike;
    const TcxDataFilterCriteria& filter = GetDataController()->GetFilter();
    const std::string text = value.AsString();
    const bool hasWildcard = text.find(filter.GetPercentWildcard()) != std::string::npos ||
                             text.find(filter.GetUnderscoreWildcard()) != std::string::npos;
    return hasWildcard ? ocLike : ocEqual;
}

bool TcxGridFilterRow::IsOperatorSupported(int operatorKind, const Variant& value) const {
    // ocEqual is always supported. Otherwise the operator must match the unchecked mapping: ocLike
    // passes for a string value, while ocLike on a number, or any other operator, fails.
    return operatorKind == ocEqual || operatorKind == GetOperatorForValue(value, false);
}

// Returns nullptr for an index outside the view's items, for an item with no filter criteria item,
// and for a criteria item whose operator the filter row cannot show.
TcxFilterCriteriaItem* TcxGridFilterRow::CriteriaItemOf(int itemIndex) const {
    TcxGridTableView* view = GetGridView();
    if (itemIndex < 0 || itemIndex >= view->GetItemCount()) return nullptr;
    TcxFilterCriteriaItem* item = view->GetItem(itemIndex)->GetDataBinding()->GetFilterCriteriaItem();
    if (!item || !IsOperatorSupported(item->GetOperatorKind(), item->GetValue())) return nullptr;
    return item;
}

std::string TcxGridFilterRow::GetDisplayText(int itemIndex) const {
    TcxFilterCriteriaItem* item = CriteriaItemOf(itemIndex);
    // Without a usable criteria item, the readers return empty text or Null, and SetDisplayText
    // does nothing.
    return item ? item->GetDisplayValue() : std::string();
}

Variant TcxGridFilterRow::GetValue(int itemIndex) const {
    TcxFilterCriteriaItem* item = CriteriaItemOf(itemIndex);
    return item ? item->GetValue() : Variant::Null();
}

void TcxGridFilterRow::SetDisplayText(int itemIndex, const std::string& text) {
    if (TcxFilterCriteriaItem* item = CriteriaItemOf(itemIndex)) item->SetDisplayValue(text);
}

std::string TcxGridFilterRow::GetValueDisplayText(TcxGridColumn* column, const Variant& value) const {
    // A value the column's data holds takes the text its filter drop-down shows for it.
    if (!value.IsNull() && !value.IsEmpty() && column->GetDataBinding()) {
        // A fresh filter value list is built and searched on every call, covering all of the
        // column's filter values.
        std::unique_ptr<TcxGridFilterValueList> values = GetViewData()->CreateFilterValueList();
        column->GetDataBinding()->GetFilterValues(values.get(), true, false, false);
        const int index = values->FindItemByKindAndValue(fvkValue, value);
        if (index >= 0) return values->GetItem(index).DisplayText;
    }
    std::string text;
    // If the value is not in the list, the column's edit properties format it. Without properties,
    // a null or empty value gives empty text.
    if (TcxCustomEditProperties* properties = column->GetPropertiesValue())
        properties->FormatDisplayText(value, text, false);
    else if (!value.IsNull() && !value.IsEmpty())
        text = value.AsString();
    return text;
}

// ---- master rows ----

bool TcxGridMasterDataRow::GetExpanded() const {
    // A row with a negative record index is never expanded.
    return GetRecordIndex() >= 0 && GetDataController()->GetDetailExpanding(GetRecordIndex());
}

bool TcxGridMasterDataRow::CanExpand() const {
    // An already expanded row stays expandable, so it can still be collapsed after its details
    // lose their data.
    return GetGridView()->GetOptionsView()->GetExpandButtonsForEmptyDetails() || HasDetailsWithData() ||
           GetExpanded();
}

bool TcxGridMasterDataRow::ExpandsOnDblClick() const {
    return CanExpand() && GetGridView()->GetOptionsBehavior()->GetExpandMasterRowOnDblClick();
}

int TcxGridMasterDataRow::GetDetailCount() const { return GetDataController()->GetRelations().GetCount(); }

bool TcxGridMasterDataRow::HasDetailChildren(int relationIndex) const {
    return GetRecordIndex() >= 0 && GetDataController()->GetDetailHasChildren(GetRecordIndex(), relationIndex);
}

bool TcxGridMasterDataRow::DetailGridViewExists(int relationIndex) const {
    return GetRecordIndex() >= 0 && GetDataController()->IsDetailDataControllerExist(GetRecordIndex(), relationIndex);
}

bool TcxGridMasterDataRow::HasDetailsWithData() const {
    TcxGridLevel* level = GetGridLevel();
    if (!level) return false;
    // Only relations that also have a child level are checked, so the loop stops at the smaller of
    // the level count and the relation count.
    for (int i = 0; i < level->GetCount() && i < GetDetailCount(); ++i)
        if (HasDetailChildren(i)) return true;
    return false;
}

// Starts from the index stored in the data controller. -1, or any index while the view is being
// destroyed, is returned unchanged. A missing or hidden child level falls back to the view's
// default. The index is kept if tabs are shown for empty details or the relation has children.
// Otherwise the first relation with children wins. For example, stored 1, relation 1 empty and
// relation 2 with children gives 2; no relation with children gives -1.
int TcxGridMasterDataRow::ComputeActiveDetailIndex() const {
    if (GetRecordIndex() < 0) return -1;
    const int index = GetDataController()->GetActiveRelationIndex(GetRecordIndex());
    if (index == -1 || GetGridView()->IsBeingDestroyed()) return index;
    TcxGridLevel* level = GetGridLevel();
    TcxGridLevel* child = level && index < level->GetCount() ? level->GetItem(index) : nullptr;
    if (!child || !child->GetVisible()) return GetGridView()->GetDefaultActiveDetailIndex();
    if (child->GetOptions()->GetTabsForEmptyDetails() || HasDetailChildren(index)) return index;
    for (int i = 0; i < GetDetailCount(); ++i)
        if (HasDetailChildren(i)) return i;
    return -1;
}

bool TcxGridMasterDataRow::MayStoreActiveDetailIndex() const {
    // A layout pass or a paint that reads the index must not change what it is laying out.
    TcxGridTableView* view = GetGridView();
    const TcxCustomGridViewInfo* viewInfo = view->GetViewInfo();
    const TcxCustomGridPainter* painter = view->GetPainter();
    // A null view info or painter counts as idle.
    return !(viewInfo && viewInfo->IsCalculating()) && !(painter && painter->IsPainting());
}

int TcxGridMasterDataRow::GetActiveDetailIndex() const {
    const int index = ComputeActiveDetailIndex();
    if (index == -1 || GetRecordIndex() < 0) return index;
    // When the computed index differs from the stored one, it is written back, but only outside
    // layout and painting. The const_cast lets this getter store the index.
    if (index != GetDataController()->GetActiveRelationIndex(GetRecordIndex()) && MayStoreActiveDetailIndex()) {
        TcxGridTableView* view = GetGridView();
        view->BeginUpdate();
        // The guard ends the update even if SetActiveDetailIndex throws.
        TScopeGuard endUpdate{[view] { view->EndUpdateWithoutSynchronization(); }};
        const_cast<TcxGridMasterDataRow*>(this)->SetActiveDetailIndex(index);
    }
    return index;
}

void TcxGridMasterDataRow::SetActiveDetailIndex(int value) {
    // Does nothing for a row without a record or when the value is already active, so no change is
    // reported to the data controller.
    if (GetRecordIndex() < 0 || value == GetDataController()->GetActiveRelationIndex(GetRecordIndex())) return;
    GetDataController()->ChangeActiveRelationIndex(GetRecordIndex(), value);
}

TcxGridLevel* TcxGridMasterDataRow::GetActiveDetailLevel() const {
    const int index = GetActiveDetailIndex();
    TcxGridLevel* level = GetGridLevel();
    // Gives nullptr when no detail is active or the index is past the last child level.
    return index >= 0 && level && index < level->GetCount() ? level->GetItem(index) : nullptr;
}

void TcxGridMasterDataRow::ChildLevelChanged(TcxGridLevel* level) {
    TcxGridLevel* own = GetGridLevel();
    // Only a direct child of this row's level is considered; it becomes active at its position
    // among the children.
    if (!own || level->GetParent() != own) return;
    for (int i = 0; i < own->GetCount(); ++i)
        if (own->GetItem(i) == level) SetActiveDetailIndex(i);
}

TcxCustomGridView* TcxGridMasterDataRow::GetDetailGridView(int relationIndex) const {
    if (GetRecordIndex() < 0 || relationIndex < 0 || relationIndex >= GetDetailCount()) return nullptr;
    // A link object that is not a TcxGridDetailViewLink yields nullptr.
    auto* link = dynamic_cast<TcxGridDetailViewLink*>(
        GetDataController()->GetDetailLinkObject(GetRecordIndex(), relationIndex));
    return link ? link->GetGridView() : nullptr;
}

TcxCustomGridView* TcxGridMasterDataRow::GetActiveDetailGridView() const {
    const int index = GetActiveDetailIndex();
    return index == -1 ? nullptr : GetDetailGridView(index);
}

bool TcxGridMasterDataRow::ActiveDetailGridViewExists() const {
    if (GetRecordIndex() < 0) return false;
    // Uses DetailGridViewExists and does not fetch the view through GetDetailGridView, unlike
    // GetActiveDetailGridView.
    const int index = GetActiveDetailIndex();
    return index != -1 && DetailGridViewExists(index);
}

namespace {

// Every detail table view that exists (or, with create, is made) for the row, expanded or
// collapsed as a whole.
void ForEachDetailTableView(const TcxGridMasterDataRow* row, bool create,
                            const std::function<void(TcxCustomGridTableView*)>& proc) {
    for (int i = 0; i < row->GetDetailCount(); ++i) {
        // Without create, relations whose detail view does not exist are skipped. Detail views
        // that are not table views are always skipped.
        if (!create && !row->DetailGridViewExists(i)) continue;
        if (auto* view = dynamic_cast<TcxCustomGridTableView*>(row->GetDetailGridView(i))) proc(view);
    }
}

} // namespace

void TcxGridMasterDataRow::DoExpand(bool recursive) {
    const int recordIndex = GetRecordIndex();
    if (recordIndex < 0) return;
    TcxCustomDataController* data = GetDataController();
    TcxGridViewData* viewData = GetViewData();
    // If the data controller refuses the expansion, nothing else happens.
    if (!data->ChangeDetailExpanding(recordIndex, true)) return;
    // The expansion may have rebuilt the rows, this one with them: the row of the record goes on.
    TcxCustomGridRecord* current = viewData->GetRecordByRecordIndex(recordIndex);
    if (current == this) {
        // Recursive expansion fully expands every detail table view, creating the views as needed,
        // but only if the row actually ended up expanded.
        if (recursive && GetExpanded())
            ForEachDetailTableView(this, true, [](TcxCustomGridTableView* view) { view->GetViewData()->Expand(true); });
    } else if (auto* other = dynamic_cast<TcxGridMasterDataRow*>(current)) {
        // If the record is now shown by another master row, that row carries on the expansion. If
        // it is shown by no master row, the expansion stops here.
        other->DoExpand(recursive);
    }
}

void TcxGridMasterDataRow::DoCollapse(bool recursive) {
    const int recordIndex = GetRecordIndex();
    if (recordIndex < 0) return;
    TcxGridTableView* view = GetGridView();
    // Details are collapsed before the row itself, all within one update. Only existing detail
    // views are touched, so collapsing creates none.
    view->BeginUpdate();
    TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
    if (recursive && GetExpanded())
        ForEachDetailTableView(this, false, [](TcxCustomGridTableView* detail) { detail->GetViewData()->Collapse(true); });
    GetDataController()->ChangeDetailExpanding(recordIndex, false);
}

// ---- group rows ----

bool TcxGridGroupRow::CanExpand() const {
    // Group rows cannot expand or collapse while the data controller keeps groups always expanded.
    return (GetDataController()->GetOptions() & dcoGroupsAlwaysExpanded) == 0;
}

// For example, with two grouping columns, the rows at levels 0 and 1 are parents.
bool TcxGridGroupRow::IsParentRecord() const { return GetLevel() < GetDataController()->GetGroupingItemCount(); }

void TcxGridGroupRow::DoExpand(bool recursive) {
    // A recursive call always goes to the data controller, so nested groups expand even when this
    // row is already expanded.
    if (recursive || !GetExpanded()) GetDataController()->ChangeExpanding(GetIndex(), true, recursive);
}

void TcxGridGroupRow::DoCollapse(bool recursive) {
    if (recursive || GetExpanded()) GetDataController()->ChangeExpanding(GetIndex(), false, recursive);
}

TcxGridColumn* TcxGridGroupRow::GetGroupedColumn() const {
    // The item grouped at this row's level. The result is nullptr if that item is not a
    // TcxGridColumn.
    return dynamic_cast<TcxGridColumn*>(GetGridView()->GetGroupedItem(GetLevel()));
}

TcxDataGroupSummaryItems* TcxGridGroupRow::GetGroupSummaryItems() const {
    return GetDataController()->GetSummary().GetGroupSummaryItemsForLevel(GetLevel());
}

std::string TcxGridGroupRow::GetDisplayText(int itemIndex) const {
    return TcxCustomGridRecord::GetDisplayText(itemIndex);
}

Variant TcxGridGroupRow::GetGroupValue() const {
    TcxGridColumn* column = GetGroupedColumn();
    // Without a grouped column, the value is read with index -1. With date-time grouping, the
    // value is replaced by its date range value.
    Variant value = GetValue(column ? column->GetIndex() : -1);
    if (column && GetViewData()->HasDateTimeHandling(column, dthkGrouping))
        value = GetViewData()->GetDateRangeValue(column, value, dthkGrouping);
    return value;
}

std::string TcxGridGroupRow::GetGroupCaptionText() const {
    TcxGridColumn* column = GetGroupedColumn();
    const std::string caption = column ? column->GetAlternateCaptionText() : std::string();
    // The separator is always added. For example, caption "City" and text "Paris" give "City :
    // Paris", and an empty caption gives " : Paris".
    return caption + " : " + GetDisplayText(column ? column->GetIndex() : -1);
}

std::string TcxGridGroupRow::GetGroupText() const {
    std::string text = GetGroupCaptionText();
    const std::string summary = GetDataController()->GetSummary().GroupRowText(GetIndex());
    // A non-empty summary text follows after one space. An empty one leaves the caption text
    // unchanged.
    if (!summary.empty()) text += ' ' + summary;
    return text;
}

// ---- view data ----

TcxGridViewData::~TcxGridViewData() = default;

TcxGridTableView* TcxGridViewData::GetGridView() const {
    return static_cast<TcxGridTableView*>(TcxCustomGridTableViewData::GetGridView());
}

bool TcxGridViewData::IsFilterRowVisible() const { return GetGridView()->GetFilterRow()->GetVisible(); }

bool TcxGridViewData::IsNewItemRowVisible() const {
    // Missing new item row options count as a hidden row.
    TcxGridNewItemRowOptions* options = GetGridView()->GetNewItemRow();
    return options && options->GetVisible();
}

void TcxGridViewData::CheckFilterRow() {
    // The filter row is created when it becomes visible and destroyed when it is hidden, so a
    // hidden filter row keeps no state. A new row gets its fixed row info at once.
    if (IsFilterRowVisible()) {
        if (filterRow_) return;
        filterRow_.reset(CreateInstance<TcxGridFilterRow>(GetFilterRowClass(), this));
        filterRow_->RefreshRecordInfo();
    } else {
        filterRow_.reset();
    }
}

const TMetaClass* TcxGridViewData::GetRecordClass(const TcxDataRowInfo& rowInfo) const {
    // With two grouping items, rows at levels 0 and 1 are group rows. Level 2 rows are master rows
    // in a master view and plain data rows otherwise.
    if (rowInfo.Level < GetDataController()->GetGroupingItemCount()) return TcxGridGroupRow::StaticClass();
    if (GetGridView()->IsMaster()) return TcxGridMasterDataRow::StaticClass();
    return TcxGridDataRow::StaticClass();
}

TcxCustomGridRecord* TcxGridViewData::FindRecordOfKind(int kind, int index) {
    // Only a visible filter row answers the filter kind. Other kinds go to the base class, and
    // RecordKindOf mirrors this.
    if (kind == rkFilter) return IsFilterRowVisible() ? filterRow_.get() : nullptr;
    return TcxCustomGridTableViewData::FindRecordOfKind(kind, index);
}

int TcxGridViewData::RecordKindOf(const TcxCustomGridRecord* record) const {
    if (record && record == filterRow_.get() && IsFilterRowVisible()) return rkFilter;
    return TcxCustomGridTableViewData::RecordKindOf(record);
}

void TcxGridViewData::Collapse(bool recursive) {
    // A recursive collapse folds all groups and all details inside one update, so the view
    // refreshes once.
    if (!recursive) {
        TcxCustomGridTableViewData::Collapse(false);
        return;
    }
    TcxGridTableView* view = GetGridView();
    view->BeginUpdate();
    TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
    GetDataController()->FullCollapse();
    GetDataController()->CollapseDetails();
}

void TcxGridViewData::Expand(bool recursive) {
    // Groups are fully expanded before the base class expands the records.
    GetDataController()->FullExpand();
    TcxCustomGridTableViewData::Expand(recursive);
}

TcxCustomGridView* TcxGridViewData::MakeDetailVisible(TcxGridLevel* level) {
    TcxGridMasterDataRow* row = GetFirstMasterRowToShow();
    if (!row) return nullptr;
    const int recordIndex = row->GetRecordIndex();
    // Making the level active may rebuild the rows, so the row is fetched again by its record
    // index.
    row->ChildLevelChanged(level);
    row = dynamic_cast<TcxGridMasterDataRow*>(GetRecordByRecordIndex(recordIndex));
    if (!row) return nullptr;
    // The detail view is returned only if the level really became active. The row is scrolled into
    // view either way.
    TcxCustomGridView* result = row->GetActiveDetailLevel() == level ? row->GetActiveDetailGridView() : nullptr;
    GetGridView()->GetControllerLink()->MakeRecordVisible(row);
    return result;
}

} // namespace zorvy
