#include "nelvox/platform/automation/collection.h"

#include "support/failure.h"

#include <gmock/gmock.h>

namespace nelvox::test {
namespace {

using testing::ElementsAre;

TEST(Collection, KeysMatchInAnyCaseAndKeepTheirFirstItem)
{
    Collection<int> numbers;
    numbers.Add(1, "Café");

    EXPECT_EQ(numbers.Item("CAFÉ"), 1);
    EXPECT_FALSE(numbers.tryAdd(2, "café"));
    EXPECT_EQ(failureOf([&] { numbers.Add(3, "cAFÉ"); }), ErrorCode::DuplicateKey);
    EXPECT_THAT(std::vector(numbers.begin(), numbers.end()), ElementsAre(1));
}

TEST(Collection, KeysAndIndexesFollowTheirItemsThroughRemovals)
{
    Collection<int> numbers{1};
    numbers.Add(2, "two");
    numbers.Add(3);
    numbers.Add(4, "four");
    numbers.Add(5, "five");

    numbers.Remove(1);
    numbers.removeIf([](int number) { return number == 2 || number == 4; });

    EXPECT_EQ(numbers.Item(1), 3);
    EXPECT_EQ(numbers.Item("five"), 5);
    EXPECT_TRUE(numbers.tryAdd(6, "two"));
    EXPECT_EQ(failureOf([&] { numbers.Remove("four"); }), ErrorCode::InvalidArgument);
    EXPECT_EQ(failureOf([&] { return numbers.Item(0); }), ErrorCode::OutOfRange);
    EXPECT_EQ(failureOf([&] { return numbers.Item(4); }), ErrorCode::OutOfRange);
}

} // namespace
} // namespace nelvox::test
