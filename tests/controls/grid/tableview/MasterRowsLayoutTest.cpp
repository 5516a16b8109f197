// Master rows on screen: the expand-button column before the cells, expanding by the button and by
// keys, the details site under an expanded row that holds the detail view, and the records that
// focus moves into when it enters an expanded row.
#include "controls/grid/table/layout/RecordHitTests.h"
#include "controls/grid/control/GridHandlers.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/input/TableCustomization.h"
#include "controls/grid/view/HitTests.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/MasterRowViewInfo.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "controls/grid/view/GridSite.h"
#include "controls/grid/view/ViewPainter.h"
#include "platform/classlib/Bitmap.h"
#include "platform/win/VirtualKeys.h"
#include "tests/controls/grid/tableview/TableViewFixture.h"

namespace zorvy::test {
namespace {

class MasterRowsLayout : public TableViewTest {
  protected:
    // Three master records of two columns; the detail level's pattern has one column.
    MasterRowsLayout() {
        form->SetBounds(0, 0, 700, 500);
        grid->SetBounds(0, 0, 600, 400);
        grid->GetLookAndFeel()->SetKind(lfStandard);
        grid->GetLookAndFeel()->SetNativeStyle(false);
        AddColumn("Issue")->SetWidth(80);
        AddColumn("Reds")->SetWidth(120);
        Fill({{"2026001", "01 05 09 12 20 33"}, {"2026002", "02 07 11 18 25 30"}, {"2026003", "03 08 14 19 27 31"}});
        pattern = NewTableView();
        pattern->CreateColumn()->SetCaption("Prize");
        detailLevel = AddLevel(grid, view->GetLevel(), pattern);
        Relayout();
    }
    TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view->GetViewInfo()); }
    TcxGridRowsViewInfo* Rows() { return Layout()->GetRowsViewInfo(); }
    TcxGridMasterDataRowViewInfo* Row(int index) {
        return dynamic_cast<TcxGridMasterDataRowViewInfo*>(Rows()->GetItem(index));
    }
    TcxGridMasterDataRow* Record(int index) {
        return dynamic_cast<TcxGridMasterDataRow*>(view->GetViewData()->GetRecord(index));
    }
    void Relayout() { Layout()->Recalculate(); }
    // The detail view of the master record, with the prize texts as its records.
    TcxGridTableView* FillDetail(int index, const std::vector<std::string>& prizes) {
        auto* detail = dynamic_cast<TcxGridTableView*>(Record(index)->GetDetailGridView(0));
        if (!detail) return nullptr;
        TcxCustomDataController* data = detail->GetDataController();
        data->SetRecordCount(static_cast<int>(prizes.size()));
        for (size_t i = 0; i < prizes.size(); ++i) data->SetValue(static_cast<int>(i), 0, Variant(prizes[i]));
        return detail;
    }

    TTestGridTableView* pattern;
    TcxGridLevel* detailLevel;
};

TEST_F(MasterRowsLayout, TheCellsStartAfterTheExpandButtonColumn) {
    ASSERT_TRUE(view->IsMaster());
    ASSERT_NE(Row(0), nullptr) << "the rows of a master view are laid out as master rows";
    const TRect client = Layout()->GetClientBounds();
    const int top = Rows()->ContentArea.Top;
    // The standard painter's button is 12 pixels: one level indent is 12 + 2 * 3.
    ASSERT_EQ(Layout()->GetLevelIndent(), 18);
    EXPECT_EQ(Row(0)->GetCellsAreaLeft(), client.Left + 18);
    EXPECT_EQ(Row(0)->FindCellViewInfo(0)->Bounds.Left, client.Left + 18);
    EXPECT_EQ(Row(0)->GetHeight(), 19);
    EXPECT_EQ(Row(0)->ExpandButtonBounds, (TRect{client.Left + 3, top + 3, client.Left + 15, top + 15}));
    // The column beside the data part: 18 wide, as high as the data part.
    TcxGridExpandButtonCellViewInfo* column = Row(0)->GetExpandButtonCellViewInfo();
    EXPECT_EQ(column->Bounds, (TRect{client.Left, top, client.Left + 18, top + 19}));
    EXPECT_EQ(Row(0)->GetDetailsSiteViewInfo(), nullptr) << "a collapsed row has no details site";

    struct {
        TPoint p;
        int code;
    } const cases[] = {{{client.Left + 9, top + 9}, htExpandButton},
                       {{client.Left + 16, top + 1}, htExpandButton},
                       {{client.Left + 30, top + 9}, htCell},
                       {{client.Left + 9, top + 19 + 9}, htExpandButton}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p.X * 1000 + c.p.Y);
        TcxCustomGridHitTest* hitTest = Layout()->GetHitTest(c.p);
        ASSERT_NE(hitTest, nullptr);
        EXPECT_EQ(hitTest->GetHitTestCode(), c.code);
    }
}

