#pragma once
// The parts of the X11 clipboard its three files share (not part of the API): the copy and the atoms
// both sides use, and the serving and reading sides' members. Only the folder's clipboard files include
// it: it brings Xlib's macros, which must not meet the others.
#include "platform/display/X11Clipboard.h"
#include "platform/display/X11ConnectionLoss.h"

#include <X11/Xlib.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace zorvy {

namespace x11clipboard {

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

} // namespace x11clipboard

// The serving side (X11ClipboardServing.cpp): a thread with a connection of its own that holds the
// clipboard and answers other programs' requests.
struct TX11Clipboard::TServer {
    TX11ClipboardLimits limits;
    Display* display = nullptr;
    // Made anew by the serving thread when another program destroys it; the caller's thread asks
    // whether it holds the clipboard.
    std::atomic<Window> window = 0;
    int wake[2] = {-1, -1};
    std::thread thread;
    std::optional<x11clipboard::TAtoms> atoms;
    // Chunks stay within the server's plain request size, which every server takes.
    std::size_t chunk = 0;

    // Shared with the caller's thread.
    mutable std::mutex lock;
    std::condition_variable answered;
    std::optional<x11clipboard::TOffer> offered; // a copy not yet taken by the thread
    std::uint64_t asked = 0;                     // Own calls made
    std::uint64_t granted = 0;                   // the last Own call the thread answered
    std::uint64_t withdrawn = 0;                 // Own calls up to this one gave up waiting
    bool grantedOk = false;
    bool stop = false;
    // The copy while the clipboard is ours (its latin1: the thread's own).
    std::shared_ptr<x11clipboard::TCopy> current;

    // The serving thread's own.
    Time ownedSince = CurrentTime;
    std::vector<x11clipboard::TTransfer> transfers;

    ~TServer();

    // Asks the thread to look at what the caller changed.
    void Wake() const;
    void DrainWake() const;
    // The thread's loop, until it is stopped or the server goes away.
    void Serve();
    std::shared_ptr<x11clipboard::TCopy> Current() const;

    // The window that holds the clipboard, made anew when another program destroys it (the clipboard
    // went with it).
    void MakeWindow();

    // Taking the clipboard for a copy.
    bool TakeWaitingOffer();
    bool TakeOffer(x11clipboard::TOffer& offer);
    std::optional<Time> ServerTime();

    // Answering requests, and the incremental transfers that follow.
    void Handle(const XEvent& event);
    void Answer(const XSelectionRequestEvent& request);
    bool Provide(const XSelectionRequestEvent& request, Atom property);
    bool Send(Window requestor, Atom property, Atom type, std::shared_ptr<const std::string> text);
    std::vector<x11clipboard::TTransfer>::iterator FindTransfer(Window requestor, Atom property);
    void Continue(Window requestor, Atom property);
    void EndTransfer(Window requestor, Atom property);
    void Finish(std::vector<x11clipboard::TTransfer>::iterator it);
    void DropIdleTransfers();
};

// The reading side (X11ClipboardReading.cpp): a connection of the caller's that finds the owner, and
// for each paste a connection and a window of the paste's own, into whose properties owners write.
struct TX11Clipboard::TReader {
    TX11ClipboardLimits limits;
    Display* display = nullptr;
    std::optional<x11clipboard::TAtoms> atoms;
    // The properties of every paste, named once: the server keeps a name for as long as it runs. An
    // owner still writing into one of an earlier paste's cannot reach a later paste, whose window has
    // another number.
    Atom timeProperty = 0, utf8Property = 0, latin1Property = 0;
    // The paste's connection and window, closed when the paste ends: whatever an owner or any other
    // client sends them cannot pile up between pastes.
    Display* paste = nullptr;
    Window window = 0;
    unsigned long pastes = 0;

    ~TReader();

    using TStatus = TX11ClipboardRead::TStatus;
    enum class TWaited { Event, Idle, Total, Gone, Flood };
    // Events not awaited in one wait that make a flood: an honest owner sends one or two.
    static constexpr int floodEvents = 1000;

    TX11ClipboardRead Read();
    TX11ClipboardRead ReadInWindow();
    void EndPaste();
    void Drain();

    TX11ClipboardRead Failure(TWaited waited);
    TWaited ServerTime(Time& time, x11clipboard::TClock::time_point total);
    TX11ClipboardRead Convert(Atom target, Atom property, Time time, x11clipboard::TClock::time_point total);
    TX11ClipboardRead Chunks(Atom property, std::size_t announced, x11clipboard::TClock::time_point total);

    struct TValue {
        Atom type = None; // None: there was no such property
        int format = 0;
        std::string bytes; // format 8 only
        unsigned long count = 0;
        long first = 0; // the first item of a 32-bit value (an incremental owner's size)
    };

    TStatus Take(Atom property, std::size_t allowed, bool remove, TValue& value);
    bool IsText(const TValue& value) const;
    std::string Decoded(Atom type, std::string bytes) const;
    template <class TMatch>
    TWaited Wait(int type, TMatch matches, XEvent& event, x11clipboard::TClock::time_point total,
                 bool watchOwner);
};

} // namespace zorvy
