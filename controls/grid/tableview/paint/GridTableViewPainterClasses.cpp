// The painter class of the table view: the view names its painter here, not in its model.
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/paint/GridTableViewPainter.h"

namespace zorvy {

const TMetaClass* TcxGridTableView::GetPainterClass() const { return TcxGridTablePainter::StaticClass(); }

} // namespace zorvy
