#pragma once
// The owner's birth as one value. An owner panel (or the command line's
// options) gives a BirthInput, the texts as typed; ReadBirthMoment checks
// them in the order every page asks for them and converts them once into a
// BirthMoment: the solar birth date, hour (or none: 时辰不详), minute, sex,
// the calendar it was typed in, and the birthplace with the true solar time.
// Every engine that computes pillars takes the BirthMoment, so the
// correction to the true solar time happens here and nowhere else.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/dates.h"
#include "calendar/birth_place.h"
#include "calendar/lunar_calendar.h"

namespace velmora::calendar {

enum class Sex { Male, Female };
// "男" or "女".
std::string_view SexText(Sex sex);

// The control a validation message sends the user back to.
enum class InputFocus { None, Surname, GivenName, MainBody };

// A message for the user about what was typed; the action stops there.
struct InputProblem {
    std::string Message;
    InputFocus Focus = InputFocus::None;
};

// What the hour box and `--hour unknown` give for an owner who does not know
// the hour.
inline constexpr std::string_view kUnknownHourText = "时辰不详";

// A civil date and time to the minute.
struct CivilMinute {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0;
    friend bool operator==(const CivilMinute&, const CivilMinute&) = default;
};

struct BirthMoment {
    // The solar birth date: its value and the texts the reports print (as
    // typed for a Gregorian input, the converted date for a lunar one).
    SolarBirthDate Solar;
    int DateKind = 0;          // 0 = 公历, otherwise 农历, as typed
    bool IsLeapMonth = false;  // the lunar month was typed as a leap month
    std::optional<int> Hour;   // 0..23; none for 时辰不详
    int Minute = 0;            // 0..59; 0 when the hour is not known
    std::string MinuteText;    // the minute as typed, which the birth line prints
    Sex OwnerSex = Sex::Male;
    std::optional<BirthPlace> Place;  // none: Beijing time is taken as it stands
    // From the clock to the true solar time of the place; only with a place
    // and a known hour.
    std::optional<SolarTimeCorrection> Correction;

    bool HourKnown() const { return Hour.has_value(); }
    // The date and time as typed (noon when the hour is not known).
    CivilMinute ClockTime() const;
    // The date and time the pillars are computed for: the true solar time
    // when a place is given, else the clock time.
    CivilMinute PillarTime() const;
};

// How a page names the person whose birth it reads: messages of the opening-
// day page say "请选择法人的出生年!", the other pages "请选择出生年!"; only that
// page asks for the minute by name.
struct BirthReading {
    std::string Role;
    bool MinuteRequired = false;
};

// The first problem of the birth fields, in the panel's order: year, month,
// day and hour chosen (and the minute where required), the numbers in range,
// the birthplace found. Names are the pages' own checks, made before this.
// An input that carries its Moment has only its birthplace checked.
std::optional<InputProblem> CheckBirthFields(store::DataContext& data, const BirthInput& input,
                                             const BirthReading& reading = {});

// A birth after `today` (a whole day; a birth today is taken) is refused,
// naming the date as typed and today: an owner is born already, and an age or
// a name for someone not yet born means a typing slip. Only the owner's pages
// and commands ask; the calendar tools take any date in range. Ask after
// CheckBirthFields: a date that does not convert passes here, and converting
// it raises the conversion error that names it.
std::optional<InputProblem> CheckBirthNotAfter(const BirthInput& input, DateValue today,
                                               const BirthReading& reading = {});

// Converts checked birth fields into the moment (an input's own Moment as it
// stands, with the birthplace added). Raises ConversionError, naming the field
// and its text, for a date, hour or minute that does not convert (and for a
// birthplace that is not found); DatabaseError when the place table cannot be
// read.
BirthMoment ConvertBirthMoment(store::DataContext& data, const BirthInput& input,
                               const BirthReading& reading = {});

// CheckBirthFields, then ConvertBirthMoment.
std::variant<BirthMoment, InputProblem> ReadBirthMoment(store::DataContext& data,
                                                        const BirthInput& input,
                                                        const BirthReading& reading = {});

}  // namespace velmora::calendar
