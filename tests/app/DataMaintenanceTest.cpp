// The data-maintenance window over a small draw table, on the embedded SQLite database and on
// PostgreSQL: appending the next draw, refusing a bad draw code, deleting, the blue-ball fill, the
// draw code in the settings file and the data sources that are missing.
#include "app/DataMaintenance.h"

#include "app/AnalysisForm.h"
#include "controls/editors/popup/ComboBox.h"
#include "platform/db/SocketWatch.h"
#include "platform/classlib/stdctrls/PageControl.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/table/model/FilterOptions.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/FilterCriteria.h"
#include "controls/grid/filtercontrol/FilterControl.h"
#include "controls/grid/filtercontrol/FilterControlDialog.h"
#include "controls/grid/filtercontrol/FilterControlViewInfo.h"
#include "controls/editors/buttons/PushButton.h"
#include "platform/win/Input.h"

#include "tests/app/DataMaintenanceFixture.h"

#include "platform/classlib/Menus.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/classlib/stdctrls/ToolBar.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Variant.h"
#include "app/Settings.h"
#include "controls/grid/dbviews/DBViews.h"
#include "controls/grid/navigator/Navigator.h"
#include "controls/grid/navigator/NavigatorViewInfo.h"
#include "controls/grid/table/layout/RecordCells.h"
#include "controls/grid/table/layout/RecordViewInfo.h"
#include "controls/grid/table/layout/TableViewInfo.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "controls/grid/tableview/model/Rows.h"
#include "tests/support/Draws.h"
#include "tests/support/FileRights.h"
#include "datamodule/EmbeddedDatabase.h"

#include "tests/support/DriverLeaks.h"
#include "tests/support/PostgresServer.h"

#include <thread>
#include <chrono>
#include <filesystem>

using namespace zorvy;
using namespace zorvy::test;

