// The lookup grid's input: hit tests, row and header clicks, focus moves by key and page, and the row
// that follows the mouse (painting in LookupGridPainter.cpp).
#include "controls/editors/lookup/LookupGrid.h"

#include "controls/foundation/services/Timers.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/VirtualKeys.h"

#include <algorithm>

namespace zorvy {

namespace {

// One position for every lookup grid: a mouse-move message without real movement (after
// scrolling, say) must not move the focus.
TPoint lookupGridCursorPos{-1, -1};

// Compares the cursor with the position shared by all lookup grids and stores the new position
// either way. So of two calls with no real movement between them, only the first can return true.
bool CursorMovedSinceRemembered() {
    TPoint p{};
    GetCursorPos(p);
    const bool moved = p.X != lookupGridCursorPos.X || p.Y != lookupGridCursorPos.Y;
    lookupGridCursorPos = p;
    return moved;
}

} // namespace

// Storing the current position makes the next mouse-move message at the same spot count as no
// movement, so MouseMove leaves the focus alone.
void TcxCustomLookupGrid::RememberCursorPos() {
    GetCursorPos(lookupGridCursorPos);
}

// ---- hit test ----

void TcxCustomLookupGrid::GetHitInfo(TPoint p, TcxLookupGridHitKind& kind, int& rowIndex, int& columnIndex) {
    // The outputs are reset first, so every early return reports nothing hit, with both indices at
    // -1.
    kind = lghNone;
    rowIndex = columnIndex = -1;
    if (!PtInRect(GetContentBounds(), p)) return;
    // The header is tested first; a point inside HeaderRect but on no column returns with lghNone.
    if (PtInRect(viewInfo_->HeaderRect, p)) {
        for (int i = 0; i < static_cast<int>(viewInfo_->Columns.size()); ++i)
            if (PtInRect(viewInfo_->Columns[i]->Bounds, p)) {
                kind = lghHeader;
                columnIndex = i;
                return;
            }
        return;
    }
    if (!PtInRect(viewInfo_->RowsRect, p)) return;
    for (auto& row : viewInfo_->Rows) {
        if (!PtInRect(row->Bounds, p)) continue;
        kind = lghRow;
        rowIndex = row->RowIndex;
        // The column is chosen by X alone because every cell spans its row's height. The right
        // edge is excluded, so a point on a shared edge belongs to the cell on the right.
        for (const TcxLookupGridCellViewInfo& cell : row->Cells)
            if (p.X >= cell.Bounds.Left && p.X < cell.Bounds.Right) {
                columnIndex = cell.ColumnIndex;
                break;
            }
        return;
    }
}

bool TcxCustomLookupGrid::IsPointOnRow(TPoint p) {
    TcxLookupGridHitKind kind;
    int row, column;
    GetHitInfo(p, kind, row, column);
    return kind == lghRow;
}

// ---- focus moves ----

void TcxCustomLookupGrid::RowPressed(int rowIndex, int columnIndex, TShiftState) {
    if (rowIndex != -1) FocusRow(rowIndex);
    if (columnIndex != -1) SetFocusedColumn(columns_->GetColumn(columnIndex));
}

void TcxCustomLookupGrid::HeaderPressed(int columnIndex, TShiftState shift) {
    // Sorting needs both the grid option and a sortable column.
    if (!options_->ColumnSorting || columnIndex == -1) return;
    TcxLookupGridColumn* column = columns_->GetColumn(columnIndex);
    if (!column->GetSorting()) return;
    {
        BeginUpdate();
        TScopeGuard endUpdate{[&] { EndUpdate(); }};
        // Ctrl removes this column's sort order. Otherwise the order flips, and an unsorted column
        // goes to ascending. Without Shift every other sort is cleared first, so this column
        // becomes the only key.
        if (shift & ssCtrl) {
            column->SetSortOrder(soNone);
        } else {
            const TcxDataSortOrder order = column->GetSortOrder() == soAscending ? soDescending : soAscending;
            if (!(shift & ssShift)) dataController_->ClearSorting(true);
            column->SetSortOrder(order);
        }
    }
    // This runs after the block closes, so EndUpdate has already been called when the focused row
    // is scrolled into view.
    MakeFocusedRowVisible();
}

void TcxCustomLookupGrid::MoveFocusedRow(int delta) {
    int index = GetFocusedRowIndex();
    // In grid mode, stepping past the first or last loaded row while more records exist shifts the
    // window by one. index is then set one step behind the row focused after the shift, so a delta
    // of 1 lands exactly on it.
    if (dataController_->IsGridMode()) {
        if (delta > 0 && index == GetRowCount() - 1 && !dataController_->IsEOF()) {
            dataController_->GridModeMoveBy(1);
            index = GetFocusedRowIndex() - 1;
        } else if (delta < 0 && index == 0 && !dataController_->IsBOF()) {
            dataController_->GridModeMoveBy(-1);
            index = GetFocusedRowIndex() + 1;
        }
    }
    // Clamped to the rows present: index 3 with delta -5 gives 0, and index 8 with delta 4 among
    // 10 rows gives 9.
    index = std::max(std::min(index + delta, GetRowCount() - 1), 0);
    FocusRow(index);
    SetFocusedRowSelected(true);
}

void TcxCustomLookupGrid::MoveFocusedColumn(int delta) {
    const int count = columns_->GetCount();
    if (count == 0) return;
    const int current = focusedColumn_ ? focusedColumn_->GetIndex() : -1;
    // With no focused column, current is -1, so a delta of 1 focuses column 0. The clamp also lets
    // Home and End pass the column count: with 4 columns, -4 gives 0 and +4 gives 3.
    const int index = std::max(std::min(current + delta, count - 1), 0);
    if (index == current) return;
    SetFocusedColumn(columns_->GetColumn(index));
    MakeFocusedRowVisible();
}

void TcxCustomLookupGrid::ScrollPageUp() {
    // Moves one row less than a page so that one row stays in view, but always at least one: 8
    // visible rows move 7, and 1 visible row moves 1.
    SetTopRowIndex(topRowIndex_ - std::max(VisibleRowCount() - 1, 1));
}

void TcxCustomLookupGrid::ScrollPageDown() {
    SetTopRowIndex(topRowIndex_ + std::max(VisibleRowCount() - 1, 1));
}

void TcxCustomLookupGrid::PageUp() {
    // The first press only focuses the top visible row. Only when the focus is already there does
    // it scroll a page up and focus the new top row.
    MakeFocusedRowVisible();
    if (GetFocusedRowIndex() == topRowIndex_) ScrollPageUp();
    FocusRow(topRowIndex_);
}

void TcxCustomLookupGrid::PageDown() {
    MakeFocusedRowVisible();
    // The same for the last visible row: with top row 10 and 8 visible rows, that is row 17.
    if (GetFocusedRowIndex() == topRowIndex_ + VisibleRowCount() - 1) ScrollPageDown();
    FocusRow(topRowIndex_ + VisibleRowCount() - 1);
}

// ---- keyboard ----

void TcxCustomLookupGrid::KeyDown(std::uint16_t& key, TShiftState shift) {
    TcxControl::KeyDown(key, shift);
    const bool rowSelect = options_->GetRowSelect();
    switch (key) {
    case VK_RETURN:
        // Closes with acceptance only when some row is focused; -1 means none.
        CloseUp(GetFocusedRowIndex() != -1);
        break;
    case VK_PRIOR:
        PageUp();
        break;
    case VK_NEXT:
        PageDown();
        break;
    case VK_HOME:
        // With Ctrl, or when whole rows are selected, Home goes to the first record; otherwise it
        // focuses the first column, if there is one. End follows the same rule.
        if ((shift & ssCtrl) || rowSelect)
            dataController_->GotoFirst();
        else if (columns_->GetCount() > 0)
            MoveFocusedColumn(-columns_->GetCount());
        break;
    case VK_END:
        if ((shift & ssCtrl) || rowSelect)
            dataController_->GotoLast();
        else if (columns_->GetCount() > 0)
            MoveFocusedColumn(columns_->GetCount());
        break;
    case VK_LEFT:
        MoveFocusedColumn(-1);
        break;
    case VK_RIGHT:
        MoveFocusedColumn(1);
        break;
    case VK_UP:
        MoveFocusedRow(-1);
        break;
    case VK_DOWN:
        MoveFocusedRow(1);
        break;
    default:
        break;
    }
}

// ---- mouse ----

bool TcxCustomLookupGrid::FocusesRowOnMouseMove() const {
    // Without this, rows follow the mouse only while it is captured.
    return popupMode_ && options_->FocusRowOnMouseMove;
}

void TcxCustomLookupGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TcxControl::MouseDown(button, shift, x, y);
    TcxLookupGridHitKind kind;
    int row, column;
    GetHitInfo(Point(x, y), kind, row, column);
    // Only a press on a row sets pressedOnRow_, which MouseUp needs before it closes; a press on a
    // header sorts.
    if (kind == lghHeader) {
        HeaderPressed(column, shift);
    } else if (kind == lghRow) {
        RowPressed(row, column, shift);
        pressedOnRow_ = true;
    }
}

