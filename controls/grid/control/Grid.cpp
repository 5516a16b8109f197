// The grid control: construction, views and levels, the active level and the focused view, the
// update lock with its change queue, focus, notifications and the navigator forwarding.
#include "controls/grid/control/Grid.h"

#include "controls/foundation/classes/ClassUtils.h"
#include "controls/datacontroller/DataController.h"
#include "controls/grid/control/GridHandlers.h"
#include "controls/grid/control/GridLevel.h"
#include "controls/grid/control/LevelTabs.h"
#include "controls/grid/view/ViewController.h"
#include "controls/grid/view/ViewInfo.h"
#include "controls/grid/view/CustomView.h"
#include "platform/classlib/Forms.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/MessageLoop.h"

#include <algorithm>
#include <unordered_map>

namespace zorvy {

namespace {

// Removes each entry whose flag in dropped is set and slides the kept ones down in their original
// order. dropped must be as long as work. With flags {false, true, false} on [a, b, c], the result
// is [a, c].
void Compact(std::vector<std::unique_ptr<TcxCustomGridChange>>& work, const std::vector<bool>& dropped) {
    size_t kept = 0;
    for (size_t i = 0; i < work.size(); ++i)
        if (!dropped[i]) work[kept++] = std::move(work[i]);
    work.resize(kept);
}

} // namespace

// The level tabs are made before the root level, and the handlers after it, because CreateHandlers
// builds the view infos from GetRootLevel. Each class comes from a Get...Class hook, so a subclass
// can swap any of them. The default size is 250 by 200.
TcxCustomGrid::TcxCustomGrid(TComponent* owner)
    : TcxControl(owner), navigatorNotifier_(std::make_unique<TcxNavigatorControlNotifier>()) {
    SetBorderStyle(cxcbsDefault);
    ControlStyle |= csDisplayDragImage;
    levelTabs_.reset(CreateInstance<TcxGridLevelTabs>(GetLevelTabsClass(), this));
    SetRootLevel(CreateInstance<TcxGridLevel>(GetRootLevelClass(), nullptr));
    CreateHandlers();
    SetBounds(GetLeft(), GetTop(), 250, 200);
}

// Sites of top-level views are hidden while their view infos still exist. Then the handlers, the
// level tree and the views are destroyed. Each deleted view must leave views_, as
// RemoveChildComponent makes it, or the while loop never ends. Changes still queued are deleted
// without running.
TcxCustomGrid::~TcxCustomGrid() {
    PrepareDestruction();
    for (int i = 0; i < rootLevel_->GetCount(); ++i)
        if (TcxCustomGridView* view = rootLevel_->GetItem(i)->GetGridView())
            if (view->GetViewInfo()) view->GetViewInfo()->UpdateSiteVisibility(false);
    DestroyHandlers();
    FreeAndNil(rootLevel_);
    while (!views_.empty()) delete views_.back();
    for (TcxCustomGridChange* change : changes_) delete change;
    changes_.clear();
}

// These factory hooks are read by the constructor and CreateHandlers. Each returns the class to
// instantiate, so an override changes which root level, controller, tabs, painter or view info the
// grid builds.
const TMetaClass* TcxCustomGrid::GetRootLevelClass() const {
    return TcxGridRootLevel::StaticClass();
}

const TMetaClass* TcxCustomGrid::GetControllerClass() const {
    return TcxGridController::StaticClass();
}

const TMetaClass* TcxCustomGrid::GetLevelTabsClass() const {
    return TcxGridLevelTabs::StaticClass();
}

const TMetaClass* TcxCustomGrid::GetPainterClass() const {
    return TcxGridPainter::StaticClass();
}

const TMetaClass* TcxCustomGrid::GetViewInfoClass() const {
    return TcxGridViewInfo::StaticClass();
}

void TcxCustomGrid::CreateHandlers() {
    controller_.reset(CreateInstance<TcxGridController>(GetControllerClass(), this));
    painter_.reset(CreateInstance<TcxGridPainter>(GetPainterClass(), this));
    viewInfo_.reset(CreateInstance<TcxGridViewInfo>(GetViewInfoClass(), this));
    viewInfo_->CreateViewInfos();
}

void TcxCustomGrid::DestroyHandlers() {
    navigatorNotifier_.reset();
    viewInfo_.reset();
    painter_.reset();
    controller_.reset();
}

// Copies the settings of value into the grid's own tabs object; value itself is not kept.
void TcxCustomGrid::SetLevelTabs(TcxGridLevelTabs* value) {
    levelTabs_->Assign(value);
}

// Takes ownership of level and deletes any previous root. The cast means level must really be a
// root level, as GetRootLevelClass makes it. The new root is told its grid so that IsRoot and its
// children's control_ work.
void TcxCustomGrid::SetRootLevel(TcxGridLevel* level) {
    delete rootLevel_;
    rootLevel_ = static_cast<TcxGridRootLevel*>(level);
    rootLevel_->SetControl(this);
}

TcxGridLevelOptions* TcxCustomGrid::GetRootLevelOptions() const {
    return rootLevel_->GetOptions();
}

TcxGridLevelStyles* TcxCustomGrid::GetRootLevelStyles() const {
    return rootLevel_->GetStyles();
}

void TcxCustomGrid::SetName(const std::string& name) {
    const std::string oldName = GetName();
    TcxControl::SetName(name);
    // Renaming from an empty name, or to the same name, stops after the base rename.
    if (oldName.empty() || oldName == name) return;
    // Views are passed by index. Levels are passed after a depth-first walk of the whole tree
    // below the root, with unnamed levels passed as nullptr.
    RenameSubComponentsByPrefix(this, GetOwner(), name, oldName, GetViewCount(),
                                [](TComponent* grid, int i) -> TComponent* {
                                    return static_cast<TcxCustomGrid*>(grid)->GetView(i);
                                });
    std::vector<TcxGridLevel*> levels;
    std::function<void(TcxGridLevel*)> collect = [&](TcxGridLevel* level) {
        for (int i = 0; i < level->GetCount(); ++i) {
            levels.push_back(level->GetItem(i));
            collect(level->GetItem(i));
        }
    };
    collect(rootLevel_);
    RenameSubComponentsByPrefix(this, GetOwner(), name, oldName, static_cast<int>(levels.size()),
                                [&levels](TComponent*, int i) -> TComponent* {
                                    TcxGridLevel* level = levels[static_cast<size_t>(i)];
                                    return level->GetName().empty() ? nullptr : level;
                                });
}

void TcxCustomGrid::Loaded() {
    TcxControl::Loaded();
    // The lock makes the layout change wait in the queue if it can be queued. The guard ends the
    // lock, and so processes the queue, even if LayoutChanged throws.
    BeginUpdate();
    TScopeGuard endUpdate{[this] { EndUpdate(); }};
    LayoutChanged();
}

// ---- views and levels ----

void TcxCustomGrid::AddChildComponent(TcxControlChildComponent* component) {
    TcxControl::AddChildComponent(component);
    // Views are tracked in views_ as well. A newly added view starts with no relation pattern
    // until a level applies one.
    if (auto* view = dynamic_cast<TcxCustomGridView*>(component)) {
        views_.push_back(view);
        view->GetDataController()->SetRelationPattern(nullptr, true);
    }
}

void TcxCustomGrid::RemoveChildComponent(TcxControlChildComponent* component) {
    // The view is forgotten before the base removal. Its queued changes are discarded so they
    // can't run on it, and a focused pointer to it is cleared without any focus notifications.
    if (auto* view = dynamic_cast<TcxCustomGridView*>(component)) {
        views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
        DropViewChanges(view);
        if (focusedView_ == view) focusedView_ = nullptr;
    }
    TcxControl::RemoveChildComponent(component);
}

TcxCustomGridView* TcxCustomGrid::GetActiveLevelView() const {
    return activeLevel_ ? activeLevel_->GetGridView() : nullptr;
}

void TcxCustomGrid::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    // Only views and top levels owned by root are reported here; deeper levels are reported by
    // their parent level's GetChildren.
    TcxControl::GetChildren(proc, root);
    for (TcxCustomGridView* view : views_)
        if (view->GetOwner() == root) proc(view);
    for (int i = 0; i < rootLevel_->GetCount(); ++i)
        if (rootLevel_->GetItem(i)->GetOwner() == root) proc(rootLevel_->GetItem(i));
}

