/*
 * Parses a draw-history text file into column names and rows of database values for the
 * LotteryIssue table. The first line names the columns, each following non-empty line is one draw,
 * and a closing line "# N draws" must end the data and match the row count. Every rule broken
 * raises EDatabaseError naming the source and the line, so a bad file yields no partial history.
 */
#include "datamodule/DrawHistoryFile.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>

namespace zorvy {
namespace {

// Chooses which parser a cell goes through and which value type it becomes.
enum class CellKind { Integer, Date, Text };

struct DrawColumn {
    const char* name;
    CellKind kind;
    size_t maxChars = 0;   // texts only
    bool required = false; // "not null" in the table
};

// The years a closing date may have.
constexpr int FirstDrawYear = 1900, LastDrawYear = 2099;

// The columns of LotteryIssue as the program's tables declare them.
constexpr DrawColumn LotteryIssueColumns[] = {
    {"LotteryID", CellKind::Integer, 0, true},
    {"Issue", CellKind::Text, 7, true},
    {"EndTime", CellKind::Date},
    {"ResultA1", CellKind::Text, 50},
    {"ResultA2", CellKind::Text, 2},
    {"ResultB1", CellKind::Text, 2},
    {"ResultB2", CellKind::Text, 2},
    {"Sale", CellKind::Integer},
    {"Bonus1", CellKind::Integer},
    {"Count1", CellKind::Integer},
    {"Bonus2", CellKind::Integer},
    {"Count2", CellKind::Integer},
    {"Bonus3", CellKind::Integer},
    {"Count3", CellKind::Integer},
    {"Notes", CellKind::Text, 255},
};

// Matches names case-insensitively and returns the entry's address, so the header check can detect
// a duplicate by pointer.
const DrawColumn* FindColumn(const std::string& name) {
    for (const DrawColumn& column : LotteryIssueColumns)
        if (SameText(column.name, name)) return &column;
    return nullptr;
}

// Splits at every comma with no quoting: "a,,b" gives three cells, the middle one empty, and an
// empty line gives one empty cell.
std::vector<std::string> SplitCells(std::string_view line) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        size_t comma = line.find(',', start);
        cells.emplace_back(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) return cells;
        start = comma + 1;
    }
}

