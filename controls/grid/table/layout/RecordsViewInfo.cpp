// The records area: which records are laid out, scrolling by records, the incremental-search cell.
#include "controls/grid/table/layout/RecordsViewInfo.h"

#include "controls/grid/table/layout/RecordCells.h"
#include "controls/grid/table/layout/RecordViewInfo.h"
#include "controls/grid/table/model/TableView.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zorvy {

TcxCustomGridRecordsViewInfo::TcxCustomGridRecordsViewInfo(TcxCustomGridTableViewInfo* gridViewInfo)
    : gridViewInfo_(gridViewInfo) {}

TcxCustomGridRecordsViewInfo::~TcxCustomGridRecordsViewInfo() {
    // Entries may be null; deleting null does nothing.
    for (TcxCustomGridRecordViewInfo* item : items_) delete item;
}

TcxCustomGridTableView* TcxCustomGridRecordsViewInfo::GetGridView() const { return gridViewInfo_->GetGridView(); }
TcxCustomGridTableController* TcxCustomGridRecordsViewInfo::GetController() const { return gridViewInfo_->GetController(); }
TcxCustomGridTableViewData* TcxCustomGridRecordsViewInfo::GetViewData() const { return gridViewInfo_->GetViewData(); }
TcxCanvas* TcxCustomGridRecordsViewInfo::GetCanvas() const { return gridViewInfo_->GetCanvas(); }

// ---- the laid-out records ----

int TcxCustomGridRecordsViewInfo::GetFirstRecordIndex() const { return gridViewInfo_->GetFirstRecordIndex(); }

int TcxCustomGridRecordsViewInfo::GetRecordIndex(int index) const {
    // Slot to data index: with first record 10, slot 3 is record 13 when calculating down and
    // record 7 when calculating up.
    return gridViewInfo_->GetCalculateDown() ? GetFirstRecordIndex() + index : GetFirstRecordIndex() - index;
}

int TcxCustomGridRecordsViewInfo::GetRecordViewInfoIndex(int recordIndex) const {
    const int index = gridViewInfo_->GetCalculateDown() ? recordIndex - GetFirstRecordIndex()
                                                        : GetFirstRecordIndex() - recordIndex;
    // The inverse mapping. For example, calculating up from first record 10, record 12 gives -2
    // and so -1.
    return index < 0 || index >= GetCount() ? -1 : index;
}

int TcxCustomGridRecordsViewInfo::GetMaxCount() const {
    const int first = GetFirstRecordIndex();
    const int count = GetViewData()->GetRecordCount();
    if (first == -1 || count == 0) return 0;
    // For example, with 50 records and first record 45, this is 5 calculating down and 46
    // calculating up. No first record or no records gives 0.
    return std::max(0, gridViewInfo_->GetCalculateDown() ? count - first : first + 1);
}

TcxCustomGridRecordViewInfo* TcxCustomGridRecordsViewInfo::CreateRecordViewInfo(int index) {
    TcxCustomGridRecord* record = GetViewData()->GetRecord(GetRecordIndex(index));
    TcxCustomGridRecordViewInfoClass viewInfoClass = record->GetViewInfoClass();
    // The record's own view-info class is used when it names one; otherwise the base class is
    // used.
    return viewInfoClass ? viewInfoClass(this, record) : new TcxCustomGridRecordViewInfo(this, record);
}

TcxCustomGridRecordViewInfo* TcxCustomGridRecordsViewInfo::GetItem(int index) {
    if (index < GetCount()) {
        TcxCustomGridRecordViewInfo* item = items_[static_cast<size_t>(index)];
        // An existing entry reads null when it is null or when its record was destroyed, since the
        // record's destructor nulls record_.
        return item && item->GetGridRecord() ? item : nullptr;
    }
    // Any index at or past the count appends exactly one slot at the end. The slot exists before
    // the view info is made, so the count already includes it while the view info is constructed.
    items_.push_back(nullptr);
    items_.back() = CreateRecordViewInfo(index);
    return items_.back();
}

TcxCustomGridRecordViewInfo* TcxCustomGridRecordsViewInfo::GetRecordViewInfo(TcxCustomGridRecord* record) {
    const int index = GetRecordViewInfoIndex(record->GetIndex());
    // During an offset this entry may still be null.
    return index == -1 ? nullptr : items_[static_cast<size_t>(index)];
}

