// The records of a table view and the view data that owns them.
#include "controls/grid/table/model/Records.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/Variants.h"
#include "controls/grid/table/model/DateRanges.h"
#include "controls/grid/table/model/FilterValueList.h"
#include "controls/grid/table/model/TableChanges.h"
#include "controls/grid/table/model/TableView.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"

#include <cmath>

namespace zorvy {

namespace {

// Windows virtual-key values compared with the key passed to KeyDown.
constexpr std::uint16_t RecordKeyEnter = 13;
constexpr std::uint16_t RecordKeyF2 = 113;
constexpr std::uint16_t RecordKeyProcess = 229; // the input method's key
constexpr std::uint16_t RecordKeyAdd = 107;
constexpr std::uint16_t RecordKeySubtract = 109;

// The date without its time, still a date value.
Variant WholeDayOf(const Variant& value) {
    // Truncation drops the fractional part that holds the time of day; for example, 45000.75
    // becomes 45000.
    return VarFromDateTime(std::trunc(value.AsDateTime()));
}

} // namespace

// ---- record ----

TcxCustomGridTableView* TcxCustomGridRecord::GetGridView() const {
    return viewData_->GetGridView();
}

TcxCustomGridTableController* TcxCustomGridRecord::GetController() const {
    return viewData_->GetController();
}

TcxCustomDataController* TcxCustomGridRecord::GetDataController() const {
    return viewData_->GetDataController();
}

void TcxCustomGridRecord::RefreshRecordInfo() {
    if (IsNewItemRecord()) {
        // The new-item record is not one of the controller's rows, so its row info is built by
        // hand around the controller's new-item record index.
        rowInfo_ = TcxDataRowInfo{false, 0, GetDataController()->GetNewItemRecordIndex()};
        return;
    }
    // Every other record takes the row info of its own row index.
    rowInfo_ = GetDataController()->GetRowInfo(index_);
}

bool TcxCustomGridRecord::IsLast() const {
    return index_ + 1 == viewData_->GetRecordCount();
}

TcxCustomGridRecord* TcxCustomGridRecord::GetParentRecord() const {
    // Top-level records in a detail view have the master record as parent; a top-level record
    // outside a detail view has none.
    if (GetLevel() == 0) {
        TcxCustomGridTableView* view = GetGridView();
        return view->IsDetail() ? view->GetMasterRecord() : nullptr;
    }
    // Deeper records walk back to the nearest earlier row with a lower level. For example, a
    // level-2 row at index 7, after rows of levels 0, 1 and 2 at indexes 4, 5 and 6, gets row 5.
    for (int i = index_ - 1; i >= 0; --i) {
        TcxCustomGridRecord* record = viewData_->GetRecord(i);
        if (record->GetLevel() < GetLevel()) return record;
    }
    return nullptr;
}

bool TcxCustomGridRecord::GetSelected() const {
    TcxCustomDataController* dataController = GetDataController();
    // The new-item row counts as selected only while it is focused and used for editing, and not
    // while the controller edits a different record.
    if (IsNewItemRecord())
        return dataController->GetNewItemRowFocused() && dataController->GetUseNewItemRowForEditing() &&
               !(dataController->IsEditing() && viewData_->GetEditingRecordField() != this);
    return dataController->IsRowSelected(index_);
}

void TcxCustomGridRecord::SetSelected(bool value) {
    // For the new-item row, selection is the same as row focus.
    if (IsNewItemRecord()) {
        GetDataController()->SetNewItemRowFocused(value);
        return;
    }
    // Without multi-select, setting selection on an ordinary row does nothing.
    if (GetGridView()->GetOptionsSelection()->GetMultiSelect()) GetDataController()->ChangeRowSelection(index_, value);
}

std::string TcxCustomGridRecord::GetDisplayText(int itemIndex) const {
    return GetDataController()->GetRowDisplayText(rowInfo_, itemIndex);
}

int TcxCustomGridRecord::GetValueCount() const {
    return GetDataController()->GetItemCount();
}

Variant TcxCustomGridRecord::GetValue(int itemIndex) const {
    TcxCustomDataController* dataController = GetDataController();
    // A group row at level L reads the value of the item grouped at L, not the item asked for; the
    // new-item record always uses the index it was given.
    if (!IsNewItemRecord() && GetLevel() < dataController->GetGroupingItemCount())
        itemIndex = GetGridView()->GetGroupedItem(GetLevel())->GetIndex();
    return dataController->GetValue(GetRecordIndex(), itemIndex);
}

void TcxCustomGridRecord::SetDisplayText(int itemIndex, const std::string& text) {
    GetDataController()->SetDisplayText(GetRecordIndex(), itemIndex, text);
}

void TcxCustomGridRecord::SetValue(int itemIndex, const Variant& value) {
    GetDataController()->SetValue(GetRecordIndex(), itemIndex, value);
}

void TcxCustomGridRecord::KeyDown(std::uint16_t& key, TShiftState shift) {
    IcxGridTableControllerLink* controller = GetGridView()->GetControllerLink();
    switch (key) {
    case RecordKeyEnter:
    case RecordKeyF2:
    case RecordKeyProcess: {
        // Shift is accepted only with Enter; for example, Shift+F2 or Ctrl+Enter leaves the key
        // alone.
        const bool shiftAllowed = shift == 0 || (key == RecordKeyEnter && shift == ssShift);
        if (!HasCells() || !controller->GetFocusedItem() || !shiftAllowed) return;
        controller->GetFocusedItem()->SetEditing(true);
        // The key is set to 0 (consumed) only when editing really began; the input method's key is
        // always left in place.
        if (controller->IsEditing() && key != RecordKeyProcess) key = 0;
        return;
    }
    case RecordKeyAdd:
    case RecordKeySubtract:
        if (!CanExpand()) return;
        // The controller swallows the character this key would produce, then the record expands on
        // plus and collapses on minus.
        controller->SwallowNextChar();
        SetExpandedState(key == RecordKeyAdd);
        key = 0;
        return;
    default:
        return;
    }
}

bool TcxCustomGridRecord::CanFocus() const {
    return GetGridView()->CanFocusRecord(const_cast<TcxCustomGridRecord*>(this));
}

bool TcxCustomGridRecord::CanFocusCells() const {
    return GetGridView()->GetOptionsSelection()->GetCellSelect();
}

void TcxCustomGridRecord::Invalidate(TcxCustomGridTableItem* item) {
    // Only a record that is laid out, with view info, posts a change; other records have nothing
    // to repaint.
    if (viewInfo_) GetGridView()->AddChange(new TcxGridRecordChange(GetGridView(), item, index_, this));
}

bool TcxCustomGridRecord::GetFocused() const {
    return GetGridView()->GetControllerLink()->GetFocusedRecord() == this;
}

void TcxCustomGridRecord::SetFocused(bool value) {
    // Setting focus to false clears it only when this record holds it; otherwise the focus stays
    // on the other record.
    if (value)
        GetGridView()->GetControllerLink()->SetFocusedRecord(this);
    else if (GetFocused())
        GetGridView()->GetControllerLink()->SetFocusedRecord(nullptr);
}

bool TcxCustomGridRecord::IsNewItemRecord() const {
    return viewData_->GetNewItemRecord() == this;
}

bool TcxCustomGridRecord::IsEditing() const {
    return viewData_->GetEditingRecordField() == this;
}

bool TcxCustomGridRecord::GetDragHighlighted() const {
    return GetGridView()->GetControllerLink()->GetDragHighlightedRecord() == this;
}

void TcxCustomGridRecord::SetExpandedState(bool value) {
    // Does nothing when already in the requested state; both directions act on this record alone,
    // not its descendants.
    if (value == GetExpanded()) return;
    if (value)
        ExpandRecord(false);
    else
        CollapseRecord(false);
}

void TcxCustomGridRecord::ExpandRecord(bool recursive) {
    // Records that cannot expand ignore both expand and collapse.
    if (CanExpand()) DoExpand(recursive);
}

void TcxCustomGridRecord::CollapseRecord(bool recursive) {
    if (CanExpand()) DoCollapse(recursive);
}

bool TcxCustomGridRecord::IsValid() const {
    // Valid while the record index lies within the data controller's record count.
    return GetRecordIndex() >= 0 && GetRecordIndex() < GetDataController()->GetRecordCount();
}

bool TcxCustomGridRecord::IsLastInLevel(int offset) const {
    if (IsLast()) return true;
    // True when the next row sits at a lower level than this level minus offset. For example, at
    // level 3 with offset 1, a next row at level 1 gives 1 < 2, so true.
    return viewData_->GetRecord(index_ + 1)->GetLevel() < GetLevel() - offset;
}

int TcxCustomGridRecord::GetLastParentLevelCount() const {
    int count = 0;
    while (count < GetLevel() && IsLastInLevel(count)) ++count;
    return count;
}

void TcxCustomGridRecord::MakeVisible() {
    GetGridView()->GetControllerLink()->MakeRecordVisible(this);
}

// ---- view data ----

TcxCustomGridTableViewData::TcxCustomGridTableViewData(TcxCustomGridView* gridView) : TcxCustomGridViewData(gridView) {}

TcxCustomGridTableViewData::~TcxCustomGridTableViewData() {
    // The new-item record is released before the row records.
    newItemRecord_.reset();
    DestroyRecords();
}

TcxCustomGridTableView* TcxCustomGridTableViewData::GetGridView() const {
    return static_cast<TcxCustomGridTableView*>(TcxGridViewHandler::GetGridView());
}

TcxCustomGridTableController* TcxCustomGridTableViewData::GetController() const {
    return GetGridView()->GetController();
}

void TcxCustomGridTableViewData::DestroyRecords() {
    // Slots are set to nil, not removed, so the count stays and GetRecord makes them again on
    // demand.
    for (TcxCustomGridRecord*& record : records_) {
        delete record;
        record = nullptr;
    }
}

TcxCustomGridRecord* TcxCustomGridTableViewData::GetRecord(int index) {
    CheckListIndex(index, GetRecordCount());
    // Slots fill on first request: the row info read here picks the record class, and the new
    // record is given that row info and its own index.
    TcxCustomGridRecord*& slot = records_[static_cast<size_t>(index)];
    if (!slot) {
        const TcxDataRowInfo rowInfo = GetDataController()->GetRowInfo(index);
        slot = CreateInstance<TcxCustomGridRecord>(GetRecordClass(rowInfo), this);
        slot->rowInfo_ = rowInfo;
        slot->index_ = index;
    }
    return slot;
}

TcxCustomGridRecord* TcxCustomGridTableViewData::FindRecord(int index) const {
    // Never makes a record; unmade slots give nil.
    return IsRowIndexValid(index) ? records_[static_cast<size_t>(index)] : nullptr;
}

TcxCustomGridRecord* TcxCustomGridTableViewData::FindRecordOfKind(int kind, int index) {
    // Kind 1 is the new-item record and kind 0 a row record, made if needed; any other kind gives
    // nil. This matches RecordKindOf.
    if (kind == 1) return newItemRecord_.get();
    if (kind == 0) return IsRowIndexValid(index) ? GetRecord(index) : nullptr;
    return nullptr;
}

TcxCustomGridRecord* TcxCustomGridTableViewData::GetRecordByRecordIndex(int recordIndex) {
    TcxCustomDataController* dataController = GetDataController();
    // The visible new-item row is matched first.
    if (IsNewItemRowVisible() && newItemRecord_ && recordIndex == dataController->PeekNewItemRecordIndex())
        return newItemRecord_.get();
    if (recordIndex < 0 || recordIndex >= dataController->GetRecordCount()) return nullptr;
    // While the view is update-locked or row info is stale, only records already made are searched
    // by record index. With stale row info and no match, the answer is nil, because the row
    // mapping below cannot be used.
    if (GetGridView()->IsUpdateLocked() || !dataController->IsRowInfoValid()) {
        for (TcxCustomGridRecord* record : records_)
            if (record && record->IsDataRecord() && record->GetRecordIndex() == recordIndex) return record;
        if (!dataController->IsRowInfoValid()) return nullptr;
    }
    const int rowIndex = dataController->GetRowIndexByRecordIndex(recordIndex, false);
    return IsRowIndexValid(rowIndex) ? GetRecord(rowIndex) : nullptr;
}

TcxCustomGridRecord* TcxCustomGridTableViewData::GetEditingRecord() {
    TcxCustomDataController* dataController = GetDataController();
    return dataController->IsEditing() ? GetRecordByRecordIndex(dataController->GetEditingRecordIndex()) : nullptr;
}

void TcxCustomGridTableViewData::CreateNewItemRecord() {
    const TMetaClass* recordClass = GetNewItemRecordClass();
    // Without a new-item record class from the view data, no record is made; index -1 keeps it
    // outside the row list.
    if (!recordClass) return;
    newItemRecord_.reset(CreateInstance<TcxCustomGridRecord>(recordClass, this));
    newItemRecord_->index_ = -1;
    newItemRecord_->RefreshRecordInfo();
}

void TcxCustomGridTableViewData::RecreateNewItemRecord() {
    // A hidden new-item row is not rebuilt here; CheckNewItemRecord removes it.
    if (!IsNewItemRowVisible()) return;
    newItemRecord_.reset();
    CreateNewItemRecord();
}

void TcxCustomGridTableViewData::CheckNewItemRecord() {
    if (IsNewItemRowVisible()) {
        if (!newItemRecord_) CreateNewItemRecord();
    } else {
        newItemRecord_.reset();
    }
}

void TcxCustomGridTableViewData::Refresh(int recordCount) {
    RecreateNewItemRecord();
    DestroyRecords();
    // A negative count gives an empty list. The editing record is looked up only after the old
    // records are deleted, so it never points to a deleted record.
    records_.assign(static_cast<size_t>(recordCount < 0 ? 0 : recordCount), nullptr);
    UpdateEditingRecord();
    GetGridView()->SizeChanged();
}

void TcxCustomGridTableViewData::RefreshRecordInfos() {
    // Row info is refreshed in place; the records themselves are kept.
    if (IsNewItemRowVisible() && newItemRecord_) newItemRecord_->RefreshRecordInfo();
    for (TcxCustomGridRecord* record : records_)
        if (record) record->RefreshRecordInfo();
    UpdateEditingRecord();
}

void TcxCustomGridTableViewData::Collapse(bool recursive) {
    GetGridView()->BeginUpdate();
    // The guard ends the update even if collapsing throws.
    TScopeGuard endUpdate{[this] { GetGridView()->EndUpdate(); }};
    // Walks from the last row back and checks each index again, since collapsing may change the
    // row count during the loop.
    for (int i = GetRecordCount() - 1; i >= 0; --i)
        if (IsRowIndexValid(i)) GetRecord(i)->CollapseRecord(recursive);
}

void TcxCustomGridTableViewData::Expand(bool recursive) {
    GetGridView()->BeginUpdate();
    TScopeGuard endUpdate{[this] { GetGridView()->EndUpdate(); }};
    // Only the rows there when it started: expanding adds rows behind them.
    const int count = GetRecordCount();
    // The validity check also stops the loop early if the row count drops below the starting
    // count.
    for (int i = 0; i < count && IsRowIndexValid(i); ++i) GetRecord(i)->ExpandRecord(recursive);
}

std::unique_ptr<TcxGridFilterValueList> TcxCustomGridTableViewData::CreateFilterValueList() {
    // The filter value list works on the data controller's own filter.
    return std::make_unique<TcxGridFilterValueList>(&GetDataController()->GetFilter());
}

TcxCustomGridTableItem* TcxCustomGridTableViewData::ItemOfField(TcxCustomDataField* field) const {
    return field ? dynamic_cast<TcxCustomGridTableItem*>(field->GetItem()) : nullptr;
}

bool TcxCustomGridTableViewData::HasDateTimeHandling(TcxCustomGridTableItem* item, int kind) {
    // Grouping asks whether the item groups by date ranges, filtering whether it ignores time;
    // sorting and any other kind never get date-time handling.
    if (kind == dthkGrouping) return item->GetGroupingByDateRanges(false);
    if (kind == dthkFiltering) return item->GetIgnoreTimeForFiltering();
    return false;
}

bool TcxCustomGridTableViewData::HasDateTimeHandlingForField(TcxCustomDataField* field, int kind) {
    TcxCustomGridTableItem* item = ItemOfField(field);
    return item && HasDateTimeHandling(item, kind);
}

bool TcxCustomGridTableViewData::NeedsDateRangeCompare(TcxCustomDataField* field, int mode) {
    TcxCustomGridTableItem* item = ItemOfField(field);
    // Only sorting (0) and grouping (1) count, and only for items grouped by date ranges.
    if (!item || (mode != 0 && mode != 1) || !item->GetGroupingByDateRanges(false)) return false;
    if (mode == 1) return true;
    // For sorting, the item must be grouped and either not the last grouped item or have ranges
    // that sort by time. For example, with 3 grouped items, group index 1 gives true; index 2
    // gives true only when SortsByTime.
    const int groupIndex = item->GetGroupIndex();
    return groupIndex != -1 && (groupIndex < GetGridView()->GetGroupedItemCount() - 1 ||
                                item->GetGroupingDateRanges()->SortsByTime());
}

Variant TcxCustomGridTableViewData::GetDateRangeValue(TcxCustomGridTableItem* item, const Variant& value, int kind) {
    // A null value passes through; filtering, and any higher kind, only drops the time.
    if (value.IsNull()) return value;
    if (kind >= dthkFiltering) return WholeDayOf(value);
    TcxGridGroupingDateRanges* ranges = item->GetGroupingDateRanges();
    // The time is kept only when the ranges use the time of day. A date in no range is returned as
    // it is; otherwise grouping gives the range's value and sorting its sort key.
    const Variant date = ranges->UsesTimeOfDay() ? value : WholeDayOf(value);
    TcxCustomGridDateRange* range = ranges->FindRange(date);
    if (!range) return date;
    return kind == dthkGrouping ? range->GetValue(date) : range->SortKeyOf(date);
}

Variant TcxCustomGridTableViewData::GetFieldDateRangeValue(TcxCustomDataField* field, const Variant& value, int kind) {
    TcxCustomGridTableItem* item = ItemOfField(field);
    return item ? GetDateRangeValue(item, value, kind) : value;
}

int TcxCustomGridTableViewData::CompareDateRangeValues(TcxCustomDataField* field, const Variant& value1, int kind,
                                                       const Variant& value2) {
    return CompareVariants(GetFieldDateRangeValue(field, value1, kind), GetFieldDateRangeValue(field, value2, kind));
}

bool TcxCustomGridTableViewData::GetDisplayText(int recordIndex, int itemIndex, int kind, bool useDateRanges,
                                                std::string& text) {
    text.clear();
    TcxCustomGridTableItem* item = GetGridView()->GetItem(itemIndex);
    TcxCustomEditProperties* properties = item->GetPropertiesByRecordIndex(recordIndex);
    // Gives false with empty text when the item has no properties for the record, or when date
    // ranges are off and the properties use default formatting.
    if (!properties) return false;
    if (!useDateRanges && properties->UsesDefaultFormatting(false)) return false;
    Variant value = GetDataController()->GetValue(recordIndex, itemIndex);
    if (useDateRanges) value = GetDateRangeValue(item, value, kind);
    properties->FormatDisplayText(value, text, true);
    return true;
}

void TcxCustomGridTableViewData::GetDateRangeDisplayText(int recordIndex, int itemIndex, std::string& text, int kind) {
    text.clear();
    TcxCustomGridTableItem* item = GetGridView()->GetItem(itemIndex);
    // Only grouping uses a range's own display text; a null value or a date in no range leaves the
    // text empty.
    if (kind == dthkGrouping) {
        const Variant value = GetDataController()->GetValue(recordIndex, itemIndex);
        if (!value.IsNull()) {
            TcxGridGroupingDateRanges* ranges = item->GetGroupingDateRanges();
            const Variant date = ranges->UsesTimeOfDay() ? value : WholeDayOf(value);
            if (TcxCustomGridDateRange* range = ranges->FindRange(date)) text = range->GetDisplayText(date);
        }
    }
    // Empty text, and every other kind, falls back to the formatted date-range value.
    if (text.empty()) GetDisplayText(recordIndex, itemIndex, kind, true, text);
}

} // namespace zorvy
