/*
 * Carries out the provider's editing, deleting, change notices and the routing of calls to a
 * custom record source. An edit or insert sets the editing record, its two anchor records and the
 * inserting, changing and modified flags. Post and Cancel both end in ResetEditing, which clears
 * all of them and frees the saved copy. Steps that change the storage run between BeginUpdate and
 * EndUpdate, and a scope guard makes sure EndUpdate runs. Each call into the record source goes
 * through Source(). The Source* methods reload the controller after changing the source and then
 * find their record again by its handle.
 */
#include "controls/datacontroller/DataProvider.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataResources.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>

namespace zorvy {

// The saved copy is freed while the controller's storage is still reachable. Detaching here runs
// this class's own AllowsUnboundMode, because a destructor does not dispatch to derived overrides.
TcxCustomDataProvider::~TcxCustomDataProvider() {
    FreeSavedRecord();
    if (source_) SetCustomDataSource(nullptr);
}

void TcxCustomDataProvider::BeginEditRecord() {
    // A second Edit during an edit keeps the anchors and the saved copy as they are.
    if (IsEditing()) return;
    // Typing into the new-item row starts an insert.
    if (dataController_->IsNewItemRowActive() && !IsInserting()) {
        Insert();
        return;
    }
    // A negative answer means there is no record to edit, and the provider stays out of editing.
    int record = dataController_->GetRecordIndexToEdit();
    if (record < 0) return; // nothing to edit
    editingRecordIndex_ = record;
    prevAnchor_ = nextAnchor_ = cxNullEditingRecordIndex;
    TcxCustomDataControllerInfo& info = dataController_->GetDataControllerInfo();
    int row = info.GetFocusedRowIndex();
    // The anchor is the record of the row after the focused one, or the row before it when the
    // focused row is last. With rows 0..4, focusing row 2 gives nextAnchor the record of row 3,
    // and focusing row 4 gives prevAnchor the record of row 3. With a single row, prevAnchor is
    // the edited record itself.
    if (row >= 0 && row < info.GetRowCount() - 1)
        nextAnchor_ = info.GetRowInfo(row + 1).RecordIndex;
    else if (row >= 0)
        prevAnchor_ = info.GetRowInfo(row == 0 ? 0 : row - 1).RecordIndex;
    // The copy is what Cancel reads back into the record. An insert takes no copy, because Cancel
    // deletes an inserted record instead.
    if ((!IsActive() || IsSmartRefresh()) && !inserting_) SaveEditingRecord(record);
    dataController_->Change(dccUpdateRecord);
}

void TcxCustomDataProvider::BeginInsertRecord(bool append) {
    // An unbound insert that nothing has touched yet is kept, so a repeated Insert or Append opens
    // no second empty record.
    if (!IsActive() && IsInserting() && !changing_ && !modified_) return;
    // An unbound edit still open is posted first, after handing over pending editor values when a
    // change is in progress.
    if (IsEditing() && !IsActive()) {
        if (changing_) PostEditingData();
        Post();
    }
    dataController_->DoBeforeInsert();
    TcxCustomDataControllerInfo& info = dataController_->GetDataControllerInfo();
    int record;
    dataController_->BeginUpdate();
    const bool newItemRow = dataController_->GetUseNewItemRowForEditing();
    {
        TScopeGuard endUpdate{[&] { dataController_->EndUpdate(); }};
        int rows = info.GetRowCount();
        // The template is the record whose group values the new record takes over. It stays -1
        // when there is no record to copy from.
        int template_ = -1;
        if (newItemRow) {
            int focused = info.GetFocusedRecordIndex();
            template_ = focused >= 0 ? focused : (rows > 0 ? info.GetRowInfo(0).RecordIndex : -1);
            // The row takes the focus before the edit starts, so that the move posts nothing of it.
            dataController_->FocusNewItemRow(true);
            record = dataController_->GetNewItemRecordIndex();
            editingRecordIndex_ = record;
            prevAnchor_ = nextAnchor_ = cxNullEditingRecordIndex;
        } else if (append) {
            // Append takes the last row's record as its template and as the record above the new
            // one.
            template_ = rows > 0 ? info.GetRowInfo(rows - 1).RecordIndex : -1;
            record = dataController_->AppendRecord();
            editingRecordIndex_ = record;
            prevAnchor_ = template_ >= 0 ? template_ : cxNullEditingRecordIndex;
            nextAnchor_ = cxNullEditingRecordIndex;
        } else {
            // Insert places the record at the focused record's index. The focused record and all
            // records after it move down one, so the template and nextAnchor follow them. For
            // example, focused record 3 and InsertRecord(3) answering 3 give nextAnchor 4 and
            // template 4.
            info.ClearSelection();
            bool hadRecords = dataController_->GetRecordCount() > 0;
            int focused = info.GetFocusedRecordIndex();
            template_ = focused >= 0 ? focused : 0;
            record = dataController_->InsertRecord(hadRecords ? template_ : 0);
            editingRecordIndex_ = record;
            prevAnchor_ = cxNullEditingRecordIndex;
            nextAnchor_ = hadRecords ? template_ + (template_ >= record ? 1 : 0) : cxNullEditingRecordIndex;
            if (hadRecords && template_ >= record) ++template_;
        }
        std::vector<Variant> groupValues;
        if (template_ >= 0 && info.GetGrouping().GetCount() > 0)
            groupValues = dataController_->GetGroupValues(template_);
        InitInsertingRecord(record, groupValues);
        // The flags are set only after InitInsertingRecord. Values it assigns, or that the
        // new-record event assigns, therefore do not count as changes, and Post cancels an insert
        // that holds nothing else.
        changing_ = false;
        modified_ = false;
        inserting_ = true;
    }
    // This focus move runs after EndUpdate. The new-item row already took the focus before the
    // edit started.
    if (!newItemRow) dataController_->SetFocusedRecordIndex(record);
    dataController_->DoAfterInsert();
}

bool TcxCustomDataProvider::CanInitEditing(int recordIndex) {
    // This always answers true. If Edit starts no edit, the changing flag stays false.
    dataController_->CheckRecordIndex(recordIndex);
    if (!IsEditing()) Edit();
    if (IsEditing()) changing_ = true;
    return true;
}

// The new record joins the template's groups.
void TcxCustomDataProvider::InitInsertingRecord(int recordIndex, const std::vector<Variant>& groupValues) {
    TcxCustomDataControllerInfo& info = dataController_->GetDataControllerInfo();
    if (dataController_->GetOptions() & dcoAssignGroupingValues) {
        const int levels = std::min(info.GetGrouping().GetCount(), static_cast<int>(groupValues.size()));
        for (int level = 0; level < levels; ++level)
            SetValue(recordIndex, info.GetGrouping().GetItem(level).Field, groupValues[static_cast<size_t>(level)]);
    }
    dataController_->DoNewRecord(recordIndex);
}

void TcxCustomDataProvider::GetEditValue(int recordIndex, TcxCustomDataField* field, Variant& value, int /*kind*/) {
    // The null index means no edit is running. The value is cleared before the error is raised.
    if (recordIndex == cxNullEditingRecordIndex) {
        value.SetNull();
        RaiseDataControllerError(cxSDataRecordIndexError);
    }
    value = dataController_->GetFieldValue(recordIndex, field);
}

void TcxCustomDataProvider::Post() {
    if (!IsEditing()) return;
    bool posted = false;
    int postedRecord = -1;
    {
        dataController_->BeginUpdate();
        TScopeGuard endUpdate{[&] { dataController_->EndUpdate(); }};
        // Pending editor values are taken first, so the modified and changing checks below include
        // them.
        UpdateData();
        // An edit is always posted. An insert is posted only if something changed it.
        if (!inserting_ || modified_ || changing_) {
            dataController_->DoBeforePost();
            postedRecord = editingRecordIndex_;
            if (IsEditingNewItemRecord()) {
                // A real record takes the new-item row's values.
                {
                    // While a source is attached, the append can make the source report a change.
                    // With this flag set, that report ends only the changing mark and not the
                    // edit, so the internal record still exists when its values are read below.
                    dataChangedLocked_ = HasActiveSource();
                    TScopeGuard clearDataChangedLocked{[&] { dataChangedLocked_ = false; }};
                    postedRecord = dataController_->AppendRecord();
                }
                insertedRecordIndex_ = postedRecord;
                if (postedRecord >= 0) dataController_->ReadRecordValues(editingRecordIndex_, postedRecord);
            }
            // ResetEditing comes after the copy, because it frees the new-item row's internal
            // record.
            ResetEditing();
            posted = true;
        } else {
            Cancel(); // an insert nobody changed
        }
        // After a cancelled insert, postedRecord is still -1.
        dataController_->DataChanged(dcsRecord, -1, postedRecord);
    }
    // The after-post event fires after EndUpdate, and never for an insert that was cancelled
    // instead.
    if (posted) dataController_->DoAfterPost();
}

void TcxCustomDataProvider::Cancel() {
    if (!IsEditing()) return;
    dataController_->DoBeforeCancel();
    {
        dataController_->BeginUpdate();
        TScopeGuard endUpdate{[&] { dataController_->EndUpdate(); }};
        int record = editingRecordIndex_;
        if (IsEditingNewItemRecord()) {
            // ResetEditing frees the new-item record with the values typed into it.
        } else if (record >= 0 && record < dataController_->GetRecordCount()) {
            // An inserted record is removed. An edited record gets its values back only when a
            // copy was saved, since index 0 means no copy.
            if (inserting_) {
                dataController_->DeleteRecord(record);
            } else if (savedRecordIndex_ != 0) {
                dataController_->ReadRecordValues(savedRecordIndex_, record);
                dataController_->DataChanged(dcsRecord, -1, record);
            }
        }
        ResetEditing();
    }
    dataController_->DoAfterCancel();
}

// Editors hand their pending values over here; the unbound controller has none of its own.
void TcxCustomDataProvider::UpdateData() {}

void TcxCustomDataProvider::PostEditingData() {
    UpdateData();
    ResetChanging();
}

bool TcxCustomDataProvider::SetEditValue(int recordIndex, TcxCustomDataField* field, const Variant& value,
                                         int kind) {
    // For kinds other than 1, an empty string is stored as it is. The record counts as modified
    // even when the value did not change.
    bool emptyText = kind == 1 && value.IsString() && value.RawString().empty();
    SetValue(recordIndex, field, emptyText ? Variant::Null() : value);
    modified_ = true;
    return true;
}

void TcxCustomDataProvider::SetValue(int recordIndex, TcxCustomDataField* field, const Variant& value) {
    // The field's index is the item index the controller stores values under.
    dataController_->SetValue(recordIndex, field->GetIndex(), value);
}

bool TcxCustomDataProvider::IsEditingNewItemRecord() const {
    // The new-item row's record is internal, so its index is negative, and it must be the one the
    // controller currently holds.
    return IsEditing() && editingRecordIndex_ < 0 && editingRecordIndex_ == dataController_->PeekNewItemRecordIndex();
}

void TcxCustomDataProvider::ResetEditing() {
    // The internal record is removed from the storage before the controller forgets its index.
    if (IsEditingNewItemRecord()) {
        dataController_->GetStorage().RemoveStorageRecord(editingRecordIndex_);
        dataController_->ForgetNewItemRecord();
    }
    editingRecordIndex_ = prevAnchor_ = nextAnchor_ = cxNullEditingRecordIndex;
    inserting_ = changing_ = modified_ = false;
    FreeSavedRecord();
}

void TcxCustomDataProvider::ForgetEditingRecord() {
    ResetEditing();
}

void TcxCustomDataProvider::SaveEditingRecord(int recordIndex) {
    TcxDataStorage& storage = dataController_->GetStorage();
    // One internal record is allocated for the first saved copy and reused by later edits until
    // FreeSavedRecord. Index 0 marks that none is allocated.
    if (savedRecordIndex_ == 0) savedRecordIndex_ = storage.AllocInternalRecord();
    dataController_->ReadRecordValues(recordIndex, savedRecordIndex_);
}

void TcxCustomDataProvider::FreeSavedRecord() {
    if (savedRecordIndex_ == 0) return;
    dataController_->GetStorage().FreeInternalRecord(savedRecordIndex_);
    savedRecordIndex_ = 0;
}

// ---- deleting ----

bool TcxCustomDataProvider::CanDelete() const {
    return dataController_->GetRecordCount() > 0;
}

bool TcxCustomDataProvider::BeforeDeleteFocused() {
    TcxCustomDataControllerInfo& info = dataController_->GetDataControllerInfo();
    int row = info.GetFocusedRowIndex();
    if (row < 0) return false;
    // The nearest record is chosen only when the focused row is going away: there is no
    // multi-selection, nothing is selected, or the focused row is among the selected rows. It
    // becomes -1 when the nearest row is the focused row itself.
    if (!dataController_->GetMultiSelect() || info.GetSelectedCount() == 0 || info.IsRowSelected(row)) {
        int nearest = info.GetNearestRowIndex(row);
        dataController_->SetNearestRecordIndex(
            nearest >= 0 && nearest != row ? info.GetRowInfo(nearest).RecordIndex : -1);
    }
    return true;
}

int TcxCustomDataProvider::Delete() {
    int record = dataController_->GetFocusedRecordIndex();
    // With no focused record, nothing is deleted and no delete events fire.
    if (record < 0) return -1;
    dataController_->DoBeforeDelete(record);
    BeforeDeleteFocused();
    // The records after the deleted one move up by one: the nearest record with them.
    int nearest = dataController_->GetNearestRecordIndex();
    if (nearest > record) dataController_->SetNearestRecordIndex(nearest - 1);
    dataController_->DeleteRecord(record);
    dataController_->FocusNearestRecord();
    dataController_->DoAfterDelete();
    return record;
}

void TcxCustomDataProvider::DeleteRecords(std::vector<int> records) {
    // Sorting and removing duplicates make each record go only once. Deleting from the highest
    // index down keeps the lower indexes valid.
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    // The nearest record moves up by one for every record deleted before it.
    if (int nearest = dataController_->GetNearestRecordIndex(); nearest >= 0)
        dataController_->SetNearestRecordIndex(
            nearest - static_cast<int>(std::upper_bound(records.begin(), records.end(), nearest) - records.begin()));
    {
        dataController_->BeginUpdate();
        TScopeGuard endUpdate{[&] { dataController_->EndUpdate(); }};
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            dataController_->DoBeforeDelete(*it);
            dataController_->DeleteRecord(*it);
            dataController_->DoAfterDelete();
        }
        // The selection is cleared because its record indexes no longer hold after the deletes.
        dataController_->GetDataControllerInfo().ClearSelection();
    }
    dataController_->FocusNearestRecord();
}

