#include "results_file.h"

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "case_header.h"
#include "case_model.h"
#include "case_schema.h"
#include "ostrelle.h"
#include "database.h"
#include "engine_output_reader.h"
#include "file_paths.h"
#include "results_layout.h"
#include "results_target.h"

namespace quarvel {

namespace {

constexpr int kEngineFiles = ostrelle::kDataFileCount;

Database CreateResultsFile(CaseModel& m, const std::string& path)
{
    if (auto e = ResultsReplaceProblem(m, m.ResultsDir, m.ResultsFileName); !e.empty()) throw std::runtime_error(e);
    if (FileExists(m.ResultsDir, m.ResultsFileName) && std::remove(path.c_str()) != 0)
        throw std::runtime_error("The older results file " + path + " cannot be replaced.");
    Database db = Database::Create(path);
    try {
        const SchemaShape shape = ShapeOf(m);
        db.Begin();
        const TableDef components = ComponentsTable(shape);
        const TableDef condinic = CondinicTable(shape);
        db.CreateTable(components.name, components.fields);
        db.CreateTable(condinic.name, condinic.fields);
        WriteComponents(db, m);
        WriteCondinic(db, m, EmulsionRows::FirstRow);
        db.Commit();
    } catch (...) {
        // A results file without its complete header is of no use.
        db.Rollback();
        try {
            db.Close();
        } catch (const DbError&) {
        }
        std::remove(path.c_str());
        throw;
    }
    return db;
}

// Reads one record of every engine file into the values of one RA and one RB
// record. False when DATA1 is at its end.
bool ReadTimePoint(std::array<std::unique_ptr<EngineOutputFile>, kEngineFiles>& files, const ImportPlan& plan,
                   int timePoint, std::vector<std::optional<double>>& ra, std::vector<std::optional<double>>& rb)
{
    if (files[0]->AtEnd()) return false;
    std::fill(ra.begin(), ra.end(), std::nullopt);
    std::fill(rb.begin(), rb.end(), std::nullopt);
    DecimalNumber number;
    for (int f = 0; f < kEngineFiles; ++f) {
        EngineOutputFile& file = *files[static_cast<std::size_t>(f)];
        for (const ValueTarget& target : plan.files[static_cast<std::size_t>(f)]) {
            if (!file.Next(number))
                throw std::runtime_error(file.name() + " ends inside the record of output time " +
                                         std::to_string(timePoint) + " (after line " + std::to_string(file.line()) +
                                         ").");
            if (target.table == ValueTarget::Table::Skip) continue;
            auto& values = target.table == ValueTarget::Table::RA ? ra : rb;
            // Stored as the engine wrote it: the nearest double to its text.
            values[static_cast<std::size_t>(target.position)] = ToDouble(number);
        }
    }
    return true;
}

void StoreRecord(RecordWriter& w, const std::vector<std::optional<double>>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i]) w.Set(static_cast<int>(i), *values[i]);
    w.Update();
}

}  // namespace

Outcome WriteRunResults(CaseModel& m, int run, bool createFile, const std::string& engineFolder, bool* created)
{
    if (created) *created = false;
    FileExists(m.ResultsDir, m.ResultsFileName);
    const std::string path = JoinPath(m.ResultsDir, m.ResultsFileName);
    const auto fail = [&](const std::string& why) {
        return Outcome::Failed("Run " + std::to_string(run) + " could not be saved to the results file " + path +
                               ". " + why);
    };
    if (run < 1 || run > kRuns) return fail("The run number must be 1 to 50.");
    if (auto e = CheckResultsCase(m); !e.empty()) return fail(e);

    const ResultsShape shape = ShapeForResults(m);
    const ImportPlan plan = PlanImport(shape);
    const std::string n = std::to_string(run);

    std::array<std::unique_ptr<EngineOutputFile>, kEngineFiles> files;
    try {
        for (int f = 0; f < kEngineFiles; ++f)
            files[static_cast<std::size_t>(f)] = std::make_unique<EngineOutputFile>(engineFolder, f + 1);
    } catch (const std::exception& e) {
        return fail(e.what());
    }

    std::optional<Database> db;
    try {
        if (createFile) {
            db.emplace(CreateResultsFile(m, path));
            if (created) *created = true;
        } else {
            if (!FileExists(m.ResultsDir, m.ResultsFileName)) return fail("The results file does not exist.");
            db.emplace(Database::Open(path));
        }
    } catch (const std::exception& e) {
        return fail(e.what());
    }

    try {
        db->Begin();
        db->CreateTable("RA" + n, RaFields(shape));
        db->CreateTable("RB" + n, RbFields(shape));
        RecordWriter ra(*db, "RA" + n);
        RecordWriter rb(*db, "RB" + n);
        std::vector<std::optional<double>> raValues(static_cast<std::size_t>(plan.raFields));
        std::vector<std::optional<double>> rbValues(static_cast<std::size_t>(plan.rbFields));
        for (int t = 1; ReadTimePoint(files, plan, t, raValues, rbValues); ++t) {
            StoreRecord(ra, raValues);
            StoreRecord(rb, rbValues);
        }
        for (const auto& file : files)
            if (!file->AtEnd())
                throw std::runtime_error(file->name() + " holds more records than DATA1.MWD (from line " +
                                         std::to_string(file->line() + 1) + ").");
        db->Commit();
        db->Close();
    } catch (const std::exception& e) {
        // The complete records read before the failure stay in the file.
        try {
            db->Commit();
        } catch (const DbError&) {
            db->Rollback();
        }
        return fail(e.what());
    }
    return Outcome::Ok();
}

Outcome CalculationResults::Import(int run)
{
    bool created = false;
    Outcome outcome = WriteRunResults(model_, run, !created_, engineFolder_, &created);
    if (created) created_ = true;
    return outcome;
}

}  // namespace quarvel
