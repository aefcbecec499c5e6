#include "component_db.h"

#include <cctype>
#include <system_error>

#include "database.h"
#include "messages.h"

namespace quarvel {

namespace {

// The tables read and how many fields each must have: one past the last
// position read.
struct TableShape {
    const char* name;
    int fields;
};
const TableShape kTables[] = {
    {compdb::kHomopProp, 11}, {compdb::kMonomero, 12}, {compdb::kHomopCte, 12}, {compdb::kHomopGel, 11},
    {compdb::kHomopGlass, 11}, {compdb::kCopCte, 10},  {compdb::kSolv, 6},     {compdb::kIniciadores, 10},
    {compdb::kCta, 2},         {compdb::kCoCat, 2},    {compdb::kEmuls, 2},    {compdb::kImpurity, 2},
};

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) text += (k ? ", " : "") + names[k];
    return text;
}

// The density coefficient B fields. The earlier layout held a single density
// and, in the next field, its temperature (293.15 K), which read as B would
// make the density negative at any temperature; its field names tell it.
struct DensityB {
    const char* table;
    int position;
};
constexpr DensityB kDensityB[] = {{compdb::kHomopProp, 3}, {compdb::kMonomero, 4}};

bool NamesATemperature(std::string name)
{
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find("temp") != std::string::npos;
}

// Why the tables cannot be used as a component database; empty when they can.
std::string ShapeFault(Database& db, const std::filesystem::path& file)
{
    std::error_code ec;
    if (std::filesystem::file_size(file, ec) == 0 && !ec) return "it is empty";
    std::vector<std::string> missing, short_;
    for (const TableShape& table : kTables) {
        if (!db.HasTable(table.name)) {
            missing.push_back(table.name);
            continue;
        }
        const std::size_t fields = db.Fields(table.name).size();
        if (fields < static_cast<std::size_t>(table.fields))
            short_.push_back(std::string(table.name) + " has " + std::to_string(fields) + " fields of " +
                             std::to_string(table.fields));
    }
    if (missing.size() == std::size(kTables)) return "it is empty";
    if (!missing.empty()) return (missing.size() == 1 ? "it lacks the table " : "it lacks the tables ") + JoinNames(missing);
    if (!short_.empty()) return "its table " + JoinNames(short_);
    for (const DensityB& b : kDensityB) {
        const std::string name = db.Fields(b.table)[static_cast<std::size_t>(b.position)].name;
        if (NamesATemperature(name))
            return std::string("it has the earlier layout: field ") + std::to_string(b.position) + " of " + b.table +
                   " is " + name + " where density B is read";
    }
    return {};
}

DbField ReadField(const RecordReader& reader, int position)
{
    DbField field;
    if (reader.IsEmpty(position)) return field;
    field.empty = false;
    try {
        field.text = reader.Text(position);
        field.number = reader.Number(position);
    } catch (const DbError&) {
        // Text that is no number (or binary data): the number stays unset.
    }
    return field;
}

std::vector<DbRecord> ReadTable(Database& db, const std::string& table)
{
    std::vector<DbRecord> records;
    RecordReader reader(db, table);
    while (reader.Next()) {
        DbRecord record;
        for (int f = 0; f < reader.FieldCount(); ++f) record.push_back(ReadField(reader, f));
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace

ComponentDbFolders ComponentDbFoldersOf(const std::filesystem::path& programFolder)
{
    if (programFolder.empty()) return {};
    return {(programFolder / QUARVEL_BIN_TO_DATA).lexically_normal(), programFolder};
}

std::optional<std::filesystem::path> FindComponentDb(const ComponentDbFolders& folders)
{
    for (const std::filesystem::path& folder : {folders.installed, folders.program}) {
        if (folder.empty() || folder.is_relative()) continue;
        const std::filesystem::path file = folder / kComponentDbFile;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<double> NumberAt(const DbRecord& record, int position)
{
    if (position < 0 || position >= static_cast<int>(record.size())) return std::nullopt;
    return record[static_cast<std::size_t>(position)].number;
}

const std::string* TextAt(const DbRecord& record, int position)
{
    if (position < 0 || position >= static_cast<int>(record.size())) return nullptr;
    const DbField& field = record[static_cast<std::size_t>(position)];
    return field.empty ? nullptr : &field.text;
}

const std::vector<DbRecord>* ComponentDb::Table(const std::string& name) const
{
    const auto it = tables_.find(name);
    return it == tables_.end() ? nullptr : &it->second;
}

const DbRecord* ComponentDb::Find(const std::string& table, int key, const std::string& name) const
{
    const std::vector<DbRecord>* records = Table(table);
    if (!records) return nullptr;
    for (const DbRecord& record : *records) {
        const std::string* text = TextAt(record, key);
        if (text && *text == name) return &record;
    }
    return nullptr;
}

ComponentDbRead ReadComponentDbFile(const std::filesystem::path& file)
{
    ComponentDbRead read;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return read;
    read.file = file;
    try {
        Database db = Database::OpenReadOnly(file.string());
        read.cause = ShapeFault(db, file);
        if (!read.cause.empty()) return read;
        ComponentDb tables;
        for (const TableShape& table : kTables) tables.Add(table.name, ReadTable(db, table.name));
        read.db = std::move(tables);
    } catch (const DbError& e) {
        read.cause = e.what();
    }
    return read;
}

ComponentDbRead ReadComponentDb(const ComponentDbFolders& folders)
{
    const std::optional<std::filesystem::path> file = FindComponentDb(folders);
    if (!file) return {};
    return ReadComponentDbFile(*file);
}

std::optional<ComponentDb> ReadComponentDb(const std::filesystem::path& file)
{
    return ReadComponentDbFile(file).db;
}

std::string ComponentDbFailure(const ComponentDbRead& read)
{
    if (read.db) return {};
    if (read.file.empty()) return msg::kComponentDatabaseNotFound;
    // The cause as a clause of the sentence: "It is not a database." reads
    // "... cannot be read: it is not a database."
    std::string cause = read.cause.empty() ? std::string("unknown error") : read.cause;
    while (!cause.empty() && (cause.back() == '.' || cause.back() == ' ')) cause.pop_back();
    if (cause.size() > 1 && std::isupper(static_cast<unsigned char>(cause[0])) &&
        std::islower(static_cast<unsigned char>(cause[1])))
        cause[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(cause[0])));
    return "The component database " + read.file.string() + " cannot be read: " + cause + ".";
}

}  // namespace quarvel
