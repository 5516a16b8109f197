// A database server whose processes are stopped: one user action pays for one time-out at most, a
// close lets the server go, and a commit says whether its changes may have been saved.
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DatabaseAction.h"
#include "platform/db/Field.h"
#include "platform/db/Odbc.h"
#include "platform/rtl/EventDispatch.h"
#include "tests/platform/rtl/SavedEnvironment.h"
#include "tests/platform/db/RowsStored.h"
#include "tests/support/DriverLeaks.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zorvy {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Statements may take 1 s, so a stopped server is given up 3 s into a call.
std::string QuickSource(int connectTimeout) {
    return test::PostgresServer::ConnectionString() +
           ";Command Timeout=1;Connect Timeout=" + std::to_string(connectTimeout);
}

using test::RowsStoredIn;

const char* const NoAnswer = "The database did not answer in time: ";

class SilentServer : public ::testing::Test {
  protected:
    void SetUp() override { test::SharedPostgres().Reset(); }

    // Runs the steps of one user action with the server stopped; the messages of their failures and
    // the seconds the action took.
    std::pair<std::vector<std::string>, double> RunPaused(const std::vector<std::function<void()>>& steps) {
        std::vector<std::string> causes;
        const auto paused = test::SharedPostgres().Pause();
        [[maybe_unused]] test::DriverLeaksIgnored ignored;
        const Clock::time_point start = Clock::now();
        {
            const TDatabaseAction action;
            for (const auto& step : steps) {
                try {
                    step();
                    ADD_FAILURE() << "step " << causes.size() << ": the stopped server answered";
                } catch (const odbc::Error& e) {
                    EXPECT_EQ(e.GetFault(), odbc::Fault::TimedOut) << e.what();
                    causes.push_back(e.what());
                }
            }
        }
        const double waited = SecondsSince(start);
        EXPECT_FALSE(paused->ResumedEarly());
        return {causes, waited};
    }
};

// The chain a refresh runs: a read meets the stopped server, then the connection is to be made again
// (a connection attempt would wait its 20 s), the read and another statement run again. Only the first
// read waits, and every later step fails at once with its cause. The next action tries again.
TEST_F(SilentServer, AnActionThatMetASilentStatementAsksTheServerNothingMore) {
    TADOConnection connection(nullptr);
    connection.SetConnectionString(QuickSource(20));
    TADOQuery query(nullptr);
    query.SetConnection(&connection);
    query.SetSQLText("select * from LotteryIssue");
    connection.Open();

    const auto [causes, waited] =
        RunPaused({[&] { query.Open(); }, [&] { connection.Open(); }, [&] { query.Open(); },
                   [&] { connection.Execute("delete from LotteryIssue"); }});
    ASSERT_EQ(causes.size(), 4u);
    EXPECT_EQ(causes[0].rfind(NoAnswer, 0), 0u) << causes[0];
    for (const std::string& cause : causes)
        EXPECT_EQ(cause, causes[0]);
    // The statement's limit of 1 s and the grace of 2 s: no less, and nothing near a connection attempt.
    EXPECT_GE(waited, 2.5);
    EXPECT_LT(waited, 4);

    const TDatabaseAction next;
    query.Open();
    EXPECT_TRUE(query.GetActive());
}

// What one step of a user action did: the message it failed with (empty when it was answered) and the
// seconds it took.
struct Step {
    std::string cause;
    double seconds = 0;
};

Step Timed(const std::function<void()>& step) {
    const Clock::time_point start = Clock::now();
    Step done;
    try {
        step();
    } catch (const odbc::Error& e) {
        done.cause = e.what();
    }
    done.seconds = SecondsSince(start);
    return done;
}

