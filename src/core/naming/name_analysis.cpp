/*
 * Builds the company-name analysis report and the name's total score. WriteNameAnalysis validates
 * through ValidateNameAnalysis, converts the birth and writes the owner and pillar lines. It then
 * writes the body's elements and their fit, stroke-number blocks for each body character, the
 * body, suffix and full name, the name-check section and the score from NameTotalScore. Lines
 * collect in a VectorSink and reach the caller's sink only at the end. The caller passes in the
 * `gz` query and the readings query, so one pair can serve many names.
 */
#include "naming/name_analysis.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "base/gbk.h"
#include "base/text.h"
#include "bazi/bazi_report.h"
#include "bazi/chart_data.h"
#include "bazi/favourable_element.h"
#include "bazi/four_pillars.h"
#include "bazi/lookups.h"
#include "naming/candidate_grid.h"
#include "naming/candidate_search.h"
#include "naming/element_fit.h"
#include "naming/name_checks.h"
#include "numerology/pattern_score.h"
#include "numerology/shuli.h"
#include "numerology/strokes.h"
#include "store/data_context.h"

namespace velmora::naming {
namespace {

using bazi::InputFocus;
using bazi::InputProblem;

const std::string kBlank3 = "   ";
const std::string kNameSection =
    "<-----------------------批名字分隔线----------------------------->";

// Our notice between the two frame lines of the header.
constexpr std::array<std::string_view, 4> kNotice = {
    "  本报告先列出企业法人的出生资料与八字五行，再按笔画数理分析企业名称的",
    "  行运格(主体)、使运格(行业后缀)和主运格(企业全称)，再审查名称的读音、谐音、",
    "  字义、登记规则与知名品牌，并给出名称总评分。",
    "  以上分析依传统姓名学推算，仅供取名时参考。",
};

// Strokes of the whole text, reduced by NameNumber to the number whose reading is shown.
int NameNumberOf(const numerology::Dictionary& words, std::string_view text) {
    return static_cast<int>(numerology::NameNumber(words.StrokeCount(text)));
}

// One block: the heading, the label with the name number of `counted`, then that number's reading
// text from `texts`.
void AddBlock(ReportSink& sink, const numerology::Dictionary& words, store::Query& texts,
              const std::string& heading_text, const std::string& label, std::string_view counted) {
    const int n = NameNumberOf(words, counted);
    sink.AppendLine("【" + heading_text + "】" + label + std::to_string(n) + "分析：");
    sink.AppendLine(numerology::GetNameFxText(texts, n));
}

// Each body character with its element in `word` (empty when it has none).
std::vector<std::pair<std::string, std::string>> BodyElements(const numerology::Dictionary& words,
                                                              const std::string& body) {
    std::vector<std::pair<std::string, std::string>> elements;
    for (const std::string& c : SplitChars(Trim(body))) elements.emplace_back(c, words.Element(c));
    return elements;
}

// "企业简称五行：九(木) 万(水)".
std::string BodyElementLine(const std::vector<std::pair<std::string, std::string>>& body) {
    std::string line = "企业简称五行：";
    bool first = true;
    for (const auto& [c, element] : body) {
        if (!first) line += " ";
        first = false;
        // A character without an element shows "?" instead of empty brackets.
        line += c + "(" + (element.empty() ? std::string("?") : element) + ")";
    }
    return line;
}

// 第四、名称审查: each finding on a line of its kind, the kinds in order; a
// kind that found nothing to warn of says so.
void AddCheckSection(VectorSink& sink, const std::vector<Finding>& findings) {
    sink.AppendLine(
        "第四、【名称审查】：读音与平仄、谐音、字义、登记规则、知名品牌；"
        "有严重问题的名称扣减综合评分。");
    // The kinds print in this order whatever order `findings` has.
    constexpr FindingKind kKinds[] = {FindingKind::Reading,      FindingKind::TonePattern,
                                      FindingKind::Homophone,    FindingKind::Meaning,
                                      FindingKind::Registration, FindingKind::Brand};
    for (FindingKind kind : kKinds) {
        bool any = false;
        for (const Finding& f : findings) {
            if (f.kind != kind) continue;
            any = true;
            // Notes go without a mark; warnings and serious findings carry their severity word in
            // brackets.
            const std::string mark = f.severity == Severity::Note
                                         ? ""
                                         : "【" + std::string(SeverityWord(f.severity)) + "】";
            sink.AppendLine(std::string(KindWord(kind)) + "：" + mark + f.text);
        }
        // Only the homophone, registration and brand kinds say that nothing was found; an empty
        // reading, tone or meaning kind prints no line.
        if (any) continue;
        if (kind == FindingKind::Homophone) sink.AppendLine("谐音：未发现不好的谐音或字面");
        if (kind == FindingKind::Registration)
            sink.AppendLine("登记规则：未发现与登记规定不合之处");
        if (kind == FindingKind::Brand) sink.AppendLine("知名品牌：未发现同名或同音的知名品牌");
    }
}

}  // namespace

// Order of checks: surname, given name, empty body, body characters, prefix, suffix, body length,
// birth fields, then the birth against `today`. Only the body's problems send the focus to the
// body edit; the others name no focus here.
std::optional<InputProblem> ValidateNameAnalysis(store::DataContext& data,
                                                 const NameAnalysisInput& input, DateValue today) {
    const calendar::BirthInput& o = input.Owner;
    if (Trim(o.Surname).empty()) return InputProblem{"姓不能为空!"};
    if (Trim(o.GivenName).empty()) return InputProblem{"名不能为空!"};
    const std::string body = Trim(input.MainBody);
    if (body.empty()) return InputProblem{"企业简称不能为空!", InputFocus::MainBody};
    // A letter, digit or emoji has no strokes or element to read: said once,
    // naming it, instead of a wrong length message or a report of "?".
    if (auto problem = CheckHanOnly("企业简称", body))
        return InputProblem{*problem, InputFocus::MainBody};
    if (auto problem = CheckHanOnly("地区前缀", Trim(input.Prefix))) return InputProblem{*problem};
    if (auto problem = CheckHanOnly("行业后缀", Trim(input.Suffix))) return InputProblem{*problem};
    // GBK stores a Han character in two bytes, so fewer than four bytes means fewer than two
    // characters; the Han-only check above has already turned away letters and digits.
    if (gbk::ByteLength(body) < 4)
        return InputProblem{"企业简称为两个字以上!", InputFocus::MainBody};
    if (auto problem = calendar::CheckBirthFields(data, o)) return problem;
    return calendar::CheckBirthNotAfter(o, today);
}

int NameTotalScore(store::DataContext& data, store::Query& patterns, const std::string& mainBody,
                   int affixStrokes) {
    const std::vector<std::string> chars = SplitChars(Trim(mainBody));
    std::vector<int> counts;
    // The total starts from the affix strokes, so NameBonus judges the whole name's strokes while
    // the pattern uses the body's alone.
    int total = affixStrokes;
    const numerology::Dictionary& words = numerology::Dictionary::Of(data);
    for (const std::string& c : chars) {
        counts.push_back(words.StrokeCount(c));
        total += counts.back();
    }
    // Only bodies of two to four characters are looked up; other lengths, and patterns `gz` does
    // not list, fall to the computed PatternScore, which gets no 81-number bonus.
    if (counts.size() >= 2 && counts.size() <= 4) {
        std::array<long long, 4> bh = {0, 0, 0, 0};
        for (size_t i = 0; i < counts.size(); ++i) bh[i] = counts[i];
        // Columns follow the body's positions: lx is the count, bh11 and bh12 the first two
        // strokes, bh21 and bh22 the third and fourth. A body of 5, 8 and 12 strokes asks lx = 3,
        // bh11 = 5, bh12 = 8, bh21 = 12; where rows repeat, the highest zf wins.
        std::string sql = "SELECT zf FROM gz WHERE lx = ? AND bh11 = ? AND bh12 = ?";
        std::vector<store::Param> params = {static_cast<long long>(counts.size()), bh[0], bh[1]};
        if (counts.size() >= 3) sql += " AND bh21 = ?", params.emplace_back(bh[2]);
        if (counts.size() == 4) sql += " AND bh22 = ?", params.emplace_back(bh[3]);
        patterns.SetSql(sql + " ORDER BY zf DESC LIMIT 1");
        patterns.SetParams(std::move(params));
        patterns.Open();
        const bool listed = patterns.RowCount() > 0;
        const int zf = listed ? static_cast<int>(patterns.FieldAt(0).AsInteger()) : 0;
        // Closed before returning so the same query can run the next name's look-up.
        patterns.Close();
        if (listed) return zf + NameBonus(total);
    }
    return numerology::PatternScore(counts);
}

int NameTotalScore(store::DataContext& data, const std::string& mainBody, int affixStrokes) {
    store::Query patterns(data, store::DataFile::Vudazod, store::Query::kDefaultTimeout);
    return NameTotalScore(data, patterns, mainBody, affixStrokes);
}

std::optional<InputProblem> WriteNameAnalysis(store::DataContext& data,
                                              const NameAnalysisInput& input, ReportSink& output,
                                              store::Query& patterns, store::Query& texts,
                                              DateValue today, bazi::NameFitChart* chart) {
    if (auto problem = ValidateNameAnalysis(data, input, today)) return problem;
    const calendar::BirthInput& o = input.Owner;
    // Validation has passed, yet a date that does not exist still raises ConversionError here,
    // before anything reaches the caller's sink.
    const calendar::BirthMoment moment = calendar::ConvertBirthMoment(data, o);
    // The age counts up to the year of `today`.
    const bazi::OwnerValues owner =
        bazi::ComputeOwnerValues(data, o, moment, CivilFromDate(today).year);
    const numerology::Dictionary& words = numerology::Dictionary::Of(data);

    // The report is collected first: a failure on the way leaves the output
    // as it was instead of half a report.
    VectorSink sink;
    sink.AppendLine(bazi::FrameLine());
    for (std::string_view line : kNotice) sink.AppendLine(line);
    sink.AppendLine(bazi::FrameLine());
    sink.AppendLine("企业法人基本信息：");
    sink.AppendLine("姓名：" + owner.Name);
    sink.AppendLine("年龄：" + std::to_string(owner.Age) + "岁");
    sink.AppendLine(owner.BirthLine);
    sink.AppendLine("农历：" + owner.LunarText);
    sink.AppendLine("属相：" + owner.Zodiac);
    sink.AppendLine("星座：" + owner.Star);
    for (const std::string& placeLine : owner.PlaceLines) sink.AppendLine(placeLine);

    const bazi::FourPillars p = bazi::ComputeFourPillars(data, moment);
    const bazi::StemBranchTables& tables = bazi::StemBranchTables::Of(data);
    const bazi::PillarLines lines = bazi::PillarLinesOf(tables, p, moment.HourKnown());
    sink.AppendLine(lines.TenGods);
    sink.AppendLine(lines.Pillars);
    sink.AppendLine(lines.Elements);
    sink.AppendLine(lines.Nayin);
    sink.AppendLine("八字五行个数：" + bazi::ElementCountText(lines.ElementWords));
    const bazi::ElementChart elements = bazi::ElementChartOf(lines.ElementWords);
    sink.AppendLine(bazi::FavourableLine(elements.Reading, p.Day.stem));
    // With the hour unknown, MissingElements is asked for the six characters of three pillars
    // only, and the note says so; an empty result reads as 无.
    if (!moment.HourKnown()) {
        const std::string missing = calendar::Names(bazi::MissingElements(tables, p, false));
        sink.AppendLine("出生时辰不详：以上五行只据年、月、日三柱六字，所缺五行为" +
                        (missing.empty() ? std::string("无") : missing) +
                        "；知道时辰后结论可能不同。");
    }
    sink.AppendLine("");
    sink.AppendLine(kNameSection);
    sink.AppendLine("");
    const std::string fullName = input.Prefix + input.MainBody + input.Suffix;
    sink.AppendLine("企业名称：" + fullName);
    sink.AppendLine("");
    bazi::NameFitChart fit = bazi::NameFitOf(elements, BodyElements(words, input.MainBody));
    sink.AppendLine(BodyElementLine(fit.Body));
    std::string bodyElements;
    // Characters without an element go in as "?", which HeldElements skips, so they neither supply
    // nor clash with any element.
    for (const auto& [c, element] : fit.Body) bodyElements += element.empty() ? "?" : element;
    sink.AppendLine("五行配合：" +
                    DescribeElementFit(bodyElements, ComputeOwnerElements(data, moment)));
    sink.AppendLine("");
    sink.AppendLine("企业名称分析如下：");
    sink.AppendLine("");
    sink.AppendLine("第一、【行运格(主体)】：是企业名称的核心，非常重要。");
    sink.AppendLine("");
    // p1 takes 1, 3, 5 and 7, two bytes at a time, one GBK character each, in the untrimmed body;
    // a slice past its end comes back empty and is skipped, so a two-character body gets two
    // blocks.
    for (int p1 = 1; p1 <= 7; p1 += 2) {
        const std::string c = gbk::ByteSlice(input.MainBody, p1, 2);
        if (c.empty()) continue;
        AddBlock(sink, words, texts, c, "数理", c);
        sink.AppendLine("");
    }
    AddBlock(sink, words, texts, input.MainBody, "行运格(主体)数理", input.MainBody);
    sink.AppendLine("");
    sink.AppendLine("第二、【使运格(行业后缀)】：是属于行业部分，不起决策作用，不参与评分。");
    if (!Trim(input.Suffix).empty())
        AddBlock(sink, words, texts, input.Suffix, "数理", input.Suffix);
    else
        sink.AppendLine("无行业后缀名称，此处无分析内容。");
    sink.AppendLine("");
    sink.AppendLine("第三、【主运格(企业全称)】：是属于次要部分。");
    AddBlock(sink, words, texts, fullName, "数理", fullName);
    sink.AppendLine("");
    // The parts go in untrimmed; the checks trim them. Only a Serious finding changes the score
    // and the advice below.
    const std::vector<Finding> findings =
        NameChecks::Of(data).Check({input.Prefix, input.MainBody, input.Suffix});
    const bool serious = std::any_of(findings.begin(), findings.end(), [](const Finding& f) {
        return f.severity == Severity::Serious;
    });
    AddCheckSection(sink, findings);
    sink.AppendLine("");
    sink.AppendLine(kNameSection);
    sink.AppendLine("");
    // Suffix before prefix, as the search counts the affixes.
    const std::string affixes = Trim(input.Suffix) + Trim(input.Prefix);
    const int affixStrokes = affixes.empty() ? 0 : words.StrokeCount(affixes);
    const int score = NameTotalScore(data, patterns, input.MainBody, affixStrokes);
    std::string scoreLine = "企业简称【" + Trim(input.MainBody) + "】综合评分：";
    // The shown score drops by kSeriousFindingPenalty but never below 0, and the line quotes the
    // score before the cut as well.
    if (serious)
        scoreLine += std::to_string(std::max(0, score - kSeriousFindingPenalty)) +
                     "分（名称审查发现严重问题，已从" + std::to_string(score) + "分扣去" +
                     std::to_string(kSeriousFindingPenalty) + "分）";
    else
        scoreLine += std::to_string(score) + "分";
    sink.AppendLine(scoreLine);
    sink.AppendLine("");
    sink.AppendLine(serious
                        ? "建议：名称审查发现严重问题（见第四部分），不建议使用本名称，请另选一个。"
                        : "建议：如本名称符合法人命理将更佳，祝您企业步步高升，生意红火！");
    output.Clear();
    for (const std::string& line : sink.lines) output.AppendLine(line);
    // The chart is set only after the sink has been filled, so a caller never sees one without the
    // other.
    if (chart) *chart = std::move(fit);
    return std::nullopt;
}

}  // namespace velmora::naming