TEST_F(MasterRowsLayout, PressingTheButtonShowsTheDetailViewUnderTheRow) {
    ASSERT_NE(FillDetail(0, {"First", "Second", "Third"}), nullptr);
    const int top = Rows()->ContentArea.Top;
    const TRect button = Row(0)->ExpandButtonBounds;
    view->GetController()->MouseDown(mbLeft, ssLeft, (button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2);
    ASSERT_TRUE(Record(0)->GetExpanded());
    Relayout();

    TcxGridMasterDataRowViewInfo* row = Row(0);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->GetShowDetails());
    TcxGridDetailsSiteViewInfo* site = row->GetDetailsSiteViewInfo();
    ASSERT_NE(site, nullptr);
    const TRect client = Layout()->GetClientBounds();
    // The site lies below the data part, after the expand-button column.
    EXPECT_EQ(site->GetBounds().Left, client.Left + 18);
    EXPECT_EQ(site->GetBounds().Top, top + 19);
    EXPECT_EQ(row->GetDataHeight(), 19);
    const int siteHeight = site->GetBounds().Bottom - site->GetBounds().Top;
    EXPECT_GT(siteHeight, 3 * 19) << "the detail's three rows and its header fit";
    // The row holds the details area (site plus the bottom grid line); the next row follows it.
    EXPECT_EQ(row->GetHeight(), 19 + siteHeight + 1);
    EXPECT_EQ(Row(1)->Bounds.Top, row->Bounds.Bottom);
    // The expand-button column runs down beside the details.
    EXPECT_EQ(row->GetExpandButtonCellViewInfo()->Bounds.Bottom, row->Bounds.Top + 19 + siteHeight + 1);

    // The detail view is shown in the master's window, in the site's client area.
    TcxCustomGridView* detail = Record(0)->GetActiveDetailGridView();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->GetVisible());
    EXPECT_TRUE(view->IsDetailVisible(detail));
    ASSERT_NE(detail->GetSite(), nullptr);
    EXPECT_EQ(detail->GetSite()->GetParent(), view->GetSite());
    const TRect siteClient = site->GetClientBounds();
    EXPECT_EQ(detail->GetSite()->GetLeft(), siteClient.Left);
    EXPECT_EQ(detail->GetSite()->GetTop(), siteClient.Top);
    EXPECT_EQ(detail->GetSite()->GetHeight(), siteClient.Bottom - siteClient.Top);

    // A point in the details area is not a press on the master row.
    TcxCustomGridHitTest* hitTest = Layout()->GetHitTest(TPoint{site->GetBounds().Left + 1, site->GetBounds().Bottom - 1});
    ASSERT_NE(hitTest, nullptr);
    EXPECT_NE(hitTest->GetHitTestCode(), htCell);

    // Pressing the button again hides the details and their view.
    view->GetController()->MouseDown(mbLeft, ssLeft, (button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2);
    EXPECT_FALSE(Record(0)->GetExpanded());
    Relayout();
    EXPECT_EQ(Row(0)->GetDetailsSiteViewInfo(), nullptr);
    EXPECT_EQ(Row(0)->GetHeight(), 19);
    EXPECT_FALSE(view->IsDetailVisible(detail));
}

