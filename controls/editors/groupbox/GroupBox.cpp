// The group box control: caption position, caption font and text, accelerator, and its settings.
#include "controls/editors/groupbox/GroupBox.h"

#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/groupbox/GroupBoxViewInfo.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/graphics/CanvasRoutines.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Text.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

// Treats the contiguous enum range alLeftTop..alRightBottom as the vertical alignments, so it
// depends on the enum order.
bool IsVerticalCaption(TcxCaptionAlignment alignment) {
    return alignment >= alLeftTop && alignment <= alRightBottom;
}

// Groups the alignments three to a side by ordinal: 0–2 give 0, 3–5 give 1, and so on.
// alCenterCenter is mapped to 4, which GetShapeBounds leaves untouched.
int CaptionAlignmentToPosition(TcxCaptionAlignment alignment) {
    if (alignment == alCenterCenter) return 4;
    return static_cast<int>(alignment) / 3;
}

// ---- settings ----

const TMetaClass* TcxCustomGroupBoxProperties::GetEditControlClass() const {
    return TcxCustomGroupBox::StaticClass();
}

TcxCustomEdit* TcxCustomGroupBoxProperties::CreateEditControl(bool inplace) const {
    // Passes its own class so the new editor is built with the same properties class.
    return new TcxGroupBox(nullptr, inplace, ClassType());
}

TcxCustomEditViewData* TcxCustomGroupBoxProperties::MakeViewData(TcxCustomEditStyle* style, bool isInplace,
                                                                 bool flag) {
    auto* viewData = new TcxGroupBoxViewData(this, style, isInplace);
    viewData->NoText = flag;
    return viewData;
}

TcxCustomEditViewInfoClass TcxCustomGroupBoxProperties::GetViewInfoClass() const {
    return TcxGroupBoxViewInfo::StaticClass();
}

// ---- the control ----

TcxCustomGroupBox::TcxCustomGroupBox(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomEdit(owner, inplace, propertiesClass), captionFont_(std::make_unique<TFont>()) {
    InitializeParentColor();
    ControlStyle |= csAcceptsControls | csCaptureMouse | csClickEvents;
    SetAutoSize(false);
    // Keeps the current position and sets a default size of 185 by 105.
    SetBounds(GetLeft(), GetTop(), 185, 105);
    UpdateCaptionFont();
    SetTabStop(false);
}

TcxCustomGroupBox::~TcxCustomGroupBox() = default;

void TcxCustomGroupBox::SetAlignment(TcxCaptionAlignment value) {
    if (value == alignment_) return;
    alignment_ = value;
    UpdateCaptionFont();
    UpdateCaptionText();
    Relayout();
}

void TcxCustomGroupBox::UpdateCaptionFont() {
    // An inplace group box keeps its caption font as it is.
    if (IsInplace()) return;
    captionFont_->Assign(GetEffectiveStyle()->EffectiveFont());
    if (!IsVerticalCaption(alignment_)) return;
    TcxScreenCanvas* screen = ScreenCanvasInstance();
    screen->AssignFont(captionFont_.get());
    TEXTMETRIC metrics;
    GetTextMetrics(screen->DeviceContext(), metrics);
    // GDI rotates only TrueType fonts, so any other kind is first swapped for Arial.
    if (!(metrics.tmPitchAndFamily & TMPF_TRUETYPE)) captionFont_->SetName("Arial");
    // Escapement is in tenths of a degree: 900 turns the text 90 degrees counter-clockwise, and
    // 2700 turns it the other way for the later alignments in the vertical range.
    const int escapement = alignment_ <= alLeftBottom ? 900 : 2700; // reading upwards on the left
    LOGFONT logFont;
    // Stops when the log font can't be read or already has this angle, so repeated calls don't
    // rebuild the font.
    if (!FetchLogFont(captionFont_->GetHandle(), logFont) || logFont.lfEscapement == escapement) return;
    logFont.lfEscapement = escapement;
    logFont.lfOrientation = escapement;
    logFont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    // The font takes a copy of what the handle describes, so the handle is ours to free.
    HFONT rotated = CreateFontIndirect(logFont);
    captionFont_->SetHandle(rotated);
    DeleteObject(rotated);
}

void TcxCustomGroupBox::UpdateCaptionText() {
    // Vertical captions are stored without accelerator marks; horizontal ones keep the caption
    // unchanged.
    captionText_ = IsVerticalCaption(alignment_) ? RemoveAccelChars(GetCaption()) : GetCaption();
}

void TcxCustomGroupBox::Relayout() {
    // Skipped while the control is being destroyed. Otherwise the view info is rebuilt with a
    // point of (-1, -1), and the control is then realigned and repainted.
    if (IsDestroying()) return;
    RefreshMouseState(false);
    ComputeViewInfo({-1, -1}, false);
    Realign();
    Invalidate();
}

TRect TcxCustomGroupBox::GetShapeBounds() const {
    // Pushes the caption side out to the control's edge. For example, position 2 sets Left to 0
    // whatever the base rectangle had there.
    TRect r = TcxCustomEdit::GetShapeBounds();
    switch (CaptionAlignmentToPosition(alignment_)) {
    case 0: r.Top = 0; break;
    case 1: r.Bottom = GetHeight(); break;
    case 2: r.Left = 0; break;
    case 3: r.Right = GetWidth(); break;
    default: break;
    }
    return r;
}

bool TcxCustomGroupBox::AlwaysTransparent() const {
    const TcxCustomEditViewInfo* vi = GetEditViewInfo();
    return vi && vi->NativeStyle && GetParentBackground() && !IsInplace() && !GetProperties()->GetTransparent();
}

void TcxCustomGroupBox::HandleStyleChange(TObject* style) {
    // The caption font is refreshed before the base handles the style, and realignment waits until
    // after the base has finished.
    if (captionFont_) UpdateCaptionFont();
    TcxCustomEdit::HandleStyleChange(style);
    if (captionFont_ && !IsDestroying()) Realign();
}

void TcxCustomGroupBox::CMFontChanged(TMessage& m) {
    TcxCustomEdit::CMFontChanged(m);
    UpdateCaptionFont();
    Relayout();
}

void TcxCustomGroupBox::CMTextChanged(TMessage& m) {
    TcxCustomEdit::CMTextChanged(m);
    UpdateCaptionText();
    Relayout();
}

void TcxCustomGroupBox::CMDialogChar(TMessage& m) {
    if (IsAccel(static_cast<char32_t>(m.WParam), GetCaption()) && CanFocus()) {
        // The flag is raised only for the length of SelectFirst, and the guard lowers it even if
        // SelectFirst throws. A Result of 1 marks the key as taken, so the base never sees it.
        acceleratorFocusing_ = true;
        TScopeGuard clear{[&] { acceleratorFocusing_ = false; }};
        SelectFirst();
        m.Result = 1;
        return;
    }
    TcxCustomEdit::CMDialogChar(m);
}

// ---- published ----

TColor TcxGroupBox::GetColor() const { return GetStyle()->GetColor(); }
void TcxGroupBox::SetColor(TColor value) { GetStyle()->SetColor(value); }
TFont* TcxGroupBox::GetFont() const { return GetStyle()->GetFont(); }
void TcxGroupBox::SetFont(TFont* value) { GetStyle()->SetFont(value); }

} // namespace zorvy
