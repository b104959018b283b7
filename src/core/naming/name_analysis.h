#pragma once
// The company-name analysis report (企业名称分析): the legal person's birth
// data and bazi values, then the company name's three numerology grids with
// their name numbers and readings, and the name's total score.
#include <optional>
#include <string>

#include "base/report_sink.h"
#include "bazi/bazi_report.h"
#include "bazi/chart_data.h"
#include "calendar/lunar_calendar.h"
#include "store/query.h"

namespace velmora::naming {

struct NameAnalysisInput {
    calendar::BirthInput Owner;
    std::string Prefix;    // region prefix, may be empty
    std::string MainBody;  // short name, two to four characters
    std::string Suffix;    // industry suffix, may be empty
};

// The first failing check, in the order of the page's messages, then a birth
// after `today`.
std::optional<bazi::InputProblem> ValidateNameAnalysis(store::DataContext& data,
                                                       const NameAnalysisInput& input,
                                                       DateValue today);

// The name's total score as the candidate grid scores it (its 总体评分): the
// `gz` score of the body's stroke pattern plus the 81-number bonus of the
// whole name's strokes (the body's and `affixStrokes`, those of prefix and
// suffix: the grid's 总体笔画), or the computed pattern score where `gz` lists
// no such pattern (or the body is not two to four characters). The strokes
// come from the context's dictionary; `patterns` (bound to Vudazod.db) runs
// the `gz` look-up and keeps its statement for the next name.
int NameTotalScore(store::DataContext& data, store::Query& patterns, const std::string& mainBody,
                   int affixStrokes);
// The same with a `gz` query of its own, for a single name.
int NameTotalScore(store::DataContext& data, const std::string& mainBody, int affixStrokes);

// Validates, then writes the finished report: the sink is cleared and filled
// only once every line is known. On a validation failure the sink is left
// alone and the problem returned; a ConversionError from the birth data or a
// DatabaseError leaves it alone too. When chart is given it receives the
// owner's elements and the body's, set only together with the sink. `today`
// is the day the report is written: a later birth is refused, and the age
// counts up to its year. `patterns` is bound to Vudazod.db (see
// NameTotalScore), `texts` to KelFile.db (the number readings); the tables
// come from `data`.
std::optional<bazi::InputProblem> WriteNameAnalysis(store::DataContext& data,
                                                    const NameAnalysisInput& input,
                                                    ReportSink& sink, store::Query& patterns,
                                                    store::Query& texts, DateValue today,
                                                    bazi::NameFitChart* chart = nullptr);

}  // namespace velmora::naming
