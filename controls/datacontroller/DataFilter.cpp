// The controller's filter criteria and the filter value lists.
#include "controls/datacontroller/DataFilter.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataResources.h"
#include "controls/datacontroller/FilterOperators.h"
#include "controls/datacontroller/Variants.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TextCollation.h"

#include <algorithm>
#include <span>

namespace zorvy {

// ---- conditions ----

TcxCustomDataController* TcxDataFilterCriteriaItem::GetDataController() const {
    // The cast relies on the criteria being a TcxDataFilterCriteria, whose CreateItem makes these
    // conditions.
    return static_cast<TcxDataFilterCriteria*>(GetCriteria())->GetDataController();
}

// A condition without a field reads null for every record.
void TcxDataFilterCriteriaItem::GetDataValue(int recordIndex, Variant& value) const {
    if (!field_)
        value.SetNull();
    else
        value = GetDataController()->GetFilterDataValue(recordIndex, field_);
}

// Any previous cell is detached and dropped first, so calling with false only releases it. If
// Prepare yields no cell, the condition stays without one.
void TcxDataFilterCriteriaItem::PrepareCell(bool prepare) {
    SetCell(nullptr);
    cell_.reset();
    if (prepare) cell_ = TcxFilterCell::Prepare(*GetDataController(), field_, *this);
    if (cell_) SetCell(&*cell_);
}

// The result is empty when there is no field or the field has no item.
std::string TcxDataFilterCriteriaItem::GetFieldCaption() const {
    if (!field_ || !field_->GetItem()) return {};
    return GetDataController()->GetItemFilterName(field_->GetItem());
}

std::string TcxDataFilterCriteriaItem::GetFieldName() const {
    if (!field_ || !field_->GetItem()) return {};
    return GetDataController()->GetFilterFieldName(field_->GetItem());
}

TObject* TcxDataFilterCriteriaItem::GetItemLink() const {
    return field_ ? field_->GetItem() : nullptr;
}

// The link may be the field itself or an item. An item is looked up among the controller's fields;
// a null or unknown item clears the field.
void TcxDataFilterCriteriaItem::SetItemLink(TObject* link) {
    auto* field = dynamic_cast<TcxCustomDataField*>(link);
    if (!field && link) field = GetDataController()->GetFields().FindByItem(link);
    field_ = field;
}

// ---- the criteria ----

TcxDataFilterCriteria::TcxDataFilterCriteria(TcxCustomDataController* dataController)
    : dataController_(dataController) {
    SetVersion(3);
}

// destroying_ makes DoChanged ignore changes during teardown. The criteria leaves the controller's
// extra-filter list unless the controller itself is being destroyed.
TcxDataFilterCriteria::~TcxDataFilterCriteria() {
    destroying_ = true;
    if (dataController_ && !dataController_->IsDestroying()) dataController_->GetFilterList().Remove(this);
    active_ = false;
}

// Criteria held in the controller's filter list are extra filters, and DoChanged does not refilter
// for them.
bool TcxDataFilterCriteria::IsExtraFilter() const {
    return dataController_->GetFilterList().IndexOf(this) >= 0;
}

// Active is defined before the base class's published properties.
void TcxDataFilterCriteria::DefinePublishedProperties(TFiler* filer) {
    filer->DefineProperty(
        "Active", [this](TReader& r) { SetActive(r.ReadBoolean()); }, [this](TWriter& w) { w.WriteBoolean(active_); },
        active_);
    TcxFilterCriteria::DefinePublishedProperties(filer);
}

// All conditions go out as one binary property, which is stored only when there are conditions.
void TcxDataFilterCriteria::DefineProperties(TFiler* filer) {
    TcxFilterCriteria::DefineProperties(filer);
    filer->DefineBinaryProperty(
        "Criteria", [this](TStream& stream) { ReadFromStream(stream); },
        [this](TStream& stream) { SaveToStream(stream); }, HasStoredConditions());
}

// ---- extra filters ----

TcxDataFilterCriteria* TcxDataFilterList::GetItem(int index) const {
    CheckListIndex(index, GetCount());
    return items_[static_cast<size_t>(index)];
}

// Every occurrence is erased, and the criteria itself is not deleted.
void TcxDataFilterList::Remove(TcxDataFilterCriteria* criteria) {
    std::erase(items_, criteria);
}

int TcxDataFilterList::IndexOf(const TcxDataFilterCriteria* criteria) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == criteria) return static_cast<int>(i);
    return -1;
}