void TcxCustomDataProvider::DeleteSelection() {
    TcxCustomDataControllerInfo& info = dataController_->GetDataControllerInfo();
    std::vector<int> records;
    for (int i = 0; i < info.GetSelectedCount(); ++i) {
        const TcxDataSelectionItem& item = info.GetSelection().GetItem(i);
        // An item with a level of 0 or more is a record row. Otherwise its RecordIndex is a group
        // index.
        if (item.Level >= 0) {
            records.push_back(item.RecordIndex);
            continue;
        }
        // Every record of a selected group row.
        const TcxDataGroups& groups = info.GetGroups();
        int deepest = groups.GetLevelCount() - 1, index = item.RecordIndex;
        // The loop walks from the selected group through the following groups while they are
        // deeper, which are its subgroups. It collects the record-list range of each group on the
        // deepest level. For example, level-0 group 4 with deepest-level groups 5 and 6, followed
        // by level-0 group 7, gives the records of groups 5 and 6.
        for (int g = index;
             g < groups.GetCount() && (g == index || groups.GetItem(g)->Level > groups.GetItem(index)->Level);
             ++g)
            if (groups.GetItem(g)->Level == deepest)
                for (int p = groups.GetItem(g)->BeginIndex; p <= groups.GetItem(g)->EndIndex; ++p)
                    records.push_back(info.GetRecordListItem(p));
    }
    // With no focused row, BeforeDeleteFocused answers false and the nearest record is left as it
    // was.
    if (!records.empty() && BeforeDeleteFocused()) {
        // The nearest row may be selected too; then fall back to the last row's record.
        int nearest = dataController_->GetNearestRecordIndex();
        if (std::find(records.begin(), records.end(), nearest) != records.end())
            dataController_->SetNearestRecordIndex(-1);
    }
    DeleteRecords(std::move(records));
}

