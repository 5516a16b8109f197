// The row pipeline's update: requests, filtering, sorting, building the group tree and reporting.
// Focus, selection, expansion and row queries are in DataControllerInfoRows.cpp.
#include "controls/datacontroller/DataControllerInfo.h"
#include "controls/datacontroller/SortingBySummary.h"

#include "controls/datacontroller/DataController.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zorvy {

TcxCustomDataControllerInfo::TcxCustomDataControllerInfo(TcxCustomDataController* dataController)
    : dataController_(dataController) {
    // A grouping change also marks sorting and summary. Grouping fields lead the combined sort
    // order, and summaries are kept per group.
    grouping_.OnChanged = [this] { changes_ |= dcicGrouping | dcicSorting | dcicSummary; };
    sorting_.OnChanged = [this] { changes_ |= dcicSorting; };
    selection_.OnChanged = [this] { changes_ |= dcicSelection; };
}

// ---- batching and requests ----

void TcxCustomDataControllerInfo::UnlockRecalculation() {
    // Each call pairs with an earlier lock. Changes collected while locked run as one Update once
    // the count is back to zero.
    --lockCount_;
    CheckChanges();
}

void TcxCustomDataControllerInfo::CheckChanges() {
    // Updates only when something changed, nothing is locked and no update is running. A request
    // made during an update only adds to changes_; steps of the running update that have not yet
    // run see it, and NotifyChanges then clears it.
    if (changes_ != 0 && lockCount_ == 0 && !calculating_) Update();
}

void TcxCustomDataControllerInfo::RecordsChanged() {
    changes_ |= dcicRecords;
    // Records changing forces the summary to be recalculated unless summary updates are locked.
    // They force re-sorting and regrouping only when sort or group fields exist.
    if (!dataController_->IsSummaryUpdateLocked()) changes_ |= dcicSummary;
    if (sorting_.GetCount() > 0) changes_ |= dcicSorting;
    if (grouping_.GetCount() > 0) changes_ |= dcicGrouping;
    CheckChanges();
}

void TcxCustomDataControllerInfo::FocusedRecordChanged(int recordIndex) {
    changes_ |= dcicFocusedRecord;
    // The record is kept in focusingInfo_ with Level reset to -1, and the focused record is marked
    // changed for the next update.
    focusingInfo_.Level = -1;
    focusingInfo_.RecordIndex = recordIndex;
    CheckChanges();
}

void TcxCustomDataControllerInfo::FieldChanged(TcxCustomDataField* field) {
    changes_ |= dcicField;
    sorting_.TouchField(field);
    grouping_.TouchField(field);
    // Selection is cleared only when the changed field is one the rows are grouped by.
    if (grouping_.IndexOfField(field) >= 0) selection_.Clear();
    expandingInfos_.DropIfField(field);
    CheckChanges();
}

void TcxCustomDataControllerInfo::RemoveField(TcxCustomDataField* field) {
    sorting_.RemoveField(field);
    // Selection is cleared only when the removed field was a grouping field.
    if (grouping_.IndexOfField(field) >= 0) {
        grouping_.RemoveField(field);
        selection_.Clear();
    }
    totalSorting_.RemoveField(field);
    grouping_.SyncOrders(sorting_);
    expandingInfos_.DropIfField(field);
    // If the group tree already built still has a level on the removed field, regrouping is forced
    // so the tree is rebuilt without it.
    if (groups_.GetLevelCount() > 0) {
        for (int level = 0; level < groups_.GetLevelCount(); ++level)
            if (groups_.GetLevelField(level) == field) changes_ |= dcicGrouping;
    }
    CheckChanges();
}

void TcxCustomDataControllerInfo::ChangeSorting(TcxCustomDataField* field, TcxDataSortOrder order) {
    sorting_.SetFieldOrder(field, order);
    grouping_.SyncOrders(sorting_);
    CheckChanges();
}

