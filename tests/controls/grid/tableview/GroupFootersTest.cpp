// Group footers: which rows close their groups with a footer, the footer's indent, place and height,
// its cells' texts, the items it leaves to the group row, and its hit tests.
#include "controls/datacontroller/DataSummary.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/painters/Painter.h"
#include "controls/grid/tableview/layout/DataRowViewInfo.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/GroupRowViewInfo.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/layout/RowFooterViewInfo.h"
#include "platform/classlib/Bitmap.h"
#include "platform/classlib/Forms.h"
#include "tests/controls/grid/tableview/TableViewFixture.h"

#include <stdexcept>

namespace zorvy::test {
namespace {

// Lays out and paints a table grouped by its Blue column, with group footers and a count summary
// in the footer position, then checks rows, footers, cell texts, hit tests and pixels. The fixture
// sets a standard, non-native look and feel, keeps the grouping column visible, groups by column
// 1, expands all groups and adds one count item for the Sum column. Tests change options and call
// Relayout before using Row or FooterCount, which read the last calculated rows view info. Row
// indices follow the layout: 0 is group 3, 1 and 2 its records, 3 is group 5, 4 its record.
class GroupFooters : public TableViewTest {
  protected:
    GroupFooters() {
        form->SetBounds(0, 0, 700, 500);
        grid->SetBounds(0, 0, 600, 400);
        grid->GetLookAndFeel()->SetKind(lfStandard);
        grid->GetLookAndFeel()->SetNativeStyle(false);
        for (const char* caption : {"Issue", "Blue", "Sum"}) AddColumn(caption)->SetWidth(120);
        view->GetOptionsCustomize()->SetColumnHidingOnGrouping(false);
        // Blue 3: issues 1 and 3; blue 5: issue 2. Rows: group 3, 1, 3, group 5, 2.
        Fill({{"2026001", "3", "90"}, {"2026002", "5", "101"}, {"2026003", "3", "77"}});
        view->GetColumn(1)->GroupBy(0, true);
        Data()->FullExpand();
        view->GetOptionsView()->SetGroupFooters(gfVisibleWhenExpanded);
        sumCount = AddGroupSummary(view->GetColumn(2), spFooter);
    }
    TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view->GetViewInfo()); }
    TcxGridRowsViewInfo* Rows() { return Layout()->GetRowsViewInfo(); }
    void Relayout() { Layout()->Recalculate(); }
    // dynamic_cast gives null for any item that is not a row view info.
    TcxCustomGridRowViewInfo* Row(int index) { return dynamic_cast<TcxCustomGridRowViewInfo*>(Rows()->GetItem(index)); }
    // Each call adds a count item to the default group summary items; spFooter items show in
    // footers, spGroup items stay in the group row.
    TcxDataSummaryItem* AddGroupSummary(TcxGridColumn* column, TcxSummaryPosition position) {
        TcxDataSummaryItem* item = Data()->GetSummary().DefaultGroupSummaryItems().NewItem();
        item->SetItemLink(column);
        item->SetKind(skCount);
        item->SetPosition(position);
        return item;
    }
    int FooterCount(int row) {
        TcxGridRowFootersViewInfo* footers = Row(row)->GetFootersViewInfo();
        // A row without a footers view info counts as having no footers.
        return footers ? footers->GetCount() : 0;
    }
    // Borders, one row of cells standing the cell offset apart, no separator.
    int OneRowFooterHeight() {
        // A text height of 13 gives a cell of 13 + 4 + 2 = 19 and a footer of 1 + (19 + 2) + 1 =
        // 23.
        const int cell = Layout()->GetTextHeight(nullptr) + 4 + 2;
        return 1 + (cell + 2) + 1;
    }
    // The fixture's count item on Sum, kept so tests can match it against footer items.
    TcxDataSummaryItem* sumCount = nullptr;
};

TEST_F(GroupFooters, TheLastRowOfEachGroupCarriesAFooterBelowItsData) {
    Relayout();
    // Only rows 2 and 4 end their groups; row 1 is followed by another record of group 3.
    EXPECT_EQ(FooterCount(0), 0) << "group row";
    EXPECT_EQ(FooterCount(1), 0) << "not the last of its group";
    ASSERT_EQ(FooterCount(2), 1);
    ASSERT_EQ(FooterCount(4), 1);

    TcxCustomGridRowViewInfo* row = Row(2);
    TcxGridRowFooterViewInfo* footer = row->GetFootersViewInfo()->GetItem(0);
    EXPECT_EQ(footer->GetGroupLevel(), 0);
    // Indented like the contents of the group it closes, right below the data part.
    EXPECT_EQ(footer->Bounds.Left, row->Bounds.Left + Layout()->GetLevelIndent());
    EXPECT_EQ(footer->Bounds.Top, row->Bounds.Top + Rows()->GetDataRowHeightValue());
    EXPECT_EQ(footer->GetHeight(), OneRowFooterHeight());
    EXPECT_EQ(row->GetHeight(), Row(1)->GetHeight() + OneRowFooterHeight());
    EXPECT_EQ(row->GetDataHeight(), Row(1)->GetDataHeight());
    // The next row starts below the footer.
    EXPECT_EQ(Row(3)->Bounds.Top, row->Bounds.Bottom);

    ASSERT_EQ(footer->GetCount(), 1);
    // Count texts: group 3 holds two records, group 5 one.
    EXPECT_EQ(footer->GetItem(0)->GetText(), "2");
    EXPECT_EQ(Row(4)->GetFootersViewInfo()->GetItem(0)->GetItem(0)->GetText(), "1");
    // The cell stays under its column.
    const TRect header = Layout()->GetHeaderViewInfo()->FindItem(view->GetColumn(2))->GetRealBounds();
    EXPECT_EQ(footer->GetItem(0)->Bounds.Left, header.Left + 1);
    // The indent column left of the footer runs down beside it.
    EXPECT_EQ(row->GetLevelIndentBounds(0).Bottom, row->Bounds.Bottom);
}

