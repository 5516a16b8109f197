// The navigator's strip in a shown grid: the mouse over a button makes it hot, and the grid goes away
// with the mouse still there (a program ending by a key or a signal while the mouse rests on a button).
#include "controls/grid/navigator/NavigatorViewInfo.h"
#include "controls/grid/table/layout/NavigatorSite.h"
#include "controls/grid/table/layout/TableViewInfo.h"
#include "controls/grid/view/GridSite.h"
#include "tests/controls/grid/tableview/TableViewFixture.h"

namespace zorvy::test {
namespace {

class NavigatorStrip : public TableViewTest {
  protected:
    NavigatorStrip() {
        form->SetBounds(0, 0, 500, 300);
        grid->SetBounds(0, 0, 400, 200);
        AddColumn("A")->SetWidth(100);
        Fill({{"a"}, {"b"}});
        view->GetOptionsView()->SetNavigator(true);
        form->Show();
        Pump();
    }
    TcxCustomGridTableViewInfo* Layout() const {
        return static_cast<TcxCustomGridTableViewInfo*>(view->GetViewInfo());
    }
};

TEST_F(NavigatorStrip, AButtonUnderTheMouseIsHotAndTheGridGoesAwayWithTheMouseThere) {
    TcxNavigatorViewInfo* navigator = Layout()->GetNavigatorViewInfo();
    ASSERT_TRUE(Layout()->GetNavigatorSiteViewInfo()->GetVisible());
    const TRect strip = Layout()->GetNavigatorBounds();
    display.MoveMouse(view->GetSite()->GetHandle(), strip.Left + 8, (strip.Top + strip.Bottom) / 2);
    Pump();
    ASSERT_NE(navigator->GetHotButton(), nullptr) << "the first button under the mouse";
    EXPECT_NE(Layout()->GetNavigatorSiteViewInfo()->GetState(), gcsNone);

    // Freed while hot: the view's own parts are gone before the strip's, so the strip must not hand
    // the mouse's leaving on to a navigator that would ask them for its look.
    delete form;
    form = nullptr;
}

} // namespace
} // namespace zorvy::test
