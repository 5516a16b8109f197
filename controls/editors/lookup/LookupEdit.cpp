/*
 * Implements the lookup editor on top of the combo box: the properties object holds the display
 * column and incremental filtering and forwards list questions to virtual hooks, the lookup data
 * keeps the current key and moves the list's focus, filter and selection as the user types, steps
 * or opens the list, and the editor turns between displayed text and key around the combo box's
 * value flow. The properties carry a lock count; while it is non-zero, list data change
 * notifications are not passed on as Changed. OpenList and CloseList pair a LockListDataChanged
 * with its UnlockListDataChanged for as long as the list is open.
 */
#include "controls/editors/lookup/LookupEdit.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/Variants.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/lookup/LookupGrid.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"
#include "platform/win/VirtualKeys.h"

#include <algorithm>

namespace zorvy {

// ---- TcxCustomLookupEditProperties ----

TcxCustomLookupEditProperties::TcxCustomLookupEditProperties(TPersistent* owner)
    : TcxCustomComboBoxProperties(owner) {
    SetPopupHeight(0);
    SetPopupWidth(0);
    SetDropDownListStyle(lsEditFixedList);
    SetPopupAutoSize(false);
    SetPopupSizeable(false);
}

void TcxCustomLookupEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomLookupEditProperties*>(source);
    BeginChanges();
    // The guard closes the change batch even when the base Assign throws, so the batch count stays
    // balanced.
    TScopeGuard endChanges{[&] { EndChanges(); }};
    TcxCustomComboBoxProperties::Assign(source);
    if (other) {
        // A display column defined by a lookup field is kept rather than overwritten by the
        // source's.
        if (!IsDefinedByLookupField()) SetDisplayColumnIndex(other->displayColumnIndex_);
        incrementalFiltering_ = other->incrementalFiltering_;
    }
}

void TcxCustomLookupEditProperties::SetDisplayColumnIndex(int index) {
    // Examples: with 3 columns, 5 becomes 2 and -1 becomes 0; with no columns min gives -1 and max
    // lifts it to 0, so the stored index is never negative.
    index = std::max(std::min(index, GetListColumnCount() - 1), 0);
    if (index == displayColumnIndex_) return;
    displayColumnIndex_ = index;
    Changed();
}

int TcxCustomLookupEditProperties::GetEffectiveDisplayColumnIndex() const {
    const int index = GetDisplayColumnIndex();
    // With 3 columns a stored 4 yields 2; with no columns a stored 0 yields -1, which callers
    // treat as "no display column".
    return index < GetListColumnCount() ? index : GetListColumnCount() - 1;
}

void TcxCustomLookupEditProperties::CheckDisplayColumnIndex() {
    // With no columns this asks for -1, which clamps back to 0; if 0 is already stored, nothing
    // changes and Changed is not called.
    if (displayColumnIndex_ >= GetListColumnCount()) SetDisplayColumnIndex(GetListColumnCount() - 1);
}

TWinControl* TcxCustomLookupEditProperties::GetListControl() const {
    return GetListGrid();
}

void TcxCustomLookupEditProperties::DetachList() {
    if (TcxCustomLookupGrid* grid = GetListGrid()) grid->SetParent(nullptr);
}

int TcxCustomLookupEditProperties::FindByText(int columnIndex, const std::string& text, bool partial) {
    TcxCustomDataController* list = GetListDataController();
    // Returns -1 without a list data controller or for a negative column, before any search is
    // made.
    if (!list || columnIndex < 0 || columnIndex >= list->GetItemCount()) return -1;
    return list->FindRecordByText(0, columnIndex, true, false, partial, text);
}

std::string TcxCustomLookupEditProperties::GetDisplayText(const Variant&) {
    return {};
}

void TcxCustomLookupEditProperties::SubscribeToListData() {
    if (TcxCustomDataController* list = GetListDataController())
        list->AddDataChangedListener(this, [this](TObject* sender) { ListDataChanged(sender); });
}

