// The site as the bridge between a view's window and its controller: the wheel scrolls only the way
// the controller asks, the site's scroll bars are filled and answered by the controller, and the
// focus passes between the sites of two views.
#include "controls/foundation/scrollbars/ControlScrollBar.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "tests/controls/grid/GridFixture.h"

#include <utility>
#include <vector>

namespace zorvy::test {
namespace {

// A controller that answers the wheel and the scroll bars as a test sets, and records the scrolls.
class TScrollingController : public TTestController {
    ZORVY_CLASS(TScrollingController, TTestController)
  public:
    using TTestController::TTestController;
    int WheelKind = 0; // 0 none, 1 horizontal, 2 vertical
    bool PixelHorz = false;
    int Inits = 0;
    int Position = 0;
    std::vector<std::pair<TScrollBarKind, TScrollCode>> Scrolls;

    int GetMouseWheelScrollingKind() override { return WheelKind; }
    bool IsPixelScrollBar(TScrollBarKind kind) override { return kind == sbHorizontal && PixelHorz; }
    void InitScrollBars() override {
        ++Inits;
        GetSite()->SetScrollBarInfo(sbVertical, 0, 99, 1, 10, Position, true, true);
        GetSite()->SetScrollBarInfo(sbHorizontal, 0, 0, 1, 10, 0, true, true);
    }
    void Scroll(TScrollBarKind kind, TScrollCode code, int&) override { Scrolls.emplace_back(kind, code); }
};

class TScrollingView : public TTestView {
    ZORVY_CLASS(TScrollingView, TTestView)
  public:
    using TTestView::TTestView;
    TScrollingController* Scrolling() const { return static_cast<TScrollingController*>(GetController()); }

  protected:
    const TMetaClass* GetControllerClass() const override { return TScrollingController::StaticClass(); }
};

class GridSite : public GridTest {
  protected:
    GridSite() : form(NewForm(500, 400)), grid(NewGrid(form)) {
        grid->SetBounds(0, 0, 400, 300);
        view = static_cast<TScrollingView*>(
            TcxControlChildComponent::CreateForControl(TScrollingView::StaticClass(), grid, true));
        AddLevel(grid, nullptr, view);
        form->Show();
        Pump();
    }
    TcxGridSite* Site() const { return static_cast<TcxGridSite*>(view->GetSite()); }
    void Wheel(int delta) {
        display.Wheel(Site()->GetHandle(), 50, 50, delta);
        Pump();
    }
    using TScrolls = std::vector<std::pair<TScrollBarKind, TScrollCode>>;

    TForm* form;
    TcxGrid* grid;
    TScrollingView* view;
};

TEST_F(GridSite, TheWheelScrollsOnlyTheWayTheControllerAsks) {
    ASSERT_NE(Site(), nullptr);
    Site()->SetFocus();
    Pump();
    const size_t lines = size_t(Mouse->GetWheelScrollLines());
    ASSERT_GT(lines, 0u);
    struct {
        int kind, delta;
        TScrolls expected;
    } const cases[] = {
        {0, -120, {}},
        {2, -120, TScrolls(lines, {sbVertical, scLineDown})},
        {2, 120, TScrolls(lines, {sbVertical, scLineUp})},
        {1, -120, TScrolls(lines, {sbHorizontal, scLineDown})},
    };
    for (const auto& c : cases) {
        view->Scrolling()->WheelKind = c.kind;
        view->Scrolling()->Scrolls.clear();
        Wheel(c.delta);
        EXPECT_EQ(view->Scrolling()->Scrolls, c.expected) << c.kind << " " << c.delta;
    }
}

TEST_F(GridSite, TheControllerFillsTheScrollBarsAndAnswersThem) {
    TScrollingController* controller = view->Scrolling();
    controller->Position = 30;
    controller->Inits = 0;
    Site()->RecalculateScrollBars();
    EXPECT_GE(controller->Inits, 1) << "asked again when a bar's showing changes the room";
    TcxControlScrollBar* bar = Site()->GetVScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->GetVisible()) << "100 positions, 10 in a page";
    EXPECT_EQ(bar->GetPosition(), 30);
    EXPECT_FALSE(Site()->GetHScrollBar()->GetVisible()) << "nothing to scroll across";

    bar->DoScroll(scLineDown);
    bar->DoScroll(scPageUp);
    EXPECT_EQ(controller->Scrolls, (TScrolls{{sbVertical, scLineDown}, {sbVertical, scPageUp}}));

    EXPECT_FALSE(Site()->IsPixelScrolling(sbHorizontal));
    controller->PixelHorz = true;
    EXPECT_TRUE(Site()->IsPixelScrolling(sbHorizontal));
    EXPECT_FALSE(Site()->IsPixelScrolling(sbVertical));

    // While the view is being laid out the bars wait for the pass to end.
    int insidePass = -1;
    view->Info()->DuringPass = [&] {
        const int before = controller->Inits;
        Site()->RecalculateScrollBars();
        insidePass = controller->Inits - before;
    };
    view->GetViewInfo()->Recalculate();
    view->Info()->DuringPass = nullptr;
    EXPECT_EQ(insidePass, 0);
}

TEST_F(GridSite, TheFocusPassesToTheSiteOfTheFocusedView) {
    TTestView* other = NewView(grid);
    AddLevel(grid, nullptr, other);
    Pump();
    Site()->SetFocus();
    Pump();
    ASSERT_EQ(grid->GetFocusedView(), view);
    ASSERT_TRUE(Site()->Focused());
    EXPECT_TRUE(Site()->GetTabStop());

    other->SetFocused(true);
    Pump();
    ASSERT_NE(other->GetSite(), nullptr);
    EXPECT_TRUE(other->GetSite()->Focused()) << "the grid held the focus: the new view's site takes it";
    EXPECT_TRUE(other->GetSite()->GetTabStop());
    EXPECT_FALSE(Site()->GetTabStop()) << "the view that lost the focus leaves the tab order";

    // Focus elsewhere on the form: focusing a view shows its site but does not pull the focus in.
    auto* outside = new TEdit(form);
    outside->SetParent(form);
    outside->SetBounds(410, 10, 80, 20);
    outside->SetFocus();
    Pump();
    view->SetFocused(true);
    Pump();
    EXPECT_TRUE(outside->Focused());
    EXPECT_EQ(grid->GetFocusedView(), view);
    EXPECT_TRUE(Site()->GetTabStop());
    EXPECT_FALSE(other->GetSite()->GetTabStop());
    ASSERT_TRUE(Site()->CanFocus());
    view->GetController()->FocusView(true); // with its site shown, still only while the grid holds the focus
    Pump();
    EXPECT_TRUE(outside->Focused());
}

} // namespace
} // namespace zorvy::test
