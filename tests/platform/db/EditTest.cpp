/*
 * Exercises writing changes back to the database through TADOQuery, for each engine the fixture
 * sets up: append, edit, delete and cancel, posts the database refuses, a second connection's
 * stale write, bad statements and data sources, scratch tables without a key, refresh under a
 * transaction, long and empty texts, and persistent date-time fields. Each test works on the
 * fixture's lottery 3508, whose 3493 rows end at issue 2026096, and checks the outcome with Count,
 * which reads the database itself rather than what a dataset holds. Tests change that data, so
 * each relies on starting from the same rows.
 */
#include "Engines.h"

#include "platform/db/ADOCommand.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace zorvy::test {
namespace {

using EditTest = EngineTest;

// Opens a query of its own, so the count reflects only what was written to the table; the
// condition is pasted into the SQL as it stands.
int Count(TADOConnection* connection, const std::string& where) {
    TADOQuery query(nullptr);
    query.SetConnection(connection);
    query.SetSQL({"select count(*) as n from LotteryIssue where " + where});
    query.Open();
    return query.FieldByName("n")->GetAsInteger();
}

TEST_P(EditTest, AppendEditAndDeleteAreWrittenBackByTheKey) {
    TADOQuery* query = NewQuery({"select * from Lotteryissue where Lotteryid=3508 order by issue"});
    query->Open();
    query->Last();
    std::string lastIssue = query->FieldByName("Issue")->GetAsString();
    ASSERT_EQ(lastIssue, "2026096");

    query->Append();
    EXPECT_EQ(query->GetState(), TDataSetState::dsInsert);
    EXPECT_TRUE(query->GetEof());
    query->FieldByName("LotteryID")->SetAsInteger(3508);
    query->FieldByName("Issue")->SetAsString("2026097");
    query->FieldByName("EndTime")->SetAsDateTime(EncodeDate(2026, 8, 23));
    query->FieldByName("ResultA1")->SetAsString("01 04 12 20 28 33");
    query->FieldByName("ResultB1")->SetAsString("08");
    query->Post();
    EXPECT_EQ(query->GetState(), TDataSetState::dsBrowse);
    // The 3493 rows read plus the one appended; the dataset keeps the new row without reading the
    // table again.
    EXPECT_EQ(query->GetRecordCount(), 3494);
    EXPECT_EQ(query->FieldByName("Issue")->GetAsString(), "2026097");
    EXPECT_EQ(Count(connection_, "Issue='2026097' and ResultA1='01 04 12 20 28 33' and ResultB1='08'"), 1);

    // Editing one row changes that row only.
    ASSERT_TRUE(query->Locate("Issue", std::string("2003001")));
    query->Edit();
    query->FieldByName("Notes")->SetAsString("第一期 ◆");
    // No Post is called: leaving the record writes the pending edit, and the state drops back to
    // browse.
    query->Next(); // moving on posts the change
    EXPECT_EQ(query->GetState(), TDataSetState::dsBrowse);
    // No row had notes before, so exactly one such row proves the edit touched only the located
    // record.
    EXPECT_EQ(Count(connection_, "Notes is not null"), 1);
    TADOQuery check(nullptr);
    check.SetConnection(connection_);
    check.SetSQL({"select Issue, Notes from LotteryIssue where Notes is not null"});
    check.Open();
    EXPECT_EQ(check.FieldByName("Issue")->GetAsString(), "2003001");
    EXPECT_EQ(check.FieldByName("Notes")->GetAsString(), "第一期 ◆");

    // Delete removes the record and moves to the next one.
    ASSERT_TRUE(query->Locate("Issue", std::string("2026097")));
    // 2026097 is the last row in issue order, so after the delete the current record is the one
    // before it, 2026096, as checked below.
    query->Delete();
    EXPECT_EQ(Count(connection_, "Issue='2026097'"), 0);
    EXPECT_EQ(query->GetRecordCount(), 3493);
    EXPECT_EQ(query->FieldByName("Issue")->GetAsString(), "2026096");

    // Cancel of an insert leaves nothing behind.
    query->Insert();
    query->FieldByName("Issue")->SetAsString("2099001");
    // Cancel discards the inserted row before any write, so both the dataset's count and the table
    // stay at 3493.
    query->Cancel();
    EXPECT_EQ(query->GetRecordCount(), 3493);
    EXPECT_EQ(Count(connection_, "Issue='2099001'"), 0);
}

TEST_P(EditTest, ARejectedPostKeepsTheRecordAndItsValuesInInsertState) {
    TADOQuery* query = NewQuery({"select * from LotteryIssue where LotteryID=3508"});
    query->Open();
    int count = query->GetRecordCount();
    query->Append();
    query->FieldByName("LotteryID")->SetAsInteger(3508);
    // 2026096 already exists for this lottery, so the post breaks the unique key.
    query->FieldByName("Issue")->SetAsString("2026096"); // the key is taken
    query->FieldByName("ResultA1")->SetAsString("02 05 08 11 14 17");
    EXPECT_THROW(query->Post(), EDatabaseError);
    EXPECT_EQ(query->GetState(), TDataSetState::dsInsert);
    EXPECT_EQ(query->FieldByName("ResultA1")->GetAsString(), "02 05 08 11 14 17");
    EXPECT_EQ(query->FieldByName("Issue")->GetAsString(), "2026096");
    // The refused row is still pending, not counted among the records.
    EXPECT_EQ(query->GetRecordCount(), count);

    // The user corrects the issue and posts again; the earlier row is untouched.
    query->FieldByName("Issue")->SetAsString("2026097");
    query->Post();
    EXPECT_EQ(Count(connection_, "Issue in ('2026096', '2026097') and LotteryID=3508"), 2);
    // Reads the result stored for an existing row, showing that neither the failed nor the second
    // post overwrote it.
    EXPECT_EQ(Count(connection_, "ResultA1='01 04 16 22 26 31'"), 1);

    // An edit that breaks the key is refused the same way and stays in edit state.
    query->Edit();
    query->FieldByName("Issue")->SetAsString("2026095");
    try {
        query->Post();
        FAIL() << "the duplicate key was accepted";
    } catch (const EDatabaseError& e) {
        std::string message = e.what();
        // The wording comes from the engine, so either SQLite's or PostgreSQL's phrasing of a
        // unique-key violation is accepted.
        EXPECT_TRUE(message.find("UNIQUE") != std::string::npos ||
                    message.find("duplicate key") != std::string::npos)
            << message;
    }
    EXPECT_EQ(query->GetState(), TDataSetState::dsEdit);
    EXPECT_EQ(query->FieldByName("Issue")->GetAsString(), "2026095");
    // Cancel restores the value the record had before Edit, here the posted 2026097.
    query->Cancel();
    EXPECT_EQ(query->FieldByName("Issue")->GetAsString(), "2026097");
}

// Two programs on one database: each reads the draw, the first saves a change, then the second's
// change of the same row (in the same or in another column), or its delete, is refused, nothing of it is
// written and the first writer's value stays; read again, the second can change the row.
TEST_P(EditTest, AStaleWriterIsRefusedAndTheFirstWritersChangeStays) {
    struct Case {
        const char* what;
        const char* column; // the second writer's change; null: it deletes the row
    } cases[] = {{"same column", "Sale"}, {"other column", "Bonus1"}, {"date", "EndTime"}, {"delete", nullptr}};
    for (const Case& c : cases) {
        // A second connection to the same database stands for the other program, so its dataset
        // keeps its own copy of the row.
        TADOConnection* other = new TADOConnection(&owner_);
        other->SetConnectionString(connection_->GetConnectionString());
        other->SetLoginPrompt(false);
        const std::vector<std::string> sql{"select * from LotteryIssue where LotteryID=3508 and Issue='2026096'"};
        TADOQuery* first = NewQuery(sql);
        TADOQuery* second = NewQuery(sql);
        second->SetConnection(other);
        first->Open();
        // Both datasets read the row before either writes, so the first one's post leaves the
        // second's copy stale.
        second->Open();

        first->Edit();
        first->FieldByName("Sale")->SetAsInteger(111);
        first->Post();

        auto secondWrites = [&] {
            // A null column selects the delete case; Delete writes at once, so there is nothing
            // left to post.
            if (!c.column) return second->Delete();
            second->Edit();
            if (std::string(c.column) == "EndTime")
                second->FieldByName("EndTime")->SetAsDateTime(EncodeDate(2026, 8, 21));
            else
                second->FieldByName(c.column)->SetAsInteger(222);
            second->Post();
        };
        try {
            secondWrites();
            ADD_FAILURE() << c.what << ": the stale write went through";
        } catch (const EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find("changed or deleted since it was read"), std::string::npos)
                << c.what << ": " << e.what();
        }
        // Only an edit is checked for staying in edit state; the delete case leaves the state
        // unchecked.
        if (c.column) {
            EXPECT_EQ(second->GetState(), TDataSetState::dsEdit) << c.what;
        }
        second->Cancel();
        // Sale still holds the first writer's 111 and Bonus1 never took 222, so nothing of the
        // refused write reached the table.
        EXPECT_EQ(Count(connection_, "Issue='2026096' and Sale=111 and (Bonus1 is null or Bonus1<>222)"), 1)
            << c.what;
        // No row carries the date the second writer tried to store.
        EXPECT_EQ(Count(connection_, "EndTime >= '2026-08-21' and EndTime < '2026-08-22'"), 0) << c.what;

        // Read again, the row takes the second writer's change.
        second->Refresh();
        // After Refresh the dataset holds the first writer's 111, so its own post is no longer
        // stale.
        EXPECT_EQ(second->FieldByName("Sale")->GetAsInteger(), 111) << c.what;
        second->Edit();
        second->FieldByName("Bonus1")->SetAsInteger(333);
        EXPECT_NO_THROW(second->Post()) << c.what;
        EXPECT_EQ(Count(connection_, "Issue='2026096' and Sale=111 and Bonus1=333"), 1) << c.what;

        // Undone for the next case, through the first dataset, which must read again as well.
        first->Refresh();
        // The second writer's Bonus1=333 made the first dataset's copy stale in turn, so it must
        // refresh before resetting the row.
        first->Edit();
        first->FieldByName("Sale")->SetAsInteger(0);
        first->FieldByName("Bonus1")->SetAsInteger(0);
        // Resets Sale and Bonus1 to 0, so the next case's checks against 111 and 222 start from
        // the same row.
        first->Post();
        // The datasets go before the connection the second one uses.
        delete first;
        delete second;
        delete other;
    }
}

