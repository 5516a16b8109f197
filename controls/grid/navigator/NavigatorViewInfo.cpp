// The navigator's layout, painting, mouse tracking with auto-repeat, and hints.
#include "controls/grid/navigator/NavigatorViewInfo.h"

#include "controls/foundation/containers/Container.h"
#include "controls/foundation/containers/EditorPopup.h"
#include "controls/foundation/control/Control.h"
#include "controls/foundation/graphics/CanvasRoutines.h"
#include "controls/foundation/lookandfeel/LookAndFeel.h"
#include "controls/foundation/painters/Painter.h"
#include "controls/foundation/painters/StandardPainters.h"
#include "controls/foundation/painters/WinXPPainter.h"
#include "controls/foundation/services/Timers.h"
#include "platform/classlib/Bitmap.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/HintWindow.h"
#include "platform/win/Input.h"
#include "platform/win/SystemInfo.h"

namespace zorvy {

namespace {

// Timer intervals: the wait before a held button starts repeating, the repeat period after that,
// and the pause before a hint appears.
constexpr unsigned FirstRepeatDelay = 400;
constexpr unsigned RepeatInterval = 100;
constexpr unsigned HintPause = 500;

} // namespace

// Both timers start disabled. The press timer drives auto-repeat while a button is held down. The
// hint timer shows the hot button's hint once the pause has passed.
TcxNavigatorViewInfo::TcxNavigatorViewInfo(IcxNavigatorOwner* navigator, bool isInplace)
    : pressTimer_(std::make_unique<TcxTimer>(nullptr)), hintTimer_(std::make_unique<TcxTimer>(nullptr)),
      inplace_(isInplace), navigator_(navigator) {
    pressTimer_->SetEnabled(false);
    pressTimer_->SetOnTimer([this](TObject*) { PressTimerFired(); });
    hintTimer_->SetEnabled(false);
    hintTimer_->SetInterval(HintPause);
    hintTimer_->SetOnTimer([this](TObject*) { ShowHint(true); });
}

TcxNavigatorViewInfo::~TcxNavigatorViewInfo() {
    // The hint window is destroyed and its timer stopped before the button infos are dropped.
    HideHint();
    Clear();
}

void TcxNavigatorViewInfo::Clear() {
    // hot_ and pressed_ point into buttons_, so they are reset together with it.
    buttons_.clear();
    hot_ = nullptr;
    pressed_ = nullptr;
}

const TcxCustomLookAndFeelPainter* TcxNavigatorViewInfo::GetPainter() const {
    TcxLookAndFeel* lookAndFeel = navigator_->GetNavigatorLookAndFeel();
    // Falls back to the standard painter when the navigator has no look and feel.
    return lookAndFeel ? lookAndFeel->GetPainterForThemeType(tokButton) : TcxStandardLookAndFeelPainter::Instance();
}

TcxNavigatorButtonViewInfo* TcxNavigatorViewInfo::FindInfo(const TcxNavigatorButton* button) const {
    for (const auto& info : buttons_)
        if (info->Button == button) return info.get();
    return nullptr;
}

// ---- layout ----

TSize TcxNavigatorViewInfo::GetButtonSize(const TcxNavigatorButton* button, bool includeImages) const {
    const TcxCustomLookAndFeelPainter* painter = GetPainter();
    // The insets are those of a middle button (index 1 of 3), so every button is measured the same
    // way wherever it sits.
    const TRect insets = painter->GetGroupButtonInsets(3, 1);
    TSize image{0, 0};
    if (TCustomImageList* images = button->GetInternalImages()) image = {images->GetWidth(), images->GetHeight()};
    const TSize skinGlyph = painter->GetNavigatorGlyphSize();
    // A skin's glyph size replaces the image size only for the default image list.
    if (button->GetInternalImages() == GetNavigatorDefaultImages() && skinGlyph.cx > 0) image = skinGlyph;
    // Width is the image width plus the horizontal insets plus 1. For example, a 16x16 image with
    // insets of 3 on every side gives width 23. The height is 7, or 23 when images are included.
    TSize size{image.cx + insets.Left + insets.Right + 1, insets.Top + insets.Bottom + 1};
    if (includeImages) size.cy += image.cy;
    return size;
}

void TcxNavigatorViewInfo::Calculate(int& width, int& height, bool includeImages) {
    const TRect r = navigator_->GetNavigatorBounds();
    dirty_ = true;
    // The hot and pressed states are remembered by button and matched to the rebuilt infos below.
    // A button that is no longer visible loses its state.
    TcxNavigatorButton* hotButton = hot_ ? hot_->Button : nullptr;
    TcxNavigatorButton* pressedButton = pressed_ ? pressed_->Button : nullptr;
    hot_ = pressed_ = nullptr;
    TcxCustomNavigatorButtons* buttons = navigator_->GetNavigatorButtons();
    int shown = 0;
    for (int i = 0; i < buttons->GetButtonCount(); ++i)
        if (buttons->GetButton(i)->GetVisible()) ++shown;
    // Existing infos are reused and only missing ones are created. Shrinking the vector is
    // harmless here because hot_ and pressed_ were already cleared.
    buttons_.resize(static_cast<size_t>(shown));
    for (auto& info : buttons_)
        if (!info) info = std::make_unique<TcxNavigatorButtonViewInfo>();
    int sum = 0, greatest = 0, next = 0;
    std::vector<int> widths;
    for (int i = 0; i < buttons->GetButtonCount(); ++i) {
        TcxNavigatorButton* button = buttons->GetButton(i);
        if (!button->GetVisible()) continue;
        TcxNavigatorButtonViewInfo* info = buttons_[static_cast<size_t>(next++)].get();
        info->Button = button;
        if (button == hotButton) hot_ = info;
        if (button == pressedButton) pressed_ = info;
        const TSize size = GetButtonSize(button, includeImages);
        widths.push_back(size.cx);
        sum += size.cx;
        greatest = std::max(greatest, size.cy);
    }
    // width and height are in-out values. Height grows to the tallest button.
    height = std::max(height, greatest);
    int extra = 0;
    // If the space is too narrow, width grows to the total button width. Otherwise the spare
    // pixels are shared evenly and the remainder is dropped. For example, width 100, sum 80 and 3
    // buttons gives extra 6 and width 98.
    if (width < sum)
        width = sum;
    else {
        extra = shown > 0 ? (width - sum) / shown : 0;
        width = extra * shown + sum;
    }
    int x = r.Left;
    // The buttons are laid left to right from the bounds' left edge, each its own width plus the
    // shared extra.
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->Bounds = TRect{x, r.Top, x + widths[i] + extra, r.Top + height};
        x += widths[i] + extra;
    }
}

