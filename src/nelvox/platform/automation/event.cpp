#include "nelvox/platform/automation/event.h"

namespace nelvox {

namespace {

std::function<void(const std::exception&)> unhandledErrorHandler;

} // namespace

void setUnhandledErrorHandler(std::function<void(const std::exception&)> handler)
{
    unhandledErrorHandler = std::move(handler);
}

void reportUnhandledError(const std::exception& error)
{
    if (unhandledErrorHandler)
        unhandledErrorHandler(error);
}

} // namespace nelvox
