// What the windows read of the draws through the data module: the draw history, the last draw, the
// analysis window's issues and the last draw of a view, as plain values.
#include "datamodule/DataModule.h"

#include "datamodule/Lotteries.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"

namespace zorvy {

TStoredDraws TData::ReadDrawHistory() {
    TStoredDraws history;
    Tem1->DisableControls();
    TScopeGuard enable{[this] { Tem1->EnableControls(); }};
    Tem1->Close();
    Tem1->SetSort("issue");
    Tem1->Open();
    TField* issue = Tem1->FieldByName("Issue");
    TField* resultA1 = Tem1->FieldByName("ResultA1");
    for (Tem1->First(); !Tem1->GetEof(); Tem1->Next()) {
        TDraw draw{issue->GetAsString(), resultA1->GetAsString()};
        // A damaged draw must not keep the rest from counting: it is left out and named. An issue that
        // is no number gives the draw no place in the history.
        const char* column = "Issue";
        try {
            StrToInt(Trim(draw.Issue));
            column = "ResultA1";
            ReadDrawBalls(draw.ResultA1, draw.Issue);
        } catch (const EConvertError& e) {
            history.Skipped.push_back("Draw " + draw.Issue + ", column " + column + ": " + e.Message());
            continue;
        }
        history.Draws.push_back(std::move(draw));
    }
    Tem1->Last();
    return history;
}

TLastDraw TData::ReadLastDraw(bool reread) {
    if (reread || !Tem1->GetActive() || Tem1->GetSort() != "issue") {
        Tem1->Close();
        Tem1->SetSort("issue");
        Tem1->Open();
    }
    TLastDraw last;
    if (Tem1->IsEmpty()) return last;
    // A row whose issue is no number (left out of the history and named) sorts anywhere: the last draw
    // is the last row with a number.
    int issue = 0;
    for (Tem1->Last(); !TryStrToInt(Trim(Tem1->FieldByName("Issue")->GetAsString()), issue);) {
        Tem1->Prior();
        if (Tem1->GetBof()) return last;
    }
    last.Issue = issue;
    if (TField* endTime = Tem1->FieldByName("EndTime"); !endTime->IsNull())
        last.EndTime = endTime->GetAsDateTime();
    return last;
}

std::vector<std::string> TData::ReadDrawIssues() {
    if (!datacon->GetConnected()) datacon->Open();
    Lotissue->Close();
    TScopeGuard close{[this] { Lotissue->Close(); }};
    Lotissue->SetFilter(TekpaDrawsCondition());
    Lotissue->SetFiltered(true);
    Lotissue->Open();
    Lotissue->SetSort("issue");
    std::vector<std::string> issues;
    TField* issue = Lotissue->FieldByName("Issue");
    // An issue that is no number is no draw of the history (start-up names it): it has no place in
    // the range, and as the last in the sort order it would become the range's end.
    int number = 0;
    for (Lotissue->First(); !Lotissue->GetEof(); Lotissue->Next())
        if (const std::string text = issue->GetAsString(); TryStrToInt(Trim(text), number)) issues.push_back(text);
    return issues;
}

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
