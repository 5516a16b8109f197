// The main window's frame: tool bar, menu, status bar, timer, creation, showing, closing, the
// countdown caption, the last draw and the settings file.
#include "app/AnalysisForm.h"
#include "app/ConditionAssistant.h"
#include "app/Countdown.h"
#include "app/DataMaintenance.h"
#include "app/DatabaseFaultText.h"
#include "app/HelpForm.h"
#include "app/MainForm.h"
#include "app/Program.h"
#include "app/Settings.h"
#include "app/ToolImages.h"
#include "calendar/TransDate.h"
#include "datamodule/DataModule.h"
#include "platform/db/DatabaseAction.h"
#include "platform/db/SocketWatch.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/win/SessionEnd.h"
#include "platform/classlib/ImageList.h"
#include "platform/classlib/Menus.h"
#include "platform/classlib/Timer.h"
#include "platform/classlib/dialogs/MessageDialogs.h"
#include "platform/classlib/stdctrls/ComboBoxes.h"
#include "platform/classlib/stdctrls/PageControl.h"
#include "platform/classlib/stdctrls/SpeedButtons.h"
#include "platform/classlib/stdctrls/StatusBar.h"
#include "platform/classlib/stdctrls/ToolBar.h"

namespace zorvy {

namespace {

TMenuItem* AddItem(TComponent* owner, TMenuItem* parent, const std::string& name, const std::string& caption) {
    auto* item = new TMenuItem(owner);
    if (!name.empty()) item->SetName(name);
    item->Caption = caption;
    parent->Add(item);
    return item;
}

// The pending draws of 数据维护 in one line.
std::string ListDraws(const std::vector<std::string>& draws) {
    std::string list;
    for (const std::string& draw : draws)
        list += (list.empty() ? "" : "；") + draw;
    return list;
}

} // namespace

void TFrmain::BuildFrame() {
    ImageList1 = new TImageList(this);
    ImageList1->SetName("ImageList1");
    AddToolImages(ImageList1);

    ToolBar1 = new TToolBar(this);
    ToolBar1->SetName("ToolBar1");
    ToolBar1->SetParent(this);
    ToolBar1->SetAlign(alTop);
    ToolBar1->SetHeight(88);
    ToolBar1->SetButtonWidth(129);
    ToolBar1->SetButtonHeight(75);
    ToolBar1->SetImages(ImageList1);
    ToolBar1->SetShowCaptions(true);
    ToolBar1->SetDrawingStyle(TTBDrawingStyle::dsGradient);
    ToolBar1->SetShowHint(true);
    struct Button {
        const char* name;
        const char* caption;
        TToolImage image;
    };
    const Button buttons[7] = {{"ToolButton1", "调用方案", tiLoadScheme}, {"ToolButton10", "保存方案", tiSaveScheme},
                               {"ToolButton5", "保存结果", tiSaveResult}, {"ToolButton6", "数据维护", tiDatabase},
                               {"ToolButton8", "打印结果", tiPrint},      {"ToolButton9", "数据分析", tiAnalysis},
                               {"ToolButton7", "退出系统", tiExit}};
    for (int i = 0; i < 7; ++i) {
        auto* button = new TToolButton(this);
        button->SetName(buttons[i].name);
        button->SetParent(ToolBar1);
        button->SetCaption(buttons[i].caption);
        button->SetHint(buttons[i].caption);
        button->SetImageIndex(buttons[i].image);
        ToolButtons[i] = button;
    }
    ToolButtons[0]->OnClick = [this](TObject* sender) { ToolButton1Click(sender); };
    ToolButtons[1]->OnClick = [this](TObject* sender) { ToolButton10Click(sender); };
    ToolButtons[2]->OnClick = [this](TObject* sender) { ToolButton5Click(sender); };
    ToolButtons[3]->OnClick = [this](TObject* sender) { ToolButton6Click(sender); };
    ToolButtons[4]->OnClick = [this](TObject* sender) { ToolButton8Click(sender); };
    ToolButtons[5]->OnClick = [this](TObject* sender) { ToolButton9Click(sender); };
    ToolButtons[6]->OnClick = [this](TObject* sender) { ToolButton7Click(sender); };

    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName("MainMenu1");
    TMenuItem* root = MainMenu1->GetItems();
    TMenuItem* scheme = AddItem(this, root, "N1", "方案");
    N4 = AddItem(this, scheme, "N4", "保存方案");
    N5 = AddItem(this, scheme, "N5", "调用方案");
    AddItem(this, scheme, "", "-");
    N6 = AddItem(this, scheme, "N6", "清除方案");
    TMenuItem* manage = AddItem(this, root, "N2", "管理");
    N9 = AddItem(this, manage, "N9", "保存结果");
    N10 = AddItem(this, manage, "N10", "打印结果");
    N14 = AddItem(this, manage, "N14", "中奖检查");
    N8 = AddItem(this, AddItem(this, root, "N3", "数据"), "N8", "维护");
    N11 = AddItem(this, AddItem(this, root, "N7", "帮助"), "N11", "帮助文档");
    N4->OnClick = [this](TObject* sender) { ToolButton10Click(sender); };
    N5->OnClick = [this](TObject* sender) { ToolButton1Click(sender); };
    N6->OnClick = [this](TObject* sender) { N6Click(sender); };
    N9->OnClick = [this](TObject* sender) { ToolButton5Click(sender); };
    N10->OnClick = [this](TObject* sender) { ToolButton8Click(sender); };
    N14->OnClick = [this](TObject* sender) { N14Click(sender); };
    N8->OnClick = [this](TObject* sender) { ToolButton6Click(sender); };
    N11->OnClick = [this](TObject* sender) { N11Click(sender); };
    SetMenu(MainMenu1);

    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetName("StatusBar1");
    StatusBar1->SetParent(this);
    for (int width : {200, 200, 350, 200})
        StatusBar1->GetPanels()->Add()->SetWidth(width);

    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetInterval(60000);
    Timer1->SetOnTimer([this](TObject* sender) { Timer1Timer(sender); });

    TransDate1 = new TTransDate(this);
    TransDate1->SetName("TransDate1");
}

void TFrmain::FormCreate(TObject*) {
    for (int i = 0; i <= 500; ++i)
        tjcom->GetItems()->Add(std::to_string(i));
    Application->HintPause = 500;
    Application->HintHidePause = 3666;
    if (FrTjshezhi) FrTjshezhi->AssistantFromAnalysis = FrTjshezhi->ConditionPending = false;
    try {
        setupIni_ = std::make_unique<TIniFile>(SetupIniPath());
        std::string problem;
        drawCode_ = ReadDrawCode(*setupIni_, problem);
        if (!problem.empty()) AddStartupProblem(problem);
    } catch (const std::exception& e) {
        AddStartupProblem(std::string("无法读取设置文件：") + e.what());
    }
    PageTabTiaojian->SetActivePage(Tabbm);
    PageCanshu->SetActivePage(Tabtb);
}

void TFrmain::FormShow(TObject*) {
    Allcom->SetItemIndex(0);
    AllcomChange(Allcom);
    ShowStartupProblems();
}

void TFrmain::AddStartupProblem(const std::string& text) { startupProblems_.push_back(text); }

void TFrmain::ShowStartupProblems() {
    if (problemsShown_ || startupProblems_.empty()) return;
    problemsShown_ = true;
    // Once the window is on the screen, so the message stands in front of it.
    auto* later = new TTimer(this);
    later->SetInterval(1);
    later->SetOnTimer([this, later](TObject*) {
        later->SetEnabled(false);
        std::string text;
        for (const std::string& problem : startupProblems_)
            text += (text.empty() ? "" : "\n\n") + problem;
        MessageDlg(text, mtWarning, MsgDlgButtons({mbOK}));
    });
}

void TFrmain::FormCloseQuery(TObject*, bool& canClose) {
    if (closeConfirmed_) return;
    // A build of the analysis window's trend table holds the database and runs this inside it: it stops
    // first, and the quit is made again (asking then) once it has ended.
    if (Frfx && Frfx->StopForQuit(sessionEnding_)) {
        canClose = false;
        return;
    }
    canClose = ConfirmQuit();
    if (sessionEnding_) sessionEndAllowed_ = canClose;
    if (canClose && (Running() || printing_)) {
        // The run or the print goes on inside its button's handler: it stops first (a print as Esc stops
        // it, so the file it would replace stays as it was), and the window closes when the handler has
        // returned.
        closeConfirmed_ = true;
        closeAfterRun_ = true;
        if (printing_)
            printCancel_ = true;
        else
            engine_.BtcanceClick();
        canClose = false;
    }
}

void TFrmain::Dispatch(TMessage& m) {
    if (m.Msg != WM_QUERYENDSESSION) return TForm::Dispatch(m);
    sessionEnding_ = true;
    sessionEndAllowed_ = false;
    const TScopeGuard asked{[this] { sessionEnding_ = false; }};
    Close();
    // 取消 or a failed save keep the program; a run going on ends first, and the window closes after it.
    m.Result = sessionEndAllowed_ && !closeAfterRun_ ? 1 : 0;
}

bool TFrmain::ConfirmQuit() {
    // One question at a time: a session's request while this one is open waits for its answer.
    const TEndQuestion asking;
    bool quitting = false;
    // The program stays: waits on a database server keep their own limits again.
    const TScopeGuard staying{[&quitting] {
        if (!quitting && !Application->Terminated()) odbc::EndingWithdrawn();
    }};
    quitting = AskToQuit();
    return quitting;
}

bool TFrmain::AskToQuit() {
    // Quitting with 数据维护 open (the session's request): what its cell editor holds is typed too.
    if (Frdatamodify && !TakeCellEditors()) return false;
    const std::vector<std::string> pending = Frdatamodify ? Frdatamodify->PendingDraws() : std::vector<std::string>();
    if (pending.empty())
        return sessionEnding_ ||
               Application->MessageBox("你真要退出吗？", "喂？", MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
    // Asked instead of the usual question: each answer says whether the program ends.
    const std::string rows = pending.size() == 1 ? "一行" : std::to_string(pending.size()) + " 行";
    const std::string question = "数据维护中有" + rows + "开奖数据尚未保存：" + ListDraws(pending) +
                                 "。\n\n保存后退出吗？\n“是”保存后退出，“否”不保存就退出，“取消”不退出。";
    const int answer = Application->MessageBox(question, "喂？", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO) {
        Frdatamodify->DiscardPendingDraws();
        return true;
    }
    if (answer != IDYES) return false;
    // The question leaves the screen before the save, which may wait for a silent server.
    Application->ProcessMessages(PM_QS_PAINT);
    std::string notSaved;
    bool cutShort = false;
    {
        // Asked for by the user: it waits its own limits, also when a signal asked the program to end.
        const odbc::KeepOwnLimits saving;
        notSaved = Frdatamodify->SavePendingDraws(&cutShort);
    }
    ShowPendingDraws();
    // A further request to end cut the save short: the program ends without the row, as that request
    // asks, and no box flashes on the way out.
    if (notSaved.empty() || cutShort) return true;
    Application->MessageBox(notSaved + "\n\n程序没有退出。不要这一行了，就再退出一次并选“否”。", "退出系统",
                            MB_OK | MB_ICONWARNING);
    return false;
}

bool TFrmain::TakeCellEditors() {
    const std::optional<std::string> refused = Frdatamodify->PostCellEditors();
    if (!refused) return true;
    // The program never just stays: the user keeps editing, or it ends without that row.
    const std::string why = refused->empty() ? std::string("正在编辑的内容不能保存。") : *refused;
    const std::string question = "数据维护中正在编辑的一行不能保存：" + why +
                                 "\n\n不要这一行就退出吗？\n“确定”放弃这一行并退出，“取消”不退出，回去继续编辑。";
    if (Application->MessageBox(question, "喂？", MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK) return false;
    Frdatamodify->DropRowsInCellEditors();
    return true;
}

void TFrmain::ShowPendingDraws() {
    const std::vector<std::string> pending = Frdatamodify ? Frdatamodify->PendingDraws() : std::vector<std::string>();
    StatusBar1->GetPanels()->GetItem(3)->SetText(
        pending.empty() ? std::string() : "数据维护：" + std::to_string(pending.size()) + " 行未保存");
    const std::string hint = pending.empty() ? std::string("数据维护") : "数据维护：" + ListDraws(pending) + "尚未保存";
    ToolButtons[3]->SetHint(dataMaintenanceHeld_ ? hint + "。" + DataMaintenanceBusyHint : hint);
    N8->Hint = dataMaintenanceHeld_ ? DataMaintenanceBusyHint : "";
}

void TFrmain::HoldDataMaintenance(bool held) {
    dataMaintenanceHeld_ = held;
    ToolButtons[3]->SetEnabled(!held);
    N8->Enabled = !held;
    ShowPendingDraws();
}

void TFrmain::Timer1Timer(TObject*) { SetCaption(CountdownCaption(Clock())); }

void TFrmain::ToolButton7Click(TObject*) { Close(); }

void TFrmain::ToolButton6Click(TObject*) {
    if (dataMaintenanceHeld_) {
        MessageDlg(std::string(DataMaintenanceBusyHint) + "。", mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    try {
        if (!Frdatamodify) {
            Frdatamodify = new TFrdatamodify(this);
            Frdatamodify->AfterConstruction();
        }
        Frdatamodify->ShowModal();
    } catch (const std::exception& e) {
        MessageDlg("数据维护窗口出错：" + DatabaseErrorText(e), mtError, MsgDlgButtons({mbOK}));
        ShowPendingDraws();
        return;
    }
    ShowPendingDraws();
    // The program was asked to end while the window was open: nothing is read for a main window that
    // goes, and no box flashes on the way out.
    if (Application->Terminated()) return;
    // The last draw and the draw context follow the draws stored now, changed there or by another
    // instance (which 刷新 there shows).
    const bool changed = Frdatamodify->TakeDrawsChanged();
    // The window could not open the draws and stored nothing: reading them again would only meet its
    // fault a second time (a server that did not answer would be waited for again). The main window
    // keeps the draws it has.
    if (!changed && !Frdatamodify->DrawSourceProblem().empty()) return;
    // Both reads are one action: a server silent to the first is not asked again by the second.
    const TDatabaseAction action;
    try {
        ReadStoredHistory();
    } catch (const std::exception& e) {
        // Said, never taken for a history without draws.
        MessageDlg("无法读取开奖记录：" + DatabaseErrorText(e), mtError, MsgDlgButtons({mbOK}));
    }
    if (Frfx) Frfx->FollowStoredHistory(changed);
}

void TFrmain::N11Click(TObject*) {
    if (Frhelp) Frhelp->Show();
}

void TFrmain::ToolButton9Click(TObject*) {
    if (Frfx) Frfx->Show();
}

void TFrmain::ReadStoredHistory() {
    // A data module the start could not make is made now, and it has just read the draws stored now.
    const bool opened = OpenDataModule();
    ReadLastDraw(!opened);
    GetWzEnd6v();
}

void TFrmain::GetEndOption() { ReadLastDraw(true); }

void TFrmain::TakeEndOption() {
    try {
        ReadLastDraw(false);
    } catch (const std::exception& e) {
        AddStartupProblem("无法读取最后一期开奖：" + DatabaseErrorText(e));
    }
}

void TFrmain::ReadLastDraw(bool reread) {
    LastIssue = 0;
    LastEndTime = 0;
    LastDrawUnread = false;
    if (!Data) return;
    LastDrawUnread = true; // until the read has answered
    const TLastDraw last = Data->ReadLastDraw(reread);
    LastIssue = last.Issue;
    LastEndTime = last.EndTime;
    LastDrawUnread = false;
}

bool TFrmain::SetDrawCode(const std::string& code) {
    if (!IsValidDrawCode(code)) return false;
    drawCode_ = code;
    if (setupIni_) WriteDrawCode(*setupIni_, code);
    return true;
}

} // namespace zorvy
