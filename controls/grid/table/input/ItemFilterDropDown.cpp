// The item filter drop-down: filling it from the item's entries, marking the entries of the current
// filter, applying a picked or marked entry; and the drop-down of recently used filters.
#include "controls/grid/table/input/ItemFilterDropDown.h"
#include "controls/grid/table/model/DataBinding.h"
#include "controls/grid/table/model/FilterOptions.h"
#include "controls/grid/table/model/FilterValueList.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/table/model/TableItem.h"
#include "controls/grid/table/model/TableView.h"

#include "controls/editors/buttons/PushButton.h"
#include "controls/foundation/graphics/Canvas.h"
#include "platform/classlib/Forms.h"
#include "platform/gdi/Colors.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

// Fills an item's filter drop-down from the item's data binding, which writes both the shown
// strings and a value list whose indexes match them row for row. A plain pick applies one entry.
// In multi-select mode a check either applies every checked entry at once or waits for the Apply
// Filter button, and the applied filter is then recorded as recently used. The list box asks the
// popup which rows take check boxes and draws recent-separator rows itself. The recent-filters
// popup lists the visible recently used filters and makes a picked one the data controller's
// filter criteria.
ZORVY_RESOURCESTRING(scxGridFilterApplyButtonCaption, "Apply Filter");

// ---- list box ----

TcxGridFilterPopupListBox::TcxGridFilterPopupListBox(TcxGridFilterPopup* popup) : TcxGridPopupListBox(popup) {}

TcxGridFilterPopup* TcxGridFilterPopupListBox::GetFilterPopup() const {
    return static_cast<TcxGridFilterPopup*>(GetPopup());
}

// A row has a check box only while checks are shown and its index lies within the value list;
// recent-separator rows never get one.
bool TcxGridFilterPopupListBox::HasCheck(int index) {
    TcxGridFilterValueList* list = GetFilterPopup()->GetValueList();
    return GetShowChecks() && index >= 0 && index < list->GetCount() &&
           list->GetItem(index).Kind != fvkRecentSeparator;
}

bool TcxGridFilterPopupListBox::IsItemCheckable(int index) {
    return GetFilterPopup()->IsCheckable(index);
}

bool TcxGridFilterPopupListBox::DoDrawItem(TcxCanvas* canvas, int index, TOwnerDrawState state, const TRect& rect) {
    TcxGridFilterValueList* list = GetFilterPopup()->GetValueList();
    // Out-of-range indexes and every row that is not a separator go to the base drawing; only
    // separators are drawn here and reported as drawn.
    if (index < 0 || index >= list->GetCount() || list->GetItem(index).Kind != fvkRecentSeparator)
        return TcxGridPopupListBox::DoDrawItem(canvas, index, state, rect);
    canvas->CurrentBrush()->SetColor(clWindow);
    canvas->GetCanvas()->FillRect(rect);
    // Two lines two pixels apart are centred in the row; for a row from 10 to 30, y is (10 + 30 -
    // 3) / 2 = 18, so the lines are at 18 and 20.
    const int y = (rect.Top + rect.Bottom - 3) / 2;
    canvas->CurrentPen()->SetColor(clBtnShadow);
    for (int line : {y, y + 2}) {
        canvas->GetCanvas()->MoveTo(rect.Left, line);
        canvas->GetCanvas()->LineTo(rect.Right, line);
    }
    return true;
}

// ---- filter popup ----

TcxGridFilterPopup::TcxGridFilterPopup(TcxCustomGridView* gridView) : TcxCustomGridPopup(gridView) {
    HorzAlignment = phaRight;
    valueList_ = GetTableView()->GetViewData()->CreateFilterValueList();
    listBox_ = new TcxGridFilterPopupListBox(this);
    listBox_->OnAction = [this](TcxGridPopupListBox*, int index) { ListAction(index); };
    applyButton_ = new TcxButton(this);
    applyButton_->SetCaption(ResolveResourceString(scxGridFilterApplyButtonCaption));
    applyButton_->GetLookAndFeel()->SetMaster(gridView->GetLookAndFeel());
    applyButton_->SetParentFont(true);
    applyButton_->OnClick = [this](TObject*) { ApplyButtonClick(); };
}

TcxGridFilterPopup::~TcxGridFilterPopup() = default;

TcxCustomGridTableView* TcxGridFilterPopup::GetTableView() const {
    return static_cast<TcxCustomGridTableView*>(GetGridView());
}