TEST_F(GroupFooters, OptionsDecideWhoShowsFootersAndWhere) {
    struct Case {
        const char* name;
        TcxGridGroupFootersMode mode;
        bool columnShowsFooters;
        bool collapsed;
        int row;           // the row that is asked
        int footers;       // its footers
        int indentLevels;  // the footer's left, in level indents from the row's left
    };
    // gfVisibleWhenExpanded indents the footer one level and needs the group expanded;
    // gfAlwaysVisible puts it at the row's left and also shows it under a collapsed group row, row
    // 0; turning the column's group footers off hides them in every mode.
    const Case cases[] = {
        {"invisible", gfInvisible, true, false, 2, 0, 0},
        {"column without footers", gfVisibleWhenExpanded, false, false, 2, 0, 0},
        {"when expanded", gfVisibleWhenExpanded, true, false, 2, 1, 1},
        {"always, expanded", gfAlwaysVisible, true, false, 2, 1, 0},
        {"when expanded, collapsed group row", gfVisibleWhenExpanded, true, true, 0, 0, 0},
        {"always, collapsed group row", gfAlwaysVisible, true, true, 0, 1, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        view->GetOptionsView()->SetGroupFooters(each.mode);
        view->GetColumn(1)->GetOptions()->SetGroupFooters(each.columnShowsFooters);
        // Each case sets expansion itself, so an earlier collapse does not carry over.
        if (each.collapsed)
            Data()->FullCollapse();
        else
            Data()->FullExpand();
        Relayout();
        ASSERT_EQ(FooterCount(each.row), each.footers);
        if (each.footers == 0) continue;
        TcxCustomGridRowViewInfo* row = Row(each.row);
        TcxGridRowFooterViewInfo* footer = row->GetFootersViewInfo()->GetItem(0);
        EXPECT_EQ(footer->GetGroupLevel(), 0);
        EXPECT_EQ(footer->Bounds.Left, row->Bounds.Left + each.indentLevels * Layout()->GetLevelIndent());
        EXPECT_EQ(footer->GetItem(0)->GetText(), "2");
        // An indent column the footer reaches under stops where the footer begins.
        const int indentBottom = each.indentLevels == 0 ? footer->Bounds.Top : row->Bounds.Bottom;
        // Only rows below the top level have an indent column to check.
        if (row->GetVisualLevel() > 0) {
            EXPECT_EQ(row->GetLevelIndentBounds(0).Bottom, indentBottom);
        }
    }
}

TEST_F(GroupFooters, GroupPositionItemsStayInTheGroupRowAndMultiSummariesStack) {
    // An spGroup item on Issue and a second spFooter item on Sum; without multi-summaries a footer
    // takes one item per column, the first one.
    AddGroupSummary(view->GetColumn(0), spGroup);
    AddGroupSummary(view->GetColumn(2), spFooter);
    Relayout();
    TcxGridRowFooterViewInfo* footer = Row(2)->GetFootersViewInfo()->GetItem(0);
    ASSERT_EQ(footer->GetSummaryItemCount(), 1) << "one item per column, spGroup left out";
    EXPECT_EQ(footer->GetSummaryItem(0), sumCount);

    // With multi-summaries both Sum items stack in two cell rows, 2 pixels apart.
    view->GetOptionsView()->SetGroupFooterMultiSummaries(true);
    Relayout();
    footer = Row(2)->GetFootersViewInfo()->GetItem(0);
    EXPECT_EQ(footer->GetSummaryItemCount(), 2);
    EXPECT_EQ(footer->GetRowCount(), 2);
    EXPECT_EQ(footer->GetItem(1)->Bounds.Top, footer->GetItem(0)->Bounds.Bottom + 2);
}

TEST_F(GroupFooters, HitTestsNameTheCellOrTheColumnUnderTheFooter) {
    Relayout();
    TcxGridRowFooterViewInfo* footer = Row(2)->GetFootersViewInfo()->GetItem(0);
    const TRect cell = footer->GetItem(0)->Bounds;
    TcxCustomGridHitTest* hit = Layout()->GetHitTest(TPoint{cell.Left + 3, cell.Top + 3});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetHitTestCode(), htGroupFooterCell);
    EXPECT_EQ(static_cast<TcxGridFooterCellHitTest*>(hit)->SummaryItem, sumCount);

    // Empty footer space under the first column still names it.
    const TRect first = Layout()->GetHeaderViewInfo()->FindItem(view->GetColumn(0))->GetRealBounds();
    // Five pixels left of the first header's right edge, at the cell's height, is footer space
    // with no summary item.
    hit = Layout()->GetHitTest(TPoint{first.Right - 5, cell.Top + 3});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetHitTestCode(), htGroupFooterCell);
    auto* cellHit = static_cast<TcxGridFooterCellHitTest*>(hit);
    EXPECT_EQ(cellHit->Column, view->GetColumn(0));
    EXPECT_EQ(cellHit->SummaryItem, nullptr);

    // Left of the indented footer lies the row's level indent.
    hit = Layout()->GetHitTest(TPoint{Row(2)->Bounds.Left + 2, cell.Top + 3});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetHitTestCode(), htRowLevelIndent);
}

