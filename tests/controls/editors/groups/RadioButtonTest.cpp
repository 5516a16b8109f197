// A standalone radio button: where its mark sits, the mouse state (pressed while held over it, hot when
// dragged off), the disabled caption drawn grey and embossed, the focus rectangle only around a caption,
// and a transparent button showing its parent's picture; the look against a committed golden image
// (golden/RadioButtons.png; ZORVY_UPDATE_GOLDEN=1 rewrites it).
#include "controls/editors/groups/RadioButton.h"

#include "controls/foundation/lookandfeel/LookAndFeel.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/gdi/ImageCodecs.h"
#include "tests/controls/editors/EditorsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace zorvy::test {
namespace {

// A parent whose picture is red and yellow stripes 4 pixels wide.
class TStripes : public TCustomControl {
    ZORVY_CLASS(TStripes, TCustomControl)
  public:
    using TCustomControl::TCustomControl;

  protected:
    // Paint fills 4-pixel columns by the parity of x / 4: x 0 to 3 red, 4 to 7 yellow, 8 to 11
    // red, and so on across the width.
    void Paint() override {
        for (int x = 0; x < GetWidth(); x += 4) {
            GetCanvas()->GetBrush()->SetColor((x / 4) % 2 ? clYellow : clRed);
            GetCanvas()->FillRect(TRect{x, 0, x + 4, GetHeight()});
        }
    }
};

// Each test gets a 260 x 150 form holding a plain edit first in tab order, so focus can be parked
// away from the buttons under test.
class RadioButtonTest : public EditorsTest {
  protected:
    RadioButtonTest() {
        form = NewForm(260, 150);
        // Show gives the focus to this edit; since focusing a radio button checks it, no button
        // starts focused, checked or with a focus rectangle.
        sink = new TEdit(form);
        sink->SetParent(form);
        sink->SetBounds(140, 120, 100, 21);
        sink->SetTabOrder(0);
    }
    // Standard look and feel without native style makes the mark come from the painter that
    // MarkSize reads, and keeps the colours to the plain system palette the counts compare
    // against.
    TcxRadioButton* Add(TWinControl* parent, const std::string& caption, int left, int top, int width = 110) {
        auto* b = new TcxRadioButton(form);
        b->SetParent(parent);
        b->SetBounds(left, top, width, 21);
        b->SetCaption(caption);
        b->GetLookAndFeel()->SetKind(lfStandard);
        b->GetLookAndFeel()->SetNativeStyle(false);
        return b;
    }
    // Messages are pumped after showing and after focusing, so painting and the focus change are
    // done before a test reads pixels or state.
    void Show() {
        form->Show();
        Pump();
        sink->SetFocus();
        Pump();
    }
    // The button's pixels as COLORREFs, row by row, from a capture of the form.
    std::vector<COLORREF> Pixels(TControl* c) {
        // The whole form is captured; the control's client origin is mapped into form client
        // coordinates to index that capture.
        HBITMAP image = display.Capture(form->GetHandle());
        const TPoint origin = form->ScreenToClient(c->ClientToScreen(TPoint{0, 0}));
        std::vector<COLORREF> pixels;
        for (int y = 0; y < c->GetHeight(); ++y)
            for (int x = 0; x < c->GetWidth(); ++x) {
                // The alpha byte is masked off and the 0xRRGGBB value repacked with RGB, since
                // COLORREF keeps red in its low byte.
                const std::uint32_t p = image->Row(origin.Y + y)[origin.X + x] & 0xFFFFFF;
                pixels.push_back(RGB(std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)));
            }
        DeleteObject(image);
        return pixels;
    }
    // Pixels of a colour in the columns [from, to) of a button's image.
    static int Count(const std::vector<COLORREF>& pixels, int width, int from, int to, TColor color) {
        int n = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            // Pixels are stored row by row, so the index modulo the width gives the column; the
            // colour goes through ColorToRGB so system colours such as clBtnFace compare as real
            // RGB values.
            const int x = int(i % size_t(width));
            n += x >= from && x < to && pixels[i] == ColorToRGB(color);
        }
        return n;
    }
    TSize MarkSize(TcxRadioButton* b) { return b->GetLookAndFeel()->GetPainterForThemeType(tokButton)->GetRadioButtonExtent(); }

    TForm* form;
    TEdit* sink;
};

