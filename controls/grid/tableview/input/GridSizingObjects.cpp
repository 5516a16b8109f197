// The sizing mark, column width sizing and row height sizing.
#include "controls/grid/tableview/input/GridSizingObjects.h"

#include "controls/foundation/control/Control.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/services/ControlUnit.h"
#include "controls/grid/table/layout/RecordHitTests.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/model/Rows.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "controls/grid/view/GridSite.h"

namespace zorvy {

// ---- the mark ----

TcxGridTableViewInfo* TcxCustomGridSizingObject::GetTableViewInfo() const {
    // The dynamic cast gives nil when the view is not laid out as a table; CalcWidthMarkRect then
    // skips subtracting the bottom parts.
    return dynamic_cast<TcxGridTableViewInfo*>(GetViewInfo());
}

// Width sizing shows the horizontal sizing cursor and height sizing the vertical one, whether or
// not the position is accepted.
TCursor TcxCustomGridSizingObject::GetCursorForAcceptance(bool) const {
    return SizesWidth() ? crcxHorzSize : crcxVertSize;
}

void TcxCustomGridSizingObject::Init(TPoint p, TcxCustomGridHitTest* hitTest) {
    TcxCustomGridDragAndDropObject::Init(p, hitTest);
    // The destination starts at the press point, so CalcMouseDistance is 0 and the current size
    // equals the starting size until the mouse moves.
    destPoint_ = p;
}

// For example, a starting size of 80 with the mouse moved 15 pixels right or down gives 95;
// descendants clamp this value.
int TcxCustomGridSizingObject::CalcCurrentSize() { return startingSize_ + CalcMouseDistance(); }

int TcxCustomGridSizingObject::CalcMouseDistance() {
    const TPoint source = GetSourcePoint();
    // The distance is signed, so moving left or up shrinks the size; only the axis SizesWidth
    // picks counts.
    return SizesWidth() ? destPoint_.X - source.X : destPoint_.Y - source.Y;
}

TRect TcxCustomGridSizingObject::GetMarkRect() { return SizesWidth() ? CalcWidthMarkRect() : CalcHeightMarkRect(); }

TRect TcxCustomGridSizingObject::CalcWidthMarkRect() {
    const TRect item = GetSizedItemRect();
    TRect r;
    // For example, item.Left 100, current size 95 and thickness 1 give Right 195 and Left 194: a
    // one-pixel strip ending at the new right edge.
    r.Right = item.Left + CalcCurrentSize();
    r.Left = r.Right - GetMarkThickness();
    r.Top = item.Top;
    r.Bottom = GetViewInfo()->GetBounds().Bottom;
    if (TcxGridTableViewInfo* viewInfo = GetTableViewInfo()) r.Bottom -= viewInfo->GetBottomPartsHeight();
    return r;
}

TRect TcxCustomGridSizingObject::CalcHeightMarkRect() {
    const TRect bounds = GetViewInfo()->GetBounds();
    // The mark spans the view's full width; Top and Bottom are placeholders set below from the
    // row's top.
    TRect r{bounds.Left, 0, bounds.Right, 0};
    r.Bottom = GetSizedItemRect().Top + CalcCurrentSize();
    r.Top = r.Bottom - GetMarkThickness();
    return r;
}

void TcxCustomGridSizingObject::RefreshFeedback() {
    // Inverting the same rectangle twice restores the pixels, so each call toggles the mark;
    // without an active canvas nothing is drawn.
    if (TcxCanvas* canvas = GetSite()->GetActiveCanvas()) canvas->InvertRect(GetMarkRect());
}

void TcxCustomGridSizingObject::TrackTo(TPoint p, bool& accepted) {
    const int value = SizesWidth() ? p.X : p.Y;
    // dest refers into destPoint_, and only the coordinate on the sized axis follows the mouse;
    // the other stays at the press point.
    int& dest = SizesWidth() ? destPoint_.X : destPoint_.Y;
    // A move along the other axis leaves dest unchanged and marks nothing dirty.
    if (value != dest) {
        // Inverting at the old place erases the mark before it moves.
        SetDirty(true);
        dest = value;
    }
    // Every position is accepted before the base tracking runs.
    accepted = true;
    TcxCustomGridDragAndDropObject::TrackTo(p, accepted);
}

void TcxCustomGridSizingObject::DoBeforePaint() { SetDirty(true); }

void TcxCustomGridSizingObject::DoAfterPaint() { SetDirty(false); }

// ---- columns ----

void TcxCustomGridColumnSizingObject::Init(TPoint p, TcxCustomGridHitTest* hitTest) {
    TcxCustomGridSizingObject::Init(p, hitTest);
    // Any other kind of hit test leaves column_ nil, so GetHeaderCell returns nil, the sized
    // rectangle is empty and the starting size is 0.
    if (auto* columnHitTest = dynamic_cast<TcxCustomGridColumnHitTest*>(hitTest)) column_ = columnHitTest->Column;
}

TcxGridColumnHeaderViewInfo* TcxCustomGridColumnSizingObject::GetHeaderCell() const {
    TcxGridTableViewInfo* viewInfo = GetTableViewInfo();
    if (!viewInfo || !column_ || !viewInfo->GetHeaderViewInfo()) return nullptr;
    // The header's cells are looked up by the column's visible index.
    return viewInfo->GetHeaderViewInfo()->GetItem(column_->GetVisibleIndex());
}

// A header cell also covers the border it shares with its left neighbour; the column's width
// starts right of it.
TRect TcxCustomGridColumnSizingObject::GetSizedItemRect() {
    TcxGridColumnHeaderViewInfo* cell = GetHeaderCell();
    if (!cell) return TRect{};
    TRect r = cell->Bounds;
    // For example, a cell at Left 200 with 1 pixel of shared border gives a rectangle starting at
    // 201.
    r.Left += cell->GetAdditionalWidthAtLeft();
    return r;
}

int TcxGridColumnHorzSizingObject::CalcCurrentSize() {
    int size = TcxCustomGridColumnSizingObject::CalcCurrentSize();
    // CheckWidth clamps size in place to the header cell's limits.
    if (TcxGridColumnHeaderViewInfo* cell = GetHeaderCell()) cell->CheckWidth(size);
    return size;
}

void TcxGridColumnHorzSizingObject::StartTracking() {
    TcxGridColumnHeaderViewInfo* cell = GetHeaderCell();
    // The left border is left out, as in GetSizedItemRect, so the mark starts on the header's
    // right edge; for example, a width of 81 with 1 at the left gives 80.
    SetStartingSize(cell ? cell->GetWidth() - cell->GetAdditionalWidthAtLeft() : 0);
    TcxCustomGridColumnSizingObject::StartTracking();
}

void TcxGridColumnHorzSizingObject::StopTracking(bool accepted) {
    // The size is taken while the layout the mark was drawn over still stands.
    const int size = CalcCurrentSize();
    TcxGridColumnHeaderViewInfo* cell = GetHeaderCell();
    // The column indent is read before the base StopTracking runs and is taken off the stored
    // width: a size of 120 with an indent of 16 stores 104.
    const int indent = cell ? cell->GetContainer()->GetColumnIndent(GetColumn()) : 0;
    TcxCustomGridColumnSizingObject::StopTracking(accepted);
    // A cancelled drag, a column with no header cell or an unchanged size leaves the column as it
    // was and raises no size-change event.
    if (!accepted || !cell || size == GetStartingSize()) return;
    TcxGridColumn* column = GetColumn();
    // SetBestFitWidth applies the automatic-width rule: the columns left of this one keep their
    // widths.
    column->SetBestFitWidth(size - indent);
    static_cast<TcxGridTableView*>(column->GetGridView())->DoColumnSizeChanged(column);
}

// ---- rows ----

void TcxGridRowSizingObject::Init(TPoint p, TcxCustomGridHitTest* hitTest) {
    TcxCustomGridSizingObject::Init(p, hitTest);
    if (auto* recordHitTest = dynamic_cast<TcxGridRecordHitTest*>(hitTest))
        row_ = dynamic_cast<TcxCustomGridRow*>(recordHitTest->GetGridRecord());
}

TcxCustomGridRowViewInfo* TcxGridRowSizingObject::GetRowViewInfo() const {
    return row_ ? dynamic_cast<TcxCustomGridRowViewInfo*>(row_->GetViewInfo()) : nullptr;
}

int TcxGridRowSizingObject::CalcCurrentSize() {
    int size = TcxCustomGridSizingObject::CalcCurrentSize();
    // CheckHeight clamps size in place to the row's height limits.
    if (TcxCustomGridRowViewInfo* rowViewInfo = GetRowViewInfo()) rowViewInfo->CheckHeight(size);
    return size;
}

TRect TcxGridRowSizingObject::GetSizedItemRect() {
    TcxCustomGridRowViewInfo* rowViewInfo = GetRowViewInfo();
    return rowViewInfo ? rowViewInfo->Bounds : TRect{};
}

void TcxGridRowSizingObject::StartTracking() {
    TcxCustomGridRowViewInfo* rowViewInfo = GetRowViewInfo();
    // The row's visual height is the starting size, so the mark starts on the row's bottom edge.
    SetStartingSize(rowViewInfo ? rowViewInfo->GetVisualHeight() : 0);
    TcxCustomGridSizingObject::StartTracking();
}

void TcxGridRowSizingObject::StopTracking(bool accepted) {
    // As with columns, the size is taken before the base StopTracking runs.
    const int size = CalcCurrentSize();
    TcxCustomGridSizingObject::StopTracking(accepted);
    // The row ignores a height it already has.
    if (accepted)
        if (TcxCustomGridRowViewInfo* rowViewInfo = GetRowViewInfo()) rowViewInfo->SetRowHeight(size);
}

} // namespace zorvy