void TcxCustomLookupEditProperties::UnsubscribeFromListData() {
    if (TcxCustomDataController* list = GetListDataController()) list->RemoveDataChangedListener(this);
}

bool TcxCustomLookupEditProperties::IsListDataChangeLocked() const {
    TcxCustomDataController* list = GetListDataController();
    return list && list->IsDataChangeLocked();
}

void TcxCustomLookupEditProperties::LockListDataChanged() {
    if (TcxCustomDataController* list = GetListDataController()) list->LockDataChanged();
}

void TcxCustomLookupEditProperties::UnlockListDataChanged() {
    if (TcxCustomDataController* list = GetListDataController()) list->UnlockDataChanged();
}

void TcxCustomLookupEditProperties::ListDataChanged(TObject*) {
    // listDataChanging_ stops re-entry while Changed runs, and locked properties or a locked list
    // swallow the notification entirely.
    if (listDataChanging_ || IsLocked() || IsListDataChangeLocked()) return;
    listDataChanging_ = true;
    TScopeGuard clear{[&] { listDataChanging_ = false; }};
    Changed();
}

int TcxCustomLookupEditProperties::GetCapabilities() const {
    // Per the header, UsesDefaultFormatting returns IsTextTheValue, so the extra capability bit is
    // added only when values are keys rather than plain text.
    return TcxCustomComboBoxProperties::GetCapabilities() | (UsesDefaultFormatting(false) ? 0 : 0x200);
}

void TcxCustomLookupEditProperties::ToDisplayValue(const Variant& value, Variant& displayValue, bool isEditing) {
    // The base conversion is used when the text is itself the value, or when a lookup field
    // supplies a cell's text outside editing; otherwise the key goes through GetDisplayText.
    if (IsTextTheValue() || (IsBoundToLookupField() && !isEditing)) {
        TcxCustomComboBoxProperties::ToDisplayValue(value, displayValue, isEditing);
        return;
    }
    displayValue = Variant(GetDisplayText(value));
}

bool TcxCustomLookupEditProperties::IsInLookupItems(const std::string& text) const {
    // FindByText is not const, so the const query casts away constness to call it.
    auto* self = const_cast<TcxCustomLookupEditProperties*>(this);
    const int column = GetEffectiveDisplayColumnIndex();
    return column >= 0 && GetListDataController() && self->FindByText(column, text, false) >= 0;
}

const TMetaClass* TcxCustomLookupEditProperties::GetLookupDataClass() const {
    return TcxCustomLookupEditLookupData::StaticClass();
}

bool TcxCustomLookupEditProperties::IsNavigationKey(std::uint16_t key, TShiftState shift) const {
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    // Alt with these keys is left to the combo box rather than treated as list navigation.
    case VK_DOWN: return !(shift & ssAlt);
    case VK_HOME:
    // Home and End move through the list only with Ctrl; without it they stay text-caret keys.
    case VK_END: return (shift & ssCtrl) != 0;
    default: return false;
    }
}

const TMetaClass* TcxCustomLookupEditProperties::GetEditControlClass() const {
    return TcxCustomLookupEdit::StaticClass();
}

TcxCustomEdit* TcxCustomLookupEditProperties::CreateEditControl(bool inplace) const {
    return new TcxCustomLookupEdit(nullptr, inplace, ClassType());
}

// ---- TcxCustomLookupEditLookupData ----

TcxCustomLookupEditLookupData::TcxCustomLookupEditLookupData(TPersistent* owner)
    : TcxCustomTextEditLookupData(owner) {}

TcxCustomLookupEdit* TcxCustomLookupEditLookupData::LookupEdit() const {
    // Yields null when the owner is not a lookup editor, which makes every accessor below null as
    // well.
    return dynamic_cast<TcxCustomLookupEdit*>(GetOwnerObject());
}

TcxCustomLookupEditProperties* TcxCustomLookupEditLookupData::LookupProperties() const {
    TcxCustomLookupEdit* edit = LookupEdit();
    return edit ? edit->GetLookupProperties() : nullptr;
}

