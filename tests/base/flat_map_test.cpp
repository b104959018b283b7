#include "base/flat_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

namespace velmora {
namespace {

// Keys that crowd one another (multiples of a power of two) and a table that
// has to grow several times: every key keeps its value, a key never filed
// is not found, and 0 (the empty slot's mark) is never found.
TEST(FlatMapTest, KeepsEveryKeyThroughGrowth) {
    FlatMap<std::uint64_t, int> map(4);
    std::map<std::uint64_t, int> expected;
    for (int i = 1; i <= 5000; ++i) {
        const std::uint64_t key = static_cast<std::uint64_t>(i) << 32;
        bool added = false;
        map.Emplace(key, &added) = i;
        EXPECT_TRUE(added) << i;
        expected[key] = i;
    }
    bool added = true;
    EXPECT_EQ(map.Emplace(std::uint64_t{7} << 32, &added), 7);  // an old key keeps its value
    EXPECT_FALSE(added);
    EXPECT_EQ(map.size(), expected.size());
    for (const auto& [key, value] : expected) {
        const int* found = map.Find(key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(*found, value);
    }
    EXPECT_EQ(map.Find(std::uint64_t{5001} << 32), nullptr);
    EXPECT_EQ(map.Find(1), nullptr);
    EXPECT_EQ(map.Find(0), nullptr);
}

}  // namespace
}  // namespace velmora