void TcxCustomGrid::SetChildOrder(TComponent* child, int order) {
    TcxControl::SetChildOrder(child, order);
    // Child order counts the views first, so levels are offset by the view count. With 3 views,
    // order 5 puts a level at index 2 among the top levels; SetChildIndex clamps results that fall
    // out of range.
    if (auto* level = dynamic_cast<TcxGridLevel*>(child)) rootLevel_->SetChildIndex(level, order - GetViewCount());
}

void TcxCustomGrid::SetActiveLevel(TcxGridLevel* level) {
    if (level == activeLevel_) return;
    // Nil stands for the first visible top level: the first child of all may be hidden.
    if (!level) {
        level = IsBeingDestroyed() ? nullptr : rootLevel_->GetFirstVisibleItem();
        if (level == activeLevel_) return;
    }
    // A hidden level is refused, and the active level stays as it is.
    if (level && !level->GetVisible()) return;
    activeLevel_ = level;
    // The size change is queued or run before the event. The event is skipped while loading. Focus
    // then moves to the new level's view, or to no view when the level has none.
    SizeChanged();
    if (!IsBeingLoaded() && activeLevel_) DoActiveTabChanged(activeLevel_);
    SetFocusedView(GetActiveLevelView());
}

void TcxCustomGrid::DoActiveTabChanged(TcxGridLevel* level) {
    if (OnActiveTabChanged) OnActiveTabChanged(this, level);
}