void TcxCustomDataControllerInfo::ClearSorting(bool keepGrouped) {
    if (keepGrouped) {
        // The loop runs backwards so that Delete(i) never shifts an entry it has yet to visit.
        // Sorting [A, B, C] with only B grouped leaves [B]; grouped fields keep their sort order.
        for (int i = sorting_.GetCount() - 1; i >= 0; --i)
            if (grouping_.IndexOfField(sorting_.GetItem(i).Field) < 0) sorting_.Delete(i);
    } else {
        sorting_.Clear();
        grouping_.SyncOrders(sorting_);
    }
    CheckChanges();
}

void TcxCustomDataControllerInfo::ChangeGrouping(TcxCustomDataField* field, int groupIndex) {
    grouping_.SetFieldGroupIndex(field, groupIndex);
    grouping_.SyncOrders(sorting_);
    CheckChanges();
}

void TcxCustomDataControllerInfo::ClearGrouping() {
    grouping_.Clear();
    CheckChanges();
}

bool TcxCustomDataControllerInfo::AreGroupsAlwaysExpanded() const {
    return (dataController_->GetOptions() & dcoGroupsAlwaysExpanded) != 0;
}

// ---- the update ----

void TcxCustomDataControllerInfo::Update() {
    // calculating_ makes CheckChanges do nothing for requests made during this update. The outer
    // guard clears it and notifies even when a step throws; the inner guard always empties
    // expandingInfos_ first.
    calculating_ = true;
    bool restructured = false;
    {
        TScopeGuard notifyChanges{[&] {
            calculating_ = false;
            NotifyChanges();
        }};
        {
            TScopeGuard clearExpandingInfos{[&] { expandingInfos_.Clear(); }};
            try {
                // A reload this starts adds its changes to this update.
                {
                    // Raising the lock keeps a reload from starting a nested Update. The guard
                    // restores the count even when the reload throws.
                    ++lockCount_;
                    TScopeGuard leaveLockCount{[&] { --lockCount_; }};
                    restructured = dataController_->UpdateLoadAllNeeded();
                }
                expanding_ = false;
                ChooseSaveStates();
                // The list is refilled and refiltered only when records changed. Otherwise the
                // previous filtered list is sorted again.
                if (changes_ & dcicRecords) {
                    FillRecordList();
                    FilterRecords();
                }
                // Told before the records are ordered and grouped, so that both follow what a view's items
                // group by (their date ranges).
                if (changes_ & dcicGrouping) dataController_->NotifyGroupingChanging();
                // Grouping fields come before sorting fields in totalSorting_. Records of one
                // group are then adjacent, and BuildGroups needs this because it only compares
                // each record with the first record of the open group.
                bool reorder = (changes_ & (dcicGrouping | dcicSorting)) != 0;
                if (reorder) {
                    totalSorting_ = TcxSortingFieldList();
                    totalSorting_.AppendMissing(grouping_);
                    totalSorting_.AppendMissing(sorting_);
                    // CompareMode stays prepared until BuildGroups has run, which reads it to
                    // choose direct cell comparison. It is reset only after that.
                    PrepareSortFields(true);
                    SortRecords();
                }
                if (changes_ & dcicGrouping) BuildGroups();
                if (reorder) PrepareSortFields(false);
                TcxDataSummary& summary = dataController_->GetSummary();
                // Summaries are recalculated when marked. They are also recalculated when they
                // count selected records and the selection or the focused row changed. Groups are
                // re-sorted by summary only after a recalculation.
                if ((changes_ & dcicSummary) ||
                    (summary.CountsSelectedRecords() && (changes_ & (dcicSelection | dcicFocusedRow)))) {
                    summary.CalculateAll();
                    SortGroupsBySummary();
                }
                if (reorder) FocusTopRowAfterSorting();
                // Saved states are restored only after sorting, grouping and summaries, so they
                // apply to the final rows.
                AfterUpdate();
            } catch (...) {
                // Only on failure: an update cut short leaves no sort fields prepared nor keys saved.
                PrepareSortFields(false);
                sortedKeys_.clear();
                throw;
            }
        }
        // Selection rows are refreshed only when a step set expanding_. This runs after
        // expandingInfos_ has been emptied, but still before NotifyChanges.
        if (expanding_) UpdateSelectionRows();
    }
    // The records were loaded anew while the rows were being rebuilt, when the focus could not
    // follow the provider: it does now.
    if (restructured) dataController_->SyncFocusedRecord();
}

