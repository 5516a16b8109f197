// Reading another program's clipboard on a real X server, with owners that behave and owners that do
// not: every paste takes its own answer, ends within its time and size whatever the owner does, asks
// once for each form, and leaves the owner its clipboard.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

// Xlib's macros would clash with the test framework's names, so the sessions (which bring it) come last.
#include "X11ClipboardFixture.h"

namespace zorvy::test {
namespace {

using namespace std::chrono_literals;
using TStatus = TX11ClipboardRead::TStatus;
using TKind = TOwnerBehaviour::TKind;

TEST_F(X11ClipboardUnderXvfb, ReadsAnotherProgramsTextWithoutTakingTheClipboard) {
    auto clipboard = Open({.readingIdle = 3s});
    ASSERT_TRUE(clipboard);
    EXPECT_EQ(clipboard->Read().status, TStatus::Nothing) << "nobody holds the clipboard";

    const std::string large = NumberedText("other", 3 << 20);
    const struct {
        const char* name;
        std::string offered;
        TKind kind;
        TStatus status;
        std::string read;
    } cases[] = {
        {"incremental", large, TKind::Utf8, TStatus::Text, large},
        {"small", "07 08", TKind::Utf8, TStatus::Text, "07 08"},
        {"Latin-1 only", "caf\xE9", TKind::StringOnly, TStatus::Text, "caf\xC3\xA9"},
        // Latin-1's 0x80-0x9F are the control characters U+0080-U+009F, not curly quotes or a euro sign.
        {"Latin-1 controls", "\x80\x93\x9F", TKind::StringOnly, TStatus::Text, "\xC2\x80\xC2\x93\xC2\x9F"},
        {"broken UTF-8", "a\xFF", TKind::Utf8, TStatus::Text, "a\xEF\xBF\xBD"},
        {"never answers", "lost", TKind::Silent, TStatus::TimedOut, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSelectionOwner owner(c.offered, c.kind, 64 * 1024);
        ASSERT_TRUE(owner.Owns());
        const TX11ClipboardRead read = clipboard->Read();
        EXPECT_EQ(read.status, c.status);
        EXPECT_TRUE(read.text == c.read) << read.text.size() << " bytes read";
        TRequestor other;
        EXPECT_EQ(other.Owner(), owner.GetWindow()) << "the reader took the clipboard";
        EXPECT_FALSE(owner.Cleared());
    }

    ASSERT_TRUE(clipboard->Own("ours"));
    EXPECT_EQ(clipboard->Read().text, "ours");
    // A second copy of the program reads a large copy of the first's.
    ASSERT_TRUE(clipboard->Own(large));
    auto second = Open();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->Read().text == large);
    EXPECT_EQ(clipboard->OwnedText().value_or("").size(), large.size()) << "the first lost the clipboard";
}

TEST_F(X11ClipboardUnderXvfb, EachPasteAfterOneThatTimedOutGetsItsOwnAnswer) {
    auto clipboard = Open({.readingIdle = 1s});
    ASSERT_TRUE(clipboard);
    // The owner answers the first paste 2 s late, each later one 150 ms late with its own number: the
    // late answer (and, when incremental, its chunks) arrives while a later paste waits for its own.
    // Incremental, the later answers come in chunks too, as the late one's would.
    const struct {
        const char* name;
        std::string late;
        std::size_t chunk;
    } cases[] = {{"plain", "late", 64 * 1024}, {"incremental", std::string(1 << 20, 'O'), 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSelectionOwner owner(c.late, {.chunk = c.chunk,
                                       .firstAnswerLate = 2000ms,
                                       .answerLate = 150ms,
                                       .numberLaterAnswers = true});
        ASSERT_TRUE(owner.Owns());
        EXPECT_EQ(clipboard->Read().status, TStatus::TimedOut);
        for (int n = 2; n <= 10; ++n) {
            const TX11ClipboardRead read = clipboard->Read();
            EXPECT_EQ(read.status, TStatus::Text) << "paste " << n;
            EXPECT_TRUE(read.text == "answer " + std::to_string(n))
                << "paste " << n << " took " << read.text.size() << " bytes: " << read.text.substr(0, 20);
        }
        EXPECT_FALSE(owner.Cleared());
    }
    // Another owner later: its text, nothing of the earlier ones.
    TSelectionOwner later("07 08 09");
    EXPECT_EQ(clipboard->Read().text, "07 08 09");
}

TEST_F(X11ClipboardUnderXvfb, APasteEndsWithinItsBoundsWhateverTheOwnerDoesAndTheOwnerKeepsItsClipboard) {
    auto clipboard = Open({.readingIdle = 3s, .readingTotal = 2s, .readingSize = 4 << 20});
    ASSERT_TRUE(clipboard);
    const std::string mb = NumberedText("drip", 1 << 20);
    const struct {
        const char* name;
        std::string text;
        TOwnerBehaviour behaviour;
        TStatus status;
        double atLeast, below; // seconds
    } cases[] = {
        // A chunk every 0.4 s, each within the 3 s for the next: 16 chunks would take 6.4 s.
        {"drips", mb, {.chunk = 64 * 1024, .chunkEvery = 400ms}, TStatus::TooSlow, 1.9, 6},
        {"floods without end", mb, {.chunk = 64 * 1024, .endless = true}, TStatus::TooLarge, 0, 6},
        {"announces more than the limit", mb, {.chunk = 64 * 1024, .announced = 5 << 20}, TStatus::TooLarge, 0, 1.5},
        {"sends less than it announced", mb, {.chunk = 64 * 1024, .announced = 2 << 20}, TStatus::Incomplete, 0, 1.5},
        {"vanishes after a chunk", mb, {.chunk = 64 * 1024, .vanishAfterFirstChunk = true}, TStatus::Gone, 0, 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSelectionOwner owner(c.text, c.behaviour);
        ASSERT_TRUE(owner.Owns());
        const auto start = std::chrono::steady_clock::now();
        const TX11ClipboardRead read = clipboard->Read();
        const double took = SecondsSince(start);
        EXPECT_EQ(read.status, c.status);
        EXPECT_TRUE(read.text.empty()) << read.text.size() << " bytes given as pasted";
        EXPECT_GE(took, c.atLeast);
        EXPECT_LT(took, c.below);
        if (c.behaviour.announced > (4 << 20)) {
            EXPECT_EQ(owner.ChunksSent(), 0) << "refused only after it sent";
        }
        if (c.behaviour.vanishAfterFirstChunk) continue;
        EXPECT_EQ(TRequestor().Owner(), owner.GetWindow());
        EXPECT_FALSE(owner.Cleared());
    }
}

TEST_F(X11ClipboardUnderXvfb, TheDefaultLimitsAreFiveSecondsOfSilenceTenSecondsInAllAnd128MB) {
    auto clipboard = Open();
    ASSERT_TRUE(clipboard);
    {
        TSelectionOwner silent("lost", TKind::Silent);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(clipboard->Read().status, TStatus::TimedOut);
        EXPECT_GE(SecondsSince(start), 4.5);
        EXPECT_LT(SecondsSince(start), 9.5) << "the silent owner was waited for as long as a paste in all";
    }
    {
        // 3 MB at 64 KB a second: each chunk in time, the whole far past 10 s.
        TSelectionOwner drips(NumberedText("drip", 3 << 20), {.chunk = 64 * 1024, .chunkEvery = 1000ms});
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(clipboard->Read().status, TStatus::TooSlow);
        EXPECT_GE(SecondsSince(start), 9.5);
        EXPECT_LT(SecondsSince(start), 30);
    }
    for (const auto& [announced, status] :
         {std::pair{(128l << 20) + 1, TStatus::TooLarge}, std::pair{128l << 20, TStatus::Incomplete}}) {
        SCOPED_TRACE(announced);
        TSelectionOwner announces("01 02 03", {.chunk = 4, .announced = announced});
        EXPECT_EQ(clipboard->Read().status, status);
    }
}

TEST_F(X11ClipboardUnderXvfb, APasteAsksAnOwnerOfLatin1TextOnceForEachFormWithTheServersTime) {
    auto clipboard = Open();
    ASSERT_TRUE(clipboard);
    TSelectionOwner owner("caf\xE9", TKind::StringOnly);
    EXPECT_EQ(clipboard->Read().text, "caf\xC3\xA9");
    EXPECT_THAT(owner.Requests(), ::testing::ElementsAre("UTF8_STRING", "STRING"));
    // A request of no time (CurrentTime) could not be told from any other the owner answers late.
    EXPECT_THAT(owner.RequestTimes(), ::testing::Each(::testing::Ne(Time{CurrentTime})));
}

TEST_F(X11ClipboardUnderXvfb, AFloodAtAPastesWindowEndsItAtOnceAndTheNextPasteIsWhole) {
    auto clipboard = Open({.readingIdle = 10s, .readingTotal = 20s});
    ASSERT_TRUE(clipboard);
    using TFlood = TOwnerBehaviour::TFlood;
    const struct {
        const char* name;
        TOwnerBehaviour behaviour;
        TStatus status;
        std::string read;
    } cases[] = {
        {"property changes, never an answer", {.kind = TKind::Silent, .flood = TFlood::PropertyChanges},
         TStatus::Flooded, ""},
        {"answers of an earlier time, never its own", {.kind = TKind::Silent, .flood = TFlood::StaleAnswers},
         TStatus::Flooded, ""},
        // Only the answer of the paste's own time is its answer.
        {"a few answers of an earlier time before its own", {.firstAnswerLate = 500ms, .staleAnswers = 3},
         TStatus::Text, "07 08 09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double before = ResidentMegabytes();
        {
            TSelectionOwner owner("07 08 09", c.behaviour);
            ASSERT_TRUE(owner.Owns());
            const auto start = std::chrono::steady_clock::now();
            const TX11ClipboardRead read = clipboard->Read();
            const double took = SecondsSince(start);
            EXPECT_EQ(read.status, c.status);
            EXPECT_EQ(read.text, c.read);
            EXPECT_LT(took, 5) << "the paste waited for the owner's idle limit of 10 s";
            // The owner goes on pouring at whatever is left of the paste.
            std::this_thread::sleep_for(1s);
            TSelectionOwner honest("01 02 03");
            const auto next = std::chrono::steady_clock::now();
            EXPECT_EQ(clipboard->Read().text, "01 02 03");
            EXPECT_LT(SecondsSince(next), 1.5) << "the next paste from an honest owner waited";
        }
        EXPECT_LT(ResidentMegabytes() - before, 64) << "MB more after the pastes";
    }

    // A flood that stays aimed at the first paste's window, from an owner that answers every later
    // paste half a second late: nobody connects in between, so the server hands each paste's connection
    // the numbers the first one had.
    TSelectionOwner owner("07 08 09", {.firstAnswerLate = 3600s,
                                       .answerLate = 500ms,
                                       .flood = TFlood::PropertyChanges,
                                       .floodFirstWindowOnly = true});
    ASSERT_TRUE(owner.Owns());
    EXPECT_EQ(clipboard->Read().status, TStatus::Flooded);
    for (int n = 2; n <= 4; ++n) {
        const TX11ClipboardRead read = clipboard->Read();
        EXPECT_EQ(read.status, TStatus::Text) << "paste " << n;
        EXPECT_EQ(read.text, "07 08 09") << "paste " << n;
    }
}

TEST_F(X11ClipboardUnderXvfb, APasteGivenUpClosesItsConnectionInOrderAndLeavesNoNameInTheServer) {
    auto clipboard = Open({.readingIdle = 300ms, .readingSize = 1 << 20});
    ASSERT_TRUE(clipboard);
    const std::string text = NumberedText("given up", 64);
    const struct {
        const char* name;
        TOwnerBehaviour behaviour;
        TStatus status;
        int pastes;
        bool ownerPerPaste; // it misbehaves once
    } cases[] = {
        {"never answers", {.kind = TKind::Silent}, TStatus::TimedOut, 3, false},
        {"floods", {.kind = TKind::Silent, .flood = TOwnerBehaviour::TFlood::PropertyChanges}, TStatus::Flooded, 3,
         false},
        {"vanishes after a chunk", {.chunk = 16, .vanishAfterFirstChunk = true}, TStatus::Gone, 3, true},
        {"breaks its transfer off", {.chunk = 16, .brokenChunk = 0, .brokenAs = {.format = 32}}, TStatus::Broken, 3,
         true},
        {"announces more than the limit", {.chunk = 16, .announced = 2 << 20}, TStatus::TooLarge, 494, false},
        {"never writes its answer", {.answerAs = {.unwritten = true}}, TStatus::NotWritten, 494, false},
    };
    const auto pasteEach = [&](bool all) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            std::optional<TSelectionOwner> owner;
            for (int n = 0; n < (all ? c.pastes : 1); ++n) {
                if (!owner || c.ownerPerPaste) owner.emplace(text, c.behaviour);
                ASSERT_EQ(clipboard->Read().status, c.status) << "paste " << n;
            }
        }
    };
    // Every name the owners use is made by a first round.
    pasteEach(false);
    TRequestor probe;
    // The server numbers each new name one past the last it made.
    const Atom before = probe.AtomOf("ZORVY_TEST_BEFORE");
    const TBrokenConnectionsCounted broken;
    pasteEach(true);
    EXPECT_EQ(broken.Count(), 0) << "pastes whose connection was found broken";
    EXPECT_EQ(probe.AtomOf("ZORVY_TEST_AFTER"), before + 1) << "names left in the server by 1,000 pastes";
}

TEST_F(X11ClipboardUnderXvfb, OnlyTextInBytesIsPastedAndATransferBrokenOffByAnythingElseIsRefused) {
    auto clipboard = Open({.readingIdle = 2s});
    ASSERT_TRUE(clipboard);
    const struct {
        const char* name;
        TAnswerForm form;
        TStatus status;
    } notText[] = {
        {"UTF8_STRING in 16-bit items", {.format = 16}, TStatus::NotText},
        {"a picture", {.type = "image/png"}, TStatus::NotText},
        {"atoms", {.type = "ATOM", .format = 32}, TStatus::NotText},
        {"text in 32-bit items", {.format = 32}, TStatus::NotText},
        {"a property never written", {.unwritten = true}, TStatus::NotWritten},
    };
    for (const auto& c : notText) {
        SCOPED_TRACE(c.name);
        TSelectionOwner owner("hi!", {.answerAs = c.form});
        const TX11ClipboardRead read = clipboard->Read();
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.text, "");
    }
    {
        TSelectionOwner owner(std::string("07\0 08\0", 7));
        EXPECT_EQ(clipboard->Read().text, "07 08") << "a NUL reached the paste";
    }

    // An incremental owner announcing 1,000 bytes, sending 4,096, then a chunk that is not text, and
    // going on with chunks after it.
    const std::string whole = NumberedText("next", 200000);
    const struct {
        const char* name;
        TAnswerForm form;
    } broken[] = {
        {"a chunk in 32-bit items", {.format = 32}},
        {"a chunk in 16-bit items", {.format = 16}},
        {"a chunk of another type", {.type = "STRING"}},
        {"a chunk never written", {.unwritten = true}},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.name);
        TSelectionOwner owner(NumberedText("old", 5 * 4096),
                              {.chunk = 4096, .announced = 1000, .brokenChunk = 1, .brokenAs = c.form});
        const TX11ClipboardRead read = clipboard->Read();
        EXPECT_EQ(read.status, TStatus::Broken);
        EXPECT_EQ(read.text.size(), 0u);
        TSelectionOwner honest(whole, TKind::Utf8, 4096);
        const TX11ClipboardRead next = clipboard->Read();
        EXPECT_EQ(next.status, TStatus::Text);
        EXPECT_TRUE(next.text == whole) << next.text.size() << " bytes, not the 200,000 of the honest owner";
    }
}

TEST_F(X11ClipboardUnderXvfb, AValueJustWithinTheSizeLimitIsReadWhole) {
    const std::size_t limit = 100003;
    auto clipboard = Open({.readingSize = limit});
    ASSERT_TRUE(clipboard);
    for (const auto& [size, status] : {std::pair{limit, TStatus::Text}, std::pair{limit + 1, TStatus::TooLarge}}) {
        SCOPED_TRACE(size);
        const std::string text = NumberedText("size", size);
        TSelectionOwner owner(text, TKind::Utf8, 1 << 20);
        const TX11ClipboardRead read = clipboard->Read();
        EXPECT_EQ(read.status, status);
        EXPECT_EQ(read.text.size(), status == TStatus::Text ? size : 0);
    }
}

TEST_F(X11ClipboardUnderXvfb, AnOwnerThatGoesBeforeItAnswersIsNoticedAtOnce) {
    auto clipboard = Open({.readingIdle = 5s});
    ASSERT_TRUE(clipboard);
    std::optional<TSelectionOwner> owner(std::in_place, "never sent", TKind::Silent);
    std::thread goes([&] {
        std::this_thread::sleep_for(300ms);
        owner.reset();
    });
    const auto start = std::chrono::steady_clock::now();
    const TX11ClipboardRead read = clipboard->Read();
    const double took = SecondsSince(start);
    goes.join();
    EXPECT_EQ(read.status, TStatus::Gone);
    EXPECT_LT(took, 3) << "the owner's idle limit is 5 s";
}

TEST_F(X11ClipboardUnderXvfb, APasteJustAfterAnotherProgramCopiedReadsThatProgramsText) {
    auto clipboard = Open();
    ASSERT_TRUE(clipboard);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(clipboard->Own("ours " + std::to_string(i)));
        TSelectionOwner other("theirs " + std::to_string(i));
        ASSERT_TRUE(other.Owns());
        EXPECT_EQ(clipboard->Read().text, "theirs " + std::to_string(i));
    }
}

} // namespace
} // namespace zorvy::test
