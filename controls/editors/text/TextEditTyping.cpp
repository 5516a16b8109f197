// TcxCustomTextEdit: the keys the text editor keeps, list-bound input and the incremental search
// that completes typed text from the lookup items.
#include "controls/editors/text/TextEdit.h"

#include "platform/classlib/Menus.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/VirtualKeys.h"

namespace zorvy {

namespace {
// The text without its last character (a multi-byte character goes whole).
void DropLastCharacter(std::string& text) {
    if (text.empty()) return;
    // Steps back over UTF-8 continuation bytes (top bits 10) so a multi-byte character goes whole:
    // for "aé" stored as 'a', 0xC3, 0xA9, n starts at 2, moves to 1 past 0xA9, and erase(1) leaves
    // "a".
    std::size_t n = text.size() - 1;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    text.erase(n);
}

// Encodes one code point as UTF-8 in one to four bytes chosen by its range; for U+00E9 the second
// branch gives 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
std::string Utf8Of(char32_t ch) {
    std::string s;
    if (ch < 0x80) {
        s += static_cast<char>(ch);
    } else if (ch < 0x800) {
        s += static_cast<char>(0xC0 | (ch >> 6));
        s += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        s += static_cast<char>(0xE0 | (ch >> 12));
        s += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (ch >> 18));
        s += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return s;
}
} // namespace

// Handles navigation keys before and after the base edit; InternalUpdating is set for the inner
// edit and cleared at the end only when the key was not consumed (key still non-zero).
void TcxCustomTextEdit::ProcessEditKeyDown(std::uint16_t& key, TShiftState shift) {
    TcxCustomTextEditProperties* p = GetTextProperties();
    const TcxEditInputStyle style = p->GetInputStyle();
    const bool clearOrClick = (p->ClearKey != 0 && ShortCut(key, shift) == p->ClearKey) || IsClickKey(key, shift);
    // List-only input lets Left, Right and Delete do nothing to the text: unless the key is the
    // clear key or a click key, it goes out as a key event and is swallowed.
    if (style == istListOnly && !clearOrClick && (key == VK_LEFT || key == VK_RIGHT || key == VK_DELETE)) {
        SetCompletionHighlighted(false);
        FireKeyEvent(key, shift);
        key = 0;
        return;
    }
    inner_->InternalUpdating = true;
    const bool wasHighlighted = completionHighlighted_;
    const std::uint16_t original = key;
    TcxCustomEdit::ProcessEditKeyDown(key, shift);
    // Read before the base call: Enter while a completion is highlighted selects the whole text
    // afterwards.
    if (original == VK_RETURN && wasHighlighted) SelectAllText();
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        // A plain Left or Right with a selection collapses it instead of moving the caret, e.g.
        // start 2 and length 3 with Right leaves the caret at 5, with Left at 2.
        if (!(shift & ssShift) && inner_->GetEditSelLength() > 0) {
            const int start = inner_->GetEditSelStart();
            inner_->SetEditSelStart(key == VK_RIGHT ? start + inner_->GetEditSelLength() : start);
            inner_->SetEditSelLength(0);
            key = 0;
        }
        SetCompletionHighlighted(false);
        break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END: {
        const bool homeOrEnd = key == VK_HOME || key == VK_END;
        // Outside list-only, Home and End stay with the inner edit; End with nothing selected ends
        // the highlighted completion.
        if (homeOrEnd && style != istListOnly) {
            if (key == VK_END && inner_->GetEditSelLength() == 0) SetCompletionHighlighted(false);
            break;
        }
        // With items to step, Ctrl+PgUp and Ctrl+PgDn jump to the first or last item, Home and End
        // do so in list-only, Up goes back one, and Down takes the default next.
        if (p->UsesLookupList() && CanStepLookupItems(false) && lookupData_ && !lookupData_->IsEmpty()) {
            const bool ctrl = (shift & ssCtrl) != 0;
            TcxEditLookupDirection direction = eldNext;
            switch (key) {
            case VK_PRIOR:
                direction = ctrl ? eldFirst : eldPageUp;
                break;
            case VK_NEXT:
                direction = ctrl ? eldLast : eldPageDown;
                break;
            case VK_HOME:
                direction = eldFirst;
                break;
            case VK_END:
                direction = eldLast;
                break;
            case VK_UP:
                direction = eldPrevious;
                break;
            default:
                break;
            }
            StepLookupItem(direction);
            key = 0;
        }
        // A single-line edit has nothing to do with the others: they are the grid's.
        if (key != 0 && !homeOrEnd) {
            FireKeyEvent(key, shift);
            key = 0;
        }
        break;
    }
    case VK_DELETE:
        // List-completed input keeps Delete from editing the text; other styles let it through and
        // drop the highlight.
        if (style == istListCompleted) {
            FireKeyEvent(key, shift);
            key = 0;
        } else {
            SetCompletionHighlighted(false);
        }
        break;
    default:
        break;
    }
    if (key != 0) inner_->InternalUpdating = false;
}

