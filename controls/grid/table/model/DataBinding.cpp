// The grid data controller, the item data binding and the item's default values provider.
#include "controls/grid/table/model/DataBinding.h"

#include "controls/datacontroller/DataSummary.h"
#include "controls/editors/framework/EditRepository.h"
#include "controls/editors/text/TextEdit.h"
#include "controls/grid/table/model/GridDataControllerOfImpl.h"
#include "controls/grid/table/model/FilterMRUValueItems.h"
#include "controls/grid/table/model/TableView.h"
#include "controls/grid/view/CustomView.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"

namespace zorvy {

// ---- grid data controller ----

template class TcxGridDataControllerOf<TcxDataController>;

// ---- detail views ----

TcxGridDetailViewLink::TcxGridDetailViewLink(TcxCustomGridView* gridView) : TComponent(nullptr), gridView_(gridView) {
    // Registers for free notification, so Notification clears gridView_ when the view is freed
    // elsewhere, and the destructor then does not delete it again.
    gridView_->FreeNotification(this);
}

TcxGridDetailViewLink::~TcxGridDetailViewLink() {
    // The link owns the view. The pointer is cleared and the notification removed before delete,
    // so the removal notice sent during deletion finds nothing to clear.
    if (TcxCustomGridView* view = gridView_) {
        gridView_ = nullptr;
        view->RemoveFreeNotification(this);
        delete view;
    }
}

void TcxGridDetailViewLink::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Only the removal of the linked view matters here; every other notification goes to the base
    // only.
    if (operation == opRemove && component == gridView_) gridView_ = nullptr;
}

TcxGridDataController::TcxGridDataController(TComponent* owner) : TcxGridDataControllerOf(owner) {
    // The summary is replaced once, at construction, with one whose owner is this controller.
    ReplaceSummary(std::make_unique<TcxDataSummary>(this)); // with the view's summary items
}

TcxGridDataController::~TcxGridDataController() = default;

void TcxGridDataController::DefineProperties(TFiler* filer) {
    TcxDataController::DefineProperties(filer);
    // In provider mode no record data is stored. Otherwise the binary "Data" property is written
    // only when there are records.
    if (IsProviderMode()) return;
    filer->DefineBinaryProperty(
        "Data", [this](TStream& stream) { ReadData(stream); }, [this](TStream& stream) { WriteData(stream); },
        GetRecordCount() != 0);
}

void TcxGridDataController::WriteData(TStream& stream) {
    // The records are first saved to a memory stream so their size is known. The stream holds a
    // 32-bit size followed by that many bytes; for example, 200 bytes of records are written as
    // the size 200 and then the 200 bytes.
    TMemoryStream records;
    SaveToStream(records);
    stream.WriteInt32(static_cast<int32_t>(records.GetSize()));
    records.SetPosition(0);
    stream.CopyFrom(records, records.GetSize());
}

void TcxGridDataController::ReadData(TStream& stream) {
    const int32_t size = stream.ReadInt32();
    // The count comes from the file: it must fit in what the stream still holds.
    if (size < 0 || size > stream.GetSize() - stream.GetPosition())
        throw EReadError("Invalid data size " + std::to_string(size));
    auto buffer = std::make_unique<TMemoryStream>();
    // A size of 0 leaves an empty buffer. The data is kept in loadedData_ rather than applied
    // here; Loaded applies it after the base Loaded has run.
    if (size > 0) buffer->CopyFrom(stream, size);
    buffer->SetPosition(0);
    loadedData_ = std::move(buffer);
}

void TcxGridDataController::Loaded() {
    TcxDataController::Loaded();
    if (!loadedData_) return;
    // Moved out of the member first, so loadedData_ is empty even if LoadFromStream throws, and a
    // later Loaded call does not load it again.
    std::unique_ptr<TMemoryStream> buffer = std::move(loadedData_);
    LoadFromStream(*buffer);
}

