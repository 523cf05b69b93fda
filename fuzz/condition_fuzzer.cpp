#include "in_process.h"

#include "nelvox/core/condition.h"

// An input is a condition, as a button's toggle value or an option item's enabled condition gives it. It is
// evaluated against globals of every kind, and the result taken as a truth value, as its callers take it.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nelvox;
    using namespace nelvox::fuzz;
    static const Globals globals;
    const std::string expression = fromTitleFile(data, size);

    const Variant value = EvalCondition(expression, globals);
    static_cast<void>(skipOnError([&] { return value.isTrue(); }));
    static_cast<void>(skipOnError([&] { return value.toText(); }));

    // Without globals the same words give a value or an error. A value means that every word was a truth
    // value or an operator, and that no step failed: the engine's evaluation must have come to the same.
    const auto literal = skipOnError([&] { return cStack::Evaluate(expression); });
    if (literal && (literal->isEmpty() != value.isEmpty() || skipOnError([&] { return literal->toText(); }) !=
                                                                 skipOnError([&] { return value.toText(); })))
        fail("A condition of truth values that the engine evaluates otherwise", expression);
    return 0;
}
