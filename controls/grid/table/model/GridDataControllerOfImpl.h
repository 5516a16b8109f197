/*
 * Defines, over any data controller base, the members that tie a grid data controller to the grid
 * view that owns it. Most members find the owning table view by a dynamic cast of the owner. When
 * there is one, they pass the question to the view or its view data; when there is none, they fall
 * back to the base or a neutral answer. Date-time handling for filtering and sorting goes through
 * the view data, which turns raw values into date-range values before they are shown or compared.
 * Detail links wrap the detail view that a grid level makes for a relation and a master record.
 */
#pragma once
// The members of the grid data controller template; included where each controller is compiled,
// which instantiates it over its own base.
#include "controls/datacontroller/DataRelations.h"
#include "controls/grid/control/GridLevel.h"
#include "controls/grid/table/model/DataBinding.h"
#include "controls/grid/table/model/TableView.h"

namespace zorvy {

// A link is made only when the relation's item is a grid level and that level returns a view for
// the record; a nil relation, a non-level item or no view each end in nil.
template <class TBase>
std::unique_ptr<TObject> TcxGridDataControllerOf<TBase>::CreateDetailLinkObject(TcxCustomDataRelation* relation,
                                                                               int recordIndex) {
    auto* level = relation ? dynamic_cast<TcxGridLevel*>(relation->GetItem()) : nullptr;
    TcxCustomGridView* view = level ? level->CreateDetailView(relation, recordIndex) : nullptr;
    if (!view) return nullptr;
    return std::make_unique<TcxGridDetailViewLink>(view);
}

// Reaches the detail controller through the link's view; any object that is not a detail view
// link, or a link without a view, gives nil.
template <class TBase>
TcxCustomDataController* TcxGridDataControllerOf<TBase>::GetDetailDataControllerByLinkObject(TObject* linkObject) {
    auto* link = dynamic_cast<TcxGridDetailViewLink*>(linkObject);
    return link && link->GetGridView() ? link->GetGridView()->GetDataController() : nullptr;
}

// Nil whenever the owner is not a table view, and every member below treats that as having no grid
// to consult.
template <class TBase> TcxCustomGridTableView* TcxGridDataControllerOf<TBase>::GetTableView() const {
    return dynamic_cast<TcxCustomGridTableView*>(this->GetOwner());
}

template <class TBase> TcxCustomGridView* TcxGridDataControllerOf<TBase>::GetGridView() const {
    return dynamic_cast<TcxCustomGridView*>(this->GetOwner());
}

template <class TBase> bool TcxGridDataControllerOf<TBase>::CanSelectRow(int rowIndex) {
    TcxCustomGridTableView* view = GetTableView();
    return !view || view->CanSelectRecord(rowIndex);
}

// Without a table view the first relation is the default.
template <class TBase> int TcxGridDataControllerOf<TBase>::GetDefaultActiveRelationIndex() const {
    TcxCustomGridTableView* view = GetTableView();
    return view ? view->GetDefaultActiveDetailIndex() : 0;
}

// Objects that are not grid table items get -1.
template <class TBase> int TcxGridDataControllerOf<TBase>::GetItemID(TObject* item) const {
    auto* tableItem = dynamic_cast<TcxCustomGridTableItem*>(item);
    return tableItem ? tableItem->GetID() : -1;
}

// The base handles the field change first, and only then is the view told that the item's data
// changed.
template <class TBase> void TcxGridDataControllerOf<TBase>::ItemFieldChanged(int itemIndex) {
    TBase::ItemFieldChanged(itemIndex);
    if (TcxCustomGridTableView* view = GetTableView()) view->ItemDataChanged(itemIndex);
}

// For fields filtered by date-time handling, the filter text comes from the view data's date-range
// display text. With the filtering kind that is the value formatted without its time part, so
// every time of one day shows the same text.
template <class TBase>
std::string TcxGridDataControllerOf<TBase>::GetFilterDisplayText(int recordIndex, int itemIndex) const {
    TcxCustomGridTableView* view = GetTableView();
    if (view && view->GetViewData() &&
        view->GetViewData()->HasDateTimeHandlingForField(this->GetItemField(itemIndex), dthkFiltering)) {
        std::string text;
        view->GetViewData()->GetDateRangeDisplayText(recordIndex, itemIndex, text, dthkFiltering);
        return text;
    }
    return TBase::GetFilterDisplayText(recordIndex, itemIndex);
}

// The view data decides by field and purpose whether date-range values are compared. For example,
// when purpose is 1 and the item groups by date ranges, both records' sorting values are turned
// into their range values before comparing; otherwise the base compares raw values.
template <class TBase>
int TcxGridDataControllerOf<TBase>::CompareByField(int record1, int record2, int purpose, TcxCustomDataField* field) {
    TcxCustomGridTableView* view = GetTableView();
    if (view && view->GetViewData() && view->GetViewData()->NeedsDateRangeCompare(field, purpose))
        return view->GetViewData()->CompareDateRangeValues(field, this->GetSortingValue(record1, field), purpose,
                                                           this->GetSortingValue(record2, field));
    return TBase::CompareByField(record1, record2, purpose, field);
}

template <class TBase>
TcxSortingBySummaryEngineClass TcxGridDataControllerOf<TBase>::GetSortingBySummaryEngineClass() const {
    TcxCustomGridTableView* view = GetTableView();
    // Nil when there is no view or no view data.
    return view && view->GetViewData() ? view->GetViewData()->GetSortingBySummaryEngineClass() : nullptr;
}

template <class TBase> TClass TcxGridDataControllerOf<TBase>::GetSummaryItemClass() const {
    TcxCustomGridTableView* view = GetTableView();
    TClass viewClass = view ? view->GetSummaryItemClass() : nullptr;
    // The view's class wins. A nil answer from the view, or no view at all, falls back to the
    // base's class; the next member follows the same rule.
    return viewClass ? viewClass : TBase::GetSummaryItemClass();
}

template <class TBase> TClass TcxGridDataControllerOf<TBase>::GetSummaryGroupItemLinkClass() const {
    TcxCustomGridTableView* view = GetTableView();
    TClass viewClass = view ? view->GetSummaryGroupItemLinkClass() : nullptr;
    return viewClass ? viewClass : TBase::GetSummaryGroupItemLinkClass();
}

template <class TBase> TObject* TcxGridDataControllerOf<TBase>::GetItem(int itemIndex) const {
    TcxCustomGridTableView* view = GetTableView();
    // With a view, item indexes are the view's own grid items.
    return view ? view->GetItem(itemIndex) : TBase::GetItem(itemIndex);
}

// The base tries first; then the view starts editing the item by the same index, sharing the one
// done flag.
template <class TBase> void TcxGridDataControllerOf<TBase>::FocusControl(int itemIndex, bool& done) {
    TBase::FocusControl(itemIndex, done);
    if (TcxCustomGridTableView* view = GetTableView()) view->EditItemByIndex(itemIndex, done);
}

template <class TBase> bool TcxGridDataControllerOf<TBase>::IsItemEditable(int itemIndex) const {
    TcxCustomGridTableView* view = GetTableView();
    // An index outside the view's items, or a missing view, counts as editable.
    if (!view || itemIndex < 0 || itemIndex >= view->GetItemCount()) return true;
    TcxCustomEditProperties* properties = view->GetItem(itemIndex)->GetPropertiesValue();
    // Otherwise the item counts as editable when it has no properties or its properties use
    // default formatting.
    return !properties || properties->UsesDefaultFormatting(true);
}

template <class TBase> void TcxGridDataControllerOf<TBase>::UpdateData() {
    TBase::UpdateData();
    // Runs after the base has updated the data, so the controller link updates from the new state.
    if (TcxCustomGridTableView* view = GetTableView()) view->GetControllerLink()->UpdateValue();
}

template <class TBase>
Variant TcxGridDataControllerOf<TBase>::GetFilterDataValue(int recordIndex, TcxCustomDataField* field) const {
    // The base value is turned, for fields with filtering date-time handling, into its whole day.
    // For example, a date value 45000.75 becomes 45000, so all times on one day match one filter
    // value; a null value stays null.
    Variant value = TBase::GetFilterDataValue(recordIndex, field);
    TcxCustomGridTableView* view = GetTableView();
    if (view && view->GetViewData() && view->GetViewData()->HasDateTimeHandlingForField(field, dthkFiltering))
        value = view->GetViewData()->GetFieldDateRangeValue(field, value, dthkFiltering);
    return value;
}

template <class TBase> std::string TcxGridDataControllerOf<TBase>::GetItemFilterName(TObject* item) const {
    auto* tableItem = dynamic_cast<TcxCustomGridTableItem*>(item);
    // Non-grid items get an empty filter name.
    return tableItem ? tableItem->GetAlternateCaptionText() : std::string();
}

template <class TBase>
bool TcxGridDataControllerOf<TBase>::GetItemSortByDisplayText(int itemIndex, bool defaultValue) const {
    TcxCustomGridTableView* view = GetTableView();
    // Without a table view the caller's default passes through unchanged.
    return view ? view->GetItemSortByDisplayText(itemIndex, defaultValue) : defaultValue;
}

} // namespace zorvy
