// The table view on screen: how many rows a height holds, where rows and cells go, which view infos
// exist, the cells a paint lets go of, cell merging, the level-indent hit test and a row height of 0.
#include "controls/foundation/graphics/Canvas.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/table/layout/RecordHitTests.h"
#include "controls/grid/tableview/layout/DataRowViewInfo.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "platform/classlib/Bitmap.h"
#include "tests/controls/grid/tableview/TableViewFixture.h"

namespace zorvy::test {
namespace {

// The grid is 600 by 400 pixels inside a 700 by 500 form. Each test builds its own columns and
// rows.
class TableRowsLayout : public TableViewTest {
  protected:
    TableRowsLayout() {
        form->SetBounds(0, 0, 700, 500);
        grid->SetBounds(0, 0, 600, 400);
    }
    TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view->GetViewInfo()); }
    TcxGridRowsViewInfo* Rows() { return Layout()->GetRowsViewInfo(); }
    // The index counts rows in view, not records. After scrolling, Row(0) is the top record's row.
    TcxGridDataRowViewInfo* Row(int index) { return static_cast<TcxGridDataRowViewInfo*>(Rows()->GetItem(index)); }
    void Relayout() { Layout()->Recalculate(); }
    // Columns of the given widths and rows of "r<row>c<column>" texts.
    void Build(const std::vector<int>& widths, int rowCount) {
        // For example, Build({50, 70}, 2) gives two columns and the texts "r0c0", "r0c1", "r1c0"
        // and "r1c1".
        for (size_t i = 0; i < widths.size(); ++i) AddColumn("C" + std::to_string(i))->SetWidth(widths[i]);
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < rowCount; ++r) {
            rows.emplace_back();
            for (size_t i = 0; i < widths.size(); ++i) rows.back().push_back("r" + std::to_string(r) + "c" + std::to_string(i));
        }
        Fill(rows);
        // The layout is recalculated so that the row and cell view infos exist when the test
        // starts.
        Relayout();
    }
    // Resizes the grid so that the rows' content area is height pixels high.
    void SetContentHeight(int height) {
        const int now = Rows()->ContentArea.Bottom - Rows()->ContentArea.Top;
        // The grid grows or shrinks by the difference. For example, a content area of 300 with 190
        // wanted makes the grid 110 pixels lower.
        grid->SetBounds(0, 0, grid->GetWidth(), grid->GetHeight() + height - now);
        Relayout();
        // The check proves that the rest of the grid's height stayed fixed, so that content
        // heights can be set exactly.
        ASSERT_EQ(Rows()->ContentArea.Bottom - Rows()->ContentArea.Top, height);
    }
};

TEST_F(TableRowsLayout, AContentHeightHoldsTheRowsThatFitAndOnePartRow) {
    Build({60, 60}, 40);
    ASSERT_EQ(Rows()->GetDataRowHeightValue(), 19);
    struct {
        int height, visible, partVisible;
        bool firstFullyVisible;
    } const cases[] = {{190, 10, 10, true}, {189, 9, 10, true}, {10, 1, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        SetContentHeight(c.height);
        EXPECT_EQ(Rows()->GetVisibleCount(), c.visible);
        EXPECT_EQ(Rows()->GetPartVisibleCount(), c.partVisible);
        EXPECT_EQ(Rows()->IsFirstRowFullyVisible(), c.firstFullyVisible);
        // View infos exist for the rows on screen only.
        EXPECT_EQ(Rows()->GetCount(), c.partVisible);
        // The page record count counts only whole rows: 190/19 = 10, 189/19 = 9 and 10/19 = 0.
        EXPECT_EQ(Layout()->GetPageRecordCount(), c.height / 19);
    }
}

TEST_F(TableRowsLayout, RowsStackAndCellsStandUnderTheirColumns) {
    Build({50, 70, 40}, 5);
    const TRect client = Layout()->GetClientBounds();
    const int top = Rows()->ContentArea.Top;
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        // Rows stack by 19 pixels from the content area's top, so row 2 begins 38 pixels down.
        EXPECT_EQ(Row(r)->Bounds.Top, top + 19 * r);
        EXPECT_EQ(Row(r)->GetHeight(), 19);
        // The lefts are running sums of the widths 50, 70 and 40; the last entry, 160, is the
        // right edge of the last cell and the data width.
        const int lefts[] = {0, 50, 120, 160};
        for (int c = 0; c < 3; ++c) {
            TcxGridDataCellViewInfo* cell = Row(r)->FindCellViewInfo(c);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->Bounds, (TRect{client.Left + lefts[c], top + 19 * r, client.Left + lefts[c + 1], top + 19 * r + 19}));
        }
    }
    EXPECT_EQ(Layout()->GetDataWidth(), 160);
}

