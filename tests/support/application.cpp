#include "support/application.h"

#include "nelvox/platform/forms/application.h"

#include <optional>

namespace nelvox::test {

namespace {

std::optional<Application> application;

} // namespace

void requireApplication()
{
    if (!application)
        application.emplace("nelvox-tests");
}

void releaseApplication()
{
    application.reset();
}

} // namespace nelvox::test
