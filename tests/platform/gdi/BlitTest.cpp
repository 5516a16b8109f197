/*
 * Tests blitting between TSurface memory surfaces: raster operations that mix source, destination
 * and brush pattern, colour and monochrome conversions, stretching and mirroring, copies and
 * scrolls that overlap their own pixels, alpha blending, and device-independent bits in several
 * formats. Each test fills surfaces, draws through the GDI calls, then reads pixels back. At
 * answers a COLORREF, while Raw answers the stored word, whose byte order the pixel lambda
 * reproduces. Brushes, regions, bitmaps and contexts made inside a test are deleted before it
 * ends, and a selected object is put back before its own delete.
 */
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

namespace zorvy {
namespace {

using testing::TSurface;

TEST(GdiBlit, RasterOperationsCombineSourceDestinationAndPattern) {
    const COLORREF src = RGB(0xF0, 0x0F, 0x33), dst = RGB(0xCC, 0xAA, 0x0F), pat = RGB(0x81, 0x42, 0xFF);
    // A COLORREF keeps red in its low byte, while a stored pixel keeps red in bits 16 to 23, so
    // red and blue swap: RGB(0xF0, 0x0F, 0x33) is 0x00330FF0 and becomes 0x00F00F33.
    auto pixel = [](COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); };
    uint32_t S = pixel(src), D = pixel(dst), P = pixel(pat);
    struct TCase {
        const char* name;
        uint32_t rop;
        // The stored pixel each operation must leave; expressions built with ~ are masked to 24
        // bits because ~ also sets the top byte.
        uint32_t expect;
    } cases[] = {
        {"SRCCOPY", SRCCOPY, S},
        {"SRCPAINT", SRCPAINT, S | D},
        {"SRCAND", SRCAND, S & D},
        {"SRCINVERT", SRCINVERT, S ^ D},
        {"SRCERASE", SRCERASE, S & ~D & 0xFFFFFF},
        {"NOTSRCCOPY", NOTSRCCOPY, ~S & 0xFFFFFF},
        {"DSTINVERT", DSTINVERT, ~D & 0xFFFFFF},
        {"dest and not src", 0x00220326, D & ~S & 0xFFFFFF},
        {"MERGECOPY", MERGECOPY, P & S},
        {"PATCOPY", PATCOPY, P},
        {"PATINVERT", PATINVERT, P ^ D},
        {"BLACKNESS", BLACKNESS, 0},
        {"WHITENESS", WHITENESS, 0xFFFFFF},
        {"brush where source is black, else dest", 0x00B8074A, (S & D) | (~S & P)},
    };
    // The whole source holds src, so any 2x2 area read from it gives S.
    TSurface source(4, 4, src);
    for (const TCase& c : cases) {
        // A fresh destination for each case, so that no operation reads what an earlier case
        // wrote.
        TSurface dest(4, 4, dst);
        // The brush supplies P to the operations that use a pattern.
        HBRUSH brush = CreateSolidBrush(pat);
        HGDIOBJ old = SelectObject(dest.dc, brush);
        EXPECT_TRUE(BitBlt(dest.dc, 1, 1, 2, 2, source.dc, 0, 0, c.rop)) << c.name;
        SelectObject(dest.dc, old);
        DeleteObject(brush);
        EXPECT_EQ(dest.Raw(1, 1) & 0xFFFFFF, c.expect) << c.name;
        EXPECT_EQ(dest.Raw(2, 2) & 0xFFFFFF, c.expect) << c.name;
        // The blit covers (1,1) to (2,2) only, so the corners of the 4x4 destination must still
        // hold dst.
        EXPECT_EQ(dest.At(0, 0), dst) << c.name << ": outside the target";
        EXPECT_EQ(dest.At(3, 3), dst) << c.name << ": outside the target";
    }
}

TEST(GdiBlit, MonochromeConversionsUseTextAndBackgroundColours) {
    // Colour to monochrome: the source's background colour becomes white, everything else black.
    TSurface colour(4, 1, RGB(255, 0, 255));
    // Pixels 0 and 1 get a dark colour, while 2 and 3 stay magenta, which is the colour the next
    // line names as the source's background.
    colour.Fill(Rect(0, 0, 2, 1), RGB(10, 20, 30));
    HBITMAP mask = CreateBitmap(4, 1, 1, 1);
    HDC maskDc = CreateCompatibleDC(nullptr);
    SelectObject(maskDc, mask);
    SetBkColor(colour.dc, RGB(255, 0, 255));
    BitBlt(maskDc, 0, 0, 4, 1, colour.dc, 0, 0, SRCCOPY);
    // Black is stored as 0 and white as 0xFFFFFF, even in a bitmap of one bit per pixel.
    EXPECT_EQ(mask->Row(0)[0], 0u);
    EXPECT_EQ(mask->Row(0)[3], 0xFFFFFFu);
    // Monochrome to colour: black takes the text colour, white the background colour.
    TSurface out(4, 1);
    SetTextColor(out.dc, RGB(1, 2, 3));
    SetBkColor(out.dc, RGB(4, 5, 6));
    // The colours come from the destination context: black pixel 0 takes the text colour, and
    // white pixel 3 takes the background colour.
    BitBlt(out.dc, 0, 0, 4, 1, maskDc, 0, 0, SRCCOPY);
    EXPECT_EQ(out.At(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(out.At(3, 0), RGB(4, 5, 6));
    // A monochrome context makes monochrome compatible bitmaps.
    HBITMAP compatible = CreateCompatibleBitmap(maskDc, 2, 2);
    BITMAP info;
    GetObject(compatible, info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    DeleteObject(compatible);
    DeleteDC(maskDc);
    DeleteObject(mask);
}

TEST(GdiBlit, StretchMirrorAndOverlappingCopies) {
    TSurface src(2, 2);
    SetPixel(src.dc, 0, 0, RGB(255, 0, 0));
    SetPixel(src.dc, 1, 0, RGB(0, 255, 0));
    SetPixel(src.dc, 0, 1, RGB(0, 0, 255));
    SetPixel(src.dc, 1, 1, RGB(0, 0, 0));
    TSurface big(4, 4);
    // Doubling in both directions maps each source pixel onto a 2x2 block, so (1,1) comes from
    // source (0,0), (2,1) from (1,0), and (3,3) from (1,1).
    StretchBlt(big.dc, 0, 0, 4, 4, src.dc, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(big.At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(big.At(2, 1), RGB(0, 255, 0));
    EXPECT_EQ(big.At(3, 3), RGB(0, 0, 0));
    TSurface mirror(2, 2);
    // A width of -2 starting at x = 1 runs leftward, so destination x 1 gets source x 0 and
    // destination x 0 gets source x 1.
    StretchBlt(mirror.dc, 1, 0, -2, 2, src.dc, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(mirror.At(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(mirror.At(1, 0), RGB(255, 0, 0));

    // Copying a surface onto itself, shifted, reads the pixels as they were before the copy.
    TSurface strip(6, 1);
    for (int x = 0; x < 6; ++x)
        SetPixel(strip.dc, x, 0, RGB(uint8_t(x * 10), 0, 0));
    // A copy that ran left to right over its own source would spread pixel 0 along the whole row;
    // the checks want each x to hold the value that x - 1 had before.
    BitBlt(strip.dc, 1, 0, 5, 1, strip.dc, 0, 0, SRCCOPY);
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(strip.At(x, 0), RGB(uint8_t((x - 1) * 10), 0, 0));
    TRect update;
    // Moving everything one pixel left leaves x 5 with no source, and that column comes back as
    // the area to repaint.
    ScrollDC(strip.dc, -1, 0, nullptr, nullptr, &update);
    EXPECT_EQ(strip.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(update, Rect(5, 0, 6, 1));
}

// Scrolling moves the pixels in place: every direction, and a clip of two parts, so that one row
// holds two spans and a span may read where another one writes.
TEST(GdiBlit, ScrollingMovesEveryPixelFromWhereItWas) {
    constexpr int W = 7, H = 6;
    auto original = [](int x, int y) { return RGB(uint8_t(x * 30), uint8_t(y * 40), 5); };
    // The clip leaves column 3 out, so each row is split into two spans, [0,3) and [4,7).
    auto inClip = [](int x, int y) { return x >= 0 && x < W && x != 3 && y >= 0 && y < H; };
    // Moves of 3 and -3 take pixels from one span into the other across the gap, and the
    // single-axis moves repeat both directions.
    const int moves[][2] = {{1, 1}, {-1, -2}, {2, -1}, {-2, 1}, {0, 2}, {0, -1}, {3, 0}, {-3, 0}, {1, 0}, {2, 0}, {-2, 0}};
    for (const auto& move : moves) {
        const int dx = move[0], dy = move[1];
        SCOPED_TRACE(std::to_string(dx) + ", " + std::to_string(dy));
        TSurface s(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                SetPixel(s.dc, x, y, original(x, y));
        HRGN clip = CreateRectRgn(0, 0, 3, H);
        HRGN right = CreateRectRgn(4, 0, W, H);
        CombineRgn(clip, clip, right, RGN_OR);
        SelectClipRgn(s.dc, clip);
        EXPECT_TRUE(ScrollDC(s.dc, dx, dy, nullptr, nullptr, nullptr));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // A pixel changes only when both its place and its source lie in the clip. For
                // move (1,0), x 1 takes x 0, x 4 keeps its own value because x 3 is clipped, and x
                // 3 never changes.
                const bool moved = inClip(x, y) && inClip(x - dx, y - dy);
                EXPECT_EQ(s.At(x, y), moved ? original(x - dx, y - dy) : original(x, y)) << x << ", " << y;
            }
        // The clip is cleared before the regions are deleted, so the context does not hold a
        // deleted region.
        SelectClipRgn(s.dc, nullptr);
        DeleteObject(right);
        DeleteObject(clip);
    }
}

TEST(GdiBlit, AlphaBlendWithPerPixelAndConstantAlpha) {
    // Premultiplied source pixels: opaque red, half-transparent green, fully transparent.
    HBITMAP image = CreateBitmap(3, 1, 1, 32);
    // Alpha sits in the top byte and the colours are already multiplied by it: 0x80 green at alpha
    // 0x80 is a half-covered full green.
    image->Row(0)[0] = 0xFFFF0000;
    image->Row(0)[1] = 0x80008000;
    image->Row(0)[2] = 0x00000000;
    HDC src = CreateBitmapDC(image);
    TSurface dest(3, 1, RGB(0, 0, 255));
    // Result = source + destination × (255 − alpha) / 255. For pixel 1, green is 128, and blue is
    // 255 × 127 / 255 = 127.
    AlphaBlend(dest.dc, 0, 0, 3, 1, src, 0, 0, 3, 1, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    EXPECT_EQ(dest.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(dest.At(1, 0), RGB(0, 128, 127));
    EXPECT_EQ(dest.At(2, 0), RGB(0, 0, 255));
    TSurface faded(3, 1, RGB(0, 0, 0));
    AlphaBlend(faded.dc, 0, 0, 3, 1, src, 0, 0, 3, 1, {AC_SRC_OVER, 0, 0, AC_SRC_ALPHA});
    EXPECT_EQ(faded.Count(RGB(0, 0, 0)), 3) << "constant alpha 0 leaves the destination";
    TSurface constant(1, 1, RGB(0, 0, 0));
    // Without AC_SRC_ALPHA, only the constant 51 applies to the opaque red: 255 × 51 / 255 = 51
    // over black.
    AlphaBlend(constant.dc, 0, 0, 1, 1, src, 0, 0, 1, 1, {AC_SRC_OVER, 0, 51, 0});
    EXPECT_EQ(constant.At(0, 0), RGB(51, 0, 0));
    // A source width of 0 is refused.
    EXPECT_FALSE(AlphaBlend(constant.dc, 0, 0, 1, 1, src, 0, 0, 0, 1, {}));
    DeleteDC(src);
    DeleteObject(image);
}

TEST(GdiBlit, DeviceIndependentBitsRoundTripInEveryFormat) {
    TSurface s(5, 3);
    const COLORREF colours[3] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0)};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            SetPixel(s.dc, x, y, colours[(x + y) % 3]);
    // The stored pixels before any round trip, which each copy must give back.
    std::vector<uint32_t> original = s.bitmap->bits;
    for (int bits : {32, 24, 8, 4}) {
        // A positive height stores rows bottom-up, and a negative one stores them top-down.
        for (int height : {3, -3}) {
            BITMAPINFO info;
            info.biWidth = 5;
            info.biHeight = height;
            info.biBitCount = bits;
            // Room for three rows at the padded row size of this bit depth.
            std::vector<uint8_t> buffer(size_t(DIBRowBytes(5, bits)) * 3);
            EXPECT_EQ(GetDIBits(s.bitmap, info, buffer.data()), 3) << bits;
            HBITMAP copy = CreateDIBitmap(info, buffer.data());
            ASSERT_NE(copy, nullptr);
            // The copy's alpha byte is left out of the comparison.
            for (size_t i = 0; i < original.size(); ++i)
                ASSERT_EQ(copy->bits[i] & 0xFFFFFF, original[i])
                    << bits << " bits, height " << height << ", " << i;
            DeleteObject(copy);
        }
    }
    // Bottom-up rows start with the last row.
    BITMAPINFO info;
    info.biWidth = 5;
    info.biHeight = 3;
    std::vector<uint32_t> rows(15);
    GetDIBits(s.bitmap, info, rows.data());
    EXPECT_EQ(rows[0], s.Raw(0, 2));
    // Monochrome keeps only black and white.
    info.biBitCount = 1;
    std::vector<uint8_t> mono(size_t(DIBRowBytes(5, 1)) * 3);
    GetDIBits(s.bitmap, info, mono.data());
    EXPECT_EQ(info.palette.size(), 2u);
    // The description's width of 4 differs from the bitmap's 5, so no row is written.
    EXPECT_EQ(SetDIBits(s.bitmap, BITMAPINFO{4, 3, 32, {}}, rows.data()), 0) << "sizes must agree";
}

} // namespace
} // namespace zorvy
