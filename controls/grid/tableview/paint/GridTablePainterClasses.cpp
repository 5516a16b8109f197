// Which painter draws each laid-out part of a table view: the view infos name no painter.
#include "controls/grid/tableview/layout/FooterViewInfo.h"
#include "controls/grid/tableview/layout/GroupRowViewInfo.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/layout/IndicatorViewInfo.h"
#include "controls/grid/tableview/layout/MasterRowViewInfo.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "controls/grid/tableview/paint/DataRowPainters.h"
#include "controls/grid/tableview/paint/GridTablePainters.h"

namespace zorvy {

// ---- column containers, headers and their areas ----

TcxCustomGridCellPainterClass TcxGridColumnHeaderSortingMarkViewInfo::GetPainterClass() {
    // Each GetPainterClass here returns, through CellPainterClassOf, the painter class that draws
    // its view info; sorting marks get the painter that draws an ascending or descending mark
    // through the look-and-feel painter.
    return CellPainterClassOf<TcxGridColumnHeaderSortingMarkPainter>();
}

TcxCustomGridCellPainterClass TcxGridColumnHeaderGlyphViewInfo::GetPainterClass() {
    // The glyph painter draws the column's header glyph transparently at the top-left of the
    // bounds, and nothing when the column has none.
    return CellPainterClassOf<TcxGridColumnHeaderGlyphPainter>();
}

TcxCustomGridCellPainterClass TcxGridColumnHeaderViewInfo::GetPainterClass() {
    // The column header painter adds the header's areas and, on the main canvas, the pressed look
    // after the base painting.
    return CellPainterClassOf<TcxGridColumnHeaderPainter>();
}

TcxCustomGridCellPainterClass TcxGridColumnContainerViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridColumnContainerPainter>();
}

TcxCustomGridCellPainterClass TcxGridGroupByBoxViewInfo::GetPainterClass() {
    // The group-by box painter draws link lines between neighbouring items after the container.
    return CellPainterClassOf<TcxGridGroupByBoxPainter>();
}

TcxCustomGridCellPainterClass TcxGridHeaderViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridHeaderPainter>();
}

// ---- footer ----

TcxCustomGridCellPainterClass TcxGridFooterCellViewInfo::GetPainterClass() {
    // Footer cells are drawn by the look-and-feel painter's footer cell drawing, with text bounds
    // that painter supplies.
    return CellPainterClassOf<TcxGridFooterCellPainter>();
}

TcxCustomGridCellPainterClass TcxGridFooterViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridFooterPainter>();
}

// ---- indicator ----

TcxCustomGridCellPainterClass TcxGridIndicatorViewInfo::GetPainterClass() {
    // The indicator painter narrows the clip to its bounds and lets the look-and-feel painter
    // choose whether items come before the content.
    return CellPainterClassOf<TcxGridIndicatorPainter>();
}

TcxCustomGridCellPainterClass TcxCustomGridIndicatorItemViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxCustomGridIndicatorItemPainter>();
}

TcxCustomGridCellPainterClass TcxGridIndicatorHeaderItemViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridIndicatorHeaderItemPainter>();
}

TcxCustomGridCellPainterClass TcxGridIndicatorRowItemViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridIndicatorRowItemPainter>();
}

TcxCustomGridCellPainterClass TcxGridIndicatorFooterItemViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridIndicatorFooterItemPainter>();
}

// ---- rows ----

TcxCustomGridCellPainterClass TcxGridRowsViewInfo::GetDataRowPainterClass() {
    // This covers plain data rows; new-item and master rows name their own painter subclasses
    // through their view infos below.
    return CellPainterClassOf<TcxGridDataRowPainter>();
}

// ---- data rows and their cells ----

TcxCustomGridCellPainterClass TcxGridDataCellViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridDataCellPainter>();
}

// The preview cell painter fills its background before the inherited content.
TcxCustomGridCellPainterClass TcxGridPreviewCellViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridPreviewCellPainter>();
}

TcxCustomGridCellPainterClass TcxGridNewItemRowViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridNewItemRowPainter>();
}

// ---- group rows ----

TcxCustomGridCellPainterClass TcxGridGroupCellViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridGroupCellPainter>();
}

TcxCustomGridCellPainterClass TcxGridGroupSummaryCellViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridGroupSummaryCellPainter>();
}

TcxCustomGridCellPainterClass TcxGridGroupRowViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridGroupRowPainter>();
}

// ---- master rows ----

TcxCustomGridCellPainterClass TcxGridExpandButtonCellViewInfo::GetPainterClass() {
    // The expand-button cell painter draws its right border over the whole height of the cell
    // above the bottom border.
    return CellPainterClassOf<TcxGridExpandButtonCellPainter>();
}

// The master row painter paints the details site first and the expand-button cell after the cells.
TcxCustomGridCellPainterClass TcxGridMasterDataRowViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridMasterDataRowPainter>();
}

} // namespace zorvy
