/*
 * Saves a data controller's selection and expanded details by record key and puts them back after
 * its records have changed. TcxSaveObject pairs a detail-key set with a selected-key set: Save
 * collects each from the controller, and Restore, inside one update, matches the saved keys to the
 * current records by comparing key-field values. An expanded detail keeps its own nested save
 * object, so a detail controller of the master's kind is saved and restored recursively. Each key
 * set is emptied after it is restored, so one Save serves one Restore.
 */
#include "controls/datacontroller/DataKeys.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/Variants.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>

namespace zorvy {

// Each detail key owns a nested save object for the detail controller under that record.
TcxDetailKeyInfo::TcxDetailKeyInfo() : SaveObject(std::make_unique<TcxSaveObject>()) {}
TcxDetailKeyInfo::~TcxDetailKeyInfo() = default;

// A nested save object only goes into a detail controller of the master's own kind.
static TcxCustomDataController* ExistingDetailOfSameKind(TcxCustomDataController* master, int recordIndex,
                                                         int relationIndex) {
    // Only a detail controller that already exists is returned.
    if (relationIndex < 0 || !master->IsDetailDataControllerExist(recordIndex, relationIndex)) return nullptr;
    TcxCustomDataController* detail = master->GetDetailDataController(recordIndex, relationIndex);
    return detail && detail->InheritsFrom(master->ClassType()) ? detail : nullptr;
}

void TcxKeys::Save(TcxCustomDataController* controller) {
    // Earlier keys are dropped so each Save starts from an empty set.
    Clear();
    controller_ = controller;
    keyFields_ = controller->GetKeyFields();
    CollectKeys();
    // Stable, so equal keys keep their collection order, and FindKey, scanning from the start,
    // meets the earliest of them.
    std::stable_sort(infos_.begin(), infos_.end(),
                     [](const auto& a, const auto& b) { return CompareVariants(a->Key, b->Key) < 0; });
}

void TcxKeys::RestoreInto(TcxCustomDataController* controller) {
    controller_ = controller;
    keyFields_ = controller->GetKeyFields();
    // Clear runs either way, so the saved keys are gone after this restore.
    if (!infos_.empty()) ApplyKeys();
    Clear();
}

Variant TcxKeys::KeyOf(int recordIndex) const {
    return controller_->GetFieldListValues(recordIndex, keyFields_);
}

bool TcxKeys::FindKey(int recordIndex, int& index) const {
    Variant key = KeyOf(recordIndex);
    for (size_t i = 0; i < infos_.size(); ++i)
        if (VariantsEqual(infos_[i]->Key, key)) {
            index = static_cast<int>(i);
            return true;
        }
    return false;
}

void TcxSelectedKeys::CollectKeys() {
    TcxCustomDataControllerInfo& info = controller_->GetDataControllerInfo();
    const TcxDataSelection& selection = info.GetSelection();
    for (int i = 0; i < selection.GetCount(); ++i) {
        const TcxDataSelectionItem& item = selection.GetItem(i);
        // Entries with a negative level, and those pointing at or past the current record count,
        // are not saved.
        if (item.Level < 0 || item.RecordIndex >= controller_->GetRecordCount()) continue;
        auto key = std::make_unique<TcxSelectedKeyInfo>();
        // The entry's position is kept so that the same selection slot is updated on restore.
        key->SelectionIndex = i;
        key->Key = KeyOf(item.RecordIndex);
        infos_.push_back(std::move(key));
    }
    info.CaptureStates(); // expanded groups too, before the records go
}

void TcxSelectedKeys::ApplyKeys() {
    TcxCustomDataControllerInfo& info = controller_->GetDataControllerInfo();
    TcxDataSelection& selection = info.GetSelection();
    if (selection.GetCount() == 0) return;
    // Each matched key is erased, so it updates one selection entry only, and the walk stops once
    // every key is matched.
    for (int r = 0; r < controller_->GetRecordCount() && !infos_.empty(); ++r) {
        int index;
        if (!FindKey(r, index)) continue;
        auto* key = static_cast<TcxSelectedKeyInfo*>(infos_[static_cast<size_t>(index)].get());
        if (key->SelectionIndex < selection.GetCount()) selection.Item(key->SelectionIndex).RecordIndex = r;
        infos_.erase(infos_.begin() + index);
    }
    // Keys with no record left mark their selection entry with -1.
    for (const auto& left : infos_) {
        auto* key = static_cast<TcxSelectedKeyInfo*>(left.get());
        if (key->SelectionIndex < selection.GetCount()) selection.Item(key->SelectionIndex).RecordIndex = -1;
    }
    // Runs backwards so each deletion leaves the indexes still to visit unchanged.
    for (int i = selection.GetCount() - 1; i >= 0; --i)
        if (selection.GetItem(i).Level >= 0 && selection.GetItem(i).RecordIndex < 0) selection.Delete(i);
    info.ExpandingChanged();
}

void TcxDetailKeys::CollectKeys() {
    if (!controller_->HasRelations()) return;
    TcxCustomDataRelationList& relations = controller_->GetRelations();
    for (int r = 0; r < controller_->GetRecordCount(); ++r) {
        TcxDetailObject* detail = relations.GetStoredDetailObject(r);
        // Only records whose stored detail object is expanded are saved.
        if (!detail || !detail->Expanded) continue;
        auto key = std::make_unique<TcxDetailKeyInfo>();
        key->Key = KeyOf(r);
        key->ActiveRelationIndex = detail->ActiveRelationIndex;
        if (TcxCustomDataController* nested = ExistingDetailOfSameKind(controller_, r, key->ActiveRelationIndex))
            key->SaveObject->Save(nested);
        infos_.push_back(std::move(key));
    }
}

void TcxDetailKeys::ApplyKeys() {
    if (!controller_->HasRelations()) return;
    TcxCustomDataRelationList& relations = controller_->GetRelations();
    for (int r = 0; r < controller_->GetRecordCount(); ++r) {
        int index;
        if (!FindKey(r, index)) continue;
        TcxDetailObject* detail = relations.GetDetailObject(r);
        if (!detail) continue;
        auto* key = static_cast<TcxDetailKeyInfo*>(infos_[static_cast<size_t>(index)].get());
        // The matched record's detail is expanded again with the saved relation, and the nested
        // keys go into that relation's detail controller.
        detail->Expanded = true;
        detail->ActiveRelationIndex = key->ActiveRelationIndex;
        if (TcxCustomDataController* nested = ExistingDetailOfSameKind(controller_, r, key->ActiveRelationIndex))
            key->SaveObject->Restore(nested);
    }
}

void TcxSaveObject::Save(TcxCustomDataController* controller) {
    // Nothing is saved while the controller creates a link object, is being destroyed, or has no
    // record keys.
    if (controller->IsCreatingLinkObject() || controller->IsDestroying() || !controller->HasRecordKeys()) return;
    detailKeys_.Save(controller);
    selectedKeys_.Save(controller);
}

// Inside one update of the controller, so that rows moved by the keys are recomputed also for a
// detail controller, which nothing else updates.
void TcxSaveObject::Restore(TcxCustomDataController* controller) {
    if (controller->IsCreatingLinkObject()) return;
    controller->BeginUpdate();
    // EndUpdate runs however the restore ends, including by an exception.
    TScopeGuard endUpdate{[&] { controller->EndUpdate(); }};
    if (controller->HasRecordKeys()) {
        detailKeys_.RestoreInto(controller);
        selectedKeys_.RestoreInto(controller);
    } else {
        controller->GetDataControllerInfo().DropSelectionBeyondCount();
        controller->CheckBookmark(-1);
    }
}

} // namespace zorvy