// ---- the pass ----

void TcxCustomGridRecordsViewInfo::Calculate() {
    // Shared editor view data exist only for the length of the pass: they are made before
    // DoCalculate and destroyed after.
    BeforeCalculation();
    DoCalculate();
    AfterCalculation();
}

void TcxCustomGridRecordsViewInfo::BeforeCalculation() {
    // Captured once per pass; record view infos read it through GetBackgroundBitmapValue.
    backgroundBitmap_ = GetBackgroundBitmap();
    CreateEditViewDatas();
}

void TcxCustomGridRecordsViewInfo::AfterCalculation() { DestroyEditViewDatas(); }

void TcxCustomGridRecordsViewInfo::DoCalculate() {
    Bounds = CalculateBoundsRect();
    ContentArea = CalculateContentBoundsRect();
}

TRect TcxCustomGridRecordsViewInfo::CalculateBoundsRect() { return gridViewInfo_->GetClientBounds(); }

void TcxCustomGridRecordsViewInfo::BeforeItemRecalculation() {
    gridViewInfo_->UpdateMousePos();
    // Makes the next GetIncSearchingCellViewInfo search again.
    incSearchingCellFound_ = false;
}

void TcxCustomGridRecordsViewInfo::CreateEditViewDatas() {
    TcxCustomGridTableView* view = GetGridView();
    // The item side skips items without properties or with shared data already present.
    for (int i = 0; i < view->GetItemCount(); ++i) view->GetItem(i)->CreateSharedEditViewData();
}

void TcxCustomGridRecordsViewInfo::DestroyEditViewDatas() {
    TcxCustomGridTableView* view = GetGridView();
    for (int i = 0; i < view->GetItemCount(); ++i) view->GetItem(i)->DestroySharedEditViewData();
}

TRect TcxCustomGridRecordsViewInfo::GetDataCellClipBounds(TcxGridTableDataCellViewInfo*) {
    return gridViewInfo_->CalculateRecordsAreaBounds();
}

bool TcxCustomGridRecordsViewInfo::GetAutoRecordHeight() {
    // Auto height applies when the cell auto-height option is on or the view has a cell-height
    // handler.
    return GetGridView()->GetOptionsView()->GetCellAutoHeight() || GetGridView()->HasGetCellHeight();
}

TBitmap* TcxCustomGridRecordsViewInfo::GetBackgroundBitmap() {
    TcxCustomGridBackgroundBitmaps* bitmaps = GetGridView()->GetBackgroundBitmaps();
    return bitmaps ? bitmaps->GetBitmap(1) : nullptr;
}

void TcxCustomGridRecordsViewInfo::ControlFocusChanged() {
    for (TcxCustomGridRecordViewInfo* item : items_)
        if (item) item->ControlFocusChanged();
}

void TcxCustomGridRecordsViewInfo::VisibilityChanged(bool visible) {
    for (TcxCustomGridRecordViewInfo* item : items_)
        if (item) item->VisibilityChanged(visible);
}

TcxCustomGridHitTest* TcxCustomGridRecordsViewInfo::GetHitTest(TPoint p) {
    // The first record view info in list order that returns a hit test wins; null when none does.
    for (TcxCustomGridRecordViewInfo* item : items_)
        if (item)
            if (TcxCustomGridHitTest* hitTest = item->GetHitTest(p)) return hitTest;
    return nullptr;
}

// ---- incremental search ----

TcxGridTableDataCellViewInfo* TcxCustomGridRecordsViewInfo::FindIncSearchingCellViewInfo(bool& found) {
    IcxGridTableControllerLink* controller = GetGridView()->GetControllerLink();
    // When no search is running, found is set true with a null cell, so no further lookup is made
    // until a reset.
    if (!controller->IsIncSearching()) {
        found = true;
        return nullptr;
    }
    TcxCustomGridTableItem* item = controller->GetIncSearchingItem();
    TcxGridTableDataCellViewInfo* cell = item ? item->GetFocusedCellViewInfo() : nullptr;
    // A cell not laid out yet is looked for again on the next request.
    found = cell != nullptr;
    return cell;
}

