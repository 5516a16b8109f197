// What the windows read of the draws through the data module: the draw history, the last draw, the
// analysis window's issues and the last draw of a view, as plain values.
#include "data/DataModule.h"

#include "data/Lotteries.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

// Reads every draw in issue order. A draw whose result ReadDrawBalls rejects goes into Skipped
// together with its issue and the conversion error. Controls stay disabled during the walk, and
// the guard enables them again even if an exception escapes.
TDrawHistory TData::ReadDrawHistory() {
    TDrawHistory history;
    Tem1->DisableControls();
    TScopeGuard enable{[this] { Tem1->EnableControls(); }};
    // Closing and reopening applies the issue sort and fetches fresh rows.
    Tem1->Close();
    Tem1->SetSort("issue");
    Tem1->Open();
    TField* issue = Tem1->FieldByName("Issue");
    TField* resultA1 = Tem1->FieldByName("ResultA1");
    for (Tem1->First(); !Tem1->GetEof(); Tem1->Next()) {
        TDraw draw{issue->GetAsString(), resultA1->GetAsString()};
        // A damaged draw must not keep the rest from counting: it is left out and named.
        try {
            ReadDrawBalls(draw.ResultA1, draw.Issue);
        } catch (const EConvertError& e) {
            history.Skipped.push_back("Draw " + draw.Issue + ", column ResultA1: " + e.Message());
            continue;
        }
        history.Draws.push_back(std::move(draw));
    }
    // Leaves the cursor on the last draw.
    Tem1->Last();
    return history;
}

TLastDraw TData::ReadLastDraw(bool reread) {
    // Tem1 is reopened only when a reread is asked for, when it is closed, or when it is sorted
    // some other way. Otherwise the open rows are reused.
    if (reread || !Tem1->GetActive() || Tem1->GetSort() != "issue") {
        Tem1->Close();
        Tem1->SetSort("issue");
        Tem1->Open();
    }
    TLastDraw last;
    // An empty table returns a default TLastDraw.
    if (Tem1->IsEmpty()) return last;
    Tem1->Last();
    // A non-numeric issue leaves last.Issue at its default.
    if (int issue = 0; TryStrToInt(Tem1->FieldByName("Issue")->GetAsString(), issue)) last.Issue = issue;
    // A null EndTime likewise leaves the default.
    if (TField* endTime = Tem1->FieldByName("EndTime"); !endTime->IsNull())
        last.EndTime = endTime->GetAsDateTime();
    return last;
}

std::vector<std::string> TData::ReadDrawIssues() {
    if (!datacon->GetConnected()) datacon->Open();
    Lotissue->Close();
    // Lotissue is closed on every exit, including a throw.
    TScopeGuard close{[this] { Lotissue->Close(); }};
    // The filter limits the rows to the draws that TekpaDrawsCondition selects.
    Lotissue->SetFilter(TekpaDrawsCondition());
    Lotissue->SetFiltered(true);
    Lotissue->Open();
    Lotissue->SetSort("issue");
    std::vector<std::string> issues;
    TField* issue = Lotissue->FieldByName("Issue");
    for (Lotissue->First(); !Lotissue->GetEof(); Lotissue->Next())
        issues.push_back(issue->GetAsString());
    return issues;
}

// Reads the view query's current row. It gives nullopt when the query is closed or empty, or when
// the row's result does not convert.
std::optional<TCombination> TData::ViewDrawBalls(TTrendView view) const {
    TADOQuery* query = ViewQuery(view);
    if (!query->GetActive() || query->IsEmpty()) return std::nullopt;
    try {
        return ReadDrawBalls(query->FieldByName("ResultA1")->GetAsString(),
                             query->FieldByName("Issue")->GetAsString());
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

} // namespace zorvy