void TcxCustomLookupGrid::MouseMove(TShiftState shift, int x, int y) {
    TcxControl::MouseMove(shift, x, y);
    // This check comes first and also updates the shared position, so messages without movement
    // change nothing.
    if (!CursorMovedSinceRemembered()) return;
    if (!GetMouseCapture() && !FocusesRowOnMouseMove()) return;
    // While dragging from a pressed row, a cursor above or below the visible rows starts auto
    // scroll up (1) or down (2) and leaves the focus to the timer.
    if (pressedOnRow_ && GetMouseCapture()) {
        if (y < viewInfo_->VisibleRowsRect.Top) {
            SetAutoScrollDirection(1);
            return;
        }
        if (y >= viewInfo_->VisibleRowsRect.Bottom) {
            SetAutoScrollDirection(2);
            return;
        }
    }
    SetAutoScrollDirection(0);
    TcxLookupGridHitKind kind;
    int row, column;
    GetHitInfo(Point(x, y), kind, row, column);
    if (kind != lghRow) return;
    FocusRow(row);
    SetFocusedRowSelected(true);
}

void TcxCustomLookupGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TcxControl::MouseUp(button, shift, x, y);
    SetAutoScrollDirection(0);
    // A release closes only after a press on a row, passing whether the release is also on a row.
    if (pressedOnRow_) {
        pressedOnRow_ = false;
        CloseUp(IsPointOnRow(Point(x, y)));
    }
}

