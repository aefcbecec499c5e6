#include "run_tables.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "database.h"

namespace quarvel::test {

QString ExampleCaseFile()
{
    const std::filesystem::path root = QUARVEL_SOURCE_DIR;
    return QString::fromStdString((root / "examples" / "styrene-aibn-batch.qvc").string());
}

std::map<std::string, RunTable> ReadRunTables(const QString& resultsFile)
{
    Database db = Database::OpenReadOnly(resultsFile.toStdString());
    std::map<std::string, RunTable> tables;
    for (const std::string& name : db.Tables()) {
        if (name.rfind("RA", 0) != 0 && name.rfind("RB", 0) != 0) continue;
        RecordReader r(db, name);
        RunTable& t = tables[name];
        while (r.Next()) {
            std::vector<double> record;
            for (int i = 0; i < r.FieldCount(); ++i) record.push_back(r.IsEmpty(i) ? 0.0 : r.Number(i));
            t.push_back(std::move(record));
        }
    }
    return tables;
}

QString FirstRunDifference(const std::map<std::string, RunTable>& a, const std::map<std::string, RunTable>& b,
                           double relative)
{
    if (a.size() != b.size())
        return QStringLiteral("%1 run tables against %2").arg(a.size()).arg(b.size());
    for (const auto& [name, table] : a) {
        const auto other = b.find(name);
        const QString table_name = QString::fromStdString(name);
        if (other == b.end()) return table_name + QStringLiteral(" missing");
        if (other->second.size() != table.size())
            return QStringLiteral("%1: %2 records against %3").arg(table_name).arg(table.size()).arg(other->second.size());
        for (std::size_t r = 0; r < table.size(); ++r) {
            if (other->second[r].size() != table[r].size())
                return QStringLiteral("%1 record %2: %3 fields against %4")
                    .arg(table_name).arg(r).arg(table[r].size()).arg(other->second[r].size());
            for (std::size_t f = 0; f < table[r].size(); ++f) {
                const double x = table[r][f], y = other->second[r][f];
                if (std::abs(x - y) > relative * std::max(std::abs(x), std::abs(y)))
                    return QStringLiteral("%1 record %2 field %3: %4 against %5")
                        .arg(table_name).arg(r).arg(f).arg(x, 0, 'g', 17).arg(y, 0, 'g', 17);
            }
        }
    }
    return {};
}

}  // namespace quarvel::test
