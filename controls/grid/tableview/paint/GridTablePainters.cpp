// Painters of the column containers, headers, footer cells, header areas and the indicator, and
// the grid lines drawn in one call.
#include "controls/grid/tableview/paint/GridTablePainters.h"

#include "controls/foundation/painters/Painter.h"
#include "controls/foundation/graphics/Region.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/layout/FooterViewInfo.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/layout/IndicatorViewInfo.h"
#include "controls/grid/tableview/model/TableViewOptions.h"

namespace zorvy {

namespace {

// Gathers one cell's alignment, wrapping, ellipsis, text, font and colours for the look-and-feel
// painter. The text bounds come from the caller, since headers, footer cells and indicator header
// items each measure them differently.
TcxHeaderText HeaderTextOf(TcxCustomGridCellViewInfo* cell, const TRect& textBounds) {
    TcxHeaderText text;
    text.TextBounds = textBounds;
    text.HorzAlign = cell->GetAlignmentHorz();
    text.VertAlign = cell->GetAlignmentVert();
    text.MultiLine = cell->IsMultiLinePainting();
    text.ShowEndEllipsis = cell->ShowEndEllipsis();
    text.Text = cell->GetText();
    text.Font = cell->ViewParams.Font;
    text.TextColor = cell->ViewParams.TextColor;
    text.BackgroundColor = cell->ViewParams.Color;
    return text;
}

const TcxCustomLookAndFeelPainter* LookAndFeelPainterOf(TcxCustomGridCellViewInfo* cell) {
    // The cell passed in must be a TcxCustomGridViewCellViewInfo: static_cast does no check.
    return static_cast<TcxCustomGridViewCellViewInfo*>(cell)->GetLookAndFeelPainter();
}

} // namespace

// ---- column containers ----

TcxGridColumnContainerViewInfo* TcxGridColumnContainerPainter::GetContainer() const {
    return static_cast<TcxGridColumnContainerViewInfo*>(GetViewInfo());
}

void TcxGridColumnContainerPainter::Paint() {
    // The clip is narrowed to the container's bounds while the keeper is held. When items go
    // first, the content call is qualified so this class's DrawContent runs rather than an
    // override; borders are drawn last, over items and content either way.
    TClipRegionKeeper keeper(GetCanvas());
    GetCanvas()->ClipIntersectRect(GetViewInfo()->Bounds);
    if (DrawItemsFirst()) {
        DrawItems();
        TcxGridColumnContainerPainter::DrawContent();
    } else {
        DrawContent();
        DrawItems();
    }
    DrawBorders();
}

void TcxGridColumnContainerPainter::DrawItems() {
    TcxGridColumnContainerViewInfo* container = GetContainer();
    for (int i = 0; i < container->GetCount(); ++i) {
        TcxGridColumnHeaderViewInfo* item = container->GetCreatedItem(i);
        // Items that were not created, not calculated or have empty bounds are skipped.
        if (item && item->IsCalculated() && !IsRectEmpty(item->Bounds)) item->Paint(GetCanvas());
    }
}

void TcxGridHeaderPainter::DrawBackground() {
    auto* header = static_cast<TcxGridHeaderViewInfo*>(GetViewInfo());
    // The header view info's own background drawing is tried first; only when it returns false
    // does the container's background run.
    if (header->DrawBackground(GetCanvas(), header->GetContentBounds())) return;
    TcxGridColumnContainerPainter::DrawBackground();
}

bool TcxGridHeaderPainter::DrawItemsFirst() { return LookAndFeelPainterOf(GetViewInfo())->PaintsHeaderItemsFirst(); }

void TcxGridGroupByBoxPainter::Paint() {
    TcxGridColumnContainerPainter::Paint();
    // Link lines come after the container so they lie over its items.
    DrawLinkLines();
}

void TcxGridGroupByBoxPainter::DrawBackground() {
    TcxCustomGridCellViewInfo* box = GetViewInfo();
    LookAndFeelPainterOf(box)->DrawGroupByBoxBackground(GetCanvas(), box->GetContentBounds(), false,
                                                        box->ViewParams.Color, box->GetBackgroundBitmap());
}

bool TcxGridGroupByBoxPainter::DrawItemsFirst() { return LookAndFeelPainterOf(GetViewInfo())->PaintsHeaderItemsFirst(); }

void TcxGridGroupByBoxPainter::DrawLinkLines() {
    auto* box = static_cast<TcxGridGroupByBoxViewInfo*>(GetViewInfo());
    // One pair of link-line rectangles per gap between neighbouring items, filled in clBtnText:
    // three items give gaps 0 and 1, so four rectangles; one item or none gives none.
    for (int i = 0; i + 1 < box->GetCount(); ++i) {
        GetCanvas()->FillRectSolid(box->GetLinkLineBounds(i, false), clBtnText);
        GetCanvas()->FillRectSolid(box->GetLinkLineBounds(i, true), clBtnText);
    }
}

void TcxGridFooterPainter::DrawBackground() {
    TcxCustomGridCellViewInfo* footer = GetViewInfo();
    // A copy of the view params carries the background bitmap, leaving the cell's own params as
    // they were.
    TcxViewParamsRec params = footer->ViewParams;
    params.Bitmap = footer->GetBackgroundBitmap();
    LookAndFeelPainterOf(footer)->DrawFooterBackground(GetCanvas(), footer->GetContentBounds(), params);
}

void TcxGridFooterPainter::DrawBorders() {
    auto* footer = static_cast<TcxGridFooterViewInfo*>(GetViewInfo());
    // The separator, when the footer has one, is drawn before the border around the cells area.
    if (footer->HasSeparator()) DrawSeparator();
    LookAndFeelPainterOf(footer)->DrawFooterBorder(GetCanvas(), footer->GetCellsAreaBounds());
}

void TcxGridFooterPainter::DrawSeparator() {
    auto* footer = static_cast<TcxGridFooterViewInfo*>(GetViewInfo());
    LookAndFeelPainterOf(footer)->DrawFooterSeparator(GetCanvas(), footer->GetSeparatorBounds());
}

bool TcxGridFooterPainter::DrawItemsFirst() { return LookAndFeelPainterOf(GetViewInfo())->PaintsFooterItemsFirst(); }

// ---- headers and footer cells ----

TcxGridColumnHeaderViewInfo* TcxGridColumnHeaderPainter::GetHeader() const {
    return static_cast<TcxGridColumnHeaderViewInfo*>(GetViewInfo());
}

void TcxGridColumnHeaderPainter::Paint() {
    TcxCustomGridCellPainter::Paint();
    DrawAreas();
    // The pressed look is drawn over the header and its areas, and only on the main canvas.
    if (IsMainCanvasInUse() && GetHeader()->IsPressed()) DrawPressed();
}

void TcxGridColumnHeaderPainter::DrawContent() {
    TcxGridColumnHeaderViewInfo* header = GetHeader();
    TcxButtonState state = cxbsNormal;
    // Away from the main canvas the state stays normal; on it a pressed header wins over the
    // button state. The background callback is set only when there is a bitmap, and tiles it over
    // the rectangle it is given.
    if (IsMainCanvasInUse()) state = header->IsPressed() ? cxbsPressed : header->GetButtonState();
    TBitmap* bitmap = header->GetBackgroundBitmap();
    TcxDrawBackgroundEvent onBackground;
    if (bitmap)
        onBackground = [bitmap](TcxCanvas* canvas, const TRect& r) {
            canvas->FillRectOrTile(r, bitmap, false);
            return true;
        };
    LookAndFeelPainterOf(header)->DrawHeader(GetCanvas(), header->Bounds, header->GetNeighbors(), header->Borders, state,
                                             HeaderTextOf(header, header->GetTextBounds()), onBackground);
}

void TcxGridColumnHeaderPainter::DrawAreas() {
    TcxGridColumnHeaderViewInfo* header = GetHeader();
    // With no areas the clip keeper is not created.
    if (header->GetAreaCount() == 0) return;
    TClipRegionKeeper keeper(GetCanvas());
    for (int i = 0; i < header->GetAreaCount(); ++i) header->GetArea(i)->Paint(GetCanvas());
}

void TcxGridColumnHeaderPainter::DrawPressed() {
    LookAndFeelPainterOf(GetHeader())->DrawHeaderPressed(GetCanvas(), GetHeader()->Bounds);
}

void TcxGridFooterCellPainter::DrawContent() {
    TcxGridColumnHeaderViewInfo* cell = GetHeader();
    TBitmap* bitmap = cell->GetBackgroundBitmap();
    TcxDrawBackgroundEvent onBackground;
    if (bitmap)
        onBackground = [bitmap](TcxCanvas* canvas, const TRect& r) {
            canvas->FillRectOrTile(r, bitmap, false);
            return true;
        };
    const TcxCustomLookAndFeelPainter* painter = LookAndFeelPainterOf(cell);
    // Text bounds come from the look-and-feel painter's footer cell bounds, not from the cell's
    // own text bounds.
    TcxHeaderText text = HeaderTextOf(cell, painter->GetFooterCellTextBounds(cell->Bounds));
    painter->DrawFooterCell(GetCanvas(), cell->Bounds, text, onBackground);
}

void TcxGridColumnHeaderSortingMarkPainter::DrawContent() {
    auto* mark = static_cast<TcxGridColumnHeaderSortingMarkViewInfo*>(GetViewInfo());
    LookAndFeelPainterOf(mark)->DrawSortingMark(GetCanvas(), mark->Bounds, mark->IsAscending());
}

void TcxGridColumnHeaderGlyphPainter::DrawContent() {
    auto* glyph = static_cast<TcxGridColumnHeaderGlyphViewInfo*>(GetViewInfo());
    // Nothing is drawn when the column has no header glyph; otherwise it goes at the top-left
    // corner of the bounds.
    if (TBitmap* bitmap = glyph->GetColumn()->GetHeaderGlyph())
        GetCanvas()->PaintTransparentGlyph(glyph->Bounds.Left, glyph->Bounds.Top, bitmap);
}

// ---- indicator ----

void TcxGridIndicatorPainter::Paint() {
    // The same order rule as for the column containers, but no borders are drawn here.
    TClipRegionKeeper keeper(GetCanvas());
    GetCanvas()->ClipIntersectRect(GetViewInfo()->Bounds);
    if (DrawItemsFirst()) {
        DrawItems();
        DrawContent();
    } else {
        DrawContent();
        DrawItems();
    }
}

void TcxGridIndicatorPainter::DrawItems() {
    auto* indicator = static_cast<TcxGridIndicatorViewInfo*>(GetViewInfo());
    for (int i = 0; i < indicator->GetItemCount(); ++i) {
        TcxCustomGridIndicatorItemViewInfo* item = indicator->GetItem(i);
        // Every item index below GetItemCount must give an item: the result is used without a null
        // check.
        if (item->IsCalculated() && !IsRectEmpty(item->Bounds)) item->Paint(GetCanvas());
    }
}

bool TcxGridIndicatorPainter::DrawItemsFirst() { return LookAndFeelPainterOf(GetViewInfo())->PaintsIndicatorItemsFirst(); }

bool TcxCustomGridIndicatorItemPainter::DrawBackgroundHandler(TcxCanvas* canvas, const TRect& r) {
    // The background callback that indicator items hand to the look-and-feel painter; it draws
    // their bitmap background.
    return DrawBitmapBackground(canvas, r);
}

void TcxGridIndicatorHeaderItemPainter::Paint() {
    TcxCustomGridIndicatorItemPainter::Paint();
    auto* item = static_cast<TcxGridIndicatorHeaderItemViewInfo*>(GetViewInfo());
    // The customization mark and, for a pressed item on the main canvas, the pressed look go over
    // the base painting.
    if (item->ShowsCustomizationButton()) DrawQuickCustomizationMark();
    if (IsMainCanvasInUse() && item->GetState() == gcsPressed)
        LookAndFeelPainterOf(item)->DrawHeaderPressed(GetCanvas(), item->Bounds);
}

void TcxGridIndicatorHeaderItemPainter::DrawContent() {
    TcxCustomGridCellViewInfo* item = GetViewInfo();
    const TcxButtonState state = IsMainCanvasInUse() ? item->GetButtonState() : cxbsNormal;
    TcxHeaderText text = HeaderTextOf(item, item->GetContentBounds());
    // The caption is cleared so the item is drawn as an empty header that keeps its font and
    // colours.
    text.Text.clear();
    LookAndFeelPainterOf(item)->DrawHeader(
        GetCanvas(), item->Bounds, 0, cxBordersAll, state, text,
        [this](TcxCanvas* canvas, const TRect& r) { return DrawBackgroundHandler(canvas, r); });
}

void TcxGridIndicatorHeaderItemPainter::DrawQuickCustomizationMark() {
    TcxCustomGridCellViewInfo* item = GetViewInfo();
    LookAndFeelPainterOf(item)->DrawIndicatorCustomizeMark(GetCanvas(), item->GetContentBounds(), item->ViewParams.TextColor);
}

void TcxGridIndicatorRowItemPainter::DrawContent() {
    auto* item = static_cast<TcxGridIndicatorRowItemViewInfo*>(GetViewInfo());
    LookAndFeelPainterOf(item)->DrawIndicatorItem(
        GetCanvas(), item->Bounds, item->GetIndicatorKind(), item->ViewParams.Color,
        [this](TcxCanvas* canvas, const TRect& r) { return DrawBackgroundHandler(canvas, r); });
}

void TcxGridIndicatorFooterItemPainter::DrawBorders() {
    auto* item = static_cast<TcxGridIndicatorFooterItemViewInfo*>(GetViewInfo());
    const TcxCustomLookAndFeelPainter* painter = LookAndFeelPainterOf(item);
    // The separator, when there is one, then the border of the part below it.
    if (item->HasSeparator()) painter->DrawFooterSeparator(GetCanvas(), item->GetSeparatorBounds());
    painter->DrawFooterBorder(GetCanvas(), item->GetContentBoundsBelowSeparator());
}

// ---- grid lines ----

void TcxGridLineList::Draw(TcxCanvas* canvas, TColor color) {
    // Each rectangle becomes one two-point line: a height of 1 means horizontal, from (Left, Top)
    // to (Right, Top); any other height gives a vertical line from (Left, Top) to (Left, Bottom).
    // For {10, 5, 50, 6} that is (10,5)-(50,5); for {10, 5, 11, 40}, (10,5)-(10,40). An empty list
    // returns before the pen is touched.
    if (lines_.empty()) return;
    std::vector<TPoint> points;
    std::vector<int> counts(lines_.size(), 2);
    points.reserve(lines_.size() * 2);
    for (const TRect& r : lines_) {
        points.push_back(TPoint{r.Left, r.Top});
        if (r.Bottom - r.Top == 1)
            points.push_back(TPoint{r.Right, r.Top});
        else
            points.push_back(TPoint{r.Left, r.Bottom});
    }
    // The list is emptied once the points are taken, so each collected line is drawn by one call
    // only; the pen is then set to solid, width 1, in the given colour.
    lines_.clear();
    canvas->CurrentPen()->SetStyle(TPenStyle::psSolid);
    canvas->CurrentPen()->SetWidth(1);
    canvas->CurrentPen()->SetColor(color);
    canvas->PaintPolyPolyline(points, counts);
}

} // namespace zorvy
