// The banded header's hit tests: the cursors of the sizing edges.
#include "controls/grid/bandedview/layout/BandedHitTests.h"

#include "controls/foundation/services/ControlUnit.h"

namespace zorvy {

TCursor TcxGridBandHeaderSizingEdgeHitTest::GetCursor() const {
    return crcxHorzSize;
}

TCursor TcxGridColumnHeaderVertSizingEdgeHitTest::GetCursor() const { return crcxVertSize; }

} // namespace zorvy
