// Master-detail: the roles of a controller (plain, pattern, clone), attaching to a relation, the
// detail state of each master record (active relation, expanded flag, link objects and whether
// the detail has children), creating clones on demand and keeping them bound to their master
// records when records come and go.
#include "controls/datacontroller/DataController.h"

#include "controls/datacontroller/DataResources.h"
#include "platform/rtl/ScopeGuard.h"

#include <utility>

namespace zorvy {

// ---- roles ----

TcxCustomDataController::TcxDataDetailMode TcxCustomDataController::GetDetailMode() const {
    // No relation: plain or pattern by the flag; with a relation, master record -1 means pattern
    // and any other index means clone.
    if (!masterRelation_) return isPattern_ ? dcdmPattern : dcdmNone;
    return masterRecordIndex_ == -1 ? dcdmPattern : dcdmClone;
}

TcxCustomDataController* TcxCustomDataController::GetMasterDataController() const {
    return masterRelation_ ? masterRelation_->GetDataController() : nullptr;
}

TcxCustomDataController* TcxCustomDataController::GetRootDataController() {
    TcxCustomDataController* controller = this;
    // Climbs master relations until a controller has none.
    while (TcxCustomDataController* master = controller->GetMasterDataController())
        controller = master;
    return controller;
}

// For a clone two levels down, items holds [item2, item1]; from the root, item1 finds pattern P1,
// then item2 finds P2 within P1, which is returned.
TcxCustomDataController* TcxCustomDataController::GetPatternDataController() {
    if (!masterRelation_) return this;
    // The items of the relations from this level up to the root, then down the patterns.
    std::vector<TObject*> items;
    TcxCustomDataController* controller = this;
    for (; controller->masterRelation_; controller = controller->GetMasterDataController())
        items.push_back(controller->masterRelation_->GetItem());
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        TcxCustomDataRelation* relation = controller->HasRelations() ? controller->GetRelations().FindByItem(*it)
                                                                      : nullptr;
        // A level without the relation or its pattern yields nullptr.
        if (!relation || !relation->DetailDataController) return nullptr;
        controller = relation->DetailDataController;
    }
    return controller;
}

void TcxCustomDataController::SetRelationPattern(TcxCustomDataRelation* relation, bool isPattern) {
    // Both steps run inside one BeginUpdate/EndUpdate bracket; the guard ends it even on a throw.
    BeginUpdate();
    TScopeGuard endUpdate{[&] { EndUpdate(); }};
    SetMasterRelation(relation, -1);
    SetIsPattern(isPattern);
}

void TcxCustomDataController::SetMasterRelation(TcxCustomDataRelation* relation, int masterRecordIndex) {
    // Nothing attached and nothing to attach: returns without locking.
    if (!relation && !masterRelation_ && masterRecordIndex == -1 && masterRecordIndex_ == -1) return;
    LockUpdate();
    TScopeGuard unlockUpdate{[&] { UnlockUpdate(); }};
    if (masterRelation_) {
        // A pattern that is detached, or re-attached as a pattern, releases its relation's pattern
        // pointer; any other case drops its data source instead.
        if (masterRelation_->DetailDataController == this && masterRecordIndex == -1)
            masterRelation_->DetailDataController = nullptr;
        else
            SetCustomDataSource(nullptr);
        TcxCustomDataController* master = GetMasterDataController();
        // Once detached, the master must no longer treat this as the clone being attached.
        if (master->creatingDataController_ == this) master->creatingDataController_ = nullptr;
        if (relations_) relations_->Changed(nullptr);
    }
    masterRelation_ = relation;
    // The master record index is kept only together with a relation.
    masterRecordIndex_ = relation ? masterRecordIndex : -1;
    if (relation && masterRecordIndex == -1) {
        relation->DetailDataController = this;
        relation->Changed();
    } else if (relation) {
        // A clone reads what its pattern reads.
        if (TcxCustomDataController* pattern = GetPatternDataController())
            if (pattern != this) SetCustomDataSource(pattern->GetProvider().GetCustomDataSource());
        // Lets ForEachDetailController find this clone before its link object exists.
        relation->GetDataController()->creatingDataController_ = this;
    }
    // Queued under the lock, so it is dispatched when the guard unlocks.
    LayoutChanged(lcData);
}

