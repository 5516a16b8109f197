// The table view's horizontal position: its clamp, the scroll bars, the scroll bar events, bringing
// a column into view and the pressed column header; and the table view's hit-test classes.
#include "controls/foundation/scrollbars/ControlScrollBar.h"
#include "controls/foundation/services/ControlUnit.h"
#include "controls/grid/common/GridCommon.h"
#include "controls/grid/tableview/layout/DataRowViewInfo.h"
#include "controls/grid/tableview/input/GridSizingObjects.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "tests/controls/grid/tableview/TableViewFixture.h"

namespace zorvy::test {
namespace {

// Checks the table controller's horizontal and vertical scroll positions against a laid-out view,
// and the table view's hit-test classes. TableHorzPosition lays out ten 100-pixel columns, 1,000
// pixels of data, and SetClientWidth resizes the grid until the layout's client has an exact width
// before each test moves LeftPos. TableVertPosition sizes its grid so the last laid-out row is
// half cut off, then checks focusing and how far the top record can move. TableHitTests makes each
// hit-test class from its metaclass and compares its code, cursor, drag object class and record
// hit.
class TableHorzPosition : public TableViewTest {
  protected:
    // Ten columns of 100 pixels: data 1,000 wide.
    TableHorzPosition() {
        form->SetBounds(0, 0, 1100, 500);
        grid->SetBounds(0, 0, 900, 300);
        for (int i = 0; i < 10; ++i) AddColumn("C" + std::to_string(i))->SetWidth(100);
        Fill({{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, {"k", "l", "m", "n", "o", "p", "q", "r", "s", "t"}});
        Relayout();
    }
    TcxGridTableController* Controller() { return static_cast<TcxGridTableController*>(view->GetController()); }
    TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view->GetViewInfo()); }
    // The view info is recalculated only on request, so the tests call Relayout after each size
    // change before reading layout values.
    void Relayout() { Layout()->Recalculate(); }
    // Makes the client the given width.
    void SetClientWidth(int width) {
        // Moves the grid width by the gap between the wanted and current client widths, so the
        // non-client part keeps its size; if the client were 880 in a 900 grid, asking for 865
        // would set the grid to 900 + 865 - 880 = 885.
        grid->SetBounds(0, 0, grid->GetWidth() + width - Layout()->GetClientWidth(), grid->GetHeight());
        Relayout();
        // The tests' numbers rely on this exact width, so a miss stops the test here.
        ASSERT_EQ(Layout()->GetClientWidth(), width);
    }
};

TEST_F(TableHorzPosition, TheLeftPosStaysWithinTheDataThatDoesNotFit) {
    SetClientWidth(865);
    // With 1,000 pixels of data in an 865 client the largest left position is 1000 - 865 = 135.
    ASSERT_EQ(Layout()->GetDataWidth(), 1000);
    struct {
        int asked, expected;
    } const cases[] = {{500, 135}, {-7, 0}, {100, 100}, {135, 135}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        Controller()->SetLeftPos(c.asked);
        EXPECT_EQ(Controller()->GetLeftPos(), c.expected);
    }
    // A 1040 client is wider than the 1,000 data pixels, and widening the grid to 1090 keeps it
    // so, so a request of 300 clamps to 0.
    SetClientWidth(1100 - 60);
    Controller()->SetLeftPos(0);
    grid->SetBounds(0, 0, 1090, 300);
    Relayout();
    Controller()->SetLeftPos(300);
    EXPECT_EQ(Controller()->GetLeftPos(), 0);
}

TEST_F(TableHorzPosition, TheScrollBarsTakeTheDataWidthAndTheRecords) {
    SetClientWidth(865);
    Controller()->SetLeftPos(40);
    Controller()->InitScrollBars();
    // Pending holds what InitScrollBars prepared: Max is the data width minus one, Page the client
    // width and Position the left position.
    const auto& horz = view->GetSite()->GetHScrollBar()->Pending;
    EXPECT_EQ((std::vector<int>{horz.Min, horz.Max, horz.SmallChange, horz.Page, horz.Position}),
              (std::vector<int>{0, 999, 10, 865, 40}));
    // Both records are shown: nothing to scroll.
    EXPECT_FALSE(view->GetSite()->GetVScrollBar()->Pending.Visible);
}

TEST_F(TableHorzPosition, MovingTheLeftPosMovesRowsAndMakesCellsForColumnsComingIntoView) {
    SetClientWidth(865);
    int changes = 0;
    // Counts OnLeftPosChanged calls, so a real move shows one call and setting the same position
    // shows none.
    view->SetOnLeftPosChanged([&](TcxGridTableView*) { ++changes; });
    auto* row = static_cast<TcxGridDataRowViewInfo*>(Layout()->GetRowsViewInfo()->GetItem(0));
    const int left = row->Bounds.Left;
    // Column 9 lies at 900 to 1000 within the data, beyond the 865 client, so row 0 has no cell
    // for it yet.
    ASSERT_EQ(row->FindCellViewInfo(9), nullptr);
    Controller()->SetLeftPos(135);
    EXPECT_EQ(changes, 1);
    row = static_cast<TcxGridDataRowViewInfo*>(Layout()->GetRowsViewInfo()->GetItem(0));
    EXPECT_EQ(row->Bounds.Left, left - 135);
    ASSERT_NE(row->FindCellViewInfo(9), nullptr);
    // At 135 the last column's right edge, 1000 - 135 = 865, meets the client's right edge.
    EXPECT_EQ(row->FindCellViewInfo(9)->Bounds.Right, Layout()->GetClientBounds().Right);
    // A new pass keeps the position.
    Relayout();
    EXPECT_EQ(Layout()->GetRowsViewInfo()->GetItem(0)->Bounds.Left, left - 135);
    // Setting the same position again fires no further change.
    Controller()->SetLeftPos(135);
    EXPECT_EQ(changes, 1);
}

TEST_F(TableHorzPosition, ScrollBarEventsStepByTenByTheCellsAreaOrToTheTrack) {
    SetClientWidth(300);
    // Page steps are expected to use the cells area width read from the layout, not the client
    // width.
    const int page = Layout()->GetCellsAreaBounds().Right - Layout()->GetCellsAreaBounds().Left;
    // Each case continues from the previous position: line steps move 10, page steps move one
    // cells-area width, scTrack goes to its position clamped to 1000 - 300 = 700, and scPosition
    // with 40 is expected to leave the position at 250.
    struct {
        TScrollCode code;
        int position, expected;
    } const cases[] = {{scLineDown, 0, 10},    {scLineDown, 0, 20},   {scPageDown, 0, 20 + page},
                       {scLineUp, 0, 10 + page}, {scTrack, 250, 250},   {scPosition, 40, 250},
                       {scTrack, 5000, 700},     {scPageUp, 0, 700 - page}, {scLineUp, 0, 690 - page}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        int position = c.position;
        Controller()->Scroll(sbHorizontal, c.code, position);
        EXPECT_EQ(Controller()->GetLeftPos(), c.expected);
        // The controller also writes the final position back into the argument passed by
        // reference.
        EXPECT_EQ(position, c.expected);
    }
}

TEST_F(TableHorzPosition, MakingAColumnVisibleScrollsItsHeaderIntoTheCellsArea) {
    SetClientWidth(250);
    // Column 3 spans 300 to 400, so its right edge reaches the 250-wide area at 400 - 250 = 150;
    // column 1 spans 100 to 200, so its left edge sets 100; column 2, at 200 to 300, is then
    // already shown.
    struct {
        int column, before, after;
    } const cases[] = {
        {3, 0, 150},   // right of the area: its right edge goes to the area's right edge
        {1, 150, 100}, // left of the area: its left edge goes to the area's left edge
        {2, 100, 100}, // already shown: nothing moves
    };
    // The cases run in order, each starting from the previous case's position.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_EQ(Controller()->GetLeftPos(), c.before);
        Controller()->MakeItemVisible(view->GetColumn(c.column));
        EXPECT_EQ(Controller()->GetLeftPos(), c.after);
    }
    // Wider than the area: its left edge goes to the area's left edge.
    view->GetColumn(5)->SetWidth(400);
    Relayout();
    Controller()->MakeItemVisible(view->GetColumn(5));
    EXPECT_EQ(Controller()->GetLeftPos(), 500);
}

