/*
 * Runs a private cupsd for the printing tests. It finds cupsd, lpadmin and the CUPS filter folder,
 * writes the scheduler's configuration into a temporary folder, launches it on a free loopback
 * port and adds one queue whose device is a file. The constructor's order matters: files are
 * written first, Launch is tried up to five times with a new port each time, CUPS_SERVER is saved
 * and then pointed at the scheduler, and only then does lpadmin make the queue and its default.
 * Stop ends the scheduler's whole process group, and Release also puts CUPS_SERVER back. The later
 * calls read the page log or run the CUPS tools, with their output kept in files under the
 * folder's log directory.
 */
#include "tests/support/CupsServer.h"

#include "platform/rtl/ScopeGuard.h"
#include "tests/support/FreePort.h"
#include "tests/support/TempFolder.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

// Passed to posix_spawn so that each tool inherits the CUPS_SERVER the constructor set.
extern char** environ;

namespace zorvy::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Generous: a loaded two-core machine running the sanitized suite starts cupsd in well under a second.
constexpr std::chrono::seconds StartTimeout{60};
// WaitForJob polls the page log this long before it throws.
constexpr std::chrono::seconds JobTimeout{60};

// The queue's driver: documents reach the file as they were sent, through the plain copying filter CUPS
// ships (it only unpacks compressed jobs).
constexpr const char* Ppd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ZORVYPDF.PPD"
*Manufacturer: "Zorvy"
*Product: "(Zorvy test queue)"
*ModelName: "Zorvy test queue"
*ShortNickName: "Zorvy test queue"
*NickName: "Zorvy test queue"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*cupsFilter2: "application/pdf application/vnd.cups-raw 0 gziptoany"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4: ""
*CloseUI: *PageSize
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
*DefaultImageableArea: A4
*ImageableArea A4: "0 0 595 842"
)ppd";

// The program on the PATH, or in the administrator's folders an ordinary user's PATH leaves out.
std::string FindProgram(const std::string& name) {
    // The PATH entries are tried first, in order, then the sbin folders; empty PATH entries are
    // skipped. The first executable wins, and an empty result becomes an error in the caller.
    std::vector<std::string> folders;
    if (const char* path = std::getenv("PATH")) {
        std::stringstream in(path);
        for (std::string folder; std::getline(in, folder, ':');)
            if (!folder.empty()) folders.push_back(folder);
    }
    for (const char* folder : {"/usr/local/sbin", "/usr/sbin", "/sbin"})
        folders.emplace_back(folder);
    for (const std::string& folder : folders) {
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

std::string FindServerBin() {
    // A folder counts as ServerBin only when it holds the gziptoany filter that the PPD's
    // cupsFilter2 line names.
    for (const char* folder : {"/usr/lib/cups", "/usr/libexec/cups", "/usr/local/lib/cups", "/usr/local/libexec/cups"})
        if (access((std::string(folder) + "/filter/gziptoany").c_str(), X_OK) == 0) return folder;
    return {};
}

// Runs argv with its output and errors going to log; its exit code, -1 when it did not start.
int Run(const std::vector<std::string>& argv, const std::string& log) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input comes from /dev/null; standard output truncates the log, and standard error
    // is duplicated onto it, so the log holds both streams of this run only.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    // Unlike posix_spawnp, this does not search PATH, so args[0] must be a path such as
    // FindProgram returns; an empty program fails here and gives -1.
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A tool killed by a signal also gives -1, which every caller treats as failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A connect to the loopback port succeeds once cupsd is listening; the socket is closed at once.
bool Accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return connected;
}

} // namespace

