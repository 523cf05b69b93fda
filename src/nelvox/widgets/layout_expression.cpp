#include "nelvox/widgets/layout_expression.h"

#include "nelvox/core/engine_services.h"

namespace nelvox {
namespace {

int edge(std::optional<int> position, const std::string& word)
{
    if (!position)
        throw Error(ErrorCode::NoSuchMember, word);
    return *position;
}

} // namespace

int EvalLayoutValue(std::string_view expression, const WidgetOwner& owner, OtherWords otherWords)
{
    if (const auto number = parsePixels(expression))
        return *number;

    int result = 0;
    bool negated = false;
    const auto add = [&result](double term) { result = roundToPixels(result + term); };
    for (const std::string& token : split(expression, " ")) {
        const std::string word = lowerCase(token);
        if (const auto number = parseNumber(token))
            add(*number);
        else if (word == "right")
            add(edge(owner.layoutWidth(), word));
        else if (word == "bottom")
            add(edge(owner.layoutHeight(), word));
        else if (otherWords == OtherWords::Ignored)
            continue;
        else if (word == "not")
            negated = true;
        else
            result = roundToPixels(owner.libmgr().GetGlobal(token).toInteger());
    }
    if (negated)
        return result == 0 ? -1 : 0;
    return result;
}

} // namespace nelvox
