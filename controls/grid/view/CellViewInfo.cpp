// The abstract cell: parameters, placement, cached rectangles, borders, text metrics, state with
// mouse tracking and capture, drop-down ownership, hit tests and the painting entry.
#include "controls/grid/view/CellViewInfo.h"

#include "controls/foundation/control/Control.h"
#include "controls/grid/view/CellPainter.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>

namespace zorvy {

// destroying_ is set before anything else. A drop-down is released only when it is open and owned
// by this cell. The state is cleared directly, so StateChanged neither invalidates nor shows
// anything during destruction.
TcxCustomGridCellViewInfo::~TcxCustomGridCellViewInfo() {
    destroying_ = true;
    if (hitTest_) hitTest_->SetViewInfo(nullptr);
    if (TcxCustomGridPopup* popup = GetDropDownWindow())
        if (popup->IsOpen() && popup->GetGridOwner() == this) popup->SetGridOwner(nullptr);
    SetMouseCapture(false);
    state_ = gcsNone;
    StopMouseTracking(this);
}

// A new cell can take over an open drop-down that has no owner; the destructor clears the owner of
// one it held. The state is set to pressed directly, so the already open popup is not shown again.
void TcxCustomGridCellViewInfo::AfterConstruction() {
    if (!CanAdoptDropDownWindow() || ClosePopupOnOwnerRemoval()) return;
    TcxCustomGridPopup* popup = GetDropDownWindow();
    if (popup && popup->IsOpen() && IsDropDownWindowFree()) {
        popup->SetGridOwner(this);
        state_ = gcsPressed;
    }
}

// ---- state ----

void TcxCustomGridCellViewInfo::SetState(TcxCustomGridCellState value) {
    // Setting the same state does nothing. BeforeStateChange runs while the old state is still
    // current, and StateChanged receives the previous value.
    if (state_ == value) return;
    const TcxCustomGridCellState prev = state_;
    BeforeStateChange();
    state_ = value;
    StateChanged(prev);
}

// Only hot and pressed have their own button look; every other state maps to normal.
TcxButtonState TcxCustomGridCellViewInfo::GetButtonState() const {
    switch (GetState()) {
    case gcsHot:
        return cxbsHot;
    case gcsPressed:
        return cxbsPressed;
    default:
        return cxbsNormal;
    }
}

// Hot starts mouse tracking over Bounds, and none stops it. Pressed takes the capture when
// CaptureMouseOnPress allows, and opens the drop-down if the cell has one.
void TcxCustomGridCellViewInfo::StateChanged(TcxCustomGridCellState) {
    if (InvalidateOnStateChange()) Invalidate();
    if (state_ == gcsNone) {
        StopMouseTracking(this);
    } else if (state_ == gcsHot) {
        if (TcxControl* control = GetControl()) StartMouseTracking(control, Bounds, this);
    }
    if (CaptureMouseOnPress() && state_ == gcsPressed) SetMouseCapture(true);
    if (state_ == gcsPressed && HasDropDownWindow()) ShowDropDownWindow();
}

void TcxCustomGridCellViewInfo::CaptureLost() {
    SetState(gcsNone);
}

void TcxCustomGridCellViewInfo::MouseLeave() {
    // While this cell holds the capture, leaving is ignored. A pressed cell with a drop-down stays
    // pressed.
    if (GetMouseCapture()) return;
    if (state_ == gcsHot || (state_ == gcsPressed && !HasDropDownWindow())) SetState(gcsNone);
}

bool TcxCustomGridCellViewInfo::PtInCaller(TPoint p) {
    return PtInCellBounds(p);
}

bool TcxCustomGridCellViewInfo::GetMouseCapture() {
    TcxControl* control = GetControl();
    // With no control, the capture is never held.
    return control && control->GetMouseCaptureObject() == this;
}

void TcxCustomGridCellViewInfo::SetMouseCapture(bool value) {
    TcxControl* control = GetControl();
    // Does nothing without a control or when the capture already matches value.
    if (!control || value == GetMouseCapture()) return;
    control->SetMouseCaptureObject(value ? this : nullptr);
}

// ---- drop-down window ----

void TcxCustomGridCellViewInfo::ShowDropDownWindow() {
    TcxCustomGridPopup* popup = GetDropDownWindow();
    // A missing popup, or one already open for this cell, is left alone. Otherwise the owner is
    // set before Popup.
    if (!popup || (popup->IsOpen() && popup->GetGridOwner() == this)) return;
    popup->SetGridOwner(this);
    popup->Popup();
}

bool TcxCustomGridCellViewInfo::IsDropDownWindowFree() {
    TcxCustomGridPopup* popup = GetDropDownWindow();
    // Free means the popup exists and has no owner.
    return popup && !popup->GetGridOwner();
}

// ---- parameters and placement ----

void TcxCustomGridCellViewInfo::EnsureCalculated() {
    // The re-entrance flag stops CalculateParams from recursing into itself. The guard marks the
    // parameters calculated even if CalculateParams raises, so a failed calculation is not
    // retried.
    if (parametersCalculated_ || calculatingParams_) return;
    calculatingParams_ = true;
    TScopeGuard endCalculating{[this] {
        calculatingParams_ = false;
        parametersCalculated_ = true;
    }};
    CalculateParams();
}

void TcxCustomGridCellViewInfo::CalculateParams() {
    alignmentHorz_ = CalculateAlignmentHorz();
    alignmentVert_ = CalculateAlignmentVert();
    GetViewParams(ViewParams);
    Borders = CalculateBorders();
    Text = CalculateText();
    multiLine_ = CalculateMultiLine();
    multiLinePainting_ = CalculateMultiLinePainting();
    // The width is computed after the alignments, view params, borders, text and line modes are
    // set.
    SetWidth(CalculateWidth());
}

void TcxCustomGridCellViewInfo::Calculate(int left, int top, int width, int height) {
    EnsureCalculated();
    // A width or height of -1 asks the cell to compute it. New bounds drop the cached content and
    // text-area rectangles.
    if (width == -1) width = CalculateWidth();
    if (height == -1) height = CalculateHeight();
    Bounds = TRect{left, top, left + width, top + height};
    ResetCachedBounds(Bounds);
    calculated_ = true;
}

void TcxCustomGridCellViewInfo::CalculateFromBounds(const TRect& r) {
    // A negative extent becomes 0. For example, {10,5,4,9} gives width 0 and height 4.
    Calculate(r.Left, r.Top, std::max(0, r.Right - r.Left), std::max(0, r.Bottom - r.Top));
}

void TcxCustomGridCellViewInfo::Recalculate() {
    BeforeRecalculation();
    CalculateFromBounds(Bounds);
}

void TcxCustomGridCellViewInfo::RecalculateAndInvalidate() {
    Recalculate();
    Invalidate();
}

void TcxCustomGridCellViewInfo::Offset(int dx, int dy) {
    DoOffset(dx, dy);
    state_ = gcsNone;
    MouseLeave();
}

void TcxCustomGridCellViewInfo::DoOffset(int dx, int dy) {
    OffsetRect(Bounds, dx, dy);
    // Empty caches stay empty, so they are later computed from the moved Bounds.
    if (!IsRectEmpty(contentBounds_)) OffsetRect(contentBounds_, dx, dy);
    if (!IsRectEmpty(textAreaBounds_)) OffsetRect(textAreaBounds_, dx, dy);
}

void TcxCustomGridCellViewInfo::ResetCachedBounds(const TRect&) {
    contentBounds_ = TRect{};
    textAreaBounds_ = TRect{};
}

// ---- rectangles ----

TRect TcxCustomGridCellViewInfo::GetContentBounds() {
    // The rectangle is computed on first use. An empty result is recomputed on every call.
    if (IsRectEmpty(contentBounds_)) contentBounds_ = CalculateContentBounds();
    return contentBounds_;
}

TRect TcxCustomGridCellViewInfo::GetTextAreaBounds() {
    if (IsRectEmpty(textAreaBounds_)) textAreaBounds_ = CalculateTextAreaBounds();
    return textAreaBounds_;
}

TRect TcxCustomGridCellViewInfo::CalculateContentBounds() {
    TRect r = Bounds;
    r.Left += GetBorderWidth(bLeft);
    r.Top += GetBorderWidth(bTop);
    r.Right -= GetBorderWidth(bRight);
    r.Bottom -= GetBorderWidth(bBottom);
    return r;
}

int TcxCustomGridCellViewInfo::GetBorderWidth(TcxBorder side) {
    return (Borders & cxBorder(side)) ? GetSideBorderWidth(side) : 0;
}

// Example: Bounds {0,0,100,20} with left and bottom borders 1 wide gives content {1,0,100,19}. The
// left border {0,0,1,19} grows to {0,0,1,20} over the corner; the bottom border is {1,19,100,20}.
TRect TcxCustomGridCellViewInfo::GetBorderBounds(TcxBorder side) {
    TRect r = GetContentBounds();
    const int width = GetBorderWidth(side);
    switch (side) {
    case bLeft:
        r.Right = r.Left;
        r.Left -= width;
        break;
    case bTop:
        r.Bottom = r.Top;
        r.Top -= width;
        break;
    case bRight:
        r.Left = r.Right;
        r.Right += width;
        break;
    case bBottom:
        r.Top = r.Bottom;
        r.Bottom += width;
        break;
    }
    // Vertical borders cover the corners.
    if (side == bLeft || side == bRight) {
        if (Borders & cxBorder(bTop)) r.Top -= GetBorderWidth(bTop);
        if (Borders & cxBorder(bBottom)) r.Bottom += GetBorderWidth(bBottom);
    }
    return r;
}

TRect TcxCustomGridCellViewInfo::GetDesignSelectionBounds() {
    TRect r = Bounds;
    InflateRect(r, -1, -1);
    return r;
}

int TcxCustomGridCellViewInfo::GetTextAreaHeight() {
    const TRect r = GetTextAreaBounds();
    return r.Bottom - r.Top;
}

int TcxCustomGridCellViewInfo::GetTextAreaWidth() {
    const TRect r = GetTextAreaBounds();
    return r.Right - r.Left;
}

int TcxCustomGridCellViewInfo::GetWidthWithBorders() {
    // The 4 matches the 2-pixel inset GetTextBounds takes on each side.
    return GetBorderWidth(bLeft) + GetTextWidth() + 4 + GetBorderWidth(bRight);
}

bool TcxCustomGridCellViewInfo::PtInCellBounds(TPoint p) {
    const TRect clip = GetClipBounds();
    // An empty clip means the point is tested against Bounds alone. Otherwise it must lie inside
    // both Bounds and the clip.
    if (IsRectEmpty(clip)) return PtInRect(Bounds, p);
    TRect r;
    return IntersectRect(r, Bounds, clip) && PtInRect(r, p);
}

// ---- text ----

TRect TcxCustomGridCellViewInfo::GetTextBounds() {
    TRect r = GetTextAreaBounds();
    InflateRect(r, -2, -2);
    return r;
}

int TcxCustomGridCellViewInfo::GetTextAttributes(bool forPainting) {
    static constexpr int horz[] = {ctfAlignLeft, ctfAlignRight, ctfAlignHCenter};
    static constexpr int vert[] = {ctfAlignTop, ctfAlignBottom, ctfAlignVCenter};
    // The flags are built by indexing the tables with the alignment values and summing. Painting
    // uses multiLinePainting_; measuring uses multiLine_.
    int flags = horz[alignmentHorz_] + vert[alignmentVert_];
    const bool wordBreak = forPainting ? multiLinePainting_ : multiLine_;
    flags += wordBreak ? ctfWordBreak : ctfSingleLine;
    if (ShowEndEllipsis()) flags += ctfShowEndEllipsis;
    return flags;
}

void TcxCustomGridCellViewInfo::MeasureText(TRect& r, int flags, int fontAngle) {
    TcxCanvas* canvas = GetCanvas();
    // Without a canvas the measurement is an empty rectangle, so widths and heights come out as 0.
    if (!canvas) {
        r = TRect{};
        return;
    }
    canvas->AssignFont(ViewParams.Font ? ViewParams.Font : canvas->CurrentFont());
    if (fontAngle) canvas->SetFontAngle(fontAngle);
    canvas->MeasureTextRect(GetText(), r, flags);
    if (fontAngle) canvas->SetFontAngle(0);
}

int TcxCustomGridCellViewInfo::GetTextWidth(int fontAngle) {
    EnsureCalculated();
    TRect r{0, 0, 0x3FFFFFFF, 0x3FFFFFFF};
    // The text is measured left-aligned in a rectangle far larger than any text, so the result is
    // the text's own width.
    const int flags = (GetTextAttributes(false) & ~(ctfAlignRight | ctfAlignHCenter | ctfAlignVCenter)) | ctfAlignLeft;
    MeasureText(r, flags, fontAngle);
    return r.Right - r.Left;
}

int TcxCustomGridCellViewInfo::GetTextHeight(int fontAngle) {
    EnsureCalculated();
    TRect r = GetTextBounds();
    // The text is measured top-aligned inside the real text bounds, so word breaks follow the
    // cell's width.
    const int flags = (GetTextAttributes(false) & ~(ctfAlignBottom | ctfAlignVCenter)) | ctfAlignTop;
    MeasureText(r, flags, fontAngle);
    return r.Bottom - r.Top;
}

void TcxCustomGridCellViewInfo::GetAlignedTextBounds(bool horz, bool vert, TRect& r) {
    r = GetTextBounds();
    if (horz) {
        const int width = GetTextWidth();
        // When multi-line painting and text wider than the bounds, the full width is kept.
        // Centring example: bounds 10..110 with width 40 give Left 40 and Right 80.
        if (!(multiLinePainting_ && width > r.Right - r.Left)) {
            switch (alignmentHorz_) {
            case taLeftJustify:
                r.Right = r.Left + width;
                break;
            case taRightJustify:
                r.Left = r.Right - width;
                break;
            case taCenter:
                r.Left = (r.Left + r.Right - width) / 2;
                r.Right = r.Left + width;
                break;
            }
        }
    }
    if (vert) {
        const int height = GetTextHeight();
        switch (alignmentVert_) {
        case vaTop:
            r.Bottom = r.Top + height;
            break;
        case vaBottom:
            r.Top = r.Bottom - height;
            break;
        case vaCenter:
            r.Top = (r.Top + r.Bottom - height) / 2;
            r.Bottom = r.Top + height;
            break;
        }
    }
}

int TcxCustomGridCellViewInfo::GetHeightForText(TcxCustomGridViewInfo* viewInfo, int extra) {
    EnsureCalculated();
    // One line of text is as high as the font makes it, whatever the text.
    const int textHeight = multiLine_ || !viewInfo ? GetTextHeight() : viewInfo->GetTextHeight(ViewParams.Font);
    return CalculateHeightForTextHeight(textHeight) + extra;
}

// ---- custom draw ----

void TcxCustomGridCellViewInfo::BeforeCustomDraw(TcxCanvas* canvas) {
    // The params go to the canvas for the handler. AfterCustomDraw copies back what the handler
    // changed when it left the drawing to the default code, and Paint then restores the saved
    // params.
    canvas->ApplyViewParams(ViewParams);
}

void TcxCustomGridCellViewInfo::AfterCustomDraw(TcxCanvas* canvas) {
    ViewParams.Color = canvas->CurrentBrush()->GetColor();
    ViewParams.Font = canvas->CurrentFont();
    ViewParams.TextColor = canvas->CurrentFont()->GetColor();
}

bool TcxCustomGridCellViewInfo::CustomDraw(TcxCanvas* canvas) {
    // Returns false with no handler, so the default drawing runs.
    if (!HasCustomDraw()) return false;
    BeforeCustomDraw(canvas);
    const bool drawn = DoCustomDraw(canvas);
    if (!drawn) AfterCustomDraw(canvas);
    return drawn;
}

bool TcxCustomGridCellViewInfo::CustomDrawBackground(TcxCanvas* canvas) {
    if (!HasCustomDrawBackground()) return false;
    BeforeCustomDraw(canvas);
    const bool drawn = DoCustomDrawBackground(canvas);
    if (!drawn) AfterCustomDraw(canvas);
    return drawn;
}

// ---- hit tests and mouse ----

TcxCustomGridHitTest* TcxCustomGridCellViewInfo::GetHitTest(TPoint p) {
    // Returns null when the cell is hidden from hit tests, does not contain p, or has no hit-test
    // class.
    if (!GetVisibleForHitTest() || !HasPoint(p)) return nullptr;
    const TMetaClass* cls = GetHitTestClass();
    if (!cls) return nullptr;
    TcxCustomGridHitTest* hitTest = TcxCustomGridHitTest::GetInstance(cls, p);
    InitHitTest(hitTest);
    return hitTest;
}

bool TcxCustomGridCellViewInfo::IsHitTestOwn(TcxCustomGridHitTest* hitTest) {
    const TMetaClass* cls = GetHitTestClass();
    // A hit test counts as this cell's when it inherits from the cell's hit-test class.
    return hitTest && cls && hitTest->InheritsFrom(cls);
}

void TcxCustomGridCellViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    hitTest->SetViewInfo(this);
}

