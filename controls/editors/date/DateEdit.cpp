// The date editor's value: the date and its text, the saved time of date-only values, the range
// correction and the time items of masked date-time input.
#include "controls/editors/date/DateEdit.h"

#include "controls/editors/time/TimeEdit.h"
#include "controls/foundation/locale/FormatController.h"
#include "controls/foundation/locale/SmartDates.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/ScopeGuard.h"

#include <cmath>

namespace zorvy {

namespace {
// Keeps the editor's date value along with the time of day that date-only editors carry. When the
// kind is ckDate and saving time is on, StoreEditValue records the absolute time fraction of each
// stored value in savedTime_. SetDate and TextToEditValue later add that time back, negated for
// negative dates, so editing only the day keeps the time. GetDate reads the edit value as a number
// or parses its text. GetTypedDate prefers the unvalidated typed text while the editor is focused
// and modified, and EnforceRange clamps the date to whichever bounds are active.
double TimePartOf(double value) { return value - std::trunc(value); }
} // namespace

TcxCustomDateEdit::TcxCustomDateEdit(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomPopupEdit(owner, inplace, propertiesClass) {}

TcxCustomDateEdit::~TcxCustomDateEdit() = default;

TcxDateEdit::TcxDateEdit(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomDateEdit(owner, inplace, propertiesClass) {
    if (!inplace) SetAutoSize(true);
}

// ---- the date ----

TDateTime TcxCustomDateEdit::GetDate() {
    const Variant value = GetEditValue();
    // Dates and numbers are both read as the double date serial and strings are parsed; anything
    // else, such as Null, gives NullDate.
    if (value.VarType() == varDate || value.IsNumeric()) return value.AsDouble();
    if (value.IsString()) {
        const Variant date = TextToEditValue(value.RawString(), IsFocused());
        return date.IsNull() ? NullDate : date.AsDouble();
    }
    return NullDate;
}

void TcxCustomDateEdit::SetDate(TDateTime value) {
    if (value == NullDate) {
        SetValueAsUser(Variant::Null());
        return;
    }
    TcxCustomDateEditProperties* p = GetDateProperties();
    // Only a value with no time fraction gets the saved time: with savedTime_ 0.5, 45000.0 becomes
    // 45000.5 and -3.0 becomes -3.5, because negative serials carry their time with the date's
    // sign.
    if (p->GetKind() == ckDate && TimePartOf(value) == 0)
        value = p->GetSaveTime() ? value + (value < 0 ? -savedTime_ : savedTime_) : value;
    SetValueAsUser(Variant::FromDate(value));
}

Variant TcxCustomDateEdit::TextToEditValue(const std::string& text, bool) {
    TcxCustomDateEditProperties* p = GetDateProperties();
    Variant value = p->TextToDate(text);
    // Null and NullDate pass through unchanged, so the saved time is never added to the empty
    // date.
    if (value.IsNull() || value.AsDouble() == NullDate) return value;
    if (p->GetKind() == ckDate && p->GetSaveTime()) {
        const double d = value.AsDouble();
        // Any time parsed from the text is replaced by the saved one, unlike SetDate, which keeps
        // a fraction that is already there.
        value = Variant::FromDate(std::trunc(d) + (d < 0 ? -savedTime_ : savedTime_));
    }
    return value;
}

TDateTime TcxCustomDateEdit::GetTypedDate() {
    // While typed text is not yet validated, the date comes from the display text rather than the
    // stored value.
    if (IsFocused() && !IsInputValidated() && GetModified()) {
        const Variant value = TextToEditValue(ReadDisplayText(), true);
        return value.IsNull() ? NullDate : value.AsDouble();
    }
    return GetDate();
}

Variant TcxCustomDateEdit::GetTypedValue() { return TextToEditValue(GetText(), true); }

// ---- storing ----

void TcxCustomDateEdit::StoreEditValue(const Variant& value) {
    if (IsDestroying()) return;
    TcxCustomDateEditProperties* p = GetDateProperties();
    if (p->GetKind() == ckDate) {
        // Reset first, so a Null, empty or unparsable value leaves no time behind from an earlier
        // value.
        savedTime_ = 0;
        if (p->GetSaveTime()) {
            if (value.IsString()) {
                TDateTime d = NullDate;
                if (TryTextToDateTime(value.RawString(), !SharedFormatController()->UseRuntimeFormats, d) &&
                    d != NullDate)
                    savedTime_ = std::fabs(TimePartOf(d));
            } else if (value.VarType() == varDate || value.IsNumeric()) {
                savedTime_ = std::fabs(TimePartOf(value.AsDouble()));
            }
        }
    }
    TcxCustomPopupEdit::StoreEditValue(value);
}

void TcxCustomDateEdit::StoreDisplayValue(const Variant& value) {
    // A text becomes the date it stands for (Null for the empty date); dates go in as they are.
    const Variant stored = value.IsString() ? TextToEditValue(value.RawString(), true) : value;
    // The modified flags are pushed here, and the guard pops them when the scope ends, on an
    // exception as well.
    PushModifiedFlags();
    TScopeGuard pop{[&] { PopModifiedFlags(); }};
    SetValueAsUser(stored);
}

void TcxCustomDateEdit::EnforceRange() {
    const TDateTime date = GetDate();
    if (date == NullDate) return;
    TcxCustomDateEditProperties* p = GetDateProperties();
    const bool wasUserChange = IsUserChange();
    // During clamping the user-change state follows GetModified, so a clamp counts as the user's
    // change only when the editor was modified; the guard restores the previous state afterwards.
    GetModified() ? BeginUserChange() : EndUserChange();
    TScopeGuard restore{[&] { wasUserChange ? BeginUserChange() : EndUserChange(); }};
    // Bound 0 is the minimum and bound 1 the maximum; at most one clamp applies, and the minimum
    // is checked first.
    if (p->IsBoundActive(0) && p->GetMinDate() > date)
        SetDate(p->GetMinDate());
    else if (p->IsBoundActive(1) && date > p->GetMaxDate())
        SetDate(p->GetMaxDate());
}

bool TcxCustomDateEdit::IsCharAllowedAt(std::string& character, int position) {
    TcxDateTimeItemInfo item;
    // Positions outside every time item are not restricted here.
    if (!GetDateProperties()->FindTimeItemAt(position, item)) return true;
    return TypeIntoTimeField(this, item.Field, character, position);
}

} // namespace zorvy
