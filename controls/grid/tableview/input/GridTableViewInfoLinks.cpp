// What the table view's layout root asks of its controller: the controller itself, its horizontal
// position, and the deferred action of grid mode when the data rows' height is not known yet.
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "platform/classlib/Forms.h"

namespace zorvy {

TcxGridTableController* TcxGridTableViewInfo::GetController() const {
    return ClassCast<TcxGridTableController>(TcxCustomGridTableViewInfo::GetController());
}

int TcxGridTableViewInfo::GetLeftPos() const {
    TcxGridTableController* controller = GetController();
    return controller ? controller->GetLeftPos() : 0;
}

void TcxGridTableViewInfo::AfterCalculating() {
    TcxGridRowsViewInfo* rows = GetRowsViewInfo();
    if (CanUpdateSiteVisibility() && rows && rows->GetDataRowHeightValue() != prevDataRowHeight_)
        TcxCustomGridTableViewInfo::GetController()->StartDeferredAction();
    TcxCustomGridTableViewInfo::AfterCalculating();
}

int TcxGridTableViewInfo::GetDefaultGridModeBufferCount() {
    TcxGridRowsViewInfo* rows = GetRowsViewInfo();
    const int rowHeight = rows ? rows->GetDataRowHeightValue() : 0;
    if (rowHeight <= 0) {
        TcxCustomGridTableViewInfo::GetController()->StartDeferredAction();
        return 0;
    }
    return Screen->GetHeight() / rowHeight + 2;
}

} // namespace zorvy
