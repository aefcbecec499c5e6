#include "stored_runs.h"

#include "database.h"
#include "results_layout.h"

namespace quarvel {

namespace {

// "" when `have` is `want` by name and count, else the first difference.
std::string FieldsFault(const std::string& table, const std::vector<FieldDef>& have, const std::vector<FieldDef>& want)
{
    std::size_t i = 0;
    while (i < have.size() && i < want.size() && have[i].name == want[i].name) ++i;
    if (i == have.size() && i == want.size()) return {};
    const std::string at = "position " + std::to_string(i);
    std::string what;
    if (i == have.size()) what = "it ends before " + want[i].name + " at " + at;
    else if (i == want.size()) what = "it has the extra field " + have[i].name + " at " + at;
    else what = "it has " + have[i].name + " at " + at + " where the header implies " + want[i].name;
    std::string fault = "table " + table + " has " + std::to_string(have.size()) + " fields";
    if (have.size() != want.size()) fault += " where the header implies " + std::to_string(want.size());
    return fault + "; " + what + ".";
}

}  // namespace

std::vector<int> StoredRuns(const Database& db)
{
    std::vector<int> runs;
    for (int n = 1; n <= kMostStoredRuns; ++n)
        if (db.HasTable(RunTableName(kTableRA, n))) runs.push_back(n);
    return runs;
}

std::string RunTableName(int table, int run) { return (table == kTableRB ? "RB" : "RA") + std::to_string(run); }

std::string RunLayoutFault(const Database& db, const ResultsShape& shape, int run)
{
    const std::string ra = RunTableName(kTableRA, run);
    const std::string rb = RunTableName(kTableRB, run);
    if (!db.HasTable(ra)) return "the file has no table " + ra + ".";
    if (!db.HasTable(rb)) return "the file has no table " + rb + ".";
    if (std::string fault = FieldsFault(ra, db.Fields(ra), RaFields(shape)); !fault.empty()) return fault;
    return FieldsFault(rb, db.Fields(rb), RbFields(shape));
}

SoundRuns CheckStoredRuns(const Database& db, const ResultsShape& shape)
{
    SoundRuns sound;
    for (int run : StoredRuns(db)) {
        std::string fault = RunLayoutFault(db, shape, run);
        if (fault.empty()) sound.runs.push_back(run);
        else sound.leftOut.push_back({run, std::move(fault)});
    }
    return sound;
}

std::string DescribeLeftOut(const std::vector<LeftOutRun>& leftOut)
{
    std::string text;
    for (const LeftOutRun& r : leftOut) {
        if (!text.empty()) text += "\n";
        text += "Run " + std::to_string(r.run) + ": " + r.reason;
    }
    return text;
}

}  // namespace quarvel
