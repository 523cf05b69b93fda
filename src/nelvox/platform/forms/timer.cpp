#include "nelvox/platform/forms/timer.h"

#include <QTimer>

#include <algorithm>
#include <limits>
#include <utility>

namespace nelvox {

using std::chrono::milliseconds;

struct Timer::Peer {
    QTimer timer;
    milliseconds interval{0};
    bool enabled = true;

    void restart()
    {
        if (enabled && interval.count() > 0)
            timer.start(std::min(interval, milliseconds(std::numeric_limits<int>::max())));
        else
            timer.stop();
    }
};

Timer::Timer() : peer_(std::make_unique<Peer>())
{
    peer_->timer.setTimerType(Qt::PreciseTimer);
    peer_->timer.callOnTimeout([this] { Tick.raise(); });
}

Timer::~Timer() = default;

milliseconds Timer::Interval() const
{
    return peer_->interval;
}

void Timer::setInterval(milliseconds interval)
{
    peer_->interval = interval;
    peer_->restart();
}

bool Timer::Enabled() const
{
    return peer_->enabled;
}

void Timer::setEnabled(bool enabled)
{
    if (std::exchange(peer_->enabled, enabled) != enabled)
        peer_->restart();
}

} // namespace nelvox
