// Sections: data mode; controller; items bound to dataset fields; keys; master-detail; focus and the dataset
//   position.
#include "controls/datacontroller/db/DBDataController.h"

#include "controls/datacontroller/db/DBDataSummary.h"

#include "controls/datacontroller/Variants.h"
#include "controls/datacontroller/db/DBFieldFunctions.h"
#include "controls/datacontroller/db/DBMasterDetail.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace zorvy {

// Raised by GetKeyDataSetFields when a key field has no dataset field, and by
// GetDetailFilterAdapter when no adapter fits the dataset's class.
ZORVY_RESOURCESTRING(cxSDBKeyFieldNotFound, "Key Field not found");
ZORVY_RESOURCESTRING(cxSDBDetailFilterControllerNotFound, "DetailFilterController not found");

// ---- data mode ----

void TcxDBDataModeController::Assign(TPersistent* source) {
    // Any other source goes to the base Assign. The detail flags and sync insert are copied
    // directly, while grid mode, buffer count, smart refresh and sync mode go through their
    // setters, which reload or rescroll an active provider; grid mode is set before the buffer
    // count, so the count's reload test sees the new mode.
    auto* other = dynamic_cast<TcxDBDataModeController*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    detailInSQLMode_ = other->detailInSQLMode_;
    detailInSyncMode_ = other->detailInSyncMode_;
    SetGridMode(other->gridMode_);
    SetGridModeBufferCount(other->gridModeBufferCount_);
    SetSmartRefresh(other->smartRefresh_);
    syncInsert_ = other->syncInsert_;
    SetSyncMode(other->syncMode_);
    OnDetailFirst = other->OnDetailFirst;
    OnDetailIsCurrentQuery = other->OnDetailIsCurrentQuery;
}

void TcxDBDataModeController::SetGridMode(bool value) {
    // An unchanged mode skips the reload; ReloadData rebuilds every record, so it runs only when
    // the mode really flips on an active provider.
    if (gridMode_ == value) return;
    gridMode_ = value;
    if (dataController_->GetDBProvider().IsActive()) dataController_->ReloadData();
}

void TcxDBDataModeController::SetGridModeBufferCount(int value) {
    // Negative counts are stored as 0, e.g. -5 becomes 0. The count shapes only the grid mode
    // buffer, so only then does a change reload.
    value = value < 0 ? 0 : value;
    if (gridModeBufferCount_ == value) return;
    gridModeBufferCount_ = value;
    if (dataController_->IsGridMode() && dataController_->GetDBProvider().IsActive()) dataController_->ReloadData();
}

void TcxDBDataModeController::SetSmartRefresh(bool value) {
    if (smartRefresh_ == value) return;
    smartRefresh_ = value;
    // Smart refresh is read only outside grid mode, so only there does an active provider hear
    // DataScrolled(0).
    if (!dataController_->IsGridMode() && dataController_->GetDBProvider().IsActive())
        dataController_->GetDBProvider().DataScrolled(0);
}

void TcxDBDataModeController::SetSyncMode(bool value) {
    if (syncMode_ == value) return;
    syncMode_ = value;
    if (dataController_->GetDBProvider().IsActive()) dataController_->GetDBProvider().DataScrolled(0);
}

bool TcxDBDataModeController::DoDetailIsCurrentQuery(const std::string& names, const Variant& values) {
    TDataSet* dataSet = dataController_->GetDataSet();
    // A handler, when set, answers alone; otherwise the adapter for the dataset's class decides,
    // and GetDetailFilterAdapter raises when there is none.
    if (OnDetailIsCurrentQuery) return OnDetailIsCurrentQuery(this, dataSet, names, values);
    return dataController_->GetDetailFilterAdapter()->IsCurrentQuery(dataSet, names, values);
}

void TcxDBDataModeController::DoDetailFirst(const std::string& names, const Variant& values, bool& reopened) {
    // Reset first, so a handler or adapter that leaves the flag alone reports no reopen.
    reopened = false;
    TDataSet* dataSet = dataController_->GetDataSet();
    if (OnDetailFirst)
        OnDetailFirst(this, dataSet, names, values, reopened);
    else
        dataController_->GetDetailFilterAdapter()->DetailFirst(dataSet, names, reopened, detailInSQLMode_, values);
}

// ---- controller ----

TcxDBDataController::TcxDBDataController(TComponent* owner)
    : TcxCustomDataController(owner), dataModeController_(this) {
    // The base controller's provider, filter and summary are replaced by their dataset-bound
    // kinds.
    ReplaceProvider(std::make_unique<TcxDBDataProvider>(this));
    ReplaceFilter(std::make_unique<TcxDBDataFilterCriteria>(this));
    ReplaceSummary(std::make_unique<TcxDataSummary>(this)); // with this class's summary items
}

TcxDBDataField* TcxDBDataController::AddInternalDBField() {
    // Internal fields are not items: FieldLost tells nobody of them and BindFieldName never lets
    // them share a namesake's data. The key field is made this way.
    auto* field = new TcxDBDataField(&GetFields());
    field->MarkInternal(true);
    GetFields().Add(field);
    return field;
}

TClass TcxDBDataController::GetSummaryItemClass() const {
    return TcxDBDataSummaryItem::StaticClass();
}

std::unique_ptr<TcxDataFilterCriteria> TcxDBDataController::CreateFilterCriteria() {
    return std::make_unique<TcxDBDataFilterCriteria>(this);
}

TcxDBDataController::~TcxDBDataController() {
    OnUpdateControl = nullptr; // a controller going away tells its view nothing
    // Detaching the data link leaves the data source with no link to this controller.
    GetDBProvider().GetDataLink().SetDataSource(nullptr);
}

