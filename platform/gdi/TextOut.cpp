// Text output and measuring: TextOut, ExtTextOut, tabbed text, alignment by the text-align mode, text
// metrics, extents and justification.
#include "platform/gdi/TextInternal.h"

#include <algorithm>
#include <cmath>

namespace zorvy {

namespace {

// A point on the surface held in doubles, since turning along the font's angle seldom lands on
// whole pixels.
struct TRunOrigin {
    double x;
    double y;
};

// Moves from the run's origin along its (possibly turned) baseline direction.
TRunOrigin Along(const TFontData& font, TRunOrigin o, double dx, double dy) {
    // The angle runs counter-clockwise while y grows downward. At 90 degrees a move of dx = 10
    // from (x, y) gives (x, y - 10), so the text reads upward.
    double a = font.angle * 3.14159265358979323846 / 180.0;
    double c = std::cos(a), s = std::sin(a);
    return {o.x + dx * c + dy * s, o.y - dx * s + dy * c};
}

// Draws text with its cell's top-left at origin (surface coordinates): background in OPAQUE mode,
// the glyphs, then underline and strike-out. Justification spreads its extra pixels over the blanks.
int OutputText(TDeviceContext& dc, TRunOrigin origin, std::string_view text, const TRect* clip) {
    TFontData& font = FontOf(dc);
    int breaks = dc.state.justifyBreaks;
    // The values come from SetTextJustification; with no breaks, the extra pixels are ignored.
    int extra = breaks > 0 ? dc.state.justifyExtra : 0;
    // The pixels added after the n-th blank: the first (extra mod breaks) blanks take one more.
    auto added = [&](int n) { return n < breaks ? extra / breaks + (n < extra % breaks ? 1 : 0) : 0; };
    int width = font.Width(text);
    int blanks = extra ? int(std::count(text.begin(), text.end(), ' ')) : 0;
    int total = width;
    // With extra 7 and 3 breaks the blanks get 3, 2 and 2 pixels, and any blanks past the third
    // get none, so the total grows by 7.
    for (int n = 0; n < blanks; ++n)
        total += added(n);
    // The background covers the justified width, so it reaches under the widened blanks.
    if (dc.state.bkMode == OPAQUE) FillRunBackground(dc, origin.x, origin.y, total, clip);
    if (!blanks) {
        DrawRun(dc, origin.x, origin.y, text, clip);
    } else {
        int pos = 0, seen = 0;
        size_t start = 0;
        // Each piece ends just after a blank and keeps it: "a b c" draws "a ", "b " and "c", each
        // moved along the baseline by the widths and extra pixels before it. A text ending in a
        // blank leaves an empty last piece, which draws nothing.
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != ' ') continue;
            size_t end = std::min(i + 1, text.size());
            std::string_view piece = text.substr(start, end - start);
            TRunOrigin o = Along(font, origin, pos, 0);
            DrawRun(dc, o.x, o.y, piece, clip);
            pos += font.Width(piece);
            if (i < text.size()) pos += added(seen++);
            start = end;
        }
    }
    // The cell's top lies tmAscent above the baseline. Underlines sit underlineTop below the
    // baseline and strike-outs strikeTop above it, both across the justified width.
    int ascent = font.metrics.tmAscent;
    // These flags are read only from a selected font object; without one, no line is drawn.
    if (dc.state.font && dc.state.font->logFont.lfUnderline)
        FillRunRect(
            dc, origin.x, origin.y,
            {0, ascent + font.underlineTop, total, ascent + font.underlineTop + font.underlineThickness},
            clip);
    if (dc.state.font && dc.state.font->logFont.lfStrikeOut)
        FillRunRect(dc, origin.x, origin.y,
                    {0, ascent - font.strikeTop, total, ascent - font.strikeTop + font.strikeThickness},
                    clip);
    return total;
}

