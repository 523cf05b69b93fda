#pragma once

#include "nelvox/core/globals.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// What the targets share that call a reader directly, with no player around it.
namespace nelvox::fuzz {

/// The bytes of an input, as a title file holds them.
[[nodiscard]] inline std::string_view asText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

/// The text of an input that stands for a title's file, which the engine reads as Windows-1252.
[[nodiscard]] std::string fromTitleFile(const std::uint8_t* data, std::size_t size);

/// Named globals of every kind that a title's values meet: truth values, numbers, text, Null and Empty.
class Globals : public GlobalSource {
public:
    Globals();

    [[nodiscard]] Variant GetGlobal(std::string_view name) const override;
    void set(std::string_view name, Variant value);

private:
    std::map<std::string, Variant, std::less<>> values_;
};

/// Makes the process's one application, on a screen that nobody sees, for targets that set text. Call it
/// from each input: only the first call does anything.
void requireFonts();

/// A plain decimal number, such as "-12", of at most `longest` characters, as the models of the formats read
/// one; nothing for any other text, and for no text.
[[nodiscard]] std::optional<int> plainDecimal(const std::optional<std::string>& text, std::size_t longest);

/// Stops the run with a message, for a result that breaks what the format promises.
[[noreturn]] void fail(std::string_view what, std::string_view input);

} // namespace nelvox::fuzz
