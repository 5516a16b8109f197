// Bit-block transfers between device contexts: BitBlt, StretchBlt, PatBlt and ScrollDC with the ternary
// raster operations, on a snapshot when source and destination overlap.
#include "platform/gdi/DcInternal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace zorvy {

namespace {

// A ternary raster-operation code carries its 8-bit truth table in bits 16 to 23, e.g. 0x00CC0020
// gives 0xCC.
uint8_t RopTable(uint32_t rop) {
    return uint8_t((rop >> 16) & 0xFF);
}
// Bit i of the table is the result for pattern (i&4), source (i&2) and destination (i&1). The
// table is shifted so that the source-set results face the source-clear ones; any difference means
// the source matters. 0xCC gives 0x33 against 0x00, so it uses the source; 0xF0 gives 0x30 against
// 0x30, so it does not.
bool UsesSource(uint8_t t) {
    return ((t >> 2) & 0x33) != (t & 0x33);
}
// Likewise, the pattern-set half is compared with the pattern-clear half: 0xF0 gives 0x0F against
// 0x00 and uses the pattern, while 0x55 gives 0x05 on both sides and does not.
bool UsesPattern(uint8_t t) {
    return ((t >> 4) & 0x0F) != (t & 0x0F);
}

// The common tables are taken straight; any other is built from its set bits.
uint32_t Rop3(uint8_t t, uint32_t p, uint32_t s, uint32_t d) {
    switch (t) {
    case 0xCC:
        return s;
    case 0xEE:
        return s | d;
    case 0x88:
        return s & d;
    case 0x66:
        return s ^ d;
    case 0x55:
        return ~d;
    case 0xF0:
        return p;
    case 0x00:
        return 0;
    case 0xFF:
        return 0xFFFFFFFF;
    default:
        break;
    }
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!((t >> i) & 1)) continue;
        // Each set bit i adds the term whose inputs equal its bits. For 0xC0, bits 6 and 7 give
        // p&s&~d and p&s&d, which together make p&s.
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return r;
}

// Source pixels as the destination sees them (monochrome and colour conversions applied).
class TSourcePixels {
  public:
    // The conversion colours are worked out once per blit, not once per pixel.
    TSourcePixels(TDeviceContext& dest, TDeviceContext& src) {
        srcMono_ = src.Mono();
        destMono_ = dest.Mono();
        fore_ = DrawnPixel(dest, dest.state.textColor);
        back_ = DrawnPixel(dest, dest.state.bkColor);
        srcBack_ = ColorToPixelValue(src.state.bkColor);
    }
    uint32_t Convert(uint32_t v) const {
        // A monochrome source pixel with any colour set becomes the destination's background, and
        // a clear one its text colour. Only the low 24 bits are looked at.
        if (srcMono_ && !destMono_) return (v & 0xFFFFFF) ? back_ : fore_;
        // Going to monochrome, only the source's background colour turns white; every other colour
        // turns black.
        if (!srcMono_ && destMono_) return (v & 0xFFFFFF) == srcBack_ ? 0xFFFFFF : 0;
        return v;
    }
    // With no conversion, whole rows may be copied unchanged.
    bool Plain() const { return srcMono_ == destMono_; }

  private:
    bool srcMono_, destMono_;
    uint32_t fore_, back_, srcBack_;
};

// Maps a destination coordinate to the source by nearest pixel; sizes may be negative (mirroring).
int MapCoordinate(int d, int destSize, int srcStart, int srcSize) {
    // Samples at the pixel's centre. f lies in [0,1), and the min keeps rounding from reaching n.
    double f = (d + 0.5) / std::abs(destSize);
    bool mirror = (destSize < 0) != (srcSize < 0);
    int n = std::abs(srcSize);
    int offset = std::min(int(f * n), n - 1);
    // With a negative source size, the span ends at srcStart: srcStart 10 and srcSize -3 cover 8
    // to 10.
    int base = srcSize < 0 ? srcStart + srcSize + 1 : srcStart;
    // Example: destSize 4, srcSize 2, d 3 gives f 0.875 and offset 1; with signs that differ, the
    // result is base + 0.
    return mirror ? base + n - 1 - offset : base + offset;
}

