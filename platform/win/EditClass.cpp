// The EDIT window class: single- and multi-line text editing drawn by the window system, driven by
// the EM_ messages, the text and clipboard messages, keys, the mouse and the input method.
#include "platform/gdi/DeviceContext.h"
#include "platform/rtl/Encoding.h"
#include "platform/win/Caret.h"
#include "platform/win/ClassPainting.h"
#include "platform/win/EditInternal.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Painting.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/Styles.h"
#include "platform/win/SystemClasses.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Windows.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace zorvy {
namespace {

// The edits' states by window: a control wrapping the class keeps the window's user data for itself.
std::unordered_map<HWND, std::unique_ptr<TEditState>>& EditStates() {
    // Built on the first call and kept for the life of the program; each entry owns its state, so
    // erasing an entry frees the TEditState, and no reference to it held elsewhere may be used
    // after that.
    static std::unordered_map<HWND, std::unique_ptr<TEditState>> states;
    return states;
}

// Looks up and creates in one step: operator[] inserts an empty slot for an unknown window, and
// only a fresh slot is filled in. The password character comes from ES_PASSWORD as the window has
// it at that moment, and the font and line layout are set up at once, so every message, the first
// included, finds usable lines.
TEditState& CreateEditState(HWND hwnd) {
    auto& slot = EditStates()[hwnd];
    if (!slot) {
        slot = std::make_unique<TEditState>();
        slot->hwnd = hwnd;
        if (GetWindowStyle(hwnd) & ES_PASSWORD) slot->passwordChar = U'*';
        UpdateFont(*slot);
        RelayoutLines(*slot);
    }
    return *slot;
}

// An unknown window is ignored, so a second call does nothing; the measuring DC is deleted only
// when one was made.
void DestroyEditState(HWND hwnd) {
    auto it = EditStates().find(hwnd);
    if (it == EditStates().end()) return;
    if (it->second->measureDc) DeleteDC(it->second->measureDc);
    EditStates().erase(it);
}

// A message argument read as a text position: any negative value, such as -1, means the end of the
// text, and other values are clamped and snapped back onto a boundary by SnapPos. With the text
// "ab\r\n" (4 bytes), 3 becomes 2 and 10 becomes 4.
std::size_t PosArg(const TEditState& e, WPARAM w) {
    const auto v = static_cast<std::intptr_t>(w);
    return v < 0 ? e.text.size() : SnapPos(e.text, static_cast<std::size_t>(v));
}

// A negative value means the caret's display line; other values come back unchecked, so the caller
// compares them with the line count.
int LineArg(const TEditState& e, WPARAM w) {
    const auto v = static_cast<std::intptr_t>(w);
    return v < 0 ? e.lines.LineFromPos(e.caret) : static_cast<int>(v);
}

// Vertical scrolling counts display lines and horizontal scrolling counts pixels; a request code
// the switch does not list scrolls nothing.
void ScrollEdit(TEditState& e, UINT msg, WPARAM wParam) {
    const int code = LoWord(wParam);
    if (msg == WM_VSCROLL) {
        SCROLLINFO si;
        // Only nTrackPos is read afterwards, so only the track position is asked for.
        si.fMask = SIF_TRACKPOS;
        GetScrollInfo(e.hwnd, SB_VERT, si);
        const int page = VisibleLines(e);
        int first = e.firstLine;
        switch (code) {
        case SB_LINEUP:
            first -= 1;
            break;
        case SB_LINEDOWN:
            first += 1;
            break;
        case SB_PAGEUP:
            first -= page;
            break;
        case SB_PAGEDOWN:
            first += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            first = si.nTrackPos;
            break;
        case SB_TOP:
            first = 0;
            break;
        case SB_BOTTOM:
            first = e.lines.Count() - page;
            break;
        default:
            return;
        }
        // The new top line is capped so the last page ends at the last line: with 50 lines and 20
        // visible the top is at most 30, and with 10 lines it is 0.
        ScrollLines(e, std::min(first, std::max(0, e.lines.Count() - page)));
        return;
    }
    SCROLLINFO si;
    si.fMask = SIF_TRACKPOS;
    GetScrollInfo(e.hwnd, SB_HORZ, si);
    const int page = FormatRect(e).Width();
    int x = e.scrollX;
    // One arrow step is half a line height, at least one pixel: a 13-pixel line moves 6 pixels.
    const int step = std::max(1, e.lineHeight / 2);
    switch (code) {
    case SB_LINEUP:
        x -= step;
        break;
    case SB_LINEDOWN:
        x += step;
        break;
    case SB_PAGEUP:
        x -= page;
        break;
    case SB_PAGEDOWN:
        x += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        x = si.nTrackPos;
        break;
    case SB_TOP:
        x = 0;
        break;
    case SB_BOTTOM:
        // The widest line measured so far, less one page width, puts that line's right end at the
        // right edge; text narrower than a page stays at 0.
        x = std::max(0, e.maxLineWidth - page);
        break;
    default:
        return;
    }
    ScrollHorizontally(e, x);
}

LRESULT EditProc(TEditState& e, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Kept apart from the state so that cases which free it, such as WM_NCDESTROY, still have the
    // handle for DefWindowProc.
    const HWND hwnd = e.hwnd;
    switch (msg) {
    case WM_NCCREATE:
        // The creation text is set without notifications, so the parent hears no EN_UPDATE or
        // EN_CHANGE while the window is being made.
        if (lParam) SetEditText(e, reinterpret_cast<const CREATESTRUCT*>(lParam)->text, false);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
        // The caret is dropped only when this edit has the focus; after DestroyEditState, e must
        // not be touched.
        if (GetFocus() == hwnd || e.focused) DestroyCaret();
        DestroyEditState(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SIZE:
        // Lines are laid out again first because the new width can change wrapping; the caret is
        // then brought into view against the new lines before the scroll bars and the caret
        // follow.
        RelayoutLines(e);
        ScrollToCaret(e);
        UpdateScrollBars(e);
        PlaceCaret(e);
        InvalidateEdit(e);
        return 0;
    case WM_SETFONT:
        // Stored as given; WM_GETFONT answers this handle, null until the first WM_SETFONT.
        e.font = reinterpret_cast<HFONT>(wParam);
        UpdateFont(e);
        RelayoutLines(e);
        DefWindowProc(hwnd, msg, wParam, lParam);
        // A focused edit gets a new caret so that its height is lineHeight as UpdateFont left it.
        if (e.focused) {
            CreateCaret(hwnd, 1, e.lineHeight);
            ShowCaret(hwnd);
        }
        UpdateScrollBars(e);
        PlaceCaret(e);
        // A nonzero lParam asks for a repaint at once.
        if (lParam) InvalidateEdit(e);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(e.font);
    case WM_SETTEXT:
        // Here lParam carries a std::string pointer rather than a character buffer, and null
        // clears the text. The parent is notified, the undo record is dropped and the modified
        // flag is cleared.
        SetEditText(e, lParam ? *reinterpret_cast<const std::string*>(lParam) : std::string());
        return 1;
    case WM_GETTEXT:
        // The whole text is copied into the string lParam points to, and wParam sets no size. The
        // result is the length in bytes, not characters.
        if (lParam) *reinterpret_cast<std::string*>(lParam) = e.text;
        return static_cast<LRESULT>(e.text.size());
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(e.text.size());
    case WM_ERASEBKGND:
        // Nothing is erased here; the background is left to WM_PAINT.
        return 1;
    case WM_PAINT:
        return PaintSystemClass(hwnd, wParam, [&](HDC dc) { PaintEdit(e, dc); });
    case WM_SETFOCUS:
        e.focused = true;
        // The caret must exist before PlaceCaret positions it; the parent hears EN_SETFOCUS last,
        // once the caret is in place.
        CreateCaret(hwnd, 1, e.lineHeight);
        PlaceCaret(e);
        ShowCaret(hwnd);
        if (e.anchor != e.caret) InvalidateEdit(e);
        Notify(e, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        e.focused = false;
        // Any unfinished input method text is dropped along with the focus.
        e.preedit.clear();
        DestroyCaret();
        if (e.anchor != e.caret) InvalidateEdit(e);
        Notify(e, EN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateEdit(e);
        return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        // Only a multi-line edit that also has ES_WANTRETURN asks for all keys, so that in a
        // dialog Enter reaches the edit instead of being kept by the dialog.
        if ((GetWindowStyle(hwnd) & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_KEYDOWN:
        EditKeyDown(e, wParam);
        return 0;
    case WM_CHAR:
        EditChar(e, static_cast<char32_t>(wParam));
        return 0;
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
        EditComposition(e);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A double click goes to the same handler with doubleClick set; MK_SHIFT in wParam becomes
        // the shift flag.
        EditMouseDown(e, {GetXLParam(lParam), GetYLParam(lParam)}, (wParam & MK_SHIFT) != 0,
                      msg == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        EditMouseMove(e, {GetXLParam(lParam), GetYLParam(lParam)});
        return 0;
    case WM_LBUTTONUP:
        // Capture is released only if this edit holds it, so another window's capture is left
        // alone; ReleaseCapture sends WM_CAPTURECHANGED back here, which clears selecting as well.
        if (e.selecting && GetCapture() == hwnd) ReleaseCapture();
        e.selecting = false;
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the mouse to another window ends a drag selection.
        e.selecting = false;
        return 0;
    case WM_MOUSEWHEEL:
        if (!IsMultiLine(e)) return DefWindowProc(hwnd, msg, wParam, lParam);
        // Each 120 of wheel delta scrolls three lines, positive toward the start: +120 moves the
        // top line up 3 and -240 moves it down 6, while integer division turns a delta of 60 into
        // no scroll.
        ScrollLines(e, e.firstLine - GetWheelDeltaWParam(wParam) / 120 * 3);
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        // A single-line edit ignores scroll bar messages.
        if (IsMultiLine(e)) ScrollEdit(e, msg, wParam);
        return 0;
    case WM_CUT:
        // A read-only or password edit refuses a cut outright, so nothing is copied either. The
        // removal is recorded as a paste-kind change, so it can be undone and never joins typing.
        if (IsReadOnly(e) || e.passwordChar) return 0;
        CopySelection(e);
        ReplaceRange(e, SelStart(e), SelEnd(e), {}, TEditChangeKind::Paste);
        return 0;
    case WM_COPY:
        CopySelection(e);
        return 0;
    case WM_PASTE:
        // A caller that has read and checked the clipboard already hands its text (a std::string*) in
        // lParam: one paste reads the clipboard once.
        if (lParam)
            PasteText(e, *reinterpret_cast<const std::string*>(lParam));
        else
            PasteClipboard(e);
        return 0;
    case WM_CLEAR:
        // An empty selection changes nothing; in a read-only edit ReplaceRange beeps and refuses.
        ReplaceRange(e, SelStart(e), SelEnd(e), {}, TEditChangeKind::Paste);
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        // Both messages undo the single record and answer 1 only when there was one; a second undo
        // reverses the first.
        return UndoEdit(e) ? 1 : 0;
    case EM_CANUNDO:
        return e.undo.valid ? 1 : 0;
    case EM_EMPTYUNDOBUFFER:
        // After this EM_CANUNDO answers 0 until the next change.
        e.undo = {};
        return 0;
    case EM_GETSEL: {
        // The full values through the pointers; the result packs them as 16-bit halves.
        const auto s = static_cast<int>(SelStart(e)), t = static_cast<int>(SelEnd(e));
        if (wParam) *reinterpret_cast<int*>(wParam) = s;
        if (lParam) *reinterpret_cast<int*>(lParam) = t;
        return MakeLParam(s, t);
    }
    case EM_SETSEL: {
        // A start of -1 removes the selection and leaves the caret where it is, whatever lParam
        // holds. Otherwise wParam is the anchor and lParam the caret, with negative meaning the
        // end, so (0, -1) selects all and (5, 2) puts the caret at 2 with the anchor at 5.
        if (static_cast<std::intptr_t>(wParam) == -1) {
            SetSelection(e, e.caret, e.caret);
            return 0;
        }
        const std::size_t anchor = PosArg(e, wParam);
        SetSelection(e, anchor, PosArg(e, static_cast<WPARAM>(lParam)));
        return 0;
    }
    case EM_REPLACESEL:
        // The string passes through SanitizeUtf8 and, as a program change, skips the read-only
        // check and ES_UPPERCASE/ES_LOWERCASE.
        ReplaceRange(e, SelStart(e), SelEnd(e),
                     lParam ? SanitizeUtf8(*reinterpret_cast<const std::string*>(lParam)) : "",
                     TEditChangeKind::Program);
        // A zero wParam means the replacement cannot be undone. FindEditState comes first because
        // ReplaceRange's notifications may have destroyed the edit and freed e.
        if (!wParam && FindEditState(hwnd)) e.undo = {};
        return 0;
    case EM_LIMITTEXT:
        // Zero restores the largest limit. A limit below the current length cuts nothing;
        // ReplaceRange then finds no room, so text can be deleted but not added.
        e.limit = wParam ? static_cast<std::size_t>(wParam) : 0x7FFFFFFE;
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(e.limit);
    case EM_SETMARGINS: {
        // EC_USEFONTINFO gives a margin of a quarter line height, at least 1: a 13-pixel line
        // gives 3. Otherwise the left margin comes from lParam's low word and the right margin
        // from its high word.
        const int average = std::max(1, e.lineHeight / 4);
        if (wParam & EC_LEFTMARGIN)
            e.marginLeft =
                LoWord(wParam) == EC_USEFONTINFO ? average : LoWord(static_cast<std::uintptr_t>(lParam));
        if (wParam & EC_RIGHTMARGIN)
            e.marginRight =
                LoWord(wParam) == EC_USEFONTINFO ? average : HiWord(static_cast<std::uintptr_t>(lParam));
        RelayoutLines(e);
        PlaceCaret(e);
        InvalidateEdit(e);
        return 0;
    }
    case EM_GETMARGINS:
        return MakeLParam(e.marginLeft, e.marginRight);
    case EM_SETPASSWORDCHAR:
        // The style bit follows the character, so zero ends password mode and the style and
        // passwordChar agree afterwards; the lines and caret are redone because the shown glyphs
        // change.
        e.passwordChar = static_cast<char32_t>(wParam);
        SetWindowStyle(hwnd,
                       wParam ? (GetWindowStyle(hwnd) | ES_PASSWORD) : (GetWindowStyle(hwnd) & ~ES_PASSWORD));
        RelayoutLines(e);
        PlaceCaret(e);
        InvalidateEdit(e);
        return 0;
    case EM_GETPASSWORDCHAR:
        return static_cast<LRESULT>(e.passwordChar);
    case EM_SETREADONLY:
        SetWindowStyle(hwnd,
                       wParam ? (GetWindowStyle(hwnd) | ES_READONLY) : (GetWindowStyle(hwnd) & ~ES_READONLY));
        InvalidateEdit(e);
        // Answers 1 whatever the old state was.
        return 1;
    case EM_GETMODIFY:
        return e.modified ? 1 : 0;
    case EM_SETMODIFY:
        e.modified = wParam != 0;
        return 0;
    case EM_GETLINECOUNT:
        return e.lines.Count();
    case EM_LINEFROMCHAR: {
        const auto v = static_cast<std::intptr_t>(wParam);
        // A negative argument means the line of the selection start; positions past the end count
        // as the end.
        return e.lines.LineFromPos(v < 0 ? SelStart(e)
                                         : std::min(static_cast<std::size_t>(v), e.text.size()));
    }
    case EM_LINEINDEX: {
        const int line = LineArg(e, wParam);
        return line < e.lines.Count() ? static_cast<LRESULT>(e.lines.Line(line).start) : -1;
    }
    case EM_LINELENGTH: {
        const auto v = static_cast<std::intptr_t>(wParam);
        if (v < 0) {
            // The unselected rest of the lines the selection touches.
            const TEditLine& a = e.lines.Line(e.lines.LineFromPos(SelStart(e)));
            const TEditLine& b = e.lines.Line(e.lines.LineFromPos(SelEnd(e)));
            // Example: lines "abc\r\n" and "defg" (starting at 0 and 5) with the selection 1..6
            // give 1 for "a" plus 3 for "efg", so 4.
            return static_cast<LRESULT>((SelStart(e) - a.start) +
                                        (b.start + b.length - std::min(SelEnd(e), b.start + b.length)));
        }
        // A non-negative argument is a text position, not a line number; the answer is the length
        // of the line that holds it.
        return static_cast<LRESULT>(
            e.lines.Line(e.lines.LineFromPos(std::min(static_cast<std::size_t>(v), e.text.size()))).length);
    }
    case EM_GETLINE: {
        const int line = static_cast<int>(wParam);
        // wParam is a line number; an unknown line or a null lParam copies nothing and answers 0.
        if (line < 0 || line >= e.lines.Count() || !lParam) return 0;
        const TEditLine& l = e.lines.Line(line);
        *reinterpret_cast<std::string*>(lParam) = e.text.substr(l.start, l.length);
        return static_cast<LRESULT>(l.length);
    }
    case EM_GETFIRSTVISIBLELINE:
        if (IsMultiLine(e)) return e.firstLine;
        // A single-line edit instead answers the text position at the top-left of its format
        // rectangle, which is the first character shown.
        return static_cast<LRESULT>(PointToPos(e, {FormatRect(e).Left, FormatRect(e).Top}));
    case EM_LINESCROLL:
        if (!IsMultiLine(e)) return 0;
        // wParam counts horizontal steps of half a line height, like a scroll bar arrow, and
        // lParam counts lines: wParam 2 with a 13-pixel line moves 12 pixels.
        ScrollHorizontally(e, e.scrollX + static_cast<int>(static_cast<std::intptr_t>(wParam)) *
                                              std::max(1, e.lineHeight / 2));
        ScrollLines(e, e.firstLine + static_cast<int>(lParam));
        return 1;
    case EM_SCROLLCARET:
        ScrollToCaret(e);
        return 1;
    case EM_POSFROMCHAR: {
        const std::size_t pos = static_cast<std::size_t>(wParam);
        // The end of the text is allowed and positions past it answer -1; a position inside a
        // character or a "\r\n" is snapped back first.
        if (pos > e.text.size()) return -1;
        const TPoint p = PosToPoint(e, SnapPos(e.text, pos));
        return MakeLParam(p.X, p.Y);
    }
    case EM_CHARFROMPOS: {
        const std::size_t pos = PointToPos(e, {GetXLParam(lParam), GetYLParam(lParam)});
        if (wParam) *reinterpret_cast<int*>(wParam) = static_cast<int>(pos);
        // The low half holds the position and the high half its line; the full position also goes
        // through wParam when one is given.
        return MakeLParam(static_cast<int>(pos), e.lines.LineFromPos(pos));
    }
    case EM_GETRECT:
        // lParam points to a TRect here.
        if (lParam) *reinterpret_cast<TRect*>(lParam) = FormatRect(e);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

// Looks up without creating, unlike CreateEditState; callers use it after sending notifications to
// see whether the edit still exists.
TEditState* FindEditState(HWND hwnd) {
    auto it = EditStates().find(hwnd);
    return it == EditStates().end() ? nullptr : it->second.get();
}

LRESULT EditClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The state is created by whichever message comes first; a WM_NCDESTROY for a window that
    // never had one goes straight to the default rather than making a state only to free it.
    if (msg == WM_NCDESTROY && !FindEditState(hwnd)) return DefWindowProc(hwnd, msg, wParam, lParam);
    return EditProc(CreateEditState(hwnd), msg, wParam, lParam);
}

} // namespace zorvy
