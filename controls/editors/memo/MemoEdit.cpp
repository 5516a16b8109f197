// The memo's settings, cells, inner memo, checked editing, keys and registration.
#include "controls/editors/memo/MemoEdit.h"

#include "controls/editors/framework/EditRepository.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/foundation/text/TextRows.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/Styles.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/VirtualKeys.h"

#include <algorithm>

namespace zorvy {

// InitializeMemoUnit resolves this string and registers it as the memo kind's entry in the edit
// properties registry.
ZORVY_RESOURCESTRING(scxSEditRepositoryMemoItem, "Memo|Represents an edit control that allows editing memo data");

namespace {
// Characters of text counted as the UTF-16 units a wide string holds.
std::size_t WideLength(std::string_view text) {
    // Counts by converting the whole text to UTF-16. A character outside the Basic Multilingual
    // Plane takes two units, so it counts twice against MaxLength.
    return Utf8ToUtf16(text).size();
}

// The longest start of text that fits in units UTF-16 units, never cutting a character.
std::string CutToWideLength(const std::string& text, std::size_t units) {
    // Walks text one character at a time, adding each character's UTF-16 width. It stops at the
    // first character that would pass units. For example, with units 3 and text "ab" followed by a
    // two-unit emoji, it keeps "ab": the emoji would make 4. With units 0 the result is empty.
    std::size_t used = 0, end = 0;
    while (end < text.size()) {
        const std::size_t next = NextCharIndex(text, end);
        const std::size_t width = WideLength(std::string_view(text).substr(end, next - end));
        if (used + width > units) break;
        used += width;
        end = next;
    }
    return text.substr(0, end);
}
} // namespace

std::string CutAtFirstLineBreak(const std::string& text, int limit) {
    // find_first_of gives npos when there is no CR or LF, and substr(0, npos) then keeps the whole
    // text. Example: "abc\r\ndef" with limit 2 gives "abc", then "ab".
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    if (limit > 0 && static_cast<std::size_t>(limit) < CharCount(line)) line = CopyChars(line, std::size_t(limit));
    return line;
}

// ---- settings ----

TcxCustomMemoProperties::TcxCustomMemoProperties(TPersistent* owner) : TcxCustomTextEditProperties(owner) {
    // Multi-line text starts at the top. Entering the memo does not select its text.
    GetAlignment()->SetVert(taTopJustify);
    SetAutoSelect(false);
}

void TcxCustomMemoProperties::Assign(TPersistent* source) {
    // The base class's Assign and the setters below run between BeginChanges and EndChanges. A
    // source that is not memo settings contributes only the base class's part.
    BeginChanges();
    TcxCustomTextEditProperties::Assign(source);
    if (auto* other = dynamic_cast<TcxCustomMemoProperties*>(source)) {
        SetScrollBars(other->scrollBars_);
        SetVisibleLineCount(other->visibleLineCount_);
        SetWantReturns(other->wantReturns_);
        SetWantTabs(other->wantTabs_);
        SetWordWrap(other->wordWrap_);
    }
    EndChanges();
}

void TcxCustomMemoProperties::SetScrollBars(TScrollStyle value) {
    // Setting the value it already has sends no Changed notification. The other setters below do
    // the same.
    if (value == scrollBars_) return;
    scrollBars_ = value;
    Changed();
}

void TcxCustomMemoProperties::SetVisibleLineCount(int value) {
    // Negative values become 0. For example, -3 stored over an existing 0 sends no Changed.
    value = std::max(value, 0);
    if (value == visibleLineCount_) return;
    visibleLineCount_ = value;
    Changed();
}

void TcxCustomMemoProperties::SetWantReturns(bool value) {
    if (value == wantReturns_) return;
    wantReturns_ = value;
    Changed();
}

void TcxCustomMemoProperties::SetWantTabs(bool value) {
    if (value == wantTabs_) return;
    wantTabs_ = value;
    Changed();
}

void TcxCustomMemoProperties::SetWordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    Changed();
}

