/*
 * Keeps an ordered list of sheets and one active sheet, and draws a tab for each sheet whose tab
 * is visible. Sheets join through TTabSheet::SetPageControl and InsertPage, and leave through
 * RemovePage, which the sheet's destructor also calls. UpdateTabs measures each caption and lays
 * the tabs left to right in tabRects_, one entry per page; TabRect and Paint rebuild the entries
 * when their count no longer matches the pages. SetActivePage shows one sheet, sized to
 * DisplayRect, and hides the rest. Clicks and keys go through ChangeToPage, which adds OnChanging
 * and OnChange around that switch.
 */
#include "platform/classlib/stdctrls/PageControl.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Text.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/stdctrls/StdPaint.h"
#include "platform/win/VirtualKeys.h"

#include <algorithm>

namespace zorvy {
namespace {

constexpr int TabPadding = 6;  // on each side of a tab's caption
constexpr int ActiveLift = 2;  // the active tab stands this much taller and wider on each side
constexpr int PageMargin = 4;  // between the control's edge and its pages

} // namespace

// ---- TTabSheet ----

TTabSheet::TTabSheet(TComponent* owner) : TCustomControl(owner) {
    ControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque |
                   csParentBackground;
    parentColor_ = true;
    color_ = clBtnFace;
    // Sheets start hidden; only SetActivePage shows one.
    visible_ = false;
}

TTabSheet::~TTabSheet() {
    Destroying();
    if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* control) {
    // Setting the same control again does nothing, so a sheet is never listed twice.
    if (control == pageControl_) return;
    // Leaving the old control first lets that control move its active page on before the sheet's
    // parent changes.
    if (pageControl_) pageControl_->RemovePage(this);
    SetParent(control);
    if (control) control->InsertPage(this);
}

int TTabSheet::GetPageIndex() const {
    if (!pageControl_) return -1;
    // Gives the sheet's position in the control's list, which holds the sheet while pageControl_
    // is set.
    const auto& pages = pageControl_->pages_;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index) {
    if (!pageControl_) return;
    auto& pages = pageControl_->pages_;
    // Erasing first makes the clamp's upper bound the count of the other pages: with 3 pages,
    // index 10 becomes 2, so the sheet goes last.
    pages.erase(pages.begin() + GetPageIndex());
    index = std::clamp(index, 0, static_cast<int>(pages.size()));
    pages.insert(pages.begin() + index, this);
    pageControl_->UpdateTabs();
}

void TTabSheet::SetTabVisible(bool value) {
    if (value == tabVisible_) return;
    tabVisible_ = value;
    if (pageControl_) pageControl_->UpdateTabs();
}

void TTabSheet::CMTextChanged(TMessage& m) {
    TCustomControl::CMTextChanged(m);
    // A new caption changes the tab's width.
    if (pageControl_) pageControl_->UpdateTabs();
}

void TTabSheet::Paint() {
    TCanvas* c = GetCanvas();
    c->GetBrush()->SetStyle(bsSolid);
    c->GetBrush()->SetColor(color_);
    c->FillRect(GetClientRect());
}

// ---- TPageControl ----

TPageControl::TPageControl(TComponent* owner) : TCustomControl(owner) {
    ControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque;
    color_ = clBtnFace;
    tabStop_ = true;
    SetBounds(0, 0, 289, 193);
}

TPageControl::~TPageControl() {
    Destroying();
    for (TTabSheet* page : pages_)
        page->pageControl_ = nullptr;
}

TTabSheet* TPageControl::GetPage(int index) const {
    CheckListIndex(index, GetPageCount());
    return pages_[static_cast<std::size_t>(index)];
}

void TPageControl::InsertPage(TTabSheet* page) {
    pages_.push_back(page);
    page->pageControl_ = this;
    if (!activePage_) SetActivePage(page);
    UpdateTabs();
}

void TPageControl::RemovePage(TTabSheet* page) {
    TTabSheet* next = activePage_ == page ? FindNextPage(page, true, false) : activePage_;
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
    page->pageControl_ = nullptr;
    if (activePage_ == page) {
        // With the removed page no longer active, SetActivePage does not look for the focus inside
        // it.
        activePage_ = nullptr;
        SetActivePage(next == page ? nullptr : next);
    }
    UpdateTabs();
}

int TPageControl::GetActivePageIndex() const {
    return activePage_ ? activePage_->GetPageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int index) {
    // Any index out of range, -1 included, shows no page.
    SetActivePage(index >= 0 && index < GetPageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr);
}

void TPageControl::SetActivePage(TTabSheet* page) {
    // A sheet of another control is ignored.
    if (page && page->pageControl_ != this) return;
    if (page == activePage_) return;
    // The focus leaves a page that is being hidden for the page control itself.
    TCustomForm* form = GetParentForm(this);
    // Checked before activePage_ changes, because it asks whether the focused control lies on the
    // page being left.
    const bool hadFocus = form && activePage_ && form->GetActiveControl() &&
                          activePage_->ContainsControl(form->GetActiveControl());
    activePage_ = page;
    if (page) {
        // The page is sized and raised before it is shown, so it appears in place.
        page->SetBoundsRect(DisplayRect());
        page->BringToFront();
        page->SetVisible(true);
    }
    // Every other page is hidden, also when page is nullptr.
    for (TTabSheet* other : pages_)
        if (other != page) other->SetVisible(false);
    if (hadFocus && CanFocus()) SetFocus();
    Invalidate();
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const {
    const int n = GetPageCount();
    if (n == 0) return nullptr;
    // Without a usable current page, the start is chosen so the first step lands on page 0 going
    // forward, or on the last page going back.
    int start = current ? current->GetPageIndex() : (goForward ? n - 1 : 0);
    if (start < 0 || start >= n) start = goForward ? n - 1 : 0;
    for (int k = 1; k <= n; ++k) {
        // The double modulo keeps backward steps in range: n 4, start 0, k 1 gives (-1 % 4 + 4) %
        // 4 = 3.
        const int i = ((start + (goForward ? k : -k)) % n + n) % n;
        TTabSheet* page = pages_[static_cast<std::size_t>(i)];
        // Without checkTabVisible the first step always returns a page.
        if (!checkTabVisible || page->tabVisible_) return page;
    }
    return nullptr;
}

bool TPageControl::ChangeToPage(TTabSheet* page) {
    if (!page || page == activePage_) return false;
    // OnChanging may destroy the control; the weak link is false afterwards, and the method stops.
    TWeakLink<TPageControl> self(this);
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    if (!self || !allow) return false;
    SetActivePage(page);
    if (OnChange) OnChange(this);
    return true;
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible) {
    ChangeToPage(FindNextPage(activePage_, goForward, checkTabVisible));
}

int TPageControl::TabHeight() const {
    return FontTextHeight(*font_) + 6;
}

void TPageControl::UpdateTabs() {
    // Every entry starts empty, so a hidden tab keeps an empty rectangle that PageAtPos and Paint
    // skip.
    tabRects_.assign(pages_.size(), TRect{});
    // A screen DC with the control's font measures the captions without needing the control's
    // window; the old font goes back before the DC is deleted.
    HDC dc = CreateScreenDC();
    HFONT old = SelectObject(dc, font_->GetHandle());
    const int h = TabHeight();
    // The first tab starts ActiveLift in, so the active tab, widened by ActiveLift on each side,
    // stays inside the control.
    int x = ActiveLift;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i]->tabVisible_) continue;
        TSize s;
        // Measured without the hotkey marker, to match the drawn caption.
        GetTextExtentPoint32(dc, StripHotkey(pages_[i]->GetText()), s);
        const int w = s.cx + 2 * TabPadding;
        tabRects_[i] = Rect(x, ActiveLift, x + w, ActiveLift + h);
        x += w;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    // A new font changes the tab height and so the page area.
    if (activePage_) activePage_->SetBoundsRect(DisplayRect());
    Invalidate();
}

