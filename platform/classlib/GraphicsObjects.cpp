/*
 * Implements the settings side of TFont, TPen and TBrush. Each setter ignores a value equal to the
 * current one and stores the new value. It then either drops the cached drawing handle through
 * DropHandle, when the value is part of that handle, or only raises OnChange. GetHandle rebuilds
 * the handle from the stored settings on first use after a drop, and the destructors delete
 * whatever handle is cached. Assign copies settings between objects of the same class and passes
 * any other source to the base class.
 */
#include "platform/classlib/GraphicsObjects.h"
#include "platform/rtl/Numbers.h"
#include "platform/classlib/Bitmap.h"

namespace zorvy {

void TGraphicsObject::Changed() {
    if (OnChange) OnChange(this);
}

// The default font: at PixelsPerInch 96, height -11 gives GetSize -MulDiv(-11, 72, 96) = 8 points.
TFont::TFont() {
    log_.lfFaceName = "Tahoma";
    log_.lfHeight = -11;
    log_.lfCharSet = DEFAULT_CHARSET;
}

TFont::~TFont() {
    if (handle_) DeleteObject(handle_);
}

void TFont::Modify() {
    DropHandle(handle_);
}

void TFont::Assign(TPersistent* source) {
    // Cells assign fonts many times a paint: the class table answers sooner than a cast.
    if (source && source->Is<TFont>()) {
        auto* f = static_cast<TFont*>(source);
        // Assigning a font to itself would change nothing, so it returns before raising OnChange.
        if (f == this) return;
        // Cells assign the same font over and over: the handle stays while the font it was made from does.
        const bool sameFont = log_ == f->log_;
        if (!sameFont) log_ = f->log_;
        color_ = f->color_;
        pitch_ = f->pitch_;
        PixelsPerInch = f->PixelsPerInch;
        // An unchanged LOGFONT keeps the cached handle and only raises OnChange; a changed one
        // drops the handle so GetHandle makes it again.
        if (sameFont)
            Changed();
        else
            Modify();
        return;
    }
    TGraphicsObject::Assign(source);
}

void TFont::SetName(const std::string& name) {
    // An empty name is ignored, so the face name is never blank.
    if (name.empty() || name == log_.lfFaceName) return;
    log_.lfFaceName = name;
    Modify();
}

void TFont::SetHeight(int height) {
    if (height == log_.lfHeight) return;
    log_.lfHeight = height;
    Modify();
}

int TFont::GetSize() const {
    // A negative height is a character height in pixels; negating turns it into positive points,
    // e.g. height -16 at 96 pixels per inch gives 12.
    return -MulDiv(log_.lfHeight, 72, PixelsPerInch);
}
void TFont::SetSize(int points) {
    // SetSize(10) at 96 pixels per inch sets height -MulDiv(10, 96, 72) = -13, since 13.33 rounds
    // down.
    SetHeight(-MulDiv(points, PixelsPerInch, 72));
}

TFontStyles TFont::GetStyle() const {
    TFontStyles s = 0;
    // Any weight from FW_BOLD up reads as bold; lighter weights, semi-bold included, read as not
    // bold.
    if (log_.lfWeight >= FW_BOLD) s |= fsBold;
    if (log_.lfItalic) s |= fsItalic;
    if (log_.lfUnderline) s |= fsUnderline;
    if (log_.lfStrikeOut) s |= fsStrikeOut;
    return s;
}

void TFont::SetStyle(TFontStyles style) {
    if (style == GetStyle()) return;
    // Every style field is written at once, so a weight other than FW_BOLD or FW_NORMAL is
    // replaced whenever the style changes.
    log_.lfWeight = (style & fsBold) ? FW_BOLD : FW_NORMAL;
    log_.lfItalic = (style & fsItalic) ? 1 : 0;
    log_.lfUnderline = (style & fsUnderline) ? 1 : 0;
    log_.lfStrikeOut = (style & fsStrikeOut) ? 1 : 0;
    Modify();
}

void TFont::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    // Colour is not part of the drawing-layer font, so the handle stays and only OnChange runs.
    Changed();
}

void TFont::SetCharset(std::uint8_t charset) {
    if (charset == log_.lfCharSet) return;
    log_.lfCharSet = charset;
    Modify();
}

void TFont::SetPitch(TFontPitch pitch) {
    if (pitch == pitch_) return;
    pitch_ = pitch;
    log_.lfPitchAndFamily = pitch == fpFixed      ? FIXED_PITCH
                            : pitch == fpVariable ? VARIABLE_PITCH
                                                  : DEFAULT_PITCH;
    Modify();
}

