/*
 * Declares the paint state of an editor as a view-info type built on the container view info.
 * Public fields hold the computed rectangles, colours and flags, and Buttons owns one button view
 * info per entry through unique_ptr, so shrinking or clearing the vector frees them. Painting is
 * split into overridable steps: the whole paint, frame and background, all buttons, and then, for
 * each button, a border chosen by look, a background and the content. Six optional std::function
 * handlers let an owner take over the drawing of the background or of button parts, adjust a
 * button's state, or receive a paint call. A further group of methods copies, shifts or compares
 * against a previous view info so that only the differences are invalidated.
 */
#pragma once
// TcxCustomEditViewInfo: the computed paint state of one editor or grid cell (rectangles, colours,
// state, one TcxEditButtonViewInfo per visible button). It paints background, border and buttons,
// answers which button lies under a point and invalidates only what differs from a previous one.
#include "controls/editors/framework/EditButtons.h"
#include "controls/foundation/containers/ContainerViewInfo.h"
#include "controls/foundation/painters/Painter.h"
#include "platform/classlib/Controls.h"

#include <functional>
#include <memory>
#include <vector>

namespace zorvy {

class TcxContainer;
class TcxCustomEditProperties;
// Declared ahead so the handler aliases below can take a sender of this type before the class
// itself is defined.
class TcxCustomEditViewInfo;

// Each draw handler answers true when it drew the element itself (a nil canvas only asks).
using TcxEditDrawBackgroundEvent = std::function<bool(TcxCustomEditViewInfo* sender, TcxCanvas* canvas)>;
using TcxEditDrawButtonEvent = std::function<bool(TcxCustomEditViewInfo* sender, TcxCanvas* canvas, int index)>;
using TcxEditDrawButtonBackgroundEvent =
    std::function<bool(TcxCustomEditViewInfo* sender, TcxCanvas* canvas, const TRect& r, int index)>;
using TcxEditDrawButtonBorderEvent = std::function<bool(TcxCustomEditViewInfo* sender, TcxCanvas* canvas, int index,
                                                        TRect& backgroundRect, TRect& contentRect)>;
using TcxEditButtonStateEvent = std::function<void(TcxCustomEditViewInfo* sender, int index, TcxEditButtonState& state)>;
using TcxEditPaintEvent = std::function<void(TcxCustomEditViewInfo* sender, TcxCanvas* canvas)>;

// How the background of an editor is painted.
enum class TcxEditBackgroundKind { bkCustom, bkContainer, bkNone, bkSolid, bkParentImage, bkParentBackground };

class TcxCustomEditViewInfo : public TcxContainerViewInfo {
    ZORVY_CLASS(TcxCustomEditViewInfo, TcxContainerViewInfo)
  public:
    TcxCustomEditViewInfo() = default;
    // Buttons are dropped through SetButtonCount(0), the same path that shrinks the list at any
    // other time, rather than only by the vector's own destruction.
    ~TcxCustomEditViewInfo() override { SetButtonCount(0); }

    // ---- painting ----
    TcxContainerBorderStyle GetBorderStyleToPaint() const override { return TcxContainerBorderStyle(EditBorderStyle); }
    void PaintFrameAndBackground(TcxCanvas* canvas) override;
    void PaintTo(TcxCanvas* canvas) override;
    void PaintAllButtons(TcxCanvas* canvas);
    bool DrawInplaceBackground(TcxCanvas* canvas);
    bool DrawInplaceBackgroundAt(TcxCanvas* canvas, TPoint p);
    // Button groups call this once per button, passing the button bounds as r, their see-through
    // test as keepInner and the glyph rectangle as inner.
    void DrawEditBackground(TcxCanvas* canvas, const TRect& r, bool keepInner, const TRect& inner);
    TcxEditBackgroundKind GetBackgroundKind() const;
    bool HasSeeThroughBackground() const;
    virtual void PaintButton(TcxCanvas* canvas, int index);
    virtual void PaintButtonClipped(TcxCanvas* canvas, int index);
    // The rectangles and colours are passed by reference so the border step can hand back narrowed
    // rectangles and the pen and fill colours that the background and content steps then take.
    virtual void DrawButtonBorder(TcxCanvas* canvas, int index, TRect& backgroundRect, TRect& contentRect,
                                  TColor& penColor, TColor& fillColor);
    virtual void Draw3DButtonBorder(TcxCanvas* canvas, TcxEditButtonViewInfo* button, TRect& backgroundRect,
                                    TRect& contentRect, TColor& penColor, TColor& fillColor);
    virtual void DrawFlatButtonBorder(TcxCanvas* canvas, TcxEditButtonViewInfo* button, TRect& backgroundRect,
                                      TRect& contentRect, TColor& penColor, TColor& fillColor);
    virtual void DrawHotFlatButtonBorder(TcxCanvas* canvas, TcxEditButtonViewInfo* button, TRect& backgroundRect,
                                         TRect& contentRect, TColor& penColor, TColor& fillColor);
    virtual void DrawSimpleButtonBorder(TcxCanvas* canvas, TcxEditButtonViewInfo* button, TRect& backgroundRect,
                                        TRect& contentRect, TColor& penColor, TColor& fillColor);
    // One routine serves both looks; office11 selects the Office 11 variant, as it does in
    // UltraFlatButtonFillColor.
    virtual void DrawUltraFlatButtonBorder(TcxCanvas* canvas, TcxEditButtonViewInfo* button, TRect& backgroundRect,
                                           TRect& contentRect, TColor& penColor, TColor& fillColor, bool office11);
    // The face of an ultra-flat or Office 11 button in its state.
    static TColor UltraFlatButtonFillColor(const TcxEditButtonViewInfo* button, bool office11);
    virtual void DrawThemedButtonBorder(TcxCanvas* canvas, TcxEditButtonViewInfo* button, TRect& backgroundRect,
                                        TRect& contentRect, TColor& penColor, TColor& fillColor);
    virtual void DrawThemedButtonBackground(TcxCanvas* canvas, TcxEditButtonViewInfo* button, const TRect& r);
    virtual void DrawButtonBackground(TcxCanvas* canvas, TcxEditButtonViewInfo* button, const TRect& r,
                                      TColor fillColor);
    // Whether the button's background is one fill of its fill colour: no handler, theme or gradient.
    bool FillsButtonBackgroundPlainly(const TcxEditButtonViewInfo* button) const;
    virtual void DrawButtonContent(TcxCanvas* canvas, int index, const TRect& contentRect, TColor penColor,
                                   TColor fillColor, bool pressed);
    virtual void PrepareTextFont(TFont*) {}

