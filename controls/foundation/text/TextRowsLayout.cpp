// Text rows: parameters, measuring, breaking into rows and placing them.
#include "controls/foundation/text/TextRowsInternal.h"

#include "platform/gdi/Text.h"
#include "platform/rtl/Encoding.h"
#include "platform/classlib/Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace zorvy {

namespace {

// Holds the far-east locale decision; it stays empty until the first query or an explicit set, and
// once it holds a value the environment is not read again.
std::optional<bool> farEastOverride;

// Reads LC_ALL, LC_CTYPE and LANG in that order, and the first non-empty one alone decides. For
// example, LC_ALL=C with LANG=ja_JP gives false, and LANG=ko_KR alone gives true. With none of
// them set the result is false.
bool LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            const std::string_view v(value);
            return v.starts_with("zh") || v.starts_with("ja") || v.starts_with("ko");
        }
    }
    return false;
}

} // namespace

// Computes the decision lazily once and caches it; SetFarEastSystemLocale replaces the cached
// value.
bool IsFarEastSystemLocale() {
    if (!farEastOverride) farEastOverride = LocaleFromEnvironment();
    return *farEastOverride;
}

// Every later params initialisation then turns CharBreak on, or leaves it to the flag, according
// to this value.
void SetFarEastSystemLocale(bool value) {
    farEastOverride = value;
}

namespace textrows {

// Byte length of the character starting at index, never below 1, so loops that advance by it
// always make progress, even on a malformed byte.
int CharSize(std::string_view text, int index) {
    return std::max<int>(static_cast<int>(CharLengthAt(text, size_t(index))), 1);
}

// With tab expansion the extent uses the default tab stops, since no tab-stop array is passed.
// Otherwise the plain extent is used.
TSize MeasureTextRun(HDC dc, std::string_view text, bool expandTabs) {
    TSize size;
    if (expandTabs)
        size = GetTabbedTextExtent(dc, text, nullptr, 0);
    else
        GetTextExtentPoint32(dc, text, size);
    return size;
}

// The row's Text must reach TextLength bytes; only Width and Height are written.
void MeasureTextRow(HDC dc, TcxTextRow& row, bool expandTabs) {
    const TSize size = MeasureTextRun(dc, std::string_view(row.Text, size_t(row.TextLength)), expandTabs);
    row.Width = size.cx;
    row.Height = size.cy;
}

} // namespace textrows

using namespace textrows;

// Resets params, then fills them from the metrics of the font selected into dc and from the flag
// bits. The low three bits are the horizontal alignment and bits 4 and 5 the vertical one, so
// flags 0x12 give HorzAlign 2 and VertAlign 1. LineHeight includes the external leading only when
// trfExternalLeading is set.
void InitTextRowParamsForDC(HDC dc, int flags, TcxTextRowParams& params) {
    params = {};
    TEXTMETRIC tm;
    GetTextMetrics(dc, tm);
    params.FontHeight = tm.tmHeight;
    params.ExternalLeadingFlag = flags & trfExternalLeading;
    params.ExternalLeading = params.ExternalLeadingFlag ? tm.tmExternalLeading : 0;
    params.LineHeight = params.FontHeight + params.ExternalLeading;
    params.EndEllipsis = flags & trfEndEllipsis;
    // Ellipsis width is measured with the current font; it is 0 when no end ellipsis is asked for.
    params.EllipsisWidth = params.EndEllipsis ? MeasureTextRun(dc, "...", false).cx : 0;
    params.BreakChar = tm.tmBreakChar;
    params.HorzAlign = uint8_t(flags & 7);
    params.VertAlign = uint8_t((flags >> 4) & 3);
    params.WordBreak = flags & trfWordBreak;
    params.SingleLine = flags & trfSingleLine;
    params.ExpandTabs = flags & trfExpandTabs;
    params.WholeRowsOnly = flags & trfWholeRowsOnly;
    params.NoClip = flags & trfNoClip;
    params.Bit16 = flags & trfBit16;
    params.NoLeftOverflow = flags & trfNoLeftOverflow;
    params.NoTopOverflow = flags & trfNoTopOverflow;
    // A far-east system locale forces breaking inside words even without trfCharBreak.
    params.CharBreak = (flags & trfCharBreak) || IsFarEastSystemLocale();
    params.ReturnRowCount = flags & trfReturnRowCount;
    params.CalcOnly = flags & trfCalcRect;
    params.MaxCharWidth = tm.tmMaxCharWidth;
    params.CharSet = tm.tmCharSet;
}

