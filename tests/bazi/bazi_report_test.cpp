// The bazi report: its line layout, the widths of the 流年 and 小运 grids for
// several start ages, solar and lunar input of the same day, validation order,
// and that a failing run leaves the previous report alone.

#include "bazi/bazi_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/built_data.h"
#include "base/dates.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/text.h"
#include "bazi/favourable_element.h"
#include "bazi/four_pillars.h"
#include "bazi/lookups.h"

namespace velmora::bazi {
namespace {

using calendar::BirthInput;

// The year every report is written in, so the age lines are fixed: a 1980 birth is 46 in 2026.
constexpr int kNowYear = 2026;
// The day the reports are written on, in kNowYear.
const DateValue kToday = MakeDateValue(kNowYear, 6, 15);

// Builds a solar birth (DateKind 0) whose hour text has the page's "branch hour" form, with the
// branch taken from BranchOfHour so branch and hour always agree.
BirthInput Solar(int y, int m, int d, int hour, std::string minute = "0", std::string sex = "男") {
    BirthInput in;
    in.Surname = "张";
    in.GivenName = "三";
    in.SexText = std::move(sex);
    in.DateKind = 0;
    in.YearText = std::to_string(y);
    in.MonthText = std::to_string(m);
    in.DayText = std::to_string(d);
    in.HourText =
        std::string(calendar::Name(calendar::BranchOfHour(hour))) + " " + std::to_string(hour);
    in.MinuteText = std::move(minute);
    return in;
}

// rfind(prefix, 0) matches only at the start of a line. A miss records a test failure and returns
// 0, so callers go on indexing without reading outside the lines.
size_t IndexOf(const std::vector<std::string>& lines, std::string_view prefix) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0) return i;
    ADD_FAILURE() << "no line starting with " << prefix;
    return 0;
}

// Pillar of position n of the sixty-cycle (0 = 甲子), independent of the
// report's own tables.
std::string CyclePillar(int n) {
    // Ten stems and twelve branches repeat together every 60 steps, so n % 10 and n % 12 name the
    // pair.
    static const char* kStems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
    static const char* kBranches[] = {"子", "丑", "寅", "卯", "辰", "巳",
                                      "午", "未", "申", "酉", "戌", "亥"};
    // Wraps any integer into 0..59, so backward steps work: n = -1 becomes 59, that is stem 9 and
    // branch 11, 癸亥.
    n = ((n % 60) + 60) % 60;
    return std::string(kStems[n % 10]) + kBranches[n % 12];
}
// A linear search of the sixty pillars; text that is not a pillar gives -1.
int CycleIndex(const std::string& pillar) {
    for (int n = 0; n < 60; ++n)
        if (CyclePillar(n) == pillar) return n;
    return -1;
}
// Year 4 is cycle position 0, so 1984 gives 甲子 and 1979 gives position 55, 己未.
std::string YearPillarOracle(int year) { return CyclePillar(year - 4); }

// Ages below 10 get a leading zero, so "05岁" and "12岁" both take 4 GBK bytes, the width of one
// grid entry.
std::string Age(int n) { return (n < 10 ? "0" : "") + std::to_string(n) + "岁"; }

// Any text other than 男 counts as female.
calendar::Sex SexOf(std::string_view text) {
    return text == "男" ? calendar::Sex::Male : calendar::Sex::Female;
}

// The first noon birth of 1990 whose luck starts at `age`.
BirthInput BirthWithStartAge(int age, std::string sex) {
    // Searches the noon births of 1990 and 1991 in day order; when none has the wanted start age,
    // the failure is recorded and an empty input is returned.
    for (int day = 0; day < 730; ++day) {
        const CivilDate d = CivilFromDate(DaySerial(1990, 1, 1) + day);
        if (ComputeFourPillars(testing::BuiltData(), d.year, d.month, d.day, 12, 0, SexOf(sex)).StartAge == age)
            return Solar(d.year, d.month, d.day, 12, "0", sex);
    }
    ADD_FAILURE() << "no birth with start age " << age;
    return {};
}