CupsServer::CupsServer() {
    const std::string cupsd = FindProgram("cupsd");
    const std::string lpadmin = FindProgram("lpadmin");
    const std::string serverBin = FindServerBin();
    if (cupsd.empty()) throw std::runtime_error("CUPS is not installed: no cupsd (run scripts/setup.sh)");
    if (lpadmin.empty()) throw std::runtime_error("The CUPS tools are not installed: no lpadmin (run scripts/setup.sh)");
    if (serverBin.empty())
        throw std::runtime_error("CUPS's gziptoany filter is not installed (run scripts/setup.sh)");

    folder_ = std::make_unique<TempFolder>("zorvy-cups");
    const std::string root = folder_->Path();
    // Run as root, cupsd runs its filters as the "lp" user, who must reach the spooled files.
    if (geteuid() == 0) chmod(root.c_str(), 0755);
    for (const char* sub : {"spool", "cache", "state", "tmp", "log", "out"})
        fs::create_directory(root + "/" + sub);
    std::ofstream(root + "/cups-files.conf") << "ServerRoot " << root << "\n"
                                             << "ServerBin " << serverBin << "\n"
                                             << "StateDir " << root << "/state\n"
                                             << "CacheDir " << root << "/cache\n"
                                             << "RequestRoot " << root << "/spool\n"
                                             << "TempDir " << root << "/tmp\n"
                                             << "AccessLog " << root << "/log/access_log\n"
                                             << "ErrorLog " << root << "/log/error_log\n"
                                             << "PageLog " << root << "/log/page_log\n"
                                             << "Printcap " << root << "/printcap\n"
                                             << "FileDevice Yes\n";
    std::ofstream(root + "/zorvy.ppd") << Ppd;

    // The loop stops as soon as a Launch leaves pid_ set. Each attempt picks a fresh port and
    // rewrites cupsd.conf, since another process may take a port between picking it and cupsd
    // binding it.
    for (int attempt = 0; attempt < 5 && pid_ < 0; ++attempt) {
        port_ = FreeLoopbackPort();
        // Anyone may do anything: only this test's processes reach a loopback port it just picked.
        std::ofstream(root + "/cupsd.conf") << "Listen 127.0.0.1:" << port_ << "\n"
                                            << "LogLevel info\n"
                                            << "Browsing No\n"
                                            << "WebInterface No\n"
                                            << "DefaultAuthType None\n"
                                            << "PageLogFormat %j %P %{job-name}\n"
                                            << "<Policy default>\n"
                                            << "  JobPrivateAccess all\n"
                                            << "  JobPrivateValues none\n"
                                            << "  SubscriptionPrivateAccess all\n"
                                            << "  SubscriptionPrivateValues none\n"
                                            << "  <Limit All>\n"
                                            << "    Order allow,deny\n"
                                            << "    Allow all\n"
                                            << "  </Limit>\n"
                                            << "</Policy>\n";
        // Launch may return false with pid_ still holding an already reaped child; resetting it
        // keeps the loop going and keeps Stop from signalling that id's process group later.
        if (!Launch()) pid_ = -1;
    }
    // Log shows cupsd's own output and error_log from the last attempt.
    if (pid_ < 0) throw std::runtime_error("cupsd did not start:\n" + Log());
    // The old value is saved before the setenv below so that Release can restore it, or unset the
    // variable when there was none.
    if (const char* server = std::getenv("CUPS_SERVER")) previousServer_ = server;
    // A constructor that raises runs no destructor: every way out of the rest stops the scheduler here.
    TScopeGuard stopOnFailure{[this] { Release(); }};
    setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(port_)).c_str(), 1);
    const std::string adminLog = root + "/log/lpadmin";
    // Both runs share adminLog, so on failure it holds only the last run's output. -E with -p
    // enables the queue, and -d makes it the default destination.
    if (Run({lpadmin, "-p", QueueName(), "-v", "file:" + root + "/out/printed.pdf", "-P", root + "/zorvy.ppd",
             "-E"},
            adminLog) != 0 ||
        Run({lpadmin, "-d", QueueName()}, adminLog) != 0)
        throw std::runtime_error("lpadmin could not make the test queue:\n" + ReadWholeFile(adminLog) + Log());
    // Reached only when both lpadmin runs returned 0; the scheduler then stays up until the
    // destructor.
    stopOnFailure.Dismiss();
}

CupsServer::~CupsServer() {
    Release();
}

void CupsServer::Release() {
    Stop();
    if (previousServer_)
        setenv("CUPS_SERVER", previousServer_->c_str(), 1);
    else
        unsetenv("CUPS_SERVER");
}

