// The name checks: a small fixture for the matching rules, the built
// databases for the names people try, and the candidate search's output.
#include "naming/name_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <variant>

#include "bazi/bazi_report.h"
#include "naming/candidate_grid.h"
#include "naming/candidate_search.h"
#include "store/connection.h"

namespace velmora::naming {
namespace {

bool Has(const std::vector<Finding>& findings, FindingKind kind, Severity severity,
         std::string_view part = {}) {
    return std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
        return f.kind == kind && f.severity == severity && f.text.find(part) != std::string::npos;
    });
}

Severity Heaviest(const std::vector<Finding>& findings) {
    Severity heaviest = Severity::Note;
    for (const Finding& f : findings) heaviest = std::min(heaviest, f.severity);
    return heaviest;
}

// A fixture of a few characters: how each kind of match weighs.
NameChecks SmallChecks() {
    NameChecks::Tables t;
    t.readings = {{"甲", "shī"}, {"乙", "bài"}, {"丙", "shí"}, {"丁", "bǎi"}, {"戊", "sǐ"},
                  {"己", "sì"},  {"庚", "shū"}, {"辛", "huá wéi"}, {"壬", "wèi"}, {"丑", "wéi"}, {"失", "shī"},
                  {"败", "bài"}, {"死", "sǐ"},  {"输", "shū"}, {"华", "huá"}, {"为", "wèi wéi"},
                  {"苦", "kǔ"},  {"难", "nán"}, {"癸", "kǔ"},  {"子", "zǐ"}};
    t.badWords = {{"失败", "音", "重", "事情没有成功"},
                  {"死", "调", "重", "死亡"},
                  {"输", "字", "重", "输掉"},
                  {"苦难", "音", "轻", "困苦患难"}};
    t.brands = {{"华为", "通信设备"}};
    t.divisions = {{"甲乙", "甲乙市", "地级"}};
    t.meanings = {{"甲", "天干之首"}};
    return NameChecks(t);
}

TEST(NameChecksRules, MatchWeighsByHowItIsHeard) {
    const NameChecks checks = SmallChecks();
    const struct {
        const char* body;
        Severity heaviest;
    } cases[] = {
        {"失败", Severity::Serious},  // written
        {"甲乙", Severity::Serious},  // same syllables and tones
        {"丙丁", Severity::Warning},  // same syllables, other tones: a step lighter
        {"戊丁", Severity::Serious},  // 调: the same tone as 死
        {"己丁", Severity::Note},     // 调: another tone does not count
        {"庚丁", Severity::Note},     // 字: sounding like 输 does not count
        {"输丁", Severity::Serious},  // 字: written
        {"癸难", Severity::Warning},  // a light word heard in full
        {"子难", Severity::Note},     // nothing like any word
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const std::vector<Finding> findings = checks.Check({"", c.body, ""});
        EXPECT_EQ(Heaviest(findings), c.heaviest);
        EXPECT_EQ(checks.HasSerious("", c.body, ""), c.heaviest == Severity::Serious);
    }
    // A polyphonic character is heard in every reading: 辛 reads huá wéi.
    EXPECT_TRUE(Has(checks.Check({"", "辛壬", ""}), FindingKind::Reading, Severity::Note, "huá"));
}

TEST(NameChecksRules, OnlyRunsTouchingTheBodyCount) {
    const NameChecks checks = SmallChecks();
    // 甲 | 乙丁 : the run 甲乙 crosses into the body and sounds like 失败.
    EXPECT_TRUE(checks.HasSerious("甲", "乙丁", ""));
    EXPECT_TRUE(Has(checks.Check({"甲", "乙丁", ""}), FindingKind::Homophone, Severity::Serious,
                    "全称中"));
    // 失败 wholly inside the suffix is the user's trade, not the name.
    EXPECT_FALSE(checks.HasSerious("", "子苦", "失败"));
    EXPECT_EQ(Heaviest(checks.Check({"", "子苦", "失败"})), Severity::Note);
}

