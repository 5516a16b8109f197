// The dataset-bound view's summary item: its column link, display text, customization flag and
// stored layout.
#include "controls/grid/dbviews/DBSummaryItem.h"

#include "controls/grid/dbviews/DBDataDefinitions.h"
#include "controls/grid/table/model/TableItem.h"
#include "controls/grid/table/model/TableView.h"
#include "platform/rtl/StringList.h"

namespace zorvy {

TcxCustomGridTableView* TcxGridDBTableSummaryItem::GetGridView() const {
    // This is nil when the holding controller is not dataset-bound or has no table view.
    auto* controller = dynamic_cast<TcxGridDBDataController*>(GetDataController());
    return controller ? controller->GetTableView() : nullptr;
}

TcxCustomGridTableItem* TcxGridDBTableSummaryItem::GetColumn() const {
    // This is nil when the linked item is not a table item.
    return dynamic_cast<TcxCustomGridTableItem*>(GetItemLink());
}

void TcxGridDBTableSummaryItem::SetColumn(TcxCustomGridTableItem* value) { SetItemLink(value); }

void TcxGridDBTableSummaryItem::PropertyChanged() {
    // The view gets a vckProperty change; without a view the new value is only stored.
    if (TcxCustomGridTableView* view = GetGridView()) view->Changed(vckProperty);
}

// Equal values return early, so the view is not told of changes that did not happen;
// SetVisibleForCustomization does the same.
void TcxGridDBTableSummaryItem::SetDisplayText(const std::string& value) {
    if (displayText_ == value) return;
    displayText_ = value;
    PropertyChanged();
}

void TcxGridDBTableSummaryItem::SetVisibleForCustomization(bool value) {
    if (visibleForCustomization_ == value) return;
    visibleForCustomization_ = value;
    PropertyChanged();
}

void TcxGridDBTableSummaryItem::Assign(TPersistent* source) {
    // The base class copies first. The two own properties then go through their setters, so each
    // one that differs notifies the view.
    TcxDBDataSummaryItem::Assign(source);
    if (auto* other = dynamic_cast<TcxGridDBTableSummaryItem*>(source)) {
        SetDisplayText(other->displayText_);
        SetVisibleForCustomization(other->visibleForCustomization_);
    }
}

bool TcxGridDBTableSummaryItem::GetStoredProperties(TStrings* properties) {
    // "Column" is the only stored property, and GetStoredPropertyValue and SetStoredPropertyValue
    // ignore every other name.
    properties->Add("Column");
    return true;
}

void TcxGridDBTableSummaryItem::GetStoredPropertyValue(const std::string& name, Variant& value) {
    if (name != "Column") return;
    TcxCustomGridTableItem* column = GetColumn();
    // No linked column stores an empty string.
    value = Variant(column ? column->GetStoredObjectName() : std::string());
}

void TcxGridDBTableSummaryItem::SetStoredPropertyValue(const std::string& name, const Variant& value) {
    if (name != "Column") return;
    TcxCustomGridTableView* view = GetGridView();
    std::string storedName;
    // A stored value that is no text links to no column rather than failing the restore.
    try {
        storedName = VarToStr(value);
    } catch (const std::exception&) {
        storedName.clear();
    }
    // An empty name, or no view to search, clears the column link instead of keeping the old one.
    SetColumn(view && !storedName.empty() ? view->FindItemByStoredName(storedName) : nullptr);
}

} // namespace zorvy
