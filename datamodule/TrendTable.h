#pragma once
// The rows of the analysis window's trend table: which column of `xxtoxx` a view value marks under the
// chosen rule, and the state the rules keep between rows.
#include "datamodule/AnalysisSettings.h"
#include "datamodule/TrendMarker.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zorvy {

// Columns of `xxtoxx` that a rule can mark: Q0 to Q42 (a span goes up to 42) and bg0 to bg7.
inline constexpr int TrendQColumns = 43;
inline constexpr int TrendBgColumns = 8;
inline constexpr int TrendMaxValue = 50;

// The mark of the code that followed a matched stretch.
inline constexpr const char* FollowMarker = "◇";

// One row of the trend table as the search reads it: its issue and which of bg0 .. bg7 hold "◆" (bit k
// for bgk).
struct TPatternRow {
    std::string Qh;
    unsigned Marks = 0;
};

// One row of the pattern table: the issue and the column bg0 .. bg7 that gets the mark (-1: none), "◆"
// for a row of a stretch, "◇" for the row that followed one.
struct TStretchRow {
    std::string qh;
    int Code = -1;
    bool Follows = false;
    const char* Marker() const { return Follows ? FollowMarker : TrendMarker; }
    bool operator==(const TStretchRow&) const = default;
};

struct TTrendBuilderState {
    bool TrendBuildOn = false;
    bool TrendBuildCancel = false;
    // The build stopped short of its range (cancelled, or a failure), and the issue of the last row its
    // table holds (empty: none; rows whose commit was lost are not held).
    bool TrendBuildCut = false;
    std::string LastRowQh;
    // The build's commit got no answer (the server silent, or the connection cut after it was sent):
    // whether the table holds its rows is not known, and the table is closed until it is read again.
    bool TrendBuildUnsure = false;
    // The rows the search (再次计算) has written to the pattern table so far, and whether their commit
    // got no answer (as the build's): then whether bgzoushi holds them is not known, and the table is
    // closed until it is read again.
    size_t PatternRowsWritten = 0;
    bool PatternTableUnsure = false;
    std::array<int32_t, TrendMaxValue + 1> ValueGapCounts{};
    std::array<int32_t, 5> TrendValueHistory{}; // oldest first; advanced by the calling view
    std::array<int32_t, 5> PriorValueWindow{};  // oldest first; the filtered rules' own history
};

// One row for the table: the issue and the column that gets the marker (empty: the row carries only Qh).
struct TTrendRow {
    std::string Qh;
    std::string Column;
};

// The 6-draw pattern code (0, 1, 10, ... 111) of the five previous values, oldest first, and v.
int32_t SixDrawPattern(const std::array<int32_t, 5>& five, const std::string& mode, int32_t v, bool t2chk);

// The bg column of a 3-digit pattern code, in the order of the trigram classes; empty for another code.
std::string PatternColumn(int32_t code);

// The window's turn between two rows of a build or of the search's writing: processMessages runs until a
// cancel is seen (取消 sets TrendBuildCancel). False once it is: the work stops before its next row.
bool TakeTurn(const TTrendBuilderState& state, const std::function<void()>& processMessages);

// The row a view value adds to the table, or nothing. `atEnd` tells that the view is past its last row;
// `processMessages` runs once per considered row until a cancel is seen. The history pair and the
// five are the last entries of `TrendValueHistory`; the caller advances it afterwards.
std::optional<TTrendRow> AddTrendRow(TTrendBuilderState& state, const TAnalysisSettings& settings, bool atEnd,
                                     int32_t v, int32_t issue, const std::function<void()>& processMessages);

} // namespace zorvy
