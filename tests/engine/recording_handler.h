#pragma once

#include "nelvox/core/commands.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nelvox::test {

/// A host's handler, which writes each command down as "verb(values)".
class RecordingHandler : public CommandHandler {
public:
    static std::shared_ptr<RecordingHandler> of(CommandRegistry& registry,
                                                std::initializer_list<std::string_view> verbs)
    {
        auto handler = std::make_shared<RecordingHandler>();
        registry.addFreeVerbs(*handler, verbs);
        return handler;
    }

    bool DoCommand(std::string_view cmd, const Variant& values) override
    {
        if (onCommand)
            onCommand();
        calls.push_back(std::string(cmd) + "(" + textOf(values) + ")");
        return true;
    }

    std::vector<std::string> calls;
    std::function<void()> onCommand;

private:
    static std::string textOf(const Variant& value)
    {
        if (value.isNull() || value.isNothing())
            return value.isNull() ? "Null" : "Nothing";
        if (!value.collection())
            return value.toText();

        std::string text;
        for (const Variant& item : *value.collection())
            text += (text.empty() ? "" : " ") + textOf(item);
        return text;
    }
};

} // namespace nelvox::test
