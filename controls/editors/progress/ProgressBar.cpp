// The progress bar: settings with their range rules and peak tracking, the control and the unit.
#include "controls/editors/progress/ProgressBar.h"

#include "controls/editors/framework/EditButtons.h"
#include "controls/editors/framework/EditRepository.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/progress/ProgressBarViewInfo.h"
#include "platform/classlib/Bitmap.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

// The description that InitializeProgressBarUnit registers with the progress bar settings class.
ZORVY_RESOURCESTRING(scxSEditRepositoryProgressBarItem, "ProgressBar|Represents a ProgressBar");

namespace {

// Dates count as numbers, so ToDisplayValue passes them through unchanged.
bool IsNumberValue(const Variant& value) {
    return value.IsNumeric() || value.VarType() == varDate;
}

} // namespace

// ---- settings ----

TcxCustomProgressBarProperties::TcxCustomProgressBarProperties(TPersistent* owner)
    : TcxCustomEditProperties(owner) {
    RecreatePropertiesValues();
}

TcxCustomProgressBarProperties::~TcxCustomProgressBarProperties() = default;

// Unassigned bounds give the default range 0 to 100: an unassigned minimum reads 0 and an
// unassigned maximum reads 100.
double TcxCustomProgressBarProperties::GetMinValue() {
    return GetAssignedValues()->GetMinValue() ? TcxCustomEditProperties::GetMinValue() : 0;
}

double TcxCustomProgressBarProperties::GetMaxValue() {
    return GetAssignedValues()->GetMaxValue() ? TcxCustomEditProperties::GetMaxValue() : 100;
}

void TcxCustomProgressBarProperties::SetMin(double value) {
    SetMinValue(value);
    ApplyMinChange();
}

void TcxCustomProgressBarProperties::SetMax(double value) {
    SetMaxValue(value);
    ApplyMaxChange();
}

// Keeps max at or above min and pulls the overload and peak values up. Example: with range 0..100,
// SetMin(150) calls SetMax(150), whose own check then finds max equal to min and stops. Overload
// and peak values below 150 become 150.
void TcxCustomProgressBarProperties::ApplyMinChange() {
    if (GetMax() < GetMin()) SetMax(GetMin());
    if (overloadValue_ < GetMin()) overloadValue_ = GetMin();
    if (peakValue_ < GetMin()) peakValue_ = GetMin();
}

// The mirror of ApplyMinChange: min is lowered to max, and overload and peak values above max are
// lowered to it.
void TcxCustomProgressBarProperties::ApplyMaxChange() {
    if (GetMax() < GetMin()) SetMin(GetMax());
    if (overloadValue_ > GetMax()) overloadValue_ = GetMax();
    if (peakValue_ > GetMax()) peakValue_ = GetMax();
}

// The equality test is on the unclamped value. The stored value is then clamped into the range, so
// with range 0..100 a value of 150 is stored as 100.
void TcxCustomProgressBarProperties::SetOverloadValue(double value) {
    if (value == overloadValue_) return;
    overloadValue_ = value;
    if (overloadValue_ < GetMin())
        overloadValue_ = GetMin();
    else if (overloadValue_ > GetMax())
        overloadValue_ = GetMax();
    Changed();
}

// Clamps the stored peak into the range, then raises it to the position. A higher result is
// written back, so the peak remembers the highest position seen. Example: peak 40 and position 60
// return and store 60; a later position of 30 still returns 60. The position itself is not
// clamped, so a position of 120 with max 100 returns 120.
double TcxCustomProgressBarProperties::GetEffectivePeak(double position) {
    double a = peakValue_;
    if (GetMin() > a) a = GetMin();
    if (a > GetMax()) a = GetMax();
    if (a < position) a = position;
    if (a > peakValue_) peakValue_ = a;
    return a;
}

// An empty or inverted range (max <= min) leaves the position as it is.
void TcxCustomProgressBarProperties::ClampPosition(TcxCustomProgressBarViewInfo* viewInfo) {
    const double min = GetMin();
    const double max = GetMax();
    if (max <= min) return;
    if (viewInfo->Position < min)
        viewInfo->Position = min;
    else if (viewInfo->Position > max)
        viewInfo->Position = max;
}

// Creates the bitmap on first access, so calling the getter alone yields an empty image. Its
// OnChange calls Changed, so edits made through the returned pointer notify the settings.
TBitmap* TcxCustomProgressBarProperties::GetForegroundImage() {
    if (!foregroundImage_) {
        foregroundImage_ = std::make_unique<TBitmap>();
        foregroundImage_->OnChange = [this](TObject*) { Changed(); };
    }
    return foregroundImage_.get();
}

