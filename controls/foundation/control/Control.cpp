// TcxControl: construction and destruction, the window procedure, keys, the context menu and popup
// menu, focus rules, font listeners, painting and window creation. Mouse handling and internal drag
// and drop are in ControlMouse.cpp, the scroll-bar host in ControlScrolling.cpp.
#include "controls/foundation/control/Control.h"

#include "controls/foundation/dragdrop/DragAndDrop.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/scrollbars/ControlScrollBar.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/ImageList.h"
#include "platform/classlib/Menus.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Painting.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Windows.h"

#include <algorithm>

namespace zorvy {
// ---- TcxControlChildComponent ----

TcxControlChildComponent::TcxControlChildComponent(TComponent* owner) : TComponent(owner) {}

// With no control given, the component is owned by nobody and stays unattached until
// AddChildComponent or AttachToParent joins it to one.
TcxControlChildComponent* TcxControlChildComponent::CreateForControl(const TMetaClass* cls, TcxControl* control,
                                                                     bool assignOwner) {
    auto* component =
        CreateInstance<TcxControlChildComponent>(cls, assignOwner && control ? control->GetOwner() : nullptr);
    // Only now does the most derived class answer its virtual operations.
    component->InitializeInstance();
    if (control) control->AddChildComponent(component);
    return component;
}

TcxControlChildComponent::~TcxControlChildComponent() {
    // Leaving the child list here means the control never keeps a pointer to a freed component.
    DetachFromControl();
}

void TcxControlChildComponent::DetachFromControl() {
    if (TcxControl* control = GetControl()) control->RemoveChildComponent(this);
}

void TcxControlChildComponent::AttachToParent(TComponent* parent) {
    // A parent that is not a TcxControl is ignored.
    if (auto* control = dynamic_cast<TcxControl*>(parent)) control->AddChildComponent(this);
}

TComponent* TcxControlChildComponent::GetParentComponent() const {
    return GetControl();
}

// ---- Construction and destruction ----

TcxControl::TcxControl(TComponent* owner)
    : TCustomControl(owner), canvasWrapper_(std::make_unique<TcxCanvas>(canvas_.get())) {
    if (UsesDragImages()) ControlStyle |= csDisplayDragImage;
    lookAndFeel_ = std::make_unique<TcxLookAndFeel>(this);
    // Look-and-feel changes go to the virtual HandleLookAndFeelChange; the destructor clears this
    // handler, so no change can reach a control being torn down.
    lookAndFeel_->OnChanged = [this](TcxLookAndFeel* sender, TcxLookAndFeelValues changed) {
        HandleLookAndFeelChange(sender, changed);
    };
    // The cursor in force when no override applies; GetCursorAt answers it, and
    // CursorPropertyChanged refreshes it.
    defaultCursor_ = GetCursor();
    CreateScrollBars();
    SetTabStop(WantsFocus());
    // Kept equal to the parent-background setting, so WM_PAINT calls ParentBackgroundChanged only
    // after a real change.
    lastParentBackground_ = true;
    SetParentBackground(true);
}

TcxControl::~TcxControl() {
    // Sets csDestroying before any teardown, so IsBeingDestroyed holds for code reached during the
    // steps below.
    PrepareDestruction();
    if (Dragging()) EndDrag(false);
    DestroyScrollBars();
    fontListeners_.clear();
    // While a finishing drag-and-drop is on the stack it frees its object itself.
    if (!finishingDragAndDrop_) delete dragAndDropObject_;
    dragAndDropObject_ = nullptr;
    delete dragImageList_;
    // Drops the free notification, so the menu will not later notify a freed control.
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    lookAndFeel_->OnChanged = nullptr;
}

TcxCanvas* TcxControl::GetActiveCanvas() {
    if (HandleAllocated()) {
        screenCanvas_.reset();
        return canvasWrapper_.get();
    }
    if (!screenCanvas_) screenCanvas_ = std::make_unique<TcxScreenCanvas>();
    return screenCanvas_.get();
}

void TcxControl::PrepareDestruction() {
    if (!HasState(csDestroying)) Destroying();
}

// ---- Properties ----

void TcxControl::SetBorderStyle(TcxControlBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    GeometryChanged();
}

void TcxControl::SetPopupMenu(TComponent* value) {
    // A component that is neither a TPopupMenu nor offers IcxPopupMenuComponent counts as nil,
    // which also clears the current menu.
    if (value && !dynamic_cast<TPopupMenu*>(value) && !dynamic_cast<IcxPopupMenuComponent*>(value))
        value = nullptr;
    if (value == popupMenu_) return;
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = value;
    // When the menu is freed, Notification then runs with opRemove and drops the pointer.
    if (popupMenu_) popupMenu_->FreeNotification(this);
}

void TcxControl::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

bool TcxControl::IsPopupMenuShortCutKey(TMessage& keyMessage) {
    if (InDesignMode()) return false;
    // Walks up the parent chain from this control, so a shortcut in an enclosing TcxControl's menu
    // also counts; the nearest control is checked first.
    for (TControl* c = this; c; c = c->GetParent())
        if (auto* control = dynamic_cast<TcxControl*>(c); control && IsPopupMenuShortCut(control->popupMenu_, keyMessage))
            return true;
    return false;
}

bool TcxControl::ShowPopupMenuAt(TComponent* menu, int x, int y) {
    return ShowPopupMenu(this, menu, x, y);
}

void TcxControl::AddFontListener(IcxControlFontListener* listener) {
    fontListeners_.push_back(listener);
}

void TcxControl::RemoveFontListener(IcxControlFontListener* listener) {
    std::erase(fontListeners_, listener);
}

// ---- Focus and geometry questions ----

bool TcxControl::CanReceiveFocus() const {
    if (!CanFocus()) return false;
    auto* form = GetParentForm(const_cast<TcxControl*>(this));
    // A control without a parent form needs only CanFocus; inside a form, the form must also be
    // focusable, enabled and visible.
    return !form || (form->CanFocus() && form->GetEnabled() && form->GetVisible());
}

bool TcxControl::FocusesOnClick() const {
    return !InDesignMode() && FocusOnClick && WantsFocus() && CanFocus();
}

TcxLookAndFeelPainterClass TcxControl::GetLookAndFeelPainter() const {
    return lookAndFeel_->GetActivePainter();
}

int TcxControl::GetBorderThickness() const {
    if (borderStyle_ == cxcbsNone) return 0;
    TcxLookAndFeelPainterClass painter = GetLookAndFeelPainter();
    // No painter means no border width: 0.
    return painter ? painter->GetControlBorderWidth() : 0;
}

TRect TcxControl::GetControlBounds() const {
    // Before a window exists, the bounds come from Width and Height, so a 100×20 control gives (0,
    // 0, 100, 20).
    return HandleAllocated() ? GetClientRect() : Rect(0, 0, GetWidth(), GetHeight());
}

TRect TcxControl::GetContentBounds() const {
    TRect r = GetControlBounds();
    const int border = GetBorderThickness();
    InflateRect(r, -border, -border);
    // For example, bounds 200×100, border 1 and bars 17 pixels thick give (1, 1, 199, 99), then a
    // bottom of 82 and a right edge of 182.
    if (HorzScrollBarShown()) r.Bottom -= hScrollBar_->GetHeight();
    if (VertScrollBarShown()) r.Right -= vScrollBar_->GetWidth();
    return r;
}

TCursor TcxControl::GetCursorAt(int, int) const {
    return defaultCursor_;
}

bool TcxControl::IsInternalChildControl(TControl* control) const {
    return control && (control == hScrollBar_ || control == vScrollBar_ || control == sizeGrip_);
}

bool TcxControl::HandlesDesignTimeMouse(int, int, TShiftState) const {
    // At design time, the control takes the mouse only while an internal drag is pending or
    // running, or while a button is down on it.
    return dragAndDropState_ != idsIdle || mouseButtonPressed_;
}

// ---- Invalidation ----

void TcxControl::InvalidateArea(const TRect& r, bool eraseBackground) {
    if (HandleAllocated()) InvalidateRect(handle_, &r, eraseBackground);
}

void TcxControl::InvalidateRegionArea(const TRegion* region, bool eraseBackground) {
    // A null or empty region invalidates nothing.
    if (HandleAllocated() && region && !region->IsEmpty()) InvalidateRgn(handle_, region, eraseBackground);
}

void TcxControl::InvalidateWithChildren() {
    if (HandleAllocated()) RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN);
}