// Prefers the nearest master of the focused view, walking up the master chain, that isn't being
// destroyed. Failing that, it takes the view of the first top level, visible or not, that has one
// not being destroyed. Otherwise it returns nullptr.
TcxCustomGridView* TcxCustomGrid::FindFocusableView() const {
    for (TcxCustomGridView* v = focusedView_ ? focusedView_->GetMasterGridView() : nullptr; v; v = v->GetMasterGridView())
        if (!v->IsBeingDestroyed()) return v;
    for (int i = 0; i < rootLevel_->GetCount(); ++i) {
        TcxCustomGridView* v = rootLevel_->GetItem(i)->GetGridView();
        if (v && !v->IsBeingDestroyed()) return v;
    }
    return nullptr;
}

void TcxCustomGrid::SetFocusedView(TcxCustomGridView* view) {
    // Views not visible in levels are ignored.
    if (view && !TcxCustomGridViewAccess::GetVisibleInLevels(view)) return;
    if (view == focusedView_) return;
    // Outside design time and teardown, a replacement comes from FindFocusableView in two cases: a
    // null request while the active level has a view, or a view that is being destroyed.
    if (!IsBeingDestroyed() && !InDesignMode() &&
        ((!view && GetActiveLevelView()) || (view && view->IsBeingDestroyed())))
        view = FindFocusableView();
    if (view == focusedView_) return;
    TcxCustomGridView* prev = focusedView_;
    // focusedView_ is set before the old view hears of the change, so its handlers already see the
    // new view.
    focusedView_ = view;
    if (prev) {
        // If unfocusing the old view took keyboard focus out of the grid, the grid takes it back.
        const bool heldFocus = HoldsFocus();
        try {
            TcxCustomGridViewAccess::FocusChanged(prev, false);
        } catch (...) { // only on failure: the focus goes back to the view that had it
            // Clearing first makes the nested call see a change. It sets prev again and sends it
            // FocusChanged(true), with no second unfocus because its own prev is null.
            focusedView_ = nullptr;
            SetFocusedView(prev);
            throw;
        }
        if (heldFocus && !HoldsFocus() && CanFocus()) SetFocus();
    }
    if (view) {
        TcxCustomGridViewAccess::FocusChanged(view, true);
        if (view->GetLevel()) view->GetLevel()->SetActive(true);
    } else if (HoldsFocus() && CanFocus()) {
        SetFocus();
    }
    DoFocusedViewChanged(prev, view);
}

