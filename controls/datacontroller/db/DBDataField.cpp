/*
 * Binds a dataset-bound item's data field to its dataset field (TField) and keeps the value type
 * that follows that field's data type. A field that refers to another field reads its TField,
 * sub-fields and currency flag from the end of the reference chain (Referred), and its own setters
 * do nothing. Sub-fields are owned by their parent: ClearSubFields deletes them, and a destroyed
 * sub-field takes itself out of its parent's list. UpdateValueType turns the TField's type into a
 * value type and a text-storing choice, and recreates the stored data only when these change.
 */
#include "controls/datacontroller/db/DBDataField.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/db/DBDataController.h"
#include "controls/datacontroller/db/DBFieldFunctions.h"
#include "platform/db/Field.h"
#include "platform/rtl/ResourceStrings.h"

#include <algorithm>

namespace zorvy {

ZORVY_RESOURCESTRING(cxSDataFieldParentError, "ADataField.FParentField <> nil");

// A null field gives the string type, and a type not listed gives the variant type. The currency
// types do not match by name: ftCurrency gets the float type, and ftBCD gets the currency type.
TcxValueTypeClass GetValueTypeClassByField(const TField* field) {
    if (!field) return &cxStringValueType;
    switch (field->GetDataType()) {
    case TFieldType::ftString:
        return &cxStringValueType;
    case TFieldType::ftSmallint:
        return &cxSmallintValueType;
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
        return &cxIntegerValueType;
    case TFieldType::ftWord:
        return &cxWordValueType;
    case TFieldType::ftBoolean:
        return &cxBooleanValueType;
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
        return &cxFloatValueType;
    case TFieldType::ftBCD:
        return &cxCurrencyValueType;
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        return &cxDateTimeValueType;
    case TFieldType::ftWideString:
        return &cxWideStringValueType;
    case TFieldType::ftLargeint:
        return &cxLargeIntValueType;
    case TFieldType::ftTimeStamp:
        return &cxSQLTimeStampValueType;
    case TFieldType::ftFMTBcd:
        return &cxFMTBcdValueType;
    default:
        return &cxVariantValueType;
    }
}

TcxDBDataField::~TcxDBDataField() {
    // A sub-field leaves its parent's list so that the parent never deletes it a second time.
    if (parentField_) {
        auto& siblings = parentField_->subFields_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    ClearSubFields();
}

TcxDBDataField* TcxDBDataField::Referred() const {
    // Follows the chain for as long as each reference field is a TcxDBDataField; a field with no
    // reference field gives itself.
    const TcxDBDataField* field = this;
    while (auto* next = dynamic_cast<TcxDBDataField*>(field->GetReferenceField())) field = next;
    return const_cast<TcxDBDataField*>(field);
}

void TcxDBDataField::TakeOverData(TcxCustomDataField* source) {
    TcxCustomDataField::TakeOverData(source);
    if (auto* db = dynamic_cast<TcxDBDataField*>(source)) {
        field_ = db->field_;
        isCurrency_ = db->isCurrency_;
        // The source gives up its TField and sub-fields, so its destructor cannot delete the
        // sub-fields now owned here.
        db->field_ = nullptr;
        // This field's old sub-fields are deleted before the source's are moved in.
        ClearSubFields();
        subFields_ = std::move(db->subFields_);
        db->subFields_.clear();
        for (TcxDBDataField* sub : subFields_) sub->parentField_ = this;
    }
}

void TcxDBDataField::ComponentRemoved(TComponent* component) {
    // A referring field holds no TField of its own, so there is nothing to release.
    if (GetReferenceField()) return;
    TcxCustomDataField::ComponentRemoved(component);
    if (!field_ || component != field_) return;
    field_ = nullptr; // the sub-fields hear of their own dataset fields
    auto* controller = dynamic_cast<TcxDBDataController*>(GetDataController());
    if (!controller) return;
    TcxDBDataProvider& provider = controller->GetDBProvider();
    // A field destroyed under an open dataset: the fields are bound again. A closing dataset, or one
    // whose controls are disabled, binds them when it tells its link.
    if (!provider.IsNotifyLocked() && provider.HasActiveSource()) provider.LayoutChanged();
}

bool TcxDBDataField::CanModify() const {
    return CanModifyAs(false);
}

bool TcxDBDataField::CanModifyAs(bool anyKind) const {
    // An unbound field has no TField, so only the base rules apply.
    if (IsUnbound()) return TcxCustomDataField::CanModify();
    TField* field = GetField();
    if (!TcxCustomDataField::CanModify() || !field) return false;
    // A lookup is edited through its key fields only: by an item that edits values, not text.
    if (IsLookup()) return anyKind;
    return CanEditField(field, anyKind);
}

bool TcxDBDataField::IsUnbound() const {
    // The field is unbound only when it has no field name and no TField but does have value
    // storage, and it is not internal.
    return !IsInternal() && fieldName_.empty() && !GetField() && ValueDefinition() != nullptr;
}

bool TcxDBDataField::IsReaderSkipped() const {
    // A field bound to a TField always has its value read.
    if (GetField()) return false;
    // An unbound item's value is copied from the new-item row's record into the posted one.
    auto* controller = dynamic_cast<TcxDBDataController*>(GetDataController());
    return !(IsUnbound() && controller && controller->IsInUnboundCopy());
}

TField* TcxDBDataField::GetField() const {
    return Referred()->field_;
}

void TcxDBDataField::SetField(TField* field) {
    // A referring field keeps no TField of its own. Setting the same TField again keeps the
    // existing sub-fields.
    if (GetReferenceField() || field_ == field) return;
    field_ = field;
    // Registers for the TField's destruction, which then reaches ComponentRemoved.
    if (field) field->FreeNotification(&GetNotifier());
    // Sub-fields built for the previous binding are deleted.
    ClearSubFields();
}

int TcxDBDataField::GetFieldCount() const {
    return static_cast<int>(Referred()->subFields_.size());
}

TcxDBDataField* TcxDBDataField::GetSubField(int index) const {
    return Referred()->subFields_.at(static_cast<size_t>(index));
}

void TcxDBDataField::AddSubField(TcxDBDataField* field) {
    // Adding a field that is already in the list does nothing.
    if (std::find(subFields_.begin(), subFields_.end(), field) != subFields_.end()) return;
    if (field->parentField_ && field->parentField_ != this) RaiseDataControllerError(cxSDataFieldParentError);
    subFields_.push_back(field);
    field->parentField_ = this;
}

void TcxDBDataField::ClearSubFields() {
    // The list is emptied before any delete runs. The parent link is cleared first so that each
    // deleted sub-field's destructor skips the list.
    std::vector<TcxDBDataField*> subFields = std::move(subFields_);
    subFields_.clear();
    for (TcxDBDataField* sub : subFields) {
        sub->parentField_ = nullptr;
        delete sub;
    }
}

void TcxDBDataField::AddKeyFieldsTo(std::vector<TcxCustomDataField*>& list) {
    // Goes down one level only. A field with two sub-fields adds those two and not itself.
    if (GetFieldCount() == 0) {
        list.push_back(this);
        return;
    }
    for (int i = 0; i < GetFieldCount(); ++i) list.push_back(GetSubField(i));
}

bool TcxDBDataField::IsLookup() const {
    TField* field = GetField();
    return field && field->GetLookup();
}

bool TcxDBDataField::IsCurrency() const {
    return Referred()->isCurrency_;
}

void TcxDBDataField::UpdateValueType(bool editable) {
    if (GetReferenceField()) return;
    TField* field = field_;
    TcxValueTypeClass valueType = GetValueTypeClassByField(field);
    bool currency = field && IsCurrencyField(field);
    bool textStored = field && FieldNeedsDisplayText(field, editable);
    // The currency flag is stored even when the early return below follows.
    isCurrency_ = currency;
    // When the type, the text storing and the existing value storage all match, the stored data is
    // left alone.
    if (ValueTypeOf() == valueType && StoresText() == textStored && ValueDefinition()) return;
    ChangeTextStoring(textStored);
    ChangeValueType(valueType);
    // Value storage is created only when the changes above left none.
    if (!ValueDefinition()) MakeValueDefinition();
}

} // namespace zorvy
