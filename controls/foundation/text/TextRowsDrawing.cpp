// Text rows: drawing placed rows (justification, clipping, ellipsis, selection) and the whole
// lay-out-and-draw pipeline.
#include "controls/foundation/graphics/CanvasRoutines.h"
#include "controls/foundation/text/TextRowsInternal.h"

#include "platform/gdi/Drawing.h"
#include "platform/gdi/Text.h"
#include "platform/classlib/Canvas.h"

#include <algorithm>
#include <optional>

namespace zorvy {

using namespace textrows;

namespace {

// The mark drawn after a truncated last row. TruncateRowForEllipsis keeps params.EllipsisWidth
// free for it.
constexpr std::string_view Ellipsis = "...";

// The clip region as it was (or none), put back by Restore.
class TSavedClip {
  public:
    // GetClipRgn needs an existing region to copy into, hence the empty one. A result of 1 means
    // the context had a clip region. Otherwise Restore selects none and removes any clip set
    // since.
    explicit TSavedClip(HDC dc) : dc_(dc), region_(CreateRectRgn(0, 0, 0, 0)) {
        hadClip_ = GetClipRgn(dc, region_) == 1;
    }
    // Only frees the copy. The clip is put back only by an explicit Restore, which may be called
    // more than once.
    ~TSavedClip() { DeleteObject(region_); }
    // A copy would delete the same region twice.
    TSavedClip(const TSavedClip&) = delete;
    TSavedClip& operator=(const TSavedClip&) = delete;
    void Restore() { SelectClipRgn(dc_, hadClip_ ? region_ : nullptr); }