// The steps of one action past the first silent read, each at once with the read's cause: a read after
// an inner scope of the action ended, a statement on another connection to the same server, and closing
// that connection with a transaction open (no rollback is asked for).
TEST_F(SilentServer, EveryLaterStepOfTheActionIsSparedTheWait) {
    TADOConnection reader(nullptr), writer(nullptr);
    for (TADOConnection* connection : {&reader, &writer})
        connection->SetConnectionString(QuickSource(20));
    TADOQuery query(nullptr);
    query.SetConnection(&reader);
    query.SetSQLText("select * from LotteryIssue");
    reader.Open();
    writer.BeginTrans();
    writer.Execute("insert into LotteryIssue (LotteryID, Issue) values (3508, '2030001')");

    const auto paused = test::SharedPostgres().Pause();
    [[maybe_unused]] test::DriverLeaksIgnored ignored;
    const TDatabaseAction action;
    Step first;
    {
        const TDatabaseAction inner;
        first = Timed([&] { query.Open(); });
    }
    EXPECT_EQ(first.cause.rfind(NoAnswer, 0), 0u) << first.cause;
    EXPECT_GE(first.seconds, 2.5);
    EXPECT_LT(first.seconds, 4);

    const struct {
        const char* what;
        std::function<void()> step;
        bool fails;
    } later[] = {
        {"the read again", [&] { query.Open(); }, true},
        {"a statement on the other connection", [&] { writer.Execute("delete from LotteryIssue"); }, true},
        {"the other connection closed", [&] { writer.Close(); }, false},
    };
    for (const auto& step : later) {
        const Step done = Timed(step.step);
        EXPECT_EQ(done.cause, step.fails ? first.cause : "") << step.what;
        EXPECT_LT(done.seconds, 1.5) << step.what;
    }
    EXPECT_FALSE(paused->ResumedEarly());
}

// A click handled while an action waits for it (a click in a window opened during a trend build) is an
// action of its own, in both directions: the server it found silent is asked again by the waiting action
// and by the next click once it answers, and a server the waiting action found silent is asked by the
// click, while the waiting action itself still spares it.
TEST_F(SilentServer, AClickHandledWhileAnActionWaitsIsAnActionOfItsOwn) {
    TADOConnection connection(nullptr);
    connection.SetConnectionString(QuickSource(20));
    TADOQuery query(nullptr);
    query.SetConnection(&connection);
    query.SetSQLText("select * from LotteryIssue");
    connection.Open();
    const auto read = [&] {
        query.Close();
        query.Open();
    };
    const auto click = [&] {
        const TEventDispatchScope dispatch;
        const TDatabaseAction action;
        return Timed(read);
    };
    [[maybe_unused]] test::DriverLeaksIgnored ignored;
    {
        const TDatabaseAction build;
        Step silent;
        {
            const auto paused = test::SharedPostgres().Pause();
            silent = click();
            EXPECT_FALSE(paused->ResumedEarly());
        }
        EXPECT_EQ(silent.cause.rfind(NoAnswer, 0), 0u) << silent.cause;
        EXPECT_GE(silent.seconds, 2.5);
        EXPECT_EQ(click().cause, "") << "the next click";
        EXPECT_EQ(Timed(read).cause, "") << "the build";
    }
    {
        const TDatabaseAction build;
        Step silent;
        {
            const auto paused = test::SharedPostgres().Pause();
            silent = Timed(read);
            EXPECT_FALSE(paused->ResumedEarly());
        }
        EXPECT_EQ(silent.cause.rfind(NoAnswer, 0), 0u) << silent.cause;
        EXPECT_EQ(click().cause, "") << "a click during the build";
        const Step again = Timed(read);
        EXPECT_EQ(again.cause, silent.cause) << "the build";
        EXPECT_LT(again.seconds, 1.5);
    }
}

