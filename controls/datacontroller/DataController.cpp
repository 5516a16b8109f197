// The data controller's construction, items and fields, index checks, records and values, and
// Assign. The change protocol is in DataControllerChanges.cpp; sorting, grouping, comparison and
// editing in DataControllerSorting.cpp.
#include "controls/datacontroller/DataController.h"

#include "controls/datacontroller/DataResources.h"
#include "platform/rtl/Components.h"
#include "platform/rtl/Strings.h"

namespace zorvy {

TcxCustomDataController::TcxCustomDataController(TComponent* owner)
    : owner_(owner), storage_(std::make_unique<TcxDataStorage>()),
      fields_(std::make_unique<TcxCustomDataFieldList>(this)) {
    // Only the base CreateProvider is reached while the base constructor runs. A descendant puts
    // in its own provider with ReplaceProvider.
    provider_ = CreateProvider();
    info_ = std::make_unique<TcxCustomDataControllerInfo>(this);
    filter_ = std::make_unique<TcxDataFilterCriteria>(this);
    summary_ = std::make_unique<TcxDataSummary>(this);
    // Also a virtual call from the constructor, so the storage gets the base answer here.
    storage_->SetKeepsRecordIds(UsesRecordIds());
    // When the storage drops its internal records, newItemRecordIndex_ is cleared so it no longer
    // names a freed slot.
    storage_->OnInternalRecordsCleared = [this] { ResetNewItemRecord(); };
    notifier_ = std::make_unique<TcxDataControllerNotifier>(this);
}

TcxCustomDataController::~TcxCustomDataController() {
    // Set first so that RemoveFieldReferences skips info_ and IsDestroying answers true for the
    // rest of the teardown.
    destroying_ = true;
    // Links outlive the controller: their holders learn it is gone and free them.
    for (auto& link : listenerLinks_) {
        link->Ref = nullptr;
        // Ownership of each link passes to its holder, which sees Ref as null and frees the link
        // through RemoveListenerLink.
        static_cast<void>(link.release());
    }
    // A pattern leaves its relation; a clone leaves its master alone (the master may be going
    // first, freeing its clones with its records).
    if (GetDetailMode() == dcdmPattern && masterRelation_ && masterRelation_->DetailDataController == this)
        masterRelation_->DetailDataController = nullptr;
    notifier_.reset();
    provider_->SetCustomDataSource(nullptr);
    // With no handler and a lock that is never released, no notice can reach the view during the
    // teardown.
    OnUpdateControl = nullptr;
    ++lockCount_;
    info_->LockRecalculation();
    provider_->ResetEditing();
    relations_.reset();
    filter_.reset();
    filterList_.FreeAll();
    summary_.reset();
    storage_->Clear(false);
    fields_->Clear();
}

std::unique_ptr<TcxDataFilterCriteria> TcxCustomDataController::CreateFilterCriteria() {
    return std::make_unique<TcxDataFilterCriteria>(this);
}

TcxDataFilterCriteria* TcxCustomDataController::CreateFilter() {
    // The criteria is owned by filterList_ from here on; the destructor frees it with FreeAll.
    TcxDataFilterCriteria* criteria = CreateFilterCriteria().release();
    filterList_.Add(criteria);
    return criteria;
}

std::unique_ptr<TcxCustomDataProvider> TcxCustomDataController::CreateProvider() {
    return std::make_unique<TcxCustomDataProvider>(this);
}

TPersistent* TcxCustomDataController::GetOwner() const {
    return owner_;
}

void TcxCustomDataController::SetOptions(TcxDataControllerOptions value) {
    if (options_ == value) return;
    options_ = value;
    DoRefresh();
}

// ---- items and fields ----

TcxCustomDataField* TcxCustomDataController::AddField() {
    auto* field = new TcxCustomDataField(fields_.get());
    fields_->Add(field);
    return field;
}

TcxCustomDataField* TcxCustomDataController::AddInternalField() {
    auto* field = new TcxCustomDataField(fields_.get());
    field->MarkInternal(true);
    fields_->Add(field);
    return field;
}

TcxCustomDataField* TcxCustomDataController::AddItem(TObject* item) {
    // The duplicate check runs only for a non-null item, so null items can be added any number of
    // times.
    if (item && fields_->FindByItem(item)) RaiseDataControllerError(cxSDataItemExistError);
    TcxCustomDataField* field = AddField();
    field->SetItem(item);
    return field;
}

void TcxCustomDataController::RemoveItem(TObject* item) {
    TcxCustomDataField* field = fields_->FindByItem(item);
    if (!field) return;
    // The update lock gathers the changes caused by the removal into one notice at the outermost
    // EndUpdate. info_ drops the field before it is deleted.
    BeginUpdate();
    info_->RemoveField(field);
    delete field;
    EndUpdate();
}

TObject* TcxCustomDataController::GetItem(int itemIndex) const {
    return GetItemField(itemIndex)->GetItem();
}

TcxCustomDataField* TcxCustomDataController::GetItemField(int itemIndex) const {
    CheckItemIndex(itemIndex);
    return fields_->GetItem(itemIndex);
}

void TcxCustomDataController::UpdateItemIndexes() {
    // GetItem is virtual, so the order followed is the one the items report. An item with no field
    // gives -1 and is skipped.
    for (int i = 0; i < GetItemCount(); ++i) {
        TcxCustomDataField* field = fields_->FindByItem(GetItem(i));
        int index = field ? field->GetIndex() : -1;
        if (index >= 0 && index != i) fields_->Move(index, i);
    }
    Change(dccLayout);
}

TcxValueTypeClass TcxCustomDataController::GetItemValueTypeClass(int itemIndex) const {
    return GetItemField(itemIndex)->ValueTypeOf();
}

void TcxCustomDataController::ChangeValueTypeClass(int itemIndex, TcxValueTypeClass valueType) {
    TcxCustomDataField* field = GetItemField(itemIndex);
    if (field->ValueTypeOf() == valueType) return;
    field->ChangeValueType(valueType);
    // In provider mode the data is rebuilt before info_ and the ItemFieldChanged hook hear of the
    // new type.
    if (IsProviderMode()) RestructData();
    info_->FieldChanged(field);
    ItemFieldChanged(itemIndex);
}

bool TcxCustomDataController::GetItemTextStored(int itemIndex) const {
    return GetItemField(itemIndex)->StoresText();
}

void TcxCustomDataController::ChangeItemTextStored(int itemIndex, bool value) {
    TcxCustomDataField* field = GetItemField(itemIndex);
    if (field->StoresText() == value) return;
    field->ChangeTextStoring(value);
    info_->FieldChanged(field);
}

void TcxCustomDataController::ChangeItemCustomCompare(int itemIndex, bool value) {
    TcxCustomDataField* field = GetItemField(itemIndex);
    if (field->CustomCompare == value) return;
    field->CustomCompare = value;
    info_->FieldChanged(field);
}

// Clears every pointer kept to the field, including filter entries and summary links found through
// its item. While destroying, info_ is skipped, since the destructor already locked its
// recalculation.
void TcxCustomDataController::RemoveFieldReferences(TcxCustomDataField* field) {
    if (field == recordHandlesField_) recordHandlesField_ = nullptr;
    if (relations_) relations_->DropDataField(field);
    if (search_) search_->DropField(field);
    if (field == incrementalFilterField_) ResetIncrementalFilter();
    if (filter_ && field->GetItem()) filter_->RemoveItemsOfLink(field->GetItem());
    if (field->GetItem()) filterList_.RemoveItemLink(field->GetItem());
    if (summary_) summary_->UnlinkField(field);
    if (field == sortingBySummaryField_) sortingBySummaryField_ = nullptr;
    if (!destroying_) info_->RemoveField(field);
}

void TcxCustomDataController::RemoveNotification(TComponent* component) {
    fields_->NotifyComponentRemoved(component);
}

TcxCustomDataRelationList& TcxCustomDataController::GetRelations() {
    if (!relations_) relations_ = std::make_unique<TcxCustomDataRelationList>(this);
    return *relations_;
}

std::string TcxCustomDataController::GetItemName(TObject* item) const {
    auto* component = dynamic_cast<TComponent*>(item);
    return component ? component->GetName() : std::string();
}

TObject* TcxCustomDataController::FindItemByID(int id) const {
    // With the base GetItemID every item answers -1, so an id of -1 finds item 0 whenever there
    // are items.
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemID(GetItem(i)) == id) return GetItem(i);
    return nullptr;
}

