// Changing an edit's text: replacing the selection within the limit, one level of undo, the
// clipboard, and stepping through the text by characters and words.
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Strings.h"
#include "platform/win/EditInternal.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Styles.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/Windows.h"

#include <algorithm>

namespace zorvy {
namespace {

// The classes a word step or double click groups by; Break stands for either '\r' or '\n'.
enum class TCharKind { Space, Word, Punct, Break };

TCharKind KindAt(const std::string& text, std::size_t pos) {
    // Works on single bytes and expects pos inside the text; every byte of a multi-byte UTF-8
    // character is 0x80 or above, so all non-ASCII characters count as word characters.
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c == '\r' || c == '\n') return TCharKind::Break;
    if (c == ' ' || c == '\t') return TCharKind::Space;
    if (c >= 0x80 || std::isalnum(c) || c == '_') return TCharKind::Word;
    return TCharKind::Punct;
}

} // namespace

bool IsMultiLine(const TEditState& e) {
    return (GetWindowStyle(e.hwnd) & ES_MULTILINE) != 0;
}

bool IsReadOnly(const TEditState& e) {
    return (GetWindowStyle(e.hwnd) & ES_READONLY) != 0;
}

bool WordWraps(const TEditState& e) {
    const std::uint32_t style = GetWindowStyle(e.hwnd);
    // Wrapping is on only for a multi-line edit that has neither ES_AUTOHSCROLL nor WS_HSCROLL.
    return (style & ES_MULTILINE) && !(style & (ES_AUTOHSCROLL | WS_HSCROLL));
}

std::size_t SelStart(const TEditState& e) {
    return std::min(e.anchor, e.caret);
}

std::size_t SelEnd(const TEditState& e) {
    return std::max(e.anchor, e.caret);
}

std::size_t NextPos(const std::string& text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    // "\r\n" counts as one step: in "a\r\nb", 1 goes to 3. The end stays the end.
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') return pos + 2;
    return NextCharIndex(text, pos);
}

std::size_t PrevPos(const std::string& text, std::size_t pos) {
    if (pos == 0) return 0;
    pos = std::min(pos, text.size());
    // In "a\r\nb", 3 goes back to 1; positions past the end start from the end.
    if (pos >= 2 && text[pos - 1] == '\n' && text[pos - 2] == '\r') return pos - 2;
    return PrevCharIndex(text, pos);
}

std::size_t SnapPos(const std::string& text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    // Only ever moves left: first off UTF-8 trailing bytes, then from between '\r' and '\n' to
    // before the '\r'.
    while (pos > 0 && IsTrailByte(static_cast<unsigned char>(text[pos])))
        --pos;
    if (pos > 0 && text[pos] == '\n' && text[pos - 1] == '\r') --pos;
    return pos;
}

// One Ctrl+Right step covers the run of the kind under pos, then the spaces after it; a line break
// is a step of its own. In "foo  bar", both 0 and 3 (a space) go to 5.
std::size_t WordEnd(const std::string& text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    const TCharKind kind = KindAt(text, pos);
    if (kind == TCharKind::Break) return NextPos(text, pos);
    if (kind != TCharKind::Space)
        while (pos < text.size() && KindAt(text, pos) == kind)
            pos = NextPos(text, pos);
    while (pos < text.size() && KindAt(text, pos) == TCharKind::Space)
        pos = NextPos(text, pos);
    return pos;
}

// One Ctrl+Left step goes back over spaces, then over the run before them, and lands on its first
// character. In "foo  bar", 8 goes to 5 and 5 goes to 0. Spaces after a line break stop at the
// line start, and a pos right after a break moves onto the break.
std::size_t WordStart(const std::string& text, std::size_t pos) {
    if (pos == 0) return 0;
    std::size_t p = PrevPos(text, pos);
    if (KindAt(text, p) == TCharKind::Break) return p;
    while (p > 0 && KindAt(text, p) == TCharKind::Space)
        p = PrevPos(text, p);
    const TCharKind kind = KindAt(text, p);
    if (kind == TCharKind::Break) return NextPos(text, p);
    while (p > 0) {
        const std::size_t q = PrevPos(text, p);
        if (KindAt(text, q) != kind) break;
        p = q;
    }
    return p;
}

