// Which drag a press on a banded header's hit test starts: moving a band, sizing a band or a column's lines.
#include "controls/grid/bandedview/input/BandMoving.h"
#include "controls/grid/bandedview/input/BandSizing.h"
#include "controls/grid/bandedview/layout/BandedHitTests.h"
#include "controls/grid/bandedview/model/BandedTableView.h"
#include "controls/grid/bandedview/model/Bands.h"

namespace zorvy {

const TMetaClass* TcxGridBandHeaderSizingEdgeHitTest::GetDragAndDropObjectClass() const {
    return TcxGridBandSizingObject::StaticClass();
}

const TMetaClass* TcxGridBandHeaderHitTest::GetDragAndDropObjectClass() const {
    TcxGridBand* band = GetBand();
    return band && band->CanMove() ? TcxGridBandHeaderMovingObject::StaticClass() : nullptr;
}

const TMetaClass* TcxGridColumnHeaderVertSizingEdgeHitTest::GetDragAndDropObjectClass() const {
    return TcxGridColumnVertSizingObject::StaticClass();
}

} // namespace zorvy
