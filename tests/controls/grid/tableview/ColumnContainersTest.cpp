// The header part, the group-by box and the footer of a table view laid out on the headless
// display: heights from the look-and-feel painter's sizes, cell places, automatic widths, the
// footer's choice of summary items and rows, its summary-text failures, and the hit tests.
#include "controls/foundation/painters/Painter.h"
#include "controls/grid/control/GridLevel.h"
#include "controls/grid/styles/Styles.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "platform/classlib/Bitmap.h"
#include "platform/classlib/Forms.h"
#include "tests/controls/grid/GridFixture.h"
#include "tests/controls/grid/tableview/HeadersView.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zorvy::test {
namespace {

// Fixture: a grid in the standard, non-native look with a headers view of columns A, B and C at
// widths 60, 70 and 80 over five records. The tests change options, then call Relayout before
// reading the header, group-by box and footer layouts.
class ColumnContainers : public GridTest {
  protected:
    ColumnContainers() {
        InitializeTextEditUnit();
        form = NewForm();
        grid = NewGrid(form);
        grid->SetBounds(0, 0, 402, 302); // view content 400 x 300
        // The standard kind without the native style makes the heights come from the standard
        // painter's sizes, and the expected values below are built from those sizes.
        grid->GetLookAndFeel()->SetKind(lfStandard);
        grid->GetLookAndFeel()->SetNativeStyle(false);
        view = static_cast<TTestHeadersView*>(
            TcxControlChildComponent::CreateForControl(TTestHeadersView::StaticClass(), grid, true));
        AddLevel(grid, nullptr, view);
        a = view->AddColumn("A", 60);
        b = view->AddColumn("B", 70);
        c = view->AddColumn("C", 80);
        TcxCustomDataController* data = view->GetDataController();
        data->BeginUpdate();
        // Record r, column i holds the text of r * 10 + i, so record 3, column 2 holds "32".
        data->SetRecordCount(5);
        for (int r = 0; r < 5; ++r)
            for (int i = 0; i < 3; ++i) data->SetValue(r, i, Variant(std::to_string(r * 10 + i)));
        data->EndUpdate();
    }
    ~ColumnContainers() override {
        // The failing-summary test installs a handler that captures its locals by reference.
        // Clearing it here keeps a later exception from reaching those ended locals.
        Application->OnException = nullptr;
        FinalizeTextEditUnit();
    }
    TTestHeadersTableViewInfo* Layout() const { return view->Layout(); }
    void Relayout() { Layout()->Recalculate(); }
    // Adds a count summary to the footer items, linked to the given column. A null column is
    // allowed and yields an item the footer leaves out. The item is returned so a test can hang a
    // text handler on it.
    TcxDataSummaryItem* AddFooterItem(TcxGridColumn* column) {
        auto& items = view->GetDataController()->GetSummary().FooterSummaryItems();
        TcxDataSummaryItem* item = items.NewItem();
        item->SetItemLink(column);
        item->SetKind(skCount);
        return item;
    }
    // The "Qq" height of the view's font, which the sizes below are worked from (13 for the
    // standard 8-point face: cells 19, footer 24, an empty group-by box 35).
    int TextHeight() const { return Layout()->GetTextHeight(nullptr); }