// Each criteria is popped before it is deleted, so the Remove called by its destructor has nothing
// left to erase.
void TcxDataFilterList::FreeAll() {
    while (!items_.empty()) {
        TcxDataFilterCriteria* last = items_.back();
        items_.pop_back();
        delete last;
    }
}

void TcxDataFilterList::RemoveItemLink(TObject* link) {
    for (TcxDataFilterCriteria* criteria : items_)
        criteria->RemoveItemsOfLink(link);
}

void TcxDataFilterCriteria::SetActive(bool value) {
    if (active_ == value) return;
    active_ = value;
    NoteChange();
}

// In grid mode the criteria never filters here, whatever its conditions.
bool TcxDataFilterCriteria::IsFiltering() const {
    return active_ && !IsEmpty() && !dataController_->IsGridMode();
}

namespace {

// Records judged together, condition after condition.
constexpr size_t JudgedBlock = 256;

// Walks nested groups recursively, so every condition at any depth gets or drops its cell.
void PrepareCellsOf(const TcxFilterCriteriaItemList& list, bool prepare) {
    for (int i = 0; i < list.GetCount(); ++i) {
        TcxCustomFilterCriteriaItem* child = list.GetItem(i);
        if (child->IsItemList())
            PrepareCellsOf(*static_cast<TcxFilterCriteriaItemList*>(child), prepare);
        else if (auto* condition = dynamic_cast<TcxDataFilterCriteriaItem*>(child))
            condition->PrepareCell(prepare);
    }
}

// A group's verdicts as RecordPasses reaches them, every child judged for every record.
bool JudgeGroupByCells(const TcxFilterCriteriaItemList& group, std::span<const int> records, uint8_t* passes) {
    // At most JudgedBlock records arrive. For each record, all collects the AND of the children
    // and any collects the OR. The call answers false as soon as a condition has no prepared cell
    // or its cell cannot give verdicts.
    const size_t count = records.size();
    uint8_t all[JudgedBlock], any[JudgedBlock], child[JudgedBlock];
    std::fill_n(all, count, uint8_t{1});
    std::fill_n(any, count, uint8_t{0});
    for (int i = 0; i < group.GetCount(); ++i) {
        const TcxCustomFilterCriteriaItem* item = group.GetItem(i);
        if (item->IsItemList()) {
            if (!JudgeGroupByCells(*static_cast<const TcxFilterCriteriaItemList*>(item), records, child)) return false;
        } else {
            const auto* condition = dynamic_cast<const TcxDataFilterCriteriaItem*>(item);
            const TcxFilterCell* cell = condition ? condition->GetPreparedCell() : nullptr;
            if (!cell || !cell->Verdicts(records, child)) return false;
        }
        for (size_t p = 0; p < count; ++p) {
            all[p] &= child[p];
            any[p] |= child[p];
        }
    }
    // goAnd takes all and goOr takes any, and the other operators flip their choice. With children
    // 1 and 0 under goNotAnd, all is 0, which flips to pass 1. An empty AND group passes and an
    // empty OR group fails.
    const TcxFilterGroupOperator op = group.GetBoolOperatorKind();
    const uint8_t* verdicts = op == goAnd || op == goNotAnd ? all : any;
    const uint8_t flip = op == goAnd || op == goOr ? 0 : 1;
    for (size_t p = 0; p < count; ++p)
        passes[p] = verdicts[p] ^ flip;
    return true;
}

} // namespace

