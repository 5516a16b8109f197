// The clipboard on a real X server, with other X clients beside the program: a copied text far larger
// than the server's largest request reaches another program whole in chunks of that size; the forms
// it is offered in; transfers given up, asked again or stalled; a copy the server did not grant in
// time, or cut off from its time by another program; reading another program's text without taking it;
// a paste that arrives while the program ends; and the program idle after a copy.
#include "platform/display/SdlDisplay.h"
#include "platform/display/X11Clipboard.h"
#include "platform/win/Input.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/Windows.h"
#include "platform/rtl/Exceptions.h"
#include "tests/platform/display/SdlTextEvents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "PumpMessages.h"

// Xlib's macros would clash with the test framework's names, so the sessions (which bring it) come last.
#include "X11ClipboardFixture.h"

namespace zorvy::test {
namespace {

using namespace std::chrono_literals;
using TStatus = TX11ClipboardRead::TStatus;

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

// The program's side, run in a child: copies, tells the test through `copied`, and keeps its window
// working until the test has pasted (a byte on `pasted`).
enum TOwnerOutcome { OwnerPassed = 0, OwnerWithoutDisplay = 10, NoWord, TypingLost, SmallCopyLost };
enum TEndOutcome { WentOnWithoutItsDisplay = 20, EndedFromAnotherThread = 21 };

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
    const TXvfb server;
    const TXErrorsFailTests errors;
    ASSERT_TRUE(server) << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    setenv("DISPLAY", server.Name().c_str(), 1);
    int copied[2], pasted[2];
    ASSERT_EQ(pipe(copied), 0);
    ASSERT_EQ(pipe(pasted), 0);
    TChildProcess owner(fork());
    if (owner.Pid() == 0) {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        _exit(CopyAndStayResponsive(copied[1], pasted[0]));
    }
    auto waitForCopy = [&] {
        pollfd p{copied[0], POLLIN, 0};
        char byte;
        return poll(&p, 1, 60000) > 0 && read(copied[0], &byte, 1) == 1;
    };

    ASSERT_TRUE(waitForCopy()) << "the program did not copy";
    std::optional<std::string> whole;
    {
        TRequestor other;
        whole = other.Paste();
    }
    ASSERT_TRUE(whole.has_value()) << "the program did not answer the paste";
    // 1,107,568 lines of 19 bytes: past the server's largest request of 16 MB.
    EXPECT_EQ(whole->size(), 1107568u * 19);
    EXPECT_EQ(LineCount(*whole), 1107568u);
    EXPECT_EQ(LastLine(*whole), "28 29 30 31 32 33");
    EXPECT_EQ(whole->substr(0, 19), "01 02 03 04 05 06\r\n");
    ASSERT_EQ(write(pasted[1], "1", 1), 1);

