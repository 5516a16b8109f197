// The data-maintenance window's work on the draws: appending the next draw, deleting one, the draw
// code of the entry field and the blue-ball fill.
#include "app/DataMaintenance.h"

#include "app/DataMaintenanceText.h"
#include "app/DatabaseFaultText.h"
#include "app/MainForm.h"
#include "app/NextDraw.h"
#include "app/Program.h"
#include "app/Settings.h"
#include "datamodule/DataModule.h"
#include "datamodule/DrawMaintenance.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Odbc.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace zorvy {

namespace {

// Title of every message box this draw work shows.
constexpr const char* Caption = "数据维护";
// The wording of a valid draw code, spliced into each refusal of Edit1's text when appending or
// storing a draw code.
constexpr const char* CodeForm = "六个从小到大、互不相同的红球01-33加蓝球01-16，如“01 04 12 20 28 33+08”";

// Says why the action stops, then stops it without a further message.
[[noreturn]] void Refuse(const std::string& text) {
    // Abort throws the silent abort exception, so the insert or delete under way does not happen
    // and no second message appears.
    Application->MessageBox(text, Caption, MB_OK | MB_ICONWARNING);
    Abort();
}

} // namespace

// For example, reds "01 04 12 20 28 33" and blue "08" give "01 04 12 20 28 33+08"; trimming makes
// padded field text compare equal to Edit1's text.
std::string TFrdatamodify::RowDrawCode(TDataSet* dataSet) {
    return Trim(dataSet->FieldByName("ResultA1")->GetAsString()) + "+" +
           Trim(dataSet->FieldByName("ResultB1")->GetAsString());
}

TFrdatamodify::TNextDraw TFrdatamodify::ProposeNextDraw(TDataSet* dataSet, int lottery) {
    TNextDraw next;
    next.lotteryId = std::to_string(lottery);
    // An empty table gives only the lottery id passed in: no issue and no date, which FillNextDraw
    // then leaves for the user to type.
    if (dataSet->IsEmpty()) return next;
    // The dataset stays on its last row; TkpdataBeforeInsert relies on that to compare Edit1 with
    // the last draw's code.
    dataSet->Last();
    next.lotteryId = Trim(dataSet->FieldByName("LotteryID")->GetAsString());
    TField* endTime = dataSet->FieldByName("EndTime");
    // The next date is derived only from a dated last row, on the schedule of the lottery asked
    // for; otherwise NextIssue gets no date.
    if (!endTime->IsNull())
        next.endTime = NextDrawDate(endTime->GetAsDateTime(),
                                    lottery == TekpaLottery ? TDrawSchedule::Tekpa : TDrawSchedule::Daily);
    const std::string last = Trim(dataSet->FieldByName("Issue")->GetAsString());
    const std::optional<std::string> issue = NextIssue(last, next.endTime);
    // A malformed last issue, or a year whose issues are used up, stops the append instead of
    // proposing a guessed issue.
    if (!issue)
        Refuse("最后一期的期号“" + last + "”不是四位年份加三位期数（如“2008140”），或者当年的期数已用完：无法推算下一期，没有追加。");
    next.issue = *issue;
    return next;
}

void TFrdatamodify::FillNextDraw(TDataSet* dataSet, const TNextDraw& next, bool withBalls) {
    dataSet->FieldByName("LotteryID")->SetAsString(next.lotteryId);
    // An empty issue or missing date leaves those fields as the new row has them; withBalls is
    // false on the five-from-22 page, whose balls the user types.
    if (!next.issue.empty()) dataSet->FieldByName("Issue")->SetAsString(next.issue);
    if (next.endTime) dataSet->FieldByName("EndTime")->SetAsDateTime(*next.endTime);
    if (withBalls) {
        dataSet->FieldByName("ResultA1")->SetAsString(next.red);
        dataSet->FieldByName("ResultB1")->SetAsString(next.blue);
    }
}

