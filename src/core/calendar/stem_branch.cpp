/*
 * Holds the name lookups and the text joins for stems, branches, pairs and element sets. The rest
 * of the file is compile-time checks that pin the header's inline tables and conversions to one
 * another. These checks cover the name tables' order, code offsets, cycle indexing, year anchors,
 * hour branches, the element cycles and set iteration. Any change to an enum order, a table or a
 * formula that breaks them fails the build.
 */
#include "calendar/stem_branch.h"

namespace velmora::calendar {
namespace {

// A linear search that turns the matching index straight into the enum, which relies on each enum
// listing its values in the same order as its names table. Text must equal one name exactly.
template <typename Value, std::size_t N>
std::optional<Value> Named(const std::array<std::string_view, N>& names, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == text) return static_cast<Value>(i);
    return std::nullopt;
}

// The tables follow the enumerations, and the conversions meet where the
// formulas and the almanac rely on them.
static_assert(Name(Stem::Jia) == "甲" && Name(Stem::Wu) == "戊" && Name(Stem::Gui) == "癸");
static_assert(Name(Branch::Zi) == "子" && Name(Branch::Wu) == "午" && Name(Branch::Hai) == "亥");
static_assert(Name(Element::Metal) == "金" && Name(Element::Wood) == "木" &&
              Name(Element::Water) == "水" && Name(Element::Fire) == "火" &&
              Name(Element::Earth) == "土");
static_assert(ZodiacOf(Branch::Zi) == "鼠" && ZodiacOf(Branch::Chen) == "龙" &&
              ZodiacOf(Branch::Hai) == "猪");

// Codes 0..9 and 0..11 map to a value and back. Code 0 must land on the last stem and branch, and
// code 1 on the first.
constexpr bool CodesRoundTrip() {
    for (int code = 0; code < 10; ++code)
        if (CodeOf(StemOfCode(code)) != code) return false;
    for (int code = 0; code < 12; ++code)
        if (CodeOf(BranchOfCode(code)) != code) return false;
    return StemOfCode(0) == Stem::Gui && StemOfCode(1) == Stem::Jia &&
           BranchOfCode(0) == Branch::Hai && BranchOfCode(1) == Branch::Zi;
}
static_assert(CodesRoundTrip());

// Checks all sixty pairs: CycleIndex inverts OfCycle, OfCycle repeats every 60, and Next(±1) moves
// exactly one place.
constexpr bool CycleRoundTrips() {
    for (int n = 0; n < 60; ++n) {
        const StemBranch pair = StemBranch::OfCycle(n);
        if (pair.CycleIndex() != n || StemBranch::OfCycle(n + 60) != pair) return false;
        if (pair.Next(1) != StemBranch::OfCycle(n + 1) ||
            pair.Next(-1) != StemBranch::OfCycle(n - 1))
            return false;
    }
    return true;
}
static_assert(CycleRoundTrips());
static_assert(YearPair(1984) == StemBranch{Stem::Jia, Branch::Zi});
static_assert(YearPair(1980) == StemBranch{Stem::Geng, Branch::Shen});
// 1900 - 1984 = -84; StemAt(-84) gives index 6, 庚, and BranchAt(-84) gives 0, 子, so negative
// offsets wrap correctly.
static_assert(YearPair(1900) == StemBranch{Stem::Geng, Branch::Zi});

// Hours 23 and 0 share 子, and each odd hour shares its branch with the even hour after it: hours 1
// and 2 give 丑, index 1.
constexpr bool HoursFollowTheBranches() {
    if (BranchOfHour(23) != Branch::Zi || BranchOfHour(0) != Branch::Zi) return false;
    for (int hour = 1; hour < 23; hour += 2)
        if (BranchOfHour(hour) != BranchOfHour(hour + 1) ||
            Index(BranchOfHour(hour)) != (hour + 1) / 2)
            return false;
    return true;
}
static_assert(HoursFollowTheBranches());

// Each element produces one and is produced by one, and the steps close
// the circle after five.
constexpr bool CyclesClose() {
    for (int i = 0; i < 5; ++i) {
        const Element e = static_cast<Element>(i);
        // Controls is two steps along the generating cycle and ProducedBy four, which amounts to
        // one step back.
        if (ProducedBy(Produces(e)) != e || Controls(e) == e || Produces(e) == e) return false;
        Element walk = e;
        // Five generating steps must lead back to the starting element.
        for (int step = 0; step < 5; ++step) walk = Produces(walk);
        if (walk != e) return false;
    }
    return Produces(Element::Wood) == Element::Fire && Produces(Element::Fire) == Element::Earth &&
           Produces(Element::Earth) == Element::Metal &&
           Produces(Element::Metal) == Element::Water &&
           Controls(Element::Wood) == Element::Earth && Controls(Element::Water) == Element::Fire;
}
static_assert(CyclesClose());

constexpr bool SetListsInFixedOrder() {
    const ElementSet set{Element::Earth, Element::Metal, Element::Fire};
    Element listed[3] = {};
    int n = 0;
    // Iteration goes by bit index, so elements come out in 金木水火土 order whatever order they were
    // inserted in.
    for (Element e : set) listed[n++] = e;
    return n == 3 && listed[0] == Element::Metal && listed[1] == Element::Fire &&
           listed[2] == Element::Earth && set.Size() == 3 &&
           set.Complement() == ElementSet{Element::Wood, Element::Water} &&
           (set | set.Complement()) == ElementSet::All() && (set & set.Complement()).Empty();
}
static_assert(SetListsInFixedOrder());

}  // namespace

// Each lookup returns nullopt for anything that is not exactly one name, including empty text.
std::optional<Stem> StemNamed(std::string_view text) { return Named<Stem>(StemNames, text); }
std::optional<Branch> BranchNamed(std::string_view text) {
    return Named<Branch>(BranchNames, text);
}
std::optional<Element> ElementNamed(std::string_view text) {
    return Named<Element>(ElementNames, text);
}

// Joins the stem's name and then the branch's: 庚 and 申 give "庚申".
std::string Name(StemBranch pair) {
    std::string text(Name(pair.stem));
    text += Name(pair.branch);
    return text;
}

// Follows the set's bit order, so a set built from Earth then Metal gives "金土".
std::string Names(ElementSet set) {
    std::string text;
    for (Element e : set) text += Name(e);
    return text;
}

}  // namespace velmora::calendar
