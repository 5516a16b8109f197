// Photos of a table view and a banded view worked by the mouse, taken while the button is held: a
// column header carried to another place (its image and the two arrows), a column's right edge
// pulled (the inverted mark line), a row's edge in the indicator pulled down, a band header carried
// to another band's side; and the view after header clicks sorted it by two columns.
#include "GridSheets.h"

#include "controls/editors/text/TextEditUnit.h"
#include "controls/grid/bandedview/model/BandedTableView.h"
#include "controls/grid/bandedview/layout/BandedViewInfo.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/control/GridLevel.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/layout/IndicatorViewInfo.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "controls/grid/tableview/model/TableViewOptions.h"
#include "controls/foundation/dragdrop/DragImage.h"
#include "controls/grid/view/GridDragAndDrop.h"
#include "controls/grid/view/GridSite.h"
#include "controls/grid/view/ViewController.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/classlib/Forms.h"
#include "platform/display/HeadlessDisplay.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace zorvy::gallery {

namespace {

constexpr const char* kInteractionCaptions[] = {"期号", "红1", "红2", "红3", "蓝球"};

TcxGrid* AddInteractionGrid(TForm* form) {
    auto* grid = new TcxGrid(form);
    grid->SetParent(form);
    grid->SetBounds(6, 6, 420, 200);
    return grid;
}

void ShowInLevel(TcxGrid* grid, TcxCustomGridView* view) {
    auto* level = new TcxGridLevel(grid->GetOwner());
    grid->GetRootLevel()->Add(level);
    level->SetGridView(view);
}

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

void FillDraws(TcxCustomDataController* data, int columns) {
    data->BeginUpdate();
    data->SetRecordCount(6);
    for (int r = 0; r < 6; ++r)
        for (int i = 0; i < columns; ++i)
            // Two digits, so that the texts sort as the numbers do.
            data->SetValue(r, i, Variant(i == 0 ? std::to_string(2026120 + r) : TwoDigits(1 + (r * 7 + i * 5) % 33)));
    data->EndUpdate();
}

TcxGridTableView* AddTableView(TcxGrid* grid) {
    auto* view = static_cast<TcxGridTableView*>(
        TcxControlChildComponent::CreateForControl(TcxGridTableView::StaticClass(), grid, true));
    ShowInLevel(grid, view);
    view->GetOptionsView()->SetGroupByBox(false);
    view->GetOptionsView()->SetIndicator(true);
    view->GetOptionsCustomize()->SetDataRowSizing(true);
    for (const char* caption : kInteractionCaptions) {
        TcxGridColumn* column = view->CreateColumn();
        column->SetCaption(caption);
        column->SetWidth(caption == kInteractionCaptions[0] ? 76 : 58);
    }
    FillDraws(view->GetDataController(), 5);
    return view;
}

TcxGridBandedTableView* AddBandedView(TcxGrid* grid) {
    auto* view = static_cast<TcxGridBandedTableView*>(
        TcxControlChildComponent::CreateForControl(TcxGridBandedTableView::StaticClass(), grid, true));
    ShowInLevel(grid, view);
    view->GetOptionsView()->SetGroupByBox(false);
    for (const char* caption : {"期号", "红球", "蓝球"}) view->GetBands()->Add()->SetCaption(caption);
    const int bands[] = {0, 1, 1, 1, 2};
    for (int i = 0; i < 5; ++i) {
        TcxGridBandedColumn* column = view->CreateColumn();
        column->SetCaption(kInteractionCaptions[i]);
        column->SetWidth(i == 0 ? 76 : 50);
        column->GetPosition()->SetBandIndex(bands[i]);
    }
    FillDraws(view->GetDataController(), 5);
    return view;
}

// Copies a floating feedback window's picture onto the photo of the form where it floats, leaving
// out its transparent key colour; the drag image is blended as it shows.
void PasteFeedback(HBITMAP shot, TForm* form, TcxDragImage* window, bool blended) {
    if (!window || !window->IsShowing() || !window->GetImage()) return;
    HBITMAP image = window->GetImage()->GetHandle();
    const TPoint origin = form->ClientToScreen(TPoint{0, 0});
    const TRect bounds = window->GetBoundsRect();
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const int tx = bounds.Left - origin.X + x, ty = bounds.Top - origin.Y + y;
            if (tx < 0 || ty < 0 || tx >= shot->width || ty >= shot->height) continue;
            const std::uint32_t pixel = image->Row(y)[x] & 0xFFFFFF;
            if (!blended && pixel == 0xFF00FF) continue;
            std::uint32_t& target = shot->Row(ty)[tx];
            if (!blended) {
                target = pixel;
                continue;
            }
            std::uint32_t mixed = 0;
            for (int shift : {0, 8, 16}) {
                const std::uint32_t a = (pixel >> shift) & 0xFF, b = (target >> shift) & 0xFF;
                mixed |= ((a * 180 + b * 75) / 255) << shift;
            }
            target = mixed;
        }
}

// Presses at `from`, moves past the drag threshold and on to `to`, photographs the form with the
// floating image and arrows of a moving drag, and cancels the drag.
std::string PhotographHeldDrag(THeadlessDisplay& display, TForm* form, TcxCustomGridView* view, TPoint from,
                               TPoint to, const std::string& path) {
    auto* site = static_cast<TcxGridSite*>(view->GetSite());
    display.Clock().Advance(1000);
    display.PressMouse(site->GetHandle(), from.X, from.Y);
    Application->ProcessMessages();
    display.MoveMouse(site->GetHandle(), from.X + (to.X > from.X ? 12 : -12), from.Y + (to.Y > from.Y ? 12 : 0));
    Application->ProcessMessages();
    display.MoveMouse(site->GetHandle(), to.X, to.Y);
    Application->ProcessMessages();
    HBITMAP shot = display.Capture(form->GetHandle());
    if (auto* moving = dynamic_cast<TcxCustomGridMovingObject*>(view->GetController()->GetDragAndDropObject())) {
        PasteFeedback(shot, form, moving->GetDragImage(), true);
        for (int i = 0; i < 2; ++i) PasteFeedback(shot, form, moving->GetArrow(i), false);
    }
    const std::vector<std::uint8_t> png = SavePng(shot);
    DeleteObject(shot);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
    site->FinishDragAndDrop(false);
    display.ReleaseMouse(site->GetHandle(), to.X, to.Y);
    Application->ProcessMessages();
    return path;
}

