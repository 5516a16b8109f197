// What a commit that failed says of its changes, on a PostgreSQL server: one the server refused, or one
// on a connection already lost before it was sent, saved nothing; one whose connection was cut after it
// was sent may have been carried out, and is said as not known.
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Odbc.h"
#include "tests/support/CommitRelay.h"
#include "tests/platform/db/RowsStored.h"
#include "tests/support/DriverLeaks.h"
#include "tests/support/PostgresServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zorvy {
namespace {

using test::RowsStoredIn;

// Ends every other connection to the database, as its server does when an administrator ends them.
void EndTheOtherConnections() {
    TADOConnection administrator(nullptr);
    administrator.SetConnectionString(test::PostgresServer::ConnectionString());
    administrator.Execute("select pg_terminate_backend(pid) from pg_stat_activity "
                          "where pid <> pg_backend_pid() and datname = current_database()");
}

TEST(CommitOutcome, OnlyACommitCutAfterItWasSentIsSaidAsNotKnown) {
    test::PostgresServer& server = test::SharedPostgres();
    server.Reset();
    {
        TADOConnection connection(nullptr);
        connection.SetConnectionString(test::PostgresServer::ConnectionString());
        connection.Execute("create table Once (n integer unique deferrable initially deferred)");
    }
    test::CommitRelay relay(server.Port());
    const struct {
        const char* what;
        std::function<void(TADOConnection&)> beforeCommit; // after a row of Once was inserted
        const char* said;                                  // how the failure begins
        bool unanswered;
        int64_t stored; // rows of Once on the server afterwards
    } cases[] = {
        {"refused by the server",
         [](TADOConnection& connection) { connection.Execute("insert into Once values (1)"); },
         "The changes were not saved: ", false, 0},
        {"cut after it was sent", [&relay](TADOConnection&) { relay.CutAfterNextCommit(); },
         "Whether the changes were saved is not known: The connection to the database was lost: ", true, 1},
        {"on a connection lost before it was sent",
         [](TADOConnection& connection) {
             EndTheOtherConnections();
             EXPECT_THROW(connection.Execute("insert into Once values (2)"), odbc::Error);
         },
         "The changes were not saved: ", false, 0},
    };
    for (const auto& c : cases) {
        {
            TADOConnection connection(nullptr);
            connection.SetConnectionString(test::PostgresServer::ConnectionString() +
                                           ";Port=" + std::to_string(relay.Port()));
            connection.Execute("delete from Once");
            connection.BeginTrans();
            connection.Execute("insert into Once values (1)");
            c.beforeCommit(connection);
            [[maybe_unused]] test::DriverLeaksIgnored ignored;
            try {
                connection.CommitTrans();
                ADD_FAILURE() << c.what << ": the commit went through";
            } catch (const odbc::Error& e) {
                EXPECT_EQ(std::string(e.what()).rfind(c.said, 0), 0u) << c.what << ": " << e.what();
                EXPECT_EQ(e.Unanswered(), c.unanswered) << c.what;
            }
        }
        EXPECT_EQ(RowsStoredIn("Once"), c.stored) << c.what;
    }
    EXPECT_EQ(relay.Cut(), 1);
}

} // namespace
} // namespace zorvy
