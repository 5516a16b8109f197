// The table view's painter: its parts, then the rows.
#include "controls/grid/tableview/paint/GridTableViewPainter.h"

#include "controls/grid/table/model/Records.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/layout/FooterViewInfo.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/layout/IndicatorViewInfo.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "controls/grid/tableview/model/TableViewOptions.h"
#include "controls/foundation/control/Control.h"

namespace zorvy {

namespace {

// The focus rectangle was copied along with the pixels: the focused row paints it anew.
void InvalidateFocusedRow(TcxCustomGridView* view) {
    // The cast assumes the painter's grid view is a table view. Only OffsetView and OffsetRecords
    // call this, and only after pixels were scrolled.
    static_cast<TcxGridTableView*>(view)->GetControllerLink()->InvalidateFocusedRecord();
}

} // namespace

// The parts are painted in this order: group-by box, filter box, indicator, header, footer, then
// whatever the base painter draws. A part whose view-info getter returns null is skipped.
void TcxGridTablePainter::PaintContent() {
    auto* viewInfo = static_cast<TcxGridTableViewInfo*>(GetViewInfo());
    TcxCanvas* canvas = GetCanvas();
    if (TcxGridGroupByBoxViewInfo* groupByBox = viewInfo->GetGroupByBoxViewInfo()) groupByBox->Paint(canvas);
    DrawFilterBox();
    if (TcxGridIndicatorViewInfo* indicator = viewInfo->GetIndicatorViewInfo()) indicator->Paint(canvas);
    if (TcxGridHeaderViewInfo* header = viewInfo->GetHeaderViewInfo()) header->Paint(canvas);
    if (TcxGridFooterViewInfo* footer = viewInfo->GetFooterViewInfo()) footer->Paint(canvas);
    TcxCustomGridTablePainter::PaintContent();
}

// Answers whether a scroll may copy the pixels already on screen. The base class has to agree
// first. A group or footer background bitmap refuses the copy in either direction.
bool TcxGridTablePainter::CanOffset(int recordCount, int dx, int dy) {
    if (!TcxCustomGridTablePainter::CanOffset(recordCount, dx, dy)) return false;
    auto* view = static_cast<TcxGridTableView*>(GetGridView());
    TcxGridTableBackgroundBitmaps* bitmaps = view->GetBackgroundBitmaps();
    if (bitmaps->GetBitmap(TcxGridTableBackgroundBitmaps::bbGroup) || bitmaps->GetBitmap(TcxGridTableBackgroundBitmaps::bbFooter)) return false;
    // A zero record count with a nonzero dx means a sideways move. For example, CanOffset(0, 20,
    // 0) takes this branch, while CanOffset(3, 0, 0) takes the record branch below.
    const bool horizontal = recordCount == 0 && dx != 0;
    if (horizontal) {
        // A master view or a header bitmap also rules out copying sideways.
        if (view->IsMaster() || bitmaps->GetBitmap(TcxGridTableBackgroundBitmaps::bbHeader)) return false;
        // A centred info text moves with the position.
        if (view->GetFilterRow()->GetVisible() && !view->GetFilterRow()->GetInfoText().empty()) return false;
        // The new-item row's info text blocks the copy for the same reason as the filter row's.
        if (view->GetNewItemRow()->GetVisible() && !view->GetNewItemRow()->GetInfoText().empty()) return false;
    } else {
        // For record scrolls, one visible column that allows cell merging is enough to refuse the
        // copy.
        for (int i = 0; i < view->GetVisibleColumnCount(); ++i)
            if (view->GetVisibleColumn(i)->AllowsCellMerging()) return false;
    }
    return true;
}

// A nonzero dx picks the horizontal scroll rectangles; otherwise dy picks the vertical ones. The
// copied area moves, and the uncovered strip is invalidated with erasing.
void TcxGridTablePainter::OffsetView(int dx, int dy) {
    auto* viewInfo = static_cast<TcxGridTableViewInfo*>(GetViewInfo());
    TcxControl* site = GetSite();
    TRect scrollRect, updateRect;
    if (dx != 0)
        viewInfo->GetHorzScrollRects(dx, scrollRect, updateRect);
    else
        viewInfo->GetVertScrollRects(dy, scrollRect, updateRect);
    site->ScrollWindowContent(dx, dy, scrollRect);
    site->InvalidateArea(updateRect, true);
    InvalidateFocusedRow(GetGridView());
    // Update repaints the invalidated strip and focus rectangle now, before control returns.
    site->Update();
}

// The record count is ignored. The distance comes from the rows view info's items offset, or 0
// when there are no rows. Unlike OffsetView, this does not call Update.
void TcxGridTablePainter::OffsetRecords(int) {
    auto* viewInfo = static_cast<TcxGridTableViewInfo*>(GetViewInfo());
    TcxGridRowsViewInfo* rows = viewInfo->GetRowsViewInfo();
    const int distance = rows ? rows->GetItemsOffsetValue() : 0;
    TRect scrollRect, updateRect;
    viewInfo->GetVertScrollRects(distance, scrollRect, updateRect);
    TcxControl* site = GetSite();
    site->ScrollWindowContent(0, distance, scrollRect);
    site->InvalidateArea(updateRect, true);
    InvalidateFocusedRow(GetGridView());
}

} // namespace zorvy
