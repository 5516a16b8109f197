// The filter row's dealings with the table controller: its focus hand-over, and a value applied as a
// filter while the row keeps the focus.
#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataFilter.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/model/Rows.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

void TcxGridFilterRow::SetSelected(bool value) {
    if (selected_ == value) return;
    auto* controller = dynamic_cast<TcxGridTableController*>(GetController());
    if (controller) controller->FilterRowFocusChanging(value);
    selected_ = value;
    Invalidate();
    if (controller) controller->FilterRowFocusChanged();
}

namespace {

// Applying the filter moves the data's focused row; the filter row keeps the focus meanwhile.
auto HoldFilterRowApplying(TcxCustomGridTableController* controller) {
    auto* table = dynamic_cast<TcxGridTableController*>(controller);
    const bool previous = table && table->GetFilterRowApplying();
    if (table) table->SetFilterRowApplying(true);
    return TScopeGuard{[table, previous] {
        if (table) table->SetFilterRowApplying(previous);
    }};
}

} // namespace

void TcxGridFilterRow::SetValue(int itemIndex, const Variant& value) {
    TcxGridTableView* view = GetGridView();
    if (itemIndex < 0 || itemIndex >= view->GetItemCount()) return;
    auto* column = static_cast<TcxGridColumn*>(view->GetItem(itemIndex));
    TcxDataFilterCriteria& filter = GetDataController()->GetFilter();
    auto applying = HoldFilterRowApplying(GetController());
    const bool empty = value.IsNull() || value.IsEmpty() || (value.IsString() && value.AsString().empty());
    if (empty) {
        filter.RemoveItemsByItemLink(column);
        return;
    }
    filter.LockChanges();
    TScopeGuard unlock{[&filter] { filter.UnlockChanges(); }};
    filter.SetActive(true);
    filter.RemoveItemsByItemLink(column);
    filter.AddItem(nullptr, column, static_cast<TcxFilterOperatorCode>(GetOperatorForValue(value, true)), value,
                   GetValueDisplayText(column, value));
}

} // namespace zorvy
