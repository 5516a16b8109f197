// The table view controller's horizontal position, scroll bars and pressed column header.
#include "controls/grid/tableview/input/GridTableController.h"

#include "controls/grid/table/paint/TablePainters.h"
#include "controls/grid/tableview/input/ColumnHeaderMoving.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/input/GridTableEditingController.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/view/GridSite.h"
#include "platform/gdi/Geometry.h"

#include <algorithm>

namespace zorvy {

namespace {

// Pixels per line step of horizontal scrolling, and the step given to the horizontal scroll bar.
constexpr int kHorzScrollStep = 10;
// How near the cells area's side edges a dragged header scrolls the view.
constexpr int kMovingScrollZone = 15;

} // namespace

TcxGridTableView* TcxGridTableController::GetGridView() const {
    return static_cast<TcxGridTableView*>(TcxCustomGridTableController::GetGridView());
}

const TMetaClass* TcxGridTableController::GetColumnHeaderMovingObjectClass() const {
    // A press on a movable header drags an object of this class; a descendant controller can
    // override the method to use another class.
    return TcxGridColumnHeaderMovingObject::StaticClass();
}

TcxGridTableViewInfo* TcxGridTableController::GetTableViewInfo() const {
    return ClassCast<TcxGridTableViewInfo>(GetViewInfo());
}

// ---- horizontal position ----

void TcxGridTableController::CheckLeftPos(int& value) {
    TcxGridTableViewInfo* viewInfo = GetTableViewInfo();
    // For example, a data width of 1000 and a client width of 600 cap the value at 400, so a
    // request of 450 becomes 400 and one of -10 becomes 0. When the data is narrower than the
    // client, the cap is negative and the max pulls it up to 0. Without a view info, only the
    // lower bound applies.
    if (viewInfo) value = std::min(value, viewInfo->GetDataWidth() - viewInfo->GetClientWidth());
    value = std::max(value, 0);
}

void TcxGridTableController::SetLeftPos(int value) {
    CheckLeftPos(value);
    // An unchanged position neither repaints nor raises the left-position event.
    if (value == leftPos_) return;
    const int previous = leftPos_;
    leftPos_ = value;
    TcxGridTableView* view = GetGridView();
    auto* painter = dynamic_cast<TcxCustomGridTablePainter*>(view->GetPainter());
    TcxGridTableViewInfo* viewInfo = GetTableViewInfo();
    if (view->CanScrollHorizontally() && painter && viewInfo && !viewInfo->IsCalculating()) {
        // The content shifts by previous minus value: moving from 100 to 130 shifts the view info
        // and the painter 30 pixels left.
        viewInfo->OffsetView(0, previous - value, 0);
        painter->Offset(0, previous - value, 0);
        // No layout pass runs to move the scroll bars' thumbs.
        UpdateScrollBars();
    } else {
        // During a layout calculation, or when the view cannot scroll horizontally, a full
        // relayout picks up the new position.
        LeftPosChanged();
    }
    // The event fires on both paths.
    view->DoLeftPosChanged();
}

void TcxGridTableController::LeftPosChanged() { GetGridView()->LayoutChanged(); }

void TcxGridTableController::HandleItemMovingPoint(TPoint p) {
    // Direction 0 stops the moving scroll, which is what a point outside the cells area gives.
    int direction = 0;
    if (TcxGridTableViewInfo* viewInfo = GetTableViewInfo()) {
        const TRect area = viewInfo->GetCellsAreaBounds();
        if (PtInRect(area, p)) {
            // The left zone is below 15 and the right zone at or below 15: with an area from 0 to
            // 500, x = 14 scrolls left and x = 485 scrolls right.
            if (p.X - area.Left < kMovingScrollZone)
                direction = 1;
            else if (area.Right - p.X <= kMovingScrollZone)
                direction = 2;
        }
    }
    SetScrollDirection(direction);
}

void TcxGridTableController::CheckCoordinates() {
    TcxCustomGridTableController::CheckCoordinates();
    // Setting the current value again clamps it against data and client widths that may have
    // changed.
    SetLeftPos(leftPos_);
}

// ---- scroll bars ----

void TcxGridTableController::InitScrollBars() {
    TcxGridTableViewInfo* viewInfo = GetTableViewInfo();
    TcxGridSite* site = GetSite();
    if (!viewInfo || !site) return;
    // The horizontal bar works in pixels, with the client width as its page; the vertical bar
    // works in records, with the visible record count as its page.
    site->SetScrollBarInfo(sbHorizontal, 0, viewInfo->GetDataWidth() - 1, kHorzScrollStep, viewInfo->GetClientWidth(),
                           leftPos_, true, IsNavigatorHidden());
    site->SetScrollBarInfo(sbVertical, 0, GetRecordCount() - 1, 1, viewInfo->GetVisibleRecordCount(), GetScrollBarPos(),
                           true, true);
}

void TcxGridTableController::Scroll(TScrollBarKind kind, TScrollCode code, int& position) {
    if (kind == sbHorizontal) {
        TcxGridTableViewInfo* viewInfo = GetTableViewInfo();
        // Without a view info the rectangle is empty, so page steps become steps of 0.
        const TRect cells = viewInfo ? viewInfo->GetCellsAreaBounds() : TRect{};
        switch (code) {
        case scLineUp: SetLeftPos(leftPos_ - kHorzScrollStep); break;
        case scLineDown: SetLeftPos(leftPos_ + kHorzScrollStep); break;
        case scPageUp: SetLeftPos(leftPos_ - (cells.Right - cells.Left)); break;
        case scPageDown: SetLeftPos(leftPos_ + (cells.Right - cells.Left)); break;
        case scTrack: SetLeftPos(position); break;
        default: break;
        }
        // The clamped position is reported back, so the thumb matches what SetLeftPos kept.
        position = leftPos_;
        return;
    }
    const bool gridMode = GetGridView()->GetDataController()->IsGridMode();
    switch (code) {
    case scLineUp: ScrollRecords(false, 1); break;
    case scLineDown: ScrollRecords(true, 1); break;
    case scPageUp: ScrollPage(false); break;
    case scPageDown: ScrollPage(true); break;
    // In grid mode the position is applied only when the thumb is released; otherwise it is
    // applied while the thumb is dragged.
    case scPosition:
        if (gridMode) SetScrollBarPos(position);
        break;
    case scTrack:
        if (!gridMode) SetScrollBarPos(position);
        break;
    default: break;
    }
    position = GetScrollBarPos();
}

// ---- page steps ----

void TcxGridTableController::ScrollPageDown() {
    const int top = GetTopRecordIndex();
    // A top index of -1 means no top record, so there is nothing to page.
    if (top == -1) return;
    // For example, top 20 with 10 visible records gives top 29; with 0 or 1 visible records the
    // step is 1.
    SetTopRecordIndex(top + std::max(GetVisibleRecordCount() - 1, 1));
}

void TcxGridTableController::ScrollPageUp() {
    const int top = GetTopRecordIndex();
    if (top == -1) return;
    const bool gridMode = GetGridView()->GetDataController()->IsGridMode();
    const int visible = GetVisibleRecordCount();
    int count;
    if (top > 0) {
        count = GetPageRecordCount(top, false);
        // The buffer holds fewer records above the top than a page: the buffer moves instead.
        if (gridMode && count == top + 1 && count < visible) count = visible;
    } else {
        // At record 0, only grid mode pages back, by a full page of visible records.
        if (!gridMode) return;
        count = visible;
    }
    // An area lower than one row holds no whole record; the page is still one record, never a step
    // down.
    count = std::max(count, 1);
    // For example, top 30 and count 10 give a new top of 21, so the old top row ends the new page;
    // a count of 1 steps back one record.
    if (count == 1)
        SetTopRecordIndex(top - 1);
    else if (gridMode)
        SetTopRecordIndex(top - count + 1);
    else
        DoSetTopRecordIndex(top - count + 1);
}

void TcxGridTableController::MakeItemVisible(TcxCustomGridTableItem* item) {
    TcxGridTableViewInfo* viewInfo = GetTableViewInfo();
    // A nil item, a hidden item or a missing layout brings nothing into view.
    if (!item || item->GetVisibleIndex() == -1 || !viewInfo) return;
    TRect r = viewInfo->GetColumnBounds(item->GetVisibleIndex());
    if (IsRectEmpty(r)) return;
    CheckFocusedRecord();
    if (!item->CanCheckFocusedCellClipping()) return;
    const TRect cells = viewInfo->GetCellsAreaBounds();
    // A column at least as wide as the cells area is aligned with the area's left edge and is not
    // checked further.
    if (r.Right - r.Left >= cells.Right - cells.Left) {
        SetLeftPos(leftPos_ + r.Left - cells.Left);
        return;
    }
    // For example, cells from 0 to 600 and a column from 550 to 700 move LeftPos on by 100; the
    // bounds are read again because SetLeftPos shifted them.
    if (r.Right > cells.Right) {
        SetLeftPos(leftPos_ + r.Right - cells.Right);
        r = viewInfo->GetColumnBounds(item->GetVisibleIndex());
    }
    // If the left edge is still clipped, it is brought in, so the left edge takes precedence over
    // the right.
    if (r.Left < cells.Left) SetLeftPos(leftPos_ - (cells.Left - r.Left));
}

// ---- the pressed column ----

void TcxGridTableController::InvalidateColumnHeader(TcxGridColumn* column) {
    TcxGridTableViewInfo* viewInfo = GetTableViewInfo();
    if (!column || !viewInfo) return;
    // A grouped column's cell in the group-by box is found by its group index and repainted too.
    if (TcxGridGroupByBoxViewInfo* box = viewInfo->GetGroupByBoxViewInfo())
        if (TcxGridColumnHeaderViewInfo* cell = box->GetItem(column->GetGroupIndex()))
            GetGridView()->InvalidateRect(cell->Bounds);
    const TRect r = viewInfo->GetColumnBounds(column->GetVisibleIndex());
    // Columns that the header does not show have empty bounds and are skipped.
    if (!IsRectEmpty(r)) GetGridView()->InvalidateRect(r);
}

void TcxGridTableController::SetPressedColumn(TcxGridColumn* value) {
    if (value == pressedColumn_) return;
    TcxGridTableViewInfo* viewInfo = GetTableViewInfo();
    // While the layout is being calculated, only the field changes and nothing is invalidated.
    if (viewInfo && viewInfo->IsCalculating()) {
        pressedColumn_ = value;
        return;
    }
    TcxGridColumn* previous = pressedColumn_;
    pressedColumn_ = value;
    // Both the old and the new header repaint; a nil column is skipped inside
    // InvalidateColumnHeader.
    InvalidateColumnHeader(previous);
    InvalidateColumnHeader(value);
}

void TcxGridTableController::CancelMouseOperations() {
    TcxCustomGridTableController::CancelMouseOperations();
    // A cancelled mouse operation also releases any pressed header.
    SetPressedColumn(nullptr);
}

void TcxGridTableController::BeforeStopDragAndDrop(bool accepted) {
    // The pressed header is released before the base controller ends the drag.
    SetPressedColumn(nullptr);
    TcxCustomGridTableController::BeforeStopDragAndDrop(accepted);
}

bool TcxGridTableController::GetPullFocusing() const {
    // With cell ranges, drag-selecting is always on.
    return TcxCustomGridTableController::GetPullFocusing() || CanCellMultiSelect();
}

bool TcxGridTableController::GetPullFocusingScrollDirection(int x, int y, int& direction) {
    if (TcxCustomGridTableController::GetPullFocusingScrollDirection(x, y, direction)) return true;
    TcxGridTableViewInfo* viewInfo = GetTableViewInfo();
    if (!viewInfo) return false;
    const TRect area = viewInfo->GetScrollableAreaBounds();
    // This check runs only when the base controller found no direction: left of the scrollable
    // area gives 1, and at or past its right edge gives 2.
    if (x < area.Left)
        direction = 1;
    else if (x >= area.Right)
        direction = 2;
    return direction != 0;
}

void TcxGridTableController::DoPullFocusingScroll(int direction) {
    // Directions 1 and 2 first move the focus one cell left or right; the base controller then
    // does its own scrolling.
    if (direction == 1 || direction == 2) FocusNextCell(direction == 2, true, false);
    TcxCustomGridTableController::DoPullFocusingScroll(direction);
}

const TMetaClass* TcxGridTableController::GetEditingControllerClass() const {
    return TcxGridTableEditingController::StaticClass();
}

} // namespace zorvy
