// Writing a view row through the field slots sets exactly the columns that ForEachCommonColumn names,
// found by name, and nothing else.
#include "datamodule/DataModule.h"

#include "datamodule/TrendMarker.h"
#include "datamodule/ViewFields.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"
#include "tests/datamodule/RealDraws.h"
#include "tests/support/DrawDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace zorvy;

namespace {

// For every view over issues 2019001 to 2020060, each row's calculated fields are checked against
// a reference built by name. ForEachCommonColumn supplies the marked names, which get TrendMarker,
// and the numbered names with their values. The non-empty gap texts are added under chongv, Rev,
// wenv and lengv. Any other calculated field must be empty.
TEST(ViewFields, EveryViewRowHoldsJustTheColumnsItsCalculationNames) {
    test::DrawDatabase database{test::DrawDatabase::RealDraws};
    TData data(nullptr);
    for (int v = 0; v < TrendViewCount; ++v) {
        const auto view = static_cast<TTrendView>(v);
        ASSERT_TRUE(data.RefreshView(view, "2019001", "2020060"));
        TADOQuery* query = data.ViewQuery(view);
        TViewCalculator calculator;
        calculator.BeginView();
        int rows = 0;
        for (query->First(); !query->GetEof(); query->Next(), ++rows) {
            TDrawRow draw;
            // The draw is found by matching its issue as text, so an issue missing from the real
            // draws leaves a default TDrawRow.
            for (const TDrawRow& row : test::RealDrawRows())
                if (std::to_string(row.Issue) == query->FieldByName("Issue")->GetAsString()) draw = row;
            const TViewRowColumns expected =
                calculator.CalculateRow(view, draw, data.TrendWindow(view), data.Frfx);
            // The slow reference: every column by its name.
            std::map<std::string, std::string> texts;
            std::map<std::string, int32_t> numbers;
            ForEachCommonColumn(
                expected.Common, [&](const std::string& name) { texts[name] = TrendMarker; },
                [&](const std::string& name, int32_t value) { numbers[name] = value; });
            const TGapColumns& gaps = expected.Gaps;
            for (const auto& [name, text] :
                 {std::pair<const char*, const std::string*>{"chongv", &gaps.chongv},
                  {"Rev", &gaps.Rev},
                  {"wenv", &gaps.wenv},
                  {"lengv", &gaps.lengv}})
                if (!text->empty()) texts[name] = *text;
            // Only calculated fields are compared; the others come from the query itself.
            for (int f = 0; f < query->GetFieldCount(); ++f) {
                TField* field = query->GetFields()[f];
                if (field->GetFieldKind() != TFieldKind::fkCalculated) continue;
                const std::string& name = field->GetFieldName();
                // A numbered column is compared as an integer; every other one as text, empty when
                // the reference does not name it.
                if (numbers.count(name)) {
                    EXPECT_EQ(field->GetAsInteger(), numbers[name]) << v << " " << name;
                } else {
                    EXPECT_EQ(field->GetAsString(), texts.count(name) ? texts[name] : std::string())
                        << "view " << v << ", issue " << draw.Issue << ", column " << name;
                }
            }
        }
        // More than 100 rows per view guards against an empty range passing unnoticed.
        EXPECT_GT(rows, 100);
    }
}

TEST(ViewFields, AColumnTheQueryLacksIsReportedByItsName) {
    // With an empty field map the write fails at the first column it looks up, Jsv, and the
    // EDatabaseError names that column.
    TViewFieldSlots none{TViewFieldMap{}};
    try {
        WriteViewColumns(none, TViewRowColumns{});
        FAIL() << "a row was written without fields";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'Jsv' not found");
    }
}

} // namespace