void TcxControl::RepaintNowWithChildren() {
    // Paints this control and its children now, without waiting for WM_PAINT to come through the
    // queue.
    if (HandleAllocated()) RedrawWindow(handle_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// ---- Hooks with a base behaviour ----

void TcxControl::FocusStateChanged() {
    if (OnFocusChanged) OnFocusChanged(this);
}

void TcxControl::FontPropertyChanged() {
    TWeakLink<TcxControl> self(this);
    // A copy is walked, because a listener may change the list or free the control while it is
    // told; the weak link stops the loop in the last case.
    for (IcxControlFontListener* listener : std::vector<IcxControlFontListener*>(fontListeners_)) {
        listener->ControlFontChanged(this, GetFont());
        if (!self) return;
    }
    Invalidate();
}

void TcxControl::MouseEntered(TControl*) {
    if (OnMouseEnter) OnMouseEnter(this);
}

void TcxControl::MouseExited(TControl*) {
    if (OnMouseLeave) OnMouseLeave(this);
}

// ---- Window procedure ----

TPoint TcxControl::MessagePoint(const TMessage& m) const {
    // LParam holds only 16 bits per coordinate.
    if (IsWiderThanMessagePoints()) return ScreenToClient(GetMessagePos());
    return {GetXLParam(m.LParam), GetYLParam(m.LParam)};
}

void TcxControl::WndProc(TMessage& m) {
    TWeakLink<TcxControl> self(this);
    const bool leftDown = m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK;
    bool taken = false;
    // Only left presses are considered, and only while no standard drag is under way.
    if (leftDown && !CurrentDragObject()) {
        const TPoint p = MessagePoint(m);
        // At design time, the control decides whether it takes the point; at run time, every press
        // is taken in automatic drag mode.
        taken = InDesignMode() ? HandlesDesignTimeMouse(p.X, p.Y, ssLeft) : DragMode == dmAutomatic;
        // Taken clicks reach the control's own handlers directly, so the class library's automatic
        // drag does not see them: the drag starts only once the pointer leaves the drag square.
        if (taken && !IsControlMouseMsg(m)) {
            // csLButtonDown is set around the direct dispatch, as the class library would set it,
            // and cleared only if the control survived.
            ControlState |= csLButtonDown;
            Dispatch(m);
            if (self) ControlState &= ~csLButtonDown;
        }
    }
    if (!taken) {
        // Stays true while the class library handles the right-button release, including any
        // context menu it brings up; it is cleared below.
        if (m.Msg == WM_RBUTTONUP) rightButtonReleasing_ = true;
        TCustomControl::WndProc(m);
    }
    // The control's own handling may have freed it, and nothing below may touch it then.
    if (!self) return;
    switch (m.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        FocusStateChanged();
        break;
    case WM_PAINT:
        // ParentBackground can change without a notice, so it is compared on each paint.
        if (GetParentBackground() != lastParentBackground_) {
            lastParentBackground_ = GetParentBackground();
            ParentBackgroundChanged();
        }
        break;
    case WM_RBUTTONUP:
        rightButtonReleasing_ = false;
        break;
    default:
        break;
    }
    // These run after the press has been fully handled: the middle button starts anchor scrolling,
    // and the left button may start an automatic drag.
    if (!self) return;
    switch (m.Msg) {
    case WM_LBUTTONDOWN: {
        const TPoint p = MessagePoint(m);
        AfterMouseButtonDown(mbLeft, p.X, p.Y);
        break;
    }
    case WM_RBUTTONDOWN: {
        const TPoint p = MessagePoint(m);
        AfterMouseButtonDown(mbRight, p.X, p.Y);
        break;
    }
    case WM_MBUTTONDOWN: {
        const TPoint p = MessagePoint(m);
        AfterMouseButtonDown(mbMiddle, p.X, p.Y);
        break;
    }
    default:
        break;
    }
}

void TcxControl::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_CANCELMODE:
        HandleWmCancelMode(m);
        break;
    case WM_GETDLGCODE:
        HandleWmGetDlgCode(m);
        break;
    case WM_NCCALCSIZE:
        HandleWmNcCalcSize(m);
        break;
    case CM_DESIGNHITTEST:
        HandleCmDesignHitTest(m);
        break;
    case CM_SCROLLMETRICSCHANGED:
        HandleScrollMetricsChanged(m);
        break;
    case CN_SYSKEYDOWN:
        // A system key that is a popup-menu shortcut is consumed with result 1; any other goes to
        // the class library's key handling.
        if (IsPopupMenuShortCutKey(m))
            m.Result = 1;
        else
            TCustomControl::CNKeyDown(m);
        break;
    default:
        TCustomControl::Dispatch(m);
        break;
    }
}

