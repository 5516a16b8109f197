// Moving bands by their headers and banded columns between band rows, the pressed band header,
// the bands page and quick list, and multi-line footer cells.
#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataSummary.h"
#include "controls/editors/lists/CheckListBox.h"
#include "controls/editors/text/TextEditUnit.h"
#include "controls/grid/bandedview/input/BandMoving.h"
#include "controls/grid/bandedview/input/BandedController.h"
#include "controls/grid/bandedview/layout/BandedFooter.h"
#include "controls/grid/bandedview/layout/BandedViewInfo.h"
#include "controls/grid/bandedview/input/BandsCustomization.h"
#include "controls/grid/tableview/model/TableViewOptions.h"
#include "controls/grid/view/GridSite.h"
#include "tests/controls/grid/bandedview/BandedViewFixture.h"

#include <string>

namespace zorvy::test {
namespace {

// Three root bands:  A: a1 a2 / a3    B: b1    C: c1
class BandMoving : public BandedViewTest {
  protected:
    // Each column is added with a band row index as its third argument: a1 and a2 share A's row 0
    // and a3 opens row 1. ShowForm comes last, after every band, column and record exists, because
    // the tests read header rectangles from Layout().
    BandMoving() {
        a = AddBand("A");
        b = AddBand("B");
        c = AddBand("C");
        a1 = AddColumn(a, "a1", 0);
        a2 = AddColumn(a, "a2", 0);
        a3 = AddColumn(a, "a3", 1);
        b1 = AddColumn(b, "b1", 0);
        c1 = AddColumn(c, "c1", 0);
        FillRecords(3);
        // Counts every OnBandPosChanged. The tests compare it with exact numbers to prove that
        // refused drops raise no event and that an accepted drop raises exactly one.
        view->SetOnBandPosChanged([this](TcxGridBandedTableView*, TcxGridBand*) { ++bandPosChanges; });
        ShowForm();
    }

