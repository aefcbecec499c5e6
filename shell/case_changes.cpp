#include "case_changes.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "case_file_writer.h"
#include "database.h"
#include "slot_layout.h"

namespace quarvel {

namespace {

bool SameNumber(double a, double b)
{
    if (a == b) return true;
    return std::fabs(a - b) <= 1e-14 * std::max(std::fabs(a), std::fabs(b));
}

// The species walk of the writer stays within the slots: every class count
// whole and within its slots, NTOT their sum. A new case, with no monomer
// yet, passes; a case that fails cannot be written at all.
bool WalkableCounts(const CaseModel& m)
{
    int sum = 0;
    for (int cls = 1; cls <= kSpeciesClasses; ++cls) {
        const double n = m.SpeciesCount(cls);
        if (n != std::floor(n) || n < 0 || n > SlotWidthOf(cls)) return false;
        sum += static_cast<int>(n);
    }
    return sum == m.NTOT;
}

// The case as the case writer puts it into a file, in a database in memory;
// none when the case holds a value no file can hold (a count beyond its
// slots, a number that is not finite, an integer beyond 16 bits).
std::optional<Database> StoredForm(const CaseModel& m)
{
    if (!WalkableCounts(m)) return std::nullopt;
    try {
        Database db = Database::Create(":memory:");
        WriteCaseDatabase(db, m);
        return db;
    } catch (const DbError&) {
        return std::nullopt;
    }
}

bool SameTable(Database& a, Database& b, const std::string& table)
{
    RecordReader ra(a, table);
    RecordReader rb(b, table);
    if (ra.fields() != rb.fields()) return false;
    for (;;) {
        const bool more = ra.Next();
        if (more != rb.Next()) return false;
        if (!more) return true;
        for (int p = 0; p < ra.FieldCount(); ++p) {
            if (ra.IsEmpty(p) || rb.IsEmpty(p)) {
                if (ra.IsEmpty(p) != rb.IsEmpty(p)) return false;
            } else if (ra.fields()[p].type == FieldType::Double) {
                if (!SameNumber(ra.Number(p), rb.Number(p))) return false;
            } else if (ra.Text(p) != rb.Text(p)) {
                return false;
            }
        }
    }
}

}  // namespace

bool SameStoredCase(const CaseModel& a, const CaseModel& b)
{
    auto sa = StoredForm(a);
    auto sb = StoredForm(b);
    if (!sa || !sb) return false;
    const auto tables = sa->Tables();
    if (tables != sb->Tables()) return false;
    return std::all_of(tables.begin(), tables.end(), [&](const std::string& t) { return SameTable(*sa, *sb, t); });
}

}  // namespace quarvel
