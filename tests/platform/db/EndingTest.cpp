// The program asked to end while it waits on a database server that does not answer: the wait, a
// connection attempt's included, ends soon after, and its error says that the ending cut it short,
// not that a limit passed.
#include "platform/db/ADOConnection.h"
#include "platform/db/DatabaseAction.h"
#include "platform/db/Odbc.h"
#include "platform/db/SocketWatch.h"
#include "tests/platform/db/SilentPort.h"
#include "tests/platform/rtl/SavedEnvironment.h"
#include "tests/support/DriverLeaks.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace zorvy {
namespace {

using Clock = std::chrono::steady_clock;

const std::string CutShort = "The wait for the database was cut short because the program is ending: ";

// What the program's signal watch does on a termination signal, a second after the object is made.
class EndingSoon {
  public:
    EndingSoon()
        : thread_([] {
              std::this_thread::sleep_for(std::chrono::seconds(1));
              odbc::CutWaitsShort(std::chrono::milliseconds(500));
          }) {}
    // The program stays after all: later waits keep their own limits again.
    ~EndingSoon() {
        thread_.join();
        odbc::EndingWithdrawn();
    }
    EndingSoon(const EndingSoon&) = delete;
    EndingSoon& operator=(const EndingSoon&) = delete;

  private:
    std::thread thread_;
};

// What a wait ended by the program's ending took and said.
struct Ended {
    double seconds = 0;
    std::string message;
    odbc::Fault fault = odbc::Fault::Other;
    bool unanswered = false;
};

Ended EndedWhileWaiting(const std::function<void()>& wait) {
    Ended ended;
    const Clock::time_point start = Clock::now();
    {
        const EndingSoon ending;
        try {
            wait();
            ended.message = "(the server answered)";
        } catch (const odbc::Error& e) {
            ended.message = e.what();
            ended.fault = e.GetFault();
            ended.unanswered = e.Unanswered();
        }
    }
    ended.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return ended;
}

// A server that takes the connection and never answers the login, and one whose machine never even
// takes it, with a login limit of 30 s: the attempt ends within a few seconds of the ending. The same
// user action does not try the server again.
TEST(Ending, AConnectionAttemptToAServerThatDoesNotAnswerIsCutShort) {
    test::SilentPort unanswered(test::SilentPort::Queue::Open), untaken(test::SilentPort::Queue::Full);
    const struct {
        const char* what;
        const test::SilentPort& port;
    } cases[] = {
        {"the login unanswered", unanswered},
        {"the connection not taken", untaken},
    };
    test::TempFolder folder;
    test::SavedEnvironmentVariable savedIni("ODBCINI");
    const std::string ini = folder.Path() + "/odbc.ini";
    setenv("ODBCINI", ini.c_str(), 1);
    {
        // One file written once: the driver manager keeps what it read of a file until its time changes.
        std::ofstream file(ini);
        for (const auto& c : cases)
            file << "[silent" << c.port.Port()
                 << "]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=" << c.port.Port()
                 << "\nDatabase=zorvy\nUsername=zorvy\nSSLmode=disable\nLoginTimeout=30\n";
    }
    for (const auto& c : cases) {
        TADOConnection connection(nullptr);
        connection.SetConnectionString("Provider=MSDASQL.1;Data Source=silent" +
                                       std::to_string(c.port.Port()));
        const TDatabaseAction action;
        const Ended ended = EndedWhileWaiting([&] { connection.Open(); });
        EXPECT_LT(ended.seconds, 1 + 0.5 + 3) << c.what;
        EXPECT_EQ(ended.fault, odbc::Fault::CutShort) << c.what;
        EXPECT_EQ(ended.message.rfind(CutShort, 0), 0u) << c.what << ": " << ended.message;
        EXPECT_EQ(ended.message.find("time-out"), std::string::npos) << c.what << ": " << ended.message;
        EXPECT_FALSE(connection.GetConnected()) << c.what;

        const Clock::time_point again = Clock::now();
        try {
            connection.Open();
            ADD_FAILURE() << c.what << ": connected to a silent port";
        } catch (const odbc::Error& e) {
            EXPECT_EQ(std::string(e.what()), ended.message) << c.what;
        }
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - again).count(), 1) << c.what;
    }
}

// A save meeting a stopped server, with a statement limit of 30 s or none: the ending cuts it short,
// and neither its message nor its cause is the statement's time-out. A commit cut short may still be
// carried out by the server when it goes on, and says so.
TEST(Ending, ASaveCutShortSaysSoAndNamesNoTimeOut) {
    test::SharedPostgres().Reset();
    const struct {
        const char* what;
        int limit;
        bool commit;
        const char* before; // what the message says first
    } cases[] = {
        {"a write", 30, false, ""},
        {"a write with no limit", 0, false, ""},
        {"a commit", 30, true, "Whether the changes were saved is not known: "},
    };
    for (const auto& c : cases) {
        TADOConnection connection(nullptr);
        connection.SetConnectionString(test::PostgresServer::ConnectionString() +
                                       ";Command Timeout=" + std::to_string(c.limit));
        connection.BeginTrans();
        if (c.commit)
            connection.Execute("insert into LotteryIssue (LotteryID, Issue) values (3508, '2030001')");
        const TDatabaseAction action;
        const auto paused = test::SharedPostgres().Pause();
        [[maybe_unused]] test::DriverLeaksIgnored ignored;
        const Ended ended = EndedWhileWaiting([&] {
            if (c.commit)
                connection.CommitTrans();
            else
                connection.Execute("insert into LotteryIssue (LotteryID, Issue) values (3508, '2030002')");
        });
        EXPECT_FALSE(paused->ResumedEarly()) << c.what;
        EXPECT_LT(ended.seconds, 1 + 0.5 + 3) << c.what;
        EXPECT_EQ(ended.fault, odbc::Fault::CutShort) << c.what;
        EXPECT_TRUE(ended.unanswered) << c.what;
        EXPECT_EQ(ended.message.rfind(c.before + CutShort, 0), 0u) << c.what << ": " << ended.message;
        EXPECT_EQ(ended.message.find("time-out"), std::string::npos) << c.what << ": " << ended.message;
    }
}

} // namespace
} // namespace zorvy