TObject* TcxCustomDataController::FindItemByName(const std::string& name) const {
    for (int i = 0; i < GetItemCount(); ++i)
        if (AnsiSameText(GetItemName(GetItem(i)), name)) return GetItem(i);
    return nullptr;
}

// ---- index checks ----

void TcxCustomDataController::CheckItemIndex(int itemIndex) const {
    if (itemIndex < 0 || itemIndex >= GetItemCount()) RaiseDataControllerError(cxSDataItemIndexError);
}

void TcxCustomDataController::CheckRecordIndex(int recordIndex) const {
    // Internal records lie outside 0..count-1 and pass only when they are the provider's saved
    // record or the new-item record. Zero in those fields means "none", so it never passes by that
    // route.
    if (recordIndex >= 0 && recordIndex < GetRecordCount()) return;
    int saved = provider_->GetSavedRecordIndex();
    if (saved != 0 && recordIndex == saved) return;
    if (newItemRecordIndex_ != 0 && recordIndex == newItemRecordIndex_) return;
    RaiseDataControllerError(cxSDataRecordIndexError);
}

void TcxCustomDataController::CheckIndexes(int recordIndex, int itemIndex) const {
    CheckRecordIndex(recordIndex);
    CheckItemIndex(itemIndex);
}

// ---- records and values ----

