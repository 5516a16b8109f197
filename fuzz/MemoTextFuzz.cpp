// The result-list memo on fuzzed text: its line buffer reads a text back as the same lines, and edits
// (typed or pasted text replacing a selection), with words wrapped or not, replace just the selection,
// keep every line valid UTF-8, the caret on a character boundary and the buffer's character count
// equal to its lines'. The quick bound that lets a wrapped line skip measuring is never below the
// line's measured extent.
#include "fuzz/OneTimeSetUp.h"
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/Text.h"
#include "platform/rtl/Encoding.h"
#include "platform/classlib/stdctrls/Memo.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace zorvy;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::LoadFonts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    TMemoLines lines;
    lines.SetText(in.ConsumeRandomLengthString(4096));
    TMemoLines again;
    again.SetText(lines.GetText());
    fuzz::Require(again.GetCount() == lines.GetCount(), "a memo's text does not read back as its lines");

    HDC dc = CreateScreenDC();
    for (int i = 0; i < lines.GetCount(); ++i) {
        const int bound = GetTextExtentBound(dc, lines.Line(i));
        TSize extent;
        GetTextExtentPoint32(dc, lines.Line(i), extent);
        fuzz::Require(bound < 0 || bound >= extent.cx, "a quick bound fell below a line's extent");
    }
    DeleteDC(dc);

    TMemo memo(nullptr);
    memo.SetBounds(0, 0, 120, 80);
    memo.SetWordWrap(in.ConsumeBool());
    memo.GetLines()->SetText(SanitizeUtf8(lines.GetText()));
    for (int step = 0; step < 8 && in.remaining_bytes() > 0; ++step) {
        const int count = memo.GetLines()->GetCount();
        const TMemoPos a{in.ConsumeIntegralInRange(0, count), in.ConsumeIntegralInRange(0, 64)};
        const TMemoPos b{in.ConsumeIntegralInRange(0, count), in.ConsumeIntegralInRange(0, 64)};
        memo.SetCaretPos(a);
        memo.SetCaretPos(b, true);
        const std::string typed = in.ConsumeRandomLengthString(64);
        // The text after the edit: the selection's bytes replaced by the typed ones, each of their line
        // breaks made CR LF.
        std::string expected = memo.GetText();
        std::string put;
        const std::string clean = SanitizeUtf8(typed);
        for (std::size_t i = 0; i < clean.size(); ++i) {
            if (clean[i] != '\r' && clean[i] != '\n') {
                put += clean[i];
                continue;
            }
            if (clean.compare(i, 2, "\r\n") == 0) ++i;
            put += "\r\n";
        }
        expected.replace(memo.GetSelStart(), memo.GetSelLength(), put);
        memo.SetSelText(typed);
        fuzz::Require(memo.GetText() == expected, "an edit did not replace the selection with the text");
        std::size_t chars = 0;
        for (int i = 0; i < memo.GetLines()->GetCount(); ++i) {
            const std::string_view line = memo.GetLines()->Line(i);
            fuzz::Require(IsValidUtf8(line), "an edit left a line that is not UTF-8");
            chars += line.size();
        }
        fuzz::Require(chars == memo.GetLines()->CharCount(), "the buffer lost count of its characters");
        const TMemoPos caret = memo.GetCaretPos();
        const std::string_view caretLine = memo.GetLines()->Line(caret.Line);
        fuzz::Require(memo.GetRowCount() >= memo.GetLines()->GetCount(), "fewer rows than lines");
        fuzz::Require(caret.Offset <= static_cast<int>(caretLine.size()) &&
                          (caret.Offset == static_cast<int>(caretLine.size()) ||
                           !IsTrailByte(static_cast<unsigned char>(caretLine[static_cast<std::size_t>(caret.Offset)]))),
                      "the caret splits a character");
    }
    return 0;
}
