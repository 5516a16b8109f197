#include "platform/display/HangUpWatch.h"

#include "platform/rtl/Exceptions.h"

#include <SDL.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zorvy {
namespace {

volatile std::sig_atomic_t hangUpPipe = -1; // the write end the handler reaches

void OnHangUp(int) {
    const int saved = errno;
    const char byte = 'h';
    [[maybe_unused]] const ssize_t written = write(hangUpPipe, &byte, 1);
    errno = saved;
}

} // namespace

THangUpWatch::THangUpWatch() {
    struct sigaction current {};
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
    if (pipe2(pipe_, O_CLOEXEC) != 0)
        throw EOutOfResources(std::string("Cannot watch for the terminal closing: ") + std::strerror(errno));
    // A full pipe drops a byte, never blocks the handler: the hang-ups already waiting say it all.
    fcntl(pipe_[1], F_SETFL, O_NONBLOCK);
    thread_ = std::thread([this] { Watch(); });
    previousPipe_ = hangUpPipe;
    hangUpPipe = pipe_[1];
    struct sigaction action {};
    action.sa_handler = &OnHangUp;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &action, &previous_);
}

THangUpWatch::~THangUpWatch() {
    if (!thread_.joinable()) return;
    sigaction(SIGHUP, &previous_, nullptr);
    hangUpPipe = previousPipe_;
    // The thread reads the end of the pipe and stops.
    close(pipe_[1]);
    thread_.join();
    close(pipe_[0]);
}

void THangUpWatch::Watch() const {
    char byte = 0;
    for (;;) {
        const ssize_t got = read(pipe_[0], &byte, 1);
        if (got == 0) return;
        if (got < 0) {
            if (errno == EINTR) continue;
            return;
        }
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

} // namespace zorvy