TEST_F(TableHorzPosition, APressedColumnGoesWithACancelledMouseOperation) {
    Controller()->SetPressedColumn(view->GetColumn(2));
    EXPECT_EQ(Controller()->GetPressedColumn(), view->GetColumn(2));
    // Both a cancelled mouse operation and the end of a drag clear the pressed column.
    Controller()->CancelMouseOperations();
    EXPECT_EQ(Controller()->GetPressedColumn(), nullptr);
    Controller()->SetPressedColumn(view->GetColumn(1));
    Controller()->BeforeStopDragAndDrop(false);
    EXPECT_EQ(Controller()->GetPressedColumn(), nullptr);
}

// Records that do not all fit: the last row is cut off at the bottom of the client.
class TableVertPosition : public TableViewTest {
  protected:
    TableVertPosition() {
        form->SetBounds(0, 0, 1100, 500);
        grid->SetBounds(0, 0, 400, 200);
        AddColumn("C")->SetWidth(100);
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < 30; ++r) rows.push_back({"r" + std::to_string(r)});
        Fill(rows);
        Layout()->Recalculate();
        // Half a row more than whole rows: the client cuts the last laid-out row.
        TcxGridRowsViewInfo* laidOut = Layout()->GetRowsViewInfo();
        const int rowHeight = laidOut->GetItem(0)->Bounds.Height();
        // spare is the height left under the last whole row; taking it off and adding half a row
        // cuts the last row in half, e.g. rows of 18 in a 190 content area leave 10, and the grid
        // becomes 200 - 10 + 9 = 199.
        const int spare = (laidOut->ContentArea.Height()) % rowHeight;
        grid->SetBounds(0, 0, 400, 200 - spare + rowHeight / 2);
        Layout()->Recalculate();
    }
    TcxGridTableController* Controller() { return static_cast<TcxGridTableController*>(view->GetController()); }
    TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view->GetViewInfo()); }
    // The laid-out row of a record, or null when the layout does not show it.
    TcxCustomGridRecordViewInfo* RowOf(int recordIndex) {
        TcxGridRowsViewInfo* rows = Layout()->GetRowsViewInfo();
        // Searches by record index because the layout holds only the rows on screen, and the first
        // of them is the top record, not record 0.
        for (int i = 0; i < rows->GetCount(); ++i)
            if (rows->GetItem(i)->GetGridRecord()->GetIndex() == recordIndex) return rows->GetItem(i);
        return nullptr;
    }
};