void InitTextRowParams(TCanvas* canvas, int flags, TcxTextRowParams& params) {
    InitTextRowParamsForDC(canvas->GetHandle(), flags, params);
}

namespace {

// HorzAlign 3 and 4 both stretch rows over their break characters.
bool Justified(const TcxTextRowParams& params) {
    return params.HorzAlign == 3 || params.HorzAlign == 4;
}

// The largest character boundary at or below count.
int FloorToChar(std::string_view text, int count) {
    // Steps back over trail bytes only; 0 and counts at or past the end are returned unchanged.
    while (count > 0 && count < int(text.size()) &&
           IsTrailByte(static_cast<unsigned char>(text[size_t(count)])))
        --count;
    return count;
}

// A first guess of how many bytes fit in maxWidth (at least 1): halving, then bisection.
int CountFittingChars(HDC dc, const TcxTextRowParams& params, std::string_view text, int& width, int maxWidth,
                      int length) {
    auto measure = [&](int count) {
        return MeasureTextRun(dc, text.substr(0, size_t(FloorToChar(text, count))), params.ExpandTabs).cx;
    };
    // The integer quotient exceeds 8 only when the text is at least nine times maxWidth; for
    // example, 950 over 100 gives 9. Such text skips the search, and its width starts at 0. This
    // check never expands tabs, and maxWidth is at least 1 from the caller.
    if (MeasureTextRun(dc, text.substr(0, size_t(length)), false).cx / maxWidth > 8) {
        width = 0;
        return 1; // far too long: measured character by character
    }
    int c = length;
    int w = measure(c);
    // Halves the count until the prefix fits or one byte remains. For example, 40 bytes that are
    // too wide try 20, then 10.
    while (c > 1 && w > maxWidth) {
        c /= 2;
        w = measure(c);
    }
    int hi = length, mid = c;
    // Bisects between the fitting count and the full length. A negative d raises the lower bound,
    // otherwise hi drops; an exact fit, or c meeting hi, stops the search.
    while (hi >= c) {
        mid = (c + hi) / 2;
        w = measure(mid);
        const int d = c == hi ? 0 : w - maxWidth;
        if (d < 0) {
            c = mid + 1;
        } else {
            hi = mid - 1;
            if (d == 0) break;
        }
    }
    int result = std::max(FloorToChar(text, mid), 1);
    // If the last probe still overflowed, one more character is dropped, but never below one byte.
    if (w > maxWidth && result > 1) result = std::max(FloorToChar(text, result - 1), 1);
    width = measure(result);
    return result;
}

// Cuts one row starting at cursor, then advances cursor and reduces remaining by the bytes
// consumed, including skipped separators. Row.Text points into text, which must outlive the row.
void TakeTextRow(HDC dc, std::string_view text, int& cursor, int& remaining, TcxTextRow& row,
                 const TcxTextRowParams& params, bool isLastRow, int maxWidth) {
    row = {};
    if (remaining <= 0) return;
    const std::string_view rest = text.substr(size_t(cursor), size_t(remaining));
    // Rows wrap at the width only in multi-line layouts with word breaking or justification;
    // charBreaking also allows a cut inside a word.
    const bool breaking = !params.SingleLine && (params.WordBreak || Justified(params));
    const bool charBreaking = breaking && params.CharBreak;
    // The ellipsis row is the last one to be cut by an ellipsis. It runs past line breaks and
    // keeps its overflowing character, so drawing can shorten it.
    const bool ellipsisRow =
        isLastRow && params.EndEllipsis && !Justified(params) && !params.WholeRowsOnly && !params.NoClip;
    int width = 0;
    const int fitting = CountFittingChars(dc, params, rest, width, std::max(maxWidth, 1), remaining);
    int lastBreak = -1;
    const int firstCharSize = CharSize(rest, 0);
    // TextLength already includes character i before it is checked, so each break decides on the
    // grown row.
    for (int i = 0; i < remaining;) {
        const int s = CharSize(rest, i);
        row.TextLength = i + s;
        const char c = rest[size_t(i)];
        if (char32_t(static_cast<unsigned char>(c)) == params.BreakChar || c == '\t') {
            ++row.BreakCount;
            lastBreak = i;
        } else if ((c == '\r' || c == '\n') && !ellipsisRow && !params.SingleLine) {
            --row.TextLength; // the line break is not part of the row
            // Under HorzAlign 3, a row ending at a line break is not stretched.
            if (params.HorzAlign == 3) row.BreakCount = 0;
            break;
        }
        if (!breaking && !ellipsisRow && !params.SingleLine) {
            i += s;
            continue; // rows end only at line breaks
        }
        // Widths are only tracked past the fitted prefix. With tab expansion the whole prefix is
        // measured again, because a tab's width depends on where it stands.
        if (i >= fitting) {
            if (params.ExpandTabs)
                width = MeasureTextRun(dc, rest.substr(0, size_t(row.TextLength)), true).cx;
            else
                width += MeasureTextRun(dc, rest.substr(size_t(i), size_t(s)), false).cx;
            if (width > maxWidth) {
                // If the row has no break character and charBreaking is on, the overflowing
                // character is dropped, unless it is the row's first character; so every row takes
                // at least one character.
                if (ellipsisRow || params.SingleLine) break; // the overflowing character stays
                if (lastBreak >= 0) {
                    row.TextLength = lastBreak + 1;
                    break;
                }
                if (!charBreaking) {
                    i += s;
                    continue; // a long word overflows until a break character follows it
                }
                if (firstCharSize < row.TextLength) row.TextLength -= s;
                break;
            }
        }
        i += s;
    }
    row.Text = rest.data();
    // Trailing blanks and tabs leave justified rows and their BreakCount, so stretching only
    // widens the gaps between words.
    if (Justified(params))
        while (row.TextLength > 0 &&
               (char32_t(static_cast<unsigned char>(rest[size_t(row.TextLength - 1)])) == params.BreakChar ||
                rest[size_t(row.TextLength - 1)] == '\t')) {
            --row.TextLength;
            if (row.BreakCount > 0) --row.BreakCount;
        }
    MeasureTextRow(dc, row, params.ExpandTabs);

    // Skips break characters, then at most one tab, CR and LF in that order. For example, in
    // "ab\r\ncd" the row "ab" consumes 4 bytes, so the next row starts at 'c'.
    int consumed = row.TextLength;
    // Trailing blanks removed by justification are skipped with the following break characters.
    while (consumed < remaining &&
           char32_t(static_cast<unsigned char>(rest[size_t(consumed)])) == params.BreakChar)
        ++consumed;
    bool skippedCR = false;
    if (consumed < remaining && rest[size_t(consumed)] == '\t') ++consumed;
    if (consumed < remaining && rest[size_t(consumed)] == '\r') ++consumed, skippedCR = true;
    if (consumed < remaining && rest[size_t(consumed)] == '\n') ++consumed;
    cursor += consumed;
    remaining -= consumed;
    if ((skippedCR || remaining == 0) && params.HorzAlign == 3) row.BreakCount = 0;
}

// sum is the height used including this row. For example, with height 40 and LineHeight 16, the
// default case makes row 3 (48 > 40) last. WholeRowsOnly makes row 2 last instead, because 40 < 32
// + 16. Vertically aligned or calc-only layouts end only at a positive maxRowCount.
bool IsLastTextRow(const TcxTextRowParams& params, int sum, int height, int count, int maxRowCount) {
    if (params.SingleLine) return true;
    if (params.VertAlign != 0 || params.CalcOnly) return maxRowCount > 0 && count == maxRowCount;
    if (params.WholeRowsOnly && !params.NoClip) return height < sum + params.LineHeight;
    return height < sum;
}

} // namespace

