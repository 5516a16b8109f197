// The serving side of the X11 clipboard: the thread that holds the program's copy and answers other
// programs' requests for it, in chunks when the text is large.
#include "platform/display/X11ClipboardInternal.h"

#include "platform/rtl/Encoding.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace zorvy {

using namespace x11clipboard;

TX11Clipboard::TServer::~TServer() {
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

void TX11Clipboard::TServer::Wake() const {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wake[1], &byte, 1);
}

void TX11Clipboard::TServer::DrainWake() const {
    char bytes[64];
    while (read(wake[0], bytes, sizeof bytes) > 0) {
    }
}

void TX11Clipboard::TServer::Serve() {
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
        if (fds[1].revents & POLLIN) DrainWake();
        if (!TakeWaitingOffer()) return;
        DropIdleTransfers();
    }
}

void TX11Clipboard::TServer::MakeWindow() {
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask | StructureNotifyMask);
    std::lock_guard guard(lock);
    current = nullptr;
}

// False when the thread is to stop (asked to, or the server went away).
bool TX11Clipboard::TServer::TakeWaitingOffer() {
    for (;;) {
        std::optional<TOffer> taken;
        {
            std::lock_guard guard(lock);
            if (stop) return false;
            taken = std::exchange(offered, std::nullopt);
        }
        if (!taken) return true;
        if (!TakeOffer(*taken)) return false;
    }
}

// False when the server went away or the thread is to stop while it waited for the time.
bool TX11Clipboard::TServer::TakeOffer(TOffer& offer) {
    const std::optional<Time> time = ServerTime();
    // The wait for the time is where a grabbed server holds the thread. A copy the caller gave up
    // meanwhile is not made: the clipboard keeps what it held, whoever holds it.
    bool late = false;
    {
        std::lock_guard guard(lock);
        late = !time || offer.ticket <= withdrawn;
        if (late) {
            // A caller still waiting (the server dropped the connection under the copy) is told it
            // failed, not how the copy before it went.
            granted = std::max(granted, offer.ticket);
            grantedOk = false;
        }
    }
    if (late) {
        answered.notify_all();
        return time.has_value();
    }
    const bool heldBefore = XGetSelectionOwner(display, atoms->clipboard) == window;
    XSetSelectionOwner(display, atoms->clipboard, window, *time);
    const bool ok = XGetSelectionOwner(display, atoms->clipboard) == window;
    {
        std::lock_guard guard(lock);
        late = offer.ticket <= withdrawn;
        if (ok) ownedSince = *time;
        if (!late) {
            current = ok ? std::move(offer.copy) : nullptr;
        } else if (ok && !(heldBefore && current)) {
            // Granted after the caller was told the copy failed, and nothing of ours to hold: let
            // go at once rather than own the clipboard with nothing.
            XSetSelectionOwner(display, atoms->clipboard, None, *time);
            current = nullptr;
        }
        grantedOk = ok && !late;
        granted = offer.ticket;
    }
    answered.notify_all();
    return true;
}

// The selection is taken with a real timestamp, got from a property change on our window, so that
// requests made before we owned it can be told apart. Nothing when the server went away or the thread
// is to stop first (a grabbed server may hold the change for as long as it likes).
std::optional<Time> TX11Clipboard::TServer::ServerTime() {
    const auto change = [this] {
        XChangeProperty(display, window, atoms->timestamp, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
        XFlush(display);
    };
    change();
    for (;;) {
        XEvent event;
        if (XCheckWindowEvent(display, window, PropertyChangeMask | StructureNotifyMask, &event)) {
            if (event.type == PropertyNotify) return event.xproperty.time;
            if (event.type != DestroyNotify) continue;
            // The change went with the window: it is asked again of the new one.
            MakeWindow();
            change();
            continue;
        }
        pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wake[0], POLLIN, 0}};
        poll(fds, 2, -1);
        if (fds[0].revents & (POLLHUP | POLLERR)) return std::nullopt;
        if (fds[1].revents & POLLIN) {
            DrainWake();
            std::lock_guard guard(lock);
            if (stop) return std::nullopt;
        }
    }
}

std::shared_ptr<TCopy> TX11Clipboard::TServer::Current() const {
    std::lock_guard guard(lock);
    return current;
}

void TX11Clipboard::TServer::Handle(const XEvent& event) {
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
    case DestroyNotify:
        // Another program destroyed the window: the next copy is held by a new one.
        if (event.xdestroywindow.window == window) MakeWindow();
        break;
    default:
        break;
    }
}

void TX11Clipboard::TServer::Answer(const XSelectionRequestEvent& request) {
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

bool TX11Clipboard::TServer::Provide(const XSelectionRequestEvent& request, Atom property) {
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

bool TX11Clipboard::TServer::Send(Window requestor, Atom property, Atom type,
                                  std::shared_ptr<const std::string> text) {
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

std::vector<TTransfer>::iterator TX11Clipboard::TServer::FindTransfer(Window requestor, Atom property) {
    return std::find_if(transfers.begin(), transfers.end(), [&](const TTransfer& t) {
        return t.requestor == requestor && t.property == property;
    });
}

void TX11Clipboard::TServer::Continue(Window requestor, Atom property) {
    const auto it = FindTransfer(requestor, property);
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

void TX11Clipboard::TServer::EndTransfer(Window requestor, Atom property) {
    const auto it = FindTransfer(requestor, property);
    if (it != transfers.end()) Finish(it);
}

void TX11Clipboard::TServer::Finish(std::vector<TTransfer>::iterator it) {
    const Window requestor = it->requestor;
    transfers.erase(it);
    const bool more = std::any_of(transfers.begin(), transfers.end(),
                                  [&](const TTransfer& t) { return t.requestor == requestor; });
    if (!more) XSelectInput(display, requestor, NoEventMask);
}

void TX11Clipboard::TServer::DropIdleTransfers() {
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

} // namespace zorvy