void TFrdatamodify::TkpdataBeforeInsert(TDataSet* dataSet) {
    const std::string code = Edit1->GetText();
    // Edit1 is checked before the table is touched, so a refused append neither moves the cursor
    // nor proposes anything.
    if (code.empty()) Refuse(std::string("请先在“最后开奖码”里输入新一期的开奖号码（") + CodeForm + "），再追加。");
    if (!IsValidDrawCode(code))
        Refuse("最后开奖码“" + code + "”格式不对（应为" + CodeForm + "），没有追加。");
    TNextDraw next = ProposeNextDraw(dataSet, TekpaLottery);
    // After ProposeNextDraw the cursor is on the last row, so this refuses appending the same draw
    // twice.
    if (!dataSet->IsEmpty() && RowDrawCode(dataSet) == code)
        Refuse("最后开奖码“" + code + "”就是最后一期 " + Trim(dataSet->FieldByName("Issue")->GetAsString()) +
               " 的开奖号码：请先输入新一期的开奖号码，再追加。");
    // In the validated form, characters 0-16 are the six reds and 18-19 the blue: for "01 04 12 20
    // 28 33+08", red is "01 04 12 20 28 33" and blue is "08".
    next.red = code.substr(0, 17);
    next.blue = code.substr(18, 2);
    // next_ carries the proposal to AfterInsert; both tables share it, since only one insert runs
    // at a time.
    next_ = next;
}

void TFrdatamodify::TkpdataAfterInsert(TDataSet* dataSet) {
    FillNextDraw(dataSet, next_, true);
    // The appended row must be editable until it is posted, whatever the 允许编辑 box says.
    SetEditing(0, true);
}

void TFrdatamodify::TkpdataAfterPost(TDataSet*) {
    // The save has ended, and the main window learns through TakeDrawsChanged that the draws must
    // be read again.
    SaveEnded();
    drawsChanged_ = true;
    // Back to what the 允许编辑 box says.
    SetEditing(0, CheckBox1->GetChecked());
}

void TFrdatamodify::Tc22x5dataBeforeInsert(TDataSet* dataSet) {
    next_ = ProposeNextDraw(dataSet, Choose5Of22Lottery);
    Application->MessageBox("刚才数据发生变化,请退出程序重新启动!", Caption, MB_OK | MB_ICONINFORMATION);
}

void TFrdatamodify::Tc22x5dataAfterInsert(TDataSet* dataSet) {
    FillNextDraw(dataSet, next_, false);
    SetEditing(1, true);
}

void TFrdatamodify::Tc22x5dataAfterPost(TDataSet*) {
    SaveEnded();
    drawsChanged_ = true;
    SetEditing(1, CheckBox2->GetChecked());
}

void TFrdatamodify::DrawAfterEdit(TDataSet* dataSet) {
    // EndTime is kept untrimmed because DrawRowProblem compares it with the field's untrimmed
    // text.
    readRow_ = {Trim(dataSet->FieldByName("LotteryID")->GetAsString()),
                Trim(dataSet->FieldByName("Issue")->GetAsString()),
                dataSet->FieldByName("EndTime")->GetAsString(),
                Trim(dataSet->FieldByName("ResultA1")->GetAsString()),
                Trim(dataSet->FieldByName("ResultB1")->GetAsString())};
}

