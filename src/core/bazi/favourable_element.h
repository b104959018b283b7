#pragma once
// The owner's favourable elements (喜用神), shared by the bazi report and the
// company-name analysis.
//
// Rule: the day stem's element is the day master. Each of the eight pillar
// characters whose element is the day master's own (比劫) or the one that
// produces it (印) supports the day master; every other character (the
// element it produces, the one it controls, the one that controls it) drains
// it. Five or more supporters out of eight make the day master strong: it is
// balanced by the element it produces (食伤, carrying its surplus off) and the
// one it controls (财). Four or fewer make it weak: it is balanced by the
// element that produces it and by its own element. Characters without a known
// element count on neither side.
#include <optional>
#include <string>
#include <vector>

#include "bazi/lookups.h"
#include "calendar/stem_branch.h"

namespace velmora::bazi {

struct FavourableReading {
    std::optional<calendar::Element> DayMaster;  // element of the day stem, none when unknown
    int Support = 0;  // characters on the day master's side (itself included)
    int Drain = 0;    // characters against it
    bool Strong = false;
    std::vector<calendar::Element> Elements;  // the favourable elements, most useful first
};

// elements: those of year stem, year branch, month stem, month branch, day
// stem, day branch, hour stem and hour branch.
FavourableReading JudgeFavourable(const PillarElements& elements);

// "喜用神：日主庚金偏旺（扶助5个，克泄耗3个），宜取水、木" and the like.
std::string FavourableLine(const FavourableReading& reading, calendar::Stem dayStem);

}  // namespace velmora::bazi
