// The item filter drop-down's entries and the filter they stand for; the item data binding's filter
// operations that fill a list, read the marked entries from the filter and write them back.
#include "controls/grid/table/model/FilterValueList.h"
#include "controls/grid/table/model/DataBinding.h"
#include "controls/grid/table/model/DateFilterTexts.h"
#include "controls/grid/table/model/DateRanges.h"
#include "controls/grid/table/model/FilterMRUValueItems.h"
#include "controls/grid/table/model/FilterOptions.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/table/model/TableItem.h"
#include "controls/grid/table/model/TableView.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataResources.h"
#include "controls/datacontroller/FilterCriteria.h"
#include "controls/datacontroller/FilterOperators.h"
#include "controls/datacontroller/Variants.h"
#include "controls/editors/framework/EditProperties.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"

namespace zorvy {

namespace {

// One relative-date entry: the operator it applies and the resource holding its text.
struct SpecialDateEntry {
    TcxFilterOperatorCode code;
    const TResourceString* text;
};

// The relative-date entries of each date-time filter, in list order.
const std::vector<std::vector<SpecialDateEntry>>& SpecialDateEntries() {
    // The groups are indexed by TcxGridDateTimeFilter, from group 0 for dtfRelativeDays to group 5
    // for dtfPastFuture; dtfMonths and dtfYears have no group. The table is built once, on the
    // first call.
    static const std::vector<std::vector<SpecialDateEntry>> entries = {
        {{ocYesterday, &scxGridYesterday}, {ocToday, &scxGridToday}, {ocTomorrow, &scxGridTomorrow}},
        {{ocLast30Days, &scxGridLast30Days},
         {ocLast14Days, &scxGridLast14Days},
         {ocLast7Days, &scxGridLast7Days},
         {ocNext7Days, &scxGridNext7Days},
         {ocNext14Days, &scxGridNext14Days},
         {ocNext30Days, &scxGridNext30Days}},
        {{ocLastTwoWeeks, &scxGridLastTwoWeeks},
         {ocLastWeek, &scxGridLastWeek},
         {ocThisWeek, &scxGridThisWeek},
         {ocNextWeek, &scxGridNextWeek},
         {ocNextTwoWeeks, &scxGridNextTwoWeeks}},
        {{ocLastMonth, &scxGridLastMonth}, {ocThisMonth, &scxGridThisMonth}, {ocNextMonth, &scxGridNextMonth}},
        {{ocLastYear, &scxGridLastYear}, {ocThisYear, &scxGridThisYear}, {ocNextYear, &scxGridNextYear}},
        {{ocInPast, &scxGridPast}, {ocInFuture, &scxGridFuture}},
    };
    return entries;
}

// Two (first, last) pairs, or two plain values, that hold the same.
bool SameRangeValue(const Variant& a, const Variant& b) {
    // A pair never matches a plain value.
    if (a.IsArray() != b.IsArray()) return false;
    if (!a.IsArray()) return VariantsEqual(a, b);
    // Only arrays with high bound 1 are compared, element by element; an array of any other shape
    // is never equal.
    if (VarArrayHighBound(a, 1) != 1 || VarArrayHighBound(b, 1) != 1) return false;
    return VariantsEqual(a[0], b[0]) && VariantsEqual(a[1], b[1]);
}

// The item's edit properties format the value when the item has any; otherwise the plain variant
// text is used.
std::string FormattedEnd(TcxCustomGridTableItem* item, const Variant& value) {
    std::string text;
    if (TcxCustomEditProperties* properties = item->GetPropertiesValue())
        properties->FormatDisplayText(value, text, false);
    else
        text = VarToStr(value);
    return text;
}

} // namespace

// ---- the value list ----

bool TcxGridFilterValueList::IsSpecialOperatorKind(int kind) const {
    // Every operator code from ocYesterday to ocInFuture inclusive counts as special.
    return kind >= ocYesterday && kind <= ocInFuture;
}

void TcxGridFilterValueList::LoadItem(TcxCustomGridTableItem* item, bool sortByDisplayText, bool filteredOnly) {
    Load(item->GetIndex(), sortByDisplayText, filteredOnly);
    // Plain values are loaded first, then relative-date entries and date ranges as the item's
    // settings ask.
    if (item->UsesDateTimeFilters(true)) AddSpecialDateFilters(item);
    if (item->UsesDateTimeFilters(false)) AddDateRanges(item);
}

void TcxGridFilterValueList::AddSpecialDateFilters(TcxCustomGridTableItem* item) {
    const TcxGridDateTimeFilters filters = item->GetDateTimeFilters();
    const auto& groups = SpecialDateEntries();
    for (size_t filter = 0; filter < groups.size(); ++filter) {
        // Bit n of the set enables group n. Example: bits 0 and 3 add ocYesterday, ocToday and
        // ocTomorrow, then ocLastMonth, ocThisMonth and ocNextMonth.
        if ((filters & (1u << filter)) == 0) continue;
        for (const SpecialDateEntry& entry : groups[filter])
            Add(fvkDateRange, Variant(static_cast<int>(entry.code)), ResolveResourceString(*entry.text), false);
    }
    // The separator is added even when no group is enabled.
    Add(fvkRecentSeparator, Variant::Null(), {}, false);
}

void TcxGridFilterValueList::AddDateRanges(TcxCustomGridTableItem* item) {
    item->InitFilteringDateRanges();
    TcxGridFilteringDateRanges* ranges = item->GetFilteringDateRanges();
    const bool ignoreTime = item->GetIgnoreTimeForFiltering();
    for (int i = 0; i < ranges->GetCount(); ++i) AddDateRangeValues(ranges->GetItem(i), ignoreTime);
}

void TcxGridFilterValueList::AddDateRangeValues(TcxCustomGridDateRange* dateRange, bool ignoreTime) {
    // Sorted values mostly fall in the period found last: it is tried before the whole search.
    Variant lastRangeValue = Variant::Null();
    for (int i = GetFirstValueIndex(); i < GetCount(); ++i) {
        const TcxFilterValueItem& entry = GetItem(i);
        // Only non-null plain values are grouped; blanks, recent values and earlier range entries
        // are passed over.
        if (entry.Kind != fvkValue || entry.Value.IsNull()) continue;
        const Variant date = entry.Value;
        if (!dateRange->Contains(date)) continue;
        // The period the date falls in, either a plain value or a (first, last) pair, with time
        // kept or dropped as ignoreTime says.
        const Variant rangeValue = dateRange->RangeValueOf(ignoreTime, date);
        if (!lastRangeValue.IsNull() && SameRangeValue(lastRangeValue, rangeValue)) continue;
        lastRangeValue = rangeValue;
        bool present = false;
        // Only entries before i are searched, since range entries sit ahead of the values.
        for (int j = 0; j < i && !present; ++j) {
            const TcxFilterValueItem& other = GetItem(j);
            present = other.Kind == fvkDateRange && SameRangeValue(other.Value, rangeValue);
        }
        if (present) continue;
        Add(fvkDateRange, rangeValue, dateRange->GetDisplayText(date), false);
        // Without this step the value just handled, shifted one place by the insert, would be read
        // again. Example: a value at index 5 moves to 6; ++i and the loop step then bring i to 7.
        ++i; // the entry landed before the values
    }
}

int TcxGridFilterValueList::GetIndexByCriteriaItem(const TcxFilterCriteriaItem* item) const {
    if (item) {
        const int kind = item->GetOperatorKind();
        for (int i = 0; i < GetCount(); ++i) {
            const TcxFilterValueItem& entry = GetItem(i);
            if (entry.Kind != fvkDateRange) continue;
            // A relative-date condition matches the entry that holds its operator code as a plain
            // value; for example, an ocToday condition finds the entry whose value is ocToday.
            if (IsSpecialOperatorKind(kind) && !entry.Value.IsArray() && VariantsEqual(entry.Value, Variant(kind)))
                return i;
            // A between condition matches the entry holding the same (first, last) pair.
            if (kind == ocBetween && SameRangeValue(entry.Value, item->GetValue())) return i;
        }
    }
    return TcxDataFilterValueList::GetIndexByCriteriaItem(item);
}

void TcxGridFilterValueList::ApplyFilter(TcxCustomGridTableItem* item, int index, bool addToRecent, bool replace,
                                         TcxFilterCriteriaItemList* list) {
    const TcxFilterValueItem entry = GetItem(index);
    TcxGridItemDataBinding* binding = item->GetDataBinding();
    TcxDataFilterCriteria* criteria = binding->GetFilterCriteria();
    criteria->LockChanges();
    // The guard unlocks on every exit, including an exception thrown from a handler.
    TScopeGuard unlock{[criteria] { criteria->UnlockChanges(); }};
    switch (entry.Kind) {
    case fvkAll:
        item->SetFiltered(false);
        break;
    case fvkCustom:
        item->GetGridView()->GetFiltering()->RunCustomizeDialog(item);
        break;
    case fvkBlanks:
    case fvkNonBlanks:
        // Blanks become an equal-to-null condition and non-blanks a not-equal-to-null one, both
        // shown with the blank caption.
        binding->AddFilterCondition(list, entry.Kind == fvkBlanks ? ocEqual : ocNotEqual, replace,
                                    GetDataResourceText(cxSFilterBlankCaption), Variant::Null());
        break;
    case fvkUser:
        item->DoUserFiltering(entry.Value, entry.DisplayText);
        break;
    case fvkValue:
    case fvkRecent:
        binding->AddFilterCondition(list, ocEqual, replace, entry.DisplayText, entry.Value);
        // Recent values are pushed only when the caller asks; ApplyFilterValueIndexes passes
        // false.
        if (addToRecent)
            binding->GetFilterMRUValueItems()->AddToFront(
                new TcxGridFilterMRUValueItem(entry.Value, entry.DisplayText));
        break;
    case fvkDateRange:
        // A pair becomes a between condition whose text is "first;last" built from the formatted
        // ends; a plain value is itself the operator code and is applied with no value.
        if (entry.Value.IsArray())
            binding->AddFilterCondition(list, ocBetween, replace,
                                        FormattedEnd(item, entry.Value[0]) + ";" +
                                            FormattedEnd(item, entry.Value[1]),
                                        entry.Value);
        else
            binding->AddFilterCondition(list, static_cast<TcxFilterOperatorCode>(entry.Value.AsInteger()),
                                        replace, {}, Variant::Null());
        break;
    default:
        break;
    }
    // Kinds declared after fvkCustom switch the criteria on; the other kinds leave Active as it
    // stands.
    if (entry.Kind > fvkCustom) criteria->SetActive(true);
}

// ---- the view data's condition ----

void TcxCustomGridTableViewData::AddFilterCondition(TcxFilterCriteriaItemList* list, TcxCustomGridTableItem* item,
                                                    bool replace, std::string text, const Variant& value,
                                                    TcxFilterOperatorCode operatorKind) {
    // Only a non-null plain value supplies default text; a pair or a null keeps the text passed
    // in, and the item may still change it on the next line.
    if (text.empty() && !value.IsNull() && !value.IsArray()) text = VarToStr(value);
    item->DoGetFilterDisplayText(value, text);
    TcxDataFilterCriteria* criteria = &GetDataController()->GetFilter();
    // With replace, the conditions already linked to this item are removed first, so the new one
    // is the only one for it.
    if (replace) criteria->RemoveItemsByItemLink(item);
    criteria->AddItem(list, item, operatorKind, value, text);
}

// ---- the item data binding's filter operations ----

void TcxGridItemDataBinding::GetFilterValues(TcxGridFilterValueList* valueList, bool valuesOnly,
                                             bool useFilteredList, bool sortByDisplayText) {
    // The filtered list is used only when asked for and when the item has one.
    valueList->LoadItem(item_, sortByDisplayText, useFilteredList && item_->HasFilteredItemsList());
    // The item hook runs before trimming, so in valuesOnly mode any non-value entries it adds are
    // removed too.
    item_->DoGetFilterValues(valueList);
    if (valuesOnly) {
        for (int i = valueList->GetCount() - 1; i >= 0; --i)
            if (valueList->GetItem(i).Kind != fvkValue) valueList->Delete(i);
    } else if (item_->HasFilterMRUItemsList()) {
        // Recent values go after everything else, in the order the item's list holds them.
        TcxGridFilterMRUValueItems* recent = GetFilterMRUValueItems();
        for (int i = 0; i < recent->GetCount(); ++i)
            valueList->Add(fvkRecent, recent->GetItem(i)->Value, recent->GetItem(i)->DisplayText, false);
    }
}

void TcxGridItemDataBinding::GetFilterStrings(TStrings* strings, TcxGridFilterValueList* valueList) {
    // The choices are fixed: the full list, with recent values if the item keeps them, filtered if
    // the item has a filtered list, sorted by display text; string i matches entry i.
    GetFilterValues(valueList, false, true, true);
    strings->BeginUpdate();
    TScopeGuard endUpdate{[strings] { strings->EndUpdate(); }};
    strings->Clear();
    for (int i = 0; i < valueList->GetCount(); ++i) {
        const TcxFilterValueItem& entry = valueList->GetItem(i);
        std::string text = entry.DisplayText;
        // Each text passes through the item's display-text hook before it is added.
        DoGetFilterDisplayText(entry.Value, text);
        strings->Add(text);
    }
}

void TcxGridItemDataBinding::AddFilterCondition(TcxFilterCriteriaItemList* list, TcxFilterOperatorCode operatorKind,
                                                bool replace, const std::string& displayText, const Variant& value) {
    GetGridView()->GetViewData()->AddFilterCondition(list, item_, replace, displayText, value, operatorKind);
}

void TcxGridItemDataBinding::GetFilterActiveValueIndexes(TcxGridFilterValueList* valueList,
                                                         std::vector<int>& indexes) {
    indexes.clear();
    TcxFilterCriteriaItem* condition = GetFilterCriteriaItem();
    if (!condition) return;
    const int customIndex = valueList->IndexOfKind(fvkCustom);
    auto map = [&](const TcxFilterCriteriaItem* item) {
        const int index = valueList->GetIndexByCriteriaItem(item);
        // Entries that are not found, and the Custom entry, are never reported as marked.
        if (index != -1 && index != customIndex) indexes.push_back(index);
    };
    TcxFilterCriteriaItemList* group = condition->GetParent();
    // Under AND only this condition marks an entry; under OR every sibling condition on this item
    // does, and nested lists are skipped. Any other group operator marks nothing.
    if (group->GetBoolOperatorKind() == goAnd) {
        map(condition);
    } else if (group->GetBoolOperatorKind() == goOr) {
        for (int i = 0; i < group->GetCount(); ++i) {
            TcxCustomFilterCriteriaItem* child = group->GetItem(i);
            if (child->IsItemList()) continue;
            auto* item = static_cast<TcxFilterCriteriaItem*>(child);
            if (item->GetItemLink() == item_) map(item);
        }
    }
}

void TcxGridItemDataBinding::ApplyFilterValueIndexes(TcxGridFilterValueList* valueList,
                                                     const std::vector<int>& indexes) {
    TcxDataFilterCriteria* criteria = GetFilterCriteria();
    criteria->LockChanges();
    TScopeGuard unlock{[criteria] { criteria->UnlockChanges(); }};
    // The item's old conditions are cleared first, so an empty set just removes its filter.
    SetFiltered(false);
    if (!indexes.empty()) {
        TcxFilterCriteriaItemList* root = criteria->GetRoot();
        TcxFilterCriteriaItemList* target = root;
        // The root takes the conditions directly when it is OR, or AND with a single index;
        // otherwise they go into a new OR list. Example: an AND root with three indexes gets one
        // OR list holding three conditions.
        const bool rootTakesThem = root->GetBoolOperatorKind() == goOr ||
                                   (root->GetBoolOperatorKind() == goAnd && indexes.size() == 1);
        if (!rootTakesThem) target = root->AddItemList(goOr);
        // Recent values are left alone and nothing is replaced, since the item's conditions were
        // already cleared.
        for (int index : indexes) valueList->ApplyFilter(item_, index, false, false, target);
    }
}

} // namespace zorvy
