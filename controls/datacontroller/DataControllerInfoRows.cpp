// The row pipeline's rows: row queries, the focused row that follows its record, the selection,
// expanding and collapsing groups, and the expanded groups and selection carried over an update.
#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataControllerInfo.h"
#include "controls/datacontroller/DataResources.h"
#include "controls/datacontroller/Variants.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>

namespace zorvy {

// ---- rows ----

void TcxCustomDataControllerInfo::CheckRowIndex(int row) const {
    if (row < 0 || row >= GetRowCount()) RaiseDataControllerError(cxSDataRowIndexError);
}

int TcxCustomDataControllerInfo::GetRowCount() const {
    // With no groups each record-list position is one row; once grouped, the group tree counts the
    // rows instead.
    return HasGroups() ? groups_.GetRowCount() : GetRecordListCount();
}

TcxDataRowInfo TcxCustomDataControllerInfo::GetRowInfo(int row) const {
    CheckRowIndex(row);
    TcxDataRowInfo info;
    if (HasGroups()) {
        // The tree reports the record as a record-list position, which is turned into a record
        // index here through the bounds-checked `at`.
        info = groups_.GetRowInfo(row);
        info.RecordIndex = recordList_.at(static_cast<size_t>(info.RecordIndex));
    } else {
        // Without groups only the record index is filled in; the other fields keep the values a
        // default-constructed info has.
        info.RecordIndex = recordList_[static_cast<size_t>(row)];
    }
    return info;
}

int TcxCustomDataControllerInfo::IndexOfRecord(int recordIndex) const {
    // A linear search, so the cost grows with the list; the first matching position is returned,
    // or -1.
    auto it = std::find(recordList_.begin(), recordList_.end(), recordIndex);
    return it == recordList_.end() ? -1 : static_cast<int>(it - recordList_.begin());
}

int TcxCustomDataControllerInfo::DeepestGroupOfPosition(int position) const {
    // Data sit under the groups of the last level. With two levels, a level-1 group spanning
    // positions 4 to 7 is the one returned for position 5.
    int deepest = groups_.GetLevelCount() - 1;
    for (int i = 0; i < groups_.GetCount(); ++i) {
        const TcxDataGroupInfo& group = *groups_.GetItem(i);
        if (group.Level == deepest && group.BeginIndex <= position && position <= group.EndIndex) return i;
    }
    return -1;
}

int TcxCustomDataControllerInfo::GetRowIndexByRecordIndex(int recordIndex, bool makeVisible) {
    int position = IndexOfRecord(recordIndex);
    if (position < 0 || !HasGroups()) return position;
    int index = DeepestGroupOfPosition(position);
    if (index < 0) return -1;
    if (makeVisible) {
        // Opens the groups that hide the data row and records an expanding change only when
        // something was opened.
        if (groups_.MakeItemVisible(index, true)) ExpandingChanged();
    } else if (!groups_.IsItemShown(index) || !groups_.GetItem(index)->Expanded) {
        return -1;
    }
    const TcxDataGroupInfo& group = *groups_.GetItem(index);
    // Data rows follow their group's row. Example: group row 10 with BeginIndex 4 and position 6
    // gives row 10 + 6 - 4 + 1 = 13.
    return group.RowIndex + position - group.BeginIndex + 1;
}

int TcxCustomDataControllerInfo::GetNearestRowIndex(int row) const {
    int count = GetRowCount();
    if (HasGroups()) {
        // With groups, the row must be valid, since GetRowInfo raises otherwise. The next row at
        // the same level wins, then the previous one, then the previous row at the end of the
        // list, else the next row.
        int level = GetRowInfo(row).Level;
        if (row + 1 < count && GetRowInfo(row + 1).Level == level) return row + 1;
        if (row > 0 && GetRowInfo(row - 1).Level == level) return row - 1;
        if (row + 1 >= count) return row > 0 ? row - 1 : row;
        return row + 1;
    }
    // With rows 0 to 4, row 4 gives 3; a single row 0 gives -1.
    return row + 1 < count ? row + 1 : row - 1;
}

// ---- focus ----

int TcxCustomDataControllerInfo::GetFocusedRecordIndex() const {
    int row = focusingInfo_.RowIndex;
    // The record is read through the focused row, so a row left out of range by a shrinking row
    // count gives -1 here.
    if (row < 0 || row >= GetRowCount()) return -1;
    return GetRowInfo(row).RecordIndex;
}

bool TcxCustomDataControllerInfo::CanFocusRow(int row) {
    // Row -1 asks the controller about record -1, which is how moving the focus off all rows is
    // checked.
    return dataController_->CanFocusRecord(row < 0 ? -1 : GetRowInfo(row).RecordIndex);
}

void TcxCustomDataControllerInfo::ChangeFocusedRow(int row, bool force) {
    // Out-of-range rows are pulled to the nearest end. With no rows both ends are -1, so every
    // request becomes -1.
    row = std::clamp(row, -1, GetRowCount() - 1);
    if (row == focusingInfo_.RowIndex) return;
    // Only the first move since the last report saves the previous focus, so the report compares
    // against the focus as it was before the whole batch.
    if (!(changes_ & dcicFocusedRow)) prevFocusingInfo_.Assign(focusingInfo_);
    // A forced move skips the controller's CanFocusRecord check; a refused move leaves the focus
    // unchanged.
    bool allowed = force || CanFocusRow(row);
    if (allowed) {
        focusingInfo_.RowIndex = row;
        if (row < 0) {
            focusingInfo_.Level = focusingInfo_.RecordIndex = -1;
        } else {
            TcxDataRowInfo info = GetRowInfo(row);
            focusingInfo_.Level = info.Level;
            focusingInfo_.RecordIndex = info.RecordIndex;
        }
        // After any accepted move, PrevRecordIndex holds the new record too.
        focusingInfo_.PrevRecordIndex = focusingInfo_.RecordIndex;
    }
    // A refused move normally leaves the focus equal to the saved previous one, so it sets no bits
    // and sends no notice.
    if (!focusingInfo_.SameAs(prevFocusingInfo_)) {
        changes_ |= dcicFocusedRow | dcicFocusState;
        dataController_->FocusedRowMoved();
    }
}

void TcxCustomDataControllerInfo::ChangeFocusedRowLocked(int row) {
    dataController_->BeginUpdate();
    // The guard ends the update even when the controller's focus check throws.
    TScopeGuard endUpdate{[&] { dataController_->EndUpdate(); }};
    ChangeFocusedRow(row, false);
}

void TcxCustomDataControllerInfo::ResetFocusedRow(int row) {
    // The move starts from a cleared focus, not from the old row's level and record, and it is
    // forced.
    focusingInfo_.Clear();
    ChangeFocusedRow(row, true);
}

// The row of the focused record. Expanding: open the groups that hide it. Not expanding (after a
// collapse): the data row when it is shown, else the group row that now holds it.
int TcxCustomDataControllerInfo::FindFocusedRow(bool expand) {
    // Level equals the level count for a data row and is lower for a group row.
    int position = focusingInfo_.RecordIndex < 0 ? -1 : IndexOfRecord(focusingInfo_.RecordIndex);
    if (position < 0) return -1;
    if (!HasGroups()) return position;
    int index = DeepestGroupOfPosition(position);
    if (index < 0) return -1;
    const int levels = groups_.GetLevelCount();
    int level = focusingInfo_.Level;
    const TcxDataGroupInfo& deepest = *groups_.GetItem(index);
    if (expand) {
        // Not a data row, and the record opens its deepest group: the focus was on a group row.
        if (level < levels && position == deepest.BeginIndex) {
            // The focus was on a group row whose first record this is.
            int target = index;
            while (true) {
                int parent = groups_.GetParentIndex(target);
                bool goUp = level >= 0 ? groups_.GetItemLevel(target) > level
                                       : parent >= 0 && groups_.GetFirstRecordListIndex(parent) == position;
                if (!goUp || parent < 0) break;
                target = parent;
            }
            if (groups_.MakeItemVisible(target, false)) ExpandingChanged();
            return groups_.GetItem(target)->RowIndex;
        }
        // A data-row focus opens the groups above it so that the row exists.
        if (groups_.MakeItemVisible(index, true)) ExpandingChanged();
        return deepest.RowIndex + position - deepest.BeginIndex + 1;
    }
    // Without expanding, the data row is kept only while its group is shown and open.
    if (level == levels && groups_.IsItemShown(index) && deepest.Expanded)
        return deepest.RowIndex + position - deepest.BeginIndex + 1;
    // A data-row focus falls back to the deepest group level; a group-row focus keeps its level.
    // With three levels, a data row in a collapsed group maps to its level-2 group.
    int target = level == levels ? levels - 1 : level;
    if (target < 0) return deepest.RowIndex;
    int group = index;
    // Climbs from the deepest group to the ancestor at the target level.
    while (group >= 0 && groups_.GetItemLevel(group) > target)
        group = groups_.GetParentIndex(group);
    return group < 0 ? -1 : groups_.GetItem(group)->RowIndex;
}

void TcxCustomDataControllerInfo::SyncFocusedRow() {
    int row = FindFocusedRow(true);
    int focused = focusingInfo_.RowIndex;
    // The focus moves only when the focused row no longer holds the focused record, so a focus
    // that still shows its record stays where it is.
    if (row != focused && (focused < 0 || focused >= GetRowCount() ||
                           GetRowInfo(focused).RecordIndex != focusingInfo_.RecordIndex))
        ChangeFocusedRow(row, true);
    // The row count may have shrunk during the update; a previous row past it is reported as -1.
    if ((changes_ & dcicFocusedRow) && prevFocusingInfo_.RowIndex >= GetRowCount())
        prevFocusingInfo_.RowIndex = -1;
    // A filter that took the focused record away focuses the first row (the new-item row keeps
    // the focus).
    if (dataController_->GetFilterChanged() && focusingInfo_.RowIndex < 0 && !dataController_->GetNewItemRowFocused()) {
        // The filter flag is cleared only here, when the focus was lost.
        dataController_->ClearFilterChanged();
        // With no rows the focus stays at -1.
        if (GetRowCount() > 0) ChangeFocusedRow(0, true);
    }
}

void TcxCustomDataControllerInfo::RefocusAfterCollapse() {
    int row = FindFocusedRow(false);
    // This move is not forced, so the controller may refuse the new row.
    if (row != focusingInfo_.RowIndex) ChangeFocusedRow(row, false);
}

// The record list keeps its positions (the group tree indexes them) until the next update refills
// it; its record indexes follow the shift so that the states saved then read the right records.
void TcxCustomDataControllerInfo::RecordInserted(int recordIndex) {
    for (int& record : recordList_)
        if (record >= recordIndex) ++record;
    if (focusingInfo_.RecordIndex >= recordIndex) ++focusingInfo_.RecordIndex;
    for (int i = 0; i < selection_.GetCount(); ++i) {
        TcxDataSelectionItem& item = selection_.Item(i);
        // Items with a negative level are group rows whose record slot holds a group index, so
        // they are not shifted.
        if (item.Level >= 0 && item.RecordIndex >= recordIndex) ++item.RecordIndex;
    }
}

void TcxCustomDataControllerInfo::RecordDeleted(int recordIndex) {
    for (int& record : recordList_)
        record = record == recordIndex ? -1 : (record > recordIndex ? record - 1 : record);
    // The focus stays on the record that takes the deleted one's place, or the new last one.
    if (focusingInfo_.RecordIndex > recordIndex) --focusingInfo_.RecordIndex;
    // A focused record index at or past the controller's record count is pulled to count - 1,
    // which is -1 when no records remain.
    if (focusingInfo_.RecordIndex >= dataController_->GetRecordCount())
        focusingInfo_.RecordIndex = dataController_->GetRecordCount() - 1;
    // The loop runs backwards so that Delete does not skip the item after a removed one.
    for (int i = selection_.GetCount() - 1; i >= 0; --i) {
        TcxDataSelectionItem& item = selection_.Item(i);
        if (item.Level < 0) continue;
        if (item.RecordIndex == recordIndex)
            selection_.Delete(i);
        else if (item.RecordIndex > recordIndex)
            --item.RecordIndex;
    }
}

// ---- expanding ----

void TcxCustomDataControllerInfo::ChangeExpanding(int row, bool expanded, bool recursive) {
    // The row is checked first, so an invalid row raises even when there is nothing to expand.
    CheckRowIndex(row);
    if (!HasGroups() || AreGroupsAlwaysExpanded()) return;
    if (!expanded) dataController_->CheckBrowseMode();
    dataController_->BeginUpdate();
    // The guard ends the update even when expanding throws.
    TScopeGuard endUpdate{[&] { dataController_->EndUpdate(); }};
    groups_.SetRowExpanded(row, expanded, recursive);
    ExpandingChanged();
    // After a collapse the focus goes to the row FindFocusedRow(false) chooses: the data row if it
    // is still shown, else the group row that holds it.
    if (!expanded) RefocusAfterCollapse();
}

void TcxCustomDataControllerInfo::SetAllExpanded(bool expanded) {
    // Unlike ChangeExpanding, no row is checked here.
    if (!HasGroups() || AreGroupsAlwaysExpanded()) return;
    if (!expanded) dataController_->CheckBrowseMode();
    dataController_->BeginUpdate();
    TScopeGuard endUpdate{[&] { dataController_->EndUpdate(); }};
    groups_.SetAllExpanded(expanded);
    ExpandingChanged();
    if (!expanded) RefocusAfterCollapse();
}

// ---- selection ----

void TcxCustomDataControllerInfo::ChangeRowSelection(int row, bool select) {
    CheckRowIndex(row);
    int index;
    // The index found is also the insert position Add uses when the row is not yet selected.
    bool found = selection_.FindRowIndex(row, index);
    if (!select && found) {
        selection_.Delete(index);
    } else if (select && !found && dataController_->CanSelectRow(row)) {
        // Single selection: every other item is removed and the new one goes first.
        if (!dataController_->GetMultiSelect() && selection_.GetCount() > 0) {
            selection_.Clear();
            index = 0;
        }
        TcxDataGroupInfo* group;
        int groupIndex = HasGroups() ? groups_.FindByRow(row, group) : -1;
        if (groupIndex >= 0) {
            // Group rows are stored with level -1 and the group index in the record slot; the rest
            // of the code tells them apart by that negative level.
            selection_.Add(index, row, -1, groupIndex);
        } else {
            TcxDataRowInfo info = GetRowInfo(row);
            selection_.Add(index, row, info.Level, info.RecordIndex);
        }
    }
    // Runs whether or not the selection changed.
    CheckChanges();
}

void TcxCustomDataControllerInfo::ClearSelection() {
    selection_.EmptySelection();
    CheckChanges();
}

bool TcxCustomDataControllerInfo::IsRowSelected(int row) const {
    // An invalid row raises instead of answering false.
    CheckRowIndex(row);
    int index;
    return selection_.FindRowIndex(row, index);
}

void TcxCustomDataControllerInfo::DropSelectionBeyondCount() {
    if (selection_.GetCount() == 0) return;
    int count = dataController_->GetRecordCount();
    // With no records, group items go as well; otherwise only data items are checked.
    if (count == 0) {
        selection_.Clear();
        return;
    }
    for (int i = selection_.GetCount() - 1; i >= 0; --i)
        if (selection_.GetItem(i).Level >= 0 && selection_.GetItem(i).RecordIndex >= count)
            selection_.Delete(i);
}

void TcxCustomDataControllerInfo::UpdateSelectionRows() {
    for (int i = selection_.GetCount() - 1; i >= 0; --i) {
        TcxDataSelectionItem& item = selection_.Item(i);
        if (item.Level < 0) {
            // For group items the record slot is a group index, so its row is read from the tree,
            // and items whose group is gone or hidden are dropped.
            item.RowIndex =
                item.RecordIndex < groups_.GetCount() ? groups_.GetItem(item.RecordIndex)->RowIndex : -1;
            if (item.RowIndex < 0 || !groups_.IsItemShown(item.RecordIndex)) selection_.Delete(i);
        } else {
            // Not making data rows visible means a record inside a collapsed group loses its
            // selection.
            item.RowIndex = GetRowIndexByRecordIndex(item.RecordIndex, false);
            if (item.RowIndex < 0) selection_.Delete(i);
        }
    }
    // Items are re-added in restore order, so they are sorted by row afterwards.
    selection_.SortByRow();
}

// ---- states carried over an update ----

void TcxCustomDataControllerInfo::ChooseSaveStates() {
    int mask = 0;
    // Bit 1 saves expanded groups and bit 2 saves the selection. With only sorting changed and
    // three rows selected, the mask is 2.
    bool saveExpanding = (dataController_->GetOptions() & dcoSaveExpanding) != 0;
    if (saveExpanding && (changes_ & (dcicRecords | dcicGrouping))) mask |= 1;
    if (selection_.GetCount() > 0 && (changes_ & (dcicRecords | dcicGrouping | dcicSorting | dcicExpanding)))
        mask |= 2;
    SetSaveStates(mask);
}

void TcxCustomDataControllerInfo::SetSaveStates(int mask) {
    // An equal mask is not captured again, so states taken by CaptureStates before a reload
    // survive an update asking for the same mask.
    if (mask == expandingInfos_.SaveStates) return;
    // Values can be read for the groups only while the tree was built with the current grouping
    // fields.
    bool sameFields = groups_.GetLevelCount() == grouping_.GetCount();
    for (int level = 0; sameFields && level < grouping_.GetCount(); ++level)
        sameFields = groups_.GetLevelField(level) == grouping_.GetItem(level).Field;
    expandingInfos_.Clear();
    expandingInfos_.SaveStates = mask;
    // The mask is kept even when nothing is saved, so a restore with saved bit 2 still clears the
    // selection if the fields no longer match.
    if (mask == 0 || !sameFields || dataController_->GetRecordCount() == 0) return;
    for (int level = 0; level < groups_.GetLevelCount(); ++level)
        expandingInfos_.AddField(groups_.GetLevelField(level));
    // Visit the groups whose parent is open (every group while the selection is saved).
    int hiddenBelow = -1; // a collapsed group's level hides the deeper entries after it
    for (int i = 0; i < groups_.GetCount(); ++i) {
        const TcxDataGroupInfo& group = *groups_.GetItem(i);
        if (hiddenBelow >= 0 && group.Level > hiddenBelow) continue;
        // If level 0 is collapsed and the selection is not saved, its level-1 and level-2 entries
        // are skipped until the next group at level 0.
        hiddenBelow = !group.Expanded && !(mask & 2) ? group.Level : -1;
        int state = 0;
        // When groups are always expanded, the expanded state is saved only while a selection
        // exists.
        if ((mask & 1) && group.Expanded && (selection_.GetCount() > 0 || !AreGroupsAlwaysExpanded()))
            state |= 1;
        if ((mask & 2) && selection_.FindGroupItem(i) >= 0) state |= 2;
        if (state == 0) continue;
        // A group's first record carries its values; positions RecordDeleted marked -1, or records
        // past the count, are skipped.
        int record = recordList_.at(static_cast<size_t>(groups_.GetFirstRecordListIndex(i)));
        if (record < 0 || record >= dataController_->GetRecordCount()) continue; // deleted since
        std::vector<Variant> values;
        // The values run from level 0 to the group's own level, so a level-1 group is matched by
        // two values: its parent's and its own.
        for (int level = 0; level <= group.Level; ++level)
            values.push_back(dataController_->GetSortingValue(record, groups_.GetLevelField(level)));
        expandingInfos_.AddItem(group.Level, std::move(values), state);
    }
}

void TcxCustomDataControllerInfo::RestoreStates() {
    // The always-expanded option is applied before anything saved, and even when nothing was
    // saved.
    if (AreGroupsAlwaysExpanded()) groups_.SetAllExpanded(true);
    const int saved = expandingInfos_.SaveStates;
    if (saved == 0) return;
    bool sameFields = groups_.GetLevelCount() == expandingInfos_.GetFieldCount();
    for (int level = 0; sameFields && level < groups_.GetLevelCount(); ++level)
        sameFields = groups_.GetLevelField(level) == expandingInfos_.GetField(level);
    // Different grouping fields: saved groups cannot be matched, so a saved selection is dropped
    // entirely.
    if (!sameFields) {
        if (saved & 2) selection_.Clear();
        return;
    }
    const int levels = groups_.GetLevelCount();
    // Group items are re-added from the saved infos, and data items saved at another depth are
    // dropped.
    for (int i = selection_.GetCount() - 1; i >= 0; --i)
        if (selection_.GetItem(i).Level < 0 || selection_.GetItem(i).Level != levels) selection_.Delete(i);
    if (HasGroups()) {
        for (int n = 0; n < expandingInfos_.GetCount(); ++n) {
            const TcxDataExpandingInfo& info = expandingInfos_.GetItem(n);
            // Each saved entry marks at most one group: the first at its level whose whole value
            // chain matches. The cost is entries × groups × levels.
            for (int i = 0; i < groups_.GetCount(); ++i) {
                TcxDataGroupInfo& group = *groups_.GetItem(i);
                if (group.Level != info.Level) continue;
                int record = recordList_[static_cast<size_t>(groups_.GetFirstRecordListIndex(i))];
                bool same = true;
                for (int level = 0; same && level <= info.Level; ++level)
                    same =
                        VariantsEqual(dataController_->GetSortingValue(record, groups_.GetLevelField(level)),
                                      info.Values[static_cast<size_t>(level)]);
                if (!same) continue;
                if ((info.State & 1) && (saved & 1)) group.Expanded = true;
                // The row is a placeholder -1 until UpdateSelectionRows fills it in.
                if (info.State & 2) selection_.Add(-1, -1, -1, i);
                break;
            }
        }
        // The Expanded flags were set directly, so the row indexes are recomputed before the
        // selection reads them.
        if ((saved & 1) && !AreGroupsAlwaysExpanded()) groups_.RebuildRowIndexes();
        UpdateSelectionRows();
    } else if (saved & 2) {
        for (int i = selection_.GetCount() - 1; i >= 0; --i) {
            TcxDataSelectionItem& item = selection_.Item(i);
            // Without groups a row is a record-list position.
            item.RowIndex = IndexOfRecord(item.RecordIndex);
            if (item.RowIndex < 0) selection_.Delete(i);
        }
        selection_.SortByRow();
    }
    int anchor = selection_.GetAnchorRowIndex(), index;
    // An anchor on a row that is no longer selected is dropped.
    if (anchor >= 0 && !selection_.FindRowIndex(anchor, index)) selection_.ClearAnchor();
}

} // namespace zorvy
