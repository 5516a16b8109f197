// The check box settings: state values kept pairwise different, display texts, glyph, and the mapping
// of edit values to check states.
#include "controls/editors/checks/CheckBoxProperties.h"
#include "controls/editors/checks/CheckBox.h"
#include "controls/editors/checks/CheckBoxViewInfo.h"

#include "controls/datacontroller/Variants.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/classlib/Bitmap.h"

namespace zorvy {

// Holds the check box settings and maps edit values to the three check states. Outside loading,
// the three state values stay pairwise distinct: each setter refuses a value identical to one
// already held, and the checked and unchecked setters also refuse null. ToDisplayValue is the
// single mapping: a value equal to ValueChecked is checked, one equal to ValueUnchecked is
// unchecked, and any other is grayed; GetValueState, SameDisplayValue and FormatDisplayText all
// build on it. Setters call Changed only on a real change, and Assign copies inside
// BeginChanges/EndChanges, with the state values taken last as one set.
ZORVY_RESOURCESTRING(cxSEditCheckBoxChecked, "True");
ZORVY_RESOURCESTRING(cxSEditCheckBoxGrayed, "");
ZORVY_RESOURCESTRING(cxSEditCheckBoxUnchecked, "False");

bool VariantsIdentical(const Variant& a, const Variant& b) {
    // Identity also requires the same Variant type, so an integer 1 and a double 1.0 count as
    // different here whatever VariantsEqualStrict says about them.
    return a.VarType() == b.VarType() && VariantsEqualStrict(a, b);
}

TcxCustomCheckBoxProperties::TcxCustomCheckBoxProperties(TPersistent* owner)
    : TcxCustomEditProperties(owner),
      displayChecked_(ResolveResourceString(cxSEditCheckBoxChecked)),
      displayGrayed_(ResolveResourceString(cxSEditCheckBoxGrayed)),
      displayUnchecked_(ResolveResourceString(cxSEditCheckBoxUnchecked)) {}

TcxCustomCheckBoxProperties::~TcxCustomCheckBoxProperties() = default;

bool TcxCustomCheckBoxProperties::IsOwnerLoading() const {
    // An owner that is not a component never counts as loading.
    auto* component = dynamic_cast<TComponent*>(GetOwner());
    return component && component->HasState(csLoading);
}

void TcxCustomCheckBoxProperties::SetFlag(bool& field, bool value) {
    if (field == value) return;
    field = value;
    Changed();
}

void TcxCustomCheckBoxProperties::SetText(std::string& field, const std::string& value) {
    if (field == value) return;
    field = value;
    Changed();
}

// ---- states and values ----

bool TcxCustomCheckBoxProperties::IsForeignValue(const Variant& value) const {
    // A value is foreign only if it is identical to none of the three, so each field's own current
    // value is not foreign and setting it again is refused as a no-op.
    return !VariantsIdentical(value, valueChecked_) && !VariantsIdentical(value, valueGrayed_) &&
           !VariantsIdentical(value, valueUnchecked_);
}

void TcxCustomCheckBoxProperties::SetValueChecked(const Variant& value) {
    // Outside loading, a value already held by any state, or null, is refused without Changed;
    // during loading anything is taken so streamed values can pass through coinciding orders.
    // Example: with checked true and unchecked false, SetValueChecked(false) is refused.
    if (!IsOwnerLoading() && (!IsForeignValue(value) || value.IsNull())) return;
    valueChecked_ = value;
    Changed();
}

void TcxCustomCheckBoxProperties::SetValueUnchecked(const Variant& value) {
    if (!IsOwnerLoading() && (!IsForeignValue(value) || value.IsNull())) return;
    valueUnchecked_ = value;
    Changed();
}

void TcxCustomCheckBoxProperties::SetValueGrayed(const Variant& value) {
    // Unlike checked and unchecked, the grayed value may be null.
    if (!IsOwnerLoading() && !IsForeignValue(value)) return;
    valueGrayed_ = value;
    Changed();
}

TcxCheckBoxState TcxCustomCheckBoxProperties::GetValueState(const Variant& value) {
    Variant displayValue;
    ToDisplayValue(value, displayValue, false);
    // Reads the state number that ToDisplayValue put into the display value.
    return static_cast<TcxCheckBoxState>(displayValue.AsInteger());
}

void TcxCustomCheckBoxProperties::ToDisplayValue(const Variant& value, Variant& displayValue, bool) {
    TcxCheckBoxState state = cbsGrayed;
    // Matching uses VariantsEqualStrict without the type test of VariantsIdentical, and checked is
    // tried first, so a value equal to both takes the checked state.
    if (VariantsEqualStrict(value, valueChecked_))
        state = cbsChecked;
    else if (VariantsEqualStrict(value, valueUnchecked_))
        state = cbsUnchecked;
    displayValue = Variant(static_cast<int32_t>(state));
}

bool TcxCustomCheckBoxProperties::SameDisplayValue(const Variant& value1, const Variant& value2) {
    // Two values both falling back to grayed count as the same display value.
    return GetValueState(value1) == GetValueState(value2);
}

void TcxCustomCheckBoxProperties::FormatDisplayText(const Variant& value, std::string& text, bool) {
    switch (GetValueState(value)) {
    case cbsUnchecked: text = displayUnchecked_; break;
    case cbsChecked: text = displayChecked_; break;
    case cbsGrayed: text = displayGrayed_; break;
    }
}

bool TcxCustomCheckBoxProperties::IsValidEditValue(const Variant& value, bool isEditing) const {
    // Stricter than GetValueState: a value that merely falls back to grayed is invalid unless it
    // is identical to ValueGrayed.
    return TcxCustomEditProperties::IsValidEditValue(value, isEditing) && !IsForeignValue(value);
}

bool TcxCustomCheckBoxProperties::IsDisplayCheckedStored() const {
    // The display texts are streamed only when they differ from their default literals.
    return displayChecked_ != "True";
}

bool TcxCustomCheckBoxProperties::IsDisplayUncheckedStored() const {
    return displayUnchecked_ != "False";
}

// ---- appearance ----

void TcxCustomCheckBoxProperties::SetCaption(const std::string& value) {
    // The flag is set even when the text is unchanged, so the control's ApplyPropertiesChange
    // copies this caption onto itself once.
    captionAssigned_ = true;
    SetText(caption_, value);
}

TBitmap* TcxCustomCheckBoxProperties::GetGlyph() {
    // The bitmap is created on first access, and its own changes are routed to GlyphChanged.
    if (!glyph_) {
        glyph_ = std::make_unique<TBitmap>();
        glyph_->OnChange = [this](TObject* sender) { GlyphChanged(sender); };
    }
    return glyph_.get();
}

void TcxCustomCheckBoxProperties::SetGlyph(TBitmap* value) {
    // A null source frees the glyph; Changed is called in both cases.
    if (value)
        GetGlyph()->Assign(value);
    else
        glyph_.reset();
    Changed();
}

void TcxCustomCheckBoxProperties::SetGlyphCount(int value) {
    if (glyphCount_ == value) return;
    glyphCount_ = value;
    // The count matters only when a glyph exists, so Changed is skipped without one.
    if (glyph_) Changed();
}

void TcxCustomCheckBoxProperties::SetNullStyle(TcxCheckBoxNullValueShowingStyle value) {
    if (nullStyle_ == value) return;
    nullStyle_ = value;
    Changed();
}

// ---- copying ----

void TcxCustomCheckBoxProperties::AssignStateValues(TcxCustomCheckBoxProperties* source) {
    // The source's three values are copied only as a consistent set, pairwise distinct with
    // checked and unchecked non-null; otherwise all current values stay. Copying together avoids
    // the per-setter refusal when values swap: copying checked false over checked true, unchecked
    // false one at a time would be refused.
    const Variant& checked = source->valueChecked_;
    const Variant& grayed = source->valueGrayed_;
    const Variant& unchecked = source->valueUnchecked_;
    if (VariantsIdentical(checked, grayed) || VariantsIdentical(checked, unchecked) ||
        VariantsIdentical(grayed, unchecked) || checked.IsNull() || unchecked.IsNull())
        return;
    valueChecked_ = checked;
    valueGrayed_ = grayed;
    valueUnchecked_ = unchecked;
    Changed();
}

void TcxCustomCheckBoxProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomCheckBoxProperties*>(source);
    if (!other) {
        TcxCustomEditProperties::Assign(source);
        return;
    }
    BeginChanges();
    // The change bracket gathers the notifications from the setters below.
    TcxCustomEditProperties::Assign(source);
    SetAllowGrayed(other->allowGrayed_);
    SetDisplayChecked(other->displayChecked_);
    SetDisplayGrayed(other->displayGrayed_);
    SetDisplayUnchecked(other->displayUnchecked_);
    SetFullFocusRect(other->fullFocusRect_);
    SetGlyph(other->glyph_.get());
    SetGlyphCount(other->glyphCount_);
    SetMultiLine(other->multiLine_);
    SetNullStyle(other->nullStyle_);
    SetUseAlignmentWhenInplace(other->useAlignmentWhenInplace_);
    // State values come last so the checks above run against the source's complete set.
    AssignStateValues(other);
    EndChanges();
}

TcxCustomEditViewData* TcxCustomCheckBoxProperties::MakeViewData(TcxCustomEditStyle* style, bool isInplace,
                                                                 bool flag) {
    auto* viewData = new TcxCustomCheckBoxViewData(this, style, isInplace);
    // The flag is kept on the view data as PreviewMode.
    viewData->PreviewMode = flag;
    return viewData;
}

TcxCustomEditViewInfoClass TcxCustomCheckBoxProperties::GetViewInfoClass() const {
    return TcxCustomCheckBoxViewInfo::StaticClass();
}

const TMetaClass* TcxCustomCheckBoxProperties::GetEditControlClass() const {
    return TcxCheckBox::StaticClass();
}

TcxCustomEdit* TcxCustomCheckBoxProperties::CreateEditControl(bool inplace) const {
    // The new control has no owner and uses the class of these properties.
    return new TcxCheckBox(nullptr, inplace, ClassType());
}

} // namespace zorvy
