/*
 * Keeps a text editor's lookup items in step with a current key and a highlighted index in the
 * drop-down list. It finds case-insensitive prefix completions of typed text and applies the input
 * style's rule when nothing matches. The items come from the owning editor's text properties.
 * currentKey_ is the chosen item and itemIndex_ the one highlighted in the list; SetCurrentKey
 * moves both, while SetItemIndex moves only the highlight. SetCurrentKeyValue fires OnSelectItem
 * with the editor's lookup sync locked. PrepareListBox creates and wires the list, whose own
 * selections come back through TakeListItemIndex, and CommitListSelection turns the highlight into
 * the key.
 */
#include "controls/editors/text/TextEditLookupData.h"

#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/text/EditListBox.h"
#include "controls/editors/text/TextEdit.h"
#include "platform/rtl/ScopeGuard.h"

#include <cctype>

namespace zorvy {

namespace {
// Compares only the first n bytes and fails if either string is shorter than n. Bytes of 0x80 or
// above must be identical and only ASCII letters fold, so "Ab" matches "aB" but a multi-byte
// character differing in case does not.
bool SameIgnoringCase(const std::string& a, const std::string& b, std::size_t n) {
    if (a.size() < n || b.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y && (x >= 0x80 || y >= 0x80 || std::toupper(x) != std::toupper(y))) return false;
    }
    return true;
}
} // namespace

TcxCustomTextEditLookupData::TcxCustomTextEditLookupData(TPersistent* owner) : TcxInterfacedPersistent(owner) {}

TcxCustomTextEdit* TcxCustomTextEditLookupData::Edit() const {
    return dynamic_cast<TcxCustomTextEdit*>(GetOwnerObject());
}

const TcxCustomTextEditProperties* TcxCustomTextEditLookupData::Properties() const {
    TcxCustomTextEdit* edit = Edit();
    return edit ? edit->GetTextProperties() : nullptr;
}

// Unchecked: index must lie in [0, GetItemCount()) and Properties() must be non-null;
// GetDisplayText is the checked form.
std::string TcxCustomTextEditLookupData::GetItemText(int index) const {
    return Properties()->GetLookupItems()[index];
}

// Without an owning editor or properties the list counts as empty, which makes every other lookup
// here a no-match.
int TcxCustomTextEditLookupData::GetItemCount() const {
    const TcxCustomTextEditProperties* p = Properties();
    return p ? static_cast<int>(p->GetLookupItems().size()) : 0;
}

std::string TcxCustomTextEditLookupData::GetDisplayText(int key) const {
    return key >= 0 && key < GetItemCount() ? GetItemText(key) : std::string();
}

// Whole-text match ignoring ASCII case; returns the first matching index or -1, and an empty text
// matches only an empty item.
int TcxCustomTextEditLookupData::IndexOfText(const std::string& text) const {
    for (int i = 0; i < GetItemCount(); ++i) {
        const std::string item = GetItemText(i);
        if (item.size() == text.size() && SameIgnoringCase(item, text, text.size())) return i;
    }
    return -1;
}

// Decides whether a failed lookup clears the key. Free text and any other style always clear;
// list-only clears only in sync mode; list-completed clears in sync mode, or when the text is
// empty and no empty item exists. Without properties the style counts as free text.
void TcxCustomTextEditLookupData::ApplyNoMatchRule(const std::string& text, bool syncMode) {
    const int style = Properties() ? Properties()->GetInputStyle() : istFreeText;
    bool clear;
    if (style == istListCompleted)
        clear = syncMode || (text.empty() && IndexOfText({}) < 0);
    else if (style == istListOnly)
        clear = syncMode;
    else
        clear = true;
    if (clear) SetCurrentKey(-1);
}

