#include "in_process.h"

#include "nelvox/core/condition.h"
#include "nelvox/platform/automation/conversions.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An input is a condition, as a button's toggle value or an option item's enabled condition gives it. It is
// evaluated against globals of every kind, and the result taken as a truth value, as its callers take it.
//
// A small model of the target's own says what a condition comes to, as the format has it: words between
// single blanks, "AND", "OR" and "NOT" waiting for the operand that follows them, and then applied, the last
// one first, to it and to the value before it. A condition that the model evaluates with the globals must
// come to the model's value. Without globals every word must be a truth value, and the engine must fail where
// the model does, and otherwise come to its value.

namespace nelvox::fuzz {
namespace {

/// A value of the model: True and False, a whole number, Null, or Empty.
struct Value {
    enum class Kind { Truth, Number, Null, Empty };
    Kind kind = Kind::Empty;
    std::int32_t bits = 0;

    friend bool operator==(const Value&, const Value&) = default;
};

constexpr Value truth(bool value)
{
    return {Value::Kind::Truth, value ? -1 : 0};
}

constexpr Value number(std::int32_t value)
{
    return {Value::Kind::Number, value};
}

constexpr Value null{Value::Kind::Null, 0};
constexpr Value empty{Value::Kind::Empty, 0};

/// What the model makes of a global, or nothing for one that it cannot take part in logic.
std::optional<Value> modelled(const Variant& value)
{
    if (value.isEmpty())
        return empty;
    if (value.isNull())
        return null;
    if (const auto* held = value.getIf<bool>())
        return truth(*held);
    if (const auto* held = value.getIf<std::int32_t>())
        return number(*held);
    if (const auto* held = value.getIf<double>()) {
        // Rounded half to even, within 32 bits.
        const double rounded = std::nearbyint(*held);
        if (std::isfinite(rounded) && rounded >= INT32_MIN && rounded <= INT32_MAX)
            return number(static_cast<std::int32_t>(rounded));
        return std::nullopt;
    }
    if (const auto* held = value.getIf<std::string>()) {
        // A text takes part as the truth value that it spells.
        if (const auto spelt = parseBoolean(*held))
            return truth(*spelt);
    }
    return std::nullopt;
}

/// Null AND False is False, Null OR True is True; otherwise Null wins. Two truth values give a truth value,
/// and anything else gives the bits of both as whole numbers, where Empty is 0.
Value combined(const Value& first, const Value& second, bool isAnd)
{
    const std::int32_t deciding = isAnd ? 0 : -1;
    if (first.kind == Value::Kind::Null || second.kind == Value::Kind::Null) {
        const Value& other = first.kind == Value::Kind::Null ? second : first;
        return other.kind != Value::Kind::Null && other.bits == deciding ? other : null;
    }
    const std::int32_t bits = isAnd ? (first.bits & second.bits) : (first.bits | second.bits);
    if (first.kind == Value::Kind::Truth && second.kind == Value::Kind::Truth)
        return truth(bits != 0);
    return number(bits);
}

Value negated(const Value& value)
{
    switch (value.kind) {
    case Value::Kind::Null: return null;
    case Value::Kind::Truth: return truth(value.bits == 0);
    default: return number(~value.bits);
    }
}

std::optional<Value> literalOrGlobal(const std::string& word, const GlobalSource* globals)
{
    if (const auto literal = parseBoolean(word))
        return truth(*literal);
    if (globals == nullptr)
        return std::nullopt;
    return modelled(globals->GetGlobal(word));
}

/// The words between single blanks: none in an empty text, and an empty word beside each extra blank.
std::vector<std::string> wordsOf(std::string_view expression)
{
    std::vector<std::string> words;
    if (expression.empty())
        return words;
    for (std::size_t start = 0;;) {
        const std::size_t blank = expression.find(' ', start);
        if (blank == std::string_view::npos) {
            words.emplace_back(expression.substr(start));
            return words;
        }
        words.emplace_back(expression.substr(start, blank - start));
        start = blank + 1;
    }
}

/// The condition's value, or nothing if some step of it fails or is beyond the model.
std::optional<Value> modelValue(std::string_view expression, const GlobalSource* globals)
{
    std::vector<Value> values;
    std::vector<std::string> waiting;
    for (const std::string& word : wordsOf(expression)) {
        if (word == "AND" || word == "OR" || word == "NOT") {
            waiting.push_back(word);
            continue;
        }
        const auto operand = literalOrGlobal(word, globals);
        if (!operand)
            return std::nullopt;
        values.push_back(*operand);
        for (; !waiting.empty(); waiting.pop_back()) {
            const Value last = values.back();
            values.pop_back();
            if (waiting.back() == "NOT") {
                values.push_back(negated(last));
                continue;
            }
            if (values.empty())
                return std::nullopt; // Nothing before it.
            values.back() = combined(last, values.back(), waiting.back() == "AND");
        }
    }
    // Without globals, a condition without an operand fails; with them, it is Empty.
    if (values.empty())
        return globals ? std::optional(empty) : std::nullopt;
    return values.back();
}

} // namespace
} // namespace nelvox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nelvox;
    using namespace nelvox::fuzz;
    static const Globals globals;
    const std::string expression = fromTitleFile(data, size);

    const Variant value = EvalCondition(expression, globals);
    static_cast<void>(skipOnError([&] { return value.isTrue(); }));
    static_cast<void>(skipOnError([&] { return value.toText(); }));

    if (const auto expected = modelValue(expression, &globals); expected && modelled(value) != expected)
        fail("A condition that the engine evaluates otherwise than the model", expression);

    // Without globals, each word must be a truth value, and a failed step raises an error.
    const auto literal = skipOnError([&] { return cStack::Evaluate(expression); });
    const auto expected = modelValue(expression, nullptr);
    if (literal.has_value() != expected.has_value() || (literal && modelled(*literal) != expected))
        fail("A condition of truth values that the engine evaluates otherwise than the model", expression);
    return 0;
}