TEST_P(EditTest, ClearErrorsAndNoCrashForBadStatementsAndSources) {
    TADOQuery* query = NewQuery({"selec * from LotteryIssue"});
    try {
        query->Open();
        FAIL() << "a syntax error was accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("syntax error"), std::string::npos) << e.what();
    }
    // A failed Open leaves the dataset closed, so SetSQL below is allowed.
    EXPECT_FALSE(query->GetActive());

    query->SetSQL({"select * from NoSuchTable"});
    EXPECT_THROW(query->Open(), EDatabaseError);
    query->SetSQL({"select * from LotteryIssue where Issue=:issue"});
    query->GetParameters().ParamByName("issue")->SetValue(std::string("2003001"));
    // The same query opens after two refused statements, showing the errors left the connection
    // usable.
    query->Open(); // the connection is still usable after the errors
    EXPECT_EQ(query->GetRecordCount(), 1);
    EXPECT_THROW(query->GetParameters().ParamByName("nosuch"), EDatabaseError);
    EXPECT_THROW(query->FieldByName("nosuch"), EDatabaseError);
    // SQL can change only while the dataset is closed.
    EXPECT_THROW(query->SetSQL({"select 1"}), EDatabaseError); // not while open

    TADOConnection missing(nullptr);
    missing.SetConnectionString("Provider=MSDASQL.1;Password=secret;Data Source=NoSuchSource");
    TADOQuery orphan(nullptr);
    orphan.SetConnection(&missing);
    orphan.SetSQL({"select * from LotteryIssue"});
    EXPECT_THROW(orphan.Open(), EDatabaseError);

    TADOConnection noDriver(nullptr);
    // The connection string names a driver directly, with no data source.
    noDriver.SetConnectionString("Provider=MSDASQL.1;Driver={No Such ODBC Driver};Database=x");
    EXPECT_THROW(noDriver.Open(), EDatabaseError);
    EXPECT_FALSE(noDriver.GetConnected());
}