// On success, text takes the item's own casing for its first n bytes and tail gets the rest: typed
// "ab" against item "Abc" gives text "Ab" and tail "c". startAfterCurrent begins after itemIndex_,
// which finds the next match; with itemIndex_ at -1 it starts at 0.
bool TcxCustomTextEditLookupData::FindCompletion(std::string& text, std::string& tail, bool startAfterCurrent,
                                                 bool syncMode) {
    // Cleared first so every false return leaves tail empty.
    tail.clear();
    const int count = GetItemCount();
    if (count == 0) {
        ApplyNoMatchRule(text, syncMode);
        return false;
    }
    // Properties() is non-null here because count is non-zero; an inexact text sets key -1
    // whatever the input style.
    if (syncMode && Properties()->GetSyncByWholeText()) {
        const int index = IndexOfText(text);
        SetCurrentKey(index);
        return index >= 0;
    }
    // An empty text never matches as a prefix and falls through to the no-match rule.
    if (!text.empty()) {
        const std::size_t n = text.size();
        for (int i = startAfterCurrent ? itemIndex_ + 1 : 0; i < count; ++i) {
            const std::string item = GetItemText(i);
            if (!SameIgnoringCase(item, text, n)) continue;
            text = item.substr(0, n);
            tail = item.substr(n);
            SetCurrentKey(i);
            return true;
        }
    }
    ApplyNoMatchRule(text, syncMode);
    return false;
}

// Indices outside -1..count-1 are ignored and change nothing; -1 means no key.
void TcxCustomTextEditLookupData::SetCurrentKey(int index) {
    if (index < -1 || index >= GetItemCount()) return;
    currentKey_ = index;
    SetItemIndex(index);
}

void TcxCustomTextEditLookupData::SetItemIndex(int index) {
    if (index < -1 || index >= GetItemCount()) return;
    // Repeating the same real index does nothing, but -1 is always passed on to the list again.
    if (index == itemIndex_ && index != -1) return;
    if (TcxCustomEditListBox* list = GetList(); list && GetItemCount() > 0) {
        // The window keeps no selection of -1 unless it had one to drop.
        if (index == -1) list->SetItemIndex(0);
        list->SetItemIndex(index);
    }
    itemIndex_ = index;
}

// If the variant cannot convert to an integer, nothing changes and no event fires; a null variant
// means key -1.
void TcxCustomTextEditLookupData::SetCurrentKeyValue(const Variant& value) {
    const int old = currentKey_;
    int key = -1;
    try {
        key = value.IsNull() ? -1 : value.AsInteger();
    } catch (const Exception&) {
        return;
    }
    SetCurrentKey(key);
    TcxCustomTextEdit* edit = Edit();
    // The text the item gives the editor does not move the item again.
    const bool wasLocked = edit && edit->IsLookupSyncLocked();
    if (edit) edit->SetLookupSyncLocked(true);
    // Restores the lock state found on entry, even when a handler throws, so a nested call keeps
    // an outer lock.
    TScopeGuard unlock{[&] {
        if (edit) edit->SetLookupSyncLocked(wasLocked);
    }};
    // An unchanged key still fires when the editor's text differs from the item, so that text is
    // put back; an unchanged -1 fires nothing.
    if (currentKey_ == old) {
        if (currentKey_ >= 0 && edit && edit->GetText() != GetItemText(currentKey_)) FireSelectItem();
    } else {
        FireSelectItem();
    }
}

// Steps from the highlight, or from the key when nothing is highlighted. With 8 rows and s at 10,
// page up gives 3 and page down 17, clipped to count-1. Paging wraps only from the very first or
// last item.
void TcxCustomTextEditLookupData::StepItem(TcxEditLookupDirection direction, bool wrap) {
    const int count = GetItemCount();
    if (count == 0) return;
    // Falls back to 8 rows when there are no properties.
    const int rows = Properties() ? Properties()->GetDefaultListRows() : 8;
    const int s = itemIndex_ >= 0 ? itemIndex_ : currentKey_;
    int t = s;
    switch (direction) {
    case eldFirst:
        t = 0;
        break;
    case eldLast:
        t = count - 1;
        break;
    case eldNext:
        t = s + 1 == count ? (wrap ? 0 : s) : s + 1;
        break;
    case eldPrevious:
        t = s - 1 < 0 ? (wrap ? count - 1 : s) : s - 1;
        break;
    case eldPageUp:
        if (s == -1)
            t = wrap ? count - 1 : -1;
        else {
            t = s - rows + 1;
            if (t < 0) t = wrap && s == 0 ? count - 1 : 0;
        }
        break;
    case eldPageDown:
        t = s == -1 ? rows - 1 : s + rows - 1;
        if (t >= count) t = wrap && s == count - 1 ? 0 : count - 1;
        break;
    }
    TcxCustomEditListBox* list = GetList();
    TcxCustomTextEdit* edit = Edit();
    // With the list hidden, or with immediate text update and editing granted, the step commits
    // the key and fires the event; otherwise only the highlight moves.
    if (!list || !list->IsVisible() || (Properties()->ImmediateUpdateText && edit && edit->RequestEditing()))
        SetCurrentKeyValue(Variant(t));
    else
        SetItemIndex(t);
}

