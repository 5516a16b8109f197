// The check group: settings and value conversions, the buttons as the master of the states, focus
// and keys, and the unit's start-up.
#include "controls/editors/groups/CheckGroup.h"

#include "controls/editors/combos/CheckFilterHelpers.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/foundation/lookandfeel/LookAndFeel.h"
#include "platform/classlib/Bitmap.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/VirtualKeys.h"

namespace zorvy {

ZORVY_RESOURCESTRING(scxSEditRepositoryCheckGroupItem, "CheckGroup|Represents a group of check boxes");
// FormatDisplayText puts this separator between an item's caption and its state, and the items
// separator below between pairs, so two items read "A: Checked; B: Unchecked".
ZORVY_RESOURCESTRING(scxCheckGroupStatesItemsPairSeparator, ": ");
ZORVY_RESOURCESTRING(scxCheckGroupStatesItemsSeparator, "; ");
ZORVY_RESOURCESTRING(scxCheckGroupUnchecked, "Unchecked");
ZORVY_RESOURCESTRING(scxCheckGroupChecked, "Checked");
ZORVY_RESOURCESTRING(scxCheckGroupGrayed, "Grayed");

// ---- settings ----

TcxCustomCheckGroupProperties::TcxCustomCheckGroupProperties(TPersistent* owner)
    : TcxCustomButtonGroupProperties(owner) {
    InitItems();
}

TcxCustomCheckGroupProperties::~TcxCustomCheckGroupProperties() = default;

// Only a source of this class has its check-group settings copied; any other source goes to the
// base Assign alone.
void TcxCustomCheckGroupProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomCheckGroupProperties*>(source);
    if (!other) {
        TcxCustomButtonGroupProperties::Assign(source);
        return;
    }
    // Each setter below calls Changed, and BeginChanges/EndChanges bracket them. The guard makes
    // EndChanges run even when a setter throws.
    BeginChanges();
    TScopeGuard end{[&] { EndChanges(); }};
    TcxCustomButtonGroupProperties::Assign(source);
    SetAllowGrayed(other->allowGrayed_);
    SetItemAlignment(other->itemAlignment_);
    SetWordWrap(other->GetWordWrap());
    // A source without a glyph passes null, which drops this object's glyph; otherwise the bitmap
    // contents are copied into this object's own bitmap.
    SetGlyph(other->glyph_.get());
    SetGlyphCount(other->glyphCount_);
    SetEditValueFormat(other->editValueFormat_);
    // The conversion handlers are copied too, so the copy converts values the same way the source
    // does.
    OnEditValueToStates = other->OnEditValueToStates;
    OnStatesToEditValue = other->OnStatesToEditValue;
}

void TcxCustomCheckGroupProperties::SetAllowGrayed(bool value) {
    // The equality check makes Changed fire only on a real change; the other setters follow the
    // same rule.
    if (value == allowGrayed_) return;
    allowGrayed_ = value;
    Changed();
}

void TcxCustomCheckGroupProperties::SetEditValueFormat(TcxCheckStatesValueFormat value) {
    if (value == editValueFormat_) return;
    editValueFormat_ = value;
    Changed();
}

TBitmap* TcxCustomCheckGroupProperties::GetGlyph() {
    // The bitmap is created on first request and owned here. Its OnChange calls Changed, so
    // drawing into the returned bitmap also counts as a settings change.
    if (!glyph_) {
        glyph_ = std::make_unique<TBitmap>();
        glyph_->OnChange = [this](TObject*) { Changed(); };
    }
    return glyph_.get();
}

void TcxCustomCheckGroupProperties::SetGlyph(TBitmap* value) {
    if (!value)
        glyph_.reset();
    else
        GetGlyph()->Assign(value);
    // Changed fires on every call, even when a null value finds no glyph to drop.
    Changed();
}

