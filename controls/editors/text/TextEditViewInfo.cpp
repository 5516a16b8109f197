/*
 * Lays out and draws the text editor's content. The view data turns margins, alignment and input
 * style into a text rectangle and draw flags, converts the edit value to shown text, decides
 * whether that text wraps into rows, and measures the content size for auto-sizing. FillViewInfo
 * sets the rectangle before the text is known, and FillEditorViewInfo fills in the text and
 * prepares the rows again. The view info paints frame, background, text and focus rectangle from
 * those fields, and works out whether the text is cut off and needs a hint.
 */
#include "controls/editors/text/TextEditViewInfo.h"

#include "controls/editors/framework/EditPainting.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/framework/EditTypes.h"
#include "controls/editors/text/TextEdit.h"
#include "controls/foundation/text/TextRows.h"
#include "platform/gdi/Text.h"

#include <algorithm>

namespace zorvy {

namespace {

// A text without line breaks, tabs or NULs that is no wider than the width takes one row: the
// common cell needs one measuring (answered from the shaped-text cache), not a row split.
bool FitsOneRow(HDC dc, const std::string& text, int width) {
    // One pass over the text (a search for any of a set of characters searches the set per character).
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return c == '\0' || c == '\t' || c == '\r' || c == '\n'; }))
        return false;
    // A failed measurement counts as not fitting, which sends the text on to the row split.
    TSize size{};
    return GetTextExtentPoint32(dc, text, size) && size.cx <= width;
}

} // namespace

// ---- view data ----

TcxCustomTextEditProperties* TcxCustomTextEditViewData::TextProperties() const {
    // The properties are given at construction and never replaced.
    if (!textPropertiesKnown_) {
        // The cast gives null for properties of another kind; that result is cached too, and
        // callers then fall back to istFreeText.
        textProperties_ = dynamic_cast<TcxCustomTextEditProperties*>(GetProperties());
        textPropertiesKnown_ = true;
    }
    return textProperties_;
}

bool TcxCustomTextEditViewData::HasInnerEditControl() const {
    auto* edit = dynamic_cast<TcxCustomEdit*>(Edit);
    return edit && edit->ShowsInnerEdit();
}

int TcxCustomTextEditViewData::GetDrawTextFlags() const {
    TcxCustomEditProperties* p = GetProperties();
    const TcxEditAlignment* alignment = p->GetAlignment();
    // Indexed by the alignment values, so both alignments must lie in 0 to 2; e.g. right with
    // vertical centre gives trfRight | trfCenterVert plus the fixed flags.
    static constexpr int Horz[] = {0, trfRight, trfCenterHorz};  // left, right, centre
    static constexpr int Vert[] = {0, trfBottom, trfCenterVert}; // top, bottom, centre
    return Horz[alignment->GetHorz()] | Vert[alignment->GetVert()] | 0x2c0;
}

TRect TcxCustomTextEditViewData::GetTextAreaRect() const {
    TRect margins = GetContentMargins();
    const auto* p = TextProperties();
    const int style = p ? p->GetInputStyle() : istFreeText;
    // Stand-alone list-only and no-typing editors move their text one pixel: top alignment shifts
    // it down keeping its height, and a side margin grows on the right for right alignment or else
    // on the left. The result is margins that FillViewInfo subtracts from the client rectangle.
    if (!IsInplace() && (style == istListOnly || style == istNoTyping)) {
        const TcxEditAlignment* alignment = GetProperties()->GetAlignment();
        if (alignment->GetVert() == taTopJustify) {
            ++margins.Top;
            --margins.Bottom;
        }
        if (alignment->GetHorz() == taRightJustify)
            ++margins.Right;
        else
            ++margins.Left;
    }
    return margins;
}

