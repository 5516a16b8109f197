#pragma once
// What the analysis window's trend-table page computes apart from its controls: the hot/warm/cold
// summary of the value counters, the search for earlier stretches of equal pattern codes, the prior-value
// boxes, the codes a user may type, and the plain or marked interval columns of a trend window.
#include "datamodule/AnalysisSettings.h"
#include "datamodule/TrendMarker.h"
#include "datamodule/TrendTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zorvy {

// The number of prior-value boxes and code edits of the pattern panel (zhi1 .. zhi15, zh1 .. zh15).
inline constexpr int PatternPriorCount = 15;

// The six rules that mark a pattern column (bg0 .. bg7) instead of a value column.
bool IsPatternRule(TTrendRule rule);

// "重:<values>\r\n热:<values>\r\n温:<values>\r\n冷:<values>\r\n" over the counters of the values 0 .. 50:
// a value is listed only when its counter is below that of 30, by its counter 0, 1-3, 4-8 or 9 and more;
// with listValues false the four headings stand alone.
std::string HotColdSummaryText(const std::array<int32_t, TrendMaxValue + 1>& counts, bool listValues);

// The red words of a trend table that stops short of its range, which ends at rangeEnd: the last draw it
// holds (lastRowQh; empty when it holds none).
std::string CutTrendTableText(const std::string& lastRowQh, const std::string& rangeEnd);

// The red words of a build that a failure ended, cause being the failure in words (DatabaseErrorText): what
// its table holds first, then the cause, on one line. A commit that got no answer (the server silent, or
// the connection cut after it was sent) is said as not known ("不知道走势表是否已存入"); a build that
// walked its whole range is never called cut.
std::string FailedTrendBuildText(const TTrendBuilderState& build, const std::string& rangeEnd,
                                 const std::string& cause);
// The red words once the server was read again after a commit that got no answer: what the table holds,
// its last draw lastRowQh (empty: none), for a build that was cut or walked its whole range.
std::string StoredTrendTableText(const std::string& lastRowQh, bool cut, const std::string& rangeEnd);
// The red words of a reading of the trend table that failed, cause in words.
std::string UnreadTrendTableText(const TTrendBuilderState& build, const std::string& cause);
// The red words of a search (再次计算) that 取消 stopped short: the last issue the pattern table holds
// (empty: none), and the last draw of the trend table it searched.
std::string CutPatternTableText(const std::string& lastRowQh, const std::string& tableEnd);
// The red words of a search whose commit of bgzoushi got no answer (the server silent, or the connection
// cut after it was sent), cause being the failure in words: how far it wrote (its last row lastRowQh,
// empty: none; cut: 取消 stopped it short of the trend table it searched, which ends at tableEnd), then
// the cause, on one line. Said as not known ("不知道表 bgzoushi 是否已存入").
std::string UnsurePatternTableText(const std::string& lastRowQh, bool cut, const std::string& tableEnd,
                                   const std::string& cause);
// The red words once the server was read again after such a commit: what bgzoushi holds, its last row
// lastRowQh (empty: none), for a search that 取消 cut or that went through.
std::string StoredPatternTableText(const std::string& lastRowQh, bool cut, const std::string& tableEnd);
// text on one line: each run of line breaks, with the blanks around it, becomes one blank (a driver's
// message may take several lines).
std::string OneLine(const std::string& text);

// The number of the highest ticked box (1-based), 0 when none is ticked.
int HighestTicked(const std::vector<bool>& ticked);

// A pattern code typed into a code edit: exactly one digit 0 to 7, else nothing.
std::optional<int> PatternCode(const std::string& text);
// Whether a typed character may enter a code edit: 0 to 7, or a control key such as backspace.
bool AcceptsCodeKey(char32_t key);

// Every stretch of rows whose codes equal sequence (oldest first), walked from the first row: the rows of
// the match, then the row that followed it marked "◇" at its first code (none after the last row). The
// next attempt starts after a match, so overlapping stretches are found once. keepGoing runs before each
// attempt; false stops the search with what it found.
std::vector<TStretchRow> FindEqualStretches(const std::vector<TPatternRow>& rows, const std::vector<int>& sequence,
                                            const std::function<bool()>& keepGoing = {});

} // namespace zorvy