TRect TPageControl::TabRect(int pageIndex) const {
    CheckListIndex(pageIndex, GetPageCount());
    // Rebuilds the rectangles when their count does not match the pages.
    if (tabRects_.size() != pages_.size()) const_cast<TPageControl*>(this)->UpdateTabs();
    return tabRects_[static_cast<std::size_t>(pageIndex)];
}

TTabSheet* TPageControl::PageAtPos(TPoint client) const {
    for (int i = 0; i < GetPageCount(); ++i) {
        TRect r = TabRect(i);
        if (IsRectEmpty(r)) continue;
        // The active tab is drawn lifted and wider, so its hit area grows too.
        if (pages_[static_cast<std::size_t>(i)] == activePage_) InflateRect(r, ActiveLift, ActiveLift);
        if (PtInRect(r, client)) return pages_[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

TRect TPageControl::DisplayRect() const {
    // Without pages there is no tab row. At the default 289 by 193 with tab height h, the area is
    // (4, 10 + h, 285, 189).
    const int top = pages_.empty() ? 0 : ActiveLift + TabHeight();
    TRect r = Rect(PageMargin, top + PageMargin, width_ - PageMargin, height_ - PageMargin);
    // A control narrower or shorter than its margins gives an empty area, not an inverted one.
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

// Children are aligned within the page area, below the tabs.
void TPageControl::AdjustClientRect(TRect& rect) {
    rect = DisplayRect();
}

void TPageControl::AlignControls(TControl* control, TRect& rect) {
    if (activePage_) activePage_->SetBoundsRect(DisplayRect());
    TCustomControl::AlignControls(control, rect);
}

void TPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWeakLink<TPageControl> self(this);
    if (button == mbLeft) {
        if (TTabSheet* page = PageAtPos({x, y})) {
            // SetFocus and ChangeToPage run handlers that may destroy the control, so the weak
            // link is checked after each.
            if (CanFocus()) SetFocus();
            if (!self) return;
            ChangeToPage(page);
            if (!self) return;
        }
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TPageControl::KeyDown(std::uint16_t& key, TShiftState shift) {
    if (key == VK_LEFT || key == VK_RIGHT) {
        SelectNextPage(key == VK_RIGHT);
        // A zero key marks the arrow as handled, so the base class does not act on it too.
        key = 0;
        return;
    }
    TCustomControl::KeyDown(key, shift);
}

void TPageControl::CMDialogKey(TMessage& m) {
    const TShiftState shift = KeyboardStateToShiftState();
    if (m.WParam == VK_TAB && (shift & ssCtrl) && IsShowing()) {
        TCustomForm* form = GetParentForm(this);
        TWinControl* active = form ? form->GetActiveControl() : nullptr;
        // Ctrl+Tab switches only while the control or something on its pages has the focus; Shift
        // reverses the direction.
        if (Focused() || (active && ContainsControl(active))) {
            SelectNextPage(!(shift & ssShift));
            // A nonzero result tells the dialog-key handling that the key was used.
            m.Result = 1;
            return;
        }
    }
    TCustomControl::CMDialogKey(m);
}

void TPageControl::CMFontChanged(TMessage& m) {
    TCustomControl::CMFontChanged(m);
    UpdateTabs();
}

void TPageControl::WMSetFocus(TMessage& m) {
    TCustomControl::WMSetFocus(m);
    // Repaints to draw or remove the focus rectangle on the active tab.
    Invalidate();
}

void TPageControl::WMKillFocus(TMessage& m) {
    TCustomControl::WMKillFocus(m);
    Invalidate();
}

void TPageControl::Paint() {
    TCanvas* c = GetCanvas();
    c->GetBrush()->SetStyle(bsSolid);
    c->GetBrush()->SetColor(color_);
    c->FillRect(GetClientRect());
    HDC dc = c->GetHandle();
    // The raised frame starts below the tab row.
    const int top = pages_.empty() ? 0 : ActiveLift + TabHeight();
    TRect frame = Rect(0, top, width_, height_);
    DrawEdge(dc, frame, EDGE_RAISED, BF_RECT);
    if (tabRects_.size() != pages_.size()) UpdateTabs();
    c->SetFont(GetFont());
    auto pen = [&](TColor color, int x0, int y0, int x1, int y1) {
        c->GetPen()->SetColor(color);
        c->MoveTo(x0, y0);
        c->LineTo(x1, y1);
    };
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        TRect r = tabRects_[i];
        if (IsRectEmpty(r)) continue;
        const bool active = pages_[i] == activePage_;
        if (active) {
            // The active tab is widened by ActiveLift on each side and raised by it, and its fill
            // covers the frame's top line beneath it.
            InflateRect(r, ActiveLift, 0);
            r.Top -= ActiveLift;
            r.Bottom += 1; // covers the frame's top line under the active tab
            c->GetBrush()->SetColor(color_);
            c->FillRect(r);
        }
        // Left and top in the highlight with a cut corner, right in the shadows.
        pen(clBtnHighlight, r.Left, r.Bottom - 1, r.Left, r.Top + 2);
        pen(clBtnHighlight, r.Left, r.Top + 2, r.Left + 2, r.Top);
        pen(clBtnHighlight, r.Left + 2, r.Top, r.Right - 2, r.Top);
        pen(clBtnShadow, r.Right - 2, r.Top + 1, r.Right - 2, r.Bottom);
        pen(cl3DDkShadow, r.Right - 2, r.Top + 1, r.Right - 1, r.Top + 2);
        pen(cl3DDkShadow, r.Right - 1, r.Top + 2, r.Right - 1, r.Bottom);
        // Captions stand on one line; the lifted tab leaves room above its caption for the focus
        // rectangle, which goes round the caption a pixel away from it (Chinese glyphs reach the top of
        // their line).
        TRect text = r;
        // The lifted tab's caption sits ActiveLift lower, leaving room for the focus rectangle
        // above it.
        text.Top += active ? ActiveLift + 2 : 2;
        DrawCaption(c, pages_[i]->GetText(), text, DT_CENTER | DT_TOP | DT_SINGLELINE, enabled_ && pages_[i]->GetEnabled());
        if (active && Focused()) {
            TRect focus = Rect(r.Left + 3, text.Top - 2, r.Right - 3, text.Top + FontTextHeight(*font_) + 1);
            c->DrawFocusRect(focus);
        }
    }
}

} // namespace zorvy