void WordAround(const std::string& text, std::size_t pos, std::size_t& from, std::size_t& to) {
    // Past the end the character before is used; on a line break, or in empty text, the range
    // stays empty at pos. In "foo bar", 5 gives 4..7, and a click on the space gives 3..4.
    from = to = pos;
    if (text.empty()) return;
    std::size_t p = pos < text.size() ? pos : PrevPos(text, pos);
    const TCharKind kind = KindAt(text, p);
    if (kind == TCharKind::Break) return;
    from = p;
    while (from > 0) {
        const std::size_t q = PrevPos(text, from);
        if (KindAt(text, q) != kind) break;
        from = q;
    }
    to = p;
    while (to < text.size() && KindAt(text, to) == kind)
        to = NextPos(text, to);
}

void Notify(TEditState& e, UINT code) {
    HWND parent = GetParent(e.hwnd);
    // Only a child window with a parent is heard from. The code goes in the high half of wParam
    // beside the control ID, and the message is sent, so the parent's handler runs, and may
    // destroy the edit, before Notify returns.
    if (parent && (GetWindowStyle(e.hwnd) & WS_CHILD))
        SendMessage(parent, WM_COMMAND,
                    MakeWParam(static_cast<int>(GetDlgCtrlID(e.hwnd)), static_cast<int>(code)),
                    static_cast<LPARAM>(e.hwnd));
}

namespace {

// After a change to the text: EN_UPDATE, then (unless its handler destroyed the edit) the repaint, the
// caret brought into view, the scroll bars and EN_CHANGE.
void AnnounceEdit(TEditState& e) {
    // Taken before notifying: once a handler destroys the edit, e is freed and only the handle can
    // still be looked up.
    const HWND hwnd = e.hwnd;
    Notify(e, EN_UPDATE);
    if (!FindEditState(hwnd)) return;
    InvalidateEdit(e);
    ScrollToCaret(e);
    UpdateScrollBars(e);
    PlaceCaret(e);
    Notify(e, EN_CHANGE);
}

} // namespace

void SetSelection(TEditState& e, std::size_t anchor, std::size_t caret) {
    anchor = SnapPos(e.text, anchor);
    caret = SnapPos(e.text, caret);
    // An unchanged selection does nothing, not even scrolling. Otherwise typing merge ends, so the
    // next character starts a new undo record, and a repaint is needed only when the old or the
    // new selection is non-empty.
    if (anchor == e.anchor && caret == e.caret) return;
    const bool hadSelection = e.anchor != e.caret;
    e.anchor = anchor;
    e.caret = caret;
    e.mergeTyping = false;
    if (hadSelection || anchor != caret) InvalidateEdit(e);
    ScrollToCaret(e);
    PlaceCaret(e);
}

bool ReplaceRange(TEditState& e, std::size_t from, std::size_t to, std::string insert, TEditChangeKind kind) {
    from = SnapPos(e.text, from);
    // to is raised to from before snapping, so a reversed range becomes empty at from.
    to = SnapPos(e.text, std::max(to, from));
    // Program changes skip the read-only check; the user's are refused with a beep.
    if (kind != TEditChangeKind::Program && IsReadOnly(e)) {
        MessageBeep(0);
        return false;
    }
    if (!IsMultiLine(e)) {
        // One line holds no line break: a pasted text keeps its first line.
        const std::size_t br = insert.find_first_of("\r\n");
        if (br != std::string::npos) insert.resize(br);
    }
    const std::uint32_t style = GetWindowStyle(e.hwnd);
    if (kind != TEditChangeKind::Program) {
        // Only user text is case-converted; with both styles set, lower case wins.
        if (style & ES_UPPERCASE) insert = AnsiUpperCase(insert);
        if (style & ES_LOWERCASE) insert = AnsiLowerCase(insert);
    }
    const std::size_t removedChars = CharCount(std::string_view(e.text).substr(from, to - from));
    // Room is counted in characters, with the replaced ones already given back: a limit of 10, 8
    // characters and 2 selected leave room for 4; a text already over the limit leaves 0.
    const std::size_t room = e.limit > e.chars - removedChars ? e.limit - (e.chars - removedChars) : 0;
    std::size_t insertChars = CharCount(insert);
    if (insertChars > room) {
        // Over the limit: what fits is kept, cut between characters and never inside a line break.
        const bool breakCut =
            room > 0 && CopyChars(insert, room).back() == '\r' && CopyChars(insert, room + 1).back() == '\n';
        // Example: with room 3 and "ab\r\ncd", the third character is the '\r' of a break, so only
        // "ab" is kept.
        insertChars = breakCut ? room - 1 : room;
        insert = CopyChars(insert, insertChars);
        // EN_MAXTEXT goes out even when part of the text fits, and its handler may destroy the
        // edit.
        Notify(e, EN_MAXTEXT);
        if (!FindEditState(e.hwnd)) return false;
        // Nothing fits and nothing is selected to delete, so the user gets a beep; otherwise a
        // selection is still deleted.
        if (insert.empty() && from == to) {
            MessageBeep(0);
            return false;
        }
    }
    if (from == to && insert.empty()) return false;

    std::string removed = e.text.substr(from, to - from);
    // Typing straight on from the last typed text, with nothing selected, grows one record: "a"
    // typed at 5 gives {5, "", "a"}, then "b" at 6 makes it "ab", and both are undone together.
    // Anything else replaces the single record.
    if (kind == TEditChangeKind::Typing && e.mergeTyping && e.undo.valid && removed.empty() &&
        e.undo.pos + e.undo.inserted.size() == from) {
        e.undo.inserted += insert;
    } else {
        e.undo = {true, from, removed, insert};
    }
    e.mergeTyping = kind == TEditChangeKind::Typing;

    e.text.replace(from, to - from, insert);
    e.chars = e.chars - removedChars + insertChars;
    // The line table is given the changed span's start, its old byte length and its new byte
    // length.
    e.lines.Update(e.text, from, to - from, insert.size());
    e.anchor = e.caret = from + insert.size();
    e.modified = true;
    // The next up or down key takes its column from the new caret.
    e.desiredX = -1;
    AnnounceEdit(e);
    return true;
}

