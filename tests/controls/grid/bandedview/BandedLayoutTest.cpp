// The banded view on screen: band and column widths, header heights by nesting level and line
// count, the fixed groups at the edges while the others scroll, cells under their headers in
// their band rows, the header's hit tests, and painting that keeps fixed bands clear.
#include "controls/datacontroller/DataController.h"
#include "controls/editors/text/TextEditUnit.h"
#include "controls/foundation/painters/Painter.h"
#include "controls/foundation/scrollbars/ControlScrollBar.h"
#include "controls/grid/bandedview/layout/BandedHitTests.h"
#include "controls/grid/bandedview/layout/BandedViewInfo.h"
#include "controls/grid/tableview/layout/DataRowViewInfo.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "platform/classlib/Bitmap.h"
#include "tests/controls/grid/bandedview/BandedViewFixture.h"

#include <numeric>
#include <string>
#include <vector>

namespace zorvy::test {
namespace {

class BandedLayout : public BandedViewTest {
  protected:
    BandedLayout() : BandedViewTest(600) {
    }

    // Appends a band, so bands are indexed in the order of the calls. Width 0 means the band has
    // no set width, and kind picks the fixed side.
    TcxGridBand* AddBand(const std::string& caption, int width = 0, TcxGridBandFixedKind kind = fkNone) {
        TcxGridBand* band = view->GetBands()->Add();
        band->SetCaption(caption);
        band->SetWidth(width);
        band->SetFixedKind(kind);
        return band;
    }
    // Unlike the fixture's version, width comes before the row index here. The column is placed by
    // its band's index and its row index, and it defaults to 60 pixels in row 0.
    TcxGridBandedColumn* AddColumn(TcxGridBand* band, const std::string& caption, int width = 60, int row = 0) {
        TcxGridBandedColumn* column = view->CreateColumn();
        column->SetCaption(caption);
        column->SetWidth(width);
        column->GetPosition()->SetBandIndex(band->GetIndex());
        column->GetPosition()->SetRowIndex(row);
        return column;
    }
    TcxGridBandsViewInfo* Bands() { return Layout()->GetBandsViewInfo(); }
    TcxGridBandViewInfo* BandOf(TcxGridBand* band) { return Bands()->FindBandViewInfo(band); }
    TcxGridColumnHeaderViewInfo* HeaderOf(TcxGridColumn* column) { return Layout()->GetHeaderViewInfo()->FindItem(column); }
    // The static_cast assumes the item at this index is a data row, which holds because these
    // tests never group.
    TcxGridDataRowViewInfo* Row(int index) {
        return static_cast<TcxGridDataRowViewInfo*>(Layout()->GetRowsViewInfo()->GetItem(index));
    }
    // Cells are found by visible index, so the column must be visible when this is called.
    TcxGridDataCellViewInfo* Cell(int row, TcxGridColumn* column) { return Row(row)->FindCellViewInfo(column->GetVisibleIndex()); }
    // Recalculates the layout at once instead of waiting for messages. Tests call it after each
    // option or structure change before reading view infos.
    void Relayout() { Layout()->Recalculate(); }
    // A header line: the text height of the standard font, 2 pixels of margin above and below, and
    // the look-and-feel's header border on both sides.
    int OneLine() {
        return Layout()->GetTextHeight(grid->GetFont()) + 4 +
               2 * Layout()->GetHeaderViewInfo()->GetLookAndFeelPainter()->GetHeaderBorderWidth();
    }
    // The layout is recalculated right after setting LeftPos so that bounds read afterwards
    // reflect the scroll.
    void ScrollTo(int leftPos) {
        static_cast<TcxGridTableController*>(view->GetController())->SetLeftPos(leftPos);
        Relayout();
    }

};

// Sixteen columns in 377 pixels cannot all be the same width (about 23.6 each), yet the widths
// must sum to exactly 377. A band with no width and no columns shows 50. Three columns of 60 in a
// band with no width make 180.
TEST_F(BandedLayout, ARowsColumnsShareTheirBandsWidthExactly) {
    struct {
        int bandWidth, columns, expected;
    } const cases[] = {{377, 16, 377}, {62, 2, 62}, {0, 0, 50}, {0, 3, 180}};
    std::vector<std::pair<TcxGridBand*, std::vector<TcxGridBandedColumn*>>> built;
    for (const auto& c : cases) {
        TcxGridBand* band = AddBand("B", c.bandWidth);
        built.emplace_back(band, std::vector<TcxGridBandedColumn*>{});
        for (int i = 0; i < c.columns; ++i) built.back().second.push_back(AddColumn(band, "c" + std::to_string(i)));
    }
    Relayout();
    int total = 0;
    for (size_t k = 0; k < built.size(); ++k) {
        const auto& c = cases[k];
        // Labels each case as bandWidth × 100 + columns: 377 and 16 give 37716.
        SCOPED_TRACE(c.bandWidth * 100 + c.columns);
        ASSERT_NE(BandOf(built[k].first), nullptr);
        EXPECT_EQ(BandOf(built[k].first)->GetShownWidth(), c.expected);
        int sum = 0;
        for (TcxGridBandedColumn* column : built[k].second) {
            const int width = HeaderOf(column)->GetRealWidth();
            // No column is squeezed below 20, even at 16 columns in 377 pixels.
            EXPECT_GE(width, 20) << column->GetCaption();
            sum += width;
        }
        // A band with no columns has no headers to add up, so only its own width is checked.
        if (c.columns > 0) {
            EXPECT_EQ(sum, c.expected);
        }
        total += c.expected;
    }
    // The data width is the sum of the shown band widths: 377 + 62 + 50 + 180 = 669.
    EXPECT_EQ(Layout()->GetDataWidth(), total);
}

// Row order does not matter: {50, 50} over {80} and {80} over {50, 50} both give 100, and rows of
// 30, 45 and 20 give 45.
TEST_F(BandedLayout, ABandWithoutAWidthIsAsWideAsItsWidestRow) {
    // Column widths per row of one band; the band's natural width is the largest row sum.
    struct Case {
        std::vector<std::vector<int>> rows;
        int expected;
    };
    const Case cases[] = {
        {{{50, 50}, {80}}, 100},
        {{{80}, {50, 50}}, 100},
        {{{30}, {45}, {20}}, 45},
    };
    std::vector<TcxGridBand*> bands;
    for (const Case& c : cases) {
        TcxGridBand* band = AddBand("B");
        bands.push_back(band);
        for (size_t row = 0; row < c.rows.size(); ++row)
            for (int width : c.rows[row]) AddColumn(band, "c", width, int(row));
    }
    // With automatic widths the bands would stretch to the client width, hiding their natural
    // widths.
    ASSERT_FALSE(view->GetOptionsView()->GetColumnAutoWidth());
    Relayout();
    for (size_t k = 0; k < bands.size(); ++k) {
        ASSERT_NE(BandOf(bands[k]), nullptr);
        EXPECT_EQ(BandOf(bands[k])->GetShownWidth(), cases[k].expected) << k;
    }
}

// A row's Top belongs to it and its Bottom does not, so the shared boundary belongs to the lower
// row. A point above all rows gives -1.
TEST_F(BandedLayout, APointFindsTheBandRowItLiesIn) {
    TcxGridBand* band = AddBand("B");
    AddColumn(band, "top", 60, 0);
    AddColumn(band, "bottom", 60, 1);
    Relayout();
    TcxGridBandRowsViewInfo* rows = BandOf(band)->GetRowsViewInfo();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->GetCount(), 2);
    const TRect first = rows->GetItem(0)->Bounds, second = rows->GetItem(1)->Bounds;
    // The two rows touch with no gap, so second.Top is also the first row's exclusive bottom.
    ASSERT_EQ(second.Top, first.Bottom);
    const int x = first.Left + 5;
    struct {
        int y, row;
    } const cases[] = {
        {first.Top, 0}, {first.Bottom - 1, 0}, {second.Top, 1}, {second.Bottom - 1, 1},
        {first.Top - 1, -1}, // above the rows
    };
    for (const auto& c : cases) EXPECT_EQ(rows->GetRowIndexAt(TPoint{x, c.y}), c.row) << c.y;
}

// The 900-pixel column exceeds the client width under automatic widths. The empty band still keeps
// at least 20 pixels, and the two bands together fill the client width.
TEST_F(BandedLayout, AnEmptyBandIsSqueezedToNoLessThan20) {
    TcxGridBand* wide = AddBand("wide");
    AddColumn(wide, "a", 900);
    TcxGridBand* empty = AddBand("empty");
    view->GetOptionsView()->SetColumnAutoWidth(true);
    Relayout();
    EXPECT_GE(BandOf(empty)->GetShownWidth(), 20);
    EXPECT_EQ(BandOf(wide)->GetShownWidth() + BandOf(empty)->GetShownWidth(), Layout()->GetClientWidth());
}

// tall takes two lines in row 0 and low takes one in row 1, so the band is three lines deep.
TEST_F(BandedLayout, HeaderHeightsFollowLineCountsAndOptions) {
    TcxGridBand* band = AddBand("B");
    TcxGridBandedColumn* tall = AddColumn(band, "tall", 60, 0);
    TcxGridBandedColumn* low = AddColumn(band, "low", 60, 1);
    tall->GetPosition()->SetLineCount(2);
    FillRecords(3);
    Relayout();
    const int line = Bands()->GetColumnHeaderLineHeight();
    const int bandHeader = Bands()->GetBandHeaderHeight();
    // One line of either header is the text of the standard font with margins and borders.
    EXPECT_EQ(bandHeader, OneLine());
    EXPECT_EQ(line, OneLine());
    EXPECT_EQ(Bands()->GetLineCount(), 3);
    // The header part is one band header line plus three column lines.
    EXPECT_EQ(Layout()->GetHeaderViewInfo()->GetPartHeight(), bandHeader + 3 * line);
    EXPECT_EQ(HeaderOf(tall)->GetRealBounds().Top, BandOf(band)->GetHeaderViewInfo()->Bounds.Bottom);
    EXPECT_EQ(HeaderOf(tall)->Bounds.Bottom - HeaderOf(tall)->GetRealBounds().Top, 2 * line);
    EXPECT_EQ(HeaderOf(low)->GetRealBounds().Top, HeaderOf(tall)->Bounds.Bottom);
    // Data rows are three lines tall; the low column's cell starts two lines down.
    EXPECT_EQ(Row(0)->GetDataHeight(), 3 * 19);
    // Data rows use 19 pixels per line, whatever the header line height: the tall cell spans 2 ×
    // 19 = 38 pixels.
    EXPECT_EQ(Cell(0, tall)->Bounds.Bottom - Cell(0, tall)->Bounds.Top, 2 * 19);
    EXPECT_EQ(Cell(0, low)->Bounds.Top - Row(0)->Bounds.Top, 2 * 19);
    EXPECT_FALSE(Layout()->SupportsAutoHeight());

    struct {
        int lineCount, height, expected;
    } const options[] = {{2, 0, 2 * OneLine()}, {0, 0, OneLine()}, {1, 30, 30}, {1, -5, OneLine()}};
    for (const auto& o : options) {
        // Labels each case as lineCount × 100 + height: 2 and 0 give 200.
        SCOPED_TRACE(o.lineCount * 100 + o.height);
        view->GetOptionsView()->SetBandHeaderLineCount(o.lineCount);
        view->GetOptionsView()->SetBandHeaderHeight(o.height);
        Relayout();
        EXPECT_EQ(Bands()->GetBandHeadersAreaHeight(), o.expected);
    }
}

// With the indicator on, the header part is two lines, one for band headers and one for column
// headers.
TEST_F(BandedLayout, HidingBandHeadersOrColumnHeadersLeavesTheOther) {
    TcxGridBand* band = AddBand("B");
    AddColumn(band, "a");
    view->GetOptionsView()->SetIndicator(true);
    Relayout();
    EXPECT_EQ(Layout()->GetHeaderViewInfo()->GetPartHeight(), 2 * OneLine());
    view->GetOptionsView()->SetBandHeaders(false);
    Relayout();
    EXPECT_EQ(Bands()->GetBandHeadersAreaHeight(), 0);
    EXPECT_EQ(Layout()->GetHeaderViewInfo()->GetPartHeight(), OneLine());
    view->GetOptionsView()->SetBandHeaders(true);
    view->GetOptionsView()->SetHeader(false);
    Relayout();
    // Turning off the column headers leaves the band header line, which is again one line.
    EXPECT_EQ(Layout()->GetHeaderViewInfo()->GetPartHeight(), OneLine());
}

TEST_F(BandedLayout, NestedBandsStackTheirHeadersAndBottomBandsReachTheColumns) {
    TcxGridBand* parent = AddBand("parent");
    TcxGridBand* left = AddBand("left");
    TcxGridBand* right = AddBand("right");
    TcxGridBand* flat = AddBand("flat");
    // Setting a band index of another band makes left and right children of parent.
    left->GetPosition()->SetBandIndex(parent->GetIndex());
    right->GetPosition()->SetBandIndex(parent->GetIndex());
    TcxGridBandedColumn* a = AddColumn(left, "a", 70);
    AddColumn(right, "b", 50);
    TcxGridBandedColumn* c = AddColumn(flat, "c", 40);
    Relayout();
    const TRect parentHeader = BandOf(parent)->GetHeaderViewInfo()->Bounds;
    const TRect leftHeader = BandOf(left)->GetHeaderViewInfo()->Bounds;
    const TRect flatHeader = BandOf(flat)->GetHeaderViewInfo()->Bounds;
    // The parent has no width of its own, so it is as wide as its children: 70 + 50 = 120.
    EXPECT_EQ(BandOf(parent)->GetShownWidth(), 120);
    EXPECT_EQ(parentHeader.Bottom - parentHeader.Top, OneLine());
    EXPECT_EQ(leftHeader.Top, parentHeader.Bottom);
    EXPECT_EQ(leftHeader.Left, parentHeader.Left);
    EXPECT_EQ(BandOf(right)->GetHeaderViewInfo()->Bounds.Left, leftHeader.Right);
    EXPECT_EQ(flatHeader.Top, parentHeader.Top);
    EXPECT_EQ(flatHeader.Bottom, leftHeader.Bottom) << "a bottom band's header reaches the deepest level";
    EXPECT_EQ(HeaderOf(a)->GetRealBounds().Top, HeaderOf(c)->GetRealBounds().Top);
    // Nesting adds a second band header level, so the band headers area is two lines.
    EXPECT_EQ(Bands()->GetBandHeadersAreaHeight(), 2 * OneLine());
}

// A band that shows no column is at least 20 wide, also when it holds an empty row; its separator
// comes on top: 20 + 2.
TEST_F(BandedLayout, ABandWithAnEmptyRowButNoColumnsKeepsTwentyPixels) {
    // Being fixed left, the band gets the 2-pixel separator that makes 20 + 2.
    TcxGridBand* band = AddBand("empty", 0, fkLeft);
    view->GetOptionsView()->SetFixedBandSeparatorWidth(2);
    // Inserting a row gives the band one visible but empty row and no column.
    band->GetRows()->Insert(0);
    Relayout();
    ASSERT_EQ(band->GetRows()->GetVisibleCount(), 1);
    EXPECT_EQ(BandOf(band)->GetMinWidth(), 22);
    EXPECT_EQ(BandOf(band)->GetNaturalWidth(), 22);
}

// A band whose only child band shows no column (it has one empty row) is 20 wide, the width of an
// empty band, whatever the child itself is: a child with sizing on keeps 20 of its own, a child with
// sizing off keeps its Width, even 0.
TEST_F(BandedLayout, ABandWhoseOnlyChildShowsNoColumnIsTwentyWide) {
    // Each case gives the child's sizing option and Width, the parent's expected natural and shown
    // width, and the child's expected natural and shown width.
    const struct {
        bool childSizing;
        int childWidth;
        int parentWidth, childShown;
    } cases[] = {
        {true, 0, 20, 20},
        {false, 0, 20, 0},
        {false, 60, 60, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "child sizing " << c.childSizing << ", width " << c.childWidth);
        // The bands are cleared each pass, so every case builds parent and child afresh.
        view->GetBands()->Clear();
        TcxGridBand* parent = AddBand("parent");
        TcxGridBand* child = AddBand("child", c.childWidth);
        child->GetOptions()->SetSizing(c.childSizing);
        child->GetPosition()->SetBandIndex(parent->GetIndex());
        child->GetRows()->Insert(0);
        Relayout();
        ASSERT_EQ(parent->GetVisibleChildBandCount(), 1);
        // The child has no borders, so the widths compared carry no separator.
        ASSERT_EQ(BandOf(child)->BordersWidth(), 0);
        EXPECT_EQ(BandOf(parent)->GetNaturalWidth(), c.parentWidth);
        EXPECT_EQ(BandOf(parent)->GetShownWidth(), c.parentWidth);
        EXPECT_EQ(BandOf(child)->GetNaturalWidth(), c.childShown);
        EXPECT_EQ(BandOf(child)->GetShownWidth(), c.childShown);
    }
}

// A parent's minimum adds its children's minimum content widths and its own borders once: the
// last child's separator is not counted again. 70 + 0 + 2.
TEST_F(BandedLayout, AParentsMinimumCountsTheSeparatorOnce) {
    // All three bands are fixed left, so the separator falls on the last child.
    TcxGridBand* root = AddBand("root", 150, fkLeft);
    TcxGridBand* first = AddBand("first", 0, fkLeft);
    TcxGridBand* last = AddBand("last", 0, fkLeft);
    first->GetPosition()->SetBandIndex(root->GetIndex());
    last->GetPosition()->SetBandIndex(root->GetIndex());
    view->GetOptionsView()->SetFixedBandSeparatorWidth(2);
    // The 90-pixel and 40-pixel widths do not enter the minimum; only the minimum widths of 70 and
    // 0 do.
    AddColumn(first, "a", 90)->SetMinWidth(70);
    AddColumn(last, "b", 40)->SetMinWidth(0);
    Relayout();
    ASSERT_EQ(BandOf(first)->GetMinContentWidth(), 70);
    ASSERT_EQ(BandOf(last)->GetMinContentWidth(), 0);
    ASSERT_EQ(BandOf(last)->GetMinWidth(), 2) << "the last left-fixed child carries the separator";
    EXPECT_EQ(BandOf(root)->GetMinContentWidth(), 70);
    // 70 of content plus the 2-pixel separator, counted once.
    EXPECT_EQ(BandOf(root)->GetMinWidth(), 72);
}

// Bands: L is 100 pixels fixed left, N1 and N2 are 300 pixels each and scroll, and R is 80 pixels
// fixed right. Each gets one column. The blue separator colour is what the painting test looks
// for.
class FixedBands : public BandedLayout {
  protected:
    FixedBands() {
        leftBand = AddBand("L", 100, fkLeft);
        first = AddBand("N1", 300);
        second = AddBand("N2", 300);
        rightBand = AddBand("R", 80, fkRight);
        fixedColumn = AddColumn(leftBand, "l");
        scrolledColumn = AddColumn(first, "n1");
        AddColumn(second, "n2");
        rightColumn = AddColumn(rightBand, "r");
        view->GetOptionsView()->SetFixedBandSeparatorColor(clBlue);
        FillRecords(5);
        Relayout();
    }
    TcxGridBand *leftBand, *first, *second, *rightBand;
    TcxGridBandedColumn *fixedColumn, *scrolledColumn, *rightColumn;
};

// The tests expect a 2-pixel separator without setting its width. L shows 100 + 2 = 102, so the
// scrolling area runs from 102 to 80 + 2 = 82 pixels short of the right edge.
TEST_F(FixedBands, FixedBandsStayAtTheEdgesWhileTheOthersScrollBetweenThem) {
    const TRect client = Layout()->GetClientBounds();
    const int separator = 2;
    EXPECT_EQ(BandOf(leftBand)->Bounds.Left, client.Left);
    EXPECT_EQ(BandOf(leftBand)->GetShownWidth(), 100 + separator);
    EXPECT_EQ(BandOf(first)->Bounds.Left, client.Left + 102);
    EXPECT_EQ(BandOf(rightBand)->Bounds.Right, client.Right);
    EXPECT_EQ(BandOf(rightBand)->GetSeparatorWidth(bLeft), separator);
    EXPECT_EQ(BandOf(first)->GetSeparatorWidth(bLeft) + BandOf(first)->GetSeparatorWidth(bRight), 0);
    EXPECT_EQ(Layout()->GetCellsAreaBounds().Left, client.Left + 102);
    EXPECT_EQ(Layout()->GetCellsAreaBounds().Right, client.Right - 82);
    const TRect fixedCell = Cell(0, fixedColumn)->Bounds;
    const TRect rightCell = Cell(0, rightColumn)->Bounds;
    const int scrolledLeft = HeaderOf(scrolledColumn)->GetRealBounds().Left;

    // Scrolling 50 pixels shifts only the scrolled bands' headers and cells by 50. Both fixed
    // cells keep their exact rectangles.
    ScrollTo(50);
    EXPECT_EQ(static_cast<TcxGridTableController*>(view->GetController())->GetLeftPos(), 50);
    EXPECT_EQ(BandOf(leftBand)->Bounds.Left, client.Left);
    EXPECT_EQ(Cell(0, fixedColumn)->Bounds, fixedCell);
    EXPECT_EQ(Cell(0, rightColumn)->Bounds, rightCell);
    EXPECT_EQ(HeaderOf(scrolledColumn)->GetRealBounds().Left, scrolledLeft - 50);
    EXPECT_EQ(Cell(0, scrolledColumn)->Bounds.Left, scrolledLeft - 50);
    EXPECT_FALSE(Layout()->CanOffsetView(0, -10, 0)) << "fixed bands are laid out again, never pixel-shifted";
}

// The tall band has two rows, which makes the column header area two lines deep. Under L's one-row
// column header there is then empty band space for the htBand case.
TEST_F(FixedBands, TheHeaderAnswersBandsColumnsAndEdges) {
    view->GetOptionsView()->SetIndicator(true);
    TcxGridBand* tall = AddBand("tall", 0, fkNone);
    AddColumn(tall, "t1", 60, 0);
    AddColumn(tall, "t2", 60, 1);
    Relayout();
    const TRect header = BandOf(leftBand)->GetHeaderViewInfo()->Bounds;
    const TRect column = HeaderOf(fixedColumn)->Bounds;
    const TRect band = BandOf(leftBand)->Bounds;
    struct {
        TPoint p;
        int code;
    } const cases[] = {
        {{header.Left + 10, header.Top + 5}, htBandHeader},
        {{header.Right - 2, header.Top + 5}, htBandHeaderSizingEdge},
        {{column.Left + 10, column.Top + 5}, htColumnHeader},
        {{column.Left + 10, column.Bottom - 2}, htColumnHeaderVertSizingEdge},
        {{band.Left + 10, column.Bottom + 6}, htBand},
        {{Layout()->GetIndicatorViewInfo()->Bounds.Left + 2, header.Top + 5}, htIndicatorBandHeader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        TcxCustomGridHitTest* hit = Layout()->GetHitTest(c.p);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->GetHitTestCode(), c.code);
    }
    auto* bandHit = static_cast<TcxGridBandHitTest*>(Layout()->GetHitTest(TPoint{band.Left + 10, column.Bottom + 6}));
    EXPECT_EQ(bandHit->GetBand(), leftBand);
    // The point lies below L's only row, index 0, so it names row 1, a row not yet made.
    EXPECT_EQ(bandHit->GetVisibleRowIndex(), 1) << "below the last row: a new row";
    EXPECT_EQ(Layout()->GetHitTest(TPoint{column.Left + 10, column.Bottom - 2})->GetCursor(), crcxVertSize);
    TcxGridBandedColumn* fixed = fixedColumn;
    // With vertical sizing off, the bottom strip of the header answers as a plain column header.
    fixed->GetOptions()->SetVertSizing(false);
    Relayout();
    EXPECT_EQ(Layout()->GetHitTest(TPoint{column.Left + 10, column.Bottom - 2})->GetHitTestCode(), htColumnHeader);
}

// ---- painting ----

class FixedBandsPainting : public FixedBands {
  protected:
    // Paints onto a 600 × 400 bitmap. Custom drawing fills the fixed column's cells red and every
    // other cell lime, and sets done so default cell drawing is skipped, leaving colours the test
    // can check pixel by pixel.
    FixedBandsPainting() {
        surface.SetSize(600, 400);
        canvas = std::make_unique<TcxCanvas>(surface.GetCanvas());
        view->OnCustomDrawCell = [this](TcxCustomGridTableView*, TcxCanvas* c, TcxGridTableDataCellViewInfo* cell, bool& done) {
            c->FillRectSolid(cell->Bounds, cell->GetItem() == fixedColumn ? clRed : clLime);
            done = true;
        };
    }
    // The canvas is clipped to the whole surface and filled white before painting. The clip is set
    // again afterwards, so whatever clip the painter leaves does not last.
    void Paint() {
        canvas->ApplyClipRegion(TcxRegion::CreateFromRect(TRect{0, 0, 600, 400}));
        canvas->FillRectSolid(TRect{0, 0, 600, 400}, clWhite);
        view->GetPainter()->Paint(canvas.get(), Layout());
        canvas->ApplyClipRegion(TcxRegion::CreateFromRect(TRect{0, 0, 600, 400}));
    }
    // Reads one pixel straight from the bitmap's canvas.
    COLORREF At(int x, int y) { return static_cast<COLORREF>(surface.GetCanvas()->GetPixel(x, y)); }
    TBitmap surface;
    std::unique_ptr<TcxCanvas> canvas;
};

// Scrolling 150 pixels pushes N1's cells under L. Any scrolled drawing over the fixed band would
// then show lime instead of red or blue.
TEST_F(FixedBandsPainting, ScrolledBandsNeverCoverAFixedBandOrItsSeparator) {
    ScrollTo(150);
    Paint();
    const TRect fixedCell = Cell(0, fixedColumn)->Bounds;
    const TRect band = BandOf(leftBand)->Bounds;
    const int y = (fixedCell.Top + fixedCell.Bottom) / 2;
    // Samples every 7 pixels across the fixed cell, skipping its outermost pixel on each side.
    for (int x = fixedCell.Left + 1; x < fixedCell.Right - 1; x += 7) EXPECT_EQ(At(x, y), ColorToRGB(clRed)) << x;
    EXPECT_EQ(At(band.Right - 1, y), ColorToRGB(clBlue)) << "the separator strip";
    EXPECT_EQ(At(band.Right + 1, y), ColorToRGB(clLime)) << "the scrolled cells start beyond it";
    const TRect rightBand = BandOf(this->rightBand)->Bounds;
    EXPECT_EQ(At(rightBand.Left, y), ColorToRGB(clBlue));
    // The fixed band's column header is not covered by the scrolled headers either.
    const TRect header = HeaderOf(fixedColumn)->GetRealBounds();
    const TRect scrolledHeader = HeaderOf(scrolledColumn)->GetRealBounds();
    // The scrolled header starts left of the fixed header's right edge, so it would overlap the
    // fixed band if painting were not kept apart.
    ASSERT_LT(scrolledHeader.Left, header.Right) << "the scrolled header lies under the fixed band";
    EXPECT_EQ(At(band.Right - 1, (header.Top + header.Bottom) / 2), ColorToRGB(clBlue));
}

} // namespace
} // namespace zorvy::test

