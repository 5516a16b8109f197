// Editing through the provider: which operations are allowed, the edit state, edit values, and
// posting and cancelling that survive what their handlers do.
#include "controls/datacontroller/DataController.h"

#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

// Each of these three calls does nothing when the provider refuses the operation, so callers need
// not check first.
void TcxCustomDataController::Edit() {
    if (provider_->CanModify()) provider_->Edit();
}

void TcxCustomDataController::Append() {
    if (provider_->CanAppend()) provider_->Append();
}

void TcxCustomDataController::Insert() {
    if (provider_->CanInsert()) provider_->Insert();
}

void TcxCustomDataController::Post() {
    // The link is added before posting, and the guard runs even when Post or one of its handlers
    // throws. If the link's Ref is set at that point, the provider also forgets its inserted
    // record index.
    TcxDataListenerLink* link = AddListenerLink();
    TScopeGuard removeListenerLink{[&] {
        if (link->Ref) provider_->ResetInsertedRecordIndex();
        RemoveListenerLink(link); // frees it also when a handler destroyed the controller
    }};
    if (provider_->IsEditing()) provider_->Post();
}

void TcxCustomDataController::Cancel() {
    // A Cancel reached again from a handler of this one returns at once. The guard clears the flag
    // even when cancelling throws.
    if (inCancel_) return;
    inCancel_ = true;
    TScopeGuard clearInCancel{[&] { inCancel_ = false; }};
    int row = GetFocusedRowIndex();
    if (provider_->IsEditing()) provider_->Cancel();
    // Cancelling can remove a row, so the saved row is clamped. With 5 rows left and row 5
    // focused, focus moves to row 4; with no rows left, it moves to -1.
    if (row > GetRowCount() - 1) row = GetRowCount() - 1;
    if (!info_->IsCalculating()) ChangeFocusedRowIndex(row);
}

void TcxCustomDataController::DeleteFocused() {
    const int row = GetFocusedRowIndex();
    if (row < 0 || !provider_->CanDelete()) return;
    // A row whose level is at or below every grouping level is a data row, so the provider's own
    // Delete removes it. A group row instead has every record under it deleted.
    if (GetRowInfo(row).Level >= GetGroupingItemCount()) {
        provider_->Delete();
        return;
    }
    std::vector<int> records;
    groups_.CollectRecordIndexesOfRow(records, row);
    // nearestRecordIndex_ is reset to -1 once the records are deleted, also when deletion throws.
    TScopeGuard forgetNearestRecord{[&] { nearestRecordIndex_ = -1; }};
    provider_->BeforeDeleteFocused();
    provider_->DeleteRecords(std::move(records));
}

void TcxCustomDataController::DeleteSelection() {
    if (GetSelectedCount() == 0 || !provider_->CanDelete()) return;
    // A single selection goes through DeleteFocused, so a selected group row still deletes all its
    // records.
    if (IsSingleSelection())
        DeleteFocused();
    else
        provider_->DeleteSelection();
}

unsigned TcxCustomDataController::GetEditState() const {
    unsigned state = 0;
    // Inserting takes precedence over editing. With neither, the result is 0 and the changing and
    // modified bits are never added.
    if (provider_->IsInserting())
        state = dceInsert;
    else if (provider_->IsEditing())
        state = dceEdit;
    if (state == 0) return 0;
    if (provider_->IsChanging()) state |= dceChanging;
    if (provider_->IsModified()) state |= dceModified;
    return state;
}

unsigned TcxCustomDataController::GetEditOperations() const {
    unsigned operations = 0;
    if (provider_->CanAppend()) operations |= dceoAppend;
    if (provider_->CanDelete()) operations |= dceoDelete;
    if (provider_->CanModify()) operations |= dceoEdit;
    if (provider_->CanInsert()) operations |= dceoInsert;
    // dceoShowEdit does not come from a Can check: it is set when the provider is inactive or in
    // sync mode.
    if (!provider_->IsActive() || provider_->IsSyncMode()) operations |= dceoShowEdit;
    return operations;
}

bool TcxCustomDataController::CanEditItem(int itemIndex) {
    CheckItemIndex(itemIndex);
    TcxCustomDataField* field = GetItemField(itemIndex);
    // Either the provider or the field may allow modification; only when both refuse is the item
    // locked.
    if (!provider_->CanModify() && !field->CanModify()) return false;
    // The item says how it edits (its value, or the text its editor formats); the field decides.
    if (!field->CanModifyAs(IsItemEditable(itemIndex))) return false;
    // Last, the provider must accept starting an edit on the record that GetEditingRecordIndex
    // would name.
    return provider_->CanInitEditing(GetEditingRecordIndex());
}

bool TcxCustomDataController::SetEditValue(int itemIndex, const Variant& value, int kind) {
    if (!CanEditItem(itemIndex)) return false;
    bool stored = provider_->SetEditValue(GetEditingRecordIndex(), GetItemField(itemIndex), value, kind);
    // With immediate posting, a value the provider stored is posted at once. A refused value is
    // not posted.
    if (stored && IsImmediatePost()) Post();
    return stored;
}

Variant TcxCustomDataController::GetEditValue(int itemIndex, int kind) {
    CheckItemIndex(itemIndex);
    // The new item row has no value until its edit begins, so it reads as Null.
    if (useNewItemRowForEditing_ && IsNewItemRowActive() && !provider_->IsEditing()) return Variant::Null();
    Variant value;
    provider_->GetEditValue(GetEditingRecordIndex(), GetItemField(itemIndex), value, kind);
    return value;
}

int TcxCustomDataController::GetEditingRecordIndex() {
    // While editing, this is the provider's edited record. Otherwise it is the record an edit
    // would start on: the new item row's record, the focused record, or cxNullEditingRecordIndex
    // when no row is focused.
    return provider_->IsEditing() ? provider_->GetEditingRecordIndex() : GetRecordIndexToEdit();
}

int TcxCustomDataController::GetRecordIndexToEdit() {
    if (IsNewItemRowActive()) return GetNewItemRecordIndex();
    return GetFocusedRowIndex() < 0 ? cxNullEditingRecordIndex : GetFocusedRecordIndex();
}

} // namespace zorvy
