// The banded header's hit tests.
#include "controls/grid/bandedview/layout/BandedHitTests.h"

#include "controls/foundation/services/ControlUnit.h"
#include "controls/grid/bandedview/input/BandMoving.h"
#include "controls/grid/bandedview/input/BandSizing.h"
#include "controls/grid/bandedview/model/BandedTableView.h"
#include "controls/grid/bandedview/model/Bands.h"

namespace zorvy {

TCursor TcxGridBandHeaderSizingEdgeHitTest::GetCursor() const {
    return crcxHorzSize;
}

const TMetaClass* TcxGridBandHeaderSizingEdgeHitTest::GetDragAndDropObjectClass() const {
    return TcxGridBandSizingObject::StaticClass();
}

const TMetaClass* TcxGridBandHeaderHitTest::GetDragAndDropObjectClass() const {
    TcxGridBand* band = GetBand();
    return band && band->CanMove() ? TcxGridBandHeaderMovingObject::StaticClass() : nullptr;
}

TCursor TcxGridColumnHeaderVertSizingEdgeHitTest::GetCursor() const { return crcxVertSize; }

const TMetaClass* TcxGridColumnHeaderVertSizingEdgeHitTest::GetDragAndDropObjectClass() const {
    return TcxGridColumnVertSizingObject::StaticClass();
}

} // namespace zorvy
