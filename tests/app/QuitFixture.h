#pragma once
// The program over a small draw table of the test's own, with the steps of quitting: a draw left pending
// in 数据维护, the quit question answered, and the status bar's sign of pending rows.
#include "app/DataMaintenance.h"

#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/classlib/stdctrls/StatusBar.h"
#include "platform/classlib/stdctrls/ToolBar.h"
#include "platform/db/ADODataSet.h"
#include "platform/win/MessageLoop.h"
#include "tests/app/DataMaintenanceFixture.h"

#include <string>
#include <vector>

namespace zorvy::test {

// Three Tekpa draws, 2008140 last: 追加 proposes 2008141. One five-from-22 draw, 2008330: 追加 there
// proposes 2008331.
inline std::vector<DrawRow> QuitDrawTable() {
    DrawRow choose5{};
    choose5.lotteryId = 3525;
    choose5.issue = "2008330";
    choose5.endTime = "2008-11-25";
    choose5.resultA1 = "01 05 09 13 20";
    return {{3508, "2008138", "2008-11-27", "03 08 12 15 22 30", "05", 100, 1, 2, 3, 4, 5, 6},
            {3508, "2008139", "2008-11-30", "02 05 11 19 27 30", "09", 150, 1, 2, 3, 4, 5, 6},
            {3508, "2008140", "2008-12-02", "07 14 16 29 30 31", "14", 200, 7, 8, 9, 1, 2, 3},
            choose5};
}

inline const std::vector<std::string> StoredBefore = {"2008138", "2008139", "2008140"};
inline const std::vector<std::string> StoredWithTheRow = {"2008138", "2008139", "2008140", "2008141"};
inline constexpr const char* PendingQuestion =
    "数据维护中有一行开奖数据尚未保存：第 2008141 期（01 04 12 20 28 33+08）。";

struct TShownBox {
    std::string caption, text;
};

class QuitFixture : public DataMaintenanceFixture {
  protected:
    QuitFixture() : DataMaintenanceFixture(QuitDrawTable()) {}

    // 数据维护 from the tool bar: the next draw appended (and saved, when asked), then the window closed.
    void AppendAndClose(bool save = false) {
        InWindow([this, save] {
            window->Edit1->SetText("01 04 12 20 28 33+08");
            window->Tkpdata->Append();
            if (save) window->Tkpdata->Post();
        });
    }

    // 数据维护 from the tool bar: `steps` run in it, then it is closed as by its close button.
    void InWindow(std::function<void()> steps) {
        Soon([this, steps] {
            steps();
            SendMessage(window->GetHandle(), WM_CLOSE, 0, 0);
        });
        Frmain->ToolButton6Click(nullptr);
    }

    // Answers the next message box with the button of `result`; what it showed goes to `shown`. With
    // `next`, the message box that follows is answered with its OK button and goes there.
    static void AnswerWith(TModalResult result, TShownBox& shown, TShownBox* next = nullptr) {
        Soon([result, &shown, next] {
            TCustomForm* box = Screen->GetActiveForm();
            if (!box) return;
            shown = {box->GetCaption(), FrontText()};
            if (next) AnswerWith(mrOk, *next);
            ClickButton(box, result);
        });
    }

    static void ClickButton(TCustomForm* box, TModalResult result) {
        for (int i = 0; i < box->GetComponentCount(); ++i)
            if (auto* button = dynamic_cast<TButton*>(box->GetComponent(i)))
                if (button->ModalResult == result) return button->Click();
    }

    // 退出系统 with the question answered by `answer`; whether the program ends.
    bool Quit(TModalResult answer, TShownBox& asked, TShownBox* next = nullptr) {
        AnswerWith(answer, asked, next);
        Frmain->ToolButton7Click(nullptr);
        Application->ProcessMessages();
        return Application->Terminated();
    }

    static std::string StatusText() { return Frmain->StatusBar1->GetPanels()->GetItem(3)->GetText(); }
};

} // namespace zorvy::test
