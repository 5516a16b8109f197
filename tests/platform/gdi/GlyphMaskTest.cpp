// Text drawn from cached glyph coverage against cairo's own drawing of the same runs: every pixel,
// alpha byte included, over a background of noise, for faces, sizes, styles, scripts, colours, clips
// and the ways text is output.
#include "GdiTestSupport.h"
#include "platform/gdi/TextInternal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace zorvy {
namespace {

using testing::TSurface;

struct TTextCase {
    std::string face;
    int height;
    int weight;
    bool italic;
    bool underline;
    std::string text;
};

// Draws the case's text every way on a noise background: TextOut at whole and odd places, clipped
// ExtTextOut, DrawText in a narrow rectangle (breaks and an ellipsis), through a clip region of
// two parts, and in an opaque cell.
void DrawCase(TSurface& s, const TTextCase& c, COLORREF color) {
    std::mt19937 noise(7);
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            s.bitmap->Row(y)[x] = uint32_t(noise());
    LOGFONT lf;
    lf.lfHeight = c.height;
    lf.lfFaceName = c.face;
    lf.lfWeight = c.weight;
    lf.lfItalic = c.italic;
    lf.lfUnderline = c.underline;
    HFONT font = CreateFontIndirect(lf);
    HGDIOBJ old = SelectObject(s.dc, font);
    SetTextColor(s.dc, color);
    SetBkMode(s.dc, TRANSPARENT);
    TextOut(s.dc, 3, 2, c.text);
    TextOut(s.dc, -7, 37, c.text);
    const TRect clip = Rect(20, 70, 90, 84);
    ExtTextOut(s.dc, 11, 68, ETO_CLIPPED, &clip, c.text);
    TRect box = Rect(150, 0, 230, 120);
    DrawText(s.dc, c.text + " " + c.text, box, DT_WORDBREAK | DT_END_ELLIPSIS);
    const int saved = SaveDC(s.dc);
    IntersectClipRect(s.dc, 0, 100, 140, 140);
    ExcludeClipRect(s.dc, 30, 100, 45, 140);
    TextOut(s.dc, 5, 110, c.text);
    RestoreDC(s.dc, saved);
    SetBkMode(s.dc, OPAQUE);
    SetBkColor(s.dc, RGB(250, 240, 10));
    TextOut(s.dc, 240, 130, c.text);
    SelectObject(s.dc, old);
    DeleteObject(font);
}

TEST(GlyphMasks, TextDrawsTheSamePixelsAsCairo) {
    const std::vector<TTextCase> cases = {
        {"Tahoma", -11, FW_NORMAL, false, false, "2003-01-01"},
        {"Tahoma", -13, FW_BOLD, false, false, "AVAWAY fi ffl Wo."},
        {"Tahoma", -12, FW_NORMAL, true, true, "Italic overhangs f/j"},
        {"宋体", -12, FW_NORMAL, false, false, "第 12 行 01 04 12 20 28 33"},
        {"宋体", -17, FW_BOLD, true, false, "开始过滤，红球"},
        {"DejaVu Serif", -23, FW_NORMAL, false, false, "Tab\there, bad \xff byte"},
        {"DejaVu Sans Mono", -9, FW_NORMAL, false, false, "tiny 0123456789"},
        {"Tahoma", -40, FW_NORMAL, false, false, "Big gj"},
        // Glyphs whose inked pixels meet (kerned, slanted, combined) add their coverage.
        {"DejaVu Serif", -16, FW_NORMAL, true, false, "ffj //\\ AVA Ta\xcc\x81 o\xcc\x88\xcc\x81"},
        {"Tahoma", -12, FW_NORMAL, false, false, "\xe2\x80\x8b missing \xf4\x8f\xbf\xbf box \xf0\x9f\x98\x80"},
    };
    const COLORREF colors[] = {RGB(0, 0, 0), RGB(0, 0, 255), RGB(255, 255, 255), RGB(200, 120, 30)};
    for (const TTextCase& c : cases)
        for (COLORREF color : colors) {
            TSurface fast(320, 160), reference(320, 160);
            DrawRunsFromMasks = true;
            DrawCase(fast, c, color);
            DrawRunsFromMasks = false;
            DrawCase(reference, c, color);
            DrawRunsFromMasks = true;
            int differing = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < fast.Height(); ++y)
                for (int x = 0; x < fast.Width(); ++x)
                    if (fast.Raw(x, y) != reference.Raw(x, y) && differing++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
            EXPECT_EQ(differing, 0) << c.face << " " << c.height << " \"" << c.text << "\" colour " << color
                                    << ", first at " << firstX << "," << firstY;
        }
}

// Draws with a Tahoma font of the given height selected, the background left as it is.
template <class Draw> void WithTahoma(TSurface& s, int height, Draw draw) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfFaceName = "Tahoma";
    HFONT font = CreateFontIndirect(lf);
    HGDIOBJ old = SelectObject(s.dc, font);
    SetBkMode(s.dc, TRANSPARENT);
    draw();
    SelectObject(s.dc, old);
    DeleteObject(font);
}

// Draws twice, from the masks and through cairo, and compares every pixel.
template <class Draw> void ExpectTheSamePixelsAsCairo(int width, int height, Draw draw) {
    TSurface fast(width, height), reference(width, height);
    draw(fast);
    DrawRunsFromMasks = false;
    draw(reference);
    DrawRunsFromMasks = true;
    for (int y = 0; y < fast.Height(); ++y)
        for (int x = 0; x < fast.Width(); ++x)
            ASSERT_EQ(fast.Raw(x, y), reference.Raw(x, y)) << "at " << x << "," << y;
}

void FillRows(TSurface& s, int top, int bottom, uint32_t value) {
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < s.Width(); ++x) s.bitmap->Row(y)[x] = value;
}

// Cell after cell on plain backgrounds, as a grid paints: the background and the text colour change
// between cells (one background with its alpha byte set), and every cell matches cairo's drawing.
TEST(GlyphMasks, TextOnPlainBackgroundsOfChangingColours) {
    const uint32_t backs[] = {0x00FFFFFF, 0x00FFFFFF, 0x00316AC5, 0xFF808080, 0x00FFFFFF, 0x00F0F0F0};
    const COLORREF colors[] = {RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0),
                               RGB(200, 120, 30)};
    ExpectTheSamePixelsAsCairo(120, 120, [&](TSurface& s) {
        WithTahoma(s, -11, [&] {
            for (int i = 0; i < 6; ++i) {
                FillRows(s, i * 20, i * 20 + 20, backs[i]);
                SetTextColor(s.dc, colors[i]);
                TextOut(s.dc, 2, i * 20 + 3, "2024-02-29 13:45");
            }
        });
    });
}

// Plain bands a few rows high under one line of text: the glyphs' rows lie on one colour, then on
// another, so what a glyph paints over its background must follow the band it reaches.
TEST(GlyphMasks, TextAcrossBandsOfPlainColours) {
    const uint32_t bands[] = {0x00FFFFFF, 0x00316AC5, 0x00F0F0F0, 0x00000000};
    ExpectTheSamePixelsAsCairo(240, 32, [&](TSurface& s) {
        for (int y = 0; y < s.Height(); y += 3) FillRows(s, y, std::min(y + 3, s.Height()), bands[(y / 3) % 4]);
        WithTahoma(s, -24, [&] {
            SetTextColor(s.dc, RGB(200, 120, 30));
            TextOut(s.dc, 1, 1, "Wide 2024-02-29 il");
        });
    });
}

} // namespace
} // namespace zorvy