TEST_F(MasterRowsLayout, AnExpandedRowPaintsItsDetailsSiteAndTheColumnBesideIt) {
    FillDetail(0, {"First", "Second"});
    Record(0)->ExpandRecord(false);
    Relayout();
    TBitmap surface;
    surface.SetSize(600, 400);
    // Anything left undrawn stays magenta.
    surface.GetCanvas()->GetBrush()->SetColor(clFuchsia);
    surface.GetCanvas()->FillRect(TRect{0, 0, 600, 400});
    {
        TcxCanvas canvas(surface.GetCanvas());
        view->GetPainter()->Paint(&canvas, Layout());
    }
    auto pixel = [&](int x, int y) {
        TcxCanvas canvas(surface.GetCanvas());
        canvas.ApplyClipRegion(TcxRegion::CreateFromRect(TRect{0, 0, 600, 400}));
        return surface.GetCanvas()->GetPixel(x, y);
    };
    TcxGridMasterDataRowViewInfo* row = Row(0);
    TcxGridDetailsSiteViewInfo* site = row->GetDetailsSiteViewInfo();
    ASSERT_NE(site, nullptr);
    const TRect details = site->GetBounds();
    const int client = Layout()->GetClientBounds().Left;
    const int middle = (details.Top + details.Bottom) / 2;
    // The expand-button column in the content colour, its grid line down beside the details.
    EXPECT_EQ(pixel(client + 17, middle), ColorToRGB(Layout()->GetGridLineColor()));
    EXPECT_EQ(pixel(client + 4, middle), ColorToRGB(row->GetExpandButtonCellViewInfo()->ViewParams.Color));
    // The site itself (the detail view's own window lies over it on screen).
    EXPECT_EQ(pixel(details.Left + 2, details.Bottom - 2), ColorToRGB(site->GetBackgroundColor()));
    // The row's own button shows that it is expanded: a minus.
    const TRect button = row->ExpandButtonBounds;
    // The sign of the 12-pixel button: a five-pixel stroke across row 5, down column 5 for a plus.
    auto sign = [&](const TRect& r) {
        return std::string{pixel(r.Left + 5, r.Top + 5) == 0 ? '-' : ' '} +
               (pixel(r.Left + 5, r.Top + 3) == 0 && pixel(r.Left + 5, r.Top + 7) == 0 ? '|' : ' ');
    };
    EXPECT_EQ(sign(button), "- ");
    EXPECT_EQ(sign(Row(1)->ExpandButtonBounds), "-|") << "a collapsed row shows a plus";
}

TEST_F(MasterRowsLayout, RightExpandsAndLeftCollapsesTheFocusedRow) {
    ASSERT_NE(FillDetail(1, {"First"}), nullptr);
    Record(1)->SetFocused(true);
    std::uint16_t key = VK_RIGHT;
    Record(1)->KeyDown(key, 0);
    EXPECT_TRUE(Record(1)->GetExpanded());
    Relayout();
    ASSERT_NE(Row(1)->GetDetailsSiteViewInfo(), nullptr);
    key = VK_LEFT;
    Record(1)->KeyDown(key, 0);
    EXPECT_FALSE(Record(1)->GetExpanded());
    Relayout();
    EXPECT_EQ(Row(1)->GetDetailsSiteViewInfo(), nullptr);
}

TEST_F(MasterRowsLayout, ExpandingAllTheWayOpensTheDetailsGroupsAndCollapsingClosesThem) {
    // The prizes grouped by their own text: two group rows, collapsed at first.
    TcxGridTableView* detail = FillDetail(0, {"First", "Second", "Second"});
    ASSERT_NE(detail, nullptr);
    detail->GetColumn(0)->GroupBy(0);
    detail->GetDataController()->FullCollapse();
    TcxCustomGridTableViewData* details = detail->GetViewData();
    ASSERT_EQ(details->GetRecordCount(), 2);
    Record(0)->ExpandRecord(true);
    EXPECT_TRUE(Record(0)->GetExpanded());
    EXPECT_EQ(details->GetRecordCount(), 5) << "two group rows and their three prizes";
    Record(0)->CollapseRecord(true);
    EXPECT_FALSE(Record(0)->GetExpanded());
    EXPECT_EQ(details->GetRecordCount(), 2) << "the detail's groups closed with the row";
    // Not all the way: the detail keeps its groups as they are.
    detail->GetDataController()->FullExpand();
    Record(0)->ExpandRecord(false);
    Record(0)->CollapseRecord(false);
    EXPECT_EQ(details->GetRecordCount(), 5);
}

