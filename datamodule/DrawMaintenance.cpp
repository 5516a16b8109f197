/*
 * Checks whether a draw is already in LotteryIssue, and fills draws that lack their blue ball from
 * FL_issue. IsDrawStored counts rows by lottery and issue, and IsDrawStoredAs compares a dataset's
 * current row, column by column, with the stored row. FillBlueBalls walks the draws with controls
 * disabled and passes each draw whose ResultB1 is blank to FillDraw. FillDraw reopens the
 * blue-ball query for that issue and posts the copied values.
 */
#include "datamodule/DrawMaintenance.h"

#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Variant.h"

#include <iterator>

namespace zorvy {

namespace {

// The prize and date columns the fill copies into a draw where they are missing.
constexpr const char* FilledColumns[] = {"ResultA1", "EndTime", "Bonus1", "Bonus2", "Bonus3",
                                         "Count1",   "Count2",  "Count3", "Sale"};
// Paired with FilledColumns by index, so both lists must keep the same length and order: ResultA1
// takes Result, Count1 takes count1, and so on.
constexpr const char* BlueBallColumns[] = {"Result", "EndTime", "Bonus1", "Bonus2", "Bonus3",
                                           "count1", "count2",  "count3", "Sale"};

bool Blank(TField* field) { return field->IsNull() || Trim(field->GetAsString()).empty(); }

// Fills the current draw from the blue-ball row of its issue, when there is one.
void FillDraw(TADOQuery* draws, TADOQuery* blueBalls) {
    // Closed first so that the new parameter value takes effect when the query opens again.
    blueBalls->Close();
    // Trimmed because Issue is fixed-width and may carry padding blanks.
    const std::string issue = Trim(draws->FieldByName("Issue")->GetAsString());
    blueBalls->GetParameters().ParamByName("Lotissue")->SetValue(issue);
    blueBalls->Open();
    if (blueBalls->IsEmpty()) return;
    draws->Edit();
    TField* blue = blueBalls->FieldByName("Result2");
    // ResultB1 is always overwritten, with an empty text when Result2 is null, while the columns
    // below keep any value they already hold.
    draws->FieldByName("ResultB1")->SetAsString(blue->IsNull() ? std::string() : Trim(blue->GetAsString()));
    for (size_t i = 0; i < std::size(FilledColumns); ++i) {
        TField* target = draws->FieldByName(FilledColumns[i]);
        TField* source = blueBalls->FieldByName(BlueBallColumns[i]);
        if (target->IsNull() && !source->IsNull()) target->SetValue(source->GetValue());
    }
    draws->Post();
}

} // namespace

bool IsDrawStored(TADOConnection* connection, int64_t lottery, const std::string& issue) {
    TADOQuery same(nullptr);
    same.SetConnection(connection);
    same.SetSQLText("select count(*) as n from LotteryIssue where LotteryID=:lottery and Issue=:issue");
    same.GetParameters().ParamByName("lottery")->SetValue(Variant(lottery));
    same.GetParameters().ParamByName("issue")->SetValue(Variant(issue));
    same.Open();
    return same.FieldByName("n")->GetAsInteger() > 0;
}

bool IsDrawStoredAs(TADOConnection* connection, TDataSet* draws) {
    TADOQuery stored(nullptr);
    stored.SetConnection(connection);
    stored.SetSQLText("select * from LotteryIssue where LotteryID=:lottery and Issue=:issue");
    stored.GetParameters().ParamByName("lottery")->SetValue(draws->FieldByName("LotteryID")->GetValue());
    stored.GetParameters().ParamByName("issue")->SetValue(
        Variant(Trim(draws->FieldByName("Issue")->GetAsString())));
    stored.Open();
    if (stored.IsEmpty()) return false;
    for (TField* field : draws->GetFields()) {
        // Fields of any kind other than data fields are skipped.
        if (field->GetFieldKind() != TFieldKind::fkData) continue;
        TField* kept = stored.FindField(field->GetFieldName());
        // Texts compare without the blanks a fixed-width column pads them with.
        if (!kept || field->IsNull() != kept->IsNull() ||
            Trim(field->GetAsString()) != Trim(kept->GetAsString()))
            return false;
    }
    // Columns that the stored row has beyond those of draws are not compared.
    return true;
}

int FillBlueBalls(TADOQuery* draws, TADOQuery* blueBalls) {
    draws->DisableControls();
    // Re-enables controls on every exit, including an error raised by a post.
    TScopeGuard enable{[draws] { draws->EnableControls(); }};
    int missing = 0;
    for (draws->First(); !draws->GetEof(); draws->Next())
        if (Blank(draws->FieldByName("ResultB1"))) {
            // Counted whether or not FL_issue holds the issue, so the answer can exceed the number
            // of draws actually filled.
            ++missing;
            FillDraw(draws, blueBalls);
        }
    return missing;
}

} // namespace zorvy
