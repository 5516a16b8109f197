// Incremental search, the incremental filter, text search and the locate objects.
#include "controls/datacontroller/DataControllerSearch.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataUtils.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>
#include <cstring>

namespace zorvy {

// ---- the incremental search ----

int TcxDataControllerSearch::GetItemIndex() const {
    // The answer is -1 while no item is set.
    return field_ ? field_->GetIndex() : -1;
}

void TcxDataControllerSearch::SetItemIndex(int itemIndex) {
    dataController_->CheckItemIndex(itemIndex);
    // The field itself is kept. GetItemIndex reads its index back from it.
    field_ = dataController_->GetItemField(itemIndex);
}

void TcxDataControllerSearch::DropField(TcxCustomDataField* field) {
    if (field != field_) return;
    // Cancel runs while field_ is still set. It sends a notice only if a search was running and
    // the search is not locked.
    Cancel();
    field_ = nullptr;
}

bool TcxDataControllerSearch::Locate(int itemIndex, const std::string& text) {
    TcxCustomDataController& dc = *dataController_;
    // Empty text or an empty filtered list ends the call before the search item is changed.
    if (text.empty() || dc.GetFilteredRecordCount() == 0) return false;
    // The item changes even when nothing is found.
    SetItemIndex(itemIndex);
    bool found;
    if (dc.IsGridMode()) {
        // In grid mode the provider does the search. The flags passed are forward and not-next.
        found = dc.SearchInProvider(text, true, false);
    } else {
        // The focused record is tested first: typing on keeps the focus while it still matches.
        int start = std::max(dc.GetFilteredIndexByRecordIndex(dc.GetFocusedRecordIndex()), 0);
        int index = DoSearch(start, -1, true, text);
        // For example, with 10 filtered records and focus at 6, the first pass covers 6..9 and
        // this pass covers 0..5. A start of 0 needs no second pass.
        if (index < 0 && start > 0) index = DoSearch(0, start - 1, true, text);
        found = index >= 0;
        if (found) FocusFilteredIndex(index);
    }
    if (found) {
        // Only a successful locate starts or replaces the running search.
        searching_ = true;
        searchText_ = text;
        dc.Change(dccSearch);
        dc.SyncSelectionWithFocus();
    }
    return found;
}

bool TcxDataControllerSearch::LocateNext(bool forward) {
    TcxCustomDataController& dc = *dataController_;
    // Continuing needs a running search with text and a field.
    if (!searching_ || searchText_.empty() || !field_ || dc.GetFilteredRecordCount() == 0) return false;
    bool found;
    if (dc.IsGridMode()) {
        found = dc.SearchInProvider(searchText_, forward, true);
    } else {
        int focused = dc.GetFilteredIndexByRecordIndex(dc.GetFocusedRecordIndex());
        if (focused < 0) return false;
        int start = forward ? focused + 1 : focused - 1;
        // There is no wrap here. For example, forward from the last of 10 (position 9) gives start
        // 10, and the call answers false.
        if (start < 0 || start >= dc.GetFilteredRecordCount()) return false;
        int index = DoSearch(start, -1, forward, searchText_);
        found = index >= 0;
        if (found) FocusFilteredIndex(index);
    }
    // Unlike Locate, no dccSearch notice is sent, because the text and the running state are
    // unchanged.
    if (found) dc.SyncSelectionWithFocus();
    return found;
}

void TcxDataControllerSearch::Cancel() {
    if (Reset()) dataController_->Change(dccSearch);
}

bool TcxDataControllerSearch::Reset() {
    // While the search is locked, Reset refuses. This keeps the search running during its own
    // focus move.
    if (lockCount_ > 0 || !searching_) return false;
    searchText_.clear();
    searching_ = false;
    return true;
}

void TcxDataControllerSearch::FocusFilteredIndex(int index) {
    // The lock spans the focus change and the selection change. Reset, and so Cancel, refuse while
    // it is held.
    Lock();
    TScopeGuard unlock{[&] { Unlock(); }};
    dataController_->ChangeFocusedRecordIndex(dataController_->GetFilteredRecordIndex(index));
    dataController_->SelectFocusedRowOnly();
}

int TcxDataControllerSearch::DoSearch(int startIndex, int endIndex, bool forward, const std::string& text) {
    TcxCustomDataController& dc = *dataController_;
    // An endIndex of -1 resolves to the last position going forward and to 0 going backward.
    if (endIndex < 0) endIndex = forward ? dc.GetFilteredRecordCount() - 1 : 0;
    int itemIndex = GetItemIndex();
    int step = forward ? 1 : -1;
    for (int i = startIndex; forward ? i <= endIndex : i >= endIndex; i += step)
        if (SameTextOrPrefix(dc.GetIncrementalSearchText(dc.GetFilteredRecordIndex(i), itemIndex), text, true))
            return i;
    return -1;
}

// ---- locate objects ----

TcxDataControllerLocateObject::~TcxDataControllerLocateObject() {
    // Destruction frees the probe record, if there is one.
    Clear();
}

void TcxDataControllerLocateObject::Clear() {
    // Only a negative index is an internal record to free. 0 means there is none, and either way
    // the index ends at 0.
    if (recordIndex_ < 0) dataController_->GetStorage().FreeInternalRecord(recordIndex_);
    recordIndex_ = 0;
}

void TcxDataControllerLocateObject::ReadData(TcxValueDefReader& reader) {
    TcxDataStorage& storage = dataController_->GetStorage();
    // The probe is allocated on the first read. Later reads refill the same record.
    if (recordIndex_ == 0) recordIndex_ = storage.AllocInternalRecord();
    dataController_->BeginUnboundCopy();
    // The guard ends the unbound copy even if FillRecord throws.
    TScopeGuard endUnboundCopy{[&] { dataController_->EndUnboundCopy(); }};
    storage.FillRecord(recordIndex_, reader);
}

int TcxDataControllerKeyLocateObject::FindRecordIndex() {
    // Without a probe, nothing is searched.
    if (GetRecordIndex() == 0) return -1;
    return GetDataController()->FindRecordByFields(GetRecordIndex(), KeyFields);
}

TcxDataControllerGroupLocateObject::TcxDataControllerGroupLocateObject(TcxCustomDataController* dataController)
    : TcxDataControllerLocateObject(dataController) {
    // The grouping fields are taken once, here.
    for (int level = 0; level < dataController->GetGroupingItemCount(); ++level) {
        TcxCustomDataField* field = dataController->GetGroupingField(level);
        groupingFields_.push_back(field);
        // A group sorted by its texts is not ordered by its values: no bisection then.
        if (dataController->IsSortByDisplayText(field)) findGroupRecordEnabled_ = false;
    }
    UpdateFindFields();
}

void TcxDataControllerGroupLocateObject::SetLevel(int level) {
    if (level_ == level) return;
    level_ = level;
    UpdateFindFields();
}

void TcxDataControllerGroupLocateObject::UpdateFindFields() {
    findFields_.clear();
    // With bisection on, findFields_ stays empty, because FindRecordByGroupValues uses the sorting
    // instead.
    if (findGroupRecordEnabled_) return;
    // Levels 0..level_ are kept. For example, level 1 with 3 grouping fields keeps the first two.
    for (int i = 0; i <= level_ && i < static_cast<int>(groupingFields_.size()); ++i)
        findFields_.push_back(groupingFields_[static_cast<size_t>(i)]);
}

int TcxDataControllerGroupLocateObject::FindRecordIndex() {
    if (GetRecordIndex() == 0) return -1;
    TcxCustomDataController* dc = GetDataController();
    // Levels 0..level_ make level_+1 sorting entries to compare.
    if (findGroupRecordEnabled_) return dc->FindRecordByGroupValues(GetRecordIndex(), level_ + 1);
    // While the flag is set, IsSortByDisplayText answers false. The fields are then compared by
    // value, not by display text. The guard clears the flag on every exit.
    dc->SetFindingInternalRecord(true);
    TScopeGuard stopFinding{[&] { dc->SetFindingInternalRecord(false); }};
    return dc->FindRecordByFields(GetRecordIndex(), findFields_);
}

// ---- the controller's side ----

TcxDataControllerSearch& TcxCustomDataController::GetSearch() {
    // The search is created on the first request and kept from then on.
    if (!search_) search_ = CreateSearch();
    return *search_;
}

std::unique_ptr<TcxDataControllerSearch> TcxCustomDataController::CreateSearch() {
    return std::make_unique<TcxDataControllerSearch>(this);
}

int TcxCustomDataController::GetFilteredRecordCount() const {
    return info_->GetRecordListCount();
}

int TcxCustomDataController::GetFilteredRecordIndex(int index) const {
    return info_->GetRecordListItem(index);
}

int TcxCustomDataController::GetFilteredIndexByRecordIndex(int recordIndex) const {
    // A negative record is never looked up, and the answer is -1.
    return recordIndex < 0 ? -1 : info_->IndexOfRecord(recordIndex);
}

std::string TcxCustomDataController::GetIncrementalSearchText(int recordIndex, int itemIndex) {
    return GetDisplayText(recordIndex, itemIndex);
}

int TcxCustomDataController::FindRecordByText(int startPosition, int itemIndex, bool forward, bool wrap,
                                              bool partial, const std::string& text) {
    CheckItemIndex(itemIndex);
    int count = GetFilteredRecordCount();
    // An out-of-range start, which includes any start on an empty list, finds nothing.
    if (startPosition < 0 || startPosition >= count) return -1;
    TcxCustomDataField* field = GetItemField(itemIndex);
    auto find = [&](int from, int to, int step) {
        for (int i = from; step > 0 ? i <= to : i >= to; i += step) {
            int record = GetFilteredRecordIndex(i);
            if (SameTextOrPrefix(GetFieldDisplayText(record, field), text, partial)) return record;
        }
        return -1;
    };
    // The lambda answers a record index, not a filtered position.
    int record = forward ? find(startPosition, count - 1, 1) : find(startPosition, 0, -1);
    if (record >= 0 || !wrap) return record;
    // The second pass covers what the first did not: a backward search from the first position
    // wraps to the last, as a forward one from the last wraps to the first.
    if (forward && startPosition > 0) return find(0, startPosition - 1, 1);
    // Backward from 4 covers 4..0, then 9..5.
    if (!forward && startPosition < count - 1) return find(count - 1, startPosition + 1, -1);
    return -1;
}

int TcxCustomDataController::ChangeIncrementalFilterText(int itemIndex, const std::string& text) {
    CheckItemIndex(itemIndex);
    incrementalFilterField_ = GetItemField(itemIndex);
    incrementalFilterText_ = text;
    // The refresh rebuilds the filtered list under the new text before its first record is read.
    DoRefresh();
    // The answer is the first filtered record after the refresh, or -1 when none pass.
    return GetFilteredRecordCount() > 0 ? GetFilteredRecordIndex(0) : -1;
}

bool TcxCustomDataController::IsIncrementalFilterActive() const {
    // A field with empty text does not filter.
    return incrementalFilterField_ && !incrementalFilterText_.empty();
}

void TcxCustomDataController::ResetIncrementalFilter() {
    bool wasActive = IsIncrementalFilterActive();
    incrementalFilterField_ = nullptr;
    incrementalFilterText_.clear();
    // A refresh happens only if the filter was on and the controller is not being destroyed.
    if (wasActive && !IsDestroying()) DoRefresh();
}

bool TcxCustomDataController::UpdateIncrementalFilterText(const std::string& text) {
    // No field, or unchanged text, means no refresh and false.
    if (!incrementalFilterField_ || text == incrementalFilterText_) return false;
    ChangeIncrementalFilterText(incrementalFilterField_->GetIndex(), text);
    return true;
}

bool TcxCustomDataController::MatchesIncrementalFilter(int recordIndex) {
    // This is a prefix match on the field's display text.
    return SameTextOrPrefix(GetFieldDisplayText(recordIndex, incrementalFilterField_), incrementalFilterText_, true);
}

namespace {

// A key field compared natively against an internal probe: the probe's compare data, read once.
struct TLocateProbe {
    // Def stays null for a field that must go through CompareByField.
    TcxValueDef* Def = nullptr;
    // Null and Data are what PrepareCompare gave for the probe record.
    bool Null = true;
    const void* Data = nullptr;
};

// This value is kept apart from -1, which means searched and not found.
constexpr int NoCellSearch = -2;

template <typename T> T LocateCell(const void* cell) {
    T value;
    // memcpy reads the cell at any alignment.
    std::memcpy(&value, cell, sizeof value);
    return value;
}

// Where every key holds plain integers in the controller's own records, the first record whose
// cells equal the probe's (a null equals only a null), read in place: no call and no conversion per
// record. NoCellSearch when a key is of another kind.
int FindByIntegerCells(const std::vector<TLocateProbe>& probes, const std::vector<uint8_t*>& buffers,
                       int count) {
    struct TKey {
        size_t Flag; // the null flag's offset; the cell follows it
        bool Wide;   // 64 bits, else 32
        bool Null;
        int64_t Value;
    };
    std::vector<TKey> keys;
    for (const TLocateProbe& probe : probes) {
        TcxValueDef* def = probe.Def;
        // A single probe that cannot be read as a cell sends every field back to the general loop.
        if (!def || def->GetBufferSize() == 0 || def->GetOwner()->IsInternal()) return NoCellSearch;
        const TcxValueType* type = def->GetValueTypeClass();
        if (type != &cxIntegerValueType && type != &cxLargeIntValueType) return NoCellSearch;
        const bool wide = type == &cxLargeIntValueType;
        // A null probe's value is never compared, so 0 only fills the slot.
        const int64_t value = probe.Null ? 0
                              : wide     ? LocateCell<int64_t>(probe.Data)
                                         : LocateCell<int32_t>(probe.Data);
        // The offset is that of the null flag byte. The value starts one byte after it.
        keys.push_back({static_cast<size_t>(def->GetOffset()), wide, probe.Null, value});
    }
    // If there are fewer buffers than records, the general loop is used instead.
    if (count > static_cast<int>(buffers.size())) return NoCellSearch;
    for (int record = 0; record < count; ++record) {
        const uint8_t* buffer = buffers[static_cast<size_t>(record)];
        bool equal = true;
        for (const TKey& key : keys) {
            // A missing buffer reads as all-null. A flag byte of 0 means null.
            const bool null = !buffer || buffer[key.Flag] == 0;
            // Null matches only null. Two nulls match without reading the cells.
            if (null != key.Null) {
                equal = false;
            } else if (!null) {
                const uint8_t* cell = buffer + key.Flag + 1;
                equal = (key.Wide ? LocateCell<int64_t>(cell) : LocateCell<int32_t>(cell)) == key.Value;
            }
            if (!equal) break;
        }
        // Records are scanned in storage order, so the first match wins.
        if (equal) return record;
    }
    return -1;
}

} // namespace

int TcxCustomDataController::FindRecordByFields(int probeRecordIndex, const std::vector<TcxCustomDataField*>& fields) {
    // No fields means no match.
    if (fields.empty()) return -1;
    info_->PrepareSortFields(true);
    // Preparation is undone on every exit, including the early return of the cell search.
    TScopeGuard unprepareSortFields{[&] { info_->PrepareSortFields(false); }};
    // A field compared natively against an internal probe reads the probe's compare data once
    // and compares it with each record's as CompareByField would.
    using TProbe = TLocateProbe;
    std::vector<TProbe> probes(fields.size());
    // Probes are prepared only for an internal (negative) probe record. For any other probe every
    // Def stays null, the cell search answers NoCellSearch, and each field goes through
    // CompareByField.
    for (size_t i = 0; i < fields.size() && probeRecordIndex < 0; ++i) {
        TcxCustomDataField* field = fields[i];
        TcxValueDef* def = field->ValueDefinition();
        // These are the cases in which CompareByField does not compare stored data, so such fields
        // keep Def null and take its path.
        if (!def || (OnCompare && !field->IsInternal()) || IsCustomCompareNeeded(field) ||
            (IsProviderMode() && FieldHasProviderData(field)))
            continue;
        probes[i].Def = def;
        // The probe's compare data is read here once, not once per record.
        probes[i].Null = storage_->PrepareCompare(probeRecordIndex, def, probes[i].Data);
    }
    const int cellMatch = FindByIntegerCells(probes, storage_->RecordBuffers(), GetRecordCount());
    if (cellMatch != NoCellSearch) return cellMatch;
    // The scan covers all stored records, filtered or not.
    for (int record = 0; record < GetRecordCount(); ++record) {
        bool equal = true;
        for (size_t i = 0; i < fields.size() && equal; ++i) {
            const TProbe& probe = probes[i];
            if (probe.Def) {
                const void* data;
                const bool null = storage_->PrepareCompare(record, probe.Def, data);
                // The record's data is prepared the same way as the probe's, and the two are
                // compared with their null flags.
                equal = probe.Def->CompareNullable(null, probe.Null, data, probe.Data) == 0;
            } else {
                // Purpose 2 is passed through, and CompareByField ignores it.
                equal = CompareByField(record, probeRecordIndex, 2, fields[i]) == 0;
            }
        }
        if (equal) return record;
    }
    return -1;
}

int TcxCustomDataController::FindRecordByGroupValues(int probeRecordIndex, int levelCount) {
    const TcxSortingFieldList& sorting = info_->GetTotalSorting();
    // At most as many levels as there are sorting entries are compared.
    levelCount = std::min(levelCount, sorting.GetCount());
    // This bisection relies on the filtered list being in total-sorting order. An empty list gives
    // high -1 and the answer -1.
    int low = 0, high = GetFilteredRecordCount() - 1;
    info_->PrepareSortFields(true);
    TScopeGuard unprepareSortFields{[&] { info_->PrepareSortFields(false); }};
    while (low <= high) {
        // For example, with low 0 and high 9, middle is 4.
        int middle = (low + high) / 2;
        int record = GetFilteredRecordIndex(middle);
        int r = 0;
        // Levels are compared in order. The first one that differs decides.
        for (int level = 0; level < levelCount && r == 0; ++level)
            r = CompareBySortInfo(record, probeRecordIndex, 1, sorting.GetItem(level));
        if (r == 0) {
            // Any record of the matching group can be answered, not necessarily its first.
            return record;
        }
        // A negative result means the middle record sorts before the probe, so the search
        // continues above it.
        if (r < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

} // namespace zorvy