TcxGridTableDataCellViewInfo* TcxCustomGridRecordsViewInfo::GetIncSearchingCellViewInfo() {
    // Looked up only while the last lookup found nothing.
    if (!incSearchingCellFound_) incSearchingCell_ = FindIncSearchingCellViewInfo(incSearchingCellFound_);
    return incSearchingCell_;
}

// ---- scrolling ----

bool TcxCustomGridRecordsViewInfo::CanOffset(int recordCountDelta) const {
    // False when no record view info would stay. For example, with 10 laid out, a delta of 9 keeps
    // one and a delta of 10 keeps none.
    return !items_.empty() && std::abs(recordCountDelta) < GetCount();
}

// For example, with a count of 10 and n = 3, slots 3 to 9 move to 0 to 6, slots 0 to 2 are freed
// and slots 7 to 9 are refilled. With n = -3, slots 0 to 6 move to 3 to 9, slots 7 to 9 are freed
// and slots 0 to 2 are refilled.
void TcxCustomGridRecordsViewInfo::OffsetRecords(int recordCountDelta) {
    const int n = recordCountDelta;
    if (n == 0) return;
    const int count = GetCount();
    const int moved = std::abs(n);
    const int staying = count - moved;
    itemsOffset_ = 0;
    // A forward scroll moves the staying view infos before the new tail ones are laid out. A
    // backward scroll lays out the new head ones first and takes the offset afterwards.
    if (n > 0) itemsOffset_ = GetItemsOffset(n);
    // The leaving record view infos go; the staying ones take their new places.
    std::vector<TcxCustomGridRecordViewInfo*> kept(static_cast<size_t>(count), nullptr);
    for (int i = 0; i < count; ++i) {
        TcxCustomGridRecordViewInfo* item = items_[static_cast<size_t>(i)];
        const int target = i - n;
        if (target >= 0 && target < count)
            kept[static_cast<size_t>(target)] = item;
        else
            delete item;
    }
    items_ = std::move(kept);
    if (n > 0)
        for (int i = 0; i < staying; ++i)
            if (items_[static_cast<size_t>(i)]) OffsetItem(i, itemsOffset_);
    const int maxCount = GetMaxCount();
    // When fewer records remain from the first one, for instance near the end of the data, the
    // surplus slots are freed and the list shrinks.
    if (maxCount < GetCount()) {
        for (int i = maxCount; i < GetCount(); ++i) delete items_[static_cast<size_t>(i)];
        items_.resize(static_cast<size_t>(maxCount));
    }
    // The new records' cells share one editor view data per item, as in a layout pass.
    CreateEditViewDatas();
    // The shared editor data are destroyed on every exit, including an exception from a new view
    // info.
    TScopeGuard destroyEditViewDatas{[this] { DestroyEditViewDatas(); }};
    // With a count of 10, n = 3 gives slots 7 to 9 and n = -3 gives slots 0 to 2. The loop stops
    // early if the list was trimmed.
    const int vacatedFirst = n > 0 ? count - n : 0;
    const int vacatedLast = n > 0 ? count - 1 : moved - 1;
    for (int i = vacatedFirst; i <= vacatedLast && i < GetCount(); ++i) {
        TcxCustomGridRecordViewInfo* item = CreateRecordViewInfo(i);
        items_[static_cast<size_t>(i)] = item;
        item->Calculate(GetItemLeftBound(i), GetItemTopBound(i));
    }
    if (n < 0) {
        itemsOffset_ = GetItemsOffset(n);
        for (int i = moved; i < moved + staying && i < GetCount(); ++i)
            if (items_[static_cast<size_t>(i)]) OffsetItem(i, itemsOffset_);
    }
    CalculateVisibleCount();
    // After the visible count is known, any entry not yet calculated is laid out at its slot.
    for (int i = 0; i < GetCount(); ++i) {
        TcxCustomGridRecordViewInfo* item = items_[static_cast<size_t>(i)];
        if (item && !item->IsCalculated()) item->Calculate(GetItemLeftBound(i), GetItemTopBound(i));
    }
}

void TcxCustomGridRecordsViewInfo::Offset(int dx, int dy) {
    // Only the area's rectangles move; the record view infos stay where they are.
    OffsetRect(Bounds, dx, dy);
    OffsetRect(ContentArea, dx, dy);
}

} // namespace zorvy