    ASSERT_TRUE(waitForCopy()) << "the program stopped answering after the copy";
    EXPECT_EQ(TRequestor().Paste().value_or(""), "01 02 03 04 05 06\r\n");
    ASSERT_EQ(write(pasted[1], "1", 1), 1);
    const int status = owner.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "the program crashed";
    EXPECT_EQ(WEXITSTATUS(status), OwnerPassed) << "11 no word from the test; 12 typing lost; 13 a small copy lost";
}

TEST_F(X11ClipboardUnderXvfb, OffersItsTextAsUtf8AndAsLatin1OnlyWhereLatin1HoldsIt) {
    auto clipboard = Open();
    ASSERT_TRUE(clipboard);
    TRequestor other;
    const struct {
        std::string text;
        std::optional<std::string> asString;
    } cases[] = {
        {"01 02 03 04 05 06", "01 02 03 04 05 06"},
        {"caf\xC3\xA9 \xC2\xB1", "caf\xE9 \xB1"}, // café ±
        {"\xE7\xBA\xA2\xE7\x90\x83 07", std::nullopt}, // 红球: no Latin-1 form, STRING refused
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(clipboard->Own(c.text));
        const std::vector<std::string> targets = other.Targets();
        for (const char* target : {"UTF8_STRING", "STRING", "TARGETS"})
            EXPECT_THAT(targets, ::testing::Contains(target));
        EXPECT_EQ(other.Paste(other.AtomOf("UTF8_STRING")), c.text);
        EXPECT_EQ(other.Paste(other.AtomOf("TEXT")), c.text);
        EXPECT_EQ(other.Paste(XA_STRING), c.asString);
    }
}

TEST_F(X11ClipboardUnderXvfb, ALargeTextTravelsInChunksOfTheServersPlainRequestSize) {
    auto clipboard = Open();
    ASSERT_TRUE(clipboard);
    TRequestor other;
    const std::string text = NumberedText("line", 1 << 20);
    ASSERT_TRUE(clipboard->Own(text));
    int chunks = 0;
    EXPECT_EQ(other.Paste(other.AtomOf("UTF8_STRING"), &chunks), text);
    // Xvfb takes 65,535 four-byte units in a plain request: 1 MB is 4.0001 of them, so 5 chunks (a small
    // margin for the request's header changes nothing).
    const std::size_t request = static_cast<std::size_t>(XMaxRequestSize(other.GetDisplay())) * 4;
    EXPECT_EQ(chunks, static_cast<int>((text.size() + request - 1) / request));
}

TEST_F(X11ClipboardUnderXvfb, AProgramAskingAgainIntoTheSamePropertyGetsTheNewTextFromItsStart) {
    auto clipboard = Open();
    ASSERT_TRUE(clipboard);
    TRequestor other;
    const Atom utf8 = other.AtomOf("UTF8_STRING"), property = other.AtomOf("ZORVY_TEST_AGAIN");
    const std::string first = NumberedText("first", 1 << 20), second = NumberedText("second", 1 << 20);
    ASSERT_TRUE(clipboard->Own(first));
    const auto announced = other.Ask(utf8, property);
    ASSERT_TRUE(announced);
    ASSERT_EQ(announced->type, other.AtomOf("INCR"));
    const auto chunk = other.NextChunk(property);
    ASSERT_TRUE(chunk && !chunk->empty());
    EXPECT_EQ(*chunk, first.substr(0, chunk->size()));

    // Given up after one chunk; the program copies again, and the same window asks into the same property.
    ASSERT_TRUE(clipboard->Own(second));
    const auto again = other.Ask(utf8, property);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->type, other.AtomOf("INCR"));
    std::string whole;
    for (;;) {
        const auto next = other.NextChunk(property);
        ASSERT_TRUE(next) << "the transfer stopped after " << whole.size() << " bytes";
        if (next->empty()) break;
        whole += *next;
    }
    EXPECT_EQ(whole.size(), second.size());
    EXPECT_TRUE(whole == second) << "starts: " << whole.substr(0, 40);
}

TEST_F(X11ClipboardUnderXvfb, APasteThatStallsIsGivenUpAfterItsIdleLimitAndALaterOneGetsTheWholeNewText) {
    auto clipboard = Open({.servingIdle = 1500ms});
    ASSERT_TRUE(clipboard);
    TRequestor other;
    const Atom utf8 = other.AtomOf("UTF8_STRING"), property = other.AtomOf("ZORVY_TEST_STALLED");
    ASSERT_TRUE(clipboard->Own(NumberedText("first", 1 << 20)));
    const auto announced = other.Ask(utf8, property);
    ASSERT_TRUE(announced);
    ASSERT_EQ(announced->type, other.AtomOf("INCR"));
    ASSERT_TRUE(other.NextChunk(property)); // the program writes the second chunk now

    // Stalled for three times the limit, then the second chunk is taken: the program sends no third.
    std::this_thread::sleep_for(4500ms);
    ASSERT_TRUE(other.NextChunk(property));
    EXPECT_FALSE(other.NextChunk(property, 2s)) << "a transfer given up went on";

    const std::string second = NumberedText("second", 1 << 20);
    ASSERT_TRUE(clipboard->Own(second));
    EXPECT_TRUE(other.Paste().value_or("") == second);
}

