// The painter-drawn push button: owner-draw requests painted by the look-and-feel's painter, state
// colours, hot tracking, and the drop-down kinds' menu.
#include "controls/editors/buttons/PushButton.h"

#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/graphics/CanvasRoutines.h"
#include "controls/foundation/lookandfeel/LookAndFeel.h"
#include "controls/foundation/lookandfeel/ThemeManager.h"
#include "controls/foundation/painters/StandardPainters.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "controls/foundation/graphics/Region.h"
#include "platform/gdi/Text.h"
#include "platform/rtl/Numbers.h"
#include "platform/classlib/Actions.h"
#include "platform/classlib/Canvas.h"
#include "platform/classlib/GraphicsObjects.h"
#include "platform/classlib/ImageList.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Styles.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Windows.h"

namespace zorvy {

namespace {
constexpr int kArrowPartWidth = 15; // the arrow part of a drop-down button
constexpr int kArrowIndent = 13;    // how far the face ends before the right edge (the parts overlap by 2)
} // namespace

// ---- colours ----

TColor TcxButtonColors::GetColor(TcxButtonState state) const {
    // An unassigned normal colour falls back to the default state's colour; any other unassigned
    // state falls back to the normal one, which may be clDefault.
    if (IsAssigned(state)) return colors_[state];
    return state == cxbsNormal ? colors_[cxbsDefault] : colors_[cxbsNormal];
}

void TcxButtonColors::SetColorValue(TcxButtonState state, TColor value) {
    // clNone and clDefault clear the state's assigned bit; another colour sets it only if it
    // differs; Changed runs in every case.
    if (value == clNone || value == clDefault) {
        colors_[state] = clDefault;
        assigned_ &= ~(1u << state);
    } else if (value != colors_[state]) {
        colors_[state] = value;
        assigned_ |= 1u << state;
    }
    Changed();
}

void TcxButtonColors::SetAssignedColors(unsigned value) {
    // Only at design time and only for a different mask; a bit for a state whose colour is
    // clDefault is dropped, and a cleared bit resets its colour.
    if (!button_ || !button_->HasState(csDesigning) || value == assigned_) return;
    for (int s = cxbsDefault; s <= cxbsDisabled; ++s) {
        const unsigned bit = 1u << s;
        if (!(value & bit))
            colors_[s] = clDefault;
        else if (colors_[s] == clDefault)
            value &= ~bit;
    }
    assigned_ = value;
    Changed();
}

void TcxButtonColors::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxButtonColors*>(source);
    if (!other) {
        // A source that is not a button colour set goes to the base Assign.
        TPersistent::Assign(source);
        return;
    }
    std::copy(std::begin(other->colors_), std::end(other->colors_), std::begin(colors_));
    assigned_ = other->assigned_;
    Changed();
}

void TcxButtonColors::Changed() {
    if (button_) button_->Invalidate();
}

// ---- construction ----

TcxCustomButton::TcxCustomButton(TComponent* owner)
    : TButton(owner),
      controlCanvas_(std::make_unique<TCanvas>()),
      canvas_(std::make_unique<TcxCanvas>(controlCanvas_.get())),
      colors_(std::make_unique<TcxButtonColors>(this)),
      lookAndFeel_(std::make_unique<TcxLookAndFeel>(this)),
      glyph_(std::make_unique<TcxButtonGlyph>()) {
    // A glyph change, including a new picture or sub-image count, repaints the button.
    glyph_->OnChange = [this](TObject*) { Invalidate(); };
    lookAndFeel_->OnChanged = [this](TcxLookAndFeel*, TcxLookAndFeelValues) { LookAndFeelChanged(); };
    DoubleBuffered = true;
    ControlStyle |= csOpaque;
}

TcxCustomButton::~TcxCustomButton() {
    StopMouseTracking(this);
}

