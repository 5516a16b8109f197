// The spin buttons' frames in each look against committed golden PNGs (golden/<look>.png): one row per
// layout (stacked, side by side on the right, down left and up right; each without and with the fast
// buttons), one cell per state (normal, hot, pressed, disabled) with every button in that state. Only
// the buttons are painted, so fonts cannot differ. ZORVY_UPDATE_GOLDEN=1 writes the files instead
// (after a deliberate change, looked at in the gallery).
//
// Without a visual style the Office11 colours come from the system colours by the same blends as the
// UltraFlat ones, so those two goldens are the same picture; the Office11 look under the stock blue
// scheme (its fixed colour table) is what tells Office11 buttons from UltraFlat ones.
#include "controls/editors/spin/SpinEditProperties.h"
#include "controls/editors/spin/SpinEditViewInfo.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/foundation/graphics/Canvas.h"
#include "platform/gdi/ImageCodecs.h"
#include "controls/foundation/lookandfeel/Office11Colors.h"
#include "platform/rtl/ScopeGuard.h"
#include "tests/controls/editors/EditorsFixture.h"
#include "tests/controls/foundation/lookandfeel/FakeThemeBinding.h"
#include "tests/controls/foundation/graphics/PaintSurface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace zorvy::test {
namespace {

struct TSpinLook {
    const char* Name;
    TcxLookAndFeelKind Kind;
    TcxEditButtonStyle ButtonStyle;
    TcxEditBorderStyle BorderStyle;
    const char* Scheme = nullptr; // the stock visual style's colour variant in use, if any
};

const TSpinLook SpinLooks[] = {
    {"Standard", lfStandard, bts3D, TcxEditBorderStyle::ebs3D},
    {"Flat", lfFlat, btsFlat, TcxEditBorderStyle::ebsFlat},
    {"HotFlat", lfFlat, btsHotFlat, TcxEditBorderStyle::ebsSingle},
    {"UltraFlat", lfUltraFlat, btsUltraFlat, TcxEditBorderStyle::ebsUltraFlat},
    {"Office11", lfOffice11, btsOffice11, TcxEditBorderStyle::ebsOffice11},
    {"Office11Blue", lfOffice11, btsOffice11, TcxEditBorderStyle::ebsOffice11, "NormalColor"},
};

constexpr int SpinCellWidth = 72, SpinCellHeight = 22;

class GoldenSpinButtons : public EditorsTest, public ::testing::WithParamInterface<TSpinLook> {};

TEST_P(GoldenSpinButtons, EveryLayoutAndStateMatchesItsGoldenCell) {
    const TSpinLook& look = GetParam();
    TFakeThemeBinding theme;
    std::optional<TInstalledThemeBinding> installed;
    if (look.Scheme) {
        FinalizeThemeManager();
        theme.ColorName = look.Scheme;
        installed.emplace(theme);
        RefreshOffice11Colors();
        ASSERT_TRUE(IsOffice11StandardScheme());
    }
    // The system's own colours again afterwards.
    TScopeGuard plainColours([&] {
        if (!installed) return;
        installed.reset();
        RefreshOffice11Colors();
    });
    const TcxSpinEditButtonsPosition positions[] = {sbpVert, sbpHorzRight, sbpHorzLeftRight};
    const TcxEditButtonState states[] = {ebsNormal, ebsHot, ebsPressed, ebsDisabled};
    const char* stateNames[] = {"normal", "hot", "pressed", "disabled"};
    TPaintSurface sheet(SpinCellWidth * 4, SpinCellHeight * 6, clWhite);
    for (int row = 0; row < 6; ++row) {
        TcxSpinEditProperties properties(nullptr);
        properties.GetSpinButtons()->SetPosition(positions[row / 2]);
        properties.GetSpinButtons()->SetShowFastButtons(row % 2 == 1);
        TcxEditStyle style(nullptr);
        style.GetLookAndFeel()->SetNativeStyle(false);
        style.GetLookAndFeel()->SetKind(look.Kind);
        style.SetButtonStyle(look.ButtonStyle);
        style.SetEditBorderStyle(look.BorderStyle);
        std::unique_ptr<TcxCustomEditViewData> viewData(properties.MakeViewData(&style, false));
        for (int s = 0; s < 4; ++s) {
            std::unique_ptr<TcxCustomEditViewInfo> vi(properties.CreateViewInfo());
            const TRect cell = Bounds(s * SpinCellWidth, row * SpinCellHeight, SpinCellWidth, SpinCellHeight);
            viewData->FillViewInfo(sheet.Canvas(), cell, Point(-1, -1), 0, 0, vi.get(), false);
            ASSERT_EQ(vi->ButtonCount(), row % 2 == 1 ? 4 : 2);
            for (int b = 0; b < vi->ButtonCount(); ++b) {
                vi->Button(b)->State = states[s];
                vi->PaintButton(sheet.Canvas(), b);
            }
        }
    }
    const std::string folder = std::string(ZORVY_SOURCE_DIR) + "/tests/controls/editors/spin/golden/";
    const std::string path = folder + look.Name + ".png";
    if (std::getenv("ZORVY_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(folder);
        SavePngFile(sheet.bitmap.GetHandle(), path);
        return;
    }
    HBITMAP golden = LoadImageFile(path);
    ASSERT_NE(golden, nullptr) << path;
    ASSERT_EQ(golden->width, sheet.bitmap.GetWidth());
    ASSERT_EQ(golden->height, sheet.bitmap.GetHeight());
    for (int row = 0; row < 6; ++row)
        for (int s = 0; s < 4; ++s) {
            TPoint first{-1, -1};
            for (int y = row * SpinCellHeight; y < (row + 1) * SpinCellHeight && first.X < 0; ++y)
                for (int x = s * SpinCellWidth; x < (s + 1) * SpinCellWidth && first.X < 0; ++x) {
                    const uint32_t g = golden->Row(y)[x] & 0xFFFFFF;
                    if (RGB(uint8_t(g >> 16), uint8_t(g >> 8), uint8_t(g)) != sheet.At(x, y))
                        first = {x - s * SpinCellWidth, y - row * SpinCellHeight};
                }
            EXPECT_EQ(first.X, -1) << look.Name << " layout " << row << " " << stateNames[s]
                                   << ": first differing pixel (" << first.X << ", " << first.Y << ")";
        }
    DeleteObject(golden);
}

INSTANTIATE_TEST_SUITE_P(EachLook, GoldenSpinButtons, ::testing::ValuesIn(SpinLooks),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace zorvy::test