TEST_F(X11ClipboardUnderXvfb, ASlowReaderTakingChunksGetsTheWholeTextWhileAStalledOneIsDroppedOnTime) {
    auto clipboard = Open({.servingIdle = 1s});
    ASSERT_TRUE(clipboard);
    const std::string text = NumberedText("slow", 1 << 20);
    ASSERT_TRUE(clipboard->Own(text));
    TRequestor slow;
    const Atom utf8 = slow.AtomOf("UTF8_STRING"), property = slow.AtomOf("ZORVY_TEST_SLOW");
    const auto announced = slow.Ask(utf8, property);
    ASSERT_TRUE(announced);
    ASSERT_EQ(announced->type, slow.AtomOf("INCR"));
    // Each chunk taken 0.6 s after the one before: well within the limit each, three times it in all.
    std::string whole;
    for (;;) {
        const auto chunk = slow.NextChunk(property, 5s);
        ASSERT_TRUE(chunk) << "the transfer stopped after " << whole.size() << " bytes";
        if (chunk->empty()) break;
        whole += *chunk;
        std::this_thread::sleep_for(600ms);
    }
    EXPECT_TRUE(whole == text) << whole.size() << " bytes";

    // A window that asks and then takes nothing: the program watches it for its chunks until the limit,
    // and lets it go then, with nothing else happening meanwhile.
    Display* d = slow.GetDisplay();
    const Window stalled = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(d, slow.AtomOf("CLIPBOARD"), utf8, property, stalled, CurrentTime);
    XEvent event;
    ASSERT_TRUE(WaitForEvent(d, stalled, SelectionNotify, event, 10s));
    auto watched = [&] {
        XWindowAttributes attributes;
        XGetWindowAttributes(d, stalled, &attributes);
        return (attributes.all_event_masks & PropertyChangeMask) != 0;
    };
    EXPECT_TRUE(watched()) << "the program does not wait for the stalled window's chunks";
    std::this_thread::sleep_for(3s);
    EXPECT_FALSE(watched()) << "a stalled paste is still being served three times its limit later";
    XDestroyWindow(d, stalled);
}

TEST_F(X11ClipboardUnderXvfb, ABurstOfLatin1RequestsKeepsMemoryBoundedAndACopyIsTakenMeanwhile) {
    auto clipboard = Open();
    ASSERT_TRUE(clipboard);
    const std::size_t size = 16 << 20;
    ASSERT_TRUE(clipboard->Own(NumberedText("burst", size)));
    const double before = ResidentMegabytes();
    // 40 requests for STRING, each into a property of its own, none taking a chunk.
    TRequestor many;
    EXPECT_EQ(many.AskMany(XA_STRING, 40, 20s), 40);
    const double grew = ResidentMegabytes() - before;
    EXPECT_LT(grew, 3.0 * size / (1 << 20)) << "MB more for 40 requests of a 16 MB text";

    // Another burst, and a copy made while it is served.
    TRequestor other;
    bool copied = false;
    double copyTook = 0;
    std::thread copy([&] {
        std::this_thread::sleep_for(20ms);
        const auto start = std::chrono::steady_clock::now();
        copied = clipboard->Own("01 02 03 04 05 06");
        copyTook = SecondsSince(start);
    });
    EXPECT_EQ(other.AskMany(XA_STRING, 40, 20s), 40);
    copy.join();
    EXPECT_TRUE(copied) << "a copy made during the requests failed after " << copyTook << " s";
    EXPECT_EQ(other.Paste(XA_STRING).value_or("(nothing)"), "01 02 03 04 05 06");
}

TEST_F(X11ClipboardUnderXvfb, ACopyGivenUpWhileAnotherProgramGrabsTheServerLeavesTheClipboardToWhoeverHoldsIt) {
    auto clipboard = Open({.ownWait = 1s});
    ASSERT_TRUE(clipboard);
    for (const bool otherCopies : {false, true}) {
        SCOPED_TRACE(otherCopies ? "the grabbing program copies meanwhile" : "nobody holds the clipboard");
        TRequestor other;
        Display* d = other.GetDisplay();
        XGrabServer(d);
        XSync(d, False);
        EXPECT_FALSE(clipboard->Own("withdrawn"));
        if (otherCopies) other.TakeClipboard();
        XUngrabServer(d);
        XSync(d, False);
        std::this_thread::sleep_for(1s);
        EXPECT_EQ(other.Owner(), otherCopies ? other.GetWindow() : None);
        if (otherCopies) {
            EXPECT_FALSE(other.LostClipboard()) << "the other program's copy was taken";
        }
        EXPECT_FALSE(clipboard->OwnedText().has_value());
        // Later copies are made as usual.
        ASSERT_TRUE(clipboard->Own("next"));
        EXPECT_EQ(other.Paste().value_or("(nothing)"), "next");
        TSelectionOwner reset("");
    }
}

