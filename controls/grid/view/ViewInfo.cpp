// The view's layout pass, client bounds, mouse position, site visibility (shown, detached or parked),
// hit tests, live cells and the per-record cache.
#include "controls/grid/view/ViewInfo.h"

#include "controls/datacontroller/DataController.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/view/CellViewInfo.h"
#include "controls/grid/view/CustomView.h"
#include "controls/grid/view/CustomizationForm.h"
#include "controls/grid/view/GridSite.h"
#include "controls/grid/view/ViewController.h"
#include "controls/grid/view/ViewOptions.h"
#include "platform/gdi/Geometry.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"

#include <algorithm>

namespace zorvy {

namespace {

// Both coordinates are the largest int, used when there is no mouse position over the site.
constexpr TPoint kNoMousePos{0x7FFFFFFF, 0x7FFFFFFF};

} // namespace

// Runs after construction, so the derived class's GetSiteClass and CreateViewInfos are the ones
// called.
void TcxCustomGridViewInfo::AfterConstruction() {
    site_ = TWeakLink<TcxGridSite>(CreateInstance<TcxGridSite>(GetSiteClass(), this));
    CreateViewInfos();
}

// BeforeDestruction is guarded by viewInfosDestroyed_, so the view infos are destroyed once even
// if it already ran; the site is deleted after them.
TcxCustomGridViewInfo::~TcxCustomGridViewInfo() {
    BeforeDestruction();
    delete site_.Get();
}

void TcxCustomGridViewInfo::BeforeDestruction() {
    if (viewInfosDestroyed_) return;
    viewInfosDestroyed_ = true;
    DestroyViewInfos(false);
}

TcxGridSite* TcxCustomGridViewInfo::GetSite() const {
    return site_.Get();
}

TcxCanvas* TcxCustomGridViewInfo::GetCanvas() const {
    TcxGridSite* site = GetSite();
    return site ? site->GetActiveCanvas() : nullptr;
}

// A view info is internal when it is flagged so itself or when any master up the chain is
// internal.
bool TcxCustomGridViewInfo::IsInternal() const {
    if (GetIsInternal()) return true;
    TcxCustomGridView* master = GetGridView()->GetMasterGridView();
    return master && master->GetViewInfo() && master->GetViewInfo()->IsInternal();
}

// ---- cells ----

void TcxCustomGridViewInfo::CreateViewInfos() {
    viewInfosDestroyed_ = false;
    // The design selector exists only at design time and is created only if it does not exist yet.
    if (GetGridView()->HasState(csDesigning) && !designSelector_)
        designSelector_ = CreateInstance<TcxGridDesignSelectorViewInfo>(GetDesignSelectorViewInfoClass(), this);
}

void TcxCustomGridViewInfo::DestroyViewInfos(bool) {
    delete designSelector_;
    designSelector_ = nullptr;
}

void TcxCustomGridViewInfo::RecreateViewInfos() {
    // Client bounds go back to being computed until SetClientBounds is called again.
    clientBoundsAssigned_ = false;
    DestroyViewInfos(true);
    CreateViewInfos();
}

const TMetaClass* TcxCustomGridViewInfo::GetDesignSelectorViewInfoClass() const {
    return TcxGridDesignSelectorViewInfo::StaticClass();
}

const TMetaClass* TcxCustomGridViewInfo::GetSiteClass() const {
    return TcxGridSite::StaticClass();
}

// ---- client bounds ----

TRect TcxCustomGridViewInfo::GetClientBounds() {
    // Assigned bounds win; otherwise they are computed on each call.
    return clientBoundsAssigned_ ? clientBounds_ : CalculateClientBounds();
}

int TcxCustomGridViewInfo::GetClientWidth() {
    const TRect r = GetClientBounds();
    return r.Right - r.Left;
}

int TcxCustomGridViewInfo::GetClientHeight() {
    const TRect r = GetClientBounds();
    return r.Bottom - r.Top;
}

void TcxCustomGridViewInfo::SetClientBounds(const TRect& r) {
    clientBounds_ = r;
    clientBoundsAssigned_ = true;
}

// ---- layout pass ----

void TcxCustomGridViewInfo::MainCalculate(const TRect& bounds) {
    // Calls made while a pass is running are dropped. The guard clears calculating_ before
    // AfterCalculating, so code it calls can start a new pass, then updates site visibility and
    // ends the view's layout pass, even if CalculateLayout throws.
    if (calculating_) return;
    BeforeCalculating();
    calculating_ = true;
    TScopeGuard finish{[this] {
        calculating_ = false;
        AfterCalculating();
        UpdateSiteVisibility(true);
        GetGridView()->LayoutPassEnded();
    }};
    if (TcxGridSite* site = GetSite()) {
        site->SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
        // bounds_ is read back from the site's content bounds, which may differ from the given
        // rect. Without a site, (10,20)-(110,70) becomes (0,0)-(100,50).
        bounds_ = site->GetContentBounds();
    } else {
        bounds_ = TRect{0, 0, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top};
    }
    CalculateLayout();
}

void TcxCustomGridViewInfo::Recalculate() {
    if (TcxGridSite* site = GetSite()) MainCalculate(site->GetBoundsRect());
}

void TcxCustomGridViewInfo::CalculateLayout() {
    if (designSelector_) {
        const TPoint p = GetDesignSelectorPosition();
        designSelector_->Calculate(p.X, p.Y);
    }
}

void TcxCustomGridViewInfo::AfterCalculating() {
    TcxCustomGridController* controller = GetController();
    if (!controller) return;
    // Only a view info that is not internal updates the scroll bars.
    if (!IsInternal()) controller->UpdateScrollBars();
    if (CanCheckCoordinates()) controller->CheckCoordinatesLocked();
}

void TcxCustomGridViewInfo::CalculateHeight(TPoint, int& height, bool&) {
    TcxGridSite* site = GetSite();
    // height is a running total from the caller; the scroll bar height is added only while the
    // horizontal bar shows.
    if (site && site->HorzScrollBarShown()) height += site->GetLookAndFeelPainter()->GetScrollBarSize().cy;
}

void TcxCustomGridViewInfo::CalculateWidth(TPoint maxSize, int& width) {
    TcxGridSite* site = GetSite();
    if (site && site->VertScrollBarShown()) width += site->GetLookAndFeelPainter()->GetScrollBarSize().cx;
    // Example: a width of 500 plus a bar of 17 with maxSize.X 510 gives 510.
    width = std::min(width, maxSize.X);
}

void TcxCustomGridViewInfo::GetHeight(TPoint maxSize, int& height, bool& fullyVisible) {
    // While sizeCalculating_ is set, CanUpdateSiteVisibility refuses, so measuring cannot move or
    // park the site.
    sizeCalculating_ = true;
    TScopeGuard endSizing{[this] { sizeCalculating_ = false; }};
    CalculateHeight(maxSize, height, fullyVisible);
}

void TcxCustomGridViewInfo::GetWidth(TPoint maxSize, int& width) {
    sizeCalculating_ = true;
    TScopeGuard endSizing{[this] { sizeCalculating_ = false; }};
    CalculateWidth(maxSize, width);
}

int TcxCustomGridViewInfo::GetTextHeight(TFont* font) {
    TcxCanvas* canvas = GetCanvas();
    // Returns 0 without a canvas; a given font stays assigned to the canvas afterwards.
    if (!canvas) return 0;
    if (font) canvas->AssignFont(font);
    return canvas->MeasureTextHeight("Qq");
}

// ---- appearance ----

TBitmap* TcxCustomGridViewInfo::GetBackgroundBitmap() {
    TcxCustomGridBackgroundBitmaps* bitmaps = GetGridView()->GetBackgroundBitmaps();
    return bitmaps ? bitmaps->GetBitmap(0) : nullptr;
}

TColor TcxCustomGridViewInfo::GetBackgroundColor() {
    TcxPartParams params;
    GetGridView()->GetStyles()->GetViewParams(vsBackground, nullptr, nullptr, params);
    return params.Color;
}

// ---- mouse and site ----

void TcxCustomGridViewInfo::UpdateMousePos() {
    TcxGridSite* site = GetSite();
    // A parked site keeps its last mouse position. Otherwise the cursor is converted to site
    // client coordinates only with a handle and outside design mode; in every other case
    // kNoMousePos is used.
    if (site && site->IsParked()) return;
    TPoint p;
    if (site && site->HandleAllocated() && !site->InDesignMode() && GetCursorPos(p))
        mousePos_ = site->ScreenToClient(p);
    else
        mousePos_ = kNoMousePos;
}

bool TcxCustomGridViewInfo::CanUpdateSiteVisibility() {
    // Refused for internal view infos, during size measuring and while the data controller is
    // updating items.
    if (IsInternal() || sizeCalculating_) return false;
    TcxCustomDataController* data = GetDataController();
    return !(data && data->IsUpdatingItems());
}

void TcxCustomGridViewInfo::UpdateSiteVisibility(bool visible) {
    if (!CanUpdateSiteVisibility()) return;
    siteVisibilityChanging_ = true;
    TScopeGuard endChanging{[this] { siteVisibilityChanging_ = false; }};
    // The requested state is combined with the view's Visible, so passing true still hides a
    // hidden view.
    SiteVisibilityChanged(visible && GetGridView()->GetVisible());
}

// Shown: the site moves under the master's site for a detail, or under the grid, and only when the
// parent differs. Hidden: the site is detached when allowed, otherwise parked at
// cxGridSiteParkedLeft inside its parent.
void TcxCustomGridViewInfo::SiteVisibilityChanged(bool visible) {
    TcxGridSite* site = GetSite();
    if (!site) return;
    UpdateMousePos();
    if (visible) {
        TcxCustomGridView* master = GetGridView()->GetMasterGridView();
        TWinControl* container = master ? static_cast<TWinControl*>(master->GetSite()) : GetControl();
        if (site->GetParent() != container) site->SetParent(container);
    } else if (CanDetachSite()) {
        site->SetParent(nullptr);
    } else {
        site->SetLeft(cxGridSiteParkedLeft);
    }
}

bool TcxCustomGridViewInfo::CanDetachSite() {
    TcxCustomGrid* grid = GetControl();
    // Detaching is always allowed without a grid or while the view is being destroyed.
    if (!grid || GetGridView()->IsBeingDestroyed()) return true;
    TcxGridSite* site = GetSite();
    if (!allowDetachSite_ || (site && site->Focused())) return false;
    TcxCustomGridView* focused = grid->GetFocusedView();
    if (!focused || !site) return true;
    // Walks up from the focused view's site; finding this site means the focused view sits inside
    // it, so the site is kept.
    for (TWinControl* p = focused->GetSite(); p; p = p->GetParent())
        if (p == site) return false;
    return true;
}

// ---- hit tests ----

TcxCustomGridHitTest* TcxCustomGridViewInfo::GetDefaultHitTest(TPoint p) {
    TcxCustomGridHitTest* hitTest = TcxCustomGridHitTest::GetInstance(TcxGridViewNoneHitTest::StaticClass(), p);
    hitTest->SetViewInfo(nullptr);
    InitHitTest(hitTest);
    return hitTest;
}

void TcxCustomGridViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    if (auto* viewHitTest = dynamic_cast<TcxCustomGridViewHitTest*>(hitTest)) viewHitTest->SetGridView(GetGridView());
}

