// The draw rows the data-maintenance window leaves pending: a row appended or changed and not saved
// waits in its data set after the window closes, so that quitting can ask about it.
#include "app/DataMaintenance.h"

#include "app/DatabaseFaultText.h"
#include "controls/grid/dbviews/DBViews.h"
#include "controls/grid/table/input/EditingController.h"
#include "datamodule/DrawMaintenance.h"
#include "platform/classlib/Forms.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DatabaseAction.h"
#include "platform/db/Field.h"
#include "platform/db/Odbc.h"
#include "platform/display/DisplayLoss.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"

#include <utility>

namespace zorvy {

std::optional<std::string> TFrdatamodify::PostCellEditors() {
    try {
        for (TcxGridDBTableView* view : {cxGrid1DBTableView1, cxGrid1DBTableView2}) {
            TcxGridEditingController* editor = view->GetController()->GetEditingController();
            if (editor->IsEditing()) editor->HideEdit(true);
        }
    } catch (const EAbort&) {
        return std::string(); // refused without a word; the editor keeps the text
    } catch (const std::exception& e) {
        return std::string(e.what()); // the editor keeps the text for the user to correct
    }
    return std::nullopt;
}

void TFrdatamodify::DropRowsInCellEditors() {
    for (auto [view, set] :
         {std::pair{cxGrid1DBTableView1, Tkpdata}, std::pair{cxGrid1DBTableView2, Tc22x5data}}) {
        TcxGridEditingController* editor = view->GetController()->GetEditingController();
        if (!editor->IsEditing()) continue;
        editor->HideEdit(false);
        set->Cancel();
    }
}

void TFrdatamodify::FormCloseQuery(TObject*, bool& canClose) {
    const std::optional<std::string> refused = PostCellEditors();
    if (!refused) return;
    // Said as Return in the cell would say it; the window stays with the editor.
    if (!refused->empty()) Application->ShowException(Exception(*refused));
    canClose = false;
}

std::vector<TADOQuery*> TFrdatamodify::PendingSets() const {
    std::vector<TADOQuery*> pending;
    for (TADOQuery* set : {Tkpdata, Tc22x5data}) {
        const TDataSetState state = set->GetState();
        // An edit begun and nothing changed loses nothing when it goes.
        if (state == TDataSetState::dsInsert || (state == TDataSetState::dsEdit && set->GetModified()))
            pending.push_back(set);
    }
    return pending;
}

std::vector<TFrdatamodify::TPendingDraw> TFrdatamodify::PendingSaves() const {
    std::vector<TPendingDraw> draws;
    for (TADOQuery* set : PendingSets()) {
        const std::string issue = Trim(set->FieldByName("Issue")->GetAsString());
        std::string balls = Trim(set->FieldByName("ResultA1")->GetAsString());
        if (set == Tkpdata) {
            const std::string blue = Trim(set->FieldByName("ResultB1")->GetAsString());
            if (!blue.empty()) balls += "+" + blue;
        }
        std::string draw = set == Tkpdata ? "" : "体彩22选5 ";
        draw += issue.empty() ? std::string("新的一期") : "第 " + issue + " 期";
        if (!balls.empty()) draw += "（" + balls + "）";
        draws.push_back({draw, saveStages_[set == Tkpdata ? 0 : 1]});
    }
    return draws;
}

std::vector<std::string> TFrdatamodify::PendingDraws() const {
    std::vector<std::string> draws;
    for (TPendingDraw& pending : PendingSaves())
        draws.push_back(std::move(pending.draw));
    return draws;
}

TFrdatamodify::TSaveStage& TFrdatamodify::StageOf(const TDataSet* set) {
    return saveStages_[set == Tkpdata ? 0 : 1];
}

void TFrdatamodify::SaveMovesOn(const TDataSet* set, TSaveStage stage) {
    saving_ = set;
    StageOf(set) = stage;
    RememberDisplayLossNote();
}

bool TFrdatamodify::CommitUnanswered(const std::exception& failure) {
    const auto* error = dynamic_cast<const odbc::Error*>(&failure);
    return saving_ && StageOf(saving_) == TSaveStage::Committing && error && error->Unanswered();
}

void TFrdatamodify::SettleUnansweredSave(TDataSet* set) {
    if (StageOf(set) != TSaveStage::Committing || set->GetState() == TDataSetState::dsBrowse) return;
    if (!IsDrawStoredAs(Connet, set)) return;
    set->Cancel();
    drawsChanged_ = true;
}

void TFrdatamodify::SaveEnded(const std::exception* failure) {
    if (!saving_) return;
    const bool cutShort = failure && DatabaseFaultOf(*failure) == odbc::Fault::CutShort;
    const bool unanswered = failure && CommitUnanswered(*failure);
    if (!cutShort && !unanswered) StageOf(saving_) = TSaveStage::NotAsked;
    saving_ = nullptr;
}

std::string TFrdatamodify::SavePendingDraws(bool* cutShort) {
    // One action: a server silent to the first statement is not asked again for the second row.
    const TDatabaseAction action;
    notSaved_.emplace();
    notSavedCutShort_ = false;
    for (TADOQuery* set : PendingSets()) {
        try {
            SettleUnansweredSave(set);
        } catch (const std::exception&) {
            // Its save meets the same failure and says it.
        }
    }
    // Every pending row is asked to be saved: an ending that cuts the first one short cuts the others too.
    for (TADOQuery* set : PendingSets())
        StageOf(set) = TSaveStage::Writing;
    RememberDisplayLossNote();
    bool ended = false;
    const TScopeGuard quiet{[this, &ended] {
        notSaved_.reset();
        // The program stays: the rows not saved wait to be asked about again.
        if (!ended)
            for (TSaveStage& stage : saveStages_)
                if (stage == TSaveStage::Writing) stage = TSaveStage::NotAsked;
    }};
    for (TADOQuery* set : PendingSets()) {
        try {
            set->Post();
        } catch (const EAbort&) {
            ended = notSavedCutShort_;
            if (cutShort) *cutShort = ended;
            // Every refusal of a save says why; an empty answer would read as stored.
            return notSaved_->empty() ? std::string("没有保存，这一行仍待保存。") : *notSaved_;
        } catch (const std::exception& e) {
            SaveEnded(&e);
            ended = DatabaseFaultOf(e) == odbc::Fault::CutShort;
            if (cutShort) *cutShort = ended;
            return "没有保存，这一行仍待保存：" + DatabaseErrorText(e);
        }
    }
    return {};
}

void TFrdatamodify::DiscardPendingDraws() {
    for (TADOQuery* set : PendingSets())
        set->Cancel();
}

} // namespace zorvy