// Checks one grid line: an optional 6-byte label, then entries of 4 bytes
// separated by three blanks; `first` is the first column present (0 or 1)
// and `expected` gives the entry of each column.
template <class Expected>
void ExpectGridLine(const std::string& line, std::string_view label, int first, Expected expected) {
    // The trace prints the whole line with each failure inside this check.
    SCOPED_TRACE(line);
    // Both layouts come to 73 bytes: 6 + 10 × 4 + 9 × 3 when column 0 is present, and 13 + 9 × 4 +
    // 8 × 3 when it is not; the 13 blanks stand for the label plus the missing entry and its gap.
    ASSERT_EQ(gbk::ByteLength(line), 73);
    int offset = 0;
    if (first == 0) {
        // ByteSlice takes a 1-based byte position, so position 1, length 6 is the label's bytes.
        EXPECT_EQ(gbk::ByteSlice(line, 1, 6), label);
        offset = 6;
    } else {
        EXPECT_EQ(gbk::ByteSlice(line, 1, 13), std::string(13, ' '));
        offset = 13;
    }
    for (int column = first; column <= 9; ++column) {
        EXPECT_EQ(gbk::ByteSlice(line, offset + 1, 4), expected(column)) << "column " << column;
        offset += 4;
        // The offset moves past the gap after every column, but only the eight gaps between
        // columns are checked, as the line ends after column 9.
        if (column < 9) {
            EXPECT_EQ(gbk::ByteSlice(line, offset + 1, 3), "   ");
        }
        offset += 3;
    }
}

// Each parameter is a start age and the sex text passed to the birth search.
class GridWidths : public ::testing::TestWithParam<std::tuple<int, const char*>> {};

TEST_P(GridWidths, AgeRowsAndGridsLineUp) {
    const auto [A, sex] = GetParam();
    const BirthInput in = BirthWithStartAge(A, sex);
    const std::vector<std::string> lines = BaziReportLines(testing::BuiltData(), in, kNowYear);
    ASSERT_FALSE(lines.empty());
    const int Y = std::stoi(in.YearText);
    const DateValue birth = ParseDate(in.YearText + "-" + in.MonthText + "-" + in.DayText);
    // The first 流年 row counts from the lunar year of birth, which for an early-January birth is
    // the solar year minus one.
    const int L = calendar::SolarToLunar(birth).Year;
    const FourPillars p =
        ComputeFourPillars(testing::BuiltData(), Y, std::stoi(in.MonthText), std::stoi(in.DayText), 12, 0, SexOf(sex));

    const size_t luck = IndexOf(lines, "大运：");
    // The first age column covers the years before luck starts: A = 6 gives "1-5岁", and A = 1
    // gives the special "0-1岁".
    std::string ages = A == 1 ? "      0-1岁" : "      1-" + std::to_string(A - 1) + "岁";
    std::string years = "始于：" + std::to_string(Y);
    for (int k = 0; k <= 8; ++k) {
        // The next nine columns are A + 10k, so A = 6 gives 6, 16, … 86; for A = 1 they are 1, 11,
        // 21 and onward.
        ages += "   " + std::to_string(A == 1 ? (k == 0 ? 1 : 10 * k + 1) : A + 10 * k) + "岁";
        // Start years follow the same steps: Y = 1990 with A = 6 gives 1996, 2006, and so on.
        years += "   " + std::to_string(Y + A + 10 * k);
    }
    EXPECT_EQ(lines[luck + 1], ages);
    EXPECT_EQ(lines[luck + 2], years);
    EXPECT_EQ(lines[luck + 3], "");

    const size_t annual = IndexOf(lines, "流年：");
    EXPECT_EQ(annual, luck + 4);
    // Row i has a column 0 only while i < A, holding lunar year L + i; column c ≥ 1 holds L + A +
    // i + 10(c − 1). With A = 4, row 4 starts at column 1 with L + 8.
    for (int i = 0; i <= 9; ++i) {
        ExpectGridLine(
            lines[annual + i], i == 0 ? "流年：" : "      ", i < A ? 0 : 1, [&](int column) {
                return YearPillarOracle(column == 0 ? L + i : L + A + i + 10 * (column - 1));
            });
    }

    const size_t minor = IndexOf(lines, "小运：");
    // 小运 starts 11 lines after 流年: the ten grid rows and one line after them.
    EXPECT_EQ(minor, annual + 11);
    const int hour = CycleIndex(calendar::Name(p.Hour));
    // A backward luck walks the sixty-cycle down from the hour pillar: hour 甲子 (0) at step 1 gives
    // 癸亥 (59).
    const int step = p.Backward ? -1 : 1;
    for (int i = 0; i <= 9; ++i) {
        auto luckIndex = [&](int column) { return column == 0 ? i : A + i + 10 * (column - 1); };
        // Each pillar row is followed by its age row, so the grid takes 20 lines, and the 八字五行个数
        // line comes right after.
        ExpectGridLine(lines[minor + 2 * i], i == 0 ? "小运：" : "      ", i < A ? 0 : 1,
                       [&](int column) { return CyclePillar(hour + step * luckIndex(column)); });
        ExpectGridLine(lines[minor + 2 * i + 1], "      ", i < A ? 0 : 1,
                       [&](int column) { return Age(luckIndex(column)); });
    }
    EXPECT_EQ(lines[minor + 20].rfind("八字五行个数：", 0), 0u);
}