TEST_F(TableVertPosition, AFocusedRecordIsShownWholeAboveACutOffRow) {
    // More partly visible than wholly visible rows shows the cut-off row exists.
    ASSERT_LT(Layout()->GetRowsViewInfo()->GetVisibleCount(), Layout()->GetRowsViewInfo()->GetPartVisibleCount());
    const int bottom = Layout()->GetRowsViewInfo()->ContentArea.Bottom;
    // Moves the focus to the last record, up to record 12 and back down; each time the focused row
    // must end at or above the content bottom.
    for (int record : {29, 12, 29}) {
        SCOPED_TRACE(record);
        Controller()->FocusRowIndex(record);
        Layout()->Recalculate();
        TcxCustomGridRecordViewInfo* row = RowOf(record);
        ASSERT_NE(row, nullptr);
        EXPECT_LE(row->Bounds.Bottom, bottom);
    }
    // At the end the last record closes the page: the top cannot move further down.
    const int top = Controller()->GetTopRecordIndex();
    // With the last record closing the page, asking for one more leaves the top where it is.
    Controller()->SetTopRecordIndex(top + 1);
    EXPECT_EQ(Controller()->GetTopRecordIndex(), top);
    // The top record plus the whole visible rows make exactly 30, so the last record is the last
    // whole row.
    EXPECT_EQ(top + Layout()->GetRowsViewInfo()->GetVisibleCount(), 30);
}

