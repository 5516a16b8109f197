// The table view's in-place editor in the filter row: its value is the column's filter value.
#include "controls/grid/tableview/input/GridTableEditingController.h"

#include "controls/datacontroller/DataFilter.h"
#include "controls/editors/framework/Edit.h"
#include "controls/editors/framework/EditProperties.h"
#include "controls/editors/text/TextEdit.h"
#include "controls/grid/table/model/DataBinding.h"
#include "controls/grid/table/model/FilterValueList.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/model/Rows.h"
#include "controls/grid/tableview/model/TableViewOptions.h"
#include "platform/rtl/ScopeGuard.h"

#include <string>
#include <vector>

namespace zorvy {

namespace {

constexpr std::uint16_t FilterRowEditEscape = 27;

} // namespace

TcxGridTableController* TcxGridTableEditingController::GetTableController() const {
    return static_cast<TcxGridTableController*>(GetController());
}

// The editor is in the filter row exactly while the table controller has that row focused.
bool TcxGridTableEditingController::IsFilterRowEditing() const {
    return GetTableController()->IsFilterRowFocused();
}

bool TcxGridTableEditingController::AppliesFilterImmediately() const {
    auto* view = static_cast<TcxGridTableView*>(GetGridView());
    // fracImmediately makes each edit filter at once, as EditChanged does, instead of waiting for
    // the value to be posted.
    return view->GetFilterRow()->GetApplyChanges() == fracImmediately;
}

bool TcxGridTableEditingController::CanInitEditing() const {
    // A read-only column still takes a filter value.
    if (IsFilterRowEditing()) return GetEditingItem() != nullptr;
    return TcxGridEditingController::CanInitEditing();
}

bool TcxGridTableEditingController::CanUpdateEditValue() const {
    // Blocked while EditChanged is writing a filter value.
    return TcxGridEditingController::CanUpdateEditValue() && !applyingImmediateFilter_;
}

bool TcxGridTableEditingController::MustHideEditOnRecordChange() const {
    auto* view = static_cast<TcxGridTableView*>(GetGridView());
    // While the filter row is shown, the editor is always hidden on a record change.
    return TcxGridEditingController::MustHideEditOnRecordChange() || view->GetFilterRow()->GetVisible();
}

void TcxGridTableEditingController::EditChanged() {
    TcxGridEditingController::EditChanged();
    if (!IsFilterRowEditing() || !AppliesFilterImmediately() || !GetEdit()) return;
    auto* column = dynamic_cast<TcxGridColumn*>(GetEditingItem());
    if (!column) return;
    // The refiltered data must not load the filter value back into the editor being typed into.
    // Typed text becomes the editor's value once checked; input that does not check yet filters
    // nothing until it does.
    if (!GetEdit()->ValidateInput(false)) return;
    // The old value is saved and restored, not set to false, so a nested call leaves the outer
    // flag intact; the guard also restores it on an exception.
    const bool saved = applyingImmediateFilter_;
    applyingImmediateFilter_ = true;
    TScopeGuard restoreApplying{[this, saved] { applyingImmediateFilter_ = saved; }};
    column->SetFilterRowEditValue(GetEdit()->GetCurrentValue());
}

void TcxGridTableEditingController::DoEditKeyDown(std::uint16_t& key, TShiftState shift) {
    // In immediate mode Escape first reverts the editor's value, then the base handling goes on.
    if (key == FilterRowEditEscape && GetEdit() && IsFilterRowEditing() && AppliesFilterImmediately())
        GetEdit()->RevertValue();
    TcxGridEditingController::DoEditKeyDown(key, shift);
}

void TcxGridTableEditingController::InitEdit() {
    TcxGridEditingController::InitEdit();
    if (!IsFilterRowEditing()) return;
    // The filter row editor is made writable, as CanInitEditing also admits read-only columns.
    GetEdit()->GetProperties()->SetReadOnly(false);
    // Lookup items are offered only when the filter waits to be applied.
    if (!AppliesFilterImmediately()) OfferColumnValues();
}

void TcxGridTableEditingController::OfferColumnValues() {
    TcxCustomGridTableItem* item = GetEditingItem();
    auto* properties = dynamic_cast<TcxCustomTextEditProperties*>(GetEdit()->GetProperties());
    // Skipped for items with a repository item and for editors without text properties.
    if (!item || !properties || item->GetRepositoryItem()) return;
    std::unique_ptr<TcxGridFilterValueList> values = GetGridView()->GetViewData()->CreateFilterValueList();
    item->GetDataBinding()->GetFilterValues(values.get(), true, false, false);
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(values->GetCount()));
    for (int i = 0; i < values->GetCount(); ++i) {
        const TcxFilterValueItem& entry = values->GetItem(i);
        // Only entries of the value kind become texts, in the list's order.
        if (entry.Kind == fvkValue) texts.push_back(entry.DisplayText);
    }
    properties->SetLookupItems(texts);
}

void TcxGridTableEditingController::PostEditingData() {
    // The filter row is no record: its value went into the filter already.
    if (IsFilterRowEditing())
        UpdateValue();
    else
        TcxGridEditingController::PostEditingData();
}

Variant TcxGridTableEditingController::ReadEditingValue() const {
    auto* column = dynamic_cast<TcxGridColumn*>(GetEditingItem());
    // In the filter row the editor reads and writes the column's filter value instead of record
    // data.
    if (column && IsFilterRowEditing()) return column->GetFilterRowEditValue();
    return TcxGridEditingController::ReadEditingValue();
}

void TcxGridTableEditingController::WriteEditingValue(const Variant& value) {
    auto* column = dynamic_cast<TcxGridColumn*>(GetEditingItem());
    if (column && IsFilterRowEditing())
        column->SetFilterRowEditValue(value);
    else
        TcxGridEditingController::WriteEditingValue(value);
}

} // namespace zorvy