std::string TcxGridDataController::GetItemDisplayText(int recordIndex, int itemIndex) const {
    std::string text;
    TcxCustomGridTableView* view = GetTableView();
    // Without a table view, the controller's plain display text is used and no item handler runs.
    if (!view) return GetDisplayText(recordIndex, itemIndex);
    TcxCustomEditProperties* properties = view->GetItem(itemIndex)->GetPropertiesValue();
    // Falls back to the controller's text when the item has no properties, when they use default
    // formatting, or when the view data gives no grouping text.
    if (!properties || properties->UsesDefaultFormatting(false) ||
        !view->GetViewData()->GetDisplayText(recordIndex, itemIndex, dthkGrouping, false, text))
        text = GetDisplayText(recordIndex, itemIndex);
    // The item's data-text handler sees the text chosen above and may change it.
    view->GetItem(itemIndex)->DoGetDataText(recordIndex, text);
    return text;
}

void TcxGridDataController::AssignData(TcxCustomDataController* dataController) {
    // Copies the source's data by a round trip through a memory stream, through its SaveToStream
    // and this controller's LoadFromStream.
    TMemoryStream stream;
    dataController->SaveToStream(stream);
    stream.SetPosition(0);
    LoadFromStream(stream);
}

TcxGridItemDataBindingClass TcxGridDataController::GetItemDataBindingClass() const {
    return TcxGridItemDataBinding::StaticClass();
}

const TMetaClass* TcxGridDataController::GetItemDefaultValuesProviderClass() const {
    return TcxGridDefaultValuesProvider::StaticClass();
}

bool TcxGridDataController::IsDataStart() const {
    TcxCustomGridTableView* view = GetTableView();
    // False when no table view is attached; otherwise it follows the controller link's position.
    return view && view->GetControllerLink()->IsAtFirstRecord();
}

bool TcxGridDataController::IsDataFinish() const {
    TcxCustomGridTableView* view = GetTableView();
    return view && view->GetControllerLink()->IsAtLastRecord();
}

// ---- default values provider ----

TcxGridDefaultValuesProvider::TcxGridDefaultValuesProvider(TcxGridItemDataBinding* owner)
    : TcxCustomEditDefaultValuesProvider(owner), binding_(owner) {}

bool TcxGridDefaultValuesProvider::HasDisplayFormat(bool /*isEditing*/) {
    TcxCustomGridTableItem* item = binding_->GetItem();
    TcxCustomDataController* dataController = binding_->GetDataController();
    // A display format is reported when the controller stores text for this item's index, or when
    // an OnGetDataText handler is set; isEditing is not used. An item with a negative index
    // depends on the handler alone.
    return (dataController && item->GetIndex() >= 0 && dataController->IsItemTextStored(item->GetIndex())) ||
           static_cast<bool>(item->OnGetDataText);
}

// ---- item data binding ----

TcxGridItemDataBinding::TcxGridItemDataBinding(TcxCustomGridTableItem* item) : item_(item) {
    // A provider is made only when the data controller implements IcxGridModeDataController;
    // otherwise GetDefaultValuesProvider returns null.
    auto* gridMode = dynamic_cast<IcxGridModeDataController*>(GetDataController());
    if (gridMode)
        defaultValuesProvider_.reset(
            CreateInstance<TcxCustomEditDefaultValuesProvider>(gridMode->GetItemDefaultValuesProviderClass(), this));
    filterMRUValueItems_ = std::make_unique<TcxGridFilterMRUValueItems>();
    // The MRU list's maximum size comes from the view's filtering options when the item has a
    // view.
    if (TcxCustomGridTableView* view = GetGridView())
        filterMRUValueItems_->SetMaxCount(view->GetFiltering()->GetColumnMRUItemsListCount());
}

TcxGridItemDataBinding::~TcxGridItemDataBinding() {
    // The MRU items are released before the default values provider.
    filterMRUValueItems_.reset();
    defaultValuesProvider_.reset();
}

