// The cursors of the table view's hit tests.
#include "controls/grid/tableview/layout/GridTableHitTests.h"

#include "controls/foundation/services/ControlUnit.h"
#include "controls/grid/common/GridCommon.h"

namespace zorvy {

TCursor TcxGridColumnHeaderHorzSizingEdgeHitTest::GetCursor() const { return crcxHorzSize; }

TCursor TcxGridRowIndicatorHitTest::GetCursor() const {
    // Without multi-select the record hit test's own cursor is kept, so the indicator cell then
    // looks like any other point on its row.
    return MultiSelect ? static_cast<TCursor>(crcxGridSelectRow) : TcxGridRecordHitTest::GetCursor();
}

TCursor TcxGridRowSizingEdgeHitTest::GetCursor() const { return crcxVertSize; }

} // namespace zorvy
