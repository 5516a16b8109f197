// A table view's data cells under the mouse and the keyboard: the in-place editor a press opens, at
// once or after the double-click time, the look the editor takes from its cell, and the highlight of
// an incremental search in the searched cell.
#include "controls/editors/framework/Edit.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/text/TextEditViewInfo.h"
#include "controls/grid/table/input/EditingController.h"
#include "controls/grid/table/layout/RecordCells.h"
#include "controls/grid/table/layout/RecordViewInfo.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/view/GridSite.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/win/Input.h"
#include "platform/win/VirtualKeys.h"
#include "tests/controls/grid/tableview/TableViewFixture.h"

#include <optional>

namespace zorvy::test {
namespace {

class CellEditing : public TableViewTest {
  protected:
    CellEditing() {
        form->SetBounds(0, 0, 500, 300);
        grid->SetBounds(0, 0, 400, 200);
        first = AddColumn("A");
        first->SetWidth(100);
        second = AddColumn("B");
        second->SetWidth(100);
        Fill({{"abc", "1"}, {"abd", "2"}, {"b", "3"}});
        form->Show();
        Pump();
    }
    TcxGridTableController* Controller() { return static_cast<TcxGridTableController*>(view->GetController()); }
    TcxGridEditingController* Editing() { return Controller()->GetEditingController(); }
    HWND Site() { return view->GetSite()->GetHandle(); }
    TPoint CellPoint(int row, int column) {
        const TRect r = view->GetViewData()->GetRecord(row)->GetViewInfo()->Bounds;
        return TPoint{r.Left + 30 + 100 * column, (r.Top + r.Bottom) / 2};
    }
    void Click(TPoint p) {
        display.PressMouse(Site(), p.X, p.Y);
        Pump();
        display.ReleaseMouse(Site(), p.X, p.Y);
        Pump();
    }
    // The selection the focused cell's text is painted with (a cell holds its editor view info
    // only while it paints).
    struct TShownSelection {
        int SelStart = -1, SelLength = -1;
        TColor SelBackgroundColor = clNone;
    };
    std::optional<TShownSelection> FocusedText(TcxGridColumn* column) {
        TcxGridTableDataCellViewInfo* cell = column->GetFocusedCellViewInfo();
        if (!cell) return std::nullopt;
        cell->PreparePaintEditViewInfo();
        auto* text = dynamic_cast<TcxCustomTextEditViewInfo*>(cell->GetEditViewInfo());
        std::optional<TShownSelection> shown;
        if (text) shown = TShownSelection{text->SelStart, text->SelLength, text->SelBackgroundColor};
        cell->ReleasePaintEditViewInfo();
        return shown;
    }
    void Type(char32_t c) {
        Controller()->KeyPress(c);
        Pump();
    }

    TcxGridColumn* first;
    TcxGridColumn* second;
};

TEST_F(CellEditing, WithImmediateEditorAClickOpensTheEditorOnTheClickedCell) {
    ASSERT_TRUE(view->GetOptionsBehavior()->GetImmediateEditor());
    Click(CellPoint(1, 1));
    EXPECT_EQ(Controller()->GetFocusedRowIndex(), 1);
    EXPECT_EQ(Controller()->GetFocusedItem(), second);
    ASSERT_EQ(Controller()->GetEditingItem(), second);
    ASSERT_NE(Editing()->GetEdit(), nullptr);
    EXPECT_EQ(Editing()->GetEdit()->GetEditValue(), Variant(std::string("2")));
}

TEST_F(CellEditing, AShiftOrCtrlClickOnlyFocuses) {
    view->GetOptionsSelection()->SetMultiSelect(true);
    const TShiftState modifiers[] = {ssShift, ssCtrl};
    int row = 0;
    for (TShiftState modifier : modifiers) {
        SCOPED_TRACE(modifier);
        const TPoint p = CellPoint(++row, 0);
        Controller()->MouseDown(mbLeft, modifier | ssLeft, p.X, p.Y);
        Controller()->MouseUp(mbLeft, modifier, p.X, p.Y);
        Pump();
        EXPECT_EQ(Controller()->GetFocusedRowIndex(), row);
        EXPECT_FALSE(Controller()->IsEditing());
    }
}

// With the editor always shown, a press with Shift or Ctrl still only focuses at the press (it may
// select); a plain press opens the editor at once.
TEST_F(CellEditing, WithTheEditorAlwaysShownAShiftOrCtrlPressDoesNotOpenItAtOnce) {
    view->GetOptionsSelection()->SetMultiSelect(true);
    view->GetOptionsBehavior()->SetAlwaysShowEditor(true);
    const struct {
        TShiftState modifier;
        bool editorAtOnce;
    } cases[] = {{ssShift, false}, {ssCtrl, false}, {TShiftState{}, true}};
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modifier);
        Editing()->HideEdit(true);
        const TPoint p = CellPoint(++row % 3, 1);
        Controller()->MouseDown(mbLeft, c.modifier | ssLeft, p.X, p.Y);
        EXPECT_EQ(Controller()->GetFocusedRowIndex(), row % 3);
        EXPECT_EQ(Controller()->IsEditing(), c.editorAtOnce);
        Controller()->MouseUp(mbLeft, c.modifier, p.X, p.Y);
        Pump();
    }
}

