// Builds the component property database from its SQL text:
//   quarvel_component_db <database.sql> <Quarvel.bdd>
// The file is written beside the target and renamed over it only when the
// whole script has run, so a failed build leaves no half-filled database.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return static_cast<bool>(in) || in.eof();
}

bool RunScript(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::cerr << "Cannot create " << path << ": " << (db ? sqlite3_errmsg(db) : "out of memory") << '\n';
        sqlite3_close(db);
        return false;
    }
    char* error = nullptr;
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok) std::cerr << "The script fails: " << (error ? error : "unknown error") << '\n';
    sqlite3_free(error);
    return sqlite3_close(db) == SQLITE_OK && ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: quarvel_component_db <database.sql> <Quarvel.bdd>\n";
        return 2;
    }
    std::string sql;
    if (!ReadText(argv[1], sql)) {
        std::cerr << "Cannot read " << argv[1] << '\n';
        return 1;
    }
    const std::filesystem::path target = argv[2];
    const std::filesystem::path building = target.string() + ".new";
    std::error_code ec;
    std::filesystem::remove(building, ec);
    if (!RunScript(building.string(), sql)) {
        std::filesystem::remove(building, ec);
        return 1;
    }
    std::filesystem::rename(building, target, ec);
    if (ec) {
        std::cerr << "Cannot write " << target.string() << ": " << ec.message() << '\n';
        std::filesystem::remove(building, ec);
        return 1;
    }
    return 0;
}
