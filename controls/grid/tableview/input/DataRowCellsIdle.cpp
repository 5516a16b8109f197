// Whether a data row's cell is idle, so that the row lets go of it after a paint: the controller's
// pressed and hint cells are not.
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/tableview/layout/DataRowViewInfo.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/model/GridTableView.h"

namespace zorvy {

bool TcxGridDataRowViewInfo::IsCellIdle(TcxGridDataCellViewInfo* cell) {
    if (cell->GetState() != gcsNone || cell->GetHitTestLink() || cell->GetEditViewInfo() || cell->IsMerging() ||
        cell->IsMerged() || cell->GetMouseCapture())
        return false;
    TcxCustomGridTableController* controller = GetGridView()->GetController();
    return controller->GetPressedCell() != cell && controller->GetHintCell() != cell &&
           !GetGridViewInfo()->IsCellLive(cell);
}

} // namespace zorvy
