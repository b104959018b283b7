#pragma once
// A company name in a few values: its total score, the elements of its body
// and the 81-number readings of body, suffix and whole name. The shortlist
// keeps them, the batch command prints them and the comparison sets them side
// by side.

#include <optional>
#include <string>
#include <vector>

#include "bazi/chart_data.h"
#include "calendar/lunar_calendar.h"
#include "naming/name_checks.h"
#include "numerology/shuli.h"
#include "store/query.h"

namespace velmora::naming {

struct NumberFinding {
    int Number = 0;  // the name number, 0..80
    numerology::Luck Luck = numerology::Luck::Good;
};

struct NameSummary {
    int Score = 0;  // as the analysis report scores it: less the penalty of a serious finding
    // Each body character with its element word (empty when the dictionary has none).
    std::vector<std::pair<std::string, std::string>> BodyElements;
    NumberFinding Body;
    std::optional<NumberFinding> Suffix;  // none without a suffix
    NumberFinding Full;                   // prefix, body and suffix
    std::vector<Finding> Checks;          // the name checks (名称审查), as the report lists them
};

// Why a text cannot be a name body, or nullopt when it can: two to four
// characters, each with a stroke count in the dictionary. The reason follows
// the quoted text ("“天”有1个字，…"). strokes is bound to Vudazod.
std::optional<std::string> BodyProblem(store::Query& strokes, const std::string& body);

NameSummary SummarizeName(store::Query& strokes, const std::string& prefix,
                          const std::string& body, const std::string& suffix);

// "木水": the body's elements in order, "?" for one the dictionary lacks.
std::string ElementsText(const NameSummary& summary);

// "主体23吉；后缀15吉；全称31吉", the serious findings and warnings of the
// name checks ("；严重：…；警示：…"), then "；五行木水": the findings in one
// line, for a shortlist entry, a TAB-separated result and a workbook cell.
std::string FindingsText(const NameSummary& summary);

// The owner's eight characters counted by element, as the analysis report
// reads them. Raises ConversionError for texts that do not convert; the
// owner must have passed the report's validation.
bazi::ElementChart OwnerElements(const calendar::BirthInput& owner, int nowYear);

// "补缺火；喜用木": the owner's missing and favourable elements the body
// supplies ("补缺无；喜用无" when it supplies none).
std::string FitText(const bazi::ElementChart& owner, const NameSummary& summary);

}  // namespace velmora::naming