void TcxControl::AfterMouseButtonDown(TMouseButton button, int x, int y) {
    if (button == mbMiddle) {
        RunAnchorScrolling();
        return;
    }
    if (DragMode != dmAutomatic || button != mbLeft || !GetMouseCapture()) return;
    if (InDesignMode() && !CanDragAtDesignTime(x, y, 0)) return;
    // The drag starts only if auto-drag is allowed at this point and WaitForDragGesture answers 1;
    // any other answer leaves the click as it is.
    if (!AllowsAutoDrag(x, y) || WaitForDragGesture(GetHandle()) != 1) return;
    TWeakLink<TcxControl> self(this);
    // Cleared before BeginDrag, so that only a refusal during this drag leads to CancelDrag.
    dragRefused_ = false;
    BeginDrag(true);
    if (self && dragRefused_) {
        dragRefused_ = false;
        CancelDrag();
    }
}

// ---- Message handlers ----

void TcxControl::HandleWmCancelMode(TMessage& m) {
    TWeakLink<TcxControl> self(this);
    // Default handling comes first; the internal drag is then cancelled and mouse actions aborted,
    // each only if the control still exists.
    DefaultHandler(m);
    if (self) FinishDragAndDrop(false);
    if (self) AbortMouseActions();
}

void TcxControl::HandleWmGetDlgCode(TMessage& m) {
    LRESULT code = 0;
    // The codes are summed from separate bits: wkArrowKeys | wkCharKeys gives DLGC_WANTARROWS +
    // DLGC_WANTCHARS.
    if (wantedKeys_ & wkAllKeys) code += DLGC_WANTALLKEYS;
    if (wantedKeys_ & wkArrowKeys) code += DLGC_WANTARROWS;
    if (wantedKeys_ & wkCharKeys) code += DLGC_WANTCHARS;
    // Ctrl+Tab leaves the control, as a dialog expects.
    if ((wantedKeys_ & wkTabKey) && GetKeyState(VK_CONTROL) >= 0) code += DLGC_WANTTAB;
    m.Result = code;
}

