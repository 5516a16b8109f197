// The calculator editor: its settings and formats, typing limited to numbers, the popup calculator
// on the editor's text, the filter helper and the unit's registration.
#include "controls/editors/calc/CalcEdit.h"

#include "controls/editors/filter/FilterEditHelpers.h"
#include "controls/editors/framework/EditRepository.h"
#include "controls/editors/text/TextEdit.h"
#include "controls/foundation/containers/ContainerStyle.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "platform/classlib/GraphicsObjects.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"
#include "platform/win/Input.h"
#include "platform/win/VirtualKeys.h"

#include <algorithm>
#include <cmath>

namespace zorvy {

// Resolved in InitializeCalcEditUnit to name the properties class when it is added to the editor
// repository.
ZORVY_RESOURCESTRING(scxSEditRepositoryCalcEditItem, "CalcEdit|Represents an edit control with a dropdown calculator window");

namespace {

// A variant as an extended number; a string that is no number raises EConvertError.
TcxCalcValue VariantToExtended(const Variant& value) {
    // Only string variants are parsed here; a failed parse throws instead of giving zero, so
    // callers that want blanks to read as zero must test for them first, as GetCalcValue does.
    if (!value.IsString()) return value.AsDouble();
    TcxCalcValue number = 0;
    if (!TextToExtended(value.AsString(), number))
        throw EConvertError(Format("'%s' is not a valid floating point value", {value.AsString()}));
    return number;
}

// Zeros closing the mantissa of an exponent text go, and a separator left last with them.
std::string TrimScientificText(const std::string& text) {
    // The text is split at the first e or E, and with no exponent the whole text is the mantissa.
    // With '.' as separator, '1.2500E+003' becomes '1.25E+003' and '3.000E+000' becomes '3E+000'.
    const std::size_t e = text.find_first_of("eE");
    std::string mantissa = text.substr(0, e);
    const std::string exponent = e == std::string::npos ? std::string() : text.substr(e);
    const char separator = FormatSettings().DecimalSeparator;
    // Zeros are stripped only when the mantissa holds a separator, so an integer mantissa such as
    // '100' keeps its zeros.
    if (mantissa.find(separator) != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
        if (!mantissa.empty() && mantissa.back() == separator) mantissa.pop_back();
    }
    return mantissa + exponent;
}

} // namespace

// ---- assigned flags ----

void TcxCalcEditPropertiesValues::Assign(TPersistent* source) {
    // The guard calls EndOwnerChanges even if the base Assign throws, so the begin/end pair stays
    // balanced.
    BeginOwnerChanges();
    TScopeGuard end{[&] { EndOwnerChanges(); }};
    TcxTextEditPropertiesValues::Assign(source);
    // The precision flag is copied only from another calc values object; any other source leaves
    // it as the base Assign set it.
    if (auto* other = dynamic_cast<TcxCalcEditPropertiesValues*>(source)) SetPrecision(other->precision_);
}

void TcxCalcEditPropertiesValues::ClearAll() {
    BeginOwnerChanges();
    TScopeGuard end{[&] { EndOwnerChanges(); }};
    TcxTextEditPropertiesValues::ClearAll();
    SetPrecision(false);
}

// ---- settings ----

TcxCustomCalcEditProperties::TcxCustomCalcEditProperties(TPersistent* owner) : TcxCustomPopupEditProperties(owner) {
    // The defaults are set between SuppressChanged(true) and SuppressChanged(false), so building
    // the object raises no change notification; the popup gets a fixed size and does not drop down
    // at once.
    RecreatePropertiesValues();
    SuppressChanged(true);
    BeepOnError = true;
    SetPopupSizeable(false);
    ImmediateDropDown = false;
    SuppressChanged(false);
}

void TcxCustomCalcEditProperties::Assign(TPersistent* source) {
    // A source that is not calc properties goes straight to the base Assign, without the
    // BeginChanges bracket and without touching the calc fields.
    auto* other = dynamic_cast<TcxCustomCalcEditProperties*>(source);
    if (!other) {
        TcxCustomPopupEditProperties::Assign(source);
        return;
    }
    BeginChanges();
    TScopeGuard end{[&] { EndChanges(); }};
    TcxCustomPopupEditProperties::Assign(source);
    BeepOnError = other->BeepOnError;
    // Precision is copied only when the source stores one. The assigned flag is cleared first so
    // that SetPrecision's early return, which needs a stored precision, does not skip writing and
    // flagging the value.
    if (other->IsPrecisionStored()) {
        GetCalcAssignedValues()->SetPrecision(false);
        SetPrecision(other->precision_);
    }
    SetQuickClose(other->quickClose_);
    SetScientificFormat(other->scientificFormat_);
    SetUseThousandSeparator(other->useThousandSeparator_);
}

// A stored precision wins, then the default-values provider, then 15, and the result is clamped to
// 0..15. A stored 20 reads back as 15, and a provider value of -1 reads back as 0.
std::uint8_t TcxCustomCalcEditProperties::GetPrecision() const {
    int precision = 15;
    if (IsPrecisionStored())
        precision = precision_;
    else if (IcxEditDefaultValuesProvider* provider = GetDefaultValuesProvider())
        precision = provider->GetPrecision();
    return static_cast<std::uint8_t>(std::clamp(precision, 0, 15));
}

void TcxCustomCalcEditProperties::SetPrecision(std::uint8_t value) {
    // Setting an equal stored value does nothing and raises no Changed; any other value is stored,
    // marked assigned, and then Changed fires.
    if (IsPrecisionStored() && precision_ == value) return;
    precision_ = value;
    GetCalcAssignedValues()->SetPrecision(true);
    Changed();
}

// Thousand separators are removed anywhere in the text before parsing, so with ',' as the
// separator '1,234.5' parses as 1234.5; number is zeroed first, so every false return leaves it at
// 0.
bool TcxCustomCalcEditProperties::TextToNumber(const std::string& text, TcxCalcValue& number) {
    std::string bare = text;
    std::erase(bare, FormatSettings().ThousandSeparator);
    TcxCalcValue value = 0;
    number = 0;
    if (!TextToExtended(bare, value)) return false;
    const TcxCalcValue magnitude = std::fabs(value);
    // A non-zero value is refused if its magnitude lies outside these limits, which sit near the
    // smallest and largest magnitudes a double holds; 1e-400 may parse but is rejected here.
    if (value != 0 && (magnitude < 5.0e-324L || magnitude > 1.7e308L)) return false;
    number = value;
    return true;
}

bool TcxCustomCalcEditProperties::IsValidEditValue(const Variant& value, bool) const {
    // Null, empty and numeric variants are always valid, strings only when they parse, and every
    // other type is rejected.
    if (value.IsNull() || value.IsEmpty() || VarIsNumeric(value)) return true;
    if (!value.IsString()) return false;
    TcxCalcValue number = 0;
    return TextToExtended(value.AsString(), number);
}

void TcxCustomCalcEditProperties::ToDisplayValue(const Variant& value, Variant& displayValue, bool isEditing) {
    // Blank values display as empty text, not as '0'.
    if (value.IsNull() || value.IsEmpty()) {
        displayValue = Variant(std::string());
        return;
    }
    // A string that does not parse throws EConvertError from here.
    const TcxCalcValue number = VariantToExtended(value);
    // While editing, or when no display format is assigned, the text is built from the precision,
    // where 0 means 15 digits; otherwise the display format is applied through FormatFloat.
    if (isEditing || !GetTextAssignedValues()->GetDisplayFormat()) {
        const int digits = GetPrecision() == 0 ? 15 : GetPrecision();
        std::string text = scientificFormat_ ? FormatExponentExtended(number, digits)
                                             : FormatGeneralExtended(number, digits);
        // Thousand separators go only into general-format text; scientific text is trimmed
        // instead.
        if (useThousandSeparator_ && !scientificFormat_) InsertThousandSeparators(text);
        if (scientificFormat_) text = TrimScientificText(text);
        displayValue = Variant(text);
        return;
    }
    // The value is narrowed to double for FormatFloat.
    displayValue = Variant(FormatFloat(GetDisplayFormat(), static_cast<double>(number)));
}

void TcxCustomCalcEditProperties::VerifyDisplayValue(Variant& displayValue, std::string& errorText,
                                                     TcxCustomEdit* edit, bool& error) {
    // error starts out false, so any error reported comes from the base check.
    error = false;
    TcxCustomPopupEditProperties::VerifyDisplayValue(displayValue, errorText, edit, error);
}

bool TcxCustomCalcEditProperties::UsesDefaultFormatting(bool isEditing) const {
    IcxEditDefaultValuesProvider* provider = GetDefaultValuesProvider();
    // Default formatting applies only outside editing, when no display format is assigned locally
    // and a provider exists that reports one.
    return !isEditing && !GetTextAssignedValues()->GetDisplayFormat() && provider && provider->HasDisplayFormat(true);
}

const TMetaClass* TcxCustomCalcEditProperties::GetEditControlClass() const {
    return TcxCalcEdit::StaticClass();
}

TcxCustomEdit* TcxCustomCalcEditProperties::CreateEditControl(bool inplace) const {
    // The new editor is built for this properties class and has no owner component.
    return new TcxCalcEdit(nullptr, inplace, ClassType());
}

// ---- the popup calculator ----

TcxPopupCalculator::TcxPopupCalculator(TComponent* owner) : TcxCustomCalculator(owner) {
    isPopupControl_ = true;
}

std::string TcxPopupCalculator::GetDisplayText() {
    // The calculator's display is the editor's text itself; with no Edit it reads as empty.
    return Edit ? Edit->GetText() : std::string();
}

void TcxPopupCalculator::SetDisplayText(const std::string& text) {
    // Nothing is written unless the editor agrees to start editing. After a write the editor is
    // marked changed since enter, and PopupClosed clears that mark again if the text is the
    // calculator's error text.
    if (!Edit || !Edit->RequestEditing()) return;
    Edit->GetInnerTextEdit()->SetText(text);
    Edit->SetChangedSinceEnter(true);
}

TcxLookAndFeelPainterClass TcxPopupCalculator::GetLookAndFeelPainter() const {
    return Edit ? Edit->GetLookAndFeelPainter() : TcxCustomCalculator::GetLookAndFeelPainter();
}

void TcxPopupCalculator::Resize() {
    // The base Resize can reach LayoutButtons, whose Reset zeroes the memory, so the memory is
    // saved first and restored afterwards.
    const TcxCalcValue memory = GetMemory();
    TcxCustomCalculator::Resize();
    KeepMemory(memory);
}

void TcxPopupCalculator::KeyDown(std::uint16_t& key, TShiftState shift) {
    TcxCustomCalculator::KeyDown(key, shift);
    if (!Edit) return;
    // alt is true only for Alt alone, without Ctrl or Shift.
    const bool alt = (shift & (ssAlt | ssCtrl | ssShift)) == ssAlt;
    switch (key) {
    // Tab is handed to the editor so focus can move on.
    case VK_TAB: Edit->HandleCalculatorKey(key, shift); break;
    case VK_RETURN: HidePopup(this, crEnter); break;
    case VK_ESCAPE: HidePopup(this, crCancel); break;
    case VK_UP:
    case VK_DOWN:
        if (alt) HidePopup(this, crToggle);
        break;
    case VK_INSERT:
        // Shift is tested first, so Ctrl+Shift+Insert pastes.
        if (shift & ssShift)
            PasteFromClipboard();
        else if (shift & ssCtrl)
            CopyToClipboard();
        break;
    case VK_F4:
        // Plain F4 toggles the popup, and Alt+F4 is left alone.
        if (!(shift & ssAlt)) HidePopup(this, crToggle);
        break;
    default: break;
    }
}

void TcxPopupCalculator::KeyPress(char32_t& key) {
    TcxCustomCalculator::KeyPress(key);
    // With QuickClose on, '=' closes the popup as Enter would, after the base has already
    // processed the key.
    if (key == U'=' && Edit && Edit->GetCalcProperties()->GetQuickClose()) HidePopup(this, crEnter);
}

// ---- the editor ----

TcxCustomCalcEdit::TcxCustomCalcEdit(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomPopupEdit(owner, inplace, propertiesClass) {
    // The edit value starts as 0.0 before the calculator exists.
    SetEditValue(Variant(0.0));
    calculator_ = new TcxPopupCalculator(this);
    calculator_->Edit = this;
    calculator_->SetVisible(false);
    calculator_->SetFontFollowsSize(false);
    // Each close request from the calculator (Enter, Escape, toggle, quick '=') ends the popup
    // through CloseWithReason, with the same reason.
    calculator_->OnCloseRequest = [this](TObject*, TcxEditCloseUpReason reason) { CloseWithReason(reason); };
    // The popup control is attached with change notifications suppressed, as in
    // ApplyPropertiesChange and BeforePopup.
    GetCalcProperties()->SuppressChanged(true);
    GetCalcProperties()->SetPopupControl(calculator_);
    GetCalcProperties()->SuppressChanged(false);
}

TcxCustomCalcEdit::~TcxCustomCalcEdit() {
    // While the popup is dropped down, the popup control is handed back before the calculator is
    // freed.
    if (GetDroppedDown()) ReturnPopupControl();
    delete calculator_;
    calculator_ = nullptr;
}

TcxCalcValue TcxCustomCalcEdit::GetCalcValue() const {
    const Variant value = GetEditValue();
    // Null, empty and empty-string values read as 0, while any other string that does not parse
    // throws EConvertError.
    if (value.IsNull() || value.IsEmpty()) return 0;
    if (value.IsString() && value.AsString().empty()) return 0;
    return VariantToExtended(value);
}

void TcxCustomCalcEdit::SetCalcValue(TcxCalcValue value) {
    // The value goes through SetValueAsUser as a double, so any precision beyond double is lost.
    SetValueAsUser(Variant(static_cast<double>(value)));
}

void TcxCustomCalcEdit::TextToEditValue(const std::string& text, Variant& editValue) const {
    std::string bare = text;
    // Separators are stripped only in general format with the thousand-separator option on; with
    // ',' as separator, '1,500' then becomes 1500.0.
    if (!GetCalcProperties()->GetScientificFormat() && GetCalcProperties()->GetUseThousandSeparator())
        std::erase(bare, FormatSettings().ThousandSeparator);
    editValue = Variant::Null();
    // Blank or whitespace-only text, and text that does not parse, leave the edit value Null
    // rather than 0.
    if (Trim(bare).empty()) return;
    TcxCalcValue number = 0;
    if (TextToExtended(bare, number)) editValue = Variant(static_cast<double>(number));
}

Variant TcxCustomCalcEdit::GetTypedValue() {
    Variant value;
    TextToEditValue(GetText(), value);
    return value;
}

bool TcxCustomCalcEdit::IsCharAccepted(char32_t ch) {
    // Characters that fail IsNumericInputChar are refused before any check of the text.
    if (!IsNumericInputChar(ch, 2)) return false;
    std::string text = GetText();
    // The selection is clamped to the text, so an out-of-range start or length cannot erase past
    // the end.
    const int start = std::clamp(GetSelectionStart(), 0, static_cast<int>(text.size()));
    const int length = std::clamp(GetSelectionLength(), 0, static_cast<int>(text.size()) - start);
    text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    // A lone '-' typed into empty text (or over all of it) is allowed as the start of a negative
    // number.
    if (ch == U'-' && text.empty()) return true;
    // The keystroke is simulated: with text '45' and the '5' selected (start 1, length 1), the key
    // '7' gives '47', which parses, so it is accepted.
    text.insert(static_cast<std::size_t>(start), 1, static_cast<char>(ch));
    TcxCalcValue number = 0;
    return TcxCustomCalcEditProperties::TextToNumber(text, number);
}

void TcxCustomCalcEdit::ProcessEditKeyPress(char32_t& ch) {
    // Both '.' and ',' become the locale decimal separator, so either key types it.
    if (ch == U'.' || ch == U',') ch = static_cast<char32_t>(FormatSettings().DecimalSeparator);
    // Control characters below 32 skip the check and go to the base; a rejected character is
    // zeroed so the base inserts nothing.
    if (ch >= 32 && !IsCharAccepted(ch)) {
        ch = 0;
        if (GetCalcProperties()->BeepOnError) MessageBeep(0);
        return;
    }
    TcxCustomPopupEdit::ProcessEditKeyPress(ch);
}

void TcxCustomCalcEdit::ApplyDisplayValue(const Variant& value) {
    // The text is always shown; only a change that does not come from the user is parsed back into
    // the stored edit value, and it also clears the modified flag.
    ShowDisplayValue(value);
    if (IsUserChange()) return;
    Variant editValue;
    TextToEditValue(VarToStr(value), editValue);
    StoreEditValue(editValue);
    SetEditModified(false);
}

void TcxCustomCalcEdit::ApplyPropertiesChange(TcxCustomEditProperties* properties) {
    // The update is skipped during a format change when properties are given. After the base
    // update, the calculator's beep and precision are synced and it is attached again, unless
    // loading is in progress, the inner edit is missing or there is no calculator.
    if (properties && GetCalcProperties()->IsInFormatChange()) return;
    TcxCustomPopupEdit::ApplyPropertiesChange(properties);
    if (IsBeingLoaded() || IsInnerEditMissing() || !calculator_) return;
    calculator_->BeepOnError = GetCalcProperties()->BeepOnError;
    calculator_->SetPrecision(GetCalcProperties()->GetPrecision());
    GetCalcProperties()->SuppressChanged(true);
    GetCalcProperties()->SetPopupControl(calculator_);
    GetCalcProperties()->SuppressChanged(false);
}

bool TcxCustomCalcEdit::CanDropDown() {
    // Dropping down needs writable properties and a data binding whose source has data.
    return !GetCalcProperties()->GetReadOnly() && GetDataBinding()->SourceHasData();
}

void TcxCustomCalcEdit::PasteFromClipboard() {
    // Paste runs through the calculator, which parses the clipboard and writes the result into
    // this editor through SetDisplayText.
    if (RequestEditing()) calculator_->PasteFromClipboard();
}

void TcxCustomCalcEdit::BeforePopup() {
    TcxCustomPopupEdit::BeforePopup();
    GetCalcProperties()->SuppressChanged(true);
    // The calculator is attached again before each popup, with notifications suppressed.
    GetCalcProperties()->SetPopupControl(calculator_);
    GetCalcProperties()->SuppressChanged(false);
}

void TcxCustomCalcEdit::SetUpPopupWindow() {
    TcxCustomPopupEdit::SetUpPopupWindow();
    // The constructor turned off font-follows-size, so FitToSize takes the button height from this
    // font's line height, doubled.
    calculator_->GetFont()->Assign(GetStyle()->EffectiveFont());
    calculator_->FollowFont();
}

void TcxCustomCalcEdit::PopupShown() {
    TcxCustomPopupEdit::PopupShown();
    // Clears any button left pressed when the popup appears.
    calculator_->ReleasePressedButton();
}

void TcxCustomCalcEdit::PopupClosed() {
    // When the calculator has left its error text in the editor, the stored value is shown again
    // and the changed-since-enter mark is cleared, so the error text is dropped rather than kept.
    if (GetText() == calculator_->GetErrorText()) {
        if (GetCalcProperties()->BeepOnError) MessageBeep(0);
        ShowEditValue();
        SetChangedSinceEnter(false);
    }
    // With AutoSelect the whole text is selected; otherwise the caret is put at the end.
    if (GetCalcProperties()->GetAutoSelect())
        SelectAllText();
    else
        SetSelection(static_cast<int>(GetText().size()), 0);
    TcxCustomPopupEdit::PopupClosed();
}

void TcxCustomCalcEdit::DoEnter() {
    // The edit value is shown again before entering and after leaving, so the text matches the
    // editing or display form that ToDisplayValue picks.
    ShowEditValue();
    TcxCustomPopupEdit::DoEnter();
}

void TcxCustomCalcEdit::DoExit() {
    TcxCustomPopupEdit::DoExit();
    ShowEditValue();
}

// ---- filter helper ----

const TMetaClass* TcxFilterCalcEditHelper::GetEditorClassForFilter(TcxCustomEditProperties*,
                                                                   TcxInplaceEditList*) const {
    return TcxCalcEditProperties::StaticClass();
}

TcxFilterControlOperators TcxFilterCalcEditHelper::GetAllowedOperators(TcxCustomEditProperties*, TcxValueTypeClass,
                                                                       bool extended) const {
    TcxFilterControlOperators set = 0;
    // Comparisons and the blank tests are always allowed.
    for (int op : {fcoEqual, fcoNotEqual, fcoLess, fcoLessEqual, fcoGreater, fcoGreaterEqual, fcoBlanks, fcoNonBlanks})
        set |= FilterOperatorBit(op);
    if (extended)
        for (int op : {fcoBetween, fcoNotBetween, fcoInList, fcoNotInList}) set |= FilterOperatorBit(op);
    return set;
}

void TcxFilterCalcEditHelper::PrepareFilterProperties(TcxCustomEditProperties* properties,
                                                      TcxCustomEditProperties* source, bool keepButtons) const {
    TcxFilterDropDownEditHelper::PrepareFilterProperties(properties, source, keepButtons);
    // Filter editors get QuickClose, so '=' closes the popup.
    if (auto* p = dynamic_cast<TcxCustomCalcEditProperties*>(properties)) p->SetQuickClose(true);
}

// ---- unit ----

namespace {
// Counts nested initializations so that only the outermost init/finalize pair acts.
int calcEditUnitCounter = 0;
}

void InitializeCalcEditUnit() {
    // Only the first call registers.
    if (calcEditUnitCounter++ != 0) return;
    GetEditPropertiesRegistry()->AddClass(TcxCalcEditProperties::StaticClass(),
                                          ResolveResourceString(scxSEditRepositoryCalcEditItem));
    GetFilterEditHelperRegistry()->AddPair(TcxCalcEditProperties::StaticClass(),
                                           TcxFilterCalcEditHelper::StaticClass());
}

void FinalizeCalcEditUnit() {
    // Only the call that brings the counter back to zero acts; a finalize made while the counter
    // is already zero does nothing.
    if (calcEditUnitCounter == 0 || --calcEditUnitCounter != 0) return;
    GetFilterEditHelperRegistry()->RemovePair(TcxCalcEditProperties::StaticClass(),
                                              TcxFilterCalcEditHelper::StaticClass());
}

} // namespace zorvy