void TcxCustomDataController::SetIsPattern(bool value) {
    const bool wasPattern = IsPattern();
    isPattern_ = value;
    // Compares IsPattern() before and after rather than the field, and skips restructuring during
    // destruction.
    if (IsPattern() != wasPattern && !IsDestroying()) RestructData();
}

TcxCustomDataRelation* TcxCustomDataController::CreateRelation(TcxCustomDataRelationList* list, TObject* item) {
    return new TcxCustomDataRelation(list, item);
}

void TcxCustomDataController::DetailDataChanged(TcxCustomDataRelation*) {
    if (destroying_) return;
    // A pattern's change affects every clone of its relation, so the root refreshes them all; any
    // other controller just queues dccData.
    if (IsPattern() && masterRelation_)
        GetRootDataController()->RefreshRelationDetails(masterRelation_->GetItem());
    else
        Change(dccData);
}

void TcxCustomDataController::AfterDataChanged() {
    // dccMasterSync later makes DispatchChanges call SyncFocusedRecord on the pattern.
    if (GetDetailMode() == dcdmClone) Change(dccMasterSync);
    AfterReload();
}

// ---- the detail state of master records ----

int TcxCustomDataController::GetActiveRelationIndex(int recordIndex) {
    if (!relations_) {
        // Without relations the index is still checked, and the result is -1.
        CheckRecordIndex(recordIndex);
        return -1;
    }
    TcxDetailObject* detail = relations_->GetDetailObject(recordIndex);
    return detail ? detail->ActiveRelationIndex : -1;
}

void TcxCustomDataController::ChangeActiveRelationIndex(int recordIndex, int relationIndex) {
    // An unchanged index returns before CheckBrowseMode runs.
    if (GetActiveRelationIndex(recordIndex) == relationIndex) return;
    CheckBrowseMode();
    TcxDetailObject* detail = relations_ ? relations_->GetDetailObject(recordIndex) : nullptr;
    if (!detail) return;
    detail->ActiveRelationIndex = relationIndex;
    Change(dccDetails);
}

bool TcxCustomDataController::GetDetailExpanding(int recordIndex) const {
    if (!relations_) {
        CheckRecordIndex(recordIndex);
        return false;
    }
    TcxDetailObject* detail = relations_->GetStoredDetailObject(recordIndex);
    return detail && detail->Expanded;
}

bool TcxCustomDataController::CanChangeDetailExpanding(int recordIndex, bool expanded) {
    bool allow = true;
    if (expanded)
        DoDetailExpanding(recordIndex, allow);
    else
        DoDetailCollapsing(recordIndex, allow);
    return allow;
}

bool TcxCustomDataController::ChangeDetailExpanding(int recordIndex, bool expanded) {
    // Already in the wanted state counts as success, and no events fire.
    if (GetDetailExpanding(recordIndex) == expanded) return true;
    // detailExpanding_ stays raised until this method returns.
    auto expanding = RaiseFlag(&detailExpanding_);
    CheckBrowseMode();
    // Posting may have changed the records.
    if (recordIndex < 0 || recordIndex >= GetRecordCount()) return false;
    TcxDetailObject* detail = relations_ ? relations_->GetDetailObject(recordIndex) : nullptr;
    // The Expanding/Collapsing handlers can veto through allow, which returns false.
    if (!detail || !CanChangeDetailExpanding(recordIndex, expanded)) return false;
    detail = relations_->GetStoredDetailObject(recordIndex); // a handler may have replaced it
    if (!detail) return false;
    detail->Expanded = expanded;
    TcxCustomDataController* master = GetMasterDataController();
    // dccDetails is not queued while the master is updating.
    if (!master || !master->IsUpdating()) Change(dccDetails);
    // The Expanded/Collapsed event fires after the change is queued.
    if (expanded)
        DoDetailExpanded(recordIndex);
    else
        DoDetailCollapsed(recordIndex);
    return true;
}