void SetEditText(TEditState& e, const std::string& text, bool notify) {
    e.text = SanitizeUtf8(text);
    // A single-line edit keeps only the text before the first line break.
    if (!IsMultiLine(e)) {
        const std::size_t br = e.text.find_first_of("\r\n");
        if (br != std::string::npos) e.text.resize(br);
    }
    e.chars = CharCount(e.text);
    e.lines.Rebuild(e.text);
    e.anchor = e.caret = 0;
    e.undo = {};
    e.mergeTyping = false;
    e.modified = false;
    e.firstLine = 0;
    e.scrollX = 0;
    e.desiredX = -1;
    const HWND hwnd = e.hwnd;
    // Without notify the parent hears nothing; otherwise an EN_UPDATE handler that destroys the
    // edit stops everything after it.
    if (notify) Notify(e, EN_UPDATE);
    if (!FindEditState(hwnd)) return;
    InvalidateEdit(e);
    UpdateScrollBars(e);
    PlaceCaret(e);
    if (notify) Notify(e, EN_CHANGE);
}

bool UndoEdit(TEditState& e) {
    if (!e.undo.valid) return false;
    // Copied because e.undo is overwritten below.
    const TEditUndo u = e.undo;
    const std::size_t removedChars = CharCount(u.inserted), insertChars = CharCount(u.removed);
    e.text.replace(u.pos, u.inserted.size(), u.removed);
    e.chars = e.chars - removedChars + insertChars;
    e.lines.Update(e.text, u.pos, u.inserted.size(), u.removed.size());
    // Undoing again redoes.
    e.undo = {true, u.pos, u.inserted, u.removed};
    e.mergeTyping = false;
    // The restored text ends up selected: undoing "ab" typed at 5 leaves an empty selection at 5,
    // and redoing selects 5..7.
    e.anchor = u.pos;
    e.caret = u.pos + u.removed.size();
    e.modified = true;
    AnnounceEdit(e);
    return true;
}

void CopySelection(TEditState& e) {
    // A password never leaves the edit.
    if (e.passwordChar || SelStart(e) == SelEnd(e)) return;
    // The selection's bytes go out as they are.
    SetClipboardText(e.text.substr(SelStart(e), SelEnd(e) - SelStart(e)));
}

void PasteClipboard(TEditState& e) {
    // When GetClipboardText yields nothing, nothing changes.
    if (auto text = GetClipboardText()) PasteText(e, *text);
}

void PasteText(TEditState& e, const std::string& text) {
    // A paste is a user change: read-only refuses it, the case styles and the limit apply, and a
    // single-line edit keeps only the first line.
    ReplaceRange(e, SelStart(e), SelEnd(e), SanitizeUtf8(text), TEditChangeKind::Paste);
}

} // namespace zorvy
