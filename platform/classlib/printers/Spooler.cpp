/*
 * Runs the print system's command-line tools and reads their answers. RunProgram starts a program
 * with one pipe for its output and one for its errors, then waits for it; every other function
 * here is built on it. Listing queues runs lpstat -e and lpstat -d, and ParsePrinterQueues moves
 * the default queue to the front. SpoolPdf runs lp. When lp succeeds, SpoolPdf asks QueuePaused
 * whether the job will wait. When lp fails, it asks DiagnoseSpoolFault for a cause and throws that
 * cause in words, followed by lp's own message. The state questions run in the C locale because
 * their answers are matched against English phrases.
 */
#include "platform/classlib/printers/Spooler.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zorvy {
namespace {

// Joins folder and name with a slash. An empty folder leaves the bare name, which posix_spawnp
// then looks up on PATH.
std::string Tool(const std::string& folder, const char* name) {
    return folder.empty() ? std::string(name) : folder + "/" + name;
}

// The state questions are read in English whatever the user's language.
const std::vector<std::string> PlainLocale{"LC_ALL=C", "LANG=C", "LANGUAGE="};

// Cuts only trailing newlines, carriage returns and spaces, so lp's message is appended without a
// blank tail.
std::string WithoutLineEnds(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

TProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::vector<std::string>& environment) {
    TProgramResult result;
    // The child gets the inherited environment, minus each entry whose name a setting redefines,
    // followed by the settings themselves. Example: with LANG=de_DE inherited and the setting
    // LANG=C, the inherited entry is dropped. An inherited LANG is not dropped by the setting
    // LANGUAGE=, because the character after "LANG" in that setting is 'U', not '='.
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        const std::string_view name = entry.substr(0, entry.find('='));
        const bool replaced =
            std::any_of(environment.begin(), environment.end(), [&](const std::string& setting) {
                return setting.size() > name.size() && setting.compare(0, name.size(), name) == 0 &&
                       setting[name.size()] == '=';
            });
        if (!replaced) envp.push_back(*e);
    }
    // These pointers point into the caller's strings, which stay alive until posix_spawnp has
    // returned.
    for (const std::string& setting : environment)
        envp.push_back(const_cast<char*>(setting.c_str()));
    envp.push_back(nullptr);
    int out[2], err[2];
    // The pipes are close-on-exec, so the child keeps only the copies made on descriptors 1 and 2.
    // A failure here returns exit code -1, the same code as a program that could not be started.
    if (pipe2(out, O_CLOEXEC) != 0) return result;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // Standard input reads from /dev/null, so a tool that asks for input sees end of file instead
    // of waiting.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns an error number rather than setting errno. Its text goes to errors, and
    // exitCode stays -1.
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write ends so that each pipe reaches end of file once the child has
    // closed its own ends.
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        close(out[0]);
        close(err[0]);
        result.errors = std::strerror(spawned);
        return result;
    }
    // Both pipes are drained together, so a program that fills one cannot stall on it.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.output, &result.errors};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // POLLHUP and POLLERR count as readable so that the final read, returning 0, is
            // reached. A slot whose fd is -1 is closed already and is skipped.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    // Retries the wait through signal interruptions until the child's status is collected.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal reports 128 instead of an exit status, so it still counts as a
    // failure wherever a nonzero code is tested.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return result;
}

