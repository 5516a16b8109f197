// The banded view's handler classes: its controller, view info and painter.
#include "controls/grid/bandedview/input/BandedController.h"
#include "controls/grid/bandedview/layout/BandedViewInfo.h"
#include "controls/grid/bandedview/model/BandedTableView.h"
#include "controls/grid/bandedview/paint/BandedPainters.h"

namespace zorvy {

const TMetaClass* TcxGridBandedTableView::GetPainterClass() const {
    return TcxGridBandedTablePainter::StaticClass();
}
const TMetaClass* TcxGridBandedTableView::GetViewInfoClass() const {
    return TcxGridBandedTableViewInfo::StaticClass();
}
const TMetaClass* TcxGridBandedTableView::GetControllerClass() const {
    return TcxGridBandedTableController::StaticClass();
}

} // namespace zorvy
