// The table view base: construction, items with their indexes, IDs and visibility, the batch of
// item assignment, the data controller's notices and the drawing decisions.
// Sections: items; batch of item assignment; data; records.
#include "controls/grid/table/model/TableView.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataNotices.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/control/GridLevel.h"
#include "controls/grid/table/model/DataBinding.h"
#include "controls/grid/table/model/TableOptions.h"
#include "controls/grid/table/model/TableChanges.h"
#include "controls/grid/table/model/TableViewStyles.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace zorvy {

TcxCustomGridTableView::TcxCustomGridTableView(TComponent* owner) : TcxCustomGridView(owner) {}

TcxCustomGridTableView::~TcxCustomGridTableView() {
    // Called before the editor, the focus and the items are handled; each of those steps is
    // skipped when no controller exists.
    Destroying();
    // The editing item is dropped before the items are deleted below.
    if (GetController()) GetControllerLink()->DropEditingItem();
    // Unfocused while the table view is whole: its controller's focus-loss handling reaches the
    // table view's own parts, which the base destructor can no longer offer.
    if (GetController() && IsFocusedView()) SetFocused(false);
    // The base destructor no longer reaches this class's overrides: the items go here.
    if (GetController()) ClearItems();
}

TcxCustomGridTableViewData* TcxCustomGridTableView::GetViewData() const {
    return static_cast<TcxCustomGridTableViewData*>(TcxCustomGridView::GetViewData());
}
// These static_casts hold because the Get...Class methods below name the table option classes,
// from which the base creates the objects; a derived view must return those classes or
// descendants.
TcxCustomGridTableOptionsBehavior* TcxCustomGridTableView::GetOptionsBehavior() const {
    return static_cast<TcxCustomGridTableOptionsBehavior*>(TcxCustomGridView::GetOptionsBehavior());
}
TcxCustomGridTableOptionsData* TcxCustomGridTableView::GetOptionsData() const {
    return static_cast<TcxCustomGridTableOptionsData*>(TcxCustomGridView::GetOptionsData());
}
TcxCustomGridTableOptionsSelection* TcxCustomGridTableView::GetOptionsSelection() const {
    return static_cast<TcxCustomGridTableOptionsSelection*>(TcxCustomGridView::GetOptionsSelection());
}
TcxCustomGridTableOptionsView* TcxCustomGridTableView::GetOptionsView() const {
    return static_cast<TcxCustomGridTableOptionsView*>(TcxCustomGridView::GetOptionsView());
}

const TMetaClass* TcxCustomGridTableView::GetOptionsBehaviorClass() const {
    return TcxCustomGridTableOptionsBehavior::StaticClass();
}
const TMetaClass* TcxCustomGridTableView::GetOptionsDataClass() const {
    return TcxCustomGridTableOptionsData::StaticClass();
}
const TMetaClass* TcxCustomGridTableView::GetOptionsSelectionClass() const {
    return TcxCustomGridTableOptionsSelection::StaticClass();
}
const TMetaClass* TcxCustomGridTableView::GetOptionsViewClass() const {
    return TcxCustomGridTableOptionsView::StaticClass();
}
TcxCustomGridTableViewStyles* TcxCustomGridTableView::GetTableStyles() const {
    return static_cast<TcxCustomGridTableViewStyles*>(GetStyles());
}
const TMetaClass* TcxCustomGridTableView::GetStylesClass() const {
    return TcxCustomGridTableViewStyles::StaticClass();
}
const TMetaClass* TcxCustomGridTableView::GetBackgroundBitmapsClass() const {
    return TcxCustomGridTableBackgroundBitmaps::StaticClass();
}
const TMetaClass* TcxCustomGridTableView::GetDateTimeHandlingClass() const {
    return TcxCustomGridTableDateTimeHandling::StaticClass();
}
const TMetaClass* TcxCustomGridTableView::GetFilterBoxClass() const {
    return TcxGridFilterBox::StaticClass();
}
const TMetaClass* TcxCustomGridTableView::GetFilteringClass() const {
    return TcxCustomGridTableFiltering::StaticClass();
}
const TMetaClass* TcxCustomGridTableView::GetOptionsCustomizeClass() const {
    return TcxCustomGridTableOptionsCustomize::StaticClass();
}

