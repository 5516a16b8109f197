/*
 * Turns SIGHUP, SIGTERM and SIGINT into SDL quit events while a TEndSignalWatch lives. The
 * constructor takes only the signals not ignored, points the shared endPipe at its own pipe and
 * installs a handler that writes one byte there. The watch's thread reads a byte per signal, runs
 * the end hook and pushes SDL_QUIT. The destructor puts back the earlier handlers and pipe end,
 * then closes its write end so the thread's read returns 0 and the join ends.
 */
#include "platform/display/EndSignalWatch.h"

#include "platform/rtl/Exceptions.h"

#include <SDL.h>

#include <atomic>
#include <iterator>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zorvy {
namespace {

constexpr int watchedSignals[] = {SIGHUP, SIGTERM, SIGINT};

// Each watch sets it to its own pipe and gives back the value it found when it ends, so watches of
// successive displays nest.
volatile std::sig_atomic_t endPipe = -1; // the write end the handler reaches
std::atomic<void (*)()> endHook{nullptr};

void OnEndSignal(int) {
    // The write may change errno under the code the signal interrupted.
    const int saved = errno;
    const char byte = 'e';
    [[maybe_unused]] const ssize_t written = write(endPipe, &byte, 1);
    errno = saved;
}

} // namespace

void SetEndSignalHook(void (*hook)()) {
    endHook = hook;
}

TEndSignalWatch::TEndSignalWatch() {
    static_assert(std::size(watchedSignals) == signalCount);
    bool any = false;
    for (int i = 0; i < signalCount; ++i) {
        struct sigaction current {};
        taken_[i] = sigaction(watchedSignals[i], nullptr, &current) == 0 && current.sa_handler != SIG_IGN;
        any = any || taken_[i];
    }
    // Nothing watched: no pipe and no thread, and the destructor then returns at once.
    if (!any) return;
    if (pipe2(pipe_, O_CLOEXEC) != 0)
        throw EOutOfResources(std::string("Cannot watch for the session ending: ") + std::strerror(errno));
    // A full pipe drops a byte, never blocks the handler: the signals already waiting say it all.
    fcntl(pipe_[1], F_SETFL, O_NONBLOCK);
    thread_ = std::thread([this] { Watch(); });
    // Set before the handlers go in, so the first signal already finds this pipe.
    previousPipe_ = endPipe;
    endPipe = pipe_[1];
    struct sigaction action {};
    action.sa_handler = &OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < signalCount; ++i)
        if (taken_[i]) sigaction(watchedSignals[i], &action, &previous_[i]);
}

TEndSignalWatch::~TEndSignalWatch() {
    if (!thread_.joinable()) return;
    // Handlers go back first, so none writes into a pipe about to be closed.
    for (int i = 0; i < signalCount; ++i)
        if (taken_[i]) sigaction(watchedSignals[i], &previous_[i], nullptr);
    endPipe = previousPipe_;
    // The thread reads the end of the pipe and stops.
    close(pipe_[1]);
    thread_.join();
    close(pipe_[0]);
}

void TEndSignalWatch::Watch() const {
    char byte = 0;
    for (;;) {
        const ssize_t got = read(pipe_[0], &byte, 1);
        if (got == 0) return;
        if (got < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Once per byte read: a signal whose byte a full pipe dropped runs no hook.
        if (void (*hook)() = endHook.load()) hook();
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

} // namespace zorvy
