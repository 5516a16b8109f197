// TcxCustomTextEditProperties: the text settings, their assigned flags, which texts are acceptable,
// and the range check of number editors.
#include "controls/editors/text/TextEdit.h"

#include "platform/rtl/Filer.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace zorvy {

// ---- assigned flags ----

void TcxTextEditPropertiesValues::Assign(TPersistent* source) {
    // Any other source type goes straight to the base; for text values the three extra flags are
    // copied as well.
    auto* other = dynamic_cast<TcxTextEditPropertiesValues*>(source);
    if (!other) {
        TcxCustomEditPropertiesValues::Assign(source);
        return;
    }
    // The begin/end pair brackets the base assignment together with the three flag setters.
    BeginOwnerChanges();
    TcxCustomEditPropertiesValues::Assign(source);
    SetDisplayFormat(other->displayFormat_);
    SetEditFormat(other->editFormat_);
    SetMaxLength(other->maxLength_);
    EndOwnerChanges();
}

// Marks both formats and the length as not assigned, after the base flags.
void TcxTextEditPropertiesValues::ClearAll() {
    BeginOwnerChanges();
    TcxCustomEditPropertiesValues::ClearAll();
    SetDisplayFormat(false);
    SetEditFormat(false);
    SetMaxLength(false);
    EndOwnerChanges();
}

// Only a real change notifies, and only an owner that is text properties.
void TcxTextEditPropertiesValues::SetMaxLength(bool value) {
    if (maxLength_ == value) return;
    maxLength_ = value;
    if (auto* p = dynamic_cast<TcxCustomTextEditProperties*>(GetOwner())) p->MaxLengthChanged();
}

// ---- settings ----

TcxCustomTextEditProperties::TcxCustomTextEditProperties(TPersistent* owner) : TcxCustomEditProperties(owner) {
    RecreatePropertiesValues();
}

// Any other source type is assigned by the base only.
void TcxCustomTextEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomTextEditProperties*>(source);
    if (!other) {
        TcxCustomEditProperties::Assign(source);
        return;
    }
    // The whole copy runs between BeginChanges and EndChanges(true).
    BeginChanges();
    TcxCustomEditProperties::Assign(source);
    SetCharCase(other->charCase_);
    SetEchoMode(other->echoMode_);
    SetFixedListPrefixSelection(other->fixedListPrefixSelection_);
    SetHideCursor(other->hideCursor_);
    SetHideSelection(other->hideSelection_);
    SetIncrementalSearch(other->incrementalSearch_);
    SetSyncByWholeText(other->syncByWholeText_);
    ImmediateUpdateText = other->ImmediateUpdateText;
    ExtraAcceptedChars = other->ExtraAcceptedChars;
    // The source's order survives unless it sorts.
    SetLookupItemsSorted(false);
    // Only the lines are copied; SetLookupItems resets every attached object to null.
    SetLookupItems(other->lookupItems_);
    SetLookupItemsSorted(other->lookupItemsSorted_);
    // Each format and the length go through their setters only when the source assigned them.
    TcxTextEditPropertiesValues* own = GetTextAssignedValues();
    const TcxTextEditPropertiesValues* theirs = other->GetTextAssignedValues();
    // The own flag is cleared first, so a value the source left unassigned stays unassigned here.
    own->SetDisplayFormat(false);
    if (theirs->GetDisplayFormat()) SetDisplayFormat(other->GetDisplayFormat());
    own->SetEditFormat(false);
    if (theirs->GetEditFormat()) SetEditFormat(other->GetEditFormat());
    own->SetMaxLength(false);
    // For the length, the setter sets the flag again, as SetMaxLength does on a first assignment.
    if (theirs->GetMaxLength()) SetMaxLength(other->GetMaxLength());
    SetOEMConvert(other->oemConvert_);
    SetImeMode(other->imeMode_);
    SetImeName(other->imeName_);
    SetPasswordChar(other->passwordChar_);
    SetUseDisplayFormatWhenEditing(other->useDisplayFormatWhenEditing_);
    // The handler is copied along with the settings.
    OnNewLookupDisplayText = other->OnNewLookupDisplayText;
    EndChanges(true);
}

namespace {
// Calls Changed only when the value really differs.
template <class T> void SetSetting(TcxCustomTextEditProperties& p, T& field, const T& value) {
    if (field == value) return;
    field = value;
    p.Changed();
}
} // namespace

