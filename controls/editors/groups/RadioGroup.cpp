// The radio group: items, settings, value and ItemIndex, the group's buttons, focus and tab order,
// the filter helper and the unit's start-up.
#include "controls/editors/groups/RadioGroup.h"

#include "controls/datacontroller/Variants.h"
#include "controls/editors/checks/CheckBoxProperties.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/foundation/lookandfeel/LookAndFeel.h"
#include "platform/classlib/Forms.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/VirtualKeys.h"

namespace zorvy {

// Implements a radio-button group editor whose value selects one item: an item is matched by its
// Value, or by its caption when that Value is null. The properties object resolves values to item
// indexes for display text and display values. The group control turns an index into an edit value
// through TextToEditValue and applies it through ApplyEditValue, which checks the matching button.
// Buttons report user checks back through ButtonChecked. While loading, updating or designing, the
// index is kept in storedItemIndex_ and applied after Loaded. A filter helper shows the items as a
// fixed combo list, and a counted init/finalize pair handles registration.
ZORVY_RESOURCESTRING(scxSEditRepositoryRadioGroupItem, "RadioGroup|Represents a group of radio buttons");
ZORVY_RESOURCESTRING(scxRadioGroupDefaultCaption, "");

// ---- items ----

void TcxRadioGroupItem::Assign(TPersistent* source) {
    // Only another radio item supplies a value to copy; every source, of any type, still goes
    // through the base Assign afterwards.
    if (auto* other = dynamic_cast<TcxRadioGroupItem*>(source)) SetValue(other->value_);
    TcxButtonGroupItem::Assign(source);
}

void TcxRadioGroupItem::SetValue(const Variant& value) {
    // An identical value returns early, so a no-op assignment raises no bgicChanged notification
    // on the collection.
    if (VariantsIdentical(value, value_)) return;
    value_ = value;
    NotifyCollection(bgicChanged);
}

// ---- settings ----

TcxCustomRadioGroupProperties::TcxCustomRadioGroupProperties(TPersistent* owner)
    : TcxCustomButtonGroupProperties(owner),
      defaultCaption_(ResolveResourceString(scxRadioGroupDefaultCaption)) {
    InitItems();
}

void TcxCustomRadioGroupProperties::Assign(TPersistent* source) {
    // A source that is not radio-group properties goes straight to the base Assign, without the
    // BeginChanges/EndChanges pair.
    auto* other = dynamic_cast<TcxCustomRadioGroupProperties*>(source);
    if (!other) {
        TcxCustomButtonGroupProperties::Assign(source);
        return;
    }
    BeginChanges();
    // The guard pairs EndChanges with BeginChanges, so it runs even if the base Assign or one of
    // the setters below throws.
    TScopeGuard end{[&] { EndChanges(); }};
    TcxCustomButtonGroupProperties::Assign(source);
    SetDefaultCaption(other->defaultCaption_);
    SetDefaultValue(other->defaultValue_);
    SetWordWrap(other->GetWordWrap());
}

void TcxCustomRadioGroupProperties::SetDefaultCaption(const std::string& value) {
    if (value == defaultCaption_) return;
    defaultCaption_ = value;
    Changed();
}

bool TcxCustomRadioGroupProperties::IsDefaultCaptionStored() const {
    // The caption is written out only when it does not match the resolved resource-string default,
    // so an untouched caption follows that resource.
    return !StringsMatch(defaultCaption_, ResolveResourceString(scxRadioGroupDefaultCaption), true);
}

void TcxCustomRadioGroupProperties::SetDefaultValue(const Variant& value) {
    if (VariantsIdentical(value, defaultValue_)) return;
    defaultValue_ = value;
    Changed();
}

// Items are scanned in order and the first match wins, so duplicate values resolve to the lowest
// index. A null item Value is matched by comparing the value's string form with the caption; other
// items use strict variant equality. Example: with items {Value null, Caption "A"} and {Value 5},
// the value "A" gives 0, 5 gives 1 and 7 gives -1.
int TcxCustomRadioGroupProperties::GetItemIndexOfValue(const Variant& value) const {
    TcxRadioGroupItems* items = GetItems();
    for (int i = 0; i < items->GetCount(); ++i) {
        const Variant& itemValue = items->GetItem(i)->GetValue();
        if (itemValue.IsNull()) {
            if (StringsMatch(VarToStr(value), items->GetItem(i)->GetCaption(), true)) return i;
        } else if (VariantsEqualStrict(value, itemValue)) {
            return i;
        }
    }
    return -1;
}

int TcxCustomRadioGroupProperties::GetColumnCount() const {
    // Columns are capped by the item count but never drop below 1: Columns 3 with 2 items gives 2,
    // and any Columns value with 0 items gives 1.
    return std::max(1, std::min(GetColumns(), GetItems()->GetCount()));
}

const TMetaClass* TcxCustomRadioGroupProperties::GetEditControlClass() const {
    return TcxRadioGroup::StaticClass();
}

TcxCustomEdit* TcxCustomRadioGroupProperties::CreateEditControl(bool inplace) const {
    return new TcxRadioGroup(nullptr, inplace, ClassType());
}

TcxCustomEditViewData* TcxCustomRadioGroupProperties::MakeViewData(TcxCustomEditStyle* style, bool isInplace,
                                                                   bool flag) {
    auto* viewData = new TcxCustomRadioGroupViewData(this, style, isInplace);
    // The last argument of MakeViewData is kept as the view data's PreviewMode.
    viewData->PreviewMode = flag;
    return viewData;
}

TcxCustomEditViewInfoClass TcxCustomRadioGroupProperties::GetViewInfoClass() const {
    return TcxCustomRadioGroupViewInfo::StaticClass();
}

void TcxCustomRadioGroupProperties::FormatDisplayText(const Variant& value, std::string& text, bool) {
    const int index = GetItemIndexOfValue(value);
    // A value that matches no item is shown as defaultCaption_, never as its own text.
    text = index < 0 ? defaultCaption_ : GetItems()->GetItem(index)->GetCaption();
}

void TcxCustomRadioGroupProperties::ToDisplayValue(const Variant& value, Variant& displayValue, bool) {
    // The display value is the item index, -1 when no item matches.
    displayValue = Variant(GetItemIndexOfValue(value));
}

bool TcxCustomRadioGroupProperties::SameDisplayValue(const Variant& value1, const Variant& value2) {
    // Two values count as the same display value when they resolve to the same item, so any two
    // unmatched values compare equal (both -1).
    return GetItemIndexOfValue(value1) == GetItemIndexOfValue(value2);
}

// ---- the group's button ----

TcxCustomRadioGroupButton::TcxCustomRadioGroupButton(TcxCustomRadioGroup* group)
    : TcxRadioButton(group), group_(group) {
    // The button joins the group's list at construction and leaves it in the destructor, and its
    // look and feel follows the group style's look and feel as master.
    group->AddButtonToList(this);
    GetLookAndFeel()->SetMaster(group->GetStyle()->GetLookAndFeel());
}

TcxCustomRadioGroupButton::~TcxCustomRadioGroupButton() {
    // The destructor dereferences group_, so the group has to outlive every button it created.
    group_->RemoveButtonFromList(this);
}

TcxContainer* TcxCustomRadioGroupButton::GetControlContainer() {
    return group_;
}

bool TcxCustomRadioGroupButton::CanFocus() const {
    return group_->CanFocus() && TcxRadioButton::CanFocus();
}

bool TcxCustomRadioGroupButton::IsInplace() const {
    return group_->IsInplace();
}

bool TcxCustomRadioGroupButton::HasNativeParentBackground() const {
    return group_->AlwaysTransparent();
}

bool TcxCustomRadioGroupButton::IsNativeStyle() const {
    return group_->UsesNativeButtons();
}

bool TcxCustomRadioGroupButton::IsTransparentBackground() const {
    return group_->IsTransparent();
}

void TcxCustomRadioGroupButton::DrawBackground(TcxCanvas* canvas) {
    TcxCustomEditViewInfo* vi = group_->GetEditViewInfo();
    if (vi && vi->HasCustomBackgroundHandler()) {
        vi->DrawInplaceBackgroundAt(canvas, {GetLeft(), GetTop()});
        return;
    }
    TcxRadioButton::DrawBackground(canvas);
}

// A nested call is ignored while setByGroup_ is set. Both flags are reset by guards even if
// SetChecked throws. While setByGroup_ is true, Click does not report back to the group through
// ButtonChecked, so ApplyEditValue checking a button cannot recurse into itself.
void TcxCustomRadioGroupButton::SetCheckedByGroup(bool value) {
    if (setByGroup_) return;
    setByGroup_ = true;
    TScopeGuard byGroup{[&] { setByGroup_ = false; }};
    ClicksDisabled = true;
    TScopeGuard noClicks{[&] { ClicksDisabled = false; }};
    SetChecked(value);
}

void TcxCustomRadioGroupButton::Click() {
    // Checking by the user (a click, a key, the focus) reaches the group once the siblings are off.
    if (!setByGroup_ && GetChecked()) group_->ButtonChecked(this);
    // ClicksDisabled is also set by SetCheckedByGroup, so a check made by the group ends here
    // without the base click.
    if (ClicksDisabled) return;
    // The group's own click came with the change of its value.
    TRadioButton::Click();
}

void TcxCustomRadioGroupButton::Clicked() {
    // inCommand_ blocks reentry while the base Clicked is running, and the guard clears it
    // afterwards.
    if (inCommand_) return;
    inCommand_ = true;
    TScopeGuard command{[&] { inCommand_ = false; }};
    // A click on the already checked button always passes on. An unchecked button proceeds only if
    // the group allows value changes and RequestEditing succeeds; otherwise the click is dropped
    // and the button stays unchecked.
    if (GetChecked() || (group_->IsValueChangeAllowed() && group_->RequestEditing())) TcxRadioButton::Clicked();
}

void TcxCustomRadioGroupButton::DoEnter() {
    TRadioButton::DoEnter();
    group_->RefreshMouseState(false);
    // In a standalone group, focus arriving on an unchecked button checks it when editing can
    // begin, so the value follows the focus; in-place groups leave the check alone.
    if (!GetChecked() && !group_->IsInplace() && group_->RequestEditing()) SetChecked(true);
}

void TcxCustomRadioGroupButton::DoExit() {
    TcxRadioButton::DoExit();
    group_->RefreshMouseState(false);
}

void TcxCustomRadioGroupButton::KeyPress(char32_t& key) {
    // Character 8 and space are swallowed by zeroing the key when the group forbids value changes,
    // so they cannot change the checked state.
    if ((key == 8 || key == U' ') && !group_->IsValueChangeAllowed()) {
        key = 0;
        return;
    }
    TcxRadioButton::KeyPress(key);
}

void TcxCustomRadioGroupButton::KeyDown(std::uint16_t& key, TShiftState shift) {
    // The weak link detects the group being destroyed during the base KeyDown. In that case the
    // key is not forwarded, and neither is a key the base handled by zeroing it.
    TWeakLink<TcxCustomRadioGroup> group(group_);
    TcxRadioButton::KeyDown(key, shift);
    if (key != 0 && group) group->ForwardKeyDown(key, shift);
}

void TcxCustomRadioGroupButton::Dispatch(TMessage& m) {
    // The group may consume any message before the button sees it.
    if (group_->PreviewInnerMessage(m)) return;
    switch (m.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TcxRadioButton::Dispatch(m);
        // For these messages WParam is the other window in the focus change. A change between this
        // button and the group's own window is not reported, and neither is a change while the
        // button is being destroyed.
        if (!HasState(csDestroying) && reinterpret_cast<HWND>(m.WParam) != group_->GetHandle())
            group_->FocusStateChanged();
        return;
    case WM_GETDLGCODE:
        TcxRadioButton::Dispatch(m);
        // Tab is requested unless Ctrl is held. In-place groups also take the arrow keys.
        if (group_->WantsTabKey() && !(KeyboardStateToShiftState() & ssCtrl)) m.Result |= DLGC_WANTTAB;
        if (group_->IsInplace()) m.Result |= DLGC_WANTARROWS;
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // With automatic drag mode, a left press or double click on a button starts dragging the
        // whole group instead of reaching the button, except at design time.
        if (group_->DragMode == dmAutomatic && !HasState(csDesigning)) {
            group_->BeginDrag(false);
            return;
        }
        break;
    default: break;
    }
    TcxRadioButton::Dispatch(m);
}

// ---- the group ----

TcxCustomRadioGroup::TcxCustomRadioGroup(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomButtonGroup(owner, inplace, propertiesClass) {
    // Of the inherited style only csParentBackground is kept; the remaining flags are set fresh.
    ControlStyle = (ControlStyle & csParentBackground) | csCaptureMouse | csClickEvents | csSetCaption |
                   csDoubleClicks | csReplicatable;
    // The default size is 185 by 105, and the current position is kept.
    SetBounds(GetLeft(), GetTop(), 185, 105);
}

TWinControl* TcxCustomRadioGroup::CreateButton() {
    return new TcxCustomRadioGroupButton(this);
}

bool TcxCustomRadioGroup::IsLoadingOrUpdating() const {
    return HasState(csLoading) || HasState(csReading) || HasState(csUpdating);
}

int TcxCustomRadioGroup::GetCheckedIndex() const {
    for (int i = 0; i < GetButtonCount(); ++i)
        if (GetButton(i)->GetChecked()) return i;
    return -1;
}

int TcxCustomRadioGroup::GetItemIndex() const {
    // While loading, updating or designing, the buttons may not reflect the value, so the stored
    // index is reported instead of the checked button.
    if (IsLoadingOrUpdating() || HasState(csDesigning)) return storedItemIndex_;
    return GetCheckedIndex();
}

void TcxCustomRadioGroup::SetItemIndex(int value) {
    if (!IsLoadingOrUpdating()) {
        // The index is clamped to the buttons: with 3 buttons, 7 becomes 2 and -5 becomes -1. It
        // then goes through TextToEditValue, so -1 yields the DefaultValue.
        value = std::clamp(value, -1, GetButtonCount() - 1);
        Variant editValue;
        TextToEditValue(Variant(value), editValue, InEditingMode());
        ApplyEditValue(editValue, false);
    }
    // While loading or updating, the index is not clamped and is only stored, to be applied later
    // by ApplyStoredItemIndex.
    if (IsLoadingOrUpdating() || HasState(csDesigning)) storedItemIndex_ = value;
}

void TcxCustomRadioGroup::TextToEditValue(const Variant& displayValue, Variant& editValue, bool) {
    editValue = Variant();
    TcxCustomRadioGroupProperties* p = GetEffectiveRadioProperties();
    // A null or out-of-range index yields DefaultValue. Otherwise the item's Value is used, or its
    // caption when that Value is null, which is the same rule GetItemIndexOfValue matches back.
    // Example: index 1 of items {null, "A"} and {null, "B"} gives "B".
    const int index = displayValue.IsNull() ? -1 : displayValue.AsInteger();
    if (index < 0 || index >= p->GetItems()->GetCount()) {
        editValue = p->GetDefaultValue();
        return;
    }
    TcxRadioGroupItem* item = p->GetItems()->GetItem(index);
    editValue = item->GetValue().IsNull() ? Variant(item->GetCaption()) : item->GetValue();
}

void TcxCustomRadioGroup::StoreEditValue(const Variant& value) {
    ApplyEditValue(value, false);
}

void TcxCustomRadioGroup::FocusButton(int index) {
    // Focus is not moved for an out-of-range index or when IsFocusWithin is false, which, as
    // overridden below, includes the case where a button already has focus. It is also not moved
    // when the group's own window holds the focus.
    if (index < 0 || index >= GetButtonCount() || !IsFocusWithin()) return;
    if (GetFocus() == GetHandle()) return;
    if (GetButton(index)->CanFocus()) GetButton(index)->SetFocus();
}

void TcxCustomRadioGroup::ApplyEditValue(const Variant& value, bool forced) {
    {
        // Change events are held for this block only, and the hold ends before RefreshMouseState.
        auto hold = HoldEditChangeEvents(this, true);
        TcxCustomButtonGroup::StoreEditValue(value);
        const int index = GetEffectiveRadioProperties()->GetItemIndexOfValue(value);
        // A forced call comes from ButtonChecked, where the button is already checked, so only the
        // focus follows. Otherwise buttons are set through SetCheckedByGroup, so their Click does
        // not re-enter ButtonChecked. Both branches then run StartModifying and NotifyChanged.
        if (forced || index != GetCheckedIndex()) {
            if (forced) {
                FocusButton(index);
            } else {
                if (index < 0) {
                    // An unmatched value unchecks the current button, leaving none checked.
                    const int current = GetCheckedIndex();
                    if (current >= 0) GetButton(current)->SetCheckedByGroup(false);
                } else if (index < GetButtonCount()) {
                    GetButton(index)->SetCheckedByGroup(true);
                    FocusButton(index);
                }
                if (IsLoadingOrUpdating() || HasState(csDesigning)) storedItemIndex_ = index;
            }
            StartModifying();
            NotifyChanged();
        } else if (!IsUserChange()) {
            SetEditModified(false);
        }
    }
    RefreshMouseState(false);
}

void TcxCustomRadioGroup::ButtonChecked(TcxCustomRadioGroupButton* button) {
    TWeakLink<TcxCustomRadioGroup> self(this);
    {
        auto hold = HoldEditChangeEvents(this, true);
        // The change counts as a user change only when focus is in or owned by the group; only
        // then can ImmediatePost post it below.
        const bool focused = IsFocusWithin() || OwnsFocus();
        if (focused) BeginUserChange();
        TScopeGuard end{[&] { EndUserChange(); }};
        if (!IsLoadingOrUpdating()) {
            Variant value;
            // The button's position becomes the index, and forced is true because the button is
            // already checked.
            TextToEditValue(Variant(IndexOfButton(button)), value, InEditingMode());
            ApplyEditValue(value, true);
        }
        EndUserChange();
        // The value is posted only if the change was focused, ImmediatePost is on, input is
        // pending and validation passes.
        if (focused && GetEffectiveProperties()->ImmediatePost && HasPendingInput() && ValidateInput(true))
            PostEditValue(false);
    }
}

void TcxCustomRadioGroup::Loaded() {
    TcxCustomButtonGroup::Loaded();
    ApplyStoredItemIndex();
}

void TcxCustomRadioGroup::ApplyStoredItemIndex() {
    {
        // Change events are held and the load lock is counted during the apply. The guard releases
        // them in reverse order, even on a throw.
        HoldChangeEvents(true, false);
        CountLoadLock(true);
        TScopeGuard release{[&] {
            CountLoadLock(false);
            HoldChangeEvents(false, false);
        }};
        // An editor without a bound field first takes DefaultValue as its edit value, before the
        // stored index is applied.
        if (!IsFieldBound()) TcxCustomButtonGroup::StoreEditValue(GetEffectiveRadioProperties()->GetDefaultValue());
        SyncButtonsWithItems();
        SetItemIndex(storedItemIndex_);
    }
    // The sync runs again once the lock and the held events are released, because
    // SyncButtonsWithItems returns before captions while IsLoadingOrUpdating is true.
    SyncButtonsWithItems();
}

void TcxCustomRadioGroup::SyncButtonsWithItems() {
    // The index is read before the base sync may rebuild the buttons, and it is restored if the
    // checked button no longer matches. Captions and word wrap are then copied to each button that
    // has an item.
    const int remembered = GetItemIndex();
    TcxCustomButtonGroup::SyncButtonsWithItems();
    if (IsLoadingOrUpdating()) return;
    if (remembered != GetCheckedIndex()) SetItemIndex(remembered);
    TcxCustomRadioGroupProperties* p = GetEffectiveRadioProperties();
    for (int i = 0; i < GetButtonCount() && i < p->GetItems()->GetCount(); ++i) {
        GetButton(i)->SetCaption(p->GetItems()->GetItem(i)->GetCaption());
        GetButton(i)->SetWordWrap(p->GetWordWrap());
    }
}

void TcxCustomRadioGroup::PlaceButtons() {
    TcxCustomButtonGroup::PlaceButtons();
    TcxButtonGroupViewInfo* vi = GetGroupViewInfo();
    // Each button takes its column and row from the view info, up to the shorter of the two button
    // counts.
    for (int i = 0; vi && i < GetButtonCount() && i < vi->ButtonCount(); ++i) {
        GetButton(i)->Column = vi->GroupButton(i)->Column;
        GetButton(i)->Row = vi->GroupButton(i)->Row;
    }
}

void TcxCustomRadioGroup::ApplyStyleToButtons() {
    TcxCustomButtonGroup::ApplyStyleToButtons();
    TcxButtonGroupViewInfo* vi = GetGroupViewInfo();
    if (!vi || vi->ButtonCount() == 0) return;
    // Every button takes its look-and-feel kind from the style of the first view-info button.
    // Disabled buttons also get the disabled style's text colour.
    const TcxLookAndFeelKind kind = ButtonLookToLookAndFeelKind(vi->Button(0)->ButtonStyle);
    for (int i = 0; i < GetButtonCount(); ++i) {
        TcxCustomRadioGroupButton* button = GetButton(i);
        button->GetLookAndFeel()->SetKind(kind);
        if (!button->GetEnabled()) button->GetFont()->SetColor(GetStyleDisabled()->GetTextColor());
        button->SetTransparent(IsTransparent());
    }
}

bool TcxCustomRadioGroup::IsFocusWithin() const {
    // A focused button makes this return false; only when no button has focus does the base
    // decide.
    if (FocusedButtonIndex() >= 0) return false;
    return TcxCustomButtonGroup::IsFocusWithin();
}

void TcxCustomRadioGroup::SetFocus() {
    const int checked = GetCheckedIndex();
    // Focus goes to the checked button when it can take it; otherwise the group itself takes
    // focus.
    if (checked >= 0 && GetButton(checked)->CanFocus()) {
        GetButton(checked)->SetFocus();
        return;
    }
    TcxCustomButtonGroup::SetFocus();
}

void TcxCustomRadioGroup::GetTabOrderList(std::vector<TWinControl*>& list) const {
    // The group removes itself from the tab list, and its buttons may take its place.
    std::erase(list, const_cast<TcxCustomRadioGroup*>(this));
    // Nothing is added when the group is neither a tab stop nor has a focused button, or when no
    // item is checked. Otherwise every enabled button is appended in list order.
    if (!(GetTabStop() || FocusedButtonIndex() >= 0) || GetItemIndex() == -1) return;
    // Only the checked button is a tab stop, so Tab lands on it.
    for (TWinControl* button : buttons_)
        if (button->GetEnabled()) list.push_back(button);
}

void TcxCustomRadioGroup::AttachEditData(TcxCustomEditData*& data) {
    TcxCustomButtonGroup::AttachEditData(data);
    if (GetButtonCount() == 0) return;
    // An index of -1 falls back to the first button.
    const int index = std::max(GetItemIndex(), 0);
    if (GetButton(index)->CanFocus()) GetButton(index)->SetFocus();
}

bool TcxCustomRadioGroup::IsInternalChildControl(TControl* control) const {
    // A non-window control casts to null, and its index of -1 leaves the decision to the base
    // check.
    return TcxCustomButtonGroup::IsInternalChildControl(control) ||
           IndexOfButton(dynamic_cast<TWinControl*>(control)) >= 0;
}

void TcxCustomRadioGroup::CMDialogChar(TMessage& m) {
    // An accelerator in the caption focuses the first child and marks the message handled with
    // Result 1.
    if (IsAccel(static_cast<char32_t>(m.WParam), GetCaption()) && CanFocus()) {
        SelectFirst();
        m.Result = 1;
        return;
    }
    TcxCustomButtonGroup::CMDialogChar(m);
}

// ---- filter helper ----

void TcxFilterRadioGroupHelper::PrepareFilterProperties(TcxCustomEditProperties* properties,
                                                        TcxCustomEditProperties* source, bool) const {
    // Nothing is prepared unless the target is a combo box and the source is radio-group
    // properties. The captions become a fixed list in item order, so a combo index equals an item
    // index, which GetFilterValueText and PutFilterValue rely on.
    auto* combo = dynamic_cast<TcxCustomComboBoxProperties*>(properties);
    auto* radio = dynamic_cast<TcxCustomRadioGroupProperties*>(source);
    if (!combo || !radio) return;
    std::vector<std::string> captions;
    for (int i = 0; i < radio->GetItems()->GetCount(); ++i) captions.push_back(radio->GetItems()->GetItem(i)->GetCaption());
    combo->SetItems(captions);
    combo->SetDropDownListStyle(lsFixedList);
    combo->AttachDefaultValuesProvider(nullptr);
    ClearFilterInfo(combo);
}

TcxFilterControlOperators TcxFilterRadioGroupHelper::GetAllowedOperators(TcxCustomEditProperties*,
                                                                         TcxValueTypeClass, bool extended) const {
    // Equality, inequality and blank tests are always allowed; the list operators are added only
    // in extended mode.
    TcxFilterControlOperators result = FilterOperatorBit(fcoEqual) | FilterOperatorBit(fcoNotEqual) |
                                       FilterOperatorBit(fcoBlanks) | FilterOperatorBit(fcoNonBlanks);
    if (extended) result |= FilterOperatorBit(fcoInList) | FilterOperatorBit(fcoNotInList);
    return result;
}

void TcxFilterRadioGroupHelper::GetFilterValueText(TcxCustomEdit* editor, TcxCustomEditProperties* properties,
                                                   std::string& text, Variant& value) const {
    auto* combo = dynamic_cast<TcxCustomComboBox*>(editor);
    auto* radio = dynamic_cast<TcxCustomRadioGroupProperties*>(properties);
    text.clear();
    value = Variant::Null();
    if (!combo || !radio) return;
    const int index = combo->GetItemIndex();
    // Any combo index outside the items, including -1, maps to DefaultValue and DefaultCaption.
    if (index < 0 || index >= radio->GetItems()->GetCount()) {
        value = radio->GetDefaultValue();
        text = radio->GetDefaultCaption();
        return;
    }
    // The item's Value is returned as it is, even when null; the caption is not put in its place.
    value = radio->GetItems()->GetItem(index)->GetValue();
    text = radio->GetItems()->GetItem(index)->GetCaption();
}

void TcxFilterRadioGroupHelper::PutFilterValue(TcxCustomEdit* editor, TcxCustomEditProperties* properties,
                                               const Variant& value) const {
    auto* combo = dynamic_cast<TcxCustomComboBox*>(editor);
    auto* radio = dynamic_cast<TcxCustomRadioGroupProperties*>(properties);
    if (!combo || !radio) return;
    Variant index;
    // ToDisplayValue turns the value into an item index, so an unmatched value sets the combo
    // index to -1.
    radio->ToDisplayValue(value, index, combo->Focused());
    combo->SetItemIndex(index.AsInteger());
}

// ---- unit ----

namespace {
// Counts InitializeRadioGroupUnit calls that have not yet been matched by FinalizeRadioGroupUnit.
int radioGroupUnitCounter = 0;
}

void InitializeRadioGroupUnit() {
    // Only the first call registers; later calls only increment the counter.
    if (radioGroupUnitCounter++ != 0) return;
    GetEditPropertiesRegistry()->AddClass(TcxRadioGroupProperties::StaticClass(),
                                          ResolveResourceString(scxSEditRepositoryRadioGroupItem));
    GetFilterEditHelperRegistry()->AddPair(TcxRadioGroupProperties::StaticClass(),
                                           TcxFilterRadioGroupHelper::StaticClass());
}

void FinalizeRadioGroupUnit() {
    // A call with the counter at 0 does nothing. Only the call that brings it back to 0 removes
    // the filter-helper pair.
    if (radioGroupUnitCounter == 0 || --radioGroupUnitCounter != 0) return;
    GetFilterEditHelperRegistry()->RemovePair(TcxRadioGroupProperties::StaticClass(),
                                              TcxFilterRadioGroupHelper::StaticClass());
}

} // namespace zorvy
