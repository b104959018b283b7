#pragma once
// One page of the candidate grid built from the search's candidates: the full
// name with its affixes, the traditional form, strokes, elements, the total
// score (pattern score plus a bonus for the 81-number class of the total) and
// last the 推荐度 the result is ranked by.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "naming/candidate_search.h"
#include "naming/name_checks.h"

namespace velmora::naming {

// Name numbers (numerology::NameNumber of the total) that are lucky: bonus 4.
inline constexpr std::array<int, 32> LuckyTotals = {1,  3,  5,  7,  8,  11, 13, 15, 16, 18, 21,
                                                    23, 24, 25, 31, 32, 33, 35, 37, 39, 41, 45,
                                                    47, 48, 52, 57, 61, 63, 65, 67, 68, 81};
// Name numbers that are half lucky: bonus 3. Any other: 2.
inline constexpr std::array<int, 14> HalfLuckyTotals = {6,  17, 26, 27, 29, 30, 38,
                                                        49, 51, 55, 58, 71, 73, 75};

int NameBonus(int total);

inline constexpr int kGridPageRows = 100;
inline constexpr int kGridColumns = 10;

// One row of the grid, its numbers kept as numbers so that a sort compares
// them by value.
struct GridRow {
    int Number = 0;           // 编号: the place in the ranking, counting on across pages
    std::string FullName;     // 企业名称 (kWarningMark before it when the checks warn)
    std::string Traditional;  // 企业繁体字
    int TotalStrokes = 0;     // 总体笔画
    std::string Body;         // 单位主体
    std::string Elements;     // 主体五行
    int BodyStrokes = 0;      // 主体笔画
    int SuffixStrokes = 0;    // 行业笔画
    int Score = 0;            // 总体评分
    int Recommendation = 0;   // 推荐度
    std::string ElementFit;   // how the body's elements fit the owner, in words
};

// Columns that hold whole numbers: 编号, 总体笔画, 主体笔画, 行业笔画, 总体评分, 推荐度.
inline constexpr std::array<bool, kGridColumns> kNumberColumns = {true,  false, false, true, false,
                                                                  false, true,  true,  true, true};
static_assert(kNumberColumns[0] && kNumberColumns[3] && kNumberColumns[8] && kNumberColumns[9]);

// The headers of the grid's columns.
inline constexpr std::array<const char*, kGridColumns> kGridHeaders = {
    "编号",     "企业名称", "企业繁体字", "总体笔画", "单位主体",
    "主体五行", "主体笔画", "行业笔画",   "总体评分", "推荐度"};

// The row's cells in column order, as the grid and the command line show them.
std::array<std::string, kGridColumns> GridCells(const GridRow& row);

// Sorts the rows of a page by one column, numbers by value, texts by their
// bytes; rows that compare equal keep their order.
void SortGridRows(std::vector<GridRow>& rows, int column, bool descending);

// The rows of one page of candidates, numbered on from `firstNumber`.
// `prefix` and `suffix` are the affix edits as they are now; strokes and
// traditional forms of the affixes and the owner's elements come from the
// prepared search.
std::vector<GridRow> BuildNamePage(const std::vector<Candidate>& page, int firstNumber,
                                   const PreparedSearch& search, std::string_view prefix,
                                   std::string_view suffix);

// Put before the full name (column 1) of a row whose name the checks warn of.
inline constexpr std::string_view kWarningMark = "△";

// The warnings (and serious findings) of the checks for a name, joined by
// "；"; empty when there is none.
std::string NameWarnings(const NameChecks& checks, std::string_view prefix, std::string_view body,
                         std::string_view suffix);

// Puts kWarningMark before the full name of every row whose name (prefix,
// body, suffix) has a warning.
void MarkWarnedRows(std::vector<GridRow>& rows, const NameChecks& checks, std::string_view prefix,
                    std::string_view suffix);

}  // namespace velmora::naming
