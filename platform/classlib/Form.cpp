// TCustomForm: border and form styles, window state, layering and transparency, showing and modal
// showing, activation and the active control, closing, and the form's key handling.
// Sections: construction and styles; showing, focus and position; closing and modal showing; the active
//   control; keys and the menu; the non-client area; activation, painting and dispatch.
#include "platform/rtl/Exceptions.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/Menus.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Windows.h"

#include <algorithm>

namespace zorvy {

// Makes a window that is top-level unless it is given a parent, in which case it behaves as a
// child control. Its styles come from borderStyle_ and formStyle_ in CreateParams, and layering is
// applied once a handle exists. Showing runs through SetVisible; closing runs Close, then
// CloseQuery, then DoClose, then the chosen action. ShowModal runs its own message loop until
// modalResult_ is set, with other windows disabled meanwhile. Focus is tracked by two weak links,
// which SetFocusedControl updates while sending exit and enter messages. The menu bar is drawn in
// the non-client area, and handlers hold weak links to the form because events may delete it.
TCustomForm::TCustomForm(TComponent* owner)
    : TWinControl(owner), canvas_(std::make_unique<TControlCanvas>()) {
    canvas_->Control = this;
    // Forms start hidden; Show or SetVisible(true) puts them on screen.
    visible_ = false;
    ControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    left_ = 100;
    top_ = 100;
    width_ = 320;
    height_ = 240;
    parentFont_ = false;
    // Registers with Screen; the destructor removes it again.
    if (Screen) Screen->AddForm(this);
}

// ---- construction and styles ----

TCustomForm::~TCustomForm() {
    Destroying();
    // OnDestroy runs before the canvas handle is freed and before the form leaves Screen's list.
    if (OnDestroy) OnDestroy(this);
    canvas_->FreeHandle();
    if (Screen) Screen->RemoveForm(this);
    if (Application) Application->FormDestroyed(this);
}

void TCustomForm::AfterConstruction() {
    // Guards against a repeated call, so OnCreate fires at most once.
    if (created_) return;
    created_ = true;
    if (OnCreate) OnCreate(this);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    // The border style is fixed when the window is created, so the window is recreated to apply
    // it.
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle style) {
    if (style == formStyle_) return;
    formStyle_ = style;
    // Stay-on-top is changed in place through the z-order, without recreating the window.
    if (HandleAllocated())
        SetWindowPos(handle_, style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetWindowState(TWindowState state) {
    if (state == windowState_) return;
    windowState_ = state;
    // A hidden form only stores the state; SetVisible applies it when the form is shown.
    if (HandleAllocated() && visible_)
        ShowWindow(handle_, state == wsMaximized   ? SW_SHOWMAXIMIZED
                            : state == wsMinimized ? SW_SHOWMINIMIZED
                                                   : SW_RESTORE);
}

void TCustomForm::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    // A form with a parent keeps the child parameters unchanged.
    if (parent_) return;
    p.wndParent = parentWindow_;
    // The owner is chosen in order: the explicit parent window, then the popup-parent form, then
    // the main form.
    if (TCustomForm* owner = popupParent_.Get(); !p.wndParent && owner && owner != this)
        p.wndParent = owner->GetHandle();
    // With the main window on the task bar, the other windows belong to it: they stay in front of it
    // and have no task-bar entry of their own.
    if (TCustomForm* main = Application ? Application->GetMainForm() : nullptr;
        !p.wndParent && Application && Application->MainFormOnTaskBar && main && main != this &&
        main->HandleAllocated())
        p.wndParent = main->GetHandle();
    // Style and extended style are overwritten here, so bits the base class set are dropped.
    p.style = WS_CLIPCHILDREN;
    p.exStyle = 0;
    switch (borderStyle_) {
    case bsNone:
        p.style |= WS_POPUP;
        break;
    case bsSingle:
    case bsDialog:
        p.style |= WS_CAPTION | WS_SYSMENU;
        if (borderStyle_ == bsDialog) p.exStyle |= WS_EX_DLGMODALFRAME;
        break;
    case bsToolWindow:
    case bsSizeToolWin:
        p.style |= WS_CAPTION | WS_SYSMENU | (borderStyle_ == bsSizeToolWin ? WS_THICKFRAME : 0u);
        p.exStyle |= WS_EX_TOOLWINDOW;
        break;
    case bsSizeable:
        p.style |= WS_OVERLAPPEDWINDOW;
        break;
    }
    if (!enabled_) p.style |= WS_DISABLED;
    if (formStyle_ == fsStayOnTop) p.exStyle |= WS_EX_TOPMOST;
    // The layered bit is set at creation; ApplyLayering sets the alpha and colour key afterwards.
    if (alphaBlend_ || transparentColor_) p.exStyle |= WS_EX_LAYERED;
}

void TCustomForm::CreateWnd() {
    TWinControl::CreateWnd();
    ApplyLayering();
    if (!parent_) {
        const TSizeConstraints* c = GetConstraints();
        // Size limits are set only when at least one constraint is non-zero.
        if (c->MinWidth || c->MinHeight || c->MaxWidth || c->MaxHeight)
            SetWindowSizeLimits(handle_, c->MinWidth, c->MinHeight, c->MaxWidth, c->MaxHeight);
    }
}

void TCustomForm::ApplyLayering() {
    if (!HandleAllocated() || parent_) return;
    const bool layered = alphaBlend_ || transparentColor_;
    std::uint32_t ex = GetWindowExStyle(handle_);
    // The layered bit is toggled only when it disagrees with the current alpha and colour-key
    // settings.
    if (layered != ((ex & WS_EX_LAYERED) != 0))
        SetWindowExStyle(handle_, layered ? ex | WS_EX_LAYERED : ex & ~WS_EX_LAYERED);
    if (!layered) return;
    // The flags pick which of the two passed values take effect; with only alpha blending on, just
    // alphaBlendValue_ matters.
    std::uint32_t flags = (alphaBlend_ ? LWA_ALPHA : 0u) | (transparentColor_ ? LWA_COLORKEY : 0u);
    SetLayeredWindowAttributes(handle_, ColorToRGB(transparentColorValue_), alphaBlendValue_, flags);
}

void TCustomForm::SetAlphaBlend(bool value) {
    // Setting the value before the handle exists only stores it, because ApplyLayering returns
    // early; CreateWnd applies it later.
    alphaBlend_ = value;
    ApplyLayering();
}

void TCustomForm::SetAlphaBlendValue(std::uint8_t value) {
    alphaBlendValue_ = value;
    ApplyLayering();
}

void TCustomForm::SetTransparentColor(bool value) {
    transparentColor_ = value;
    ApplyLayering();
}

void TCustomForm::SetTransparentColorValue(TColor color) {
    transparentColorValue_ = color;
    ApplyLayering();
}

// ---- showing, focus and position ----

bool TCustomForm::IsShowing() const {
    // A top-level form counts as showing exactly when its own visible_ flag is set.
    if (parent_) return TWinControl::IsShowing();
    return visible_;
}

TRect TCustomForm::GetClientRect() const {
    TRect r = TWinControl::GetClientRect();
    // Before a handle exists, the menu bar height is subtracted by hand and clamped at the top.
    // For example, 0..240 with a bar of 20 becomes 0..220.
    if (!HandleAllocated() && !parent_ && menu_) r.Bottom = std::max(r.Top, r.Bottom - menu_->BarHeight());
    return r;
}

bool TCustomForm::CanFocus() const {
    if (parent_) return TWinControl::CanFocus();
    return visible_ && enabled_;
}

void TCustomForm::SetFocus() {
    // Throws for a hidden or disabled form rather than ignoring the request.
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    if (parent_) {
        TWinControl::SetFocus();
        return;
    }
    zorvy::SetFocus(GetHandle());
}

void TCustomForm::ApplyPosition() {
    TRect area;
    switch (Position) {
    case poScreenCenter: {
        area = Screen ? Screen->GetWorkAreaRect() : GetWorkAreaAt({0, 0});
        // The work area of the monitor showing the main or the active form, when asked for.
        TCustomForm* near = nullptr;
        if (Screen && DefaultMonitor == dmActiveForm) near = Screen->GetActiveForm();
        if (Application && (DefaultMonitor == dmMainForm || (DefaultMonitor == dmActiveForm && !near)))
            near = Application->GetMainForm();
        // Another form decides the monitor only if it is visible and is not this form; the centre
        // of its bounds picks the monitor.
        if (Screen && near && near != this && near->GetVisible()) {
            const TRect b = near->GetBoundsRect();
            area = Screen->MonitorFromPoint({b.Left + b.Width() / 2, b.Top + b.Height() / 2}).WorkareaRect;
        }
        break;
    }
    case poDesktopCenter:
        area = Screen ? Screen->GetDesktopRect() : GetWorkAreaAt({0, 0});
        break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        TCustomForm* center = nullptr;
        // The owner is used only when it is a form; otherwise the main form is used.
        if (Position == poOwnerFormCenter) center = dynamic_cast<TCustomForm*>(GetOwner());
        if (!center && Application) center = Application->GetMainForm();
        // With no usable form to centre on, the form centres on the work area instead.
        if (!center || center == this || !center->GetVisible()) {
            area = Screen ? Screen->GetWorkAreaRect() : GetWorkAreaAt({0, 0});
        } else {
            area = center->GetBoundsRect();
        }
        break;
    }
    // Other positions leave the bounds as they are.
    default:
        return;
    }
    // For example, an area from 0 to 1920 and width_ 320 give a left edge of (1920-320)/2 = 800.
    SetBounds(area.Left + (area.Width() - width_) / 2, area.Top + (area.Height() - height_) / 2, width_,
              height_);
}

void TCustomForm::SetVisible(bool visible) {
    if (parent_) {
        TWinControl::SetVisible(visible);
        return;
    }
    if (visible == visible_) return;
    TWeakLink<TCustomForm> self(this);
    if (visible) {
        // Position is applied before OnShow, so the handler sees the final bounds.
        ApplyPosition();
        visible_ = true;
        DoShow();
        // OnShow may hide or destroy the form; either way ShowWindow is then skipped.
        if (!self || !visible_) return;
        // GetHandle creates the window if it does not exist yet.
        HWND h = GetHandle();
        const int command = windowState_ == wsMaximized   ? SW_SHOWMAXIMIZED
                            : windowState_ == wsMinimized ? SW_SHOWMINIMIZED
                                                          : SW_SHOW;
        ShowWindow(h, command);
    } else {
        DoHide();
        if (!self) return;
        // visible_ is cleared only after OnHide, so the handler still sees the form as visible.
        visible_ = false;
        if (HandleAllocated()) ShowWindow(handle_, SW_HIDE);
    }
}

void TCustomForm::Show() {
    SetVisible(true);
    if (HandleAllocated()) {
        BringWindowToTop(handle_);
        // A disabled window, such as one waiting on a modal form, is raised but not activated.
        if (IsWindowEnabled(handle_)) SetActiveWindow(handle_);
    }
}

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

// ---- closing and modal showing ----

void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    if (modal_) {
        // On a modal form, Close only sets the result; the ShowModal loop then calls CloseModal.
        modalResult_ = mrCancel;
        return;
    }
    TWeakLink<TCustomForm> self(this);
    // OnCloseQuery can veto closing or destroy the form.
    if (!CloseQuery() || !self) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (!self || action == caNone) return;
    // Closing the main form ends the application whatever action was chosen, unless the action is
    // caNone.
    if (Application && Application->GetMainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide:
        Hide();
        break;
    case caMinimize:
        SetWindowState(wsMinimized);
        break;
    case caFree:
        Release();
        break;
    default:
        break;
    }
}