void TcxGridFilterPopup::InitializePopup() {
    // The owner that opened the popup names the item; an owner without the host interface leaves
    // item_ nil, so the lists stay empty and nothing is applied.
    auto* host = dynamic_cast<IcxGridFilterPopupHost*>(GetGridOwner());
    item_ = host ? host->GetFilterPopupItem() : nullptr;
    // The hourglass shows while the list is filled, and the guard restores the earlier cursor on
    // every way out of the block, an exception included.
    const TCursor cursor = Screen->GetCursor();
    {
        Screen->SetCursor(crHourGlass);
        TScopeGuard restoreCursor{[cursor] { Screen->SetCursor(cursor); }};
        TcxCustomGridPopup::InitializePopup();
        InitItems();
        AdjustButton();
    }
    // Each opening starts with the Apply button disabled until a check changes.
    changedByCheck_ = false;
    UpdateButtonEnabled();
}

void TcxGridFilterPopup::InitItems() {
    FillListBoxItems();
    InitListBox();
    // The list box receives the strings just filled, so row i matches value-list entry i.
    listBox_->GetItems()->Assign(&strings_);
    TcxGridIndexes checked;
    if (IsMultiSelect()) GetCheckedIndexes(checked);
    // When rows are checked there is no single current row; otherwise the row that matches the
    // item's current criteria is selected, or -1 when none matches.
    listBox_->SetItemIndex(checked.empty() ? GetItemIndex() : -1);
    listBox_->SetCheckedIndexes(checked);
    listBox_->AdjustSize(nullptr);
}

void TcxGridFilterPopup::FillListBoxItems() {
    strings_.Clear();
    // Both lists are cleared together so their indexes stay in step; with no item they stay empty.
    valueList_->Clear();
    if (item_) item_->GetDataBinding()->GetFilterStrings(&strings_, valueList_.get());
}

void TcxGridFilterPopup::InitListBox() {
    TcxGridItemFilterPopupOptions* options = GetTableView()->GetFiltering()->GetColumnPopup();
    listBox_->VisibleLineLimit = options->GetMaxDropDownItemCount();
    listBox_->MaxWidth = options->GetDropDownWidth();
    listBox_->SetShowChecks(IsMultiSelect());
}

bool TcxGridFilterPopup::IsApplyImmediately() const {
    return GetTableView()->GetFiltering()->GetColumnPopup()->GetApplyMultiSelectChanges() == fpacImmediately;
}

bool TcxGridFilterPopup::IsMultiSelect() const {
    return item_ && item_->IsFilterPopupMultiSelect();
}

bool TcxGridFilterPopup::IsCheckable(int index) const {
    // Out-of-range indexes such as -1 are not checkable, and of the entry kinds only blanks, plain
    // values and date ranges are.
    if (index < 0 || index >= valueList_->GetCount()) return false;
    const TcxFilterValueKind kind = valueList_->GetItem(index).Kind;
    return kind == fvkBlanks || kind == fvkValue || kind == fvkDateRange;
}

void TcxGridFilterPopup::GetCheckedIndexes(TcxGridIndexes& indexes) {
    indexes.clear();
    if (!item_) return;
    TcxGridIndexes active;
    item_->GetDataBinding()->GetFilterActiveValueIndexes(valueList_.get(), active);
    // Active indexes of other kinds are dropped, so the list box only marks rows that can hold a
    // check.
    for (int index : active)
        if (IsCheckable(index)) indexes.push_back(index);
}

int TcxGridFilterPopup::GetItemIndex() {
    return item_ ? valueList_->GetIndexByCriteriaItem(item_->GetDataBinding()->GetFilterCriteriaItem()) : -1;
}

void TcxGridFilterPopup::AdjustButton() {
    // Without a visible button (single select, or multi-select applied at once) the button is
    // taken off the popup.
    if (!IsButtonVisible()) {
        applyButton_->SetParent(nullptr);
        return;
    }
    TcxCanvas* canvas = ScreenCanvasInstance();
    canvas->AssignFont(GetFont());
    applyButton_->SetParent(this);
    // The button sits right under the list and is as wide as it; its height is one text line of
    // the popup's font plus 10.
    applyButton_->SetBounds(listBox_->GetLeft(), listBox_->GetTop() + listBox_->GetHeight(), listBox_->GetWidth(),
                            canvas->MeasureTextHeight("Qq") + 10);
}

void TcxGridFilterPopup::UpdateButtonEnabled() {
    applyButton_->SetEnabled(changedByCheck_);
}

