// TWinControl: the window handle's life (create, recreate, destroy), the window procedure and message
// dispatch, child controls and their alignment, focus and tab order, painting and scrolling.
// Sections: construction and the window handle; child controls; focus and tab order; alignment and bounds;
//   painting; keyboard events and scaling; message dispatch; message handlers.
#include "platform/gdi/Drawing.h"
#include "platform/rtl/Exceptions.h"
#include "platform/classlib/Controls.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/Menus.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Windows.h"

#include <algorithm>

namespace zorvy {
namespace {

// The two classes differ only in CS_DBLCLKS; CreateParams picks one from csDoubleClicks.
constexpr const char* ControlClass = "ZorvyControl";
constexpr const char* ControlClassNoDbl = "ZorvyControlNoDbl";

void RegisterControlClasses(WNDPROC proc) {
    TWindowClass existing;
    // Skips registration when the class already exists with this procedure, so every CreateWnd may
    // call this.
    if (GetClassInfo(ControlClass, existing) && existing.proc == proc) return;
    RegisterClass({ControlClass, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, proc, 0, clNone});
    RegisterClass({ControlClassNoDbl, CS_HREDRAW | CS_VREDRAW, proc, 0, clNone});
}

} // namespace

// ---- construction and the window handle ----

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
    color_ = clBtnFace;
    // The brush follows color_; CMColorChanged and WMEraseBkgnd set it again.
    brush_.SetColor(color_);
}

TWinControl::~TWinControl() {
    Destroying();
    // Leave the parent while this is still a windowed control, so it is taken off the right list.
    if (parent_) parent_->RemoveControl(this);
    // Children are taken from the back, windowed ones before windowless ones. RemoveControl takes
    // each off its list, so the loop ends when both lists are empty.
    while (!winControls_.empty() || !controls_.empty()) {
        TControl* c = !winControls_.empty() ? static_cast<TControl*>(winControls_.back()) : controls_.back();
        RemoveControl(c);
        delete c;
    }
    // The window goes last, after every child has been deleted.
    DestroyHandle();
}

LRESULT TWinControl::ControlWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The control is kept in the window's user data. It is attached at WM_NCCREATE from the
    // creation parameter, which CreateWindowHandle passes as this. handle_ is set there too, so
    // messages sent during CreateWindowEx already reach the control and CreateWnd can test handle_
    // afterwards. Messages before WM_NCCREATE, or after DestroyWnd clears the data, go to
    // DefWindowProc.
    auto* control = reinterpret_cast<TWinControl*>(GetWindowUserData(hwnd));
    if (!control && msg == WM_NCCREATE && lParam) {
        control = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCT*>(lParam)->createParams);
        if (control) {
            SetWindowUserData(hwnd, reinterpret_cast<std::intptr_t>(control));
            control->handle_ = hwnd;
        }
    }
    if (!control) return DefWindowProc(hwnd, msg, wParam, lParam);
    TMessage m{msg, wParam, lParam, 0};
    // An exception from a handler goes to the application's HandleException and does not leave the
    // window procedure; the result returned is whatever m.Result held when it was thrown.
    try {
        // A copy: a handler may free the control, and with it the procedure being run.
        auto proc = control->WindowProc;
        proc(m);
    } catch (const std::exception& e) {
        if (Application) Application->HandleException(e);
    }
    return m.Result;
}

HWND TWinControl::GetHandle() {
    // Reading the handle creates it on demand, parents first.
    HandleNeeded();
    return handle_;
}

void TWinControl::HandleNeeded() {
    if (handle_) return;
    // The parent's window must exist first, because CreateParams takes the parent's handle as the
    // new window's parent.
    if (parent_) parent_->HandleNeeded();
    CreateHandle();
}

void TWinControl::SetParentWindow(HWND hwnd) {
    if (hwnd == parentWindow_) return;
    // A top-level control that has a window loses it, because that window was made under the old
    // parent window; the next HandleNeeded remakes it. A control with a parent control keeps its
    // handle.
    if (handle_ && !parent_) DestroyHandle();
    parentWindow_ = hwnd;
}

void TWinControl::RecreateWnd() {
    // Does nothing without a handle. Otherwise the window and its children's windows are destroyed
    // and made again from the current CreateParams.
    if (!handle_) return;
    DestroyHandle();
    HandleNeeded();
}

void TWinControl::CreateParams(TCreateParams& p) {
    p.caption = text_;
    p.style = WS_CHILD | WS_CLIPSIBLINGS;
    if (tabStop_) p.style |= WS_TABSTOP;
    if (!enabled_) p.style |= WS_DISABLED;
    p.exStyle = 0;
    p.x = left_;
    p.y = top_;
    p.width = width_;
    p.height = height_;
    // A parent control's handle, created if needed, takes precedence over parentWindow_.
    p.wndParent = parent_ ? parent_->GetHandle() : parentWindow_;
    p.classStyle = CS_HREDRAW | CS_VREDRAW | ((ControlStyle & csDoubleClicks) ? CS_DBLCLKS : 0u);
    p.className = (ControlStyle & csDoubleClicks) ? ControlClass : ControlClassNoDbl;
}

