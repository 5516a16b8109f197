// The filter control's input: the focused part and its moves, keys, mouse and hot tracking, the row
// menu, the drop-down lists of the part combo box, value editing in place, and scrolling.
// Sections: focus; keys; mouse; the row menu and the drop-down lists; value editing; scrolling.
#include "controls/editors/framework/Edit.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/framework/InplaceEditList.h"
#include "controls/editors/popup/ComboBox.h"
#include "controls/editors/text/TextEdit.h"
#include "controls/grid/filtercontrol/FilterControl.h"
#include "controls/grid/filtercontrol/FilterControlTexts.h"
#include "controls/grid/filtercontrol/FilterControlViewInfo.h"
#include "platform/classlib/Menus.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/VirtualKeys.h"

#include <algorithm>

namespace zorvy {

namespace {

// Turns keyboard, mouse and scroll-bar input into moves of the focused part, drop-down lists and
// in-place value edits. The focused_ hit info (row, part kind, value index) is the shared cursor.
// The Focus* methods step it through a row's parts in the order button, bool operator or item,
// operator, values, add-value, and across rows down to the add-condition button; each move ends in
// SetFocusedPart, which recalculates the layout and scrolls the part into view. ActivatePart maps
// a part to its action: the row menu, the shared combo box filled with texts and their matching
// codes in comboCodes_, or the value editor. dropDownKind_ records which of these is open; mouse
// clicks are ignored while it is set, and ComboCloseUp, ComboExit and EndValueEditing reset it.
bool IsListCode(int code) {
    return code == fcoInList || code == fcoNotInList;
}

} // namespace

// True while the control itself, the open value editor or the part combo box holds the focus; hot
// tracking and the value layout's choice of which value to draw as active both depend on it.
bool TcxCustomFilterControl::IsFocusedOrEditing() {
    // An editor's focus lies in its inner control.
    return Focused() || (valueEditor_ && valueEditor_->IsFocused()) || (comboBox_ && comboBox_->IsFocused());
}

bool TcxCustomFilterControl::CanHotTrack() {
    // Hot tracking needs an enabled control with items. Unless hotTrackOnUnfocused_ is set, the
    // control or one of its editors must also hold the focus.
    return GetEnabled() && HasItems() && (hotTrackOnUnfocused_ || IsFocusedOrEditing());
}

int TcxCustomFilterControl::GetBorderThickness() const {
    return GetLookAndFeelPainter()->GetControlBorderWidth();
}

// ---- focus ----

void TcxCustomFilterControl::SetFocusedRow(TcxCustomRowViewInfo* row) {
    // Selects the row's first part but does not recalculate or scroll, unlike FocusFirstPart. A
    // group starts on its bool operator and a condition on its item.
    focused_.Row = row;
    focused_.HitTest = row->IsGroup() ? fhtBoolOperator : fhtItem;
}

void TcxCustomFilterControl::SetFocusedPart(TcxFilterControlHitTest kind, int valueIndex) {
    focused_.HitTest = kind;
    // An index outside the focused condition's values leaves focused_.ValueIndex unchanged. For
    // example, with 2 values an index of 2 or -1 keeps the old index.
    if (TcxConditionViewInfo* condition = FocusedCondition())
        if (valueIndex >= 0 && valueIndex < condition->GetValues()->GetCount()) focused_.ValueIndex = valueIndex;
    // Layout is recalculated before scrolling because MakeFocusedVisible reads the rectangles of
    // the newly focused part.
    viewInfo_->Calculate();
    MakeFocusedVisible();
}

void TcxCustomFilterControl::FocusFirstPart(TcxCustomRowViewInfo* row) {
    focused_.Row = row;
    SetFocusedPart(row->IsGroup() ? fhtBoolOperator : fhtItem);
}

void TcxCustomFilterControl::FocusLastPart(TcxCustomRowViewInfo* row) {
    focused_.Row = row;
    if (row->IsGroup()) {
        SetFocusedPart(fhtBoolOperator);
        return;
    }
    auto* condition = static_cast<TcxConditionViewInfo*>(row);
    const int last = condition->GetValues()->GetCount() - 1;
    // A condition whose operator takes values ends on its last value, recorded as the value index.
    // For in-list operators the add-value button after the values is focused instead. With no
    // values the operator is the last part.
    if (!condition->HasValues() || last < 0)
        SetFocusedPart(fhtOperator);
    else
        SetFocusedPart(IsListCode(condition->Operator) ? fhtAddValue : fhtValue, last);
}

// Moves down one row. From the last row it goes to the add-condition button, and from there it
// stays. With wrap (Tab) the new row is entered at its button; without wrap (Down arrow) it is
// entered at its first part.
void TcxCustomFilterControl::FocusNextRow(bool wrap) {
    const int index = IndexOfRow(focused_.Row);
    if (focused_.HitTest == fhtAddCondition) return;
    if (index == GetRowCount() - 1) {
        SetFocusedPart(fhtAddCondition);
        return;
    }
    focused_.Row = GetRow(index + 1);
    // The value index is reset so that a later fhtValue focus does not carry an index from another
    // condition.
    focused_.ValueIndex = -1;
    if (wrap)
        SetFocusedPart(fhtButton);
    else
        FocusFirstPart(focused_.Row);
}

// From the add-condition button it goes to the last row in rows_; from the root it stays. With
// wrap (Shift+Tab) the row is entered at its last part; without wrap (Up arrow) at its first part.
void TcxCustomFilterControl::FocusPreviousRow(bool wrap) {
    TcxCustomRowViewInfo* target;
    if (focused_.HitTest == fhtAddCondition)
        target = rows_.back();
    else if (focused_.Row == root_.get())
        return;
    else
        target = GetRow(IndexOfRow(focused_.Row) - 1);
    focused_.ValueIndex = -1;
    if (wrap)
        FocusLastPart(target);
    else
        FocusFirstPart(target);
}

// Steps right through the focused row's parts. With wrap, passing a row's last part goes to the
// next row's button. Without wrap (Right arrow) it stops at the row's end; only from the
// add-condition button does it jump, to the last row's first part.
void TcxCustomFilterControl::FocusNext(bool wrap) {
    TcxConditionViewInfo* condition = FocusedCondition();
    switch (focused_.HitTest) {
    case fhtButton:
        SetFocusedPart(focused_.Row->IsGroup() ? fhtBoolOperator : fhtItem);
        break;
    case fhtBoolOperator:
    case fhtAddValue:
        if (wrap) FocusNextRow(true);
        break;
    case fhtItem:
        SetFocusedPart(fhtOperator);
        break;
    case fhtOperator:
        // Example: a between condition has two values, so from the operator Tab goes to value 0,
        // then value 1, then to the next row's button.
        if (condition && condition->HasValues() && condition->GetValues()->GetCount() > 0)
            SetFocusedPart(fhtValue, 0);
        else if (wrap)
            FocusNextRow(true);
        break;
    case fhtValue:
        if (condition && focused_.ValueIndex < condition->GetValues()->GetCount() - 1)
            SetFocusedPart(fhtValue, focused_.ValueIndex + 1);
        else if (condition && IsListCode(condition->Operator))
            SetFocusedPart(fhtAddValue);
        else if (wrap)
            FocusNextRow(true);
        break;
    case fhtAddCondition:
        if (!wrap) FocusFirstPart(rows_.back());
        break;
    default:
        break;
    }
}

// Steps left through the row's parts. A row is left backwards only from its button with wrap, or
// from the add-condition button, which lands on the last row's last part with wrap and its first
// part without.
void TcxCustomFilterControl::FocusPrevious(bool wrap) {
    switch (focused_.HitTest) {
    case fhtButton:
        if (wrap) FocusPreviousRow(true);
        break;
    case fhtAddCondition:
        FocusPreviousRow(wrap);
        break;
    case fhtBoolOperator:
    case fhtItem:
        SetFocusedPart(fhtButton);
        break;
    case fhtOperator:
        SetFocusedPart(fhtItem);
        break;
    case fhtValue:
        if (focused_.ValueIndex > 0)
            SetFocusedPart(fhtValue, focused_.ValueIndex - 1);
        else
            SetFocusedPart(fhtOperator);
        break;
    case fhtAddValue:
        // No index is passed, so the value at the current focused_.ValueIndex is focused; after
        // FocusLastPart or FocusNext, that is the last value.
        SetFocusedPart(fhtValue);
        break;
    default:
        break;
    }
}

// Runs a part's action. Lists and the menu drop down, and the two add buttons add a condition or a
// value. A value opens its editor in mode 1 when clicked, which hands the click on to the editor,
// or in mode 0, which only attaches edit data.
void TcxCustomFilterControl::ActivatePart(TcxFilterControlHitTest kind, bool byMouse) {
    switch (kind) {
    case fhtButton: ShowRowMenu(); break;
    case fhtBoolOperator: ShowBoolOperatorList(); break;
    case fhtItem: ShowItemList(); break;
    case fhtOperator: ShowOperatorList(); break;
    case fhtValue: StartValueEditing(byMouse ? 1 : 0); break;
    case fhtAddCondition: AddCondition(nullptr); break;
    case fhtAddValue: AddValue(); break;
    default: break;
    }
}

// ---- keys ----

void TcxCustomFilterControl::KeyDown(std::uint16_t& key, TShiftState shift) {
    TcxControl::KeyDown(key, shift);
    // Only Shift, Alt and Ctrl count, so other shift-state flags do not change which branch a key
    // takes.
    const TShiftState mods = shift & (ssShift | ssAlt | ssCtrl);
    switch (key) {
    case VK_TAB:
        // Ctrl+Tab leaves the control through the parent's tab order, backwards when Shift is also
        // held. Plain Tab and Shift+Tab move between parts with wrap. Every Tab combination is
        // swallowed by zeroing the key.
        if (mods & ssCtrl) {
            if (TWinControl* parent = GetParent()) parent->SelectNext(this, !(mods & ssShift), true);
        } else if (mods == 0) {
            FocusNext(true);
        } else if (mods == ssShift) {
            FocusPrevious(true);
        }
        key = 0;
        break;
    case VK_LEFT: FocusPrevious(false); break;
    case VK_UP: FocusPreviousRow(false); break;
    case VK_RIGHT: FocusNext(false); break;
    case VK_DOWN: FocusNextRow(false); break;
    case VK_INSERT:
        // Insert adds a condition with the focused row as its argument; Ctrl+Delete calls
        // RemoveFocused.
        if (mods == 0) AddCondition(focused_.Row);
        break;
    case VK_DELETE:
        if (mods & ssCtrl) RemoveFocused();
        break;
    default:
        break;
    }
}

void TcxCustomFilterControl::KeyPress(char32_t& key) {
    TcxControl::KeyPress(key);
    // Enter or Space activates the focused part. Any other character except zero and escape (27),
    // typed while a value is focused, opens the editor in mode 2 and hands it that character.
    if (key == U'\r' || key == U' ')
        ActivatePart(focused_.HitTest, false);
    else if (key != 0 && key != 27 && focused_.HitTest == fhtValue)
        StartValueEditing(2, key);
}

// ---- mouse ----

void TcxCustomFilterControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TcxControl::MouseDown(button, shift, x, y);
    // Clicks are ignored while a rejected value keeps its editor open, or when there are no items.
    if (rejectedValue_ || !HasItems()) return;
    // The hit test refreshes hot_ even when the click goes on to be ignored.
    viewInfo_->HitTestAt(shift, {x, y}, hot_);
    // Only a left click on a part focuses and activates it, and only when no drop-down or editor
    // is open.
    if (hot_.HitTest == fhtNone || dropDownKind_ != fddNone || button != mbLeft) return;
    // The whole hit info is copied; StartValueEditing later reads focused_.Shift and
    // focused_.Point for the mouse activation.
    focused_ = hot_;
    MakeFocusedVisible();
    ActivatePart(focused_.HitTest, true);
}