void TcxCustomGridTableView::CreateOptions() {
    TcxCustomGridView::CreateOptions();
    // Created after the base options, each from its class getter with this view as owner;
    // DestroyOptions releases them in reverse order before the base.
    dateTimeHandling_.reset(CreateInstance<TcxCustomGridTableDateTimeHandling>(GetDateTimeHandlingClass(), this));
    filterBox_.reset(CreateInstance<TcxGridFilterBox>(GetFilterBoxClass(), this));
    filtering_.reset(CreateInstance<TcxCustomGridTableFiltering>(GetFilteringClass(), this));
    optionsCustomize_.reset(CreateInstance<TcxCustomGridTableOptionsCustomize>(GetOptionsCustomizeClass(), this));
}

void TcxCustomGridTableView::DestroyOptions() {
    optionsCustomize_.reset();
    filtering_.reset();
    filterBox_.reset();
    dateTimeHandling_.reset();
    TcxCustomGridView::DestroyOptions();
}

void TcxCustomGridTableView::CreateHandlers() {
    TcxCustomGridView::CreateHandlers();
    // The view data is sized to the data controller's row count as soon as the handlers exist;
    // only then are the navigator buttons made.
    GetViewData()->Refresh(GetDataController()->GetRowCount());
    CreateNavigatorButtons();
}

void TcxCustomGridTableView::DestroyHandlers() {
    // Items are cleared only while a controller exists, before the base handlers go.
    if (GetController()) ClearItems();
    // The buttons' owner is the view info, which goes with the handlers.
    navigatorButtons_.reset();
    TcxCustomGridView::DestroyHandlers();
}

void TcxCustomGridTableView::HookDataControllerEvents() {
    TcxCustomGridView::HookDataControllerEvents();
    // Replaces OnUpdateControl, so every notice of the data controller reaches UpdateControl; the
    // lambda captures this.
    GetDataController()->OnUpdateControl = [this](TcxUpdateControlInfo& info) { UpdateControl(info); };
}

// ---- items ----

