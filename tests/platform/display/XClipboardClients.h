#pragma once
// Other programs on the clipboard, for the tests on a real X server: one that pastes step by step (so
// a test can count chunks, give a paste up half way, stall it or ask many times at once), and one that
// holds a text and serves it, well or badly: late, in drips, in an endless flood, short of what it
// announced, vanishing half way, or never. Each is an X client of its own, written from the clipboard
// conventions, independent of the program's code.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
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
    Window GetWindow() const { return window_; }

    // Asks count times at once for target, each into a property of its own, and takes none of the
    // answers' chunks; the number of answers that came within wait.
    int AskMany(Atom target, int count, std::chrono::milliseconds wait) {
        for (int i = 0; i < count; ++i) {
            const std::string name = "ZORVY_TEST_MANY_" + std::to_string(i);
            XConvertSelection(d_, AtomOf("CLIPBOARD"), target, AtomOf(name.c_str()), window_, CurrentTime);
        }
        int answers = 0;
        XEvent event;
        while (answers < count && WaitForEvent(d_, window_, SelectionNotify, event, wait))
            if (event.xselection.property != None) ++answers;
        return answers;
    }

    // Takes the clipboard for this window, without serving it (a program that copied).
    void TakeClipboard() {
        XSetSelectionOwner(d_, AtomOf("CLIPBOARD"), window_, CurrentTime);
        XSync(d_, False);
    }
    // Whether the window was told it lost the clipboard.
    bool LostClipboard() {
        XSync(d_, False);
        XEvent event;
        return XCheckTypedWindowEvent(d_, window_, SelectionClear, &event);
    }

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

// How an answer or a chunk is written: as its type and format say (nullptr: the text's own type), or
// not at all, with only the event that says it was.
struct TAnswerForm {
    const char* type = nullptr;
    int format = 8;
    bool unwritten = false;
};

// How another program holding the clipboard serves it.
struct TOwnerBehaviour {
    enum class TKind { Utf8, StringOnly, Silent };
    // From the first request on, the owner pours events at the window that asked, as fast as it can,
    // until it goes: changes of a 1-byte property, or answers dated before the request.
    enum class TFlood { Nothing, PropertyChanges, StaleAnswers };
    TKind kind = TKind::Utf8;
    // A text larger than this goes incrementally, in chunks of this size.
    std::size_t chunk = 256 * 1024;
    // The first request is answered this late, the others answerLate.
    std::chrono::milliseconds firstAnswerLate{0};
    std::chrono::milliseconds answerLate{0};
    // Requests after the first get "answer <n>" instead of the text (n counts the requests).
    bool numberLaterAnswers = false;
    // At most one chunk this often, however fast the requestor takes them.
    std::chrono::milliseconds chunkEvery{0};
    // The chunks never end.
    bool endless = false;
    // The owner's program ends after the first chunk.
    bool vanishAfterFirstChunk = false;
    // The size announced for an incremental answer; 0: the text's own.
    long announced = 0;
    TFlood flood = TFlood::Nothing;
    // The flood stays aimed at the window of the first request, whatever window asks after it.
    bool floodFirstWindowOnly = false;
    // Answers dated before the request, sent at once, however late the owner's own answer comes.
    int staleAnswers = 0;
    // A plain answer written this way.
    TAnswerForm answerAs;
    // The chunk of this number (0: the first) is written as brokenAs says; the others go on after it.
    int brokenChunk = -1;
    TAnswerForm brokenAs;
};

// Another program holding the clipboard with a text, served from a thread of its own as UTF8_STRING
// (or only as STRING), the way TOwnerBehaviour says; a silent owner never answers.
class TSelectionOwner {
  public:
    using TKind = TOwnerBehaviour::TKind;