namespace {
// Lists the parts drawn differently when hot; moving among other parts needs no repaint.
bool ChangesLookWhenHot(TcxFilterControlHitTest kind) {
    return kind == fhtButton || kind == fhtValue || kind == fhtAddCondition || kind == fhtAddValue;
}
} // namespace

void TcxCustomFilterControl::MouseMove(TShiftState shift, int x, int y) {
    TcxControl::MouseMove(shift, x, y);
    // Tracking is restarted on each move, and MouseExited pairs it with StopMouseTracking.
    StartMouseTracking(this, GetControlBounds(), this);
    // The old hot info is kept to decide which rows need repainting.
    const TcxFilterControlHitInfo previous = hot_;
    viewInfo_->HitTestAt(shift, {x, y}, hot_);
    // When hot tracking is allowed, the hand cursor shows over any part, not only the ones that
    // change their look.
    SetCursor(CanHotTrack() && hot_.HitTest != fhtNone ? crHandPoint : crDefault);
    const bool wasLook = ChangesLookWhenHot(previous.HitTest);
    const bool isLook = ChangesLookWhenHot(hot_.HitTest);
    if (!wasLook && !isLook) return;
    if (previous.Row != hot_.Row) {
        // IndexOfRow guards against a previous hot row that is no longer in the row list.
        if (wasLook && previous.Row && IndexOfRow(previous.Row) >= 0) viewInfo_->InvalidateRow(previous.Row);
        if (isLook && hot_.Row) viewInfo_->InvalidateRow(hot_.Row);
        // The add-condition button lies outside the rows, so it is updated on every change of hot
        // row.
        viewInfo_->UpdateAddConditionButton();
    } else if (previous.HitTest != hot_.HitTest || previous.ValueIndex != hot_.ValueIndex) {
        if (hot_.Row) viewInfo_->InvalidateRow(hot_.Row);
        viewInfo_->UpdateAddConditionButton();
    }
}

