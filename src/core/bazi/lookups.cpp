/*
 * Reads the lookup tables of Tgcode.db and dream.db and answers the report's questions from them:
 * the element of a stem, branch or character, ten gods, nayin, element counts, the constellation
 * of a date and the bone weight of a birth. The stem-branch and bone-weight tables are read once
 * per data context through Kept; the ten-god and nayin texts are read later, on their first
 * lookup, and shared by every copy of the stem-branch tables.
 */
#include "bazi/lookups.h"

#include <array>
#include <cstdio>

#include "base/errors.h"
#include "base/text.h"
#include "store/data_context.h"
#include "store/query.h"

namespace velmora::bazi {
namespace {

// Both ends lie in the date's own calendar year, which is why 摩羯座 takes two rows, one on each side
// of the new year.
struct ConstellationRange {
    int fromMonth, fromDay, toMonth, toDay;
    std::string_view name;
};

// Tested in this order; both ends belong to the range.
constexpr std::array<ConstellationRange, 13> kConstellations = {{
    {12, 22, 12, 31, "摩羯座"},
    {1, 1, 1, 19, "摩羯座"},
    {1, 20, 2, 18, "水瓶座"},
    {2, 19, 3, 20, "双鱼座"},
    {3, 21, 4, 20, "白羊座"},
    {4, 21, 5, 20, "金牛座 "},
    {5, 21, 6, 21, "双子座"},
    {6, 22, 7, 22, "巨蟹座"},
    {7, 23, 8, 22, "狮子座"},
    {8, 23, 9, 22, "处女座"},
    {9, 23, 10, 22, "天秤座"},
    {10, 23, 11, 21, "天蝎座"},
    {11, 22, 12, 21, "射手座"},
}};

// Keys of the tables compare like the fixed-width text of classic SQL
// engines: blanks at the end of a key do not count.
std::string_view WithoutTrailingBlanks(std::string_view key) {
    // For example "甲乙  " becomes "甲乙", and a key of blanks only becomes empty.
    const size_t end = key.find_last_not_of(' ');
    return key.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// Each key's first row (in file order) of a two-column query: key -> trimmed value.
std::unordered_map<std::string, std::string> KeyedTexts(store::Query& query, const char* sql) {
    std::unordered_map<std::string, std::string> texts;
    query.SetSql(sql);
    query.ReadRows([&](const store::StatementRow& row) {
        // emplace leaves an existing key alone, so the first row in file order wins; rows with a
        // null key are skipped and values are trimmed.
        if (!row.IsNull(0)) texts.emplace(row.Text(0), Trim(row.Text(1)));
        return true;
    });
    return texts;
}

std::string Lookup(const std::unordered_map<std::string, std::string>& texts,
                   std::string_view key) {
    // Only the asked key loses its trailing blanks; a key not in the map gives an empty string.
    auto it = texts.find(std::string(WithoutTrailingBlanks(key)));
    return it == texts.end() ? std::string() : it->second;
}

}  // namespace

std::string ConstellationOf(DateValue date) {
    const int year = CivilFromDate(date).year;
    for (const ConstellationRange& r : kConstellations) {
        // The first range in table order that holds the date wins; a date in no range gives an
        // empty string.
        if (DaySerial(year, r.fromMonth, r.fromDay) <= date &&
            date <= DaySerial(year, r.toMonth, r.toDay))
            return std::string(r.name);
    }
    return {};
}

// The int argument is unused; it only fits the signature Kept expects. A row with a null character
// is skipped, but one with a character and no element throws.
StemBranchTables StemBranchTables::Read(store::DataContext& data, int) {
    store::Query query(data, store::DataFile::Tgcode, store::Query::kDefaultTimeout);
    const std::string& connection = query.Connection();
    StemBranchTables tables;
    query.SetSql("SELECT hz, wh FROM hzwh ORDER BY rowid");
    query.ReadRows([&](const store::StatementRow& row) {
        // Every stem and branch needs its element: a row without one is damage.
        if (row.IsNull(0)) return true;
        if (row.IsNull(1)) store::ThrowIncompleteTable(connection, "hzwh", "wh");
        tables.elements_.emplace_back(row.Text(0), Trim(row.Text(1)));
        return true;
    });
    // Without these rows every element would come out blank with no word of
    // a fault.
    if (tables.elements_.empty()) store::ThrowIncompleteTable(connection, "hzwh");
    // Shared so that copies of the tables share one lazily read text set and its once flag; the
    // raw context pointer means the context must outlive any call to Texts.
    tables.texts_ = std::make_shared<PillarTexts>();
    tables.texts_->data = &data;
    // Each stem's and branch's element is worked out once here from its name, so ElementOf is a
    // plain array read.
    for (int i = 0; i < 10; ++i)
        tables.stemElements_[static_cast<size_t>(i)] =
            calendar::ElementNamed(tables.CharElement(calendar::Name(calendar::StemAt(i))));
    for (int i = 0; i < 12; ++i)
        tables.branchElements_[static_cast<size_t>(i)] =
            calendar::ElementNamed(tables.CharElement(calendar::Name(calendar::BranchAt(i))));
    return tables;
}

const StemBranchTables& StemBranchTables::Of(store::DataContext& data) {
    return data.Kept(&StemBranchTables::Read);
}

std::string StemBranchTables::CharElement(std::string_view character) const {
    const std::string key = Trim(character);
    // An empty key would be contained in every row; it has no element.
    if (key.empty()) return {};
    // A row matches when its character text contains the key anywhere, so one row may serve
    // several characters; the first such row in file order gives the element.
    for (const auto& [hz, wh] : elements_)
        if (hz.find(key) != std::string::npos) return wh;
    return {};
}

const StemBranchTables::PillarTexts& StemBranchTables::Texts() const {
    // If the reading throws, std::call_once leaves the flag unset and the next call tries again;
    // both maps are stored only after both checks pass.
    std::call_once(texts_->read, [this] {
        store::Query query(*texts_->data, store::DataFile::Tgcode, store::Query::kDefaultTimeout);
        auto tenGods = KeyedTexts(query, "SELECT jiazi, ShiShen FROM Shishen ORDER BY rowid");
        auto nayin = KeyedTexts(query, "SELECT jiazi, layin FROM jiazi ORDER BY rowid");
        // Without these rows every ten god and nayin would come out blank
        // with no word of a fault.
        if (tenGods.empty()) store::ThrowIncompleteTable(query.Connection(), "Shishen");
        if (nayin.empty()) store::ThrowIncompleteTable(query.Connection(), "jiazi");
        texts_->tenGods = std::move(tenGods);
        texts_->nayin = std::move(nayin);
    });
    return *texts_;
}

std::string StemBranchTables::TenGodOf(std::string_view pair) const {
    return Lookup(Texts().tenGods, pair);
}

std::string StemBranchTables::NayinOf(std::string_view pillar) const {
    return Lookup(Texts().nayin, pillar);
}

std::optional<calendar::Element> StemBranchTables::ElementOf(calendar::Stem stem) const {
    return stemElements_[static_cast<size_t>(stem)];
}

std::optional<calendar::Element> StemBranchTables::ElementOf(calendar::Branch branch) const {
    return branchElements_[static_cast<size_t>(branch)];
}

std::string StemBranchTables::TenGodOf(calendar::Stem day, calendar::Stem other) const {
    // The key is the day stem's name followed by the other stem's name, such as "甲乙".
    std::string pair(calendar::Name(day));
    pair += calendar::Name(other);
    return TenGodOf(pair);
}

std::string StemBranchTables::NayinOf(calendar::StemBranch pair) const {
    return NayinOf(calendar::Name(pair));
}

std::string CharElement(store::DataContext& data, std::string_view character) {
    return StemBranchTables::Of(data).CharElement(character);
}

std::string TenGodOf(store::DataContext& data, std::string_view pair) {
    return StemBranchTables::Of(data).TenGodOf(pair);
}

std::string NayinOf(store::DataContext& data, std::string_view pillar) {
    return StemBranchTables::Of(data).NayinOf(pillar);
}

PillarElements PillarElementsOf(const StemBranchTables& tg, const FourPillars& p, bool hourKnown) {
    PillarElements elements;
    const std::array<calendar::StemBranch, 4> pillars = p.Pillars();
    // Slots run year stem, year branch, month stem and so on; with the hour unknown the loop never
    // writes slots 6 and 7, so they stay empty and count for nothing.
    for (size_t i = 0; i < (hourKnown ? 4u : 3u); ++i) {
        elements[2 * i] = tg.ElementOf(pillars[i].stem);
        elements[2 * i + 1] = tg.ElementOf(pillars[i].branch);
    }
    return elements;
}

std::string ElementCountText(const PillarElements& elements) {
    std::array<int, 5> counts{};
    for (const std::optional<calendar::Element>& e : elements)
        if (e) ++counts[static_cast<size_t>(*e)];
    std::string text;
    // Every element is listed, a zero count included, joined by ", ".
    for (calendar::Element e : calendar::ElementSet::All()) {
        if (!text.empty()) text += ", ";
        text += std::string(calendar::Name(e)) + ":占" +
                std::to_string(counts[static_cast<size_t>(e)]) + "个";
    }
    return text;
}

std::string BoneWeightWords(std::string_view key) {
    // For example key "42" gives "4两2钱" and key "40" gives "4两", since a 0 in the second place is
    // left out.
    std::string words = std::string(key.substr(0, 1)) + "两";
    if (key.size() > 1 && key[1] != '0') words += std::string(key.substr(1, 1)) + "钱";
    return words;
}

std::string BoneWeightKey(double sum) {
    char buffer[32];
    // %.15g rounds away binary noise in the sum, so a total such as 4.1999999999999993 prints as
    // "4.2" and becomes key "42"; a whole 5 prints as "5" and becomes "50".
    std::snprintf(buffer, sizeof buffer, "%.15g", sum);
    const std::string text = buffer;
    if (text.size() == 1) return text + "0";
    std::string key(1, text[0]);
    // Only the first digit after the point is kept: "3.25" gives key "32".
    if (text.size() >= 3) key += text[2];
    return key;
}

namespace {

// The bone-weight tables of dream.db: the weights of year, month, day and hour
// (each key's first row) and the verse pair of each total.
struct BoneWeightTables {
    // One map for each of year, month, day and hour, in that order, each holding the first row of
    // a key.
    std::unordered_map<std::string, double> parts[4];
    std::unordered_map<std::string, std::pair<std::string, std::string>> verses;

