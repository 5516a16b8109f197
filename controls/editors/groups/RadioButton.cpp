// The painter-drawn radio button: mouse state, owner-drawn face, caption, focus and popup menu.
#include "controls/editors/groups/RadioButton.h"

#include "controls/foundation/containers/Container.h"
#include "controls/foundation/containers/ContainerViewInfo.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/graphics/CanvasRoutines.h"
#include "controls/foundation/lookandfeel/LookAndFeel.h"
#include "controls/foundation/painters/PainterResources.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "platform/classlib/Menus.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/OwnerDraw.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/Styles.h"
#include "platform/win/Windows.h"

namespace zorvy {

// Maps the radio button's state to the painter's button state. rbsNormal and any other state
// become cxbsNormal.
TcxButtonState RadioButtonPainterState(TcxRadioButtonState state) {
    switch (state) {
    case rbsDisabled: return cxbsDisabled;
    case rbsHot: return cxbsHot;
    case rbsPressed: return cxbsPressed;
    default: return cxbsNormal;
    }
}

TcxRadioButton::TcxRadioButton(TComponent* owner)
    : TRadioButton(owner),
      controlCanvas_(std::make_unique<TCanvas>()),
      canvas_(std::make_unique<TcxCanvas>(controlCanvas_.get())),
      lookAndFeel_(std::make_unique<TcxLookAndFeel>(this)) {
    ControlStyle |= csDoubleClicks;
    // Any look-and-feel change goes through LookAndFeelChanged.
    lookAndFeel_->OnChanged = [this](TcxLookAndFeel*, TcxLookAndFeelValues) { LookAndFeelChanged(); };
    SetParentBackground(true);
    // Only a checked radio button is a tab stop.
    SetTabStop(false);
    NeedRadioButtonImageList();
}

TcxRadioButton::~TcxRadioButton() {
    // Tracking is stopped so the tracker holds no reference to a destroyed control.
    StopMouseTracking(this);
}

void TcxRadioButton::SetLookAndFeel(TcxLookAndFeel* value) {
    lookAndFeel_->Assign(value);
}

void TcxRadioButton::SetPopupMenu(TComponent* value) {
    // Only a TPopupMenu or an IcxPopupMenuComponent is kept; anything else is treated as null.
    if (!dynamic_cast<TPopupMenu*>(value) && !dynamic_cast<IcxPopupMenuComponent*>(value)) value = nullptr;
    if (popupMenu_ == value) return;
    // The old menu's free notification is removed and the new one's requested. When the menu is
    // destroyed, Notification then clears the pointer.
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = value;
    if (value) value->FreeNotification(this);
}

void TcxRadioButton::Notification(TComponent* component, TOperation operation) {
    TRadioButton::Notification(component, operation);
    if (operation == opRemove && component == popupMenu_) SetPopupMenu(nullptr);
}

void TcxRadioButton::SetTransparent(bool value) {
    if (value == transparent_) return;
    transparent_ = value;
    Invalidate();
}

void TcxRadioButton::SetAlignment(TAlignment value) {
    if (value == alignment_) return;
    alignment_ = value;
    Invalidate();
}

void TcxRadioButton::SetWordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    Invalidate();
}

bool TcxRadioButton::Focused() const {
    // At design time the control never reports focus, so no focus rectangle is painted in the
    // designer.
    return !HasState(csDesigning) && TRadioButton::Focused();
}

void TcxRadioButton::Invalidate() {
    // Only the client area is invalidated, without erasing. Before the window exists, this does
    // nothing.
    if (HandleAllocated()) InvalidateWindowArea(GetHandle(), GetClientRect(), false);
}