    TSelectionOwner(std::string text, TOwnerBehaviour behaviour) : text_(std::move(text)), b_(behaviour) {
        // A server busy closing the connections of the run before can turn a new one away a moment.
        for (int tries = 0; tries < 100 && !d_; ++tries) {
            if (tries) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            d_ = XOpenDisplay(nullptr);
        }
        if (!d_ || pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) return;
        window_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
        clipboard_ = XInternAtom(d_, "CLIPBOARD", False);
        // The server ignores a claim stamped before the clipboard's last change, and on a busy machine the
        // time it gives CurrentTime can lag behind the change an owner that just left made: claimed again.
        for (int tries = 0; tries < 100 && !owns_; ++tries) {
            if (tries) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            XSetSelectionOwner(d_, clipboard_, window_, CurrentTime);
            owns_ = XGetSelectionOwner(d_, clipboard_) == window_;
        }
        thread_ = std::thread([this] { Serve(); });
    }
    TSelectionOwner(std::string text, TKind kind = TKind::Utf8, std::size_t chunkSize = 256 * 1024)
        : TSelectionOwner(std::move(text), TOwnerBehaviour{.kind = kind, .chunk = chunkSize}) {}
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
    // The targets asked for, in order.
    std::vector<std::string> Requests() const {
        std::lock_guard guard(lock_);
        return requests_;
    }
    // Chunks written so far, the empty last one included.
    int ChunksSent() const { return chunksSent_; }
    // The times the requests named, in order.
    std::vector<::Time> RequestTimes() const {
        std::lock_guard guard(lock_);
        return requestTimes_;
    }

  private:
    using TClock = std::chrono::steady_clock;
    struct TTransfer {
        Window requestor;
        Atom property;
        std::string text;
        std::size_t offset = 0;
        bool wanted = false; // the requestor took the last chunk
        TClock::time_point next{};
    };

