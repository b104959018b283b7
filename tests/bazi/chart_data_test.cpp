// The chart values: which luck pillar holds a given year at the edges of the
// spans, the elements of each pillar's stem and branch, element counts that
// skip unknown words, and what a name's characters add to the owner.

#include "bazi/chart_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/built_data.h"
#include "bazi/lookups.h"

namespace velmora::bazi {
namespace {

using calendar::Element;
using calendar::ElementSet;

// Pillars whose luck runs forward from 甲子.
FourPillars ForwardFromJiaZi(int startAge) {
    FourPillars p;
    p.StartAge = startAge;
    for (int k = 0; k < 10; ++k)
        p.LuckPillars[static_cast<size_t>(k)] = calendar::StemBranch::OfCycle(k);
    return p;
}

// Element words as the table gives them; an empty word is none.
PillarElements Words(const std::array<std::string_view, 8>& words) {
    PillarElements elements;
    for (size_t i = 0; i < words.size(); ++i) elements[i] = calendar::ElementNamed(words[i]);
    return elements;
}

std::string WordOf(const std::optional<Element>& e) {
    return e ? std::string(calendar::Name(*e)) : std::string();
}

TEST(LuckTimeline, CurrentPillarAtTheEdgesOfItsYears) {
    struct Case {
        int startAge, nowYear, current;
    };
    // Born 1980; the month pillar rules 1980 .. 1980 + startAge - 1.
    const Case cases[] = {
        {3, 1979, -1},  // before birth
        {3, 1980, 0},  {3, 1982, 0}, {3, 1983, 1},  {3, 1992, 1},  {3, 1993, 2},
        {3, 2072, 9},   // the last year of the last pillar
        {3, 2073, -1},  // after it
        {1, 1980, 0},  {1, 1981, 1}, {10, 1989, 0}, {10, 1990, 1}, {10, 2079, 9},
    };
    const StemBranchTables* tables = &StemBranchTables::Of(testing::BuiltData());
    for (const Case& c : cases) {
        const LuckTimeline t =
            LuckTimelineOf(*tables, ForwardFromJiaZi(c.startAge), 1980, c.nowYear);
        EXPECT_EQ(t.Current, c.current) << c.startAge << " " << c.nowYear;
        EXPECT_EQ(t.Spans[0].FirstYear, 1980);
        EXPECT_EQ(t.Spans[0].LastYear, 1980 + c.startAge - 1);
        for (size_t k = 1; k < t.Spans.size(); ++k) {
            EXPECT_EQ(t.Spans[k].FirstYear, t.Spans[k - 1].LastYear + 1);
            EXPECT_EQ(t.Spans[k].FirstAge, c.startAge + 10 * static_cast<int>(k - 1));
            EXPECT_EQ(t.Spans[k].LastYear - t.Spans[k].FirstYear, 9);
        }
    }
}

TEST(LuckTimeline, EachPillarCarriesItsStemAndBranchElements) {
    const StemBranchTables* tables = &StemBranchTables::Of(testing::BuiltData());
    const LuckTimeline t = LuckTimelineOf(*tables, ForwardFromJiaZi(5), 1990, 2026);
    struct Expected {
        const char* text;
        const char* stem;
        const char* branch;
    };
    const Expected expected[] = {{"甲子", "木", "水"}, {"乙丑", "木", "土"}, {"丙寅", "火", "木"},
                                 {"丁卯", "火", "木"}, {"戊辰", "土", "土"}, {"己巳", "土", "火"},
                                 {"庚午", "金", "火"}, {"辛未", "金", "土"}, {"壬申", "水", "金"},
                                 {"癸酉", "水", "金"}};
    for (size_t k = 0; k < t.Spans.size(); ++k) {
        EXPECT_EQ(calendar::Name(t.Spans[k].Pillar), expected[k].text);
        EXPECT_EQ(WordOf(t.Spans[k].StemElement), expected[k].stem) << k;
        EXPECT_EQ(WordOf(t.Spans[k].BranchElement), expected[k].branch) << k;
    }
}

TEST(ElementChart, CountsKnownWordsAndMarksTheFavourable) {
    // Day master 火 with 木 and 火 on its side: 3 of 7 known, weak.
    const ElementChart chart =
        ElementChartOf(Words({"金", "金", "土", "木", "火", "", "水", "火"}));
    EXPECT_EQ(chart.Counts, (std::array<int, 5>{2, 1, 1, 2, 1}));
    EXPECT_FALSE(chart.Reading.Strong);
    EXPECT_EQ(chart.Reading.Support + chart.Reading.Drain, 7);
    // Weak 火 wants 木 (its mother) and 火.
    EXPECT_EQ(chart.Favourable, (ElementSet{Element::Wood, Element::Fire}));
    EXPECT_TRUE(chart.MissingSet().Empty());
    for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(chart.Missing(i));

    const ElementChart earthy =
        ElementChartOf(Words({"土", "土", "土", "火", "土", "土", "火", "土"}));
    EXPECT_EQ(earthy.Counts, (std::array<int, 5>{0, 0, 0, 2, 6}));
    EXPECT_TRUE(earthy.Missing(0) && earthy.Missing(1) && earthy.Missing(2));
    // Strong 土 wants 金 (its child) and 水 (its wealth): both missing.
    EXPECT_EQ(earthy.Favourable, (ElementSet{Element::Metal, Element::Water}));
    EXPECT_EQ(earthy.MissingSet(), (ElementSet{Element::Metal, Element::Wood, Element::Water}));
}

TEST(NameFit, AddsTheBodysKnownElements) {
    const ElementChart owner =
        ElementChartOf(Words({"土", "土", "土", "火", "土", "土", "火", "土"}));
    struct Case {
        std::vector<std::pair<std::string, std::string>> body;
        std::array<int, 5> added;
        ElementSet filled, favourable;
    };
    const Case cases[] = {
        {{{"鑫", "金"}, {"淼", "水"}},
         {1, 0, 1, 0, 0},
         {Element::Metal, Element::Water},
         {Element::Metal, Element::Water}},
        {{{"森", "木"}, {"林", "木"}, {"㐀", ""}}, {0, 2, 0, 0, 0}, {Element::Wood}, {}},
        {{{"坤", "土"}, {"炎", "火"}}, {0, 0, 0, 1, 1}, {}, {}},
    };
    for (const Case& c : cases) {
        const NameFitChart fit = NameFitOf(owner, c.body);
        EXPECT_EQ(fit.Added, c.added);
        EXPECT_EQ(fit.FilledMissing(), c.filled);
        EXPECT_EQ(fit.FavourableAdded(), c.favourable);
        EXPECT_EQ(fit.Body, c.body);
        EXPECT_EQ(fit.Owner.Counts, owner.Counts);
    }
}

}  // namespace
}  // namespace velmora::bazi