struct TBlitGeometry {
    TRect dest;      // surface rectangle of the destination
    TPoint srcStart; // surface point of the source's origin corner
    // The signed extents as given, for MapCoordinate; dest is already turned the right way round.
    int destW, destH, srcW, srcH;
    bool stretch;
};

template <class F>
void ForEachMappedPixel(TDeviceContext& dest, TDeviceContext* src, const TBlitGeometry& g, F&& f) {
    // With no source, f is handed 0 as the source pixel.
    TBitmapObject* sb = src ? src->Bitmap() : nullptr;
    ForEachVisible(dest, g.dest, [&](const TRect& part) {
        for (int y = part.Top; y < part.Bottom; ++y) {
            uint32_t* row = dest.Bitmap()->Row(y);
            if (!sb) {
                for (int x = part.Left; x < part.Right; ++x)
                    f(x, y, row[x], 0u);
                continue;
            }
            int sy = g.stretch ? MapCoordinate(y - g.dest.Top, g.destH, g.srcStart.Y, g.srcH)
                               : g.srcStart.Y + (y - g.dest.Top);
            // Source rows off the bitmap leave their destination row untouched.
            if (sy < 0 || sy >= sb->height) continue;
            const uint32_t* srcRow = sb->Row(sy);
            if (g.stretch) {
                for (int x = part.Left; x < part.Right; ++x) {
                    int sx = MapCoordinate(x - g.dest.Left, g.destW, g.srcStart.X, g.srcW);
                    if (sx >= 0 && sx < sb->width) f(x, y, row[x], srcRow[sx]);
                }
                continue;
            }
            // Unstretched: only the columns whose source lies on the source bitmap.
            int shift = g.srcStart.X - g.dest.Left;
            // Keeps x + shift within [0, width): with srcStart.X 5 and dest.Left 10, the shift is
            // -5 and x starts at 5 or later.
            int left = std::max(part.Left, -shift), right = std::min(part.Right, sb->width - shift);
            for (int x = left; x < right; ++x)
                f(x, y, row[x], srcRow[x + shift]);
        }
    });
}

// Plain copies of whole rows, the common case of painting a back buffer or a cached image.
void CopyRows(TDeviceContext& dest, TDeviceContext& src, const TBlitGeometry& g) {
    TBitmapObject* sb = src.Bitmap();
    ForEachVisible(dest, g.dest, [&](const TRect& part) {
        int shiftX = g.srcStart.X - g.dest.Left, shiftY = g.srcStart.Y - g.dest.Top;
        int left = std::max(part.Left, -shiftX), right = std::min(part.Right, sb->width - shiftX);
        int top = std::max(part.Top, -shiftY), bottom = std::min(part.Bottom, sb->height - shiftY);
        // An empty column range gives up the whole part; an empty row range simply runs no rows.
        if (left >= right) return;
        // 4 bytes a pixel. memcpy is used because Snapshot has put source and destination on
        // different bitmaps.
        for (int y = top; y < bottom; ++y)
            std::memcpy(dest.Bitmap()->Row(y) + left, sb->Row(y + shiftY) + left + shiftX,
                        size_t(right - left) * 4);
    });
}

TBlitGeometry Geometry(TDeviceContext& dest, int x, int y, int w, int h, TDeviceContext* src, int sx, int sy,
                       int sw, int sh) {
    TBlitGeometry g{};
    // A negative extent runs back from the given pixel, which it includes.
    TRect d{x, y, x + w, y + h};
    // Example: x 10 and w -3 give Left 8 and Right 11, that is pixels 8 to 10.
    if (w < 0) d = {x + w + 1, d.Top, x + 1, d.Bottom};
    if (h < 0) d = {d.Left, y + h + 1, d.Right, y + 1};
    g.dest = dest.ToSurface(d);
    g.destW = w;
    g.destH = h;
    g.srcW = sw;
    g.srcH = sh;
    // Only the source's origin corner is converted; the signs of its extents travel in srcW and
    // srcH.
    if (src) g.srcStart = src->ToSurface(TPoint{sx, sy});
    // Equal sizes of opposite sign count as a stretch, so that mirroring goes through
    // MapCoordinate.
    g.stretch = w != sw || h != sh;
    return g;
}