TEST_P(EditTest, ScratchTablesAreCreatedFilledAndDroppedAndAMissingOneDropsQuietly) {
    auto* create = new TADOCommand(&owner_);
    create->SetConnection(connection_);
    create->SetCommandText("create table xxtoxx (Qh varchar(255), Q0 varchar(255), bg0 varchar(255))");
    auto* drop = new TADOCommand(&owner_);
    drop->SetConnection(connection_);
    drop->SetCommandText("drop table xxtoxx");

    // Dropping a table that does not exist is passed over quietly rather than raised.
    EXPECT_NO_THROW(drop->Execute()); // nothing to drop yet
    create->Execute();
    EXPECT_THROW(create->Execute(), EDatabaseError); // it exists now

    TADOQuery* table = NewQuery({"select * from xxtoxx"});
    table->Open();
    table->Append();
    table->FieldByName("Qh")->SetAsString("2026096");
    table->FieldByName("Q0")->SetAsString("◆");
    table->Post();
    table->Append();
    table->FieldByName("Qh")->SetAsString("2026097");
    table->Post();
    table->Close();
    // Closing and opening again reads the rows back from the table instead of the dataset's own
    // copy.
    table->Open();
    EXPECT_EQ(table->GetRecordCount(), 2);
    EXPECT_EQ(table->FieldByName("Q0")->GetAsString(), "◆");
    table->Close();

    // A table without a key: an edit finds its row by all the values it had.
    table->Open();
    // xxtoxx has no key, so the edit must find its row by the values it was read with, including
    // its null Q0 and bg0.
    ASSERT_TRUE(table->Locate("Qh", std::string("2026097")));
    table->Edit();
    table->FieldByName("Q0")->SetAsString("◆");
    table->Post();
    table->Close();
    table->SetSQL({"select * from xxtoxx where Q0 is not null"});
    table->Open();
    // Both rows now have Q0, so the edit reached the second row, not the first one again.
    EXPECT_EQ(table->GetRecordCount(), 2);
    table->Close();

    drop->Execute();
    // Opening after the drop fails because the table is gone; the drop through the connection just
    // below is then on a missing table and passes quietly too.
    EXPECT_THROW(table->Open(), EDatabaseError);
    EXPECT_NO_THROW(connection_->Execute("drop table xxtoxx"));
}

