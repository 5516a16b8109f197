// Which records a key or a click selects, and the incremental search typed into a column. The
// selection and the search engine themselves are the data controller's.
#include "controls/datacontroller/DataController.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/table/input/EditingController.h"
#include "controls/grid/table/layout/RecordHitTests.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/table/model/TableView.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

namespace {

// Key codes the handlers below compare with their key argument.
constexpr std::uint16_t SelectionKeyBack = 8, SelectionKeyEscape = 27, SelectionKeySpace = 32,
                        SelectionKeyPageUp = 33, SelectionKeyPageDown = 34, SelectionKeyUp = 38,
                        SelectionKeyDown = 40, SelectionKeyInsert = 45, SelectionKeyC = 67;

TShiftState SelectionModifiers(TShiftState shift) {
    // Keeps Shift, Ctrl and Alt only, so a test such as mods == ssCtrl means Ctrl alone, whatever
    // mouse or double-click flags come with it.
    return shift & (ssShift | ssCtrl | ssAlt);
}

} // namespace

// ---- selection ----

bool TcxCustomGridTableController::IsMultiSelect() const {
    return GetGridView()->GetOptionsSelection()->GetMultiSelect();
}

bool TcxCustomGridTableController::IsMultiSelectActive(bool requireFocusedView) const {
    // requireFocusedView true also asks that this view has focus.
    return IsMultiSelect() && (!requireFocusedView || GetGridView()->IsFocusedView());
}

int TcxCustomGridTableController::GetSelectedRecordCount() const {
    return GetDataController()->GetSelectedCount();
}

TcxCustomGridRecord* TcxCustomGridTableController::GetSelectedRecord(int index) const {
    const int row = GetDataController()->GetSelectedRowIndex(index);
    // -1 from the data controller gives null.
    return row == -1 ? nullptr : GetGridView()->GetViewData()->GetRecord(row);
}

bool TcxCustomGridTableController::IsRecordSelected(TcxCustomGridRecord* record) const {
    return record && record->GetSelected();
}

void TcxCustomGridTableController::ChangeRecordSelection(TcxCustomGridRecord* record, bool value) {
    // Without multi-select nothing changes.
    if (record && IsMultiSelect()) record->SetSelected(value);
}

void TcxCustomGridTableController::SetSelectionAnchor(int rowIndex) {
    // -1 leaves the anchor where it was.
    if (rowIndex != -1) GetDataController()->SetSelectionAnchor(rowIndex);
}

void TcxCustomGridTableController::SelectToFocusedRow(bool clearOthers) {
    // Without a focused row there is no end for the range.
    if (GetFocusedRowIndex() == -1) return;
    SelectFromAnchor(clearOthers, nullptr);
}

void TcxCustomGridTableController::AnchorAndSelectFocused(bool clearOthers) {
    SetSelectionAnchor(GetFocusedRowIndex());
    // The anchor goes to the focused row first; DoClearSelection then keeps only the focused
    // record selected.
    if (clearOthers) DoClearSelection();
}

void TcxCustomGridTableController::ToggleFocusedRecordSelection() {
    if (TcxCustomGridRecord* record = GetFocusedRecord()) ChangeRecordSelection(record, !record->GetSelected());
}

void TcxCustomGridTableController::CheckUnselectOnExit(TcxCustomGridRecord* record) {
    if (!record || !IsMultiSelect() || !GetGridView()->GetOptionsSelection()->GetUnselectFocusedRecordOnExit()) return;
    // Only the sole selected record is unselected; a record among several stays selected.
    if (GetSelectedRecordCount() == 1 && GetSelectedRecord(0) == record) record->SetSelected(false);
}

void TcxCustomGridTableController::SyncSelection() {
    // Needs multi-select in the focused view; the focused row then becomes the anchor and the only
    // selection.
    if (!IsMultiSelectActive(true)) return;
    SetSelectionAnchor(GetFocusedRowIndex());
    DoClearSelection();
}

bool TcxCustomGridTableController::CanPostponeSelectionChange() const {
    // A change can wait for the mouse release only while no editor is open.
    return GetEditingController()->GetEdit() == nullptr;
}

TcxCustomGridRecord* TcxCustomGridTableController::GetHitRecord(TcxCustomGridHitTest* hitTest) const {
    auto* recordHit = dynamic_cast<TcxGridRecordHitTest*>(hitTest);
    // Null for hit tests not on a record, and for record hit tests that report no record hit.
    return recordHit && recordHit->IsRecordHit() ? recordHit->GetGridRecord() : nullptr;
}

