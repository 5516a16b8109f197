/*
 * Gives a summary item a dataset field of its own. Setting a non-empty field name on an item whose
 * controller is dataset-bound asks that controller for an internal field and binds it to the name.
 * That field then replaces the linked column's field, both for summing and for the currency check.
 * The field is deleted when the name becomes empty, when there is no dataset-bound controller, or
 * when the item is destroyed.
 */
#include "controls/datacontroller/db/DBDataSummary.h"

#include "controls/datacontroller/db/DBDataController.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

TcxDBDataSummaryItem::~TcxDBDataSummaryItem() {
    FreeField();
}

void TcxDBDataSummaryItem::FreeField() {
    TcxDBDataField* field = field_;
    // The member is cleared before the delete, so anything reached while the field is destroyed
    // already sees the item without a field.
    field_ = nullptr;
    delete field;
}

void TcxDBDataSummaryItem::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxDBDataSummaryItem*>(source);
    if (!other) {
        TcxDataSummaryItem::Assign(source);
        return;
    }
    // Locked so the base assignment and the field name change report as one; the guard unlocks
    // even if either step throws.
    LockCollection();
    TScopeGuard unlockCollection{[&] { UnlockCollection(); }};
    TcxDataSummaryItem::Assign(source);
    SetFieldName(other->fieldName_);
}

void TcxDBDataSummaryItem::SetFieldName(const std::string& value) {
    if (fieldName_ == value) return;
    fieldName_ = value;
    auto* dc = dynamic_cast<TcxDBDataController*>(GetDataController());
    if (value.empty() || !dc) {
        FreeField();
        if (dc) dc->Change(dccData);
        NotifyChanged(true);
        return;
    }
    // An existing field is reused and only rebound, so renaming does not add a second internal
    // field.
    if (!field_) field_ = dc->AddInternalDBField();
    dc->BindInternalField(field_, value);
    NotifyChanged(true);
}

TcxCustomDataField* TcxDBDataSummaryItem::GetDataField() const {
    return field_ ? field_ : TcxDataSummaryItem::GetDataField();
}

bool TcxDBDataSummaryItem::IsCurrency(TVarType varType) const {
    auto* field = dynamic_cast<TcxDBDataField*>(GetDataField());
    if (field && field->GetField()) return field->IsCurrency();
    return TcxDataSummaryItem::IsCurrency(varType);
}

} // namespace zorvy