void TcxCustomButton::CreateParams(TCreateParams& params) {
    TButton::CreateParams(params);
    // Unless the system paints the button, it becomes owner-drawn, and its draw requests reach
    // DrawItem through CN_DRAWITEM in Dispatch.
    if (!IsDrawnBySystem()) params.style = (params.style & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

void TcxCustomButton::CreateWnd() {
    TButton::CreateWnd();
    // The image of the current enabled state is made as soon as the window exists, not on first
    // paint.
    glyph_->GetImageIndex(GetEnabled() ? cxbsNormal : cxbsDisabled);
}

void TcxCustomButton::DestroyWnd() {
    // A menu shown when the window goes away is closed up at once through Perform, so the shown
    // state is reset before the handle is gone.
    if (menuVisible_) Perform(CM_CLOSEUPPOPUPMENU);
    TButton::DestroyWnd();
}

void TcxCustomButton::Notification(TComponent* component, TOperation operation) {
    TButton::Notification(component, operation);
    if (operation != opRemove) return;
    // References to a menu being freed are dropped so the button never uses it afterwards.
    if (component == dropDownMenu_) dropDownMenu_ = nullptr;
    if (component == popupMenu_) SetPopupMenu(nullptr);
}

// ---- settings ----

void TcxCustomButton::SetLookAndFeel(TcxLookAndFeel* value) {
    lookAndFeel_->Assign(value);
}

void TcxCustomButton::SetButtonStyle(bool isDefault) {
    if (IsDrawnBySystem()) {
        TButton::SetButtonStyle(isDefault);
        return;
    }
    if (isDefault == isDefaultLook_) return;
    // The default look feeds the cxbsDefault state in GetButtonState.
    isDefaultLook_ = isDefault;
    Refresh();
}

void TcxCustomButton::ActionChange(TObject* sender, bool checkDefaults) {
    // self is checked after the base call; once it no longer refers to a live button nothing more
    // is done.
    TWeakLink<TcxCustomButton> self(this);
    TButton::ActionChange(sender, checkDefaults);
    auto* action = self ? dynamic_cast<TCustomAction*>(sender) : nullptr;
    // An action's image becomes the glyph only while the button has none of its own.
    if (!action || !GetGlyph()->Empty()) return;
    TCustomImageList* images = action->GetActionList() ? action->GetActionList()->GetImages() : nullptr;
    const int index = action->GetImageIndex();
    if (!images || index < 0 || index >= images->GetCount()) return;
    TBitmap image;
    image.SetSize(images->GetWidth(), images->GetHeight());
    // The image is drawn over a fuchsia fill, so the area the image leaves uncovered is fuchsia.
    image.GetCanvas()->GetBrush()->SetColor(clFuchsia);
    image.GetCanvas()->FillRect(Rect(0, 0, images->GetWidth(), images->GetHeight()));
    images->Draw(image.GetCanvas(), 0, 0, index, true);
    SetGlyph(&image);
}

void TcxCustomButton::SetGlyph(TBitmap* value) {
    glyph_->SetGlyph(value);
    Invalidate();
}

void TcxCustomButton::SetNumGlyphs(int value) {
    // More than 4 is clamped to 4; the glyph itself ignores 0.
    if (value > 4) value = 4;
    if (value == glyph_->GetNumGlyphs()) return;
    glyph_->SetNumGlyphs(value);
    Invalidate();
}

void TcxCustomButton::SetLayout(TButtonLayout value) {
    if (layout_ == value) return;
    layout_ = value;
    Invalidate();
}

void TcxCustomButton::SetMargin(int value) {
    // Values below -1 are ignored; -1 asks CalcLayout to work out the margin.
    if (margin_ == value || value < -1) return;
    margin_ = value;
    Invalidate();
}

void TcxCustomButton::SetSpacing(int value) {
    if (spacing_ == value) return;
    spacing_ = value;
    Invalidate();
}

void TcxCustomButton::SetWordWrap(bool value) {
    if (wordWrap_ == value) return;
    wordWrap_ = value;
    Invalidate();
}

void TcxCustomButton::SetKind(TcxButtonKind value) {
    if (kind_ == value) return;
    kind_ = value;
    // With a window already made, a new kind recreates it; without one, the kind takes effect when
    // the window is made.
    if (HandleAllocated()) RecreateWnd();
}

void TcxCustomButton::SetDropDownMenu(TPopupMenu* value) {
    if (dropDownMenu_ == value) return;
    if (dropDownMenu_) dropDownMenu_->RemoveFreeNotification(this);
    dropDownMenu_ = value;
    if (value) value->FreeNotification(this);
}

void TcxCustomButton::SetPopupMenu(TComponent* value) {
    // Anything other than a TPopupMenu or an IcxPopupMenuComponent is treated as null.
    if (!dynamic_cast<TPopupMenu*>(value) && !dynamic_cast<IcxPopupMenuComponent*>(value)) value = nullptr;
    if (popupMenu_ == value) return;
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = value;
    if (value) value->FreeNotification(this);
}

void TcxCustomButton::LookAndFeelChanged() {
    // With system painting the window is recreated so CreateParams runs again; otherwise a repaint
    // is enough.
    if (UseSystemPaint && HandleAllocated())
        RecreateWnd();
    else
        Invalidate();
}

// ---- painter, state and geometry ----

const TcxCustomLookAndFeelPainter* TcxCustomButton::GetLookAndFeelPainter() const {
    // A skin painter comes first; the Office 11 style paints buttons with the XP theme painter
    // where themes can draw buttons, else the standard painter, which is also used when no painter
    // is active.
    if (TcxLookAndFeelPainterClass skin = lookAndFeel_->GetSkinPainter()) return skin;
    TcxLookAndFeelPainterClass painter = lookAndFeel_->GetActivePainter();
    if (painter && painter->GetPaintStyle() == psOffice11)
        return CanUseThemeFor(tokButton) ? WinXPPainter() : TcxStandardLookAndFeelPainter::Instance();
    return painter ? painter : TcxStandardLookAndFeelPainter::Instance();
}

// Order of precedence: disabled, pressed, hot, default, normal. The drop-down kind looks pressed
// only while its menu shows; a pending drop-down clears the pressed look of the drop-down button's
// face.
TcxButtonState TcxCustomButton::GetButtonState() const {
    bool pressed = isPaintPressed_;
    if (kind_ == cxbkDropDown) pressed = menuVisible_;
    if (kind_ == cxbkDropDownButton && dropDownPending_) pressed = false;
    if (!GetEnabled()) return cxbsDisabled;
    if (pressed || menuVisible_) return cxbsPressed;
    if (isHot_) return cxbsHot;
    if (isFocusedLook_ || isDefaultLook_) return cxbsDefault;
    return cxbsNormal;
}

TRect TcxCustomButton::GetContentRect(TcxButtonState state) const {
    TRect r = GetClientRect();
    const int edge = GetLookAndFeelPainter()->GetButtonEdgeWidth(state);
    r = TRect{r.Left + edge, r.Top + edge, r.Right - edge, r.Bottom - edge};
    // The drop-down button's face ends 13 pixels before the right edge, leaving room for the arrow
    // part.
    if (kind_ == cxbkDropDownButton) r.Right -= kArrowIndent;
    return r;
}

TSize TcxCustomButton::CalcAutoSize() const {
    TcxScreenCanvas canvas;
    canvas.AssignFont(const_cast<TcxCustomButton*>(this)->GetFont());
    std::string caption = RemoveAccelChars(GetText());
    if (caption.empty()) caption = " ";
    // Example: a caption 60 wide with "R" 8 wide gives 60 + 24 = 84; a text height of 16 gives 16
    // * 14 / 8 = 28. An empty caption is measured as one space.
    return TSize{canvas.MeasureTextWidth(caption) + 3 * canvas.MeasureTextWidth("R"),
                 MulDiv(canvas.MeasureTextHeight("Wg"), 14, 8)};
}

bool TcxCustomButton::CanHotTrack() const {
    return !IsDrawnBySystem() && GetLookAndFeelPainter()->SupportsButtonHotTrack() && GetEnabled();
}

bool TcxCustomButton::IsInArrowPart(int x, int y) const {
    const TRect r = GetClientRect();
    // The arrow part is the rightmost 15 pixels across the full height.
    return x >= r.Right - kArrowPartWidth && x < r.Right && y >= r.Top && y < r.Bottom;
}

bool TcxCustomButton::IsUnderCursor() {
    TPoint p;
    // The cursor counts only when the window under it is this button's own, so a window covering
    // the button makes it false.
    return GetCursorPos(p) && WindowFromPoint(p) == GetHandle();
}

// ---- painting ----

void TcxCustomButton::DrawItem(const DRAWITEMSTRUCT& item) {
    if (HasState(csDestroying)) return;
    controlCanvas_->SetHandle(item.hDC);
    // A face press looks pressed unless a drop-down is pending, so a press on the arrow part does
    // not press the face.
    isPaintPressed_ = !dropDownPending_ && (item.itemState & ODS_SELECTED);
    // At design time a default button shows the focused look.
    isFocusedLook_ = (item.itemState & ODS_FOCUS) || (GetDefault() && IsDesigning());
    // The device context belongs to this draw request, so the canvas lets it go when painting
    // ends, whatever happens in Paint.
    TScopeGuard clearHandle{[&] { controlCanvas_->SetHandle(nullptr); }};
    Paint();
}

void TcxCustomButton::Paint() {
    if (IsDrawnBySystem()) return;
    TRect r = GetClientRect();
    const TcxCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    // Under a skin the parent's image is painted first so the skinned button's edges blend with
    // what lies behind it.
    if (lookAndFeel_->GetSkinPainter()) PaintParentImage(this, canvas_.get(), r, true);
    TRect arrow;
    if (kind_ == cxbkDropDownButton) {
        arrow = TRect{r.Right - kArrowPartWidth, r.Top, r.Right, r.Bottom};
        r.Right -= kArrowIndent;
    }
    const TcxButtonState state = GetButtonState();
    controlCanvas_->GetFont()->Assign(GetFont());
    TColor color = colors_->GetColor(state);
    controlCanvas_->GetFont()->SetColor(painter->GetButtonGlyphColor(state, controlCanvas_->GetFont()->GetColor()));
    // OnGetDrawParams may still change the background colour and the font before the face is
    // drawn.
    if (OnGetDrawParams) OnGetDrawParams(this, state, color, controlCanvas_->GetFont());
    // The face is drawn with no caption; the glyph's Draw paints the caption inside the clip
    // below.
    painter->DrawPushButton(canvas_.get(), r, "", state, true, color, controlCanvas_->GetFont()->GetColor());
    const int shift = state == cxbsPressed ? painter->GetPressedButtonShift() : 0;

    TcxRegion* savedClip = canvas_->CopyClipRegion(false);
    {
        TScopeGuard restoreClip{[&] { canvas_->ApplyClipRegion(savedClip, roSet, true, false); }};
        // The clip follows the actual state's edge width, while the layout uses the default
        // state's content rectangle, so glyph and caption keep their place from state to state and
        // only the press shift moves them.
        canvas_->ApplyClipRegion(TcxRegion::CreateFromRect(GetContentRect(state)), roSet, true, false);
        const unsigned biDi = GetBiDiMode() == bdLeftToRight ? 0u : unsigned(DT_RIGHT | DT_RTLREADING);
        glyph_->Draw(controlCanvas_.get(), GetContentRect(cxbsDefault), shift, GetText(), layout_, margin_,
                     spacing_, state, biDi, wordWrap_);
    }

    if (kind_ == cxbkDropDownButton) {
        // The arrow part is drawn as a second button in the same state, then the arrow over it.
        painter->DrawPushButton(canvas_.get(), arrow, "", state, true, color, controlCanvas_->GetFont()->GetColor());
        painter->DrawButtonArrowGlyph(canvas_.get(), arrow, state, arDown);
    }
    // No focus rectangle while the menu shows.
    if (Focused() && !menuVisible_) canvas_->PaintFocusRect(painter->GetButtonFocusBounds(canvas_.get(), r));
}

// ---- clicks, mouse and keys ----

void TcxCustomButton::Click() {
    if (kind_ == cxbkStandard) {
        TButton::Click();
        return;
    }
    // The drop-down kind opens its menu on a click unless the press before it has just closed the
    // menu.
    if (kind_ == cxbkDropDown && !menuVisible_) {
        if (!skipNextClick_) DropDown();
        skipNextClick_ = false;
        return;
    }
    // For the other kinds a click flagged by a press that closed the menu is swallowed; any other
    // click goes on to the base Click.
    if (skipNextClick_) {
        skipNextClick_ = false;
        return;
    }
    TButton::Click();
}

void TcxCustomButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && kind_ != cxbkStandard) {
        // A press while the menu shows closes the pressed look and flags the coming click so it
        // does not act.
        if (menuVisible_) {
            skipNextClick_ = true;
            menuVisible_ = false;
            isPaintPressed_ = false;
            Repaint();
        } else if (kind_ == cxbkDropDown || IsInArrowPart(x, y)) {
            DropDown();
        }
    }
    TButton::MouseDown(button, shift, x, y);
}