TcxCustomDataController* TcxCustomLookupEditLookupData::ListData() const {
    TcxCustomLookupEditProperties* p = LookupProperties();
    return p ? p->GetListDataController() : nullptr;
}

void TcxCustomLookupEditLookupData::SetFocusedRowSelected(bool value) const {
    TcxCustomLookupEditProperties* p = LookupProperties();
    // The grid's own selection is preferred; without a grid the data controller's focused
    // selection is set directly.
    if (TcxCustomLookupGrid* grid = p ? p->GetListGrid() : nullptr)
        grid->SetFocusedRowSelected(value);
    else if (TcxCustomDataController* list = ListData())
        list->SetFocusedSelected(value);
}

std::string TcxCustomLookupEditLookupData::GetDisplayTextOfKey(const Variant& key) const {
    TcxCustomLookupEditProperties* p = LookupProperties();
    return p ? p->GetDisplayText(key) : std::string();
}

void TcxCustomLookupEditLookupData::SetCurrentKey(const Variant& key) {
    currentKey_ = key;
    SyncListToCurrentKey();
}

void TcxCustomLookupEditLookupData::SetCurrentKeyFromRecord(int recordIndex) {
    // A negative record index, meaning no row, stores the Null key; the list is not moved because
    // the caller has already focused the row.
    StoreCurrentKey(recordIndex < 0 ? Variant::Null() : Variant(recordIndex));
}

void TcxCustomLookupEditLookupData::LocateCurrentKey() {
    TcxCustomDataController* list = ListData();
    if (!list || currentKey_.IsNull()) return;
    int recordIndex = -1;
    try {
        // A key that does not convert to an integer leaves the list focus unchanged.
        recordIndex = currentKey_.AsInteger();
    } catch (const Exception&) {
        return;
    }
    // Out-of-range indexes are ignored, so a stale key never moves the focus.
    if (recordIndex >= 0 && recordIndex < list->GetRecordCount()) list->ChangeFocusedRecordIndex(recordIndex);
}

void TcxCustomLookupEditLookupData::SyncListToCurrentKey() {
    LocateCurrentKey();
    // After focusing, the list is scrolled so the row is visible.
    if (TcxCustomLookupEditProperties* p = LookupProperties()) p->MakeListFocusedRowVisible();
}

bool TcxCustomLookupEditLookupData::LocateText(const std::string& text) {
    TcxCustomLookupEditProperties* p = LookupProperties();
    TcxCustomDataController* list = ListData();
    const int column = p ? p->GetEffectiveDisplayColumnIndex() : -1;
    if (column < 0 || !list) return false;
    // Whole-text match (partial false), unlike the prefix search FindCompletion uses.
    const int recordIndex = p->FindByText(column, text, false);
    if (recordIndex < 0) {
        SetFocusedRowSelected(false);
        return false;
    }
    list->ChangeFocusedRecordIndex(recordIndex);
    SetCurrentKeyFromRecord(recordIndex);
    SetFocusedRowSelected(true);
    return true;
}