// The cell origin for text output at logical (x, y) under the context's text alignment.
TRunOrigin AlignedOrigin(TDeviceContext& dc, int x, int y, int width) {
    TFontData& font = FontOf(dc);
    TPoint p = dc.ToSurface(TPoint{x, y});
    int align = dc.state.textAlign;
    double dx = 0, dy = 0;
    // The full mask is tested first so that a centred mode whose bits include TA_RIGHT's is not
    // taken as right-aligned. The halving is integer: a width of 7 moves the cell 3 pixels left.
    if ((align & TA_CENTER) == TA_CENTER)
        dx = -width / 2;
    else if (align & TA_RIGHT)
        dx = -width;
    // Baseline and bottom alignment move the cell's top up by the ascent or by the full height.
    // Along then applies both offsets along the turned baseline.
    if ((align & TA_BASELINE) == TA_BASELINE)
        dy = -font.metrics.tmAscent;
    else if (align & TA_BOTTOM)
        dy = -font.metrics.tmHeight;
    return Along(font, {double(p.X), double(p.Y)}, dx, dy);
}

int NextTabStop(int x, const int* stops, int count, int origin, int defaultStep) {
    int rel = x - origin;
    // A single positive stop repeats: with stops {40}, origin 0 and x 50, the next stop is 80.
    // Otherwise the first listed stop past x is taken (stops {30, 70} with x 45 give 70). Past the
    // last listed stop, stops fall every defaultStep from origin.
    if (count == 1 && stops[0] > 0) return origin + (rel / stops[0] + 1) * stops[0];
    for (int i = 0; i < count; ++i)
        if (stops[i] > rel) return origin + stops[i];
    return origin + (rel / defaultStep + 1) * defaultStep;
}

// Lays out text with tabs; calls draw(offset, piece) for every piece between tabs.
template <class F>
int TabbedExtent(TFontData& font, std::string_view text, const int* stops, int count, int origin, int start,
                 F&& draw) {
    // A null list counts as no stops, so every tab goes to the default step of eight average
    // character widths. max(step, 1) keeps a font whose average width is 0 from dividing by zero.
    if (count > 0 && !stops) count = 0;
    int step = 8 * font.metrics.tmAveCharWidth;
    int x = start;
    size_t begin = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\t') continue;
        std::string_view piece = text.substr(begin, i - begin);
        // draw gets the piece's offset from start, and is called for empty pieces too, as between
        // two tabs in a row.
        draw(x - start, piece);
        x += font.Width(piece);
        if (i < text.size()) x = NextTabStop(x, stops, count, origin, std::max(step, 1));
        begin = i + 1;
    }
    return x - start;
}

} // namespace

bool GetTextMetrics(HDC dc, TEXTMETRIC& metrics) {
    if (!dc) return false;
    metrics = FontOf(*dc).metrics;
    return true;
}

std::string GetTextFace(HDC dc) {
    return dc ? FontOf(*dc).family : std::string();
}

bool GetTextExtentPoint32(HDC dc, std::string_view text, TSize& size) {
    if (!dc) return false;
    TFontData& font = FontOf(*dc);
    size = {font.Width(text), font.metrics.tmHeight};
    return true;
}

bool GetTextExtentExPoint(HDC dc, std::string_view text, int maxExtent, int* fit, std::vector<int>* extents,
                          TSize& size) {
    if (!dc) return false;
    TFontData& font = FontOf(*dc);
    std::vector<int> local;
    // The widths go to the caller's vector when one is given, otherwise to a local one.
    std::vector<int>& perByte = extents ? *extents : local;
    font.Extents(text, perByte);
    size = {perByte.empty() ? 0 : perByte.back(), font.metrics.tmHeight};
    if (fit) {
        int n = 0;
        // fit is counted in bytes and ends after the last whole character whose right edge stays
        // within maxExtent. With per-byte widths {7, 14, 21} for "abc" and maxExtent 15, fit is 2.
        // The min keeps a character cut off at the end of text from reading past it.
        for (size_t i = 0; i < text.size();) {
            size_t len = size_t(CharLength(text, i));
            size_t last = std::min(i + len, text.size()) - 1;
            if (perByte[last] > maxExtent) break;
            i += len;
            n = int(i);
        }
        *fit = n;
    }
    return true;
}

