/*
 * Wraps the system EDIT window class. Its properties are kept in fields and reach the window
 * either as creation styles in CreateParams or as messages to an existing window. Character case
 * and border style are creation styles, so changing them recreates the window. CreateWnd then
 * sends the length limit, password character and modified flag again so that they survive the new
 * handle. Selection, clipboard and undo calls send messages to the window from GetHandle, and
 * Dispatch turns EN_CHANGE notifications into OnChange.
 */
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/stdctrls/SystemClassInput.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Styles.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Windows.h"

namespace zorvy {

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    ControlStyle = csClickEvents | csSetCaption | csDoubleClicks;
    color_ = clWindow;
    tabStop_ = true;
    cursor_ = crIBeam;
    SetBounds(0, 0, 121, 21);
}

void TCustomEdit::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    CreateSubClass(p, "EDIT");
    // ES_AUTOHSCROLL lets typing scroll past the right edge instead of stopping at the control's
    // width.
    p.style |= ES_AUTOHSCROLL;
    if (readOnly_) p.style |= ES_READONLY;
    if (charCase_ == ecUpperCase) p.style |= ES_UPPERCASE;
    if (charCase_ == ecLowerCase) p.style |= ES_LOWERCASE;
    if (passwordChar_) p.style |= ES_PASSWORD;
    if (borderStyle_ == bsSingle) p.exStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreateWnd() {
    TWinControl::CreateWnd();
    // A length limit of zero sends nothing. The modified flag is always sent, so a recreated
    // window keeps the value GetModified last read.
    if (maxLength_) SendMessage(handle_, EM_LIMITTEXT, static_cast<WPARAM>(maxLength_));
    if (passwordChar_) SendMessage(handle_, EM_SETPASSWORDCHAR, static_cast<WPARAM>(passwordChar_));
    SendMessage(handle_, EM_SETMODIFY, modified_ ? 1 : 0);
}

void TCustomEdit::SetReadOnly(bool value) {
    readOnly_ = value;
    if (HandleAllocated()) SendMessage(handle_, EM_SETREADONLY, value ? 1 : 0);
}

void TCustomEdit::SetMaxLength(int value) {
    // Negative lengths are stored as 0, and 0 sends no limit when the window is created.
    maxLength_ = std::max(value, 0);
    if (HandleAllocated()) SendMessage(handle_, EM_LIMITTEXT, static_cast<WPARAM>(maxLength_));
}

void TCustomEdit::SetPasswordChar(char32_t value) {
    passwordChar_ = value;
    if (HandleAllocated()) SendMessage(handle_, EM_SETPASSWORDCHAR, static_cast<WPARAM>(value));
}

void TCustomEdit::SetCharCase(TEditCharCase value) {
    if (value == charCase_) return;
    charCase_ = value;
    // Case conversion is a creation style, so the window is rebuilt, and CreateParams reads the
    // new value.
    RecreateWnd();
}

void TCustomEdit::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    RecreateWnd();
}

bool TCustomEdit::GetModified() {
    // While the window exists it owns the flag. Copying it into modified_ keeps it for a window
    // created later.
    if (HandleAllocated()) modified_ = SendMessage(handle_, EM_GETMODIFY) != 0;
    return modified_;
}

void TCustomEdit::SetModified(bool value) {
    modified_ = value;
    if (HandleAllocated()) SendMessage(handle_, EM_SETMODIFY, value ? 1 : 0);
}

int TCustomEdit::GetSelStart() {
    int start = 0, end = 0;
    SendMessage(GetHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start;
}

int TCustomEdit::GetSelLength() {
    int start = 0, end = 0;
    SendMessage(GetHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return end - start;
}

void TCustomEdit::SetSelStart(int value) {
    // Start and end are equal, so the selection collapses and the caret moves to value.
    SendMessage(GetHandle(), EM_SETSEL, static_cast<WPARAM>(value), value);
}

void TCustomEdit::SetSelLength(int value) {
    const int start = GetSelStart();
    // The end is the current start plus value, so the start stays where it is. Example: start 3
    // with value 4 selects 3 to 7.
    SendMessage(GetHandle(), EM_SETSEL, static_cast<WPARAM>(start), start + value);
}

std::string TCustomEdit::GetSelText() {
    const std::string text = GetText();
    const auto start = static_cast<std::size_t>(GetSelStart());
    // A start past the end of the text gives an empty string. substr shortens a length that runs
    // past the end.
    return start <= text.size() ? text.substr(start, static_cast<std::size_t>(GetSelLength())) : std::string();
}

void TCustomEdit::SetSelText(const std::string& text) {
    SendMessage(GetHandle(), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(&text));
}

void TCustomEdit::SelectAll() {
    // The range 0 to -1 asks the edit control for the whole text.
    SendMessage(GetHandle(), EM_SETSEL, 0, -1);
}

void TCustomEdit::CopyToClipboard() {
    SendMessage(GetHandle(), WM_COPY);
}

void TCustomEdit::CutToClipboard() {
    SendMessage(GetHandle(), WM_CUT);
}

void TCustomEdit::PasteFromClipboard() {
    SendMessage(GetHandle(), WM_PASTE);
}

void TCustomEdit::Undo() {
    SendMessage(GetHandle(), EM_UNDO);
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

void TCustomEdit::DoEnter() {
    // Entered by Tab (not by a click), the whole text is selected, ready to be typed over.
    if (AutoSelect && !(GetKeyState(VK_LBUTTON) & 0x8000)) SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::Dispatch(TMessage& m) {
    // An EN_CHANGE notification ends here and does not reach the inherited dispatch.
    if (m.Msg == CN_COMMAND && HiWord(m.WParam) == EN_CHANGE) {
        Change();
        return;
    }
    // A disabled edit shows the disabled colour, as the program's other editors do, not its own; a
    // read-only one, which asks the same way, keeps its own.
    if (m.Msg == CN_CTLCOLORSTATIC && m.WParam && HandleAllocated() && !IsWindowEnabled(GetHandle())) {
        // The device context arrives in WParam. The brush returned in Result paints the background
        // behind the grey text.
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        m.Result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    if (IsSystemClassMouseMessage(m.Msg) && HandleAllocated()) {
        // The default handling can destroy this control. The weak link shows whether it still
        // exists before the inherited dispatch touches it.
        TWeakLink<TCustomEdit> self(this);
        DefaultHandler(m);
        if (!self) return;
    }
    TWinControl::Dispatch(m);
}

} // namespace zorvy