bool TcxCustomLookupEditLookupData::FindCompletion(std::string& text, std::string& tail, bool, bool) {
    tail.clear();
    TcxCustomLookupEditProperties* p = LookupProperties();
    // Held until return so list data changes caused by filtering are not turned into Changed
    // notifications.
    auto locked = LockProperties(p);
    TcxCustomDataController* list = ListData();
    const int column = p ? p->GetEffectiveDisplayColumnIndex() : -1;
    if (column < 0 || !list) return false;
    int recordIndex;
    // While the list is open with incremental filtering, the typed text narrows the list's rows;
    // otherwise only a prefix search is made.
    if (listOpen_ && p->UsesIncrementalFiltering()) {
        if (!text.empty()) {
            const std::string previous = list->GetIncrementalFilterText();
            recordIndex = list->ChangeIncrementalFilterText(column, text);
            // Only list texts are accepted: the list keeps the rows of what was typed before.
            if (recordIndex < 0 && p->GetDropDownListStyle() != lsEditList)
                list->ChangeIncrementalFilterText(column, previous);
        } else {
            // Empty text clears the filter, then a partial search with empty text picks the row to
            // focus.
            ResetIncrementalFilter();
            recordIndex = p->FindByText(column, {}, true);
        }
        // The filter may have changed the row count, so the open list's height is refitted.
        AdjustOpenListHeight();
    } else {
        recordIndex = p->FindByText(column, text, true);
    }
    if (recordIndex < 0) {
        SetFocusedRowSelected(false);
        return false;
    }
    list->ChangeFocusedRecordIndex(recordIndex);
    SetCurrentKeyFromRecord(recordIndex);
    const std::string found = list->GetDisplayText(recordIndex, column);
    // The typed part takes the row's own spelling: typed "ber" against "Berlin" gives text "Ber"
    // and tail "lin"; if the row's text were shorter than the typed text, the tail would be empty.
    const std::size_t typed = std::min(text.size(), found.size());
    text = found.substr(0, typed);
    tail = found.substr(typed);
    SetFocusedRowSelected(true);
    return true;
}

void TcxCustomLookupEditLookupData::StepItem(TcxEditLookupDirection direction, bool wrap) {
    TcxCustomLookupEditProperties* p = LookupProperties();
    TcxCustomDataController* list = ListData();
    // A non-null list implies non-null properties (ListData goes through them), so p is used below
    // without a check.
    if (!list || list->GetRecordCount() == 0) return;
    {
        auto locked = LockProperties(p);
        // Stepping moves over all rows, so any incremental filter is dropped first.
        ResetIncrementalFilter();
        AdjustOpenListHeight();
        // The moves below would otherwise raise data change notifications; the guard unlocks
        // before the focused record is read.
        p->LockListDataChanged();
        TScopeGuard unlock{[&] { p->UnlockListDataChanged(); }};
        switch (direction) {
        case eldFirst: list->GotoFirst(); break;
        case eldLast: list->GotoLast(); break;
        case eldNext:
        case eldPageDown:
            // Stepping starts from the current key's row rather than wherever the list focus was
            // left.
            SyncListToCurrentKey();
            // With wrap, Next at the end returns to the first row; Page Down moves by the
            // drop-down row count, e.g. 8 rows.
            if (wrap && list->IsEOF())
                list->GotoFirst();
            else if (direction == eldNext)
                list->GotoNext();
            else
                list->MoveBy(p->GetDropDownRows());
            break;
        case eldPrevious:
        case eldPageUp:
            SyncListToCurrentKey();
            if (wrap && list->IsBOF())
                list->GotoLast();
            else if (direction == eldPrevious)
                list->GotoPrev();
            else
                list->MoveBy(-p->GetDropDownRows());
            break;
        }
    }
    // Read after the locks end; a focus of -1 stores the Null key and leaves the selection
    // untouched.
    const int focused = list->GetFocusedRecordIndex();
    SetCurrentKeyFromRecord(focused);
    if (focused >= 0) SetFocusedRowSelected(true);
    FireSelectItem();
}

bool TcxCustomLookupEditLookupData::IsEmpty() const {
    TcxCustomLookupEditProperties* p = LookupProperties();
    TcxCustomDataController* list = ListData();
    // Empty means no properties, no display column, no list, or a list without records.
    return !(p && p->GetEffectiveDisplayColumnIndex() >= 0 && list && list->GetRecordCount() != 0);
}

bool TcxCustomLookupEditLookupData::ContainsText(const std::string& text) const {
    TcxCustomLookupEditProperties* p = LookupProperties();
    return p && p->IsInLookupItems(text);
}

void TcxCustomLookupEditLookupData::SyncWithEditText() {
    TcxCustomLookupEdit* edit = LookupEdit();
    // While the editor is requesting editing, the list is not resynced to its text.
    if (!edit || edit->IsRequestingEditing()) return;
    auto locked = LockProperties(LookupProperties());
    SyncListToText();
}

