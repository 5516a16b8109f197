// A table view's item: creation, joining and leaving the view, captions, sizes, visibility,
// grouping and sorting, editor properties, option checks, events and its stored layout.
// Sections: options; creation and the view; captions; sizes; visibility; grouping and sorting; editor
//   properties; focus and editing; checks; date ranges; reactions.
#include "controls/grid/table/model/TableItem.h"

#include "controls/datacontroller/DataController.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/framework/EditViewData.h"
#include "controls/editors/framework/EditRepository.h"
#include "controls/grid/table/model/DataBinding.h"
#include "controls/grid/table/model/DateRanges.h"
#include "controls/grid/table/model/TableItemStyles.h"
#include "controls/grid/table/model/FilterMRUValueItems.h"
#include "controls/grid/table/model/TableView.h"
#include "platform/rtl/StringList.h"

namespace zorvy {

// Hears of the repository item the properties come from.
class TcxCustomGridTableItem::TRepositoryListener : public IcxRepositoryItemSubscriber {
  public:
    // Holds a plain back-pointer to the item and does not own it. The item's destructor stops both
    // repository subscriptions before the item goes away.
    explicit TRepositoryListener(TcxCustomGridTableItem* item) : item_(item) {}
    // A removal is passed to RepositoryItemRemoved, which clears whichever tracked repository item
    // matches.
    void ItemRemoved(TcxEditRepositoryItem* repositoryItem) override { item_->RepositoryItemRemoved(repositoryItem); }
    void ItemPropertiesChanged(TcxEditRepositoryItem*) override {
        // Changes are dropped while the pattern view has IgnorePropertiesChanges set. Items of the
        // pattern view itself never react; only their clones do.
        if (item_->gridView_ && static_cast<TcxCustomGridTableView*>(item_->gridView_->GetPatternGridView())->GetIgnorePropertiesChanges()) return;
        if (item_->gridView_ && !item_->gridView_->IsPattern()) item_->PropertiesValueChanged();
    }