void TcxCustomButton::MouseMove(TShiftState shift, int x, int y) {
    TButton::MouseMove(shift, x, y);
    const TRect r = GetClientRect();
    // A move inside the button while nothing holds the capture sends the enter message itself when
    // the button is not yet hot.
    if (!isHot_ && CanHotTrack() && x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom && !GetCapture())
        Perform(CM_MOUSEENTER);
}

void TcxCustomButton::KeyDown(std::uint16_t& key, TShiftState shift) {
    // Alt or Shift with Up or Down opens the drop-down button's menu; the key is zeroed so nothing
    // else handles it.
    if (kind_ == cxbkDropDownButton && (key == VK_UP || key == VK_DOWN) && (shift & (ssAlt | ssShift))) {
        if (!menuVisible_) DropDown();
        key = 0;
        return;
    }
    TButton::KeyDown(key, shift);
}

void TcxCustomButton::MouseEnter() {
    if (IsDesigning() || isHot_ || !CanHotTrack() || GetCapture()) return;
    // Tracking covers the whole button; leaving it calls MouseTrackingLeft, which sends
    // CM_MOUSELEAVE.
    StartMouseTracking(this, TRect{0, 0, GetWidth(), GetHeight()}, this);
    isHot_ = true;
    Repaint();
}

void TcxCustomButton::MouseLeave() {
    if (IsDesigning()) return;
    StopMouseTracking(this);
    // Hot state is cleared only where hot tracking applies; the tracking is stopped in either
    // case.
    if (isHot_ && CanHotTrack()) {
        isHot_ = false;
        Invalidate();
    }
}