// A new order, or records just opened, starts at the top: unless a control's own handler re-sorts.
void TcxCustomDataControllerInfo::FocusTopRowAfterSorting() {
    TcxCustomDataController& controller = *dataController_;
    if (!(controller.GetOptions() & dcoFocusTopRowAfterSorting) || controller.IsNotifyingControl()) return;
    if (!controller.GetSortingChanged() && !controller.GetGroupingChanged() && !controller.GetLoadedStorage()) return;
    // The saved focus is dropped so that row 0 is focused rather than the previously focused
    // record being restored. The selection is cleared too.
    focusingInfo_.Clear();
    ChangeFocusedRow(0, true);
    if (selection_.GetCount() > 0) selection_.Clear();
}

void TcxCustomDataControllerInfo::FillRecordList() {
    // The list becomes every record index in order: 3 records give [0, 1, 2].
    int count = dataController_->GetRecordCount();
    recordList_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        recordList_[static_cast<size_t>(i)] = i;
}

void TcxCustomDataControllerInfo::FilterRecords() {
    const bool byHandler = dataController_->HasFilterRecordHandler();
    const bool incremental = dataController_->IsIncrementalFilterActive();
    TcxDataFilterCriteria& criteria = dataController_->GetFilter();
    const bool byCriteria = criteria.IsFiltering();
    // With no filter of any kind, the full list is kept untouched and the selection is not
    // checked.
    if (!byHandler && !incremental && !byCriteria) return;
    const TcxCustomDataProvider& provider = dataController_->GetProvider();
    // Kept records move down in one pass (erasing one at a time is quadratic).
    size_t kept = 0;
    {
        if (byCriteria) criteria.PrepareCells(true);
        TScopeGuard prepareCells{[&] { criteria.PrepareCells(false); }};
        // Conditions judged from cells alone run one at a time over the whole list, in tight loops.
        std::vector<uint8_t> verdicts;
        // When JudgeByCells can judge the whole list, it fills one verdict per list position.
        // Otherwise each record is tested with RecordPasses.
        const bool byCells = byCriteria && criteria.JudgeByCells(recordList_, verdicts);
        for (size_t p = 0; p < recordList_.size(); ++p) {
            const int record = recordList_[p];
            // The record being edited always stays, so a change to its values cannot make it
            // vanish mid-edit.
            const bool edited = provider.IsEditing() && provider.GetEditingRecordIndex() == record;
            if (edited ||
                ((!byCriteria || (byCells ? verdicts[p] != 0 : criteria.RecordPasses(record))) &&
                 (!byHandler || dataController_->DoFilterRecord(record)) &&
                 (!incremental || dataController_->MatchesIncrementalFilter(record))))
                recordList_[kept++] = record;
        }
    }
    // For example, [0, 1, 2, 3] keeping 1 and 3 becomes [1, 3] with kept = 2. The selection is
    // checked against the new list only when a record was removed.
    const bool removed = kept < recordList_.size();
    recordList_.resize(kept);
    if (removed) selection_.DropMissingRecords(recordList_);
}

