// Paging over records of unequal heights: a page is laid out on its own to learn how many records
// it holds, so the last page ends with the last record in full and a record made visible at the
// bottom is not cut off.
#include "controls/foundation/scrollbars/ControlScrollBar.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "controls/grid/tableview/model/TableViewOptions.h"
#include "tests/controls/grid/tableview/TableViewFixture.h"

namespace zorvy::test {
namespace {

// 20 records: the first 12 with a one-line preview, the last 8 with one that wraps to three lines.
class TablePaging : public TableViewTest {
  protected:
    TablePaging() {
        form->SetBounds(0, 0, 500, 400);
        grid->SetBounds(0, 0, 300, 260);
        AddColumn("Name")->SetWidth(120);
        TcxGridColumn* note = AddColumn("Note");
        std::vector<std::vector<std::string>> rows;
        const std::string wrapped = "wide words that wrap over several lines of the preview strip below the row";
        for (int i = 0; i < 20; ++i) rows.push_back({"r" + std::to_string(i), i < 12 ? "x" : wrapped});
        Fill(rows);
        view->GetPreview()->SetColumn(note);
        view->GetPreview()->SetVisible(true);
        view->GetPreview()->SetAutoHeight(true);
        view->GetPreview()->SetMaxLineCount(3);
        form->Show();
        Pump();
    }
    TcxGridTableController* Controller() { return static_cast<TcxGridTableController*>(view->GetController()); }
    TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view->GetViewInfo()); }
    TcxGridRowsViewInfo* Rows() { return Layout()->GetRowsViewInfo(); }
    int HeightOf(int record) {
        TcxCustomGridRecordViewInfo* row = Rows()->GetItem(Rows()->GetRecordViewInfoIndex(record));
        return row->Bounds.Bottom - row->Bounds.Top;
    }
    // The top that shows the last record at the bottom of a full page, from the two row heights.
    int ExpectedLastTop(int shortHeight, int longHeight) {
        int room = Rows()->ContentArea.Bottom - Rows()->ContentArea.Top;
        int top = 20;
        while (top > 0 && room >= (top - 1 >= 12 ? longHeight : shortHeight)) {
            --top;
            room -= top >= 12 ? longHeight : shortHeight;
        }
        return top;
    }
};

TEST_F(TablePaging, TheLastPageEndsWithTheLastRecordInFull) {
    ASSERT_FALSE(view->IsEqualHeightRecords());
    const int shortHeight = HeightOf(0);
    Controller()->SetTopRecordIndex(12);
    Pump();
    const int longHeight = HeightOf(12);
    ASSERT_GT(longHeight, shortHeight + 10) << "the long previews wrap";
    const int lastTop = ExpectedLastTop(shortHeight, longHeight);
    ASSERT_GT(lastTop, 12 - 1) << "a page at the end holds fewer records than one at the start";

    Controller()->SetTopRecordIndex(100);
    Pump();
    EXPECT_EQ(Controller()->GetTopRecordIndex(), lastTop);
    const int last = Rows()->GetRecordViewInfoIndex(19);
    ASSERT_NE(last, -1);
    EXPECT_LE(Rows()->GetItem(last)->Bounds.Bottom, Rows()->ContentArea.Bottom);

    // Making the last record visible from the top puts it at the bottom of the same page.
    Controller()->SetTopRecordIndex(0);
    Pump();
    Controller()->MakeRecordVisible(view->GetViewData()->GetRecord(19));
    Pump();
    EXPECT_EQ(Controller()->GetTopRecordIndex(), lastTop);
}

TEST_F(TablePaging, APageCountsTheRecordsItsOwnLayoutHolds) {
    const int shortHeight = HeightOf(0);
    const int room = Rows()->ContentArea.Bottom - Rows()->ContentArea.Top;
    // Forward from the top: only short rows.
    EXPECT_EQ(Controller()->GetPageRecordCount(0, true), room / shortHeight);
    Controller()->SetTopRecordIndex(12);
    Pump();
    const int longHeight = HeightOf(12);
    Controller()->SetTopRecordIndex(0);
    Pump();
    // Backward from the last record: long rows only while they fit, then short ones.
    int expected = 0, left = room;
    for (int i = 19; i >= 0 && left >= (i >= 12 ? longHeight : shortHeight); --i) {
        left -= i >= 12 ? longHeight : shortHeight;
        ++expected;
    }
    EXPECT_EQ(Controller()->GetPageRecordCount(19, false), expected);
    EXPECT_EQ(Controller()->GetTopRecordIndex(), 0) << "the view's own layout stays";
    EXPECT_NE(Rows()->GetRecordViewInfoIndex(0), -1);
}

