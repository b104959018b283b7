/*
 * Holds the SQLite DDL of the five database files as raw string constants, one per DataFile, and
 * the fixed list of tables that must be present and filled. SchemaSql picks a file's script
 * through a switch over DataFile, and RequiredTables exposes the list as a span. Both return views
 * into static constants, so the text and the span stay valid for the whole run. The scripts only
 * create tables and indexes; nothing here runs them. Vudazod's script also creates packed copies
 * (gz_packed, lexicon_packed, name_checks_packed) of data that is read in bulk, keyed by small
 * integer ids.
 */
#include "store/catalogue.h"

namespace velmora::store {
namespace {

// Dates are ISO text ("yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss").
constexpr std::string_view kVudazod = R"sql(
CREATE TABLE word (zi TEXT NOT NULL, wuhang TEXT, ft TEXT, bh INTEGER);
CREATE INDEX word_zi ON word(zi);
CREATE TABLE CYZI (ID INTEGER PRIMARY KEY, zi TEXT NOT NULL, wuhang TEXT, ft TEXT, bh INTEGER);
CREATE INDEX cyzi_bh ON CYZI(bh);
CREATE TABLE gz (lx INTEGER NOT NULL, bh11 INTEGER, bh12 INTEGER, bh21 INTEGER, bh22 INTEGER,
                 zf INTEGER);
CREATE INDEX gz_pattern ON gz(lx, bh11, bh12, bh21, bh22, zf);
-- gz once more, as the candidate search reads it: per body length and strokes
-- of positions 1 and 2 (id = length * 2^32 + those strokes) one BLOB of the
-- rows' stroke keys, sorted, then their scores (see naming/stroke_patterns.h).
CREATE TABLE gz_packed (id INTEGER PRIMARY KEY, patterns BLOB NOT NULL);
CREATE TABLE MZ (ID INTEGER PRIMARY KEY, zi TEXT NOT NULL, wuhang TEXT, ft TEXT, bh INTEGER,
                 bh1 INTEGER, bh2 INTEGER, fs REAL);
CREATE INDEX mz_fs ON MZ(fs);
-- What the name checks read (naming/name_checks.h), each table whole; the
-- candidate search looks up the readings of the characters it shows, so the
-- readings are stored in the order of their key (one page a look-up, not an
-- index page and a row page).
CREATE TABLE readings (zi TEXT PRIMARY KEY, py TEXT NOT NULL) WITHOUT ROWID;
-- What a candidate search's name checks read, packed (naming/packed_words.h):
-- the readings of every character of its word material (CYCI, CYDUAN) and of
-- the heavy bad-sense words (id 1), and those words (id 2). It looks up in
-- readings only the characters it lacks (the affixes, a fixed or a pool
-- character).
CREATE TABLE name_checks_packed (id INTEGER PRIMARY KEY, texts BLOB NOT NULL);
CREATE TABLE bad_words (word TEXT PRIMARY KEY, match TEXT NOT NULL, weight TEXT NOT NULL,
                        sense TEXT NOT NULL);
CREATE TABLE brands (name TEXT PRIMARY KEY, trade TEXT NOT NULL);
CREATE TABLE divisions (short_name TEXT NOT NULL, full_name TEXT NOT NULL, level TEXT NOT NULL);
CREATE TABLE char_meanings (zi TEXT PRIMARY KEY, meaning TEXT NOT NULL);
-- The word material of the search: two-character words with a plausibility
-- weight (1..9) and a kind ('n' names a thing, 'a' describes), and the characters that complete one into three (side 'lead'
-- in front, 'trail' after, weight 1..3).
CREATE TABLE CYCI (ID INTEGER PRIMARY KEY, zi TEXT NOT NULL, wuhang TEXT, ft TEXT, bh INTEGER,
                   bh1 INTEGER, bh2 INTEGER, wt INTEGER, cx TEXT);
CREATE TABLE CYDUAN (ID INTEGER PRIMARY KEY, zi TEXT NOT NULL, wuhang TEXT, ft TEXT, bh INTEGER,
                     side TEXT NOT NULL, wt INTEGER);
-- CYCI and CYDUAN once more, as the candidate search reads them: one BLOB for
-- the words (id 1), the leading (2) and the trailing characters (3), see
-- naming/packed_words.h.
CREATE TABLE lexicon_packed (id INTEGER PRIMARY KEY, pieces BLOB NOT NULL);
)sql";

// namefx.num is TEXT with a non-unique index, so a number is looked up as text and may match more
// than one row; nr may be NULL.
constexpr std::string_view kKelFile = R"sql(
CREATE TABLE namefx (num TEXT NOT NULL, nr TEXT);
CREATE INDEX namefx_num ON namefx(num);
)sql";