void TcxCustomDataControllerInfo::PrepareSortFields(bool prepare) {
    for (int i = 0; i < totalSorting_.GetCount(); ++i) {
        TcxCustomDataField* field = totalSorting_.GetItem(i).Field;
        // CompareMode is reset to 0 on every field, and stays 0 when unpreparing. Preparing sets 1
        // for a custom compare, 2 for a custom compare by display text, and -1 for a native
        // compare.
        field->CompareMode = 0;
        if (!prepare) continue;
        if (dataController_->IsCustomCompareNeeded(field))
            field->CompareMode = dataController_->IsSortByDisplayText(field) ? 2 : 1;
        else
            field->CompareMode = -1;
    }
}

void TcxCustomDataControllerInfo::SortRecords() {
    // Keys from an earlier sort are dropped first, so BuildGroups can only use keys made by this
    // update's sort.
    sortedKeys_.clear();
    if (dataController_->GetProvider().IsGridMode() || recordList_.empty()) return;
    TcxCustomDataProvider& provider = dataController_->GetProvider();
    if (dataController_->IsProviderMode() && provider.IsCustomSorting()) {
        provider.CustomSort();
        return;
    }
    if (SortRecordsByFirstKey()) return;
    // Without sorted fields the order is the records' own.
    if (totalSorting_.GetCount() == 0 && !provider.IsEditing()) {
        // Without sort fields and outside an edit, records return to their index order.
        std::sort(recordList_.begin(), recordList_.end());
        return;
    }
    // The general path compares whole records through CompareRecords, which also keeps the edited
    // record in place.
    QuickSortList(recordList_, 0, GetRecordListCount() - 1,
                  [this](int a, int b) { return CompareRecords(a, b); });
}

namespace {

// A record with its first sort key: a fixed-width cell copied in, or the pointer to its value.
struct TSortKey {
    int Record;
    bool Null;
    bool Inline;
    const void* Data;
    // Cell holds a copy of values up to 8 bytes; longer or moved values are reached through Data.
    alignas(8) uint8_t Cell[8];
    const void* Key() const { return Inline ? static_cast<const void*>(Cell) : Data; }
};

enum class TNumberKeyKind { None, Int, Float };

TNumberKeyKind NumberKeyKindOf(const TcxValueType* type) {
    // Integer-like types, boolean and currency included, load as 64-bit integers; float and
    // date-time load as doubles. Any other type gets no number key.
    if (type == &cxIntegerValueType || type == &cxLargeIntValueType || type == &cxSmallintValueType ||
        type == &cxWordValueType || type == &cxBooleanValueType || type == &cxCurrencyValueType)
        return TNumberKeyKind::Int;
    if (type == &cxFloatValueType || type == &cxDateTimeValueType) return TNumberKeyKind::Float;
    return TNumberKeyKind::None;
}

int64_t LoadIntKey(const TcxValueType* type, const uint8_t* cell) {
    // memcpy reads the cell at any alignment. The narrow type picks the width and sign: a word
    // widens without sign, a smallint with sign.
    auto load = [cell](auto value) {
        std::memcpy(&value, cell, sizeof value);
        return static_cast<int64_t>(value);
    };
    if (type == &cxIntegerValueType) return load(int32_t());
    if (type == &cxSmallintValueType) return load(int16_t());
    if (type == &cxWordValueType) return load(uint16_t());
    if (type == &cxBooleanValueType) return load(uint8_t());
    // Large int and currency are read as 8 bytes.
    return load(int64_t());
}

using TNumberSortKey = TcxCustomDataControllerInfo::TNumberSortKey;

// The value types' order: null first; a float NaN before every number.
int CompareNumberKeys(const TNumberSortKey& a, const TNumberSortKey& b, bool floats) {
    // Two nulls are equal, and a null comes before any value.
    if (a.Null || b.Null) return a.Null == b.Null ? 0 : (a.Null ? -1 : 1);
    if (!floats) return a.Int < b.Int ? -1 : (b.Int < a.Int ? 1 : 0);
    const bool nanA = std::isnan(a.Float), nanB = std::isnan(b.Float);
    if (nanA || nanB) return nanA == nanB ? 0 : (nanA ? -1 : 1);
    return a.Float < b.Float ? -1 : (b.Float < a.Float ? 1 : 0);
}

} // namespace

