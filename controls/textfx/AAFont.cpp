/*
 * Draws antialiased text with effects onto a canvas. TextOut turns the canvas font by the effect's
 * angle for the duration of the call and renders the text into a mask, then applies outline, spray
 * and mirroring to it. It blends an optional offset shadow, blurs the mask, and finally blends a
 * foreground built from a texture, a gradient or a noisy colour, or else blends the plain font
 * colour. TextExtent widens the measured size by the shadow offset, so a label sized from it has
 * room for the shadow. Canvas must be set first: with a null Canvas, measuring gives 0×0 and
 * nothing is drawn.
 */
#include "controls/textfx/AAFont.h"

#include "controls/textfx/AAPictures.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace zorvy {

namespace {

// Turns the canvas font by the effect's angle; the returned guard turns it back.
auto RotateFont(TCanvas* canvas, int angle) {
    // An angle of 0 leaves the font alone, and the guard then does nothing. Otherwise the
    // orientation is set in tenths of a degree, so an angle of 45 becomes 450.
    TFont* font = angle == 0 ? nullptr : canvas->GetFont();
    std::unique_ptr<TFont> saved;
    if (font) {
        saved = std::make_unique<TFont>();
        saved->Assign(font);
        font->SetOrientation(angle * 10);
    }
    // The saved copy is moved into the guard, so it stays alive until the font is restored.
    return TScopeGuard{[font, saved = std::move(saved)] {
        if (font) font->Assign(saved.get());
    }};
}

// A colour as scan-line pixel bytes (blue low).
std::uint32_t PixelOf(TColor color) {
    const COLORREF rgb = ColorToRGB(color);
    // A COLORREF keeps red in its low byte, so red and blue are swapped. Pure red, 0x0000FF,
    // becomes 0xFF0000.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// A shift of 0 reads blue, 8 reads green and 16 reads red.
int Channel(std::uint32_t pixel, int shift) {
    return int((pixel >> shift) & 0xFF);
}

int Jitter(int value, int noise) {
    // Subtracting noise/2 centres the random shift instead of only adding to the value; the result
    // is clamped to a channel's range of 0 to 255.
    return std::clamp(value + AARandom(noise) - noise / 2, 0, 255);
}

} // namespace

// ---- TAAFont ----

TAAFont::TAAFont(TCanvas* canvas) : Canvas(canvas), Mask(this), Blend(this) {}

TAAFont::~TAAFont() = default;

TSize TAAFont::TextExtent(const std::string& text) {
    TPoint offset;
    return Mask.TextExtent(text, offset);
}

// ---- TAAFontEx ----

TAAFontEx::TAAFontEx(TCanvas* canvas) : TAAFont(canvas) {}

TSize TAAFontEx::TextExtent(const std::string& text) {
    if (!Canvas) return {0, 0};
    TSize size;
    {
        // The font is turned back at the end of this block, before the shadow offset is added to
        // the size.
        auto rotated = RotateFont(Canvas, Effect.GetAngle());
        size = TAAFont::TextExtent(text);
    }
    if (Effect.GetShadow()->GetEnabled()) {
        // For example, a shadow offset of (−3, 4) on a 40×10 text gives 43×14.
        size.cx += std::abs(Effect.GetShadow()->GetOffsetX());
        size.cy += std::abs(Effect.GetShadow()->GetOffsetY());
    }
    return size;
}

void TAAFontEx::TextOut(int x, int y, const std::string& text) {
    if (!Canvas || text.empty()) return;
    auto rotated = RotateFont(Canvas, Effect.GetAngle());
    TAAShadow& shadow = *Effect.GetShadow();
    // A negative offset moves the text right or down, and a positive one moves the shadow, so both
    // stay inside the extent that TextExtent reports. An offset of (−3, 2) puts the text at (x+3,
    // y) and the shadow at (x, y+2).
    int textX = x, textY = y, shadowX = x, shadowY = y;
    if (shadow.GetEnabled()) {
        textX += std::max(0, -shadow.GetOffsetX());
        textY += std::max(0, -shadow.GetOffsetY());
        shadowX += std::max(0, shadow.GetOffsetX());
        shadowY += std::max(0, shadow.GetOffsetY());
    }
    Mask.DrawText(text);
    if (Effect.GetOutline()) Mask.Outline();
    if (Effect.GetSpray() != 0) Mask.Spray(Effect.GetSpray());
    if (Effect.GetHorzMirror()) Mask.HorzMirror();
    if (Effect.GetVertMirror()) Mask.VertMirror();

    // The shadow leaves the canvas brush style as it found it.
    TBrush* shadowBrush = nullptr;
    // The guard puts the brush style back only if the shadow branch has recorded it.
    TBrushStyle brushStyle = bsSolid;
    TScopeGuard restoreBrushStyle{[&] {
        if (shadowBrush) shadowBrush->SetStyle(brushStyle);
    }};
    if (shadow.GetEnabled()) {
        shadowBrush = Canvas->GetBrush();
        brushStyle = shadowBrush->GetStyle();
        TAAMask shade(this);
        // The shadow works on its own copy of the mask, so the shadow blur and the text blur never
        // stack.
        shade.Assign(&Mask);
        if (shadow.GetBlur() != 0) shade.Blur(shadow.GetBlur());
        // The two alpha values multiply as percentages. For example, 80 and 50 give 40, with
        // integer division.
        Blend.BlendColor(shadowX, shadowY, shade, Effect.GetAlpha() * shadow.GetAlpha() / 100, shadow.GetColor());
        // The text blends over the shadow, not over a fresh fill.
        Canvas->GetBrush()->SetStyle(bsClear);
    }
    // The text's blur is applied only after the shadow has copied the mask.
    if (Effect.GetBlur() != 0) Mask.Blur(Effect.GetBlur());

    const int width = Mask.GetWidth(), height = Mask.GetHeight();
    TAATexture& texture = *Effect.GetTexture();
    TGraphic* picture = texture.GetPicture()->GetGraphic();
    // A texture takes precedence over a gradient, which takes precedence over noise. With a
    // texture or a gradient, noise is added on top of the built foreground.
    if (texture.GetEnabled() && picture && !picture->Empty()) {
        BuildTexture(width, height);
        if (Effect.GetNoise() != 0) AddNoise(Effect.GetNoise());
        Blend.BlendForeground(textX, textY, Mask, Effect.GetAlpha());
    } else if (Effect.GetGradual()->GetEnabled()) {
        BuildGradient(width, height);
        if (Effect.GetNoise() != 0) AddNoise(Effect.GetNoise());
        Blend.BlendForeground(textX, textY, Mask, Effect.GetAlpha());
    } else if (Effect.GetNoise() != 0) {
        BuildNoisyColour(width, height, Effect.GetNoise());
        Blend.BlendForeground(textX, textY, Mask, Effect.GetAlpha());
    } else {
        Blend.BlendColor(textX, textY, Mask, Effect.GetAlpha(), Canvas->GetFont()->GetColor());
    }
}

// Builds one line of colours along the gradient's axis. Each row then copies that line when the
// gradient is horizontal, or is filled with the line's entry for that row when it is vertical.
void TAAFontEx::BuildGradient(int width, int height) {
    TBitmap& fore = *Blend.Foreground();
    fore.SetSize(width, height);
    const TAAGradual& gradual = *Effect.GetGradual();
    const TGradualStyle style = gradual.GetStyle();
    const bool horizontal = style == gsLeftToRight || style == gsRightToLeft || style == gsCenterToLR;
    const bool centre = style == gsCenterToLR || style == gsCenterToTB;
    const int length = horizontal ? width : height;
    // When the length is zero or less, the foreground is sized but left unfilled.
    if (length <= 0) return;
    // Centre styles compute half of the line and mirror it. For a length of 5, steps is 3: indices
    // 0 to 2 are computed, then index 4 takes index 0's colour and index 3 takes index 1's.
    const int steps = centre ? (length + 1) / 2 : length;
    std::uint32_t first = PixelOf(gradual.GetStartColor()), last = PixelOf(gradual.GetEndColor());
    // Reverse styles swap the colours. Centre styles swap them too, so the edges take the end
    // colour.
    if (style != gsLeftToRight && style != gsTopToBottom) std::swap(first, last);
    std::vector<std::uint32_t> line(size_t(length), first);
    for (int i = 0; i < steps; ++i) {
        std::uint32_t pixel = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int c0 = Channel(first, shift), d = Channel(last, shift);
            // Linear steps that stop just short of the far colour. For c0 = 0, d = 255 and steps =
            // 4, the values are 0, 63, 127 and 191.
            pixel |= std::uint32_t(c0 + i * (d - c0) / steps) << shift;
        }
        line[size_t(i)] = pixel;
    }
    if (centre)
        for (int i = 0; i < steps; ++i) line[size_t(length - 1 - i)] = line[size_t(i)];
    for (int row = 0; row < height; ++row) {
        std::uint32_t* pixels = fore.ScanLine(row);
        if (horizontal)
            std::copy(line.begin(), line.end(), pixels);
        else
            std::fill(pixels, pixels + width, line[size_t(row)]);
    }
}

