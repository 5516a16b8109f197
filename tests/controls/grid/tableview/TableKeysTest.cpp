// The table view's keys: cells across columns, the horizontal position at a row's ends, Home and
// End, and the filter row and the new-item row above the data rows; sorting by a header click.
#include "controls/datacontroller/DataController.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/model/TableViewOptions.h"
#include "controls/grid/view/GridSite.h"
#include "platform/win/VirtualKeys.h"
#include "tests/controls/grid/tableview/TableViewFixture.h"

namespace zorvy::test {
namespace {

// Keys go straight to the controller's KeyDown rather than through a window, and each test sets
// its focus through the controller before pressing.
class TableKeys : public TableViewTest {
  protected:
    // Ten columns of 100 pixels in a narrower client, five records.
    TableKeys() {
        form->SetBounds(0, 0, 1100, 500);
        // The grid is 600 pixels wide and the ten columns need 1000, so the first and last cells
        // have room to scroll the data horizontally.
        grid->SetBounds(0, 0, 600, 300);
        for (int i = 0; i < 10; ++i) AddColumn("C" + std::to_string(i))->SetWidth(100);
        std::vector<std::vector<std::string>> rows;
        // Every cell of a record holds the same text, e.g. all ten of record 3 read "r3"; the
        // filter-row test depends on this.
        for (int r = 0; r < 5; ++r) rows.push_back(std::vector<std::string>(10, "r" + std::to_string(r)));
        Fill(rows);
        // The layout is recalculated once after filling, so the cells and horizontal positions
        // exist before the first key.
        Layout()->Recalculate();
    }
    TcxGridTableController* Controller() { return static_cast<TcxGridTableController*>(view->GetController()); }
    TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view->GetViewInfo()); }
    // The row is focused first and then the column, so the focused cell is that column's cell on
    // that row.
    void FocusCell(int row, int column) {
        Controller()->FocusRowIndex(row);
        Controller()->SetFocusedItem(view->GetColumn(column));
    }
    // Returns the key as KeyDown leaves it. A key that the controller swallows comes back as 0,
    // which the filter-row test checks.
    std::uint16_t Press(std::uint16_t key, TShiftState shift = 0) {
        Controller()->KeyDown(key, shift);
        return key;
    }
    int FocusedColumn() { return Controller()->GetFocusedItemIndex(); }
    int FocusedRow() { return Controller()->GetFocusedRowIndex(); }
};

TEST_F(TableKeys, LeftAndRightMoveBetweenCellsAndScrollAtTheRowsEnds) {
    struct {
        bool focusCellOnCycle;
        int column;
        std::uint16_t key;
        // A leftPosAfter of -1 means the case does not check the horizontal position.
        int leftPos, row, focused, leftPosAfter;
    } const cases[] = {
        {false, 3, VK_RIGHT, 0, 2, 4, -1},     // a further cell: the focus moves
        {false, 9, VK_RIGHT, 0, 2, 9, 10},     // the last cell: the data scrolls instead
        {false, 0, VK_LEFT, 50, 2, 0, 40},     // the first cell: back by 10
        {true, 9, VK_RIGHT, 0, 3, 0, -1},      // cycling: the next record's first cell
        {true, 0, VK_LEFT, 50, 1, 9, -1},      // cycling back: the previous record's last cell
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + (c.focusCellOnCycle ? " cycling" : ""));
        // The cases share one fixture, so each case sets the cycling option again instead of
        // relying on the previous one.
        view->GetOptionsBehavior()->SetFocusCellOnCycle(c.focusCellOnCycle);
        FocusCell(2, c.column);
        // The position is set after focusing, so each case starts from its stated leftPos. For
        // example, in the first-cell case 50 minus a step of 10 gives 40.
        Controller()->SetLeftPos(c.leftPos);
        Press(c.key);
        EXPECT_EQ(FocusedRow(), c.row);
        EXPECT_EQ(FocusedColumn(), c.focused);
        // Cases with -1 check only where the focus went.
        if (c.leftPosAfter != -1) {
            EXPECT_EQ(Controller()->GetLeftPos(), c.leftPosAfter);
        }
    }
}

