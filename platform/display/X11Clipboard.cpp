#include "platform/display/X11Clipboard.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/ScopeGuard.h"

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

// One copy of the program's: the text, and its Latin-1 form, made by the serving thread at the first
// request for STRING and shared by every transfer after (nullptr inside: the text has none).
struct TCopy {
    std::shared_ptr<const std::string> text;
    std::optional<std::shared_ptr<const std::string>> latin1;
};

// A copy waiting for the serving thread, with the number of the Own call that made it.
struct TOffer {
    std::shared_ptr<TCopy> copy;
    std::uint64_t ticket = 0;
};

struct TAtoms {
    Atom clipboard = 0, targets = 0, timestamp = 0, utf8 = 0, textAtom = 0, incr = 0;

    explicit TAtoms(Display* d)
        : clipboard(XInternAtom(d, "CLIPBOARD", False)), targets(XInternAtom(d, "TARGETS", False)),
          timestamp(XInternAtom(d, "TIMESTAMP", False)), utf8(XInternAtom(d, "UTF8_STRING", False)),
          textAtom(XInternAtom(d, "TEXT", False)), incr(XInternAtom(d, "INCR", False)) {}
};

// A display that went away is the program's main connection to report, with the program's usual end,
// from its main thread: the clipboard's connections, one of them on a thread of its own, end nothing.
// The handler for a lost display is the process's; the one before ours (the display library's) still
// answers for every other connection.
std::mutex quietLock;
std::vector<Display*> quietDisplays;
XIOErrorHandler previousIOError = nullptr;

int OnIOError(Display* display) {
    {
        std::lock_guard guard(quietLock);
        if (std::find(quietDisplays.begin(), quietDisplays.end(), display) != quietDisplays.end()) return 0;
    }
    return previousIOError ? previousIOError(display) : 0;
}

void KeepQuietWhenLost(Display* display) {
    static std::once_flag installed;
    std::call_once(installed, [] { previousIOError = XSetIOErrorHandler(&OnIOError); });
    XSetIOErrorExitHandler(display, [](Display*, void*) {}, nullptr);
    std::lock_guard guard(quietLock);
    quietDisplays.push_back(display);
}

