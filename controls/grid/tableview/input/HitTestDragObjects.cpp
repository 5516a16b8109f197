// The drag objects a press on a table view's hit tests starts: moving a column header, sizing a
// column or a row.
#include "controls/grid/tableview/input/GridSizingObjects.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/model/GridTableView.h"

namespace zorvy {

const TMetaClass* TcxGridColumnHeaderHitTest::GetDragAndDropObjectClass() const {
    if (!Column || !Column->CanMove()) return nullptr;
    auto* controller = dynamic_cast<TcxGridTableController*>(Column->GetGridView()->GetController());
    return controller ? controller->GetColumnHeaderMovingObjectClass() : nullptr;
}

const TMetaClass* TcxGridColumnHeaderHorzSizingEdgeHitTest::GetDragAndDropObjectClass() const {
    return TcxGridColumnHorzSizingObject::StaticClass();
}

const TMetaClass* TcxGridRowSizingEdgeHitTest::GetDragAndDropObjectClass() const {
    return TcxGridRowSizingObject::StaticClass();
}

} // namespace zorvy
