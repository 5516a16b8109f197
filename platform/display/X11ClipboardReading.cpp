// The reading side of the X11 clipboard: a paste asked of the program that owns the clipboard, its
// answer taken whole or chunk by chunk, within the limits' time and size.
#include "platform/display/X11ClipboardInternal.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/ScopeGuard.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <new>
#include <poll.h>
#include <utility>

namespace zorvy {

using namespace x11clipboard;

TX11Clipboard::TReader::~TReader() {
    if (!display) return;
    if (window) XDestroyWindow(display, window);
    CloseQuietly(display);
}

TX11ClipboardRead TX11Clipboard::TReader::Read() {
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

TX11ClipboardRead TX11Clipboard::TReader::Failure(TWaited waited) {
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
TX11Clipboard::TReader::TWaited TX11Clipboard::TReader::ServerTime(Time& time, TClock::time_point total) {
    XChangeProperty(display, window, timeProperty, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
    XEvent event;
    const TWaited waited = Wait(
        PropertyNotify, [&](const XEvent& e) { return e.xproperty.atom == timeProperty; }, event, total, false);
    if (waited == TWaited::Event) time = event.xproperty.time;
    return waited;
}

// Asks the owner for target and takes its answer, chunk by chunk when it comes incrementally.
TX11ClipboardRead TX11Clipboard::TReader::Convert(Atom target, Time time, TClock::time_point total) {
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

Atom TX11Clipboard::TReader::NewProperty() {
    if (freeProperties.empty()) {
        const std::string name = "ZORVY_CLIPBOARD_" + std::to_string(propertiesMade++);
        return XInternAtom(display, name.c_str(), False);
    }
    const Atom property = freeProperties.back();
    freeProperties.pop_back();
    return property;
}

// Takes the property's value, up to allowed bytes; deleting it (which asks an incremental owner for
// more) only when it was taken whole.
TX11Clipboard::TReader::TStatus TX11Clipboard::TReader::Take(Atom property, std::size_t allowed, bool remove,
                                                            TValue& value) {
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

void TX11Clipboard::TReader::Discard(int type) {
    XEvent event;
    while (XCheckTypedWindowEvent(display, window, type, &event)) {
    }
}

// Waits for an event of type on the window that matches, until the owner's idle limit or the
// paste's time in all; other events of that type are stale and go. With watchOwner, a clipboard
// left without an owner (its program went) ends the wait.
template <class TMatch>
TX11Clipboard::TReader::TWaited TX11Clipboard::TReader::Wait(int type, TMatch matches, XEvent& event,
                                                            TClock::time_point total, bool watchOwner) {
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

} // namespace zorvy
