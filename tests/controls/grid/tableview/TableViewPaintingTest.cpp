// The table view painted in each look-and-feel: header cells and indicator cells are filled with
// their own colours whatever colour the brush was left with by the borders drawn before them.
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/scrollbars/ControlScrollBar.h"
#include "controls/foundation/lookandfeel/LookAndFeel.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/paint/GridTableViewPainter.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/layout/IndicatorViewInfo.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "platform/classlib/Bitmap.h"
#include "tests/controls/grid/tableview/TableViewFixture.h"

namespace zorvy::test {
namespace {

class TableViewPainting : public TableViewTest {
  protected:
    TableViewPainting() {
        form->SetBounds(0, 0, 500, 300);
        grid->SetBounds(0, 0, 400, 200);
        for (const char* caption : {"Issue", "Blue"}) AddColumn(caption)->SetWidth(100);
        Fill({{"2026001", "3"}, {"2026002", "5"}});
        view->GetOptionsView()->SetIndicator(true);
        surface.SetSize(400, 200);
    }
    void Paint(TcxLookAndFeelKind kind) {
        grid->GetLookAndFeel()->SetKind(kind);
        grid->GetLookAndFeel()->SetNativeStyle(false);
        // Anything left undrawn stays magenta.
        surface.GetCanvas()->GetBrush()->SetColor(clFuchsia);
        surface.GetCanvas()->FillRect(TRect{0, 0, 400, 200});
        Layout()->Recalculate();
        TcxCanvas canvas(surface.GetCanvas());
        view->GetPainter()->Paint(&canvas, Layout());
    }
    TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view->GetViewInfo()); }
    COLORREF Pixel(TPoint p) {
        TcxCanvas canvas(surface.GetCanvas());
        canvas.ApplyClipRegion(TcxRegion::CreateFromRect(TRect{0, 0, 400, 200}));
        return surface.GetCanvas()->GetPixel(p.X, p.Y);
    }
    TBitmap surface;
};

TEST_F(TableViewPainting, HeaderAndIndicatorCellsShowTheirColourInTheClassicLooks) {
    for (TcxLookAndFeelKind kind : {lfStandard, lfFlat, lfUltraFlat}) {
        SCOPED_TRACE(kind);
        Paint(kind);
        TcxGridColumnHeaderViewInfo* header = Layout()->GetHeaderViewInfo()->GetItem(1);
        // Right of the caption, clear of the borders.
        const TPoint inHeader{header->Bounds.Right - 6, (header->Bounds.Top + header->Bounds.Bottom) / 2};
        EXPECT_EQ(Pixel(inHeader), ColorToRGB(header->ViewParams.Color));
        TcxGridIndicatorViewInfo* indicator = Layout()->GetIndicatorViewInfo();
        TcxCustomGridRecordViewInfo* row = Layout()->GetRowsViewInfo()->GetItem(1);
        // The second row is neither focused nor selected: its indicator cell shows no image.
        const TPoint inIndicator{(indicator->Bounds.Left + indicator->Bounds.Right) / 2, row->Bounds.Top + 4};
        TcxPartParams params;
        view->GetStyles()->GetViewParams(vsIndicator, nullptr, nullptr, params);
        EXPECT_EQ(Pixel(inIndicator), ColorToRGB(params.Color));
    }
}

