/*
 * Implements the selection list and the memory of expanded groups. TcxDataSelection expects its
 * entries in row order: Add inserts where it is told, and SortByRow restores the order that
 * FindRowIndex's binary search needs. The anchor row is cleared whenever its entry is removed.
 * OnChanged fires after Add and Delete, and after Clear or DropMissingRecords only when they
 * remove something; SortByRow reorders without notifying. TcxDataExpandingInfos holds the grouping
 * fields and the saved group entries; adding a field discards the saved entries, and dropping a
 * listed field clears everything.
 */
#include "controls/datacontroller/DataSelection.h"

#include "controls/datacontroller/DataFields.h"
#include "controls/datacontroller/DataResources.h"

#include <algorithm>

namespace zorvy {

void TcxDataSelection::Add(int index, int rowIndex, int level, int recordIndex) {
    // The braces follow the struct's field order (Level, RecordIndex, RowIndex), not the order of
    // the parameters.
    TcxDataSelectionItem item{level, recordIndex, rowIndex};
    // Any index outside 0..count-1 appends; for example, index 5 with three entries adds a fourth
    // entry at the end.
    if (index < 0 || index >= GetCount())
        items_.push_back(item);
    else
        items_.insert(items_.begin() + index, item);
    Changed();
}

void TcxDataSelection::Delete(int index) {
    // at throws for a bad index before anything changes.
    if (items_.at(static_cast<size_t>(index)).RowIndex == anchorRowIndex_) ClearAnchor();
    items_.erase(items_.begin() + index);
    Changed();
}

void TcxDataSelection::Clear() {
    // Clearing an already empty selection sends no notification.
    if (items_.empty()) return;
    items_.clear();
    Changed();
}

void TcxDataSelection::EmptySelection() {
    ClearAnchor();
    Clear();
}

void TcxDataSelection::DropMissingRecords(const std::vector<int>& recordList) {
    if (items_.empty()) return;
    // One pass over each list: a filter may leave most of a large selection behind.
    int top = -1;
    // top is the largest listed record, or -1 for an empty list, so the bitmap covers records
    // 0..top; negative entries are skipped.
    for (int record : recordList) top = std::max(top, record);
    std::vector<bool> listed(static_cast<size_t>(top + 1), false);
    for (int record : recordList)
        if (record >= 0) listed[static_cast<size_t>(record)] = true;
    auto missing = [&](const TcxDataSelectionItem& item) {
        // Group entries (Level < 0) are never missing. With the list {2,5}, data entries for
        // records 2 and 5 stay, and those for 3 and 7 go.
        return item.Level >= 0 && (item.RecordIndex < 0 || item.RecordIndex > top ||
                                   !listed[static_cast<size_t>(item.RecordIndex)]);
    };
    // The stable partition keeps the surviving entries at the front in their row order.
    auto kept = std::stable_partition(items_.begin(), items_.end(),
                                      [&](const TcxDataSelectionItem& item) { return !missing(item); });
    if (kept == items_.end()) return;
    for (auto it = kept; it != items_.end(); ++it)
        if (it->RowIndex == anchorRowIndex_) ClearAnchor();
    items_.erase(kept, items_.end());
    Changed();
}

bool TcxDataSelection::FindRowIndex(int rowIndex, int& index) const {
    auto it = std::lower_bound(items_.begin(), items_.end(), rowIndex,
                               [](const TcxDataSelectionItem& item, int row) { return item.RowIndex < row; });
    // With rows {2,5,9}, searching for 6 gives index 2 and returns false.
    index = static_cast<int>(it - items_.begin());
    return it != items_.end() && it->RowIndex == rowIndex;
}

int TcxDataSelection::FindGroupItem(int groupIndex) const {
    // The scans are linear, because the list is ordered by row, not by record or group index.
    for (int i = 0; i < GetCount(); ++i)
        if (items_[static_cast<size_t>(i)].Level < 0 &&
            items_[static_cast<size_t>(i)].RecordIndex == groupIndex)
            return i;
    return -1;
}

int TcxDataSelection::FindRecordItem(int recordIndex) const {
    for (int i = 0; i < GetCount(); ++i)
        if (items_[static_cast<size_t>(i)].Level >= 0 &&
            items_[static_cast<size_t>(i)].RecordIndex == recordIndex)
            return i;
    return -1;
}

void TcxDataSelection::SortByRow() {
    // Entries with equal rows keep their relative order.
    std::stable_sort(
        items_.begin(), items_.end(),
        [](const TcxDataSelectionItem& a, const TcxDataSelectionItem& b) { return a.RowIndex < b.RowIndex; });
}

void TcxDataExpandingInfos::AddField(TcxCustomDataField* field) {
    if (std::find(fields_.begin(), fields_.end(), field) != fields_.end())
        RaiseDataControllerError(cxSDataItemExistError);
    fields_.push_back(field);
    // The saved groups were recorded for the old field list, so they are discarded.
    items_.clear();
}

void TcxDataExpandingInfos::AddItem(int level, std::vector<Variant> values, int state) {
    items_.push_back({level, std::move(values), state});
}

void TcxDataExpandingInfos::Clear() {
    fields_.clear();
    items_.clear();
    SaveStates = 0;
}

void TcxDataExpandingInfos::DropIfField(TcxCustomDataField* field) {
    // A listed field clears the fields, the items and SaveStates.
    if (std::find(fields_.begin(), fields_.end(), field) != fields_.end()) Clear();
}

} // namespace zorvy
