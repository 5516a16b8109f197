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

TEST_F(X11ClipboardUnderXvfb, APasteAsksAnOwnerOfLatin1TextOnceForEachForm) {
    auto clipboard = Open();
    ASSERT_TRUE(clipboard);
    TSelectionOwner owner("caf\xE9", TKind::StringOnly);
    EXPECT_EQ(clipboard->Read().text, "caf\xC3\xA9");
    EXPECT_THAT(owner.Requests(), ::testing::ElementsAre("UTF8_STRING", "STRING"));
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
