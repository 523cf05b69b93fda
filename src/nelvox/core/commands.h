#pragma once

#include "nelvox/platform/automation/variant.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nelvox {

class CommandHandler : public virtual Object {
public:
    /// `values` is a parameter list, a `VariantArray`, a collection or Nothing. The answer is the verb's
    /// own result, and does not say whether it was handled.
    virtual bool DoCommand(std::string_view cmd, const Variant& values) = 0;
};

/// The host's handlers, keyed by verb. It owns them, so a handler has to be made with `std::make_shared`.
class CommandRegistry : public Object, public Collection<std::shared_ptr<CommandHandler>> {
public:
    /// A verb that is taken keeps its handler.
    void addFreeVerbs(CommandHandler& handler, std::initializer_list<std::string_view> verbs);
};

/// A leading "$" marks a result for the owner of a widget or hot key to read, not a command to run.
[[nodiscard]] inline bool isOwnerResult(std::string_view command)
{
    return command.starts_with('$');
}

/// What a dialog's result follows in such a command.
inline constexpr std::string_view dialogResultPrefix = "$DLG:";

/// A command's parameters, counted from 1. Having none at all (Nothing) differs from an empty list.
class Parameters {
public:
    Parameters(NothingValue = Nothing) {}
    Parameters(VariantCollection items) : items_(std::move(items)) {}

    [[nodiscard]] bool isNothing() const { return !items_; }

    /// These raise `ObjectNotSet` on Nothing; `Item` raises `OutOfRange` past the end.
    [[nodiscard]] int Count() const { return items().Count(); }
    [[nodiscard]] const Variant& Item(int index) const { return items().Item(index); }

    /// An item as a position or length.
    [[nodiscard]] int pixels(int index) const;

private:
    [[nodiscard]] const VariantCollection& items() const;

    std::optional<VariantCollection> items_;
};

[[nodiscard]] VariantCollection ArrayToCollection(const VariantArray& values);

enum class IfNothing { Accept, Refuse };

/// The parameters that a handler's `values` stand for. Values of any other type are refused, with a
/// message that names the handler's class.
[[nodiscard]] std::optional<Parameters> readParameters(std::string_view className, const Variant& values,
                                                       IfNothing ifNothing = IfNothing::Accept);

/// Shows the message for a verb that a handler does not know.
void reportUnhandledCommand(std::string_view className, std::string_view cmd);

} // namespace nelvox