void TcxCustomGrid::DoFocusedViewChanged(TcxCustomGridView* prevView, TcxCustomGridView* view) {
    // Skipped during destruction. Otherwise the navigator is refreshed, gnkFocusedViewChanged
    // receivers are told, and then the event fires.
    if (IsBeingDestroyed()) return;
    RefreshNavigator();
    SendNotifications(gnkFocusedViewChanged);
    if (OnFocusedViewChanged) OnFocusedViewChanged(this, prevView, view);
}

void TcxCustomGrid::CheckFocusedView() {
    // A focused view that is no longer visible in levels gives way to the active level's view if
    // that one is visible, else to no view. SetFocusedView may still turn a null request into
    // FindFocusableView's choice.
    if (!focusedView_ || TcxCustomGridViewAccess::GetVisibleInLevels(focusedView_)) return;
    TcxCustomGridView* active = GetActiveLevelView();
    if (active && TcxCustomGridViewAccess::GetVisibleInLevels(active))
        SetFocusedView(active);
    else
        SetFocusedView(nullptr);
}

// ---- update lock and change queue ----

void TcxCustomGrid::EndUpdate() {
    // An unbalanced call at zero does nothing; only the outermost EndUpdate processes the queue.
    if (updateLockCount_ == 0) return;
    if (--updateLockCount_ == 0) ProcessChanges();
}

void TcxCustomGrid::CancelUpdate() {
    // Like EndUpdate, except that when the outermost lock ends, the queued changes are deleted
    // without running. The list is swapped out first so changes_ is already empty while they are
    // deleted.
    if (updateLockCount_ == 0) return;
    if (--updateLockCount_ == 0) {
        std::vector<TcxCustomGridChange*> dropped;
        dropped.swap(changes_);
        for (TcxCustomGridChange* change : dropped) delete change;
    }
}

void TcxCustomGrid::AddChange(TcxCustomGridChange* change) {
    // A change is queued only while the grid is locked and only if the change allows it; otherwise
    // it runs now. Either way the grid owns change from here on.
    if (change->CanBeQueued() && IsUpdateLocked())
        changes_.push_back(change);
    else
        RunChange(change);
}

void TcxCustomGrid::RunChange(TcxCustomGridChange* change) {
    // Ownership is taken at once, so the change is deleted even when it is skipped during
    // destruction or when Execute throws.
    std::unique_ptr<TcxCustomGridChange> owned(change);
    if (IsBeingDestroyed()) return;
    change->SetControl(this);
    change->Execute();
}

void TcxCustomGrid::DropViewChanges(TcxCustomGridView* view) {
    // Discards the queued changes that belong to view, which is being removed from the grid.
    auto ofView = [view](TcxCustomGridChange* change) {
        auto* viewChange = dynamic_cast<TcxCustomGridViewChange*>(change);
        return viewChange && viewChange->GetGridView() == view;
    };
    for (TcxCustomGridChange* change : changes_)
        if (ofView(change)) delete change;
    changes_.erase(std::remove_if(changes_.begin(), changes_.end(), ofView), changes_.end());
}

