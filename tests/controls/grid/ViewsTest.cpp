// The view base: the registry of view kinds, the stored-layout answers, settings that flow between
// a pattern and its clones, listener links, and the view's options, bitmaps and styles.
#include "controls/grid/dbviews/DBViews.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/view/RegisteredViews.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "tests/controls/grid/GridFixture.h"

namespace zorvy::test {
namespace {

// Four kinds that differ only by class. They are registered under the real kinds' descriptions.
class TTableKind : public TTestView {
    ZORVY_CLASS(TTableKind, TTestView)
  public:
    using TTestView::TTestView;
};
class TBandedKind : public TTestView {
    ZORVY_CLASS(TBandedKind, TTestView)
  public:
    using TTestView::TTestView;
};
class TDBTableKind : public TTestView {
    ZORVY_CLASS(TDBTableKind, TTestView)
  public:
    using TTestView::TTestView;
};
class TDBBandedKind : public TTestView {
    ZORVY_CLASS(TDBBandedKind, TTestView)
  public:
    using TTestView::TTestView;
};

class Views : public GridTest {
  protected:
    Views() : form(NewForm()), grid(NewGrid(form)) {}
    // A master view on a top level with a detail level whose pattern has one clone.
    void MakeClone() {
        master = NewView(grid);
        master->GetDataController()->SetRecordCount(1);
        TcxGridLevel* top = AddLevel(grid, nullptr, master);
        pattern = NewView(grid);
        detailLevel = AddLevel(grid, top, pattern);
        // The clone is built for record 0 of the master, through the detail level's relation.
        clone = detailLevel->CreateDetailView(detailLevel->GetDataRelation(), 0);
    }
    // The clone is detached from its master relation before it is deleted. Only a test that made a
    // clone deletes one.
    void TearDown() override {
        if (clone) {
            clone->GetDataController()->SetMasterRelation(nullptr, -1);
            delete clone;
        }
    }
    TForm* form;
    TcxGrid* grid;
    TTestView* master = nullptr;
    TTestView* pattern = nullptr;
    TcxGridLevel* detailLevel = nullptr;
    TcxCustomGridView* clone = nullptr;
};

// Although a DB kind is added first, the two DB kinds end up after the other two.
TEST_F(Views, TheRegistryPutsDatasetKindsLast) {
    TcxGridRegisteredViews* registry = GetGridRegisteredViews();
    // Only the kinds of this test: the units' own views leave for its duration.
    const std::vector<std::pair<TClass, std::string>> own = {
        {TcxGridTableView::StaticClass(), "Table"},
        {TcxGridBandedTableView::StaticClass(), "Banded Table"},
        {TcxGridDBTableView::StaticClass(), "DB Table"},
        {TcxGridDBBandedTableView::StaticClass(), "DB Banded Table"}};
    // EXPECT failures do not stop the test, so the real kinds are put back at the end even when
    // the order check fails.
    for (const auto& [c, description] : own) registry->RemoveClass(c);
    registry->AddClass(TDBTableKind::StaticClass(), "DB Table");
    registry->AddClass(TTableKind::StaticClass(), "Table");
    registry->AddClass(TDBBandedKind::StaticClass(), "DB Banded Table");
    registry->AddClass(TBandedKind::StaticClass(), "Banded Table");
    std::vector<std::string> order;
    for (int i = 0; i < registry->ClassCount(); ++i) order.push_back(registry->GetDescription(i));
    EXPECT_EQ(order, (std::vector<std::string>{"Banded Table", "Table", "DB Banded Table", "DB Table"}));
    EXPECT_EQ(GetClass("TDBTableKind"), TDBTableKind::StaticClass()) << "registered for streaming";
    for (TClass c : {TTableKind::StaticClass(), TBandedKind::StaticClass(), TDBTableKind::StaticClass(),
                     TDBBandedKind::StaticClass()}) {
        // Each kind is both removed from the registry and unregistered, so a class lookup no
        // longer finds it once the test ends.
        registry->RemoveClass(c);
        UnRegisterClass(c);
    }
    for (const auto& [c, description] : own) registry->AddClass(c, description);
}

TEST_F(Views, StoredLayoutAnswers) {
    TTestView* view = NewView(grid);
    // The stored name is the component name until a storing name is set.
    view->SetName("TrendView");
    EXPECT_EQ(view->GetStoredObjectName(), "TrendView");
    view->SetStoringName("Saved");
    EXPECT_EQ(view->GetStoredObjectName(), "Saved");
    TStringList properties;
    std::string asked;
    view->SetOnGetStoredProperties([](TcxCustomGridView*, TStrings* list) { list->Add("Extra"); });
    // Version is handled by the view, yet the event still sees every name asked for, in either
    // case.
    view->SetOnGetStoredPropertyValue([&](TcxCustomGridView*, const std::string& name, Variant&) { asked += name; });
    EXPECT_TRUE(view->GetStoredProperties(&properties));
    EXPECT_EQ(properties.GetText(), "Version\nExtra\n");
    Variant value;
    view->GetStoredPropertyValue("Version", value);
    EXPECT_EQ(value.AsInteger(), 1);
    view->GetStoredPropertyValue("version", value);
    EXPECT_EQ(asked, "Versionversion") << "every name reaches the event";
    view->SetStoredPropertyValue("Version", Variant(7));
    EXPECT_EQ(view->GetStoredVersion(), 7);
    // The view makes no child for a stored column.
    EXPECT_EQ(view->CreateChild("Column1", "TcxGridColumn"), nullptr);
}

TEST_F(Views, SettingsFlowFromThePatternToItsClones) {
    MakeClone();
    ASSERT_NE(clone, nullptr);
    pattern->GetOptionsBehavior()->SetPostponedSynchronization(false);
    EXPECT_FALSE(clone->GetOptionsBehavior()->GetPostponedSynchronization()) << "a clone reads its pattern's";
    // Trace of customized: 1 after the first call. It stays 2 while the pattern is locked, because
    // the clone still has the old handler. It becomes 12 once EndUpdate copies the new handler
    // over, and 22 after synchronization stops, with the clone keeping the +10 handler.
    int customized = 0;
    pattern->SetOnCustomization([&](TObject*) { ++customized; });
    clone->DoCustomization();
    EXPECT_EQ(customized, 1) << "propagated at once";

    pattern->BeginUpdate();
    pattern->SetOnCustomization([&](TObject*) { customized += 10; });
    clone->DoCustomization();
    EXPECT_EQ(customized, 2) << "locked: not yet";
    pattern->EndUpdate();
    clone->DoCustomization();
    EXPECT_EQ(customized, 12) << "at the outermost end";

    clone->SetSynchronization(false);
    EXPECT_TRUE(clone->GetSynchronization()) << "only a pattern's setting counts";
    pattern->SetSynchronization(false);
    pattern->SetOnCustomization(nullptr);
    clone->DoCustomization();
    EXPECT_EQ(customized, 22) << "propagation stopped, settings copied before stay";
}

TEST_F(Views, AHiddenCloneTakesItsPatternsSettingsWhenShown) {
    MakeClone();
    // A clone created for the master starts hidden, so it waits to take its pattern's settings.
    ASSERT_FALSE(clone->GetVisible());
    bool customized = false;
    pattern->SetOnCustomization([&](TObject*) { customized = true; });
    EXPECT_TRUE(clone->IsSynchronizationAssignNeeded());
    clone->DoCustomization();
    EXPECT_FALSE(customized);
    clone->ApplyPendingSynchronization();
    EXPECT_FALSE(clone->IsSynchronizationAssignNeeded());
    clone->DoCustomization();
    EXPECT_TRUE(customized);
}

TEST_F(Views, ListenerLinksOutliveTheirView) {
    TTestView* view = NewView(grid);
    // The link is kept while a second one is deleted, to show that dropping one link leaves the
    // other attached.
    TcxGridListenerLink* link = view->CreateListenerLink();
    TcxGridListenerLink* dropped = view->CreateListenerLink();
    delete dropped;
    EXPECT_EQ(link->GetGridView(), view);
    delete view;
    EXPECT_EQ(link->GetGridView(), nullptr);
    delete link;
    // Deleting the view also takes it out of the grid's count.
    EXPECT_EQ(grid->GetViewCount(), 0);
}

TEST_F(Views, BackgroundBitmapsFallBackToTheStyle) {
    TTestView* view = NewView(grid);
    AddLevel(grid, nullptr, view);
    TcxCustomGridBackgroundBitmaps* bitmaps = view->GetBackgroundBitmaps();
    EXPECT_NE(bitmaps->GetBackground(), nullptr);
    // The view's own background bitmap exists but is empty.
    EXPECT_TRUE(bitmaps->GetBackground()->Empty());
    EXPECT_EQ(bitmaps->GetBitmap(0), nullptr);
    TcxStyle style(nullptr);
    TBitmap tile;
    tile.SetSize(8, 8);
    style.SetBitmap(&tile);
    view->GetStyles()->SetBackground(&style);
    EXPECT_EQ(bitmaps->GetBitmap(0), style.GetBitmap()) << "an empty own bitmap shows the style's";
    EXPECT_EQ(bitmaps->GetBitmap(1), nullptr) << "no style behind other indexes";

    // The layout pass count is sampled so the check below can show that a new picture leads to
    // another layout.
    const int before = view->Info()->Passes;
    bitmaps->SetBackground(&tile);
    EXPECT_EQ(bitmaps->GetBitmap(0), bitmaps->GetBackground());
    EXPECT_GT(view->Info()->Passes, before) << "a new picture lays the view out";
    // Cleared before the local style goes out of scope at the end of the test.
    view->GetStyles()->SetBackground(nullptr);
}

TEST_F(Views, ViewStylesDefaultsAndChanges) {
    TTestView* view = NewView(grid);
    AddLevel(grid, nullptr, view);
    TcxPartParams params;
    view->GetStyles()->GetViewParams(vsBackground, nullptr, nullptr, params);
    // Without a style, the background takes the window color, gray text and the grid's font.
    EXPECT_EQ(params.Color, clWindow);
    EXPECT_EQ(params.TextColor, clGrayText);
    EXPECT_EQ(params.Font, grid->GetFont());

    std::vector<std::string> layouts;
    // A nullptr view in the callback reads as a layout change of the grid as a whole.
    grid->OnLayoutChanged = [&](TcxCustomGrid*, TcxCustomGridView* v) { layouts.push_back(v ? "view" : "grid"); };
    TcxStyle style(nullptr);
    view->GetStyles()->SetBackground(&style);
    layouts.clear();
    style.SetColor(clRed);
    EXPECT_EQ(layouts, std::vector<std::string>{"grid"}) << "a style change resizes, not just repaints";
    view->GetStyles()->SetBackground(nullptr);

    // The grid's font is the background's default: a new font resizes the view.
    layouts.clear();
    grid->GetFont()->SetSize(14);
    EXPECT_EQ(layouts, std::vector<std::string>{"grid"});

    layouts.clear();
    // ssBoth is already the value, so setting it raises no change. The site's scroll bar mode
    // follows the view's option.
    view->GetOptionsView()->SetScrollBars(ssBoth);
    EXPECT_TRUE(layouts.empty()) << "an equal value changes nothing";
    view->GetOptionsView()->SetScrollBars(ssVertical);
    EXPECT_EQ(view->GetOptionsView()->GetScrollBars(), ssVertical);
    EXPECT_EQ(view->GetSite()->GetScrollBarsMode(), ssVertical);
    EXPECT_EQ(view->GetOptionsCount(), 5);
}

} // namespace
} // namespace zorvy::test