void TcxControl::HandleWmNcCalcSize(TMessage& m) {
    DefaultHandler(m);
    // Posted, not sent, so the scroll-bar metrics are checked after the frame change has been
    // fully handled.
    if (HandleAllocated()) PostMessage(handle_, CM_SCROLLMETRICSCHANGED);
}

void TcxControl::HandleCmDesignHitTest(TMessage& m) {
    DefaultHandler(m);
    if (m.Result == 0)
        m.Result = HandlesDesignTimeMouse(GetXLParam(m.LParam), GetYLParam(m.LParam), KeysToShiftState(m.WParam));
}

void TcxControl::WMContextMenu(TMessage& m) {
    // A non-zero result means an earlier handler already took the message.
    if (m.Result != 0) return;
    if (InDesignMode()) {
        DefaultHandler(m);
        return;
    }
    TPoint p{GetXLParam(m.LParam), GetYLParam(m.LParam)};
    // The point (-1, -1) marks a menu opened from the keyboard; it is kept as it is and is not
    // hit-tested.
    if (!(p.X == -1 && p.Y == -1)) {
        p = ScreenToClient(p);
        // A click outside the client area, such as on a non-client part, goes to the default
        // handler.
        if (!PtInRect(GetClientRect(), p)) {
            DefaultHandler(m);
            return;
        }
    }
    TWeakLink<TcxControl> self(this);
    bool handled = false;
    DoContextPopup(p, handled);
    if (!self) return;
    m.Result = handled ? 1 : 0;
    if (!handled) DefaultHandler(m);
}

void TcxControl::DoContextPopup(TPoint mousePos, bool& handled) {
    TWeakLink<TcxControl> self(this);
    TCustomControl::DoContextPopup(mousePos, handled);
    if (handled || !self) return;
    // A menu opened from the keyboard appears at the top-left corner of the client area.
    if (mousePos.X == -1 && mousePos.Y == -1) mousePos = {0, 0};
    const TPoint screen = ClientToScreen(mousePos);
    // handled stays false when nothing is shown, so WMContextMenu falls back to the default
    // handler.
    handled = ShowPopupMenuAt(popupMenu_, screen.X, screen.Y);
}

void TcxControl::CNKeyDown(TMessage& m) {
    if (IsPopupMenuShortCutKey(m)) {
        m.Result = 1;
        return;
    }
    if (dragAndDropState_ == idsIdle) {
        TCustomControl::CNKeyDown(m);
        return;
    }
    // While an internal drag-and-drop is pending or running only Esc gets through, to cancel it.
    if (m.WParam == VK_ESCAPE) Perform(WM_KEYDOWN, m.WParam, m.LParam);
    m.Result = 1;
}

void TcxControl::KeyDown(std::uint16_t& key, TShiftState shift) {
    TWeakLink<TcxControl> self(this);
    // Esc cancels an internal drag-and-drop before the key goes on.
    if (key == VK_ESCAPE) FinishDragAndDrop(false);
    if (self) TCustomControl::KeyDown(key, shift);
}

