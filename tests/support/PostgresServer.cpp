#include "tests/support/PostgresServer.h"

#include "datamodule/DrawDatabaseProvider.h"
#include "datamodule/EmbeddedDatabase.h"
#include "platform/db/Odbc.h"
#include "tests/support/FreePort.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace zorvy::test {
namespace {

std::unique_ptr<PostgresServer> server;
std::string startError;

std::string FindBinDir() {
    std::vector<std::filesystem::path> candidates;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error))
        if (std::filesystem::exists(entry.path() / "bin" / "initdb"))
            candidates.push_back(entry.path() / "bin");
    if (!candidates.empty()) {
        std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
            return std::stoi(a.parent_path().filename().string()) <
                   std::stoi(b.parent_path().filename().string());
        });
        return candidates.back().string();
    }
    for (const char* dir : {"/usr/local/bin", "/usr/bin"})
        if (std::filesystem::exists(std::filesystem::path(dir) / "initdb")) return dir;
    throw std::runtime_error(
        "PostgreSQL is not installed: no initdb in /usr/lib/postgresql/*/bin or on the path "
        "(run scripts/setup.sh)");
}

int Run(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        throw std::runtime_error("Cannot start " + argv[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

PostgresServer::PostgresServer() {
    binDir_ = FindBinDir();
    folder_ = std::make_unique<TempFolder>("zorvy-pg");
    dataDir_ = folder_->Path() + "/data";
    asPostgresUser_ = geteuid() == 0;
    if (asPostgresUser_) {
        passwd* user = getpwnam("postgres");
        if (!user)
            throw std::runtime_error("Running as root but there is no \"postgres\" user to run PostgreSQL");
        if (chown(folder_->Path().c_str(), user->pw_uid, user->pw_gid) != 0)
            throw std::runtime_error("Cannot hand " + folder_->Path() + " to the postgres user");
    }
    StartGuardian();
    std::string log = folder_->Path() + "/initdb.log";
    if (Run(Command({"sh", "-c",
                     "exec \"$0\" -D \"$1\" -A trust -U zorvy -E UTF8 --no-locale --no-sync >\"$2\" 2>&1",
                     binDir_ + "/initdb", dataDir_, log})) != 0)
        throw std::runtime_error("initdb failed:\n" + ReadWholeFile(log));

    for (int attempt = 0; attempt < 5 && !running_; ++attempt) {
        port_ = FreeLoopbackPort();
        running_ = Launch();
        // A launch that gave up waiting may have left a server starting on the folder.
        if (!running_) StopNow();
    }
    if (!running_) throw std::runtime_error("PostgreSQL did not start:\n" + ReadWholeFile(ServerLog()));

    odbcIni_ = WriteDataSource(folder_->Path(), DataSourceName(), "postgres", "");
    setenv("ODBCINI", odbcIni_.c_str(), 1);
}

std::string PostgresServer::WriteDataSource(const std::string& folder, const std::string& name,
                                            const std::string& database,
                                            const std::string& extraLines) const {
    // The draw data source prepares an empty database only when the connections know it.
    RegisterDrawDatabase();
    const std::string ini = folder + "/odbc.ini";
    std::ofstream file(ini);
    auto section = [&](const std::string& source, const std::string& base, const std::string& extra) {
        file << "[" << source << "]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=" << port_
             << "\nDatabase=" << base << "\nUsername=zorvy\n"
             << extra << "\n";
    };
    section(name, database, extraLines);
    if (name != DataSourceName()) section(DataSourceName(), "postgres", "");
    return ini;
}

namespace {

// The processes whose parent is `parent`.
std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::vector<pid_t> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        // "pid (command) state ppid ...": the command may hold blanks, so read after its last ")".
        std::string stat;
        try {
            stat = ReadWholeFile(entry.path().string() + "/stat");
        } catch (const std::exception&) {
            continue; // the process ended while it was read: nothing to pause
        }
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent)
            children.push_back(std::stoi(name));
    }
    return children;
}

} // namespace

struct PausedServer::State {
    std::vector<pid_t> processes;
    std::mutex mutex;
    std::condition_variable done;
    bool ending = false;
    bool resumedEarly = false;
    std::thread timer;

    void Resume() {
        for (pid_t pid : processes)
            kill(pid, SIGCONT);
    }
};

PausedServer::PausedServer(int postmasterPid, int resumeAfter) : state_(std::make_unique<State>()) {
    state_->processes = ChildrenOf(postmasterPid);
    state_->processes.insert(state_->processes.begin(), postmasterPid);
    for (pid_t pid : state_->processes)
        kill(pid, SIGSTOP);
    State* state = state_.get();
    state->timer = std::thread([state, resumeAfter] {
        std::unique_lock lock(state->mutex);
        if (!state->done.wait_for(lock, std::chrono::seconds(resumeAfter),
                                  [state] { return state->ending; })) {
            state->resumedEarly = true;
            state->Resume();
        }
    });
}

