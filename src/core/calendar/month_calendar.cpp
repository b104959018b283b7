/*
 * Converts a Gregorian date to its lunar month and day, and derives the texts a month calendar
 * cell shows: lunar day or month name, solar term, Gregorian and lunar festivals, the year's
 * animal and the constellation. CodeOf takes the packed record of the date's Gregorian year and
 * walks that year's run of lunar months from 1 January, giving a LunarCode. Every text function
 * derives from that code or from the term table, and GetCellText lets later rules override earlier
 * ones. Static checks over both tables run at compile time, so a malformed record stops the build.
 */
#include "calendar/month_calendar.h"

#include <chrono>

namespace velmora::calendar {
namespace {

// Index 0 is empty so a lunar month number indexes the table directly; 11 gives "冬" and 12 "腊".
constexpr std::array<std::string_view, 13> kLunarMonthNames = {
    "", "正", "二", "三", "四", "五", "六", "七", "八", "九", "十", "冬", "腊"};

// Index 0 is empty, so the LunarCode 0 used outside the table years yields an empty day text.
constexpr std::array<std::string_view, 31> kLunarDayNames = {
    "",     "初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
    "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十", "廿一",
    "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};

// Index 0 is the 子鼠 year 1972 and every twelfth year from it.
constexpr std::array<std::string_view, 12> kAnimalNames = {
    "子鼠", "丑牛", "寅虎", "卯兔", "辰龙", "巳蛇", "午马", "未羊", "申猴", "酉鸡", "戌狗", "亥猪"};

constexpr bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr int DaysInYear(int year) { return IsLeapYear(year) ? 366 : 365; }

// Returns 1 for 1 January; the leap day is added only from March on. Month must be 1..12, since
// month 13 would read past kDaysBefore.
constexpr int DayOfYear(int year, int month, int day) {
    constexpr std::array<int, 12> kDaysBefore = {0,   31,  59,  90,  120, 151,
                                                 181, 212, 243, 273, 304, 334};
    return kDaysBefore[month - 1] + day + (month > 2 && IsLeapYear(year) ? 1 : 0);
}

// One year's record taken apart.
struct YearRun {
    int firstMonth;  // 11 or 12: the lunar month holding 1 January
    int firstDay;    // lunar day of 1 January
    int lengths;     // bit 15 - k: month k of the run has 30 days
    int leapAfter;   // the month a leap month follows, 0 for none

    // Bit 31 picks month 12 or 11, bits 24..30 give the day, bits 8..23 the month lengths and the
    // low byte the leap position.
    constexpr explicit YearRun(std::uint32_t record)
        : firstMonth(record & 0x80000000u ? 12 : 11),
          firstDay(static_cast<int>(record >> 24) & 127),
          lengths(static_cast<int>(record >> 8) & 0xFFFF),
          leapAfter(static_cast<int>(record & 0xFF)) {}

    // k counts months of the run from 0 and must stay within 0..15.
    constexpr int Length(int k) const { return lengths & (1 << (15 - k)) ? 30 : 29; }

    // The month after `month` in the run; negative numbers are leap months.
    constexpr int Next(int month) const {
        // A leap month following month m is coded -m. From -m the run goes on to m + 1, so with
        // leapAfter 4 the order is 4, -4, 5. Month 12 wraps to 1.
        if (month == leapAfter) return -leapAfter;
        const int next = (month < 0 ? -month : month) + 1;
        return next == 13 ? 1 : next;
    }
};

// The year must lie within the table years; CodeOf checks this before calling.
constexpr YearRun RunOf(int year) { return YearRun(LunarInfoTable[year - kFirstTableYear]); }

// Declared ahead because YearOpensInLeapMonth and CodeOf call each other.
constexpr LunarCode CodeOf(int year, int dayIndex);

// Whether the last day of the year before lies in a leap month.
constexpr bool YearOpensInLeapMonth(int year) {
    // Looks back one year at a time and answers false at 1901, which has no earlier record.
    return year > kFirstTableYear && CodeOf(year - 1, DaysInYear(year - 1) - 1) < 0;
}

// dayIndex: 0 for 1 January.
constexpr LunarCode CodeOf(int year, int dayIndex) {
    // Years outside the table give code 0, which every text function treats as "no lunar date".
    if (year < kFirstTableYear || year > kLastTableYear) return 0;
    const YearRun run = RunOf(year);
    int month = run.firstMonth;
    int day = 0;
    // With firstDay 20 and a 30-day first month, passed is 10, so day indexes 0..10 stay in the
    // first month as days 20..30.
    int passed = run.Length(0) - run.firstDay;  // days of the run before month k
    if (dayIndex <= passed) {
        day = run.firstDay + dayIndex;
        // 1 January continues the month that ended the previous year, so if that month was a leap
        // one, the first month here is negated as well.
        if (YearOpensInLeapMonth(year)) month = -month;
    } else {
        int k = 1;
        month = run.Next(month);
        while (dayIndex > passed + run.Length(k)) {
            passed += run.Length(k);
            ++k;
            month = run.Next(month);
        }
        // passed counts the days before month k, so the day after passed is day 1 of month k.
        day = dayIndex - passed;
    }
    // The day is subtracted for a leap month so that the whole code is negative: month -4, day 1
    // gives -401.
    return month > 0 ? month * 100 + day : month * 100 - day;
}

// Every record must start on a real lunar day, name a real month as the one
// followed by a leap month, and run its 16 months past 31 December.
constexpr bool RecordsAreWellFormed() {
    for (int year = kFirstTableYear; year <= kLastTableYear; ++year) {
        const YearRun run = RunOf(year);
        // leapAfter 0 means no leap month; Next never matches it, because month numbers run 1..12
        // and leap months are negative.
        if (run.firstDay < 1 || run.firstDay > run.Length(0) || run.leapAfter > 12) return false;
        int covered = -run.firstDay;
        for (int k = 0; k < 16; ++k) covered += run.Length(k);
        // covered is the index just past the run's last day; requiring it to reach the year's
        // length keeps CodeOf's loop within k ≤ 15 for every day of the year.
        if (covered < DaysInYear(year)) return false;
    }
    return true;
}
static_assert(RecordsAreWellFormed());

// Each month's first term on day 3..9 (high nibble 6..12) and its second on
// day 18..24 (low nibble 3..9), so the two never meet across day 15.
constexpr bool TermDaysInRange() {
    // A high nibble h puts the first term on day 15 - h, and a low nibble l puts the second on day
    // 15 + l. A high nibble of 9 therefore means day 6.
    for (const auto& row : SolarTermDayTable)
        for (std::uint8_t b : row)
            if (b / 16 < 6 || b / 16 > 12 || b % 16 < 3 || b % 16 > 9) return false;
    return true;
}
static_assert(TermDaysInRange());

// The date must be a real calendar date for the chrono conversion to name the intended day.
std::chrono::sys_days DaysOf(CivilDate date) {
    using namespace std::chrono;
    return sys_days{year{date.year} / month{static_cast<unsigned>(date.month)} /
                    day{static_cast<unsigned>(date.day)}};
}

CivilDate NextDay(CivilDate date) {
    // Going through sys_days carries month and year ends over: 31 December becomes 1 January of
    // the next year.
    const std::chrono::year_month_day next{DaysOf(date) + std::chrono::days{1}};
    return {static_cast<int>(next.year()), static_cast<int>(static_cast<unsigned>(next.month())),
            static_cast<int>(static_cast<unsigned>(next.day()))};
}

}  // namespace

int DaysInMonthOf(int year, int month) {
    // December is handled apart because DayOfYear has no entry for a 13th month. For a leap-year
    // February this gives 61 - 32 = 29.
    return month == 12 ? 31 : DayOfYear(year, month + 1, 1) - DayOfYear(year, month, 1);
}

int GetDayOfYear(CivilDate date) { return DayOfYear(date.year, date.month, date.day); }

// GetDayOfYear counts from 1, while CodeOf wants a 0-based index.
LunarCode GetLunarCode(CivilDate date) { return CodeOf(date.year, GetDayOfYear(date) - 1); }

std::string GetLunarMonthText(CivilDate date) {
    const int month = GetLunarCode(date) / 100;
    if (month > 0) return std::string(kLunarMonthNames[month]) + "月";
    // A leap month is named without "月", so "闰四" never equals a festival's month text such as
    // "四月".
    if (month < 0) return "闰" + std::string(kLunarMonthNames[-month]);
    return {};
}

std::string_view GetLunarDayText(CivilDate date) {
    const LunarCode code = GetLunarCode(date);
    return kLunarDayNames[(code < 0 ? -code : code) % 100];
}

std::string_view GetLunarHoliday(CivilDate date) {
    const LunarCode code = GetLunarCode(date);
    // Outside the table years there is neither a lunar festival nor a 除夕.
    if (code == 0) return {};
    const int day = (code < 0 ? -code : code) % 100;
    // Festivals are matched by the month text, so a leap month's days match none of them.
    const std::string month = GetLunarMonthText(date);
    struct Festival {
        int day;
        std::string_view month;
        std::string_view name;
    };
    static constexpr Festival kFestivals[] = {
        {1, "正月", "春节"},    {5, "五月", "端午节"}, {7, "七月", "七夕节"},
        {8, "腊月", "腊八节"},  {9, "九月", "重阳节"}, {15, "八月", "中秋节"},
        {15, "正月", "元宵节"},
    };
    for (const Festival& f : kFestivals)
        if (f.day == day && f.month == month) return f.name;
    // The last day of the lunar year: tomorrow opens the first month.
    if (month != "正月" && GetLunarMonthText(NextDay(date)) == "正月") return "除夕";
    return {};
}

std::string_view GetZodiacText(CivilDate date) {
    // Adding 12 and taking the remainder again keeps years before 1972 non-negative: 1971 gives
    // index 11, 亥猪, and 2024 gives 4, 辰龙.
    int index = ((date.year - 1972) % 12 + 12) % 12;
    if (date.month <= 3) {
        const std::string month = GetLunarMonthText(date);
        // find also matches "闰冬" and "闰腊", so dates in those leap months go back one animal too.
        // Outside the table years the text is empty and no shift happens.
        if (month.find("腊") != std::string::npos || month.find("冬") != std::string::npos)
            index = (index + 11) % 12;
    }
    return kAnimalNames[index];
}

int GetSolarTermIndex(int year, int month, int day) {
    if (year < kFirstTableYear || year > kLastTableYear) return 0;
    const std::uint8_t days = SolarTermDayTable[year - kFirstTableYear][month - 1];
    // Day 15 falls to the second test, which can only match from day 18 on, so no term lands on
    // the 15th.
    if (day < 15) return day == 15 - days / 16 ? 2 * month - 1 : 0;
    // Month m's terms are 2m - 1 and 2m: January's give 1 小寒 and 2 大寒, indexes into
    // SolarTermTexts.
    return day == 15 + days % 16 ? 2 * month : 0;
}

std::string_view GetSolarTermText(CivilDate date) {
    return SolarTermTexts[GetSolarTermIndex(date.year, date.month, date.day)];
}

std::string_view GetSolarHoliday(int day, CivilDate date) {
    using std::chrono::Sunday;
    using std::chrono::Thursday;
    // The weekday is that of `day` in the date's year and month, so `day` must exist in that
    // month.
    const std::chrono::weekday weekday{DaysOf({date.year, date.month, day})};
    // Days 8..14 give 1, so a Sunday among them is the month's second Sunday. May's test gives the
    // second Sunday, June's the third and November's the fourth Thursday.
    const int week = (day - 1) / 7;  // 1: second occurrence, 2: third, 3: fourth
    switch (date.month) {
        case 1:
            if (day == 1) return "元旦节";
            break;
        case 2:
            if (day == 14) return "情人节";
            break;
        case 3:
            if (day == 8) return "妇女节";
            break;
        case 4:
            if (day == 1) return "愚人节";
            break;
        case 5:
            if (day == 1) return "劳动节";
            if (day == 4) return "青年节";
            if (weekday == Sunday && week == 1) return "母亲节";
            break;
        case 6:
            if (day == 1) return "儿童节";
            if (weekday == Sunday && week == 2) return "父亲节";
            break;
        case 7:
            if (day == 1) return "建党节";
            break;
        case 8:
            if (day == 1) return "建军节";
            break;
        case 9:
            if (day == 10) return "教师节";
            break;
        case 10:
            if (day == 1) return "国庆节";
            if (day == 6) return "老人节";
            if (day == 31) return "万圣节";
            break;
        case 11:
            if (day == 8) return "记者日";
            if (weekday == Thursday && week == 3) return "感恩节";
            break;
        case 12:
            if (day == 25) return "圣诞节";
            break;
    }
    return {};
}

std::string_view GetConstellation(CivilDate date) {
    struct Boundary {
        int lastDay;  // the last day of the month under the earlier sign
        std::string_view earlier;
        std::string_view later;
    };
    static constexpr std::array<Boundary, 12> kBoundaries = {{
        {19, "摩羯座", "水瓶座"},
        {18, "水瓶座", "双鱼座"},
        {20, "双鱼座", "白羊座"},
        {19, "白羊座", "金牛座"},
        {20, "金牛座", "双子座"},
        {21, "双子座", "巨蟹座"},
        {22, "巨蟹座", "狮子座"},
        {22, "狮子座", "处女座"},
        {22, "处女座", "天秤座"},
        {23, "天秤座", "天蝎座"},
        {21, "天蝎座", "射手座"},
        {21, "射手座", "摩羯座"},
    }};
    const Boundary& b = kBoundaries[date.month - 1];
    // Each month has one boundary: 19 January is still 摩羯座, while 20 January is 水瓶座.
    return date.day <= b.lastDay ? b.earlier : b.later;
}

CellText GetCellText(CivilDate date) {
    // Each later rule overwrites the cell, so the order of these steps sets the precedence of the
    // kinds.
    CellText cell{std::string(GetLunarDayText(date)), CellKind::Lunar};
    // On the first day of a lunar month the month name replaces "初一", including a leap name like
    // "闰四".
    if (cell.text == "初一") cell = {GetLunarMonthText(date), CellKind::Month};
    if (std::string_view festival = GetSolarHoliday(date.day, date); !festival.empty())
        cell = {std::string(festival), CellKind::SolarFestival};
    if (std::string_view term = GetSolarTermText(date); !term.empty())
        cell = {std::string(term), CellKind::Term};
    if (std::string_view festival = GetLunarHoliday(date); !festival.empty())
        cell = {std::string(festival), CellKind::LunarFestival};
    return cell;
}

std::string_view CellKindName(CellKind kind) {
    switch (kind) {
        case CellKind::Lunar:
            return "lunar";
        case CellKind::Month:
            return "month";
        case CellKind::SolarFestival:
            return "solar-festival";
        case CellKind::Term:
            return "term";
        case CellKind::LunarFestival:
            return "lunar-festival";
    }
    // Reached only by a value outside the listed enumerators.
    return {};
}

}  // namespace velmora::calendar