// Start age 1 covers the special first age column, and 10 gives a grid where every row has a
// column 0.
INSTANTIATE_TEST_SUITE_P(StartAges, GridWidths,
                         ::testing::Values(std::make_tuple(1, "男"), std::make_tuple(6, "女"),
                                           std::make_tuple(10, "男"), std::make_tuple(4, "女")));

// The hour is always two digits, while the worked example below shows the minute is not padded
// ("10点5分").
TEST(BaziReport, BirthLinePadsTheHourToTwoDigits) {
    const struct {
        int hour;
        const char* line;
    } cases[] = {{0, "您出生公历：1985年06月15日00点30分"},
                 {5, "您出生公历：1985年06月15日05点30分"},
                 {23, "您出生公历：1985年06月15日23点30分"}};
    for (const auto& c : cases)
        EXPECT_EQ(
            BaziReportLines(testing::BuiltData(), Solar(1985, 6, 15, c.hour, "30"), kNowYear).at(7),
            c.line)
            << c.hour;
}

TEST(BaziReport, LinesInOrderForAWorkedExample) {
    // 1980-01-01 falls before the lunar new year: the lunar year is 1979.
    const std::vector<std::string> lines =
        BaziReportLines(testing::BuiltData(), Solar(1980, 1, 1, 10, "5"), kNowYear);
    ASSERT_EQ(lines.size(), 68u);  // 63 lines, the header block of 5, one 喜用神 line
    // The frame is 81 '=' signs between angle brackets, at the top and bottom of the five-line
    // header.
    const std::string frame = "<" + std::string(81, '=') + ">";
    const std::string section =
        "<-----------------------批八字内容分隔线----------------------------->";
    EXPECT_EQ(lines[0], frame);
    EXPECT_EQ(lines[4], frame);
    // Expected texts are built from ComputeFourPillars and the lookup tables, so this test checks
    // layout and wiring, not the pillar arithmetic.
    const FourPillars p = ComputeFourPillars(testing::BuiltData(), 1980, 1, 1, 10, 5, calendar::Sex::Male);
    const std::string dayStem(calendar::Name(p.Day.stem));
    // 纳音 entries end with one space and 十神 entries with three, each also after the last entry,
    // while 大运 pillars have three-space gaps only between entries.
    std::string luckNayin = "纳音：", luckTenGods = "十神：", luckPillars;
    for (const calendar::StemBranch& luck : p.LuckPillars) {
        luckNayin += NayinOf(testing::BuiltData(), calendar::Name(luck)) + " ";
        luckTenGods += TenGodOf(testing::BuiltData(), dayStem + std::string(calendar::Name(luck.stem))) + "   ";
        luckPillars += (luckPillars.empty() ? "" : "   ") + calendar::Name(luck);
    }
    const struct {
        size_t index;
        std::string text;
    } expected[] = {
        {5, "姓名：张三"},
        {6, "年龄：46岁"},
        {7, "您出生公历：1980年01月01日10点5分"},
        {8, "农历：" + calendar::LunarText(calendar::SolarToLunar(DaySerial(1980, 1, 1)))},
        {9, "属相：羊"},
        {10, "星座：" + ConstellationOf(DaySerial(1980, 1, 1))},
        {11, section},
        {12, "胎元：" + calendar::Name(p.TaiYuan) + "(" + NayinOf(testing::BuiltData(), calendar::Name(p.TaiYuan)) + ")"},
        {13, "起运：" + std::to_string(p.StartAge) + "岁"},
        {15, "八字：" + calendar::Name(p.Year) + "   " + calendar::Name(p.Month) + "   " +
                 calendar::Name(p.Day) + "   " + calendar::Name(p.Hour)},
        // Each character's element by the table, read one at a time.
        {19, "五行：" + CharElement(testing::BuiltData(), calendar::Name(p.Year.stem)) +
                 CharElement(testing::BuiltData(), calendar::Name(p.Year.branch)) + "   " +
                 CharElement(testing::BuiltData(), calendar::Name(p.Month.stem)) +
                 CharElement(testing::BuiltData(), calendar::Name(p.Month.branch)) + "   " +
                 CharElement(testing::BuiltData(), calendar::Name(p.Day.stem)) +
                 CharElement(testing::BuiltData(), calendar::Name(p.Day.branch)) + "   " +
                 CharElement(testing::BuiltData(), calendar::Name(p.Hour.stem)) +
                 CharElement(testing::BuiltData(), calendar::Name(p.Hour.branch))},
        {21, luckNayin},
        {22, luckTenGods},
        {23, "大运：" + luckPillars},
        {25, "始于：1980   1988   1998   2008   2018   2028   2038   2048   2058   2068"},
        {27, "流年：" + YearPillarOracle(1979) + "   " + YearPillarOracle(1979 + p.StartAge) +
                 "   " + YearPillarOracle(1979 + p.StartAge + 10) + "   " +
                 YearPillarOracle(1979 + p.StartAge + 20) + "   " +
                 YearPillarOracle(1979 + p.StartAge + 30) + "   " +
                 YearPillarOracle(1979 + p.StartAge + 40) + "   " +
                 YearPillarOracle(1979 + p.StartAge + 50) + "   " +
                 YearPillarOracle(1979 + p.StartAge + 60) + "   " +
                 YearPillarOracle(1979 + p.StartAge + 70) + "   " +
                 YearPillarOracle(1979 + p.StartAge + 80)},
        {58,
         "八字五行个数：" + ElementCountText(PillarElementsOf(StemBranchTables::Of(testing::BuiltData()), p))},
        {60, section},
        {61, "袁天罡称骨算命："},
        {65, section},
        {66, ""},
        {67, "<-----------------------以上内容只作参考----------------------------->"},
    };
    for (const auto& e : expected) EXPECT_EQ(lines[e.index], e.text) << "line " << e.index;
    EXPECT_EQ(lines[59].rfind("喜用神：日主" + dayStem, 0), 0u) << lines[59];
    EXPECT_EQ(lines[62].rfind("你的骨重为：", 0), 0u) << lines[62];
}