TEST(NameChecksRules, BrandsDivisionsAndMeanings) {
    const NameChecks checks = SmallChecks();
    EXPECT_TRUE(Has(checks.Check({"", "华为", ""}), FindingKind::Brand, Severity::Warning, "同名"));
    // Sounding like the brand in its common reading, not in a rare one.
    EXPECT_TRUE(Has(checks.Check({"", "华壬", ""}), FindingKind::Brand, Severity::Warning, "读音"));
    EXPECT_EQ(Heaviest(checks.Check({"", "华丑", ""})), Severity::Note);  // 为 reads wéi only rarely
    EXPECT_TRUE(Has(checks.Check({"", "华为子", ""}), FindingKind::Brand, Severity::Warning, "含有"));
    EXPECT_TRUE(Has(checks.Check({"", "甲乙", ""}), FindingKind::Registration, Severity::Warning,
                    "甲乙市"));
    const std::vector<Finding> findings = checks.Check({"", "甲子", ""});
    EXPECT_TRUE(Has(findings, FindingKind::Meaning, Severity::Note, "“甲”（shī）：天干之首"));
    EXPECT_TRUE(Has(findings, FindingKind::Meaning, Severity::Note, "“子”（zǐ）：未收字义"));
}

class NameChecksData : public ::testing::Test {
  protected:
    store::Query query{store::BuildConnectionString(store::DataFile::Vudazod),
                       store::Query::kLookupTimeout};
    std::shared_ptr<const NameChecks> checks = NameChecks::Of(query);
};