void TcxCustomDataController::SetRecordCount(int count) {
    // Negative counts become 0. In provider mode the source resizes itself and this method reports
    // nothing.
    count = std::max(count, 0);
    int old = GetRecordCount();
    if (count == old) return;
    if (IsProviderMode()) {
        provider_->SourceSetRecordCount(count);
        return;
    }
    // An edit whose record is about to be cut off is forgotten before the storage shrinks.
    if (provider_->IsEditing() && provider_->GetEditingRecordIndex() >= count)
        provider_->ForgetEditingRecord();
    storage_->ResizeStorageRecords(count);
    if (count < old) info_->DropSelectionBeyondCount(); // the bookmark is checked by the update
    DataChanged(count > old ? dcsRecordsAdded : dcsRecordsRemoved, -1, -1);
}

int TcxCustomDataController::AppendRecord() {
    if (IsProviderMode()) return provider_->SourceAppendRecord();
    int record = storage_->AddStorageRecord();
    DataChanged(dcsRecordsAdded, -1, -1);
    return record;
}

int TcxCustomDataController::InsertRecord(int recordIndex) {
    // An index equal to the record count is allowed and inserts at the end.
    if (recordIndex < 0 || recordIndex > GetRecordCount()) RaiseDataControllerError(cxSDataRecordIndexError);
    if (IsProviderMode()) return provider_->SourceInsertRecord(recordIndex);
    storage_->InsertStorageRecord(recordIndex);
    // The bookmark stays on its record. With the bookmark at 5, inserting at 3 or at 5 moves it to
    // 6.
    if (bookmarkRecordIndex_ >= recordIndex) ++bookmarkRecordIndex_; // it stays on its record
    // RecordInserted lets the detail clones follow their master records.
    RecordInserted(recordIndex);
    DataChanged(dcsRecordsAdded, -1, -1);
    return recordIndex;
}