void TCustomForm::CloseModal() {
    TWeakLink<TCustomForm> self(this);
    TCloseAction action = caNone;
    if (CloseQuery()) {
        if (!self) return;
        action = caHide;
        DoClose(action);
    }
    if (!self) return;
    // A veto, or caNone from OnClose, resets the result to mrNone so the modal loop keeps running;
    // caHide and caMinimize keep it, so ShowModal ends and hides the form.
    if (action == caNone)
        modalResult_ = mrNone;
    else if (action == caFree)
        Release();
}

void TCustomForm::Release() {
    // With a handle, deletion is posted as CM_RELEASE so the running handler can return before the
    // form is freed.
    if (HandleAllocated())
        PostMessage(handle_, CM_RELEASE);
    else
        delete this;
}

namespace {

TModalWatch& InstalledModalWatch() {
    // A single function-local watch is shared by every form's modal loop.
    static TModalWatch watch;
    return watch;
}

} // namespace

void SetModalWatch(TModalWatch watch) { InstalledModalWatch() = std::move(watch); }

int TCustomForm::ShowModal() {
    // Throws for a visible, disabled, already modal or MDI child form.
    if (visible_ || !enabled_ || modal_ || formStyle_ == fsMDIChild)
        throw EInvalidOperation("Cannot make a visible window modal");
    if (HWND captured = GetCapture()) {
        // A capture held elsewhere is cancelled so no control keeps the mouse once the other
        // windows are disabled.
        SendMessage(captured, WM_CANCELMODE);
        ReleaseCapture();
    }
    TWeakLink<TCustomForm> self(this);
    modal_ = true;
    HWND previousActive = GetActiveWindow();
    HWND own = GetHandle();
    // The window it was opened from owns it, so it stands in front of that window.
    HWND opener = previousActive;
    TCustomForm* main = Application ? Application->GetMainForm() : nullptr;
    if ((!opener || opener == own) && main && main != this && main->HandleAllocated()) opener = main->GetHandle();
    if (opener && opener != own && IsWindowVisible(opener)) SetWindowOwner(own, opener);
    // Every other enabled, visible top-level window waits while the form is modal.
    std::vector<HWND> disabled;
    // Walks the top-level windows in z-order, collecting only those it will disable, so only those
    // are re-enabled later.
    for (HWND h = GetTopWindow(0); h; h = GetWindow(h, GW_HWNDNEXT))
        if (h != own && IsWindowVisible(h) && IsWindowEnabled(h)) disabled.push_back(h);
    for (HWND h : disabled)
        EnableWindow(h, false);
    if (Application) ++Application->ModalLevel;
    int result = mrCancel;
    {
        // The guard runs on normal exit and on exceptions alike: it re-enables the windows, lowers
        // ModalLevel again and clears modal_ if the form still exists.
        TScopeGuard enableOthers{[&] {
            for (HWND h : disabled)
                EnableWindow(h, true);
            if (Application) --Application->ModalLevel;
            if (self) modal_ = false;
        }};
        try {
            Show();
            modalResult_ = mrNone;
            const std::uint64_t modalSince = GetMessageTickCount();
            while (self) {
                // Handles one message per turn and then checks the result.
                Application->HandleMessage();
                if (!self) break;
                // The watch runs only while no result is set; it may set one or destroy the form.
                if (InstalledModalWatch() && modalResult_ == mrNone) InstalledModalWatch()(*this, modalSince);
                if (!self) break;
                // Application termination forces mrCancel and skips CloseModal.
                if (Application->Terminated())
                    modalResult_ = mrCancel;
                else if (modalResult_ != mrNone)
                    CloseModal();
                // CloseModal may reset the result to mrNone, in which case the loop continues.
                if (self && modalResult_ != mrNone) break;
            }
            // If the form was destroyed, the result stays at mrCancel.
            if (self) {
                result = modalResult_;
                Hide();
            }
        } catch (...) {
            // Only on failure: the form leaves the screen, no longer modal.
            if (self) {
                modal_ = false;
                Hide();
            }
            throw;
        }
    }
    // This runs after the guard has re-enabled the other windows, because a disabled window cannot
    // be activated.
    if (previousActive && IsWindow(previousActive) && IsWindowVisible(previousActive))
        SetActiveWindow(previousActive);
    return result;
}

