#pragma once

#include <string>
#include <utility>

namespace vantrel {

// What an expected failure of a core operation was, for the caller to report.
enum class ErrorCode {
    FileNotFound,
    ReadFailed,
    WriteFailed,
    BadFormat,
    TooLarge,
};

struct Error {
    ErrorCode code;
    std::string message;
};

inline Error MakeError(ErrorCode code, std::string message) {
    return Error{code, std::move(message)};
}

} // namespace vantrel