TEST_F(TableKeys, HomeAndEndGoToTheRowsEndsAndWithCtrlToTheFirstAndLastRecords) {
    struct {
        std::uint16_t key;
        TShiftState shift;
        int row, column;
    } const cases[] = {
        {VK_HOME, 0, 2, 0},
        {VK_END, 0, 2, 9},
        {VK_HOME, ssCtrl, 0, 5},
        {VK_END, ssCtrl, 4, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + (c.shift ? " ctrl" : ""));
        // Every case starts at row 2, column 5. The Ctrl cases expect column 5 again, which shows
        // that Ctrl+Home and Ctrl+End change only the record (to 0 or 4).
        FocusCell(2, 5);
        Press(c.key, c.shift);
        EXPECT_EQ(FocusedRow(), c.row);
        EXPECT_EQ(FocusedColumn(), c.column);
    }
}

TEST_F(TableKeys, UpAndDownPassThroughTheNewItemRowAndTheFilterRow) {
    view->GetFilterRow()->SetVisible(true);
    view->GetNewItemRow()->SetVisible(true);
    // The layout is recalculated so that both special rows are part of it before the focus moves
    // into them.
    Layout()->Recalculate();
    FocusCell(1, 0);
    Press(VK_UP);
    // The first Up goes from row 1 to row 0. The check is an ASSERT so that the later steps never
    // run from a wrong start.
    ASSERT_EQ(FocusedRow(), 0);
    Press(VK_UP);
    EXPECT_TRUE(Controller()->IsNewItemRowRecordFocused());
    EXPECT_FALSE(Controller()->IsFilterRowFocused());
    // The focused record is the view data's new-item record itself, not a data record.
    EXPECT_EQ(Controller()->GetFocusedRecord(), view->GetViewData()->GetNewItemRecord());
    Press(VK_UP);
    EXPECT_TRUE(Controller()->IsFilterRowFocused());
    EXPECT_FALSE(Controller()->IsNewItemRowRecordFocused());
    // A return of 0 shows that KeyDown cleared the key: the focus stays put and the key is marked
    // as handled.
    EXPECT_EQ(Press(VK_UP), 0) << "nothing above the filter row";
    EXPECT_EQ(Press(VK_PRIOR), 0) << "PageUp is swallowed there too";
    EXPECT_TRUE(Controller()->IsFilterRowFocused());
    Press(VK_DOWN);
    EXPECT_TRUE(Controller()->IsNewItemRowRecordFocused());
    EXPECT_FALSE(Controller()->IsFilterRowFocused());
    Press(VK_DOWN);
    EXPECT_FALSE(Controller()->IsSpecialRowFocused());
    // Down from the new-item row lands on the top record in view, so the check compares against
    // the top record index rather than a fixed row.
    EXPECT_EQ(FocusedRow(), Controller()->GetTopRecordIndex());
}

TEST_F(TableKeys, WithoutTheNewItemRowUpAndDownGoStraightBetweenTheFilterRowAndTheData) {
    view->GetFilterRow()->SetVisible(true);
    Layout()->Recalculate();
    FocusCell(0, 0);
    Press(VK_UP);
    EXPECT_TRUE(Controller()->IsFilterRowFocused());
    // The filter row is focused at this point, and CanDelete(false) refuses it.
    EXPECT_FALSE(Controller()->CanDelete(false)) << "the filter row is never deleted";
    Press(VK_DOWN);
    EXPECT_FALSE(Controller()->IsFilterRowFocused());
    EXPECT_EQ(FocusedRow(), 0);
    // Up from a row below the first only moves up.
    FocusCell(3, 0);
    Press(VK_UP);
    EXPECT_EQ(FocusedRow(), 2);
    EXPECT_FALSE(Controller()->IsFilterRowFocused());
}

