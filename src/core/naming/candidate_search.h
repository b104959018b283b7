#pragma once
// The candidate search behind 马上起名: which elements the owner's pillars
// lack, the affix strokes and traditional forms, and the combination of
// characters into bodies whose stroke counts form a scored pattern of `gz`.
// The characters come from words: the lexicon of two-character 字号 material
// (CYCI, each word with a plausibility weight) and the characters that lead
// or trail a word (CYDUAN); single characters of the pool (CYZI) fill in only
// where no word holds a fixed character. Pieces are grouped by their strokes
// and joined with the patterns in memory; each joined body is kept as a few
// numbers, ranked, and turned into text only when its page is shown.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bazi/bazi_report.h"
#include "calendar/lunar_calendar.h"
#include "calendar/stem_branch.h"
#include "store/query.h"

namespace velmora::naming {

// What the naming page holds for a search (texts as typed; trimmed here).
struct SearchInput {
    calendar::BirthInput birth;  // Surname, SexText, DateKind, Year/Month/Day/Hour/MinuteText
    std::string Prefix;          // region prefix
    std::string Suffix;          // industry suffix
    int Length = 2;              // characters in the body: 2, 3 or 4
    std::array<std::string, 4> FixedChars;  // fixed characters of positions 1..4
    std::uint64_t Seed = 0;                 // order of bodies of equal 推荐度
};

// The first owner input that is missing or out of range, with the edit the
// focus goes back to (the surname edit for a missing surname), then a birth
// after `today`; none when all are there.
std::optional<bazi::InputProblem> CheckOwnerInput(store::DataContext& data,
                                                  const calendar::BirthInput& birth,
                                                  DateValue today);

// Why a search does not run: an owner input (shown like every input message)
// or the fixed positions of the body (shown as a notice).
struct SearchStop {
    enum class Kind { OwnerInput, FixedPositions };
    Kind Reason = Kind::OwnerInput;
    bazi::InputProblem Problem;
};

// The elements (金, 木, 水, 火, 土 in this order) that none of the eight pillar
// characters of the owner's birth has (the six of year, month and day when
// the hour is not known).
std::string ComputeMissingWuhang(store::DataContext& data, const calendar::BirthMoment& birth);
// The same for typed input, converted first: raises ConversionError for a
// date or time that does not parse or does not exist.
std::string ComputeMissingWuhang(store::DataContext& data, const calendar::BirthInput& birth);

// The owner's elements: the missing ones (as above), the favourable ones of
// the bazi report and those that overcome a favourable one (none of them
// favourable itself).
struct OwnerElements {
    calendar::ElementSet Missing;
    calendar::ElementSet Favourable;
    calendar::ElementSet Unfavourable;
};
OwnerElements ComputeOwnerElements(store::DataContext& data, const calendar::BirthMoment& birth);
OwnerElements ComputeOwnerElements(store::DataContext& data, const calendar::BirthInput& birth);

// The first `length` of the missing elements, in the order 金木水火土.
calendar::ElementSet CutMissing(calendar::ElementSet missing, int length);

// The fixed characters of positions 1..length (trimmed; empty = free).
std::vector<std::string> FixedPositions(const SearchInput& input);

// The message when every position of the body is fixed; empty otherwise.
std::string AllFixedMessage(const SearchInput& input);

// The affixes as the grid shows them: traditional forms and strokes.
struct AffixForms {
    std::string PrefixFt;  // traditional form of the prefix
    std::string SuffixFt;  // traditional form of the suffix
    int SuffixBh = 0;      // strokes of the suffix
    int AffixBh = 0;       // strokes of suffix and prefix together
};

// A search ready to run: the input it was prepared from and what was worked
// out of it once. The page that asked keeps it for the pages of the result.
struct PreparedSearch {
    SearchInput Plan;     // body length, fixed characters, affixes, seed
    OwnerElements Owner;  // the owner's elements (Missing as the pillars give it)
    // Elements every body must hold: the missing ones cut to the body length.
    calendar::ElementSet Required;
    AffixForms Affixes;
};

// Steps before the search: checks the owner inputs and the affixes, works
// out the owner's elements and the affixes' strokes and traditional forms
// (from the context's dictionary), and checks the fixed positions. Returns
// the prepared search, or what stops it. Conversion errors propagate.
// `today` is the day of the search: an owner born after it is refused.
std::variant<PreparedSearch, SearchStop> PrepareSearch(store::DataContext& data,
                                                       const SearchInput& input, DateValue today);

// One body the search proposes: its characters, their elements and
// traditional forms, the sum of its strokes, the score of the `gz` pattern
// its strokes form, and what makes up its 推荐度:
//   推荐度 = 总体评分 + 字词分 + 五行分
//   总体评分 = pattern score + bonus of the total strokes' 81-number class
//   字词分   = 3 × the weight (1..9) of each word of the lexicon in the body
//              + the weight (1..3) of a leading or trailing character; a body
//              of two words counts their average; a character the lexicon
//              does not place (a fixed character's fallback) adds nothing
//   五行分   = 2 for each character of an element the owner favours,
//              -3 for each of an element that overcomes a favoured one
// Bodies holding an element that overcomes a favoured one (other than a
// missing element the body must hold) rank after every body without one.
struct Candidate {
    std::string Body;
    std::string Elements;
    std::string Traditional;
    int Strokes = 0;
    int PatternScore = 0;
    int WordScore = 0;
    int ElementScore = 0;
    int Recommendation = 0;  // 推荐度
};

// Whether a body may be proposed at all (the name checks); none = every body.
using BodyCheck = std::function<bool(std::string_view body)>;

// The ranked bodies of one search. Only the bodies of the pages asked for are
// turned into text; the rest stay as a few numbers each. The order is by
// 推荐度, best first; equal totals stand in an order drawn from the search's
// seed, so the same input and seed give the same ranking.
class SearchResult {
  public:
    SearchResult();
    SearchResult(SearchResult&&) noexcept;
    SearchResult& operator=(SearchResult&&) noexcept;
    ~SearchResult();

    // Whether the search found no body (before the name checks).
    bool empty() const;
    // Why nothing was found (empty when something was): the condition that
    // emptied the result and what to change.
    const std::string& EmptyReason() const { return emptyReason_; }

    // Page `page` (from 0) of kRowsPerPage bodies down the ranking: no body
    // twice, each page going on where the one before it stopped; fewer at the
    // end, none past it.
    std::vector<Candidate> Page(int page);
    // Whether a page after `page` holds a body.
    bool HasPageAfter(int page);

    static constexpr int kRowsPerPage = 100;

  private:
    friend SearchResult RunSearch(store::DataContext&, const PreparedSearch&, const BodyCheck&);
    struct Data;
    std::unique_ptr<Data> data_;
    std::string emptyReason_;
};

// The search on Vudazod.db: bodies built from the words of the lexicon (two
// characters: a word; three: a word and a trailing character, or a leading
// character and a word; four: two words without a character twice) whose
// strokes form a scored pattern of `gz`, holding every missing element and
// the fixed characters at their places (a fixed character no word holds
// there stands alone, beside characters of the pool). A body with a serious
// finding of the name checks is never proposed; `check` may drop more.
// Raises DatabaseError when the data cannot be read. The result reads the
// context's name checks as its pages are drawn: the context outlives it.
SearchResult RunSearch(store::DataContext& data, const PreparedSearch& search,
                       const BodyCheck& check = {});

// A seed for the order of equal totals, different on each call.
std::uint64_t RandomSeed();

}  // namespace velmora::naming
