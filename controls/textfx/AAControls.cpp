/*
 * Draws a label's caption as antialiased text with effects, plus small property bundles for its
 * settings. TDrag and TParentEffect keep no state of their own: they read and write the owning
 * control, so Assign copies one control's settings onto another. TCustomParam and TAAFontEffect
 * hold the label's layout and background options and call Changed when a value differs.
 * TAAGraphicControl funnels property, message and resize changes into Reset once it is loaded and
 * not busy. TAALabel's Reset renders the caption into an off-screen 24-bit bitmap that Paint
 * copies, unless the label is transparent, in which case Paint draws the caption straight onto the
 * control's canvas.
 */
#include "controls/textfx/AAControls.h"

#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Messages.h"

namespace zorvy {

// ---- Property bundles ----

void TDrag::Assign(TPersistent* source) {
    // Only another TDrag is copied field by field; any other source type is left to
    // TPackParam::Assign.
    auto* other = dynamic_cast<TDrag*>(source);
    if (!other) {
        TPackParam::Assign(source);
        return;
    }
    SetDragCursor(other->GetDragCursor());
    SetDragKind(other->GetDragKind());
    SetDragMode(other->GetDragMode());
}

// Each accessor goes straight to the control, so the bundle always shows the control's current
// values.
TCursor TDrag::GetDragCursor() const { return Control->DragCursor; }
void TDrag::SetDragCursor(TCursor value) { Control->DragCursor = value; }
TDragKind TDrag::GetDragKind() const { return Control->DragKind; }
void TDrag::SetDragKind(TDragKind value) { Control->DragKind = value; }
TDragMode TDrag::GetDragMode() const { return Control->DragMode; }
void TDrag::SetDragMode(TDragMode value) { Control->DragMode = value; }

void TParentEffect::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TParentEffect*>(source);
    if (!other) {
        TPackParam::Assign(source);
        return;
    }
    SetParentColor(other->GetParentColor());
    SetParentFont(other->GetParentFont());
    SetParentShowHint(other->GetParentShowHint());
}

// Like the drag accessors, these forward to the control's own parent-inheritance getters and
// setters.
bool TParentEffect::GetParentColor() const { return Control->GetParentColor(); }
void TParentEffect::SetParentColor(bool value) { Control->SetParentColor(value); }
bool TParentEffect::GetParentFont() const { return Control->GetParentFont(); }
void TParentEffect::SetParentFont(bool value) { Control->SetParentFont(value); }
bool TParentEffect::GetParentShowHint() const { return Control->GetParentShowHint(); }
void TParentEffect::SetParentShowHint(bool value) { Control->SetParentShowHint(value); }

// Fills the rectangle in the current brush colour, forced to solid for the fill and then set back
// to the caller's style. The graphic is then drawn over the fill, so any area the graphic leaves
// uncovered shows that colour. The mode's numeric value is passed unchanged as a TPictureMode.
void DrawBackground(TCanvas* canvas, const TRect& r, TBackGroundMode mode, TGraphic* graphic) {
    TBrush* brush = canvas->GetBrush();
    const TBrushStyle style = brush->GetStyle();
    brush->SetStyle(bsSolid);
    canvas->FillRect(r);
    brush->SetStyle(style);
    DrawGraphicIn(canvas, r, TPictureMode(mode), graphic);
}

// ---- TCustomParam / TAAFontEffect ----

TCustomParam::TCustomParam(TAALabel* label, TNotifyEvent onChanged) : TNotifyClass(std::move(onChanged)), Label(label) {
    // A change to the background picture raises this bundle's change notification, which makes the
    // label render again.
    backGround_.OnChange = [this](TObject*) { Changed(); };
}

// The fields are copied without calling Changed; any notification here could only come through the
// background's OnChange handler set in the constructor.
void TCustomParam::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TCustomParam*>(source);
    if (!other) {
        TNotifyClass::Assign(source);
        return;
    }
    alignment_ = other->alignment_;
    transparent_ = other->transparent_;
    layout_ = other->layout_;
    backGroundMode_ = other->backGroundMode_;
    backGround_.Assign(&other->backGround_);
}

// RenderCaption uses this to choose between a plain colour fill and drawing the background
// graphic.
bool TCustomParam::IsBackGroundEmpty() const {
    const TGraphic* graphic = backGround_.GetGraphic();
    return !graphic || graphic->Empty();
}