TEST_F(TableRowsLayout, WithAutomaticWidthsTheCellsTakeTheHeaderCellsPlaces) {
    Build({100, 300}, 3);
    view->GetOptionsView()->SetColumnAutoWidth(true);
    Relayout();
    TcxGridHeaderViewInfo* header = Layout()->GetHeaderViewInfo();
    const TRect client = Layout()->GetClientBounds();
    // The client must be wider than the 400 pixels of fixed widths for the automatic widths to
    // stretch the columns.
    ASSERT_GT(client.Right - client.Left, 400);
    EXPECT_EQ(header->GetItem(1)->Bounds.Right, client.Right);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        TcxGridDataCellViewInfo* cell = Row(0)->GetCellViewInfo(i);
        // A header cell reaches one pixel over its left neighbour's border.
        EXPECT_EQ(cell->Bounds.Left, header->GetItem(i)->GetRealBounds().Left);
        EXPECT_EQ(cell->Bounds.Right, header->GetItem(i)->Bounds.Right);
    }
    EXPECT_EQ(Layout()->GetDataWidth(), client.Right - client.Left);
}

TEST_F(TableRowsLayout, APreviewOfFixedLinesTakesItsPlaceUnderOrAboveTheCells) {
    Build({50, 70, 40}, 3);
    TcxGridPreview* preview = view->GetPreview();
    preview->SetColumn(view->GetColumn(2));
    preview->SetAutoHeight(false);
    preview->SetMaxLineCount(2);
    preview->SetVisible(true);
    // Two lines of the content font, the text margins and the row's grid line.
    TcxPartParams content;
    // The content font of the preview column is fetched so that the expected height can be derived
    // from its text height.
    view->GetStyles()->GetContentParams(nullptr, view->GetColumn(2), content);
    Relayout();
    // For example, a text height of 13 gives 13 * 2 + 4 + 1 = 31 pixels.
    const int twoLines = Layout()->GetTextHeight(content.Font) * 2 + 4 + 1;
    struct {
        int lines;
        TcxGridPreviewPlace place;
        int previewHeight, cellsTop;
    } const cases[] = {{2, ppBottom, twoLines, 0}, {2, ppTop, twoLines, twoLines}, {0, ppBottom, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        preview->SetMaxLineCount(c.lines);
        preview->SetPlace(c.place);
        Relayout();
        TcxGridDataRowViewInfo* row = Row(1);
        ASSERT_NE(row->GetPreviewViewInfo(), nullptr);
        EXPECT_EQ(row->GetPreviewHeight(), c.previewHeight);
        EXPECT_EQ(row->GetHeight(), 19 + c.previewHeight);
        // The preview's column gets no data cell, so three columns give two cells. Its cell view
        // info is the preview view info, as the last check shows.
        EXPECT_EQ(row->GetCellCount(), 2) << "the preview column is no column of the row";
        EXPECT_EQ(row->FindCellViewInfo(0)->Bounds.Top, row->Bounds.Top + c.cellsTop);
        EXPECT_EQ(row->FindCellViewInfo(0)->GetHeight(), 19);
        // Without a preview height there are no preview bounds to check.
        if (c.previewHeight == 0) continue;
        const TRect p = row->GetPreviewViewInfo()->Bounds;
        EXPECT_EQ(p.Top, c.place == ppTop ? row->Bounds.Top : row->Bounds.Top + 19);
        EXPECT_EQ(p.Bottom - p.Top, c.previewHeight);
        EXPECT_EQ(row->GetCellViewInfoForColumn(view->GetColumn(2)), row->GetPreviewViewInfo());
    }
}

TEST_F(TableRowsLayout, APreviewIsMeasuredOncePerRecordUntilItsDataChanges) {
    Build({50, 70, 40}, 3);
    view->GetPreview()->SetColumn(view->GetColumn(2));
    view->GetPreview()->SetVisible(true);
    Relayout();
    const int measured = Row(1)->GetPreviewHeight();
    ASSERT_GT(measured, 0);
    auto* cached = dynamic_cast<TcxGridTableViewInfoCacheItem*>(Row(1)->GetCacheItem());
    ASSERT_NE(cached, nullptr);
    // The first layout stores the measured height in the record's cache item.
    ASSERT_TRUE(cached->IsPreviewHeightAssigned());
    EXPECT_EQ(cached->GetPreviewHeight(), measured);
    // A later pass takes the kept height instead of measuring the text again.
    cached->SetPreviewHeight(measured + 7);
    Relayout();
    EXPECT_EQ(Row(1)->GetPreviewHeight(), measured + 7);
    // New data forgets it.
    Data()->SetValue(1, 2, Variant(std::string("r1c2")));
    Relayout();
    EXPECT_EQ(Row(1)->GetPreviewHeight(), measured);
}

TEST_F(TableRowsLayout, GridLinesGiveEachCellItsBorders) {
    Build({50, 50}, 3);
    // These are the border bits for the right and bottom sides as this test combines them.
    const TcxBorders right = 4, bottom = 8;
    struct {
        TcxGridLines lines;
        TcxBorders first, last;
    } const cases[] = {{glBoth, right | bottom, right | bottom},
                       {glVertical, right, right},
                       {glHorizontal, bottom, right | bottom},
                       {glNone, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lines));
        view->GetOptionsView()->SetGridLines(c.lines);
        Relayout();
        EXPECT_EQ(Row(0)->FindCellViewInfo(0)->Borders, c.first);
        EXPECT_EQ(Row(0)->FindCellViewInfo(1)->Borders, c.last);
    }
}

