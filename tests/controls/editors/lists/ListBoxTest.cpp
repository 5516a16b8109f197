// The styled list box: a read-only list refusing keys, typing and clicks, the integral height, the
// look-ups in container coordinates, the relayed list-box messages and the loaded value.
#include "controls/editors/lists/ListBox.h"

#include "controls/foundation/scrollbars/ScrollBar.h"
#include "platform/rtl/StringList.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/Messages.h"
#include "platform/win/VirtualKeys.h"
#include "tests/controls/editors/EditorsFixture.h"

#include <gtest/gtest.h>

namespace zorvy::test {
namespace {

// Tests build their list with NewListBox, which places it on a fresh 400 x 300 form kept in form.
class ListBoxTest : public EditorsTest {
  protected:
    // The list is 150 wide and 97 high unless told otherwise; items are added before the form is
    // shown and the queue is pumped, so rows are laid out on return.
    TcxListBox* NewListBox(std::initializer_list<const char*> items, int height = 97) {
        form = NewForm(400, 300);
        auto* box = new TcxListBox(form);
        box->SetParent(form);
        box->SetBounds(10, 10, 150, height);
        for (const char* item : items) box->GetItems()->Add(item);
        form->Show();
        Pump();
        return box;
    }
    // The centre of a row, in the inner box's coordinates.
    TPoint RowCentre(TcxListBox* box, int index) {
        const TRect r = box->GetInnerListBox()->ItemRect(index);
        return {r.Left + r.Width() / 2, r.Top + r.Height() / 2};
    }

    TForm* form = nullptr;
};

// A read-only list keeps item 1 selected through every key, type-to-find and a click, yet still
// reports the mouse down and keeps focus; once writable, Down moves to 2 and the same click
// selects row 3.
TEST_F(ListBoxTest, AReadOnlyListIgnoresNavigationKeysTypingAndClicks) {
    TcxListBox* box = NewListBox({"Apple", "Banana", "Cherry", "Date", "Elder"});
    box->SetItemIndex(1);
    box->SetReadOnly(true);
    int mouseDowns = 0;
    box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++mouseDowns; };
    box->SetFocus();
    Pump();
    // Each key is pumped and checked alone, and the message names the key that moved the
    // selection.
    for (std::uint16_t key : {VK_DOWN, VK_UP, VK_END, VK_HOME, VK_NEXT, VK_PRIOR, VK_RIGHT, VK_LEFT}) {
        display.PressKey(key);
        Pump();
        EXPECT_EQ(box->GetItemIndex(), 1) << "key " << key;
    }
    display.TypeText("d");
    Pump();
    EXPECT_EQ(box->GetItemIndex(), 1) << "typing does not jump to Date";
    const TPoint p = RowCentre(box, 3);
    display.Click(box->GetInnerListBox()->GetHandle(), p.X, p.Y);
    Pump();
    EXPECT_EQ(box->GetItemIndex(), 1) << "a click selects nothing";
    EXPECT_EQ(mouseDowns, 1) << "but is told";
    EXPECT_TRUE(box->GetInnerListBox()->Focused());