// Completion applies in the list styles always, otherwise only with a selection, a highlighted
// completion, or the caret at the end: "abc" with the caret at 3 completes, with it at 1 and
// nothing selected it does not.
bool TcxCustomTextEdit::ShouldCompleteTyping() const {
    const TcxEditInputStyle style = GetTextProperties()->GetInputStyle();
    if (style == istListCompleted || style == istListOnly) return true;
    const int selLength = inner_->GetEditSelLength();
    if (selLength > 0 || completionHighlighted_) return true;
    return inner_->GetEditSelStart() == static_cast<int>(inner_->GetText().size());
}

// Asks the lookup data for the tail that completes prefix and, when found, shows prefix plus tail
// with the tail selected so the next character replaces it: prefix "ap" with tail "ple" gives
// "apple" selected from 2 for 3. lookupSyncLocked_ is set only around these calls and reset by the
// guard.
bool TcxCustomTextEdit::TryCompleteText(std::string& prefix) {
    TcxCustomTextEditProperties* p = GetTextProperties();
    std::string tail;
    const bool found = lookupData_->FindCompletionSimple(prefix, tail, false);
    completionHighlighted_ = found;
    // An empty prefix never leaves a highlight, and outside list-only it also clears the displayed
    // value.
    if (prefix.empty()) {
        if (p->GetInputStyle() != istListOnly) ApplyDisplayValue(Variant(std::string()));
        completionHighlighted_ = false;
    }
    if (found) {
        lookupSyncLocked_ = true;
        TScopeGuard unlock{[&] { lookupSyncLocked_ = false; }};
        inner_->SetText(prefix + tail);
        inner_->SetEditSelStart(static_cast<int>(prefix.size()));
        inner_->SetEditSelLength(static_cast<int>(tail.size()));
    }
    RefreshDisplayText();
    return found;
}

void TcxCustomTextEdit::KeyPress(char32_t& key) {
    // An Escape the editor consumes with no popup open clears SkipNextEnterOrEscape before the
    // base class handles the key.
    if (key == 27 && IsEscapeConsumed() && !HasOpenPopup()) SkipNextEnterOrEscape = false;
    TcxCustomEdit::KeyPress(key);
}

