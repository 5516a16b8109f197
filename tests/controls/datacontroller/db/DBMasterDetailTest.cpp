// A detail controller over a second query keeps its rows in step with the master's focused draw,
// by locating in a shared detail dataset or by reopening a parameterised detail query.
#include "controls/datacontroller/db/DBDataController.h"
#include "controls/datacontroller/db/DBMasterDetail.h"
#include "controls/datacontroller/Variants.h"

#include <functional>
#include <memory>

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "tests/platform/db/Engines.h"

namespace zorvy::test {
namespace {

// Checks that a detail TcxDBDataController follows the focused record of a master controller in
// two ways: by locating the master's Issue in one dataset of all prizes ordered by Issue and Tier,
// or by reopening a query whose :Issue parameter takes that key. The fixture fills a Prize table
// and opens a master query, and OpenDetail wires the master's OnUpdateControl so that each change
// of focus passes the focused Issue to the detail. A derived fixture adds MasterView, whose detail
// links are clones of the detail controller used as a relation pattern; each clone either reads a
// query of its own or shares the pattern's dataset. A further fixture makes that shared dataset
// the parameterised query, and every fixture runs on both engines.
struct Mode {
    // The detail query reopens with parameters (else it locates in one dataset of every prize).
    bool sqlMode;
    // Detail query text: the located mode orders by Issue then Tier so each issue's rows lie
    // together, and the SQL mode filters by :Issue and orders by Tier alone.
    const char* sql;
};

// The master controller shows the master query's Issue column, and the detail controller shows
// Tier and Amount; a test must call OpenDetail before it reads either side.
class DBMasterDetailTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Issue 2003001 has three tiers, 2003002 one and 2003004 two, inserted as tier 2 before
        // tier 1 so that the expected {600, 40} shows Tier order; 2003003 has no rows.
        connection_->Execute("create table Prize (Issue varchar(7), Tier integer, Amount integer)");
        connection_->Execute("insert into Prize values ('2003001', 1, 500), ('2003001', 2, 30), ('2003001', 3, 3), "
                             "('2003002', 1, 800), ('2003004', 2, 40), ('2003004', 1, 600)");
        master_ = NewQuery({"select Issue, ResultA1 from LotteryIssue where LotteryID=3508 order by Issue"});
        auto* masterSource = new TDataSource(&owner_);
        masterSource->SetDataSet(master_);
        // One item, index 0, named Issue: the hook reads the master key through GetValue(record,
        // 0).
        masterController_.AddItem(nullptr);
        masterController_.SetItemFieldName(0, "Issue");
        masterController_.SetDataSource(masterSource);
    }

    void OpenDetail(const Mode& mode) {
        detail_ = NewQuery({mode.sql});
        // Counts each open of the detail query, so SQL-mode tests can tell a reopen apart from a
        // move to the first row.
        detail_->AfterOpen = [this](TDataSet*) { ++detailOpens_; };
        auto* detailSource = new TDataSource(&owner_);
        detailSource->SetDataSet(detail_);
        // Item 0 is Tier and item 1 is Amount; DetailAmounts and SetEditValue use these indexes.
        detailController_.AddItem(nullptr);
        detailController_.AddItem(nullptr);
        detailController_.SetItemFieldName(0, "Tier");
        detailController_.SetItemFieldName(1, "Amount");
        // Issue plus Tier names one Prize row, which lets a detail record be found again in the
        // dataset.
        detailController_.SetKeyFieldNames("Issue;Tier");
        // A single key field on each side, so the hook passes one Variant as the key rather than
        // an array.
        detailController_.SetMasterKeyFieldNames("Issue");
        detailController_.SetDetailKeyFieldNames("Issue");
        // Set before the data source is attached, so the controller is already in the chosen mode
        // when it first sees the dataset.
        detailController_.GetDataModeController().SetDetailInSQLMode(mode.sqlMode);
        detailController_.SetDataSource(detailSource);
        // What the grid's detail level does when the master's focused record changes.
        masterController_.OnUpdateControl = [this](TcxUpdateControlInfo&) {
            // With no focused record (index -1) the key is an empty Variant, which leaves the
            // detail with no records, as ADetailWithoutKeyValuesHoldsNoRows shows.
            int record = masterController_.GetFocusedRecordIndex();
            Variant key = record < 0 ? Variant() : masterController_.GetValue(record, 0);
            // Only a changed key is passed on, so repeated update notifications for the same
            // focused record neither locate nor reopen again.
            if (!VariantsEqualStrict(key, detailController_.GetMasterDetailKeyValues()))
                detailController_.SetMasterDetailKeyValues(key);
        };
        // The detail opens first and the master second, so the key 2003001 of the master's first
        // record is set while the detail is already open.
        detail_->Open();
        master_->Open();
    }