    HWND Site() { return view->GetSite()->GetHandle(); }
    // Reads the band's header rectangle from the current layout. A drop lays the headers out
    // again, so the tests call this afresh after each move instead of reusing an old rectangle.
    TRect HeaderOf(TcxGridBand* band) {
        return Layout()->GetBandsViewInfo()->FindBandViewInfo(band)->GetHeaderViewInfo()->Bounds;
    }
    TRect CellOf(TcxGridColumn* column) { return Layout()->GetHeaderViewInfo()->FindItem(column)->Bounds; }
    // Integer centre of a rectangle: {10, 20, 31, 41} gives {20, 30}.
    static TPoint Middle(const TRect& r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
    // The one-second wait keeps this press from being paired with an earlier one as a double
    // click. The pointer first moves 12 pixels off the press point and only then to the target, so
    // the drag has begun before the drop point is reached. Pump after each step lets the site
    // handle each mouse message in order.
    void Drag(TPoint from, TPoint to) {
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
    // Concatenates the captions of the visible root bands in display order, so the start is "ABC".
    // A hidden or re-parented band drops out of the string.
    std::string Roots() {
        std::string result;
        TcxGridBands* bands = view->GetBands();
        for (int i = 0; i < bands->GetVisibleRootItemCount(); ++i) result += bands->GetVisibleRootItem(i)->GetCaption();
        return result;
    }
    // Joins the captions of one band row with single spaces, for example "a1 c1 a2". An empty row
    // gives "".
    std::string Row(TcxGridBand* band, int index) {
        std::string result;
        TcxGridBandRow* row = band->GetRows()->GetItem(index);
        for (int i = 0; i < row->GetCount(); ++i) result += (result.empty() ? "" : " ") + row->GetItem(i)->GetCaption();
        return result;
    }

    TcxGridBand *a, *b, *c;
    TcxGridBandedColumn *a1, *a2, *a3, *b1, *c1;
    int bandPosChanges = 0;
};

TEST_F(BandMoving, ABandDroppedBesideAnotherTakesItsPlaceAndUselessDropsAreRefused) {
    // Onto its own header, or onto the facing side of a neighbour: nothing moves.
    const TRect ha = HeaderOf(a);
    // The drop point is 3 pixels inside A's own left edge, still on A's header.
    Drag(Middle(ha), {ha.Left + 3, Middle(ha).Y});
    EXPECT_EQ(Roots(), "ABC");
    const TRect hb = HeaderOf(b);
    // B's left side borders A's right side, so dropping A there would leave the order unchanged.
    Drag(Middle(ha), {hb.Left + 2, Middle(hb).Y});
    EXPECT_EQ(Roots(), "ABC") << "the left side of the right neighbour";
    EXPECT_EQ(bandPosChanges, 0);
    // To the right side of C: A becomes the last band.
    const TRect hc = HeaderOf(c);
    // A's header is read again here because the two refused drags might have changed the layout.
    Drag(Middle(HeaderOf(a)), {hc.Right - 3, Middle(hc).Y});
    EXPECT_EQ(Roots(), "BCA");
    EXPECT_EQ(bandPosChanges, 1);
    // After the release no band is left in the moving state.
    EXPECT_EQ(Controller()->GetMovingBand(), nullptr);
}

TEST_F(BandMoving, ABandDroppedBelowAHeaderBecomesItsChildAndTakesItsColumns) {
    const TRect hb = HeaderOf(b);
    // One pixel above the bottom of B's header counts as "below the header", so C becomes B's
    // child.
    Drag(Middle(HeaderOf(c)), {Middle(hb).X, hb.Bottom - 1});
    ASSERT_EQ(c->GetParentBand(), b);
    EXPECT_EQ(Roots(), "AB");
    EXPECT_EQ(b1->GetPosition()->GetBand(), c) << "the parent's columns go to its new bottom band";
    // Onto the top of its only child: refused.
    const TRect hc = HeaderOf(c);
    // Dropping B onto the top edge of its only child would make B its own descendant's parent, so
    // the move is refused and the event count stays 1.
    Drag(Middle(HeaderOf(b)), {Middle(hc).X, hc.Top + 1});
    EXPECT_EQ(c->GetParentBand(), b);
    EXPECT_EQ(bandPosChanges, 1);
}

TEST_F(BandMoving, DraggingABandAwayHidesItOnlyWhenHidingIsAllowed) {
    // y = 380 lies well below the headers, away from any drop target.
    const TPoint away{Middle(HeaderOf(b)).X, 380};
    Drag(Middle(HeaderOf(b)), away);
    EXPECT_TRUE(b->GetVisible()) << "band hiding is off";
    // Pump lets the changed option reach the view before the next drag.
    view->GetOptionsCustomize()->SetBandHiding(true);
    Pump();
    Drag(Middle(HeaderOf(b)), away);
    EXPECT_FALSE(b->GetVisible());
    Drag(Middle(HeaderOf(c)), away);
    EXPECT_FALSE(c->GetVisible());
    Drag(Middle(HeaderOf(a)), away);
    EXPECT_TRUE(a->GetVisible()) << "the last visible root band stays";
}

TEST_F(BandMoving, AColumnDroppedBelowABandsRowsMakesANewRow) {
    // B shows one row in a header two lines deep: below it lies B's area.
    const TRect below = CellOf(b1);
    // Four pixels under b1 lies inside B's header area but below its only row, so the drop adds a
    // second row.
    Drag(Middle(CellOf(c1)), {Middle(below).X, below.Bottom + 4});
    ASSERT_EQ(c1->GetPosition()->GetBand(), b);
    ASSERT_EQ(b->GetRows()->GetCount(), 2);
    EXPECT_EQ(Row(b, 1), "c1");
    // Into a row before another column: it takes that column's place.
    Drag(Middle(CellOf(c1)), {CellOf(a2).Left + 3, Middle(CellOf(a2)).Y});
    EXPECT_EQ(Row(a, 0), "a1 c1 a2");
    // Moving c1 out of B's row 1 leaves that row empty, and the row is then removed.
    EXPECT_EQ(b->GetRows()->GetCount(), 1) << "the emptied row is freed";
}

// A's rows fill the header: the strip just below its last row, over the data rows, still takes a
// dragged column as a new last row.
TEST_F(BandMoving, AColumnDroppedJustBelowTheHeaderMakesANewLastRow) {
    const TRect last = CellOf(a3);
    // Precondition: a3's header ends exactly at the bottom of the header area, so the drop point 8
    // pixels lower lies over the data rows.
    ASSERT_EQ(last.Bottom, Layout()->GetHeaderViewInfo()->Bounds.Bottom);
    Drag(Middle(CellOf(c1)), {Middle(last).X, last.Bottom + 8});
    ASSERT_EQ(c1->GetPosition()->GetBand(), a);
    ASSERT_EQ(a->GetRows()->GetCount(), 3);
    EXPECT_EQ(Row(a, 2), "c1");
    EXPECT_EQ(Row(a, 1), "a3");
}

TEST_F(BandMoving, AHeldBandOwnsNoOtherColumns) {
    // With HoldOwnColumnsOnly on, A refuses b1 even though the drop point is inside A's first row.
    a->GetOptions()->SetHoldOwnColumnsOnly(true);
    Pump();
    Drag(Middle(CellOf(b1)), {CellOf(a1).Left + 3, Middle(CellOf(a1)).Y});
    EXPECT_EQ(b1->GetPosition()->GetBand(), b);
}

TEST_F(BandMoving, APressedBandHeaderShowsPressedUntilReleaseAndReportsTheClick) {
    int clicks = 0;
    b->OnHeaderClick = [&](TObject*) { ++clicks; };
    const TPoint p = Middle(HeaderOf(b));
    Wait(1000);
    display.PressMouse(Site(), p.X, p.Y);
    Pump();
    EXPECT_EQ(Controller()->GetPressedBand(), b);
    // The pressed state shows both in the controller and in the header's view info while the
    // button is still down.
    EXPECT_TRUE(Layout()->GetBandsViewInfo()->FindBandViewInfo(b)->GetHeaderViewInfo()->IsPressed());
    display.ReleaseMouse(Site(), p.X, p.Y);
    Pump();
    EXPECT_EQ(Controller()->GetPressedBand(), nullptr);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BandMoving, TheBandsPageListsTheHiddenMovableBandsFirst) {
    b->SetVisible(false);
    c->SetVisible(false);
    // B is hidden and movable, C is hidden but not movable, and A is visible, so the page should
    // list only B.
    c->GetOptions()->SetMoving(false);
    Controller()->SetCustomization(true);
    Pump();
    // The customization form is fetched through the base accessor and cast to the banded form. The
    // test stops if it is some other form.
    auto* form = dynamic_cast<TcxGridBandedTableCustomizationForm*>(Controller()->GetCustomizationForm());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->GetBandsPage() != nullptr);
    TStrings* items = form->GetBandsListBox()->GetItems();
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(items->Get(0), "B");
    Controller()->SetCustomization(false);
    Pump();
}

TEST_F(BandMoving, TheBandsQuickListShowsTheIndicatorAndChildrenOfShownBandsOnly) {
    view->GetOptionsView()->SetIndicator(false);
    view->GetOptionsCustomize()->SetBandsQuickCustomization(true);
    // C becomes B's child; this is the one position change the final check counts.
    c->GetPosition()->SetBandIndex(b->GetIndex());
    Pump();
    // The indicator is turned off just above, but it still shows because bands quick customization
    // is on.
    EXPECT_TRUE(Layout()->GetIndicatorViewInfo()->GetVisible());
    TcxGridBandsCustomizationPopup* popup = Controller()->GetBandsCustomizationPopup();
    // The list is filled explicitly. Its three entries drop to two once hiding B also takes B's
    // child C out of the list.
    popup->AddCheckListBoxItems();
    EXPECT_EQ(popup->GetCheckListBox()->GetItems()->GetCount(), 3);
    popup->ItemCheckChanged(b, false);
    EXPECT_FALSE(b->GetVisible());
    EXPECT_EQ(popup->GetCheckListBox()->GetItems()->GetCount(), 2) << "a hidden band's child leaves the list";
    EXPECT_EQ(bandPosChanges, 1);
}

TEST_F(BandMoving, AFooterCellOfATwoLineColumnIsMultiLine) {
    view->GetOptionsView()->SetFooter(true);
    for (TcxGridBandedColumn* column : {a1, a2}) {
        // Each of a1 and a2 gets a count summary in the footer, so the footer has one cell per
        // column.
        TcxDataSummaryItem* item = view->GetDataController()->GetSummary().FooterSummaryItems().NewItem();
        item->SetItemLink(column);
        item->SetKind(skCount);
    }
    // Only a1 spans two lines, so only its footer cell (item 0) paints as multi-line.
    a1->GetPosition()->SetLineCount(2);
    Pump();
    TcxGridFooterViewInfo* footer = Layout()->GetFooterViewInfo();
    ASSERT_EQ(footer->GetCount(), 2);
    EXPECT_TRUE(footer->GetItem(0)->IsMultiLinePainting());
    EXPECT_FALSE(footer->GetItem(1)->IsMultiLinePainting());
}

} // namespace
} // namespace zorvy::test
