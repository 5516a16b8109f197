// The reading side of the X11 clipboard: a paste asked of the program that owns the clipboard, its
// answer taken whole or chunk by chunk, within the limits' time and size, and only when it is text.
#include "platform/display/X11ClipboardInternal.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/ScopeGuard.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <poll.h>
#include <utility>

namespace zorvy {

using namespace x11clipboard;

namespace {

// The two kinds of event a paste waits for, as the display library would have given them; false for
// any other (errors included).
bool AsXEvent(const xcb_generic_event_t& in, XEvent& out) {
    out = XEvent{};
    out.xany.send_event = (in.response_type & 0x80) != 0;
    switch (in.response_type & 0x7F) {
    case XCB_PROPERTY_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_property_notify_event_t&>(in);
        out.type = PropertyNotify;
        out.xproperty.window = e.window;
        out.xproperty.atom = e.atom;
        out.xproperty.time = e.time;
        out.xproperty.state = e.state;
        return true;
    }
    case XCB_SELECTION_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_selection_notify_event_t&>(in);
        out.type = SelectionNotify;
        out.xselection.requestor = e.requestor;
        out.xselection.selection = e.selection;
        out.xselection.target = e.target;
        out.xselection.property = e.property;
        out.xselection.time = e.time;
        return true;
    }
    default:
        return false;
    }
}

} // namespace

TX11Clipboard::TReader::~TReader() {
    if (display) CloseQuietly(display);
}

TX11ClipboardRead TX11Clipboard::TReader::Read() {
    if (XGetSelectionOwner(display, atoms->clipboard) == None) return {};
    paste = XOpenDisplay(DisplayString(display));
    if (!paste) return {TStatus::TimedOut, {}};
    KeepQuietWhenLost(paste);
    // The paste's events are taken from the connection as they are read, a buffer at a time: the
    // display library's own event reading goes on reading for as long as more keeps coming, which a
    // client pouring events at the window can make last for ever and fill memory.
    XSetEventQueueOwner(paste, XCBOwnsEventQueue);
    const TScopeGuard end{[this] { EndPaste(); }};
    // The server hands a new connection the numbers of one that closed: this paste's window skips
    // those of earlier pastes, so that what anyone still sends to one of them cannot reach it.
    for (unsigned long skipped = 0; skipped < pastes; ++skipped) {
        XAllocID(paste);
        // The library has the next number ready only after a request.
        XNoOp(paste);
    }
    ++pastes;
    window = XCreateSimpleWindow(paste, DefaultRootWindow(paste), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(paste, window, PropertyChangeMask);
    TX11ClipboardRead read = ReadInWindow();
    if (read.status != TStatus::Text) return read;
    if (!IsValidUtf8(read.text)) read.text = SanitizeUtf8(read.text);
    // A NUL ends a text in every edit that would take it: it is no character of the paste's.
    std::erase(read.text, '\0');
    return read;
}

TX11ClipboardRead TX11Clipboard::TReader::ReadInWindow() {
    const TClock::time_point total = TClock::now() + limits.readingTotal;
    Time time = CurrentTime;
    if (const TWaited waited = ServerTime(time, total); waited != TWaited::Event) return Failure(waited);
    const TX11ClipboardRead read = Convert(atoms->utf8, utf8Property, time, total);
    if (read.status != TStatus::Refused) return read;
    return Convert(XA_STRING, latin1Property, time, total);
}

void TX11Clipboard::TReader::EndPaste() {
    // The window goes first: nothing can be aimed at the paste after that, so what the server holds
    // for it comes to an end, and the connection closes in order once that is read.
    if (window) XDestroyWindow(paste, window);
    Drain();
    CloseQuietly(paste);
    paste = nullptr;
    window = 0;
}

// Reads what the server still holds for the paste (a flood that was pouring at its window, an owner's
// last chunks), up to the answer to a request sent after the window went, letting each event go as it
// is read: the close then waits for that answer alone, and a flood takes no more memory than a buffer.
void TX11Clipboard::TReader::Drain() {
    xcb_connection_t* connection = XGetXCBConnection(paste);
    XFlush(paste);
    const unsigned int sequence = xcb_get_input_focus(connection).sequence;
    xcb_flush(connection);
    for (;;) {
        while (xcb_generic_event_t* next = xcb_poll_for_event(connection))
            std::free(next);
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(connection, sequence, &reply, &error)) {
            std::free(reply);
            std::free(error);
            return;
        }
        if (xcb_connection_has_error(connection)) return;
        pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&fd, 1, 250);
    }
}

