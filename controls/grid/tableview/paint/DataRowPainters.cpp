// The painters of data rows, their cells and the preview, the new-item row's info text and separator,
// and master rows with their details site and expand-button column.
#include "controls/grid/tableview/paint/DataRowPainters.h"

#include "controls/foundation/painters/Painter.h"
#include "controls/grid/tableview/layout/MasterRowViewInfo.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

// ---- data rows ----

void TcxGridPreviewCellPainter::DrawContent() {
    // The fill comes first so that the inherited content drawing paints over it: the background
    // bitmap when the cell has one, otherwise a solid fill of the content bounds in the cell's
    // view colour.
    TcxCustomGridCellViewInfo* cell = GetViewInfo();
    if (cell->HasBackgroundBitmap())
        DrawBackground();
    else
        GetCanvas()->FillRectSolid(cell->GetContentBounds(), cell->ViewParams.Color);
    TcxGridDataCellPainter::DrawContent();
}

TcxGridDataRowViewInfo* TcxGridDataRowPainter::GetRowViewInfo() const {
    return static_cast<TcxGridDataRowViewInfo*>(GetViewInfo());
}

void TcxGridDataRowPainter::Paint() {
    TcxGridDataRowViewInfo* row = GetRowViewInfo();
    // The clip region is copied before the cells paint, and the guard puts it back when this block
    // ends, so clipping changed while drawing cells does not carry into the inherited row painting
    // below.
    if (row->DrawsCells()) {
        TcxCanvas* canvas = GetCanvas();
        TcxRegion* clip = canvas->CopyClipRegion();
        TScopeGuard restoreClip{[canvas, clip] { canvas->ApplyClipRegion(clip); }};
        DrawCells();
    }
    TcxCustomGridRowPainter::Paint();
}

void TcxGridDataRowPainter::DrawCells() {
    TcxGridDataRowViewInfo* row = GetRowViewInfo();
    TcxCanvas* canvas = GetCanvas();
    // The cells area is painted first, then each cell over it, then the preview. Cells with no
    // view info or not yet calculated are skipped, and a preview of height 0 is not painted.
    if (row->GetCellsAreaViewInfo()->GetVisible()) row->GetCellsAreaViewInfo()->Paint(canvas);
    for (int i = 0; i < row->GetCellCount(); ++i)
        if (TcxGridDataCellViewInfo* cell = row->FindCellViewInfo(i))
            if (cell->IsCalculated()) cell->Paint(canvas);
    if (TcxGridPreviewCellViewInfo* preview = row->GetPreviewViewInfo(); preview && row->GetPreviewHeight() > 0)
        preview->Paint(canvas);
}

void TcxGridNewItemRowPainter::Paint() {
    auto* row = static_cast<TcxGridNewItemRowViewInfo*>(GetRowViewInfo());
    // The info text is drawn before the inherited row painting. Only the data part is filled, from
    // the row's top down by its data height, and only when no background bitmap is used; the brush
    // is cleared so the text leaves the fill showing, then set back to solid.
    if (row->ShowInfoText()) {
        TcxPartParams params;
        row->GetGridView()->GetTableStyles()->GetViewParams(row->GetInfoTextStyleIndex(), row->GetGridRecord(), nullptr, params);
        TcxCanvas* canvas = GetCanvas();
        const TRect data{row->Bounds.Left, row->Bounds.Top, row->Bounds.Right, row->Bounds.Top + row->GetDataHeight()};
        if (!row->HasBackgroundBitmap()) canvas->FillRectSolid(data, params.Color);
        if (params.Font) canvas->AssignFont(params.Font);
        canvas->CurrentFont()->SetColor(params.TextColor);
        canvas->CurrentBrush()->SetStyle(bsClear);
        canvas->PaintText(row->GetInfoText(), row->GetInfoTextBounds(), ctfAlignHCenter | ctfAlignVCenter | ctfSingleLine);
        canvas->CurrentBrush()->SetStyle(bsSolid);
    }
    TcxGridDataRowPainter::Paint();
}