void TcxNavigatorViewInfo::Update() {
    const TRect r = navigator_->GetNavigatorBounds();
    int width = r.Width(), height = r.Height();
    // Calculate marks the layout dirty, and only Update clears the flag after caching each
    // button's enabled state and hint. Paint relies on this flag to lay the buttons out before
    // drawing.
    Calculate(width, height, false);
    for (const auto& info : buttons_) {
        info->Enabled = info->Button->GetInternalEnabled();
        info->Hint = info->Button->GetInternalHint();
    }
    dirty_ = false;
}

void TcxNavigatorViewInfo::UpdateButtonsEnabled() {
    for (const auto& info : buttons_) {
        const bool enabled = info->Button->GetInternalEnabled();
        // Only buttons whose enabled state changed are repainted.
        if (enabled == info->Enabled) continue;
        info->Enabled = enabled;
        InvalidateButton(info.get());
    }
}

TcxNavigatorButtonViewInfo* TcxNavigatorViewInfo::GetButtonAt(TPoint p) const {
    for (const auto& info : buttons_)
        if (PtInRect(info->Bounds, p)) return info.get();
    return nullptr;
}

TcxNavigatorButtonViewInfo* TcxNavigatorViewInfo::GetFocusedButtonInfo() const {
    // Falls back to the first button when the focused button is not among the visible ones.
    if (TcxNavigatorButtonViewInfo* info = FindInfo(focusedButton_)) return info;
    return buttons_.empty() ? nullptr : buttons_.front().get();
}

