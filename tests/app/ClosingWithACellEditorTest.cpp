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
constexpr int Count1Column = 6;

class ClosingWithACellEditor : public QuitFixture {
  protected:
    // 允许编辑 ticked, the last draw's cell of `column` clicked, F2, its text replaced by `typed`: the
    // editor shows it and nothing has left the editor yet.
    void TypeIntoLastDraw(int column, const std::string& typed) {
        TypeIntoRow(2, column, typed);
        EXPECT_FALSE(window->Tkpdata->GetModified()) << "the typed text is still the editor's alone";
    }

    // The same in the grid's row `row` (from 0), the editor left open with the text.
    void TypeIntoRow(int row, int column, const std::string& typed) {
        window->CheckBox1->SetChecked(true);
        Application->ProcessMessages();
        TcxGridDBTableView* tekpa = window->cxGrid1DBTableView1;
        auto* rows = static_cast<TcxGridTableViewInfo*>(tekpa->GetViewInfo())->GetRowsViewInfo();
        ASSERT_GT(rows->GetCount(), row);
        TcxGridTableDataCellViewInfo* cell = rows->GetItem(row)->GetCellViewInfoByItem(tekpa->GetColumn(column));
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
    }

    // Runs `step` once a message box stands in front of the window.
    void WhenAsked(std::function<void()> step) {
        Soon([this, step] {
            TCustomForm* front = Screen->GetActiveForm();
            if (!front || front == window || front == Frmain) return WhenAsked(step);
            step();
        });
    }

    // Asks the window to close, and once it is in front again (after what its close query said) notes
    // whether it stayed with the editor open; ✗ then gives the edit up and the window closes.
    void CloseNotingWhetherItStays(bool& stayed, bool& editing) {
        WhenInFront([this, &stayed, &editing] {
            stayed = window->GetVisible() && window->GetModalResult() == mrNone;
            editing = window->cxGrid1DBTableView1->GetController()->IsEditing();
            window->cxGrid1DBTableView1->GetNavigatorButtons()->Cancel()->Click();
            SendMessage(window->GetHandle(), WM_CLOSE, 0, 0);
        });
        SendMessage(window->GetHandle(), WM_CLOSE, 0, 0);
    }