void TcxCustomGrid::ProcessChanges() {
    std::vector<TcxCustomGridChange*> queue;
    // Swapping the queue out first means changes added while these run go to a fresh changes_ and
    // wait for the next outermost EndUpdate.
    queue.swap(changes_);
    // Accept: a mergeable change that an accepted one IsSameAs is dropped.
    std::vector<std::unique_ptr<TcxCustomGridChange>> work;
    work.reserve(queue.size());
    std::unordered_multimap<std::size_t, TcxCustomGridChange*> accepted;
    for (TcxCustomGridChange* change : queue) {
        std::unique_ptr<TcxCustomGridChange> owned(change);
        const std::size_t hash = change->GetMergeHash();
        bool merged = false;
        // Duplicates are found by GetMergeHash and then IsSameAs, and the earlier one wins. Every
        // accepted change, mergeable or not, enters the map and can absorb later mergeable ones.
        // Example: [layout A, size, layout B] with A.IsSameAs(B) yields [layout A, size].
        if (change->IsMergeable()) {
            auto [first, last] = accepted.equal_range(hash);
            for (auto it = first; it != last && !merged; ++it) merged = it->second->IsSameAs(change);
        }
        if (merged) continue;
        accepted.emplace(hash, change);
        work.push_back(std::move(owned));
    }
    DropCoveredChanges(work);
    // Run, under one batch lock when there are several.
    const bool locked = work.size() >= 2;
    if (locked) BeginUpdate();
    TScopeGuard endUpdate{[this, locked] {
        if (locked) EndUpdate();
    }};
    for (auto& change : work) {
        // A change that can't run locked runs with the lock lifted, and lifting it may process the
        // changes queued so far. The lock is taken again for the rest.
        if (locked && !change->CanRunLocked()) EndUpdate();
        RunChange(change.release());
        if (locked && !IsUpdateLocked()) BeginUpdate();
    }
}

void TcxCustomGrid::DropCoveredChanges(std::vector<std::unique_ptr<TcxCustomGridChange>>& work) {
    // Only changes that can cover others are asked about, so a long run of repaints behind a few
    // relayouts costs linear time.
    auto coverers = [&work]() {
        std::vector<size_t> list;
        for (size_t i = 0; i < work.size(); ++i)
            if (work[i]->CanCoverOthers()) list.push_back(i);
        return list;
    };
    // Forward: a change covered by a later one goes.
    std::vector<bool> dropped(work.size(), false);
    // Candidates hold coverer indices in ascending order, so upper_bound picks those after i. A
    // change is dropped at the first later coverer that covers it.
    std::vector<size_t> candidates = coverers();
    for (size_t i = 0; i < work.size(); ++i) {
        auto it = std::upper_bound(candidates.begin(), candidates.end(), i);
        for (; it != candidates.end(); ++it)
            if (!dropped[*it] && work[i]->IsCoveredBy(work[*it].get())) {
                dropped[i] = true;
                break;
            }
    }
    Compact(work, dropped);
    // Backward: a change covered by an earlier one goes.
    dropped.assign(work.size(), false);
    // Compact shifted the indices, so the coverers are found again. lower_bound stops at i, so
    // only earlier coverers are asked. Example: for [repaint, relayout, repaint], where a relayout
    // covers repaints, the forward pass leaves [relayout, repaint] and the backward pass leaves
    // [relayout].
    candidates = coverers();
    for (size_t i = work.size(); i-- > 0;) {
        auto end = std::lower_bound(candidates.begin(), candidates.end(), i);
        for (auto it = candidates.begin(); it != end; ++it)
            if (!dropped[*it] && work[i]->IsCoveredBy(work[*it].get())) {
                dropped[i] = true;
                break;
            }
    }
    Compact(work, dropped);
}

void TcxCustomGrid::LayoutChanged() {
    // Nothing is queued during loading; Loaded calls LayoutChanged again afterwards.
    if (!IsBeingLoaded()) AddChange(new TcxGridLayoutChange(nullptr));
}

void TcxCustomGrid::SizeChanged() {
    if (!IsBeingLoaded()) AddChange(new TcxGridSizeChange(nullptr, false, false));
}