void TcxCustomTextEditViewData::FillViewInfo(TcxCanvas* canvas, const TRect& bounds, TPoint p,
                                             int mouseButton, TShiftState shift,
                                             TcxCustomEditViewInfo* viewInfo, bool isMouseEvent) {
    TcxCustomEditViewData::FillViewInfo(canvas, bounds, p, mouseButton, shift, viewInfo, isMouseEvent);
    auto* vi = static_cast<TcxCustomTextEditViewInfo*>(viewInfo);
    vi->SelectionBar = false;
    const auto* props = TextProperties();
    vi->InputStyle = props ? props->GetInputStyle() : istFreeText;
    vi->InnerEditShown = HasInnerEditControl();
    const TRect margins = GetTextAreaRect();
    const TRect& client = vi->ClientRect;
    // E.g. client (0,0,100,20) with margins of 2 on each side gives a text rectangle (2,2,98,18).
    vi->TextRect = Rect(client.Left + margins.Left, client.Top + margins.Top, client.Right - margins.Right,
                        client.Bottom - margins.Bottom);
    if (!IsInplace() && canvas) {
        // A stand-alone editor shows at least one whole line, within its client rectangle.
        canvas->AssignFont(vi->Font);
        const int lineHeight = canvas->MeasureTextHeight("Zg");
        // E.g. a text rectangle from 3 to 17 in a client ending at 20, with a line height of 16,
        // gets bottom min(19, 20) = 19.
        if (vi->TextRect.Height() < lineHeight)
            vi->TextRect.Bottom = std::min(vi->TextRect.Top + lineHeight, client.Bottom);
    }
    vi->MaxLineCount = 0;
    // vi->Text may still be empty here, so the row decision is made again by FillEditorViewInfo
    // once the text is set.
    PrepareTextDrawing(canvas, vi);
}

bool TcxCustomTextEditViewData::WrapsText() const {
    const auto* p = TextProperties();
    // Word wrapping applies only to properties that are not multi-line, and only when both tested
    // flag bits are set.
    return p && !p->IsMultiLineText() && (p->GetCapabilities() & 2) && (ContentParams.Options & 2);
}

// Sets DrawTextFlags from the alignment and, for wrapping editors with text, replaces single-line
// drawing by word-break whole-row drawing once the text splits into two or more rows; a split
// giving one row keeps the single-line flags.
void TcxCustomTextEditViewData::PrepareTextDrawing(TcxCanvas* canvas, TcxCustomTextEditViewInfo* vi) {
    vi->DrawTextFlags = GetDrawTextFlags();
    if (WrapsText() && canvas && !vi->Text.empty()) {
        if (vi->Font) canvas->AssignFont(vi->Font);
        const TRect margins = GetTextAreaRect();
        const TRect& offsets = ContentParams.Offsets;
        // Row width is the text rectangle widened back by the area margins and narrowed by the
        // content offsets, e.g. 90 wide with margins 1 and 1 and offsets 2 and 2 gives 90 + 2 - 4
        // = 88, and 89 when right-aligned.
        int width = vi->TextRect.Width() + margins.Left + margins.Right - offsets.Left - offsets.Right;
        if ((vi->DrawTextFlags & 3) == trfRight) ++width;
        // Width is at least 1, so neither the measurement nor the split gets a zero or negative
        // width.
        if (FitsOneRow(canvas->DeviceContext(), vi->Text, std::max(width, 1))) {
            // The early return skips the split but still adds the ellipsis flag under the same
            // paint option as the end of the method.
            if (vi->PaintOptions & 8) vi->DrawTextFlags |= trfEndEllipsis;
            return;
        }
        TcxTextRowParams params;
        InitTextRowParamsForDC(canvas->DeviceContext(),
                               (vi->DrawTextFlags & ~trfSingleLine) | trfWordBreak | trfWholeRowsOnly |
                                   trfReturnRowCount,
                               params);
        TcxTextRows rows;
        int rowCount = 0;
        SplitTextIntoRowsOnDC(canvas->DeviceContext(), vi->Text,
                              Rect(0, 0, std::max(width, 1), cxMaxRectSize), params, rows, rowCount);
        if (rowCount > 1) {
            vi->DrawTextFlags = (vi->DrawTextFlags & ~trfSingleLine) | trfWordBreak | trfWholeRowsOnly;
            // Rows taller than the text rectangle start at its top.
            if (rowCount * params.LineHeight > vi->TextRect.Height())
                vi->DrawTextFlags &= ~(trfCenterVert | trfBottom | trfSingleLine);
        }
    }
    if (vi->PaintOptions & 8) vi->DrawTextFlags |= trfEndEllipsis;
}

