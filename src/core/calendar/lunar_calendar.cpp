/*
 * Converts between solar day serials and the lunar calendar, and builds the texts and checks for
 * an owner's typed birth. All month and year lengths come from the LunarInfo codes. kYearStarts
 * sums those lengths once at compile time, and the static_assert ties the sums to the known start
 * of lunar 2000. SolarToLunar walks forward from a year start, and LunarToSolar adds months back
 * onto the same starts. Solar terms come from a fixed closed formula in milliseconds. The
 * birth-input helpers turn a panel's texts into a solar date and give range messages before any
 * conversion raises.
 */
#include "calendar/lunar_calendar.h"

#include <cmath>
#include <limits>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/text.h"

namespace velmora::calendar {
namespace {

constexpr int kYearCount = kLastLunarYear - kFirstLunarYear + 1;
constexpr int kFirstDay = 32;           // 1900-01-31, lunar 1900 month 1 day 1
constexpr int kEndDay = 73416;          // 2101-01-01, first day past the range
constexpr int kLunar2000Start = 36561;  // 2000-02-05, lunar 2000 month 1 day 1

// `year` must lie in 1900..2100; there is no bounds check on the index.
constexpr int Code(int year) { return LunarInfo[year - kFirstLunarYear]; }

constexpr int LeapOf(int year) {
    // The low four bits give the month the leap month follows; 15, like 0, means no leap month.
    const int leap = Code(year) & 15;
    return leap == 15 ? 0 : leap;
}

constexpr int LeapDaysOf(int year) {
    if (LeapOf(year) == 0) return 0;
    // 2100 has no next code, so a leap month there is taken as 29 days.
    return (year < kLastLunarYear && (Code(year + 1) & 15) == 15) ? 30 : 29;
}

constexpr int MonthDaysOf(int year, int month) {
    // Month m reads bit 16 − m: month 1 tests 0x8000 (bit 15) and month 12 tests 0x8000 >> 11 =
    // 0x10 (bit 4).
    const int shift = month < 2 ? 0 : month - 1;
    if (shift > 15) return 29;
    return (Code(year) & (0x8000 >> shift)) ? 30 : 29;
}

constexpr int YearDaysOf(int year) {
    // 348 is twelve months of 29 days. Each set bit 15..4 adds the thirtieth day of a long month,
    // so six long months give 354 before any leap days.
    int days = 348;
    for (int bit = 15; bit >= 4; --bit)
        if (Code(year) & (1 << bit)) ++days;
    return days + LeapDaysOf(year);
}

// Day offset (from 1900-01-31) of the first day of each lunar year, plus one
// entry for the end of 2100.
constexpr std::array<int, kYearCount + 1> kYearStarts = [] {
    // starts[0] is 0 because offsets count from kFirstDay, the first day of lunar 1900.
    std::array<int, kYearCount + 1> starts{};
    for (int i = 0; i < kYearCount; ++i)
        starts[i + 1] = starts[i] + YearDaysOf(kFirstLunarYear + i);
    return starts;
}();

// LunarToSolar measures every date from kLunar2000Start through these starts, so a wrong code
// anywhere before 2000 fails this assertion.
static_assert(kYearStarts[2000 - kFirstLunarYear] == kLunar2000Start - kFirstDay,
              "the year codes must put lunar 2000 on 2000-02-05");

constexpr double kMeanYearMs = 31556925974.7;

// Milliseconds from day 0 to the formula's moment: the first 小寒 at
// 1900-01-06 02:05:00, plus whole mean years and the term's fixed minutes.
long long TermMs(int year, int term) {
    // Computed once per process; DaySerial shares day 0 with DateValue, which lets SolarTermMoment
    // divide the total straight into days.
    static const long long base =
        static_cast<long long>(DaySerial(1900, 1, 6)) * 86400000LL + (2 * 3600 + 5 * 60) * 1000LL;
    const double r = (year - 1900) * kMeanYearMs + SolarTermMinutes[term] * 60000.0;
    return base + std::llround(r);
}

// C++ division truncates toward zero, so −1 / 86400000 gives 0. This rounds down to −1 instead,
// which puts a moment before day 0 on the right day.
long long FloorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

int ToInt32(const std::string& text, std::string_view field) {
    const long long value = ToInteger(text, field);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw ConversionError(FieldText(field, text) + "不是有效的整数");
    return static_cast<int>(value);
}

// The names of the owner panel's boxes in the messages.
constexpr std::string_view kYearField = "出生年";
constexpr std::string_view kMonthField = "出生月";
constexpr std::string_view kDayField = "出生日";
constexpr std::string_view kHourField = "出生小时";
constexpr std::string_view kMinuteField = "出生分钟";

// A text that is not a whole number passes here, leaving the conversion to raise the error that
// names it. Only numbers outside low..high produce a message.
std::optional<std::string> CheckRange(std::string_view field, const std::string& text, int low,
                                      int high) {
    const std::optional<long long> value = ParseInteger(text);
    if (!value || (*value >= low && *value <= high)) return std::nullopt;
    return FieldText(field, Trim(text)) + "超出范围，须在" + std::to_string(low) + "至" +
           std::to_string(high) + "之间!";
}

}  // namespace

int LunarYearDays(int year) { return YearDaysOf(year); }
int LeapMonth(int year) { return LeapOf(year); }
int LeapMonthDays(int year) { return LeapDaysOf(year); }
int LunarMonthDays(int year, int month) { return MonthDaysOf(year, month); }

LunarDate SolarToLunar(DateValue date) {
    // The negated test makes a NaN date fall out as well; the integer cast drops any time of day.
    if (!(date >= kFirstDay) || date >= kEndDay) return {};
    const int offset = static_cast<int>(date - kFirstDay);

    // Start from an estimate of the year and correct it against the year starts.
    int index = static_cast<int>(offset / 365.2422);
    if (index >= kYearCount) index = kYearCount - 1;
    while (index > 0 && kYearStarts[index] > offset) --index;
    while (index + 1 < kYearCount && kYearStarts[index + 1] <= offset) ++index;

    const int year = kFirstLunarYear + index;
    int rest = offset - kYearStarts[index];
    const int leap = LeapOf(year);
    for (int month = 1; month <= 12; ++month) {
        const int days = MonthDaysOf(year, month);
        if (rest < days) return {year, month, rest + 1, 0};
        rest -= days;
        // A leap month comes straight after the regular month it carries the number of; its days
        // are counted before moving to the next month.
        if (month == leap) {
            const int leapDays = LeapDaysOf(year);
            if (rest < leapDays) return {year, month, rest + 1, 1};
            rest -= leapDays;
        }
    }
    return {};  // unreachable: the year starts cover every day of the range
}

bool IsValidLunarDate(const LunarDate& d) {
    // Days above 30 are rejected before any bit is read. The accepted years are narrower than the
    // table because of kFirstBirthYear and kLastBirthYear.
    if (d.Year < 1901 || d.Year > 2099 || d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > 30)
        return false;
    if (d.IsLeap) return d.Month == LeapOf(d.Year) && d.Day <= LeapDaysOf(d.Year);
    return d.Day <= MonthDaysOf(d.Year, d.Month);
}

DateValue InvalidSolarDate() {
    // Built once from DaySerial; callers can compare against it to recognise a failed conversion.
    static const DateValue value = DaySerial(1, 1, 1);
    return value;
}

DateValue LunarToSolarChecked(const LunarDate& d) {
    if (IsValidLunarDate(d)) return LunarToSolar(d);
    // Why the date does not exist, most general reason first.
    const std::string year = std::to_string(d.Year) + "年";
    std::string reason;
    // The reasons are tested from the year outward, so the message names the broadest field that
    // is wrong.
    if (d.Year < kFirstBirthYear || d.Year > kLastBirthYear)
        reason = "农历年须在" + std::to_string(kFirstBirthYear) + "至" +
                 std::to_string(kLastBirthYear) + "之间";
    else if (d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > 30)
        reason = "月须在1至12之间，日须在1至30之间";
    else if (d.IsLeap && LeapOf(d.Year) == 0)
        reason = year + "没有闰月";
    else if (d.IsLeap && LeapOf(d.Year) != d.Month)
        reason = year + "的闰月是" + LunarMonthName(LeapOf(d.Year), true);
    else
        reason = year + LunarMonthName(d.Month, d.IsLeap != 0) + "只有" +
                 std::to_string(d.IsLeap ? LeapDaysOf(d.Year) : MonthDaysOf(d.Year, d.Month)) +
                 "天";
    throw ConversionError("农历日期“" + year + (d.IsLeap ? "闰" : "") + std::to_string(d.Month) +
                          "月" + std::to_string(d.Day) + "日”不存在（" + reason + "）");
}

DateValue LunarToSolar(const LunarDate& d) {
    if (!IsValidLunarDate(d)) return InvalidSolarDate();
    const int leap = LeapOf(d.Year);
    long long sum = 0;
    // Each month before d.Month adds its days, and the leap month is inserted right after month
    // `leap`.
    for (int i = 1; i < d.Month; ++i) {
        sum += MonthDaysOf(d.Year, i);
        if (i == leap) sum += LeapDaysOf(d.Year);
    }
    sum += static_cast<long long>(d.Day) - 1;
    // A date inside the leap month comes after the whole regular month of the same number.
    if (d.IsLeap && d.Month == leap) sum += MonthDaysOf(d.Year, d.Month);
    // The year start is taken relative to lunar 2000, so lunar 2000-1-1 gives sum 0 and returns
    // 36561.
    sum += kYearStarts[d.Year - kFirstLunarYear] - kYearStarts[2000 - kFirstLunarYear];
    return static_cast<DateValue>(kLunar2000Start + sum);
}

DateValue SolarTermMoment(int year, int term) {
    return static_cast<DateValue>(TermMs(year, term)) / 86400000.0;
}

std::string_view SolarTermOn(DateValue date) {
    if (date != std::floor(date)) return {};
    const CivilDate civil = CivilFromDate(date);
    const long long day = static_cast<long long>(date);
    // Each Gregorian month holds terms 2m − 2 and 2m − 1: January checks 小寒 and 大寒, and December
    // checks 大雪 and 冬至.
    for (int term : {2 * civil.month - 2, 2 * civil.month - 1})
        if (FloorDiv(TermMs(civil.year, term), 86400000LL) == day) return SolarTermNames[term];
    return {};
}

std::string CycleYearName(int n) {
    // A negative cycle gives empty text; LunarText of the empty LunarDate (Year 0) gets −1864 and
    // lands here.
    if (n < 0) return {};
    const StemBranch pair = StemBranch::OfCycle(n);
    return Name(pair) + "(" + std::string(ZodiacOf(pair.branch)) + "年)";
}

std::string LunarMonthName(int month, bool leap) {
    std::string name = leap ? "闰" : "";
    if (month >= 1 && month <= 10) {
        // Months 11 and 12 are written as 十 plus the units numeral, giving 十一 and 十二.
        name += NumeralNames[month];
    } else if (month == 11 || month == 12) {
        name += "十";
        name += NumeralNames[month - 10];
    }
    return name + "月";
}

std::string LunarDayName(int day) {
    std::string name;
    if (day >= 1 && day <= 10) {
        name = "初";
        name += NumeralNames[day];
    } else if (day >= 11 && day <= 19) {
        name = "十";
        name += NumeralNames[day - 10];
    } else if (day == 20) {
        name = "二十";
    } else if (day >= 21 && day <= 29) {
        // Days 21..29 use 廿 plus the units numeral, so 21 gives 廿一; 20 and 30 are whole words.
        name = "廿";
        name += NumeralNames[day - 20];
    } else if (day == 30) {
        name = "三十";
    }
    return name;
}

std::string LunarText(const LunarDate& date) {
    return CycleYearName(date.Year - 1864) + LunarMonthName(date.Month, date.IsLeap != 0) +
           LunarDayName(date.Day);
}

namespace {

// The hour's digits in the hour box's text: a typed whole number as it
// stands, otherwise the item's GBK bytes 4 and 5 ("巳 10" gives "10").
struct HourDigits {
    std::string Text;
    bool Typed = false;
};

HourDigits HourDigitsOf(const BirthInput& input) {
    std::string typed = Trim(input.HourText);
    // A plainly typed number such as " 7 " is used trimmed. Any other text, including
    // kUnknownHourText, falls to the byte slice.
    if (ParseInteger(typed)) return {std::move(typed), true};
    return {gbk::ByteSlice(input.HourText, 4, 2), false};
}

}  // namespace

int HourNumber(const BirthInput& input) {
    const HourDigits digits = HourDigitsOf(input);
    // A typed number goes through ToInt32 and carries its message. Only a slice that is no number
    // produces the message naming the whole box text.
    if (digits.Typed) return ToInt32(digits.Text, kHourField);
    const std::optional<long long> hour = ParseInteger(digits.Text);
    if (!hour)
        throw ConversionError(FieldText(kHourField, Trim(input.HourText)) + "不是有效的小时");
    return static_cast<int>(*hour);
}

SolarBirthDate ResolveSolarBirthDate(const BirthInput& input, std::string_view dateField) {
    SolarBirthDate result{"", Trim(input.YearText), Trim(input.MonthText), Trim(input.DayText)};
    if (input.DateKind == 0) {
        // The Gregorian texts are joined as typed, so "1980-1-1" stays the printed DateText.
        result.DateText = result.YearText + "-" + result.MonthText + "-" + result.DayText;
        result.Date = ParseDate(result.DateText, dateField);
        return result;
    }
    LunarDate lunar;
    lunar.Year = ToInt32(result.YearText, kYearField);
    lunar.Month = ToInt32(result.MonthText, kMonthField);
    lunar.Day = ToInt32(result.DayText, kDayField);
    lunar.IsLeap = input.IsLeapMonth ? 1 : 0;
    // Lunar texts must be whole numbers, and LunarToSolarChecked raises for a day that does not
    // exist. The year, month and day texts are then replaced by slices of the formatted solar
    // date, so the reports print the converted date.
    result.Date = std::floor(LunarToSolarChecked(lunar));
    result.DateText = FormatDate(result.Date);
    result.YearText = result.DateText.substr(0, 4);
    result.MonthText = result.DateText.substr(5, 2);
    result.DayText = result.DateText.substr(8, 2);
    return result;
}

std::optional<std::string> CheckBirthYear(int year) {
    // The number is turned back into text so it shares CheckRange's message.
    return CheckRange(kYearField, std::to_string(year), kFirstBirthYear, kLastBirthYear);
}

std::optional<std::string> CheckBirthNumbers(const BirthInput& input) {
    const std::string hour = HourDigitsOf(input).Text;
    for (auto problem : {
             // All five checks are built before the loop, and the first non-empty one in panel
             // order is returned. A lunar day may only go up to 30, and the hour is checked on the
             // digits HourDigitsOf takes out of the box.
             CheckRange(kYearField, input.YearText, kFirstBirthYear, kLastBirthYear),
             CheckRange(kMonthField, input.MonthText, 1, 12),
             CheckRange(kDayField, input.DayText, 1, input.DateKind == 0 ? 31 : 30),
             CheckRange(kHourField, hour, 0, 23),
             CheckRange(kMinuteField, input.MinuteText, 0, 59),
         })
        if (problem) return problem;
    return std::nullopt;
}

}  // namespace velmora::calendar
