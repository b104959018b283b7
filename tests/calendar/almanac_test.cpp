// The almanac table as built, read through the program's look-up.
#include "calendar/almanac.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>

#include "../support/built_data.h"
#include "base/errors.h"
#include "base/text.h"
#include "calendar/almanac_record.h"
#include "calendar/lunar_calendar.h"
#include "store/catalogue.h"
#include "store/connection.h"
#include "store/data_context.h"
#include "store/query.h"

namespace velmora::calendar {
namespace {

AlmanacEntry EntryOf(int y, int m, int d) {
    const std::optional<AlmanacEntry> entry =
        LookupAlmanac(testing::BuiltData(), DaySerial(y, m, d));
    if (!entry) throw std::runtime_error("no almanac row for " + FormatDate(DaySerial(y, m, d)));
    return *entry;
}

// The ten values of an entry, each followed by "|".
std::string Described(const std::optional<AlmanacEntry>& entry) {
    if (!entry) return "(no entry)";
    std::string text;
    for (std::string_view value : entry->Values()) text += std::string(value) + "|";
    return text;
}

// Days whose pillars and lunar dates are public record. Each row's other fields
// follow from the day pillar and the month by the traditional rules:
// nayin from the sixty-pair table, the officer counted from 建 on the month's
// branch, the clash on the branch six places on with the stem four places on,
// 煞 南 for 申子辰 / 北 寅午戌 / 西 亥卯未 / 东 巳酉丑, the 彭祖 sayings of stem and branch.
TEST(Almanac, PublishedDaysFieldByField) {
    struct Case {
        int y, m, d;
        const char* source;
        std::array<std::string_view, 6> want;  // nn suici tszf wuhang cong pzbj
    };
    const Case cases[] = {
        {2024,
         2,
         10,
         "Spring Festival 2024: 甲辰年正月初一, a 甲辰 day (public calendars)",
         {"甲辰(龙年)一月初一  星期六", "甲辰年 丙寅月 甲辰日", "门鸡栖房内东", "覆灯火 满执位",
          "冲狗(戊戌)煞南", "甲不开仓财物耗散 辰不哭泣必主重丧"}},
        {1949,
         10,
         1,
         "founding day of the PRC: 己丑年八月初十, a 甲子 day (public record)",
         {"己丑(牛年)八月初十  星期六", "己丑年 癸酉月 甲子日", "占门碓外东南", "海中金 平执位",
          "冲马(戊午)煞南", "甲不开仓财物耗散 子不问卜自惹祸殃"}},
        {2008,
         8,
         8,
         "Beijing Olympics opening: 戊子年七月初八, 庚申月 (after 立秋 of 8-7), 庚辰日",
         {"戊子(鼠年)七月初八  星期五", "戊子年 庚申月 庚辰日", "碓磨栖外正西", "白蜡金 成执位",
          "冲狗(甲戌)煞南", "庚不经络织机虚张 辰不哭泣必主重丧"}},
        {2000,
         1,
         1,
         "first day of 2000: 己卯年十一月廿五, 丙子月, 戊午日 (public calendars)",
         {"己卯(兔年)十一月廿五  星期六", "己卯年 丙子月 戊午日", "房床碓外正东", "天上火 破执位",
          "冲鼠(壬子)煞北", "戊不受田田主不祥 午不苫盖屋主更张"}},
        {2012,
         3,
         5,
         "惊蛰 2012 fell on 3-5: the first day of 癸卯 month; 壬辰年二月十三, 乙丑日",
         {"壬辰(龙年)二月十三  星期一", "壬辰年 癸卯月 乙丑日", "碓磨厕外东南", "海中金 开执位",
          "冲羊(己未)煞东", "乙不栽植千株不长 丑不冠带主不还乡"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const AlmanacEntry got = EntryOf(c.y, c.m, c.d);
        const auto values = got.Values();
        for (size_t i = 0; i < c.want.size(); ++i)
            EXPECT_EQ(values[i], c.want[i]) << AlmanacColumns[i];
        EXPECT_EQ(" " + std::string(got.Officer()) + "执位", c.want[3].substr(c.want[3].find(' ')));
    }
}

// The fetal god over the sixty days from 1949-10-01, a 甲子 day. The
// traditional list walks the outside directions from 东南 clockwise (five
// days on each 正 side, six on each corner, 东南 split 2 + 4 around the end of
// the cycle), then the inside of the room from 癸巳 to 戊申; the place is the
// stem's object (甲己 门, 乙庚 碓磨, 丙辛 厨灶, 丁壬 仓库, 戊癸 房床) with the
// branch's (子午 碓, 丑未 厕, 寅申 炉, 卯酉 门, 辰戌 栖, 巳亥 床).
TEST(Almanac, FetalGodOverTheSixtyDays) {
    struct Run {
        int days;
        std::string_view direction;
    };
    constexpr Run kRuns[] = {
        {2, "外东南"}, {5, "外正南"}, {6, "外西南"}, {5, "外正西"}, {6, "外西北"},
        {5, "外正北"}, {5, "房内北"}, {2, "房内中"}, {3, "房内南"}, {1, "房内西"},
        {4, "房内东"}, {1, "房内中"}, {6, "外东北"}, {5, "外正东"}, {4, "外东南"},
    };
    constexpr std::string_view kStemObjects[] = {"门", "碓磨", "厨灶", "仓库", "房床"};
    constexpr std::string_view kBranchObjects[] = {"碓", "厕", "炉", "门", "栖", "床"};
    const int first = DaySerial(1949, 10, 1);
    int cycle = 0;
    for (const Run& run : kRuns) {
        for (int n = 0; n < run.days; ++n, ++cycle) {
            const std::string pair =
                std::string(StemNames[cycle % 10]) + std::string(BranchNames[cycle % 12]);
            SCOPED_TRACE(pair);
            const std::optional<AlmanacEntry> e =
                LookupAlmanac(testing::BuiltData(), first + cycle);
            ASSERT_TRUE(e);
            ASSERT_TRUE(e->Pillars().ends_with(pair + "日")) << e->Pillars();
            ASSERT_TRUE(e->FetalGod().ends_with(run.direction)) << e->FetalGod();
            const std::string place =
                std::string(e->FetalGod().substr(0, e->FetalGod().size() - run.direction.size()));
            EXPECT_NE(place.find(kStemObjects[cycle % 5]), std::string::npos) << place;
            EXPECT_NE(place.find(kBranchObjects[cycle % 6]), std::string::npos) << place;
        }
    }
    EXPECT_EQ(cycle, 60);
    // The cycle repeats: sixty days on is the same place.
    EXPECT_EQ(EntryOf(1949, 10, 1).FetalGod(),
              LookupAlmanac(testing::BuiltData(), first + 60)->FetalGod());
}

// Days on which printed almanacs write 诸事不宜: the day of 月破 (the day
// branch clashes with the month's), and the eves of 立春 立夏 立秋 立冬 (四绝)
// and of the equinoxes and solstices (四离).
TEST(Almanac, DaysThatSuitNothing) {
    struct Case {
        int y, m, d;
        const char* why;
        const char* suits;
        const char* badSpirit;
    };
    for (const Case c : {
             Case{2000, 1, 1, "午 day in a 子 month: 月破", "求医 治病 破屋 坏垣", "月破"},
             Case{2024, 2, 3, "eve of 立春 2024-02-04: 四绝", "诸事不宜", "四绝"},
             Case{2024, 3, 19, "eve of 春分 2024-03-20: 四离", "诸事不宜", "四离"},
             Case{2024, 12, 20, "eve of 冬至 2024-12-21, also 月破: 四离 allows nothing",
                  "诸事不宜", "四离"},
         }) {
        SCOPED_TRACE(c.why);
        const AlmanacEntry e = EntryOf(c.y, c.m, c.d);
        EXPECT_EQ(e.Suits(), c.suits);
        EXPECT_EQ(e.Avoids(), "诸事不宜");
        EXPECT_NE(
            (" " + std::string(e.BadSpirits()) + " ").find(std::string(" ") + c.badSpirit + " "),
            std::string::npos)
            << e.BadSpirits();
        EXPECT_TRUE(e.AvoidsActivity("开市"));
        EXPECT_FALSE(e.SuitsActivity("开市"));
    }
    // On 月破 the few activities the day still suits are not avoided.
    EXPECT_TRUE(EntryOf(2000, 1, 1).SuitsActivity("治病"));
    EXPECT_FALSE(EntryOf(2000, 1, 1).AvoidsActivity("治病"));
    // The day after each eve is an ordinary day again.
    EXPECT_NE(EntryOf(2024, 2, 4).Avoids(), "诸事不宜");
}

TEST(Almanac, ActivitiesAreWholeWordsOfTheLists) {
    const AlmanacEntry e = EntryOf(2024, 2, 10);
    EXPECT_EQ(e.Suits(), "祭祀 祈福 开市 交易 纳财");
    EXPECT_TRUE(e.SuitsActivity("开市"));
    EXPECT_FALSE(e.AvoidsActivity("开市"));
    EXPECT_TRUE(e.AvoidsActivity("嫁娶"));
    EXPECT_FALSE(e.SuitsActivity("开"));  // part of a word is no activity
    EXPECT_FALSE(e.SuitsActivity(""));
    EXPECT_FALSE(EntryOf(2024, 2, 3).SuitsActivity("诸事不宜"));
    // The officer needs its closing word and the blank before it.
    for (const char* element : {"执位", "满执位", "覆灯火满执位", "覆灯火 满", ""}) {
        std::array<std::string_view, 10> values{};
        values[3] = element;
        const AlmanacEntry odd(values);
        EXPECT_EQ(odd.Element(), element);
        EXPECT_EQ(odd.Officer(), "") << element;
    }
}

// A virtue of the day (天德, 月德, ...) outweighs the officer and ordinary
// spirits, never a heavy one such as 月煞.
TEST(Almanac, VirtuesOutweighOrdinarySpiritsOnly) {
    // A 执 day, whose officer avoids 开市 and 出行, holding 天德 and 月德
    // (whose lists have 开市 but not 出行).
    const AlmanacEntry held = EntryOf(2024, 1, 7);
    EXPECT_EQ(held.Element(), "路旁土 执执位");
    EXPECT_NE(held.GoodSpirits().find("月德"), std::string::npos);
    EXPECT_TRUE(held.SuitsActivity("开市"));
    EXPECT_FALSE(held.AvoidsActivity("开市"));
    EXPECT_TRUE(held.AvoidsActivity("出行"));
    // 天德 and 月德 again, but 月煞 avoids 嫁娶 and 开市.
    const AlmanacEntry heavy = EntryOf(2024, 1, 17);
    EXPECT_NE(heavy.BadSpirits().find("月煞"), std::string::npos);
    for (const char* activity : {"嫁娶", "开市"}) {
        EXPECT_TRUE(heavy.AvoidsActivity(activity)) << activity;
        EXPECT_FALSE(heavy.SuitsActivity(activity)) << activity;
    }
}

// No day both suits and avoids an activity, and the 破 officer, 月破 and a
// day that avoids everything go together, over the whole table.
TEST(Almanac, ListsNeverContradictEachOther) {
    AlmanacDays days(testing::BuiltData());
    int checked = 0;
    for (int day = DaySerial(1901, 1, 1); day <= DaySerial(2100, 12, 31); ++day) {
        const std::optional<AlmanacEntry> found = days.Lookup(day);
        ASSERT_TRUE(found.has_value()) << FormatDate(day);
        const AlmanacEntry& e = *found;
        const std::string gn = FormatDate(day);
        for (const std::string& word : Split(e.Suits(), ' ')) {
            if (word == kNothingSuits) continue;
            EXPECT_TRUE(e.SuitsActivity(word)) << gn << " " << word;
            EXPECT_FALSE(e.AvoidsActivity(word)) << gn << " " << word;
        }
        const bool broken = e.Element().ends_with("破执位");
        EXPECT_EQ(broken,
                  (" " + std::string(e.BadSpirits()) + " ").find(" 月破 ") != std::string::npos)
            << gn;
        if (broken) {
            EXPECT_EQ(e.Avoids(), kNothingSuits) << gn;
        }
        // Every value of every day is filled.
        for (std::string_view value : e.Values()) EXPECT_FALSE(Trim(value).empty()) << gn;
        ++checked;
    }
    EXPECT_EQ(checked, DaySerial(2100, 12, 31) - DaySerial(1901, 1, 1) + 1);
}

// The month turns on the day of its 节 and the year on the day of 立春, with
// the days taken from the solar-term table: checked for every day of the table.
TEST(Almanac, PillarsTurnOnTheDaysOfTheTerms) {
    // 节 name -> the month branch it opens.
    const std::map<std::string, std::string, std::less<>> opens = {
        {"小寒", "丑"}, {"立春", "寅"}, {"惊蛰", "卯"}, {"清明", "辰"},
        {"立夏", "巳"}, {"芒种", "午"}, {"小暑", "未"}, {"立秋", "申"},
        {"白露", "酉"}, {"寒露", "戌"}, {"立冬", "亥"}, {"大雪", "子"}};
    std::map<std::string, std::string> termOfDay;  // yyyy-MM-dd -> 节
    store::Query jq(store::BuildConnectionString(store::DataFile::Tgcode),
                    store::Query::kDefaultTimeout);
    jq.SetSql("SELECT JQ, date(SJ) FROM JQ");
    jq.Scan([&](const store::ResultRows& row) {
        const std::string name = row.FieldAt(1, 0).AsText();
        if (opens.contains(name)) termOfDay[row.FieldAt(1, 1).AsText()] = name;
    });

    AlmanacDays days(testing::BuiltData());
    std::string previous;
    int turns = 0, yearTurns = 0;
    for (int day = DaySerial(1901, 1, 1); day <= DaySerial(2100, 12, 31); ++day) {
        const std::string gn = FormatDate(day);
        const std::optional<AlmanacEntry> entry = days.Lookup(day);
        ASSERT_TRUE(entry.has_value()) << gn;
        const std::string suici(entry->Pillars());
        // "甲辰年 丙寅月 甲辰日": the year pillar is bytes 0..5, the month branch bytes 13..15.
        const std::string year = suici.substr(0, 6), monthBranch = suici.substr(13, 3);
        const auto term = termOfDay.find(gn);
        if (!previous.empty()) {
            const bool monthTurned = previous.substr(13, 3) != monthBranch;
            const bool yearTurned = previous.substr(0, 6) != year;
            EXPECT_EQ(monthTurned, term != termOfDay.end()) << gn << " " << suici;
            EXPECT_EQ(yearTurned, term != termOfDay.end() && term->second == "立春")
                << gn << " " << suici;
            turns += monthTurned;
            yearTurns += yearTurned;
        }
        if (term != termOfDay.end()) {
            EXPECT_EQ(monthBranch, opens.at(term->second)) << gn;
        }
        previous = suici;
    }
    EXPECT_EQ(turns, 200 * 12);
    EXPECT_EQ(yearTurns, 200);
}

TEST(Almanac, EveryDayOf1901To2100IsPresentOnce) {
    store::Query q(store::BuildConnectionString(store::DataFile::KelBirth),
                   store::Query::kDefaultTimeout);
    q.SetSql(
        "SELECT count(*), count(DISTINCT gn), min(gn), max(gn), sum(date(gn) IS gn) FROM huangdao");
    q.Open();
    const long long days = DaySerial(2100, 12, 31) - DaySerial(1901, 1, 1) + 1;
    EXPECT_EQ(q.FieldAt(0).AsInteger(), days);
    EXPECT_EQ(q.FieldAt(1).AsInteger(), days);
    EXPECT_EQ(q.FieldAt(2).AsText(), "1901-01-01");
    EXPECT_EQ(q.FieldAt(3).AsText(), "2100-12-31");
    EXPECT_EQ(q.FieldAt(4).AsInteger(), days);  // every key is a real ISO date
    // Each row sits at its day's serial number, the key the look-up uses.
    q.SetSql(
        "SELECT count(*) FROM huangdao "
        "WHERE rowid = CAST(julianday(gn) - julianday('1899-12-30') AS INTEGER)");
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsInteger(), days);
    // Every column of every row is filled.
    q.SetSql(
        "SELECT count(*) FROM huangdao WHERE '' IN (trim(nn), trim(suici), trim(tszf), "
        "trim(wuhang), trim(cong), trim(pzbj), trim(jsyq), trim(yi), trim(xsyq), trim(ji))");
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsInteger(), 0);
    // Every day has its packed record under the same key, and no other key has one.
    q.SetSql(
        "SELECT (SELECT count(*) FROM huangdao_packed), "
        "(SELECT count(*) FROM huangdao_packed JOIN huangdao ON huangdao.rowid = id)");
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsInteger(), days);
    EXPECT_EQ(q.FieldAt(1).AsInteger(), days);
    // The sixty days of the cycle each have their texts.
    q.SetSql(
        "SELECT count(*), min(ID), max(ID) FROM huangdao_cycle "
        "WHERE '' NOT IN (trim(tszf), trim(nayin), trim(cong), trim(pzbj))");
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsInteger(), 60);
    EXPECT_EQ(q.FieldAt(1).AsInteger(), 1);
    EXPECT_EQ(q.FieldAt(2).AsInteger(), 60);
}

