/*
 * Reads a birth moment from the typed form fields, or takes one already given as a Moment. First
 * it checks that the fields are present and the numbers are valid. It then converts them to a
 * solar date, an hour and minute, and a sex. When a place or longitude is given, it adds the
 * birthplace and the true-solar-time correction. ReadBirthMoment runs the check before the
 * conversion. The messages put the reading's role in front of each field name when a role is set.
 */
#include "calendar/birth_moment.h"

#include <cmath>

#include "base/errors.h"
#include "base/text.h"

namespace velmora::calendar {
namespace {

// The unknown-hour choice is recognised by its trimmed text, and it means both the hour and the
// minute are left unset.
bool HourUnknown(const BirthInput& input) { return Trim(input.HourText) == kUnknownHourText; }

// "出生年" for the pages, "法人的出生年" for a named person.
std::string Field(const BirthReading& reading, std::string_view field) {
    return reading.Role.empty() ? std::string(field) : reading.Role + "的" + std::string(field);
}

CivilMinute CivilOf(DateValue moment) {
    // Whole minutes, read without the rounding of a fraction of a day.
    const long long minutes = std::llround(moment * 1440);
    // This is floor division, so negative minutes land on the earlier day. For example, -1 minute
    // gives day -1 and an offset of 1439, which is 23:59.
    const long long day = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
    const int ofDay = static_cast<int>(minutes - day * 1440);
    const CivilDate date = CivilFromDate(static_cast<DateValue>(day));
    return {date.year, date.month, date.day, ofDay / 60, ofDay % 60};
}

// The moment with the input's birthplace and the true solar time it gives.
BirthMoment WithBirthPlace(store::DataContext& data, BirthMoment moment, const BirthInput& input) {
    if (!Trim(input.PlaceText).empty() || !Trim(input.LongitudeText).empty()) {
        PlaceReading place = ReadBirthPlace(data, input.PlaceText, input.LongitudeText);
        if (!place.Problem.empty()) throw ConversionError(place.Problem);
        moment.Place = std::move(place.Place);
    }
    // The correction needs both a place and a clock hour. Without an hour, no true solar time is
    // computed.
    if (moment.Place && moment.Hour) {
        const CivilMinute clock = moment.ClockTime();
        moment.Correction = TrueSolarTime(
            MakeDateValue(clock.Year, clock.Month, clock.Day, clock.Hour, clock.Minute),
            *moment.Place);
    }
    return moment;
}

}  // namespace

std::string_view SexText(Sex sex) { return sex == Sex::Male ? "男" : "女"; }

CivilMinute BirthMoment::ClockTime() const {
    const CivilDate date = CivilFromDate(Solar.Date);
    // An unknown hour reads as 12:00, and the stored minute is ignored in that case.
    return {date.year, date.month, date.day, Hour.value_or(12), Hour ? Minute : 0};
}

CivilMinute BirthMoment::PillarTime() const {
    // Pillars use the corrected local time when a correction exists, and otherwise the clock time.
    return Correction ? CivilOf(Correction->Local) : ClockTime();
}

std::optional<InputProblem> CheckBirthFields(store::DataContext& data, const BirthInput& input,
                                             const BirthReading& reading) {
    const std::string prefix = reading.Role.empty() ? "请选择" : "请选择" + reading.Role + "的";
    // A given Moment skips the field checks. Otherwise the first empty field found, in the order
    // year, month, day, hour and then minute, is the one reported.
    if (!input.Moment) {
        if (Trim(input.YearText).empty()) return InputProblem{prefix + "出生年!"};
        if (Trim(input.MonthText).empty()) return InputProblem{prefix + "出生月!"};
        if (Trim(input.DayText).empty()) return InputProblem{prefix + "出生日!"};
        if (Trim(input.HourText).empty()) return InputProblem{prefix + "出生小时!"};
        if (reading.MinuteRequired && Trim(input.MinuteText).empty())
            return InputProblem{prefix + "出生分钟!"};
        BirthInput numbers = input;
        // The unknown-hour text is not a number, so the hour and minute are cleared before the
        // numbers are checked.
        if (HourUnknown(input)) numbers.HourText.clear(), numbers.MinuteText.clear();
        if (auto message = CheckBirthNumbers(numbers))
            return InputProblem{reading.Role.empty() ? *message : reading.Role + "的" + *message};
    }
    if (!Trim(input.PlaceText).empty() || !Trim(input.LongitudeText).empty()) {
        const PlaceReading place = ReadBirthPlace(data, input.PlaceText, input.LongitudeText);
        if (!place.Problem.empty())
            return InputProblem{reading.Role.empty() ? place.Problem
                                                     : reading.Role + "的" + place.Problem};
    }
    return std::nullopt;
}

std::optional<InputProblem> CheckBirthNotAfter(const BirthInput& input, DateValue today,
                                               const BirthReading& reading) {
    SolarBirthDate solar;
    try {
        solar = input.Moment ? input.Moment->Solar
                             : ResolveSolarBirthDate(input, Field(reading, "出生日期"));
    } catch (const ConversionError&) {
        // Conversion failures are left to ConvertBirthMoment to report, so this check passes them
        // through.
        return std::nullopt;  // the conversion that follows names the field
    }
    // `today` is floored, so a birth at any time on today's date passes.
    if (solar.Date <= std::floor(today)) return std::nullopt;
    // A lunar date is shown as typed, with the solar day it falls on.
    const std::string typed = input.DateKind == 0
                                  ? solar.DateText
                                  : "农历" + Trim(input.YearText) + "年" +
                                        (input.IsLeapMonth ? "闰" : "") + Trim(input.MonthText) +
                                        "月" + Trim(input.DayText) + "日，即公历" + solar.DateText;
    return InputProblem{Field(reading, "出生日期") + "“" + typed + "”晚于今天（" +
                        FormatDate(today) + "），须是今天或以前的日子!"};
}

BirthMoment ConvertBirthMoment(store::DataContext& data, const BirthInput& input,
                               const BirthReading& reading) {
    // An existing Moment is kept as it is. Only the birthplace and its correction are read again
    // from the input.
    if (input.Moment) return WithBirthPlace(data, *input.Moment, input);
    BirthMoment moment;
    moment.Solar = ResolveSolarBirthDate(input, Field(reading, "出生日期"));
    moment.DateKind = input.DateKind;
    moment.IsLeapMonth = input.IsLeapMonth;
    if (!HourUnknown(input)) {
        moment.Hour = HourNumber(input);
        moment.Minute =
            static_cast<int>(ToInteger(Trim(input.MinuteText), Field(reading, "出生分钟")));
    }
    moment.MinuteText = input.MinuteText;
    // Any sex text other than "男" gives Female.
    moment.OwnerSex = Trim(input.SexText) == "男" ? Sex::Male : Sex::Female;
    return WithBirthPlace(data, std::move(moment), input);
}

std::variant<BirthMoment, InputProblem> ReadBirthMoment(store::DataContext& data,
                                                        const BirthInput& input,
                                                        const BirthReading& reading) {
    // The field check runs first, so ConvertBirthMoment only sees inputs with their fields present
    // and their numbers checked.
    if (auto problem = CheckBirthFields(data, input, reading)) return *problem;
    return ConvertBirthMoment(data, input, reading);
}

}  // namespace velmora::calendar
