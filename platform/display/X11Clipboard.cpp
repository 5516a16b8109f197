#include "platform/display/X11Clipboard.h"

#include "platform/rtl/Encoding.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zorvy {
namespace {

using TClock = std::chrono::steady_clock;

// One incremental transfer in progress: the requestor deletes the property, we write the next chunk.
struct TTransfer {
    Window requestor;
    Atom property;
    Atom type;
    std::shared_ptr<const std::string> text;
    std::size_t offset = 0;
    TClock::time_point lastStep;
};

// A copy waiting for the serving thread, with the number of the Own call that made it.
struct TOffer {
    std::shared_ptr<const std::string> text;
    std::uint64_t ticket = 0;
};

struct TAtoms {
    Atom clipboard = 0, targets = 0, timestamp = 0, utf8 = 0, textAtom = 0, incr = 0;

    explicit TAtoms(Display* d)
        : clipboard(XInternAtom(d, "CLIPBOARD", False)), targets(XInternAtom(d, "TARGETS", False)),
          timestamp(XInternAtom(d, "TIMESTAMP", False)), utf8(XInternAtom(d, "UTF8_STRING", False)),
          textAtom(XInternAtom(d, "TEXT", False)), incr(XInternAtom(d, "INCR", False)) {}
};

// Waits for the connection to bring more, until deadline; false when the time ran out. Called when a
// look into the queue found nothing, which has read all that had come.
bool WaitReadable(Display* d, TClock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(d), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(std::min<long long>(left, 1000)));
    return true;
}

} // namespace

struct TX11Clipboard::TServer {
    TX11ClipboardLimits limits;
    Display* display = nullptr;
    Window window = 0;
    int wake[2] = {-1, -1};
    std::thread thread;
    std::optional<TAtoms> atoms;
    // Chunks stay within the server's plain request size, which every server takes.
    std::size_t chunk = 0;

    // Shared with the caller's thread.
    mutable std::mutex lock;
    std::condition_variable answered;
    std::optional<TOffer> offered;  // a copy not yet taken by the thread
    std::uint64_t asked = 0;        // Own calls made
    std::uint64_t granted = 0;      // the last Own call the thread answered
    std::uint64_t withdrawn = 0;    // Own calls up to this one gave up waiting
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
        // Idle transfers are looked at often enough to go soon after their limit.
        const int idleCheck = static_cast<int>(std::clamp<long long>(limits.servingIdle.count() / 4, 10, 1000));
        for (;;) {
            // Only what has come so far: a stream of requests must not keep the thread from its caller.
            for (int pending = XPending(display); pending > 0; --pending) {
                XEvent event;
                XNextEvent(display, &event);
                Handle(event);
            }
            XFlush(display);
            const bool more = XEventsQueued(display, QueuedAlready) > 0;
            pollfd fds[2] = {{connection, POLLIN, 0}, {wake[0], POLLIN, 0}};
            poll(fds, 2, more ? 0 : transfers.empty() ? -1 : idleCheck);
            if (fds[1].revents & POLLIN) {
                char bytes[64];
                while (read(wake[0], bytes, sizeof bytes) > 0) {
                }
                std::optional<TOffer> taken;
                {
                    std::lock_guard guard(lock);
                    if (stop) return;
                    taken = std::exchange(offered, std::nullopt);
                }
                if (taken) TakeOffer(*taken);
            }
            DropIdleTransfers();
        }
    }

    void TakeOffer(TOffer& offer) {
        const bool ok = TakeOwnership();
        bool late = false;
        {
            std::lock_guard guard(lock);
            late = offer.ticket <= withdrawn;
            // The caller was told this copy failed: the clipboard keeps what it held, and is let go
            // when that was nothing.
            if (!late) current = ok ? std::move(offer.text) : nullptr;
            if (late && ok && !current) XSetSelectionOwner(display, atoms->clipboard, None, ownedSince);
            grantedOk = ok && !late;
            granted = offer.ticket;
        }
        answered.notify_all();
    }

    // The selection is taken with a real timestamp, got from a property change on our window, so that
    // requests made before we owned it can be told apart.
    bool TakeOwnership() {
        XChangeProperty(display, window, atoms->timestamp, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
        XEvent event;
        XWindowEvent(display, window, PropertyChangeMask, &event);
        ownedSince = event.xproperty.time;
        XSetSelectionOwner(display, atoms->clipboard, window, ownedSince);
        return XGetSelectionOwner(display, atoms->clipboard) == window;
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
            if (XGetSelectionOwner(display, atoms->clipboard) != window) {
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
        // A program that asks again into the same property gave up what it was taking there.
        EndTransfer(request.requestor, property);
        reply.property = Provide(request, property) ? property : None;
        XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    }

    bool Provide(const XSelectionRequestEvent& request, Atom property) {
        const std::shared_ptr<const std::string> text = Current();
        const TAtoms& a = *atoms;
        if (!text || request.selection != a.clipboard) return false;
        if (request.time != CurrentTime && request.time < ownedSince) return false;
        if (request.target == a.targets) {
            const Atom offered[] = {a.targets, a.timestamp, a.utf8, a.textAtom, XA_STRING};
            XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), std::size(offered));
            return true;
        }
        if (request.target == a.timestamp) {
            const long time = static_cast<long>(ownedSince);
            XChangeProperty(display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&time), 1);
            return true;
        }
        if (request.target == XA_STRING) {
            // STRING is Latin-1: a text with other characters has no STRING form.
            std::optional<std::string> latin1 = Utf8ToLatin1(*text);
            if (!latin1) return false;
            return Send(request.requestor, property, XA_STRING,
                        std::make_shared<const std::string>(std::move(*latin1)));
        }
        if (request.target != a.utf8 && request.target != a.textAtom) return false;
        return Send(request.requestor, property, a.utf8, text);
    }

    bool Send(Window requestor, Atom property, Atom type, std::shared_ptr<const std::string> text) {
        if (text->size() <= chunk) {
            XChangeProperty(display, requestor, property, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text->data()), static_cast<int>(text->size()));
            return true;
        }
        // Too large for one request: announce the size, then hand a chunk each time the requestor has
        // taken the one before (by deleting the property).
        XSelectInput(display, requestor, PropertyChangeMask);
        const long size = static_cast<long>(std::min<std::size_t>(text->size(), 0x7FFFFFFF));
        XChangeProperty(display, requestor, property, atoms->incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        transfers.push_back({requestor, property, type, std::move(text), 0, TClock::now()});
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

    void EndTransfer(Window requestor, Atom property) {
        const auto it = std::find_if(transfers.begin(), transfers.end(), [&](const TTransfer& t) {
            return t.requestor == requestor && t.property == property;
        });
        if (it != transfers.end()) Finish(it);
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
            if (now - it->lastStep < limits.servingIdle) {
                ++it;
                continue;
            }
            const auto index = it - transfers.begin();
            Finish(it);
            it = transfers.begin() + index;
        }
    }
};

