/*
 * An owner-drawn list box that lives inside a TcxContainer and hands its input to it. Keys,
 * clicks, mouse and drag events are first offered to the container, with coordinates shifted by
 * this list's Left and Top; a key zeroed by the container skips the list's own handling. The
 * window's system scroll bars are covered by two TcxScrollBar controls placed on the parent over
 * the same rectangles; RefreshScrollBars repositions them after every message that can change the
 * scroll state, and their scroll events are fed back to the list as WM_HSCROLL or WM_VSCROLL.
 * Typed characters build a search text that selects the first item starting with it.
 */
#include "controls/foundation/containers/InnerListBox.h"

#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/scrollbars/ScrollBar.h"
#include "platform/classlib/Menus.h"
#include "platform/gdi/Drawing.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/OwnerDraw.h"
#include "platform/win/Painting.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/Styles.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Windows.h"

namespace zorvy {
namespace {

constexpr LPARAM PrintNonClient = 2; // WM_PRINT: draw the non-client area too

} // namespace

// Returns -1 when the list has no window or no item matches; the -1 start index makes the search
// begin at the first item.
int FindListItemByPrefix(TCustomListBox* listBox, const std::string& text) {
    if (!listBox->HandleAllocated()) return -1;
    const LRESULT found =
        SendMessage(listBox->GetHandle(), LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&text));
    return found < 0 ? -1 : static_cast<int>(found);
}

// ---- Construction ----

TcxCustomInnerListBox::TcxCustomInnerListBox(TComponent* owner)
    : TListBox(owner), canvasWrapper_(std::make_unique<TcxCanvas>(canvas_.get())),
      lookAndFeel_(std::make_unique<TcxLookAndFeel>(this)) {
    // Both bars start hidden; RefreshScrollBar shows and places them only while the matching
    // system bar is visible.
    for (TScrollBarKind kind : {sbHorizontal, sbVertical}) {
        auto* bar = new TcxScrollBar(this);
        // Free notification lets Notification clear the pointer when a bar is destroyed elsewhere.
        bar->FreeNotification(this);
        bar->SetKind(kind);
        bar->SmallChange = 1;
        bar->SetVisible(false);
        bar->GetLookAndFeel()->SetMaster(lookAndFeel_.get());
        if (kind == sbHorizontal) {
            bar->OnScroll = [this](TObject*, TScrollCode code, int& pos) { HandleHorzScroll(code, pos); };
            hScrollBar_ = bar;
        } else {
            bar->OnScroll = [this](TObject*, TScrollCode code, int& pos) { HandleVertScroll(code, pos); };
            vScrollBar_ = bar;
        }
    }
    lookAndFeel_->OnChanged = [this](TcxLookAndFeel*, TcxLookAndFeelValues) { HandleLookAndFeelChange(); };
    // Not opaque, and double clicks are reported.
    ControlStyle = (ControlStyle & ~csOpaque) | csDoubleClicks;
    SetParentColor(false);
    SetParentFont(true);
}

TcxCustomInnerListBox::~TcxCustomInnerListBox() {
    Destroying();
    lookAndFeel_->OnChanged = nullptr;
    // A bar laid on the container belongs to the container's window tree; it goes with this list.
    for (TcxScrollBar* bar : {hScrollBar_, vScrollBar_})
        if (bar) {
            // Detached from this list's look and feel before deletion, while lookAndFeel_ still
            // exists.
            bar->GetLookAndFeel()->SetMaster(nullptr);
            delete bar;
        }
    hScrollBar_ = vScrollBar_ = nullptr;
}

void TcxCustomInnerListBox::CreateParams(TCreateParams& params) {
    TListBox::CreateParams(params);
    params.exStyle &= ~WS_EX_CLIENTEDGE; // the container draws the border
}

void TcxCustomInnerListBox::DestroyWnd() {
    // A new window starts with redraw on, so the lock flag tracked from WM_SETREDRAW is reset.
    redrawLocked_ = false;
    TListBox::DestroyWnd();
}