    void Serve() {
        utf8_ = XInternAtom(d_, "UTF8_STRING", False);
        incr_ = XInternAtom(d_, "INCR", False);
        targets_ = XInternAtom(d_, "TARGETS", False);
        type_ = b_.kind == TKind::StringOnly ? XA_STRING : utf8_;
        while (!stop_) {
            while (XPending(d_)) {
                XEvent e;
                XNextEvent(d_, &e);
                if (e.type == SelectionClear) cleared_ = true;
                if (e.type == PropertyNotify && e.xproperty.state == PropertyDelete)
                    for (TTransfer& t : transfers_)
                        if (t.requestor == e.xproperty.window && t.property == e.xproperty.atom) t.wanted = true;
                if (e.type != SelectionRequest) continue;
                {
                    char* name = XGetAtomName(d_, e.xselectionrequest.target);
                    std::lock_guard guard(lock_);
                    requests_.emplace_back(name ? name : "");
                    requestTimes_.push_back(e.xselectionrequest.time);
                    if (name) XFree(name);
                }
                if (b_.flood != TOwnerBehaviour::TFlood::Nothing && (!flooded_ || !b_.floodFirstWindowOnly))
                    flooded_ = e.xselectionrequest;
                SendStale(e.xselectionrequest, b_.staleAnswers);
                if (b_.kind == TKind::Silent) continue;
                const int number = ++requestCount_;
                const std::chrono::milliseconds delay = number == 1 ? b_.firstAnswerLate : b_.answerLate;
                if (delay.count() > 0)
                    late_.push_back({e.xselectionrequest, TClock::now() + delay, number});
                else
                    Answer(e.xselectionrequest, number);
            }
            const auto now = TClock::now();
            TClock::time_point wakeAt = now + std::chrono::seconds(1);
            for (auto it = late_.begin(); it != late_.end();) {
                if (it->due > now) {
                    wakeAt = std::min(wakeAt, it->due);
                    ++it;
                    continue;
                }
                Answer(it->request, it->number);
                it = late_.erase(it);
            }
            // The newest transfer first: a requestor cannot count on an order.
            for (std::size_t i = transfers_.size(); i-- > 0;) {
                TTransfer& t = transfers_[i];
                if (!t.wanted || t.next > now) {
                    if (t.wanted) wakeAt = std::min(wakeAt, t.next);
                    continue;
                }
                if (!SendChunk(t)) return Vanish();
                if (t.offset > t.text.size()) transfers_.erase(transfers_.begin() + static_cast<long>(i));
            }
            if (flooded_) Flood(*flooded_);
            XFlush(d_);
            // Writing may have read events into the queue, where the connection shows nothing more.
            const bool queued = flooded_ || XEventsQueued(d_, QueuedAlready) > 0;
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wakeAt - TClock::now()).count();
            pollfd fds[2] = {{ConnectionNumber(d_), POLLIN, 0}, {wake_[0], POLLIN, 0}};
            poll(fds, 2, queued ? 0 : static_cast<int>(std::clamp<long long>(wait, 0, 1000)));
        }
    }

    // Pours 100 events at the requestor whenever a window of its number is there (the program of the
    // test would otherwise pile up errors about it).
    void Flood(const XSelectionRequestEvent& r) {
        // One request, whose only error for a window gone is BadWindow.
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(d_, r.requestor, &root, &parent, &children, &count)) return;
        if (children) XFree(children);
        if (b_.flood == TOwnerBehaviour::TFlood::StaleAnswers) {
            SendStale(r, 100);
        } else {
            const Atom flood = XInternAtom(d_, "ZORVY_TEST_FLOOD", False);
            for (int i = 0; i < 100; ++i)
                XChangeProperty(d_, r.requestor, flood, XA_STRING, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>("x"), 1);
        }
        // At the pace the server takes them.
        XSync(d_, False);
    }

    // Answers to the request in all but their time, which is before it.
    void SendStale(const XSelectionRequestEvent& r, int count) {
        for (int i = 0; i < count; ++i) {
            XSelectionEvent stale{};
            stale.type = SelectionNotify;
            stale.requestor = r.requestor;
            stale.selection = r.selection;
            stale.target = r.target;
            stale.property = r.property;
            stale.time = r.time - 1 - i;
            XSendEvent(d_, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&stale));
        }
    }

    // Writes bytes into the requestor's property as form says (8-bit items of a text, else as many
    // whole items of 16 or 32 bits as the bytes fill).
    void Write(Window requestor, Atom property, const TAnswerForm& form, const std::string& bytes) {
        if (form.unwritten) {
            XPropertyEvent changed{};
            changed.type = PropertyNotify;
            changed.window = requestor;
            changed.atom = property;
            changed.time = CurrentTime;
            changed.state = PropertyNewValue;
            XSendEvent(d_, requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&changed));
            return;
        }
        const Atom type = form.type ? XInternAtom(d_, form.type, False) : type_;
        if (form.format == 8) {
            XChangeProperty(d_, requestor, property, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
            return;
        }
        // Xlib takes 32-bit items as longs.
        std::vector<long> longs(bytes.size() / 4 + 1, 0x68006900);
        std::vector<short> shorts(bytes.size() / 2 + 1, 0x0068);
        const auto* items = form.format == 32 ? reinterpret_cast<const unsigned char*>(longs.data())
                                              : reinterpret_cast<const unsigned char*>(shorts.data());
        const int count = static_cast<int>(form.format == 32 ? longs.size() : shorts.size());
        XChangeProperty(d_, requestor, property, type, form.format, PropModeReplace, items, count);
    }

    void Answer(const XSelectionRequestEvent& r, int number) {
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = r.requestor;
        reply.selection = r.selection;
        reply.target = r.target;
        reply.time = r.time;
        reply.property = r.property;
        const std::string text =
            b_.numberLaterAnswers && number > 1 ? "answer " + std::to_string(number) : text_;
        if (r.target == targets_) {
            const Atom list[] = {targets_, type_};
            XChangeProperty(d_, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(list), 2);
        } else if (r.target != type_) {
            reply.property = None;
        } else if (text.size() <= b_.chunk && !b_.endless) {
            Write(r.requestor, r.property, b_.answerAs, text);
        } else {
            XSelectInput(d_, r.requestor, PropertyChangeMask);
            const long size = b_.announced ? b_.announced : static_cast<long>(text.size());
            XChangeProperty(d_, r.requestor, r.property, incr_, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&size), 1);
            transfers_.push_back({r.requestor, r.property, text});
        }
        XSendEvent(d_, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    }

    // Writes the transfer's next chunk (an empty one at its end); false when the program is to vanish.
    bool SendChunk(TTransfer& t) {
        if (b_.endless && t.offset >= t.text.size()) t.offset = 0;
        const std::size_t count = std::min(b_.chunk, t.text.size() - std::min(t.offset, t.text.size()));
        const std::string bytes = t.text.substr(std::min(t.offset, t.text.size()), count);
        Write(t.requestor, t.property, chunksSent_ == b_.brokenChunk ? b_.brokenAs : TAnswerForm{}, bytes);
        t.offset += count == 0 ? 1 : count;
        t.wanted = false;
        t.next = TClock::now() + b_.chunkEvery;
        ++chunksSent_;
        return !b_.vanishAfterFirstChunk;
    }

    void Vanish() {
        XCloseDisplay(d_);
        d_ = nullptr;
    }

    std::string text_;
    TOwnerBehaviour b_;
    Display* d_ = nullptr;
    Window window_ = 0;
    Atom clipboard_ = 0, utf8_ = 0, incr_ = 0, targets_ = 0, type_ = 0;
    bool owns_ = false;
    int wake_[2] = {-1, -1};
    int requestCount_ = 0;
    struct TLate {
        XSelectionRequestEvent request;
        TClock::time_point due;
        int number;
    };
    std::vector<TLate> late_;
    std::vector<TTransfer> transfers_;
    mutable std::mutex lock_;
    std::vector<std::string> requests_;
    std::vector<::Time> requestTimes_;
    std::optional<XSelectionRequestEvent> flooded_;
    std::atomic<int> chunksSent_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> cleared_{false};
    std::thread thread_;
};

