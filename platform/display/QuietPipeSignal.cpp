/*
 * Installs a do-nothing SIGPIPE handler only when the default one is in place, keeping the
 * previous disposition so the destructor restores it only if installing succeeded.
 */
#include "platform/display/QuietPipeSignal.h"

namespace zorvy {

TQuietPipeSignal::TQuietPipeSignal() {
    if (sigaction(SIGPIPE, nullptr, &before_) != 0 || before_.sa_handler != SIG_DFL ||
        (before_.sa_flags & SA_SIGINFO))
        return;
    struct sigaction quiet {};
    // A lambda that captures nothing converts to a plain function pointer, which sa_handler needs.
    quiet.sa_handler = [](int) {};
    sigemptyset(&quiet.sa_mask);
    quiet.sa_flags = SA_RESTART;
    taken_ = sigaction(SIGPIPE, &quiet, nullptr) == 0;
}

TQuietPipeSignal::~TQuietPipeSignal() {
    if (taken_) sigaction(SIGPIPE, &before_, nullptr);
}

} // namespace zorvy
