#include "data_files.h"

#include <charconv>
#include <cstdio>
#include <fstream>

namespace fakeengine {

std::string NumberText(double value)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

bool WriteDataFiles(const std::vector<TimeRecord>& records)
{
    for (int f = 1; f <= 6; ++f) {
        std::ofstream out("DATA" + std::to_string(f) + ".MWD", std::ios::binary | std::ios::trunc);
        for (const TimeRecord& r : records)
            for (double v : r.files[static_cast<std::size_t>(f - 1)]) out << NumberText(v) << "\r\n";
        out.close();
        if (!out) return false;
    }
    return true;
}

int Refuse(const char* engine, int status, const std::string& why)
{
    std::fprintf(stderr, "stand-in %s: status %d: %s\n", engine, status, why.c_str());
    return status;
}

}  // namespace fakeengine
