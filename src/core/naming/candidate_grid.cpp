#include "naming/candidate_grid.h"

#include <algorithm>
#include <limits>

#include "base/text.h"
#include "numerology/shuli.h"

namespace velmora::naming {

int NameBonus(int total) {
    const int r = numerology::NameNumber(total);
    if (std::find(LuckyTotals.begin(), LuckyTotals.end(), r) != LuckyTotals.end()) return 4;
    if (std::find(HalfLuckyTotals.begin(), HalfLuckyTotals.end(), r) != HalfLuckyTotals.end())
        return 3;
    return 2;
}

void SortGridRows(std::vector<GridRow>& rows, int column, bool descending) {
    const bool numbers = kNumberColumns.at(column);
    std::stable_sort(rows.begin(), rows.end(), [&](const GridRow& a, const GridRow& b) {
        const GridRow& first = descending ? b : a;
        const GridRow& second = descending ? a : b;
        if (numbers) {
            constexpr long long kBlank = std::numeric_limits<long long>::min();
            return ParseInteger(first[column]).value_or(kBlank) <
                   ParseInteger(second[column]).value_or(kBlank);
        }
        return first[column] < second[column];
    });
}

std::vector<GridRow> BuildNamePage(const std::vector<Candidate>& page, int firstNumber,
                                   const SearchState& state, std::string_view prefix,
                                   std::string_view suffix) {
    std::vector<GridRow> rows;
    const std::string begin = Trim(prefix);
    const std::string end = Trim(suffix);
    rows.reserve(page.size());
    int number = firstNumber;
    for (const Candidate& c : page) {
        const int total = c.Strokes + state.AffixBh;
        rows.push_back(
            {std::to_string(number++), begin + c.Body + end,
             state.PrefixFt + c.Traditional + state.SuffixFt, std::to_string(total), c.Body,
             c.Elements, std::to_string(c.Strokes), std::to_string(state.SuffixBh),
             std::to_string(c.PatternScore + NameBonus(total)), std::to_string(c.Recommendation)});
    }
    return rows;
}

std::string NameWarnings(const NameChecks& checks, std::string_view prefix, std::string_view body,
                         std::string_view suffix) {
    std::string text;
    for (const Finding& f :
         checks.Check({std::string(prefix), std::string(body), std::string(suffix)})) {
        if (f.severity == Severity::Note) continue;
        if (!text.empty()) text += "；";
        text += std::string(KindWord(f.kind)) + "：" + f.text;
    }
    return text;
}

void MarkWarnedRows(std::vector<GridRow>& rows, const NameChecks& checks, std::string_view prefix,
                    std::string_view suffix) {
    for (GridRow& row : rows)
        if (!NameWarnings(checks, prefix, row[4], suffix).empty())
            row[1] = std::string(kWarningMark) + row[1];
}

}  // namespace velmora::naming
