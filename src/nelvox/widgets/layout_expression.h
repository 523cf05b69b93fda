#pragma once

#include "nelvox/core/widget_owner.h"

#include <string_view>

namespace nelvox {

/// What a layout expression makes of a word other than "right" and "bottom".
enum class OtherWords {
    Ignored,
    /// "not" turns the result into -1 if it is 0, else into 0. Any other word, also the empty one between
    /// two blanks, names a global whose value replaces the sum so far.
    NameGlobals,
};

/// A number, or the sum of blank-separated numbers and words, such as "right -80". Raises an error for an
/// edge that the owner does not have, and for a global that is no number.
[[nodiscard]] int EvalLayoutValue(std::string_view expression, const WidgetOwner& owner,
                                  OtherWords otherWords);

} // namespace nelvox
