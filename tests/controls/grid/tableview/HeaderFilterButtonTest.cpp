// The column header's filter button on the headless display: when it shows and the room it takes,
// its hit test, and the drop-down it opens (the entry picked, the marked entries, the apply button).
#include "controls/editors/buttons/PushButton.h"
#include "controls/grid/control/GridLevel.h"
#include "controls/grid/table/model/DataBinding.h"
#include "controls/grid/table/model/FilterValueList.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/tableview/input/HeaderFilterButton.h"
#include "controls/datacontroller/FilterCriteria.h"
#include "platform/classlib/Forms.h"
#include "platform/win/Timers.h"
#include "tests/controls/grid/GridFixture.h"
#include "tests/controls/grid/tableview/HeadersView.h"

#include <gtest/gtest.h>

#include <memory>

namespace zorvy::test {
namespace {

// A TTestHeadersView with two columns and four records on a shown form; the text edit unit is
// started here and finished in the destructor.
class HeaderFilterButton : public GridTest {
  protected:
    HeaderFilterButton() {
        InitializeTextEditUnit();
        form = NewForm(500, 400);
        grid = NewGrid(form);
        grid->SetBounds(0, 0, 402, 302);
        // Standard, non-native look and feel, which the 15-pixel button width checked below is
        // measured against.
        grid->GetLookAndFeel()->SetKind(lfStandard);
        grid->GetLookAndFeel()->SetNativeStyle(false);
        view = static_cast<TTestHeadersView*>(
            TcxControlChildComponent::CreateForControl(TTestHeadersView::StaticClass(), grid, true));
        AddLevel(grid, nullptr, view);
        a = view->AddColumn("Issue", 120);
        b = view->AddColumn("Ball", 60);
        TcxCustomDataController* data = view->GetDataController();
        // Values are set between BeginUpdate and EndUpdate, so the view sees one change.
        data->BeginUpdate();
        data->SetRecordCount(4);
        // The empty fourth entry is stored as Null, which gives the drop-down its "(Blanks)" entry
        // matching exactly one record.
        const char* issues[] = {"2025001", "2025002", "2025003", ""};
        for (int r = 0; r < 4; ++r) {
            data->SetValue(r, 0, issues[r][0] ? Variant(std::string(issues[r])) : Variant::Null());
            data->SetValue(r, 1, Variant(std::to_string(r + 1)));
        }
        data->EndUpdate();
        // Shown and pumped so the grid has a window and a layout before any test reads it.
        form->Show();
        Pump();
    }
    ~HeaderFilterButton() override {
        Application->OnException = nullptr;
        FinalizeTextEditUnit();
    }
    TcxGridColumnHeaderViewInfo* Header(TcxGridColumn* column) {
        // Recalculates on every call, so the header reflects options changed since the last call;
        // a header from an earlier call should not be reused afterwards.
        view->Layout()->Recalculate();
        return view->Layout()->Header()->FindItem(column);
    }
    static TcxGridColumnHeaderFilterButtonViewInfo* ButtonOf(TcxGridColumnHeaderViewInfo* header) {
        // Answers null when the header has no filter button area, as for a column that cannot be
        // filtered.
        for (int i = 0; i < header->GetAreaCount(); ++i)
            if (auto* button = dynamic_cast<TcxGridColumnHeaderFilterButtonViewInfo*>(header->GetArea(i)))
                return button;
        return nullptr;
    }
    TcxGridFilterPopup* Popup() {
        // The controller's one filter drop-down, reused for every opening.
        return static_cast<TcxCustomGridTableController*>(view->GetController())->GetFilterPopup();
    }
    // Presses the button of the column's header; answers the open drop-down.
    TcxGridFilterPopup* Open(TcxGridColumn* column) {
        // With the modal loop off the press returns while the drop-down is still open, so the test
        // can work it; the safe-press test leaves this untouched and its press waits for the
        // close.
        Popup()->ModalLoop = false;
        TcxGridColumnHeaderFilterButtonViewInfo* button = ButtonOf(Header(column));
        const TPoint p{(button->Bounds.Left + button->Bounds.Right) / 2, (button->Bounds.Top + button->Bounds.Bottom) / 2};
        TcxCustomGridHitTest* hit = view->Layout()->GetHitTest(p);
        // The centre of the button must hit the button itself before it is pressed.
        EXPECT_EQ(hit->GetHitTestCode(), htColumnHeaderFilterButton);
        button->SetState(gcsHot);
        EXPECT_TRUE(button->MouseDown(hit, mbLeft, 0));
        // The opening is completed by pumped messages, so IsOpen is checked only after this.
        Pump();
        EXPECT_TRUE(Popup()->IsOpen());
        return Popup();
    }
    int IndexOf(const std::string& text) {
        TStrings* items = Popup()->GetListBox()->GetItems();
        for (int i = 0; i < items->GetCount(); ++i)
            if (items->Get(i) == text) return i;
        // -1 when no list entry has that text.
        return -1;
    }
    TcxDataFilterCriteria& Filter() const { return view->GetDataController()->GetFilter(); }

