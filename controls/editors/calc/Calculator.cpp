// The calculator's engine, sizing and layout, memory and clipboard.
#include "controls/editors/calc/Calculator.h"

#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/painters/StandardPainters.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/SystemInfo.h"

#include <cmath>
#include <cstdlib>

namespace zorvy {

// Shown on the display on error; the editor compares its text with this string in PopupClosed.
ZORVY_RESOURCESTRING(scxSCalcError, "Error");

namespace {

// Font colours for the button groups, used through kCalcButtonTable.
constexpr TColor kCalcMaroon = 0x000080;
constexpr TColor kCalcRed = 0x0000FF;
constexpr TColor kCalcBlue = 0xFF0000;
constexpr TColor kCalcNavy = 0x800000;

struct TCalcButtonRow {
    const char* Text;
    TColor Color;
};

// Rows are indexed in TcxCalcButtonKind order, and LayoutButtons casts each index to the kind, so
// the order must match the enum. The ',' entry's text is replaced by the locale separator.
const TCalcButtonRow kCalcButtonTable[cxCalcButtonCount] = {
    {"Back", kCalcMaroon}, {"CE", kCalcMaroon}, {"C", kCalcMaroon},   {"MC", kCalcRed},    {"MR", kCalcRed},
    {"MS", kCalcRed},      {"M+", kCalcRed},    {"0", kCalcBlue},     {"1", kCalcBlue},    {"2", kCalcBlue},
    {"3", kCalcBlue},      {"4", kCalcBlue},    {"5", kCalcBlue},     {"6", kCalcBlue},    {"7", kCalcBlue},
    {"8", kCalcBlue},      {"9", kCalcBlue},    {"+/-", kCalcBlue},   {",", kCalcBlue},    {"/", kCalcRed},
    {"*", kCalcRed},       {"-", kCalcRed},     {"+", kCalcRed},      {"sqrt", kCalcNavy}, {"%", kCalcNavy},
    {"1/x", kCalcNavy},    {"=", kCalcRed},
};

// The key pad's rows 1 to 4, columns 1 to 5.
const TcxCalcButtonKind kCalcKeyPad[4][5] = {
    {cbNum7, cbNum8, cbNum9, cbDiv, cbSqrt},
    {cbNum4, cbNum5, cbNum6, cbMul, cbPercent},
    {cbNum1, cbNum2, cbNum3, cbSub, cbRev},
    {cbNum0, cbSign, cbDecimal, cbAdd, cbEqual},
};

// Covers only the four binary operators; sqrt and 1/x use it to pick the next state.
bool IsArithmeticOperator(TcxCalcButtonKind kind) {
    return kind == cbDiv || kind == cbMul || kind == cbSub || kind == cbAdd;
}

// Strips characters at or below space from both ends, so all-whitespace text becomes empty.
std::string Trimmed(const std::string& text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
    return text.substr(b, e - b);
}

} // namespace

TcxCustomCalculator::TcxCustomCalculator(TComponent* owner) : TcxControl(owner) {
    // The default 198x131 size uses the same width-to-height ratio as FitToSize. LayoutButtons
    // runs here so every button has a kind, text and bounds before any paint or click.
    ControlStyle |= csOpaque | csCaptureMouse;
    SetBounds(GetLeft(), GetTop(), 198, 131);
    SetColor(clBtnFace);
    SetParentColor(false);
    SetTabStop(true);
    SetWantedKeys(wkAllKeys | wkArrowKeys | wkCharKeys | wkTabKey);
    LayoutButtons();
}

TcxCustomCalculator::~TcxCustomCalculator() = default;

TcxLookAndFeelPainterClass TcxCustomCalculator::GetLookAndFeelPainter() const {
    return TcxStandardLookAndFeelPainter::Instance();
}

void TcxCustomCalculator::HidePopup(TObject* sender, TcxEditCloseUpReason reason) {
    // With no OnCloseRequest handler, nothing happens.
    if (OnCloseRequest) OnCloseRequest(sender, reason);
}

// ---- sizing and layout ----

void TcxCustomCalculator::FitToSize(int width, int height) {
    int h = 22;
    if (autoFontSize_) {
        // The available height is the smaller of the given height and the width scaled by 131/198.
        // h climbs from 22 while 5h + 6·MulDiv(h,3,22) moves closer to it. With width 396 and
        // height 300, available is 262, and h stops at 45, since 5·45+36=261 beats 256 at h=44 and
        // 266 at h=46.
        const int available = std::min(MulDiv(width, 131, 198), height);
        auto distance = [available](int b) { return std::abs(5 * b + 6 * MulDiv(b, 3, 22) - available); };
        while (distance(h + 1) < distance(h)) ++h;
    } else {
        // Without font-follows-size, the button height is twice the font's line height.
        h = 2 * GetActiveCanvas()->MeasureFontLineHeight(GetFont());
    }
    buttonHeight_ = h;
    // The other sizes scale from h. At h=22 a button is 28 wide, the spacing is 3, a large button
    // is 48 wide and the whole calculator is 196 by 128.
    buttonWidth_ = MulDiv(h, 28, 22);
    xSpace_ = ySpace_ = MulDiv(h, 3, 22);
    largeButtonWidth_ = MulDiv(buttonWidth_, 17, 10);
    fontSize_ = MulDiv(h, 8, 22);
    calcHeight_ = 5 * h + 6 * ySpace_;
    calcWidth_ = 6 * buttonWidth_ + 8 * xSpace_ + 4;
    LayoutButtons();
}

void TcxCustomCalculator::Resize() {
    // sizing_ makes any nested Resize, as setting the client size can cause, skip refitting; the
    // guard clears the flag even if fitting throws.
    if (!sizing_) {
        sizing_ = true;
        TScopeGuard clearSizing{[&] { sizing_ = false; }};
        FitToSize(GetClientWidth(), GetClientHeight());
        SetClientWidth(calcWidth_);
        SetClientHeight(calcHeight_);
    }
    TcxControl::Resize();
}

void TcxCustomCalculator::LayoutButtons() {
    const char separator = FormatSettings().DecimalSeparator;
    for (int i = 0; i < cxCalcButtonCount; ++i) {
        TcxCalcButtonInfo& b = buttons_[i];
        b.Kind = static_cast<TcxCalcButtonKind>(i);
        // The decimal button shows the current locale separator.
        b.Text = i == cbDecimal ? std::string(1, separator) : kCalcButtonTable[i].Text;
        b.FontColor = kCalcButtonTable[i].Color;
        b.Down = b.Grayed = false;
    }
    const int w = buttonWidth_;
    const int h = buttonHeight_;
    const int x = xSpace_;
    const int y = ySpace_;
    // The keypad starts after the memory column. Row r spans r·(y+h)+y to (r+1)·(y+h), so with
    // h=22 and y=3 row 1 spans 28..50, the keypad starts at 41 and each column is 31 further
    // right.
    const int keyPad = 3 * x + w + 4;
    auto rowTop = [&](int r) { return r * (y + h) + y; };
    auto rowBottom = [&](int r) { return (r + 1) * (y + h); };
    const TcxCalcButtonKind memoryColumn[4] = {cbMC, cbMR, cbMS, cbMP};
    for (int r = 1; r <= 4; ++r) {
        buttons_[memoryColumn[r - 1]].Bounds = TRect{x, rowTop(r), x + w, rowBottom(r)};
        for (int c = 1; c <= 5; ++c) {
            const int left = keyPad + (c - 1) * (w + x);
            buttons_[kCalcKeyPad[r - 1][c - 1]].Bounds = TRect{left, rowTop(r), left + w, rowBottom(r)};
        }
    }
    // Row 0 is right-aligned to the '=' button, with y used as the horizontal gap. With the sizes
    // above, right is 193, so C spans 145..193, CE 94..142 and Back 43..91.
    const int right = buttons_[cbEqual].Bounds.Right;
    const int large = largeButtonWidth_;
    buttons_[cbClear].Bounds = TRect{right - large, y, right, y + h};
    buttons_[cbCancel].Bounds = TRect{right - 2 * large - y, y, right - large - y, y + h};
    buttons_[cbBack].Bounds = TRect{right - 3 * large - 2 * y, y, right - 2 * large - 2 * y, y + h};
    // Every layout resets the pending operator, the state and the memory, which is why the popup's
    // Resize saves the memory.
    Reset();
    UpdateMemoryButtons();
}

// Returns the first button whose bounds contain the point, else cbNone.
TcxCalcButtonKind TcxCustomCalculator::GetButtonAt(int x, int y) const {
    for (const TcxCalcButtonInfo& b : buttons_)
        if (PtInRect(b.Bounds, TPoint{x, y})) return b.Kind;
    return cbNone;
}

void TcxCustomCalculator::SetFontFollowsSize(bool value) {
    if (autoFontSize_ == value) return;
    autoFontSize_ = value;
    FontPropertyChanged();
}

// ---- the engine ----

void TcxCustomCalculator::Reset() {
    // cbEqual as the pending operator means no arithmetic is pending; csFirst makes the next digit
    // start a new number. The display and operand_ are left as they are.
    pendingOperator_ = cbEqual;
    state_ = csFirst;
    memory_ = 0;
}

void TcxCustomCalculator::UpdateMemoryButtons() {
    // MC and MR are greyed whenever the memory is exactly zero, including after MS stores 0.
    const bool empty = memory_ == 0;
    buttons_[cbMC].Grayed = buttons_[cbMR].Grayed = empty;
    InvalidateButton(cbMC);
    InvalidateButton(cbMR);
}

TcxCalcValue TcxCustomCalculator::GetDisplayValue() {
    // Reads 0 in the error state and for a blank display. Thousand separators are stripped, and
    // text that does not parse throws EConvertError.
    if (state_ == csError) return 0;
    std::string text = Trimmed(GetDisplayText());
    if (text.empty()) text = "0";
    std::erase(text, FormatSettings().ThousandSeparator);
    TcxCalcValue value = 0;
    if (!TextToExtended(text, value))
        throw EConvertError(Format("'%s' is not a valid floating point value", {text}));
    return value;
}

void TcxCustomCalculator::SetDisplayValue(TcxCalcValue value) {
    if (!std::isfinite(value)) {
        ShowError();
        return;
    }
    // At least 2 digits are used even when the precision is 0 or 1; unchanged text is not
    // rewritten, so OnDisplayTextChanged fires only on a real change.
    const std::string text = FormatGeneralExtended(value, std::max<int>(precision_, 2));
    if (text == GetDisplayText()) return;
    SetDisplayText(text);
    if (OnDisplayTextChanged) OnDisplayTextChanged(this);
}

void TcxCustomCalculator::ShowResult(TcxCalcValue value) {
    if (std::isfinite(value))
        SetDisplayValue(value);
    else
        ShowError();
}

std::string TcxCustomCalculator::GetErrorText() {
    return ResolveResourceString(scxSCalcError);
}

void TcxCustomCalculator::KeepMemory(TcxCalcValue memory) {
    // The memory is restored directly, and the buttons are refreshed only when it changes.
    if (memory_ == memory) return;
    memory_ = memory;
    UpdateMemoryButtons();
}

void TcxCustomCalculator::ShowError() {
    // In the popup the error text lands in the editor, since the display is the editor's text.
    state_ = csError;
    SetDisplayText(GetErrorText());
    if (OnDisplayTextChanged) OnDisplayTextChanged(this);
    if (BeepOnError) MessageBeep(0);
}

void TcxCustomCalculator::StartNumber() {
    // Acts only in csFirst: it switches to csValid and sets the display to '0', so the next digit
    // replaces the previous result.
    if (state_ != csFirst) return;
    state_ = csValid;
    SetDisplayText("0");
}

void TcxCustomCalculator::ButtonClick(TcxCalcButtonKind button) {
    // OnBeforeButtonAction sees every click, even cbNone. In the error state only CE and C act;
    // any other button repeats the error.
    if (OnBeforeButtonAction) OnBeforeButtonAction(this, button);
    if (button == cbNone) return;
    if (state_ == csError && button != cbCancel && button != cbClear) {
        ShowError();
        return;
    }
    if (button == cbDecimal) {
        StartNumber();
        const std::string text = GetDisplayText();
        const char separator = FormatSettings().DecimalSeparator;
        // The separator is added only once. With '.', '12' becomes '12.', and a second press does
        // nothing.
        if (text.find(separator) == std::string::npos) SetDisplayText(text + separator);
        return;
    }
    Calculate(button);
}

void TcxCustomCalculator::Calculate(TcxCalcButtonKind button) {
    if (button >= cbNum0 && button <= cbNum9) {
        StartNumber();
        std::string text = GetDisplayText();
        // A '0' display counts as empty, so the digit replaces it. The limit is max(precision,2)
        // characters, plus one when there is a minus, and the separator counts toward it: with
        // precision 3, '-123' fills the display and the next digit beeps.
        if (text == "0") text.clear();
        const std::size_t limit = std::max<std::size_t>(precision_, 2) + (text.find('-') != std::string::npos ? 1 : 0);
        if (text.size() < limit) {
            SetDisplayText(text + char('0' + (button - cbNum0)));
        } else if (BeepOnError) {
            MessageBeep(0);
        }
        return;
    }
    switch (button) {
    case cbBack: {
        StartNumber();
        std::string text = GetDisplayText();
        // Backspace turns a single character, or '-' plus one digit, into '0'.
        if (text.size() <= 1 || (text.size() == 2 && text[0] == '-'))
            text = "0";
        else
            text.pop_back();
        SetDisplayText(text);
        return;
    }
    case cbSign: ShowResult(-GetDisplayValue()); return;
    case cbSqrt:
    case cbRev: {
        // After a pending binary operator the result stays csValid, so it serves as the second
        // operand; otherwise the state is csFirst. A negative value for sqrt or a zero for 1/x
        // shows the error.
        state_ = IsArithmeticOperator(pendingOperator_) ? csValid : csFirst;
        const TcxCalcValue value = GetDisplayValue();
        if (button == cbSqrt ? value < 0 : value == 0)
            ShowError();
        else
            ShowResult(button == cbSqrt ? std::sqrt(value) : 1 / value);
        return;
    }
    case cbDiv:
    case cbMul:
    case cbSub:
    case cbAdd:
    case cbPercent:
    case cbEqual: {
        // In csValid, where a second number has been entered, the pending operator is applied to
        // operand_ and the display. In csFirst, pressing another operator just replaces the
        // pending one.
        if (state_ == csValid) {
            state_ = csFirst;
            TcxCalcValue x = GetDisplayValue();
            // With * or /, percent makes x = x/100; with + or - it makes x = operand·x/100, so 200
            // + 10 % gives 20 and a displayed 220.
            if (button == cbPercent) {
                if (pendingOperator_ == cbDiv || pendingOperator_ == cbMul)
                    x = x / 100;
                else if (pendingOperator_ == cbSub || pendingOperator_ == cbAdd)
                    x = operand_ * x / 100;
            }
            switch (pendingOperator_) {
            case cbDiv:
                if (x == 0)
                    ShowError();
                else
                    ShowResult(operand_ / x);
                break;
            case cbMul: ShowResult(operand_ * x); break;
            case cbSub: ShowResult(operand_ - x); break;
            case cbAdd: ShowResult(operand_ + x); break;
            default: break;
            }
        }
        pendingOperator_ = button;
        // The displayed result becomes the left operand for the next operator.
        operand_ = GetDisplayValue();
        // OnResultReady fires only for % and =.
        if ((button == cbPercent || button == cbEqual) && OnResultReady) OnResultReady(this);
        return;
    }
    case cbCancel:
    case cbClear:
        // CE and C do the same thing: they zero the display and clear the pending operator, and
        // the memory is kept.
        state_ = csFirst;
        SetDisplayValue(0);
        pendingOperator_ = cbEqual;
        return;
    case cbMP:
    case cbMS: {
        state_ = csFirst;
        const TcxCalcValue value = GetDisplayValue();
        // M+ adds to the memory and MS replaces it; a non-finite result shows the error and leaves
        // the memory unchanged.
        const TcxCalcValue memory = button == cbMP ? memory_ + value : value;
        if (!std::isfinite(memory)) {
            ShowError();
            return;
        }
        memory_ = memory;
        UpdateMemoryButtons();
        return;
    }
    case cbMR:
        // StartNumber moves the state on to csValid, so a recalled value acts as a typed operand.
        state_ = csFirst;
        StartNumber();
        SetDisplayValue(memory_);
        return;
    case cbMC:
        memory_ = 0;
        UpdateMemoryButtons();
        return;
    default: return;
    }
}

// ---- clipboard ----

void TcxCustomCalculator::CopyToClipboard() {
    // Copies the display text as shown, error text included.
    SetClipboardText(GetDisplayText());
}

void TcxCustomCalculator::PasteFromClipboard() {
    const std::optional<std::string> clip = GetClipboardText();
    if (!clip) return;
    std::string text = *clip;
    const std::string& currency = FormatSettings().CurrencyString;
    // Every occurrence of the locale currency symbol is removed before parsing.
    if (!currency.empty())
        for (std::size_t at = text.find(currency); at != std::string::npos; at = text.find(currency, at))
            text.erase(at, currency.size());
    TcxCalcValue value = 0;
    // Text that does not parse only beeps and leaves the display as it was.
    if (!TextToExtended(Trimmed(text), value)) {
        if (BeepOnError) MessageBeep(0);
        return;
    }
    SetDisplayValue(value);
    // A pasted value counts as typed input, so the next operator applies to it.
    state_ = csValid;
}

} // namespace zorvy
