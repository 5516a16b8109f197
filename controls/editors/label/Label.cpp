// The label: settings, style, caption and value, focus and accelerator, the view data's filling and
// measuring, and the unit's start-up.
#include "controls/editors/label/Label.h"

#include "controls/editors/checks/EditUtils.h"
#include "controls/editors/framework/EditPainting.h"
#include "controls/editors/label/LabelViewInfo.h"
#include "controls/editors/text/TextEditUnit.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "platform/classlib/Bitmap.h"
#include "platform/gdi/Text.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"

#include <cmath>
#include <numbers>

namespace zorvy {

// Builds the label editor: a properties object holds the label's look (effect, style, orientation,
// depth, angle, glyph, accelerator and wrapping), a view data copies those settings into a
// TcxCustomLabelViewInfo for painting and measures the content size, and the TcxCustomLabel
// control keeps its caption and edit value in step. The caption and the edit value feed each other
// through CMTextChanged and StoreEditValue, and the copyingCaption_ flag stops that loop from
// repeating. Measuring must match painting: both take one pixel per side for a border, the style
// offset and the effect extent. InitializeLabelUnit and FinalizeLabelUnit are reference-counted,
// so only the first call registers the properties class and only the last call removes it.
ZORVY_RESOURCESTRING(scxSEditRepositoryLabelItem, "Label|Represents a Label");

namespace {

// Maps any angle into 0..359 even when it is negative. For example, -90 gives -90 % 360 = -90,
// then 270, then 270; 450 gives 90.
int NormalizedAngle(int angle) {
    return ((angle % 360) + 360) % 360;
}

// 1 below 12 points and 2 from 12 up for the raised and lowered styles, 0 otherwise.
int LabelStyleOffset(TcxLabelStyle style, int fontSize) {
    if (style != cxlsRaised && style != cxlsLowered) return 0;
    return fontSize < 12 ? 1 : 2;
}

} // namespace

// ---- settings ----

TcxCustomLabelProperties::TcxCustomLabelProperties(TPersistent* owner) : TcxCustomEditProperties(owner) {}

TcxCustomLabelProperties::~TcxCustomLabelProperties() = default;

// When the source is not a label's properties, only the base copy runs and no change batch is
// opened. Otherwise the setters run between BeginChanges and EndChanges, so listeners see one
// change. The guard runs EndChanges even when a setter throws.
void TcxCustomLabelProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomLabelProperties*>(source);
    if (!other) {
        TcxCustomEditProperties::Assign(source);
        return;
    }
    BeginChanges();
    TScopeGuard end{[&] { EndChanges(); }};
    TcxCustomEditProperties::Assign(source);
    SetLabelEffect(other->labelEffect_);
    SetLabelStyle(other->labelStyle_);
    SetOrientation(other->orientation_);
    SetDepth(other->depth_);
    SetShadowedColor(other->shadowedColor_);
    SetAngle(other->angle_);
    SetPenWidth(other->penWidth_);
    SetGlyph(other->glyph_.get());
    SetShowAccelChar(other->showAccelChar_);
    SetWordWrap(other->wordWrap_);
}

// Creates the bitmap on first use. Its OnChange handler calls Changed, so edits made later through
// the returned pointer still reach listeners.
TBitmap* TcxCustomLabelProperties::GetGlyph() {
    if (!glyph_) {
        glyph_ = std::make_unique<TBitmap>();
        glyph_->OnChange = [this](TObject*) { Changed(); };
    }
    return glyph_.get();
}

// A null value releases the bitmap and a non-null value is copied into the owned one. Changed
// fires in both cases.
void TcxCustomLabelProperties::SetGlyph(TBitmap* value) {
    if (!value)
        glyph_.reset();
    else
        GetGlyph()->Assign(value);
    Changed();
}

// The extent is the space that the depth effect adds beside the text. Left and right orientations
// only widen it and top and bottom only heighten it; every other orientation does both. For
// example, depth 3 with cxoLeftTop gives {3, 3}, and any depth with cxleNormal gives {0, 0}.
TSize TcxCustomLabelProperties::GetEffectExtent() const {
    if (labelEffect_ == cxleNormal) return {0, 0};
    switch (orientation_) {
    case cxoLeft:
    case cxoRight: return {depth_, 0};
    case cxoTop:
    case cxoBottom: return {0, depth_};
    default: return {depth_, depth_};
    }
}

const TMetaClass* TcxCustomLabelProperties::GetEditControlClass() const {
    return TcxLabel::StaticClass();
}

// The control gets no owner. It receives this object's own class, so it builds properties of the
// same type.
TcxCustomEdit* TcxCustomLabelProperties::CreateEditControl(bool inplace) const {
    return new TcxLabel(nullptr, inplace, ClassType());
}