  private:
    TcxCustomGridTableItem* item_;
};

// ---- options ----

TPersistent* TcxCustomGridTableItemCustomOptions::GetOwner() const {
    // The owning item is the options object's persistence owner.
    return item_;
}

void TcxCustomGridTableItemCustomOptions::Assign(TPersistent* source) {
    // Sources from the options family are accepted here without a call to the base class, and
    // derived Assign methods copy the fields. Any other source goes to TPersistent::Assign.
    if (!dynamic_cast<TcxCustomGridTableItemCustomOptions*>(source)) TPersistent::Assign(source);
}

void TcxCustomGridTableItemCustomOptions::Changed(int kind) {
    // Every option change is reported through the item, and the kind decides whether the view sees
    // a property change or an item change.
    item_->Changed(kind);
}

void TcxCustomGridTableItemOptions::SetEditing(bool value) {
    if (editing_ == value) return;
    editing_ = value;
    // Turning editing off also ends an edit in progress on this item. SetEditing(false) does
    // nothing when another item is the one being edited.
    if (!value) GetItem()->SetEditing(false);
    Changed(vckLayout);
}

void TcxCustomGridTableItemOptions::SetFiltering(bool value) {
    if (filtering_ == value) return;
    filtering_ = value;
    // The view's list of filterable items is rebuilt before the layout change is reported, so the
    // layout sees the new filter state.
    if (TcxCustomGridTableView* view = GetItem()->GetGridView()) view->RefreshFilterableItemList();
    Changed(vckLayout);
}

void TcxCustomGridTableItemOptions::SetFocusing(bool value) {
    if (focusing_ == value) return;
    focusing_ = value;
    // Turning focusing off moves focus away from the item if it holds it.
    if (!value) GetItem()->SetFocused(false);
    Changed(vckProperty);
}

void TcxCustomGridTableItemOptions::SetIgnoreTimeForFiltering(bool value) {
    if (ignoreTimeForFiltering_ == value) return;
    ignoreTimeForFiltering_ = value;
    // Only the data controller is refreshed here. No item change is reported, because only
    // filtering results depend on this flag.
    if (TcxCustomDataController* dataController = GetItem()->GetDataController()) dataController->DoRefresh();
}

void TcxCustomGridTableItemOptions::SetIncSearch(bool value) {
    if (incSearch_ == value) return;
    incSearch_ = value;
    TcxCustomGridTableView* view = GetItem()->GetGridView();
    // The incremental search is cancelled only when this item is the one being searched; a search
    // on another item continues.
    if (!value && view && view->GetControllerLink()->GetIncSearchingItem() == GetItem())
        view->GetControllerLink()->CancelIncSearching();
    Changed(vckProperty);
}

void TcxCustomGridTableItemOptions::SetShowCaption(bool value) {
    if (showCaption_ == value) return;
    // Runs while the old caption setting is still stored.
    BeforeShowCaptionChange();
    showCaption_ = value;
    Changed(vckSize);
}

void TcxCustomGridTableItemOptions::SetSortByDisplayText(TcxGridItemSortByDisplayText value) {
    if (sortByDisplayText_ == value) return;
    sortByDisplayText_ = value;
    if (TcxCustomDataController* dataController = GetItem()->GetDataController()) dataController->DoRefresh();
}

// Values are copied through the setters so their side effects run. For example, copying a focusing
// of false moves focus off this item. Each setter returns early when the value is already equal. A
// source that is not item options is passed to the base Assign and nothing more is copied.
void TcxCustomGridTableItemOptions::Assign(TPersistent* source) {
    TcxCustomGridTableItemCustomOptions::Assign(source);
    auto* other = dynamic_cast<TcxCustomGridTableItemOptions*>(source);
    if (!other) return;
    SetEditing(other->editing_);
    SetFiltering(other->filtering_);
    SetFilteringFilteredItemsList(other->filteringFilteredItemsList_);
    SetFilteringMRUItemsList(other->filteringMRUItemsList_);
    SetFilteringPopup(other->filteringPopup_);
    SetFilteringPopupMultiSelect(other->filteringPopupMultiSelect_);
    SetFocusing(other->focusing_);
    SetGrouping(other->grouping_);
    SetIgnoreTimeForFiltering(other->ignoreTimeForFiltering_);
    SetIncSearch(other->incSearch_);
    SetMoving(other->moving_);
    SetShowCaption(other->showCaption_);
    SetShowEditButtons(other->showEditButtons_);
    SetSortByDisplayText(other->sortByDisplayText_);
    SetSorting(other->sorting_);
}

// ---- creation and the view ----

TcxCustomGridTableItem::TcxCustomGridTableItem(TComponent* owner)
    : TcxComponent(owner), repositoryListener_(std::make_unique<TRepositoryListener>(this)) {
    // The data binding is not made here. SetGridView creates it once the item joins a view.
    CreateSubClasses();
}

void TcxCustomGridTableItem::CreateSubClasses() {
    filteringDateRanges_ = std::make_unique<TcxGridFilteringDateRanges>();
    groupingDateRanges_ = std::make_unique<TcxGridGroupingDateRanges>();
    // The options class comes from the virtual GetOptionsClass, so derived items get their own
    // options type.
    options_.reset(CreateInstance<TcxCustomGridTableItemOptions>(GetOptionsClass(), this));
    RecreateStyles();
}

void TcxCustomGridTableItem::RecreateOptions() {
    // Replacing the options discards every option value set so far.
    options_.reset(CreateInstance<TcxCustomGridTableItemOptions>(GetOptionsClass(), this));
}

const TMetaClass* TcxCustomGridTableItem::GetStylesClass() const {
    return TcxCustomGridTableItemStyles::StaticClass();
}

void TcxCustomGridTableItem::RecreateStyles() {
    styles_.reset(CreateInstance<TcxCustomGridTableItemStyles>(GetStylesClass(), this));
}

// Subobjects are released in a fixed order: styles, own properties, options, then the two
// date-range sets.
void TcxCustomGridTableItem::DestroySubClasses() {
    styles_.reset();
    properties_.reset();
    options_.reset();
    groupingDateRanges_.reset();
    filteringDateRanges_.reset();
}

TcxCustomGridTableItem::~TcxCustomGridTableItem() {
    // Destroying is marked first so IsDestroying is already true. SetRepositoryItem(nullptr) below
    // then only drops the listener and skips the properties refresh and notification.
    Destroying();
    ForgetCells();
    cells_.clear();
    SetRepositoryItem(nullptr);
    // The default repository item is tracked apart from the assigned one, so it must be
    // unsubscribed separately.
    ListenToRepositoryItem(lastUsedDefaultRepositoryItem_, false);
    lastUsedDefaultRepositoryItem_ = nullptr;
    // The item leaves its view before its subobjects are freed.
    if (gridView_) gridView_->RemoveItem(this);
    DestroySubClasses();
}

TComponent* TcxCustomGridTableItem::GetParentComponent() const {
    return gridView_;
}

void TcxCustomGridTableItem::SetParentComponent(TComponent* value) {
    // Only a table view adopts the item; any other parent component is ignored.
    if (auto* view = dynamic_cast<TcxCustomGridTableView*>(value)) view->AddItem(this);
}

TcxCustomDataController* TcxCustomGridTableItem::GetDataController() const {
    return gridView_ ? gridView_->GetDataController() : nullptr;
}

// A view whose data controller runs in grid mode supplies its own binding class. Otherwise the
// plain grid item binding is used.
const TMetaClass* TcxCustomGridTableItem::GetDataBindingClass() const {
    TcxCustomGridTableView* view = gridView_;
    auto* gridMode = view ? dynamic_cast<IcxGridModeDataController*>(view->GetDataController()) : nullptr;
    return gridMode ? gridMode->GetItemDataBindingClass() : TcxGridItemDataBinding::StaticClass();
}

void TcxCustomGridTableItem::CreateDataBinding() {
    dataBinding_.reset(CreateInstance<TcxGridItemDataBinding>(GetDataBindingClass(), this));
    // The controller's value type for this item is set only when index_ is a valid item index in
    // that controller. Init runs after that in either case.
    if (TcxCustomDataController* dataController = GetDataController())
        if (index_ >= 0 && index_ < dataController->GetItemCount())
            dataController->ChangeValueTypeClass(index_, dataBinding_->GetDefaultValueTypeClass());
    dataBinding_->Init();
}

void TcxCustomGridTableItem::DestroyDataBinding() {
    dataBinding_.reset();
}

void TcxCustomGridTableItem::SetDataBinding(TcxGridItemDataBinding* value) {
    // The binding is copied into, not replaced. A null value or a missing binding makes this a
    // no-op.
    if (dataBinding_ && value) dataBinding_->Assign(value);
}

// Attaching creates the binding and detaching destroys it. The properties are then re-resolved,
// which yields null without a view. Grouping date ranges are built only while attached.
void TcxCustomGridTableItem::SetGridView(TcxCustomGridTableView* value) {
    gridView_ = value;
    if (value)
        CreateDataBinding();
    else
        DestroyDataBinding();
    RefreshPropertiesValue();
    if (value) InitGroupingDateRanges();
}

void TcxCustomGridTableItem::SetIndex(int value) {
    // Without a view the call does nothing; the view itself moves the item.
    if (gridView_) gridView_->ChangeItemIndex(this, value);
}

// ---- captions ----

std::string TcxCustomGridTableItem::GetDefaultCaption() const {
    return dataBinding_ ? dataBinding_->GetDefaultCaption() : std::string();
}

std::string TcxCustomGridTableItem::GetCaption() const {
    // Until a caption is assigned, the binding's default caption is returned, or an empty string
    // without a binding.
    return captionAssigned_ ? caption_ : GetDefaultCaption();
}

void TcxCustomGridTableItem::SetCaption(const std::string& value) {
    // The value is compared with the effective caption. If the default is "Name",
    // SetCaption("Name") returns early and the caption keeps following the binding.
    if (value == GetCaption()) return;
    caption_ = value;
    captionAssigned_ = true;
    NotifyItemChanged();
}

void TcxCustomGridTableItem::SetAlternateCaption(const std::string& value) {
    if (alternateCaption_ == value) return;
    alternateCaption_ = value;
    NotifyItemChanged();
}

std::string TcxCustomGridTableItem::GetAlternateCaptionText() const {
    // An empty alternate caption falls back to the default alternate caption.
    return alternateCaption_.empty() ? GetDefaultAlternateCaption() : alternateCaption_;
}

// ---- sizes ----

int TcxCustomGridTableItem::GetDefaultWidth() const {
    // Without a binding the default width is 64.
    return dataBinding_ ? dataBinding_->GetDefaultWidth() : 64;
}

int TcxCustomGridTableItem::GetWidth() const {
    return widthAssigned_ ? width_ : GetDefaultWidth();
}

void TcxCustomGridTableItem::SetWidth(int value) {
    // Values below the effective minimum are raised to it. With an effective minimum of 20,
    // SetWidth(10) stores 20.
    if (value < GetEffectiveMinWidth()) value = GetEffectiveMinWidth();
    // While loading, the width is stored even when equal, so widthAssigned_ still becomes true.
    if (!IsLoading() && value == GetWidth()) return;
    width_ = value;
    widthAssigned_ = true;
    Changed(vckSize);
}

int TcxCustomGridTableItem::GetMinWidth() const {
    // For an item with a fixed width, the minimum width is the width itself.
    return HasFixedWidth() ? GetWidth() : minWidth_;
}

void TcxCustomGridTableItem::SetMinWidth(int value) {
    // Negative values are clamped to 0.
    if (value < 0) value = 0;
    if (minWidth_ == value) return;
    minWidth_ = value;
    // During loading the minimum is only stored, and the width is left for the loader to set.
    if (IsLoading()) return;
    // A width below the new minimum is raised through SetWidth, which reports the size change
    // itself. With width 50, SetMinWidth(80) calls SetWidth(80).
    if (GetWidth() < value)
        SetWidth(value);
    else
        Changed(vckSize);
}

void TcxCustomGridTableItem::SetBestFitMaxWidth(int value) {
    // Negative values are clamped to 0.
    if (value < 0) value = 0;
    if (bestFitMaxWidth_ == value) return;
    bestFitMaxWidth_ = value;
    Changed(vckProperty);
}

void TcxCustomGridTableItem::SetHeaderAlignmentHorz(TAlignment value) {
    // The comparison uses the effective alignment, so an equal value does not mark the alignment
    // as assigned. The same holds for the vertical alignment below.
    if (value == GetHeaderAlignmentHorz()) return;
    headerAlignmentHorz_ = value;
    headerAlignmentHorzAssigned_ = true;
    Changed(vckLayout);
}

void TcxCustomGridTableItem::SetHeaderAlignmentVert(TcxAlignmentVert value) {
    if (value == GetHeaderAlignmentVert()) return;
    headerAlignmentVert_ = value;
    headerAlignmentVertAssigned_ = true;
    Changed(vckLayout);
}

void TcxCustomGridTableItem::SetTag(int value) {
    if (tag_ == value) return;
    tag_ = value;
    Changed(vckProperty);
}

// ---- visibility ----

void TcxCustomGridTableItem::SetVisible(bool value) {
    if (visible_ == value) return;
    // Without a view there is no visibility bookkeeping to update.
    if (!gridView_) {
        visible_ = value;
        return;
    }
    // The view records each item's actual visibility before the change and compares it afterwards,
    // so it can react to items that appeared or vanished.
    gridView_->SaveItemsActualVisibility();
    visible_ = value;
    gridView_->CheckItemsActualVisibility();
}

void TcxCustomGridTableItem::SetVisibleForCustomization(bool value) {
    if (visibleForCustomization_ == value) return;
    visibleForCustomization_ = value;
    // Only customization lists are affected, so the controller is updated and a property change is
    // reported instead of a layout change.
    PropertiesChanged();
}

bool TcxCustomGridTableItem::IsLastVisible() const {
    // A hidden item has visibleIndex_ -1 and never counts. With three visible items, the last one
    // has index 2.
    return gridView_ && visibleIndex_ >= 0 && visibleIndex_ == gridView_->GetVisibleItemCount() - 1;
}

bool TcxCustomGridTableItem::CanHide() const {
    // The only visible item can never be hidden. Otherwise hiding follows the same rules as
    // moving.
    if (IsFirstVisible() && IsLastVisible()) return false;
    return CanMove();
}

// ---- grouping and sorting ----

int TcxCustomGridTableItem::GetGroupIndex() const {
    TcxCustomDataController* dataController = GetDataController();
    // The result is -1 without a controller or when the item has no index.
    return dataController && index_ >= 0 ? dataController->GetItemGroupIndex(index_) : -1;
}

void TcxCustomGridTableItem::SetGroupIndex(int value) {
    // While the view assigns items, a non-negative group index is handed to the view to apply
    // later. Ungrouping with -1 is applied at once.
    if (gridView_ && gridView_->IsAssigningItems() && value != -1) {
        gridView_->CollectGroupedItem(this, value);
        return;
    }
    ChangeGroupIndex(value);
}

void TcxCustomGridTableItem::ChangeGroupIndex(int value) {
    TcxCustomDataController* dataController = GetDataController();
    if (!dataController || GetGroupIndex() == value) return;
    // The first time the item is grouped, its visibility is remembered, except in the step after
    // items were assigned. The data controller exists only while the item has a view, so gridView_
    // is set here.
    if (GetGroupIndex() == -1 && !gridView_->IsAfterAssigningItems()) wasVisibleBeforeGrouping_ = visible_;
    dataController->ChangeItemGroupIndex(index_, value);
}

int TcxCustomGridTableItem::GetSortIndex() const {
    TcxCustomDataController* dataController = GetDataController();
    return dataController && index_ >= 0 ? dataController->GetItemSortingIndex(index_) : -1;
}

void TcxCustomGridTableItem::SetSortIndex(int value) {
    // The same deferral applies as for grouping.
    if (gridView_ && gridView_->IsAssigningItems() && value != -1) {
        gridView_->CollectSortedItem(this, value);
        return;
    }
    ChangeSortIndex(value);
}

void TcxCustomGridTableItem::ChangeSortIndex(int value) {
    TcxCustomDataController* dataController = GetDataController();
    if (!dataController || GetSortIndex() == value) return;
    dataController->ChangeItemSortingIndex(index_, value);
}

TcxDataSortOrder TcxCustomGridTableItem::GetSortOrder() const {
    TcxCustomDataController* dataController = GetDataController();
    // The result is soNone without a controller or index.
    return dataController && index_ >= 0 ? dataController->GetItemSortOrder(index_) : soNone;
}

void TcxCustomGridTableItem::SetSortOrder(TcxDataSortOrder value) {
    TcxCustomDataController* dataController = GetDataController();
    if (!dataController || GetSortOrder() == value) return;
    dataController->SetItemSortOrder(index_, value);
}

void TcxCustomGridTableItem::SetDateTimeGrouping(TcxGridDateTimeGrouping value) {
    if (dateTimeGrouping_ == value) return;
    dateTimeGrouping_ = value;
    // The grouping date ranges are rebuilt and the data is regrouped.
    GroupingDateRangesChanged();
}

TcxGridDateTimeGrouping TcxCustomGridTableItem::GetEffectiveDateTimeGrouping() const {
    // An explicit setting wins. dtgDefault defers to the view's date-time handling, and without a
    // view dtgDefault itself is returned.
    if (dateTimeGrouping_ != dtgDefault || !gridView_) return dateTimeGrouping_;
    return gridView_->GetDateTimeHandling()->GetGrouping();
}

bool TcxCustomGridTableItem::GetSortByDisplayText(bool sortByDisplayText) const {
    // An explicit on or off wins. In the default case a data-text handler forces display-text
    // sorting. Otherwise both the caller's flag and the properties' capability bit 512 must be
    // set.
    switch (options_->GetSortByDisplayText()) {
    case isbtOn:
        return true;
    case isbtOff:
        return false;
    default:
        if (OnGetDataText) return true;
        return sortByDisplayText && propertiesValue_ && (propertiesValue_->GetCapabilities() & 512) != 0;
    }
}

// ---- editor properties ----

void TcxCustomGridTableItem::ListenToRepositoryItem(TcxEditRepositoryItem* item, bool listen) {
    // A null repository item is ignored.
    if (!item) return;
    if (listen)
        item->AddListener(repositoryListener_.get());
    else
        item->RemoveListener(repositoryListener_.get());
}

// Each call first drops the listener on the previously used default item. The order of precedence
// is the item's own properties, then the assigned repository item, then the binding's default
// repository item, which is listened to from then on.
TcxCustomEditProperties* TcxCustomGridTableItem::ResolvePropertiesValue() {
    if (lastUsedDefaultRepositoryItem_) {
        ListenToRepositoryItem(lastUsedDefaultRepositoryItem_, false);
        lastUsedDefaultRepositoryItem_ = nullptr;
    }
    // Without a view nothing is resolved and the result is null.
    if (!gridView_) return nullptr;
    if (UsesOwnProperties()) return properties_.get();
    if (repositoryItem_) return repositoryItem_->GetProperties();
    // No default item is looked up while destroying or without a binding.
    if (IsDestroying() || !dataBinding_) return nullptr;
    TcxEditRepositoryItem* item = dataBinding_->GetDefaultRepositoryItem();
    if (!item) return nullptr;
    lastUsedDefaultRepositoryItem_ = item;
    ListenToRepositoryItem(item, true);
    return item->GetProperties();
}

void TcxCustomGridTableItem::RefreshPropertiesValue() {
    propertiesValue_ = ResolvePropertiesValue();
}

void TcxCustomGridTableItem::PropertiesValueChanged() {
    // Changes are dropped while the pattern view ignores them, and also without a view or while
    // destroying. Otherwise the filterable list is rebuilt and a size change reported.
    if (gridView_ && static_cast<TcxCustomGridTableView*>(gridView_->GetPatternGridView())->GetIgnorePropertiesChanges()) return;
    if (!gridView_ || IsDestroying()) return;
    gridView_->RefreshFilterableItemList();
    Changed(vckSize);
}

void TcxCustomGridTableItem::SetPropertiesClass(const TMetaClass* value) {
    if (propertiesClass_ == value) return;
    propertiesClass_ = value;
    // A new properties object replaces the old one and its settings. A null class leaves the item
    // without its own properties.
    properties_.reset(value ? CreateInstance<TcxCustomEditProperties>(value, this) : nullptr);
    if (properties_)
        properties_->OnPropertiesChanged = [this](TObject*) {
            if (!gridView_ || !gridView_->IsPattern()) PropertiesValueChanged();
        };
    RefreshPropertiesValue();
    PropertiesValueChanged();
}

std::string TcxCustomGridTableItem::GetPropertiesClassName() const {
    return properties_ ? properties_->ClassName() : std::string();
}

void TcxCustomGridTableItem::SetPropertiesClassName(const std::string& value) {
    // The name is looked up in the edit-properties registry and the result is handed to
    // SetPropertiesClass.
    TClass found = GetEditPropertiesRegistry()->FindClassByName(value);
    SetPropertiesClass(found);
}

void TcxCustomGridTableItem::SetProperties(TcxCustomEditProperties* value) {
    // The value is copied into the item's own properties, and only when both exist.
    if (properties_ && value) properties_->Assign(value);
}

void TcxCustomGridTableItem::SetRepositoryItem(TcxEditRepositoryItem* value) {
    if (repositoryItem_ == value) return;
    // The subscription moves from the old repository item to the new one. Both calls ignore null.
    ListenToRepositoryItem(repositoryItem_, false);
    repositoryItem_ = value;
    ListenToRepositoryItem(repositoryItem_, true);
    // During destruction only the subscriptions are updated.
    if (IsDestroying()) return;
    RefreshPropertiesValue();
    PropertiesValueChanged();
}

void TcxCustomGridTableItem::RepositoryItemRemoved(TcxEditRepositoryItem* item) {
    // Losing the default item only needs a re-resolve. Losing the assigned item changes what the
    // user chose, so a properties change is also reported.
    if (item == lastUsedDefaultRepositoryItem_) {
        lastUsedDefaultRepositoryItem_ = nullptr;
        RefreshPropertiesValue();
    } else if (item == repositoryItem_) {
        repositoryItem_ = nullptr;
        RefreshPropertiesValue();
        PropertiesValueChanged();
    }
}

TcxCustomEditProperties* TcxCustomGridTableItem::GetPropertiesForRecord(TcxCustomGridRecord* record) {
    // The handler may swap in other properties for this record, starting from the resolved value.
    TcxCustomEditProperties* properties = propertiesValue_;
    if (OnGetProperties) OnGetProperties(this, record, properties);
    return properties;
}

TcxCustomEditProperties* TcxCustomGridTableItem::GetPropertiesByRecordIndex(int recordIndex) {
    // The handler is consulted only when the view data has a record for recordIndex; otherwise the
    // resolved properties are returned.
    if (OnGetProperties && gridView_)
        if (TcxCustomGridRecord* record = gridView_->GetViewData()->GetRecordByRecordIndex(recordIndex))
            return GetPropertiesForRecord(record);
    return propertiesValue_;
}

// ---- focus and editing ----

bool TcxCustomGridTableItem::GetFocused() const {
    // True only while the controller's focused item is this item.
    return gridView_ && gridView_->GetControllerLink()->GetFocusedItem() == this;
}

void TcxCustomGridTableItem::SetFocused(bool value) {
    if (!gridView_) return;
    IcxGridTableControllerLink* controller = gridView_->GetControllerLink();
    if (value) {
        // Focus is taken only if the item can be focused in the currently focused record.
        if (CanFocus(controller->GetFocusedRecord())) controller->SetFocusedItem(this);
    } else if (GetFocused()) {
        // Losing focus moves it to the next item forward without wrapping. If there is none, no
        // item stays focused.
        if (!controller->FocusNextItem(visibleIndex_, true, false)) controller->SetFocusedItem(nullptr);
    }
}

bool TcxCustomGridTableItem::GetEditing() const {
    return gridView_ && gridView_->GetControllerLink()->GetEditingItem() == this;
}

void TcxCustomGridTableItem::SetEditing(bool value) {
    if (!gridView_) return;
    // Clearing happens only when this item is the one being edited, so another item's edit is
    // never ended.
    if (value)
        gridView_->GetControllerLink()->SetEditingItem(this);
    else if (GetEditing())
        gridView_->GetControllerLink()->SetEditingItem(nullptr);
}

bool TcxCustomGridTableItem::GetFiltered() const {
    // Filter state lives in the binding, and the result is false without one.
    return dataBinding_ && dataBinding_->GetFiltered();
}

void TcxCustomGridTableItem::SetFiltered(bool value) {
    if (dataBinding_) dataBinding_->SetFiltered(value);
}

// ---- checks ----

namespace {

bool HasCapability(const TcxCustomEditProperties* properties, int bit) {
    // Null properties have no capabilities.
    return properties && (properties->GetCapabilities() & bit) != 0;
}

} // namespace

bool TcxCustomGridTableItem::CanFilter(bool forPopup) const {
    // Filtering needs the properties' capability bit 8 and the item's filtering option. For the
    // popup, the view's column filtering and the item's popup option are also needed.
    if (!HasCapability(propertiesValue_, 8) || !options_->GetFiltering()) return false;
    return !forPopup || (gridView_ && gridView_->GetOptionsCustomize()->GetColumnFiltering() && options_->GetFilteringPopup());
}

bool TcxCustomGridTableItem::IsFilterPopupMultiSelect() const {
    // Both the view's column-popup setting and the item's option must allow multi-select.
    return gridView_ && gridView_->GetFiltering()->GetColumnPopup()->GetMultiSelect() &&
           options_->GetFilteringPopupMultiSelect();
}

bool TcxCustomGridTableItem::HasFilterMRUItemsList() const {
    // The most-recently-used list is not offered when the popup uses multi-select.
    return gridView_ && gridView_->GetFiltering()->GetColumnMRUItemsList() && options_->GetFilteringMRUItemsList() &&
           !IsFilterPopupMultiSelect();
}

bool TcxCustomGridTableItem::HasFilteredItemsList() const {
    return gridView_ && gridView_->GetFiltering()->GetColumnFilteredItemsList() &&
           options_->GetFilteringFilteredItemsList();
}

bool TcxCustomGridTableItem::CanGroup() const {
    // Grouping and sorting both require capability bit 256 and agreement between the view's and
    // the item's options.
    return HasCapability(propertiesValue_, 256) && gridView_ && gridView_->GetOptionsCustomize()->GetColumnGrouping() &&
           options_->GetGrouping();
}

bool TcxCustomGridTableItem::CanSort() const {
    return HasCapability(propertiesValue_, 256) && gridView_ && gridView_->GetOptionsCustomize()->GetColumnSorting() &&
           options_->GetSorting();
}

bool TcxCustomGridTableItem::CanIncSearch() const {
    // Incremental search requires capability bit 64 and the view's and the item's search options.
    return HasCapability(propertiesValue_, 64) && gridView_ && gridView_->GetOptionsBehavior()->GetIncSearch() &&
           options_->GetIncSearch();
}

bool TcxCustomGridTableItem::CanAutoHeight() const {
    return HasCapability(propertiesValue_, 2);
}

bool TcxCustomGridTableItem::CanMove() const {
    // At design time items can always be moved.
    if (HasState(csDesigning)) return true;
    return gridView_ && gridView_->GetOptionsCustomize()->GetColumnMoving() && options_->GetMoving();
}

bool TcxCustomGridTableItem::CanFocus(TcxCustomGridRecord* record) const {
    if (!GetActuallyVisible() || !options_->GetFocusing() || !gridView_) return false;
    // With a record, the record decides whether its cells take focus. Without one, the view's
    // cell-select option decides.
    return record ? record->CanFocusCells() : gridView_->GetOptionsSelection()->GetCellSelect();
}

bool TcxCustomGridTableItem::CanEdit() const {
    return gridView_ && gridView_->GetOptionsData()->GetEditing() && options_->GetEditing();
}

bool TcxCustomGridTableItem::CanEditFocusedCell() const {
    if (!gridView_) return false;
    TcxCustomDataController* dataController = GetDataController();
    // The data controller must also allow edit operations (dceoEdit).
    return CanFocus(gridView_->GetControllerLink()->GetFocusedRecord()) && CanEdit() &&
           (dataController->GetEditOperations() & TcxCustomDataController::dceoEdit) != 0;
}

bool TcxCustomGridTableItem::IsDateTimeValueType() const {
    return dataBinding_ && IsDateTimeValueTypeClass(dataBinding_->GetValueTypeClass());
}

bool TcxCustomGridTableItem::GetIgnoreTimeForFiltering() const {
    // The value type, the view's date-time handling and the item's own option must all agree.
    return IsDateTimeValueType() && gridView_->GetDateTimeHandling()->GetIgnoreTimeForFiltering() &&
           options_->GetIgnoreTimeForFiltering();
}

TcxGridDateTimeFilters TcxCustomGridTableItem::GetDateTimeFilters() const {
    // Without a view the filter set is 0.
    return gridView_ ? gridView_->GetDateTimeHandling()->GetFilters() : 0;
}

bool TcxCustomGridTableItem::UsesDateTimeFilters(bool relative) const {
    if (!IsDateTimeValueType()) return false;
    const TcxGridDateTimeFilters filters = GetDateTimeFilters();
    // Relative filters count when any bit within mask 0x3F is set. Otherwise only the month and
    // year bits count.
    if (relative) return (filters & 0x3Fu) != 0;
    return (filters & ((1u << dtfMonths) | (1u << dtfYears))) != 0;
}

bool TcxCustomGridTableItem::GetGroupingByDateRanges(bool handlersOnly) const {
    if (!IsDateTimeValueType()) return false;
    // With handlersOnly, only asks whether an item or view handler exists to build ranges.
    // Otherwise the built ranges must be non-empty.
    if (handlersOnly) return OnInitGroupingDateRanges || (gridView_ && gridView_->OnInitGroupingDateRanges);
    return !groupingDateRanges_->IsEmpty();
}

bool TcxCustomGridTableItem::GetShowEditButtons(bool isFocusedRecord) const {
    // The item's setting wins. In the default case the view decides, and in its focused-record
    // mode only the focused record shows buttons.
    switch (options_->GetShowEditButtons()) {
    case isebAlways:
        return true;
    case isebNever:
        return false;
    default:
        if (!gridView_) return false;
        switch (gridView_->GetOptionsView()->GetShowEditButtons()) {
        case gsebAlways:
            return true;
        case gsebForFocusedRecord:
            return isFocusedRecord;
        default:
            return false;
        }
    }
}

// ---- date ranges ----

void TcxCustomGridTableItem::InitFilteringDateRanges() {
    // Ranges are built from the view's settings first, then the view's hook and finally the item's
    // handler run, so the item's handler sees the view's adjustments.
    filteringDateRanges_->Init(gridView_ ? gridView_->GetDateTimeHandling() : nullptr, GetDateTimeFilters());
    if (gridView_) gridView_->DoInitFilteringDateRanges(this);
    if (OnInitFilteringDateRanges) OnInitFilteringDateRanges(this, filteringDateRanges_.get());
}

void TcxCustomGridTableItem::InitGroupingDateRanges() {
    groupingDateRanges_->Init(gridView_ ? gridView_->GetDateTimeHandling() : nullptr, GetEffectiveDateTimeGrouping());
    if (gridView_) gridView_->DoInitGroupingDateRanges(this);
    if (OnInitGroupingDateRanges) OnInitGroupingDateRanges(this, groupingDateRanges_.get());
    // Records group by their ranges only when the data controller compares them through the grid;
    // a compare flag the item did not set itself stays as it was.
    TcxCustomDataController* data = GetDataController();
    // rangesCompareSet_ holds the last value sent, so the controller is told only when grouping by
    // ranges switches on or off. A second call with the same result makes no call.
    const bool byRanges = GetGroupingByDateRanges(false);
    if (data && index_ >= 0 && index_ < data->GetItemCount() && byRanges != rangesCompareSet_) {
        rangesCompareSet_ = byRanges;
        data->ChangeItemCustomCompare(index_, byRanges);
    }
}

void TcxCustomGridTableItem::GroupingDateRangesChanged() {
    InitGroupingDateRanges();
    // After the ranges are rebuilt, the data is refreshed so records regroup.
    if (TcxCustomDataController* dataController = GetDataController()) dataController->DoRefresh();
}

void TcxCustomGridTableItem::CheckGroupingDateRanges() {
    // Ranges are rebuilt only when a handler could change them.
    if (GetGroupingByDateRanges(true)) InitGroupingDateRanges();
}

// ---- reactions ----

void TcxCustomGridTableItem::Changed(int kind) {
    // Without a view, changes are not reported.
    if (!gridView_) return;
    // Property-only changes go to the view as such. Size and layout changes are reported as a
    // change of this item.
    if (kind == vckProperty)
        gridView_->Changed(vckProperty);
    else
        gridView_->ItemChanged(this);
}

void TcxCustomGridTableItem::NotifyItemChanged() {
    if (gridView_) gridView_->ItemChanged(this);
}

void TcxCustomGridTableItem::DataChanged() {
    // Cached most-recently-used filter values are dropped and the properties re-resolved, since
    // the default repository item may depend on the data.
    if (dataBinding_) dataBinding_->GetFilterMRUValueItems()->ClearItems();
    RefreshPropertiesValue();
    if (properties_) properties_->Changed();
}

void TcxCustomGridTableItem::PropertiesChanged() {
    if (!gridView_) return;
    gridView_->ControllerUpdate();
    gridView_->Changed(vckProperty);
}

void TcxCustomGridTableItem::ResetToDefaults() {
    // Clearing the flags makes the getters return defaults again. The stored values stay but are
    // no longer read.
    captionAssigned_ = false;
    headerAlignmentHorzAssigned_ = false;
    headerAlignmentVertAssigned_ = false;
    widthAssigned_ = false;
    Changed(vckSize);
}

bool TcxCustomGridTableItem::IsLoading() const {
    // The item counts as loading when it or its view is loading.
    return HasState(csLoading) || (gridView_ && gridView_->HasState(csLoading));
}

void TcxCustomGridTableItem::DoGetDataText(int recordIndex, std::string& text) {
    // The event handlers are optional. Each receives the text by reference and may change it, and
    // without a handler the text stays unchanged.
    if (OnGetDataText) OnGetDataText(this, recordIndex, text);
}

void TcxCustomGridTableItem::DoGetDisplayText(TcxCustomGridRecord* record, std::string& text) {
    if (OnGetDisplayText) OnGetDisplayText(this, record, text);
}

void TcxCustomGridTableItem::DoGetFilterDisplayText(const Variant& value, std::string& text) {
    if (OnGetFilterDisplayText) OnGetFilterDisplayText(this, value, text);
}

void TcxCustomGridTableItem::DoGetFilterValues(TcxDataFilterValueList* valueList) {
    if (OnGetFilterValues) OnGetFilterValues(this, valueList);
}

void TcxCustomGridTableItem::DoUserFiltering(const Variant& value, const std::string& displayText) {
    // The value and its display text go unchanged to the handler, if one is set.
    if (OnUserFiltering) OnUserFiltering(this, value, displayText);
}

} // namespace zorvy
