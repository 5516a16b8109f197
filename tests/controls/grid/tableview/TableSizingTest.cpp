// Sizing a table view by the mouse: a column's width from its header's right edge, the data row
// height from a row's edge in the indicator, the inverted mark line, and best fit.
#include "controls/grid/tableview/input/GridSizingObjects.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/layout/IndicatorViewInfo.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "controls/grid/tableview/model/TableViewOptions.h"
#include "controls/grid/view/GridSite.h"
#include "tests/controls/grid/tableview/TableViewFixture.h"

#include <cstdint>
#include <vector>

namespace zorvy::test {
namespace {

// The fixture shows a 500-pixel-wide grid with two 100-pixel columns, A and B, an indicator, data
// row sizing switched on and three rows. Tests press, move and release the mouse on the site's
// window at points taken from the computed header, indicator and row cells. Between press and
// release, the controller's drag-and-drop object, cast to a sizing object, gives the mark
// rectangle. sizeChanges counts column size events, so each test can check that a sizing reports
// exactly once or not at all, and Pixels captures the client area to compare the screen before,
// during and after a drag.
class TableSizing : public TableViewTest {
  protected:
    TableSizing() {
        form->SetBounds(0, 0, 600, 400);
        grid->SetBounds(0, 0, 500, 300);
        a = AddColumn("A");
        b = AddColumn("B");
        a->SetWidth(100);
        b->SetWidth(100);
        view->GetOptionsView()->SetIndicator(true);
        view->GetOptionsCustomize()->SetDataRowSizing(true);
        Fill({{"one", "x"}, {"two", "y"}, {"three", "z"}});
        view->SetOnColumnSizeChanged([this](TcxGridTableView*, TcxGridColumn*) { ++sizeChanges; });
        // The form is shown and pumped here because EdgeOf, RowEdge and Shown all read the
        // computed layout, which must exist before any test starts.
        form->Show();
        Pump();
    }
    TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view->GetViewInfo()); }
    TcxGridSite* Site() { return static_cast<TcxGridSite*>(view->GetSite()); }
    // This is null whenever the current drag-and-drop object is not a sizing object, for example
    // before a press or after a release, so tests assert it before reading the mark.
    TcxCustomGridSizingObject* Sizing() {
        return dynamic_cast<TcxCustomGridSizingObject*>(view->GetController()->GetDragAndDropObject());
    }
    // The width the column's header cell shows, less the border it shares with its left neighbour.
    int Shown(TcxGridColumn* column) {
        TcxGridColumnHeaderViewInfo* cell = Layout()->GetHeaderViewInfo()->GetItem(column->GetVisibleIndex());
        return cell->GetWidth() - cell->GetAdditionalWidthAtLeft();
    }
    TRect HeaderCell(TcxGridColumn* column) {
        return Layout()->GetHeaderViewInfo()->GetItem(column->GetVisibleIndex())->Bounds;
    }
    // A point on the column's sizing edge.
    TPoint EdgeOf(TcxGridColumn* column) {
        const TRect r = HeaderCell(column);
        // Right - 1 is the last pixel inside the cell, at half its height; a cell from Left 20 to
        // Right 120 gives X 119.
        return TPoint{r.Right - 1, (r.Top + r.Bottom) / 2};
    }
    // A point on the bottom edge of the row's indicator cell.
    TPoint RowEdge(int row) {
        const TRect indicator = Layout()->GetIndicatorViewInfo()->Bounds;
        // Four pixels into the indicator keeps the point off the data cells, and Bottom - 1 is the
        // row's last pixel row.
        return TPoint{indicator.Left + 4, Layout()->GetRowsViewInfo()->GetItem(row)->Bounds.Bottom - 1};
    }
    void Press(TPoint p) {
        Wait(1000); // no double click with an earlier press
        display.PressMouse(Site()->GetHandle(), p.X, p.Y);
        Pump();
    }
    void Move(TPoint p) {
        display.MoveMouse(Site()->GetHandle(), p.X, p.Y);
        Pump();
    }
    void Release(TPoint p) {
        display.ReleaseMouse(Site()->GetHandle(), p.X, p.Y);
        Pump();
    }
    void Drag(TPoint from, TPoint to) {
        Press(from);
        Move(to);
        Release(to);
    }
    std::vector<std::uint32_t> Pixels() {
        HBITMAP shown = display.Capture(Site()->GetHandle());
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < Site()->GetClientHeight(); ++y)
            for (int x = 0; x < Site()->GetClientWidth(); ++x) pixels.push_back(shown->Row(y)[x] & 0xFFFFFF);
        DeleteObject(shown);
        return pixels;
    }
    std::uint32_t PixelAt(const std::vector<std::uint32_t>& pixels, int x, int y) {
        // The index follows the push order in Pixels; with a client width of 500, the point (3, 2)
        // is element 1003.
        return pixels[static_cast<size_t>(y * Site()->GetClientWidth() + x)];
    }

    TcxGridColumn *a, *b;
    int sizeChanges = 0;
};

