#pragma once
// The small values of the Chinese calendar: a heavenly stem, an earthly
// branch, their pair in the sixty-day (and sixty-year) cycle, the five
// elements and a set of them.
//
// One numbering for all of the program: stems from 甲 (0) to 癸 (9),
// branches from 子 (0) to 亥 (11), the cycle from 甲子 (0) to 癸亥 (59), the
// elements in the order the reports list them, 金木水火土. A formula that
// counts in another order converts explicitly: the pillar formulas count
// from 癸 and 亥 (StemOfCode, CodeOf), the generating cycle of the elements
// runs 木火土金水 (Produces, Controls, ProducedBy). Engines hand these values
// on; report writers and pages turn them into text with Name().

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::calendar {

enum class Stem : std::uint8_t { Jia, Yi, Bing, Ding, Wu, Ji, Geng, Xin, Ren, Gui };
enum class Branch : std::uint8_t { Zi, Chou, Yin, Mao, Chen, Si, Wu, Wei, Shen, You, Xu, Hai };
enum class Element : std::uint8_t { Metal, Wood, Water, Fire, Earth };

inline constexpr std::array<std::string_view, 10> StemNames = {"甲", "乙", "丙", "丁", "戊",
                                                               "己", "庚", "辛", "壬", "癸"};
inline constexpr std::array<std::string_view, 12> BranchNames = {
    "子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
inline constexpr std::array<std::string_view, 12> ZodiacNames = {
    "鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
inline constexpr std::array<std::string_view, 5> ElementNames = {"金", "木", "水", "火", "土"};

constexpr int Index(Stem s) { return static_cast<int>(s); }
constexpr int Index(Branch b) { return static_cast<int>(b); }
constexpr int Index(Element e) { return static_cast<int>(e); }

// Any whole number, counted round the ten stems or twelve branches (-1 is 癸 or 亥).
constexpr Stem StemAt(int n) { return static_cast<Stem>(((n % 10) + 10) % 10); }
constexpr Branch BranchAt(int n) { return static_cast<Branch>(((n % 12) + 12) % 12); }

constexpr std::string_view Name(Stem s) { return StemNames[static_cast<std::size_t>(s)]; }
constexpr std::string_view Name(Branch b) { return BranchNames[static_cast<std::size_t>(b)]; }
constexpr std::string_view Name(Element e) { return ElementNames[static_cast<std::size_t>(e)]; }
// The animal of a year branch: 子 鼠 ... 亥 猪.
constexpr std::string_view ZodiacOf(Branch b) { return ZodiacNames[static_cast<std::size_t>(b)]; }

// The value a character names (the whole text, no blanks), or nullopt.
std::optional<Stem> StemNamed(std::string_view text);
std::optional<Branch> BranchNamed(std::string_view text);
std::optional<Element> ElementNamed(std::string_view text);

// The pillar formulas' codes, which count from the last of each cycle:
// code 0 is 癸 and 亥, code 1 甲 and 子.
constexpr Stem StemOfCode(int code) { return StemAt(code - 1); }
constexpr Branch BranchOfCode(int code) { return BranchAt(code - 1); }
constexpr int CodeOf(Stem s) { return (Index(s) + 1) % 10; }
constexpr int CodeOf(Branch b) { return (Index(b) + 1) % 12; }

// The branch of a clock hour 0..23: 子 from 23:00 to 00:59, then one branch
// every two hours (丑 1-2, 寅 3-4, ..., 亥 21-22).
constexpr Branch BranchOfHour(int hour) { return BranchAt((hour + 1) / 2); }

// A stem and a branch of the same parity: one of the sixty pairs.
struct StemBranch {
    Stem stem = Stem::Jia;
    Branch branch = Branch::Zi;

    // Pair n of the cycle, counted round it: 0 is 甲子, 1 乙丑, 59 癸亥.
    static constexpr StemBranch OfCycle(int n) { return {StemAt(n), BranchAt(n)}; }
    // 0..59, the inverse of OfCycle; stem and branch share their parity.
    constexpr int CycleIndex() const { return (6 * Index(stem) - 5 * Index(branch) + 60) % 60; }
    // The pair `steps` places on in the cycle (back for a negative count).
    constexpr StemBranch Next(int steps) const {
        return {StemAt(Index(stem) + steps), BranchAt(Index(branch) + steps)};
    }
    friend constexpr bool operator==(const StemBranch&, const StemBranch&) = default;
};

// "庚申".
std::string Name(StemBranch pair);

// The pair of a year of the calendar's own count (1984, 2044, ... are 甲子).
constexpr StemBranch YearPair(int year) { return StemBranch::OfCycle(year - 1984); }

// The generating cycle 木 → 火 → 土 → 金 → 水 → 木 and the controlling one
// (木 → 土 → 水 → 火 → 金 → 木), as steps along it.
constexpr Element Produces(Element e) {
    constexpr std::array<Element, 5> kNext = {Element::Water, Element::Fire, Element::Wood,
                                              Element::Earth, Element::Metal};
    return kNext[static_cast<std::size_t>(e)];
}
constexpr Element Controls(Element e) { return Produces(Produces(e)); }
constexpr Element ProducedBy(Element e) { return Produces(Produces(Controls(e))); }

// A set of elements; it lists them in the order 金木水火土, whatever the
// order they were added in.
class ElementSet {
  public:
    constexpr ElementSet() = default;
    constexpr ElementSet(std::initializer_list<Element> elements) {
        for (Element e : elements) Insert(e);
    }
    static constexpr ElementSet All() { return ElementSet(kAllBits); }

    constexpr void Insert(Element e) { bits_ |= Bit(e); }
    constexpr void Erase(Element e) { bits_ &= static_cast<std::uint8_t>(~Bit(e)); }
    constexpr bool Contains(Element e) const { return (bits_ & Bit(e)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr int Size() const { return std::popcount(bits_); }
    // Bit i for the i-th element of 金木水火土.
    constexpr std::uint8_t Bits() const { return bits_; }
    // The elements not in the set.
    constexpr ElementSet Complement() const {
        return ElementSet(static_cast<std::uint8_t>(kAllBits & ~bits_));
    }
    constexpr ElementSet operator&(ElementSet other) const {
        return ElementSet(static_cast<std::uint8_t>(bits_ & other.bits_));
    }
    constexpr ElementSet operator|(ElementSet other) const {
        return ElementSet(static_cast<std::uint8_t>(bits_ | other.bits_));
    }
    friend constexpr bool operator==(ElementSet, ElementSet) = default;

    class Iterator {
      public:
        constexpr Element operator*() const {
            return static_cast<Element>(std::countr_zero(rest_));
        }
        constexpr Iterator& operator++() {
            rest_ &= static_cast<std::uint8_t>(rest_ - 1);
            return *this;
        }
        friend constexpr bool operator==(Iterator, Iterator) = default;

      private:
        friend class ElementSet;
        constexpr explicit Iterator(std::uint8_t rest) : rest_(rest) {}
        std::uint8_t rest_;
    };
    constexpr Iterator begin() const { return Iterator(bits_); }
    constexpr Iterator end() const { return Iterator(0); }

  private:
    static constexpr std::uint8_t kAllBits = 0x1F;
    constexpr explicit ElementSet(std::uint8_t bits) : bits_(bits) {}
    static constexpr std::uint8_t Bit(Element e) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(e));
    }
    std::uint8_t bits_ = 0;
};

// The names of the set's elements run together: "金水"; empty for none.
std::string Names(ElementSet set);

}  // namespace velmora::calendar