    // Runs `step` once the window is in front again, after the message boxes in front of it; never
    // once the program ends.
    void WhenInFront(std::function<void()> step) {
        Soon([this, step] {
            if (Application->Terminated()) return;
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

// A text its cell cannot take, left in the editor: closing says in words which column refuses which text,
// and the window stays, with the editor and its text; ✗ then gives it up, the window closes and nothing
// is pending or stored.
TEST_P(ClosingWithACellEditor, ATextTheCellCannotTakeKeepsTheWindowOpenWithItsMessage) {
    struct Case {
        int column;
        const char* typed;
        const char* said; // how the message begins
    };
    const Case cases[] = {{DateColumn, "2026-02-30", "日期“2026-02-30”不存在或写法不对"},
                          {SaleColumn, "abc", "销售金额“abc”不是这一栏能存的整数：请填一个整数"},
                          {Count1Column, "12.5", "1等奖数“12.5”不是这一栏能存的整数"}};
    StartWithWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string said;
        bool stayed = false, editing = false;
        Soon([&] {
            TypeIntoLastDraw(c.column, c.typed);
            AnswerWithEnter(display, said);
            // The window's close query runs once this step has returned to the window's loop.
            CloseNotingWhetherItStays(stayed, editing);
        });
        Frmain->ToolButton6Click(nullptr);
        EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(editing);
        EXPECT_FALSE(window->GetVisible());
        EXPECT_EQ(StatusText(), "");
    }
    EXPECT_EQ(Stored(3508, "EndTime").back().substr(0, 10), "2008-12-02");
    EXPECT_EQ(Stored(3508, "Sale"), (std::vector<std::string>{"100", "150", "200"}));
    EXPECT_EQ(Stored(3508, "Count1"), (std::vector<std::string>{"4", "4", "1"}));
}

// An editor that refuses its text without a word keeps the window open all the same, with the editor
// and its text: closing never drops what was typed.
TEST_P(ClosingWithACellEditor, AnEditorRefusingWithoutAWordKeepsTheWindowOpen) {
    StartWithWindow();
    window->cxGrid1DBTableView1->GetColumn(SaleColumn)->GetProperties()->OnValidate =
        [](TObject*, Variant&, std::string& errorText, bool& error) {
            error = true;
            errorText.clear();
        };
    bool stayed = false, editing = false;
    Soon([&] {
        TypeIntoLastDraw(SaleColumn, "777");
        CloseNotingWhetherItStays(stayed, editing);
    });
    Frmain->ToolButton6Click(nullptr);
    Application->ProcessMessages();
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(editing);
    EXPECT_EQ(StatusText(), "");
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

// The session asks the program to end with a text the cell cannot take in its editor: the program asks
// whether to end without that row, never just stays. 取消 keeps it with the editor and the text; asked
// again, 确定 ends it and the stored draw is as it was.
TEST_P(ClosingWithACellEditor, AQuitRequestWithATextTheCellCannotTakeAsksToEndWithoutTheRow) {
    StartWithWindow();
    TShownBox asked, again;
    bool kept = false;
    Soon([&] {
        TypeIntoLastDraw(SaleColumn, "abc");
        RequestSessionEnd();
        WhenAsked([&] {
            asked = {Screen->GetActiveForm()->GetCaption(), FrontText()};
            WhenInFront([&] {
                kept = window->cxGrid1DBTableView1->GetController()->IsEditing() && !Application->Terminated();
                RequestSessionEnd();
                WhenAsked([&] {
                    again = {Screen->GetActiveForm()->GetCaption(), FrontText()};
                    ClickButton(Screen->GetActiveForm(), mrOk);
                });
            });
            ClickButton(Screen->GetActiveForm(), mrCancel);
        });
    });
    Frmain->ToolButton6Click(nullptr);
    Application->ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(asked.caption, "喂？");
    EXPECT_EQ(asked.text.rfind("数据维护中正在编辑的一行不能保存：销售金额“abc”不是这一栏能存的整数", 0), 0u) << asked.text;
    EXPECT_TRUE(kept);
    EXPECT_EQ(again.text, asked.text);
    EXPECT_EQ(Stored(3508, "Sale"), (std::vector<std::string>{"100", "150", "200"}));
}

// A new draw with a text its cell cannot take, and the session asks the program to end: Return at the
// question keeps the program and the editor (取消 is its default: a hurried Return loses nothing). Asked
// again, 确定 gives the row up with its text: the program ends, asking nothing more and storing nothing.
TEST_P(ClosingWithACellEditor, ANewRowWithATextTheCellCannotTakeIsKeptByReturnAndGivenUpByOk) {
    StartWithWindow();
    std::vector<std::string> asked; // each question, in order
    bool kept = false;
    Soon([&] {
        window->Edit1->SetText("01 04 12 20 28 33+08");
        window->Tkpdata->Append();
        TypeIntoRow(3, SaleColumn, "abc");
        RequestSessionEnd();
        WhenAsked([&] {
            asked.push_back(FrontText());
            WhenInFront([&] {
                kept = window->cxGrid1DBTableView1->GetController()->IsEditing();
                RequestSessionEnd();
                WhenAsked([&] {
                    asked.push_back(FrontText());
                    // A question after 确定 is counted, and 是 answers it.
                    Soon([&] {
                        if (TCustomForm* front = Screen->GetActiveForm(); front && front != window && front != Frmain)
                            asked.push_back(FrontText()), ClickButton(front, mrYes);
                    });
                    ClickButton(Screen->GetActiveForm(), mrOk);
                });
            });
            display.PressKey(VK_RETURN);
        });
    });
    Frmain->ToolButton6Click(nullptr);
    Application->ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(kept) << "Return gave the row up";
    ASSERT_EQ(asked.size(), 2u) << (asked.empty() ? "" : asked.back());
    EXPECT_EQ(asked[0].rfind("数据维护中正在编辑的一行不能保存：销售金额“abc”不是这一栏能存的整数", 0), 0u) << asked[0];
    EXPECT_EQ(asked[1], asked[0]);
    EXPECT_EQ(Stored(3508, "Issue"), StoredBefore);
}

} // namespace
} // namespace zorvy::test