TcxCustomGridHitTest* TcxCustomGridViewInfo::GetHitTest(TPoint p) {
    TcxGridSite* site = GetSite();
    TcxCustomGridCustomizationForm* form = GetGridView()->GetController()->GetCustomizationForm();
    // A point whose screen position lies over the customization form gives a form hit test before
    // the design selector or cells are asked.
    if (form && site && site->HandleAllocated() && PtInRect(form->GetBoundsRect(), site->ClientToScreen(p))) {
        TcxCustomGridHitTest* hitTest = TcxCustomGridHitTest::GetInstance(TcxGridCustomizationFormHitTest::StaticClass(), p);
        hitTest->SetViewInfo(nullptr);
        InitHitTest(hitTest);
        return hitTest;
    }
    TcxCustomGridHitTest* result = designSelector_ ? designSelector_->GetHitTest(p) : nullptr;
    // When the design selector misses, or there is none, a none hit test tied to this view is
    // returned.
    return result ? result : GetDefaultHitTest(p);
}

// ---- live cells ----

bool TcxCustomGridViewInfo::IsCellLive(TcxCustomGridCellViewInfo* cell) const {
    // A linear search, so each lookup costs the number of live cells.
    return std::find(liveCells_.begin(), liveCells_.end(), cell) != liveCells_.end();
}

