/*
 * Turns a typed birthplace into a longitude and works out the true solar time of a birth. The
 * three list functions share one query helper over the `places` table. FindPlace resolves each
 * part of a "省/市/县" path against one of those lists and then reads the longitude of the row it
 * settles on. ReadBirthPlace gives a place text priority over a longitude text. TrueSolarTime then
 * combines the summer-hour table, the longitude offset and the equation of time into a corrected
 * clock reading, keeping each part for the reports.
 */
#include "calendar/birth_place.h"

#include <array>
#include <cmath>

#include "base/text.h"
#include "store/data_context.h"
#include "store/query.h"

namespace velmora::calendar {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBeijingMeridian = 120.0;
constexpr std::string_view kOutsideMainland = "港澳台";

// The mainland's summer time, clock readings from 02:00 of the first day to
// 02:00 of the last (public record of the State Council's notices).
struct SummerPeriod {
    int Year, StartMonth, StartDay, EndMonth, EndDay;
};
constexpr std::array<SummerPeriod, 6> kSummerPeriods = {{
    {1986, 5, 4, 9, 14},
    {1987, 4, 12, 9, 13},
    {1988, 4, 17, 9, 11},
    {1989, 4, 16, 9, 17},
    {1990, 4, 15, 9, 16},
    {1991, 4, 14, 9, 15},
}};
// Checked at compile time: entry i must be year 1986 + i. This guarantees at most one period per
// year, so IsChinaSummerTime can stop at the first entry whose year matches.
constexpr bool SummerPeriodsAreSound() {
    for (size_t i = 0; i < kSummerPeriods.size(); ++i) {
        const SummerPeriod& p = kSummerPeriods[i];
        if (p.Year != 1986 + static_cast<int>(i) || p.StartMonth < 4 || p.StartMonth > 5 ||
            p.EndMonth != 9 || p.EndDay < 11 || p.EndDay > 17)
            return false;
    }
    return true;
}
static_assert(SummerPeriodsAreSound(), "one period a year, 1986..1991, ending in September");

// Runs one lookup on KelBirth with the lookup timeout and collects one text per result row, in the
// order the SQL gives.
std::vector<std::string> Names(store::DataContext& data, const char* sql,
                               std::vector<store::Param> params) {
    store::Query query(data, store::DataFile::KelBirth, store::Query::kLookupTimeout);
    query.SetSql(sql);
    query.SetParams(std::move(params));
    std::vector<std::string> names;
    query.Scan([&](const store::ResultRows& row) { names.push_back(row.FieldAt(1, 0).AsText()); });
    return names;
}

// The one name of `names` that is `part` or starts with it; empty otherwise.
std::string PickName(const std::vector<std::string>& names, std::string_view part) {
    // Returns as soon as a name equals `part`. A second prefix match seen before any exact one
    // gives empty at once, because the part is ambiguous. An empty `part` is a prefix of every
    // name, so it only picks something from a one-name list.
    std::string picked;
    for (const std::string& name : names) {
        if (name == part) return name;
        if (name.starts_with(part)) {
            if (!picked.empty()) return {};
            picked = name;
        }
    }
    return picked;
}

}  // namespace

std::vector<std::string> PlaceProvinces(store::DataContext& data) {
    // GROUP BY keeps each province once, and ORDER BY min(ID) lists them by their first row in the
    // table.
    return Names(data, "SELECT province FROM places GROUP BY province ORDER BY min(ID)", {});
}

std::vector<std::string> PlaceCities(store::DataContext& data, std::string_view province) {
    return Names(data, "SELECT city FROM places WHERE province = ? GROUP BY city ORDER BY min(ID)",
                 {std::string(province)});
}

std::vector<std::string> PlaceCounties(store::DataContext& data, std::string_view province,
                                       std::string_view city) {
    // No grouping here: every county row of the city is listed, in ID order.
    return Names(data, "SELECT county FROM places WHERE province = ? AND city = ? ORDER BY ID",
                 {std::string(province), std::string(city)});
}

std::optional<BirthPlace> FindPlace(store::DataContext& data, std::string_view path) {
    const std::vector<std::string> parts = Split(path, '/');
    // Only two or three parts are accepted; "北京" alone or four parts give nullopt.
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    const std::string province = PickName(PlaceProvinces(data), Trim(parts[0]));
    if (province.empty() || Trim(parts[1]).empty()) return std::nullopt;
    const std::string city = PickName(PlaceCities(data, province), Trim(parts[1]));
    if (city.empty()) return std::nullopt;
    const std::vector<std::string> counties = PlaceCounties(data, province, city);
    // A path of two parts means the city itself: its own row, else its first.
    const std::string county = parts.size() == 3 ? PickName(counties, Trim(parts[2]))
                               : PickName(counties, city).empty() ? counties.front()
                                                                  : PickName(counties, city);
    // Reached with an empty county only for a three-part path whose last part matched none or
    // several counties.
    if (county.empty()) return std::nullopt;

    store::Query query(data, store::DataFile::KelBirth, store::Query::kLookupTimeout);
    query.SetSql("SELECT longitude FROM places WHERE province = ? AND city = ? AND county = ?");
    query.SetParams({province, city, county});
    query.Open();
    // All three names came from the table, so no row can only mean the table changed between the
    // queries.
    if (query.RowCount() == 0) return std::nullopt;
    BirthPlace place;
    place.Name = province + "/" + city + "/" + county;
    place.Longitude = query.FieldAt(0).AsNumber();
    // Only the province named kOutsideMainland is taken off mainland clocks, so it gets no summer
    // hour.
    place.MainlandClock = province != kOutsideMainland;
    return place;
}

