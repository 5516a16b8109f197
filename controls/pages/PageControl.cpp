// The page control and its pages: activation with the change events and focus, the page list kept in
// step with the tabs, the search for the next page, and the sheet's reactions to its own changes.
#include "controls/pages/PageControl.h"

#include "platform/classlib/Forms.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/Styles.h"

#include <algorithm>

namespace zorvy {

// ---- TcxTabSheet ----

TcxTabSheet::TcxTabSheet(TComponent* owner) : TCustomControl(owner) {
    // The sheet fills the page control's client area; it starts hidden and only SetActivePage
    // shows it, so a new page never covers the active one.
    SetAlign(alClient);
    ControlStyle |= csAcceptsControls | csNoDesignVisible;
    SetVisible(false);
    SetTabStop(false);
}

// Clearing pageToFree_ first stops DoRemoveDockClient from deleting this sheet again. RemovePage
// then takes it out of the lists and picks another active page if it was the active one.
TcxTabSheet::~TcxTabSheet() {
    if (pageControl_ && pageControl_->pageToFree_ == this) pageControl_->pageToFree_ = nullptr;
    if (pageControl_) pageControl_->RemovePage(this);
}

void TcxTabSheet::SetParent(TWinControl* parent) {
    // A sheet may only have a page control or no parent; any other parent aborts silently.
    if (parent && !dynamic_cast<TcxPageControl*>(parent)) Abort();
    // The same page control only reparents the window; the page and tab lists stay as they are.
    if (parent == pageControl_) {
        TCustomControl::SetParent(parent);
        return;
    }
    // A different control or null goes through the page lists; static_cast of null stays null.
    MoveToPageControl(static_cast<TcxPageControl*>(parent));
}

// Sets the window parent through the base class so the SetParent override, and with it
// MoveToPageControl, is not entered again.
void TcxTabSheet::AssignPageControl(TcxPageControl* pageControl) {
    pageControl_ = pageControl;
    TCustomControl::SetParent(pageControl);
}

// Leaving the old control first lets it choose its next active page. The first page added outside
// loading becomes active.
void TcxTabSheet::MoveToPageControl(TcxPageControl* pageControl) {
    if (pageControl == pageControl_) return;
    if (pageControl_) pageControl_->RemovePage(this);
    if (!pageControl) return;
    pageControl->InsertPage(this);
    if (!pageControl->IsBeingLoaded() && !pageControl->GetActivePage()) pageControl->SetActivePage(this);
}

// Linear search; -1 when the sheet has no page control.
int TcxTabSheet::GetPageIndex() const {
    if (!pageControl_) return -1;
    for (int i = 0; i < pageControl_->GetPageCount(); ++i)
        if (pageControl_->GetPage(i) == this) return i;
    return -1;
}

void TcxTabSheet::SetPageIndex(int value) {
    if (!pageControl_) return;
    const int count = pageControl_->GetPageCount();
    // An index past the last page raises EListError naming the value and the highest index: 5 with
    // three pages reports 5 and 2.
    if (value > count - 1)
        throw EListError(Format(ResolveResourceString(scxPCPageIndexError), value, count - 1));
    CheckListIndex(value, count);
    const int current = GetPageIndex();
    if (current == value) return;
    auto& pages = pageControl_->pages_;
    // Erase then insert: moving index 0 to 2 in [A,B,C] gives [B,C,A]. The tabs are moved the same
    // way, so page i and tab i stay paired.
    pages.erase(pages.begin() + current);
    pages.insert(pages.begin() + value, this);
    pageControl_->GetTabs()->Move(current, value);
    // tab_ is fetched again from the new position so it stays the tab paired with this page.
    tab_ = pageControl_->GetTabs()->GetTab(value);
    pageControl_->UpdateTabFromPage(this);
    TcxPageControl* control = pageControl_;
    // The active page's index may have shifted, so the tab index is set again. Change events are
    // locked because only the order changed; the guard unlocks even on an exception.
    control->LockChangeEvents();
    TScopeGuard unlockChangeEvents{[&] { control->UnlockChangeEvents(); }};
    TcxTabSheet* active = control->GetActivePage();
    control->SetTabIndex(active ? active->GetPageIndex() : -1);
}

void TcxTabSheet::SetTabVisible(bool value) {
    if (tabVisible_ == value) return;
    tabVisible_ = value;
    if (!pageControl_) return;
    pageControl_->UpdateTabFromPage(this);
    // Showing the tab of the only page while nothing is active makes that page active.
    if (value && pageControl_->GetPageCount() == 1 && !pageControl_->GetActivePage())
        pageControl_->SetActivePage(this);
}

void TcxTabSheet::SetHighlighted(bool value) {
    if (highlighted_ == value) return;
    highlighted_ = value;
    if (pageControl_) pageControl_->UpdateTabFromPage(this);
}

void TcxTabSheet::SetImageIndex(int value) {
    if (imageIndex_ == value) return;
    imageIndex_ = value;
    if (pageControl_) pageControl_->UpdateTabFromPage(this);
}

void TcxTabSheet::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // Without these class styles a resize does not repaint the whole window; WMWindowPosChanged
    // invalidates instead.
    params.classStyle &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TcxTabSheet::Dispatch(TMessage& m) {
    TCustomControl::Dispatch(m);
    // The base class handles the message first, so IsShowing already reflects the new state when
    // DoShow or DoHide runs.
    if (m.Msg == CM_SHOWINGCHANGED) ShowingChanged();
}

void TcxTabSheet::ShowingChanged() {
    try {
        if (IsShowing())
            DoShow();
        else
            DoHide();
    } catch (const std::exception& e) {
        // A handler's error is shown, not passed on: the page change itself has happened.
        if (Application) Application->HandleException(e);
    }
}

void TcxTabSheet::ColorChanged() {
    // The tab's layout is marked changed because the painter may draw a tab in its page's colour
    // (see GetPageColor).
    if (tab_) tab_->Changed(tpcLayout);
    Invalidate();
}

void TcxTabSheet::CMColorChanged(TMessage& m) {
    TCustomControl::CMColorChanged(m);
    ColorChanged();
}

void TcxTabSheet::CMParentColorChanged(TMessage& m) {
    TCustomControl::CMParentColorChanged(m);
    ColorChanged();
}

void TcxTabSheet::CMEnabledChanged(TMessage& m) {
    TCustomControl::CMEnabledChanged(m);
    if (pageControl_) pageControl_->UpdateTabFromPage(this);
}

void TcxTabSheet::CMTextChanged(TMessage& m) {
    TCustomControl::CMTextChanged(m);
    if (pageControl_) pageControl_->UpdateTabFromPage(this);
}

void TcxTabSheet::WMWindowPosChanged(TMessage& m) {
    TCustomControl::WMWindowPosChanged(m);
    Invalidate();
}

void TcxTabSheet::WMEraseBkgnd(TMessage& m) {
    // The background counts as erased even when there is no painter or DC, so default erasing
    // never paints over the page.
    m.Result = 1;
    auto dc = reinterpret_cast<HDC>(m.WParam);
    TcxPCCustomPainter* painter = pageControl_ ? pageControl_->GetPainter() : nullptr;
    if (!painter || !dc) return;
    // The page control's painter fills the page area; the sheet shows its part of it.
    auto* canvas = static_cast<TControlCanvas*>(pageControl_->GetCanvas());
    TPoint oldOrigin{};
    GetWindowOrgEx(dc, oldOrigin);
    // Shifting the window origin by the sheet's position lets the painter draw in page-control
    // coordinates. With the sheet at (4,24), the control's point (4,24) lands on the sheet's
    // (0,0). The guard restores the origin even if painting throws.
    SetWindowOrgEx(dc, oldOrigin.X + GetLeft(), oldOrigin.Y + GetTop(), nullptr);
    TScopeGuard restoreWindowOrgEx{[&] { SetWindowOrgEx(dc, oldOrigin.X, oldOrigin.Y, nullptr); }};
    canvas->PaintOn(dc, [painter] { painter->PaintPageClientArea(); });
}

// ---- TcxPageControl ----

TcxPageControl::TcxPageControl(TComponent* owner) : TcxCustomTabControl(owner) {}

TcxPageControl::~TcxPageControl() {
    // The pages live on with their owner (the window destruction that follows frees those still parented).
    for (TcxTabSheet* page : pages_) {
        // Detached pages no longer call RemovePage on this control when they are destroyed later.
        page->pageControl_ = nullptr;
        page->tab_ = nullptr;
    }
    pages_.clear();
    activePage_ = nullptr;
}

TcxTabSheet* TcxPageControl::GetPage(int index) const {
    // Out-of-range indexes go to CheckListIndex; compare GetPageOfTab, which returns null instead.
    CheckListIndex(index, GetPageCount());
    return pages_[static_cast<size_t>(index)];
}

int TcxPageControl::IndexOfPage(const TcxTabSheet* page) const {
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    // -1 when the page is not in this control, including null.
    return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

TObject* TcxPageControl::GetPageOfTab(int index) const {
    // Tab i and page i are the same pair, so a tab index maps straight to a page. -1 or any
    // out-of-range index gives null instead of an error.
    if (index < 0 || index >= GetPageCount()) return nullptr;
    return pages_[static_cast<size_t>(index)];
}

TcxTabSheet* TcxPageControl::FindNextPage(TcxTabSheet* current, bool goForward, bool checkTabVisible,
                                          bool wrap) const {
    const int n = GetPageCount();
    if (n == 0) return nullptr;
    // step moves one place and wraps past either end, or returns -1 when wrap is off.
    auto step = [&](int i) {
        i += goForward ? 1 : -1;
        if (i < 0 || i >= n) {
            if (!wrap) return -1;
            i = i < 0 ? n - 1 : 0;
        }
        return i;
    };
    auto fits = [&](int i) {
        TcxTabSheet* page = pages_[static_cast<size_t>(i)];
        // With checkTabVisible, a page fits only if its tab is visible and the page is enabled.
        return !checkTabVisible || (page->GetTabVisible() && page->GetEnabled());
    };
    // The loop stops on reaching the origin again, so the current page itself is never returned.
    // With [A,B,C], B current, forward with wrap and C's tab hidden, C is skipped and A is found.
    int origin = IndexOfPage(current), i;
    if (origin >= 0) {
        i = step(origin);
    } else {
        // With no current page, the search starts at the first page (forward) or the last, and
        // that page is tried itself before stepping.
        origin = goForward ? 0 : n - 1;
        if (fits(origin)) return pages_[static_cast<size_t>(origin)];
        i = step(origin);
    }
    while (i != -1 && i != origin) {
        if (fits(i)) return pages_[static_cast<size_t>(i)];
        i = step(i);
    }
    return nullptr;
}

void TcxPageControl::SelectNextPage(bool goForward, bool checkTabVisible) {
    TcxTabSheet* page = FindNextPage(activePage_, goForward, checkTabVisible, true);
    // Wraps around; nothing happens when no other page fits.
    if (page && page != activePage_) SetActivePage(page);
}

bool TcxPageControl::PageChanging(TcxTabSheet* newPage) {
    bool allowChange = true;
    // OnPageChanging may veto by clearing allowChange; it is skipped while change events are
    // locked.
    if (OnPageChanging && !ChangeEventsLocked()) OnPageChanging(this, newPage, allowChange);
    return allowChange;
}

void TcxPageControl::SetActivePage(TcxTabSheet* page) {
    // activationGuard_ blocks re-entry from the SetTabIndex call below. A page owned by another
    // control is ignored.
    if (activationGuard_ || (page && page->pageControl_ != this)) return;
    // Handlers called below may destroy this control; self turns false then, and the method stops.
    TWeakLink<TcxPageControl> self(this);
    if (page != activePage_ && PageChanging(page) && self) {
        TCustomForm* form = GetParentForm(this);
        TWinControl* active = form ? form->GetActiveControl() : nullptr;
        // If focus is inside the old page, focus moves to the page itself first. If the form
        // refuses that move, the old page stays active and its tab is selected again.
        if (form && activePage_ && active && activePage_->ContainsControl(active)) {
            form->SetActiveControl(activePage_);
            if (form->GetActiveControl() != activePage_) {
                SetTabIndex(activePage_->GetPageIndex());
                return;
            }
        }
        TWinControl* focusTarget = nullptr;
        // When the old page held focus, focus passes to the new page if it and this control's
        // chain can take it, otherwise to the page control.
        if (page && form && activePage_ && form->GetActiveControl() == activePage_) {
            const bool pageTakesFocus = page->GetEnabled() && GetVisible() && GetEnabled() && GetParent() &&
                                        GetParent()->CanFocus();
            focusTarget = pageTakesFocus ? static_cast<TWinControl*>(page) : this;
        }
        TcxTabSheet* old = activePage_;
        // The old page is hidden before the new one is shown and brought to the front.
        if (old) old->SetVisible(false);
        if (page) {
            page->BringToFront();
            page->SetVisible(true);
            page->Invalidate();
        }
        if (focusTarget) form->SetActiveControl(focusTarget);
        // activePage_ changes only after the visibility switch, so PageChanged sees the finished
        // state.
        activePage_ = page;
        PageChanged();
        if (!self) return;
        // SelectFirst moves focus from the page itself to the first control in it.
        if (form && activePage_ && form->GetActiveControl() == activePage_) activePage_->SelectFirst();
    }
    // This also runs when the page was already active. It does not run after a veto, because
    // activePage_ still differs from page.
    if (activePage_ == page) {
        LockChangeEvents();
        activationGuard_ = true;
        TScopeGuard clearActivation{[&] {
            activationGuard_ = false;
            UnlockChangeEvents();
        }};
        // A page whose tab is hidden leaves no tab selected (-1).
        SetTabIndex(page && page->GetTabVisible() ? page->GetPageIndex() : -1);
    }
}

bool TcxPageControl::CanChange(int newTabIndex) {
    if (!TcxCustomTabControl::CanChange(newTabIndex)) return false;
    // Runs the base OnChanging check, then OnPageChanging for the target page; choosing no tab
    // (-1) is never vetoed by the page event.
    return newTabIndex == -1 || PageChanging(static_cast<TcxTabSheet*>(GetPageOfTab(newTabIndex)));
}

void TcxPageControl::ActivateSelectedTabPage() {
    SetActivePage(GetTabIndex() == -1 ? nullptr : static_cast<TcxTabSheet*>(GetPageOfTab(GetTabIndex())));
}

void TcxPageControl::Change() {
    TWeakLink<TcxPageControl> self(this);
    {
        // Activation runs with change events locked, so SetActivePage's own tab update fires
        // nothing. The base Change then fires OnChange once. The lock is released only while the
        // control still exists.
        LockChangeEvents();
        TScopeGuard unlockChangeEvents{[&] {
            if (self) UnlockChangeEvents();
        }};
        ActivateSelectedTabPage();
    }
    if (!self) return;
    TcxCustomTabControl::Change();
}

void TcxPageControl::CloseSelectedTab() {
    // The sheet's destructor calls RemovePage, which picks the next active page; a null active
    // page makes this a no-op.
    delete activePage_;
}

void TcxPageControl::ImagesChanged() {
    // While InsertPage runs, the new page's tab_ is not set yet; UpdateTabFromPage applies its
    // image afterwards.
    if (addingPage_) return;
    for (TcxTabSheet* page : pages_)
        if (page->tab_) page->tab_->SetImageIndex(page->GetImageIndex());
    TcxCustomTabControl::ImagesChanged();
}

void TcxPageControl::RequestLayout() {
    TcxCustomTabControl::RequestLayout();
    // The active page's background is drawn by the painter (see WMEraseBkgnd), so it is repainted
    // after a layout change.
    if (activePage_) activePage_->Invalidate();
}

bool TcxPageControl::FocusesOnClick() const {
    if (!TcxCustomTabControl::FocusesOnClick()) return false;
    TPoint p{};
    GetCursorPos(p);
    p = ScreenToClient(p);
    auto* self = const_cast<TcxPageControl*>(this);
    // Clicking focuses the control only when the cursor is on the active page's tab; GetTabAt
    // returns a visible index, compared with the tab's visible index.
    return activePage_ && activePage_->tab_ && self->GetTabAt(p.X, p.Y) == activePage_->tab_->GetVisibleIndex();
}

void TcxPageControl::GetChildren(const std::function<void(TComponent*)>& proc, TComponent*) {
    // Children are streamed in page order, so reading them back rebuilds the same order.
    for (TcxTabSheet* page : pages_)
        proc(page);
}

void TcxPageControl::SetChildOrder(TComponent* child, int order) {
    if (auto* page = dynamic_cast<TcxTabSheet*>(child)) page->SetPageIndex(order);
}

void TcxPageControl::Loaded() {
    TcxCustomTabControl::Loaded();
    // UpdateTabFromPage did nothing during loading, so every tab is brought in step here. Outside
    // design mode, a disabled active page is dropped.
    for (TcxTabSheet* page : pages_)
        UpdateTabFromPage(page);
    if (!InDesignMode() && activePage_ && !activePage_->GetEnabled()) SetActivePage(nullptr);
}

void TcxPageControl::UpdateTabFromPage(TcxTabSheet* page) {
    // Skipped while loading (Loaded catches up) and for a page without a tab.
    if (IsBeingLoaded() || !page->tab_) return;
    TcxTab* tab = page->tab_;
    tab->SetCaption(page->GetCaption());
    tab->SetEnabled(page->GetEnabled());
    tab->SetImageIndex(page->GetImageIndex());
    tab->SetHighlighted(page->GetHighlighted());
    tab->SetVisible(page->GetTabVisible());
    // Keeps the selection on the active page's tab, or -1 when that tab is hidden.
    if (page == activePage_) SetTabIndex(page->GetTabVisible() ? tab->GetIndex() : -1);
}

void TcxPageControl::InsertPage(TcxTabSheet* page) {
    if (GetParent() || GetParentWindow()) HandleNeeded();
    {
        // The guard clears addingPage_ even if adding the tab throws.
        addingPage_ = true;
        TScopeGuard clearAddingPage{[&] { addingPage_ = false; }};
        pages_.push_back(page);
        page->AssignPageControl(this);
        GetTabs()->Add(page->GetCaption());
    }
    // Page and tab were both appended, so the last tab is this page's.
    page->tab_ = GetTabs()->GetTab(GetPageCount() - 1);
    UpdateTabFromPage(page);
}

void TcxPageControl::RemovePage(TcxTabSheet* page) {
    const int index = IndexOfPage(page);
    if (index < 0) return;
    // In design mode every page qualifies as the next; at run time only pages with a visible tab
    // that are enabled.
    const bool checkTabVisible = !InDesignMode();
    TcxTabSheet* next = FindNextPage(page, true, checkTabVisible, false);
    // Forward first, then backward, with no wrap: removing active B from [A,B,C] with C's tab
    // hidden selects A.
    if (!next) next = FindNextPage(page, false, checkTabVisible, false);
    const bool wasActive = page == activePage_;
    ResetSelection();
    // Page and tab are removed at the same index, so the lists stay paired.
    pages_.erase(pages_.begin() + index);
    GetTabs()->Delete(index);
    page->tab_ = nullptr;
    page->AssignPageControl(nullptr);
    if (wasActive) {
        // The page is gone already: the next one takes its place as the user would see it change.
        page->SetVisible(false);
        // With activePage_ cleared, SetActivePage neither hides nor moves focus out of the removed
        // page, and it fires the change events for the new one.
        activePage_ = nullptr;
        SetActivePage(next);
    } else {
        // Only the active page's tab moved.
        LockChangeEvents();
        // The remaining active page may have shifted down, as with active C at 2 moving to 1 when
        // A goes; its tab is selected again without events.
        SetTabIndex(activePage_ ? activePage_->GetPageIndex() : -1);
        UnlockChangeEvents();
    }
}

} // namespace zorvy
