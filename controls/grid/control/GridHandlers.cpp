// The grid control's view info (the top details site in the content bounds), painter and
// controller (mouse on the level tabs, drag opening), and the top details site's answers.
#include "controls/grid/control/GridHandlers.h"

#include "controls/foundation/services/Timers.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/control/GridLevel.h"
#include "controls/grid/view/CustomView.h"
#include "controls/grid/view/GridSite.h"
#include "controls/grid/view/ViewController.h"
#include "controls/grid/view/ViewData.h"
#include "controls/grid/view/ViewInfo.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

// ---- handler base ----

TcxCustomGridView* TcxCustomGridHandler::GetActiveView() const {
    // Handlers reach the grid only through control_. The active view is the active level's view,
    // or null.
    return control_->GetActiveLevelView();
}

TcxCustomGridController* TcxCustomGridHandler::GetActiveViewController() const {
    TcxCustomGridView* view = GetActiveView();
    return view ? view->GetController() : nullptr;
}

TcxGridViewInfo* TcxCustomGridHandler::GetViewInfo() const {
    return control_->GetViewInfo();
}

// ---- top details site ----

TcxCustomGrid* TcxGridTopDetailsSiteViewInfo::GetControl() const {
    return GetLevel()->GetControl();
}

int TcxGridTopDetailsSiteViewInfo::CalculateHeight() {
    // The top site fills the grid's content bounds. With bounds (2, 2, 252, 202) it is 250 wide
    // and 200 high, and its maximum sizes are the same values.
    const TRect r = GetControl()->GetContentBounds();
    return r.Bottom - r.Top;
}

int TcxGridTopDetailsSiteViewInfo::CalculateWidth() {
    const TRect r = GetControl()->GetContentBounds();
    return r.Right - r.Left;
}

int TcxGridTopDetailsSiteViewInfo::GetMaxHeight() {
    return CalculateHeight();
}

int TcxGridTopDetailsSiteViewInfo::GetMaxWidth() {
    return CalculateWidth();
}

TcxCanvas* TcxGridTopDetailsSiteViewInfo::GetCanvas() {
    return GetControl()->GetPainter()->GetCanvas();
}

TWinControl* TcxGridTopDetailsSiteViewInfo::GetContainer() {
    return GetControl();
}

TcxCustomGridDesignController* TcxGridTopDetailsSiteViewInfo::GetDesignController() {
    return GetControl()->GetController()->GetDesignController();
}

TcxCustomGridView* TcxGridTopDetailsSiteViewInfo::FindActiveGridView() {
    return GetControl()->GetActiveLevelView();
}

TcxGridLevel* TcxGridTopDetailsSiteViewInfo::GetActiveLevel() {
    return GetControl()->GetActiveLevel();
}

void TcxGridTopDetailsSiteViewInfo::InitTabHitTest(TcxCustomGridHitTest* hitTest) {
    // The hit test is taken to be a tab hit test, and its owner becomes the grid.
    static_cast<TcxGridDetailsSiteTabHitTest*>(hitTest)->SetOwner(GetControl());
}

void TcxGridTopDetailsSiteViewInfo::SetActiveLevel(TcxGridLevel* level, bool) {
    // The second argument is ignored. Activation goes through the grid, which checks visibility
    // and moves focus.
    GetControl()->SetActiveLevel(level);
}

bool TcxGridTopDetailsSiteViewInfo::HasDataForLevel(TcxGridLevel* level) {
    // A tab's level counts as having data only if it has a view whose view data is not empty.
    TcxCustomGridView* view = level->GetGridView();
    return view && view->GetViewData() && !view->GetViewData()->IsEmpty();
}

bool TcxGridTopDetailsSiteViewInfo::SupportsTabAccelerators() {
    return true;
}

void TcxGridTopDetailsSiteViewInfo::VisibilityChanged(bool visible) {
    // Visibility changes are ignored while the grid is being destroyed.
    if (GetControl()->IsBeingDestroyed()) return;
    TcxCustomGridDetailsSiteViewInfo::VisibilityChanged(visible);
}

// ---- view info ----

TcxGridViewInfo::TcxGridViewInfo(TcxCustomGrid* control) : TcxCustomGridHandler(control) {}

TcxGridViewInfo::~TcxGridViewInfo() {
    DestroyViewInfos();
}

