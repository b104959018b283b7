// velmora-cli solar YEAR MONTH DAY [--leap] : the Gregorian date of a lunar date.

#include <ostream>

#include "base/dates.h"
#include "base/errors.h"
#include "calendar/lunar_calendar.h"
#include "cli/commands.h"

namespace velmora::cli {

int RunSolar(store::DataContext&, const Args& args, std::ostream& out, std::ostream& err) {
    Args numbers;
    bool leap = false;
    for (const std::string& a : args) {
        if (a == "--leap")
            leap = true;
        else
            numbers.push_back(a);
    }
    if (numbers.size() != 3)
        return UsageError(err, "solar", "须给出农历的年、月、日三个数（闰月另加 --leap）");
    const auto year = NumberArgument("农历年", numbers[0], calendar::kFirstBirthYear,
                                     calendar::kLastBirthYear, err);
    if (!year) return 2;
    const auto month = NumberArgument("农历月", numbers[1], 1, 12, err);
    if (!month) return 2;
    const auto day = NumberArgument("农历日", numbers[2], 1, 30, err);
    if (!day) return 2;
    calendar::LunarDate lunar;
    lunar.Year = static_cast<int>(*year);
    lunar.Month = static_cast<int>(*month);
    lunar.Day = static_cast<int>(*day);
    lunar.IsLeap = leap ? 1 : 0;
    try {
        out << FormatDate(calendar::LunarToSolarChecked(lunar)) << '\n';
    } catch (const ConversionError& e) {
        // A day the lunar month lacks, or a leap month the year lacks.
        err << e.what() << '\n';
        return 2;
    }
    return 0;
}

}  // namespace velmora::cli
