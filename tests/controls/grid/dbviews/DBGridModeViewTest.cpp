// A dataset-bound table view in grid mode over the real draws: the data link holds a buffer of 20
// draws and the view shows five of them. Page steps move the buffer when the page reaches past its
// start, and the vertical scroll bar follows the dataset as it scrolls.
#include "controls/editors/text/TextEditUnit.h"
#include "controls/foundation/scrollbars/ControlScrollBar.h"
#include "controls/grid/dbviews/DBViews.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "controls/grid/view/GridSite.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "tests/controls/grid/GridFixture.h"
#include "tests/platform/db/Engines.h"

#include <string>
#include <vector>

namespace zorvy::test {
namespace {

class DBGridModeViewTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        InitializeForms();
        InitializeFoundationUnits();
        InitializeGridUnits();
        InitializeTextEditUnit();
        query_ = NewQuery({"select Issue from LotteryIssue where LotteryID=3508 order by Issue"});
        query_->Open();
        // The draws in dataset order, read before the view binds the dataset.
        for (query_->First(); !query_->GetEof(); query_->Next()) issues_.push_back(IssueOfDataSet());
        query_->First();
        auto* source = new TDataSource(&owner_);
        source->SetDataSet(query_);

        form_ = Application->CreateForm<TForm>();
        form_->SetBounds(0, 0, 600, 500);
        grid_ = new TcxGrid(form_);
        grid_->SetParent(form_);
        grid_->SetBounds(0, 0, 400, 300);
        view_ = static_cast<TcxGridDBTableView*>(
            TcxControlChildComponent::CreateForControl(TcxGridDBTableView::StaticClass(), grid_, true));
        auto* level = new TcxGridLevel(grid_->GetOwner());
        grid_->GetRootLevel()->Add(level);
        level->SetGridView(view_);
        view_->CreateColumn()->GetDataBinding()->SetFieldName("Issue");
        Data()->GetDataModeController().SetGridModeBufferCount(20);
        Data()->GetDataModeController().SetGridMode(true);
        Data()->SetDataSource(source);
        form_->Show();
        Pump();
        // Five rows to the records area.
        TcxGridRowsViewInfo* rows = Rows();
        grid_->SetBounds(0, 0, 400,
                         grid_->GetHeight() + 5 * rows->GetRowHeightWithSeparator() -
                             (rows->ContentArea.Bottom - rows->ContentArea.Top));
        Pump();
    }
    void TearDown() override {
        delete form_;
        FinalizeTextEditUnit();
        FinalizeGridUnits();
        FinalizeForms();
        FinalizeFoundationUnits();
    }
    static void Pump() { Application->ProcessMessages(); }
    TcxGridDBDataController* Data() { return view_->GetDataController(); }
    TcxGridTableController* Controller() { return static_cast<TcxGridTableController*>(view_->GetController()); }
    TcxGridRowsViewInfo* Rows() { return static_cast<TcxGridTableViewInfo*>(view_->GetViewInfo())->GetRowsViewInfo(); }
    std::string IssueOfDataSet() { return query_->FieldByName("Issue")->GetAsString(); }
    // The draw a buffer row holds.
    std::string Issue(int row) { return VarToStr(Data()->GetValue(row, 0)); }
    // The position of a buffer row's draw in the dataset.
    int PositionOf(int row) {
        const std::string issue = Issue(row);
        for (size_t i = 0; i < issues_.size(); ++i)
            if (issues_[i] == issue) return static_cast<int>(i);
        return -1;
    }
    int Top() { return Controller()->GetTopRecordIndex(); }

    THeadlessDisplay display_;
    TADOQuery* query_ = nullptr;
    std::vector<std::string> issues_;
    TForm* form_ = nullptr;
    TcxGrid* grid_ = nullptr;
    TcxGridDBTableView* view_ = nullptr;
};

TEST_P(DBGridModeViewTest, PageStepsMoveTheBufferWhenThePageReachesPastItsStart) {
    ASSERT_TRUE(Data()->IsGridMode());
    ASSERT_EQ(Controller()->GetVisibleRecordCount(), 5);
    query_->MoveBy(100);
    Pump();
    ASSERT_EQ(Data()->GetRecordCount(), 20);
    const int first = PositionOf(0);
    ASSERT_GT(first, 10) << "draws lie above the buffer";

    // Inside the buffer the steps are those of the table view: 0 -> 4 down, 5 -> 1 up.
    Controller()->SetTopRecordIndex(0);
    Controller()->ScrollPageDown();
    EXPECT_EQ(Top(), 4);
    Controller()->SetTopRecordIndex(5);
    Controller()->ScrollPageUp();
    EXPECT_EQ(Top(), 1);
    EXPECT_EQ(PositionOf(0), first) << "the buffer stayed";

    // Three draws above the top are less than a page: the buffer moves up so that the old top row
    // ends a full page, 2 - 5 + 1 = -2 rows from the buffer's start.
    Controller()->SetTopRecordIndex(2);
    Controller()->ScrollPageUp();
    Pump();
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(PositionOf(0), first - 2);

    // At the buffer's top a page up moves the buffer by a page less one row: 0 - 5 + 1.
    Controller()->ScrollPageUp();
    Pump();
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(PositionOf(0), first - 2 - 4);
}

TEST_P(DBGridModeViewTest, TheScrollBarFollowsTheDataSetThroughTheGridModeScroll) {
    ASSERT_TRUE(Data()->UsesDataSetScrollBar());
    TcxControlScrollBar* bar = view_->GetSite()->GetVScrollBar();
    // The dataset moves within the buffer: no layout pass, the bar still follows.
    query_->MoveBy(3);
    EXPECT_EQ(bar->Pending.Position, 3);
    query_->MoveBy(2);
    EXPECT_EQ(bar->Pending.Position, 5);
    // Far beyond the buffer: the buffer moves with it.
    query_->MoveBy(200);
    Pump();
    EXPECT_EQ(bar->Pending.Position, 205);
    EXPECT_EQ(IssueOfDataSet(), issues_[205]);
    // The bar's range: every draw and a page less one row.
    EXPECT_EQ(bar->Pending.Max, static_cast<int>(issues_.size()) + 5 - 1 - 1);
}

ZORVY_ON_BOTH_ENGINES(DBGridModeViewTest);

} // namespace
} // namespace zorvy::test
