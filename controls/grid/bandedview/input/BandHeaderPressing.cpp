// What a press on a band's header cell does: the pressed look the controller keeps, the header
// click; a double click on the sizing edge fits the band.
#include "controls/grid/bandedview/input/BandedController.h"
#include "controls/grid/bandedview/layout/BandedHitTests.h"
#include "controls/grid/bandedview/layout/BandedViewInfo.h"

namespace zorvy {

bool TcxGridBandHeaderViewInfo::IsPressed() {
    if (GetState() == gcsPressed) return true;
    auto* controller = dynamic_cast<TcxGridBandedTableController*>(GetGridView()->GetController());
    return controller && controller->GetPressedBand() == GetBand();
}

bool TcxGridBandHeaderViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, TMouseButton button,
                                          TShiftState shift) {
    bool handled = TcxCustomGridViewCellViewInfo::MouseDown(hitTest, button, shift);
    if (button != mbLeft) return handled;
    TcxGridBand* band = GetBand();
    TcxGridBandedTableView* view = bandViewInfo_->GetBandedView();
    if (hitTest && hitTest->GetHitTestCode() == htBandHeaderSizingEdge) {
        if (!(shift & ssDouble)) return handled;
        band->ApplyBestFit(true);
        view->DoBandSizeChanged(band);
        return true;
    }
    if (shift & ssDouble || view->HasState(csDesigning)) return handled;
    if (auto* controller = dynamic_cast<TcxGridBandedTableController*>(view->GetController()))
        controller->SetPressedBand(band);
    band->DoHeaderClick();
    return true;
}

} // namespace zorvy
