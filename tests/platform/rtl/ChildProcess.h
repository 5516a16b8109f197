#pragma once
// A step run in a child process of its own, for what may not happen in the test's process: acting as
// another user, or ending as the program ends (by _exit, its objects left as a kill would leave them).
#include <functional>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorvy::test {

// Runs step in a forked child, which then ends with _exit, and returns what step returned, or why the
// child could not say it (it hung until an alarm, crashed, or no pipe was to be had).
inline std::string SaidInChild(const std::function<std::string()>& step) {
    int report[2];
    if (pipe(report) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        const std::string said = step();
        (void)!write(report[1], said.data(), said.size());
        _exit(0);
    }
    close(report[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<size_t>(n));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return "the child did not end by itself; it said: " + said;
    return said;
}

} // namespace zorvy::test
