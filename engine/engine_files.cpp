/*
 * Writes the six data files and the log of one engine call. open creates each file lazily at its
 * first write; because the used flag stays set, a reopen after CloseLog appends. put and the
 * closes record any failure in failed_, which CloseAll reports after closing everything; the
 * destructor calls CloseAll.
 */
#include "engine_files.h"

#include <charconv>
#include <cmath>

namespace ostrelle {

std::string FormatNumber(double v)
{
    char buf[64];
    if (v == 0) v = 0.0;  // no "-0" in the files
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    // Upper-case exponent marker, as the importer and older tools expect.
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

EngineFiles::EngineFiles(std::string folder) : folder_(std::move(folder))
{
    // The slash lets folder_ + name form a path, while an empty folder stays empty and gives the
    // bare name.
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

EngineFiles::~EngineFiles() { CloseAll(); }

std::FILE* EngineFiles::open(std::FILE*& f, bool& used, const std::string& name)
{
    if (f) return f;
    // A second open in the same call (after the log was closed) appends.
    f = std::fopen((folder_ + name).c_str(), used ? "ab" : "wb");
    used = true;
    if (!f) failed_ = true;
    return f;
}

bool EngineFiles::put(std::FILE* f, std::string_view text)
{
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
        failed_ = true;
        return false;
    }
    return true;
}

bool EngineFiles::WriteRecord(int file, const std::vector<double>& values)
{
    std::FILE* f = open(data_[file - 1], dataUsed_[file - 1], DataFileName(file));
    std::string text;
    text.reserve(values.size() * 26);
    for (double v : values) {
        text += FormatNumber(v);
        text += "\r\n";
    }
    // Also returns false when an earlier open or write failed, whereas WriteLogLine reports only
    // its own write.
    return put(f, text) && !failed_;
}

bool EngineFiles::WriteLogLine(std::string_view line)
{
    std::FILE* f = open(log_, logUsed_, kLogFileName);
    std::string text(line);
    text += "\r\n";
    return put(f, text);
}

void EngineFiles::CloseLog()
{
    if (log_ && std::fclose(log_) != 0) failed_ = true;
    log_ = nullptr;
}

bool EngineFiles::CloseAll()
{
    for (auto& f : data_) {
        if (f && std::fclose(f) != 0) failed_ = true;
        f = nullptr;
    }
    CloseLog();
    return !failed_;
}

}  // namespace ostrelle