void TcxCustomDataController::DeleteRecord(int recordIndex) {
    CheckRecordIndex(recordIndex);
    if (provider_->IsEditing() && provider_->GetEditingRecordIndex() == recordIndex)
        provider_->ForgetEditingRecord();
    // An internal record returns here without a DataChanged, because no visible row changes.
    if (recordIndex < 0) {
        // An internal record: its slot is freed and no row moves.
        if (recordIndex == newItemRecordIndex_) newItemRecordIndex_ = 0;
        if (recordIndex == provider_->GetSavedRecordIndex()) provider_->ForgetSavedRecord();
        storage_->RemoveStorageRecord(recordIndex);
        return;
    }
    if (IsProviderMode() && recordIndex >= 0) {
        provider_->SourceDeleteRecord(recordIndex);
        return;
    }
    storage_->RemoveStorageRecord(recordIndex);
    // The bookmark stays on its record, or goes with it.
    if (bookmarkRecordIndex_ == recordIndex) {
        ClearBookmark();
        pendingChanges_ |= dccBookmark;
    } else if (bookmarkRecordIndex_ > recordIndex) {
        --bookmarkRecordIndex_;
    }
    RecordDeleted(recordIndex);
    DataChanged(dcsRecordsRemoved, -1, -1);
}

Variant TcxCustomDataController::GetValue(int recordIndex, int itemIndex) const {
    CheckIndexes(recordIndex, itemIndex);
    return GetFieldValue(recordIndex, fields_->GetItem(itemIndex));
}

// Grid mode's records are a buffer of the dataset's rows: values are not set in it.
void TcxCustomDataController::SetValue(int recordIndex, int itemIndex, const Variant& value) {
    // Grid mode returns before the index checks, so bad indexes raise nothing there.
    if (IsGridMode()) return;
    CheckIndexes(recordIndex, itemIndex);
    TcxCustomDataField* field = fields_->GetItem(itemIndex);
    if (IsProviderMode() && recordIndex >= 0 && FieldHasProviderData(field)) {
        provider_->SetSourceValue(recordIndex, field, value);
    } else {
        TcxValueDef* def = field->ValueDefinition();
        // A field with no value definition stores nothing and reports no change.
        if (!def) return;
        storage_->SetValue(recordIndex, def, value);
    }
    DataChanged(dcsValue, itemIndex, recordIndex);
}

std::string TcxCustomDataController::GetDisplayText(int recordIndex, int itemIndex) const {
    CheckIndexes(recordIndex, itemIndex);
    return GetFieldDisplayText(recordIndex, fields_->GetItem(itemIndex));
}

void TcxCustomDataController::SetDisplayText(int recordIndex, int itemIndex, const std::string& text) {
    if (IsGridMode()) return;
    CheckIndexes(recordIndex, itemIndex);
    TcxCustomDataField* field = fields_->GetItem(itemIndex);
    if (IsProviderMode() && recordIndex >= 0 && FieldHasProviderData(field)) {
        provider_->SetDisplayText(recordIndex, field, text);
    } else {
        TcxValueDef* def = field->ValueDefinition();
        if (!def) return;
        storage_->SetDisplayText(recordIndex, def, text);
    }
    DataChanged(dcsValue, itemIndex, recordIndex);
}

Variant TcxCustomDataController::GetFieldValue(int recordIndex, TcxCustomDataField* field) const {
    // Values are looked up in this order: the provider for a real record in provider mode; then
    // the grid-mode buffer for any index; then the storage; then Null when the field has no value
    // definition.
    if (recordIndex >= 0 && IsProviderMode() && FieldHasProviderData(field)) {
        Variant value;
        provider_->GetValue(recordIndex, field, value);
        return value;
    }
    if (IsGridMode() && FieldHasProviderData(field)) {
        Variant value;
        provider_->GetBufferValue(recordIndex, field, value);
        return value;
    }
    TcxValueDef* def = field->ValueDefinition();
    return def ? storage_->GetValue(recordIndex, def) : Variant::Null();
}