// The flag passed in is kept as the view data's NoText setting.
TcxCustomEditViewData* TcxCustomLabelProperties::MakeViewData(TcxCustomEditStyle* style, bool isInplace, bool flag) {
    auto* viewData = new TcxCustomLabelViewData(this, style, isInplace);
    viewData->NoText = flag;
    return viewData;
}

TcxCustomEditViewInfoClass TcxCustomLabelProperties::GetViewInfoClass() const {
    return TcxCustomLabelViewInfo::StaticClass();
}

// Goes through ToDisplayValue, so an override of that method also shapes the formatted text.
void TcxCustomLabelProperties::FormatDisplayText(const Variant& value, std::string& text, bool isEditing) {
    Variant display;
    ToDisplayValue(value, display, isEditing);
    text = VarToStr(display);
}

void TcxCustomLabelProperties::ToDisplayValue(const Variant& value, Variant& displayValue, bool) {
    displayValue = Variant(VarToStr(value));
}

// ---- style ----

TcxContainerStyleClass TcxLabelEditStyle::Class() {
    // Returns a factory rather than an instance, and the container calls it for each style state
    // it builds.
    return [](TPersistent* owner, int state, TcxContainerStyle* parent, bool direct) {
        return new TcxLabelEditStyle(owner, state, parent, direct);
    };
}

TcxContainerBorderStyle TcxLabelEditStyle::FallbackBorderStyle() const {
    // A label in the normal state has no border; every other state uses the edit style's choice.
    return GetState() == cxssNormal ? cbsNone : TcxEditStyle::FallbackBorderStyle();
}

// ---- view data ----

void TcxCustomLabelViewData::EditValueToText(const Variant& value, std::string& text) {
    text = VarToStr(value);
}

// The ellipsis comes from either the property or the paint option. Word wrap is requested only for
// an angle that is a multiple of 360, because rotated text is drawn as one line.
int TcxCustomLabelViewData::GetTextRowFlags() const {
    TcxCustomLabelProperties* p = LabelProperties();
    TcxEditAlignment* alignment = p->GetAlignment();
    const int flags = BuildTextFlags(0, alignment->GetHorz(), alignment->GetVert(),
                                     p->GetShowEndEllipsis() || (PaintOptions & cxLabelEndEllipsisOption) != 0,
                                     p->GetWordWrap() && p->GetAngle() % 360 == 0, 0, false, false);
    return CanvasFlagsToTextRowFlags(flags);
}

void TcxCustomLabelViewData::FillViewInfo(TcxCanvas* canvas, const TRect& bounds, TPoint p, int mouseButton,
                                          TShiftState shift, TcxCustomEditViewInfo* viewInfo, bool isMouseEvent) {
    TcxCustomEditViewData::FillViewInfo(canvas, bounds, p, mouseButton, shift, viewInfo, isMouseEvent);
    // An in-place editor given an unbounded rectangle is only being measured, so only the base
    // filling runs.
    if (IsInplace() && (bounds.Bottom == cxMaxRectSize || bounds.Right >= cxMaxRectSize)) return;
    auto* vi = static_cast<TcxCustomLabelViewInfo*>(viewInfo);
    TcxCustomLabelProperties* props = LabelProperties();
    vi->SelectionBar = false;
    vi->HasInnerEdit = false;
    vi->DrawTextFlags = GetTextRowFlags();
    if (props->GetShowEndEllipsis()) vi->PaintOptions |= cxLabelEndEllipsisOption;
    // Native drawing needs a border, so without one the painter falls back to its own drawing.
    if (vi->NativeStyle && vi->EditBorderStyle == TcxEditBorderStyle::ebsNone) vi->NativeStyle = false;
    auto* label = dynamic_cast<TcxCustomLabel*>(Edit);
    // The transparency setting is taken only from a standalone label; an in-place view info keeps
    // its own value.
    if (label && !IsInplace()) vi->Transparent = label->GetTransparent();
    vi->LabelEffect = props->GetLabelEffect();
    vi->LabelStyle = props->GetLabelStyle();
    vi->Orientation = props->GetOrientation();
    vi->Depth = props->GetDepth();
    vi->ShadowedColor = props->GetShadowedColor();
    vi->ShowAccelChar = props->GetShowAccelChar();
    vi->Angle = props->GetAngle();
    vi->PenWidth = props->GetPenWidth();
    vi->WordWrap = props->GetWordWrap();
    vi->LabelAlignment.Assign(props->GetAlignment());
    vi->Glyph = props->PeekGlyph();
    vi->EffectExtent = props->GetEffectExtent();
    vi->TextRect = vi->ClientRect;
    if (label) vi->Text = label->GetCaption();
    // The focus rectangle is cleared on each fill so that no stale one remains. Only a focused
    // standalone label with text gets one, enlarged by one pixel on every side.
    vi->FocusRect = TRect{};
    if (vi->Focused && !IsInplace() && !vi->Text.empty()) {
        vi->FocusRect = vi->TextRect;
        InflateRect(vi->FocusRect, 1, 1);
    }
    vi->ContentMargins = GetContentMargins();
    // The label paints from a cached bitmap, so any refill must mark that bitmap stale.
    vi->InvalidateCache();
}

