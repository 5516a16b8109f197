#include "platform/display/X11Clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zorvy {
namespace {

using TClock = std::chrono::steady_clock;

// A paste that stops taking chunks (its program hung or went) is given up after this long.
constexpr auto TransferIdleLimit = std::chrono::seconds(30);
// How long Own waits for the serving thread to take the clipboard.
constexpr auto OwnWait = std::chrono::seconds(5);

// One incremental transfer in progress: the requestor deletes the property, we write the next chunk.
struct TTransfer {
    Window requestor;
    Atom property;
    Atom type;
    std::shared_ptr<const std::string> text;
    std::size_t offset = 0;
    TClock::time_point lastStep;
};

} // namespace

struct TX11Clipboard::TServer {
    Display* display = nullptr;
    Window window = 0;
    int wake[2] = {-1, -1};
    std::thread thread;

    Atom clipboard = 0, targets = 0, timestamp = 0, utf8 = 0, textAtom = 0, incr = 0;
    // Chunks stay within the server's plain request size, which every server takes.
    std::size_t chunk = 0;

    // Shared with the caller's thread.
    mutable std::mutex lock;
    std::condition_variable answered;
    std::shared_ptr<const std::string> offered; // text waiting to be taken
    std::uint64_t asked = 0, granted = 0;       // Own calls made and answered
    bool grantedOk = false;
    bool stop = false;
    std::shared_ptr<const std::string> current; // the text while the clipboard is ours

    // The serving thread's own.
    Time ownedSince = CurrentTime;
    std::vector<TTransfer> transfers;

    ~TServer() {
        if (thread.joinable()) {
            {
                std::lock_guard guard(lock);
                stop = true;
            }
            Wake();
            thread.join();
        }
        if (display) {
            if (window) XDestroyWindow(display, window);
            XCloseDisplay(display);
        }
        for (int fd : wake)
            if (fd >= 0) close(fd);
    }

    void Wake() const {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(wake[1], &byte, 1);
    }

    void Serve() {
        const int connection = ConnectionNumber(display);
        for (;;) {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                Handle(event);
            }
            XFlush(display);
            pollfd fds[2] = {{connection, POLLIN, 0}, {wake[0], POLLIN, 0}};
            poll(fds, 2, transfers.empty() ? -1 : 1000);
            if (fds[1].revents & POLLIN) {
                char bytes[64];
                while (read(wake[0], bytes, sizeof bytes) > 0) {
                }
                std::shared_ptr<const std::string> taken;
                {
                    std::lock_guard guard(lock);
                    if (stop) return;
                    if (asked == granted) continue;
                    taken = std::move(offered);
                }
                const bool ok = TakeOwnership();
                {
                    std::lock_guard guard(lock);
                    current = ok ? std::move(taken) : nullptr;
                    grantedOk = ok;
                    granted = asked;
                }
                answered.notify_all();
            }
            DropIdleTransfers();
        }
    }

    // The selection is taken with a real timestamp, got from a property change on our window, so that
    // requests made before we owned it can be told apart.
    bool TakeOwnership() {
        XChangeProperty(display, window, timestamp, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
        XEvent event;
        XWindowEvent(display, window, PropertyChangeMask, &event);
        ownedSince = event.xproperty.time;
        XSetSelectionOwner(display, clipboard, window, ownedSince);
        return XGetSelectionOwner(display, clipboard) == window;
    }

    std::shared_ptr<const std::string> Current() const {
        std::lock_guard guard(lock);
        return current;
    }

    void Handle(const XEvent& event) {
        switch (event.type) {
        case SelectionRequest:
            Answer(event.xselectionrequest);
            break;
        case SelectionClear:
            // Another program took the clipboard; transfers already started still finish.
            if (XGetSelectionOwner(display, clipboard) != window) {
                std::lock_guard guard(lock);
                current = nullptr;
            }
            break;
        case PropertyNotify:
            if (event.xproperty.state == PropertyDelete) Continue(event.xproperty.window, event.xproperty.atom);
            break;
        default:
            break;
        }
    }

    void Answer(const XSelectionRequestEvent& request) {
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = request.display;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        // Obsolete requestors name no property: the target's name serves as one.
        const Atom property = request.property != None ? request.property : request.target;
        reply.property = Provide(request, property) ? property : None;
        XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    }

    bool Provide(const XSelectionRequestEvent& request, Atom property) {
        const std::shared_ptr<const std::string> text = Current();
        if (!text || request.selection != clipboard) return false;
        if (request.time != CurrentTime && request.time < ownedSince) return false;
        if (request.target == targets) {
            const Atom offered[] = {targets, timestamp, utf8, textAtom, XA_STRING};
            XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), std::size(offered));
            return true;
        }
        if (request.target == timestamp) {
            const long time = static_cast<long>(ownedSince);
            XChangeProperty(display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&time), 1);
            return true;
        }
        if (request.target != utf8 && request.target != textAtom && request.target != XA_STRING) return false;
        const Atom type = request.target == textAtom ? utf8 : request.target;
        if (text->size() <= chunk) {
            XChangeProperty(display, request.requestor, property, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text->data()), static_cast<int>(text->size()));
            return true;
        }
        // Too large for one request: announce the size, then hand a chunk each time the requestor has
        // taken the one before (by deleting the property).
        XSelectInput(display, request.requestor, PropertyChangeMask);
        const long size = static_cast<long>(std::min<std::size_t>(text->size(), 0x7FFFFFFF));
        XChangeProperty(display, request.requestor, property, incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        transfers.push_back({request.requestor, property, type, text, 0, TClock::now()});
        return true;
    }

    void Continue(Window requestor, Atom property) {
        const auto it = std::find_if(transfers.begin(), transfers.end(), [&](const TTransfer& t) {
            return t.requestor == requestor && t.property == property;
        });
        if (it == transfers.end()) return;
        const std::size_t count = std::min(chunk, it->text->size() - it->offset);
        XChangeProperty(display, requestor, property, it->type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(it->text->data() + it->offset),
                        static_cast<int>(count));
        it->offset += count;
        it->lastStep = TClock::now();
        // The empty chunk written last tells the requestor the text is complete.
        if (count == 0) Finish(it);
    }

    void Finish(std::vector<TTransfer>::iterator it) {
        const Window requestor = it->requestor;
        transfers.erase(it);
        const bool more = std::any_of(transfers.begin(), transfers.end(),
                                      [&](const TTransfer& t) { return t.requestor == requestor; });
        if (!more) XSelectInput(display, requestor, NoEventMask);
    }

    void DropIdleTransfers() {
        const auto now = TClock::now();
        for (auto it = transfers.begin(); it != transfers.end();) {
            if (now - it->lastStep < TransferIdleLimit) {
                ++it;
                continue;
            }
            const auto index = it - transfers.begin();
            Finish(it);
            it = transfers.begin() + index;
        }
    }

};