void TcxRadioButton::CreateParams(TCreateParams& params) {
    TRadioButton::CreateParams(params);
    // The button-type bits are replaced with BS_OWNERDRAW, so the face is painted by the
    // CN_DRAWITEM branch of Dispatch.
    params.style = (params.style & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

void TcxRadioButton::CreateWnd() {
    TRadioButton::CreateWnd();
    // The cursor may already be over the new window, so the hot state is worked out at once.
    RefreshMouseState();
}

// ---- mouse state ----

void TcxRadioButton::RefreshMouseState() {
    if (!HandleAllocated()) return;
    TPoint p;
    // The cursor's screen position is read, and the current keyboard and mouse buttons supply the
    // shift state.
    GetCursorPos(p);
    UpdateMouseState(0, KeyboardStateToShiftState(), ScreenToClient(p));
}

void TcxRadioButton::SetState(TcxRadioButtonState value) {
    if (value == state_) return;
    state_ = value;
    // Only the glyph depends on the state, so only its rectangle, grown by 1 pixel on each side,
    // is repainted. buttonRect_ is the one computed during the last paint.
    TRect r = buttonRect_;
    InflateRect(r, 1, 1);
    if (HandleAllocated()) InvalidateWindowArea(GetHandle(), r, false);
}

// The first parameter is not used. The state is decided in order: disabled, design time, mouse
// captured, plain hover.
void TcxRadioButton::UpdateMouseState(int, TShiftState shift, TPoint p) {
    const TRect r{0, 0, GetWidth(), GetHeight()};
    const bool inside = PtInRect(r, p);
    TcxRadioButtonState state;
    if (!GetEnabled())
        state = rbsDisabled;
    else if (HasState(csDesigning))
        state = rbsNormal;
    else if (HandleAllocated() && GetCapture() == GetHandle())
        state = inside ? rbsPressed : rbsHot;
    else
        state = inside && (shift & (ssShift | ssAlt | ssCtrl | ssLeft | ssRight | ssMiddle)) == 0 ? rbsHot : rbsNormal;
    SetState(state);
}

void TcxRadioButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TRadioButton::MouseDown(button, shift, x, y);
    UpdateMouseState(static_cast<int>(button) + 1, shift, {x, y});
}

void TcxRadioButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TRadioButton::MouseUp(button, shift, x, y);
    UpdateMouseState(static_cast<int>(button) + 1, shift, {x, y});
}

void TcxRadioButton::MouseMove(TShiftState shift, int x, int y) {
    TRadioButton::MouseMove(shift, x, y);
    UpdateMouseState(0, shift, {x, y});
    // Tracking is restarted on each move, so leaving is noticed through MouseTrackingLeft even
    // without CM_MOUSELEAVE.
    StartMouseTracking(this, TRect{0, 0, GetWidth(), GetHeight()}, this);
}

void TcxRadioButton::MouseEnter() {
    RefreshMouseState();
    StartMouseTracking(this, TRect{0, 0, GetWidth(), GetHeight()}, this);
}

void TcxRadioButton::MouseLeave() {
    // The point (-1, -1) lies outside the control, so the state falls to normal, or disabled.
    UpdateMouseState(0, 0, {-1, -1});
    StopMouseTracking(this);
}

void TcxRadioButton::MouseTrackingLeft() {
    MouseLeave();
}

// ---- focus and popup ----

void TcxRadioButton::DoEnter() {
    TRadioButton::DoEnter();
    // Entering focus checks an unchecked button. The early return covers a button already checked,
    // and also re-entry while clicks are disabled.
    if (GetChecked() || ClicksDisabled) return;
    {
        // Clicks are suppressed while SetChecked runs, so exactly one Click follows below, and
        // none while loading. The guard re-enables clicks even if SetChecked throws.
        ClicksDisabled = true;
        TScopeGuard enable{[&] { ClicksDisabled = false; }};
        SetChecked(true);
    }
    if (!HasState(csLoading)) Click();
}

void TcxRadioButton::Click() {
    if (!ClicksDisabled) TRadioButton::Click();
}

void TcxRadioButton::DoContextPopup(TPoint mousePos, bool& handled) {
    TRadioButton::DoContextPopup(mousePos, handled);
    // The base handlers get the first chance.
    if (handled) return;
    // A keyboard-invoked menu arrives as (-1, -1) and is shown at the control's top-left corner.
    const bool keyboard = mousePos.X == -1 && mousePos.Y == -1;
    const TPoint screen = ClientToScreen(keyboard ? TPoint{0, 0} : mousePos);
    handled = ShowPopupMenuAt(popupMenu_, screen.X, screen.Y);
}

bool TcxRadioButton::ShowPopupMenuAt(TComponent* menu, int x, int y) {
    return ShowPopupMenu(this, menu, x, y);
}