TEST_F(MasterRowsLayout, TheMasterRowFollowsTheFocusIntoItsDetails) {
    TcxGridTableView* detail = FillDetail(1, {"First", "Second"});
    ASSERT_NE(detail, nullptr);
    Record(1)->ExpandRecord(false);
    Relayout();
    Record(0)->SetFocused(true);
    ASSERT_EQ(grid->GetFocusedView(), static_cast<TcxCustomGridView*>(view));
    detail->SetFocused(true);
    EXPECT_EQ(grid->GetFocusedView(), static_cast<TcxCustomGridView*>(detail)) << "the focus stays in the detail";
    EXPECT_EQ(view->GetController()->GetFocusedRecord(), Record(1));
}

TEST_F(MasterRowsLayout, AFocusedDetailViewGoesWithItsMasterRecord) {
    TcxGridTableView* detail = FillDetail(0, {"First"});
    ASSERT_NE(detail, nullptr);
    Record(0)->ExpandRecord(false);
    Relayout();
    detail->SetFocused(true);
    ASSERT_EQ(grid->GetFocusedView(), detail);
    TWeakLink<TcxGridTableView> alive(detail);
    Data()->DeleteRecord(0);
    Relayout();
    EXPECT_FALSE(alive) << "the detail view went with its record";
    EXPECT_NE(grid->GetFocusedView(), static_cast<TcxCustomGridView*>(detail));
    ASSERT_NE(Record(0)->GetDetailGridView(0), nullptr);
    EXPECT_EQ(Record(0)->GetDetailGridView(0)->GetDataController()->GetRecordCount(), 0)
        << "the next record's detail is a view of its own";
}

TEST_F(MasterRowsLayout, TheFocusEntersAnExpandedRowAtItsDetailsFirstAndLastRecords) {
    TcxGridTableView* detail = FillDetail(0, {"First", "Second", "Third"});
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(Record(0)->FindFirstFocusableChild(), nullptr) << "a collapsed row has no child to focus";
    EXPECT_EQ(Record(0)->FindLastFocusableChild(true), nullptr);
    Record(0)->ExpandRecord(false);
    ASSERT_TRUE(Record(0)->GetExpanded());
    TcxCustomGridTableViewData* details = detail->GetViewData();
    EXPECT_EQ(Record(0)->FindFirstFocusableChild(), details->GetRecord(0));
    EXPECT_EQ(Record(0)->FindLastFocusableChild(true), details->GetRecord(2));
    // With the detail's filter row shown, the focus enters there and leaves from the last record.
    detail->GetFilterRow()->SetVisible(true);
    EXPECT_EQ(Record(0)->FindFirstFocusableChild(), detail->GetViewData()->GetFilterRow());
    EXPECT_EQ(Record(0)->FindLastFocusableChild(true), details->GetRecord(2));
    // Moving down from the master row goes into its details.
    Record(0)->SetFocused(true);
    view->GetController()->FocusNextRecord();
    EXPECT_TRUE(detail->GetViewData()->GetFilterRow()->GetFocused());
}

TEST_F(MasterRowsLayout, MakingADetailLevelVisibleExpandsTheTopRowOrTheFirstExpandedOne) {
    TTestGridTableView* regions = NewTableView();
    regions->CreateColumn()->SetCaption("Region");
    TcxGridLevel* second = AddLevel(grid, view->GetLevel(), regions);
    auto* viewData = static_cast<TcxGridViewData*>(view->GetViewData());
    // Nothing expanded: the top row opens on the level asked for.
    TcxCustomGridView* shown = viewData->MakeDetailVisible(second);
    EXPECT_TRUE(Record(0)->GetExpanded());
    EXPECT_EQ(Record(0)->GetActiveDetailLevel(), second);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, Record(0)->GetActiveDetailGridView());
    EXPECT_EQ(shown->GetLevel(), second);
    // An expanded row in view is taken before the top one.
    Record(0)->CollapseRecord(false);
    Record(2)->ExpandRecord(false);
    Relayout();
    EXPECT_EQ(viewData->MakeDetailVisible(detailLevel), Record(2)->GetActiveDetailGridView());
    EXPECT_EQ(Record(2)->GetActiveDetailLevel(), detailLevel);
    EXPECT_FALSE(Record(0)->GetExpanded());
}