void TcxCustomFilterControl::MouseEntered(TControl* control) {
    TcxControl::MouseEntered(control);
    StartMouseTracking(this, GetControlBounds(), this);
}

void TcxCustomFilterControl::MouseExited(TControl* control) {
    TcxControl::MouseExited(control);
    StopMouseTracking(this);
    // Clearing hot_ and refreshing removes the hot look once the pointer leaves.
    hot_ = {};
    Refresh();
}

void TcxCustomFilterControl::FocusStateChanged() {
    TcxControl::FocusStateChanged();
    // Gaining or losing focus changes what CanHotTrack returns, so hot_ is recomputed at the
    // current cursor position with no shift keys, and the control is repainted. The hit test runs
    // only with a window handle, which ScreenToClient needs.
    TPoint p{};
    GetCursorPos(p);
    if (HandleAllocated()) viewInfo_->HitTestAt(0, ScreenToClient(p), hot_);
    Refresh();
}

// ---- the row menu and the drop-down lists ----

void TcxCustomFilterControl::ShowRowMenu() {
    if (!HasItems()) return;
    TMenuItem* items = rowMenu_->GetItems();
    const bool root = focused_.Row == root_.get();
    // Menu items 2 and 3 show only when there is something to remove: any non-root row, or a root
    // with children. Item 3 reads clear-all on the root and remove-row elsewhere.
    const bool removable = !root || root_->GetCount() > 0;
    items->GetItem(2)->Visible = removable;
    items->GetItem(3)->Visible = removable;
    items->GetItem(3)->Caption = ResolveResourceString(root ? cxSFilterClearAll : cxSFilterRemoveRow);
    const TRect& button = focused_.Row->GetButtonRect();
    // The menu opens under the row button's bottom-left corner, converted to screen coordinates.
    const TPoint p = ClientToScreen({button.Left, button.Bottom});
    dropDownKind_ = fddRowMenu;
    // The guard resets dropDownKind_ when this method returns, but checks the weak link first, so
    // nothing is written if the control was destroyed meanwhile.
    TWeakLink<TcxCustomFilterControl> self(this);
    TScopeGuard closed{[this, &self] {
        if (self) dropDownKind_ = fddNone;
    }};
    rowMenu_->Popup(p.X, p.Y);
}

