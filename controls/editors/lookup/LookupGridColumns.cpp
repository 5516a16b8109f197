/*
 * Binds a lookup grid's options and columns to the grid and its data controller. Grid lines, row
 * selection and the header are kept in the options object, which calls the grid's Change(1) when
 * grid lines or the header change. Sorting style is kept as flag bits in the controller's options.
 * Each column adds itself as a controller item when it is made and removes itself when destroyed,
 * both inside a grid update so that one refresh follows. Column setters call Changed(false), which
 * the collection's Update turns into Change(1). Sort order and value type are read and written on
 * the controller item at the column's index, which SetIndex keeps aligned.
 */
#include "controls/editors/lookup/LookupGridColumns.h"

#include "controls/editors/lookup/LookupGrid.h"
#include "controls/editors/repository/EditDataRegisteredRepositoryItems.h"
#include "controls/editors/repository/EditRepositoryItems.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>

namespace zorvy {

// ---- TcxLookupGridOptions ----

TPersistent* TcxLookupGridOptions::GetOwner() const {
    return grid_;
}

void TcxLookupGridOptions::Assign(TPersistent* source) {
    // Any other source goes to the base Assign.
    auto* other = dynamic_cast<TcxLookupGridOptions*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Bracketing the copy means the several Changed calls lead to one refresh.
    if (grid_) grid_->BeginUpdate();
    SetAnsiSort(other->GetAnsiSort());
    SetCaseInsensitive(other->GetCaseInsensitive());
    ColumnSorting = other->ColumnSorting;
    // These public fields are copied directly and send no notice.
    FocusRowOnMouseMove = other->FocusRowOnMouseMove;
    SetGridLines(other->gridLines_);
    SetRowSelect(other->rowSelect_);
    SetShowHeader(other->showHeader_);
    if (grid_) grid_->EndUpdate();
}

bool TcxLookupGridOptions::GetControllerOption(unsigned option) const {
    return grid_ && (grid_->GetDataController()->GetOptions() & option) != 0;
}

void TcxLookupGridOptions::SetControllerOption(unsigned option, bool value) {
    if (!grid_) return;
    TcxCustomDataController* controller = grid_->GetDataController();
    // Sets or clears one bit and leaves the others. For example, options 0b101 with the 0b100 bit
    // cleared become 0b001.
    controller->SetOptions(value ? controller->GetOptions() | option : controller->GetOptions() & ~option);
}

bool TcxLookupGridOptions::GetAnsiSort() const {
    return GetControllerOption(dcoAnsiSort);
}

void TcxLookupGridOptions::SetAnsiSort(bool value) {
    SetControllerOption(dcoAnsiSort, value);
}

bool TcxLookupGridOptions::GetCaseInsensitive() const {
    return GetControllerOption(dcoCaseInsensitive);
}

void TcxLookupGridOptions::SetCaseInsensitive(bool value) {
    SetControllerOption(dcoCaseInsensitive, value);
}

void TcxLookupGridOptions::SetGridLines(TcxGridLines value) {
    if (gridLines_ == value) return;
    gridLines_ = value;
    Changed();
}

void TcxLookupGridOptions::SetRowSelect(bool value) {
    if (rowSelect_ == value) return;
    rowSelect_ = value;
    // This change neither calls Changed nor refreshes; turning it on clears the focused column,
    // which repaints the focused row.
    if (value && grid_) grid_->SetFocusedColumn(nullptr);
}

void TcxLookupGridOptions::SetShowHeader(bool value) {
    if (showHeader_ == value) return;
    showHeader_ = value;
    Changed();
}

void TcxLookupGridOptions::Changed() {
    // The grid refreshes before OnChanged listeners run.
    if (grid_) grid_->Change(1);
    if (OnChanged) OnChanged(this);
}

// ---- TcxLookupGridDefaultValuesProvider ----

TcxLookupGridColumn* TcxLookupGridDefaultValuesProvider::GetColumn() const {
    // The owner is the column that created this provider in GetDefaultValuesProvider.
    return dynamic_cast<TcxLookupGridColumn*>(GetOwner());
}

bool TcxLookupGridDefaultValuesProvider::HasDisplayFormat(bool) {
    TcxLookupGridColumn* column = GetColumn();
    TcxCustomLookupGrid* grid = column ? column->GetGrid() : nullptr;
    // An index past the controller's items gives false; otherwise it depends on whether that item
    // stores display text.
    return grid && column->GetIndex() < grid->GetDataController()->GetItemCount() &&
           grid->GetDataController()->GetItemTextStored(column->GetIndex());
}

// ---- TcxLookupGridColumn ----

// Joins the collection inside a grid update, so that the grid refreshes once the column has its
// data controller item.
TcxLookupGridColumn::TcxLookupGridColumn(TCollection* collection) : TCollectionItem(nullptr) {
    auto* columns = dynamic_cast<TcxLookupGridColumns*>(collection);
    TcxCustomLookupGrid* grid = columns ? columns->GetGrid() : nullptr;
    if (!grid) {
        SetCollection(collection);
        return;
    }
    grid->BeginUpdate();
    // The guard runs EndUpdate even if ColumnAdded throws, which keeps the lock count balanced.
    TScopeGuard endUpdate{[&] { grid->EndUpdate(); }};
    // Joining the collection first gives the column its index before it becomes a controller item.
    SetCollection(collection);
    grid->ColumnAdded(this);
}

TcxLookupGridColumn::~TcxLookupGridColumn() {
    TcxCustomLookupGrid* grid = GetGrid();
    // While the grid is being destroyed, the controller item is not removed; only the repository
    // listener is detached.
    if (grid && !grid->IsBeingDestroyed()) {
        grid->BeginUpdate();
        grid->ColumnRemoved(this);
        SetRepositoryItem(nullptr);
        SetCollection(nullptr);
        grid->EndUpdate();
    } else {
        SetRepositoryItem(nullptr);
    }
}

TcxCustomLookupGrid* TcxLookupGridColumn::GetGrid() const {
    auto* columns = dynamic_cast<TcxLookupGridColumns*>(GetCollection());
    return columns ? columns->GetGrid() : nullptr;
}

void TcxLookupGridColumn::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxLookupGridColumn*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    auto* columns = dynamic_cast<TcxLookupGridColumns*>(GetCollection());
    if (columns) columns->BeginUpdate();
    // Restoring defaults first means a caption or width that is unset on the source reverts to its
    // default instead of keeping the old value.
    RestoreDefaults();
    if (other->captionAssigned_) SetCaption(other->caption_);
    SetHeaderAlignment(other->headerAlignment_);
    SetMinWidth(other->minWidth_);
    SetFixed(other->fixed_);
    SetSorting(other->sorting_);
    // The sort order is read through the source's own grid, so a source without a grid gives
    // soNone.
    SetSortOrder(other->GetSortOrder());
    SetRepositoryItem(other->repositoryItem_);
    // The width is copied after the minimum, so SetWidth raises it to the copied minimum.
    if (other->widthAssigned_) SetWidth(other->width_);
    if (columns) columns->EndUpdate();
}