void TFont::SetOrientation(int tenthsOfDegree) {
    if (tenthsOfDegree == log_.lfEscapement) return;
    // Escapement and orientation take the same angle, so the baseline and the glyphs turn
    // together.
    log_.lfEscapement = log_.lfOrientation = tenthsOfDegree;
    Modify();
}

HFONT TFont::GetHandle() {
    if (!handle_) handle_ = CreateFontIndirect(log_);
    return handle_;
}

void TFont::SetHandle(HFONT font) {
    LOGFONT lf;
    // A null handle, or one GetObject cannot read, leaves the font unchanged; otherwise the record
    // is copied and the cached handle dropped.
    if (!font || !GetObject(font, lf)) return;
    log_ = lf;
    Modify();
}

TPen::~TPen() {
    if (handle_) DeleteObject(handle_);
}

void TPen::Modify() {
    DropHandle(handle_);
}

void TPen::Assign(TPersistent* source) {
    if (auto* p = dynamic_cast<TPen*>(source)) {
        if (p == this) return;
        color_ = p->color_;
        width_ = p->width_;
        style_ = p->style_;
        mode_ = p->mode_;
        Modify();
        return;
    }
    TGraphicsObject::Assign(source);
}

void TPen::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Modify();
}

void TPen::SetWidth(int width) {
    // Negative widths are ignored.
    if (width < 0 || width == width_) return;
    width_ = width;
    Modify();
}

void TPen::SetStyle(TPenStyle style) {
    if (style == style_) return;
    style_ = style;
    Modify();
}

void TPen::SetMode(TPenMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    // The mode is applied as a ROP2 code through Rop2 and is not part of the pen handle, so the
    // handle stays.
    Changed();
}

HPEN TPen::GetHandle() {
    if (!handle_) {
        // Indexed by TPenStyle's order, psSolid 0 through psInsideFrame 6.
        static constexpr int styles[] = {PS_SOLID,      PS_DASH, PS_DOT,        PS_DASHDOT,
                                         PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
        handle_ = CreatePen(styles[static_cast<int>(style_)], width_, ColorToRGB(color_));
    }
    return handle_;
}

int TPen::Rop2() const {
    static constexpr int codes[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                                    R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                                    R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                                    R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};
    // The table follows TPenMode's order; pmCopy (4) gives R2_COPYPEN.
    return codes[static_cast<int>(mode_)];
}

TBrush::~TBrush() {
    if (handle_) DeleteObject(handle_);
}

void TBrush::Modify() {
    DropHandle(handle_);
}

void TBrush::Assign(TPersistent* source) {
    if (auto* b = dynamic_cast<TBrush*>(source)) {
        if (b == this) return;
        color_ = b->color_;
        style_ = b->style_;
        bitmap_ = b->bitmap_;
        Modify();
        return;
    }
    TGraphicsObject::Assign(source);
}

void TBrush::SetColor(TColor color) {
    // While the style is bsClear, setting any colour, even the current one, makes the brush solid
    // so the colour shows.
    if (color == color_ && style_ != bsClear) return;
    color_ = color;
    if (style_ == bsClear) style_ = bsSolid;
    Modify();
}

void TBrush::SetStyle(TBrushStyle style) {
    if (style == style_) return;
    style_ = style;
    Modify();
}

void TBrush::SetBitmap(TBitmap* bitmap) {
    bitmap_ = bitmap;
    Modify();
}

HBRUSH TBrush::GetHandle() {
    if (handle_) return handle_;
    // A non-empty pattern bitmap takes precedence over both style and colour.
    if (bitmap_ && !bitmap_->Empty()) {
        handle_ = CreatePatternBrush(bitmap_->GetHandle());
    } else if (style_ == bsClear) {
        LOGBRUSH lb;
        lb.lbStyle = BS_NULL;
        handle_ = CreateBrushIndirect(lb);
    } else if (style_ == bsSolid) {
        handle_ = CreateSolidBrush(ColorToRGB(color_));
    } else {
        static constexpr int hatches[] = {HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL,
                                          HS_BDIAGONAL,  HS_CROSS,    HS_DIAGCROSS};
        // Hatch styles start at bsHorizontal, so bsCross (6) minus bsHorizontal (2) picks entry 4,
        // HS_CROSS.
        handle_ = CreateHatchBrush(hatches[static_cast<int>(style_) - static_cast<int>(bsHorizontal)],
                                   ColorToRGB(color_));
    }
    return handle_;
}

} // namespace zorvy