void TWinControl::CreateWindowHandle(const TCreateParams& p) {
    CreateWindowEx(p.exStyle, p.className, p.caption, p.style, p.x, p.y, p.width, p.height, p.wndParent, 0,
                   this);
}

void TWinControl::CreateWnd() {
    TCreateParams p;
    CreateParams(p);
    // A child window needs a parent; this check comes before any class is registered.
    if ((p.style & WS_CHILD) && !p.wndParent)
        throw EInvalidOperation("Control '" + GetName() + "' has no parent window");
    RegisterControlClasses(&ControlWindowProc);
    defWndProc_ = &DefWindowProc;
    // To subclass a system class, that class's procedure becomes defWndProc_, to which
    // DefaultHandler forwards. A new class under p.className is then registered with
    // ControlWindowProc and the system class's cursor and background.
    if (!p.subClassOf.empty()) {
        TWindowClass system;
        if (!GetClassInfo(p.subClassOf, system))
            throw EOutOfResources("Window class '" + p.subClassOf + "' is not registered");
        // The system class's procedure sees every message of the window, creation included.
        defWndProc_ = system.proc;
        RegisterClass({p.className, p.classStyle, &ControlWindowProc, system.cursor, system.background});
    }
    // Marks the control while CreateWindowEx runs, for handlers that are called during creation.
    ControlState |= csCreating;
    CreateWindowHandle(p);
    ControlState &= ~csCreating;
    // handle_ is set in ControlWindowProc at WM_NCCREATE, so a zero here means creation failed.
    if (!handle_) throw EOutOfResources("Error creating window");
}

void TWinControl::CreateHandle() {
    if (handle_) return;
    CreateWnd();
    // Children get their windows after this one exists, iterating over a copy of the list.
    for (TWinControl* c : std::vector<TWinControl*>(winControls_))
        c->CreateHandle();
    UpdateShowing();
    // Records the client size that the next AlignControls measures anchor moves from.
    oldClientSize_ = {GetClientWidth(), GetClientHeight()};
    Realign();
}

void TWinControl::DestroyWnd() {
    const HWND h = handle_;
    // Keeps the text so that GetTextValue and a later CreateParams still have it once the window
    // is gone.
    text_ = GetWindowText(h);
    // Messages of the dying window no longer reach the control; a window of a system class still
    // lets that class's procedure see its destruction, so that it frees what it keeps for the window.
    SetWindowUserData(h, 0);
    if (defWndProc_ && defWndProc_ != &DefWindowProc) SetWindowProc(h, defWndProc_);
    // handle_ is cleared before DestroyWindow, so code running during destruction sees no handle.
    handle_ = 0;
    DestroyWindow(h);
}

void TWinControl::DestroyHandle() {
    if (!handle_) return;
    ControlState |= csDestroyingHandle;
    // Children's windows are destroyed before this one, each through its own DestroyWnd so that
    // its text is kept.
    for (TWinControl* c : std::vector<TWinControl*>(winControls_))
        c->DestroyHandle();
    DestroyWnd();
    ControlState &= ~csDestroyingHandle;
}

void TWinControl::UpdateShowing() {
    if (!handle_) return;
    // Only child windows are shown or hidden here, with SW_SHOWNA so nothing is activated; a
    // top-level window's visibility is left alone. CM_SHOWINGCHANGED fires only when the visible
    // state actually flips.
    if (parent_ || (GetWindowStyle(handle_) & WS_CHILD)) ShowWindow(handle_, visible_ ? SW_SHOWNA : SW_HIDE);
    const bool showing = handle_ && IsWindowVisible(handle_);
    if (showing != showing_) {
        showing_ = showing;
        Perform(CM_SHOWINGCHANGED);
    }
}

bool TWinControl::IsShowing() const {
    // This control and every ancestor must be visible; only the top of the chain is checked
    // against its window.
    if (!visible_) return false;
    if (parent_) return parent_->IsShowing();
    return handle_ && IsWindowVisible(handle_);
}

// ---- child controls ----

TControl* TWinControl::GetControl(int index) const {
    // Windowless controls come first, then windowed ones. With 2 windowless and 3 windowed
    // children, index 3 is winControls_[1]. An index out of range throws.
    CheckListIndex(index, GetControlCount());
    const auto n = static_cast<int>(controls_.size());
    return index < n ? controls_[static_cast<std::size_t>(index)]
                     : winControls_[static_cast<std::size_t>(index - n)];
}

