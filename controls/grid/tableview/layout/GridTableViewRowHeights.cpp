// The table view's default data and group row heights: the laid-out rows answer the data row's from
// their own measuring; without them both come from the text height, margins and grid line.
#include "controls/foundation/painters/Painter.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "controls/grid/view/ViewInfo.h"

#include <algorithm>

namespace zorvy {

namespace {

// The room text takes above and below itself in a cell.
constexpr int kRowTextMargins = 4;
constexpr int kGridLineWidth = 1;
constexpr int kOffice11GroupExtraHeight = 2;

bool HasHorizontalGridLines(const TcxGridTableOptionsView* options) {
    return options->GetGridLines() == glBoth || options->GetGridLines() == glHorizontal;
}

} // namespace

int TcxGridTableView::CalculateDefaultDataRowHeight() {
    if (auto* tableViewInfo = dynamic_cast<TcxGridTableViewInfo*>(GetViewInfo()))
        if (TcxGridRowsViewInfo* rows = tableViewInfo->GetRowsViewInfo()) return rows->CalculateDefaultDataRowHeight();
    TcxPartParams params;
    GetStyles()->GetContentParams(nullptr, nullptr, params);
    TcxCustomGridViewInfo* viewInfo = GetViewInfo();
    int height = (viewInfo ? viewInfo->GetTextHeight(params.Font) : 0) + kRowTextMargins;
    if (HasHorizontalGridLines(GetOptionsView())) height += kGridLineWidth;
    return height;
}

int TcxGridTableView::CalculateGroupRowHeight(bool forCalculation) {
    TcxPartParams params;
    GetStyles()->GetGroupParams(nullptr, -1, params);
    TcxCustomGridViewInfo* viewInfo = GetViewInfo();
    const TcxCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    const int textHeight = viewInfo ? viewInfo->GetTextHeight(params.Font) : 0;
    const int expandButtonSize = painter ? painter->GetPlusMinusButtonSize() : 0;
    int height = std::max(textHeight, expandButtonSize) + kRowTextMargins;
    if (GetOptionsView()->GetGroupRowStyle() == grsOffice11) {
        if (!forCalculation) height *= 2;
        height += kOffice11GroupExtraHeight;
    } else if (HasHorizontalGridLines(GetOptionsView())) {
        height += kGridLineWidth;
    }
    return height;
}

} // namespace zorvy