  private:
    HDC dc_;
    HRGN region_;
    bool hadClip_ = false;
};

// The extent of the first n bytes of the row.
int TextPrefixExtent(HDC dc, const TcxTextRow& row, int n, bool expandTabs) {
    // A selection that starts at the row's first byte gives n = 0, so the extent is 0 without
    // measuring.
    if (n <= 0) return 0;
    return MeasureTextRun(dc, std::string_view(row.Text, size_t(n)), expandTabs).cx;
}

void DrawRowText(HDC dc, const TcxTextRow& row, const TcxTextRowParams& params) {
    const std::string_view text(row.Text, size_t(row.TextLength));
    // With no tab stops given, tabs use the default spacing counted from row.Left, so they line up
    // from the row's own start.
    if (params.ExpandTabs)
        TabbedTextOut(dc, row.Left, row.Top, text, nullptr, 0, row.Left);
    else
        TextOut(dc, row.Left, row.Top, text);
}

void TruncateRowForEllipsis(HDC dc, TcxTextRow& row, const TcxTextRowParams& params, int width) {
    // Example: width 100 and an ellipsis 12 wide leave 88 pixels for text; a negative result is
    // held at 0.
    const int available = std::max(width - params.EllipsisWidth, 0);
    int fit = 0;
    TSize size;
    if (!GetTextExtentExPoint(dc, std::string_view(row.Text, size_t(row.TextLength)), available, &fit,
                              nullptr, size))
        fit = 0;
    // At least the first character is kept, so a non-empty row never shrinks to nothing, even when
    // the ellipsis alone overfills the width.
    if (row.TextLength > 0)
        fit = std::max(fit, CharSize(std::string_view(row.Text, size_t(row.TextLength)), 0));
    row.TextLength = std::min(fit, row.TextLength);
    // Re-measuring makes row.Width match the shortened text; DrawRowEllipsis places the mark at
    // r.Left + row.Width.
    MeasureTextRow(dc, row, params.ExpandTabs);
}

void DrawRowEllipsis(HDC dc, const TRect& r, const TRect& band, const TcxTextRow& row,
                     const TcxTextRowParams& params) {
    const int x = r.Left + row.Width;
    if (x >= r.Right) return;
    // Only an ellipsis that runs past r.Right is clipped, to the rest of the rectangle within the
    // row's band.
    if (!params.NoClip && x + params.EllipsisWidth > r.Right) {
        const TRect clip = {x, band.Top, r.Right, band.Bottom};
        ExtTextOut(dc, x, row.Top, ETO_CLIPPED, &clip, Ellipsis);
    } else {
        TextOut(dc, x, row.Top, Ellipsis);
    }
}

} // namespace

void DrawTextRows(HDC dc, const TRect& r, const TcxTextRowParams& params, TcxTextRows& rows, int rowCount,
                  int selStart, int selLength, TColor selBkColor, TColor selTextColor,
                  bool forceEndEllipsis) {
    // Never reads past the rows that were laid out.
    rowCount = std::min(rowCount, int(rows.size()));
    const COLORREF selText = ColorToRGB(selTextColor);
    const int width = r.Width();
    // Transparent mode leaves the background alone; only the selection brush paints one.
    const int oldBkMode = SetBkMode(dc, TRANSPARENT);
    HBRUSH selBrush =
        selLength > 0 && selBkColor != clNone ? CreateSolidBrush(ColorToRGB(selBkColor)) : nullptr;
    // The selection is cut out of the clip region row by row; the caller gets its clip back whole.
    // The clip is kept only once it is about to change: most rows fit and show no selection.
    std::optional<TSavedClip> callerClip;
    const auto keepCallerClip = [&] {
        if (!callerClip) callerClip.emplace(dc);
    };
    for (int i = 0; i < rowCount; ++i) {
        TcxTextRow& row = rows[size_t(i)];
        const bool lastRow = i == rowCount - 1;
        TRect band = {r.Left, row.Top, r.Right, row.Top + params.LineHeight};
        // The ellipsis belongs to the last row only, either when forced or when that row is wider
        // than the rectangle.
        bool ellipsisDue = params.EndEllipsis && lastRow && (forceEndEllipsis || row.Width > width);
        // Empty rows draw nothing, except a forced ellipsis on the last row.
        if (row.TextLength <= 0) {
            if (lastRow && forceEndEllipsis && params.EndEllipsis) {
                TruncateRowForEllipsis(dc, row, params, width);
                DrawRowEllipsis(dc, r, band, row, params);
            }
            continue;
        }
        bool justified = false;
        if ((params.HorzAlign == 3 || params.HorzAlign == 4) && !ellipsisDue) {
            const int extra = width - row.Width;
            if (row.BreakCount > 0 && extra > 0) {
                SetTextJustification(dc, extra, row.BreakCount);
                justified = true;
            }
        }
        // A clip is needed only if the row is wider than r or its band sticks out above or below
        // r. Example: a row 120 wide in a rectangle 100 wide is clipped.
        const bool clip =
            !params.NoClip && !(width >= row.Width && band.Top >= r.Top && band.Bottom <= r.Bottom);
        std::optional<TSavedClip> rowClip;
        if (clip) {
            band.Top = std::max(band.Top, r.Top);
            band.Bottom = std::min(band.Bottom, r.Bottom);
            keepCallerClip();
            // Saved before the selection is cut out, so restoring it at the end of the row undoes
            // that row's exclusions too.
            rowClip.emplace(dc);
            IntersectClipRect(dc, band.Left, band.Top, band.Right, band.Bottom);
        }
        if (ellipsisDue) TruncateRowForEllipsis(dc, row, params, width);

        if (selLength > 0) {
            // s and e are the row's byte span in the whole text, q the selection end. Example: row
            // offset 10, length 8, selection 15 for 10 gives a = 5, b = 8.
            const int s = row.TextOffset, e = s + row.TextLength, q = selStart + selLength;
            if (selStart < e && s < q) {
                const int a = std::max(s, selStart) - s, b = std::min(e, q) - s;
                if (a < b) {
                    const int xa = TextPrefixExtent(dc, row, a, params.ExpandTabs);
                    const int xb = TextPrefixExtent(dc, row, b, params.ExpandTabs);
                    // Only right-to-left text mirrors the selection; Chinese runs left to right.
                    const bool mirrored =
                        params.CharSet == ARABIC_CHARSET &&
                        IsFarEastOrArabicText(params.CharSet, std::string(row.Text, size_t(row.TextLength)));
                    TRect sel = mirrored ? TRect{row.Left + row.Width - xb, band.Top,
                                                 row.Left + row.Width - xa, band.Bottom}
                                         : TRect{row.Left + xa, band.Top, row.Left + xb, band.Bottom};
                    if (!IsRectEmpty(sel)) {
                        keepCallerClip();
                        // The selected slice is drawn first, in the selection colours and clipped
                        // to sel.
                        TSavedClip selectionClip(dc);
                        IntersectClipRect(dc, sel.Left, sel.Top, sel.Right, sel.Bottom);
                        if (selBrush) FillRect(dc, sel, selBrush);
                        const COLORREF oldText = SetTextColor(dc, selText);
                        DrawRowText(dc, row, params);
                        if (ellipsisDue && q >= e) {
                            DrawRowEllipsis(dc, r, band, row, params);
                            ellipsisDue = false;
                        }
                        SetTextColor(dc, oldText);
                        selectionClip.Restore();
                        ExcludeClipRect(dc, sel.Left, sel.Top, sel.Right, sel.Bottom);
                    }
                }
            }
        }
        DrawRowText(dc, row, params);
        if (ellipsisDue) DrawRowEllipsis(dc, r, band, row, params);
        if (rowClip) rowClip->Restore();
        if (justified) SetTextJustification(dc, 0, 0);
    }
    if (callerClip) callerClip->Restore();
    if (selBrush) DeleteObject(selBrush);
    SetBkMode(dc, oldBkMode);
}

int DrawTextByRowsOnDC(HDC dc, const std::string& text, TRect& r, int flags, int selStart, int selLength,
                       TColor selBkColor, TColor selTextColor, int maxRowCount, int leftIndent,
                       int rightIndent) {
    // The text counts only up to its first NUL; that length also bounds the selection.
    const std::string_view whole = std::string_view(text).substr(0, text.find('\0'));
    if (whole.empty() || !dc) return 0;
    TcxTextRowParams params;
    InitTextRowParamsForDC(dc, flags, params);
    TRect inner = NarrowTextRect(r, params, leftIndent, rightIndent);
    // Every grid cell lays its text out here; the rows' store is kept between calls (drawing rows
    // never comes back here).
    thread_local TcxTextRows rows;
    int rowCount = 0, result = 0;
    bool allFit = true;
    // Measuring needs only a positive width; drawing needs a non-empty rectangle.
    const bool usable = params.CalcOnly ? inner.Width() > 0 : !IsRectEmpty(inner);
    if (usable) allFit = SplitTextIntoRowsOnDC(dc, text, inner, params, rows, rowCount, maxRowCount);
    if (rowCount > 0) {
        if (params.CalcOnly) {
            if (maxRowCount > 0 && maxRowCount < rowCount) rowCount = maxRowCount;
            // The rectangle shrinks to the widest row. Multi-line text is then split again at that
            // width so the rows are placed for the final size.
            inner.Right = inner.Left + WidestTextRow(rows, rowCount);
            if (!params.SingleLine)
                SplitTextIntoRowsOnDC(dc, text, inner, params, rows, rowCount, maxRowCount);
            PlaceTextRows(dc, inner, params, rows, rowCount);
            inner.Bottom = rows[size_t(rowCount - 1)].Top + params.FontHeight;
            // The measured rectangle, widened back by the indents, is returned through r.
            r = WidenTextRect(inner, params, leftIndent, rightIndent);
        } else {
            bool forceEllipsis = false;
            if (maxRowCount > 0 && rowCount >= maxRowCount) {
                rowCount = maxRowCount;
                // A forced ellipsis marks text that was cut off by maxRowCount, not by the
                // rectangle.
                forceEllipsis = !allFit && params.EndEllipsis && params.WholeRowsOnly && !params.SingleLine;
            }
            PlaceTextRows(dc, inner, params, rows, rowCount);
            // Example: text of 20 bytes with selStart 15 and selLength 10 draws a selection 5
            // long; a start outside the text draws none.
            if (selStart < 0 || selStart >= int(whole.size()))
                selLength = 0;
            else
                selLength = std::min(selLength, int(whole.size()) - selStart);
            DrawTextRows(dc, inner, params, rows, rowCount, selStart, selLength, selBkColor, selTextColor,
                         forceEllipsis);
        }
        // The height runs from inner.Top to the bottom of the last row.
        result = rows[size_t(rowCount - 1)].Top + params.FontHeight - inner.Top;
    }
    // Gives the row count when asked for it, or when no height was found (0 rows gives 0).
    return params.ReturnRowCount || result == 0 ? rowCount : result;
}

int DrawTextByRowsOnCanvas(TCanvas* canvas, const std::string& text, TRect& r, int flags, int selStart,
                           int selLength, TColor selBkColor, TColor selTextColor, int maxRowCount,
                           int leftIndent, int rightIndent) {
    return DrawTextByRowsOnDC(canvas->GetHandle(), text, r, flags, selStart, selLength, selBkColor,
                              selTextColor, maxRowCount, leftIndent, rightIndent);
}

int DrawTextByRows(TCanvas* canvas, const std::string& text, TRect& r, int flags, int maxRowCount,
                   int leftIndent, int rightIndent) {
    // Zero selection length and clNone colours mean no selection brush is made.
    return DrawTextByRowsOnCanvas(canvas, text, r, flags, 0, 0, clNone, clNone, maxRowCount, leftIndent,
                                  rightIndent);
}

} // namespace zorvy