void TcxRadioButton::WMContextMenu(TMessage& m) {
    // A message already handled is left alone.
    if (m.Result != 0) return;
    if (HasState(csDesigning)) {
        TRadioButton::WMContextMenu(m);
        return;
    }
    TPoint p{GetXLParam(m.LParam), GetYLParam(m.LParam)};
    // A mouse position outside the client area goes to the base handling.
    if (p.X != -1 || p.Y != -1) {
        p = ScreenToClient(p);
        if (!PtInRect(GetClientRect(), p)) {
            TRadioButton::WMContextMenu(m);
            return;
        }
    }
    bool handled = false;
    DoContextPopup(p, handled);
    // Result is 1 only when the menu was shown; otherwise the base gets the message.
    m.Result = handled ? 1 : 0;
    if (!handled) TRadioButton::WMContextMenu(m);
}

// ---- painting ----

bool TcxRadioButton::IsNativeStyle() const {
    return CanUseNativeTheme(lookAndFeel_->GetNativeStyle(), tokButton);
}

bool TcxRadioButton::HasNativeParentBackground() const {
    // The parent background shows through natively only in native style, outside in-place use and
    // when not transparent.
    return IsNativeStyle() && GetParentBackground() && !IsInplace() && !transparent_;
}

TRect TcxRadioButton::CalcButtonRect(TSize size, bool native) const {
    TRect r;
    // The glyph is centred vertically; with height 17 and a glyph 13 high, it spans 2 to 15.
    r.Top = (GetHeight() - size.cy) / 2;
    r.Bottom = r.Top + size.cy;
    // taRightJustify puts the glyph at the left edge and the caption to its right. Left alignment
    // puts the glyph at the right edge. Non-native, non-in-place drawing leaves a 1-pixel gap on
    // the left.
    if (alignment_ == taRightJustify) {
        r.Left = !native && !IsInplace() ? 1 : 0;
        r.Right = r.Left + size.cx;
    } else {
        r.Right = GetWidth();
        r.Left = r.Right - size.cx;
    }
    return r;
}

void TcxRadioButton::DrawBackground(TcxCanvas* canvas) {
    // The control's color is filled only when no parent background is used.
    if (!HasParentBackground()) canvas->FillRectSolid(TRect{0, 0, GetWidth(), GetHeight()}, GetColor());
}

void TcxRadioButton::PaintButton(TcxCanvas* canvas) {
    const TRect client{0, 0, GetWidth(), GetHeight()};
    const bool native = IsNativeStyle();
    // A transparent control paints its parent's image. A native one with parent background paints
    // the parent background.
    if (IsTransparentBackground())
        PaintParentImage(this, canvas, client, true);
    else if (HasNativeParentBackground())
        PaintParentBackground(this, canvas, client);
    // Native style fills before the glyph is drawn. Otherwise the glyph is drawn first and then
    // clipped out, so the later fill cannot cover it.
    if (native) DrawBackground(canvas);
    TcxLookAndFeelPainterClass painter = lookAndFeel_->GetPainterForThemeType(tokButton);
    // buttonRect_ is recomputed on every paint; SetState, DrawCaption and BM_SETCHECK rely on the
    // last value.
    buttonRect_ = CalcButtonRect(painter->GetRadioButtonExtent(), native);
    painter->DrawRadioButton(canvas, buttonRect_.Left, buttonRect_.Top, RadioButtonPainterState(state_), GetChecked(),
                             Focused(), HasParentBackground() ? clDefault : GetColor(), HasState(csDesigning));
    canvas->ClipExcludeRect(buttonRect_);
    if (!native) DrawBackground(canvas);
    DrawCaption(canvas, native);
}

void TcxRadioButton::AdjustCaptionRect(TRect& r, bool native) {
    TRect margins;
    // One of several fixed margin sets is chosen by in-place use, native style, alignment and word
    // wrap, and r is shrunk by it.
    if (IsInplace())
        margins = native ? TRect{3, 0, 0, 0} : TRect{5, 0, 1, 0};
    else if (!native)
        margins = alignment_ == taLeftJustify ? (wordWrap_ ? TRect{2, -1, 6, 0} : TRect{2, -1, 1, 0})
                                              : (wordWrap_ ? TRect{5, -1, 2, 0} : TRect{5, -1, 0, 0});
    else
        margins = alignment_ == taLeftJustify ? (wordWrap_ ? TRect{0, -1, 3, 0} : TRect{0, -1, 1, 0})
                                              : TRect{3, -1, 0, 0};
    ShrinkRectByMargins(r, margins);
}

