// The currency editor: its settings and their conversions, typing, range and registration.
#include "controls/editors/currency/CurrencyEdit.h"

#include "controls/editors/framework/EditRepository.h"
#include "controls/foundation/locale/FormatController.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cmath>

namespace zorvy {

// Resource string resolved when InitializeCurrencyEditUnit registers the settings class.
ZORVY_RESOURCESTRING(scxSEditRepositoryCurrencyItem, "CurrencyEdit|Represents an editor enabling editing currency data");

// ---- assigned flags ----

void TcxCurrencyEditPropertiesValues::Assign(TPersistent* source) {
    // The source may be of another flags class: the base copy always runs, and the decimal-places
    // flag is copied only from currency flags. Owner changes are bracketed so the owner sees a
    // single change.
    auto* other = dynamic_cast<TcxCurrencyEditPropertiesValues*>(source);
    BeginOwnerChanges();
    TcxTextEditPropertiesValues::Assign(source);
    if (other) SetDecimalPlaces(other->decimalPlaces_);
    EndOwnerChanges();
}

void TcxCurrencyEditPropertiesValues::ClearAll() {
    BeginOwnerChanges();
    TcxTextEditPropertiesValues::ClearAll();
    // Clearing the flag makes GetDecimalPlaces fall back to the locale's currency decimals.
    SetDecimalPlaces(false);
    EndOwnerChanges();
}

// ---- settings ----

TcxCustomCurrencyEditProperties::TcxCustomCurrencyEditProperties(TPersistent* owner)
    : TcxCustomTextEditProperties(owner) {
    RecreatePropertiesValues();
    ValidateOnEnter = true;
}

void TcxCustomCurrencyEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomCurrencyEditProperties*>(source);
    // A source that is not currency settings is copied by the base class alone.
    if (!other) return TcxCustomTextEditProperties::Assign(source);
    BeginChanges();
    TcxCustomTextEditProperties::Assign(source);
    // The flag is cleared first and set again only when the source stored its own decimal places,
    // so an unstored source leaves this object following the locale too.
    GetCurrencyAssignedValues()->SetDecimalPlaces(false);
    if (other->IsDecimalPlacesStored()) SetDecimalPlaces(other->decimalPlaces_);
    SetNullable(other->nullable_);
    SetNullString(other->nullString_);
    SetUseThousandSeparator(other->useThousandSeparator_);
    EndChanges();
}

int TcxCustomCurrencyEditProperties::GetDecimalPlaces() const {
    // Unstored decimal places are read from the current format settings on every call, so they
    // follow locale changes.
    return IsDecimalPlacesStored() ? decimalPlaces_ : FormatSettings().CurrencyDecimals;
}

void TcxCustomCurrencyEditProperties::SetDecimalPlaces(int value) {
    // The early return needs the stored flag, so setting the locale's own value while unstored
    // still stores it and raises Changed.
    if (IsDecimalPlacesStored() && value == decimalPlaces_) return;
    decimalPlaces_ = value;
    GetCurrencyAssignedValues()->SetDecimalPlaces(true);
    Changed();
}

void TcxCustomCurrencyEditProperties::SetNullable(bool value) {
    if (value == nullable_) return;
    nullable_ = value;
    Changed();
}

void TcxCustomCurrencyEditProperties::SetNullString(const std::string& value) {
    if (value == nullString_) return;
    nullString_ = value;
    Changed();
}

void TcxCustomCurrencyEditProperties::SetUseThousandSeparator(bool value) {
    if (value == useThousandSeparator_) return;
    useThousandSeparator_ = value;
    Changed();
}

bool TcxCustomCurrencyEditProperties::TextToNumber(const std::string& text, double& number) {
    // number is 0 on failure and for empty text. Thousand separators are removed first; e.g. with
    // ',' as separator, "1,234.5" parses as 1234.5, and text of separators alone counts as empty
    // and succeeds with 0.
    number = 0;
    std::string bare = text;
    std::erase(bare, FormatSettings().ThousandSeparator);
    if (bare.empty()) return true;
    double parsed = 0;
    if (!TextToFloat(bare, parsed) || !std::isfinite(parsed)) return false;
    const double magnitude = std::fabs(parsed);
    // Zero is accepted; any nonzero magnitude outside these limits fails.
    if (parsed != 0 && (magnitude < 5.0e-324 || magnitude > 1.7e308)) return false;
    number = parsed;
    return true;
}