// ---- notifications ----

void TcxCustomDataProvider::DataChanged(TcxDataChangeScope scope, int itemIndex, int recordIndex) {
    if (!IsNotificationsLocked()) dataController_->DataChanged(scope, itemIndex, recordIndex);
    // During a new-item-row post's append only the changing mark is reset. This keeps the editing
    // record for the value copy that follows.
    if (dataChangedLocked_)
        ResetChanging();
    else
        ResetEditing();
}

void TcxCustomDataProvider::LayoutChanged(int kind) {
    dataController_->LayoutChanged(static_cast<unsigned>(kind));
}

void TcxCustomDataProvider::GetBufferValue(int /*rowIndex*/, TcxCustomDataField* /*field*/, Variant& value) {
    // The base keeps no buffered rows, so each buffered value is Null and each text is empty.
    value.SetNull();
}

void TcxCustomDataProvider::GetBufferDisplayText(int /*rowIndex*/, TcxCustomDataField* /*field*/,
                                                 std::string& text) {
    text.clear();
}

// ---- the custom record source ----

TcxCustomRecordSource& TcxCustomDataProvider::Source() const {
    // The source must be attached, because this dereferences it. Every caller checks source_
    // before calling.
    source_->currentProvider_ = const_cast<TcxCustomDataProvider*>(this);
    return *source_;
}

