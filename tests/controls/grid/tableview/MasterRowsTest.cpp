// Master rows: which relation's detail a row shows, and that reading it while the view lays itself
// out changes nothing.
#include "controls/datacontroller/DataRelations.h"
#include "controls/grid/table/model/DataBinding.h"
#include "tests/controls/grid/tableview/TableViewFixture.h"

#include <memory>

namespace zorvy::test {
namespace {

// The detail of a master record: a data controller of its own, with one record for the second
// relation and none for the first.
class TMasterDetailLink : public TObject {
  public:
    // Each link owns its detail controller through the unique_ptr, so the controller lives exactly
    // as long as the link object returned by CreateDetailLinkObject.
    std::unique_ptr<TcxDataController> Controller = std::make_unique<TcxDataController>(nullptr);
};

// The table view below gets this controller through GetDataControllerClass, so every detail of a
// master record is made and found through these two overrides.
class TMasterDataController : public TcxGridDataController {
  public:
    using TcxGridDataController::TcxGridDataController;
    // Binds a new link's controller to the given relation and master record. Only the relation at
    // index 1 of GetRelations gets a record, so the detail for the first relation stays empty,
    // which the layout-pass test relies on.
    std::unique_ptr<TObject> CreateDetailLinkObject(TcxCustomDataRelation* relation, int recordIndex) override {
        auto link = std::make_unique<TMasterDetailLink>();
        link->Controller->SetMasterRelation(relation, recordIndex);
        // The relations are compared by pointer: relation 1 belongs to the second child level,
        // relation 0 to the first.
        if (relation == GetRelations().GetItem(1)) link->Controller->SetRecordCount(1);
        return link;
    }
    // Relies on every link passed here having been made by CreateDetailLinkObject above, which is
    // what makes the static_cast to TMasterDetailLink hold.
    TcxCustomDataController* GetDetailDataControllerByLinkObject(TObject* link) override {
        return static_cast<TMasterDetailLink*>(link)->Controller.get();
    }
};

// A table view whose view info runs a hook inside each layout pass.
class TMasterTableView : public TTestGridTableView {
    ZORVY_CLASS(TMasterTableView, TTestGridTableView)
  public:
    using TTestGridTableView::TTestGridTableView;
    // The static_cast holds because GetViewInfoClass makes this view create a TTestViewInfo.
    TTestViewInfo* Info() const { return static_cast<TTestViewInfo*>(GetViewInfo()); }

  protected:
    const TMetaClass* GetViewInfoClass() const override { return TTestViewInfo::StaticClass(); }
    TcxDataControllerClass GetDataControllerClass() const override {
        return DataControllerClassOf<TMasterDataController>();
    }
};

// A master view on a root level with two child levels, first and second, one column and two
// records. The order the levels are added in gives the relation and detail indexes the tests read:
// 0 for first and 1 for second.
class GridMasterRows : public GridTest {
  protected:
    GridMasterRows() {
        form = NewForm();
        grid = NewGrid(form);
        // CreateForControl is given TMasterTableView's class, which is what makes the static_cast
        // valid.
        view = static_cast<TMasterTableView*>(
            TcxControlChildComponent::CreateForControl(TMasterTableView::StaticClass(), grid, true));
        TcxGridLevel* level = AddLevel(grid, nullptr, view);
        first = AddLevel(grid, level, NewView(grid));
        second = AddLevel(grid, level, NewView(grid));
        view->CreateColumn()->SetCaption("Issue");
        TcxCustomDataController* data = view->GetDataController();
        data->SetRecordCount(2);
        data->SetValue(0, 0, Variant(std::string("2026001")));
        data->SetValue(1, 0, Variant(std::string("2026002")));
    }
    // dynamic_cast returns nullptr for a record that is not a master row, and the first test
    // asserts against that.
    TcxGridMasterDataRow* Row() const {
        return dynamic_cast<TcxGridMasterDataRow*>(view->GetViewData()->GetRecord(0));
    }
    // This is the index the data controller keeps for record 0. It can differ from what the row
    // reports through GetActiveDetailIndex, and the tests compare the two.
    int StoredIndex() const { return view->GetDataController()->GetActiveRelationIndex(0); }

    TForm* form;
    TcxGrid* grid;
    TMasterTableView* view;
    TcxGridLevel* first;
    TcxGridLevel* second;
};

TEST_F(GridMasterRows, AHiddenDetailLevelGivesWayToTheFirstVisibleOne) {
    ASSERT_TRUE(view->IsMaster());
    ASSERT_NE(Row(), nullptr) << "rows of a master view are master rows";
    EXPECT_EQ(Row()->GetDetailCount(), 2);
    ASSERT_EQ(StoredIndex(), 0);
    EXPECT_EQ(Row()->GetActiveDetailIndex(), 0);
    // With first hidden, the stored index 0 points at a hidden level, so reading the row's active
    // detail moves it to the first visible one (1) and, outside a layout pass, writes 1 back.
    first->SetVisible(false);
    EXPECT_EQ(Row()->GetActiveDetailIndex(), 1);
    EXPECT_EQ(StoredIndex(), 1) << "read outside a layout pass, the new index is kept";
    EXPECT_EQ(Row()->GetActiveDetailLevel(), second);
}

// First a read inside Recalculate's pass must report 1 while the stored index stays 0. A later
// read outside the pass stores 1.
TEST_F(GridMasterRows, ReadingTheActiveDetailDuringALayoutPassStoresNothing) {
    // The first relation has no rows and shows no tab when empty; the second has a row.
    first->GetOptions()->SetTabsForEmptyDetails(false);
    TcxCustomDataController* data = view->GetDataController();
    TcxCustomDataController* secondDetail = data->GetDetailDataController(0, 1);
    ASSERT_NE(secondDetail, nullptr);
    secondDetail->SetRecordCount(1);
    // Forcing the stored index to 0 gives the pass an empty, tabless detail to move away from.
    data->ChangeActiveRelationIndex(0, 0);
    ASSERT_EQ(StoredIndex(), 0);
    // -2 is a value neither call returns here, so if the hook never ran, both checks below fail.
    int readDuringPass = -2;
    int storedDuringPass = -2;
    view->Info()->DuringPass = [&] {
        readDuringPass = Row()->GetActiveDetailIndex();
        storedDuringPass = StoredIndex();
    };
    view->Info()->Recalculate();
    EXPECT_EQ(readDuringPass, 1) << "the layout sees the detail the row will show";
    EXPECT_EQ(storedDuringPass, 0) << "but the data is not changed under the pass";
    EXPECT_EQ(StoredIndex(), 0);
    // Stops later passes from running the hook, whose references point at this test body's locals.
    view->Info()->DuringPass = nullptr;
    EXPECT_EQ(Row()->GetActiveDetailIndex(), 1);
    EXPECT_EQ(StoredIndex(), 1);
}

// ChildLevelChanged with a child of the view's level stores that level's index. A level with
// another parent leaves the stored index as it was.
TEST_F(GridMasterRows, ChoosingAChildLevelMakesItTheActiveDetail) {
    Row()->ChildLevelChanged(second);
    EXPECT_EQ(StoredIndex(), 1);
    // A top-level level with no view, so it is not one of the master view's children.
    TcxGridLevel* stranger = AddLevel(grid, nullptr, nullptr);
    Row()->ChildLevelChanged(stranger);
    EXPECT_EQ(StoredIndex(), 1) << "a level of another parent changes nothing";
}

} // namespace
} // namespace zorvy::test