// The hidden-stem rows are six label bytes plus four 7-byte columns: a 2-byte stem, a 4-byte
// ten-god name and one blank.
TEST(BaziReport, HiddenStemLinesKeepSevenByteColumns) {
    // Branches with one, two and three hidden stems across the pillars.
    for (const BirthInput& in :
         {Solar(1980, 1, 1, 10), Solar(1995, 6, 15, 23, "30", "女"), Solar(2001, 3, 8, 6)}) {
        const std::vector<std::string> lines = BaziReportLines(testing::BuiltData(), in, kNowYear);
        const size_t at = IndexOf(lines, "遁藏：");
        const FourPillars p = ComputeFourPillars(
            testing::BuiltData(), calendar::ConvertBirthMoment(testing::BuiltData(), in));
        const std::string dayStem(calendar::Name(p.Day.stem));
        const std::string hidden[] = {Names(p.Hidden(0)), Names(p.Hidden(1)), Names(p.Hidden(2)),
                                      Names(p.Hidden(3))};
        for (int row = 1; row <= 2; ++row) {
            const std::string& line = lines[at + static_cast<size_t>(row)];
            SCOPED_TRACE(line);
            ASSERT_EQ(gbk::ByteLength(line), 6 + 4 * 7);
            for (int j = 0; j < 4; ++j) {
                const std::string entry = gbk::ByteSlice(line, 7 + 7 * j, 7);
                // Names of the hidden stems are two bytes each, so row 1 reads bytes 3–4 and row 2
                // bytes 5–6; an empty slice means the branch has fewer stems and the column is
                // seven blanks.
                const std::string c = gbk::ByteSlice(hidden[j], 1 + 2 * row, 2);
                if (c.empty())
                    EXPECT_EQ(entry, "       ");
                else
                    EXPECT_EQ(entry, c + TenGodOf(testing::BuiltData(), dayStem + c) + " ");
            }
        }
    }
}