void TcxDBDataController::Assign(TPersistent* source) {
    // Base state first; the data source is set before the key names, so the key binding in
    // SetKeyFieldNames looks up the new dataset's fields.
    TcxCustomDataController::Assign(source);
    if (auto* other = dynamic_cast<TcxDBDataController*>(source)) {
        dataModeController_.Assign(&other->dataModeController_);
        SetDataSource(other->GetDataSource());
        SetKeyFieldNames(other->keyFieldNames_);
        SetDetailKeyFieldNames(other->detailKeyFieldNames_);
        SetMasterKeyFieldNames(other->masterKeyFieldNames_);
        OnDetailHasChildren = other->OnDetailHasChildren;
    }
}

TDataSource* TcxDBDataController::GetDataSource() const {
    // The const_cast only reaches the provider's non-const accessor; nothing is changed.
    return const_cast<TcxDBDataController*>(this)->GetDBProvider().GetDataLink().GetDataSource();
}

void TcxDBDataController::SetDataSource(TDataSource* source) {
    TcxDBDataLink& link = GetDBProvider().GetDataLink();
    // Setting the same source again does not rerun DataSourceChanged.
    if (link.GetDataSource() == source) return;
    link.SetDataSource(source);
    DataSourceChanged();
}

TDataSet* TcxDBDataController::GetDataSet() const {
    return const_cast<TcxDBDataController*>(this)->GetDBProvider().GetDataSet();
}

int TcxDBDataController::GetDataSetRecordCount() const {
    TDataSet* dataSet = GetDataSet();
    // No dataset or a closed one counts as 0 records; GetDataSetRecNo answers -1 in the same
    // cases.
    return dataSet && dataSet->GetActive() ? dataSet->GetRecordCount() : 0;
}

int TcxDBDataController::GetDataSetRecNo() const {
    TDataSet* dataSet = GetDataSet();
    return dataSet && dataSet->GetActive() ? dataSet->GetRecNo() : -1;
}

void TcxDBDataController::SetDataSetRecNo(int value) {
    if (TDataSet* dataSet = GetDataSet()) dataSet->SetRecNo(value);
}

bool TcxDBDataController::IsDataSetSequenced() const {
    TDataSet* dataSet = GetDataSet();
    return dataSet && dataSet->IsSequenced();
}

// ---- items bound to dataset fields ----

TcxCustomDataField* TcxDBDataController::AddField() {
    // Unlike AddInternalDBField, this makes an item field, which FieldLost notifies and which may
    // share a namesake's data.
    auto* field = new TcxDBDataField(&GetFields());
    GetFields().Add(field);
    return field;
}

TField* TcxDBDataController::GetItemDataSetField(int itemIndex) const {
    return GetDBField(itemIndex)->GetField();
}

std::string TcxDBDataController::GetItemFieldName(int itemIndex) const {
    return GetDBField(itemIndex)->GetFieldName();
}

void TcxDBDataController::SetItemFieldName(int itemIndex, const std::string& name) {
    TcxDBDataField* field = GetDBField(itemIndex);
    // An unchanged name keeps the binding and skips the reload.
    if (field->GetFieldName() == name) return;
    BindFieldName(field, name);
}

TObject* TcxDBDataController::GetItemByFieldName(const std::string& name) const {
    for (int i = 0; i < GetItemCount(); ++i)
        if (SameFieldName(GetDBField(i)->GetFieldName(), name)) return GetItem(i);
    return nullptr;
}

std::string TcxDBDataController::GetItemFilterName(TObject* item) const {
    // An item with no field gives empty text. A field bound by a name list joins its sub-fields'
    // filter names with ";", e.g. names "A;B" give A's filter name, a semicolon, then B's.
    auto* field = dynamic_cast<TcxDBDataField*>(const_cast<TcxDBDataController*>(this)->GetFields().FindByItem(item));
    if (!field) return {};
    bool ignoreOrigin = const_cast<TcxDBDataController*>(this)->GetDBFilter().GetIgnoreOrigin();
    if (field->GetFieldCount() == 0) return GetFieldFilterName(field->GetField(), ignoreOrigin);
    std::string names;
    for (int i = 0; i < field->GetFieldCount(); ++i) {
        if (i > 0) names += ";";
        names += GetFieldFilterName(field->GetSubField(i)->GetField(), ignoreOrigin);
    }
    return names;
}

void TcxDBDataController::BindFieldName(TcxDBDataField* field, const std::string& name) {
    BeginUpdate();
    // EndUpdate runs even when binding throws, so the update count never stays raised.
    TScopeGuard endUpdate{[&] { EndUpdate(); }};
    field->ClearSubFields();
    // Fields that shared this field's data take it over before the name changes.
    TcxDBDataField* heir = nullptr;
    for (int i = 0; i < GetFields().GetCount(); ++i) {
        auto* other = dynamic_cast<TcxDBDataField*>(GetFields().GetItem(i));
        if (!other || other == field || other->GetReferenceField() != field) continue;
        // E.g. B and C refer to A: B takes over A's data and C is pointed at B, so A can rebind
        // and nothing still refers to it.
        if (!heir) {
            heir = other;
            heir->TakeOverData(field);
        } else {
            other->ReferTo(heir);
        }
    }
    field->SetFieldNameOnly(name);
    // The field drops its own reference, so it holds its data again unless a namesake is found
    // below.
    field->ReferTo(nullptr);
    // A name list gets internal sub-fields; a single name may share a namesake's data. An empty
    // name and internal fields never share.
    if (HasSeveralFieldNames(name)) {
        BindSubFields(field, name);
    } else if (!name.empty() && !field->IsInternal()) {
        // A namesake item shares its data.
        for (int i = 0; i < GetItemCount(); ++i) {
            TcxDBDataField* other = GetDBField(i);
            // Only a namesake holding its own data qualifies, so each reference leads straight to
            // an owner and no chain forms; the field's own value definition is freed, as it reads
            // through the owner.
            if (other != field && !other->GetReferenceField() && SameFieldName(other->GetFieldName(), name)) {
                field->FreeValueDefinition();
                field->ReferTo(other);
                break;
            }
        }
    }
    UpdateField(field);
    // The loaded records lack storage for the new binding, so an active provider reloads.
    if (GetDBProvider().IsActive()) ReloadData();
}