// Parses into int32_t although the result is int64_t, so a value outside 32 bits fails as out of
// range. A "+" sign, blanks or trailing text like "12a" fail too.
bool ParseInt(const std::string& text, int64_t& value) {
    int32_t parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

// Exactly "yyyy-mm-dd" in ASCII digits, with a year the draws can have: no sign, no year 0.
bool ParseDate(const std::string& text, odbc::Timestamp& date) {
    auto digits = [&](size_t from, size_t count, int& out) {
        out = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    // The length and dash checks come first, so the digit reads never pass the end of the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    if (!digits(0, 4, date.year) || !digits(5, 2, date.month) || !digits(8, 2, date.day)) return false;
    if (date.year < FirstDrawYear || date.year > LastDrawYear) return false;
    using namespace std::chrono;
    // The calendar check rejects impossible days: 2023-02-29 fails, 2024-02-29 passes, and month
    // 00 or 13 fails.
    return year_month_day{year{date.year}, month{static_cast<unsigned>(date.month)},
                          day{static_cast<unsigned>(date.day)}}
        .ok();
}

// The closing line's draw count ("# 3493 draws"); false for any other line.
bool ParseClosingLine(std::string_view line, size_t& count) {
    constexpr std::string_view open = "# ", close = " draws";
    if (!line.starts_with(open) || !line.ends_with(close)) return false;
    const std::string_view digits = line.substr(open.size(), line.size() - open.size() - close.size());
    // The length cap keeps the number inside size_t. The leading-zero rule also refuses "# 0
    // draws", so a file must state and hold at least one draw.
    if (digits.empty() || digits.size() > 9 || digits.front() == '0') return false;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    return error == std::errc() && end == digits.data() + digits.size();
}

} // namespace

TDrawHistory ParseDrawHistory(std::string_view text, const std::string& source) {
    TDrawHistory history;
    std::vector<const DrawColumn*> columns;
    // A UTF-8 byte-order mark is dropped before validation, so files saved with one still read.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (!IsValidUtf8(text)) throw EDatabaseError(source + ": the file is not UTF-8 text");

    int lineNumber = 0;
    size_t position = 0;
    std::optional<size_t> statedCount;
    while (position < text.size()) {
        size_t end = text.find('\n', position);
        std::string_view line = text.substr(position, end == std::string_view::npos ? end : end - position);
        position = end == std::string_view::npos ? text.size() : end + 1;
        // Blank lines count too, so the numbers in messages match the file as an editor shows it.
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        auto fail = [&](const std::string& what) -> EDatabaseError {
            return EDatabaseError(source + " line " + std::to_string(lineNumber) + ": " + what);
        };
        // Any double quote is refused, because SplitCells would split a quoted cell at its commas.
        if (line.find('"') != std::string_view::npos) throw fail("quoted cells are not supported");

        // The header must be the first line. An empty first line gives one empty name and fails as
        // an unknown column.
        if (lineNumber == 1) {
            for (std::string& name : SplitCells(line)) {
                name = Trim(name);
                const DrawColumn* column = FindColumn(name);
                if (!column) throw fail("\"" + name + "\" is not a column of the draw table");
                for (const DrawColumn* seen : columns)
                    if (seen == column) throw fail("column \"" + name + "\" appears twice");
                columns.push_back(column);
                history.Columns.push_back(column->name);
            }
            // The columns marked required, LotteryID and Issue, must be named in the header.
            for (const DrawColumn& column : LotteryIssueColumns)
                if (column.required && std::find(columns.begin(), columns.end(), &column) == columns.end())
                    throw fail("the header lacks the column \"" + std::string(column.name) + "\"");
            continue;
        }
        // This check runs before the closing-line test, so blank lines after "# N draws" are
        // allowed.
        if (line.empty()) continue;
        if (statedCount) throw fail("the file goes on after its closing line");
        if (line.starts_with('#')) {
            size_t count = 0;
            if (!ParseClosingLine(line, count))
                throw fail(
                    "a line starting with \"#\" must be the closing line \"# <number of draws> draws\"");
            statedCount = count;
            continue;
        }

        std::vector<std::string> cells = SplitCells(line);
        // A row with an extra comma, e.g. four cells under a three-column header, is refused
        // rather than cut.
        if (cells.size() != columns.size())
            throw fail(std::to_string(cells.size()) + " cells where the header names " +
                       std::to_string(columns.size()));
        std::vector<odbc::Value> row;
        row.reserve(cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            const DrawColumn& column = *columns[i];
            const std::string& cell = cells[i];
            auto bad = [&](const std::string& what) {
                return fail("column " + std::string(column.name) + ": \"" + cell + "\" is not " + what);
            };
            // An empty cell becomes a null value, except in a required column.
            if (cell.empty()) {
                if (column.required) throw fail("column " + std::string(column.name) + " is empty");
                row.emplace_back();
                continue;
            }
            switch (column.kind) {
            case CellKind::Integer: {
                int64_t value = 0;
                if (!ParseInt(cell, value)) throw bad("a whole number");
                row.emplace_back(value);
                break;
            }
            case CellKind::Date: {
                odbc::Timestamp date;
                if (!ParseDate(cell, date))
                    throw bad("a date (yyyy-mm-dd) of the years " + std::to_string(FirstDrawYear) + "-" +
                              std::to_string(LastDrawYear));
                row.emplace_back(date);
                break;
            }
            case CellKind::Text:
                // The limit is the column's own, e.g. 7 for Issue and 50 for ResultA1.
                if (CharCount(cell) > column.maxChars)
                    throw bad("at most " + std::to_string(column.maxChars) + " characters long");
                // The database would cut a text at a NUL; no draw's text holds control characters.
                if (std::any_of(cell.begin(), cell.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
                    throw bad("a text without control characters");
                row.emplace_back(cell);
                break;
            }
        }
        history.Rows.push_back(std::move(row));
    }
    // Columns stays empty only when the text was empty after the byte-order mark, since a first
    // line either adds names or throws.
    if (columns.empty()) throw EDatabaseError(source + ": the file is empty");
    // The closing line states how many draws come before it, so a file cut short is refused, not read
    // as a shorter history.
    if (!statedCount)
        throw EDatabaseError(source + ": the closing line \"# <number of draws> draws\" is missing: the " +
                             "file is cut short after " + std::to_string(history.Rows.size()) + " draws");
    // With "# 3493 draws" closing the file, 3492 data lines are refused here.
    if (*statedCount != history.Rows.size())
        throw EDatabaseError(source + ": the file holds " + std::to_string(history.Rows.size()) +
                             " draws where its closing line states " + std::to_string(*statedCount));
    return history;
}

TDrawHistory ReadDrawHistory(const std::string& fileName) {
    // Binary mode keeps the bytes as they are; the parser itself strips the "\r" of each line.
    std::ifstream file(fileName, std::ios::binary);
    if (!file) throw EDatabaseError("Cannot read the draw history " + fileName);
    std::ostringstream text;
    text << file.rdbuf();
    // Only a read error fails here; an empty file goes on to the parser, which refuses it.
    if (file.bad()) throw EDatabaseError("Cannot read the draw history " + fileName);
    return ParseDrawHistory(text.str(), fileName);
}

} // namespace zorvy