// A connection attempt that times out is the action's only one. The stopped server's machine takes the
// connection, and a server that says nothing after that is given up at the statement's limit and grace,
// not at the longer login limit.
TEST_F(SilentServer, AnActionWhoseConnectionAttemptTimedOutMakesNoOther) {
    TADOConnection connection(nullptr);
    connection.SetConnectionString(QuickSource(8));
    TADOQuery query(nullptr);
    query.SetConnection(&connection);
    query.SetSQLText("select * from LotteryIssue");

    const auto [causes, waited] = RunPaused({[&] { connection.Open(); }, [&] { query.Open(); },
                                             [&] { connection.Execute("delete from LotteryIssue"); }});
    ASSERT_EQ(causes.size(), 3u);
    EXPECT_EQ(causes[0].rfind(NoAnswer, 0), 0u) << causes[0];
    for (const std::string& cause : causes)
        EXPECT_EQ(cause, causes[0]);
    EXPECT_NE(causes[0].find("in the statement time-out of 1 s and 2 s more"), std::string::npos)
        << causes[0];
    // One wait of 1 + 2 s, never two, and never the attempt's 8 s.
    EXPECT_GE(waited, 1 + 2 - 0.5);
    EXPECT_LT(waited, 1 + 2 + 3);
}

// Closing, or freeing, a connection with a transaction open: the rollback the server never answers is
// given up after the statement's limit and grace, without a word, and the server, going on, keeps none
// of the transaction.
TEST_F(SilentServer, AConnectionClosedWithATransactionOpenLetsTheSilentServerGo) {
    const std::function<void(std::unique_ptr<TADOConnection>&)> ends[] = {
        [](std::unique_ptr<TADOConnection>& connection) { connection->Close(); },
        [](std::unique_ptr<TADOConnection>& connection) { connection.reset(); },
    };
    for (const auto& end : ends) {
        auto connection = std::make_unique<TADOConnection>(nullptr);
        connection->SetConnectionString(QuickSource(20));
        connection->BeginTrans();
        connection->Execute("insert into LotteryIssue (LotteryID, Issue) values (3508, '2030001')");
        {
            const auto paused = test::SharedPostgres().Pause();
            [[maybe_unused]] test::DriverLeaksIgnored ignored;
            const Clock::time_point start = Clock::now();
            EXPECT_NO_THROW(end(connection));
            EXPECT_LT(SecondsSince(start), 3 + 3);
            EXPECT_FALSE(paused->ResumedEarly());
        }
        EXPECT_EQ(RowsStoredIn("LotteryIssue"), 0);
    }
}

// What a user decides to enter a draw again on: a commit the server refused saved nothing; one it never
// answered may have been carried out.
TEST_F(SilentServer, ACommitRefusedIsNotSavedAndOneUnansweredIsNotKnown) {
    {
        TADOConnection connection(nullptr);
        connection.SetConnectionString(QuickSource(20));
        connection.Execute("create table Once (n integer unique deferrable initially deferred)");
        connection.BeginTrans();
        connection.Execute("insert into Once values (1)");
        connection.Execute("insert into Once values (1)");
        try {
            connection.CommitTrans();
            ADD_FAILURE() << "a commit that breaks a key was saved";
        } catch (const odbc::Error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("The changes were not saved: ", 0), 0u) << e.what();
        }
        EXPECT_EQ(RowsStoredIn("Once"), 0);
    }
    TADOConnection connection(nullptr);
    connection.SetConnectionString(QuickSource(20));
    connection.BeginTrans();
    connection.Execute("insert into LotteryIssue (LotteryID, Issue) values (3508, '2030001')");
    const auto [causes, waited] = RunPaused({[&] { connection.CommitTrans(); }});
    ASSERT_EQ(causes.size(), 1u);
    EXPECT_EQ(causes[0].rfind(std::string("Whether the changes were saved is not known: ") + NoAnswer, 0), 0u)
        << causes[0];
}

