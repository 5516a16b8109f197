// The filter box over one row per record: when it shows, its text, where its buttons lie, what
// they answer under the mouse and what the close and activate buttons do.
#include "controls/grid/table/input/ItemFilterDropDown.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/view/GridPopupListBox.h"
#include "tests/controls/grid/table/RowsFixture.h"

#include "platform/win/Timers.h"

#include <gtest/gtest.h>

#include <memory>

namespace zorvy::test {
namespace {

// Fixture for a 402 by 302 grid with three text columns, filled through Fill(5, 3). The helpers
// read the filter box from the current layout, so any change to the filter or the box settings
// needs Relayout before they are used.
class FilterBox : public RowsTest {
  protected:
    FilterBox() {
        grid->SetBounds(0, 0, 402, 302);
        for (int c = 0; c < 3; ++c) view->AddColumn("C" + std::to_string(c));
        Fill(5, 3);
    }
    TcxGridFilterViewInfo* Box() const { return Layout()->GetFilterViewInfo(); }
    // The tests rely on this button order: 0 close, 1 activate, 2 customize, 3 the recent-filters
    // drop-down.
    TcxCustomGridFilterButtonViewInfo* Button(int index) const { return Box()->GetButtons()->GetItem(index); }
    void AddCondition() {
        // Adds one equal-to-"101" condition on the second column. This is enough to make the box
        // show its close and activate buttons.
        Data()->GetFilter().AddItem(nullptr, view->GetItem(1), ocEqual, Variant("101"), "101");
        Data()->GetFilter().SetActive(true);
        // Relayout so the box's visibility, text and buttons are rebuilt from the new filter
        // before anything reads them.
        Relayout();
    }
    // Hit-tests the centre of a rectangle, using integer halves. For example, a rectangle of {10,
    // 20, 26, 36} is probed at (18, 28).
    int CodeAt(const TRect& r) {
        return Layout()->GetHitTest(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2})->GetHitTestCode();
    }
};

TEST_F(FilterBox, AnEmptyFilterHidesTheBoxUnlessItIsAlwaysShown) {
    Relayout();
    EXPECT_FALSE(Box()->GetVisible());
    // A hidden box takes no space below the records.
    EXPECT_EQ(Layout()->GetBottomPartsHeight(), 0);

    view->GetFilterBox()->SetVisible(fvAlways);
    Relayout();
    ASSERT_TRUE(Box()->GetVisible());
    EXPECT_EQ(Box()->Text, "<Filter is Empty>");
    EXPECT_FALSE(Button(0)->GetVisible()) << "no close button without a condition";
    EXPECT_FALSE(Button(1)->GetVisible()) << "no activate button without a condition";
    EXPECT_TRUE(Button(2)->GetVisible());
    EXPECT_EQ(Button(2)->Text, "Customize...");
    // At the bottom by default, under the records.
    EXPECT_EQ(Box()->Bounds.Bottom, Layout()->GetBounds().Bottom);
    EXPECT_EQ(Box()->Bounds.Top, Layout()->GetClientBounds().Bottom);

    // fvNever wins over a present condition, and AddCondition relayouts, so the check sees the new
    // setting.
    view->GetFilterBox()->SetVisible(fvNever);
    AddCondition();
    EXPECT_FALSE(Box()->GetVisible());
}

TEST_F(FilterBox, OneConditionPlacesTheButtonsFromBothEnds) {
    AddCondition();
    ASSERT_TRUE(Box()->GetVisible());
    EXPECT_NE(Box()->Text, "<Filter is Empty>");
    const TRect box = Box()->Bounds;
    const TRect close = Button(0)->Bounds, activate = Button(1)->Bounds, customize = Button(2)->Bounds;
    EXPECT_EQ(close.Left, box.Left + 4);
    const TPoint closeExtent = view->GetLookAndFeelPainter()->GetFilterCloseButtonExtent();
    // The +24 offset checked below depends on this width: 4 margin + 16 close + 4 gap = 24.
    ASSERT_EQ(closeExtent.X, 16);
    EXPECT_EQ(close.Bottom - close.Top, closeExtent.Y);
    EXPECT_EQ(activate.Left, box.Left + 24);
    EXPECT_EQ(activate.Right - activate.Left, 13);
    EXPECT_EQ(customize.Right, box.Right - 4);
    // Centred vertically, to the nearest pixel.
    EXPECT_NEAR(close.Top - box.Top, box.Bottom - close.Bottom, 1);
    // The text lies between the sides: left buttons (16 + 4) + (13 + 4) + 4 and 3 more.
    EXPECT_EQ(Box()->GetTextAreaBounds().Left, box.Left + 41 + 3);
    // The right side mirrors the left: the 4-pixel gap before the customize button, then 3 more.
    EXPECT_EQ(Box()->GetTextAreaBounds().Right, customize.Left - 4 - 3);

    // With fpTop the box moves above the records, and the client area then starts at the box's
    // bottom.
    view->GetFilterBox()->SetPosition(fpTop);
    Relayout();
    EXPECT_EQ(Box()->Bounds.Top, Layout()->GetBounds().Top);
    EXPECT_EQ(Layout()->GetClientBounds().Top, Box()->Bounds.Bottom);
}

TEST_F(FilterBox, ThePartsOfTheBoxAnswerTheirOwnHitTests) {
    AddCondition();
    EXPECT_EQ(CodeAt(Button(0)->Bounds), htFilterCloseButton);
    EXPECT_EQ(CodeAt(Button(1)->Bounds), htFilterActivateButton);
    EXPECT_EQ(CodeAt(Button(2)->Bounds), htFilterCustomizeButton);
    EXPECT_EQ(CodeAt(Box()->GetTextAreaBounds()), htFilterBox);
    // Between the activate button and the text: the box is not hit there.
    const TRect gap{Button(1)->Bounds.Right + 1, Box()->Bounds.Top + 1, Button(1)->Bounds.Right + 2,
                    Box()->Bounds.Top + 2};
    // The one-pixel rectangle makes CodeAt probe exactly Right + 1. For example, if Right is 37
    // the rectangle is 38..39 and the probe is x = (38 + 39) / 2 = 38.
    EXPECT_EQ(CodeAt(gap), htNone);
}

TEST_F(FilterBox, TheActivateButtonTogglesTheFilterAndTheCloseButtonRemovesIt) {
    AddCondition();
    TcxDataFilterCriteria& filter = Data()->GetFilter();
    ASSERT_TRUE(filter.GetActive());
    Button(1)->Click();
    EXPECT_FALSE(filter.GetActive());
    EXPECT_FALSE(filter.IsEmpty()) << "the conditions stay";
    // A second click turns the same conditions back on, so the activate button toggles rather than
    // only clearing.
    Button(1)->Click();
    EXPECT_TRUE(filter.GetActive());
    // Relayout after the toggles so Button(0) comes from a fresh layout; the type check confirms
    // index 0 is still the close button before it is clicked.
    Relayout();
    ASSERT_TRUE(Button(0)->Is<TcxGridFilterCloseButtonViewInfo>());
    Button(0)->Click();
    EXPECT_TRUE(filter.IsEmpty()) << filter.GetFilterCaption();
}

TEST_F(FilterBox, TheCustomizeButtonOpensTheDialogForTheWholeFilter) {
    AddCondition();
    std::vector<const TcxCustomGridTableItem*> asked;
    // The handler records which item the dialog was asked for and sets done. A null item here
    // means the whole filter rather than one column.
    view->OnFilterDialogShow = [&](TcxCustomGridTableView*, TcxCustomGridTableItem* item, bool& done) {
        asked.push_back(item);
        done = true;
    };
    Button(2)->Click();
    EXPECT_EQ(asked, (std::vector<const TcxCustomGridTableItem*>{nullptr}));
}

// The open drop-down keeps the messages flowing until it closes: a recent filter chosen there lays
// the view out anew, the pressed button with it, and the press then returns without touching it.
TEST_F(FilterBox, ARecentFilterChosenWhileTheDropDownWaitsLeavesThePressSafe) {
    // The form is shown and its messages pumped so the drop-down has a live window to open from.
    form->Show();
    Pump();
    // Two recent filters are made: "100" on the first column, then cleared, then "101" on the
    // second. Only the first is not in force, so it is the one the drop-down can offer.
    Data()->GetFilter().AddItem(nullptr, view->GetItem(0), ocEqual, Variant("100"), "100");
    Data()->GetFilter().SetActive(true);
    view->GetFiltering()->AddFilterToMRUItems();
    Data()->GetFilter().RemoveAllItems();
    AddCondition();
    view->GetFiltering()->AddFilterToMRUItems();
    Relayout();
    TcxCustomGridFilterButtonViewInfo* dropDown = Button(3);
    ASSERT_TRUE(dropDown->Is<TcxGridFilterDropDownButtonViewInfo>());
    TcxGridFilterMRUItemsPopup* popup = view->GetController()->GetFilterMRUItemsPopup();
    bool chosen = false;
    // The id is kept in a shared pointer because the callback, which copies that pointer, must
    // read the value SetTimer returns only after the callback was created. The callback kills its
    // own timer first, so it acts at most once.
    auto id = std::make_shared<std::uintptr_t>(0);
    *id = SetTimer(0, 0, 1, [popup, id, &chosen](HWND, UINT, std::uintptr_t, std::uint64_t) {
        KillTimer(0, *id);
        // If the popup is not open when the timer fires, nothing is chosen and the checks below
        // fail.
        if (!popup->IsOpen()) return;
        popup->GetListBox()->OnAction(popup->GetListBox(), 0);
        popup->ClosePopup();
        chosen = true;
    });
    // The button is made hot before it is pressed, following the order a mouse would produce.
    dropDown->SetState(gcsHot);
    dropDown->SetState(gcsPressed); // returns once the drop-down has closed
    // Drain any messages left after the popup closed before checking the result.
    Pump();
    EXPECT_TRUE(chosen);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_NE(Data()->GetFilter().GetFilterCaption().find("100"), std::string::npos) << "the chosen filter is applied";
}

TEST_F(FilterBox, TheDropDownButtonOpensTheRecentFiltersUnderTheFilterText) {
    form->Show();
    Pump();
    // Two filters used: the one not in force is offered.
    Data()->GetFilter().AddItem(nullptr, view->GetItem(0), ocEqual, Variant("100"), "100");
    Data()->GetFilter().SetActive(true);
    view->GetFiltering()->AddFilterToMRUItems();
    Data()->GetFilter().RemoveAllItems();
    AddCondition();
    view->GetFiltering()->AddFilterToMRUItems();
    Relayout();
    TcxCustomGridFilterButtonViewInfo* dropDown = Button(3);
    ASSERT_TRUE(dropDown->Is<TcxGridFilterDropDownButtonViewInfo>());
    ASSERT_TRUE(dropDown->GetVisible());

    TcxGridFilterMRUItemsPopup* popup = view->GetController()->GetFilterMRUItemsPopup();
    // Without the modal loop, the press returns with the popup still open, so the test can inspect
    // it directly.
    popup->ModalLoop = false;
    dropDown->SetState(gcsHot);
    dropDown->SetState(gcsPressed);
    Pump();
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->GetGridOwner(), static_cast<IcxCustomGridPopupOwner*>(dropDown));
    // Exactly one entry: the "100" filter. The "101" filter is in force and is not offered.
    ASSERT_EQ(popup->GetListBox()->GetItems()->GetCount(), 1);
    const TRect owner = dropDown->GetDropDownWindowOwnerBounds();
    EXPECT_EQ(owner.Right, dropDown->Bounds.Right);
    // The popup's left edge plus its border and the list's text offset must land on the filter
    // text's left edge.
    EXPECT_EQ(owner.Left + popup->GetSideBorderWidth(0) + popup->GetListBox()->LeftTextOffset,
              Box()->GetTextAreaBounds().Left)
        << "the captions start right under the filter text";

    popup->GetListBox()->OnAction(popup->GetListBox(), 0);
    EXPECT_NE(Data()->GetFilter().GetFilterCaption().find("100"), std::string::npos) << "the chosen filter is applied";
    // Close and pump so the popup's window is gone before the fixture is torn down.
    popup->ClosePopup();
    Pump();
}

} // namespace
} // namespace zorvy::test