TEST_F(X11ClipboardUnderXvfb, ACopyGrantedOnlyAfterItWasGivenUpIsLetGoOrKeepsWhatWasOurs) {
    auto clipboard = Open({.ownWait = 500ms});
    ASSERT_TRUE(clipboard);
    TRequestor other;
    Display* d = other.GetDisplay();
    ASSERT_TRUE(clipboard->Own("ours before"));
    const Window serving = other.Owner();
    for (const bool oursBefore : {false, true}) {
        SCOPED_TRACE(oursBefore ? "ours held the clipboard before" : "nobody held the clipboard");
        if (!oursBefore) {
            // Another program copies, then lets the clipboard go.
            other.TakeClipboard();
            XSetSelectionOwner(d, other.AtomOf("CLIPBOARD"), None, CurrentTime);
            XSync(d, False);
            for (int i = 0; i < 100 && clipboard->OwnedText(); ++i)
                std::this_thread::sleep_for(10ms);
            ASSERT_FALSE(clipboard->OwnedText().has_value());
        } else {
            ASSERT_TRUE(clipboard->Own("ours before"));
        }
        // The grabbing program hands the serving window a time of its own: the copy gets past its wait
        // for the time, then waits for the server, past the caller's limit.
        XGrabServer(d);
        XSync(d, False);
        bool copied = true;
        std::thread copy([&] { copied = clipboard->Own("given up"); });
        std::this_thread::sleep_for(100ms);
        XChangeProperty(d, serving, other.AtomOf("TIMESTAMP"), XA_INTEGER, 32, PropModeAppend, nullptr, 0);
        XSync(d, False);
        copy.join();
        EXPECT_FALSE(copied);
        XUngrabServer(d);
        XSync(d, False);
        std::this_thread::sleep_for(500ms);
        EXPECT_EQ(other.Owner(), oursBefore ? serving : None);
        EXPECT_EQ(clipboard->OwnedText().value_or("(nothing)"), oursBefore ? "ours before" : "(nothing)");
        EXPECT_EQ(other.Paste().value_or("(nothing)"), oursBefore ? "ours before" : "(nothing)");
    }
}

TEST_F(X11ClipboardUnderXvfb, ACopyTheServerDidNotGrantInTimeIsNeverCarriedOutLater) {
    auto clipboard = Open({.ownWait = 3s});
    ASSERT_TRUE(clipboard);
    TRequestor other;
    Display* d = other.GetDisplay();

    // The server is grabbed by another client: the copy cannot be made in time.
    XGrabServer(d);
    XSync(d, False);
    EXPECT_FALSE(clipboard->Own("first"));
    // The next copy is made while the first is still being taken; the server comes back meanwhile.
    bool secondGranted = false;
    std::optional<std::string> ownedThen;
    std::thread copy([&] {
        secondGranted = clipboard->Own("second");
        ownedThen = clipboard->OwnedText();
    });
    std::this_thread::sleep_for(300ms);
    XUngrabServer(d);
    XSync(d, False);
    copy.join();
    EXPECT_TRUE(secondGranted);
    EXPECT_EQ(ownedThen.value_or("(nothing)"), "second") << "the copy was reported made before it was";
    EXPECT_EQ(other.Paste().value_or("(nothing)"), "second") << "the late answer was taken for the next copy";

    // A copy given up while the program holds the clipboard leaves what it held.
    XGrabServer(d);
    XSync(d, False);
    EXPECT_FALSE(clipboard->Own("third"));
    XUngrabServer(d);
    XSync(d, False);
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(other.Paste().value_or("(nothing)"), "second") << "the copy that failed was made later";
    EXPECT_EQ(clipboard->OwnedText().value_or("(nothing)"), "second");
}