// The server a connection string reaches: its host and port, from the string or from its data source's
// section, whichever data source or spelling names it; a string naming no host stands for itself.
TEST(ServerOf, TwoDataSourcesOrStringsNamingOneServerAreOne) {
    test::TempFolder folder;
    test::SavedEnvironmentVariable savedIni("ODBCINI");
    const std::string ini = folder.Path() + "/odbc.ini";
    {
        std::ofstream file(ini);
        file << "[keydraws]\nDriver=PostgreSQL Unicode\nServername=Db.Example\nPort=5433\nDatabase=a\n"
             << "[keyblue]\nDriver=PostgreSQL Unicode\nServer=db.example\nPort=5433\nDatabase=b\n"
             << "[keyother]\nDriver=PostgreSQL Unicode\nServername=db.example\nPort=5434\n"
             << "[keylocal]\nDriver=SQLite3\nDatabase=/tmp/x.db\n";
    }
    setenv("ODBCINI", ini.c_str(), 1);
    const struct {
        const char* target;
        const char* server;
    } cases[] = {
        {"DSN=keydraws;", "db.example:5433"},
        {"DSN=keyblue;UID=someone;", "db.example:5433"},
        {"DRIVER={PostgreSQL Unicode};SERVER=db.example;PORT=5433;", "db.example:5433"},
        {"DSN=keyother;", "db.example:5434"},
        {"DSN=keyother;Port=5433;", "db.example:5433"},
        {"DSN=keylocal;", "DSN=keylocal;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(odbc::ServerOf(c.target), c.server) << c.target;
}

// The draws and the blue balls under two data source names of one stopped server, in one action: the
// first connection's read waits its limit, and the second connection's attempt is not made.
TEST_F(SilentServer, AnotherDataSourceOfTheSameServerIsSparedTheWaitToo) {
    test::TempFolder folder;
    test::SavedEnvironmentVariable savedIni("ODBCINI");
    const std::string ini =
        test::SharedPostgres().WriteDataSource(folder.Path(), "spareddraws", "postgres", "QueryTimeout=1\nLoginTimeout=20");
    {
        std::ofstream file(ini, std::ios::app);
        file << "[sparedblue]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=" << test::SharedPostgres().Port()
             << "\nDatabase=postgres\nUsername=zorvy\nLoginTimeout=20\n";
    }
    setenv("ODBCINI", ini.c_str(), 1);
    TADOConnection draws(nullptr), blue(nullptr);
    draws.SetConnectionString("Provider=MSDASQL.1;Data Source=spareddraws");
    blue.SetConnectionString("Provider=MSDASQL.1;Data Source=sparedblue");
    TADOQuery query(nullptr);
    query.SetConnection(&draws);
    query.SetSQLText("select * from LotteryIssue");
    draws.Open();

    const auto [causes, waited] = RunPaused({[&] { query.Open(); }, [&] { blue.Open(); }});
    ASSERT_EQ(causes.size(), 2u);
    EXPECT_EQ(causes[0].rfind(NoAnswer, 0), 0u) << causes[0];
    EXPECT_EQ(causes[1], causes[0]);
    EXPECT_LT(waited, 1 + 2 + 3);
}

// A catalogue query that fails says so, rather than answer either way whether the table exists.
TEST_F(SilentServer, TableExistsRaisesWhenTheCatalogueCannotBeRead) {
    odbc::Connection connection;
    connection.Open("DSN=" + test::PostgresServer::DataSourceName() + ";");
    ASSERT_TRUE(connection.TableExists("LotteryIssue"));
    odbc::Statement backend(connection);
    backend.Execute("select pg_backend_pid()");
    ASSERT_TRUE(backend.Fetch());
    const int64_t pid = std::get<int64_t>(backend.Get(0));
    {
        odbc::Connection administrator;
        administrator.Open("DSN=" + test::PostgresServer::DataSourceName() + ";");
        administrator.ExecDirect("select pg_terminate_backend(" + std::to_string(pid) + ")");
    }
    [[maybe_unused]] test::DriverLeaksIgnored ignored;
    for (const char* table : {"LotteryIssue", "NoSuchTable"})
        EXPECT_THROW(connection.TableExists(table), odbc::Error) << table;
}

} // namespace
} // namespace zorvy
