// Moving the focus, the bookmark and the selection as a view asks for them.
#include "controls/datacontroller/DataController.h"

#include "platform/rtl/ScopeGuard.h"

#include <algorithm>

namespace zorvy {

// ---- focus ----

bool TcxCustomDataController::ChangeFocusedRowIndex(int rowIndex) {
    // In sync mode a move to another row first asks CanLeaveRecord; if that refuses, the focus
    // stays where it is and the call answers false. Asking for the row that is already focused
    // skips the check.
    if (provider_->IsSyncMode() && rowIndex != GetFocusedRowIndex() && !CanLeaveRecord()) return false;
    // A detail's pending edit ends before its master record loses the focus.
    if (rowIndex != GetFocusedRowIndex()) CheckDetailsBrowseMode();
    {
        // The inner block makes the guard run EndUpdate as the block closes, even if
        // ChangeFocusedRow throws. So the update has ended before the detail focus is synchronized
        // below.
        BeginUpdate();
        TScopeGuard endUpdate{[&] { EndUpdate(); }};
        info_->ChangeFocusedRow(rowIndex, false);
    }
    // Details follow only a focused record. A focus cleared to row -1 gives record -1, and nothing
    // is synchronized.
    if (provider_->IsSyncMode() && IsDetailFocusSynchronized() && GetFocusedRecordIndex() >= 0)
        SyncDetailFocus(GetFocusedRecordIndex());
    return true;
}

bool TcxCustomDataController::CanFocusRecord(int recordIndex) {
    // A pending edit of another record is posted only when the provider is not active. The method
    // answers true in every case.
    if (!provider_->IsActive() && provider_->IsEditing() && recordIndex != provider_->GetEditingRecordIndex())
        Post();
    return true;
}

bool TcxCustomDataController::ChangeFocusedRecordIndex(int recordIndex) {
    // Only a real record index is checked. Any negative index asks for no focus at all.
    if (recordIndex >= 0) CheckRecordIndex(recordIndex);
    // For example, record 12 maps to whatever row shows it (the true flag is passed through to the
    // row lookup). Record -1 maps to row -1, which removes the focus.
    int row = recordIndex < 0 ? -1 : info_->GetRowIndexByRecordIndex(recordIndex, true);
    return ChangeFocusedRowIndex(row);
}

void TcxCustomDataController::CheckFocusedRow() {
    // Nothing focused gets the first row. The active new-item row is left alone, because it holds
    // the focus while no record is focused.
    if (GetFocusedRowIndex() < 0 && !IsNewItemRowActive()) ChangeFocusedRowIndex(0);
}

int TcxCustomDataController::GetProviderFocusedRecordIndex() const {
    // An active provider in sync mode has its own current record, and that one is answered instead
    // of the grid's.
    if (provider_->IsActive() && provider_->IsSyncMode()) return provider_->GetFocusedRecordIndex();
    return GetFocusedRecordIndex();
}

void TcxCustomDataController::GotoFirst() {
    ChangeFocusedRowIndex(0);
}

void TcxCustomDataController::GotoLast() {
    ChangeFocusedRowIndex(GetRowCount() - 1);
}

void TcxCustomDataController::GotoNext() {
    // No upper bound is applied here. With nothing focused (-1), this asks for row 0.
    ChangeFocusedRowIndex(GetFocusedRowIndex() + 1);
}

void TcxCustomDataController::GotoPrev() {
    // The result is clamped at the first row: from row 0 or from no focus (-1), this asks for row
    // 0.
    ChangeFocusedRowIndex(std::max(GetFocusedRowIndex() - 1, 0));
}

void TcxCustomDataController::MoveBy(int distance) {
    // Only the lower bound is clamped. For example, from row 2 with distance -5 the target is 0,
    // not -3.
    ChangeFocusedRowIndex(std::max(GetFocusedRowIndex() + distance, 0));
}

bool TcxCustomDataController::IsBOF() const {
    // An empty list counts as both BOF and EOF. With rows present but nothing focused (-1), this
    // is false.
    return GetRowCount() == 0 || GetFocusedRowIndex() == 0;
}

bool TcxCustomDataController::IsEOF() const {
    // For example, with 5 rows, focus on row 4 is EOF.
    return GetRowCount() == 0 || GetFocusedRowIndex() == GetRowCount() - 1;
}

void TcxCustomDataController::LockGridModeNotify() {
    // Lock and unlock must be paired. Unlock undoes these two steps in the reverse order.
    ++gridModeNotifyLockCount_;
    provider_->BeginLocating();
}

void TcxCustomDataController::UnlockGridModeNotify() {
    provider_->EndLocating();
    --gridModeNotifyLockCount_;
}

// ---- rows ----

// A group row's item is the one grouped at its level; the new-item record (internal, never 0) has
// no group.
static bool IsGroupRowOf(const TcxCustomDataController& dc, const TcxDataRowInfo& rowInfo) {
    // A value of 0 means there is no new-item record. In that case no row is excluded as the
    // new-item row.
    const int newItemRecord = dc.PeekNewItemRecordIndex();
    // For example, with 2 grouping items, rows at levels 0 and 1 are group rows and level 2 holds
    // data rows.
    return rowInfo.Level < dc.GetGroupingItemCount() && (newItemRecord == 0 || rowInfo.RecordIndex != newItemRecord);
}

std::string TcxCustomDataController::GetRowDisplayText(const TcxDataRowInfo& rowInfo, int& itemIndex) const {
    // itemIndex is in-out: for a group row it is replaced by the grouping item's index, so the
    // caller learns which item the text came from.
    if (IsGroupRowOf(*this, rowInfo)) itemIndex = GetGroupingField(rowInfo.Level)->GetIndex();
    return GetDisplayText(rowInfo.RecordIndex, itemIndex);
}

Variant TcxCustomDataController::GetRowValue(const TcxDataRowInfo& rowInfo, int itemIndex) const {
    // As with the text, a group row answers the value of its grouping item, whatever item was
    // asked for.
    if (IsGroupRowOf(*this, rowInfo)) itemIndex = GetGroupingField(rowInfo.Level)->GetIndex();
    return GetValue(rowInfo.RecordIndex, itemIndex);
}

void TcxCustomDataController::ForEachRow(bool selectedOnly,
                                         const std::function<void(int rowIndex, const TcxDataRowInfo&)>& proc) {
    if (selectedOnly) {
        // Going through GetSelectedCount and GetSelectedRowIndex makes single-select mode visit
        // just the focused row, and only when focused-selected holds.
        for (int i = 0; i < GetSelectedCount(); ++i) {
            const int row = GetSelectedRowIndex(i);
            proc(row, GetRowInfo(row));
        }
        return;
    }
    for (int row = 0; row < GetRowCount(); ++row)
        proc(row, GetRowInfo(row));
}

int TcxCustomDataController::GetLastRowRecordIndex() const {
    // An empty list gives -1.
    return GetRowCount() > 0 ? GetRowInfo(GetRowCount() - 1).RecordIndex : -1;
}

// ---- bookmark ----

bool TcxCustomDataController::SetBookmark() {
    int record = GetFocusedRecordIndex();
    // Returning false on an unchanged bookmark lets DoSetBookmark skip the dccBookmark notice.
    // With nothing focused, the bookmark becomes -1.
    if (record == bookmarkRecordIndex_) return false;
    bookmarkRecordIndex_ = record;
    return true;
}

void TcxCustomDataController::GotoBookmark() {
    // This goes through the focus path, so sync mode can refuse the jump.
    ChangeFocusedRecordIndex(bookmarkRecordIndex_);
}

bool TcxCustomDataController::IsBookmarkLost(int recordIndex) const {
    // The bookmark is lost when the given record (-1: none) is the bookmarked one, or when the
    // bookmarked record has left the filtered list.
    if (recordIndex != -1 && recordIndex == bookmarkRecordIndex_) return true;
    return GetFilteredIndexByRecordIndex(bookmarkRecordIndex_) < 0;
}

void TcxCustomDataController::CheckBookmark(int recordIndex) {
    if (IsBookmarkAvailable() && IsBookmarkLost(recordIndex)) {
        ClearBookmark();
        // From inside the row pipeline's update the notice goes out with the update's own.
        pendingChanges_ |= dccBookmark;
        // While the row info is calculating, the flagged change waits for that update to apply it.
        if (!info_->IsCalculating()) ApplyChanges();
    }
}

bool TcxCustomDataController::IsBookmarkRow(int rowIndex) const {
    return IsBookmarkAvailable() && GetRowInfo(rowIndex).RecordIndex == bookmarkRecordIndex_;
}

void TcxCustomDataController::DoSetBookmark() {
    if (SetBookmark()) Change(dccBookmark);
}

void TcxCustomDataController::DoClearBookmark() {
    if (!IsBookmarkAvailable()) return;
    ClearBookmark();
    Change(dccBookmark);
}

void TcxCustomDataController::DoGotoBookmark() {
    if (IsBookmarkAvailable()) GotoBookmark();
}

// ---- selection ----
// With single selection only the focused row counts as selected, while focused-selected holds.

void TcxCustomDataController::SetMultiSelect(bool value) {
    if (multiSelect_ == value) return;
    multiSelect_ = value;
    // Either switch resets focused-selected to true. The lock turns the changes below into one
    // update.
    focusedSelected_ = true;
    LockUpdate();
    TScopeGuard unlockUpdate{[&] { UnlockUpdate(); }};
    // Leaving multi-select drops the stored selection. Entering it stores the focused row as
    // selected, which matches what single-select showed.
    if (!value)
        ClearSelection();
    else if (GetFocusedRowIndex() >= 0)
        info_->ChangeRowSelection(GetFocusedRowIndex(), true);
}

void TcxCustomDataController::SetFocusedSelected(bool value) {
    // The flag counts only in single-select mode. The notice goes out only when a row is focused
    // and so changes its look.
    if (multiSelect_ || focusedSelected_ == value) return;
    focusedSelected_ = value;
    if (GetFocusedRowIndex() >= 0) Change(dccSelection);
}

void TcxCustomDataController::ChangeRowSelection(int rowIndex, bool select) {
    if (!multiSelect_) return;
    // CanSelectRow is asked only to add a row not yet selected. Deselecting, or selecting an
    // already selected row, is never refused.
    if (select && !info_->IsRowSelected(rowIndex) && !CanSelectRow(rowIndex)) return;
    info_->ChangeRowSelection(rowIndex, select);
}

int TcxCustomDataController::GetSelectedCount() const {
    if (multiSelect_) return info_->GetSelectedCount();
    // In single-select mode the count is 0 or 1.
    return focusedSelected_ && GetFocusedRowIndex() >= 0 ? 1 : 0;
}

int TcxCustomDataController::GetSelectedRowIndex(int index) const {
    if (multiSelect_) return info_->GetSelectedRowIndex(index);
    // Only position 0 exists in single-select mode. It still gives -1 when nothing is focused.
    return index == 0 && focusedSelected_ ? GetFocusedRowIndex() : -1;
}

bool TcxCustomDataController::IsRowSelected(int rowIndex) const {
    if (multiSelect_) return info_->IsRowSelected(rowIndex);
    return focusedSelected_ && rowIndex >= 0 && rowIndex == GetFocusedRowIndex();
}

void TcxCustomDataController::SetSelectionAnchor(int rowIndex) {
    // The row is checked before it becomes the anchor.
    info_->CheckRowIndex(rowIndex);
    info_->GetSelection().SetAnchorRowIndex(rowIndex);
}

void TcxCustomDataController::SelectAll() {
    if (GetRowCount() > 0) SelectRows(0, GetRowCount() - 1);
}

void TcxCustomDataController::SelectRows(int fromRow, int toRow) {
    if (!multiSelect_) return;
    // Either order of bounds works: 7..3 is handled as 3..7.
    if (fromRow > toRow) std::swap(fromRow, toRow);
    LockUpdate();
    TScopeGuard unlockUpdateGuard{[&] { UnlockUpdate(); }};
    // Each row goes through ChangeRowSelection, so rows that CanSelectRow refuses are skipped
    // while the rest are selected.
    for (int row = fromRow; row <= toRow; ++row)
        ChangeRowSelection(row, true);
}

void TcxCustomDataController::SelectFromAnchor(int rowIndex, bool keepSelection) {
    if (!HasSelectionAnchor()) return;
    // Clearing the selection drops the anchor: it is taken first and kept.
    const int anchor = GetSelectionAnchorRowIndex();
    LockUpdate();
    TScopeGuard unlockUpdate{[&] { UnlockUpdate(); }};
    if (!keepSelection) {
        info_->ClearSelection();
        info_->GetSelection().SetAnchorRowIndex(anchor);
    }
    // The range runs from the anchor to the given row, in either direction.
    SelectRows(anchor, rowIndex);
}

void TcxCustomDataController::SelectFocusedRowOnly() {
    LockUpdate();
    TScopeGuard unlockUpdate{[&] { UnlockUpdate(); }};
    ClearSelection();
    // The selection is cleared first, then the focused row (if any) is selected, all within one
    // locked update.
    if (GetFocusedRowIndex() >= 0) ChangeRowSelection(GetFocusedRowIndex(), true);
}

void TcxCustomDataController::SyncSelectionWithFocus() {
    // In single-select mode the selection already is the focused row.
    if (multiSelect_) SelectFocusedRowOnly();
}

bool TcxCustomDataController::FocusSelectedRow(int index) {
    // An index with no selected row gives -1, which removes the focus. The answer is false then,
    // and also when the move is refused.
    int row = GetSelectedRowIndex(index);
    ChangeFocusedRowIndex(row);
    return row >= 0 && GetFocusedRowIndex() == row;
}

} // namespace zorvy