std::string TcxCustomDataController::GetFieldDisplayText(int recordIndex, TcxCustomDataField* field) const {
    std::string text;
    // Follows the same order as GetFieldValue. The text stays empty when the field has no value
    // definition.
    if (recordIndex >= 0 && IsProviderMode() && FieldHasProviderData(field)) {
        provider_->GetDisplayText(recordIndex, field, text);
        return text;
    }
    if (IsGridMode() && FieldHasProviderData(field))
        provider_->GetBufferDisplayText(recordIndex, field, text);
    else if (TcxValueDef* def = field->ValueDefinition())
        storage_->GetDisplayText(recordIndex, def, text);
    return text;
}

Variant TcxCustomDataController::GetRecordId(int recordIndex) const {
    // Internal records raise here, unlike in CheckRecordIndex. Ids kept by the storage win over
    // the provider's ids, and without either source the result is Null.
    if (recordIndex < 0 || recordIndex >= GetRecordCount()) RaiseDataControllerError(cxSDataRecordIndexError);
    if (storage_->GetKeepsRecordIds()) return Variant(storage_->GetRecordId(recordIndex));
    Variant id = Variant::Null();
    if (IsProviderMode() && provider_->SupportsRecordIds()) provider_->GetRecordId(recordIndex, id);
    return id;
}

void TcxCustomDataController::FocusNearestRecord() {
    int record = nearestRecordIndex_;
    // The remembered index is used once. An index beyond the records, or none at all, falls back
    // to the last row's record, but only when nothing is focused.
    nearestRecordIndex_ = -1;
    if (record >= GetRecordCount()) record = -1;
    if (record < 0 && GetFocusedRecordIndex() < 0 && GetRowCount() > 0)
        record = info_->GetRowInfo(GetRowCount() - 1).RecordIndex;
    if (record >= 0) SetFocusedRecordIndex(record);
}

// ---- provider mode ----

bool TcxCustomDataController::FieldHasProviderData(TcxCustomDataField* field) const {
    // Every external field reads from the provider. An internal field does so only through a
    // reference to an external field.
    if (!field->IsInternal()) return true;
    TcxCustomDataField* reference = field->GetReferenceField();
    return reference && !reference->IsInternal();
}

bool TcxCustomDataController::IsDestroying() const {
    return destroying_ || (owner_ && owner_->HasState(csDestroying));
}

bool TcxCustomDataController::UpdateLoadAllNeeded() {
    // All records are needed exactly when there is at least one grouping level.
    const bool needed = info_->GetGrouping().GetCount() > 0;
    if (provider_->IsLoadAllNeeded() == needed) return false;
    const bool gridMode = IsGridMode();
    provider_->SetLoadAllNeeded(needed);
    // Grid mode is compared before and after the provider's change. The data is rebuilt, and true
    // returned, only when grid mode flipped.
    if (IsGridMode() == gridMode) return false;
    RestructData();
    return true;
}

void TcxCustomDataController::BeginKeepingKeys() {
    // Nested calls count: for Begin, Begin, End, End, the keys are saved at the first Begin and
    // restored at the last End.
    if (keepKeysCount_++ > 0) return;
    keepKeys_ = std::make_unique<TcxSaveObject>();
    keepKeys_->Save(this);
}

void TcxCustomDataController::EndKeepingKeys() {
    if (--keepKeysCount_ > 0) return;
    // The saved keys move to a local, so keepKeys_ is empty while Restore runs and the object is
    // freed when Restore returns.
    std::unique_ptr<TcxSaveObject> keys = std::move(keepKeys_);
    keys->Restore(this);
}

int TcxCustomDataController::AppendRecordHandle(TcxDataRecordHandle handle) {
    int record = storage_->AddStorageRecord();
    // Without a handles field the record is still added, but the handle is not kept.
    if (recordHandlesField_)
        storage_->SetValue(record, recordHandlesField_->ValueDefinition(),
                           Variant::FromInt64(reinterpret_cast<intptr_t>(handle)));
    return record;
}

