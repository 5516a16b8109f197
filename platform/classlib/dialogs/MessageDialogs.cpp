// Message boxes, message dialogs and input boxes: one modal form with an icon, the text, optional
// prompt and edit, and a row of dialog buttons.
#include "platform/classlib/dialogs/MessageDialogs.h"
#include "platform/gdi/Text.h"
#include "platform/classlib/Dialogs.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/dialogs/DialogForm.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/win/VirtualKeys.h"

#include <algorithm>
#include <vector>

namespace zorvy {
namespace {

// The order matters: Paint indexes its table of looks by this value minus one, so Error, Question,
// Warning and Information take its four entries in turn, and None draws nothing.
enum class TMessageIcon { None, Error, Question, Warning, Information };

// One button of a message form: its caption and the result it closes the form with. MessageDlg
// fills result with TModalResult values and ShowMessageBox with the MessageBox ID values.
struct TButtonSpec {
    std::string caption;
    TModalResult result;
};

// The form's icon: a coloured disc with a sign, drawn by the program.
class TMessageForm : public TForm {
  public:
    // The form is made with no owner and keeps the icon it is to paint.
    TMessageForm(TMessageIcon icon) : TForm(nullptr), icon_(icon) {}
    TMessageIcon icon_;

  protected:
    // Draws a 32-pixel disc at (12,12)-(44,44), filled and outlined in the icon's colour, then the
    // sign centred in it in bold white. The clear brush keeps the text from painting a box over
    // the disc.
    void Paint() override {
        if (icon_ == TMessageIcon::None) return;
        struct TLook {
            TColor color;
            const char* sign;
        };
        static const TLook looks[] = {{clRed, "×"}, {clBlue, "?"}, {TColor(0x0080FF), "!"}, {clBlue, "i"}};
        const TLook& look = looks[static_cast<int>(icon_) - 1];
        TCanvas* c = GetCanvas();
        c->GetBrush()->SetColor(look.color);
        c->GetPen()->SetColor(look.color);
        c->Ellipse(12, 12, 44, 44);
        c->GetFont()->SetColor(clWhite);
        c->GetFont()->SetStyle(fsBold);
        c->GetFont()->SetHeight(-20);
        c->GetBrush()->SetStyle(bsClear);
        TRect r = Rect(12, 12, 44, 44);
        DrawText(c->GetHandle(), look.sign, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
};

// The box's text wraps between words, and a word wider than the box (a long path) is broken between
// characters instead of running past the box's edge.
constexpr unsigned MessageTextFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;

// A label that adds MessageTextFormat to its own flags, so it wraps the text the same way
// MeasureText measured it.
class TMessageText : public TLabel {
  public:
    using TLabel::TLabel;

  protected:
    unsigned TextFormat() const override { return TLabel::TextFormat() | MessageTextFormat; }
};

// Layout sizes in pixels, shared by the message form and the input box.
constexpr int ButtonWidth = 75, ButtonHeight = 25, ButtonGap = 8, Margin = 12;

// Measures text wrapped at maxWidth with DT_CALCRECT and the label's flags, so the label's bounds
// fit the wrapped text exactly.
TSize MeasureText(TFont* font, const std::string& text, int maxWidth) {
    HDC dc = CreateScreenDC();
    HFONT old = SelectObject(dc, font->GetHandle());
    TRect r = Rect(0, 0, maxWidth, 0);
    // An empty text is measured as one space, so an empty message still gets one line's height; r
    // then holds the wrapped size.
    DrawText(dc, text.empty() ? " " : text, r, DT_CALCRECT | DT_EXPANDTABS | MessageTextFormat);
    SelectObject(dc, old);
    DeleteDC(dc);
    return {r.Width(), r.Height()};
}

// Runs the message form; answers the result of the button pressed, cancelResult when it is closed
// otherwise (Esc with no cancelling button, the close box).
TModalResult RunMessage(const std::string& caption, const std::string& text, TMessageIcon icon,
                        const std::vector<TButtonSpec>& buttons, int defaultIndex, int cancelIndex,
                        TModalResult cancelResult) {
    InitializeForms();
    auto* form = new TMessageForm(icon);
    form->SetBorderStyle(bsDialog);
    form->Position = poScreenCenter;
    form->SetColor(clBtnFace);
    form->SetCaption(caption);
    // The text wraps at 420 pixels, so a long message grows the box downward, not sideways.
    const TSize measured = MeasureText(form->GetFont(), text, 420);
    const int iconWidth = icon != TMessageIcon::None ? 48 : 0;
    const int buttonsWidth = static_cast<int>(buttons.size()) * (ButtonWidth + ButtonGap) - ButtonGap;
    // With an icon, text 300 wide and two buttons: buttonsWidth = 2*83-8 = 158, so clientWidth =
    // max(48+300+24+4 = 376, 158+24 = 182) = 376. The 4 matches the extra width given to the
    // label.
    const int clientWidth = std::max(iconWidth + measured.cx + 2 * Margin + 4, buttonsWidth + 2 * Margin);
    // With an icon, the text row is at least 32 pixels high, so one line of text does not clip the
    // disc.
    const int textHeight = std::max(measured.cy, iconWidth ? 32 : 0);
    auto* label = new TMessageText(form);
    label->SetParent(form);
    label->SetShowAccelChar(false);
    label->SetWordWrap(true);
    label->SetBounds(Margin + iconWidth, 14, measured.cx + 4, measured.cy);
    label->SetCaption(text);
    form->SetClientWidth(clientWidth);
    // 14 above the text, the text row, 12 before the buttons, the buttons and 12 below them.
    form->SetClientHeight(14 + textHeight + 12 + ButtonHeight + 12);
    // The row of buttons is centred in the client width.
    int x = (clientWidth - buttonsWidth) / 2;
    TButton* focus = nullptr;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const bool isDefault = static_cast<int>(i) == defaultIndex;
        auto* b = new TButton(form);
        b->ModalResult = buttons[i].result;
        b->SetDefault(isDefault);
        // At most one button is the cancel button, the one at cancelIndex; with -1, none is.
        b->Cancel = static_cast<int>(i) == cancelIndex;
        b->SetCaption(buttons[i].caption);
        b->SetParent(form);
        b->SetBounds(x, 14 + textHeight + 12, ButtonWidth, ButtonHeight);
        x += ButtonWidth + ButtonGap;
        if (isDefault) focus = b;
    }
    form->SetActiveControl(focus);
    // Esc with no cancelling button still closes the form.
    form->KeyPreview = cancelIndex < 0;
    form->OnKeyDown = [form](TObject*, std::uint16_t& key, TShiftState) {
        if (key == VK_ESCAPE) form->SetModalResult(mrCancel);
    };
    TModalResult result = RunDialogForm(form);
    // A plain mrCancel (Esc or the close box) becomes cancelResult unless the cancel button itself
    // answers mrCancel. For example, a ShowMessageBox OK box closed with its close box answers
    // IDOK.
    if (result == mrCancel && !(cancelIndex >= 0 && buttons[static_cast<std::size_t>(cancelIndex)].result == mrCancel))
        result = cancelResult;
    return result;
}

// This table and the one in ButtonResult are indexed by the button's value, so both follow the
// order of TMsgDlgBtn from mbYes to mbClose.
const char* ButtonCaption(TMsgDlgBtn b) {
    static const char* const captions[] = {"是(&Y)",   "否(&N)",   "确定",     "取消",     "中止(&A)", "重试(&R)",
                                           "忽略(&I)", "全部(&A)", "全否(&O)", "全是(&Y)", "帮助(&H)", "关闭(&C)"};
    return captions[b];
}

TModalResult ButtonResult(TMsgDlgBtn b) {
    static const TModalResult results[] = {mrYes,   mrNo,  mrOk,      mrCancel,   mrAbort, mrRetry,
                                           mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrHelp,  mrClose};
    return results[b];
}

// defaultButton: a TMsgDlgBtn, or -1 for none chosen.
TModalResult RunMessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int defaultButton) {
    // An empty set of buttons shows OK alone.
    if (buttons == 0) buttons = 1u << mbOK;
    std::vector<TMsgDlgBtn> shown;
    // Buttons always appear in enum order, whatever order the caller had in mind.
    for (int b = mbYes; b <= mbClose; ++b)
        if (buttons & (1u << b)) shown.push_back(static_cast<TMsgDlgBtn>(b));
    auto indexOf = [&](int b) {
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i] == b) return static_cast<int>(i);
        return -1;
    };
    // The default is the one asked for if shown, else OK, else Yes, else the first. For mbYes|mbNo
    // with no default, Yes (index 0) is the default.
    int defaultIndex = indexOf(defaultButton);
    if (defaultIndex < 0) defaultIndex = indexOf(mbOK);
    if (defaultIndex < 0) defaultIndex = indexOf(mbYes);
    if (defaultIndex < 0) defaultIndex = 0;
    // The cancel button is Cancel, else No, else OK. For Abort/Retry/Ignore there is none (-1),
    // and closing the box answers mrCancel.
    int cancelIndex = indexOf(mbCancel);
    if (cancelIndex < 0) cancelIndex = indexOf(mbNo);
    if (cancelIndex < 0) cancelIndex = indexOf(mbOK);
    std::vector<TButtonSpec> specs;
    for (TMsgDlgBtn b : shown)
        specs.push_back({ButtonCaption(b), ButtonResult(b)});
    static const char* const captions[] = {"警告", "错误", "信息", "确认"};
    // A custom dialog takes the application's title as its caption, or none without an
    // application.
    const std::string caption =
        type == mtCustom ? (Application ? Application->Title : std::string()) : captions[type];
    // Both captions and icons are indexed by the dialog type in the same order.
    static const TMessageIcon icons[] = {TMessageIcon::Warning, TMessageIcon::Error, TMessageIcon::Information, TMessageIcon::Question, TMessageIcon::None};
    return RunMessage(caption, message, icons[type], specs, defaultIndex, cancelIndex,
                      cancelIndex >= 0 ? specs[static_cast<std::size_t>(cancelIndex)].result : mrCancel);
}

} // namespace