namespace zorvy::test {
namespace {

// A banded view with a footer, scrolled to its end and then grown (a window maximised, say), shows more
// rows down to the last record, and its scroll bar's page ends at the end of its range.
TEST_F(BandedLayout, AGrownViewEndsItsLastPageWithTheLastRecord) {
    // The footer is on, and two bands each hold one column.
    TcxGridBand* band = AddBand("B");
    AddColumn(band, "a");
    AddColumn(AddBand("C"), "b");
    view->GetOptionsView()->SetFooter(true);
    FillRecords(60);
    ShowForm();
    auto* controller = static_cast<TcxGridTableController*>(view->GetController());
    TcxGridRowsViewInfo* rows = Layout()->GetRowsViewInfo();
    // Rows are counted in whole steps of row height plus separator; the growth and the fit below
    // use this step.
    const int rowHeight = rows->GetRowHeightWithSeparator();
    controller->FocusLastRecord(false);
    Pump();
    const int before = controller->GetVisibleRecordCount();
    // Focusing the last record scrolls to the end, so the top record is 60 minus the rows that
    // fit.
    ASSERT_EQ(controller->GetTopRecordIndex(), 60 - before);
    // The grid grows by exactly five row steps, so five more rows should fit.
    grid->SetBounds(0, 0, 600, 400 + 5 * rowHeight);
    Pump();
    rows = Layout()->GetRowsViewInfo();
    // Integer division counts only whole rows: a content area of 410 pixels with 20-pixel rows
    // fits 20.
    const int fitting = (rows->ContentArea.Bottom - rows->ContentArea.Top) / rowHeight;
    ASSERT_EQ(fitting, before + 5);
    EXPECT_EQ(controller->GetTopRecordIndex(), 60 - fitting);
    EXPECT_EQ(controller->GetVisibleRecordCount(), fitting);
    const int last = rows->GetRecordViewInfoIndex(59);
    ASSERT_NE(last, -1) << "the last record is laid out";
    EXPECT_LE(rows->GetItem(last)->Bounds.Bottom, rows->ContentArea.Bottom);
    // A top index past the end is pulled back so that the last page still ends with record 59.
    controller->SetTopRecordIndex(100);
    Pump();
    EXPECT_EQ(controller->GetTopRecordIndex(), 60 - fitting);
    const TcxControlScrollBar* bar = view->GetSite()->GetVScrollBar();
    EXPECT_EQ(bar->GetMax(), 59);
    // The page ends at the range's end: a position of 40 with a page of 20 gives 40 + 20 − 1 = 59.
    EXPECT_EQ(bar->GetPosition() + bar->GetPageSize() - 1, bar->GetMax());
}

// The view is deleted while a cell in row 2 has focus.
TEST_F(BandedLayout, DeletingAViewALevelStillShowsLeavesTheGridWhole) {
    TcxGridBand* band = AddBand("B");
    TcxGridBandedColumn* column = AddColumn(band, "a");
    FillRecords(5);
    Relayout();
    view->GetController()->SetFocusedItem(column);
    view->GetController()->SetFocusedRowIndex(2);
    delete view;
    // view is cleared so that nothing later in the test reaches the deleted object.
    view = nullptr;
    form->Repaint();
    grid->SetBounds(0, 0, 500, 300);
    Application->ProcessMessages();
    // The repaint, resize and message pass run without the view, and the root level's first item
    // is left with no view.
    EXPECT_EQ(grid->GetRootLevel()->GetItem(0)->GetGridView(), nullptr);
}

} // namespace
} // namespace zorvy::test
