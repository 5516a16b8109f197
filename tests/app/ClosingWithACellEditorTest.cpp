// A value typed into a cell of 数据维护 and still in the cell's editor when the window closes: it goes into
// its field, so the row waits as pending and the quit question covers it; an invalid value keeps the
// window open with its message. The stored rows are read afterwards through a connection of the test's own.
#include "tests/app/QuitFixture.h"

#include "controls/grid/dbviews/DBViews.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/table/layout/RecordCells.h"
#include "controls/grid/table/layout/RecordViewInfo.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "controls/grid/view/GridSite.h"
#include "platform/win/Input.h"
#include "platform/win/SessionEnd.h"

namespace zorvy::test {
namespace {

// The Tekpa grid's columns.
constexpr int DateColumn = 2;
constexpr int BlueColumn = 4;
constexpr int SaleColumn = 5;

class ClosingWithACellEditor : public QuitFixture {
  protected:
    // 允许编辑 ticked, the last draw's cell of `column` clicked, F2, its text replaced by `typed`: the
    // editor shows it and nothing has left the editor yet.
    void TypeIntoLastDraw(int column, const std::string& typed) {
        window->CheckBox1->SetChecked(true);
        Application->ProcessMessages();
        TcxGridDBTableView* tekpa = window->cxGrid1DBTableView1;
        auto* rows = static_cast<TcxGridTableViewInfo*>(tekpa->GetViewInfo())->GetRowsViewInfo();
        ASSERT_EQ(rows->GetCount(), 3);
        TcxGridTableDataCellViewInfo* cell = rows->GetItem(2)->GetCellViewInfoByItem(tekpa->GetColumn(column));
        ASSERT_NE(cell, nullptr);
        display.Click(tekpa->GetSite()->GetHandle(), cell->Bounds.Left + 10, (cell->Bounds.Top + cell->Bounds.Bottom) / 2);
        Application->ProcessMessages();
        if (!tekpa->GetController()->IsEditing()) display.PressKey(VK_F2);
        Application->ProcessMessages();
        ASSERT_TRUE(tekpa->GetController()->IsEditing());
        display.PressKey(VK_END);
        for (int i = 0; i < 12; ++i)
            display.PressKey(VK_BACK);
        InjectText(typed);
        Application->ProcessMessages();
        ASSERT_TRUE(tekpa->GetController()->IsEditing());
        EXPECT_FALSE(window->Tkpdata->GetModified()) << "the typed text is still the editor's alone";
    }

    // Runs `step` once the window is in front again, after the message boxes in front of it.
    void WhenInFront(std::function<void()> step) {
        Soon([this, step] {
            if (Screen->GetActiveForm() != window) return WhenInFront(step);
            step();
        });
    }
};

INSTANTIATE_TEST_SUITE_P(Embedded, ClosingWithACellEditor, ::testing::Values(Engine::Sqlite), EngineName);

// The steps of a user: 销售金额 of the last draw typed, the window closed, 退出系统. The row is pending,
// the question names it, and 是 stores the typed value.
TEST_P(ClosingWithACellEditor, AValueLeftInTheEditorIsPendingAndYesStoresIt) {
    StartWithWindow();
    InWindow([this] { TypeIntoLastDraw(SaleColumn, "12345"); });
    EXPECT_FALSE(window->GetVisible());
    EXPECT_EQ(StatusText(), "数据维护：1 行未保存");
    TShownBox asked;
    EXPECT_TRUE(Quit(mrYes, asked));
    EXPECT_EQ(asked.text.rfind("数据维护中有一行开奖数据尚未保存：第 2008140 期（07 14 16 29 30 31+14）。", 0), 0u)
        << asked.text;
    EXPECT_EQ(Stored(3508, "Sale"), (std::vector<std::string>{"100", "150", "12345"}));
}

// A blue ball corrected from 14 to 03 in the editor, the window closed: 取消 keeps it pending, only 否
// gives it up, and the stored draw keeps 14.
TEST_P(ClosingWithACellEditor, ACorrectionLeftInTheEditorIsDroppedOnlyByNo) {
    StartWithWindow();
    InWindow([this] { TypeIntoLastDraw(BlueColumn, "03"); });
    TShownBox asked;
    EXPECT_FALSE(Quit(mrCancel, asked));
    EXPECT_EQ(asked.text.rfind("数据维护中有一行开奖数据尚未保存：第 2008140 期（07 14 16 29 30 31+03）。", 0), 0u)
        << asked.text;
    EXPECT_EQ(StatusText(), "数据维护：1 行未保存");
    EXPECT_TRUE(Quit(mrNo, asked));
    EXPECT_EQ(Stored(3508, "ResultB1"), (std::vector<std::string>{"05", "09", "14"}));
}

// A date that does not exist, left in the editor: closing says why and the window stays, with the
// editor and its text; ✗ then gives it up, the window closes and nothing is pending or stored.
TEST_P(ClosingWithACellEditor, AnInvalidValueLeftInTheEditorKeepsTheWindowOpenWithItsMessage) {
    StartWithWindow();
    std::string said;
    bool stayed = false, editing = false;
    Soon([&] {
        TypeIntoLastDraw(DateColumn, "2026-02-30");
        AnswerWithEnter(display, said);
        // The window's close query runs once this step has returned to the window's loop.
        WhenInFront([&] {
            stayed = window->GetVisible() && window->GetModalResult() == mrNone;
            editing = window->cxGrid1DBTableView1->GetController()->IsEditing();
            window->cxGrid1DBTableView1->GetNavigatorButtons()->Cancel()->Click();
            SendMessage(window->GetHandle(), WM_CLOSE, 0, 0);
        });
        SendMessage(window->GetHandle(), WM_CLOSE, 0, 0);
    });
    Frmain->ToolButton6Click(nullptr);
    EXPECT_EQ(said.rfind("日期“2026-02-30”不存在或写法不对", 0), 0u) << said;
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(editing);
    EXPECT_FALSE(window->GetVisible());
    EXPECT_EQ(StatusText(), "");
    EXPECT_EQ(Stored(3508, "EndTime").back().substr(0, 10), "2008-12-02");
}

// The session asks the program to end while the window is open with a value in a cell's editor: the
// question names the row with the typed value, and 是 stores it.
TEST_P(ClosingWithACellEditor, AQuitRequestWithTheWindowOpenTakesTheEditorsValueAsTyped) {
    StartWithWindow();
    TShownBox asked;
    Soon([&] {
        TypeIntoLastDraw(SaleColumn, "777");
        RequestSessionEnd();
        AnswerWith(mrYes, asked);
    });
    Frmain->ToolButton6Click(nullptr);
    Application->ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(asked.text.rfind("数据维护中有一行开奖数据尚未保存：第 2008140 期（07 14 16 29 30 31+14）。", 0), 0u)
        << asked.text;
    EXPECT_EQ(Stored(3508, "Sale"), (std::vector<std::string>{"100", "150", "777"}));
}

} // namespace
} // namespace zorvy::test
