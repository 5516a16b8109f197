#pragma once
// The clipboard on an X11 display, owned and served by the program itself: SDL's own hands the whole
// text to the server in one request, which the server refuses (and Xlib's default then ends the
// program) once the text passes the server's largest request. Here text of any size is served the way
// clipboard owners serve large data, in chunks of the incremental transfer (INCR). A thread with a
// connection of its own answers the requests, so pasting works while the program is busy.
// Kept apart from the SDL display: Xlib's macros must not meet the other files of the folder.
#include <memory>
#include <optional>
#include <string>

namespace zorvy {

class TX11Clipboard {
  public:
    // Opens a connection to the X display named by $DISPLAY; nullptr when there is none to open.
    static std::unique_ptr<TX11Clipboard> Open();
    ~TX11Clipboard();
    TX11Clipboard(const TX11Clipboard&) = delete;
    TX11Clipboard& operator=(const TX11Clipboard&) = delete;

    // Takes the clipboard with text; false when the server did not grant it.
    bool Own(std::string text);
    // The text while the program still owns the clipboard; nothing once another program took it.
    std::optional<std::string> OwnedText() const;

  private:
    struct TServer;
    explicit TX11Clipboard(std::unique_ptr<TServer> server);
    std::unique_ptr<TServer> server_;
};

} // namespace zorvy
