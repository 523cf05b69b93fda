#include "in_process.h"

#include "nelvox/core/commands.h"
#include "nelvox/core/text_helpers.h"
#include "nelvox/engine/orvane_interface.h"

#include <vector>

// An input is the parameter list of a command, as a title writes it after the verb. Both readers of the
// format must agree, also with a plain split where there are no quotes, and each field is then taken as the
// handlers take it: as text, a number, a truth value and a length.

namespace nelvox::fuzz {
namespace {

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

std::vector<std::string> textsOf(const VariantCollection& fields)
{
    std::vector<std::string> texts;
    for (int index = 1; index <= fields.Count(); ++index)
        texts.push_back(fields.Item(index).toText());
    return texts;
}

/// Without quotes the format is simple: the fields between the commas, without the blanks around them. A
/// comma at the end adds no field, and a list of blanks has none.
std::vector<std::string> unquotedFields(std::string_view list)
{
    std::vector<std::string> fields;
    for (const std::string& field : split(list, ","))
        fields.emplace_back(trimBlanks(field));
    if (!fields.empty() && fields.back().empty())
        fields.pop_back();
    return fields;
}

} // namespace
} // namespace nelvox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nelvox;
    using namespace nelvox::fuzz;
    const std::string list = fromTitleFile(data, size);
    const auto fields = skipOnError([&] { return SplitToCollection(list); });
    const auto engineFields = skipOnError([&] { return OrvaneInterface::stringToCollection(list); });
    if (fields.has_value() != engineFields.has_value() ||
        (fields && textsOf(*fields) != textsOf(*engineFields)))
        fail("The engine reads a parameter list differently", list);

    constexpr std::size_t longestList = 32767;
    const bool simple = list.find('"') == std::string::npos && list.size() <= longestList;
    if (simple && (!fields || textsOf(*fields) != unquotedFields(list)))
        fail("A list without quotes that is not read as its commas cut it", list);
    if (fields)
        useFields(*fields);
    return 0;
}
