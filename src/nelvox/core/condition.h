#pragma once

#include "nelvox/core/globals.h"

#include <string_view>
#include <vector>

namespace nelvox {

/// The value of a condition: "AND", "OR", "NOT", truth values and names of globals, separated by single
/// blanks and applied strictly from left to right. It never fails; with no operand it is Empty.
[[nodiscard]] Variant EvalCondition(std::string_view expression, const GlobalSource& host);

class cStack {
public:
    void push(Variant value) { values_.push_back(std::move(value)); }
    /// Raises `OutOfRange` on an empty stack.
    Variant pop();
    [[nodiscard]] int Count() const { return static_cast<int>(values_.size()); }

    /// A condition without globals. Unlike `EvalCondition` it raises an error for whatever is wrong with it.
    [[nodiscard]] static Variant Evaluate(std::string_view expression);

private:
    std::vector<Variant> values_;
};

} // namespace nelvox