bool TWinControl::ContainsControl(const TControl* control) const {
    // True for this control itself and for any descendant found through the parent chain.
    for (const TControl* c = control; c; c = c->parent_)
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls) const {
    // p is in this control's client coordinates. The lists are searched from the back, so the last
    // added or topmost control wins. Windowed children are tried before windowless ones.
    auto hit = [&](TControl* c) {
        return c->visible_ && (c->enabled_ || allowDisabled) && PtInRect(c->GetBoundsRect(), p);
    };
    if (allowWinControls)
        for (auto it = winControls_.rbegin(); it != winControls_.rend(); ++it)
            if (hit(*it)) return *it;
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if (hit(*it)) return *it;
    return nullptr;
}

void TWinControl::InsertControl(TControl* control) {
    // A null control, or one that is already a child, changes nothing.
    if (!control || control->parent_ == this) return;
    auto* wc = dynamic_cast<TWinControl*>(control);
    if (wc) {
        // Placing an ancestor inside its own descendant would close a cycle in the parent chain.
        if (wc->ContainsControl(this))
            throw EInvalidOperation("A control cannot be placed inside one of its children");
        winControls_.push_back(wc);
        // A new windowed child goes to the end of the tab order.
        tabList_.push_back(wc);
    } else {
        controls_.push_back(control);
    }
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 1);
    // parent_ is set only after CM_CONTROLLISTCHANGE, so handlers of that message see the control
    // not yet attached. The parent colour and font messages that follow let the child adopt the
    // parent's settings.
    control->parent_ = this;
    control->Perform(CM_PARENTCOLORCHANGED);
    control->Perform(CM_PARENTFONTCHANGED);
    // A windowed child gets its window at once only if this control has one; otherwise this
    // control's CreateHandle makes it later.
    if (wc && handle_) wc->CreateHandle();
    control->Invalidate();
    if (control->align_ != alNone) Realign();
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 1);
}

void TWinControl::RemoveControl(TControl* control) {
    if (!control || control->parent_ != this) return;
    // CM_CONTROLCHANGE goes out while the control is still attached; CM_CONTROLLISTCHANGE goes out
    // after it has left.
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 0);
    control->Invalidate();
    if (auto* wc = dynamic_cast<TWinControl*>(control)) {
        // The form hears of the removal before the child's window is destroyed.
        if (auto* form = GetParentForm(this)) form->ControlRemoved(wc);
        wc->DestroyHandle();
        std::erase(winControls_, wc);
        std::erase(tabList_, wc);
    } else {
        std::erase(controls_, control);
    }
    control->parent_ = nullptr;
    if (control->hostDockSite_ == this) {
        control->hostDockSite_ = nullptr;
        std::erase(dockClients_, control);
    }
    // No realign while this control is being destroyed, since its children are being torn down.
    if (control->align_ != alNone && !HasState(csDestroying)) Realign();
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 0);
}

void TWinControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    // Same rule as SetParentWindow: a top-level window is dropped when the control gains a parent.
    if (handle_ && !parent_) DestroyHandle();
    TControl::SetParent(parent);
}

// ---- focus and tab order ----

int TWinControl::GetTabOrder() const {
    // Returns -1 when there is no parent or the control is not in the parent's tab list.
    if (!parent_) return -1;
    auto& list = parent_->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (!parent_) return;
    auto& list = parent_->tabList_;
    std::erase(list, this);
    // The position is clamped after this control is removed. Example: 3 others and order 10 gives
    // 3, so the control goes to the end.
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
}

bool TWinControl::CanFocus() const {
    // This control and every ancestor must be visible and enabled.
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_ || !c->enabled_) return false;
    auto* form = GetParentForm(const_cast<TWinControl*>(this));
    // A parent form, if any, must also be visible and enabled.
    return !form || (form->GetVisible() && form->GetEnabled());
}

bool TWinControl::Focused() const {
    // Reports false rather than creating a handle.
    return handle_ && zorvy::GetFocus() == handle_;
}