// Only a string shown outside editing takes the first branch and is cut before formatting. When
// editing, or for a value that is not a string, the value is formatted whole; outside editing the
// result is then cut.
void TcxCustomMemoProperties::FormatDisplayText(const Variant& value, std::string& text, bool isEditing) {
    // A text is cut before it is formatted: a long memo is not copied whole to show one line.
    if (!isEditing && value.IsString()) {
        TcxCustomTextEditProperties::FormatDisplayText(Variant(CutAtFirstLineBreak(value.RawString(), 250)), text,
                                                       false);
        return;
    }
    TcxCustomTextEditProperties::FormatDisplayText(value, text, false);
    if (!isEditing) text = CutAtFirstLineBreak(text, 250);
}

bool TcxCustomMemoProperties::UsesDefaultFormatting(bool) const {
    // A missing provider means default formatting. Only a provider reporting a blob value turns it
    // off.
    IcxEditDefaultValuesProvider* provider = GetDefaultValuesProvider();
    return !(provider && provider->IsBlobValue());
}

const TMetaClass* TcxCustomMemoProperties::GetEditControlClass() const {
    return TcxMemo::StaticClass();
}

TcxCustomEdit* TcxCustomMemoProperties::CreateEditControl(bool inplace) const {
    return new TcxMemo(nullptr, inplace, ClassType());
}

TcxCustomEditViewData* TcxCustomMemoProperties::MakeViewData(TcxCustomEditStyle* style, bool isInplace, bool flag) {
    // NoText comes from the caller's flag, which defaults to false.
    auto* viewData = new TcxCustomMemoViewData(this, style, isInplace);
    viewData->NoText = flag;
    return viewData;
}

// ---- cells ----

int TcxCustomMemoViewData::GetDrawTextFlags() const {
    auto* p = static_cast<TcxCustomMemoProperties*>(GetProperties());
    int flags = 0x4000;
    // The word-wrap bits are added only when WordWrap is on and ScrollBars is neither ssHorizontal
    // nor ssBoth. With a horizontal bar, cell text is drawn unwrapped even if WordWrap is set.
    if (p->GetScrollBars() != ssHorizontal && p->GetScrollBars() != ssBoth && p->GetWordWrap()) flags |= 0x100 | 0x20000;
    static constexpr int Horz[] = {0, 2, 1}; // left, right, centre
    // GetHorz indexes the three-entry table, so it must be 0, 1 or 2.
    flags |= Horz[p->GetAlignment()->GetHorz()];
    return flags | 0x40 | 0x400;
}

void TcxCustomMemoViewData::EditValueToText(const Variant& value, std::string& text) {
    // An owner that is not a memo, or no owner at all, gets the text editor's display text.
    if (dynamic_cast<TcxCustomMemo*>(Edit)) {
        text.clear();
        return;
    }
    TcxCustomTextEditViewData::EditValueToText(value, text);
}

TRect TcxCustomMemoViewData::GetTextAreaRect() const {
    // Padding on each side; MeasureOverflowSize adds Top and Bottom. A stand-alone memo keeps 3
    // below its text, a cell 1.
    return IsInplace() ? TRect{1, 1, 1, 1} : TRect{1, 1, 1, 3};
}

