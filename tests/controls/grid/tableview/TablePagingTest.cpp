// Paging over records of unequal heights: a page is laid out on its own to learn how many records
// it holds, so the last page ends with the last record in full and a record made visible at the
// bottom is not cut off.
#include "controls/grid/tableview/GridTableController.h"
#include "controls/grid/tableview/GridTableViewInfo.h"
#include "controls/grid/tableview/RowsViewInfo.h"
#include "controls/grid/tableview/TableViewOptions.h"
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

} // namespace
} // namespace zorvy::test