bool TcxCustomDataController::IsDetailDataControllerExist(int recordIndex, int relationIndex) const {
    if (!relations_) {
        CheckRecordIndex(recordIndex);
        return false;
    }
    return relations_->HasDetailLinks(recordIndex, relationIndex);
}

TcxCustomDataController* TcxCustomDataController::FindDetailDataController(int recordIndex, int relationIndex) {
    // Looks up only an existing link and never creates one, unlike GetDetailDataController.
    if (!relations_) return nullptr;
    TcxDetailObject* detail = relations_->GetStoredDetailObject(recordIndex);
    TObject* link = detail ? detail->GetLinkObject(relationIndex) : nullptr;
    return link ? GetDetailDataControllerByLinkObject(link) : nullptr;
}

TObject* TcxCustomDataController::GetDetailLinkObject(int recordIndex, int relationIndex) {
    TcxDetailObject* detail = GetRelations().GetDetailObject(recordIndex);
    if (!detail) return nullptr;
    if (TObject* link = detail->GetLinkObject(relationIndex)) return link;
    TObject* result = nullptr;
    // creatingLinkObject_ stops re-entry on this controller and on its pattern while the link is
    // created.
    if (!creatingLinkObject_ && relationIndex >= 0 && relationIndex < relations_->GetCount()) {
        TcxCustomDataController* pattern = GetPatternDataController();
        auto creating = RaiseFlag(&creatingLinkObject_);
        auto patternCreating =
            RaiseFlag(pattern && pattern != this ? &pattern->creatingLinkObject_ : nullptr);
        std::unique_ptr<TObject> link;
        {
            // Cleared after creation whether or not it worked, because SetMasterRelation sets it
            // on this master when the clone attaches.
            TScopeGuard clearCreatingDataController{[&] { creatingDataController_ = nullptr; }};
            link = CreateDetailLinkObject(relations_->GetItem(relationIndex), recordIndex);
        }
        // Handlers may have changed the records meanwhile: a link whose record went is dropped.
        if (link && recordIndex >= 0 && recordIndex < GetRecordCount() &&
            relations_->GetStoredDetailObject(recordIndex) == detail) {
            result = link.get();
            // The detail object takes ownership; a link that is dropped is freed when the
            // unique_ptr leaves scope.
            detail->SetLinkObject(relationIndex, std::move(link));
        }
    }
    // Once more, unless the record itself went while its link was being made.
    if (!result && !recreatingLinkObject_ && recordIndex < GetRecordCount()) {
        // recreatingLinkObject_ limits the retry to one nested attempt.
        auto retry = RaiseFlag(&recreatingLinkObject_);
        result = GetDetailLinkObject(recordIndex, relationIndex);
    }
    return result;
}

TcxCustomDataController* TcxCustomDataController::GetDetailDataController(int recordIndex, int relationIndex) {
    TObject* link = GetDetailLinkObject(recordIndex, relationIndex);
    return link ? GetDetailDataControllerByLinkObject(link) : nullptr;
}

