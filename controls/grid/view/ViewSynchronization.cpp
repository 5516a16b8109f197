// Patterns and their clones: copying a view's settings, the clone list, and the rule that settings
// flow from a clone to its pattern and from the pattern to every clone, postponed while locked and
// deferred by a hidden clone until it is shown.
#include "controls/datacontroller/DataController.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/view/CustomView.h"
#include "controls/grid/view/ViewOptions.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>

namespace zorvy {

void TcxCustomGridView::AddClone(TcxCustomGridView* clone) {
    clones_.push_back(clone);
    // The clone learns its pattern here. RemoveClone at 289 drops every list entry for the clone
    // and clears its pattern link.
    clone->patternGridView_ = this;
}

void TcxCustomGridView::RemoveClone(TcxCustomGridView* clone) {
    clones_.erase(std::remove(clones_.begin(), clones_.end(), clone), clones_.end());
    clone->patternGridView_ = nullptr;
}

bool TcxCustomGridView::HasClone(const TcxCustomGridView* clone) const {
    return std::find(clones_.begin(), clones_.end(), clone) != clones_.end();
}

TcxCustomGridView* TcxCustomGridView::CreateClone(TcxCustomGrid* control) const {
    auto* clone = static_cast<TcxCustomGridView*>(CreateForControl(ClassType(), control, true));
    // Clones made this way are flagged transient_.
    clone->transient_ = true;
    return clone;
}

bool TcxCustomGridView::GetSynchronization() const {
    // A clone always reports its pattern's flag. Only a view without a pattern uses its own.
    return patternGridView_ ? patternGridView_->synchronization_ : synchronization_;
}

void TcxCustomGridView::SetSynchronization(bool value) {
    // On a clone the call is ignored, because the switch belongs to the pattern.
    if (patternGridView_ || synchronization_ == value) return;
    synchronization_ = value;
    // Turning synchronization on runs a pass at once, or records it as pending under an update
    // lock. Turning it off drops any pending request.
    if (value)
        SynchronizeViews(true);
    else
        synchronizationNeeded_ = false;
}

bool TcxCustomGridView::IsSynchronizationEnabled() const {
    // At design time synchronization is enabled whatever the flag says.
    return GetSynchronization() || HasState(csDesigning);
}

void TcxCustomGridView::SynchronizeViews(bool postponeWhenLocked) {
    // A clone whose assignment was deferred at 353 returns here. So a hidden clone never pushes
    // its outdated settings up to the pattern.
    if (IsBeingLoaded() || IsBeingDestroyed() || !GetGrid() || !IsSynchronizationEnabled() || assigningPattern_ ||
        synchronizationAssignNeeded_)
        return;
    if (postponeWhenLocked && IsUpdateLocked()) {
        // Under an update lock, no pass runs; the request is only recorded in
        // synchronizationNeeded_.
        synchronizationNeeded_ = true;
        return;
    }
    // While synchronizing_ is set, this view's own SynchronizeFrom returns at 343. So a pass never
    // copies back into the view that started it.
    synchronizing_ = true;
    TScopeGuard endSynchronizing{[this] {
        synchronizing_ = false;
        synchronizationNeeded_ = false;
    }};
    if (IsPattern()) {
        BeginUpdate();
        TScopeGuard endUpdate{[this] { EndUpdate(); }};
        // The loop runs over a copy of clones_, so the iteration is not disturbed if the list
        // changes while clones take the settings.
        for (TcxCustomGridView* clone : std::vector<TcxCustomGridView*>(clones_)) clone->SynchronizeFrom(this);
    } else if (patternGridView_) {
        // Take clone A being changed. Pattern P copies from A, then P's SynchronizeViews at 349
        // copies to every clone, and A skips itself because its synchronizing_ is still set.
        patternGridView_->SynchronizeFrom(this);
    }
}

void TcxCustomGridView::SynchronizeFrom(TcxCustomGridView* source) {
    if (!IsSynchronizationEnabled() || synchronizing_ || assigningPattern_) return;
    // The copy happens at once unless postponement is on and this is a hidden clone. A pattern
    // always copies.
    if (!optionsBehavior_->GetPostponedSynchronization() || IsPattern() || GetVisible()) {
        {
            BeginUpdate();
            TScopeGuard endUpdate{[this] { EndUpdate(); }};
            AssignPattern(source);
            if (IsPattern()) SynchronizeViews(true);
        }
        // The flag is cleared only after the update block has closed.
        synchronizationAssignNeeded_ = false;
    } else {
        // The copy waits until ApplyPendingSynchronization runs for this clone.
        synchronizationAssignNeeded_ = true;
    }
}

void TcxCustomGridView::ApplyPendingSynchronization() {
    if (!synchronizationAssignNeeded_ || !patternGridView_) return;
    // The clone is about to be shown: it takes the settings now, whether or not it counts as
    // visible yet.
    BeginUpdate();
    // The update ends without synchronization, so taking the pattern's settings does not start a
    // pass back to the pattern.
    TScopeGuard endUpdate{[this] { EndUpdateWithoutSynchronization(); }};
    AssignPattern(patternGridView_);
    synchronizationAssignNeeded_ = false;
}

void TcxCustomGridView::AssignPattern(TcxCustomGridView* source) {
    assigningPattern_ = true;
    // While assigningPattern_ is set, SynchronizeViews and SynchronizeFrom return early for this
    // view. So setters that raise changes during the copy do not start a nested pass.
    TScopeGuard endAssigning{[this] { assigningPattern_ = false; }};
    Assign(source);
}

void TcxCustomGridView::Assign(TPersistent* source) {
    auto* view = dynamic_cast<TcxCustomGridView*>(source);
    if (!view) {
        TcxControlChildComponent::Assign(source);
        return;
    }
    BeginUpdate();
    // One update block covers the whole copy.
    TScopeGuard endUpdate{[this] { EndUpdate(); }};
    // The data controller is copied first, then the view's settings, then the data controller
    // settings.
    AssignDataController(view);
    DoAssign(view);
    AssignDataControllerSettings(view);
}

void TcxCustomGridView::AssignDataController(TcxCustomGridView* source) {
    dataController_->Assign(source->GetDataController());
}

void TcxCustomGridView::DoAssign(TcxCustomGridView* source) {
    backgroundBitmaps_->Assign(source->GetBackgroundBitmaps());
    SetDragMode(source->GetDragMode());
    optionsBehavior_->Assign(source->GetOptionsBehavior());
    optionsData_->Assign(source->GetOptionsData());
    optionsSelection_->Assign(source->GetOptionsSelection());
    optionsView_->Assign(source->GetOptionsView());
    SetPopupMenu(source->GetPopupMenu());
    styles_->Assign(source->GetStyles());
    // Only a view without a pattern takes the synchronization flag; SetSynchronization would
    // ignore it on a clone anyway.
    if (!patternGridView_) SetSynchronization(source->GetSynchronization());
    // The stored-property handlers are copied as fields. The input events below go through their
    // setters.
    onCustomization_ = source->onCustomization_;
    onGetStoredProperties_ = source->onGetStoredProperties_;
    onGetStoredPropertyValue_ = source->onGetStoredPropertyValue_;
    onInitStoredObject_ = source->onInitStoredObject_;
    onSetStoredPropertyValue_ = source->onSetStoredPropertyValue_;
    SetOnDblClick(source->GetOnDblClick());
    SetOnDragDrop(source->GetOnDragDrop());
    SetOnDragOver(source->GetOnDragOver());
    SetOnEndDrag(source->GetOnEndDrag());
    SetOnKeyDown(source->GetOnKeyDown());
    SetOnKeyPress(source->GetOnKeyPress());
    SetOnKeyUp(source->GetOnKeyUp());
    SetOnMouseDown(source->GetOnMouseDown());
    SetOnMouseEnter(source->GetOnMouseEnter());
    SetOnMouseLeave(source->GetOnMouseLeave());
    SetOnMouseMove(source->GetOnMouseMove());
    SetOnMouseUp(source->GetOnMouseUp());
    SetOnMouseWheel(source->GetOnMouseWheel());
    SetOnMouseWheelDown(source->GetOnMouseWheelDown());
    SetOnMouseWheelUp(source->GetOnMouseWheelUp());
    SetOnStartDrag(source->GetOnStartDrag());
    // AfterLoaded runs last, once every property is in place.
    AfterLoaded();
}

} // namespace zorvy