void TcxDBDataController::BindSubFields(TcxDBDataField* field, const std::string& names) {
    // Each name in the list becomes an internal sub-field, added to the field list and to the
    // parent; all are named before any is bound, then UpdateField binds each.
    for (const std::string& part : SplitFieldNames(names)) {
        auto* sub = new TcxDBDataField(&GetFields());
        sub->MarkInternal(true);
        GetFields().Add(sub);
        field->AddSubField(sub);
        sub->SetFieldNameOnly(part);
    }
    for (int i = 0; i < field->GetFieldCount(); ++i) UpdateField(field->GetSubField(i));
}

void TcxDBDataController::UpdateField(TcxDBDataField* field) {
    // A referring field reads its owner's data and has no dataset field to bind.
    if (field->GetReferenceField()) return;
    // Sub-fields are updated first, by the same rules.
    for (int i = 0; i < field->GetFieldCount(); ++i) UpdateField(field->GetSubField(i));
    TDataSet* dataSet = GetDataSet();
    if (!dataSet) return;
    if (HasSeveralFieldNames(field->GetFieldName())) return; // a name list: its sub-fields hold the dataset fields
    // An empty name leaves the field unbound without asking FindField.
    TField* found = field->GetFieldName().empty() ? nullptr : dataSet->FindField(field->GetFieldName());
    TField* old = field->GetField();
    // The old binding, type and flags are read before SetField changes them, so the checks below
    // can tell what changed.
    TcxValueTypeClass oldType = field->ValueTypeOf();
    const bool oldCurrency = field->IsCurrency(), oldTextStored = field->StoresText();
    field->SetField(found); // a different dataset field frees the sub-fields of the old one
    field->UpdateValueType(true);
    // A new storage type with records loaded marks the cells as recreated; ReloadData clears the
    // mark.
    if ((field->ValueTypeOf() != oldType || field->StoresText() != oldTextStored) && GetRecordCount() > 0)
        fieldDataRecreated_ = true;
    // Only a newly found lookup field gets sub-fields for its key fields; an unchanged binding
    // keeps the ones it has, so repeated updates add none.
    if (found && found != old && found->GetLookup() && !found->GetKeyFields().empty())
        BindSubFields(field, found->GetKeyFields());
    if (field->ValueTypeOf() != oldType) GetDataControllerInfo().FieldChanged(field);
    // The data controller info hears only of a type change; items also lose their field when the
    // currency kind or the dataset field changes.
    if (field->ValueTypeOf() != oldType || field->IsCurrency() != oldCurrency || found != old) FieldLost(field);
}

void TcxDBDataController::FieldLost(TcxDBDataField* field) {
    // Internal fields and indexes outside the item range are not items, so they are skipped.
    auto notify = [this](TcxDBDataField* lost) {
        if (lost->IsInternal()) return;
        const int index = lost->GetIndex();
        if (index >= 0 && index < GetItemCount()) ItemFieldChanged(index);
    };
    notify(field);
    // Items referring to the field show its data, so they are told too.
    for (int i = 0; i < GetItemCount(); ++i) {
        TcxDBDataField* other = GetDBField(i);
        if (other != field && other->GetReferenceField() == field) notify(other);
    }
}

void TcxDBDataController::UpdateFields() {
    for (int i = 0; i < GetFields().GetCount(); ++i) {
        auto* field = dynamic_cast<TcxDBDataField*>(GetFields().GetItem(i));
        // Only top-level fields: UpdateField walks each field's sub-fields itself.
        if (field && !field->GetParentField()) UpdateField(field);
    }
}

void TcxDBDataController::UnbindFields() {
    std::vector<TcxDBDataField*> bound, lost;
    for (int i = 0; i < GetFields().GetCount(); ++i) {
        auto* field = dynamic_cast<TcxDBDataField*>(GetFields().GetItem(i));
        // Referring fields hold no dataset field of their own; only bound owners are unbound.
        if (!field || !field->GetField() || field->GetReferenceField()) continue;
        bound.push_back(field);
        if (!field->IsInternal()) lost.push_back(field);
    }
    // Sub-fields first: unbinding a lookup field frees its sub-fields.
    std::stable_partition(bound.begin(), bound.end(), [](TcxDBDataField* f) { return f->GetParentField() != nullptr; });
    // Items are notified only after every binding is gone, so no handler sees a half-unbound list.
    for (TcxDBDataField* field : bound) field->SetField(nullptr);
    for (TcxDBDataField* field : lost) FieldLost(field);
}

void TcxDBDataController::ReloadData() {
    // Begun before loading and ended by the guard in reverse order, keys before update, even when
    // loading throws.
    BeginUpdate();
    BeginKeepingKeys();
    bool topRowFirst = false;
    {
        TScopeGuard endKeepingKeys{[&] {
            EndKeepingKeys();
            EndUpdate();
        }};
        GetDBProvider().LoadRecords();
        // Cleared right after loading: the cells now match the current value types.
        fieldDataRecreated_ = false;
        StorageLoaded();
        // Opened afresh in a new order, the view starts at its top row and the dataset goes there.
        topRowFirst = GetLoadedStorage() && (GetOptions() & dcoFocusTopRowAfterSorting) && !IsGridMode() &&
                      (GetSortingItemCount() > 0 || GetGroupingItemCount() > 0);
        DataChanged(dcsAll, -1, -1);
    }
    // With the update ended, a top-row-first reload moves the dataset to the focused record;
    // otherwise the focus follows the dataset's current record.
    GetDBProvider().ClearPostLocateMark();
    if (topRowFirst && GetFocusedRecordIndex() >= 0)
        CanFocusRecord(GetFocusedRecordIndex());
    else
        SyncFocusedRecord();
    AfterDataChanged();
}

