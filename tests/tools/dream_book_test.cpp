/*
 * Tests the dream book tool from the bottom up: hex pairs to bytes, the chained decoding passes
 * and the build encoder that inverts them, the tree and texts read from a database, and the search
 * ranking. The book's source TSV is the reference. Its texts must survive encoding and decoding,
 * and the built dream.db must hold its categories and titles in the same order. DreamFixture
 * supplies small, controlled tables, read through their own data context, with texts stored the
 * way the builder stores them. The loaders must close their queries, which lets one query be
 * reused afterwards.
 */
#include "tools/dream_book.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>

#include "base/errors.h"
#include "base/gbk.h"
#include "builder.h"
#include "dream_encoder.h"
#include "dream_fixture.h"
#include "store/connection.h"

namespace velmora::tools {
namespace {

// Produces uppercase hex, high nibble first, two digits per byte, so decoded bytes compare as
// readable text; for example, the byte 0xE4 becomes "E4".
std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : bytes) {
        hex.push_back(kDigits[c >> 4]);
        hex.push_back(kDigits[c & 0x0F]);
    }
    return hex;
}

// Each pair of characters becomes one byte; a pair with a non-hex character is dropped and calls
// the callback once, so "G1zz41" gives "A" after two calls.
TEST(DreamDecoder, HexToStrReadsPairsAndSkipsBadOnes) {
    struct Case {
        std::string_view text;
        std::string bytes;
        int badPairs;
    };
    for (const Case& c : {
             Case{"4142", "AB", 0},
             Case{"414", "A", 0},  // a trailing odd character is ignored
             Case{"4G42", "B", 1},
             Case{"4a4B", "JK", 0},  // either case of the digits
             Case{"G1zz41", "A", 2},
             Case{"", "", 0},
             Case{"4", "", 0},
             Case{"00FF", std::string("\0\xFF", 2), 0},
         }) {
        // Counts the callback's calls so they can be compared with badPairs.
        int beeps = 0;
        EXPECT_EQ(HexToStr(c.text, [&beeps] { ++beeps; }), c.bytes) << c.text;
        EXPECT_EQ(beeps, c.badPairs) << c.text;
    }
}

// Zero or negative passes leave HexToStr's bytes as they are, with bad pairs already dropped
// ("4G42" gives 42); results are compared in hex so non-printing bytes stay visible.
TEST(DreamDecoder, DecodeTextRunsChainedPasses) {
    struct Case {
        std::string_view stored;
        int passes;
        std::string decodedHex;
    };
    // One pass on 01 02 03 with key 4917 (high 13, low 35): forward 01 10 00,
    // then backward 13 25 00, each byte built from its already-replaced neighbour.
    for (const Case& c : {
             Case{"4142", 0, "4142"},  // no pass: exactly the bytes of HexToStr
             Case{"4G42", 0, "42"},
             Case{"4142", -3, "4142"},
             Case{"4142", 1, "E490"},
             Case{"010203", 1, "132500"},
             Case{"FFFF", 1, "D9ED"},  // sums wrap at 256
             Case{"4142", 7, "AC50"},
             Case{"41", 7, "41"},  // a single byte has no neighbour to chain
             Case{"", 7, ""},
         }) {
        EXPECT_EQ(Hex(DecodeText(c.stored, kDreamKey, c.passes)), c.decodedHex)
            << c.stored << " passes " << c.passes;
    }
}

TEST(DreamDecoder, BuildEncoderIsItsInverse) {
    // A fixed seed keeps the random inputs, and so any failure, the same on every run.
    std::mt19937 random(20261210);
    for (int passes : {0, 1, 2, 7}) {
        // Lengths 0 and 1 cover the empty text and the lone byte with no neighbour to chain.
        for (size_t length : {0, 1, 2, 3, 17, 256}) {
            std::string bytes(length, '\0');
            for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
            // Uses a key other than kDreamKey, so the round trip is shown to hold for whatever key
            // is passed in, not only the book's.
            const std::string stored = databuild::EncodeDreamText(bytes, 0xA5C3, passes);
            // The stored form is two hex characters per byte.
            EXPECT_EQ(stored.size(), 2 * length);
            EXPECT_EQ(DecodeText(stored, 0xA5C3, passes), bytes)
                << "passes " << passes << " length " << length;
        }
    }
}

