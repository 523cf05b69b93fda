#include "support/application.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

// Fontconfig never frees its configuration.
extern "C" const char* __lsan_default_suppressions() // NOLINT(bugprone-reserved-identifier)
{
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv)
{
    const nelvox::test::Sandbox sandbox;
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    nelvox::test::releaseApplication();
    return result;
}
