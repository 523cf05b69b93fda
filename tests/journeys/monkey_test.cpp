#include "journeys/monkey.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace nelvox::test {
namespace {

int setting(const char* variable, int fallback)
{
    const char* value = std::getenv(variable);
    return value ? std::stoi(value) : fallback;
}

// For a long run:
//     MONKEY_SEED=7 MONKEY_EVENTS=50000 build/sanitize/bin/journeys-tests --gtest_filter='Monkey.*'
TEST(Monkey, NeitherBreaksThePlayerNorGetsStuck)
{
    Monkey monkey(setting("MONKEY_SEED", 1));

    monkey.play(setting("MONKEY_EVENTS", 1000));

    EXPECT_THAT(monkey.visited(), testing::SizeIs(testing::Ge(10))) << "it has not got around";
}

} // namespace
} // namespace nelvox::test