void TcxCustomFilterControl::RowMenuClick(TObject* sender) {
    // Cleared here as well as by ShowRowMenu's guard, so the chosen command runs with no drop-down
    // marked open.
    dropDownKind_ = fddNone;
    switch (static_cast<TMenuItem*>(sender)->GetTag()) {
    case 0: AddCondition(focused_.Row); break;
    case 1: AddGroup(); break;
    case 3:
        // On the root, the remove item clears every row instead of removing one.
        if (focused_.Row == root_.get())
            Clear();
        else
            RemoveRow();
        break;
    default: break;
    }
}

// Places the shared combo box over a part's rectangle, at least 60 pixels wide, with up to 12
// visible rows. It preselects the part's current text and drops the list down. Callers fill the
// items and comboCodes_ first; for example, 5 items give 5 rows and 20 items give 12.
void TcxCustomFilterControl::ShowComboAt(const TRect& r, const std::string& text) {
    const auto& items = comboBox_->GetProperties()->GetItems();
    comboBox_->SetVisible(true);
    comboBox_->SetBounds(r.Left, r.Top, std::max(r.Width(), 60), r.Height());
    comboBox_->GetProperties()->SetDropDownRows(std::min(static_cast<int>(items.size()), 12));
    comboBox_->SetEditValue(Variant(text));
    if (comboBox_->CanFocus()) comboBox_->SetFocus();
    comboBox_->SetDroppedDown(true);
}

// Lists the link's items whose editor properties have bit 8 set in their capabilities. Each item's
// link index is kept in comboCodes_ at the same position as its caption.
void TcxCustomFilterControl::FillItemList() {
    IcxFilterControl* link = GetFilterLink();
    std::vector<std::pair<std::string, int>> entries;
    for (int i = 0; i < link->GetCount(); ++i) {
        TcxCustomEditProperties* properties = link->GetProperties(i);
        if (properties && (properties->GetCapabilities() & 8)) entries.emplace_back(link->GetCaption(i), i);
    }
    // Sorting (caption, index) pairs orders by caption, then by link index when captions are
    // equal.
    if (sortItems_) std::stable_sort(entries.begin(), entries.end());
    std::vector<std::string> texts;
    auto& codes = comboCodes_;
    codes.clear();
    for (auto& [text, index] : entries) {
        texts.push_back(text);
        codes.push_back(index);
    }
    // The combo's own sorting is turned off so that item positions stay aligned with comboCodes_,
    // which ComboCloseUp relies on.
    comboBox_->GetProperties()->SetSorted(false);
    comboBox_->GetProperties()->SetItems(texts);
}

// Lists, in code order from 0 to fcoInFuture, the operators the focused condition supports after
// ValidateSupportedOperators has filtered them, pairing each text with its code. Callers check
// that a condition is focused.
void TcxCustomFilterControl::FillOperatorList() {
    TcxConditionViewInfo* condition = FocusedCondition();
    TcxFilterControlOperators operators = condition->GetSupportedOperators();
    ValidateSupportedOperators(operators);
    std::vector<std::string> texts;
    auto& codes = comboCodes_;
    codes.clear();
    for (int code = 0; code <= fcoInFuture; ++code)
        if (operators & FilterOperatorBit(code)) {
            texts.push_back(GetFilterOperatorText(code));
            codes.push_back(code);
        }
    comboBox_->GetProperties()->SetSorted(false);
    comboBox_->GetProperties()->SetItems(texts);
}

