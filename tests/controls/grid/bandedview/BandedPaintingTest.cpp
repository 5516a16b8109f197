// Painting a banded view's rows and footer: band content styles under the cells, the grid lines
// that keep multi-line band rows whole, and a footer whose scrolled cells never cover the fixed
// bands' cells or separators.
#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataSummary.h"
#include "controls/editors/text/TextEditUnit.h"
#include "controls/foundation/graphics/Region.h"
#include "controls/foundation/painters/Painter.h"
#include "controls/grid/bandedview/layout/BandedFooter.h"
#include "controls/grid/bandedview/paint/BandedPainters.h"
#include "controls/grid/bandedview/layout/BandedViewInfo.h"
#include "controls/grid/tableview/layout/DataRowViewInfo.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "platform/classlib/Bitmap.h"
#include "tests/controls/grid/bandedview/BandedViewFixture.h"

#include <memory>
#include <string>

namespace zorvy::test {
namespace {

// Paints into an off-screen bitmap and reads pixels back: the grid is as wide as the 600 x 400
// surface, and fixed band separators and grid lines get colours of their own so a probe can tell
// them from cell fills.
class BandedPainting : public BandedViewTest {
  protected:
    BandedPainting() : BandedViewTest(600) {
        // Blue marks a fixed band separator and navy an ordinary grid line, so a single pixel read
        // says which of the two was drawn there.
        view->GetOptionsView()->SetFixedBandSeparatorColor(clBlue);
        view->GetOptionsView()->SetGridLineColor(clNavy);
        surface.SetSize(600, 400);
        canvas = std::make_unique<TcxCanvas>(surface.GetCanvas());
    }

    // Declaring AddBand here hides the fixture's caption-only overload; the width and fixed kind
    // decide whether the band sits in the scrolled part or in a fixed part.
    TcxGridBand* AddBand(const std::string& caption, int width, TcxGridBandFixedKind kind = fkNone) {
        TcxGridBand* band = view->GetBands()->Add();
        band->SetCaption(caption);
        band->SetWidth(width);
        band->SetFixedKind(kind);
        return band;
    }
    // The row index places the column in one of the band's rows, and lines sets its height in
    // lines, so lines = 2 makes a cell twice as tall as a one-line neighbour.
    TcxGridBandedColumn* AddColumn(TcxGridBand* band, int width, int row = 0, int lines = 1) {
        TcxGridBandedColumn* column = view->CreateColumn();
        column->SetWidth(width);
        column->GetPosition()->SetBandIndex(band->GetIndex());
        column->GetPosition()->SetRowIndex(row);
        column->GetPosition()->SetLineCount(lines);
        return column;
    }
    // A count item linked to the column; the footer tests give a column its footer cell by adding
    // one of these.
    TcxDataSummaryItem* AddFooterItem(TcxGridColumn* column) {
        TcxDataSummaryItem* item = view->GetDataController()->GetSummary().FooterSummaryItems().NewItem();
        item->SetItemLink(column);
        item->SetKind(skCount);
        return item;
    }
    TcxGridBandViewInfo* BandOf(TcxGridBand* band) { return Layout()->GetBandsViewInfo()->FindBandViewInfo(band); }
    TcxGridDataRowViewInfo* Row(int index) {
        return static_cast<TcxGridDataRowViewInfo*>(Layout()->GetRowsViewInfo()->GetItem(index));
    }
    // Cells are looked up by the column's visible index, which follows the visible column order
    // rather than creation order.
    TRect CellOf(int row, TcxGridColumn* column) { return Row(row)->FindCellViewInfo(column->GetVisibleIndex())->Bounds; }
    TcxGridBandedFooterViewInfo* Footer() { return static_cast<TcxGridBandedFooterViewInfo*>(Layout()->GetFooterViewInfo()); }
    // Recalculating at once means that bounds read after the scroll already reflect the new
    // position.
    void ScrollTo(int leftPos) {
        static_cast<TcxGridTableController*>(view->GetController())->SetLeftPos(leftPos);
        Layout()->Recalculate();
    }
    // The clip is set to the whole surface before the white fill so that an earlier clip cannot
    // mask part of it, and again after painting so that a clip left by the painter does not carry
    // into later paints.
    void Paint() {
        Layout()->Recalculate();
        canvas->ApplyClipRegion(TcxRegion::CreateFromRect(TRect{0, 0, 600, 400}));
        canvas->FillRectSolid(TRect{0, 0, 600, 400}, clWhite);
        view->GetPainter()->Paint(canvas.get(), Layout());
        canvas->ApplyClipRegion(TcxRegion::CreateFromRect(TRect{0, 0, 600, 400}));
    }
    // Expected colours go through ColorToRGB because names such as clWindow are system colours,
    // not RGB values.
    COLORREF At(int x, int y) { return static_cast<COLORREF>(surface.GetCanvas()->GetPixel(x, y)); }