void TcxCustomGridCellViewInfo::DoInvalidate() {
    if (TcxControl* control = GetControl()) control->InvalidateArea(Bounds, false);
}

bool TcxCustomGridCellViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, TMouseButton button, TShiftState) {
    // Only the left button on a pressable cell, with its own hit test, is handled. With a
    // drop-down, hot and pressed toggle and none stays none. Without one, the cell becomes
    // pressed.
    if (button != mbLeft || !CanPress() || !IsHitTestOwn(hitTest)) return false;
    if (HasDropDownWindow()) {
        if (state_ == gcsHot)
            SetState(gcsPressed);
        else if (state_ == gcsPressed)
            SetState(gcsHot);
    } else {
        SetState(gcsPressed);
    }
    return true;
}

bool TcxCustomGridCellViewInfo::MouseMove(TcxCustomGridHitTest* hitTest, TShiftState) {
    if (!CanPress()) return false;
    const bool own = IsHitTestOwn(hitTest);
    // A pressed cell with a drop-down keeps its state. Without a drop-down, the capture decides:
    // dragging out of a captured cell shows hot, and coming back shows pressed.
    if (HasDropDownWindow()) {
        if (state_ != gcsPressed) SetState(own ? gcsHot : gcsNone);
    } else if (own) {
        SetState(GetMouseCapture() ? gcsPressed : gcsHot);
    } else {
        SetState(GetMouseCapture() ? gcsHot : gcsNone);
    }
    return true;
}

bool TcxCustomGridCellViewInfo::MouseUp(TcxCustomGridHitTest*, TMouseButton button, TShiftState) {
    // Cells with a drop-down ignore release. Otherwise the state is cleared before Click, and only
    // a pressed cell clicks.
    if (button != mbLeft || HasDropDownWindow()) return false;
    const bool wasPressed = state_ == gcsPressed;
    SetState(gcsNone);
    if (wasPressed) Click();
    return wasPressed;
}

// ---- painting ----

TcxCustomGridCellPainterClass TcxCustomGridCellViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxCustomGridCellPainter>();
}

void TcxCustomGridCellViewInfo::Paint(TcxCanvas* canvas) {
    if (!GetVisibleForPainting()) return;
    TcxCustomGridCellPainterClass painterClass = GetPainterClass();
    if (!painterClass) return;
    // A null canvas falls back to the cell's own canvas. The painter is destroyed as soon as
    // PaintAll returns.
    std::unique_ptr<TcxCustomGridCellPainter> painter(painterClass(canvas ? canvas : GetCanvas(), this));
    painter->PaintAll();
}

} // namespace zorvy