void TcxCustomFilterControl::ShowBoolOperatorList() {
    if (!HasItems() || !focused_.Row->IsGroup()) return;
    dropDownKind_ = fddBoolOperatorList;
    comboBox_->GetStyle()->SetFont(GetFontBoolOperator());
    comboBox_->GetProperties()->SetSorted(false);
    std::vector<std::string> texts;
    for (int i = 0; i < 4; ++i) texts.push_back(GetBoolOperatorText(i));
    comboBox_->GetProperties()->SetItems(texts);
    // The four bool operator texts map by position to codes 0 to 3.
    comboCodes_ = {0, 1, 2, 3};
    auto* group = static_cast<TcxGroupViewInfo*>(focused_.Row);
    ShowComboAt(group->GetBoolOperatorRect(), group->GetBoolOperatorText());
}

void TcxCustomFilterControl::ShowOperatorList() {
    TcxConditionViewInfo* condition = FocusedCondition();
    if (!HasItems() || !condition) return;
    dropDownKind_ = fddOperatorList;
    comboBox_->GetStyle()->SetFont(GetFontCondition());
    FillOperatorList();
    ShowComboAt(condition->GetOperatorRect(), condition->GetOperatorText());
}

void TcxCustomFilterControl::ShowItemList() {
    TcxConditionViewInfo* condition = FocusedCondition();
    if (!HasItems() || !condition) return;
    comboBox_->GetStyle()->SetFont(GetFontItem());
    dropDownKind_ = fddItemList;
    FillItemList();
    ShowComboAt(condition->GetItemRect(), condition->GetItemText());
}

// Maps the chosen text back to its code through its position in the items, which matches
// comboCodes_, then applies it according to dropDownKind_. A text not in the list changes nothing.
// When the choice equals the current value, the combo stays visible and dropDownKind_ stays set
// until ComboExit.
void TcxCustomFilterControl::ComboCloseUp() {
    const auto& codes = comboCodes_;
    const auto& items = comboBox_->GetProperties()->GetItems();
    const std::string chosen = VarToStr(comboBox_->GetEditValue());
    auto it = std::find(items.begin(), items.end(), chosen);
    if (it == items.end()) return;
    // Example: if the sorted item list's second entry is the link item at index 5, choosing it
    // gives code 5.
    const int code = codes[static_cast<size_t>(it - items.begin())];
    TcxConditionViewInfo* condition = FocusedCondition();
    bool changed = false;
    switch (dropDownKind_) {
    case fddItemList:
        if (condition && code != condition->GetItemIndex()) {
            condition->SetItemIndex(code);
            // A new item moves focus to the operator. When the item's value type is a string type
            // and like is among its operators, like becomes the operator.
            focused_.HitTest = fhtOperator;
            if ((condition->GetSupportedOperators() & FilterOperatorBit(fcoLike)) && condition->GetValueType() &&
                condition->GetValueType()->IsStringType())
                condition->Operator = fcoLike;
            // AdjustValues(true) keeps the existing values as far as the operator's value count
            // allows.
            condition->AdjustValues(true);
            changed = true;
        }
        break;
    case fddBoolOperatorList:
        if (focused_.Row->IsGroup() && static_cast<TcxGroupViewInfo*>(focused_.Row)->BoolOperator != code) {
            static_cast<TcxGroupViewInfo*>(focused_.Row)->BoolOperator = static_cast<std::uint8_t>(code);
            changed = true;
        }
        break;
    case fddOperatorList:
        if (condition && condition->Operator != code) {
            condition->Operator = TcxFilterControlOperator(code);
            condition->AdjustValues(true);
            // If the new operator takes values, focus goes straight to the first value.
            if (condition->HasValues()) {
                focused_.HitTest = fhtValue;
                focused_.ValueIndex = 0;
            }
            changed = true;
        }
        break;
    default:
        break;
    }
    if (!changed) return;
    comboBox_->SetVisible(false);
    dropDownKind_ = fddNone;
    // Recalculated before scrolling and refocusing, so that rectangles reflect the new texts.
    viewInfo_->Calculate();
    MakeFocusedVisible();
    if (CanFocus()) SetFocus();
}

void TcxCustomFilterControl::ComboExit() {
    comboBox_->SetVisible(false);
    dropDownKind_ = fddNone;
}

// ---- value editing ----