TEST_F(CellEditing, WithoutImmediateEditorASecondClickOpensTheEditorAfterTheDoubleClickTime) {
    view->GetOptionsBehavior()->SetImmediateEditor(false);
    Click(CellPoint(1, 0));
    EXPECT_EQ(Controller()->GetFocusedRowIndex(), 1);
    EXPECT_FALSE(Controller()->IsEditing()) << "the first click only focuses";
    EXPECT_FALSE(Editing()->IsEditShowingTimerRunning());

    Wait(GetDoubleClickTime() + 10);
    Click(CellPoint(1, 0));
    EXPECT_FALSE(Controller()->IsEditing()) << "not before the double-click time";
    ASSERT_TRUE(Editing()->IsEditShowingTimerRunning());
    Wait(GetDoubleClickTime() + 10);
    EXPECT_EQ(Controller()->GetEditingItem(), first);

    // A press elsewhere while the timer runs stops it.
    Controller()->GetEditingController()->HideEdit(true);
    Wait(GetDoubleClickTime() + 10);
    Click(CellPoint(1, 0));
    ASSERT_TRUE(Editing()->IsEditShowingTimerRunning());
    display.PressMouse(Site(), CellPoint(2, 1).X, CellPoint(2, 1).Y);
    Pump();
    EXPECT_FALSE(Editing()->IsEditShowingTimerRunning());
    display.ReleaseMouse(Site(), CellPoint(2, 1).X, CellPoint(2, 1).Y);
    Pump();
}

TEST_F(CellEditing, TheEditorTakesTheColoursOfItsCell) {
    auto* style = new TcxStyle(form);
    style->SetColor(clYellow);
    style->SetTextColor(clMaroon);
    view->GetStyles()->SetContent(style);
    Click(CellPoint(0, 1));
    ASSERT_NE(Editing()->GetEdit(), nullptr);
    Controller()->BeforePaint();
    auto* editStyle = static_cast<TcxCustomEditStyle*>(Editing()->GetEdit()->GetStyle());
    EXPECT_EQ(editStyle->GetColor(), clYellow);
    EXPECT_EQ(editStyle->GetTextColor(), clMaroon);
}

TEST_F(CellEditing, TheSearchedCellHighlightsTheTypedText) {
    view->GetOptionsBehavior()->SetIncSearch(true);
    auto* style = new TcxStyle(form);
    style->SetColor(clAqua);
    view->GetStyles()->SetIncSearch(style);
    Controller()->FocusRowIndex(2);
    Pump();
    Type(U'a');
    Type(U'b');
    ASSERT_EQ(Controller()->GetFocusedRowIndex(), 0);
    const std::optional<TShownSelection> text = FocusedText(first);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->SelStart, 0);
    EXPECT_EQ(text->SelLength, 2);
    EXPECT_EQ(text->SelBackgroundColor, clAqua);
    EXPECT_EQ(FocusedText(second)->SelLength, 0) << "only the searched item's cell";

    std::uint16_t key = VK_BACK;
    Controller()->KeyDown(key, 0);
    Pump();
    EXPECT_EQ(FocusedText(first)->SelLength, 1);
    key = VK_ESCAPE;
    Controller()->KeyDown(key, 0);
    Pump();
    EXPECT_EQ(FocusedText(first)->SelLength, 0) << "the highlight ends with the search";
}