TEST_F(TableRowsLayout, OnlyVerticalLinesWithoutSeparatorsCloseTheLastRowWithALine) {
    Build({50}, 3);
    view->GetOptionsView()->SetGridLines(glVertical);
    // The kept values are dropped so that the new grid-line setting reaches the row heights in
    // this layout.
    view->GetViewInfoCache()->UnassignValues(false);
    Relayout();
    EXPECT_EQ(Row(1)->GetHeight(), 19);
    // The last row gains one pixel for a closing line under its 19 pixels of data, and that line
    // ends at the row's bottom.
    EXPECT_EQ(Row(2)->GetHeight(), 20);
    EXPECT_EQ(Row(2)->GetDataHeight(), 19);
    EXPECT_EQ(Row(2)->GetBottomLineBounds().Bottom, Row(2)->Bounds.Bottom);
}

TEST_F(TableRowsLayout, ScrollingRowsMergesTheCellsInViewAgain) {
    Build({60, 60}, 8);
    view->GetColumn(0)->GetOptions()->SetCellMerging(true);
    const char* values[] = {"A", "A", "A", "B", "B", "B", "C", "C"};
    for (int r = 0; r < 8; ++r) Data()->SetValue(r, 0, Variant(std::string(values[r])));
    SetContentHeight(4 * 19);
    // Each case: the top record, then per row in view the rows its cell covers (0: merged above).
    struct Case {
        int top;
        std::vector<int> rows;
    } const cases[] = {{1, {2, 0, 2, 0}}, {2, {1, 3, 0, 0}}, {4, {2, 0, 2, 0}}, {0, {3, 0, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        view->GetController()->SetTopRecordIndex(c.top);
        // The check is an ASSERT so that the per-row checks never run against a different top
        // record.
        ASSERT_EQ(view->GetController()->GetTopRecordIndex(), c.top);
        for (int i = 0; i < 4; ++i) {
            TcxGridDataCellViewInfo* cell = Row(i)->FindCellViewInfo(0);
            EXPECT_EQ(static_cast<int>(Row(i)->GetGridRecord()->GetIndex()), c.top + i);
            if (c.rows[i] == 0) {
                EXPECT_TRUE(cell->IsMerged()) << "row " << i;
                continue;
            }
            EXPECT_FALSE(cell->IsMerged()) << "row " << i;
            // A cell covering n rows holds the other n - 1 cells as merged. Its height is checked
            // only when it spans more than one row.
            EXPECT_EQ(cell->GetMergedCells().size(), static_cast<size_t>(c.rows[i] - 1)) << "row " << i;
            if (c.rows[i] > 1) {
                EXPECT_EQ(cell->GetHeight(), c.rows[i] * 19) << "row " << i;
            }
        }
    }
}

TEST_F(TableRowsLayout, OnlyColumnsInViewGetCells) {
    Build(std::vector<int>(20, 100), 3);
    const int clientWidth = Layout()->GetClientWidth();
    for (int c = 0; c < 20; ++c) {
        SCOPED_TRACE(c);
        // A column gets a cell only if its left edge lies inside the client. For example, a width
        // of 600 gives cells for columns 0 to 5.
        EXPECT_EQ(Row(0)->FindCellViewInfo(c) != nullptr, c * 100 < clientWidth);
    }
}

TEST_F(TableRowsLayout, EqualValuesOfAMergingColumnShowOneCellOverTheirRows) {
    Build({60, 60}, 5);
    view->GetColumn(0)->GetOptions()->SetCellMerging(true);
    const char* values[] = {"A", "A", "A", "B", "B"};
    for (int r = 0; r < 5; ++r) Data()->SetValue(r, 0, Variant(std::string(values[r])));
    Relayout();
    TcxGridDataCellViewInfo* first = Row(0)->FindCellViewInfo(0);
    EXPECT_TRUE(first->IsMerging());
    // The three A rows show one cell of 3 * 19 = 57 pixels, and the two B rows one of 38.
    EXPECT_EQ(first->GetHeight(), 3 * 19);
    EXPECT_EQ(first->GetMergedCells().size(), 2u);
    for (int r : {1, 2}) {
        EXPECT_TRUE(Row(r)->FindCellViewInfo(0)->IsMerged());
        EXPECT_FALSE(Row(r)->FindCellViewInfo(0)->GetVisible());
    }
    EXPECT_TRUE(Row(3)->FindCellViewInfo(0)->IsMerging());
    EXPECT_EQ(Row(3)->FindCellViewInfo(0)->GetHeight(), 2 * 19);
    // The unmerged column keeps a cell per row.
    EXPECT_FALSE(Row(1)->FindCellViewInfo(1)->IsMerged());
    // A point on the second row's part of the merged cell names the second row.
    const TRect cell = Row(1)->FindCellViewInfo(0)->Bounds;
    // The point lies inside the merging cell drawn from row 0, yet the hit test names record 1,
    // the row under the point.
    auto* hitTest = dynamic_cast<TcxGridRecordCellHitTest*>(Layout()->GetHitTest(TPoint{cell.Left + 5, cell.Top + 5}));
    ASSERT_NE(hitTest, nullptr);
    EXPECT_EQ(hitTest->GetRecordIndex(), 1);
}

// A paint lets go of the cells that hold only their layout; asked for again, a cell comes back as it was
// laid out, while merged cells and the focused row's keep theirs.
TEST_F(TableRowsLayout, PaintedRowsLetGoOfIdleCellsAndLayThemOutAgainWhenAsked) {
    Build({60, 60, 60}, 10);
    view->GetColumn(0)->GetOptions()->SetCellMerging(true);
    const char* values[] = {"A", "B", "B", "C", "D", "E", "F", "G", "H", "I"};
    for (int r = 0; r < 10; ++r) Data()->SetValue(r, 0, Variant(std::string(values[r])));
    view->GetController()->SetFocusedRowIndex(3);
    // Five rows are in view: records 0 to 4. The focused record 3 and the merged B pair on records
    // 1 and 2 lie among them.
    SetContentHeight(5 * 19);
    struct Laid {
        TRect bounds;
        std::string text;
    };
    std::vector<Laid> before;
    // Row 4's bounds and texts are saved so that the cells laid out again after the paint can be
    // compared with them.
    for (int c = 0; c < 3; ++c) before.push_back({Row(4)->FindCellViewInfo(c)->Bounds, Row(4)->FindCellViewInfo(c)->Text});
    TcxGridDataCellViewInfo* focused = Row(3)->FindCellViewInfo(2);
    TcxGridDataCellViewInfo* merged = Row(2)->FindCellViewInfo(0);
    ASSERT_TRUE(merged->IsMerged());

    TBitmap surface;
    surface.SetSize(grid->GetWidth(), grid->GetHeight());
    {
        TcxCanvas canvas(surface.GetCanvas());
        view->GetPainter()->Paint(&canvas, Layout());
    }
    // Kept: the focused row's three cells and the merging pair in the first column.
    EXPECT_EQ(view->GetColumn(2)->GetCellCount(), 1);
    EXPECT_EQ(view->GetColumn(1)->GetCellCount(), 1);
    // Column 0 keeps three cells: the focused row's and the merging pair's. Columns 1 and 2 keep
    // only the focused row's cell.
    EXPECT_EQ(view->GetColumn(0)->GetCellCount(), 3);
    EXPECT_EQ(Row(3)->FindCellViewInfo(2), focused);
    EXPECT_EQ(Row(2)->FindCellViewInfo(0), merged);
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        TcxGridDataCellViewInfo* cell = Row(4)->FindCellViewInfo(c);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->IsCalculated());
        EXPECT_EQ(cell->Bounds, before[static_cast<size_t>(c)].bounds);
        EXPECT_EQ(cell->Text, before[static_cast<size_t>(c)].text);
    }
    // A point on a cell let go names its record and column.
    Relayout();
    {
        TcxCanvas canvas(surface.GetCanvas());
        view->GetPainter()->Paint(&canvas, Layout());
    }
    const TRect r = before[1].bounds;
    auto* hitTest = dynamic_cast<TcxGridRecordCellHitTest*>(Layout()->GetHitTest(TPoint{r.Left + 5, r.Top + 5}));
    ASSERT_NE(hitTest, nullptr);
    EXPECT_EQ(hitTest->GetRecordIndex(), 4);
    EXPECT_EQ(hitTest->Item, view->GetColumn(1));
}

