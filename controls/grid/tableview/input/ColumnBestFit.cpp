// A column's best-fit width: its widest data cell, grid line included, and no narrower than its
// header and footer cells.
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/layout/FooterViewInfo.h"
#include "controls/grid/tableview/layout/RowFooterViewInfo.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/model/TableViewOptions.h"

#include <algorithm>

namespace zorvy {

int TcxGridColumn::CalculateBestFitWidth() {
    int width = TcxCustomGridTableItem::CalculateBestFitWidth();
    TcxGridTableView* view = GetGridView();
    TcxGridTableOptionsView* options = view->GetOptionsView();
    auto* viewInfo = dynamic_cast<TcxGridTableViewInfo*>(view->GetViewInfo());
    // Example: with a line width of 1 and vertical or both lines, a base fit of 80 becomes 81.
    // With horizontal lines only, a column that is not rightmost stays at 80. Without a table view
    // info, 1 pixel is assumed.
    const TcxGridLines lines = options->GetGridLines();
    // Data cells have a right grid line, with horizontal lines only the rightmost one.
    if (lines == glBoth || lines == glVertical || (lines == glHorizontal && IsRightmostInView()))
        width += viewInfo ? viewInfo->GetGridLineWidth() : 1;
    // A hidden column, a hidden view or a missing table view info returns the data width alone,
    // without consulting the header or footers.
    if (!viewInfo || !GetVisible() || !view->GetVisible()) return width;
    if (options->GetHeader())
        if (TcxGridHeaderViewInfo* header = viewInfo->GetHeaderViewInfo())
            if (TcxGridColumnHeaderViewInfo* cell = header->GetItem(GetVisibleIndex()))
                width = std::max(width, cell->GetWidthWithBorders());
    if (options->GetFooter())
        if (TcxGridFooterViewInfo* footer = viewInfo->GetFooterViewInfo())
            width = std::max(width, footer->GetColumnBestFitWidth(this));
    // Row footers belong to individual rows, so every laid-out row's footers may raise the width.
    if (TcxCustomGridRecordsViewInfo* rows = viewInfo->GetRecordsViewInfo())
        for (int i = 0; i < rows->GetCount(); ++i)
            if (auto* row = dynamic_cast<TcxCustomGridRowViewInfo*>(rows->GetItem(i)))
                if (TcxGridRowFootersViewInfo* footers = row->GetFootersViewInfo())
                    width = std::max(width, footers->GetColumnBestFitWidth(this));
    return width;
}

void TcxGridColumn::DoSizeChanged(bool fireEvents) {
    // With fireEvents false the call does nothing, and the base is not called.
    if (fireEvents) GetGridView()->DoColumnSizeChanged(this);
}

} // namespace zorvy