    box->SetReadOnly(false);
    display.PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(box->GetItemIndex(), 2);
    display.Click(box->GetInnerListBox()->GetHandle(), p.X, p.Y);
    Pump();
    EXPECT_EQ(box->GetItemIndex(), 3);
}

TEST_F(ListBoxTest, IntegralHeightKeepsWholeRowsBetweenTheBorders) {
    TcxListBox* box = NewListBox({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    box->SetListStyle(lbOwnerDrawFixed);
    box->SetItemHeight(13);
    ASSERT_EQ(box->GetBorderExtent(), Rect(2, 2, 2, 2));
    box->SetIntegralHeight(true);
    struct Case {
        int requested, expected;
    } cases[] = {{60, 56}, {56, 56}, {57, 56}, {70, 69}, {8, 17}};
    for (const Case& c : cases) {
        box->SetHeight(c.requested);
        EXPECT_EQ(box->GetHeight(), c.expected) << "requested " << c.requested;
    }
    // Aligned to the client, the list takes the form's client height and integral height does not
    // trim it.
    box->SetAlign(alClient);
    box->SetHeight(57);
    EXPECT_EQ(box->GetHeight(), form->GetClientHeight()) << "a filling list is not touched";
}

TEST_F(ListBoxTest, LookUpsAreInContainerCoordinates) {
    TcxListBox* box = NewListBox({"Apple", "Banana", "Cherry"});
    TcxInnerListBox* inner = box->GetInnerListBox();
    ASSERT_GT(inner->GetLeft(), 0) << "the border lies around the inner box";
    EXPECT_EQ(box->ItemIndexAtPoint({0, 0}, true), -1) << "the border holds no entry";
    // Item bounds are the inner ItemRect moved by the inner box's offset inside the container.
    const TRect second = box->GetItemBounds(1);
    TRect expected = inner->ItemRect(1);
    OffsetRect(expected, inner->GetLeft(), inner->GetTop());
    EXPECT_EQ(second, expected);
    EXPECT_EQ(box->ItemIndexAtPoint({second.Left + 3, second.Top + 2}, true), 1);
    const TRect last = box->GetItemBounds(2);
    // Below the last item a look-up limited to existing items finds none; without that limit it
    // gives 3, the item count.
    EXPECT_EQ(box->ItemIndexAtPoint({last.Left + 3, last.Bottom + 5}, true), -1);
    EXPECT_EQ(box->ItemIndexAtPoint({last.Left + 3, last.Bottom + 5}, false), 3) << "the index after the last";
}

TEST_F(ListBoxTest, ListBoxMessagesSentToTheContainerReachTheInnerBox) {
    TcxListBox* box = NewListBox({"Apple", "Banana", "Cherry"});
    // List-box messages sent to the container's own handle are answered by the inner box: the
    // count of three items, and the selection set by LB_SETCURSEL.
    EXPECT_EQ(SendMessage(box->GetHandle(), LB_GETCOUNT, 0, 0), 3);
    SendMessage(box->GetHandle(), LB_SETCURSEL, 2, 0);
    EXPECT_EQ(box->GetItemIndex(), 2);
}

// Assigning a list clears the selection to -1 unless it holds an empty string; then the first
// empty one, index 1 and not 2, is selected.
TEST_F(ListBoxTest, AssignedItemsSelectOnlyTheFirstEmptyString) {
    TcxListBox* box = NewListBox({"Apple"});
    box->SetItemIndex(0);
    TStringList plain;
    plain.Add("一");
    plain.Add("二");
    box->SetItems(&plain);
    EXPECT_EQ(box->GetItemIndex(), -1);
    TStringList withEmpty;
    withEmpty.Add("一");
    withEmpty.Add("");
    withEmpty.Add("");
    box->SetItems(&withEmpty);
    EXPECT_EQ(box->GetItemIndex(), 1);
}

TEST_F(ListBoxTest, OwnerDrawingGoesThroughTheControlsEvent) {
    TcxListBox* box = NewListBox({"Apple", "Banana"});
    std::vector<int> drawn;
    // The event receives the container, not the inner box, and the inner box's canvas wrapper.
    box->OnDrawItem = [&](TcxListBox* control, TcxCanvas* canvas, int index, const TRect&, TOwnerDrawState) {
        EXPECT_EQ(control, box);
        EXPECT_EQ(canvas, box->GetInnerListBox()->GetCanvasWrapper());
        drawn.push_back(index);
    };
    // Switching to lbOwnerDrawFixed routes drawing through OnDrawItem; after the repaint, row 1
    // must be among the drawn indices.
    box->SetListStyle(lbOwnerDrawFixed);
    Pump();
    box->GetInnerListBox()->Repaint();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), 1), drawn.end());
}


