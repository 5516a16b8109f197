// The table view controller's keys: moving between cells and records, Home and End, the page keys,
// and the focus of the filter row and the new-item row that stand above the data rows.
#include "controls/datacontroller/DataController.h"
#include "controls/grid/table/input/EditingController.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/model/Rows.h"
#include "controls/grid/view/GridSite.h"
#include "platform/win/VirtualKeys.h"

#include <memory>

namespace zorvy {

namespace {

// How far one horizontal scroll step moves leftPos_.
constexpr int kKeysHorzStep = 10;

// Asked also while the view is being destroyed: the base view is all that is left then.
TcxGridViewData* RowsOf(const TcxGridTableController* controller) {
    // Qualified with the base class, so the call takes the base view; a view that is not a
    // TcxGridTableView, is being destroyed or is absent gives null.
    TcxCustomGridTableView* view = controller->TcxCustomGridTableController::GetGridView();
    if (!view || view->IsBeingDestroyed() || !view->Is<TcxGridTableView>()) return nullptr;
    return ClassCast<TcxGridViewData>(view->GetViewData());
}

// The filter row and the new-item row when the rows show them.
TcxGridFilterRow* ShownFilterRow(TcxGridViewData* rows) {
    // Null rows and a hidden row both give null, so callers need only test the result.
    return rows && rows->IsFilterRowVisible() ? rows->GetFilterRow() : nullptr;
}

TcxCustomGridRecord* ShownNewItemRow(TcxGridViewData* rows) {
    return rows && rows->IsNewItemRowVisible() ? rows->GetNewItemRecord() : nullptr;
}

TcxGridFilterRow* ShownFilterRow(const TcxGridTableController* controller) {
    return ShownFilterRow(RowsOf(controller));
}

TcxCustomGridRecord* ShownNewItemRow(const TcxGridTableController* controller) {
    return ShownNewItemRow(RowsOf(controller));
}

} // namespace

// ---- scrolling by keys and buttons ----

void TcxGridTableController::DoScroll(int direction) {
    // Directions 1 and 2 shift leftPos_ by one step left or right; 3 and 4 scroll one record up or
    // down. Example: leftPos_ 25 with direction 1 asks for 15. Other values do nothing.
    switch (direction) {
    case 1: SetLeftPos(leftPos_ - kKeysHorzStep); break;
    case 2: SetLeftPos(leftPos_ + kKeysHorzStep); break;
    case 3: ScrollRecords(false, 1); break;
    case 4: ScrollRecords(true, 1); break;
    default: break;
    }
}

// Asks the same question DoScroll acts on: direction 2 is possible only if CheckLeftPos leaves the
// stepped value different from leftPos_, so at the right edge it gives false; direction 4 likewise
// with the top record index.
bool TcxGridTableController::CanScroll(int direction) {
    switch (direction) {
    case 1: return leftPos_ != 0;
    case 2: {
        int value = leftPos_ + kKeysHorzStep;
        CheckLeftPos(value);
        return value != leftPos_;
    }
    case 3: return GetTopRecordIndex() != 0;
    case 4: {
        int index = GetTopRecordIndex() + 1;
        CheckTopRecordIndex(index);
        return index != GetTopRecordIndex();
    }
    default: return false;
    }
}

// ---- the filter row and the new-item row ----

bool TcxGridTableController::IsFilterRowFocused() const {
    // Focus on the filter row is kept as that row's selected flag.
    TcxGridFilterRow* row = ShownFilterRow(this);
    return row && row->GetSelected();
}

bool TcxGridTableController::IsNewItemRowRecordFocused() const {
    // The new-item focus flag is held by the data controller and counts only while the row is
    // shown.
    return ShownNewItemRow(this) && GetDataController()->GetNewItemRowFocused();
}

// The filter row comes first, then the base focused record, and the new-item row only when the
// base has none.
TcxCustomGridRecord* TcxGridTableController::GetFocusedRecord() const {
    // The rows are looked up once: every cell laid out asks for the focused record.
    TcxGridViewData* rows = RowsOf(this);
    TcxGridFilterRow* filterRow = ShownFilterRow(rows);
    if (filterRow && filterRow->GetSelected()) return filterRow;
    if (TcxCustomGridRecord* record = TcxCustomGridTableController::GetFocusedRecord()) return record;
    TcxCustomGridRecord* newItemRow = ShownNewItemRow(rows);
    return newItemRow && GetDataController()->GetNewItemRowFocused() ? newItemRow : nullptr;
}

void TcxGridTableController::SetFocusedRecord(TcxCustomGridRecord* value) {
    TcxCustomGridRecord* newItemRow = ShownNewItemRow(this);
    // The new-item flag is set when that row is chosen and cleared when the focus goes to nothing;
    // moving to another record leaves the flag to the base class.
    if (value != GetFocusedRecord() && newItemRow) {
        if (value == newItemRow)
            GetDataController()->SetNewItemRowFocused(true);
        else if (!value && IsNewItemRowRecordFocused())
            GetDataController()->SetNewItemRowFocused(false);
    }
    if (TcxGridFilterRow* filterRow = ShownFilterRow(this)) {
        if (value == filterRow) {
            if (IsFilterRowFocused()) return;
            // One special row holds the focus at a time.
            if (IsNewItemRowRecordFocused()) GetDataController()->SetNewItemRowFocused(false);
            filterRow->SetSelected(true);
            // The data keeps its own focused row under the filter row.
            value = GetGridView()->GetViewData()->FindRecord(GetFocusedRowIndex());
        } else if (IsFilterRowFocused()) {
            filterRow->SetSelected(false);
            // Leaving the filter row for null keeps the base focus where it was.
            if (!value) return;
        }
    }
    // The new-item row is focused through the data controller flag alone; the base class is not
    // given it.
    if (value == newItemRow && newItemRow) return;
    TcxCustomGridTableController::SetFocusedRecord(value);
}

void TcxGridTableController::FocusedRecordChanged(int prevRowIndex, int rowIndex, bool newItemRecordFocusingChanged) {
    // Record changes raised while the filter row is focused and applying its filter are ignored.
    if (IsFilterRowFocused() && filterRowApplying_) return;
    TcxCustomGridTableController::FocusedRecordChanged(prevRowIndex, rowIndex, newItemRecordFocusingChanged);
    TcxGridFilterRow* filterRow = ShownFilterRow(this);
    // Any move of the row or change of the new-item focus takes the focus off the filter row.
    if (filterRow && (prevRowIndex != rowIndex || newItemRecordFocusingChanged)) filterRow->SetSelected(false);
}

void TcxGridTableController::FilterRowFocusChanging(bool focusing) {
    if (focusing) {
        // PrepareRecordChange is called for its side effects; its output values are not used.
        int fromRow = -1;
        bool done = false;
        PrepareRecordChange(fromRow, true, done);
    } else {
        // The editor is hidden; the argument is false while the view is being destroyed.
        GetEditingController()->HideEdit(!GetGridView()->IsBeingDestroyed());
    }
}

void TcxGridTableController::FilterRowFocusChanged() {
    const int row = GetFocusedRowIndex();
    // Reports the same row as before and after, so listeners are told of the focus change without
    // a move of the row.
    TcxCustomGridTableController::FocusedRecordChanged(row, row, GetDataController()->GetNewItemRowFocused());
    GetGridView()->RefreshNavigators();
}

// Going up, the order is data rows, then the new-item row, then the filter row. Example with both
// shown, on the first record: the first press focuses the new-item row and the second the filter
// row, which clears the new-item flag. A third press finds the filter row focused and returns
// false.
bool TcxGridTableController::EnterSpecialRowsUp() {
    TcxCustomGridRecord* newItemRow = ShownNewItemRow(this);
    TcxGridFilterRow* filterRow = ShownFilterRow(this);
    if (newItemRow && !IsNewItemRowRecordFocused()) {
        if (IsFilterRowFocused() || !IsAtFirstRecord()) return false;
        SetFocusedRecord(newItemRow);
        return true;
    }
    if (filterRow && !IsFilterRowFocused() && (newItemRow || IsAtFirstRecord())) {
        SetFocusedRecord(filterRow);
        return true;
    }
    return false;
}

// The reverse of EnterSpecialRowsUp: from the new-item row it goes to the top record, and from the
// filter row to the new-item row if shown, otherwise to the top record. True only when the focus
// has landed there.
bool TcxGridTableController::LeaveSpecialRowsDown() {
    if (!IsFilterRowFocused()) {
        if (!IsNewItemRowRecordFocused() || GetTopRecordIndex() < 0 ||
            GetTopRecordIndex() >= GetGridView()->GetViewData()->GetRecordCount())
            return false;
        return FocusRowIndex(GetTopRecordIndex()) && GetFocusedRowIndex() == GetTopRecordIndex();
    }
    if (TcxCustomGridRecord* newItemRow = ShownNewItemRow(this)) {
        SetFocusedRecord(newItemRow);
        return IsNewItemRowRecordFocused();
    }
    const int top = GetTopRecordIndex();
    // A top index outside the records gives false with the filter row still focused.
    if (top < 0 || top >= GetGridView()->GetViewData()->GetRecordCount()) return false;
    if (!FocusRowIndex(top) || GetFocusedRowIndex() != top) return false;
    if (TcxGridFilterRow* filterRow = ShownFilterRow(this)) filterRow->SetSelected(false);
    return true;
}

bool TcxGridTableController::CanAppend(bool checkOptions) const {
    // No append while the new-item row is shown.
    return TcxCustomGridTableController::CanAppend(checkOptions) && !ShownNewItemRow(this);
}

bool TcxGridTableController::CanDelete(bool checkOptions) const {
    // A focused special row cannot be deleted.
    return TcxCustomGridTableController::CanDelete(checkOptions) && !IsSpecialRowFocused();
}

bool TcxGridTableController::CanEdit() const {
    return TcxCustomGridTableController::CanEdit() && !IsFilterRowFocused();
}

bool TcxGridTableController::CanInsert(bool checkOptions) const {
    return TcxCustomGridTableController::CanInsert(checkOptions) && !IsFilterRowFocused();
}

void TcxGridTableController::UnfocusView() {
    // Both special rows lose the focus before the base class unfocuses the view.
    if (TcxGridFilterRow* filterRow = ShownFilterRow(this)) filterRow->SetSelected(false);
    if (IsNewItemRowRecordFocused()) GetDataController()->SetNewItemRowFocused(false);
    TcxCustomGridTableController::UnfocusView();
}

// ---- keys ----

bool TcxGridTableController::IsKeyForMultiSelect(std::uint16_t key, TShiftState shift, bool focusedRowChanged) const {
    // Up and Down always extend a multi-selection. Home and End do so only when they move between
    // records rather than between the focused record's cells under cell select.
    if (TcxCustomGridTableController::IsKeyForMultiSelect(key, shift, focusedRowChanged)) return true;
    switch (key) {
    case VK_UP:
    case VK_DOWN: return true;
    case VK_HOME:
    case VK_END:
        return !(GetGridView()->GetOptionsSelection()->GetCellSelect() && FocusedRecordHasCells(false));
    default: return false;
    }
}

void TcxGridTableController::DoKeyDown(std::uint16_t& key, TShiftState shift) {
    // The link is checked after every step that can destroy the view.
    std::unique_ptr<TcxGridListenerLink> link(GetGridView()->CreateListenerLink());
    switch (key) {
    case VK_PRIOR:
        if (EnterSpecialRowsUp()) return;
        // PageUp inside the special rows is swallowed when there is nothing further up.
        if (IsSpecialRowFocused()) key = 0;
        break;
    case VK_NEXT:
        if (LeaveSpecialRowsDown()) return;
        break;
    case VK_LEFT:
    case VK_RIGHT:
        // Left and Right first try to move the cell focus; only when that fails do they go on to
        // scrolling below.
        if (FocusNextCell(key == VK_RIGHT, true, true)) return;
        break;
    default: break;
    }
    if (!link->GetGridView()) return;
    TcxCustomGridTableController::DoKeyDown(key, shift);
    if (!link->GetGridView()) return;
    const bool ctrl = (shift & ssCtrl) != 0;
    switch (key) {
    case VK_END:
        // Ctrl, or a record without cells, moves to the last record; otherwise the focus stays on
        // the record and goes to one of its cells.
        if (ctrl || !FocusedRecordHasCells(true))
            FocusLastRecord(false);
        else
            FocusNextItem(-1, false, true, false);
        break;
    case VK_HOME:
        // Same as End, toward the first record or cell.
        if (ctrl || !FocusedRecordHasCells(true))
            FocusFirstRecord(false);
        else
            FocusNextItem(-1, true, false, false);
        break;
    // Reached only when FocusNextCell did not move, so the view scrolls sideways instead.
    case VK_LEFT: DoScroll(1); break;
    case VK_RIGHT: DoScroll(2); break;
    case VK_UP:
    case VK_DOWN: {
        const bool up = key == VK_UP;
        if (up ? EnterSpecialRowsUp() : LeaveSpecialRowsDown()) return;
        // Nothing stands above a focused special row but another one: the key goes no further.
        if (up && IsSpecialRowFocused()) {
            key = 0;
            return;
        }
        // Moves down unless up, from the focused row.
        MoveFocus(GetFocusedRowIndex(), !up);
        if (!link->GetGridView()) return;
        if (!IsMultiSelect())
            if (TcxControl* site = GetSite()) site->Update();
        break;
    }
    default: break;
    }
}

} // namespace zorvy