TEST_P(EditTest, RefreshReadsTheTableAgainAndTransactionsCoverPosts) {
    // Seven rows from 2026090 to 2026096; the insert below makes eight.
    TADOQuery* query = NewQuery({"select * from LotteryIssue where Issue>='2026090'"});
    query->SetSort("Issue");
    query->Open();
    ASSERT_TRUE(query->Locate("Issue", std::string("2026093")));
    connection_->Execute("insert into LotteryIssue (LotteryID, Issue, ResultA1) values (3508, '2026097', '01 "
                         "02 03 04 05 06')");
    query->Refresh();
    EXPECT_EQ(query->GetRecordCount(), 8);
    // Refresh reads the table again, yet keeps the record that was current before.
    EXPECT_EQ(query->FieldByName("Issue")->GetAsString(), "2026093");

    connection_->BeginTrans();
    EXPECT_TRUE(connection_->GetInTransaction());
    // Sorted by issue, the last row is the 2026097 just inserted.
    query->Last();
    query->Delete();
    query->Append();
    query->FieldByName("LotteryID")->SetAsInteger(3508);
    query->FieldByName("Issue")->SetAsString("2026098");
    query->Post();
    // Rolling back undoes both the delete and the append, since the dataset's posts ran inside the
    // connection's transaction.
    connection_->RollbackTrans();
    EXPECT_FALSE(connection_->GetInTransaction());
    query->Refresh();
    EXPECT_EQ(query->GetRecordCount(), 8);
    EXPECT_TRUE(query->Locate("Issue", std::string("2026097")));
    EXPECT_FALSE(query->Locate("Issue", std::string("2026098")));
}