void TcxCustomLookupEditLookupData::SyncListToText() {
    TcxCustomLookupEditProperties* p = LookupProperties();
    TcxCustomLookupEdit* edit = LookupEdit();
    // Skipped while a list data change is being notified, to avoid moving the focus during it.
    if (!p || !edit || p->IsListDataChanging()) return;
    TcxCustomDataController* list = ListData();
    const std::string text = edit->ReadDisplayText();
    if (listOpen_ && p->UsesIncrementalFiltering() && list && list->UpdateIncrementalFilterText(text))
        AdjustOpenListHeight();
    const int column = p->GetEffectiveDisplayColumnIndex();
    bool matched = false;
    if (list && column >= 0) {
        const int focused = list->GetFocusedRecordIndex();
        // Case-insensitive comparison; while the list is open a matching focused row is kept, so
        // among two rows "Oak" the focused second one stays, whereas with the list closed the
        // search returns the first.
        matched = focused >= 0 && AnsiSameText(list->GetDisplayText(focused, column), text);
        if (!matched || !listOpen_) {
            const int recordIndex = p->FindByText(column, text, false);
            if (recordIndex >= 0) {
                list->ChangeFocusedRecordIndex(recordIndex);
                SetCurrentKeyFromRecord(recordIndex);
                matched = true;
            }
        }
    }
    // The row is shown selected only when some row's text equals the edit text.
    SetFocusedRowSelected(matched);
}

void TcxCustomLookupEditLookupData::OpenList() {
    TcxCustomLookupEditProperties* p = LookupProperties();
    TcxCustomLookupEdit* edit = LookupEdit();
    // Opening twice is ignored, so the lock taken below is taken once per open.
    if (!p || !edit || listOpen_) return;
    auto locked = LockProperties(p);
    // Held for as long as the list is open and released by CloseList.
    p->LockListDataChanged();
    p->SetListHandlers([this](TObject* sender, bool accept) { ListCloseUp(sender, accept); });
    TcxCustomEditStyle* style = edit->GetEffectiveStyle();
    p->PrepareListAppearance(edit->GetPopupLookAndFeel(), style->GetColor(), style->EffectiveFont());
    p->RememberListCursorPos();
    // Set before syncing because SyncListToText filters and keeps the focused row only when the
    // list is open.
    listOpen_ = true;
    SyncListToCurrentKey();
    SyncListToText();
}

void TcxCustomLookupEditLookupData::CloseList() {
    TcxCustomLookupEditProperties* p = LookupProperties();
    if (!p || !listOpen_) return;
    auto locked = LockProperties(p);
    // The filter is cleared before closing so the next open starts with all rows.
    ResetIncrementalFilter();
    listOpen_ = false;
    // An empty handler detaches the close-up handler installed by OpenList.
    p->SetListHandlers(nullptr);
    p->ReleaseListCapture();
    p->UnlockListDataChanged();
}

void TcxCustomLookupEditLookupData::ListCloseUp(TObject*, bool accept) {
    // Acceptance closes the popup as with Enter, otherwise as a cancel.
    if (TcxCustomLookupEdit* edit = LookupEdit()) edit->ClosePopup(accept ? crEnter : crCancel);
}

bool TcxCustomLookupEditLookupData::IsFocusedRowSelected() const {
    TcxCustomDataController* list = ListData();
    // True only for exactly one selected row that is also the focused row.
    return list && list->GetSelectedCount() == 1 && list->GetSelectedRowIndex(0) == list->GetFocusedRowIndex();
}

void TcxCustomLookupEditLookupData::TakeSelection() {
    TcxCustomDataController* list = ListData();
    // Without such a selection, closing the list keeps the current key.
    if (!IsFocusedRowSelected()) return;
    SetCurrentKeyFromRecord(list->GetFocusedRecordIndex());
    FireSelectItem();
}

void TcxCustomLookupEditLookupData::ResetIncrementalFilter() {
    if (TcxCustomDataController* list = ListData(); list && list->IsIncrementalFilterActive())
        list->ResetIncrementalFilter();
}