void TcxCustomFilterControl::PrepareValueEditor() {
    // Gets an editor for the condition's item properties from editList_, loads the focused value
    // into it and places it over the value's rectangle. dropDownKind_ is set first and cleared
    // again when no editor is returned. StartValueEditing has already checked the value index.
    TcxConditionViewInfo* condition = FocusedCondition();
    dropDownKind_ = fddValueEditor;
    valueEditor_ = AcquireFilterEditor(condition->GetEditorHelper(), condition->GetItemProperties(), editList_.get());
    if (!valueEditor_) {
        dropDownKind_ = fddNone;
        return;
    }
    TcxValueInfo* value = condition->GetValues()->GetValue(focused_.ValueIndex);
    FilterEditHelper(condition->GetEditorHelper())
        ->PutFilterValue(valueEditor_, condition->GetItemProperties(), value->Value);
    // For like and not-like, the text editor also accepts the criteria's two wildcard characters,
    // so patterns can be typed.
    if (auto* text = dynamic_cast<TcxCustomTextEditProperties*>(valueEditor_->GetProperties()))
        if (condition->Operator == fcoLike || condition->Operator == fcoNotLike) {
            text->ExtraAcceptedChars.set(static_cast<unsigned char>(criteria_->GetUnderscoreWildcard()));
            text->ExtraAcceptedChars.set(static_cast<unsigned char>(criteria_->GetPercentWildcard()));
        }
    valueEditor_->SetParent(this);
    valueEditor_->GetStyle()->Assign(valueEditStyle_.get());
    valueEditor_->GetStyle()->SetColor(clWindow);
    const TRect& r = value->ValueRect;
    valueEditor_->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    // The editor's exit and key-down events route back to this control; EndValueEditing unhooks
    // them.
    valueEditor_->OnExit = [this](TObject*) { EditorExit(); };
    valueEditor_->OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState shift) { EditorKeyDown(key, shift); };
}

// Opens the editor on the focused value, which must exist. Activation 2 starts typing with a key
// from KeyPress. Activation 1 passes the click stored in focused_ to the editor. Activation 0 only
// attaches the condition's edit data.
void TcxCustomFilterControl::StartValueEditing(int activation, char32_t key) {
    TcxConditionViewInfo* condition = FocusedCondition();
    if (!HasItems() || !condition || focused_.ValueIndex < 0 ||
        focused_.ValueIndex >= condition->GetValues()->GetCount())
        return;
    MakeFocusedVisible();
    PrepareValueEditor();
    if (!valueEditor_) return;
    valueEditor_->SendToBack();
    if (activation == 2)
        valueEditor_->ActivateInplace(key, condition->EditData());
    else if (activation == 1)
        valueEditor_->ActivateByMouse(focused_.Shift, focused_.Point.X, focused_.Point.Y, condition->EditData());
    else
        valueEditor_->AttachEditData(condition->EditData());
}

void TcxCustomFilterControl::EndValueEditing(bool accept) {
    // With accept, a failed FinishEditing returns with the editor still held and nothing stored. A
    // value that fails ValidateFilterValue sets rejectedValue_, under which MouseDown ignores
    // clicks, and the exception is rethrown. Otherwise the value and its display text go into the
    // focused value and the editor is detached.
    rejectedValue_ = false;
    dropDownKind_ = fddNone;
    if (!valueEditor_) return;
    TcxConditionViewInfo* condition = FocusedCondition();
    if (accept && condition) {
        if (!valueEditor_->FinishEditing()) return;
        std::string text;
        Variant value;
        FilterEditHelper(condition->GetEditorHelper())
            ->GetFilterValueText(valueEditor_, condition->GetItemProperties(), text, value);
        try {
            ValidateFilterValue(valueEditor_, value, condition->Operator, condition->GetEditorHelper(),
                                condition->GetValueType());
        } catch (...) { // only on failure: the editor stays open on the rejected value
            rejectedValue_ = true;
            dropDownKind_ = fddValueEditor;
            throw;
        }
        // Only an index inside the current values receives the result.
        if (TcxValueInfo* info = focused_.ValueIndex >= 0 && focused_.ValueIndex < condition->GetValues()->GetCount()
                                     ? condition->GetValues()->GetValue(focused_.ValueIndex)
                                     : nullptr) {
            info->Value = value;
            info->ValueText = text;
        }
    }
    // valueEditor_ is cleared and the handlers unhooked before the editor loses its parent, so an
    // exit raised while detaching cannot re-enter EndValueEditing; EditorExit would return at
    // once.
    TcxCustomEdit* editor = valueEditor_;
    valueEditor_ = nullptr;
    editor->OnExit = nullptr;
    editor->OnKeyDown = nullptr;
    editor->SetParent(nullptr);
    MakeFocusedVisible();
}

