/*
 * Writes a whole buffer to a non-blocking descriptor by looping over partial writes and waiting
 * with poll whenever the descriptor has no room. SIGPIPE stays masked for the call, and a scope
 * guard restores the mask on every return.
 */
#include "platform/rtl/DeviceWrites.h"

#include "platform/rtl/ScopeGuard.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace zorvy {

int WriteToDevice(int fd, const void* data, std::size_t size) {
    // A pipe whose reader is gone raises SIGPIPE at the write: held back while it runs, and dropped
    // after unless one was already waiting before.
    sigset_t pipeSignal, before, pending;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigpending(&pending);
    const bool waiting = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    const TScopeGuard restoring{[&] {
        if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1 && !waiting) {
            const timespec now{};
            // A zero timeout takes the pending signal without blocking, so restoring the mask on
            // the next line cannot deliver it.
            sigtimedwait(&pipeSignal, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }};
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n > 0) {
            bytes += n;
            size -= static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0) return EIO;
        if (errno == EINTR) continue;
        if (errno != EAGAIN) return errno;
        pollfd ready{fd, POLLOUT, 0};
        // On EAGAIN, wait for room; an EINTR from poll falls through and retries the write.
        const int got = ::poll(&ready, 1, DeviceReaderWait);
        if (got == 0) return ETIMEDOUT;
        if (got < 0 && errno != EINTR) return errno;
    }
    return 0;
}

} // namespace zorvy