void TcxCustomMemoViewData::MeasureOverflowSize(TcxCanvas* canvas, bool isInplace, const TcxEditSizeProperties& limits,
                                                TSize& overflow, TcxCustomEditViewInfo* viewInfo, TSize& frame) {
    TcxCustomTextEditViewData::MeasureOverflowSize(canvas, isInplace, limits, overflow, viewInfo, frame);
    auto* p = static_cast<TcxCustomMemoProperties*>(GetProperties());
    // A horizontal bar's height is added only for a live control (Edit set) whose ScrollBars
    // includes a horizontal bar.
    if (Edit && (p->GetScrollBars() == ssHorizontal || p->GetScrollBars() == ssBoth))
        overflow.cy += GetSystemMetrics(SM_CYHSCROLL);
    // Example: VisibleLineCount 3, a "Zg" height of 16, stand-alone margins 1 and 3 give 1 + 3 +
    // 48 = 52. overflow.cy is raised to 52 when smaller and never lowered. The font is assigned
    // first so the measured height matches the edit style.
    if (p->GetVisibleLineCount() > 0 && canvas) {
        canvas->GetCanvas()->GetFont()->Assign(GetEditStyle()->EffectiveFont());
        const TRect margins = GetTextAreaRect();
        const int wanted = margins.Top + margins.Bottom + p->GetVisibleLineCount() * canvas->GetCanvas()->TextHeight("Zg");
        overflow.cy = std::max(overflow.cy, wanted);
    }
}

// ---- the inner memo ----

TcxCustomInnerMemo::TcxCustomInnerMemo(TComponent* owner) : TMemo(owner) {
    SetCursor(crIBeam);
    // Colour and font come from the parent, so the inner memo matches the memo around it.
    SetParentColor(true);
    SetParentFont(true);
}

TcxCustomMemo* TcxCustomInnerMemo::Memo() const {
    // Null when the owner is not a memo; every caller checks for that.
    return dynamic_cast<TcxCustomMemo*>(GetOwner());
}

TcxContainer* TcxCustomInnerMemo::GetControlContainer() {
    return Memo();
}

// Locks nest as a counter. Unlocking at 0 is ignored, so an extra unlock cannot make the count
// negative.
void TcxCustomInnerMemo::LockBounds(bool lock) {
    if (lock)
        ++boundsLock_;
    else if (boundsLock_ > 0)
        --boundsLock_;
}

void TcxCustomInnerMemo::SetBounds(int left, int top, int width, int height) {
    // While any lock is held, bounds changes are dropped, not deferred.
    if (boundsLock_ > 0) return;
    TMemo::SetBounds(left, top, width, height);
}

void TcxCustomInnerMemo::CreateParams(TCreateParams& params) {
    TMemo::CreateParams(params);
    // WS_EX_CLIENTEDGE is removed from the extended style.
    params.exStyle &= ~WS_EX_CLIENTEDGE;
}

void TcxCustomInnerMemo::ScrollBarsChanged() {
    if (TcxCustomMemo* memo = Memo()) memo->RequestScrollBarSync();
}

void TcxCustomInnerMemo::KeyDown(std::uint16_t& key, TShiftState shift) {
    // The memo's handler may destroy this control. The weak link detects that, and the default
    // handling runs only if this control still exists and the memo left key non-zero.
    TWeakLink<TcxCustomInnerMemo> self(this);
    if (TcxCustomMemo* memo = Memo()) memo->KeyDown(key, shift);
    if (self && key != 0) TMemo::KeyDown(key, shift);
}

void TcxCustomInnerMemo::KeyPress(char32_t& key) {
    TWeakLink<TcxCustomInnerMemo> self(this);
    if (TcxCustomMemo* memo = Memo()) memo->KeyPress(key);
    if (self && key != 0) TMemo::KeyPress(key);
}

void TcxCustomInnerMemo::KeyUp(std::uint16_t& key, TShiftState shift) {
    TcxCustomMemo* memo = Memo();
    // A Tab that is no text leaves as a focus move, not as a key of the memo.
    if (key == VK_TAB && memo && !memo->GetMemoProperties()->GetWantTabs()) key = 0;
    TWeakLink<TcxCustomInnerMemo> self(this);
    // The memo sees KeyUp only when it exists and key was not cleared. Without WantTabs, Tab
    // reaches neither the memo nor TMemo.
    if (memo && key != 0) memo->KeyUp(key, shift);
    if (self && key != 0) TMemo::KeyUp(key, shift);
}

