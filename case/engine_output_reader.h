// Reading one engine output file "DATA1.MWD" .. "DATA6.MWD": one number per
// line, LF or CR LF line ends, read without regard to the user's locale.
#pragma once

#include <string>

#include "number_text.h"

namespace quarvel {

class EngineOutputFile {
public:
    // Loads folder + "DATA<file>.MWD" (folder "" = the current folder);
    // throws std::runtime_error naming the file when it cannot be read.
    EngineOutputFile(const std::string& folder, int file);

    const std::string& name() const { return name_; }
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Line number of the value read last.
    int line() const { return line_; }

    // Reads the next line as a number; false at the end of the file. Throws
    // std::runtime_error naming the file and line when it is not a number.
    bool Next(DecimalNumber& number);

private:
    std::string name_;
    std::string text_;
    std::size_t pos_ = 0;
    int line_ = 0;
};

}  // namespace quarvel