bool TcxCustomGridTableController::CanProcessMouseSelection(TcxCustomGridHitTest* hitTest, TShiftState) const {
    if (!IsMultiSelectActive(false)) return false;
    TcxCustomGridRecord* record = GetHitRecord(hitTest);
    // Only a press on the focused record, and only with multi-select, is handled here.
    return record && record == GetFocusedRecord();
}

bool TcxCustomGridTableController::CanProcessMultiSelect(std::uint16_t key, TShiftState shift,
                                                         bool focusedRowChanged) const {
    return IsMultiSelectActive(true) && IsKeyForMultiSelect(key, shift, focusedRowChanged);
}

void TcxCustomGridTableController::SelectFromAnchor(bool clearOthers, TcxCustomGridHitTest*) {
    // The hit test is not used; clearOthers is passed on inverted as the data controller's second
    // argument.
    GetDataController()->SelectFromAnchor(GetFocusedRowIndex(), !clearOthers);
}

void TcxCustomGridTableController::DoClearSelection() {
    TcxCustomGridRecord* focused = GetFocusedRecord();
    // Nothing to do when the focused record is already the only selected one.
    if (GetSelectedRecordCount() == 1 && focused && GetSelectedRecord(0) == focused) return;
    TcxCustomGridTableView* view = GetGridView();
    TcxCustomDataController* data = GetDataController();
    // Clearing the data's selection drops its anchor; a Shift+click later still extends from it.
    const int anchor = data->GetSelectionAnchorRowIndex();
    // Clearing and reselecting run inside one BeginUpdate/EndUpdate, the guard ending it even on
    // an exception.
    view->BeginUpdate();
    TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
    ClearRecordSelection();
    if (focused) focused->SetSelected(true);
    // The saved anchor is put back only if it is still a row of the data.
    if (anchor >= 0 && anchor < data->GetRowCount()) data->SetSelectionAnchor(anchor);
}

void TcxCustomGridTableController::InvalidateSelection() {
    // Each selected record repaints, then the focused one, which need not be selected.
    for (int i = 0; i < GetSelectedRecordCount(); ++i)
        if (TcxCustomGridRecord* record = GetSelectedRecord(i)) record->Invalidate();
    InvalidateFocusedRecord();
}

bool TcxCustomGridTableController::IsKeyForMultiSelect(std::uint16_t key, TShiftState shift,
                                                       bool focusedRowChanged) const {
    // Space and the page keys always take part in multi-select, Ctrl+Insert and Ctrl+C never, and
    // any other key only when it moved the focused row.
    if (key == SelectionKeySpace || key == SelectionKeyPageUp || key == SelectionKeyPageDown) return true;
    if (SelectionModifiers(shift) == ssCtrl && (key == SelectionKeyInsert || key == SelectionKeyC)) return false;
    return focusedRowChanged;
}

void TcxCustomGridTableController::ProcessSelectionKey(std::uint16_t& key, TShiftState shift) {
    const TShiftState mods = SelectionModifiers(shift);
    // Ctrl+Space toggles the focused record and drops the following character.
    if (key == SelectionKeySpace && mods == ssCtrl) {
        ToggleFocusedRecordSelection();
        SwallowNextChar();
    } else if ((mods & ssShift) && key != 0) {
        // Shift extends from the anchor; with Ctrl too, the rest of the selection stays.
        SelectToFocusedRow(!(mods & ssCtrl));
    } else {
        // Any other combination anchors at the focused row and clears the rest unless the modifier
        // is Ctrl alone.
        AnchorAndSelectFocused(mods != ssCtrl);
    }
}

void TcxCustomGridTableController::DoMouseSelection(TcxCustomGridHitTest* hitTest, TShiftState shift) {
    const TShiftState mods = SelectionModifiers(shift);
    const bool doubleClick = (shift & ssDouble) != 0;
    TcxCustomGridRecord* record = GetHitRecord(hitTest);
    // A plain or Ctrl press moves the anchor to the pressed record; Shift presses keep the old
    // anchor.
    if (mods == 0 || mods == ssCtrl) SetSelectionAnchor(record->GetIndex());
    auto postponeOrDo = [&](const auto& change) {
        // A press on a record that is already selected, with no editor and not a double click,
        // only records its index; FinishMouseSelection applies the change on release.
        if (record->GetSelected() && CanPostponeSelectionChange() && !doubleClick) {
            postponedUnselect_ = true;
            postponedUnselectIndex_ = record->GetIndex();
        } else {
            change();
        }
    };
    if (mods == ssCtrl && SupportsRecordToggling()) {
        postponeOrDo([this] { ToggleFocusedRecordSelection(); });
    } else if (mods == ssShift || mods == (ssShift | ssCtrl)) {
        // Shift alone replaces the selection with the anchor range; Ctrl+Shift adds to it where
        // additive selection is supported.
        SelectFromAnchor(!((mods & ssCtrl) && SupportsAdditiveSelection()), hitTest);
    } else {
        postponeOrDo([this] { ClearSelection(); });
    }
}