// Counts the connections of the test's process that the display library found broken (its I/O-error
// path), in place of the handler the process had, which it restores when it goes. Connections closed in
// order never meet it.
class TBrokenConnectionsCounted {
  public:
    TBrokenConnectionsCounted() : previous_(XSetIOErrorHandler(&OnBroken)) { broken_ = 0; }
    ~TBrokenConnectionsCounted() { XSetIOErrorHandler(previous_); }
    TBrokenConnectionsCounted(const TBrokenConnectionsCounted&) = delete;
    TBrokenConnectionsCounted& operator=(const TBrokenConnectionsCounted&) = delete;

    int Count() const { return broken_; }

  private:
    static int OnBroken(Display*) {
        ++broken_;
        return 0;
    }
    static inline std::atomic<int> broken_{0};
    XIOErrorHandler previous_;
};

// X errors in a test's process are the test's failures, named, and the test program goes on to its
// summary (Xlib's default would end it at once). A window already gone is passed over: a paste from a
// window that closed meanwhile is no fault. Restores the handler it replaced when it goes.
class TXErrorsFailTests {
  public:
    TXErrorsFailTests() : previous_(XSetErrorHandler(&OnError)) {}
    ~TXErrorsFailTests() { XSetErrorHandler(previous_); }
    TXErrorsFailTests(const TXErrorsFailTests&) = delete;
    TXErrorsFailTests& operator=(const TXErrorsFailTests&) = delete;

  private:
    static int OnError(Display* d, XErrorEvent* error) {
        if (error->error_code == BadWindow) return 0;
        char what[256] = "";
        XGetErrorText(d, error->error_code, what, sizeof what);
        ADD_FAILURE() << "X error: " << what << " (request " << int(error->request_code) << "."
                      << int(error->minor_code) << ", resource 0x" << std::hex << error->resourceid << ")";
        return 0;
    }
    XErrorHandler previous_;
};

} // namespace zorvy::test
