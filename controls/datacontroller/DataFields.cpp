/*
 * Manages the controller's data fields and the list that holds them. A field either owns a value
 * definition in the controller's storage, made from its value type, internal flag and text flag,
 * or refers to the owning field at the end of a reference chain and reads that field's definition,
 * type and text flag instead. Changing the type or the text flag frees the definition and makes a
 * new one when the outermost lock ends. The list keeps external fields ahead of internal ones.
 * When a field leaves the list, its data goes to the first field that referred to it, the other
 * referrers are pointed at that field, and the controller drops its references to the field.
 */
#include "controls/datacontroller/DataFields.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataResources.h"

#include <algorithm>

namespace zorvy {

// Looks up the resource text and throws it as the controller family's exception; it never returns.
void RaiseDataControllerError(const TResourceString& message) {
    throw EcxInvalidDataControllerOperation(GetDataResourceText(message));
}

// A definition whose link is not a data field counts as not skipped.
bool IsDefinitionSkippedByReaders(const TcxValueDef* def) {
    auto* field = dynamic_cast<TcxCustomDataField*>(def->GetLink());
    return field && field->IsReaderSkipped();
}

// A definition without a field counts as index -1, so it sorts ahead of every listed field. For
// example, indexes 2 and 5 give -3, so the first sorts first.
int CompareValueDefsByFieldIndex(TcxValueDef* a, TcxValueDef* b) {
    auto* fieldA = dynamic_cast<TcxCustomDataField*>(a->GetLink());
    auto* fieldB = dynamic_cast<TcxCustomDataField*>(b->GetLink());
    return (fieldA ? fieldA->GetIndex() : -1) - (fieldB ? fieldB->GetIndex() : -1);
}

// ---- field ----

TcxCustomDataField::TcxCustomDataField(TcxCustomDataFieldList* fieldList) : fieldList_(fieldList) {}

// The field leaves the list first, so ReassignReferences can move this field's definition to a
// referrer, which nulls valueDef_ here. A referring field frees nothing, because its definition
// belongs to the end of its chain.
TcxCustomDataField::~TcxCustomDataField() {
    if (fieldList_) fieldList_->Remove(this);
    if (!referenceField_) FreeValueDefinition();
}

// A field is modifiable when it has a definition, its own or its reference's, or when it is in a
// list and the controller is in provider mode.
bool TcxCustomDataField::CanModify() const {
    return ValueDefinition() != nullptr || (fieldList_ && GetDataController()->IsProviderMode());
}

TcxValueDef* TcxCustomDataField::ValueDefinition() const {
    return referenceField_ ? referenceField_->valueDef_ : valueDef_;
}

TcxValueTypeClass TcxCustomDataField::ValueTypeOf() const {
    return referenceField_ ? referenceField_->valueType_ : valueType_;
}

bool TcxCustomDataField::StoresText() const {
    return referenceField_ ? referenceField_->textStored_ : textStored_;
}

// The locks nest. Only the first lock frees the definition and only the last unlock makes it
// again, so several changes between them recreate the cells once.
void TcxCustomDataField::LockRemaking() {
    if (recreateLockCount_ == 0) FreeValueDefinition();
    ++recreateLockCount_;
}

void TcxCustomDataField::UnlockRemaking() {
    if (--recreateLockCount_ == 0) MakeValueDefinition();
}

// A referring field keeps the type of the field it refers to. Setting the same type again keeps
// the stored values.
void TcxCustomDataField::ChangeValueType(TcxValueTypeClass valueType) {
    if (referenceField_ || valueType_ == valueType) return;
    LockRemaking();
    valueType_ = valueType;
    UnlockRemaking();
}

void TcxCustomDataField::ChangeTextStoring(bool value) {
    if (referenceField_ || textStored_ == value) return;
    LockRemaking();
    textStored_ = value;
    UnlockRemaking();
}

// Without a type no definition is made. Otherwise any existing definition is freed first, so the
// field never holds two.
void TcxCustomDataField::MakeValueDefinition() {
    if (referenceField_ || !valueType_) return;
    FreeValueDefinition();
    valueDef_ =
        GetDataController()->GetStorage().GetValueDefs().Add(valueType_, internal_, this, textStored_);
}

// The member is cleared before the delete, so a second call deletes null and the field never keeps
// a freed pointer.
void TcxCustomDataField::FreeValueDefinition() {
    if (referenceField_) return;
    TcxValueDef* def = valueDef_;
    valueDef_ = nullptr;
    delete def;
}

// Moves the source's definition and type here and relinks the definition to this field. The source
// is left with neither, so its destructor frees nothing.
void TcxCustomDataField::TakeOverData(TcxCustomDataField* source) {
    referenceField_ = nullptr;
    FreeValueDefinition();
    valueDef_ = source->valueDef_;
    valueType_ = source->valueType_;
    textStored_ = source->textStored_;
    source->valueDef_ = nullptr;
    source->valueType_ = nullptr;
    if (valueDef_) valueDef_->SetLink(this);
}

// Follows the chain to its end, so every referrer points straight at an owning field. For example,
// if A refers to B and B refers to C, then ReferTo(A) on D sets D to C. An end equal to this field
// would close a cycle, so nothing changes. A field that owned data frees it and forgets its type.
void TcxCustomDataField::ReferTo(TcxCustomDataField* field) {
    if (referenceField_ == field) return;
    TcxCustomDataField* end = field;
    while (end && end->referenceField_)
        end = end->referenceField_;
    if (end == this) return;
    if (!referenceField_) {
        FreeValueDefinition();
        valueType_ = nullptr;
    }
    referenceField_ = end;
}

// The list's internal count decides where Add inserts fields and how far SetIndex may move them,
// so it is recounted on each change.
void TcxCustomDataField::MarkInternal(bool value) {
    if (internal_ == value) return;
    internal_ = value;
    if (fieldList_) fieldList_->RecountInternal();
}

int TcxCustomDataField::GetIndex() const {
    return fieldList_ ? fieldList_->IndexOf(this) : -1;
}

// The index is clamped into the field's own section. With 5 fields of which 3 are external, an
// external field can go to 0..2 and an internal one to 3..4.
void TcxCustomDataField::SetIndex(int index) {
    if (!fieldList_) return;
    const int externalCount = fieldList_->GetExternalCount();
    const int first = internal_ ? externalCount : 0;
    const int last = internal_ ? fieldList_->GetCount() - 1 : externalCount - 1;
    index = std::clamp(index, first, last);
    int current = GetIndex();
    if (index != current) fieldList_->Move(current, index);
}

TcxCustomDataController* TcxCustomDataField::GetDataController() const {
    return fieldList_->GetDataController();
}

TcxDataControllerNotifier& TcxCustomDataField::GetNotifier() const {
    return GetDataController()->GetNotifier();
}

// A field outside a list has no controller to tell.
void TcxCustomDataField::NotifyStructureChanged() {
    if (!fieldList_) return;
    TcxCustomDataProvider& provider = GetDataController()->GetProvider();
    if (!provider.IsNotificationsLocked()) provider.LayoutChanged(1);
}

// ---- list ----

void TcxCustomDataFieldList::Add(TcxCustomDataField* field) {
    // External fields go just before the first internal one, and internal fields go at the end.
    // With 4 fields, 1 of them internal, a new external field lands at index 3.
    field->fieldList_ = this;
    if (field->IsInternal())
        items_.push_back(field);
    else
        items_.insert(items_.begin() + (GetCount() - internalCount_), field);
    RecountInternal();
}

// A field that is not in the list is ignored. FieldDestroyed lets UpdateFields notice that the
// list changed during its walk. References are reassigned while the field is still present.
void TcxCustomDataFieldList::Remove(TcxCustomDataField* field) {
    auto it = std::find(items_.begin(), items_.end(), field);
    if (it == items_.end()) return;
    FieldDestroyed = true;
    ReassignReferences(field);
    items_.erase(std::find(items_.begin(), items_.end(), field));
    field->fieldList_ = nullptr;
    dataController_->RemoveFieldReferences(field);
    RecountInternal();
}

// The first referrer takes over the departing field's data and becomes the owner, and later
// referrers point at it. For example, if B and C refer to A, B gets A's definition and C refers to
// B.
void TcxCustomDataFieldList::ReassignReferences(TcxCustomDataField* field) {
    TcxCustomDataField* first = nullptr;
    for (TcxCustomDataField* other : items_) {
        if (other->referenceField_ != field) continue;
        if (!first) {
            first = other;
            other->TakeOverData(field);
        } else {
            other->referenceField_ = first;
        }
    }
}

// Each delete removes the field from items_ through its destructor, so the loop ends when the list
// is empty.
void TcxCustomDataFieldList::Clear() {
    while (!items_.empty())
        delete items_.back();
}

void TcxCustomDataFieldList::NotifyComponentRemoved(TComponent* component) {
    for (int i = 0; i < GetCount(); ++i)
        items_[static_cast<size_t>(i)]->ComponentRemoved(component);
}

TcxCustomDataField* TcxCustomDataFieldList::FindByItem(TObject* item) const {
    for (TcxCustomDataField* field : items_)
        if (field->GetItem() == item) return field;
    return nullptr;
}

int TcxCustomDataFieldList::IndexOf(const TcxCustomDataField* field) const {
    auto it = std::find(items_.begin(), items_.end(), field);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// Callers pass positions within the list; at() throws on a bad source index.
void TcxCustomDataFieldList::Move(int from, int to) {
    TcxCustomDataField* field = items_.at(static_cast<size_t>(from));
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, field);
}

void TcxCustomDataFieldList::RecountInternal() {
    internalCount_ = static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](auto* f) { return f->IsInternal(); }));
}

} // namespace zorvy
