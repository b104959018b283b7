#pragma once
// The birthplace and the true solar time (真太阳时) of a birth. Owners type
// their birth time as the clock showed it, i.e. Beijing time (120°E); the
// hour pillar is read by the sun of the birthplace. The correction is
//
//   local apparent time = clock − summer hour + (longitude − 120°) × 4 min
//                         + equation of time of the moment,
//
// where the summer hour applies to mainland clocks inside the daylight-saving
// periods of 1986..1991. The places (province, city, county, longitude) are
// the table `places` of KelBirth.db.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/dates.h"

namespace velmora::store {
class DataContext;
}

namespace velmora::calendar {

// Where an owner was born: a place of the table or a longitude typed freely.
struct BirthPlace {
    std::string Name;  // "新疆维吾尔自治区/乌鲁木齐市/天山区"; empty for a typed longitude
    double Longitude = 120;  // degrees east, −180..180
    // Clocks there kept Beijing time with the mainland's summer hour
    // (every place but Hong Kong, Macao and Taiwan, and a typed longitude).
    bool MainlandClock = true;
};

// The names the choosers offer, in the table's order; a DatabaseError when
// KelBirth.db cannot be read.
std::vector<std::string> PlaceProvinces(store::DataContext& data);
std::vector<std::string> PlaceCities(store::DataContext& data, std::string_view province);
std::vector<std::string> PlaceCounties(store::DataContext& data, std::string_view province,
                                       std::string_view city);

// The place of "省/市/县" or "省/市" (the city itself). Each part is a name
// of its level or the start of exactly one ("新疆/乌鲁木齐市/天山区");
// nullopt when a part matches none or several.
std::optional<BirthPlace> FindPlace(store::DataContext& data, std::string_view path);

// The typed birthplace of an owner panel or an option: the place text (may
// be empty) or else the longitude text (may be empty). Returns the message
// that names the field when a text is no place or no longitude; no place at
// all (both empty) is nullopt in `place` and no message.
struct PlaceReading {
    std::optional<BirthPlace> Place;
    std::string Problem;
};
PlaceReading ReadBirthPlace(store::DataContext& data, std::string_view placeText,
                            std::string_view longitudeText);

// The equation of time in minutes (apparent minus mean solar time; +16.4 in
// early November, −14.2 in mid-February) at a moment given in UTC.
double EquationOfTimeMinutes(DateValue utc);

// True when the mainland's clocks showed summer time (UTC+9) at this clock
// reading: 1986-05-04 to 09-14, then from the second Sunday of April to the
// second Sunday of September after the 10th, 1987..1991, each from 02:00.
bool IsChinaSummerTime(DateValue clock);

// How a clock time becomes the local apparent solar time of a place.
struct SolarTimeCorrection {
    DateValue Clock = 0;          // as typed
    bool SummerTime = false;      // one hour taken off first
    double LongitudeMinutes = 0;  // (longitude − 120) × 4
    double EquationMinutes = 0;   // equation of time
    DateValue Local = 0;          // the true solar time, to the whole minute (seconds dropped)
};
SolarTimeCorrection TrueSolarTime(DateValue clock, const BirthPlace& place);

}  // namespace velmora::calendar
