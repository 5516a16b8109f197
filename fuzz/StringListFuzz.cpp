// String lists and text encodings on fuzzed bytes: line text, comma and delimited text, a stream read as
// GBK or UTF-8, names and values, sorting, Latin-1 from and to the clipboard. Decoded text is valid UTF-8,
// Latin-1 survives UTF-8 and back, and a list survives its own text.
#include "fuzz/FuzzSupport.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

using namespace zorvy;

namespace {

// True when both lists hold the same number of items and the same string at every index; mode 0
// uses it to compare a list with the list its Text reads back as.
bool SameItems(const TStringList& a, const TStringList& b) {
    if (a.GetCount() != b.GetCount()) return false;
    for (int i = 0; i < a.GetCount(); ++i)
        if (a.Get(i) != b.Get(i)) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // Delimiter, quote and strictness are consumed whatever the mode, though only mode 2 uses
    // them, so every mode reads its text from the same offset of the input.
    const int mode = in.ConsumeIntegralInRange(0, 3);
    const char delimiter = in.ConsumeIntegral<char>();
    const char quote = in.ConsumeIntegral<char>();
    const bool strict = in.ConsumeBool();
    const std::string bytes = in.ConsumeRemainingBytesAsString();

    TStringList list;
    switch (mode) {
    case 0: {
        list.SetText(bytes);
        TStringList again;
        // The round trip: the Text that SetText produced, read back, must split into the same
        // items in the same order.
        again.SetText(list.GetText());
        fuzz::Require(SameItems(list, again), "a list's Text does not read back as the same list");
        break;
    }
    case 1:
        list.SetCommaText(bytes);
        break;
    case 2:
        list.SetDelimiter(delimiter);
        list.SetQuoteChar(quote);
        list.SetStrictDelimiter(strict);
        list.SetDelimitedText(bytes);
        break;
    default: {
        TStringStream stream(bytes);
        fuzz::Try([&] { list.LoadFromStream(stream); });
        // Every line the list holds after the load, however the load ended, must be valid UTF-8
        // whether the bytes were taken as GBK or UTF-8.
        for (int i = 0; i < list.GetCount(); ++i)
            fuzz::Require(IsValidUtf8(list.Get(i)), "a line read from a stream is not UTF-8");
        break;
    }
    }
    list.GetCommaText();
    list.GetDelimitedText();
    // Each of the first eight items serves as a name for the lookups; on an empty list the loop
    // does not run.
    for (int i = 0; i < list.GetCount() && i < 8; ++i) {
        list.IndexOfName(list.Get(i));
        list.GetValue(list.Get(i));
    }
    list.SetSorted(true);

    // The encoding checks work on the raw bytes, so they run the same way whichever mode built the
    // list.
    const std::string decoded = DecodeGbkOrUtf8(bytes);
    fuzz::Require(IsValidUtf8(decoded), "DecodeGbkOrUtf8 gave invalid UTF-8");
    fuzz::Require(IsValidUtf8(GbkToUtf8(bytes)), "GbkToUtf8 gave invalid UTF-8");
    fuzz::Require(IsValidUtf8(SanitizeUtf8(bytes)), "SanitizeUtf8 gave invalid UTF-8");
    Utf8ToGbk(decoded);
    const std::string fromLatin1 = Latin1ToUtf8(bytes);
    fuzz::Require(IsValidUtf8(fromLatin1), "Latin1ToUtf8 gave invalid UTF-8");
    // Every byte is a Latin-1 character, so this round trip must give back the exact bytes: 0xE9
    // becomes the two bytes C3 A9 and comes back as 0xE9.
    fuzz::Require(Utf8ToLatin1(fromLatin1) == bytes, "Latin-1 did not come back from UTF-8");
    // The reverse holds only for texts that have a Latin-1 form; for others Utf8ToLatin1 gives
    // nothing and the check is skipped.
    if (const auto latin1 = Utf8ToLatin1(bytes))
        fuzz::Require(Latin1ToUtf8(*latin1) == bytes, "a text with a Latin-1 form did not come back from it");
    CopyChars(bytes, CharCount(bytes) / 2);
    // Stepping back from the start of the next character must land at or before i, never past the
    // character that starts at i.
    for (size_t i = 0; i < bytes.size(); i = NextCharIndex(bytes, i))
        fuzz::Require(PrevCharIndex(bytes, NextCharIndex(bytes, i)) <= i, "PrevCharIndex passes a character");
    return 0;
}
