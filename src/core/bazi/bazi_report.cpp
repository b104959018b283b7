#include "bazi/bazi_report.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/text.h"
#include "bazi/chart_data.h"
#include "bazi/favourable_element.h"
#include "bazi/four_pillars.h"
#include "bazi/lookups.h"

namespace velmora::bazi {
namespace {

using calendar::BirthInput;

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

constexpr std::array<std::string_view, 5> kElementWords = {"金", "木", "水", "火", "土"};

int Mod(int value, int modulus) { return ((value % modulus) + modulus) % modulus; }

// The stem and branch of the lunar year n.
std::string YearPillar(int lunarYear) {
    return gbk::ByteSlice(Trim(calendar::CycleYearName(lunarYear - 1864)), 1, 4);
}

// Minor-luck pillar n: n steps from the hour pillar in the luck direction.
std::string MinorPillar(const FourPillars& p, int n) {
    const int step = p.Backward ? -n : n;
    return std::string(StemCodeNames[static_cast<size_t>(Mod(p.HourStemCode + step, 10))]) +
           std::string(BranchCodeNames[static_cast<size_t>(Mod(p.HourBranchCode + step, 12))]);
}

// Line 14 or 15 entry: the hidden stem at GBK bytes `start`, `start + 1`.
std::string HiddenEntry(const StemBranchTables& tg, const FourPillars& p, std::string_view hidden,
                        int start) {
    const std::string c = Trim(gbk::ByteSlice(hidden, start, 2));
    if (c.empty()) return "       ";
    return c + tg.TenGodOf(p.DayStem() + c) + " ";
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// "+3分12秒", "-129分24秒": minutes as minutes and seconds with their sign.
std::string SignedMinutes(double minutes) {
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
    if (!m.Place) return lines;
    lines.push_back("出生地：" + (m.Place->Name.empty() ? std::string("自填经度") : m.Place->Name) +
                    "（" + Degrees(m.Place->Longitude) + "）");
    if (!m.Correction) {
        lines.push_back("真太阳时：出生时辰不详，无从校正");
        return lines;
    }
    const calendar::SolarTimeCorrection& c = *m.Correction;
    const calendar::CivilMinute clock = m.ClockTime();
    const calendar::CivilMinute local = m.PillarTime();
    lines.push_back("真太阳时：" + std::to_string(local.Year) + "年" + TwoDigits(local.Month) +
                    "月" + TwoDigits(local.Day) + "日" + ClockText(local) + "（北京时间" +
                    ClockText(clock) + (c.SummerTime ? "，夏令时先减1小时" : "") + "，经度时差" +
                    SignedMinutes(c.LongitudeMinutes) + "，均时差" +
                    SignedMinutes(c.EquationMinutes) + "）");
    const FourPillars byClock = ClockTimePillars(data, m);
    const FourPillars bySun = ComputeFourPillars(data, m);
    if (byClock.HourStemCode != bySun.HourStemCode ||
        byClock.HourBranchCode != bySun.HourBranchCode) {
        std::string line = "时柱：按北京时间为" + byClock.HourStem() + byClock.HourBranch() +
                           "，按出生地真太阳时为" + bySun.HourStem() + bySun.HourBranch() +
                           "，本报告按真太阳时排八字";
        if (byClock.DayStemCode != bySun.DayStemCode)
            line += "，日柱也由" + byClock.DayStem() + byClock.DayBranch() + "改为" +
                    bySun.DayStem() + bySun.DayBranch();
        lines.push_back(line);
    }
    return lines;
}

// The bone-weight month text: before the month's 节 the previous lunar month.
std::string BoneMonthText(const calendar::LunarDate& lunar, bool beforeJie) {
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
    const std::string sixMissing = MissingElements(tg, ComputeFourPillars(data, moment), false);
    lines.push_back("出生时辰不详：年、月、日三柱六字所缺五行为" +
                    (sixMissing.empty() ? std::string("无") : sixMissing) +
                    "；以下按十二个时辰逐一排出八字，供您对照：");
    std::array<int, 5> missingHours{};  // per element, the hours whose pillars lack it
    std::string months;
    for (int branch = 0; branch < 12; ++branch) {
        calendar::BirthMoment at = moment;
        at.Hour = branch == 0 ? 0 : 2 * branch - 1;
        at.Minute = 0;
        at.Correction.reset();
        const FourPillars p = ComputeFourPillars(data, at);
        const std::string missing = MissingElements(tg, p);
        for (size_t e = 0; e < kElementWords.size(); ++e)
            missingHours[e] += missing.find(kElementWords[e]) != std::string::npos;
        const std::string month = p.MonthStem() + p.MonthBranch();
        if (months.find(month) == std::string::npos) months += (months.empty() ? "" : "、") + month;
        const std::optional<std::string> weight =
            BoneWeightLine(data, std::to_string(lunarYear), BoneMonthText(lunar, p.BeforeJie),
                           std::to_string(lunar.Day), std::to_string(*at.Hour), 0);
        const std::string weightText =
            weight ? weight->substr(weight->find("：") + std::string("：").size()) : "未查到";
        lines.push_back(std::string(kBlank6) + std::string(calendar::BranchNames[branch]) + "时(" +
                        std::string(kSpans[branch]) + ")：八字 " + p.PillarsText() + "   缺" +
                        (missing.empty() ? std::string("：无") : "：" + missing) + "   骨重" +
                        weightText);
    }
    std::string always, sometimes;
    for (size_t e = 0; e < kElementWords.size(); ++e) {
        if (missingHours[e] == 12) always += kElementWords[e];
        if (missingHours[e] > 0 && missingHours[e] < 12) sometimes += kElementWords[e];
    }
    lines.push_back(
        "十二时辰都缺的五行：" + (always.empty() ? std::string("无") : always) +
        "；只在部分时辰缺的：" + (sometimes.empty() ? std::string("无") : sometimes) +
        "；时柱、小运和骨重也随时辰而变" +
        (months.find("、") != std::string::npos ? "，本日交节，月柱为" + months : std::string()) +
        "。");
    return lines;
}

}  // namespace

std::string LuckPillarsText(const FourPillars& p) {
    std::string text;
    for (const PillarCodes& pillar : p.LuckPillars) {
        if (!text.empty()) text += kBlank3;
        text += pillar.Text();
    }
    return text;
}

std::string LuckNayinLine(const StemBranchTables& tg, const FourPillars& p) {
    std::string line = "纳音：";
    for (const PillarCodes& pillar : p.LuckPillars) line += tg.NayinOf(pillar.Text()) + " ";
    return line;
}

std::string LuckTenGodLine(const StemBranchTables& tg, const FourPillars& p) {
    std::string line = "十神：";
    for (const PillarCodes& pillar : p.LuckPillars)
        line += tg.TenGodOf(p.DayStem() + std::string(StemCodeNames[pillar.StemCode])) + kBlank3;
    return line;
}

PillarLines PillarLinesOf(const StemBranchTables& tg, const FourPillars& p, bool hourKnown) {
    PillarLines lines;
    const std::string day = p.DayStem();
    const std::string unknown(kUnknownPillarText);
    lines.TenGods = "十神：" + tg.TenGodOf(day + p.YearStem()) + kBlank3 +
                    tg.TenGodOf(day + p.MonthStem()) + kBlank3 + "日元" + kBlank3 +
                    (hourKnown ? tg.TenGodOf(day + p.HourStem()) : unknown);
    lines.Pillars = "八字：" + p.YearStem() + p.YearBranch() + kBlank3 + p.MonthStem() +
                    p.MonthBranch() + kBlank3 + day + p.DayBranch() + kBlank3 +
                    (hourKnown ? p.HourStem() + p.HourBranch() : unknown);
    const std::array<std::string_view, 8> chars = p.Characters();
    for (size_t i = 0; i < chars.size(); ++i)
        if (hourKnown || i < 6) lines.ElementWords[i] = tg.CharElement(chars[i]);
    const auto& e = lines.ElementWords;
    lines.ElementLine = e[0] + e[1] + kBlank3 + e[2] + e[3] + kBlank3 + e[4] + e[5] + kBlank3 +
                        (hourKnown ? e[6] + e[7] : unknown);
    lines.Elements = "五行：" + lines.ElementLine;
    lines.Nayin = "纳音：" + tg.NayinOf(p.YearStem() + p.YearBranch()) + " " +
                  tg.NayinOf(p.MonthStem() + p.MonthBranch()) + " " +
                  tg.NayinOf(day + p.DayBranch()) + " " +
                  (hourKnown ? tg.NayinOf(p.HourStem() + p.HourBranch()) : unknown);
    return lines;
}

std::string MissingElements(const StemBranchTables& tg, const FourPillars& p, bool hourKnown) {
    std::string present;
    const std::array<std::string_view, 8> chars = p.Characters();
    for (size_t i = 0; i < (hourKnown ? 8u : 6u); ++i) present += tg.CharElement(chars[i]);
    std::string missing;
    for (std::string_view e : kElementWords)
        if (present.find(e) == std::string::npos) missing += e;
    return missing;
}

std::string AgeLabel(int years) { return (years <= 9 ? "0" : "") + std::to_string(years) + "岁"; }

std::string FrameLine() { return "<" + std::string(81, '=') + ">"; }

OwnerValues ComputeOwnerValues(store::DataContext& data, const BirthInput& input, int nowYear) {
    return ComputeOwnerValues(data, input, calendar::ConvertBirthMoment(input), nowYear);
}

OwnerValues ComputeOwnerValues(store::DataContext& data, const BirthInput& input,
                               const calendar::BirthMoment& moment, int nowYear) {
    OwnerValues v;
    v.Name = Trim(input.Surname) + Trim(input.GivenName);
    v.Moment = moment;
    v.Solar = moment.Solar;
    v.Birth = v.Solar.Date;
    v.Lunar = calendar::SolarToLunar(v.Birth);
    const std::string cycle = Trim(calendar::CycleYearName(v.Lunar.Year - 1864));
    v.LunarText = cycle + calendar::LunarMonthName(v.Lunar.Month, v.Lunar.IsLeap != 0) +
                  calendar::LunarDayName(v.Lunar.Day);
    v.Zodiac = gbk::ByteSlice(cycle, 6, 2);
    v.Star = ConstellationOf(v.Birth);
    v.Hour = moment.Hour.value_or(0);
    const CivilDate birth = CivilFromDate(v.Birth);
    v.Age = nowYear - birth.year;
    const std::string iso = FormatDate(v.Birth);  // yyyy-MM-dd
    v.BirthLine = "您出生公历：" + iso.substr(0, 4) + "年" + iso.substr(5, 2) + "月" +
                  iso.substr(8, 2) + "日";
    if (moment.HourKnown())
        v.BirthLine +=
            (v.Hour < 10 ? "0" : "") + std::to_string(v.Hour) + "点" + input.MinuteText + "分";
    else
        v.BirthLine += std::string(calendar::kUnknownHourText);
    v.PlaceLines = PlaceLinesOf(data, moment);
    return v;
}

std::optional<InputProblem> ValidateBaziInput(const BirthInput& input, DateValue today) {
    if (Trim(input.Surname).empty()) return InputProblem{"姓不能为空!", InputFocus::Surname};
    if (Trim(input.GivenName).empty()) return InputProblem{"名不能为空!", InputFocus::GivenName};
    if (auto problem = calendar::CheckBirthFields(input)) return problem;
    return calendar::CheckBirthNotAfter(input, today);
}

std::vector<std::string> BaziReportLines(store::DataContext& data, const BirthInput& input,
                                         int nowYear, BaziChart* chart) {
    const calendar::BirthMoment moment = calendar::ConvertBirthMoment(input);
    const bool hourKnown = moment.HourKnown();
    const OwnerValues owner = ComputeOwnerValues(data, input, moment, nowYear);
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

    out.push_back("胎元：" + p.TaiYuan.Text() + "(" + tg.NayinOf(p.TaiYuan.Text()) + ")");
    out.push_back("起运：" + std::to_string(p.StartAge) + "岁");
    const PillarLines pillarLines = PillarLinesOf(tg, p, hourKnown);
    out.push_back(pillarLines.TenGods);
    out.push_back(pillarLines.Pillars);
    std::string line = "遁藏：";
    for (int i = 0; i < 4; ++i) {
        const std::string c = gbk::ByteSlice(p.Hidden(i), 1, 2);
        if (i > 0) line += " ";
        if (i == 3 && !hourKnown) {
            line += std::string(kUnknownPillarText);
            continue;
        }
        line += c + tg.TenGodOf(p.DayStem() + c);
    }
    out.push_back(line);
    for (int start : {3, 5}) {
        line = kBlank6;
        for (int i = 0; i < (hourKnown ? 4 : 3); ++i)
            line += HiddenEntry(tg, p, p.Hidden(i), start);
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
    if (p.StartAge == 1) {
        out.push_back("      0-1岁   1岁   11岁   21岁   31岁   41岁   51岁   61岁   71岁   81岁");
    } else {
        line = kBlank6 + "1-" + std::to_string(luck.Spans[0].LastAge) + "岁";
        for (size_t k = 1; k < luck.Spans.size(); ++k)
            line += kBlank3 + std::to_string(luck.Spans[k].FirstAge) + "岁";
        out.push_back(line);
    }
    line = "始于：" + owner.Solar.YearText;
    for (size_t k = 1; k < luck.Spans.size(); ++k)
        line += kBlank3 + std::to_string(luck.Spans[k].FirstYear);
    out.push_back(line);
    out.emplace_back();

    // 流年: column 0 holds the years before the first luck pillar, column
    // k + 1 year i of the luck pillar starting at age A + 10k.
    for (int i = 0; i <= 9; ++i) {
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

    out.push_back("八字五行个数：" + ElementCountText(pillarLines.ElementLine));
    const ElementChart elements = ElementChartOf(pillarLines.ElementWords);
    out.push_back(FavourableLine(elements.Reading, p.DayStem()));
    if (!hourKnown) {
        const std::vector<std::string> hours = TwelveHourLines(data, tg, moment, L, owner.Lunar);
        out.insert(out.end(), hours.begin(), hours.end());
    }
    out.push_back(kSectionLine);
    out.push_back("袁天罡称骨算命：");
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
    if (auto problem = ValidateBaziInput(input, today)) return problem;
    BaziChart values;
    const std::vector<std::string> lines =
        BaziReportLines(data, input, CivilFromDate(today).year, &values);
    sink.Clear();
    for (const std::string& line : lines) sink.AppendLine(line);
    if (chart) *chart = std::move(values);
    return std::nullopt;
}

}  // namespace velmora::bazi
