// The small calendar values. Their tables and conversions are checked where
// they are defined, at compile time; these cases cover what runs: reading a
// name back into its value, the names of a set, and the sixty pairs against
// the pair table of the data.

#include "calendar/stem_branch.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../support/built_data.h"
#include "bazi/lookups.h"

namespace velmora::calendar {
namespace {

TEST(StemBranch, NamesReadBackIntoTheirValues) {
    for (int i = 0; i < 10; ++i) EXPECT_EQ(StemNamed(Name(StemAt(i))), StemAt(i)) << i;
    for (int i = 0; i < 12; ++i) EXPECT_EQ(BranchNamed(Name(BranchAt(i))), BranchAt(i)) << i;
    for (Element e : ElementSet::All()) EXPECT_EQ(ElementNamed(Name(e)), e) << Name(e);
    // Only the bare character names a value: no blanks, no pair, no other word.
    for (std::string_view text : {"", " 甲", "甲 ", "甲子", "子", "金"})
        EXPECT_EQ(StemNamed(text), std::nullopt) << text;
    for (std::string_view text : {"", "子 ", "甲", "鼠"})
        EXPECT_EQ(BranchNamed(text), std::nullopt);
    for (std::string_view text : {"", "金 ", "金木", "甲", "?"})
        EXPECT_EQ(ElementNamed(text), std::nullopt) << text;
}

TEST(ElementSet, ListsItsElementsInTheFixedOrder) {
    struct Case {
        ElementSet set;
        std::string names;
    };
    const Case cases[] = {
        {{}, ""},
        {{Element::Earth, Element::Water, Element::Metal}, "金水土"},
        {{Element::Fire, Element::Wood, Element::Fire}, "木火"},
        {ElementSet::All(), "金木水火土"},
        {ElementSet{Element::Wood}.Complement(), "金水火土"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(c.set), c.names);
        EXPECT_EQ(c.set.Size(), static_cast<int>(c.names.size() / 3)) << c.names;
    }
    ElementSet set{Element::Metal, Element::Earth};
    set.Erase(Element::Metal);
    set.Erase(Element::Water);  // not in it: nothing changes
    EXPECT_EQ(set, ElementSet{Element::Earth});
    EXPECT_TRUE(set.Contains(Element::Earth));
    EXPECT_FALSE(set.Contains(Element::Metal));
}

// The sixty pairs the cycle makes are the sixty rows of the data's pair table
// (纳音 by pair), each named once; a stem with a branch of the other parity
// is no pair.
TEST(StemBranch, TheCycleMakesTheSixtyPairsOfTheData) {
    const bazi::StemBranchTables* tables = &bazi::StemBranchTables::Of(testing::BuiltData());
    std::set<std::string> names;
    for (int n = 0; n < 60; ++n) {
        const StemBranch pair = StemBranch::OfCycle(n);
        names.insert(Name(pair));
        EXPECT_FALSE(tables->NayinOf(pair).empty()) << Name(pair);
    }
    EXPECT_EQ(names.size(), 60u);
    EXPECT_EQ(tables->NayinOf(StemBranch{Stem::Jia, Branch::Chou}), "");
    EXPECT_EQ(tables->NayinOf(StemBranch::OfCycle(0)), "海中金");
    EXPECT_EQ(tables->NayinOf(YearPair(1980)), "石榴木");  // 庚申
}

}  // namespace
}  // namespace velmora::calendar