namespace {

// Equal values return at once, so setting the same alignment twice raises Changed only once and
// does not render again.
template <class T> void StoreParam(TNotifyClass& owner, T& field, T value) {
    if (field == value) return;
    field = value;
    owner.Changed();
}

} // namespace

void TAAFontEffect::SetTransparent(bool value) { StoreParam(*this, transparent_, value); }
void TAAFontEffect::SetLayout(TTextLayout value) { StoreParam(*this, layout_, value); }
void TAAFontEffect::SetAlignment(TAlignment value) { StoreParam(*this, alignment_, value); }
void TAAFontEffect::SetBackGroundMode(TBackGroundMode value) { StoreParam(*this, backGroundMode_, value); }

// Quality is stored on the label's font, not in this bundle, which is why Assign does not copy it.
TAAQuality TAAFontEffect::GetQuality() const { return Label->GetAAFont()->GetQuality(); }

void TAAFontEffect::SetQuality(TAAQuality value) {
    if (value == GetQuality()) return;
    Label->GetAAFont()->SetQuality(value);
    Changed();
}

// Returns a pointer into the font's own Effect, so callers change the font's effect directly.
TAAEffect* TAAFontEffect::GetFontEffect() const { return &Label->GetAAFont()->Effect; }

// Unlike the other setters, this one calls Changed without first comparing the old and new values.
void TAAFontEffect::SetFontEffect(TAAEffect* value) {
    GetFontEffect()->Assign(value);
    Changed();
}

TColor TAAFontEffect::GetBackColor() const { return Label->GetColor(); }

// The label renders again on its own colour-changed message.
void TAAFontEffect::SetBackColor(TColor value) { Label->SetColor(value); }

// ---- TAAGraphicControl ----

TAAGraphicControl::TAAGraphicControl(TComponent* owner)
    : TGraphicControl(owner), drag_(this), parentEffect_(this), aaFont_(std::make_unique<TAAFontEx>(GetCanvas())) {
    // Any edit to the font effect raises Changed on the control, which leads to a new render.
    aaFont_->Effect.SetOnChanged([this](TObject*) { Changed(); });
    // The base setter is called directly, so the constructor raises no Changed of its own.
    TGraphicControl::SetAutoSize(true);
}

TAAGraphicControl::~TAAGraphicControl() = default;

void TAAGraphicControl::Loaded() {
    TGraphicControl::Loaded();
    loaded_ = true;
    LoadedChanged();
}

// This is the single gate for re-rendering. While the control is unloaded or in any of these
// states, Reset is skipped, and a change made during that time is not replayed here.
void TAAGraphicControl::Changed() {
    constexpr unsigned busy = csLoading | csReading | csWriting | csDestroying | csUpdating;
    if (loaded_ && (GetComponentState() & busy) == 0) Reset();
}

void TAAGraphicControl::SetAutoSize(bool value) {
    TGraphicControl::SetAutoSize(value);
    Changed();
}

// An unchanged border returns early and skips the re-render.
void TAAGraphicControl::SetBorder(int value) {
    if (value == border_) return;
    border_ = value;
    Changed();
}

void TAAGraphicControl::WndProc(TMessage& message) {
    // The base control fires OnMouseEnter and OnMouseLeave itself.
    switch (message.Msg) {
    // A change of colour, font or caption triggers Changed before the base class handles the
    // message.
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
        Changed();
        break;
    default:
        break;
    }
    TGraphicControl::WndProc(message);
}

// Changed is raised only when the size really differs. For example, a resize from 46×12 to 46×12
// renders nothing. This check also stops the loop that auto-sizing inside PlaceCaption would
// otherwise start.
void TAAGraphicControl::Resize() {
    if (GetWidth() != lastWidth_ || GetHeight() != lastHeight_) {
        lastWidth_ = GetWidth();
        lastHeight_ = GetHeight();
        Changed();
    }
    TGraphicControl::Resize();
}

// While the control is busy, nothing is painted.
void TAAGraphicControl::Paint() {
    constexpr unsigned busy = csLoading | csReading | csWriting | csDestroying | csUpdating;
    if ((GetComponentState() & busy) != 0) return;
    // This covers a control that never received Loaded. Its first paint marks it as loaded
    // instead.
    if (!loaded_) {
        loaded_ = true;
        LoadedChanged();
    }
    // painting_ blocks a nested paint, and the guard clears the flag even if PaintCanvas throws.
    if (painting_) return;
    painting_ = true;
    TScopeGuard clear{[&] { painting_ = false; }};
    PaintCanvas();
}

// ---- TAALabel ----