void TcxCustomLabelViewData::FillEditorViewInfo(const Variant& value, TcxCustomEditViewInfo* viewInfo) {
    auto* vi = static_cast<TcxCustomLabelViewInfo*>(viewInfo);
    ValueToDisplayText(value, vi->Text);
    vi->InvalidateCache();
}

// PrepareRotatedFont changes the canvas font, so the guard restores the saved font whenever the
// method returns.
void TcxCustomLabelViewData::MeasureContentSize(TcxCanvas* canvas, const Variant& value,
                                                const TcxEditSizeProperties& limits, TSize& size) {
    LOGFONT saved;
    const bool fontSaved = ReadCanvasLogFont(canvas, saved);
    TScopeGuard restore{[&] {
        if (fontSaved) ApplyLogFontToCanvas(canvas, saved);
    }};
    TcxCustomLabelProperties* p = LabelProperties();
    std::string text;
    ValueToDisplayText(value, text);
    // A blank text would measure zero high, so a single space keeps the height at one line.
    if (text.empty()) text = " ";
    int width = limits.Width;
    // A font that is not TrueType cannot be rotated, so it is measured as if the angle were 0.
    const bool trueType = PrepareRotatedFont(canvas->GetCanvas(), GetEditStyle()->EffectiveFont(), p->GetAngle());
    const int a = NormalizedAngle(trueType ? p->GetAngle() : 0);
    const int s = LabelStyleOffset(p->GetLabelStyle(), canvas->CurrentFont()->GetSize());
    const TSize e = p->GetEffectExtent();
    const TSize m = GetContentPadding();
    const bool bordered = GetEffectiveBorderStyle() != TcxEditBorderStyle::ebsNone && !IsInplace();
    bool wrap = p->GetWordWrap() && a == 0;
    // A negative width means no limit. A limited width first loses what is added back at the end,
    // so the text is measured in the space left for it. An in-place editor with no width limit
    // never wraps.
    if (width >= 0) {
        width -= s + e.cx;
        if (bordered) width -= 2;
        if (IsInplace()) width -= m.cx;
    } else if (IsInplace()) {
        wrap = false;
    }
    unsigned flags = DT_CALCRECT | DT_LEFT | DT_TOP;
    if (wrap) flags |= DT_WORDBREAK;
    // Accelerator prefixes are handled only for unrotated text. Rotated text is drawn literally,
    // so its accelerator characters are removed before measuring.
    if (!(p->GetShowAccelChar() && a == 0)) flags |= DT_NOPREFIX;
    if (a != 0 && p->GetShowAccelChar()) text = RemoveAccelChars(text);
    // With no width limit and no word break, DT_CALCRECT widens the zero-width rectangle to fit
    // the text.
    TRect r = Rect(0, 0, std::max(width, 0), 0);
    DrawText(canvas->DeviceContext(), text, r, flags);
    int w = r.Width(), h = r.Height();
    // Gives the bounding box of the rotated text. For example, a = 90 with w = 50 and h = 10 gives
    // width 0·50 + 1·10 = 10 and height 1·50 + 0·10 = 50.
    if (a != 0) {
        const double radians = a * std::numbers::pi / 180.0;
        const double c = std::fabs(std::cos(radians)), sn = std::fabs(std::sin(radians));
        const int rotatedWidth = static_cast<int>(c * w + sn * h + 0.5);
        const int rotatedHeight = static_cast<int>(sn * w + c * h + 0.5);
        w = rotatedWidth;
        h = rotatedHeight;
    }
    // Adds back what was taken from the width limit: the style offset, the effect extent, 2 for a
    // border (one pixel per side, as in PaintLabel) and the padding of an in-place editor.
    size = Size(w + e.cx + s, h + e.cy + s);
    if (bordered) size.cx += 2;
    if (IsInplace()) {
        size.cx += m.cx;
        size.cy += m.cy;
    }
}

// ---- the control ----