void TcxCustomTextEditProperties::SetCharCase(TEditCharCase value) {
    SetSetting(*this, charCase_, value);
}
void TcxCustomTextEditProperties::SetEchoMode(TcxEditEchoMode value) {
    SetSetting(*this, echoMode_, value);
}
void TcxCustomTextEditProperties::SetPasswordChar(char32_t value) {
    SetSetting(*this, passwordChar_, value);
}
void TcxCustomTextEditProperties::SetHideCursor(bool value) {
    SetSetting(*this, hideCursor_, value);
}
void TcxCustomTextEditProperties::SetHideSelection(bool value) {
    SetSetting(*this, hideSelection_, value);
}
void TcxCustomTextEditProperties::SetImeMode(TImeMode value) {
    SetSetting(*this, imeMode_, value);
}
void TcxCustomTextEditProperties::SetImeName(const std::string& value) {
    SetSetting(*this, imeName_, value);
}
void TcxCustomTextEditProperties::SetOEMConvert(bool value) {
    SetSetting(*this, oemConvert_, value);
}
void TcxCustomTextEditProperties::SetUseDisplayFormatWhenEditing(bool value) {
    SetSetting(*this, useDisplayFormatWhenEditing_, value);
}
void TcxCustomTextEditProperties::SetIncrementalSearch(bool value) {
    SetSetting(*this, incrementalSearch_, value);
}
void TcxCustomTextEditProperties::SetSyncByWholeText(bool value) {
    SetSetting(*this, syncByWholeText_, value);
}

// Notifies only under the list-only input style; in other styles the value is stored silently.
void TcxCustomTextEditProperties::SetFixedListPrefixSelection(bool value) {
    if (fixedListPrefixSelection_ == value) return;
    fixedListPrefixSelection_ = value;
    if (GetInputStyle() == istListOnly) Changed();
}

namespace {
// The strict order used by every sort and insertion here; under stable_sort, items that rank equal
// keep their order.
bool TextBefore(const std::string& a, const std::string& b) {
    return AnsiCompareText(a, b) < 0;
}
} // namespace

// When sorting is on, the given lines are sorted first. Nothing changes only if the lines are the
// same and no item carries an object; otherwise the lines are replaced and every object is set to
// null.
void TcxCustomTextEditProperties::SetLookupItems(const std::vector<std::string>& items) {
    std::vector<std::string> lines = items;
    if (lookupItemsSorted_) std::stable_sort(lines.begin(), lines.end(), TextBefore);
    const bool hadObjects = std::any_of(lookupObjects_.begin(), lookupObjects_.end(), [](TObject* o) { return o; });
    if (lookupItems_ == lines && !hadObjects) return;
    lookupItems_ = std::move(lines);
    lookupObjects_.assign(lookupItems_.size(), nullptr);
    Changed();
}

void TcxCustomTextEditProperties::AddLookupItem(const std::string& item, TObject* object) {
    auto at = lookupItems_.end();
    // upper_bound puts the new item after every item that ranks equal; unsorted lists append it.
    if (lookupItemsSorted_) at = std::upper_bound(lookupItems_.begin(), lookupItems_.end(), item, TextBefore);
    // The offset is taken before the line is inserted, because that insertion invalidates at.
    lookupObjects_.insert(lookupObjects_.begin() + (at - lookupItems_.begin()), object);
    lookupItems_.insert(at, item);
    Changed();
}

// An out-of-range index gives null.
TObject* TcxCustomTextEditProperties::GetLookupItemObject(int index) const {
    return index >= 0 && index < static_cast<int>(lookupObjects_.size()) ? lookupObjects_[index] : nullptr;
}

void TcxCustomTextEditProperties::SetLookupItemsSorted(bool value) {
    if (lookupItemsSorted_ == value) return;
    lookupItemsSorted_ = value;
    // Turning sorting off keeps the current order.
    if (!value) return;
    // Lines and their objects move together.
    std::vector<std::size_t> order(lookupItems_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts a permutation of positions: lines "b", "a" give the order 1, 0.
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return TextBefore(lookupItems_[a], lookupItems_[b]); });
    // An already sorted list gives the identity order and causes no Changed.
    if (std::is_sorted(order.begin(), order.end())) return;
    std::vector<std::string> lines;
    std::vector<TObject*> objects;
    for (std::size_t i : order) {
        lines.push_back(lookupItems_[i]);
        objects.push_back(lookupObjects_[i]);
    }
    lookupItems_ = std::move(lines);
    lookupObjects_ = std::move(objects);
    Changed();
}

// The buttons view styles map directly; otherwise hideCursor_ picks between hide cursor and
// normal.
TcxTextEditViewStyle TcxCustomTextEditProperties::GetViewStyle() const {
    switch (GetButtonsViewStyle()) {
    case bvsButtonsOnly:
        return vsButtonsOnly;
    case bvsButtonsAutoWidth:
        return vsButtonsAutoWidth;
    default:
        return hideCursor_ ? vsHideCursor : vsNormal;
    }
}

// vsNormal clears hide cursor and every other view sets it, so vsButtonsOnly sets buttons only and
// also hides the cursor.
void TcxCustomTextEditProperties::SetViewStyle(TcxTextEditViewStyle value) {
    if (value == GetViewStyle()) return;
    // Both changes are bracketed so the owner is told once.
    BeginChanges();
    SetButtonsViewStyle(value == vsButtonsOnly        ? bvsButtonsOnly
                        : value == vsButtonsAutoWidth ? bvsButtonsAutoWidth
                                                      : bvsNormal);
    SetHideCursor(value != vsNormal);
    EndChanges(true);
}