TAALabel::TAALabel(TComponent* owner) : TAAGraphicControl(owner), effect_(this, [this](TObject*) { Changed(); }) {
    cache_.SetPixelFormat(pf24bit);
    ControlStyle |= csSetCaption | csReplicatable;
    // The label starts out at 46×12 pixels at its current position.
    SetBounds(GetLeft(), GetTop(), 46, 12);
}

TAALabel::~TAALabel() = default;

// Measures the caption. With AutoSize on, the client area is fitted to the text plus one border on
// each side, along each axis that the Align setting leaves free. For example, text of 40×10 with a
// border of 2 under alNone gives a 44×14 client area. A right-justified caption then sits at x =
// 44 − 2 − 40 = 2.
TPoint TAALabel::PlaceCaption() {
    TAAFontEx* font = GetAAFont();
    const TSize size = font->TextExtent(GetCaption());
    const int border = GetBorder();
    if (GetAutoSize()) {
        const TAlign align = GetAlign();
        if (align == alNone || align == alLeft || align == alRight) SetClientWidth(size.cx + 2 * border);
        if (align == alNone || align == alTop || align == alBottom) SetClientHeight(size.cy + 2 * border);
    }
    const int width = GetClientWidth(), height = GetClientHeight();
    TPoint at{border, border};
    if (effect_.GetAlignment() == taRightJustify) at.X = width - border - size.cx;
    // Centring splits the free space evenly and ignores the border.
    if (effect_.GetAlignment() == taCenter) at.X = (width - size.cx) / 2;
    if (effect_.GetLayout() == tlCenter) at.Y = (height - size.cy) / 2;
    if (effect_.GetLayout() == tlBottom) at.Y = height - border - size.cy;
    return at;
}

// Renders into the cache in this order: measure and place the caption (which may resize the
// label), size the cache to the client area, fill it or draw the background, then draw the text.
void TAALabel::RenderCaption() {
    TAAFontEx* font = GetAAFont();
    TCanvas* canvas = cache_.GetCanvas();
    // The font must target the cache canvas and carry the label's font before PlaceCaption
    // measures, because TAAFontEx measures on its Canvas and returns 0×0 when that is null.
    font->Canvas = canvas;
    canvas->SetFont(GetFont());
    const TPoint at = PlaceCaption();
    const TRect client{0, 0, GetClientWidth(), GetClientHeight()};
    // The cache is sized after PlaceCaption, so it matches any client size that auto-sizing has
    // just set.
    cache_.SetSize(client.Right, client.Bottom);
    canvas->GetBrush()->SetColor(GetColor());
    canvas->GetBrush()->SetStyle(bsSolid);
    if (effect_.IsBackGroundEmpty())
        canvas->FillRect(client);
    else
        DrawBackground(canvas, client, effect_.GetBackGroundMode(), effect_.GetBackGround()->GetGraphic());
    // A clear brush makes the text blend over the background just drawn instead of over a new
    // fill.
    canvas->GetBrush()->SetStyle(bsClear);
    font->TextOut(at.X, at.Y, GetCaption());
}

// Used for a transparent label: no background is drawn, and the clear brush leaves whatever lies
// beneath the control visible around the text.
void TAALabel::DrawCaptionDirect() {
    TAAFontEx* font = GetAAFont();
    TCanvas* canvas = GetCanvas();
    font->Canvas = canvas;
    canvas->SetFont(GetFont());
    const TPoint at = PlaceCaption();
    canvas->GetBrush()->SetColor(GetColor());
    canvas->GetBrush()->SetStyle(bsClear);
    font->TextOut(at.X, at.Y, GetCaption());
}

// Only an opaque label renders into the cache. Invalidate runs in every case, so Paint shows the
// result.
void TAALabel::Reset() {
    // Auto-sizing inside a render resizes the label, which asks for a render again: the outer one
    // already draws at the new size.
    if (!effect_.GetTransparent() && !rendering_) {
        rendering_ = true;
        TScopeGuard clear{[&] { rendering_ = false; }};
        RenderCaption();
    }
    Invalidate();
}

// A transparent label is drawn fresh on every paint. An opaque label copies its cached bitmap over
// the whole control.
void TAALabel::PaintCanvas() {
    if (effect_.GetTransparent()) {
        DrawCaptionDirect();
        return;
    }
    GetCanvas()->CopyRect(TRect{0, 0, GetWidth(), GetHeight()}, cache_.GetCanvas(),
                          TRect{0, 0, GetWidth(), GetHeight()});
}

} // namespace zorvy
