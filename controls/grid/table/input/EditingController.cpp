// The in-place editor of a table view: preparing, placing, loading, posting and hiding it, and the
// editor's keys and notices.
#include "controls/grid/table/input/EditingController.h"

#include "controls/datacontroller/DataController.h"
#include "controls/editors/framework/Edit.h"
#include "controls/editors/framework/EditProperties.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/foundation/services/Timers.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/table/layout/RecordCells.h"
#include "controls/grid/table/layout/RecordViewInfo.h"
#include "controls/grid/table/model/TableItem.h"
#include "controls/grid/table/model/TableView.h"
#include "controls/grid/view/GridSite.h"
#include "controls/grid/view/ViewInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"

namespace zorvy {

namespace {

// Virtual-key codes the editor's key handling reacts to.
constexpr std::uint16_t EditKeyEnter = 13, EditKeyShift = 16, EditKeyCtrl = 17, EditKeyAlt = 18,
                        EditKeyEscape = 27, EditKeyDelete = 46;
// A left coordinate far beyond any client area, for parking the editor out of sight while it stays
// alive.
constexpr int EditParkedLeft = 30000;

// A zero-width or inverted rectangle counts as empty, so a cell with no laid-out area gives no
// bounds.
bool IsEmptyRect(const TRect& r) {
    return r.Right <= r.Left || r.Bottom <= r.Top;
}

} // namespace

TcxGridEditingController::TcxGridEditingController(TcxCustomGridTableController* controller)
    : controller_(controller), editList_(std::make_unique<TcxInplaceEditList>()) {}

TcxGridEditingController::~TcxGridEditingController() {
    // The delayed-show timer is freed first so it cannot fire into a controller being destroyed;
    // every edit data entry in editData_ is then deleted.
    StopEditShowingTimer();
    for (auto& [item, data] : editData_) delete data;
}

TcxCustomGridTableView* TcxGridEditingController::GetGridView() const {
    return controller_->GetGridView();
}

// Detaches without HideEdit: nothing is written or posted and focus does not move; the item's edit
// data is freed, so its next edit starts fresh.
void TcxGridEditingController::DropEditingItem() {
    TcxCustomGridTableItem* item = editingItem_;
    editingItem_ = nullptr;
    if (edit_) {
        ClearEditEvents();
        edit_->SetVisible(false);
        edit_->SetParent(nullptr);
        edit_ = nullptr;
    }
    if (auto it = editData_.find(item); item && it != editData_.end()) {
        delete it->second;
        editData_.erase(it);
    }
}

TcxCustomEditData*& TcxGridEditingController::EditDataOf(TcxCustomGridTableItem* item) {
    // operator[] adds a null entry for an item not yet seen; the returned reference lets the
    // editor keep its data in the map.
    return editData_[item];
}

// ---- editing item ----

void TcxGridEditingController::SetEditingItem(TcxCustomGridTableItem* value) {
    // editingItemSetting_ blocks re-entry, since FocusItem or ShowEdit can lead back here.
    if (editingItem_ == value || editingItemSetting_) return;
    auto setting = RaiseFlag(&editingItemSetting_);
    if (value) {
        // A refusal leaves the current editor untouched.
        if (!value->CanEditFocusedCell() || !GetGridView()->DoEditing(value)) return;
        value->FocusItem();
    }
    // The old editor is hidden without writing its value before the new item is taken.
    HideEdit(false);
    editingItem_ = value;
    if (!value) return;
    try {
        ShowEdit(value);
    } catch (...) { // only on failure: no item is left editing without an editor
        editingItem_ = nullptr;
        throw;
    }
    // If no editor came up and none is being prepared, the item is dropped so IsEditing never
    // reports an item without an editor.
    if (!edit_ && !editPreparing_) editingItem_ = nullptr;
}

// Returns true only when edit_ is ready for the caller to activate: either a new editor was set up
// for the item, or the item's editor may be activated again.
bool TcxGridEditingController::PrepareEdit(TcxCustomGridTableItem* item, bool byMouse) {
    controller_->ClearEditCheckPending();
    TcxCustomGridRecord* record = controller_->GetFocusedRecord();
    if (editPreparing_ || editHiding_ || !item || !record) return false;
    TcxCustomGridTableView* view = GetGridView();
    TcxControl* site = controller_->GetSite();
    auto preparing = RaiseFlag(&editPreparing_);
    // editingItemSetting_ means SetEditingItem is calling through ShowEdit, so the new-editor path
    // runs even though editingItem_ already equals item.
    if (editingItem_ != item || editingItemSetting_) {
        if (!site || !site->Focused()) return false;
        item->SetEditing(true);
        // SetEditing may be refused, in which case the item never becomes the editing item and
        // nothing is set up.
        if (editingItem_ != item) return false;
        TRect bounds;
        bool clipped = false;
        if (GetFocusedCellBounds(bounds, clipped) && clipped) {
            // A cell partly out of sight never gets an editor.
            editingItem_ = nullptr;
            return false;
        }
        // The site gives up its tab stop while the editor exists, unless the guard is dismissed.
        TScopeGuard leaveTabStop{[view] { view->UpdateSiteTabStop(false); }};
        try {
            TcxCustomEditProperties* properties = item->GetPropertiesForRecord(record);
            // editList_ hands out an editor for the cell's properties.
            edit_ = properties ? editList_->ObtainEditor(properties) : nullptr;
            if (!edit_) {
                // No editor for the cell: the site keeps its tab stop.
                leaveTabStop.Dismiss();
                editingItem_ = nullptr;
                return false;
            }
            record->Invalidate(item);
            InitEdit();
        } catch (...) { // only on failure: the editor half set up is let go
            if (edit_) ClearEditEvents();
            edit_ = nullptr;
            editingItem_ = nullptr;
            throw;
        }
        return true;
    }
    // Same item with an editor: a mouse click always reactivates it; otherwise only when the site
    // is focused and the editor does not hold focus.
    if (edit_ && (byMouse || (site && site->Focused() && !edit_->HoldsFocus()))) {
        record->Invalidate(item);
        view->UpdateSiteTabStop(false);
        return true;
    }
    return false;
}

void TcxGridEditingController::ShowEdit(TcxCustomGridTableItem* item) {
    if (!item) item = controller_->GetFocusedItem();
    // Attaches the item's entry of editData_, created empty if needed.
    if (PrepareEdit(item, false)) edit_->AttachEditData(EditDataOf(item));
}

void TcxGridEditingController::ShowEditAndSendChar(TcxCustomGridTableItem* item, char32_t ch) {
    if (!item) item = controller_->GetFocusedItem();
    if (PrepareEdit(item, false)) edit_->ActivateInplace(ch, EditDataOf(item));
}

void TcxGridEditingController::ShowEditAndMouseDown(TcxCustomGridTableItem* item, TShiftState shift, int x, int y) {
    if (!item) item = controller_->GetFocusedItem();
    if (PrepareEdit(item, true)) edit_->ActivateByMouse(shift, x, y, EditDataOf(item));
}

void TcxGridEditingController::ShowOrHideEdit() {
    TRect bounds;
    bool clipped = false;
    // An editing cell with no laid-out bounds hides the editor; otherwise the focused item's
    // editor is shown or reactivated.
    if (IsEditing() && !GetFocusedCellBounds(bounds, clipped))
        HideEdit(false);
    else
        ShowEdit(nullptr);
}

void TcxGridEditingController::InitEdit() {
    TcxCustomEditProperties* properties = edit_->GetProperties();
    // The properties' own handlers are saved and cleared so loading the value does not fire them;
    // AssignEditEvents then installs handlers that forward to the saved ones.
    prevPropertiesChange_ = properties->OnChange;
    prevPropertiesValueChanged_ = properties->OnEditValueChanged;
    properties->OnChange = nullptr;
    properties->OnEditValueChanged = nullptr;
    edit_->SetParent(controller_->GetSite());
    UpdateEditPosition();
    UpdateEditValue();
    AssignEditEvents();
}

void TcxGridEditingController::AssignEditEvents() {
    // Every handler captures this, so ClearEditEvents must run before the editor is let go.
    edit_->ContainerKeyHandler = [this](TObject* sender, std::uint16_t& key, TShiftState shift) {
        EditAfterKeyDown(sender, key, shift);
    };
    edit_->OnEditing = [this](TObject*, bool& allow) {
        auto initiating = RaiseFlag(&initiatingEditing_);
        allow = CanInitEditing();
    };
    edit_->ContainerPostHandler = [this](TObject*) { UpdateValue(); };
    edit_->OnExit = [this](TObject* sender) { HandleEditExit(sender); };
    edit_->OnFocusChanged = [this](TObject* sender) { HandleEditFocusChanged(sender); };
    edit_->OnKeyDown = [this](TObject* sender, std::uint16_t& key, TShiftState shift) {
        HandleEditKeyDown(sender, key, shift);
    };
    edit_->OnKeyPress = [this](TObject* sender, char32_t& ch) { HandleEditKeyPress(sender, ch); };
    edit_->OnKeyUp = [this](TObject* sender, std::uint16_t& key, TShiftState shift) { HandleEditKeyUp(sender, key, shift); };
    edit_->GetProperties()->OnChange = [this](TObject* sender) { HandleEditChange(sender); };
    edit_->GetProperties()->OnEditValueChanged = [this](TObject* sender) { HandleEditValueChanged(sender); };
}

void TcxGridEditingController::ClearEditEvents() {
    edit_->ContainerKeyHandler = nullptr;
    edit_->OnEditing = nullptr;
    edit_->ContainerPostHandler = nullptr;
    edit_->OnExit = nullptr;
    edit_->OnFocusChanged = nullptr;
    edit_->OnKeyDown = nullptr;
    edit_->OnKeyPress = nullptr;
    edit_->OnKeyUp = nullptr;
    // Restores the handlers saved by InitEdit; edit_ must be non-null.
    edit_->GetProperties()->OnChange = prevPropertiesChange_;
    edit_->GetProperties()->OnEditValueChanged = prevPropertiesValueChanged_;
    prevPropertiesChange_ = nullptr;
    prevPropertiesValueChanged_ = nullptr;
}

// ---- placement ----

bool TcxGridEditingController::GetFocusedCellBounds(TRect& bounds, bool& clipped) const {
    TcxCustomGridRecord* record = controller_->GetFocusedRecord();
    // False when there is no focused record, editing item, record layout or non-empty cell area;
    // clipped is meaningful only on true.
    if (!record || !editingItem_ || !record->GetViewInfo()) return false;
    bounds = record->GetViewInfo()->GetBoundsForInvalidate(editingItem_);
    if (IsEmptyRect(bounds)) return false;
    const TRect client = controller_->GetViewInfo()->GetClientBounds();
    // Example: a cell from 10 to 110 in a client area from 0 to 100 has Right 110 > 100, so it is
    // clipped.
    clipped = bounds.Left < client.Left || bounds.Top < client.Top || bounds.Right > client.Right ||
              bounds.Bottom > client.Bottom;
    return true;
}

void TcxGridEditingController::UpdateEditPosition() {
    TRect bounds;
    bool clipped = false;
    if (!edit_ || !GetFocusedCellBounds(bounds, clipped)) return;
    // While preparing, the editor is placed at once; otherwise the placement is requested for
    // later.
    if (editPreparing_ && !edit_->IsRequestingEditing())
        UpdateEdit();
    else
        RequestEditUpdate();
    // Lets VerifyEditPosition leave a placed editor where it is.
    editPlaced_ = true;
}

void TcxGridEditingController::UpdateEdit() {
    editUpdateNeeded_ = false;
    TRect bounds;
    bool clipped = false;
    // A clipped cell gives no new bounds; the editor stays where it was.
    if (!editingItem_ || !edit_ || !GetFocusedCellBounds(bounds, clipped) || clipped) return;
    // The editor sits inside the cell's grid lines.
    edit_->SetBounds(bounds.Left + 1, bounds.Top + 1, bounds.Right - bounds.Left - 2, bounds.Bottom - bounds.Top - 2);
    // The editor looks like the cell it covers: its colours and font.
    if (TcxGridTableDataCellViewInfo* cell = editingItem_->GetFocusedCellViewInfo()) {
        cell->InitEditStyle();
        edit_->SetStyle(cell->GetEditStyle());
    }
    // The view's handler runs last, after bounds and style are set.
    if (GetGridView()->OnInitEdit) GetGridView()->OnInitEdit(GetGridView(), editingItem_, edit_);
}

void TcxGridEditingController::UpdateEditIfNeeded() {
    if (editUpdateNeeded_) UpdateEdit();
}

void TcxGridEditingController::VerifyEditPosition() {
    if (!IsEditing() || !edit_) return;
    TRect bounds;
    bool clipped = false;
    const bool laidOut = GetFocusedCellBounds(bounds, clipped);
    // Otherwise the editor is unplaced, has lost its layout, or is clipped.
    if (editPlaced_ && laidOut && !clipped) return;
    editUpdateNeeded_ = false;
    // Out of sight, still focused and holding its value, until a later layout places it again.
    if (!editPreparing_) edit_->SetLeft(EditParkedLeft);
}

// ---- values ----

bool TcxGridEditingController::CanUpdateEditValue() const {
    // No value is loaded in pattern views, while hiding, while OnEditing is being answered, or
    // while the user is changing the editor, which would overwrite the typing.
    return !GetGridView()->IsPattern() && IsEditing() && edit_ && !editHiding_ && !initiatingEditing_ &&
           !edit_->IsUserChange();
}

void TcxGridEditingController::UpdateEditValue() {
    if (!CanUpdateEditValue()) return;
    Variant value = ReadEditingValue();
    TcxCustomGridTableView* view = GetGridView();
    if (view->OnInitEditValue) view->OnInitEditValue(view, editingItem_, edit_, value);
    {
        // Change events are held while the value loads, so loading is not taken as a user change;
        // the guard releases them even if SetEditValue throws.
        edit_->HoldChangeEvents(true, false);
        TScopeGuard releaseEvents{[this] { edit_->HoldChangeEvents(false, false); }};
        edit_->SetEditValue(value);
    }
    // Typing then replaces the loaded text.
    edit_->SelectAllText();
}

void TcxGridEditingController::UpdateValue() {
    if (!IsEditing() || !edit_ || !edit_->GetModified()) return;
    // Only a modified value is written; if ValidateInput throws, nothing is written.
    edit_->ValidateInput(true);
    WriteEditingValue(edit_->GetEditValue());
    edit_->SetChangedSinceEnter(false);
}

Variant TcxGridEditingController::ReadEditingValue() const {
    // Values go to and from the data controller by the item's index.
    return controller_->GetDataController()->GetEditValue(editingItem_->GetIndex());
}

void TcxGridEditingController::WriteEditingValue(const Variant& value) {
    controller_->GetDataController()->SetEditValue(editingItem_->GetIndex(), value, 0);
}

void TcxGridEditingController::PostEditingData() {
    controller_->GetDataController()->PostEditingData();
}

// ---- hiding ----

void TcxGridEditingController::HideEdit(bool accept) {
    // The timer is stopped even when nothing is being edited.
    editUpdateNeeded_ = false;
    StopEditShowingTimer();
    if (editHiding_ || !editingItem_) return;
    auto hiding = RaiseFlag(&editHiding_);
    TcxCustomGridTableView* view = GetGridView();
    if (accept && edit_) {
        // A failed finish aborts the hide by exception; the editor stays and the hiding flag drops
        // with its guard.
        if (!edit_->FinishEditing()) Abort();
        UpdateValue();
        PostEditingData();
        if (TcxCustomGridRecord* record = controller_->GetFocusedRecord())
            edit_->GetEffectiveProperties()->ShareStateWith(editingItem_->GetPropertiesForRecord(record));
    }
    // Cleared before the editor is released and focus moves, so handlers that run meanwhile see no
    // editing item.
    editingItem_ = nullptr;
    if (view->IsFocusedView()) view->UpdateSiteTabStop(true);
    if (edit_) {
        TcxCustomEdit* edit = edit_;
        DoneEdit();
        // Focus goes back to the view with the edit check turned off, so moving focus does not
        // start an editor again; the guard restores the old setting.
        if (edit->OwnsFocus() && view->IsFocusedView()) {
            edit->SetEditModified(false);
            if (!view->IsBeingDestroyed()) {
                const bool allowed = controller_->GetEditCheckAllowed();
                controller_->SetEditCheckAllowed(false);
                TScopeGuard restoreAllowed{[this, allowed] { controller_->SetEditCheckAllowed(allowed); }};
                controller_->FocusView(false);
            }
        } else {
            // Otherwise the focused record is repainted so the cell shows its value again.
            controller_->InvalidateFocusedRecord();
        }
        edit->SetVisible(false);
        edit->SetParent(nullptr);
        edit_ = nullptr;
    }
    errorOnEditExit_ = false;
}

void TcxGridEditingController::RemoveEdit(TcxCustomEditProperties* properties) {
    // The current editor, if it is the one being removed, is detached without hiding, its handlers
    // cleared, before the list drops it.
    if (IsEditing() && edit_ && edit_ == editList_->FindEditor(properties)) {
        ClearEditEvents();
        edit_ = nullptr;
        editingItem_ = nullptr;
    }
    editList_->RemoveEditor(properties);
}

// ---- queries ----

bool TcxGridEditingController::CanInitEditing() const {
    // The data controller's answer starts the record's edit: the first key typed puts the dataset into
    // edit state, which the navigator's ✓ and ✗ follow.
    return editingItem_ && editingItem_->CanEdit() &&
           controller_->GetDataController()->CanEditItem(editingItem_->GetIndex());
}

bool TcxGridEditingController::IsEditFocusFree() const {
    return !(IsEditing() && edit_ && edit_->OwnsFocus() && !editHiding_);
}

bool TcxGridEditingController::MustHideEditOnRecordChange() const {
    TcxCustomGridTableView* view = GetGridView();
    // The editor survives a record change only with AlwaysShowEditor and nothing that can vary per
    // record: no per-record property handlers, no edit buttons, no bit 1 in the properties'
    // capabilities, and no view OnEditing or OnInitEdit handler.
    if (!view->GetOptionsBehavior()->GetAlwaysShowEditor()) return true;
    if (editingItem_) {
        if (editingItem_->OnGetProperties || editingItem_->OnGetPropertiesForEdit ||
            editingItem_->GetShowEditButtons(false))
            return true;
        if (TcxCustomEditProperties* properties = editingItem_->GetProperties())
            if (properties->GetCapabilities() & 1) return true;
    }
    return static_cast<bool>(view->OnEditing) || static_cast<bool>(view->OnInitEdit);
}

// ---- delayed editor ----

void TcxGridEditingController::StartEditShowingTimer(TcxCustomGridTableItem* item) {
    // Any pending show is replaced; the item gets its editor one double-click time later unless
    // StopEditShowingTimer runs first.
    StopEditShowingTimer();
    editShowingItem_ = item;
    editShowingTimer_ = std::make_unique<TcxTimer>(nullptr);
    editShowingTimer_->SetInterval(GetDoubleClickTime());
    editShowingTimer_->SetOnTimer([this](TObject*) { EditShowingTimerFired(); });
}

void TcxGridEditingController::StopEditShowingTimer() {
    editShowingTimer_.reset();
}

void TcxGridEditingController::EditShowingTimerFired() {
    TcxCustomGridTableItem* item = editShowingItem_;
    // Freed after the tick returns: the timer's own handler is running.
    editShowingTimer_->SetEnabled(false);
    // Cleared before SetEditing, which may start a new timer.
    editShowingItem_ = nullptr;
    if (item) item->SetEditing(true);
}

// ---- the editor's notices ----

void TcxGridEditingController::HandleEditKeyDown(TObject*, std::uint16_t& key, TShiftState shift) {
    // Modifier keys alone do not scroll the focused item into view.
    if (key != EditKeyShift && key != EditKeyCtrl && key != EditKeyAlt) controller_->MakeFocusedItemVisible();
    DoEditKeyDown(key, shift);
}

void TcxGridEditingController::DoEditKeyDown(std::uint16_t& key, TShiftState shift) {
    TcxCustomGridTableView* view = GetGridView();
    // The view's handler runs first and may change the key before the switch sees it.
    if (view->OnEditKeyDown) view->OnEditKeyDown(view, editingItem_, edit_, key, shift);
    switch (key) {
    case EditKeyEnter:
        // Enter accepts the value; with GoToNextCellOnEnter the controller handles Enter with
        // record keys skipped, then an editor is shown on the new focused item, and the key is
        // consumed either way.
        HideEdit(true);
        if (view->GetOptionsBehavior()->GetGoToNextCellOnEnter()) {
            {
                controller_->SetSkipRecordKeys(true);
                TScopeGuard endSkipping{[this] { controller_->SetSkipRecordKeys(false); }};
                controller_->KeyDown(key, shift);
            }
            ShowEdit(nullptr);
        } else {
            controller_->CheckAutoEdit();
        }
        key = 0;
        break;
    case EditKeyEscape: {
        // Escape discards; the key is consumed only if the editor held changes, so an unmodified
        // Escape goes on.
        const bool modified = edit_ && edit_->GetModified();
        HideEdit(false);
        controller_->CheckAutoEdit();
        if (modified) key = 0;
        break;
    }
    case EditKeyDelete:
        // Only Ctrl+Delete, without Shift or Alt, reaches the controller.
        if ((shift & (ssShift | ssCtrl | ssAlt)) == ssCtrl) controller_->KeyDown(key, shift);
        break;
    default:
        break;
    }
}

void TcxGridEditingController::EditAfterKeyDown(TObject*, std::uint16_t& key, TShiftState shift) {
    // Keys the editor passes to its container go to the controller only if it claims them.
    if (controller_->IsKeyForController(key, shift)) controller_->KeyDown(key, shift);
}

void TcxGridEditingController::HandleEditKeyPress(TObject*, char32_t& ch) {
    TcxCustomGridTableView* view = GetGridView();
    if (view->OnEditKeyPress) view->OnEditKeyPress(view, editingItem_, edit_, ch);
}

void TcxGridEditingController::HandleEditKeyUp(TObject*, std::uint16_t& key, TShiftState shift) {
    TcxCustomGridTableView* view = GetGridView();
    if (view->OnEditKeyUp) view->OnEditKeyUp(view, editingItem_, edit_, key, shift);
}

void TcxGridEditingController::HandleEditChange(TObject* sender) {
    // Order: the controller's own handling, the properties' saved handler, then the view's event.
    EditChanged();
    if (prevPropertiesChange_) prevPropertiesChange_(sender);
    TcxCustomGridTableView* view = GetGridView();
    if (view->OnEditChanged) view->OnEditChanged(view, editingItem_);
}

void TcxGridEditingController::HandleEditValueChanged(TObject* sender) {
    if (prevPropertiesValueChanged_) prevPropertiesValueChanged_(sender);
    TcxCustomGridTableView* view = GetGridView();
    if (view->OnEditValueChanged) view->OnEditValueChanged(view, editingItem_);
}

void TcxGridEditingController::HandleEditFocusChanged(TObject*) {
    if (TcxGridSite* site = controller_->GetSite()) site->FocusStateChanged();
}

void TcxGridEditingController::HandleEditExit(TObject*) {
    if (!CanHideEditOnExit()) return;
    try {
        // The value is accepted unless the controller allows cancelling on exit.
        HideEdit(!controller_->CanCancelOnExit());
    } catch (...) { // only on failure: the editor stays, and the failed exit is remembered
        // The container's own focus handling: the editor, or its inner control, takes it back.
        if (edit_) edit_->SetFocus();
        // Remembers the failed exit until the next HideEdit clears it.
        errorOnEditExit_ = true;
        throw;
    }
}

} // namespace zorvy
