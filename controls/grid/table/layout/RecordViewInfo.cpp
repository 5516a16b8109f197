// A record's layout: its place, its cached height, its hit tests and what a press on it does.
#include "controls/grid/table/layout/RecordViewInfo.h"

#include "controls/grid/table/layout/RecordHitTests.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/table/layout/RecordsViewInfo.h"
#include "controls/grid/table/model/TableView.h"
#include "controls/grid/table/layout/TableViewInfoCache.h"

#include <memory>

namespace zorvy {

namespace {

// Outside a layout the record's view's view info stands in.
TcxCustomGridViewInfo* ViewInfoOfRecord(TcxCustomGridRecordsViewInfo* recordsViewInfo, TcxCustomGridRecord* record) {
    // Inside a layout, the base cell is bound to the records area's table view info. Without one,
    // it is bound to the view info of the record's own view. With neither, the base gets null.
    if (recordsViewInfo) return recordsViewInfo->GetGridViewInfo();
    return record ? record->GetGridView()->GetViewInfo() : nullptr;
}

} // namespace

TcxCustomGridRecordViewInfo::TcxCustomGridRecordViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo,
                                                         TcxCustomGridRecord* record)
    : TcxCustomGridViewCellViewInfo(ViewInfoOfRecord(recordsViewInfo, record)),
      recordsViewInfo_(recordsViewInfo), record_(record) {
    // Without a record there is nothing to register, so foreign_ stays false.
    if (!record_) return;
    // Only the first view info built for a record registers in it; any later one for the same
    // record is foreign and leaves the registration alone.
    foreign_ = record_->viewInfo_ != nullptr;
    if (!foreign_) record_->viewInfo_ = this;
}

TcxCustomGridRecordViewInfo::~TcxCustomGridRecordViewInfo() {
    BeginDestruction();
    // The back pointer is cleared only if this view info set it and it still points here. The
    // record's destructor does the converse and nulls record_, so whichever of the two goes first
    // leaves the other's pointer null.
    if (record_ && !foreign_ && record_->viewInfo_ == this) record_->viewInfo_ = nullptr;
}

TcxCustomGridTableViewInfo* TcxCustomGridRecordViewInfo::GetTableViewInfo() const {
    return recordsViewInfo_ ? recordsViewInfo_->GetGridViewInfo() : nullptr;
}

TcxCustomGridTableViewInfoCacheItem* TcxCustomGridRecordViewInfo::GetCacheItem() const {
    if (!record_) return nullptr;
    // The cache entry is keyed by the record's index in the view data; null when the view has no
    // cache.
    TcxCustomGridViewInfoCache* cache = record_->GetGridView()->GetViewInfoCache();
    return cache ? static_cast<TcxCustomGridTableViewInfoCacheItem*>(cache->GetItem(record_->GetIndex())) : nullptr;
}

bool TcxCustomGridRecordViewInfo::GetExpanded() {
    // Read from the record on the first call and then kept by this object.
    if (!expandedKnown_) {
        expanded_ = record_ && record_->GetExpanded();
        expandedKnown_ = true;
    }
    return expanded_;
}

bool TcxCustomGridRecordViewInfo::GetFocused() const {
    return record_ && record_->GetGridView()->DrawRecordFocused(record_);
}

int TcxCustomGridRecordViewInfo::GetIndex() const {
    if (!recordsViewInfo_ || !record_) return -1;
    // Maps the record's data index to its slot in the records area. For example, calculating down
    // with first record 10, record 13 is slot 3; -1 when outside a layout or not laid out.
    return recordsViewInfo_->GetRecordViewInfoIndex(record_->GetIndex());
}

bool TcxCustomGridRecordViewInfo::GetSelected() {
    // Cached until the next Calculate, which clears selectedKnown_.
    if (!selectedKnown_) {
        selected_ = CalculateSelected();
        selectedKnown_ = true;
    }
    return selected_;
}

bool TcxCustomGridRecordViewInfo::CalculateSelected() {
    return record_ && record_->GetGridView()->DrawRecordSelected(record_);
}

void TcxCustomGridRecordViewInfo::Recalculate() {
    BeforeRecalculation();
    // Width and height default to -1, so the height comes from GetRecordHeight and the cached
    // value is reused. BeforeRecalculation also makes the records area refresh the mouse position
    // and look up the incremental-search cell again.
    Calculate(Bounds.Left, Bounds.Top);
    AfterRecalculation();
}

TRect TcxCustomGridRecordViewInfo::GetBoundsForInvalidate(TcxCustomGridTableItem* item) {
    // An item without a cell of its own in the record repaints the whole record.
    const TRect r = item ? GetItemBounds(item) : Bounds;
    // An item whose cell bounds are empty, such as any item under the base GetItemCellBounds,
    // repaints the whole record.
    return IsRectEmpty(r) ? Bounds : r;
}

// ---- overrides of the cell ----

TBitmap* TcxCustomGridRecordViewInfo::GetBackgroundBitmap() {
    return recordsViewInfo_ ? recordsViewInfo_->GetBackgroundBitmapValue() : nullptr;
}

TcxCanvas* TcxCustomGridRecordViewInfo::GetCanvas() {
    return recordsViewInfo_ ? recordsViewInfo_->GetCanvas() : nullptr;
}

