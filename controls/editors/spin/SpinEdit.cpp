// The spin editor control: reading, parsing and stepping its number, the keys, the mouse and the
// auto-repeat of held buttons.
#include "controls/editors/spin/SpinEdit.h"

#include "controls/editors/spin/SpinEditViewInfo.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/VirtualKeys.h"

#include <cmath>
#include <limits>

namespace zorvy {

// The fallback message for invalid numbers when no OnGetValue handler supplies one.
ZORVY_RESOURCESTRING(scxSpinEditInvalidNumericValue, "Invalid numeric value");

namespace {
// Current mouse position in the control's client coordinates.
TPoint CursorIn(TControl* control) {
    TPoint p{};
    GetCursorPos(p);
    return control->ScreenToClient(p);
}

// The first repeat comes after 400 ms and later ones every 100 ms. RepeatTimerTick switches
// between these two intervals.
constexpr unsigned spinFirstRepeatDelay = 400;
constexpr unsigned spinRepeatInterval = 100;

// Up, Down, Page Up and Page Down.
bool IsSpinKey(std::uint16_t key) { return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT; }

// Button codes are 0 down, 1 up, 2 large down and 3 large up. The codes of 2 and above use the
// large increment.
bool IsUpButton(int button) { return button == 1 || button == 3; }

// Wide enough for any difference of two 64-bit values and a step.
using SpinWide = __int128;
} // namespace

TcxCustomSpinEdit::TcxCustomSpinEdit(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomMaskEdit(owner, inplace, propertiesClass) {
    // The internal value starts as 0 converted to the settings' value type.
    internalValue_ = GetSpinProperties()->ConvertToValueType(Variant(0));
}

TcxCustomSpinEdit::~TcxCustomSpinEdit() = default;

TcxSpinEdit::TcxSpinEdit(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomSpinEdit(owner, inplace, propertiesClass) {
    // Only a standalone control sizes itself automatically.
    if (!inplace) SetAutoSize(true);
}

// ---- the value ----

void TcxCustomSpinEdit::GetValue(Variant& value) {
    // When focused, the value comes from the text if the user typed since the last show or step,
    // otherwise from the internal value. When unfocused, it comes from the stored edit value, with
    // strings parsed. Each non-number falls back to ClampToRange of 0, and the result is always
    // normalized.
    TcxCustomSpinEditProperties* p = GetSpinProperties();
    if (IsFocused()) {
        if (textTyped_) {
            std::string errorText;
            ParseDisplayValue(Variant(GetText()), true, errorText, value);
        } else {
            value = internalValue_;
        }
        if (!value.IsNumeric()) value = p->ClampToRange(Variant(0));
    } else {
        const Variant stored = GetEditValue();
        if (stored.IsNumeric()) {
            value = stored;
        } else if (stored.IsString() && !stored.RawString().empty()) {
            if (!p->ParseNumberText(stored.RawString(), value)) value = p->ClampToRange(Variant(0));
        } else {
            value = p->ClampToRange(Variant(0));
        }
    }
    value = p->NormalizeNumber(value);
}

Variant TcxCustomSpinEdit::GetTypedValue() {
    Variant value;
    GetValue(value);
    return value;
}

// Non-numeric values are ignored. CheckEditValue may adjust the value and decides whether it is
// applied as a user change.
void TcxCustomSpinEdit::SetValue(const Variant& value) {
    if (!value.IsNumeric()) return;
    Variant checked = value;
    if (GetSpinProperties()->CheckEditValue(checked, IsFocused())) SetValueAsUser(checked);
}

// Empty text gives null, or ClampToRange of 0 when the binding requires a value. Text that fails
// to parse goes to the OnGetValue handlers: first the own settings', then the effective settings'
// when a repository item is set. Either handler can supply the value and clear the error.
bool TcxCustomSpinEdit::ParseDisplayValue(const Variant& displayValue, bool raiseError, std::string& errorText,
                                          Variant& value) {
    TcxCustomSpinEditProperties* p = GetSpinProperties();
    const std::string text = VarToStr(displayValue);
    if (text.empty()) {
        value = GetDataBinding()->GetProviderInterface()->IsRequired() ? p->ClampToRange(Variant(0))
                                                                       : Variant::Null();
        value = p->NormalizeNumber(value);
        return true;
    }
    bool error = !p->ParseNumberText(text, value);
    if (error) {
        errorText.clear();
        auto fire = [&](TcxCustomSpinEditProperties* owner) {
            if (owner && owner->OnGetValue) owner->OnGetValue(this, text, value, errorText, error);
        };
        try {
            // Empties the value before the handlers run, so a handler that sets nothing leaves no
            // stale parse result.
            value = Variant();
            fire(dynamic_cast<TcxCustomSpinEditProperties*>(GetProperties()));
            if (GetRepositoryItem()) fire(dynamic_cast<TcxCustomSpinEditProperties*>(GetEffectiveProperties()));
        } catch (const Exception& e) {
            // Handler exceptions propagate only when raiseError is set. Otherwise their message
            // becomes the error text and the call returns false.
            if (raiseError) throw;
            errorText = e.Message();
            return false;
        }
    }
    // An error still unresolved gets the default message. Without ExceptionOnInvalidInput the
    // message is cleared, and the value silently reverts to the last internal value while the call
    // still returns true.
    if (error) {
        if (errorText.empty()) errorText = ResolveResourceString(scxSpinEditInvalidNumericValue);
        if (!p->ExceptionOnInvalidInput) errorText.clear();
        if (raiseError && p->ExceptionOnInvalidInput) throw EcxEditError(errorText);
        value = internalValue_;
    }
    value = p->NormalizeNumber(value);
    return true;
}

void TcxCustomSpinEdit::StoreInternalValue(const Variant& value) {
    internalValue_ = GetSpinProperties()->NormalizeNumber(value);
}

void TcxCustomSpinEdit::ValueToText(const Variant& value, std::string& text) {
    Variant shown;
    GetSpinProperties()->ToDisplayValue(value, shown, InEditingMode());
    text = VarToStr(shown);
}

// The step is rounded to the value type and negated for the down buttons.
double TcxCustomSpinEdit::GetIncrement(int button) {
    TcxCustomSpinEditProperties* p = GetSpinProperties();
    double step = button >= 2 ? p->GetLargeIncrement() : p->GetIncrement();
    step = TcxCustomSpinEditProperties::RoundForValueType(p->GetValueType(), step);
    return IsUpButton(button) ? step : -step;
}

// ---- stepping ----

bool TcxCustomSpinEdit::ComputeStep(int button, Variant& result) {
    // Bound behaviour 1 clamps a step to the nearer bound, 2 wraps around, and any other value
    // refuses a step that leaves the range. A value already outside the range jumps to the nearer
    // bound when stepping toward it. Stepping further away succeeds only when wrapping.
    TcxCustomSpinEditProperties* p = GetSpinProperties();
    const int behaviour = p->GetBoundBehaviour();
    const Variant minV = p->GetEffectiveMinValue(), maxV = p->GetEffectiveMaxValue();
    Variant current;
    GetValue(current);
    const bool up = IsUpButton(button);
    if (p->GetValueType() == vtInt) {
        // 128-bit arithmetic keeps v + i and hi - lo + 1 from overflowing.
        const SpinWide v = current.AsInt64(), lo = minV.AsInt64(), hi = maxV.AsInt64();
        SpinWide r;
        if (v < lo) {
            if (up) r = lo;
            else if (behaviour == 2) r = hi;
            else return false;
        } else if (v > hi) {
            if (!up) r = hi;
            else if (behaviour == 2) r = lo;
            else return false;
        } else {
            const double inc = GetIncrement(button);
            // An increment beyond the 64-bit range is as far as any value can go.
            const SpinWide i = std::fabs(inc) >= 9.2e18 ? (inc < 0 ? -(SpinWide(1) << 64) : (SpinWide(1) << 64))
                                                        : SpinWide(static_cast<int64_t>(inc));
            if (v + i >= lo && v + i <= hi) {
                r = v + i;
            } else if (behaviour == 1) {
                // Clamping example: with range 0..100, a value of 95 and a step of +10 give 100.
                r = i < 0 ? lo : hi;
            } else if (behaviour == 2) {
                // Circular stepping wraps modulo the range's size.
                const SpinWide size = hi - lo + 1;
                // Wrap example with range 1..10 (size 10): value 9 and step +3 give offset 11 % 10
                // = 1, so the result is 2. Value 2 and step -3 give offset -2, adjusted to 8, so
                // the result is 9.
                SpinWide offset = (v - lo + i) % size;
                if (offset < 0) offset += size;
                r = lo + offset;
            } else {
                return false;
            }
        }
        result = Variant::FromInt64(static_cast<int64_t>(r));
    } else {
        const long double v = current.AsDouble(), lo = minV.AsDouble(), hi = maxV.AsDouble();
        long double r;
        if (v < lo) {
            if (up) r = lo;
            else if (behaviour == 2) r = hi;
            else return false;
        } else if (v > hi) {
            if (!up) r = hi;
            else if (behaviour == 2) r = lo;
            else return false;
        } else {
            const long double i = GetIncrement(button);
            // The step is compared with the distances to the bounds, so v + i is only formed once
            // it is known to be in range.
            if (i >= lo - v && i <= hi - v) r = v + i;
            else if (behaviour == 1) r = i < 0 ? lo : hi;
            else if (behaviour == 2) r = i < 0 ? hi + i + 1 - (lo - v) : lo + i - 1 - (hi - v);
            else return false;
        }
        result = Variant(static_cast<double>(r));
    }
    result = p->NormalizeNumber(result);
    return true;
}

// Change events are held for the whole step. The step fails when editing cannot start or
// ComputeStep refuses it. The new internal value is stored before the text is shown.
bool TcxCustomSpinEdit::DoStep(int button) {
    auto hold = HoldEditChangeEvents(this, true);
    Variant next;
    if (!RequestEditing() || !ComputeStep(button, next)) return false;
    const std::string oldText = GetText();
    std::string newText;
    ValueToText(next, newText);
    const int selStart = GetSelectionStart(), selLength = GetSelectionLength();
    StoreInternalValue(next);
    BeginUserChange();
    ShowDisplayValue(Variant(newText));
    EndUserChange();
    // Unchanged text, for example at a bound that clamps, counts as no step.
    if (GetText() == oldText) return false;
    SetChangedSinceEnter(true);
    // The settings decide whether the old selection is restored or the caret moves to the end of
    // the text.
    if (GetSpinProperties()->KeepsSelectionOnStep())
        SetSelection(selStart, selLength);
    else
        SetSelection(static_cast<int>(GetText().size()), 0);
    if (GetSpinProperties()->ImmediatePost && HasPendingInput() && ValidateInput(false)) {
        PostEditValue(false);
        ShowEditValue();
    }
    // Cleared so that GetValue reads the internal value instead of re-parsing the shown text.
    textTyped_ = false;
    return true;
}

// ---- spinning ----

void TcxCustomSpinEdit::SetSpinState(int state) {
    // Without buttons the state never changes. A new state recomputes the view info at the cursor
    // and repaints so the pressed arrow shows.
    if (GetSpinProperties()->GetButtonCount() == 0 || state == spinState_) return;
    spinState_ = state;
    ComputeViewInfo(CursorIn(this), true);
    Invalidate();
}

// Ends any spin: the state returns to 0, the repeat timer is destroyed, and mouse capture is
// released if this control holds it.
void TcxCustomSpinEdit::StopSpinning() {
    SetSpinState(0);
    repeatTimer_.reset();
    if (HandleAllocated() && GetCapture() == GetHandle()) ReleaseCapture();
}

// Converts the view info's pressed-button position to its ButtonIndex, or -1 when no button is
// pressed.
int TcxCustomSpinEdit::PressedSpinButton() const {
    const TcxCustomEditViewInfo* vi = GetEditViewInfo();
    if (!vi || vi->PressedButton < 0 || vi->PressedButton >= vi->ButtonCount()) return -1;
    return vi->Button(vi->PressedButton)->ButtonIndex;
}

// Does nothing while a key already spins, when the control is read-only, or when the source has no
// data. The weak link catches a control destroyed by events during the first step; the repeat
// timer is created only if the control survives.
void TcxCustomSpinEdit::ButtonPressed(int index) {
    TcxCustomMaskEdit::ButtonPressed(index);
    if (spinState_ != 0) return;
    if (GetSpinProperties()->GetReadOnly() || !GetDataBinding()->SourceHasData()) return;
    const int button = PressedSpinButton();
    if (button < 0) return;
    TWeakLink<TcxCustomSpinEdit> self(this);
    DoStep(button);
    if (!self) return;
    repeatTimer_ = std::make_unique<TcxTimer>(this);
    repeatTimer_->SetInterval(spinFirstRepeatDelay);
    repeatTimer_->SetOnTimer([this](TObject* sender) { RepeatTimerTick(sender); });
}

// The first tick switches to the shorter interval. A tick with no pressed button skips the step,
// but the timer keeps running until StopSpinning.
void TcxCustomSpinEdit::RepeatTimerTick(TObject*) {
    if (repeatTimer_->GetInterval() == spinFirstRepeatDelay) repeatTimer_->SetInterval(spinRepeatInterval);
    const int button = PressedSpinButton();
    if (button >= 0) DoStep(button);
}

void TcxCustomSpinEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TcxCustomMaskEdit::MouseUp(button, shift, x, y);
    StopSpinning();
}

// A double click on a button keeps spinning; one elsewhere stops it.
void TcxCustomSpinEdit::DblClick() {
    if (ButtonAtPoint(CursorIn(this)) < 0) StopSpinning();
    TcxCustomMaskEdit::DblClick();
}

void TcxCustomSpinEdit::FocusStateChanged() {
    TWeakLink<TcxCustomSpinEdit> self(this);
    TcxCustomMaskEdit::FocusStateChanged();
    // The base call may destroy the control, so StopSpinning runs only if it still exists.
    if (self) StopSpinning();
}

bool TcxCustomSpinEdit::UpdateStateFromMouse(TPoint p, int buttonCode, TShiftState shift, bool isMouseEvent) {
    const bool result = TcxCustomMaskEdit::UpdateStateFromMouse(p, buttonCode, shift, isMouseEvent);
    // Stops once the mouse no longer presses any button.
    if (repeatTimer_ && PressedSpinButton() < 0 && GetEditViewInfo()->PressedButton < 0) StopSpinning();
    return result;
}

bool TcxCustomSpinEdit::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    if (TcxCustomMaskEdit::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    if (!AllowsMouseWheel(shift)) return false;
    // A negative wheel delta steps down and a positive one steps up, both by the small increment.
    DoStep(wheelDelta < 0 ? 0 : 1);
    return true;
}

void TcxCustomSpinEdit::FillViewDataFromEdit(TcxCustomEditViewData* viewData) {
    TcxCustomMaskEdit::FillViewDataFromEdit(viewData);
    if (auto* spin = dynamic_cast<TcxSpinEditViewData*>(viewData)) spin->SpinState = spinState_;
}

// ---- keys ----

void TcxCustomSpinEdit::ProcessEditKeyDown(std::uint16_t& key, TShiftState shift) {
    // With UseCtrlIncrement, spin keys act only with Ctrl held. When editing cannot start, the key
    // is swallowed.
    typing_ = false;
    TcxCustomSpinEditProperties* p = GetSpinProperties();
    if (IsSpinKey(key) && (!p->UseCtrlIncrement || (shift & ssCtrl))) {
        if (!IsChangedSinceEnter() && !RequestEditing()) {
            key = 0;
            return;
        }
        // Page Up maps to 3, Up to 1, Down to 0 and Page Down to 2. The spin state is the button
        // plus 1, so 0 keeps meaning not spinning.
        const int button = key == VK_PRIOR ? 3 : key == VK_UP ? 1 : key == VK_DOWN ? 0 : 2;
        SetSpinState(button + 1);
        if (HandleAllocated() && GetCapture() != 0 && OwnsWindow(GetCapture())) ReleaseCapture();
        DoStep(button);
        key = 0;
        return;
    }
    StopSpinning();
    // Every key except Escape marks typing, so the resulting change makes GetValue re-parse the
    // text.
    if (key != VK_ESCAPE) typing_ = true;
    // When the settings do not allow editing, editing keys still fire the key event but are
    // swallowed.
    if (!p->GetCanEdit() && IsEditingKey(key, shift)) {
        FireKeyEvent(key, shift);
        key = 0;
        return;
    }
    TcxCustomMaskEdit::ProcessEditKeyDown(key, shift);
}

void TcxCustomSpinEdit::ProcessEditKeyUp(std::uint16_t& key, TShiftState shift) {
    typing_ = false;
    // Checked before the base call, which may change the key.
    const bool spinKey = IsSpinKey(key);
    TcxCustomMaskEdit::ProcessEditKeyUp(key, shift);
    if (spinKey) StopSpinning();
}

void TcxCustomSpinEdit::ProcessEditKeyPress(char32_t& ch) {
    // Both '.' and ',' type the locale's decimal separator. With ',' as the separator, pressing
    // '.' inserts ','.
    if (ch == '.' || ch == ',') ch = static_cast<unsigned char>(FormatSettings().DecimalSeparator);
    // Printable characters and backspace (8) are filtered here; rejected ones beep and are
    // swallowed.
    if (ch >= 32 || ch == 8) {
        if (!IsCharAccepted(ch)) {
            ch = 0;
            MessageBeep(0);
            return;
        }
        typing_ = true;
    }
    TcxCustomMaskEdit::ProcessEditKeyPress(ch);
}

// Without editing allowed, only control characters other than backspace pass. With an OnGetValue
// handler every character passes, since the handler parses the text. Otherwise the accepted set is
// signs, digits and exponent letters, plus the decimal separator for float values and characters
// below 256 marked in ExtraAcceptedChars.
bool TcxCustomSpinEdit::IsCharAccepted(char32_t ch) {
    TcxCustomSpinEditProperties* p = GetSpinProperties();
    if (!p->GetCanEdit()) return !(ch >= 32 || ch == 8);
    if (p->OnGetValue) return true;
    if (ch < 32) return true;
    if (ch == '+' || ch == '-' || (ch >= '0' && ch <= '9') || ch == 'e' || ch == 'E') return true;
    if (p->GetValueType() == vtFloat && ch == static_cast<unsigned char>(FormatSettings().DecimalSeparator))
        return true;
    return ch < 256 && p->ExtraAcceptedChars[ch];
}

// ---- text operations and display ----

void TcxCustomSpinEdit::CutToClipboard() {
    // Cut and paste are blocked when the control is focused but not editable. typing_ is set
    // around the base call so the change counts as typed text.
    if (IsFocused() && !GetSpinProperties()->GetCanEdit()) return;
    typing_ = true;
    TcxCustomMaskEdit::CutToClipboard();
    typing_ = false;
}

void TcxCustomSpinEdit::PasteFromClipboard() {
    if (IsFocused() && !GetSpinProperties()->GetCanEdit()) return;
    typing_ = true;
    TcxCustomMaskEdit::PasteFromClipboard();
    typing_ = false;
}

void TcxCustomSpinEdit::ValueChangedByUser() {
    // Only changes made while typing_ was set make GetValue re-parse the text; steps leave
    // textTyped_ false.
    textTyped_ = typing_;
    typing_ = false;
    TcxCustomMaskEdit::ValueChangedByUser();
}

void TcxCustomSpinEdit::ShowEditValue() {
    TcxCustomSpinEditProperties* p = GetSpinProperties();
    Variant value = GetEditValue();
    // An edit value that fails the check resets the internal value to ClampToRange of 0,
    // normalized.
    if (p->CheckEditValue(value, IsFocused()))
        internalValue_ = p->PrepareValue(value);
    else
        internalValue_ = p->NormalizeNumber(p->ClampToRange(Variant(0)));
    textTyped_ = false;
    TcxCustomMaskEdit::ShowEditValue();
}

void TcxCustomSpinEdit::StoreDisplayValue(const Variant& value) {
    Variant number;
    std::string errorText;
    // A parse that fails through a handler exception keeps the internal value.
    if (!ParseDisplayValue(value, false, errorText, number)) number = internalValue_;
    // The modified flags are saved before storing and restored by the guard afterwards.
    PushModifiedFlags();
    TScopeGuard pop{[&] { PopModifiedFlags(); }};
    StoreEditValue(number);
}

void TcxCustomSpinEdit::EnforceRange() {
    TcxCustomSpinEditProperties* p = GetSpinProperties();
    const bool wasUserChange = IsUserChange();
    // The user-change state follows whether the text changed since entering, and the guard
    // restores the previous state afterwards.
    IsChangedSinceEnter() ? BeginUserChange() : EndUserChange();
    TScopeGuard restore{[&] { wasUserChange ? BeginUserChange() : EndUserChange(); }};
    Variant value;
    GetValue(value);
    // Only active bounds (0 for min, 1 for max) are enforced, and a value outside one is replaced
    // by that bound.
    if (p->IsBoundActive(0) && value.AsDouble() < p->GetMinValue())
        SetValue(Variant(p->GetMinValue()));
    else if (p->IsBoundActive(1) && value.AsDouble() > p->GetMaxValue())
        SetValue(Variant(p->GetMaxValue()));
}

void TcxCustomSpinEdit::ApplyPropertiesChange(TcxCustomEditProperties* properties) {
    TcxCustomMaskEdit::ApplyPropertiesChange(properties);
    // The range is re-enforced only at run time and only after the text changed since entering.
    if (!HasState(csDesigning) && IsChangedSinceEnter()) EnforceRange();
}

} // namespace zorvy
