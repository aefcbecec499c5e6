#include "result_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "database.h"
#include "stored_runs.h"
#include "user_numbers.h"

namespace quarvel {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

void WriteHeader(TableMatrix& t, const std::vector<TableColumn>& columns, int firstCol)
{
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int col = firstCol + static_cast<int>(c);
        t.SetText(0, col, QString::fromStdString(columns[c].line1));
        t.SetText(1, col, QString::fromStdString(columns[c].line2));
        t.SetText(2, col, QString::fromStdString(columns[c].line3));
    }
}

// Records of a table that count: RB only as far as RA goes.
int RecordsOf(const RunValues& run, int table)
{
    const int ra = run.ra.Records();
    return table == kTableRB ? std::min(ra, run.rb.Records()) : ra;
}

// The value of one column by its code.
std::optional<double> CompareValue(const TableColumn& c, const RunValues& run, double stopTime)
{
    if (c.table != kTableRA && c.table != kTableRB) return std::nullopt;
    const TableValues& t = run.Table(c.table);
    const int records = RecordsOf(run, c.table);
    if (records == 0 || c.ordinal < 0) return std::nullopt;
    switch (c.code) {
    case kFirstValue: return t.At(0, c.ordinal);
    case kLastValue: return t.At(records - 1, c.ordinal);
    case kMaximum: {
        // The maximum starts from 0.
        std::optional<double> best;
        for (int r = 0; r < records; ++r)
            if (const auto v = t.At(r, c.ordinal)) best = std::max(best.value_or(0.0), *v);
        return best;
    }
    case kAtStopTime: {
        // The first record at the stop time; the stop time itself when no
        // record has that time.
        const int time = 0;
        for (int r = 0; r < records; ++r)
            if (t.At(r, time) == stopTime) return t.At(r, c.ordinal);
        return stopTime;
    }
    default: return std::nullopt;
    }
}

}  // namespace

void TableMatrix::Resize(int r, int c)
{
    rows = r;
    cols = c;
    values_.assign(static_cast<std::size_t>(r) * static_cast<std::size_t>(c), kNone);
    texts_.clear();
}

std::size_t TableMatrix::Index(int r, int c) const
{
    if (r < 0 || r >= rows || c < 0 || c >= cols) throw std::out_of_range("table cell outside the table");
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c);
}

void TableMatrix::SetText(int r, int c, QString text) { texts_[Index(r, c)] = std::move(text); }

void TableMatrix::SetValue(int r, int c, const std::optional<double>& value)
{
    const std::size_t at = Index(r, c);
    texts_.erase(at);
    values_[at] = value.value_or(kNone);
}

QString TableMatrix::At(int r, int c) const
{
    const std::size_t at = Index(r, c);
    if (const auto text = texts_.find(at); text != texts_.end()) return text->second;
    return std::isnan(values_[at]) ? QString() : ShowUserNumber(values_[at]);
}

TableMatrix RunTable(const std::vector<TableColumn>& columns, const RunValues& run)
{
    TableMatrix t;
    const int records = run.ra.Records();
    t.Resize(TableMatrix::kHeaderRows + records, static_cast<int>(columns.size()));
    WriteHeader(t, columns, 0);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const TableColumn& column = columns[c];
        if (column.table != kTableRA && column.table != kTableRB) continue;
        const TableValues& values = run.Table(column.table);
        const int shown = RecordsOf(run, column.table);
        for (int r = 0; r < shown; ++r)
            t.SetValue(TableMatrix::kHeaderRows + r, static_cast<int>(c), values.At(r, column.ordinal));
    }
    return t;
}

std::vector<QString> CompareValues(const std::vector<TableColumn>& columns, const RunValues& run, double stopTime)
{
    std::vector<QString> values;
    values.reserve(columns.size());
    for (const TableColumn& c : columns) {
        const std::optional<double> v = CompareValue(c, run, stopTime);
        values.push_back(v ? ShowUserNumber(*v) : QString());
    }
    return values;
}

Outcome FillRunTable(const ResultsHeader& h, const std::string& path, const GroupFlags& flags, int run,
                     TableMatrix& table)
{
    try {
        Database db = Database::OpenReadOnly(path);
        if (const std::string fault = RunLayoutFault(db, h.Shape(), run); !fault.empty())
            return Outcome::Failed("run " + std::to_string(run) + ": " + fault);
        // Only the fields the columns show are read.
        const std::vector<TableColumn> columns = TableCatalog(h, flags);
        std::vector<int> ra, rb;
        for (const TableColumn& c : columns) (c.table == kTableRB ? rb : ra).push_back(c.ordinal);
        const RunValues values{TableValues::Read(db, RunTableName(kTableRA, run), ra),
                               TableValues::Read(db, RunTableName(kTableRB, run), rb)};
        table = RunTable(columns, values);
    } catch (const DbError& e) {
        return Outcome::Failed(e.what());
    }
    return Outcome::Ok();
}

Outcome FillCompareTable(const ResultsHeader& h, const std::string& path, const GroupFlags& flags,
                         TableMatrix& table)
{
    try {
        Database db = Database::OpenReadOnly(path);
        const std::vector<int> runs = CheckStoredRuns(db, h.Shape()).runs;
        const std::vector<TableColumn> columns = TableCatalog(h, flags);
        const std::vector<FieldDef> ra = RaFields(h.Shape());
        const int time = FieldOrdinal(ra, "T");
        const int rate = FieldOrdinal(ra, "TXREAC");
        TableMatrix t;
        t.Resize(TableMatrix::kHeaderRows + static_cast<int>(runs.size()), static_cast<int>(columns.size()) + 1);
        WriteHeader(t, columns, 1);
        for (std::size_t j = 0; j < runs.size(); ++j) {
            const int row = TableMatrix::kHeaderRows + static_cast<int>(j);
            const RunValues values = RunValues::Read(db, runs[j]);
            t.SetText(row, 0, QStringLiteral("Run ") + QString::number(runs[j]));
            const std::vector<QString> cells = CompareValues(columns, values, StopTime(values.ra, time, rate));
            for (std::size_t c = 0; c < cells.size(); ++c) t.SetText(row, static_cast<int>(c) + 1, cells[c]);
        }
        table = std::move(t);
    } catch (const DbError& e) {
        return Outcome::Failed(e.what());
    }
    return Outcome::Ok();
}

}  // namespace quarvel
