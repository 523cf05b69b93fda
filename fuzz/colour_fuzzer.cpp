#include "in_process.h"

#include "nelvox/core/layout_values.h"
#include "nelvox/platform/automation/text.h"

#include <algorithm>
#include <optional>

// An input is a colour, as layout attributes and globals give it.

namespace nelvox::fuzz {
namespace {

/// The colour of three components written in plain digits, each of which counts as 255 at most; none for
/// any other text.
std::optional<Color> plainComponents(std::string_view text)
{
    constexpr std::size_t longestComponent = 4;
    const std::vector<std::string> fields = split(text, ",");
    if (fields.size() != 3)
        return std::nullopt;

    Color color = 0;
    int shift = 0;
    for (const std::string& field : fields) {
        if (field.empty() || field.size() > longestComponent ||
            !std::ranges::all_of(field, [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        color |= std::min(std::stoi(field), 255) << shift;
        shift += 8;
    }
    return color;
}

} // namespace
} // namespace nelvox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nelvox;
    using namespace nelvox::fuzz;
    const std::string text = fromTitleFile(data, size);
    const auto color = skipOnError([&] { return ParseColor(text); });

    // Red, green and blue are each held within a byte, and none is negative.
    constexpr Color white = 0xFFFFFF;
    if (color && text.find(',') != std::string::npos && (*color < 0 || *color > white))
        fail("A colour beyond blue, green and red", text);
    if (const auto expected = plainComponents(text); expected && color != expected)
        fail("Three components that give another colour", text);
    return 0;
}
