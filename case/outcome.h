// Result of an operation on a file: success, or the message that tells the
// user what failed.
#pragma once

#include <string>
#include <utility>

namespace quarvel {

class Outcome {
public:
    static Outcome Ok() { return Outcome(); }
    static Outcome Failed(std::string message) { return Outcome(std::move(message)); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& message() const { return message_; }

private:
    Outcome() = default;
    explicit Outcome(std::string message) : failed_(true), message_(std::move(message)) {}

    bool failed_ = false;
    std::string message_;
};

}  // namespace quarvel
