// The records of one table of a case or results file, each as its fields'
// numbers by field name, for tests that look values up by name.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "database.h"

namespace quarvel::test {

using Record = std::map<std::string, double>;

inline std::vector<Record> ReadTable(Database& db, const std::string& table)
{
    RecordReader r(db, table);
    std::vector<Record> out;
    while (r.Next()) {
        Record rec;
        for (int i = 0; i < r.FieldCount(); ++i) rec[r.fields()[static_cast<std::size_t>(i)].name] = r.Number(i);
        out.push_back(std::move(rec));
    }
    return out;
}

}  // namespace quarvel::test
