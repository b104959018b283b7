/*
 * Builds the bazi report as a list of lines and writes it into a sink. WriteBaziReport validates
 * first. BaziReportLines then converts the birth moment once and derives the owner values and four
 * pillars from it. It appends the header, pillars, hidden stems, elements, nayin, luck, 流年, 小运,
 * element counts and bone weights in that order. An unknown hour swaps the hour-dependent parts
 * for 不详, a twelve-hour table and a shorter ending. Only after every line exists is the sink
 * cleared and filled, and the chart values are handed out with it.
 */
#include "bazi/bazi_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "base/errors.h"
#include "base/text.h"
#include "bazi/chart_data.h"
#include "bazi/favourable_element.h"
#include "bazi/four_pillars.h"
#include "bazi/lookups.h"

namespace velmora::bazi {
namespace {

using calendar::BirthInput;

// Column separator and row indent shared by the pillar, luck, 流年 and 小运 rows.
const std::string kBlank3 = "   ";
const std::string kBlank6 = "      ";
const std::string kBlank13 = "             ";  // a missing first grid column
const std::string kSectionLine =
    "<-----------------------批八字内容分隔线----------------------------->";
const std::string kClosingLine =
    "<-----------------------以上内容只作参考----------------------------->";

// Our notice between the two frame lines of the header.
constexpr std::array<std::string_view, 3> kNotice = {
    "  本报告按您填写的出生时间排出四柱八字，列出十神、藏干、五行、纳音、",
    "  胎元、大运、流年、小运和袁天罡称骨评语，供您了解自身命局。",
    "  命理推算只是一种参考，事业成败仍在于自身努力，请勿据此作重大决定。",
};

using calendar::Name;

// The stem and branch of the lunar year.
std::string YearPillar(int lunarYear) { return Name(calendar::YearPair(lunarYear)); }

// Minor-luck pillar n: n steps from the hour pillar in the luck direction.
std::string MinorPillar(const FourPillars& p, int n) {
    // Backward luck steps through the cycle in reverse. With n = 3, a backward chart gives the
    // pillar three before the hour pillar.
    return Name(p.Hour.Next(p.Backward ? -n : n));
}

// An entry of the second and third hidden-stem lines: hidden stem `at` (1 or
// 2) with its ten god, or blanks where the branch hides fewer.
std::string HiddenEntry(const StemBranchTables& tg, const FourPillars& p, const HiddenStems& hidden,
                        int at) {
    // Blanks stand in for an absent hidden stem, so the entries of later pillars keep their place
    // on the line.
    if (at >= hidden.Count) return "       ";
    const calendar::Stem stem = hidden.Stems[static_cast<size_t>(at)];
    return std::string(Name(stem)) + tg.TenGodOf(p.Day.stem, stem) + " ";
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// "+3分12秒", "-129分24秒": minutes as minutes and seconds with their sign.
std::string SignedMinutes(double minutes) {
    // Rounding to whole seconds before splitting keeps seconds below 60. For example, -129.4
    // minutes are -7764 seconds, giving "-129分24秒"; zero prints "+0分00秒".
    const long long seconds = std::llround(minutes * 60);
    const long long whole = seconds < 0 ? -seconds : seconds;
    return std::string(seconds < 0 ? "-" : "+") + std::to_string(whole / 60) + "分" +
           TwoDigits(static_cast<int>(whole % 60)) + "秒";
}

std::string Degrees(double longitude) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", longitude < 0 ? -longitude : longitude);
    return std::string(longitude < 0 ? "西经" : "东经") + text + "度";
}

std::string ClockText(const calendar::CivilMinute& t) {
    return TwoDigits(t.Hour) + "点" + TwoDigits(t.Minute) + "分";
}

// The lines a birthplace adds under the owner's birth line.
std::vector<std::string> PlaceLinesOf(store::DataContext& data, const calendar::BirthMoment& m) {
    std::vector<std::string> lines;
    // Without a birthplace the owner block has no place lines at all.
    if (!m.Place) return lines;
    lines.push_back("出生地：" + (m.Place->Name.empty() ? std::string("自填经度") : m.Place->Name) +
                    "（" + Degrees(m.Place->Longitude) + "）");
    // A place without a correction prints only that the hour is unknown, so no true-solar-time
    // line follows.
    if (!m.Correction) {
        lines.push_back("真太阳时：出生时辰不详，无从校正");
        return lines;
    }
    const calendar::SolarTimeCorrection& c = *m.Correction;
    // ClockTime is the entered clock reading and PillarTime the corrected time the pillars are
    // cast from. The line shows both, with the summer-time, longitude and equation terms.
    const calendar::CivilMinute clock = m.ClockTime();
    const calendar::CivilMinute local = m.PillarTime();
    lines.push_back("真太阳时：" + std::to_string(local.Year) + "年" + TwoDigits(local.Month) +
                    "月" + TwoDigits(local.Day) + "日" + ClockText(local) + "（北京时间" +
                    ClockText(clock) + (c.SummerTime ? "，夏令时先减1小时" : "") + "，经度时差" +
                    SignedMinutes(c.LongitudeMinutes) + "，均时差" +
                    SignedMinutes(c.EquationMinutes) + "）");
    // Casting the pillars both ways shows whether the correction moved the hour pillar. A line is
    // added only then, naming the day pillar too when its stem changed.
    const FourPillars byClock = ClockTimePillars(data, m);
    const FourPillars bySun = ComputeFourPillars(data, m);
    if (byClock.Hour != bySun.Hour) {
        std::string line = "时柱：按北京时间为" + Name(byClock.Hour) + "，按出生地真太阳时为" +
                           Name(bySun.Hour) + "，本报告按真太阳时排八字";
        if (byClock.Day.stem != bySun.Day.stem)
            line += "，日柱也由" + Name(byClock.Day) + "改为" + Name(bySun.Day);
        lines.push_back(line);
    }
    return lines;
}

// The bone-weight month text: before the month's 节 the previous lunar month.
std::string BoneMonthText(const calendar::LunarDate& lunar, bool beforeJie) {
    // Before the month's 节 the previous lunar month is used, with month 1 wrapping to 12. For
    // example, lunar month 5 before its 节 reads "4".
    if (!beforeJie) return std::to_string(lunar.Month);
    return lunar.Month == 1 ? "12" : std::to_string(lunar.Month - 1);
}

// For an owner who does not know the hour: the pillars, the missing elements
// and the bone weight each of the twelve hours would give, then what holds
// for every hour and what depends on it.
std::vector<std::string> TwelveHourLines(store::DataContext& data, const StemBranchTables& tg,
                                         const calendar::BirthMoment& moment, int lunarYear,
                                         const calendar::LunarDate& lunar) {
    static constexpr std::array<std::string_view, 12> kSpans = {
        "23-1点",  "1-3点",   "3-5点",   "5-7点",   "7-9点",   "9-11点",
        "11-13点", "13-15点", "15-17点", "17-19点", "19-21点", "21-23点"};
    std::vector<std::string> lines;
    // The six characters of the three known pillars, judged with the hour left out.
    const std::string sixMissing =
        calendar::Names(MissingElements(tg, ComputeFourPillars(data, moment), false));
    lines.push_back("出生时辰不详：年、月、日三柱六字所缺五行为" +
                    (sixMissing.empty() ? std::string("无") : sixMissing) +
                    "；以下按十二个时辰逐一排出八字，供您对照：");
    std::array<int, 5> missingHours{};  // per element, the hours whose pillars lack it
    std::vector<calendar::StemBranch> months;  // the month pillars, each once
    // One pass per branch: each copy of the moment gets an hour inside that branch's span and
    // loses its correction. The pillars then come from that clock hour as entered.
    for (int branch = 0; branch < 12; ++branch) {
        calendar::BirthMoment at = moment;
        // The span's first hour, with 0 for the first branch. So branch 1 gives 1, branch 6 gives
        // 11, and branch 11 gives 21.
        at.Hour = branch == 0 ? 0 : 2 * branch - 1;
        at.Minute = 0;
        at.Correction.reset();
        const FourPillars p = ComputeFourPillars(data, at);
        // Here all eight characters count, since each pass has an hour.
        const calendar::ElementSet missingSet = MissingElements(tg, p);
        for (calendar::Element e : missingSet) ++missingHours[static_cast<size_t>(e)];
        const std::string missing = calendar::Names(missingSet);
        // A 节 falling on the birth day changes the month pillar between hours. Each distinct month
        // pillar is kept once for the summary.
        if (std::find(months.begin(), months.end(), p.Month) == months.end())
            months.push_back(p.Month);
        // The month text follows each hour's BeforeJie, so it can differ between rows. A failed
        // lookup prints 未查到.
        const std::string weightText =
            BoneWeightOf(data, std::to_string(lunarYear), BoneMonthText(lunar, p.BeforeJie),
                         std::to_string(lunar.Day), std::to_string(*at.Hour))
                .value_or("未查到");
        lines.push_back(std::string(kBlank6) + std::string(Name(calendar::BranchAt(branch))) +
                        "时(" + std::string(kSpans[branch]) + ")：八字 " + PillarsText(p) +
                        "   缺" + (missing.empty() ? std::string("：无") : "：" + missing) +
                        "   骨重" + weightText);
    }
    // An element missing in all twelve hours is missing whatever the hour. One missing in one to
    // eleven hours depends on it.
    calendar::ElementSet alwaysSet, sometimesSet;
    for (calendar::Element e : calendar::ElementSet::All()) {
        const int hours = missingHours[static_cast<size_t>(e)];
        if (hours == 12) alwaysSet.Insert(e);
        if (hours > 0 && hours < 12) sometimesSet.Insert(e);
    }
    const std::string always = calendar::Names(alwaysSet);
    const std::string sometimes = calendar::Names(sometimesSet);
    std::string monthsText;
    for (const calendar::StemBranch& month : months)
        monthsText += (monthsText.empty() ? "" : "、") + Name(month);
    lines.push_back("十二时辰都缺的五行：" + (always.empty() ? std::string("无") : always) +
                    "；只在部分时辰缺的：" + (sometimes.empty() ? std::string("无") : sometimes) +
                    "；时柱、小运和骨重也随时辰而变" +
                    (months.size() > 1 ? "，本日交节，月柱为" + monthsText : std::string()) + "。");
    return lines;
}

}  // namespace

std::string LuckPillarsText(const FourPillars& p) {
    std::string text;
    for (const calendar::StemBranch& pillar : p.LuckPillars) {
        if (!text.empty()) text += kBlank3;
        text += Name(pillar);
    }
    return text;
}

std::string LuckNayinLine(const StemBranchTables& tg, const FourPillars& p) {
    std::string line = "纳音：";
    for (const calendar::StemBranch& pillar : p.LuckPillars) line += tg.NayinOf(pillar) + " ";
    return line;
}

std::string LuckTenGodLine(const StemBranchTables& tg, const FourPillars& p) {
    std::string line = "十神：";
    for (const calendar::StemBranch& pillar : p.LuckPillars)
        line += tg.TenGodOf(p.Day.stem, pillar.stem) + kBlank3;
    return line;
}

// Ten gods are taken relative to the day stem, whose own place reads 日元.
PillarLines PillarLinesOf(const StemBranchTables& tg, const FourPillars& p, bool hourKnown) {
    PillarLines lines;
    const calendar::Stem day = p.Day.stem;
    const std::string unknown(kUnknownPillarText);
    lines.TenGods = "十神：" + tg.TenGodOf(day, p.Year.stem) + kBlank3 +
                    tg.TenGodOf(day, p.Month.stem) + kBlank3 + "日元" + kBlank3 +
                    (hourKnown ? tg.TenGodOf(day, p.Hour.stem) : unknown);
    lines.Pillars = "八字：" + Name(p.Year) + kBlank3 + Name(p.Month) + kBlank3 + Name(p.Day) +
                    kBlank3 + (hourKnown ? Name(p.Hour) : unknown);
    lines.ElementWords = PillarElementsOf(tg, p, hourKnown);
    // word(i) is the element name of character i, or empty where PillarElementsOf left none.
    // Characters 2k and 2k+1 belong to pillar k.
    const auto word = [&](size_t i) {
        const std::optional<calendar::Element>& e = lines.ElementWords[i];
        return e ? std::string(Name(*e)) : std::string();
    };
    lines.ElementLine = word(0) + word(1) + kBlank3 + word(2) + word(3) + kBlank3 + word(4) +
                        word(5) + kBlank3 + (hourKnown ? word(6) + word(7) : unknown);
    lines.Elements = "五行：" + lines.ElementLine;
    lines.Nayin = "纳音：" + tg.NayinOf(p.Year) + " " + tg.NayinOf(p.Month) + " " +
                  tg.NayinOf(p.Day) + " " + (hourKnown ? tg.NayinOf(p.Hour) : unknown);
    return lines;
}

calendar::ElementSet MissingElements(const StemBranchTables& tg, const FourPillars& p,
                                     bool hourKnown) {
    // Starts from every element and erases each one a character carries, so an element no word
    // names stays in the set.
    calendar::ElementSet missing = calendar::ElementSet::All();
    for (const std::optional<calendar::Element>& e : PillarElementsOf(tg, p, hourKnown))
        if (e) missing.Erase(*e);
    return missing;
}

std::string AgeLabel(int years) { return (years <= 9 ? "0" : "") + std::to_string(years) + "岁"; }

std::string FrameLine() { return "<" + std::string(81, '=') + ">"; }

OwnerValues ComputeOwnerValues(store::DataContext& data, const BirthInput& input, int nowYear) {
    // Converts the birth moment itself. BaziReportLines uses the other overload and passes the
    // moment it already converted.
    return ComputeOwnerValues(data, input, calendar::ConvertBirthMoment(data, input), nowYear);
}

OwnerValues ComputeOwnerValues(store::DataContext& data, const BirthInput& input,
                               const calendar::BirthMoment& moment, int nowYear) {
    OwnerValues v;
    v.Name = Trim(input.Surname) + Trim(input.GivenName);
    v.Moment = moment;
    v.Solar = moment.Solar;
    v.Birth = v.Solar.Date;
    v.Lunar = calendar::SolarToLunar(v.Birth);
    v.LunarText = calendar::CycleYearName(v.Lunar.Year - 1864) +
                  calendar::LunarMonthName(v.Lunar.Month, v.Lunar.IsLeap != 0) +
                  calendar::LunarDayName(v.Lunar.Day);
    v.Zodiac = calendar::ZodiacOf(calendar::YearPair(v.Lunar.Year).branch);
    v.Star = ConstellationOf(v.Birth);
    // An unknown hour becomes 0 here, so BirthLine and the report test HourKnown rather than this
    // value.
    v.Hour = moment.Hour.value_or(0);
    const CivilDate birth = CivilFromDate(v.Birth);
    // Age is the plain difference of calendar years, whether or not the birthday has passed.
    v.Age = nowYear - birth.year;
    v.BirthLine = "您出生公历：" + std::to_string(birth.year) + "年" + TwoDigits(birth.month) +
                  "月" + TwoDigits(birth.day) + "日";
    // The hour is zero-padded, and the minute is printed as entered in MinuteText.
    if (moment.HourKnown())
        v.BirthLine +=
            (v.Hour < 10 ? "0" : "") + std::to_string(v.Hour) + "点" + moment.MinuteText + "分";
    else
        v.BirthLine += std::string(calendar::kUnknownHourText);
    v.PlaceLines = PlaceLinesOf(data, moment);
    return v;
}

std::optional<InputProblem> ValidateBaziInput(store::DataContext& data, const BirthInput& input,
                                              DateValue today) {
    // Checks run in panel order and the first failure wins: surname, given name, the birth fields,
    // then a birth after today.
    if (Trim(input.Surname).empty()) return InputProblem{"姓不能为空!", InputFocus::Surname};
    if (Trim(input.GivenName).empty()) return InputProblem{"名不能为空!", InputFocus::GivenName};
    if (auto problem = calendar::CheckBirthFields(data, input)) return problem;
    return calendar::CheckBirthNotAfter(input, today);
}

std::vector<std::string> BaziReportLines(store::DataContext& data, const BirthInput& input,
                                         int nowYear, BaziChart* chart) {
    // Converted once; both the owner values and the pillars are derived from this moment.
    const calendar::BirthMoment moment = calendar::ConvertBirthMoment(data, input);
    const bool hourKnown = moment.HourKnown();
    const OwnerValues owner = ComputeOwnerValues(data, input, moment, nowYear);
    // The lunar birth year from which the 流年 rows count.
    const int L = owner.Lunar.Year;
    std::vector<std::string> out;
    out.push_back(FrameLine());
    for (std::string_view line : kNotice) out.emplace_back(line);
    out.push_back(FrameLine());
    out.push_back("姓名：" + owner.Name);
    out.push_back("年龄：" + std::to_string(owner.Age) + "岁");
    out.push_back(owner.BirthLine);
    out.push_back("农历：" + owner.LunarText);
    out.push_back("属相：" + owner.Zodiac);
    out.push_back("星座：" + owner.Star);
    for (const std::string& placeLine : owner.PlaceLines) out.push_back(placeLine);
    out.push_back(kSectionLine);

    const FourPillars p = ComputeFourPillars(data, moment);
    const int A = p.StartAge;
    const StemBranchTables& tg = StemBranchTables::Of(data);

    out.push_back("胎元：" + Name(p.TaiYuan) + "(" + tg.NayinOf(p.TaiYuan) + ")");
    out.push_back("起运：" + std::to_string(p.StartAge) + "岁");
    const PillarLines pillarLines = PillarLinesOf(tg, p, hourKnown);
    out.push_back(pillarLines.TenGods);
    out.push_back(pillarLines.Pillars);
    std::string line = "遁藏：";
    // First hidden-stem line: each branch's first hidden stem with its ten god, or 不详 for an
    // unknown hour.
    for (int i = 0; i < 4; ++i) {
        if (i > 0) line += " ";
        if (i == 3 && !hourKnown) {
            line += std::string(kUnknownPillarText);
            continue;
        }
        const calendar::Stem main = p.Hidden(i).Stems[0];
        line += std::string(Name(main)) + tg.TenGodOf(p.Day.stem, main);
    }
    out.push_back(line);
    // Lines for hidden stems 1 and 2. The hour column is dropped entirely when the hour is
    // unknown.
    for (int at : {1, 2}) {
        line = kBlank6;
        for (int i = 0; i < (hourKnown ? 4 : 3); ++i) line += HiddenEntry(tg, p, p.Hidden(i), at);
        out.push_back(line);
    }
    out.push_back(pillarLines.Elements);
    out.push_back(pillarLines.Nayin);
    out.push_back(LuckNayinLine(tg, p));
    out.push_back(LuckTenGodLine(tg, p));
    out.push_back("大运：" + LuckPillarsText(p));

    // The age and year rows name where each luck pillar after the month
    // pillar starts, from the same spans the luck chart draws.
    const int Y = static_cast<int>(ToInteger(owner.Solar.YearText));
    const LuckTimeline luck = LuckTimelineOf(tg, p, Y, nowYear);
    // A start age of 1 uses a fixed age row. Otherwise the first span reads 1 to its last age, and
    // later spans show their first ages.
    if (p.StartAge == 1) {
        out.push_back("      0-1岁   1岁   11岁   21岁   31岁   41岁   51岁   61岁   71岁   81岁");
    } else {
        line = kBlank6 + "1-" + std::to_string(luck.Spans[0].LastAge) + "岁";
        for (size_t k = 1; k < luck.Spans.size(); ++k)
            line += kBlank3 + std::to_string(luck.Spans[k].FirstAge) + "岁";
        out.push_back(line);
    }
    // The year row starts at the birth year text, then gives the first year of each later span.
    line = "始于：" + owner.Solar.YearText;
    for (size_t k = 1; k < luck.Spans.size(); ++k)
        line += kBlank3 + std::to_string(luck.Spans[k].FirstYear);
    out.push_back(line);
    out.emplace_back();

    // 流年: column 0 holds the years before the first luck pillar, column
    // k + 1 year i of the luck pillar starting at age A + 10k.
    for (int i = 0; i <= 9; ++i) {
        // Example with A = 3: rows 0 to 2 show L + i, then L + 3 + i, L + 13 + i and so on. Rows 3
        // to 9 leave column 0 blank and begin at L + 3 + i.
        if (i < A) {
            line = (i == 0 ? std::string("流年：") : kBlank6) + YearPillar(L + i);
            for (int k = 0; k <= 8; ++k) line += kBlank3 + YearPillar(L + A + i + 10 * k);
        } else {
            line = kBlank13 + YearPillar(L + A + i);
            for (int k = 1; k <= 8; ++k) line += kBlank3 + YearPillar(L + A + i + 10 * k);
        }
        out.push_back(line);
    }
    out.emplace_back();

    // 小运: a pillar line and an age line per row, laid out like 流年. They
    // step from the hour pillar, so an unknown hour has none.
    if (!hourKnown) out.push_back("小运：出生时辰不详，小运从时柱起排，无从推算。");
    // The hourKnown test in the condition skips every row for an unknown hour. Each row pushes a
    // pillar line and an age line, and minor pillar n sits above age n.
    for (int i = 0; i <= 9 && hourKnown; ++i) {
        std::string ages;
        if (i < A) {
            line = (i == 0 ? std::string("小运：") : kBlank6) + MinorPillar(p, i);
            ages = kBlank6 + AgeLabel(i);
            for (int k = 0; k <= 8; ++k) {
                line += kBlank3 + MinorPillar(p, A + i + 10 * k);
                ages += kBlank3 + AgeLabel(A + i + 10 * k);
            }
        } else {
            line = kBlank13 + MinorPillar(p, A + i);
            ages = kBlank13 + AgeLabel(A + i);
            for (int k = 1; k <= 8; ++k) {
                line += kBlank3 + MinorPillar(p, A + i + 10 * k);
                ages += kBlank3 + AgeLabel(A + i + 10 * k);
            }
        }
        out.push_back(line);
        out.push_back(ages);
    }

    // Counts and the favourable judgement use the same element words as the 五行 line, so an unknown
    // hour is judged on six characters.
    out.push_back("八字五行个数：" + ElementCountText(pillarLines.ElementWords));
    const ElementChart elements = ElementChartOf(pillarLines.ElementWords);
    out.push_back(FavourableLine(elements.Reading, p.Day.stem));
    // The twelve-hour table follows the favourable line only when the hour is unknown.
    if (!hourKnown) {
        const std::vector<std::string> hours = TwelveHourLines(data, tg, moment, L, owner.Lunar);
        out.insert(out.end(), hours.begin(), hours.end());
    }
    out.push_back(kSectionLine);
    out.push_back("袁天罡称骨算命：");
    // An unknown hour ends the report here without bone-weight lines, yet still fills the chart.
    if (!hourKnown) {
        out.push_back("出生时辰不详：骨重要加上时辰的分量，各时辰的骨重见上面的十二时辰对照。");
        out.push_back(kSectionLine);
        out.emplace_back();
        out.push_back(kClosingLine);
        if (chart) *chart = BaziChart{elements, luck};
        return out;
    }

    // Before the month's 节 the bone weight reads the previous lunar month.
    const std::string monthText = BoneMonthText(owner.Lunar, p.BeforeJie);
    // Three bone-weight lines, one per kind. A kind with no line in the data prints as an empty
    // line.
    for (int kind = 0; kind <= 2; ++kind)
        out.push_back(BoneWeightLine(data, std::to_string(L), monthText,
                                     std::to_string(owner.Lunar.Day), std::to_string(owner.Hour),
                                     kind)
                          .value_or(std::string()));
    out.push_back(kSectionLine);
    out.emplace_back();
    out.push_back(kClosingLine);
    if (chart) *chart = BaziChart{elements, luck};
    return out;
}

std::optional<InputProblem> WriteBaziReport(store::DataContext& data, const BirthInput& input,
                                            ReportSink& sink, DateValue today, BaziChart* chart) {
    // A problem returns before any line is built, leaving sink and chart alone.
    if (auto problem = ValidateBaziInput(data, input, today)) return problem;
    BaziChart values;
    // The age counts up to today's calendar year.
    const std::vector<std::string> lines =
        BaziReportLines(data, input, CivilFromDate(today).year, &values);
    // The sink is cleared only after BaziReportLines returned, so an exception from it leaves the
    // sink's earlier text in place.
    sink.Clear();
    for (const std::string& line : lines) sink.AppendLine(line);
    // The chart is set only on success, together with the sink.
    if (chart) *chart = std::move(values);
    return std::nullopt;
}

}  // namespace velmora::bazi
