/*
 * Judges the day master's strength from the eight pillar elements and turns the judgement into the
 * report's 喜用神 line; FavourableLine only reads what JudgeFavourable filled in.
 */
#include "bazi/favourable_element.h"

namespace velmora::bazi {

using calendar::Element;

FavourableReading JudgeFavourable(const PillarElements& elements) {
    FavourableReading reading;
    reading.DayMaster = elements[4];
    // Without a day-stem element the reading stays empty: no counts, not strong, no favourable
    // elements.
    if (!reading.DayMaster) return reading;
    const Element master = *reading.DayMaster;
    const Element mother = calendar::ProducedBy(master);
    for (const std::optional<Element>& e : elements) {
        if (!e) continue;
        if (*e == master || *e == mother)
            ++reading.Support;
        else
            ++reading.Drain;
    }
    // Unknown characters count on neither side, so fewer known characters still need the same five
    // supporters, for example five of six.
    reading.Strong = reading.Support >= 5;
    if (reading.Strong)
        reading.Elements = {calendar::Produces(master), calendar::Controls(master)};
    else
        reading.Elements = {mother, master};
    return reading;
}

std::string FavourableLine(const FavourableReading& reading, calendar::Stem dayStem) {
    if (!reading.DayMaster) return "喜用神：日主五行不明，暂无法判断";
    std::string line = "喜用神：日主" + std::string(calendar::Name(dayStem)) +
                       std::string(calendar::Name(*reading.DayMaster)) +
                       (reading.Strong ? "偏旺" : "偏弱") + "（扶助" +
                       std::to_string(reading.Support) + "个，克泄耗" +
                       std::to_string(reading.Drain) + "个），宜取";
    for (size_t i = 0; i < reading.Elements.size(); ++i) {
        // The favourable elements are joined with 、 in the order the reading lists them.
        if (i > 0) line += "、";
        line += calendar::Name(reading.Elements[i]);
    }
    return line;
}

}  // namespace velmora::bazi
