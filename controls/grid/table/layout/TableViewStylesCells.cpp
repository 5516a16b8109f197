// The view styles' choice for a laid-out data cell: the cell's own selected state or the record's.
#include "controls/grid/table/layout/RecordCells.h"
#include "controls/grid/table/model/TableView.h"
#include "controls/grid/table/model/TableViewStyles.h"

namespace zorvy {

void TcxCustomGridTableViewStyles::GetDataCellViewParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                                         TcxGridTableCellViewInfo* cellViewInfo, bool useViewInfo,
                                                         TcxPartParams& params) {
    TcxCustomGridTableView* view = GetGridTableView();
    const bool selected = useViewInfo ? cellViewInfo && cellViewInfo->GetSelected()
                                      : view && view->DrawCellSelected(record, item, nullptr, false);
    if (selected)
        GetSelectionParams(record, item, params);
    else
        GetDataCellParams(record, item, params);
}

} // namespace zorvy