TcxDataRecordHandle TcxCustomDataController::GetRecordHandle(int recordIndex) const {
    // A negative record index, a missing handles field or a Null value all give a null handle.
    if (!recordHandlesField_ || recordIndex < 0) return nullptr;
    Variant value = storage_->GetValue(recordIndex, recordHandlesField_->ValueDefinition());
    return value.IsNull() ? nullptr
                          : reinterpret_cast<TcxDataRecordHandle>(static_cast<intptr_t>(value.AsInt64()));
}

Variant TcxCustomDataController::GetFieldListValues(int recordIndex,
                                                    const std::vector<TcxCustomDataField*>& fields) const {
    // With no fields the result is the record id, or Null when not in provider mode. One field
    // gives its value; three fields give a variant array indexed 0 to 2.
    if (fields.empty()) {
        Variant id = Variant::Null();
        if (IsProviderMode() && recordIndex >= 0) provider_->GetRecordId(recordIndex, id);
        return id;
    }
    if (fields.size() == 1) return GetFieldValue(recordIndex, fields[0]);
    Variant values = VarArrayCreate({{0, static_cast<int>(fields.size()) - 1}}, varVariant);
    for (size_t i = 0; i < fields.size(); ++i)
        values[static_cast<int>(i)] = GetFieldValue(recordIndex, fields[i]);
    return values;
}

std::vector<Variant> TcxCustomDataController::GetGroupValues(int recordIndex) const {
    const TcxGroupingFieldList& grouping = info_->GetGrouping();
    // One slot per grouping level. A record outside 0..count-1, including an internal one, leaves
    // every slot Null.
    std::vector<Variant> values(static_cast<size_t>(grouping.GetCount()), Variant::Null());
    if (recordIndex >= 0 && recordIndex < GetRecordCount())
        for (int level = 0; level < grouping.GetCount(); ++level)
            values[static_cast<size_t>(level)] = GetGroupValue(recordIndex, grouping.GetItem(level).Field);
    return values;
}

// ---- change protocol ----

void TcxCustomDataController::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomDataController*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // The handlers are copied directly, except OnFilterRecord, which goes through its setter so
    // the records are filtered again. Options go through SetOptions, which refreshes only when the
    // set differs.
    OnAfterCancel = other->OnAfterCancel;
    OnAfterInsert = other->OnAfterInsert;
    OnAfterPost = other->OnAfterPost;
    OnBeforeCancel = other->OnBeforeCancel;
    OnBeforeInsert = other->OnBeforeInsert;
    OnBeforePost = other->OnBeforePost;
    OnAfterDelete = other->OnAfterDelete;
    OnBeforeDelete = other->OnBeforeDelete;
    OnNewRecord = other->OnNewRecord;
    OnCompare = other->OnCompare;
    OnDataChanged = other->OnDataChanged;
    OnGroupingChanged = other->OnGroupingChanged;
    OnSortingChanged = other->OnSortingChanged;
    OnRecordChanged = other->OnRecordChanged;
    OnDetailExpanding = other->OnDetailExpanding;
    OnDetailCollapsing = other->OnDetailCollapsing;
    OnDetailExpanded = other->OnDetailExpanded;
    OnDetailCollapsed = other->OnDetailCollapsed;
    SetOnFilterRecord(other->OnFilterRecord);
    SetOptions(other->options_);
    filter_->Assign(other->filter_.get());
    summary_->Assign(other->summary_.get());
}

void TcxCustomDataController::SetOnFilterRecord(TcxDataFilterRecordEvent handler) {
    // True when the presence of a handler changes or any handler is set. Clearing an absent
    // handler is the only case that does not filter again; clearing a present one does.
    bool changed = static_cast<bool>(handler) != static_cast<bool>(OnFilterRecord) || handler;
    OnFilterRecord = std::move(handler);
    if (changed) FilterChanged();
}

} // namespace zorvy
