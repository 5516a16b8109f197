#include "app/Program.h"

#include "platform/db/Odbc.h"

#include "app/AnalysisForm.h"
#include "app/ConditionAssistant.h"
#include "app/ControlUnits.h"
#include "app/DataMaintenance.h"
#include "app/DatabaseFaultText.h"
#include "app/HelpForm.h"
#include "app/MainForm.h"
#include "app/Schemes.h"
#include "app/TrendForm.h"
#include "datamodule/DataModule.h"
#include "datamodule/DrawDatabaseProvider.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/SocketWatch.h"
#include "platform/display/DisplayLoss.h"
#include "platform/display/EndSignalWatch.h"
#include "platform/display/SdlDisplay.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Streams.h"

#include <chrono>

namespace zorvy {

TFrmain* Frmain = nullptr;
TData* Data = nullptr;
TFrTjshezhi* FrTjshezhi = nullptr;
TFrdatamodify* Frdatamodify = nullptr;
TFrhelp* Frhelp = nullptr;
TFrfx* Frfx = nullptr;
TFrbianma* Frbianma = nullptr;
TFrgw* Frgw = nullptr;
TFrSw* FrSw = nullptr;
TFrbw* Frbw = nullptr;
TFrqw* Frqw = nullptr;
TFrww* Frww = nullptr;
TFrsww* Frsww = nullptr;
TFrtb* Frtb = nullptr;
bool DrawDatabaseDamaged = false;

void CreateWindows() {
    // Before any window or the data module opens a connection to the draw database.
    RegisterDrawDatabase();
    Application->Initialize();
    Application->MainFormOnTaskBar = true;
    // Scheme saves cut off by a kill or a crash leave their temporary files; without a data folder
    // there are none.
    try {
        RemoveAbandonedTemporaryFiles(SchemeFolder());
    } catch (const Exception&) {
    }
    Frmain = Application->CreateForm<TFrmain>();
    // The data module computes the draw context for the main window, so it follows it.
    try {
        OpenDataModule();
        if (!Data->SkippedDraws.empty())
            Frmain->AddStartupProblem("开奖数据里有 " + std::to_string(Data->SkippedDraws.size()) +
                                      " 期无法读取，已跳过；第一期：" + Data->SkippedDraws.front());
        if (const std::string& unread = Data->datacon->GetUnreadChanges(); !unread.empty())
            Frmain->AddStartupProblem("开奖数据库里最后保存的开奖记录无法读取：" + unread);
        if (Data->Tem1->IsEmpty())
            Frmain->AddStartupProblem("开奖数据库里还没有2006001期以后的开奖记录：与上期开奖有关的条件按没有历史计算。");
    } catch (const std::exception& e) {
        Frmain->AddStartupProblem("无法打开开奖数据库，与上期开奖有关的条件按没有历史计算。原因：" +
                                  DatabaseErrorText(e));
    }
    FrTjshezhi = Application->CreateForm<TFrTjshezhi>();
    // The analysis window takes the last draw from the draws the data module has just read (TakeEndOption)
    // and reads the issue lists, so it follows the data module.
    Frfx = Application->CreateForm<TFrfx>();
    Frbianma = Application->CreateForm<TFrbianma>();
    Frdatamodify = Application->CreateForm<TFrdatamodify>();
    Frgw = Application->CreateForm<TFrgw>();
    FrSw = Application->CreateForm<TFrSw>();
    Frbw = Application->CreateForm<TFrbw>();
    Frqw = Application->CreateForm<TFrqw>();
    Frww = Application->CreateForm<TFrww>();
    Frsww = Application->CreateForm<TFrsww>();
    Frtb = Application->CreateForm<TFrtb>();
    Frhelp = Application->CreateForm<TFrhelp>();
}

bool OpenDataModule() {
    if (Data) return false;
    try {
        Data = new TData(Application);
    } catch (const std::exception& e) {
        DrawDatabaseDamaged = DatabaseFaultOf(e) == odbc::Fault::Damaged;
        throw;
    }
    DrawDatabaseDamaged = false;
    if (Frfx) Frfx->TakeDataModule();
    return true;
}

void ForgetWindows() {
    Frmain = nullptr;
    Data = nullptr;
    DrawDatabaseDamaged = false;
    FrTjshezhi = nullptr;
    Frfx = nullptr;
    Frbianma = nullptr;
    Frdatamodify = nullptr;
    Frgw = nullptr;
    FrSw = nullptr;
    Frbw = nullptr;
    Frqw = nullptr;
    Frww = nullptr;
    Frsww = nullptr;
    Frtb = nullptr;
    Frhelp = nullptr;
}

int RunProgram() {
    CreateWindows();
    Application->Run();
    return 0;
}

namespace {

// What an ending says of the rows at each stage of their save.
std::string SaveStageText(TFrdatamodify::TSaveStage stage) {
    switch (stage) {
    case TFrdatamodify::TSaveStage::NotAsked:
        return "没有保存，没有人回答是否保存";
    case TFrdatamodify::TSaveStage::Writing:
        return "没有保存，保存被程序的退出打断";
    case TFrdatamodify::TSaveStage::Committing:
        return "不知道是否已保存，开奖数据库没有回答保存的提交";
    }
    return {};
}

// The draws 数据维护 holds unsaved, which a display that went away leaves nobody to be asked about, by
// how far their save got.
std::string DrawsLostWithTheDisplay() {
    if (!Frdatamodify) return {};
    const std::vector<TFrdatamodify::TPendingDraw> pending = Frdatamodify->PendingSaves();
    std::string note;
    for (const auto stage : {TFrdatamodify::TSaveStage::Committing, TFrdatamodify::TSaveStage::Writing,
                             TFrdatamodify::TSaveStage::NotAsked}) {
        std::vector<std::string> draws;
        for (const TFrdatamodify::TPendingDraw& draw : pending)
            if (draw.stage == stage) draws.push_back(draw.draw);
        if (draws.empty()) continue;
        note += (note.empty() ? "数据维护中有" : "；另有") +
                (draws.size() == 1 ? std::string("一行") : std::to_string(draws.size()) + " 行") + "开奖数据" +
                SaveStageText(stage) + "：";
        for (std::size_t i = 0; i < draws.size(); ++i)
            note += (i ? "、" : "") + draws[i];
    }
    return note;
}

} // namespace

int RunOnDesktop(const std::string& exeName, const std::function<int()>& run) {
    TSdlDisplay display;
    // A signal met while a database server that stopped answering holds the program (a trend-table
    // build, say) ends that wait soon, so the request is heard within a second, not a statement's
    // limit later.
    SetEndSignalHook([] { odbc::CutWaitsShort(std::chrono::milliseconds(500)); });
    // A display that went away ends the program: a wait on such a server must not hold that end either.
    SetDisplayLossHook([] { odbc::CutWaitsShort(std::chrono::milliseconds(250)); });
    InitializeForms();
    InitializeControlUnits();
    Application->Title = "Zorvy";
    Application->ExeName = exeName;
    int code = 0;
    {
        // The note reads 数据维护, which goes with the forms.
        SetDisplayLossNote(&DrawsLostWithTheDisplay);
        const TScopeGuard forget{[] { SetDisplayLossNote(nullptr); }};
        code = run();
    }
    FinalizeForms();
    FinalizeControlUnits();
    return code;
}

} // namespace zorvy
