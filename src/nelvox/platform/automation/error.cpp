#include "nelvox/platform/automation/error.h"

#include <utility>

namespace nelvox {

namespace {

const char* usualText(ErrorCode code)
{
    switch (code) {
    case ErrorCode::InvalidArgument: return "Invalid argument";
    case ErrorCode::Overflow: return "Overflow";
    case ErrorCode::OutOfMemory: return "Out of memory";
    case ErrorCode::OutOfRange: return "Out of range";
    case ErrorCode::DivisionByZero: return "Division by zero";
    case ErrorCode::TypeMismatch: return "Type mismatch";
    case ErrorCode::FileNotFound: return "File not found";
    case ErrorCode::FileAccess: return "Cannot access file";
    case ErrorCode::PathNotFound: return "Path not found";
    case ErrorCode::ObjectNotSet: return "Object not set";
    case ErrorCode::InvalidUseOfNull: return "Missing value";
    case ErrorCode::ObjectRequired: return "Object required";
    case ErrorCode::CannotCreateObject: return "Cannot create object";
    case ErrorCode::NoSuchMember: return "No such member";
    case ErrorCode::DuplicateKey: return "Key already in use";
    case ErrorCode::InvalidPicture: return "Invalid picture";
    }
    return "Error";
}

} // namespace

Error::Error(ErrorCode code, const std::string& detail)
    : Error(static_cast<int>(code), usualText(code) + (detail.empty() ? "" : ": " + detail))
{}

Error::Error(int number, const std::string& description, std::string source)
    : std::runtime_error(description), number_(number), source_(std::move(source))
{}

} // namespace nelvox