// Each channel of each pixel jitters the font colour independently.
void TAAFontEx::BuildNoisyColour(int width, int height, int noise) {
    TBitmap& fore = *Blend.Foreground();
    fore.SetSize(width, height);
    const std::uint32_t colour = PixelOf(Canvas->GetFont()->GetColor());
    for (int row = 0; row < height; ++row) {
        std::uint32_t* pixels = fore.ScanLine(row);
        for (int col = 0; col < width; ++col) {
            std::uint32_t pixel = 0;
            for (int shift = 0; shift <= 16; shift += 8)
                pixel |= std::uint32_t(Jitter(Channel(colour, shift), noise)) << shift;
            pixels[col] = pixel;
        }
    }
}

// Jitters every channel of whatever the foreground already holds, whether texture or gradient.
void TAAFontEx::AddNoise(int noise) {
    TBitmap& fore = *Blend.Foreground();
    for (int row = 0; row < fore.GetHeight(); ++row) {
        std::uint32_t* pixels = fore.ScanLine(row);
        for (int col = 0; col < fore.GetWidth(); ++col) {
            std::uint32_t pixel = 0;
            for (int shift = 0; shift <= 16; shift += 8)
                pixel |= std::uint32_t(Jitter(Channel(pixels[col], shift), noise)) << shift;
            pixels[col] = pixel;
        }
    }
}

// The font colour fills the bitmap first, so any area the picture leaves uncovered keeps the text
// in that colour.
void TAAFontEx::BuildTexture(int width, int height) {
    TBitmap& fore = *Blend.Foreground();
    fore.SetSize(width, height);
    TCanvas* canvas = fore.GetCanvas();
    canvas->GetBrush()->SetStyle(bsSolid);
    canvas->GetBrush()->SetColor(Canvas->GetFont()->GetColor());
    canvas->FillRect(TRect{0, 0, width, height});
    DrawGraphicIn(canvas, TRect{0, 0, width, height}, TPictureMode(Effect.GetTexture()->GetMode()),
                  Effect.GetTexture()->GetPicture()->GetGraphic());
}

} // namespace zorvy