TEST_F(TableKeys, AValueTypedIntoTheFilterRowKeepsItFocusedWhileTheDataRefilters) {
    view->GetFilterRow()->SetVisible(true);
    Layout()->Recalculate();
    FocusCell(2, 0);
    // Three Up presses go from row 2 to row 1, then to row 0, then to the filter row, because no
    // new-item row is shown.
    Press(VK_UP);
    Press(VK_UP);
    Press(VK_UP);
    ASSERT_TRUE(Controller()->IsFilterRowFocused());
    auto* rows = static_cast<TcxGridViewData*>(view->GetViewData());
    // The value is set on the filter row's column 0. Only record 3 holds "r3" there, so the data
    // drops to one row.
    rows->GetFilterRow()->SetValue(0, Variant(std::string("r3")));
    EXPECT_EQ(Data()->GetRowCount(), 1);
    EXPECT_TRUE(Controller()->IsFilterRowFocused());
}

TEST_F(TableKeys, WithCellMultiSelectShiftArrowsWidenTheColumnRangeFromTheAnchor) {
    view->GetOptionsSelection()->SetCellMultiSelect(true);
    FocusCell(1, 2);
    // After ClearSelection the focused column is still selected, which is the {2} the next check
    // expects.
    Controller()->ClearSelection();
    // Collects the indices of the selected columns in ascending order.
    auto selected = [&] {
        std::vector<int> columns;
        for (int i = 0; i < 10; ++i)
            if (view->GetColumn(i)->GetSelected()) columns.push_back(i);
        return columns;
    };
    EXPECT_EQ(selected(), (std::vector<int>{2}));
    Press(VK_RIGHT, ssShift);
    Press(VK_RIGHT, ssShift);
    EXPECT_EQ(selected(), (std::vector<int>{2, 3, 4}));
    Press(VK_LEFT, ssShift);
    Press(VK_LEFT, ssShift);
    // From column 4, three Shift+Left presses reach column 1, past the anchor at 2, so the range
    // becomes {1, 2}.
    Press(VK_LEFT, ssShift);
    EXPECT_EQ(selected(), (std::vector<int>{1, 2})) << "the range turns round at the anchor";
    // The focus moves from column 1 to column 2, and the range resets to that cell, which also
    // becomes the anchor.
    Press(VK_RIGHT);
    EXPECT_EQ(selected(), (std::vector<int>{2})) << "a plain move starts again at the focused cell";
    EXPECT_EQ(Controller()->GetCellSelectionAnchor(), view->GetColumn(2));
    Controller()->SelectAll();
    EXPECT_EQ(Controller()->GetSelectedColumnCount(), 10);
    // A selected column that goes leaves the selection.
    delete view->GetColumn(3);
    EXPECT_EQ(Controller()->GetSelectedColumnCount(), 9);
}

// ---- sorting by a header click ----

class TableHeaderSorting : public TableViewTest {
  protected:
    TableHeaderSorting() {
        a = AddColumn("A");
        b = AddColumn("B");
        c = AddColumn("C");
        // Column c is grouped in the tests below, while a and b carry the sorting.
        Fill({{"2", "x", "p"}, {"1", "y", "q"}, {"3", "x", "p"}});
    }
    TcxGridTableController* Controller() { return static_cast<TcxGridTableController*>(view->GetController()); }
    TcxGridColumn *a, *b, *c;
};

TEST_F(TableHeaderSorting, AClickSortsByTheColumnAloneShiftAddsItCtrlRemovesIt) {
    struct {
        TShiftState shift;
        TcxDataSortOrder a, b;
    } const cases[] = {
        {0, soDescending, soNone},
        {ssShift, soDescending, soAscending},
        {ssCtrl, soNone, soAscending},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.shift);
        // Each case restores the same start: c grouped, and both b and a sorted ascending.
        c->SetGroupIndex(0);
        b->SetSortOrder(soAscending);
        a->SetSortOrder(soAscending);
        // A plain click turns the already ascending a to descending and clears b. Shift keeps b.
        // Ctrl takes a out of the sort and leaves b.
        Controller()->DoHeaderClick(a, k.shift);
        EXPECT_EQ(a->GetSortOrder(), k.a);
        EXPECT_EQ(b->GetSortOrder(), k.b);
        EXPECT_EQ(c->GetGroupIndex(), 0) << "grouping stays";
        EXPECT_NE(c->GetSortOrder(), soNone) << "a grouped column keeps its sorting";
        // Both sort orders are cleared so that the next case re-sorts from a known state.
        a->SetSortOrder(soNone);
        b->SetSortOrder(soNone);
    }
    // A column that is not sorted starts ascending.
    Controller()->DoHeaderClick(b, 0);
    EXPECT_EQ(b->GetSortOrder(), soAscending);
}

