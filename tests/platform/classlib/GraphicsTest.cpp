/*
 * Checks the graphics layer through bitmaps and their canvases: transparent drawing, resizing,
 * saving and loading files, picture load errors, image lists with masks and disabled drawing, and
 * how pens, brushes and fonts reach the device context behind a canvas. The Graphics fixture adds
 * a scratch folder for files and a Pixel helper that reads a colour back through the canvas.
 * CanvasFonts adds a 20 × 20 bitmap and two fonts, one of size 8 and one of size 24.
 */
#include "ClassLibFixture.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/classlib/Bitmap.h"
#include "platform/classlib/ImageList.h"
#include "tests/platform/rtl/ScratchFolder.h"

#include <filesystem>
#include <fstream>

namespace zorvy::test {
namespace {

class Graphics : public ClassLibTest {
  protected:
    std::filesystem::path Temp(const std::string& name) { return scratch_.Path(name); }
    static TColor Pixel(TBitmap& b, int x, int y) { return b.GetCanvas()->GetPixel(x, y); }

  private:
    // Holds the files that the round-trip tests write; Temp names a path inside it.
    ScratchFolder scratch_{"zorvy-classlib"};
};

TEST_F(Graphics, ATransparentBitmapLeavesItsKeyColourUnpainted) {
    TBitmap sprite;
    sprite.SetSize(4, 4);
    sprite.GetCanvas()->GetBrush()->SetColor(clFuchsia);
    sprite.GetCanvas()->FillRect(Rect(0, 0, 4, 4));
    sprite.GetCanvas()->GetBrush()->SetColor(clRed);
    sprite.GetCanvas()->FillRect(Rect(1, 1, 3, 3));
    // The transparent colour is taken from the bottom-left pixel, which is fuchsia after the first
    // fill.
    sprite.SetTransparent(true);
    EXPECT_EQ(sprite.GetTransparentColor(), clFuchsia) << "the bottom-left pixel";

    TBitmap target;
    target.SetSize(8, 8);
    target.GetCanvas()->GetBrush()->SetColor(clBlue);
    target.GetCanvas()->FillRect(Rect(0, 0, 8, 8));
    // Drawn at 2,2: sprite pixel 0,0 (fuchsia) lands on 2,2 and leaves it blue. Pixels 1,1 and 2,2
    // are red, since FillRect excludes the right and bottom edges, and land on 3,3 and 4,4. Pixel
    // 3,3 is fuchsia, so 5,5 stays blue.
    target.GetCanvas()->Draw(2, 2, &sprite);
    EXPECT_EQ(Pixel(target, 2, 2), clBlue);
    EXPECT_EQ(Pixel(target, 3, 3), clRed);
    EXPECT_EQ(Pixel(target, 4, 4), clRed);
    EXPECT_EQ(Pixel(target, 5, 5), clBlue);

    // Without transparency the key colour is painted like any other colour.
    sprite.SetTransparent(false);
    target.GetCanvas()->Draw(2, 2, &sprite);
    EXPECT_EQ(Pixel(target, 2, 2), clFuchsia);
}

TEST_F(Graphics, BitmapsKeepTheirPixelsWhenResizedAndRoundTripThroughFiles) {
    TBitmap b;
    b.SetSize(3, 2);
    b.GetCanvas()->SetPixel(0, 0, clRed);
    b.GetCanvas()->SetPixel(2, 1, clLime);
    // Growing the bitmap keeps the existing pixels and fills the new area white.
    b.SetSize(5, 5);
    EXPECT_EQ(Pixel(b, 0, 0), clRed);
    EXPECT_EQ(Pixel(b, 2, 1), clLime);
    EXPECT_EQ(Pixel(b, 4, 4), clWhite);
    ASSERT_NE(b.ScanLine(4), nullptr);
    // A five-row bitmap has rows 0..4, so ScanLine(5) gives null.
    EXPECT_EQ(b.ScanLine(5), nullptr);

    // The format follows the file extension in either letter case, for both BMP and PNG.
    for (const char* name : {"a.bmp", "a.png", "b.PNG"}) {
        b.SaveToFile(Temp(name).string());
        TPicture picture;
        picture.LoadFromFile(Temp(name).string());
        ASSERT_NE(picture.GetGraphic(), nullptr) << name;
        EXPECT_EQ(picture.GetWidth(), 5) << name;
        EXPECT_EQ(Pixel(*picture.GetBitmap(), 0, 0), clRed) << name;
        EXPECT_EQ(Pixel(*picture.GetBitmap(), 2, 1), clLime) << name;
    }
}

TEST_F(Graphics, APictureThatCannotLoadKeepsWhatItHadAndSaysWhy) {
    TPicture picture;
    picture.GetBitmap()->SetSize(2, 2);
    // An unknown extension raises EInvalidOperation, while a truncated PNG and a missing file
    // raise EImageError.
    EXPECT_THROW(picture.LoadFromFile(Temp("x.unknown").string()), EInvalidOperation);
    {
        std::ofstream broken(Temp("broken.png"), std::ios::binary);
        broken << "\x89PNG\r\n\x1a\n truncated";
    }
    EXPECT_THROW(picture.LoadFromFile(Temp("broken.png").string()), EImageError);
    EXPECT_THROW(picture.LoadFromFile(Temp("missing.png").string()), EImageError);
    EXPECT_EQ(picture.GetWidth(), 2) << "nothing already loaded is lost";
    EXPECT_NE(TPicture::GraphicFilter().find("*.png"), std::string::npos);
}

TEST_F(Graphics, ImageListsSplitMaskAndDrawDisabledImages) {
    TImageList list(nullptr, 4, 4);
    TBitmap strip;
    strip.SetSize(8, 4);
    strip.GetCanvas()->GetBrush()->SetColor(clFuchsia);
    strip.GetCanvas()->FillRect(Rect(0, 0, 8, 4));
    strip.GetCanvas()->GetBrush()->SetColor(clRed);
    strip.GetCanvas()->FillRect(Rect(1, 1, 3, 3));
    strip.GetCanvas()->GetBrush()->SetColor(clBlue);
    strip.GetCanvas()->FillRect(Rect(5, 1, 7, 3));
    int changes = 0;
    TChangeLink link;
    link.OnChange = [&](TObject*) { ++changes; };
    list.RegisterChanges(&link);
    // The 8 × 4 strip splits into two 4 × 4 images with fuchsia as the mask. The first new index
    // is 0, and one change is signalled for the whole add.
    EXPECT_EQ(list.AddMasked(&strip, clFuchsia), 0);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(changes, 1);

    TBitmap target;
    target.SetSize(10, 10);
    target.GetCanvas()->GetBrush()->SetColor(clWhite);
    target.GetCanvas()->FillRect(Rect(0, 0, 10, 10));
    // Image 1 comes from strip columns 4..7. Its blue square at columns 5..6 lands at 1..2 on the
    // target, and its fuchsia border leaves the white showing.
    list.Draw(target.GetCanvas(), 0, 0, 1);
    EXPECT_EQ(Pixel(target, 1, 1), clBlue);
    EXPECT_EQ(Pixel(target, 0, 0), clWhite) << "masked";
    // Passing false draws image 0 disabled, so its red square comes out grey, with equal red,
    // green and blue.
    list.Draw(target.GetCanvas(), 5, 5, 0, false);
    const COLORREF grey = static_cast<COLORREF>(Pixel(target, 6, 6));
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_EQ(GetGValue(grey), GetBValue(grey)) << "a disabled image is drawn grey";
    // An out-of-range index draws without raising, while Delete of the same index raises
    // EInvalidOperation.
    list.Draw(target.GetCanvas(), 0, 0, 7);
    EXPECT_THROW(list.Delete(7), EInvalidOperation);
}

TEST_F(Graphics, CanvasObjectsReachTheContextWhenDrawing) {
    TBitmap b;
    b.SetSize(20, 20);
    TCanvas* c = b.GetCanvas();
    c->GetBrush()->SetColor(clWhite);
    c->FillRect(Rect(0, 0, 20, 20));
    c->GetPen()->SetColor(clRed);
    // A line from 0,10 to 20,10 colours row 10 and leaves row 9 white.
    c->MoveTo(0, 10);
    c->LineTo(20, 10);
    EXPECT_EQ(Pixel(b, 5, 10), clRed);
    EXPECT_EQ(Pixel(b, 5, 9), clWhite);
    // Text measures follow the selected font: four CJK characters are wider than two letters, and
    // a size-20 font is taller than 20 pixels.
    EXPECT_GT(c->TextWidth("开始过滤"), c->TextWidth("ab"));
    c->GetFont()->SetSize(20);
    EXPECT_GT(c->TextHeight("Qg"), 20);
    c->GetBrush()->SetColor(clLime);
    HDC dc = c->GetHandle();
    EXPECT_EQ(GetBkColor(dc), ColorToRGB(clLime)) << "the handle carries the canvas's brush colour";
}

// A bitmap's canvas and two fonts of different sizes for it.
class CanvasFonts : public Graphics {
  protected:
    CanvasFonts() {
        b.SetSize(20, 20);
        small.SetSize(8);
        large.SetSize(24);
    }
    TBitmap b;
    // b is declared before c, so it is built first and its canvas exists when c takes it.
    TCanvas* c = b.GetCanvas();
    TFont small, large;
};

// A canvas that is given a font measures and draws with it, whether or not it equals the one it had.
TEST_F(CanvasFonts, AssignedFontsReachTheCanvasWhetherEqualOrNot) {
    int changes = 0;
    // Counted beside the canvas's own handler, which must still hear of every change.
    TNotifyEvent canvasHandler = c->GetFont()->OnChange;
    // The wrapper counts each Assign, and it passes each change on to the saved handler.
    c->GetFont()->OnChange = [&](TObject* sender) {
        ++changes;
        if (canvasHandler) canvasHandler(sender);
    };
    c->GetFont()->Assign(&small);
    const int smallHeight = c->TextHeight("Qg");
    c->GetFont()->Assign(&large);
    const int largeHeight = c->TextHeight("Qg");
    EXPECT_GT(largeHeight, smallHeight);
    c->GetFont()->Assign(&large);
    EXPECT_EQ(c->TextHeight("Qg"), largeHeight) << "an equal font assigned again";
    // Only the colour differs from the current font, so the face is equal but the new colour must
    // still be taken.
    large.SetColor(clRed);
    c->GetFont()->Assign(&large);
    EXPECT_EQ(c->GetFont()->GetColor(), clRed) << "the colour is taken with an equal face";
    c->GetFont()->Assign(&small);
    EXPECT_EQ(c->TextHeight("Qg"), smallHeight);
    EXPECT_EQ(changes, 5) << "each assignment is a change";
}

// Setting a font equal to the canvas's own leaves it in use; a different one, or one set after other
// objects were put into the context directly, reaches the context as before.
TEST_F(CanvasFonts, FontsSetOnACanvasReachTheContext) {
    c->SetFont(&small);
    const int smallHeight = c->TextHeight("Qg");
    c->SetFont(&large);
    const int largeHeight = c->TextHeight("Qg");
    ASSERT_GT(largeHeight, smallHeight);
    // Setting an equal font again keeps the height measured before.
    c->SetFont(&large);
    EXPECT_EQ(c->TextHeight("Qg"), largeHeight) << "an equal font set again";
    HDC dc = c->GetHandle();
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), c->GetFont()->GetHandle());

    large.SetColor(clRed);
    c->SetFont(&large);
    // The handle is fetched after the font is set, and it carries the new font's text colour.
    EXPECT_EQ(GetTextColor(c->GetHandle()), ColorToRGB(clRed)) << "the colour of an equal face";

    // Objects put into the context by hand give way to the canvas's own once a font is set.
    for (HGDIOBJ foreign : {HGDIOBJ(small.GetHandle()), HGDIOBJ(GetStockObject(BLACK_PEN)),
                            HGDIOBJ(GetStockObject(BLACK_BRUSH))}) {
        // A foreign font, pen or brush is selected by hand. SetFont and a fresh GetHandle must put
        // all three of the canvas's own objects back.
        SelectObject(dc, foreign);
        c->SetFont(&large);
        dc = c->GetHandle();
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), c->GetFont()->GetHandle());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), c->GetPen()->GetHandle());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), c->GetBrush()->GetHandle());
    }
    c->SetFont(&small);
    EXPECT_EQ(c->TextHeight("Qg"), smallHeight);
}

} // namespace
} // namespace zorvy::test
