// Which painter draws a laid-out band, band header, banded header, indicator band cell, data row
// and footer of a banded view: the view infos name no painter.
#include "controls/grid/bandedview/layout/BandedFooter.h"
#include "controls/grid/bandedview/layout/BandedViewInfo.h"
#include "controls/grid/bandedview/paint/BandedFooterPainter.h"
#include "controls/grid/bandedview/paint/BandedPainters.h"

namespace zorvy {

TcxCustomGridCellPainterClass TcxGridBandViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridBandPainter>();
}

TcxCustomGridCellPainterClass TcxGridBandHeaderViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridBandHeaderPainter>();
}

TcxCustomGridCellPainterClass TcxGridBandedHeaderViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridBandedHeaderPainter>();
}

TcxCustomGridCellPainterClass TcxGridIndicatorBandHeaderItemViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridIndicatorBandHeaderItemPainter>();
}

TcxCustomGridCellPainterClass TcxGridBandedRowsViewInfo::GetDataRowPainterClass() {
    return CellPainterClassOf<TcxGridBandedDataRowPainter>();
}

TcxCustomGridCellPainterClass TcxGridBandedFooterViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridBandedFooterPainter>();
}

} // namespace zorvy