void TcxCustomButton::MouseTrackingLeft() {
    Perform(CM_MOUSELEAVE);
}

void TcxCustomButton::DoContextPopup(TPoint mousePos, bool& handled) {
    TButton::DoContextPopup(mousePos, handled);
    if (handled) return;
    // A context menu asked for from the keyboard arrives as (-1, -1) and opens at the button's top
    // left corner.
    const bool keyboard = mousePos.X == -1 && mousePos.Y == -1;
    const TPoint screen = ClientToScreen(keyboard ? TPoint{0, 0} : mousePos);
    handled = ShowPopupMenuAt(popupMenu_, screen.X, screen.Y);
}

void TcxCustomButton::WMContextMenu(TMessage& m) {
    // A message already answered is left alone.
    if (m.Result != 0) return;
    if (IsDesigning()) {
        TButton::WMContextMenu(m);
        return;
    }
    TPoint p{GetXLParam(m.LParam), GetYLParam(m.LParam)};
    if (p.X != -1 || p.Y != -1) {
        p = ScreenToClient(p);
        const TRect r = GetClientRect();
        // A click outside the client area is passed to the default handler and no popup menu is
        // shown for it.
        if (p.X < r.Left || p.X >= r.Right || p.Y < r.Top || p.Y >= r.Bottom) {
            DefaultHandler(m); // not ours: passed on as the window's own
            return;
        }
    }
    bool handled = false;
    DoContextPopup(p, handled);
    m.Result = handled ? 1 : 0;
    if (!handled) TButton::WMContextMenu(m);
}