TEST_F(MasterRowsLayout, AnObjectDraggedOverADetailTabOpensThatDetail) {
    TTestGridTableView* regions = NewTableView();
    regions->CreateColumn()->SetCaption("Region");
    TcxGridLevel* second = AddLevel(grid, view->GetLevel(), regions);
    second->SetCaption("Regions");
    detailLevel->SetCaption("Prizes");
    view->GetLevel()->GetOptions()->SetDetailTabsPosition(dtpTop);
    FillDetail(0, {"First"});
    Record(0)->ExpandRecord(false);
    Relayout();
    TcxGridDetailsSiteViewInfo* site = Row(0)->GetDetailsSiteViewInfo();
    ASSERT_NE(site, nullptr);
    ASSERT_NE(site->GetTabsViewInfo(), nullptr);
    ASSERT_EQ(site->GetTabsViewInfo()->GetCount(), 2);
    const TRect tab = site->GetTabsViewInfo()->GetItem(1)->Bounds;
    TcxCustomGridHitTest* hitTest = Layout()->GetHitTest(TPoint{(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2});
    ASSERT_NE(hitTest, nullptr);
    ASSERT_EQ(hitTest->GetHitTestCode(), htTab);
    std::unique_ptr<TcxCustomGridDragOpenInfo> info(view->GetController()->GetDragOpenInfo(hitTest));
    auto* tabInfo = dynamic_cast<TcxGridDragOpenInfoMasterDataRowTab*>(info.get());
    ASSERT_NE(tabInfo, nullptr);
    EXPECT_EQ(tabInfo->GetGridRow(), Record(0));
    EXPECT_EQ(tabInfo->GetLevel(), second);
    ASSERT_EQ(Record(0)->GetActiveDetailIndex(), 0);
    tabInfo->OpenTarget();
    EXPECT_EQ(Record(0)->GetActiveDetailIndex(), 1);
}

TEST_F(MasterRowsLayout, AnOnlyRowWhoseDetailsAreCutOffDoesNotShowAllRecords) {
    Fill({{"2026001", "01 05 09 12 20 33"}});
    std::vector<std::string> prizes;
    for (int i = 0; i < 40; ++i) prizes.push_back("Prize " + std::to_string(i));
    ASSERT_NE(FillDetail(0, prizes), nullptr);
    Record(0)->ExpandRecord(false);
    Relayout();
    auto* controller = static_cast<TcxGridTableController*>(view->GetController());
    EXPECT_TRUE(controller->IsLastRowDetailsCutOff(true));
    EXPECT_FALSE(controller->AreAllRecordsVisible());
    // Two prizes fit: the details show in full.
    FillDetail(0, {"First", "Second"});
    view->SizeChanged(false, false);
    Relayout();
    EXPECT_FALSE(controller->IsLastRowDetailsCutOff(true));
    EXPECT_TRUE(controller->AreAllRecordsVisible());
}

// The view's mouse, key and drag events are its site's; a detail clone takes the pattern's handlers,
// and its own site raises them.
TEST_F(MasterRowsLayout, ADetailCloneRaisesThePatternsMouseHandlerFromItsSite) {
    std::vector<TObject*> senders;
    pattern->SetOnMouseDown([&](TObject* sender, TMouseButton, TShiftState, int, int) { senders.push_back(sender); });
    pattern->SetOnDblClick([](TObject*) {});
    ASSERT_TRUE(pattern->GetOnMouseDown());
    EXPECT_TRUE(pattern->GetSite()->OnMouseDown) << "the handler is the site's";
    FillDetail(0, {"First", "Second"});
    Record(0)->ExpandRecord(false);
    form->Show();
    Pump();
    TcxCustomGridView* clone = Record(0)->GetActiveDetailGridView();
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, pattern);
    EXPECT_TRUE(clone->GetOnMouseDown());
    EXPECT_TRUE(clone->GetOnDblClick());
    EXPECT_FALSE(clone->GetOnKeyDown()) << "an event the pattern leaves empty stays empty";

    TcxControl* site = clone->GetSite();
    ASSERT_TRUE(site->HandleAllocated());
    display.PressMouse(site->GetHandle(), 5, 5);
    Pump();
    display.ReleaseMouse(site->GetHandle(), 5, 5);
    Pump();
    EXPECT_EQ(senders, (std::vector<TObject*>{site}));
}

} // namespace
} // namespace zorvy::test
