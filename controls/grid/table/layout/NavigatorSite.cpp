// The navigator's site cell: its size from the scroll bar and the navigator, the mouse handed on.
#include "controls/grid/table/layout/NavigatorSite.h"

#include "controls/foundation/painters/Painter.h"
#include "controls/grid/navigator/NavigatorViewInfo.h"
#include "controls/grid/table/model/TableView.h"
#include "controls/grid/table/layout/TableViewInfo.h"

namespace zorvy {

TcxNavigatorSiteViewInfo::TcxNavigatorSiteViewInfo(TcxCustomGridTableViewInfo* gridViewInfo)
    : TcxCustomGridViewCellViewInfo(gridViewInfo) {}

TcxNavigatorSiteViewInfo::~TcxNavigatorSiteViewInfo() {
    // A view going away has nothing left to repaint, and the navigator would ask its table part,
    // destroyed already, for its look.
    if (GetState() != gcsNone && !GetGridView()->HasState(csDestroying)) MouseLeave();
    BeginDestruction();
}

TcxCustomGridTableViewInfo* TcxNavigatorSiteViewInfo::GetTableViewInfo() const {
    return static_cast<TcxCustomGridTableViewInfo*>(GetGridViewInfo());
}

TcxNavigatorViewInfo* TcxNavigatorSiteViewInfo::GetNavigatorViewInfo() const {
    return GetTableViewInfo()->GetNavigatorViewInfo();
}

// The height is the look-and-feel painter's scroll bar height (cy), so the site is exactly as tall
// as the horizontal scroll bar row it can share.
int TcxNavigatorSiteViewInfo::GetSiteHeight() { return GetLookAndFeelPainter()->GetScrollBarSize().cy; }

// The navigator's width plus the view's navigator offset; for example, an offset of 50 and a
// navigator 200 wide give a site 250 wide.
int TcxNavigatorSiteViewInfo::GetSiteWidth() {
    return GetTableViewInfo()->GetNavigatorOffset() + GetTableViewInfo()->GetNavigatorSize().X;
}

// After the cell's own leave handling, the navigator is moved to (-1, -1), a point outside it, so
// none of its buttons stays hot; nothing is sent when the table view info has no navigator.
void TcxNavigatorSiteViewInfo::MouseLeave() {
    TcxCustomGridViewCellViewInfo::MouseLeave();
    if (TcxNavigatorViewInfo* navigator = GetNavigatorViewInfo()) navigator->MouseMove(-1, -1);
}

const TMetaClass* TcxNavigatorSiteViewInfo::GetHitTestClass() { return TcxGridNavigatorHitTest::StaticClass(); }

// A fixed button-face colour and no bitmap, whatever the view's own params are.
void TcxNavigatorSiteViewInfo::GetViewParams(TcxPartParams& params) {
    params.Color = clBtnFace;
    params.Bitmap = nullptr;
}

// False for any view that is not a table view, since the cast then yields null; otherwise the
// navigator option must be on and the view must have navigator buttons.
bool TcxNavigatorSiteViewInfo::GetVisible() {
    auto* view = dynamic_cast<TcxCustomGridTableView*>(GetGridView());
    return view && view->GetOptionsView()->GetNavigator() && view->GetNavigatorButtons();
}

// Passes the hit point to the navigator and always answers true.
bool TcxNavigatorSiteViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, TMouseButton, TShiftState) {
    GetNavigatorViewInfo()->MouseDown(hitTest->Pos.X, hitTest->Pos.Y);
    return true;
}

// The base call runs first so the cell's own hot state is updated, then the navigator tracks its
// hot button from the same point.
bool TcxNavigatorSiteViewInfo::MouseMove(TcxCustomGridHitTest* hitTest, TShiftState shift) {
    TcxCustomGridViewCellViewInfo::MouseMove(hitTest, shift);
    GetNavigatorViewInfo()->MouseMove(hitTest->Pos.X, hitTest->Pos.Y);
    return true;
}

bool TcxNavigatorSiteViewInfo::MouseUp(TcxCustomGridHitTest* hitTest, TMouseButton, TShiftState) {
    GetNavigatorViewInfo()->MouseUp(hitTest->Pos.X, hitTest->Pos.Y);
    return true;
}

} // namespace zorvy
