/*
 * Builds the values the charts draw from computed pillars: the owner's element counts with the
 * favourable reading, a ten-span luck timeline in ages and calendar years, and the element tally
 * of a name's characters. ElementChartOf feeds NameFitOf, which keeps a copy of the owner's chart
 * so FilledMissing and FavourableAdded can intersect its missing and favourable sets with the
 * elements the name adds.
 */
#include "bazi/chart_data.h"

#include "bazi/lookups.h"

namespace velmora::bazi {

int ChartElementIndex(std::string_view element) {
    for (size_t i = 0; i < ChartElements.size(); ++i)
        if (ChartElements[i] == element) return static_cast<int>(i);
    // The comparison is exact, so any word not spelled exactly as in ChartElements gives -1.
    return -1;
}

calendar::ElementSet ElementChart::MissingSet() const {
    calendar::ElementSet missing;
    for (calendar::Element e : calendar::ElementSet::All())
        if (Counts[static_cast<size_t>(e)] == 0) missing.Insert(e);
    return missing;
}

ElementChart ElementChartOf(const PillarElements& elements) {
    ElementChart chart;
    // Characters with no known element add to no count, so the five counts can sum to less than
    // eight.
    for (const std::optional<calendar::Element>& e : elements)
        if (e) ++chart.Counts[static_cast<size_t>(*e)];
    chart.Reading = JudgeFavourable(elements);
    // Built from the reading's list, so a reading with no day master leaves Favourable empty; the
    // set drops the list's order.
    for (calendar::Element e : chart.Reading.Elements) chart.Favourable.Insert(e);
    return chart;
}

LuckTimeline LuckTimelineOf(const StemBranchTables& tables, const FourPillars& p, int birthYear,
                            int nowYear) {
    LuckTimeline t;
    t.BirthYear = birthYear;
    t.StartAge = p.StartAge;
    t.Backward = p.Backward;
    t.NowYear = nowYear;
    for (size_t k = 0; k < t.Spans.size(); ++k) {
        LuckSpan& span = t.Spans[k];
        span.Pillar = p.LuckPillars[k];
        span.StemElement = tables.ElementOf(span.Pillar.stem);
        span.BranchElement = tables.ElementOf(span.Pillar.branch);
        // The month pillar rules until the luck starts; pillar k >= 1 from
        // age StartAge + 10 (k - 1) for ten years.
        span.FirstAge = k == 0 ? 0 : p.StartAge + 10 * (static_cast<int>(k) - 1);
        // With StartAge 3 and birth year 1990, span 0 covers ages 0..2 (1990..1992), span 1 ages
        // 3..12 (1993..2002) and span 9 ages 83..92.
        span.LastAge = k == 0 ? p.StartAge - 1 : span.FirstAge + 9;
        span.FirstYear = birthYear + span.FirstAge;
        span.LastYear = birthYear + span.LastAge;
        // The spans do not overlap, so at most one matches; a year before the birth or after the
        // last span leaves Current at -1.
        if (nowYear >= span.FirstYear && nowYear <= span.LastYear) t.Current = static_cast<int>(k);
    }
    return t;
}

namespace {

calendar::ElementSet AddedSet(const std::array<int, 5>& added) {
    calendar::ElementSet set;
    for (calendar::Element e : calendar::ElementSet::All())
        if (added[static_cast<size_t>(e)] > 0) set.Insert(e);
    return set;
}

}  // namespace

calendar::ElementSet NameFitChart::FilledMissing() const {
    return Owner.MissingSet() & AddedSet(Added);
}

calendar::ElementSet NameFitChart::FavourableAdded() const {
    return Owner.Favourable & AddedSet(Added);
}

NameFitChart NameFitOf(const ElementChart& owner,
                       std::vector<std::pair<std::string, std::string>> body) {
    NameFitChart fit;
    fit.Owner = owner;
    fit.Body = std::move(body);
    for (const auto& [character, element] : fit.Body)
        if (const int i = ChartElementIndex(element); i >= 0) ++fit.Added[static_cast<size_t>(i)];
    return fit;
}

}  // namespace velmora::bazi