// The builder sets each huangdao rowid to the day's serial number and gn is unique, so a day has
// one row, found either by serial or by gn. places_path is unique, so a province, city and county
// path names at most one place; a city's own row fits this rule because its county column repeats
// the city's name.
constexpr std::string_view kKelBirth = R"sql(
-- One row a day, the day's almanac as written: nn .. ji, the ten texts the
-- page and the command line show. yuejian: the month's branch (子 = 0) by the
-- day of its 节; jieqian: the solar term (小寒 = 0) whose day follows, else
-- NULL. With the rule rows below they let the program judge a day again and
-- say where its 宜 and 忌 come from. The builder gives each row its day's
-- serial number (1899-12-30 = 0) as rowid.
CREATE TABLE huangdao (gn TEXT NOT NULL, nn TEXT, suici TEXT, tszf TEXT, wuhang TEXT, cong TEXT,
                       pzbj TEXT, jsyq TEXT, yi TEXT, xsyq TEXT, ji TEXT, yuejian INTEGER,
                       jieqian INTEGER);
CREATE UNIQUE INDEX huangdao_gn ON huangdao(gn);
-- The same days packed, what the program's look-ups read: one row a day,
-- keyed by the day's serial number; entry is a few bytes that give back the
-- day's ten texts of huangdao, referring by number to the texts many days
-- share (the layout is described in calendar/almanac_record.h). The builder
-- writes it from the same data as huangdao and checks every record against
-- the day's texts; a day looked up alone reads a few pages of this small
-- table, not of huangdao.
CREATE TABLE huangdao_packed (id INTEGER PRIMARY KEY, entry BLOB NOT NULL);
-- The texts of the sixty days of the cycle (ID 1 = 甲子) the records refer
-- to: the fetal god's place, the nayin, the clash and the Pengzu sayings.
CREATE TABLE huangdao_cycle (ID INTEGER PRIMARY KEY, tszf TEXT NOT NULL, nayin TEXT NOT NULL,
                             cong TEXT NOT NULL, pzbj TEXT NOT NULL);
CREATE TABLE yiji (ID INTEGER PRIMARY KEY, name TEXT NOT NULL, meaning TEXT);
CREATE TABLE jianchu (ID INTEGER PRIMARY KEY, name TEXT NOT NULL, yi TEXT, ji TEXT);
CREATE TABLE shensha (ID INTEGER PRIMARY KEY, name TEXT NOT NULL, kind TEXT, weight TEXT,
                      basis TEXT, positions TEXT, yi TEXT, ji TEXT);
-- Birthplaces for the true solar time: province, city, county (a city's own
-- row repeats the city's name as county), longitude and latitude in degrees.
CREATE TABLE places (ID INTEGER PRIMARY KEY, province TEXT NOT NULL, city TEXT NOT NULL,
                     county TEXT NOT NULL, longitude REAL NOT NULL, latitude REAL NOT NULL);
CREATE UNIQUE INDEX places_path ON places(province, city, county);
)sql";

// Each table here except Tclass has an index on the column it is looked up by. Tclass needs none
// because ZMID is its INTEGER PRIMARY KEY and so already the rowid. JMTable has two indexes, so
// its rows can be found by CLASEID or by TITLE without a scan.
constexpr std::string_view kDream = R"sql(
CREATE TABLE Tclass (ZMID INTEGER PRIMARY KEY, ZMCLASS TEXT);
CREATE TABLE JMTable (ID INTEGER PRIMARY KEY, CLASEID TEXT, TITLE TEXT, CONENT TEXT);
CREATE INDEX jmtable_class ON JMTable(CLASEID);
CREATE INDEX jmtable_title ON JMTable(TITLE);
CREATE TABLE chenggu1 (year TEXT NOT NULL, weight REAL);
CREATE INDEX chenggu1_year ON chenggu1(year);
CREATE TABLE chenggu2 (month2 TEXT NOT NULL, weight REAL);
CREATE INDEX chenggu2_month ON chenggu2(month2);
CREATE TABLE chenggu3 (day2 TEXT NOT NULL, weight REAL);
CREATE INDEX chenggu3_day ON chenggu3(day2);
CREATE TABLE chenggu4 (time TEXT NOT NULL, weight REAL);
CREATE INDEX chenggu4_time ON chenggu4(time);
CREATE TABLE chenggu (weight TEXT NOT NULL, content TEXT, content2 TEXT);
CREATE INDEX chenggu_weight ON chenggu(weight);
CREATE TABLE shouji (num TEXT NOT NULL, title TEXT, jx TEXT, content TEXT);
CREATE INDEX shouji_num ON shouji(num);
)sql";

