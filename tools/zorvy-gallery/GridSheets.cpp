// The grid sheets.
#include "GridSheets.h"

#include "GallerySheet.h"
#include "controls/foundation/control/Control.h"
#include "controls/grid/common/GridUnits.h"
#include "controls/grid/navigator/NavigatorViewInfo.h"
#include "platform/classlib/Forms.h"
#include "platform/display/HeadlessDisplay.h"

namespace zorvy::gallery {
namespace {

// Draws the navigator sheets and runs every grid sheet in turn. DrawGlyphSheet lays the built-in
// navigator images out plain, disabled and enlarged through DrawEnlarged. DrawStripPhoto
// photographs real navigators built from TNavigatorStrip, whose buttons take their state from
// TSampleData. DrawGridSheets starts the form and grid units, collects each sheet's paths in a
// fixed order and stops the units again. This array holds one row label per default button index.
const char* const ButtonNames[NavigatorButtonCount] = {
    "First 首条",   "PriorPage 上页", "Prior 上条",  "Next 下条",   "NextPage 下页",     "Last 末条",
    "Insert 插入",  "Append 追加",    "Delete 删除", "Edit 编辑",   "Post 提交",         "Cancel 取消",
    "Refresh 刷新", "SaveBookmark 存书签", "GotoBookmark 回书签", "Filter 筛选"};

// Data at its first record, not editing, with a bookmark.
class TSampleData : public IcxNavigator {
  public:
    // Every capability answers yes, so only the position answers below can disable a button.
    bool CanAppend() override { return true; }
    bool CanDelete() override { return true; }
    bool CanEdit() override { return true; }
    bool CanInsert() override { return true; }
    bool IsActive() override { return true; }
    bool IsBof() override { return true; }
    bool IsBookmarkAvailable() override { return true; }
    bool IsEditing() override { return false; }
    bool IsEof() override { return false; }
    void ClearBookmark() override {}
    // Actions do nothing, so a simulated press leaves the data's state unchanged.
    void DoAction(int) override {}
};

// A bare control that acts as its own navigator owner: it owns the buttons and their view info,
// reports its client rect as the navigator bounds and paints by handing off to the view info.
class TNavigatorStrip : public TcxControl, public IcxNavigatorOwner {
  public:
    TNavigatorStrip(TComponent* owner, TcxLookAndFeelKind kind)
        : TcxControl(owner), buttons(this), viewInfo(this, false) {
        // The buttons fetch their data through this callback, which always returns the strip's own
        // sample data.
        buttons.OnGetNavigator = [this]() -> IcxNavigator* { return &data; };
        // The Append button is made visible so it also appears on the strip.
        buttons.Append()->SetVisible(true);
        GetLookAndFeel()->SetKind(kind);
        GetLookAndFeel()->SetNativeStyle(false);
    }
    // Declared before buttons and viewInfo, so it is constructed before them and destroyed after
    // them.
    TSampleData data;
    TcxNavigatorControlButtons buttons;
    TcxNavigatorViewInfo viewInfo;

    void NavigatorChanged(TcxNavigatorChangeType) override { Invalidate(); }
    TRect GetNavigatorBounds() override { return GetClientRect(); }
    TcxCustomNavigatorButtons* GetNavigatorButtons() override { return &buttons; }
    TCanvas* GetNavigatorCanvas() override { return GetCanvas(); }
    TWinControl* GetNavigatorControl() override { return this; }
    bool GetNavigatorFocused() override { return false; }
    TcxLookAndFeel* GetNavigatorLookAndFeel() override { return GetLookAndFeel(); }
    TComponent* GetNavigatorOwner() override { return this; }
    bool GetNavigatorShowHint() override { return false; }
    bool GetNavigatorTabStop() override { return false; }
    // A refresh recomputes which buttons are enabled, while a state change only marks the view
    // info dirty for the next paint.
    void RefreshNavigator() override { viewInfo.UpdateButtonsEnabled(); }
    void NavigatorStateChanged() override { viewInfo.MakeDirty(); }