bool TcxCustomDataController::GetDetailHasChildren(int recordIndex, int relationIndex) {
    // An existing clone answers from its own record count.
    if (TcxCustomDataController* detail = FindDetailDataController(recordIndex, relationIndex))
        return detail->GetRecordCount() > 0;
    if (!IsProviderMode() && !provider_->IsActive()) {
        CheckRecordIndex(recordIndex);
        return false;
    }
    TcxDetailObject* detail = GetRelations().GetDetailObject(recordIndex);
    // Without a detail object the record is assumed to have children.
    if (!detail) return true;
    TcxDetailInfoObject* info = detail->GetInfoObject(relationIndex);
    if (!info) {
        detail->SetInfoObject(relationIndex, std::make_unique<TcxDetailInfoObject>());
        info = detail->GetInfoObject(relationIndex);
    }
    // The provider is asked once; the answer is cached until CheckDetailsHasChildren clears the
    // assigned flags.
    if (!info->HasChildrenAssigned) {
        info->HasChildren = provider_->HasDetailRecords(recordIndex, relationIndex);
        info->HasChildrenAssigned = true;
    }
    return info->HasChildren;
}

void TcxCustomDataController::ClearDetailLinkObject(int recordIndex, int relationIndex) {
    if (!relations_) {
        CheckRecordIndex(recordIndex);
        return;
    }
    TcxDetailObject* detail = relations_->GetStoredDetailObject(recordIndex);
    if (!detail) return;
    // A negative relation index clears the info objects of every relation of the record.
    if (relationIndex < 0)
        detail->ClearInfoObjects();
    else
        detail->FreeInfoObject(relationIndex);
    Change(dccDetails);
}

void TcxCustomDataController::ClearDetails() {
    if (!relations_) return;
    // Under the lock, the dccDetails queued for each record go out as one dispatch.
    LockUpdate();
    TScopeGuard unlockUpdate{[&] { UnlockUpdate(); }};
    for (int r = 0; r < GetRecordCount(); ++r)
        ClearDetailLinkObject(r, -1);
}

void TcxCustomDataController::CollapseDetails() {
    CheckBrowseMode();
    if (!relations_) return;
    // The lock merges the per-record dccDetails into one dispatch.
    LockUpdate();
    TScopeGuard unlockUpdate{[&] { UnlockUpdate(); }};
    for (int r = 0; r < GetRecordCount(); ++r) {
        TcxDetailObject* detail = relations_->GetStoredDetailObject(r);
        if (!detail) continue;
        detail->ClearInfoObjects();
        detail->Expanded = false;
        Change(dccDetails);
    }
}

bool TcxCustomDataController::CheckDetailsBrowseMode() {
    if (!relations_) return true;
    // Only clones that already exist are checked; the result is always true.
    for (int r = 0; r < GetRecordCount(); ++r)
        for (int i = 0; i < relations_->GetCount(); ++i)
            if (TcxCustomDataController* detail = FindDetailDataController(r, i)) detail->CheckBrowseMode();
    return true;
}

void TcxCustomDataController::CheckDetailsHasChildren() {
    if (!relations_ || !relations_->GetDetailObjectField()) return;
    bool changed = false;
    for (int r = 0; r < GetRecordCount(); ++r)
        if (TcxDetailObject* detail = relations_->GetStoredDetailObject(r))
            changed = detail->ClearAssignedFlags() || changed;
    if (changed) Change(dccLayout);
}

void TcxCustomDataController::CheckMasterDetails() {
    TcxCustomDataController* master = GetMasterDataController();
    if (!master || (!IsProviderMode() && !provider_->IsActive())) return;
    // Skipped while the provider is editing.
    if (provider_->IsEditing()) return;
    master->CheckDetailsHasChildren();
}

void TcxCustomDataController::RefreshRelationDetails(TObject* item) {
    if (!relations_) return;
    // The level that owns a relation for item clears the details of all its records; other levels
    // recurse into existing clones.
    if (relations_->FindByItem(item)) {
        ClearDetails();
        return;
    }
    for (int r = 0; r < GetRecordCount(); ++r)
        for (int i = 0; i < relations_->GetCount(); ++i)
            if (TcxCustomDataController* detail = FindDetailDataController(r, i))
                detail->RefreshRelationDetails(item);
}

