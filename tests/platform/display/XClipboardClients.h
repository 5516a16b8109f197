#pragma once
// Other programs on the clipboard, for the tests on a real X server: one that pastes step by step (so
// a test can count chunks, give a paste up half way or stall it), and one that holds a text and serves
// it by incremental transfer, or never answers. Each is an X client of its own, written from the
// clipboard conventions, independent of the program's code.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

// Xlib's macros would clash with the test framework's names, so it comes after it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zorvy::test {

// Waits up to wait for an event of that type on w (PropertyNotify: only a new value of property).
inline bool WaitForEvent(Display* d, Window w, int type, XEvent& event, std::chrono::milliseconds wait,
                         Atom property = None) {
    const auto end = std::chrono::steady_clock::now() + wait;
    XFlush(d);
    for (;;) {
        while (XCheckTypedWindowEvent(d, w, type, &event))
            if (type != PropertyNotify ||
                (event.xproperty.atom == property && event.xproperty.state == PropertyNewValue))
                return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        pollfd fd{ConnectionNumber(d), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(std::min<long long>(left, 100)));
    }
}

// A program that pastes, one step at a time, into a window of its own.
class TRequestor {
  public:
    TRequestor() : d_(XOpenDisplay(nullptr)) {
        if (!d_) return;
        window_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(d_, window_, PropertyChangeMask);
    }
    ~TRequestor() {
        if (!d_) return;
        XDestroyWindow(d_, window_);
        XCloseDisplay(d_);
    }
    TRequestor(const TRequestor&) = delete;
    TRequestor& operator=(const TRequestor&) = delete;

    Display* GetDisplay() const { return d_; }
    Atom AtomOf(const char* name) const { return XInternAtom(d_, name, False); }

    struct TValue {
        Atom type = None;
        std::string bytes;
    };

    // Asks the clipboard's owner for target into property; the first value written, or nothing when
    // the owner refused or did not answer within a minute. An incremental answer has the type INCR.
    std::optional<TValue> Ask(Atom target, Atom property) {
        XConvertSelection(d_, AtomOf("CLIPBOARD"), target, property, window_, CurrentTime);
        XEvent event;
        if (!WaitForEvent(d_, window_, SelectionNotify, event, std::chrono::seconds(60))) return std::nullopt;
        if (event.xselection.property == None) return std::nullopt;
        // The owner's writing of the answer was noticed before the answer came: not a chunk.
        XSync(d_, False);
        while (XCheckTypedWindowEvent(d_, window_, PropertyNotify, &event)) {
        }
        return Take(property);
    }

    // The next chunk of an incremental answer, taken (which asks for the one after); nothing when none
    // came within wait.
    std::optional<std::string> NextChunk(Atom property, std::chrono::milliseconds wait = std::chrono::seconds(60)) {
        XEvent event;
        if (!WaitForEvent(d_, window_, PropertyNotify, event, wait, property)) return std::nullopt;
        return Take(property).bytes;
    }

    // Pastes the clipboard whole as target, following an incremental answer to its end; chunks counts
    // the chunks that held something.
    std::optional<std::string> Paste(Atom target, int* chunks = nullptr) {
        const Atom property = AtomOf("ZORVY_TEST_PASTE");
        std::optional<TValue> first = Ask(target, property);
        if (!first) return std::nullopt;
        if (chunks) *chunks = 0;
        if (first->type != AtomOf("INCR")) return std::move(first->bytes);
        std::string whole;
        for (;;) {
            std::optional<std::string> chunk = NextChunk(property);
            if (!chunk) return std::nullopt;
            if (chunk->empty()) return whole;
            whole += *chunk;
            if (chunks) ++*chunks;
        }
    }
    std::optional<std::string> Paste() { return Paste(AtomOf("UTF8_STRING")); }

    // The clipboard's targets, by name.
    std::vector<std::string> Targets() {
        std::vector<std::string> names;
        const std::optional<TValue> value = Ask(AtomOf("TARGETS"), AtomOf("ZORVY_TEST_TARGETS"));
        if (!value || value->type != XA_ATOM) return names;
        std::vector<Atom> atoms(value->bytes.size() / sizeof(Atom));
        std::copy(value->bytes.begin(), value->bytes.begin() + static_cast<long>(atoms.size() * sizeof(Atom)),
                  reinterpret_cast<char*>(atoms.data()));
        for (Atom a : atoms) {
            char* name = XGetAtomName(d_, a);
            names.emplace_back(name ? name : "");
            if (name) XFree(name);
        }
        return names;
    }

    Window Owner() { return XGetSelectionOwner(d_, AtomOf("CLIPBOARD")); }