// The caller's side: a connection and a window of its own, into whose property owners write.
struct TX11Clipboard::TReader {
    TX11ClipboardLimits limits;
    Display* display = nullptr;
    Window window = 0;
    std::optional<TAtoms> atoms;
    Atom property = 0;

    ~TReader() {
        if (!display) return;
        if (window) XDestroyWindow(display, window);
        XCloseDisplay(display);
    }

    using TStatus = TX11ClipboardRead::TStatus;

    TX11ClipboardRead Read() {
        if (XGetSelectionOwner(display, atoms->clipboard) == None) return {};
        TX11ClipboardRead read = Convert(atoms->utf8);
        if (read.status == TStatus::Refused) {
            read = Convert(XA_STRING);
            if (read.status == TStatus::Text) read.text = Latin1ToUtf8(read.text);
        }
        if (read.status == TStatus::Text && !IsValidUtf8(read.text)) read.text = SanitizeUtf8(read.text);
        return read;
    }

    // Asks the owner for target and takes its answer, chunk by chunk when it comes incrementally.
    TX11ClipboardRead Convert(Atom target) {
        Forget();
        XDeleteProperty(display, window, property);
        XConvertSelection(display, atoms->clipboard, target, property, window, CurrentTime);
        XEvent event;
        if (!NextEvent(SelectionNotify, event)) return {TStatus::TimedOut, {}};
        if (event.xselection.property == None) return {TStatus::Refused, {}};
        // Changes seen before the answer came are the owner writing it, not chunks.
        Forget();
        Atom type = None;
        std::string value;
        if (!Take(type, value)) return {TStatus::OutOfMemory, {}};
        if (type != atoms->incr) return {TStatus::Text, std::move(value)};
        std::string whole;
        for (;;) {
            if (!NextChunk()) return {TStatus::TimedOut, {}};
            if (!Take(type, value)) return {TStatus::OutOfMemory, {}};
            if (value.empty()) return {TStatus::Text, std::move(whole)};
            try {
                whole += value;
            } catch (const std::bad_alloc&) {
                XDeleteProperty(display, window, property);
                return {TStatus::OutOfMemory, {}};
            }
        }
    }