TcxNavigatorButtonPaintState TcxNavigatorViewInfo::GetButtonState(const TcxNavigatorButtonViewInfo* info) const {
    if (!info->Enabled) return nbsDisabled;
    // A button shows as pressed only while it is both pressed and under the mouse. Dragging off it
    // shows it as normal until the mouse comes back.
    if (info == pressed_ && info == hot_) return nbsPressed;
    if (info == hot_) return nbsHot;
    return nbsNormal;
}

void TcxNavigatorViewInfo::InvalidateButton(const TcxNavigatorButtonViewInfo* info) {
    if (!info) return;
    // Controls of this library invalidate just the button's bounds. Other windows are invalidated
    // as a whole. No control means nothing is invalidated.
    if (auto* control = dynamic_cast<TcxControl*>(navigator_->GetNavigatorControl()))
        control->InvalidateArea(info->Bounds, false);
    else if (TWinControl* window = navigator_->GetNavigatorControl())
        window->Invalidate();
}

// ---- painting ----

void TcxNavigatorViewInfo::Paint() {
    TCanvas* target = navigator_->GetNavigatorCanvas();
    if (!target) return;
    TcxCanvas canvas(target);
    if (dirty_) Update();
    for (int i = 0; i < GetButtonCount(); ++i)
        if (canvas.RectIsVisible(GetButton(i)->Bounds)) PaintButton(&canvas, i);
    TWinControl* control = navigator_->GetNavigatorControl();
    const bool enabled = !control || control->GetEnabled();
    const bool designing = control && control->HasState(csDesigning);
    const TRect bounds = navigator_->GetNavigatorBounds();
    // The frame is highlighted when selected, or at design time for an enabled navigator that is
    // not in-place.
    GetPainter()->DrawButtonGroupFrame(&canvas, bounds, selected_ || (!inplace_ && designing && enabled),
                                       inplace_ && enabled);
    // An in-place navigator removes its bounds from the clip region, so later painting on the same
    // canvas does not overdraw it.
    if (inplace_) canvas.ClipExcludeRect(bounds);
}

void TcxNavigatorViewInfo::PaintButton(TcxCanvas* canvas, int index) {
    TcxNavigatorButtonViewInfo* info = GetButton(index);
    const TcxNavigatorButtonPaintState state = GetButtonState(info);
    const TcxCustomLookAndFeelPainter* painter = GetPainter();
    const TRect paintRect = painter->FitGroupButtonRect(info->Bounds, GetButtonCount(), index);
    const TRect insets = painter->GetGroupButtonInsets(GetButtonCount(), index);
    // The image size is the full button size less the insets and the 1 that GetButtonSize adds.
    // The image is then centred in the content area and moved 1 pixel down and right while
    // pressed.
    const TSize imageSize = {GetButtonSize(info->Button, true).cx - insets.Left - insets.Right - 1,
                             GetButtonSize(info->Button, true).cy - insets.Top - insets.Bottom - 1};
    TRect content{paintRect.Left + insets.Left, paintRect.Top + insets.Top, paintRect.Right - insets.Right,
                  paintRect.Bottom - insets.Bottom};
    TRect imageRect;
    imageRect.Left = content.Left + (content.Width() - imageSize.cx) / 2;
    imageRect.Top = content.Top + (content.Height() - imageSize.cy) / 2;
    imageRect.Right = imageRect.Left + imageSize.cx;
    imageRect.Bottom = imageRect.Top + imageSize.cy;
    if (state == nbsPressed) OffsetRect(imageRect, 1, 1);

    // Drawn off screen on the parent's image, then copied at once.
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    // The bitmap is at least 1x1 even for an empty rectangle.
    bitmap.SetSize(std::max(1, paintRect.Width()), std::max(1, paintRect.Height()));
    TcxCanvas buffer(bitmap.GetCanvas());
    // Shifting the window origin lets the code draw in control coordinates while landing at the
    // bitmap's top-left. The origin is reset before the bitmap is copied to the real canvas.
    buffer.WriteWindowOrigin({paintRect.Left, paintRect.Top});
    if (TWinControl* control = navigator_->GetNavigatorControl()) PaintParentImage(control, &buffer, paintRect, true);
    painter->DrawGroupButton(&buffer, paintRect, static_cast<TcxButtonState>(state), GetButtonCount(), index, clWindow);
    painter->DrawNavigatorGlyph(&buffer, info->Button->GetInternalImages(), info->Button->GetInternalImageIndex(),
                                imageRect, state != nbsDisabled);
    buffer.WriteWindowOrigin({0, 0});
    canvas->GetCanvas()->Draw(paintRect.Left, paintRect.Top, &bitmap);

    // A focus rectangle, 1 pixel larger than the image, is drawn only when the navigator is a tab
    // stop and has focus and this is its focused button.
    if (navigator_->GetNavigatorTabStop() && info == GetFocusedButtonInfo() && navigator_->GetNavigatorFocused()) {
        TRect focus = imageRect;
        InflateRect(focus, 1, 1);
        canvas->PaintFocusRect(focus);
    }
    // With the XP painter, each painted button is excluded from the clip region.
    if (dynamic_cast<const TcxWinXPLookAndFeelPainter*>(painter)) canvas->ClipExcludeRect(info->Bounds);
}

