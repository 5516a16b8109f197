#pragma once
// The clipboard on an X11 display, owned, served and read by the program itself: SDL's own hands the
// whole text to the server in one request, which the server refuses (and Xlib's default then ends the
// program) once the text passes the server's largest request, and it reads a large text from another
// program by making itself the owner with nothing. Here text of any size travels the way clipboard
// owners move large data, in chunks of the incremental transfer (INCR), both ways. A thread with a
// connection of its own answers the requests, so pasting works while the program is busy; reading goes
// through a second connection of the caller's and never takes the clipboard.
// Kept apart from the SDL display: Xlib's macros must not meet the other files of the folder.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace zorvy {

// How long the clipboard waits for others, and how much a paste takes; tests shorten them.
struct TX11ClipboardLimits {
    // For the serving thread to take the clipboard at a copy.
    std::chrono::milliseconds ownWait{5000};
    // A paste by another program that stops taking chunks (it hung or went) is given up after this long.
    std::chrono::milliseconds servingIdle{30000};
    // For the owner's next answer while reading: its first, and each chunk after.
    std::chrono::milliseconds readingIdle{5000};
    // A paste in all, however the owner paces its chunks: the program waits no longer than this.
    std::chrono::milliseconds readingTotal{10000};
    // The largest text a paste takes (four times the list of every ticket).
    std::size_t readingSize = std::size_t{128} << 20;
};

// What a read of the clipboard found.
struct TX11ClipboardRead {
    enum class TStatus {
        Text,        // text holds it
        Nothing,     // no program holds the clipboard, or it holds no text
        TimedOut,    // the owner stopped answering
        Flooded,     // events that were no answer poured in until the paste gave up
        NotWritten,  // the owner said it had written its answer, and nothing was there
        TooSlow,     // the owner answered, but not all of it within the paste's time in all
        TooLarge,    // the text is larger than a paste takes
        Gone,        // the owner went away before it had given all of the text
        Incomplete,  // the owner ended short of the size it had announced
        Refused,     // the owner holds something it will not give as text
        NotText,     // the owner answered with something other than text
        Broken,      // the owner broke off its transfer in chunks with something that is not a chunk of text
        OutOfMemory, // the text does not fit in the memory left
    };
    TStatus status = TStatus::Nothing;
    std::string text;
};

class TX11Clipboard {
  public:
    // Opens the connections to the X display named by $DISPLAY; nullptr when there is none to open.
    static std::unique_ptr<TX11Clipboard> Open(TX11ClipboardLimits limits = {});
    ~TX11Clipboard();
    TX11Clipboard(const TX11Clipboard&) = delete;
    TX11Clipboard& operator=(const TX11Clipboard&) = delete;

    // Takes the clipboard with text; false when the server did not grant it in time, and then the offer
    // is withdrawn: the clipboard keeps what it held.
    bool Own(std::string text);
    // The text while the program still owns the clipboard; nothing once another program took it.
    std::optional<std::string> OwnedText() const;
    // The clipboard's text as UTF-8, from the program's own copy while the server confirms it owns
    // it, else asked of the owner (UTF-8, else Latin-1), following an incremental transfer to its end,
    // within the limits' time and size. The owner keeps it; a paste given up leaves nothing behind: no
    // name in the display server, nothing a later paste could take for its own answer.
    TX11ClipboardRead Read();
    const TX11ClipboardLimits& Limits() const;

  private:
    struct TServer;
    struct TReader;
    TX11Clipboard(std::unique_ptr<TServer> server, std::unique_ptr<TReader> reader);
    std::unique_ptr<TServer> server_;
    std::unique_ptr<TReader> reader_;
};

} // namespace zorvy