void TcxLookupGridColumn::SetIndex(int index) {
    TCollectionItem::SetIndex(index);
    // Moving a column renumbers the controller's items so they match the column order again.
    if (TcxCustomLookupGrid* grid = GetGrid()) grid->GetDataController()->UpdateItemIndexes();
}

void TcxLookupGridColumn::SetCaption(const std::string& value) {
    caption_ = value;
    // Even an empty caption marks the caption as stored.
    captionAssigned_ = true;
    Notify();
}

void TcxLookupGridColumn::SetFixed(bool value) {
    if (fixed_ == value) return;
    fixed_ = value;
    Notify();
}

void TcxLookupGridColumn::SetHeaderAlignment(TAlignment value) {
    if (headerAlignment_ == value) return;
    headerAlignment_ = value;
    Notify();
}

void TcxLookupGridColumn::SetMinWidth(int value) {
    // Example: a minimum of -5 becomes 0. With width_ 30 and a new minimum of 50, a stored width
    // becomes 50.
    value = std::max(value, 0);
    if (minWidth_ == value) return;
    minWidth_ = value;
    // Only a stored width is raised; an unstored width is computed from the minimum when read.
    if (widthAssigned_ && width_ < minWidth_) width_ = minWidth_;
    Notify();
}

void TcxLookupGridColumn::SetSorting(bool value) {
    if (sorting_ == value) return;
    sorting_ = value;
    Notify();
}

TcxDataSortOrder TcxLookupGridColumn::GetSortOrder() const {
    TcxCustomLookupGrid* grid = GetGrid();
    // A column that has no controller item yet reports soNone.
    if (!grid || GetIndex() >= grid->GetDataController()->GetItemCount()) return soNone;
    return grid->GetDataController()->GetItemSortOrder(GetIndex());
}

void TcxLookupGridColumn::SetSortOrder(TcxDataSortOrder value) {
    TcxCustomLookupGrid* grid = GetGrid();
    if (!grid || GetIndex() >= grid->GetDataController()->GetItemCount()) return;
    grid->GetDataController()->SetItemSortOrder(GetIndex(), value);
}

void TcxLookupGridColumn::SetRepositoryItem(TcxEditRepositoryItem* value) {
    if (repositoryItem_ == value) return;
    // The listener moves from the old item to the new one, so only the current item can call
    // ItemRemoved or ItemPropertiesChanged.
    if (repositoryItem_) repositoryItem_->RemoveListener(this);
    repositoryItem_ = value;
    if (repositoryItem_) repositoryItem_->AddListener(this);
    Notify();
}

int TcxLookupGridColumn::GetWidth() const {
    if (widthAssigned_) return width_;
    // Example: with no stored width, the default of 64 is raised to 80 when the minimum is 80.
    int width = GetDefaultWidth();
    AdjustWidth(width);
    return width;
}