void TcxCustomDataProvider::SetCustomDataSource(TcxCustomRecordSource* source) {
    // Attaching the current source again does nothing, so it does not restructure the data.
    if (!AllowsUnboundMode() || source_ == source) return;
    if (source_) {
        // The provider leaves the source's list. If it was the default provider, the first
        // remaining provider becomes the default, or none is left.
        auto& list = source_->providers_;
        list.erase(std::find(list.begin(), list.end(), this));
        if (source_->currentProvider_ == this) source_->currentProvider_ = nullptr;
        if (source_->defaultProvider_ == this)
            source_->defaultProvider_ = list.empty() ? nullptr : list.front();
    }
    source_ = source;
    if (source_) {
        source_->providers_.push_back(this);
        // The first provider attached to a source becomes its default provider.
        if (!source_->defaultProvider_) source_->defaultProvider_ = this;
    }
    // The fields and records are rebuilt for the new source, except while the controller is being
    // destroyed.
    if (!dataController_->IsDestroying()) dataController_->RestructData();
}

bool TcxCustomDataProvider::HasDetailRecords(int recordIndex, int relationIndex) {
    return source_ && Source().GetDetailHasChildren(recordIndex, relationIndex);
}

TcxDataRecordHandle TcxCustomDataProvider::SourceAppendRecordHandle() {
    return source_ ? Source().AppendRecord() : nullptr;
}