// The same order as CompareRecords, faster: the first key of every record is gathered once, so
// most comparisons touch no record buffer. Only for a first field compared natively and while no
// record is being edited (the edited record's place does not follow its values).
bool TcxCustomDataControllerInfo::SortRecordsByFirstKey() {
    // Falls back to the general sort during an edit, in provider mode, or with no sort fields.
    if (totalSorting_.GetCount() == 0 || dataController_->GetProvider().IsEditing()) return false;
    if (dataController_->IsProviderMode()) return false;
    const TcxDataSortInfo first = totalSorting_.GetItem(0);
    TcxValueDef* def = first.Field->ValueDefinition();
    // Only a natively compared first field stored in record buffers qualifies. An OnCompare
    // handler disables the fast path unless the field is internal.
    if (first.Field->CompareMode != -1 || !def || def->GetBufferSize() == 0) return false;
    if (dataController_->OnCompare && !first.Field->IsInternal()) return false;
    const bool descending = first.SortOrder == soDescending;
    // Integer and float fields take the number-key path; other types gather raw cells below.
    if (SortRecordsByNumberKey(def, descending)) return true;
    TcxDataStorage& storage = dataController_->GetStorage();
    const TcxValueType* type = def->GetValueTypeClass();
    const int size = def->GetDataSize();
    std::vector<TSortKey> keys(recordList_.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        TSortKey& key = keys[i];
        key.Record = recordList_[i];
        const uint8_t* buffer = storage.BufferOfRecord(key.Record);
        key.Null = def->IsNullInBuffer(buffer);
        key.Data = nullptr;
        key.Inline = false;
        if (key.Null) continue;
        // The value starts one byte past the field's offset, after the flag byte that
        // SortRecordsByNumberKey reads as the null flag.
        const void* data = buffer + def->GetOffset() + 1;
        type->PrepareCompareData(data);
        // The key is copied inline only when PrepareCompareData left the pointer on the cell and
        // the value fits in 8 bytes. Otherwise the pointer returned is kept.
        key.Inline = data == buffer + def->GetOffset() + 1 && size <= 8;
        if (key.Inline)
            std::memcpy(key.Cell, data, static_cast<size_t>(size));
        else
            key.Data = data;
    }
    QuickSortList(keys, 0, static_cast<int>(keys.size()) - 1, [&](const TSortKey& a, const TSortKey& b) {
        if (a.Record == b.Record) return 0;
        int r = def->CompareNullable(a.Null, b.Null, a.Key(), b.Key());
        // Descending order negates only the first field's result. Ties fall through to the
        // remaining fields and the record index, in their own order.
        if (r != 0) return descending ? -r : r;
        return CompareRecordsAfterFirst(a.Record, b.Record);
    });
    for (size_t i = 0; i < keys.size(); ++i)
        recordList_[i] = keys[i].Record;
    return true;
}