void TcxCustomFilterControl::EditorKeyDown(std::uint16_t& key, TShiftState shift) {
    const TShiftState mods = shift & (ssShift | ssAlt | ssCtrl);
    TcxCustomEdit* editor = valueEditor_;
    // Commits the edit. On success the control takes the focus; on failure the editor keeps it and
    // the exception continues.
    auto endAccepting = [&] {
        try {
            EndValueEditing(true);
        } catch (...) { // only on failure: the editor keeps the focus; the control takes it otherwise
            if (editor && editor->CanFocus()) editor->SetFocus();
            throw;
        }
        if (CanFocus()) SetFocus();
    };
    switch (key) {
    case VK_TAB:
        // Tab stays with the editor unless wantTabs_ is set. When it is set, Tab commits and then
        // moves to the next part, or to the previous part with Shift, wrapping like Tab in
        // KeyDown.
        if (!wantTabs_) return;
        key = 0;
        endAccepting();
        if (mods & ssShift)
            FocusPrevious(true);
        else
            FocusNext(true);
        break;
    case VK_RETURN:
        key = 0;
        endAccepting();
        break;
    case VK_ESCAPE:
        key = 0;
        // Escape discards the edit and returns focus to the control.
        EndValueEditing(false);
        if (CanFocus()) SetFocus();
        break;
    case VK_DELETE:
        // Ctrl+Delete discards the edit, then removes through RemoveFocused; other Delete
        // combinations stay with the editor.
        if (mods != ssCtrl) return;
        key = 0;
        EndValueEditing(false);
        if (CanFocus()) SetFocus();
        RemoveFocused();
        break;
    case VK_UP:
    case VK_DOWN: {
        // Up and Down commit and then run through KeyDown as row moves. The key is copied because
        // key itself is zeroed to keep the editor from handling it.
        std::uint16_t moved = key;
        key = 0;
        endAccepting();
        KeyDown(moved, shift);
        break;
    }
    default:
        break;
    }
}

void TcxCustomFilterControl::EditorExit() {
    // Leaving the editor commits it. A rejected value gives the focus back to the editor, and the
    // exception continues.
    if (!valueEditor_) return;
    TcxCustomEdit* editor = valueEditor_;
    try {
        EndValueEditing(true);
    } catch (...) { // only on failure: the editor keeps the focus
        if (editor->CanFocus()) editor->SetFocus();
        throw;
    }
    Refresh();
}

// ---- scrolling ----

void TcxCustomFilterControl::ComputeScrollBarParams() {
    const int rowHeight = viewInfo_->GetRowHeight();
    // Returns early to avoid dividing by a zero row height.
    if (rowHeight == 0) return;
    const TRect content = GetContentBounds();
    // The vertical range counts rows, and its page is the number of whole rows that fit, minus
    // one. The horizontal range is in pixels up to the widest row. Example: with content 200 high
    // and rows 20 high, the page is 9 rows.
    SetScrollBarInfo(sbVertical, 0, GetRowCount() - 1, 1, content.Height() / rowHeight - 1, topRow_, true, true);
    SetScrollBarInfo(sbHorizontal, 0, viewInfo_->GetMaxRowWidth(), 1, content.Width(), leftOffset_, true, true);
}

void TcxCustomFilterControl::ScrollContent(TScrollBarKind kind, TScrollCode code, int& pos) {
    if (kind == sbVertical) {
        // Both the divisor and the page are kept at least 1, so a page move always moves.
        // Horizontal line moves step 8 pixels and page moves one content width.
        const int page = std::max(1, GetContentBounds().Height() / std::max(1, viewInfo_->GetRowHeight()) - 1);
        switch (code) {
        case scLineUp: SetTopRow(topRow_ - 1); break;
        case scLineDown: SetTopRow(topRow_ + 1); break;
        case scPageUp: SetTopRow(topRow_ - page); break;
        case scPageDown: SetTopRow(topRow_ + page); break;
        case scTrack: SetTopRow(pos); break;
        default: break;
        }
        // pos is written back so the scroll bar shows the clamped position.
        pos = topRow_;
    } else {
        const int page = GetContentBounds().Width();
        switch (code) {
        case scLineUp: SetLeftOffset(leftOffset_ - 8); break;
        case scLineDown: SetLeftOffset(leftOffset_ + 8); break;
        case scPageUp: SetLeftOffset(leftOffset_ - page); break;
        case scPageDown: SetLeftOffset(leftOffset_ + page); break;
        case scTrack: SetLeftOffset(pos); break;
        default: break;
        }
        pos = leftOffset_;
    }
}

void TcxCustomFilterControl::SetTopRow(int value) {
    const int rowHeight = std::max(1, viewInfo_->GetRowHeight());
    // Clamped to between 0 and rowCount - visibleRows + 1. Example: 30 rows, content 200 high and
    // rows 20 high give a maximum of 30 - 10 + 1 = 21. An unchanged value skips the repaint.
    value = std::max(0, std::min(value, GetRowCount() - GetContentBounds().Height() / rowHeight + 1));
    if (value == topRow_) return;
    topRow_ = value;
    Refresh();
}