std::unique_ptr<TcxValueDefReader> TcxCustomDataProvider::CreateValueDefReader() {
    return std::make_unique<TcxValueDefReader>();
}

int TcxCustomDataProvider::StoreRecordHandle(TcxDataRecordHandle handle) {
    // Without a source no record is stored, and the answer is -1.
    if (!source_) return -1;
    return dataController_->AppendRecordHandle(handle);
}

void TcxCustomDataProvider::LoadSourceRecords() {
    if (source_) Source().LoadRecordHandles();
}

TcxDataRecordHandle TcxCustomDataProvider::GetSourceRecordHandle(int recordIndex) const {
    return dataController_->GetRecordHandle(recordIndex);
}

int TcxCustomDataProvider::IndexOfRecordHandle(TcxDataRecordHandle handle) const {
    // This is a linear search over all records and answers -1 when no record holds the handle.
    for (int r = 0; r < dataController_->GetRecordCount(); ++r)
        if (GetSourceRecordHandle(r) == handle) return r;
    return -1;
}

int TcxCustomDataProvider::SourceAppendRecord() {
    if (!source_) return -1;
    TcxDataRecordHandle handle = Source().AppendRecord();
    // ReloadData rebuilds the records, so the new record's index is found again by its handle.
    dataController_->ReloadData();
    return IndexOfRecordHandle(handle);
}

int TcxCustomDataProvider::SourceInsertRecord(int recordIndex) {
    if (!source_) return -1;
    TcxCustomRecordSource& source = Source();
    // The new record goes before the given record only if the source can insert and the index is
    // in range. Otherwise it is appended, as when the index equals the record count.
    TcxDataRecordHandle handle = source.CanInsertRecord() && recordIndex < dataController_->GetRecordCount()
                                     ? source.InsertRecord(GetSourceRecordHandle(recordIndex))
                                     : source.AppendRecord();
    dataController_->ReloadData();
    return IndexOfRecordHandle(handle);
}