// ---- the drop-down menu ----

void TcxCustomButton::DropDown() {
    // The pending flag is set on every call; only the posting is skipped while a request is
    // outstanding.
    dropDownPending_ = true;
    // A press posts the request and the click of its release would post a second one: one is enough.
    if (dropDownPosted_) return;
    dropDownPosted_ = true;
    PostMessage(GetHandle(), CM_DROPDOWNPOPUPMENU, 0, 0);
}

bool TcxCustomButton::DoDropDownMenuPopup(TPopupMenu*& popupMenu) {
    bool handled = false;
    if (OnDropDownMenuPopup) OnDropDownMenuPopup(this, popupMenu, handled);
    return handled;
}

bool TcxCustomButton::ShowPopupMenuAt(TComponent* menu, int x, int y) {
    return ShowPopupMenu(this, menu, x, y);
}

TPoint TcxCustomButton::GetMenuPosition(TPopupMenu* menu, TRect& workArea) const {
    int x = 0;
    // The menu's x is the button's left edge, middle or right edge by PopupAlignment, and its y
    // the bottom edge.
    if (PopupAlignment == paRight) x = GetWidth();
    if (PopupAlignment == paCenter) x = GetWidth() / 2;
    TPoint p = ClientToScreen(TPoint{x, GetHeight()});
    GetMonitorWorkArea(p, workArea);
    const int menuHeight = GetPopupMenuHeight(menu);
    // Example: a button 23 high with its bottom at 900, a menu 200 high and a work area ending at
    // 1000: 1100 does not fit, so y becomes 900 - 225 = 675 and the menu ends 2 pixels above the
    // button's top at 877.
    if (workArea.Bottom < p.Y + menuHeight) p.Y -= menuHeight + GetHeight() + 2; // open above the button
    return p;
}