// Without text properties the value is shown as a plain string; otherwise the formatting depends
// on whether the editor has focus, and the display transform is applied to the formatted string.
void TcxCustomTextEditViewData::EditValueToText(const Variant& value, std::string& text) {
    auto* p = TextProperties();
    auto* edit = dynamic_cast<TcxCustomEdit*>(Edit);
    const bool editing = edit && edit->IsFocused();
    if (!p) {
        text = VarToStr(value);
        return;
    }
    // Formatted whole, then hidden or cased as the settings ask (a password cell shows glyphs).
    std::string shown =
        p->UsesSourceDisplayFormat(editing) ? VarToStr(value) : p->FormatValueText(value, editing);
    p->ApplyDisplayTransform(shown);
    text = std::move(shown);
}

void TcxCustomTextEditViewData::FillEditorViewInfo(const Variant& value, TcxCustomEditViewInfo* viewInfo) {
    auto* vi = static_cast<TcxCustomTextEditViewInfo*>(viewInfo);
    vi->Text.clear();
    // With NoText the text stays empty, yet the drawing flags are still prepared.
    if (!NoText) ValueToDisplayText(value, vi->Text);
    // The rows depend on the text, which is only known now.
    PrepareTextDrawing(ScreenCanvasInstance(), vi);
    vi->SelStart = SelStart;
    vi->SelLength = SelLength;
    if (SelLength == 0) return;
    // When the edit style's colour is already the highlight colour, the selection is drawn white
    // on black instead of in the highlight colours.
    if (GetEditStyle()->GetColor() == clHighlight) {
        vi->SelTextColor = clWhite;
        vi->SelBackgroundColor = clBlack;
    } else {
        vi->SelTextColor = clHighlightText;
        vi->SelBackgroundColor = clHighlight;
    }
}

// Content size for auto-sizing in three cases: a negative limits.Width measures the text; a given
// width with MaxLineCount gives that width by that many lines; a given width alone counts the
// wrapped rows. Horizontal padding is added only in the first case, vertical padding to any
// non-zero height.
void TcxCustomTextEditViewData::GetExtraContentSize(TcxCanvas* canvas, const Variant& value,
                                                    const TcxEditSizeProperties& limits, TSize& size) {
    TcxCustomEditViewData::GetExtraContentSize(canvas, value, limits, size);
    std::string text;
    ValueToDisplayText(value, text);
    canvas->AssignFont(GetEditStyle()->EffectiveFont());
    HDC dc = canvas->DeviceContext();
    const int lineHeight = canvas->MeasureTextHeight("Zg");
    const TSize padding = GetContentPadding();
    const int flags = GetDrawTextFlags();
    const auto* p = TextProperties();
    const int style = p ? p->GetInputStyle() : istFreeText;
    // A list-bound stand-alone editor keeps one more pixel beside its text.
    const bool alignmentAdjust = !IsInplace() && (style == istListCompleted || style == istListOnly);
    // The rows text breaks into at width (or at its line breaks only, for an unbounded width).
    auto countRows = [&](int width, int rowFlags, int maxRows, int* widest) {
        TcxTextRowParams params;
        InitTextRowParamsForDC(dc, rowFlags, params);
        TcxTextRows rows;
        int rowCount = 0;
        SplitTextIntoRowsOnDC(dc, text, Rect(0, 0, width, cxMaxRectSize), params, rows, rowCount, maxRows);
        if (widest) *widest = rowCount > 0 ? WidestTextRow(rows, rowCount) : 0;
        return rowCount;
    };
    if (limits.Width < 0) {
        if (!(flags & trfSingleLine) || WrapsText()) {
            int widest = 0;
            if (!text.empty())
                countRows(cxMaxRectSize / 2,
                          (flags & ~trfSingleLine) | trfWordBreak | trfWholeRowsOnly | trfCalcRect,
                          limits.MaxLineCount > 0 ? limits.MaxLineCount : 0, &widest);
            // Only the widest row is taken from the split; the height is MaxLineCount lines or one
            // line, whatever number of rows the text breaks into.
            size.cx = widest;
            size.cy = limits.MaxLineCount > 0 ? limits.MaxLineCount * lineHeight : lineHeight;
        } else {
            // Single-line text is as wide as its measurement and one line high.
            size.cx = text.empty() ? 0 : canvas->MeasureTextWidth(text);
            size.cy = lineHeight;
        }
        if (alignmentAdjust) ++size.cx;
        size.cx += padding.cx;
    } else if (limits.MaxLineCount > 0) {
        size.cx = limits.Width;
        size.cy = limits.MaxLineCount * lineHeight;
    } else {
        // E.g. width 100: stand-alone free text gives 100 - 3 + 2 + 1 = 100, in-place free text
        // 98, stand-alone list-completed 99; a result of 0 or less gives zero width.
        int usable = limits.Width - 3 + (IsInplace() ? 0 : 2) + (alignmentAdjust ? 0 : 1);
        size.cx = usable > 0 ? limits.Width : 0;
        if (usable > 0 && !text.empty()) {
            const int rows = countRows(usable,
                                       (flags & ~(trfSingleLine | trfCenterVert | trfBottom)) | trfWordBreak |
                                           trfWholeRowsOnly | trfReturnRowCount,
                                       0, nullptr);
            // At least one line, e.g. 3 rows at 16 pixels give 48 before padding.
            size.cy = std::max(rows, 1) * lineHeight;
        } else {
            // An empty text is one line high, unless the view asks for no height then.
            size.cy = (ContentParams.Options & 1) ? 0 : lineHeight;
        }
    }
    // A zero height stays zero rather than taking the vertical padding.
    if (size.cy > 0) size.cy += padding.cy;
}

