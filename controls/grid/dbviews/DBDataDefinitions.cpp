// The dataset-bound grid data controller, the column's binding to its field by name and the
// column's editor defaults.
#include "controls/grid/dbviews/DBDataDefinitions.h"
#include "controls/grid/dbviews/DBSummaryItem.h"

#include "controls/dbeditors/DBRegisteredRepositoryItems.h"
#include "controls/foundation/classes/ClassUtils.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "controls/grid/table/input/EditingController.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/table/model/GridDataControllerOfImpl.h"
#include "controls/grid/table/model/FilterMRUValueItems.h"
#include "controls/grid/table/model/TableView.h"
#include "controls/grid/table/model/TableViewStyles.h"
#include "controls/grid/view/GridSite.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

// ---- data controller ----

template class TcxGridDataControllerOf<TcxDBDataController>;

TcxGridDBDataController::TcxGridDBDataController(TComponent* owner) : TcxGridDataControllerOf(owner) {
    ReplaceSummary(std::make_unique<TcxDataSummary>(this)); // with the grid's summary items
}

TClass TcxGridDBDataController::GetSummaryItemClass() const { return TcxGridDBTableSummaryItem::StaticClass(); }

// The base class handles the change first; the navigators are refreshed only when a table view is
// attached.
void TcxGridDBDataController::DataSetCurrentChanged(bool current) {
    TcxDBDataController::DataSetCurrentChanged(current);
    if (TcxCustomGridTableView* view = GetTableView()) view->RefreshNavigators();
}

// The buffer follows the view: if the view's controller reports 25 visible records, the buffer
// holds 25; with no view, or a count of 0 or less, the base class default is used.
int TcxGridDBDataController::GetDefaultGridModeBufferCount() const {
    TcxCustomGridTableView* view = GetTableView();
    const int count = view ? view->GetController()->GetVisibleRecordCount() : 0;
    return count > 0 ? count : TcxDBDataController::GetDefaultGridModeBufferCount();
}

// Every scroll-bar method below checks this first and returns -1 or false when any condition
// fails; since a view is one of the conditions, those methods can use the view once it passes.
bool TcxGridDBDataController::UsesDataSetScrollBar() const {
    TcxCustomGridTableView* view = GetTableView();
    return IsGridMode() && IsDataSetSequenced() && view && view->IsEqualHeightRecords();
}

// ---- the view's columns for the dataset's fields ----

void TcxGridDBDataController::CreateAllItems(bool missingItemsOnly) {
    // Without a dataset or a view nothing is created.
    TDataSet* dataSet = GetDataSet();
    TcxCustomGridTableView* view = GetTableView();
    if (!dataSet || !view) return;
    // The scope guards undo the hourglass, the view update and the field update in reverse order
    // even if creating an item throws, so the view is not left stuck inside an update.
    PushHourglassCursor();
    TScopeGuard popCursor{[] { PopHourglassCursor(); }};
    view->BeginUpdate();
    TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
    BeginUpdateFields();
    TScopeGuard endUpdateFields{[this] { EndUpdateFields(); }};
    for (int i = 0; i < dataSet->GetFieldCount(); ++i) {
        TField* field = dataSet->GetFields()[i];
        // With missingItemsOnly, a field that some item already binds by name is skipped, so a
        // second call adds no duplicates; without it every field gets a new column even if one
        // already exists.
        if (missingItemsOnly && GetItemByFieldName(field->GetFieldName())) continue;
        TcxCustomGridTableItem* item = view->CreateItem();
        // The cast holds because this controller names TcxGridItemDBDataBinding as the binding
        // class for the view's items.
        static_cast<TcxGridItemDBDataBinding*>(item->GetDataBinding())->SetFieldName(field->GetFieldName());
        std::string name;
        // The generated component name is written into name from the view's owner, the view, the
        // item, the prefix "TcxGrid" and the field name.
        GenerateItemComponentName(view->GetOwner(), view, item, "TcxGrid", field->GetFieldName(), name);
        item->SetName(name);
        // A new column's visibility mirrors the field's Visible flag.
        item->SetVisible(field->GetVisible());
    }
}

// Every item of the view is removed, including items bound to no field.
void TcxGridDBDataController::DeleteAllItems() {
    if (TcxCustomGridTableView* view = GetTableView()) view->ClearItems();
}

void TcxGridDBDataController::CollectLinkedComponents(TList* list) {
    TDataSource* source = GetDataSource();
    TcxCustomGridView* view = GetGridView();
    // Nothing is collected without a data source or view, when the source has no owner, or when
    // the source shares the view's owner; only a source owned elsewhere counts as linked.
    if (!source || !view || !source->GetOwner() || source->GetOwner() == view->GetOwner()) return;
    // The IndexOf check keeps each owner in the list once, even when several views share it.
    if (list->IndexOf(source->GetOwner()) < 0) list->Add(source->GetOwner());
}

