/*
 * Keeps a master controller's relations and, for each master record, a detail object whose address
 * sits as an Int64 in an internal Object-typed field of that controller. A relation adds itself to
 * its list's items_ when it is constructed and removes itself when it is destroyed. After an edit
 * the list calls Changed, which does nothing while BeginUpdate holds it. Otherwise Changed creates
 * the internal field for the first relation, deletes it when none remain, or else discards every
 * record's detail object, and then reports DetailDataChanged inside the controller's update
 * bracket. GetDetailObject creates a record's detail object only on request and only while a
 * pattern relation has a detail controller.
 */
#include "controls/datacontroller/DataRelations.h"

#include "controls/datacontroller/DataController.h"

#include <algorithm>

namespace zorvy {

// ---- detail object ----

void TcxDetailObject::FreeInfoObject(int relationIndex) {
    // Resetting frees the info together with its owned link object but keeps the slot, so the
    // slots of later relations keep their indices.
    if (relationIndex >= 0 && relationIndex < GetLinkObjectCount())
        infos_[static_cast<size_t>(relationIndex)].reset();
}

TcxDetailInfoObject* TcxDetailObject::GetInfoObject(int index) const {
    // Out of range gives nullptr rather than an exception; GetLinkObject and SetLinkObject rely on
    // this to find empty slots.
    if (index < 0 || index >= GetLinkObjectCount()) return nullptr;
    return infos_[static_cast<size_t>(index)].get();
}

void TcxDetailObject::SetInfoObject(int index, std::unique_ptr<TcxDetailInfoObject> info) {
    // Grows the list so that index fits. For example, index 3 with two slots gives four slots, and
    // slot 2 stays empty.
    if (index >= GetLinkObjectCount()) infos_.resize(static_cast<size_t>(index) + 1);
    infos_[static_cast<size_t>(index)] = std::move(info);
}

TObject* TcxDetailObject::GetLinkObject(int index) const {
    TcxDetailInfoObject* info = GetInfoObject(index);
    return info ? info->LinkObject.get() : nullptr;
}

void TcxDetailObject::SetLinkObject(int index, std::unique_ptr<TObject> linkObject) {
    // An empty slot, or one past the end, first gets a fresh info. Assigning the new link then
    // frees any link object the slot held before.
    if (!GetInfoObject(index)) SetInfoObject(index, std::make_unique<TcxDetailInfoObject>());
    infos_[static_cast<size_t>(index)]->LinkObject = std::move(linkObject);
}

bool TcxDetailObject::IsEmpty() const {
    // An empty list counts as empty, and so do slots with no info or with an info that has no link
    // object.
    return std::none_of(infos_.begin(), infos_.end(),
                        [](const auto& info) { return info && info->LinkObject; });
}

bool TcxDetailObject::ClearAssignedFlags() {
    bool any = false;
    // Returns true only if at least one info had its flag set, so the caller can tell whether
    // anything was reset.
    for (auto& info : infos_)
        if (info && info->HasChildrenAssigned) {
            info->HasChildrenAssigned = false;
            any = true;
        }
    return any;
}

void TcxDetailObject::CheckRelations(const TcxCustomDataRelationList& relations) {
    // The list only grows here; slots beyond the relation count are kept.
    if (GetLinkObjectCount() < relations.GetCount()) infos_.resize(static_cast<size_t>(relations.GetCount()));
    if (relations.GetCount() == 0) {
        ActiveRelationIndex = -1;
        return;
    }
    // Clamped into range: index 5 with three relations becomes 2, and -1 becomes 0.
    ActiveRelationIndex = std::clamp(ActiveRelationIndex, 0, relations.GetCount() - 1);
    // If the clamped relation has no detail controller, the first relation that has one becomes
    // active. If no relation has one, the clamped index stays.
    if (!relations.GetItem(ActiveRelationIndex)->DetailDataController)
        for (int i = 0; i < relations.GetCount(); ++i)
            if (relations.GetItem(i)->DetailDataController) {
                ActiveRelationIndex = i;
                break;
            }
}

// ---- relation ----

TcxCustomDataRelation::TcxCustomDataRelation(TcxCustomDataRelationList* relationList, TObject* item)
    : relationList_(relationList), item_(item) {
    // Changed is not called from here; Add calls it after the relation has been created.
    relationList_->items_.push_back(this);
}

TcxCustomDataRelation::~TcxCustomDataRelation() {
    TcxCustomDataController* master = relationList_->GetDataController();
    // This runs while the relation is still in items_, before it leaves the list.
    master->ReleaseRelationDetails(this);
    if (TcxCustomDataController* detail = DetailDataController) {
        // The former detail controller is detached from this relation within its own
        // BeginUpdate/EndUpdate bracket.
        detail->BeginUpdate();
        detail->SetMasterRelation(nullptr, -1);
        detail->EndUpdate();
    }
    DetailDataController = nullptr;
    auto& items = relationList_->items_;
    // The constructor put the relation into items_, so find locates it here.
    items.erase(std::find(items.begin(), items.end(), this));
    // When this was the last relation, Changed deletes the internal detail field, unless the list
    // is locked.
    relationList_->Changed(this);
}

int TcxCustomDataRelation::GetIndex() const {
    auto& items = relationList_->items_;
    // The position in items_ is the relation's index, the same index that ActiveRelationIndex and
    // the detail object's slots use.
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

TcxCustomDataController* TcxCustomDataRelation::GetDataController() const {
    return relationList_->GetDataController();
}

void TcxCustomDataRelation::Changed() {
    relationList_->Changed(this);
}

// ---- relation list ----

TcxCustomDataRelationList::~TcxCustomDataRelationList() {
    ++lockCount_; // the controller is going: nothing to rebuild
    // Each delete runs a relation's destructor, which erases it from items_, so the loop ends; the
    // raised lock makes their Changed calls return at once.
    while (!items_.empty())
        delete items_.back();
}

TcxCustomDataRelation* TcxCustomDataRelationList::Add(TObject* item) {
    TcxCustomDataRelation* relation = dataController_->CreateRelation(this, item);
    // Calling Changed after creation means the internal detail field exists once the first
    // relation is added, unless updates are locked.
    Changed(relation);
    return relation;
}

void TcxCustomDataRelationList::Assign(const TcxCustomDataRelationList& other) {
    // The outer bracket holds back Clear's nested bracket and each Add's Changed, so the final
    // EndUpdate rebuilds only once.
    BeginUpdate();
    Clear();
    for (TcxCustomDataRelation* source : other.items_)
        Add(source->GetItem())->Assign(source);
    EndUpdate();
}

void TcxCustomDataRelationList::Clear() {
    BeginUpdate();
    while (!items_.empty())
        delete items_.back();
    EndUpdate();
}

void TcxCustomDataRelationList::Move(int from, int to) {
    // at throws for a bad `from`. `to` is clamped after the removal, so moving index 0 to 9 in a
    // list of three puts the relation last.
    TcxCustomDataRelation* relation = items_.at(static_cast<size_t>(from));
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + std::clamp(to, 0, GetCount()), relation);
    Changed(relation);
}

TcxCustomDataRelation* TcxCustomDataRelationList::FindByItem(TObject* item) const {
    for (TcxCustomDataRelation* relation : items_)
        if (relation->GetItem() == item) return relation;
    return nullptr;
}

void TcxCustomDataRelationList::EndUpdate() {
    // Only the outermost EndUpdate triggers a rebuild, and it names no particular relation.
    if (--lockCount_ == 0) Changed(nullptr);
}

void TcxCustomDataRelationList::DropDataField(TcxCustomDataField* field) {
    // The pointer is only forgotten, not deleted, when the dropped field is the detail field; each
    // relation then drops its own references to the field.
    if (field == detailObjectField_) detailObjectField_ = nullptr;
    for (TcxCustomDataRelation* relation : items_)
        relation->DropDataField(field);
}

void TcxCustomDataRelationList::Changed(TcxCustomDataRelation* relation) {
    // While locked the call does nothing, and the final EndUpdate later reports the change as
    // Changed(nullptr).
    if (lockCount_ > 0) return;
    dataController_->BeginUpdate();
    // With no relations left, the internal field is deleted; the member is set to null before the
    // delete.
    if (items_.empty()) {
        TcxCustomDataField* field = detailObjectField_;
        detailObjectField_ = nullptr;
        delete field;
    } else if (detailObjectField_) {
        // The field already exists: every record's whole detail object is discarded, because its
        // slots may no longer match the relations.
        for (int r = 0; r < dataController_->GetRecordCount(); ++r)
            ClearDetailObject(r, -1);
    } else {
        // First relation: adds the internal field and gives it the Object value type so its cells
        // can own detail objects.
        detailObjectField_ = dataController_->AddInternalField();
        detailObjectField_->ChangeValueType(&cxObjectValueType);
    }
    dataController_->DetailDataChanged(relation);
    dataController_->EndUpdate();
}

// The relations of the pattern that describes this controller's level: a clone's own relations
// never hold detail controllers.
const TcxCustomDataRelationList* TcxCustomDataRelationList::GetPatternRelations() const {
    TcxCustomDataController* pattern = dataController_->GetPatternDataController();
    return pattern && pattern->HasRelations() ? &pattern->GetRelations() : nullptr;
}

bool TcxCustomDataRelationList::AnyDetailController() const {
    const TcxCustomDataRelationList* relations = GetPatternRelations();
    // False when there are no pattern relations; otherwise true if any pattern relation has a
    // detail controller.
    return relations && std::any_of(relations->items_.begin(), relations->items_.end(),
                                    [](auto* r) { return r->DetailDataController != nullptr; });
}

TcxDetailObject* TcxCustomDataRelationList::GetStoredDetailObject(int recordIndex) const {
    // Checked first, so a bad record index throws even when there is no detail field.
    dataController_->CheckRecordIndex(recordIndex);
    if (!detailObjectField_) return nullptr;
    Variant cell = dataController_->GetFieldValue(recordIndex, detailObjectField_);
    if (cell.IsNull()) return nullptr;
    // The cell holds the object's address as an Int64; a Null cell means the record has no detail
    // object yet.
    return reinterpret_cast<TcxDetailObject*>(static_cast<intptr_t>(cell.AsInt64()));
}

TcxDetailObject* TcxCustomDataRelationList::GetDetailObject(int recordIndex) {
    TcxDetailObject* detail = GetStoredDetailObject(recordIndex);
    if (!detailObjectField_) return nullptr;
    TcxValueDef* def = detailObjectField_->ValueDefinition();
    if (AnyDetailController()) {
        // The object is created on first request with the controller's default active relation,
        // and storing its address in the cell gives the cell ownership of it.
        if (!detail) {
            detail = new TcxDetailObject();
            detail->ActiveRelationIndex = dataController_->GetDefaultActiveRelationIndex();
            dataController_->GetStorage().SetValue(recordIndex, def,
                                                   Variant::FromInt64(reinterpret_cast<intptr_t>(detail)));
        }
        // Checked again on every call, so the slots and the active index follow relation changes
        // made after the object was created.
        detail->CheckRelations(*GetPatternRelations());
        return detail;
    }
    // No detail level can show anything: the record's detail object goes (its cell owns it).
    if (detail) dataController_->GetStorage().SetValue(recordIndex, def, Variant::Null());
    return nullptr;
}

bool TcxCustomDataRelationList::ClearDetailObject(int recordIndex, int relationIndex) {
    TcxDetailObject* detail = GetStoredDetailObject(recordIndex);
    if (!detail) return false;
    // Any negative relation index frees the whole object by setting its cell to Null.
    if (relationIndex < 0) {
        dataController_->GetStorage().SetValue(recordIndex, detailObjectField_->ValueDefinition(),
                                               Variant::Null());
        return true;
    }
    // Returns false for a relation index out of range or an empty slot; it returns true only when
    // an info was actually freed.
    if (!detail->GetInfoObject(relationIndex)) return false;
    detail->FreeInfoObject(relationIndex);
    return true;
}

bool TcxCustomDataRelationList::HasDetailLinks(int recordIndex, int relationIndex) const {
    TcxDetailObject* detail = GetStoredDetailObject(recordIndex);
    if (!detail) return false;
    // A negative relation index asks whether any slot holds a link object.
    if (relationIndex < 0) return !detail->IsEmpty();
    return detail->GetLinkObject(relationIndex) != nullptr;
}

} // namespace zorvy