// A data row's indicator cell shows the row's mark: the focused row's cell is drawn as the look and
// feel draws the focused-row mark, the other row's as a cell without one.
TEST_F(TableViewPainting, TheFocusedRowsIndicatorCellShowsTheFocusMark) {
    static_cast<TcxGridTableController*>(view->GetController())->FocusRecordIndex(0, true);
    Paint(lfStandard);
    TcxGridIndicatorViewInfo* indicator = Layout()->GetIndicatorViewInfo();
    TcxPartParams params;
    view->GetStyles()->GetViewParams(vsIndicator, nullptr, nullptr, params);
    // kind 1 is the focused row's mark, 0 no mark.
    auto drawnAs = [&](const TRect& cell, int kind) {
        TBitmap expected;
        expected.SetSize(400, 200);
        TcxCanvas canvas(expected.GetCanvas());
        view->GetLookAndFeelPainter()->DrawIndicatorItem(&canvas, cell, kind, params.Color, nullptr);
        int differences = 0;
        for (int y = cell.Top; y < cell.Bottom; ++y)
            for (int x = cell.Left; x < cell.Right; ++x)
                differences += Pixel({x, y}) != static_cast<COLORREF>(expected.GetCanvas()->GetPixel(x, y));
        return differences == 0;
    };
    for (int r = 0; r < 2; ++r) {
        TRect cell;
        ASSERT_TRUE(indicator->GetRowItemBounds(Layout()->GetRowsViewInfo()->GetItem(r)->GetGridRecord(), cell));
        ASSERT_FALSE(IsRectEmpty(cell));
        EXPECT_EQ(drawnAs(cell, 1), r == 0) << "row " << r;
        EXPECT_EQ(drawnAs(cell, 0), r == 1) << "row " << r;
    }
}

TEST_F(TableViewPainting, ScrollingCopiesPixelsOnlyWhenNothingPaintedDependsOnThePosition) {
    Layout()->Recalculate();
    auto* painter = static_cast<TcxGridTablePainter*>(view->GetPainter());
    const auto sideways = [&] { return painter->CanOffset(0, -10, 0); };
    const auto byRecords = [&] { return painter->CanOffset(1, 0, 0); };
    EXPECT_TRUE(sideways());
    EXPECT_TRUE(byRecords());
    // Merged cells change their extent with the top row.
    view->GetColumn(0)->GetOptions()->SetCellMerging(true);
    EXPECT_TRUE(sideways());
    EXPECT_FALSE(byRecords());
    view->GetColumn(0)->GetOptions()->SetCellMerging(false);
    // The filter row's info text is centred in the view, wherever the columns are.
    view->GetFilterRow()->SetVisible(true);
    ASSERT_FALSE(view->GetFilterRow()->GetInfoText().empty());
    EXPECT_FALSE(sideways());
    EXPECT_TRUE(byRecords());
    view->GetFilterRow()->SetInfoText("");
    EXPECT_TRUE(sideways());
}

TEST_F(TableViewPainting, ASidewaysScrollByCopyingLooksLikeARepaint) {
    for (int i = 0; i < 6; ++i) AddColumn("More" + std::to_string(i))->SetWidth(90);
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < 12; ++r) {
        rows.emplace_back();
        for (int c = 0; c < 8; ++c) rows.back().push_back(std::to_string(r * 10 + c));
    }
    Fill(rows);
    form->Show();
    Pump();
    auto* controller = static_cast<TcxGridTableController*>(view->GetController());
    ASSERT_TRUE(static_cast<TcxGridTablePainter*>(view->GetPainter())->CanOffset(0, -30, 0));
    for (int left : {30, 17, 200}) {
        SCOPED_TRACE(left);
        controller->SetLeftPos(left);
        Pump();
        ASSERT_EQ(controller->GetLeftPos(), left);
        HBITMAP copied = display.Capture(form->GetHandle());
        view->Invalidate();
        Pump();
        HBITMAP repainted = display.Capture(form->GetHandle());
        int differences = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x) differences += copied->Row(y)[x] != repainted->Row(y)[x];
        EXPECT_EQ(differences, 0);
        DeleteObject(copied);
        DeleteObject(repainted);
    }
}

// Screenshots of the form after the move and after a full repaint, compared pixel by pixel.
class TableViewRecordScrolling : public TableViewPainting {
  protected:
    TableViewRecordScrolling() {
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < 40; ++r) rows.push_back({"2026" + std::to_string(100 + r), std::to_string(r % 16 + 1)});
        Fill(rows);
        form->Show();
        Pump();
    }
    TcxGridTableController* Controller() { return static_cast<TcxGridTableController*>(view->GetController()); }
    int DifferencesFromARepaint() {
        HBITMAP copied = display.Capture(form->GetHandle());
        view->Invalidate();
        Pump();
        HBITMAP repainted = display.Capture(form->GetHandle());
        int differences = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x) differences += copied->Row(y)[x] != repainted->Row(y)[x];
        DeleteObject(copied);
        DeleteObject(repainted);
        return differences;
    }
};

