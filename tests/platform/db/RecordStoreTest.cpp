/*
 * Tests for TRecordStore, which keeps records of typed cells. A store is given its field count
 * through Reset, records come from Add with an id and a source order, and cells are written with
 * Set or SetRow. Values are read back through Row, Equals, IsNull and View. The last test applies
 * random adds, removals, field drops and writes, mirrors each one in a map of CellValue vectors,
 * and then compares the whole store against that map.
 */
#include "platform/db/RecordStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace zorvy::test {
namespace {

using Record = TRecordStore::Record;

// Values at the edges of the layout: text that fits a slot and text one byte too long, empty text and
// bytes, and numbers whose bits fill the slot.
std::vector<CellValue> EdgeValues() {
    // The string with a NUL inside is built with an explicit length of 8 so that its NUL and the
    // text after it are kept.
    return {CellValue(),
            true,
            false,
            int64_t(0),
            int64_t(-1),
            std::numeric_limits<int64_t>::min(),
            1.0,
            -0.5,
            std::string(),
            std::string("12345678"),
            std::string("123456789"),
            std::string("\xe2\x97\x86"),
            std::string("with\0nul", 8),
            std::string(300, 'x'),
            odbc::Bytes{},
            odbc::Bytes{{0, 1, 2}},
            odbc::Bytes{std::vector<uint8_t>(20, 7)}};
}

// Each edge value goes in its own field of one record, and every field is compared against every
// value. Equals must agree with CellValue's own ==, even for pairs like empty text against empty
// bytes.
TEST(RecordStore, KeepsEveryKindOfValueAsGiven) {
    const std::vector<CellValue> values = EdgeValues();
    TRecordStore store;
    store.Reset(values.size(), 1);
    Record* record = store.Add(7, 3);
    for (size_t f = 0; f < values.size(); ++f)
        store.Set(record, f, values[f]);
    EXPECT_EQ(record->id, 7u);
    EXPECT_EQ(record->sourceOrder, 3u);
    EXPECT_EQ(store.Row(record), values);
    for (size_t f = 0; f < values.size(); ++f) {
        EXPECT_EQ(store.IsNull(record, f), IsNullCell(values[f])) << f;
        for (size_t g = 0; g < values.size(); ++g)
            EXPECT_EQ(store.Equals(record, f, values[g]), values[f] == values[g]) << f << " against " << g;
    }
}

// View reads a cell without building a CellValue, and bytes come back through the text member.
TEST(RecordStore, ReadsValuesInPlace) {
    TRecordStore store;
    store.Reset(5, 0);
    Record* record = store.Add(1, 1);
    store.Set(record, 0, int64_t(42));
    store.Set(record, 1, 2.5);
    store.Set(record, 2, true);
    store.Set(record, 3, std::string("a longer text"));
    store.Set(record, 4, odbc::Bytes{{1, 2}});
    using View = TRecordStore::CellView;
    EXPECT_EQ(store.View(record, 0).kind, View::Integer);
    EXPECT_EQ(store.View(record, 0).integer, 42);
    EXPECT_EQ(store.View(record, 1).kind, View::Float);
    EXPECT_EQ(store.View(record, 1).number, 2.5);
    EXPECT_EQ(store.View(record, 2).kind, View::Boolean);
    EXPECT_TRUE(store.View(record, 2).boolean);
    EXPECT_EQ(store.View(record, 3).kind, View::Text);
    EXPECT_EQ(store.View(record, 3).text, "a longer text");
    EXPECT_EQ(store.View(record, 4).kind, View::Bytes);
    EXPECT_EQ(store.View(record, 4).text, std::string("\x01\x02"));
    // Overwriting a text cell with an empty CellValue must turn its kind into Null.
    store.Set(record, 3, CellValue());
    EXPECT_EQ(store.View(record, 3).kind, View::Null);
}

// The store against a plain table of variants, through a long run of random changes: records added
// past several blocks, given back and reused, cells overwritten with every kind, fields dropped.
TEST(RecordStore, MatchesAPlainTableThroughRandomChanges) {
    const std::vector<CellValue> values = EdgeValues();
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed);
        // Draws uniformly from 0 to count - 1, so count must not be zero.
        auto pick = [&](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
        size_t fields = 6 + seed;
        TRecordStore store;
        store.Reset(fields, seed * 10);
        std::map<Record*, std::vector<CellValue>> reference;
        std::vector<Record*> live;
        uint64_t nextId = 1;
        for (int step = 0; step < 3000; ++step) {
            const size_t action = pick(20);
            // When no record is live, an add is forced, so the later branches never pick from an
            // empty list. The chances are 6 in 20 for an add, 2 for a removal, 1 for a field drop,
            // 1 for SetRow and 10 for a single Set.
            if (action < 6 || live.empty()) {
                Record* record = store.Add(nextId, nextId);
                ++nextId;
                // The store must not hand out an address that is still live; an address freed by
                // Remove was already erased from the map.
                ASSERT_EQ(reference.count(record), 0u);
                reference[record] = std::vector<CellValue>(fields);
                live.push_back(record);
            } else if (action < 8) {
                const size_t which = pick(live.size());
                store.Remove(live[which]);
                reference.erase(live[which]);
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(which));
            } else if (action == 8 && fields > 1) {
                const size_t field = pick(fields);
                store.RemoveField(field);
                for (auto& [record, cells] : reference)
                    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(field));
                --fields;
            } else if (action == 9) {
                Record* record = live[pick(live.size())];
                // Rows from 0 to fields cells long, so that SetRow is also given short rows.
                std::vector<CellValue> row(pick(fields + 1));
                for (CellValue& cell : row)
                    cell = values[pick(values.size())];
                store.SetRow(record, row);
                // Padding with empty CellValues states the expectation that SetRow leaves the
                // cells it was not given null.
                row.resize(fields);
                reference[record] = row;
            } else {
                Record* record = live[pick(live.size())];
                const size_t field = pick(fields);
                const CellValue& value = values[pick(values.size())];
                store.Set(record, field, value);
                reference[record][field] = value;
            }
        }
        // After the loop, every live record's whole row and each of its cells must match the map.
        ASSERT_EQ(store.FieldCount(), fields);
        for (const auto& [record, cells] : reference) {
            ASSERT_EQ(store.Row(record), cells) << "seed " << seed << ", record " << record->id;
            for (size_t f = 0; f < fields; ++f)
                ASSERT_TRUE(store.Equals(record, f, cells[f]));
        }
    }
}

} // namespace
} // namespace zorvy::test