    TForm* form;
    TcxGrid* grid;
    TTestHeadersView* view;
    TcxGridColumn *a, *b, *c;
};

TEST_F(ColumnContainers, HeightsFollowTheStandardPainterSizes) {
    view->GetOptionsView()->SetFooter(true);
    view->GetOptionsView()->SetGroupByBox(true);
    AddFooterItem(a);
    Relayout();
    const int cellHeight = TextHeight() + 4 + 2 * 1; // text, margins, two borders of 1
    EXPECT_EQ(Layout()->Header()->GetItemHeight(), cellHeight);
    EXPECT_EQ(Layout()->Header()->GetPartHeight(), cellHeight);
    TcxGridColumnHeaderViewInfo* cell = Layout()->Footer()->GetItem(0);
    EXPECT_EQ(cell->Bounds.Bottom - cell->Bounds.Top, cellHeight) << "item height less the offset on both sides";
    EXPECT_EQ(Layout()->Footer()->GetPartHeight(), 1 + (cellHeight + 2) + 1 + 1) << "borders, one row, separator";
    // An empty box is the text line with 4 of margin and 2 of border, plus 16. With no column
    // grouped, it shows its prompt text instead of items.
    EXPECT_EQ(Layout()->GroupByBox()->GetPartHeight(), TextHeight() + 4 + 2 + 16);
    EXPECT_EQ(Layout()->GroupByBox()->Text, "Drag a column header here to group by that column");
}

TEST_F(ColumnContainers, TheTallestHeaderFontSetsTheHeaderItemHeight) {
    TFont big;
    big.Assign(grid->GetFont());
    big.SetSize(20);
    auto* style = new TcxStyle(form);
    style->SetFont(&big);
    b->GetStyles()->SetHeader(style);
    Relayout();
    // The "Qq" height of the 20-point face, measured on a bitmap of our own, plus margins and borders.
    TBitmap probe;
    probe.SetSize(10, 10);
    probe.GetCanvas()->GetFont()->Assign(&big);
    const int bigText = probe.GetCanvas()->TextHeight("Qq");
    // Without a taller face, the expected height would equal the default one, and the check would
    // not show that the tallest header font wins.
    ASSERT_GT(bigText, TextHeight());
    const int expected = bigText + 4 + 2 * 1;
    EXPECT_EQ(Layout()->Header()->GetItemHeight(), expected);
    EXPECT_EQ(Layout()->Header()->GetPartHeight(), expected);
    for (int i = 0; i < 3; ++i) {
        const TRect r = Layout()->Header()->GetItem(i)->GetRealBounds();
        EXPECT_EQ(r.Bottom - r.Top, expected) << "every header takes the item height: " << i;
    }
    // Dropping the style falls back to the height of the view font.
    b->GetStyles()->SetHeader(nullptr);
    Relayout();
    EXPECT_EQ(Layout()->Header()->GetItemHeight(), TextHeight() + 4 + 2);
}

TEST_F(ColumnContainers, HeaderCellsLieSideBySideFromTheRecordsLeftEdge) {
    Relayout();
    const TRect client = Layout()->GetClientBounds();
    TcxGridHeaderViewInfo* header = Layout()->Header();
    // The header ends where the records area begins.
    EXPECT_EQ(header->Bounds.Bottom, client.Top);
    const int widths[] = {60, 70, 80};
    // Lefts run client.Left, then +60, then +130, and the widths add up to the 210 that
    // CalculateWidth reports.
    int left = client.Left;
    for (int i = 0; i < 3; ++i) {
        const TRect r = header->GetItem(i)->GetRealBounds();
        EXPECT_EQ(r.Left, left) << i;
        EXPECT_EQ(r.Right - r.Left, widths[i]) << i;
        left += widths[i];
    }
    EXPECT_EQ(header->CalculateWidth(), 210);
}

TEST_F(ColumnContainers, GroupingWidensTheFirstHeaderAndStaggersTheGroupByBox) {
    view->GetOptionsView()->SetGroupByBox(true);
    view->GetOptionsView()->SetIndicator(false);
    // Grouped columns stay visible so that the header keeps three cells.
    view->GetOptionsCustomize()->SetColumnHidingOnGrouping(false);
    a->GroupBy(0, true);
    b->GroupBy(1, true);
    c->GroupBy(2, true);
    Relayout();
    // With a 13-pixel face the item height is 19 and the box height 9 * 4 + 1 + 16 = 53. Tops fall
    // at box top + 8, + 17 and + 26, so the last item ends at + 45, 8 above the bottom.
    const int itemHeight = TextHeight() + 6;
    TcxGridGroupByBoxViewInfo* box = Layout()->GroupByBox();
    ASSERT_EQ(box->GetCount(), 3);
    EXPECT_EQ(box->GetPartHeight(), itemHeight / 2 * 4 + itemHeight % 2 + 16);
    EXPECT_EQ(box->Text, "");
    // Items start 6 in, and each next one starts 4 after the previous one's width.
    int left = box->Bounds.Left + 6;
    for (int i = 0; i < 3; ++i) {
        TcxGridColumnHeaderViewInfo* item = box->GetItem(i);
        EXPECT_EQ(item->GetRealBounds().Top, box->Bounds.Top + 8 + i * (itemHeight / 2)) << i;
        EXPECT_EQ(item->GetRealBounds().Left, left) << i;
        EXPECT_EQ(item->Bounds.Bottom - item->GetRealBounds().Top, itemHeight) << i;
        left += item->CalculateWidth() + 4;
    }
    const TRect first = box->GetItem(0)->Bounds;
    // The link from the first item is a 1-pixel-wide vertical piece, 4 long, starting 8 left of
    // the item's right edge. It meets a 1-pixel-high horizontal piece along its bottom that
    // reaches 4 past the right edge.
    EXPECT_EQ(box->GetLinkLineBounds(0, false), Rect(first.Right - 8, first.Bottom, first.Right - 7, first.Bottom + 4));
    EXPECT_EQ(box->GetLinkLineBounds(0, true), Rect(first.Right - 8, first.Bottom + 3, first.Right + 4, first.Bottom + 4));
    ASSERT_EQ(Layout()->Header()->GetCount(), 3);
    // Only the leftmost header grows, by 18 per grouping level: 54 for three levels, in width and
    // in minimum width alike.
    TcxGridColumnHeaderViewInfo* leftmost = Layout()->Header()->GetItem(0);
    EXPECT_EQ(leftmost->CalculateWidth(), leftmost->GetColumn()->GetWidth() + 3 * 18) << "three level indents";
    EXPECT_EQ(leftmost->GetMinWidth(), leftmost->GetColumn()->GetMinWidth() + 3 * 18);
    EXPECT_EQ(Layout()->Header()->GetItem(1)->CalculateWidth(), Layout()->Header()->GetItem(1)->GetColumn()->GetWidth());
}

TEST_F(ColumnContainers, AutoWidthFillsTheClientAndLimitsAMiddleColumn) {
    view->GetOptionsView()->SetColumnAutoWidth(true);
    Relayout();
    const TRect client = Layout()->GetClientBounds();
    const int clientWidth = client.Right - client.Left;
    TcxGridHeaderViewInfo* header = Layout()->Header();
    int sum = 0;
    // Auto width stretches the three columns until their widths fill the client width exactly.
    for (int i = 0; i < 3; ++i) sum += header->GetItem(i)->CalculateWidth();
    EXPECT_EQ(sum, clientWidth);
    TcxGridColumnHeaderViewInfo* middle = header->GetItem(1);
    // The middle column may grow only as far as leaves A its width and C its minimum.
    EXPECT_EQ(middle->GetMaxWidth(), clientWidth - header->GetItem(0)->CalculateWidth() - c->GetMinWidth());
    int width = 100000;
    // CheckWidth clamps in place: an oversized request drops to the maximum, and a 1-pixel one
    // rises to B's minimum.
    middle->CheckWidth(width);
    EXPECT_EQ(width, middle->GetMaxWidth());
    width = 1;
    middle->CheckWidth(width);
    EXPECT_EQ(width, b->GetMinWidth());
}

TEST_F(ColumnContainers, AHiddenHeaderStillPlacesTheFooterCells) {
    view->GetOptionsView()->SetHeader(false);
    view->GetOptionsView()->SetFooter(true);
    AddFooterItem(b);
    Relayout();
    // With the header hidden it takes no height and has empty bounds, yet its cells are still laid
    // out. B's cell starts 60 in, and the footer cell under it spans 61 to 129, one pixel in from
    // each side of 60..130.
    EXPECT_EQ(Layout()->Header()->GetPartHeight(), 0);
    EXPECT_TRUE(IsRectEmpty(Layout()->Header()->Bounds));
    const TRect client = Layout()->GetClientBounds();
    EXPECT_EQ(Layout()->Header()->GetItem(1)->GetRealBounds().Left, client.Left + 60);
    const TRect cell = Layout()->Footer()->GetItem(0)->Bounds;
    EXPECT_EQ(cell.Left, client.Left + 60 + 1) << "under B, less the cell offset";
    EXPECT_EQ(cell.Right, client.Left + 130 - 1);
}

TEST_F(ColumnContainers, FooterTakesOneItemPerColumnUnlessMultiSummaries) {
    view->GetOptionsView()->SetFooter(true);
    TcxDataSummaryItem* a1 = AddFooterItem(a);
    TcxDataSummaryItem* b1 = AddFooterItem(b);
    TcxDataSummaryItem* a2 = AddFooterItem(a);
    TcxDataSummaryItem* a3 = AddFooterItem(a);
    struct Case {
        bool multi;
        std::vector<TcxDataSummaryItem*> cells;
        int rows;
        int height;
    };
    Relayout();
    const int row = TextHeight() + 6 + 2; // a cell and the offsets around it
    // One row is 13 + 6 + 2 = 21 with a 13-pixel face. Without multi summaries a column shows only
    // its first item, so A2 and A3 drop out and the footer is 1 + 21 + 1 + 1 = 24 high. With them,
    // A's three items stack in three rows, for 1 + 63 + 1 + 1 = 66.
    const Case cases[] = {{false, {a1, b1}, 1, 1 + row + 1 + 1}, {true, {a1, b1, a2, a3}, 3, 1 + 3 * row + 1 + 1}};
    for (const Case& each : cases) {
        view->GetOptionsView()->SetFooterMultiSummaries(each.multi);
        Relayout();
        TcxGridFooterViewInfo* footer = Layout()->Footer();
        ASSERT_EQ(footer->GetSummaryItemCount(), static_cast<int>(each.cells.size())) << each.multi;
        for (size_t i = 0; i < each.cells.size(); ++i) EXPECT_EQ(footer->GetSummaryItem(static_cast<int>(i)), each.cells[i]);
        EXPECT_EQ(footer->GetRowCount(), each.rows);
        EXPECT_EQ(footer->GetPartHeight(), each.height) << each.multi;
        if (each.multi) {
            // The items of row k start at the area top plus k rows plus the 1-pixel cell offset.
            const int top = footer->GetItemsAreaBounds().Top;
            EXPECT_EQ(footer->GetItem(0)->Bounds.Top, top + 1);      // A1 row 0
            EXPECT_EQ(footer->GetItem(1)->Bounds.Top, top + 1);      // B1 row 0
            EXPECT_EQ(footer->GetItem(2)->Bounds.Top, top + row + 1);     // A2 row 1
            EXPECT_EQ(footer->GetItem(3)->Bounds.Top, top + 2 * row + 1); // A3 row 2
            EXPECT_FALSE(footer->GetItemMultiLine());
        }
    }
}

TEST_F(ColumnContainers, FooterLeavesOutItemsOfHiddenOrMissingColumnsAndStaysOneRowHigh) {
    view->GetOptionsView()->SetFooter(true);
    Relayout();
    EXPECT_EQ(Layout()->Footer()->GetRowCount(), 1) << "no items";
    // With no items the footer still keeps one row: 1 + 13 + 8 + 1 + 1 = 24, the same as with one
    // row.
    EXPECT_EQ(Layout()->Footer()->GetPartHeight(), 1 + TextHeight() + 8 + 1 + 1);
    AddFooterItem(c);
    AddFooterItem(nullptr);
    c->SetVisible(false);
    // Both items are left out: the one on hidden C and the one with no column.
    Relayout();
    EXPECT_EQ(Layout()->Footer()->GetSummaryItemCount(), 0);
    c->SetVisible(true);
    Relayout();
    // Showing C brings its item back, while the column-less item stays out.
    EXPECT_EQ(Layout()->Footer()->GetSummaryItemCount(), 1);
}

TEST_F(ColumnContainers, AFailingSummaryTextIsEmptyAndReportedOnceAfterThePass) {
    view->GetOptionsView()->SetFooter(true);
    // The text handler of each of the two items throws.
    for (TcxGridColumn* column : {a, b})
        AddFooterItem(column)->OnGetText = [](TcxDataSummaryItem*, const Variant&, bool, std::string&) {
            throw std::runtime_error("no text");
        };
    int reports = 0;
    bool footerLaidOut = false;
    // The handler counts reports and records whether B's footer cell was already laid out when the
    // report came. This tells a report during the pass from one after it.
    Application->OnException = [&](TObject*, const std::exception& e) {
        ++reports;
        EXPECT_STREQ(e.what(), "no text");
        footerLaidOut = Layout()->Footer()->GetItem(1)->IsCalculated();
    };
    Relayout();
    EXPECT_EQ(reports, 1) << "two failing cells, one report";
    EXPECT_TRUE(footerLaidOut) << "reported after the layout, not in the middle of it";
    // The failing cells get empty text.
    EXPECT_EQ(Layout()->Footer()->GetItem(0)->Text, "");
    EXPECT_EQ(Layout()->Footer()->GetItem(1)->Text, "");
}

TEST_F(ColumnContainers, HitTestsNameTheColumnAndTheContainer) {
    view->GetOptionsView()->SetFooter(true);
    view->GetOptionsView()->SetGroupByBox(true);
    AddFooterItem(a);
    Relayout();
    TcxGridHeaderViewInfo* header = Layout()->Header();
    const TRect second = header->GetItem(1)->GetRealBounds();
    const int middleY = (second.Top + second.Bottom) / 2;

    // A point 10 inside B's header, halfway down, hits the header and names B and the header
    // container.
    auto* hit = Layout()->GetHitTest(TPoint{second.Left + 10, middleY});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetHitTestCode(), htColumnHeader);
    EXPECT_EQ(static_cast<TcxCustomGridColumnHitTest*>(hit)->Column, b);
    EXPECT_EQ(static_cast<TcxCustomGridColumnHitTest*>(hit)->ColumnContainerKind, ckHeader);