void TcxRadioButton::DrawCaption(TcxCanvas* canvas, bool native) {
    canvas->AssignFont(GetFont());
    // Disabled text is drawn in the button shadow color, unless the control is an inner control.
    if (!GetEnabled() && !IsInnerControl()) canvas->CurrentFont()->SetColor(clBtnShadow);
    TRect r{0, 0, GetWidth(), GetHeight()};
    // The caption takes the space beside the glyph, on the side opposite it.
    if (alignment_ == taRightJustify)
        r.Left = buttonRect_.Right;
    else
        r.Right = buttonRect_.Left;
    // A clear brush keeps the text from filling over the painted background. The brush is made
    // solid again afterwards.
    canvas->CurrentBrush()->SetStyle(bsClear);
    AdjustCaptionRect(r, native);
    // The same flags go to the measuring call below, so the focus rectangle matches the painted
    // text.
    const int flags = wordWrap_ ? 0x6A1 : 0x261;
    const std::string& caption = GetCaption();
    canvas->PaintText(caption, r, flags, IsInnerControl() || native || GetEnabled());
    canvas->CurrentBrush()->SetStyle(bsSolid);
    // No focus rectangle is drawn for an empty caption.
    if (!Focused() || caption.empty()) return;
    TRect focus = r;
    canvas->MeasureTextRect(caption, focus, flags);
    // The measured text rectangle is grown by 1 on each side and by 1 more at the bottom. In-place
    // use then clamps it inside the control.
    InflateRect(focus, 1, 1);
    ++focus.Bottom;
    if (IsInplace()) {
        focus.Top = std::max(focus.Top, 1);
        focus.Bottom = std::min(focus.Bottom, GetHeight() - 1);
        focus.Right = std::min(focus.Right, GetWidth());
    }
    canvas->CurrentBrush()->SetColor(GetColor());
    canvas->CurrentFont()->SetColor(GetFont()->GetColor());
    canvas->PaintFocusRect(focus);
}

// ---- messages ----

void TcxRadioButton::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CN_DRAWITEM:
        // During destruction nothing is painted, but the message is still marked handled.
        if (auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam); item && !HasState(csDestroying)) {
            controlCanvas_->SetHandle(item->hDC);
            // The item's device context is attached only for this paint. The guard detaches it
            // even if painting throws, so the canvas never keeps the handle.
            TScopeGuard detach{[canvas = controlCanvas_.get()] { canvas->SetHandle(nullptr); }};
            PaintButton(canvas_.get());
        }
        m.Result = 1;
        return;
    case CN_MEASUREITEM:
        if (auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam)) {
            // The item is measured as the whole control.
            item->itemWidth = GetWidth();
            item->itemHeight = GetHeight();
        }
        return;
    // Erasing is refused because PaintButton paints the whole background itself.
    case WM_ERASEBKGND: m.Result = 1; return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
        // A key that is a shortcut of the popup menu is consumed here.
        if (IsPopupMenuShortCut(popupMenu_, m)) {
            m.Result = 1;
            return;
        }
        break;
    case CM_MOUSEENTER:
        TRadioButton::Dispatch(m);
        // The base runs first, then the hot state is set.
        MouseEnter();
        return;
    case CM_MOUSELEAVE:
        TRadioButton::Dispatch(m);
        MouseLeave();
        return;
    case CM_ENABLEDCHANGED:
        TRadioButton::Dispatch(m);
        // Enabling or disabling changes the state, so it is recomputed and the control repainted.
        RefreshMouseState();
        Invalidate();
        return;
    case WM_WINDOWPOSCHANGED:
        TRadioButton::Dispatch(m);
        // A moved control repaints when it shows its parent's background, because what shows
        // through has changed.
        if (!HasState(csDestroying) && HasParentBackground()) Invalidate();
        return;
    case BM_SETCHECK:
        TRadioButton::Dispatch(m);
        // A check change only alters the glyph, so only its rectangle is repainted.
        if (HandleAllocated()) InvalidateWindowArea(GetHandle(), buttonRect_, false);
        return;
    case CM_SYSCOLORCHANGE:
        TRadioButton::Dispatch(m);
        Invalidate();
        return;
    default: break;
    }
    TRadioButton::Dispatch(m);
}

} // namespace zorvy