// A null or empty bitmap frees the image. Passing the object's own image skips the copy. Changed
// is called in every case.
void TcxCustomProgressBarProperties::SetForegroundImage(TBitmap* value) {
    if (!value || value->Empty()) {
        foregroundImage_.reset();
    } else if (value != foregroundImage_.get()) {
        GetForegroundImage()->Assign(value);
    }
    Changed();
}

// Copies run in one batch that the guard always closes. Min and max are set before the overload
// value, so SetOverloadValue clamps it to the copied range.
void TcxCustomProgressBarProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomProgressBarProperties*>(source);
    if (!other) {
        TcxCustomEditProperties::Assign(source);
        return;
    }
    BeginChanges();
    TScopeGuard end{[&] { EndChanges(); }};
    TcxCustomEditProperties::Assign(source);
    SetBeginColor(other->beginColor_);
    SetBarBevelOuter(other->barBevelOuter_);
    SetEndColor(other->endColor_);
    SetForegroundImage(other->foregroundImage_.get());
    SetMin(other->GetMin());
    SetMax(other->GetMax());
    SetOrientation(other->orientation_);
    SetShowText(other->showText_);
    SetShowTextStyle(other->showTextStyle_);
    SetTextOrientation(other->textOrientation_);
    SetSolidTextColor(other->solidTextColor_);
    SetBarStyle(other->barStyle_);
    SetTransparentImage(other->transparentImage_);
    SetBorderWidth(other->borderWidth_);
    SetOverloadValue(other->overloadValue_);
    SetShowOverload(other->showOverload_);
    SetOverloadBeginColor(other->overloadBeginColor_);
    SetOverloadEndColor(other->overloadEndColor_);
    SetPeakValue(other->peakValue_);
    SetShowPeak(other->showPeak_);
    SetPeakColor(other->peakColor_);
    SetPeakSize(other->peakSize_);
}

// Anything that is neither a number, a date nor a parsable string becomes 0. A null value gives 0,
// "42" gives 42 and "abc" gives 0.
void TcxCustomProgressBarProperties::ToDisplayValue(const Variant& value, Variant& displayValue, bool) {
    displayValue = Variant(0);
    if (value.IsString()) {
        double number = 0;
        if (TextToFloat(value.AsString(), number)) displayValue = Variant(number);
    } else if (IsNumberValue(value)) {
        displayValue = value;
    }
}

// The percent style only appends " %" without scaling, so a value of 40 shows as "40 %".
void TcxCustomProgressBarProperties::FormatDisplayText(const Variant& value, std::string& text, bool isEditing) {
    Variant display;
    ToDisplayValue(value, display, isEditing);
    text = VarToStr(display);
    if (showTextStyle_ == cxtsPercent) text += " %";
}

const TMetaClass* TcxCustomProgressBarProperties::GetEditControlClass() const {
    return TcxProgressBar::StaticClass();
}

TcxCustomEdit* TcxCustomProgressBarProperties::CreateEditControl(bool inplace) const {
    return new TcxProgressBar(nullptr, inplace, ClassType());
}

TcxCustomEditViewData* TcxCustomProgressBarProperties::MakeViewData(TcxCustomEditStyle* style, bool isInplace,
                                                                     bool flag) {
    auto* viewData = new TcxCustomProgressBarViewData(this, style, isInplace);
    viewData->NoText = flag;
    return viewData;
}

TcxCustomEditViewInfoClass TcxCustomProgressBarProperties::GetViewInfoClass() const {
    return TcxCustomProgressBarViewInfo::StaticClass();
}

// ---- the control ----