void TcxCustomInnerListBox::Notification(TComponent* component, TOperation operation) {
    TListBox::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (component == hScrollBar_) hScrollBar_ = nullptr;
    if (component == vScrollBar_) vScrollBar_ = nullptr;
}

void TcxCustomInnerListBox::HandleLookAndFeelChange() {
    if (HandleAllocated()) Invalidate();
}

// ---- Messages ----

void TcxCustomInnerListBox::WndProc(TMessage& m) {
    TcxContainer* container = GetControlContainer();
    // The container may take the message completely, in which case the list never processes it.
    if (container && container->PreviewInnerMessage(m)) return;
    TWeakLink<TcxCustomInnerListBox> self(this);
    TListBox::WndProc(m);
    if (!self) return;
    switch (m.Msg) {
    case WM_SETREDRAW:
        // Turning redraw off needs no refresh; turning it back on falls through to one.
        if (m.WParam == 0) break;
        [[fallthrough]];
    case WM_WINDOWPOSCHANGED:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
    case LB_SETCURSEL:
    case LB_SETHORIZONTALEXTENT:
    case LB_SETTOPINDEX:
    case LB_SETCARETINDEX:
    case WM_MOUSEWHEEL:
    case CM_WININICHANGE:
        // Each of these can change the range, page or position of the system bars that the overlay
        // bars copy.
        RefreshScrollBars();
        break;
    default:
        break;
    }
}

void TcxCustomInnerListBox::DefaultHandler(TMessage& m) {
    TcxContainer* container = GetControlContainer();
    if (container && container->HandleInnerDefaultMessage(m)) return;
    TListBox::DefaultHandler(m);
}

void TcxCustomInnerListBox::Dispatch(TMessage& m) {
    TcxContainer* container = GetControlContainer();
    switch (m.Msg) {
    case WM_GETDLGCODE:
        DefaultHandler(m);
        if (container) {
            m.Result |= DLGC_WANTCHARS;
            // The high bit of GetKeyState is set while Ctrl is down, which makes the value
            // negative; so Tab is wanted only when Ctrl is up, and Ctrl+Tab still moves focus.
            if (GetKeyState(VK_CONTROL) >= 0) m.Result |= DLGC_WANTTAB;
        }
        return;
    case WM_KILLFOCUS: {
        TWeakLink<TcxCustomInnerListBox> self(this);
        TListBox::Dispatch(m);
        if (self && container && !container->IsDestroying()) container->FocusStateChanged();
        return;
    }
    case WM_SETFOCUS: {
        TWeakLink<TcxCustomInnerListBox> self(this);
        TListBox::Dispatch(m);
        if (!self || !container || container->IsDestroying() || IsDestroying()) return;
        // Focus coming from the container's own window needs no focus-state notice.
        if (!container->HandleAllocated() || static_cast<HWND>(m.WParam) != container->GetHandle())
            container->FocusStateChanged();
        return;
    }
    case WM_LBUTTONDOWN:
        HandleLButtonDown(m);
        return;
    case WM_NCCALCSIZE:
        TListBox::Dispatch(m);
        // RefreshScrollBar can itself cause WM_NCCALCSIZE; the flag stops that re-entering.
        if (!refreshingScrollBars_) RefreshScrollBars();
        return;
    case WM_NCPAINT: {
        TListBox::Dispatch(m);
        if (HandleAllocated() && !IsRectEmpty(GetScrollBarCornerRect())) {
            HDC dc = GetWindowDC(handle_);
            PaintScrollBarCorner(dc);
            ReleaseDC(handle_, dc);
        }
        return;
    }
    case WM_PRINT:
        // The corner between the bars is painted here; the rest of the frame by the default.
        if (m.LParam & PrintNonClient) {
            // The non-client flag is cleared before the default handler runs, after the corner was
            // painted into the given DC.
            m.LParam &= ~PrintNonClient;
            PaintScrollBarCorner(reinterpret_cast<HDC>(m.WParam));
        }
        DefaultHandler(m);
        return;
    case WM_PRINTCLIENT:
        DefaultHandler(m);
        return;
    case WM_SETREDRAW:
        DefaultHandler(m);
        // WParam 0 turns redraw off; RefreshScrollBars does nothing while it is off.
        redrawLocked_ = m.WParam == 0;
        return;
    case WM_WINDOWPOSCHANGED:
        TListBox::Dispatch(m);
        // Repaints the frame so the corner between the two bars is drawn at the new size.
        if (!IsDestroying() && !IsRectEmpty(GetScrollBarCornerRect())) SendMessage(handle_, WM_NCPAINT, 1);
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
        TWeakLink<TcxCustomInnerListBox> self(this);
        TListBox::Dispatch(m);
        if (!self) return;
        TControl* control = m.LParam ? reinterpret_cast<TControl*>(m.LParam) : this;
        if (m.Msg == CM_MOUSEENTER)
            MouseEntered(control);
        else
            MouseExited(control);
        return;
    }
    case CN_DRAWITEM:
        HandleDrawItem(m);
        return;
    default:
        TListBox::Dispatch(m);
        return;
    }
}

