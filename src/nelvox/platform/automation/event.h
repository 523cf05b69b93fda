#pragma once

#include "nelvox/platform/automation/object.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace nelvox {

/// A receiver's place in an `Event`; it stops receiving when this goes. It may outlive the event.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<void> receiver) : receiver_(std::move(receiver)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&&) noexcept = default;
    ~Subscription() = default;

    explicit operator bool() const noexcept { return receiver_ != nullptr; }
    void reset() noexcept { receiver_.reset(); }

private:
    std::shared_ptr<void> receiver_;
};

/// A failure that leaves a receiver has no caller to go to. It is handed to this function, if one is set.
void setUnhandledErrorHandler(std::function<void(const std::exception&)> handler);
void reportUnhandledError(const std::exception& error);

/// Something that happens to an object. Receivers run newest first, and share arguments that are
/// references. A receiver may subscribe, unsubscribe, or destroy the event's owner: one that has left is
/// not called, and one that joins waits for the next time. A failing receiver does not stop the others.
template <typename... Args>
class Event {
public:
    using Receiver = std::function<void(Args...)>;

    Subscription subscribe(Receiver receiver)
    {
        std::erase_if(receivers_, [](const auto& slot) { return slot.expired(); });
        auto slot = std::make_shared<Slot>(std::make_shared<Receiver>(std::move(receiver)));
        receivers_.insert(receivers_.begin(), slot);
        return Subscription(std::move(slot));
    }

    void raise(Args... args) const
    {
        for (const auto& slot : std::vector(receivers_)) {
            const Slot receiver = slot.expired() ? nullptr : *slot.lock();
            if (!receiver)
                continue;
            try {
                (*receiver)(args...);
            } catch (const std::exception& error) {
                reportUnhandledError(error);
            }
        }
    }

private:
    // A running receiver is kept alive apart from its slot, so that leaving takes effect at once, also
    // for events raised inside that receiver.
    using Slot = std::shared_ptr<Receiver>;

    std::vector<std::weak_ptr<Slot>> receivers_;
};

/// All that one object listens to.
class Subscriptions {
public:
    /// Calls `handler` on `receiver`, which is held alive until the call returns.
    template <typename... Args, typename Receiver, typename Handler>
    void add(Event<Args...>& event, Receiver& receiver, Handler handler)
    {
        add(event.subscribe([&receiver, handler](Args... args) {
            const auto alive = receiver.keepAlive();
            std::invoke(handler, receiver, args...);
        }));
    }

    void add(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }
    void clear() noexcept { subscriptions_.clear(); }
    [[nodiscard]] bool empty() const noexcept { return subscriptions_.empty(); }

private:
    std::vector<Subscription> subscriptions_;
};

} // namespace nelvox
