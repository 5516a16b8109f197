// Small pieces of Controls.h: shift states from key flags, size constraints, the control canvas,
// TCustomControl and TGraphicControl painting, drag objects and the utility windows.
#include "platform/classlib/Controls.h"
#include "platform/classlib/Forms.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Painting.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Windows.h"

#include <algorithm>
#include <map>

namespace zorvy {
namespace {

// A weak link, so a destroyed capture control reads as null.
TWeakLink<TControl> captureControl;

} // namespace

TShiftState KeysToShiftState(std::uintptr_t keys) {
    TShiftState s = 0;
    if (keys & MK_SHIFT) s |= ssShift;
    if (keys & MK_CONTROL) s |= ssCtrl;
    if (keys & MK_LBUTTON) s |= ssLeft;
    if (keys & MK_RBUTTON) s |= ssRight;
    if (keys & MK_MBUTTON) s |= ssMiddle;
    // The mouse flags carry no Alt bit, so Alt is read from the keyboard state. A negative key
    // state means the key is down.
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    return s;
}

TShiftState KeyboardStateToShiftState() {
    TShiftState s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    if (GetKeyState(VK_LBUTTON) < 0) s |= ssLeft;
    if (GetKeyState(VK_RBUTTON) < 0) s |= ssRight;
    if (GetKeyState(VK_MBUTTON) < 0) s |= ssMiddle;
    return s;
}

void TSizeConstraints::Assign(TPersistent* source) {
    if (auto* c = dynamic_cast<TSizeConstraints*>(source)) {
        MinWidth = c->MinWidth;
        MinHeight = c->MinHeight;
        MaxWidth = c->MaxWidth;
        MaxHeight = c->MaxHeight;
        return;
    }
    TPersistent::Assign(source);
}

void TSizeConstraints::Apply(int& width, int& height) const {
    // Maximums apply first and minimums last, so the minimum wins when the two conflict. With
    // MaxWidth 50 and MinWidth 80, a width of 100 becomes 50 and then 80. A limit of 0 means no
    // maximum.
    if (MaxWidth > 0 && width > MaxWidth) width = MaxWidth;
    if (MaxHeight > 0 && height > MaxHeight) height = MaxHeight;
    if (width < MinWidth) width = MinWidth;
    if (height < MinHeight) height = MinHeight;
}

void TControlCanvas::FreeHandle() {
    if (ownDc_) {
        // Only a context this canvas got itself is released. It is detached first, so the saved
        // objects go back while the context is still valid.
        SetHandle(nullptr);
        ReleaseDC(ownWindow_, ownDc_);
        ownDc_ = nullptr;
        ownWindow_ = 0;
    }
}

void TControlCanvas::PaintOn(HDC dc, const std::function<void()>& paint) {
    Lock();
    // A context the canvas got itself is let go, so painting uses only the context it is given,
    // which is never released here.
    FreeHandle();
    SetHandle(dc);
    // Runs even if paint throws, so the canvas is detached and unlocked after every paint.
    TScopeGuard releaseHandle{[&] {
        SetHandle(nullptr);
        Unlock();
    }};
    paint();
}

void TControlCanvas::CreateHandle() {
    if (!Control) return;
    // Asking for the window may create it, and its first messages (an owner-drawn list measuring its
    // items) may already have given the canvas a context: that one is kept, not lost under a second.
    if (auto* wc = dynamic_cast<TWinControl*>(Control)) {
        const HWND window = wc->GetHandle();
        if (ownDc_) return;
        ownWindow_ = window;
        ownDc_ = GetDC(ownWindow_);
    } else if (auto* parent = Control->GetParent()) {
        const HWND window = parent->GetHandle();
        if (ownDc_) return;
        ownWindow_ = window;
        ownDc_ = GetDC(ownWindow_);
        // A graphic control draws on its parent's context with the origin moved to its top-left
        // corner and clipping set to its own size. For bounds (10, 20, 60, 40), the origin becomes
        // (10, 20) and the clip rectangle is 50×20.
        const TRect r = Control->GetBoundsRect();
        SetViewportOrgEx(ownDc_, r.Left, r.Top, nullptr);
        IntersectClipRect(ownDc_, 0, 0, r.Width(), r.Height());
    }
    if (ownDc_) SetHandle(ownDc_);
}

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), canvas_(std::make_unique<TControlCanvas>()) {
    canvas_->Control = this;
}

TCustomControl::~TCustomControl() {
    // Gives back any context the canvas got from GetDC.
    canvas_->FreeHandle();
}

void TCustomControl::PaintWindow(HDC dc) {
    canvas_->PaintOn(dc, [this] { Paint(); });
}

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), canvas_(std::make_unique<TControlCanvas>()) {
    canvas_->Control = this;
}

TGraphicControl::~TGraphicControl() {
    canvas_->FreeHandle();
}

void TGraphicControl::Dispatch(TMessage& m) {
    if (m.Msg == WM_PAINT) {
        WMPaint(m);
        return;
    }
    TControl::Dispatch(m);
}

void TGraphicControl::WMPaint(TMessage& m) {
    // A WM_PAINT that carries no context in wParam paints nothing.
    if (!m.WParam) return;
    canvas_->PaintOn(reinterpret_cast<HDC>(m.WParam), [this] { Paint(); });
}

TCursor TDragObject::GetDragCursor(bool accepted, int, int) {
    return accepted ? crDrag : crNoDrop;
}
void TDragObject::Finished(TObject*, int, int, bool) {}

