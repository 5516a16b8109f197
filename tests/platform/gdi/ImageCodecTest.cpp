/*
 * Checks the image codec functions: PNG and JPEG saving and loading, BMP and ICO loading, format
 * detection, file reading and writing, and the EImageError raised on bad input. Each test builds
 * encoded bytes in memory, either through the save functions, through libjpeg directly or by hand
 * with the little-endian helpers, then passes them to a loader and reads back pixel words. In
 * those words red is bits 16 to 23, green 8 to 15, blue 0 to 7 and alpha the top byte. Every
 * loaded bitmap goes into a TBitmapHolder so that it is deleted even when an ASSERT leaves the
 * test early. The file test works in its own temporary directory and removes it at the end.
 */
#include "platform/gdi/Gdi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>

namespace zorvy {
namespace {

// Owns one bitmap and deletes it on destruction. The tests only construct holders in place and
// never copy them, so each bitmap is deleted exactly once.
struct TBitmapHolder {
    explicit TBitmapHolder(HBITMAP b) : bitmap(b) {}
    ~TBitmapHolder() { DeleteObject(bitmap); }
    HBITMAP bitmap;
};

// Fills a 32-bit bitmap so that red rises from 0 to 255 left to right, green from 0 to 255 top to
// bottom, blue is fixed at 0x40 and alpha stays 0. For example, with width 32, x = 16 gives red 16
// * 255 / 31 = 131. Width and height must each be at least 2, because each is divided by its size
// minus one.
HBITMAP Gradient(int width, int height) {
    HBITMAP b = CreateBitmap(width, height, 1, 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b->Row(y)[x] =
                uint32_t(x * 255 / (width - 1)) << 16 | uint32_t(y * 255 / (height - 1)) << 8 | 0x40;
    return b;
}

// Writes the low 16 bits of x as two bytes, least significant byte first, which is the byte order
// of BMP and ICO headers. The caller must leave room, since there is no bounds check beyond the
// vector's own indexing.
void Put16(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    v[at] = uint8_t(x);
    v[at + 1] = uint8_t(x >> 8);
}
// Writes 32 bits as two little-endian halves, low half first, so 0x11223344 becomes 44 33 22 11.
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    Put16(v, at, x & 0xFFFF);
    Put16(v, at + 2, x >> 16);
}

// A BMP file: 14-byte file header, 40-byte info header, palette, rows.
std::vector<uint8_t> BmpFile(int width, int height, int bits, const std::vector<uint32_t>& palette,
                             const std::vector<uint8_t>& rows) {
    // Pixel data starts after both headers and 4 bytes per palette entry. For example, a
    // two-colour palette puts it at 14 + 40 + 8 = 62.
    size_t bitsAt = 14 + 40 + palette.size() * 4;
    std::vector<uint8_t> f(bitsAt + rows.size(), 0);
    f[0] = 'B';
    f[1] = 'M';
    // Offset 2 holds the whole file size and offset 10 the start of the pixel data. The info
    // header size goes at 14, width at 18, height at 22 (positive means bottom-up rows), planes at
    // 26, bit depth at 28 and the colours used at 46. Every other field, compression included,
    // stays zero, which means uncompressed.
    Put32(f, 2, uint32_t(f.size()));
    Put32(f, 10, uint32_t(bitsAt));
    Put32(f, 14, 40);
    Put32(f, 18, uint32_t(width));
    Put32(f, 22, uint32_t(height));
    Put16(f, 26, 1);
    Put16(f, 28, uint32_t(bits));
    Put32(f, 46, uint32_t(palette.size()));
    for (size_t i = 0; i < palette.size(); ++i)
        Put32(f, 54 + 4 * i, palette[i]);
    // The rows are copied unchanged, so the caller must already have padded each row to a multiple
    // of four bytes.
    std::copy(rows.begin(), rows.end(), f.begin() + long(bitsAt));
    return f;
}

// A 3 x 2 image whose pixels cover full, half, zero and quarter alpha. Saving with alpha kept must
// give back identical words. The default save must force alpha to 0xFF and leave the colour bytes
// as they were, so fully transparent 0x00000000 comes back as opaque black.
TEST(GdiImageCodec, PngRoundTripsKeepAlphaOrWriteOpaquePixels) {
    TBitmapHolder image(CreateBitmap(3, 2, 1, 32));
    const uint32_t pixels[6] = {0xFF102030, 0x80800000, 0x00000000, 0xFFFFFFFF, 0x40004040, 0xFF000000};
    // Row-major bits take the six words directly: the first three are row 0 and the rest are row
    // 1.
    std::copy(pixels, pixels + 6, image.bitmap->bits.begin());
    std::vector<uint8_t> withAlpha = SavePng(image.bitmap, true);
    EXPECT_EQ(DetectImageFormat(withAlpha), TImageFormat::Png);
    TBitmapHolder back(LoadPng(withAlpha));
    EXPECT_EQ(back.bitmap->bits, image.bitmap->bits);

    // LoadImageData has to detect the PNG format by itself before decoding.
    TBitmapHolder opaque(LoadImageData(SavePng(image.bitmap)));
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(opaque.bitmap->bits[i] >> 24, 0xFFu) << i;
        EXPECT_EQ(opaque.bitmap->bits[i] & 0xFFFFFF, pixels[i] & 0xFFFFFF) << i;
    }
}

// A picture of one colour deflates to a small fraction of its size; the check that refuses files too
// short for their size must still take it.
TEST(GdiImageCodec, AHighlyCompressedPngStillLoads) {
    // A freshly created bitmap holds only zero words, so the PNG is one flat colour.
    TBitmapHolder image(CreateBitmap(2048, 1024, 1, 32));
    std::vector<uint8_t> png = SavePng(image.bitmap);
    // The file must be smaller than 1% of the pixel count, which here is 20971 bytes for 2,097,152
    // pixels.
    ASSERT_LT(png.size(), size_t(2048) * 1024 / 100);
    TBitmapHolder back(LoadPng(png));
    EXPECT_EQ(back.bitmap->width, 2048);
    // The last index is the bottom-right pixel. It has to come back as opaque black, which shows
    // the loader decoded the whole image rather than stopping partway.
    EXPECT_EQ(back.bitmap->bits[2048 * 1024 - 1], 0xFF000000u);
}

// JPEG is lossy, so this test compares the decoded image with the original by mean error rather
// than exact equality.
TEST(GdiImageCodec, JpegRoundTripIsCloseToTheOriginal) {
    TBitmapHolder image(Gradient(32, 24));
    std::vector<uint8_t> jpeg = SaveJpeg(image.bitmap, 95);
    EXPECT_EQ(DetectImageFormat(jpeg), TImageFormat::Jpeg);
    TBitmapHolder back(LoadJpeg(jpeg));
    ASSERT_EQ(back.bitmap->width, 32);
    ASSERT_EQ(back.bitmap->height, 24);
    // The decoded bitmap is 24-bit, so the alpha byte is left out of the comparison below.
    EXPECT_EQ(back.bitmap->bitsPerPixel, 24);
    // Sums the absolute difference of the blue, green and red bytes over every pixel. The check
    // below needs the mean over all 32 * 24 * 3 = 2304 samples to stay under 3, meaning a total
    // below 6912.
    long total = 0;
    for (size_t i = 0; i < image.bitmap->bits.size(); ++i)
        for (int shift : {0, 8, 16})
            total += std::abs(int((back.bitmap->bits[i] >> shift) & 0xFF) -
                              int((image.bitmap->bits[i] >> shift) & 0xFF));
    EXPECT_LT(double(total) / (32 * 24 * 3), 3.0);
}

// Each test case puts a known pattern into a file and checks that Row(0) is the top row of the
// picture, whatever the order of rows in the file.
TEST(GdiImageCodec, BmpFilesInEveryBitDepthLoadTopDown) {
    // 2 x 2, bottom-up rows padded to four bytes: bottom row blue, green; top row red, white.
    std::vector<uint8_t> rows24 = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
    TBitmapHolder b24(LoadBmp(BmpFile(2, 2, 24, {}, rows24)));
    EXPECT_EQ(b24.bitmap->Row(0)[0], 0xFF0000u);
    EXPECT_EQ(b24.bitmap->Row(0)[1], 0xFFFFFFu);
    EXPECT_EQ(b24.bitmap->Row(1)[0], 0x0000FFu);
    EXPECT_EQ(b24.bitmap->Row(1)[1], 0x00FF00u);

    // A 2 x 1 8-bit image: index bytes 1 and 0, padded to four bytes. The loader records depth 8
    // and keeps both palette entries, while the row word holds the looked-up colour 0x123456.
    std::vector<uint8_t> rows8 = {1, 0, 0, 0};
    TBitmapHolder b8(LoadBmp(BmpFile(2, 1, 8, {0x000000, 0x123456}, rows8)));
    EXPECT_EQ(b8.bitmap->bitsPerPixel, 8);
    EXPECT_EQ(b8.bitmap->Row(0)[0], 0x123456u);
    EXPECT_EQ(b8.bitmap->palette.size(), 2u);

    // With 1 bit per pixel, the top bit of the first byte is the leftmost pixel. So 0x80 gives
    // index 1 (white) at x 0 and index 0 (black) at x 1.
    std::vector<uint8_t> rows1 = {0x80, 0, 0, 0};
    TBitmapHolder b1(LoadBmp(BmpFile(2, 1, 1, {0x000000, 0xFFFFFF}, rows1)));
    EXPECT_EQ(b1.bitmap->bitsPerPixel, 1);
    EXPECT_EQ(b1.bitmap->Row(0)[0], 0xFFFFFFu);
    EXPECT_EQ(b1.bitmap->Row(0)[1], 0u);

    // In a 32-bit row, each pixel's four bytes are read as one little-endian word, including the
    // top byte. The second pixel's bytes 5, 6, 7, 8 therefore read as 0x08070605.
    std::vector<uint8_t> rows32 = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<uint8_t> top = BmpFile(2, 1, 32, {}, rows32);
    Put32(top, 22, uint32_t(-1)); // negative height: top-down rows
    TBitmapHolder b32(LoadImageData(top));
    EXPECT_EQ(b32.bitmap->Row(0)[1], 0x08070605u);
}

// Builds the icon by hand: a 6-byte directory header (type 1 at offset 2, one image at offset 4)
// and a 16-byte entry at offset 6 (width and height 2, data size at +8, data offset 22 at +12).
// The image follows at 22 as a 40-byte info header, two 8-byte colour rows and two 4-byte mask
// rows.
TEST(GdiImageCodec, IconsTakeTheirLargestImageWithItsMask) {
    // One 2 x 2 24-bit image whose AND mask makes the top-left pixel transparent.
    std::vector<uint8_t> f(6 + 16 + 40 + 2 * 8 + 2 * 4, 0);
    Put16(f, 2, 1);
    Put16(f, 4, 1);
    f[6] = 2;
    f[7] = 2;
    // The data size is everything after offset 22: 86 - 22 = 64 bytes.
    Put32(f, 6 + 8, uint32_t(f.size() - 22));
    Put32(f, 6 + 12, 22);
    Put32(f, 22, 40);
    Put32(f, 26, 2);
    // Icon images give twice the visible height in their header, because the colour rows are
    // followed by the same number of mask rows.
    Put32(f, 30, 4); // colour rows and mask rows
    Put16(f, 34, 1);
    Put16(f, 36, 24);
    // The colour rows start right after the info header, at 22 + 40 = 62.
    size_t colour = 62;
    // Pixel i lies in file row i / 2 and column i % 2. Byte +2 of its three is red, because the
    // pixels are stored blue, green, red. The value 200 is 0xC8, the byte expected in the checks
    // below.
    for (int i = 0; i < 4; ++i)
        f[colour + size_t((i / 2) * 8 + (i % 2) * 3 + 2)] = 200; // red everywhere
    // The mask rows follow the two 8-byte colour rows, at 62 + 16 = 78, and each mask row is
    // padded to 4 bytes.
    size_t mask = colour + 16;
    f[mask + 4] = 0x80; // second mask row is the top row: its first pixel is transparent
    TBitmapHolder icon(LoadIco(f));
    // The masked pixel reads as the zero word, fully transparent. Unmasked pixels come out opaque,
    // with alpha 0xFF.
    EXPECT_EQ(icon.bitmap->Row(0)[0], 0u);
    EXPECT_EQ(icon.bitmap->Row(0)[1], 0xFFC80000u);
    EXPECT_EQ(icon.bitmap->Row(1)[0], 0xFFC80000u);
}

// Each input below must make its loader throw EImageError with a non-empty message; returning a
// bitmap fails the case.
TEST(GdiImageCodec, CorruptOrTruncatedFilesRaiseClearErrors) {
    TBitmapHolder image(Gradient(16, 16));
    std::vector<uint8_t> png = SavePng(image.bitmap), jpeg = SaveJpeg(image.bitmap);
    std::vector<uint8_t> bmp = BmpFile(2, 2, 24, {}, std::vector<uint8_t>(16, 0));
    // Takes its vector by value, so each case gets a shortened copy and the original stays intact
    // for the other cases.
    auto cut = [](std::vector<uint8_t> v, size_t n) {
        v.resize(n);
        return v;
    };
    // XORs every third byte from the given offset with 0x5A. This damages the compressed data and
    // checksums while keeping the first bytes, so format detection still succeeds.
    auto flip = [](std::vector<uint8_t> v, size_t from) {
        for (size_t i = from; i < v.size(); i += 3)
            v[i] ^= 0x5A;
        return v;
    };
    std::vector<uint8_t> hugeBmp = bmp;
    // The width 0x7FFFFFFF leaves the header valid in form but claims far more pixels than 16
    // bytes of rows can hold.
    Put32(hugeBmp, 18, 0x7FFFFFFF);
    // 2^27 + 1 pixels of 32 bits: a row of 2^29 + 4 bytes, which in 32-bit arithmetic wraps to 4.
    std::vector<uint8_t> wideBmp = BmpFile(1, 1, 32, {}, std::vector<uint8_t>(64, 0));
    Put32(wideBmp, 18, (1u << 27) + 1);
    std::vector<uint8_t> lowestHeightBmp = bmp;
    // Read as a signed height this is INT_MIN, so its absolute value cannot be represented as an
    // int.
    Put32(lowestHeightBmp, 22, 0x80000000); // INT_MIN rows, top-down
    // A JPEG whose frame header claims 16000 x 16000 pixels, cut off soon after its scan starts.
    std::vector<uint8_t> hugeJpeg = jpeg;
    // Finds the baseline frame marker 0xFF 0xC0. After the two marker bytes, two length bytes and
    // one precision byte, the height sits big-endian at +5 and +6 and the width at +7 and +8. Both
    // are set to 16000.
    for (size_t i = 0; i + 8 < hugeJpeg.size(); ++i)
        if (hugeJpeg[i] == 0xFF && hugeJpeg[i + 1] == 0xC0) {
            hugeJpeg[i + 5] = hugeJpeg[i + 7] = 16000 >> 8;
            hugeJpeg[i + 6] = hugeJpeg[i + 8] = 16000 & 0xFF;
            break;
        }
    // Finds the start-of-scan marker 0xFF 0xDA and keeps only 40 bytes from it, so the scan data
    // ends almost at once.
    for (size_t i = 0; i + 1 < hugeJpeg.size(); ++i)
        if (hugeJpeg[i] == 0xFF && hugeJpeg[i + 1] == 0xDA) {
            hugeJpeg.resize(i + 40);
            break;
        }
    // These 22 bytes are exactly a directory header plus one entry, with no image data after them.
    std::vector<uint8_t> badIcon = {0, 0,  1, 0, 1, 0, 16, 16,   0,    0, 1,
                                    0, 32, 0, 0, 1, 0, 0,  0xFF, 0xFF, 0, 0};
    // Each case carries its own loader. The std::function takes a span, so a vector converts
    // implicitly when the loop calls it.
    struct TCase {
        const char* name;
        std::vector<uint8_t> data;
        std::function<HBITMAP(std::span<const uint8_t>)> load;
    } cases[] = {
        {"empty", {}, LoadImageData},
        {"unknown format", {1, 2, 3, 4, 5}, LoadImageData},
        {"truncated PNG", cut(png, png.size() / 2), LoadPng},
        {"corrupt PNG data", flip(png, 40), LoadPng},
        {"PNG header only", cut(png, 8), LoadPng},
        {"truncated JPEG", cut(jpeg, jpeg.size() / 2), LoadJpeg},
        {"JPEG marker only", {0xFF, 0xD8, 0xFF}, LoadJpeg},
        {"corrupt JPEG", flip(jpeg, 2), LoadJpeg},
        {"truncated BMP rows", cut(bmp, bmp.size() - 3), LoadBmp},
        {"truncated BMP header", cut(bmp, 20), LoadBmp},
        {"BMP of absurd size", hugeBmp, LoadBmp},
        {"BMP whose row size overflows 32 bits", wideBmp, LoadBmp},
        {"BMP of INT_MIN rows", lowestHeightBmp, LoadBmp},
        {"short JPEG claiming 16000 x 16000", hugeJpeg, LoadJpeg},
        {"icon pointing past its end", badIcon, LoadIco},
    };
    // A successful load is deleted before the failure is recorded. Any exception other than
    // EImageError escapes the loop and fails the test.
    for (const TCase& c : cases) {
        try {
            HBITMAP b = c.load(c.data);
            DeleteObject(b);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const EImageError& e) {
            EXPECT_FALSE(std::string(e.what()).empty()) << c.name;
        }
    }
}

// Selects how FlatJpeg encodes: several progressive scans, or one arithmetic-coded scan.
enum class TJpegCoding { Progressive, Arithmetic };

// A grey JPEG of one flat shade, made by libjpeg itself: progressive, or one arithmetic-coded scan.
std::vector<uint8_t> FlatJpeg(int width, int height, TJpegCoding coding) {
    // Uses the standard libjpeg compression sequence. The error manager has to be installed before
    // jpeg_create_compress. The colour space has to be set before jpeg_set_defaults, which in turn
    // has to come before progression or arithmetic coding is chosen.
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // jpeg_mem_dest allocates the output buffer and writes its address and length into out and
    // size. The bytes are copied into a vector and the buffer is released with free.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    if (coding == TJpegCoding::Progressive)
        jpeg_simple_progression(&info);
    else
        info.arith_code = TRUE;
    jpeg_start_compress(&info, TRUE);
    // Every sample is 128, so each decoded pixel is expected to read 0x808080 once alpha is masked
    // off.
    std::vector<JSAMPLE> row(size_t(width), 128);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> data(out, out + size);
    std::free(out);
    jpeg_destroy_compress(&info);
    return data;
}

// A progressive image is decoded whole before its first row: one far too short for the size it
// claims is refused from its header, while a flat one that compresses as far as it can still loads.
TEST(GdiImageCodec, AProgressiveJpegTooShortForItsSizeIsRefusedFromItsHeader) {
    // A flat 1024 x 1024 progressive image compresses very small but is still a legitimate file,
    // so it must load.
    std::vector<uint8_t> flat = FlatJpeg(1024, 1024, TJpegCoding::Progressive);
    TBitmapHolder loaded(LoadJpeg(flat));
    ASSERT_EQ(loaded.bitmap->width, 1024);
    ASSERT_EQ(loaded.bitmap->height, 1024);
    EXPECT_EQ(loaded.bitmap->Row(1023)[1023] & 0xFFFFFFu, 0x808080u);

    // The 16 x 16 file is much too short for the size it will claim.
    std::vector<uint8_t> huge = FlatJpeg(16, 16, TJpegCoding::Progressive);
    for (size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC2) { // the progressive frame header: 16000 x 16000
            huge[i + 5] = huge[i + 7] = 16000 >> 8;
            huge[i + 6] = huge[i + 8] = 16000 & 0xFF;
            break;
        }
    // The loader must refuse this file. The message check ties the refusal to the length check
    // rather than to some other failure.
    try {
        HBITMAP b = LoadJpeg(huge);
        DeleteObject(b);
        ADD_FAILURE() << "loaded";
    } catch (const EImageError& e) {
        EXPECT_NE(std::string(e.what()).find("too short for the image's size"), std::string::npos) << e.what();
    }
}

// An arithmetic-coded scan decodes zeros without a warning once its data ends: a flat image loads, one of
// 188 bytes whose frame claims 7176 x 30207 pixels is refused from its header instead of decoding every
// claimed row from nothing.
TEST(GdiImageCodec, AnArithmeticJpegWhoseDataEndsLongBeforeItsRowsIsRefused) {
    // A flat 40 x 200 arithmetic-coded image must still load. The check reads its bottom-right
    // pixel, row 199 and column 39.
    std::vector<uint8_t> flat = FlatJpeg(40, 200, TJpegCoding::Arithmetic);
    TBitmapHolder loaded(LoadJpeg(flat));
    ASSERT_EQ(loaded.bitmap->height, 200);
    EXPECT_EQ(loaded.bitmap->Row(199)[39] & 0xFFFFFFu, 0x808080u);

    const std::vector<uint8_t> bomb = {
        0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00,
        0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x10, 0x0a, 0x0e, 0xf4, 0x10, 0x0c, 0x0e, 0x0b, 0x0d,
        0x0e, 0x12, 0x11, 0x10, 0x13, 0x18, 0x28, 0x1a, 0x18, 0x16, 0x16, 0x18, 0x31, 0x23, 0x25, 0x1d, 0x28,
        0x3a, 0x33, 0x3d, 0x3c, 0x39, 0x33, 0x38, 0x37, 0x40, 0x48, 0x5c, 0x4e, 0x40, 0x44, 0x57, 0x45, 0x37,
        0x38, 0x50, 0x6d, 0x51, 0x57, 0x5f, 0x62, 0x67, 0x68, 0x67, 0x3e, 0x4d, 0x71, 0x79, 0x70, 0x64, 0x78,
        0x5c, 0x65, 0x67, 0x63, 0xff, 0xc9, 0x00, 0x0b, 0x08, 0x75, 0xff, 0x1c, 0x08, 0x01, 0x01, 0x11, 0x00,
        0xff, 0xc4, 0x00, 0x1f, 0x00, 0x00, 0x01, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x00, 0x01, 0x00,
        0x00, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0xff, 0xda, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3f, 0x00, 0xb0,
        0x9e, 0xb2, 0xb3, 0xb3, 0xb2, 0x9a, 0xea, 0x41, 0x94, 0x00, 0x3f, 0x00, 0xb0, 0x9e, 0xb2, 0xb3, 0xb3,
        0xb2, 0x9a, 0xea, 0x41, 0x94, 0x82, 0x36, 0x91, 0x82, 0x8e, 0x48, 0x03, 0x27, 0x1f, 0x95, 0x7f, 0xff,
        0xd9};
    // Refusing the file is not enough: the message must show it was refused for being too short
    // for its size.
    try {
        HBITMAP b = LoadJpeg(bomb);
        DeleteObject(b);
        ADD_FAILURE() << "loaded";
    } catch (const EImageError& e) {
        EXPECT_NE(std::string(e.what()).find("too short for the image's size"), std::string::npos) << e.what();
    }
}

// The first steps write and read real files. The last ones check each failing path: a file in a
// missing directory, a missing file, and a null bitmap.
TEST(GdiImageCodec, FilesAreWrittenWholeOrNotAtAll) {
    TBitmapHolder image(Gradient(4, 4));
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "zorvy-gdi-codec";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "picture.png").string();
    SavePngFile(image.bitmap, path);
    TBitmapHolder back(LoadImageFile(path));
    EXPECT_EQ(back.bitmap->width, 4);
    std::string jpegPath = (dir / "picture.jpg").string();
    SaveJpegFile(image.bitmap, jpegPath);
    EXPECT_EQ(DetectImageFormat(ReadImageFileBytes(jpegPath)), TImageFormat::Jpeg);
    EXPECT_THROW(SavePngFile(image.bitmap, (dir / "missing" / "x.png").string()), EImageError);
    // A failed save must not create the missing parent directory.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_THROW(LoadImageFile((dir / "none.png").string()), EImageError);
    EXPECT_THROW(SavePng(nullptr), EImageError);
    // Removes the directory tree, so later runs start from a fresh directory.
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace zorvy