// ---- the active control ----

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control == activeControl_.Get()) return;
    // The control must belong to this form. While the form is visible it must also be focusable; a
    // hidden form accepts it as is.
    if (control && (!ContainsControl(control) || (visible_ && !control->CanFocus())))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    activeControl_ = TWeakLink<TWinControl>(control);
    // Input focus moves only while the form is active; otherwise the control is just remembered.
    if (control && active_ && control->HandleAllocated()) zorvy::SetFocus(control->GetHandle());
}

void TCustomForm::FocusControl(TWinControl* control) {
    if (!control || !control->CanFocus()) return;
    activeControl_ = TWeakLink<TWinControl>(control);
    HWND h = control->GetHandle();
    // The form's window is activated first so that focus can move into it.
    if (HandleAllocated() && GetActiveWindow() != handle_ && !parent_ && IsWindowEnabled(handle_))
        SetActiveWindow(handle_);
    zorvy::SetFocus(h);
}

bool TCustomForm::SetFocusedControl(TWinControl* control) {
    TWinControl* old = focusedControl_.Get();
    if (control == old) return true;
    focusedControl_ = TWeakLink<TWinControl>(control);
    // The form itself is never stored as the active control.
    if (control != this) activeControl_ = TWeakLink<TWinControl>(control);
    TWeakLink<TWinControl> link(control);
    // Every control the focus leaves hears CM_EXIT, innermost first; every control it enters hears
    // CM_ENTER, outermost first. The form and the controls holding both stay out of it.
    TWinControl* common = old;
    // Walks up from the old control to the first one containing the new control. For example, an
    // edit in panel A moving to an edit in panel B walks editA, panelA, then the form; leaving is
    // editA, panelA and entering is panelB, editB.
    while (common && control && !common->ContainsControl(control))
        common = common->GetParent();
    std::vector<TWeakLink<TWinControl>> leaving, entering;
    // With no old control, common is null and nothing leaves, while entering runs up to the form.
    for (TWinControl* c = old; c && c != common && c != this; c = c->GetParent())
        leaving.emplace_back(c);
    for (TWinControl* c = control; c && c != common && c != this; c = c->GetParent())
        entering.emplace(entering.begin(), c);
    for (auto& c : leaving)
        if (c) c->Perform(CM_EXIT);
    for (auto& c : entering)
        if (c && link) c->Perform(CM_ENTER);
    // Every control hears where the focus is now (a default button shows whether Enter is its).
    if (link) Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
    return true;
}