void TcxDBDataController::AfterReload() {
    // Notices the provider deferred are delivered only now.
    GetDBProvider().DeliverDeferredNotices();
}

// ---- keys ----

void TcxDBDataController::SetKeyFieldNames(const std::string& names) {
    // The same names do nothing, not even a rebind.
    if (keyFieldNames_ == names) return;
    keyFieldNames_ = names;
    // No names: the key field goes and listeners hear dccData; there are no record keys until
    // names are set again.
    if (names.empty()) {
        delete keyField_;
        keyField_ = nullptr;
        Change(dccData);
        return;
    }
    // The key field is made once and rebound on each change of names.
    if (!keyField_) keyField_ = AddInternalDBField();
    BindFieldName(keyField_, names);
}

std::vector<TcxCustomDataField*> TcxDBDataController::GetKeyFields() const {
    std::vector<TcxCustomDataField*> list;
    // Empty without a key field, so FindRecordIndexByKey then finds nothing.
    if (keyField_) keyField_->AddKeyFieldsTo(list);
    return list;
}

bool TcxDBDataController::IsDataChangeLocked() const {
    if (TcxCustomDataController::IsDataChangeLocked()) return true;
    TDataSet* dataSet = GetDataSet();
    // In grid mode an insert in progress also locks data changes.
    return IsGridMode() && dataSet && dataSet->GetState() == TDataSetState::dsInsert;
}

bool TcxDBDataController::IsSummaryUpdateLocked() const {
    // Also locked while a closed dataset has its controls disabled and every data field is
    // dynamic; one persistent data field unlocks. E.g. three dynamic data fields and one
    // calculated field: locked.
    if (TcxCustomDataController::IsSummaryUpdateLocked() || DBProvider().IsGridModeUpdating()) return true;
    TDataSet* dataSet = GetDataSet();
    if (!dataSet || dataSet->GetActive() || !dataSet->ControlsDisabled()) return false;
    // Without persistent data fields the loaded records' fields closed with the dataset.
    const TFields& fields = dataSet->GetFields();
    for (int i = 0; i < fields.GetCount(); ++i)
        if (fields.GetField(i)->GetFieldKind() == TFieldKind::fkData && !fields.GetField(i)->IsDynamic()) return false;
    return true;
}

void TcxDBDataController::Loaded() {
    // Only on the first Loaded, and only with a known field structure, does the layout take the
    // structure change, before the base class finishes loading.
    if (!loaded_ && GetDBProvider().HasFieldStructure()) LayoutChanged(lcStructure);
    TcxCustomDataController::Loaded();
    loaded_ = true;
}

namespace {

// A lookup field's value by its key fields: one key field's own value, or an array of several.
template <typename Read>
Variant LookupKeyValue(const TcxDBDataField& field, Read read) {
    // No sub-fields gives Null, one gives its value as is, several give a 0-based array: e.g. key
    // fields A and B give [value of A, value of B].
    const int count = field.GetFieldCount();
    if (count == 0) return Variant::Null();
    if (count == 1) return read(field.GetSubField(0));
    Variant values = VarArrayCreate({{0, count - 1}}, varVariant);
    for (int i = 0; i < count; ++i) values[i] = read(field.GetSubField(i));
    return values;
}

} // namespace

Variant TcxDBDataController::GetGroupValue(int recordIndex, TcxCustomDataField* field) const {
    auto* dbField = dynamic_cast<TcxDBDataField*>(field);
    // Non-DB fields, non-lookup fields and lookups without key sub-fields group by their own cell.
    if (!dbField || !dbField->IsLookup() || dbField->GetFieldCount() == 0)
        return TcxCustomDataController::GetGroupValue(recordIndex, field);
    return LookupKeyValue(*dbField, [&](TcxDBDataField* sub) { return GetGroupValue(recordIndex, sub); });
}

Variant TcxDBDataController::GetFilterDataValue(int recordIndex, TcxCustomDataField* field) const {
    auto* dbField = dynamic_cast<TcxDBDataField*>(field);
    // A lookup always filters by its key values, which are Null when it has no sub-fields.
    if (!dbField || !dbField->IsLookup()) return TcxCustomDataController::GetFilterDataValue(recordIndex, field);
    return LookupKeyValue(*dbField, [&](TcxDBDataField* sub) { return GetFilterDataValue(recordIndex, sub); });
}

// A lookup field filters by its key fields' values, not by its own cell.
bool TcxDBDataController::HasStoredFilterValue(TcxCustomDataField* field) const {
    auto* dbField = dynamic_cast<TcxDBDataField*>(field);
    return (!dbField || !dbField->IsLookup()) && TcxCustomDataController::HasStoredFilterValue(field);
}

bool TcxDBDataController::HasRecordKeys() const {
    // Grid mode loads only a buffer, so records are not told apart by key there.
    return keyField_ != nullptr && !IsGridMode();
}

std::vector<TField*> TcxDBDataController::GetKeyDataSetFields() const {
    std::vector<TField*> fields;
    for (TcxCustomDataField* key : GetKeyFields()) {
        TField* field = static_cast<TcxDBDataField*>(key)->GetField();
        // Every key sub-field must be bound to a dataset field; an unbound one raises.
        if (!field) RaiseDataControllerError(cxSDBKeyFieldNotFound);
        fields.push_back(field);
    }
    return fields;
}

Variant TcxDBDataController::GetRecordKey(int recordIndex) const {
    CheckRecordIndex(recordIndex);
    return GetFieldListValues(recordIndex, GetKeyFields());
}

