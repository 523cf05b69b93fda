#include "in_process.h"

#include "nelvox/core/commands.h"
#include "nelvox/core/text_helpers.h"

#include <optional>
#include <vector>

// An input is the parameter list of a command, as a title writes it after the verb. The engine's reader must
// read it as the format has it, and give back what it read once that is written again with every field in
// quotes; each field is then taken as the handlers take it: as text, a number, a truth value and a length.

namespace nelvox::fuzz {
namespace {

/// Positions in a list are 16-bit.
constexpr std::size_t longestList = 32767;

using Fields = std::vector<std::string>;

void useFields(const VariantCollection& fields)
{
    const Parameters parameters(fields);
    for (int index = 1; index <= parameters.Count(); ++index) {
        const Variant& field = parameters.Item(index);
        static_cast<void>(field.toText());
        static_cast<void>(skipOnError([&] { return field.toInt16(); }));
        static_cast<void>(skipOnError([&] { return field.isTrue(); }));
        static_cast<void>(skipOnError([&] { return parameters.pixels(index); }));
    }
}

Fields textsOf(const VariantCollection& fields)
{
    Fields texts;
    for (int index = 1; index <= fields.Count(); ++index)
        texts.push_back(fields.Item(index).toText());
    return texts;
}

std::optional<Fields> read(std::string_view list)
{
    const auto fields = skipOnError([&] { return SplitToCollection(list); });
    return fields ? std::optional(textsOf(*fields)) : std::nullopt;
}

std::string_view withoutBlanks(std::string_view text)
{
    while (text.starts_with(' '))
        text.remove_prefix(1);
    while (text.ends_with(' '))
        text.remove_suffix(1);
    return text;
}

std::string_view withoutLastCharacter(std::string_view text)
{
    // Back over the continuation bytes of a UTF-8 character, then its first byte.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.remove_suffix(1);
    if (!text.empty())
        text.remove_suffix(1);
    return text;
}

/// The format, field by field: a field in quotes ends at a quote directly followed by a comma, or with the
/// last character of the list; any other field ends at a comma. Blanks around a field are not part of it,
/// nor are those after the comma of a field without quotes. A quote alone cannot be read.
std::optional<Fields> expectedFields(std::string_view list)
{
    Fields fields;
    for (std::string_view rest = withoutBlanks(list); !rest.empty();) {
        std::string_view field;
        if (rest.front() == '"') {
            if (rest.size() == 1)
                return std::nullopt;
            const std::size_t close = rest.find("\",", 1);
            if (close == std::string_view::npos) {
                field = withoutLastCharacter(rest.substr(1));
                rest = {};
            } else {
                field = rest.substr(1, close - 1);
                rest.remove_prefix(close + 2);
            }
        } else {
            const std::size_t comma = rest.find(',');
            field = rest.substr(0, comma);
            rest =
                comma == std::string_view::npos ? std::string_view() : withoutBlanks(rest.substr(comma + 1));
        }
        fields.emplace_back(withoutBlanks(field));
    }
    return fields;
}

/// Every field in quotes, which a field holding a quote and a comma together cannot be.
std::optional<std::string> quoted(const Fields& fields)
{
    std::string list;
    for (const std::string& field : fields) {
        if (field.find("\",") != std::string::npos)
            return std::nullopt;
        list += (list.empty() ? "\"" : ",\"") + field + '"';
    }
    return list;
}

} // namespace
} // namespace nelvox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nelvox;
    using namespace nelvox::fuzz;
    const std::string list = fromTitleFile(data, size);
    const std::optional<Fields> fields = read(list);
    if (list.size() <= longestList && fields != expectedFields(list))
        fail("A parameter list that is not read as the format has it", list);
    if (!fields)
        return 0;

    if (const auto written = quoted(*fields);
        written && written->size() <= longestList && read(*written) != fields)
        fail("Fields that read otherwise once they are written in quotes", list);
    useFields(SplitToCollection(list));
    return 0;
}