    // Reads Amount (item 1) through each visible row's record index, in row order; for 2003004 the
    // rows give tier 1 then tier 2, so the result is {600, 40}.
    std::vector<int> DetailAmounts() {
        std::vector<int> amounts;
        for (int row = 0; row < detailController_.GetRowCount(); ++row)
            amounts.push_back(detailController_.GetValue(detailController_.GetRowInfo(row).RecordIndex, 1).AsInteger());
        return amounts;
    }

    // Shared by both modes, so each step must pass whether the detail locates or reopens.
    void ExpectDetailRowsFollowTheMaster() {
        EXPECT_EQ(DetailAmounts(), (std::vector<int>{500, 30, 3}));
        // Master record 1 is 2003002, which has a single prize of 800.
        masterController_.SetFocusedRecordIndex(1);
        EXPECT_EQ(DetailAmounts(), (std::vector<int>{800}));
        masterController_.SetFocusedRecordIndex(2); // 2003003 has no prizes
        EXPECT_EQ(detailController_.GetRowCount(), 0);

        // Moving the dataset directly, not the controller, checks that the master follows its
        // dataset and that the hook then runs for 2003004.
        master_->Next(); // the master's dataset moves by itself: its focus and the detail follow
        EXPECT_EQ(masterController_.GetFocusedRecordIndex(), 3);
        // ASSERT, since the row focus below relies on these two rows being present.
        ASSERT_EQ(DetailAmounts(), (std::vector<int>{600, 40}));

        // Focusing a detail row moves the detail dataset to it.
        detailController_.SetFocusedRowIndex(1);
        // Row 1 is the tier-2 row (amount 40), so the dataset must now stand on 2003004/2.
        EXPECT_EQ(detail_->FieldByName("Issue")->GetAsString(), "2003004");
        EXPECT_EQ(detail_->FieldByName("Tier")->GetAsInteger(), 2);
    }

    TADOQuery* master_ = nullptr;
    TADOQuery* detail_ = nullptr;
    int detailOpens_ = 0;
    TcxDBDataController masterController_{nullptr};
    TcxDBDataController detailController_{nullptr};
};

// modes[0] locates in a single dataset of all prizes, and modes[1] reopens the query for each key.
const Mode modes[] = {
    {false, "select Issue, Tier, Amount from Prize order by Issue, Tier"},
    {true, "select Issue, Tier, Amount from Prize where Issue = :Issue order by Tier"},
};

TEST_P(DBMasterDetailTest, InSyncModeDetailRowsAreLocatedInTheSharedDataSet) {
    OpenDetail(modes[0]);
    ExpectDetailRowsFollowTheMaster();
}

// After the shared checks, the query holds 2003004's rows.
TEST_P(DBMasterDetailTest, InSQLModeTheDetailQueryIsReopenedOnlyForOtherKeyValues) {
    OpenDetail(modes[1]);
    ExpectDetailRowsFollowTheMaster();
    // Equal parameters only go to the first row; other values reopen the query once.
    int opens = detailOpens_;
    // The key already in place: the query only moves to its first row, so the open count stays the
    // same.
    detailController_.SetMasterDetailKeyValues(Variant(std::string("2003004")));
    EXPECT_EQ(detailOpens_, opens);
    detailController_.SetMasterDetailKeyValues(Variant(std::string("2003001")));
    EXPECT_EQ(detailOpens_, opens + 1);
    EXPECT_EQ(DetailAmounts(), (std::vector<int>{500, 30, 3}));
}