// The names a user tries first, as a table of what each must show.
TEST_F(NameChecksData, NamesPeopleTry) {
    const struct {
        const char* name;
        FindingKind kind;
        Severity severity;
        const char* part;  // in the finding's text
    } cases[] = {
        {"倒闭", FindingKind::Homophone, Severity::Serious, "倒闭"},
        {"亏损", FindingKind::Homophone, Severity::Serious, "亏损"},
        {"范统", FindingKind::Homophone, Severity::Serious, "饭桶"},
        {"易裕", FindingKind::Homophone, Severity::Serious, "抑郁"},
        {"墨才", FindingKind::Homophone, Severity::Serious, "没财"},
        {"食疫", FindingKind::Homophone, Severity::Serious, "时疫"},
        {"华为", FindingKind::Brand, Severity::Warning, "华为"},
        {"永旺", FindingKind::Brand, Severity::Warning, "永旺"},
        {"上海永康科技有限公司", FindingKind::Registration, Severity::Warning, "永康市"},
        {"中华", FindingKind::Registration, Severity::Warning, "国务院"},
        {"星辰A", FindingKind::Registration, Severity::Warning, "“A”不是汉字"},
        {"国际贸易", FindingKind::Registration, Severity::Warning, "国际"},
        {"阿啦/宏达/科技有限公司", FindingKind::Registration, Severity::Note, "前缀“阿啦”"},
        {"上海/宏达/科技", FindingKind::Registration, Severity::Note, "组织形式"},
        {"腾飞", FindingKind::TonePattern, Severity::Note, "平平：全是平声"},
        {"宏达", FindingKind::TonePattern, Severity::Note, "平平：字字同一声调"},
        {"范统", FindingKind::TonePattern, Severity::Note, "仄仄：全是仄声"},
        {"墨才", FindingKind::TonePattern, Severity::Note, "仄平：平仄相间，以平声收尾"},
        {"亏损", FindingKind::TonePattern, Severity::Note, "平仄：平仄相间，以仄声收尾"},
        {"长华", FindingKind::Reading, Severity::Note, "“长”另读 cháng"},
        {"宏达", FindingKind::Meaning, Severity::Note, "“宏”（hóng）：宏大"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Finding> findings = checks->Check(checks->Split(c.name));
        EXPECT_TRUE(Has(findings, c.kind, c.severity, c.part));
    }
    for (const char* clean : {"腾飞", "宏达"}) {
        EXPECT_EQ(Heaviest(checks->Check({"", clean, ""})), Severity::Note) << clean;
        EXPECT_FALSE(HasSeriousFinding(*checks, "", clean, "")) << clean;
    }
}

TEST_F(NameChecksData, SplitFindsRegionBodyAndTrade) {
    const struct {
        const char* text;
        CompanyName parts;
    } cases[] = {
        {"上海永康科技有限公司", {"上海", "永康", "科技有限公司"}},
        {"浙江杭州宏达服装店", {"浙江杭州", "宏达", "服装店"}},
        {"永康", {"", "永康", ""}},  // a body of its own stays whole
        {"上海/九万/科技有限公司", {"上海", "九万", "科技有限公司"}},
        {"华为技术有限公司", {"", "华为", "技术有限公司"}},
    };
    for (const auto& c : cases) {
        const CompanyName parts = checks->Split(c.text);
        EXPECT_EQ(parts.prefix, c.parts.prefix) << c.text;
        EXPECT_EQ(parts.body, c.parts.body) << c.text;
        EXPECT_EQ(parts.suffix, c.parts.suffix) << c.text;
    }
}

// The fast predicate and the full check agree on every body of a sample of
// pool pairs, with and without affixes.
TEST_F(NameChecksData, PredicateAgreesWithTheFullCheck) {
    store::Query pool(query.Connection(), store::Query::kLookupTimeout);
    pool.SetSql("SELECT a.zi || b.zi FROM CYZI a, CYZI b WHERE (a.ID * 7 + b.ID * 13) % 97 = 0");
    pool.Open();
    int serious = 0;
    for (pool.First(); !pool.AtEnd(); pool.Next()) {
        const std::string body = pool.FieldAt(0).AsText();
        for (const auto& [prefix, suffix] : {std::pair<std::string, std::string>{"", ""},
                                             {"上海", "科技有限公司"}}) {
            const bool full = Heaviest(checks->Check({prefix, body, suffix})) == Severity::Serious;
            ASSERT_EQ(HasSeriousFinding(*checks, prefix, body, suffix), full) << body;
            serious += full;
        }
    }
    EXPECT_GT(pool.RowCount(), 2000);
    EXPECT_GT(serious, 0);  // the pool does hold pairs that read badly
}

// 500 names proposed by the search, for owners lacking different elements and
// for every body length: none with a serious finding.
TEST_F(NameChecksData, SearchProposesNoSeriouslyBadName) {
    const char* births[][4] = {{"1980", "1", "1", "巳 10"},
                               {"1992", "7", "15", "子 0"},
                               {"2001", "11", "30", "申 16"}};
    size_t checked = 0;
    for (const auto& birth : births)
        for (int length : {2, 3, 4}) {
            SearchInput input;
            input.birth.Surname = "李";
            input.birth.SexText = "女";
            input.birth.YearText = birth[0];
            input.birth.MonthText = birth[1];
            input.birth.DayText = birth[2];
            input.birth.HourText = birth[3];
            input.birth.MinuteText = "0";
            input.Length = length;
            input.Prefix = "深圳";
            input.Suffix = "科技有限公司";
            const auto prepared = PrepareSearch(input, query, MakeDateValue(2026, 6, 15));
            ASSERT_TRUE(std::holds_alternative<PreparedSearch>(prepared));
            SearchResult result = RunSearch(std::get<PreparedSearch>(prepared));
            // What the user is shown: the first three pages down the ranking
            // (the third past the characters the search reads at first).
            std::vector<Candidate> found = result.Page(0);
            for (int page : {1, 2})
                for (Candidate& c : result.Page(page)) found.push_back(std::move(c));
            ASSERT_GT(found.size(), 40u) << length;
            for (const Candidate& c : found) {
                const std::vector<Finding> findings =
                    checks->Check({input.Prefix, c.Body, input.Suffix});
                EXPECT_NE(Heaviest(findings), Severity::Serious) << c.Body;
                ++checked;
            }
        }
    EXPECT_GE(checked, 500u);
}

TEST_F(NameChecksData, GridMarksWarnedRowsOnly) {
    std::vector<GridRow> rows(3);
    rows[0].FullName = rows[0].Body = "华为";
    rows[1].FullName = rows[1].Body = "腾飞";
    rows[2].FullName = rows[2].Body = "永康";
    MarkWarnedRows(rows, *checks, "", "");
    EXPECT_EQ(rows[0].FullName, std::string(kWarningMark) + "华为");
    EXPECT_EQ(rows[1].FullName, "腾飞");
    EXPECT_EQ(rows[2].FullName, std::string(kWarningMark) + "永康");
    EXPECT_NE(NameWarnings(*checks, "", "华为", "").find("知名品牌"), std::string::npos);
    EXPECT_EQ(NameWarnings(*checks, "", "腾飞", ""), "");
}

}  // namespace
}  // namespace velmora::naming
