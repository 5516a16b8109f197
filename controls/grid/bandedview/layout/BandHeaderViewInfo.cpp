// A band's header cell: its caption and look, and the sizing edge at its right.
#include "controls/grid/bandedview/layout/BandedViewInfo.h"

#include "controls/foundation/painters/Painter.h"
#include "controls/grid/bandedview/layout/BandedHitTests.h"

namespace zorvy {

TcxGridBandHeaderViewInfo::TcxGridBandHeaderViewInfo(TcxGridBandViewInfo* bandViewInfo)
    : TcxCustomGridViewCellViewInfo(bandViewInfo->GetGridViewInfo()), bandViewInfo_(bandViewInfo) {}

TcxGridBand* TcxGridBandHeaderViewInfo::GetBand() const { return bandViewInfo_->GetBand(); }
TAlignment TcxGridBandHeaderViewInfo::CalculateAlignmentHorz() { return GetBand()->GetHeaderAlignmentHorz(); }
TcxAlignmentVert TcxGridBandHeaderViewInfo::CalculateAlignmentVert() { return GetBand()->GetHeaderAlignmentVert(); }
// Every side gets the look-and-feel header border width; the side argument is not used.
int TcxGridBandHeaderViewInfo::GetSideBorderWidth(TcxBorder) { return GetLookAndFeelPainter()->GetHeaderBorderWidth(); }

int TcxGridBandHeaderViewInfo::CalculateHeightForTextHeight(int textHeight) {
    // The border is added once for the top and once for the bottom: a base height of 18 with
    // border 1 gives 20.
    return TcxCustomGridViewCellViewInfo::CalculateHeightForTextHeight(textHeight) +
           2 * GetLookAndFeelPainter()->GetHeaderBorderWidth();
}

bool TcxGridBandHeaderViewInfo::ShowEndEllipsis() {
    return bandViewInfo_->GetBandedView()->GetOptionsView()->GetBandHeaderEndEllipsis();
}

bool TcxGridBandHeaderViewInfo::ShowsHint() {
    return bandViewInfo_->GetBandedView()->GetOptionsBehavior()->GetBandHeaderHints();
}

std::string TcxGridBandHeaderViewInfo::CalculateText() { return GetBand()->GetCaption(); }
void TcxGridBandHeaderViewInfo::GetViewParams(TcxPartParams& params) { GetBand()->GetStyles()->GetHeaderParams(params); }

TBitmap* TcxGridBandHeaderViewInfo::GetBackgroundBitmap() {
    return BandPictureOrNil(bandViewInfo_->GetBandedView()->GetBackgroundBitmaps()->GetBandHeader());
}

// Drawing is clipped to the band area's clip bounds.
TRect TcxGridBandHeaderViewInfo::GetClipBounds() { return bandViewInfo_->GetAreaClipBounds(); }

const TMetaClass* TcxGridBandHeaderViewInfo::GetHitTestClass() { return TcxGridBandHeaderHitTest::StaticClass(); }

void TcxGridBandHeaderViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    TcxCustomGridViewCellViewInfo::InitHitTest(hitTest);
    // Only band hit tests get band fields; a header lies in no band row, hence -1.
    if (auto* bandHitTest = dynamic_cast<TcxGridBandHitTest*>(hitTest)) {
        bandHitTest->SetBand(GetBand());
        bandHitTest->SetBandContainerKind(bcHeader);
        bandHitTest->SetVisibleRowIndex(-1);
    }
}

bool TcxGridBandHeaderViewInfo::HasCustomDraw() { return bandViewInfo_->GetBandedView()->HasCustomDrawBandHeader(); }

bool TcxGridBandHeaderViewInfo::DoCustomDraw(TcxCanvas* canvas) {
    bool done = TcxCustomGridViewCellViewInfo::DoCustomDraw(canvas);
    // The view's band header event runs only if the base custom draw did not finish, and it may
    // set `done`.
    if (!done) bandViewInfo_->GetBandedView()->DoCustomDrawBandHeader(canvas, this, done);
    return done;
}

TRect TcxGridBandHeaderViewInfo::GetSizingEdgeBounds() const {
    // An 8-pixel strip centred on the right edge: Right 200 gives 196 to 204, so a point just past
    // the header still hits it.
    return TRect{Bounds.Right - 4, Bounds.Top, Bounds.Right + 4, Bounds.Bottom};
}

TcxCustomGridHitTest* TcxGridBandHeaderViewInfo::GetHitTest(TPoint p) {
    // The edge is tested before the base hit test, so near it a sizable band yields the sizing
    // edge; a band that cannot size gives the plain header hit test.
    if (GetBand()->CanSize() && PtInRect(GetSizingEdgeBounds(), p)) {
        TcxCustomGridHitTest* hitTest = TcxCustomGridHitTest::Instance<TcxGridBandHeaderSizingEdgeHitTest>(p);
        InitHitTest(hitTest);
        return hitTest;
    }
    return TcxCustomGridViewCellViewInfo::GetHitTest(p);
}

} // namespace zorvy