void TcxDataFilterCriteria::PrepareCells(bool prepare) {
    PrepareCellsOf(*GetRoot(), prepare);
}

// passes is sized to match records first; after a false answer its contents are partial. For
// example, 600 records are judged in blocks of 256, 256 and 88.
bool TcxDataFilterCriteria::JudgeByCells(const std::vector<int>& records, std::vector<uint8_t>& passes) const {
    passes.resize(records.size());
    // A block's buffers stay in the cache while each condition reads them in turn.
    for (size_t first = 0; first < records.size(); first += JudgedBlock) {
        const size_t count = std::min(JudgedBlock, records.size() - first);
        if (!JudgeGroupByCells(*GetRoot(), std::span<const int>(records).subspan(first, count), passes.data() + first))
            return false;
    }
    return true;
}

std::unique_ptr<TcxDataFilterValueList> TcxDataFilterCriteria::CreateValueList() {
    return std::make_unique<TcxDataFilterValueList>(this);
}

// Another data criteria is copied inside one change lock, including its Active flag. Any other
// source goes to the base class alone.
void TcxDataFilterCriteria::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxDataFilterCriteria*>(source);
    if (!other) {
        TcxFilterCriteria::Assign(source);
        return;
    }
    LockChanges();
    TScopeGuard unlockChanges{[&] { UnlockChanges(); }};
    TcxFilterCriteria::Assign(source);
    SetActive(other->GetActive());
}

int TcxDataFilterCriteria::GetIDByItemLink(TObject* itemLink) const {
    return dataController_->GetItemID(itemLink);
}

std::string TcxDataFilterCriteria::GetNameByItemLink(TObject* itemLink) const {
    return dataController_->GetItemName(itemLink);
}

TObject* TcxDataFilterCriteria::GetItemLinkByID(int id) const {
    return dataController_->FindItemByID(id);
}

TObject* TcxDataFilterCriteria::GetItemLinkByName(const std::string& name) const {
    return dataController_->FindItemByName(name);
}

TcxFilterCriteriaItem* TcxDataFilterCriteria::CreateItem(TcxFilterCriteriaItemList* parent) {
    return new TcxDataFilterCriteriaItem(parent);
}

// Extra filters, teardown and loading skip the refilter. In a controller whose provider is not
// active, an open edit is posted before the controller refilters.
void TcxDataFilterCriteria::DoChanged() {
    if (IsExtraFilter() || destroying_ || dataController_->IsDestroying() || dataController_->IsLoading()) return;
    if (!dataController_->GetProvider().IsActive() && dataController_->IsEditing()) dataController_->Post();
    dataController_->FilterChanged();
    TcxFilterCriteria::DoChanged();
}

// OnGetValueList is copied only from another data criteria.
void TcxDataFilterCriteria::CopyEventHandlers(TcxFilterCriteria* source) {
    TcxFilterCriteria::CopyEventHandlers(source);
    if (auto* other = dynamic_cast<TcxDataFilterCriteria*>(source)) OnGetValueList = other->OnGetValueList;
}

// ---- value lists ----

const TcxFilterValueItem& TcxFilterValueList::GetItem(int index) const {
    if (index < 0 || index >= GetCount()) ListIndexError(index);
    return items_[static_cast<size_t>(index)];
}

void TcxFilterValueList::Delete(int index) {
    if (index < 0 || index >= GetCount()) ListIndexError(index);
    items_.erase(items_.begin() + index);
}

// Recent values count only when the separator follows them. For example, [recent, recent,
// separator, all, …] gives 2, while recent items with no separator after them give 0.
int TcxFilterValueList::RecentCount() const {
    int count = 0;
    while (count < GetCount() && items_[static_cast<size_t>(count)].Kind == fvkRecent)
        ++count;
    return count > 0 && count < GetCount() && items_[static_cast<size_t>(count)].Kind == fvkRecentSeparator ? count
                                                                                                          : 0;
}

