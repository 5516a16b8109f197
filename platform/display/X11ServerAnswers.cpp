#include "platform/display/X11ServerAnswers.h"

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <sys/stat.h>
#include <xcb/xcb.h>

namespace zorvy {

ino_t X11ServerSocket(const std::string& display) {
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos || (colon > 0 && display.compare(0, colon, "unix") != 0)) return 0;
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    struct stat info {};
    if (::stat(("/tmp/.X11-unix/X" + number).c_str(), &info) != 0) return 0;
    return info.st_ino;
}

bool X11ServerAnswers(const std::string& display, ino_t socket, std::chrono::milliseconds limit) {
    if (socket != 0 && X11ServerSocket(display) != socket) return false;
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
            bool accepted = xcb_connection_has_error(connection) == 0;
            // A server on its way out may still take a connection: it must answer a request too.
            if (accepted) {
                xcb_get_input_focus_reply_t* reply =
                    xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
                accepted = reply && xcb_connection_has_error(connection) == 0;
                std::free(reply);
            }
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
