// The records of a run's tables read for the result tables, guarded: a
// missing table reads as no records, an empty field or one that does not
// hold a number as no value, and a value is looked up only inside the
// records and fields the table has.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quarvel {

class Database;

class TableValues {
public:
    // Every record of `table` (none when the file has no such table).
    static TableValues Read(Database& db, const std::string& table);

    int Records() const { return static_cast<int>(records_.size()); }
    // The value of field `ordinal` in record `record` (0-based); none outside
    // the table, for a field the record lacks, or for an empty field.
    std::optional<double> At(int record, int ordinal) const;

    // Built in code, for tests.
    explicit TableValues(std::vector<std::vector<std::optional<double>>> records = {})
        : records_(std::move(records))
    {
    }

private:
    std::vector<std::vector<std::optional<double>>> records_;
};

// Tables RA<run> and RB<run>.
struct RunValues {
    TableValues ra, rb;
    static RunValues Read(Database& db, int run);
    const TableValues& Table(int table) const;
};

}  // namespace quarvel
