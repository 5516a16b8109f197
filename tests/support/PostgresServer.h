#pragma once
// A PostgreSQL server of its own for the tests: initdb in a temporary folder, a free loopback port,
// and an ODBC data source for it in a private odbc.ini ($ODBCINI), so that the program's connection
// strings reach it by name. Runs as the "postgres" user when the tests run as root (initdb and
// postgres refuse root). Missing PostgreSQL is an error, never a silent skip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zorvy::test {

class TempFolder;

// The server's processes stopped (SIGSTOP) while the object lives, as a frozen machine would be: its
// kernel keeps the connections open, nobody answers. They go on (SIGCONT) when it goes, or after
// `resumeAfter` seconds at the latest, so that a call that waits for an answer ends, and a test never hangs.
class PausedServer {
  public:
    PausedServer(int postmasterPid, int resumeAfter);
    ~PausedServer();
    PausedServer(const PausedServer&) = delete;
    PausedServer& operator=(const PausedServer&) = delete;
    // True when the time ran out and the server went on before the object went.
    bool ResumedEarly() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

class PostgresServer {
  public:
    // Starts the server in a temporary folder of its own; throws std::runtime_error when it cannot.
    PostgresServer();
    ~PostgresServer(); // stops it and removes its folder
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    int Port() const { return port_; }
    // The ODBC data source name defined for the server.
    static std::string DataSourceName() { return "zorvy_pg"; }
    // "Provider=MSDASQL.1;Data Source=zorvy_pg".
    static std::string ConnectionString();
    // Drops every table so that a test starts from an empty database, then creates the program's tables.
    void Reset(bool withProgramTables = true);
    // Stops the server at once, as a crash would (its clients' connections break); Restart brings it
    // back on the same port with the same data.
    void Kill();
    void Restart();
    // Stops every process of the server until the object returned goes (see PausedServer).
    std::unique_ptr<PausedServer> Pause(int resumeAfter = 120);
    // Writes an odbc.ini into `folder` with a data source `name` for the server (database `database`
    // plus `extraLines` in its section), and the server's own data source beside it; the path.
    std::string WriteDataSource(const std::string& folder, const std::string& name,
                                const std::string& database, const std::string& extraLines) const;

  private:
    std::vector<std::string> Command(std::vector<std::string> argv) const;
    std::string ServerLog() const;
    bool Launch();
    // Stops whatever server runs on the data folder, started by this object or by a launch that failed.
    void StopNow();
    // Starts a process that stops the server and removes its folder once this process ends, however it
    // ends (a crash, a kill, a run cut short), so that no server outlives its test.
    void StartGuardian();
    friend PostgresServer& SharedPostgres();

    std::unique_ptr<TempFolder> folder_;
    std::string odbcIni_; // the server's own data source, $ODBCINI while it runs
    std::string binDir_;
    std::string dataDir_;
    bool asPostgresUser_ = false;
    int port_ = 0;
    bool running_ = false;
    int guardianPipe_ = -1; // its write end: the guardian acts when it closes
    int guardian_ = 0;
};

// Stops the server of the test binary at the end. Register it once:
//   static auto* const postgres = ::testing::AddGlobalTestEnvironment(new zorvy::test::PostgresEnvironment);
class PostgresEnvironment : public ::testing::Environment {
  public:
    void SetUp() override;
    void TearDown() override;
};

// The one server of the test binary, started on first use; throws when it cannot start.
PostgresServer& SharedPostgres();

} // namespace zorvy::test