void TcxControl::CMMouseEnter(TMessage& m) {
    TWeakLink<TcxControl> self(this);
    // The parent hears of it as the class library tells it; the events fire once, from MouseEntered.
    if (parent_) parent_->Perform(CM_MOUSEENTER, 0, m.LParam ? m.LParam : reinterpret_cast<LPARAM>(this));
    // LParam names the control the pointer entered or left; 0 means this control.
    if (self) MouseEntered(m.LParam ? reinterpret_cast<TControl*>(m.LParam) : this);
}

void TcxControl::CMMouseLeave(TMessage& m) {
    TWeakLink<TcxControl> self(this);
    if (parent_) parent_->Perform(CM_MOUSELEAVE, 0, m.LParam ? m.LParam : reinterpret_cast<LPARAM>(this));
    if (self) MouseExited(m.LParam ? reinterpret_cast<TControl*>(m.LParam) : this);
}

void TcxControl::CMColorChanged(TMessage& m) {
    ColorPropertyChanged();
    TCustomControl::CMColorChanged(m);
}

void TcxControl::CMCursorChanged(TMessage& m) {
    CursorPropertyChanged();
    TCustomControl::CMCursorChanged(m);
}

void TcxControl::CMFontChanged(TMessage& m) {
    TCustomControl::CMFontChanged(m);
    FontPropertyChanged();
}

void TcxControl::CMTextChanged(TMessage& m) {
    TCustomControl::CMTextChanged(m);
    TextPropertyChanged();
}

void TcxControl::CMVisibleChanged(TMessage& m) {
    TWeakLink<TcxControl> self(this);
    TCustomControl::CMVisibleChanged(m);
    if (self) VisiblePropertyChanged();
}

void TcxControl::WMEraseBkgnd(TMessage& m) {
    if (WantsEraseBackground())
        TCustomControl::WMEraseBkgnd(m);
    else
        m.Result = 1; // the control paints its whole client area itself
}

void TcxControl::WMSetCursor(TMessage& m) {
    // At design time with no internal drag, the control sets its own cursor wherever it takes the
    // mouse; otherwise the class library decides.
    if (InDesignMode() && dragAndDropState_ == idsIdle) {
        TPoint p;
        GetCursorPos(p);
        p = ScreenToClient(p);
        if (HandlesDesignTimeMouse(p.X, p.Y, ssLeft) && Screen) {
            zorvy::SetCursor(Screen->GetCursorHandle(GetCursorAt(p.X, p.Y)));
            m.Result = 1;
            return;
        }
    }
    TCustomControl::WMSetCursor(m);
}

void TcxControl::WMPaint(TMessage& m) {
    TWeakLink<TcxControl> self(this);
    HideDragImage();
    TCustomControl::WMPaint(m);
    // The drag image comes back only if the control survived painting.
    if (self) ShowDragImage();
}

// ---- Painting and the window ----

void TcxControl::PaintWindow(HDC dc) {
    canvas_->PaintOn(dc, [this] {
        // With the default border style, the painter draws the border, and painting is then
        // clipped to the content bounds, so Paint cannot draw over the border or the scroll-bar
        // area.
        if (borderStyle_ == cxcbsDefault) {
            if (TcxLookAndFeelPainterClass painter = GetLookAndFeelPainter())
                painter->DrawControlBorder(canvasWrapper_.get(), GetControlBounds());
            canvasWrapper_->ClipIntersectRect(GetContentBounds());
        }
        Paint();
    });
    // Runs after the canvas is released, for each paint.
    UpdateScrollBarWindows();
}

void TcxControl::Paint() {}

void TcxControl::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    params.style |= WS_CLIPCHILDREN; // the floating scroll bars are never painted over
}

void TcxControl::CreateWnd() {
    creatingWindow_ = true;
    // The guard clears the flag even if window creation throws.
    TScopeGuard clearCreatingWindow{[&] { creatingWindow_ = false; }};
    TCustomControl::CreateWnd();
    // The bars are rebuilt and child controls attached only once the window exists.
    RebuildScrollBars();
    AttachChildControls();
}

void TcxControl::DestroyWnd() {
    TCustomControl::DestroyWnd();
    // The clicked state does not carry over to a window created later.
    ControlState &= ~csClicked;
}

void TcxControl::Resize() {
    TWeakLink<TcxControl> self(this);
    TCustomControl::Resize();
    // By default, a geometry change recalculates the scroll bars; it is skipped if the resize
    // freed the control.
    if (self) GeometryChanged();
}

} // namespace zorvy