// The keys are taken while every held handle is still alive.
void TcxCustomDataProvider::SourceDeleteRecord(int recordIndex) {
    if (!source_) return;
    dataController_->BeginUpdate();
    dataController_->BeginKeepingKeys();
    // The keys stop being kept before the update ends, which is the reverse of the order they
    // started in.
    TScopeGuard endKeepingKeys{[&] {
        dataController_->EndKeepingKeys();
        dataController_->EndUpdate();
    }};
    Source().DeleteRecord(GetSourceRecordHandle(recordIndex));
    dataController_->ReloadData();
}

void TcxCustomDataProvider::SourceSetRecordCount(int count) {
    if (!source_) return;
    Source().SetRecordCount(count);
    dataController_->ReloadData();
}

void TcxCustomDataProvider::GetValue(int recordIndex, TcxCustomDataField* field, Variant& value) {
    // Without a source each value is Null.
    if (!source_) {
        value.SetNull();
        return;
    }
    TcxCustomRecordSource& source = Source();
    source.GetValue(GetSourceRecordHandle(recordIndex), source.GetItemHandle(field->GetIndex()), value);
}

void TcxCustomDataProvider::SetSourceValue(int recordIndex, TcxCustomDataField* field, const Variant& value) {
    if (!source_) return;
    TcxCustomRecordSource& source = Source();
    source.SetValue(GetSourceRecordHandle(recordIndex), source.GetItemHandle(field->GetIndex()), value);
}

void TcxCustomDataProvider::GetDisplayText(int recordIndex, TcxCustomDataField* field, std::string& text) {
    // The text is cleared first, so it stays empty without a source or when the source leaves it
    // unset.
    text.clear();
    if (!source_) return;
    TcxCustomRecordSource& source = Source();
    source.GetDisplayText(GetSourceRecordHandle(recordIndex), source.GetItemHandle(field->GetIndex()), text);
}

bool TcxCustomDataProvider::SupportsRecordIds() const {
    return source_ && Source().SupportsRecordIds();
}

void TcxCustomDataProvider::GetRecordId(int recordIndex, Variant& value) {
    // The id stays Null unless the source fills it.
    value.SetNull();
    if (source_) Source().GetRecordId(GetSourceRecordHandle(recordIndex), value);
}

bool TcxCustomDataProvider::IsCustomSorting() const {
    return source_ && Source().IsCustomSorting();
}

void TcxCustomDataProvider::CustomSort() {
    if (source_) Source().CustomSort();
}

bool TcxCustomDataProvider::IsCustomCompare() const {
    return source_ && Source().IsCustomCompare();
}

bool TcxCustomDataProvider::IsNativeCompare() const {
    return source_ && Source().IsNativeCompare();
}

int TcxCustomDataProvider::CompareRecords(int record1, int record2, TcxCustomDataField* field) {
    TcxValueDef* def = field->ValueDefinition();
    // A field with no value definition compares as equal.
    if (!def) return 0;
    TcxDataStorage& storage = dataController_->GetStorage();
    auto prepare = [&](int record, const void*& data) {
        // The lambda answers whether the value is null. Internal records, which have negative
        // indexes, are prepared by the storage. Source records are null when the source gives no
        // compare data.
        if (record < 0) return storage.PrepareCompare(record, def, data);
        TcxCustomRecordSource& source = Source();
        data = nullptr;
        return !source.GetInfoForCompare(GetSourceRecordHandle(record),
                                         source.GetItemHandle(field->GetIndex()), data);
    };
    const void* data1;
    const void* data2;
    bool null1 = prepare(record1, data1), null2 = prepare(record2, data2);
    return def->CompareNullable(null1, null2, data1, data2);
}

int TcxCustomDataProvider::SourceCompareRecords(int record1, int record2, TcxCustomDataField* field) {
    // Without a source, every pair of records compares as equal.
    if (!source_) return 0;
    TcxCustomRecordSource& source = Source();
    return source.CompareRecords(GetSourceRecordHandle(record1), GetSourceRecordHandle(record2),
                                 source.GetItemHandle(field->GetIndex()));
}

} // namespace zorvy