// With the default alignment the mark starts at x 1; taLeftJustify puts the caption first and the
// mark flush with the right edge at 110; the mark is centred vertically, e.g. a 13-pixel mark in
// 21 rows gives top (21 - 13) / 2 = 4.
TEST_F(RadioButtonTest, TheMarkSitsOnePixelInAtTheLeftOrAtTheRightEdge) {
    TcxRadioButton* left = Add(form, "Mark left", 10, 10);
    TcxRadioButton* right = Add(form, "Mark right", 10, 40);
    right->SetAlignment(taLeftJustify);
    Show();
    const TSize mark = MarkSize(left);
    const int top = (21 - mark.cy) / 2;
    EXPECT_EQ(left->GetButtonRect(), (TRect{1, top, 1 + mark.cx, top + mark.cy}));
    EXPECT_EQ(right->GetButtonRect(), (TRect{110 - mark.cx, top, 110, top + mark.cy}));
    // Column 0 keeps the background; the mark starts in column 1.
    const std::vector<COLORREF> pixels = Pixels(left);
    // All 21 rows of column 0 show the button face, while column 1 has at least one pixel of the
    // mark.
    EXPECT_EQ(Count(pixels, 110, 0, 1, clBtnFace), 21);
    EXPECT_LT(Count(pixels, 110, 1, 2, clBtnFace), 21);
    const std::vector<COLORREF> mirrored = Pixels(right);
    // The right-aligned mark has a non-face pixel in the last column 109.
    EXPECT_LT(Count(mirrored, 110, 109, 110, clBtnFace), 21) << "the mark reaches the right edge";
}

TEST_F(RadioButtonTest, HeldDownTheMarkIsPressedAndDraggedOffItIsHot) {
    TcxRadioButton* b = Add(form, "Press", 10, 10);
    Show();
    const HWND h = b->GetHandle();
    // Moving over the button with no mouse button down makes it hot.
    display.MoveMouse(h, 50, 10);
    Pump();
    EXPECT_EQ(b->GetState(), rbsHot) << "over it with no button down";
    display.PressMouse(h, 50, 10);
    Pump();
    EXPECT_EQ(b->GetState(), rbsPressed);
    // x 150 lies past the 110-pixel button, so the held pointer is now off it.
    display.MoveMouse(h, 150, 10);
    Pump();
    EXPECT_EQ(b->GetState(), rbsHot) << "held and moved off it";
    display.MoveMouse(h, 60, 10);
    Pump();
    EXPECT_EQ(b->GetState(), rbsPressed) << "held and back over it";
    display.ReleaseMouse(h, 150, 10);
    Pump();
    EXPECT_EQ(b->GetState(), rbsNormal) << "released off it";
    b->SetEnabled(false);
    Pump();
    EXPECT_EQ(b->GetState(), rbsDisabled);

    // Each radio state maps to the painter state of the same meaning, four pairs in all.
    const std::pair<TcxRadioButtonState, TcxButtonState> painterStates[] = {
        {rbsDisabled, cxbsDisabled}, {rbsHot, cxbsHot}, {rbsNormal, cxbsNormal}, {rbsPressed, cxbsPressed}};
    for (auto [state, painted] : painterStates) EXPECT_EQ(RadioButtonPainterState(state), painted) << int(state);
}

TEST_F(RadioButtonTest, ADisabledCaptionIsGreyAndEmbossed) {
    TcxRadioButton* enabled = Add(form, "Caption", 10, 10);
    TcxRadioButton* disabled = Add(form, "Caption", 10, 40);
    disabled->SetEnabled(false);
    Show();
    // The caption area starts one column past the mark's right edge.
    const int from = enabled->GetButtonRect().Right + 1;
    const std::vector<COLORREF> on = Pixels(enabled), off = Pixels(disabled);
    // Counts above a small threshold are asked for, so the test does not depend on exact glyph
    // shapes.
    EXPECT_GT(Count(on, 110, from, 110, clWindowText), 5);
    EXPECT_EQ(Count(on, 110, from, 110, clBtnShadow), 0);
    EXPECT_EQ(Count(off, 110, from, 110, clWindowText), 0);
    EXPECT_GT(Count(off, 110, from, 110, clBtnShadow), 5) << "the text in the shadow colour";
    EXPECT_GT(Count(off, 110, from, 110, clBtnHighlight), 5) << "its embossed copy one pixel down and right";
}