  protected:
    void Paint() override { viewInfo.Paint(); }
};

// Each pixel of the image as a square of `scale` pixels.
void DrawEnlarged(TcxCanvas* canvas, const TRect& cell, int index, int scale) {
    TCustomImageList* images = GetNavigatorDefaultImages();
    const std::vector<std::uint32_t>* pixels = images->GetImagePixels(index);
    // An index without pixel data draws nothing, not even the frame.
    if (!pixels) return;
    const int w = images->GetWidth(), h = images->GetHeight();
    // The enlarged image is centred in the cell; for example, a 12-wide image at scale 4 spans 48
    // pixels, so in a 100-wide cell it starts 26 in.
    const int left = cell.Left + (cell.Width() - w * scale) / 2, top = cell.Top + (cell.Height() - h * scale) / 2;
    // A one-pixel silver frame is filled first, just outside the enlarged area, and the squares
    // are painted over its inside.
    canvas->FillRectSolid(TRect{left - 1, top - 1, left + w * scale + 1, top + h * scale + 1}, clSilver);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = (*pixels)[static_cast<size_t>(y * w + x)];
            // Each pixel is read as alpha in the top byte with red, green and blue below it; fully
            // transparent pixels show as white.
            const TColor color = (p >> 24) == 0 ? clWhite
                                                : static_cast<TColor>(RGB(static_cast<std::uint8_t>(p >> 16),
                                                                          static_cast<std::uint8_t>(p >> 8),
                                                                          static_cast<std::uint8_t>(p)));
            canvas->FillRectSolid(TRect{left + x * scale, top + y * scale, left + (x + 1) * scale, top + (y + 1) * scale},
                                  color);
        }
}

std::string DrawGlyphSheet(const std::string& folder) {
    TGallerySheet sheet("Navigator glyphs 导航按钮图标", {"normal 正常", "disabled 禁用", "x4"},
                        TGallerySheet::LabelWidth + 3 * TGallerySheet::CellWidth + 20, 60 + NavigatorButtonCount * 54);
    TCustomImageList* images = GetNavigatorDefaultImages();
    for (int i = 0; i < NavigatorButtonCount; ++i) {
        // Returns one drawer per enabled state, which centres the image in its cell as a 12 by 11
        // glyph.
        auto glyph = [i, images](bool enabled) {
            return [i, images, enabled](TcxCanvas* c, const TRect& r) {
                images->Draw(c->GetCanvas(), r.Left + (r.Width() - 12) / 2, r.Top + (r.Height() - 11) / 2, i, enabled);
            };
        };
        sheet.AddRow(ButtonNames[i],
                     {glyph(true), glyph(false), [i](TcxCanvas* c, const TRect& r) { DrawEnlarged(c, r, i, 4); }}, 54);
    }
    const std::string path = folder + "/grid-navigator-glyphs.png";
    sheet.Save(path);
    return path;
}

std::string DrawStripPhoto(THeadlessDisplay& display, const std::string& folder) {
    auto* form = Application->CreateForm<TForm>();
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 330, 4 * 36 + 8);
    form->SetColor(clBtnFace);
    form->Show();
    int top = 8;
    std::vector<TNavigatorStrip*> strips;
    for (TcxLookAndFeelKind kind : {lfStandard, lfFlat, lfUltraFlat, lfOffice11}) {
        auto* strip = new TNavigatorStrip(form, kind);
        strip->SetParent(form);
        int width = 0, height = 0;
        // Each strip is sized to what its view info calculates, and the strips are stacked 36
        // pixels apart.
        strip->viewInfo.Calculate(width, height, true);
        strip->SetBounds(8, top, width, height);
        strips.push_back(strip);
        top += 36;
    }
    // Messages are pumped before the simulated mouse so the strips are shown with their buttons
    // laid out.
    Application->ProcessMessages();
    // Next hot, Last pressed (hot while down), First and Prior disabled by the data.
    for (TNavigatorStrip* strip : strips) {
        // The button states are refreshed from the data before the buttons are searched.
        strip->viewInfo.Update();
        // Finds a button's centre by its default index, or returns -1,-1 when no button has that
        // index.
        auto centre = [strip](int index) {
            for (int i = 0; i < strip->viewInfo.GetButtonCount(); ++i)
                if (strip->viewInfo.GetButton(i)->Button->GetDefaultIndex() == index) {
                    const TRect r = strip->viewInfo.GetButton(i)->Bounds;
                    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
                }
            return TPoint{-1, -1};
        };
        const TPoint last = centre(NBDI_LAST);
        // Moving onto Last and then pressing it makes it hot and held down; no mouse up follows,
        // so it stays pressed for the photo.
        strip->viewInfo.MouseMove(last.X, last.Y);
        strip->viewInfo.MouseDown(last.X, last.Y);
        strip->Invalidate();
    }
    Application->ProcessMessages();
    const std::string path = folder + "/grid-navigator.png";
    display.SavePng(form->GetHandle(), path);
    delete form;
    Application->ProcessMessages();
    return path;
}

} // namespace

// The form and grid units are started before any sheet runs and stopped in reverse order after the
// last one; the paths come back in the order the sheets ran.
std::vector<std::string> DrawGridSheets(THeadlessDisplay& display, const std::string& folder) {
    InitializeForms();
    InitializeGridUnits();
    std::vector<std::string> paths = {DrawGlyphSheet(folder), DrawStripPhoto(display, folder),
                                      DrawLevelTabsPhoto(display, folder), DrawTableViewsPhoto(display, folder),
                                      DrawTableHeadersPhoto(display, folder), DrawTableViewPhoto(display, folder),
                                      DrawBandedViewsPhoto(display, folder), DrawMasterRowsPhoto(display, folder)};
    for (const std::string& path : DrawGridDragSheets(display, folder)) paths.push_back(path);
    for (const std::string& path : DrawGridFilterSheets(display, folder)) paths.push_back(path);
    for (const std::string& path : DrawBandedSizingPhotos(display, folder)) paths.push_back(path);
    FinalizeGridUnits();
    FinalizeForms();
    return paths;
}

} // namespace zorvy::gallery
