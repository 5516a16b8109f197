// Dragging column headers: within the header, into, within and out of the group-by box, and away.
#include "controls/grid/tableview/input/ColumnHeaderMoving.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/model/TableViewOptions.h"
#include "controls/grid/view/GridSite.h"
#include "tests/controls/grid/tableview/TableViewFixture.h"

namespace zorvy::test {
namespace {

// Fixture: five 80-wide columns A to E over two records, with the group-by box shown. Grouped
// columns stay in the header, and posChanges counts each column position change the view reports.
class ColumnMoving : public TableViewTest {
  protected:
    ColumnMoving() {
        form->SetBounds(0, 0, 700, 400);
        grid->SetBounds(0, 0, 650, 300);
        view->GetOptionsView()->SetGroupByBox(true);
        view->GetOptionsCustomize()->SetColumnHidingOnGrouping(false);
        for (const char* caption : {"A", "B", "C", "D", "E"}) AddColumn(caption)->SetWidth(80);
        Fill({{"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "0"}});
        view->SetOnColumnPosChanged([this](TcxGridTableView*, TcxGridColumn*) { ++posChanges; });
        form->Show();
        Pump();
    }
    TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view->GetViewInfo()); }
    HWND Site() { return view->GetSite()->GetHandle(); }
    // HeaderCell takes a visible index and BoxCell a grouping index. Both read the current layout,
    // so call them again after each drag.
    TRect HeaderCell(int visibleIndex) { return Layout()->GetHeaderViewInfo()->GetItem(visibleIndex)->Bounds; }
    TRect BoxCell(int groupIndex) { return Layout()->GetGroupByBoxViewInfo()->GetItem(groupIndex)->Bounds; }
    static TPoint Middle(const TRect& r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
    // The point of the drop zone before the cell (or after the last one with `after`).
    static TPoint ZonePoint(const TRect& r, bool after = false) {
        // The point lies 3 pixels inside the left edge, or 2 past the right edge for the zone
        // after the last cell.
        return TPoint{after ? r.Right + 2 : r.Left + 3, (r.Top + r.Bottom) / 2};
    }
    void Drag(TPoint from, TPoint to) {
        // Drags are spaced a second apart. The press, a first 12-pixel move each way, the move to
        // the target and the release are each pumped.
        Wait(1000);
        display.PressMouse(Site(), from.X, from.Y);
        Pump();
        display.MoveMouse(Site(), from.X + 12, from.Y + 12);
        Pump();
        display.MoveMouse(Site(), to.X, to.Y);
        Pump();
        display.ReleaseMouse(Site(), to.X, to.Y);
        Pump();
    }
    std::vector<std::string> Grouped() {
        // Captions come in grouping order: for each index from 0 it scans every column, so
        // ungrouped columns are left out.
        std::vector<std::string> captions;
        for (int i = 0; i < view->GetColumnCount(); ++i)
            for (int j = 0; j < view->GetColumnCount(); ++j)
                if (view->GetColumn(j)->GetGroupIndex() == i) captions.push_back(view->GetColumn(j)->GetCaption());
        return captions;
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> captions;
        for (int i = 0; i < view->GetVisibleColumnCount(); ++i) captions.push_back(view->GetVisibleColumn(i)->GetCaption());
        return captions;
    }
    int posChanges = 0;
};

TEST_F(ColumnMoving, AHeaderDroppedInTheHeaderTakesTheZonesPlace) {
    Drag(Middle(HeaderCell(0)), ZonePoint(HeaderCell(3)));
    // A, dropped at the zone before D, lands just before D.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"B", "C", "A", "D", "E"}));
    EXPECT_EQ(posChanges, 1);
    Drag(Middle(HeaderCell(1)), ZonePoint(HeaderCell(4), true));
    // Cell 1 is now C, which moves past the last cell to the end.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"B", "A", "D", "E", "C"}));
    // On its own place or just right of it nothing changes.
    Drag(Middle(HeaderCell(2)), ZonePoint(HeaderCell(3)));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"B", "A", "D", "E", "C"}));
    // Only the two real moves raised an event.
    EXPECT_EQ(posChanges, 2);
}

TEST_F(ColumnMoving, GroupByBoxDropsRegroupAtTheZoneLessTheColumnsOwnPlace) {
    view->GetColumn(0)->SetGroupIndex(0);
    view->GetColumn(1)->SetGroupIndex(1);
    view->GetColumn(2)->SetGroupIndex(2);
    Pump();
    ASSERT_EQ(Grouped(), (std::vector<std::string>{"A", "B", "C"}));
    // Zone 1 lies before B, and C's drop there makes it the second grouping column.
    Drag(Middle(BoxCell(2)), ZonePoint(BoxCell(1)));
    EXPECT_EQ(Grouped(), (std::vector<std::string>{"A", "C", "B"})) << "the third to zone 1";
    // Zone 3 lies after the last item; less A's own place in front of it, that gives group index
    // 2.
    Drag(Middle(BoxCell(0)), ZonePoint(BoxCell(2), true));
    EXPECT_EQ(Grouped(), (std::vector<std::string>{"C", "B", "A"})) << "the first to zone 3: index 2";
    const int changes = posChanges;
    Drag(Middle(BoxCell(1)), ZonePoint(BoxCell(1)));
    EXPECT_EQ(Grouped(), (std::vector<std::string>{"C", "B", "A"})) << "its own zone";
    EXPECT_EQ(posChanges, changes);
}

TEST_F(ColumnMoving, HeadersGoIntoAndOutOfTheGroupByBox) {
    const TRect box = Layout()->GetGroupByBoxViewInfo()->Bounds;
    // A drop inside the box groups B.
    Drag(Middle(HeaderCell(1)), TPoint{box.Left + 20, (box.Top + box.Bottom) / 2});
    EXPECT_EQ(Grouped(), (std::vector<std::string>{"B"}));
    Drag(Middle(BoxCell(0)), ZonePoint(HeaderCell(0)));
    // Dropped before A in the header, B is ungrouped and placed first.
    EXPECT_TRUE(Grouped().empty());
    EXPECT_EQ(Shown().front(), "B") << "shown at the drop place";
}

TEST_F(ColumnMoving, ReleasedOverNothingAHeaderHidesOnlyWithColumnHiding) {
    // The point counts as over nothing: without column hiding the column stays, and with it the
    // column hides.
    const TPoint away{300, 280};
    Drag(Middle(HeaderCell(0)), away);
    EXPECT_TRUE(view->GetColumn(0)->GetVisible());
    view->GetOptionsCustomize()->SetColumnHiding(true);
    Drag(Middle(HeaderCell(0)), away);
    EXPECT_FALSE(view->GetColumn(0)->GetVisible());
    // A grouped header released over nothing is ungrouped; with column hiding on it stays hidden.
    view->GetColumn(1)->SetGroupIndex(0);
    Pump();
    Drag(Middle(BoxCell(0)), away);
    EXPECT_TRUE(Grouped().empty());
}

// A header dragged near the side edges of the rows scrolls the view sideways every 35 ms (the ticks
// are fired here by hand) and stops when it leaves the edge or is dropped.
TEST_F(ColumnMoving, AHeaderHeldNearASideOfTheRowsScrollsThatWay) {
    // Five 200-wide columns make 1000 pixels, more than the 650-wide grid, so there is room to
    // scroll sideways.
    for (int i = 0; i < view->GetColumnCount(); ++i) view->GetColumn(i)->SetWidth(200);
    Pump();
    auto* controller = static_cast<TcxGridTableController*>(view->GetController());
    const TRect area = Layout()->GetCellsAreaBounds();
    const int y = (area.Top + area.Bottom) / 2;
    const TPoint from = Middle(HeaderCell(1));
    Wait(1000);
    display.PressMouse(Site(), from.X, from.Y);
    Pump();
    display.MoveMouse(Site(), from.X + 12, from.Y + 12);
    Pump();
    display.MoveMouse(Site(), area.Right - 5, y);
    Pump();
    // Near the right edge the direction is 2, near the left edge 1, and 0 elsewhere.
    EXPECT_EQ(controller->GetScrollDirection(), 2);
    EXPECT_TRUE(controller->IsScrollTimerRunning());
    controller->ScrollTimerTick();
    controller->ScrollTimerTick();
    // Two ticks scroll 20, so each tick steps 10.
    EXPECT_EQ(controller->GetLeftPos(), 20);

    display.MoveMouse(Site(), (area.Left + area.Right) / 2, y);
    Pump();
    EXPECT_EQ(controller->GetScrollDirection(), 0);
    EXPECT_FALSE(controller->IsScrollTimerRunning());

    display.MoveMouse(Site(), area.Left + 5, y);
    Pump();
    EXPECT_EQ(controller->GetScrollDirection(), 1);
    controller->ScrollTimerTick();
    // From 20, one tick to the left gives 10; two more would reach -10 but stop at 0.
    EXPECT_EQ(controller->GetLeftPos(), 10);
    controller->ScrollTimerTick();
    controller->ScrollTimerTick();
    EXPECT_EQ(controller->GetLeftPos(), 0) << "no step past the left end";

    display.ReleaseMouse(Site(), area.Left + 5, y);
    Pump();
    EXPECT_EQ(controller->GetScrollDirection(), 0) << "the drop stops the scrolling";
    EXPECT_FALSE(controller->IsScrollTimerRunning());
}

} // namespace
} // namespace zorvy::test