// The fourth argument is ignored; no default is asked for, so RunMessageDlg picks one.
TModalResult MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    return RunMessageDlg(message, type, buttons, -1);
}

TModalResult MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int,
                        TMsgDlgBtn defaultButton) {
    return RunMessageDlg(message, type, buttons, defaultButton);
}

// Works like MessageBox: the low four bits of flags pick the buttons, the next four pick the icon,
// and bits 8-11 give the default button's index. For example, MB_YESNO with MB_DEFBUTTON2 makes No
// the default.
int ShowMessageBox(const std::string& text, const std::string& caption, UINT flags) {
    std::vector<TButtonSpec> buttons;
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        buttons = {{"确定", IDOK}, {"取消", IDCANCEL}};
        break;
    case MB_ABORTRETRYIGNORE:
        buttons = {{"中止(&A)", IDABORT}, {"重试(&R)", IDRETRY}, {"忽略(&I)", IDIGNORE}};
        break;
    case MB_YESNOCANCEL:
        buttons = {{"是(&Y)", IDYES}, {"否(&N)", IDNO}, {"取消", IDCANCEL}};
        break;
    case MB_YESNO:
        buttons = {{"是(&Y)", IDYES}, {"否(&N)", IDNO}};
        break;
    case MB_RETRYCANCEL:
        buttons = {{"重试(&R)", IDRETRY}, {"取消", IDCANCEL}};
        break;
    default:
        buttons = {{"确定", IDOK}};
        break;
    }
    // A default index past the last button is clamped to the last one, so a third default on a
    // two-button box picks the second.
    const int defaultIndex = std::min<int>((flags & 0xF00) >> 8, static_cast<int>(buttons.size()) - 1);
    // The cancel button is the last IDCANCEL or IDNO button, else the last button. So
    // Yes/No/Cancel cancels with Cancel, and OK alone cancels with OK.
    int cancelIndex = static_cast<int>(buttons.size()) - 1;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].result == IDCANCEL || buttons[i].result == IDNO) cancelIndex = static_cast<int>(i);
    TMessageIcon icon = TMessageIcon::None;
    switch (flags & 0xF0) {
    case MB_ICONERROR: icon = TMessageIcon::Error; break;
    case MB_ICONQUESTION: icon = TMessageIcon::Question; break;
    case MB_ICONWARNING: icon = TMessageIcon::Warning; break;
    case MB_ICONINFORMATION: icon = TMessageIcon::Information; break;
    default: break;
    }
    // The close box answers what the cancel button would.
    return RunMessage(caption, text, icon, buttons, defaultIndex, cancelIndex,
                      buttons[static_cast<std::size_t>(cancelIndex)].result);
}

