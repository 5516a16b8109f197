// The filter box, the item filter drop-down options, the filtering options with their list of
// recently used filters, and the date-time handling of a table view.
#include "controls/grid/table/model/FilterOptions.h"

#include "controls/datacontroller/DataController.h"
#include "controls/foundation/classes/ClassUtils.h"
#include "controls/grid/table/model/DataBinding.h"
#include "controls/grid/table/model/FilterMRUValueItems.h"
#include "controls/grid/table/model/TableView.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Streams.h"

namespace zorvy {

// GetMonthFormat falls back to this text whenever no month format is set; the year text serves
// GetYearFormat the same way.
ZORVY_RESOURCESTRING(scxGridMonthFormat, "mmmm yyyy");
ZORVY_RESOURCESTRING(scxGridYearFormat, "yyyy");

namespace {

// Null when the options' view is not a table view, so every caller checks the result before using
// it.
TcxCustomGridTableView* TableViewOfFiltering(const TcxCustomGridOptions* options) {
    return dynamic_cast<TcxCustomGridTableView*>(options->GetGridView());
}

void SaveCriteria(TcxFilterCriteria* criteria, TMemoryStream& stream) {
    criteria->SaveToStream(stream);
}

} // namespace

// ---- filter box and item drop-down ----

void TcxGridFilterBox::Assign(TPersistent* source) {
    // The fields go through their setters, so each one raises a change of its own kind only when
    // the value differs; a source of another class gets only the base part.
    TcxCustomGridOptions::Assign(source);
    auto* other = dynamic_cast<TcxGridFilterBox*>(source);
    if (!other) return;
    SetCustomizeDialog(other->customizeDialog_);
    SetMRUItemsListDropDownCount(other->mruItemsListDropDownCount_);
    SetPosition(other->position_);
    SetVisible(other->visible_);
}

void TcxGridItemFilterPopupOptions::Assign(TPersistent* source) {
    TcxCustomGridOptions::Assign(source);
    auto* other = dynamic_cast<TcxGridItemFilterPopupOptions*>(source);
    if (!other) return;
    SetApplyMultiSelectChanges(other->applyMultiSelectChanges_);
    SetDropDownWidth(other->dropDownWidth_);
    SetMaxDropDownItemCount(other->maxDropDownItemCount_);
    SetMultiSelect(other->multiSelect_);
}

// ---- recently used filters ----

TcxGridFilterMRUItem::TcxGridFilterMRUItem(TcxDataFilterCriteria* criteria)
    : filter_(criteria->GetDataController()->CreateFilter()) {
    // The criteria's data controller makes a new filter, and the source conditions are assigned
    // into it.
    filter_->AssignCriteria(criteria);
}

TcxGridFilterMRUItem::~TcxGridFilterMRUItem() {
    // The copy leaves the data controller's list of extra filters; a controller that is going
    // frees its list itself.
    if (!filter_->GetDataController()->IsDestroying()) delete filter_;
}

std::string TcxGridFilterMRUItem::GetCaption() const {
    return filter_->GetFilterCaption();
}

// Both sides are written to fresh memory streams and compared byte for byte, so equality is
// whatever SaveToStream writes.
bool TcxGridFilterMRUItem::EqualsCriteria(TcxFilterCriteria* criteria) const {
    TMemoryStream own, other;
    SaveCriteria(filter_, own);
    SaveCriteria(criteria, other);
    return MemoryStreamsEqual(own, other);
}

// An item of another MRU type never counts as equal.
bool TcxGridFilterMRUItem::Equals(const TcxMRUItem* item) const {
    auto* other = dynamic_cast<const TcxGridFilterMRUItem*>(item);
    return other && EqualsCriteria(other->filter_);
}

void TcxGridFilterMRUItems::Add(TcxDataFilterCriteria* criteria) {
    // An empty criteria is dropped before any copy is made.
    if (criteria->IsEmpty()) return;
    AddToFront(new TcxGridFilterMRUItem(criteria));
    // The new front entry may equal the current filter, which stays hidden, so the visible list is
    // rebuilt.
    RefreshVisibleItems();
}

void TcxGridFilterMRUItems::DeleteEmptyItems() {
    const int count = GetCount();
    // The loop runs backwards, so a deletion leaves the indexes still to visit unchanged; the
    // visible list is rebuilt only if an entry was deleted.
    for (int i = count - 1; i >= 0; --i)
        if (GetItem(i)->GetFilter()->IsEmpty()) DeleteItem(i);
    if (GetCount() != count) RefreshVisibleItems();
}

void TcxGridFilterMRUItems::RefreshVisibleItems() {
    const int oldCount = GetVisibleCount();
    visibleItems_.clear();
    // Null when there is no view or controller, and then every entry is shown. Example: entries A,
    // B, C with B current give visible A and C, a count of 2.
    TcxDataFilterCriteria* current = filtering_->GetCurrentFilter();
    for (int i = 0; i < GetCount(); ++i)
        if (!current || !GetItem(i)->EqualsCriteria(current)) visibleItems_.push_back(GetItem(i));
    if (GetVisibleCount() != oldCount) filtering_->MRUItemsVisibleCountChanged(oldCount, GetVisibleCount());
}

// ---- filtering ----

TcxCustomGridTableFiltering::TcxCustomGridTableFiltering(TcxCustomGridView* gridView)
    : TcxCustomGridOptions(gridView) {
    columnPopup_.reset(CreateInstance<TcxGridItemFilterPopupOptions>(GetColumnPopupClass(), gridView));
    // The list keeps this object so it can read the current filter and report visible-count
    // changes.
    mruItems_ = std::make_unique<TcxGridFilterMRUItems>(this);
    // The list has its limit from the start, not only once the count is set.
    mruItems_->SetMaxCount(GetMRUListLimit());
}

TcxCustomGridTableFiltering::~TcxCustomGridTableFiltering() {
    mruItems_.reset();
    columnPopup_.reset();
}

TcxDataFilterCriteria* TcxCustomGridTableFiltering::GetCurrentFilter() const {
    TcxCustomGridView* view = GetGridView();
    // This is the data controller's own filter, taken by address; it is null without a view or a
    // controller.
    return view && view->GetDataController() ? &view->GetDataController()->GetFilter() : nullptr;
}

void TcxCustomGridTableFiltering::SetColumnMRUItemsListCount(int value) {
    // Negative counts are clamped, so SetColumnMRUItemsListCount(-3) stores 0.
    if (value < 0) value = 0;
    if (columnMRUItemsListCount_ == value) return;
    columnMRUItemsListCount_ = value;
    // Every item's recent-value list gets the new limit; items without a data binding are skipped.
    if (TcxCustomGridTableView* view = TableViewOfFiltering(this))
        for (int i = 0; i < view->GetItemCount(); ++i)
            if (TcxGridItemDataBinding* binding = view->GetItem(i)->GetDataBinding())
                binding->GetFilterMRUValueItems()->SetMaxCount(value);
    Changed(vckProperty);
}

void TcxCustomGridTableFiltering::SetMRUItemsListCount(int value) {
    if (value < 0) value = 0;
    if (mruItemsListCount_ == value) return;
    mruItemsListCount_ = value;
    // A count of 3 gives a limit of 4, the extra slot being for the hidden entry equal to the
    // current filter; the visible list is then rebuilt under the new limit.
    mruItems_->SetMaxCount(GetMRUListLimit());
    mruItems_->RefreshVisibleItems();
    Changed(vckProperty);
}

void TcxCustomGridTableFiltering::AddFilterToMRUItems(TcxDataFilterCriteria* criteria) {
    // With no argument the current filter is used; if there is no controller either, nothing is
    // added.
    if (!criteria) criteria = GetCurrentFilter();
    if (criteria) mruItems_->Add(criteria);
}

void TcxCustomGridTableFiltering::MRUItemsVisibleCountChanged(int oldCount, int newCount) {
    // The box is resized only when the list is enabled and the visible count crosses zero: 0 to 2
    // or 1 to 0 resizes, but 2 to 3 does not.
    if (mruItemsList_ && (oldCount == 0 || newCount == 0))
        if (TcxCustomGridView* view = GetGridView()) view->SizeChanged();
}

void TcxCustomGridTableFiltering::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomGridTableFiltering*>(source);
    // Unlike the other Assigns here, a filtering source skips the base Assign; any other source
    // gets only the base part.
    if (!other) {
        TcxCustomGridOptions::Assign(source);
        return;
    }
    SetColumnFilteredItemsList(other->columnFilteredItemsList_);
    SetColumnMRUItemsList(other->columnMRUItemsList_);
    SetColumnMRUItemsListCount(other->columnMRUItemsListCount_);
    // The source's popup settings are copied into this object's own popup, not shared.
    SetColumnPopup(other->GetColumnPopup());
    SetMRUItemsList(other->mruItemsList_);
    SetMRUItemsListCount(other->mruItemsListCount_);
}