void TWinControl::SetFocus() {
    // Focus goes through the form when there is one, so the form tracks the focused control.
    // Otherwise a control with a handle or a parent is focused directly, its handle created if
    // needed. A lone control without a handle is ignored.
    if (auto* form = GetParentForm(this))
        form->FocusControl(this);
    else if (handle_ || parent_)
        zorvy::SetFocus(GetHandle());
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    // Depth first: each child is followed by its own descendants, in tab order.
    for (TWinControl* c : tabList_) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const int n = static_cast<int>(list.size());
    auto it = std::find(list.begin(), list.end(), current);
    // When current is not in the list, the start is set so the first step lands on index 0 going
    // forward, or on n-1 going back.
    int start = it == list.end() ? (goForward ? n - 1 : 0) : static_cast<int>(it - list.begin());
    for (int step = 1; step <= n; ++step) {
        // Wraps in both directions. Example: n=4, start 0, backward step 1 gives ((-1)%4+4)%4 = 3.
        const int i = ((start + (goForward ? step : -step)) % n + n) % n;
        TWinControl* c = list[static_cast<std::size_t>(i)];
        // Stops after a full circle back to current.
        if (c == current) break;
        if ((!checkTabStop || c->tabStop_) && (!checkParent || c->parent_ == this) && c->CanFocus()) return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    // With tab stops checked, any descendant may be chosen; without them, only direct children.
    if (TWinControl* c = FindNextControl(current, goForward, checkTabStop, !checkTabStop)) c->SetFocus();
}

void TWinControl::SelectFirst() {
    // Moves focus to the first focusable tab stop at any depth.
    if (TWinControl* c = FindNextControl(nullptr, true, true, false)) c->SetFocus();
}

// ---- alignment and bounds ----

void TWinControl::SetParentBackground(bool value) {
    if (value == GetParentBackground()) return;
    if (value)
        ControlStyle |= csParentBackground;
    else
        ControlStyle &= ~csParentBackground;
    Invalidate();
}

void TWinControl::EnableAlign() {
    // DisableAlign calls nest. The deferred realign runs once, when the level drops back to zero
    // and a request was recorded in the meantime.
    if (alignLevel_ > 0 && --alignLevel_ == 0 && (ControlState & csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() {
    // While alignment is disabled or the control is being destroyed, the request is only recorded.
    if (alignLevel_ > 0 || HasState(csDestroying)) {
        ControlState |= csAlignmentNeeded;
        return;
    }
    ControlState &= ~csAlignmentNeeded;
    // The raised level makes requests from children's SetBounds during AlignControls only set the
    // flag, which is then cleared, so they are not run again.
    ++alignLevel_;
    TRect r = GetClientRect();
    AlignControls(nullptr, r);
    --alignLevel_;
    ControlState &= ~csAlignmentNeeded;
}

void TWinControl::AlignControls(TControl*, TRect& rect) {
    // The rectangle starts as the client rectangle, and a subclass may shrink it.
    AdjustClientRect(rect);
    const TSize now{GetClientWidth(), GetClientHeight()};
    const int dw = now.cx - oldClientSize_.cx, dh = now.cy - oldClientSize_.cy;
    std::vector<TControl*> all(controls_.begin(), controls_.end());
    all.insert(all.end(), winControls_.begin(), winControls_.end());
    // Anchors are applied only when the client size changed since the last pass and was not zero
    // before, so the first layout moves nothing. Aligned controls and those anchored left and top
    // stay put. Example: dw=20 moves a right-only anchored control 20 to the right and widens a
    // left-and-right anchored one by 20.
    if ((dw || dh) && oldClientSize_.cx + oldClientSize_.cy > 0) {
        for (TControl* c : all) {
            if (c->align_ != alNone || c->anchors_ == (akLeft | akTop)) continue;
            int l = c->left_, t = c->top_, w = c->width_, h = c->height_;
            if (c->anchors_ & akRight) {
                if (c->anchors_ & akLeft)
                    w += dw;
                else
                    l += dw;
            }
            if (c->anchors_ & akBottom) {
                if (c->anchors_ & akTop)
                    h += dh;
                else
                    t += dh;
            }
            // Anchoring never gives a negative size.
            c->SetBounds(l, t, std::max(w, 0), std::max(h, 0));
        }
    }
    oldClientSize_ = now;
    // Controls aligned to one side stack in the order of their positions towards it (a splitter, a
    // windowless control, sits between the windowed panels it was placed between).
    std::stable_sort(all.begin(), all.end(), [](const TControl* x, const TControl* y) {
        if (x->align_ != y->align_) return x->align_ < y->align_;
        switch (x->align_) {
        case alTop:
            return x->top_ < y->top_;
        case alBottom:
            return x->top_ + x->height_ > y->top_ + y->height_;
        case alLeft:
            return x->left_ < y->left_;
        case alRight:
            return x->left_ + x->width_ > y->left_ + y->width_;
        default:
            return false;
        }
    });
    // Top and bottom take the full width first, then left and right share the remaining height.
    // Example: client 200x100, a top control of height 20 and a left one of width 50 give the left
    // one (0,20,50,80) and a client control (50,20,150,80).
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : all) {
            if (c->align_ != a || !c->visible_) continue;
            const int w = c->width_, h = c->height_;
            switch (a) {
            case alTop:
                c->SetBounds(rect.Left, rect.Top, rect.Width(), h);
                // The height read after SetBounds is used, so a size changed by constraints is
                // what gets consumed.
                rect.Top += c->height_;
                break;
            case alBottom:
                c->SetBounds(rect.Left, rect.Bottom - h, rect.Width(), h);
                rect.Bottom -= c->height_;
                break;
            case alLeft:
                c->SetBounds(rect.Left, rect.Top, w, rect.Height());
                rect.Left += c->width_;
                break;
            case alRight:
                c->SetBounds(rect.Right - w, rect.Top, w, rect.Height());
                rect.Right -= c->width_;
                break;
            case alClient:
                // The client control takes what remains, never a negative size.
                c->SetBounds(rect.Left, rect.Top, std::max(rect.Width(), 0), std::max(rect.Height(), 0));
                break;
            default:
                break;
            }
        }
    }
}

TPoint TWinControl::GetClientOrigin() const {
    // With a window, the origin comes from the window itself.
    if (handle_) {
        TPoint p{0, 0};
        zorvy::ClientToScreen(handle_, p);
        return p;
    }
    return TControl::GetClientOrigin();
}

TRect TWinControl::GetClientRect() const {
    if (handle_) {
        TRect r;
        zorvy::GetClientRect(handle_, r);
        return r;
    }
    return TControl::GetClientRect();
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    // Constraints are applied before the comparison, so a request clamped to the current size is
    // no change. CanResize can veto a size change; a pure move is not checked.
    constraints_.Apply(width, height);
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    if ((width != width_ || height != height_) && !CanResize(width, height)) return;
    if (handle_) {
        // The window reports the change back (WM_WINDOWPOSCHANGED), which updates the bounds.
        SetWindowPos(handle_, 0, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // Without a window the fields are set here, and the children are realigned only when the size
    // changed.
    const bool sized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (sized) {
        Realign();
        Resize();
    }
    RequestAlign();
}

void TWinControl::SetZOrder(bool topMost) {
    if (!parent_) return;
    // Z order is the position in the parent's winControls_. The end is the top, which ControlAtPos
    // searches first.
    auto& list = parent_->winControls_;
    std::erase(list, this);
    if (topMost)
        list.push_back(this);
    else
        list.insert(list.begin(), this);
    if (handle_)
        SetWindowPos(handle_, topMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---- painting ----

void TWinControl::Invalidate() {
    // The background is erased unless the control is opaque.
    if (handle_) InvalidateRect(handle_, nullptr, !(ControlStyle & csOpaque));
}

void TWinControl::Update() {
    if (handle_) UpdateWindow(handle_);
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

void TWinControl::PaintTo(HDC dc, int x, int y) {
    // The DC state is saved and restored, so the offset and the clip do not leak to the caller.
    // Children are painted recursively at their own positions, over a copy of the list.
    const int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, x, y, nullptr);
    IntersectClipRect(dc, 0, 0, width_, height_);
    Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
    Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
    for (TWinControl* c : std::vector<TWinControl*>(winControls_))
        if (c->visible_) c->PaintTo(dc, c->left_, c->top_);
    RestoreDC(dc, saved);
}

void TWinControl::PaintWindow(HDC dc) {
    // Default painting, through the window procedure, on the given DC.
    TMessage m{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
    DefaultHandler(m);
}

void TWinControl::PaintControls(HDC dc, TControl* first) {
    // Starts at first, or at the start of the list without one; a first that is not found gives an
    // empty list. Each child is painted in its own coordinates and clipped to its bounds. A child
    // is skipped when hidden or outside the DC's clip.
    auto it = first ? std::find(controls_.begin(), controls_.end(), first) : controls_.begin();
    std::vector<TControl*> list(it, controls_.end());
    for (TControl* c : list) {
        if (!c->visible_) continue;
        const TRect r = c->GetBoundsRect();
        if (!RectVisible(dc, r)) continue;
        const int saved = SaveDC(dc);
        OffsetViewportOrgEx(dc, r.Left, r.Top, nullptr);
        IntersectClipRect(dc, 0, 0, r.Width(), r.Height());
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
        RestoreDC(dc, saved);
    }
}

void TWinControl::PaintHandler(TMessage& m) {
    // A DC in WParam means painting was asked for directly, as by PaintTo; otherwise this is a
    // real paint using BeginPaint.
    if (m.WParam) {
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        PaintWindow(dc);
        PaintControls(dc, nullptr);
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(handle_, ps);
    // PaintWindow's handlers may free the control. The guard ends the paint on every path,
    // exceptions included.
    TWeakLink<TWinControl> self(this);
    TScopeGuard endPaint{[&] { EndPaint(0, ps); }};
    PaintWindow(dc);
    if (self) PaintControls(dc, nullptr);
}

// ---- keyboard events and scaling ----

void TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(char32_t& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::KeyUp(std::uint16_t& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

void TWinControl::ChangeScale(int m, int d) {
    // Alignment is held while each child and then this control are scaled, so only one realign
    // runs, at the end.
    DisableAlign();
    for (int i = 0; i < GetControlCount(); ++i)
        GetControl(i)->ChangeScale(m, d);
    TControl::ChangeScale(m, d);
    EnableAlign();
}

// ---- message dispatch ----

bool TWinControl::IsControlMouseMsg(TMessage& m) {
    TControl* target = nullptr;
    // A windowless child of this control that holds the capture gets the message. Otherwise, when
    // nothing or this control holds the capture, the windowless child under the point gets it. The
    // point is made relative to the child: (50,30) over a child at (40,20) becomes (10,10).
    // Returning false leaves the message to this control.
    TControl* capture = GetCaptureControl();
    if (capture && capture->parent_ == this && !dynamic_cast<TWinControl*>(capture))
        target = capture;
    else if (!capture || capture == this)
        target = ControlAtPos({GetXLParam(m.LParam), GetYLParam(m.LParam)}, false);
    if (!target || dynamic_cast<TWinControl*>(target)) return false;
    const LPARAM lp = MakeLParam(GetXLParam(m.LParam) - target->left_, GetYLParam(m.LParam) - target->top_);
    m.Result = target->Perform(m.Msg, m.WParam, lp);
    return true;
}

void TWinControl::WndProc(TMessage& m) {
    // Mouse messages other than the wheel may go to a windowless child first.
    if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST && m.Msg != WM_MOUSEWHEEL && IsControlMouseMsg(m))
        return;
    TControl::WndProc(m);
}

void TWinControl::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_PAINT:
        WMPaint(m);
        break;
    case WM_ERASEBKGND:
        WMEraseBkgnd(m);
        break;
    case WM_SIZE:
        WMSize(m);
        break;
    case WM_MOVE:
        WMMove(m);
        break;
    case WM_WINDOWPOSCHANGED:
        WMWindowPosChanged(m);
        break;
    case WM_SETFOCUS:
        WMSetFocus(m);
        break;
    case WM_KILLFOCUS:
        WMKillFocus(m);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        WMKeyDown(m);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        WMKeyUp(m);
        break;
    case WM_CHAR:
        WMChar(m);
        break;
    case WM_SETCURSOR:
        WMSetCursor(m);
        break;
    case WM_NCDESTROY:
        WMNCDestroy(m);
        break;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
        CNKeyDown(m);
        break;
    case CN_CHAR:
        CNChar(m);
        break;
    case CM_DIALOGKEY:
        CMDialogKey(m);
        break;
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        // The parent's notification is offered to ReflectNotification first; only when that
        // returns false does default dispatch run.
        if (!ReflectNotification(m)) TControl::Dispatch(m);
        break;
    case CN_CTLCOLORSCROLLBAR:
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORSTATIC:
        CNCtlColor(m);
        break;
    case CN_SYSCHAR:
        CNSysChar(m);
        break;
    case CM_DIALOGCHAR:
        CMDialogChar(m);
        break;
    case CM_ENTER:
        CMEnter(m);
        break;
    case CM_EXIT:
        CMExit(m);
        break;
    case WM_SYSCOLORCHANGE:
        // System-wide messages are turned into CM_ messages for this control, then also get
        // default handling.
        Perform(CM_SYSCOLORCHANGE, m.WParam, m.LParam);
        DefaultHandler(m);
        break;
    case WM_SETTINGCHANGE:
        Perform(CM_WININICHANGE, m.WParam, m.LParam);
        DefaultHandler(m);
        break;
    case WM_FONTCHANGE:
        Perform(CM_SYSFONTCHANGED, m.WParam, m.LParam);
        DefaultHandler(m);
        break;
    case WM_TIMECHANGE:
        Perform(CM_TIMECHANGE, m.WParam, m.LParam);
        DefaultHandler(m);
        break;
    case CM_SYSCOLORCHANGE:
        CMSysColorChange(m);
        break;
    case CM_WININICHANGE:
        CMWinIniChange(m);
        break;
    case CM_SYSFONTCHANGED:
    case CM_TIMECHANGE:
    case CM_FOCUSCHANGED:
        // Passed on to the children through Broadcast.
        Broadcast(m);
        break;
    case WM_CONTEXTMENU: {
        // A windowless child under the point answers first.
        TPoint screen{GetXLParam(m.LParam), GetYLParam(m.LParam)};
        // (-1,-1) means a keyboard request with no point, so no child lookup is made.
        if (!(screen.X == -1 && screen.Y == -1)) {
            if (TControl* c = ControlAtPos(ScreenToClient(screen), false);
                c && !dynamic_cast<TWinControl*>(c)) {
                m.Result = c->Perform(WM_CONTEXTMENU, m.WParam, m.LParam);
                // A nonzero result from the child ends handling; zero falls through to this
                // control.
                if (m.Result) break;
            }
        }
        TControl::Dispatch(m);
        break;
    }
    default:
        TControl::Dispatch(m);
        break;
    }
}

void TWinControl::DefaultHandler(TMessage& m) {
    // Forwards to the subclassed system procedure, or to DefWindowProc when there is none.
    if (handle_) {
        m.Result =
            CallWindowProc(defWndProc_ ? defWndProc_ : &DefWindowProc, handle_, m.Msg, m.WParam, m.LParam);
        return;
    }
    TControl::DefaultHandler(m);
}

std::string TWinControl::GetTextValue() const {
    // Without a window, the text saved in text_ is used.
    return handle_ ? GetWindowText(handle_) : text_;
}

void TWinControl::SetTextValue(const std::string& text) {
    text_ = text;
    if (handle_) SetWindowText(handle_, text);
}

// ---- message handlers ----

void TWinControl::WMPaint(TMessage& m) {
    PaintHandler(m);
}

void TWinControl::WMEraseBkgnd(TMessage& m) {
    HDC dc = reinterpret_cast<HDC>(m.WParam);
    // Fills only when not opaque, but sets Result 1 in both cases, marking the background as
    // erased.
    if (dc && !(ControlStyle & csOpaque)) {
        brush_.SetColor(color_);
        zorvy::FillRect(dc, GetClientRect(), brush_.GetHandle());
    }
    m.Result = 1;
}

void TWinControl::WMWindowPosChanged(TMessage& m) {
    if (handle_) {
        TRect r;
        // The window rectangle in screen coordinates becomes the parent's client coordinates.
        // Example: parent client origin (100,50) and window at (130,70) give left 30, top 20.
        GetWindowRect(handle_, r);
        if (HWND p = GetAncestor(handle_, GA_PARENT)) {
            TPoint o{0, 0};
            zorvy::ClientToScreen(p, o);
            OffsetRect(r, -o.X, -o.Y);
        }
        left_ = r.Left;
        top_ = r.Top;
        width_ = r.Width();
        height_ = r.Height();
    }
    DefaultHandler(m);
}

void TWinControl::WMMove(TMessage& m) {
    DefaultHandler(m);
}

void TWinControl::WMSize(TMessage& m) {
    // Realign and Resize can run handlers that free the control, so each step checks it still
    // exists.
    TWeakLink<TWinControl> self(this);
    Realign();
    if (!self) return;
    Resize();
    if (!self) return;
    DefaultHandler(m);
    RequestAlign();
}

void TWinControl::WMSetFocus(TMessage& m) {
    TWeakLink<TWinControl> self(this);
    DefaultHandler(m);
    if (!self) return;
    // The form records the focused control when there is one; otherwise CM_ENTER is sent directly.
    if (auto* form = GetParentForm(this))
        form->SetFocusedControl(this);
    else
        Perform(CM_ENTER);
}

void TWinControl::WMKillFocus(TMessage& m) {
    DefaultHandler(m);
}

void TWinControl::WMKeyDown(TMessage& m) {
    TWeakLink<TWinControl> self(this);
    auto key = static_cast<std::uint16_t>(m.WParam);
    const TShiftState shift = KeyboardStateToShiftState();
    auto* form = GetParentForm(this);
    // With KeyPreview the form sees the key first, and setting the key to 0 consumes it. A changed
    // key is passed on in WParam.
    if (form && form != this && form->KeyPreview) {
        form->KeyDown(key, shift);
        if (!self) return;
        if (key == 0) return;
    }
    if (m.Msg == WM_KEYDOWN || m.Msg == WM_SYSKEYDOWN) KeyDown(key, shift);
    if (!self || key == 0) return;
    m.WParam = key;
    DefaultHandler(m);
}

void TWinControl::WMKeyUp(TMessage& m) {
    TWeakLink<TWinControl> self(this);
    auto key = static_cast<std::uint16_t>(m.WParam);
    const TShiftState shift = KeyboardStateToShiftState();
    auto* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview) {
        form->KeyUp(key, shift);
        // Same preview and consume rules as WMKeyDown.
        if (!self || key == 0) return;
    }
    KeyUp(key, shift);
    if (!self || key == 0) return;
    DefaultHandler(m);
}

void TWinControl::WMChar(TMessage& m) {
    TWeakLink<TWinControl> self(this);
    auto ch = static_cast<char32_t>(m.WParam);
    auto* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview) {
        form->KeyPress(ch);
        // Same preview rules; a zero character is consumed.
        if (!self || ch == 0) return;
    }
    KeyPress(ch);
    if (!self || ch == 0) return;
    m.WParam = ch;
    DefaultHandler(m);
}

void TWinControl::WMSetCursor(TMessage& m) {
    // Only the client area is handled. A screen cursor other than crDefault overrides everything.
    // Otherwise the cursor of the windowless child under the pointer, or of this control, is used.
    // crDefault is left to default handling.
    if (LoWord(static_cast<std::uintptr_t>(m.LParam)) == HTCLIENT && Screen) {
        TCursor cursor = Screen->GetCursor();
        if (cursor == crDefault) {
            TPoint p;
            GetCursorPos(p);
            TControl* c = ControlAtPos(ScreenToClient(p), false);
            cursor = (c ? c : this)->cursor_;
        }
        if (cursor != crDefault) {
            zorvy::SetCursor(Screen->GetCursorHandle(cursor));
            m.Result = 1;
            return;
        }
    }
    DefaultHandler(m);
}

void TWinControl::WMNCDestroy(TMessage& m) {
    DefaultHandler(m);
    // The handle is cleared only after the final message has been handled.
    handle_ = 0;
}

void TWinControl::CNKeyDown(TMessage& m) {
    // Result 1 means the key was taken, and it is reset to 0 at the end if nothing took it. Popup
    // menus up the parent chain are checked first, then the form's shortcuts. Last comes dialog
    // navigation for Tab, the arrows, Return, Escape and Cancel, unless the control asks for the
    // key through CM_WANTSPECIALKEY or WM_GETDLGCODE.
    m.Result = 1;
    const auto key = static_cast<std::uint16_t>(m.WParam);
    const TShiftState shift = KeyboardStateToShiftState();
    TWeakLink<TWinControl> self(this);
    for (TControl* c = this; c; c = c->parent_)
        if (TPopupMenu* menu = c->GetPopupMenuObject(); menu && menu->IsShortCut(key, shift)) return;
    if (!self) return;
    if (auto* form = GetParentForm(this); form && form->IsShortCut(key, shift)) return;
    if (!self) return;
    LRESULT mask = 0;
    switch (key) {
    case VK_TAB:
        mask = DLGC_WANTTAB;
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        mask = DLGC_WANTARROWS;
        break;
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_CANCEL:
        mask = DLGC_WANTALLKEYS;
        break;
    default:
        break;
    }
    if (mask && Perform(CM_WANTSPECIALKEY, key) == 0 && (Perform(WM_GETDLGCODE) & mask) == 0) {
        auto* form = GetParentForm(this);
        if (self && form && form->Perform(CM_DIALOGKEY, key, m.LParam) != 0) return;
    }
    if (self) m.Result = 0;
}

void TWinControl::CNChar(TMessage& m) {
    m.Result = 0;
    // A plain letter is an accelerator where the focused control takes no characters (a button).
    const auto ch = static_cast<char32_t>(m.WParam);
    // Control characters, and controls that take characters, are never treated as accelerators.
    if (ch < 0x20 || (Perform(WM_GETDLGCODE) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS))) return;
    if (auto* form = GetParentForm(this); form && form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam) != 0)
        m.Result = 1;
}

void TWinControl::CMDialogKey(TMessage& m) {
    // Windowed children are asked first, then windowless ones, each over a copy of its list; the
    // first nonzero answer ends the search.
    for (TWinControl* c : std::vector<TWinControl*>(winControls_)) {
        if (!c->visible_ || !c->enabled_) continue;
        if (c->Perform(CM_DIALOGKEY, m.WParam, m.LParam) != 0) {
            m.Result = 1;
            return;
        }
    }
    for (TControl* c : std::vector<TControl*>(controls_)) {
        if (!c->visible_ || !c->enabled_) continue;
        if (c->Perform(CM_DIALOGKEY, m.WParam, m.LParam) != 0) {
            m.Result = 1;
            return;
        }
    }
}

void TWinControl::CMEnabledChanged(TMessage& m) {
    // The window's enabled state follows the field before the base handler runs.
    if (handle_) EnableWindow(handle_, enabled_);
    TControl::CMEnabledChanged(m);
}

void TWinControl::CMVisibleChanged(TMessage&) {
    // Hiding a control that is focused, or that holds the focused window, makes its form move
    // focus away first.
    if (!visible_ && handle_ && (Focused() || IsChild(handle_, zorvy::GetFocus()))) {
        if (auto* form = GetParentForm(this); form && form != this) form->DefocusControl(this);
    }
    UpdateShowing();
}

void TWinControl::CMColorChanged(TMessage& m) {
    // The brush is updated, and each child then gets CM_PARENTCOLORCHANGED.
    brush_.SetColor(color_);
    TControl::CMColorChanged(m);
    for (int i = 0; i < GetControlCount(); ++i)
        GetControl(i)->Perform(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& m) {
    TControl::CMFontChanged(m);
    // Each child gets CM_PARENTFONTCHANGED after the base handler runs.
    for (int i = 0; i < GetControlCount(); ++i)
        GetControl(i)->Perform(CM_PARENTFONTCHANGED);
}

} // namespace zorvy