  private:
    TValue Take(Atom property) {
        TValue value;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d_, window_, property, 0, 0x1FFFFFFF, True, AnyPropertyType, &value.type, &format,
                               &items, &after, &data) == Success &&
            data) {
            // Xlib hands 32-bit items as longs.
            const unsigned long size = format == 32 ? sizeof(long) : static_cast<unsigned long>(format / 8);
            value.bytes.assign(reinterpret_cast<const char*>(data), items * size);
        }
        if (data) XFree(data);
        return value;
    }

    Display* d_;
    Window window_ = 0;
};

// Another program holding the clipboard with a text, served from a thread of its own as UTF8_STRING
// (or only as STRING), in chunks of chunkSize when it is larger; a silent owner never answers.
class TSelectionOwner {
  public:
    enum class TKind { Utf8, StringOnly, Silent };

    TSelectionOwner(std::string text, TKind kind = TKind::Utf8, std::size_t chunkSize = 256 * 1024)
        : text_(std::move(text)), kind_(kind), chunk_(chunkSize), d_(XOpenDisplay(nullptr)) {
        if (!d_ || pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) return;
        window_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
        clipboard_ = XInternAtom(d_, "CLIPBOARD", False);
        XSetSelectionOwner(d_, clipboard_, window_, CurrentTime);
        owns_ = XGetSelectionOwner(d_, clipboard_) == window_;
        thread_ = std::thread([this] { Serve(); });
    }
    ~TSelectionOwner() {
        if (thread_.joinable()) {
            stop_ = true;
            [[maybe_unused]] const ssize_t written = write(wake_[1], "x", 1);
            thread_.join();
        }
        for (int fd : wake_)
            if (fd >= 0) close(fd);
        if (d_) XCloseDisplay(d_);
    }
    TSelectionOwner(const TSelectionOwner&) = delete;
    TSelectionOwner& operator=(const TSelectionOwner&) = delete;

    bool Owns() const { return owns_; }
    Window GetWindow() const { return window_; }
    // Whether another client took the clipboard from it.
    bool Cleared() const { return cleared_; }

  private:
    struct TTransfer {
        Window requestor;
        Atom property;
        std::size_t offset;
    };

    void Serve() {
        const Atom utf8 = XInternAtom(d_, "UTF8_STRING", False), incr = XInternAtom(d_, "INCR", False),
                   targets = XInternAtom(d_, "TARGETS", False);
        const Atom type = kind_ == TKind::StringOnly ? XA_STRING : utf8;
        std::vector<TTransfer> transfers;
        while (!stop_) {
            while (XPending(d_)) {
                XEvent e;
                XNextEvent(d_, &e);
                if (e.type == SelectionClear) cleared_ = true;
                if (e.type == PropertyNotify && e.xproperty.state == PropertyDelete) {
                    auto it = std::find_if(transfers.begin(), transfers.end(), [&](const TTransfer& t) {
                        return t.requestor == e.xproperty.window && t.property == e.xproperty.atom;
                    });
                    if (it == transfers.end()) continue;
                    const std::size_t count = std::min(chunk_, text_.size() - it->offset);
                    XChangeProperty(d_, it->requestor, it->property, type, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(text_.data() + it->offset),
                                    static_cast<int>(count));
                    it->offset += count;
                    if (count == 0) transfers.erase(it);
                }
                if (e.type != SelectionRequest || kind_ == TKind::Silent) continue;
                const XSelectionRequestEvent& r = e.xselectionrequest;
                XSelectionEvent reply{};
                reply.type = SelectionNotify;
                reply.requestor = r.requestor;
                reply.selection = r.selection;
                reply.target = r.target;
                reply.time = r.time;
                reply.property = r.property;
                if (r.target == targets) {
                    const Atom list[] = {targets, type};
                    XChangeProperty(d_, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(list), 2);
                } else if (r.target != type) {
                    reply.property = None;
                } else if (text_.size() <= chunk_) {
                    XChangeProperty(d_, r.requestor, r.property, type, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(text_.data()),
                                    static_cast<int>(text_.size()));
                } else {
                    XSelectInput(d_, r.requestor, PropertyChangeMask);
                    const long size = static_cast<long>(text_.size());
                    XChangeProperty(d_, r.requestor, r.property, incr, 32, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(&size), 1);
                    transfers.push_back({r.requestor, r.property, 0});
                }
                XSendEvent(d_, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
            }
            XFlush(d_);
            // Writing may have read events into the queue, where the connection shows nothing more.
            const bool queued = XEventsQueued(d_, QueuedAlready) > 0;
            pollfd fds[2] = {{ConnectionNumber(d_), POLLIN, 0}, {wake_[0], POLLIN, 0}};
            poll(fds, 2, queued ? 0 : 1000);
        }
    }

    std::string text_;
    TKind kind_;
    std::size_t chunk_;
    Display* d_;
    Window window_ = 0;
    Atom clipboard_ = 0;
    bool owns_ = false;
    int wake_[2] = {-1, -1};
    std::atomic<bool> stop_{false};
    std::atomic<bool> cleared_{false};
    std::thread thread_;
};

} // namespace zorvy::test