void TcxCustomCheckGroupProperties::SetGlyphCount(int value) {
    if (value == glyphCount_) return;
    glyphCount_ = value;
    // The count only matters when a glyph exists, so without one no change is reported.
    if (glyph_) Changed();
}

void TcxCustomCheckGroupProperties::SetItemAlignment(TAlignment value) {
    if (value == itemAlignment_) return;
    itemAlignment_ = value;
    Changed();
}

bool TcxCustomCheckGroupProperties::EditValueToCheckStates(TObject* sender, const Variant& value) {
    // The result goes into the shared CheckStatesBuffer, not into a return value; callers read
    // that buffer next.
    TcxCheckStates& states = CheckStatesBuffer();
    if (OnEditValueToStates) {
        // Before the handler runs, the buffer is sized to the item count and set to all unchecked.
        // A handler that fills nothing therefore yields every item unchecked, and this path always
        // reports success.
        states.assign(static_cast<size_t>(GetItems()->GetCount()), cbsUnchecked);
        OnEditValueToStates(sender, value, states);
        return true;
    }
    return zorvy::EditValueToCheckStates(value, *GetItems(), editValueFormat_, states);
}

void TcxCustomCheckGroupProperties::CheckStatesToEditValue(TObject* sender, Variant& value) {
    // The value is emptied first, so a handler that never sets it leaves an empty Variant. Both
    // paths read the shared buffer, so the caller must fill it beforehand, as StoreDisplayValue
    // does.
    value = Variant();
    if (OnStatesToEditValue)
        OnStatesToEditValue(sender, CheckStatesBuffer(), value);
    else
        zorvy::CheckStatesToEditValue(CheckStatesBuffer(), *GetItems(), editValueFormat_, value);
}

const TMetaClass* TcxCustomCheckGroupProperties::GetEditControlClass() const {
    return TcxCheckGroup::StaticClass();
}

TcxCustomEdit* TcxCustomCheckGroupProperties::CreateEditControl(bool inplace) const {
    // ClassType is passed so the new control builds properties of this same class.
    return new TcxCheckGroup(nullptr, inplace, ClassType());
}

TcxCustomEditViewData* TcxCustomCheckGroupProperties::MakeViewData(TcxCustomEditStyle* style, bool isInplace,
                                                                   bool flag) {
    auto* viewData = new TcxCheckGroupViewData(this, style, isInplace);
    viewData->PreviewMode = flag;
    return viewData;
}

TcxCustomEditViewInfoClass TcxCustomCheckGroupProperties::GetViewInfoClass() const {
    return TcxCheckGroupViewInfo::StaticClass();
}

void TcxCustomCheckGroupProperties::FormatDisplayText(const Variant& value, std::string& text, bool) {
    EditValueToCheckStates(nullptr, value);
    // A buffer shorter than the item list is allowed. Items past its end are shown as Unchecked.
    const TcxCheckStates states = CheckStatesBuffer();
    text.clear();
    for (int i = 0; i < GetItems()->GetCount(); ++i) {
        if (i > 0) text += ResolveResourceString(scxCheckGroupStatesItemsSeparator);
        text += GetItems()->GetCaption(i) + ResolveResourceString(scxCheckGroupStatesItemsPairSeparator);
        const TcxCheckBoxState state = i < static_cast<int>(states.size()) ? states[i] : cbsUnchecked;
        text += ResolveResourceString(state == cbsChecked  ? scxCheckGroupChecked
                                      : state == cbsGrayed ? scxCheckGroupGrayed
                                                           : scxCheckGroupUnchecked);
    }
}

bool TcxCustomCheckGroupProperties::SameDisplayValue(const Variant& value1, const Variant& value2) {
    EditValueToCheckStates(nullptr, value1);
    // The first result is copied because the second conversion overwrites the shared buffer.
    const TcxCheckStates first = CheckStatesBuffer();
    EditValueToCheckStates(nullptr, value2);
    const TcxCheckStates& second = CheckStatesBuffer();
    // Only the first second.size() entries of the first result are compared. For example,
    // {Checked, Unchecked} against {Checked} gives true, while {Checked} against {Checked,
    // Unchecked} gives false.
    if (first.size() < second.size()) return false;
    return std::equal(second.begin(), second.end(), first.begin());
}