TEST_F(TableRowsLayout, AHitOnTheLevelIndentNamesTheRowButIsNoRecordHit) {
    // The standard painter's expand button is 12 pixels: an indent of 12 + 2 x 3.
    grid->GetLookAndFeel()->SetNativeStyle(false);
    grid->GetLookAndFeel()->SetKind(lfStandard);
    Build({60, 60}, 4);
    // Grouping by column 1 and expanding puts group rows into the layout, each followed by its
    // data rows.
    view->GetColumn(1)->SetGroupIndex(0);
    view->GetViewData()->Expand(true);
    Relayout();
    EXPECT_EQ(Layout()->GetLevelIndent(), 18);
    // The loop takes the first row that is a data row, skipping the group rows.
    TcxGridDataRowViewInfo* dataRow = nullptr;
    for (int i = 0; i < Rows()->GetCount() && !dataRow; ++i)
        dataRow = dynamic_cast<TcxGridDataRowViewInfo*>(Rows()->GetItem(i));
    ASSERT_NE(dataRow, nullptr);
    EXPECT_EQ(dataRow->GetContentLeft(), dataRow->Bounds.Left + 18);
    auto* hitTest = dynamic_cast<TcxGridRowLevelIndentHitTest*>(
        Layout()->GetHitTest(TPoint{dataRow->Bounds.Left + 5, dataRow->Bounds.Top + 5}));
    ASSERT_NE(hitTest, nullptr);
    EXPECT_EQ(hitTest->GetHitTestCode(), 213);
    EXPECT_FALSE(hitTest->IsRecordHit());
    // The hit is no record hit, yet it still carries the record of the row under it.
    EXPECT_EQ(hitTest->GetGridRecord(), dataRow->GetGridRecord());
}

TEST_F(TableRowsLayout, ARowHeightOfNothingEndsTheLayoutAndGivesNoPageSize) {
    Build({60}, 500);
    view->GetOptionsView()->SetGridLines(glNone);
    view->GetOptionsView()->SetDataRowHeight(0);
    // Both the view option and the default are set to 0, so neither of them supplies a row height.
    view->DefaultDataRowHeight = 0;
    // The kept values are dropped so that no earlier measured height is used.
    view->GetViewInfoCache()->UnassignValues(false);
    Relayout();
    EXPECT_EQ(Rows()->GetDataRowHeightValue(), 0);
    EXPECT_EQ(Layout()->GetPageRecordCount(), -1);
    EXPECT_EQ(Layout()->GetDefaultGridModeBufferCount(), 0);
    // With 500 records and rows of 0 pixels, the check bounds the number of view infos by the
    // content height plus one.
    EXPECT_LE(Rows()->GetCount(), Rows()->ContentArea.Bottom - Rows()->ContentArea.Top + 1);
    EXPECT_GE(Layout()->GetNearestPopulatedHeight(300, false), 0);
}

} // namespace
} // namespace zorvy::test