void TcxCustomGrid::CalculateLayout() {
    // Recalculates the view infos and repaints without invalidating sites. Skipped before the
    // handlers exist or during destruction.
    if (!viewInfo_ || IsBeingDestroyed()) return;
    viewInfo_->Calculate();
    painter_->Invalidate(false);
}

void TcxCustomGrid::InvalidateViews(bool hardInvalidate) {
    if (IsBeingDestroyed()) return;
    // A hard invalidate queues a layout change, while a soft one only repaints.
    if (hardInvalidate)
        LayoutChanged();
    else
        Invalidate();
    // Every view in the active level's subtree passes the invalidation on to its clones; the walk
    // recurses once per level.
    std::function<void(TcxGridLevel*)> walk = [&](TcxGridLevel* level) {
        if (TcxCustomGridView* view = level->GetGridView()) view->ChangedInClones(hardInvalidate);
        for (int i = 0; i < level->GetCount(); ++i) walk(level->GetItem(i));
    };
    if (activeLevel_) walk(activeLevel_);
}

// ---- options ----

void TcxCustomGrid::SetTabStop(bool value) {
    tabStop_ = value;
    // Only the focused view's site follows the setting here.
    if (focusedView_) focusedView_->UpdateSiteTabStop(value);
}

bool TcxCustomGrid::HidesTabsForEmptyDetails() const {
    // True when detail tabs are shown at all but empty details get no tab.
    // CheckTabsForEmptyDetails then relays out, since which tabs show depends on the data.
    return GetRootLevelOptions()->GetDetailTabsPosition() != dtpNone &&
           !GetRootLevelOptions()->GetTabsForEmptyDetails();
}

void TcxCustomGrid::CheckTabsForEmptyDetails() {
    if (HidesTabsForEmptyDetails()) LayoutChanged();
}

void TcxCustomGrid::DoLayoutChanged(TcxCustomGridView* gridView) {
    if (OnLayoutChanged) OnLayoutChanged(this, gridView);
}

// ---- focus and input ----

bool TcxCustomGrid::HoldsFocus() const {
    if (TcxControl::HoldsFocus()) return true;
    // Also true when the form's focused active control lies inside the grid, for example an editor
    // on a view site. If that control is a TcxControl, its own HoldsFocus decides.
    TCustomForm* form = GetParentForm(const_cast<TcxCustomGrid*>(this));
    TWinControl* active = form ? form->GetActiveControl() : nullptr;
    if (!active || active == this || !active->Focused()) return false;
    for (TWinControl* p = active->GetParent(); p; p = p->GetParent())
        if (p == this) {
            auto* control = dynamic_cast<TcxControl*>(active);
            return !control || control->HoldsFocus();
        }
    return false;
}

void TcxCustomGrid::SetControlFocused(bool value) {
    if (IsBeingDestroyed() || value == controlFocused_) return;
    // Losing focus is ignored while focus is still inside the grid. A real change is queued on the
    // active level's view through the view's own AddChange.
    if (!value && HoldsFocus()) return;
    controlFocused_ = value;
    if (TcxCustomGridView* view = GetActiveLevelView()) view->AddChange(new TcxGridControlFocusChange(view));
}

void TcxCustomGrid::FocusNextControl(bool goForward) {
    if (!HoldsFocus()) return;
    // WM_NEXTDLGCTL with wParam 0 moves to the next control and 1 to the previous. Posting makes
    // it happen after the current message is handled.
    if (TCustomForm* form = GetParentForm(this)) PostMessage(form->GetHandle(), WM_NEXTDLGCTL, goForward ? 0 : 1, 0);
}

void TcxCustomGrid::FocusStateChanged() {
    TcxControl::FocusStateChanged();
    // When the grid window changes focus state, the focused view is told again that it has focus.
    if (!IsBeingDestroyed() && Focused() && focusedView_) TcxCustomGridViewAccess::FocusChanged(focusedView_, true);
}

