// The six output files of an engine run, "DATA1.MWD" .. "DATA6.MWD", written
// into the current folder: one number per line, CR LF line ends, "." as the
// decimal point whatever the locale.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace fakeengine {

// One output time: the values of DATA1..DATA6 in line order.
struct TimeRecord {
    std::array<std::vector<double>, 6> files;
    void Add(int file, double value) { files[static_cast<std::size_t>(file - 1)].push_back(value); }
};

// Shortest text that reads back to the value, exponent as "E".
std::string NumberText(double value);

// False when a file cannot be written completely.
bool WriteDataFiles(const std::vector<TimeRecord>& records);

// Reports a failed check of a stand-in engine on stderr and returns status.
int Refuse(const char* engine, int status, const std::string& why);

}  // namespace fakeengine