Variant TcxDBDataController::GetDataSetKeyValues() const {
    // Without a key field Null; with one, the dataset's current key values, raising as
    // GetKeyDataSetFields does.
    if (!keyField_) return Variant::Null();
    return ReadFieldValues(GetKeyDataSetFields());
}

int TcxDBDataController::FindRecordIndexByKey(const Variant& keyValue) const {
    int keyCount = static_cast<int>(GetKeyFields().size());
    // Several key fields need an array value: e.g. two keys and the scalar 5 give -1 at once.
    // Otherwise a linear scan returns the first match.
    if (keyCount == 0 || (keyCount > 1 && !keyValue.IsArray())) return -1;
    for (int record = 0; record < GetRecordCount(); ++record)
        if (SameKeyValues(GetRecordKey(record), keyValue, keyCount)) return record;
    return -1;
}

bool TcxDBDataController::LocateByKeyValue(const Variant& keyValue) {
    int record = FindRecordIndexByKey(keyValue);
    // Grid mode holds a buffer of the records only: the dataset itself finds one outside it.
    if (record < 0 && IsGridMode()) {
        TDataSet* dataSet = GetDataSet();
        // Without key names the dataset has nothing to locate by.
        if (!dataSet || keyFieldNames_.empty()) return false;
        TcxDBDataProvider& provider = GetDBProvider();
        bool found = false;
        {
            // Locate runs between BeginLocating and EndLocating, which the guard closes even on
            // throw.
            provider.BeginLocating();
            TScopeGuard endLocating{[&] { provider.EndLocating(); }};
            found = dataSet->Locate(keyFieldNames_, keyValue);
        }
        if (provider.TakeBufferStale()) ReloadData(); // the buffer around the record found
        // Only a found record becomes focused and selected.
        if (found) SetFocusedSelected(true);
        return found;
    }
    int row = record < 0 ? -1 : GetRowIndexByRecordIndex(record, true);
    if (row < 0) return false;
    SetFocusedRowIndex(row);
    // Success only when the focus really landed there; CanFocusRecord may refuse the move.
    return GetFocusedRowIndex() == row;
}

// ---- master-detail ----

std::string TcxDBDataController::GetMasterDetailKeyFieldNames() const {
    // Detail names count only with master names set; otherwise the relation has no keys.
    return masterKeyFieldNames_.empty() ? std::string() : detailKeyFieldNames_;
}

void TcxDBDataController::SetMasterKeyFieldNames(const std::string& names) {
    if (masterKeyFieldNames_ == names) return;
    masterKeyFieldNames_ = names;
    // A dataset-bound master relation re-reads the key names.
    if (auto* relation = dynamic_cast<TcxDBDataRelation*>(GetMasterRelation())) relation->KeyNamesChanged();
}

void TcxDBDataController::SetDetailKeyFieldNames(const std::string& names) {
    if (detailKeyFieldNames_ == names) return;
    detailKeyFieldNames_ = names;
    if (auto* relation = dynamic_cast<TcxDBDataRelation*>(GetMasterRelation())) relation->KeyNamesChanged();
}

void TcxDBDataController::ChangeValueTypeClass(int itemIndex, TcxValueTypeClass valueType) {
    CheckItemIndex(itemIndex);
    // An item bound to a dataset field takes its type from that field, so the request is ignored.
    if (GetItemDataSetField(itemIndex)) return;
    TcxCustomDataController::ChangeValueTypeClass(itemIndex, valueType);
}

bool TcxDBDataController::CanLeaveRecord() {
    // Set by SyncProviderPosition while it makes this clone's dataset current; leaving is then
    // always allowed.
    if (resettingDataSetCurrent_) return true;
    auto* relation = dynamic_cast<TcxDBDataRelation*>(GetMasterRelation());
    if (!relation) return true;
    TcxCustomDataController* master = relation->GetDataController();
    // The master must let go of its record first.
    if (!master->CanLeaveRecord()) return false;
    // Either controller may go while a post runs its handlers.
    TcxDataListenerLink* masterLink = master->AddListenerLink();
    TcxDataListenerLink* ownLink = AddListenerLink();
    TScopeGuard removeLinks{[&] {
        RemoveListenerLink(masterLink);
        RemoveListenerLink(ownLink);
    }};
    master->CheckBrowseMode();
    // A cleared Ref stands for a controller that went away during the master's post, so nothing
    // more is asked of it; both must remain for true.
    if (ownLink->Ref) CheckBrowseMode();
    return masterLink->Ref && ownLink->Ref;
}

TcxCustomDataRelation* TcxDBDataController::CreateRelation(TcxCustomDataRelationList* list, TObject* item) {
    return new TcxDBDataRelation(list, item);
}

void TcxDBDataController::SetMasterRelation(TcxCustomDataRelation* relation, int masterRecordIndex) {
    LockUpdate();
    TScopeGuard unlockUpdate{[&] { UnlockUpdate(); }};
    TcxCustomDataController::SetMasterRelation(relation, masterRecordIndex);
    auto* dbRelation = dynamic_cast<TcxDBDataRelation*>(relation);
    // -1 means no master record, so no key values are set.
    if (dbRelation && masterRecordIndex != -1) {
        SetMasterDetailKeyValues(dbRelation->GetMasterKeyValues(masterRecordIndex));
        LayoutChanged(lcData);
    }
}

void TcxDBDataController::DetailDataChanged(TcxCustomDataRelation* relation) {
    TcxCustomDataController::DetailDataChanged(relation);
    // While destroying, or without relations, the base handling is all; otherwise each
    // dataset-bound relation refreshes its master key field.
    if (IsDestroying() || !HasRelations()) return;
    for (int i = 0; i < GetRelations().GetCount(); ++i)
        if (auto* dbRelation = dynamic_cast<TcxDBDataRelation*>(GetRelations().GetItem(i)))
            dbRelation->UpdateMasterKeyField();
}