int TcxCustomGridTableView::IndexOfItem(const TcxCustomGridTableItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    // -1 when the item is not in this view.
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TcxCustomGridTableItem* TcxCustomGridTableView::FindItemByID(int id) const {
    for (TcxCustomGridTableItem* item : items_)
        if (item->GetID() == id) return item;
    return nullptr;
}

TcxCustomGridTableItem* TcxCustomGridTableView::FindItemByName(const std::string& name) const {
    for (TcxCustomGridTableItem* item : items_)
        if (item->GetName() == name) return item;
    return nullptr;
}

TcxCustomGridTableItem* TcxCustomGridTableView::FindItemByStoredName(const std::string& name) const {
    // With no storing name, items are found by component name; otherwise the stored name must be
    // the item's ID in decimal.
    if (GetStoringName().empty()) return FindItemByName(name);
    if (name.empty()) return nullptr;
    // A stored name that is not a number names no item: the restore goes on without it.
    size_t used = 0;
    int id = 0;
    try {
        // Example: "12" finds ID 12; "12a" parses only 2 of 3 characters and gives null; "abc" or
        // an out-of-range number throws and gives null.
        id = std::stoi(name, &used);
    } catch (const std::exception&) {
        return nullptr;
    }
    return used == name.size() ? FindItemByID(id) : nullptr;
}

int TcxCustomGridTableView::GetGroupedItemCount() const {
    return GetDataController()->GetGroupingItemCount();
}

TcxCustomGridTableItem* TcxCustomGridTableView::GetGroupedItem(int level) const {
    TcxCustomDataField* field = GetDataController()->GetGroupingField(level);
    // A null field, or one whose item is not a table item, gives null.
    return field ? dynamic_cast<TcxCustomGridTableItem*>(field->GetItem()) : nullptr;
}

int TcxCustomGridTableView::GetSortedItemCount() const {
    return GetDataController()->GetSortingItemCount();
}

TcxCustomGridTableItem* TcxCustomGridTableView::GetSortedItem(int position) const {
    // The data controller gives the item index held at that sort position.
    return GetItem(GetDataController()->GetSortingItemIndex(position));
}

TcxCustomGridTableItem* TcxCustomGridTableView::CreateItem() {
    // The item is created with the view's owner as its owner; AddItem links it to this view.
    auto* item = CreateInstance<TcxCustomGridTableItem>(GetItemClass(), GetOwner());
    AddItem(item);
    return item;
}

void TcxCustomGridTableView::ClearItems() {
    {
        // The guard closes the update even if a destructor throws; the loop ends only because
        // deleting an item takes it out of items_.
        BeginUpdate();
        TScopeGuard endUpdate{[this] { EndUpdate(); }};
        while (!items_.empty()) delete items_.back();
    }
    // IDs restart at 0 once every item has gone.
    nextID_ = 0;
}

void TcxCustomGridTableView::NotifyDataControllerOfItem(TcxCustomGridTableItem* item, int kind) {
    TcxCustomDataController* dataController = GetDataController();
    // Kind 0 adds, 1 removes, and any other value makes the data controller re-read item indexes;
    // ChangeItemIndex passes 2.
    switch (kind) {
    case 0:
        dataController->AddItem(item);
        break;
    case 1:
        dataController->RemoveItem(item);
        break;
    default:
        dataController->UpdateItemIndexes();
        break;
    }
}

void TcxCustomGridTableView::AddItem(TcxCustomGridTableItem* item) {
    items_.push_back(item);
    // The item is indexed, given an ID, announced to the data controller and linked to the view
    // before it is made visible.
    ItemIndexChanged(item, -1);
    // Example: with nextID_ at 5 the item gets ID 5 and nextID_ becomes 6.
    item->id_ = nextID_++;
    NotifyDataControllerOfItem(item, 0);
    item->SetGridView(this);
    item->SetVisible(true);
    RefreshFilterableItemList();
}

void TcxCustomGridTableView::RemoveItem(TcxCustomGridTableItem* item) {
    {
        BeginUpdate();
        TScopeGuard endUpdate{[this] { EndUpdate(); }};
        // A removed item may not stay the incremental search item.
        if (GetOptionsBehavior()->GetIncSearchItem() == item) GetOptionsBehavior()->SetIncSearchItem(nullptr);
        // Hidden while it is still in items_, so the visibility handling treats it as one of the
        // view's items.
        item->SetVisible(false);
        GetControllerLink()->ItemRemoved(item);
        items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
        // index_ is set to -1 by hand, since ItemIndexChanged renumbers only the items left in
        // items_.
        item->index_ = -1;
        ItemIndexChanged(item, -1);
        NotifyDataControllerOfItem(item, 1);
    }
    // The view link is cut after EndUpdate, outside the batch.
    item->SetGridView(nullptr);
    filtering_->GetMRUItems()->DeleteEmptyItems();
    // The highest ID comes back for the next item; other IDs are never given twice.
    if (item->id_ + 1 == nextID_) --nextID_;
    RefreshFilterableItemList();
    ControllerUpdate();
    SynchronizeViews(true);
}

void TcxCustomGridTableView::ChangeItemIndex(TcxCustomGridTableItem* item, int index) {
    const int count = GetItemCount();
    if (count == 0) return;
    // Out-of-range targets are clamped: 10 with 4 items becomes 3; an item already there, or not
    // in the view (index -1), does nothing.
    index = std::clamp(index, 0, count - 1);
    const int oldIndex = item->GetIndex();
    if (index == oldIndex || oldIndex < 0) return;
    items_.erase(items_.begin() + oldIndex);
    items_.insert(items_.begin() + index, item);
    ItemIndexChanged(item, oldIndex);
    // Only a visible item changes the visible order.
    if (item->GetVisible()) RefreshVisibleItemList();
    NotifyDataControllerOfItem(item, 2);
}

void TcxCustomGridTableView::ItemIndexChanged(TcxCustomGridTableItem*, int) {
    // Each item's index_ is set to its position in items_, whichever item moved.
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->index_ = static_cast<int>(i);
}

void TcxCustomGridTableView::RefreshVisibleItemList() {
    visibleItems_.clear();
    for (TcxCustomGridTableItem* item : items_) {
        // Visible order follows items_; hidden items get -1, e.g. A, hidden B, C give A 0, B -1, C
        // 1.
        if (item->GetActuallyVisible()) {
            item->visibleIndex_ = static_cast<int>(visibleItems_.size());
            visibleItems_.push_back(item);
        } else {
            item->visibleIndex_ = -1;
        }
    }
}

void TcxCustomGridTableView::SetVisibleItemOrder(std::vector<TcxCustomGridTableItem*> items) {
    // Takes the caller's order instead of items_ order; items missing from it keep their old
    // visibleIndex_.
    visibleItems_ = std::move(items);
    for (size_t i = 0; i < visibleItems_.size(); ++i) visibleItems_[i]->visibleIndex_ = static_cast<int>(i);
}

void TcxCustomGridTableView::RefreshFilterableItemList() {
    // Skipped during teardown, when items are being deleted one by one.
    if (IsBeingDestroyed()) return;
    filterableItems_.clear();
    for (TcxCustomGridTableItem* item : items_)
        if (item->IsFilterable()) filterableItems_.push_back(item);
}

void TcxCustomGridTableView::SaveItemsActualVisibility() {
    // Pairs with CheckItemsActualVisibility: store each item's state here, make the changes, then
    // compare there.
    for (TcxCustomGridTableItem* item : items_) item->StoreActualVisibility();
}

void TcxCustomGridTableView::CheckItemsActualVisibility() {
    {
        BeginUpdate();
        TScopeGuard endUpdate{[this] { EndUpdate(); }};
        // A copy is walked, so items_ can change inside the handlers without breaking the
        // iteration.
        for (TcxCustomGridTableItem* item : std::vector<TcxCustomGridTableItem*>(items_))
            if (item->ActualVisibilityChanged()) ItemVisibilityChanged(item, item->GetActuallyVisible());
    }
    // The controller is updated once, after the batch has closed.
    ControllerUpdate();
}

void TcxCustomGridTableView::ItemVisibilityChanged(TcxCustomGridTableItem* item, bool value) {
    IcxGridTableControllerLink* controller = GetControllerLink();
    if (value) {
        RefreshVisibleItemList();
        ItemChanged(item);
        // A newly shown item takes the focus only when no item has it.
        if (!controller->GetFocusedItem()) controller->SetFocusedItem(item);
        return;
    }
    // A hidden item cannot stay the incremental search item.
    if (controller->GetIncSearchingItem() == item) controller->CancelIncSearching();
    // Read before the refresh sets the hidden item's visible index to -1.
    const int oldVisibleIndex = item->GetVisibleIndex();
    RefreshVisibleItemList();
    SizeChanged();
    // The focus moves on from the position before the old one (visible index 3 gives 2); if
    // FocusNextItem finds nothing, the focus is cleared.
    if (controller->GetFocusedItem() == item)
        if (!controller->FocusNextItem(oldVisibleIndex - 1, true, false)) controller->SetFocusedItem(nullptr);
}

void TcxCustomGridTableView::ItemChanged(TcxCustomGridTableItem* item) {
    // A size change for a null item or one that is shown, grouped or filtered; a hidden,
    // ungrouped, unfiltered item needs only a property change.
    if (!item || item->GetActuallyVisible() || item->GetGroupIndex() != -1 || item->GetFiltered())
        Changed(vckSize);
    else
        Changed(vckProperty);
    ControllerUpdate();
}

void TcxCustomGridTableView::ItemDataChanged(int itemIndex) {
    // Out-of-range indexes are ignored.
    if (itemIndex >= 0 && itemIndex < GetItemCount()) GetItem(itemIndex)->DataChanged();
}

// ---- batch of item assignment ----

void TcxCustomGridTableView::Collect(std::vector<TcxCustomGridTableItem*>& list, TcxCustomGridTableItem* item,
                                     int index) {
    if (index < 0) return;
    // The list grows with null gaps: index 3 into an empty list gives null, null, null, item;
    // negative indexes are dropped.
    if (static_cast<size_t>(index) >= list.size()) list.resize(static_cast<size_t>(index) + 1, nullptr);
    list[static_cast<size_t>(index)] = item;
}

void TcxCustomGridTableView::BeginAssignItems() {
    groupedItems_.clear();
    sortedItems_.clear();
    // Clears the lists left from an earlier batch and marks the batch as running.
    assigningItems_ = true;
}

void TcxCustomGridTableView::EndAssignItems() {
    assigningItems_ = false;
    // afterAssigningItems_ is true only while AfterAssignItems runs; the guard clears it and both
    // lists even if that throws.
    afterAssigningItems_ = true;
    TScopeGuard endAfterAssigning{[this] {
        afterAssigningItems_ = false;
        groupedItems_.clear();
        sortedItems_.clear();
    }};
    AfterAssignItems();
}

void TcxCustomGridTableView::AfterAssignItems() {
    int level = 0;
    // Null gaps are skipped, so levels are packed: null, A, null, B gives A level 0 and B level 1;
    // sort positions are packed the same way.
    for (TcxCustomGridTableItem* item : std::vector<TcxCustomGridTableItem*>(groupedItems_))
        if (item) item->SetGroupIndex(level++);
    int position = 0;
    for (TcxCustomGridTableItem* item : std::vector<TcxCustomGridTableItem*>(sortedItems_))
        if (item) item->SetSortIndex(position++);
}

void TcxCustomGridTableView::AfterRestoring() {
    // The item batch ends first, so group and sort indexes are in place before the base's
    // after-restore step.
    EndAssignItems();
    TcxCustomGridView::AfterRestoring();
}

void TcxCustomGridTableView::DoAssign(TcxCustomGridView* source) {
    auto* other = dynamic_cast<TcxCustomGridTableView*>(source);
    if (!other) {
        TcxCustomGridView::DoAssign(source);
        return;
    }
    BeginUpdate();
    TScopeGuard endUpdate{[this] { EndUpdate(); }};
    {
        BeginAssignItems();
        // The item batch closes before the option objects are assigned, and the update guard
        // closes last.
        TScopeGuard endAssign{[this] { EndAssignItems(); }};
        for (int i = 0; i < other->GetItemCount(); ++i) {
            TcxCustomGridTableItem* sourceItem = other->GetItem(i);
            // Items are matched by ID: an item with the source item's ID is reused, otherwise a
            // new one is made and given that ID.
            TcxCustomGridTableItem* item = FindItemByID(sourceItem->GetID());
            if (!item) {
                item = CreateItem();
                item->id_ = sourceItem->GetID();
            }
            item->SetIndex(i);
            // Each matched item moves to the source's position, so once the loop ends any
            // unmatched items sit at the end and are deleted from the back: 5 own items against 3
            // source items lose the last 2.
            item->Assign(sourceItem);
        }
        while (GetItemCount() > other->GetItemCount()) delete items_.back();
        // nextID_ is copied, so new items continue after the source's IDs instead of after the IDs
        // CreateItem gave out.
        nextID_ = other->nextID_;
    }
    dateTimeHandling_->Assign(other->dateTimeHandling_.get());
    filterBox_->Assign(other->filterBox_.get());
    filtering_->Assign(other->filtering_.get());
    optionsCustomize_->Assign(other->optionsCustomize_.get());
    OnCanFocusRecord = other->OnCanFocusRecord;
    OnCanSelectRecord = other->OnCanSelectRecord;
    OnEditing = other->OnEditing;
    OnFocusedItemChanged = other->OnFocusedItemChanged;
    OnFocusedRecordChanged = other->OnFocusedRecordChanged;
    OnGetDragDropText = other->OnGetDragDropText;
    OnSelectionChanged = other->OnSelectionChanged;
    OnTopRecordIndexChanged = other->OnTopRecordIndexChanged;
    OnEditChanged = other->OnEditChanged;
    OnEditKeyDown = other->OnEditKeyDown;
    OnEditKeyPress = other->OnEditKeyPress;
    OnEditKeyUp = other->OnEditKeyUp;
    OnEditValueChanged = other->OnEditValueChanged;
    OnInitEdit = other->OnInitEdit;
    OnInitEditValue = other->OnInitEditValue;
    OnCellClick = other->OnCellClick;
    OnCellDblClick = other->OnCellDblClick;
    OnCustomDrawCell = other->OnCustomDrawCell;
    OnCustomDrawPartBackground = other->OnCustomDrawPartBackground;
    OnGetCellHeight = other->OnGetCellHeight;
    OnFilterControlDialogShow = other->OnFilterControlDialogShow;
    OnFilterCustomization = other->OnFilterCustomization;
    OnFilterDialogShow = other->OnFilterDialogShow;
    OnInitFilteringDateRanges = other->OnInitFilteringDateRanges;
    OnInitGroupingDateRanges = other->OnInitGroupingDateRanges;
    // The base assign runs last, after the table parts and handlers have been copied.
    TcxCustomGridView::DoAssign(source);
}

void TcxCustomGridTableView::PrepareLayoutView(TcxCustomGridView* layoutView) {
    auto* layout = dynamic_cast<TcxCustomGridTableView*>(layoutView);
    if (!layout) return;
    TcxCustomGridTableOptionsData* data = layout->GetOptionsData();
    // The layout copy gets every data action, cell select and the navigator switched on, whatever
    // this view has set.
    data->SetAppending(true);
    data->SetDeleting(true);
    data->SetEditing(true);
    data->SetInserting(true);
    layout->GetOptionsSelection()->SetCellSelect(true);
    layout->GetOptionsView()->SetNavigator(true);
    // Items are paired by position; each layout item's binding data points to this view's item,
    // which AssignLayout follows back, and surplus items on either side stay unlinked.
    for (int i = 0; i < layout->GetItemCount() && i < GetItemCount(); ++i)
        layout->GetItem(i)->GetDataBinding()->SetData(GetItem(i));
}

void TcxCustomGridTableView::AssignLayout(TcxCustomGridView* layoutView) {
    auto* layout = dynamic_cast<TcxCustomGridTableView*>(layoutView);
    if (!layout) return;
    std::vector<std::pair<TcxCustomGridTableItem*, TcxCustomGridTableItem*>> links;
    for (int i = 0; i < layout->GetItemCount(); ++i) {
        TcxCustomGridTableItem* layoutItem = layout->GetItem(i);
        TObject* linked = layoutItem->GetDataBinding()->GetData();
        // Only layout items whose data is one of this view's items are linked; the rest are left
        // out.
        for (TcxCustomGridTableItem* item : items_)
            if (item == linked) links.emplace_back(item, layoutItem);
    }
    BeginAssignItems();
    // Closing the batch applies the group and sort indexes the layout items carried.
    TScopeGuard endAssign{[this] { EndAssignItems(); }};
    for (auto [item, layoutItem] : links) {
        // The binding's data served the copy as its link; the own item keeps its own, as its Tag.
        const int tag = item->GetTag();
        TObject* data = item->GetDataBinding()->GetData();
        item->Assign(layoutItem);
        item->SetTag(tag);
        item->GetDataBinding()->SetData(data);
        // The index comes from the layout item, so a reorder in the layout carries over.
        item->SetIndex(layoutItem->GetIndex());
    }
}

void TcxCustomGridTableView::ResetToDefaults() {
    BeginUpdate();
    TcxCustomGridView::ResetToDefaults();
    // Every item is reset inside the same update as the view.
    for (TcxCustomGridTableItem* item : items_) item->ResetToDefaults();
    EndUpdate();
}

// ---- data ----

void TcxCustomGridTableView::UpdateControl(TcxUpdateControlInfo& info) {
    if (IsBeingDestroyed()) return;
    if (dynamic_cast<TcxDataChangedInfo*>(&info)) {
        AllRecordsChanged();
    } else if (dynamic_cast<TcxLayoutChangedInfo*>(&info)) {
        RecordsChanged();
    } else if (auto* focused = dynamic_cast<TcxFocusedRecordChangedInfo*>(&info)) {
        FocusedRecordChanged(focused->PrevFocusedRowIndex, focused->FocusedRowIndex, focused->NewItemRowFocusingChanged);
    } else if (auto* selection = dynamic_cast<TcxSelectionChangedInfo*>(&info)) {
        // With no rows listed the whole layout is redone; otherwise each listed row that has a
        // view record is repainted.
        if (selection->GetCount() == 0)
            LayoutChanged();
        else
            for (int i = 0; i < selection->GetCount(); ++i)
                if (TcxCustomGridRecord* record = GetViewData()->FindRecord(selection->GetRowIndex(i))) record->Invalidate();
        // The selection event is not raised while the view is being loaded.
        if (!IsBeingLoaded()) DoSelectionChanged();
    } else if (dynamic_cast<TcxSearchChangedInfo*>(&info)) {
        // The highlighted cell is looked for again: the search may have moved the focus or ended.
        ResetIncSearchingCell();
        InvalidateFocusedCell();
    } else if (auto* update = dynamic_cast<TcxUpdateRecordInfo*>(&info)) {
        RecordChanged(update->RecordIndex);
    } else if (dynamic_cast<TcxGroupingChangingInfo*>(&info)) {
        CheckItemsGroupingDateRanges();
    }
    // The navigators are refreshed after every notice, including kinds no branch matches.
    RefreshNavigators();
}

void TcxCustomGridTableView::DataChanged(TObject* sender) {
    if (IsBeingDestroyed()) return;
    TcxCustomGridView::DataChanged(sender);
}

void TcxCustomGridTableView::AllRecordsChanged() {
    // Records the controller holds are forgotten before the items and view data change.
    GetControllerLink()->ForgetRecords();
    for (TcxCustomGridTableItem* item : items_) item->RecordsChanged();
    // The data refresh is added as a change object rather than carried out here.
    AddChange(new TcxGridDataChange(this));
    GetControllerLink()->UpdateEditValue();
    SynchronizeViews(true);
}

void TcxCustomGridTableView::RecordsChanged() {
    GetControllerLink()->ForgetRecords();
    GetViewData()->Refresh(GetDataController()->GetRowCount());
    GetControllerLink()->UpdateEditValue();
    SynchronizeViews(true);
}

void TcxCustomGridTableView::RecordChanged(int recordIndex) {
    GetViewData()->UpdateEditingRecord();
    // When any item has OnGetProperties, record heights may vary with the data, so the size is
    // redone; otherwise the record repaints, or the whole layout does if the view data has no
    // record for it.
    if (IsRecordHeightDependentOnData()) {
        SizeChanged();
    } else if (TcxCustomGridRecord* record = GetViewData()->GetRecordByRecordIndex(recordIndex)) {
        record->Invalidate();
    } else {
        LayoutChanged();
    }
    GetControllerLink()->UpdateEditValue();
}

void TcxCustomGridTableView::RecordCountChanged() {
    GetControllerLink()->ForgetRecords();
    GetViewData()->Refresh(GetDataController()->GetRowCount());
    // Only a view placed in a grid sends the data-changed notification.
    if (TcxCustomGrid* grid = GetGrid()) grid->SendNotifications(gnkDataChanged);
}

void TcxCustomGridTableView::FocusedRecordChanged(int prevFocusedRowIndex, int focusedRowIndex,
                                                  bool newItemRecordFocusingChanged) {
    GetControllerLink()->FocusedRecordChanged(prevFocusedRowIndex, focusedRowIndex,
                                              newItemRecordFocusingChanged);
    // The controller reacts first; the change then records the new and previous row indexes.
    AddChange(new TcxGridFocusedRecordChange(this, newItemRecordFocusingChanged, focusedRowIndex, prevFocusedRowIndex));
}

void TcxCustomGridTableView::DoFocusedRecordChanged(int prevFocusedRowIndex, int focusedRowIndex,
                                                    bool newItemRecordFocusingChanged) {
    if (!OnFocusedRecordChanged) return;
    TcxCustomGridTableViewData* viewData = GetViewData();
    // An invalid row index gives a null record to the handler.
    TcxCustomGridRecord* prev = viewData->IsRowIndexValid(prevFocusedRowIndex) ? viewData->GetRecord(prevFocusedRowIndex) : nullptr;
    TcxCustomGridRecord* focused = viewData->IsRowIndexValid(focusedRowIndex) ? viewData->GetRecord(focusedRowIndex) : nullptr;
    OnFocusedRecordChanged(this, prev, focused, newItemRecordFocusingChanged);
}

void TcxCustomGridTableView::InvalidateFocusedCell() {
    TcxCustomGridRecord* record = GetControllerLink()->GetFocusedRecord();
    // Only the focused record's cell for the incremental search item is repainted.
    if (record) record->Invalidate(GetControllerLink()->GetIncSearchingItem());
}

void TcxCustomGridTableView::FilterChanged() {
    filtering_->CurrentFilterChanged();
}

void TcxCustomGridTableView::CheckItemsGroupingDateRanges() {
    for (TcxCustomGridTableItem* item : items_) item->CheckGroupingDateRanges();
}

bool TcxCustomGridTableView::IsRecordHeightDependentOnData() const {
    // Any single item with OnGetProperties makes record heights depend on the data.
    return std::any_of(items_.begin(), items_.end(), [](TcxCustomGridTableItem* item) { return static_cast<bool>(item->OnGetProperties); });
}

bool TcxCustomGridTableView::IsRecordHeightDependentOnFocus() const {
    // True only when records may differ in height and edit buttons show for the focused record
    // alone.
    return !IsEqualHeightRecords() && GetOptionsView()->GetShowEditButtons() == gsebForFocusedRecord;
}

bool TcxCustomGridTableView::GetItemSortByDisplayText(int itemIndex, bool defaultValue) const {
    return GetItem(itemIndex)->GetSortByDisplayText(defaultValue);
}

int TcxCustomGridTableView::GetDefaultActiveDetailIndex() const {
    TcxGridLevel* level = GetLevel();
    if (!level) return -1;
    // The first visible detail level is the default; no level or none visible gives -1.
    for (int i = 0; i < level->GetCount(); ++i)
        if (level->GetItem(i)->GetVisible()) return i;
    return -1;
}

TcxCustomGridRecord* TcxCustomGridTableView::GetMasterRecord() const {
    auto* master = dynamic_cast<TcxCustomGridTableView*>(GetMasterGridView());
    if (!master) return nullptr;
    const int index = GetMasterGridRecordIndex();
    // A null when the master is not a table view or the master row index is invalid.
    return master->GetViewData()->IsRowIndexValid(index) ? master->GetViewData()->GetRecord(index) : nullptr;
}

void TcxCustomGridTableView::LoadedLayoutChanged() {
    BeginUpdate();
    TcxCustomGridView::LoadedLayoutChanged();
    // The records are refreshed inside the same update as the base layout change.
    AllRecordsChanged();
    EndUpdate();
}

void TcxCustomGridTableView::AfterLoaded() {
    TcxCustomGridView::AfterLoaded();
    // After loading, the first item is focused if no item has the focus.
    if (!GetControllerLink()->GetFocusedItem()) GetControllerLink()->FocusFirstItem();
}

// ---- records: focus, selection and drawing ----

bool TcxCustomGridTableView::CanFocusRecord(TcxCustomGridRecord* record) {
    bool allow = true;
    // Allowed unless the handler clears the flag.
    if (OnCanFocusRecord) OnCanFocusRecord(this, record, allow);
    return allow;
}

bool TcxCustomGridTableView::CanSelectRecord(int rowIndex) {
    bool allow = true;
    if (OnCanSelectRecord)
        OnCanSelectRecord(this, GetViewData()->IsRowIndexValid(rowIndex) ? GetViewData()->GetRecord(rowIndex) : nullptr,
                          allow);
    return allow;
}

bool TcxCustomGridTableView::DrawSelection() const {
    // The focused view always draws the selection; any other view does so only when HideSelection
    // is off.
    return IsFocusedView() || !GetOptionsSelection()->GetHideSelection();
}

bool TcxCustomGridTableView::DrawRecordActive(TcxCustomGridRecord* record) const {
    return IsFocusedView() || record == GetControllerLink()->GetDragHighlightedRecord();
}

bool TcxCustomGridTableView::DrawRecordFocused(TcxCustomGridRecord* record) const {
    return record == GetControllerLink()->GetFocusedRecord() && IsFocusedView();
}

bool TcxCustomGridTableView::DrawRecordSelected(TcxCustomGridRecord* record) const {
    // A selected record draws selected in the focused view or under MultiSelect; the
    // drag-highlighted record always does.
    return (record->GetSelected() && (IsFocusedView() || GetOptionsSelection()->GetMultiSelect())) ||
           record == GetControllerLink()->GetDragHighlightedRecord();
}

bool TcxCustomGridTableView::DrawDataCellSelected(TcxCustomGridRecord* record, TcxCustomGridTableItem* item) const {
    // Records without focusable cells, or with no cells, draw every cell as selected.
    if (!record->CanFocusCells() || !record->HasCells()) return true;
    IcxGridTableControllerLink* controller = GetControllerLink();
    const bool focusedCell = record == controller->GetFocusedRecord() && item == controller->GetFocusedItem();
    // With InvertSelect every cell but the focused one shows selected; without it and without
    // MultiSelect only the focused cell can, and a focused cell being edited never does.
    if (GetOptionsSelection()->GetInvertSelect()) return !focusedCell;
    if (!GetOptionsSelection()->GetMultiSelect() && !focusedCell) return false;
    return !(focusedCell && item == controller->GetEditingItem());
}

void TcxCustomGridTableView::EditItemByIndex(int itemIndex, bool& done) {
    if (itemIndex < 0 || itemIndex >= GetItemCount()) return;
    GetItem(itemIndex)->SetEditing(true);
    // done is read back from the item, so it is false when editing did not begin.
    done = GetItem(itemIndex)->GetEditing();
}

bool TcxCustomGridTableView::DoEditing(TcxCustomGridTableItem* item) {
    bool allow = true;
    if (OnEditing) OnEditing(this, item, allow);
    return allow;
}

void TcxCustomGridTableView::DoFocusedItemChanged(TcxCustomGridTableItem* prev, TcxCustomGridTableItem* focused) {
    if (OnFocusedItemChanged) OnFocusedItemChanged(this, prev, focused);
}

void TcxCustomGridTableView::DoSelectionChanged() {
    if (OnSelectionChanged) OnSelectionChanged(this);
}

void TcxCustomGridTableView::DoTopRecordIndexChanged() {
    if (OnTopRecordIndexChanged) OnTopRecordIndexChanged(this);
}

void TcxCustomGridTableView::DoGetDragDropText(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                               std::string& text) {
    // The default text is the record's display text for the item's index, or empty without both;
    // the handler may then replace it.
    text = record && item ? record->GetDisplayText(item->GetIndex()) : std::string();
    if (OnGetDragDropText) OnGetDragDropText(this, record, item, text);
}

} // namespace zorvy