// A first field of integers or floats: its keys compare inline. Alone, the field and the record
// index order strictly, so a library sort is safe; with more fields, whose compare a handler may
// answer inconsistently, the bounded quicksort keeps the list intact.
bool TcxCustomDataControllerInfo::SortRecordsByNumberKey(TcxValueDef* def, bool descending) {
    const TcxValueType* type = def->GetValueTypeClass();
    const TNumberKeyKind kind = NumberKeyKindOf(type);
    if (kind == TNumberKeyKind::None) return false;
    const bool floats = kind == TNumberKeyKind::Float;
    const std::vector<uint8_t*>& buffers = dataController_->GetStorage().RecordBuffers();
    const auto flag = static_cast<size_t>(def->GetOffset());
    std::vector<TNumberSortKey> keys(recordList_.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        TNumberSortKey& key = keys[i];
        key.Record = recordList_[i];
        // at() throws for a record with no buffer slot. A missing buffer or a zero flag byte makes
        // the key null.
        const uint8_t* buffer = buffers.at(static_cast<size_t>(key.Record));
        key.Null = !buffer || buffer[flag] == 0;
        key.Int = 0;
        if (key.Null) continue;
        if (floats)
            std::memcpy(&key.Float, buffer + flag + 1, sizeof key.Float);
        else
            key.Int = LoadIntKey(type, buffer + flag + 1);
    }
    // With a single sort field, ties are broken by record index even when descending. For example,
    // values 5 (record 2), 5 (record 0) and 3 (record 1) sorted descending give records 0, 2, 1.
    if (totalSorting_.GetCount() == 1) {
        std::sort(keys.begin(), keys.end(), [&](const TNumberSortKey& a, const TNumberSortKey& b) {
            int r = CompareNumberKeys(a, b, floats);
            if (r != 0) return descending ? r > 0 : r < 0;
            return a.Record < b.Record;
        });
    } else {
        QuickSortList(keys, 0, static_cast<int>(keys.size()) - 1,
                      [&](const TNumberSortKey& a, const TNumberSortKey& b) {
                          if (a.Record == b.Record) return 0;
                          int r = CompareNumberKeys(a, b, floats);
                          if (r != 0) return descending ? -r : r;
                          return CompareRecordsAfterFirst(a.Record, b.Record);
                      });
    }
    for (size_t i = 0; i < keys.size(); ++i)
        recordList_[i] = keys[i].Record;
    // The first group level compares these keys instead of reading the records again.
    if (grouping_.GetCount() > 0 && (changes_ & dcicGrouping)) {
        sortedKeys_ = std::move(keys);
        sortedKeysFloat_ = floats;
    }
    return true;
}

int TcxCustomDataControllerInfo::CompareRecordsAfterFirst(int a, int b) {
    // Starts at the second field, because the caller has already compared the first.
    for (int i = 1; i < totalSorting_.GetCount(); ++i) {
        int r = dataController_->CompareBySortInfo(a, b, 0, totalSorting_.GetItem(i));
        if (r != 0) return r;
    }
    return dataController_->CompareRecordIndexes(a, b);
}

int TcxCustomDataControllerInfo::CompareRecords(int a, int b) {
    if (a == b) return 0;
    const TcxCustomDataProvider& provider = dataController_->GetProvider();
    if (provider.IsEditing()) {
        // The edited record keeps its place among the rows until the edit ends.
        int edited = provider.GetEditingRecordIndex();
        // With a previous anchor, the edited record compares above every other record. With a next
        // anchor, it compares just below that anchor and otherwise as the anchor. For edited e and
        // anchor n, compare(e, n) is -1 and compare(e, x) equals compare(n, x).
        if (provider.GetPrevAnchor() != cxNullEditingRecordIndex) {
            if (a == edited) return 1;
            if (b == edited) return -1;
        } else if (provider.GetNextAnchor() != cxNullEditingRecordIndex) {
            int anchor = provider.GetNextAnchor();
            if (a == edited) {
                if (b == anchor) return -1;
                a = anchor;
            } else if (b == edited) {
                if (a == anchor) return 1;
                b = anchor;
            }
        }
    }
    for (int i = 0; i < totalSorting_.GetCount(); ++i) {
        int r = dataController_->CompareBySortInfo(a, b, 0, totalSorting_.GetItem(i));
        if (r != 0) return r;
    }
    return dataController_->CompareRecordIndexes(a, b);
}