void TcxDBDataController::SetMasterDetailKeyValues(const Variant& values) {
    masterDetailKeyValues_ = values;
    // New key values select other detail records, so an active provider reloads.
    if (GetDBProvider().IsActive()) ReloadData();
}

TcxDBProviderDetailFilterAdapter* TcxDBDataController::GetDetailFilterAdapter() const {
    auto* adapter = dynamic_cast<TcxDBProviderDetailFilterAdapter*>(DetailFilterAdapters().FindFor(GetDataSet()));
    // Raises when no adapter is registered for the dataset's class or the one found is not a
    // detail filter adapter.
    if (!adapter) RaiseDataControllerError(cxSDBDetailFilterControllerNotFound);
    return adapter;
}

void TcxDBDataController::CheckCurrentQuery() {
    if (!dataModeController_.GetDetailInSQLMode() || !IsDetailMode()) return;
    // Empty or Null keys leave nothing to query by.
    if (masterDetailKeyValues_.IsEmpty() || masterDetailKeyValues_.IsNull()) return;
    if (dataModeController_.DoDetailIsCurrentQuery(GetMasterDetailKeyFieldNames(), masterDetailKeyValues_)) return;
    TcxDBDataProvider& provider = GetDBProvider();
    provider.LockNotifications();
    inCurrentQueryCheck_ = true;
    // The guard clears the flag, then unlocks notifications, even when reopening throws.
    TScopeGuard clearInCurrentQueryCheck{[&] {
        inCurrentQueryCheck_ = false;
        provider.UnlockNotifications();
    }};
    provider.First(); // reopens the query with this clone's key values
    provider.SavePos();
    provider.RestorePos();
    provider.SetCurrentRecordIndex(0);
}

bool TcxDBDataController::CanChangeDetailExpanding(int recordIndex, bool expanded) {
    if (expanded && IsGridMode()) {
        // At most two tries: a try can fail, e.g. when CanFocusRecord reloads a stale buffer and
        // returns false, so one more is made; expanding fails if the record is still not focused.
        for (int attempt = 0; attempt < 2 && GetFocusedRecordIndex() != recordIndex; ++attempt)
            SetFocusedRecordIndex(recordIndex);
        if (GetFocusedRecordIndex() != recordIndex) return false;
    }
    return TcxCustomDataController::CanChangeDetailExpanding(recordIndex, expanded);
}

void TcxDBDataController::CheckDetailSync() {
    // Only a synced detail checks its query.
    if (IsDetailMode() && dataModeController_.GetDetailInSyncMode()) CheckCurrentQuery();
}

bool TcxDBDataController::IsDetailQueryOutdated() const {
    if (!IsDetailMode() || !dataModeController_.GetDetailInSQLMode()) return false;
    // Outside sync mode an SQL detail's query is always taken as outdated.
    if (!dataModeController_.GetDetailInSyncMode()) return true;
    if (DBProvider().IsDataSetCurrent()) return false;
    if (masterDetailKeyValues_.IsEmpty() || masterDetailKeyValues_.IsNull()) return false;
    TDataSet* dataSet = GetDataSet();
    if (!dataSet || !dataSet->GetActive()) return false;
    const std::string names = GetMasterDetailKeyFieldNames();
    // Outdated when the dataset's current detail key values differ from the keys this clone was
    // given.
    return !SameKeyValues(dataSet->GetFieldValues(names), masterDetailKeyValues_, FieldNameCount(names));
}

void TcxDBDataController::SyncProviderPosition() {
    // No focused record, or a reset already running, does nothing; the flag lets CanLeaveRecord
    // and CanFocusRecord pass while the provider takes the shared dataset.
    if (GetFocusedRecordIndex() < 0 || resettingDataSetCurrent_) return;
    resettingDataSetCurrent_ = true;
    TScopeGuard clearResettingDataSetCurrent{[&] { resettingDataSetCurrent_ = false; }};
    GetDBProvider().SetDataSetCurrent(true);
}

// ---- focus and the dataset position ----

bool TcxDBDataController::CanFocusRecord(int recordIndex) {
    TcxDBDataProvider& provider = GetDBProvider();
    // SyncFocusedRecord is moving the focus to the dataset's record, so the dataset is already
    // there.
    if (syncingFocus_) return true;
    // The record being inserted is already the dataset's.
    if (provider.IsInserting() && recordIndex == provider.GetEditingRecordIndex()) return true;
    // The new-item row: an edit of another record is posted before the row takes the focus.
    if (GetUseNewItemRowForEditing() && recordIndex < 0) {
        if (!provider.IsInserting()) Post();
        return true;
    }
    const bool syncedDetail = IsDetailMode() && dataModeController_.GetDetailInSyncMode();
    // Unfocused because another clone took the shared dataset: nothing to move.
    if (syncedDetail && resettingDataSetCurrent_) return true;
    // Outside sync mode the focus moves without the dataset.
    if (!syncedDetail && !provider.IsSyncMode()) return true;
    bool ok = true;
    {
        provider.BeginLocating();
        // Locating ends and AfterDataChanged runs even when the move throws.
        TScopeGuard endLocating{[&] {
            provider.EndLocating();
            AfterDataChanged();
        }};
        try {
            if (syncedDetail) CheckCurrentQuery();
            if (provider.IsSyncMode()) ok = SyncDataSetToRecord(recordIndex);
        } catch (...) {
            provider.TakeBufferStale(); // only on failure: a move that failed reloads nothing
            throw;
        }
    }
    // In grid mode the move shifted the buffer window: the asked record index now names another
    // record, so the buffer is read again and the focus goes to the dataset's record instead.
    if (provider.TakeBufferStale()) {
        // Returning false keeps the asked record from the focus; ReloadData has already put the
        // focus on the dataset's record.
        ReloadData();
        return false;
    }
    return ok;
}