void TcxCustomInnerListBox::MouseExited(TControl*) {
    if (TcxContainer* container = GetControlContainer()) container->RefreshMouseState(true);
}

void TcxCustomInnerListBox::HandleDrawItem(TMessage& m) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam);
    if (!item) return;
    TControlCanvas* c = canvas_.get();
    c->PaintOn(item->hDC, [&] {
        c->SetFont(GetFont());
        c->GetBrush()->SetColor(GetColor());
        // A negative item ID means no item is being drawn, such as an empty list showing focus;
        // only the background is filled then.
        if ((item->itemState & ODS_SELECTED) && item->itemID >= 0) {
            c->GetBrush()->SetColor(clHighlight);
            c->GetFont()->SetColor(clHighlightText);
        }
        if (item->itemID < 0) {
            c->FillRect(item->rcItem);
            return;
        }
        TOwnerDrawState state = 0;
        if (item->itemState & ODS_SELECTED) state |= odSelected;
        if (item->itemState & ODS_DISABLED) state |= odDisabled;
        if (item->itemState & ODS_FOCUS) state |= odFocused;
        // Owner-draw state flags are translated into the library's state set before DrawItem
        // paints the item.
        DrawItem(item->itemID, item->rcItem, state);
        if ((item->itemState & ODS_FOCUS) && DrawsFocusRect()) c->DrawFocusRect(item->rcItem);
    });
    // Result 1 tells the system the item was drawn.
    m.Result = 1;
}

void TcxCustomInnerListBox::HandleLButtonDown(TMessage& m) {
    TcxContainer* container = GetControlContainer();
    // The drag is handed to the container only when the list drags automatically and the container
    // is not being designed.
    if (!container || DragMode != dmAutomatic || container->InDesignMode()) {
        TListBox::Dispatch(m);
        return;
    }
    TWeakLink<TcxCustomInnerListBox> self(this);
    TWeakLink<TcxContainer> containerLink(container);
    // Switched off for the press so the list's own processing does not begin a drag; the guard
    // restores it on every exit if the list still exists.
    DragMode = dmManual; // the container drags, not the list
    TScopeGuard restoreDragMode{[&] {
        if (self) DragMode = dmAutomatic;
    }};
    const TShiftState shift = KeysToShiftState(m.WParam);
    const int item = ItemAtPos({GetXLParam(m.LParam), GetYLParam(m.LParam)}, true);
    const bool shiftOnly = (shift & ssShift) && !(shift & ssCtrl);
    // Pressing an already selected item of a multiple selection, without Shift alone, skips the
    // list's handling, so the selection is not reset before dragging it.
    if (GetMultiSelect() && !shiftOnly && item >= 0 && GetSelected(item)) {
        // The multiple selection stays: the press starts a drag of the container.
        container->BeginDrag(false);
    } else {
        TListBox::Dispatch(m);
        // After a normal click a drag starts unless Ctrl or Shift was extending a multiple
        // selection.
        if (self && containerLink && !(GetMultiSelect() && (shift & (ssCtrl | ssShift))))
            container->BeginDrag(false);
    }
}

