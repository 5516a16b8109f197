// The clipboard on a real X server: a copied text far larger than the server's largest request reaches
// another program whole, and the program goes on working meanwhile and after.
#include "platform/display/SdlDisplay.h"
#include "platform/win/Input.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/Windows.h"
#include "tests/platform/display/SdlTextEvents.h"

#include <gtest/gtest.h>

#include <poll.h>

#include "PumpMessages.h"

// Xlib's macros would clash with the test framework's names, so the session (which brings it) comes last.
#include "XvfbSession.h"
#include <X11/Xatom.h>

namespace zorvy::test {
namespace {

// Every combination of six of 33 red balls, one line each as the result list holds them.
std::string AllTickets() {
    std::string text;
    text.reserve(1107568u * 19);
    int b[6];
    char line[24];
    for (b[0] = 1; b[0] <= 28; ++b[0])
        for (b[1] = b[0] + 1; b[1] <= 29; ++b[1])
            for (b[2] = b[1] + 1; b[2] <= 30; ++b[2])
                for (b[3] = b[2] + 1; b[3] <= 31; ++b[3])
                    for (b[4] = b[3] + 1; b[4] <= 32; ++b[4])
                        for (b[5] = b[4] + 1; b[5] <= 33; ++b[5]) {
                            std::snprintf(line, sizeof line, "%02d %02d %02d %02d %02d %02d\r\n", b[0], b[1], b[2],
                                          b[3], b[4], b[5]);
                            text += line;
                        }
    return text;
}

// Waits up to a minute for an event of that type on w; false when none came.
bool NextEvent(Display* d, Window w, int type, XEvent& event) {
    for (int i = 0; i < 6000; ++i) {
        if (XCheckTypedWindowEvent(d, w, type, &event)) return true;
        pollfd fd{ConnectionNumber(d), POLLIN, 0};
        poll(&fd, 1, 10);
    }
    return false;
}

// Takes and deletes the property's whole value; its type through type.
std::string TakeProperty(Display* d, Window w, Atom property, Atom& type) {
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string value;
    if (XGetWindowProperty(d, w, property, 0, 0x1FFFFFFF, True, AnyPropertyType, &type, &format, &items, &after,
                           &data) == Success &&
        data)
        value.assign(reinterpret_cast<const char*>(data), items * static_cast<unsigned long>(format / 8));
    if (data) XFree(data);
    return value;
}

// Pastes the clipboard as another program would, following an incremental transfer to its end; nothing
// when the owner did not answer.
std::optional<std::string> Paste() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return std::nullopt;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, w, PropertyChangeMask);
    const Atom property = XInternAtom(d, "ZORVY_TEST_PASTE", False);
    const Atom incr = XInternAtom(d, "INCR", False);
    XConvertSelection(d, XInternAtom(d, "CLIPBOARD", False), XInternAtom(d, "UTF8_STRING", False), property, w,
                      CurrentTime);
    XFlush(d);
    std::optional<std::string> pasted;
    XEvent event;
    if (NextEvent(d, w, SelectionNotify, event) && event.xselection.property == property) {
        // The owner's writing of the answer was noticed before the answer came: not a chunk.
        while (XCheckTypedWindowEvent(d, w, PropertyNotify, &event)) {
        }
        Atom type = None;
        std::string value = TakeProperty(d, w, property, type);
        if (type != incr) {
            pasted = value;
        } else {
            std::string whole;
            for (;;) {
                if (!NextEvent(d, w, PropertyNotify, event)) break;
                if (event.xproperty.atom != property || event.xproperty.state != PropertyNewValue) continue;
                const std::string chunk = TakeProperty(d, w, property, type);
                if (chunk.empty()) {
                    pasted = whole;
                    break;
                }
                whole += chunk;
            }
        }
    }
    XDestroyWindow(d, w);
    XCloseDisplay(d);
    return pasted;
}

