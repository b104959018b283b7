#include "bazi/four_pillars.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/errors.h"
#include "base/text.h"
#include "bazi/lookups.h"
#include "calendar/lunar_calendar.h"
#include "store/data_context.h"
#include "store/query.h"

namespace velmora::bazi {
namespace {

constexpr int Mod(int x, int n) { return ((x % n) + n) % n; }

// Spot checks pin the hidden-stem table's 子-first order.
constexpr bool HiddenStemsAreWhole() {
    for (const HiddenStems& hidden : HiddenStemTable)
        if (hidden.Count < 1 || hidden.Count > 3) return false;
    return true;
}
static_assert(HiddenStemsAreWhole());
static_assert(HiddenStemTable[0].Stems[0] == calendar::Stem::Gui &&
              HiddenStemTable[2].Stems[0] == calendar::Stem::Jia &&
              HiddenStemTable[3].Stems[0] == calendar::Stem::Yi &&
              HiddenStemTable[9].Stems[0] == calendar::Stem::Xin &&
              HiddenStemTable[11].Stems[0] == calendar::Stem::Ren);
// 午 lists 己 before 丁, as the reports have always printed it.
static_assert(HiddenStemTable[6].Stems[0] == calendar::Stem::Ji &&
              HiddenStemTable[6].Stems[1] == calendar::Stem::Ding);

// Every 节 is the calendar's solar term two places on from the one before.
constexpr bool JieNamesAreSolarTerms() {
    for (size_t n = 0; n < JieNames.size(); ++n)
        if (JieNames[n] != calendar::SolarTermNames[(2 + 2 * n) % 24]) return false;
    return true;
}
static_assert(JieNamesAreSolarTerms());

// Fixed start key (month * 100 + day) of each Gregorian month's 节, January first.
constexpr std::array<int, 12> kMonthStartKeys = {106, 204, 306, 405,  505,  606,
                                                 707, 808, 908, 1008, 1107, 1208};

// Month branch code by MonthDayKey: the first row whose start the key reaches,
// searched from the end of the year backward.
struct MonthRange {
    int fromKey;
    int branchCode;
};
constexpr std::array<MonthRange, 12> kMonthTable = {{
    {1208, 1},
    {1107, 0},
    {1008, 11},
    {908, 10},
    {808, 9},
    {707, 8},
    {606, 7},
    {505, 6},
    {405, 5},
    {306, 4},
    {204, 3},
    {106, 2},
}};

// The month table runs backward through the year from 大雪, and its start
// keys are the fixed start days, each month's branch one before the next's.
constexpr bool MonthTableMatchesStartKeys() {
    for (size_t i = 0; i < kMonthTable.size(); ++i) {
        if (kMonthTable[i].fromKey != kMonthStartKeys[11 - i]) return false;
        if (i > 0 && Mod(kMonthTable[i - 1].branchCode - 1, 12) != kMonthTable[i].branchCode)
            return false;
    }
    return true;
}
static_assert(MonthTableMatchesStartKeys());
static_assert(kMonthTable.front().branchCode == 1);  // from 大雪 on: the 子 month

int MonthBranchOfKey(int key) {
    for (const MonthRange& r : kMonthTable)
        if (key >= r.fromKey) return r.branchCode;
    return 1;  // 101..105 belong to the 子 month
}

// The day's number in its Gregorian year, 1 for January 1.
int DayOfYear(int year, int month, int day) {
    return DaySerial(year, month, day) - DaySerial(year, 1, 1) + 1;
}

// The day of the formula 节 of Gregorian month (year, month), when the
// formula puts it inside that month; a 节 that the formula pushes into a
// neighbouring month is no 节 day there either (as the calendar's
// SolarTermOn reads it).
std::optional<int> FormulaJieDay(int year, int month) {
    const int day = static_cast<int>(std::floor(calendar::SolarTermMoment(year, 2 * month - 2)));
    const int first = DaySerial(year, month, 1);
    const int next = month == 12 ? DaySerial(year + 1, 1, 1) : DaySerial(year, month + 1, 1);
    if (day < first || day >= next) return std::nullopt;
    return day;
}

// Days to the nearest formula 节 after (or before) the birth day, 1..32. The
// 32 days reach at most two months past the birth's own, so three months'
// 节 days answer it without walking through the days.
int DaysToJie(DateValue birthDay, bool backward) {
    const CivilDate civil = CivilFromDate(birthDay);
    const int from = static_cast<int>(birthDay);
    int nearest = 32;
    for (int step = 0; step <= 2; ++step) {
        const int shifted = civil.year * 12 + (civil.month - 1) + (backward ? -step : step);
        const std::optional<int> day = FormulaJieDay(shifted / 12, shifted % 12 + 1);
        if (!day) continue;
        const int distance = backward ? from - *day : *day - from;
        if (distance >= 1 && distance < nearest) nearest = distance;
    }
    return nearest;
}

// A pillar of the formulas' codes (癸 and 亥 are 0), counted round the cycles.
calendar::StemBranch Pillar(int stemCode, int branchCode) {
    return {calendar::StemOfCode(stemCode), calendar::BranchOfCode(branchCode)};
}

}  // namespace

bool IsJieName(std::string_view name) {
    for (std::string_view jie : JieNames)
        if (name == jie) return true;
    return false;
}

std::string_view JieOfMonth(int month) { return JieNames[Mod(month - 2, 12)]; }

int MonthStartKey(int month) { return kMonthStartKeys[Mod(month - 1, 12)]; }

namespace {

// The 节 rows of `JQ` for a block of kYears years, read on first use and
// kept by the context: a birth reads the block of its own year (and at most
// one beside it), not the table of two centuries. Holds the rows by year in
// file order, and a year-by-节 grid of instants (the last row of each) that
// the pillars read without comparing a name.
class JieBlock {
  public:
    static constexpr int kYears = 8;