void CloseQuietly(Display* display) {
    {
        std::lock_guard guard(quietLock);
        std::erase(quietDisplays, display);
    }
    XCloseDisplay(display);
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
    std::shared_ptr<TCopy> current; // the copy while the clipboard is ours (its latin1: the thread's own)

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
            CloseQuietly(display);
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
            // Only what has come so far, and the caller looked at between requests: a stream of
            // requests must not keep a copy waiting.
            for (int pending = XPending(display); pending > 0; --pending) {
                XEvent event;
                XNextEvent(display, &event);
                Handle(event);
                if (!TakeWaitingOffer()) return;
            }
            XFlush(display);
            const bool more = XEventsQueued(display, QueuedAlready) > 0;
            pollfd fds[2] = {{connection, POLLIN, 0}, {wake[0], POLLIN, 0}};
            poll(fds, 2, more ? 0 : transfers.empty() ? -1 : idleCheck);
            // The server went away: what the program does then is up to its main connection.
            if (fds[0].revents & (POLLHUP | POLLERR)) return;
            if (fds[1].revents & POLLIN) {
                char bytes[64];
                while (read(wake[0], bytes, sizeof bytes) > 0) {
                }
            }
            if (!TakeWaitingOffer()) return;
            DropIdleTransfers();
        }
    }

    // False when the thread is to stop.
    bool TakeWaitingOffer() {
        std::optional<TOffer> taken;
        {
            std::lock_guard guard(lock);
            if (stop) return false;
            taken = std::exchange(offered, std::nullopt);
        }
        if (taken) TakeOffer(*taken);
        return true;
    }

    void TakeOffer(TOffer& offer) {
        const Time time = ServerTime();
        // The wait for the time is where a grabbed server holds the thread. A copy the caller gave up
        // meanwhile is not made: the clipboard keeps what it held, whoever holds it.
        bool late = false;
        {
            std::lock_guard guard(lock);
            late = offer.ticket <= withdrawn;
            if (late) granted = std::max(granted, offer.ticket);
        }
        if (late) {
            answered.notify_all();
            return;
        }
        const bool heldBefore = XGetSelectionOwner(display, atoms->clipboard) == window;
        XSetSelectionOwner(display, atoms->clipboard, window, time);
        const bool ok = XGetSelectionOwner(display, atoms->clipboard) == window;
        {
            std::lock_guard guard(lock);
            late = offer.ticket <= withdrawn;
            if (ok) ownedSince = time;
            if (!late) {
                current = ok ? std::move(offer.copy) : nullptr;
            } else if (ok && !(heldBefore && current)) {
                // Granted after the caller was told the copy failed, and nothing of ours to hold: let
                // go at once rather than own the clipboard with nothing.
                XSetSelectionOwner(display, atoms->clipboard, None, time);
                current = nullptr;
            }
            grantedOk = ok && !late;
            granted = offer.ticket;
        }
        answered.notify_all();
    }

    // The selection is taken with a real timestamp, got from a property change on our window, so that
    // requests made before we owned it can be told apart.
    Time ServerTime() {
        XChangeProperty(display, window, atoms->timestamp, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
        XEvent event;
        XWindowEvent(display, window, PropertyChangeMask, &event);
        return event.xproperty.time;
    }

    std::shared_ptr<TCopy> Current() const {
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
        const std::shared_ptr<TCopy> copy = Current();
        const TAtoms& a = *atoms;
        if (!copy || request.selection != a.clipboard) return false;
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
            if (!copy->latin1) {
                std::optional<std::string> latin1 = Utf8ToLatin1(*copy->text);
                copy->latin1 = latin1 ? std::make_shared<const std::string>(std::move(*latin1)) : nullptr;
            }
            if (!*copy->latin1) return false;
            return Send(request.requestor, property, XA_STRING, *copy->latin1);
        }
        if (request.target != a.utf8 && request.target != a.textAtom) return false;
        return Send(request.requestor, property, a.utf8, copy->text);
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

// The caller's side: a connection and a window of its own, into whose properties owners write.
struct TX11Clipboard::TReader {
    TX11ClipboardLimits limits;
    Display* display = nullptr;
    Window window = 0;
    std::optional<TAtoms> atoms;
    Atom timeProperty = 0;
    // Each conversion writes into a property of its own. One an owner may still write into (its read
    // was given up) is never used again: deleting it would ask that owner for more, and its late
    // answer would be taken for the new read's. Names of reads that ended cleanly are used again.
    std::vector<Atom> freeProperties;
    unsigned propertiesMade = 0;

    ~TReader() {
        if (!display) return;
        if (window) XDestroyWindow(display, window);
        CloseQuietly(display);
    }

    using TStatus = TX11ClipboardRead::TStatus;
    enum class TWaited { Event, Idle, Total, Gone };

    TX11ClipboardRead Read() {
        const TClock::time_point total = TClock::now() + limits.readingTotal;
        // Answers and chunks of reads given up earlier, still queued, are no one's now.
        XSync(display, False);
        Discard(SelectionNotify);
        Discard(PropertyNotify);
        if (XGetSelectionOwner(display, atoms->clipboard) == None) return {};
        Time time = CurrentTime;
        if (const TWaited waited = ServerTime(time, total); waited != TWaited::Event) return Failure(waited);
        TX11ClipboardRead read = Convert(atoms->utf8, time, total);
        if (read.status == TStatus::Refused) {
            read = Convert(XA_STRING, time, total);
            if (read.status == TStatus::Text) read.text = Latin1ToUtf8(read.text);
        }
        if (read.status == TStatus::Text && !IsValidUtf8(read.text)) read.text = SanitizeUtf8(read.text);
        return read;
    }

    static TX11ClipboardRead Failure(TWaited waited) {
        switch (waited) {
        case TWaited::Total:
            return {TStatus::TooSlow, {}};
        case TWaited::Gone:
            return {TStatus::Gone, {}};
        default:
            return {TStatus::TimedOut, {}};
        }
    }

    // A time from the server, so that the owner's answer to this read can be told from late ones.
    TWaited ServerTime(Time& time, TClock::time_point total) {
        XChangeProperty(display, window, timeProperty, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
        XEvent event;
        const TWaited waited = Wait(
            PropertyNotify, [&](const XEvent& e) { return e.xproperty.atom == timeProperty; }, event, total, false);
        if (waited == TWaited::Event) time = event.xproperty.time;
        return waited;
    }

    // Asks the owner for target and takes its answer, chunk by chunk when it comes incrementally.
    TX11ClipboardRead Convert(Atom target, Time time, TClock::time_point total) {
        const Atom property = NewProperty();
        bool clean = false;
        TScopeGuard keep{[&] {
            if (clean) freeProperties.push_back(property);
        }};
        XConvertSelection(display, atoms->clipboard, target, property, window, time);
        XEvent event;
        const TWaited answered = Wait(
            SelectionNotify,
            [&](const XEvent& e) {
                const XSelectionEvent& s = e.xselection;
                return s.selection == atoms->clipboard && s.target == target && s.time == time &&
                       (s.property == property || s.property == None);
            },
            event, total, true);
        if (answered != TWaited::Event) return Failure(answered);
        if (event.xselection.property == None) {
            clean = true;
            return {TStatus::Refused, {}};
        }
        // Changes seen before the answer came are the owner writing it, not chunks.
        XSync(display, False);
        Discard(PropertyNotify);
        TValue first;
        if (const TStatus taken = Take(property, limits.readingSize, false, first); taken != TStatus::Text)
            return {taken, {}};
        if (first.type != atoms->incr) {
            XDeleteProperty(display, window, property);
            clean = true;
            return {TStatus::Text, std::move(first.bytes)};
        }
        // The size an incremental owner announces is the least it will send: one past the limit is
        // refused before it sends anything (its announcement stays, and with it the owner's wait).
        const std::size_t announced = first.count > 0 ? static_cast<std::size_t>(first.first) : 0;
        if (announced > limits.readingSize) return {TStatus::TooLarge, {}};
        XDeleteProperty(display, window, property);
        std::string whole;
        try {
            whole.reserve(announced);
        } catch (const std::bad_alloc&) {
            return {TStatus::OutOfMemory, {}};
        }
        for (;;) {
            const TWaited chunk = Wait(
                PropertyNotify,
                [&](const XEvent& e) {
                    return e.xproperty.atom == property && e.xproperty.state == PropertyNewValue;
                },
                event, total, true);
            if (chunk != TWaited::Event) return Failure(chunk);
            TValue value;
            if (const TStatus taken = Take(property, limits.readingSize - whole.size(), true, value);
                taken != TStatus::Text)
                return {taken, {}};
            if (value.bytes.empty()) {
                clean = true;
                if (whole.size() < announced) return {TStatus::Incomplete, {}};
                return {TStatus::Text, std::move(whole)};
            }
            try {
                whole += value.bytes;
            } catch (const std::bad_alloc&) {
                return {TStatus::OutOfMemory, {}};
            }
        }
    }

    Atom NewProperty() {
        if (freeProperties.empty()) {
            const std::string name = "ZORVY_CLIPBOARD_" + std::to_string(propertiesMade++);
            return XInternAtom(display, name.c_str(), False);
        }
        const Atom property = freeProperties.back();
        freeProperties.pop_back();
        return property;
    }

    struct TValue {
        Atom type = None;
        std::string bytes;
        unsigned long count = 0;
        long first = 0; // the first item of a 32-bit value (an incremental owner's size)
    };

    // Takes the property's value, up to allowed bytes; deleting it (which asks an incremental owner for
    // more) only when it was taken whole.
    TStatus Take(Atom property, std::size_t allowed, bool remove, TValue& value) {
        int format = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // In four-byte units: one more than allowed, so that a value past it shows.
        const long length = static_cast<long>(std::min<std::size_t>(allowed / 4 + 1, 0x1FFFFFFF));
        if (XGetWindowProperty(display, window, property, 0, length, remove, AnyPropertyType, &value.type, &format,
                               &value.count, &after, &data) != Success)
            return TStatus::Text;
        const auto free = TScopeGuard{[&] {
            if (data) XFree(data);
        }};
        if (!data) return TStatus::Text;
        if (format == 32) {
            if (value.count > 0) value.first = reinterpret_cast<const long*>(data)[0];
            return after > 0 ? TStatus::TooLarge : TStatus::Text;
        }
        const std::size_t bytes = value.count * static_cast<unsigned long>(format / 8);
        if (after > 0 || bytes > allowed) return TStatus::TooLarge;
        try {
            value.bytes.assign(reinterpret_cast<const char*>(data), bytes);
        } catch (const std::bad_alloc&) {
            return TStatus::OutOfMemory;
        }
        return TStatus::Text;
    }

    void Discard(int type) {
        XEvent event;
        while (XCheckTypedWindowEvent(display, window, type, &event)) {
        }
    }

    // Waits for an event of type on the window that matches, until the owner's idle limit or the
    // paste's time in all; other events of that type are stale and go. With watchOwner, a clipboard
    // left without an owner (its program went) ends the wait.
    template <class TMatch>
    TWaited Wait(int type, TMatch matches, XEvent& event, TClock::time_point total, bool watchOwner) {
        const TClock::time_point idle = TClock::now() + limits.readingIdle;
        TClock::time_point ownerCheck = TClock::now() + std::chrono::milliseconds(250);
        XFlush(display);
        for (;;) {
            const TClock::time_point now = TClock::now();
            if (now >= total) return TWaited::Total;
            while (XCheckTypedWindowEvent(display, window, type, &event))
                if (matches(event)) return TWaited::Event;
            if (now >= idle) return TWaited::Idle;
            if (watchOwner && now >= ownerCheck) {
                if (XGetSelectionOwner(display, atoms->clipboard) == None) return TWaited::Gone;
                ownerCheck = now + std::chrono::milliseconds(250);
                continue;
            }
            const TClock::time_point until = std::min({total, idle, watchOwner ? ownerCheck : idle});
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::clamp<long long>(left, 1, 1000)));
        }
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

    for (Display* connection : {server->display, reader->display})
        KeepQuietWhenLost(connection);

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
    reader->timeProperty = XInternAtom(r, "ZORVY_CLIPBOARD_TIME", False);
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
    s.offered = TOffer{std::make_shared<TCopy>(TCopy{std::make_shared<const std::string>(std::move(text)), {}}),
                       ticket};
    s.Wake();
    if (s.answered.wait_for(guard, s.limits.ownWait, [&] { return s.granted >= ticket; }))
        return s.granted == ticket && s.grantedOk;
    // Given up: an offer not taken yet goes, one being taken is let go by the thread when it is done.
    if (s.offered && s.offered->ticket == ticket) s.offered.reset();
    s.withdrawn = ticket;
    return false;
}

std::optional<std::string> TX11Clipboard::OwnedText() const {
    const std::shared_ptr<TCopy> copy = server_->Current();
    if (!copy) return std::nullopt;
    return *copy->text;
}

TX11ClipboardRead TX11Clipboard::Read() {
    // The serving thread may not have heard yet that another program copied: the server says.
    if (const std::shared_ptr<TCopy> own = server_->Current();
        own && XGetSelectionOwner(reader_->display, reader_->atoms->clipboard) == server_->window)
        return {TX11ClipboardRead::TStatus::Text, *own->text};
    return reader_->Read();
}

const TX11ClipboardLimits& TX11Clipboard::Limits() const {
    return reader_->limits;
}

} // namespace zorvy
