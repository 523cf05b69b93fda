#include "in_process.h"

#include "nelvox/core/commands.h"
#include "nelvox/core/text_helpers.h"
#include "nelvox/engine/orvane_interface.h"

// An input is the parameter list of a command, as a title writes it after the verb. Both readers of the
// format must agree, and each field is then taken as the handlers take it: as text, a number and a length.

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

bool sameFields(const VariantCollection& some, const VariantCollection& others)
{
    if (some.Count() != others.Count())
        return false;
    for (int index = 1; index <= some.Count(); ++index) {
        if (some.Item(index).toText() != others.Item(index).toText())
            return false;
    }
    return true;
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
    if (fields.has_value() != engineFields.has_value() || (fields && !sameFields(*fields, *engineFields)))
        fail("The engine reads a parameter list differently", list);
    if (fields)
        useFields(*fields);
    return 0;
}