void TCustomForm::DefocusControl(TWinControl* control) {
    // Clears the links when the control is or contains them; focus falls back to the form's window
    // only if the form is the active window.
    if (activeControl_.Get() && control->ContainsControl(activeControl_.Get()))
        activeControl_ = TWeakLink<TWinControl>();
    if (focusedControl_.Get() && control->ContainsControl(focusedControl_.Get()) && HandleAllocated()) {
        focusedControl_ = TWeakLink<TWinControl>();
        if (GetActiveWindow() == handle_) zorvy::SetFocus(handle_);
    }
}

void TCustomForm::ControlRemoved(TWinControl* control) {
    // Unlike DefocusControl, this only forgets the links and moves no focus.
    if (activeControl_.Get() && control->ContainsControl(activeControl_.Get()))
        activeControl_ = TWeakLink<TWinControl>();
    if (focusedControl_.Get() && control->ContainsControl(focusedControl_.Get()))
        focusedControl_ = TWeakLink<TWinControl>();
}

// ---- keys and the menu ----

bool TCustomForm::IsShortCut(std::uint16_t key, TShiftState shift) {
    if (menu_ && menu_->IsShortCut(key, shift)) return true;
    // F10 without modifiers opens the first bar item by keyboard, but only when a bar is shown.
    if (key == VK_F10 && (shift & (ssShift | ssCtrl | ssAlt)) == 0 && menu_ && menu_->BarHeight() > 0) {
        TrackMenuBar(0, true);
        return true;
    }
    return false;
}