namespace {

DrawRow Draw(int lottery, const char* issue, const char* date, const char* red, const char* blue) {
    DrawRow row;
    row.lotteryId = lottery;
    row.issue = issue;
    row.endTime = date;
    row.resultA1 = red;
    row.resultB1 = blue;
    return row;
}

// Tuesday's 2008140 ends the Tekpa rows; 2008139 lacks its blue ball and its prizes.
std::vector<DrawRow> Rows() {
    std::vector<DrawRow> rows(4);
    rows[0] = {3508, "2008138", "2008-11-27", "03 08 12 15 22 30", "05", 100, 1, 2, 3, 4, 5, 6};
    rows[1] = {3508, "2008139", "2008-11-30", "02 05 11 19 27 30", "", std::nullopt, std::nullopt,
               std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    rows[2] = {3508, "2008140", "2008-12-02", "07 14 16 29 30 31", "14", 200, 7, 8, 9, 1, 2, 3};
    rows[3] = {3525, "2008330", "2008-11-25", "01 05 09 13 20", "", std::nullopt, std::nullopt,
               std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    return rows;
}

class DataMaintenanceWindow : public DataMaintenanceFixture {
  protected:
    DataMaintenanceWindow() : DataMaintenanceFixture(Rows()) {}

    // The program, then the window shown over the test's database.
    void Open(const std::string& blueSource = "", const std::string& drawSource = "",
              const std::function<void()>& beforeShowing = {}) {
        StartWithWindow(blueSource, drawSource);
        if (beforeShowing) beforeShowing();
        ShowWindow();
    }

    // Answers the next message box with its OK or Cancel button; its text goes to text.
    void Answer(bool ok, std::string& text) {
        Soon([ok, &text] {
            text = FrontText();
            TCustomForm* box = Screen->GetActiveForm();
            for (int i = 0; box && i < box->GetComponentCount(); ++i)
                if (auto* button = dynamic_cast<TButton*>(box->GetComponent(i)))
                    if (button->ModalResult == (ok ? mrOk : mrCancel)) return button->Click();
        });
    }

    void AddBlueBalls(const std::string& issue, const std::string& blue, std::optional<int> sale) {
        TADOTable table(nullptr);
        table.SetConnection(&database_);
        table.SetTableName("FL_issue");
        table.Open();
        table.Append();
        table.FieldByName("LotIssue")->SetAsString(issue);
        table.FieldByName("Result")->SetAsString("01 02 03 04 05 06");
        table.FieldByName("Result2")->SetAsString(blue);
        if (sale) table.FieldByName("Sale")->SetAsInteger(*sale);
        table.Post();
    }
};

} // namespace

ZORVY_ON_BOTH_ENGINES(DataMaintenanceWindow);

TEST_P(DataMaintenanceWindow, AppendingProposesTheNextDrawWithTheTypedBalls) {
    Open();
    EXPECT_EQ(window->DrawSourceProblem(), "");
    EXPECT_EQ(window->Tkpdata->GetRecordCount(), 3);
    EXPECT_EQ(window->Tc22x5data->GetRecordCount(), 1);
    EXPECT_FALSE(window->GetEditing(0));
    window->Edit1->SetText("01 04 12 20 28 33+08");
    window->Tkpdata->Append();
    EXPECT_TRUE(window->GetEditing(0));
    EXPECT_EQ(window->Tkpdata->FieldByName("Issue")->GetAsString(), "2008141");
    EXPECT_EQ(window->Tkpdata->FieldByName("EndTime")->GetAsDateTime(), EncodeDate(2008, 12, 4));
    window->Tkpdata->Post();
    EXPECT_FALSE(window->GetEditing(0));
    EXPECT_EQ(Stored(3508, "Issue"), (std::vector<std::string>{"2008138", "2008139", "2008140", "2008141"}));
    EXPECT_EQ(Stored(3508, "LotteryID").back(), "3508");
    EXPECT_EQ(Stored(3508, "ResultA1").back(), "01 04 12 20 28 33");
    EXPECT_EQ(Stored(3508, "ResultB1").back(), "08");
    EXPECT_EQ(Stored(3525, "Issue"), (std::vector<std::string>{"2008330"}));

    // The next append counts on from the new row: Thursday's draw is followed by Sunday's.
    window->Edit1->SetText("02 03 10 11 20 21+16");
    window->Tkpdata->Append();
    EXPECT_EQ(window->Tkpdata->FieldByName("Issue")->GetAsString(), "2008142");
    EXPECT_EQ(window->Tkpdata->FieldByName("EndTime")->GetAsDateTime(), EncodeDate(2008, 12, 7));
    window->Tkpdata->Cancel();

    // With the box ticked the rows stay editable after a post.
    window->CheckBox1->SetChecked(true);
    EXPECT_TRUE(window->GetEditing(0));
    window->Tkpdata->Edit();
    window->Tkpdata->FieldByName("Sale")->SetAsInteger(5);
    window->Tkpdata->Post();
    EXPECT_TRUE(window->GetEditing(0));
}

// What the grids show and what their navigators do, as the user reaches it.
TEST_P(DataMaintenanceWindow, TheGridsShowEachLotteryAndEditThroughTheNavigator) {
    Open();
    TcxGridDBTableView* tekpa = window->cxGrid1DBTableView1;
    TcxGridDBTableView* other = window->cxGrid1DBTableView2;
    ASSERT_EQ(tekpa->GetDataController()->GetRecordCount(), 3);
    ASSERT_EQ(other->GetDataController()->GetRecordCount(), 1);
    // Rows of 3525 apart from 3508's; its special ball in place of the blue one.
    EXPECT_EQ(VarToStr(other->GetDataController()->GetValue(0, 1)), "2008330");
    EXPECT_EQ(tekpa->GetColumn(4)->GetCaption(), "蓝球");
    EXPECT_EQ(tekpa->GetColumn(4)->GetDataBinding()->GetFieldName(), "ResultB1");
    EXPECT_EQ(other->GetColumn(4)->GetCaption(), "特号");
    EXPECT_EQ(other->GetColumn(4)->GetDataBinding()->GetFieldName(), "ResultA2");
    EXPECT_EQ(Trim(VarToStr(tekpa->GetDataController()->GetValue(2, 3))), "07 14 16 29 30 31");
    EXPECT_FALSE(tekpa->GetOptionsData()->GetEditing());

    // The navigator shows every button but Prior, Next and Insert, each with its hint.
    TcxNavigatorControlButtons* buttons = tekpa->GetNavigatorButtons();
    ASSERT_NE(buttons, nullptr);
    for (int i = 0; i < NavigatorButtonCount; ++i)
        EXPECT_EQ(buttons->GetButton(i)->GetVisible(), i != NBDI_PRIOR && i != NBDI_NEXT && i != NBDI_INSERT) << i;
    EXPECT_EQ(buttons->Append()->GetHint(), "追加");
    EXPECT_EQ(buttons->Delete()->GetHint(), "删除");
    // As painted: the strip follows the data the window opened after the grid was laid out.
    Application->ProcessMessages();
    const auto painted = [&](TcxNavigatorButton* button) {
        TcxNavigatorViewInfo* strip =
            static_cast<TcxCustomGridTableViewInfo*>(tekpa->GetViewInfo())->GetNavigatorViewInfo();
        for (int i = 0; strip && i < strip->GetButtonCount(); ++i)
            if (strip->GetButton(i)->Button == button) return strip->GetButton(i)->Enabled;
        ADD_FAILURE() << "no such button on the strip";
        return false;
    };
    EXPECT_TRUE(painted(buttons->Append()));
    EXPECT_TRUE(painted(buttons->First()));
    EXPECT_FALSE(painted(buttons->Last())); // on the last draw
    EXPECT_FALSE(painted(buttons->Post()));

    // 追加 proposes the next draw with the typed balls and opens the row for editing; 保存 stores it.
    window->Edit1->SetText("01 04 12 20 28 33+08");
    buttons->DoButtonClick(NBDI_APPEND);
    EXPECT_EQ(window->Tkpdata->GetState(), TDataSetState::dsInsert);
    EXPECT_TRUE(painted(buttons->Post()));
    EXPECT_TRUE(tekpa->GetOptionsData()->GetEditing());
    EXPECT_EQ(window->Tkpdata->FieldByName("Issue")->GetAsString(), "2008141");
    buttons->DoButtonClick(NBDI_POST);
    EXPECT_FALSE(tekpa->GetOptionsData()->GetEditing());
    EXPECT_EQ(Stored(3508, "Issue").back(), "2008141");
    EXPECT_EQ(tekpa->GetDataController()->GetRecordCount(), 4);

    // 删除 asks first: refused, the draw stays; agreed, it goes.
    tekpa->GetController()->SetFocusedRowIndex(3);
    std::string said;
    Answer(false, said);
    try {
        buttons->DoButtonClick(NBDI_DELETE);
    } catch (const EAbort&) {
    }
    EXPECT_NE(said.find("2008141"), std::string::npos) << said;
    EXPECT_EQ(Stored(3508, "Issue").size(), 4u);
    Answer(true, said);
    buttons->DoButtonClick(NBDI_DELETE);
    EXPECT_EQ(Stored(3508, "Issue").back(), "2008140");
    EXPECT_EQ(tekpa->GetDataController()->GetRecordCount(), 3);

    // 允许编辑 switches editing of its own page's view.
    window->CheckBox2->SetChecked(true);
    EXPECT_TRUE(other->GetOptionsData()->GetEditing());
    EXPECT_FALSE(tekpa->GetOptionsData()->GetEditing());
    window->CheckBox2->SetChecked(false);
    EXPECT_FALSE(other->GetOptionsData()->GetEditing());
}

TEST_P(DataMaintenanceWindow, ADoubleClickOnATekpaRowTakesItsDrawCode) {
    Open();
    TcxGridDBTableView* tekpa = window->cxGrid1DBTableView1;
    Application->ProcessMessages();
    auto* rows = static_cast<TcxGridTableViewInfo*>(tekpa->GetViewInfo())->GetRowsViewInfo();
    ASSERT_GE(rows->GetCount(), 3);
    // The row of 2008138, in its date column.
    TcxGridTableDataCellViewInfo* cell = rows->GetItem(0)->GetCellViewInfoByItem(tekpa->GetColumn(2));
    ASSERT_NE(cell, nullptr);
    const int x = (cell->Bounds.Left + cell->Bounds.Right) / 2, y = (cell->Bounds.Top + cell->Bounds.Bottom) / 2;
    HWND site = tekpa->GetSite()->GetHandle();
    display.Click(site, x, y);
    display.Click(site, x, y);
    Application->ProcessMessages();
    EXPECT_EQ(window->Edit1->GetText(), "03 08 12 15 22 30+05");
    EXPECT_EQ(Frmain->DrawCode(), "03 08 12 15 22 30+05");

    // A row without its blue ball gives no draw code: said, nothing stored.
    cell = rows->GetItem(1)->GetCellViewInfoByItem(tekpa->GetColumn(2));
    std::string said;
    AnswerWithEnter(display, said);
    display.Click(site, x, (cell->Bounds.Top + cell->Bounds.Bottom) / 2);
    display.Click(site, x, (cell->Bounds.Top + cell->Bounds.Bottom) / 2);
    Application->ProcessMessages();
    EXPECT_NE(said.find("格式不对"), std::string::npos) << said;
    EXPECT_EQ(Frmain->DrawCode(), "03 08 12 15 22 30+05");
}

TEST_P(DataMaintenanceWindow, AppendingRefusesAMalformedOrStaleDrawCode) {
    Open();
    const struct {
        const char* code;
        const char* said;
    } cases[] = {
        {"", "请先在“最后开奖码”里输入新一期的开奖号码"},
        {"1 4 12 20 28 33+08", "格式不对"},
        {"01 04 12 20 28 33+17", "格式不对"},
        {"04 01 12 20 28 33+08", "格式不对"},
        {"01 04 12 20 28 33 08", "格式不对"},
        {"07 14 16 29 30 31+14", "就是最后一期 2008140 的开奖号码"},
    };
    for (const auto& c : cases) {
        window->Edit1->SetText(c.code);
        std::string said;
        AnswerWithEnter(display, said);
        EXPECT_THROW(window->Tkpdata->Append(), EAbort) << c.code;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.code << ": " << said;
        EXPECT_EQ(window->Tkpdata->GetState(), TDataSetState::dsBrowse);
        EXPECT_FALSE(window->GetEditing(0));
    }
    EXPECT_EQ(Stored(3508, "Issue").size(), 3u);
}

TEST_P(DataMaintenanceWindow, AnIssueThatCannotBeCountedOnIsRefused) {
    ImportDraws(database_, {Draw(3508, "200814a", "2008-12-04", "01 02 03 04 05 06", "01")});
    Open();
    window->Edit1->SetText("01 04 12 20 28 33+08");
    std::string said;
    AnswerWithEnter(display, said);
    EXPECT_THROW(window->Tkpdata->Append(), EAbort);
    EXPECT_NE(said.find("“200814a”"), std::string::npos) << said;
    EXPECT_EQ(Stored(3508, "Issue").size(), 4u);
}

TEST_P(DataMaintenanceWindow, TheIssueStartsAgainInTheNewYear) {
    ImportDraws(database_, {Draw(3508, "2009153", "2009-12-31", "01 02 03 04 05 06", "01"),
                            Draw(3525, "2009365", "2009-12-31", "01 02 03 04 05", "")});
    Open();
    window->Edit1->SetText("01 04 12 20 28 33+08");
    window->Tkpdata->Append();
    EXPECT_EQ(window->Tkpdata->FieldByName("Issue")->GetAsString(), "2010001");
    EXPECT_EQ(window->Tkpdata->FieldByName("EndTime")->GetAsDateTime(), EncodeDate(2010, 1, 3));
    window->Tkpdata->Post();
    EXPECT_EQ(Stored(3508, "Issue").back(), "2010001");

    // The five-from-22 game draws daily; its balls are left to the user, after the restart notice.
    std::string said;
    AnswerWithEnter(display, said);
    window->Tc22x5data->Append();
    EXPECT_EQ(said, "刚才数据发生变化,请退出程序重新启动!");
    EXPECT_TRUE(window->GetEditing(1));
    EXPECT_EQ(window->Tc22x5data->FieldByName("LotteryID")->GetAsString(), "3525");
    EXPECT_EQ(window->Tc22x5data->FieldByName("Issue")->GetAsString(), "2010001");
    EXPECT_EQ(window->Tc22x5data->FieldByName("EndTime")->GetAsDateTime(), EncodeDate(2010, 1, 1));
    EXPECT_TRUE(window->Tc22x5data->FieldByName("ResultA1")->IsNull());
    window->Tc22x5data->FieldByName("ResultA1")->SetAsString("02 04 06 08 10");
    window->Tc22x5data->Post();
    EXPECT_FALSE(window->GetEditing(1));
    EXPECT_EQ(Stored(3525, "Issue"), (std::vector<std::string>{"2008330", "2009365", "2010001"}));
    EXPECT_EQ(Stored(3508, "Issue").size(), 5u);
}

TEST_P(DataMaintenanceWindow, DeletingADrawAsksFirst) {
    Open();
    window->Tkpdata->Last();
    std::string said;
    Answer(false, said);
    EXPECT_THROW(window->Tkpdata->Delete(), EAbort);
    EXPECT_NE(said.find("2008140"), std::string::npos) << said;
    EXPECT_EQ(Stored(3508, "Issue").size(), 3u);
    Answer(true, said);
    window->Tkpdata->Delete();
    EXPECT_EQ(Stored(3508, "Issue"), (std::vector<std::string>{"2008138", "2008139"}));
    EXPECT_TRUE(window->TakeDrawsChanged());
    EXPECT_FALSE(window->TakeDrawsChanged());
}

TEST_P(DataMaintenanceWindow, TheBlueBallFillCompletesRowsWithoutTheirBlueBall) {
    AddBlueBalls("2008139", "11", 333);
    AddBlueBalls("2008140", "01", 999); // 2008140 has its blue ball: untouched
    ImportDraws(database_, {Draw(3508, "2008141", "2008-12-04", "01 04 12 20 28 33", "")}); // not in FL_issue
    Open();
    EXPECT_TRUE(window->Button1->GetEnabled());
    window->Edit1->SetText("");
    window->Button1Click(nullptr);
    EXPECT_EQ(Stored(3508, "ResultB1"), (std::vector<std::string>{"05", "11", "14", ""}));
    EXPECT_EQ(Stored(3508, "Sale"), (std::vector<std::string>{"100", "333", "200", "<null>"}));
    EXPECT_EQ(Stored(3508, "ResultA1")[1], "02 05 11 19 27 30"); // kept: it was not null
    // The last row still lacks its blue ball: no draw code comes of it.
    EXPECT_EQ(window->Edit1->GetText(), "");
}

TEST_P(DataMaintenanceWindow, TheBlueBallFillAsksBeforeReplacingATypedCode) {
    AddBlueBalls("2008139", "11", std::nullopt);
    Open();
    window->Edit1->SetText("01 04 12 20 28 33+08");
    std::string said;
    Answer(false, said);
    window->Button1Click(nullptr);
    EXPECT_NE(said.find("07 14 16 29 30 31+14"), std::string::npos) << said;
    EXPECT_EQ(window->Edit1->GetText(), "01 04 12 20 28 33+08");
    EXPECT_EQ(Stored(3508, "ResultB1")[1], "11");
    // Pressed again, with every blue ball there: it says so, then asks again.
    std::string notice;
    Soon([&] {
        notice = FrontText();
        Answer(true, said);
        display.PressKey(VK_RETURN);
    });
    window->Button1Click(nullptr);
    EXPECT_EQ(notice, "每一期都已有蓝球，没有要补充的。");
    EXPECT_EQ(window->Edit1->GetText(), "07 14 16 29 30 31+14");
    EXPECT_EQ(Frmain->DrawCode(), "07 14 16 29 30 31+14");
}

TEST_P(DataMaintenanceWindow, EnterStoresAValidDrawCodeForCheckMode) {
    Open();
    window->Edit1->SetFocus();
    window->Edit1->SetText("01 04 12 20 28 33+08");
    display.PressKey(VK_RETURN);
    Application->ProcessMessages();
    EXPECT_EQ(Frmain->DrawCode(), "01 04 12 20 28 33+08");
    TIniFile ini(SetupIniPath());
    EXPECT_EQ(ini.ReadString("kaijiangma", "kjm", ""), "01 04 12 20 28 33+08");

    window->Edit1->SetText("01 04 12 20 28+08");
    std::string said;
    AnswerWithEnter(display, said);
    char32_t key = U'\r';
    window->Edit1KeyPress(nullptr, key);
    EXPECT_NE(said.find("格式不对"), std::string::npos) << said;
    EXPECT_EQ(TIniFile(SetupIniPath()).ReadString("kaijiangma", "kjm", ""), "01 04 12 20 28 33+08");
    EXPECT_EQ(Frmain->DrawCode(), "01 04 12 20 28 33+08");
}

TEST_P(DataMaintenanceWindow, AMissingDrawSourceIsSaidWithItsCause) {
    std::string said;
    Open("", "Provider=MSDASQL.1;Data Source=NoSuchDraws", [&] { AnswerWithEnter(display, said); });
    EXPECT_NE(said.find("NoSuchDraws"), std::string::npos) << said;
    EXPECT_EQ(said, window->DrawSourceProblem());
    EXPECT_FALSE(window->Tkpdata->GetActive());
    EXPECT_FALSE(window->CheckBox1->GetEnabled());
    EXPECT_FALSE(window->Button1->GetEnabled());
    // The entry field needs no database.
    char32_t key = U'\r';
    window->Edit1->SetText("01 04 12 20 28 33+08");
    window->Edit1KeyPress(nullptr, key);
    EXPECT_EQ(Frmain->DrawCode(), "01 04 12 20 28 33+08");
}

TEST_P(DataMaintenanceWindow, AMissingBlueBallSourceDisablesOnlyTheFill) {
    Open("Provider=MSDASQL.1;Data Source=NoSuchBlueBalls");
    EXPECT_FALSE(window->Button1->GetEnabled());
    EXPECT_NE(window->Button1->GetHint().find("NoSuchBlueBalls"), std::string::npos) << window->Button1->GetHint();
    EXPECT_NE(window->BlueBallSourceProblem().find("Tkp"), std::string::npos);
    EXPECT_TRUE(window->CheckBox1->GetEnabled());
    window->Edit1->SetText("01 04 12 20 28 33+08");
    window->Tkpdata->Append();
    window->Tkpdata->Post();
    EXPECT_EQ(Stored(3508, "Issue").back(), "2008141");
}

namespace {

class MaintenanceFromMainWindow : public AppTest {
  protected:
    MaintenanceFromMainWindow() : AppTest(DrawDatabase::Empty) {
        TADOConnection database(nullptr);
        database.SetConnectionString(DrawDatabase::ConnectionString());
        ImportDraws(database, Rows());
    }
};

} // namespace

// 数据维护 opens the window modally; a draw appended there becomes the main window's last draw.
TEST_F(MaintenanceFromMainWindow, TheToolButtonAndTheMenuItemOpenTheWindow) {
    Start();
    EXPECT_TRUE(Frmain->ToolButtons[3]->GetEnabled());
    EXPECT_TRUE(Frmain->N8->Enabled);
    EXPECT_EQ(Frmain->LastIssue, 2008140);
    bool modal = false;
    Soon([&] {
        modal = Frdatamodify->GetVisible() && Screen->GetActiveForm() == Frdatamodify;
        EXPECT_EQ(Frdatamodify->PageControl1->GetActivePage(), Frdatamodify->TabSheet1);
        EXPECT_EQ(Frdatamodify->Tkpdata->FieldByName("Issue")->GetAsString(), "2008140");
        Frdatamodify->Edit1->SetText("01 04 12 20 28 33+08");
        Frdatamodify->Tkpdata->Append();
        Frdatamodify->Tkpdata->Post();
        Frdatamodify->Close();
    });
    Frmain->N8->Click();
    EXPECT_TRUE(modal);
    EXPECT_FALSE(Frdatamodify->GetVisible());
    EXPECT_EQ(Frmain->LastIssue, 2008141);
    EXPECT_EQ(Frmain->LastEndTime, EncodeDate(2008, 12, 4));
    // The analysis window follows: the new draw ends its range and the caption names the one after.
    EXPECT_EQ(Frfx->Endcom->GetText(), "2008141");
    EXPECT_NE(Frfx->GetCaption().find("第2008142期 12月 7日 周7"), std::string::npos) << Frfx->GetCaption();
}

// The five-from-22 page shows its grid and its box as the Tekpa page does, though it was not shown
// when the window was built.
TEST_P(DataMaintenanceWindow, TheSecondPageShowsItsGridAndBoxLikeTheFirst) {
    Open();
    window->PageControl1->SetActivePage(window->TabSheet2);
    Application->ProcessMessages();
    const TRect page = window->TabSheet2->GetClientRect();
    for (TControl* control : std::initializer_list<TControl*>{window->cxGrid2, window->CheckBox2}) {
        SCOPED_TRACE(control->GetName());
        EXPECT_GT(control->GetWidth(), 0);
        EXPECT_GE(control->GetTop(), 0);
        EXPECT_LE(control->GetTop() + control->GetHeight(), page.Bottom);
    }
    EXPECT_EQ(window->cxGrid2->GetWidth(), window->cxGrid1->GetWidth());
    EXPECT_EQ(window->cxGrid2->GetHeight(), window->cxGrid1->GetHeight());
    EXPECT_EQ(window->CheckBox2->GetTop(), window->CheckBox1->GetTop());
}

namespace {

// Opens the filter builder on view and, once it shows, types "蓝球 like ball" and presses Apply, then
// OK, as the user does; built tells whether the value was typed into the builder's editor.
struct TimerAccess : AppTest {
    using AppTest::Soon;
};

void FilterBlueBallThroughTheBuilder(TcxGridDBTableView* view, const std::string& ball, bool& built) {
    built = false;
    TimerAccess::Soon([&built, ball] {
        auto* dialog = dynamic_cast<TfmFilterControlDialog*>(Screen->GetActiveForm());
        if (!dialog) return;
        TcxFilterControl* control = nullptr;
        for (int i = 0; i < dialog->GetControlCount() && !control; ++i)
            control = dynamic_cast<TcxFilterControl*>(dialog->GetControl(i));
        if (!control) return dialog->SetModalResult(mrCancel);
        control->AddCondition(nullptr);
        auto* condition = static_cast<TcxConditionViewInfo*>(control->GetRow(1));
        condition->SetItemIndex(4); // 蓝球
        condition->Operator = fcoLike;
        condition->AdjustValues(true);
        control->SetFocusedRow(condition);
        control->SetFocusedPart(fhtValue, 0);
        control->SetFocus();
        Application->ProcessMessages();
        InjectText(ball);
        Application->ProcessMessages();
        built = control->GetValueEditor() != nullptr;
        dialog->btApply->Click();
        dialog->btOk->Click();
    });
    view->GetFiltering()->RunCustomizeDialog(nullptr);
}

} // namespace

// The filter builder over the window's grid: a blue ball typed there shows every draw with it, the
// stored ones and the one appended in the session alike, even while that one is still being appended.
TEST_P(DataMaintenanceWindow, TheFilterBuilderShowsEveryDrawWithTheTypedBlueBall) {
    Open();
    window->Edit1->SetText("01 04 12 20 28 33+05");
    window->Tkpdata->Append();
    TcxGridDBTableView* tekpa = window->cxGrid1DBTableView1;
    bool built = false;
    FilterBlueBallThroughTheBuilder(tekpa, "05", built);
    ASSERT_TRUE(built);
    EXPECT_EQ(Stored(3508, "ResultB1"), (std::vector<std::string>{"05", "", "14", "05"}));
    EXPECT_EQ(tekpa->GetDataController()->GetFilteredRecordCount(), 2);
    EXPECT_EQ(tekpa->GetViewData()->GetRecordCount(), 2);
}



// Over a history longer than the grid shows, opened on its last draw: a filter the focused last draw
// passes keeps it focused and shows every draw left from the top, not that one draw alone.
TEST_P(DataMaintenanceWindow, AFilterTheLastDrawPassesShowsEveryDrawItLeaves) {
    {
        TADOTable table(nullptr);
        table.SetConnection(&database_);
        table.SetTableName("LotteryIssue");
        table.Open();
        for (int i = 1; i <= 80; ++i) {
            table.Append();
            table.FieldByName("LotteryID")->SetAsInteger(3508);
            table.FieldByName("Issue")->SetAsString(std::to_string(2009000 + i));
            table.FieldByName("EndTime")->SetAsDateTime(EncodeDate(2009, 1, 1) + i);
            table.FieldByName("ResultA1")->SetAsString("01 02 03 04 05 06");
            table.FieldByName("ResultB1")->SetAsString(i % 8 == 0 ? "07" : "09");
            table.Post();
        }
    }
    Open();
    TcxGridDBTableView* tekpa = window->cxGrid1DBTableView1;
    ASSERT_GT(tekpa->GetController()->GetTopRecordIndex(), 20) << "opened on the last draw";
    TcxDataFilterCriteria& filter = tekpa->GetDataController()->GetFilter();
    filter.AddItem(nullptr, tekpa->GetColumn(4), ocLike, Variant(std::string("07")), "07");
    filter.SetActive(true);
    Application->ProcessMessages();
    ASSERT_EQ(tekpa->GetDataController()->GetFilteredRecordCount(), 10);
    EXPECT_EQ(VarToStr(tekpa->GetDataController()->GetValue(tekpa->GetDataController()->GetFocusedRecordIndex(), 1)),
              "2009080");
    EXPECT_EQ(tekpa->GetController()->GetTopRecordIndex(), 0);
    auto* viewInfo = dynamic_cast<TcxCustomGridTableViewInfo*>(tekpa->GetViewInfo());
    ASSERT_NE(viewInfo, nullptr);
    EXPECT_EQ(viewInfo->GetVisibleRecordCount(), 10);
}

// With 允许编辑 ticked, an edited draw gets the checks of an appended one: each bad edit is refused with
// its reason, stays pending and writes nothing; a good one is stored.
TEST_P(DataMaintenanceWindow, AnEditedDrawIsCheckedLikeAnAppendedOne) {
    Open();
    window->CheckBox1->SetChecked(true);
    const struct {
        const char* column;
        const char* value; // null: emptied
        const char* said;
    } cases[] = {
        {"ResultB1", "ab", "蓝球“ab”不是01-16"},
        {"ResultB1", "17", "蓝球“17”不是01-16"},
        {"ResultA1", "01 04 12 20 28 99", "结果“01 04 12 20 28 99”不是六个从小到大"},
        {"ResultA1", "04 01 12 20 28 33", "不是六个从小到大"},
        {"ResultA1", "01 04 12 20 28", "不是六个从小到大"},
        {"Issue", "2008138", "第 2008138 期已经在开奖数据里了"},
        {"Issue", "20081x1", "期号“20081x1”不是四位年份加三位期数"},
        {"EndTime", nullptr, "日期不能为空"},
    };
    const std::vector<std::string> before[] = {Stored(3508, "Issue"), Stored(3508, "ResultA1"),
                                               Stored(3508, "ResultB1"), Stored(3508, "EndTime")};
    for (const auto& c : cases) {
        window->Tkpdata->Last();
        window->Tkpdata->Edit();
        if (c.value)
            window->Tkpdata->FieldByName(c.column)->SetAsString(c.value);
        else
            window->Tkpdata->FieldByName(c.column)->Clear();
        std::string said;
        AnswerWithEnter(display, said);
        EXPECT_THROW(window->Tkpdata->Post(), EAbort) << c.column;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.column << ": " << said;
        EXPECT_EQ(window->Tkpdata->GetState(), TDataSetState::dsEdit) << c.column;
        window->Tkpdata->Cancel();
    }
    EXPECT_EQ(Stored(3508, "Issue"), before[0]);
    EXPECT_EQ(Stored(3508, "ResultA1"), before[1]);
    EXPECT_EQ(Stored(3508, "ResultB1"), before[2]);
    EXPECT_EQ(Stored(3508, "EndTime"), before[3]);

    // A row still without its blue ball may be edited elsewhere; a good blue ball is stored.
    window->Tkpdata->Locate("Issue", std::string("2008139"));
    window->Tkpdata->Edit();
    window->Tkpdata->FieldByName("Sale")->SetAsInteger(7);
    window->Tkpdata->Post();
    window->Tkpdata->Edit();
    window->Tkpdata->FieldByName("ResultB1")->SetAsString("16");
    window->Tkpdata->Post();
    EXPECT_EQ(Stored(3508, "ResultB1")[1], "16");
    EXPECT_EQ(Stored(3508, "Sale")[1], "7");
}

// Another program saved a change meanwhile: the window's stale edit and its append of an issue that
// now exists are refused in words first, then the database's text; nothing of theirs is written, the
// pending row is not saved by closing and opening the window, and 刷新 shows what is stored.
TEST_P(DataMaintenanceWindow, AChangeAnotherProgramSavedIsKeptAndSaid) {
    Open();
    TADOQuery other(nullptr);
    other.SetConnection(&database_);
    other.SetSQLText("select * from LotteryIssue where LotteryID=3508 order by Issue");
    other.Open();
    other.Last();
    other.Edit();
    other.FieldByName("Sale")->SetAsInteger(4242);
    other.Post();
    other.Append();
    other.FieldByName("LotteryID")->SetAsInteger(3508);
    other.FieldByName("Issue")->SetAsString("2008141");
    other.FieldByName("EndTime")->SetAsDateTime(EncodeDate(2008, 12, 4));
    other.FieldByName("ResultA1")->SetAsString("02 03 10 11 20 21");
    other.FieldByName("ResultB1")->SetAsString("16");
    other.Post();

    window->CheckBox1->SetChecked(true);
    window->Tkpdata->Last();
    window->Tkpdata->Edit();
    window->Tkpdata->FieldByName("Sale")->SetAsInteger(1);
    std::string said;
    AnswerWithEnter(display, said);
    EXPECT_THROW(window->Tkpdata->Post(), EAbort);
    EXPECT_EQ(said.rfind("没有保存，这一行仍待保存：这一行在读出以后已被另一个窗口或程序修改或删除：请按“刷新”", 0), 0u)
        << said;
    EXPECT_NE(said.find("changed or deleted since it was read"), std::string::npos) << said;
    EXPECT_EQ(Stored(3508, "Sale")[2], "4242");
    window->Tkpdata->Cancel();

    window->CheckBox1->SetChecked(false);
    window->Edit1->SetText("01 04 12 20 28 33+08");
    window->Tkpdata->Append();
    AnswerWithEnter(display, said);
    EXPECT_THROW(window->Tkpdata->Post(), EAbort);
    EXPECT_NE(said.find("第 2008141 期已经在开奖数据里了"), std::string::npos) << said;
    EXPECT_NE(said.find("刷新"), std::string::npos) << said;
    EXPECT_EQ(window->Tkpdata->GetState(), TDataSetState::dsInsert);
    // The other program takes its draw back. Closed and opened again, the window keeps the row
    // pending and stores nothing by itself; 保存 then stores it once, without a word.
    other.Last();
    other.Delete();
    window->Hide();
    window->Show();
    Application->ProcessMessages();
    EXPECT_EQ(window->Tkpdata->GetState(), TDataSetState::dsInsert);
    EXPECT_EQ(Stored(3508, "Issue").size(), 3u);
    window->Tkpdata->Post();
    EXPECT_EQ(Stored(3508, "Issue"), (std::vector<std::string>{"2008138", "2008139", "2008140", "2008141"}));
    EXPECT_EQ(Stored(3508, "ResultA1").back(), "01 04 12 20 28 33");
    window->Tkpdata->Refresh();
    window->Tkpdata->Last();
    EXPECT_EQ(window->Tkpdata->GetRecordCount(), 4);
    EXPECT_EQ(window->Tkpdata->FieldByName("Sale")->GetAsString(), "");
    window->Tkpdata->Prior();
    EXPECT_EQ(window->Tkpdata->FieldByName("Sale")->GetAsInteger(), 4242);
}

// A server gone between 追加 and 保存, then one that stops answering (its statements may wait 1 s): the
// save's first statement, the check whether the issue is stored already, fails, and the save says why
// in words first, then the database's text; the row stays pending, and 保存 once the server is back
// stores it once.
class ServerDataMaintenanceWindow : public DataMaintenanceWindow {};
INSTANTIATE_TEST_SUITE_P(Server, ServerDataMaintenanceWindow, ::testing::Values(Engine::Postgres), EngineName);

TEST_P(ServerDataMaintenanceWindow, ASaveWhoseServerFailsSaysWhyInWordsAndKeepsTheRow) {
    Open("", PostgresServer::ConnectionString() + ";Command Timeout=1");
    window->Edit1->SetText("01 04 12 20 28 33+08");
    window->Tkpdata->Append();
    std::string said;
    SharedPostgres().Kill();
    AnswerWithEnter(display, said);
    {
        [[maybe_unused]] DriverLeaksIgnored ignored;
        EXPECT_THROW(window->Tkpdata->Post(), EAbort);
    }
    EXPECT_EQ(said.rfind("没有保存，这一行仍待保存：与开奖数据库的连接已断开：稍后再试。", 0), 0u) << said;
    EXPECT_NE(said.find("\n\nThe connection to the database was lost"), std::string::npos) << said;
    EXPECT_EQ(window->Tkpdata->GetState(), TDataSetState::dsInsert);
    SharedPostgres().Restart();
    {
        const auto paused = SharedPostgres().Pause();
        [[maybe_unused]] DriverLeaksIgnored ignored;
        AnswerWithEnter(display, said);
        EXPECT_THROW(window->Tkpdata->Post(), EAbort);
        EXPECT_FALSE(paused->ResumedEarly());
    }
    EXPECT_EQ(said.rfind("没有保存，这一行仍待保存：开奖数据库没有在时限内回应：", 0), 0u) << said;
    EXPECT_NE(said.find("\n\nThe database did not answer in time: "), std::string::npos) << said;
    EXPECT_EQ(window->Tkpdata->GetState(), TDataSetState::dsInsert);
    window->Tkpdata->Post();
    EXPECT_EQ(Stored(3508, "Issue"), (std::vector<std::string>{"2008138", "2008139", "2008140", "2008141"}));
}

// 保存 with the server's processes stopped, as the program is asked to end (the signal watch cuts the
// waits under way short, from a thread of its own): the row stays pending and no box flashes on the way
// out (the quit question about the row comes next); the save the quit question makes says the ending cut
// it short, not that a time-out passed.
TEST_P(ServerDataMaintenanceWindow, ASaveCutShortByTheEndingSaysSo) {
    Open("", PostgresServer::ConnectionString() + ";Command Timeout=4");
    window->Edit1->SetText("01 04 12 20 28 33+08");
    window->Tkpdata->Append();
    const auto cutShort = [](const std::function<void()>& save) {
        const auto paused = SharedPostgres().Pause();
        [[maybe_unused]] DriverLeaksIgnored ignored;
        std::thread ending([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            odbc::CutWaitsShort(std::chrono::milliseconds(500));
        });
        save();
        ending.join();
        odbc::EndingWithdrawn();
        EXPECT_FALSE(paused->ResumedEarly());
    };
    std::string boxShown;
    Soon([&] {
        if (TCustomForm* front = Screen->GetActiveForm(); front && front != window && front != Frmain) {
            boxShown = FrontText();
            display.PressKey(VK_RETURN);
        }
    });
    cutShort([&] { EXPECT_THROW(window->Tkpdata->Post(), EAbort); });
    Application->ProcessMessages();
    EXPECT_EQ(boxShown, "");
    EXPECT_EQ(window->Tkpdata->GetState(), TDataSetState::dsInsert);

    std::string said;
    cutShort([&] { said = window->SavePendingDraws(); });
    EXPECT_EQ(said.rfind("没有保存，这一行仍待保存：程序正在退出，没有再等开奖数据库服务器回答。", 0), 0u) << said;
    EXPECT_EQ(said.find("time-out"), std::string::npos) << said;
    EXPECT_EQ(window->Tkpdata->GetState(), TDataSetState::dsInsert);
}

// 保存 and 刷新 with the server's processes stopped, each click one action: 保存 meets the silence in a
// statement and waits its time-out and grace; that closed the connection, so 刷新 meets it in a
// connection attempt, which the stopped server's machine takes and nobody answers: it waits a statement's
// time-out and grace too, not the attempt's longer limit. Each says why, the cause in words first, and
// asks the server nothing more.
TEST_P(ServerDataMaintenanceWindow, SaveAndRefreshAgainstAStoppedServerEachCostOneTimeOut) {
    Open("", PostgresServer::ConnectionString() + ";Command Timeout=1;Connect Timeout=5");
    TcxNavigatorControlButtons* buttons = window->cxGrid1DBTableView1->GetNavigatorButtons();
    window->Edit1->SetText("01 04 12 20 28 33+08");
    window->Tkpdata->Append();
    const auto clicked = [](TcxNavigatorButton* button) {
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        try {
            button->Click();
        } catch (const std::exception& e) {
            error = e.what();
        }
        return std::make_pair(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                              error);
    };
    const auto paused = SharedPostgres().Pause();
    [[maybe_unused]] DriverLeaksIgnored ignored;
    std::string said;
    AnswerWithEnter(display, said);
    const auto [saving, savingError] = clicked(buttons->Post());
    EXPECT_EQ(said.rfind("没有保存，这一行仍待保存：开奖数据库没有在时限内回应：", 0), 0u) << said;
    EXPECT_EQ(window->Tkpdata->GetState(), TDataSetState::dsInsert);
    EXPECT_GE(saving, 2.5);
    EXPECT_LT(saving, 1 + 2 + 3);

    window->Tkpdata->Cancel();
    std::string refreshCaption, refreshText;
    Soon([&] {
        if (TCustomForm* box = Screen->GetActiveForm()) refreshCaption = box->GetCaption(), refreshText = FrontText();
        display.PressKey(VK_RETURN);
    });
    const auto [refreshing, refreshError] = clicked(buttons->Refresh());
    EXPECT_EQ(refreshError, "") << "said in the window's own box";
    EXPECT_EQ(refreshCaption, "数据维护");
    // The advice never sends the user back to the button that just failed.
    EXPECT_EQ(refreshText.rfind("无法刷新开奖数据：开奖数据库没有在时限内回应：稍后再试。\n\n", 0), 0u)
        << refreshText;
    EXPECT_NE(refreshText.find("\n\nThe database did not answer in time: "), std::string::npos) << refreshText;
    EXPECT_GE(refreshing, 2.5);
    EXPECT_LT(refreshing, 1 + 2 + 3);
    EXPECT_FALSE(paused->ResumedEarly());
}

// A database in a read-only folder: the window says why when it opens, in the hints of the writing
// buttons, of 允许编辑 and of 补充蓝球 too (shown, although they are disabled), and 允许编辑 stays off.
// Only the embedded database is a file whose folder can be made read-only.
class EmbeddedDataMaintenanceWindow : public DataMaintenanceWindow {};
INSTANTIATE_TEST_SUITE_P(Embedded, EmbeddedDataMaintenanceWindow, ::testing::Values(Engine::Sqlite), EngineName);

TEST_P(EmbeddedDataMaintenanceWindow, AReadOnlyDatabaseIsSaidAndEditingStaysOff) {
    database_.Close();
    std::filesystem::permissions(EmbeddedDataFolder(), std::filesystem::perms(0555));
    {
        OrdinaryFileRights rights;
        std::string said;
        Open("", "", [&] { AnswerWithEnter(display, said); });
        EXPECT_EQ(said.rfind("开奖数据库是只读的，不能追加、修改或删除开奖记录：The folder of the database file ", 0), 0u)
            << said;
        EXPECT_NE(said.find("is read-only: saving is unavailable"), std::string::npos) << said;
        EXPECT_EQ(window->ReadOnlyProblem(), said);
        EXPECT_EQ(window->Tkpdata->GetRecordCount(), 3);
        for (TCheckBox* box : {window->CheckBox1, window->CheckBox2}) {
            EXPECT_FALSE(box->GetEnabled());
            EXPECT_EQ(box->GetHint(), said);
        }
        window->CheckBox1->SetChecked(true);
        EXPECT_FALSE(window->GetEditing(0));
        TcxNavigatorControlButtons* buttons = window->cxGrid1DBTableView1->GetNavigatorButtons();
        EXPECT_EQ(buttons->Append()->GetHint(), "追加：" + said);
        EXPECT_EQ(buttons->First()->GetHint(), "第1条记录");
        EXPECT_FALSE(window->Button1->GetEnabled());
        EXPECT_EQ(window->Button1->GetHint(), said);
        // The pointer resting on them shows it.
        EXPECT_EQ(HoverHint(window->CheckBox1), said);
        EXPECT_EQ(HoverHint(window->Button1), said);
    }
    std::filesystem::permissions(EmbeddedDataFolder(), std::filesystem::perms(0755));
}

// Down on the last draw starts the next one; Escape takes it back and the grid shows every stored draw
// again, the last one focused.
namespace {

// Adds draws 2009001 .. 2009000+count after the small table: more than the grid shows at once.
void AddManyDraws(TADOConnection& database, int count) {
    TADOTable table(nullptr);
    table.SetConnection(&database);
    table.SetTableName("LotteryIssue");
    table.Open();
    for (int i = 1; i <= count; ++i) {
        table.Append();
        table.FieldByName("LotteryID")->SetAsInteger(3508);
        table.FieldByName("Issue")->SetAsString(std::to_string(2009000 + i));
        table.FieldByName("EndTime")->SetAsDateTime(EncodeDate(2009, 1, 1) + i);
        table.FieldByName("ResultA1")->SetAsString("01 02 03 04 05 06");
        table.FieldByName("ResultB1")->SetAsString(i % 8 == 0 ? "07" : "09");
        table.Post();
    }
}

} // namespace

// Down on the last draw, at the foot of a grid scrolled down to it, starts the next one; Escape takes it
// back and the grid shows every stored draw again, the last one focused and in sight.
TEST_P(DataMaintenanceWindow, DownOnTheLastDrawThenEscapeShowsWhatIsStored) {
    AddManyDraws(database_, 40);
    Open();
    window->Edit1->SetText("01 04 12 20 28 33+08");
    TcxGridDBTableView* tekpa = window->cxGrid1DBTableView1;
    Application->ProcessMessages();
    auto* rows = static_cast<TcxGridTableViewInfo*>(tekpa->GetViewInfo())->GetRowsViewInfo();
    ASSERT_GE(rows->GetCount(), 3);
    TcxGridTableDataCellViewInfo* cell = rows->GetItem(rows->GetCount() - 1)->GetCellViewInfoByItem(tekpa->GetColumn(1));
    ASSERT_NE(cell, nullptr);
    display.Click(tekpa->GetSite()->GetHandle(), (cell->Bounds.Left + cell->Bounds.Right) / 2,
                  (cell->Bounds.Top + cell->Bounds.Bottom) / 2);
    Application->ProcessMessages();
    TcxCustomDataController* data = tekpa->GetDataController();
    ASSERT_EQ(VarToStr(data->GetValue(data->GetFocusedRecordIndex(), 1)), "2009040");
    const int top = tekpa->GetController()->GetTopRecordIndex();
    const int shownRows = rows->GetCount();
    display.PressKey(VK_DOWN);
    Application->ProcessMessages();
    ASSERT_EQ(window->Tkpdata->GetState(), TDataSetState::dsInsert);
    EXPECT_EQ(window->Tkpdata->FieldByName("Issue")->GetAsString(), "2009041");
    display.PressKey(VK_ESCAPE);
    Application->ProcessMessages();
    EXPECT_EQ(window->Tkpdata->GetState(), TDataSetState::dsBrowse);
    EXPECT_EQ(data->GetRecordCount(), 43);
    EXPECT_EQ(tekpa->GetViewData()->GetRecordCount(), 43);
    EXPECT_EQ(VarToStr(data->GetValue(data->GetFocusedRecordIndex(), 1)), "2009040");
    EXPECT_EQ(tekpa->GetController()->GetTopRecordIndex(), top);
    rows = static_cast<TcxGridTableViewInfo*>(tekpa->GetViewInfo())->GetRowsViewInfo();
    EXPECT_EQ(rows->GetCount(), shownRows);

    ASSERT_GE(rows->GetCount(), 1);
    EXPECT_EQ(VarToStr(rows->GetItem(rows->GetCount() - 1)->GetGridRecord()->GetDisplayText(1)), "2009040");
    EXPECT_EQ(Stored(3508, "Issue").size(), 43u);
}

// A date that does not exist, typed into the date cell: refused in words first, the editor's text after;
// Return again on the same text gives the change up, as Escape does, and nothing is stored.
TEST_P(DataMaintenanceWindow, AnImpossibleDateIsSaidOnceAndReturnAgainGivesItUp) {
    Open();
    window->CheckBox1->SetChecked(true);
    TcxGridDBTableView* tekpa = window->cxGrid1DBTableView1;
    Application->ProcessMessages();
    auto* rows = static_cast<TcxGridTableViewInfo*>(tekpa->GetViewInfo())->GetRowsViewInfo();
    TcxGridTableDataCellViewInfo* cell = rows->GetItem(2)->GetCellViewInfoByItem(tekpa->GetColumn(2));
    ASSERT_NE(cell, nullptr);
    HWND site = tekpa->GetSite()->GetHandle();
    display.Click(site, cell->Bounds.Left + 10, (cell->Bounds.Top + cell->Bounds.Bottom) / 2);
    Application->ProcessMessages();
    display.PressKey(VK_F2);
    Application->ProcessMessages();
    ASSERT_TRUE(tekpa->GetController()->IsEditing());
    display.PressKey(VK_END);
    for (int i = 0; i < 10; ++i)
        display.PressKey(VK_BACK);
    InjectText("2026-02-30");
    Application->ProcessMessages();
    std::string said;
    AnswerWithEnter(display, said);
    display.PressKey(VK_RETURN);
    Application->ProcessMessages();
    EXPECT_EQ(said.rfind("日期“2026-02-30”不存在或写法不对", 0), 0u) << said;
    EXPECT_NE(said.find("Invalid Date"), std::string::npos) << said;
    // Return again: no second message, the change is given up.
    std::string again;
    Soon([&] {
        if (Screen->GetActiveForm() == window) return;
        again = FrontText();
        display.PressKey(VK_RETURN);
    });
    display.PressKey(VK_RETURN);
    Application->ProcessMessages();
    display.Clock().Advance(1);
    Application->ProcessMessages();
    EXPECT_EQ(again, "");
    window->Tkpdata->CheckBrowseMode();
    EXPECT_EQ(Stored(3508, "EndTime").back().substr(0, 10), "2008-12-02");
}

// Typing into a cell edits the draw: ✓ (保存) and ✗ (取消) are enabled at the first key, and ✗ takes the
// typing back.
TEST_P(DataMaintenanceWindow, TypingIntoACellEnablesSaveAndCancel) {
    Open();
    window->CheckBox1->SetChecked(true);
    TcxGridDBTableView* tekpa = window->cxGrid1DBTableView1;
    Application->ProcessMessages();
    TcxNavigatorControlButtons* buttons = tekpa->GetNavigatorButtons();
    ASSERT_FALSE(buttons->Post()->GetInternalEnabled());
    auto* rows = static_cast<TcxGridTableViewInfo*>(tekpa->GetViewInfo())->GetRowsViewInfo();
    TcxGridTableDataCellViewInfo* cell = rows->GetItem(1)->GetCellViewInfoByItem(tekpa->GetColumn(4));
    ASSERT_NE(cell, nullptr);
    HWND site = tekpa->GetSite()->GetHandle();
    display.Click(site, cell->Bounds.Left + 10, (cell->Bounds.Top + cell->Bounds.Bottom) / 2);
    Application->ProcessMessages();
    display.PressKey(VK_F2);
    Application->ProcessMessages();
    ASSERT_TRUE(tekpa->GetController()->IsEditing());
    EXPECT_FALSE(buttons->Post()->GetInternalEnabled()) << "nothing typed yet";
    InjectText("1");
    Application->ProcessMessages();
    EXPECT_TRUE(tekpa->GetDataController()->IsEditing());
    EXPECT_TRUE(buttons->Post()->GetInternalEnabled());
    EXPECT_TRUE(buttons->Cancel()->GetInternalEnabled());
    // As painted too.
    DeleteObject(display.Capture(window->GetHandle()));
    TcxNavigatorViewInfo* strip = static_cast<TcxGridTableViewInfo*>(tekpa->GetViewInfo())->GetNavigatorViewInfo();
    ASSERT_NE(strip, nullptr);
    for (int i = 0; i < strip->GetButtonCount(); ++i)
        if (strip->GetButton(i)->Button == buttons->Post() || strip->GetButton(i)->Button == buttons->Cancel()) {
            EXPECT_TRUE(strip->GetButton(i)->Enabled) << i;
        }
    const std::string before = Stored(3508, "ResultB1")[1];
    buttons->Cancel()->Click();
    Application->ProcessMessages();
    EXPECT_FALSE(tekpa->GetDataController()->IsEditing());
    EXPECT_EQ(Trim(VarToStr(tekpa->GetDataController()->GetValue(tekpa->GetDataController()->GetFocusedRecordIndex(), 4))), before)
        << "✗ takes the typing back";
}

// With 允许编辑 ticked, a click on the date cell that already has the focus starts editing it, as F2 does.
TEST_P(DataMaintenanceWindow, AClickOnTheFocusedDateCellStartsEditing) {
    Open();
    window->CheckBox1->SetChecked(true);
    TcxGridDBTableView* tekpa = window->cxGrid1DBTableView1;
    Application->ProcessMessages();
    auto* rows = static_cast<TcxGridTableViewInfo*>(tekpa->GetViewInfo())->GetRowsViewInfo();
    TcxGridTableDataCellViewInfo* cell = rows->GetItem(1)->GetCellViewInfoByItem(tekpa->GetColumn(2));
    ASSERT_NE(cell, nullptr);
    const int x = cell->Bounds.Left + 10, y = (cell->Bounds.Top + cell->Bounds.Bottom) / 2;
    HWND site = tekpa->GetSite()->GetHandle();
    display.Click(site, x, y);
    Application->ProcessMessages();
    display.Clock().Advance(1000); // not a double click
    ASSERT_EQ(tekpa->GetController()->GetFocusedItem(), tekpa->GetColumn(2));
    if (tekpa->GetController()->IsEditing()) {
        // The first click may already start editing; ended, the cell keeps the focus.
        display.PressKey(VK_ESCAPE);
        Application->ProcessMessages();
    }
    ASSERT_FALSE(tekpa->GetController()->IsEditing());
    display.Click(site, x, y);
    Application->ProcessMessages();
    EXPECT_TRUE(tekpa->GetController()->IsEditing());
}