int TcxCustomDataControllerInfo::CompareGroupValues(int a, int b, int level) {
    if (a == b) return 0;
    const TcxCustomDataProvider& provider = dataController_->GetProvider();
    if (provider.IsEditing()) {
        int edited = provider.GetEditingRecordIndex();
        // A nonzero saved record index stands in for the edited record's values. With a previous
        // anchor, the edited record equals any record and so joins the group it is compared with;
        // with a next anchor, it groups as the anchor does.
        if (provider.GetSavedRecordIndex() != 0) {
            if (a == edited) a = provider.GetSavedRecordIndex();
            if (b == edited) b = provider.GetSavedRecordIndex();
        } else if (provider.GetPrevAnchor() != cxNullEditingRecordIndex) {
            if (a == edited || b == edited) return 0;
        } else if (provider.GetNextAnchor() != cxNullEditingRecordIndex) {
            int anchor = provider.GetNextAnchor();
            if ((a == edited && b == anchor) || (b == edited && a == anchor)) return 0;
            if (a == edited) a = anchor;
            if (b == edited) b = anchor;
        }
    }
    return dataController_->CompareBySortInfo(a, b, 1, totalSorting_.GetItem(level));
}

void TcxCustomDataControllerInfo::SortGroupsBySummary() {
    if (groups_.GetCount() == 0) return;
    const TcxSortingBySummaryEngineClass engineClass = dataController_->GetSortingBySummaryEngineClass();
    if (!engineClass) return;
    TcxDataSummary& summary = dataController_->GetSummary();
    bool sorted = false;
    // Scanning stops at the first level that has a sorted group summary item. The engine sorts
    // only when such a level exists.
    for (int level = 0; level < groups_.GetLevelCount() && !sorted; ++level) {
        TcxDataGroupSummaryItems* items = summary.GetGroupSummaryItemsForLevel(level);
        sorted = items && items->GetSortedItem();
    }
    if (sorted) engineClass(*this)->Sort();
}