// ---- the group's button ----

TBitmap* TcxCheckGroupButtonProperties::GetEffectiveGlyph() {
    // A button owned by a check group draws the group's glyph, so every button in one group shows
    // the same bitmap.
    if (auto* button = dynamic_cast<TcxCheckGroupButton*>(GetOwner()))
        return button->Group()->GetEffectiveCheckProperties()->GetGlyph();
    return GetGlyph();
}

TcxCheckGroupButton::TcxCheckGroupButton(TcxCustomCheckGroup* group, bool inplace)
    : TcxCheckBox(group, inplace, TcxCheckGroupButtonProperties::StaticClass()), group_(group) {
    // The button enters the group's list, and its look and feel gets the group's as master, so
    // changes to the group's look reach it.
    group->AddButtonToList(this);
    GetStyle()->GetLookAndFeel()->SetMaster(group->GetStyle()->GetLookAndFeel());
}

TcxCheckGroupButton::~TcxCheckGroupButton() {
    // Removal keeps the group's button list in step with the buttons that still exist.
    group_->RemoveButtonFromList(this);
}

bool TcxCheckGroupButton::AlwaysTransparent() const {
    return group_->AlwaysTransparent();
}

void TcxCheckGroupButton::KeyDown(std::uint16_t& key, TShiftState shift) {
    // The group's key handlers have the key first.
    if (group_->OnKeyDown) group_->OnKeyDown(group_, key, shift);
    // A group handler that sets the key to 0 consumes it, and the check box never sees it.
    if (key == 0) return;
    // Outside in-place use, the arrows walk the group's buttons: Right and Down go forward, Left
    // and Up go back. The key is zeroed so the check box does not also act on it.
    if (!group_->IsInplace() && (key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN)) {
        group_->MoveFocusFrom(this, key == VK_RIGHT || key == VK_DOWN);
        key = 0;
        return;
    }
    // The button's own OnKeyDown is detached while the base check box handles the key, so the base
    // does not fire it. The guard restores it even if the base throws.
    const TKeyEvent routed = OnKeyDown;
    OnKeyDown = nullptr;
    TScopeGuard restore{[&] { OnKeyDown = routed; }};
    TcxCheckBox::KeyDown(key, shift);
}

void TcxCheckGroupButton::DoExit() {
    TcxCheckBox::DoExit();
    // The index is kept so a later SetFocus on the group returns to this button.
    group_->RememberFocusedButton(this);
}

// ---- the group ----