void TcxCustomGridTableFiltering::DefineProperties(TFiler* filer) {
    TcxCustomGridOptions::DefineProperties(filer);
    TcxCustomGridTableView* view = TableViewOfFiltering(this);
    if (!view) return;
    // Each old name has a reader and no writer, so older streams still load, but these names are
    // never written.
    auto readOnly = [filer](const std::string& name, TReaderProc read) { filer->DefineProperty(name, read, nullptr, false); };
    readOnly("CustomizeDialog", [view](TReader& r) { view->GetFilterBox()->SetCustomizeDialog(r.ReadBoolean()); });
    readOnly("DropDownWidth", [this](TReader& r) { columnPopup_->SetDropDownWidth(static_cast<int>(r.ReadInteger())); });
    readOnly("MaxDropDownCount",
             [this](TReader& r) { columnPopup_->SetMaxDropDownItemCount(static_cast<int>(r.ReadInteger())); });
    readOnly("MRUItemsListDropDownCount", [view](TReader& r) {
        view->GetFilterBox()->SetMRUItemsListDropDownCount(static_cast<int>(r.ReadInteger()));
    });
    readOnly("Position", [view](TReader& r) {
        // Only "fpTop" gives fpTop; any other identifier gives fpBottom.
        view->GetFilterBox()->SetPosition(r.ReadString() == "fpTop" ? fpTop : fpBottom);
    });
    readOnly("Visible", [view](TReader& r) {
        const std::string ident = r.ReadString();
        // Any identifier other than "fvNever" or "fvAlways" falls back to fvNonEmpty.
        view->GetFilterBox()->SetVisible(ident == "fvNever" ? fvNever : ident == "fvAlways" ? fvAlways : fvNonEmpty);
    });
}