// Columns: a list of 13-pixel rows whose inner client area holds a known number of whole rows and
// columns, worked from the client size alone.
class ListBoxColumnsTest : public ListBoxTest {
  protected:
    // The list starts empty so every item gets a known text; rows and columnWidth are then worked
    // from the inner client rectangle.
    TcxListBox* NewColumnList(int count, int columns) {
        TcxListBox* box = NewListBox({});
        for (int i = 0; i < count; ++i) box->GetItems()->Add("Item " + std::to_string(i));
        box->SetListStyle(lbOwnerDrawFixed);
        box->SetItemHeight(13);
        box->SetColumns(columns);
        Pump();
        const TRect client = box->GetInnerListBox()->GetClientRect();
        // Whole 13-pixel rows per column, for example 7 for a client 93 pixels high; max(columns,
        // 1) keeps the width division from dividing by zero when columns is 0.
        rows = client.Height() / 13;
        columnWidth = client.Width() / std::max(columns, 1);
        return box;
    }
    int rows = 0, columnWidth = 0;
};

// Item i sits at column i / rows and row i % rows, each column columnWidth wide, and a look-up
// just inside each item's container bounds finds the same index.
TEST_F(ListBoxColumnsTest, RowsFillColumnsTopToBottomThenLeftToRight) {
    TcxListBox* box = NewColumnList(10, 2);
    ASSERT_GE(rows, 2);
    ASSERT_LT(rows, 10) << "the items need more than one column";
    TcxInnerListBox* inner = box->GetInnerListBox();
    struct Case {
        int index, column, row;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {rows - 1, 0, rows - 1}, {rows, 1, 0}, {rows + 1, 1, 1}};
    for (const Case& c : cases) {
        const TRect r = inner->ItemRect(c.index);
        EXPECT_EQ(r, Rect(c.column * columnWidth, c.row * 13, (c.column + 1) * columnWidth, (c.row + 1) * 13))
            << "item " << c.index;
        const TRect bounds = box->GetItemBounds(c.index);
        EXPECT_EQ(box->ItemIndexAtPoint({bounds.Left + 3, bounds.Top + 3}, true), c.index) << "item " << c.index;
    }
    // Below the last item of the last column there is no entry; with existing off it is the count.
    const TRect last = box->GetItemBounds(9);
    // Only when item 9 is not the bottom row of its column is there client area below it to probe;
    // with 7 rows, 9 % 7 = 2 is below 6, so the check runs.
    if ((9 % rows) < rows - 1) {
        EXPECT_EQ(box->ItemIndexAtPoint({last.Left + 3, last.Bottom + 3}, true), -1);
        EXPECT_EQ(box->ItemIndexAtPoint({last.Left + 3, last.Bottom + 3}, false), 10);
    }
}

