/*
 * Turns one page of search candidates into grid rows, orders the rows by a column, and flags rows
 * whose names draw warnings. BuildNamePage fills each GridRow from a Candidate and the prepared
 * search's affix strokes and forms. SortGridRows reorders the rows, MarkWarnedRows prefixes
 * kWarningMark to FullName, and GridCells renders a row as the ten column texts. Once marked,
 * FullName starts with the mark, so a text sort on column 1 compares the mark's bytes first.
 */
#include "naming/candidate_grid.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/text.h"
#include "naming/element_fit.h"
#include "numerology/shuli.h"

namespace velmora::naming {

int NameBonus(int total) {
    // The total is first reduced to its name number; only that number is looked up. If it lands in
    // LuckyTotals the bonus is 4, if in HalfLuckyTotals 3, otherwise 2.
    const int r = numerology::NameNumber(total);
    if (std::find(LuckyTotals.begin(), LuckyTotals.end(), r) != LuckyTotals.end()) return 4;
    if (std::find(HalfLuckyTotals.begin(), HalfLuckyTotals.end(), r) != HalfLuckyTotals.end())
        return 3;
    return 2;
}

std::array<std::string, kGridColumns> GridCells(const GridRow& row) {
    // The order must match kGridHeaders and kNumberColumns; numbers are rendered in plain decimal.
    return {std::to_string(row.Number),
            row.FullName,
            row.Traditional,
            std::to_string(row.TotalStrokes),
            row.Body,
            row.Elements,
            std::to_string(row.BodyStrokes),
            std::to_string(row.SuffixStrokes),
            std::to_string(row.Score),
            std::to_string(row.Recommendation)};
}

namespace {

// The value of a number column; every other column is text.
int NumberOf(const GridRow& row, int column) {
    switch (column) {
        case 0:
            return row.Number;
        case 3:
            return row.TotalStrokes;
        case 6:
            return row.BodyStrokes;
        case 7:
            return row.SuffixStrokes;
        case 8:
            return row.Score;
        // Only number columns reach here through SortGridRows, so column 9 is the one that falls
        // to this default.
        default:
            return row.Recommendation;
    }
}

const std::string& TextOf(const GridRow& row, int column) {
    switch (column) {
        case 1:
            return row.FullName;
        case 2:
            return row.Traditional;
        case 4:
            return row.Body;
        default:
            return row.Elements;
    }
}

}  // namespace

void SortGridRows(std::vector<GridRow>& rows, int column, bool descending) {
    // at() throws std::out_of_range for a column outside 0..9, before any row is moved.
    const bool numbers = kNumberColumns.at(static_cast<size_t>(column));
    std::stable_sort(rows.begin(), rows.end(), [&](const GridRow& a, const GridRow& b) {
        // Descending swaps the operands instead of reversing the result, so ties still keep their
        // order. For example, scores 5a, 7, 5b sorted descending give 7, 5a, 5b.
        const GridRow& first = descending ? b : a;
        const GridRow& second = descending ? a : b;
        if (numbers) return NumberOf(first, column) < NumberOf(second, column);
        return TextOf(first, column) < TextOf(second, column);
    });
}

std::vector<GridRow> BuildNamePage(const std::vector<Candidate>& page, int firstNumber,
                                   const PreparedSearch& search, std::string_view prefix,
                                   std::string_view suffix) {
    std::vector<GridRow> rows;
    const std::string begin = Trim(prefix);
    const std::string end = Trim(suffix);
    const AffixForms& affixes = search.Affixes;
    rows.reserve(page.size());
    int number = firstNumber;
    // The element line by the set of elements a body holds: 32 sets at most.
    std::array<std::optional<std::string>, 32> fits;
    for (const Candidate& c : page) {
        GridRow row;
        row.Number = number++;
        row.FullName = begin + c.Body + end;
        row.Traditional = affixes.PrefixFt + c.Traditional + affixes.SuffixFt;
        // AffixBh counts prefix and suffix strokes together. For example, a body of 20 strokes
        // with AffixBh 15 gives a total of 35, and the bonus is taken from 35.
        row.TotalStrokes = c.Strokes + affixes.AffixBh;
        row.Body = c.Body;
        row.Elements = c.Elements;
        row.BodyStrokes = c.Strokes;
        row.SuffixStrokes = affixes.SuffixBh;
        row.Score = c.PatternScore + NameBonus(row.TotalStrokes);
        row.Recommendation = c.Recommendation;
        const calendar::ElementSet held = HeldElements(c.Elements);
        // Element sets are indexed by their bit pattern, so DescribeElementFit runs once per
        // distinct set on a page. Later rows with the same set reuse the cached text.
        std::optional<std::string>& fit = fits[held.Bits()];
        if (!fit) fit = DescribeElementFit(held, search.Owner);
        row.ElementFit = *fit;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string NameWarnings(const NameChecks& checks, std::string_view prefix, std::string_view body,
                         std::string_view suffix) {
    std::string text;
    for (const Finding& f :
         checks.Check({std::string(prefix), std::string(body), std::string(suffix)})) {
        // Notes are dropped, so a name with only notes yields an empty string and is not marked.
        if (f.severity == Severity::Note) continue;
        if (!text.empty()) text += "；";
        text += std::string(KindWord(f.kind)) + "：" + f.text;
    }
    return text;
}

void MarkWarnedRows(std::vector<GridRow>& rows, const NameChecks& checks, std::string_view prefix,
                    std::string_view suffix) {
    for (GridRow& row : rows)
        if (!NameWarnings(checks, prefix, row.Body, suffix).empty())
            row.FullName = std::string(kWarningMark) + row.FullName;
}

}  // namespace velmora::naming
