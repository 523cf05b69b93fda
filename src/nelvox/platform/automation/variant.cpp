#include "nelvox/platform/automation/variant.h"

#include "nelvox/platform/automation/conversions.h"

#include <functional>

namespace nelvox {

namespace {

constexpr std::int32_t allBits = -1;

Error conversionError(const Variant& value)
{
    if (value.isNull())
        return Error(ErrorCode::InvalidUseOfNull);
    const auto* text = value.getIf<std::string>();
    return Error(ErrorCode::TypeMismatch, text ? '"' + *text + '"' : "");
}

/// A text takes part in logic as the truth value that it spells.
Variant logicOperand(const Variant& value)
{
    return value.getIf<std::string>() ? Variant(value.toBoolean()) : value;
}

/// `deciding` is the operand that fixes the result whatever the other one is.
template <typename Operation>
Variant combine(const Variant& a, const Variant& b, Operation operation, std::int32_t deciding)
{
    if (a.isNull() || b.isNull()) {
        const Variant& other = a.isNull() ? b : a;
        return !other.isNull() && other.toInteger() == deciding ? other : Null;
    }
    const std::int32_t bits = operation(a.toInteger(), b.toInteger());
    return a.getIf<bool>() && b.getIf<bool>() ? Variant(bits != 0) : Variant(bits);
}

} // namespace

Variant::Variant(VariantCollection collection)
    : value_(std::make_shared<VariantCollection>(std::move(collection)))
{}

Variant::Variant(std::shared_ptr<VariantCollection> collection) : value_(Nothing)
{
    if (collection)
        value_ = std::move(collection);
}

std::shared_ptr<VariantCollection> Variant::collection() const
{
    const auto* held = getIf<std::shared_ptr<VariantCollection>>();
    return held ? *held : nullptr;
}

std::string Variant::toText() const
{
    if (isEmpty())
        return {};
    if (const auto* text = getIf<std::string>())
        return *text;
    if (const auto* truth = getIf<bool>())
        return *truth ? "True" : "False";
    return numberText(toNumber());
}

double Variant::toNumber() const
{
    if (isEmpty())
        return 0;
    if (const auto* truth = getIf<bool>())
        return *truth ? allBits : 0;
    if (const auto* integer = getIf<std::int32_t>())
        return *integer;
    if (const auto* number = getIf<double>())
        return *number;
    if (const auto* text = getIf<std::string>()) {
        if (const auto number = parseNumber(*text))
            return *number;
    }
    throw conversionError(*this);
}

std::int32_t Variant::toInteger() const
{
    return roundToInteger(toNumber());
}

std::int16_t Variant::toInt16() const
{
    return roundToInt16(toNumber());
}

bool Variant::toBoolean() const
{
    if (const auto* text = getIf<std::string>()) {
        if (const auto truth = parseBoolean(*text))
            return *truth;
    }
    return toNumber() != 0;
}

bool Variant::isTrue() const
{
    return skipOnError([this] { return toBoolean(); }).value_or(false);
}

Variant variantAnd(const Variant& a, const Variant& b)
{
    return combine(logicOperand(a), logicOperand(b), std::bit_and{}, 0);
}

Variant variantOr(const Variant& a, const Variant& b)
{
    return combine(logicOperand(a), logicOperand(b), std::bit_or{}, allBits);
}

Variant variantNot(const Variant& a)
{
    const Variant operand = logicOperand(a);
    if (operand.isNull())
        return Null;
    if (const auto* truth = operand.getIf<bool>())
        return !*truth;
    return ~operand.toInteger();
}

} // namespace nelvox
