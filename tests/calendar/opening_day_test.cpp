// Opening days: the day cycle, the input checks and the rules that pick days.

#include "opening/opening_day.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../support/built_data.h"
#include "base/errors.h"
#include "base/text.h"
#include "calendar/almanac.h"
#include "store/connection.h"
#include "store/data_context.h"

namespace velmora::calendar {
namespace {

OpeningDayPerson Person(std::string role, std::string year, std::string month, std::string day,
                        std::string hour = "子 0") {
    OpeningDayPerson person;
    person.Role = std::move(role);
    person.Birth.SexText = "男";
    person.Birth.YearText = std::move(year);
    person.Birth.MonthText = std::move(month);
    person.Birth.DayText = std::move(day);
    person.Birth.HourText = std::move(hour);
    person.Birth.MinuteText = "0";
    return person;
}

std::vector<std::string> DayLines(const VectorSink& sink) {
    std::vector<std::string> days;
    for (const std::string& line : sink.lines)
        if (line.size() > 4 && line[0] == '2' && line[4] == '-') days.push_back(line);
    return days;
}

TEST(OpeningDay, DayCycleFollowsKnownDays) {
    struct Case {
        int year, month, day, cycle;
    };
    // 1900-01-01 甲戌, 1949-10-01 甲子, 2000-01-01 戊午, 2024-02-10 甲辰.
    for (const Case& c : {Case{1900, 1, 1, 10}, Case{1949, 10, 1, 0}, Case{2000, 1, 1, 54},
                          Case{2024, 2, 10, 40}}) {
        EXPECT_EQ(DayCycleIndex(MakeDateValue(c.year, c.month, c.day, 13, 30)), c.cycle)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(OpeningDay, InputChecksNameTheFirstGap) {
    OpeningDayInput none;
    EXPECT_EQ(CheckOpeningDayInput(testing::BuiltData(), none).value_or(""),
              "请至少勾选一个出生日期!");
    struct Case {
        OpeningDayPerson second;
        std::string message;
    };
    const Case cases[] = {
        {Person("合伙人1", " ", "1", "1"), "请选择合伙人1的出生年!"},
        {Person("合伙人1", "1980", "", "1"), "请选择合伙人1的出生月!"},
        {Person("合伙人1", "1980", "1", ""), "请选择合伙人1的出生日!"},
        {Person("合伙人1", "1980", "1", "1", ""), "请选择合伙人1的出生小时!"},
        {Person("合伙人1", "1980", "1", "1"), ""},
    };
    for (const Case& c : cases) {
        OpeningDayInput input;
        input.Persons = {Person("法人", "1980", "1", "1"), c.second};
        EXPECT_EQ(CheckOpeningDayInput(testing::BuiltData(), input).value_or(""), c.message);
    }
}

TEST(OpeningDay, ListedDaysKeepTheRules) {
    // Owner born 1985-06-15 (乙丑 year, so 未 days clash with the year branch).
    OpeningDayInput input;
    input.Persons = {Person("法人", "1985", "6", "15", "巳 10")};
    input.AvoidDirection[static_cast<int>(Direction::South)] = true;
    VectorSink sink;
    WriteOpeningDays(testing::BuiltData(), input, MakeDateValue(2025, 3, 1), sink);
    EXPECT_EQ(sink.lines.front(), "开张吉日推算");
    EXPECT_EQ(sink.lines[1], "推算范围：2025-03-01 至 2025-05-29");
    const std::vector<std::string> days = DayLines(sink);
    ASSERT_FALSE(days.empty());
    EXPECT_LE(days.size(), static_cast<size_t>(kMaxOpeningDays));
    for (const std::string& line : days) {
        EXPECT_EQ(line.find("未日"), std::string::npos) << line;  // clashes with 丑
        EXPECT_EQ(line.find("煞南"), std::string::npos) << line;  // avoided
        const bool opening_officer =
            line.find("满日") != std::string::npos || line.find("定日") != std::string::npos ||
            line.find("成日") != std::string::npos || line.find("开日") != std::string::npos;
        EXPECT_TRUE(opening_officer) << line;
    }
    // 2025-03-02 (庚午, a 定 day) would do by its officer, but 午 harms the
    // owner's 丑 year: the left-out list says so; 2025-03-01 (己巳, 平) is no
    // opening officer.
    const auto listed = [&](std::string_view start) {
        return std::ranges::find_if(sink.lines, [&](const std::string& l) {
                   return l.starts_with(start);
               }) != sink.lines.end();
    };
    EXPECT_TRUE(listed("  2025-03-02  庚午日  害法人年支（丑）")) << days.front();
    EXPECT_TRUE(listed("  2025-03-01  己巳日  平日，不在满定成开之列"));
    EXPECT_TRUE(listed("法人八字：乙丑 壬午 乙酉 辛巳   生肖属牛   日支酉   喜用："));
}

// The branch relations a day is judged by, for two owners: no proposed day
// clashes with (冲), punishes (刑) or harms (害) the year or day branch of
// either, each proposed day is followed by the reason it was chosen, and the
// first two weeks' other days are listed with a reason.
TEST(OpeningDay, TwoOwnersNoDayHarmsEither) {
    OpeningDayInput input;
    // 乙丑年 乙酉日 and 庚午年 丁巳日.
    input.Persons = {Person("法人", "1985", "6", "15", "巳 10"),
                     Person("合伙人1", "1990", "8", "20", "未 14")};
    VectorSink sink;
    WriteOpeningDays(testing::BuiltData(), input, MakeDateValue(2026, 1, 5), sink);
    const std::vector<std::string> days = DayLines(sink);
    ASSERT_FALSE(days.empty());
    // The birth branches 丑 酉 午 巳 bar: 冲 未 卯 子 亥; 害 午 戌 丑 寅; 刑 戌 未
    // (丑's group), 酉 and 午 (each on itself), 寅 申 (巳's group). Only 辰 and
    // 巳 days are left.
    const std::vector<std::string> barred = {"未", "卯", "子", "亥", "午",
                                             "戌", "丑", "寅", "酉", "申"};
    // A day line's fields: date, weekday, pillar + 日, officer + 日, 煞 ...
    auto field = [](const std::string& line, size_t n) {
        std::vector<std::string> fields;
        for (std::string& f : Split(line, ' '))
            if (!f.empty()) fields.push_back(std::move(f));
        return fields.at(n);
    };
    for (const std::string& line : days) {
        const std::string branch = field(line, 2).substr(3, 3);
        EXPECT_EQ(std::ranges::find(barred, branch), barred.end()) << line;
    }
    for (size_t i = 0; i < sink.lines.size(); ++i) {
        const std::string& line = sink.lines[i];
        if (!(line.size() > 4 && line[0] == '2' && line[4] == '-')) continue;
        ASSERT_LT(i + 1, sink.lines.size());
        const std::string& why = sink.lines[i + 1];
        SCOPED_TRACE(line + " / " + why);
        EXPECT_TRUE(why.starts_with("    选取理由："));
        const std::string officer = field(line, 3).substr(0, 3);
        EXPECT_NE(why.find(officer + "日，是开张所取的满、定、成、开之一"), std::string::npos);
        EXPECT_TRUE(why.find("黄历宜开市") != std::string::npos ||
                    why.find("黄历不忌开市") != std::string::npos);
        EXPECT_NE(why.find("与法人、合伙人1的年支、日支都不冲、不刑、不害"), std::string::npos);
        EXPECT_NE(why.find("纳音"), std::string::npos);
    }
    // The left-out days of the first two weeks, each with its reason; every
    // day of the two weeks is either listed or left out.
    const auto head = std::ranges::find(sink.lines, std::string("前14天中未取的日子及原因："));
    ASSERT_NE(head, sink.lines.end());
    int left_out = 0;
    for (auto it = head + 1; it != sink.lines.end() && it->starts_with("  20"); ++it) ++left_out;
    int listed_early = 0;
    for (const std::string& line : days)
        if (ParseDate(line.substr(0, 10)) < MakeDateValue(2026, 1, 19)) ++listed_early;
    EXPECT_EQ(left_out + listed_early, 14);
    // The first day, 己卯, clashes with the owner's 酉 day.
    EXPECT_EQ(*(head + 1), "  2026-01-05  己卯日  冲法人日支（酉）；黄历忌开市");
}

// No proposed day avoids 开市 in the almanac, each says whether the almanac
// suits 开市, and the report counts the days the almanac took away.
TEST(OpeningDay, ProposedDaysFollowTheAlmanac) {
    OpeningDayInput input;
    input.Persons = {Person("法人", "1980", "1", "1")};
    VectorSink sink;
    WriteOpeningDays(testing::BuiltData(), input, MakeDateValue(2025, 3, 1), sink);
    const std::vector<std::string> days = DayLines(sink);
    ASSERT_FALSE(days.empty());
    for (const std::string& line : days) {
        const std::optional<AlmanacEntry> entry =
            LookupAlmanac(testing::BuiltData(), ParseDate(line.substr(0, 10)));
        ASSERT_TRUE(entry.has_value()) << line;
        EXPECT_FALSE(entry->AvoidsActivity("开市")) << line;
        const bool suits = entry->SuitsActivity("开市");
        EXPECT_EQ(line.find(suits ? "  黄历宜开市" : "  黄历未列开市为宜") != std::string::npos,
                  true)
            << line;
        // The officer printed is the almanac's.
        EXPECT_NE(line.find("  " + std::string(entry->Officer()) + "日  "), std::string::npos)
            << line;
    }
    const auto removed = std::find_if(sink.lines.begin(), sink.lines.end(), [](const auto& l) {
        return l.starts_with("另有") && l.ends_with("个日子合乎其余条件，但黄历忌开市，不取。");
    });
    ASSERT_NE(removed, sink.lines.end());
}

// 2025-03-02 (庚午, a 定 day) harms none of this owner's branches (己未 year,
// 酉 day): it is proposed unless its almanac avoids 开市 or the owner's
// favourable days fill the list, and a left-out line says which.
TEST(OpeningDay, DayAvoidingOpeningIsSkipped) {
    OpeningDayInput input;
    input.Persons = {Person("法人", "1980", "1", "1")};
    VectorSink sink;
    WriteOpeningDays(testing::BuiltData(), input, MakeDateValue(2025, 3, 2), sink);
    const std::vector<std::string> days = DayLines(sink);
    ASSERT_FALSE(days.empty());
    const bool avoids =
        LookupAlmanac(testing::BuiltData(), MakeDateValue(2025, 3, 2))->AvoidsActivity("开市");
    const auto left_out = std::ranges::find_if(
        sink.lines, [](const std::string& l) { return l.starts_with("  2025-03-02  庚午日  "); });
    if (days.front().starts_with("2025-03-02")) {
        EXPECT_FALSE(avoids);
        EXPECT_EQ(left_out, sink.lines.end());
    } else {
        ASSERT_NE(left_out, sink.lines.end());
        EXPECT_EQ(left_out->ends_with("黄历忌开市"), avoids) << *left_out;
        EXPECT_EQ(left_out->find("冲"), std::string::npos) << *left_out;
    }
}

TEST(OpeningDay, UnreadableAlmanacRaisesAndWritesNothing) {
    OpeningDayInput input;
    input.Persons = {Person("法人", "1980", "1", "1")};
    VectorSink sink;
    sink.lines = {"旧内容"};
    store::DataContext missing("/nonexistent/");
    EXPECT_THROW(WriteOpeningDays(missing, input, MakeDateValue(2025, 3, 1), sink), DatabaseError);
    EXPECT_EQ(sink.lines, std::vector<std::string>{"旧内容"});
}

TEST(OpeningDay, AllDirectionsAvoidedLeavesNoDay) {
    OpeningDayInput input;
    input.Persons = {Person("法人", "1980", "1", "1")};
    input.AvoidDirection = {true, true, true, true};
    VectorSink sink;
    WriteOpeningDays(testing::BuiltData(), input, MakeDateValue(2025, 3, 1), sink);
    EXPECT_TRUE(DayLines(sink).empty());
    EXPECT_NE(std::find(sink.lines.begin(), sink.lines.end(),
                        "推算范围内没有同时合乎各项条件的日子，可以少选几个煞方后再试。"),
              sink.lines.end());
}

TEST(OpeningDay, NoRealBirthDateRaisesAndWritesNothing) {
    OpeningDayInput input;
    input.Persons = {Person("法人", "1980", "2", "30")};
    VectorSink sink;
    sink.lines = {"旧内容"};
    EXPECT_THROW(WriteOpeningDays(testing::BuiltData(), input, MakeDateValue(2025, 3, 1), sink),
                 ConversionError);
    EXPECT_EQ(sink.lines, std::vector<std::string>{"旧内容"});
}

}  // namespace
}  // namespace velmora::calendar
