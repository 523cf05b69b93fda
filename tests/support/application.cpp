#include "support/application.h"

#include "nelvox/platform/forms/application.h"

#include <QString>

#include <cstdio>
#include <optional>

namespace nelvox::test {

namespace {

std::optional<Application> application;

/// The unseen screen warns of every window shape, which would bury a failing test's own output.
void printUnlessExpected(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

void requireApplication()
{
    qInstallMessageHandler(printUnlessExpected);
    if (!application)
        application.emplace("nelvox-tests");
}

void releaseApplication()
{
    application.reset();
}

} // namespace nelvox::test
