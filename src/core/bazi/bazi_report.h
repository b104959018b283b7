#pragma once
// The bazi reading (批八字) of an owner: validation of the owner panel's input
// and the report itself, line by line, into any report sink. The owner values
// (name, age, birth line, lunar text, zodiac, constellation) are shared with
// the company-name analysis, whose first lines read the same.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/dates.h"
#include "base/report_sink.h"
#include "bazi/chart_data.h"
#include "bazi/four_pillars.h"
#include "bazi/lookups.h"
#include "calendar/birth_moment.h"
#include "calendar/lunar_calendar.h"
#include "store/query.h"

namespace velmora::bazi {

using calendar::InputFocus;
using calendar::InputProblem;

// The owner's values printed at the top of both reports. Computing them
// raises ConversionError for a date or hour text that does not convert,
// including a lunar date that has no solar day in the calendar's table.
struct OwnerValues {
    std::string Name;  // trimmed surname + trimmed given name
    calendar::SolarBirthDate Solar;
    DateValue Birth = 0;  // the solar birth date
    calendar::LunarDate Lunar;
    int Hour = 0;
    int Age = 0;  // calendar years between the birth year and nowYear
    std::string LunarText;
    std::string Zodiac;
    std::string Star;
    std::string BirthLine;  // "您出生公历：1980年01月01日0点0分"
    calendar::BirthMoment Moment;
    // With a birthplace: "出生地：…", "真太阳时：…" and, when the hour pillar
    // differs from the clock time's, the line that says so. Empty otherwise.
    std::vector<std::string> PlaceLines;
};
OwnerValues ComputeOwnerValues(store::DataContext& data, const calendar::BirthInput& input,
                               int nowYear);
OwnerValues ComputeOwnerValues(store::DataContext& data, const calendar::BirthInput& input,
                               const calendar::BirthMoment& moment, int nowYear);

// "不详" for the hour pillar's places in the report lines when the hour is unknown.
inline constexpr std::string_view kUnknownPillarText = "不详";

// The first failing check of the bazi page, in the order the user fills the
// panel, then a birth after `today`; nullopt when the input may be reported.
std::optional<InputProblem> ValidateBaziInput(store::DataContext& data,
                                              const calendar::BirthInput& input, DateValue today);

// Writes the bazi report of a valid input into the sink as one finished
// text: the lines are collected first and the sink is cleared and filled only
// at the end. Returns the validation problem instead, leaving the sink alone.
// Raises ConversionError for texts that do not convert and DatabaseError for
// a database that cannot be read; the sink is untouched then. When chart is
// given it receives the element and luck values the report was written
// from, set only together with the sink. `today` is the day the report is
// written: a later birth is refused, and the age counts up to its year.
std::optional<InputProblem> WriteBaziReport(store::DataContext& data,
                                            const calendar::BirthInput& input, ReportSink& sink,
                                            DateValue today, BaziChart* chart = nullptr);

// The lines of the report, for callers that want them without a sink; chart
// as above.
std::vector<std::string> BaziReportLines(store::DataContext& data,
                                         const calendar::BirthInput& input, int nowYear,
                                         BaziChart* chart = nullptr);

// The lines both reports print from the pillars, in the order they print
// them, with the element words they judge.
struct PillarLines {
    std::string TenGods;                      // "十神：伤官   劫财   日元   比肩"
    std::string Pillars;                      // "八字：庚申   戊寅   己未   己巳"
    PillarElements ElementWords;              // element of each pillar character
    std::string ElementLine;                  // "金金   土木   土土   土火"
    std::string Elements;                     // "五行：" + ElementLine
    std::string Nayin;                        // "纳音：" + the four pillars' nayin
};
// With hourKnown false the hour pillar's places read "不详" and its element
// words are empty, so counts and judgements rest on the six characters.
PillarLines PillarLinesOf(const StemBranchTables& tables, const FourPillars& pillars,
                          bool hourKnown = true);

// The elements none of the characters has: all eight, or the first six when
// the hour is unknown.
calendar::ElementSet MissingElements(const StemBranchTables& tables, const FourPillars& pillars,
                                     bool hourKnown = true);

// The luck pillars joined by three blanks: "戊寅   己卯   ...".
std::string LuckPillarsText(const FourPillars& pillars);
// "纳音：" + the nayin of each luck pillar followed by a blank.
std::string LuckNayinLine(const StemBranchTables& tables, const FourPillars& pillars);
// "十神：" + the ten god of each luck pillar's stem followed by three blanks.
std::string LuckTenGodLine(const StemBranchTables& tables, const FourPillars& pillars);

// "03岁", "12岁".
std::string AgeLabel(int years);

// The frame line of the report headers: "<", 81 "=", ">".
std::string FrameLine();

}  // namespace velmora::bazi
