// TcxLookupGridPainter: draws the lookup grid from its view info: border, headers, rows, cells, grid
// lines and the empty areas.
#include "controls/editors/lookup/LookupGrid.h"
#include "controls/editors/lookup/LookupGridViewInfo.h"
#include "controls/foundation/graphics/Canvas.h"

#include <algorithm>

namespace zorvy {

void TcxLookupGridPainter::DrawBorder(TcxCanvas* canvas) {
    // Without a border nothing is drawn and no clip is set.
    if (grid_->GetViewInfo()->BorderSize == 0) return;
    LookAndFeelPainter->DrawControlBorder(canvas, grid_->GetControlBounds());
    // Later drawing is clipped to the content, so it cannot paint over the border.
    canvas->ClipIntersectRect(grid_->GetContentBounds());
}

void TcxLookupGridPainter::DrawContent(TcxCanvas* canvas) {
    DrawHeaders(canvas);
    DrawEmptyAreas(canvas);
    DrawRows(canvas);
}

void TcxLookupGridPainter::DrawHeaders(TcxCanvas* canvas) {
    TcxLookupGridViewInfo* viewInfo = grid_->GetViewInfo();
    if (IsRectEmpty(viewInfo->HeaderRect)) return;
    for (auto& header : viewInfo->Columns) {
        TRect text = header->ContentBounds;
        // The text and the sort mark sit 2 pixels inside the header content.
        InflateRect(text, -2, -2);
        TRect mark{};
        if (header->SortOrder != soNone) {
            mark = text;
            // The mark takes the right end of the text area but never starts left of it: text
            // 10..110 with a 16-pixel mark gives mark 94..110 and text 10..94.
            mark.Left = std::max(text.Right - LookAndFeelPainter->GetSortingMarkAreaSize().X, text.Left);
            text.Right = mark.Left;
        }
        TcxHeaderText caption;
        caption.TextBounds = text;
        caption.HorzAlign = header->HeaderAlignment;
        caption.VertAlign = vaCenter;
        caption.Text = header->Caption;
        caption.Font = viewInfo->GetHeaderFont();
        caption.TextColor = viewInfo->GetHeaderTextColor();
        caption.BackgroundColor = viewInfo->GetHeaderColor();
        LookAndFeelPainter->DrawHeader(canvas, header->Bounds, header->Neighbours, header->Borders, cxbsNormal,
                                       caption);
        // Drawn after the header, so the header background does not cover the mark.
        if (header->SortOrder != soNone)
            LookAndFeelPainter->DrawSortingMark(canvas, mark, header->SortOrder == soAscending);
    }
}

void TcxLookupGridPainter::DrawEmptyAreas(TcxCanvas* canvas) {
    TcxLookupGridViewInfo* viewInfo = grid_->GetViewInfo();
    if (!IsRectEmpty(viewInfo->RightEmptyRect)) canvas->FillRectSolid(viewInfo->RightEmptyRect, grid_->GetColor());
    if (!IsRectEmpty(viewInfo->BottomEmptyRect)) canvas->FillRectSolid(viewInfo->BottomEmptyRect, grid_->GetColor());
}

void TcxLookupGridPainter::DrawLines(TcxCanvas* canvas, const TRect& r, TcxBorders borders) {
    if (borders == 0) return;
    TcxLookupGridViewInfo* viewInfo = grid_->GetViewInfo();
    canvas->FrameRectSides(r, viewInfo->GetGridLineColor(), viewInfo->GetGridLineWidth(), borders);
}

void TcxLookupGridPainter::DrawCell(TcxCanvas* canvas, const TcxLookupGridCellViewInfo& cell) {
    // Cells without an editor view info, as row counting leaves them, are skipped.
    if (!cell.EditViewInfo) return;
    cell.EditViewInfo->PaintTo(canvas);
    // The ring between the cell and its editor takes the editor's background.
    canvas->FrameRectSides(cell.ContentBounds, cell.EditViewInfo->BackgroundColor, 1);
    // Grid lines are drawn again after the editor, so the editor's painting cannot hide them.
    DrawLines(canvas, cell.Bounds, cell.Borders);
}

void TcxLookupGridPainter::DrawRow(TcxCanvas* canvas, const TcxLookupGridRowViewInfo& row) {
    for (const TcxLookupGridCellViewInfo& cell : row.Cells) {
        DrawLines(canvas, cell.Bounds, cell.Borders);
        DrawCell(canvas, cell);
    }
    DrawLines(canvas, row.Bounds, row.Borders);
    // A popup may not have the keyboard focus, so in popup mode the focused row still gets its
    // focus rectangle.
    if (row.Focused && (grid_->Focused() || grid_->IsPopupMode())) canvas->PaintFocusRect(row.ContentBounds);
}

void TcxLookupGridPainter::DrawRows(TcxCanvas* canvas) {
    for (auto& row : grid_->GetViewInfo()->Rows)
        DrawRow(canvas, *row);
}

} // namespace zorvy