bool TcxDBDataController::SyncDataSetToRecord(int recordIndex) {
    // A negative index, such as the new-item row's, has no dataset record.
    if (recordIndex < 0) return false;
    TcxDBDataProvider& provider = GetDBProvider();
    TDataSet* dataSet = GetDataSet();
    if (!dataSet) return false;
    if (HasRecordKeys()) {
        Variant id = GetRecordKey(recordIndex);
        // A pending edit is posted or cancelled before the dataset moves.
        CheckBrowseMode();
        int keyCount = static_cast<int>(GetKeyFields().size());
        // Already there: the provider is on this record and the dataset's key values equal its
        // key.
        if (recordIndex == provider.GetCurrentRecordIndex() && SameKeyValues(id, GetDataSetKeyValues(), keyCount))
            return true;
        bool found = dataSet->Locate(keyFieldNames_, id);
        if (found) provider.DataScrolled(0);
        // Locate can succeed and still leave the provider on another index; only the asked index
        // counts.
        return found && provider.GetCurrentRecordIndex() == recordIndex;
    }
    CheckBrowseMode();
    // E.g. current record 3 and wanted record 7 ask MoveBy(4); a dataset that moves only 2 gives
    // false.
    int wanted = recordIndex - provider.GetCurrentRecordIndex();
    // The dataset may stop short (its records changed under us): only the distance actually
    // moved counts, and the focus follows only when the dataset reached the record.
    int moved = provider.MoveBy(wanted);
    provider.DataScrolled(0);
    return moved == wanted && provider.GetCurrentRecordIndex() == recordIndex;
}

void TcxDBDataController::CheckBrowseMode() {
    TcxDBDataProvider& provider = GetDBProvider();
    TDataSet* dataSet = GetDataSet();
    // The flag stops re-entry while a post runs handlers; details are checked after it is cleared.
    if (inCheckBrowseMode_ || !dataSet) return;
    {
        inCheckBrowseMode_ = true;
        TScopeGuard clearInCheckBrowseMode{[&] { inCheckBrowseMode_ = false; }};
        if (provider.IsDataSetEditing()) PostOrCancelDataSetEdit();
    }
    CheckDetailsBrowseMode();
}

void TcxDBDataController::PostOrCancelDataSetEdit() {
    TcxDBDataProvider& provider = GetDBProvider();
    TDataSet* dataSet = GetDataSet();
    // Pending editor values go into the fields first, so the modified test sees them.
    dataSet->UpdateRecord();
    if (!provider.IsDataSetModified()) {
        Cancel(); // only what the provider put in itself: nothing of the user's is lost
        return;
    }
    int record = provider.GetEditingRecordIndex();
    // Smart refresh and grid mode hear the post to re-read the one record it changed.
    const bool silenced = !provider.IsSmartRefresh() && !IsGridMode();
    // Disabled controls keep the dataset's change notice from reloading every record; the guard
    // re-enables them even when Post throws.
    if (silenced) dataSet->DisableControls();
    TScopeGuard enableControls{[&] {
        if (silenced) dataSet->EnableControls();
    }};
    dataSet->Post(); // a refusal keeps the dataset editing with the values as typed
    // The posted record keeps its place: its storage record shows it at once, even while the
    // controller's own move keeps the dataset's change notice from reloading.
    if (silenced) provider.RereadRecord(record);
}

bool TcxDBDataController::SearchInProvider(const std::string& text, bool forward, bool skipCurrent) {
    TcxDBDataProvider& provider = GetDBProvider();
    TDataSet* dataSet = GetDataSet();
    // No search on a closed, editing or empty dataset; Bof and Eof together mean no records.
    if (!dataSet || !dataSet->GetActive() || provider.IsDataSetEditing() || (dataSet->GetBof() && dataSet->GetEof()))
        return false;
    int itemIndex = GetSearch().GetItemIndex();
    TField* field = itemIndex >= 0 ? GetItemDataSetField(itemIndex) : nullptr;
    // Only an item bound to a dataset field can be searched.
    if (!field) return false;
    const std::string wanted = AnsiUpperCase(text);
    // Case-insensitive prefix test on the display text: e.g. "ab" matches "Abc" but not "xAb".
    auto matches = [&] { return AnsiUpperCase(field->GetDisplayText()).compare(0, wanted.size(), wanted) == 0; };
    // Without skipping, the current record is tried first and needs no move.
    if (!skipCurrent && matches()) {
        provider.DataScrolled(0);
        return true;
    }
    bool found = false;
    {
        provider.LockNotifications();
        TScopeGuard unlockNotifications{[&] { provider.UnlockNotifications(); }};
        provider.SavePos();
        // The start bookmark tells when a wrapped search has come full circle.
        const TBookmark start = dataSet->GetBookmark();
        TBookmark wrapMark;
        // One step; at the end the search stops (skipping) or wraps round once.
        auto step = [&] {
            if (forward)
                dataSet->Next();
            else
                dataSet->Prior();
            if (forward ? !dataSet->GetEof() : !dataSet->GetBof()) return true;
            // A skipping search stops at the end; otherwise it wraps once, and a second end stops
            // it.
            if (skipCurrent || !wrapMark.empty()) return false;
            if (forward)
                dataSet->First();
            else
                dataSet->Last();
            wrapMark = start;
            return true;
        };
        // A skipping search first steps off the current record; if that step already hits the end,
        // nothing is found.
        if (!skipCurrent || step()) {
            while (true) {
                // wrapMark stays empty until the wrap, so the start is not taken for a full cycle
                // before it.
                if (!wrapMark.empty() && dataSet->GetBookmark() == wrapMark) break; // a full cycle
                if (matches()) {
                    found = true;
                    break;
                }
                if (!step()) break;
            }
        }
        // Not found: the saved position is restored.
        if (!found) provider.RestorePos();
    }
    if (found)
        ReloadData(); // the buffer around the record found, focused
    else
        AfterDataChanged();
    return found;
}