void TcxCustomGridTableController::FinishMouseSelection(TcxCustomGridHitTest* hitTest, TShiftState shift) {
    TcxCustomGridRecord* record = GetHitRecord(hitTest);
    // The postponed change applies only when the release is on the pressed record: a toggle with
    // Ctrl alone and toggling support, else a clear down to the focused record; the postponement
    // is dropped in every case.
    if (postponedUnselect_ && record && record->GetIndex() == postponedUnselectIndex_) {
        if (SelectionModifiers(shift) == ssCtrl && SupportsRecordToggling())
            ToggleFocusedRecordSelection();
        else
            DoClearSelection();
    }
    CancelPostponedSelectionChange();
}

void TcxCustomGridTableController::ClearRecordSelection() {
    GetDataController()->ClearSelection();
}

void TcxCustomGridTableController::SelectAll() {
    GetDataController()->SelectAll();
}

// ---- incremental search ----

bool TcxCustomGridTableController::IsIncSearching() const {
    return GetDataController()->GetSearch().GetSearching();
}

std::string TcxCustomGridTableController::GetIncSearchText() const {
    return GetDataController()->GetSearch().GetSearchText();
}

TcxCustomGridTableItem* TcxCustomGridTableController::GetSearchedItem() const {
    if (!IsIncSearching()) return nullptr;
    const int itemIndex = GetDataController()->GetSearch().GetItemIndex();
    TcxCustomGridTableView* view = GetGridView();
    // An index outside the view's item range gives null.
    return itemIndex >= 0 && itemIndex < view->GetItemCount() ? view->GetItem(itemIndex) : nullptr;
}

TcxCustomGridTableItem* TcxCustomGridTableController::GetIncSearchingItem() const {
    TcxCustomGridTableView* view = GetGridView();
    // With cell select the search runs in the focused column, otherwise in the item set in the
    // options, or else the first visible one.
    if (view->GetOptionsSelection()->GetCellSelect()) return GetFocusedItem();
    if (TcxCustomGridTableItem* item = view->GetOptionsBehavior()->GetIncSearchItem()) return item;
    return view->GetVisibleItemCount() > 0 ? view->GetVisibleItem(0) : nullptr;
}

void TcxCustomGridTableController::SetIncSearchText(const std::string& text) {
    // Unchanged text does nothing.
    if (text == GetIncSearchText()) return;
    // A running search keeps its item; a new one picks it through GetIncSearchingItem.
    TcxCustomGridTableItem* item = IsIncSearching() ? GetSearchedItem() : GetIncSearchingItem();
    if (!item) return;
    // Empty text cancels the search; any other text is located from the item's index.
    if (text.empty())
        CancelIncSearching();
    else
        GetDataController()->GetSearch().Locate(item->GetIndex(), text);
}

void TcxCustomGridTableController::CancelIncSearching() {
    TcxCustomGridTableView* view = GetGridView();
    // Cancelling needs both the view and its data controller.
    if (view && view->GetDataController()) GetDataController()->GetSearch().Cancel();
}

void TcxCustomGridTableController::DoIncSearchKey(std::uint16_t& key, TShiftState shift) {
    const TShiftState mods = SelectionModifiers(shift);
    switch (key) {
    case SelectionKeyBack: {
        // Backspace shortens the text by one UTF-8 character: for "né" stored as n, 0xC3, 0xA9 the
        // continuation byte 0xA9 is skipped, then 0xC3 is cut, leaving "n".
        std::string text = GetIncSearchText();
        // Drops the whole last character, not only its last byte.
        size_t cut = text.size();
        while (cut > 0 && (static_cast<unsigned char>(text[cut - 1]) & 0xC0) == 0x80) --cut;
        if (cut > 0) --cut;
        text.resize(cut);
        SetIncSearchText(text);
        // A key of 0 marks it handled.
        key = 0;
        break;
    }
    case SelectionKeyEscape:
        CancelIncSearching();
        key = 0;
        break;
    case SelectionKeyUp:
    case SelectionKeyDown:
        // Ctrl+Down finds the next match and Ctrl+Up the previous one; plain arrows pass through
        // with the key kept.
        if (mods == ssCtrl) {
            GetDataController()->GetSearch().LocateNext(key == SelectionKeyDown);
            key = 0;
        }
        break;
    default:
        break;
    }
}

} // namespace zorvy