int GetTextExtentBound(HDC dc, std::string_view text) {
    if (!dc) return -1;
    TFontData& font = FontOf(*dc);
    // Room for kerning and for rounding, for every character: far more than any pair of them takes.
    const int slack = 1 + font.metrics.tmHeight / 4;
    // The result is -1 when a character's lone advance says too little, or when a byte is not
    // valid UTF-8. With tmHeight 16 the slack is 5, so "ab" with advances 7 and 8 gives 25.
    int bound = 0;
    for (size_t i = 0; i < text.size();) {
        const int n = uint8_t(text[i]) < 0x80 ? 1 : CharLength(text, i);
        const int advance =
            n == 1 ? (uint8_t(text[i]) < 0x80 ? font.Advance(char32_t(text[i])) : -1) : font.Advance(DecodeChar(text, i));
        if (advance < 0) return -1;
        bound += advance + slack;
        i += size_t(n);
    }
    return bound;
}

bool TextOut(HDC dc, int x, int y, std::string_view text) {
    if (!dc) return false;
    TFontData& font = FontOf(*dc);
    OutputText(*dc, AlignedOrigin(*dc, x, y, font.Width(text)), text, nullptr);
    return true;
}

bool ExtTextOut(HDC dc, int x, int y, unsigned options, const TRect* r, std::string_view text) {
    if (!dc) return false;
    TRect clip;
    bool clipped = false;
    if (r) {
        clip = dc->ToSurface(*r);
        // The opaque rectangle is filled in surface coordinates even when text is empty, and
        // ETO_CLIPPED does not limit it.
        if (options & ETO_OPAQUE) {
            HBRUSH brush = CreateSolidBrush(dc->state.bkColor);
            FillSurfaceRect(*dc, clip, brush, false);
            DeleteObject(brush);
        }
        // Only ETO_CLIPPED limits the glyphs and the OPAQUE-mode background to r.
        clipped = options & ETO_CLIPPED;
    }
    if (text.empty()) return true;
    TFontData& font = FontOf(*dc);
    OutputText(*dc, AlignedOrigin(*dc, x, y, font.Width(text)), text, clipped ? &clip : nullptr);
    return true;
}

TSize TabbedTextOut(HDC dc, int x, int y, std::string_view text, const int* tabStops, int tabCount,
                    int tabOrigin) {
    if (!dc) return {};
    TFontData& font = FontOf(*dc);
    TPoint p = dc->ToSurface(TPoint{x, y});
    // The first pass only measures, so one background can span the whole width, including the gaps
    // that tabs open. The second pass draws each piece with the mode set to TRANSPARENT, so
    // OutputText paints no background of its own; the mode is restored afterwards. Pieces are
    // placed from x, with stops counted from tabOrigin.
    int width = TabbedExtent(font, text, tabStops, tabCount, tabOrigin, x, [](int, std::string_view) {});
    if (dc->state.bkMode == OPAQUE) FillRunBackground(*dc, p.X, p.Y, width, nullptr);
    int mode = dc->state.bkMode;
    dc->state.bkMode = TRANSPARENT;
    TabbedExtent(font, text, tabStops, tabCount, tabOrigin, x, [&](int offset, std::string_view piece) {
        OutputText(*dc, Along(font, {double(p.X), double(p.Y)}, offset, 0), piece, nullptr);
    });
    dc->state.bkMode = mode;
    return {width, font.metrics.tmHeight};
}

TSize GetTabbedTextExtent(HDC dc, std::string_view text, const int* tabStops, int tabCount) {
    if (!dc) return {};
    TFontData& font = FontOf(*dc);
    int width = TabbedExtent(font, text, tabStops, tabCount, 0, 0, [](int, std::string_view) {});
    return {width, font.metrics.tmHeight};
}

bool SetTextJustification(HDC dc, int extra, int breakCount) {
    if (!dc) return false;
    // A break count of 0 or less clears both values, which turns justification off.
    dc->state.justifyExtra = breakCount > 0 ? extra : 0;
    dc->state.justifyBreaks = std::max(breakCount, 0);
    return true;
}

} // namespace zorvy
