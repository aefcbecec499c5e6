// The example's results through the comparison table: every run of the
// example runs to its end without the polymerization stopping, so Compare
// Runs shows each run's final averages.
#include <gtest/gtest.h>

#include <map>

#include "database.h"
#include "example_results.h"
#include "result_tables.h"
#include "user_numbers.h"

using namespace quarvel;

namespace {

// The last record of a run table, by field name.
std::map<std::string, double> LastRecord(const std::string& path, const std::string& table)
{
    Database db = Database::OpenReadOnly(path);
    RecordReader r(db, table);
    std::map<std::string, double> last;
    while (r.Next())
        for (int i = 0; i < r.FieldCount(); ++i) last[r.fields()[static_cast<std::size_t>(i)].name] = r.Number(i);
    return last;
}

}  // namespace

TEST(ExampleResults, CompareRunsShowsTheAveragesOfEveryRunsLastRecord)
{
    const resultstest::ExampleResults example;
    ASSERT_EQ(example.runs(), 4);
    ResultsHeader h;
    ASSERT_TRUE(ReadResultsHeader(example.path(), h).ok());
    GroupFlags polymer;
    polymer(3) = 1;
    const std::vector<TableColumn> columns = TableCatalog(h, polymer);
    TableMatrix t;
    ASSERT_TRUE(FillCompareTable(h, example.path(), polymer, t).ok());
    ASSERT_EQ(t.rows, 3 + 4);

    int checked = 0;
    for (int run = 1; run <= 4; ++run) {
        const auto ra = LastRecord(example.path(), "RA" + std::to_string(run));
        const auto rb = LastRecord(example.path(), "RB" + std::to_string(run));
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const TableColumn& col = columns[c];
            if (col.code != kAtStopTime) continue;
            const auto& last = col.table == kTableRB ? rb : ra;
            ASSERT_TRUE(last.count(col.field)) << col.field;
            EXPECT_EQ(t.At(2 + run, 1 + static_cast<int>(c)), ShowUserNumber(last.at(col.field)))
                << "run " << run << " " << col.field;
            ++checked;
        }
        EXPECT_EQ(t.At(2 + run, 1), "600") << "the time column, run " << run;
    }
    // Time, Mn, Mw, Mz, the polydispersity and the three chain lengths.
    EXPECT_GE(checked, 4 * 8);
    for (const char* field : {"AMN", "AMW", "Z"}) {
        bool shown = false;
        for (const TableColumn& col : columns) shown = shown || (col.field == field && col.code == kAtStopTime);
        EXPECT_TRUE(shown) << field;
    }
}