void TcxCustomTextEditLookupData::SyncWithEditText() {
    TcxCustomTextEdit* edit = Edit();
    // Skipped while the editor is requesting editing.
    if (!edit || edit->IsRequestingEditing()) return;
    const std::string text = edit->GetText();
    // An exact highlighted item (ignoring case, equal length) needs no search.
    if (itemIndex_ >= 0 && itemIndex_ < GetItemCount() && SameIgnoringCase(GetDisplayText(itemIndex_), text, text.size()) &&
        GetDisplayText(itemIndex_).size() == text.size())
        return;
    std::string copy = text, tail;
    // Works on a copy so the editor's text is never rewritten here; only the key and highlight
    // follow it.
    FindCompletion(copy, tail, false, true);
}

void TcxCustomTextEditLookupData::FireSelectItem() {
    if (OnSelectItem) OnSelectItem(this);
}

// ---- The drop-down list ----

void TcxCustomTextEditLookupData::PrepareListBox(TWinControl* parent) {
    // The list is created only once, from GetListBoxClass, and nothing happens here if no class is
    // given.
    if (!GetList() && GetListBoxClass())
        list_ = TWeakLink<TcxCustomEditListBox>(CreateInstance<TcxCustomEditListBox>(GetListBoxClass(), parent));
    TcxCustomEditListBox* list = GetList();
    if (!list) return;
    list->SetLookupData(this);
    if (TcxCustomTextEdit* edit = Edit()) {
        TcxCustomEditStyle* style = edit->GetEffectiveStyle();
        list->SetColor(style->GetColor());
        list->SetFont(style->EffectiveFont());
    }
    list->SetParent(parent);
    // The list's own selections move only the highlight, never the key.
    list->OnSelectItem = [this](TObject*) { TakeListItemIndex(); };
    UpdateListCount();
    if (itemIndex_ >= 0 && itemIndex_ < list->GetCount()) list->SetItemIndex(itemIndex_);
    list->UpdateItemMetrics();
    SyncWithEditText();
}

void TcxCustomTextEditLookupData::TakeListItemIndex() {
    if (TcxCustomEditListBox* list = GetList()) {
        const int index = list->GetItemIndex();
        // A list index outside the items becomes -1.
        itemIndex_ = index >= 0 && index < GetItemCount() ? index : -1;
    }
}

void TcxCustomTextEditLookupData::UpdateListCount() {
    if (TcxCustomEditListBox* list = GetList()) list->SetItemCount(GetItemCount());
}

// The default accepts the size unchanged.
bool TcxCustomTextEditLookupData::AdjustListSize(TSize&, int) {
    return true;
}

// The default measures nothing.
TSize TcxCustomTextEditLookupData::MeasureList(int, int) {
    return {0, 0};
}

void TcxCustomTextEditLookupData::SetListBounds(const TRect& r) {
    if (TcxCustomEditListBox* list = GetList()) list->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void TcxCustomTextEditLookupData::CommitListSelection() {
    // With no highlight, nothing is committed.
    if (itemIndex_ == -1) return;
    const int old = currentKey_;
    TcxCustomTextEdit* edit = Edit();
    // Commits when the highlight differs from the key, or when the same item is taken again and
    // editing is granted.
    if (currentKey_ != itemIndex_ || (edit && edit->RequestEditing())) {
        SetCurrentKeyValue(Variant(itemIndex_));
        // When the key stays the same, OnSelectItem is fired here as well.
        if (currentKey_ == old) FireSelectItem();
    }
}

bool TcxCustomTextEditLookupData::IsScreenPointInList(TPoint screenPoint) const {
    TcxCustomEditListBox* list = GetList();
    // No list, or a list without a window handle, contains no point.
    if (!list || !list->HandleAllocated()) return false;
    // The screen point is converted to the list's client coordinates before the test.
    return PtInRect(list->GetClientRect(), list->ScreenToClient(screenPoint));
}

} // namespace zorvy