void TcxCustomDataControllerInfo::BuildGroups() {
    // The keys are taken over and sortedKeys_ is left empty, so they are never read by a later
    // update.
    std::vector<TNumberSortKey> keys = std::move(sortedKeys_);
    sortedKeys_.clear();
    groups_.Clear();
    for (int i = 0; i < grouping_.GetCount(); ++i)
        groups_.AddLevelField(grouping_.GetItem(i).Field);
    if (recordList_.empty() || grouping_.GetCount() == 0) return;
    const int levels = groups_.GetLevelCount(), count = GetRecordListCount();
    std::vector<int> open(static_cast<size_t>(levels)), first(static_cast<size_t>(levels));
    // Each group records its level and the number of its level-0 group in RowIndex, counted from
    // 0. Above the last level, BeginIndex and EndIndex are numbers of descendant groups, which are
    // added in tree order. At the last level they are positions in recordList_.
    auto openGroup = [&](int level, int position, int row) {
        TcxDataGroupInfo* group = groups_.AddItem();
        group->RowIndex = row;
        group->Level = level;
        group->BeginIndex = level < levels - 1 ? groups_.GetCount() : position;
        open[static_cast<size_t>(level)] = groups_.GetCount() - 1;
        first[static_cast<size_t>(level)] = recordList_[static_cast<size_t>(position)];
    };
    // The first record opens one group per level, nested.
    for (int level = 0; level < levels; ++level)
        openGroup(level, 0, 0);
    // A level compared natively outside an edit compares its cells directly.
    std::vector<TcxValueDef*> cellLevels(static_cast<size_t>(levels));
    const bool direct = !dataController_->GetProvider().IsEditing() && !dataController_->IsProviderMode();
    for (int level = 0; direct && level < levels; ++level) {
        TcxCustomDataField* field = totalSorting_.GetItem(level).Field;
        TcxValueDef* def = field->ValueDefinition();
        if (field->CompareMode == -1 && def && def->GetBufferSize() > 0 &&
            !(dataController_->OnCompare && !field->IsInternal()))
            cellLevels[static_cast<size_t>(level)] = def;
    }
    const std::vector<uint8_t*>& buffers = dataController_->GetStorage().RecordBuffers();
    // Level 0 uses the saved keys only when every list position has one. It compares the key at
    // the open group's start with the key at the current position.
    const bool levelZeroKeys = direct && cellLevels[0] && keys.size() == recordList_.size();
    int levelZeroStart = 0; // the position the open level-0 group starts at
    auto differs = [&](int a, int b, int level, int position) {
        if (level == 0 && levelZeroKeys)
            return CompareNumberKeys(keys[static_cast<size_t>(levelZeroStart)], keys[static_cast<size_t>(position)],
                                     sortedKeysFloat_) != 0;
        if (TcxValueDef* def = cellLevels[static_cast<size_t>(level)])
            return a != b && def->CompareBuffers(buffers.at(static_cast<size_t>(a)), buffers.at(static_cast<size_t>(b))) != 0;
        return CompareGroupValues(a, b, level) != 0;
    };
    int topGroup = 0;
    for (int p = 1; p < count; ++p) {
        int record = recordList_[static_cast<size_t>(p)];
        // The first level whose value differs from the open group's first record closes that group
        // and every deeper one; all of them reopen at p. With 3 levels, a change at level 1 closes
        // and reopens levels 1 and 2.
        int changed = -1;
        for (int level = 0; level < levels && changed < 0; ++level)
            if (differs(first[static_cast<size_t>(level)], record, level, p)) changed = level;
        if (changed < 0) continue;
        if (changed == 0) {
            ++topGroup;
            levelZeroStart = p;
        }
        for (int level = changed; level < levels; ++level)
            groups_.GetItem(open[static_cast<size_t>(level)])->EndIndex =
                level < levels - 1 ? groups_.GetCount() - 1 : p - 1;
        for (int level = changed; level < levels; ++level)
            openGroup(level, p, topGroup);
    }
    // The groups still open are closed at the end: the last level ends at the last list position,
    // and the level above it at the last group added. With 2 levels and values (A,x), (A,y),
    // (B,x), this gives groups 0 A[1..2], 1 x[0..0], 2 y[1..1], 3 B[4..4], 4 x[2..2].
    groups_.GetItem(open[static_cast<size_t>(levels - 1)])->EndIndex = count - 1;
    if (levels >= 2)
        groups_.GetItem(open[static_cast<size_t>(levels - 2)])->EndIndex = groups_.GetCount() - 1;
    for (int level = levels - 3; level >= 0; --level)
        groups_.GetItem(open[static_cast<size_t>(level)])->EndIndex =
            groups_.GetItem(open[static_cast<size_t>(level + 1)])->BeginIndex - 1;
}

void TcxCustomDataControllerInfo::AfterUpdate() {
    // States are restored before the focused row is synced, and the bookmark is checked last,
    // against the final rows.
    RestoreStates();
    SyncFocusedRow();
    dataController_->CheckBookmark(-1);
}

void TcxCustomDataControllerInfo::NotifyChanges() {
    TcxDataControllerChanges changes = 0;
    // Internal change bits map to the controller's change kinds. Sorting and grouping are reported
    // from the controller's own flags.
    if (changes_ & (dcicSorting | dcicField)) changes |= dccLayout;
    if (changes_ & (dcicRecords | dcicGrouping | dcicExpanding)) changes |= dccData;
    if (changes_ & (dcicFocusedRow | dcicFocusedRecord | dcicFocusState)) changes |= dccFocus;
    if (changes_ & dcicSelection) changes |= dccSelection;
    if (changes_ & dcicSummary) changes |= dccSummary;
    if (dataController_->GetSortingChanged()) changes |= dccSorting;
    if (dataController_->GetGroupingChanged()) changes |= dccGrouping;
    // All change flags are cleared before Change is called. A request made by a handler of Change
    // is then kept for a new update rather than wiped by this one.
    changes_ = 0;
    dataController_->ClearSortingAndGroupingChanged();
    dataController_->ClearFilterChanged();
    dataController_->Change(changes);
}

} // namespace zorvy