// ---- mouse ----

void TcxNavigatorViewInfo::MouseDown(int x, int y) {
    // Any press hides the hint.
    hintTimer_->SetEnabled(false);
    HideHint();
    TcxNavigatorButtonViewInfo* info = GetButtonAt({x, y});
    // Only an enabled button can be pressed. It becomes the focused button, and both it and the
    // previously focused one are repainted. The first, longer repeat delay is armed.
    if (info && info->Enabled) {
        pressTimer_->SetInterval(FirstRepeatDelay);
        pressTimer_->SetEnabled(true);
        pressed_ = info;
        InvalidateButton(FindInfo(focusedButton_));
        focusedButton_ = info->Button;
        InvalidateButton(info);
    }
    UpdateSelected();
}

void TcxNavigatorViewInfo::MouseMove(int x, int y) {
    TcxNavigatorButtonViewInfo* info = GetButtonAt({x, y});
    // Only a change of hot button repaints, and only enabled buttons are repainted. Leaving every
    // button hides the hint. If a hint is already showing, it moves straight to the new button.
    // Otherwise the timer is switched off and on to start the pause again.
    if (info != hot_) {
        if (hot_ && hot_->Enabled) InvalidateButton(hot_);
        if (info && info->Enabled) InvalidateButton(info);
        hot_ = info;
        if (!hot_) {
            HideHint();
            hintTimer_->SetEnabled(false);
        } else if (hintShowing_) {
            ShowHint(true);
        } else {
            hintTimer_->SetEnabled(false);
            hintTimer_->SetEnabled(true);
        }
    }
    UpdateSelected();
}

void TcxNavigatorViewInfo::MouseUp(int x, int y) {
    StopPressTimer();
    TcxNavigatorButtonViewInfo* info = pressed_;
    pressed_ = nullptr;
    // The release re-arms the hint timer. A click fires only if the mouse is released inside the
    // bounds of the button that was pressed.
    InvalidateButton(info);
    hintTimer_->SetEnabled(true);
    UpdateSelected();
    if (info && PtInRect(info->Bounds, {x, y})) info->Button->Click();
}

void TcxNavigatorViewInfo::StopPressTimer() {
    pressTimer_->SetEnabled(false);
}