// Returns false only when a multi-line, non-calc layout stops at maxRowCount with text left over.
// The rows point into text.
bool SplitTextIntoRowsOnDC(HDC dc, const std::string& text, const TRect& r, TcxTextRowParams& params,
                           TcxTextRows& rows, int& rowCount, int maxRowCount) {
    rows.clear();
    rowCount = 0;
    // The text ends at its first NUL, as a zero-terminated text would.
    const std::string_view whole = std::string_view(text).substr(0, text.find('\0'));
    if (whole.empty()) return true;
    // A measured single line needs no breaking: one row holds the whole text.
    if (params.CalcOnly && params.SingleLine) {
        TcxTextRow row;
        row.Text = whole.data();
        row.TextLength = int(whole.size());
        MeasureTextRow(dc, row, params.ExpandTabs);
        rows.push_back(row);
        rowCount = 1;
        return true;
    }
    const int width = r.Width(), height = r.Height();
    // A text without line breaks or tabs that fits the width is one row, however it would break;
    // a grid cell's text usually is, and measuring it once spares the fitting search.
    if (!Justified(params) && width > 0 &&
        std::none_of(whole.begin(), whole.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; })) {
        TcxTextRow row;
        row.Text = whole.data();
        row.TextLength = int(whole.size());
        MeasureTextRow(dc, row, params.ExpandTabs);
        // The shortcut applies only when the row fits; BreakCount is still counted for callers
        // that use it.
        if (row.Width <= width) {
            row.BreakCount = int(std::count_if(whole.begin(), whole.end(), [&](char c) {
                return char32_t(static_cast<unsigned char>(c)) == params.BreakChar;
            }));
            rows.push_back(row);
            rowCount = 1;
            return true;
        }
    }
    int cursor = 0, remaining = int(whole.size()), sum = 0;
    bool last = false;
    while (remaining > 0 && !last) {
        ++rowCount;
        sum += params.LineHeight;
        // Whether this row is last is settled before it is taken, so TakeTextRow knows whether to
        // treat it as the ellipsis row.
        last = IsLastTextRow(params, sum, height, rowCount, maxRowCount);
        const int offset = cursor;
        TcxTextRow row;
        TakeTextRow(dc, whole, cursor, remaining, row, params, last, width);
        // Byte offset of the row's start within the text.
        row.TextOffset = offset;
        rows.push_back(row);
        if (!last) last = remaining == 0;
        if (maxRowCount > 0 && rowCount == maxRowCount) break;
    }
    return !(!params.SingleLine && !params.CalcOnly && maxRowCount > 0 && rowCount == maxRowCount &&
             remaining > 0);
}