TEST_F(TableViewRecordScrolling, RowsThatStayInViewAreMovedNotLaidOutAgain) {
    TcxGridRowsViewInfo* rows = Layout()->GetRowsViewInfo();
    ASSERT_GT(rows->GetCount(), 5);
    TcxCustomGridRecordViewInfo* third = rows->GetItem(2);
    const int thirdTop = third->Bounds.Top;
    const int rowHeight = third->Bounds.Bottom - third->Bounds.Top;
    Controller()->SetTopRecordIndex(2);
    Pump();
    ASSERT_EQ(Layout()->GetRowsViewInfo(), rows) << "no new layout pass";
    EXPECT_EQ(rows->GetItem(0), third);
    EXPECT_EQ(third->Bounds.Top, thirdTop - 2 * rowHeight);
    EXPECT_EQ(rows->GetItem(0)->GetGridRecord()->GetIndex(), 2);
    // The indicator's cells follow: a hit on the first row's indicator cell finds the third record.
    TcxGridIndicatorViewInfo* indicator = Layout()->GetIndicatorViewInfo();
    TRect cell;
    ASSERT_TRUE(indicator->GetRowItemBounds(third->GetGridRecord(), cell));
    EXPECT_EQ(cell.Top, third->Bounds.Top);
    Controller()->SetTopRecordIndex(1);
    Pump();
    EXPECT_EQ(rows->GetItem(1), third);
    EXPECT_EQ(rows->GetItem(0)->GetGridRecord()->GetIndex(), 1);
}

TEST_F(TableViewRecordScrolling, TheScrollBarThumbsFollowAMoveByCopying) {
    for (int i = 0; i < 4; ++i) AddColumn("More" + std::to_string(i))->SetWidth(90);
    Pump();
    Controller()->SetTopRecordIndex(3);
    Controller()->SetLeftPos(25);
    EXPECT_EQ(view->GetSite()->GetVScrollBar()->Pending.Position, 3);
    EXPECT_EQ(view->GetSite()->GetHScrollBar()->Pending.Position, 25);
}

TEST_F(TableViewRecordScrolling, AScrollByRecordsCopyingLooksLikeARepaint) {
    view->GetOptionsSelection()->SetMultiSelect(true);
    Controller()->FocusRecordIndex(3, true);
    view->GetDataController()->ChangeRowSelection(5, true);
    Pump();
    ASSERT_TRUE(static_cast<TcxGridTablePainter*>(view->GetPainter())->CanOffset(1, 0, 0));
    // Down by one and by three, up by two, a page down and back to the top.
    for (int top : {1, 4, 2, -1, 0}) {
        if (top == -1) {
            Controller()->ScrollPage(true);
        } else {
            Controller()->SetTopRecordIndex(top);
        }
        Pump();
        SCOPED_TRACE(Controller()->GetTopRecordIndex());
        EXPECT_EQ(DifferencesFromARepaint(), 0);
    }
}

// The indicator's focus mark moves with the focus: the row that lost it repaints its indicator cell
// too, also after a page step that scrolled by copying pixels and kept the old row in view.
TEST_F(TableViewRecordScrolling, TheIndicatorMarkFollowsTheFocusedRow) {
    Controller()->FocusRecordIndex(3, true);
    Pump();
    Controller()->FocusRecordIndex(5, true);
    Pump();
    EXPECT_EQ(DifferencesFromARepaint(), 0);
    Controller()->FocusRecordIndex(Controller()->GetTopRecordIndex() + Controller()->GetVisibleRecordCount() - 1, true);
    Pump();
    Controller()->GoToNextPage(true);
    Pump();
    ASSERT_GT(Controller()->GetTopRecordIndex(), 0);
    EXPECT_EQ(DifferencesFromARepaint(), 0);
}

} // namespace
} // namespace zorvy::test
