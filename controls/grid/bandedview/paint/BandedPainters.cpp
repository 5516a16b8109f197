// Painting the banded layout with the fixed bands kept clear of the scrolling ones.
#include "controls/grid/bandedview/paint/BandedPainters.h"

#include "controls/foundation/graphics/Region.h"
#include "controls/foundation/painters/Painter.h"
#include "controls/grid/bandedview/layout/BandedViewInfo.h"

namespace zorvy {

namespace {

// Each painting loop below walks every visible band once per entry here, so a band is painted in
// the pass for its own fixed kind. That is how a fixed band is painted, and where its painter
// asks, cut from the clip region, before any scrolling band draws.
constexpr TcxGridBandFixedKind kBandPaintOrder[] = {fkLeft, fkRight, fkNone};

} // namespace

// ---- the view ----

bool TcxGridBandedTablePainter::CanOffset(int recordCount, int dx, int dy) {
    // The base painter's conditions are checked first, and this only narrows them. A purely
    // vertical scroll (dx 0, any dy) can still copy pixels, while a sideways move of even one
    // pixel is refused.
    if (!TcxGridTablePainter::CanOffset(recordCount, dx, dy)) return false;
    // Sideways the banded layout moves bands, their headers and the cells they bring into view
    // together, which a copy of the old pixels does not show: the view repaints instead.
    return dx == 0;
}

// ---- the header ----

void TcxGridBandedHeaderPainter::DrawItems() { DrawBands(); }

void TcxGridBandedHeaderPainter::DrawBands() {
    // Assumes the header's view info is the banded header view info; the cast is not checked.
    auto* header = static_cast<TcxGridBandedHeaderViewInfo*>(GetViewInfo());
    TcxGridBandsViewInfo* bandsViewInfo = header->GetBandsViewInfo();
    TcxGridBands* bands = bandsViewInfo->GetBands();
    // Only root bands are visited here, because each root band's own painter draws its child
    // bands. The loop index serves both GetVisibleRootItem and GetRootBandViewInfo, so the two
    // lists must share one order. Bands without view info, or not yet calculated, are skipped.
    for (TcxGridBandFixedKind kind : kBandPaintOrder)
        for (int i = 0; i < bands->GetVisibleRootItemCount(); ++i)
            if (bands->GetVisibleRootItem(i)->GetFixedKind() == kind)
                if (TcxGridBandViewInfo* band = bandsViewInfo->GetRootBandViewInfo(i))
                    if (band->IsCalculated()) band->Paint(GetCanvas());
}

// ---- one band ----

TcxGridBandViewInfo* TcxGridBandPainter::GetBand() const { return static_cast<TcxGridBandViewInfo*>(GetViewInfo()); }

// The clip keeper restores the canvas clip when Paint returns. Intersecting with the band's area
// clip bounds keeps the header, column headers and child bands from spilling past the part of the
// band that shows.
void TcxGridBandPainter::Paint() {
    TClipRegionKeeper keeper(GetCanvas());
    GetCanvas()->ClipIntersectRect(GetBand()->GetAreaClipBounds());
    DrawHeader();
    // A band with rows view info carries columns and draws their headers; otherwise it is a parent
    // band and its child bands draw in its place.
    if (GetBand()->GetRowsViewInfo())
        DrawColumnHeaders();
    else
        DrawChildBands();
    // What the headers left uncovered, and the separators.
    TcxCustomGridCellPainter::Paint();
}

void TcxGridBandPainter::DrawHeader() {
    TcxGridBandHeaderViewInfo* header = GetBand()->GetHeaderViewInfo();
    // A header of zero height is not painted, so a band whose header takes no space draws only
    // what lies below it.
    if (header->IsCalculated() && header->GetHeight() > 0) header->Paint(GetCanvas());
}

void TcxGridBandPainter::DrawColumnHeaders() {
    TcxGridBandViewInfo* band = GetBand();
    // When the view's options hide headers, no column header is drawn, but the band's own header
    // is still drawn by DrawHeader.
    if (!band->GetBandedView()->GetOptionsView()->GetHeader()) return;
    for (int i = 0; i < band->GetColumnHeaderCount(); ++i) {
        TcxGridColumnHeaderViewInfo* item = band->GetColumnHeader(i);
        // Headers whose bounds are empty, for example sized to no width, are skipped.
        if (item->IsCalculated() && !IsRectEmpty(item->Bounds)) item->Paint(GetCanvas());
    }
}

void TcxGridBandPainter::DrawChildBands() {
    TcxGridBandViewInfo* band = GetBand();
    TcxGridBand* model = band->GetBand();
    // Children are looked up by their model band rather than by index, and a child without view
    // info is skipped. Each child paints through this same painter, so deeper levels recurse.
    for (int i = 0; i < model->GetVisibleChildBandCount(); ++i)
        if (TcxGridBandViewInfo* child = band->GetBandsViewInfo()->FindBandViewInfo(model->GetVisibleChildBand(i)))
            if (child->IsCalculated()) child->Paint(GetCanvas());
}

// ---- band header ----

TcxGridBandHeaderViewInfo* TcxGridBandHeaderPainter::GetHeader() const {
    return static_cast<TcxGridBandHeaderViewInfo*>(GetViewInfo());
}

void TcxGridBandHeaderPainter::Paint() {
    TcxCustomGridCellPainter::Paint();
    // The pressed overlay goes on top of the finished cell, and only on the main canvas. On any
    // other canvas the header is left in its plain look.
    if (GetHeader()->IsPressed() && IsMainCanvasInUse()) DrawPressed();
}

void TcxGridBandHeaderPainter::DrawContent() {
    TcxGridBandHeaderViewInfo* header = GetHeader();
    TcxButtonState state = cxbsNormal;
    // Off the main canvas the state stays normal. On it, a pressed header overrides whatever hot
    // or normal state the view info reports.
    if (IsMainCanvasInUse()) state = header->IsPressed() ? cxbsPressed : header->GetButtonState();
    TcxHeaderText text;
    text.TextBounds = header->GetTextBounds();
    text.HorzAlign = header->GetAlignmentHorz();
    text.VertAlign = header->GetAlignmentVert();
    text.MultiLine = header->IsMultiLinePainting();
    text.ShowEndEllipsis = header->ShowEndEllipsis();
    text.Text = header->GetText();
    text.Font = header->ViewParams.Font;
    text.TextColor = header->ViewParams.TextColor;
    text.BackgroundColor = header->ViewParams.Color;
    TBitmap* bitmap = header->GetBackgroundBitmap();
    TcxDrawBackgroundEvent onBackground;
    // The event is set only when the header has a background bitmap; otherwise it stays empty. The
    // lambda holds the bitmap pointer, which only has to stay valid for the DrawHeader call below.
    if (bitmap)
        onBackground = [bitmap](TcxCanvas* canvas, const TRect& r) {
            canvas->FillRectOrTile(r, bitmap, false);
            return true;
        };
    // All borders are requested here, while DrawBorders is overridden to do nothing, so the
    // header's borders come from this one call.
    header->GetLookAndFeelPainter()->DrawHeader(GetCanvas(), header->Bounds, 0, cxBordersAll, state, text, onBackground,
                                                header->GetBand()->IsRightmostInHierarchy());
}

void TcxGridBandHeaderPainter::DrawPressed() {
    GetHeader()->GetLookAndFeelPainter()->DrawHeaderPressed(GetCanvas(), GetHeader()->Bounds);
}

// ---- the indicator's band header cell ----

bool TcxGridIndicatorBandHeaderItemPainter::DrawBitmapBackground(TcxCanvas* canvas, const TRect& r) {
    // Both casts assume the view info is the indicator's band header item and that its view is a
    // banded table view.
    auto* view = static_cast<TcxGridBandedTableView*>(static_cast<TcxGridIndicatorBandHeaderItemViewInfo*>(GetViewInfo())->GetGridView());
    TBitmap* bitmap = BandPictureOrNil(view->GetBackgroundBitmaps()->GetBandHeader());
    // With no band header bitmap, nothing is drawn and false is returned.
    if (!bitmap) return false;
    canvas->FillRectOrTile(r, bitmap, false);
    return true;
}

// ---- a band's part of a data row ----

TcxGridBandedDataRowCellsAreaItemPainter::TcxGridBandedDataRowCellsAreaItemPainter(TcxCanvas* canvas,
                                                                                   TcxGridBandViewInfo* band,
                                                                                   TcxGridDataRowViewInfo* row)
    : canvas_(canvas), band_(band), row_(row), bounds_(band->GetCellsAreaBounds(row)) {}

bool TcxGridBandedDataRowCellsAreaItemPainter::ExcludeFromClipRect() const {
    // Left- and right-fixed bands return true; only a band of kind fkNone keeps its area in the
    // clip region.
    return band_->GetBand()->GetFixedKind() != fkNone;
}

void TcxGridBandedDataRowCellsAreaItemPainter::DrawContent() {
    // What lines no column of the band fills shows the band's content, framed by the grid lines its
    // cells would have drawn there.
    TcxGridBandsViewInfo* bands = band_->GetBandsViewInfo();
    // A band with a single line and at least one column is skipped, as its cells cover the area.
    // Example: 1 line and 3 columns returns here; 2 lines, or 1 line and 0 columns, go on to fill.
    if (bands->GetLineCount() <= 1 && band_->GetColumnHeaderCount() != 0) return;
    TcxPartParams params;
    // The content style is taken for this row's record, so per-record styles set the fill colour.
    band_->GetBand()->GetStyles()->GetViewParams(bsContent, row_->GetGridRecord(), nullptr, params);
    canvas_->FillRectSolid(bounds_, params.Color);
    DrawInnerGridLines();
}

void TcxGridBandedDataRowCellsAreaItemPainter::DrawInnerGridLines() {
    auto* viewInfo = static_cast<TcxGridBandedTableViewInfo*>(row_->GetGridViewInfo());
    const TColor lineColor = viewInfo->GetGridLineColor();
    // Inner lines go first and the cells-area border lines after them, all in the view's one grid
    // line colour.
    for (const TRect& line : band_->GetInnerGridLines(row_)) canvas_->FillRectSolid(line, lineColor);
    for (const TRect& line : band_->GetCellsAreaBorderLines(row_)) canvas_->FillRectSolid(line, lineColor);
}

void TcxGridBandedDataRowCellsAreaItemPainter::DrawSeparator() {
    const TColor separatorColor = band_->GetBandsViewInfo()->GetSeparatorColor();
    // A width of 0 skips that side. Example: a left width of 2 with bounds.Left 100 fills the
    // strip from 100 to 102 across the row's full height.
    if (const int left = band_->GetSeparatorWidth(bLeft))
        canvas_->FillRectSolid(TRect{bounds_.Left, bounds_.Top, bounds_.Left + left, bounds_.Bottom}, separatorColor);
    if (const int right = band_->GetSeparatorWidth(bRight))
        canvas_->FillRectSolid(TRect{bounds_.Right - right, bounds_.Top, bounds_.Right, bounds_.Bottom}, separatorColor);
}

// ---- data rows ----

void TcxGridBandedRowsPainter::DrawDataRowCells(TcxGridDataRowViewInfo* row) {
    // Assumes banded view info. DrawCells below only calls this after its dynamic_cast check
    // succeeds.
    TcxGridBandsViewInfo* bandsViewInfo = static_cast<TcxGridBandedTableViewInfo*>(row->GetGridViewInfo())->GetBandsViewInfo();
    TcxCanvas* canvas = GetCanvas();
    // The row's whole cells area is painted first, as the backdrop beneath every band's part.
    if (row->GetCellsAreaViewInfo()->GetVisible()) row->GetCellsAreaViewInfo()->Paint(canvas);
    TcxGridBands* bands = bandsViewInfo->GetBands();
    for (TcxGridBandFixedKind kind : kBandPaintOrder)
        for (int i = 0; i < bands->GetVisibleBottomItemCount(); ++i) {
            TcxGridBand* band = bands->GetVisibleBottomItem(i);
            if (band->GetFixedKind() != kind) continue;
            TcxGridBandViewInfo* bandViewInfo = bandsViewInfo->FindBandViewInfo(band);
            if (!bandViewInfo || !bandViewInfo->IsCalculated()) continue;
            // The item's bounds are computed once here from the band's cells area for this row.
            TcxGridBandedDataRowCellsAreaItemPainter item(canvas, bandViewInfo, row);
            TRect shown;
            // A band with no visible part in this row is skipped entirely, including the clip
            // exclusion.
            if (!IntersectRect(shown, item.GetBounds(), bandViewInfo->GetAreaClipBounds())) continue;
            {
                // The keeper's inner scope restores the clip before the exclusion below. Without
                // it, restoring the clip would undo the exclusion, and later scrolling bands could
                // paint over this fixed band.
                TClipRegionKeeper keeper(canvas);
                canvas->ClipIntersectRect(shown);
                item.DrawContent();
                for (int j = 0; j < bandViewInfo->GetColumnHeaderCount(); ++j) {
                    TcxGridColumn* column = bandViewInfo->GetColumnHeader(j)->GetColumn();
                    // Cells are found by the column's visible index; a column with no cell in this
                    // row, or an uncalculated cell, draws nothing.
                    if (TcxGridDataCellViewInfo* cell = row->FindCellViewInfo(column->GetVisibleIndex()))
                        if (cell->IsCalculated()) cell->Paint(canvas);
                }
                // The separator is drawn after the cells, so no cell covers it.
                item.DrawSeparator();
            }
            if (item.ExcludeFromClipRect()) canvas->ClipExcludeRect(shown);
        }
}

void TcxGridBandedDataRowPainter::DrawCells() {
    TcxGridDataRowViewInfo* row = GetRowViewInfo();
    auto* viewInfo = dynamic_cast<TcxGridBandedTableViewInfo*>(row->GetGridViewInfo());
    // When the row's view info is not banded, or has no bands view info, the plain table row
    // drawing is used instead.
    if (!viewInfo || !viewInfo->GetBandsViewInfo()) {
        TcxGridDataRowPainter::DrawCells();
        return;
    }
    // A rows painter is made on the stack for each row, over the row's records view info.
    TcxGridBandedRowsPainter rows(GetCanvas(), row->GetRecordsViewInfo());
    rows.DrawDataRowCells(row);
}

} // namespace zorvy