const TMetaClass* TcxGridViewInfo::GetDetailsSiteViewInfoClass() const {
    return TcxGridTopDetailsSiteViewInfo::StaticClass();
}

void TcxGridViewInfo::CreateViewInfos() {
    // A new site is made for the root level. Any cached info saved by DestroyViewInfos is handed
    // to it, and its ownership leaves this object.
    detailsSiteViewInfo_.reset(
        CreateInstance<TcxCustomGridDetailsSiteViewInfo>(GetDetailsSiteViewInfoClass(), GetControl()->GetRootLevel()));
    detailsSiteViewInfo_->AfterConstruction();
    if (detailsSiteViewInfoCachedInfo_) {
        TcxCustomGridDetailsSiteViewInfoCachedInfo* info = detailsSiteViewInfoCachedInfo_.release();
        detailsSiteViewInfo_->SetCachedInfo(info);
    }
}

void TcxGridViewInfo::DestroyViewInfos() {
    if (!detailsSiteViewInfo_) return;
    // The site's cached info outlives the site. It is taken out here, stored, and given to the
    // next site in CreateViewInfos.
    TcxCustomGridDetailsSiteViewInfoCachedInfo* info = nullptr;
    detailsSiteViewInfo_->GetCachedInfo(info);
    detailsSiteViewInfoCachedInfo_.reset(info);
    detailsSiteViewInfo_->BeforeDestruction();
    detailsSiteViewInfo_.reset();
}

void TcxGridViewInfo::RecreateViewInfos() {
    DestroyViewInfos();
    CreateViewInfos();
}

void TcxGridViewInfo::Calculate() {
    // Each calculation rebuilds the site from scratch, keeping only its cached info. The site is
    // placed at the content's top-left when visible.
    RecreateViewInfos();
    const TRect r = GetControl()->GetContentBounds();
    if (detailsSiteViewInfo_->GetVisible()) detailsSiteViewInfo_->Calculate(r.Left, r.Top);
}

TcxCustomGridHitTest* TcxGridViewInfo::GetHitTest(int x, int y) {
    const TPoint p{x, y};
    TcxCustomGridHitTest* hitTest = detailsSiteViewInfo_ ? detailsSiteViewInfo_->GetHitTest(p) : nullptr;
    if (hitTest) return hitTest;
    // With no site hit, a none hit test with no view info is returned. The controller's MouseDown
    // and MouseMove then find no cell and do nothing.
    hitTest = TcxCustomGridHitTest::GetInstance(TcxGridNoneHitTest::StaticClass(), p);
    hitTest->SetViewInfo(nullptr);
    return hitTest;
}

// ---- painter ----

TcxCanvas* TcxGridPainter::GetCanvas() const {
    return GetControl()->GetActiveCanvas();
}

void TcxGridPainter::PaintDetailsSite() {
    TcxCustomGridDetailsSiteViewInfo* site = GetViewInfo()->GetDetailsSiteViewInfo();
    if (site && site->GetVisible()) site->Paint(GetCanvas());
}

void TcxGridPainter::Invalidate(bool invalidateSites) {
    TcxCustomGrid* grid = GetControl();
    // Repaints the grid and tells the views' clones with a soft invalidate. With invalidateSites,
    // the grid's child site windows are repainted too, since they paint themselves.
    grid->InvalidateViews(false);
    if (!invalidateSites) return;
    for (int i = 0; i < grid->GetControlCount(); ++i)
        if (auto* site = dynamic_cast<TcxGridSite*>(grid->GetControl(i))) site->Invalidate();
}

void TcxGridPainter::InvalidateRect(const TRect& r) {
    GetControl()->InvalidateArea(r, false);
}

// ---- drag opening ----

bool TcxGridDragOpenInfoTab::IsSameTarget(TcxCustomGridDragOpenInfo* info) {
    // Same target means the base check passes and the tab belongs to the same level.
    return TcxCustomGridDragOpenInfo::IsSameTarget(info) && static_cast<TcxGridDragOpenInfoTab*>(info)->level_ == level_;
}

void TcxGridDragOpenInfoTab::OpenTarget() {
    level_->SetActive(true);
}

TcxControl* TcxGridDesignController::GetControl() const {
    return control_;
}

// ---- controller ----