void TcxNavigatorViewInfo::PressTimerFired() {
    // A release that was not delivered is caught here. The synthetic MouseUp at (-1, -1) lies
    // outside every button, so it clears the press without clicking.
    if (!(CurrentShiftState() & ssLeft)) {
        StopPressTimer();
        MouseUp(-1, -1);
        return;
    }
    // After the first fire, the timer switches to the shorter repeat period.
    pressTimer_->SetInterval(RepeatInterval);
    TcxNavigatorButtonViewInfo* info = pressed_;
    // Only the Prior and Next buttons repeat, and only while the pressed button is still under the
    // mouse and enabled.
    if (!info || info != hot_ || !info->Enabled) return;
    const int index = info->Button->GetDefaultIndex();
    if (index != NBDI_PRIOR && index != NBDI_NEXT) return;
    try {
        info->Button->Click();
    } catch (...) { // only on failure: a click that raised stops the repeating
        StopPressTimer();
        throw;
    }
}

void TcxNavigatorViewInfo::UpdateSelected() {
    // Only painters with hot tracking use the selected frame. The navigator counts as selected
    // while a button is hot or pressed, or while it has focus.
    if (!GetPainter()->SupportsButtonHotTrack()) return;
    const bool value = hot_ || pressed_ || navigator_->GetNavigatorFocused();
    if (value == selected_) return;
    selected_ = value;
    TWinControl* control = navigator_->GetNavigatorControl();
    if (auto* cx = dynamic_cast<TcxControl*>(control); cx && cx->HandleAllocated()) {
        const TRect r = navigator_->GetNavigatorBounds();
        // Only the four 1-pixel frame edges are invalidated, not the buttons inside.
        cx->InvalidateArea(TRect{r.Left, r.Top, r.Right, r.Top + 1}, false);
        cx->InvalidateArea(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, false);
        cx->InvalidateArea(TRect{r.Left, r.Top, r.Left + 1, r.Bottom}, false);
        cx->InvalidateArea(TRect{r.Right - 1, r.Top, r.Right, r.Bottom}, false);
    }
}

// ---- hints ----

int GetCursorHeightMargin() {
    TPoint hotSpot{};
    const TBitmapObject* image = GetCursorImage(GetCursor(), &hotSpot);
    // Without a readable cursor image, the system cursor height is used.
    if (!image || !image->Valid()) return GetSystemMetrics(SM_CYCURSOR);
    // The lowest row with a pixel that shows (any alpha); an image with none shows nothing below.
    for (int y = image->height - 1; y >= 0; --y) {
        const uint32_t* row = image->Row(y);
        for (int x = 0; x < image->width; ++x)
            if (row[x] >> 24) return y - hotSpot.Y;
    }
    return 0;
}

std::string TcxNavigatorViewInfo::GetHintText() const {
    if (!hot_) return {};
    const std::string hint = hot_->Button->GetInternalHint();
    // Only the text before the first '|' is shown. For example, "Next record|Moves on" shows as
    // "Next record". A hint with no '|' is shown whole.
    return hint.substr(0, hint.find('|'));
}

void TcxNavigatorViewInfo::HideHint() {
    if (hintWindow_) {
        hintWindow_->ReleaseHandle();
        hintWindow_.reset();
    }
    hintTimer_->SetEnabled(false);
    hintShowing_ = false;
}

void TcxNavigatorViewInfo::ShowHint(bool show) {
    // Always hides first, so ShowHint(false) only hides. Nothing is shown without text, without
    // the navigator's ShowHint, without a control, or when the control cannot hot track.
    HideHint();
    const std::string text = GetHintText();
    TWinControl* control = navigator_->GetNavigatorControl();
    if (!show || text.empty() || !navigator_->GetNavigatorShowHint() || !control || !CanHotTrackControl(control))
        return;
    hintWindow_ = std::make_unique<THintWindow>(nullptr);
    hintWindow_->SetColor(Application ? Application->HintColor : clInfoBk);
    // The hint may be as wide as the screen. It is placed at the cursor, moved down by the
    // cursor's visible height so it does not cover the pointer.
    TRect r = hintWindow_->CalcHintRect(GetSystemMetrics(SM_CXSCREEN), text);
    TPoint cursor{};
    GetCursorPos(cursor);
    OffsetRect(r, cursor.X, cursor.Y + GetCursorHeightMargin());
    hintWindow_->ActivateHint(r, text);
    hintShowing_ = true;
}

} // namespace zorvy