    // Points from 4 left of B's right edge to 3 right of it all hit B's sizing edge, even past the
    // edge into C.
    for (int dx : {-4, 3}) {
        hit = Layout()->GetHitTest(TPoint{second.Right + dx, middleY});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->GetHitTestCode(), htColumnHeaderHorzSizingEdge) << dx;
        EXPECT_EQ(hit->GetCursor(), 2110);
        EXPECT_EQ(static_cast<TcxCustomGridColumnHitTest*>(hit)->Column, b) << "the edge belongs to the header on its left";
    }
    hit = Layout()->GetHitTest(TPoint{second.Right - 6, middleY});
    EXPECT_EQ(hit->GetHitTestCode(), htColumnHeader) << "outside the 8-pixel edge";

    // 20 past the last header there is no header to hit.
    hit = Layout()->GetHitTest(TPoint{header->Bounds.Right + 20, middleY});
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->GetHitTestCode(), htColumnHeader);

    const TRect box = Layout()->GroupByBox()->Bounds;
    hit = Layout()->GetHitTest(TPoint{box.Left + 50, box.Top + 5});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetHitTestCode(), htGroupByBox);

    const TRect footer = Layout()->Footer()->GetItemsAreaBounds();
    const TRect underC = header->GetItem(2)->GetRealBounds();
    // C has no summary item, yet its footer space still hits as a footer cell that names C with no
    // summary item. A point on A's cell names A's item and the footer container.
    hit = Layout()->GetHitTest(TPoint{underC.Left + 10, footer.Top + 5});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetHitTestCode(), htFooterCell) << "empty footer space under C";
    EXPECT_EQ(static_cast<TcxGridFooterCellHitTest*>(hit)->Column, c);
    EXPECT_EQ(static_cast<TcxGridFooterCellHitTest*>(hit)->SummaryItem, nullptr);
    hit = Layout()->GetHitTest(TPoint{Layout()->Footer()->GetItem(0)->Bounds.Left + 5, footer.Top + 5});
    EXPECT_EQ(static_cast<TcxGridFooterCellHitTest*>(hit)->SummaryItem, Layout()->Footer()->GetSummaryItem(0));
    EXPECT_EQ(static_cast<TcxGridFooterCellHitTest*>(hit)->ColumnContainerKind, ckFooter);
}

