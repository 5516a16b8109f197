/*
 * Moves a detail dataset to one master record's rows, and keeps the master's internal key field in
 * step with the detail pattern's key names. In SQL mode the adapter compares a TCustomADODataSet's
 * parameters with the key values and reopens the query only when they differ. Otherwise it calls
 * Locate. The relation finds its pattern at the same relation index of the master's pattern
 * controller. UpdateMasterKeyField creates, rebinds or deletes masterKeyField_, and
 * GetMasterKeyValues reads the key values through that field.
 */
#include "controls/datacontroller/db/DBMasterDetail.h"

#include "controls/datacontroller/Variants.h"
#include "controls/datacontroller/db/DBDataController.h"
#include "controls/datacontroller/db/DBFieldFunctions.h"
#include "platform/db/ADODataSet.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

namespace {

// The parameters of a parameterised dataset; nil for datasets that take none.
TParameters* ParametersOf(TDataSet* dataSet) {
    auto* query = dynamic_cast<TCustomADODataSet*>(dataSet);
    return query ? &query->GetParameters() : nullptr;
}

// Takes the whole value when count is 1; otherwise the element at low bound plus index, so index 0
// of an array bounded 1..2 reads element 1. A non-array gives Null.
Variant ValueAt(const Variant& values, int index, int count) {
    if (count == 1) return values;
    return values.IsArray() ? values[VarArrayLowBound(values, 1) + index] : Variant::Null();
}

} // namespace

bool TcxDBProviderDetailFilterAdapter::IsCurrentQuery(TDataSet* dataSet, const std::string& names,
                                                      const Variant& values) {
    TParameters* parameters = ParametersOf(dataSet);
    if (!parameters) return false;
    std::vector<std::string> list = SplitFieldNames(names);
    int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        TParameter* parameter = parameters->FindParam(list[static_cast<size_t>(i)]);
        if (!parameter || !VariantsEqual(parameter->GetValue(), ValueAt(values, i, count))) return false;
    }
    // With no names the loop proves nothing, so an empty list never counts as the current query.
    return count > 0;
}

void TcxDBProviderDetailFilterAdapter::ReopenQuery(TDataSet* dataSet, const std::string& names, bool& reopened,
                                                   const Variant& values) {
    TParameters* parameters = ParametersOf(dataSet);
    if (!parameters) return;
    // The parameters already hold the values, so the query is only rewound instead of being closed
    // and opened.
    if (IsCurrentQuery(dataSet, names, values)) {
        dataSet->First();
        return;
    }
    std::vector<std::string> list = SplitFieldNames(names);
    int count = static_cast<int>(list.size());
    {
        // Controls stay disabled across close, parameter change and open, and the guard re-enables
        // them even on an exception. In that case reopened is left unchanged.
        dataSet->DisableControls();
        TScopeGuard enableControls{[&] { dataSet->EnableControls(); }};
        dataSet->Close();
        for (int i = 0; i < count; ++i)
            parameters->ParamByName(list[static_cast<size_t>(i)])->SetValue(ValueAt(values, i, count));
        dataSet->Open();
    }
    reopened = true;
}

void TcxDBProviderDetailFilterAdapter::DetailFirst(TDataSet* dataSet, const std::string& names, bool& reopened,
                                                   bool sqlMode, const Variant& values) {
    if (sqlMode)
        ReopenQuery(dataSet, names, reopened, values);
    else
        dataSet->Locate(names, values);
}

// The function-local statics make the list and its single registration happen once, on first call;
// C++ runs this initialisation only once even when first calls are concurrent.
TcxDBAdapterList& DetailFilterAdapters() {
    static TcxDBAdapterList list;
    static const bool registered = [] {
        list.RegisterItem(TDataSet::StaticClass(), DBAdapterItemClass<TcxDBProviderDetailFilterAdapter>());
        return true;
    }();
    (void)registered;
    return list;
}

} // namespace zorvy

namespace zorvy {

// ---- the relation of a dataset-bound master ----

TcxDBDataRelation::~TcxDBDataRelation() {
    // Cleared before the delete, so anything reached during the field's destruction sees no master
    // key field.
    TcxDBDataField* field = masterKeyField_;
    masterKeyField_ = nullptr;
    delete field;
}

void TcxDBDataRelation::DropDataField(TcxCustomDataField* field) {
    TcxCustomDataRelation::DropDataField(field);
    // Once the base drops this field, the relation forgets it, so it neither deletes nor rebinds
    // it later.
    if (field == masterKeyField_) masterKeyField_ = nullptr;
}

TcxDBDataController* TcxDBDataRelation::GetMasterController() const {
    return dynamic_cast<TcxDBDataController*>(GetDataController());
}

TcxDBDataController* TcxDBDataRelation::GetDetailPattern() const {
    TcxCustomDataController* masterPattern = GetDataController()->GetPatternDataController();
    // A master without a pattern controller acts as its own pattern.
    if (!masterPattern) masterPattern = GetDataController();
    // A relation index beyond the pattern's relations has no pattern, so both key name lists read
    // as empty.
    if (!masterPattern->HasRelations() || GetIndex() >= masterPattern->GetRelations().GetCount()) return nullptr;
    return dynamic_cast<TcxDBDataController*>(masterPattern->GetRelations().GetItem(GetIndex())->DetailDataController);
}

std::string TcxDBDataRelation::GetMasterKeyFieldNames() const {
    TcxDBDataController* pattern = GetDetailPattern();
    return pattern ? pattern->GetMasterKeyFieldNames() : std::string();
}

std::string TcxDBDataRelation::GetDetailKeyFieldNames() const {
    TcxDBDataController* pattern = GetDetailPattern();
    return pattern ? pattern->GetDetailKeyFieldNames() : std::string();
}

bool TcxDBDataRelation::IsKeyLinked() const {
    return masterKeyField_ != nullptr && !GetDetailKeyFieldNames().empty();
}

Variant TcxDBDataRelation::GetMasterKeyValues(int recordIndex) const {
    TcxCustomDataController* master = GetDataController();
    // The record index is checked before the key-link test, so a bad index raises an error even on
    // an unlinked relation.
    master->CheckRecordIndex(recordIndex);
    if (!IsKeyLinked()) return Variant();
    std::vector<TcxCustomDataField*> fields;
    masterKeyField_->AddKeyFieldsTo(fields);
    return master->GetFieldListValues(recordIndex, fields);
}

void TcxDBDataRelation::UpdateMasterKeyField() {
    TcxDBDataController* master = GetMasterController();
    if (!master) return;
    const std::string names = GetMasterKeyFieldNames();
    if (names.empty()) {
        TcxDBDataField* field = masterKeyField_;
        masterKeyField_ = nullptr;
        delete field;
        return;
    }
    // Names that are unchanged, compared case-sensitively, leave the binding alone.
    if (masterKeyField_ && masterKeyField_->GetFieldName() == names) return;
    if (!masterKeyField_) masterKeyField_ = master->AddInternalDBField();
    master->BindInternalField(masterKeyField_, names);
}

void TcxDBDataRelation::KeyNamesChanged() {
    // A clone master's relations do not report the change.
    if (GetDataController()->GetDetailMode() != TcxCustomDataController::dcdmClone) Changed();
}

} // namespace zorvy