TcxCustomCheckGroup::TcxCustomCheckGroup(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomButtonGroup(owner, inplace, propertiesClass) {
    ControlStyle &= ~csAcceptsControls;
    // The format the current value was stored in is recorded. ApplyPropertiesChange restores it
    // when a new format cannot hold the states.
    appliedFormat_ = GetEffectiveCheckProperties()->GetEditValueFormat();
    // In integer format, ShouldStoreEditValue treats this 0 as nothing to store.
    SetEditValue(Variant(0));
}

TWinControl* TcxCustomCheckGroup::CreateButton() {
    return new TcxCheckGroupButton(this, IsInplace());
}

TcxCheckBoxState TcxCustomCheckGroup::GetItemState(int index) const {
    return GetButton(index)->GetState();
}

void TcxCustomCheckGroup::SetItemState(int index, TcxCheckBoxState state) {
    GetButton(index)->SetState(state);
}

void TcxCustomCheckGroup::ShowEditValue() {
    TcxCheckGroupItems* items = GetEffectiveCheckProperties()->GetItems();
    // While the items are reporting a change of kind bgicChanged, the buttons are left as they
    // are.
    if (items->IsNotifying() && items->GetChangeKind() == bgicChanged) return;
    GetEffectiveCheckProperties()->EditValueToCheckStates(StandaloneSenderOrNil(this), GetEditValue());
    TcxCheckStates states = CheckStatesBuffer();
    // When grayed is not allowed and focus is inside the group, grayed states are shown as
    // unchecked.
    if (!GetEffectiveCheckProperties()->GetAllowGrayed() && IsFocusWithin())
        std::replace(states.begin(), states.end(), cbsGrayed, cbsUnchecked);
    // The flag makes ButtonStateChanged ignore the button changes this loop causes, so redisplay
    // does not write the value back. The previous flag is restored for nested calls.
    const bool wasWriting = writingStates_;
    writingStates_ = true;
    TScopeGuard clear{[&] { writingStates_ = wasWriting; }};
    // The loop stops at the shorter of button count and buffer length.
    for (int i = 0; i < GetButtonCount() && i < static_cast<int>(states.size()); ++i) GetButton(i)->SetState(states[i]);
}

void TcxCustomCheckGroup::StoreDisplayValue(const Variant&) {
    // The argument is ignored; the value is built from the buttons' current states.
    const Variant old = GetEditValue();
    TcxCheckStates& states = CheckStatesBuffer();
    // The buffer is sized to the button count before the conversion reads it.
    states.resize(static_cast<size_t>(GetButtonCount()));
    for (int i = 0; i < GetButtonCount(); ++i) states[i] = GetButton(i)->GetState();
    Variant value;
    GetEffectiveCheckProperties()->CheckStatesToEditValue(StandaloneSenderOrNil(this), value);
    TcxCustomButtonGroup::StoreEditValue(value);
    // Listeners are told of a change only when the stored value really differs from the old one.
    if (!VariantsIdentical(old, value)) NotifyEditValueChanged();
}

void TcxCustomCheckGroup::ButtonStateChanged() {
    // Changes made by ShowEditValue are skipped.
    if (writingStates_) return;
    auto hold = HoldEditChangeEvents(this, true);
    try {
        StoreDisplayValue(Variant());
    } catch (const EConvertError&) {
        // The state cannot be stored: the buttons show the value again.
        ShowEditValue();
        throw;
    }
    ValueChangedByUser();
    // With ImmediatePost, a valid pending value is posted at once after each click.
    if (GetEffectiveProperties()->ImmediatePost && HasPendingInput() && ValidateInput(true)) PostEditValue(false);
}

void TcxCustomCheckGroup::ApplyPropertiesChange(TcxCustomEditProperties* properties) {
    TcxCustomButtonGroup::ApplyPropertiesChange(properties);
    // When items exist but no buttons have been created yet, there are no states to store, so
    // nothing is stored or shown.
    if (GetButtonCount() == 0 && GetEffectiveCheckProperties()->GetItems()->GetCount() > 0) return;
    TcxCustomCheckGroupProperties* p = GetEffectiveCheckProperties();
    try {
        StoreDisplayValue(Variant());
    } catch (const EConvertError&) {
        // A new format that cannot hold the states is refused: states, value and format stay.
        if (p->GetEditValueFormat() != appliedFormat_) p->SetEditValueFormat(appliedFormat_);
        throw;
    }
    // The format is recorded only after the value was stored in it successfully.
    appliedFormat_ = p->GetEditValueFormat();
    ShowEditValue();
}

bool TcxCustomCheckGroup::ShouldStoreEditValue() const {
    // In integer format, only a non-null number other than 0 is stored. Other formats are stored
    // when their text is not empty.
    if (GetEffectiveCheckProperties()->GetEditValueFormat() == cvfInteger) {
        const Variant& value = GetEditValue();
        return !value.IsNull() && VarHoldsNumber(value) && value.AsInt64() != 0;
    }
    return !VarToStr(GetEditValue()).empty();
}

void TcxCustomCheckGroup::SyncButtonsWithItems() {
    // The base creates or removes buttons first; then each button gets the group's settings,
    // bounded by both the button and item counts.
    TcxCustomButtonGroup::SyncButtonsWithItems();
    TcxCustomCheckGroupProperties* p = GetEffectiveCheckProperties();
    TcxButtonGroupViewInfo* vi = GetGroupViewInfo();
    for (int i = 0; i < GetButtonCount() && i < p->GetItems()->GetCount(); ++i) {
        TcxCheckGroupButton* button = GetButton(i);
        auto* bp = static_cast<TcxCheckBoxProperties*>(button->GetProperties());
        // Each button's property changes are batched, and the guard ends the batch even if a
        // setter throws.
        bp->BeginChanges();
        TScopeGuard end{[&] { bp->EndChanges(); }};
        bp->SetAlignmentHorz(p->GetItemAlignment());
        // An integer value has no room for a grayed state, so clicks do not offer it.
        bp->SetAllowGrayed(p->GetAllowGrayed() && p->GetEditValueFormat() != cvfInteger);
        button->SetCaption(p->GetItems()->GetItem(i)->GetCaption());
        bp->SetMultiLine(p->GetWordWrap());
        bp->SetGlyphCount(p->GetGlyphCount());
        bp->SetReadOnly(GetDataBinding()->SourceHasData() && p->GetReadOnly());
        // The buttons take their look-and-feel kind from the first view-info button's style, when
        // one exists.
        if (vi && vi->ButtonCount() > 0)
            button->GetStyle()->GetLookAndFeel()->SetKind(ButtonLookToLookAndFeelKind(vi->Button(0)->ButtonStyle));
        // The handlers are set again on every sync. OnChange feeds ButtonStateChanged, which turns
        // clicks into the edit value.
        button->OnEditing = [this](TObject*, bool& canEdit) { canEdit = RequestEditing(); };
        button->OnFocusChanged = [this](TObject*) { FocusStateChanged(); };
        bp->OnChange = [this](TObject*) { ButtonStateChanged(); };
    }
    // A remembered index past the new button count is dropped.
    if (focusIndex_ >= GetButtonCount()) focusIndex_ = -1;
}

void TcxCustomCheckGroup::ApplyStyleToButtons() {
    TcxCustomEditStyle* style = GetEffectiveStyle();
    for (int i = 0; i < GetButtonCount(); ++i) {
        TcxCheckGroupButton* button = GetButton(i);
        // The group's effective style is copied to every button, so a button's own style settings
        // are overwritten on each call.
        button->GetStyle()->SetColor(style->GetColor());
        button->GetStyle()->SetFont(style->EffectiveFont());
        button->GetStyle()->SetTextColor(style->GetTextColor());
        button->GetStyle()->SetBorderStyle(style->GetBorderStyle());
        // Disabled buttons also get the group's color and the group's disabled text color.
        if (!button->GetEnabled()) {
            button->GetStyleDisabled()->SetColor(style->GetColor());
            button->GetStyleDisabled()->SetTextColor(GetStyleDisabled()->GetTextColor());
        }
        button->SetTransparent(IsTransparent());
    }
}

int TcxCustomCheckGroup::FindFocusableButton(int start) const {
    const int count = GetButtonCount();
    if (count == 0) return -1;
    // An out-of-range start, such as -1, begins at button 0.
    if (start < 0 || start >= count) start = 0;
    for (int k = 0; k < count; ++k) {
        // The search wraps around. With 4 buttons and start 2, it tries 2, 3, 0, 1 and returns -1
        // if none can take focus.
        const int i = (start + k) % count;
        if (GetButton(i)->CanFocus()) return i;
    }
    return -1;
}

void TcxCustomCheckGroup::RememberFocusedButton(TcxCheckGroupButton* button) {
    focusIndex_ = IndexOfButton(button);
}

void TcxCustomCheckGroup::MoveFocusFrom(TcxCheckGroupButton* button, bool forward) {
    const int count = GetButtonCount();
    const int start = IndexOfButton(button);
    if (start < 0) return;
    // k starts at 1, so the starting button itself is never chosen. If no other button is enabled
    // and focusable, focus stays put.
    for (int k = 1; k < count; ++k) {
        // Adding count before the final modulo keeps backward steps non-negative. With 4 buttons,
        // start 0 and k = 1 backward gives (-1 % 4 + 4) % 4 = 3.
        const int i = ((start + (forward ? k : -k)) % count + count) % count;
        if (GetButton(i)->GetEnabled() && GetButton(i)->CanFocus()) {
            GetButton(i)->SetFocus();
            return;
        }
    }
}

void TcxCustomCheckGroup::SetFocus() {
    TcxCustomButtonGroup::SetFocus();
    // Focus passes to the remembered button, or to the next one that can take it. The index is
    // updated to the button chosen.
    focusIndex_ = FindFocusableButton(focusIndex_);
    if (focusIndex_ >= 0) GetButton(focusIndex_)->SetFocus();
}

void TcxCustomCheckGroup::GetTabOrderList(std::vector<TWinControl*>& list) const {
    // The const_cast is needed only to compare against the list's non-const pointers.
    const auto self = std::find(list.begin(), list.end(), const_cast<TcxCustomCheckGroup*>(this));
    // The button that holds focus wins. Otherwise the remembered index is searched from, as in
    // SetFocus.
    int index = FocusedButtonIndex();
    if (index < 0) index = FindFocusableButton(focusIndex_);
    // Without TabStop, no button is offered, so the group drops out of the tab order below.
    TWinControl* button = index >= 0 && GetTabStop() ? ButtonAt(index) : nullptr;
    // Asked for its own children (an accelerator selecting its first one), it offers the button alone.
    if (self == list.end()) {
        if (button) list.push_back(button);
    } else if (!button) {
        // The group is removed rather than left as a tab stop of its own.
        list.erase(self);
    } else {
        *self = button;
    }
}

void TcxCustomCheckGroup::AttachEditData(TcxCustomEditData*& data) {
    TcxCustomButtonGroup::AttachEditData(data);
    // New edit data resets the remembered focus to the first button.
    focusIndex_ = 0;
}

// ---- unit ----

namespace {
// The counter lets Initialize and Finalize calls nest. Only the first Initialize registers, and
// only the matching last Finalize unregisters.
int checkGroupUnitCounter = 0;
}

void InitializeCheckGroupUnit() {
    // The check box unit is brought up first because the group's buttons are check boxes. Finalize
    // takes it down last.
    if (checkGroupUnitCounter++ != 0) return;
    InitializeCheckBoxUnit();
    GetEditPropertiesRegistry()->AddClass(TcxCheckGroupProperties::StaticClass(),
                                          ResolveResourceString(scxSEditRepositoryCheckGroupItem));
    GetFilterEditHelperRegistry()->AddPair(TcxCheckGroupProperties::StaticClass(),
                                           TcxFilterCheckGroupHelper::StaticClass());
}

void FinalizeCheckGroupUnit() {
    // A Finalize with no prior Initialize finds the counter at 0 and does nothing, so it never
    // goes negative.
    if (checkGroupUnitCounter == 0 || --checkGroupUnitCounter != 0) return;
    GetFilterEditHelperRegistry()->RemovePair(TcxCheckGroupProperties::StaticClass(),
                                              TcxFilterCheckGroupHelper::StaticClass());
    GetEditPropertiesRegistry()->RemoveClass(TcxCheckGroupProperties::StaticClass());
    FinalizeCheckBoxUnit();
}

} // namespace zorvy
