/*
 * Starts the commit_relay helper as a child process and talks to it over two pipes: one-byte
 * commands go to its standard input, and one-byte reports come back on its standard output. The
 * constructor reads the relay's port from the first line of reports, then makes the report pipe
 * non-blocking so that later reads return at once when nothing is waiting. Arm writes a command
 * and reads reports until the relay's 'A'. Every report read anywhere, in Arm, Held or Cut,
 * updates the held and cut counters.
 */
#include "tests/support/CommitRelay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorvy::test {

CommitRelay::CommitRelay(int serverPort) {
    int commands[2], reports[2];
    if (pipe2(commands, O_CLOEXEC) != 0) throw std::runtime_error("No pipe for the relay");
    if (pipe2(reports, O_CLOEXEC) != 0) {
        close(commands[0]);
        close(commands[1]);
        throw std::runtime_error("No pipe for the relay");
    }
    const std::string port = std::to_string(serverPort);
    pid_ = fork();
    if (pid_ == 0) {
        // The child is killed when the process that forked it dies, so a test that crashes leaves
        // no relay running.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(commands[0], STDIN_FILENO);
        dup2(reports[1], STDOUT_FILENO);
        execl(ZORVY_COMMIT_RELAY, "commit_relay", port.c_str(), nullptr);
        _exit(127);
    }
    close(commands[0]);
    close(reports[1]);
    commands_ = commands[1];
    reports_ = reports[0];
    if (pid_ < 0) throw std::runtime_error("The relay cannot start");
    // Its port, on a line of its own.
    std::string line;
    char c = 0;
    // Blocks byte by byte until the line ends; if the relay exits first (for example, exec failed
    // with 127), the pipe's end stops the loop, atoi gives 0 and the constructor throws.
    while (read(reports_, &c, 1) == 1 && c != '\n')
        line += c;
    port_ = std::atoi(line.c_str());
    if (port_ <= 0) throw std::runtime_error("The relay did not say its port");
    fcntl(reports_, F_SETFL, O_NONBLOCK);
}

CommitRelay::~CommitRelay() {
    close(commands_); // its input closes: it ends
    close(reports_);
    if (pid_ > 0) {
        int status = 0;
        // Closing commands_ above gives the relay end of input; this waits for it to exit,
        // retrying when a signal interrupts the wait.
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

void CommitRelay::HoldNextCommitAnswer() {
    Arm('h');
}

void CommitRelay::CutAfterNextCommit() {
    Arm('c');
}

void CommitRelay::Arm(char command) {
    if (write(commands_, &command, 1) != 1) throw std::runtime_error("The relay does not listen");
    // Armed before anything the caller does next reaches it.
    while (Read() != 'A') {
        pollfd wait{reports_, POLLIN, 0};
        if (poll(&wait, 1, 5000) != 1) throw std::runtime_error("The relay did not take the request");
    }
}

int CommitRelay::Held() {
    // Drains every report already sent so that the count is up to date; it does not wait for
    // reports the relay has not sent yet.
    while (Read() != 0) {
    }
    return held_;
}

int CommitRelay::Cut() {
    while (Read() != 0) {
    }
    return cut_;
}

char CommitRelay::Read() {
    char report = 0;
    // With O_NONBLOCK, an empty pipe makes read fail rather than wait, which gives 0 here.
    if (read(reports_, &report, 1) != 1) return 0;
    if (report == 'H') ++held_;
    if (report == 'C') ++cut_;
    return report;
}

} // namespace zorvy::test
