#pragma once

#include "nelvox/platform/automation/event.h"

#include <chrono>
#include <memory>

namespace nelvox {

/// Ticks while it is enabled and has an interval. It starts enabled, with none.
class Timer {
public:
    Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    [[nodiscard]] std::chrono::milliseconds Interval() const;
    void setInterval(std::chrono::milliseconds interval);
    [[nodiscard]] bool Enabled() const;
    void setEnabled(bool enabled);

    Event<> Tick;

private:
    struct Peer;
    std::unique_ptr<Peer> peer_;
};

} // namespace nelvox
