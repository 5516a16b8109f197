// The analysis window's scratch tables read and written through the data module: the pattern marks of
// the trend table xxtoxx, and the stretches the search writes to the pattern table bgzoushi.
#include "datamodule/DataModule.h"

#include "datamodule/TrendMarker.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Odbc.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

std::vector<TPatternRow> TData::ReadTrendTableRows() {
    if (!xxtoxxTb->GetActive()) xxtoxxTb->Open();
    std::vector<TPatternRow> rows;
    xxtoxxTb->DisableControls();
    TScopeGuard enable{[this] { xxtoxxTb->EnableControls(); }};
    const TBookmark place = xxtoxxTb->GetBookmark();
    TField* qh = xxtoxxTb->FieldByName("Qh");
    std::array<TField*, TrendBgColumns> codes{};
    for (int k = 0; k < TrendBgColumns; ++k)
        codes[k] = xxtoxxTb->FieldByName(ColumnName("bg", k));
    for (xxtoxxTb->First(); !xxtoxxTb->GetEof(); xxtoxxTb->Next()) {
        TPatternRow row{qh->GetAsString(), 0};
        for (int k = 0; k < TrendBgColumns; ++k)
            if (codes[k]->GetAsString() == TrendMarker) row.Marks |= 1u << k;
        rows.push_back(std::move(row));
    }
    if (xxtoxxTb->BookmarkValid(place)) xxtoxxTb->GotoBookmark(place);
    return rows;
}

size_t TData::AppendPatternRows(const std::vector<TStretchRow>& rows) {
    size_t& written = Trend.Builder.PatternRowsWritten;
    written = 0;
    Trend.Builder.PatternTableUnsure = false;
    bgzoushiTb->Close();
    bgzoushiTb->Open();
    const bool transaction = !datacon->GetInTransaction();
    bgzoushiTb->DisableControls();
    TScopeGuard enable{[this] { bgzoushiTb->EnableControls(); }};
    if (transaction) datacon->BeginTrans();
    try {
        // The window takes its turn before each row, as during a build, so that 取消 is seen.
        for (; written < rows.size() && TakeTurn(Trend.Builder, ProcessMessages); ++written) {
            const TStretchRow& row = rows[written];
            bgzoushiTb->Append();
            bgzoushiTb->FieldByName("qh")->SetAsString(row.qh);
            if (row.Code >= 0) bgzoushiTb->FieldByName(ColumnName("bg", row.Code))->SetAsString(row.Marker());
            bgzoushiTb->Post();
        }
    } catch (...) { // only on failure: no row of the search stays
        if (bgzoushiTb->GetState() != TDataSetState::dsBrowse) bgzoushiTb->Cancel();
        if (transaction && datacon->GetInTransaction()) datacon->RollbackTrans();
        throw;
    }
    // What a cancel left out is not written; the rows before it are kept, as a cut build keeps its rows.
    if (transaction && datacon->GetInTransaction()) {
        try {
            datacon->CommitTrans();
        } catch (const odbc::Error& e) {
            // Only when no answer came back (a silent server, a connection cut): it may have stored the
            // rows, or not. The rows the table's query shows are not taken for what it holds; the next
            // reading asks the server.
            if (!e.Unanswered()) throw;
            Trend.Builder.PatternTableUnsure = true;
            bgzoushiTb->Close();
            throw;
        }
    }
    bgzoushiTb->First();
    return written;
}

std::string TData::ReadPatternTableEnd() {
    bgzoushiTb->Close();
    bgzoushiTb->Open();
    if (bgzoushiTb->IsEmpty()) return {};
    bgzoushiTb->DisableControls();
    TScopeGuard enable{[this] { bgzoushiTb->EnableControls(); }};
    bgzoushiTb->Last();
    std::string qh = bgzoushiTb->FieldByName("qh")->GetAsString();
    bgzoushiTb->First();
    return qh;
}

} // namespace zorvy
