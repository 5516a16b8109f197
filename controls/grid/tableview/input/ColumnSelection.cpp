// A column's selection: the table controller keeps the selected columns, so the column asks it.
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/model/GridTableView.h"

namespace zorvy {

void TcxGridColumn::SetSelected(bool value) {
    if (selected_ == value) return;
    auto* controller = GetGridView() ? dynamic_cast<TcxGridTableController*>(GetGridView()->GetController()) : nullptr;
    if (!controller) {
        selected_ = value;
        return;
    }
    if (value)
        controller->AddSelectedColumn(this);
    else
        controller->RemoveSelectedColumn(this);
}

} // namespace zorvy