// A copy of the source pixels, for blits whose source and destination share a bitmap.
struct TSourceSnapshot {
    std::unique_ptr<TDeviceContext> dc;
    HBITMAP copy = nullptr;
    ~TSourceSnapshot() {
        if (copy) DeleteObject(copy);
    }
};

TDeviceContext* Snapshot(TDeviceContext& dest, TDeviceContext* src, TSourceSnapshot& snapshot) {
    // A source on a bitmap of its own is read in place.
    if (!src || src->Bitmap() != dest.Bitmap()) return src;
    TBitmapObject* b = src->Bitmap();
    snapshot.copy = CreateBitmap(b->width, b->height, 1, b->bitsPerPixel);
    // The new bitmap takes the source's bits before any pixel is written, so reads see the picture
    // as it was before the blit.
    snapshot.copy->bits = b->bits;
    snapshot.dc.reset(CreateBitmapDC(snapshot.copy, src->origin));
    snapshot.dc->state = src->state;
    // The state is taken from the source; without this line, the state would still name the shared
    // bitmap.
    snapshot.dc->state.bitmap = snapshot.copy;
    return snapshot.dc.get();
}

bool Blit(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, uint32_t rop) {
    // Zero extents fail; negative ones are accepted and mirror.
    if (!dest || !dest->Bitmap() || w == 0 || h == 0) return false;
    uint8_t t = RopTable(rop);
    bool usesSource = UsesSource(t);
    // A source is required only when the table reads one.
    if (usesSource && (!src || !src->Bitmap() || !src->Bitmap()->Valid() || sw == 0 || sh == 0)) return false;
    TSourceSnapshot snapshot;
    TDeviceContext* source = usesSource ? Snapshot(*dest, src, snapshot) : nullptr;
    TBlitGeometry g = Geometry(*dest, x, y, w, h, source, sx, sy, sw, sh);
    // Without a source, rows go through the plain, unstretched path.
    if (!usesSource) g.stretch = false;
    TBrushObject* brush = dest->state.brush.get();
    bool usesPattern = UsesPattern(t) && brush;
    // When no brush is selected, the pattern is never read, but a black stock brush is still
    // needed to build it.
    TBrushPixels pattern(*dest, brush ? brush : static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (!usesSource) {
        ForEachMappedPixel(*dest, nullptr, g, [&](int px, int py, uint32_t& d, uint32_t) {
            uint32_t p = 0;
            // Where the pattern has no pixel, the destination is kept.
            if (usesPattern && !pattern.At(px, py, p)) return;
            // Inverting operations set the top byte, which is cleared here.
            d = Rop3(t, p, 0, d) & 0xFFFFFF;
        });
        return true;
    }
    TSourcePixels sourcePixels(*dest, *source);
    bool copy = t == 0xCC;
    if (copy && !g.stretch && sourcePixels.Plain()) {
        CopyRows(*dest, *source, g);
        return true;
    }
    ForEachMappedPixel(*dest, source, g, [&](int px, int py, uint32_t& d, uint32_t s) {
        s = sourcePixels.Convert(s);
        if (copy) {
            // A copy keeps the converted source's top byte, without masking.
            d = s;
            return;
        }
        uint32_t p = 0;
        // Where the pattern has no pixel, the destination stands in for it.
        if (usesPattern && !pattern.At(px, py, p)) p = d;
        d = Rop3(t, p, s, d) & 0xFFFFFF;
    });
    return true;
}

float ClampRoundChannel(float x) {
    // Rounds to the nearest value; anything from 255 up is held at 255.
    return x >= 255.0f ? 255.0f : std::nearbyint(x);
}

} // namespace

bool BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, uint32_t rop) {
    // Equal extents, so there is no stretch unless mirroring is asked for.
    return Blit(dest, x, y, width, height, src, srcX, srcY, width, height, rop);
}