void TcxCustomLookupEditLookupData::AdjustOpenListHeight() {
    TcxCustomLookupEdit* edit = LookupEdit();
    TcxCustomLookupEditProperties* p = LookupProperties();
    TcxCustomDataController* list = ListData();
    if (!listOpen_ || !edit || !list || !edit->HasPopupWindow() || !edit->GetPopupWindow()->GetVisible()) return;
    // Example: 3 filtered rows with 8 drop-down rows gives 3; no rows still gives 1.
    const int rows = std::max(1, std::min(list->GetRowCount(), p->GetDropDownRows()));
    const int height = p->GetListHeightForRows(rows);
    TcxCustomLookupGrid* grid = p->GetListGrid();
    // The popup is refitted only when the grid's height differs, avoiding a relayout on every
    // keystroke.
    if (grid && grid->GetClientHeight() != height) edit->RefitOpenList();
}

TSize TcxCustomLookupEditLookupData::MeasureList(int, int) {
    TcxCustomLookupEditProperties* p = LookupProperties();
    if (!p) return {0, 0};
    int rows = p->GetDropDownRows();
    if (TcxCustomDataController* list = ListData()) rows = std::min(rows, list->GetRowCount());
    // The height is at least 1 even when the list has no rows or the hook returns 0.
    return {p->GetListWidth(), std::max(1, p->GetListHeightForRows(std::max(rows, 1)))};
}

bool TcxCustomLookupEditLookupData::AdjustListSize(TSize& size, int maxHeight) {
    TcxCustomLookupEditProperties* p = LookupProperties();
    // A positive maxHeight caps the height; the properties may then round it to whole rows through
    // FitListHeight.
    if (maxHeight > 0 && maxHeight < size.cy) size.cy = maxHeight;
    if (p && p->CanFitListHeight()) size.cy = p->FitListHeight(size.cy);
    return true;
}

void TcxCustomLookupEditLookupData::PrepareListBox(TWinControl* parent) {
    TcxCustomLookupEditProperties* p = LookupProperties();
    if (TcxCustomLookupGrid* grid = p ? p->GetListGrid() : nullptr) grid->SetParent(parent);
}

void TcxCustomLookupEditLookupData::SetListBounds(const TRect& r) {
    TcxCustomLookupEditProperties* p = LookupProperties();
    TcxCustomLookupGrid* grid = p ? p->GetListGrid() : nullptr;
    if (!grid) return;
    grid->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    // The handle is created before asking for the focused row to be made visible.
    grid->HandleNeeded();
    p->MakeListFocusedRowVisible();
}

bool TcxCustomLookupEditLookupData::IsScreenPointInList(TPoint screenPoint) const {
    TcxCustomLookupEditProperties* p = LookupProperties();
    TcxCustomLookupGrid* grid = p ? p->GetListGrid() : nullptr;
    // Points are tested only once the grid has a handle; the hook decides whether the client point
    // lies on a row.
    return grid && grid->HandleAllocated() && p->IsListPointOnRow(grid->ScreenToClient(screenPoint));
}

// ---- TcxCustomLookupEdit ----