// The answer is the count when no value is listed, so an insert there appends.
int TcxFilterValueList::GetFirstValueIndex() const {
    for (int i = 0; i < GetCount(); ++i)
        if (items_[static_cast<size_t>(i)].Kind == fvkValue) return i;
    return GetCount();
}

// A null value matches any item of the kind.
int TcxFilterValueList::FindItemByKindAndValue(TcxFilterValueKind kind, const Variant& value) const {
    for (int i = 0; i < GetCount(); ++i) {
        const TcxFilterValueItem& item = items_[static_cast<size_t>(i)];
        if (item.Kind == kind && (value.IsNull() || VariantsEqual(item.Value, value))) return i;
    }
    return -1;
}

// The display text comes from the criteria; without one it stays empty.
int TcxFilterValueList::IndexOfValue(const Variant& value) const {
    std::string text;
    if (criteria_) criteria_->ValueToDisplayText(value, text);
    int index;
    return Find(value, text, index) ? index : -1;
}

// With text sorting, display texts decide first, upper-cased for case-insensitive criteria, and
// values break ties. The answer is -1, 0 or 1 by text, otherwise whatever CompareVariants gives.
int TcxFilterValueList::CompareItem(int index, const Variant& value, const std::string& displayText) const {
    const TcxFilterValueItem& item = items_[static_cast<size_t>(index)];
    if (sortByDisplayText_) {
        bool upper = criteria_ && criteria_->HasOption(fcoCaseInsensitive);
        int r = upper ? LocaleCompare(AnsiUpperCase(item.DisplayText), AnsiUpperCase(displayText), false)
                      : LocaleCompare(item.DisplayText, displayText, false);
        if (r != 0) return r < 0 ? -1 : 1;
    }
    // Values are copied only when preparing changes them.
    Variant preparedA, preparedB;
    const Variant* a = &item.Value;
    const Variant* b = &value;
    if (criteria_ && criteria_->ValueNeedsPreparation(item.Value)) {
        criteria_->PrepareValue(item.Value, preparedA);
        a = &preparedA;
    }
    if (criteria_ && criteria_->ValueNeedsPreparation(value)) {
        criteria_->PrepareValue(value, preparedB);
        b = &preparedB;
    }
    return CompareVariants(*a, *b);
}

// Recent values are checked one by one, and the sorted values after the headers are
// binary-searched. On a match the search keeps going left, so index is the first equal item; on a
// miss it is the insert position. With values 10, 20, 30 at 2..4, finding 20 gives index 3, and
// finding 25 gives index 4.
bool TcxFilterValueList::Find(const Variant& value, const std::string& displayText, int& index) const {
    const int recent = RecentCount();
    for (int i = 0; i < recent; ++i)
        if (CompareItem(i, value, displayText) == 0) {
            index = i;
            return true;
        }
    int low = GetFirstValueIndex(), high = GetCount() - 1;
    bool found = false;
    while (low <= high) {
        int middle = (low + high) / 2;
        int r = CompareItem(middle, value, displayText);
        if (r < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            if (r == 0) {
                found = true;
                low = middle;
            }
        }
    }
    index = low;
    return found;
}

// The first recent value creates the separator, and later ones go just before it. Other non-value
// kinds go just before the first value. Append skips the cap, the sort and the duplicate check.
// Otherwise a value is dropped when it is already present or when the list, headers included, has
// reached MaxValueListCount (0 means no cap).
void TcxFilterValueList::Add(TcxFilterValueKind kind, const Variant& value, const std::string& displayText,
                             bool append) {
    TcxFilterValueItem item{kind, value, displayText};
    if (kind == fvkRecent) {
        int recent = RecentCount();
        if (recent > 0) {
            items_.insert(items_.begin() + recent, std::move(item));
        } else {
            items_.insert(items_.begin(), TcxFilterValueItem{fvkRecentSeparator, Variant::Null(), {}});
            items_.insert(items_.begin(), std::move(item));
        }
        return;
    }
    if (kind != fvkValue) {
        items_.insert(items_.begin() + GetFirstValueIndex(), std::move(item));
        return;
    }
    if (append) {
        items_.push_back(std::move(item));
        return;
    }
    if (criteria_ && criteria_->MaxValueListCount != 0 && GetCount() >= criteria_->MaxValueListCount) return;
    int index;
    if (Find(value, displayText, index)) return;
    items_.insert(items_.begin() + index, std::move(item));
}