// In how many of count looks over about a second a thread of the test's process other than the
// caller's was found running: one waiting for work sleeps, one spinning is found running or ready to
// run at every look, however busy the machine.
int OtherThreadsFoundRunning(int count) {
    const std::string self = std::to_string(syscall(SYS_gettid));
    int found = 0;
    for (int look = 0; look < count; ++look) {
        bool running = false;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
            if (task.path().filename() == self) continue;
            std::ifstream stat(task.path() / "stat");
            std::string line;
            std::getline(stat, line);
            // The state follows the thread's name, which is in brackets and may hold spaces.
            const std::size_t name = line.rfind(')');
            running |= name != std::string::npos && name + 2 < line.size() && line[name + 2] == 'R';
        }
        found += running;
        std::this_thread::sleep_for(1000ms / count);
    }
    return found;
}

TEST_F(X11ClipboardUnderXvfb, ACopyMadeWhileAGrabbingProgramCopiesIsMadeAfterTheGrabAndTheProgramThenSitsIdle) {
    auto clipboard = Open();
    ASSERT_TRUE(clipboard);
    TRequestor other;
    Display* d = other.GetDisplay();
    ASSERT_TRUE(clipboard->Own("ours before"));
    const Window serving = other.Owner();
    // The grabbing program copies and writes on the serving window. The program, asking the server
    // who holds the clipboard now, waits for the grab; a copy is asked of it meanwhile, and once the
    // grab ends the copy's time comes from that write, already there: no wait for it takes up the
    // copy's wake.
    XGrabServer(d);
    XSync(d, False);
    other.TakeClipboard();
    XChangeProperty(d, serving, other.AtomOf("TIMESTAMP"), XA_INTEGER, 32, PropModeAppend, nullptr, 0);
    XSync(d, False);
    bool copied = false;
    std::thread copy([&] { copied = clipboard->Own("01 02 03 04 05 06"); });
    std::this_thread::sleep_for(200ms);
    XUngrabServer(d);
    XSync(d, False);
    copy.join();
    EXPECT_TRUE(copied);
    EXPECT_LT(OtherThreadsFoundRunning(20), 10) << "the program keeps a core busy after the copy";
    EXPECT_EQ(other.Paste().value_or("(nothing)"), "01 02 03 04 05 06");
}

// The program's side: a paste whose failure must say expected.
int PasteFailsSaying(const std::string& expected) {
    try {
        TSdlDisplay sdl;
        try {
            GetClipboardText();
        } catch (const EOutOfResources& e) {
            return e.what() == expected ? 0 : 20;
        }
        return 21;
    } catch (const std::exception&) {
        return 10;
    }
}

