// Sorting and grouping by a click on a column header: the release of a header press that stayed
// within the drag threshold sorts by the pressed column.
#include "controls/datacontroller/DataController.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/model/TableViewOptions.h"
#include "controls/grid/view/GridSite.h"
#include "platform/rtl/ScopeGuard.h"

#include <memory>

namespace zorvy {

void TcxGridTableController::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    std::unique_ptr<TcxGridListenerLink> link(GetGridView()->CreateListenerLink());
    // The pressed column is released on every exit unless the view is gone; the guard still runs
    // if the base MouseUp throws.
    TScopeGuard releaseColumn{[this, &link] { if (link->GetGridView()) SetPressedColumn(nullptr); }};
    TcxCustomGridTableController::MouseUp(button, shift, x, y);
    TcxGridSite* site = GetSite();
    // pressedColumn_ is read after the base MouseUp, and a release outside the drag-detect area is
    // a drag, not a click.
    if (link->GetGridView() && pressedColumn_ && site && site->IsInDragDetectArea(x, y))
        DoHeaderClick(pressedColumn_, shift);
}

void TcxGridTableController::ClearGrouping() { GetGridView()->ClearGrouping(); }

// Ctrl removes the column's sorting, Shift adds it to the sorting already present, and a plain
// click replaces it.
void TcxGridTableController::DoHeaderClick(TcxGridColumn* column, TShiftState shift) {
    if (!column || !column->CanSort()) return;
    TcxGridTableView* view = GetGridView();
    std::unique_ptr<TcxGridListenerLink> link(view->CreateListenerLink());
    PushHourglassCursor();
    // Declared before endUpdate, so it runs after EndUpdate: the cursor is restored, then the
    // focused record is checked on the updated view.
    TScopeGuard finish{[this, &link] {
        PopHourglassCursor();
        if (!link->GetGridView()) return;
        CheckFocusedRecord();
        DesignerModified();
    }};
    view->BeginUpdate();
    TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
    if (shift & ssCtrl)
        RemoveColumnSorting(column);
    else
        ChangeColumnSorting(column, (shift & ssShift) != 0);
}

void TcxGridTableController::RemoveColumnSorting(TcxGridColumn* column) {
    const bool groupBySorting = GetGridView()->GetOptionsCustomize()->GetGroupBySorting();
    // Under group-by-sorting, a column grouped at index 0 is ungrouped and shown again; another
    // sorted column then takes the group.
    if (groupBySorting && column->GetGroupIndex() == 0 && column->CanGroup()) {
        column->SetGroupIndex(-1);
        column->SetVisible(true);
    }
    column->SetSortOrder(soNone);
    if (groupBySorting) GroupByFirstSortedColumn();
}

void TcxGridTableController::ChangeColumnSorting(TcxGridColumn* column, bool keepOthers) {
    const bool groupBySorting = GetGridView()->GetOptionsCustomize()->GetGroupBySorting();
    // Toggles between the two orders: ascending becomes descending, and anything else becomes
    // ascending.
    const TcxDataSortOrder order = column->GetSortOrder() == soAscending ? soDescending : soAscending;
    // A plain click on an ungrouped column clears all other sorting, and under group-by-sorting
    // also the grouping.
    if (!keepOthers && column->GetGroupIndex() == -1) {
        if (groupBySorting && column->CanGroup()) ClearGrouping();
        GetDataController()->ClearSorting(true);
    }
    column->SetSortOrder(order);
    // A column that becomes the first sort key while nothing is grouped also becomes the group.
    if (groupBySorting && column->GetSortIndex() == 0 && GetDataController()->GetGroupingItemCount() == 0 &&
        column->CanGroup())
        column->SetGroupIndex(0);
}

// Looks at sort indices 0, 1, 2 and so on, and groups the first sorted item that can group.
// Example: index 0 cannot group and index 1 can, so the item with index 1 gets group 0. A gap in
// the indices ends the search.
void TcxGridTableController::GroupByFirstSortedColumn() {
    TcxGridTableView* view = GetGridView();
    const int count = view->GetItemCount();
    for (int sortIndex = 0;; ++sortIndex) {
        TcxCustomGridTableItem* sorted = nullptr;
        for (int i = 0; i < count && !sorted; ++i)
            if (view->GetItem(i)->GetSortIndex() == sortIndex) sorted = view->GetItem(i);
        if (!sorted) return;
        if (sorted->CanGroup()) {
            sorted->SetGroupIndex(0);
            return;
        }
    }
}

} // namespace zorvy