    static BoneWeightTables Read(store::DataContext& data, int) {
        store::Query query(data, store::DataFile::Dream, store::Query::kDefaultTimeout);
        const std::string& connection = query.Connection();
        BoneWeightTables tables;
        const char* partSql[4] = {
            "SELECT year, weight FROM chenggu1 ORDER BY rowid",
            "SELECT month2, weight FROM chenggu2 ORDER BY rowid",
            "SELECT day2, weight FROM chenggu3 ORDER BY rowid",
            "SELECT time, weight FROM chenggu4 ORDER BY rowid",
        };
        for (int i = 0; i < 4; ++i) {
            query.SetSql(partSql[i]);
            query.Scan([&](const store::ResultRows& row) {
                if (!row.FieldAt(1, 0).IsNull())
                    tables.parts[i].emplace(row.FieldAt(1, 0).AsText(),
                                            row.FieldAt(1, 1).AsNumber());
            });
        }
        query.SetSql("SELECT weight, content, content2 FROM chenggu ORDER BY rowid");
        query.Scan([&](const store::ResultRows& row) {
            if (!row.FieldAt(1, 0).IsNull())
                tables.verses.emplace(
                    row.FieldAt(1, 0).AsText(),
                    std::pair{Trim(row.FieldAt(1, 1).AsText()), Trim(row.FieldAt(1, 2).AsText())});
        });
        static constexpr const char* kPartTables[4] = {"chenggu1", "chenggu2", "chenggu3",
                                                       "chenggu4"};
        // Each of the five tables must give at least one row, or reading throws before anything is
        // kept.
        for (int i = 0; i < 4; ++i)
            if (tables.parts[i].empty()) store::ThrowIncompleteTable(connection, kPartTables[i]);
        if (tables.verses.empty()) store::ThrowIncompleteTable(connection, "chenggu");
        return tables;
    }
};

}  // namespace

namespace {

// The key of a birth's weight and its verse pair; nullopt without a verse.
std::optional<std::pair<std::string, std::pair<std::string, std::string>>> FindBoneWeight(
    store::DataContext& data, std::string_view yearText, std::string_view monthText,
    std::string_view dayText, std::string_view hourText) {
    const BoneWeightTables* tables = &data.Kept(&BoneWeightTables::Read);
    const std::string_view keys[4] = {yearText, monthText, dayText, hourText};
    double sum = 0;
    // Keys are looked up exactly as given; a part with no matching row adds nothing to the sum
    // instead of failing.
    for (int i = 0; i < 4; ++i) {
        auto it = tables->parts[i].find(std::string(keys[i]));
        if (it != tables->parts[i].end()) sum += it->second;
    }
    std::string key = BoneWeightKey(sum);
    auto verse = tables->verses.find(key);
    // A sum whose key has no verse row gives no bone weight at all, not even the weight words.
    if (verse == tables->verses.end()) return std::nullopt;
    return std::pair{std::move(key), verse->second};
}

}  // namespace

std::optional<std::string> BoneWeightOf(store::DataContext& data, std::string_view yearText,
                                        std::string_view monthText, std::string_view dayText,
                                        std::string_view hourText) {
    const auto found = FindBoneWeight(data, yearText, monthText, dayText, hourText);
    if (!found) return std::nullopt;
    // Still nullopt when the weight has no verse, because it shares FindBoneWeight with
    // BoneWeightLine.
    return BoneWeightWords(found->first);
}

std::optional<std::string> BoneWeightLine(store::DataContext& data, std::string_view yearText,
                                          std::string_view monthText, std::string_view dayText,
                                          std::string_view hourText, int kind) {
    const auto found = FindBoneWeight(data, yearText, monthText, dayText, hourText);
    if (!found) return std::nullopt;
    // kind 0 gives the weight words, 1 the first verse, 2 the second; any other kind gives
    // nullopt.
    switch (kind) {
        case 0:
            return "你的骨重为：" + BoneWeightWords(found->first);
        case 1:
            return "骨重诗评：" + found->second.first;
        case 2:
            return "骨重解评：" + found->second.second;
        default:
            return std::nullopt;
    }
}

}  // namespace velmora::bazi