TEST_F(TableSizing, DraggingAHeaderEdgeSetsTheColumnWidthOnRelease) {
    const TPoint edge = EdgeOf(a);
    Press(edge);
    ASSERT_NE(Sizing(), nullptr) << "sizing starts at the press";
    Move({edge.X + 30, edge.Y});
    EXPECT_EQ(a->GetWidth(), 100) << "the layout waits for the release";
    // Pressing on the right edge of a 100-pixel cell and moving 30 pixels puts the mark 130 pixels
    // from the cell's left side.
    EXPECT_EQ(Sizing()->GetMarkRect().Right, HeaderCell(a).Left + 130);
    Release({edge.X + 30, edge.Y});
    EXPECT_EQ(a->GetWidth(), 130);
    EXPECT_EQ(b->GetWidth(), 100);
    EXPECT_EQ(sizeChanges, 1);

    // A release where the press was changes nothing and says nothing.
    Drag(EdgeOf(a), EdgeOf(a));
    EXPECT_EQ(a->GetWidth(), 130);
    EXPECT_EQ(sizeChanges, 1);
}

TEST_F(TableSizing, BelowTheMinimumWidthTheMarkStaysAtTheMinimum) {
    const TPoint edge = EdgeOf(b);
    const TRect cell = HeaderCell(b);
    Press(edge);
    // Moving 95 pixels left asks for a width of about 5, which this test expects to fall below B's
    // minimum, so the mark clamps there.
    Move({edge.X - 95, edge.Y});
    ASSERT_NE(Sizing(), nullptr);
    const TRect mark = Sizing()->GetMarkRect();
    // The cell also covers the border it shares with A.
    EXPECT_EQ(mark.Right, cell.Left + 1 + b->GetMinWidth());
    EXPECT_EQ(mark.Right - mark.Left, 1);
    EXPECT_EQ(mark.Top, cell.Top);
    // The mark runs down from the header's top to the layout's bottom, less the height of its
    // bottom parts.
    EXPECT_EQ(mark.Bottom, Layout()->GetBounds().Bottom - Layout()->GetBottomPartsHeight());
    Release({edge.X - 95, edge.Y});
    EXPECT_EQ(b->GetWidth(), b->GetMinWidth());
}

TEST_F(TableSizing, TheMarkIsAnInvertedLineThatACancelErases) {
    const std::vector<std::uint32_t> before = Pixels();
    const TPoint edge = EdgeOf(a);
    Press(edge);
    Move({edge.X + 40, edge.Y});
    ASSERT_NE(Sizing(), nullptr);
    const TRect mark = Sizing()->GetMarkRect();
    const std::vector<std::uint32_t> during = Pixels();
    const int y = (mark.Top + mark.Bottom) / 2;
    // The mark inverts what was under it, so each of its pixels is the 24-bit complement of the
    // earlier one; white 0xFFFFFF becomes 0x000000.
    EXPECT_EQ(PixelAt(during, mark.Left, y), ~PixelAt(before, mark.Left, y) & 0xFFFFFF);
    EXPECT_EQ(PixelAt(during, mark.Left + 1, y), PixelAt(before, mark.Left + 1, y)) << "one pixel wide";
    // Passing false cancels the drag: the mark is inverted away, the width stays 100 and no size
    // event fires.
    Site()->FinishDragAndDrop(false);
    Pump();
    EXPECT_TRUE(Pixels() == before) << "the mark is gone";
    EXPECT_EQ(a->GetWidth(), 100);
    EXPECT_EQ(sizeChanges, 0);
}