TEST_P(EditTest, LongAndEmptyTextsSurviveTheRoundTrip) {
    connection_->Execute("create table notes (id integer primary key, body text, tag varchar(10))");
    std::string body;
    for (int i = 0; i < 3000; ++i)
        body += "号◆" + std::to_string(i % 10); // past any single read of the driver
    TADOQuery* table = NewQuery({"select * from notes"});
    table->Open();
    // The text column is read as a blob field, so the long body goes through the blob path.
    EXPECT_TRUE(table->FieldByName("body")->IsBlob());
    table->Append();
    table->FieldByName("id")->SetAsInteger(1);
    table->FieldByName("body")->SetAsString(body);
    table->FieldByName("tag")->SetAsString("");
    table->Post();
    table->Close();
    table->Open();
    EXPECT_EQ(table->FieldByName("body")->GetAsString(), body);
    EXPECT_FALSE(table->FieldByName("tag")->IsNull()); // an empty text is not null
    EXPECT_EQ(table->FieldByName("tag")->GetAsString(), "");

    TADOQuery* byTag = NewQuery({"select id from notes where tag=:tag"});
    // The empty parameter must match the empty stored tag, which it could not if either side
    // became null.
    byTag->GetParameters().ParamByName("tag")->SetValue(std::string(""));
    byTag->Open();
    EXPECT_EQ(byTag->GetRecordCount(), 1);
}

// Persistent fields named as the program names them write to the columns as the server names them
// (PostgreSQL folds the table's names to lower case), and a field of any date-time type writes a date.
TEST_P(EditTest, PersistentFieldsWriteToTheirColumnsAndDateTimeFieldsWriteDates) {
    // Each pass declares EndTime with another date-time field type and must write a plain date for
    // each of them.
    for (TFieldType type : {TFieldType::ftDateTime, TFieldType::ftTimeStamp, TFieldType::ftOraTimeStamp}) {
        TADOQuery* query = NewQuery({"select * from LotteryIssue where Issue>='2026096'"});
        for (const char* name : {"LotteryID", "Issue", "EndTime"}) {
            // Fields made before Open become the dataset's persistent fields; LotteryID and Issue
            // keep their fixed types while EndTime takes the pass's type.
            TField* field = CreateFieldOfType(name == std::string("LotteryID") ? TFieldType::ftInteger
                                              : name == std::string("Issue")   ? TFieldType::ftWideString
                                                                               : type,
                                              query);
            field->SetFieldName(name);
            field->SetDataSet(query);
        }
        query->Open();
        TField* endTime = query->FieldByName("EndTime");
        const TDateTime stored = endTime->GetAsDateTime();
        EXPECT_GT(stored, EncodeDate(2026, 1, 1)) << static_cast<int>(type);
        query->Edit();
        // TDateTime counts in days, so adding 1 moves the stored draw's date one day later.
        endTime->SetAsDateTime(stored + 1);
        query->Post();
        query->Append();
        query->FieldByName("LotteryID")->SetAsInteger(3508);
        query->FieldByName("Issue")->SetAsString("2026097");
        endTime->SetAsDateTime(stored + 3);
        query->Post();

        TADOQuery check(nullptr);
        check.SetConnection(connection_);
        check.SetSQL({"select EndTime from LotteryIssue where Issue>='2026096' order by Issue"});
        check.Open();
        // Ordered by issue, the edited 2026096 comes first and the appended 2026097 second.
        EXPECT_EQ(check.FieldByName("EndTime")->GetAsDateTime(), stored + 1) << static_cast<int>(type);
        check.Next();
        EXPECT_EQ(check.FieldByName("EndTime")->GetAsDateTime(), stored + 3) << static_cast<int>(type);

        // The appended 2026097 is still current, so deleting it leaves only 2026096, which is then
        // set back to its stored date for the next type.
        query->Delete();
        EXPECT_EQ(Count(connection_, "Issue>='2026096'"), 1);
        query->Edit();
        endTime->SetAsDateTime(stored);
        query->Post();
    }
}

ZORVY_ON_BOTH_ENGINES(EditTest);

} // namespace
} // namespace zorvy::test