PlaceReading ReadBirthPlace(store::DataContext& data, std::string_view placeText,
                            std::string_view longitudeText) {
    PlaceReading reading;
    // A place text, even one that is not found, wins over the longitude text; the longitude is
    // then not read at all.
    const std::string place = Trim(placeText);
    const std::string longitude = Trim(longitudeText);
    if (!place.empty()) {
        reading.Place = FindPlace(data, place);
        if (!reading.Place)
            reading.Problem = "出生地“" + place + "”不在地名表中，请按“省/市/县”选择或填写经度!";
        return reading;
    }
    if (longitude.empty()) return reading;
    const std::optional<double> degrees = ParseDecimal(longitude);
    if (!degrees || *degrees < -180 || *degrees > 180) {
        reading.Problem = "出生地经度“" + longitude + "”不是-180至180之间的度数!";
        return reading;
    }
    // A typed longitude has no name and counts as a mainland clock, so the summer hour still
    // applies to it.
    reading.Place = BirthPlace{"", *degrees, true};
    return reading;
}

double EquationOfTimeMinutes(DateValue utc) {
    // The U.S. Naval Observatory's "approximate solar coordinates" (the low-
    // precision Sun of the Astronomical Almanac, good to about a second of
    // time for 1950..2050 and a few seconds beyond): mean anomaly g and mean
    // longitude q of the Sun, its ecliptic longitude L, the obliquity e, the
    // right ascension; the equation of time is q − RA.
    const double d = utc + 2415018.5 - 2451545.0;  // days from J2000.0 (2000-01-01 12:00 UT)
    const double rad = kPi / 180;
    const double g = (357.529 + 0.98560028 * d) * rad;
    const double q = 280.459 + 0.98564736 * d;
    const double L = (q + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * rad;
    const double e = (23.439 - 0.00000036 * d) * rad;
    const double ra = std::atan2(std::cos(e) * std::sin(L), std::cos(L)) / rad;
    // q grows without bound with d; fmod and the two wraps bring the difference into −180..180
    // degrees before it becomes minutes.
    double eq = std::fmod(q - ra, 360.0);
    if (eq > 180) eq -= 360;
    if (eq < -180) eq += 360;
    return eq * 4;  // one degree of hour angle is four minutes
}

bool IsChinaSummerTime(DateValue clock) {
    const int year = CivilFromDate(clock).year;
    for (const SummerPeriod& p : kSummerPeriods) {
        if (p.Year != year) continue;
        // Both bounds are clock readings at 02:00. For 1988 the period runs from 04-17 02:00
        // inclusive to 09-11 02:00 exclusive, so 09-11 01:59 is summer time and 02:00 is not.
        const DateValue start = MakeDateValue(p.Year, p.StartMonth, p.StartDay, 2);
        const DateValue end = MakeDateValue(p.Year, p.EndMonth, p.EndDay, 2);
        return clock >= start && clock < end;
    }
    return false;
}

SolarTimeCorrection TrueSolarTime(DateValue clock, const BirthPlace& place) {
    SolarTimeCorrection c;
    c.Clock = clock;
    c.SummerTime = place.MainlandClock && IsChinaSummerTime(clock);
    // Summer time is undone first so that the equation of time is taken at standard Beijing time.
    const DateValue standard = clock - (c.SummerTime ? 1.0 / 24 : 0.0);
    c.LongitudeMinutes = (place.Longitude - kBeijingMeridian) * 4;
    // Beijing standard time is UTC+8, so subtracting eight hours gives the UTC moment the formula
    // expects.
    c.EquationMinutes = EquationOfTimeMinutes(standard - 8.0 / 24);
    // Working in whole seconds keeps floating drift out of the minute. For example, longitude 90
    // gives (90 − 120) × 4 = −120 minutes; with an equation of +10 and no summer time the shift is
    // −6600 s, so 12:00 becomes 10:10.
    const long long clockSeconds = std::llround(clock * 86400);
    const long long shift =
        std::llround(((c.SummerTime ? -60.0 : 0.0) + c.LongitudeMinutes + c.EquationMinutes) * 60);
    const long long local = clockSeconds + shift;
    // This floors to the minute for negative values as well: local = −30 gives ((−30 % 60) + 60) %
    // 60 = 30, so minuteStart is −60. A reading of 10:10:30 becomes 10:10:00.
    const long long minuteStart = local - (((local % 60) + 60) % 60);
    c.Local = static_cast<DateValue>(minuteStart) / 86400.0;
    return c;
}

}  // namespace velmora::calendar