TEST_F(TableSizing, ARowEdgeSetsTheDataRowHeightAndADoubleClickResetsIt) {
    // A height of 0 means the view uses its computed default, which the fixture's test view fixes
    // at 19.
    ASSERT_EQ(view->GetOptionsView()->GetDataRowHeight(), 0);
    const TPoint edge = RowEdge(0);
    Press(edge);
    ASSERT_NE(Sizing(), nullptr);
    // A sizing started from the indicator sizes heights, so SizesWidth is false.
    EXPECT_FALSE(Sizing()->SizesWidth());
    Move({edge.X, edge.Y + 10});
    const TRect mark = Sizing()->GetMarkRect();
    // edge.Y is the row's Bottom - 1, so adding 1 gives the row's bottom and adding 10 gives the
    // dragged position.
    EXPECT_EQ(mark.Bottom, edge.Y + 1 + 10);
    EXPECT_EQ(mark.Bottom - mark.Top, 1);
    EXPECT_EQ(mark.Left, Layout()->GetBounds().Left);
    EXPECT_EQ(mark.Right, Layout()->GetBounds().Right);
    Release({edge.X, edge.Y + 10});
    // The new height is the default 19 plus the 10 dragged pixels.
    EXPECT_EQ(view->GetOptionsView()->GetDataRowHeight(), 19 + 10);

    // The edge is read again because row 0's bottom has moved 10 pixels down.
    const TPoint moved = RowEdge(0);
    // After the wait, the two clicks form a double click that no earlier press can join.
    Wait(1000);
    display.Click(Site()->GetHandle(), moved.X, moved.Y);
    display.Click(Site()->GetHandle(), moved.X, moved.Y);
    Pump();
    EXPECT_EQ(view->GetOptionsView()->GetDataRowHeight(), 0);
}

TEST_F(TableSizing, ADoubleClickOnAHeaderEdgeFitsTheColumnToItsWidestValue) {
    Fill({{"i", "x"}, {"WWWWWWWWWWWW", "y"}, {"i", "z"}});
    Pump();
    TcxCanvas* canvas = Layout()->GetCanvas();
    // Measuring on the layout's canvas uses the same font the cells draw with.
    const int textWidth = canvas->MeasureTextWidth("WWWWWWWWWWWW");
    const TPoint edge = EdgeOf(a);
    Wait(1000);
    display.Click(Site()->GetHandle(), edge.X, edge.Y);
    display.Click(Site()->GetHandle(), edge.X, edge.Y);
    Pump();
    EXPECT_GT(a->GetWidth(), textWidth);
    // Best fit adds some padding to the text width; this test bounds it below 20 pixels.
    EXPECT_LT(a->GetWidth(), textWidth + 20);
    EXPECT_EQ(sizeChanges, 1);

    // At most BestFitMaxWidth; only the records BestFitMaxRecordCount takes from the top.
    a->SetBestFitMaxWidth(50);
    a->ApplyBestFit();
    EXPECT_EQ(a->GetWidth(), 50);
    // Setting 0 removes the width limit, so the record count is what limits the next fit.
    a->SetBestFitMaxWidth(0);
    view->GetOptionsBehavior()->SetBestFitMaxRecordCount(1);
    a->ApplyBestFit();
    // With a record count of 1, only the short "i" in the first record is measured.
    EXPECT_LT(a->GetWidth(), textWidth) << "only the first record's short value is measured";
}

// With automatic widths the sized column and those left of it keep what they showed; the columns
// right of it take up the difference, so the header still fills the client.
TEST_F(TableSizing, WithAutomaticWidthsTheColumnsRightOfTheSizedOneTakeTheDifference) {
    TcxGridColumn* c = AddColumn("C");
    c->SetWidth(100);
    // Automatic widths stretch the columns to fill the client area, so their shown widths differ
    // from 100 and are read only after the Pump.
    view->GetOptionsView()->SetColumnAutoWidth(true);
    Pump();
    const int shownA = Shown(a);
    const int shownB = Shown(b);
    const int shownC = Shown(c);

    Drag(EdgeOf(b), {EdgeOf(b).X + 30, EdgeOf(b).Y});
    Pump();
    EXPECT_EQ(Shown(a), shownA);
    EXPECT_EQ(Shown(b), shownB + 30);
    EXPECT_EQ(Shown(c), shownC - 30);
    EXPECT_EQ(b->GetWidth(), shownB + 30) << "the widths shown are the widths stored";
    // The three stored widths add up to the layout's client width.
    EXPECT_EQ(a->GetWidth() + b->GetWidth() + c->GetWidth(), Layout()->GetClientWidth());
    EXPECT_EQ(sizeChanges, 1);

    // The last column holds only itself: the others share what it gives up by their widths.
    const int beforeA = Shown(a);
    const int beforeB = Shown(b);
    Drag(EdgeOf(c), {EdgeOf(c).X - 20, EdgeOf(c).Y});
    Pump();
    const int afterA = Shown(a);
    const int afterB = Shown(b);
    EXPECT_EQ(Shown(c), shownC - 30 - 20);
    EXPECT_EQ(afterA + afterB, beforeA + beforeB + 20);
    // The share is proportional to width with integer division; for example 150 and 180 give 20 *
    // 150 / 330 = 9, and the tolerance of 1 covers rounding.
    EXPECT_NEAR(afterA - beforeA, 20 * beforeA / (beforeA + beforeB), 1);
}

} // namespace
} // namespace zorvy::test
