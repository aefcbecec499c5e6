#include "engine_output_reader.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "file_paths.h"
#include "ostrelle.h"

namespace quarvel {

EngineOutputFile::EngineOutputFile(const std::string& folder, int file)
    : name_(ostrelle::DataFileName(file))
{
    const std::string path = JoinPath(folder, name_);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("The engine output file " + name_ + " cannot be opened (" + path + ").");
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) throw std::runtime_error("The engine output file " + name_ + " cannot be read.");
    text_ = std::move(content).str();
}

bool EngineOutputFile::Next(DecimalNumber& number)
{
    if (AtEnd()) return false;
    auto end = text_.find('\n', pos_);
    if (end == std::string::npos) end = text_.size();
    std::string_view line(text_.data() + pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end + 1;
    ++line_;
    if (!ParseDecimal(line, number) || !ToDouble(number))
        throw std::runtime_error("Line " + std::to_string(line_) + " of " + name_ + " is not a number: \"" +
                                 std::string(line.substr(0, 40)) + "\".");
    return true;
}

}  // namespace quarvel