bool StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, uint32_t rop) {
    return Blit(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop);
}

bool PatBlt(HDC dest, int x, int y, int width, int height, uint32_t rop) {
    if (UsesSource(RopTable(rop))) return false;
    // A PatBlt has no source to offer.
    return Blit(dest, x, y, width, height, nullptr, 0, 0, width, height, rop);
}

bool AlphaBlend(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, BLENDFUNCTION blend) {
    // Only positive extents and the source-over operation are accepted.
    if (!dest || !dest->Bitmap() || !src || !src->Bitmap() || !src->Bitmap()->Valid() || width <= 0 ||
        height <= 0 || srcWidth <= 0 || srcHeight <= 0 || blend.BlendOp != AC_SRC_OVER)
        return false;
    TSourceSnapshot snapshot;
    TDeviceContext* source = Snapshot(*dest, src, snapshot);
    TBlitGeometry g = Geometry(*dest, x, y, width, height, source, srcX, srcY, srcWidth, srcHeight);
    const float c = blend.SourceConstantAlpha / 255.0f;
    const bool perPixel = blend.AlphaFormat & AC_SRC_ALPHA;
    ForEachMappedPixel(*dest, source, g, [&](int, int, uint32_t& d, uint32_t s) {
        // Example: constant 255 and per-pixel alpha 128 give c 1 and e about 0.498, so source 200
        // over destination 100 yields 249.8, rounded to 250. All four bytes, alpha included, are
        // blended.
        float e = perPixel ? 1.0f - (c * float(s >> 24)) / 255.0f : 1.0f - c;
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            float sc = float((s >> shift) & 0xFF), dc = float((d >> shift) & 0xFF);
            out |= uint32_t(ClampRoundChannel(c * sc + e * dc)) << shift;
        }
        d = out;
    });
    return true;
}

bool ScrollDC(HDC dc, int dx, int dy, const TRect* scrollRect, const TRect* clipRect, TRect* updateRect) {
    if (!dc || !dc->Bitmap() || !dc->Bitmap()->Valid()) return false;
    TRect area;
    if (scrollRect)
        area = dc->ToSurface(*scrollRect);
    else
        area = dc->Visible().Box();
    TRegion limit = dc->Visible();
    if (clipRect) limit = limit.Intersect(dc->ToSurface(*clipRect));
    TRegion source = limit.Intersect(area);
    TRegion moved = source;
    moved.Offset(dx, dy);
    // Pixels moved outside the limit are dropped.
    TRegion target = moved.Intersect(limit);
    TBitmapObject* bitmap = dc->Bitmap();
    // Moved in place, each row span before any span that reads where it writes: rows against the
    // direction of the move, spans of one row likewise. No copy of the whole surface per scroll.
    struct Span {
        int Y, Left, Right;
    };
    std::vector<Span> spans;
    for (const TRect& r : target.Rects())
        for (int y = r.Top; y < r.Bottom; ++y)
            spans.push_back({y, r.Left, r.Right});
    std::sort(spans.begin(), spans.end(), [dx, dy](const Span& a, const Span& b) {
        // When moving down, the bottom rows are written first, so the rows above that they read
        // are not yet overwritten; spans on one row follow the same rule for dx. memmove covers
        // overlap within a span.
        if (a.Y != b.Y) return dy > 0 ? a.Y > b.Y : a.Y < b.Y;
        return dx > 0 ? a.Left > b.Left : a.Left < b.Left;
    });
    for (const Span& span : spans)
        std::memmove(bitmap->Row(span.Y) + span.Left, bitmap->Row(span.Y - dy) + (span.Left - dx),
                     size_t(span.Right - span.Left) * 4);
    if (updateRect) {
        // The part of the source left uncovered, as a bounding box turned back into device
        // coordinates; an empty box is returned unchanged.
        TRect box = source.Subtract(target).Box();
        if (!IsRectEmpty(box)) OffsetRect(box, -dc->DX(), -dc->DY());
        *updateRect = box;
    }
    return true;
}

} // namespace zorvy