// Page steps of the table view: 20 records of 20 pixels in a records area of 100, five to a page.
// A page down keeps the last row of the old page as the first of the new one; a page up ends the
// new page with the old top row.
class TablePageSteps : public TableViewTest {
  protected:
    TablePageSteps() {
        form->SetBounds(0, 0, 500, 400);
        grid->SetBounds(0, 0, 300, 260);
        AddColumn("Issue")->SetWidth(120);
        std::vector<std::vector<std::string>> rows;
        for (int i = 0; i < 20; ++i) rows.push_back({"r" + std::to_string(i)});
        Fill(rows);
        form->Show();
        Pump();
        view->DefaultDataRowHeight = 20 - (Rows()->GetRowHeightWithSeparator() - Rows()->GetDataRowHeightValue());
        view->LayoutChanged();
        Pump();
        grid->SetBounds(0, 0, 300, grid->GetHeight() + 100 - (Rows()->ContentArea.Bottom - Rows()->ContentArea.Top));
        Pump();
    }
    TcxGridTableController* Controller() { return static_cast<TcxGridTableController*>(view->GetController()); }
    TcxGridRowsViewInfo* Rows() {
        return static_cast<TcxGridTableViewInfo*>(view->GetViewInfo())->GetRowsViewInfo();
    }
    int Top() { return Controller()->GetTopRecordIndex(); }
    void SetTop(int top) {
        Controller()->SetTopRecordIndex(top);
        Pump();
        ASSERT_EQ(Top(), top);
    }
};

TEST_F(TablePageSteps, APageDownKeepsTheLastRowAndAPageUpEndsWithTheOldTop) {
    ASSERT_EQ(Rows()->GetRowHeightWithSeparator(), 20);
    ASSERT_EQ(Rows()->ContentArea.Bottom - Rows()->ContentArea.Top, 100);
    ASSERT_EQ(Controller()->GetVisibleRecordCount(), 5);
    struct {
        int top;
        bool down;
        int expected;
    } const cases[] = {
        {0, true, 4},   // 0 + 5 - 1
        {5, false, 1},  // the page ending at record 5 starts at 1
        {4, true, 8},   {15, true, 15}, // the last page stays
        {2, false, 0},  // only three records above: the page starts at the first
        {1, false, 0},  // a page of two records: back to the first
        {0, false, 0},  // outside grid mode nothing is above the first record
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + (c.down ? " down" : " up"));
        SetTop(c.top);
        if (c.down)
            Controller()->ScrollPageDown();
        else
            Controller()->ScrollPageUp();
        EXPECT_EQ(Top(), c.expected);
    }
}

TEST_F(TablePageSteps, PageKeysAndScrollBarPageClicksFollowThePageSteps) {
    Controller()->FocusRowIndex(0);
    Pump();
    // The first PageDown goes to the bottom of the page, the next scrolls by a page less one row.
    const std::pair<int, int> downs[] = {{4, 0}, {8, 4}, {12, 8}};
    for (auto [focus, top] : downs) {
        Controller()->GoToNextPage(false);
        EXPECT_EQ(Controller()->GetFocusedRowIndex(), focus);
        EXPECT_EQ(Top(), top);
    }
    const std::pair<int, int> ups[] = {{8, 8}, {4, 4}, {0, 0}};
    for (auto [focus, top] : ups) {
        Controller()->GoToPrevPage(false);
        EXPECT_EQ(Controller()->GetFocusedRowIndex(), focus);
        EXPECT_EQ(Top(), top);
    }
    int position = 0;
    Controller()->Scroll(sbVertical, scPageDown, position);
    EXPECT_EQ(Top(), 4);
    EXPECT_EQ(position, 4);
    Controller()->Scroll(sbVertical, scPageUp, position);
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(position, 0);
}

// An area lower than one row still pages by one record, in both directions.
TEST_F(TablePageSteps, AnAreaLowerThanARowPagesByOneRecord) {
    grid->SetBounds(0, 0, 300, grid->GetHeight() - 100 + 10);
    Pump();
    ASSERT_LT(Rows()->ContentArea.Bottom - Rows()->ContentArea.Top, 20);
    SetTop(6);
    Controller()->ScrollPageDown();
    EXPECT_EQ(Top(), 7);
    Controller()->ScrollPageUp();
    EXPECT_EQ(Top(), 6);
}

// A grid scrolled to its end and then grown shows more rows down to the last record: the top moves up
// by the rows it gained, whether the move is small enough to keep the rows laid out or not.
TEST_F(TablePageSteps, AGrownGridEndsItsLastPageWithTheLastRecord) {
    const int height = grid->GetHeight();
    for (int gained : {2, 7}) {
        SCOPED_TRACE(gained);
        grid->SetBounds(0, 0, 300, height);
        Pump();
        Controller()->FocusRowIndex(0);
        Controller()->FocusLastRecord(false);
        Pump();
        ASSERT_EQ(Top(), 15);
        grid->SetBounds(0, 0, 300, height + gained * 20);
        Pump();
        EXPECT_EQ(Top(), 15 - gained);
        EXPECT_EQ(Controller()->GetVisibleRecordCount(), 5 + gained);
        const int last = Rows()->GetRecordViewInfoIndex(19);
        ASSERT_NE(last, -1) << "the last record is laid out";
        EXPECT_EQ(Rows()->GetItem(last)->Bounds.Bottom, Rows()->ContentArea.Bottom);
        // Scrolling to the end changes nothing, and the scroll bar's page ends at its range's end.
        Controller()->SetTopRecordIndex(100);
        Pump();
        EXPECT_EQ(Top(), 15 - gained);
        const TcxControlScrollBar* bar = view->GetSite()->GetVScrollBar();
        EXPECT_EQ(bar->GetMax(), 19);
        EXPECT_EQ(bar->GetPosition() + bar->GetPageSize() - 1, bar->GetMax());
    }
}

} // namespace
} // namespace zorvy::test