TEST_F(RadioButtonTest, OnlyACaptionGetsAFocusRectangle) {
    TcxRadioButton* captioned = Add(form, "Caption", 10, 10);
    TcxRadioButton* empty = Add(form, "", 10, 40);
    Show();
    for (TcxRadioButton* b : {captioned, empty}) {
        b->SetFocus();
        Pump();
        ASSERT_TRUE(b->Focused());
        // Focusing checks the button and moving the focus away leaves it checked, so the only
        // difference between the two captures is the focus rectangle.
        ASSERT_TRUE(b->GetChecked()) << "taking the focus checks it";
        const std::vector<COLORREF> focused = Pixels(b);
        sink->SetFocus();
        Pump();
        ASSERT_TRUE(b->GetChecked());
        const std::vector<COLORREF> unfocused = Pixels(b);
        if (b == empty) {
            EXPECT_EQ(focused, unfocused) << "no focus rectangle without a caption";
            continue;
        }
        // The differences form the dotted rectangle right of the mark, around the text.
        int changed = 0, leftMost = 110;
        for (size_t i = 0; i < focused.size(); ++i)
            if (focused[i] != unfocused[i]) {
                ++changed;
                leftMost = std::min(leftMost, int(i % 110));
            }
        EXPECT_GT(changed, 10);
        // No changed pixel lies left of the mark's right edge, so the rectangle surrounds only the
        // caption.
        EXPECT_GE(leftMost, b->GetButtonRect().Right);
    }
}

// The striped parent sits at x 130, 120 wide; each 110-wide button inside it starts 5 pixels in.
TEST_F(RadioButtonTest, ATransparentButtonShowsItsParentsPicture) {
    auto* stripes = new TStripes(form);
    stripes->SetParent(form);
    stripes->SetBounds(130, 10, 120, 100);
    TcxRadioButton* clear = Add(stripes, "Clear", 5, 10);
    TcxRadioButton* solid = Add(stripes, "Solid", 5, 40);
    clear->SetTransparent(true);
    Show();
    // The far end of the caption area holds no text: stripes behind the clear button, its colour
    // behind the other.
    const int from = 95;
    const std::vector<COLORREF> shown = Pixels(clear), filled = Pixels(solid);
    EXPECT_GT(Count(shown, 110, from, 110, clRed), 40);
    EXPECT_GT(Count(shown, 110, from, 110, clYellow), 40);
    EXPECT_EQ(Count(filled, 110, from, 110, clRed), 0);
    EXPECT_EQ(Count(filled, 110, from, 110, clBtnFace), 15 * 21);
    // Repainted alone, the clear button paints the picture again rather than leaving its old face.
    clear->SetCaption("");
    Pump();
    const std::vector<COLORREF> cleared = Pixels(clear);
    const int captionFrom = clear->GetButtonRect().Right + 1;
    EXPECT_EQ(Count(cleared, 110, captionFrom, 110, clRed) + Count(cleared, 110, captionFrom, 110, clYellow),
              (110 - captionFrom) * 21);
}

// The golden image holds the normal, checked, disabled and mark-right buttons plus a clear and a
// solid button on stripes.
TEST_F(RadioButtonTest, TheLookMatchesItsGoldenImage) {
    Add(form, "Normal", 10, 10);
    Add(form, "Checked", 10, 35)->SetChecked(true);
    Add(form, "Disabled", 10, 60)->SetEnabled(false);
    Add(form, "Mark right", 10, 85)->SetAlignment(taLeftJustify);
    auto* stripes = new TStripes(form);
    stripes->SetParent(form);
    stripes->SetBounds(130, 10, 120, 100);
    Add(stripes, "Clear", 5, 10)->SetTransparent(true);
    Add(stripes, "Solid", 5, 40);
    // The edit is hidden so it stays out of the image, and the form itself takes the focus so no
    // radio button is focused or checked by focusing.
    sink->SetVisible(false);
    form->Show();
    Pump();
    form->SetFocus();
    Pump();
    HBITMAP image = display.Capture(form->GetHandle());
    const std::string folder = std::string(ZORVY_SOURCE_DIR) + "/tests/controls/editors/groups/golden/";
    const std::string path = folder + "RadioButtons.png";
    // With the variable set to any value the capture is written as the new golden image and
    // nothing is compared.
    if (std::getenv("ZORVY_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(folder);
        SavePngFile(image, path);
        DeleteObject(image);
        return;
    }
    HBITMAP golden = LoadImageFile(path);
    ASSERT_NE(golden, nullptr) << path;
    ASSERT_EQ(golden->width, image->width);
    ASSERT_EQ(golden->height, image->height);
    // first stays at (-1, -1) when every pixel matches; both loop conditions stop at the first
    // difference so the failure names one pixel.
    TPoint first{-1, -1};
    for (int y = 0; y < image->height && first.X < 0; ++y)
        for (int x = 0; x < image->width && first.X < 0; ++x)
            if ((golden->Row(y)[x] & 0xFFFFFF) != (image->Row(y)[x] & 0xFFFFFF)) first = {x, y};
    EXPECT_EQ(first, (TPoint{-1, -1})) << "first differing pixel";
    DeleteObject(golden);
    DeleteObject(image);
}

} // namespace
} // namespace zorvy::test