// With all, every copy of the cell is removed; otherwise only the first, so a cell added twice
// stays live until it is removed twice.
void TcxCustomGridViewInfo::RemoveLiveCell(TcxCustomGridCellViewInfo* cell, bool all) {
    if (all) {
        liveCells_.erase(std::remove(liveCells_.begin(), liveCells_.end(), cell), liveCells_.end());
        return;
    }
    auto it = std::find(liveCells_.begin(), liveCells_.end(), cell);
    if (it != liveCells_.end()) liveCells_.erase(it);
}

// ---- cache ----

TcxCustomGridViewInfoCache::~TcxCustomGridViewInfoCache() {
    for (TcxCustomGridViewInfoCacheItem* item : items_) delete item;
}

// Negative indexes give null. The list grows with null slots and items are created on demand.
// Example: with 3 slots, index 5 grows the list to 6, leaving slots 3 and 4 null.
TcxCustomGridViewInfoCacheItem* TcxCustomGridViewInfoCache::GetItem(int index) {
    if (index < 0) return nullptr;
    if (static_cast<size_t>(index) >= items_.size()) items_.resize(static_cast<size_t>(index) + 1, nullptr);
    TcxCustomGridViewInfoCacheItem*& item = items_[static_cast<size_t>(index)];
    if (!item) item = GetItemClass(index)(this, index);
    return item;
}

