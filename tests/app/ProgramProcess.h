#pragma once
// The whole program in a process of its own, started as a shell starts it: this test binary run again
// (exec, so no thread of the test process is carried into it), whose own main runs the program the
// environment names instead of the tests.
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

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
    std::string display, configHome;
    std::string variableName, variable; // what the binary's main reads to run the program
    int writes = -1, reads = -1;        // the program's ends of the test's pipes (reads: non-blocking)
    std::string stderrFile;             // its error output; its output goes nowhere
    std::string filter;                 // a gtest filter of the suite: the program runs before it
    int ignoredSignal = 0;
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
    execl("/proc/self/exe", "app_tests", filter.c_str(), nullptr);
    _exit(127);
}

} // namespace zorvy::test