// Each day's lunar date must not fall in a leap month, since the lunar input built here carries no
// leap flag.
TEST(BaziReport, LunarInputGivesTheSameReportAsItsSolarDay) {
    for (const auto& [y, m, d] :
         {std::tuple{1980, 1, 1}, std::tuple{1975, 8, 20}, std::tuple{2004, 2, 4}}) {
        const BirthInput solar = Solar(y, m, d, 15, "45");
        const calendar::LunarDate lunar = calendar::SolarToLunar(DaySerial(y, m, d));
        ASSERT_EQ(lunar.IsLeap, 0);
        BirthInput asLunar = solar;
        asLunar.DateKind = 1;
        asLunar.YearText = std::to_string(lunar.Year);
        asLunar.MonthText = std::to_string(lunar.Month);
        asLunar.DayText = std::to_string(lunar.Day);
        EXPECT_EQ(BaziReportLines(testing::BuiltData(), asLunar, kNowYear),
                  BaziReportLines(testing::BuiltData(), solar, kNowYear))
            << y << "-" << m << "-" << d;
    }
}

// Looping backwards blanks one more field each time while the earlier fields stay filled, so the
// expected message shows the check order. For example, the second pass blanks the hour while the
// year is still 2090, so a blank hour is reported before a birth after today.
TEST(BaziReport, ValidationInOrderLeavesTheSinkAlone) {
    const struct {
        void (*blank)(BirthInput&);
        const char* message;
        InputFocus focus;
    } cases[] = {
        {[](BirthInput& in) { in.Surname = "  "; }, "姓不能为空!", InputFocus::Surname},
        {[](BirthInput& in) { in.GivenName = ""; }, "名不能为空!", InputFocus::GivenName},
        {[](BirthInput& in) { in.YearText = " "; }, "请选择出生年!", InputFocus::None},
        {[](BirthInput& in) { in.MonthText = ""; }, "请选择出生月!", InputFocus::None},
        {[](BirthInput& in) { in.DayText = ""; }, "请选择出生日!", InputFocus::None},
        {[](BirthInput& in) { in.HourText = ""; }, "请选择出生小时!", InputFocus::None},
        {[](BirthInput& in) { in.YearText = "2090"; },
         "出生日期“2090-1-1”晚于今天（2026-06-15），须是今天或以前的日子!", InputFocus::None},
    };
    // Blanking fields cumulatively from the last check backwards: each step
    // must report the earliest blank field (a birth after today comes last).
    BirthInput in = Solar(1980, 1, 1, 10);
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it) {
        it->blank(in);
        VectorSink sink;
        sink.lines = {"previous report"};
        const auto problem = WriteBaziReport(testing::BuiltData(), in, sink, kToday);
        ASSERT_TRUE(problem.has_value()) << it->message;
        EXPECT_EQ(problem->Message, it->message);
        EXPECT_EQ(problem->Focus, it->focus);
        EXPECT_EQ(sink.lines, std::vector<std::string>{"previous report"});
    }
}

// A lunar birth at ten o'clock with DateKind 1; the numbers are read as lunar year, month and day.
BirthInput Lunar(int y, int m, int d) {
    BirthInput in = Solar(y, m, d, 10);
    in.DateKind = 1;
    return in;
}

