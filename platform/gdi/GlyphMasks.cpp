// Text drawn from cached glyph coverage: the pixels cairo gives an upright, smoothed run (its glyphs
// at rounded pixel positions, their coverage added up, the text colour laid over the bitmap through
// it), without a cairo context, clip and pixel comparison for every run.
#include "platform/gdi/TextInternal.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace zorvy {

bool DrawRunsFromMasks = true;

namespace {

// The compositor's pixel arithmetic, two 8-bit channels at a time (bits 0-7 and 16-23): each times
// a / 255, rounded; and a saturated sum.
inline uint32_t MulPairs(uint32_t x, uint32_t a) {
    uint32_t t = (x & 0x00FF00FF) * a + 0x00800080;
    t = (t + ((t >> 8) & 0x00FF00FF)) >> 8;
    return t & 0x00FF00FF;
}
inline uint32_t AddPairs(uint32_t x, uint32_t y) {
    uint32_t t = x + y;
    t |= 0x01000100 - ((t >> 8) & 0x00FF00FF);
    return t & 0x00FF00FF;
}

// Opaque source over the destination through coverage m (1..254), every byte.
inline uint32_t OverThrough(uint32_t source, uint32_t dest, uint32_t m) {
    const uint32_t rb = AddPairs(MulPairs(source, m), MulPairs(dest, 255 - m));
    const uint32_t ag = AddPairs(MulPairs(source >> 8, m), MulPairs(dest >> 8, 255 - m));
    return rb | (ag << 8);
}

// A pixel not worked out yet in the table of what each coverage writes.
constexpr uint32_t Unmade = 0xFFFFFFFFu;

// Glyph rows are a few pixels wide and every glyph of every cell passes here: rows are looked at
// and copied four pixels a step, without a call; the last step of a row of four or more may take
// pixels the step before it took.
using TFourPixels = uint32_t __attribute__((vector_size(16)));

inline TFourPixels FourPixelsAt(const uint32_t* p) {
    TFourPixels four;
    std::memcpy(&four, p, sizeof four);
    return four;
}

inline bool AllPixelsAre(const uint32_t* pixels, int count, uint32_t value) {
    if (count < 4) {
        uint32_t differ = 0;
        for (int n = 0; n < count; ++n) differ |= pixels[n] ^ value;
        return differ == 0;
    }
    const TFourPixels four = {value, value, value, value};
    TFourPixels differ = FourPixelsAt(pixels + count - 4) ^ four;
    for (int n = 0; n + 4 <= count; n += 4) differ |= FourPixelsAt(pixels + n) ^ four;
    uint64_t halves[2];
    std::memcpy(halves, &differ, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}

inline void CopyPixels(uint32_t* to, const uint32_t* from, int count) {
    if (count < 4) {
        for (int n = 0; n < count; ++n) to[n] = from[n];
        return;
    }
    const TFourPixels last = FourPixelsAt(from + count - 4);
    for (int n = 0; n + 4 <= count; n += 4) {
        const TFourPixels four = FourPixelsAt(from + n);
        std::memcpy(to + n, &four, sizeof four);
    }
    std::memcpy(to + count - 4, &last, sizeof last);
}

// A path's current point is kept in 24.8 fixed point, rounded to the nearest (even) 256th.
inline double FixedPoint(double v) {
    return std::nearbyint(v * 256.0) / 256.0;
}

// Glyph positions round half up to whole pixels.
inline int RoundPixel(double v) {
    return int(std::floor(v + 0.5));
}

} // namespace

const TFontData::TGlyphMask& TFontData::GlyphMask(PangoFont* font, PangoGlyph glyph) {
    if (recentMasks_.empty()) recentMasks_.resize(256);
    TRecentMask& recent = recentMasks_[glyph & 255];
    if (recent.mask && recent.font == font && recent.glyph == glyph) return *recent.mask;
    const auto place = uint64_t(std::find(fonts_.begin(), fonts_.end(), font) - fonts_.begin());
    auto [it, added] = glyphMasks_.try_emplace((place << 32) | glyph);
    TGlyphMask& mask = it->second;
    // Masks are never dropped, and the map's elements keep their places.
    recent = {font, glyph, &mask};
    if (!added) return mask;
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (!scaled || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) return mask;
    cairo_glyph_t g{glyph, 0, 0};
    cairo_text_extents_t ink;
    cairo_scaled_font_glyph_extents(scaled, &g, 1, &ink);
    // A ring of empty pixels around the ink shows that nothing of the glyph was cut off.
    constexpr int ring = 3;
    mask.Left = int(std::floor(ink.x_bearing)) - ring;
    mask.Top = int(std::floor(ink.y_bearing)) - ring;
    mask.Width = int(std::ceil(ink.x_bearing + ink.width)) + ring - mask.Left;
    mask.Height = int(std::ceil(ink.y_bearing + ink.height)) + ring - mask.Top;
    if (mask.Width <= 0 || mask.Height <= 0 || mask.Width > 1024 || mask.Height > 1024) return mask;
    // Drawn in pure red on a clear surface, a plain glyph leaves its coverage as red and alpha alike.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mask.Width, mask.Height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_scaled_font(cr, scaled);
    cairo_set_source_rgb(cr, 1, 0, 0);
    g.x = -mask.Left;
    g.y = -mask.Top;
    cairo_show_glyphs(cr, &g, 1);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    bool plain = data != nullptr;
    mask.Coverage.resize(size_t(mask.Width) * size_t(mask.Height));
    for (int y = 0; plain && y < mask.Height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + ptrdiff_t(y) * stride);
        for (int x = 0; x < mask.Width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            const bool edge = x == 0 || y == 0 || x == mask.Width - 1 || y == mask.Height - 1;
            if (((p >> 16) & 0xFF) != a || (p & 0xFFFF) != 0 || (edge && a != 0)) plain = false;
            mask.Coverage[size_t(y) * size_t(mask.Width) + size_t(x)] = uint8_t(a);
        }
    }
    cairo_surface_destroy(surface);
    mask.Plain = plain;
    if (!plain) {
        mask.Coverage.clear();
        return mask;
    }
    // Kept to the pixels the glyph covers: the empty ones around them change nothing where it lands.
    int left = mask.Width, top = mask.Height, right = 0, bottom = 0;
    for (int y = 0; y < mask.Height; ++y)
        for (int x = 0; x < mask.Width; ++x)
            if (mask.Coverage[size_t(y) * size_t(mask.Width) + size_t(x)]) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    std::vector<uint8_t> kept;
    if (right > left)
        for (int y = top; y < bottom; ++y) {
            const auto row = mask.Coverage.begin() + ptrdiff_t(y) * mask.Width;
            kept.insert(kept.end(), row + left, row + right);
        }
    mask.Left += std::min(left, right);
    mask.Top += std::min(top, bottom);
    mask.Width = std::max(0, right - left);
    mask.Height = std::max(0, bottom - top);
    mask.Coverage = std::move(kept);
    return mask;
}