std::unique_ptr<TX11Clipboard> TX11Clipboard::Open() {
    auto server = std::make_unique<TServer>();
    server->display = XOpenDisplay(nullptr);
    if (!server->display) return nullptr;
    Display* d = server->display;
    if (pipe2(server->wake, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
    server->window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, server->window, PropertyChangeMask);
    server->clipboard = XInternAtom(d, "CLIPBOARD", False);
    server->targets = XInternAtom(d, "TARGETS", False);
    server->timestamp = XInternAtom(d, "TIMESTAMP", False);
    server->utf8 = XInternAtom(d, "UTF8_STRING", False);
    server->textAtom = XInternAtom(d, "TEXT", False);
    server->incr = XInternAtom(d, "INCR", False);
    // The plain largest request, in 4-byte units, less room for the request's own header.
    server->chunk = std::max<std::size_t>(4096, static_cast<std::size_t>(XMaxRequestSize(d)) * 4 - 1024);
    XFlush(d);
    TServer* s = server.get();
    server->thread = std::thread([s] { s->Serve(); });
    return std::unique_ptr<TX11Clipboard>(new TX11Clipboard(std::move(server)));
}

TX11Clipboard::TX11Clipboard(std::unique_ptr<TServer> server) : server_(std::move(server)) {}

TX11Clipboard::~TX11Clipboard() = default;

bool TX11Clipboard::Own(std::string text) {
    TServer& s = *server_;
    std::unique_lock guard(s.lock);
    s.offered = std::make_shared<const std::string>(std::move(text));
    const std::uint64_t ticket = ++s.asked;
    s.Wake();
    if (!s.answered.wait_for(guard, OwnWait, [&] { return s.granted >= ticket; })) return false;
    return s.granted == ticket && s.grantedOk;
}

std::optional<std::string> TX11Clipboard::OwnedText() const {
    const std::shared_ptr<const std::string> text = server_->Current();
    if (!text) return std::nullopt;
    return *text;
}

} // namespace zorvy