void TcxCustomFilterControl::SetLeftOffset(int value) {
    // Clamped to between 0 and maxRowWidth - contentWidth + 1. Example: rows 500 wide in content
    // 300 wide give a maximum of 201.
    value = std::max(0, std::min(value, viewInfo_->GetMaxRowWidth() - GetContentBounds().Width() + 1));
    if (value == leftOffset_) return;
    leftOffset_ = value;
    Refresh();
}

void TcxCustomFilterControl::AdjustTopRow() {
    const int rowHeight = viewInfo_->GetRowHeight();
    // Scrolls back up one row at a time while the space below the add-condition button holds
    // another row plus 2 pixels. Each step recalculates so the button's rectangle moves. Example:
    // content bottom 300, button bottom 250, row height 20: 50 >= 22, so one more row is shown.
    while (topRow_ > 0 && GetContentBounds().Bottom - viewInfo_->GetAddConditionRect().Bottom >= rowHeight + 2) {
        --topRow_;
        viewInfo_->Calculate();
    }
}

void TcxCustomFilterControl::AdjustLeftOffset() {
    if (leftOffset_ <= 0) return;
    // excess is how far the content's right edge, in scrolled coordinates, lies past the widest
    // row plus 2. The offset shrinks by that much, but not below 0. Example: right 300, offset
    // 100, widest row 350 give an excess of 48, so the offset becomes 52.
    const int excess = GetContentBounds().Right + leftOffset_ - viewInfo_->GetMaxRowWidth() - 2;
    if (excess <= 0) return;
    leftOffset_ = std::max(0, leftOffset_ - excess);
    viewInfo_->Calculate();
}

void TcxCustomFilterControl::LayoutChanged() {
    // The layout is calculated before the adjustments, which read fresh rectangles, and the scroll
    // bars are updated after both.
    viewInfo_->Calculate();
    AdjustTopRow();
    AdjustLeftOffset();
    RecalculateScrollBars();
    Invalidate();
}

void TcxCustomFilterControl::MakeFocusedVisible() {
    const TRect content = GetContentBounds();
    const int rowHeight = viewInfo_->GetRowHeight();
    const int index = IndexOfRow(focused_.Row);
    // Vertically, a row above the top becomes the top row. Otherwise topRow_ grows one row at a
    // time, with the part's bottom estimated one row height higher each step, until it fits.
    // Example: content bottom 200, row bottom 245, rows 20 high: 225, 205, 185, so three steps.
    if (index >= 0 && index < topRow_) {
        topRow_ = index;
    } else if (rowHeight > 0) {
        int bottom = focused_.HitTest == fhtAddCondition ? viewInfo_->GetAddConditionRect().Bottom
                                                          : (focused_.Row ? focused_.Row->GetRowRect().Bottom : 0);
        while (content.Bottom < bottom && topRow_ < GetRowCount()) {
            ++topRow_;
            bottom -= rowHeight;
        }
    }
    // Recalculated so that the part rectangles read below reflect the new topRow_.
    viewInfo_->Calculate();
    TRect part{};
    TcxConditionViewInfo* condition = FocusedCondition();
    switch (focused_.HitTest) {
    case fhtButton:
        part = focused_.Row->GetButtonRect();
        // The root's button gets 4 extra pixels on the left.
        if (focused_.Row == root_.get()) part.Left -= 4;
        break;
    case fhtBoolOperator:
        if (focused_.Row->IsGroup()) part = static_cast<TcxGroupViewInfo*>(focused_.Row)->GetBoolOperatorRect();
        break;
    case fhtItem:
        if (condition) part = condition->GetItemRect();
        break;
    case fhtOperator:
        if (condition) part = condition->GetOperatorRect();
        break;
    case fhtValue:
        if (condition && focused_.ValueIndex >= 0 && focused_.ValueIndex < condition->GetValues()->GetCount())
            part = condition->GetValues()->GetValue(focused_.ValueIndex)->ValueRect;
        break;
    case fhtAddValue:
        if (condition) part = condition->GetValues()->GetAddButtonRect();
        break;
    case fhtAddCondition:
        part = viewInfo_->GetAddConditionRect();
        break;
    default:
        break;
    }
    if (!IsRectEmpty(part)) {
        int shift = 0;
        // Horizontally, the view shifts so the part ends 2 pixels inside the right edge, but a
        // part that would then start left of the view is aligned to the left edge instead.
        // Example: content 0..300, part 280..350: shift = 350 - 298 = 52.
        if (part.Right >= content.Right) shift = part.Right - (content.Right - 2);
        if (part.Left - shift < content.Left) shift = part.Left - content.Left;
        leftOffset_ = std::max(0, leftOffset_ + shift);
    }
    // Recalculated again because the left offset may have changed.
    viewInfo_->Calculate();
    RecalculateScrollBars();
    Invalidate();
}

} // namespace zorvy
