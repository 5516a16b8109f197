// The controller class of the table view: the view names its controller here, not in its model.
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/model/GridTableView.h"

namespace zorvy {

const TMetaClass* TcxGridTableView::GetControllerClass() const { return TcxGridTableController::StaticClass(); }

} // namespace zorvy
