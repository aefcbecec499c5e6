// Results files made by the engine and the import, shown as tables: every
// cell of the one-run table is the value of the field its column names,
// read from the file by that name, and every cell of the comparison table
// is the value its code picks from those records.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "case_fixture.h"
#include "database.h"
#include "engine_case.h"
#include "engine_runs.h"
#include "result_tables.h"
#include "results_file.h"
#include "user_numbers.h"

using namespace quarvel;

namespace {

using NamedRecords = std::vector<std::map<std::string, double>>;

NamedRecords ReadByName(const std::string& path, const std::string& table)
{
    Database db = Database::OpenReadOnly(path);
    RecordReader r(db, table);
    NamedRecords out;
    while (r.Next()) {
        auto& rec = out.emplace_back();
        for (int i = 0; i < r.FieldCount(); ++i)
            if (!r.IsEmpty(i)) rec[r.fields()[static_cast<std::size_t>(i)].name] = r.Number(i);
    }
    return out;
}

// The value a comparison code picks, from the records by field name.
std::optional<double> Pick(const NamedRecords& records, const std::string& field, int code, double stopTime)
{
    if (records.empty() || !records.front().count(field)) return std::nullopt;
    switch (code) {
    case kFirstValue: return records.front().at(field);
    case kLastValue: return records.back().at(field);
    case kMaximum: {
        double best = 0;
        for (const auto& r : records) best = std::max(best, r.at(field));
        return best;
    }
    case kAtStopTime:
        for (const auto& r : records)
            if (r.at("T") == stopTime) return r.at(field);
        return stopTime;
    }
    return std::nullopt;
}

}  // namespace

TEST(EngineResults, EveryCellIsTheFieldItNames)
{
    GroupFlags all;
    for (int g = 1; g <= 9; ++g) all(g) = 1;

    for (const auto& run : casetest::kEngineRuns) {
        SCOPED_TRACE(run.what);
        enginetest::TempFolder cwd;  // the engine writes into the current folder
        auto m = std::make_unique<CaseModel>();
        ASSERT_TRUE(casetest::RunEngine(run, *m, cwd.path()));
        // The same engine output stored as runs 1 and 2.
        ASSERT_TRUE(WriteRunResults(*m, 1, true, "").ok());
        ASSERT_TRUE(WriteRunResults(*m, 2, false, "").ok());
        const std::string path = cwd.path() + "/engine.qvr";

        ResultsHeader h;
        ASSERT_TRUE(ReadResultsHeader(path, h).ok());
        const std::vector<TableColumn> columns = TableCatalog(h, all);
        ASSERT_GT(columns.size(), 30u);
        const NamedRecords ra = ReadByName(path, "RA1");
        const NamedRecords rb = ReadByName(path, "RB1");
        ASSERT_EQ(ra.size(), 5u);

        TableMatrix table;
        ASSERT_TRUE(FillRunTable(h, path, all, 1, table).ok());
        ASSERT_EQ(table.rows, 3 + 5);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const TableColumn& col = columns[c];
            SCOPED_TRACE(col.line1 + " / " + col.line2 + " / " + col.line3 + " = " + col.field);
            ASSERT_GE(col.ordinal, 0);
            const NamedRecords& records = col.table == kTableRB ? rb : ra;
            for (std::size_t k = 0; k < records.size(); ++k) {
                ASSERT_TRUE(records[k].count(col.field));
                EXPECT_EQ(table.At(3 + static_cast<int>(k), static_cast<int>(c)),
                          ShowUserNumber(records[k].at(col.field)));
            }
        }

        double stop = 0;
        for (std::size_t k = 1; k < ra.size(); ++k)
            if (ra[k].at("TXREAC") == 0) {
                stop = ra[k].at("T");
                break;
            }
        TableMatrix compare;
        ASSERT_TRUE(FillCompareTable(h, path, all, compare).ok());
        ASSERT_EQ(compare.rows, 3 + 2);
        for (int row : {3, 4})
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const TableColumn& col = columns[c];
                const auto want = Pick(col.table == kTableRB ? rb : ra, col.field, col.code, stop);
                ASSERT_TRUE(want.has_value()) << col.field;
                EXPECT_EQ(compare.At(row, 1 + static_cast<int>(c)), ShowUserNumber(*want)) << col.field;
            }
    }
}