void TcxDBDataController::SyncFocusedRecord() {
    int record = GetDBProvider().GetCurrentRecordIndex();
    // The focus moves only to a loaded record; syncingFocus_ lets CanFocusRecord pass without
    // moving the dataset back.
    if (record >= 0 && record < GetRecordCount() && GetFocusedRecordIndex() != record) {
        syncingFocus_ = true;
        TScopeGuard clearSyncingFocus{[&] { syncingFocus_ = false; }};
        SetFocusedRecordIndex(record);
    }
    TcxDBDataProvider& provider = GetDBProvider();
    // Only a pattern in sync mode, outside loading, activation changes, locked notices,
    // browse-mode checks and its own position update, moves its masters.
    if (!IsPattern() || !provider.IsSyncMode() || IsLoading() || provider.IsActiveChanging() ||
        provider.IsNotifyLocked() || updatingDataSetPosition_ || inCheckBrowseMode_)
        return;
    updatingDataSetPosition_ = true;
    TScopeGuard clearUpdatingDataSetPosition{[&] { updatingDataSetPosition_ = false; }};
    SyncMasterPosition();
}

TcxCustomDataController* TcxDBDataController::SyncMasterPosition() {
    auto* relation = dynamic_cast<TcxDBDataRelation*>(GetMasterRelation());
    const std::string detailNames = GetMasterDetailKeyFieldNames();
    // Nothing to follow without a dataset-bound relation, detail key names or sync mode.
    if (!relation || detailNames.empty() || !IsInSyncMode()) return nullptr;
    TcxDBDataController* master = relation->GetMasterController();
    if (!master) return nullptr;
    // Every controller up the chain must be in sync mode, keyed and not editing; any that fails
    // stops the sync.
    for (TcxDBDataController* above = master; above;) {
        if (!above->IsInSyncMode() || !above->HasRecordKeys() || above->IsEditing()) return nullptr;
        auto* up = dynamic_cast<TcxDBDataRelation*>(above->GetMasterRelation());
        above = up ? up->GetMasterController() : nullptr;
    }
    // Also what stops this from running again while the master expands its detail below.
    if (master->IsCreatingLinkObject() || master->updatingDataSetPosition_) return nullptr;
    TDataSet* detailSet = GetDataSet();
    TDataSet* masterSet = master->GetDataSet();
    const std::string masterNames = relation->GetMasterKeyFieldNames();
    const int keyCount = FieldNameCount(detailNames);
    if (!detailSet || !masterSet || detailSet->IsEmpty() || masterNames.empty()) return nullptr;
    // The detail key values are read once, before the master moves.
    const Variant detailValues = detailSet->GetFieldValues(detailNames);
    // The master's own SyncFocusedRecord then skips its master sync; the explicit call below does
    // that step.
    master->updatingDataSetPosition_ = true;
    TcxCustomDataController* result = nullptr;
    {
        TScopeGuard clearUpdatingDataSetPosition{[&] { master->updatingDataSetPosition_ = false; }};
        // The master moves only when its key values differ.
        if (!SameKeyValues(masterSet->GetFieldValues(masterNames), detailValues, keyCount)) {
            TcxDBDataProvider& masterProvider = master->GetDBProvider();
            {
                masterProvider.BeginLocating();
                TScopeGuard endLocating{[&] { masterProvider.EndLocating(); }};
                masterSet->Locate(masterNames, detailValues);
            }
            master->SyncFocusedRecord();
        }
        auto* masterRelation = dynamic_cast<TcxDBDataRelation*>(master->GetMasterRelation());
        // A top master counts as followed; otherwise the master first has its own masters follow
        // it.
        const bool masterFollowed = !masterRelation || master->SyncMasterPosition();
        const int focused = master->GetFocusedRecordIndex();
        // The keys are compared again since Locate may not have found the record; only a match
        // expands the master's focused record.
        if (masterFollowed && focused >= 0 &&
            SameKeyValues(masterSet->GetFieldValues(masterNames), detailValues, keyCount) &&
            master->ChangeDetailExpanding(focused, true)) {
            const int active = master->GetActiveRelationIndex(focused);
            // An already shown detail of another relation is kept when its key values match.
            if (active >= 0 && active != relation->GetIndex() && master->IsDetailDataControllerExist(focused, active)) {
                auto* shown = dynamic_cast<TcxDBDataController*>(master->GetDetailDataController(focused, active));
                if (shown && SameKeyValues(shown->GetMasterDetailKeyValues(), detailValues, keyCount)) result = shown;
            }
            // Otherwise the master switches its active relation to this one and returns that
            // detail.
            if (!result) {
                master->ChangeActiveRelationIndex(focused, relation->GetIndex());
                result = master->GetDetailDataController(focused, relation->GetIndex());
            }
            // A dataset-bound clone takes up the shared dataset's position.
            if (auto* clone = dynamic_cast<TcxDBDataController*>(result)) clone->GetDBProvider().FollowDataSet();
            if (result) result->AfterDataChanged();
        }
    }
    return result;
}

void TcxDBDataController::RefreshExternalData() {
    TDataSet* dataSet = GetDataSet();
    if (!dataSet) return;
    dataSet->Refresh();
    // Smart refresh takes a change notice for a post of its own, re-reading one record; a refresh
    // brings what others changed, so every record is read again.
    if (GetDBProvider().IsSmartRefresh() && dataSet->GetActive()) ReloadData();
}

} // namespace zorvy