// No view is laid out here; each hit test is made from its class alone.
class TableHitTests : public GridTest {};

TEST_F(TableHitTests, EachPartAnswersItsCodeCursorAndRecordHit) {
    // Pairs each hit-test class with the code and cursor the test expects from it.
    struct {
        const TMetaClass* cls;
        int code;
        TCursor cursor;
    } const cases[] = {
        {TcxGridGroupByBoxHitTest::StaticClass(), 201, crDefault},
        {TcxGridColumnHeaderHitTest::StaticClass(), 202, crDefault},
        {TcxGridColumnHeaderHorzSizingEdgeHitTest::StaticClass(), 203, crcxHorzSize},
        {TcxGridColumnHeaderFilterButtonHitTest::StaticClass(), 204, crDefault},
        {TcxGridFooterHitTest::StaticClass(), 205, crDefault},
        {TcxGridFooterCellHitTest::StaticClass(), 206, crDefault},
        {TcxGridGroupFooterHitTest::StaticClass(), 207, crDefault},
        {TcxGridGroupFooterCellHitTest::StaticClass(), 208, crDefault},
        {TcxGridRowIndicatorHitTest::StaticClass(), 209, crDefault},
        {TcxGridRowSizingEdgeHitTest::StaticClass(), 210, crcxVertSize},
        {TcxGridIndicatorHitTest::StaticClass(), 211, crDefault},
        {TcxGridIndicatorHeaderHitTest::StaticClass(), 212, crDefault},
        {TcxGridRowLevelIndentHitTest::StaticClass(), 213, crDefault},
        {TcxGridHeaderHitTest::StaticClass(), 214, crDefault},
        {TcxGridGroupSummaryHitTest::StaticClass(), 215, crDefault},
        {TcxGridPreviewHitTest::StaticClass(), 231, crDefault},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        TcxCustomGridHitTest* hitTest = TcxCustomGridHitTest::GetInstance(c.cls, TPoint{1, 2});
        EXPECT_EQ(hitTest->GetHitTestCode(), c.code);
        EXPECT_EQ(hitTest->GetCursor(), c.cursor);
        // The sizing edges start their sizing; no other part starts a drag without a column.
        const TMetaClass* drag = c.code == 203   ? TcxGridColumnHorzSizingObject::StaticClass()
                                 : c.code == 210 ? TcxGridRowSizingObject::StaticClass()
                                                 : nullptr;
        EXPECT_EQ(hitTest->GetDragAndDropObjectClass(), drag);
        // Only record hit tests are asked, and the one with code 213 is the only one expected not
        // to count as a record hit.
        if (auto* record = dynamic_cast<TcxGridRecordHitTest*>(hitTest)) {
            EXPECT_EQ(record->IsRecordHit(), c.code != 213);
        }
    }
    auto* indicator = TcxCustomGridHitTest::Instance<TcxGridRowIndicatorHitTest>(TPoint{});
    // MultiSelect swaps the row indicator's cursor for the row-select cursor, and it is set back
    // to false afterwards.
    indicator->MultiSelect = true;
    EXPECT_EQ(indicator->GetCursor(), static_cast<TCursor>(crcxGridSelectRow));
    indicator->MultiSelect = false;
}

} // namespace
} // namespace zorvy::test
