// TcxControl as the host of its two floating scroll bars and size grip: creation and placement, the
// pending parameters a descendant reports, the recalculation that settles the bars' visibility,
// system size changes, and wheel scrolling.
#include "controls/foundation/control/Control.h"

#include "controls/foundation/scrollbars/ControlScrollBar.h"
#include "controls/foundation/services/SettingsController.h"
#include "platform/classlib/Forms.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Painting.h"
#include "platform/win/Styles.h"
#include "platform/win/SystemInfo.h"

namespace zorvy {

// ---- The bars ----

void TcxControl::CreateScrollBars() {
    // Creation runs once. Both bars share one scroll handler, the size grip starts hidden, and the
    // control registers with the settings controller; DestroyScrollBars undoes this.
    if (!UsesScrollBars() || hScrollBar_) return;
    auto onScroll = [this](TObject* sender, TScrollCode code, int& pos) { HandleScrollBarScroll(sender, code, pos); };
    hScrollBar_ = new TcxControlScrollBar(this);
    hScrollBar_->SetKind(sbHorizontal);
    hScrollBar_->OnScroll = onScroll;
    vScrollBar_ = new TcxControlScrollBar(this);
    vScrollBar_->SetKind(sbVertical);
    vScrollBar_->OnScroll = onScroll;
    sizeGrip_ = new TcxSizeGrip(this);
    sizeGrip_->SetVisible(false);
    GetSettingsController()->AddControl(this);
}

void TcxControl::DestroyScrollBars() {
    if (!hScrollBar_) return;
    // Uses Find rather than Get, so no controller is created just to unregister from it.
    if (TcxSettingsController* controller = FindSettingsController()) controller->RemoveControl(this);
    // The grip and bars are freed in reverse order of creation and their pointers nulled, so a
    // null hScrollBar_ again means there are no bars.
    FreeAndNil(sizeGrip_);
    FreeAndNil(vScrollBar_);
    FreeAndNil(hScrollBar_);
}

void TcxControl::RebuildScrollBars() {
    if (UsesScrollBars()) {
        CreateScrollBars();
        // Bars are given this control as parent only once the window handle exists.
        if (HandleAllocated()) AttachScrollBars();
    } else {
        DestroyScrollBars();
    }
}

void TcxControl::AttachScrollBars() {
    if (!UsesScrollBars() || !hScrollBar_) return;
    hScrollBar_->SetParent(this);
    vScrollBar_->SetParent(this);
    sizeGrip_->SetParent(this);
}

void TcxControl::BringScrollBarsToFront() {
    if (!hScrollBar_) return;
    hScrollBar_->BringToFront();
    vScrollBar_->BringToFront();
    sizeGrip_->BringToFront();
}

bool TcxControl::HorzScrollBarShown() const {
    if (!UsesScrollBars() || !hScrollBar_) return false;
    // During the parameter calculation the pending visibility is reported, so
    // ComputeScrollBarParams sees the layout being tried rather than the current one.
    return calculatingScrollParams_ ? hScrollBar_->Pending.Visible : hScrollBar_->IsShown();
}

bool TcxControl::VertScrollBarShown() const {
    if (!UsesScrollBars() || !vScrollBar_) return false;
    return calculatingScrollParams_ ? vScrollBar_->Pending.Visible : vScrollBar_->IsShown();
}

TRect TcxControl::CalcHorzScrollBarRect() const {
    TRect r = GetContentBounds();
    // The horizontal bar sits just below the content bounds, one bar high; the vertical bar sits
    // just to their right.
    r.Top = r.Bottom;
    r.Bottom = r.Top + hScrollBar_->GetHeight();
    return r;
}

TRect TcxControl::CalcVertScrollBarRect() const {
    TRect r = GetContentBounds();
    r.Left = r.Right;
    r.Right = r.Left + vScrollBar_->GetWidth();
    return r;
}

TRect TcxControl::CalcSizeGripRect() const {
    const TRect v = CalcVertScrollBarRect(), h = CalcHorzScrollBarRect();
    // The grip fills the corner where the two strips meet, taking its columns from the vertical
    // bar and its rows from the horizontal one.
    return {v.Left, h.Top, v.Right, h.Bottom};
}

void TcxControl::PlaceScrollBars() {
    if (!hScrollBar_) return;
    // Only shown bars and a visible grip are moved.
    if (hScrollBar_->IsShown()) hScrollBar_->SetBoundsRect(CalcHorzScrollBarRect());
    if (vScrollBar_->IsShown()) vScrollBar_->SetBoundsRect(CalcVertScrollBarRect());
    if (sizeGrip_->GetVisible()) sizeGrip_->SetBoundsRect(CalcSizeGripRect());
}

void TcxControl::UpdateScrollBarWindows() {
    if (!UsesScrollBars() || !hScrollBar_) return;
    if (hScrollBar_->IsShown()) hScrollBar_->UpdateControlState();
    if (vScrollBar_->IsShown()) vScrollBar_->UpdateControlState();
    if (sizeGrip_->GetVisible()) sizeGrip_->UpdateControlState();
}

void TcxControl::SetScrollBarsMode(TScrollStyle value) {
    if (value == scrollBarsMode_) return;
    scrollBarsMode_ = value;
    GeometryChanged();
}

// ---- Parameters and recalculation ----

void TcxControl::SetScrollBarInfo(TScrollBarKind kind, int min, int max, int step, int page, int pos,
                                  bool allowShow, bool allowHide) {
    TcxControlScrollBar* bar = kind == sbHorizontal ? hScrollBar_ : vScrollBar_;
    if (!bar) return;
    auto& p = bar->Pending;
    // A bar may show only if the mode covers its direction; ssBoth covers both directions.
    const bool modeIncludes = scrollBarsMode_ == ssBoth ||
                              scrollBarsMode_ == (kind == sbHorizontal ? ssHorizontal : ssVertical);
    p.MayShow = allowShow && modeIncludes;
    p.MayHide = allowHide;
    // Visible is reset on every report, so a bar that may not show stays hidden.
    p.Visible = false;
    if (!p.MayShow) return;
    // Example: min 0 and max 99 give a range of 100, and a page of 100 or more means everything
    // fits.
    if (max < min || page >= max - min + 1 || pos < min) {
        // Nothing to scroll (or nonsense): hidden, or shown disabled when the bar may not hide.
        if (!allowHide) {
            p.Visible = true;
            p.Enabled = false;
        }
        return;
    }
    p.Min = min;
    p.Max = max;
    p.Position = pos;
    p.Page = page;
    // Step and page are narrowed to 16 bits for the small and large changes.
    p.SmallChange = static_cast<std::int16_t>(step);
    p.LargeChange = static_cast<std::int16_t>(page);
    p.Enabled = true;
    p.Visible = true;
}

void TcxControl::LockScrollBars() {
    // The first lock clears the flag, so the final unlock recalculates only if a recalculation was
    // asked for during this lock.
    if (scrollBarsLockCount_ == 0) scrollBarsUpdateNeeded_ = false;
    ++scrollBarsLockCount_;
}

void TcxControl::UnlockScrollBars() {
    // Unbalanced unlocks are ignored.
    if (scrollBarsLockCount_ <= 0) return;
    if (--scrollBarsLockCount_ == 0 && scrollBarsUpdateNeeded_) RecalculateScrollBars();
}

void TcxControl::RecalculateScrollBars() {
    if (!UsesScrollBars() || !hScrollBar_) return;
    // While locked, the request is only recorded.
    if (scrollBarsLockCount_ >= 1) {
        scrollBarsUpdateNeeded_ = true;
        return;
    }
    // A nested call arises when applying or placing the bars triggers another recalculation. Only
    // the outermost call records the visibility it started with.
    const bool nested = updatingScrollBars_;
    if (!nested) {
        initialHScrollBarVisible_ = hScrollBar_->IsShown();
        initialVScrollBarVisible_ = vScrollBar_->IsShown();
    }
    TWeakLink<TcxControl> self(this);
    updatingScrollBars_ = true;
    // On exit the nesting flag is restored, and the outermost call clears the settled flag so the
    // next recalculation computes afresh.
    TScopeGuard restore{[&] {
        if (!self) return;
        updatingScrollBars_ = nested;
        if (!nested) scrollParamsSettled_ = false;
    }};
    const bool hAtEntry = hScrollBar_->IsShown(), vAtEntry = vScrollBar_->IsShown();
    auto& h = hScrollBar_->Pending;
    auto& v = vScrollBar_->Pending;
    if (!scrollParamsSettled_) {
        if (!calculatingScrollParams_) {
            calculatingScrollParams_ = true;
            TScopeGuard clearCalculatingScrollParams{[&] { calculatingScrollParams_ = false; }};
            h.Visible = v.Visible = false;
            bool hBefore, vBefore;
            // Each pass lets the descendant report parameters against the other bar's pending
            // visibility. The loop repeats until neither bar's visibility changes between passes.
            do {
                hBefore = h.Visible;
                vBefore = v.Visible;
                ComputeScrollBarParams();
            } while (hBefore != h.Visible || vBefore != v.Visible);
            // Each bar may be needed only because the other takes its space.
            const int hGain = vScrollBar_->GetWidth(), vGain = hScrollBar_->GetHeight();
            // Example: a horizontal range of 500, a page of 490 and a vertical bar 17 wide give
            // 507 >= 500. Once both bars pass this test, both are reported again with the larger
            // pages and hide.
            if (h.Visible && v.Visible && h.Enabled && v.Enabled && h.MayHide && v.MayHide &&
                IsPixelScrolling(sbHorizontal) && IsPixelScrolling(sbVertical) &&
                h.Page + hGain >= h.Max - h.Min + 1 && v.Page + vGain >= v.Max - v.Min + 1) {
                // Copies are taken because SetScrollBarInfo rewrites the very pending fields it is
                // given.
                const auto hp = h, vp = v;
                SetScrollBarInfo(sbHorizontal, hp.Min, hp.Max, hp.SmallChange, hp.Page + hGain, hp.Position,
                                 hp.MayShow, hp.MayHide);
                SetScrollBarInfo(sbVertical, vp.Min, vp.Max, vp.SmallChange, vp.Page + vGain, vp.Position,
                                 vp.MayShow, vp.MayHide);
            }
        }
        // scrollParamsSettled_ stays set until the outermost call exits, so further nested calls
        // skip the calculation and only place the bars.
        if (nested && h.Visible == initialHScrollBarVisible_ && v.Visible == initialVScrollBarVisible_) {
            // The visibility keeps flipping: keep the first state; a bar that would change is shown
            // disabled.
            scrollParamsSettled_ = true;
            for (auto [bar, initial] : {std::pair{hScrollBar_, initialHScrollBarVisible_},
                                        std::pair{vScrollBar_, initialVScrollBarVisible_}}) {
                if (bar->IsShown() == initial) continue;
                bar->SetEnabled(false);
                bar->SetShown(true);
            }
        } else {
            // Otherwise the calculated pending parameters are moved onto the real bars.
            hScrollBar_->ApplyPendingParams();
            vScrollBar_->ApplyPendingParams();
        }
    }
    // A change in either bar's visibility since entry alters the content area, so the whole
    // geometry is redone. Otherwise the grip shows only when both bars do, and everything is
    // placed.
    if (hScrollBar_->IsShown() != hAtEntry || vScrollBar_->IsShown() != vAtEntry) {
        GeometryChanged();
    } else {
        sizeGrip_->SetVisible(hScrollBar_->IsShown() && vScrollBar_->IsShown());
        PlaceScrollBars();
        if (KeepsScrollBarsOnTop()) BringScrollBarsToFront();
    }
}

void TcxControl::HandleScrollMetricsChanged(TMessage&) {
    if (!UsesScrollBars() || !hScrollBar_) return;
    // Bar thickness follows the system metrics, and geometry is redone only when either value
    // differs.
    const int height = GetSystemMetrics(SM_CYHSCROLL), width = GetSystemMetrics(SM_CXVSCROLL);
    if (hScrollBar_->GetHeight() == height && vScrollBar_->GetWidth() == width) return;
    hScrollBar_->SetHeight(height);
    vScrollBar_->SetWidth(width);
    GeometryChanged();
}

// ---- Scrolling ----

void TcxControl::HandleScrollBarScroll(TObject* sender, TScrollCode code, int& pos) {
    // The sender is one of the bars built in CreateScrollBars, and its kind picks the scroll
    // direction.
    ScrollContent(static_cast<TcxScrollBar*>(sender)->GetKind(), code, pos);
}

void TcxControl::ScrollContentInDirection(int direction) {
    if (direction == 0 || !UsesScrollBars() || !hScrollBar_) return;
    // Direction codes 1 and 2 are horizontal, 3 and 4 vertical; 1 and 3 send scLineUp, 2 and 4
    // send scLineDown, and 0 does nothing.
    const bool horizontal = direction == 1 || direction == 2;
    int pos = (horizontal ? hScrollBar_ : vScrollBar_)->GetPosition();
    TWeakLink<TcxControl> self(this);
    ScrollContent(horizontal ? sbHorizontal : sbVertical, direction == 1 || direction == 3 ? scLineUp : scLineDown,
                  pos);
    // Repaints at once, so each step of a multi-line wheel scroll appears.
    if (self) Update();
}

void TcxControl::ScrollWindowContent(int dx, int dy, const TRect& r) {
    // The drag image is hidden while the window content moves and shown again on every exit, so no
    // image pixels are scrolled along.
    HideDragImage();
    TScopeGuard showDragImage{[&] { ShowDragImage(); }};
    if (HandleAllocated())
        ScrollWindowEx(handle_, dx, dy, &r, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
}

int TcxControl::GetWheelScrollKind() const {
    // Returns 2, meaning vertical wheel scrolling, only while the vertical bar is shown; otherwise
    // it returns 0, meaning none.
    return VertScrollBarShown() ? 2 : 0;
}

bool TcxControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    TWeakLink<TcxControl> self(this);
    if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    // If the inherited handler freed the control, the wheel counts as handled.
    if (!self) return true;
    const int kind = GetWheelScrollKind();
    if (kind == 0) return false;
    // Example: kind 2 with a positive delta gives direction 3, a vertical line up; any other
    // non-zero kind scrolls horizontally.
    const int direction = kind == 2 ? (wheelDelta > 0 ? 3 : 4) : (wheelDelta > 0 ? 1 : 2);
    // One line per configured wheel line, whatever the size of the delta.
    const int lines = Mouse ? Mouse->GetWheelScrollLines() : 3;
    // Stops early if a scroll step frees the control.
    for (int i = 0; i < lines && self; ++i)
        ScrollContentInDirection(direction);
    return true;
}

} // namespace zorvy
