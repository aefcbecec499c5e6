#include "results_file.h"

#include <array>
#include <cerrno>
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
#include "file_errors.h"
#include "file_paths.h"
#include "results_layout.h"
#include "results_target.h"

namespace quarvel {

namespace {

constexpr int kEngineFiles = ostrelle::kDataFileCount;

constexpr const char* kJournalSuffix = "-journal";

// A refusal that is said as it stands, not as the cause of a failed write.
class StatedRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Removes an older results file and the journal an interrupted import left
// beside it, which SQLite would otherwise play into the new file.
void RemoveOlderFile(CaseModel& m, const std::string& path)
{
    if (FileExists(m.ResultsDir, m.ResultsFileName) && std::remove(path.c_str()) != 0)
        throw FileError("the older results file cannot be replaced: " + PlainCause(errno));
    const std::string journal = path + kJournalSuffix;
    if (std::remove(journal.c_str()) != 0 && errno != ENOENT)
        throw FileError("the journal " + journal + " of the older results file cannot be removed: " +
                        PlainCause(errno));
}

// The new file with its header; it names `run` as the import begun.
Database CreateResultsFile(CaseModel& m, const std::string& path, int run)
{
    if (auto e = ResultsReplaceProblem(m, m.ResultsDir, m.ResultsFileName); !e.empty()) throw StatedRefusal(e);
    RemoveOlderFile(m, path);
    Database db = Database::Create(path);
    try {
        db.SetUserVersion(run);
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

// Whether the file holds the table of any run.
bool HoldsARun(const Database& db)
{
    for (int run = 1; run <= kRuns; ++run)
        if (db.HasTable("RA" + std::to_string(run))) return true;
    return false;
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
    const auto fail = [&](const std::string& cause) {
        return Outcome::Failed("Run " + std::to_string(run) + " could not be saved to the results file " + path +
                               ": " + cause + ".");
    };
    const auto failWith = [&](const std::exception& e) {
        if (dynamic_cast<const StatedRefusal*>(&e)) return Outcome::Failed(e.what());
        return fail(CauseOf(e));
    };
    if (run < 1 || run > kRuns) return fail("the run number must be 1 to 50");
    if (auto e = CheckResultsCase(m); !e.empty()) return fail(AsClause(e));

    const ResultsShape shape = ShapeForResults(m);
    const ImportPlan plan = PlanImport(shape);
    const std::string n = std::to_string(run);

    std::array<std::unique_ptr<EngineOutputFile>, kEngineFiles> files;
    try {
        for (int f = 0; f < kEngineFiles; ++f)
            files[static_cast<std::size_t>(f)] = std::make_unique<EngineOutputFile>(engineFolder, f + 1);
    } catch (const std::exception& e) {
        return failWith(e);
    }

    std::optional<Database> db;
    try {
        if (createFile) {
            db.emplace(CreateResultsFile(m, path, run));
            if (created) *created = true;
        } else {
            if (!FileExists(m.ResultsDir, m.ResultsFileName)) return fail("the results file does not exist");
            db.emplace(Database::Open(path));
            // Committed before the import: the run whose import has begun.
            // The import's own transaction clears it, so a file that still
            // names a run after the import's end lost that run's import.
            db->SetUserVersion(run);
        }
    } catch (const std::exception& e) {
        return failWith(e);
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
        db->SetUserVersion(0);
        db->Commit();
        db->Close();
    } catch (const std::exception& e) {
        // The complete records read before the failure stay in the file
        // (the failure is told now, so the run's import counts as ended);
        // when they cannot be written either, or SQLite has undone the
        // transaction itself, the run is not in the file and the file still
        // names it.
        if (db->InTransaction()) {
            try {
                db->SetUserVersion(0);
                db->Commit();
            } catch (const DbError&) {
                db->Rollback();
            }
        }
        return failWith(e);
    }
    return Outcome::Ok();
}

ResultsRecovery RecoverResultsFile(const std::string& path)
{
    ResultsRecovery recovery;
    bool hotJournal = false;
    try {
        const Database db = Database::OpenReadOnly(path);
        if (db.UserVersion() == 0) return recovery;
    } catch (const DbError& e) {
        // Anything but an interrupted write is for the reader to tell.
        if (!e.hotJournal()) return recovery;
        hotJournal = true;
    }
    int run = 0;
    try {
        // The read-write open plays the journal back; then the note of the
        // run whose import did not end is read and cleared. A file that
        // holds no run keeps it: its first import was lost, and every open
        // says so.
        Database db = Database::Open(path);
        run = db.UserVersion();
        if (HoldsARun(db)) db.SetUserVersion(0);
        db.Close();
    } catch (const DbError& e) {
        if (!hotJournal) return recovery;  // the note stays; the file reads as it is
        recovery.outcome = Outcome::Failed("the last import into it was interrupted, and it cannot be repaired: " +
                                           CauseOf(e) + ".");
        return recovery;
    }
    recovery.lostRun = run;
    recovery.note = run > 0 ? "The import of run " + std::to_string(run) + " into " + path +
                                  " was interrupted: run " + std::to_string(run) +
                                  " is not in the file; the runs imported before it are."
                            : "The last import into " + path +
                                  " was interrupted and has been undone; the runs imported before it are kept.";
    return recovery;
}

Outcome CalculationResults::Import(int run)
{
    bool created = false;
    Outcome outcome = WriteRunResults(model_, run, !created_, engineFolder_, &created);
    if (created) created_ = true;
    return outcome;
}

}  // namespace quarvel