bool CupsServer::Launch() {
    const std::string root = folder_->Path();
    const std::string cupsd = FindProgram("cupsd");
    const std::string conf = root + "/cupsd.conf";
    const std::string files = root + "/cups-files.conf";
    const std::string output = root + "/log/cupsd.out";
    const char* argv[] = {cupsd.c_str(), "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        // A process group of its own, so that the filters it starts go with it; it also goes when the
        // test process dies without its destructor, and never holds the test's output open.
        setpgid(0, 0);
        // If the test process dies, cupsd gets SIGTERM. The getppid check covers a parent that
        // died before prctl took effect.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        execv(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    // Set in both the parent and the child, so the group exists whichever runs first; Stop's kill
    // of -pid_ relies on it.
    setpgid(pid_, pid_);
    // Polls every 20 ms, for at most StartTimeout.
    for (const auto deadline = Clock::now() + StartTimeout; Clock::now() < deadline;) {
        int status = 0;
        // pid_ is left holding the reaped child; the constructor clears it.
        if (waitpid(pid_, &status, WNOHANG) == pid_) return false; // it gave up, the port taken perhaps
        if (Accepts(port_)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Stop kills the group and reaps cupsd on timeout, and sets pid_ to -1.
    Stop();
    return false;
}

void CupsServer::Stop() {
    if (pid_ <= 0) return;
    // A negative pid signals the whole group, so the filters cupsd started get SIGTERM too.
    kill(-pid_, SIGTERM);
    siginfo_t info{};
    bool exited = false;
    for (const auto deadline = Clock::now() + std::chrono::seconds(10); !exited && Clock::now() < deadline;) {
        info.si_pid = 0;
        // WNOWAIT leaves cupsd unreaped, so its pid and group id stay reserved until the SIGKILL
        // below. The loop allows 10 s for an orderly exit.
        exited = waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_;
        if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // While cupsd is unreaped its group cannot be reused: whatever it left running goes now.
    kill(-pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    // After this, Stop does nothing, so StopScheduler followed by the destructor stops the
    // scheduler only once.
    pid_ = -1;
}

std::string CupsServer::Log() const {
    const std::string root = folder_->Path();
    // cupsd.out holds what cupsd printed before its error log was open; both are returned one
    // after the other.
    return ReadWholeFile(root + "/log/cupsd.out") + ReadWholeFile(root + "/log/error_log");
}

CupsServer::Job CupsServer::WaitForJob() const {
    const std::string root = folder_->Path();
    // The scheduler notes "JOB-ID total TITLE" in its page log once the job is done.
    for (const auto deadline = Clock::now() + JobTimeout; Clock::now() < deadline;) {
        std::stringstream log(ReadWholeFile(root + "/log/page_log"));
        for (std::string line; std::getline(log, line);)
            if (line.rfind("1 total ", 0) == 0) return {line.substr(8), root + "/out/printed.pdf"};
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The message gives the scheduler's logs, read at the moment of timeout.
    throw std::runtime_error("The test queue printed nothing within a minute:\n" + Log());
}

int CupsServer::WaitingJobs() const {
    // lpstat -o lists one line per job not yet completed.
    const std::string list = FindProgram("lpstat");
    const std::string log = folder_->Path() + "/log/lpstat";
    // If lpstat is missing, FindProgram gives an empty path, Run returns -1 and this throws.
    if (Run({list, "-o", CupsServer::QueueName()}, log) != 0)
        throw std::runtime_error("lpstat -o failed:\n" + ReadWholeFile(log));
    std::stringstream out(ReadWholeFile(log));
    int jobs = 0;
    for (std::string line; std::getline(out, line);)
        if (line.rfind(QueueName() + "-", 0) == 0) ++jobs;
    return jobs;
}

void CupsServer::Admin(const std::string& tool, const std::vector<std::string>& args) {
    const std::string program = FindProgram(tool);
    // The tool is looked up on each call; when it is missing, the error names it.
    if (program.empty()) throw std::runtime_error("The CUPS tools are not installed: no " + tool);
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    // One log per tool name, overwritten by each run, so an error shows only the failing run's
    // output.
    const std::string log = folder_->Path() + "/log/" + tool;
    if (Run(argv, log) != 0) throw std::runtime_error(tool + " failed:\n" + ReadWholeFile(log));
}

void CupsServer::PauseQueue() {
    // cupsdisable stops the queue printing; the header says it still takes jobs, which WaitingJobs
    // then counts.
    Admin("cupsdisable", {QueueName()});
}

void CupsServer::ResumeQueue() {
    Admin("cupsenable", {QueueName()});
}

void CupsServer::DeleteQueue() {
    // lpadmin -x removes the queue; QueueName stays the same, so later calls still name the
    // deleted queue.
    Admin("lpadmin", {"-x", QueueName()});
}

} // namespace zorvy::test