bool DrawRunFromMasks(TDeviceContext& dc, TFontData& font, const TShapedText& shaped, double x, double y,
                      const TRect& area) {
    if (!DrawRunsFromMasks || font.angle != 0 || !font.antialiased || dc.Mono()) return false;
    // Where the glyphs land, as the layout's drawing puts them: the current point at the baseline
    // (kept in fixed point), each glyph at its offset from there, rounded to the pixel.
    const double baseY = FixedPoint(y + (font.metrics.tmAscent - double(shaped.baseline) / PANGO_SCALE)) - y;
    const double baseX = FixedPoint(x) - x;
    struct TPlaced {
        const TFontData::TGlyphMask* mask;
        int x, y;
    };
    static thread_local std::vector<TPlaced> placed;
    placed.clear();
    for (const TShapedText::TRun& run : shaped.runs) {
        int position = 0;
        for (int i = run.first; i < run.first + run.count; ++i) {
            const PangoGlyphInfo& gi = shaped.glyphs[size_t(i)];
            const int advance = gi.geometry.width;
            if (gi.glyph == PANGO_GLYPH_EMPTY || gi.glyph == (0x20 | PANGO_GLYPH_UNKNOWN_FLAG)) {
                position += advance;
                continue;
            }
            // Boxes for missing characters are cairo's to draw.
            if (gi.glyph & PANGO_GLYPH_UNKNOWN_FLAG) return false;
            const TFontData::TGlyphMask& mask = font.GlyphMask(run.font, gi.glyph);
            if (!mask.Plain) return false;
            const double cx = baseX + double(position + gi.geometry.x_offset) / PANGO_SCALE;
            const double cy = gi.geometry.y_offset == 0 ? baseY : baseY + double(gi.geometry.y_offset) / PANGO_SCALE;
            placed.push_back({&mask, RoundPixel(cx + x) + mask.Left, RoundPixel(cy + y) + mask.Top});
            position += advance;
        }
    }
    TBitmapObject* bitmap = dc.Bitmap();
    const COLORREF color = dc.state.textColor;
    const uint32_t source = 0xFF000000u | (uint32_t(GetRValue(color)) << 16) | (uint32_t(GetGValue(color)) << 8) |
                            uint32_t(GetBValue(color));
    // Text mostly lies on one background colour: what each coverage gives over it is kept, as the
    // pixel to write (coverage 0 leaves the background as it is). Entries not worked out yet hold
    // Unmade; a pixel that truly comes out as Unmade is merely worked out again.
    struct TOver {
        uint32_t source = 0, back = 0;
        uint32_t written[256];
        TOver() { Renew(0); }
        void Renew(uint32_t to) {
            back = to;
            std::fill(std::begin(written), std::end(written), Unmade);
            written[0] = to;
        }
    };
    static thread_local TOver over;
    if (over.source != source) {
        over.source = source;
        over.Renew(over.back);
    }
    // The pixels a glyph writes over the background colour back, made again when the colours change.
    const auto paintedOver = [&](const TFontData::TGlyphMask& mask, uint32_t back) -> const uint32_t* {
        if (mask.Painted.empty() || mask.PaintedSource != source || mask.PaintedBack != back) {
            mask.Painted.resize(mask.Coverage.size());
            for (size_t i = 0; i < mask.Coverage.size(); ++i) {
                const uint32_t m = mask.Coverage[i];
                const uint32_t drawn = m == 0 ? back : m == 255 ? source : OverThrough(source, back, m);
                mask.Painted[i] = drawn != back ? drawn & 0xFFFFFF : back;
            }
            mask.PaintedSource = source;
            mask.PaintedBack = back;
        }
        return mask.Painted.data();
    };
    // The text colour laid over the bitmap within r through coverage whose first byte is the
    // pixel (originX, originY), stride bytes a row. A row lying wholly on the background colour takes
    // the glyph's painted row (when given) as it stands.
    const auto layOver = [&](const uint8_t* coverage, int stride, int originX, int originY, const TRect& r,
                             const TFontData::TGlyphMask* glyph) {
        ForEachVisible(dc, r, [&](const TRect& part) {
            // The table's state is kept in locals while the pixels are worked: the pixel stores could
            // otherwise change it as far as the compiler knows, and it would be reread for every pixel.
            uint32_t back = over.back;
            uint32_t* const written = over.written;
            const int count = part.Right - part.Left;
            const uint32_t* painted = nullptr; // the glyph's painted pixels over paintedBack
            uint32_t paintedBack = 0;
            const int pixelStride = bitmap->width;
            uint32_t* pixels = bitmap->Row(part.Top) + part.Left;
            ptrdiff_t offset = ptrdiff_t(part.Top - originY) * stride + (part.Left - originX);
            for (int row = part.Top; row < part.Bottom; ++row, pixels += pixelStride, offset += stride) {
                const uint8_t* const cover = coverage + offset;
                if (glyph && AllPixelsAre(pixels, count, back)) {
                    if (!painted || paintedBack != back) {
                        painted = paintedOver(*glyph, back);
                        paintedBack = back;
                    }
                    CopyPixels(pixels, painted + offset, count);
                    continue;
                }
                for (int n = 0; n < count; ++n) {
                    const uint32_t old = pixels[n];
                    const uint32_t m = cover[n];
                    if (old == back) {
                        const uint32_t known = written[m];
                        if (known != Unmade) {
                            pixels[n] = known;
                            continue;
                        }
                    }
                    if (m == 0) continue;
                    const uint32_t drawn = m == 255 ? source : OverThrough(source, old, m);
                    // Only pixels the drawing changed lose their alpha byte.
                    const uint32_t value = drawn != old ? drawn & 0xFFFFFF : old;
                    if (old != back) {
                        over.Renew(old);
                        back = old;
                    }
                    written[m] = value;
                    pixels[n] = value;
                }
            }
        });
    };
    const auto bounds = [](const TPlaced& p) {
        return TRect{p.x, p.y, p.x + p.mask->Width, p.y + p.mask->Height};
    };
    // Glyphs whose inked pixels do not meet (the common text) are laid over one by one, straight
    // from their masks: their sum would be each glyph's own coverage.
    const auto meet = [](const TRect& a, const TRect& b) {
        return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
    };
    // Glyphs laid left to right, each starting where the ones before it end, are apart at once.
    bool apart = true;
    for (int reached = std::numeric_limits<int>::min(); const TPlaced& p : placed) {
        if (p.mask->Width == 0) continue;
        if (p.x < reached) {
            apart = false;
            break;
        }
        reached = p.x + p.mask->Width;
    }
    if (!apart) {
        apart = placed.size() <= 64;
        for (size_t i = 0; apart && i < placed.size(); ++i) {
            if (placed[i].mask->Width == 0) continue;
            const TRect a = bounds(placed[i]);
            for (size_t j = i + 1; apart && j < placed.size(); ++j)
                if (placed[j].mask->Width != 0 && meet(a, bounds(placed[j]))) apart = false;
        }
    }
    if (apart) {
        for (const TPlaced& p : placed) {
            if (p.mask->Width == 0) continue;
            const TRect b = bounds(p);
            const TRect r{std::max(b.Left, area.Left), std::max(b.Top, area.Top),
                          std::min(b.Right, area.Right), std::min(b.Bottom, area.Bottom)};
            if (r.Left < r.Right && r.Top < r.Bottom)
                layOver(p.mask->Coverage.data(), p.mask->Width, p.x, p.y, r, p.mask);
        }
        return true;
    }
    // Otherwise the glyphs' coverage where they meet the area, added up as overlapping glyphs add.
    TRect inked{area.Right, area.Bottom, area.Left, area.Top};
    for (const TPlaced& p : placed) {
        if (p.mask->Width == 0) continue;
        inked.Left = std::min(inked.Left, p.x);
        inked.Top = std::min(inked.Top, p.y);
        inked.Right = std::max(inked.Right, p.x + p.mask->Width);
        inked.Bottom = std::max(inked.Bottom, p.y + p.mask->Height);
    }
    IntersectRect(inked, inked, area);
    if (IsRectEmpty(inked)) return true;
    const int width = inked.Width();
    static thread_local std::vector<uint8_t> coverage;
    coverage.assign(size_t(width) * size_t(inked.Height()), 0);
    for (const TPlaced& p : placed) {
        const TFontData::TGlyphMask& m = *p.mask;
        const int left = std::max(p.x, inked.Left), right = std::min(p.x + m.Width, inked.Right);
        const int top = std::max(p.y, inked.Top), bottom = std::min(p.y + m.Height, inked.Bottom);
        for (int row = top; row < bottom; ++row) {
            const uint8_t* from = m.Coverage.data() + size_t(row - p.y) * size_t(m.Width) + size_t(left - p.x);
            uint8_t* to = coverage.data() + size_t(row - inked.Top) * size_t(width) + size_t(left - inked.Left);
            for (int n = 0; n < right - left; ++n)
                to[n] = uint8_t(std::min(255, to[n] + from[n]));
        }
    }
    layOver(coverage.data(), width, inked.Left, inked.Top, inked, nullptr);
    return true;
}

} // namespace zorvy
