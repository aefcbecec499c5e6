#include "component_db.h"

#include <system_error>

#include "database.h"

namespace quarvel {

namespace {

const char* const kTables[] = {
    compdb::kHomopProp, compdb::kMonomero, compdb::kHomopCte, compdb::kHomopGel,
    compdb::kHomopGlass, compdb::kCopCte, compdb::kSolv, compdb::kIniciadores,
    compdb::kCta, compdb::kCoCat, compdb::kEmuls, compdb::kImpurity,
};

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
    return {programFolder, QUARVEL_DATA_DIR};
}

std::optional<std::filesystem::path> FindComponentDb(const ComponentDbFolders& folders)
{
    for (const std::filesystem::path& folder : {folders.program, folders.installed}) {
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

std::optional<ComponentDb> ReadComponentDb(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    try {
        Database db = Database::OpenReadOnly(file.string());
        ComponentDb tables;
        for (const char* table : kTables)
            if (db.HasTable(table)) tables.Add(table, ReadTable(db, table));
        return tables;
    } catch (const DbError&) {
        return std::nullopt;
    }
}

std::optional<ComponentDb> ReadComponentDb(const ComponentDbFolders& folders)
{
    const std::optional<std::filesystem::path> file = FindComponentDb(folders);
    if (!file) return std::nullopt;
    return ReadComponentDb(*file);
}

}  // namespace quarvel
