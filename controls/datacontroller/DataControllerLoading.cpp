// Records loaded one at a time: the loading bracket, records appended from the provider or from a
// reader, copies of one record's values into another, and the notifier that hears of freed
// components.
#include "controls/datacontroller/DataController.h"

#include "controls/datacontroller/DataReaders.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

void TcxDataControllerNotifier::Notification(TComponent* component, TOperation operation) {
    // The base class is called first. Removals are passed to the controller, except the notifier's
    // own removal while it is being destroyed.
    TComponent::Notification(component, operation);
    if (operation == opRemove && !(component == this && HasState(csDestroying)))
        dataController_->RemoveNotification(component);
}

void TcxCustomDataController::BeginLoad() {
    // Opens a bracket that EndLoad closes in the opposite order.
    provider_->LockNotifications();
    provider_->SavePos();
    storage_->StartLoading();
}

void TcxCustomDataController::EndLoad() {
    storage_->FinishLoading();
    provider_->RestorePos();
    provider_->UnlockNotifications();
    // Once loading has finished, the focus is matched to the record again and the data refreshed.
    SyncFocusedRecord();
    DoRefresh();
}

int TcxCustomDataController::LoadRecords() {
    const bool wasSmartLoad = inSmartLoad_;
    inSmartLoad_ = true;
    int record = -1;
    {
        // The guard puts back the outer value even on a throw, so nested loads keep the flag set
        // until the outermost one returns.
        TScopeGuard restoreInSmartLoad{[&] { inSmartLoad_ = wasSmartLoad; }};
        if (IsProviderMode()) {
            record = provider_->StoreRecordHandle(provider_->SourceAppendRecordHandle());
            // A negative handle index means nothing was appended and no change is reported.
            if (record >= 0) DataChanged(dcsRecordsAdded, -1, -1);
        } else {
            std::unique_ptr<TcxValueDefReader> reader = provider_->CreateValueDefReader();
            record = AppendRecordFromReader(*reader);
        }
    }
    return record;
}

int TcxCustomDataController::AppendRecordFromReader(TcxValueDefReader& reader) {
    if (IsProviderMode()) {
        int record = provider_->StoreRecordHandle(provider_->SourceAppendRecordHandle());
        if (record < 0) return record;
        for (int i = 0; i < GetItemCount(); ++i) {
            TcxCustomDataField* field = fields_->GetItem(i);
            TcxValueDef* def = field->ValueDefinition();
            // Fields without a value definition, or ones the reader skips, are left unset in the
            // source.
            if (!def || reader.SkipsValueDef(def)) continue;
            Variant value;
            reader.ReadValue(def, value);
            provider_->SetSourceValue(record, field, value);
        }
        DataChanged(dcsRecordsAdded, -1, -1);
        return record;
    }
    int record = storage_->AddStorageRecord();
    storage_->FillRecord(record, reader);
    // In storage mode the record index is returned after the saved position has been synced.
    SyncSavedPosition(record);
    DataChanged(dcsRecordsAdded, -1, -1);
    return record;
}

void TcxCustomDataController::ReadRecordValues(int sourceRecord, int destRecord) {
    // In provider mode, with a destination record, the values are written into the source one
    // definition at a time.
    if (IsProviderMode() && destRecord >= 0) {
        // The source keeps the values of its records.
        for (int i = 0; i < storage_->GetValueDefs().GetCount(); ++i)
            ReadStoredValue(storage_->GetValueDefs().GetItem(i), sourceRecord, destRecord);
    } else {
        TcxValueDefRecordReader reader(this, sourceRecord);
        storage_->FillRecord(destRecord, reader);
    }
    // A negative destination reports no change.
    if (destRecord >= 0) DataChanged(dcsRecord, -1, -1);
}

void TcxCustomDataController::ReadStoredValue(TcxValueDef* def, int sourceRecord, int destRecord) {
    auto* field = static_cast<TcxCustomDataField*>(def->GetLink());
    // The definition's link is taken as a field, and internal fields are not written to the
    // source.
    if (field->IsInternal()) return;
    provider_->SetSourceValue(destRecord, field, storage_->GetValue(sourceRecord, def));
}

} // namespace zorvy
