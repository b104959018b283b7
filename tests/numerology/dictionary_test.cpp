// The built character data (Vudazod.db, KelFile.db) read through the primitives.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "base/gbk.h"
#include "base/text.h"
#include "numerology/pattern_score.h"
#include "numerology/shuli.h"
#include "numerology/strokes.h"
#include "store/connection.h"
#include "store/query.h"

namespace velmora::numerology {
namespace {

using store::BuildConnectionString;
using store::DataFile;
using store::Query;

// The five element values every character row must carry in its wuhang column.
constexpr std::string_view kElements[] = {"金", "木", "水", "火", "土"};

// Opens the character data with the search timeout, as the candidate searches do.
Query VudazodQuery() {
    return Query(BuildConnectionString(DataFile::Vudazod), Query::kSearchTimeout);
}

long long Scalar(Query& q, const std::string& sql, std::vector<store::Param> params = {}) {
    q.SetSql(sql);
    q.SetParams(std::move(params));
    q.Open();
    return q.FieldAt(0).AsInteger();
}

// Counts are the values the dictionary keeps for naming. For example, 华 expects 14 and 张 11, and
// numeral characters count as the number they write, such as 十 as 10.
TEST(Dictionary, StrokeCountsOfNamingCharacters) {
    Query q = VudazodQuery();
    struct Case {
        const char* zi;
        int strokes;
    };
    for (Case c : {Case{"河", 9}, Case{"江", 7}, Case{"海", 11}, Case{"华", 14}, Case{"国", 11},
                   Case{"科", 9}, Case{"技", 8}, Case{"有", 6},  Case{"限", 14}, Case{"公", 4},
                   Case{"司", 5}, Case{"王", 4}, Case{"玲", 10}, Case{"鑫", 24}, Case{"张", 11},
                   Case{"四", 4}, Case{"九", 9}, Case{"十", 10}, Case{"月", 4},  Case{"五", 5},
                   Case{"七", 7}, Case{"八", 8}, Case{"六", 6},  Case{"鼎", 13}})
        EXPECT_EQ(GetStrokeCount(q, c.zi), c.strokes) << c.zi;
    // A text's count is the sum over its characters: 9 + 8 + 6 + 14 + 4 + 5 = 46.
    EXPECT_EQ(GetStrokeCount(q, "科技有限公司"), 9 + 8 + 6 + 14 + 4 + 5);
}

TEST(Dictionary, TraditionalFormsAndElements) {
    Query q = VudazodQuery();
    struct Case {
        const char* zi;
        const char* ft;
    };
    for (Case c : {Case{"华", "華"}, Case{"国", "國"}, Case{"发", "發"}, Case{"张", "張"},
                   Case{"范", "范"}, Case{"江", "江"}, Case{"峰", "峰"}})
        EXPECT_EQ(GetTraditionalForm(q, c.zi), c.ft) << c.zi;
    // Characters are converted one by one, and those without another form stay as they are.
    EXPECT_EQ(GetTraditionalForm(q, "上海华国"), "上海華國");

    struct ElementCase {
        const char* zi;
        const char* element;
    };
    // The SQL is set once and only the parameter changes per character; each character must have
    // exactly one row.
    q.SetSql("select wuhang from word where zi = ?");
    for (ElementCase c : {ElementCase{"鑫", "金"}, ElementCase{"林", "木"}, ElementCase{"江", "水"},
                          ElementCase{"炎", "火"}, ElementCase{"城", "土"}}) {
        q.SetParams({std::string(c.zi)});
        q.Open();
        ASSERT_EQ(q.RowCount(), 1) << c.zi;
        EXPECT_EQ(q.FieldAt(0).AsText(), c.element) << c.zi;
    }
}

// Counts we assembled and checked by hand, one line per count.
// The rows of a few texts only (what a search reads for its affixes) give the
// counts and forms of the whole dictionary, and nothing for other characters.
TEST(Dictionary, ReadForATextAgreesWithTheWholeTable) {
    // ReadFor loads only the rows for a text's characters. For each sample, including the empty
    // text and one already in traditional forms, it must give the same results as the whole table.
    const std::string file = BuildConnectionString(DataFile::Vudazod);
    const Dictionary whole = Dictionary::Read(file);
    for (std::string text : {"科技有限公司上海", "华", "鑫淼森", "", "廣州貿易"}) {
        const Dictionary part = Dictionary::ReadFor(file, text);
        EXPECT_EQ(part.StrokeCount(text), whole.StrokeCount(text)) << text;
        EXPECT_EQ(part.TraditionalForm(text), whole.TraditionalForm(text)) << text;
        EXPECT_EQ(part.CharactersWithoutStrokes(text), whole.CharactersWithoutStrokes(text))
            << text;
    }
    const Dictionary part = Dictionary::ReadFor(file, "科技");
    // A character outside the text read gives a count of 0 and an empty element.
    EXPECT_EQ(part.StrokeCount("华"), 0);
    EXPECT_EQ(part.Element("华"), "");
    EXPECT_EQ(part.Element("科"), whole.Element("科"));
}

TEST(Dictionary, AgreesWithTheCheckedKangxiCounts) {
    // The test directory comes from a compile definition. Each line holds space-separated
    // characters, a tab, and their count; blank lines and lines starting with # are skipped.
    std::ifstream in(std::string(VELMORA_NUMEROLOGY_TEST_DIR) + "/kangxi_counts.tsv");
    ASSERT_TRUE(in) << "kangxi_counts.tsv missing";
    Query q = VudazodQuery();
    int checked = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = Split(line, '\t');
        ASSERT_EQ(fields.size(), 2u) << line;
        const int expected = static_cast<int>(ToInteger(fields[1]));
        for (const std::string& zi : Split(fields[0], ' ')) {
            if (zi.empty()) continue;
            EXPECT_EQ(GetStrokeCount(q, zi), expected) << zi;
            ++checked;
        }
    }
    // Requiring more than 300 checked characters makes a truncated or empty file fail.
    EXPECT_GT(checked, 300);
}

// Every character of GB 2312 (rows 16-87) is in word, with a count, a form and an element.
TEST(Dictionary, HoldsAllOfGb2312) {
    // Lead bytes 0xB0 to 0xF7 are 72 rows, and trail bytes 0xA1 to 0xFE are 94 per row: 72 × 94 =
    // 6768. Skipping 0xD7FA to 0xD7FE removes 5, which gives the expected 6763.
    Query q = VudazodQuery();
    q.SetSql("select bh, ft, wuhang from word where zi = ?");
    int characters = 0;
    for (int lead = 0xB0; lead <= 0xF7; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            if (lead == 0xD7 && trail >= 0xFA) continue;  // unassigned end of row 55
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const std::string zi = gbk::Decode(bytes);
            q.SetParams({zi});
            q.Open();
            ++characters;
            ASSERT_EQ(q.RowCount(), 1) << zi;
            EXPECT_GT(q.FieldAt(0).AsInteger(), 0) << zi;
            EXPECT_FALSE(q.FieldAt(1).AsText().empty()) << zi;
            EXPECT_NE(std::find(std::begin(kElements), std::end(kElements), q.FieldAt(2).AsText()),
                      std::end(kElements))
                << zi;
        }
    EXPECT_EQ(characters, 6763);
    // The word table reaches beyond GB 2312, and no character appears in it twice.
    EXPECT_GT(Scalar(q, "select count(*) from word"), 20000);
    EXPECT_EQ(Scalar(q, "select count(*) - count(distinct zi) from word"), 0);
}

TEST(CharacterPool, CoversEveryElementWithDictionaryValues) {
    Query q = VudazodQuery();
    const long long size = Scalar(q, "select count(*) from CYZI");
    EXPECT_GE(size, 500);
    // True only if IDs run densely from 1 to the row count, with no gaps or duplicates.
    EXPECT_EQ(Scalar(q, "select min(ID) = 1 and max(ID) = count(*) from CYZI"), 1);
    // Joining on all four columns matches every pool row only if its count, form and element equal
    // those in word.
    EXPECT_EQ(Scalar(q,
                     "select count(*) from CYZI c join word w on w.zi = c.zi and w.ft = c.ft"
                     " and w.bh = c.bh and w.wuhang = c.wuhang"),
              size);
    for (std::string_view element : kElements)
        EXPECT_GE(Scalar(q, "select count(*) from CYZI where wuhang = ?", {std::string(element)}),
                  60)
            << element;
    // No pool character has more strokes than a pattern can hold.
    EXPECT_EQ(Scalar(q, "select count(*) from CYZI where bh > ?",
                     {static_cast<long long>(kMaximumPatternStrokes)}),
              0);
    // Common characters only: all in GB 2312 (lead byte 0xB0-0xF7), most in its
    // first level (lead byte up to 0xD7).
    q.SetSql("select zi from CYZI");
    q.Open();
    int first_level = 0;
    for (q.First(); !q.AtEnd(); q.Next()) {
        const std::string zi = q.FieldAt(0).AsText();
        const std::string bytes = gbk::Encode(zi);
        ASSERT_EQ(bytes.size(), 2u) << zi;
        const auto lead = static_cast<unsigned char>(bytes[0]);
        const auto trail = static_cast<unsigned char>(bytes[1]);
        EXPECT_TRUE(lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1) << zi << " is not in GB 2312";
        first_level += lead <= 0xD7;
    }
    // More than three quarters are first level, checked in integers: with 500 characters,
    // first_level must exceed 375.
    EXPECT_GT(first_level * 4, size * 3);
}

// gz holds what the score rule proposes, and every count 1..30 takes part at every position.
TEST(StrokePatterns, FollowTheScoreRule) {
    Query q = VudazodQuery();
    // lx is the pattern length, 2 to 4 characters, and zf its score.
    for (long long lx : {2LL, 3LL, 4LL}) {
        EXPECT_GE(Scalar(q, "select min(zf) from gz where lx = ?", {lx}), kMinimumPatternScore);
        EXPECT_EQ(Scalar(q, "select max(zf) from gz where lx = ?", {lx}), 100);
        for (const char* column : {"bh11", "bh12", "bh21", "bh22"}) {
            // Shorter patterns leave the later columns unused. Length 2 uses only bh11 and bh12,
            // and length 3 adds bh21.
            if ((lx == 2 && std::string(column) >= "bh21") ||
                (lx == 3 && std::string(column) == "bh22"))
                continue;
            // Thirty distinct values in 1..30 means every count appears at that position.
            EXPECT_EQ(Scalar(q,
                             std::string("select count(distinct ") + column +
                                 ") from gz where lx = ? and " + column + " between 1 and 30",
                             {lx}),
                      30)
                << lx << " " << column;
        }
    }
    // Every stored row agrees with the rule, and no proposable pattern of three is missing.
    q.SetSql(
        "select lx, bh11, bh12, bh21, bh22, zf from gz where lx < 4 or (bh11 = 7 and bh12 = 16)");
    q.Open();
    std::set<std::vector<int>> stored;
    for (q.First(); !q.AtEnd(); q.Next()) {
        const int lx = static_cast<int>(q.FieldAt(0).AsInteger());
        std::vector<int> pattern;
        for (int i = 0; i < lx; ++i)
            pattern.push_back(static_cast<int>(q.FieldAt(1 + i).AsInteger()));
        EXPECT_EQ(q.FieldAt(5).AsInteger(), PatternScore(pattern));
        EXPECT_TRUE(PatternWorthProposing(pattern));
        stored.insert(pattern);
    }
    // Over all 27000 triples of 1..30, a pattern is stored exactly when the rule proposes it.
    for (int a = 1; a <= 30; ++a)
        for (int b = 1; b <= 30; ++b)
            for (int c = 1; c <= 30; ++c) {
                const std::vector<int> pattern{a, b, c};
                EXPECT_EQ(stored.count(pattern) == 1, PatternWorthProposing(pattern))
                    << a << b << c;
            }
}

// The word material: words of two pool characters with a weight 1..9, none
// of the words our rules leave out (brands, places, kinship, bad sense,
// everyday vocabulary), and leading and trailing characters for three.
TEST(NameWords, AreWordsOfThePoolWithoutTheSkippedOnes) {
    Query q = VudazodQuery();
    const long long size = Scalar(q, "select count(*) from CYCI");
    EXPECT_GE(size, 700);
    // Each word must be two different pool characters whose counts, elements and forms it repeats,
    // with a weight of 1 to 9.
    EXPECT_EQ(Scalar(q,
                     "select count(*) from CYCI w"
                     " join CYZI a on a.zi = substr(w.zi, 1, 1)"
                     " join CYZI b on b.zi = substr(w.zi, 2, 1)"
                     " where length(w.zi) = 2 and a.zi <> b.zi and w.bh1 = a.bh and w.bh2 = b.bh"
                     " and w.wuhang = a.wuhang || b.wuhang and w.ft = a.ft || b.ft"
                     " and w.wt between 1 and 9"),
              size);
    EXPECT_EQ(Scalar(q, "select count(distinct zi) from CYCI"), size);
    // Words the exclusion rules leave out must be absent, and the listed good words present.
    for (const char* skipped : {"万达", "海信", "意思", "朋友", "金发", "乾隆", "宁波", "华润",
                                "端正", "聪颖", "建康", "彩信"})
        EXPECT_EQ(Scalar(q, "select count(*) from CYCI where zi = ?", {std::string(skipped)}), 0)
            << skipped;
    for (const char* kept : {"鼎盛", "兴旺", "精诚", "祥瑞"})
        EXPECT_EQ(Scalar(q, "select count(*) from CYCI where zi = ?", {std::string(kept)}), 1)
            << kept;
    // CYDUAN rows are only leading or trailing characters, with enough of each at weights 1 to 3.
    EXPECT_GE(Scalar(q, "select count(*) from CYDUAN where side = 'lead' and wt between 1 and 3"),
              20);
    EXPECT_GE(Scalar(q, "select count(*) from CYDUAN where side = 'trail' and wt between 1 and 3"),
              30);
    EXPECT_EQ(Scalar(q, "select count(*) from CYDUAN where side not in ('lead', 'trail')"), 0);
}

// MZ: the words of the lexicon whose own pattern is worth proposing.
TEST(TwoCharacterNames, AreScoredPoolPairs) {
    Query q = VudazodQuery();
    const long long size = Scalar(q, "select count(*) from MZ");
    EXPECT_GE(size, 400);
    // Every MZ word is also in CYCI and repeats its pool characters' values, with bh the sum of
    // the two counts.
    EXPECT_EQ(Scalar(q, "select count(*) from MZ m join CYCI w on w.zi = m.zi"), size);
    EXPECT_EQ(
        Scalar(q,
               "select count(*) from MZ m"
               " join CYZI a on a.zi = substr(m.zi, 1, 1) join CYZI b on b.zi = substr(m.zi, 2, 1)"
               " where length(m.zi) = 2 and m.bh1 = a.bh and m.bh2 = b.bh and m.bh = a.bh + b.bh"
               " and m.wuhang = a.wuhang || b.wuhang and m.ft = a.ft || b.ft"),
        size);
    // A good share is above 89, the score the four-character search asks for.
    EXPECT_GE(Scalar(q, "select count(*) from MZ where fs > 89") * 5, size);
    q.SetSql("select bh1, bh2, fs from MZ");
    q.Open();
    for (q.First(); !q.AtEnd(); q.Next()) {
        const std::vector<int> pattern{static_cast<int>(q.FieldAt(0).AsInteger()),
                                       static_cast<int>(q.FieldAt(1).AsInteger())};
        // Each stored score equals the rule's score for the word's two stroke counts.
        ASSERT_DOUBLE_EQ(q.FieldAt(2).AsNumber(), PatternScore(pattern));
    }
}

TEST(NameReadings, EveryNumberHasAReadingOfItsClass) {
    Query q(BuildConnectionString(DataFile::KelFile), Query::kDefaultTimeout);
    const std::map<Luck, std::string> openings = {{Luck::Good, "此数属吉。"},
                                                  {Luck::Bad, "此数属凶。"},
                                                  {Luck::GoodWithBad, "此数吉中带凶。"},
                                                  {Luck::BadWithGood, "此数凶中带吉。"}};
    std::set<std::string> texts;
    for (int number = 1; number <= 81; ++number) {
        const std::string text = GetNameFxText(q, number);
        // rfind at position 0 is a prefix test: each reading opens with the sentence for its
        // number's luck class.
        EXPECT_EQ(text.rfind(openings.at(LuckOf(number)), 0), 0u) << number << " " << text;
        int sentences = 0;
        // Sentences are counted by the full stops among the text's characters.
        for (const std::string& ch : SplitChars(text)) sentences += ch == "。";
        EXPECT_GE(sentences, 2) << number;
        EXPECT_LE(sentences, 4) << number;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 81u);  // no number shares another's reading
    // Totals above 81 read as their name numbers; nothing reads as 0.
    EXPECT_EQ(GetNameFxText(q, 161), GetNameFxText(q, 81));
    EXPECT_EQ(GetNameFxText(q, 82), GetNameFxText(q, 2));
    EXPECT_EQ(GetNameFxText(q, 0), "");
}

// Each shape of the candidate search finds bodies for owners who lack one element,
// and for owners who lack two where at least two positions are free.
TEST(CandidateShapes, FindResultsForOwnersLackingOneOrTwoElements) {
    Query q = VudazodQuery();
    // sample draws random rows from the pool, so the counts differ between runs and only a result
    // above zero is required. fixed takes one word row bound to a parameter.
    const std::string sample = "(select zi, wuhang, ft, bh from CYZI order by random() limit ";
    const std::string fixed = "(select zi, wuhang, ft, bh from word where zi = ? limit 1)";
    struct Shape {
        std::string from;
        std::string where;
        int fixed_count;
    };
    // Each shape is the FROM and WHERE of one search form: bodies of two, three or four characters
    // with 0 to 3 fixed characters. The four-character shape with none fixed joins two MZ words.
    const Shape shapes[] = {
        {sample + "230) a, " + sample + "230) b, gz d",
         "d.lx = 2 and a.bh = d.bh11 and b.bh = d.bh12", 0},
        {fixed + " a, CYZI b, gz d", "d.lx = 2 and a.bh = d.bh11 and b.bh = d.bh12", 1},
        {sample + "50) a, " + sample + "50) b, " + sample + "50) c, gz d",
         "d.lx = 3 and a.bh = d.bh11 and b.bh = d.bh12 and c.bh = d.bh21", 0},
        {fixed + " a, " + sample + "200) b, " + sample + "200) c, gz d",
         "d.lx = 3 and a.bh = d.bh11 and b.bh = d.bh12 and c.bh = d.bh21", 1},
        {fixed + " a, " + fixed + " b, CYZI c, gz d",
         "d.lx = 3 and a.bh = d.bh11 and b.bh = d.bh12 and c.bh = d.bh21", 2},
        {"(select zi, wuhang, ft, bh1, bh2 from MZ where fs > 89 order by random() limit 300) a, "
         "(select zi, wuhang, ft, bh1, bh2 from MZ where fs > 89 order by random() limit 300) b, "
         "gz d",
         "d.lx = 4 and a.bh1 = d.bh11 and a.bh2 = d.bh12 and b.bh1 = d.bh21 and b.bh2 = d.bh22", 0},
        {fixed + " a, " + sample + "50) b, " + sample + "50) c, " + sample + "50) e, gz d",
         "d.lx = 4 and a.bh = d.bh11 and b.bh = d.bh12 and c.bh = d.bh21 and e.bh = d.bh22", 1},
        {fixed + " a, " + fixed + " b, " + sample + "300) c, " + sample + "300) e, gz d",
         "d.lx = 4 and a.bh = d.bh11 and b.bh = d.bh12 and c.bh = d.bh21 and e.bh = d.bh22", 2},
        {fixed + " a, " + fixed + " b, " + fixed + " c, " + sample + "1000) e, gz d",
         "d.lx = 4 and a.bh = d.bh11 and b.bh = d.bh12 and c.bh = d.bh21 and e.bh = d.bh22", 3},
    };
    const std::vector<std::vector<std::string>> owners = {
        {"金"},       {"木"},       {"水"},       {"火"},       {"土"},
        {"金", "水"}, {"木", "火"}, {"土", "金"}, {"水", "木"}, {"火", "土"}};
    const char* fixed_characters[] = {"华", "鑫", "宏"};
    for (const Shape& shape : shapes) {
        const bool four = shape.where.rfind("d.lx = 4", 0) == 0;
        const bool three = shape.where.rfind("d.lx = 3", 0) == 0;
        // Builds the body's element string from its parts. Two MZ words already carry two elements
        // each, so only four-character shapes with fixed characters add c and e.
        std::string wuhang = "a.wuhang || b.wuhang";
        if (three || (four && shape.fixed_count > 0)) wuhang += " || c.wuhang";
        if (four && shape.fixed_count > 0) wuhang += " || e.wuhang";
        const std::string body = "select " + wuhang + " as wuhang, d.zf as fs from " + shape.from +
                                 " where " + shape.where + " limit 100000";
        // For example, a two-character body with one fixed character has one free position.
        const int free_positions = (four ? 4 : three ? 3 : 2) - shape.fixed_count;
        for (const auto& owner : owners) {
            // Owners lacking more elements than there are free positions are skipped.
            if (owner.size() > static_cast<size_t>(free_positions)) continue;
            std::string sql = "select count(*) from (" + body + ") dd where 1 = 1";
            std::vector<store::Param> params;
            // Fixed characters are bound first because their placeholders appear in the FROM part,
            // before the element conditions.
            for (int i = 0; i < shape.fixed_count; ++i)
                params.push_back(std::string(fixed_characters[i]));
            for (const std::string& element : owner) {
                // Each lacking element must appear somewhere in the body's element string.
                sql += " and wuhang like ?";
                params.push_back("%" + element + "%");
            }
            q.SetSql(sql);
            q.SetParams(params);
            q.Open();
            EXPECT_GT(q.FieldAt(0).AsInteger(), 0)
                << shape.from << " lacking " << ::testing::PrintToString(owner);
        }
    }
}

}  // namespace
}  // namespace velmora::numerology