void TcxGridFilterPopup::ApplyCheckedIndexes(const TcxGridIndexes& indexes) {
    if (item_) item_->GetDataBinding()->ApplyFilterValueIndexes(valueList_.get(), indexes);
}

void TcxGridFilterPopup::ApplyItemIndex(int index) {
    if (!item_ || index < 0 || index >= valueList_->GetCount()) return;
    const TcxFilterValueKind kind = valueList_->GetItem(index).Kind;
    // The picked entry becomes the item's filter; custom and user entries are kept out of the
    // recent filters.
    valueList_->ApplyFilter(item_, index, true, true, nullptr);
    if (kind != fvkCustom && kind != fvkUser) GetTableView()->GetFiltering()->AddFilterToMRUItems();
}

void TcxGridFilterPopup::ListAction(int index) {
    // In multi-select mode a checkable row toggles its check: with immediate apply, the full set
    // of checked rows becomes the filter at once, otherwise only the Apply button is enabled. Any
    // other row is applied as a single pick.
    if (IsMultiSelect() && IsCheckable(index)) {
        if (IsApplyImmediately()) ApplyCheckedIndexes(listBox_->GetCheckedIndexes());
        changedByCheck_ = true;
        UpdateButtonEnabled();
    } else {
        ApplyItemIndex(index);
    }
}

void TcxGridFilterPopup::ApplyButtonClick() {
    // The checked indexes are read before the popup closes, and the filter is applied after it has
    // closed.
    const TcxGridIndexes indexes = listBox_->GetCheckedIndexes();
    ClosePopup();
    ApplyCheckedIndexes(indexes);
    GetTableView()->GetFiltering()->AddFilterToMRUItems();
}

void TcxGridFilterPopup::NotifyClosed() {
    // Checks applied at once are recorded as a recent filter a single time, when the popup closes,
    // rather than at each check; the flag is read before it is cleared.
    const bool addToRecent = changedByCheck_ && IsApplyImmediately();
    changedByCheck_ = false;
    listBox_->SetPressedIndex(-1);
    TcxCustomGridPopup::NotifyClosed();
    if (addToRecent) GetTableView()->GetFiltering()->AddFilterToMRUItems();
}

// ---- recent filters popup ----

TcxGridFilterMRUItemsPopup::TcxGridFilterMRUItemsPopup(TcxCustomGridView* gridView)
    : TcxCustomGridPopup(gridView) {
    listBox_ = new TcxGridPopupListBox(this);
    listBox_->OnAction = [this](TcxGridPopupListBox*, int index) { ApplyItem(index); };
}

TcxCustomGridTableView* TcxGridFilterMRUItemsPopup::GetTableView() const {
    return static_cast<TcxCustomGridTableView*>(GetGridView());
}

void TcxGridFilterMRUItemsPopup::InitializePopup() {
    TcxCustomGridPopup::InitializePopup();
    listBox_->VerticalTextOffset = 2;
    listBox_->VisibleLineLimit = GetTableView()->GetFilterBox()->GetMRUItemsListDropDownCount();
    FillItems(listBox_->GetItems());
    listBox_->SetItemIndex(-1);
    listBox_->AdjustSize(nullptr);
}

void TcxGridFilterMRUItemsPopup::FillItems(TStrings* strings) {
    TcxGridFilterMRUItems* items = GetTableView()->GetFiltering()->GetMRUItems();
    // The visible entries are refreshed before reading, so row i of the list is visible entry i
    // when a click arrives.
    items->RefreshVisibleItems();
    strings->BeginUpdate();
    strings->Clear();
    for (int i = 0; i < items->GetVisibleCount(); ++i) strings->Add(items->GetVisibleItem(i)->GetCaption());
    strings->EndUpdate();
}

void TcxGridFilterMRUItemsPopup::ApplyItem(int index) {
    TcxGridFilterMRUItems* items = GetTableView()->GetFiltering()->GetMRUItems();
    // A click outside the visible entries, such as -1, does nothing.
    if (index < 0 || index >= items->GetVisibleCount()) return;
    // The entry's filter replaces the data controller's criteria, and the now-current filter is
    // then recorded as recently used.
    GetTableView()->GetDataController()->GetFilter().AssignCriteria(items->GetVisibleItem(index)->GetFilter());
    GetTableView()->GetFiltering()->AddFilterToMRUItems();
}

} // namespace zorvy