TEST_F(ListBoxColumnsTest, ArrowsCrossColumnsAndTheListScrollsSidewaysByColumns) {
    TcxListBox* box = NewColumnList(60, 2);
    TcxInnerListBox* inner = box->GetInnerListBox();
    // Columns needed, rounded up: 60 items in 7 rows need 9 columns.
    const int columnCount = (60 + rows - 1) / rows;
    ASSERT_GT(columnCount, 2) << "more columns than are shown";
    box->SetItemIndex(1);
    box->SetFocus();
    Pump();
    display.PressKey(VK_RIGHT);
    Pump();
    // Right keeps the row and adds rows to the index; Left undoes it, and Left in the first column
    // goes to item 0.
    EXPECT_EQ(box->GetItemIndex(), 1 + rows) << "the same row of the next column";
    display.PressKey(VK_LEFT);
    Pump();
    EXPECT_EQ(box->GetItemIndex(), 1);
    display.PressKey(VK_LEFT);
    Pump();
    EXPECT_EQ(box->GetItemIndex(), 0) << "left of the first column: the first item";
    EXPECT_EQ(inner->GetTopIndex(), 0);
    display.PressKey(VK_END);
    Pump();
    EXPECT_EQ(box->GetItemIndex(), 59);
    // End scrolls so the last two columns show: with 7 rows and 9 columns the top index is 7 × 7 =
    // 49, and item 59, in column 8, is the second shown column, at columnWidth.
    EXPECT_EQ(inner->GetTopIndex(), (columnCount - 2) * rows) << "the last two columns are shown";
    EXPECT_EQ(inner->ItemRect(59).Left, columnWidth);
    display.PressKey(VK_RIGHT);
    Pump();
    EXPECT_EQ(box->GetItemIndex(), 59) << "nothing right of the last item";
    ASSERT_NE(inner->GetHScrollBar(), nullptr);
    EXPECT_TRUE(inner->GetHScrollBar()->GetVisible()) << "the container shows the horizontal bar";
    EXPECT_EQ(inner->GetHScrollBar()->GetPosition(), columnCount - 2);
    EXPECT_FALSE(inner->GetVScrollBar() && inner->GetVScrollBar()->GetVisible()) << "nothing scrolls up and down";
    // WM_HSCROLL sent to the inner box scrolls by whole columns: SB_LINEUP moves the top index
    // back one column of rows, and SB_TOP returns it to 0, where item 59 sits in column
    // columnCount - 1.
    SendMessage(inner->GetHandle(), WM_HSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(inner->GetTopIndex(), (columnCount - 3) * rows) << "one column back";
    SendMessage(inner->GetHandle(), WM_HSCROLL, SB_TOP, 0);
    EXPECT_EQ(inner->GetTopIndex(), 0);
    EXPECT_EQ(inner->ItemRect(59).Left, (columnCount - 1) * columnWidth);
}

// With columns 0 the list is one column: item rows sits below the first rows at rows × 13, and
// Right moves nothing.
TEST_F(ListBoxColumnsTest, NoColumnsIsOneColumnThatScrollsUpAndDown) {
    TcxListBox* box = NewColumnList(30, 0);
    TcxInnerListBox* inner = box->GetInnerListBox();
    EXPECT_EQ(inner->ItemRect(rows).Left, 0);
    EXPECT_EQ(inner->ItemRect(rows).Top, rows * 13);
    box->SetItemIndex(0);
    box->SetFocus();
    Pump();
    display.PressKey(VK_RIGHT);
    Pump();
    EXPECT_EQ(box->GetItemIndex(), 0);
}

// A binding that handles every action.
class ActionBinding : public TcxDataBinding {
  public:
    using TcxDataBinding::TcxDataBinding;
    // Records the action and claims it handled, so tests can see which action reached the binding.
    bool ExecuteAction(TObject* action) override {
        executed = action;
        return true;
    }
    bool UpdateAction(TObject* action) override {
        updated = action;
        return true;
    }
    TObject* executed = nullptr;
    TObject* updated = nullptr;
};

// The two factories build the usual inner list box and an ActionBinding, with the list passed as
// both binding arguments.
class ActionListBox : public TcxListBox {
  public:
    explicit ActionListBox(TComponent* owner)
        : TcxListBox(
              owner, [](TcxListBox* o) { return new TcxInnerListBox(o); },
              [](TcxListBox* o) { return new ActionBinding(o, o); }) {}
};

// A plain list handles neither call; with ActionBinding, ExecuteAction on the inner box and
// UpdateAction on the container both reach the binding and return its true.
TEST_F(ListBoxTest, ActionsTheListDoesNotHandleGoToItsBinding) {
    form = NewForm(200, 200);
    auto* plain = new TcxListBox(form);
    auto* action = new TAction(form);
    EXPECT_FALSE(plain->ExecuteAction(action));
    EXPECT_FALSE(plain->GetInnerListBox()->UpdateAction(action));
    auto* box = new ActionListBox(form);
    auto* binding = static_cast<ActionBinding*>(box->GetDataBinding());
    EXPECT_TRUE(box->GetInnerListBox()->ExecuteAction(action));
    EXPECT_EQ(binding->executed, action);
    EXPECT_TRUE(box->UpdateAction(action));
    EXPECT_EQ(binding->updated, action);
}

} // namespace
} // namespace zorvy::test