    TBitmap surface;
    std::unique_ptr<TcxCanvas> canvas;
};

// ---- rows ----

// One band with a short cell (a, one line) beside a tall one (b, two lines) and a row below (c);
// another band without a style of its own.
class MultiLineBandRows : public BandedPainting {
  protected:
    // Row 0 of band B is two lines tall because of b, so the one-line a leaves an empty line under
    // it, and c's row starts on the third line.
    MultiLineBandRows() {
        band = AddBand("B", 200);
        plain = AddBand("P", 100);
        a = AddColumn(band, 100, 0, 1);
        b = AddColumn(band, 100, 0, 2);
        c = AddColumn(band, 100, 1, 1);
        p = AddColumn(plain, 100);
        style = new TcxStyle(form);
        style->SetColor(clYellow);
        band->GetStyles()->SetContent(style);
        // Three records give the rows 0 to 2 that the focus test uses.
        FillRecords(3);
    }
    TcxGridBand *band, *plain;
    TcxGridBandedColumn *a, *b, *c, *p;
    TcxStyle* style;
};

TEST_F(MultiLineBandRows, CellsTakeTheirBandsContentStyleAndGapsStayFramed) {
    Paint();
    const TRect cellA = CellOf(0, a), cellB = CellOf(0, b), cellC = CellOf(0, c), cellP = CellOf(0, p);
    ASSERT_EQ(cellB.Bottom - cellB.Top, 2 * (cellA.Bottom - cellA.Top)) << "b is two lines tall, a one";
    // Text is left-aligned: the cells' right ends show their background.
    EXPECT_EQ(At(cellA.Right - 4, cellA.Top + 3), ColorToRGB(clYellow)) << "a band's column takes its Content style";
    EXPECT_EQ(At(cellC.Right - 4, cellC.Top + 3), ColorToRGB(clYellow));
    EXPECT_EQ(At(cellP.Right - 4, cellP.Top + 3), ColorToRGB(clWindow)) << "a band without one keeps the view's";
    // Below a, beside the tall b: the band's content, framed on the right by the line along b.
    const int gapY = cellA.Bottom + 4;
    EXPECT_EQ(At(cellA.Left + 5, gapY), ColorToRGB(clYellow));
    EXPECT_EQ(At(cellB.Left - 1, gapY), ColorToRGB(clNavy)) << "the vertical line along b's left edge";
    EXPECT_EQ(At(cellC.Left + 5, cellC.Top - 1), ColorToRGB(clNavy)) << "the horizontal line along c's top";
    // P holds only the one-line p, so four pixels below p is empty band area, and the probe sits
    // on P's right edge line.
    EXPECT_EQ(At(cellP.Right - 1, cellP.Bottom + 4), ColorToRGB(clNavy)) << "a band's right edge below its short cells";

    view->GetOptionsView()->SetGridLines(glHorizontal);
    Paint();
    EXPECT_EQ(At(cellB.Left - 1, gapY), ColorToRGB(clYellow)) << "no vertical lines without vertical grid lines";
    // glNone drops the horizontal lines as well, so the pixel just above c shows the band's
    // content.
    view->GetOptionsView()->SetGridLines(glNone);
    Paint();
    EXPECT_EQ(At(cellC.Left + 5, cellC.Top - 1), ColorToRGB(clYellow));
}

TEST_F(MultiLineBandRows, AFocusedRecordRepaintsInItsNewStateWithoutANewLayout) {
    Paint();
    // Reads the colour that the cell's view info computed, not a pixel, so the check needs no
    // repaint after the focus moves.
    const auto colourOf = [&](int row) { return Row(row)->FindCellViewInfo(p->GetVisibleIndex())->ViewParams.Color; };
    const TColor plainColour = colourOf(1);
    // Focusing a record recalculates only its row, as a click does, not the whole view.
    static_cast<TcxGridTableController*>(view->GetController())->SetFocusedRowIndex(1);
    EXPECT_NE(colourOf(1), plainColour) << "the newly focused row takes the selection colours";
    static_cast<TcxGridTableController*>(view->GetController())->SetFocusedRowIndex(2);
    EXPECT_EQ(colourOf(1), plainColour) << "and gives them up when the focus moves on";
    EXPECT_NE(colourOf(2), plainColour);
}

// Checks geometry only, so a recalculation without painting is enough.
TEST_F(MultiLineBandRows, TheInnerLinesLieBetweenTheCells) {
    Layout()->Recalculate();
    const TRect cellB = CellOf(1, b), cellC = CellOf(1, c);
    const std::vector<TRect> lines = BandOf(band)->GetInnerGridLines(Row(1));
    // Expected order: the one-pixel vertical line just left of b over b's full height, then the
    // one-pixel horizontal line just above c across c's width.
    const std::vector<TRect> expected = {TRect{cellB.Left - 1, cellB.Top, cellB.Left, cellB.Bottom},
                                         TRect{cellC.Left, cellC.Top - 1, cellC.Right, cellC.Top}};
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(BandOf(plain)->GetInnerGridLines(Row(1)).empty()) << "a one-column band has none";
}

TEST_F(MultiLineBandRows, WithoutBandPicturesBandsShowTheirColourAndRepaintSideways) {
    Paint();
    TcxGridColumnHeaderViewInfo* header = Layout()->GetHeaderViewInfo()->FindItem(p);
    // With no band picture, the band background is the look-and-feel painter's default colour.
    const TColor background = header->GetLookAndFeelPainter()->DefaultBandBackgroundColor();
    // Four pixels below p's one-line header is band background rather than another header.
    EXPECT_EQ(At(header->Bounds.Left + 5, header->Bounds.Bottom + 4), ColorToRGB(background))
        << "the band's background below its one-line column headers";
    auto* painter = static_cast<TcxGridBandedTablePainter*>(view->GetPainter());
    EXPECT_TRUE(painter->CanOffset(0, 0, -10)) << "rows scroll by pixels";
    EXPECT_FALSE(painter->CanOffset(0, -10, 0)) << "sideways the view repaints";
}

// ---- footer ----

class BandedFooter : public BandedPainting {
  protected:
    // The band widths add up to 780 against a 600 wide grid, so the unfixed bands N1 and N2 cannot
    // all show and scroll between the fixed L and R.
    BandedFooter() {
        leftBand = AddBand("L", 100, fkLeft);
        first = AddBand("N1", 300);
        second = AddBand("N2", 300);
        rightBand = AddBand("R", 80, fkRight);
        fixedColumn = AddColumn(leftBand, 100);
        scrolled = AddColumn(first, 150);
        scrolled2 = AddColumn(first, 150);
        farColumn = AddColumn(second, 300);
        rightColumn = AddColumn(rightBand, 80);
        view->GetOptionsView()->SetFooter(true);
        // Setting done skips the default drawing, so each footer cell is one flat colour for its
        // column and a pixel tells which column's cell painted it.
        view->SetOnCustomDrawFooterCell([this](TcxGridTableView*, TcxCanvas* c, TcxCustomGridCellViewInfo* cell, bool& done) {
            const TcxGridColumn* column = static_cast<TcxGridColumnHeaderViewInfo*>(cell)->GetColumn();
            c->FillRectSolid(cell->Bounds, column == fixedColumn ? clRed : column == rightColumn ? clFuchsia : clLime);
            done = true;
        });
        FillRecords(4);
    }
    int FooterY() { return (Footer()->Bounds.Top + Footer()->Bounds.Bottom) / 2; }
    TcxGridBand *leftBand, *first, *second, *rightBand;
    TcxGridBandedColumn *fixedColumn, *scrolled, *scrolled2, *farColumn, *rightColumn;
};

TEST_F(BandedFooter, CellsGoByColumnThenBySummaryItem) {
    // Items made out of column order; the columns' visible order is left-fixed, right-fixed, others.
    AddFooterItem(scrolled2);
    AddFooterItem(rightColumn);
    AddFooterItem(scrolled);
    AddFooterItem(fixedColumn);
    Layout()->Recalculate();
    // Expected by the columns' visible order, not by the order the items were made; each column
    // here has one item.
    const TcxGridColumn* expected[] = {fixedColumn, rightColumn, scrolled, scrolled2};
    ASSERT_EQ(Footer()->GetSummaryItemCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Footer()->GetSummaryItem(i)->GetItemLink(), expected[i]) << i;
}

TEST_F(BandedFooter, ScrolledCellsNeverCoverTheFixedBandsOrTheirSeparators) {
    for (TcxGridColumn* column : {fixedColumn, scrolled, rightColumn}) AddFooterItem(column);
    // The assert below checks that scrolling to 100 has put part of scrolled under L.
    ScrollTo(100);
    Paint();
    const int y = FooterY();
    const TRect left = BandOf(leftBand)->Bounds, right = BandOf(rightBand)->Bounds;
    ASSERT_LT(CellOf(0, scrolled).Left, left.Right) << "the scrolled column lies partly under the fixed band";
    // Inside L the fixed column's red shows, although the lime cell of scrolled lies beneath it in
    // the layout.
    EXPECT_EQ(At(left.Left + 20, y), ColorToRGB(clRed));
    EXPECT_EQ(At(left.Right - 1, y), ColorToRGB(clBlue)) << "the left separator runs through the footer";
    EXPECT_EQ(At(right.Left, y), ColorToRGB(clBlue)) << "so does the right one";
    EXPECT_EQ(At(right.Right - 20, y), ColorToRGB(clFuchsia));
    EXPECT_EQ(At(left.Right + 5, y), ColorToRGB(clLime)) << "the scrolled cell shows beyond the separator";
}

TEST_F(BandedFooter, ScrolledCellsKeepOffARightFixedPartWithoutCells) {
    // No footer cell in the right-fixed band: the far column, under it unscrolled, must still not
    // show there.
    AddFooterItem(fixedColumn);
    // farColumn fills N2, the band that the right-fixed R overlaps before any scrolling.
    AddFooterItem(farColumn);
    Paint();
    const int y = FooterY();
    const TRect right = BandOf(rightBand)->Bounds;
    ASSERT_GT(CellOf(0, farColumn).Right, right.Left) << "the far column reaches under the right-fixed band";
    EXPECT_EQ(At(right.Left, y), ColorToRGB(clBlue));
    // Inside R only the far column's lime is ruled out, whatever colour shows there instead.
    EXPECT_NE(At(right.Right - 20, y), ColorToRGB(clLime));
    EXPECT_EQ(At(right.Left - 5, y), ColorToRGB(clLime));
}

} // namespace
} // namespace zorvy::test
