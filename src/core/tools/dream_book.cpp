/*
 * Serves the dream book from dream.db. LoadDreamTree reads categories and titles into a plain
 * DreamTree, and FindDreamText turns one title's stored text into UTF-8 through HexToStr,
 * DecodeText and GBK decoding. The search functions work on the tree alone: DreamMatchScore rates
 * a title, CategoriesForParts limits where partial matches count, and FilterDreamTree, FirstMatch
 * and TitlesMatching build on both. Each query function closes and re-prepares the query it is
 * handed, so the same objects can be reused across calls.
 */
#include "tools/dream_book.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/text.h"

namespace velmora::tools {
namespace {

// Categories come in ascending ZMID; titles and texts are ordered by ID, so LIMIT 1 picks the
// first stored row for a repeated title.
constexpr const char* kCategoriesSql = "SELECT ZMID, ZMCLASS FROM Tclass ORDER BY ZMID ASC";
constexpr const char* kTitlesSql = "SELECT TITLE FROM JMTable WHERE CLASEID = ? ORDER BY ID";
constexpr const char* kTextSql = "SELECT CONENT FROM JMTable WHERE TITLE = ? ORDER BY ID LIMIT 1";

// Value of one hex digit in either case; -1 marks a character that is none, which HexToStr treats
// as a bad pair.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Opens a query on dream.db; a failure names the file in the message.
void OpenDreamQuery(store::Query& query) {
    // On failure the query is closed before the error is raised again, leaving the caller's object
    // reusable; the new error is a plain DatabaseError even when a subclass was caught.
    try {
        query.Open();
    } catch (const DatabaseError& e) {
        query.Close();
        throw DatabaseError(std::string("解梦数据库 dream.db 读取失败：") + e.what());
    }
}

bool Contains(std::string_view text, std::string_view needle) {
    return text.find(needle) != std::string_view::npos;
}

}  // namespace

std::string HexToStr(std::string_view text, const BadPairHandler& onBadPair) {
    std::string bytes;
    bytes.reserve(text.size() / 2);
    // Steps two characters at a time while a full pair remains, so "4A7" gives the single byte
    // 0x4A (4*16+10 = 74) and drops the 7; a pair such as "G1" gives no byte and calls the handler
    // once.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            if (onBadPair) onBadPair();
            continue;
        }
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

std::string DecodeText(std::string_view stored, std::uint16_t key, int passes,
                       const BadPairHandler& onBadPair) {
    std::string b = HexToStr(stored, onBadPair);
    const size_t length = b.size();
    if (length < 2) return b;  // no neighbours: every pass leaves the byte alone
    const auto high = static_cast<unsigned char>(key >> 8);
    const auto low = static_cast<unsigned char>(key & 0xFF);
    auto at = [&b](size_t i) { return static_cast<unsigned char>(b[i]); };
    // Each pass runs forward, then backward over the whole buffer, the byte arithmetic wrapping
    // modulo 256.
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 1; i < length; ++i)
            b[i] = static_cast<char>(static_cast<unsigned char>(at(i - 1) + at(i)) ^ high);
        // Starts at length-2 and counts down to 0; testing before the decrement keeps the unsigned
        // index from wrapping below zero.
        for (size_t i = length - 1; i-- > 0;)
            b[i] = static_cast<char>(static_cast<unsigned char>(at(i + 1) + at(i)) ^ low);
    }
    return b;
}

DreamTree LoadDreamTree(store::Query& categories, store::Query& titles) {
    DreamTree tree;
    // Closing first lets a query still open from an earlier call take new SQL.
    categories.Close();
    categories.SetSql(kCategoriesSql);
    OpenDreamQuery(categories);
    for (categories.First(); !categories.AtEnd(); categories.Next()) {
        DreamCategory category{
            Trim(categories.FieldAt(0).AsText()), Trim(categories.FieldAt(1).AsText()), {}};
        // The titles query is re-prepared and run once per category, bound to that category's
        // trimmed id.
        titles.Close();
        titles.SetSql(kTitlesSql);
        titles.AddParam(category.id);
        OpenDreamQuery(titles);
        for (titles.First(); !titles.AtEnd(); titles.Next())
            category.titles.push_back(Trim(titles.FieldAt(0).AsText()));
        tree.push_back(std::move(category));
    }
    categories.Close();
    titles.Close();
    return tree;
}

std::optional<std::string> FindDreamText(store::Query& texts, std::string_view title,
                                         const BadPairHandler& onBadPair) {
    texts.Close();
    texts.SetSql(kTextSql);
    texts.AddParam(std::string(title));
    OpenDreamQuery(texts);
    std::optional<std::string> text;
    // No row leaves the result nullopt; the stored text is trimmed first so surrounding blanks
    // don't reach HexToStr as bad pairs.
    if (texts.RowCount() > 0) {
        const std::string stored = Trim(texts.FieldAt(0).AsText());
        text = gbk::Decode(DecodeText(stored, kDreamKey, kDreamPasses, onBadPair));
    }
    texts.Close();
    return text;
}

