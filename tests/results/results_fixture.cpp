#include "results_fixture.h"

#include <memory>

#include "case_header.h"
#include "case_schema.h"
#include "database.h"
#include "results_layout.h"
#include "slot_layout.h"
#include "temp_folder.h"
#include <stdexcept>

using namespace quarvel;

namespace resultstest {

std::unique_ptr<CaseModel> MakeCase(int reactorType, int kind, std::vector<int> counts, int phases, int branching)
{
    auto m = std::make_unique<CaseModel>();
    m->ICHOICE(1) = static_cast<std::int16_t>(reactorType);
    NewCase(*m);
    SetSpeciesSlots(*m);
    m->ICHOICE(2) = static_cast<std::int16_t>(kind);
    m->ICHOICE(3) = 2;
    m->ICHOICE(7) = static_cast<std::int16_t>(phases);
    m->ICHOICE(8) = 2;
    m->ICHOICE(9) = static_cast<std::int16_t>(branching);
    counts.resize(8, 0);
    int sum = 0;
    for (int k = 1; k <= 8; ++k) {
        m->SpeciesCount(k) = counts[static_cast<std::size_t>(k - 1)];
        if (k <= 7) sum += counts[static_cast<std::size_t>(k - 1)];
    }
    m->NTOT = static_cast<std::int16_t>(sum);
    const char letters[] = "MSIACXR";
    for (const SpeciesVisit& v : SpeciesWalk(*m))
        m->CmpNames(v.slot) = std::string(1, letters[v.cls - 1]) + std::to_string(v.j);
    return m;
}

void WriteHeader(const std::string& path, const CaseModel& m)
{
    Database db = Database::Create(path);
    const SchemaShape shape = ShapeOf(m);
    db.Begin();
    for (const TableDef& t : {ComponentsTable(shape), CondinicTable(shape)}) db.CreateTable(t.name, t.fields);
    WriteComponents(db, m);
    WriteCondinic(db, m, EmulsionRows::FirstRow);
    db.Commit();
    db.Close();
}

void AddRun(const std::string& path, const CaseModel& m, int run, const Records& ra, const Records& rb)
{
    Database db = Database::Open(path);
    const ResultsShape shape = ShapeForResults(m);
    const std::string n = std::to_string(run);
    db.Begin();
    db.CreateTable("RA" + n, RaFields(shape));
    db.CreateTable("RB" + n, RbFields(shape));
    for (const auto& [table, records] : {std::pair{"RA" + n, &ra}, std::pair{"RB" + n, &rb}}) {
        RecordWriter w(db, table);
        for (const Record& rec : *records) {
            for (std::size_t i = 0; i < rec.size() && static_cast<int>(i) < w.FieldCount(); ++i)
                if (rec[i]) w.Set(static_cast<int>(i), *rec[i]);
            w.Update();
        }
    }
    db.Commit();
    db.Close();
}

Records DistinctRecords(int run, int table, int records, int fields)
{
    Records out;
    for (int k = 0; k < records; ++k) {
        Record rec(static_cast<std::size_t>(fields));
        for (int f = 0; f < fields; ++f) rec[static_cast<std::size_t>(f)] = run * 1e6 + k * 1e3 + f + table / 10.0;
        rec[0] = 10.0 * k;
        out.push_back(std::move(rec));
    }
    return out;
}

}  // namespace resultstest

namespace resultstest {

ResultsHeader HeaderOf(const CaseModel& m)
{
    quarvel::test::TempFolder folder;
    const std::string path = folder.file("header.qvr");
    WriteHeader(path, m);
    ResultsHeader h;
    const Outcome read = ReadResultsHeader(path, h);
    if (!read) throw std::runtime_error("header not read: " + read.message());
    return h;
}

}  // namespace resultstest
