// Cell ranges: with OptionsSelection.CellMultiSelect the selection is a range of rows times a range
// of columns, both reaching from an anchor to the focused cell.
#include "controls/datacontroller/DataController.h"
#include "controls/grid/table/layout/RecordHitTests.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/model/TableViewOptions.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>
#include <memory>

namespace zorvy {

namespace {

// Ends a view update and tells of the changed selection, also when the step failed.
template <typename Step> void InSelectionUpdate(TcxGridTableView* view, Step step) {
    // The update is begun before the guard exists, so the guard's EndUpdate always has a matching
    // BeginUpdate. Any exception from step still passes on to the caller after the guard has run.
    view->BeginUpdate();
    TScopeGuard endUpdate{[view] {
        view->EndUpdate();
        // Runs after EndUpdate, so listeners hear of the selection only once the whole batch of
        // column changes has been ended.
        view->DoSelectionChanged();
    }};
    step();
}

// Gives the column's position among the visible columns, or fallback when the column is null or
// not visible. A hidden column therefore counts as the first or the last visible one, depending on
// what the caller passes.
int VisibleIndexIn(TcxGridTableView* view, TcxGridColumn* column, int fallback) {
    for (int i = 0; column && i < view->GetVisibleColumnCount(); ++i)
        if (view->GetVisibleColumn(i) == column) return i;
    return fallback;
}

} // namespace

// Read from the view's options on every call, so a change of the option takes effect at once.
bool TcxGridTableController::CanCellMultiSelect() const {
    return GetGridView()->GetOptionsSelection()->GetCellMultiSelect();
}

// The column's selected_ flag and its entry in selectedColumns_ are kept in step, so a second add
// of the same column is a no-op and the list holds no duplicates.
void TcxGridTableController::AddSelectedColumn(TcxGridColumn* column) {
    if (column->selected_) return;
    column->selected_ = true;
    selectedColumns_.push_back(column);
    InvalidateSelection();
}

void TcxGridTableController::RemoveSelectedColumn(TcxGridColumn* column) {
    if (!column->selected_) return;
    column->selected_ = false;
    // Erases every entry equal to column; the early return above leaves the list untouched for a
    // column that is not selected.
    selectedColumns_.erase(std::remove(selectedColumns_.begin(), selectedColumns_.end(), column),
                           selectedColumns_.end());
    InvalidateSelection();
}

// Raises no selection notice itself; callers such as SelectColumns and DoClearSelection send it
// once their whole change is done.
void TcxGridTableController::ClearSelectedColumns() {
    if (selectedColumns_.empty()) return;
    TcxGridTableView* view = GetGridView();
    view->BeginUpdate();
    TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
    while (!selectedColumns_.empty()) selectedColumns_.back()->SetSelected(false);
}

// A null from starts at the first visible column and a null to ends at the last one. Example: from
// at visible index 5 and to at index 2 are swapped to the range 2..5, so four columns are
// selected.
void TcxGridTableController::SelectColumns(TcxGridColumn* from, TcxGridColumn* to) {
    TcxGridTableView* view = GetGridView();
    InSelectionUpdate(view, [&] {
        const int count = view->GetVisibleColumnCount();
        int first = VisibleIndexIn(view, from, 0);
        int last = VisibleIndexIn(view, to, count - 1);
        if (first > last) std::swap(first, last);
        // The old range is cleared first, so columns outside the new range lose their selection.
        // With no visible columns, last is -1 and the loop selects nothing.
        ClearSelectedColumns();
        for (int i = first; i <= last; ++i) view->GetVisibleColumn(i)->SetSelected(true);
    });
}

void TcxGridTableController::SelectColumnsFromAnchor() {
    // With no anchor yet, the range starts at the first visible column.
    SelectColumns(cellSelectionAnchor_, static_cast<TcxGridColumn*>(GetFocusedItem()));
}

// Resets the column selection to the focused column alone and makes that column the new anchor.
void TcxGridTableController::DoClearSelection() {
    TcxGridTableView* view = GetGridView();
    auto* focused = static_cast<TcxGridColumn*>(GetFocusedItem());
    bool unchanged = false;
    {
        view->BeginUpdate();
        TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
        TcxCustomGridTableController::DoClearSelection();
        // When only the focused column is selected, the columns stay as they are and no selection
        // notice is sent, even though the base class has cleared the records.
        if (selectedColumns_.size() == 1 && selectedColumns_.front() == focused) {
            unchanged = true;
        } else {
            ClearSelectedColumns();
            if (focused) {
                focused->SetSelected(true);
                cellSelectionAnchor_ = focused;
            }
        }
    }
    // Sent outside the block, so it comes after the guard's EndUpdate. With no focused column the
    // selection stays empty and the anchor is not changed.
    if (!unchanged) view->DoSelectionChanged();
}

// The base class picks the rows first. With cell multi-select on, a hit on the row indicator takes
// every column; any other hit takes the columns from the anchor to the focused one.
void TcxGridTableController::SelectFromAnchor(bool clearOthers, TcxCustomGridHitTest* hitTest) {
    TcxCustomGridTableController::SelectFromAnchor(clearOthers, hitTest);
    if (!CanCellMultiSelect()) return;
    if (dynamic_cast<TcxGridRowIndicatorHitTest*>(hitTest))
        SelectAllColumns();
    else
        SelectColumnsFromAnchor();
}

// A shift-press on the indicator does not take the columns here; only an unshifted press does.
void TcxGridTableController::DoMouseSelection(TcxCustomGridHitTest* hitTest, TShiftState shift) {
    TcxCustomGridTableController::DoMouseSelection(hitTest, shift);
    // A press on a row's indicator takes whole rows.
    if (CanCellMultiSelect() && !(shift & ssShift) && dynamic_cast<TcxGridRowIndicatorHitTest*>(hitTest))
        SelectAllColumns();
}

// With cell multi-select on, the base key handling is skipped. Shift extends the rows to the
// focused row, and any other key anchors at the focused record.
void TcxGridTableController::ProcessSelectionKey(std::uint16_t& key, TShiftState shift) {
    if (!CanCellMultiSelect()) {
        TcxCustomGridTableController::ProcessSelectionKey(key, shift);
        return;
    }
    if (shift & ssShift)
        SelectToFocusedRow(true);
    else
        AnchorAndSelectFocused(true);
}

bool TcxGridTableController::CanPostponeSelectionChange() const {
    // Never postponed while cell multi-select is on.
    return TcxCustomGridTableController::CanPostponeSelectionChange() && !CanCellMultiSelect();
}

void TcxGridTableController::ClearRecordSelection() {
    // The columns are cleared before the records.
    ClearSelectedColumns();
    TcxCustomGridTableController::ClearRecordSelection();
}

// One update bracket covers both the rows the base selects and the columns, so the view ends one
// update for the whole step.
void TcxGridTableController::SelectAll() {
    TcxGridTableView* view = GetGridView();
    view->BeginUpdate();
    TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
    TcxCustomGridTableController::SelectAll();
    if (CanCellMultiSelect()) SelectAllColumns();
}

void TcxGridTableController::KeyDown(std::uint16_t& key, TShiftState shift) {
    TcxCustomGridTableItem* prevItem = GetFocusedItem();
    // The link shows whether the base KeyDown destroyed the view; nothing is done after that.
    std::unique_ptr<TcxGridListenerLink> link(GetGridView()->CreateListenerLink());
    TcxCustomGridTableController::KeyDown(key, shift);
    // Only a key that moved the focus to another item changes the column range.
    if (!link->GetGridView() || !CanCellMultiSelect() || GetFocusedItem() == prevItem) return;
    // The first such move seeds the anchor with the column that was left.
    if (!cellSelectionAnchor_) cellSelectionAnchor_ = static_cast<TcxGridColumn*>(prevItem);
    if (shift & ssShift) {
        SelectColumnsFromAnchor();
    } else {
        // An unshifted move collapses to the focused column and re-anchors the rows at the focused
        // row.
        DoClearSelection();
        SetSelectionAnchor(GetFocusedRowIndex());
    }
}

void TcxGridTableController::ItemRemoved(TcxCustomGridTableItem* item) {
    TcxCustomGridTableController::ItemRemoved(item);
    // Compared as items: a column on its way out is no longer a column.
    auto same = [item](TcxGridColumn* column) { return column && static_cast<TcxCustomGridTableItem*>(column) == item; };
    // Drops every entry for the removed item. The anchor and the pressed column are cleared as
    // well, so none of them points to it afterwards.
    selectedColumns_.erase(std::remove_if(selectedColumns_.begin(), selectedColumns_.end(), same),
                           selectedColumns_.end());
    if (same(cellSelectionAnchor_)) cellSelectionAnchor_ = nullptr;
    if (same(pressedColumn_)) pressedColumn_ = nullptr;
}

} // namespace zorvy
