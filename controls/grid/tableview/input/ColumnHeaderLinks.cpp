// What a column header asks of input: its areas, since the filter button among them owns a drop-down,
// and the pressed column the controller keeps for sorting on the release.
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/input/HeaderFilterButton.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/model/GridTableView.h"

namespace zorvy {

void TcxGridColumnHeaderViewInfo::EnumAreaClasses() {
    if (HasSizingEdge()) AddArea<TcxGridColumnHeaderHorzSizingEdgeViewInfo>();
    if (HasFilterButton()) AddArea<TcxGridColumnHeaderFilterButtonViewInfo>();
    if (HasSortingMark()) AddArea<TcxGridColumnHeaderSortingMarkViewInfo>();
    if (HasGlyph()) AddArea<TcxGridColumnHeaderGlyphViewInfo>();
}

bool TcxGridColumnHeaderViewInfo::IsPressed() {
    if (GetState() == gcsPressed) return true;
    auto* controller = dynamic_cast<TcxGridTableController*>(GetGridView()->GetController());
    return controller && controller->GetPressedColumn() == column_;
}

bool TcxGridColumnHeaderViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, TMouseButton button, TShiftState shift) {
    bool handled = TcxCustomGridViewCellViewInfo::MouseDown(hitTest, button, shift);
    // The release sorts by the pressed column, also when the cell took the press for its pressed look.
    if (button == mbLeft && !(shift & ssDouble) && CanClick())
        if (auto* controller = dynamic_cast<TcxGridTableController*>(GetGridView()->GetController()))
            controller->SetPressedColumn(column_);
    if (!handled && !(shift & ssDouble) && CanClick()) {
        column_->DoHeaderClick();
        handled = true;
    }
    return handled;
}

} // namespace zorvy
