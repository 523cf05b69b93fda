#include "nelvox/engine/command_dispatch.h"

#include "nelvox/platform/forms/message_box.h"
#include "nelvox/widgets/image_button.h"

namespace nelvox {

namespace {

/// Arguments are not split off, so a bracketed command that has any yields nothing that is a verb.
std::string_view verbOf(std::string_view command)
{
    if (!command.starts_with('['))
        return command;
    const std::string_view rest = command.substr(1);
    return rest.empty() ? rest : firstCharacters(rest, characterCount(rest) - 1);
}

} // namespace

void dispatchCommand(const WeakRef<CommandRegistry>& registry, const WeakRef<HostDisplayManager>& display,
                     const std::string& command, const Variant& values)
{
    const std::string_view verb = verbOf(command);
    const auto* entry = registry ? registry->find(verb) : nullptr;
    // The command may take its own handler out of the registry.
    if (const std::shared_ptr<CommandHandler> handler = entry ? *entry : nullptr)
        handler->DoCommand(verb, values);
    else
        display->DoCommand(host::proxyVerb, command.starts_with('[') ? command : "[" + command + "]");
}

std::string RectFromSpec(const WidgetList& displayList, const std::string& spec)
{
    if (spec.find(',') != std::string::npos)
        return spec;

    const auto button = displayList.findAs<UIButtonV2>(spec);
    if (!button) {
        MsgBox({"Expected x,y,w,h or object id, but recieved: " + spec});
        return {};
    }
    return std::to_string(button->Left()) + "," + std::to_string(button->Top()) + "," +
           std::to_string(button->width) + "," + std::to_string(button->height);
}

Variant ItemOrDefault(const Parameters& params, int index, const Variant& fallback)
{
    return index > params.Count() ? fallback : params.Item(index);
}

} // namespace nelvox