struct BookEntry {
    std::string category, title, text;
};

// Reads dream_book.tsv from the sources folder as category, title and text rows, in file order; a
// row without exactly three fields throws, naming its first field.
std::vector<BookEntry> ReadBook() {
    std::vector<BookEntry> book;
    for (auto& r :
         databuild::ReadTsv(std::filesystem::path(VELMORA_SOURCES_DIR) / "dream_book.tsv")) {
        if (r.size() != 3) throw std::runtime_error("dream_book.tsv: bad line " + r[0]);
        book.push_back({r[0], r[1], r[2]});
    }
    return book;
}

TEST(DreamBook, EveryTextSurvivesTheBuildEncoderAndTheDecoder) {
    for (const BookEntry& e : ReadBook()) {
        // The book holds UTF-8 text: the stored form is built from its GBK bytes, and the decoded
        // bytes are turned back into UTF-8 for the comparison.
        const std::string bytes = gbk::Encode(e.text);
        const std::string stored = databuild::EncodeDreamText(bytes, kDreamKey, kDreamPasses);
        EXPECT_NE(stored, Hex(bytes)) << e.title;  // the passes did scramble it
        EXPECT_EQ(gbk::Decode(DecodeText(stored, kDreamKey, kDreamPasses)), e.text) << e.title;
    }
}

// The built dream.db holds the whole book, in the book's order, and every
// stored text decodes to valid GBK that reads as the book's text.
TEST(DreamBook, BuiltDatabaseHoldsTheBook) {
    const std::vector<BookEntry> book = ReadBook();
    // Reads the dream.db of the data folder in use, with one query for categories and one for
    // titles, since LoadDreamTree takes both.
    const std::string connection = store::BuildConnectionString(store::DataFile::Dream);
    store::Query categories(connection, 30), data(connection, 30);
    const DreamTree tree = LoadDreamTree(categories, data);

    std::vector<BookEntry> loaded;
    for (const DreamCategory& c : tree)
        for (const std::string& t : c.titles) loaded.push_back({c.name, t, ""});
    // ASSERT rather than EXPECT, so a count mismatch stops the test before the loop indexes past
    // the end of loaded.
    ASSERT_EQ(loaded.size(), book.size());
    EXPECT_GE(book.size(), 600u);
    EXPECT_GE(tree.size(), 12u);
    for (size_t i = 0; i < book.size(); ++i) {
        EXPECT_EQ(loaded[i].category, book[i].category) << i;
        EXPECT_EQ(loaded[i].title, book[i].title) << i;
    }

    // Reuses the title query, which LoadDreamTree leaves closed, to read every stored text keyed
    // by title; a repeated title keeps the text of its last row.
    data.SetSql("SELECT TITLE, CONENT FROM JMTable");
    data.Open();
    std::map<std::string, std::string> stored;
    for (data.First(); !data.AtEnd(); data.Next())
        stored[data.FieldAt(0).AsText()] = data.FieldAt(1).AsText();
    data.Close();
    for (const BookEntry& e : book) {
        int badPairs = 0;
        // at throws if a book title has no row, which fails the test; the callback counts bad hex
        // pairs.
        const std::string bytes =
            DecodeText(stored.at(e.title), kDreamKey, kDreamPasses, [&badPairs] { ++badPairs; });
        const std::string text = gbk::Decode(bytes);
        EXPECT_EQ(badPairs, 0) << e.title;
        EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos) << e.title;  // no U+FFFD
        // Re-encoding must give back the same bytes, showing that the decoding lost nothing.
        EXPECT_EQ(gbk::Encode(text), bytes) << e.title;
        EXPECT_EQ(text, e.text) << e.title;
    }
}

using testing::DreamFixture;

// The stored form of a text under the book's key and passes.
std::string Stored(std::string_view text) { return testing::StoredDreamText(text); }

class DreamFixtureTest : public ::testing::Test {
  protected:
    // A query on the fixture's dream.db, through the fixture's data context.
    static store::Query Open(DreamFixture& fixture) {
        // The query reads the fixture's folder, not the built data.
        return store::Query(fixture.Data(), store::DataFile::Dream, 30);
    }
};