// ---- Events handed to the container ----

void TcxCustomInnerListBox::Click() {
    TWeakLink<TcxCustomInnerListBox> self(this);
    TListBox::Click();
    if (!self) return;
    // Keeps the vertical overlay bar in step with the first visible item after a click.
    if (vScrollBar_) vScrollBar_->SetPosition(GetTopIndex());
    if (TcxContainer* container = GetControlContainer()) container->Click();
}

void TcxCustomInnerListBox::DblClick() {
    TWeakLink<TcxCustomInnerListBox> self(this);
    TListBox::DblClick();
    if (!self) return;
    if (TcxContainer* container = GetControlContainer()) container->DblClick();
}

bool TcxCustomInnerListBox::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    if (TcxContainer* container = GetControlContainer())
        if (container->DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    return TListBox::DoMouseWheel(shift, wheelDelta, mousePos);
}

void TcxCustomInnerListBox::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    if (TcxContainer* container = GetControlContainer())
        container->DragOver(source, x + GetLeft(), y + GetTop(), state, accept);
}

void TcxCustomInnerListBox::DragDrop(TObject* source, int x, int y) {
    if (TcxContainer* container = GetControlContainer()) container->DragDrop(source, x + GetLeft(), y + GetTop());
}

void TcxCustomInnerListBox::KeyDown(std::uint16_t& key, TShiftState shift) {
    TWeakLink<TcxCustomInnerListBox> self(this);
    if (TcxContainer* container = GetControlContainer()) container->KeyDown(key, shift);
    // The container sees the key first; a key it zeroes is not handled by the list.
    if (self && key != 0) TListBox::KeyDown(key, shift);
}

void TcxCustomInnerListBox::KeyPress(char32_t& key) {
    TWeakLink<TcxCustomInnerListBox> self(this);
    // Tab is swallowed before anyone sees it; Enter reaches the container but is then swallowed.
    if (key == U'\t') key = 0;
    if (key != 0)
        if (TcxContainer* container = GetControlContainer()) container->KeyPress(key);
    if (!self) return;
    if (key == U'\r') key = 0;
    if (key == 0) return;
    TListBox::KeyPress(key); // OnKeyPress
    // Incremental search runs only after OnKeyPress left the key in place.
    if (self && key != 0) ApplyAutoCompleteKey(key);
}

void TcxCustomInnerListBox::KeyUp(std::uint16_t& key, TShiftState shift) {
    TWeakLink<TcxCustomInnerListBox> self(this);
    // Tab is dropped before the container sees it, matching KeyPress.
    if (key == VK_TAB) key = 0;
    if (TcxContainer* container = GetControlContainer()) container->KeyUp(key, shift);
    if (self && key != 0) TListBox::KeyUp(key, shift);
}

void TcxCustomInnerListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWeakLink<TcxCustomInnerListBox> self(this);
    TListBox::MouseDown(button, shift, x, y);
    TcxContainer* container = self ? GetControlContainer() : nullptr;
    if (!container) return;
    TWeakLink<TcxContainer> containerLink(container);
    // Lets the container tell a press forwarded from the list from one of its own; reset
    // afterwards only if the container survived.
    container->InnerMouseDown = true;
    container->MouseDown(button, shift, x + GetLeft(), y + GetTop());
    if (containerLink) container->InnerMouseDown = false;
}

void TcxCustomInnerListBox::MouseMove(TShiftState shift, int x, int y) {
    TWeakLink<TcxCustomInnerListBox> self(this);
    TListBox::MouseMove(shift, x, y);
    if (TcxContainer* container = self ? GetControlContainer() : nullptr)
        container->MouseMove(shift, x + GetLeft(), y + GetTop());
}

void TcxCustomInnerListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TWeakLink<TcxCustomInnerListBox> self(this);
    TListBox::MouseUp(button, shift, x, y);
    if (TcxContainer* container = self ? GetControlContainer() : nullptr)
        container->MouseUp(button, shift, x + GetLeft(), y + GetTop());
}

// ---- Incremental search ----

void TcxCustomInnerListBox::ApplyAutoCompleteKey(char32_t& key) {
    if (!AutoComplete) return;
    const std::uint64_t now = GetMessageTickCount();
    // A pause of at least AutoCompleteDelay starts a new search. With a delay of 500, a last key
    // at 1000 and a new key at 1600, the gap of 600 clears the text first.
    if (now - lastKeyTime_ >= AutoCompleteDelay) searchText_.clear();
    lastKeyTime_ = now;
    if (key == 8) {
        // A whole character goes, never half of a Chinese one.
        if (!searchText_.empty()) searchText_.erase(PrevCharIndex(searchText_, searchText_.size()));
    } else {
        searchText_ += CodePointToUtf8(key);
    }
    TWeakLink<TcxCustomInnerListBox> self(this);
    // Backspacing away the whole text selects the first item.
    if (searchText_.empty()) {
        SetItemIndex(0);
        Click();
        return;
    }
    const int found = FindListItemByPrefix(this, searchText_);
    if (found >= 0) {
        if (GetMultiSelect()) {
            ClearSelection();
            // In a multiple selection only the found item stays selected: the range runs from
            // found to found.
            SendMessage(GetHandle(), LB_SELITEMRANGE, 1, MakeLParam(found, found));
        }
        SetItemIndex(found);
        Click();
        if (!self) return;
    }
    // Keys other than 8, carriage return and 27 are consumed, so the list's own key handling does
    // not move the selection again.
    if (key != 8 && key != U'\r' && key != 27) key = 0;
}

// ---- Scroll bars over the system bars ----

void TcxCustomInnerListBox::RefreshScrollBars() {
    // No refresh while the list is being destroyed, a bar is being reparented, the system bar info
    // cannot be read, redraw is off, or a refresh is already running.
    if (IsDestroying() || scrollBarLock_ > 0 || !SystemScrollBarInfoAvailable() || redrawLocked_ || refreshingScrollBars_)
        return;
    refreshingScrollBars_ = true;
    TWeakLink<TcxCustomInnerListBox> self(this);
    for (TcxScrollBar* bar : {hScrollBar_, vScrollBar_}) {
        if (!bar) continue;
        RefreshScrollBar(bar);
        // If a refresh destroyed the list, it returns without touching any member.
        if (!self) return;
    }
    refreshingScrollBars_ = false;
}

void TcxCustomInnerListBox::RefreshScrollBar(TcxScrollBar* bar) {
    const bool horizontal = bar->GetKind() == sbHorizontal;
    SCROLLBARINFO info;
    bool shown = GetParent() && HandleAllocated() &&
                 QueryScrollBarInfo(handle_, horizontal ? OBJID_HSCROLL : OBJID_VSCROLL, info) &&
                 !(info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN));
    TRect bounds{};
    if (shown) {
        TWinControl* parent = GetParent();
        bar->SetEnabled(!(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) && parent->GetEnabled());
        const TPoint p = parent->ScreenToClient({info.rcScrollBar.Left, info.rcScrollBar.Top});
        const int w = info.rcScrollBar.Width(), h = info.rcScrollBar.Height();
        // A system bar partly outside the list is not replaced.
        if (p.X < 0 || p.Y < 0 || w > GetWidth() || h > GetHeight())
            shown = false;
        else
            bounds = Bounds(p.X, p.Y, w, h);
    }
    bar->SetBoundsRect(bounds);
    if (shown) {
        // The lock makes RefreshScrollBars return at once for messages caused by reparenting the
        // bar.
        ++scrollBarLock_;
        bar->SetParent(GetParent());
        --scrollBarLock_;
        bar->Ctl3D = false;
        bar->BringToFront();
    }
    bar->SetVisible(shown);
    if (!bar->GetVisible()) return;
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    GetScrollInfo(handle_, horizontal ? SB_HORZ : SB_VERT, si);
    // The range is kept non-empty and the page no larger than its top: nMin 0 and nMax -1 give a
    // maximum of 0 and a page of 0.
    const int max = std::max(si.nMax, si.nMin);
    bar->SetScrollParams(si.nMin, max, si.nPos, std::min(static_cast<int>(si.nPage), max), true);
}

