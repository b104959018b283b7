#pragma once
// The values the charts beside the reports draw: the owner's five elements,
// the ten luck pillars across ages and calendar years, and what a company
// name's characters add to the owner's elements. The report writers compute
// these and write their lines from them; the pages hand the same values to
// their chart widgets, so a picture never shows other numbers than its text.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bazi/favourable_element.h"
#include "bazi/four_pillars.h"

namespace velmora::bazi {

class StemBranchTables;

// The five elements in the order the reports count them (八字五行个数).
inline constexpr const std::array<std::string_view, 5>& ChartElements = calendar::ElementNames;

// Position of an element word in ChartElements, -1 for anything else.
int ChartElementIndex(std::string_view element);

// The owner's eight characters counted by element, with the favourable
// reading that judges them.
struct ElementChart {
    std::array<int, 5> Counts{};      // by element, in ChartElements order
    calendar::ElementSet Favourable;  // the elements the reading recommends
    FavourableReading Reading;        // day master, support and drain
    bool Missing(size_t element) const { return Counts[element] == 0; }
    calendar::ElementSet MissingSet() const;
};

ElementChart ElementChartOf(const PillarElements& elements);

// One luck pillar's stretch of life. Ages count calendar years after the
// birth year (the report's own reckoning), so age a falls in year birth + a.
struct LuckSpan {
    calendar::StemBranch Pillar;
    std::optional<calendar::Element> StemElement;  // none when the table gives none
    std::optional<calendar::Element> BranchElement;
    int FirstAge = 0, LastAge = 0;
    int FirstYear = 0, LastYear = 0;
};

// The ten luck pillars: the first is the month pillar, which rules from the
// birth year until the luck starts at StartAge; each following one rules ten
// years.
struct LuckTimeline {
    int BirthYear = 0;
    int StartAge = 0;
    bool Backward = false;
    int NowYear = 0;
    std::array<LuckSpan, 10> Spans;
    int Current = -1;  // the span holding NowYear, -1 before birth or after the last
};

LuckTimeline LuckTimelineOf(const StemBranchTables& tables, const FourPillars& pillars,
                            int birthYear, int nowYear);

// What a company name's main body brings to the owner.
struct NameFitChart {
    ElementChart Owner;
    // Each character of the body with its element word (empty when the
    // dictionary has none).
    std::vector<std::pair<std::string, std::string>> Body;
    std::array<int, 5> Added{};  // the body's characters by element

    // The owner's missing elements the name supplies.
    calendar::ElementSet FilledMissing() const;
    // The favourable elements the name supplies.
    calendar::ElementSet FavourableAdded() const;
};

NameFitChart NameFitOf(const ElementChart& owner,
                       std::vector<std::pair<std::string, std::string>> body);

// The two charts of the bazi page.
struct BaziChart {
    ElementChart Elements;
    LuckTimeline Luck;
};

}  // namespace velmora::bazi