    // The context's block that holds `year`.
    static const JieBlock& Of(store::DataContext& data, int year) {
        return data.Kept(&Read, FloorDiv(year, kYears));
    }

    static JieBlock Read(store::DataContext& data, int block) {
        JieBlock table;
        table.firstYear_ = block * kYears;
        table.grid_.fill(kNoYear);
        store::Query query(data, store::DataFile::Tgcode, store::Query::kDefaultTimeout);
        const std::string& connection = query.Connection();
        query.SetSql(
            "SELECT YearA, JQ, SJ FROM JQ WHERE YearA BETWEEN ? AND ? ORDER BY YearA, rowid");
        query.SetParams({store::Param(static_cast<long long>(table.firstYear_)),
                         store::Param(static_cast<long long>(table.firstYear_ + kYears - 1))});
        query.ReadRows([&](const store::StatementRow& row) {
            static constexpr const char* kColumns[3] = {"YearA", "JQ", "SJ"};
            for (int c = 0; c < 3; ++c)
                if (row.IsNull(c)) store::ThrowIncompleteTable(connection, "JQ", kColumns[c]);
            const auto jie = std::find(JieNames.begin(), JieNames.end(), row.Text(1));
            if (jie == JieNames.end()) return true;  // a 中气
            const Row r{static_cast<int>(row.Integer(0)), static_cast<int>(jie - JieNames.begin()),
                        row.Date(2)};
            table.rows_.push_back(r);
            // Rows come in file order within a year, so the last one stays.
            table
                .grid_[static_cast<size_t>(r.year - table.firstYear_)][static_cast<size_t>(r.jie)] =
                r.instant;
            return true;
        });
        // Years outside the table are data; a table without any row is damage:
        // the months, the start age and the pillars would all be computed
        // from nothing.
        if (table.rows_.empty()) store::RequireRows(query, "JQ");
        return table;
    }

    // The instant of the 节 number `jie` (index in JieNames) of `year`, a year
    // of this block; of several rows, the last.
    std::optional<DateValue> Moment(int year, int jie) const {
        const DateValue instant =
            grid_[static_cast<size_t>(year - firstYear_)][static_cast<size_t>(jie)];
        if (std::isnan(instant)) return std::nullopt;
        return instant;
    }

    // The first 节 of `year`, a year of this block, on the day of `moment`.
    std::optional<DateValue> OnDay(int year, DateValue moment) const {
        for (const Row& r : rows_)
            if (r.year == year && std::floor(r.instant) == std::floor(moment)) return r.instant;
        return std::nullopt;
    }