TEST_F(DreamFixtureTest, TreeKeepsKeyOrderDatabaseOrderAndEmptyCategories) {
    // Keys are given out of order and names are padded: the tree comes back sorted by key, with
    // names and titles trimmed, titles in insertion order, and the empty category kept.
    DreamFixture fixture({{3, " 人物 "}, {1, "动物"}, {2, "空类"}},
                         {{"1", " 梦见蛇 ", Stored("蛇")},
                          {"3", "梦见老人", Stored("老人")},
                          {"1", "梦见'鬼'", Stored("鬼")},
                          {"1", "梦见鹅", Stored("鹅")}});
    store::Query categories = Open(fixture), titles = Open(fixture);
    const DreamTree tree = LoadDreamTree(categories, titles);
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0].name, "动物");
    EXPECT_EQ(tree[0].titles, (std::vector<std::string>{"梦见蛇", "梦见'鬼'", "梦见鹅"}));
    EXPECT_EQ(tree[1].name, "空类");
    EXPECT_TRUE(tree[1].titles.empty());
    EXPECT_EQ(tree[2].name, "人物");
    EXPECT_EQ(tree[2].titles, std::vector<std::string>{"梦见老人"});
    // Loading closes both queries.
    EXPECT_FALSE(categories.IsOpen());
    EXPECT_FALSE(titles.IsOpen());
}

TEST_F(DreamFixtureTest, InterpretationIsOneLineAfterFourBlanks) {
    const std::string longText = "第一行的解释\n第二行的解释";
    // Each stored text exercises one edge case: an empty text, a line break, and hex padded with
    // blanks around the bad pair "ZZ".
    DreamFixture fixture({{1, "其他"}}, {{"1", "梦见'鬼'", Stored("鬼怪之说")},
                                         {"1", "梦见空白", ""},
                                         {"1", "梦见两行", Stored(longText)},
                                         {"1", "梦见坏字", " ZZ" + Stored("坏了一对") + " "},
                                         {"1", "梦见其他", Stored("第二条同名之前")}});
    struct Case {
        std::string title;
        std::vector<std::string> lines;
        int badPairs;
    };
    for (const Case& c : {
             Case{"梦见'鬼'", {"    鬼怪之说"}, 0},     // a quote in the title
             Case{"梦见空白", {"    "}, 0},             // nothing decoded: four blanks
             Case{"梦见两行", {"    " + longText}, 0},  // one line, its breaks kept
             Case{"梦见坏字", {"    坏了一对"}, 1},     // trimmed, the bad pair skipped
             Case{"其他", {}, 0},                       // a category name is no title
             Case{"梦见' OR '1'='1", {}, 0},
         }) {
        // A fresh query for each case; each lookup closes it again.
        store::Query texts = Open(fixture);
        int beeps = 0;
        VectorSink sink;
        // A stale line that WriteDreamInterpretation must replace, or clear when no text is found.
        sink.lines = {"what the memo showed before"};
        WriteDreamInterpretation(sink, FindDreamText(texts, c.title, [&beeps] { ++beeps; }));
        EXPECT_EQ(sink.lines, c.lines) << c.title;
        EXPECT_EQ(beeps, c.badPairs) << c.title;
        EXPECT_FALSE(texts.IsOpen());
    }
}

TEST_F(DreamFixtureTest, MissingDatabaseIsAnErrorNamingTheFile) {
    DreamFixture fixture({}, {});
    // The folder stays but dream.db is gone, so opening the database fails.
    std::filesystem::remove(fixture.DatabasePath());
    store::Query categories = Open(fixture), titles = Open(fixture);
    try {
        LoadDreamTree(categories, titles);
        FAIL() << "no error for a missing dream.db";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("解梦数据库 dream.db"), std::string::npos);
    }
    // The lookup fails the same way on a query that has already failed once.
    EXPECT_THROW(FindDreamText(titles, "梦见蛇"), DatabaseError);
}