TcxCustomLookupEdit::TcxCustomLookupEdit(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomComboBox(owner, inplace, propertiesClass) {}

TcxCustomLookupEdit::~TcxCustomLookupEdit() {
    TcxCustomLookupEditProperties* p = GetLookupProperties();
    TWinControl* list = p ? p->GetListControl() : nullptr;
    // Only a list parented to this editor's popup is detached; a list elsewhere is left where it
    // is.
    if (list && HasPopupWindow() && list->GetParent() == GetPopupWindow()) p->DetachList();
}

Variant TcxCustomLookupEdit::TextToEditValue(const Variant& displayValue) {
    TcxCustomLookupEditProperties* p = GetLookupProperties();
    // With text as the value, the displayed text is returned unchanged.
    if (p->IsTextTheValue()) return displayValue;
    TcxCustomLookupEditLookupData* data = GetLookupEditData();
    if (!data) return p->GetEmptyKey();
    const Variant key = data->GetCurrentKey();
    // While the text is still the current key's text, that key is kept, so a row that shares its
    // text with an earlier row is not replaced by the first one.
    if (VariantsEqual(Variant(data->GetDisplayTextOfKey(key)), displayValue)) return key;
    return data->LocateText(VarToStr(displayValue)) ? data->GetCurrentKey() : p->GetEmptyKey();
}

Variant TcxCustomLookupEdit::GetTypedValue() {
    return TextToEditValue(Variant(ReadDisplayText()));
}

void TcxCustomLookupEdit::ApplyDisplayValue(const Variant& value) {
    // A user's text is shown; validating it stores its key.
    if (IsUserChange()) {
        TcxCustomComboBox::ApplyDisplayValue(value);
        return;
    }
    // Programmatic values are shown, converted to a key and stored, and the editor is marked
    // unmodified.
    ShowDisplayValue(value);
    StoreEditValue(TextToEditValue(value));
    SetEditModified(false);
}

void TcxCustomLookupEdit::ShowEditValue() {
    // The text of the key shows without moving the current key to the first row of that text.
    const bool locked = IsLookupSyncLocked();
    {
        SetLookupSyncLocked(true);
        // The previous lock state is restored rather than cleared, so an outer lock stays in
        // force.
        TScopeGuard restoreLookupSyncLocked{[&] { SetLookupSyncLocked(locked); }};
        TcxCustomComboBox::ShowEditValue();
    }
    // The current key is set from the edit value only after the text has been shown.
    if (TcxCustomLookupEditLookupData* data = GetLookupEditData()) data->SetCurrentKey(GetEditValue());
}

void TcxCustomLookupEdit::DropDown() {
    TWeakLink<TcxCustomLookupEdit> self(this);
    TcxCustomComboBox::DropDown();
    // The base call may free this editor, emptying the weak link; typed input still pending keeps
    // the list where typing left it.
    if (!self || HasPendingInput()) return;
    if (TcxCustomLookupEditLookupData* data = GetLookupEditData()) data->SetCurrentKey(GetEditValue());
}

TWinControl* TcxCustomLookupEdit::GetPopupControl() {
    return GetLookupProperties()->GetListControl();
}

void TcxCustomLookupEdit::RefitOpenList() {
    // A popup sized by the user keeps its height; otherwise its height is reset before the popup
    // is laid out again.
    if (!GetPopupUserSized()) ResetPopupHeight();
    InitPopup();
}

void TcxCustomLookupEdit::TakeLookupSelection() {
    TcxCustomLookupEditLookupData* data = GetLookupEditData();
    // The current key's text is applied and then all of it selected.
    ApplyDisplayValue(Variant(data->GetDisplayTextOfKey(data->GetCurrentKey())));
    SelectAllText();
}

void TcxCustomLookupEdit::EnterEditor() {
    TcxCustomComboBox::EnterEditor();
    // On entry the list follows the text already in the editor.
    if (TcxCustomLookupEditLookupData* data = GetLookupEditData()) data->SyncWithEditText();
}

void TcxCustomLookupEdit::BeginValuePosting() {
    // Locked before the base call and unlocked after the base end, so list data changes stay
    // silent for the whole posting.
    GetLookupProperties()->Lock();
    TcxCustomComboBox::BeginValuePosting();
}

void TcxCustomLookupEdit::EndValuePosting() {
    TcxCustomComboBox::EndValuePosting();
    GetLookupProperties()->Unlock();
}

void TcxCustomLookupEdit::RepositoryItemChanging() {
    // The shared list grid is taken out of this editor's popup before the repository item changes.
    GetLookupProperties()->DetachList();
}

void TcxCustomLookupEdit::PopupShown() {
    TWeakLink<TcxCustomLookupEdit> self(this);
    TcxCustomComboBox::PopupShown();
    // The list is opened only if the base call left this editor alive.
    if (self) GetLookupEditData()->OpenList();
}

} // namespace zorvy