TEST(BaziReport, ConversionErrorsLeaveThePreviousReport) {
    // Lunar 1980 has a 29-day second month.
    const struct {
        BirthInput in;
        const char* message;
    } cases[] = {
        {Solar(1981, 2, 29, 10), "出生日期“1981-2-29”不是有效的日期"},
        {Solar(1980, 1, 1, 10, "x"), "出生分钟“x”不是有效的整数"},
        {Lunar(1980, 2, 30), "农历日期“1980年2月30日”不存在（1980年二月只有29天）"},
    };
    // These inputs throw ConversionError instead of returning a problem; a call that returns
    // normally is recorded as a failure.
    for (const auto& c : cases) {
        VectorSink sink;
        sink.lines = {"previous report"};
        try {
            WriteBaziReport(testing::BuiltData(), c.in, sink, kToday);
            ADD_FAILURE() << c.message;
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(sink.lines, std::vector<std::string>{"previous report"});
    }
}

// Years the pillars are not computed for, lunar days below 1 and clock values
// past the clock are refused with a message naming the field and its range.
TEST(BaziReport, BirthNumbersOutOfRangeAreRefused) {
    // "24" is a bare number with no branch, to reach the hour range check directly.
    BirthInput lateHour = Solar(1980, 1, 1, 10);
    lateHour.HourText = "24";
    const struct {
        BirthInput in;
        const char* message;
    } cases[] = {
        {Solar(1899, 12, 31, 10), "出生年“1899”超出范围，须在1901至2099之间!"},
        {Solar(2102, 1, 1, 10), "出生年“2102”超出范围，须在1901至2099之间!"},
        {Lunar(1899, 5, 1), "出生年“1899”超出范围，须在1901至2099之间!"},
        {Lunar(1980, 1, -2147483647 - 1), "出生日“-2147483648”超出范围，须在1至30之间!"},
        {lateHour, "出生小时“24”超出范围，须在0至23之间!"},
        {Solar(1980, 1, 1, 10, "60"), "出生分钟“60”超出范围，须在0至59之间!"},
    };
    for (const auto& c : cases) {
        VectorSink sink;
        sink.lines = {"previous report"};
        const auto problem = WriteBaziReport(testing::BuiltData(), c.in, sink, kToday);
        ASSERT_TRUE(problem.has_value()) << c.message;
        EXPECT_EQ(problem->Message, c.message);
        EXPECT_EQ(sink.lines, std::vector<std::string>{"previous report"});
    }
    // The ends of the range are reported on.
    for (const BirthInput& in : {Solar(1901, 1, 1, 0), Solar(2099, 12, 31, 23), Lunar(2099, 12, 1)})
        EXPECT_GT(BaziReportLines(testing::BuiltData(), in, kNowYear).size(), 60u) << in.YearText;
}

// Support counts the day master's own element and the one that produces it, day master included;
// Drain counts the other known elements. Above four supporters is strong, which favours the
// element the day master produces and the one it controls; otherwise the producer and the day
// master's own element are favoured.
TEST(FavourableElement, StrengthDecidesTheBalancingElements) {
    using E = std::array<std::string, 8>;
    const struct {
        E elements;
        int support, drain;
        bool strong;
        std::vector<std::string> favour;
    } cases[] = {
        // Day master 金 among 金 and 土 (which produces 金): strong, drained by 水 and 木.
        {{"金", "土", "金", "土", "金", "金", "土", "水"}, 7, 1, true, {"水", "木"}},
        // Day master 木 surrounded by 金 and 土: weak, helped by 水 and 木.
        {{"金", "土", "金", "土", "木", "金", "土", "火"}, 1, 7, false, {"水", "木"}},
        // Four supporters is not yet strong.
        {{"水", "水", "火", "火", "火", "木", "土", "土"}, 4, 4, false, {"木", "火"}},
        // Unknown elements count on neither side.
        {{"", "", "水", "金", "水", "土", "土", "火"}, 3, 3, false, {"金", "水"}},
    };
    // The words as the element table would give them; an empty word is none.
    const auto elementsOf = [](const E& words) {
        PillarElements elements;
        // An empty word gives no element, and such positions count toward neither support nor
        // drain.
        for (size_t i = 0; i < words.size(); ++i) elements[i] = calendar::ElementNamed(words[i]);
        return elements;
    };
    for (const auto& c : cases) {
        const FavourableReading r = JudgeFavourable(elementsOf(c.elements));
        EXPECT_EQ(r.Support, c.support);
        EXPECT_EQ(r.Drain, c.drain);
        EXPECT_EQ(r.Strong, c.strong);
        std::vector<std::string> favour;
        for (calendar::Element e : r.Elements) favour.emplace_back(calendar::Name(e));
        EXPECT_EQ(favour, c.favour);
    }
    // Position 4 is the day master; with it unknown there is nothing to judge against, so no day
    // master and no favoured elements come back.
    const FavourableReading unknown =
        JudgeFavourable(elementsOf(E{"金", "金", "金", "金", "", "金", "金", "金"}));
    EXPECT_FALSE(unknown.DayMaster.has_value());
    EXPECT_TRUE(unknown.Elements.empty());
}

}  // namespace
}  // namespace velmora::bazi