void TBaseDragControlObject::Finished(TObject* target, int x, int y, bool accepted) {
    if (!Control) return;
    // DragCanceled may free the control, so DoEndDrag runs only if the control is still alive.
    TWeakLink<TControl> control(Control);
    if (!accepted) Control->DragCanceled();
    if (control) Control->DoEndDrag(target, x, y);
}

TCursor TDragControlObject::GetDragCursor(bool accepted, int x, int y) {
    if (accepted && Control) return Control->DragCursor;
    return TDragObject::GetDragCursor(accepted, x, y);
}

namespace {

constexpr const char* UtilityClass = "ZorvyUtilityWindow";

std::map<HWND, std::function<void(TMessage&)>>& UtilityHandlers() {
    // Never destroyed, like the window system: a static object may deallocate its window at exit.
    static auto& handlers = *new std::map<HWND, std::function<void(TMessage&)>>;
    return handlers;
}

LRESULT UtilityWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& handlers = UtilityHandlers();
    auto it = handlers.find(hwnd);
    if (it == handlers.end()) return DefWindowProc(hwnd, msg, wParam, lParam);
    auto handler = it->second; // the handler may deallocate its own window
    TMessage m{msg, wParam, lParam, 0};
    try {
        handler(m);
    } catch (const std::exception& e) {
        // Exceptions never leave the window procedure. Without an Application they are dropped.
        if (Application) Application->HandleException(e);
    }
    // WM_NCDESTROY is the window's last message, so its handler is removed after that message has
    // run.
    if (msg == WM_NCDESTROY) UtilityHandlers().erase(hwnd);
    return m.Result;
}

} // namespace

HWND AllocateHWnd(std::function<void(TMessage&)> handler) {
    TWindowClass cls;
    // The class is registered once and reused for every utility window.
    if (!GetClassInfo(UtilityClass, cls)) RegisterClass({UtilityClass, 0, &UtilityWindowProc, 0, clNone});
    HWND hwnd = CreateWindowEx(WS_EX_TOOLWINDOW, UtilityClass, "", WS_POPUP, 0, 0, 0, 0, 0, 0);
    // The window is a hidden popup of zero size. A window made without a handler gets only
    // DefWindowProc.
    if (hwnd && handler) UtilityHandlers()[hwnd] = std::move(handler);
    return hwnd;
}

void DeallocateHWnd(HWND hwnd) {
    // The handler is removed before the window is destroyed, so the destruction messages reach
    // DefWindowProc.
    UtilityHandlers().erase(hwnd);
    DestroyWindow(hwnd);
}

TWinControl* FindControl(HWND hwnd) {
    if (!hwnd || !IsWindow(hwnd)) return nullptr;
    // Reads the control pointer from the window's user data, so it relies on that data holding a
    // TWinControl.
    return reinterpret_cast<TWinControl*>(GetWindowUserData(hwnd));
}

TWinControl* FindVCLWindow(TPoint screen) {
    // Climbs from the window under the point until it finds a window that has a control.
    for (HWND h = WindowFromPoint(screen); h; h = GetAncestor(h, GA_PARENT))
        if (auto* c = FindControl(h)) return c;
    return nullptr;
}

TControl* FindDragTarget(TPoint screen, bool allowDisabled) {
    TWinControl* window = FindVCLWindow(screen);
    if (!window) return nullptr;
    // The display passes over disabled windows (they take no input); asked for, a disabled windowed
    // control under the point is found all the same (it shows its hint).
    while (allowDisabled && window->GetEnabled()) {
        auto* inner = dynamic_cast<TWinControl*>(window->ControlAtPos(window->ScreenToClient(screen), true, true));
        if (!inner || inner->GetEnabled()) break;
        window = inner;
    }
    if (TControl* c = window->ControlAtPos(window->ScreenToClient(screen), allowDisabled)) return c;
    return window;
}

TCustomForm* GetParentForm(TControl* control, bool topForm) {
    TCustomForm* found = nullptr;
    for (TControl* c = control; c; c = c->GetParent()) {
        if (auto* f = dynamic_cast<TCustomForm*>(c)) {
            found = f;
            // With topForm set, the walk carries on and returns the outermost form found.
            if (!topForm) return f;
        }
    }
    return found;
}

TControl* GetCaptureControl() {
    TControl* c = captureControl.Get();
    if (!c) return nullptr;
    // The window of the control (or of its parent) must still hold the capture.
    TWinControl* owner = dynamic_cast<TWinControl*>(c);
    if (!owner) owner = c->GetParent();
    // Capture lost at the window level, for example when another window took it, makes this return
    // null even while the link still holds the control.
    if (!owner || !owner->HandleAllocated() || GetCapture() != owner->GetHandle()) return nullptr;
    return c;
}

void SetCaptureControl(TControl* control) {
    captureControl = TWeakLink<TControl>(control);
    if (!control) {
        if (GetCapture()) ReleaseCapture();
        return;
    }
    TWinControl* owner = dynamic_cast<TWinControl*>(control);
    if (!owner) owner = control->GetParent();
    if (owner) {
        SetCapture(owner->GetHandle());
        // Set again after SetCapture, so the link names this control even if code run during
        // SetCapture changed it. A control with no window and no parent gets no capture.
        captureControl = TWeakLink<TControl>(control);
    }
}

} // namespace zorvy