void TcxCustomInnerMemo::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWeakLink<TcxCustomInnerMemo> self(this);
    // The inner control handles the press first; the memo then gets coordinates moved into its own
    // client area by adding this control's left and top. InnerMouseDown is true only for the
    // duration of the memo's call. The second weak link skips clearing it if the memo was
    // destroyed.
    TMemo::MouseDown(button, shift, x, y);
    TcxCustomMemo* memo = self ? Memo() : nullptr;
    if (!memo) return;
    memo->InnerMouseDown = true;
    TWeakLink<TcxCustomMemo> link(memo);
    memo->MouseDown(button, shift, x + GetLeft(), y + GetTop());
    if (link) memo->InnerMouseDown = false;
}

void TcxCustomInnerMemo::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TWeakLink<TcxCustomInnerMemo> self(this);
    TMemo::MouseUp(button, shift, x, y);
    // MouseUp follows the same order and coordinate shift, without any flag.
    if (TcxCustomMemo* memo = self ? Memo() : nullptr) memo->MouseUp(button, shift, x + GetLeft(), y + GetTop());
}

// ---- the memo ----

TcxCustomMemo::TcxCustomMemo(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomEdit(owner, inplace, propertiesClass), inner_(new TcxCustomInnerMemo(this)) {
    // The inner memo is parented and registered before the settings are applied.
    // ApplyPropertiesChange does nothing while inner_ is null.
    inner_->SetParent(this);
    SetInnerEdit(inner_);
    // A cell editor claims all keys, arrows included, so they reach the memo rather than the grid.
    if (inplace) SetWantedKeys(wkAllKeys | wkArrowKeys);
    SetBounds(GetLeft(), GetTop(), 185, 89);
    ApplyPropertiesChange(GetEffectiveProperties());
}

bool TcxCustomMemo::AutoSizeInEffect() const {
    // Only a stand-alone memo with a VisibleLineCount of at least 1 sizes itself.
    return !IsInplace() && GetMemoProperties()->GetVisibleLineCount() >= 1;
}

bool TcxCustomMemo::IsLineBreakOrTabKey(std::uint16_t key, TShiftState shift, bool isCharacter) const {
    TcxCustomMemoProperties* p = GetMemoProperties();
    if (key == VK_RETURN) return p->GetWantReturns() || (shift & ssCtrl);
    if (key == VK_TAB) return p->GetWantTabs() || isCharacter;
    return false;
}

bool TcxCustomMemo::IsEditingKey(std::uint16_t key, TShiftState shift) const {
    // Delete and Backspace always count. Enter and Tab count under the key rules of
    // IsLineBreakOrTabKey.
    return key == VK_DELETE || key == VK_BACK || IsLineBreakOrTabKey(key, shift, false);
}

bool TcxCustomMemo::IsEditingChar(char32_t ch) const {
    // Characters from 32 up and Backspace (8) always count. Of the other control characters, only
    // 13 and 9 can pass, tested as the Enter and Tab key codes with isCharacter true, so a typed
    // Tab always counts.
    return ch >= 32 || ch == 8 || IsLineBreakOrTabKey(static_cast<std::uint16_t>(ch), CurrentShiftState(), true);
}

void TcxCustomMemo::CommitUnlessUserChange() {
    if (IsUserChange()) return;
    // The inner memo's current text becomes the stored value and the modified flag is cleared.
    StoreEditValue(Variant(GetText()));
    SetEditModified(false);
}

void TcxCustomMemo::ReplaceSelectedText(const std::string& text) {
    std::string inserted = text;
    const int maxLength = GetMemoProperties()->GetMaxLength();
    // MaxLength is enforced only while focused; a program replace on an unfocused memo is not cut.
    // Example: MaxLength 10, 8 units of text, 2 selected: kept is 6. Inserting 6 units would give
    // 12, so the insertion is cut to 4. If kept is already 10 or more, or the cut leaves nothing,
    // nothing changes.
    if (IsFocused() && maxLength > 0) {
        const std::string whole = GetText();
        // The selection is clamped to the text so that substr cannot throw.
        const std::size_t start = std::min(inner_->GetSelStart(), whole.size());
        const std::size_t end = std::min(start + inner_->GetSelLength(), whole.size());
        const std::size_t kept = WideLength(whole.substr(0, start)) + WideLength(whole.substr(end));
        if (kept + WideLength(inserted) > std::size_t(maxLength)) {
            if (kept >= std::size_t(maxLength)) return;
            inserted = CutToWideLength(inserted, std::size_t(maxLength) - kept);
            if (inserted.empty()) return;
        }
    }
    // Editing permission is asked only when focused; a refusal leaves the text and the selection
    // as they were.
    if (IsFocused() && !RequestEditing()) return;
    // While focused the change counts as the user's and waits for validation. Otherwise it is
    // committed at once. The caller's user-change state is restored afterwards.
    const bool wasUser = IsUserChange();
    IsFocused() ? BeginUserChange() : EndUserChange();
    inner_->SetSelText(inserted);
    ValueChangedByUser();
    CommitUnlessUserChange();
    wasUser ? BeginUserChange() : EndUserChange();
}

void TcxCustomMemo::DeleteSelection() {
    // An empty selection changes nothing and asks for no permission.
    if (inner_->GetSelLength() == 0) return;
    if (IsFocused() && !RequestEditing()) return;
    const bool wasUser = IsUserChange();
    IsFocused() ? BeginUserChange() : EndUserChange();
    inner_->ClearSelection();
    ValueChangedByUser();
    CommitUnlessUserChange();
    wasUser ? BeginUserChange() : EndUserChange();
}

void TcxCustomMemo::CopyToClipboard() {
    inner_->CopyToClipboard();
}

void TcxCustomMemo::CutToClipboard() {
    if (inner_->GetSelLength() == 0) return;
    // Read-only text is copied, never cut.
    if (GetMemoProperties()->GetReadOnly()) return CopyToClipboard();
    inner_->CopyToClipboard();
    DeleteSelection();
}

void TcxCustomMemo::PasteFromClipboard() {
    if (GetMemoProperties()->GetReadOnly()) return;
    // An absent clipboard text pastes nothing; MaxLength and permission apply as in
    // ReplaceSelectedText.
    if (std::optional<std::string> text = GetClipboardText()) ReplaceSelectedText(*text);
}

void TcxCustomMemo::ShowDisplayValue(const Variant& value) {
    // Non-string values are shown as their VarToStr text.
    ShowText(value.IsString() ? value : Variant(VarToStr(value)));
}

void TcxCustomMemo::StoreEditValue(const Variant& value) {
    // The value shown may no longer be the stored one, so the next ShowEditValue cannot skip
    // showing it.
    showsEditValue_ = false;
    TcxCustomEdit::StoreEditValue(value);
}

void TcxCustomMemo::ShowText(Variant text) {
    showsEditValue_ = false;
    // The same text again is not laid out anew, and the caret and selection stay. The text last shown
    // is compared rather than the lines joined, which a long memo would pay for on every showing.
    if (shownValid_ && text.RawString() == shown_.RawString()) return;
    settingText_ = true;
    inner_->SetText(text.RawString());
    settingText_ = false;
    shown_ = std::move(text);
    shownValid_ = true;
}

void TcxCustomMemo::ValueChangedByUser() {
    // Forces the next ShowText to set the text even if it equals the last text shown.
    shownValid_ = false;
    TcxCustomEdit::ValueChangedByUser();
}

void TcxCustomMemo::ShowEditValue() {
    TcxCustomMemoProperties* p = GetMemoProperties();
    const bool plain = p->GetCharCase() == ecNormal && p->GetEchoMode() == eemNormal;
    // Entering the editor shows the stored value again: a long memo is not copied to learn that.
    if (plain && shownValid_ && showsEditValue_) return;
    Variant value = GetEditValue();
    // Plain text shows as it is: a long memo is not copied through the formatting, and the copy of
    // the value becomes the text kept as shown.
    if (plain && value.IsString()) {
        ShowText(std::move(value));
        showsEditValue_ = true;
        return;
    }
    std::string text;
    // Char case or echo mode: the value goes through formatting. ShowDisplayValue leaves
    // showsEditValue_ false, so every entry formats anew.
    GetMemoProperties()->FormatDisplayText(GetEditValue(), text, true);
    ShowDisplayValue(Variant(text));
}

void TcxCustomMemo::ApplyDisplayValue(const Variant& value) {
    ShowDisplayValue(value);
    // A user's change waits for validation; a program's is committed at once, the same as
    // CommitUnlessUserChange.
    if (IsUserChange()) return;
    StoreEditValue(Variant(GetText()));
    SetEditModified(false);
}

void TcxCustomMemo::ApplyPropertiesChange(TcxCustomEditProperties* properties) {
    if (!inner_) return;
    TcxCustomMemoProperties* p = GetMemoProperties();
    // Only a change of ScrollBars recreates the inner window. scrollBarsApplied_ is never cleared
    // here, so the memo's own bars stay in use once any change arrived.
    if (inner_->GetScrollBars() != p->GetScrollBars()) {
        scrollBarsApplied_ = true;
        RebuildScrollBars();
        inner_->SetScrollBars(p->GetScrollBars()); // recreates the inner window
        RequestScrollBarSync();
    }
    // The remaining settings are copied to the inner memo on every change.
    inner_->WantReturns = p->GetWantReturns();
    inner_->WantTabs = p->GetWantTabs();
    inner_->SetWordWrap(p->GetWordWrap());
    inner_->ReadOnly = p->GetReadOnly();
    TcxCustomEdit::ApplyPropertiesChange(properties);
}

// ---- the scroll-bar bridge ----

bool TcxCustomMemo::UsesScrollBars() const {
    return scrollBarsApplied_ && GetProperties() && GetMemoProperties()->GetScrollBars() != ssNone;
}

void TcxCustomMemo::ScrollContent(TScrollBarKind kind, TScrollCode code, int& pos) {
    // Without an inner window nothing scrolls and pos stays as given.
    if (!inner_ || !inner_->HandleAllocated()) return;
    const HWND window = inner_->GetHandle();
    const bool vertical = kind == sbVertical;
    // Vertical line steps scroll exactly one line. Horizontal line steps and page steps are sent
    // to the inner window as ordinary scroll messages.
    if (vertical && (code == scLineUp || code == scLineDown))
        SendMessage(window, EM_LINESCROLL, 0, code == scLineUp ? -1 : 1);
    else if (code == scTrack || code == scPosition)
        // The whole position: rows of a long memo outnumber what a message's 16 bits carry.
        vertical ? inner_->SetTopLine(pos) : inner_->SetLeftOffset(pos);
    else
        SendMessage(window, vertical ? WM_VSCROLL : WM_HSCROLL, static_cast<WPARAM>(code), 0);
    // pos is read back from the inner window, so the bar shows where the content actually stopped.
    pos = GetScrollPos(window, vertical ? SB_VERT : SB_HORZ);
    SyncScrollBarsFromInner(true);
}

void TcxCustomMemo::RecalculateScrollBars() {
    SyncScrollBarsFromInner(false);
}

void TcxCustomMemo::ProcessEditKeyDown(std::uint16_t& key, TShiftState shift) {
    // The base class may consume the key by setting it to 0. The modifier mask ignores any other
    // shift state bits.
    TcxCustomEdit::ProcessEditKeyDown(key, shift);
    if (key == 0) return;
    const TShiftState mods = shift & (ssShift | ssCtrl | ssAlt);
    // Ctrl+A selects everything there is; the edit control never sees it.
    if (key == 'A' && mods == ssCtrl) {
        // With no text, Ctrl+A is left unconsumed and passes on to the inner memo.
        if (GetLines()->GetCount() > 0 && !GetText().empty()) {
            inner_->SelectAll();
            FireKeyEvent(key, shift);
            key = 0;
        }
        return;
    }
    // Pasting, cutting and line breaks go through the checked operations.
    const bool paste = (key == 'V' && mods == ssCtrl) || (key == VK_INSERT && mods == ssShift);
    const bool cut = (key == 'X' && mods == ssCtrl) || (key == VK_DELETE && mods == ssShift);
    if (paste || cut) {
        BeginUserChange();
        paste ? PasteFromClipboard() : CutToClipboard();
        EndUserChange();
        // The key is consumed even when read-only or a refusal blocked the paste or cut.
        key = 0;
    }
}

void TcxCustomMemo::ProcessEditKeyPress(char32_t& ch) {
    TcxCustomEdit::ProcessEditKeyPress(ch);
    // Read-only leaves ch untouched, so the character is not handled here.
    if (ch == 0 || GetMemoProperties()->GetReadOnly()) return;
    std::string text;
    if (ch == 13) {
        // Enter without WantReturns and without Ctrl returns with ch unchanged. For example, a
        // plain Enter in a memo without WantReturns is not inserted here.
        if (!IsLineBreakOrTabKey(VK_RETURN, CurrentShiftState(), true)) return;
        text = "\r\n";
    } else if (ch == 9) {
        if (!GetMemoProperties()->GetWantTabs()) return;
        text = "\t";
    } else if (ch >= 32) {
        text = CodePointToUtf8(ch);
    } else {
        return;
    }
    BeginUserChange();
    ReplaceSelectedText(text);
    EndUserChange();
    // Clearing ch stops the inner memo from inserting the character a second time.
    ch = 0;
}

void TcxMemo::SetLines(const std::vector<std::string>& lines) {
    std::string text;
    // Lines are joined with CR LF and no break after the last. No lines give an empty text, set
    // through SetEditValue.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    SetText(text);
}

// ---- filtering and registration ----

const TMetaClass* TcxFilterMemoHelper::GetEditorClassForFilter(TcxCustomEditProperties*, TcxInplaceEditList*) const {
    // Filter values for a memo are edited with a plain text editor.
    return TcxTextEditProperties::StaticClass();
}

TcxFilterControlOperators TcxFilterMemoHelper::GetAllowedOperators(TcxCustomEditProperties*, TcxValueTypeClass,
                                                                   bool) const {
    // Only like, not like, blanks and non-blanks are offered, whatever the value type.
    return FilterOperatorBit(fcoLike) | FilterOperatorBit(fcoNotLike) | FilterOperatorBit(fcoBlanks) |
           FilterOperatorBit(fcoNonBlanks);
}

namespace {
// Counts initialisations not yet finalised; it never drops below 0.
int memoUnitCounter = 0;
}

void InitializeMemoUnit() {
    // Only the first call registers; later calls only raise the count.
    if (memoUnitCounter++ != 0) return;
    GetEditPropertiesRegistry()->AddClass(TcxMemoProperties::StaticClass(),
                                          ResolveResourceString(scxSEditRepositoryMemoItem));
    GetFilterEditHelperRegistry()->AddPair(TcxMemoProperties::StaticClass(), TcxFilterMemoHelper::StaticClass());
}

void FinalizeMemoUnit() {
    // A call at 0 does nothing. Only the call that brings the count back to 0 removes the filter
    // pair; the properties class stays registered.
    if (memoUnitCounter == 0 || --memoUnitCounter != 0) return;
    GetFilterEditHelperRegistry()->RemovePair(TcxMemoProperties::StaticClass(), TcxFilterMemoHelper::StaticClass());
}

} // namespace zorvy