void TcxCustomButton::DropDownPopupMenu() {
    // Cleared first, so the next DropDown posts a new request.
    dropDownPosted_ = false;
    if (kind_ == cxbkStandard) return;
    TPopupMenu* menu = dropDownMenu_;
    // The handler may swap the menu or handle the drop-down itself; either way, or with no menu,
    // nothing is shown.
    if (DoDropDownMenuPopup(menu) || !menu) return;
    menuVisible_ = true;
    Repaint();
    TRect workArea;
    const TPoint p = GetMenuPosition(menu, workArea);
    const TPopupAlignment saved = menu->Alignment;
    // At or past the work area's left edge the alignment becomes paRight, at or past its right
    // edge paLeft, otherwise PopupAlignment; the guard puts the menu's own alignment back after
    // Popup.
    menu->Alignment = p.X <= workArea.Left    ? paRight
                      : p.X >= workArea.Right ? paLeft
                                              : PopupAlignment;
    {
        menu->PopupComponent = this;
        TScopeGuard restoreAlignment{[&] { menu->Alignment = saved; }};
        menu->Popup(p.X, p.Y);
    }
    // The close-up is posted after Popup returns and handled through CM_CLOSEUPPOPUPMENU.
    PostMessage(GetHandle(), CM_CLOSEUPPOPUPMENU, 0, 0);
}

void TcxCustomButton::CloseUpPopupMenu() {
    // The mouse may have moved while the menu showed, so the hot state is read again from the
    // cursor.
    isHot_ = CanHotTrack() && IsUnderCursor();
    menuVisible_ = false;
    Repaint();
    dropDownPending_ = false;
}

// ---- messages ----

void TcxCustomButton::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CN_DRAWITEM:
        // Owner-draw requests are painted here and answered as handled.
        if (auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam)) DrawItem(*item);
        m.Result = 1;
        return;
    // The background is never erased separately; Paint draws the whole face.
    case WM_ERASEBKGND: m.Result = 1; return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
        // A key that is the popup menu's shortcut is consumed before the button sees it.
        if (IsPopupMenuShortCut(popupMenu_, m)) {
            m.Result = 1;
            return;
        }
        TButton::Dispatch(m);
        return;
    case CM_DROPDOWNPOPUPMENU: DropDownPopupMenu(); return;
    case CM_CLOSEUPPOPUPMENU: CloseUpPopupMenu(); return;
    case CM_MOUSEENTER:
        TButton::Dispatch(m);
        MouseEnter();
        return;
    case CM_MOUSELEAVE:
        TButton::Dispatch(m);
        MouseLeave();
        return;
    case WM_CAPTURECHANGED:
        TButton::Dispatch(m);
        // A change of capture can leave the hot state stale, so it is read again from the cursor.
        if (!IsDesigning()) isHot_ = CanHotTrack() && IsUnderCursor();
        return;
    case CM_ENABLEDCHANGED:
        TButton::Dispatch(m);
        // A disabled button is never hot.
        if (!GetEnabled()) isHot_ = false;
        Invalidate();
        return;
    case CM_FONTCHANGED:
        TButton::Dispatch(m);
        Invalidate();
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A press in the arrow part marks the drop-down pending before the base handler presses
        // the button, so the face is painted unpressed.
        if (kind_ == cxbkDropDownButton && IsInArrowPart(GetXLParam(m.LParam), GetYLParam(m.LParam)))
            dropDownPending_ = true;
        // A double click is handled as a plain press, so a quick second click presses the button
        // too.
        m.Msg = WM_LBUTTONDOWN;
        TButton::Dispatch(m);
        return;
    case WM_LBUTTONUP:
        // A release ends any pending drop-down before the base handler runs.
        dropDownPending_ = false;
        TButton::Dispatch(m);
        return;
    default: TButton::Dispatch(m);
    }
}

} // namespace zorvy
