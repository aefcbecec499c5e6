// The seven files of one engine call, by bare name in a folder (the current
// folder by default): "DATA1.MWD" .. "DATA6.MWD" and "MWD.LOG". A file is
// created or truncated at its first write in the call, so a call that writes
// nothing to a file leaves its earlier content in place. Lines end in CR LF.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "ostrelle.h"

namespace ostrelle {

inline constexpr int kDataFiles = kDataFileCount;

// Shortest text that reads back to the same double, independent of locale.
std::string FormatNumber(double v);

class EngineFiles {
public:
    explicit EngineFiles(std::string folder = "");
    ~EngineFiles();
    EngineFiles(const EngineFiles&) = delete;
    EngineFiles& operator=(const EngineFiles&) = delete;

    static std::string DataFileName(int file) { return ostrelle::DataFileName(file); }

    // Appends the values, one line each, to data file 1..6. False on failure.
    bool WriteRecord(int file, const std::vector<double>& values);
    // Appends one line to the log. False on failure.
    bool WriteLogLine(std::string_view line);
    void CloseLog();
    // Closes every open file; false if any write or close failed.
    bool CloseAll();
    bool Failed() const { return failed_; }

private:
    std::FILE* open(std::FILE*& f, bool& used, const std::string& name);
    bool put(std::FILE* f, std::string_view text);

    std::string folder_;
    std::FILE* data_[kDataFiles] = {};
    bool dataUsed_[kDataFiles] = {};
    std::FILE* log_ = nullptr;
    bool logUsed_ = false;
    bool failed_ = false;
};

}  // namespace ostrelle