    TForm* form;
    TcxGrid* grid;
    TTestHeadersView* view;
    TcxGridColumn *a, *b;
};

TEST_F(HeaderFilterButton, ShowsWhileTheHeaderIsHotAndTakesItsRoomFromTheText) {
    TcxGridColumnHeaderViewInfo* header = Header(a);
    TcxGridColumnHeaderFilterButtonViewInfo* button = ButtonOf(header);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->GetVisible());
    // Text bounds of the header while it is not hot, so the button takes no room.
    const int fullTextRight = header->GetTextBounds().Right;
    header->SetState(gcsHot);
    EXPECT_TRUE(button->GetVisible());
    EXPECT_EQ(button->Bounds.Right - button->Bounds.Left, 15);
    EXPECT_LE(button->Bounds.Right, header->Bounds.Right);
    EXPECT_GE(button->Bounds.Right, header->Bounds.Right - 4) << "at the header's right edge";
    EXPECT_LE(header->GetTextBounds().Right, button->Bounds.Left) << "the text gives the button its room";
    EXPECT_LT(header->GetTextBounds().Right, fullTextRight);
    header->SetState(gcsNone);
    EXPECT_EQ(header->GetTextBounds().Right, fullTextRight);

    // With sfbAlways the button shows without the header being hot.
    view->GetOptionsView()->SetShowColumnFilterButtons(sfbAlways);
    EXPECT_TRUE(ButtonOf(Header(a))->GetVisible());
    a->GetOptions()->SetFiltering(false);
    EXPECT_EQ(ButtonOf(Header(a)), nullptr) << "a column that cannot be filtered has no button";
}

TEST_F(HeaderFilterButton, APickedEntryFiltersTheColumnAndIsSelectedAtTheNextOpening) {
    view->GetOptionsView()->SetShowColumnFilterButtons(sfbAlways);
    view->GetFiltering()->GetColumnPopup()->SetMultiSelect(false);
    TcxGridFilterPopup* popup = Open(a);
    EXPECT_EQ(popup->GetItem(), a);
    // Without a condition on the column, "(All)" is the selected entry.
    EXPECT_EQ(popup->GetListBox()->GetItemIndex(), IndexOf("(All)")) << "no condition yet";
    ASSERT_NE(IndexOf("(Blanks)"), -1);
    popup->GetListBox()->ItemClicked(IndexOf("(Blanks)"));
    Pump();
    EXPECT_FALSE(popup->IsOpen());
    // Only the fourth record has a Null issue, so "(Blanks)" keeps one record.
    EXPECT_EQ(view->GetDataController()->GetFilteredRecordCount(), 1);
    EXPECT_TRUE(ButtonOf(Header(a))->IsActive());
    EXPECT_EQ(view->GetFiltering()->GetMRUItems()->GetCount(), 1) << "the filter joined the recent filters";

    Open(a);
    EXPECT_EQ(popup->GetListBox()->GetItemIndex(), IndexOf("(Blanks)"));
    popup->GetListBox()->ItemClicked(IndexOf("2025002"));
    Pump();
    // Picking a value replaces the blanks condition; one record has "2025002".
    EXPECT_EQ(view->GetDataController()->GetFilteredRecordCount(), 1);
    Open(a);
    EXPECT_EQ(popup->GetListBox()->GetItems()->Get(0), "2025002") << "the picked value comes first next time";
    popup->ClosePopup();
}

// The open drop-down keeps the messages flowing until it closes: a value picked there lays the
// headers out anew, the pressed button with them, and the press then returns without touching it.
TEST_F(HeaderFilterButton, AValuePickedWhileTheDropDownWaitsLeavesThePressSafe) {
    view->GetOptionsView()->SetShowColumnFilterButtons(sfbAlways);
    view->GetFiltering()->GetColumnPopup()->SetMultiSelect(false);
    TcxGridColumnHeaderFilterButtonViewInfo* button = ButtonOf(Header(a));
    const TPoint p{(button->Bounds.Left + button->Bounds.Right) / 2, (button->Bounds.Top + button->Bounds.Bottom) / 2};
    TcxCustomGridHitTest* hit = view->Layout()->GetHitTest(p);
    bool picked = false;
    // Shared so the callback can read its own timer id, which is only known after SetTimer
    // returns; it kills the timer on its first tick, so it runs once.
    auto id = std::make_shared<std::uintptr_t>(0);
    *id = SetTimer(0, 0, 1, [this, id, &picked](HWND, UINT, std::uintptr_t, std::uint64_t) {
        KillTimer(0, *id);
        // The first tick may come before the drop-down is open; then nothing is picked.
        if (!Popup()->IsOpen()) return;
        Popup()->GetListBox()->ItemClicked(IndexOf("(Blanks)"));
        picked = true;
    });
    // Press while hot, the same way Open does, but keeping the drop-down's modal loop, so the
    // timer does the picking.
    button->SetState(gcsHot);
    button->MouseDown(hit, mbLeft, 0); // returns once the drop-down has closed
    Pump();
    EXPECT_TRUE(picked);
    EXPECT_FALSE(Popup()->IsOpen());
    EXPECT_EQ(view->GetDataController()->GetFilteredRecordCount(), 1);
    EXPECT_TRUE(ButtonOf(Header(a))->IsActive());
}

TEST_F(HeaderFilterButton, MarkedEntriesWaitForTheApplyButtonWhenAsked) {
    view->GetOptionsView()->SetShowColumnFilterButtons(sfbAlways);
    // Marks are held until the apply button is clicked.
    view->GetFiltering()->GetColumnPopup()->SetApplyMultiSelectChanges(fpacOnButtonClick);
    TcxGridFilterPopup* popup = Open(a);
    TcxButton* apply = popup->GetApplyButton();
    ASSERT_EQ(apply->GetParent(), popup) << "shown below the list";
    // Placed directly under the list: its top is the list's bottom.
    EXPECT_EQ(apply->GetTop(), popup->GetListBox()->GetTop() + popup->GetListBox()->GetHeight());
    EXPECT_FALSE(apply->GetEnabled()) << "nothing marked yet";
    popup->GetListBox()->ItemClicked(IndexOf("2025001"));
    popup->GetListBox()->ItemClicked(IndexOf("2025003"));
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(apply->GetEnabled());
    // The marks alone put no condition on the column.
    EXPECT_FALSE(Filter().FindItemForLink(a)) << "nothing applied before the button";
    apply->OnClick(apply);
    Pump();
    EXPECT_FALSE(popup->IsOpen());
    // "2025001" and "2025003" match one record each: two in all.
    EXPECT_EQ(view->GetDataController()->GetFilteredRecordCount(), 2);
    ASSERT_EQ(Filter().GetRoot()->GetCount(), 1);
    EXPECT_TRUE(Filter().GetRoot()->GetItem(0)->IsItemList()) << "two values under the AND root: one OR group";

    Open(a);
    // The applied values come back marked at the next opening.
    EXPECT_EQ(popup->GetListBox()->GetCheckedIndexes(), (TcxGridIndexes{IndexOf("2025001"), IndexOf("2025003")}));
    EXPECT_EQ(popup->GetListBox()->GetItemIndex(), -1) << "marked entries select none";
    popup->ClosePopup();
}

TEST_F(HeaderFilterButton, ImmediateMarksApplyAtOnceAndMakeOneRecentFilter) {
    view->GetOptionsView()->SetShowColumnFilterButtons(sfbAlways);
    // Multi-select is left as the fixture sets it, and marks apply immediately.
    TcxGridFilterPopup* popup = Open(a);
    EXPECT_EQ(popup->GetApplyButton()->GetParent(), nullptr) << "no button when marks apply at once";
    popup->GetListBox()->ItemClicked(IndexOf("2025001"));
    // Each mark filters at once: one value keeps one record, two keep two.
    EXPECT_EQ(view->GetDataController()->GetFilteredRecordCount(), 1);
    popup->GetListBox()->ItemClicked(IndexOf("2025002"));
    EXPECT_EQ(view->GetDataController()->GetFilteredRecordCount(), 2);
    // While the drop-down stays open the marks add no recent filter.
    EXPECT_EQ(view->GetFiltering()->GetMRUItems()->GetCount(), 0);
    popup->ClosePopup();
    Pump();
    EXPECT_EQ(view->GetFiltering()->GetMRUItems()->GetCount(), 1) << "one entry for the series of marks";
}

} // namespace
} // namespace zorvy::test