    // ---- questions ----
    virtual bool RedrawsOnContainerStateChange() const { return true; }
    virtual bool HasHotButton() const;
    virtual bool IsPointOnButton(TPoint p) const;
    virtual bool NeedsHint(TcxCanvas* canvas, TPoint p, std::string& hintText);
    // By default no point in a rectangle needs a hint, and the text is emptied so a caller never
    // reads a stale one.
    virtual bool NeedsHintInRect(TcxCanvas*, TPoint, const TRect&, std::string& hintText) {
        hintText.clear();
        return false;
    }
    bool HasCustomBackgroundHandler();
    bool HasCustomButtonDrawing(int index);

    // ---- comparing with a previous view info ----
    void AssignFrom(TcxContainerViewInfo* source) override;
    TcxRegion* GetUpdateRegionAgainst(TcxContainerViewInfo* previous) override;
    void ShiftBy(int dx, int dy) override;
    virtual bool RepaintDifferences(TWinControl* control, TcxCustomEditViewInfo* previous);
    // True when something was invalidated.
    virtual bool RepaintDifferencesInRect(TWinControl* control, const TRect& keep, TcxCustomEditViewInfo* previous);

    // ---- buttons ----
    virtual const TMetaClass* GetButtonViewInfoClass() const { return TcxEditButtonViewInfo::StaticClass(); }
    // Button-group layout calls this with the item count before filling any button, so ButtonCount
    // matches the items for the rest of that layout.
    void SetButtonCount(int count);
    int ButtonCount() const { return static_cast<int>(Buttons.size()); }
    // No range check: index must lie in 0..ButtonCount()-1, and the pointer stays owned by
    // Buttons.
    TcxEditButtonViewInfo* Button(int index) const { return Buttons[index].get(); }

    // An empty std::function means there is no handler for that part.
    TcxEditDrawBackgroundEvent DrawBackgroundHandler;
    TcxEditDrawButtonEvent DrawButtonHandler;
    TcxEditDrawButtonBackgroundEvent DrawButtonBackgroundHandler;
    TcxEditDrawButtonBorderEvent DrawButtonBorderHandler;
    TcxEditButtonStateEvent ButtonStateHandler;
    TcxEditPaintEvent PaintHandler;

    TcxContainer* Edit = nullptr;
    TRect BorderExtent{};
    TcxEditBorderStyle EditBorderStyle = TcxEditBorderStyle::ebsNone;
    // Owns each button view info, and removing an entry frees it, so a pointer taken from Button()
    // must not be kept across a resize.
    std::vector<std::unique_ptr<TcxEditButtonViewInfo>> Buttons;
    TcxCustomEditProperties* Properties = nullptr;
    bool Enabled = true;
    bool Focused = false;
    TFont* Font = nullptr;
    bool EraseBackground = false;
    bool HasInplaceExtent = false;
    bool HasInnerEdit = false;
    bool CaptionFontPrepared = false;
    int BorderHotTrack = 0;
    TRect InnerEditRect{};
    // Button-group state computation sets this together with PressedButton when it finds a pressed
    // button, and clears it at the start of each pass.
    bool IsButtonReallyPressed = false;
    bool HasInnerControl = false;
    bool PaintsThroughProvider = false;
    bool Designing = false;
    bool Inplace = false;
    bool Selected = false;
    int Left = 0;
    int Top = 0;
    int PaintOptions = 0;
    TcxEditPopupBorderStyle PopupBorderStyle = epbsDefault;
    // Index of the pressed button, or -1 for none. Button-group state computation resets this and
    // HotButton to -1 before every pass.
    int PressedButton = -1;
    int HotButton = -1;
    TRect ShadowRect{};
    TColor TextColor = clWindowText;
    bool Transparent = false;
    bool HasContentOffsets = false;
    HWND WindowHandle = 0;
    TcxLookAndFeelPainterClass SkinPainter = nullptr;

  private:
    bool paintingButtons_ = false;
};

} // namespace zorvy