bool SplitTextIntoRows(TCanvas* canvas, const std::string& text, const TRect& r, TcxTextRowParams& params,
                       TcxTextRows& rows, int& rowCount, int maxRowCount) {
    rows.clear();
    return SplitTextIntoRowsOnDC(canvas->GetHandle(), text, r, params, rows, rowCount, maxRowCount);
}

// Sets Left and Top on the first rowCount rows, with rowCount clamped to the rows held. VertAlign
// 3 writes a new LineHeight back into params.
int PlaceTextRows(HDC, const TRect& r, TcxTextRowParams& params, TcxTextRows& rows, int rowCount) {
    rowCount = std::min(rowCount, int(rows.size()));
    int extra = 0;
    // Spreads the height left after one font height over the gaps, but only when each gap would
    // exceed the font height. For example, height 101, FontHeight 16 and 4 rows give free 85,
    // LineHeight 28 and extra 1.
    if (params.VertAlign == 3 && rowCount > 1) {
        const int free = r.Height() - params.FontHeight;
        if (double(params.FontHeight) < double(free) / double(rowCount - 1)) {
            params.LineHeight = free / (rowCount - 1);
            extra = free % (rowCount - 1);
        }
    }
    int top;
    switch (params.VertAlign) {
    case 1:
        top = r.Top + (r.Height() - rowCount * params.LineHeight) / 2;
        break;
    case 2:
        // The external leading is added back, so the last row's leading below it does not lift the
        // block.
        top = r.Bottom - rowCount * params.LineHeight + params.ExternalLeading;
        break;
    default:
        top = r.Top;
        break;
    }
    if (params.NoTopOverflow) top = std::max(top, r.Top);
    for (int i = 0; i < rowCount; ++i) {
        TcxTextRow& row = rows[size_t(i)];
        // Only 1 centres and 2 right-aligns; the justified values 3 and 4 are placed at the left
        // edge.
        switch (params.HorzAlign) {
        case 1:
            row.Left = r.Left + (r.Width() - row.Width) / 2;
            break;
        case 2:
            row.Left = r.Right - row.Width;
            break;
        default:
            row.Left = r.Left;
            break;
        }
        if (params.NoLeftOverflow) row.Left = std::max(row.Left, r.Left);
        row.Top = top;
        top += params.LineHeight;
        // The leftover pixels go one each to the first gaps.
        if (extra > 0) {
            ++top;
            --extra;
        }
    }
    return rowCount;
}

// Looks at no more than count rows; with none it returns 0.
int WidestTextRow(const TcxTextRows& rows, int count) {
    int widest = 0;
    for (int i = 0; i < std::min(count, int(rows.size())); ++i)
        widest = std::max(widest, rows[size_t(i)].Width);
    return widest;
}

// Params are not consulted; only the horizontal edges move.
TRect NarrowTextRect(const TRect& r, const TcxTextRowParams&, int leftIndent, int rightIndent) {
    return {r.Left + leftIndent, r.Top, r.Right - rightIndent, r.Bottom};
}

TRect WidenTextRect(const TRect& r, const TcxTextRowParams&, int leftIndent, int rightIndent) {
    return {r.Left - leftIndent, r.Top, r.Right + rightIndent, r.Bottom};
}

} // namespace zorvy
