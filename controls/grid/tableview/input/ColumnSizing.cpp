// A column's width set by the user or by best fit: with automatic widths the column and those left
// of it keep their widths and the columns right of it share what is left.
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/model/TableViewOptions.h"
#include "platform/rtl/ScopeGuard.h"

#include <vector>

namespace zorvy {

namespace {

// The header that shows every visible column, nil while the layout does not.
TcxGridHeaderViewInfo* ShownColumnsHeader(TcxGridTableView* view) {
    auto* viewInfo = dynamic_cast<TcxGridTableViewInfo*>(view->GetViewInfo());
    TcxGridHeaderViewInfo* header = viewInfo ? viewInfo->GetHeaderViewInfo() : nullptr;
    return header && header->GetCount() == view->GetVisibleColumnCount() ? header : nullptr;
}

} // namespace

bool TcxGridColumn::IsWidthLocked() const {
    if (TcxCustomGridTableItem::IsWidthLocked()) return true;
    auto* controller = GetGridView() ? dynamic_cast<TcxGridTableController*>(GetGridView()->GetController()) : nullptr;
    return controller && controller->GetSizingItem() &&
           controller->IsColumnFixedDuringSizing(const_cast<TcxGridColumn*>(this));
}

void TcxGridColumn::ApplyShownWidths() {
    TcxGridTableView* view = GetGridView();
    if (!view || !view->GetOptionsView()->GetColumnAutoWidth()) return;
    TcxGridHeaderViewInfo* header = ShownColumnsHeader(view);
    if (!header) return;
    std::vector<std::pair<TcxGridColumn*, int>> widths;
    for (int i = 0; i < header->GetCount(); ++i)
        widths.emplace_back(header->GetItem(i)->GetColumn(), header->GetItem(i)->GetRealWidth());
    view->BeginUpdate();
    TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
    for (auto& [column, width] : widths) column->SetWidth(width);
}

void TcxGridColumn::SetBestFitWidth(int value) {
    TcxGridTableView* view = GetGridView();
    auto* controller = view ? dynamic_cast<TcxGridTableController*>(view->GetController()) : nullptr;
    if (!controller || !view->GetOptionsView()->GetColumnAutoWidth()) {
        TcxCustomGridTableItem::SetBestFitWidth(value);
        return;
    }
    ApplyShownWidths();
    TcxCustomGridTableItem* previous = controller->GetSizingItem();
    {
        controller->SetSizingItem(this);
        TScopeGuard restoreSizing{[controller, previous] { controller->SetSizingItem(previous); }};
        SetWidth(value);
        // The header shares the client out while the held columns keep their widths, whether or
        // not a layout pass ran meanwhile, and what it shows becomes the columns' widths.
        if (TcxGridHeaderViewInfo* header = ShownColumnsHeader(view)) {
            header->CalculateColumnWidths();
            ApplyShownWidths();
        }
    }
    Changed(vckSize);
}

// ---- the controller's rule ----

bool TcxGridTableController::IsColumnFixedDuringSizing(TcxGridColumn* column) const {
    auto* sized = dynamic_cast<TcxGridColumn*>(GetSizingItem());
    if (!sized || !column) return false;
    if (column == sized) return true;
    return !sized->IsLastVisible() && column->GetVisibleIndex() < sized->GetVisibleIndex();
}

} // namespace zorvy