TEST_F(ColumnContainers, APressOnAHeaderRaisesTheClickEvents) {
    // Without hot tracking and without a filter button to show on hover, the header is not pressable.
    view->GetOptionsCustomize()->SetColumnFiltering(false);
    Relayout();
    std::vector<std::string> calls;
    a->OnHeaderClick = [&](TcxGridColumn*) { calls.push_back("column"); };
    view->SetOnColumnHeaderClick([&](TcxGridTableView*, TcxGridColumn* column) { calls.push_back(column->GetCaption()); });
    const TRect r = Layout()->Header()->GetItem(0)->Bounds;
    const TPoint p{r.Left + 5, r.Top + 5};
    TcxCustomGridHitTest* hit = Layout()->GetHitTest(p);
    // MouseDown reports the press as handled and raises the column's event before the view's,
    // whose handler logs the caption.
    EXPECT_TRUE(Layout()->Header()->GetItem(0)->MouseDown(hit, mbLeft, 0));
    EXPECT_EQ(calls, (std::vector<std::string>{"column", "A"}));
    calls.clear();
    Layout()->Header()->GetItem(0)->MouseDown(hit, mbLeft, ssDouble);
    EXPECT_TRUE(calls.empty()) << "a double click is no click";
}

} // namespace
} // namespace zorvy::test
