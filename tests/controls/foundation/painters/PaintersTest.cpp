/*
 * Checks the look-and-feel painters in two ways: pure geometry helpers that are called directly,
 * and drawing calls that paint onto small TPaintSurface bitmaps whose pixels, character-mapped
 * rows or ink bounds are then compared. The Painters fixture initialises the foundation units for
 * each test, finalises them afterwards, and keeps a headless display and the shared instances of
 * the five painters. Most surfaces start in a colour no painter uses here, such as red or blue, so
 * untouched pixels stand apart from painted ones. The WinXP and Office11 theme tests install a
 * TFakeThemeBinding and check the calls it logs or the scheme it reports.
 */
#include "controls/foundation/graphics/ColorBlend.h"
#include "controls/foundation/lookandfeel/Office11Colors.h"
#include "controls/foundation/painters/Office11Painter.h"
#include "controls/foundation/painters/PainterResources.h"
#include "controls/foundation/painters/WinXPPainter.h"
#include "controls/foundation/services/FoundationUnits.h"
#include "platform/display/HeadlessDisplay.h"
#include "tests/controls/foundation/graphics/PaintSurface.h"
#include "tests/controls/foundation/lookandfeel/FakeThemeBinding.h"

#include <gtest/gtest.h>

namespace zorvy::test {
namespace {

class Painters : public ::testing::Test {
  protected:
    // Each TEST_F runs between one InitializeFoundationUnits call and one FinalizeFoundationUnits
    // call, because the destructor ends what the constructor began.
    Painters() { InitializeFoundationUnits(); }
    ~Painters() override { FinalizeFoundationUnits(); }
    THeadlessDisplay display;
    const TcxCustomLookAndFeelPainter* standard = TcxStandardLookAndFeelPainter::Instance();
    const TcxCustomLookAndFeelPainter* flat = TcxFlatLookAndFeelPainter::Instance();
    const TcxCustomLookAndFeelPainter* ultraFlat = TcxUltraFlatLookAndFeelPainter::Instance();
    const TcxCustomLookAndFeelPainter* office11 = TcxOffice11LookAndFeelPainter::Instance();
    const TcxCustomLookAndFeelPainter* winXP = TcxWinXPLookAndFeelPainter::Instance();
};

// ColorToRGB turns a TColor, including a system colour such as clBtnFace, into the COLORREF that
// TPaintSurface::At returns, so the expectations compare like with like.
COLORREF Rgb(TColor c) {
    return ColorToRGB(c);
}

// An empty subclass, so the defaults of the base painter class can be measured without any
// look-and-feel override.
class TBasePainter : public TcxCustomLookAndFeelPainter {};

TEST(PainterGeometry, ArrowTriangles) {
    // In all three calls below, p[1] is the apex and p[0] and p[2] are the ends of the base.
    TPoint p[3];
    // 15 x 15, down: size (15 - 1) div 4 + 1 = 4, base 7, x0 = (15 - 7) div 2 = 4, y0 = MulDiv(11, 1, 2) = 6.
    TcxCustomLookAndFeelPainter::ComputeArrowTriangle(Rect(0, 0, 15, 15), p, arDown, true);
    // The base runs from x 4 to x 10 (7 pixels) on row 6, and the apex lies size - 1 = 3 rows
    // lower, at (7, 9).
    EXPECT_EQ(p[2], Point(4, 6));
    EXPECT_EQ(p[0], Point(10, 6));
    EXPECT_EQ(p[1], Point(7, 9));
    // 20 x 10 squared to (5, 0, 15, 10); size 3, base 5; apex at column (5 + 15 - 1) div 2 = 9,
    // row MulDiv(10 - 3, 1, 2) = 4 (halves away from zero).
    TcxCustomLookAndFeelPainter::ComputeArrowTriangle(Rect(0, 0, 20, 10), p, arUp, true);
    EXPECT_EQ(p[1], Point(9, 4));
    // The base lies size - 1 = 2 rows below the apex, on row 6, and spans x 7 to 11, which is 5
    // pixels.
    EXPECT_EQ(p[0], Point(7, 6));
    EXPECT_EQ(p[2], Point(11, 6));
    // Right: size (10 - 1) div 4 + 1 = 3 on the squared rectangle, base 5 rows from MulDiv(10 - 5, 1, 2) = 3.
    TcxCustomLookAndFeelPainter::ComputeArrowTriangle(Rect(0, 0, 10, 10), p, arRight, false);
    // The base stands in column 3 and covers rows 3 to 7; the apex is 2 columns to the right, at
    // (5, 5).
    EXPECT_EQ(p[0], Point(3, 3));
    EXPECT_EQ(p[1], Point(5, 5));
    EXPECT_EQ(p[2], Point(3, 7));
}

TEST(PainterGeometry, HeaderHeightsAndSectionWidths) {
    TBasePainter base;
    // For a font height of 13 the base painter answers 13 + 4 = 17, and the standard painter adds
    // 2 more to give 19.
    EXPECT_EQ(base.CalcHeaderHeight(13), 17);
    EXPECT_EQ(TcxStandardLookAndFeelPainter::Instance()->CalcHeaderHeight(13), 19);
    EXPECT_EQ(base.GetSortingMarkAreaSize().X, 16);
    EXPECT_EQ(TcxUltraFlatLookAndFeelPainter::Instance()->GetSortingMarkAreaSize(), Point(16, 8));
    // A 1 x 1 surface is enough, because only the canvas's text measurement is used.
    TPaintSurface s(1, 1);
    const int text = s.Canvas()->MeasureTextWidth("期号");
    // With left and right borders the section width is the text width plus 4; with only the left
    // border, the test below expects one pixel more.
    EXPECT_EQ(TcxStandardLookAndFeelPainter::Instance()->CalcHeaderSectionWidth(
                  s.Canvas(), cxBorder(bLeft) | cxBorder(bRight), "期号", nullptr),
              text + 4);
    EXPECT_EQ(TcxStandardLookAndFeelPainter::Instance()->CalcHeaderSectionWidth(s.Canvas(), cxBorder(bLeft),
                                                                                "期号", nullptr),
              text + 5);
}

TEST_F(Painters, DownTriangleOnAFourteenPixelRectangleIsSevenWideAndFourHigh) {
    TPaintSurface s(14, 14);
    standard->DrawDownTriangle(s.Canvas(), Rect(0, 0, 14, 14), clBlack);
    // Ink bounds cover only painted pixels, so they equal the triangle: (14 - 1) div 4 + 1 = 4
    // rows high and 2 * 4 - 1 = 7 wide.
    const TRect ink = s.InkBounds();
    EXPECT_EQ(ink.Width(), 7);
    EXPECT_EQ(ink.Height(), 4);
}

// Arrows are solid triangles: in a 15 x 15 rectangle, size 4 with a base of 7 (corners as in
// PainterGeometry.ArrowTriangles), one unbroken run per row or column, 1, 3, 5, 7 pixels long.
TEST_F(Painters, ArrowTrianglesAreSolidInEveryDirection) {
    // Rows holds the expected 7 x 7 window for each direction, with '#' for black and '.' for
    // white.
    struct TCase {
        TcxArrowDir Direction;
        std::vector<std::string> Rows; // rows 4 to 10, columns 4 to 10
    };
    const TCase cases[] = {
        {arUp, {".......", ".......", "...#...", "..###..", ".#####.", "#######", "......."}},
        {arDown, {".......", ".......", "#######", ".#####.", "..###..", "...#...", "......."}},
        {arLeft, {"....#..", "...##..", "..###..", ".####..", "..###..", "...##..", "....#.."}},
        {arRight, {".#.....", ".##....", ".###...", ".####..", ".###...", ".##....", ".#....."}},
    };
    for (const TCase& c : cases) {
        TPaintSurface s(15, 15);
        standard->DrawTriangleArrow(s.Canvas(), Rect(0, 0, 15, 15), c.Direction, clBlack);
        std::vector<std::string> rows;
        for (int y = 4; y <= 10; ++y)
            rows.push_back(s.Row(y, {{RGB(0, 0, 0), '#'}, {RGB(255, 255, 255), '.'}}).substr(4, 7));
        // The direction is streamed as an int, so a failure names the case that broke.
        EXPECT_EQ(rows, c.Rows) << "direction " << int(c.Direction);
    }
}

// Arrows drawn one after another in many cells: the same arrow lands whole wherever it is drawn, and a
// smaller one drawn next is not given the rows of the one before.
TEST_F(Painters, ArrowsKeepTheirRowsWhereverTheyAreDrawn) {
    // These are the four rows of the 15 x 15 down arrow from its base row 6, as traced in
    // PainterGeometry.ArrowTriangles.
    const std::vector<std::string> down15 = {"#######", ".#####.", "..###..", "...#..."};
    const std::vector<std::string> down7 = {"###", ".#."}; // size (7 - 1) div 4 + 1 = 2, base 3
    TPaintSurface s(60, 20);
    // Reads a width x height block of the surface as strings, using the same black and white
    // mapping as the test above.
    const auto rows = [&](int left, int top, int width, int height) {
        std::vector<std::string> found;
        for (int y = top; y < top + height; ++y)
            found.push_back(s.Row(y, {{RGB(0, 0, 0), '#'}, {RGB(255, 255, 255), '.'}})
                                .substr(size_t(left), size_t(width)));
        return found;
    };
    standard->DrawTriangleArrow(s.Canvas(), Rect(0, 0, 15, 15), arDown, clBlack);
    // This arrow is shifted by (20, 3), so its rows start at (4 + 20, 6 + 3) = (24, 9).
    standard->DrawTriangleArrow(s.Canvas(), Rect(20, 3, 35, 18), arDown, clBlack);
    // On the 7 x 7 cell the base of 3 starts at x 40 + (7 - 3) div 2 = 42, and the top row is
    // MulDiv(7 - 2, 1, 2) = 3, with the half rounded away from zero.
    standard->DrawTriangleArrow(s.Canvas(), Rect(40, 0, 47, 7), arDown, clBlack);
    EXPECT_EQ(rows(4, 6, 7, 4), down15);
    EXPECT_EQ(rows(24, 9, 7, 4), down15);
    EXPECT_EQ(rows(42, 3, 3, 2), down7);
    // Each large arrow inks 7 + 5 + 3 + 1 = 16 pixels and the small one 3 + 1 = 4, so any other
    // black pixel shows a stray draw.
    int inked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            inked += s.At(x, y) == RGB(0, 0, 0);
    EXPECT_EQ(inked, 2 * 16 + 4) << "nothing drawn beside the three arrows";
}

TEST_F(Painters, AStandardDefaultButtonHasThreeRingsAndANormalOneTwo) {
    // The red background marks every pixel that DrawButtonEdges leaves alone.
    TPaintSurface s(20, 12, clRed);
    standard->DrawButtonEdges(s.Canvas(), Rect(0, 0, 20, 12), cxbsDefault);
    // Row 5 cuts across the left and right edges: the outer ring is black on both sides, the
    // second ring is highlight and dark shadow, and the third is 3D light and shadow.
    EXPECT_EQ(s.At(0, 5), RGB(0, 0, 0));
    EXPECT_EQ(s.At(19, 5), RGB(0, 0, 0));
    EXPECT_EQ(s.At(1, 5), Rgb(clBtnHighlight));
    EXPECT_EQ(s.At(18, 5), Rgb(cl3DDkShadow));
    EXPECT_EQ(s.At(2, 5), Rgb(cl3DLight));
    EXPECT_EQ(s.At(17, 5), Rgb(clBtnShadow));
    EXPECT_EQ(s.At(3, 5), RGB(255, 0, 0)) << "content starts 3 pixels in";
    EXPECT_EQ(standard->GetButtonEdgeWidth(cxbsDefault), 3);
    // A normal button drops the black ring, so its highlight and light rings start at x 0 and the
    // content starts 2 pixels in.
    TPaintSurface n(20, 12, clRed);
    standard->DrawButtonEdges(n.Canvas(), Rect(0, 0, 20, 12), cxbsNormal);
    EXPECT_EQ(n.At(0, 5), Rgb(clBtnHighlight));
    EXPECT_EQ(n.At(1, 5), Rgb(cl3DLight));
    EXPECT_EQ(n.At(2, 5), RGB(255, 0, 0));
    EXPECT_EQ(n.At(19, 11), Rgb(cl3DDkShadow)) << "right and bottom cover the corners";
}

TEST_F(Painters, TheCheckTickIsThreePixelsThick) {
    TPaintSurface s(13, 13, clRed);
    standard->DrawCheckBox(s.Canvas(), Rect(0, 0, 13, 13), cxbsNormal, true);
    // In a 13 x 13 box with a 2-pixel frame: vertex (5, 7), arms from (3, 5) and towards (10, 2).
    for (TPoint p :
         {Point(5, 7), Point(5, 8), Point(5, 9), Point(3, 5), Point(4, 6), Point(9, 3), Point(9, 5)})
        EXPECT_EQ(s.At(p.X, p.Y), Rgb(clBtnText)) << p.X << "," << p.Y;
    // (6, 5) lies inside the frame but off the tick, so it shows the fill: clWindow when enabled
    // and clBtnFace when disabled, as checked below.
    EXPECT_EQ(s.At(6, 5), Rgb(clWindow));
    TPaintSurface disabled(13, 13);
    standard->DrawCheckBox(disabled.Canvas(), Rect(0, 0, 13, 13), cxbsDisabled, true);
    EXPECT_EQ(disabled.At(5, 7), Rgb(clGrayText));
    EXPECT_EQ(disabled.At(6, 5), Rgb(clBtnFace));
    TPaintSurface clear(13, 13, clRed);
    // Rect(2, 2, 11, 11) is the inside of the 13 x 13 box with its 2-pixel frame, so the tick
    // lands on the same pixels as above, and the clear brush leaves the red under everything else.
    clear.Canvas()->CurrentBrush()->SetStyle(bsClear);
    standard->DrawCheckGlyph(clear.Canvas(), Rect(2, 2, 11, 11), cxbsNormal, true, clBlack);
    EXPECT_EQ(clear.At(6, 5), RGB(255, 0, 0)) << "no fill under a clear brush";
    EXPECT_EQ(clear.At(5, 7), RGB(0, 0, 0));
}

TEST_F(Painters, UltraFlatHeaderAndFooterLines) {
    // When given bLeft, UltraFlat answers the other three sides, while Office11 answers all four.
    EXPECT_EQ(ultraFlat->GetHeaderBorders(cxBorder(bLeft)),
              cxBorder(bTop) | cxBorder(bRight) | cxBorder(bBottom));
    EXPECT_EQ(office11->GetHeaderBorders(cxBorder(bLeft)), cxBordersAll) << "Office11 keeps its left border";
    TPaintSurface s(10, 8, clRed);
    // The pixels checked below are mid-edge samples: left column x 0, top row y 0, right column x
    // 9 and bottom row y 7.
    ultraFlat->DrawHeaderBorder(s.Canvas(), Rect(0, 0, 10, 8), cxBorder(bLeft), cxBorder(bTop));
    EXPECT_EQ(s.At(0, 4), RGB(255, 0, 0)) << "no left line";
    EXPECT_EQ(s.At(5, 0), Rgb(clBtnText));
    EXPECT_EQ(s.At(9, 4), Rgb(clBtnText)) << "the right line is always drawn";
    EXPECT_EQ(s.At(5, 7), Rgb(clBtnText)) << "the bottom line is always drawn";
    // Footer borders are only right and bottom, drawn in clBtnShadow, so the left and top samples
    // stay red.
    EXPECT_EQ(ultraFlat->GetFooterBorders(), cxBorder(bRight) | cxBorder(bBottom));
    EXPECT_EQ(ultraFlat->GetFooterCellOffset(), 2);
    TPaintSurface f(10, 8, clRed);
    ultraFlat->DrawFooterBorder(f.Canvas(), Rect(0, 0, 10, 8));
    EXPECT_EQ(f.At(0, 4), RGB(255, 0, 0));
    EXPECT_EQ(f.At(5, 0), RGB(255, 0, 0));
    EXPECT_EQ(f.At(9, 4), Rgb(clBtnShadow));
    EXPECT_EQ(f.At(5, 7), Rgb(clBtnShadow));
}

TEST_F(Painters, UltraFlatButtonsAndGroupInsets) {
    // Hot and pressed faces use the blended colours, and a pressed glyph is drawn in
    // clHighlightText with the glyph state of a normal button.
    EXPECT_EQ(ultraFlat->GetButtonFaceColor(cxbsHot), TColor(BlendedHotColor()));
    EXPECT_EQ(ultraFlat->GetButtonFaceColor(cxbsPressed), TColor(BlendedPressedColor()));
    EXPECT_EQ(ultraFlat->GetButtonGlyphColor(cxbsPressed), clHighlightText);
    EXPECT_EQ(ultraFlat->GetButtonGlyphState(cxbsPressed), cxbsNormal);
    // The two inset rectangles differ only in which side gets 1 instead of 2: the left for (1, 0),
    // the right for (3, 2).
    EXPECT_EQ(ultraFlat->GetGroupButtonInsets(1, 0), Rect(2, 2, 1, 2));
    EXPECT_EQ(ultraFlat->GetGroupButtonInsets(3, 2), Rect(1, 2, 2, 2));
    // UltraFlat answers 0 here, so a pressed button's content does not move, while the standard
    // painter's content moves by 1.
    EXPECT_EQ(standard->GetPressedButtonShift(), 1);
    EXPECT_EQ(ultraFlat->GetPressedButtonShift(), 0);
}

TEST_F(Painters, RadioImagesForEveryState) {
    // The map runs from 8 for a plain standard button up to 127 for Office11 with every flag set,
    // which matches the 128 images in the list.
    EXPECT_EQ(RadioImageMapIndex(lfStandard, cxbsNormal, false, false, false), 8);
    EXPECT_EQ(RadioImageMapIndex(lfOffice11, cxbsDisabled, true, true, true), 127);
    TcxRadioButtonImageList* list = NeedRadioButtonImageList();
    EXPECT_EQ(list->Images()->GetCount(), 128);
    // The extent is the size of the circle in RadioButtonGeometry, so (cx, cy) below is the
    // circle's centre pixel.
    const TSize size = standard->GetRadioButtonExtent();
    EXPECT_EQ(size, (TSize{RadioButtonGeometry().Circle.Width(), RadioButtonGeometry().Circle.Height()}));
    const int cx = size.cx / 2, cy = size.cy / 2;
    // Each call paints on a fresh red surface and hands it back in a unique_ptr, so the surface
    // outlives the lambda while its pixels are read.
    auto paint = [&](const TcxCustomLookAndFeelPainter* p, TcxButtonState state, bool checked, bool designing,
                     TColor background = clDefault) {
        auto s = std::make_unique<TPaintSurface>(size.cx, size.cy, clRed);
        p->DrawRadioButton(s->Canvas(), 0, 0, state, checked, false, background, designing);
        return s;
    };
    // The centre pixel shows the dot when checked and the state's fill colour when not.
    EXPECT_EQ(paint(standard, cxbsNormal, false, false)->At(cx, cy), Rgb(clWindow)) << "no dot unchecked";
    EXPECT_EQ(paint(standard, cxbsNormal, true, false)->At(cx, cy), Rgb(clWindowText));
    EXPECT_EQ(paint(standard, cxbsPressed, false, false)->At(cx, cy), Rgb(clBtnFace));
    EXPECT_EQ(paint(standard, cxbsDisabled, true, false)->At(cx, cy), Rgb(clBtnShadow));
    // The outer ring's top pixel: UltraFlat lights it at design time unless disabled.
    const int top = RadioButtonGeometry().Circle.Width() / 2;
    EXPECT_EQ(paint(ultraFlat, cxbsNormal, false, true)->At(top, 0), Rgb(clHighlight));
    EXPECT_EQ(paint(ultraFlat, cxbsDisabled, false, true)->At(top, 0), Rgb(clBtnShadow));
    EXPECT_EQ(paint(ultraFlat, cxbsNormal, false, false)->At(top, 0), Rgb(clBtnShadow));
    // With clDefault the corners outside the circle keep the red; with clYellow the background
    // fills them.
    EXPECT_EQ(paint(standard, cxbsNormal, false, false)->At(0, 0), RGB(255, 0, 0)) << "corners untouched";
    EXPECT_EQ(paint(standard, cxbsNormal, false, false, clYellow)->At(0, 0), RGB(255, 255, 0));
}

TEST_F(Painters, WinXPWithoutVisualStylesPaintsAsStandardWithItsOwnAnswers) {
    // Runs one drawing call with the standard painter and with the WinXP painter on two fresh
    // surfaces, and answers whether every pixel of the 40 x 20 area matches.
    auto same = [&](const std::function<void(const TcxCustomLookAndFeelPainter*, TcxCanvas*)>& draw) {
        TPaintSurface a(40, 20), b(40, 20);
        draw(standard, a.Canvas());
        draw(winXP, b.Canvas());
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                if (a.At(x, y) != b.At(x, y)) return false;
        return true;
    };
    EXPECT_TRUE(same([](auto* p, TcxCanvas* c) { p->DrawButtonEdges(c, Rect(0, 0, 40, 20), cxbsNormal); }));
    EXPECT_TRUE(same([](auto* p, TcxCanvas* c) { p->DrawCheckBox(c, Rect(2, 2, 15, 15), cxbsHot, true); }));
    EXPECT_TRUE(same([](auto* p, TcxCanvas* c) {
        TcxHeaderText t;
        t.BackgroundColor = clBtnFace;
        p->DrawHeader(c, Rect(0, 0, 40, 20), 0, cxBordersAll, cxbsNormal, t);
    }));
    EXPECT_TRUE(same([](auto* p, TcxCanvas* c) {
        p->DrawScrollBarElement(c, false, Rect(0, 0, 17, 17), spLineUp, cxbsPressed);
    }));
    // The pixels match, but the metrics are WinXP's own: for example, its default button edge is
    // 2, where the standard painter answers 3.
    EXPECT_EQ(winXP->GetButtonEdgeWidth(cxbsDefault), 2);
    EXPECT_EQ(winXP->GetCheckEdgeWidth(), 2);
    EXPECT_EQ(winXP->GetPlusMinusButtonSize(), 12);
    EXPECT_EQ(winXP->GetButtonContentOffset(), 2);
    EXPECT_EQ(winXP->GetPressedButtonShift(), 0);
    EXPECT_TRUE(winXP->SupportsButtonHotTrack());
    EXPECT_EQ(winXP->GetSortingMarkSize(), Point(7, 8));
    EXPECT_FALSE(winXP->PaintsFooterItemsFirst());
}

TEST_F(Painters, WinXPDrawsThroughTheThemeWhenOneIsThere) {
    // The theme manager is finalised first, so the fake binding installed next is the one it uses;
    // TInstalledThemeBinding keeps it installed for this scope.
    FinalizeThemeManager();
    TFakeThemeBinding fake;
    TInstalledThemeBinding installed(fake);
    TPaintSurface s(40, 20);
    // The handles are opened before the log is cleared, so the log keeps only the drawing calls
    // made below.
    GetThemeHandle(tokButton);
    GetThemeHandle(tokHeader);
    fake.Log.clear();
    winXP->DrawPushButton(s.Canvas(), Rect(0, 0, 40, 20), "OK", cxbsPressed);
    TcxHeaderText text;
    text.Text = "期号";
    text.TextBounds = Rect(2, 2, 38, 18);
    text.HorzAlign = taCenter;
    winXP->DrawHeader(s.Canvas(), Rect(0, 0, 40, 20), 0, cxBordersAll, cxbsHot, text);
    winXP->DrawCheckGlyph(s.Canvas(), Rect(0, 0, 13, 13), cxbsDisabled, true, clBlack);
    // Each of the three draws logs a background call; the push button and the header also log
    // their caption text with the flags they passed.
    EXPECT_EQ(fake.Log,
              (std::vector<std::string>{"background 1/3", "text 1/3 OK 37", "background 1/2",
                                        "text 1/2 期号 " + std::to_string(0x2000 | 1 | 4 | 0x20 | 0x800),
                                        "background 3/8"}));
    // With a theme present, WinXP's check edge width is 0 and its normal button edge width is 3,
    // which is the left of the content rectangle.
    EXPECT_EQ(winXP->GetCheckEdgeWidth(), 0);
    EXPECT_EQ(winXP->GetCheckBoxSize(), (TSize{13, 13}));
    EXPECT_EQ(winXP->GetButtonEdgeWidth(cxbsNormal), 3) << "the content rectangle's left";
}

TEST_F(Painters, Office11ColoursFollowTheScheme) {
    // No theme is installed here, so the pressed glyph takes the classic highlight-text colour,
    // and the normal glyph takes the scheme's Glyph colour.
    EXPECT_EQ(office11->GetButtonGlyphColor(cxbsPressed), clHighlightText) << "classic look";
    EXPECT_EQ(office11->GetButtonGlyphColor(cxbsNormal), TColor(Office11Colors().Glyph));
    EXPECT_EQ(office11->DefaultBandBackgroundColor(), office11->DefaultGroupByBoxColor());
    EXPECT_EQ(office11->DefaultTabsBackgroundColor(), office11->DefaultTabColor());
    // A footer cell is flat in the header's top-edge colour.
    TPaintSurface s(30, 16);
    TcxHeaderText t;
    office11->DrawFooterCell(s.Canvas(), Rect(0, 0, 30, 16), t);
    // The cast reaches GetHeaderTopEdgeColor, which the test calls only on the Office11 painter
    // type.
    const COLORREF top =
        Rgb(static_cast<const TcxOffice11LookAndFeelPainter*>(office11)->GetHeaderTopEdgeColor());
    // Rows 3 and 12 both hold the top-edge colour, so the footer fill has no gradient from top to
    // bottom.
    EXPECT_EQ(s.At(5, 3), top);
    EXPECT_EQ(s.At(5, 12), top);
}

TEST_F(Painters, Office11PressedGlyphsKeepTheirColourUnderAStockScheme) {
    FinalizeThemeManager();
    TFakeThemeBinding fake;
    fake.ColorName = "Metallic";
    TInstalledThemeBinding installed(fake);
    RefreshOffice11Colors();
    // With the theme reporting the colour name "Metallic", RefreshOffice11Colors selects scheme 3.
    EXPECT_EQ(GetCurrentOffice11Scheme(), 3);
    EXPECT_EQ(office11->GetButtonGlyphColor(cxbsPressed), TColor(Office11Colors().Glyph));
    EXPECT_EQ(office11->GetButtonFaceColor(cxbsNormal), TColor(0xE5D7D7));
    // Unbinds the fake, finalises and refreshes again, so later tests start from the colours that
    // apply without a theme.
    SetThemeBinding(nullptr);
    FinalizeThemeManager();
    RefreshOffice11Colors();
}

TEST_F(Painters, ABackgroundCallbackThatPaintsKeepsTheBackgroundAndStillGetsTheCaption) {
    TPaintSurface s(40, 16, clRed);
    TcxHeaderText text;
    text.Text = "W";
    text.TextBounds = Rect(0, 0, 40, 16);
    text.TextColor = clBlack;
    text.BackgroundColor = clWhite;
    int calls = 0;
    // The callback is passed the canvas and bounds and returns true; the test then expects
    // DrawHeaderContent to call it once, to skip its own fill and still draw the caption.
    standard->DrawHeaderContent(
        s.Canvas(), Rect(0, 0, 40, 16), cxbsNormal, text,
        [&](TcxCanvas*, const TRect&) {
            ++calls;
            return true;
        },
        false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.At(39, 15), RGB(255, 0, 0)) << "the background stays";
    // Ink is measured against the red background, so a non-empty box narrower than 20 pixels is
    // the single "W".
    EXPECT_NE(s.InkBounds(RGB(255, 0, 0)), TRect{}) << "the caption is drawn";
    EXPECT_LT(s.InkBounds(RGB(255, 0, 0)).Width(), 20);
}

TEST_F(Painters, Office11ExpandButtonCornersBlendTowardTheRow) {
    TPaintSurface s(11, 11, clBlue);
    office11->DrawPlusMinusButton(s.Canvas(), Rect(0, 0, 11, 11), false, clDefault);
    // The corner pixels are MixColors of the scheme's light and dark button colours with the blue
    // row, at a weight of 25.
    EXPECT_EQ(s.At(0, 0), MixColors(TColor(Office11Colors().ExpandButtonLight), clBlue, 25));
    EXPECT_EQ(s.At(10, 10), MixColors(TColor(Office11Colors().ExpandButtonDark), clBlue, 25));
    EXPECT_EQ(s.At(5, 3), RGB(0, 0, 0)) << "the plus";
}

// The standard expand button, worked by hand from its four steps on a 12 x 12 box: highlight at left
// and top, dark shadow at right and bottom, shadow inside those, a 9 x 9 face whose centre (5, 5)
// carries a sign with arms of h = (9 - 4) div 2 = 2; the box leaves the clip region.
TEST_F(Painters, StandardPlusMinusButtonPixels) {
    const char* plus[12] = {
        "HHHHHHHHHHHD", "HFFFFFFFFFSD", "HFFFFFFFFFSD", "HFFFFTFFFFSD", "HFFFFTFFFFSD", "HFFTTTTTFFSD",
        "HFFFFTFFFFSD", "HFFFFTFFFFSD", "HFFFFFFFFFSD", "HFFFFFFFFFSD", "HSSSSSSSSSSD", "DDDDDDDDDDDD",
    };
    auto colorOf = [](char c) {
        switch (c) {
        case 'H': return Rgb(clBtnHighlight);
        case 'D': return Rgb(cl3DDkShadow);
        case 'S': return Rgb(clBtnShadow);
        case 'T': return Rgb(clBtnText);
        default: return RGB(0, 128, 0); // the face colour given
        }
    };
    for (bool expanded : {false, true}) {
        TPaintSurface s(14, 14, clRed);
        standard->DrawPlusMinusButton(s.Canvas(), Rect(0, 0, 12, 12), expanded, TColor(RGB(0, 128, 0)));
        // The button's box is left out of the clip region, so this fill turns only the pixels
        // outside 12 x 12 blue.
        s.Canvas()->FillRectSolid(Rect(0, 0, 14, 14), clBlue); // clipped away over the button
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                char c = plus[y][x];
                // When expanded, only the bar on row 5 of the sign stays; the vertical arm's 'T'
                // pixels become face.
                if (expanded && c == 'T' && y != 5) c = 'F'; // a minus keeps only the bar
                // ASSERT stops at the first wrong pixel instead of reporting every later one.
                ASSERT_EQ(s.At(x, y), colorOf(c)) << (expanded ? "minus" : "plus") << " at " << x << "," << y;
            }
        EXPECT_EQ(s.At(12, 12), RGB(0, 0, 255)) << "outside the box the fill reaches";
    }
}

TEST_F(Painters, SmallPlusMinusWithDefaultFaceKeepsTheInside) {
    TPaintSurface s(9, 9, clRed);
    // With clDefault as the face, the inside is not filled: the frame is drawn in the given black
    // and the sign in clBtnText, and the red shows through elsewhere.
    standard->DrawSmallPlusMinusButton(s.Canvas(), Rect(0, 0, 9, 9), true, clBlack, clDefault);
    EXPECT_EQ(s.At(0, 4), RGB(0, 0, 0));
    EXPECT_EQ(s.At(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(s.At(4, 4), Rgb(clBtnText)) << "the minus";
    EXPECT_EQ(s.At(4, 2), RGB(255, 0, 0)) << "no vertical bar when expanded";
}

TEST_F(Painters, IndicatorImagesAndTheSkinRegistry) {
    TPaintSurface s(20, 20);
    standard->DrawIndicatorImage(s.Canvas(), Rect(0, 0, 20, 20), 0);
    // Index 0 draws nothing, and index 1 draws an arrow whose ink is 4 wide and 7 high, centred in
    // the 20 x 20 cell.
    EXPECT_EQ(s.InkBounds(), TRect{});
    standard->DrawIndicatorImage(s.Canvas(), Rect(0, 0, 20, 20), 1);
    EXPECT_EQ(s.InkBounds(), Rect(7, 6, 11, 13)) << "the arrow, centred";
    TcxLookAndFeelPainterClass found = standard;
    // On a miss, FindPainterClass returns false and leaves found as it was.
    EXPECT_FALSE(ExtendedStylePaintersList().FindPainterClass("Caramel", found));
    EXPECT_EQ(found, standard);
    TcxExtendedStylePainters skins;
    // A local registry is used, so the global list stays free of "Caramel"; lookups by name ignore
    // case, and the first skin registered has index 0.
    skins.Register("Caramel", flat);
    EXPECT_EQ(skins.FindSkinIndex("CARAMEL"), 0);
    EXPECT_TRUE(skins.FindPainterClass("caramel", found));
    EXPECT_EQ(found, flat);
}

} // namespace
} // namespace zorvy::test