bool TcxGridDBDataController::HasAllItems() const {
    TDataSet* dataSet = GetDataSet();
    if (!dataSet) return true;
    for (int i = 0; i < dataSet->GetFieldCount(); ++i)
        if (!GetItemByFieldName(dataSet->GetFields()[i]->GetFieldName())) return false;
    return true;
}

// ---- grid mode ----

// The buffer is read again only when the number of records the view shows changed.
void TcxGridDBDataController::UpdateGridModeBufferCount() { CheckGridModeBufferCount(); }

void TcxGridDBDataController::AfterGridModeScroll() {
    TcxDBDataController::AfterGridModeScroll();
    // Scroll bars are recalculated only when the view's site is a TcxGridSite; other sites get
    // only the base class handling.
    if (TcxCustomGridTableView* view = GetTableView())
        if (auto* site = dynamic_cast<TcxGridSite*>(view->GetSite())) site->RecalculateScrollBars();
}

bool TcxGridDBDataController::DoScroll(bool forward) {
    // When the dataset drives the bar, focus moves one record through the view's controller; the
    // result is UsesDataSetScrollBar, true even when no view was reached.
    const bool uses = UsesDataSetScrollBar();
    if (uses)
        if (TcxCustomGridTableView* view = GetTableView()) {
            TcxCustomGridTableController* controller = view->GetController();
            if (forward)
                controller->FocusNextRecord(false);
            else
                controller->FocusPrevRecord(false);
        }
    return uses;
}

bool TcxGridDBDataController::DoScrollPage(bool forward) {
    // Same as DoScroll, but moves focus a page at a time.
    const bool uses = UsesDataSetScrollBar();
    if (uses)
        if (TcxCustomGridTableView* view = GetTableView()) {
            if (forward)
                view->GetController()->GoToNextPage(false);
            else
                view->GetController()->GoToPrevPage(false);
        }
    return uses;
}

TcxGridItemDataBindingClass TcxGridDBDataController::GetItemDataBindingClass() const {
    return TcxGridItemDBDataBinding::StaticClass();
}

const TMetaClass* TcxGridDBDataController::GetItemDefaultValuesProviderClass() const {
    return TcxGridDBDefaultValuesProvider::StaticClass();
}

bool TcxGridDBDataController::IsDataStart() const {
    TcxCustomGridTableView* view = GetTableView();
    // Both this and IsDataFinish report false without a view.
    return view && view->GetController()->IsAtFirstRecord();
}

bool TcxGridDBDataController::IsDataFinish() const {
    TcxCustomGridTableView* view = GetTableView();
    return view && view->GetController()->IsAtLastRecord();
}

// prevScrollBarPos_ is mutable so this const getter can cache it, and it is reset to -1 whenever
// the dataset does not drive the bar. Record numbers start at 1 and bar positions at 0, so RecNo 1
// gives position 0; while the dceInsert bit is set, the cached value is returned unchanged.
int TcxGridDBDataController::GetScrollBarPos() const {
    if (!UsesDataSetScrollBar()) {
        prevScrollBarPos_ = -1;
        return -1;
    }
    // While a record is being inserted the bar stays where it was.
    if ((GetEditState() & dceInsert) == 0) prevScrollBarPos_ = GetDataSetRecNo() - 1;
    return prevScrollBarPos_;
}

int TcxGridDBDataController::GetScrollBarRecordCount() const {
    if (!UsesDataSetScrollBar()) return -1;
    TcxCustomGridTableView* view = GetTableView();
    // The range is the record count plus the visible records minus one: 100 records with 20
    // visible give 119.
    return GetDataSetRecordCount() + view->GetController()->GetVisibleRecordCount() - 1;
}

bool TcxGridDBDataController::SetScrollBarPos(int value) {
    const bool uses = UsesDataSetScrollBar();
    // Inverse of GetScrollBarPos: position 0 sets record number 1. The result tells whether the
    // position was applied.
    if (uses) const_cast<TcxGridDBDataController*>(this)->SetDataSetRecNo(value + 1);
    return uses;
}

// ---- default values provider ----

bool TcxGridDBDefaultValuesProvider::CanModifyValue() {
    auto* binding = dynamic_cast<TcxGridItemDBDataBinding*>(binding_);
    // A column without a dataset binding, or with an empty field name, can always be modified; a
    // bound column defers to the base class, which judges by the field.
    if (!binding || binding->GetFieldName().empty()) return true;
    return TcxCustomDBEditDefaultValuesProvider::CanModifyValue();
}

