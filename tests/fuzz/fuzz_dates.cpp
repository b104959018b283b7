// libFuzzer harness: date and time texts, and the owner panel's birth fields
// (solar or lunar, with or without the leap month). A text is either refused
// with ConversionError or gives a real day that formats back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/dates.h"
#include "base/errors.h"
#include "base/text.h"
#include "calendar/lunar_calendar.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const DateValue date = ParseDate(text);
        if (ParseDate(FormatDate(date)) != date) std::abort();
        const CivilDate civil = CivilFromDate(date);
        if (!IsValidDate(civil.year, civil.month, civil.day)) std::abort();
        (void)calendar::SolarToLunar(date);
    } catch (const ConversionError&) {
    }
    try {
        const DateValue moment = ParseDateTime(text);
        (void)FormatDateTime(moment);
    } catch (const ConversionError&) {
    }

    // The birth fields: the text cut at '|' into year, month, day, hour and
    // minute; the first byte picks the calendar and the leap-month tick.
    const auto fields = Split(text.substr(size > 0 ? 1 : 0), '|');
    calendar::BirthInput in;
    in.DateKind = size > 0 ? data[0] & 1 : 0;
    in.IsLeapMonth = size > 0 && (data[0] & 2);
    std::string* targets[] = {&in.YearText, &in.MonthText, &in.DayText, &in.HourText,
                              &in.MinuteText};
    for (size_t i = 0; i < fields.size() && i < 5; ++i) *targets[i] = fields[i];
    (void)calendar::CheckBirthNumbers(in);
    try {
        const calendar::SolarBirthDate solar = calendar::ResolveSolarBirthDate(in);
        const CivilDate civil = CivilFromDate(solar.Date);
        if (!IsValidDate(civil.year, civil.month, civil.day)) std::abort();
    } catch (const ConversionError&) {
    }
    try {
        (void)calendar::HourNumber(in);
    } catch (const ConversionError&) {
    }
    return 0;
}