// The located mode with an empty key: the shared dataset still holds every prize, yet the detail
// shows none of them.
TEST_P(DBMasterDetailTest, ADetailWithoutKeyValuesHoldsNoRows) {
    OpenDetail(modes[0]);
    detailController_.SetMasterDetailKeyValues(Variant());
    EXPECT_EQ(detailController_.GetRecordCount(), 0);
    EXPECT_NE(detailController_.GetDetailFilterAdapter(), nullptr);
}

// A new detail record gets its master's key; holding only that, it is dropped when left and kept
// once the user typed into it.
TEST_P(DBMasterDetailTest, ANewDetailRecordTakesItsMastersKeyYetIsPostedOnlyWithTheUsersValues) {
    // SQL mode, so the detail query holds only 2003001's three prizes.
    OpenDetail(modes[1]);
    ASSERT_EQ(DetailAmounts(), (std::vector<int>{500, 30, 3}));
    auto prizesInDatabase = [this] {
        // A fresh query each call, counting rows straight from the table rather than through the
        // detail.
        TADOQuery* count = NewQuery({"select count(*) as n from Prize where Issue='2003001'"});
        count->Open();
        return count->FieldByName("n")->GetAsInteger();
    };

    detailController_.Append();
    ASSERT_EQ(detail_->GetState(), TDataSetState::dsInsert);
    // The new record already carries the master's key 2003001.
    EXPECT_EQ(detail_->FieldByName("Issue")->GetAsString(), "2003001");
    // Leaving a record that holds only the copied key cancels it, so neither the rows nor the
    // table gain a row.
    detailController_.SetFocusedRowIndex(0);
    EXPECT_EQ(detail_->GetState(), TDataSetState::dsBrowse);
    EXPECT_EQ(DetailAmounts(), (std::vector<int>{500, 30, 3}));
    EXPECT_EQ(prizesInDatabase(), 3);

    detailController_.Append();
    // Tier 4 and Amount 7: values the user typed, so Post stores the record and it sorts after
    // tier 3.
    detailController_.SetEditValue(0, Variant(4), 0);
    detailController_.SetEditValue(1, Variant(7), 0);
    detailController_.Post();
    EXPECT_EQ(prizesInDatabase(), 4);
    EXPECT_EQ(DetailAmounts(), (std::vector<int>{500, 30, 3, 7}));
}

// Cancelling a record appended past a detail's rows in the shared dataset leaves the dataset on the
// detail's last row, where the focus goes.
TEST_P(DBMasterDetailTest, CancellingADetailsAppendedRecordKeepsTheDataSetOnItsLastRow) {
    // The located mode: after 2003001's three rows, the shared dataset continues with 2003002's
    // row.
    OpenDetail(modes[0]);
    detailController_.SetFocusedRowIndex(0);
    // The new record lies past 2003001's rows, so cancelling cannot simply return to the neighbour
    // that follows it.
    detailController_.Append();
    ASSERT_EQ(detail_->GetState(), TDataSetState::dsInsert);
    detailController_.GetProvider().Cancel();
    EXPECT_EQ(detail_->GetState(), TDataSetState::dsBrowse);
    EXPECT_EQ(detail_->FieldByName("Issue")->GetAsString(), "2003001");
    // Tier 3 is the last row of 2003001, which is row index 2 in the detail.
    EXPECT_EQ(detail_->FieldByName("Tier")->GetAsInteger(), 3);
    EXPECT_EQ(DetailAmounts(), (std::vector<int>{500, 30, 3}));
    EXPECT_EQ(detailController_.GetFocusedRowIndex(), 2);
}

// Stands in for a grid's master view: the detail level of a master record is a clone of the level's
// pattern, here with a query of its own over the same prizes.
class MasterView : public TcxDBDataController {
  public:
    // The link object handed back to the master: it owns the clone controller and an Owner
    // component that holds the clone's own query and data source.
    struct Link : TObject {
        TComponent Owner{nullptr};
        std::unique_ptr<TcxDBDataController> Controller;
    };
    explicit MasterView(std::function<TADOQuery*(TComponent*)> newDetailQuery)
        : TcxDBDataController(nullptr), newDetailQuery_(std::move(newDetailQuery)) {}

