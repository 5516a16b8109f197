// The data controller's sorting and grouping of items, the comparison of two records on a field,
// focus by record, editing through the provider and the record filter event.
#include "controls/datacontroller/DataController.h"

#include "controls/datacontroller/Variants.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TextCollation.h"

#include <algorithm>

namespace zorvy {

// ---- sorting ----

TcxDataSortOrder TcxCustomDataController::GetItemSortOrder(int itemIndex) const {
    TcxCustomDataField* field = GetItemField(itemIndex);
    TcxDataSortOrder order = info_->GetSorting().OrderOfField(field);
    // A field that is only grouped answers its grouping order.
    return order != soNone ? order : info_->GetGrouping().OrderOfField(field);
}

void TcxCustomDataController::SetItemSortOrder(int itemIndex, TcxDataSortOrder order) {
    TcxCustomDataField* field = GetItemField(itemIndex);
    // Only the sorting entry is compared, never the grouping one.
    if (info_->GetSorting().OrderOfField(field) == order) return;
    // A pending edit is posted before the order changes.
    CheckBrowseMode();
    sortingChanged_ = true;
    info_->ChangeSorting(field, order);
}

int TcxCustomDataController::GetItemSortingIndex(int itemIndex) const {
    return info_->GetSorting().IndexOfField(GetItemField(itemIndex));
}

int TcxCustomDataController::GetSortingItemCount() const {
    return info_->GetSorting().GetCount();
}

void TcxCustomDataController::ClearSorting(bool keepGroupingEntries) {
    int count = info_->GetSorting().GetCount();
    BeginUpdate();
    info_->ClearSorting(keepGroupingEntries);
    // The flag is set and the edit posted only if entries were actually removed.
    if (info_->GetSorting().GetCount() != count) {
        CheckBrowseMode();
        sortingChanged_ = true;
    }
    EndUpdate();
}

int TcxCustomDataController::GetSortingItemIndex(int index) const {
    return info_->GetSorting().GetItem(index).Field->GetIndex();
}

void TcxCustomDataController::ChangeItemSortingIndex(int itemIndex, int sortingIndex) {
    TcxCustomDataField* field = GetItemField(itemIndex);
    if (GetItemSortingIndex(itemIndex) == sortingIndex) return;
    LockUpdate();
    TScopeGuard unlockUpdate{[&] { UnlockUpdate(); }};
    TcxSortingFieldList& sorting = info_->GetSorting();
    // A grouped field that sorts ascending loses its sorting entry when moved to index -1.
    if (sortingIndex == -1 && info_->GetGrouping().IndexOfField(field) >= 0 &&
        GetItemSortOrder(itemIndex) == soAscending) {
        SetItemSortOrder(itemIndex, soNone);
    } else {
        // A field not yet sorted is first added, with the order GetItemSortOrder gives it.
        if (sorting.IndexOfField(field) < 0) SetItemSortOrder(itemIndex, GetItemSortOrder(itemIndex));
        int from = sorting.IndexOfField(field);
        if (from >= 0) {
            // For example, with 3 entries, 10 becomes 2 and -1 becomes 0.
            int to = std::clamp(sortingIndex, 0, sorting.GetCount() - 1);
            if (to != from) {
                sorting.MoveEntry(from, to);
                CheckBrowseMode();
                sortingChanged_ = true;
            }
        }
    }
}

bool TcxCustomDataController::ItemSortingChanged(int itemIndex) {
    // An item index of -1 always refreshes. Any other item refreshes only when it is sorted or
    // grouped.
    bool changed = itemIndex == -1 || GetItemSortOrder(itemIndex) != soNone;
    if (changed) DoRefresh();
    return changed;
}

int TcxCustomDataController::GetSortingBySummaryItemIndex() const {
    return sortingBySummaryField_ ? sortingBySummaryField_->GetIndex() : -1;
}

void TcxCustomDataController::SetSortingBySummaryItemIndex(int itemIndex) {
    if (itemIndex == GetSortingBySummaryItemIndex()) return;
    // An index of -1 stops sorting by summary.
    sortingBySummaryField_ = itemIndex == -1 ? nullptr : GetItemField(itemIndex);
    SortingBySummaryChanged();
}

void TcxCustomDataController::SortingBySummaryChanged() {
    sortingBySummaryChanged_ = true;
    Change(dccSorting);
}

namespace {

int Sign(int value) {
    // This turns any difference into -1, 0 or 1.
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

int TcxCustomDataController::CompareByField(int record1, int record2, int /*purpose*/,
                                            TcxCustomDataField* field) {
    // These fields are compared through their values, not through stored compare data.
    if ((OnCompare && !field->IsInternal()) || IsCustomCompareNeeded(field)) {
        Variant v1 = GetSortingValue(record1, field), v2 = GetSortingValue(record2, field);
        if (OnCompare) {
            int compare = 0;
            // The handler decides alone. The compare variable starts at 0, so a handler that
            // leaves it alone makes the records equal.
            OnCompare(this, record1, record2, field->GetIndex(), v1, v2, compare);
            return compare;
        }
        if (v1.IsString() && v2.IsString()) {
            bool ignoreCase = (options_ & dcoCaseInsensitive) != 0;
            // ANSI sort uses locale collation, and the case option is passed through.
            if (options_ & dcoAnsiSort)
                return Sign(LocaleCompare(v1.RawString(), v2.RawString(), ignoreCase));
            // Without ANSI sort, case is ignored by comparing upper-cased copies.
            if (ignoreCase) return Sign(AnsiUpperCase(v1.RawString()).compare(AnsiUpperCase(v2.RawString())));
        }
        // Non-string values, and case-sensitive strings without ANSI sort, fall through to the
        // variant compare.
        return CompareVariants(v1, v2);
    }
    TcxValueDef* def = field->ValueDefinition();
    // A field without a value definition makes every pair equal.
    if (!def) return 0;
    if (IsProviderMode() && FieldHasProviderData(field))
        return provider_->CompareRecords(record1, record2, field);
    // Two stored records are compared by the storage directly.
    if (record1 >= 0 && record2 >= 0) return storage_->CompareStoredValues(record1, record2, def);
    // An internal record (the edited record's saved copy) has its own layout.
    const void* data1;
    const void* data2;
    bool null1 = storage_->PrepareCompare(record1, def, data1),
         null2 = storage_->PrepareCompare(record2, def, data2);
    // The null flags take part in the compare.
    return def->CompareNullable(null1, null2, data1, data2);
}

int TcxCustomDataController::CompareBySortInfo(int record1, int record2, int purpose,
                                               const TcxDataSortInfo& info) {
    int r = CompareByField(record1, record2, purpose, info.Field);
    // Descending order reverses the sign.
    return info.SortOrder == soDescending ? -r : r;
}

Variant TcxCustomDataController::GetSortingValue(int recordIndex, TcxCustomDataField* field) const {
    // CompareMode 2 compares display texts.
    if (field->CompareMode == 2) return Variant(GetFieldDisplayText(recordIndex, field));
    return GetFieldValue(recordIndex, field);
}

bool TcxCustomDataController::IsCustomCompareNeeded(TcxCustomDataField* field) const {
    // A nonzero CompareMode overrides everything else: positive forces custom comparison, negative
    // forbids it.
    if (field->CompareMode != 0) return field->CompareMode > 0;
    if (field->CustomCompare || NeedsStringCompare(field) || IsSortByDisplayText(field)) return true;
    // A source whose compare data the value types cannot read is compared through the values.
    return IsProviderMode() && !provider_->IsNativeCompare();
}

bool TcxCustomDataController::NeedsStringCompare(TcxCustomDataField* field) const {
    TcxValueDef* def = field->ValueDefinition();
    // Only fields holding strings need this, and only when ANSI sort or ignoring case is on.
    return (options_ & (dcoAnsiSort | dcoCaseInsensitive)) && def && def->HoldsStrings();
}

bool TcxCustomDataController::IsSortByDisplayText(TcxCustomDataField* field) const {
    // Internal fields never sort by display text, and neither does any field during a group
    // locate.
    if (findingInternalRecord_ || field->IsInternal()) return false;
    // The option supplies the default that the item's own setting can override.
    return GetItemSortByDisplayText(field->GetIndex(), (options_ & dcoSortByDisplayText) != 0);
}

// ---- grouping ----

int TcxCustomDataController::GetItemGroupIndex(int itemIndex) const {
    return info_->GetGrouping().GroupIndexOf(GetItemField(itemIndex));
}

void TcxCustomDataController::ChangeItemGroupIndex(int itemIndex, int groupIndex) {
    TcxCustomDataField* field = GetItemField(itemIndex);
    int current = info_->GetGrouping().GroupIndexOf(field);
    // Any two negative indexes both mean ungrouped. For example, -1 to -2 changes nothing.
    if (current == groupIndex || (current < 0 && groupIndex < 0)) return;
    CheckBrowseMode();
    groupingChanged_ = true;
    info_->ChangeGrouping(field, groupIndex);
}

void TcxCustomDataController::ClearGrouping() {
    // With no grouping there is nothing to clear, so no edit is posted.
    if (info_->GetGrouping().GetCount() == 0) return;
    CheckBrowseMode();
    groupingChanged_ = true;
    info_->ClearGrouping();
}

int TcxCustomDataController::GetGroupingItemCount() const {
    return info_->GetGrouping().GetCount();
}

bool TcxCustomDataController::IsItemCompareByText(int itemIndex) const {
    // Display-text sorting is asked for with a default of true.
    if (GetItemSortByDisplayText(itemIndex, true)) return true;
    // Otherwise the item compares by text only under ANSI sort with a string type.
    return (options_ & dcoAnsiSort) && GetItemField(itemIndex)->ValueTypeOf() &&
           GetItemField(itemIndex)->ValueTypeOf()->IsStringType();
}

TcxCustomDataField* TcxCustomDataController::GetGroupingField(int level) const {
    return info_->GetGrouping().GetItem(level).Field;
}

// ---- focus, editing, filtering ----

void TcxCustomDataController::SetFocusedRecordIndex(int recordIndex) {
    BeginUpdate();
    TScopeGuard endUpdate{[&] { EndUpdate(); }};
    // Unlike ChangeFocusedRecordIndex, this skips the leave check and the detail handling, and the
    // record is not checked.
    int row = recordIndex < 0 ? -1 : info_->GetRowIndexByRecordIndex(recordIndex, true);
    info_->ChangeFocusedRow(row, false);
}

void TcxCustomDataController::CheckBrowseMode() {
    // This only posts a pending edit, and only if one exists.
    if (provider_->IsEditing()) provider_->Post();
}

bool TcxCustomDataController::DoFilterRecord(int recordIndex) {
    bool accept = true;
    // A record is accepted unless the handler clears the flag.
    if (OnFilterRecord) OnFilterRecord(this, recordIndex, accept);
    return accept;
}

void TcxCustomDataController::FilterChanged() {
    filterChanged_ = true;
    // A pending edit is cancelled, not posted.
    if (provider_->IsEditing()) Cancel();
    DoRefresh();
    // The bookmark is checked only after the refresh, against the new filtered list. -1 means no
    // record is excluded.
    CheckBookmark(-1);
    CheckPrevSelectionInfo();
}

} // namespace zorvy
