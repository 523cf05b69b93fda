#include "nelvox/core/condition.h"

#include "nelvox/platform/automation/conversions.h"

namespace nelvox {

namespace {

/// Operators wait on their stack until an operand arrives; that is what binds "NOT" to what follows it.
class Evaluation {
public:
    template <typename ReadOperand>
    void take(const std::string& word, ReadOperand readOperand)
    {
        if (word == "AND" || word == "OR" || word == "NOT") {
            operators_.push(word);
            return;
        }
        operands_.push(readOperand(word));
        while (operators_.Count() > 0)
            apply(operators_.pop().toText());
    }

    Variant result() { return operands_.pop(); }

private:
    void apply(const std::string& operation)
    {
        const Variant top = operands_.pop();
        if (operation == "NOT")
            operands_.push(variantNot(top));
        else
            operands_.push((operation == "AND" ? variantAnd : variantOr)(top, operands_.pop()));
    }

    cStack operators_;
    cStack operands_;
};

} // namespace

Variant EvalCondition(std::string_view expression, const GlobalSource& host)
{
    const auto literalOrGlobal = [&](const std::string& word) {
        const auto literal = parseBoolean(word);
        return literal ? Variant(*literal) : host.GetGlobal(word);
    };

    Evaluation evaluation;
    for (const std::string& word : split(expression, " "))
        skipOnError([&] { evaluation.take(word, literalOrGlobal); });
    return skipOnError([&] { return evaluation.result(); }).value_or(Empty);
}

Variant cStack::pop()
{
    if (values_.empty())
        throw Error(ErrorCode::OutOfRange, "the stack is empty");
    Variant top = std::move(values_.back());
    values_.pop_back();
    return top;
}

Variant cStack::Evaluate(std::string_view expression)
{
    Evaluation evaluation;
    for (const std::string& word : split(expression, " "))
        evaluation.take(word, [](const Variant& literal) { return literal.toBoolean(); });
    return evaluation.result();
}

} // namespace nelvox