std::vector<std::string> ParsePrinterQueues(const std::string& queueList, const std::string& defaultLine) {
    auto trimmed = [](std::string s) {
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
        return s;
    };
    std::vector<std::string> queues;
    // Each line is one queue name. Trailing blanks are cut and empty lines skipped, and a last
    // line without a newline is still taken.
    std::size_t from = 0;
    while (from < queueList.size()) {
        std::size_t end = queueList.find('\n', from);
        if (end == std::string::npos) end = queueList.size();
        std::string name = trimmed(queueList.substr(from, end - from));
        if (!name.empty()) queues.push_back(name);
        from = end + 1;
    }
    // "system default destination: NAME" names the queue that goes first.
    const std::string marker = "destination: ";
    if (const std::size_t at = defaultLine.find(marker); at != std::string::npos) {
        const std::string name = trimmed(defaultLine.substr(at + marker.size()));
        // The search starts at index 1 because a default already first needs no move. rotate
        // brings the found queue to the front and shifts the ones before it down by one. Example:
        // {a, b, c} with default c becomes {c, a, b}. A default that is not in the list leaves the
        // order unchanged.
        for (std::size_t i = 1; i < queues.size(); ++i)
            if (queues[i] == name) {
                std::rotate(queues.begin(), queues.begin() + static_cast<std::ptrdiff_t>(i),
                            queues.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                break;
            }
    }
    return queues;
}

std::vector<std::string> ListPrinterQueues(const std::string& toolFolder) {
    const TProgramResult list = RunProgram(Tool(toolFolder, "lpstat"), {"-e"});
    // If the list question fails, there are no queues at all. If only the default question fails,
    // the queues keep lpstat's order.
    if (list.exitCode != 0) return {};
    const TProgramResult def = RunProgram(Tool(toolFolder, "lpstat"), {"-d"});
    return ParsePrinterQueues(list.output, def.exitCode == 0 ? def.output : std::string());
}

std::string SpoolFaultText(TSpoolFault fault, const std::string& queue) {
    // Each known fault has its own text, and the texts about a queue quote its name. Unknown
    // breaks out of the switch to the general refusal text.
    switch (fault) {
    case TSpoolFault::NoTool:
        return "无法启动打印程序 lp。";
    case TSpoolFault::NoScheduler:
        return "打印服务没有运行。";
    case TSpoolFault::NoQueue:
        return "打印机“" + queue + "”不存在。";
    case TSpoolFault::Rejecting:
        return "打印机“" + queue + "”不接受新的打印任务。";
    case TSpoolFault::Unknown:
        break;
    }
    return "打印系统拒绝了打印任务。";
}

bool PrintServiceStopped(const std::string& toolFolder) {
    const TProgramResult scheduler = RunProgram(Tool(toolFolder, "lpstat"), {"-r"}, PlainLocale);
    // True only when lpstat itself succeeded and said the scheduler is not running. An lpstat that
    // cannot start gives exit code -1, and so false.
    return scheduler.exitCode == 0 && scheduler.output.find("not running") != std::string::npos;
}

TSpoolFault DiagnoseSpoolFault(const std::string& toolFolder, const std::string& queue) {
    const std::string lpstat = Tool(toolFolder, "lpstat");
    // lp names a queue missing also when it cannot reach the service at all: that is asked first.
    const TProgramResult scheduler = RunProgram(lpstat, {"-r"}, PlainLocale);
    if (scheduler.exitCode != 0) return TSpoolFault::Unknown;
    if (scheduler.output.find("not running") != std::string::npos) return TSpoolFault::NoScheduler;
    const TProgramResult printer = RunProgram(lpstat, {"-p", queue}, PlainLocale);
    // Any positive exit code from the queue question counts as a missing queue. -1, meaning lpstat
    // did not start, does not count.
    if (printer.exitCode > 0) return TSpoolFault::NoQueue;
    const TProgramResult accepting = RunProgram(lpstat, {"-a", queue}, PlainLocale);
    // The queue counts as rejecting only when lpstat answered and said "not accepting". Every
    // other outcome leaves the cause Unknown.
    if (accepting.exitCode == 0 && accepting.output.find("not accepting") != std::string::npos)
        return TSpoolFault::Rejecting;
    return TSpoolFault::Unknown;
}

bool QueuePaused(const std::string& toolFolder, const std::string& queue) {
    // "printer NAME disabled since ..." for a paused queue, "printer NAME is idle. enabled since ..."
    // for one that prints.
    const TProgramResult r = RunProgram(Tool(toolFolder, "lpstat"), {"-p", queue}, PlainLocale);
    // The match includes the queue's own name, so a disabled line about a different queue does not
    // count.
    return r.exitCode == 0 && r.output.find("printer " + queue + " disabled") != std::string::npos;
}

bool SpoolPdf(const std::string& toolFolder, const std::string& printer, const std::string& title, int copies,
              const std::string& file) {
    std::vector<std::string> args{"-d", printer, "-t", title};
    // Zero or negative copy counts add no -n, leaving the copy count to lp.
    if (copies > 1) {
        args.push_back("-n");
        args.push_back(std::to_string(copies));
    }
    // The file goes last, as a single argument, after the options.
    args.push_back(file);
    const TProgramResult r = RunProgram(Tool(toolFolder, "lp"), args);
    if (r.exitCode == 0) return QueuePaused(toolFolder, printer);
    // An exit code below zero means lp never started, so lpstat is not asked. Any other failure
    // asks lpstat for the cause.
    const TSpoolFault fault = r.exitCode < 0 ? TSpoolFault::NoTool : DiagnoseSpoolFault(toolFolder, printer);
    // lp's error output is used, or its standard output when the error output is empty.
    const std::string said = WithoutLineEnds(r.errors.empty() ? r.output : r.errors);
    throw EInOutError(said.empty() ? SpoolFaultText(fault, printer)
                                   : SpoolFaultText(fault, printer) + "\n" + said);
}

} // namespace zorvy