// jq_day indexes the expression date(SJ), which SQLite uses only when a query filters with that
// same expression, for example WHERE date(SJ) = ?; a filter on SJ itself cannot use it. For the
// ISO text SJ holds, date() gives its yyyy-MM-dd part, so every time of one day shares one key.
constexpr std::string_view kTgcode = R"sql(
CREATE TABLE hzwh (hz TEXT NOT NULL, wh TEXT);
CREATE TABLE Shishen (jiazi TEXT NOT NULL, ShiShen TEXT);
CREATE INDEX shishen_key ON Shishen(jiazi);
CREATE TABLE jiazi (jiazi TEXT NOT NULL, layin TEXT, ws TEXT);
CREATE INDEX jiazi_key ON jiazi(jiazi);
CREATE TABLE JQ (YearA INTEGER NOT NULL, JQ TEXT NOT NULL, SJ TEXT NOT NULL);
CREATE INDEX jq_year ON JQ(YearA);
CREATE INDEX jq_day ON JQ(date(SJ));
)sql";

// gz itself is left out: the search reads gz_packed, and a scan of half a
// million rows would slow every start.
constexpr RequiredTable kRequired[] = {
    {DataFile::Vudazod, "word", "zi,bh"},
    {DataFile::Vudazod, "CYZI", "zi,bh"},
    {DataFile::Vudazod, "gz_packed", "id,patterns"},
    {DataFile::Vudazod, "MZ", "zi,bh"},
    {DataFile::KelFile, "namefx", "num,nr"},
    {DataFile::KelBirth, "huangdao", "gn,yi,ji"},
    {DataFile::KelBirth, "huangdao_packed", "entry"},
    {DataFile::KelBirth, "huangdao_cycle", "tszf,nayin,cong,pzbj"},
    {DataFile::KelBirth, "jianchu", "name"},
    {DataFile::KelBirth, "shensha", "name"},
    {DataFile::KelBirth, "yiji", "name"},
    {DataFile::Dream, "Tclass", "ZMCLASS"},
    {DataFile::Dream, "JMTable", "TITLE,CONENT"},
    {DataFile::Dream, "chenggu1", "year,weight"},
    {DataFile::Dream, "chenggu2", "month2,weight"},
    {DataFile::Dream, "chenggu3", "day2,weight"},
    {DataFile::Dream, "chenggu4", "time,weight"},
    {DataFile::Dream, "chenggu", "weight,content"},
    {DataFile::Dream, "shouji", "num,jx,content"},
    {DataFile::Tgcode, "hzwh", "hz,wh"},
    {DataFile::Tgcode, "Shishen", "jiazi,ShiShen"},
    {DataFile::Tgcode, "jiazi", "jiazi,layin"},
    {DataFile::Tgcode, "JQ", "YearA,JQ,SJ"},
};

}  // namespace

// The span covers the static kRequired array, so it never dangles. Its entries follow DataFile
// order, and several tables created above (gz, readings, bad_words, CYCI and others) are not in
// it, so they need no rows to satisfy this list.
std::span<const RequiredTable> RequiredTables() { return kRequired; }

// The switch has no default, so a DataFile added later without a case is reported by compilers
// that warn on unhandled enumerators, instead of silently falling through to the empty return.
std::string_view SchemaSql(DataFile file) {
    switch (file) {
        case DataFile::Vudazod:
            return kVudazod;
        case DataFile::KelFile:
            return kKelFile;
        case DataFile::KelBirth:
            return kKelBirth;
        case DataFile::Dream:
            return kDream;
        case DataFile::Tgcode:
            return kTgcode;
    }
    // Reached only when file holds a value outside the five enumerators, for instance one cast
    // from an integer; the caller then gets an empty script.
    return {};
}

}  // namespace velmora::store