void TCustomForm::CMDialogChar(TMessage& m) {
    // The form's controls answer an accelerator first, the menu bar after them (Alt only).
    TWinControl::CMDialogChar(m);
    if (m.Result || !menu_ || !(KeyboardStateToShiftState() & ssAlt)) return;
    auto ch = static_cast<char32_t>(m.WParam);
    // Uppercase ASCII letters are lowered before lookup, so both cases match the same item.
    if (ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
    if (const int index = menu_->FindBarAccelerator(ch); index >= 0) {
        m.Result = 1;
        TrackMenuBar(index, true);
    }
}

void TCustomForm::SetMenu(TMainMenu* menu) {
    if (menu == menu_) return;
    // The free notification lets Notification clear menu_ when the menu is destroyed.
    if (menu_) menu_->RemoveFreeNotification(this);
    menu_ = menu;
    if (menu_) menu_->FreeNotification(this);
    MenuChanged();
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == menu_) {
        menu_ = nullptr;
        MenuChanged();
    }
}

void TCustomForm::MenuChanged() {
    // The frame-changed flag makes the window recompute its non-client area, which runs
    // WMNCCalcSize with the new bar height.
    if (HandleAllocated() && !parent_)
        SetWindowPos(handle_, 0, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

TRect TCustomForm::MenuBarScreenRect() const {
    // Child forms, forms without a menu or handle, and zero-height bars get an empty rect.
    if (!menu_ || parent_ || !handle_) return TRect{};
    const int height = menu_->BarHeight();
    if (height == 0) return TRect{};
    TPoint origin{0, 0};
    zorvy::ClientToScreen(handle_, origin);
    TRect client;
    zorvy::GetClientRect(handle_, client);
    // The bar is the strip directly above the client origin and as wide as the client area. For
    // example, origin (200,130), height 20 and width 300 give (200,110)-(500,130).
    return Rect(origin.X, origin.Y - height, origin.X + client.Width(), origin.Y);
}

void TCustomForm::TrackMenuBar(int index, bool byKeyboard) {
    if (!menu_ || !HandleAllocated()) return;
    menu_->TrackBar(handle_, MenuBarScreenRect(), index, byKeyboard);
}

// ---- the non-client area ----

void TCustomForm::WMNCCalcSize(TMessage& m) {
    DefaultHandler(m);
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam);
    if (!params || !menu_ || parent_) return;
    TRect& r = params->rgrc[0];
    // Moves the client top down by the bar height, clamped so it never passes the bottom.
    r.Top = std::min(r.Top + menu_->BarHeight(), r.Bottom);
}

void TCustomForm::WMNCPaint(TMessage& m) {
    DefaultHandler(m);
    const TRect bar = MenuBarScreenRect();
    if (IsRectEmpty(bar)) return;
    TRect window;
    GetWindowRect(handle_, window);
    TRect local = bar;
    // Converts the screen rect to coordinates relative to the window DC.
    OffsetRect(local, -window.Left, -window.Top);
    HDC dc = GetWindowDC(handle_);
    if (!dc) return;
    menu_->PaintBar(dc, local);
    ReleaseDC(handle_, dc);
}

void TCustomForm::WMNCHitTest(TMessage& m) {
    DefaultHandler(m);
    // Client hits are kept; only non-client hits inside the bar become HTMENU.
    if (m.Result == HTCLIENT) return;
    if (PtInRect(MenuBarScreenRect(), {GetXLParam(m.LParam), GetYLParam(m.LParam)})) m.Result = HTMENU;
}

void TCustomForm::WMNCLButtonDown(TMessage& m) {
    if (m.WParam != HTMENU) {
        DefaultHandler(m);
        return;
    }
    const TRect bar = MenuBarScreenRect();
    const int index =
        menu_ ? menu_->BarItemAt({GetXLParam(m.LParam) - bar.Left, GetYLParam(m.LParam) - bar.Top}) : -1;
    // A click on no item does nothing, and the default handler is not called for it.
    if (index >= 0) TrackMenuBar(index, false);
}

// ---- activation, painting and dispatch ----

void TCustomForm::Activate() {
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
    if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::PaintWindow(HDC dc) {
    canvas_->PaintOn(dc, [this] { Paint(); });
}

void TCustomForm::Paint() {
    if (OnPaint) OnPaint(this);
}

void TCustomForm::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_CLOSE:
        WMClose(m);
        break;
    case WM_ACTIVATE:
        WMActivate(m);
        break;
    case WM_SIZE:
        // The user or the window manager maximises and restores it too (a hidden window is only being
        // made or placed: its state is what the program set).
        if (!parent_ && HandleAllocated() && IsWindowVisible(handle_)) {
            // Only restoring from maximised resets the state; restoring from minimised leaves
            // windowState_ untouched.
            if (m.WParam == SIZE_MAXIMIZED)
                windowState_ = wsMaximized;
            else if (m.WParam == SIZE_RESTORED && windowState_ == wsMaximized)
                windowState_ = wsNormal;
        }
        TWinControl::Dispatch(m);
        break;
    case CM_DIALOGKEY:
        TWinControl::Dispatch(m);
        // Esc that no control of a modal window claimed (a Cancel button would) closes it: the way
        // out that needs no frame, as without a window manager there is none.
        if (m.Result == 0 && modal_ && m.WParam == VK_ESCAPE) {
            SetModalResult(mrCancel);
            m.Result = 1;
        }
        break;
    case CM_RELEASE:
        CMRelease(m);
        break;
    case WM_NCCALCSIZE:
        WMNCCalcSize(m);
        break;
    case WM_NCPAINT:
        WMNCPaint(m);
        break;
    case WM_NCHITTEST:
        WMNCHitTest(m);
        break;
    case WM_NCLBUTTONDOWN:
        WMNCLButtonDown(m);
        break;

    default:
        TWinControl::Dispatch(m);
        break;
    }
}

