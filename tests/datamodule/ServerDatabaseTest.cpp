// The draw data source pointed at an empty PostgreSQL database: the first connection gives it the
// program's tables and the shipped draw history in one transaction, and the blue-ball source the
// configuration lacks is that same database, never a file in the data folder.
#include "datamodule/DrawHistoryFile.h"
#include "datamodule/EmbeddedDatabase.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Odbc.h"
#include "tests/platform/rtl/SavedEnvironment.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace zorvy {
namespace {

class EmptyServerDatabase : public ::testing::Test {
  protected:
    void SetUp() override {
        test::PostgresServer& server = test::SharedPostgres();
        savedIni_.emplace("ODBCINI"); // the server's own, set when it started
        Administer("drop database if exists zorvy_fresh");
        Administer("create database zorvy_fresh");
        setenv("ODBCINI", server.WriteDataSource(folder_.Path(), "zorvy", "zorvy_fresh", "").c_str(), 1);
    }
    void TearDown() override {
        savedIni_.reset();
        Administer("drop database if exists zorvy_fresh with (force)");
    }

    static void Administer(const std::string& sql) {
        odbc::Connection connection;
        connection.Open("DSN=" + test::PostgresServer::DataSourceName() + ";");
        connection.ExecDirect(sql);
    }

    // The number "n" a query on a data source answers.
    static int64_t Number(const std::string& source, const std::string& sql) {
        TADOConnection connection(nullptr);
        connection.SetConnectionString("Provider=MSDASQL.1;Data Source=" + source);
        TADOQuery query(nullptr);
        query.SetConnection(&connection);
        query.SetSQLText(sql);
        query.Open();
        return query.FieldByName("n")->GetAsInteger();
    }

    static bool HasDrawTable() {
        odbc::Connection connection;
        connection.Open("DSN=zorvy;");
        return connection.TableExists("LotteryIssue");
    }

    test::TempDataFolder data_;
    test::TempFolder folder_;
    std::optional<test::SavedEnvironmentVariable> savedIni_;
};

TEST_F(EmptyServerDatabase, TheFirstConnectionCreatesTheTablesWithTheShippedHistory) {
    EXPECT_EQ(Number("zorvy", "select count(*) as n from LotteryIssue where LotteryID = 3508"), 3493);
    EXPECT_EQ(Number("zorvy", "select min(Issue) as n from LotteryIssue"), 2003001);
    EXPECT_EQ(Number("zorvy", "select max(Issue) as n from LotteryIssue"), 2026096);
    // The blue-ball source, not defined, is the same database; no database file is made for it.
    EXPECT_EQ(Number("Tkp", "select count(*) as n from FL_issue"), 0);
    EXPECT_FALSE(std::filesystem::exists(data_.Path() + "/zorvy.db"));
    // A database that has its tables is never filled again, even once its draws are gone.
    Number("zorvy", "select count(*) as n from LotteryIssue");
    {
        TADOConnection connection(nullptr);
        connection.SetConnectionString("Provider=MSDASQL.1;Data Source=zorvy");
        connection.Execute("delete from LotteryIssue");
    }
    EXPECT_EQ(Number("zorvy", "select count(*) as n from LotteryIssue"), 0);
}

// A history that fails on its way in (two draws of one issue break the table's key) leaves no table
// behind, the error says why, and the next start, with the shipped history, fills the database.
TEST_F(EmptyServerDatabase, AFillThatFailsLeavesNothingAndTheNextStartTriesAgain) {
    test::TempFolder share;
    test::SavedEnvironmentVariable savedShare("ZORVY_SHARE_DIR");
    std::ofstream(share.Path() + "/lottery-3508.csv") << "LotteryID,Issue,EndTime,ResultA1,ResultB1\n"
                                                      << "3508,2003001,2003-02-23,10 11 12 13 26 28,11\n"
                                                      << "3508,2003001,2003-02-27,04 09 19 20 21 26,12\n"
                                                      << "# 2 draws\n";
    setenv("ZORVY_SHARE_DIR", share.Path().c_str(), 1);
    TADOConnection connection(nullptr);
    connection.SetConnectionString("Provider=MSDASQL.1;Data Source=zorvy");
    try {
        connection.Open();
        ADD_FAILURE() << "a history that breaks the key was stored";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(
            e.Message().rfind("The database has no table LotteryIssue, and the program's tables with the "
                              "draw history could not be created: ",
                              0),
            0u)
            << e.Message();
        EXPECT_NE(e.Message().find("duplicate key"), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(HasDrawTable());
    unsetenv("ZORVY_SHARE_DIR");
    EXPECT_EQ(Number("zorvy", "select count(*) as n from LotteryIssue"), 3493);
}

// Two starts on one empty database: the second finds no table while the first is still creating them,
// and its own create waits for the first's. Once the first has committed, the second uses its tables and
// history rather than fail.
TEST_F(EmptyServerDatabase, AStartThatLosesTheRaceToCreateTheTablesUsesTheOthers) {
    odbc::Connection first;
    first.Open("DSN=zorvy;");
    first.BeginTransaction();
    CreateProgramTables(first);
    InsertDrawHistory(first, ReadDrawHistory(ShippedHistoryFile()));

    int64_t draws = -1;
    std::string failure;
    std::thread second([&] {
        try {
            draws = Number("zorvy", "select count(*) as n from LotteryIssue");
        } catch (const std::exception& e) {
            failure = e.what();
        }
    });
    odbc::Connection watcher;
    watcher.Open("DSN=" + test::PostgresServer::DataSourceName() + ";");
    bool waiting = false;
    for (int tries = 0; tries < 600 && !waiting; ++tries) {
        odbc::Statement locks(watcher);
        locks.Execute("select count(*) from pg_stat_activity where datname = 'zorvy_fresh' and "
                      "wait_event_type = 'Lock'");
        waiting = locks.Fetch() && std::get<int64_t>(locks.Get(0)) > 0;
        if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(waiting) << "the second start never waited for the first";
    first.Commit();
    second.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(draws, 3493);
}

} // namespace
} // namespace zorvy