TcxCustomLabel::TcxCustomLabel(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomEdit(owner, inplace, propertiesClass) {
    RecreateStylesAndViewInfo();
    InitializeParentColor();
    // Without csCaptureMouse, clicks on the label do not capture the mouse.
    ControlStyle &= ~csCaptureMouse;
    SetAutoSize(true);
    SetBounds(GetLeft(), GetTop(), 121, 21);
}

TcxCustomLabel::~TcxCustomLabel() = default;

TcxContainerStyleClass TcxCustomLabel::GetStyleClass() const {
    return TcxLabelEditStyle::Class();
}

void TcxCustomLabel::SetFocusControl(TWinControl* value) {
    // A label cannot be its own focus target, and setting the current target again does nothing.
    if (value == focusControl_ || value == this) return;
    focusControl_ = value;
}

void TcxCustomLabel::Notification(TComponent* component, TOperation operation) {
    TcxCustomEdit::Notification(component, operation);
    // Clears the target when that component is removed, so CMDialogChar never uses a freed
    // control.
    if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}

void TcxCustomLabel::StoreEditValue(const Variant& value) {
    TcxCustomEdit::StoreEditValue(value);
    // When this runs while CMTextChanged is copying the caption into the value, the caption
    // already holds the text and is left unchanged.
    if (!copyingCaption_) SetCaption(VarToStr(value));
    // The caption, not the stored value, is shown.
    ShowDisplayValue(Variant(GetCaption()));
}

// Writes the text straight into the view info and marks its cache stale, so the next paint shows
// it without a full refill.
void TcxCustomLabel::ShowDisplayValue(const Variant& value) {
    if (auto* vi = dynamic_cast<TcxCustomLabelViewInfo*>(GetEditViewInfo())) {
        vi->Text = VarToStr(value);
        vi->InvalidateCache();
    }
    RefreshMouseState(false);
    Invalidate();
}

void TcxCustomLabel::CMTextChanged(TMessage& m) {
    TcxCustomEdit::CMTextChanged(m);
    if (copyingCaption_) return;
    // The flag blocks nested runs while the caption is copied into the edit value. The guard
    // clears it even if the copy throws.
    copyingCaption_ = true;
    TScopeGuard clear{[&] { copyingCaption_ = false; }};
    SetValueAsUser(Variant(GetCaption()));
}

TcxEditSizeProperties TcxCustomLabel::GetSizeLimits() const {
    TcxEditSizeProperties limits = TcxCustomEdit::GetSizeLimits();
    TcxCustomLabelProperties* p = GetLabelProperties();
    // A width of -1 tells MeasureContentSize there is no limit, so only unrotated wrapping text is
    // measured within the available width.
    limits.MaxLineCount = 0;
    if (!p->GetWordWrap() || p->GetAngle() % 360 != 0) limits.Width = -1;
    return limits;
}

int TcxCustomLabel::GetTextBaseline() const {
    auto* vi = dynamic_cast<TcxCustomTextEditViewInfo*>(GetEditViewInfo());
    // Gives 0 when the view info is not a text view info.
    return vi ? vi->GetTextBottom() : 0;
}

bool TcxCustomLabel::HasTextBaseline() const {
    return GetLabelProperties()->GetAngle() == 0;
}

bool TcxCustomLabel::FocusesOnClick() const {
    // Only in-place editors take focus; a standalone label passes focus on through its
    // accelerator.
    return TcxCustomEdit::FocusesOnClick() && IsInplaceEditor();
}

bool TcxCustomLabel::CanFocus() const {
    return IsInplaceEditor() && TcxCustomEdit::CanFocus();
}

void TcxCustomLabel::CMDialogChar(TMessage& m) {
    // The message is claimed (result 1) whenever the accelerator matches, even if the target
    // cannot take focus. Every other character goes to the base handler.
    if (focusControl_ && GetEnabled() && GetLabelProperties()->GetShowAccelChar() &&
        IsAccel(static_cast<char32_t>(m.WParam), GetCaption())) {
        if (focusControl_->CanFocus()) focusControl_->SetFocus();
        m.Result = 1;
        return;
    }
    TcxCustomEdit::CMDialogChar(m);
}

// ---- unit ----

namespace {
int labelUnitCounter = 0;
}

void InitializeLabelUnit() {
    // Only the first of nested calls registers the class and its filter helper.
    if (labelUnitCounter++ != 0) return;
    GetEditPropertiesRegistry()->AddClass(TcxLabelProperties::StaticClass(),
                                          ResolveResourceString(scxSEditRepositoryLabelItem));
    GetFilterEditHelperRegistry()->AddPair(TcxLabelProperties::StaticClass(), TcxFilterTextEditHelper::StaticClass());
}

void FinalizeLabelUnit() {
    // A call with the counter at zero does nothing, so the counter never goes negative. Only the
    // last matching call unregisters, in the reverse order of registration.
    if (labelUnitCounter == 0 || --labelUnitCounter != 0) return;
    GetFilterEditHelperRegistry()->RemovePair(TcxLabelProperties::StaticClass(),
                                              TcxFilterTextEditHelper::StaticClass());
    GetEditPropertiesRegistry()->RemoveClass(TcxLabelProperties::StaticClass());
}

} // namespace zorvy