bool TcxGridDBDefaultValuesProvider::HasDisplayFormat(bool /*isEditing*/) {
    TcxCustomGridTableItem* item = binding_->GetItem();
    TcxCustomDataController* dataController = binding_->GetDataController();
    // The index is range-checked before the controller is asked, so a column the controller does
    // not hold counts as having no stored text; isEditing plays no part.
    const bool stored = dataController && item->GetIndex() >= 0 && item->GetIndex() < dataController->GetItemCount() &&
                        dataController->IsItemTextStored(item->GetIndex());
    // An OnGetDataText handler on the item also counts as a display format.
    return stored || static_cast<bool>(item->OnGetDataText);
}

// ---- data binding ----

TcxGridDBDataController* TcxGridItemDBDataBinding::GetDBDataController() const {
    // This is nil when the item's controller is not dataset-bound, and each method below falls
    // back to an empty name, nil field or no-op in that case.
    return dynamic_cast<TcxGridDBDataController*>(GetDataController());
}

std::string TcxGridItemDBDataBinding::GetFieldName() const {
    TcxGridDBDataController* dataController = GetDBDataController();
    return dataController ? dataController->GetItemFieldName(GetItem()->GetIndex()) : std::string();
}

void TcxGridItemDBDataBinding::SetFieldName(const std::string& value) {
    TcxGridDBDataController* dataController = GetDBDataController();
    // Setting the current name again changes nothing. Otherwise the filter's recently used values
    // are cleared before the controller and the provider's copy of the name are updated.
    if (!dataController || GetFieldName() == value) return;
    GetFilterMRUValueItems()->ClearItems();
    dataController->SetItemFieldName(GetItem()->GetIndex(), value);
    if (auto* provider = dynamic_cast<TcxGridDBDefaultValuesProvider*>(GetDefaultValuesProviderObject()))
        provider->SetFieldName(value);
}

TField* TcxGridItemDBDataBinding::GetField() const {
    TcxGridDBDataController* dataController = GetDBDataController();
    const int index = GetItem()->GetIndex();
    // An item index outside the controller's items gives nil rather than asking the controller.
    if (!dataController || index < 0 || index >= dataController->GetItemCount()) return nullptr;
    return dataController->GetItemDataSetField(index);
}

void TcxGridItemDBDataBinding::Assign(TPersistent* source) {
    // The field name is copied before the base Assign, and only from another dataset binding;
    // other binding kinds go through the base class alone.
    if (auto* other = dynamic_cast<TcxGridItemDBDataBinding*>(source)) SetFieldName(other->GetFieldName());
    TcxGridItemDataBinding::Assign(source);
}

std::string TcxGridItemDBDataBinding::GetFilterFieldName() const {
    // This name comes from the resolved field, so it is empty when the bound name matches no
    // field, unlike GetFieldName.
    TField* field = GetField();
    return field ? field->GetFieldName() : std::string();
}

void TcxGridItemDBDataBinding::Init() {
    auto* provider = dynamic_cast<TcxGridDBDefaultValuesProvider*>(GetDefaultValuesProviderObject());
    TcxGridDBDataController* dataController = GetDBDataController();
    // Data source, field and name reach the provider only when both the provider is a
    // TcxGridDBDefaultValuesProvider and the controller is dataset-bound.
    if (!provider || !dataController) return;
    provider->SetDataSource(dataController->GetDataSource());
    provider->SetField(GetField());
    provider->SetFieldName(GetFieldName());
}

std::string TcxGridItemDBDataBinding::GetDefaultCaption() const {
    // The field's display name wins; without a field the raw bound name is used, which can be
    // empty.
    if (TField* field = GetField()) return field->GetDisplayName();
    return GetFieldName();
}

TcxEditRepositoryItem* TcxGridItemDBDataBinding::GetDefaultRepositoryItem() const {
    // The editor registered for the field's kind wins; with no registry, no field match or no
    // registered item, the base default is used.
    if (TcxEditDBRegisteredRepositoryItems* registry = GetEditDBRegisteredRepositoryItems())
        if (TcxEditRepositoryItem* item = registry->GetItemForField(GetField())) return item;
    return TcxGridItemDataBinding::GetDefaultRepositoryItem();
}

int TcxGridItemDBDataBinding::GetDefaultWidth() const {
    TField* field = GetField();
    if (!field) return TcxGridItemDataBinding::GetDefaultWidth();
    TcxCanvas* canvas = ScreenCanvasInstance();
    TcxPartParams params;
    if (TcxCustomGridTableView* view = GetGridView()) view->GetTableStyles()->GetContentParams(nullptr, GetItem(), params);
    if (params.Font) canvas->CurrentFont()->Assign(params.Font);
    // Width is the width of "0" in the content font times the field's display width plus 4: with
    // "0" at 7 pixels and a display width of 10, the result is 74. With no view or no font in the
    // params, the canvas keeps its current font.
    return canvas->MeasureTextWidth("0") * field->GetDisplayWidth() + 4;
}

} // namespace zorvy