TEST(ClipboardUnderXvfb, AFailedPasteSaysWhatHappenedWithTheLimitItMetInSecondsOrMegabytes) {
    const TXvfb server;
    const TXErrorsFailTests errors;
    ASSERT_TRUE(server) << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    setenv("DISPLAY", server.Name().c_str(), 1);
    const struct {
        const char* name;
        TOwnerBehaviour behaviour;
        std::string message;
    } cases[] = {
        {"announces more than 128 MB", {.chunk = 4, .announced = (128l << 20) + 1},
         "无法粘贴：剪贴板里的文字超过 128 MB，太大，已放弃，什么也没有粘贴。剪贴板未作改动。"},
        // 3 MB at 64 KB a second: each chunk in time, the whole far past 10 s.
        {"drips past 10 s", {.chunk = 64 * 1024, .chunkEvery = 1000ms},
         "无法粘贴：持有剪贴板的程序 10 秒内没有交完文字，已放弃，什么也没有粘贴。剪贴板里的内容仍在该程序中，未作改动。"},
        {"breaks its transfer off with a chunk of 32-bit items",
         {.chunk = 64 * 1024, .brokenChunk = 1, .brokenAs = {.format = 32}},
         "无法粘贴：持有剪贴板的程序分段交文字时交来了不是文字的一段，已放弃，什么也没有粘贴。"
         "剪贴板里的内容仍在该程序中，未作改动。"},
        {"answers with a picture", {.chunk = 4 << 20, .answerAs = {.type = "image/png"}},
         "无法粘贴：剪贴板里的内容不是文字。"},
        {"says it answered and writes nothing", {.chunk = 4 << 20, .answerAs = {.unwritten = true}},
         "无法粘贴：持有剪贴板的程序说已交出文字，却什么也没有交来，什么也没有粘贴。剪贴板里的内容仍在该程序中，未作改动。"},
        {"pours property changes at the paste", {.kind = TOwnerBehaviour::TKind::Silent,
                                                 .flood = TOwnerBehaviour::TFlood::PropertyChanges},
         "无法粘贴：读剪贴板时有程序不停地发来无关的消息，已放弃，什么也没有粘贴。剪贴板未作改动。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<TSelectionOwner> owner;
        const int code = ExitCodeInChild(
            server.Name(), [&] { return PasteFailsSaying(c.message); },
            [&] { owner.emplace(std::string(3 << 20, 'x'), c.behaviour); });
        EXPECT_EQ(code, 0) << "10 no display; 20 another message; 21 no message";
    }
}

// The program's side: copies, says so, and ends while pastes from windows that are already gone keep
// arriving (each answer meets an error about a window the server no longer has).
int CopyAndEnd(int copied) {
    try {
        {
            TSdlDisplay sdl;
            HWND top = CreateWindowEx(0, "STATIC", "Zorvy ending", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 40, 40,
                                      300, 100, 0, 0);
            PumpMessagesFor(100);
            SetClipboardText("01 02 03 04 05 06");
            if (write(copied, "1", 1) != 1) return 11;
            PumpMessagesFor(300);
            DestroyWindow(top);
        }
        return 0;
    } catch (const std::exception&) {
        return 10;
    }
}

TEST(ClipboardUnderXvfb, PastesArrivingWhileTheProgramEndsLeaveItsExitStatusAlone) {
    const TXvfb server;
    const TXErrorsFailTests errors;
    ASSERT_TRUE(server) << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    setenv("DISPLAY", server.Name().c_str(), 1);
    int copied[2];
    ASSERT_EQ(pipe(copied), 0);
    TChildProcess program(fork());
    if (program.Pid() == 0) {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        _exit(CopyAndEnd(copied[1]));
    }
    pollfd p{copied[0], POLLIN, 0};
    char byte;
    ASSERT_TRUE(poll(&p, 1, 60000) > 0 && read(copied[0], &byte, 1) == 1) << "the program did not copy";

    TRequestor other;
    Display* d = other.GetDisplay();
    const Atom clipboard = other.AtomOf("CLIPBOARD"), utf8 = other.AtomOf("UTF8_STRING"),
               property = other.AtomOf("ZORVY_TEST_GONE");
    std::optional<int> status;
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (!(status = program.Ended()) && std::chrono::steady_clock::now() < end) {
        const Window gone = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        XConvertSelection(d, clipboard, utf8, property, gone, CurrentTime);
        XDestroyWindow(d, gone);
        XSync(d, False);
    }
    ASSERT_TRUE(status) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << "the program crashed";
    EXPECT_EQ(WEXITSTATUS(*status), 0) << "1: ended by an X error; 10 no display; 11 no word to the test";
}

// The program's side: copies, says so, and goes on until its display goes away. Whatever ends it
// then must end it from its main thread: the end's handlers run there, and a thread of the clipboard's
// ending the program would leave the main thread running through the end.
int CopyAndWaitForTheDisplayToGo(int copied) {
    static const pid_t mainThread = static_cast<pid_t>(syscall(SYS_gettid));
    std::atexit([] {
        if (static_cast<pid_t>(syscall(SYS_gettid)) != mainThread) _exit(EndedFromAnotherThread);
    });
    try {
        TSdlDisplay sdl;
        HWND top = CreateWindowEx(0, "STATIC", "Zorvy display going", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 40,
                                  40, 300, 100, 0, 0);
        PumpMessagesFor(100);
        SetClipboardText("01 02 03 04 05 06");
        if (write(copied, "1", 1) != 1) return 11;
        PumpMessagesFor(30000);
        DestroyWindow(top);
        return WentOnWithoutItsDisplay;
    } catch (const std::exception&) {
        return 10;
    }
}

// The program's side: a copy waits for its server time behind another client's grab when the display
// goes; the clipboard is then closed, its serving thread joined. An alarm ends a thread that cannot
// be joined.
int LoseTheDisplayWhileACopyWaits(int waiting, int gone) {
    alarm(30);
    auto clipboard = TX11Clipboard::Open({.ownWait = 300ms});
    // Never closed: its display goes, and closing it would meet that loss with the library's end.
    Display* grabber = XOpenDisplay(nullptr);
    if (!clipboard || !grabber) return 10;
    XGrabServer(grabber);
    XSync(grabber, False);
    if (clipboard->Own("waits")) return 11;
    char byte = 1;
    if (write(waiting, &byte, 1) != 1 || read(gone, &byte, 1) != 1) return 12;
    clipboard.reset();
    return 0;
}

TEST(ClipboardUnderXvfb, TheDisplayLostWhileACopyWaitsForItsServerTimeEndsNothingAndTheThreadIsJoined) {
    TXvfb server;
    ASSERT_TRUE(server) << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    int waiting[2], gone[2];
    ASSERT_EQ(pipe(waiting), 0);
    ASSERT_EQ(pipe(gone), 0);
    std::thread stop;
    const int code = ExitCodeInChild(
        server.Name(), [&] { return LoseTheDisplayWhileACopyWaits(waiting[1], gone[0]); },
        [&] {
            stop = std::thread([&] {
                pollfd p{waiting[0], POLLIN, 0};
                char byte = 0;
                if (poll(&p, 1, 60000) > 0 && read(waiting[0], &byte, 1) == 1) server.Stop();
                [[maybe_unused]] const ssize_t written = write(gone[1], &byte, 1);
            });
        });
    stop.join();
    EXPECT_NE(code, XvfbChildCrashed) << "the serving thread was not joined within 30 s";
    EXPECT_EQ(code, 0) << "1: the lost display ended the program; 10 no display; 11 copied through a grab";
}

// A window that is gone is no error to the program either.
void XErrorsButAGoneWindowEndTheChild() {
    XSetErrorHandler([](Display*, XErrorEvent* error) {
        if (error->error_code != BadWindow) _exit(13);
        return 0;
    });
}

// Copies text while another program grabs the server, and does what is asked as that program once the
// copy waits behind the grab, before the grab ends; true when the copy was reported made.
bool CopyBehindAGrab(TX11Clipboard& clipboard, Display* other, const std::string& text,
                     const std::function<void()>& meanwhile) {
    bool copied = false;
    XGrabServer(other);
    XSync(other, False);
    std::thread copy([&] { copied = clipboard.Own(text); });
    std::this_thread::sleep_for(300ms);
    meanwhile();
    XUngrabServer(other);
    XSync(other, False);
    copy.join();
    return copied;
}

// The program's side: copies, then copies again while another program grabs the server, which then
// has the server drop the clipboard's connection, so that the copy's server time never comes. That
// copy must be reported failed, and closing the clipboard (as the program does when it ends) must end.
// An alarm ends a close that never does.
int CopyCutOffFromItsServerTime() {
    alarm(30);
    XErrorsButAGoneWindowEndTheChild();
    auto clipboard = TX11Clipboard::Open({.ownWait = 1s});
    Display* other = XOpenDisplay(nullptr);
    if (!clipboard || !other) return 10;
    if (!clipboard->Own("01 02 03 04 05 06")) return 12;
    const Window serving = XGetSelectionOwner(other, XInternAtom(other, "CLIPBOARD", False));
    if (CopyBehindAGrab(*clipboard, other, "07 08 09 10 11 12", [&] { XKillClient(other, serving); })) return 11;
    clipboard.reset();
    XCloseDisplay(other);
    return 0;
}

TEST(ClipboardUnderXvfb, ACopyCutOffFromItsServerTimeIsReportedFailedAndTheClipboardStillCloses) {
    const TXvfb server;
    ASSERT_TRUE(server) << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    const int code = ExitCodeInChild(server.Name(), [] { return CopyCutOffFromItsServerTime(); });
    EXPECT_NE(code, XvfbChildCrashed) << "the clipboard did not close within 30 s";
    EXPECT_EQ(code, 0) << "10 no display; 11 the copy was reported made; 12 the first copy failed; 13 an X error";
}

// The program's side: copies, then another program destroys the window that holds the clipboard
// (between two copies, or while the next copy waits behind its grab for the time its change on that
// window would bring). The next copy is made all the same, promptly, and another program pastes it, as
// does the program itself; and so is the one after.
int CopyAfterAnotherProgramDestroysTheServingWindow(bool duringTheCopy) {
    alarm(30);
    XErrorsButAGoneWindowEndTheChild();
    auto clipboard = TX11Clipboard::Open();
    Display* other = XOpenDisplay(nullptr);
    if (!clipboard || !other) return 10;
    if (!clipboard->Own("01 02 03 04 05 06")) return 12;
    const Window serving = XGetSelectionOwner(other, XInternAtom(other, "CLIPBOARD", False));
    bool copied = false;
    if (duringTheCopy) {
        copied = CopyBehindAGrab(*clipboard, other, "07 08 09 10 11 12", [&] { XDestroyWindow(other, serving); });
    } else {
        XDestroyWindow(other, serving);
        XSync(other, False);
        std::this_thread::sleep_for(300ms);
        copied = clipboard->Own("07 08 09 10 11 12");
    }
    if (!copied) return 11;
    if (TRequestor().Paste() != "07 08 09 10 11 12") return 14;
    if (clipboard->Read().text != "07 08 09 10 11 12") return 17;
    if (!clipboard->Own("13 14 15 16 17 18")) return 15;
    if (TRequestor().Paste() != "13 14 15 16 17 18") return 16;
    clipboard.reset();
    XCloseDisplay(other);
    return 0;
}

TEST(ClipboardUnderXvfb, AServingWindowAnotherProgramDestroysIsMadeAnewAndTheNextCopyIsMade) {
    const TXvfb server;
    ASSERT_TRUE(server) << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    for (const bool duringTheCopy : {false, true}) {
        SCOPED_TRACE(duringTheCopy ? "destroyed while a copy waits for its time" : "destroyed between copies");
        const int code = ExitCodeInChild(
            server.Name(), [&] { return CopyAfterAnotherProgramDestroysTheServingWindow(duringTheCopy); });
        EXPECT_NE(code, XvfbChildCrashed) << "the clipboard did not close within 30 s";
        EXPECT_EQ(code, 0) << "10 no display; 11 the copy failed; 12 the first copy failed; 13 an X error; "
                              "14 or 16 another program pasted something else; 15 the copy after it failed; "
                              "17 the program's own paste read something else";
    }
}

TEST(ClipboardUnderXvfb, WhenTheDisplayGoesAwayTheProgramEndsFromItsMainThread) {
    TXvfb server;
    ASSERT_TRUE(server) << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    int copied[2];
    ASSERT_EQ(pipe(copied), 0);
    std::thread stop;
    const int code = ExitCodeInChild(
        server.Name(), [&] { return CopyAndWaitForTheDisplayToGo(copied[1]); },
        [&] {
            stop = std::thread([&] {
                pollfd p{copied[0], POLLIN, 0};
                char byte;
                if (poll(&p, 1, 60000) > 0 && read(copied[0], &byte, 1) == 1)
                    std::this_thread::sleep_for(200ms);
                server.Stop();
            });
        });
    stop.join();
    EXPECT_NE(code, EndedFromAnotherThread);
    EXPECT_NE(code, WentOnWithoutItsDisplay);
    EXPECT_NE(code, XvfbChildCrashed);
    EXPECT_EQ(code, 1) << "Xlib ends a program whose display went away with 1";
}

} // namespace
} // namespace zorvy::test
