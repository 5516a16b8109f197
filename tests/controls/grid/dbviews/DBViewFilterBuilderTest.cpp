// The filter builder over a dataset-bound view of the real draws: a condition typed in the builder
// filters the view's records as the same condition set on its data controller does.
#include "controls/datacontroller/DataFilter.h"
#include "controls/dbeditors/DBRegisteredRepositoryItems.h"
#include "controls/editors/mask/MaskEdit.h"
#include "controls/editors/text/TextEditUnit.h"
#include "controls/grid/dbviews/DBViews.h"
#include "controls/grid/filtercontrol/FilterControl.h"
#include "controls/grid/filtercontrol/FilterControlViewInfo.h"
#include "controls/grid/tableview/model/Rows.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/win/Input.h"
#include "tests/controls/grid/GridFixture.h"
#include "tests/platform/db/Engines.h"

#include <string>

namespace zorvy::test {
namespace {

// Builds a form whose grid has one table view bound through a data source to the draws of lottery
// 3508, with four columns bound by field name; draws_ keeps the open query so a test can append
// draws to it.
class DBViewFilterBuilderTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        InitializeForms();
        InitializeFoundationUnits();
        InitializeGridUnits();
        InitializeTextEditUnit();
        InitializeMaskEditUnit();
        // Columns take their editors by field type, as in the program.
        RegisterDefaultEditorsByFieldType();
        form_ = Application->CreateForm<TForm>();
        form_->SetBounds(0, 0, 865, 694);
        grid_ = new TcxGrid(form_);
        grid_->SetParent(form_);
        grid_->SetBounds(0, 0, 860, 400);
        view_ = static_cast<TcxGridDBTableView*>(
            TcxControlChildComponent::CreateForControl(TcxGridDBTableView::StaticClass(), grid_, true));
        view_->SetName("cxGrid1DBTableView1");
        auto* level = new TcxGridLevel(form_);
        grid_->GetRootLevel()->Add(level);
        level->SetGridView(view_);
        // The maintenance window's query and its columns up to the blue ball.
        TADOQuery* query = NewQuery({"select * from LotteryIssue where LotteryID=3508 order by Issue"});
        auto* source = new TDataSource(&owner_);
        source->SetDataSet(query);
        query->Open();
        view_->GetDataController()->SetDataSource(source);
        draws_ = query;
        for (const char* field : {"Issue", "EndTime", "ResultA1", "ResultB1"}) {
            TcxGridDBColumn* column = view_->CreateColumn();
            column->GetDataBinding()->SetFieldName(field);
        }
        form_->Show();
    }
    void TearDown() override {
        delete form_;
        // Unregistering undoes the registration made in SetUp, so tests that follow start with no
        // editors chosen by field type.
        UnregisterDefaultEditorsByFieldType();
        FinalizeMaskEditUnit();
        FinalizeTextEditUnit();
        FinalizeGridUnits();
        FinalizeForms();
        FinalizeFoundationUnits();
    }
    // Draws whose blue ball is `ball`, counted by the database itself.
    int CountBlue(const std::string& ball) {
        // The count comes from a separate query over the table rather than from the view, so it
        // includes the posted draw and gives an expected value the view cannot influence.
        TADOQuery* count = NewQuery({"select count(*) from LotteryIssue where LotteryID=3508 and ResultB1='" + ball + "'"});
        count->Open();
        // The single field of the one result row holds the count.
        return count->GetFields()[0]->GetAsInteger();
    }

    THeadlessDisplay display_;
    TForm* form_ = nullptr;
    TcxGrid* grid_ = nullptr;
    TcxGridDBTableView* view_ = nullptr;
    TADOQuery* draws_ = nullptr;
};

TEST_P(DBViewFilterBuilderTest, ABlueBallTypedInTheBuilderFiltersEveryDrawWithIt) {
    // A draw appended in the session, as the maintenance window appends one.
    draws_->Append();
    draws_->FieldByName("LotteryID")->SetAsString("3508");
    draws_->FieldByName("Issue")->SetAsString("2026097");
    draws_->FieldByName("ResultA1")->SetAsString("01 02 03 04 05 06");
    draws_->FieldByName("ResultB1")->SetAsString("07");
    draws_->Post();
    // Requiring more than one draw means the filter must match stored draws as well as the one
    // just posted.
    const int expected = CountBlue("07");
    ASSERT_GT(expected, 1);
    auto* control = new TcxFilterControl(form_);
    control->SetParent(form_);
    control->SetBounds(0, 400, 500, 250);
    control->SetLinkComponent(view_);
    control->AddCondition(nullptr);
    auto* condition = static_cast<TcxConditionViewInfo*>(control->GetRow(1));
    // Item index 3 is the fourth column created in SetUp, the one bound to ResultB1.
    condition->SetItemIndex(3);
    condition->Operator = fcoLike;
    condition->AdjustValues(true);
    // The value part of the condition is focused so the injected text reaches its value editor;
    // messages are pumped before and after the injection so focus settles and the keys are
    // handled.
    control->SetFocusedRow(condition);
    control->SetFocusedPart(fhtValue, 0);
    control->SetFocus();
    Application->ProcessMessages();
    InjectText("07");
    Application->ProcessMessages();
    ASSERT_NE(control->GetValueEditor(), nullptr);
    // The typed text is committed to the condition, ApplyFilter hands the builder's criteria to
    // the linked view, and the filter is then made active on the view's data controller.
    control->EndValueEditing(true);
    control->ApplyFilter();
    view_->GetDataController()->GetFilter().SetActive(true);

    TcxGridDBDataController* data = view_->GetDataController();
    // Both the controller's filtered count and the view's record count must equal the database
    // count, so the like condition on "07" selects exactly the draws whose blue ball equals it.
    EXPECT_EQ(data->GetFilteredRecordCount(), expected);
    EXPECT_EQ(view_->GetViewData()->GetRecordCount(), expected);
}

ZORVY_ON_BOTH_ENGINES(DBViewFilterBuilderTest);

} // namespace
} // namespace zorvy::test
