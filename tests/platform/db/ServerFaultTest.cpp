// A database server that does not answer: the program waits no longer than its time-outs.
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DatabaseAction.h"
#include "platform/db/Field.h"
#include "platform/db/Odbc.h"
#include "tests/platform/db/LateAnswerRelay.h"
#include "tests/platform/db/SilentPort.h"
#include "tests/platform/rtl/SavedEnvironment.h"
#include "tests/support/DriverLeaks.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>

namespace zorvy {
namespace {

double SecondsWaitedSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(ServerFault, APortThatNeverAnswersFailsAfterTheLoginTimeOut) {
    test::SilentPort port;
    test::TempFolder folder;
    test::SavedEnvironmentVariable savedIni("ODBCINI");
    const std::string ini = folder.Path() + "/odbc.ini";
    setenv("ODBCINI", ini.c_str(), 1);

    struct Case {
        std::string connectionString;
        const char* dataSourceSetting; // a line of the data source's section
        int property;                  // the connection's own setting, which the others override
        double timeOut;
    } cases[] = {
        {"Provider=MSDASQL.1;Data Source=silent0;Connect Timeout=2", "LoginTimeout=9", 15, 2},
        {"Provider=MSDASQL.1;Data Source=silent1", "LoginTimeout=2", 15, 2},
        {"Provider=MSDASQL.1;Data Source=silent2", "", 3, 3},
    };
    {
        // One file written once: the driver manager keeps what it read of a file until its time changes.
        std::ofstream file(ini);
        for (size_t i = 0; i < std::size(cases); ++i)
            file << "[silent" << i
                 << "]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=" << port.Port()
                 << "\nDatabase=zorvy\nUsername=zorvy\n"
                 << cases[i].dataSourceSetting << "\n";
    }
    for (const Case& c : cases) {
        TADOConnection connection(nullptr);
        connection.SetConnectionString(c.connectionString);
        connection.SetConnectionTimeout(c.property);
        const auto start = std::chrono::steady_clock::now();
        try {
            connection.Open();
            ADD_FAILURE() << "connected to a silent port";
        } catch (const odbc::Error& e) {
            EXPECT_EQ(e.GetFault(), odbc::Fault::TimedOut) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("The database did not answer in time: ", 0), 0u)
                << e.what();
        }
        const double waited = SecondsWaitedSince(start);
        // Within the time-out and a margin for a loaded machine; never the hang it used to be. The
        // driver's client library counts the time-out in whole seconds of the clock, so the wait may
        // end up to a second early.
        EXPECT_GE(waited, c.timeOut - 1.05) << c.connectionString;
        EXPECT_LT(waited, c.timeOut + 5) << c.connectionString;
        EXPECT_FALSE(connection.GetConnected());
    }
}

// The server cancels a statement past its time-out and says so: its own words are the message, and the
// server, having answered, is asked again within the same user action.
TEST(ServerFault, AStatementThatRunsTooLongIsCancelledAfterTheCommandTimeOut) {
    test::SharedPostgres().Reset();
    TADOConnection connection(nullptr);
    connection.SetConnectionString(test::PostgresServer::ConnectionString() + ";Command Timeout=1");
    const TDatabaseAction action;
    const auto start = std::chrono::steady_clock::now();
    try {
        connection.Execute("select pg_sleep(30)");
        ADD_FAILURE() << "the statement was not cancelled";
    } catch (const odbc::Error& e) {
        EXPECT_EQ(e.GetFault(), odbc::Fault::TimedOut) << e.what();
        EXPECT_NE(std::string(e.what()).find("canceling statement"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("no answer from the server"), std::string::npos) << e.what();
    }
    const double waited = SecondsWaitedSince(start);
    EXPECT_LT(waited, 1 + 5);
    // The connection itself is fine afterwards.
    EXPECT_TRUE(connection.GetConnected());
    EXPECT_EQ(connection.Execute("update LotteryIssue set Notes = 'x' where 1 = 0"), 0);
}

// A server that takes the login and then answers nothing (stopped right after it): the driver's first
// statements, part of the connection attempt, have no limit of their own, and the attempt is given up
// the grace after the login time-out, timed out, rather than waiting for ever.
TEST(ServerFault, AServerSilentRightAfterTheLoginIsGivenUpAfterTheLoginTimeOut) {
    test::PostgresServer& server = test::SharedPostgres();
    server.Reset();
    const test::LateAnswerRelay relay(server.Port(), test::LateAnswerRelay::Silence::AfterLogin);
    test::TempFolder folder;
    test::SavedEnvironmentVariable savedIni("ODBCINI");
    const std::string ini = folder.Path() + "/odbc.ini";
    setenv("ODBCINI", ini.c_str(), 1);
    std::ofstream(ini) << "[mute]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=" << relay.Port()
                       << "\nDatabase=postgres\nUsername=zorvy\nLoginTimeout=2\nSSLmode=disable\n";

    TADOConnection connection(nullptr);
    connection.SetConnectionString("Provider=MSDASQL.1;Data Source=mute");
    const auto start = std::chrono::steady_clock::now();
    try {
        [[maybe_unused]] test::DriverLeaksIgnored ignored;
        connection.Open();
        ADD_FAILURE() << "connected to a server that answers nothing after the login";
    } catch (const odbc::Error& e) {
        EXPECT_EQ(e.GetFault(), odbc::Fault::TimedOut) << e.what();
        const std::string givenUp = "The database did not answer in time: no answer from the server 2 s "
                                    "after the login time-out of 2 s";
        EXPECT_EQ(std::string(e.what()).rfind(givenUp, 0), 0u) << e.what();
    }
    const double waited = SecondsWaitedSince(start);
    EXPECT_GE(waited, 2 + 2 - 0.5);
    EXPECT_LT(waited, 2 + 2 + 5);
    EXPECT_FALSE(connection.GetConnected());
}

// The server cancels a statement itself and says so, but the rest of its answer comes too late: the
// statement's limit (1 s and the grace after it) passes and the connection's socket is shut. The server
// answered all the same: its own words are the message, it is not taken for a silent one, and the
// same user action asks it again over a new connection.
TEST(ServerFault, AStatementTheServerCancelledPastTheLimitIsNotASilentServer) {
    test::PostgresServer& server = test::SharedPostgres();
    server.Reset();
    const test::LateAnswerRelay relay(server.Port());
    test::TempFolder folder;
    test::SavedEnvironmentVariable savedIni("ODBCINI");
    const std::string ini = folder.Path() + "/odbc.ini";
    setenv("ODBCINI", ini.c_str(), 1);
    std::ofstream(ini) << "[late]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=" << relay.Port()
                       << "\nDatabase=postgres\nUsername=zorvy\nQueryTimeout=1\nSSLmode=disable\n";

    TADOConnection connection(nullptr);
    connection.SetConnectionString("Provider=MSDASQL.1;Data Source=late");
    const TDatabaseAction action;
    connection.Execute("set statement_timeout = 500");
    const auto start = std::chrono::steady_clock::now();
    try {
        [[maybe_unused]] test::DriverLeaksIgnored ignored;
        connection.Execute("select pg_sleep(30)");
        ADD_FAILURE() << "the statement was not cancelled";
    } catch (const odbc::Error& e) {
        EXPECT_NE(std::string(e.what()).find("canceling statement"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("no answer from the server"), std::string::npos) << e.what();
        EXPECT_FALSE(e.Unanswered()) << e.what();
    }
    const double waited = SecondsWaitedSince(start);
    EXPECT_GE(waited, 1 + 2 - 0.5) << "the limit passed before the statement ended";
    EXPECT_LT(waited, 1 + 2 + 5);
    EXPECT_EQ(odbc::SilentServer(MapConnectionString("Provider=MSDASQL.1;Data Source=late").connectionString),
              nullptr);
    EXPECT_EQ(connection.Execute("update LotteryIssue set Notes = 'x' where 1 = 0"), 0);
}

TEST(ServerFault, AfterARestartTheNextUseConnectsAgainByItself) {
    test::PostgresServer& server = test::SharedPostgres();
    server.Reset();
    TADOConnection connection(nullptr);
    connection.SetConnectionString(test::PostgresServer::ConnectionString());
    connection.Execute("insert into LotteryIssue (LotteryID, Issue) values (3508, '2030001')");
    connection.Execute("checkpoint"); // the test server commits without waiting for its log
    TADOQuery query(nullptr);
    query.SetConnection(&connection);
    query.SetSQLText("select * from LotteryIssue");

    server.Kill();
    try {
        query.Open();
        ADD_FAILURE() << "read from a stopped server";
    } catch (const odbc::Error& e) {
        EXPECT_EQ(e.GetFault(), odbc::Fault::ConnectionLost) << e.what();
        EXPECT_EQ(std::string(e.what()).rfind("The connection to the database was lost", 0), 0u) << e.what();
    }
    EXPECT_FALSE(connection.GetConnected());
    server.Restart();

    query.Open();
    EXPECT_EQ(query.GetRecordCount(), 1);
    EXPECT_TRUE(connection.GetConnected());
}

// A server whose processes are stopped answers nothing, not even the driver's cancel, while its kernel
// keeps the connection up: a statement ends all the same once its time-out (here 1 s, the data source's
// QueryTimeout) and the grace after it pass, timed out, and the connection is closed. Nothing of it is
// stored, a transaction it was part of is reported lost, and the next use connects again.
TEST(ServerFault, AStatementToAPausedServerEndsAfterItsTimeOutWithTheCauseNamed) {
    test::PostgresServer& server = test::SharedPostgres();
    server.Reset();
    test::TempFolder folder;
    test::SavedEnvironmentVariable savedIni("ODBCINI");
    setenv("ODBCINI", server.WriteDataSource(folder.Path(), "quick", "postgres", "QueryTimeout=1").c_str(), 1);

    // Each case prepares its call while the server answers, and returns it; only that call is timed,
    // from the moment the server stops, so that a slow preparation on a loaded machine counts for nothing.
    struct Case {
        const char* what;
        bool inTransaction;
        std::function<std::function<void()>(TADOConnection&)> prepare;
    } cases[] = {
        {"a read", false,
         [](TADOConnection& connection) {
             return [&connection] {
                 TADOQuery query(nullptr);
                 query.SetConnection(&connection);
                 query.SetSQLText("select * from LotteryIssue");
                 query.Open();
             };
         }},
        {"a write in a transaction", true,
         [](TADOConnection& connection) {
             return [&connection] {
                 connection.Execute("insert into LotteryIssue (LotteryID, Issue) values (3508, '2030002')");
             };
         }},
        {"a record posted", false,
         [](TADOConnection& connection) {
             // Its table is read before the server stops; the post's own statements meet the pause.
             auto table = std::make_shared<TADOTable>(nullptr);
             table->SetConnection(&connection);
             table->SetTableName("LotteryIssue");
             table->Open();
             table->Append();
             table->FieldByName("LotteryID")->SetAsInteger(3508);
             table->FieldByName("Issue")->SetAsString("2030003");
             return [table] {
                 [[maybe_unused]] test::DriverLeaksIgnored ignored;
                 table->Post();
             };
         }},
    };
    for (const Case& c : cases) {
        TADOConnection connection(nullptr);
        connection.SetConnectionString("Provider=MSDASQL.1;Data Source=quick");
        connection.Open();
        if (c.inTransaction) connection.BeginTrans();
        {
            const std::function<void()> call = c.prepare(connection);
            const auto paused = server.Pause();
            const auto start = std::chrono::steady_clock::now();
            try {
                call();
                ADD_FAILURE() << c.what << ": the paused server answered";
            } catch (const odbc::Error& e) {
                EXPECT_EQ(e.GetFault(), odbc::Fault::TimedOut) << c.what << ": " << e.what();
                EXPECT_NE(std::string(e.what()).find("The database did not answer in time: "), std::string::npos)
                    << c.what << ": " << e.what();
            }
            // The time-out of 1 s and the grace of 2 s after it, not the time-out twice over.
            const double waited = SecondsWaitedSince(start);
            EXPECT_GE(waited, 2.5) << c.what;
            EXPECT_LT(waited, 4) << c.what;
            // Had the statement waited for the server, the server would have gone on and answered.
            EXPECT_FALSE(paused->ResumedEarly()) << c.what;
            EXPECT_FALSE(connection.GetConnected()) << c.what;
        }
        if (c.inTransaction) {
            EXPECT_THROW(connection.CommitTrans(), odbc::Error) << c.what;
            EXPECT_FALSE(connection.GetInTransaction()) << c.what;
        }
        // The server goes on: what was sent to it is never stored, and the connection serves again.
        TADOQuery stored(nullptr);
        stored.SetConnection(&connection);
        stored.SetSQLText("select count(*) as n from LotteryIssue");
        stored.Open();
        EXPECT_EQ(stored.FieldByName("n")->GetAsInteger(), 0) << c.what;
        EXPECT_TRUE(connection.GetConnected()) << c.what;
    }
}

} // namespace
} // namespace zorvy
