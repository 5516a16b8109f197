#include "platform/display/X11ServerAnswers.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <xcb/xcb.h>

namespace zorvy {

bool X11ServerAnswers(const std::string& display, std::chrono::milliseconds limit) {
    struct TAttempt {
        std::mutex lock;
        std::condition_variable done;
        std::optional<bool> accepted;
    };
    // Shared: the attempt may outlive the wait, on a thread of its own that nobody joins.
    auto attempt = std::make_shared<TAttempt>();
    try {
        std::thread([attempt, display] {
            xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
            const bool accepted = xcb_connection_has_error(connection) == 0;
            xcb_disconnect(connection);
            std::lock_guard guard(attempt->lock);
            attempt->accepted = accepted;
            attempt->done.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return false; // no thread to be had: nothing says the server is there
    }
    std::unique_lock guard(attempt->lock);
    attempt->done.wait_for(guard, limit, [&attempt] { return attempt->accepted.has_value(); });
    return attempt->accepted.value_or(false);
}

} // namespace zorvy