TcxCustomProgressBar::TcxCustomProgressBar(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomEdit(owner, inplace, propertiesClass) {
    // Removes mouse capture, click and double-click handling from the control style. The default
    // size is 121 by 21 at the current position.
    RecreateStylesAndViewInfo();
    InitializeParentColor();
    ControlStyle &= ~(csCaptureMouse | csClickEvents | csDoubleClicks);
    SetAutoSize(true);
    SetBounds(GetLeft(), GetTop(), 121, 21);
}

TcxCustomProgressBar::~TcxCustomProgressBar() = default;

// The cast relies on the view info being of the class that GetViewInfoClass names.
TcxCustomProgressBarViewInfo* TcxCustomProgressBar::GetBarViewInfo() const {
    return static_cast<TcxCustomProgressBarViewInfo*>(GetEditViewInfo());
}

double TcxCustomProgressBar::GetPosition() const {
    return GetBarViewInfo()->Position;
}

// While loading, the value is stored unclamped. Otherwise it is clamped into a non-empty range, so
// with range 0..100 a value of 130 is stored as 100.
void TcxCustomProgressBar::SetPosition(double value) {
    if (value == GetPosition()) return;
    if (!IsBeingLoaded()) {
        TcxCustomProgressBarProperties* p = GetBarProperties();
        const double min = p->GetMin();
        const double max = p->GetMax();
        if (max > min) value = std::clamp(value, min, max);
    }
    SetEditValue(Variant(value));
}

// A string that cannot be parsed shows as position 0. The view-info position is clamped after the
// transparent repaint request.
void TcxCustomProgressBar::ShowEditValue() {
    Variant display;
    GetBarProperties()->ToDisplayValue(GetEditValue(), display, Focused());
    GetBarViewInfo()->Position = display.AsDouble();
    if (GetBarProperties()->GetTransparent()) Invalidate();
    GetBarProperties()->ClampPosition(GetBarViewInfo());
    RefreshMouseState(false);
}

// The stored value and the drawn position are both clamped before the base class applies the
// change.
void TcxCustomProgressBar::ApplyPropertiesChange(TcxCustomEditProperties* properties) {
    ClampEditValueIfFree();
    GetBarProperties()->ClampPosition(GetBarViewInfo());
    TcxCustomEdit::ApplyPropertiesChange(properties);
    if (GetBarProperties()->GetTransparent()) Invalidate();
}

// An empty or inverted range does nothing. Only a value outside the range is rewritten, to the
// nearer bound, inside a user change that the guard always ends.
void TcxCustomProgressBar::ClampEditValue() {
    TcxCustomProgressBarProperties* p = GetBarProperties();
    const double min = p->GetMin();
    const double max = p->GetMax();
    if (max <= min) return;
    BeginUserChange();
    TScopeGuard end{[&] { EndUserChange(); }};
    Variant display;
    p->ToDisplayValue(GetEditValue(), display, Focused());
    const double v = display.AsDouble();
    if (v < min)
        StoreEditValue(Variant(min));
    else if (v > max)
        StoreEditValue(Variant(max));
}

// In-place, field-bound and loading controls keep their stored value as is.
void TcxCustomProgressBar::ClampEditValueIfFree() {
    if (IsInplace() || IsFieldBound() || IsBeingLoaded()) return;
    ClampEditValue();
}

// Only an in-place bar takes focus on a click.
bool TcxCustomProgressBar::FocusesOnClick() const {
    return TcxCustomEdit::FocusesOnClick() && IsInplace();
}

bool TcxCustomProgressBar::CanFocus() const {
    return IsInplace() && TcxCustomEdit::CanFocus();
}

// A single line, as wide as the view info's text rectangle.
TcxEditSizeProperties TcxCustomProgressBar::GetSizeLimits() const {
    TcxEditSizeProperties limits = TcxCustomEdit::GetSizeLimits();
    limits.MaxLineCount = 1;
    limits.Width = GetBarViewInfo()->TextRect.Width();
    return limits;
}

// ---- filter helper ----

void TcxFilterProgressBarHelper::PrepareFilterProperties(TcxCustomEditProperties* properties,
                                                         TcxCustomEditProperties* source, bool keepButtons) const {
    TcxFilterSpinEditHelper::PrepareFilterProperties(properties, source, keepButtons);
    // The bar's settings bring no buttons: the spin editor gets its two again.
    properties->GetButtons()->AddButton();
    properties->GetButtons()->AddButton();
    // When the source is progress bar settings, its effective range becomes the filter editor's
    // range, which is 0..100 when no bounds are assigned.
    if (auto* bar = dynamic_cast<TcxCustomProgressBarProperties*>(source)) {
        properties->SetMinValue(bar->GetMin());
        properties->SetMaxValue(bar->GetMax());
    }
}

// ---- unit ----

namespace {
// Counts the calls of InitializeProgressBarUnit not yet matched by FinalizeProgressBarUnit.
int progressBarUnitCounter = 0;
}

void InitializeProgressBarUnit() {
    // Post-increment means only the first call sees 0 and registers; later calls just count.
    if (progressBarUnitCounter++ != 0) return;
    GetEditPropertiesRegistry()->AddClass(TcxProgressBarProperties::StaticClass(),
                                          ResolveResourceString(scxSEditRepositoryProgressBarItem));
    GetFilterEditHelperRegistry()->AddPair(TcxProgressBarProperties::StaticClass(),
                                           TcxFilterProgressBarHelper::StaticClass());
}

void FinalizeProgressBarUnit() {
    // An unmatched finalize leaves the count at zero and does nothing. Unregistering happens only
    // when the count falls back to zero, in the reverse order of registration.
    if (progressBarUnitCounter == 0 || --progressBarUnitCounter != 0) return;
    GetFilterEditHelperRegistry()->RemovePair(TcxProgressBarProperties::StaticClass(),
                                              TcxFilterProgressBarHelper::StaticClass());
    GetEditPropertiesRegistry()->RemoveClass(TcxProgressBarProperties::StaticClass());
}

} // namespace zorvy
