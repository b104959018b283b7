// The owner's birth as one value: the checks in the panel's order, the
// birthplace, the true solar time the pillars follow, and the unknown hour.

#include "calendar/birth_moment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "../support/built_data.h"
#include "base/errors.h"
#include "base/text.h"
#include "bazi/four_pillars.h"

namespace velmora::calendar {
namespace {

BirthInput Owner(std::string date, std::string hour, std::string minute, std::string place = "",
                 std::string longitude = "") {
    BirthInput in;
    in.Surname = "张";
    in.GivenName = "三";
    in.SexText = "男";
    const std::vector<std::string> parts = Split(date, '-');
    in.YearText = parts[0];
    in.MonthText = parts[1];
    in.DayText = parts[2];
    in.HourText = std::move(hour);
    in.MinuteText = std::move(minute);
    in.PlaceText = std::move(place);
    in.LongitudeText = std::move(longitude);
    return in;
}

int MinutesOfDay(const CivilMinute& t) { return t.Hour * 60 + t.Minute; }

// Births near hour boundaries in the far west, the west, the north-east and
// on the coast. The expected local times were worked out by hand: clock −
// summer hour + (longitude − 120°) × 4 min + the equation of time read from a
// published table (−12 min 27 s on 1 March, +16 min 26 s on 3 November,
// −14 min 15 s on 11 February, −3 min 51 s on 1 July), so they hold to a
// minute; each sits at least eight minutes inside its hour.
TEST(TrueSolarTime, HourPillarFollowsTheSunOfTheBirthplace) {
    struct Case {
        const char* place;
        const char* date;
        const char* hour;
        const char* minute;
        int localDay;      // day of the month after the correction
        int localMinutes;  // minutes after midnight, ±1
        const char* clockBranch;
        const char* solarBranch;
        bool summer;
    };
    const Case cases[] = {
        // Ürümqi, 87.65°E: 2 h 09 min behind Beijing, and the sun 12 min late.
        {"新疆/乌鲁木齐市/天山区", "1995-3-1", "辰 8", "10", 1, 5 * 60 + 48, "辰", "卯", false},
        // Lhasa, 91.13°E: the early-November sun makes up 16 of the 115 minutes.
        {"西藏自治区/拉萨市/城关区", "2010-11-3", "辰 8", "10", 3, 6 * 60 + 31, "辰", "卯", false},
        {"西藏自治区/拉萨市/城关区", "2010-11-3", "午 12", "50", 3, 11 * 60 + 10, "午", "午",
         false},
        // Harbin, 126.53°E: ahead of Beijing; 22:40 becomes the 子 hour of the same day.
        {"黑龙江省/哈尔滨市", "2001-11-3", "亥 22", "40", 3, 23 * 60 + 22, "亥", "子", false},
        // ... and 23:50 crosses midnight into the next day.
        {"黑龙江省/哈尔滨市", "2001-11-3", "子 23", "50", 4, 0 * 60 + 32, "子", "子", false},
        // Shanghai, 121.47°E, in mid-February: 09:05 by the clock is still 辰.
        {"上海市/上海市", "2001-2-11", "巳 9", "5", 11, 8 * 60 + 56, "巳", "辰", false},
        // Shanghai in the summer of 1988: the clock ran an hour ahead.
        {"上海市/上海市", "1988-7-1", "巳 9", "20", 1, 8 * 60 + 22, "巳", "辰", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place) + " " + c.date + " " + c.hour + ":" + c.minute);
        const BirthMoment m =
            ConvertBirthMoment(testing::BuiltData(), Owner(c.date, c.hour, c.minute, c.place));
        ASSERT_TRUE(m.Correction.has_value());
        EXPECT_EQ(m.Correction->SummerTime, c.summer);
        const CivilMinute local = m.PillarTime();
        EXPECT_EQ(local.Day, c.localDay);
        EXPECT_NEAR(MinutesOfDay(local), c.localMinutes, 1);
        EXPECT_EQ(calendar::Name(bazi::ClockTimePillars(testing::BuiltData(), m).Hour.branch), c.clockBranch);
        const bazi::FourPillars p = bazi::ComputeFourPillars(testing::BuiltData(), m);
        EXPECT_EQ(calendar::Name(p.Hour.branch), c.solarBranch);
        // The whole chart is the one of the local moment, day pillar included.
        EXPECT_EQ(bazi::PillarsText(p),
                  bazi::PillarsText(bazi::ComputeFourPillars(testing::BuiltData(), local.Year, local.Month, local.Day,
                                                             local.Hour, local.Minute, Sex::Male)));
    }
    // 2001-11-03 is a 庚午 day, 11-04 辛未: the Harbin birth at 23:50 takes the
    // next day's pillar, the one at 22:40 keeps its own.
    EXPECT_EQ(bazi::ComputeFourPillars(
                  testing::BuiltData(),
                  ConvertBirthMoment(testing::BuiltData(),
                                     Owner("2001-11-3", "子 23", "50", "黑龙江省/哈尔滨市")))
                  .Day.branch,
              Branch::Wei);
    EXPECT_EQ(bazi::ComputeFourPillars(
                  testing::BuiltData(),
                  ConvertBirthMoment(testing::BuiltData(),
                                     Owner("2001-11-3", "亥 22", "40", "黑龙江省/哈尔滨市")))
                  .Day.branch,
              Branch::Wu);
}

// Published values of the equation of time (apparent minus mean solar time)
// at 12:00 UT in 2001: −14 min 20 s near 12 February and +16 min 24 s near
// 4 November (the Royal Greenwich Observatory's information sheet, as
// tabulated at geoastro.de), and zero on 15 April and 1 September (Oxford
// Dictionary of Astronomy). Each must hold within 30 seconds.
TEST(TrueSolarTime, EquationOfTimeMatchesPublishedValues) {
    struct Case {
        int year, month, day;
        double seconds;
    };
    for (const Case& c : {Case{2001, 2, 12, -14 * 60 - 20}, Case{2001, 4, 15, 0},
                          Case{2001, 9, 1, 0}, Case{2001, 11, 4, 16 * 60 + 24}}) {
        const double seconds =
            EquationOfTimeMinutes(MakeDateValue(c.year, c.month, c.day, 12)) * 60;
        EXPECT_NEAR(seconds, c.seconds, 30) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(TrueSolarTime, SummerTimeCoversTheTabledPeriodsOnly) {
    struct Case {
        int year, month, day, hour;
        bool summer;
    };
    for (const Case& c :
         {Case{1985, 7, 1, 12, false}, Case{1986, 5, 4, 1, false}, Case{1986, 5, 4, 3, true},
          Case{1988, 4, 16, 12, false}, Case{1988, 4, 17, 12, true}, Case{1988, 9, 11, 1, true},
          Case{1988, 9, 11, 3, false}, Case{1991, 9, 15, 1, true}, Case{1992, 7, 1, 12, false}})
        EXPECT_EQ(IsChinaSummerTime(MakeDateValue(c.year, c.month, c.day, c.hour)), c.summer)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour;
    // Hong Kong's clocks were not on the mainland's summer time.
    const BirthMoment hk = ConvertBirthMoment(
        testing::BuiltData(), Owner("1988-7-1", "巳 9", "20", "港澳台/港澳台/香港"));
    EXPECT_FALSE(hk.Correction->SummerTime);
}

TEST(BirthMoment, PlacesAreFoundByWholeNamesOrUniqueStarts) {
    struct Case {
        const char* path;
        const char* name;  // empty: not found
        double longitude;
    };
    for (const Case& c :
         {Case{"新疆/乌鲁木齐市/天山区", "新疆维吾尔自治区/乌鲁木齐市/天山区", 87.65},
          Case{"新疆维吾尔自治区/乌鲁木齐市/天山区", "新疆维吾尔自治区/乌鲁木齐市/天山区", 87.65},
          Case{"黑龙江省/哈尔滨市", "黑龙江省/哈尔滨市/哈尔滨市", 126.53},
          Case{"西藏/拉萨", "西藏自治区/拉萨市/拉萨市", 91.13},
          Case{"新疆/乌鲁木齐市/不存在区", "", 0},
          Case{"内/呼和浩特市", "内蒙古自治区/呼和浩特市/呼和浩特市", 111.73}, Case{"新疆", "", 0},
          Case{"", "", 0}}) {
        const std::optional<BirthPlace> place = FindPlace(testing::BuiltData(), c.path);
        if (std::string(c.name).empty()) {
            EXPECT_FALSE(place.has_value()) << c.path;
            continue;
        }
        ASSERT_TRUE(place.has_value()) << c.path;
        EXPECT_EQ(place->Name, c.name);
        EXPECT_NEAR(place->Longitude, c.longitude, 0.001) << c.path;
    }
    // Several provinces start with 河: no guess.
    EXPECT_FALSE(FindPlace(testing::BuiltData(), "河/郑州市").has_value());
}

TEST(BirthMoment, ChecksInThePanelsOrderAndNamesThePlaceField) {
    struct Case {
        BirthInput input;
        BirthReading reading;
        const char* message;  // empty: no problem
    };
    BirthInput noHour = Owner("1980-1-1", "", "0");
    BirthInput badMinute = Owner("1980-1-1", "子 0", "61");
    BirthInput unknown = Owner("1980-1-1", "时辰不详", "");
    const Case cases[] = {
        {Owner("1980-1-1", "子 0", "0"), {}, ""},
        {noHour, {}, "请选择出生小时!"},
        {noHour, {"法人", true}, "请选择法人的出生小时!"},
        {Owner("1980-1-1", "子 0", ""), {"法人", true}, "请选择法人的出生分钟!"},
        {badMinute, {}, "出生分钟“61”超出范围，须在0至59之间!"},
        {unknown, {}, ""},
        {Owner("1980-1-1", "子 0", "0", "火星/某市"),
         {},
         "出生地“火星/某市”不在地名表中，请按“省/市/县”选择或填写经度!"},
        {Owner("1980-1-1", "子 0", "0", "", "东经87"),
         {},
         "出生地经度“东经87”不是-180至180之间的度数!"},
        {Owner("1980-1-1", "子 0", "0", "", "190"), {}, "出生地经度“190”不是-180至180之间的度数!"},
        {Owner("1980-1-1", "子 0", "0", "", "87.6"), {}, ""},
    };
    for (const Case& c : cases) {
        const auto problem = CheckBirthFields(testing::BuiltData(), c.input, c.reading);
        EXPECT_EQ(problem ? problem->Message : "", c.message) << c.input.HourText;
    }
}

// A birth up to today is an owner's; a later one is refused naming the date
// as typed and today. 2026-12-13 is the lunar 十一月初五, so a lunar date of
// the same lunar year can still lie after it.
TEST(BirthMoment, BirthAfterTodayIsRefused) {
    const DateValue today = MakeDateValue(2026, 12, 13);
    const auto lunar = [](std::string date, bool leap = false) {
        BirthInput in = Owner(std::move(date), "子 0", "0");
        in.DateKind = 1;
        in.IsLeapMonth = leap;
        return in;
    };
    struct Case {
        const char* what;
        BirthInput input;
        BirthReading reading;
        const char* message;  // empty: taken; else all or part of the message
    };
    const Case cases[] = {
        {"yesterday", Owner("2026-12-12", "子 0", "0"), {}, ""},
        {"today", Owner("2026-12-13", "亥 23", "59"), {}, ""},
        {"tomorrow",
         Owner("2026-12-14", "子 0", "0"),
         {},
         "出生日期“2026-12-14”晚于今天（2026-12-13），须是今天或以前的日子!"},
        {"far future",
         Owner("2099-12-31", "子 0", "0"),
         {},
         "出生日期“2099-12-31”晚于今天（2026-12-13），须是今天或以前的日子!"},
        {"next year's new year", Owner("2027-1-1", "子 0", "0"), {}, "出生日期“2027-1-1”晚于"},
        {"lunar today", lunar("2026-11-5"), {}, ""},
        {"lunar tomorrow",
         lunar("2026-11-6"),
         {},
         "出生日期“农历2026年11月6日，即公历2026-12-14”晚于今天（2026-12-13），"
         "须是今天或以前的日子!"},
        {"lunar, later month of this lunar year", lunar("2026-12-1"), {}, "即公历2027-01-08”晚于"},
        {"a named person",
         Owner("2030-1-1", "子 0", "0"),
         {"法人", true},
         "法人的出生日期“2030-1-1”"},
        // The conversion, not this check, speaks about a day that does not exist.
        {"no such day", Owner("2027-2-30", "子 0", "0"), {}, ""},
    };
    for (const Case& c : cases) {
        const auto problem = CheckBirthNotAfter(c.input, today, c.reading);
        const std::string message = problem ? problem->Message : "";
        if (std::string(c.message).empty())
            EXPECT_EQ(message, "") << c.what;
        else
            EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
    // The time of day of `today` does not matter: a birth today is taken at any hour.
    EXPECT_FALSE(CheckBirthNotAfter(Owner("2026-12-13", "子 0", "0"), today + 0.999).has_value());
}

TEST(BirthMoment, NoBirthplaceKeepsTheClockTimeAndUnknownHourHasNone) {
    const BirthMoment plain =
        ConvertBirthMoment(testing::BuiltData(), Owner("1980-2-16", "巳 10", "30"));
    EXPECT_FALSE(plain.Place.has_value());
    EXPECT_FALSE(plain.Correction.has_value());
    EXPECT_EQ(plain.PillarTime(), (CivilMinute{1980, 2, 16, 10, 30}));
    EXPECT_EQ(bazi::PillarsText(bazi::ComputeFourPillars(testing::BuiltData(), plain)), "庚申 戊寅 己未 己巳");

    // A typed longitude works like a listed place.
    const BirthMoment typed =
        ConvertBirthMoment(testing::BuiltData(), Owner("1995-3-1", "辰 8", "10", "", "87.65"));
    ASSERT_TRUE(typed.Correction.has_value());
    EXPECT_NEAR(MinutesOfDay(typed.PillarTime()), 5 * 60 + 48, 1);

    const auto read =
        ReadBirthMoment(testing::BuiltData(), Owner("1980-2-16", "时辰不详", "", "上海/上海市"));
    ASSERT_TRUE(std::holds_alternative<BirthMoment>(read));
    const BirthMoment& unknown = std::get<BirthMoment>(read);
    EXPECT_FALSE(unknown.HourKnown());
    EXPECT_TRUE(unknown.Place.has_value());
    EXPECT_FALSE(unknown.Correction.has_value());
    EXPECT_EQ(bazi::PillarsText(bazi::ComputeFourPillars(testing::BuiltData(), unknown)).substr(0, 21),
              "庚申 戊寅 己未 ");

    // A problem of the typed texts is still the conversion's error.
    EXPECT_THROW(ConvertBirthMoment(testing::BuiltData(), Owner("2001-2-30", "子 0", "0")),
                 ConversionError);
    EXPECT_THROW(ConvertBirthMoment(testing::BuiltData(), Owner("1980-1-1", "巳", "0")),
                 ConversionError);
}

}  // namespace
}  // namespace velmora::calendar