void TcxCustomGrid::GeometryChanged() {
    SizeChanged();
    TcxControl::GeometryChanged();
}

void TcxCustomGrid::HandleLookAndFeelChange(TcxLookAndFeel* sender, TcxLookAndFeelValues changed) {
    TcxControl::HandleLookAndFeelChange(sender, changed);
    // Every view hears of the change, then one size change covers them all.
    for (TcxCustomGridView* view : views_) TcxCustomGridViewAccess::LookAndFeelChanged(view);
    SizeChanged();
}

void TcxCustomGrid::DoContextPopup(TPoint mousePos, bool& handled) {
    TcxControl::DoContextPopup(mousePos, handled);
    if (!handled && !InDesignMode()) {
        TObject fromKeyboard;
        // A point of (-1, -1) means the menu was asked for by keyboard. Receivers then get the
        // address of this local object, a non-null marker that lives until SendNotifications
        // returns. The first receiver that handles it marks the popup handled.
        handled = SendNotifications(gnkContextMenu, mousePos.X == -1 && mousePos.Y == -1 ? &fromKeyboard : nullptr);
    }
}

void TcxCustomGrid::AbortMouseActions() {
    TcxControl::AbortMouseActions();
    // The null check covers the time after DestroyHandlers.
    if (controller_) controller_->CancelViewMouseActions();
}

bool TcxCustomGrid::HandlesDesignTimeMouse(int x, int y, TShiftState shift) const {
    if (TcxControl::HandlesDesignTimeMouse(x, y, shift)) return true;
    // At design time, a left-button press on a level tab is handled by the grid, so tabs can be
    // switched while designing.
    return (shift & ssLeft) && viewInfo_ && viewInfo_->GetHitTest(x, y)->GetHitTestCode() == htTab;
}

TCursor TcxCustomGrid::GetCursorAt(int x, int y) const {
    // The controller's cursor wins unless it is crDefault. TcxGridController always returns
    // crDefault, so only a subclass controller changes it.
    const TCursor cursor = controller_ ? controller_->GetCursor(x, y) : crDefault;
    return cursor != crDefault ? cursor : TcxControl::GetCursorAt(x, y);
}

void TcxCustomGrid::Paint() {
    TcxControl::Paint();
    if (painter_) painter_->Paint();
}

void TcxCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The base handler may destroy the grid, so the weak link is checked before the controller is
    // used.
    TWeakLink<TcxCustomGrid> self(this);
    TcxControl::MouseDown(button, shift, x, y);
    if (self && controller_) controller_->MouseDown(button, shift, x, y);
}

void TcxCustomGrid::MouseMove(TShiftState shift, int x, int y) {
    TWeakLink<TcxCustomGrid> self(this);
    TcxControl::MouseMove(shift, x, y);
    if (self && controller_) controller_->MouseMove(shift, x, y);
}

void TcxCustomGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TWeakLink<TcxCustomGrid> self(this);
    TcxControl::MouseUp(button, shift, x, y);
    if (self && controller_) controller_->MouseUp(button, shift, x, y);
}

void TcxCustomGrid::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    TcxControl::DragOver(source, x, y, state, accept);
    if (controller_) controller_->DragOver(source, x, y, state, accept);
}

void TcxCustomGrid::DoStartDrag(TDragObject*& dragObject) {
    TcxControl::DoStartDrag(dragObject);
    if (controller_) controller_->StartDrag(dragObject);
}

void TcxCustomGrid::DoEndDrag(TObject* target, int x, int y) {
    // The controller stops its drag-open wait before the base handler runs, the reverse of the
    // other drag methods.
    if (controller_) controller_->EndDrag(target, x, y);
    TcxControl::DoEndDrag(target, x, y);
}

