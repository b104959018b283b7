// The company-name analysis report: validation order and messages, the
// character blocks and name numbers, the suffix and full-name blocks, and
// where a failing run stops.

#include "naming/name_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/built_data.h"
#include "base/errors.h"
#include "base/text.h"
#include "naming/name_checks.h"
#include "numerology/shuli.h"
#include "numerology/strokes.h"
#include "store/connection.h"

namespace velmora::naming {
namespace {

using bazi::InputFocus;

constexpr int kNowYear = 2026;
// The day the reports are written on, in kNowYear.
const DateValue kToday = MakeDateValue(kNowYear, 6, 15);

NameAnalysisInput Input(std::string prefix, std::string body, std::string suffix) {
    NameAnalysisInput in;
    in.Owner = {"李", "四", "女", 0, "1980", "1", "1", "巳 10", "5"};
    in.Prefix = std::move(prefix);
    in.MainBody = std::move(body);
    in.Suffix = std::move(suffix);
    return in;
}

class NameAnalysis : public ::testing::Test {
  protected:
    store::Query strokes{store::BuildConnectionString(store::DataFile::Vudazod), 60};
    store::Query texts{store::BuildConnectionString(store::DataFile::KelFile), 30};

    std::vector<std::string> Run(const NameAnalysisInput& in) {
        VectorSink sink;
        EXPECT_FALSE(
            WriteNameAnalysis(testing::BuiltData(), in, sink, strokes, texts, kToday).has_value());
        return sink.lines;
    }
    int Number(std::string_view text) {
        return numerology::NameNumber(numerology::GetStrokeCount(testing::BuiltData(), text));
    }
    std::string Heading(const std::string& text, std::string_view label) {
        return "【" + text + "】" + std::string(label) + std::to_string(Number(text)) + "分析：";
    }
};

size_t IndexOf(const std::vector<std::string>& lines, std::string_view text, size_t from = 0) {
    const auto it = std::find(lines.begin() + static_cast<long>(from), lines.end(), text);
    EXPECT_NE(it, lines.end()) << text;
    return static_cast<size_t>(it - lines.begin());
}

TEST_F(NameAnalysis, ValidationInOrderWithFocus) {
    const struct {
        void (*change)(NameAnalysisInput&);
        const char* message;
        InputFocus focus;
    } cases[] = {
        {[](NameAnalysisInput& in) { in.Owner.Surname = " "; }, "姓不能为空!", InputFocus::None},
        {[](NameAnalysisInput& in) { in.Owner.GivenName = ""; }, "名不能为空!", InputFocus::None},
        {[](NameAnalysisInput& in) { in.MainBody = "  "; }, "企业简称不能为空!",
         InputFocus::MainBody},
        {[](NameAnalysisInput& in) { in.MainBody = " 九 "; }, "企业简称为两个字以上!",
         InputFocus::MainBody},
        {[](NameAnalysisInput& in) { in.Owner.YearText = ""; }, "请选择出生年!", InputFocus::None},
        {[](NameAnalysisInput& in) { in.Owner.MonthText = ""; }, "请选择出生月!", InputFocus::None},
        {[](NameAnalysisInput& in) { in.Owner.DayText = " "; }, "请选择出生日!", InputFocus::None},
        {[](NameAnalysisInput& in) { in.Owner.HourText = ""; }, "请选择出生小时!",
         InputFocus::None},
    };
    // Spoil the fields from the last check backwards; each run must name the
    // earliest spoiled one and leave the sink as it was.
    NameAnalysisInput in = Input("", "九万", "");
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it) {
        it->change(in);
        VectorSink sink;
        sink.lines = {"previous report"};
        const auto problem =
            WriteNameAnalysis(testing::BuiltData(), in, sink, strokes, texts, kToday);
        ASSERT_TRUE(problem.has_value()) << it->message;
        EXPECT_EQ(problem->Message, it->message);
        EXPECT_EQ(problem->Focus, it->focus);
        EXPECT_EQ(sink.lines, std::vector<std::string>{"previous report"});
    }
    // A letter, digit, blank, emoji or symbol in any part of the name is
    // named once, before the length is looked at.
    const struct {
        const char *prefix, *body, *suffix, *message;
    } notHan[] = {
        {"", "九a", "", "企业简称中的“a”不是汉字，只能输入汉字!"},
        {"", "星辰A", "", "企业简称中的“A”不是汉字，只能输入汉字!"},
        {"", "AB", "", "企业简称中的“A”不是汉字，只能输入汉字!"},
        {"", "😀星", "", "企业简称中的“😀”不是汉字，只能输入汉字!"},
        {"", "星 辰", "", "企业简称中的空格不是汉字，只能输入汉字!"},
        {"", "九万8", "", "企业简称中的“8”不是汉字，只能输入汉字!"},
        {"😀上海", "九万", "", "地区前缀中的“😀”不是汉字，只能输入汉字!"},
        {"", "九万", "科技#", "行业后缀中的“#”不是汉字，只能输入汉字!"},
    };
    for (const auto& c : notHan)
        EXPECT_EQ(
            ValidateNameAnalysis(testing::BuiltData(), Input(c.prefix, c.body, c.suffix), kToday)
                ->Message,
            c.message)
            << c.body;
    EXPECT_FALSE(
        ValidateNameAnalysis(testing::BuiltData(), Input(" 上海 ", " 九万 ", "科技"), kToday)
            .has_value());
}

TEST_F(NameAnalysis, BlocksFollowTheNameParts) {
    const struct {
        std::string prefix, body, suffix;
        std::vector<std::string> characters;
    } cases[] = {
        {"上海", "九万", "科技有限公司", {"九", "万"}},
        {"", "华夏之光", "", {"华", "夏", "之", "光"}},
        {"北京", "金石", "  ", {"金", "石"}},
        {"", "天和", "服装店", {"天", "和"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const std::vector<std::string> lines = Run(Input(c.prefix, c.body, c.suffix));
        const std::string full = c.prefix + c.body + c.suffix;
        EXPECT_EQ(lines[IndexOf(lines, "企业名称：" + full) + 1], "");

        // One block of three lines per character, then the main-body block.
        size_t at = IndexOf(lines, "第一、【行运格(主体)】：是企业名称的核心，非常重要。") + 2;
        for (const std::string& ch : c.characters) {
            EXPECT_EQ(lines[at], Heading(ch, "数理"));
            EXPECT_EQ(lines[at + 1], numerology::GetNameFxText(texts, Number(ch)));
            EXPECT_EQ(lines[at + 2], "");
            at += 3;
        }
        EXPECT_EQ(lines[at], Heading(c.body, "行运格(主体)数理"));
        EXPECT_EQ(lines[at + 2], "");
        EXPECT_EQ(lines[at + 3],
                  "第二、【使运格(行业后缀)】：是属于行业部分，不起决策作用，不参与评分。");
        if (Trim(c.suffix).empty()) {
            EXPECT_EQ(lines[at + 4], "无行业后缀名称，此处无分析内容。");
            at += 5;
        } else {
            EXPECT_EQ(lines[at + 4], Heading(c.suffix, "数理"));
            EXPECT_EQ(lines[at + 5], numerology::GetNameFxText(texts, Number(c.suffix)));
            at += 6;
        }
        EXPECT_EQ(lines[at], "");
        EXPECT_EQ(lines[at + 1], "第三、【主运格(企业全称)】：是属于次要部分。");
        EXPECT_EQ(lines[at + 2], Heading(full, "数理"));
        EXPECT_EQ(lines[at + 4], "");
        // The name checks follow the numerology, each line headed by its kind.
        EXPECT_EQ(lines[at + 5].rfind("第四、【名称审查】", 0), 0u);
        at = IndexOf(lines, "<-----------------------批名字分隔线----------------------------->",
                     at + 6);
        EXPECT_EQ(lines[at - 1], "");
        EXPECT_EQ(lines[at + 1], "");
        EXPECT_EQ(lines[at + 2].rfind("企业简称【" + c.body + "】综合评分：", 0), 0u);
        EXPECT_EQ(lines[at + 3], "");
        EXPECT_EQ(lines.back(), "建议：如本名称符合法人命理将更佳，祝您企业步步高升，生意红火！");
        EXPECT_EQ(lines.size(), at + 5);
    }
}

// A serious finding lowers the score by the penalty and replaces the closing
// congratulation; a clean name keeps both.
TEST_F(NameAnalysis, SeriousFindingLowersTheScoreAndWithdrawsTheCongratulation) {
    for (const char* body : {"倒闭", "亏损", "范统", "易裕", "墨才"}) {
        SCOPED_TRACE(body);
        const std::vector<std::string> lines = Run(Input("", body, ""));
        const int score = NameTotalScore(testing::BuiltData(), strokes, body, 0);
        EXPECT_EQ(lines[lines.size() - 3],
                  "企业简称【" + std::string(body) + "】综合评分：" +
                      std::to_string(std::max(0, score - kSeriousFindingPenalty)) +
                      "分（名称审查发现严重问题，已从" + std::to_string(score) + "分扣去40分）");
        EXPECT_EQ(lines.back(),
                  "建议：名称审查发现严重问题（见第四部分），不建议使用本名称，请另选一个。");
        EXPECT_NE(
            std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.rfind("谐音：【严重】", 0) == 0; }),
            lines.end());
    }
    for (const char* body : {"腾飞", "宏达"}) {
        const std::vector<std::string> lines = Run(Input("", body, ""));
        EXPECT_EQ(lines[lines.size() - 3],
                  "企业简称【" + std::string(body) + "】综合评分：" +
                      std::to_string(NameTotalScore(testing::BuiltData(), strokes, body, 0)) +
                      "分");
        EXPECT_EQ(lines.back(), "建议：如本名称符合法人命理将更佳，祝您企业步步高升，生意红火！");
        EXPECT_NE(std::find(lines.begin(), lines.end(), "谐音：未发现不好的谐音或字面"),
                  lines.end());
    }
}

// Totals of 81, 82 and 162 strokes read as 81, 2 and 2, with their readings.
TEST_F(NameAnalysis, TotalsAboveEightyOneLoseEighty) {
    const std::string body = "九万";
    const int bodyStrokes = numerology::GetStrokeCount(testing::BuiltData(), body);
    for (const auto& [total, number] : {std::pair{81, 81}, std::pair{82, 2}, std::pair{162, 2}}) {
        std::string suffix;
        for (int k = bodyStrokes; k < total; ++k) suffix += "一";
        const std::string full = body + suffix;
        ASSERT_EQ(numerology::GetStrokeCount(testing::BuiltData(), full), total);
        const std::vector<std::string> lines = Run(Input("", body, suffix));
        const size_t at =
            IndexOf(lines, "【" + full + "】数理" + std::to_string(number) + "分析：");
        ASSERT_LT(at + 1, lines.size());
        EXPECT_EQ(lines[at + 1], numerology::GetNameFxText(texts, number));
        EXPECT_FALSE(lines[at + 1].empty());
    }
}

TEST_F(NameAnalysis, OwnerLinesMatchTheBaziReport) {
    // Solar and lunar input of the same day give the same report, and the
    // owner's lines read as the bazi report's do.
    NameAnalysisInput solar = Input("", "九万", "");
    NameAnalysisInput lunar = solar;
    lunar.Owner.DateKind = 1;
    lunar.Owner.YearText = "1979";
    lunar.Owner.MonthText = "11";
    lunar.Owner.DayText = "14";
    const std::vector<std::string> lines = Run(solar);
    EXPECT_EQ(Run(lunar), lines);
    const std::vector<std::string> bazi =
        bazi::BaziReportLines(testing::BuiltData(), solar.Owner, kNowYear);
    const size_t start = IndexOf(lines, "企业法人基本信息：") + 1;
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(lines[start + i], bazi[5 + i]);
    EXPECT_EQ(lines[start + 2], "您出生公历：1980年01月01日10点5分");
    for (std::string_view label :
         {"十神：", "八字：", "五行：", "纳音：", "八字五行个数：", "喜用神："}) {
        const auto own = std::find_if(lines.begin(), lines.end(),
                                      [&](const std::string& l) { return l.rfind(label, 0) == 0; });
        const auto other = std::find_if(
            bazi.begin(), bazi.end(), [&](const std::string& l) { return l.rfind(label, 0) == 0; });
        ASSERT_NE(own, lines.end()) << label;
        ASSERT_NE(other, bazi.end()) << label;
        EXPECT_EQ(*own, *other);
    }
}

// Under the body's elements the report says how they fit the owner. 王小红,
// born 2020 闰四月初八 辰时 in Ürümqi (true solar time 卯时), lacks 土 and
// favours 木 and 火; 金 and 水 overcome a favoured element.
TEST_F(NameAnalysis, ElementFitLineFollowsTheBodysElements) {
    struct Case {
        const char* body;
        const char* elements;  // the line above it
        const char* fit;
    };
    const Case cases[] = {
        {"九万", "企业简称五行：九(木) 万(土)", "五行配合：补齐了八字所缺的土；含喜用五行木"},
        {"鑫淼", "企业简称五行：鑫(金) 淼(水)",
         "五行配合：未补八字所缺的土；不含喜用五行；带克制喜用的金、水"},
    };
    for (const Case& c : cases) {
        NameAnalysisInput in = Input("", c.body, "科技有限公司");
        in.Owner = {"王", "小红", "女", 1, "2020", "4", "8", "辰 8", "10"};
        in.Owner.IsLeapMonth = true;
        in.Owner.PlaceText = "新疆维吾尔自治区/乌鲁木齐市/天山区";
        const std::vector<std::string> lines = Run(in);
        const size_t at = IndexOf(lines, c.elements);
        ASSERT_LT(at + 1, lines.size());
        EXPECT_EQ(lines[at + 1], c.fit) << c.body;
    }
}

TEST_F(NameAnalysis, FailedConversionsStopWhereTheValueIsNeeded) {
    // A date that does not exist, solar or lunar, stops before the sink is
    // cleared (lunar 1980 has a second month of 29 days).
    VectorSink sink;
    for (int kind : {0, 1}) {
        NameAnalysisInput badDate = Input("", "九万", "");
        badDate.Owner.DateKind = kind;
        badDate.Owner.MonthText = "2";
        badDate.Owner.DayText = "30";
        sink.lines = {"previous report"};
        EXPECT_THROW(WriteNameAnalysis(testing::BuiltData(), badDate, sink, strokes, texts, kToday),
                     ConversionError);
        EXPECT_EQ(sink.lines, std::vector<std::string>{"previous report"}) << "kind " << kind;
    }

    // A minute that is no number stops the pillars after the birth lines
    // are known: no half report either.
    NameAnalysisInput badMinute = Input("", "九万", "");
    badMinute.Owner.MinuteText = "";
    EXPECT_THROW(WriteNameAnalysis(testing::BuiltData(), badMinute, sink, strokes, texts, kToday),
                 ConversionError);
    EXPECT_EQ(sink.lines, std::vector<std::string>{"previous report"});
}

}  // namespace
}  // namespace velmora::naming
