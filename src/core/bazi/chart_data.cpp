#include "bazi/chart_data.h"

#include "bazi/lookups.h"

namespace velmora::bazi {

int ChartElementIndex(std::string_view element) {
    for (size_t i = 0; i < ChartElements.size(); ++i)
        if (ChartElements[i] == element) return static_cast<int>(i);
    return -1;
}

ElementChart ElementChartOf(const std::array<std::string, 8>& elementWords) {
    ElementChart chart;
    for (const std::string& word : elementWords)
        if (const int i = ChartElementIndex(word); i >= 0) ++chart.Counts[static_cast<size_t>(i)];
    chart.Reading = JudgeFavourable(elementWords);
    for (const std::string& word : chart.Reading.Elements)
        if (const int i = ChartElementIndex(word); i >= 0)
            chart.Favourable[static_cast<size_t>(i)] = true;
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
        span.Text = span.Pillar.Text();
        span.StemElement =
            tables.CharElement(StemCodeNames[static_cast<size_t>(span.Pillar.StemCode)]);
        span.BranchElement =
            tables.CharElement(BranchCodeNames[static_cast<size_t>(span.Pillar.BranchCode)]);
        // The month pillar rules until the luck starts; pillar k >= 1 from
        // age StartAge + 10 (k - 1) for ten years.
        span.FirstAge = k == 0 ? 0 : p.StartAge + 10 * (static_cast<int>(k) - 1);
        span.LastAge = k == 0 ? p.StartAge - 1 : span.FirstAge + 9;
        span.FirstYear = birthYear + span.FirstAge;
        span.LastYear = birthYear + span.LastAge;
        if (nowYear >= span.FirstYear && nowYear <= span.LastYear) t.Current = static_cast<int>(k);
    }
    return t;
}

std::vector<std::string_view> NameFitChart::FilledMissing() const {
    std::vector<std::string_view> filled;
    for (size_t i = 0; i < ChartElements.size(); ++i)
        if (Owner.Missing(i) && Added[i] > 0) filled.push_back(ChartElements[i]);
    return filled;
}

std::vector<std::string_view> NameFitChart::FavourableAdded() const {
    std::vector<std::string_view> added;
    for (size_t i = 0; i < ChartElements.size(); ++i)
        if (Owner.Favourable[i] && Added[i] > 0) added.push_back(ChartElements[i]);
    return added;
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