bool TcxCustomCurrencyEditProperties::HasEditingFormat() const {
    bool isCurrency, sourceFormats;
    std::string format;
    ResolveDisplayFormat(isCurrency, sourceFormats, format);
    // An editing format exists when ResolveDisplayFormat reports currency formatting or gives a
    // non-empty format string.
    return isCurrency || !format.empty();
}

std::string TcxCustomCurrencyEditProperties::GetDefaultFormatText() const {
    return SharedFormatController()->GetCurrencyFormat();
}

bool TcxCustomCurrencyEditProperties::UsesDefaultFormatting(bool isEditing) const {
    IcxEditDefaultValuesProvider* provider = GetDefaultValuesProvider();
    // Default formatting applies only outside editing, and only when a provider exists and lacks
    // an explicit display format.
    return !isEditing && provider && provider->LacksExplicitDisplayFormat();
}

void TcxCustomCurrencyEditProperties::ToDisplayValue(const Variant& value, Variant& displayValue, bool isEditing) {
    // For null or empty values, editing shows empty text, a nullable editor shows nullString_, and
    // any other editor shows zero formatted for display.
    if (value.IsNull() || value.IsEmpty()) {
        if (isEditing)
            displayValue = Variant(std::string());
        else if (nullable_)
            displayValue = Variant(nullString_);
        else
            TcxCustomTextEditProperties::ToDisplayValue(Variant(0.0), displayValue, false);
        return;
    }
    // Conversion and variant errors stay here: editing shows empty text, and display shows the raw
    // value.
    try {
        TcxCustomTextEditProperties::ToDisplayValue(value, displayValue, isEditing);
    } catch (const EConvertError&) {
        displayValue = isEditing ? Variant(std::string()) : value;
    } catch (const EVariantError&) {
        displayValue = isEditing ? Variant(std::string()) : value;
    }
}

void TcxCustomCurrencyEditProperties::VerifyDisplayValue(Variant& displayValue, std::string& errorText,
                                                         TcxCustomEdit* edit, bool& error) {
    double number;
    // Text that fails TextToNumber sets error before the base verification runs with it.
    if (!TextToNumber(VarToStr(displayValue), number)) error = true;
    TcxCustomTextEditProperties::VerifyDisplayValue(displayValue, errorText, edit, error);
}

bool TcxCustomCurrencyEditProperties::CheckTextValue(std::string& text) const {
    double number;
    // With an editing format any text passes; without one it must parse as a number.
    return HasEditingFormat() || TextToNumber(text, number);
}

const TMetaClass* TcxCustomCurrencyEditProperties::GetEditControlClass() const {
    return TcxCurrencyEdit::StaticClass();
}

TcxCustomEdit* TcxCustomCurrencyEditProperties::CreateEditControl(bool inplace) const {
    return new TcxCurrencyEdit(nullptr, inplace, ClassType());
}

// ---- the control ----