// The program's side, run in a child: copies, tells the test through `copied`, and keeps its window
// working until the test has pasted (a byte on `pasted`).
enum TOwnerOutcome { OwnerPassed = 0, OwnerWithoutDisplay = 10, NoWord, TypingLost, SmallCopyLost };

bool WaitForWord(int fd) {
    for (int i = 0; i < 1200; ++i) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 0) > 0) {
            char byte;
            return read(fd, &byte, 1) == 1;
        }
        PumpMessagesFor(50);
    }
    return false;
}

int CopyAndStayResponsive(int copied, int pasted) {
    try {
        TSdlDisplay sdl;
        HWND top = CreateWindowEx(0, "STATIC", "Zorvy clipboard", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 40, 40,
                                  300, 100, 0, 0);
        HWND edit = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 250, 24, top, 1);
        SetActiveWindow(top);
        SetFocus(edit);
        PumpMessagesFor(200);
        SetClipboardText(AllTickets());
        if (write(copied, "1", 1) != 1 || !WaitForWord(pasted)) return NoWord;
        PushText(SDL_TEXTINPUT, "ok");
        PumpMessagesFor(200);
        if (GetWindowText(edit) != "ok") return TypingLost;
        SetClipboardText("01 02 03 04 05 06\r\n");
        if (GetClipboardText().value_or("") != "01 02 03 04 05 06\r\n") return SmallCopyLost;
        if (write(copied, "2", 1) != 1 || !WaitForWord(pasted)) return NoWord;
        DestroyWindow(top);
        return OwnerPassed;
    } catch (const std::exception&) {
        return OwnerWithoutDisplay;
    }
}

std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

std::string LastLine(const std::string& text) {
    const std::size_t end = text.size() >= 2 ? text.size() - 2 : 0;
    const std::size_t start = text.rfind('\n', end ? end - 1 : 0);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

TEST(ClipboardUnderXvfb, AListOfEveryTicketCopiedReachesAnotherProgramWholeAndTheProgramGoesOn) {
    const auto [server, name] = StartXvfb();
    ASSERT_NE(server, 0) << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    setenv("DISPLAY", name.c_str(), 1);
    int copied[2], pasted[2];
    ASSERT_EQ(pipe(copied), 0);
    ASSERT_EQ(pipe(pasted), 0);
    const pid_t owner = fork();
    if (owner == 0) {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        _exit(CopyAndStayResponsive(copied[1], pasted[0]));
    }
    auto waitForCopy = [&] {
        pollfd p{copied[0], POLLIN, 0};
        char byte;
        return poll(&p, 1, 60000) > 0 && read(copied[0], &byte, 1) == 1;
    };

    ASSERT_TRUE(waitForCopy()) << "the program did not copy";
    const std::optional<std::string> whole = Paste();
    ASSERT_TRUE(whole.has_value()) << "the program did not answer the paste";
    // 1,107,568 lines of 19 bytes: past the server's largest request of 16 MB.
    EXPECT_EQ(whole->size(), 1107568u * 19);
    EXPECT_EQ(LineCount(*whole), 1107568u);
    EXPECT_EQ(LastLine(*whole), "28 29 30 31 32 33");
    EXPECT_EQ(whole->substr(0, 19), "01 02 03 04 05 06\r\n");
    ASSERT_EQ(write(pasted[1], "1", 1), 1);

    ASSERT_TRUE(waitForCopy()) << "the program stopped answering after the copy";
    EXPECT_EQ(Paste().value_or(""), "01 02 03 04 05 06\r\n");
    ASSERT_EQ(write(pasted[1], "1", 1), 1);
    int status = 0;
    waitpid(owner, &status, 0);
    Stop(server);
    ASSERT_TRUE(WIFEXITED(status)) << "the program crashed";
    EXPECT_EQ(WEXITSTATUS(status), OwnerPassed) << "11 no word from the test; 12 typing lost; 13 a small copy lost";
}

} // namespace
} // namespace zorvy::test
