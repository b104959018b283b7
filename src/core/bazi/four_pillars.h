#pragma once
// The four pillars (八字) of a Gregorian birth moment, with the 胎元, the
// luck-pillar direction, start age and list, and the hidden stems.
//
// The month (and at 立春 the year) changes at the exact instant of the month's
// 节, read from the solar-term table `JQ`; only a month that `JQ` lacks falls
// back to the usual fixed start days. The start age counts the days to the
// 节 that bounds the pillar month in the luck direction (at least one day),
// again from `JQ` where it has the row, else from the solar-term formula. The
// 子 hour from 23:00 keeps the birth day's day pillar but takes the next
// day's 子-hour stem.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/dates.h"
#include "calendar/birth_moment.h"
#include "calendar/stem_branch.h"

namespace velmora::store {
class DataContext;
}

namespace velmora::bazi {

// The stems a branch hides, in the order the reports list them.
struct HiddenStems {
    std::array<calendar::Stem, 3> Stems{};
    int Count = 0;
};

// Hidden stems by branch in 子-first order (子 = 0).
inline constexpr std::array<HiddenStems, 12> HiddenStemTable = {{
    {{calendar::Stem::Gui}, 1},
    {{calendar::Stem::Gui, calendar::Stem::Xin, calendar::Stem::Ji}, 3},
    {{calendar::Stem::Jia, calendar::Stem::Bing, calendar::Stem::Wu}, 3},
    {{calendar::Stem::Yi}, 1},
    {{calendar::Stem::Yi, calendar::Stem::Wu, calendar::Stem::Gui}, 3},
    {{calendar::Stem::Geng, calendar::Stem::Bing, calendar::Stem::Wu}, 3},
    {{calendar::Stem::Ji, calendar::Stem::Ding}, 2},
    {{calendar::Stem::Yi, calendar::Stem::Ji, calendar::Stem::Ding}, 3},
    {{calendar::Stem::Wu, calendar::Stem::Geng, calendar::Stem::Ren}, 3},
    {{calendar::Stem::Xin}, 1},
    {{calendar::Stem::Xin, calendar::Stem::Ding, calendar::Stem::Wu}, 3},
    {{calendar::Stem::Ren, calendar::Stem::Jia}, 2},
}};

// "甲丙戊".
std::string Names(const HiddenStems& hidden);

// The twelve 节, from 立春; the n-th (0-based) starts the month whose
// Gregorian number is JieMonth(n).
inline constexpr std::array<std::string_view, 12> JieNames = {
    "立春", "惊蛰", "清明", "立夏", "芒种", "小暑", "立秋", "白露", "寒露", "立冬", "大雪", "小寒"};

bool IsJieName(std::string_view name);

// The 节 that falls in Gregorian month 1..12 (小寒 in January, 立春 in February, ...).
std::string_view JieOfMonth(int month);

// Fixed month-start key month * 100 + day of Gregorian month 1..12 (204 for February).
int MonthStartKey(int month);

// The instant of the month's 节 in `JQ` (China Standard Time), or nullopt
// when the table has no row for it. The 节 rows of `JQ` are read once per
// data context; a Tgcode.db that cannot be read raises DatabaseError.
std::optional<DateValue> JieMomentOfMonth(store::DataContext& data, int year, int month);

// True when `JQ` has a 节 on the moment's day and the moment is before it.
bool IsBeforeJieMoment(store::DataContext& data, int year, DateValue moment);

// The pillars as values; the report writers turn them into text.
struct FourPillars {
    calendar::StemBranch Year, Month, Day, Hour;

    bool BeforeJie = false;     // birth day is a 节 day in JQ and the moment is before it
    bool Backward = false;      // the luck pillars run backward
    std::int32_t StartAge = 0;  // 1..10
    calendar::StemBranch TaiYuan;
    std::array<calendar::StemBranch, 10>
        LuckPillars;  // from the month pillar, in the luck direction
    // Rows of HiddenStemTable (子 = 0) for the year, month, day and hour.
    std::array<std::int32_t, 4> HiddenRows = {};

    // The hidden stems of pillar 0..3 (year..hour).
    const HiddenStems& Hidden(int pillar) const;
    // The pillars in order: year, month, day, hour.
    std::array<calendar::StemBranch, 4> Pillars() const { return {Year, Month, Day, Hour}; }
};

// "庚申 戊寅 己未 己巳"
std::string PillarsText(const FourPillars& pillars);

// The pillars of a Gregorian birth moment. The date must be a real day (the
// caller has parsed it); an hour above 23 or a minute above 59 raises
// ConversionError, a Tgcode.db that cannot be read DatabaseError. The sex
// sets the direction of the luck pillars.
FourPillars ComputeFourPillars(store::DataContext& data, int year, int month, int day, int hour,
                               int minute, calendar::Sex sex);

// The same for a moment already held as a date value.
FourPillars ComputeFourPillars(store::DataContext& data, DateValue moment, calendar::Sex sex);

// The pillars of an owner's birth at its pillar time (the true solar time
// where a birthplace is given). With the hour unknown they are computed for
// noon: the year, month and day pillars hold for the day (but on the day of a
// 节 the month may turn within it), the hour pillar means nothing.
FourPillars ComputeFourPillars(store::DataContext& data, const calendar::BirthMoment& birth);

// The pillars the clock time itself gives (the moment without its birthplace).
FourPillars ClockTimePillars(store::DataContext& data, const calendar::BirthMoment& birth);

}  // namespace velmora::bazi
