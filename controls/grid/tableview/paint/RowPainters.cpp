// The painters of the parts every row shares (level indents, last grid line, separator) and of group
// rows with their cells.
#include "controls/grid/tableview/paint/RowPainters.h"

#include "controls/grid/table/model/Records.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "controls/grid/tableview/layout/GroupRowViewInfo.h"
#include "controls/grid/tableview/layout/RowFooterViewInfo.h"
#include "controls/grid/tableview/model/Rows.h"

#include <algorithm>

namespace zorvy {

namespace {

// Only glBoth and glHorizontal count as having horizontal lines.
bool RowsHaveHorzLines(TcxGridTableView* view) {
    const TcxGridLines lines = view->GetOptionsView()->GetGridLines();
    return lines == glBoth || lines == glHorizontal;
}

// An empty rectangle draws nothing. A group background bitmap, when set, is tiled in place of the
// solid colour. Otherwise the colour comes from the group style for that level, asked with no
// record.
void FillWithGroupColor(TcxCanvas* canvas, TcxGridTableView* view, const TRect& r, int level) {
    if (IsRectEmpty(r)) return;
    if (TBitmap* bitmap = view->GetBackgroundBitmaps()->GetBitmap(TcxGridTableBackgroundBitmaps::bbGroup)) {
        canvas->FillRectOrTile(r, bitmap, false);
        return;
    }
    TcxPartParams params;
    view->GetStyles()->GetGroupParams(nullptr, level, params);
    canvas->FillRectSolid(r, params.Color);
}

} // namespace

// ---- every row ----

TcxCustomGridRowViewInfo* TcxCustomGridRowPainter::GetRowViewInfo() const {
    return static_cast<TcxCustomGridRowViewInfo*>(GetViewInfo());
}

// Footers are painted before the indent, then the bottom grid line, then the separator. The
// separator is drawn only when its width is above 0.
void TcxCustomGridRowPainter::Paint() {
    TcxCustomGridRowViewInfo* row = GetRowViewInfo();
    if (row->GetFootersViewInfo()) DrawFooters();
    DrawIndent();
    if (row->HasBottomLine()) DrawLastHorzGridLine();
    if (row->GetSeparatorWidth() > 0) DrawSeparator();
}

// Draws one indent part for each level from 0 up to, but not including, the row's visual level.
void TcxCustomGridRowPainter::DrawIndent() {
    TcxCustomGridRowViewInfo* row = GetRowViewInfo();
    for (int level = 0; level < row->GetVisualLevel(); ++level) DrawIndentPart(level, row->GetLevelIndentBounds(level));
}

void TcxCustomGridRowPainter::DrawIndentPart(int level, const TRect& r) {
    // The indent column of an enclosing group shows that group's colour; its grid lines close the
    // group where this row is the last one inside it.
    TcxCustomGridRowViewInfo* row = GetRowViewInfo();
    TcxGridTableView* view = row->GetGridView();
    TcxGridTableViewInfo* viewInfo = row->GetGridViewInfo();
    TcxCustomGridRecord* record = row->GetGridRecord();
    const int lineWidth = viewInfo->GetGridLineWidth();
    const bool horzLines = RowsHaveHorzLines(view);
    // Indent column `level` is asked about the enclosing level record level − level − 1. With a
    // record at level 2, column 0 asks level 1 and column 1 asks level 0.
    const bool closesGroup = record->IsLastInLevel(record->GetLevel() - level - 1);
    TRect space = r;
    // With horizontal grid lines, a strip of lineWidth on the right is kept for a line. The strip
    // is filled with the grid-line colour below.
    if (horzLines) space.Right -= lineWidth;
    if (closesGroup) {
        if (horzLines) space.Bottom -= lineWidth;
        // A group footer under the column closes the group itself; the separator runs below it.
        int footerTop = 0;
        TcxGridRowFootersViewInfo* footers = row->GetFootersViewInfo();
        // Example with lineWidth 1, separator 2, r {0,0,20,18}, a closing group and no footer:
        // space becomes {0,0,19,15}, the right strip is {19,0,20,15}, and the bottom line is
        // {0,15,20,16}.
        if (!footers || !footers->GetFooterTop(record->GetLevel() - level, footerTop)) space.Bottom -= row->GetSeparatorWidth();
    }
    FillWithGroupColor(GetCanvas(), view, space, level);
    const TColor lineColor = viewInfo->GetGridLineColor();
    if (space.Right < r.Right) GetCanvas()->FillRectSolid(TRect{space.Right, r.Top, r.Right, space.Bottom}, lineColor);
    if (closesGroup && horzLines)
        GetCanvas()->FillRectSolid(TRect{r.Left, space.Bottom, r.Right, std::min(space.Bottom + lineWidth, r.Bottom)},
                                   lineColor);
}

// Dereferences the footers view info without a check. Paint calls it only when that view info is
// non-null.
void TcxCustomGridRowPainter::DrawFooters() { GetRowViewInfo()->GetFootersViewInfo()->Paint(GetCanvas()); }

void TcxCustomGridRowPainter::DrawLastHorzGridLine() {
    TcxCustomGridRowViewInfo* row = GetRowViewInfo();
    GetCanvas()->FillRectSolid(row->GetBottomLineBounds(), row->GetGridViewInfo()->GetGridLineColor());
}

void TcxCustomGridRowPainter::DrawSeparator() {
    TcxCustomGridRowViewInfo* row = GetRowViewInfo();
    GetCanvas()->FillRectSolid(row->GetSeparatorBounds(), row->GetSeparatorColor());
}

// ---- group rows ----

void TcxGridGroupCellPainter::DrawBorder(TcxBorder side) {
    // Only the bottom border, and only when the cell paints it as group, is filled with the group
    // colour at the record's level. Every other side uses the default border fill.
    auto* cell = static_cast<TcxGridGroupCellViewInfo*>(GetViewInfo());
    if (side != bBottom || !cell->PaintsBottomBorderAsGroup()) {
        TcxCustomGridCellPainter::DrawBorder(side);
        return;
    }
    TcxGridGroupRowViewInfo* row = cell->GetRowViewInfo();
    FillWithGroupColor(GetCanvas(), row->GetGridView(), cell->GetBorderBounds(bBottom), row->GetGridRecord()->GetLevel());
}

// The spacer is painted after the cell's own content and borders, and only when it was calculated.
void TcxGridGroupSummaryCellPainter::Paint() {
    TcxCustomGridCellPainter::Paint();
    auto* cell = static_cast<TcxGridGroupSummaryCellViewInfo*>(GetViewInfo());
    if (cell->GetSpacer()->IsCalculated()) cell->GetSpacer()->Paint(GetCanvas());
}

// The group cell and the summary cells are painted first. The base Paint then adds footers,
// indents, the bottom line and the separator.
void TcxGridGroupRowPainter::Paint() {
    auto* row = static_cast<TcxGridGroupRowViewInfo*>(GetRowViewInfo());
    row->GetGroupCellViewInfo()->Paint(GetCanvas());
    DrawSummaryCells();
    TcxCustomGridRowPainter::Paint();
}

// The begin spacer, the summary cells in index order, and the end spacer are each painted only
// when calculated. The spacers may be null; the cells are not checked for null.
void TcxGridGroupRowPainter::DrawSummaryCells() {
    auto* row = static_cast<TcxGridGroupRowViewInfo*>(GetRowViewInfo());
    TcxCanvas* canvas = GetCanvas();
    if (TcxGridGroupRowSpacerViewInfo* begin = row->GetSummaryBeginSpacer(); begin && begin->IsCalculated())
        begin->Paint(canvas);
    for (int i = 0; i < row->GetSummaryCellCount(); ++i)
        if (TcxGridGroupSummaryCellViewInfo* cell = row->GetSummaryCell(i); cell->IsCalculated()) cell->Paint(canvas);
    if (TcxGridGroupRowSpacerViewInfo* end = row->GetSummaryEndSpacer(); end && end->IsCalculated()) end->Paint(canvas);
}

// The expand button's separator area gets the group colour before the ordinary separator is drawn.
void TcxGridGroupRowPainter::DrawSeparator() {
    auto* row = static_cast<TcxGridGroupRowViewInfo*>(GetRowViewInfo());
    FillWithGroupColor(GetCanvas(), row->GetGridView(), row->GetExpandButtonSeparatorBounds(),
                       row->GetGridRecord()->GetLevel());
    TcxCustomGridRowPainter::DrawSeparator();
}

} // namespace zorvy