    bool Holds(int year) const { return year >= firstYear_ && year < firstYear_ + kYears; }

  private:
    struct Row {
        int year;
        int jie;  // index in JieNames
        DateValue instant;
    };
    using YearInstants = std::array<DateValue, 12>;  // by index in JieNames; NaN: no row
    static constexpr DateValue kNone = std::numeric_limits<DateValue>::quiet_NaN();
    static constexpr YearInstants kNoYear = {kNone, kNone, kNone, kNone, kNone, kNone,
                                             kNone, kNone, kNone, kNone, kNone, kNone};

    static int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

    std::vector<Row> rows_;
    int firstYear_ = 0;
    std::array<YearInstants, kYears> grid_;
};

// Index in JieNames of the 节 that falls in Gregorian month 1..12.
int JieIndexOfMonth(int month) { return Mod(month - 2, 12); }

// The 节 instants of the month before, of the birth's Gregorian month and of
// the month after; a month without a row stays empty.
struct JieMoments {
    std::optional<DateValue> previous, current, next;
};

JieMoments JieMomentsAround(store::DataContext& data, int year, int month) {
    const JieBlock& block = JieBlock::Of(data, year);
    // Only January and December reach into the year beside, which may lie
    // in the next block.
    auto moment = [&](int y, int m) {
        const JieBlock& of = block.Holds(y) ? block : JieBlock::Of(data, y);
        return of.Moment(y, JieIndexOfMonth(m));
    };
    return {month == 1 ? moment(year - 1, 12) : moment(year, month - 1), moment(year, month),
            month == 12 ? moment(year + 1, 1) : moment(year, month + 1)};
}

}  // namespace

std::optional<DateValue> JieMomentOfMonth(store::DataContext& data, int year, int month) {
    return JieBlock::Of(data, year).Moment(year, JieIndexOfMonth(month));
}

bool IsBeforeJieMoment(store::DataContext& data, int year, DateValue moment) {
    const std::optional<DateValue> jie = JieBlock::Of(data, year).OnDay(year, moment);
    return jie && moment < *jie;
}

std::string Names(const HiddenStems& hidden) {
    std::string text;
    for (int i = 0; i < hidden.Count; ++i)
        text += calendar::Name(hidden.Stems[static_cast<size_t>(i)]);
    return text;
}

const HiddenStems& FourPillars::Hidden(int pillar) const {
    return HiddenStemTable[static_cast<size_t>(HiddenRows[static_cast<size_t>(pillar)])];
}

std::string PillarsText(const FourPillars& p) {
    return calendar::Name(p.Year) + " " + calendar::Name(p.Month) + " " + calendar::Name(p.Day) +
           " " + calendar::Name(p.Hour);
}

namespace {

// The pillars of `moment`, whose civil parts the caller passes along.
FourPillars ComputeAt(store::DataContext& data, int year, int month, int day, int hour,
                      DateValue moment, calendar::Sex sex) {
    const DateValue birthDay = std::floor(moment);

    FourPillars p;

    // Month and year change at the month's 节 instant; a month without a row
    // in JQ uses its fixed start day.
    const JieMoments jieMoments = JieMomentsAround(data, year, month);
    const std::optional<DateValue>& jie = jieMoments.current;
    p.BeforeJie = jie && std::floor(*jie) == birthDay && moment < *jie;
    int monthDayKey;
    if (jie)
        monthDayKey = MonthStartKey(month) - (moment < *jie ? 1 : 0);
    else
        monthDayKey = month * 100 + day;

    const int monthBranch = MonthBranchOfKey(monthDayKey);
    const int cycleYear = monthDayKey <= 203 ? year - 1 : year;
    const int yearStem = Mod(cycleYear - 3, 10);
    const int yearBranch = Mod(cycleYear - 3, 12);
    const int monthStem = monthBranch >= 3 ? Mod(2 * yearStem + monthBranch + 8, 10)
                                           : Mod(2 * yearStem + monthBranch, 10);

    const int h = year - 1;
    const int c = Mod(5 * h + h / 4 - h / 100 + h / 400 + DayOfYear(year, month, day) + 6015, 60);
    const int dayStem = c % 10;
    const int dayBranch = c % 12;

    // The hour stems run on from day to day, one 子 hour after the other, and
    // the 子 hour that begins at 23:00 is the first hour of the coming day's
    // round: it takes the stem of the next day's 子 hour (夜子时). The day
    // itself turns at midnight, so the day pillar stays the birth day's.
    const int hourBranch = ((hour + 3) / 2) % 12;
    const int hourRoundStem = hour == 23 ? dayStem + 1 : dayStem;
    const int hourStem =
        hourBranch != 0 ? Mod(2 * hourRoundStem + hourBranch + 8, 10) : Mod(2 * hourRoundStem, 10);

    p.Year = Pillar(yearStem, yearBranch);
    p.Month = Pillar(monthStem, monthBranch);
    p.Day = Pillar(dayStem, dayBranch);
    p.Hour = Pillar(hourStem, hourBranch);
    p.TaiYuan = Pillar(monthStem + 1, monthBranch + 3);

    const bool yinYear = yearStem % 2 == 0;  // 乙丁己辛癸 have even codes
    p.Backward = (sex == calendar::Sex::Male) == yinYear;

    // Days from the birth day to the 节 that bounds the pillar month in the
    // luck direction: the real instants where JQ has them, so a birth an hour
    // after (or before) its month's 节 starts its luck at 1, not 10.
    std::optional<DateValue> bound;
    if (jie) {
        const bool inNewMonth = moment >= *jie;
        bound = p.Backward ? (inNewMonth ? jie : jieMoments.previous)
                           : (inNewMonth ? jieMoments.next : jie);
    }
    const int j = bound ? std::max(1, static_cast<int>(std::fabs(std::floor(*bound) - birthDay)))
                        : DaysToJie(birthDay, p.Backward);
    int age = j / 3 + (j % 3 != 0 ? 1 : 0);
    if (age == 0)
        age = 10;
    else if (age != 10)
        age %= 10;
    p.StartAge = age;

    for (int k = 0; k < 10; ++k) {
        const int s = p.Backward ? -k : k;
        p.LuckPillars[static_cast<size_t>(k)] = Pillar(monthStem + s, monthBranch + s);
    }

    // The branch of the lunar year in which the next 节 falls.
    const int f = DaysToJie(birthDay, false);
    const int lunarYear = calendar::SolarToLunar(birthDay + f).Year;
    p.HiddenRows = {Mod(lunarYear - 1924, 12), Mod(month, 12), Mod(dayBranch - 1, 12),
                    Mod(static_cast<int>(std::lround((hour + 0.6) / 2)), 12)};
    return p;
}

}  // namespace

FourPillars ComputeFourPillars(store::DataContext& data, int year, int month, int day, int hour,
                               int minute, calendar::Sex sex) {
    // The same check as a typed date and time, with the same message.
    if (year < 1000 || year > 9999 || !IsValidDate(year, month, day) || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59)
        throw ConversionError(
            FieldText("出生时间", std::to_string(year) + "-" + std::to_string(month) + "-" +
                                      std::to_string(day) + " " + std::to_string(hour) + ":" +
                                      std::to_string(minute) + ":00") +
            "不是有效的日期和时间");
    return ComputeAt(data, year, month, day, hour, MakeDateValue(year, month, day, hour, minute),
                     sex);
}

FourPillars ComputeFourPillars(store::DataContext& data, DateValue moment, calendar::Sex sex) {
    const CivilDate day = CivilFromDate(moment);
    return ComputeAt(data, day.year, day.month, day.day, TimeFromDate(moment).hour, moment, sex);
}

FourPillars ComputeFourPillars(store::DataContext& data, const calendar::BirthMoment& birth) {
    const calendar::CivilMinute t = birth.PillarTime();
    return ComputeFourPillars(data, t.Year, t.Month, t.Day, t.Hour, t.Minute, birth.OwnerSex);
}

FourPillars ClockTimePillars(store::DataContext& data, const calendar::BirthMoment& birth) {
    const calendar::CivilMinute t = birth.ClockTime();
    return ComputeFourPillars(data, t.Year, t.Month, t.Day, t.Hour, t.Minute, birth.OwnerSex);
}

}  // namespace velmora::bazi