std::string TFrdatamodify::DrawRowProblem(TDataSet* dataSet) {
    const bool appended = dataSet->GetState() == TDataSetState::dsInsert;
    const bool tekpa = dataSet == Tkpdata;
    TField* lottery = dataSet->FieldByName("LotteryID");
    TField* issueField = dataSet->FieldByName("Issue");
    TField* endTime = dataSet->FieldByName("EndTime");
    const std::string lotteryId = Trim(lottery->GetAsString());
    const std::string issue = Trim(issueField->GetAsString());
    const std::string red = Trim(dataSet->FieldByName("ResultA1")->GetAsString());
    const std::string blue = tekpa ? Trim(dataSet->FieldByName("ResultB1")->GetAsString()) : std::string();
    // An edit is checked in what it changed: a row read as it was stays as it was.
    auto changed = [&](const std::string& now, const std::string& read) { return appended || now != read; };
    if (changed(issue, readRow_.issue) || changed(lotteryId, readRow_.lotteryId)) {
        // "2008140" passes; "208140" or "2008-14" is refused.
        if (issue.size() != 7 || !std::all_of(issue.begin(), issue.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return "期号“" + issue + "”不是四位年份加三位期数（如“2008140”）。";
        // This reads the database and may throw EDatabaseError, which DrawBeforePost handles as a
        // failed save.
        if (IsDrawStored(Connet, lottery->GetAsInteger(), issue))
            return "第 " + issue + " 期已经在开奖数据里了（可能是另一个窗口或程序刚刚保存的）：请按“刷新”看已保存的记录。";
    }
    // A date is refused only when the edit emptied it, so an old undated row can still be edited
    // in other fields.
    if (changed(endTime->GetAsString(), readRow_.endTime) && endTime->IsNull())
        return "日期不能为空：请填开奖日期，如“2008-12-04”。";
    // A dummy blue "+01" lets the whole-code check judge the reds alone; the blue check below uses
    // dummy reds the same way.
    if (tekpa && changed(red, readRow_.red) && !IsValidDrawCode(red + "+01"))
        return "结果“" + red + "”不是六个从小到大、互不相同的红球01-33（如“01 04 12 20 28 33”）。";
    // A row may wait for its blue ball (the blue-ball fill completes it), but what is typed must be one.
    if (tekpa && changed(blue, readRow_.blue) && !blue.empty() && !IsValidDrawCode("01 02 03 04 05 06+" + blue))
        return "蓝球“" + blue + "”不是01-16的两位号码（如“08”）。";
    // Empty means the row may be written.
    return {};
}

void TFrdatamodify::SayRefreshFailed(const EDatabaseError& error) {
    Application->MessageBox(RefreshFailureText(error), Caption, MB_OK | MB_ICONWARNING);
}

void TFrdatamodify::DrawBeforePost(TDataSet* dataSet) {
    // The stage is set before the check, because the check already reads the database and the
    // program may end during it.
    SaveMovesOn(dataSet, TSaveStage::Writing);
    std::string problem;
    try {
        problem = DrawRowProblem(dataSet);
    } catch (const EDatabaseError& e) {
        // The check reads the database too (is the issue there already?): its failure is the save's.
        SaveEnded(&e);
        // The false argument asks for the wording of a failed save, not of a failed delete.
        SayNotSaved(DrawWriteFailureText(e, false), &e);
        Abort();
    }
    // On each refusal, SaveEnded runs before SayNotSaved and Abort stops the post, so the row
    // stays pending in its edit or insert state.
    if (problem.empty()) return;
    SaveEnded();
    SayNotSaved(problem + "没有保存，这一行仍待保存：改正后再按“保存”，或按“取消”放弃。");
    Abort();
}

void TFrdatamodify::DrawWriteError(const EDatabaseError& error, TDataAction& action, bool deleting) {
    if (deleting) {
        Application->MessageBox(DrawWriteFailureText(error, true), Caption, MB_OK | MB_ICONWARNING);
    } else {
        // This is asked before SaveEnded, because it judges the save still under way.
        const bool unknown = CommitUnanswered(error);
        SaveEnded(&error);
        SayNotSaved(unknown ? DrawCommitUnansweredText(error) : DrawWriteFailureText(error, false), &error);
    }
    // daAbort stops the error here: the message has been given, and the row stays as it was.
    action = TDataAction::daAbort;
}

void TFrdatamodify::SayNotSaved(const std::string& text, const std::exception* error) {
    const bool cutShort = error && DatabaseFaultOf(*error) == odbc::Fault::CutShort;
    // While SavePendingDraws runs, the latest reason overwrites any earlier one, and no box
    // appears.
    if (notSaved_) {
        *notSaved_ = text;
        notSavedCutShort_ = cutShort;
    } else if (!cutShort) {
        Application->MessageBox(text, Caption, MB_OK | MB_ICONWARNING);
    }
}

void TFrdatamodify::DrawBeforeDelete(TDataSet* dataSet) {
    const std::string issue = Trim(dataSet->FieldByName("Issue")->GetAsString());
    const std::string balls = Trim(dataSet->FieldByName("ResultA1")->GetAsString());
    const std::string text = "确定删除第 " + issue + " 期" + (balls.empty() ? "" : "（" + balls + "）") + "吗？删除后无法恢复。";
    // MB_DEFBUTTON2 makes Cancel the default button, so a stray Enter keeps the row.
    if (Application->MessageBox(text, Caption, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK) Abort();
}

bool TFrdatamodify::SaveDrawCode(const std::string& code) {
    if (!IsValidDrawCode(code)) {
        Application->MessageBox("最后开奖码“" + code + "”格式不对（应为" + CodeForm + "），没有保存。", Caption,
                                MB_OK | MB_ICONWARNING);
        return false;
    }
    // Edit1 takes the code before the settings file is written, so after a failed store Edit1
    // still shows the code while false is returned; without a main window, only Edit1 changes.
    Edit1->SetText(code);
    try {
        if (Frmain) Frmain->SetDrawCode(code);
    } catch (const std::exception& e) {
        Application->MessageBox(std::string("最后开奖码没有保存到设置文件：") + e.what(), Caption,
                                MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

void TFrdatamodify::Edit1KeyPress(TObject*, char32_t& key) {
    if (key != U'\r') return;
    // Clearing the key stops the edit from handling Return any further.
    key = 0;
    SaveDrawCode(Edit1->GetText());
}

void TFrdatamodify::Button1Click(TObject*) {
    if (!Tkpdata->GetActive() || !LQconnet->GetConnected()) return;
    int missing = 0;
    try {
        // A row being edited or appended is settled first, so its checks and save run before the
        // fill moves the cursor.
        Tkpdata->CheckBrowseMode();
        missing = FillBlueBalls(Tkpdata, LQ);
    } catch (const EAbort&) {
        // A row the checks refused: already said.
        if (Tkpdata->GetState() == TDataSetState::dsEdit) Tkpdata->Cancel();
        return;
    } catch (const std::exception& e) {
        if (Tkpdata->GetState() == TDataSetState::dsEdit) Tkpdata->Cancel();
        Application->MessageBox(std::string("补充蓝球没有完成：") + e.what(), Caption, MB_OK | MB_ICONWARNING);
        return;
    }
    if (missing == 0)
        Application->MessageBox("每一期都已有蓝球，没有要补充的。", Caption, MB_OK | MB_ICONINFORMATION);
    // After the fill, the last draw may now have a complete code to offer Edit1.
    if (Tkpdata->IsEmpty()) return;
    Tkpdata->Last();
    const std::string code = RowDrawCode(Tkpdata);
    const std::string typed = Edit1->GetText();
    // The last draw still without its blue ball makes no draw code; a code typed for the next draw
    // stays unless the user agrees to replace it.
    if (!IsValidDrawCode(code) || code == typed) return;
    // The user is asked only when Edit1 already holds a different code; an empty Edit1 takes the
    // last draw's code at once.
    if (!typed.empty() &&
        Application->MessageBox("用最后一期 " + Trim(Tkpdata->FieldByName("Issue")->GetAsString()) + " 的开奖码“" +
                                    code + "”替换“最后开奖码”里的“" + typed + "”吗？",
                                Caption, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    SaveDrawCode(code);
}

} // namespace zorvy
