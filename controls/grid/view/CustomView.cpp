// The view base: construction through the class factories, destruction, roles, the update lock and
// the changes it posts, focus, data-change handling and the stored-layout answers.
// Sections: listener links; construction and destruction; published; the site's mouse, key and drag events;
//   roles; update lock and changes; data; focus; stored layout.
#include "controls/grid/view/CustomView.h"

#include "controls/datacontroller/DataController.h"
#include "controls/foundation/painters/StandardPainters.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/control/GridLevel.h"
#include "controls/grid/view/ViewController.h"
#include "controls/grid/view/ViewData.h"
#include "controls/grid/view/ViewInfo.h"
#include "controls/grid/view/ViewPainter.h"
#include "controls/grid/view/GridSite.h"
#include "controls/grid/view/ViewOptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"

#include <algorithm>

namespace zorvy {

// ---- listener links ----

TcxGridListenerLink::~TcxGridListenerLink() {
    // A link clears its own entry while its view still exists; the view's destructor sets
    // gridView_ to null for links still listed, so a link that outlives its view skips this call.
    if (gridView_) gridView_->RemoveListenerLink(this);
}

// The view keeps only a raw pointer to the link and never deletes it; the caller owns the link,
// and its destructor takes it off listenerLinks_.
TcxGridListenerLink* TcxCustomGridView::CreateListenerLink() {
    auto* link = new TcxGridListenerLink(this);
    listenerLinks_.push_back(link);
    return link;
}

void TcxCustomGridView::RemoveListenerLink(TcxGridListenerLink* link) {
    // Erase-remove drops every entry equal to link; a link that is not listed leaves the list
    // unchanged.
    listenerLinks_.erase(std::remove(listenerLinks_.begin(), listenerLinks_.end(), link), listenerLinks_.end());
}

// ---- construction and destruction ----

TcxCustomGridView::TcxCustomGridView(TComponent* owner) : TcxControlChildComponent(owner) {}

// The base runs first on every call, but the flag limits the rest to one pass. The destructor
// reads initialized_ too: a view that never got here skips customization, focus and the teardown
// of handlers and options.
void TcxCustomGridView::InitializeInstance() {
    TcxControlChildComponent::InitializeInstance();
    if (initialized_) return;
    initialized_ = true;
    synchronization_ = true;
    CreateOptions();
    CreateHandlers();
}

void TcxCustomGridView::CreateOptions() {
    // Each object's class comes from a virtual Get...Class, so a descendant swaps in its own class
    // by overriding that getter. The unique_ptr members own the results, and DestroyOptions frees
    // them in reverse order.
    backgroundBitmaps_.reset(CreateInstance<TcxCustomGridBackgroundBitmaps>(GetBackgroundBitmapsClass(), this));
    optionsBehavior_.reset(CreateInstance<TcxCustomGridOptionsBehavior>(GetOptionsBehaviorClass(), this));
    optionsData_.reset(CreateInstance<TcxCustomGridOptionsData>(GetOptionsDataClass(), this));
    optionsSelection_.reset(CreateInstance<TcxCustomGridOptionsSelection>(GetOptionsSelectionClass(), this));
    optionsView_.reset(CreateInstance<TcxCustomGridOptionsView>(GetOptionsViewClass(), this));
    styles_.reset(CreateInstance<TcxCustomGridViewStyles>(GetStylesClass(), this));
}

void TcxCustomGridView::CreateHandlers() {
    // The data controller's class reference is a factory function, so it is called directly rather
    // than through CreateInstance. Its events are hooked before the painter, view data and view
    // info exist. The cache is built only when GetViewInfoCacheClass returns a class.
    controller_.reset(CreateInstance<TcxCustomGridController>(GetControllerClass(), this));
    dataController_.reset(GetDataControllerClass()(this));
    HookDataControllerEvents();
    painter_.reset(CreateInstance<TcxCustomGridPainter>(GetPainterClass(), this));
    viewData_.reset(CreateInstance<TcxCustomGridViewData>(GetViewDataClass(), this));
    viewInfo_.reset(CreateInstance<TcxCustomGridViewInfo>(GetViewInfoClass(), this));
    viewInfo_->AfterConstruction();
    if (const TMetaClass* cacheClass = GetViewInfoCacheClass())
        viewInfoCache_.reset(CreateInstance<TcxCustomGridViewInfoCache>(cacheClass, this));
}

void TcxCustomGridView::HookDataControllerEvents() {
    // The handler captures this. DestroyHandlers resets the data controller before any other
    // handler, which drops this hook first.
    dataController_->OnDataChanged = [this](TObject* sender) { DataChanged(sender); };
}

TcxCustomGridView::~TcxCustomGridView() {
    // Runs before any teardown step below, so the destruction checks in AddChange and DataChanged
    // see a view that is being destroyed.
    Destroying();
    if (initialized_) {
        controller_->SetCustomization(false);
        SetFocused(false);
    }
    // Both directions of the pattern and clone link are cut. Each clone's back pointer is cleared
    // so no clone later calls RemoveClone on this freed view.
    if (patternGridView_) patternGridView_->RemoveClone(this);
    for (TcxCustomGridView* clone : std::vector<TcxCustomGridView*>(clones_)) clone->patternGridView_ = nullptr;
    // The level is cleared only while it still points at this view. A level that has already moved
    // to another view is left alone.
    if (level_ && level_->GetGridView() == this) level_->SetGridView(nullptr);
    // Drops the changes the grid still holds for this view, so none of them runs after the view is
    // gone.
    if (TcxCustomGrid* grid = GetGrid()) grid->DropViewChanges(this);
    if (initialized_) {
        DestroyHandlers();
        DestroyOptions();
    }
    clones_.clear();
    // Remaining links are detached, not deleted. Their gridView_ becomes null, so their own
    // destructors skip RemoveListenerLink.
    while (!listenerLinks_.empty()) {
        listenerLinks_.back()->gridView_ = nullptr;
        listenerLinks_.pop_back();
    }
}

void TcxCustomGridView::DestroyHandlers() {
    // The data controller goes first, taking the OnDataChanged hook with it. The view is then
    // detached from its control before the view info gets BeforeDestruction and is freed.
    dataController_.reset();
    DetachFromControl();
    if (viewInfo_) viewInfo_->BeforeDestruction();
    viewInfo_.reset();
    viewInfoCache_.reset();
    viewData_.reset();
    painter_.reset();
    controller_.reset();
}

void TcxCustomGridView::DestroyOptions() {
    // Frees the options in the reverse of CreateOptions' order. optionsList_ holds raw pointers
    // and is only emptied here.
    styles_.reset();
    optionsView_.reset();
    optionsSelection_.reset();
    optionsData_.reset();
    optionsBehavior_.reset();
    backgroundBitmaps_.reset();
    optionsList_.clear();
}

void TcxCustomGridView::RemoveOptions(TcxCustomGridOptions* options) {
    // Removes every occurrence of options; pointers that are not listed are ignored.
    optionsList_.erase(std::remove(optionsList_.begin(), optionsList_.end(), options), optionsList_.end());
}

// These base classes are the defaults used by CreateOptions; a descendant view overrides the
// getters to supply its own classes.
const TMetaClass* TcxCustomGridView::GetBackgroundBitmapsClass() const {
    return TcxCustomGridBackgroundBitmaps::StaticClass();
}
const TMetaClass* TcxCustomGridView::GetOptionsBehaviorClass() const {
    return TcxCustomGridOptionsBehavior::StaticClass();
}
const TMetaClass* TcxCustomGridView::GetOptionsDataClass() const {
    return TcxCustomGridOptionsData::StaticClass();
}
const TMetaClass* TcxCustomGridView::GetOptionsSelectionClass() const {
    return TcxCustomGridOptionsSelection::StaticClass();
}
const TMetaClass* TcxCustomGridView::GetOptionsViewClass() const {
    return TcxCustomGridOptionsView::StaticClass();
}
const TMetaClass* TcxCustomGridView::GetStylesClass() const {
    return TcxCustomGridViewStyles::StaticClass();
}

void TcxCustomGridView::AssignControl(TcxControl* control) {
    // Changing to the same control does nothing. The site is read before the base call, and it is
    // moved from the old control to the new one.
    TcxControl* old = GetControl();
    if (old == control) return;
    TcxControl* site = GetSite();
    if (old) {
        old->RemoveFontListener(styles_.get());
        if (site) site->SetParent(nullptr);
    }
    TcxControlChildComponent::AssignControl(control);
    if (control) {
        // storageControl_ is set only by the first non-null control and then kept through later
        // reassignments.
        if (!storageControl_) storageControl_ = control;
        if (site) site->SetParent(control);
        // The styles start listening to the new control's font. The old control's listener was
        // removed above, so the styles listen to one control at a time.
        if (styles_) control->AddFontListener(styles_.get());
    }
}

TcxCustomGrid* TcxCustomGridView::GetGrid() const {
    return ClassCast<TcxCustomGrid>(GetControl());
}

TcxControl* TcxCustomGridView::GetSite() const {
    // The site belongs to the view info. Before CreateHandlers, or after DestroyHandlers resets
    // viewInfo_, there is no site, and the site-backed getters and setters below fall back to
    // defaults.
    return viewInfo_ ? viewInfo_->GetSite() : nullptr;
}

TcxLookAndFeel* TcxCustomGridView::GetLookAndFeel() const {
    TcxControl* control = GetControl();
    return control ? control->GetLookAndFeel() : nullptr;
}

const TcxCustomLookAndFeelPainter* TcxCustomGridView::GetLookAndFeelPainter() const {
    TcxControl* control = GetControl();
    // With no control, the shared standard painter instance is returned, so callers always get a
    // painter.
    return control ? control->GetLookAndFeelPainter() : TcxStandardLookAndFeelPainter::Instance();
}

void TcxCustomGridView::Loaded() {
    // The base Loaded runs first, then the layout change, then AfterLoaded.
    TcxControlChildComponent::Loaded();
    LoadedLayoutChanged();
    AfterLoaded();
}

void TcxCustomGridView::Notification(TComponent* component, TOperation operation) {
    TcxControlChildComponent::Notification(component, operation);
    // Iterates over a copy, so an options object that calls RemoveOptions during the notification
    // does not break the loop.
    for (TcxCustomGridOptions* options : std::vector<TcxCustomGridOptions*>(optionsList_))
        options->Notification(component, operation);
}

// ---- published ----

TDragMode TcxCustomGridView::GetDragMode() const {
    TcxControl* site = GetSite();
    // With no site, dmManual is reported.
    return site ? site->DragMode : dmManual;
}

void TcxCustomGridView::SetDragMode(TDragMode value) {
    TcxControl* site = GetSite();
    // With no site the value is not stored anywhere. An actual change posts vckProperty.
    if (!site || site->DragMode == value) return;
    site->DragMode = value;
    Changed(vckProperty);
}

TComponent* TcxCustomGridView::GetPopupMenu() const {
    TcxControl* site = GetSite();
    return site ? site->GetPopupMenu() : nullptr;
}

void TcxCustomGridView::SetPopupMenu(TComponent* value) {
    TcxControl* site = GetSite();
    if (!site || site->GetPopupMenu() == value) return;
    site->SetPopupMenu(value);
    Changed(vckProperty);
}

namespace {

// Event handlers compare by target: std::function has no equality, so any assignment counts as a
// change unless both are empty.
template <class F> bool SameHandler(const F& a, const F& b) {
    return !a && !b;
}

} // namespace

// ---- the site's mouse, key and drag events ----

namespace {

template <class F, class C> F SiteEventOf(TcxControl* site, F C::*event) {
    // Returns a copy of the site's handler, or an empty handler when there is no site.
    return site ? site->*event : F();
}

} // namespace

// event is a pointer to a TControl or TWinControl member, applied to the site. As with the other
// site properties, nothing is kept when there is no site.
template <class F, class C> void TcxCustomGridView::SetSiteEvent(F C::*event, F value) {
    TcxControl* site = GetSite();
    if (!site || SameHandler(site->*event, value)) return;
    site->*event = std::move(value);
    Changed(vckProperty);
}

// Every event accessor below forwards to the site's handler of the same name through the two
// helpers above.
TNotifyEvent TcxCustomGridView::GetOnDblClick() const { return SiteEventOf(GetSite(), &TControl::OnDblClick); }
void TcxCustomGridView::SetOnDblClick(TNotifyEvent value) { SetSiteEvent(&TControl::OnDblClick, std::move(value)); }
TDragDropEvent TcxCustomGridView::GetOnDragDrop() const { return SiteEventOf(GetSite(), &TControl::OnDragDrop); }
void TcxCustomGridView::SetOnDragDrop(TDragDropEvent value) { SetSiteEvent(&TControl::OnDragDrop, std::move(value)); }
TDragOverEvent TcxCustomGridView::GetOnDragOver() const { return SiteEventOf(GetSite(), &TControl::OnDragOver); }
void TcxCustomGridView::SetOnDragOver(TDragOverEvent value) { SetSiteEvent(&TControl::OnDragOver, std::move(value)); }
TEndDragEvent TcxCustomGridView::GetOnEndDrag() const { return SiteEventOf(GetSite(), &TControl::OnEndDrag); }
void TcxCustomGridView::SetOnEndDrag(TEndDragEvent value) { SetSiteEvent(&TControl::OnEndDrag, std::move(value)); }
TKeyEvent TcxCustomGridView::GetOnKeyDown() const { return SiteEventOf(GetSite(), &TWinControl::OnKeyDown); }
void TcxCustomGridView::SetOnKeyDown(TKeyEvent value) { SetSiteEvent(&TWinControl::OnKeyDown, std::move(value)); }
TKeyPressEvent TcxCustomGridView::GetOnKeyPress() const { return SiteEventOf(GetSite(), &TWinControl::OnKeyPress); }
void TcxCustomGridView::SetOnKeyPress(TKeyPressEvent value) { SetSiteEvent(&TWinControl::OnKeyPress, std::move(value)); }
TKeyEvent TcxCustomGridView::GetOnKeyUp() const { return SiteEventOf(GetSite(), &TWinControl::OnKeyUp); }
void TcxCustomGridView::SetOnKeyUp(TKeyEvent value) { SetSiteEvent(&TWinControl::OnKeyUp, std::move(value)); }
TMouseEvent TcxCustomGridView::GetOnMouseDown() const { return SiteEventOf(GetSite(), &TControl::OnMouseDown); }
void TcxCustomGridView::SetOnMouseDown(TMouseEvent value) { SetSiteEvent(&TControl::OnMouseDown, std::move(value)); }
TNotifyEvent TcxCustomGridView::GetOnMouseEnter() const { return SiteEventOf(GetSite(), &TControl::OnMouseEnter); }
void TcxCustomGridView::SetOnMouseEnter(TNotifyEvent value) { SetSiteEvent(&TControl::OnMouseEnter, std::move(value)); }
TNotifyEvent TcxCustomGridView::GetOnMouseLeave() const { return SiteEventOf(GetSite(), &TControl::OnMouseLeave); }
void TcxCustomGridView::SetOnMouseLeave(TNotifyEvent value) { SetSiteEvent(&TControl::OnMouseLeave, std::move(value)); }
TMouseMoveEvent TcxCustomGridView::GetOnMouseMove() const { return SiteEventOf(GetSite(), &TControl::OnMouseMove); }
void TcxCustomGridView::SetOnMouseMove(TMouseMoveEvent value) { SetSiteEvent(&TControl::OnMouseMove, std::move(value)); }
TMouseEvent TcxCustomGridView::GetOnMouseUp() const { return SiteEventOf(GetSite(), &TControl::OnMouseUp); }
void TcxCustomGridView::SetOnMouseUp(TMouseEvent value) { SetSiteEvent(&TControl::OnMouseUp, std::move(value)); }
TMouseWheelEvent TcxCustomGridView::GetOnMouseWheel() const { return SiteEventOf(GetSite(), &TControl::OnMouseWheel); }
void TcxCustomGridView::SetOnMouseWheel(TMouseWheelEvent value) { SetSiteEvent(&TControl::OnMouseWheel, std::move(value)); }
TMouseWheelUpDownEvent TcxCustomGridView::GetOnMouseWheelDown() const { return SiteEventOf(GetSite(), &TControl::OnMouseWheelDown); }
void TcxCustomGridView::SetOnMouseWheelDown(TMouseWheelUpDownEvent value) { SetSiteEvent(&TControl::OnMouseWheelDown, std::move(value)); }
TMouseWheelUpDownEvent TcxCustomGridView::GetOnMouseWheelUp() const { return SiteEventOf(GetSite(), &TControl::OnMouseWheelUp); }
void TcxCustomGridView::SetOnMouseWheelUp(TMouseWheelUpDownEvent value) { SetSiteEvent(&TControl::OnMouseWheelUp, std::move(value)); }
TStartDragEvent TcxCustomGridView::GetOnStartDrag() const { return SiteEventOf(GetSite(), &TControl::OnStartDrag); }
void TcxCustomGridView::SetOnStartDrag(TStartDragEvent value) { SetSiteEvent(&TControl::OnStartDrag, std::move(value)); }

void TcxCustomGridView::SetOnCustomization(TNotifyEvent value) {
    // These handlers live on the view itself, so unlike the site events they are kept even when
    // there is no site.
    if (SameHandler(onCustomization_, value)) return;
    onCustomization_ = std::move(value);
    Changed(vckProperty);
}
void TcxCustomGridView::SetOnGetStoredProperties(TcxGridViewGetStoredPropertiesEvent value) {
    if (SameHandler(onGetStoredProperties_, value)) return;
    onGetStoredProperties_ = std::move(value);
    Changed(vckProperty);
}
void TcxCustomGridView::SetOnGetStoredPropertyValue(TcxGridViewGetStoredPropertyValueEvent value) {
    if (SameHandler(onGetStoredPropertyValue_, value)) return;
    onGetStoredPropertyValue_ = std::move(value);
    Changed(vckProperty);
}
void TcxCustomGridView::SetOnInitStoredObject(TcxGridInitStoredObjectEvent value) {
    if (SameHandler(onInitStoredObject_, value)) return;
    onInitStoredObject_ = std::move(value);
    Changed(vckProperty);
}
void TcxCustomGridView::SetOnSetStoredPropertyValue(TcxGridViewSetStoredPropertyValueEvent value) {
    if (SameHandler(onSetStoredPropertyValue_, value)) return;
    onSetStoredPropertyValue_ = std::move(value);
    Changed(vckProperty);
}

// ---- roles ----

bool TcxCustomGridView::IsPattern() const {
    // Pattern and detail roles come from the data controller; both are false when it is null.
    return dataController_ && dataController_->IsPattern();
}

bool TcxCustomGridView::IsDetail() const {
    return dataController_ && dataController_->IsDetailMode();
}

bool TcxCustomGridView::IsMaster() const {
    // Master status comes from the level having visible items, not from the data controller.
    return level_ && level_->HasVisibleItems();
}

// Follows the master data controller to its owner. The result is null when that owner is not a
// grid view.
TcxCustomGridView* TcxCustomGridView::GetMasterGridView() const {
    if (!IsDetail()) return nullptr;
    TcxCustomDataController* master = dataController_->GetMasterDataController();
    return master ? dynamic_cast<TcxCustomGridView*>(master->GetOwner()) : nullptr;
}

int TcxCustomGridView::GetMasterRecordIndex() const {
    return dataController_ ? dataController_->GetMasterRecordIndex() : -1;
}

int TcxCustomGridView::GetMasterGridRecordIndex() const {
    // Turns the master record index into a row index of the master data controller. For example,
    // record index 7 becomes the row that shows record 7. Both -1 and a missing master give -1.
    const int recordIndex = GetMasterRecordIndex();
    if (recordIndex == -1) return -1;
    TcxCustomDataController* master = dataController_->GetMasterDataController();
    return master ? master->GetRowIndexByRecordIndex(recordIndex, false) : -1;
}

// Walks up the chain of masters starting at the direct master, so a view never counts as its own
// master.
bool TcxCustomGridView::HasAsMaster(const TcxCustomGridView* view) const {
    for (TcxCustomGridView* master = GetMasterGridView(); master; master = master->GetMasterGridView())
        if (master == view) return true;
    return false;
}

// A view counts as being destroyed when it, its control, or any view up its master chain is; the
// check recurses through GetMasterGridView.
bool TcxCustomGridView::IsBeingDestroyed() const {
    if (TcxControlChildComponent::IsBeingDestroyed()) return true;
    TcxControl* control = GetControl();
    if (control && control->IsBeingDestroyed()) return true;
    TcxCustomGridView* master = GetMasterGridView();
    return master && master->IsBeingDestroyed();
}

bool TcxCustomGridView::DoGetVisible() const {
    // Uses visibility across the whole level tree plus the destruction check. GetVisibleInLevels
    // below checks only the parent levels and skips the destruction check.
    if (IsBeingDestroyed()) return false;
    return CalculateVisible(level_ && level_->IsVisibleInTree());
}

bool TcxCustomGridView::GetVisibleInLevels() const {
    return CalculateVisible(level_ && level_->AreParentsVisible());
}

bool TcxCustomGridView::CalculateVisible(bool levelVisible) const {
    // A pattern is never visible. A non-detail view follows its level. A detail view also needs a
    // visible master that shows this particular clone: a hidden master hides every detail beneath
    // it.
    if (!levelVisible || IsPattern()) return false;
    if (!IsDetail()) return true;
    TcxCustomGridView* master = GetMasterGridView();
    return master && master->GetVisible() && master->IsDetailVisible(const_cast<TcxCustomGridView*>(this));
}

bool TcxCustomGridView::CanCalculateLayout() const {
    // A pattern may be laid out even though it is never visible, but only while it belongs to a
    // grid.
    return (GetVisible() || IsPattern()) && GetGrid();
}

bool TcxCustomGridView::GetControlTabStop() const {
    TcxCustomGrid* grid = GetGrid();
    return grid && grid->GetTabStop();
}

void TcxCustomGridView::SetLevel(TcxGridLevel* level) {
    level_ = level;
    // Re-applies the site's current tab stop through UpdateSiteTabStop, so it is forced to false
    // when the grid has no tab stop.
    if (TcxControl* site = GetSite()) UpdateSiteTabStop(site->GetTabStop());
}

void TcxCustomGridView::UpdateSiteTabStop(bool value) {
    // The site gets the tab stop only when both the requested value and the grid's tab stop are
    // true.
    if (TcxControl* site = GetSite()) site->SetTabStop(value && GetControlTabStop());
}

// ---- update lock and changes ----

void TcxCustomGridView::BeginUpdate() {
    // Each call must be paired with EndUpdate or EndUpdateWithoutSynchronization. The grid, the
    // counter and the data controller are all locked together.
    if (TcxCustomGrid* grid = GetGrid()) grid->BeginUpdate();
    ++lockCount_;
    if (dataController_) dataController_->LockUpdate();
}

void TcxCustomGridView::EndUpdate() {
    TcxCustomGrid* grid = GetGrid();
    // The guard ends the grid's update after everything below has run, even if synchronization
    // throws.
    TScopeGuard endGridUpdate{[grid] { if (grid) grid->EndUpdate(); }};
    if (dataController_) dataController_->UnlockUpdate();
    if (lockCount_ > 0) {
        // Views are synchronized only when the outermost lock ends and a synchronization was
        // requested. A pending change is flushed only once the count reaches zero.
        if (lockCount_ == 1 && synchronizationNeeded_) SynchronizeViews(false);
        --lockCount_;
    }
    if (lockCount_ == 0) FlushPendingChange();
}

void TcxCustomGridView::EndUpdateWithoutSynchronization() {
    TcxCustomGrid* grid = GetGrid();
    // Ends the lock with the grid's CancelUpdate instead of EndUpdate. Leaving the outermost lock
    // discards the pending synchronization, and pending changes are not flushed.
    TScopeGuard cancelUpdate{[grid] { if (grid) grid->CancelUpdate(); }};
    if (dataController_) dataController_->UnlockUpdate();
    if (lockCount_ > 0 && --lockCount_ == 0) synchronizationNeeded_ = false;
}

void TcxCustomGridView::Changed(TcxGridViewChangeKind kind) {
    if (dataController_ && dataController_->GetProvider().IsNotificationsLocked()) {
        // Kept, not dropped: the data tells of its changes once unlocked, and the view catches up then.
        pendingChangeKind_ = std::max(pendingChangeKind_, static_cast<int>(kind));
        return;
    }
    {
        // The layout or size change and the view synchronization are gathered inside one update.
        // DoChanged runs only after EndUpdate has released that lock.
        BeginUpdate();
        TScopeGuard endUpdate{[this] { EndUpdate(); }};
        if (kind == vckLayout) LayoutChanged(true);
        if (kind == vckSize) SizeChanged(false, false);
        SynchronizeViews(true);
    }
    DoChanged(kind);
}

void TcxCustomGridView::DoChanged(TcxGridViewChangeKind) {
    // The base reaction to any change, shared with ControllerUpdate, is to refresh the
    // customization form.
    if (controller_) controller_->RefreshCustomizationForm();
}

void TcxCustomGridView::ControllerUpdate() {
    if (controller_) controller_->RefreshCustomizationForm();
}

void TcxCustomGridView::PostChange(TcxGridViewChangeKind kind) {
    // Replays a deferred kind. A size change becomes a whole-view SizeChanged and a layout change
    // a whole-view LayoutChanged; every other kind only invalidates.
    switch (kind) {
    case vckSize:
        SizeChanged(true, false);
        break;
    case vckLayout:
        LayoutChanged(true);
        break;
    default:
        Invalidate();
        break;
    }
}

void TcxCustomGridView::FlushPendingChange() {
    // Waits while any of three locks holds: the view's update lock, the data provider's
    // notification lock, or a layout pass that is running.
    if (pendingChangeKind_ < 0 || IsUpdateLocked()) return;
    if (dataController_ && dataController_->GetProvider().IsNotificationsLocked()) return;
    if (viewInfo_ && viewInfo_->IsCalculating()) return;
    const auto kind = static_cast<TcxGridViewChangeKind>(pendingChangeKind_);
    // The pending kind is cleared before posting, so a kind recorded while PostChange runs is kept
    // rather than erased.
    pendingChangeKind_ = -1;
    PostChange(kind);
}

void TcxCustomGridView::LayoutPassEnded() {
    // Deferred changes are replayed once a layout pass ends, since AddChange only records them
    // while one is running.
    FlushPendingChange();
}

void TcxCustomGridView::LayoutChanged(bool updateWhole) {
    // When updateWhole is false the change is created without a view.
    AddChange(new TcxGridLayoutChange(updateWhole ? this : nullptr));
}

void TcxCustomGridView::SizeChanged(bool updateWhole, bool keepMaster) {
    // Without a grid the size change always covers the whole view.
    AddChange(new TcxGridSizeChange(this, keepMaster, updateWhole || !GetGrid()));
}

void TcxCustomGridView::Invalidate() {
    // InvalidateRect never passes an empty rectangle, so an empty one here marks the call as
    // coming from Invalidate.
    AddChange(new TcxGridViewChange(this, TRect{}));
}

void TcxCustomGridView::InvalidateRect(const TRect& r) {
    if (IsRectEmpty(r)) return;
    AddChange(new TcxGridViewChange(this, r));
}

void TcxCustomGridView::LayoutOrSizeChanged(bool updateWhole, bool keepMaster) {
    if (IsLayoutSizeDependent())
        SizeChanged(updateWhole, keepMaster);
    else
        LayoutChanged(updateWhole);
}

bool TcxCustomGridView::AddChange(TcxCustomGridChange* change) {
    // AddChange owns change in every case. The unique_ptr frees it when it is refused or deferred;
    // otherwise it is handed to the grid or executed and then freed.
    std::unique_ptr<TcxCustomGridChange> owned(change);
    if (IsBeingLoaded() || IsBeingDestroyed() || !viewInfo_) return false;
    // Only the kind survives a deferral. A rectangle invalidation comes back as a full Invalidate,
    // and a layout change without a view comes back as a whole-view one. A change that is neither
    // size, layout nor a view change is dropped.
    if (viewInfo_->IsCalculating()) {
        // The pass under way cannot take it in; the strongest kind asked for runs once it ends.
        int kind = vckProperty;
        if (change->Is<TcxGridSizeChange>()) kind = vckSize;
        if (change->Is<TcxGridLayoutChange>()) kind = vckLayout;
        if (!change->Is<TcxGridViewChange>() && kind == vckProperty) return false;
        pendingChangeKind_ = std::max(pendingChangeKind_, kind);
        return false;
    }
    if (TcxCustomGrid* grid = GetGrid()) {
        grid->AddChange(owned.release());
        return true;
    }
    // With no grid, the change runs at once without a control. The result is true whenever the
    // change was passed on or run.
    change->SetControl(nullptr);
    change->Execute();
    return true;
}

void TcxCustomGridView::ChangedInClones(bool hard) {
    // A pattern passes the change on to each of its clones, recursively; the clones then lay
    // themselves out again or invalidate.
    if (IsPattern()) {
        for (TcxCustomGridView* clone : std::vector<TcxCustomGridView*>(clones_)) clone->ChangedInClones(hard);
    } else if (hard) {
        LayoutChanged(true);
    } else {
        Invalidate();
    }
}

// ---- data ----

void TcxCustomGridView::DataChanged(TObject* sender) {
    // Data changes are ignored while the view is loading or being destroyed, and for patterns.
    // Other views flush any deferred change first.
    if (IsBeingLoaded() || IsBeingDestroyed() || IsPattern()) return;
    (void)sender;
    FlushPendingChange();
    if (IsDetail()) {
        TcxCustomGridView* master = GetMasterGridView();
        // A detail stays silent while its master is locked or updating. It reports to the master
        // only when its pattern still lists it as a clone.
        if (!master || master->IsUpdateLocked() || master->GetDataController()->IsUpdating()) return;
        if (patternGridView_ && patternGridView_->HasClone(this)) master->DetailDataChanged(this);
        return;
    }
    if (TcxCustomGrid* grid = GetGrid()) grid->CheckTabsForEmptyDetails();
}

// ---- focus ----

bool TcxCustomGridView::IsFocusedView() const {
    TcxCustomGrid* grid = GetGrid();
    return grid && grid->GetFocusedView() == this;
}

bool TcxCustomGridView::GetControlFocused() const {
    TcxCustomGrid* grid = GetGrid();
    return grid && grid->HoldsFocus();
}

bool TcxCustomGridView::IsControlFocused() const {
    // At design time the control never counts as focused.
    return !HasState(csDesigning) && GetControlFocused();
}

void TcxCustomGridView::SetFocused(bool value) {
    // Clearing focus on a view that is not focused does nothing, so it cannot take focus away from
    // another view.
    if (value == IsFocusedView()) return;
    if (TcxCustomGrid* grid = GetGrid()) grid->SetFocusedView(value ? this : nullptr);
}

void TcxCustomGridView::FocusChanged(bool focused) {
    // Detail synchronization is checked before the controller focuses the view. The handlers are
    // used without null checks.
    if (focused) {
        dataController_->CheckDetailSync();
        controller_->FocusView(true);
    } else {
        controller_->UnfocusView();
    }
}

void TcxCustomGridView::LookAndFeelChanged() {
    // The base view only passes the look-and-feel change on to its clones.
    for (TcxCustomGridView* clone : std::vector<TcxCustomGridView*>(clones_)) clone->LookAndFeelChanged();
}

void TcxCustomGridView::ShowLayoutCustomization() {
    controller_->SetCustomization(true);
}

void TcxCustomGridView::DoCustomization() {
    if (onCustomization_) onCustomization_(this);
}

void TcxCustomGridView::DoInitStoredObject(TObject* object) {
    if (object && onInitStoredObject_) onInitStoredObject_(this, object);
}

// ---- stored layout ----

std::string TcxCustomGridView::GetStoredObjectName() const {
    // The stored name is storingName_ when it is set, and otherwise the component name.
    return storingName_.empty() ? GetName() : storingName_;
}

bool TcxCustomGridView::GetStoredProperties(TStrings* properties) {
    // "Version" is always listed first, and the handler may append more properties. The result is
    // always true.
    properties->Add("Version");
    if (onGetStoredProperties_) onGetStoredProperties_(this, properties);
    return true;
}

void TcxCustomGridView::GetStoredPropertyValue(const std::string& name, Variant& value) {
    // The handler runs for every name, "Version" included, so it can override the value 1 set
    // here.
    if (name == "Version") value = Variant(1);
    if (onGetStoredPropertyValue_) onGetStoredPropertyValue_(this, name, value);
}

void TcxCustomGridView::SetStoredPropertyValue(const std::string& name, const Variant& value) {
    // The loaded version is kept in storedVersion_, and the handler still sees the value.
    if (name == "Version") storedVersion_ = value.AsInteger();
    if (onSetStoredPropertyValue_) onSetStoredPropertyValue_(this, name, value);
}

TObject* TcxCustomGridView::CreateChild(const std::string& objectName, const std::string& className) {
    TComponent* child = CreateStoredChild(objectName, className);
    // The child takes the stored object name only when no storingName_ is set. The init event
    // fires only for a child that was actually created.
    if (child && storingName_.empty()) child->SetName(objectName);
    DoInitStoredObject(child);
    return child;
}

void TcxCustomGridView::DeleteStoredChild(const std::string&, TObject* object) {
    // Takes ownership of the object and deletes it.
    delete object;
}

void TcxCustomGridView::DeleteChild(const std::string& objectName, TObject* object) {
    DeleteStoredChild(objectName, object);
}

void TcxCustomGridView::ListChildren(TStringList* children) {
    GetStoredChildren(children);
}

void TcxCustomGridView::AssignLayoutFrom(TcxCustomGridView* layoutView) {
    BeginUpdate();
    // The guard calls EndUpdate even if AssignLayout throws, so the lock stays balanced and the
    // changes made are applied together once it ends.
    TScopeGuard endUpdate{[this] { EndUpdate(); }};
    AssignLayout(layoutView);
}

} // namespace zorvy
