#pragma once

#include "nelvox/platform/automation/collection.h"
#include "nelvox/platform/automation/object.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nelvox {

/// Never given a value.
inline constexpr struct EmptyValue {
} Empty;
/// Known to have no value, as an absent attribute.
inline constexpr struct NullValue {
} Null;
/// A reference to no object.
inline constexpr struct NothingValue {
} Nothing;

class Variant;
using VariantArray = std::vector<Variant>;
using StringArray = std::vector<std::string>;
using VariantCollection = Collection<Variant>;

/// A value whose type is known only at run time: a global, a command parameter, a condition operand.
/// Copies share a collection or an object, and duplicate everything else.
class Variant {
public:
    Variant() = default;
    Variant(EmptyValue) {}
    Variant(NullValue) : value_(Null) {}
    Variant(NothingValue) : value_(Nothing) {}
    /// A template, so that a pointer cannot slip in as a truth value.
    Variant(std::same_as<bool> auto value) : value_(value) {}
    Variant(std::int32_t value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(std::string text) : value_(std::move(text)) {}
    Variant(std::string_view text) : value_(std::string(text)) {}
    Variant(const char* text) : value_(std::string(text)) {}
    Variant(VariantArray array) : value_(std::move(array)) {}
    Variant(StringArray array) : value_(std::move(array)) {}
    Variant(VariantCollection collection);
    Variant(std::shared_ptr<VariantCollection> collection);

    template <std::derived_from<Object> T>
    Variant(std::shared_ptr<T> object) : value_(Nothing)
    {
        if (object)
            value_ = std::shared_ptr<Object>(std::move(object));
    }

    [[nodiscard]] bool isEmpty() const noexcept { return getIf<EmptyValue>() != nullptr; }
    [[nodiscard]] bool isNull() const noexcept { return getIf<NullValue>() != nullptr; }
    [[nodiscard]] bool isNothing() const noexcept { return getIf<NothingValue>() != nullptr; }

    /// The value if it has exactly that type: `bool`, `std::int32_t`, `double`, `std::string`,
    /// `VariantArray` or `StringArray`.
    template <typename T>
    [[nodiscard]] const T* getIf() const noexcept
    {
        return std::get_if<T>(&value_);
    }

    /// Null unless the value is a collection.
    [[nodiscard]] std::shared_ptr<VariantCollection> collection() const;

    /// Null unless the value is an object of that class.
    template <typename T = Object>
    [[nodiscard]] std::shared_ptr<T> object() const
    {
        const auto* held = getIf<std::shared_ptr<Object>>();
        return held ? std::dynamic_pointer_cast<T>(*held) : nullptr;
    }

    /// Empty converts to "", 0 and false; true to "True" and -1. A value that does not convert raises
    /// `TypeMismatch`, `InvalidUseOfNull` or `Overflow`.
    [[nodiscard]] std::string toText() const;
    [[nodiscard]] double toNumber() const;
    [[nodiscard]] std::int32_t toInteger() const;
    [[nodiscard]] std::int16_t toInt16() const;
    [[nodiscard]] bool toBoolean() const;

    /// As `toBoolean`, but a value that does not convert is not true.
    [[nodiscard]] bool isTrue() const;

private:
    std::variant<EmptyValue, NullValue, NothingValue, bool, std::int32_t, double, std::string, VariantArray,
                 StringArray, std::shared_ptr<VariantCollection>, std::shared_ptr<Object>>
        value_;
};

/// Logical on truth values and bit by bit on numbers. Null stays Null unless the other operand decides.
[[nodiscard]] Variant variantAnd(const Variant& a, const Variant& b);
[[nodiscard]] Variant variantOr(const Variant& a, const Variant& b);
[[nodiscard]] Variant variantNot(const Variant& a);

} // namespace nelvox