void TcxCustomInnerListBox::HandleHorzScroll(TScrollCode code, int& pos) {
    if (!hScrollBar_ || !hScrollBar_->HandleAllocated()) return;
    // The overlay bar's move is replayed to the list's default handling as if its own bar sent it;
    // the list's resulting position is written back into pos.
    TMessage m{WM_HSCROLL, MakeWParam(code, pos), static_cast<LPARAM>(hScrollBar_->GetHandle()), 0};
    DefaultHandler(m);
    pos = GetScrollPos(handle_, SB_HORZ);
}

void TcxCustomInnerListBox::HandleVertScroll(TScrollCode code, int& pos) {
    if (!vScrollBar_ || !vScrollBar_->HandleAllocated()) return;
    if (code == scLineUp || code == scLineDown) {
        // Line steps set the first visible item directly from pos.
        SetTopIndex(pos);
        return;
    }
    TMessage m{WM_VSCROLL, MakeWParam(code, pos), static_cast<LPARAM>(vScrollBar_->GetHandle()), 0};
    DefaultHandler(m);
    pos = GetScrollPos(handle_, SB_VERT);
}

TRect TcxCustomInnerListBox::GetScrollBarCornerRect() const {
    // Empty unless both overlay bars are visible and the list has a parent and a window.
    if (!hScrollBar_ || !vScrollBar_ || !hScrollBar_->GetVisible() || !vScrollBar_->GetVisible() || !GetParent() ||
        !HandleAllocated())
        return {};
    const TPoint corner = GetParent()->ClientToScreen({vScrollBar_->GetLeft(), hScrollBar_->GetTop()});
    TRect window;
    GetWindowRect(handle_, window);
    // Given in the list's window coordinates, for drawing into a window DC. With the vertical bar
    // at left 200, the horizontal bar at top 150, the parent client origin at screen (100,100) and
    // the list window at (110,110), the corner starts at (190,140).
    return Bounds(corner.X - window.Left, corner.Y - window.Top, vScrollBar_->GetWidth(), hScrollBar_->GetHeight());
}

void TcxCustomInnerListBox::PaintScrollBarCorner(HDC dc) {
    const TRect corner = GetScrollBarCornerRect();
    if (IsRectEmpty(corner)) return;
    TBrush face;
    face.SetColor(clBtnFace);
    FillRect(dc, corner, face.GetHandle());
}

void TcxCustomInnerListBox::RememberCanvasColors() {
    rememberedBrushColor_ = canvas_->GetBrush()->GetColor();
    rememberedFontColor_ = canvas_->GetFont()->GetColor();
}

void TcxCustomInnerListBox::RestoreCanvasColors() {
    canvas_->GetBrush()->SetColor(rememberedBrushColor_);
    canvas_->GetFont()->SetColor(rememberedFontColor_);
    canvas_->GetHandle();
}

TPopupMenu* TcxCustomInnerListBox::GetPopupMenuObject() const {
    // With a container, its popup menu is used, and null comes back when that menu is not a
    // TPopupMenu.
    if (TcxContainer* container = container_.Get()) return dynamic_cast<TPopupMenu*>(container->GetPopupMenu());
    return TListBox::GetPopupMenuObject();
}

} // namespace zorvy
