#include "platform/db/ConnectionString.h"

#include "platform/db/Odbc.h"
#include "platform/db/ProgramDatabase.h"
#include "platform/db/SqliteFiles.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

#include <string_view>

namespace zorvy {
namespace {

// Whether value is already one braced ODBC value: "{", the text with every "}" doubled, "}".
bool IsBracedOdbcValue(const std::string& value) {
    // Anything shorter than "{}" cannot be braced, so "{" alone is not taken for a braced value.
    if (value.size() < 2 || value.front() != '{' || value.back() != '}') return false;
    const std::string_view inner = std::string_view(value).substr(1, value.size() - 2);
    // Each "}" inside must be followed by a second one, and the pair is consumed together:
    // "{a}}b}" has inner text "a}}b" and is valid, while "{a}b}" has a lone "}" followed by 'b'
    // and is not.
    for (size_t i = 0; i < inner.size(); ++i)
        if (inner[i] == '}' && (++i == inner.size() || inner[i] != '}')) return false;
    return true;
}

// An ODBC value that holds ";" or braces must be braced, with "}" doubled. An unquoted value braced
// already stays as it is (the ODBC form written by hand); a quoted one is the value itself.
std::string OdbcValue(const std::string& value, bool quoted) {
    if (!quoted && IsBracedOdbcValue(value)) return value;
    // Leading or trailing blanks also force braces, because an unbraced ODBC value is trimmed when
    // it is read back (see ParseOdbcConnectionString).
    if (value.find_first_of(";{}") == std::string::npos && value == Trim(value)) return value;
    // Example: the quoted value a}b becomes {a}}b}, which ParseOdbcConnectionString reads back as
    // a}b.
    std::string out = "{";
    for (char c : value) {
        out += c;
        if (c == '}') out += '}';
    }
    return out + "}";
}

} // namespace

// The same parse as ParseConnectionStringEntries, without the flag that says whether a value was
// quoted.
ConnectionStringPairs ParseConnectionString(const std::string& text) {
    ConnectionStringPairs pairs;
    for (ConnectionStringEntry& entry : ParseConnectionStringEntries(text))
        pairs.emplace_back(std::move(entry.key), std::move(entry.value));
    return pairs;
}

std::vector<ConnectionStringEntry> ParseConnectionStringEntries(const std::string& text) {
    std::vector<ConnectionStringEntry> entries;
    size_t i = 0;
    while (i < text.size()) {
        size_t eq = text.find('=', i);
        size_t semi = text.find(';', i);
        // A ";" that comes before the next "=" ends an entry without a key; empty segments such as
        // ";;" are skipped, but "x;A=1" raises.
        if (semi != std::string::npos && (eq == std::string::npos || semi < eq)) {
            if (!Trim(text.substr(i, semi - i)).empty())
                throw EDatabaseError("Invalid connection string entry: \"" + Trim(text.substr(i, semi - i)) +
                                     "\"");
            i = semi + 1;
            continue;
        }
        // No "=" is left: only trailing blanks may remain.
        if (eq == std::string::npos) {
            if (!Trim(text.substr(i)).empty())
                throw EDatabaseError("Invalid connection string entry: \"" + Trim(text.substr(i)) + "\"");
            break;
        }
        std::string key = Trim(text.substr(i, eq - i));
        size_t v = eq + 1;
        while (v < text.size() && (text[v] == ' ' || text[v] == '\t'))
            ++v;
        std::string value;
        // A value counts as quoted only when its first character after the blanks is ' or "; a
        // quote further in is part of a plain value.
        const bool quoted = v < text.size() && (text[v] == '"' || text[v] == '\'');
        if (quoted) {
            char quote = text[v];
            size_t k = v + 1;
            for (;; ++k) {
                if (k >= text.size())
                    throw EDatabaseError("Unterminated quote in the connection string value of \"" + key +
                                         "\"");
                if (text[k] == quote) {
                    // A doubled quote is one literal quote: 'it''s' gives it's.
                    if (k + 1 < text.size() && text[k + 1] == quote) {
                        value += quote;
                        ++k;
                        continue;
                    }
                    break;
                }
                value += text[k];
            }
            // Whatever lies between the closing quote and the next ";" is skipped.
            size_t end = text.find(';', k + 1);
            i = end == std::string::npos ? text.size() : end + 1;
        } else {
            size_t end = text.find(';', v);
            // An unquoted value runs to the next ";" and may itself hold "=": "A=b=c" gives the
            // value "b=c".
            value = Trim(text.substr(v, end == std::string::npos ? std::string::npos : end - v));
            i = end == std::string::npos ? text.size() : end + 1;
        }
        // This check comes after the value is read, so "=x" raises here and not as an entry
        // without "=".
        if (key.empty()) throw EDatabaseError("Invalid connection string entry without a key");
        entries.push_back({key, value, quoted});
    }
    return entries;
}

ConnectionStringPairs ParseOdbcConnectionString(const std::string& text) {
    ConnectionStringPairs pairs;
    size_t i = 0;
    while (i < text.size()) {
        const size_t semi = text.find(';', i), eq = text.find('=', i);
        // Quotes have no meaning here; only a value that starts with "{" is read up to its closing
        // brace.
        if (eq == std::string::npos || (semi != std::string::npos && semi < eq)) {
            const std::string entry = Trim(text.substr(i, semi == std::string::npos ? semi : semi - i));
            if (!entry.empty())
                throw EDatabaseError("Invalid ODBC connection string entry: \"" + entry + "\"");
            if (semi == std::string::npos) break;
            i = semi + 1;
            continue;
        }
        const std::string key = Trim(text.substr(i, eq - i));
        if (key.empty()) throw EDatabaseError("Invalid ODBC connection string entry without a key");
        size_t v = eq + 1;
        while (v < text.size() && (text[v] == ' ' || text[v] == '\t'))
            ++v;
        std::string value;
        size_t end;
        if (v < text.size() && text[v] == '{') {
            size_t k = v + 1;
            for (;; ++k) {
                if (k >= text.size())
                    throw EDatabaseError("Unclosed brace in the ODBC connection string value of \"" + key +
                                         "\"");
                if (text[k] == '}') {
                    if (k + 1 < text.size() && text[k + 1] == '}') {
                        value += '}';
                        ++k;
                        continue;
                    }
                    break;
                }
                value += text[k];
            }
            end = text.find(';', k + 1);
            // Only blanks may follow the closing brace before the next ";": "A={x}y;" raises.
            if (!Trim(text.substr(k + 1, end == std::string::npos ? end : end - k - 1)).empty())
                throw EDatabaseError(
                    "Text after the closing brace of the ODBC connection string value of \"" + key + "\"");
        } else {
            end = text.find(';', v);
            value = Trim(text.substr(v, end == std::string::npos ? end : end - v));
        }
        pairs.emplace_back(key, value);
        i = end == std::string::npos ? text.size() : end + 1;
    }
    return pairs;
}

std::string ConnectionStringValue(const ConnectionStringPairs& pairs, const std::string& key) {
    // The first key that matches, ignoring case, wins; a value that is present but empty also
    // comes back empty.
    for (const auto& [k, v] : pairs)
        if (SameText(k, key)) return v;
    return {};
}

namespace {

// Whether a data source is one of the program's own, which falls back to its embedded database.
bool IsProgramDataSource(const std::string& dataSource) {
    const TProgramDatabase* program = ProgramDatabase();
    return program && program->IsOwnDataSource(dataSource);
}

// A data source the user asked for is never dropped unsaid, also with a driver named.
void RequireKnownDataSource(const std::string& dataSource) {
    // An empty name passes: it names no data source, so there is nothing to check.
    if (!dataSource.empty() && !IsProgramDataSource(dataSource) && !odbc::DataSourceDefined(dataSource))
        throw EDatabaseError("Data source \"" + dataSource + "\" is not defined in the ODBC configuration");
}

} // namespace

OdbcTarget MapConnectionString(const std::string& adoConnectionString) {
    const std::vector<ConnectionStringEntry> entries = ParseConnectionStringEntries(adoConnectionString);
    // Providers are checked before any other key, so a wrong provider is reported even when a
    // later entry is also invalid. "MSDASQL.1" passes because only the start of the name is
    // compared.
    for (const auto& [key, provider, quoted] : entries)
        if (SameText(key, "Provider") && !provider.empty() && !StartsText("MSDASQL", provider))
            throw EDatabaseError("Provider \"" + provider +
                                 "\" is not available: only the ODBC provider (MSDASQL) is");

    OdbcTarget target;
    std::string odbc;
    std::string dataSource;
    bool hasDriver = false;
    for (const auto& [key, value, quoted] : entries) {
        // Credential keys never reach the ODBC text.
        if (SameText(key, "Provider") || SameText(key, "User ID") || SameText(key, "Password") ||
            SameText(key, "Persist Security Info") || SameText(key, "UID") || SameText(key, "PWD"))
            continue;
        if (SameText(key, "Data Source") || SameText(key, "DSN")) {
            // Every data source named is checked, not only the last one: none is dropped unsaid.
            RequireKnownDataSource(value);
            // When a string names several data sources, each is checked and the last one is used.
            dataSource = value;
            continue;
        }
        if (SameText(key, "Connect Timeout") || SameText(key, "Command Timeout")) {
            int seconds = 0;
            // 0 is accepted and means no limit; "-1" or "5s" raises.
            if (!TryStrToInt(value, seconds) || seconds < 0)
                throw EDatabaseError("\"" + key + "\" must be a whole number of seconds, not \"" + value +
                                     "\"");
            (SameText(key, "Connect Timeout") ? target.connectTimeout : target.commandTimeout) = seconds;
            continue;
        }
        if (SameText(key, "Extended Properties")) {
            // The ODBC text is appended as written and ended with ";"; it is parsed only to check
            // it and to spot a Driver or DSN key inside it.
            odbc += value;
            if (!odbc.empty() && odbc.back() != ';') odbc += ';';
            for (const auto& [k, v] : ParseOdbcConnectionString(value))
                if (SameText(k, "Driver"))
                    hasDriver = true;
                else if (SameText(k, "DSN"))
                    RequireKnownDataSource(v), dataSource = v;
            continue;
        }
        if (SameText(key, "Driver")) hasDriver = true;
        // Every other key is written out again, with its value braced by OdbcValue when needed.
        odbc += key + "=" + OdbcValue(value, quoted) + ";";
    }

    const TProgramDatabase* program = ProgramDatabase();
    if (program && !dataSource.empty() && !odbc::DataSourceDefined(dataSource)) {
        const std::string standIn = program->StandIn(dataSource);
        if (!standIn.empty() && odbc::DataSourceDefined(standIn)) dataSource = standIn;
    }
    if (!dataSource.empty() && odbc::DataSourceDefined(dataSource)) {
        target.dataSource = dataSource;
        // The name is treated as quoted, so even a name that looks braced is braced again: {x} is
        // written as {{x}}}.
        target.connectionString = "DSN=" + OdbcValue(dataSource, true) + ";" + odbc;
        // The data source's own section may set the waits; the connection string's keys win.
        for (auto [entry, wait] : {std::pair{"LoginTimeout", &target.connectTimeout},
                                   std::pair{"QueryTimeout", &target.commandTimeout}}) {
            int seconds = 0;
            const std::string value = odbc::DataSourceSetting(dataSource, entry);
            // A wait set by the connection string is kept; only a missing one is taken from the
            // data source's section.
            if (wait->has_value() || value.empty()) continue;
            if (!TryStrToInt(value, seconds) || seconds < 0)
                throw EDatabaseError("\"" + std::string(entry) + "\" of the data source \"" + dataSource +
                                     "\" must be a whole number of seconds, not \"" + value + "\"");
            *wait = seconds;
        }
        return target;
    }
    if (!dataSource.empty()) {
        // The configuration may have lost the data source since it was checked.
        if (!program || !program->IsOwnDataSource(dataSource))
            throw EDatabaseError("Data source \"" + dataSource +
                                 "\" is not defined in the ODBC configuration");
        // A program data source that the configuration lacks opens the embedded SQLite file
        // instead.
        target.embedded = true;
        target.databaseFile = program->EmbeddedFile();
        target.connectionString = SqliteConnectionString(target.databaseFile);
        return target;
    }
    // Without a data source, the string is usable only if it names a driver.
    if (!hasDriver) throw EDatabaseError("The connection string names no data source");
    target.connectionString = odbc;
    return target;
}

} // namespace zorvy