void TcxLookupGridColumn::SetWidth(int value) {
    // Example: SetWidth(10) with a minimum of 20 stores 20.
    AdjustWidth(value);
    width_ = value;
    widthAssigned_ = true;
    Notify();
}

TcxCustomEditDefaultValuesProvider* TcxLookupGridColumn::GetDefaultValuesProvider() {
    // Created once on first use; the column owns it.
    if (!provider_)
        provider_.reset(CreateInstance<TcxCustomEditDefaultValuesProvider>(GetDefaultValuesProviderClass(), this));
    return provider_.get();
}

TcxCustomEditProperties* TcxLookupGridColumn::GetProperties() {
    TcxEditRepositoryItem* item = GetEffectiveRepositoryItem();
    return item ? item->GetProperties() : nullptr;
}

void TcxLookupGridColumn::AdjustWidth(int& width) const {
    width = std::max(width, minWidth_);
}

const TMetaClass* TcxLookupGridColumn::GetDefaultValuesProviderClass() const {
    return TcxLookupGridDefaultValuesProvider::StaticClass();
}

TcxValueTypeClass TcxLookupGridColumn::GetValueTypeClass() const {
    TcxCustomLookupGrid* grid = GetGrid();
    if (!grid) return nullptr;
    // Unlike the sort order calls, this passes the index to the controller without a range check.
    return grid->GetDataController()->GetItemValueTypeClass(GetIndex());
}

void TcxLookupGridColumn::SetValueTypeClass(TcxValueTypeClass value) {
    if (TcxCustomLookupGrid* grid = GetGrid()) grid->GetDataController()->ChangeValueTypeClass(GetIndex(), value);
}

TcxEditRepositoryItem* TcxLookupGridColumn::GetDefaultRepositoryItem() const {
    return GetEditDataRegisteredRepositoryItems()->GetDefaultRepositoryItem();
}

TFont* TcxLookupGridColumn::GetContentFont() const {
    TcxCustomLookupGrid* grid = GetGrid();
    return grid ? grid->GetViewInfo()->GetContentFont() : nullptr;
}

TcxEditRepositoryItem* TcxLookupGridColumn::GetDefaultOrInternalItem() {
    if (TcxEditRepositoryItem* item = GetDefaultRepositoryItem()) return item;
    // The fallback text item is created once and owned by the column.
    if (!internalItem_) internalItem_ = std::make_unique<TcxEditRepositoryTextItem>(nullptr);
    return internalItem_.get();
}

TcxEditRepositoryItem* TcxLookupGridColumn::GetEffectiveRepositoryItem() {
    return repositoryItem_ ? repositoryItem_ : GetDefaultOrInternalItem();
}

bool TcxLookupGridColumn::IsLast() const {
    // A column outside any collection is never the last column.
    return GetCollection() && GetIndex() == GetCollection()->GetCount() - 1;
}

void TcxLookupGridColumn::RestoreDefaults() {
    captionAssigned_ = false;
    widthAssigned_ = false;
    headerAlignment_ = taLeftJustify;
    minWidth_ = 20;
    fixed_ = false;
    sorting_ = true;
    // The sort order is not reset because it lives in the controller; caption_ and width_ keep
    // their values but are no longer used.
    Notify();
}

void TcxLookupGridColumn::ItemRemoved(TcxEditRepositoryItem*) {
    // Once the item is gone, dropping the reference makes the column use the default or internal
    // item.
    SetRepositoryItem(nullptr);
}

void TcxLookupGridColumn::ItemPropertiesChanged(TcxEditRepositoryItem*) {
    Notify();
}

// ---- TcxLookupGridColumns ----

TcxLookupGridColumns::TcxLookupGridColumns(TcxCustomLookupGrid* grid, const TMetaClass* columnClass)
    : TCollection(columnClass), grid_(grid) {}

TPersistent* TcxLookupGridColumns::GetOwner() const {
    return grid_;
}

void TcxLookupGridColumns::BeginUpdate() {
    TCollection::BeginUpdate();
    // The grid's update is skipped while the grid is being destroyed.
    if (grid_ && !grid_->IsBeingDestroyed()) grid_->BeginUpdate();
}

void TcxLookupGridColumns::EndUpdate() {
    TCollection::EndUpdate();
    if (grid_ && !grid_->IsBeingDestroyed()) grid_->EndUpdate();
}

void TcxLookupGridColumns::RestoreDefaults() {
    BeginUpdate();
    for (int i = 0; i < GetCount(); ++i)
        GetColumn(i)->RestoreDefaults();
    EndUpdate();
}

void TcxLookupGridColumns::Update(TCollectionItem*) {
    // Any column change requests a full refresh; while the grid loads, this is skipped and Loaded
    // refreshes once afterwards.
    if (grid_ && !grid_->IsBeingLoaded() && !grid_->IsBeingDestroyed()) grid_->Change(1);
}

} // namespace zorvy