void TcxGridNewItemRowPainter::DrawSeparator() {
    TcxGridDataRowViewInfo* row = GetRowViewInfo();
    // A width of 0 or less draws nothing. Otherwise the separator is drawn as a header with all
    // borders, normal state and no text, and its background callback fills it with the row's
    // separator colour.
    if (row->GetSeparatorWidth() <= 0) return;
    const TRect r = row->GetSeparatorBounds();
    const TColor color = row->GetSeparatorColor();
    row->GetLookAndFeelPainter()->DrawHeader(GetCanvas(), r, 0, cxBordersAll, cxbsNormal, TcxHeaderText{},
                                             [color](TcxCanvas* canvas, const TRect& bounds) {
                                                 canvas->FillRectSolid(bounds, color);
                                                 return true;
                                             });
}

// ---- master rows ----

void TcxGridExpandButtonCellPainter::DrawBorder(TcxBorder side) {
    TcxCustomGridCellViewInfo* cell = GetViewInfo();
    if (side != bRight) {
        TcxCustomGridCellPainter::DrawBorder(side);
        return;
    }
    // From the top down to the bottom line, beside the data part and the details alike.
    TRect r = cell->GetBorderBounds(bRight);
    // The line starts at the cell's top and stops where the bottom border begins, if there is one:
    // with Top 100 and a bottom border starting at 140, it covers 100 to 140.
    r.Top = cell->Bounds.Top;
    if (cell->Borders & kBorderBottom) r.Bottom = cell->GetBorderBounds(bBottom).Top;
    GetCanvas()->UseBrushColor(cell->GetBorderColor(bRight));
    GetCanvas()->FillRectOrTile(r, nullptr, false);
}

TcxGridMasterDataRowViewInfo* TcxGridMasterDataRowPainter::GetMasterRowViewInfo() const {
    return static_cast<TcxGridMasterDataRowViewInfo*>(GetViewInfo());
}

bool TcxGridMasterDataRowPainter::IsVisible() {
    // A master row also counts as visible when only its shown details area reaches the canvas.
    if (TcxGridDataRowPainter::IsVisible()) return true;
    TcxGridMasterDataRowViewInfo* row = GetMasterRowViewInfo();
    return row->GetShowDetails() && row->GetDetailsAreaViewInfo() &&
           GetCanvas()->RectIsVisible(row->GetDetailsAreaViewInfo()->Bounds);
}

void TcxGridMasterDataRowPainter::Paint() {
    TcxGridMasterDataRowViewInfo* row = GetMasterRowViewInfo();
    // The details site is painted first and then cut from the clip region, so the data row
    // painting that follows cannot draw over it.
    if (row->GetShowDetails() && row->GetDetailsSiteViewInfo()) {
        TcxGridDetailsSiteViewInfo* site = row->GetDetailsSiteViewInfo();
        site->Paint(GetCanvas());
        GetCanvas()->ClipExcludeRect(site->GetBounds());
    }
    TcxGridDataRowPainter::Paint();
}

void TcxGridMasterDataRowPainter::DrawCells() {
    TcxGridDataRowPainter::DrawCells();
    TcxGridMasterDataRowViewInfo* row = GetMasterRowViewInfo();
    TcxCanvas* canvas = GetCanvas();
    // The details area is painted after the cells when calculated. The cells area is then excluded
    // from the clip so the expand-button cell cannot paint over the cells, and the guard restores
    // the clip on return.
    if (TcxGridDetailsAreaViewInfo* area = row->GetDetailsAreaViewInfo(); area && area->IsCalculated())
        area->Paint(canvas);
    TcxRegion* clip = canvas->CopyClipRegion();
    TScopeGuard restoreClip{[canvas, clip] { canvas->ApplyClipRegion(clip); }};
    canvas->ClipExcludeRect(row->CellsAreaBounds);
    if (row->GetExpandButtonCellViewInfo()->IsCalculated()) row->GetExpandButtonCellViewInfo()->Paint(canvas);
}

} // namespace zorvy
