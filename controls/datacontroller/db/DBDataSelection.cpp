// Grid mode's selection by dataset bookmarks, and the controller's grid-mode navigation, bookmark
// and selection operations.
#include "controls/datacontroller/db/DBDataSelection.h"

#include "controls/datacontroller/DataResources.h"
#include "controls/datacontroller/db/DBDataController.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

// The error raised by the grid-mode-only bookmark queries (GetSelectedBookmark,
// GetSelectionAnchorBookmark) when the controller is not in grid mode.
ZORVY_RESOURCESTRING(cxSDataControllerNotInGridMode, "DataController not in GridMode");

// ---- the bookmark list ----

const std::string& TcxDBDataSelection::GetBookmark(int index) const {
    // The index is checked against the count before the unchecked vector access below.
    CheckListIndex(index, GetCount());
    return bookmarks_[static_cast<size_t>(index)];
}

// Binary search over a list kept in the dataset's bookmark order, compared by the provider's
// CompareBookmarks. On a miss, index is the insertion point that keeps that order. Example: for
// [A,C,E] and D, middle 1 (C < D) gives low 2, then middle 2 (E > D) gives high 1, so the answer
// is false with index 2, before E.
bool TcxDBDataSelection::Find(const std::string& bookmark, int& index) const {
    int low = 0, high = GetCount() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int compare = dataController_->GetDBProvider().CompareBookmarks(bookmarks_[static_cast<size_t>(middle)], bookmark);
        if (compare == 0) {
            index = middle;
            return true;
        }
        if (compare < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    index = low;
    return false;
}

// An empty bookmark is never contained. GetRowBookmark answers empty outside grid mode and for
// rows out of range, so such rows never count as selected.
bool TcxDBDataSelection::Contains(const std::string& bookmark) const {
    int index = 0;
    return !bookmark.empty() && Find(bookmark, index);
}

// Insert does not sort. Callers keep the order by passing Find's insertion point, by appending
// during a forward walk, or by adding at either end of a range.
void TcxDBDataSelection::Insert(int index, const std::string& bookmark) {
    bookmarks_.insert(bookmarks_.begin() + index, bookmark);
}

// The anchor is compared by plain string equality, and it is dropped together with its bookmark.
void TcxDBDataSelection::Delete(int index) {
    if (GetBookmark(index) == anchor_) ClearAnchor();
    bookmarks_.erase(bookmarks_.begin() + index);
}

// The walk goes from the end, so each erase shifts only entries already visited. Without a
// dataset, every entry goes.
void TcxDBDataSelection::RemoveInvalid() {
    TDataSet* dataSet = dataController_->GetDataSet();
    for (int i = GetCount() - 1; i >= 0; --i) {
        const std::string& bookmark = bookmarks_[static_cast<size_t>(i)];
        if (bookmark.empty() || !dataSet || !dataSet->BookmarkValid(bookmark)) Delete(i);
    }
}

// ---- the controller in grid mode ----

namespace {

// Marked noreturn, so the callers need no value after calling it.
[[noreturn]] void NotInGridMode() {
    RaiseDataControllerError(cxSDataControllerNotInGridMode);
}

} // namespace

// The row's record index is used as the buffer row, since in grid mode buffer row n is loaded as
// record n.
std::string TcxDBDataController::GetRowBookmark(int rowIndex) const {
    if (!IsGridMode() || rowIndex < 0 || rowIndex >= GetRowCount()) return {};
    return DBProvider().GetBufferBookmark(GetRowInfo(rowIndex).RecordIndex);
}

// In grid mode only a buffer of records is loaded, so the dataset itself is moved. The focus
// follows it because grid mode is sync mode.
void TcxDBDataController::GotoFirst() {
    if (!IsGridMode()) return TcxCustomDataController::GotoFirst();
    GetDataSet()->First();
}

void TcxDBDataController::GotoLast() {
    if (!IsGridMode()) return TcxCustomDataController::GotoLast();
    GetDataSet()->Last();
}

void TcxDBDataController::GotoNext() {
    if (!IsGridMode()) return TcxCustomDataController::GotoNext();
    GetDataSet()->Next();
}

void TcxDBDataController::GotoPrev() {
    if (!IsGridMode()) return TcxCustomDataController::GotoPrev();
    GetDataSet()->Prior();
}

// The provider answers the distance actually moved, and it is not used here.
void TcxDBDataController::MoveBy(int distance) {
    if (!IsGridMode()) return TcxCustomDataController::MoveBy(distance);
    GetDBProvider().MoveBy(distance);
}

// In grid mode, BOF and EOF are those of the dataset, not of the loaded buffer.
bool TcxDBDataController::IsBOF() const {
    return IsGridMode() ? DBProvider().IsBOF() : TcxCustomDataController::IsBOF();
}

bool TcxDBDataController::IsEOF() const {
    return IsGridMode() ? DBProvider().IsEOF() : TcxCustomDataController::IsEOF();
}

// Updating the count may read the buffer again and call back in here. The flag stops such nested
// calls, and the guard resets it even when an exception is thrown.
void TcxDBDataController::CheckGridModeBufferCount() {
    if (!IsGridMode() || checkingGridModeBufferCount_) return;
    checkingGridModeBufferCount_ = true;
    TScopeGuard clearCheckingGridModeBufferCount{[&] { checkingGridModeBufferCount_ = false; }};
    GetDBProvider().UpdateGridModeBufferCount();
}

// Does nothing outside grid mode.
void TcxDBDataController::GridModeMoveBy(int distance) {
    if (IsGridMode()) GetDBProvider().Scroll(distance);
}

// Answers false, and keeps the stored bookmark, when the dataset still stands on the same record.
// Otherwise the current bookmark is stored and true is answered.
bool TcxDBDataController::SetBookmark() {
    if (!IsGridMode()) return TcxCustomDataController::SetBookmark();
    std::string bookmark = GetDataSet()->GetBookmark();
    if (!gridModeBookmark_.empty() && GetDBProvider().CompareBookmarks(gridModeBookmark_, bookmark) == 0)
        return false;
    gridModeBookmark_ = bookmark;
    return true;
}

void TcxDBDataController::GotoBookmark() {
    if (!IsGridMode()) {
        TcxCustomDataController::GotoBookmark();
        return;
    }
    GetDataSet()->GotoBookmark(gridModeBookmark_);
    CheckPrevSelectionInfo();
}

// In grid mode the record index is ignored: only the stored dataset bookmark is checked.
bool TcxDBDataController::IsBookmarkLost(int recordIndex) const {
    if (!IsGridMode()) return TcxCustomDataController::IsBookmarkLost(recordIndex);
    TDataSet* dataSet = GetDataSet();
    return !dataSet || !dataSet->BookmarkValid(gridModeBookmark_);
}

// Both bookmarks are cleared in either mode, so a later change of mode finds neither one left
// over.
void TcxDBDataController::ClearBookmark() {
    gridModeBookmark_.clear();
    TcxCustomDataController::ClearBookmark();
}

bool TcxDBDataController::IsBookmarkAvailable() const {
    if (!IsGridMode()) return TcxCustomDataController::IsBookmarkAvailable();
    return !gridModeBookmark_.empty();
}

// A row without a buffer bookmark never matches.
bool TcxDBDataController::IsBookmarkRow(int rowIndex) const {
    if (!IsGridMode()) return TcxCustomDataController::IsBookmarkRow(rowIndex);
    if (!IsBookmarkAvailable() || !GetDataSet()) return false;
    std::string bookmark = GetRowBookmark(rowIndex);
    return !bookmark.empty() &&
           DBProvider().CompareBookmarks(bookmark, gridModeBookmark_) == 0;
}

// Grid mode without multi-select keeps the base selection for the calls below that use this check.
// ClearSelection and the anchor calls test grid mode alone.
bool TcxDBDataController::UsesGridModeSelection() const {
    return IsGridMode() && GetMultiSelect();
}

// Find's insertion point serves both cases. Nothing changes, and no dccSelection is sent, when the
// row is already in the wanted state or CanSelectRow refuses.
void TcxDBDataController::ChangeRowSelection(int rowIndex, bool select) {
    if (!UsesGridModeSelection()) {
        TcxCustomDataController::ChangeRowSelection(rowIndex, select);
        return;
    }
    std::string bookmark = GetRowBookmark(rowIndex);
    if (bookmark.empty()) return;
    int index = 0;
    const bool found = gridSelection_.Find(bookmark, index);
    if (select == found) return;
    if (select) {
        if (!CanSelectRow(rowIndex)) return;
        gridSelection_.Insert(index, bookmark);
    } else {
        gridSelection_.Delete(index);
    }
    Change(dccSelection);
}

bool TcxDBDataController::IsRowSelected(int rowIndex) const {
    if (!UsesGridModeSelection()) return TcxCustomDataController::IsRowSelected(rowIndex);
    return gridSelection_.Contains(GetRowBookmark(rowIndex));
}

int TcxDBDataController::GetSelectedCount() const {
    if (!UsesGridModeSelection()) return TcxCustomDataController::GetSelectedCount();
    return gridSelection_.GetCount();
}

// Answers -1 for a bookmark outside the loaded buffer. The range test relies on the buffer rows
// being in bookmark order and spares the linear scan for such bookmarks.
int TcxDBDataController::GetSelectedRowIndex(int index) const {
    if (!UsesGridModeSelection()) return TcxCustomDataController::GetSelectedRowIndex(index);
    if (index < 0 || index >= gridSelection_.GetCount() || GetRowCount() == 0) return -1;
    // Only a bookmark within the buffer's first and last rows can be a row of it.
    TcxDBDataProvider& provider = DBProvider();
    const std::string& bookmark = gridSelection_.GetBookmark(index);
    if (provider.CompareBookmarks(bookmark, GetRowBookmark(0)) < 0 ||
        provider.CompareBookmarks(bookmark, GetRowBookmark(GetRowCount() - 1)) > 0)
        return -1;
    for (int row = 0; row < GetRowCount(); ++row)
        if (provider.CompareBookmarks(GetRowBookmark(row), bookmark) == 0) return row;
    return -1;
}

// The grid list sends dccSelection only when it held bookmarks. The base selection is cleared in
// every case.
void TcxDBDataController::ClearSelection() {
    if (IsGridMode() && gridSelection_.GetCount() > 0) {
        gridSelection_.Clear();
        Change(dccSelection);
    }
    TcxCustomDataController::ClearSelection();
}

// In grid mode the anchor is a bookmark that may lie outside the buffer, so it has no row index.
int TcxDBDataController::GetSelectionAnchorRowIndex() const {
    return IsGridMode() ? -1 : TcxCustomDataController::GetSelectionAnchorRowIndex();
}

bool TcxDBDataController::HasSelectionAnchor() const {
    return IsGridMode() ? !gridSelection_.GetAnchor().empty() : TcxCustomDataController::HasSelectionAnchor();
}

void TcxDBDataController::SetSelectionAnchor(int rowIndex) {
    if (!IsGridMode()) {
        TcxCustomDataController::SetSelectionAnchor(rowIndex);
        return;
    }
    GetDataControllerInfo().CheckRowIndex(rowIndex);
    gridSelection_.SetAnchor(GetRowBookmark(rowIndex));
}

// The lock posts a pending edit first. The guard is declared inside the block, so notifications
// are unlocked and dccSelection is sent on every exit before AfterDataChanged runs. The forward
// walk appends in dataset order, so the list stays sorted without Find.
void TcxDBDataController::SelectAll() {
    if (!UsesGridModeSelection()) {
        TcxCustomDataController::SelectAll();
        return;
    }
    TcxDBDataProvider& provider = GetDBProvider();
    TDataSet* dataSet = GetDataSet();
    provider.LockNotifications();
    {
        TScopeGuard unlockNotifications{[&] {
            provider.UnlockNotifications();
            Change(dccSelection);
        }};
        try {
            provider.SavePos();
            provider.First();
            gridSelection_.Clear();
            // A record outside the buffer has no row: CanSelectRow hears -1 for it.
            while (!provider.IsEOF()) {
                if (CanSelectRow(-1))
                    gridSelection_.Insert(gridSelection_.GetCount(), dataSet->GetBookmark());
                provider.Next();
            }
            provider.RestorePos();
        } catch (...) {
            gridSelection_.Clear(); // only on failure: a walk cut short selects nothing
            throw;
        }
    }
    AfterDataChanged(); // the other providers of the dataset hear of the walk now
}

// With an empty anchor there is nothing to select from.
void TcxDBDataController::SelectFromAnchor(int rowIndex, bool keepSelection) {
    if (!UsesGridModeSelection()) {
        TcxCustomDataController::SelectFromAnchor(rowIndex, keepSelection);
        return;
    }
    GetDataControllerInfo().CheckRowIndex(rowIndex);
    if (gridSelection_.GetAnchor().empty()) return;
    TcxDBDataProvider& provider = GetDBProvider();
    TDataSet* dataSet = GetDataSet();
    if (dataSet->GetState() == TDataSetState::dsInsert && dataSet->GetEof()) return;
    std::string from = gridSelection_.GetAnchor(), to = GetRowBookmark(rowIndex);
    // from is put before to, so the walk below always runs forward. Example: an anchor below the
    // clicked row is swapped to become to.
    if (provider.CompareBookmarks(from, to) > 0) std::swap(from, to);
    // The anchor is copied here because Clear or Delete during the walk may drop it; it is set
    // back after a walk that succeeds.
    const std::string anchor = gridSelection_.GetAnchor();
    provider.LockNotifications();
    {
        TScopeGuard unlockNotifications{[&] {
            provider.UnlockNotifications();
            Change(dccSelection);
        }};
        try {
            provider.SavePos();
            // With keepSelection the range is added to the existing selection. Otherwise the
            // one-record shortcut is tried first, and only when it fails is the selection cleared
            // and rebuilt. ChangeRangeByOne also moves the dataset, and RestorePos puts it back.
            if (keepSelection || !ChangeRangeByOne(from, to)) {
                if (!keepSelection) gridSelection_.Clear();
                dataSet->GotoBookmark(from);
                while (!provider.IsEOF()) {
                    std::string bookmark = dataSet->GetBookmark();
                    int index = 0;
                    if (!gridSelection_.Find(bookmark, index) && CanSelectRow(-1))
                        gridSelection_.Insert(index, bookmark);
                    // The walk ends once to has been visited, or at EOF.
                    if (bookmark == to) break;
                    provider.Next();
                }
            }
            provider.RestorePos();
        } catch (...) {
            gridSelection_.Clear(); // only on failure: a walk cut short selects nothing
            throw;
        }
        gridSelection_.SetAnchor(anchor);
    }
    AfterDataChanged(); // the other providers of the dataset hear of the walk now
}

// Shift with an arrow key grows or shrinks the range by one record at its far end: that record is
// added or dropped without walking the range, which may span the whole dataset.
bool TcxDBDataController::ChangeRangeByOne(const std::string& from, const std::string& to) {
    // Answers false when the shortcut does not fit; the caller then walks the range. An empty
    // selection always gets false, and from equal to to leaves that single record. A refusal by
    // CanSelectRow still counts as handled.
    TcxDBDataSelection& selection = gridSelection_;
    const int count = selection.GetCount();
    if (count == 0) return false;
    TcxDBDataProvider& provider = GetDBProvider();
    TDataSet* dataSet = GetDataSet();
    auto same = [&](const std::string& a, const std::string& b) { return provider.CompareBookmarks(a, b) == 0; };
    const std::string& anchor = selection.GetAnchor();
    if (same(from, to)) {
        selection.Clear();
        selection.Insert(0, from);
        return true;
    }
    // The neighbour of a bookmark's record in one direction; empty at either end of the dataset.
    auto neighbour = [&](const std::string& bookmark, bool forward) -> std::string {
        dataSet->GotoBookmark(bookmark);
        // Next followed by EOF (or Prior followed by BOF) means no neighbour.
        if (forward ? (dataSet->Next(), dataSet->GetEof()) : (dataSet->Prior(), dataSet->GetBof())) return {};
        return dataSet->GetBookmark();
    };
    const std::string first = selection.GetBookmark(0), last = selection.GetBookmark(count - 1);
    // Example: anchor A with selection [A,B,C]. Moving to D (from A, to D) finds that the record
    // before D is C, the last entry, so D is appended. Moving back to B matches the second-to-last
    // entry, so C is deleted.
    if (same(first, anchor) && same(from, anchor)) { // the range runs down from the anchor
        if (count > 1 && same(to, selection.GetBookmark(count - 2))) {
            selection.Delete(count - 1);
            return true;
        }
        const std::string before = neighbour(to, false);
        if (before.empty() || !same(before, last)) return false;
        if (CanSelectRow(-1)) selection.Insert(count, to);
        return true;
    }
    // The mirror case: the range ends at the anchor, grows by adding its new first record and
    // shrinks by dropping its first entry.
    if (same(last, anchor) && same(to, anchor)) { // the range runs up from the anchor
        if (count > 1 && same(from, selection.GetBookmark(1))) {
            selection.Delete(0);
            return true;
        }
        const std::string after = neighbour(from, true);
        if (after.empty() || !same(after, first)) return false;
        if (CanSelectRow(-1)) selection.Insert(0, from);
        return true;
    }
    return false;
}

// Moves the dataset; the focused row follows in grid mode.
bool TcxDBDataController::FocusSelectedRow(int index) {
    if (!IsGridMode()) return TcxCustomDataController::FocusSelectedRow(index);
    TDataSet* dataSet = GetDataSet();
    if (!dataSet) return false;
    dataSet->GotoBookmark(GetSelectedBookmark(index));
    return true;
}

// Without multi-select, the index is ignored and the focused row's bookmark is answered.
std::string TcxDBDataController::GetSelectedBookmark(int index) const {
    if (!IsGridMode()) NotInGridMode();
    if (!GetMultiSelect()) return GetRowBookmark(GetFocusedRowIndex());
    return gridSelection_.GetBookmark(index);
}

std::string TcxDBDataController::GetSelectionAnchorBookmark() const {
    if (!IsGridMode()) NotInGridMode();
    return gridSelection_.GetAnchor();
}

// A negative row gives an empty Variant, not a bookmark.
Variant TcxDBDataController::GetSelectionKey(int rowIndex) const {
    if (!IsGridMode()) return TcxCustomDataController::GetSelectionKey(rowIndex);
    return rowIndex >= 0 ? Variant(GetRowBookmark(rowIndex)) : Variant();
}

// In grid mode each record is reached by moving the dataset, and proc always sees the focused row,
// which follows the dataset. The dataset is left where the walk ended.
void TcxDBDataController::ForEachRow(bool selectedOnly,
                                     const std::function<void(int rowIndex, const TcxDataRowInfo&)>& proc) {
    if (!IsGridMode()) {
        TcxCustomDataController::ForEachRow(selectedOnly, proc);
        return;
    }
    TDataSet* dataSet = GetDataSet();
    if (!dataSet) return;
    auto visitFocused = [&] {
        const int row = GetFocusedRowIndex();
        if (row >= 0) proc(row, GetRowInfo(row));
    };
    // Without multi-select, the selection is the focused row alone.
    if (selectedOnly && !GetMultiSelect()) {
        visitFocused();
    } else if (selectedOnly) {
        for (int i = 0; i < gridSelection_.GetCount(); ++i) {
            dataSet->GotoBookmark(gridSelection_.GetBookmark(i));
            visitFocused();
        }
    } else {
        dataSet->First();
        while (!dataSet->GetEof()) {
            visitFocused();
            dataSet->Next();
        }
    }
}

} // namespace zorvy