    // Copies the pattern's item field names, assigns the pattern, optionally swaps in a query of
    // its own, and binds the master relation last so the clone filters for its master record.
    std::unique_ptr<TObject> CreateDetailLinkObject(TcxCustomDataRelation* relation, int recordIndex) override {
        // The pattern is the controller passed to SetRelationPattern, so the cast to the DB
        // controller holds here.
        auto* pattern = static_cast<TcxDBDataController*>(relation->DetailDataController);
        auto link = std::make_unique<Link>();
        link->Controller = std::make_unique<TcxDBDataController>(nullptr);
        TcxDBDataController& clone = *link->Controller;
        for (int i = 0; i < pattern->GetItemCount(); ++i) {
            clone.AddItem(nullptr);
            clone.SetItemFieldName(i, pattern->GetItemFieldName(i));
        }
        clone.Assign(pattern); // with the pattern's data source
        // Read only when a link is created, so tests set SharePatternsDataSet before they ask for
        // any clone.
        if (!SharePatternsDataSet) {
            TADOQuery* query = newDetailQuery_(&link->Owner);
            auto* source = new TDataSource(&link->Owner);
            source->SetDataSet(query);
            clone.SetDataSource(source);
            // Opened before SetMasterRelation, so the clone locates its master's rows in an open
            // dataset.
            query->Open();
        }
        clone.SetMasterRelation(relation, recordIndex);
        return link;
    }
    // Clones read the pattern's dataset instead of queries of their own.
    bool SharePatternsDataSet = false;
    // Each link object comes from CreateDetailLinkObject, so it is always a Link.
    TcxCustomDataController* GetDetailDataControllerByLinkObject(TObject* link) override {
        return static_cast<Link*>(link)->Controller.get();
    }

  private:
    std::function<TADOQuery*(TComponent*)> newDetailQuery_;
};

class DBMasterDetailClonesTest : public DBMasterDetailTest {
  protected:
    // How the pattern's dataset finds a master record's rows.
    virtual const Mode& DetailMode() const { return modes[0]; }
    void SetUp() override {
        DBMasterDetailTest::SetUp();
        // Points at a literal in modes, so the lambda can keep it after SetUp returns.
        const char* sql = DetailMode().sql;
        view_ = std::make_unique<MasterView>([this, sql](TComponent* owner) {
            auto* query = new TADOQuery(owner);
            query->SetConnection(connection_);
            query->SetSQL({sql});
            return query;
        });
        view_->AddItem(nullptr);
        view_->SetItemFieldName(0, "Issue");
        // The view shares the master's data source, so its record indexes match the master query's
        // rows.
        view_->SetDataSource(masterController_.GetDataSource());
        OpenDetail(DetailMode());
        // The hook is cleared, so detailController_ serves only as the pattern, and moves of the
        // master no longer reset its key.
        masterController_.OnUpdateControl = nullptr;
        relation_ = view_->GetRelations().Add(&level_);
        // detailController_ becomes the relation's pattern: clones copy it, and its dataset is the
        // one they may share.
        detailController_.SetRelationPattern(relation_);
    }
    std::vector<int> Amounts(TcxCustomDataController* clone) {
        std::vector<int> amounts;
        for (int row = 0; row < clone->GetRowCount(); ++row)
            amounts.push_back(clone->GetValue(clone->GetRowInfo(row).RecordIndex, 1).AsInteger());
        return amounts;
    }

    // Relation index 0, the only relation added.
    TcxDBDataController* Clone(int masterRecord) {
        return static_cast<TcxDBDataController*>(view_->GetDetailDataController(masterRecord, 0));
    }
    // The shared detail dataset's current record as Issue/Tier, for example "2003001/2".
    std::string DetailRow() const {
        return detail_->FieldByName("Issue")->GetAsString() + "/" + detail_->FieldByName("Tier")->GetAsString();
    }
    // True when the shared dataset currently stands for this clone.
    static bool IsCurrent(TcxDBDataController* clone) { return clone->GetDBProvider().GetDataSetCurrentMark(); }

    TObject level_;
    std::unique_ptr<MasterView> view_;
    TcxCustomDataRelation* relation_ = nullptr;
};