int TcxCustomGridRecordViewInfo::GetRecordHeight() {
    // The height is measured by CalculateHeight only while the cache entry has none. Another view
    // info for the same record index then reuses it. Without a cache entry it is measured on every
    // call.
    TcxCustomGridTableViewInfoCacheItem* cacheItem = GetCacheItem();
    if (cacheItem && cacheItem->IsHeightAssigned()) return cacheItem->GetHeight();
    const int height = CalculateHeight();
    if (cacheItem) cacheItem->SetHeight(height);
    return height;
}

const TMetaClass* TcxCustomGridRecordViewInfo::GetHitTestClass() { return TcxGridRecordHitTest::StaticClass(); }

bool TcxCustomGridRecordViewInfo::GetVisible() {
    if (!recordsViewInfo_) return true;
    const int index = GetIndex();
    // Inside a layout, only slots below the records area's visible count are visible. For example,
    // with a visible count of 5, slots 0 to 4 are visible and slot 5 is not.
    return index != -1 && index < recordsViewInfo_->GetVisibleCount();
}

void TcxCustomGridRecordViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    TcxCustomGridViewCellViewInfo::InitHitTest(hitTest);
    // The cast requires hitTest to be a TcxGridRecordHitTest or a descendant of it.
    static_cast<TcxGridRecordHitTest*>(hitTest)->SetGridRecord(record_);
}

void TcxCustomGridRecordViewInfo::DoOffset(int dx, int dy) {
    TcxCustomGridViewCellViewInfo::DoOffset(dx, dy);
    // The expand button moves together with the cell.
    OffsetRect(ExpandButtonBounds, dx, dy);
}

void TcxCustomGridRecordViewInfo::BeforeRecalculation() {
    TcxCustomGridViewCellViewInfo::BeforeRecalculation();
    if (recordsViewInfo_) recordsViewInfo_->BeforeItemRecalculation();
}

void TcxCustomGridRecordViewInfo::Calculate(int left, int top, int width, int height) {
    // Selection is read again after each layout.
    selectedKnown_ = false;
    TcxCustomGridViewCellViewInfo::Calculate(left, top, width, height == -1 ? GetRecordHeight() : height);
    // Expand-button bounds are computed only for expandable records; otherwise ExpandButtonBounds
    // keeps its previous value.
    if (record_ && record_->CanExpand()) CalculateExpandButtonBounds(ExpandButtonBounds);
}

TcxCustomGridHitTest* TcxCustomGridRecordViewInfo::GetHitTest(TPoint p) {
    // The expand-button area is tested before the cell, so a press there gives an expand-button
    // hit test. With the base's empty area bounds it never matches.
    if (CanHitExpandButton() && record_ && record_->CanExpand() && PtInRect(GetExpandButtonAreaBounds(), p)) {
        TcxCustomGridHitTest* hitTest = TcxCustomGridHitTest::GetInstance(TcxGridExpandButtonHitTest::StaticClass(), p);
        InitHitTest(hitTest);
        return hitTest;
    }
    return TcxCustomGridViewCellViewInfo::GetHitTest(p);
}

bool TcxCustomGridRecordViewInfo::GetHideFocusRect() {
    return record_->GetGridView()->GetOptionsSelection()->GetHideFocusRectOnExit();
}

bool TcxCustomGridRecordViewInfo::IsRecordFocusRect() {
    // A record-wide focus rect is used unless the record's cells can take focus and selection is
    // not inverted.
    return !(record_->CanFocusCells() && !record_->GetGridView()->GetOptionsSelection()->GetInvertSelect());
}

bool TcxCustomGridRecordViewInfo::IsClickHitTest(TcxCustomGridHitTest* hitTest) {
    auto* recordHitTest = dynamic_cast<TcxGridRecordHitTest*>(hitTest);
    // Hit tests of other classes are never treated as clicks on the record.
    return recordHitTest && recordHitTest->IsRecordHit();
}

TRect TcxCustomGridRecordViewInfo::GetItemBounds(TcxCustomGridTableItem* item) {
    return item ? GetItemCellBounds(item) : Bounds;
}

// ---- the mouse ----

bool TcxCustomGridRecordViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, TMouseButton button, TShiftState shift) {
    bool result = TcxCustomGridViewCellViewInfo::MouseDown(hitTest, button, shift);
    // The base handles the press first; a left press it left unhandled on the expand button
    // toggles the record.
    if (!result && button == mbLeft && hitTest->GetHitTestCode() == htExpandButton) {
        record_->ToggleExpanded();
        result = true;
    }
    // Handled presses, middle-button presses and non-click hits stop here. Otherwise the record is
    // focused, but only while the control holds focus.
    if (result || button == mbMiddle || !IsClickHitTest(hitTest)) return result;
    TcxControl* site = GetControl();
    if (site && site->HoldsFocus()) result = FocusRecordOnMouseDown(hitTest, button, shift);
    return result;
}

bool TcxCustomGridRecordViewInfo::FocusRecordOnMouseDown(TcxCustomGridHitTest*, TMouseButton, TShiftState shift) {
    // A double-click press reports handled without focusing again.
    if (shift & ssDouble) return true;
    // The link is made before focusing, and its view reads null afterwards if the view went away
    // meanwhile. A false result then tells the caller not to touch this object further.
    std::unique_ptr<TcxGridListenerLink> link(record_->GetGridView()->CreateListenerLink());
    record_->GetGridView()->GetControllerLink()->SetFocusedRecord(record_);
    return link->GetGridView() != nullptr;
}

} // namespace zorvy