PausedServer::~PausedServer() {
    {
        std::lock_guard lock(state_->mutex);
        state_->ending = true;
    }
    state_->done.notify_one();
    state_->timer.join();
    state_->Resume();
}

bool PausedServer::ResumedEarly() const {
    std::lock_guard lock(state_->mutex);
    return state_->resumedEarly;
}

std::unique_ptr<PausedServer> PostgresServer::Pause(int resumeAfter) {
    const std::string pidFile = ReadWholeFile(dataDir_ + "/postmaster.pid");
    const int postmaster = std::atoi(pidFile.c_str());
    if (!running_ || postmaster <= 0) throw std::runtime_error("The PostgreSQL test server is not running");
    return std::make_unique<PausedServer>(postmaster, resumeAfter);
}

PostgresServer::~PostgresServer() {
    try {
        Kill();
    } catch (...) {
    }
    unsetenv("ODBCINI");
    folder_.reset();
    // Its work is done: it finds no server and no folder, and ends.
    close(guardianPipe_);
    while (waitpid(guardian_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

void PostgresServer::StartGuardian() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("Cannot make a pipe for the server's guardian");
    // The guardian reads its standard input until this process's end of the pipe closes, then stops the
    // server and removes the folder. It has a process group of its own, so that an interrupt of the test
    // run does not end it before it has done so.
    std::vector<std::string> stop =
        Command({binDir_ + "/pg_ctl", "-D", dataDir_, "-m", "immediate", "-s", "stop"});
    // A server the test had paused goes on first, else it could not stop.
    std::string script = "cat >/dev/null; pid=$(head -n 1 \"$0/data/postmaster.pid\" 2>/dev/null) && "
                         "kill -CONT $pid $(ps -o pid= --ppid $pid); \"$@\"; rm -rf \"$0\"";
    std::vector<std::string> argv{"sh", "-c", script, folder_->Path()};
    argv.insert(argv.end(), stop.begin(), stop.end());
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
    // Nor does it hold the test's output open, which a runner reads to its end.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "sh", &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[0]);
    if (failed != 0) {
        close(ends[1]);
        throw std::runtime_error("Cannot start the server's guardian");
    }
    guardianPipe_ = ends[1];
    guardian_ = pid;
}

std::vector<std::string> PostgresServer::Command(std::vector<std::string> argv) const {
    if (asPostgresUser_) argv.insert(argv.begin(), {"runuser", "-u", "postgres", "--"});
    return argv;
}

std::string PostgresServer::ServerLog() const {
    return folder_->Path() + "/server.log";
}

bool PostgresServer::Launch() {
    // No flush to the disk, but a commit reaches the log before it returns: a server the tests kill
    // must keep what it said it committed, as a real one does.
    std::string options = "-p " + std::to_string(port_) + " -h 127.0.0.1 -k " + folder_->Path() +
                          " -c fsync=off -c full_page_writes=off -c shared_buffers=16MB"
                          " -c max_connections=20";
    return Run(Command({binDir_ + "/pg_ctl", "-D", dataDir_, "-o", options, "-l", ServerLog(), "-w", "-s",
                        "start"})) == 0;
}

void PostgresServer::Kill() {
    if (!running_) return;
    StopNow();
    running_ = false;
}

void PostgresServer::StopNow() {
    Run(Command({binDir_ + "/pg_ctl", "-D", dataDir_, "-m", "immediate", "-s", "stop"}));
}

void PostgresServer::Restart() {
    if (running_) return;
    running_ = Launch();
    if (!running_) throw std::runtime_error("PostgreSQL did not start again:\n" + ReadWholeFile(ServerLog()));
}

std::string PostgresServer::ConnectionString() {
    return "Provider=MSDASQL.1;Data Source=" + DataSourceName();
}

void PostgresServer::Reset(bool withProgramTables) {
    odbc::Connection connection;
    connection.Open("DSN=" + DataSourceName() + ";");
    connection.ExecDirect("drop schema public cascade");
    connection.ExecDirect("create schema public");
    if (withProgramTables) CreateProgramTables(connection);
}

// Started on first use, so that a test process that needs no PostgreSQL does not pay for it.
void PostgresEnvironment::SetUp() {}

void PostgresEnvironment::TearDown() {
    server.reset();
}

PostgresServer& SharedPostgres() {
    if (!server) {
        if (!startError.empty()) throw std::runtime_error("PostgreSQL test server: " + startError);
        try {
            server = std::make_unique<PostgresServer>();
        } catch (const std::exception& e) {
            startError = e.what();
            throw std::runtime_error("PostgreSQL test server: " + startError);
        }
    }
    // A test that saved ODBCINI before the server started (and set it) puts back "unset" when it ends;
    // the tests after it in the same process still find the server's data source.
    if (!std::getenv("ODBCINI")) setenv("ODBCINI", server->odbcIni_.c_str(), 1);
    return *server;
}

} // namespace zorvy::test
