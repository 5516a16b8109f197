// The focused item and record of a table view, the keys and mouse presses that move between them,
// and the records it creates and deletes.
// Sections: focused item; focused record; permissions; creating and deleting records; keys; mouse; editing.
#include "controls/grid/table/input/TableController.h"

#include "controls/datacontroller/DataController.h"
#include "controls/foundation/services/Timers.h"
#include "controls/editors/framework/Edit.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/table/input/EditingController.h"
#include "controls/grid/table/input/ItemFilterDropDown.h"
#include "controls/grid/table/input/TableItemMoving.h"
#include "controls/grid/table/model/TableView.h"
#include "controls/grid/view/GridSite.h"
#include "controls/grid/view/HitTests.h"
#include "controls/grid/view/ViewInfo.h"
#include "platform/classlib/Forms.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/ResourceStrings.h"

namespace zorvy {

// Keeps the focused item and focused record of a table view and moves them in response to keys,
// mouse presses and navigation calls, relying on the data controller for row focus, posting,
// cancelling, appending, inserting and deleting. The editing controller is created on first use
// and holds the in-place editor; changes of focus and of record hide that editor, while layout,
// paint and focus events keep it placed and shown. A listener link wraps calls that can fire
// events, and each later step checks the link first, because the view may be gone by then.
// Permissions combine the data controller's edit operations with the view's data options.
ZORVY_RESOURCESTRING(scxGridDeletingConfirmationCaption, "Confirm");
ZORVY_RESOURCESTRING(scxGridDeletingFocusedConfirmationText, "Delete record?");
ZORVY_RESOURCESTRING(scxGridDeletingSelectedConfirmationText, "Delete all selected records?");

namespace {

constexpr std::uint16_t TableKeyTab = 9, TableKeyEnter = 13, TableKeyEscape = 27, TableKeyPageUp = 33,
                        TableKeyPageDown = 34, TableKeyLeft = 37, TableKeyUp = 38, TableKeyRight = 39,
                        TableKeyDown = 40, TableKeyInsert = 45, TableKeyDelete = 46, TableKeyA = 65, TableKeyC = 67;
// Only Shift, Ctrl and Alt count when key handling compares modifier sets, so mouse-button and
// double-click flags in the shift state do not spoil a match.
constexpr TShiftState TableModifiers = ssShift | ssCtrl | ssAlt;

TShiftState ModifiersOf(TShiftState shift) {
    return shift & TableModifiers;
}

using EditState = TcxCustomDataController::TcxDataControllerEditStateFlag;
using EditOperation = TcxCustomDataController::TcxDataControllerEditOperation;

} // namespace

TcxCustomGridTableController::TcxCustomGridTableController(TcxCustomGridView* gridView)
    : TcxCustomGridController(gridView) {}

// The pending deferred action is stopped before the popups are freed.
TcxCustomGridTableController::~TcxCustomGridTableController() {
    StopDeferredAction();
    itemsCustomizationPopup_.reset();
    filterMRUItemsPopup_.reset();
    filterPopup_.reset();
}

// Created on first request from the class that GetEditingControllerClass names, so a subclass can
// supply its own; const callers trigger the creation too, hence the const_cast on the owner passed
// in.
TcxGridEditingController* TcxCustomGridTableController::GetEditingController() const {
    if (!editingController_)
        editingController_.reset(CreateInstance<TcxGridEditingController>(
            GetEditingControllerClass(), const_cast<TcxCustomGridTableController*>(this)));
    return editingController_.get();
}

const TMetaClass* TcxCustomGridTableController::GetEditingControllerClass() const {
    return TcxGridEditingController::StaticClass();
}

TcxCustomGridTableView* TcxCustomGridTableController::GetGridView() const {
    return static_cast<TcxCustomGridTableView*>(TcxGridViewHandler::GetGridView());
}

// ---- focused item ----

int TcxCustomGridTableController::GetFocusedItemIndex() const {
    return focusedItem_ ? focusedItem_->GetVisibleIndex() : -1;
}

// A value that cannot take focus in the focused record is ignored, and refocusing the same item
// only scrolls it into view. Otherwise an open editor is accepted and hidden first, unless the
// editing controller is itself setting the editing item.
void TcxCustomGridTableController::SetFocusedItem(TcxCustomGridTableItem* value) {
    if (value && !value->CanFocus(GetFocusedRecord())) return;
    if (value == focusedItem_) {
        MakeItemVisible(value);
        return;
    }
    if (GetEditingController()->IsEditing() && !GetEditingController()->IsEditingItemSetting()) GetEditingController()->HideEdit(true);
    TcxCustomGridTableItem* prev = focusedItem_;
    focusedItem_ = value;
    TcxCustomGridTableView* view = GetGridView();
    // While the view is loading or being destroyed only the field changes: events, repainting and
    // scrolling are skipped, but the auto-edit check at the end still runs.
    if (!view->HasState(csLoading) && !view->IsBeingDestroyed()) {
        editOnMouseUp_ = false;
        CancelIncSearching();
        MakeFocusedItemVisible();
        if (TcxCustomGridRecord* record = GetFocusedRecord()) {
            if (prev) record->Invalidate(prev);
            if (value) record->Invalidate(value);
        }
        // Navigators refresh only when focus goes from no item to an item, or the other way.
        if (!prev || !value) view->RefreshNavigators();
        view->DoFocusedItemChanged(prev, value);
    }
    CheckAutoEdit();
}

// Scans the visible items from visibleIndex in the given direction, cycling when asked, for one
// that can take focus in record; wrapped reports whether the scan passed an end, and the result is
// -1 when nothing is found.
int TcxCustomGridTableController::FindNextItem(int visibleIndex, bool goForward, TcxCustomGridRecord* record,
                                               bool& wrapped, bool cycle) {
    TcxCustomGridTableView* view = GetGridView();
    int index = -1;
    const bool found = FindRecordIndex(
        visibleIndex, view->GetVisibleItemCount(), goForward, cycle,
        [&](int i) { return view->GetVisibleItem(i)->CanFocus(record); }, index, wrapped);
    return found ? index : -1;
}

TcxCustomGridTableItem* TcxCustomGridTableController::FindNextItem(int visibleIndex, bool goForward, bool cycle) {
    bool wrapped = false;
    const int index = FindNextItem(visibleIndex, goForward, GetFocusedRecord(), wrapped, cycle);
    return index == -1 ? nullptr : GetGridView()->GetVisibleItem(index);
}

// Searching forward from -1 without cycling finds the first focusable visible item.
bool TcxCustomGridTableController::FocusFirstItem() {
    return FocusNextItem(-1, true, false);
}

// Subclasses may refuse a found index; here any found item is accepted.
bool TcxCustomGridTableController::CanFocusNextItem(int, int foundIndex, bool, bool, bool) {
    return foundIndex != -1;
}

bool TcxCustomGridTableController::FocusNextItem(int visibleIndex, bool goForward, bool cycle,
                                                 bool goToNextRecordOnCycle) {
    bool wrapped = false;
    // Cycling is turned on whenever moving to the next record on cycle is asked for, so that a
    // wrap can be detected.
    const int index =
        FindNextItem(visibleIndex, goForward, GetFocusedRecord(), wrapped, cycle || goToNextRecordOnCycle);
    if (!CanFocusNextItem(visibleIndex, index, goForward, cycle, goToNextRecordOnCycle)) return false;
    bool result = true;
    // After a wrap that should change records, a new-item record is posted and the new-item record
    // is focused again. Any other record moves focus to the next record, which must have focusable
    // cells before the found item is focused; e.g. Tab on the last cell goes to the first cell of
    // the next record.
    if (wrapped && goToNextRecordOnCycle) {
        TcxCustomDataController* data = GetDataController();
        TcxCustomGridRecord* record = GetFocusedRecord();
        if (record && record->IsNewItemRecord()) {
            data->Post();
            SetFocusedRecord(GetGridView()->GetViewData()->GetNewItemRecord());
        } else {
            result = MoveFocus(GetFocusedRowIndex(), goForward) && FocusedRecordHasCells(true);
        }
    }
    if (result) SetFocusedItem(GetGridView()->GetVisibleItem(index));
    return result;
}

bool TcxCustomGridTableController::FocusNextCell(bool goForward, bool stayInRecord, bool cycle) {
    const bool focusCellOnCycle = GetGridView()->GetOptionsBehavior()->GetFocusCellOnCycle();
    // With focusable cells the move stays among items, and crosses into another record only when
    // both cycle and FocusCellOnCycle hold. Without such cells, focus moves to the next record
    // and, if that record has cells, to an item found from -1 with cycling.
    if (FocusedRecordHasCells(true))
        return FocusNextItem(GetFocusedItemIndex(), goForward, false, cycle && focusCellOnCycle);
    if (stayInRecord || !focusCellOnCycle) return false;
    const bool moved = MoveFocus(GetFocusedRowIndex(), goForward);
    if (moved && FocusedRecordHasCells(true)) FocusNextItem(-1, goForward, true);
    return moved;
}

// A removed item stops being edited, with no events fired, and stops being focused, so neither
// controller still points at it.
void TcxCustomGridTableController::ItemRemoved(TcxCustomGridTableItem* item) {
    if (GetEditingController()->GetEditingItem() == item) GetEditingController()->DropEditingItem();
    if (focusedItem_ == item) focusedItem_ = nullptr;
}

// ---- focused record ----

int TcxCustomGridTableController::GetFocusedRowIndex() const {
    return GetDataController()->GetFocusedRowIndex();
}

// A valid row whose record cannot take focus is refused; an invalid row such as -1 is passed to
// the data controller unchecked.
bool TcxCustomGridTableController::FocusRowIndex(int rowIndex) {
    TcxCustomGridTableViewData* viewData = GetGridView()->GetViewData();
    if (viewData->IsRowIndexValid(rowIndex) && !viewData->GetRecord(rowIndex)->CanFocus()) return false;
    const int prev = GetFocusedRowIndex();
    if (!GetDataController()->ChangeFocusedRowIndex(rowIndex)) return false;
    // While the focused record is synchronizing, refocusing the same row still scrolls it into
    // view, and having a focused record also focuses the view.
    if (focusedRecordSynchronizing_) {
        if (rowIndex == prev) CheckFocusedRecord();
        if (GetFocusedRecord()) GetGridView()->SetFocused(true);
    }
    return true;
}

bool TcxCustomGridTableController::FocusRecordIndex(int rowIndex, bool syncSelection) {
    // The result compares the rows afterwards, so it reports whether the row is really focused;
    // the selection is synced even when the move failed.
    FocusRowIndex(rowIndex);
    const bool result = GetFocusedRowIndex() == rowIndex;
    if (syncSelection) SyncSelection();
    return result;
}

TcxCustomGridRecord* TcxCustomGridTableController::GetFocusedRecord() const {
    TcxCustomGridTableViewData* viewData = GetGridView()->GetViewData();
    const int rowIndex = GetFocusedRowIndex();
    // Nil when there is no view data or the focused row index is out of range, e.g. -1.
    return viewData && viewData->IsRowIndexValid(rowIndex) ? viewData->GetRecord(rowIndex) : nullptr;
}

void TcxCustomGridTableController::SetFocusedRecord(TcxCustomGridRecord* value) {
    FocusRowIndex(value ? value->GetIndex() : -1);
}

bool TcxCustomGridTableController::FocusedRecordHasCells(bool checkCellFocusing) const {
    TcxCustomGridRecord* record = GetFocusedRecord();
    return record && record->HasCells() && (!checkCellFocusing || record->CanFocusCells());
}

bool TcxCustomGridTableController::IsAtFirstRecord() const {
    // In grid mode the answer is the data controller's BOF; otherwise it is true when no focusable
    // record lies before the focused row.
    if (GetDataController()->IsGridMode()) return GetDataController()->IsBOF();
    return FindNextFocusableRecordIndex(GetFocusedRowIndex(), false, false) == -1;
}

bool TcxCustomGridTableController::IsAtLastRecord() const {
    if (GetDataController()->IsGridMode()) return GetDataController()->IsEOF();
    return FindNextFocusableRecordIndex(GetFocusedRowIndex(), true, false) == -1;
}

bool TcxCustomGridTableController::FocusFirstRecord(bool syncSelection) {
    return MoveFocusedRecord(-1, true, syncSelection);
}

bool TcxCustomGridTableController::FocusLastRecord(bool syncSelection) {
    // Searches backward from -1 with wrap on; in grid mode this also makes MoveFocus go to the
    // last data row first.
    return MoveFocusedRecord(-1, false, syncSelection, true);
}

bool TcxCustomGridTableController::FocusNextRecord(bool syncSelection) {
    return MoveFocusedRecord(GetFocusedRowIndex(), true, syncSelection);
}

bool TcxCustomGridTableController::FocusPrevRecord(bool syncSelection) {
    return MoveFocusedRecord(GetFocusedRowIndex(), false, syncSelection);
}

bool TcxCustomGridTableController::MoveFocusedRecord(int fromRow, bool goForward, bool syncSelection, bool wrap) {
    const bool result = MoveFocus(fromRow, goForward, wrap);
    if (result && syncSelection) SyncSelection();
    return result;
}

int TcxCustomGridTableController::FindNextFocusableRecordIndex(int fromRow, bool goForward, bool wrap) const {
    TcxCustomGridTableViewData* viewData = GetGridView()->GetViewData();
    int index = -1;
    bool wrapped = false;
    const bool found = FindRecordIndex(
        fromRow, viewData->GetRecordCount(), goForward, wrap,
        [viewData](int i) { return viewData->GetRecord(i)->CanFocus(); }, index, wrapped);
    return found ? index : -1;
}

// Runs before the focus leaves a record that is being edited, and writes the editor's value first.
// An inserted record is cancelled instead of moved when going forward before the end or backward
// at the end, and done tells MoveFocus the move is complete. A modified record is posted, and
// fromRow is then read again from the focused row, which posting may have changed.
void TcxCustomGridTableController::PrepareRecordChange(int& fromRow, bool goForward, bool& done) {
    TcxCustomDataController* data = GetDataController();
    if (!data->IsEditing()) return;
    GetEditingController()->UpdateValue();
    const unsigned state = data->GetEditState();
    if (state == EditState::dceInsert) {
        const bool atEnd = data->IsEOF();
        if ((goForward && !atEnd) || (!goForward && atEnd)) {
            data->Cancel();
            done = true;
        }
    } else if (state & EditState::dceModified) {
        data->Post();
        fromRow = GetFocusedRowIndex();
    }
}

bool TcxCustomGridTableController::MoveFocus(int fromRow, bool goForward, bool wrap) {
    TcxCustomGridTableView* view = GetGridView();
    // The link tells whether events fired while posting or focusing destroyed the view.
    std::unique_ptr<TcxGridListenerLink> link(view->CreateListenerLink());
    TcxCustomGrid* grid = view->GetGrid();
    TcxCustomGridView* prevFocusedView = grid ? grid->GetFocusedView() : nullptr;
    TcxCustomGridRecord* prevRecord = GetFocusedRecord();
    bool done = false;
    PrepareRecordChange(fromRow, goForward, done);
    if (!link->GetGridView()) return false;
    if (done) return true;
    TcxCustomDataController* data = GetDataController();
    // In grid mode a move from -1 first puts the data on its first row, or on its last when going
    // backward with wrap.
    if (data->IsGridMode() && fromRow == -1) {
        if (goForward)
            data->GotoFirst();
        else if (wrap)
            data->GotoLast();
    }
    TcxCustomGridRecord* target = nullptr;
    // A master view going forward enters the first focusable child of the start record before
    // moving to the next record; going backward, the found record's last focusable child is used.
    if (goForward && view->IsMaster() && fromRow != -1)
        if (TcxCustomGridRecord* start = view->GetViewData()->FindRecord(fromRow)) target = start->FindFirstFocusableChild();
    if (!target) {
        const int index = FindNextFocusableRecordIndex(fromRow, goForward, wrap);
        if (index == -1) {
            // Past the last record, a new record is appended when the data allows it and no insert
            // is already open; a detail view going backward from its first record hands focus to
            // its master record.
            if (goForward && CanAppend(false) && !(data->GetEditState() & EditState::dceInsert)) {
                CreateNewRecord(true);
                return true;
            }
            if (view->IsDetail() && !goForward) target = view->GetMasterRecord();
            if (!target) return false;
        } else {
            target = view->GetViewData()->GetRecord(index);
            if (!goForward && view->IsMaster())
                if (TcxCustomGridRecord* child = target->FindLastFocusableChild(true)) target = child;
        }
    }
    const int before = GetFocusedRowIndex();
    target->SetFocused(true);
    // The move counts when the row changed or the target reports focus, and only while the view
    // still exists.
    const bool moved = link->GetGridView() && (GetFocusedRowIndex() != before || target->GetFocused());
    // When focus ended up in another view, the record left behind in this view may lose its
    // selection, and the newly focused table view syncs its own selection.
    if (moved && grid && grid->GetFocusedView() != prevFocusedView) {
        if (prevRecord && prevFocusedView == view) CheckUnselectOnExit(prevRecord);
        if (auto* focusedTable = dynamic_cast<TcxCustomGridTableView*>(grid->GetFocusedView()))
            focusedTable->GetController()->SyncSelection();
    }
    return moved;
}

// A record change clears a pending edit-on-mouse-up, hides the editor when the editing controller
// requires it, and sets the selection anchor to the new row if none exists yet.
void TcxCustomGridTableController::FocusedRecordChanged(int, int rowIndex, bool) {
    editOnMouseUp_ = false;
    if (GetEditingController()->IsEditing() && GetEditingController()->MustHideEditOnRecordChange())
        GetEditingController()->HideEdit(true);
    TcxCustomDataController* data = GetDataController();
    if (!data->HasSelectionAnchor() && rowIndex >= 0 && rowIndex < data->GetRowCount()) data->SetSelectionAnchor(rowIndex);
}

void TcxCustomGridTableController::CheckFocusedRecord() {
    if (!IsFocusing()) MakeRecordVisible(GetFocusedRecord());
}

void TcxCustomGridTableController::InvalidateFocusedRecord() {
    if (TcxCustomGridRecord* record = GetFocusedRecord()) record->Invalidate();
}

// The old and the new highlighted records both repaint; setting the same record again does
// nothing.
void TcxCustomGridTableController::SetDragHighlightedRecord(TcxCustomGridRecord* value) {
    if (dragHighlightedRecord_ == value) return;
    if (dragHighlightedRecord_) dragHighlightedRecord_->Invalidate();
    dragHighlightedRecord_ = value;
    if (value) value->Invalidate();
}

// ---- permissions ----

bool TcxCustomGridTableController::CanAppend(bool checkOptions) const {
    // checkOptions also requires the view's own option; callers that pass false, such as
    // MoveFocus, only need the data controller to allow the operation.
    return (GetDataController()->GetEditOperations() & EditOperation::dceoAppend) &&
           (!checkOptions || GetGridView()->GetOptionsData()->GetAppending());
}

bool TcxCustomGridTableController::CanDelete(bool checkOptions) const {
    return (GetDataController()->GetEditOperations() & EditOperation::dceoDelete) &&
           (!checkOptions || GetGridView()->GetOptionsData()->GetDeleting());
}

// Editing needs a focused item, the view's editing option, and both the edit and the show-edit
// operations of the data controller.
bool TcxCustomGridTableController::CanEdit() const {
    const unsigned operations = GetDataController()->GetEditOperations();
    return focusedItem_ && GetGridView()->GetOptionsData()->GetEditing() && (operations & EditOperation::dceoEdit) &&
           (operations & EditOperation::dceoShowEdit);
}

bool TcxCustomGridTableController::CanInsert(bool checkOptions) const {
    return (GetDataController()->GetEditOperations() & EditOperation::dceoInsert) &&
           (!checkOptions || GetGridView()->GetOptionsData()->GetInserting());
}

// Only a freshly inserted record that nothing has changed or modified yet is dropped on exit, and
// only with the CancelOnExit option.
bool TcxCustomGridTableController::CanCancelOnExit() const {
    const unsigned state = GetDataController()->GetEditState();
    return GetGridView()->GetOptionsData()->GetCancelOnExit() && (state & EditState::dceInsert) &&
           !(state & (EditState::dceChanging | EditState::dceModified));
}

bool TcxCustomGridTableController::IsNavigatorHidden() const {
    return !GetGridView()->GetOptionsView()->GetNavigator();
}

// ---- creating and deleting records ----

void TcxCustomGridTableController::CreateNewRecord(bool append) {
    TcxCustomGridTableView* view = GetGridView();
    view->SetFocused(true);
    // Whether an editor existed before the new record decides whether one is reopened on that
    // record's first item.
    const bool hadEditor = GetEditingController()->GetEdit() != nullptr;
    TcxCustomDataController* data = GetDataController();
    if (append) {
        if (CanAppend(false)) data->Append();
    } else if (CanInsert(false)) {
        data->Insert();
        // A record inserted in multi-select mode becomes selected.
        if (IsMultiSelect())
            if (TcxCustomGridRecord* record = view->GetViewData()->GetEditingRecord()) record->SetSelected(true);
    }
    // The first item is focused only when the record really went into insert state, which is not
    // the case when the operation is forbidden.
    if ((data->GetEditState() & EditState::dceInsert) && view->GetOptionsBehavior()->GetFocusFirstCellOnNewRecord()) {
        FocusFirstItem();
        if (hadEditor) GetEditingController()->ShowEdit(nullptr);
    }
}

bool TcxCustomGridTableController::ConfirmDelete(bool several) const {
    // Without the confirmation option, deleting always goes ahead.
    if (!GetGridView()->GetOptionsData()->GetDeletingConfirmation()) return true;
    const std::string text = ResolveResourceString(several ? scxGridDeletingSelectedConfirmationText
                                                           : scxGridDeletingFocusedConfirmationText);
    return Application->MessageBox(text, ResolveResourceString(scxGridDeletingConfirmationCaption),
                                   MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void TcxCustomGridTableController::DeleteSelection() {
    if (!CanDelete(false)) return;
    const int selected = GetSelectedRecordCount();
    // Several records are deleted when multi-select has at least one selected record, unless that
    // single selection is the focused record. E.g. one selected and focused record takes the
    // single-record question and DeleteFocused, while two selected records take DeleteSelection.
    const bool several = IsMultiSelect() && selected > 0 &&
                         (selected > 1 || !IsFocusedRecord(GetSelectedRecord(0)));
    // Nothing happens when only the focused record would be deleted and no record is focused.
    if (!several && !GetFocusedRecord()) return;
    if (!ConfirmDelete(several)) return;
    if (several)
        GetDataController()->DeleteSelection();
    else
        GetDataController()->DeleteFocused();
}

// ---- keys ----

void TcxCustomGridTableController::KeyDown(std::uint16_t& key, TShiftState shift) {
    // After each stage that can fire events (incremental search, base key handling, selection), a
    // vanished view zeroes the key and stops, so nothing after it runs.
    std::unique_ptr<TcxGridListenerLink> link(GetGridView()->CreateListenerLink());
    if (IsIncSearching()) {
        DoIncSearchKey(key, shift);
        if (!link->GetGridView()) {
            key = 0;
            return;
        }
    }
    const int prevRow = GetFocusedRowIndex();
    const int prevTop = topRecordIndex_;
    TcxCustomGridController::KeyDown(key, shift);
    if (!link->GetGridView()) {
        key = 0;
        return;
    }
    // Selection follows the key, told whether the focused row changed.
    if (CanProcessMultiSelect(key, shift, GetFocusedRowIndex() != prevRow)) ProcessSelectionKey(key, shift);
    if (!link->GetGridView()) {
        key = 0;
        return;
    }
    // A scroll caused by the key repaints the site at once.
    if (topRecordIndex_ != prevTop)
        if (TcxControl* site = GetSite()) site->Update();
}

void TcxCustomGridTableController::DoKeyDown(std::uint16_t& key, TShiftState shift) {
    TcxCustomGridController::DoKeyDown(key, shift);
    // The focused record sees the key first unless record keys are skipped; a key it sets to zero
    // matches none of the cases below.
    if (!skipRecordKeys_)
        if (TcxCustomGridRecord* record = GetFocusedRecord()) record->KeyDown(key, shift);
    TcxCustomGridTableView* view = GetGridView();
    TcxCustomGridTableOptionsBehavior* behavior = view->GetOptionsBehavior();
    const TShiftState mods = ModifiersOf(shift);
    switch (key) {
    case TableKeyTab:
    case TableKeyEnter: {
        // Tab and Enter move between cells only with FocusCellOnTab or GoToNextCellOnEnter
        // respectively; without that option, only Ctrl+Tab without Alt moves focus to the next or
        // previous control, and the key is left as it was.
        if (key == TableKeyTab ? !behavior->GetFocusCellOnTab() : !behavior->GetGoToNextCellOnEnter()) {
            if (key == TableKeyTab && (mods & ssCtrl) && !(mods & ssAlt) && view->GetGrid())
                view->GetGrid()->FocusNextControl(!(mods & ssShift));
            break;
        }
        // Plain or Shift: go to the next or previous cell, cycling into other records. Enter is
        // always used up, while a Tab that finds no cell leaves the grid for the next control
        // unless an item is being edited.
        if (mods == 0 || mods == ssShift) {
            const bool goForward = mods == 0;
            if (FocusNextCell(goForward, false, true) || key == TableKeyEnter) {
                key = 0;
            } else if (!IsEditing() && view->GetGrid()) {
                key = 0;
                view->GetGrid()->FocusNextControl(goForward);
            }
        } else if (key == TableKeyTab && (mods == ssCtrl || mods == (ssCtrl | ssShift)) && view->GetGrid()) {
            // Ctrl+Tab and Ctrl+Shift+Tab always leave the grid.
            key = 0;
            view->GetGrid()->FocusNextControl(!(mods & ssShift));
        }
        break;
    }
    // Escape cancels data editing and, in multi-select mode, selects the focused record again once
    // the cancel has left no editing open; outside editing the key passes on.
    case TableKeyEscape: {
        TcxCustomDataController* data = GetDataController();
        if (!data->IsEditing()) break;
        data->Cancel();
        if (!data->IsEditing() && IsMultiSelect())
            if (TcxCustomGridRecord* record = GetFocusedRecord()) record->SetSelected(true);
        key = 0;
        break;
    }
    case TableKeyPageUp:
        GoToPrevPage(false);
        break;
    case TableKeyPageDown:
        GoToNextPage(false);
        break;
    case TableKeyInsert:
        // Plain Insert creates a record at the focused row; Ctrl+Insert copies records only while
        // no editor exists.
        if (mods == 0 && CanInsert(true))
            CreateNewRecord(false);
        else if (mods == ssCtrl && !GetEditingController()->GetEdit())
            view->CopyRecordsToClipboard(false);
        break;
    case TableKeyDelete:
        // Delete or Ctrl+Delete removes the selection or the focused record after confirmation,
        // and is used up even if nothing was deleted.
        if ((mods == 0 || mods == ssCtrl) && CanDelete(true)) {
            DeleteSelection();
            key = 0;
        }
        break;
    case TableKeyA:
        if (mods == ssCtrl) SelectAll();
        break;
    case TableKeyC:
        if (mods == ssCtrl && !GetEditingController()->GetEdit()) view->CopyRecordsToClipboard(false);
        break;
    default:
        break;
    }
}

void TcxCustomGridTableController::KeyPress(char32_t& ch) {
    TcxCustomGridController::KeyPress(ch);
    // A character flagged to be swallowed is dropped, and only one is dropped per setting of the
    // flag.
    if (EatSwallowedChar()) {
        ch = 0;
        return;
    }
    // With an item that can search incrementally and no data editing open, characters from the
    // space up extend the search text as UTF-8; these and 8 are consumed.
    if (ch == 8 || ch >= 32) {
        TcxCustomGridTableItem* item = GetIncSearchingItem();
        if (item && item->CanIncSearch() && !GetDataController()->IsEditing()) {
            if (ch != 8) SetIncSearchText(GetIncSearchText() + CodePointToUtf8(ch));
            ch = 0;
            return;
        }
    }
    // Every character from the space up opens the editor, so text typed or composed in any script
    // reaches it.
    if (ch == 8 || ch == 22 || ch == 24 || ch >= 32) {
        // The editor opens only on a focused item of a record with cells, receiving the character;
        // otherwise the character passes on.
        if (FocusedRecordHasCells(false) && focusedItem_) {
            GetEditingController()->ShowEditAndSendChar(focusedItem_, ch);
            ch = 0;
        }
    }
}

// Keys reported as the table controller's own; Left and Right stay with the editor while the
// editor is always shown.
bool TcxCustomGridTableController::IsKeyForController(std::uint16_t key, TShiftState) const {
    switch (key) {
    case TableKeyTab:
    case TableKeyEscape:
    case TableKeyPageUp:
    case TableKeyPageDown:
    case TableKeyUp:
    case TableKeyDown:
    case TableKeyInsert:
        return true;
    case TableKeyLeft:
    case TableKeyRight:
        return !GetGridView()->GetOptionsBehavior()->GetAlwaysShowEditor();
    default:
        return false;
    }
}

// Reads and clears the flag, so each setting swallows exactly one character.
bool TcxCustomGridTableController::EatSwallowedChar() {
    const bool swallowed = swallowNextChar_;
    swallowNextChar_ = false;
    return swallowed;
}

// ---- mouse ----

void TcxCustomGridTableController::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Any press cancels the delayed editor.
    GetEditingController()->StopEditShowingTimer();
    TcxCustomGridTableView* view = GetGridView();
    std::unique_ptr<TcxGridListenerLink> link(view->CreateListenerLink());
    TcxCustomGridHitTest* hitTest = GetViewInfo()->GetHitTest(TPoint{x, y});
    TcxCustomGridController::MouseDown(button, shift, x, y);
    if (!link->GetGridView()) return;
    // Taken again after the base handler, which may have changed the layout.
    hitTest = GetViewInfo()->GetHitTest(TPoint{x, y});
    auto* viewHitTest = dynamic_cast<TcxCustomGridViewHitTest*>(hitTest);
    // A hit that belongs to another view is left to that view.
    if (viewHitTest && viewHitTest->GetGridView() != view) return;
    mouseSelectionProcessed_ = button == mbLeft && CanProcessMouseSelection(hitTest, shift);
    if (mouseSelectionProcessed_) DoMouseSelection(hitTest, shift);
    // Pull focusing starts on a plain left press (double clicks included) on a record, with pull
    // focusing on and drag mode manual.
    if (button == mbLeft && (shift & ~ssDouble) == ssLeft && GetHitRecord(hitTest) && GetPullFocusing() &&
        view->GetDragMode() == dmManual)
        StartPullFocusing(hitTest);
}

void TcxCustomGridTableController::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TcxCustomGridTableView* view = GetGridView();
    std::unique_ptr<TcxGridListenerLink> link(view->CreateListenerLink());
    StopPullFocusing();
    TcxCustomGridController::MouseUp(button, shift, x, y);
    if (!link->GetGridView()) return;
    // Selection begun by the press is finished only on a left release, and only when the spot
    // released on still allows mouse selection.
    if (button == mbLeft && mouseSelectionProcessed_) {
        TcxCustomGridHitTest* hitTest = GetViewInfo()->GetHitTest(TPoint{x, y});
        if (CanProcessMouseSelection(hitTest, shift)) FinishMouseSelection(hitTest, shift);
    }
    mouseSelectionProcessed_ = false;
    CancelPostponedSelectionChange();
}

// ---- editing ----

TcxCustomGridTableItem* TcxCustomGridTableController::GetEditingItem() const {
    return GetEditingController()->GetEditingItem();
}

void TcxCustomGridTableController::SetEditingItem(TcxCustomGridTableItem* value) {
    GetEditingController()->SetEditingItem(value);
}

bool TcxCustomGridTableController::IsEditing() const {
    return GetEditingController()->IsEditing();
}

void TcxCustomGridTableController::CheckAutoEdit() {
    editCheckPending_ = false;
    // With auto-show off or checks disallowed nothing happens; while the grid is update-locked the
    // check is deferred until after the next paint.
    if (!editCheckAllowed_ || !GetGridView()->GetOptionsBehavior()->GetAlwaysShowEditor()) return;
    if (TcxCustomGrid* grid = GetControl(); grid && grid->IsUpdateLocked()) {
        editCheckPending_ = true;
        return;
    }
    GetEditingController()->ShowOrHideEdit();
}

void TcxCustomGridTableController::LayoutChanged() {
    // After layout a mouse move is posted, the editor is moved and moved out of sight when
    // clipped, the deferred action runs, and the site repaints.
    if (TcxControl* site = GetSite()) site->PostMouseMoveAtCursor();
    GetEditingController()->UpdateEditPosition();
    GetEditingController()->VerifyEditPosition();
    RunDeferredAction();
    if (TcxControl* site = GetSite()) site->Update();
}

void TcxCustomGridTableController::ResetEditPlacement() {
    GetEditingController()->ResetEditPlacement();
}

void TcxCustomGridTableController::AfterPaint() {
    TcxCustomGridController::AfterPaint();
    if (editCheckPending_) CheckAutoEdit();
}

void TcxCustomGridTableController::BeforePaint() {
    TcxCustomGridController::BeforePaint();
    // A requested editor update is carried out just before painting.
    GetEditingController()->UpdateEditIfNeeded();
}

void TcxCustomGridTableController::PostOrCancelEdit() {
    TcxCustomGridController::PostOrCancelEdit();
    TcxCustomDataController* data = GetDataController();
    if (!data->IsEditing()) return;
    // A modified record is posted; an unmodified one is cancelled.
    if (data->GetEditState() & EditState::dceModified)
        data->Post();
    else
        data->Cancel();
}

void TcxCustomGridTableController::DoEnter() {
    TcxCustomGridController::DoEnter();
    RequestEditCheck();
}

void TcxCustomGridTableController::DoExit() {
    // Leaving the control cancels an untouched inserted record and otherwise posts the editing
    // data.
    if (CanCancelOnExit())
        GetDataController()->Cancel();
    else
        GetDataController()->PostEditingData();
    TcxCustomGridController::DoExit();
}

void TcxCustomGridTableController::BeforeFocusLost() {
    TcxCustomGridTableView* view = GetGridView();
    // The editor's value is accepted unless the view is being destroyed, and only a living view
    // then returns the data controller to browse mode.
    GetEditingController()->HideEdit(!view->IsBeingDestroyed());
    if (!view->IsBeingDestroyed() && GetDataController()->IsEditing()) GetDataController()->CheckBrowseMode();
    TcxCustomGridController::BeforeFocusLost();
}

void TcxCustomGridTableController::DoFocusView(bool focusing) {
    // Nothing happens unless the editing controller reports its focus free.
    if (!GetEditingController()->IsEditFocusFree()) return;
    TcxCustomGridController::DoFocusView(focusing);
    InvalidateFocusedRecord();
    RequestEditCheck();
}

void TcxCustomGridTableController::UnfocusView() {
    TcxCustomGridController::UnfocusView();
    CheckUnselectOnExit(GetFocusedRecord());
    InvalidateFocusedRecord();
}

void TcxCustomGridTableController::ControlFocusChanged() {
    TcxCustomGridController::ControlFocusChanged();
    InvalidateSelection();
}

bool TcxCustomGridTableController::HasFocusedControls() {
    TcxCustomEdit* edit = GetEditingController()->GetEdit();
    // The grid counts as focused while the editor owns the focus too.
    return TcxCustomGridController::HasFocusedControls() || (edit && edit->OwnsFocus());
}

bool TcxCustomGridTableController::AreAllRecordsVisible() {
    // True only when every record of the view data is visible.
    return GetVisibleRecordCount() == GetGridView()->GetViewData()->GetRecordCount();
}

void TcxCustomGridTableController::CheckCoordinates() {
    TcxCustomGridController::CheckCoordinates();
    // The top record index is set again after the base check of the coordinates.
    SetTopRecordIndex(topRecordIndex_);
}

} // namespace zorvy