// Handles backspace (8) and printable characters (32 and up) against the lookup list; ch becomes 0
// when completion already put the character in the text or the style refuses it, and
// InternalUpdating is cleared only for a character passed on to the inner edit.
void TcxCustomTextEdit::ProcessEditKeyPress(char32_t& ch) {
    inner_->InternalUpdating = true;
    if (!FilterKeyPress(ch)) return;
    TcxCustomTextEditProperties* p = GetTextProperties();
    const TcxEditInputStyle style = p->GetInputStyle();
    // The guard ends the user change on every later return path.
    BeginUserChange();
    TScopeGuard end{[&] { EndUserChange(); }};
    // List-only without a fixed prefix selection ignores backspace entirely.
    if (style == istListOnly && ch == 8 && !p->GetFixedListPrefixSelection()) {
        ch = 0;
        completionHighlighted_ = false;
        return;
    }
    const bool wasHighlighted = completionHighlighted_;
    bool found = false;
    CountValueLock(true);
    TScopeGuard release{[&] { CountValueLock(false); }};
    // Text and selection are read once here, before any completion changes them.
    const std::string text = inner_->GetText();
    const int selStart = inner_->GetEditSelStart(), selLength = inner_->GetEditSelLength();
    if (ch == 8 && p->UsesLookupList() && p->AllowsIncrementalSearch()) {
        // List-completed text without a highlight first selects from the caret to the end, so
        // backspace then works on the prefix as it does for a highlighted completion.
        if (style == istListCompleted && !text.empty() && !completionHighlighted_) {
            inner_->SetEditSelLength(static_cast<int>(text.size()) - selStart);
            completionHighlighted_ = true;
        }
        if (completionHighlighted_) {
            // The prefix is the text before the current selection less its last character: "apple"
            // selected from 3 gives "app", then "ap", and the lookup is searched again.
            std::string prefix = text.substr(0, inner_->GetEditSelStart());
            DropLastCharacter(prefix);
            found = TryCompleteText(prefix);
        }
        if (style == istListOnly) ch = 0;
    } else if (ch >= 32 && p->UsesLookupList()) {
        if (p->AllowsIncrementalSearch() && ShouldCompleteTyping()) {
            const std::string typed = Utf8Of(ch);
            std::string candidate;
            bool tried = false;
            // The candidate prefix: a selection is replaced by the character; highlighted
            // list-only text is extended, and if that fails the character alone is tried;
            // unhighlighted list-only starts from the character; otherwise the character is
            // inserted at the caret.
            if (selLength > 0) {
                candidate = text.substr(0, selStart) + typed;
            } else if (style == istListOnly && wasHighlighted) {
                candidate = text + typed;
                found = TryCompleteText(candidate);
                tried = true;
                if (!found) {
                    candidate = typed;
                    tried = false;
                }
            } else if (style == istListOnly) {
                candidate = typed;
            } else {
                candidate = text.substr(0, selStart) + typed + text.substr(selStart);
            }
            // tried is still set only when the list-only extension already succeeded, so that
            // match is not searched a second time.
            if (!tried && !found) found = TryCompleteText(candidate);
            // Without a fixed prefix each character that does not extend the match starts anew.
            if (!found && style == istListOnly && !p->GetFixedListPrefixSelection()) {
                candidate = typed;
                found = TryCompleteText(candidate);
            }
        }
        // The list styles refuse a character that matches no item; the highlight is restored for
        // non-empty list-completed text, and for list-only with a fixed prefix if one was shown.
        if ((style == istListCompleted || style == istListOnly) && !found) {
            ch = 0;
            if (style == istListCompleted && !text.empty()) completionHighlighted_ = true;
            if (style == istListOnly && p->GetFixedListPrefixSelection() && wasHighlighted) completionHighlighted_ = true;
        }
    }
    // A found completion already contains the character, so it is not passed on.
    if (found) ch = 0;
    if (ch != 0) inner_->InternalUpdating = false;
}

// Steps the lookup selection with change events held and SteppingLookupItem set; the weak link
// lets the final guard and the posting check skip this editor if it was destroyed during the step.
// The load count is raised only around StepItem, and with ImmediatePost valid pending input is
// posted at once.
void TcxCustomTextEdit::StepLookupItem(TcxEditLookupDirection direction) {
    HoldChangeEvents(true, false);
    SteppingLookupItem = true;
    TWeakLink<TcxCustomTextEdit> self(this);
    TScopeGuard done{[&] {
        if (!self) return;
        self->SteppingLookupItem = false;
        self->HoldChangeEvents(false, true);
    }};
    {
        CountLoadLock(true);
        TScopeGuard unlock{[&] { CountLoadLock(false); }};
        lookupData_->StepItem(direction, false);
    }
    if (self && HasPendingInput() && GetTextProperties()->ImmediatePost && ValidateInput(false)) PostEditValue(false);
}

bool TcxCustomTextEdit::AllowsMouseWheel(TShiftState shift) const {
    // A stand-alone editor always takes the wheel; an in-place one only with UseMouseWheel or Ctrl
    // held.
    return !IsInplace() || GetTextProperties()->UseMouseWheel || (shift & ssCtrl);
}

bool TcxCustomTextEdit::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    // The base handler gets the wheel first; the result then reports whether stepping applies,
    // even when RequestEditing refuses and no step is made.
    if (TcxCustomEdit::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    TcxCustomTextEditProperties* p = GetTextProperties();
    const bool handled = CanStepLookupItems(true) && !HasOpenPopup() && p->UsesLookupList() && lookupData_ &&
                         !lookupData_->IsEmpty() && AllowsMouseWheel(shift);
    // Towards the user (a negative turn) is the next item.
    if (handled && RequestEditing()) StepLookupItem(wheelDelta <= 0 ? eldNext : eldPrevious);
    return handled;
}

void TcxCustomTextEdit::DoExit() {
    TcxCustomEdit::DoExit();
    // A completion highlight does not survive leaving the editor.
    completionHighlighted_ = false;
}

} // namespace zorvy
