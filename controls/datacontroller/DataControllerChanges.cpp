// The change protocol: change kinds and the pending data change collect while the controller is
// locked and are dispatched as notices and events, in a fixed order, at the outermost unlock.
#include "controls/datacontroller/DataController.h"

#include "platform/rtl/Components.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>
#include <utility>

namespace zorvy {

// Locks nest: each call adds one to the count, and changes queued meanwhile wait until the
// matching UnlockUpdate brings the count back to zero.
void TcxCustomDataController::LockUpdate() {
    ++lockCount_;
    info_->LockRecalculation();
}

// Recalculation is unlocked before the count drops, so ApplyChanges can still see IsCalculating;
// after Lock, Lock, Unlock the count is 1 and nothing is dispatched yet.
void TcxCustomDataController::UnlockUpdate() {
    info_->UnlockRecalculation();
    --lockCount_;
    ApplyChanges();
}

// Kinds are OR-ed, so repeating one before dispatch still yields a single notice; while locked
// they only accumulate.
void TcxCustomDataController::Change(TcxDataControllerChanges changes) {
    pendingChanges_ |= changes;
    ApplyChanges();
}

void TcxCustomDataController::ApplyChanges() {
    // Kinds added while a dispatch runs go out in a later round of the same loop.
    // Nor while the row pipeline recalculates: its own report comes at the end.
    if (dispatching_ || info_->IsCalculating()) return;
    // Handlers may queue new kinds or lock again, so each round re-checks the lock and destroying_
    // and dispatches whatever has collected since the last snapshot.
    while (lockCount_ == 0 && !destroying_) {
        // Runs before the emptiness test, so changes it queues go out in this same round.
        DoBeforeChangesDispatch();
        if (pendingChanges_ == 0) return;
        // A structure change made while locked reloads now.
        if (std::exchange(structureChanged_, false)) LayoutChanged(lcStructure);
        // The guard clears dispatching_ even if a handler throws; otherwise every later
        // ApplyChanges would return at once.
        dispatching_ = true;
        TScopeGuard clearDispatching{[&] { dispatching_ = false; }};
        DispatchChanges();
    }
}

void TcxCustomDataController::DispatchChanges() {
    // Snapshot and clear first, so kinds raised by the handlers below land in pendingChanges_ for
    // the next round instead of being lost.
    const TcxDataControllerChanges changes = pendingChanges_;
    pendingChanges_ = 0;
    // The three branches exclude each other: dccData wins over layout, details and summary, and
    // those win over dccUpdateRecord; dccData | dccLayout sends only the data notice.
    if (changes & dccData) {
        NotifyDataChanged();
    } else if (changes & (dccLayout | dccDetails | dccSummary)) {
        TcxLayoutChangedInfo info;
        NotifyControl(info);
    } else if (changes & dccUpdateRecord) {
        TcxUpdateRecordInfo info(GetFocusedRecordIndex());
        NotifyControl(info);
        // CancelSearch may set dccSearch, but the snapshot is already taken, so that search notice
        // goes out in the next round.
        CancelSearch();
    }
    // Focus is reported before selection, then search and bookmark, then the owner events.
    if (changes & dccFocus) NotifyFocusChanged();
    if (changes & dccSelection) NotifySelectionChanged();
    if (changes & dccSearch) {
        TcxSearchChangedInfo info;
        NotifyControl(info);
    }
    if (changes & dccBookmark) {
        TcxBookmarkChangedInfo info;
        NotifyControl(info);
    }
    // The grouping bit was cleared above, so a change made while the owner loads is dropped rather
    // than postponed.
    if ((changes & dccGrouping) && !IsLoading() && OnGroupingChanged) OnGroupingChanged(this);
    // The flag keeps OnSortingChanged from being entered again while it runs; the guard clears it
    // even if the handler throws.
    if ((changes & dccSorting) && !IsLoading() && !inSortingChanged_ && OnSortingChanged) {
        inSortingChanged_ = true;
        TScopeGuard clearInSortingChanged{[&] { inSortingChanged_ = false; }};
        OnSortingChanged(this);
    }
    // Only clones forward master sync, and only when a pattern can be found for them.
    if ((changes & dccMasterSync) && GetDetailMode() == dcdmClone)
        if (TcxCustomDataController* pattern = GetPatternDataController()) pattern->SyncFocusedRecord();
}

// Sent straight away, not queued through pendingChanges_.
void TcxCustomDataController::NotifyGroupingChanging() {
    TcxGroupingChangingInfo info;
    NotifyControl(info);
}

void TcxCustomDataController::NotifyControl(TcxUpdateControlInfo& info) {
    if (!OnUpdateControl) return;
    // The previous value is restored rather than set to false, so nested notices leave the flag
    // raised until the outermost one returns.
    const bool wasNotifying = std::exchange(inNotifyControl_, true);
    TScopeGuard restoreInNotifyControl{[&] { inNotifyControl_ = wasNotifying; }};
    OnUpdateControl(info);
}

void TcxCustomDataController::CancelSearch() {
    // dccSearch is queued only when Reset reports that something was cleared.
    if (search_ && search_->Reset()) pendingChanges_ |= dccSearch;
}

// ---- data changes ----

// -1 names no record, unless it is the new-item record being edited in a change still pending.
bool TcxCustomDataController::NamesRecord(int recordIndex) const {
    // With a pending new-item edit whose record index is also -1, NamesRecord(-1) is true;
    // otherwise any index but -1 names a record.
    return recordIndex != -1 ||
           (dataChangePending_ && useNewItemRowForEditing_ && newItemRecordIndex_ == recordIndex);
}

// Merges each call into the one pending change; the latest item and record are always kept, and
// the scope only widens.
void TcxCustomDataController::DataChanged(TcxDataChangeScope scope, int itemIndex, int recordIndex) {
    if (destroying_) return;
    PendingDataChange& pending = pendingDataChange_;
    // A change to another record than the pending one widens to dcsAll, e.g. value on record 3
    // then value on record 7.
    if (NamesRecord(pending.RecordIndex) && recordIndex != pending.RecordIndex) {
        pending.Scope = dcsAll;
    } else if (dataChangePending_ && pending.Scope >= dcsRecordsAdded && scope != pending.Scope) {
        // Records added or removed, or everything, stay reported as such: a value changed
        // afterwards does not narrow them to one record.
        pending.Scope = dcsAll;
    } else if (scope != dcsValue || pending.ItemIndex == -1 || itemIndex == pending.ItemIndex) {
        pending.Scope = scope;
    } else {
        // Two items of one record, e.g. item 2 then item 4 on record 3, become dcsRecord with no
        // item.
        pending.Scope = dcsRecord;
        itemIndex = -1;
    }
    pending.ItemIndex = itemIndex;
    pending.RecordIndex = recordIndex;
    dataChangePending_ = true;
    // Only adding or removing records marks the focus state as changed.
    if (scope == dcsRecordsAdded || scope == dcsRecordsRemoved) info_->MarkFocusStateChanged();
    info_->RecordsChanged();
    // A detail's records changed: its master asks again whether its details have any.
    CheckMasterDetails();
}

void TcxCustomDataController::NotifyDataChanged() {
    PendingDataChange change = pendingDataChange_;
    // A value change without an item is reported as a whole-record change.
    if (change.Scope == dcsValue && change.ItemIndex == -1) change.Scope = dcsRecord;
    if (change.Scope < dcsRecordsAdded && !NamesRecord(change.RecordIndex)) change.Scope = dcsAll;
    // Written back because DoDataChanged reads pendingDataChange_ rather than the local copy.
    pendingDataChange_.Scope = change.Scope;
    // The pending change is reset after all handlers have run, even if one throws, so the next
    // DataChanged starts fresh.
    TScopeGuard restorePendingDataChange{[&] {
        pendingDataChange_ = PendingDataChange();
        dataChangePending_ = false;
    }};
    TcxDataChangedInfo info(change.Scope, change.ItemIndex, change.RecordIndex);
    NotifyControl(info);
    DoDataChanged();
}

void TcxCustomDataController::DoDataChanged() {
    if (IsDestroying()) return;
    // Without any handler or listener, nothing is deferred either.
    if (!OnDataChanged && !OnRecordChanged && dataChangedListeners_.empty()) return;
    if (IsLoading()) {
        // Deferred until Loaded, which replays it.
        dataChangedPending_ = true;
        return;
    }
    dataChangedPending_ = false;
    const PendingDataChange& change = pendingDataChange_;
    // OnRecordChanged fires only for a value or record scope on a named record, and never for a
    // pattern.
    if (!IsPattern() && (change.Scope == dcsValue || change.Scope == dcsRecord) && NamesRecord(change.RecordIndex) &&
        OnRecordChanged)
        OnRecordChanged(this, change.RecordIndex, change.ItemIndex);
    if (OnDataChanged) OnDataChanged(this);
    // A copy: a listener may remove itself.
    const std::vector<DataChangedListener> listeners = dataChangedListeners_;
    for (const DataChangedListener& listener : listeners)
        if (listener.Handler) listener.Handler(this);
}

void TcxCustomDataController::DoRefresh() {
    // The lock makes whatever RecordsChanged queues go out once, at the unlock.
    LockUpdate();
    TScopeGuard unlockUpdate{[&] { UnlockUpdate(); }};
    info_->RecordsChanged();
}

bool TcxCustomDataController::IsLoading() const {
    return owner_ && owner_->HasState(csLoading);
}

void TcxCustomDataController::Loaded() {
    if (dataChangedPending_) {
        // The replay starts from a default pending change, so the deferred scope, item and record
        // are not passed on.
        pendingDataChange_ = PendingDataChange();
        DoDataChanged();
    }
    summary_->FirePendingAfterSummary();
}

// ---- focus and selection notices ----

void TcxCustomDataController::NotifyFocusChanged() {
    const int row = info_->GetFocusedRowIndex(), prevRow = info_->GetPrevFocusedRowIndex();
    const int record = info_->GetFocusedRecordIndex(), prevRecord = info_->GetPrevFocusedRecordIndex();
    // The row notice goes out only when the focused row index actually moved.
    if (row != prevRow) {
        TcxFocusedRowChangedInfo info(row, prevRow);
        NotifyControl(info);
    }
    const bool newItemRowChanged = info_->GetNewItemRowFocusingChanged();
    // A record notice is sent when either record index is valid or the new-item row's focus
    // changed, and it cancels any search.
    if (prevRecord >= 0 || record >= 0 || newItemRowChanged) {
        TcxFocusedRecordChangedInfo info(prevRecord, record, row, prevRow, newItemRowChanged);
        NotifyControl(info);
        CancelSearch();
    }
    info_->FocusNotified();
}

void TcxCustomDataController::NotifySelectionChanged() {
    SelectionInfo current = selection_;
    current.Count = GetSelectedCount();
    // For more than one selected row, RowIndex keeps its previous value.
    if (current.Count == 1)
        current.RowIndex = GetSelectedRowIndex(0);
    else if (current.Count == 0)
        current.RowIndex = -1;
    selection_ = current;
    const SelectionInfo prev = prevSelection_;
    prevSelection_ = current;
    // With at most one row before and after, e.g. row 4 then row 6, the notice names both rows;
    // otherwise it carries no rows.
    if (current.Count <= 1 && prev.Count <= 1) {
        // One row before and after: the view repaints only those two.
        TcxSelectionChangedInfo info(prev.RowIndex, current.RowIndex);
        NotifyControl(info);
    } else {
        TcxSelectionChangedInfo info;
        NotifyControl(info);
    }
}

void TcxCustomDataController::CheckPrevSelectionInfo() {
    // Only a previous single-row selection is refreshed; its row becomes -1 unless exactly one row
    // is still selected.
    if (prevSelection_.Count != 1) return;
    prevSelection_.Count = GetSelectedCount();
    prevSelection_.RowIndex = prevSelection_.Count == 1 ? GetSelectedRowIndex(0) : -1;
}

// ---- listeners ----

void TcxCustomDataController::AddDataChangedListener(TObject* object, TNotifyEvent handler) {
    // Duplicates are not checked; the same object can be added twice.
    dataChangedListeners_.push_back({object, std::move(handler)});
}

void TcxCustomDataController::RemoveDataChangedListener(TObject* object) {
    auto it = std::find_if(dataChangedListeners_.begin(), dataChangedListeners_.end(),
                           [&](const DataChangedListener& l) { return l.Object == object; });
    // Only the first entry for the object is removed.
    if (it != dataChangedListeners_.end()) dataChangedListeners_.erase(it);
}

TcxDataListenerLink* TcxCustomDataController::AddListenerLink() {
    // The controller owns the link; the caller gets a non-owning pointer.
    listenerLinks_.push_back(std::make_unique<TcxDataListenerLink>(this));
    return listenerLinks_.back().get();
}

void TcxCustomDataController::RemoveListenerLink(TcxDataListenerLink* link) {
    TcxCustomDataController* controller = link->Ref;
    if (!controller) {
        // With Ref null the link is no longer in any list, so it is deleted here; otherwise
        // erasing the owning entry frees it.
        delete link; // the controller is gone and let go of it
        return;
    }
    auto& links = controller->listenerLinks_;
    links.erase(std::remove_if(links.begin(), links.end(), [&](const auto& l) { return l.get() == link; }),
                links.end());
}

} // namespace zorvy