TX11ClipboardRead TX11Clipboard::TReader::Failure(TWaited waited) {
    switch (waited) {
    case TWaited::Total:
        return {TStatus::TooSlow, {}};
    case TWaited::Gone:
        return {TStatus::Gone, {}};
    case TWaited::Flood:
        return {TStatus::Flooded, {}};
    default:
        return {TStatus::TimedOut, {}};
    }
}

// A time from the server, so that the owner's answer to this read can be told from any other.
TX11Clipboard::TReader::TWaited TX11Clipboard::TReader::ServerTime(Time& time, TClock::time_point total) {
    XChangeProperty(paste, window, timeProperty, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
    XEvent event;
    const TWaited waited = Wait(
        PropertyNotify, [&](const XEvent& e) { return e.xproperty.atom == timeProperty; }, event, total, false);
    if (waited == TWaited::Event) time = event.xproperty.time;
    return waited;
}

// Asks the owner for target and takes its answer, chunk by chunk when it comes incrementally.
TX11ClipboardRead TX11Clipboard::TReader::Convert(Atom target, Atom property, Time time,
                                                 TClock::time_point total) {
    XConvertSelection(paste, atoms->clipboard, target, property, window, time);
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
    if (event.xselection.property == None) return {TStatus::Refused, {}};
    TValue first;
    if (const TStatus taken = Take(property, limits.readingSize, false, first); taken != TStatus::Text)
        return {taken, {}};
    // An owner writes its answer before it says so: one that said so with nothing there gave nothing.
    if (first.type == None) return {TStatus::NotWritten, {}};
    if (first.type != atoms->incr) {
        XDeleteProperty(paste, window, property);
        if (!IsText(first)) return {TStatus::NotText, {}};
        return {TStatus::Text, Decoded(first.type, std::move(first.bytes))};
    }
    // The size an incremental owner announces is the least it will send: one past the limit is
    // refused before it sends anything (its announcement stays, and with it the owner's wait).
    const std::size_t announced =
        first.format == 32 && first.count > 0 ? static_cast<std::size_t>(first.first) : 0;
    if (announced > limits.readingSize) return {TStatus::TooLarge, {}};
    XDeleteProperty(paste, window, property);
    return Chunks(property, announced, total);
}

// The chunks of an incremental answer, each of the first one's type, up to the empty one that ends
// them (the owner is done with the property then): anything else breaks the transfer off.
TX11ClipboardRead TX11Clipboard::TReader::Chunks(Atom property, std::size_t announced, TClock::time_point total) {
    std::string whole;
    try {
        whole.reserve(announced);
    } catch (const std::bad_alloc&) {
        return {TStatus::OutOfMemory, {}};
    }
    Atom type = None;
    for (;;) {
        XEvent event;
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
        if (!IsText(value) || (type != None && value.type != type)) return {TStatus::Broken, {}};
        type = value.type;
        if (value.bytes.empty()) {
            if (whole.size() < announced) return {TStatus::Incomplete, {}};
            return {TStatus::Text, Decoded(type, std::move(whole))};
        }
        try {
            whole += value.bytes;
        } catch (const std::bad_alloc&) {
            return {TStatus::OutOfMemory, {}};
        }
    }
}

// Takes the property's value, up to allowed bytes; deleting it (which asks an incremental owner for
// more) only when it was taken whole. A property that is not there leaves the value's type None.
TX11Clipboard::TReader::TStatus TX11Clipboard::TReader::Take(Atom property, std::size_t allowed, bool remove,
                                                            TValue& value) {
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // In four-byte units: one more than allowed, so that a value past it shows.
    const long length = static_cast<long>(std::min<std::size_t>(allowed / 4 + 1, 0x1FFFFFFF));
    if (XGetWindowProperty(paste, window, property, 0, length, remove, AnyPropertyType, &value.type,
                           &value.format, &value.count, &after, &data) != Success) {
        value.type = None;
        return TStatus::Text;
    }
    const auto free = TScopeGuard{[&] {
        if (data) XFree(data);
    }};
    if (!data) return TStatus::Text;
    if (value.format != 8) {
        if (value.format == 32 && value.count > 0) value.first = reinterpret_cast<const long*>(data)[0];
        return TStatus::Text;
    }
    if (after > 0 || value.count > allowed) return TStatus::TooLarge;
    try {
        value.bytes.assign(reinterpret_cast<const char*>(data), value.count);
    } catch (const std::bad_alloc&) {
        return TStatus::OutOfMemory;
    }
    return TStatus::Text;
}

// Text is UTF8_STRING or STRING (Latin-1), in bytes.
bool TX11Clipboard::TReader::IsText(const TValue& value) const {
    return value.format == 8 && (value.type == atoms->utf8 || value.type == XA_STRING);
}

std::string TX11Clipboard::TReader::Decoded(Atom type, std::string bytes) const {
    return type == XA_STRING ? Latin1ToUtf8(bytes) : std::move(bytes);
}

// Waits for an event of type on the paste's window that matches, until the owner's idle limit or the
// paste's time in all. Every event of the connection belongs to the paste: each is looked at once, in
// order, and those that are not awaited go. The connection is read one buffer at a time, with the
// clock read between batches. A stream of events that are not awaited, more than any owner sends
// between two answers, is a flood that ends the paste: the server would hold what it cannot send, and
// hand it all to the next request that waits for a reply. With watchOwner, a clipboard left without an
// owner (its program went) ends the wait.
template <class TMatch>
TX11Clipboard::TReader::TWaited TX11Clipboard::TReader::Wait(int type, TMatch matches, XEvent& event,
                                                            TClock::time_point total, bool watchOwner) {
    const TClock::time_point idle = TClock::now() + limits.readingIdle;
    TClock::time_point ownerCheck = TClock::now() + std::chrono::milliseconds(250);
    xcb_connection_t* connection = XGetXCBConnection(paste);
    int others = 0;
    XFlush(paste);
    for (;;) {
        bool drained = false;
        for (int batch = 0; batch < 1024; ++batch) {
            xcb_generic_event_t* next = xcb_poll_for_event(connection);
            if (!next) {
                drained = true;
                break;
            }
            const bool got = AsXEvent(*next, event) && event.type == type && event.xany.window == window &&
                             matches(event);
            std::free(next);
            if (got) return TWaited::Event;
            ++others;
        }
        if (others > floodEvents) return TWaited::Flood;
        if (xcb_connection_has_error(connection)) return TWaited::Idle;
        const TClock::time_point now = TClock::now();
        if (now >= total) return TWaited::Total;
        if (now >= idle) return TWaited::Idle;
        if (watchOwner && now >= ownerCheck) {
            // Asked on the reader's own connection: a reply on the paste's would come only after
            // everything a flood queued at the server before it.
            if (XGetSelectionOwner(display, atoms->clipboard) == None) return TWaited::Gone;
            ownerCheck = now + std::chrono::milliseconds(250);
            continue;
        }
        if (!drained) continue;
        const TClock::time_point until = std::min({total, idle, watchOwner ? ownerCheck : idle});
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
        pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(std::clamp<long long>(left, 1, 250)));
        // A display that went away is its main connection's to report.
        if (fd.revents & (POLLHUP | POLLERR)) return TWaited::Idle;
    }
}

} // namespace zorvy