// ---- date-time handling ----

void TcxCustomGridTableDateTimeHandling::SetGrouping(TcxGridDateTimeGrouping value) {
    // So SetGrouping(dtgDefault) over a stored dtgByDateAndTime changes nothing.
    if (value == dtgDefault) value = dtgByDateAndTime;
    if (grouping_ == value) return;
    grouping_ = value;
    GroupingChanged();
}

void TcxCustomGridTableDateTimeHandling::GroupingChanged() {
    TcxCustomGridTableView* view = TableViewOfFiltering(this);
    // With no table view or no items, only a property change is reported.
    if (!view || view->GetItemCount() == 0) {
        Changed(vckProperty);
        return;
    }
    view->BeginUpdate();
    // The guard ends the update even if an item throws; this branch raises no Changed of its own.
    TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
    for (int i = 0; i < view->GetItemCount(); ++i) view->GetItem(i)->GroupingDateRangesChanged();
}

void TcxCustomGridTableDateTimeHandling::SetIgnoreTimeForFiltering(bool value) {
    if (ignoreTimeForFiltering_ == value) return;
    ignoreTimeForFiltering_ = value;
    // The data is refreshed instead of raising Changed; with no view or controller, only the flag
    // changes.
    if (TcxCustomGridView* view = GetGridView())
        if (view->GetDataController()) view->GetDataController()->DoRefresh();
}

std::string TcxCustomGridTableDateTimeHandling::GetDateFormat() const {
    // An explicit format wins; otherwise the system long date format is used if useLongDateFormat_
    // is set, and an empty string if not.
    if (!dateFormat_.empty()) return dateFormat_;
    return useLongDateFormat_ ? FormatSettings().LongDateFormat : std::string();
}

std::string TcxCustomGridTableDateTimeHandling::GetHourFormat() const {
    if (!hourFormat_.empty()) return hourFormat_;
    return useShortTimeFormat_ ? FormatSettings().ShortTimeFormat : std::string();
}

std::string TcxCustomGridTableDateTimeHandling::GetMonthFormat() const {
    return monthFormat_.empty() ? ResolveResourceString(scxGridMonthFormat) : monthFormat_;
}

std::string TcxCustomGridTableDateTimeHandling::GetYearFormat() const {
    return yearFormat_.empty() ? ResolveResourceString(scxGridYearFormat) : yearFormat_;
}

void TcxCustomGridTableDateTimeHandling::Assign(TPersistent* source) {
    // During the copy, SetIgnoreTimeForFiltering may refresh the data and SetGrouping may regroup
    // every item.
    TcxCustomGridOptions::Assign(source);
    auto* other = dynamic_cast<TcxCustomGridTableDateTimeHandling*>(source);
    if (!other) return;
    SetDateFormat(other->dateFormat_);
    SetFilters(other->filters_);
    SetGrouping(other->grouping_);
    SetHourFormat(other->hourFormat_);
    SetIgnoreTimeForFiltering(other->ignoreTimeForFiltering_);
    SetMonthFormat(other->monthFormat_);
    SetUseLongDateFormat(other->useLongDateFormat_);
    SetUseShortTimeFormat(other->useShortTimeFormat_);
    SetYearFormat(other->yearFormat_);
}

} // namespace zorvy
