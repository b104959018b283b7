// The candidate search and its grid pages on the real character databases.
#include "naming/candidate_search.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <variant>

#include "../support/built_data.h"
#include "base/dates.h"
#include "base/errors.h"
#include "base/text.h"
#include "calendar/lunar_calendar.h"
#include "naming/candidate_grid.h"
#include "naming/element_fit.h"
#include "naming/packed_words.h"
#include "naming/stroke_patterns.h"
#include "numerology/strokes.h"
#include "packed_patterns.h"
#include "packed_search.h"
#include "store/catalogue.h"
#include "store/connection.h"
#include "store/data_context.h"

namespace velmora::naming {
namespace {

calendar::BirthInput Owner(std::string year = "1980", std::string month = "1",
                           std::string day = "1", std::string hour = "巳 10") {
    calendar::BirthInput b;
    b.Surname = "王";
    b.SexText = "男";
    b.YearText = std::move(year);
    b.MonthText = std::move(month);
    b.DayText = std::move(day);
    b.HourText = std::move(hour);
    b.MinuteText = "0";
    return b;
}

// The day of the searches below.
const DateValue kToday = MakeDateValue(2026, 6, 15);

// A search run without PrepareSearch: the input as it stands and the
// elements every body must hold; no owner, no affixes.
PreparedSearch Unprepared(const SearchInput& input, std::string_view missingNames = "") {
    calendar::ElementSet missing;
    for (const std::string& c : SplitChars(missingNames))
        if (const auto e = calendar::ElementNamed(c)) missing.Insert(*e);
    PreparedSearch search;
    search.Plan = input;
    search.Owner.Missing = missing;
    search.Required = missing;
    return search;
}

store::Query VudazodQuery(int timeout = store::Query::kLookupTimeout) {
    return store::Query(store::BuildConnectionString(store::DataFile::Vudazod), timeout);
}

TEST(CandidateSearchTest, OwnerInputsAreCheckedInOrder) {
    struct Case {
        const char* name;
        void (*blank)(calendar::BirthInput&);
        const char* message;
    };
    const Case cases[] = {
        {"surname of blanks", [](calendar::BirthInput& b) { b.Surname = "  "; }, "姓不能为空!"},
        {"year and day", [](calendar::BirthInput& b) { b.YearText = b.DayText = ""; },
         "请选择出生年!"},
        {"month", [](calendar::BirthInput& b) { b.MonthText = " "; }, "请选择出生月!"},
        {"day", [](calendar::BirthInput& b) { b.DayText = ""; }, "请选择出生日!"},
        {"hour", [](calendar::BirthInput& b) { b.HourText = ""; }, "请选择出生小时!"},
        {"year out of range", [](calendar::BirthInput& b) { b.YearText = "2100"; },
         "出生年“2100”超出范围，须在1901至2099之间!"},
        {"minute out of range", [](calendar::BirthInput& b) { b.MinuteText = "60"; },
         "出生分钟“60”超出范围，须在0至59之间!"},
        {"born after today", [](calendar::BirthInput& b) { b.YearText = "2090"; },
         "出生日期“2090-1-1”晚于今天（2026-06-15），须是今天或以前的日子!"},
        {"no hour, born after today",
         [](calendar::BirthInput& b) { b.YearText = "2090", b.HourText = ""; }, "请选择出生小时!"},
        {"born today",
         [](calendar::BirthInput& b) { b.YearText = "2026", b.MonthText = "6", b.DayText = "15"; },
         ""},
        {"all there", [](calendar::BirthInput&) {}, ""},
    };
    for (const Case& c : cases) {
        calendar::BirthInput b = Owner();
        c.blank(b);
        const auto problem = CheckOwnerInput(testing::BuiltData(), b, kToday);
        EXPECT_EQ(problem ? problem->Message : "", c.message) << c.name;
        EXPECT_EQ(problem && problem->Focus == bazi::InputFocus::Surname,
                  std::string(c.name) == "surname of blanks")
            << c.name;
    }
}

TEST(CandidateSearchTest, BadDatesAndHoursRaiseConversionErrors) {
    EXPECT_THROW(ComputeMissingWuhang(testing::BuiltData(), Owner("2001", "2", "30")),
                 ConversionError);
    EXPECT_THROW(ComputeMissingWuhang(testing::BuiltData(), Owner("1980", "1", "1", "巳")),
                 ConversionError);
    calendar::BirthInput lunar = Owner("2021", "1", "30");  // lunar 2021-1 has 29 days
    lunar.DateKind = 1;
    EXPECT_THROW(ComputeMissingWuhang(testing::BuiltData(), lunar), ConversionError);
    EXPECT_THROW(ComputeMissingWuhang(testing::BuiltData(), Owner("19x0")), ConversionError);
}

TEST(CandidateSearchTest, LunarBirthUsesTheConvertedSolarDate) {
    for (int day : {1, 9, 17, 28}) {
        calendar::BirthInput lunar = Owner("1985", "6", std::to_string(day));
        lunar.DateKind = 1;
        const CivilDate solar = CivilFromDate(calendar::LunarToSolar({1985, 6, day, false}));
        const calendar::BirthInput gregorian = Owner(
            std::to_string(solar.year), std::to_string(solar.month), std::to_string(solar.day));
        EXPECT_EQ(ComputeMissingWuhang(testing::BuiltData(), lunar),
                  ComputeMissingWuhang(testing::BuiltData(), gregorian))
            << day;
    }
}

TEST(CandidateSearchTest, MissingElementsAreCutToTheBodyLengthAndFiltered) {
    using calendar::Element;
    struct Case {
        calendar::ElementSet missing;
        int length;
        const char* cut;
    };
    const Case cases[] = {
        {{Element::Metal, Element::Water, Element::Fire}, 2, "金水"},
        {{Element::Metal, Element::Water, Element::Fire}, 4, "金水火"},
        {{Element::Earth, Element::Wood}, 1, "木"},
        {{Element::Earth, Element::Wood}, 3, "木土"},
        {{}, 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calendar::Names(CutMissing(c.missing, c.length)), c.cut) << Names(c.missing);
}

TEST(CandidateSearchTest, AllPositionsFixedStopsOnlyWithinTheBodyLength) {
    struct Case {
        int length;
        std::array<std::string, 4> fixed;
        const char* message;
    };
    const Case cases[] = {
        {2, {"九", "万", "", ""}, "二字名不能同时固定两个字！"},
        {2, {"九", "", "万", ""}, ""},  // position 3 is beyond a two-character body
        {3, {"九", "万", "天", ""}, "三字名不能同时固定三个字！"},
        {4, {"九", "万", "天", "地"}, "四字名不能同时固定四个字！"},
        {4, {"九", " ", "天", "地"}, ""},  // a blank edit is free
    };
    for (const Case& c : cases) {
        SearchInput input;
        input.Length = c.length;
        input.FixedChars = c.fixed;
        EXPECT_EQ(AllFixedMessage(input), c.message) << c.length;
    }
}

TEST(CandidateSearchTest, BonusFollowsTheEightyOneNumberClass) {
    // The class of the name number: 81 stays 81, 82 reads as 2, 87 as 7, 162 as 2.
    const std::map<int, int> cases = {{81, 4}, {162, 2}, {82, 2}, {6, 3},   {2, 2},  {87, 4},
                                      {68, 4}, {75, 3},  {80, 2}, {161, 4}, {86, 3}, {0, 2}};
    for (const auto& [total, bonus] : cases) EXPECT_EQ(NameBonus(total), bonus) << total;
}

// Every query shape on the real data: fixed characters at their positions,
// body lengths, element filter, pattern scores, and the page's score column.
TEST(CandidateSearchTest, EveryQueryShapeKeepsFixedCharactersPatternsAndFilter) {
    const std::vector<std::array<std::string, 4>> fixedSets = {
        {"", "", "", ""},       {"天", "", "", ""},     {"", "天", "", ""},
        {"", "", "天", ""},     {"", "", "", "天"},     {"天", "华", "", ""},
        {"天", "", "华", ""},   {"", "天", "华", ""},   {"天", "", "", "华"},
        {"", "天", "", "华"},   {"", "", "天", "华"},   {"天", "华", "", "明"},
        {"天", "", "华", "明"}, {"", "天", "华", "明"}, {"天", "华", "明", ""},
    };
    store::Query gz = VudazodQuery();
    gz.SetSql(
        "select count(*) from gz where lx = ? and bh11 = ? and bh12 = ? and coalesce(bh21, 0) = ? "
        "and coalesce(bh22, 0) = ? and zf = ?");
    for (int length = 2; length <= 4; ++length) {
        for (const auto& fixedSet : fixedSets) {
            for (const std::string missing : {"", "水"}) {
                SearchInput input;
                input.Length = length;
                input.FixedChars = fixedSet;
                input.Prefix = "上海";
                input.Suffix = "科技有限公司";
                if (!AllFixedMessage(input).empty()) continue;
                const std::vector<std::string> fixed = FixedPositions(input);
                input.Seed = 7;
                PreparedSearch search = Unprepared(input, missing);
                search.Affixes.AffixBh = 23;
                search.Affixes.SuffixBh = 19;
                SearchResult found = RunSearch(testing::BuiltData(), search);
                // The first three pages (every row would take minutes of lookups).
                std::vector<Candidate> result;
                for (int page = 0; page < 3; ++page)
                    for (Candidate& c : found.Page(page)) result.push_back(std::move(c));
                const std::string label = std::to_string(length) + " " + fixedSet[0] + "|" +
                                          fixedSet[1] + "|" + fixedSet[2] + "|" + fixedSet[3] +
                                          " " + missing;
                ASSERT_GT(result.size(), 0u) << label;
                for (size_t row = 0; row < result.size(); ++row) {
                    const Candidate& candidate = result[row];
                    const std::string& zi = candidate.Body;
                    const std::vector<std::string> chars = SplitChars(zi);
                    ASSERT_EQ(chars.size(), static_cast<size_t>(length)) << label << " " << zi;
                    for (int k = 0; k < length; ++k) {
                        if (!fixed[k].empty()) {
                            EXPECT_EQ(chars[k], fixed[k]) << label << " " << zi;
                        }
                    }
                    const std::string& wuhang = candidate.Elements;
                    for (const std::string& e : SplitChars(missing))
                        EXPECT_NE(wuhang.find(e), std::string::npos) << label << " " << zi;
                    // The strokes position by position form a gz row with this score.
                    std::vector<long long> bh;
                    for (const std::string& c : chars)
                        bh.push_back(numerology::GetStrokeCount(testing::BuiltData(), c));
                    long long sum = 0;
                    for (long long b : bh) sum += b;
                    EXPECT_EQ(candidate.Strokes, sum) << label << " " << zi;
                    bh.resize(4, 0);
                    const long long fs = candidate.PatternScore;
                    gz.SetParams({static_cast<long long>(length), bh[0], bh[1], bh[2], bh[3], fs});
                    gz.Open();
                    EXPECT_GT(gz.FieldAt(0).AsInteger(), 0) << label << " " << zi;
                }
                int row = 0;
                for (const GridRow& g :
                     BuildNamePage(found.Page(0), 1, search, input.Prefix, input.Suffix)) {
                    ++row;
                    EXPECT_EQ(g.Number, row);
                    EXPECT_EQ(g.FullName, "上海" + g.Body + "科技有限公司");
                    const int total = g.BodyStrokes + 23;
                    EXPECT_EQ(g.TotalStrokes, total);
                    EXPECT_EQ(g.SuffixStrokes, 19);
                    // The score is fs of the row's pattern plus the bonus of the total.
                    const std::vector<std::string> chars = SplitChars(g.Body);
                    std::vector<long long> bh;
                    for (const std::string& c : chars)
                        bh.push_back(numerology::GetStrokeCount(testing::BuiltData(), c));
                    bh.resize(4, 0);
                    gz.SetParams({static_cast<long long>(length), bh[0], bh[1], bh[2], bh[3],
                                  static_cast<long long>(g.Score - NameBonus(total))});
                    gz.Open();
                    EXPECT_GT(gz.FieldAt(0).AsInteger(), 0) << label << " " << g.Body;
                }
            }
        }
    }
}

// A Vudazod.db of the given rows in a folder of its own, with a data context
// on that folder for the engine under test.
class SmallVudazod {
  public:
    // `rows` go in before the builder's packed tables are written, `after` after.
    explicit SmallVudazod(const std::string& rows, const std::string& after = {}) {
        folder_ = std::filesystem::temp_directory_path() /
                  ("velmora-search-" + std::to_string(::getpid()) + "-" + std::to_string(++made_));
        std::filesystem::create_directories(folder_);
        sqlite3* db = nullptr;
        const std::string file = (folder_ / "Vudazod.db").string();
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string sql = std::string(store::SchemaSql(store::DataFile::Vudazod)) + rows;
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
        databuild::WritePackedStrokePatterns(db);
        databuild::WritePackedLexicon(db);
        databuild::WritePackedNameChecks(db);
        EXPECT_EQ(sqlite3_exec(db, after.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        context_ = std::make_unique<store::DataContext>(folder_.string());
    }
    ~SmallVudazod() {
        context_.reset();
        std::filesystem::remove_all(folder_);
    }

    store::DataContext& Data() const { return *context_; }

  private:
    static inline int made_ = 0;
    std::filesystem::path folder_;
    std::unique_ptr<store::DataContext> context_;
};

// Words of the lexicon: 天华 and 明达 (4 and 1, 8 and 6 strokes), the
// leading 金 and the trailing 通; the pool holds 乙 (1 stroke, 木) and 丙 (5, 火).
constexpr const char* kSmallWords =
    "INSERT INTO word VALUES ('天', '火', '天', 4), ('华', '土', '華', 1), ('明', '火', '明', 8),"
    " ('达', '火', '達', 6), ('乙', '木', '乙', 1), ('丙', '火', '丙', 5), ('金', '金', '金', 8),"
    " ('通', '火', '通', 11), ('泉', '水', '泉', 9);"
    "INSERT INTO CYCI (zi, wuhang, ft, bh, bh1, bh2, wt, cx) VALUES"
    " ('天华', '火土', '天華', 5, 4, 1, 7, 'n'), ('明达', '火火', '明達', 14, 8, 6, 5, 'n');"
    "INSERT INTO CYDUAN (zi, wuhang, ft, bh, side, wt) VALUES ('金', '金', '金', 8, 'lead', 3),"
    " ('通', '火', '通', 11, 'trail', 3);"
    "INSERT INTO CYZI (zi, wuhang, ft, bh) VALUES ('乙', '木', '乙', 1), ('丙', '火', '丙', 5);";

std::set<std::string> Bodies(SearchResult&& result) {
    std::set<std::string> bodies;
    for (int page = 0;; ++page) {
        const std::vector<Candidate> rows = result.Page(page);
        if (rows.empty()) break;
        for (const Candidate& c : rows) bodies.insert(c.Body);
    }
    return bodies;
}

// A fixed character picks the words that hold it at its place; only where no
// word does, or none of them makes a body, it stands alone beside the pool's
// characters.
TEST(CandidateSearchTest, FixedCharactersPickWordsAndFallBackToThePool) {
    const SmallVudazod data(
        std::string(kSmallWords) +
        "INSERT INTO gz VALUES (2, 4, 1, NULL, NULL, 90), (2, 8, 6, NULL, NULL, 80),"
        " (2, 8, 1, NULL, NULL, 70), (2, 8, 5, NULL, NULL, 70),"
        " (3, 4, 1, 11, NULL, 90), (3, 8, 4, 1, NULL, 90), (3, 8, 8, 6, NULL, 90),"
        " (3, 9, 1, 11, NULL, 90), (3, 9, 5, 11, NULL, 90),"
        " (4, 4, 1, 8, 6, 90), (4, 8, 6, 4, 1, 90);");
    struct Case {
        int length;
        std::array<std::string, 4> fixed;
        std::set<std::string> bodies;
    };
    const Case cases[] = {
        {2, {"", "", "", ""}, {"天华", "明达"}},
        {2, {"天", "", "", ""}, {"天华"}},
        {2, {"明", "", "", ""}, {"明达"}},
        {2, {"金", "", "", ""}, {"金乙", "金丙"}},  // no word starts with 金: 金 and the pool
        {2, {"", "达", "", ""}, {"明达"}},
        {2, {"", "华", "", ""}, {"天华"}},
        {3, {"", "", "", ""}, {"天华通", "金天华", "金明达"}},
        // No word or leading character holds 泉: the pool fills in beside it.
        {3, {"泉", "", "", ""}, {"泉乙通", "泉丙通"}},
        {4, {"", "", "", ""}, {"天华明达", "明达天华"}},
        {4, {"", "", "明", ""}, {"天华明达"}},
    };
    for (const Case& c : cases) {
        SearchInput input;
        input.Length = c.length;
        input.FixedChars = c.fixed;
        std::set<std::string> expected = c.bodies;
        EXPECT_EQ(Bodies(RunSearch(data.Data(), Unprepared(input))), expected)
            << c.length << " " << c.fixed[0] << c.fixed[1] << c.fixed[2];
    }
    // 明达 holds 明 but lacks 木: no word makes a body, so 明 stands beside 乙 (木).
    SearchInput input;
    input.FixedChars = {"明", "", "", ""};
    EXPECT_EQ(Bodies(RunSearch(data.Data(), Unprepared(input, "木"))),
              (std::set<std::string>{"明乙"}));
}

// An empty result says which condition emptied it.
TEST(CandidateSearchTest, AnEmptyResultSaysWhy) {
    const SmallVudazod data(
        std::string(kSmallWords) +
        "INSERT INTO gz VALUES (2, 4, 1, NULL, NULL, 90), (2, 8, 6, NULL, NULL, 80);");
    struct Case {
        std::array<std::string, 4> fixed;
        const char* missing;
        std::vector<std::string> parts;  // what the reason must say
    };
    const Case cases[] = {
        {{"x", "", "", ""}, "", {"固定字“x”不在字库中"}},
        {{"天", "", "", ""},
         "金水",
         {"固定字“天”", "天属火", "金、水", "请换一个属金、水的固定字"}},
        {{"", "", "", ""}, "金水", {"同时含有所缺的金、水", "更长的名字"}},
        {{"乙", "", "", ""}, "", {"固定字“乙”", "组不成笔画吉利的组合"}},
        {{"", "", "", ""}, "", {}},  // 天华 and 明达: not empty
    };
    for (const Case& c : cases) {
        SearchInput input;
        input.Length = 2;
        input.FixedChars = c.fixed;
        const SearchResult result = RunSearch(data.Data(), Unprepared(input, c.missing));
        EXPECT_EQ(result.empty(), !c.parts.empty()) << c.fixed[0] << c.missing;
        EXPECT_EQ(result.EmptyReason().empty(), c.parts.empty()) << c.fixed[0] << c.missing;
        for (const std::string& part : c.parts)
            EXPECT_NE(result.EmptyReason().find(part), std::string::npos)
                << result.EmptyReason() << " lacks " << part;
    }
}

// The built gz_packed holds gz as it stands: every row of each length, each
// with its score.
TEST(CandidateSearchTest, PackedPatternsHoldTheBuiltGzRows) {
    const std::string vudazod = store::BuildConnectionString(store::DataFile::Vudazod);
    store::Query gz(vudazod, store::Query::kSearchTimeout);
    for (int length = 2; length <= 4; ++length) {
        const StrokePatterns patterns = StrokePatterns::Load(vudazod, length);
        gz.SetSql("select count(*) from gz where lx = ?");
        gz.SetParams({static_cast<long long>(length)});
        gz.Open();
        EXPECT_EQ(patterns.size(), static_cast<size_t>(gz.FieldAt(0).AsInteger())) << length;
        gz.SetSql(
            "select bh11, bh12, bh21, bh22, zf from gz where lx = ? and bh11 = 7 and bh12 in "
            "(9, 16)");
        gz.SetParams({static_cast<long long>(length)});
        gz.Open();
        ASSERT_GT(gz.RowCount(), 0) << length;
        for (gz.First(); !gz.AtEnd(); gz.Next()) {
            long long strokes[4];
            for (int k = 0; k < length; ++k) strokes[k] = gz.FieldAt(k).AsInteger();
            const StrokeKey key = *PackStrokes({strokes, static_cast<size_t>(length)});
            const std::optional<StrokePattern> found = patterns.Find(key);
            ASSERT_TRUE(found) << length;
            EXPECT_EQ(found->key, key);
            EXPECT_EQ(found->zf, gz.FieldAt(4).AsInteger()) << length;
        }
    }
}

// The packed word material is CYCI and CYDUAN row by row, as the search sees it.
TEST(CandidateSearchTest, PackedLexiconHoldsTheWordTables) {
    const std::string vudazod = store::BuildConnectionString(store::DataFile::Vudazod);
    store::Query q(vudazod, store::Query::kSearchTimeout);
    const struct {
        LexiconList list;
        const char* rows;
    } lists[] = {
        {LexiconList::Words, "select zi, wuhang, ft, bh1, bh2, wt, cx = 'a' from CYCI"},
        {LexiconList::Leads,
         "select zi, wuhang, ft, bh, NULL, wt, 0 from CYDUAN where side = 'lead'"},
        {LexiconList::Trails,
         "select zi, wuhang, ft, bh, NULL, wt, 0 from CYDUAN where side = 'trail'"},
    };
    for (const auto& list : lists) {
        q.SetSql("select pieces from lexicon_packed where id = ?");
        q.SetParams({static_cast<long long>(list.list)});
        q.Open();
        ASSERT_EQ(q.RowCount(), 1);
        const std::string blob = q.FieldAt(0).AsText();
        std::vector<std::string> unpacked;
        ASSERT_TRUE(UnpackPieces(blob, [&](const PackedPiece& p) {
            unpacked.push_back(std::string(p.zi) + "|" + std::string(p.wuhang) + "|" +
                               std::string(p.ft) + "|" +
                               (p.strokesKnown[0] ? std::to_string(p.strokes[0]) : "") + "|" +
                               (p.strokesKnown[1] ? std::to_string(p.strokes[1]) : "") + "|" +
                               std::to_string(p.weight) + "|" + (p.describes ? "1" : "0"));
        }));
        q.SetSql(std::string(list.rows) + " order by rowid");
        q.Open();
        std::vector<std::string> rows;
        for (q.First(); !q.AtEnd(); q.Next()) {
            std::string row;
            for (int c = 0; c < 7; ++c)
                row += (c ? "|" : "") +
                       (q.FieldAt(c).IsNull() ? (c == 5 ? "0" : "") : q.FieldAt(c).AsText());
            rows.push_back(row);
        }
        EXPECT_GT(rows.size(), 10u);
        EXPECT_EQ(unpacked, rows);
    }
}

// A packed list cut anywhere is refused, never read past its end; whole, it
// gives back what was packed.
TEST(CandidateSearchTest, PackedPiecesCutShortAreRefused) {
    PackedPiece word{"天华", "火土", "天華", {4, 6}, {true, true}, 7, false};
    PackedPiece end{"通", "火", "通", {11, 0}, {true, false}, 3, true};
    std::string blob;
    PackPiece(word, blob);
    const size_t first = blob.size();
    PackPiece(end, blob);
    for (size_t cut = 0; cut <= blob.size(); ++cut) {
        std::vector<std::string> seen;
        const bool whole = UnpackPieces(std::string_view(blob).substr(0, cut),
                                        [&](const PackedPiece& p) { seen.emplace_back(p.zi); });
        const bool atEnd = cut == 0 || cut == first || cut == blob.size();
        EXPECT_EQ(whole, atEnd) << cut;
        EXPECT_EQ(seen.size(), cut >= blob.size() ? 2u : cut >= first ? 1u : 0u) << cut;
    }
    std::vector<PackedPiece> back;
    std::vector<std::string> texts;
    ASSERT_TRUE(UnpackPieces(blob, [&](const PackedPiece& p) {
        back.push_back(p);
        texts.emplace_back(std::string(p.zi) + std::string(p.wuhang) + std::string(p.ft));
    }));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(texts, (std::vector<std::string>{"天华火土天華", "通火通"}));
    EXPECT_EQ(back[0].strokes, word.strokes);
    EXPECT_EQ(back[1].strokesKnown, end.strokesKnown);
    EXPECT_EQ(back[0].weight, 7);
    EXPECT_TRUE(back[1].describes);
    EXPECT_THROW(PackPiece({std::string(256, 'x'), "", "", {}, {}, 0, false}, blob),
                 std::invalid_argument);
}

// A search on a file whose packed words are damaged or missing says so.
TEST(CandidateSearchTest, DamagedPackedWordsAreADatabaseError) {
    for (const char* damage :
         {"UPDATE lexicon_packed SET pieces = substr(pieces, 1, 7) WHERE id = 1",
          "DELETE FROM lexicon_packed WHERE id = 1"}) {
        const SmallVudazod data(
            std::string(kSmallWords) + "INSERT INTO gz VALUES (2, 4, 1, NULL, NULL, 90);", damage);
        SearchInput input;
        try {
            RunSearch(data.Data(), Unprepared(input));
            ADD_FAILURE() << damage;
        } catch (const DatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find("lexicon_packed"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("读取失败"), std::string::npos) << e.what();
        }
    }
}

// A search reads only the patterns its pieces reach: the rows of the asked
// strokes before the last two positions are those of the whole table, a head
// without a row reads nothing, and no other pattern is found. (Two
// characters have one row.)
TEST(CandidateSearchTest, PatternsReadForSomeHeadsAreThoseOfTheWholeTable) {
    const std::string vudazod = store::BuildConnectionString(store::DataFile::Vudazod);
    for (int length = 2; length <= 4; ++length) {
        const std::vector<StrokePattern> whole = StrokePatterns::Load(vudazod, length).All();
        ASSERT_GT(whole.size(), 100u) << length;
        std::vector<StrokeHead> heads;
        std::set<StrokeHead> asked;
        for (size_t i = 0; i < whole.size(); i += whole.size() / 7) {
            heads.push_back(HeadOf(whole[i].key, length));
            asked.insert(heads.back());
        }
        heads.push_back(0xFFFFFFFF);  // no strokes of gz
        const StrokePatterns part = StrokePatterns::Load(testing::BuiltData(), length, heads);
        if (length > 2) {
            EXPECT_LT(part.size(), whole.size()) << length;
        }
        size_t found = 0;
        for (size_t i = 0; i < whole.size(); ++i) {
            const StrokePattern& p = whole[i];
            if (i > 0) {
                ASSERT_LT(whole[i - 1].key, p.key) << length;  // in key order
            }
            const std::optional<StrokePattern> inPart = part.Find(p.key);
            if (!asked.count(HeadOf(p.key, length))) {
                EXPECT_FALSE(inPart) << length << " key " << p.key;
                continue;
            }
            ASSERT_TRUE(inPart) << length << " key " << p.key;
            EXPECT_EQ(inPart->zf, p.zf);
            ++found;
        }
        EXPECT_EQ(found, part.size()) << length;
        EXPECT_EQ(StrokePatterns::Load(testing::BuiltData(), length, {}).size(), 0u) << length;
    }
}

// Strokes far apart, scores beyond 16 bits and NULL scores keep their
// patterns; of two rows of one combination the higher score stays (NULL
// below any), as the name analysis reads it; combinations between, beside
// and beyond the patterns of a row find none.
TEST(CandidateSearchTest, PackedPatternsKeepEveryScoreAndTheBetterOfTwoRows) {
    const SmallVudazod data(
        "INSERT INTO gz VALUES (2, 4, 1, NULL, NULL, NULL), (2, 4, 1, NULL, NULL, 80), "
        "(2, 5, 255, NULL, NULL, -7), (2, 4, NULL, NULL, NULL, 60), "
        "(2, 300, 1, NULL, NULL, 100000), (2, 6, 6, NULL, NULL, NULL), "
        "(3, 4, 1, 2, NULL, 50), (3, 4, 1, 2, NULL, 99), (3, 4, 1, 40, NULL, NULL), "
        "(4, 7, 9, 1, 30, 88), (4, 7, 9, 30, 1, 70), (4, 7, 9, 300, 2, 61);");
    const std::string file = data.Data().PathOf(store::DataFile::Vudazod);
    std::array<StrokePatterns, 5> byLength;
    for (int length = 2; length <= 4; ++length)
        byLength[static_cast<size_t>(length)] = StrokePatterns::Load(file, length);
    using Score = std::optional<std::optional<int>>;  // none: no pattern
    const struct {
        std::vector<long long> strokes;
        Score score;
    } cases[] = {
        {{4, 1}, std::optional<int>(80)},
        {{5, 255}, std::optional<int>(-7)},
        {{300, 1}, std::optional<int>(100000)},
        {{6, 6}, std::optional<int>()},
        {{4, 2}, std::nullopt},
        {{256, 1}, std::nullopt},
        {{4, 1, 2}, std::optional<int>(99)},
        {{4, 1, 40}, std::optional<int>()},
        {{4, 1, 20}, std::nullopt},
        {{4, 1, 1}, std::nullopt},
        {{4, 1, 41}, std::nullopt},
        {{4, 1, 2, 5}, std::nullopt},
        {{7, 9, 1, 30}, std::optional<int>(88)},
        {{7, 9, 30, 1}, std::optional<int>(70)},
        {{7, 9, 300, 2}, std::optional<int>(61)},
        {{7, 9, 1, 1}, std::nullopt},
        {{7, 9, 30, 30}, std::nullopt},
        {{7, 9, 0, 30}, std::nullopt},
        {{7, 9, 301, 2}, std::nullopt},
        {{7, 8, 1, 30}, std::nullopt},
    };
    for (const auto& c : cases) {
        const size_t length = c.strokes.size() == 4 && c.strokes[0] == 4 ? 3 : c.strokes.size();
        const std::optional<StrokePattern> found = byLength[length].Find(*PackStrokes(c.strokes));
        ASSERT_EQ(found.has_value(), c.score.has_value()) << c.strokes[0] << "," << c.strokes[1];
        if (found) {
            EXPECT_EQ(found->zf, *c.score) << c.strokes[0] << "," << c.strokes[1];
        }
    }
    EXPECT_EQ(byLength[2].size(), 4u);
    EXPECT_EQ(byLength[3].size(), 2u);
    EXPECT_EQ(byLength[4].size(), 3u);
}

// A damaged row of the packed patterns is a database error, not a guess.
TEST(CandidateSearchTest, DamagedPackedPatternsAreADatabaseError) {
    for (const char* damage :
         {"UPDATE gz_packed SET patterns = substr(patterns, 1, length(patterns) - 1)",
          "UPDATE gz_packed SET patterns = X'01'",
          "UPDATE gz_packed SET patterns = X'000100000000000102'"}) {
        const SmallVudazod data("INSERT INTO gz VALUES (2, 4, 1, NULL, NULL, 90);", damage);
        EXPECT_THROW(StrokePatterns::Load(data.Data().PathOf(store::DataFile::Vudazod), 2),
                     DatabaseError)
            << damage;
    }
}

// Without a seed, each search draws its own: equal totals stand in a new
// order on each run.
TEST(CandidateSearchTest, RandomSeedsDiffer) {
    std::set<std::uint64_t> seeds;
    for (int i = 0; i < 8; ++i) seeds.insert(RandomSeed());
    EXPECT_EQ(seeds.size(), 8u);
}

TEST(CandidateSearchTest, UnknownOrQuotedFixedCharacterFindsNothing) {
    for (const std::string odd : {"'", "x", "\"", "?"}) {
        for (int length = 2; length <= 4; ++length) {
            SearchInput input;
            input.Length = length;
            input.FixedChars = {odd, "", "", ""};
            std::optional<SearchResult> result;
            ASSERT_NO_THROW(result.emplace(RunSearch(testing::BuiltData(), Unprepared(input))))
                << odd << length;
            EXPECT_TRUE(result->empty()) << odd << length;
            EXPECT_TRUE(result->Page(0).empty());
            EXPECT_NE(result->EmptyReason().find("不在字库中"), std::string::npos);
        }
    }
}

TEST(CandidateSearchTest, PrepareSearchSetsAffixStrokesAndStopsOnMessages) {
    SearchInput input;
    input.birth = Owner();
    input.Prefix = " 上海 ";
    input.Suffix = "科技有限公司";
    const auto prepared = PrepareSearch(testing::BuiltData(), input, kToday);
    ASSERT_TRUE(std::holds_alternative<PreparedSearch>(prepared));
    const PreparedSearch& search = std::get<PreparedSearch>(prepared);
    const AffixForms& affixes = search.Affixes;
    EXPECT_EQ(affixes.SuffixBh, numerology::GetStrokeCount(testing::BuiltData(), "科技有限公司"));
    EXPECT_EQ(affixes.AffixBh,
              numerology::GetStrokeCount(testing::BuiltData(), "科技有限公司上海"));
    EXPECT_EQ(affixes.PrefixFt, numerology::GetTraditionalForm(testing::BuiltData(), "上海"));
    // The owner's elements are those of the pillars; the body must hold the
    // missing ones as far as its length allows.
    const OwnerElements owner = ComputeOwnerElements(testing::BuiltData(), input.birth);
    EXPECT_EQ(search.Owner.Missing, owner.Missing);
    EXPECT_EQ(search.Owner.Favourable, owner.Favourable);
    EXPECT_EQ(search.Required, CutMissing(owner.Missing, 2));
    EXPECT_LE(search.Required.Size(), 2);
    EXPECT_EQ(search.Plan.Prefix, input.Prefix);

    input.Prefix = input.Suffix = "";
    input.FixedChars = {"九", "万", "", ""};
    const auto stopped = PrepareSearch(testing::BuiltData(), input, kToday);
    ASSERT_TRUE(std::holds_alternative<SearchStop>(stopped));
    const SearchStop& stop = std::get<SearchStop>(stopped);
    EXPECT_EQ(stop.Reason, SearchStop::Kind::FixedPositions);
    EXPECT_EQ(stop.Problem.Message, "二字名不能同时固定两个字！");

    input.FixedChars = {};
    input.birth.Surname = " ";
    const auto noSurname = PrepareSearch(testing::BuiltData(), input, kToday);
    ASSERT_TRUE(std::holds_alternative<SearchStop>(noSurname));
    EXPECT_EQ(std::get<SearchStop>(noSurname).Reason, SearchStop::Kind::OwnerInput);
    EXPECT_EQ(std::get<SearchStop>(noSurname).Problem.Message, "姓不能为空!");
}

// The ranking of the real data: the same input and seed give the same pages;
// pages go on down the ranking with no body twice and 推荐度 never rising;
// four characters never repeat one; 编号 counts on across pages.
TEST(CandidateRankingTest, PagesFollowOneStableRankingWithoutRepeats) {
    for (int length = 2; length <= 4; ++length) {
        for (const std::string missing : {"", "水"}) {
            SearchInput input;
            input.Length = length;
            input.Seed = 12345;
            PreparedSearch search = Unprepared(input, missing);
            search.Affixes.AffixBh = 23;
            search.Owner.Favourable = {calendar::Element::Water, calendar::Element::Wood};
            search.Owner.Unfavourable = {calendar::Element::Earth, calendar::Element::Metal};
            SearchResult first = RunSearch(testing::BuiltData(), search);
            SearchResult again = RunSearch(testing::BuiltData(), search);
            std::set<std::string> seen;
            int number = 1;
            bool clean = true;
            int last = 1 << 20;
            bool usedUp = false;
            for (int page = 0; page < 12; ++page) {
                const std::vector<Candidate> rows = first.Page(page);
                const std::vector<Candidate> same = again.Page(page);
                // Full pages until the result is used up, then none. Three and
                // four characters make far more than twelve pages: the pages
                // past the bodies a search keeps at first come in full too.
                if (usedUp) {
                    EXPECT_TRUE(rows.empty()) << length << missing << page;
                    EXPECT_FALSE(first.HasPageAfter(page));
                }
                if (length > 2) {
                    ASSERT_EQ(rows.size(), static_cast<size_t>(SearchResult::kRowsPerPage))
                        << length << missing << page;
                }
                usedUp = rows.size() < static_cast<size_t>(SearchResult::kRowsPerPage);
                ASSERT_EQ(same.size(), rows.size());
                for (size_t k = 0; k < rows.size(); ++k) {
                    const Candidate& c = rows[k];
                    EXPECT_EQ(c.Body, same[k].Body) << length << missing << page << k;
                    EXPECT_TRUE(seen.insert(c.Body).second) << c.Body << " twice";
                    const std::vector<std::string> chars = SplitChars(c.Body);
                    EXPECT_EQ(std::set<std::string>(chars.begin(), chars.end()).size(),
                              chars.size())
                        << c.Body;
                    // Bodies with an element against the owner come after all others.
                    const bool against = c.Elements.find("土") != std::string::npos ||
                                         c.Elements.find("金") != std::string::npos;
                    if (against && clean) {
                        clean = false;
                        last = 1 << 20;
                    }
                    EXPECT_FALSE(clean && against) << c.Body;
                    EXPECT_LE(c.Recommendation, last) << c.Body;
                    last = c.Recommendation;
                    EXPECT_EQ(c.Recommendation, c.PatternScore + NameBonus(c.Strokes + 23) +
                                                    c.WordScore + c.ElementScore);
                }
                const std::vector<GridRow> grid =
                    BuildNamePage(rows, page * SearchResult::kRowsPerPage + 1, search, "", "");
                for (const GridRow& g : grid) {
                    EXPECT_EQ(g.Number, number++);
                    EXPECT_EQ(
                        g.Recommendation,
                        rows[static_cast<size_t>(g.Number - 1 - page * SearchResult::kRowsPerPage)]
                            .Recommendation);
                }
            }
        }
    }
}

// The words of the grid's tool tip and the report's 五行配合 line.
TEST(ElementFitTest, SaysWhatTheBodyHoldsForTheOwner) {
    using calendar::Element;
    const OwnerElements lacksWater{
        {Element::Water}, {Element::Wood, Element::Water}, {Element::Earth, Element::Metal}};
    const OwnerElements lacksMetalWater{
        {Element::Metal, Element::Water}, {Element::Metal}, {Element::Fire}};
    // 火 is missing and overcomes the favoured 金: holding it is a gain.
    const OwnerElements lacksFire{{Element::Fire}, {Element::Metal}, {Element::Fire}};
    const struct {
        const char* body;
        const OwnerElements& owner;
        const char* fit;
    } cases[] = {
        {"水木", lacksWater, "补齐了八字所缺的水；含喜用五行木、水"},
        {"火土", lacksWater, "未补八字所缺的水；不含喜用五行；带克制喜用的土"},
        {"水金土", lacksWater, "补齐了八字所缺的水；含喜用五行水；带克制喜用的金、土"},
        {"金火", lacksMetalWater,
         "补齐了八字所缺的金；未补八字所缺的水；含喜用五行金；带克制喜用的火"},
        {"火木", lacksFire, "补齐了八字所缺的火；不含喜用五行"},
        {"?木", OwnerElements{{}, {Element::Wood}, {}}, "含喜用五行木"},
        {"木火", OwnerElements{}, "五行与八字无特别的补益或冲克"},
    };
    for (const auto& c : cases) EXPECT_EQ(DescribeElementFit(c.body, c.owner), c.fit) << c.body;
}

// Grid rows sort by the value of a number column (9 before 85 before 100,
// which text would put 100, 85, 9), by bytes in a text column, and keep
// their order where values are equal; the cells show the numbers as text.
TEST(CandidateGridTest, SortsNumbersByValue) {
    const auto row = [](int number, const char* body, int score) {
        GridRow r;
        r.Number = number;
        r.Body = body;
        r.FullName = body;
        r.Score = score;
        r.Recommendation = score;
        return r;
    };
    const std::vector<GridRow> page = {row(1, "丙", 100), row(2, "甲", 9), row(3, "乙", 85),
                                       row(4, "丁", 85)};
    const auto numbers = [](const std::vector<GridRow>& rows) {
        std::vector<int> out;
        for (const GridRow& r : rows) out.push_back(r.Number);
        return out;
    };
    const struct {
        int column;
        bool descending;
        std::vector<int> order;
    } cases[] = {
        {8, false, {2, 3, 4, 1}},  // 总体评分
        {8, true, {1, 3, 4, 2}},   // equal scores keep their order
        {9, false, {2, 3, 4, 1}},  // 推荐度
        {0, true, {4, 3, 2, 1}},   // 编号
        {4, false, {4, 1, 3, 2}},  // 单位主体 by UTF-8 bytes: 丁 丙 乙 甲
    };
    for (const auto& c : cases) {
        std::vector<GridRow> rows = page;
        SortGridRows(rows, c.column, c.descending);
        EXPECT_EQ(numbers(rows), c.order) << c.column << c.descending;
    }
    const auto cells = GridCells(page[0]);
    EXPECT_EQ(cells[0], "1");
    EXPECT_EQ(cells[4], "丙");
    EXPECT_EQ(cells[8], "100");
    EXPECT_EQ(cells[9], "100");
}

// Another seed orders equal totals otherwise, but the totals stand as they were.
TEST(CandidateRankingTest, SeedShufflesOnlyEqualTotals) {
    SearchInput input;
    input.Length = 2;
    input.Seed = 1;
    SearchResult a = RunSearch(testing::BuiltData(), Unprepared(input));
    input.Seed = 2;
    SearchResult b = RunSearch(testing::BuiltData(), Unprepared(input));
    const std::vector<Candidate> pa = a.Page(0), pb = b.Page(0);
    ASSERT_EQ(pa.size(), pb.size());
    bool differs = false;
    for (size_t k = 0; k < pa.size(); ++k) {
        EXPECT_EQ(pa[k].Recommendation, pb[k].Recommendation) << k;
        differs = differs || pa[k].Body != pb[k].Body;
    }
    EXPECT_TRUE(differs);
}

// The name checks drop bodies; pages stay full and go on past them.
TEST(CandidateRankingTest, RejectedBodiesAreLeftOut) {
    SearchInput input;
    input.Length = 2;
    input.Seed = 3;
    SearchResult plain = RunSearch(testing::BuiltData(), Unprepared(input));
    const std::vector<Candidate> all = plain.Page(0);
    ASSERT_GE(all.size(), 10u);
    const std::string dropped = all[0].Body;
    SearchResult checked = RunSearch(testing::BuiltData(), Unprepared(input),
                                     [&](std::string_view body) { return body != dropped; });
    const std::vector<Candidate> page = checked.Page(0);
    ASSERT_EQ(page.size(), all.size());
    EXPECT_EQ(page[0].Body, all[1].Body);
    for (const Candidate& c : page) EXPECT_NE(c.Body, dropped);
}

}  // namespace
}  // namespace velmora::naming