void ShowMessage(const std::string& text) {
    ShowMessageBox(text, Application ? Application->Title : std::string(), MB_OK);
}

// Asks for one line of text. value changes only when OK closes the form, and the answer is true
// only then.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    InitializeForms();
    auto* form = new TForm(nullptr);
    // The weak link lets the callback check that the form, and with it the edit, still exists
    // before reading the edit.
    TWeakLink<TCustomForm> link(form);
    form->SetBorderStyle(bsDialog);
    form->Position = poScreenCenter;
    form->SetColor(clBtnFace);
    form->SetCaption(caption);
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetLeft(Margin);
    label->SetTop(10);
    label->SetCaption(prompt);
    // The box is at least 260 wide, or wider so the prompt fits with a margin on each side; this
    // uses the label's width after its caption is set.
    const int width = std::max(260, label->GetWidth() + 2 * Margin);
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(Margin, label->GetTop() + label->GetHeight() + 6, width - 2 * Margin, 21);
    edit->SetText(value);
    const int buttonsTop = edit->GetTop() + edit->GetHeight() + 14;
    auto* ok = new TButton(form);
    ok->ModalResult = mrOk;
    ok->SetDefault(true);
    ok->SetCaption("确定");
    ok->SetParent(form);
    // OK ends ButtonGap/2 left of the centre and Cancel begins ButtonGap/2 right of it. With width
    // 260, OK sits at x = 51 and Cancel at x = 134.
    ok->SetBounds(width / 2 - ButtonWidth - ButtonGap / 2, buttonsTop, ButtonWidth, ButtonHeight);
    auto* cancel = new TButton(form);
    cancel->ModalResult = mrCancel;
    cancel->Cancel = true;
    cancel->SetCaption("取消");
    cancel->SetParent(form);
    cancel->SetBounds(width / 2 + ButtonGap / 2, buttonsTop, ButtonWidth, ButtonHeight);
    form->SetClientWidth(width);
    form->SetClientHeight(buttonsTop + ButtonHeight + 12);
    form->SetActiveControl(edit);
    // The callback runs with the result before the answer returns, so the edit's text is read
    // while the form is there.
    return RunDialogForm(form, [&](TModalResult result) {
               if (result == mrOk && link) value = edit->GetText();
           }) == mrOk;
}

// A cancel gives back defaultValue even if the edit was changed.
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue) {
    std::string value = defaultValue;
    return InputQuery(caption, prompt, value) ? value : defaultValue;
}

} // namespace zorvy
