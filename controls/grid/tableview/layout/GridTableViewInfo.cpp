// The table view's layout root: part order, level indent, data width, columns, page size and the
// strips that move when the view scrolls.
#include "controls/grid/tableview/layout/GridTableViewInfo.h"

#include "controls/foundation/painters/Painter.h"
#include "controls/grid/table/layout/FilterBox.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/table/layout/RecordViewInfo.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/layout/FooterViewInfo.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/layout/IndicatorViewInfo.h"
#include "controls/grid/tableview/layout/MasterRowViewInfo.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "controls/grid/view/ViewController.h"

#include <algorithm>

namespace zorvy {

// ---- the cache ----

void TcxGridTableViewInfoCacheItem::SetPreviewHeight(int value) {
    previewHeight_ = value;
    // Setting the height also marks it as assigned, which lets UnassignValues drop it later
    // without touching the stored number.
    isPreviewHeightAssigned_ = true;
}

void TcxGridTableViewInfoCacheItem::UnassignValues(bool keepMaster) {
    TcxCustomGridTableViewInfoCacheItem::UnassignValues(keepMaster);
    // Only the flag is cleared; previewHeight_ keeps its old number, and the flag alone says
    // whether that number counts.
    isPreviewHeightAssigned_ = false;
}

// The index is unused: every item of one cache gets the same class, chosen only by whether the
// view is a master.
TcxCustomGridViewInfoCacheItemClass TcxGridTableViewInfoCache::GetItemClass(int) const {
    // The rows of a master view keep their details site's sizes too.
    if (GetGridView()->IsMaster()) return CacheItemClassOf<TcxGridMasterTableViewInfoCacheItem>();
    return CacheItemClassOf<TcxGridTableViewInfoCacheItem>();
}

// ---- the view info ----

const TMetaClass* TcxGridTableViewInfo::GetHeaderViewInfoClass() const { return TcxGridHeaderViewInfo::StaticClass(); }

const TMetaClass* TcxGridTableViewInfo::GetFooterViewInfoClass() const { return TcxGridFooterViewInfo::StaticClass(); }

const TMetaClass* TcxGridTableViewInfo::GetIndicatorViewInfoClass() const {
    return TcxGridIndicatorViewInfo::StaticClass();
}

TcxGridTableViewInfo::TcxGridTableViewInfo(TcxCustomGridView* gridView) : TcxCustomGridTableViewInfo(gridView) {}

// The own parts are freed here as well as in DestroyViewInfos; DestroyOwnParts nulls each pointer,
// so a second call deletes nothing.
TcxGridTableViewInfo::~TcxGridTableViewInfo() { DestroyOwnParts(); }

void TcxGridTableViewInfo::CreateViewInfos() {
    // The group-by box, header and footer are made before the base creates its parts, and the
    // filter box is looked up only after the base call.
    groupByBox_ = static_cast<TcxGridGroupByBoxViewInfo*>(CreatePart(TcxGridGroupByBoxViewInfo::StaticClass()));
    header_ = static_cast<TcxGridHeaderViewInfo*>(CreatePart(GetHeaderViewInfoClass()));
    footer_ = static_cast<TcxGridFooterViewInfo*>(CreatePart(GetFooterViewInfoClass()));
    // Unlike the three parts above, the indicator is made with CreateInstance and owned by
    // indicator_, which frees it on reset.
    indicator_.reset(CreateInstance<TcxGridIndicatorViewInfo>(GetIndicatorViewInfoClass(), this));
    TcxCustomGridTableViewInfo::CreateViewInfos();
    // The filter box stands where the header is at the top, else where the footer is.
    if (TcxGridFilterViewInfo* filter = GetFilterViewInfo())
        if (IndexOfPart(filter) != -1)
            MovePart(filter, IndexOfPart(filter->GetAlignment() == gpaTop ? static_cast<TcxCustomGridPartViewInfo*>(header_)
                                                                           : footer_));
}

void TcxGridTableViewInfo::DestroyOwnParts() {
    // The row indicator items come from indicator_->AddRowItem, so they are dropped before the
    // indicator; the parts then go in the reverse of their creation order.
    rowIndicatorItems_.clear();
    indicator_.reset();
    delete footer_;
    delete header_;
    delete groupByBox_;
    footer_ = nullptr;
    header_ = nullptr;
    groupByBox_ = nullptr;
}

void TcxGridTableViewInfo::DestroyViewInfos(bool recreating) {
    // Own parts go first, then the base's; recreating is passed through unchanged.
    DestroyOwnParts();
    TcxCustomGridTableViewInfo::DestroyViewInfos(recreating);
}

TRect TcxGridTableViewInfo::CalculateClientBounds() {
    TRect r = TcxCustomGridTableViewInfo::CalculateClientBounds();
    // The indicator's width is taken off the client's left, so the rows start to its right: client
    // left 0 and indicator width 12 give left 12.
    if (indicator_ && indicator_->GetVisible()) r.Left += indicator_->CalculateWidth();
    return r;
}

void TcxGridTableViewInfo::CalculateIndicator() {
    if (!indicator_) return;
    const int headerHeight = header_ ? header_->GetPartHeight() : 0;
    // The indicator starts at the header's top: client top 50 and header height 20 put it at 30;
    // with no header it starts at the client top.
    indicator_->Calculate(GetBounds().Left, GetClientBounds().Top - headerHeight);
    CalculateRowIndicatorItems();
}

void TcxGridTableViewInfo::CalculateRowIndicatorItems() {
    // The items are rebuilt from scratch, one per calculated row; rows not yet calculated, or
    // missing, get none.
    rowIndicatorItems_.clear();
    if (!indicator_) return;
    TcxGridRowsViewInfo* rows = GetRowsViewInfo();
    for (int i = 0; rows && i < rows->GetCount(); ++i) {
        TcxCustomGridRecordViewInfo* row = rows->GetItem(i);
        if (!row || !row->IsCalculated()) continue;
        rowIndicatorItems_.emplace_back(indicator_->AddRowItem(row));
        // -1 leaves the width to the item, while top and height are the row's, so each cell spans
        // exactly its row.
        rowIndicatorItems_.back()->Calculate(indicator_->Bounds.Left, row->Bounds.Top, -1, row->GetHeight());
    }
}

TcxCustomGridHitTest* TcxGridTableViewInfo::GetDefaultHitTest(TPoint p) {
    // The indicator is asked first, so a point it claims never reaches the base's hit testing; a
    // null answer falls through.
    if (indicator_)
        if (TcxCustomGridHitTest* hitTest = indicator_->GetHitTest(p)) return hitTest;
    return TcxCustomGridTableViewInfo::GetDefaultHitTest(p);
}

TRect TcxGridTableViewInfo::GetPartBounds(TcxCustomGridPartViewInfo* part) {
    TRect r = TcxCustomGridTableViewInfo::GetPartBounds(part);
    // The header and the footer scroll with the data.
    if (part == header_ || part == footer_) OffsetRect(r, -GetLeftPos(), 0);
    return r;
}

TcxGridTableView* TcxGridTableViewInfo::GetGridView() const {
    return static_cast<TcxGridTableView*>(TcxCustomGridTableViewInfo::GetGridView());
}

TcxGridRowsViewInfo* TcxGridTableViewInfo::GetRowsViewInfo() const {
    return static_cast<TcxGridRowsViewInfo*>(GetRecordsViewInfo());
}

bool TcxGridTableViewInfo::HasHorzGridLines() const {
    const TcxGridLines lines = GetGridView()->GetOptionsView()->GetGridLines();
    return lines == glBoth || lines == glHorizontal;
}

// ---- columns ----

void TcxGridTableViewInfo::CalculateColumnOffsets() {
    // With automatic widths the header shares the client among the columns; the cells follow it.
    TcxGridTableView* view = GetGridView();
    // Auto width is used only when the header holds one item per visible column, since header item
    // i must match visible column i; otherwise each column's own width is used.
    const bool autoWidth = header_ && header_->IsAutoWidth() && header_->GetCount() == view->GetVisibleColumnCount();
    if (autoWidth) header_->CalculateColumnWidths();
    // Offsets start at the level indents' width, so entry i is column i's left and the last entry
    // the right of all columns: indent 19 and widths 100 and 50 give {19, 119, 169}.
    columnOffsets_.assign(1, GetLevelIndentsWidth());
    for (int i = 0; i < view->GetVisibleColumnCount(); ++i) {
        const int width = autoWidth ? header_->GetItem(i)->GetRealWidth() : view->GetVisibleColumn(i)->GetWidth();
        columnOffsets_.push_back(columnOffsets_.back() + width);
    }
    // Reset so that GetDataWidth recomputes from the new offsets.
    dataWidth_ = 0;
}

int TcxGridTableViewInfo::GetColumnsWidth() {
    // The offsets are built on first use when no pass has made them yet.
    if (columnOffsets_.empty()) CalculateColumnOffsets();
    return columnOffsets_.back();
}

TRect TcxGridTableViewInfo::GetColumnBounds(int visibleIndex) {
    if (columnOffsets_.empty()) CalculateColumnOffsets();
    // Both visibleIndex and the next entry must exist; an index out of range gives an empty rect.
    if (visibleIndex < 0 || visibleIndex + 1 >= static_cast<int>(columnOffsets_.size())) return TRect{};
    const TRect client = GetClientBounds();
    // Shifted left by the scroll position: client left 20, left pos 30 and offsets {19, 119} give
    // column 0 the span 9 to 109.
    const int left = client.Left - GetLeftPos();
    return TRect{left + columnOffsets_[static_cast<size_t>(visibleIndex)], client.Top,
                 left + columnOffsets_[static_cast<size_t>(visibleIndex) + 1], client.Bottom};
}

int TcxGridTableViewInfo::CalculateDataWidth() {
    // With no levels and no visible columns the width is 0, and then auto width fills the client
    // instead.
    const int width = GetVisualLevelCount() > 0 || GetGridView()->GetVisibleColumnCount() > 0 ? GetColumnsWidth() : 0;
    if (width == 0 && GetGridView()->GetOptionsView()->GetColumnAutoWidth()) return GetClientWidth();
    return width;
}

int TcxGridTableViewInfo::GetDataWidth() {
    // 0 marks the width as not calculated, so a data width that really is 0 is calculated again on
    // every call.
    if (dataWidth_ == 0) dataWidth_ = CalculateDataWidth();
    return dataWidth_;
}

// ---- levels ----

void TcxGridTableViewInfo::CalculateExpandButtonParams() {
    expandButtonIndent_ = 3;
    // An indent holds the expand button with 3 pixels on each side: a 13-pixel button gives an
    // indent of 19.
    levelIndent_ = GetExpandButtonSize() + 2 * expandButtonIndent_;
}

int TcxGridTableViewInfo::GetLevelIndentsWidth() { return GetVisualLevelCount() * levelIndent_; }

int TcxGridTableViewInfo::GetVisualLevelCount() {
    TcxGridTableView* view = GetGridView();
    int count = view->GetGroupedColumnCount();
    // In the Office11 group row style the deepest grouping level has no indent of its own, and a
    // master view adds one: two grouped columns in Office11 on a master give 2.
    if (count > 0 && view->GetOptionsView()->GetGroupRowStyle() == grsOffice11) --count;
    if (view->IsMaster()) ++count;
    return count;
}

int TcxGridTableViewInfo::GetVisualLevel(int level) {
    TcxGridTableView* view = GetGridView();
    // With Office11 rows the deepest level shares the indent of the level above, and level 0 is
    // never moved: with two grouped columns, levels 0, 1, 2 map to 0, 1, 1.
    if (view->GetOptionsView()->GetGroupRowStyle() == grsOffice11 && level != 0 &&
        level == view->GetGroupedColumnCount())
        return level - 1;
    return level;
}

TColor TcxGridTableViewInfo::GetGridLineColor() const { return GetGridView()->GetOptionsView()->GetEffectiveGridLineColor(); }

TcxBorders TcxGridTableViewInfo::GetCellBorders(bool isRightmost) const {
    switch (GetGridView()->GetOptionsView()->GetGridLines()) {
    case glBoth: return kBorderRight | kBorderBottom;
    case glVertical: return kBorderRight;
    // With only horizontal lines the rightmost cell also gets a right border, closing the row on
    // that side.
    case glHorizontal: return isRightmost ? kBorderRight | kBorderBottom : kBorderBottom;
    case glNone: return 0;
    }
    // Reached only for a value outside the four grid line kinds.
    return 0;
}

// ---- the pass ----

void TcxGridTableViewInfo::SetPartIndexes() {
    // Each present part is moved to the end in turn, so these end up last and in this order:
    // group-by box, filter, header, footer.
    TcxCustomGridPartViewInfo* order[] = {groupByBox_, GetFilterViewInfo(), header_, footer_};
    for (TcxCustomGridPartViewInfo* part : order)
        if (part && IndexOfPart(part) != -1) MovePart(part, GetPartCount());
}

void TcxGridTableViewInfo::RecreateViewInfos() {
    dataWidth_ = 0;
    // Cleared so that the next GetDataWidth and GetColumnsWidth recompute for the new layout.
    columnOffsets_.clear();
    TcxCustomGridTableViewInfo::RecreateViewInfos();
}

void TcxGridTableViewInfo::BeforeCalculating() {
    TcxCustomGridTableViewInfo::BeforeCalculating();
    // The level indent must be known before the pass, since the column offsets begin at the
    // indents' width.
    CalculateExpandButtonParams();
    if (CanUpdateSiteVisibility() && GetRowsViewInfo()) prevDataRowHeight_ = GetRowsViewInfo()->GetDataRowHeightValue();
}

void TcxGridTableViewInfo::CalculateLayout() {
    RecreateViewInfos();
    SetPartIndexes();
    // The parts are measured before the client bounds are fixed for the pass.
    CalculateParts();
    SetClientBounds(CalculateClientBounds());
    // Column offsets follow the client bounds and come before the base layout, so the rows it lays
    // out see the new widths; the indicator comes last because it only covers calculated rows.
    CalculateColumnOffsets();
    TcxCustomGridTableViewInfo::CalculateLayout();
    CalculateIndicator();
}

void TcxGridTableViewInfo::CalculateWidth(TPoint maxSize, int& width) {
    // Auto width takes the client's width, else the columns' data width; the base call may still
    // change it.
    width = GetGridView()->GetOptionsView()->GetColumnAutoWidth() ? GetClientWidth() : GetDataWidth();
    TcxCustomGridTableViewInfo::CalculateWidth(maxSize, width);
}

void TcxGridTableViewInfo::CalculateHeight(TPoint maxSize, int& height, bool& fullyVisible) {
    TcxGridRowsViewInfo* rows = GetRowsViewInfo();
    // A full layout pass in a rect of maxSize measures the rows; rows is read again after it
    // because the pass recreates the view infos.
    MainCalculate(TRect{30000, 0, 30000 + maxSize.X, maxSize.Y});
    rows = GetRowsViewInfo();
    const int count = rows ? rows->GetCount() : 0;
    if (count > 0) {
        TcxCustomGridRecordViewInfo* last = rows->GetItem(count - 1);
        // The height reaches the last row's bottom plus the parts below the rows; with no rows it
        // is the non-record area plus one data row.
        height = (last ? last->Bounds.Bottom : 0) + GetBottomPartsHeight();
    } else {
        height = GetNonRecordsAreaHeight(true) + (rows ? rows->GetDataRowHeightValue() : 0);
    }
    // Fully visible when there are no rows, or when every record from the top record on is visible
    // and the controller reports all records visible.
    fullyVisible = count == 0 || (GetVisibleRecordCount() == GetViewData()->GetRecordCount() -
                                                                  GetGridView()->GetControllerLink()->GetTopRecordIndex() &&
                                  TcxGridViewHandler::GetController()->AreAllRecordsVisible());
}

// ---- records ----

const TMetaClass* TcxGridTableViewInfo::GetRecordsViewInfoClass() const { return TcxGridRowsViewInfo::StaticClass(); }

int TcxGridTableViewInfo::GetPageRecordCount() {
    TcxGridRowsViewInfo* rows = GetRowsViewInfo();
    const int rowHeight = rows ? rows->GetRowHeightWithSeparator() : 0;
    // -1 when no row height is known; otherwise only whole rows count: bounds height 300,
    // non-record area 60 and row height 24 give 10, and a negative result becomes 0.
    if (rowHeight <= 0) return -1;
    return std::max(0, (GetBounds().Bottom - GetBounds().Top - GetNonRecordsAreaHeight(false)) / rowHeight);
}

int TcxGridTableViewInfo::GetNonRecordsAreaHeight(bool withScrollBar) {
    int height = TcxCustomGridTableViewInfo::GetNonRecordsAreaHeight(withScrollBar);
    // Special rows are added on top of the base's non-record height.
    if (TcxGridRowsViewInfo* rows = GetRowsViewInfo()) height += rows->GetSpecialRowsHeight();
    return height;
}

TRect TcxGridTableViewInfo::GetCellsAreaBounds() { return CalculateRecordsAreaBounds(); }

TRect TcxGridTableViewInfo::GetScrollableAreaBounds() {
    TRect r = CalculateRecordsAreaBounds();
    // The rows' indicator cells move with them.
    if (indicator_ && indicator_->GetVisible()) r.Left -= indicator_->CalculateWidth();
    // The top moves to the rows' content area, so anything above it stays out of the scrolled
    // strip.
    if (TcxGridRowsViewInfo* rows = GetRowsViewInfo()) r.Top = rows->ContentArea.Top;
    return r;
}

void TcxGridTableViewInfo::OffsetRecords(int recordCountDelta) {
    TcxCustomGridTableViewInfo::OffsetRecords(recordCountDelta);
    // The rows shown have changed, so their indicator items are rebuilt.
    CalculateRowIndicatorItems();
}

void TcxGridTableViewInfo::OffsetRecordsBy(int dx, int dy) {
    // The header and footer are moved here only for a horizontal shift; the vertical one is left
    // to the base.
    if (dx != 0)
        for (TcxCustomGridPartViewInfo* part : {static_cast<TcxCustomGridPartViewInfo*>(header_), static_cast<TcxCustomGridPartViewInfo*>(footer_)})
            if (part) part->Offset(dx, 0);
    TcxCustomGridTableViewInfo::OffsetRecordsBy(dx, dy);
}

int TcxGridTableViewInfo::GetHeightForRecordCount(int recordCount) {
    TcxGridRowsViewInfo* rows = GetRowsViewInfo();
    return GetNonRecordsAreaHeight(true) + recordCount * (rows ? rows->GetDataRowHeightValue() : 0);
}

int TcxGridTableViewInfo::GetNearestPopulatedHeight(int height, bool allowExtraRecord) {
    TcxGridRowsViewInfo* rows = GetRowsViewInfo();
    const int rowHeight = rows ? rows->GetDataRowHeightValue() : 0;
    const int nonRecords = GetNonRecordsAreaHeight(true);
    // Without a row height only the non-record area is returned.
    if (rowHeight <= 0) return nonRecords;
    const int maxCount = GetViewData()->GetRecordCount() + (allowExtraRecord ? 1 : 0);
    // At least one row and at most the record count, plus one when allowed: height 300, non-record
    // area 60, row height 24 and 5 records give 60 + 5 * 24 = 180.
    const int count = std::clamp((height - nonRecords) / rowHeight, 1, std::max(1, maxCount));
    return nonRecords + count * rowHeight;
}

// ---- scrolling ----

void TcxGridTableViewInfo::GetVertScrollRects(int delta, TRect& scrollRect, TRect& updateRect) {
    scrollRect = GetScrollableAreaBounds();
    TcxGridRowsViewInfo* rows = GetRowsViewInfo();
    if (delta < 0) {
        // A negative delta drops -delta from the copied strip's top and ends it at the second-last
        // visible row's bottom; the repaint runs from -delta above that bottom to the area's end.
        scrollRect.Top -= delta;
        if (rows && rows->GetVisibleCount() > 1)
            if (TcxCustomGridRecordViewInfo* row = rows->GetItem(rows->GetVisibleCount() - 2))
                scrollRect.Bottom = row->Bounds.Bottom;
        updateRect = GetScrollableAreaBounds();
        updateRect.Top = scrollRect.Bottom + delta;
    } else {
        // A positive delta is the mirror: the strip loses delta at its bottom and starts at the
        // second row's top, and the repaint runs from the area's top to delta below that top.
        scrollRect.Bottom -= delta;
        if (rows && rows->GetPartVisibleCount() > 1)
            if (TcxCustomGridRecordViewInfo* row = rows->GetItem(1)) scrollRect.Top = row->Bounds.Top;
        updateRect = GetScrollableAreaBounds();
        updateRect.Bottom = scrollRect.Top + delta;
    }
}

void TcxGridTableViewInfo::GetHorzScrollRects(int delta, TRect& scrollRect, TRect& updateRect) {
    // The header and the footer move with the rows.
    scrollRect = GetCellsAreaBounds();
    // The strip is widened up to the header and down to the footer when they are not empty.
    if (header_ && !IsRectEmpty(header_->Bounds)) scrollRect.Top = std::min(scrollRect.Top, header_->Bounds.Top);
    if (footer_ && !IsRectEmpty(footer_->Bounds)) scrollRect.Bottom = std::max(scrollRect.Bottom, footer_->Bounds.Bottom);
    updateRect = scrollRect;
    if (delta < 0) {
        // A negative delta drops -delta from the strip's left and repaints the -delta pixels at
        // its right; a positive delta does the mirror.
        scrollRect.Left -= delta;
        updateRect.Left = scrollRect.Right + delta;
    } else {
        scrollRect.Right -= delta;
        updateRect.Right = scrollRect.Left + delta;
    }
}

} // namespace zorvy