// Every existing item is deleted, then count null slots are set; a negative count leaves the list
// empty.
void TcxCustomGridViewInfoCache::SetCount(int count) {
    for (TcxCustomGridViewInfoCacheItem*& item : items_) {
        delete item;
        item = nullptr;
    }
    items_.assign(static_cast<size_t>(std::max(0, count)), nullptr);
}

void TcxCustomGridViewInfoCache::UnassignValues(bool keepMaster) {
    // The unassigning_ flag stops re-entry for this cache while the scope guard is held.
    if (unassigning_) return;
    unassigning_ = true;
    TScopeGuard endUnassigning{[this] { unassigning_ = false; }};
    for (TcxCustomGridViewInfoCacheItem* item : items_)
        if (item) item->UnassignValues(keepMaster);
    if (!keepMaster) {
        TcxCustomGridView* view = GetGridView();
        // Unless keepMaster is set, each master up the chain has the cache item for the record
        // index of the view below it unassigned. An index of -1 or a missing cache skips that
        // master.
        for (TcxCustomGridView* master = view->GetMasterGridView(); master; master = master->GetMasterGridView()) {
            const int index = view->GetMasterRecordIndex();
            if (TcxCustomGridViewInfoCache* cache = master->GetViewInfoCache(); cache && index != -1)
                if (TcxCustomGridViewInfoCacheItem* item = cache->GetItem(index)) item->UnassignValues(false);
            view = master;
        }
    }
}

} // namespace zorvy
