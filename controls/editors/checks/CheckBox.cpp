// The check box editor: state, stepping by mouse, space key and accelerator, and its unit start-up.
#include "controls/editors/checks/CheckBox.h"

#include "controls/editors/checks/CheckBoxFilterHelper.h"
#include "controls/editors/checks/CheckBoxViewInfo.h"
#include "controls/editors/checks/CheckPainting.h"
#include "controls/editors/framework/EditRepository.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Painting.h"
#include "platform/win/VirtualKeys.h"

namespace zorvy {

// Implements a check box editor whose state is never stored on the control: it is recomputed from
// the edit value through the properties' three state values. Every user input (a tracked mouse
// release, a space press and release, an in-place space character or an accelerator) ends in
// CycleState, which steps the state while change events are held and can post at once.
// StoreEditValue is where a state change shows: it updates the view info's CheckState, repaints
// only the check rectangle and fires Click and the change notification. While loading, SetState
// only records the requested state, and Loaded applies it afterwards. A counted
// initialize/finalize pair registers the properties class and the filter helper and loads the
// shared check mark mask once.
ZORVY_RESOURCESTRING(scxSEditRepositoryCheckBoxItem, "CheckBox|Represents a check box control that allows selecting an option");

TcxCustomCheckBox::TcxCustomCheckBox(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomEdit(owner, inplace, propertiesClass) {
    // The check box's own style class and view info.
    RecreateStylesAndViewInfo();
    InitializeParentColor();
    // A quick second click is a second click.
    ControlStyle &= ~csDoubleClicks;
    SetWidth(121);
    // The starting edit value is display value 0 mapped through TextToEditValue; a number that
    // matches no state there gives an empty Variant.
    Variant value;
    TextToEditValue(Variant(0), value, false);
    SetEditValue(value);
}

TcxContainerStyleClass TcxCustomCheckBox::GetStyleClass() const {
    return TcxCheckBoxStyle::Class();
}

TcxCustomCheckBoxViewInfo* TcxCustomCheckBox::GetCheckViewInfo() const {
    return static_cast<TcxCustomCheckBoxViewInfo*>(GetEditViewInfo());
}

TcxCheckBoxState TcxCustomCheckBox::GetState() const {
    // Any edit value that equals neither ValueChecked nor ValueUnchecked reads as cbsGrayed,
    // because that is the fallback in the properties' ToDisplayValue.
    return GetCheckBoxProperties()->GetValueState(GetEditValue());
}

void TcxCustomCheckBox::SetState(TcxCheckBoxState value) {
    // During streaming the state values may not be read yet, so the request is only remembered
    // here and Loaded applies it once loading is over.
    if (HasState(csLoading)) {
        storedState_ = value;
        stateStoredWhileLoading_ = true;
        return;
    }
    if (value == GetState()) return;
    Variant editValue;
    // The state number becomes its edit value, and SetValueAsUser stores it as a user change,
    // which reaches StoreEditValue below.
    TextToEditValue(Variant(static_cast<int>(value)), editValue, IsFocused());
    SetValueAsUser(editValue);
}

void TcxCustomCheckBox::TextToEditValue(const Variant& displayValue, Variant& editValue, bool) {
    TcxCustomCheckBoxProperties* p = GetCheckBoxProperties();
    editValue = Variant();
    // A null display value or any number outside the three states leaves editValue as an empty
    // Variant; the third parameter is ignored.
    switch (displayValue.IsNull() ? -1 : displayValue.AsInteger()) {
    case cbsUnchecked: editValue = p->GetValueUnchecked(); break;
    case cbsChecked: editValue = p->GetValueChecked(); break;
    case cbsGrayed: editValue = p->GetValueGrayed(); break;
    default: break;
    }
}

void TcxCustomCheckBox::CycleState() {
    // The guard closes the user-change bracket and releases the held events even if SetState
    // throws.
    HoldChangeEvents(true, true);
    BeginUserChange();
    TScopeGuard release{[&] {
        EndUserChange();
        HoldChangeEvents(false, true);
    }};
    TcxCustomCheckBoxProperties* p = GetCheckBoxProperties();
    // Checked goes to Unchecked, Grayed to Checked, and Unchecked to Grayed only when AllowGrayed
    // is set. Example: with AllowGrayed on, three clicks from Unchecked give Grayed, Checked,
    // Unchecked; with it off the box just alternates.
    switch (GetState()) {
    case cbsChecked: SetState(cbsUnchecked); break;
    case cbsGrayed: SetState(cbsChecked); break;
    case cbsUnchecked: SetState(p->GetAllowGrayed() ? cbsGrayed : cbsChecked); break;
    }
    // Posts only when the step left pending input that passes validation.
    if (p->ImmediatePost && HasPendingInput() && ValidateInput(true)) PostEditValue(false);
}

void TcxCustomCheckBox::StoreEditValue(const Variant& value) {
    const TcxCheckBoxState before = GetState();
    // The base store and Click can run handlers that destroy this control, so the weak link is
    // checked after each of them.
    TWeakLink<TcxCustomCheckBox> self(this);
    TcxCustomEdit::StoreEditValue(value);
    if (!self) return;
    const TcxCheckBoxState after = GetState();
    // Only a real change of state repaints and notifies; storing a different value with the same
    // state, such as two foreign values that both read as grayed, fires nothing.
    if (after != before) {
        GetCheckViewInfo()->CheckState = after;
        InvalidateCheck();
        Click();
        if (self) NotifyChanged();
    }
    if (self) RefreshMouseState(false);
}

void TcxCustomCheckBox::ApplyPropertiesChange(TcxCustomEditProperties* properties) {
    auto* p = dynamic_cast<TcxCustomCheckBoxProperties*>(properties);
    // A caption assigned on the properties is moved onto the control once; clearing the flag keeps
    // later property changes from overwriting a caption set on the control.
    if (p && p->IsCaptionAssigned()) {
        p->ClearCaptionAssigned();
        SetCaption(p->GetCaption());
    }
    TcxCustomCheckBoxViewInfo* vi = GetCheckViewInfo();
    // New state values can make the same edit value read as a different state, so the painted mark
    // is resynced here.
    if (p && vi && vi->CheckState != GetState()) {
        vi->CheckState = GetState();
        InvalidateCheck();
        // While change events are held (Loaded, SetCheckedFromAction, CycleState) only the mark is
        // repainted, without Click or NotifyChanged.
        if (!ChangeEventsHeld()) {
            TWeakLink<TcxCustomCheckBox> self(this);
            Click();
            if (self) NotifyChanged();
            if (!self) return;
        }
    }
    TcxCustomEdit::ApplyPropertiesChange(properties);
}

TRect TcxCustomCheckBox::GetShapeBounds() const {
    if (!IsInplace() && UsesNativeLook() && GetStyle()->GetTransparentBorder()) {
        // The shape is the client area shrunk by 2 pixels on every side; for example, 121 by 21
        // gives the rectangle (2, 2, 119, 19).
        TRect r = Rect(0, 0, GetWidth(), GetHeight());
        InflateRect(r, -2, -2);
        return r;
    }
    return TcxCustomEdit::GetShapeBounds();
}

bool TcxCustomCheckBox::AlwaysTransparent() const {
    return UsesNativeLook() && GetParentBackground() && !IsInplace() && !GetProperties()->GetTransparent();
}

void TcxCustomCheckBox::CMParentColorChanged(TMessage& m) {
    TcxCustomEdit::CMParentColorChanged(m);
    if (UsesNativeLook() && GetParentBackground()) Invalidate();
}

void TcxCustomCheckBox::InvalidateCheck() {
    // Without a window handle there is nothing to repaint; only CheckRect is invalidated, and the
    // false argument leaves its background unerased.
    if (!HandleAllocated()) return;
    TRect r = GetCheckViewInfo()->CheckRect;
    InvalidateRect(GetHandle(), &r, false);
}

void TcxCustomCheckBox::FillViewDataFromEdit(TcxCustomEditViewData* viewData) {
    TcxCustomEdit::FillViewDataFromEdit(viewData);
    // Passes the held space key to the view data so painting can show the box pressed until the
    // key is released.
    if (auto* data = dynamic_cast<TcxCustomCheckBoxViewData*>(viewData)) data->SpaceHeld = spaceHeld_;
}

bool TcxCustomCheckBox::UpdateStateFromMouse(TPoint p, int buttonCode, TShiftState shift, bool isMouseEvent) {
    TcxCustomCheckBoxViewInfo* vi = GetCheckViewInfo();
    // Kept in a member rather than a local because TrackButtonPresses reads it to detect a release
    // over the box.
    previousCheckButtonState_ = vi->CheckButtonState;
    const TcxCheckBoxState previousState = vi->CheckState;
    TWeakLink<TcxCustomCheckBox> self(this);
    const bool result = TcxCustomEdit::UpdateStateFromMouse(p, buttonCode, shift, isMouseEvent);
    // The framework compares only what every editor has: the mark is ours to invalidate.
    if (self && (vi->CheckButtonState != previousCheckButtonState_ || vi->CheckState != previousState))
        InvalidateCheck();
    // Reports false when the control was destroyed during the base call.
    return result && self;
}

void TcxCustomCheckBox::TrackButtonPresses(const TcxCustomEditViewInfo*) {
    // Released over the box: pressed before, hot now.
    if (previousCheckButtonState_ == ecsPressed && GetCheckViewInfo()->CheckButtonState == ecsHot) {
        // Dropping back to hot keeps the same pressed-to-hot transition from cycling a second
        // time.
        previousCheckButtonState_ = ecsHot;
        CycleState();
    }
}

void TcxCustomCheckBox::ProcessEditKeyDown(std::uint16_t& key, TShiftState shift) {
    TcxCustomEdit::ProcessEditKeyDown(key, shift);
    if (key != VK_SPACE) return;
    const TcxEditCheckState state = GetCheckViewInfo()->CheckButtonState;
    // An auto-repeated space (already pressed) or a disabled box is ignored; the step itself waits
    // for the key-up.
    if (state == ecsPressed || state == ecsDisabled) return;
    spaceHeld_ = true;
    GetCheckViewInfo()->CheckButtonState = ecsPressed;
    InvalidateCheck();
    RefreshMouseState(false);
    // Zeroing the key stops further processing of this space press.
    key = 0;
}

void TcxCustomCheckBox::ProcessEditKeyPress(char32_t& ch) {
    TcxCustomEdit::ProcessEditKeyPress(ch);
    // When in place, a space character steps at once, but only while the button is normal, so a
    // press already marked by ProcessEditKeyDown is left to the key-up.
    if (IsInplace() && ch == U' ' && GetCheckViewInfo()->CheckButtonState == ecsNormal) {
        ch = 0;
        CycleState();
    }
}

void TcxCustomCheckBox::ProcessEditKeyUp(std::uint16_t& key, TShiftState shift) {
    TcxCustomEdit::ProcessEditKeyUp(key, shift);
    // Only a press that ProcessEditKeyDown marked is completed here, and completing it is what
    // steps the state.
    if (key != VK_SPACE || GetCheckViewInfo()->CheckButtonState != ecsPressed) return;
    spaceHeld_ = false;
    GetCheckViewInfo()->CheckButtonState = ecsNormal;
    InvalidateCheck();
    CycleState();
}

void TcxCustomCheckBox::DoExit() {
    // Leaving with the space key still down cancels the step.
    spaceHeld_ = false;
    TcxCustomEdit::DoExit();
}

void TcxCustomCheckBox::WMLButtonUp(TMessage& m) {
    // The step happens on the tracked release; the library's own click on mouse-up would be a second one.
    ControlState &= ~csClicked;
    TcxCustomEdit::WMLButtonUp(m);
}

void TcxCustomCheckBox::CMDialogChar(TMessage& m) {
    // SetFocus can be refused, so the state steps only if focus actually arrived; Result 1 marks
    // the accelerator as handled either way.
    if (IsAccel(static_cast<char32_t>(m.WParam), GetCaption()) && CanFocus()) {
        SetFocus();
        if (Focused()) CycleState();
        m.Result = 1;
        return;
    }
    TcxCustomEdit::CMDialogChar(m);
}

void TcxCustomCheckBox::CMTextChanged(TMessage& m) {
    TcxCustomEdit::CMTextChanged(m);
    // A new caption can change the text rectangle, so the hot area is rechecked and the whole
    // control repainted.
    GetCheckViewInfo()->Text = GetCaption();
    RefreshMouseState(false);
    Invalidate();
}

void TcxCustomCheckBox::Loaded() {
    // loadedRunning_ tells ActionChange that a streamed state is about to be applied and must not
    // be overwritten by the action.
    loadedRunning_ = true;
    HoldChangeEvents(true, false);
    CountLoadLock(true);
    TScopeGuard release{[&] {
        CountLoadLock(false);
        HoldChangeEvents(false, false);
        loadedRunning_ = false;
    }};
    TcxCustomEdit::Loaded();
    // Applied after the base Loaded so that the streamed state values are in place when the state
    // is mapped to an edit value.
    if (stateStoredWhileLoading_) {
        stateStoredWhileLoading_ = false;
        SetState(storedState_);
    } else if (!IsFieldBound()) {
        // Brings the edit value in line with a streamed ValueUnchecked.
        SetEditValue(GetCheckBoxProperties()->GetValueUnchecked());
    }
}

TcxEditSizeProperties TcxCustomCheckBox::GetSizeLimits() const {
    TcxEditSizeProperties limits = TcxCustomEdit::GetSizeLimits();
    // MultiLine gives MaxLineCount 0, otherwise it is 1; the width limit is the current text
    // rectangle's width.
    limits.MaxLineCount = GetCheckBoxProperties()->GetMultiLine() ? 0 : 1;
    limits.Width = GetCheckViewInfo()->TextRect.Width();
    return limits;
}

TcxCheckBox::TcxCheckBox(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomCheckBox(owner, inplace, propertiesClass) {
    // Only standalone boxes size themselves; in-place ones take the cell's size.
    if (!inplace) SetAutoSize(true);
}

// ---- action ----

bool TcxCustomCheckBox::IsStateStored() const {
    // The state is streamed when there is no action, or when it differs from what the action's
    // Checked implies; a grayed box under an action is therefore always streamed.
    auto* action = dynamic_cast<TCustomAction*>(GetAction());
    return !action || GetState() != (action->GetChecked() ? cbsChecked : cbsUnchecked);
}

void TcxCustomCheckBox::SetCheckedFromAction(bool value) {
    // The load lock and held change events bracket SetChecked, and the guard releases both in
    // reverse order even if it throws.
    CountLoadLock(true);
    HoldChangeEvents(true, false);
    TScopeGuard release{[&] {
        HoldChangeEvents(false, false);
        CountLoadLock(false);
    }};
    SetChecked(value);
}

std::unique_ptr<TControlActionLink> TcxCustomCheckBox::CreateActionLink() {
    return std::make_unique<TcxCheckBoxActionLink>(this);
}

void TcxCustomCheckBox::ActionChange(TObject* sender, bool checkDefaults) {
    TcxCustomEdit::ActionChange(sender, checkDefaults);
    // A state read from the stream wins over the action's.
    if (HasState(csLoading) || (loadedRunning_ && stateStoredWhileLoading_)) return;
    auto* action = dynamic_cast<TCustomAction*>(sender);
    // With checkDefaults set, the action's Checked is adopted only while the box is not checked.
    if (action && (!checkDefaults || !GetChecked())) SetCheckedFromAction(action->GetChecked());
}

bool TcxCheckBoxActionLink::IsCheckedLinked() const {
    auto* box = static_cast<TcxCustomCheckBox*>(GetClient());
    // A grayed box is never linked, and neither is one whose Checked already differs from the
    // action's.
    return TWinControlActionLink::IsCheckedLinked() && box->GetState() != cbsGrayed &&
           box->GetChecked() == CustomAction()->GetChecked();
}

void TcxCheckBoxActionLink::SetChecked(bool value) {
    if (IsCheckedLinked()) static_cast<TcxCustomCheckBox*>(GetClient())->SetCheckedFromAction(value);
}

// ---- unit ----

namespace {
// Counts nested initialize calls so only the first sets up and only the matching last finalize
// tears down.
int checkBoxUnitCounter = 0;
}

void InitializeCheckBoxUnit() {
    if (checkBoxUnitCounter++ != 0) return;
    GetEditPropertiesRegistry()->AddClass(TcxCheckBoxProperties::StaticClass(),
                                          ResolveResourceString(scxSEditRepositoryCheckBoxItem));
    GetFilterEditHelperRegistry()->AddPair(TcxCheckBoxProperties::StaticClass(),
                                           TcxFilterCheckBoxHelper::StaticClass());
    LoadCheckMarkMask();
}

void FinalizeCheckBoxUnit() {
    // A finalize call with the counter already at zero does nothing; the last one also empties the
    // shared check states buffer.
    if (checkBoxUnitCounter == 0 || --checkBoxUnitCounter != 0) return;
    GetFilterEditHelperRegistry()->RemovePair(TcxCheckBoxProperties::StaticClass(),
                                              TcxFilterCheckBoxHelper::StaticClass());
    FreeCheckMarkMask();
    CheckStatesBuffer().clear();
}

} // namespace zorvy