TEST(DreamSearch, FilterKeepsMatchingTitlesAndWholeMatchingCategories) {
    // Each tree entry holds a key, a name and its titles.
    const DreamTree tree = {
        {"1", "动物", {"梦见蛇", "梦见蟒蛇", "梦见狗"}},
        {"2", "人物", {"梦见蛇妖", "梦见老人"}},
        {"3", "空类", {}},
        {"4", "植物", {"梦见大树"}},
    };
    // Renders a tree as "name: title title" lines so a whole filtered tree can be compared in one
    // step.
    auto shape = [](const DreamTree& t) {
        std::vector<std::string> lines;
        for (const DreamCategory& c : t) {
            std::string line = c.name + ":";
            for (const std::string& title : c.titles) line += " " + title;
            lines.push_back(line);
        }
        return lines;
    };
    struct Case {
        std::string needle;
        std::vector<std::string> shown;
        // The title FirstMatch picks, or nullopt when the filter leaves no title.
        std::optional<std::string> first;
    };
    for (const Case& c : {
             Case{"",
                  {"动物: 梦见蛇 梦见蟒蛇 梦见狗", "人物: 梦见蛇妖 梦见老人",
                   "空类:", "植物: 梦见大树"},
                  "梦见蛇"},
             Case{"蛇", {"动物: 梦见蛇 梦见蟒蛇", "人物: 梦见蛇妖"}, "梦见蛇"},
             Case{"梦见蛇妖", {"人物: 梦见蛇妖"}, "梦见蛇妖"},
             Case{"物",
                  {"动物: 梦见蛇 梦见蟒蛇 梦见狗", "人物: 梦见蛇妖 梦见老人", "植物: 梦见大树"},
                  "梦见蛇"},
             Case{"空类", {"空类:"}, std::nullopt},
             Case{"外星人", {}, std::nullopt},  // 人 alone says nothing of a dream
             // The whole text matches nowhere: each telling character counts.
             Case{"狗蛇", {"动物: 梦见蛇 梦见蟒蛇 梦见狗", "人物: 梦见蛇妖"}, "梦见蛇"},
             Case{"老树", {"人物: 梦见老人", "植物: 梦见大树"}, "梦见老人"},
         }) {
        const DreamTree shown = FilterDreamTree(tree, c.needle);
        EXPECT_EQ(shape(shown), c.shown) << c.needle;
        EXPECT_EQ(FirstMatch(shown, c.needle), c.first) << c.needle;
    }
    // The exact title wins over an earlier one that only contains it.
    EXPECT_EQ(FirstMatch({{"1", "动物", {"梦见大蛇", "梦见蛇"}}}, "梦见蛇"), "梦见蛇");
    EXPECT_EQ(TitlesMatching(tree, "蛇"),
              (std::vector<std::string>{"梦见蛇", "梦见蟒蛇", "梦见蛇妖"}));
    // Category names do not count for TitlesMatching: 物 appears in three category names but in no
    // title.
    EXPECT_TRUE(TitlesMatching(tree, "物").empty());
    // Best first: the title holding the whole text before those holding a
    // part, which count only in the categories where the whole text is found.
    EXPECT_EQ(TitlesMatching(tree, "蟒蛇"), (std::vector<std::string>{"梦见蟒蛇", "梦见蛇"}));
    // No title holds both characters, so every title holding either one is listed.
    EXPECT_EQ(TitlesMatching(tree, "狗妖"), (std::vector<std::string>{"梦见狗", "梦见蛇妖"}));
}

// A title answers the whole text best, then by how many of its telling
// characters it holds; the words every title shares do not count.
TEST(DreamBook, MatchScore) {
    struct Case {
        std::string title, needle;
        int score;
    };
    for (const Case& c : {
             // A whole-text hit scores 100; otherwise each distinct telling character the title
             // holds scores 1. So "牙牙" counts 牙 once, "齿牙" in 梦见牙齿流血 scores 2, 梦见 as a part counts
             // for nothing, and an empty needle scores 0.
             Case{"梦见掉牙", "牙齿", 1},
             Case{"梦见牙齿流血", "牙齿", 100},
             Case{"梦见牙齿流血", "齿牙", 2},
             Case{"梦见掉牙", "牙牙", 1},
             Case{"梦见掉牙", "梦见头发", 0},
             Case{"梦见老人", "外星人", 0},
             Case{"梦见蛇", "梦见", 100},
             Case{"梦见蛇", "", 0},
         }) {
        EXPECT_EQ(DreamMatchScore(c.title, c.needle), c.score) << c.title << " / " << c.needle;
    }
}

}  // namespace
}  // namespace velmora::tools
