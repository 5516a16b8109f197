// Summary calculation over the row pipeline's records and groups, and the summary texts.
#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataSummary.h"
#include "controls/datacontroller/DataUtils.h"
#include "controls/datacontroller/Variants.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>

namespace zorvy {

namespace {

// Moves the values into `target` as an array of variants. An array of as many variants there already
// takes them in place: summaries calculated again reuse the arrays of their last values.
void PutVariantArray(std::vector<Variant>& values, Variant& target) {
    // The reuse test needs one dimension with bounds 0..high, so three values need bounds 0..2; a
    // target that holds no array of variants, or one of another shape, is replaced by a new array.
    const int high = static_cast<int>(values.size()) - 1;
    TVarArray* array = target.VarType() == (varArray | varVariant) ? target.Array() : nullptr;
    if (!array || array->DimCount() != 1 || array->Bounds()[0].LowBound != 0 || array->Bounds()[0].HighBound != high) {
        target = VarArrayCreate({{0, high}}, varVariant);
        array = target.Array();
    }
    // One index list for every element.
    std::vector<int> index(1);
    // Each value is moved out, so the caller's vector keeps moved-from entries; for a group level,
    // Restart then resets them before the next group.
    for (size_t i = 0; i < values.size(); ++i) {
        index[0] = static_cast<int>(i);
        array->At(index) = std::move(values[i]);
    }
}

// False for any target that is not an array, such as the Null a calculation with no items leaves,
// or the Empty of values never calculated; otherwise the index must lie within the first
// dimension's bounds.
bool IsValidValueIndex(const Variant& values, int index) {
    return values.IsArray() && index >= VarArrayLowBound(values, 1) && index <= VarArrayHighBound(values, 1);
}

// The search resumes after the inserted text, so a replacement that contains `what` is not
// replaced again; "SUM=%s;SUM=-%s" with both %s replaced gives each half filled once.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

} // namespace

// ---- calculation ----

template <typename Calculate> void TcxDataSummary::WithColumns(Calculate calculate) {
    // A call nested inside another WithColumns joins the column set already in place, which lets
    // CalculateAll's footer and groups share the fields' column reads.
    if (columns_) {
        calculate();
        return;
    }
    // The set lives on this frame only while calculate runs; the guard resets columns_ to nullptr
    // even when calculate throws, so no pointer to it outlives the call.
    Columns columns;
    columns_ = &columns;
    // Columns read by record are kept for the next calculation; the rest are read again.
    TScopeGuard keep{[&] {
        // The last kept list is cleared only here, after the calculation, because ColumnOf hands
        // it to TcxSummaryColumn::Read while the calculation runs.
        columns_ = nullptr;
        keptColumns_.clear();
        for (std::unique_ptr<TcxSummaryColumn>& column : columns.Read)
            if (column && column->Order) keptColumns_.push_back(std::move(column));
    }};
    calculate();
}

// Outside WithColumns there is no column set and every item falls back to adding variants. Fields
// and Read stay parallel: a field is read once per set, and later requests find it by a linear
// search. Read may give a null column, which Prepare treats as no column.
const TcxSummaryColumn* TcxDataSummary::ColumnOf(TcxCustomDataField* field) {
    if (!columns_) return nullptr;
    for (size_t i = 0; i < columns_->Fields.size(); ++i)
        if (columns_->Fields[i] == field) return columns_->Read[i].get();
    columns_->Fields.push_back(field);
    columns_->Read.push_back(TcxSummaryColumn::Read(*dataController_, field, keptColumns_));
    return columns_->Read.back().get();
}

// Builds parallel per-item vectors. Items whose fields resolve to the same column share one Totals
// slot, so a sum and a max over one field give both items TotalsOf 0 and a single Totals entry.
TcxDataSummary::Accumulator TcxDataSummary::Prepare(const TcxDataSummaryItems& items) {
    Accumulator acc;
    const auto count = static_cast<size_t>(items.GetCount());
    acc.Values.assign(count, Variant());
    acc.Counts.assign(count, 0);
    for (int i = 0; i < items.GetCount(); ++i) {
        TcxDataSummaryItem* item = items.ItemAt(i);
        acc.Items.push_back(item);
        acc.Fields.push_back(item->GetDataField());
        acc.Calculated.push_back(item->IsCalculated());
        // A handler sees every record and value, and selected records are few: their items add variants.
        const TcxSummaryColumn* column = nullptr;
        if (acc.Calculated.back() && !items.OnSummary && !CountsSelectedRecords() && item->GetKind() != skNone)
            column = ColumnOf(acc.Fields.back());
        // -1 marks an item fed by variants, or one not calculated at all.
        int totals = -1;
        if (column) {
            for (size_t t = 0; t < acc.TotalsColumns.size() && totals < 0; ++t)
                if (acc.TotalsColumns[t] == column) totals = static_cast<int>(t);
            if (totals < 0) {
                totals = static_cast<int>(acc.Totals.size());
                acc.Totals.emplace_back();
                acc.TotalsColumns.push_back(column);
            }
        } else if (acc.Calculated.back()) {
            // Only calculated items without a column set this; items that are not calculated take
            // neither path and stay Empty.
            acc.AnyByVariants = true;
        }
        acc.TotalsOf.push_back(totals);
    }
    return acc;
}

// Items, fields, columns and TotalsOf are kept, so each next group of a level reuses the level's
// preparation and only its running state returns to Empty, 0 and fresh totals.
void TcxDataSummary::Accumulator::Restart() {
    for (Variant& value : Values)
        value = Variant();
    std::fill(Counts.begin(), Counts.end(), 0);
    std::fill(Totals.begin(), Totals.end(), TcxSummaryTotals());
}

// Maps a filtered position to its record index, or -1 when selected records are counted and this
// record is not one of them. With single selection, only the focused record counts. Otherwise the
// selection is scanned for each position, and entries with a negative Level are skipped.
int TcxDataSummary::RecordAtPosition(int position) const {
    TcxCustomDataControllerInfo& info = dataController_->GetDataControllerInfo();
    int record = info.GetRecordListItem(position);
    if (!CountsSelectedRecords()) return record;
    if (dataController_->IsSingleSelection()) return record == dataController_->GetFocusedRecordIndex() ? record : -1;
    for (int i = 0; i < info.GetSelectedCount(); ++i)
        if (info.GetSelection().GetItem(i).Level >= 0 && info.GetSelection().GetItem(i).RecordIndex == record)
            return record;
    return -1;
}

// A summary handler may replace the record's value, the running value and the count, and with Done
// it skips the built-in step. A worked sum over 3, Null, 5 without soNullIgnore: Empty becomes 3
// with count 1; the Null leaves 3 and makes count 2; 5 gives 8 and count 3. An average later
// divides 8 by 3.
void TcxDataSummary::AccumulateRecord(const TcxDataSummaryItems& items, TcxDataSummaryItem* item, int recordIndex,
                                      int& count, Variant& value, const Variant& recordValue) {
    const Variant* v = &recordValue;
    Variant changed;
    if (items.OnSummary) {
        TcxSummaryEventOutArguments out{recordValue, value, count, false};
        items.OnSummary(const_cast<TcxDataSummaryItems*>(&items), TcxSummaryEventArguments{recordIndex, item}, out);
        changed = out.Value;
        v = &changed;
        value = out.SummaryValue;
        count = out.CountValue;
        if (out.Done) return;
    }
    const TcxSummaryKind kind = item->GetKind();
    if (kind == skNone || ((options_ & soNullIgnore) && v->IsNull())) return;
    if (value.IsEmpty()) {
        // A count item never stores a value, only its count; a Min or Max item skips a leading
        // Null, yet it still counts it.
        if (kind != skCount && !((kind == skMin || kind == skMax) && v->IsNull())) {
            value = *v;
            // A Sum or Average that starts on Null starts from 0, so the next value can be added.
            if (value.IsNull() && (kind == skSum || kind == skAverage)) value = 0;
        }
    } else if (!v->IsNull() && !value.IsNull()) {
        if (kind == skSum || kind == skAverage)
            value = value + *v;
        else if (kind == skMin && *v < value)
            value = *v;
        else if (kind == skMax && value < *v)
            value = *v;
    }
    // Every value reaching this point is counted, Nulls included unless soNullIgnore dropped them
    // above.
    ++count;
}

void TcxDataSummary::AccumulateRange(const TcxDataSummaryItems& items, int first, int last, Accumulator& acc) {
    // Column totals go first, then the items added value by value.
    AccumulateTotals(first, last, acc);
    AccumulateVariants(items, first, last, acc);
}

void TcxDataSummary::AccumulateTotals(int first, int last, Accumulator& acc) const {
    // An empty range adds nothing, as in the footer's 0..-1 when no record passes the filter.
    if (first <= last)
        for (size_t t = 0; t < acc.Totals.size(); ++t)
            acc.Totals[t].Add(*acc.TotalsColumns[t], first, last, (options_ & soNullIgnore) != 0);
}

// Lets a level-0 group and the footer take one range in a single pass. footer.Next is the first
// position not yet in the footer. With Next 0 and a group spanning 5..9, positions 0..4 go to the
// footer alone, then 5..9 go to both, and Next becomes 10.
void TcxDataSummary::AccumulateTotalsAlongside(int first, int last, Accumulator& acc, FooterAlongside& footer) const {
    Accumulator& foot = *footer.Footer;
    // A range the footer has passed already (groups never overlap, but the order is kept whatever
    // comes) is the group's alone; positions the groups skipped go to the footer first.
    if (first < footer.Next || first > last) {
        AccumulateTotals(first, last, acc);
        return;
    }
    AccumulateTotals(footer.Next, first - 1, foot);
    const bool nullIgnore = (options_ & soNullIgnore) != 0;
    // Each footer slot pairs with at most one group slot, so the footer never gets the same range
    // twice; unpaired footer slots take the range on their own below.
    std::vector<bool> footerTaken(foot.Totals.size(), false);
    for (size_t t = 0; t < acc.Totals.size(); ++t) {
        size_t f = 0;
        while (f < foot.Totals.size() && (footerTaken[f] || foot.TotalsColumns[f] != acc.TotalsColumns[t]))
            ++f;
        if (f < foot.Totals.size()) {
            footerTaken[f] = true;
            acc.Totals[t].AddAlongside(foot.Totals[f], *acc.TotalsColumns[t], first, last, nullIgnore);
        } else {
            acc.Totals[t].Add(*acc.TotalsColumns[t], first, last, nullIgnore);
        }
    }
    for (size_t f = 0; f < foot.Totals.size(); ++f)
        if (!footerTaken[f]) foot.Totals[f].Add(*foot.TotalsColumns[f], first, last, nullIgnore);
    footer.Next = last + 1;
}

// Items are taken in collection order within each record, record by record, so a summary handler
// sees one record's items together. The field value is reused only while consecutive items name
// the same field: items of one field with another field between them read the value again. Items
// without a field get Null.
void TcxDataSummary::AccumulateVariants(const TcxDataSummaryItems& items, int first, int last, Accumulator& acc) {
    if (!acc.AnyByVariants) return;
    const Variant null = Variant::Null();
    for (int position = first; position <= last; ++position) {
        int record = RecordAtPosition(position);
        if (record < 0) continue;
        // Items of one field read the record's value once.
        TcxCustomDataField* readField = nullptr;
        Variant fieldValue;
        for (size_t i = 0; i < acc.Items.size(); ++i) {
            if (!acc.Calculated[i] || acc.TotalsOf[i] >= 0) continue;
            TcxCustomDataField* field = acc.Fields[i];
            if (field && field != readField) {
                fieldValue = dataController_->GetFieldValue(record, field);
                readField = field;
            }
            AccumulateRecord(items, acc.Items[i], record, acc.Counts[i], acc.Values[i], field ? fieldValue : null);
        }
    }
}

void TcxDataSummary::FinishValues(const TcxDataSummaryItems& items, Accumulator& acc, Variant& values) const {
    // With no items, the values are a single Null rather than an array.
    if (items.GetCount() == 0) {
        values = Variant::Null();
        return;
    }
    // Column-fed items take their value and count from the totals only now, at the end of the
    // range.
    for (size_t i = 0; i < acc.TotalsOf.size(); ++i) {
        const int t = acc.TotalsOf[i];
        if (t < 0) continue;
        const TcxSummaryTotals& totals = acc.Totals[static_cast<size_t>(t)];
        acc.Values[i] = totals.RunningValue(*acc.TotalsColumns[static_cast<size_t>(t)], acc.Items[i]->GetKind());
        acc.Counts[i] = totals.Count;
    }
    for (size_t i = 0; i < acc.Items.size(); ++i) {
        TcxDataSummaryItem* item = acc.Items[i];
        // Items that are not calculated keep Empty in the array.
        if (!acc.Calculated[i]) continue;
        Variant& value = acc.Values[i];
        const int count = acc.Counts[i];
        if (value.IsEmpty()) value = Variant::Null();
        if (item->GetKind() == skCount) {
            value = count;
        } else if (item->GetKind() == skAverage && count > 0 && !value.IsNull()) {
            const bool date = VarHoldsDate(value);
            value = value / Variant(count);
            if (date) value = Variant::FromDate(value.AsDouble());
        }
    }
    PutVariantArray(acc.Values, values);
}

void TcxDataSummary::CalculateFooter() {
    WithColumns([this] {
        Accumulator acc = Prepare(*footerItems_);
        // In grid mode no record is added, so calculated items finish as Null and count items as
        // 0.
        if (!dataController_->IsGridMode())
            AccumulateRange(*footerItems_, 0, dataController_->GetFilteredRecordCount() - 1, acc);
        FinishValues(*footerItems_, acc, footerValues_);
    });
}

void TcxDataSummary::CalculateGroups() {
    WithColumns([this] { CalculateGroupLevels(); });
}

// For each level, all groups are walked in list order. A group of that level becomes current, and
// each deepest-level group's record range is credited to the current group. With two levels, a
// level-0 group collects the ranges of every level-1 group that follows it until the next level-0
// group. A level with no groups writes nothing. The footer rides along only at level 0, where each
// deepest range passes exactly once.
void TcxDataSummary::CalculateGroupLevels(FooterAlongside* footer) {
    const TcxDataGroups& groups = dataController_->GetDataControllerInfo().GetGroups();
    const int levels = dataController_->GetGroupingItemCount();
    for (int level = 0; level < levels; ++level) {
        TcxDataGroupSummaryItems* items = GetGroupSummaryItemsForLevel(level);
        TcxDataGroupInfo* current = nullptr;
        // The items are the level's: prepared at its first group, restarted at each next one.
        Accumulator acc;
        for (int g = 0; g < groups.GetCount(); ++g) {
            TcxDataGroupInfo* group = groups.GetItem(g);
            if (group->Level == level) {
                if (current) {
                    FinishValues(*items, acc, current->SummaryValues);
                    acc.Restart();
                } else {
                    acc = Prepare(*items);
                }
                current = group;
            }
            if (group->Level == levels - 1 && current) {
                if (footer && level == 0)
                    AccumulateTotalsAlongside(group->BeginIndex, group->EndIndex, acc, *footer);
                else
                    AccumulateTotals(group->BeginIndex, group->EndIndex, acc);
                AccumulateVariants(*items, group->BeginIndex, group->EndIndex, acc);
            }
        }
        if (current) FinishValues(*items, acc, current->SummaryValues);
    }
}

void TcxDataSummary::CalculateAll() {
    // Footer and groups read each field's column once between them.
    WithColumns([this] {
        // Without grouping, or in grid mode, footer and groups are calculated apart but still
        // share column reads through this outer call; otherwise the footer is taken in the same
        // pass as the groups.
        if (dataController_->IsGridMode() || dataController_->GetGroupingItemCount() == 0) {
            CalculateFooter();
            CalculateGroups();
        } else {
            CalculateFooterAlongsideGroups();
        }
    });
    // Runs after the guard has released the column set.
    DoAfterSummary();
}

void TcxDataSummary::CalculateFooterAlongsideGroups() {
    // The footer's items added value by value go first, as when the footer is calculated on its own,
    // so that summary handlers see the same records in the same order.
    Accumulator foot = Prepare(*footerItems_);
    const int last = dataController_->GetFilteredRecordCount() - 1;
    AccumulateVariants(*footerItems_, 0, last, foot);
    FooterAlongside footer{&foot, 0};
    // The footer keeps its values also when a group's calculation fails.
    TScopeGuard finishFooter{[&] {
        // Adds the positions after the last group's range: if groups end at 40 of 50 filtered
        // records, 41..49 go to the footer here.
        AccumulateTotals(footer.Next, last, foot);
        FinishValues(*footerItems_, foot, footerValues_);
    }};
    CalculateGroupLevels(&footer);
}

void TcxDataSummary::FirePendingAfterSummary() {
    if (afterSummaryPending_) DoAfterSummary();
}

// While loading, the call is deferred and flagged for FirePendingAfterSummary. The flag is cleared
// before the pattern and lock checks, so a suppressed call is not retried later. inAfterSummary_
// is cleared even when the handler throws.
void TcxDataSummary::DoAfterSummary() {
    if (!OnAfterSummary) return;
    if (dataController_->IsLoading()) {
        afterSummaryPending_ = true;
        return;
    }
    afterSummaryPending_ = false;
    // A pattern's summaries are its clones' business.
    if (dataController_->IsPattern() || dataController_->IsSummaryUpdateLocked()) return;
    inAfterSummary_ = true;
    TScopeGuard clearInAfterSummary{[&] { inAfterSummary_ = false; }};
    OnAfterSummary(this);
}

// ---- values and texts ----

Variant TcxDataSummary::FooterValue(int index) const {
    return IsValidValueIndex(footerValues_, index) ? footerValues_[index] : Variant::Null();
}

std::string TcxDataSummary::FooterText(int index) const {
    // An index in range whose values were never calculated reads as Null, which gives empty text
    // unless OnGetText supplies one.
    if (index < 0 || index >= footerItems_->GetCount()) return {};
    return footerItems_->ItemAt(index)->GetValueText(FooterValue(index), true);
}

// Null for a level outside the grouping. A level whose grouping field's item has no linked summary
// group uses the default group items.
TcxDataGroupSummaryItems* TcxDataSummary::GetGroupSummaryItemsForLevel(int level) {
    if (level < 0 || level >= dataController_->GetGroupingItemCount()) return nullptr;
    TObject* item = dataController_->GetGroupingField(level)->GetItem();
    TcxDataSummaryGroup* group = item ? groups_->GroupOfLink(item) : nullptr;
    return group ? &group->GetSummaryItems() : defaultGroupItems_.get();
}

// False for a row that is not a group row, for a level without items, and for a group whose values
// were never calculated and are still Empty.
bool TcxDataSummary::GetRowGroupSummary(int rowIndex, TcxDataGroupSummaryItems*& items, Variant& values) {
    const TcxDataGroups& groups = dataController_->GetDataControllerInfo().GetGroups();
    int index = groups.GetIndexByRow(rowIndex);
    if (index < 0) return false;
    TcxDataGroupInfo* group = groups.GetItem(index);
    items = GetGroupSummaryItemsForLevel(group->Level);
    values = group->SummaryValues;
    return items && !values.IsEmpty();
}

std::string TcxDataSummary::GroupRowText(int rowIndex) {
    TcxDataGroupSummaryItems* items = nullptr;
    Variant values;
    return GetRowGroupSummary(rowIndex, items, values) ? items->GetGroupSummaryText(values) : std::string();
}

std::string TcxDataSummary::GroupFooterText(int rowIndex, int level, int itemIndex) {
    const TcxDataGroups& groups = dataController_->GetDataControllerInfo().GetGroups();
    int index = groups.GetIndexByRowAndLevel(rowIndex, level);
    TcxDataGroupSummaryItems* items = GetGroupSummaryItemsForLevel(level);
    // Empty text when the row has no group at that level, or when the item index is outside the
    // level's items.
    if (index < 0 || !items || itemIndex < 0 || itemIndex >= items->GetCount()) return {};
    const Variant& values = groups.GetItem(index)->SummaryValues;
    if (!IsValidValueIndex(values, itemIndex)) return {};
    return items->ItemAt(itemIndex)->GetValueText(values[itemIndex], true);
}

std::string TcxDataSummaryItems::GetDefaultFormat(int formatClass, TcxSummaryKind kind, bool isFooter) const {
    if (kind == skNone) return {};
    // The prefixes are indexed by the kind's value.
    static const char* const prefixes[] = {"", "SUM=", "MIN=", "MAX=", "COUNT=", "AVG="};
    if (kind == skCount) return isFooter ? "0" : "COUNT=0";
    // A footer sum shows the number alone.
    const std::string prefix = kind == skSum && isFooter ? "" : prefixes[kind];
    // Class 2 is a date: the prefix alone, which GetValueText puts before the date text.
    if (formatClass == 2) return prefix;
    // A footer average with the currency format ",0.00$" gives "AVG=,0.00$;AVG=-,0.00$"; the part
    // after ';' formats negatives.
    if (formatClass == 1) return ReplaceAll(prefix + "%s;" + prefix + "-%s", "%s", cxDataUtils::BuildCurrencyFormat());
    return prefix + "0.00;" + prefix + "-0.00";
}

// Null or Empty values give empty text, yet OnGetText still runs and may supply text. Without a
// format of its own, the item asks its collection for the default of its value's class.
std::string TcxDataSummaryItem::GetValueText(const Variant& value, bool isFooter) const {
    std::string text;
    if (value.IsNull() || value.IsEmpty()) {
        text.clear();
    } else if (kind_ == skNone) {
        text = VarToStr(value);
    } else {
        const bool date = VarHoldsDate(value);
        std::string format = format_;
        if (format.empty())
            if (TcxDataSummaryItems* items = GetItemsCollection())
            format = items->GetDefaultFormat(IsCurrency(value.VarType()) ? 1 : date ? 2 : 0, kind_, isFooter);
        if (!date || kind_ == skCount) {
            text = FormatFloat(format, value.AsDouble());
        } else {
            const TDateTime when = value.AsDateTime();
            // A value with no time part shows the date alone, one with no date part shows the time
            // alone, and any other shows both.
            if (TimePart(when) == 0)
                text = DateToStr(when);
            else if (DatePart(when) == 0)
                text = TimeToStr(when);
            else
                text = DateTimeToStr(when);
            text = format + text;
        }
    }
    if (OnGetText) OnGetText(const_cast<TcxDataSummaryItem*>(this), value, isFooter, text);
    return text;
}

// Only items placed in the group row take part; the index into values is the item's index among
// all items. An empty text first leaves the result empty, so the next text gets no separator; an
// empty text after it still adds the separator. Begin and end text wrap only a non-empty result.
std::string TcxDataGroupSummaryItems::GetGroupSummaryText(const Variant& values) const {
    std::string result;
    for (int i = 0; i < GetCount(); ++i) {
        TcxDataSummaryItem* item = ItemAt(i);
        if (item->GetPosition() != spGroup) continue;
        std::string text = item->GetValueText(IsValidValueIndex(values, i) ? values[i] : Variant::Null(), false);
        result += result.empty() ? text : separator_ + " " + text;
    }
    if (result.empty()) return result;
    return beginText_ + result + endText_;
}

} // namespace zorvy