void WriteDreamInterpretation(ReportSink& sink, const std::optional<std::string>& text) {
    sink.Clear();
    // A nullopt text leaves the sink cleared and empty.
    if (text) sink.AppendLine("    " + *text);
}

namespace {

// Characters that nearly every title holds or that say nothing of the dream.
constexpr std::string_view kCommonCharacters[] = {"梦", "见", "到", "了", "的", "着", "在", "被",
                                                  "自", "己", "我", "你", "他", "她", "人", "一",
                                                  "个", "有", "是", "和", "与", "很"};

}  // namespace

int DreamMatchScore(std::string_view title, std::string_view needle) {
    // Checked first because every text contains the empty string.
    if (needle.empty()) return 0;
    if (Contains(title, needle)) return 100;
    // Example: needle 牙齿 against 梦见掉牙 is no whole match; 牙 is counted and 齿 is not found, so the
    // score is 1. Each distinct character counts once, and one-byte pieces such as ASCII letters
    // never count.
    std::vector<std::string> counted;
    for (const std::string& c : SplitChars(needle)) {
        if (std::ranges::find(kCommonCharacters, c) != std::end(kCommonCharacters)) continue;
        if (std::ranges::find(counted, c) != counted.end()) continue;
        if (c.size() > 1 && Contains(title, c)) counted.push_back(c);
    }
    return static_cast<int>(counted.size());
}

namespace {

// The categories in which a title may answer `needle` by its characters alone:
// where some title or the category's name holds the whole needle, only
// those; everywhere when the whole needle is found nowhere.
std::vector<bool> CategoriesForParts(const DreamTree& tree, std::string_view needle) {
    std::vector<bool> whole(tree.size(), false);
    bool any = false;
    for (size_t i = 0; i < tree.size(); ++i) {
        whole[i] = Contains(tree[i].name, needle) ||
                   std::ranges::any_of(tree[i].titles, [&](const std::string& title) {
                       return Contains(title, needle);
                   });
        any = any || whole[i];
    }
    // Example: if only one category has a title holding 牙齿, partial matches count there alone; if
    // no category holds it, every category allows them.
    return any ? whole : std::vector<bool>(tree.size(), true);
}

// The score of a title in category `i`, with the categories allowed to match by parts.
int ScoreIn(const std::vector<bool>& parts, size_t i, const std::string& title,
            std::string_view needle) {
    const int score = DreamMatchScore(title, needle);
    // A whole match always passes; a partial score passes only in an allowed category.
    return score >= 100 || parts[i] ? score : 0;
}

}  // namespace

DreamTree FilterDreamTree(const DreamTree& tree, std::string_view needle) {
    if (needle.empty()) return tree;
    const std::vector<bool> parts = CategoriesForParts(tree, needle);
    DreamTree shown;
    for (size_t i = 0; i < tree.size(); ++i) {
        const DreamCategory& category = tree[i];
        if (Contains(category.name, needle)) {
            shown.push_back(category);
            continue;
        }
        DreamCategory kept{category.id, category.name, {}};
        for (const std::string& title : category.titles)
            if (ScoreIn(parts, i, title, needle) > 0) kept.titles.push_back(title);
        if (!kept.titles.empty()) shown.push_back(std::move(kept));
    }
    return shown;
}

std::optional<std::string> FirstMatch(const DreamTree& tree, std::string_view needle) {
    std::optional<std::string> first, best;
    int bestScore = 0;
    for (const DreamCategory& category : tree) {
        for (const std::string& title : category.titles) {
            // An exact title ends the search at once. The strict > keeps the earliest of equal
            // scores, and since bestScore starts at 0 a title scoring 0 never becomes best,
            // leaving the first title as the fallback.
            if (title == needle) return title;
            if (!first) first = title;
            if (const int score = DreamMatchScore(title, needle); score > bestScore) {
                best = title;
                bestScore = score;
            }
        }
    }
    return best ? best : first;
}

std::vector<std::string> TitlesMatching(const DreamTree& tree, std::string_view needle) {
    const std::vector<bool> parts = CategoriesForParts(tree, needle);
    std::vector<std::pair<int, std::string>> found;
    for (size_t i = 0; i < tree.size(); ++i)
        for (const std::string& title : tree[i].titles)
            if (const int score = ScoreIn(parts, i, title, needle); score > 0)
                found.emplace_back(score, title);
    // Sorting stably by score, highest first, keeps tree order among equal scores. An empty needle
    // yields no titles, since every score is then 0.
    std::ranges::stable_sort(found, std::greater<>(), &std::pair<int, std::string>::first);
    std::vector<std::string> titles;
    for (auto& [score, title] : found) titles.push_back(std::move(title));
    return titles;
}

void WriteNoDreamFound(ReportSink& sink, std::string_view needle) {
    sink.Clear();
    sink.AppendLine("没有找到与“" + std::string(needle) + "”有关的梦，换个字词再试试。");
}

}  // namespace velmora::tools