TEST_F(GroupFooters, FailingTextsAreEmptyAndReportedOnceAfterThePass) {
    // Every text call throws, so both footers, on rows 2 and 4, fail.
    sumCount->OnGetText = [](TcxDataSummaryItem*, const Variant&, bool, std::string&) {
        throw std::runtime_error("no text");
    };
    int reports = 0;
    bool rowsLaidOut = false;
    Application->OnException = [&](TObject*, const std::exception& e) {
        ++reports;
        EXPECT_STREQ(e.what(), "no text");
        // Notes whether row 4 was already calculated when the report came.
        rowsLaidOut = Row(4) && Row(4)->IsCalculated();
    };
    Relayout();
    // Cleared at once, since the handler captures locals of this test by reference.
    Application->OnException = nullptr;
    EXPECT_EQ(reports, 1) << "two failing footers, one report";
    EXPECT_TRUE(rowsLaidOut) << "reported after the layout, not in the middle of it";
    EXPECT_EQ(Row(2)->GetFootersViewInfo()->GetItem(0)->GetItem(0)->Text, "");
    EXPECT_EQ(Row(4)->GetFootersViewInfo()->GetItem(0)->GetItem(0)->Text, "");
}

TEST_F(GroupFooters, BestFitCoversTheGroupFooterCells) {
    // The column's best fit must be at least the width its footer cells ask for.
    view->GetColumn(2)->SetWidth(10);
    Relayout();
    const int footerWidth = Row(2)->GetFootersViewInfo()->GetColumnBestFitWidth(view->GetColumn(2));
    EXPECT_GT(footerWidth, 0);
    EXPECT_GE(view->GetColumn(2)->CalculateBestFitWidth(), footerWidth);
}

TEST_F(GroupFooters, PaintingShowsTheFooterBesideTheIndentOfTheGroup) {
    TBitmap surface;
    surface.SetSize(600, 400);
    // Anything the view leaves undrawn stays magenta.
    surface.GetCanvas()->GetBrush()->SetColor(clFuchsia);
    surface.GetCanvas()->FillRect(TRect{0, 0, 600, 400});
    Relayout();
    {
        TcxCanvas canvas(surface.GetCanvas());
        view->GetPainter()->Paint(&canvas, Layout());
    }
    TcxCanvas canvas(surface.GetCanvas());
    canvas.ApplyClipRegion(TcxRegion::CreateFromRect(TRect{0, 0, 600, 400}));
    auto pixel = [&](int x, int y) { return surface.GetCanvas()->GetPixel(x, y); };
    TcxPartParams footerParams, groupParams;
    // The expected colors come from the view's footer and group styles.
    view->GetStyles()->GetFooterParams(nullptr, nullptr, 0, nullptr, footerParams);
    view->GetStyles()->GetGroupParams(nullptr, 0, groupParams);

    TcxCustomGridRowViewInfo* row = Row(2);
    TcxGridRowFooterViewInfo* footer = row->GetFootersViewInfo()->GetItem(0);
    const TRect cell = footer->GetItem(0)->Bounds;
    const int middle = (cell.Top + cell.Bottom) / 2;
    EXPECT_EQ(pixel(cell.Left - 10, middle), ColorToRGB(footerParams.Color)) << "footer background left of the cell";
    EXPECT_EQ(pixel(row->Bounds.Left + 3, middle), ColorToRGB(groupParams.Color)) << "the group's indent beside it";
    // Samples every fifth column and second line of the row; any magenta left means part of the
    // row went unpainted.
    for (int x = row->Bounds.Left; x < row->Bounds.Right; x += 5)
        for (int y = row->Bounds.Top; y < row->Bounds.Bottom; y += 2)
            ASSERT_NE(pixel(x, y), ColorToRGB(clFuchsia)) << x << "," << y;
}

} // namespace
} // namespace zorvy::test
