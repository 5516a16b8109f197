// The view's paint pass: clip saved, cells painted by the descendant, the uncovered background
// filled, the clip restored; and its invalidation and focus rectangle.
#include "controls/grid/view/ViewPainter.h"

#include "controls/foundation/graphics/Canvas.h"
#include "controls/grid/view/CellViewInfo.h"
#include "controls/grid/view/CustomView.h"
#include "controls/grid/view/GridSite.h"
#include "controls/grid/view/ViewController.h"
#include "controls/grid/view/ViewInfo.h"
#include "platform/gdi/Region.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

TcxCustomGridPainter::~TcxCustomGridPainter() = default;

TcxCanvas* TcxCustomGridPainter::GetCanvas() const {
    // During Paint the canvas passed in is used. Outside a pass the view info's canvas is used,
    // which may be null.
    if (canvas_) return canvas_;
    TcxCustomGridViewInfo* viewInfo = GetViewInfo();
    return viewInfo ? viewInfo->GetCanvas() : nullptr;
}

TcxCustomGridViewInfo* TcxCustomGridPainter::GetViewInfo() const {
    // Outside a pass the view's current view info is used, so a view must be present.
    return viewInfo_ ? viewInfo_ : GetGridView()->GetViewInfo();
}

void TcxCustomGridPainter::Paint(TcxCanvas* canvas, TcxCustomGridViewInfo* viewInfo) {
    // For the rest of the pass, GetCanvas and GetViewInfo return these members.
    canvas_ = canvas;
    viewInfo_ = viewInfo;
    painting_ = true;
    TcxCustomGridController* controller = GetController();
    // Whatever a handler raises, the canvas gets its clip back and the pass leaves no state behind; the
    // controller's AfterPaint error is dropped only while the painting's own error is on its way.
    TScopeGuard endPass{[this] {
        canvas_ = nullptr;
        viewInfo_ = nullptr;
        painting_ = false;
    }};
    // Scope guards run in reverse order. So the controller's AfterPaint runs while canvas_ and
    // viewInfo_ are still set, and endPass clears them afterwards.
    TScopeGuard afterPaint{[controller] {
        if (controller) controller->AfterPaint();
    }};
    try {
        if (controller) controller->BeforePaint();
        BeforePaint();
        PaintContent();
        AfterPaint();
    } catch (...) { // only on failure: AfterPaint gives the clip back on the normal path
        // The painter's own AfterPaint at 199 was not reached, so its cleanup is repeated here
        // without drawing the background. GetCanvas still works because endPass has not run yet.
        backgroundRegion_.reset();
        if (oldClipRegion_) GetCanvas()->ApplyClipRegion(oldClipRegion_.release());
        throw;
    }
}

void TcxCustomGridPainter::BeforePaint() {
    TcxCanvas* canvas = GetCanvas();
    // The saved clip is what AfterPaint, or the catch block in Paint, puts back at the end of the
    // pass.
    oldClipRegion_.reset(canvas->CopyClipRegion());
    // The region starts as the whole view. Each part painted is cut out through
    // ExcludeFromBackground, so DrawBackground fills only what is left uncovered.
    backgroundRegion_.reset(TcxRegion::CreateFromRect(GetViewInfo()->GetBounds()));
    // The design selector is painted first and removed from the background like any cell.
    if (TcxGridDesignSelectorViewInfo* selector = GetViewInfo()->GetDesignSelector()) {
        selector->Paint(canvas);
        ExcludeFromBackground(selector->Bounds);
    }
}

void TcxCustomGridPainter::AfterPaint() {
    // The background is drawn last, once every painted part has been subtracted.
    DrawBackground();
    backgroundRegion_.reset();
    if (oldClipRegion_) GetCanvas()->ApplyClipRegion(oldClipRegion_.release());
}

void TcxCustomGridPainter::ExcludeFromBackground(const TRect& r) {
    // Outside a pass there is no background region, so this call does nothing.
    if (backgroundRegion_) backgroundRegion_->CombineWith(TcxRegion::CreateFromRect(r), roSubtract);
}

void TcxCustomGridPainter::DrawBackground() {
    if (!backgroundRegion_) return;
    TcxCanvas* canvas = GetCanvas();
    TcxCustomGridViewInfo* viewInfo = GetViewInfo();
    if (TBitmap* bitmap = viewInfo->GetBackgroundBitmap()) {
        // The bitmap is tiled over the whole bounds but clipped to the remaining background
        // region. The clip copied just before is restored afterwards.
        TcxRegion* clip = canvas->CopyClipRegion();
        TcxRegion* background = TcxRegion::CreateEmpty();
        background->CombineWith(backgroundRegion_.get(), roSet, false);
        canvas->ApplyClipRegion(background, roIntersect);
        canvas->FillRectOrTile(viewInfo->GetBounds(), bitmap, false);
        canvas->ApplyClipRegion(clip);
        return;
    }
    canvas->FillRegionHandle(backgroundRegion_->GetHandle(), viewInfo->GetBackgroundColor());
}

void TcxCustomGridPainter::DrawFocusRect(const TRect& r, bool hideFocusRect) {
    TcxCanvas* canvas = GetCanvas();
    if (GetGridView()->IsControlFocused()) {
        canvas->PaintFocusRect(r);
        return;
    }
    // hideFocusRect only suppresses the inverted frame on an unfocused control. A focused control
    // always gets the focus rectangle.
    if (hideFocusRect) return;
    // The four strips do not overlap, so no pixel is inverted twice. For r = (0,0,10,5), the top
    // and bottom strips cover rows 0 and 4 across x 0–9, and the side strips cover columns 0 and 9
    // over rows 1–3.
    canvas->InvertRect(TRect{r.Left, r.Top, r.Right, r.Top + 1});
    canvas->InvertRect(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom});
    canvas->InvertRect(TRect{r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1});
    canvas->InvertRect(TRect{r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1});
}

void TcxCustomGridPainter::Invalidate() {
    if (TcxGridSite* site = static_cast<TcxGridSite*>(GetSite())) site->Invalidate();
}

void TcxCustomGridPainter::InvalidateRect(const TRect& r) {
    if (TcxControl* site = GetSite()) site->InvalidateArea(r, false);
}

void TcxCustomGridPainter::InvalidateRegion(const TcxRegion* region) {
    // A null region, or one without a handle, invalidates nothing.
    if (TcxControl* site = GetSite()) if (region && region->GetHandle()) site->InvalidateRegionArea(&region->GetHandle()->region, false);
}

} // namespace zorvy
