// The cell painter's steps and the design selector's painter.
#include "controls/grid/view/CellPainter.h"

#include "controls/grid/view/CellViewInfo.h"
#include "platform/classlib/Bitmap.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

// True when this painter draws on the same canvas its view info reports as its own.
bool TcxCustomGridCellPainter::IsMainCanvasInUse() const {
    return canvas_ == viewInfo_->GetCanvas();
}

// A cell whose paint bounds the canvas does not show is skipped entirely. The cell's bounds are
// excluded from the clip only after painting, so later cells cannot overdraw it.
void TcxCustomGridCellPainter::PaintAll() {
    if (!IsVisible()) return;
    BeforePaint();
    Paint();
    AfterPaint();
    if (ExcludeFromClipRect()) DoExcludeFromClipRect();
}

bool TcxCustomGridCellPainter::IsVisible() {
    return canvas_->RectIsVisible(viewInfo_->GetPaintBounds());
}

// The design selection is drawn last, over the content and borders.
void TcxCustomGridCellPainter::AfterPaint() {
    if (NeedsDesignSelection()) DrawDesignSelection(canvas_, viewInfo_);
}

// Skipped unless the cell is design-selected and the canvas is the view info's own canvas.
void TcxCustomGridCellPainter::DrawDesignSelection(TcxCanvas* canvas, TcxCustomGridCellViewInfo* viewInfo) {
    if (viewInfo->IsDesignSelected() && canvas == viewInfo->GetCanvas())
        canvas->PaintNestedFocusRects(viewInfo->GetDesignSelectionBounds(), viewInfo->GetDesignSelectionWidth());
}

// Excludes Bounds, not the paint bounds used by IsVisible.
void TcxCustomGridCellPainter::DoExcludeFromClipRect() {
    canvas_->ClipExcludeRect(viewInfo_->Bounds);
}

// The view params are copied, and the scope guard puts them back even when a custom-draw handler
// raises. Borders are drawn after the restore, whether or not the handler drew the content.
void TcxCustomGridCellPainter::Paint() {
    TcxPartParams saved;
    viewInfo_->GetViewParamsCopy(saved);
    {
        // A handler that only changed colours changes them for this paint only.
        TScopeGuard restoreParams{[this, &saved] { viewInfo_->SetViewParams(saved); }};
        if (!viewInfo_->CustomDraw(canvas_)) DrawContent();
    }
    DrawBorders();
}

// The background needs HasBackground and no custom background handler that drew it. The text is
// drawn in both cases.
void TcxCustomGridCellPainter::DrawContent() {
    if (viewInfo_->HasBackground() && !viewInfo_->CustomDrawBackground(canvas_)) DrawBackground();
    DrawText();
}

void TcxCustomGridCellPainter::DrawBackground() {
    DrawBackgroundRect(viewInfo_->GetContentBounds());
}

// The background bitmap path returns without touching the brush. The colour path sets the brush
// from ViewParams.Color and fills with no bitmap.
void TcxCustomGridCellPainter::DrawBackgroundRect(const TRect& r) {
    if (viewInfo_->HasBackgroundBitmap()) {
        DrawBitmapBackground(canvas_, r);
        return;
    }
    canvas_->UseBrushColor(viewInfo_->ViewParams.Color);
    canvas_->FillRectOrTile(r, nullptr, false);
}

bool TcxCustomGridCellPainter::DrawBitmapBackground(TcxCanvas* canvas, const TRect& r) {
    // An empty bitmap would fill with whatever colour the brush last had.
    TBitmap* bitmap = viewInfo_->GetBackgroundBitmap();
    if (!bitmap || bitmap->Empty()) return false;
    canvas->FillRectOrTile(r, bitmap, false);
    return true;
}

// Each border is a solid fill of GetBorderBounds(side) in that side's border colour.
void TcxCustomGridCellPainter::DrawBorder(TcxBorder side) {
    canvas_->UseBrushColor(viewInfo_->GetBorderColor(side));
    canvas_->FillRectOrTile(viewInfo_->GetBorderBounds(side), nullptr, false);
}

// Sides are drawn left, top, right, bottom, each only when its bit is set in Borders.
void TcxCustomGridCellPainter::DrawBorders() {
    for (TcxBorder side : {bLeft, bTop, bRight, bBottom})
        if (viewInfo_->Borders & cxBorder(side)) DrawBorder(side);
}

// An empty text draws nothing and leaves the brush untouched. The font is replaced only when
// ViewParams has one. The brush is cleared so the text leaves the background visible, then set
// back to solid.
void TcxCustomGridCellPainter::DrawText() {
    const std::string text = viewInfo_->GetText();
    if (text.empty()) return;
    const TRect r = viewInfo_->GetTextBounds();
    if (viewInfo_->ViewParams.Font) canvas_->AssignFont(viewInfo_->ViewParams.Font);
    canvas_->CurrentFont()->SetColor(viewInfo_->ViewParams.TextColor);
    canvas_->CurrentBrush()->SetStyle(bsClear);
    PrepareCanvasForDrawText();
    canvas_->PaintText(text, r, viewInfo_->GetTextAttributes(true), true);
    UnprepareCanvasForDrawText();
    canvas_->CurrentBrush()->SetStyle(bsSolid);
}

// ---- design selector ----

void TcxGridDesignSelectorPainter::DoExcludeFromClipRect() {
    auto* selector = static_cast<TcxGridDesignSelectorViewInfo*>(GetViewInfo());
    if (!selector->GetRegion()) return;
    TcxRegion* clip = GetCanvas()->CopyClipRegion();
    TcxRegion* triangle = TcxRegion::CreateEmpty();
    triangle->CombineWith(selector->GetRegion(), roSet, false);
    clip->CombineWith(triangle, roSubtract);
    GetCanvas()->ApplyClipRegion(clip);
}

// The region is filled with Color and framed with TextColor. The mark is drawn in TextColor even
// when there is no region.
void TcxGridDesignSelectorPainter::Paint() {
    auto* selector = static_cast<TcxGridDesignSelectorViewInfo*>(GetViewInfo());
    const TcxPartParams& params = selector->ViewParams;
    if (selector->GetRegion()) GetCanvas()->FillAndFrameRegion(selector->GetRegion(), params.Color, params.TextColor);
    DrawMark(params.TextColor);
}

// The mark is a one-pixel vertical line, then horizontal lines every 2 pixels, each 2 pixels
// shorter than the last. With Bounds {0,0,20,20}: r becomes {3,3,12,12}, the vertical line is
// {3,3,4,12}, and 4 lines follow at y 3, 5, 7, 9 with rights 12, 10, 8, 6.
void TcxGridDesignSelectorPainter::DrawMark(TColor color) {
    TRect r = GetViewInfo()->Bounds;
    r.Left += 3;
    r.Top += 3;
    r.Right -= 8;
    r.Bottom -= 8;
    GetCanvas()->UseBrushColor(color);
    GetCanvas()->FillRectOrTile(TRect{r.Left, r.Top, r.Left + 1, r.Bottom}, nullptr, false);
    ++r.Left;
    for (int i = (r.Bottom - r.Top) / 2; i > 0; --i) {
        GetCanvas()->FillRectOrTile(TRect{r.Left, r.Top, r.Right, r.Top + 1}, nullptr, false);
        r.Top += 2;
        r.Right -= 2;
    }
}

} // namespace zorvy