// The look-ups read the packed records; huangdao keeps the texts as written.
// Every day of the built table, looked up alone and in a run, gives its row's
// ten columns exactly, so no text is lost or changed by the packing (a
// name written twice in a rule table, a list that reads "无" or "诸事不宜",
// the last day of a block).
TEST(Almanac, PackedRecordsGiveTheTextsOfHuangdao) {
    store::Query q(store::BuildConnectionString(store::DataFile::KelBirth),
                   store::Query::kDefaultTimeout);
    q.SetSql(
        "SELECT rowid, nn, suici, tszf, wuhang, cong, pzbj, jsyq, yi, xsyq, ji FROM huangdao "
        "ORDER BY rowid");
    AlmanacDays run(testing::BuiltData());
    store::Query alone(testing::BuiltData(), store::DataFile::KelBirth,
                       store::Query::kDefaultTimeout);
    int checked = 0, mismatched = 0;
    q.ReadRows([&](const store::StatementRow& row) {
        const int day = static_cast<int>(row.Integer(0));
        std::string want;
        for (int column = 1; column <= 10; ++column) want += std::string(row.Text(column)) + "|";
        const std::string inRun = Described(run.Lookup(day));
        // Every 97th day alone as well: a day alone goes through the kept handle.
        const std::string byItself = day % 97 == 0 ? Described(LookupAlmanac(alone, day)) : want;
        if (inRun != want || byItself != want) {
            if (++mismatched <= 5)
                ADD_FAILURE() << FormatDate(day) << "\n huangdao: " << want
                              << "\n in a run: " << inRun << "\n alone:    " << byItself;
        }
        ++checked;
        return true;
    });
    EXPECT_EQ(mismatched, 0);
    EXPECT_EQ(checked, DaySerial(2100, 12, 31) - DaySerial(1901, 1, 1) + 1);
}

