// The rows area of the table view and the layout every row shares.
#include "controls/grid/tableview/layout/RowsViewInfo.h"

#include "controls/foundation/painters/Painter.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/layout/DataRowViewInfo.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "controls/grid/tableview/layout/IndicatorViewInfo.h"
#include "controls/grid/tableview/layout/RowFooterViewInfo.h"
#include "controls/grid/tableview/model/Rows.h"

#include <algorithm>
#include <memory>

namespace zorvy {

namespace {

// Added to the content font's text height when no column can measure a cell.
constexpr int kRowsTextMargins = 4;

bool RowsHaveHorzGridLines(TcxGridTableView* view) {
    const TcxGridLines lines = view->GetOptionsView()->GetGridLines();
    return lines == glBoth || lines == glHorizontal;
}

} // namespace

// ---- the rows area ----

TcxGridRowsViewInfo::TcxGridRowsViewInfo(TcxCustomGridTableViewInfo* gridViewInfo)
    : TcxCustomGridRecordsViewInfo(gridViewInfo) {
    TcxGridTableView* view = GetGridView();
    auto* viewData = static_cast<TcxGridViewData*>(GetViewData());
    // Each special row is made only when the option shows it and the view data has its record.
    // This object owns it and deletes it in the destructor.
    if (view->GetFilterRow()->GetVisible() && viewData->GetFilterRow())
        filterRowViewInfo_ = new TcxGridFilterRowViewInfo(this, viewData->GetFilterRow());
    if (view->GetNewItemRow()->GetVisible() && viewData->GetNewItemRecord())
        newItemRowViewInfo_ = new TcxGridNewItemRowViewInfo(this, viewData->GetNewItemRecord());
}

TcxGridRowsViewInfo::~TcxGridRowsViewInfo() {
    delete newItemRowViewInfo_;
    delete filterRowViewInfo_;
}

TcxGridTableView* TcxGridRowsViewInfo::GetGridView() const {
    return static_cast<TcxGridTableView*>(TcxCustomGridRecordsViewInfo::GetGridView());
}

TcxGridTableViewInfo* TcxGridRowsViewInfo::GetGridViewInfo() const {
    return static_cast<TcxGridTableViewInfo*>(TcxCustomGridRecordsViewInfo::GetGridViewInfo());
}

// The filter row and new item row sit above the ordinary rows. CalculateContentBoundsRect moves
// the content top down by this amount.
int TcxGridRowsViewInfo::GetSpecialRowsHeight() {
    int height = 0;
    if (filterRowViewInfo_) height += filterRowViewInfo_->GetRecordHeight();
    if (newItemRowViewInfo_) height += newItemRowViewInfo_->GetRecordHeight();
    return height;
}

int TcxGridRowsViewInfo::GetRowHeightWithSeparator() const {
    // dataRowHeight_ is set in DoCalculate, so this value is meaningful only after a pass.
    return GetGridView()->GetOptionsView()->GetRowSeparatorWidth() + dataRowHeight_;
}

// ---- heights ----

bool TcxGridRowsViewInfo::IsDataRowHeightAssigned() {
    // An assigned height counts only where auto height is supported. Otherwise the default height
    // is used even when the option is non-zero.
    return GetGridViewInfo()->SupportsAutoHeight() && GetGridView()->GetOptionsView()->GetDataRowHeight() != 0;
}

int TcxGridRowsViewInfo::GetDataRowHeight() {
    // The default comes from the view's own calculation, not from the method below.
    return IsDataRowHeightAssigned() ? GetGridView()->GetOptionsView()->GetDataRowHeight()
                                     : GetGridView()->CalculateDefaultDataRowHeight();
}

int TcxGridRowsViewInfo::CalculateDefaultDataRowHeight() {
    TcxGridTableView* view = GetGridView();
    TcxCanvas* canvas = GetCanvas();
    int height = 0;
    // With a canvas and visible columns, the height is the tallest default cell height of any
    // visible column, each measured with that column's content font.
    if (canvas && view->GetVisibleColumnCount() > 0) {
        for (int i = 0; i < view->GetVisibleColumnCount(); ++i) {
            TcxGridColumn* column = view->GetVisibleColumn(i);
            TcxPartParams params;
            column->GetStyles()->GetContentParams(nullptr, params);
            height = std::max(height, column->CalculateDefaultCellHeight(canvas, params.Font));
        }
    } else {
        TcxPartParams params;
        view->GetStyles()->GetContentParams(nullptr, nullptr, params);
        // Without a canvas or columns, the height is the view's content text height plus the
        // margin.
        height = GetGridViewInfo()->GetTextHeight(params.Font) + kRowsTextMargins;
    }
    // Example: a height of 18 with horizontal grid lines of width 1 gives 19.
    return AdjustDataRecordHeight(height);
}

int TcxGridRowsViewInfo::GetGroupRowHeight() {
    const int assigned = GetGridView()->GetOptionsView()->GetGroupRowHeight();
    // A group row height of 0 means none is assigned, so it is calculated.
    return assigned != 0 ? assigned : CalculateGroupRowHeight(false);
}

int TcxGridRowsViewInfo::CalculateGroupRowHeight(bool forCalculation) {
    return GetGridView()->CalculateGroupRowHeight(forCalculation);
}

int TcxGridRowsViewInfo::AdjustDataRecordHeight(int height) {
    return RowsHaveHorzGridLines(GetGridView()) ? height + GetGridViewInfo()->GetGridLineWidth() : height;
}

bool TcxGridRowsViewInfo::CanDataRowSize() {
    return GetGridViewInfo()->SupportsAutoHeight() && GetGridView()->GetOptionsCustomize()->GetDataRowSizing();
}

int TcxGridRowsViewInfo::GetRowSeparatorWidth() { return GetGridView()->GetOptionsView()->GetRowSeparatorWidth(); }

bool TcxGridRowsViewInfo::HasBottomLine(TcxCustomGridRowViewInfo* row) {
    // A bottom line is drawn only with vertical-only grid lines and no separator. A given row's
    // own separator width decides this, and with no row the view's option does.
    if (GetGridView()->GetOptionsView()->GetGridLines() != glVertical) return false;
    return row ? row->GetSeparatorWidth() == 0 : GetRowSeparatorWidth() == 0;
}

int TcxGridRowsViewInfo::GetDataWidth() { return GetGridViewInfo()->GetDataWidth(); }

bool TcxGridRowsViewInfo::GetAutoRecordHeight() {
    TcxGridTableView* view = GetGridView();
    // Rows size to their content only when the base class allows it, the view info supports it,
    // and either no fixed row height is set or the view has a per-cell height handler.
    return TcxCustomGridRecordsViewInfo::GetAutoRecordHeight() && GetGridViewInfo()->SupportsAutoHeight() &&
           (!IsDataRowHeightAssigned() || view->HasGetCellHeight());
}

// Cells wrap their text only when the row height is fixed.
bool TcxGridRowsViewInfo::IsCellMultiLine(TcxCustomGridTableItem*) { return IsDataRowHeightAssigned(); }

TBitmap* TcxGridRowsViewInfo::GetBackgroundBitmap() { return TcxCustomGridRecordsViewInfo::GetBackgroundBitmap(); }

// ---- the pass ----

TRect TcxGridRowsViewInfo::CalculateBoundsRect() {
    TRect r = TcxCustomGridRecordsViewInfo::CalculateBoundsRect();
    // The rows area moves left by the horizontal scroll position and is exactly the data width.
    r.Left -= GetGridViewInfo()->GetLeftPos();
    r.Right = r.Left + GetDataWidth();
    return r;
}

TRect TcxGridRowsViewInfo::CalculateContentBoundsRect() {
    TRect r = TcxCustomGridRecordsViewInfo::CalculateContentBoundsRect();
    r.Top += GetSpecialRowsHeight();
    return r;
}

void TcxGridRowsViewInfo::DoCalculate() {
    // The heights are stored before the base pass, because the rows it lays out read them.
    rowHeight_ = GetDataRowHeight();
    dataRowHeight_ = rowHeight_;
    groupRowHeight_ = GetGroupRowHeight();
    TcxCustomGridRecordsViewInfo::DoCalculate();
    const bool down = GetGridViewInfo()->GetCalculateDown();
    // The special rows are placed only when laying out downward. They stack from Bounds.Top, above
    // ContentArea, which starts below them.
    if (down) {
        int top = Bounds.Top;
        for (TcxGridNewItemRowViewInfo* row : {filterRowViewInfo_, newItemRowViewInfo_})
            if (row) {
                row->Calculate(ContentArea.Left, top);
                top = row->Bounds.Bottom;
            }
    }
    // Counting before placing decides how many rows the loop below positions.
    CalculateVisibleCount();
    if (GetMaxCount() > 0) {
        int edge = down ? ContentArea.Top : ContentArea.Bottom;
        // Downward, each row starts at the previous row's bottom. Upward, each row is placed so
        // that its bottom meets the previous row's top, using its record height.
        for (int i = 0; i < partVisibleCount_; ++i) {
            TcxCustomGridRecordViewInfo* row = GetItem(i);
            if (down) {
                row->Calculate(ContentArea.Left, edge);
                edge = row->Bounds.Bottom;
            } else {
                row->Calculate(ContentArea.Left, edge - row->GetRecordHeight());
                edge = row->Bounds.Top;
            }
        }
    }
    // Merging runs only after every visible row has its bounds.
    CalculateCellMerging();
}

void TcxGridRowsViewInfo::CalculateVisibleCount() {
    TcxCustomGridRecordsViewInfo::CalculateVisibleCount();
    partVisibleCount_ = 0;
    firstRowFullyVisible_ = true;
    fillsArea_ = false;
    const int maxCount = GetMaxCount();
    if (maxCount == 0) return;
    const bool down = GetGridViewInfo()->GetCalculateDown();
    // Before the rows are placed (in a pass) the list grows as far as rows fit; after an offset the
    // rows laid out are counted again.
    const int count = GetCount() > 0 && GetItem(0) && GetItem(0)->IsCalculated() ? GetCount() : maxCount;
    int visible = 0;
    int edge = down ? ContentArea.Top : ContentArea.Bottom;
    for (int i = 0; i < count; ++i) {
        TcxCustomGridRecordViewInfo* item = GetItem(i);
        auto* row = static_cast<TcxCustomGridRowViewInfo*>(item);
        // A master row measures its details in what is left below its top.
        restHeight_ = down ? ContentArea.Bottom - edge : edge - ContentArea.Top;
        // A row of no height still counts one pixel, so the count ends.
        const int height = std::max(1, row && row->IsCalculated() ? row->GetFullHeight() : (row ? row->GetRecordHeight() : 0));
        ++partVisibleCount_;
        edge += down ? height : -height;
        // Example: area 0 to 100 with rows of 30 gives edges 30, 60, 90 and 120. That makes four
        // partly visible rows, three visible rows, and fillsArea_ true. With rows of 25, the
        // fourth ends exactly at 100 and counts as visible.
        fillsArea_ = down ? edge >= ContentArea.Bottom : edge <= ContentArea.Top;
        if (down ? edge > ContentArea.Bottom : edge < ContentArea.Top) break;
        ++visible;
        if (fillsArea_) break;
    }
    // When every counted row fit by measure, a laid-out row at the far end (the last one going
    // down, the first going up) can still report itself not completely visible. It is then dropped
    // from the visible count.
    if (partVisibleCount_ > 0 && visible == partVisibleCount_) {
        if (down) {
            auto* last = static_cast<TcxCustomGridRowViewInfo*>(GetItem(partVisibleCount_ - 1));
            if (last && last->IsCalculated() && !last->IsCompletelyVisible()) --visible;
        } else {
            auto* first = static_cast<TcxCustomGridRowViewInfo*>(GetItem(0));
            if (first && first->IsCalculated() && !first->IsCompletelyVisible()) --visible;
        }
    }
    // At least one row is always reported visible. The flag records that even that one does not
    // fully fit.
    if (visible == 0) {
        visible = 1;
        firstRowFullyVisible_ = false;
    }
    SetVisibleCount(visible);
}

void TcxGridRowsViewInfo::CalculateCellMerging() {
    TcxGridTableView* view = GetGridView();
    // There is nothing to do unless the view allows merging and has merging columns. All rows are
    // reset first, so no row computes its merging while another still holds earlier state.
    if (!view->AllowsCellMerging() || !view->HasCellMergingColumns()) return;
    for (int i = 0; i < GetCount(); ++i)
        if (auto* row = static_cast<TcxCustomGridRowViewInfo*>(GetItem(i))) row->ResetCellMerging();
    for (int i = 0; i < GetCount(); ++i)
        if (auto* row = static_cast<TcxCustomGridRowViewInfo*>(GetItem(i))) row->CalculateCellMerging();
}

// ---- placing and moving rows ----

int TcxGridRowsViewInfo::GetItemLeftBound(int) { return ContentArea.Left; }

int TcxGridRowsViewInfo::GetItemTopBound(int index) {
    const bool down = GetGridViewInfo()->GetCalculateDown();
    // Going up, the first row is placed with its bottom on the content bottom.
    if (index == 0) return down ? ContentArea.Top : ContentArea.Bottom - GetItem(0)->GetRecordHeight();
    TcxCustomGridRecordViewInfo* previous = GetItem(index - 1);
    // With no previous row, the content top is used whichever way the layout runs.
    if (!previous) return ContentArea.Top;
    return down ? previous->Bounds.Bottom : previous->Bounds.Top - GetItem(index)->GetRecordHeight();
}

int TcxGridRowsViewInfo::GetItemsOffset(int recordCountDelta) {
    int offset = 0;
    // The heights of the first |delta| rows are summed, and the sign is reversed. Example: a delta
    // of 2 over rows of 20 and 25 gives -45, so the rows move up.
    for (int i = 0; i < std::abs(recordCountDelta) && i < GetCount(); ++i)
        if (TcxCustomGridRecordViewInfo* row = GetItem(i)) offset += row->GetRecordHeight();
    return recordCountDelta > 0 ? -offset : offset;
}

void TcxGridRowsViewInfo::OffsetItem(int index, int offset) {
    if (TcxCustomGridRecordViewInfo* row = GetItem(index)) row->Offset(0, offset);
}

bool TcxGridRowsViewInfo::CanOffset(int recordCountDelta) const {
    // A grid grown since its rows were laid out at the end of the records shows room below them: the
    // top moving up to fill it needs a layout of its own.
    return fillsArea_ && TcxCustomGridRecordsViewInfo::CanOffset(recordCountDelta);
}

void TcxGridRowsViewInfo::OffsetRecords(int recordCountDelta) {
    // A shift by records changes which rows are neighbours, so merging is computed again.
    TcxCustomGridRecordsViewInfo::OffsetRecords(recordCountDelta);
    CalculateCellMerging();
}

void TcxGridRowsViewInfo::Offset(int dx, int dy) {
    TcxCustomGridRecordsViewInfo::Offset(dx, dy);
    // The special rows are not among the items, so they are moved here explicitly.
    for (TcxGridNewItemRowViewInfo* row : {filterRowViewInfo_, newItemRowViewInfo_})
        if (row) row->Offset(dx, dy);
    for (int i = 0; i < GetCount(); ++i)
        if (TcxCustomGridRecordViewInfo* row = GetItem(i)) row->Offset(dx, dy);
}

TcxCustomGridHitTest* TcxGridRowsViewInfo::GetHitTest(TPoint p) {
    // The special rows lie above the ordinary rows and are tested first.
    for (TcxGridNewItemRowViewInfo* row : {filterRowViewInfo_, newItemRowViewInfo_})
        if (row)
            if (TcxCustomGridHitTest* hitTest = row->GetHitTest(p)) return hitTest;
    return TcxCustomGridRecordsViewInfo::GetHitTest(p);
}

TcxCustomGridRecordViewInfo* TcxGridRowsViewInfo::GetRecordViewInfo(TcxCustomGridRecord* record) {
    // A special row's record is matched here before the base class's list lookup.
    if (filterRowViewInfo_ && record == filterRowViewInfo_->GetGridRecord()) return filterRowViewInfo_;
    if (newItemRowViewInfo_ && record == newItemRowViewInfo_->GetGridRecord()) return newItemRowViewInfo_;
    return TcxCustomGridRecordsViewInfo::GetRecordViewInfo(record);
}

// ---- one row ----

TcxCustomGridRowViewInfo::~TcxCustomGridRowViewInfo() { DestroyFooters(); }

void TcxCustomGridRowViewInfo::DestroyFooters() {
    delete footers_;
    // Clearing the flag makes the next GetFootersViewInfo build the footers again.
    footers_ = nullptr;
    footersMade_ = false;
}

TcxGridRowFootersViewInfo* TcxCustomGridRowViewInfo::GetFootersViewInfo() {
    // The flag is set before building, so a row with no footers does not try again until
    // DestroyFooters. An empty container is freed and footers_ stays null.
    if (!footersMade_) {
        footersMade_ = true;
        if (HasFooters()) {
            auto footers = std::make_unique<TcxGridRowFootersViewInfo>(this);
            if (footers->GetCount() > 0) footers_ = footers.release();
        }
    }
    return footers_;
}

void TcxCustomGridRowViewInfo::RecreateFooters() {
    DestroyFooters();
    GetFootersViewInfo();
}

bool TcxCustomGridRowViewInfo::HasFooter(int level) {
    // Always-visible mode lowers the level by one, which makes footer index 0 fail the range test.
    // Example: a row at level 2 in the normal mode shows a footer at level 0 only if it is the
    // last record at that level. Its column is then grouped column 1.
    const TcxGridGroupFootersMode mode = GetGridView()->GetOptionsView()->GetGroupFooters();
    if (mode == gfInvisible) return false;
    if (mode == gfAlwaysVisible) --level;
    TcxCustomGridRecord* record = GetGridRecord();
    const int rowLevel = record->GetLevel();
    if (level < 0 || level >= rowLevel || !record->IsLastInLevel(level)) return false;
    TcxGridColumn* column = GetGridView()->GetGroupedColumn(rowLevel - level - 1);
    return column && column->ShowsGroupFooters();
}

void TcxCustomGridRowViewInfo::Calculate(int left, int top, int width, int height) {
    // Footers are rebuilt on every layout, so they follow the current grouping and expansion. They
    // are placed at the bottom minus the non-data height, directly under the data part.
    RecreateFooters();
    TcxCustomGridRecordViewInfo::Calculate(left, top, width, height);
    if (footers_) footers_->Calculate(Bounds.Left, Bounds.Bottom - GetNonDataHeight());
}

void TcxCustomGridRowViewInfo::BeforeRecalculation() {
    TcxCustomGridRecordViewInfo::BeforeRecalculation();
    // Only footers already made are prepared. This step does not create any.
    if (footers_) footers_->BeforeRecalculation();
}

TRect TcxCustomGridRowViewInfo::GetBoundsForInvalidate(TcxCustomGridTableItem* item) {
    TRect r = TcxCustomGridRecordViewInfo::GetBoundsForInvalidate(item);
    // Only a whole-row invalidation reaches left over a visible indicator. An item's bounds are
    // returned unchanged.
    if (item) return r;
    TcxGridIndicatorViewInfo* indicator = GetGridViewInfo()->GetIndicatorViewInfo();
    if (indicator && indicator->GetVisible()) r.Left = std::min(r.Left, indicator->Bounds.Left);
    return r;
}

void TcxCustomGridRowViewInfo::DoOffset(int dx, int dy) {
    TcxCustomGridRecordViewInfo::DoOffset(dx, dy);
    if (footers_) footers_->Offset(dx, dy);
}

TcxGridTableView* TcxCustomGridRowViewInfo::GetGridView() const {
    return static_cast<TcxGridTableView*>(GetGridRecord()->GetGridView());
}

TcxGridTableViewInfo* TcxCustomGridRowViewInfo::GetGridViewInfo() const {
    return static_cast<TcxGridTableViewInfo*>(GetTableViewInfo());
}

int TcxCustomGridRowViewInfo::CalculateHeight() {
    int height = GetNonDataHeight();
    // A record without cells gets the group row height on top of its separator, footers and bottom
    // line.
    if (!GetGridRecord()->HasCells()) height += GetRowsViewInfo()->GetGroupRowHeightValue();
    return height;
}

int TcxCustomGridRowViewInfo::CalculateWidth() { return GetRowsViewInfo()->GetDataWidth(); }

bool TcxCustomGridRowViewInfo::GetVisible() {
    const int index = GetIndex();
    // A row that is only partly visible, counted in the part-visible count, still counts as
    // visible.
    return index != -1 && index < GetRowsViewInfo()->GetPartVisibleCount();
}

int TcxCustomGridRowViewInfo::GetVisualLevel() { return GetGridViewInfo()->GetVisualLevel(GetGridRecord()->GetLevel()); }

int TcxCustomGridRowViewInfo::GetLevelIndent() { return GetVisualLevel() * GetGridViewInfo()->GetLevelIndent(); }

int TcxCustomGridRowViewInfo::GetContentLeft() { return Bounds.Left + GetLevelIndent(); }

TRect TcxCustomGridRowViewInfo::GetIndentedExpandButtonBounds() {
    // The button is centred in the data part, not the full height. Example: data height 20 and
    // button size 9 put it 5 below the top.
    if (IsRectEmpty(Bounds)) return TRect{};
    const int size = GetLookAndFeelPainter()->GetPlusMinusButtonSize();
    const int left = GetContentLeft() + GetGridViewInfo()->GetExpandButtonIndent();
    const int top = Bounds.Top + (GetDataHeight() - size) / 2;
    return TRect{left, top, left + size, top + size};
}

int TcxCustomGridRowViewInfo::GetContentWidth() { return GetWidth() - GetLevelIndent(); }

int TcxCustomGridRowViewInfo::GetSeparatorWidth() {
    return HasSeparator() ? GetGridView()->GetOptionsView()->GetRowSeparatorWidth() : 0;
}

TColor TcxCustomGridRowViewInfo::GetSeparatorColor() { return GetGridView()->GetOptionsView()->GetEffectiveRowSeparatorColor(); }

bool TcxCustomGridRowViewInfo::HasBottomLine() {
    // The bottom line is drawn only under the last record.
    return GetRowsViewInfo()->HasBottomLine(this) && GetGridRecord()->IsLast();
}

int TcxCustomGridRowViewInfo::GetNonDataHeight() {
    TcxGridRowFootersViewInfo* footers = GetFootersViewInfo();
    // Asking for the non-data height builds the footers on first use.
    return GetSeparatorWidth() + (footers ? footers->GetHeight() : 0) +
           (HasBottomLine() ? GetGridViewInfo()->GetGridLineWidth() : 0);
}

// Clamped at 0 for a row whose non-data part is taller than its height.
int TcxCustomGridRowViewInfo::GetDataHeight() { return std::max(0, GetHeight() - GetNonDataHeight()); }

TRect TcxCustomGridRowViewInfo::GetSeparatorBounds() {
    TcxGridTableViewInfo* viewInfo = GetGridViewInfo();
    TcxCustomGridRecord* record = GetGridRecord();
    // The separator reaches left to the indent of the outermost group this row ends. Example:
    // level 3 ending two parent levels gives ending level 1. With visual levels 3 and 1 and an
    // indent of 16, it starts 32 left of the content.
    const int endingLevel = record->GetLevel() - record->GetLastParentLevelCount();
    const int extra = (GetVisualLevel() - viewInfo->GetVisualLevel(std::max(0, endingLevel))) * viewInfo->GetLevelIndent();
    const int left = GetContentLeft();
    return TRect{left - extra, Bounds.Bottom - GetSeparatorWidth(), left + GetContentWidth(), Bounds.Bottom};
}

TRect TcxCustomGridRowViewInfo::GetBottomLineBounds() {
    const int bottom = Bounds.Bottom - GetSeparatorWidth();
    return TRect{GetContentLeft(), bottom - GetGridViewInfo()->GetGridLineWidth(), Bounds.Right, bottom};
}

TRect TcxCustomGridRowViewInfo::GetLevelIndentBounds(int level) {
    // -1 asks for the whole indent area left of the content.
    if (level == -1) return TRect{Bounds.Left, Bounds.Top, GetContentLeft(), Bounds.Bottom};
    const int indent = GetGridViewInfo()->GetLevelIndent();
    const int left = Bounds.Left + level * indent;
    // An indent column stops where a group footer reaching under it begins.
    int bottom = Bounds.Bottom;
    if (TcxGridRowFootersViewInfo* footers = GetFootersViewInfo())
        footers->GetFooterTop(GetGridRecord()->GetLevel() - level, bottom);
    return TRect{left, Bounds.Top, left + indent, bottom};
}

TRect TcxCustomGridRowViewInfo::GetFocusRectBounds() {
    TRect r = TcxCustomGridRecordViewInfo::GetFocusRectBounds();
    // The focus rect covers the content only: it starts after the indent and stops at the data
    // part's bottom.
    r.Left = GetContentLeft();
    r.Bottom = r.Top + GetDataHeight();
    return r;
}

TcxCustomGridHitTest* TcxCustomGridRowViewInfo::GetHitTest(TPoint p) {
    // Footers lie inside the row's bounds, so they must be tested before the row's own parts.
    if (footers_)
        if (TcxCustomGridHitTest* footerHitTest = footers_->GetHitTest(p)) return footerHitTest;
    TcxCustomGridHitTest* hitTest = TcxCustomGridRecordViewInfo::GetHitTest(p);
    // A hit on this row itself that falls in the indent area becomes a level-indent hit test.
    if (hitTest && hitTest->GetViewInfo() == this && PtInRect(GetLevelIndentBounds(-1), p)) {
        hitTest = TcxCustomGridHitTest::GetInstance(TcxGridRowLevelIndentHitTest::StaticClass(), p);
        InitHitTest(hitTest);
    }
    return hitTest;
}

bool TcxCustomGridRowViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, TMouseButton button, TShiftState shift) {
    // A press on the expand button may lay the rows out again and free this row's layout.
    TWeakLink<TcxCustomGridRowViewInfo> self(this);
    const bool result = TcxCustomGridRecordViewInfo::MouseDown(hitTest, button, shift);
    if (!self) return result;
    auto* row = dynamic_cast<TcxCustomGridRow*>(GetGridRecord());
    // After the weak link proves the row still exists, a left double click toggles expansion for
    // rows that expand on double click.
    if (result && button == mbLeft && (shift & ssDouble) && row && row->ExpandsOnDblClick()) row->ToggleExpanded();
    return result;
}

} // namespace zorvy
