/*
 * Condenses a company name, given as prefix, body and suffix, into a NameSummary, and renders that
 * summary as text. BodyProblem validates a candidate body. SummarizeName scores the body with
 * NameTotalScore (passing the affixes' strokes), records each body character's element, computes
 * the number findings of body, suffix and whole name, and runs the name checks. FindingsText and
 * ElementsText turn a summary into one line. OwnerElements derives the owner's element chart from
 * birth data, and FitText sets that chart against the body's elements. The DataContext-only
 * SummarizeName opens a fresh Vudazod query on each call; the other overload lets a caller reuse
 * one query across many names.
 */
#include "naming/name_summary.h"

#include <algorithm>

#include "base/text.h"
#include "bazi/bazi_report.h"
#include "bazi/four_pillars.h"
#include "naming/name_analysis.h"
#include "numerology/strokes.h"
#include "store/data_context.h"

namespace velmora::naming {
namespace {

// The stroke total becomes a name number, and that number alone decides the luck.
NumberFinding FindingOf(int strokes) {
    const int number = numerology::NameNumber(strokes);
    return {number, numerology::LuckOf(number)};
}

// Joins label, number and luck word with no separator, e.g. the body label, then 23, then the luck
// word.
std::string FindingText(const char* part, const NumberFinding& f) {
    return std::string(part) + std::to_string(f.Number) + std::string(numerology::LuckWord(f.Luck));
}

}  // namespace

// The checks run in order (blank, length, dictionary) and only the first failure is reported.
// Length counts characters from SplitChars, not bytes, so a CJK character counts once.
std::optional<std::string> BodyProblem(store::DataContext& data, const std::string& body) {
    const std::string trimmed = Trim(body);
    if (trimmed.empty()) return "是空的";
    const size_t count = SplitChars(trimmed).size();
    if (count < 2 || count > 4)
        return "有" + std::to_string(count) + "个字，名称主体须为二至四个字";
    const auto unknown = numerology::Dictionary::Of(data).CharactersWithoutStrokes(trimmed);
    if (!unknown.empty()) {
        std::string list;
        // Each unknown character goes through ValidUtf8, so broken bytes never reach the message;
        // the characters are joined with "、".
        for (const std::string& c : unknown) list += (list.empty() ? "" : "、") + ValidUtf8(c);
        return "中的“" + list + "”在字库中查不到笔画";
    }
    return std::nullopt;
}

NameSummary SummarizeName(store::DataContext& data, const std::string& prefix,
                          const std::string& body, const std::string& suffix) {
    // A new query per call; callers summarizing many names should pass their own to the other
    // overload.
    store::Query patterns(data, store::DataFile::Vudazod, store::Query::kDefaultTimeout);
    return SummarizeName(data, patterns, prefix, body, suffix);
}

NameSummary SummarizeName(store::DataContext& data, store::Query& patterns,
                          const std::string& prefix, const std::string& body,
                          const std::string& suffix) {
    const numerology::Dictionary& words = numerology::Dictionary::Of(data);
    const std::string p = Trim(prefix), b = Trim(body), s = Trim(suffix);
    NameSummary summary;
    // Suffix before prefix, as the search and the report count the affixes.
    const std::string affixes = s + p;
    // With neither prefix nor suffix the affix strokes are 0; otherwise they are the stroke count
    // of the suffix-then-prefix text.
    summary.Score =
        NameTotalScore(data, patterns, b, affixes.empty() ? 0 : words.StrokeCount(affixes));
    for (const std::string& c : SplitChars(b))
        summary.BodyElements.emplace_back(c, words.Element(c));
    summary.Body = FindingOf(words.StrokeCount(b));
    if (!s.empty()) summary.Suffix = FindingOf(words.StrokeCount(s));
    // The whole name is counted in reading order, prefix first, unlike the affix total above.
    summary.Full = FindingOf(words.StrokeCount(p + b + s));
    summary.Checks = NameChecks::Of(data).Check({p, b, s});
    // The penalty applies once, however many serious findings there are, and the score never drops
    // below 0.
    for (const Finding& f : summary.Checks)
        if (f.severity == Severity::Serious) {
            summary.Score = std::max(0, summary.Score - kSeriousFindingPenalty);
            break;
        }
    return summary;
}

std::string ElementsText(const NameSummary& summary) {
    std::string text;
    for (const auto& [c, element] : summary.BodyElements) text += element.empty() ? "?" : element;
    return text;
}

std::string FindingsText(const NameSummary& summary) {
    std::string text = FindingText("主体", summary.Body);
    if (summary.Suffix) text += "；" + FindingText("后缀", *summary.Suffix);
    text += "；" + FindingText("全称", summary.Full);
    for (const Finding& f : summary.Checks)
        if (f.severity != Severity::Note)
            text += "；" + std::string(SeverityWord(f.severity)) + "：" + f.text;
    // The elements close the line: the shortlist reads them from its end.
    text += "；五行" + ElementsText(summary);
    return text;
}

bazi::ElementChart OwnerElements(store::DataContext& data, const calendar::BirthInput& o,
                                 int nowYear) {
    // The owner values come first; their solar date texts are converted to integers here, and
    // ToInteger raises on text that does not convert. Only the minute text is trimmed and given a
    // field name for its error.
    const bazi::OwnerValues owner = bazi::ComputeOwnerValues(data, o, nowYear);
    const bazi::FourPillars p = bazi::ComputeFourPillars(
        data, static_cast<int>(ToInteger(owner.Solar.YearText)),
        static_cast<int>(ToInteger(owner.Solar.MonthText)),
        static_cast<int>(ToInteger(owner.Solar.DayText)), owner.Hour,
        static_cast<int>(ToInteger(Trim(owner.Moment.MinuteText), "出生分钟")),
        owner.Moment.OwnerSex);
    const bazi::PillarLines lines = bazi::PillarLinesOf(bazi::StemBranchTables::Of(data), p);
    return bazi::ElementChartOf(lines.ElementWords);
}

std::string FitText(const bazi::ElementChart& owner, const NameSummary& summary) {
    const bazi::NameFitChart fit = bazi::NameFitOf(owner, summary.BodyElements);
    auto join = [](calendar::ElementSet elements) {
        return elements.Empty() ? std::string("无") : calendar::Names(elements);
    };
    return "补缺" + join(fit.FilledMissing()) + "；喜用" + join(fit.FavourableAdded());
}

}  // namespace velmora::naming
