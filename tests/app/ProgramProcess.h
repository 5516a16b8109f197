#pragma once
// The whole program in a process of its own, started as a shell starts it: this test binary run again
// (exec, so no thread of the test process is carried into it), whose own main runs the program the
// environment names instead of the tests.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Xlib's macros would clash with the test framework's names: the session comes after it, and this file
// comes last among a test's includes.
#include "tests/platform/display/XvfbSession.h"

namespace zorvy::test {

// The termination signals as a shell leaves them for the programs it starts: their default action,
// unblocked, but for `ignored` (0: none), which stays ignored as nohup leaves SIGHUP.
inline void SignalsAsStarted(int ignored) {
    sigset_t sent;
    sigemptyset(&sent);
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
        std::signal(signal, signal == ignored ? SIG_IGN : SIG_DFL);
        sigaddset(&sent, signal);
    }
    sigprocmask(SIG_UNBLOCK, &sent, nullptr);
}

struct TProgramProcess {
    std::string display = {}, configHome = {};
    std::string variableName = {}, variable = {}; // what the binary's main reads to run the program
    int writes = -1, reads = -1; // the program's ends of the test's pipes (reads: non-blocking)
    std::string stderrFile = {}; // its error output; its output goes nowhere
    std::string filter = {};     // a gtest filter of the suite: the program runs before it
    int ignoredSignal = 0;
    std::vector<std::string> under = {}; // a tool the program runs under, with its options (strace)
};

// In the process started for the program (this binary run again with `variable` set): `run` reads the
// words the test passed there and runs the program, and the process ends with it before any test. In
// the test's own process it does nothing.
class TProgramWhenStartedForIt : public ::testing::Environment {
  public:
    TProgramWhenStartedForIt(const char* variable, std::function<int(std::istringstream&)> run)
        : variable_(variable), run_(std::move(run)) {}
    void SetUp() override {
        const char* words = std::getenv(variable_);
        if (!words) return;
        std::istringstream in(words);
        try {
            _exit(run_(in));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            _exit(ChildRaised);
        }
    }

  private:
    const char* variable_;
    std::function<int(std::istringstream&)> run_;
};

// Forks and, in the child, execs the program (the child dies with the test); the child's pid in the
// test, -1 when no process could be made.
inline pid_t StartProgramProcess(const TProgramProcess& start) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    SignalsAsStarted(start.ignoredSignal);
    setenv("DISPLAY", start.display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("XDG_CONFIG_HOME", start.configHome.c_str(), 1);
    setenv(start.variableName.c_str(), start.variable.c_str(), 1);
    // Its ends of the pipes stay open in the program.
    fcntl(start.writes, F_SETFD, 0);
    fcntl(start.reads, F_SETFD, 0);
    fcntl(start.reads, F_SETFL, O_NONBLOCK);
    if (const int out = open("/dev/null", O_WRONLY); out >= 0) dup2(out, STDOUT_FILENO);
    if (const int out = open(start.stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600); out >= 0)
        dup2(out, STDERR_FILENO);
    const std::string filter = "--gtest_filter=" + start.filter;
    if (start.under.empty()) {
        execl("/proc/self/exe", "app_tests", filter.c_str(), nullptr);
        _exit(127);
    }
    // The tool would take /proc/self/exe for itself.
    std::error_code unread;
    std::vector<std::string> words = start.under;
    words.push_back(std::filesystem::read_symlink("/proc/self/exe", unread).string());
    words.push_back(filter);
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    _exit(127);
}

// The program started by StartProgramProcess with a pipe each way: a byte it writes says where it is, a
// byte the test writes asks it for a step. Stopped, its pipes closed, when the run goes.
class TProgramRun {
  public:
    explicit TProgramRun(std::string stderrFile) : stderrFile_(std::move(stderrFile)) {}
    ~TProgramRun() { CloseOwnEnds(); }
    TProgramRun(const TProgramRun&) = delete;
    TProgramRun& operator=(const TProgramRun&) = delete;

    // Starts it anew; `variable` is what its main reads, made from the ends of the pipes it is given
    // (the one it writes to, the one it reads from). False when no pipe could be made.
    bool Start(TProgramProcess start, const std::function<std::string(int writes, int reads)>& variable) {
        int said[2], asked[2];
        if (pipe2(said, O_CLOEXEC) != 0) return false;
        if (pipe2(asked, O_CLOEXEC) != 0) {
            close(said[0]);
            close(said[1]);
            return false;
        }
        start.writes = said[1];
        start.reads = asked[0];
        start.variable = variable(said[1], asked[0]);
        start.stderrFile = stderrFile_;
        process_ = TChildProcess(StartProgramProcess(start));
        close(said[1]);
        close(asked[0]);
        CloseOwnEnds();
        said_ = said[0];
        asked_ = asked[1];
        return true;
    }

    // Waits up to `seconds` for the program to write `byte`; a program that ends first fails the test
    // with the way it ended and what it said, at once.
    void ExpectSaid(char byte, int seconds) {
        for (int i = 0; i < seconds * 4; ++i) {
            pollfd wait{said_, POLLIN, 0};
            if (poll(&wait, 1, 250) == 1) {
                char said = 0;
                if (read(said_, &said, 1) == 1) {
                    ASSERT_EQ(said, byte);
                    return;
                }
            }
            if (const std::optional<int> status = process_.Ended())
                FAIL() << "the program ended first: " << HowItEnded(*status)
                       << " (exit 3: start-up problems); its stderr: " << Stderr();
        }
        FAIL() << "the program did not say '" << byte << "' within " << seconds << " s";
    }

    // Asks the program for the step `byte` names.
    bool Ask(char byte) { return write(asked_, &byte, 1) == 1; }

    pid_t Pid() const { return process_.Pid(); }
    std::optional<int> Ended() { return process_.Ended(); }
    // The wait status once the program ended within `seconds`; nothing when it still runs.
    std::optional<int> EndedWithin(int seconds) {
        for (int i = 0; i < seconds * 20; ++i) {
            if (const auto status = process_.Ended()) return status;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return process_.Ended();
    }

    std::string Stderr() const {
        std::ifstream file(stderrFile_);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

  private:
    void CloseOwnEnds() {
        for (int* fd : {&said_, &asked_})
            if (*fd >= 0) close(std::exchange(*fd, -1));
    }

    std::string stderrFile_;
    TChildProcess process_;
    int said_ = -1;  // the read end of what the program says
    int asked_ = -1; // the write end of what the test asks
};

} // namespace zorvy::test
