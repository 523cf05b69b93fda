#include "nelvox/core/commands.h"

#include "nelvox/core/text_helpers.h"
#include "nelvox/platform/automation/conversions.h"
#include "nelvox/platform/forms/message_box.h"

namespace nelvox {

void CommandRegistry::addFreeVerbs(CommandHandler& handler, std::initializer_list<std::string_view> verbs)
{
    for (const std::string_view verb : verbs)
        tryAdd(share(handler), verb);
}

int Parameters::pixels(int index) const
{
    return roundToPixels(Item(index).toInteger());
}

const VariantCollection& Parameters::items() const
{
    if (!items_)
        throw Error(ErrorCode::ObjectNotSet, "the command has no parameters");
    return *items_;
}

VariantCollection ArrayToCollection(const VariantArray& values)
{
    VariantCollection items;
    for (const Variant& value : values)
        items.Add(value);
    return items;
}

std::optional<Parameters> readParameters(std::string_view className, const Variant& values,
                                         IfNothing ifNothing)
{
    if (const auto* list = values.getIf<std::string>())
        return SplitToCollection(*list);
    if (const auto* array = values.getIf<VariantArray>())
        return ArrayToCollection(*array);
    if (const auto collection = values.collection())
        return *collection;
    if (values.isNothing() && ifNothing == IfNothing::Accept)
        return Parameters(Nothing);

    MsgBox({"invalid params sent to " + std::string(className) + "_DoCommand"});
    return std::nullopt;
}

void reportUnhandledCommand(std::string_view className, std::string_view cmd)
{
    MsgBox({"Command '" + std::string(cmd) + "' not handled by " + std::string(className)});
}

} // namespace nelvox