    // Takes and deletes the property's whole value (the deletion asks an incremental owner for more).
    bool Take(Atom& type, std::string& value) {
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        value.clear();
        bool ok = true;
        if (XGetWindowProperty(display, window, property, 0, 0x1FFFFFFF, True, AnyPropertyType, &type, &format,
                               &items, &after, &data) == Success &&
            data) {
            try {
                value.assign(reinterpret_cast<const char*>(data), items * static_cast<unsigned long>(format / 8));
            } catch (const std::bad_alloc&) {
                ok = false;
            }
        }
        if (data) XFree(data);
        return ok;
    }

    void Forget() {
        XSync(display, False);
        XEvent event;
        while (XCheckTypedWindowEvent(display, window, PropertyNotify, &event)) {
        }
    }

    bool NextEvent(int type, XEvent& event) {
        const auto deadline = TClock::now() + limits.readingIdle;
        XFlush(display);
        do {
            if (XCheckTypedWindowEvent(display, window, type, &event)) return true;
        } while (WaitReadable(display, deadline));
        return false;
    }

    bool NextChunk() {
        XEvent event;
        const auto deadline = TClock::now() + limits.readingIdle;
        XFlush(display);
        do {
            while (XCheckTypedWindowEvent(display, window, PropertyNotify, &event))
                if (event.xproperty.atom == property && event.xproperty.state == PropertyNewValue) return true;
        } while (WaitReadable(display, deadline));
        return false;
    }
};

std::unique_ptr<TX11Clipboard> TX11Clipboard::Open(TX11ClipboardLimits limits) {
    auto server = std::make_unique<TServer>();
    server->limits = limits;
    server->display = XOpenDisplay(nullptr);
    if (!server->display) return nullptr;
    auto reader = std::make_unique<TReader>();
    reader->limits = limits;
    reader->display = XOpenDisplay(nullptr);
    if (!reader->display) return nullptr;
    if (pipe2(server->wake, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;

    Display* d = server->display;
    server->window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, server->window, PropertyChangeMask);
    server->atoms.emplace(d);
    // The plain largest request, in 4-byte units, less room for the request's own header.
    server->chunk = std::max<std::size_t>(4096, static_cast<std::size_t>(XMaxRequestSize(d)) * 4 - 1024);
    XFlush(d);

    Display* r = reader->display;
    reader->window = XCreateSimpleWindow(r, DefaultRootWindow(r), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(r, reader->window, PropertyChangeMask);
    reader->atoms.emplace(r);
    reader->property = XInternAtom(r, "ZORVY_CLIPBOARD", False);
    XFlush(r);

    TServer* s = server.get();
    server->thread = std::thread([s] { s->Serve(); });
    return std::unique_ptr<TX11Clipboard>(new TX11Clipboard(std::move(server), std::move(reader)));
}

TX11Clipboard::TX11Clipboard(std::unique_ptr<TServer> server, std::unique_ptr<TReader> reader)
    : server_(std::move(server)), reader_(std::move(reader)) {}

TX11Clipboard::~TX11Clipboard() = default;

bool TX11Clipboard::Own(std::string text) {
    TServer& s = *server_;
    std::unique_lock guard(s.lock);
    const std::uint64_t ticket = ++s.asked;
    s.offered = TOffer{std::make_shared<const std::string>(std::move(text)), ticket};
    s.Wake();
    if (s.answered.wait_for(guard, s.limits.ownWait, [&] { return s.granted >= ticket; }))
        return s.granted == ticket && s.grantedOk;
    // Given up: an offer not taken yet goes, one being taken is let go by the thread when it is done.
    if (s.offered && s.offered->ticket == ticket) s.offered.reset();
    s.withdrawn = ticket;
    return false;
}

std::optional<std::string> TX11Clipboard::OwnedText() const {
    const std::shared_ptr<const std::string> text = server_->Current();
    if (!text) return std::nullopt;
    return *text;
}

TX11ClipboardRead TX11Clipboard::Read() {
    if (const std::shared_ptr<const std::string> own = server_->Current())
        return {TX11ClipboardRead::TStatus::Text, *own};
    return reader_->Read();
}

} // namespace zorvy