TEST_F(CellEditing, ATextTypedIntoTheNewItemRowBecomesANewRecord) {
    view->GetNewItemRow()->SetVisible(true);
    EXPECT_TRUE(Data()->GetUseNewItemRowForEditing()) << "the data controller edits the new-item row's record";
    Pump();
    view->GetSite()->SetFocus();
    Pump();
    const TRect r = view->GetViewData()->GetNewItemRecord()->GetViewInfo()->Bounds;
    Click(TPoint{r.Left + 30, (r.Top + r.Bottom) / 2});
    ASSERT_TRUE(Controller()->IsNewItemRowRecordFocused());
    EXPECT_TRUE(Data()->IsNewItemRowActive());
    ASSERT_NE(Editing()->GetEdit(), nullptr);
    display.TypeText("z");
    Pump();
    display.PressKey(VK_RETURN);
    Pump();
    EXPECT_TRUE(Data()->IsEditing()) << "the new record waits in the new-item row";
    EXPECT_EQ(Data()->GetRecordCount(), 3);
    // Leaving the row posts it.
    display.PressKey(VK_DOWN);
    Pump();
    ASSERT_EQ(Data()->GetRecordCount(), 4);
    EXPECT_EQ(VarToStr(Data()->GetValue(3, first->GetIndex())), "z");
    EXPECT_EQ(VarToStr(Data()->GetValue(0, first->GetIndex())), "abc") << "no row was overwritten";

    view->GetNewItemRow()->SetVisible(false);
    EXPECT_FALSE(Data()->GetUseNewItemRowForEditing());
}

// The focus leaving the in-place editor for another control of the form leaves the grid too: the
// grid must stop drawing itself focused.
TEST_F(CellEditing, TheGridLosesTheFocusWithItsEditor) {
    auto* other = new TEdit(form);
    other->SetParent(form);
    other->SetBounds(0, 250, 100, 20);
    Click(CellPoint(0, 0));
    TcxCustomEdit* edit = Editing()->GetEdit();
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    Pump();
    ASSERT_TRUE(grid->IsControlFocused());

    other->SetFocus();
    Pump();
    EXPECT_FALSE(grid->IsControlFocused());
    EXPECT_EQ(Editing()->GetEdit(), nullptr) << "leaving the editor closed it";
}

// Another window taking the keyboard leaves the grid's editor open but unfocused, and the grid with it;
// back in the grid's window the focus goes straight into the editor (not through the grid), and the
// grid draws itself focused again.
TEST_F(CellEditing, TheGridFollowsItsEditorOutOfTheWindowAndBackIn) {
    Click(CellPoint(0, 0));
    TcxCustomEdit* edit = Editing()->GetEdit();
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    Pump();
    ASSERT_TRUE(grid->IsControlFocused());
    auto* elsewhere = Application->CreateForm<TForm>();
    elsewhere->SetBounds(500, 0, 100, 100);
    elsewhere->Show();
    Pump();
    ASSERT_EQ(GetActiveWindow(), elsewhere->GetHandle());
    ASSERT_EQ(Editing()->GetEdit(), edit) << "the editor stays open while its window is inactive";
    EXPECT_FALSE(grid->IsControlFocused());
    SetActiveWindow(form->GetHandle());
    Pump();
    ASSERT_TRUE(edit->IsFocused());
    EXPECT_FALSE(view->GetSite()->Focused());
    EXPECT_TRUE(grid->IsControlFocused());
}

// A cell laid out again on its own, without a layout pass of the view, takes its open editor along
// at the next paint. No layout pass came between (it would have put the cell back, and the editor with
// it): the cell moved the editor itself.
TEST_F(CellEditing, AnOpenEditorFollowsItsCellLaidOutAlone) {
    Click(CellPoint(0, 0));
    TcxCustomEdit* edit = Editing()->GetEdit();
    ASSERT_NE(edit, nullptr);
    TcxGridTableDataCellViewInfo* cell = first->GetFocusedCellViewInfo();
    ASSERT_NE(cell, nullptr);
    const TRect was = cell->Bounds;
    ASSERT_EQ(edit->GetLeft(), was.Left + 1);
    cell->Calculate(was.Left + 20, was.Top, was.Right - was.Left - 20, was.Bottom - was.Top);
    view->GetSite()->Invalidate();
    Pump();
    EXPECT_EQ(edit->GetLeft(), was.Left + 21);
    EXPECT_EQ(edit->GetWidth(), was.Right - was.Left - 22);
    EXPECT_EQ(first->GetFocusedCellViewInfo(), cell);
    EXPECT_EQ(cell->Bounds.Left, was.Left + 20);
}

} // namespace
} // namespace zorvy::test