TcxCustomCurrencyEdit::TcxCustomCurrencyEdit(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomTextEdit(owner, inplace, propertiesClass) {
    ControlStyle &= ~csSetCaption;
}

double TcxCustomCurrencyEdit::GetValue() {
    // While focused with unvalidated changes, the value comes from the typed text rather than the
    // stored edit value; text that does not parse gives 0.
    if (IsFocused() && GetModified() && !IsInputValidated()) {
        double number;
        return TcxCustomCurrencyEditProperties::TextToNumber(GetText(), number) ? number : 0;
    }
    const Variant value = GetEditValue();
    if (value.IsNull() || value.IsEmpty()) return 0;
    // String values are parsed like typed text; other variants convert directly.
    if (value.IsString()) {
        double number;
        return TcxCustomCurrencyEditProperties::TextToNumber(VarToStr(value), number) ? number : 0;
    }
    return value.AsDouble();
}

void TcxCustomCurrencyEdit::SetValue(double value) {
    TcxCustomCurrencyEditProperties* p = GetCurrencyProperties();
    // Bound 0 is the minimum and bound 1 the maximum; only active bounds clamp, e.g. an active
    // minimum of 10 turns 3 into 10 before it is stored as a user change.
    if (p->IsBoundActive(0) && value < p->GetMinValue())
        value = p->GetMinValue();
    else if (p->IsBoundActive(1) && value > p->GetMaxValue())
        value = p->GetMaxValue();
    SetValueAsUser(Variant(value));
}

Variant TcxCustomCurrencyEdit::TextToEditValue(const std::string& text) const {
    TcxCustomCurrencyEditProperties* p = GetCurrencyProperties();
    double number;
    if (!text.empty() && text != p->GetNullString() && TcxCustomCurrencyEditProperties::TextToNumber(text, number))
        return Variant(number);
    // Empty text, the null string and text that does not parse all become null in a nullable
    // editor and currency zero otherwise.
    return p->GetNullable() ? Variant::Null() : Variant(Currency::FromScaled(0));
}

bool TcxCustomCurrencyEdit::CheckNumberText(const std::string& text) const {
    // Digits after the decimal separator, up to any exponent letter, may not exceed the decimal
    // places; e.g. with 2 places "1.234" fails, while "1.23E5" counts 2 and then must still parse.
    const std::size_t separator = text.find(FormatSettings().DecimalSeparator);
    if (separator != std::string::npos) {
        const std::size_t exponent = UpperCase(text).find('E', separator + 1);
        const std::size_t end = exponent == std::string::npos ? text.size() : exponent;
        if (GetCurrencyProperties()->GetDecimalPlaces() < static_cast<int>(end - separator - 1)) return false;
    }
    double number;
    return TcxCustomCurrencyEditProperties::TextToNumber(text, number);
}

bool TcxCustomCurrencyEdit::IsCharAccepted(char32_t ch) {
    TcxCustomCurrencyEditProperties* p = GetCurrencyProperties();
    const TFormatSettings& fs = FormatSettings();
    // Only digits, signs, exponent letters and the decimal separator count as numeric; the
    // thousand separator counts only while it is enabled.
    const bool numeric = (ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == 'e' || ch == 'E' ||
                         ch == static_cast<unsigned char>(fs.DecimalSeparator);
    const bool separator = p->GetUseThousandSeparator() && ch == static_cast<unsigned char>(fs.ThousandSeparator);
    if (!numeric && !separator) return false;
    const std::string text = GetText();
    // When an editing format exists and the current text is not a plain number, any such character
    // is accepted without further checks.
    if (p->HasEditingFormat() && !CheckNumberText(text)) return true;
    // The selection is clamped into the text so substr stays in range, and the typed character
    // replaces the selected span in the candidate text.
    const int start = std::clamp(GetSelectionStart(), 0, static_cast<int>(text.size()));
    const int length = std::clamp(GetSelectionLength(), 0, static_cast<int>(text.size()) - start);
    const std::string result = text.substr(0, start) + static_cast<char>(ch) + text.substr(start + length);
    // A lone minus sign is accepted although it does not parse, so a negative number can be typed
    // into empty text.
    return (ch == '-' && result == "-") || CheckNumberText(result);
}

void TcxCustomCurrencyEdit::ProcessEditKeyPress(char32_t& ch) {
    const TFormatSettings& fs = FormatSettings();
    const bool thousand = GetCurrencyProperties()->GetUseThousandSeparator() &&
                          ch == static_cast<unsigned char>(fs.ThousandSeparator);
    // Either ',' or '.' becomes the locale's decimal separator unless that key is the enabled
    // thousand separator.
    if (!thousand && (ch == ',' || ch == '.')) ch = static_cast<unsigned char>(fs.DecimalSeparator);
    TcxCustomTextEdit::ProcessEditKeyPress(ch);
}

void TcxCustomCurrencyEdit::ApplyDisplayValue(const Variant& value) {
    const std::string text = VarToStr(value);
    GetInnerTextEdit()->SetText(text);
    // For a user change only the text is shown and storing waits for validation; otherwise the
    // text is converted, stored, and the modified flag cleared.
    if (IsUserChange()) return;
    SetCompletionHighlighted(false);
    StoreEditValue(TextToEditValue(text));
    SetEditModified(false);
}

void TcxCustomCurrencyEdit::EnforceRange() {
    const bool wasUserChange = IsUserChange();
    // During the clamp the user-change state follows Modified, so SetValue records a clamped value
    // as a user change only when the editor was modified; the guard restores the earlier state.
    if (GetModified())
        BeginUserChange();
    else
        EndUserChange();
    TScopeGuard restore{[&] { wasUserChange ? BeginUserChange() : EndUserChange(); }};
    TcxCustomCurrencyEditProperties* p = GetCurrencyProperties();
    const double value = GetValue();
    if (p->IsBoundActive(0) && value < p->GetMinValue())
        SetValue(p->GetMinValue());
    else if (p->IsBoundActive(1) && value > p->GetMaxValue())
        SetValue(p->GetMaxValue());
}

void TcxCustomCurrencyEdit::PasteFromClipboard() {
    // Pasting happens only when a value change is allowed.
    if (IsValueChangeAllowed()) TcxCustomTextEdit::PasteFromClipboard();
}

void TcxCustomCurrencyEdit::ApplyPropertiesChange(TcxCustomEditProperties* properties) {
    // An unfocused editor shows its value again so that new settings such as decimal places
    // appear; a focused one keeps the text being typed.
    if (!IsFocused()) ShowEditValue();
    TcxCustomTextEdit::ApplyPropertiesChange(properties);
}

TcxCurrencyEdit::TcxCurrencyEdit(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomCurrencyEdit(owner, inplace, propertiesClass) {
    // Only a standalone editor sizes itself automatically; an in-place one keeps the size its host
    // gives.
    if (!inplace) SetAutoSize(true);
}

// ---- filtering and registration ----

const TMetaClass* TcxFilterCurrencyEditHelper::GetEditorClassForFilter(TcxCustomEditProperties*,
                                                                       TcxInplaceEditList*) const {
    return TcxCurrencyEditProperties::StaticClass();
}

TcxFilterControlOperators TcxFilterCurrencyEditHelper::GetAllowedOperators(TcxCustomEditProperties*,
                                                                           TcxValueTypeClass, bool extended) const {
    TcxFilterControlOperators set = 0;
    // Ordering and blank tests are always offered; extended filtering adds ranges and lists.
    for (int code : {fcoEqual, fcoNotEqual, fcoLess, fcoLessEqual, fcoGreater, fcoGreaterEqual, fcoBlanks, fcoNonBlanks})
        set |= FilterOperatorBit(code);
    if (extended)
        for (int code : {fcoBetween, fcoNotBetween, fcoInList, fcoNotInList}) set |= FilterOperatorBit(code);
    return set;
}

void TcxFilterCurrencyEditHelper::PrepareFilterProperties(TcxCustomEditProperties* properties,
                                                          TcxCustomEditProperties* source, bool keepButtons) const {
    TcxFilterTextEditHelper::PrepareFilterProperties(properties, source, keepButtons);
    auto* currency = dynamic_cast<TcxCustomCurrencyEditProperties*>(properties);
    if (!currency) return;
    // The filter editor gets zero bounds and is nullable with an empty null string, so a blank
    // filter value stays null.
    currency->SetMinValue(0);
    currency->SetMaxValue(0);
    currency->SetNullable(true);
    currency->SetNullString("");
}

namespace {
// Counts unit initialisations: only the first Initialize registers, and only the matching last
// Finalize unregisters.
int currencyEditUnitCounter = 0;
}

void InitializeCurrencyEditUnit() {
    if (currencyEditUnitCounter++ != 0) return;
    GetEditPropertiesRegistry()->AddClass(TcxCurrencyEditProperties::StaticClass(),
                                          ResolveResourceString(scxSEditRepositoryCurrencyItem));
    GetFilterEditHelperRegistry()->AddPair(TcxCurrencyEditProperties::StaticClass(),
                                           TcxFilterCurrencyEditHelper::StaticClass());
}

void FinalizeCurrencyEditUnit() {
    if (currencyEditUnitCounter == 0 || --currencyEditUnitCounter != 0) return;
    GetFilterEditHelperRegistry()->RemovePair(TcxCurrencyEditProperties::StaticClass(),
                                              TcxFilterCurrencyEditHelper::StaticClass());
}

} // namespace zorvy