TEST_P(DBMasterDetailClonesTest, EachMasterRecordsCloneHoldsItsOwnRows) {
    auto* relation = dynamic_cast<TcxDBDataRelation*>(relation_);
    ASSERT_NE(relation, nullptr) << "a dataset-bound master makes dataset relations";
    EXPECT_TRUE(relation->IsKeyLinked());
    EXPECT_EQ(relation->GetDetailPattern(), &detailController_);
    // Master record 3 is 2003004; the relation reads its key from the view's Issue item.
    EXPECT_EQ(VarToStr(relation->GetMasterKeyValues(3)), "2003004");

    TcxCustomDataController* first = view_->GetDetailDataController(0, 0);
    TcxCustomDataController* fourth = view_->GetDetailDataController(3, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(first->GetDetailMode(), TcxCustomDataController::dcdmClone);
    EXPECT_EQ(Amounts(fourth), (std::vector<int>{600, 40}));
    // Checked after the fourth clone was created, showing that it did not take over the first
    // clone's rows.
    EXPECT_EQ(Amounts(first), (std::vector<int>{500, 30, 3})) << "the first clone keeps its rows";
    EXPECT_EQ(Amounts(view_->GetDetailDataController(2, 0)), std::vector<int>{}) << "2003003 has no prizes";
}

TEST_P(DBMasterDetailClonesTest, ClonesSharingThePatternsDataSetHoldTheirOwnRows) {
    view_->SharePatternsDataSet = true;
    TcxCustomDataController* first = view_->GetDetailDataController(0, 0);
    TcxCustomDataController* fourth = view_->GetDetailDataController(3, 0);
    EXPECT_EQ(Amounts(fourth), (std::vector<int>{600, 40}));
    EXPECT_EQ(Amounts(first), (std::vector<int>{500, 30, 3})) << "the dataset moved for the fourth clone";
}

TEST_P(DBMasterDetailClonesTest, AMasterRecordHasDetailRowsWhenThePatternsDataSetLocatesItsKey) {
    // Asked before any clone exists: 2003001 and 2003004 have prizes, 2003003 none.
    EXPECT_TRUE(view_->GetDetailHasChildren(0, 0));
    EXPECT_FALSE(view_->GetDetailHasChildren(2, 0));
    EXPECT_TRUE(view_->GetDetailHasChildren(3, 0));
    EXPECT_EQ(detail_->FieldByName("Issue")->GetAsString(), "2003001") << "the pattern's dataset stays put";

    int asked = 0;
    // Once set, this handler's answer replaces the lookup: it reports children only for 2003003.
    view_->OnDetailHasChildren = [&](TcxDBDataController*, int, int relationIndex, const std::string& names,
                                     const Variant& keys, bool& hasChildren) {
        ++asked;
        EXPECT_EQ(relationIndex, 0);
        EXPECT_EQ(names, "Issue");
        hasChildren = VarToStr(keys) == "2003003";
    };
    // Recomputes the cached answers, so the handler's results replace those from the lookup.
    view_->CheckDetailsHasChildren();
    EXPECT_FALSE(view_->GetDetailHasChildren(0, 0));
    EXPECT_TRUE(view_->GetDetailHasChildren(2, 0));
    EXPECT_EQ(asked, 2);
}

TEST_P(DBMasterDetailClonesTest, LeavingADetailRecordPostsThePendingEditsOfBothSides) {
    auto* clone = static_cast<TcxDBDataController*>(view_->GetDetailDataController(0, 0));
    TDataSet* prizes = clone->GetDataSet();
    ASSERT_EQ(prizes->FieldByName("Amount")->GetAsInteger(), 500);
    prizes->Edit();
    prizes->FieldByName("Amount")->SetAsInteger(501);
    // CanLeaveRecord posts the clone's pending edit and reports true; the table then holds 501.
    EXPECT_TRUE(clone->CanLeaveRecord());
    EXPECT_EQ(prizes->GetState(), TDataSetState::dsBrowse);
    TADOQuery* prize = NewQuery({"select Amount from Prize where Issue='2003001' and Tier=1"});
    prize->Open();
    EXPECT_EQ(prize->FieldByName("Amount")->GetAsInteger(), 501);

    // The master's pending edit is posted first; its reload takes the clone away, so the detail
    // record is not there to leave any more.
    ASSERT_EQ(master_->FieldByName("Issue")->GetAsString(), "2003001");
    master_->Edit();
    master_->FieldByName("ResultA1")->SetAsString("01 02 03 04 05 06");
    // False: the master's post reloads it and removes the clone, so the detail record no longer
    // exists.
    EXPECT_FALSE(clone->CanLeaveRecord());
    EXPECT_EQ(master_->GetState(), TDataSetState::dsBrowse);
    EXPECT_FALSE(view_->IsDetailDataControllerExist(0, 0));
    TADOQuery* draw = NewQuery({"select ResultA1 from LotteryIssue where LotteryID=3508 and Issue='2003001'"});
    draw->Open();
    EXPECT_EQ(draw->FieldByName("ResultA1")->GetAsString(), "01 02 03 04 05 06");
}

// The clones of one relation share the pattern's dataset: it stands for one clone at a time.
TEST_P(DBMasterDetailClonesTest, ExpandingAnotherMasterRecordMakesItsCloneCurrentAndUnfocusesTheFirst) {
    view_->SharePatternsDataSet = true;
    // Expanding record 0 creates its clone, which reads the shared dataset.
    view_->ChangeDetailExpanding(0, true);
    TcxDBDataController* first = Clone(0);
    first->SetFocusedRecordIndex(1);
    EXPECT_TRUE(IsCurrent(first));
    EXPECT_EQ(DetailRow(), "2003001/2");

    view_->ChangeDetailExpanding(3, true);
    TcxDBDataController* fourth = Clone(3);
    EXPECT_TRUE(IsCurrent(fourth));
    EXPECT_FALSE(IsCurrent(first));
    // The first clone loses its focus once the dataset stands for the fourth, but it keeps its
    // rows.
    EXPECT_EQ(first->GetFocusedRecordIndex(), -1);
    EXPECT_EQ(Amounts(first), (std::vector<int>{500, 30, 3})) << "unfocused, not emptied";

    // Focusing a row of the first clone takes the dataset back to it.
    first->SetFocusedRecordIndex(2);
    EXPECT_TRUE(IsCurrent(first));
    EXPECT_FALSE(IsCurrent(fourth));
    EXPECT_EQ(fourth->GetFocusedRecordIndex(), -1);
    EXPECT_EQ(DetailRow(), "2003001/3");
}

TEST_P(DBMasterDetailClonesTest, MovingTheSharedDetailDataSetToAnotherMastersRowMovesTheMastersFocusThere) {
    view_->SharePatternsDataSet = true;
    // Lets the view locate the master record by Issue when the detail dataset moves to another
    // issue.
    view_->SetKeyFieldNames("Issue");
    view_->ChangeDetailExpanding(0, true);
    TcxDBDataController* first = Clone(0);
    first->SetFocusedRecordIndex(0);
    ASSERT_EQ(view_->GetFocusedRecordIndex(), 0);

    // Moves the shared dataset straight to 2003004/2, without going through any controller.
    ASSERT_TRUE(detail_->Locate("Issue;Tier", VarArrayOf({Variant(std::string("2003004")), Variant(2)})));
    EXPECT_EQ(view_->GetFocusedRecordIndex(), 3);
    EXPECT_EQ(master_->FieldByName("Issue")->GetAsString(), "2003004");
    EXPECT_TRUE(view_->GetDetailExpanding(3));
    EXPECT_EQ(view_->GetActiveRelationIndex(3), 0);
    ASSERT_TRUE(view_->IsDetailDataControllerExist(3, 0));
    TcxDBDataController* fourth = Clone(3);
    EXPECT_EQ(Amounts(fourth), (std::vector<int>{600, 40}));
    // 2003004's rows are tier 1 then tier 2, so 2003004/2 is row index 1.
    ASSERT_EQ(fourth->GetFocusedRecordIndex(), 1) << "the clone shows the row moved to";
    EXPECT_TRUE(IsCurrent(fourth));
    EXPECT_EQ(first->GetFocusedRecordIndex(), -1);
    EXPECT_EQ(DetailRow(), "2003004/2") << "the detail dataset stays where it was moved";

    // A move within the master record's rows leaves the master where it is.
    detail_->Prior();
    EXPECT_EQ(view_->GetFocusedRecordIndex(), 3);
    EXPECT_EQ(fourth->GetFocusedRecordIndex(), 0);
}

TEST_P(DBMasterDetailClonesTest, OnlyTheCloneTheSharedDataSetStandsForTakesItsNewRecord) {
    view_->SharePatternsDataSet = true;
    // Created without expanding; the focus on the fourth clone then makes the shared dataset stand
    // for it.
    TcxDBDataController* first = Clone(0);
    TcxDBDataController* fourth = Clone(3);
    fourth->SetFocusedRecordIndex(0);
    ASSERT_TRUE(IsCurrent(fourth));

    fourth->Append();
    EXPECT_TRUE(fourth->GetDBProvider().IsInserting());
    // The first clone, which shares the dataset, sees no insert, and its record count stays at 3.
    EXPECT_FALSE(first->IsEditing());
    EXPECT_EQ(first->GetRecordCount(), 3);
    EXPECT_TRUE(IsCurrent(fourth));
    fourth->Cancel();
    EXPECT_EQ(Amounts(fourth), (std::vector<int>{600, 40}));
    EXPECT_EQ(Amounts(first), (std::vector<int>{500, 30, 3}));
}

// One parameterised detail query shared by the clones holds one master record's rows at a time.
class DBSharedDetailQueryTest : public DBMasterDetailClonesTest {
  protected:
    const Mode& DetailMode() const override { return modes[1]; }
};

// With one parameterised query shared by all clones, whichever clone the query does not hold is
// marked outdated until it is focused or checked.
TEST_P(DBSharedDetailQueryTest, FocusingACloneReopensTheSharedQueryForItsMasterRecord) {
    view_->SharePatternsDataSet = true;
    detailController_.SetMasterDetailKeyValues(Variant()); // a pattern holds no rows of its own
    TcxDBDataController* first = Clone(0);
    TcxDBDataController* fourth = Clone(3);
    EXPECT_EQ(Amounts(first), (std::vector<int>{500, 30, 3}));
    EXPECT_EQ(Amounts(fourth), (std::vector<int>{600, 40}));
    // The fourth clone was made last, so the query holds its issue and the first clone's rows are
    // stale.
    EXPECT_TRUE(first->IsDetailQueryOutdated());
    EXPECT_FALSE(fourth->IsDetailQueryOutdated());

    // The query holds the fourth clone's rows: the first clone ignores their changes.
    int opens = detailOpens_;
    // Refresh does not fire AfterOpen, so the count does not change, and the first clone keeps the
    // rows it had.
    detail_->Refresh();
    EXPECT_EQ(detailOpens_, opens);
    EXPECT_EQ(Amounts(first), (std::vector<int>{500, 30, 3}));

    // Focusing the outdated first clone reopens the query for 2003001 exactly once and lands on
    // tier 2.
    first->SetFocusedRecordIndex(1);
    EXPECT_EQ(detailOpens_, opens + 1);
    EXPECT_EQ(DetailRow(), "2003001/2");
    EXPECT_EQ(first->GetFocusedRecordIndex(), 1);
    EXPECT_FALSE(first->IsDetailQueryOutdated());
    EXPECT_TRUE(fourth->IsDetailQueryOutdated());
    EXPECT_EQ(fourth->GetFocusedRecordIndex(), -1);
    // The reopen made new fields: the other clone reads them, its rows kept.
    EXPECT_EQ(fourth->GetItemDataSetField(1), detail_->FieldByName("Amount"));
    EXPECT_EQ(Amounts(fourth), (std::vector<int>{600, 40}));

    // Checking again with the query already current reopens nothing.
    first->CheckDetailSync();
    EXPECT_EQ(detailOpens_, opens + 1);
    fourth->CheckDetailSync();
    EXPECT_EQ(detailOpens_, opens + 2);
    EXPECT_EQ(DetailRow(), "2003004/1");
}

// Runs each fixture's tests once on each engine.
ZORVY_ON_BOTH_ENGINES(DBMasterDetailTest);
ZORVY_ON_BOTH_ENGINES(DBMasterDetailClonesTest);
ZORVY_ON_BOTH_ENGINES(DBSharedDetailQueryTest);

} // namespace
} // namespace zorvy::test