// A click well apart from the one before, so that no two make a double click.
void Click(THeadlessDisplay& display, TcxCustomGridView* view, TPoint p) {
    display.Clock().Advance(1000);
    auto* site = static_cast<TcxGridSite*>(view->GetSite());
    display.PressMouse(site->GetHandle(), p.X, p.Y);
    Application->ProcessMessages();
    display.ReleaseMouse(site->GetHandle(), p.X, p.Y);
    Application->ProcessMessages();
}

TRect HeaderCellOf(TcxGridTableView* view, int visibleIndex) {
    return static_cast<TcxGridTableViewInfo*>(view->GetViewInfo())->GetHeaderViewInfo()->GetItem(visibleIndex)->Bounds;
}

TPoint MiddleOf(const TRect& r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

TForm* NewPhotoForm() {
    auto* form = Application->CreateForm<TForm>();
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 432, 212);
    form->SetColor(clWhite);
    form->Show();
    return form;
}

void CloseForm(TForm* form) {
    delete form;
    Application->ProcessMessages();
}

} // namespace

std::vector<std::string> DrawTableInteractionPhotos(THeadlessDisplay& display, const std::string& folder) {
    InitializeTextEditUnit();
    std::vector<std::string> paths;

    TForm* form = NewPhotoForm();
    TcxGridTableView* view = AddTableView(AddInteractionGrid(form));
    Application->ProcessMessages();
    auto* viewInfo = static_cast<TcxGridTableViewInfo*>(view->GetViewInfo());
    TcxGridHeaderViewInfo* header = viewInfo->GetHeaderViewInfo();
    // 红1 carried to the place before 蓝球.
    paths.push_back(PhotographHeldDrag(display, form, view, MiddleOf(header->GetItem(1)->Bounds),
                                       {header->GetItem(4)->Bounds.Left + 4, MiddleOf(header->GetItem(4)->Bounds).Y},
                                       folder + "/grid-table-column-moving.png"));
    // 红2's right edge pulled 40 pixels to the right.
    const TRect red2 = header->GetItem(2)->Bounds;
    const TPoint red2Edge{red2.Right - 1, MiddleOf(red2).Y};
    paths.push_back(PhotographHeldDrag(display, form, view, red2Edge, {red2Edge.X + 40, red2Edge.Y},
                                       folder + "/grid-table-column-sizing.png"));
    // The second row's bottom edge in the indicator pulled 12 pixels down.
    const TRect indicator = viewInfo->GetIndicatorViewInfo()->Bounds;
    const TPoint rowEdge{indicator.Left + 4, viewInfo->GetRowsViewInfo()->GetItem(1)->Bounds.Bottom - 1};
    paths.push_back(PhotographHeldDrag(display, form, view, rowEdge, {rowEdge.X, rowEdge.Y + 12},
                                       folder + "/grid-table-row-sizing.png"));
    // A click on 期号 sorts by it, then one on 蓝球 sorts by that alone and a second turns it round;
    // 期号 is then added as the second sorting, as a Shift+click adds it.
    Click(display, view, MiddleOf(HeaderCellOf(view, 0)));
    Click(display, view, MiddleOf(HeaderCellOf(view, 4)));
    Click(display, view, MiddleOf(HeaderCellOf(view, 4)));
    view->GetColumn(0)->SetSortOrder(soAscending);
    Application->ProcessMessages();
    display.SavePng(form->GetHandle(), folder + "/grid-table-sorted.png");
    paths.push_back(folder + "/grid-table-sorted.png");
    CloseForm(form);

    form = NewPhotoForm();
    TcxGridBandedTableView* banded = AddBandedView(AddInteractionGrid(form));
    Application->ProcessMessages();
    auto* bandedInfo = static_cast<TcxGridBandedTableViewInfo*>(banded->GetViewInfo());
    TcxGridBandsViewInfo* bands = bandedInfo->GetBandsViewInfo();
    const TRect blue = bands->FindBandViewInfo(banded->GetBands()->GetItem(2))->GetHeaderViewInfo()->Bounds;
    const TRect issue = bands->FindBandViewInfo(banded->GetBands()->GetItem(0))->GetHeaderViewInfo()->Bounds;
    // 蓝球 carried onto the right side of 期号.
    paths.push_back(PhotographHeldDrag(display, form, banded, MiddleOf(blue), {issue.Right - 6, MiddleOf(issue).Y},
                                       folder + "/grid-banded-band-moving.png"));
    // The third column header of 红球 carried before its first.
    TcxGridHeaderViewInfo* bandedHeader = bandedInfo->GetHeaderViewInfo();
    const TRect red3 = bandedHeader->FindItem(banded->GetColumn(3))->Bounds;
    const TRect red1 = bandedHeader->FindItem(banded->GetColumn(1))->Bounds;
    paths.push_back(PhotographHeldDrag(display, form, banded, MiddleOf(red3), {red1.Left + 4, MiddleOf(red1).Y},
                                       folder + "/grid-banded-column-moving.png"));
    CloseForm(form);

    FinalizeTextEditUnit();
    return paths;
}

} // namespace zorvy::gallery