void TCustomForm::WMClose(TMessage&) {
    Close();
}

void TCustomForm::WMActivate(TMessage& m) {
    TWeakLink<TCustomForm> self(this);
    // For child forms the handler returns with no effect.
    const bool activating = LoWord(m.WParam) != WA_INACTIVE;
    if (parent_) return;
    if (activating) {
        active_ = true;
        TWinControl* target = activeControl_.Get();
        // Focus returns to the remembered control; otherwise the form's window takes it and, if
        // nothing is remembered, SelectFirst picks a control.
        if (target && target->CanFocus() && target->HandleAllocated()) {
            zorvy::SetFocus(target->GetHandle());
        } else {
            zorvy::SetFocus(handle_);
            // Setting focus can run handlers that destroy the form.
            if (!self) return;
            if (!activeControl_.Get()) SelectFirst();
        }
        if (!self) return;
        Activate();
    } else {
        active_ = false;
        Deactivate();
    }
}

void TCustomForm::CMRelease(TMessage&) {
    // Reached through the message Release posted, after the handler that asked for it has
    // returned.
    delete this;
}

void TCustomForm::CMDialogKey(TMessage& m) {
    const auto key = static_cast<std::uint16_t>(m.WParam);
    // Tab without Ctrl or Alt moves forward and Shift+Tab moves back. It is taken even when no
    // control is active, in which case the search starts from null.
    if (key == VK_TAB && !(KeyboardStateToShiftState() & (ssCtrl | ssAlt))) {
        SelectNext(activeControl_.Get(), !(KeyboardStateToShiftState() & ssShift), true);
        m.Result = 1;
        return;
    }
    TWinControl::CMDialogKey(m);
}

} // namespace zorvy
