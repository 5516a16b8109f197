#include "platform/display/DisplayLoss.h"

#include "platform/display/X11ServerAnswers.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramEnding.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace zorvy {
namespace {

std::atomic<std::string (*)()> noteHook{nullptr};
std::atomic<void (*)()> lossHook{nullptr};
std::atomic<std::thread::id> windowsThread;
std::mutex rememberedLock;
std::string remembered;
std::atomic<bool> ending{false};
std::atomic<int> watchedConnection{-1};
std::mutex watchedSocketLock;
TX11ServerSocket watchedSocket; // the local server's socket while the connection lived

bool Ended(const pollfd& connection) {
    return connection.revents & (POLLRDHUP | POLLHUP | POLLERR);
}

// The windows' state is read on their own thread only; elsewhere the note kept last stands for it.
std::string Note() {
    if (std::this_thread::get_id() == windowsThread) {
        try {
            if (std::string(*note)() = noteHook.load()) return note();
            return {};
        } catch (...) {
        }
    }
    std::lock_guard guard(rememberedLock);
    return remembered;
}

void WriteAll(const std::string& text) {
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n = write(STDERR_FILENO, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

} // namespace

void SetDisplayLossNote(std::string (*note)()) {
    windowsThread = std::this_thread::get_id();
    noteHook = note;
    std::lock_guard guard(rememberedLock);
    remembered.clear();
}

void SetDisplayLossHook(void (*hook)()) {
    lossHook = hook;
}

void RememberDisplayLossNote() {
    std::string note = Note();
    std::lock_guard guard(rememberedLock);
    remembered = std::move(note);
}

bool WatchedConnectionEnds(std::chrono::milliseconds wait) {
    const int connection = watchedConnection;
    if (connection < 0) return false;
    pollfd fd{connection, POLLRDHUP, 0};
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        const int polled = poll(&fd, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (polled > 0) return Ended(fd);
        if (polled == 0 || errno != EINTR) return false;
    }
}

void EndForLostDisplay(const std::string& display) {
    if (ending.exchange(true))
        for (;;)
            pause();
    // Asked at once: a server started anew later (a login screen's) would answer for the one that went.
    TX11ServerSocket socket;
    {
        std::lock_guard guard(watchedSocketLock);
        socket = watchedSocket;
    }
    const bool cut = X11ServerAnswers(display, socket, std::chrono::milliseconds(1000));
    // A save on another thread writing into a file's own bytes ends first, and the program's temporary
    // files go: the exit handlers that would remove them are skipped. A write the disk stopped taking
    // is left as it is, said with where the file's old bytes are.
    const std::vector<TCutWrite> unfinished = PrepareForEnding(std::chrono::seconds(5));
    std::string note = Note();
    for (const TCutWrite& write : unfinished)
        note += (note.empty() ? "" : "；") + write.File + " 没有写完，文件可能已损坏，原来的内容保存在 " +
                write.KeptAside;
    const std::string detail = (note.empty() ? "" : "；" + note) + " —— " + display;
    WriteAll(cut ? "与显示服务器的连接被断开了，程序已退出" + detail +
                       "（the connection to the X display was closed by another program）\n"
                 : "显示服务器断开了，程序已退出" + detail +
                       "（the connection to the X display was lost）\n");
    _exit(1);
}

TDisplayLossWatch::TDisplayLossWatch(int connection, std::string display)
    : connection_(connection), display_(std::move(display)) {
    if (pipe2(stop_, O_CLOEXEC) != 0)
        throw EOutOfResources(std::string("Cannot watch the display connection: ") + std::strerror(errno));
    thread_ = std::thread([this] { Watch(); });
    {
        std::lock_guard guard(watchedSocketLock);
        watchedSocket = X11ServerSocket(display_);
    }
    watchedConnection = connection_;
}

TDisplayLossWatch::~TDisplayLossWatch() {
    watchedConnection = -1;
    close(stop_[1]);
    thread_.join();
    close(stop_[0]);
}

void TDisplayLossWatch::Watch() const {
    // Only the end of the connection is asked for: what the server sends is the display library's to read.
    pollfd fds[2] = {{connection_, POLLRDHUP, 0}, {stop_[0], POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        if (Ended(fds[0])) break;
    }
    if (void (*hook)() = lossHook.load()) hook();
    pollfd stop{stop_[0], POLLIN, 0};
    if (poll(&stop, 1, 1000) != 0) return;
    EndForLostDisplay(display_);
}

} // namespace zorvy
