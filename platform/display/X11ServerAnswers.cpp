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

TX11ServerSocket X11ServerSocket(const std::string& display) {
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos || (colon > 0 && display.compare(0, colon, "unix") != 0)) return {};
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    struct stat info {};
    if (::stat(("/tmp/.X11-unix/X" + number).c_str(), &info) != 0) return {};
    return {info.st_dev, info.st_ino, std::int64_t{info.st_ctim.tv_sec} * 1000000000 + info.st_ctim.tv_nsec};
}

bool X11ServerAnswers(const std::string& display, const TX11ServerSocket& socket,
                      std::chrono::milliseconds limit) {
    if (socket.Inode != 0 && X11ServerSocket(display) != socket) return false;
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