void TcxCustomDataController::ForEachDetailController(TcxCustomDataRelation* relation,
                                                      const std::function<void(TcxCustomDataController*)>& proc) {
    if (!relation) return;
    // The relation indexes on the way from the root down to the relation's level.
    std::vector<int> path;
    TcxCustomDataController* root = nullptr;
    // Builds the path from the root, e.g. a relation with index 1 whose master controller hangs on
    // relation 0 of the root gives path [0, 1].
    for (TcxCustomDataRelation* r = relation; r; r = root->GetMasterRelation()) {
        path.insert(path.begin(), r->GetIndex());
        root = r->GetDataController();
    }
    std::function<void(TcxCustomDataController*, size_t)> walk = [&](TcxCustomDataController* controller,
                                                                      size_t level) {
        for (int r = 0; r < controller->GetRecordCount(); ++r) {
            TcxCustomDataController* detail = controller->FindDetailDataController(r, path[level]);
            // A clone that is being attached has no link yet but already belongs to its record.
            TcxCustomDataController* creating = controller->creatingDataController_;
            if (!detail && creating && creating->masterRecordIndex_ == r) detail = creating;
            if (!detail) continue;
            if (level + 1 == path.size())
                proc(detail);
            else
                walk(detail, level + 1);
        }
    };
    // Walks every record at every level and calls proc on each clone at the relation's own level.
    walk(root, 0);
}

void TcxCustomDataController::ReleaseRelationDetails(TcxCustomDataRelation* relation) {
    std::vector<TcxCustomDataController*> clones;
    // Clones are collected first, because detaching clears creatingDataController_, which the walk
    // reads.
    ForEachDetailController(relation, [&](TcxCustomDataController* clone) { clones.push_back(clone); });
    for (TcxCustomDataController* clone : clones)
        clone->SetMasterRelation(nullptr, -1);
}

// ---- keeping clones bound to their master records ----

void TcxCustomDataController::RecordInserted(int recordIndex) {
    info_->RecordInserted(recordIndex);
    if (!relations_) return;
    // After the insert, the clone at each later record r was bound to r - 1; inserting at 2 moves
    // the clone of old record 2 to 3.
    for (int r = recordIndex + 1; r < GetRecordCount(); ++r)
        for (int i = 0; i < relations_->GetCount(); ++i)
            if (TcxCustomDataController* detail = FindDetailDataController(r, i)) ++detail->masterRecordIndex_;
}

void TcxCustomDataController::RecordDeleted(int recordIndex) {
    if (recordIndex < 0) return;
    // Editing is reset before the record leaves the row info.
    EditingRecordDeleting(recordIndex);
    info_->RecordDeleted(recordIndex);
    if (!relations_) return;
    // Deleting at 2 moves the clone of old record 3 to master record 2, and so on up.
    for (int r = recordIndex; r < GetRecordCount(); ++r)
        for (int i = 0; i < relations_->GetCount(); ++i)
            if (TcxCustomDataController* detail = FindDetailDataController(r, i)) --detail->masterRecordIndex_;
}

void TcxCustomDataController::EditingRecordDeleting(int recordIndex) {
    if (!provider_->IsEditing()) return;
    const int editing = provider_->GetEditingRecordIndex();
    // Editing is reset when the deleted record is at or before the edited one, or when the edited
    // index is no longer within the records.
    if (recordIndex >= 0 && recordIndex <= editing)
        provider_->ResetEditing();
    else if (editing >= GetRecordCount())
        provider_->ResetEditing();
}

void TcxCustomDataController::SyncDetailFocus(int recordIndex) {
    if (!relations_ || recordIndex < 0 || recordIndex >= GetRecordCount()) return;
    auto focusing = RaiseFlag(&inFocusDetails_);
    for (int i = 0; i < relations_->GetCount(); ++i) {
        TcxCustomDataController* detail = FindDetailDataController(recordIndex, i);
        // Only the clone of the record's active relation checks its focused row.
        if (detail && GetActiveRelationIndex(recordIndex) == i) detail->CheckFocusedRow();
    }
}

} // namespace zorvy
