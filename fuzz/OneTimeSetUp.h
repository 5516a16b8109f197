#pragma once
// Shared by the fuzz targets that draw text or open a display: what the process sets up once is set up from
// LLVMFuzzerInitialize, before libFuzzer times the first input, so that no input is charged for it.
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace zorvy::fuzz {

// What text first costs: reading the font configuration, the default face's metrics in its plain and
// bold weights, the fallback fonts that Chinese text, other scripts, symbols, emoji and the replacement
// character call on, and the first glyphs drawn.
inline void LoadFonts() {
    // One text per kind of fallback: the face looks up a separate list of fonts for each language a
    // script suggests, and a character no installed font has walks the whole list.
    static constexpr std::string_view Samples[] = {
        "Issue 2026001: 01 02 03 + 16",
        "红球 蓝球 开奖号码 ，。：",
        "かな カナ 한글",
        "αβγ абв مرحبا שלום สวัสดี नमस्ते",
        "← ↑ → ↓ ∑ √ ∞ ≤ ≥ ★ ✓ ✗ ■ □ ● ○ ─ │ ┼ € ¥ £ ©",
        "😀 \xEF\xBF\xBD ཀ",
    };
    LOGFONT face;
    GetObject(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), face);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(256, 32, 1, 32);
    HBITMAP oldBitmap = SelectObject(dc, bitmap);
    for (int weight : {FW_NORMAL, FW_BOLD}) {
        face.lfWeight = weight;
        HFONT font = CreateFontIndirect(face);
        HFONT oldFont = SelectObject(dc, font);
        for (std::string_view text : Samples) {
            TSize extent;
            GetTextExtentPoint32(dc, text, extent);
            TextOut(dc, 0, 0, text);
        }
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// Runs the target once on an empty input: what it loads on first use (window classes, painters, a form's
// resources) is loaded then.
inline void RunEmptyInput() {
    static const uint8_t nothing = 0;
    LLVMFuzzerTestOneInput(&nothing, 0);
}

} // namespace zorvy::fuzz
