// The table view's summary item and summary group link: column links, display text, customization
// flag and their part of the stored layout.
#include "controls/grid/tableview/model/TableSummaryItems.h"

#include "controls/grid/table/model/DataBinding.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "platform/rtl/StringList.h"

namespace zorvy {

namespace {

constexpr char ColumnProperty[] = "Column";

// Reaches the view through the data controller's owner interface; nil when the controller doesn't
// implement it or when the owner's view is not a table view.
TcxGridTableView* TableViewOf(TcxCustomDataController* dataController) {
    auto* owner = dynamic_cast<IcxGridDataControllerOwner*>(dataController);
    return owner ? dynamic_cast<TcxGridTableView*>(owner->GetGridView()) : nullptr;
}

// A nil link or a link that is no column gives an empty text, so the stored value is always a
// string.
Variant StoredColumnName(TObject* link) {
    auto* column = dynamic_cast<TcxGridColumn*>(link);
    return Variant(column ? column->GetStoredObjectName() : std::string());
}

// The column the view stores under the name; nil for an empty or unknown name or a value that is no
// text, which unlinks rather than failing the restore.
TcxGridColumn* StoredColumn(TcxGridTableView* view, const Variant& value) {
    std::string storedName;
    try {
        storedName = VarToStr(value);
    } catch (const std::exception&) {
        // A value VarToStr can't convert ends as an empty name, and so as no column, instead of
        // letting the exception leave the restore.
        storedName.clear();
    }
    // A nil view also gives no column; this is the case of an item whose data controller is not a
    // table view's.
    if (!view || storedName.empty()) return nullptr;
    // The found item must also be a column; a stored name that belongs to another kind of item
    // gives nil.
    return dynamic_cast<TcxGridColumn*>(view->FindItemByStoredName(storedName));
}

} // namespace

// ---- summary item ----

TcxGridTableView* TcxGridTableSummaryItem::GetGridView() const { return TableViewOf(GetDataController()); }

TcxGridColumn* TcxGridTableSummaryItem::GetColumn() const { return dynamic_cast<TcxGridColumn*>(GetItemLink()); }

void TcxGridTableSummaryItem::SetColumn(TcxGridColumn* value) { SetItemLink(value); }

// Changes are reported to the view as property changes; an item outside a table view changes
// silently.
void TcxGridTableSummaryItem::PropertyChanged() {
    if (TcxGridTableView* view = GetGridView()) view->Changed(vckProperty);
}

void TcxGridTableSummaryItem::SetDisplayText(const std::string& value) {
    // An equal value returns early, so assigning the same text reports no change.
    if (displayText_ == value) return;
    displayText_ = value;
    PropertyChanged();
}

void TcxGridTableSummaryItem::SetVisibleForCustomization(bool value) {
    if (visibleForCustomization_ == value) return;
    visibleForCustomization_ = value;
    PropertyChanged();
}

// The base copy runs first. The two own fields are copied only from another table summary item,
// through their setters, so each field that differs reports a change.
void TcxGridTableSummaryItem::Assign(TPersistent* source) {
    TcxDataSummaryItem::Assign(source);
    if (auto* other = dynamic_cast<TcxGridTableSummaryItem*>(source)) {
        SetDisplayText(other->displayText_);
        SetVisibleForCustomization(other->visibleForCustomization_);
    }
}

// Reports only "Column" and returns false, where the group link returns true for the same list.
bool TcxGridTableSummaryItem::GetStoredProperties(TStrings* properties) {
    properties->Add(ColumnProperty);
    return false;
}

void TcxGridTableSummaryItem::GetStoredPropertyValue(const std::string& name, Variant& value) {
    // Other names leave the value untouched.
    if (name == ColumnProperty) value = StoredColumnName(GetItemLink());
}

void TcxGridTableSummaryItem::SetStoredPropertyValue(const std::string& name, const Variant& value) {
    // Resolving the name needs the view, so an item outside a table view has its column cleared on
    // restore.
    if (name == ColumnProperty) SetColumn(StoredColumn(GetGridView(), value));
}

// ---- summary group link ----

TcxGridTableView* TcxGridTableSummaryGroupItemLink::GetGridView() const { return TableViewOf(GetDataController()); }

TcxGridColumn* TcxGridTableSummaryGroupItemLink::GetColumn() const {
    return dynamic_cast<TcxGridColumn*>(GetItemLink());
}

void TcxGridTableSummaryGroupItemLink::SetColumn(TcxGridColumn* value) { SetItemLink(value); }

bool TcxGridTableSummaryGroupItemLink::GetStoredProperties(TStrings* properties) {
    properties->Add(ColumnProperty);
    return true;
}

void TcxGridTableSummaryGroupItemLink::GetStoredPropertyValue(const std::string& name, Variant& value) {
    if (name == ColumnProperty) value = StoredColumnName(GetItemLink());
}

void TcxGridTableSummaryGroupItemLink::SetStoredPropertyValue(const std::string& name, const Variant& value) {
    if (name == ColumnProperty) SetColumn(StoredColumn(GetGridView(), value));
}

} // namespace zorvy