void TcxCustomLookupGrid::AbortMouseActions() {
    StopAutoScroll();
    pressedOnRow_ = false;
}

// ---- scrolling while dragging beyond the rows ----

void TcxCustomLookupGrid::SetAutoScrollDirection(int direction) {
    // The same direction keeps the running timer. A change stops it and restarts it only for
    // directions 1 and 2.
    if (autoScrollDirection_ == direction) return;
    StopAutoScroll();
    autoScrollDirection_ = direction;
    if (direction != 0) StartAutoScroll();
}

void TcxCustomLookupGrid::StartAutoScroll() {
    autoScrollTimer_->SetEnabled(true);
}

void TcxCustomLookupGrid::StopAutoScroll() {
    if (autoScrollTimer_) autoScrollTimer_->SetEnabled(false);
}

void TcxCustomLookupGrid::AutoScrollTick(TObject*) {
    int index;
    // Up focuses the row above the top row. Down focuses top plus visible count plus one: top 5
    // with 8 visible gives row 14. The result is clamped, scrolled into view and not marked
    // selected.
    if (autoScrollDirection_ == 1)
        index = topRowIndex_ - 1;
    else if (autoScrollDirection_ == 2)
        index = topRowIndex_ + VisibleRowCount() + 1;
    else
        return;
    index = std::max(std::min(index, GetRowCount() - 1), 0);
    FocusRow(index);
    MakeFocusedRowVisible();
    SetFocusedRowSelected(false);
}

// ---- scroll bar ----

void TcxCustomLookupGrid::ComputeScrollBarParams() {
    // HasRowsAbove and HasRowsBelow widen the range beyond the loaded rows: with both at 1 and 20
    // rows, the range is 0..21 and top row 0 sits at position 1.
    SetScrollBarInfo(sbVertical, 0, HasRowsAbove() + GetRowCount() + HasRowsBelow() - 1, 1, VisibleRowCount(),
                     HasRowsAbove() + topRowIndex_, true, true);
}

void TcxCustomLookupGrid::ScrollContent(TScrollBarKind kind, TScrollCode code, int& pos) {
    if (kind != sbVertical) return;
    switch (code) {
    case scLineUp:
        SetTopRowIndex(topRowIndex_ - 1);
        break;
    case scLineDown:
        SetTopRowIndex(topRowIndex_ + 1);
        break;
    case scPageUp:
        ScrollPageUp();
        break;
    case scPageDown:
        ScrollPageDown();
        break;
    case scPosition:
        // A released thumb is used only in grid mode, minus the offset for rows above. A dragged
        // thumb moves the rows only outside grid mode.
        if (dataController_->IsGridMode()) SetTopRowIndex(pos - HasRowsAbove());
        break;
    case scTrack:
        if (!dataController_->IsGridMode()) SetTopRowIndex(pos);
        break;
    default:
        break;
    }
    // The position is written back from the top row actually set.
    pos = HasRowsAbove() + topRowIndex_;
}

} // namespace zorvy