// ---- view info ----

void TcxCustomTextEditViewInfo::PaintFrameAndBackground(TcxCanvas* canvas) {
    // Background and buttons are painted opaque except for a transparent editor or one showing the
    // selection bar.
    PaintEditBackgroundAndButtons(canvas, this, !Transparent && !SelectionBar, 0);
    TRect content = ClientRect;
    // A stand-alone opaque editor that allows typing, drawn without the native style or with the
    // selection bar, gets a one-pixel frame in its background colour, and the content area shrinks
    // inside it.
    if (!Inplace && (!NativeStyle || SelectionBar) && !Transparent && InputStyle != istNoTyping) {
        canvas->FrameRectSides(ClientRect, BackgroundColor);
        InflateRect(content, -1, -1);
    }
    if (SelectionBar) FillRectWithCachedBrush(canvas, content, clHighlight);
    // Text and focus rectangle are drawn here only while no inner edit control is shown.
    if (!InnerEditShown) PaintText(canvas);
    if (!InnerEditShown && Focused && !Inplace) {
        // Font and brush colours are set to match the selection bar or the background before the
        // focus rectangle is painted.
        canvas->CurrentFont()->SetColor(SelectionBar ? clHighlightText : clBtnText);
        canvas->CurrentBrush()->SetColor(SelectionBar ? clHighlight : BackgroundColor);
        canvas->PaintFocusRect(content);
    }
}

void TcxCustomTextEditViewInfo::PaintText(TcxCanvas* canvas) {
    if (Text.empty() || IsRectEmpty(TextRect)) return;
    if (Font) canvas->AssignFont(Font);
    canvas->CurrentFont()->SetColor(SelectionBar ? clHighlightText : TextColor);
    PrepareTextFont(canvas->CurrentFont());
    int selStart = SelStart, selLength = SelLength;
    // The selection is clamped to the text: a start outside it drops the selection, and a length
    // past the end is cut, e.g. 5 characters, start 3 and length 10 give length 2.
    if (selStart < 0 || selStart >= static_cast<int>(Text.size())) selLength = 0;
    if (selLength > 0) selLength = std::min(selLength, static_cast<int>(Text.size()) - selStart);
    TRect r = TextRect;
    // The rows are drawn transparently whatever the brush, so the brush is not turned clear and back
    // (two new brushes a cell); the context's background mode ends as a clear brush would leave it.
    const HDC dc = canvas->DeviceContext();
    DrawTextByRowsOnDC(dc, Text, r, DrawTextFlags, selStart, selLength, SelBackgroundColor, SelTextColor,
                       MaxLineCount);
    SetBkMode(dc, TRANSPARENT);
    canvas->CurrentBrush()->SetStyle(bsSolid);
}