TcxCustomGridTableView* TcxGridItemDataBinding::GetGridView() const {
    return item_->GetGridView();
}

TcxCustomDataController* TcxGridItemDataBinding::GetDataController() const {
    TcxCustomGridTableView* view = GetGridView();
    return view ? view->GetDataController() : nullptr;
}

TcxDataFilterCriteria* TcxGridItemDataBinding::GetFilterCriteria() const {
    TcxCustomDataController* dataController = GetDataController();
    return dataController ? &dataController->GetFilter() : nullptr;
}

TcxFilterCriteriaItem* TcxGridItemDataBinding::GetFilterCriteriaItem() const {
    TcxDataFilterCriteria* criteria = GetFilterCriteria();
    return criteria ? criteria->FindItemForLink(item_) : nullptr;
}

void TcxGridItemDataBinding::SetFiltered(bool value) {
    // Only switching filtering off acts, and it removes every criteria item linked to this item;
    // SetFiltered(true) does nothing.
    if (!value && GetFiltered()) GetFilterCriteria()->RemoveItemsByItemLink(item_);
}

void TcxGridItemDataBinding::SetData(TObject* value) {
    // Assigning the same object again sends no change notification.
    if (data_ == value) return;
    data_ = value;
    item_->Changed(vckProperty);
}

IcxEditDefaultValuesProvider* TcxGridItemDataBinding::GetDefaultValuesProvider(TcxCustomEditProperties*) const {
    return defaultValuesProvider_.get();
}

TcxValueTypeClass TcxGridItemDataBinding::GetValueTypeClass() const {
    TcxCustomDataController* dataController = GetDataController();
    // Null without a data controller or when the item's index is outside the controller's items.
    if (!dataController || item_->GetIndex() < 0 || item_->GetIndex() >= dataController->GetItemCount()) return nullptr;
    return dataController->GetItemValueTypeClass(item_->GetIndex());
}

std::string TcxGridItemDataBinding::GetValueType() const {
    TcxValueTypeClass valueType = GetValueTypeClass();
    // The type's caption is returned, or an empty string when the item has no value type.
    return valueType ? valueType->GetCaption() : std::string();
}

void TcxGridItemDataBinding::SetValueType(const std::string& value) {
    // The type is set by caption through the value type list; an unchanged caption, a missing
    // controller or a negative index changes nothing.
    if (GetValueType() == value) return;
    TcxCustomDataController* dataController = GetDataController();
    if (!dataController || item_->GetIndex() < 0) return;
    dataController->ChangeValueTypeClass(item_->GetIndex(), GetValueTypeClassList().FindByCaption(value));
}

void TcxGridItemDataBinding::DoGetFilterDisplayText(const Variant& value, std::string& text) {
    item_->DoGetFilterDisplayText(value, text);
}

void TcxGridItemDataBinding::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxGridItemDataBinding*>(source);
    // A source that is not an item data binding goes to the TPersistent base Assign.
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    SetData(other->data_);
    // The value type class is copied only when it differs from the source's, and only when a
    // controller exists and the item has an index.
    if (TcxCustomDataController* dataController = GetDataController())
        if (item_->GetIndex() >= 0 && GetValueTypeClass() != other->GetValueTypeClass())
            dataController->ChangeValueTypeClass(item_->GetIndex(), other->GetValueTypeClass());
}

TcxEditRepositoryItem* TcxGridItemDataBinding::GetDefaultRepositoryItem() const {
    TcxEditRepository* repository = GetDefaultEditRepository();
    // Returns the first repository item whose properties are text edit properties. When there is
    // none, one is created and added, so later calls find that one.
    for (int i = 0; i < repository->Count(); ++i)
        if (repository->ItemAt(i)->GetPropertiesClass() == TcxTextEditProperties::StaticClass()) return repository->ItemAt(i);
    auto* item = new TcxEditRepositoryItem(repository, TcxTextEditProperties::StaticClass());
    repository->AddItem(item);
    return item;
}

} // namespace zorvy
