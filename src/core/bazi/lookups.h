#pragma once
// Small lookups shared by the bazi report, the name analysis and the
// four-pillars engine. The database ones answer from their tables of
// Tgcode.db and dream.db, read into memory once per data context. A missing
// row gives empty text; a file that cannot be read raises DatabaseError
// naming it.

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/dates.h"
#include "bazi/four_pillars.h"
#include "calendar/stem_branch.h"

namespace velmora::store {
class DataContext;
}

namespace velmora::bazi {

// Western constellation of a whole day, e.g. "摩羯座"; empty for a date with
// a time of day on the last day of a range. 金牛座 carries a trailing blank.
std::string ConstellationOf(DateValue date);

// The tables `hzwh`, `Shishen` and `jiazi` of Tgcode.db in memory. A run of
// lookups takes the tables once and asks them; the free functions below take
// them for each call.
class StemBranchTables {
  public:
    // The tables of the context's Tgcode.db, read on first use.
    static const StemBranchTables& Of(store::DataContext& data);
    static StemBranchTables Read(store::DataContext& data, int part = 0);

    // Five-element word (金木水火土) of a character: the trimmed `wh` of the
    // first `hzwh` row whose `hz` contains the trimmed character; empty when
    // no row holds it or the text is empty.
    std::string CharElement(std::string_view character) const;
    // Ten-god name of a pair "day stem + other stem" from `Shishen`, or empty
    // (trailing blanks of the key do not count).
    std::string TenGodOf(std::string_view pair) const;
    // Nayin of a pillar "stem + branch" from `jiazi`, or empty. Trailing
    // blanks of the key do not count (the 胎元 text "丁巳 " finds 沙中土);
    // leading ones do.
    std::string NayinOf(std::string_view pillar) const;

    // The element of a stem or a branch by `hzwh`, as CharElement finds it;
    // nullopt when no row gives it one of the five.
    std::optional<calendar::Element> ElementOf(calendar::Stem stem) const;
    std::optional<calendar::Element> ElementOf(calendar::Branch branch) const;
    // Ten god of the other stem seen from the day stem; nayin of a pair.
    std::string TenGodOf(calendar::Stem day, calendar::Stem other) const;
    std::string NayinOf(calendar::StemBranch pair) const;

  private:
    // The ten gods and the nayin, read when first asked for: the elements
    // alone (a candidate search) need neither table. A table that cannot be
    // read raises DatabaseError at that ask, and the next ask tries again.
    struct PillarTexts {
        store::DataContext* data = nullptr;  // the context that keeps these tables
        std::once_flag read;
        std::unordered_map<std::string, std::string> tenGods;  // first row of each key
        std::unordered_map<std::string, std::string> nayin;    // first row of each key
    };
    const PillarTexts& Texts() const;

    std::vector<std::pair<std::string, std::string>> elements_;  // hz, trimmed wh; file order
    std::shared_ptr<PillarTexts> texts_;
    std::array<std::optional<calendar::Element>, 10> stemElements_{};
    std::array<std::optional<calendar::Element>, 12> branchElements_{};
};

// The lookups of StemBranchTables::Of(data).
std::string CharElement(store::DataContext& data, std::string_view character);
std::string TenGodOf(store::DataContext& data, std::string_view pair);
std::string NayinOf(store::DataContext& data, std::string_view pillar);

// The elements of the eight pillar characters (year stem, year branch, month
// stem, ..., hour branch); none where the table gives none.
using PillarElements = std::array<std::optional<calendar::Element>, 8>;

// The elements of the pillars' eight characters; with hourKnown false the
// hour pillar's two are left out.
PillarElements PillarElementsOf(const StemBranchTables& tables, const FourPillars& pillars,
                                bool hourKnown = true);

// Counts 金木水火土 among the elements: "金:占2个, 木:占1个, ...".
std::string ElementCountText(const PillarElements& elements);

// One line of the bone-weight reading (称骨). kind 0: "你的骨重为：4两3钱",
// 1: "骨重诗评：" + verse, 2: "骨重解评：" + explanation. The texts are the
// lunar year ("1980"), lunar month ("1".."12"), lunar day ("1".."30") and
// hour ("0".."23"). A missing weight row counts 0; nullopt when no verse
// exists for the total. Raises DatabaseError when dream.db cannot be read.
std::optional<std::string> BoneWeightLine(store::DataContext& data, std::string_view yearText,
                                          std::string_view monthText, std::string_view dayText,
                                          std::string_view hourText, int kind);

// The weight of a key in words: "4两3钱" for "43", "5两" for "50".
std::string BoneWeightWords(std::string_view key);

// The weight in words of the same texts as BoneWeightLine ("4两3钱"), where
// its lines exist; nullopt where they do not.
std::optional<std::string> BoneWeightOf(store::DataContext& data, std::string_view yearText,
                                        std::string_view monthText, std::string_view dayText,
                                        std::string_view hourText);

// The two-character key of a weight sum: "50" for 5, "43" for 4.3, "42" for 4.25.
std::string BoneWeightKey(double sum);

}  // namespace velmora::bazi