// Bottom pixel row of the first text line under the current vertical alignment; e.g. top 10,
// height 30 and line height 16 centred give 10 + 7 + 16 - 1 = 32.
int TcxCustomTextEditViewInfo::GetTextBottom() const {
    TcxScreenCanvas* canvas = ScreenCanvasInstance();
    if (Font) canvas->AssignFont(Font);
    const int h = canvas->MeasureTextHeight("Zg");
    if (DrawTextFlags & trfBottom) return TextRect.Bottom - 1;
    if (DrawTextFlags & trfCenterVert) return TextRect.Top + (TextRect.Height() - h) / 2 + h - 1;
    return TextRect.Top + h - 1;
}

// The area comes in outer coordinates, is moved into this view's own and clipped to TextRect, and
// only a point inside it asks for a hint. The rows are split in room open downwards (and
// rightwards unless wrapping) and placed; a hint is needed when the split returns false or any
// row, without trailing spaces, is wider than TextRect or reaches past the clipped area. The hint
// shows the whole text over TextRect moved back to outer coordinates.
bool TcxCustomTextEditViewInfo::NeedsHintInRect(TcxCanvas* canvas, TPoint p, const TRect& area,
                                                std::string& hintText) {
    // Hint fields are cleared first, so every early return leaves none set.
    hintText.clear();
    HintRect = TRect{};
    HintMultiLine = false;
    TRect within = TextRect;
    if (!IsRectEmpty(area)) {
        within = area;
        OffsetRect(within, -Left, -Top);
        IntersectRect(within, within, TextRect);
    }
    if (!PtInRect(within, p) || Text.empty() || !canvas) return false;
    if (Font) canvas->AssignFont(Font);
    PrepareTextFont(canvas->CurrentFont());
    const bool wraps = (DrawTextFlags & trfWordBreak) && !(DrawTextFlags & trfSingleLine);
    // Vertical alignment is dropped so the rows are placed from the top of the room.
    const int flags = (DrawTextFlags & ~(trfCenterVert | trfBottom)) | trfReturnRowCount;
    HDC dc = canvas->DeviceContext();
    TcxTextRowParams params;
    InitTextRowParamsForDC(dc, flags, params);
    // Unbounded downwards, and to the right unless the text wraps.
    TRect room = TextRect;
    room.Bottom = cxMaxRectSize / 2;
    if (!wraps) room.Right = cxMaxRectSize / 2;
    TcxTextRows rows;
    int rowCount = 0;
    bool fits = SplitTextIntoRowsOnDC(dc, Text, room, params, rows, rowCount, MaxLineCount);
    PlaceTextRows(dc, room, params, rows, rowCount);
    for (int i = 0; fits && i < rowCount; ++i) {
        std::string row(rows[i].Text, static_cast<std::size_t>(rows[i].TextLength));
        while (!row.empty() && row.back() == ' ')
            row.pop_back();
        const int width = canvas->MeasureTextWidth(row);
        if (width > TextRect.Width() || rows[i].Left + width > within.Right ||
            rows[i].Top + rows[i].Height > within.Bottom)
            fits = false;
    }
    if (fits) return false;
    HintMultiLine = wraps;
    hintText = Text;
    HintRect = TextRect;
    OffsetRect(HintRect, Left, Top);
    return true;
}

bool TcxCustomTextEditViewInfo::NeedsHintInRect(TcxCanvas* canvas, TPoint p, const TRect& area,
                                                TRect& hintRect, bool& multiLine, std::string& hintText) {
    // Runs the main check and copies out the hint rectangle and line mode it stored.
    const bool needed = NeedsHintInRect(canvas, p, area, hintText);
    hintRect = HintRect;
    multiLine = HintMultiLine;
    return needed;
}

void TcxCustomTextEditViewInfo::ShiftBy(int dx, int dy) {
    TcxCustomEditViewInfo::ShiftBy(dx, dy);
    // The text rectangle moves with the rest of the view.
    OffsetRect(TextRect, dx, dy);
}

} // namespace zorvy