int TcxCustomTextEditProperties::GetSourceMaxLength() const {
    IcxEditDefaultValuesProvider* provider = GetDefaultValuesProvider();
    // Without a provider the source has no limit (0).
    return provider ? provider->GetMaxLength() : 0;
}

int TcxCustomTextEditProperties::GetMaxLength() const {
    // The assigned length wins; otherwise the source's length is used.
    return GetTextAssignedValues()->GetMaxLength() ? maxLength_ : GetSourceMaxLength();
}

void TcxCustomTextEditProperties::SetMaxLength(int value) {
    // Negative lengths are stored as 0, so -3 becomes 0.
    if (value < 0) value = 0;
    TcxTextEditPropertiesValues* assigned = GetTextAssignedValues();
    // An already assigned, equal length changes nothing.
    if (assigned->GetMaxLength() && maxLength_ == value) return;
    maxLength_ = value;
    if (assigned->GetMaxLength())
        MaxLengthChanged();
    else
        assigned->SetMaxLength(true); // which tells of the change
}

void TcxCustomTextEditProperties::FormatSettingsChanged() {
    inFormatChange_ = true;
    // The guard clears the flag even if Changed throws.
    TScopeGuard clear{[&] { inFormatChange_ = false; }};
    Changed();
}

// ---- acceptable texts ----

bool TcxCustomTextEditProperties::IsInLookupItems(const std::string& text) const {
    // Any item that AnsiSameText reports equal counts.
    for (const std::string& item : lookupItems_)
        if (AnsiSameText(item, text)) return true;
    return false;
}

bool TcxCustomTextEditProperties::CheckTextValue(std::string& text) const {
    const TcxEditInputStyle style = GetInputStyle();
    // An empty text always passes; under the list styles with a lookup list, a non-empty text must
    // name an item.
    if (!text.empty() && (style == istListCompleted || style == istListOnly) && UsesLookupList() &&
        !IsInLookupItems(text))
        return false;
    // Case conversion runs only after the item check and rewrites the caller's text in place, so
    // "abc" becomes "ABC" under upper case.
    if (charCase_ == ecUpperCase) text = AnsiUpperCase(text);
    if (charCase_ == ecLowerCase) text = AnsiLowerCase(text);
    return true;
}

bool TcxCustomTextEditProperties::IsValidEditValue(const Variant& value, bool) const {
    // Non-string values are always accepted.
    if (!value.IsString()) return true;
    std::string text = value.AsString();
    return CheckTextValue(text);
}

// ---- range ----

ZORVY_RESOURCESTRING(scxEditValueOutOfBounds, "Value out of bounds");

// Bound 0 is the minimum and 1 the maximum. When exactly one is assigned, only that one is
// checked. When neither is assigned, both are checked only when max exceeds min, so defaults of 0
// and 0 check nothing.
bool TcxCustomTextEditProperties::IsBoundActive(int bound) {
    const bool minAssigned = GetAssignedValues()->GetMinValue(), maxAssigned = GetAssignedValues()->GetMaxValue();
    if (minAssigned != maxAssigned) return bound == 0 ? minAssigned : maxAssigned;
    // Both set by the user are both checked, whatever their order (5 and 5 accept only 5).
    if (minAssigned) return true;
    return GetMaxValue() > GetMinValue();
}

void TcxCustomTextEditProperties::VerifyRange(const Variant& displayValue, std::string& errorText, bool& error) {
    double value;
    // Text that does not parse as a number is not range-checked.
    if (!TryStrToFloat(VarToStr(displayValue), value)) return;
    if ((IsBoundActive(0) && value < GetMinValue()) || (IsBoundActive(1) && value > GetMaxValue())) {
        // Sets error and its text when the value is out of range, and never clears them.
        error = true;
        errorText = MakeValidationErrorText(1);
    }
}

void TcxCustomTextEditProperties::VerifyDisplayValue(Variant& displayValue, std::string& errorText,
                                                     TcxCustomEdit* edit, bool& error) {
    // The range check runs before the base verification, and only for number editors that have a
    // range.
    if (HoldsNumbers() && HasValueRange()) VerifyRange(displayValue, errorText, error);
    TcxCustomEditProperties::VerifyDisplayValue(displayValue, errorText, edit, error);
}

std::string TcxCustomTextEditProperties::MakeValidationErrorText(int errorKind) const {
    // Kind 1 is the out-of-range message; other kinds go to the base.
    return errorKind == 1 ? ResolveResourceString(scxEditValueOutOfBounds)
                          : TcxCustomEditProperties::MakeValidationErrorText(errorKind);
}

void TcxCustomTextEditProperties::DefineProperties(TFiler* filer) {
    TcxCustomEditProperties::DefineProperties(filer);
    // Only reads the stored display format flag back; nullptr gives it no writer.
    filer->DefineProperty(
        "IsDisplayFormatAssigned",
        [this](TReader& reader) { GetTextAssignedValues()->SetDisplayFormat(reader.ReadBoolean()); }, nullptr, false);
}

} // namespace zorvy
