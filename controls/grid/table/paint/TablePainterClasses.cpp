// Which painter draws a laid-out navigator site, records area, record and data cell: the view infos
// name no painter.
#include "controls/grid/table/layout/NavigatorSite.h"
#include "controls/grid/table/layout/RecordCells.h"
#include "controls/grid/table/layout/RecordViewInfo.h"
#include "controls/grid/table/layout/RecordsViewInfo.h"
#include "controls/grid/table/layout/TableViewInfo.h"
#include "controls/grid/table/paint/TablePainters.h"

namespace zorvy {

TcxCustomGridCellPainterClass TcxNavigatorSiteViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxNavigatorSitePainter>();
}

TcxCustomGridRecordsPainterClass TcxCustomGridRecordsViewInfo::GetPainterClass() {
    return RecordsPainterClassOf<TcxCustomGridRecordsPainter>();
}

TcxCustomGridCellPainterClass TcxCustomGridRecordViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxCustomGridRecordPainter>();
}

TcxCustomGridCellPainterClass TcxGridTableDataCellViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridTableDataCellPainter>();
}

} // namespace zorvy