// No condition selects All. A null compared with equal or not equal selects Blanks or NonBlanks.
// An equal condition whose value is listed selects that value, and anything else selects Custom.
int TcxFilterValueList::GetIndexByCriteriaItem(const TcxFilterCriteriaItem* item) const {
    if (!item) return IndexOfKind(fvkAll);
    const TcxFilterOperatorCode code = item->GetOperatorKind();
    if (item->IsNullValue(item->GetValue()) && (code == ocEqual || code == ocNotEqual))
        return IndexOfKind(code == ocEqual ? fvkBlanks : fvkNonBlanks);
    int index;
    if (code == ocEqual && Find(item->GetValue(), item->GetDisplayValue(), index)) return index;
    return IndexOfKind(fvkCustom);
}

// Rebuilds the list for one item: the All and Custom headers, then each distinct value of the
// filtered records. All records are used instead when onlyFiltered is false or no record passes,
// and onlyFiltered then comes back false.
void TcxDataFilterValueList::Load(int itemIndex, bool useTextSorting, bool& onlyFiltered) {
    auto* criteria = static_cast<TcxDataFilterCriteria*>(GetCriteria());
    TcxCustomDataController* dc = criteria->GetDataController();
    TcxCustomDataField* field = dc->GetItemField(itemIndex);
    Clear();
    if (useTextSorting) SetSortByDisplayText(dc->IsItemCompareByText(itemIndex));
    Add(fvkAll, Variant::Null(), GetDataResourceText(cxSFilterBoxAllCaption), false);
    Add(fvkCustom, Variant::Null(), GetDataResourceText(cxSFilterBoxCustomCaption), false);
    bool blanks = false;
    // Grid mode lists no values, only the Blanks and NonBlanks entries.
    if (dc->IsGridMode()) {
        blanks = true;
    } else {
        const bool filtered = onlyFiltered && dc->GetFilteredRecordCount() > 0;
        if (!filtered) onlyFiltered = false;
        const int count = filtered ? dc->GetFilteredRecordCount() : dc->GetRecordCount();
        for (int i = 0; i < count; ++i) {
            int record = filtered ? dc->GetFilteredRecordIndex(i) : i;
            Variant value = dc->GetFilterDataValue(record, field);
            int found;
            // With text sorting, Add alone searches by display text. Otherwise the value is found
            // first, so the display text is fetched only for a new value.
            if (criteria->IsNullValue(value))
                blanks = true;
            else if (GetSortByDisplayText() || !Find(value, {}, found)) // a text only for a new value
                Add(fvkValue, value, dc->GetFilterDisplayText(record, itemIndex), false);
        }
    }
    if (blanks) Add(fvkBlanks, Variant::Null(), GetDataResourceText(cxSFilterBoxBlanksCaption), false);
    // NonBlanks follows Blanks. When no blank was seen among the filtered records, NonBlanks is
    // still listed if the item's current condition uses the not-null operator.
    bool nonBlanks = blanks;
    if (!nonBlanks && onlyFiltered)
        if (TcxFilterCriteriaItem* condition = criteria->FindItemForLink(field->GetItem()))
            nonBlanks = dynamic_cast<TcxFilterNotNullOperator*>(condition->GetOperator()) != nullptr;
    if (nonBlanks) Add(fvkNonBlanks, Variant::Null(), GetDataResourceText(cxSFilterBoxNonBlanksCaption), false);
    // The handler runs last and gets the finished list.
    if (criteria->OnGetValueList) criteria->OnGetValueList(criteria, itemIndex, this);
}

} // namespace zorvy