TEST(Almanac, LookupOutsideTheTableAndOnAMissingFile) {
    EXPECT_FALSE(LookupAlmanac(testing::BuiltData(), DaySerial(1900, 12, 31)).has_value());
    EXPECT_FALSE(LookupAlmanac(testing::BuiltData(), DaySerial(2101, 1, 1)).has_value());
    EXPECT_TRUE(LookupAlmanac(testing::BuiltData(), DaySerial(1901, 1, 1)).has_value());
    EXPECT_TRUE(LookupAlmanac(testing::BuiltData(), DaySerial(2100, 12, 31)).has_value());
    // A time of day does not matter.
    EXPECT_EQ(LookupAlmanac(testing::BuiltData(), DaySerial(2024, 2, 10) + 0.75)->Pillars(),
              "甲辰年 丙寅月 甲辰日");

    store::Query missing("/nonexistent/KelBirth.db", store::Query::kDefaultTimeout);
    EXPECT_THROW(LookupAlmanac(missing, DaySerial(2024, 2, 10)), DatabaseError);
}

// A data folder whose KelBirth.db holds the built days of 2024-02-01 ..
// 2024-03-31: their packed records, and their rows of huangdao, not every
// one at its day's serial number (the first twenty days far away, the next
// twenty swapped in pairs, the last twenty in place). The look-ups read the
// packed records only, so the rows' keys change nothing.
class OddlyKeyedAlmanac {
  public:
    static constexpr int kDays = 60;
    // `extraSql` runs on the fixture after it is filled.
    explicit OddlyKeyedAlmanac(const std::string& extraSql = "")
        : folder_(std::filesystem::temp_directory_path() /
                  ("velmora_almanac_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        sqlite3* db = nullptr;
        if (sqlite3_open((folder_ / "KelBirth.db").c_str(), &db) != SQLITE_OK)
            throw std::runtime_error("cannot create the fixture database");
        std::string sql = std::string(store::SchemaSql(store::DataFile::KelBirth)) +
                          "ATTACH DATABASE '" +
                          store::BuildConnectionString(store::DataFile::KelBirth) +
                          "' AS built; BEGIN;";  // one commit, not one a row
        for (int i = 0; i < kDays; ++i) {
            const int key = i < 20   ? First() + i + 100000
                            : i < 40 ? First() + (i ^ 1)
                                     : First() + i;
            sql +=
                "INSERT INTO huangdao (rowid, gn, nn, suici, tszf, wuhang, cong, pzbj, jsyq, "
                "yi, xsyq, ji, yuejian, jieqian) SELECT " +
                std::to_string(key) +
                ", gn, nn, suici, tszf, wuhang, cong, pzbj, jsyq, yi, xsyq, ji, yuejian, "
                "jieqian FROM built.huangdao WHERE gn = '" +
                FormatDate(First() + i) + "';";
        }
        // The packed records, each at its day's serial, as the builder writes them.
        sql +=
            "INSERT INTO huangdao_packed SELECT id, entry FROM built.huangdao_packed WHERE id "
            "BETWEEN " +
            std::to_string(First()) + " AND " + std::to_string(First() + kDays - 1) + ";";
        // The texts the records refer to.
        for (const char* table : {"yiji", "jianchu", "shensha", "huangdao_cycle"})
            sql += "INSERT INTO " + std::string(table) + " SELECT * FROM built." + table + ";";
        sql += extraSql + ";COMMIT;";
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        sqlite3_free(error);
        sqlite3_close(db);
        if (rc != SQLITE_OK) throw std::runtime_error("cannot fill the fixture database");
        data_ = std::make_unique<store::DataContext>(folder_.string());
    }
    ~OddlyKeyedAlmanac() {
        data_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    static int First() { return DaySerial(2024, 2, 1); }
    store::DataContext& Data() { return *data_; }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<store::DataContext> data_;
};

// AlmanacDays gives, day by day, what a look-up of the day alone gives: in
// runs that cross its blocks and the table's ends, on days asked again or
// out of order, and on a file whose rows do not all sit at their serials.
TEST(AlmanacDays, GivesWhatALookupGivesInAnyOrder) {
    std::vector<int> days;
    for (int d = DaySerial(2024, 1, 20); d <= DaySerial(2024, 4, 10); ++d) days.push_back(d);
    for (int d = DaySerial(2100, 12, 20); d <= DaySerial(2101, 1, 3); ++d) days.push_back(d);
    for (int d = DaySerial(1900, 12, 25); d <= DaySerial(1901, 1, 5); ++d) days.push_back(d);
    for (int d : {DaySerial(2024, 2, 10), DaySerial(2024, 2, 10), DaySerial(2024, 2, 9),
                  DaySerial(2024, 3, 30), DaySerial(2024, 2, 2), DaySerial(2024, 2, 3)})
        days.push_back(d);

    OddlyKeyedAlmanac odd;
    AlmanacDays built(testing::BuiltData());
    AlmanacDays oddly(odd.Data());
    store::Query oddQuery(odd.Data(), store::DataFile::KelBirth, store::Query::kDefaultTimeout);
    int found = 0;
    for (int day : days) {
        const std::optional<AlmanacEntry> alone = LookupAlmanac(testing::BuiltData(), day);
        found += alone.has_value();
        EXPECT_EQ(Described(built.Lookup(day)), Described(alone)) << FormatDate(day);
        const bool held = day >= OddlyKeyedAlmanac::First() &&
                          day < OddlyKeyedAlmanac::First() + OddlyKeyedAlmanac::kDays;
        const std::string expected = held ? Described(alone) : Described(std::nullopt);
        EXPECT_EQ(Described(oddly.Lookup(day)), expected) << "oddly keyed " << FormatDate(day);
        EXPECT_EQ(Described(LookupAlmanac(oddQuery, day)), expected)
            << "oddly keyed alone " << FormatDate(day);
    }
    EXPECT_EQ(found, static_cast<int>(days.size()) - 3 - 7);  // 2101-1-1..3, 1900-12-25..31
}

// A damaged record is an error naming the file and the day, for a day
// looked up alone and for a day read ahead in a run; so is a cycle table
// that has lost a day. The days around a damaged one still read.
TEST(Almanac, DamagedRecordsAreErrors) {
    // A day whose row of huangdao is far from its serial: the record is what is read.
    const int day = OddlyKeyedAlmanac::First() + 5;
    const std::string where = "WHERE id = " + std::to_string(day);
    const std::string otherDay =
        "(SELECT entry FROM huangdao_packed WHERE id = " + std::to_string(day + 1) + ")";
    struct Case {
        const char* what;
        std::string sql;
        const char* message;
    };
    const std::string update = "UPDATE huangdao_packed SET entry = ";
    const Case cases[] = {
        {"cut short", update + "substr(entry, 1, 12) " + where, "黄历记录已损坏"},
        {"a byte too many", update + "entry || x'00' " + where, "黄历记录已损坏"},
        {"a place past the cycle",
         update + "substr(entry, 1, 6) || x'3C' || substr(entry, 8) " + where, "黄历记录已损坏"},
        {"an officer no row holds",
         update + "substr(entry, 1, 7) || x'00' || substr(entry, 9) " + where, "黄历记录已损坏"},
        {"an activity no row holds",
         update + "substr(entry, 1, length(entry) - 1) || x'FE' " + where, "黄历记录已损坏"},
        {"the record of another day", update + otherDay + " " + where, "黄历记录已损坏"},
        {"a day of the cycle lost", "DELETE FROM huangdao_cycle WHERE ID = 7",
         "数据表huangdao_cycle不全"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OddlyKeyedAlmanac odd(c.sql);
        auto expectError = [&](auto lookup) {
            try {
                lookup();
                ADD_FAILURE() << "no error";
            } catch (const DatabaseError& e) {
                const std::string text = e.what();
                EXPECT_NE(text.find("KelBirth.db"), std::string::npos) << text;
                EXPECT_NE(text.find(c.message), std::string::npos) << text;
            }
        };
        expectError([&] { LookupAlmanac(odd.Data(), day); });
        AlmanacDays days(odd.Data());
        if (c.sql.starts_with("DELETE")) {
            expectError([&] { days.Lookup(day); });
            continue;
        }
        // The day before starts a run that reads the damaged day ahead.
        EXPECT_TRUE(days.Lookup(day - 2).has_value());
        EXPECT_TRUE(days.Lookup(day - 1).has_value());
        expectError([&] { days.Lookup(day); });
        EXPECT_TRUE(LookupAlmanac(odd.Data(), day + 1).has_value());
    }
}

// The record keeps only what fits its bytes; a record of every kind of list
// reads back as written.
TEST(AlmanacRecord, EncodesWhatFitsAndReadsItBack) {
    AlmanacTexts texts;
    texts.activities = {"", "祭祀", "祈福"};
    texts.spirits = {"", "天德", "月破"};
    texts.officers = {"", "建"};
    for (auto& day : texts.cycle) day = {"占门碓外东南", "海中金", "冲马(戊午)煞南", "甲不开仓"};
    AlmanacRecord record;
    record.serial = DaySerial(1949, 10, 1);
    record.yearPillar = 25;  // 己丑
    record.monthPillar = 9;  // 癸酉
    record.dayPillar = 0;    // 甲子
    record.officer = 1;
    record.overview = "己丑(牛年)八月初十  星期六";
    record.lists = {std::vector<int>{1, 2}, std::vector<int>{}, std::vector<int>{2}, std::nullopt};
    AlmanacEntry entry;
    ASSERT_TRUE(DecodeAlmanacRecord(EncodeAlmanacRecord(record), texts, entry));
    EXPECT_EQ(Described(entry),
              "己丑(牛年)八月初十  星期六|己丑年 癸酉月 甲子日|占门碓外东南|"
              "海中金 建执位|冲马(戊午)煞南|甲不开仓|天德 月破|无|月破|诸事不宜|");
    EXPECT_EQ(AlmanacRecordSerial(EncodeAlmanacRecord(record)), record.serial);

    struct Case {
        const char* what;
        void (*change)(AlmanacRecord&);
    };
    const Case tooBig[] = {
        {"place 60", [](AlmanacRecord& r) { r.monthPillar = 60; }},
        {"officer 255", [](AlmanacRecord& r) { r.officer = 255; }},
        {"ID 255", [](AlmanacRecord& r) { r.lists[0] = std::vector<int>{255}; }},
        {"nn of 256 bytes", [](AlmanacRecord& r) { r.overview = std::string(256, 'x'); }},
    };
    for (const Case& c : tooBig) {
        AlmanacRecord changed = record;
        c.change(changed);
        EXPECT_THROW(EncodeAlmanacRecord(changed), std::invalid_argument) << c.what;
    }
}

TEST(Almanac, NineteenLinesWithTheDateAsEntered) {
    const AlmanacEntry e = EntryOf(2012, 3, 5);
    VectorSink sink;
    sink.lines = {"old text"};
    WriteAlmanacEntry("2012-3-5", e, sink);
    ASSERT_EQ(sink.lines.size(), 19u);
    EXPECT_EQ(sink.lines[0], "当日统览:2012-3-5  壬辰(龙年)二月十三  星期一");
    EXPECT_EQ(AlmanacHeadline("2012-3-5", e), "2012-3-5  壬辰(龙年)二月十三  星期一");
    EXPECT_EQ(sink.lines[2], "岁次:壬辰年 癸卯月 乙丑日");
    EXPECT_EQ(sink.lines[4], "每日胎神占方:碓磨厕外东南");
    EXPECT_EQ(sink.lines[6], "五行:海中金 开执位");
    EXPECT_EQ(sink.lines[8], "冲:冲羊(己未)煞东");
    EXPECT_EQ(sink.lines[10], "彭祖百忌:乙不栽植千株不长 丑不冠带主不还乡");
    EXPECT_EQ(sink.lines[12], "吉神宜趋:" + std::string(e.GoodSpirits()));
    EXPECT_EQ(sink.lines[14], "宜:" + std::string(e.Suits()));
    EXPECT_EQ(sink.lines[16], "凶神宜忌:" + std::string(e.BadSpirits()));
    EXPECT_EQ(sink.lines[18], "忌:" + std::string(e.Avoids()));
    for (size_t i = 1; i < 19; i += 2) EXPECT_EQ(sink.lines[i], "") << "line " << i + 1;
}

}  // namespace
}  // namespace velmora::calendar

namespace velmora::calendar {
namespace {

VectorSink WhyOf(int y, int m, int d, const AlmanacEntry& entry) {
    store::Query query(store::BuildConnectionString(store::DataFile::KelBirth),
                       store::Query::kDefaultTimeout);
    VectorSink sink;
    WriteAlmanacWhy(ExplainAlmanacDay(query, DaySerial(y, m, d), entry), sink);
    return sink;
}

bool HasLineStarting(const VectorSink& sink, const std::string& start) {
    return std::ranges::any_of(sink.lines,
                               [&](const std::string& l) { return l.starts_with(start); });
}

// Every 宜 and 忌 item of a day has its line naming who brings it: an
// ordinary day, a day a virtue rescues items on, and a day of 月破.
TEST(AlmanacWhy, EveryItemOfThreeDaysIsExplained) {
    for (const auto [y, m, d] :
         {std::array{2024, 2, 10}, std::array{2012, 3, 5}, std::array{2000, 1, 1}}) {
        SCOPED_TRACE(std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d));
        const AlmanacEntry e = EntryOf(y, m, d);
        const VectorSink why = WhyOf(y, m, d, e);
        EXPECT_TRUE(HasLineStarting(why, "值日：" + std::string(e.Officer()) + "日；"));
        for (const std::string& item : Split(e.Suits(), ' ')) {
            if (item != "诸事不宜") {
                EXPECT_TRUE(HasLineStarting(why, "宜 " + item + "：")) << item;
            }
        }
        for (const std::string& item : Split(e.Avoids(), ' ')) {
            if (item != "无") {
                EXPECT_TRUE(HasLineStarting(why, "忌 " + item + "：")) << item;
            }
        }
    }
    // 2012-3-5, an 开 day: 勾陈 takes 嫁娶 away although the officer suits it.
    EXPECT_TRUE(HasLineStarting(WhyOf(2012, 3, 5, EntryOf(2012, 3, 5)),
                                "忌 嫁娶：勾陈 忌之；开日 虽宜，宜忌相逢从忌"));
    // 2000-1-1, 月破: what the officer's spirits suit is taken away by the rule.
    const VectorSink broken = WhyOf(2000, 1, 1, EntryOf(2000, 1, 1));
    EXPECT_TRUE(HasLineStarting(broken, "忌 诸事不宜：逢月破"));
    EXPECT_TRUE(HasLineStarting(broken, "宜 治病：月破所许"));
    EXPECT_TRUE(HasLineStarting(broken, "不取 祭祀：司命 宜之，但逢月破"));
}

// A day whose virtue outweighs an ordinary avoider says so, and over many
// days the judgement from the stored rules gives the stored lists (it raises
// otherwise).
TEST(AlmanacWhy, VirtuesAndAgreementWithTheTable) {
    int rescued = 0;
    store::Query query(store::BuildConnectionString(store::DataFile::KelBirth),
                       store::Query::kDefaultTimeout);
    for (int day = DaySerial(1901, 1, 1); day <= DaySerial(2100, 12, 31); day += 97) {
        const std::optional<AlmanacEntry> entry = LookupAlmanac(query, day);
        ASSERT_TRUE(entry);
        const AlmanacVerdict verdict = ExplainAlmanacDay(query, day, *entry);
        EXPECT_EQ(verdict.suits, entry->Suits());
        for (const ActivityWhy& a : verdict.why) {
            if (a.outcome == ActivityWhy::Outcome::VirtueWins) {
                ++rescued;
                EXPECT_FALSE(verdict.virtues.empty());
                EXPECT_FALSE(a.avoidedBy.empty());
            }
            EXPECT_FALSE(a.suitedBy.empty() && a.avoidedBy.empty() &&
                         a.outcome != ActivityWhy::Outcome::KeptOnWholeDay)
                << a.activity;
        }
    }
    EXPECT_GT(rescued, 0);
}

TEST(AlmanacWhy, ADayTheTableLacksIsAnError) {
    store::Query query(store::BuildConnectionString(store::DataFile::KelBirth),
                       store::Query::kDefaultTimeout);
    EXPECT_THROW(ExplainAlmanacDay(query, DaySerial(2101, 1, 1), EntryOf(2024, 2, 10)),
                 DatabaseError);
    // A stored list the rules do not give is refused, not explained.
    const AlmanacEntry stored = EntryOf(2024, 2, 10);
    std::array<std::string_view, 10> values = stored.Values();
    const std::string suits = std::string(values[7]) + " 嫁娶";
    values[7] = suits;
    const AlmanacEntry changed(values);
    EXPECT_THROW(ExplainAlmanacDay(query, DaySerial(2024, 2, 10), changed), DatabaseError);
}

}  // namespace
}  // namespace velmora::calendar
