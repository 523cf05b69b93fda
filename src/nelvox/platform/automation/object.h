#pragma once

#include "nelvox/platform/automation/error.h"

#include <concepts>
#include <cstddef>
#include <memory>

namespace nelvox {

/// Something with an identity: it can be held in a `Variant` and watched by a `WeakRef`.
/// Roles inherit it virtually, so an object that plays several roles is still one object.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// Hold the result across a call that may drop the object's last owner. It is empty for an object
    /// that no `shared_ptr` owns.
    [[nodiscard]] std::shared_ptr<Object> keepAlive() { return weak_from_this().lock(); }

private:
    template <typename T>
    friend class WeakRef;

    std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

/// Another owner for an object that was made with `std::make_shared`.
template <std::derived_from<Object> T>
[[nodiscard]] std::shared_ptr<T> share(T& object)
{
    auto owner = object.keepAlive();
    if (!owner)
        throw Error(ErrorCode::ObjectRequired, "the object must be made with std::make_shared");
    return {std::move(owner), &object};
}

/// A reference that does not own and never dangles: it is empty once its object is gone, however that
/// object was owned. Going through an empty one raises `ObjectNotSet`.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T& object) : object_(&object), lifetime_(static_cast<const Object&>(object).lifetime_) {}

    [[nodiscard]] T* get() const noexcept { return lifetime_.expired() ? nullptr : object_; }
    explicit operator bool() const noexcept { return get() != nullptr; }
    T* operator->() const { return &**this; }

    T& operator*() const
    {
        if (T* object = get())
            return *object;
        throw Error(ErrorCode::ObjectNotSet);
    }

    void reset() noexcept { *this = {}; }

private:
    T* object_ = nullptr;
    std::weak_ptr<const void> lifetime_;
};

} // namespace nelvox