TEST_F(TableHeaderSorting, WithGroupBySortingTheFirstSortedColumnIsTheGrouping) {
    view->GetOptionsCustomize()->SetGroupBySorting(true);
    c->SetGroupIndex(0);
    // With GroupBySorting on, the plain click moves the grouping from c to a. Column c stays
    // visible after it is ungrouped.
    Controller()->DoHeaderClick(a, 0);
    EXPECT_EQ(c->GetGroupIndex(), -1) << "a plain click removes all grouping";
    EXPECT_TRUE(c->GetVisible());
    EXPECT_EQ(a->GetGroupIndex(), 0);
    EXPECT_EQ(a->GetSortOrder(), soAscending);
    Controller()->DoHeaderClick(b, ssShift);
    EXPECT_EQ(b->GetGroupIndex(), -1) << "second in the sort order";
    EXPECT_EQ(b->GetSortOrder(), soAscending);
    // Ctrl removes a from both the sorting and the grouping, so b, now first in the sort order,
    // takes group index 0.
    Controller()->DoHeaderClick(a, ssCtrl);
    EXPECT_EQ(a->GetGroupIndex(), -1);
    EXPECT_TRUE(a->GetVisible());
    EXPECT_EQ(a->GetSortOrder(), soNone);
    EXPECT_EQ(b->GetGroupIndex(), 0) << "the first column left in the sort order groups";
}

TEST_F(TableHeaderSorting, AColumnThatCannotSortIgnoresTheClick) {
    // With sorting switched off in the column's options, a click leaves its order at soNone.
    a->GetOptions()->SetSorting(false);
    Controller()->DoHeaderClick(a, 0);
    EXPECT_EQ(a->GetSortOrder(), soNone);
}

class TableHeaderClicks : public TableHeaderSorting {
  protected:
    TableHeaderClicks() {
        form->SetBounds(0, 0, 500, 300);
        grid->SetBounds(0, 0, 400, 200);
        // The form is shown and messages are pumped so that the site has a window and the headers
        // are laid out before the mouse events.
        form->Show();
        Pump();
    }
    HWND Site() { return view->GetSite()->GetHandle(); }
    // Returns a point 10 pixels in from the left edge of the column's header cell, at its vertical
    // middle. For bounds (0, 0)-(100, 20) this gives (10, 10).
    TPoint HeaderPoint(TcxGridColumn* column) {
        auto* viewInfo = static_cast<TcxGridTableViewInfo*>(view->GetViewInfo());
        const TRect r = viewInfo->GetHeaderViewInfo()->GetItem(column->GetVisibleIndex())->Bounds;
        return TPoint{r.Left + 10, (r.Top + r.Bottom) / 2};
    }
};

TEST_F(TableHeaderClicks, TheReleaseOfAHeaderPressSortsUnlessTheMouseLeftTheDragThreshold) {
    const TPoint p = HeaderPoint(a);
    display.PressMouse(Site(), p.X, p.Y);
    Pump();
    // The column counts as pressed between the press and the release, and the release clears it.
    EXPECT_EQ(Controller()->GetPressedColumn(), a);
    display.ReleaseMouse(Site(), p.X, p.Y);
    Pump();
    EXPECT_EQ(Controller()->GetPressedColumn(), nullptr);
    EXPECT_EQ(a->GetSortOrder(), soAscending);

    Wait(1000);
    display.PressMouse(Site(), p.X, p.Y);
    Pump();
    // The mouse moves 30 pixels sideways between press and release. The order stays ascending
    // rather than turning descending, so this release sorts nothing.
    display.MoveMouse(Site(), p.X + 30, p.Y);
    Pump();
    display.ReleaseMouse(Site(), p.X + 30, p.Y);
    Pump();
    EXPECT_EQ(Controller()->GetPressedColumn(), nullptr);
    EXPECT_EQ(a->GetSortOrder(), soAscending) << "a drag is no click";
}

} // namespace
} // namespace zorvy::test
