// The X11 clipboard's public face: its two connections opened and kept quiet when their display goes,
// a copy handed to the serving thread, and a paste answered from the program's own copy or read.
#include "platform/display/X11Clipboard.h"

#include "platform/display/X11ClipboardInternal.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace zorvy {
using namespace x11clipboard;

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
    server->MakeWindow();
    server->atoms.emplace(d);
    // The plain largest request, in 4-byte units, less room for the request's own header.
    server->chunk = std::max<std::size_t>(4096, static_cast<std::size_t>(XMaxRequestSize(d)) * 4 - 1024);
    XFlush(d);

    Display* r = reader->display;
    reader->atoms.emplace(r);
    reader->timeProperty = XInternAtom(r, "ZORVY_CLIPBOARD_TIME", False);
    reader->utf8Property = XInternAtom(r, "ZORVY_CLIPBOARD_UTF8", False);
    reader->latin1Property = XInternAtom(r, "ZORVY_CLIPBOARD_LATIN1", False);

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
