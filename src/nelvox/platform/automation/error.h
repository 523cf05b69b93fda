#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace nelvox {

/// The numbers of the common failures. Trace lines and message boxes show them.
enum class ErrorCode {
    InvalidArgument = 5,
    Overflow = 6,
    OutOfMemory = 7,
    OutOfRange = 9,
    DivisionByZero = 11,
    TypeMismatch = 13,
    FileNotFound = 53,
    FileAccess = 75,
    PathNotFound = 76,
    ObjectNotSet = 91,
    InvalidUseOfNull = 94,
    ObjectRequired = 424,
    CannotCreateObject = 429,
    NoSuchMember = 438,
    DuplicateKey = 457,
    InvalidPicture = 481,
};

/// The one kind of failure that the engine raises.
class Error : public std::runtime_error {
public:
    /// Described by the code's usual text, followed by `detail` (a file, key or attribute name) if given.
    explicit Error(ErrorCode code, const std::string& detail = {});
    Error(int number, const std::string& description, std::string source = {});

    [[nodiscard]] int number() const noexcept { return number_; }
    [[nodiscard]] std::string description() const { return what(); }
    [[nodiscard]] const std::string& source() const noexcept { return source_; }

private:
    int number_;
    std::string source_;
};

/// Runs a step that may fail, and goes on if it does.
/// Answers whether it succeeded or, for a step with a result, that result if it succeeded.
template <typename Step>
auto skipOnError(Step&& step)
{
    using Result = std::remove_cvref_t<std::invoke_result_t<Step>>;
    if constexpr (std::is_void_v<Result>) {
        try {
            step();
            return true;
        } catch (const Error&) {
            return false;
        }
    } else {
        try {
            return std::optional<Result>(step());
        } catch (const Error&) {
            return std::optional<Result>();
        }
    }
}

} // namespace nelvox
