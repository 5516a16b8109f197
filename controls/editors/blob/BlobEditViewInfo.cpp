// The blob editor's icons, layout and painting.
#include "controls/editors/blob/BlobEditViewInfo.h"

#include "controls/datacontroller/Variants.h"
#include "controls/editors/blob/BlobEdit.h"
#include "controls/editors/framework/EditPainting.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/graphics/Region.h"

namespace zorvy {

void PaintBlobIcon(TcxCanvas* canvas, TPoint at, int index, bool enabled) {
    // A sheet with a folded corner; the kind's mark inside, drawn filled when the value has content.
    TCanvas* c = canvas->GetCanvas();
    const TColor ink = enabled ? TColor(clNavy) : TColor(clGrayText);
    const bool filled = index % 2 == 1;
    // The sheet is 12 by 16 and starts 3 pixels in, so the icon's left 3 columns are left
    // unpainted; the 4 by 4 square in its top right corner is the folded corner.
    const TRect sheet = Bounds(at.X + 3, at.Y, 12, 16);
    canvas->FillRectSolid(sheet, enabled ? clWindow : clBtnFace);
    canvas->FrameRectSides(sheet, ink);
    canvas->FillRectSolid(Bounds(sheet.Right - 4, sheet.Top, 4, 4), ink);
    const TColor mark = filled ? ink : TColor(clGrayText);
    switch (index / 2) {
    case 1: // memo: lines of text
        // Four rows, at y 5, 7, 9 and 11, each 8 pixels long with content and 5 without.
        for (int y = 5; y <= 12; y += 2) canvas->FillRectSolid(Bounds(sheet.Left + 2, at.Y + y, filled ? 8 : 5, 1), mark);
        break;
    case 2: // picture: a sun over a hill
        canvas->FillRectSolid(Bounds(sheet.Left + 6, at.Y + 4, 3, 3), filled ? TColor(clRed) : mark);
        // Columns of height 1 + min(x, 7 - x), that is 1, 2, 3, 4, 4, 3, 2, 1, all ending on the
        // same row, so together they form a triangle.
        for (int x = 0; x < 8; ++x)
            canvas->FillRectSolid(Bounds(sheet.Left + 2 + x, at.Y + 13 - std::min(x, 7 - x), 1, 1 + std::min(x, 7 - x)),
                                  filled ? TColor(clGreen) : mark);
        break;
    case 3: // OLE: a ring
        c->GetPen()->SetColor(mark);
        c->GetBrush()->SetStyle(filled ? bsSolid : bsClear);
        c->GetBrush()->SetColor(mark);
        c->Ellipse(sheet.Left + 2, at.Y + 5, sheet.Left + 10, at.Y + 13);
        // The ring may have set a clear brush, so the brush is set back to solid before the canvas
        // is used again.
        c->GetBrush()->SetStyle(bsSolid);
        break;
    default: // raw data: bits
        // A 4 by 3 grid of 1 by 2 bars: all 12 with content, or only the 6 where x + y is even, a
        // checkerboard, without.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                if (filled || (x + y) % 2 == 0)
                    canvas->FillRectSolid(Bounds(sheet.Left + 2 + 2 * x, at.Y + 5 + 3 * y, 1, 2), mark);
        break;
    }
}

void TcxBlobEditViewInfo::PaintFrameAndBackground(TcxCanvas* canvas) {
    // A negative IconIndex means the value is shown as text, so text painting takes over;
    // otherwise only the frame and background are drawn and the icon stands in for the text.
    if (IconIndex < 0) return TcxCustomTextEditViewInfo::PaintFrameAndBackground(canvas);
    TcxCustomEditViewInfo::PaintFrameAndBackground(canvas);
    TRect visible;
    // An icon wholly outside the client area is not drawn; a partly visible one is clipped to the
    // overlap.
    if (!IntersectRect(visible, IconRect, ClientRect)) return;
    std::unique_ptr<TcxRegion> saved(canvas->CopyClipRegion());
    canvas->ClipIntersectRect(visible);
    PaintBlobIcon(canvas, {IconRect.Left, IconRect.Top}, IconIndex, Enabled);
    // The clip region copied before the icon was drawn is applied again, so the icon's clip does
    // not stay on the canvas.
    canvas->ApplyClipRegion(saved.release());
}

void TcxBlobEditViewInfo::ShiftBy(int dx, int dy) {
    TcxCustomTextEditViewInfo::ShiftBy(dx, dy);
    // IconRect moves with the other rectangles, or a shifted editor would paint its icon at the
    // old place.
    OffsetRect(IconRect, dx, dy);
}

void TcxBlobEditViewData::FillViewInfo(TcxCanvas* canvas, const TRect& bounds, TPoint p, int mouseButton,
                                       TShiftState shift, TcxCustomEditViewInfo* viewInfo, bool isMouseEvent) {
    TcxCustomDropDownEditViewData::FillViewInfo(canvas, bounds, p, mouseButton, shift, viewInfo, isMouseEvent);
    auto* vi = static_cast<TcxBlobEditViewInfo*>(viewInfo);
    const TRect& client = vi->ClientRect;
    // The icon is centred in the client area: with a client 100 wide and an icon 20 wide, it
    // starts 40 in from client.Left.
    vi->IconRect = Bounds(client.Left + (client.Width() - BlobIconWidth) / 2,
                          client.Top + (client.Height() - BlobIconHeight) / 2, BlobIconWidth, BlobIconHeight);
    // Icon index and text come from the edit value only when Edit is a blob editor.
    if (auto* edit = dynamic_cast<TcxCustomBlobEdit*>(Edit)) FillEditorViewInfo(edit->GetEditValue(), vi);
    vi->DrawTextFlags = IsInplace() ? 0x210 : 0xA10; // one centred line; stand-alone with an end ellipsis
}

void TcxBlobEditViewData::FillEditorViewInfo(const Variant& value, TcxCustomEditViewInfo* viewInfo) {
    auto* vi = static_cast<TcxBlobEditViewInfo*>(viewInfo);
    auto* p = static_cast<TcxCustomBlobEditProperties*>(GetProperties());
    // The automatic kind is resolved first so that GetBlobEditKind below reflects the data.
    p->ResolveAutoKind();
    if (p->GetBlobPaintStyle() != bpsIcon) {
        vi->Text = FormatBlobText(value, p, false);
        // -1 tells PaintFrameAndBackground to paint the text instead of an icon.
        vi->IconIndex = -1;
        return;
    }
    vi->Text.clear();
    // An automatic kind the data did not resolve shows as raw data.
    static constexpr int Base[] = {0, 2, 4, 6, 0}; // auto, memo, picture, OLE, raw data
    // A picture kind (2) gives Base 4, plus 1 for a value that is not soft-null, so 5: red sun and
    // green hill; a soft-null value gives 4, the grey outline.
    vi->IconIndex = Base[p->GetBlobEditKind()] + (IsSoftNullValue(value) ? 0 : 1);
}

void TcxBlobEditViewData::EditValueToText(const Variant& value, std::string& text) {
    // The same text that the non-icon paint style shows.
    text = FormatBlobText(value, static_cast<TcxCustomBlobEditProperties*>(GetProperties()), false);
}

void TcxBlobEditViewData::MeasureOverflowSize(TcxCanvas* canvas, bool isInplace, const TcxEditSizeProperties& limits,
                                              TSize& overflow, TcxCustomEditViewInfo* viewInfo, TSize& frame) {
    TcxCustomDropDownEditViewData::MeasureOverflowSize(canvas, isInplace, limits, overflow, viewInfo, frame);
    // In icon style the icon's width is added to the base overflow width.
    if (static_cast<TcxCustomBlobEditProperties*>(GetProperties())->GetBlobPaintStyle() == bpsIcon)
        overflow.cx += BlobIconWidth;
}

} // namespace zorvy
