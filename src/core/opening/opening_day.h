#pragma once
// Opening days (开张吉日): the days of the coming months on which a business
// may open, chosen by the owner's and the partners' birth pillars, the day's
// 建除 officer and the directions the user wants to keep clear.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/dates.h"
#include "base/report_sink.h"
#include "calendar/lunar_calendar.h"

namespace velmora::store {
class DataContext;
}

namespace velmora::calendar {

struct OpeningDayPerson {
    std::string Role;  // "法人" or "合伙人"
    BirthInput Birth;  // only the date, calendar, hour and minute are read
};

enum class Direction { East, South, West, North };

struct OpeningDayInput {
    std::vector<OpeningDayPerson> Persons;
    std::array<bool, 4> AvoidDirection{};  // indexed by Direction
};

inline constexpr int kOpeningDaySpan = 90;  // days looked at, from the first day on
inline constexpr int kMaxOpeningDays = 12;  // days listed at most

// The first input problem as the message to show; none when the input is complete.
std::optional<std::string> CheckOpeningDayInput(store::DataContext& data,
                                                const OpeningDayInput& input);

// The day's place in the sixty-day cycle, 0 = 甲子.
int DayCycleIndex(DateValue date);

// Writes the report for the kOpeningDaySpan days from first_day on. A day is
// proposed when its branch neither clashes with (冲), punishes (刑) nor harms
// (害) the year or day branch of any person, its 煞 faces no avoided
// direction, its 建除 officer is 满, 定, 成 or 开 and its almanac does not
// avoid 开市 (nor everything). Days whose nayin element is one of the first
// person's favourable elements are taken first, others only to fill the list.
// Each proposed day says why it was chosen; the days of the first two weeks
// that were left out are listed with the reason. The input must have passed
// CheckOpeningDayInput; a birth date that is no real day raises
// ConversionError, a database that cannot be read DatabaseError, and the sink
// is left as it was.
void WriteOpeningDays(store::DataContext& data, const OpeningDayInput& input, DateValue first_day,
                      ReportSink& sink);

}  // namespace velmora::calendar