void TcxCustomGrid::CMDialogChar(TMessage& m) {
    // The details site's tabs get the dialog char first, for tab accelerators. A Result of 1 marks
    // it handled, and the base is skipped.
    TcxCustomGridDetailsSiteViewInfo* site = viewInfo_ ? viewInfo_->GetDetailsSiteViewInfo() : nullptr;
    TcxCustomGridDetailsSiteTabsViewInfo* tabs = site ? site->GetTabsViewInfo() : nullptr;
    if (tabs && tabs->ProcessDialogChar(static_cast<std::uint16_t>(m.WParam))) {
        m.Result = 1;
        return;
    }
    TcxControl::CMDialogChar(m);
}

// ---- notifications ----

void TcxCustomGrid::RegisterNotificationReceiver(IcxGridNotificationReceiver* receiver) {
    // Duplicates are ignored, so one Unregister removes a receiver completely.
    if (std::find(notificationReceivers_.begin(), notificationReceivers_.end(), receiver) == notificationReceivers_.end())
        notificationReceivers_.push_back(receiver);
}

void TcxCustomGrid::UnregisterNotificationReceiver(IcxGridNotificationReceiver* receiver) {
    notificationReceivers_.erase(std::remove(notificationReceivers_.begin(), notificationReceivers_.end(), receiver),
                                 notificationReceivers_.end());
}

bool TcxCustomGrid::SendNotifications(TcxGridNotificationKind kind, TObject* data) {
    // Receivers get a copy of the list so they may register or unregister during the loop. Each
    // kind is the bit 1 << kind in a receiver's NotificationKinds mask. The first receiver whose
    // Notify returns true stops the loop and makes the result true.
    const std::vector<IcxGridNotificationReceiver*> receivers = notificationReceivers_;
    for (IcxGridNotificationReceiver* receiver : receivers)
        if ((receiver->NotificationKinds() & (1u << kind)) && receiver->Notify(kind, data)) return true;
    return false;
}

// ---- navigator ----

IcxNavigator* TcxCustomGrid::GetFocusedViewNavigator() const {
    // Each navigator call below goes to the focused view if it implements IcxNavigator. With no
    // such view, the queries give false and the actions do nothing.
    return dynamic_cast<IcxNavigator*>(focusedView_);
}

bool TcxCustomGrid::CanAppend() {
    IcxNavigator* n = GetFocusedViewNavigator();
    return n && n->CanAppend();
}
bool TcxCustomGrid::CanDelete() {
    IcxNavigator* n = GetFocusedViewNavigator();
    return n && n->CanDelete();
}
bool TcxCustomGrid::CanEdit() {
    IcxNavigator* n = GetFocusedViewNavigator();
    return n && n->CanEdit();
}
bool TcxCustomGrid::CanInsert() {
    IcxNavigator* n = GetFocusedViewNavigator();
    return n && n->CanInsert();
}
bool TcxCustomGrid::IsActive() {
    IcxNavigator* n = GetFocusedViewNavigator();
    return n && n->IsActive();
}
bool TcxCustomGrid::IsBof() {
    IcxNavigator* n = GetFocusedViewNavigator();
    return n && n->IsBof();
}
bool TcxCustomGrid::IsBookmarkAvailable() {
    IcxNavigator* n = GetFocusedViewNavigator();
    return n && n->IsBookmarkAvailable();
}
bool TcxCustomGrid::IsEditing() {
    IcxNavigator* n = GetFocusedViewNavigator();
    return n && n->IsEditing();
}
bool TcxCustomGrid::IsEof() {
    IcxNavigator* n = GetFocusedViewNavigator();
    return n && n->IsEof();
}
void TcxCustomGrid::ClearBookmark() {
    if (IcxNavigator* n = GetFocusedViewNavigator()) n->ClearBookmark();
}
void TcxCustomGrid::DoAction(int buttonIndex) {
    if (IcxNavigator* n = GetFocusedViewNavigator()) n->DoAction(buttonIndex);
}

} // namespace zorvy