TcxGridController::~TcxGridController() {
    // The drag-open timer is dropped first, so its callback, which uses this controller, can't
    // fire after destruction.
    StopDragOpen();
    designController_.reset();
}

const TMetaClass* TcxGridController::GetDesignControllerClass() const {
    return TcxGridDesignController::StaticClass();
}

TcxCustomGridDesignController* TcxGridController::GetDesignController() {
    // The design controller exists only at design time. It is made on first request and then kept.
    if (!GetControl()->HasState(csDesigning)) return nullptr;
    if (!designController_)
        designController_.reset(CreateInstance<TcxCustomGridDesignController>(GetDesignControllerClass(), GetControl()));
    return designController_.get();
}

void TcxGridController::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TcxCustomGridHitTest* hitTest = GetViewInfo()->GetHitTest(x, y);
    if (TcxCustomGridCellViewInfo* cell = hitTest->GetViewInfo()) cell->MouseDown(hitTest, button, shift);
}

void TcxGridController::MouseMove(TShiftState shift, int x, int y) {
    TcxCustomGridHitTest* hitTest = GetViewInfo()->GetHitTest(x, y);
    if (TcxCustomGridCellViewInfo* cell = hitTest->GetViewInfo()) cell->MouseMove(hitTest, shift);
}

TCursor TcxGridController::GetCursor(int, int) {
    return crDefault;
}

void TcxGridController::CancelViewMouseActions() {
    if (TcxCustomGridController* controller = GetActiveViewController()) controller->CancelMouseOperations();
}

void TcxGridController::ControlFocusChanged() {
    if (TcxCustomGridController* controller = GetActiveViewController()) controller->PostControlFocusChange();
}

TcxCustomGridDragOpenInfo* TcxGridController::GetDragOpenInfo(TcxCustomGridHitTest* hitTest) {
    if (hitTest->GetHitTestCode() != htTab) return nullptr;
    return new TcxGridDragOpenInfoTab(static_cast<TcxGridDetailsSiteTabHitTest*>(hitTest)->GetLevel());
}

void TcxGridController::DragOver(TObject*, int x, int y, TDragState state, bool&) {
    // Runs only when drag opening is enabled. Over a tab the wait starts or continues; anywhere
    // else, or on leaving, it stops.
    if (!GetControl()->GetDragOpening()) return;
    TcxCustomGridHitTest* hitTest = GetViewInfo()->GetHitTest(x, y);
    TcxCustomGridDragOpenInfo* info = state != dsDragLeave ? GetDragOpenInfo(hitTest) : nullptr;
    if (info)
        StartDragOpen(info);
    else
        StopDragOpen();
}

void TcxGridController::EndDrag(TObject*, int, int) {
    StopDragOpen();
}

void TcxGridController::StartDragOpen(TcxCustomGridDragOpenInfo* info) {
    std::unique_ptr<TcxCustomGridDragOpenInfo> owned(info);
    // The wait runs from the moment the object first came over this target.
    if (dragOpenInfo_ && dragOpenInfo_->IsSameTarget(info)) return;
    // A repeat over the same tab discards the new info and leaves the timer running. A new target
    // takes the place of the old info.
    dragOpenInfo_ = std::move(owned);
    if (dragOpenTimer_) {
        // An existing timer is switched off and on so the wait begins again for the new target.
        dragOpenTimer_->SetEnabled(false);
        dragOpenTimer_->SetEnabled(true);
        return;
    }
    // The first target creates the timer, with the grid's drag-opening wait time as its interval.
    dragOpenTimer_ = std::make_unique<TcxTimer>(nullptr);
    dragOpenTimer_->SetInterval(static_cast<unsigned>(GetControl()->GetDragOpeningWaitTime()));
    dragOpenTimer_->SetOnTimer([this](TObject*) { DragOpenTimerFired(); });
}

void TcxGridController::StopDragOpen() {
    dragOpenTimer_.reset();
    dragOpenInfo_.reset();
}

void TcxGridController::DragOpenTimerFired() {
    // The timer is disabled at once so it can't fire again while the target opens. The guard then
    // drops the timer and the info even if OpenTarget throws, so each wait opens at most once.
    dragOpenTimer_->SetEnabled(false);
    TScopeGuard stop{[this] { StopDragOpen(); }};
    if (dragOpenInfo_) dragOpenInfo_->OpenTarget();
}

} // namespace zorvy
