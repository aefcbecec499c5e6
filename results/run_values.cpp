#include "run_values.h"

#include "database.h"
#include "stored_runs.h"

namespace quarvel {

TableValues TableValues::Read(Database& db, const std::string& table)
{
    std::vector<std::vector<std::optional<double>>> records;
    if (!db.HasTable(table)) return TableValues();
    RecordReader r(db, table);
    while (r.Next()) {
        std::vector<std::optional<double>>& values = records.emplace_back(static_cast<std::size_t>(r.FieldCount()));
        for (int i = 0; i < r.FieldCount(); ++i) {
            if (r.IsEmpty(i)) continue;
            try {
                values[static_cast<std::size_t>(i)] = r.Number(i);
            } catch (const DbError&) {
                // Not a number: the cell stays empty.
            }
        }
    }
    return TableValues(std::move(records));
}

std::optional<double> TableValues::At(int record, int ordinal) const
{
    if (record < 0 || record >= Records() || ordinal < 0) return std::nullopt;
    const auto& values = records_[static_cast<std::size_t>(record)];
    if (ordinal >= static_cast<int>(values.size())) return std::nullopt;
    return values[static_cast<std::size_t>(ordinal)];
}

RunValues RunValues::Read(Database& db, int run)
{
    return {TableValues::Read(db, RunTableName(kTableRA, run)), TableValues::Read(db, RunTableName(kTableRB, run))};
}

const TableValues& RunValues::Table(int table) const { return table == kTableRB ? rb : ra; }

}  // namespace quarvel
