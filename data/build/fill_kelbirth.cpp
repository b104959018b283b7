// KelBirth.db: the almanac (huangdao), one row for every day of 1901..2100,
// computed from the rule tables and the solar-term instants; and the
// birthplaces (places) with their coordinates.

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "almanac_rules.h"
#include "base/dates.h"
#include "base/text.h"
#include "builder.h"
#include "calendar/almanac.h"
#include "calendar/almanac_record.h"
#include "calendar/lunar_calendar.h"
#include "solar_terms.h"

namespace velmora::databuild {
namespace {

constexpr int kFirstYear = 1901;
constexpr int kLastYear = 2100;

constexpr std::array<std::string_view, 7> kWeekdays = {"星期日", "星期一", "星期二", "星期三",
                                                       "星期四", "星期五", "星期六"};
// The direction of the day's 煞 by the branch's three-harmony group: 申子辰
// south, 寅午戌 north, 亥卯未 west, 巳酉丑 east (indexed by branch % 4).
constexpr std::array<std::string_view, 4> kShaByGroup = {"南", "东", "北", "西"};

// 1899-12-30 (day 0) was a 壬申 day, position 8 of the sixty-day cycle.
constexpr int CyclePosition(int day) { return ((day + 8) % 60 + 60) % 60; }
static_assert(CyclePosition(18172) == 0, "1949-10-01 is a 甲子 day");

// The day a solar term falls on, in China Standard Time.
int TermDay(int year, int term) {
    return static_cast<int>(std::floor(SolarTermInstantCst(year, term)));
}

// From its first day on, a pillar month has this branch and belongs to this
// year of the cycle (counted from 立春).
struct MonthStart {
    int day;
    int branch;
    int year;
};

// The place in the sixty-day cycle of a stem and branch of equal parity.
constexpr int CycleOf(int stem, int branch) { return (6 * stem - 5 * branch + 60) % 60; }
static_assert(CycleOf(0, 0) == 0 && CycleOf(9, 11) == 59 && CycleOf(0, 4) == 40,
              "甲子 0, 癸亥 59, 甲辰 40");

std::string Pillar(int stem, int branch) {
    return std::string(calendar::StemNames[stem]) + std::string(calendar::BranchNames[branch]);
}

}  // namespace

void FillKelBirth(BuildContext& context) {
    const calendar::AlmanacRuleRows ruleRows = ReadAlmanacRuleRows(context.sources);
    const calendar::AlmanacRules rules(ruleRows, "data/sources");
    const AlmanacSayings sayings(context.sources);
    // The rule rows go into the database as they stand, so the program can
    // judge a day again and say where its 宜 and 忌 come from.
    {
        Inserter activities(*context.kelbirth, "yiji", {"ID", "name", "meaning"});
        for (const auto& r : ruleRows.activities)
            activities.Row({static_cast<long long>(activities.Count() + 1), r.at(0),
                            r.size() > 1 ? r[1] : std::string()});
        Inserter officers(*context.kelbirth, "jianchu", {"ID", "name", "yi", "ji"});
        for (const auto& r : ruleRows.officers)
            officers.Row({static_cast<long long>(officers.Count() + 1), r.at(0), r.at(1), r.at(2)});
        Inserter spirits(*context.kelbirth, "shensha",
                         {"ID", "name", "kind", "weight", "basis", "positions", "yi", "ji"});
        for (const auto& r : ruleRows.spirits)
            spirits.Row({static_cast<long long>(spirits.Count() + 1), r.at(0), r.at(1), r.at(2),
                         r.at(3), r.at(4), r.at(5), r.at(6)});
    }
    const auto nayin = ReadTsv(context.sources / "nayin.tsv");
    if (nayin.size() != 30 ||
        std::ranges::any_of(nayin, [](const auto& r) { return r.size() < 3; }))
        throw std::runtime_error("nayin.tsv: expected 30 lines of two pairs and their nayin");

    // Every 节 opens a month (小寒 丑, 立春 寅 and the year, ..., 大雪 子); the
    // day before each term's day is kept for the spirits counted from it.
    std::vector<MonthStart> starts;
    std::vector<std::pair<int, int>> termEves;  // (day, term)
    for (int year = kFirstYear - 1; year <= kLastYear + 1; ++year) {
        for (int term = 0; term < 24; ++term) {
            const int day = TermDay(year, term);
            termEves.emplace_back(day - 1, term);
            if (term % 2 == 0)
                starts.push_back({day, (term / 2 + 1) % 12, term == 0 ? year - 1 : year});
        }
    }
    std::ranges::sort(starts, {}, &MonthStart::day);
    std::ranges::sort(termEves);

    const int first = DaySerial(kFirstYear, 1, 1);
    const int last = DaySerial(kLastYear, 12, 31);
    auto month = std::ranges::upper_bound(starts, first, {}, &MonthStart::day) - 1;
    auto eve = std::ranges::lower_bound(termEves, std::pair{first, -1});

    // The texts the records refer to, as the look-ups read them back, to
    // check every record against the day's texts before it is written.
    calendar::AlmanacTexts texts;
    auto namesOf = [](const std::vector<std::vector<std::string>>& ruleRows) {
        std::vector<std::string> names(1);  // IDs start at 1
        for (const auto& r : ruleRows) names.push_back(r.at(0));
        return names;
    };
    texts.activities = namesOf(ruleRows.activities);
    texts.spirits = namesOf(ruleRows.spirits);
    texts.officers = namesOf(ruleRows.officers);
    for (int cycle = 0; cycle < 60; ++cycle) {
        const int branch = cycle % 12;
        const int clashBranch = (branch + 6) % 12;
        texts.cycle[static_cast<size_t>(cycle)] = {
            sayings.FetalGod(cycle), nayin[cycle / 2][2],
            "冲" + std::string(calendar::ZodiacNames[clashBranch]) + "(" +
                Pillar((cycle % 10 + 4) % 10, clashBranch) + ")煞" +
                std::string(kShaByGroup[branch % 4]),
            sayings.PengzuSayings(cycle % 10, branch)};
    }
    // The texts of the sixty days of the cycle, which the records refer to.
    {
        Inserter cycleDays(*context.kelbirth, "huangdao_cycle",
                           {"ID", "tszf", "nayin", "cong", "pzbj"});
        for (int cycle = 0; cycle < 60; ++cycle) {
            const calendar::AlmanacTexts::CycleDay& day = texts.cycle[static_cast<size_t>(cycle)];
            cycleDays.Row({static_cast<long long>(cycle + 1), day.fetalGod, day.nayin, day.clash,
                           day.pengzu});
        }
    }

    // The IDs of the rule rows as written above, by name; a name the rows hold
    // twice (two 天德 spirits) goes by its first row, which reads the same.
    auto idsByName = [](const std::vector<std::vector<std::string>>& ruleRows) {
        std::map<std::string, int, std::less<>> ids;
        for (size_t i = 0; i < ruleRows.size(); ++i)
            ids.emplace(ruleRows[i].at(0), static_cast<int>(i) + 1);
        return ids;
    };
    const auto activityIds = idsByName(ruleRows.activities);
    const auto spiritIds = idsByName(ruleRows.spirits);
    const auto officerIds = idsByName(ruleRows.officers);
    auto idOf = [](const std::map<std::string, int, std::less<>>& ids, std::string_view name) {
        const auto found = ids.find(name);
        if (found == ids.end())
            throw std::runtime_error("almanac: " + std::string(name) + " is in no rule table");
        return found->second;
    };
    auto listOf = [&](const std::map<std::string, int, std::less<>>& ids,
                      const std::string& words) -> std::optional<std::vector<int>> {
        if (words == calendar::kNothingSuits) return std::nullopt;
        std::vector<int> list;
        if (words == calendar::kNoneWord) return list;
        for (const std::string& word : Split(words, ' '))
            if (!word.empty()) list.push_back(idOf(ids, word));
        return list;
    };

    // Each row's rowid is its day's serial number. huangdao keeps the day's
    // texts as written; the look-ups read the records of huangdao_packed,
    // written after it so that its pages lie together in the file.
    std::vector<std::string> records;
    records.reserve(static_cast<size_t>(last - first + 1));
    {
        Inserter rows(*context.kelbirth, "huangdao",
                      {"rowid", "gn", "nn", "suici", "tszf", "wuhang", "cong", "pzbj", "jsyq", "yi",
                       "xsyq", "ji", "yuejian", "jieqian"});
        for (int day = first; day <= last; ++day) {
            while ((month + 1)->day <= day) ++month;
            while (eve->first < day) ++eve;
            const int cycle = CyclePosition(day);
            const int stem = cycle % 10, branch = cycle % 12;
            const int yearStem = ((month->year - 4) % 10 + 10) % 10;
            const int yearBranch = ((month->year - 4) % 12 + 12) % 12;
            // The 寅 month of a 甲 or 己 year is 丙寅, of an 乙 or 庚 year 戊寅, ...
            const int monthStem = (yearStem % 5 * 2 + 2 + (month->branch + 10) % 12) % 10;

            const calendar::AlmanacDay facts{stem, branch, month->branch,
                                             eve->first == day ? eve->second : -1};
            const calendar::AlmanacVerdict verdict = rules.Judge(facts);

            const int clashBranch = (branch + 6) % 12;
            const std::string overview = calendar::LunarText(calendar::SolarToLunar(day)) + "  " +
                                         std::string(kWeekdays[(day + 6) % 7]);
            const std::string pillars = Pillar(yearStem, yearBranch) + "年 " +
                                        Pillar(monthStem, month->branch) + "月 " +
                                        Pillar(stem, branch) + "日";
            const std::string element = nayin[cycle / 2][2] + " " + verdict.officer + "执位";
            const std::string cong = "冲" + std::string(calendar::ZodiacNames[clashBranch]) + "(" +
                                     Pillar((stem + 4) % 10, clashBranch) + ")煞" +
                                     std::string(kShaByGroup[branch % 4]);
            const std::string& fetalGod = sayings.FetalGod(cycle);
            const std::string pengzu = sayings.PengzuSayings(stem, branch);
            const std::array<std::string_view, 10> values = {overview,
                                                             pillars,
                                                             fetalGod,
                                                             element,
                                                             cong,
                                                             pengzu,
                                                             verdict.goodSpirits,
                                                             verdict.suits,
                                                             verdict.badSpirits,
                                                             verdict.avoids};
            rows.Row({static_cast<long long>(day), FormatDate(day), overview, pillars, fetalGod,
                      element, cong, pengzu, verdict.goodSpirits, verdict.suits, verdict.badSpirits,
                      verdict.avoids, static_cast<long long>(facts.monthBranch),
                      facts.termTomorrow < 0
                          ? store::Param{}
                          : store::Param{static_cast<long long>(facts.termTomorrow)}});

            calendar::AlmanacRecord record;
            record.serial = day;
            record.yearPillar = CycleOf(yearStem, yearBranch);
            record.monthPillar = CycleOf(monthStem, month->branch);
            record.dayPillar = cycle;
            record.officer = idOf(officerIds, verdict.officer);
            record.overview = overview;
            record.lists = {
                listOf(spiritIds, verdict.goodSpirits), listOf(activityIds, verdict.suits),
                listOf(spiritIds, verdict.badSpirits), listOf(activityIds, verdict.avoids)};
            std::string entry = calendar::EncodeAlmanacRecord(record);
            // The record must read back as the row's ten texts.
            calendar::AlmanacEntry decoded;
            if (!calendar::DecodeAlmanacRecord(entry, texts, decoded) || decoded.Values() != values)
                throw std::runtime_error("almanac: the record of " + FormatDate(day) +
                                         " does not read back as the day's texts");
            records.push_back(std::move(entry));
        }
    }

    sqlite3* db = context.kelbirth->Handle();
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO huangdao_packed (id, entry) VALUES (?, ?)", -1, &insert,
                           nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot prepare the almanac records: ") +
                                 sqlite3_errmsg(db));
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalize(insert, sqlite3_finalize);
    for (int day = first; day <= last; ++day) {
        const std::string& entry = records[static_cast<size_t>(day - first)];
        sqlite3_reset(insert);
        sqlite3_bind_int64(insert, 1, day);
        sqlite3_bind_blob(insert, 2, entry.data(), static_cast<int>(entry.size()), SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE)
            throw std::runtime_error(std::string("almanac record insert failed: ") +
                                     sqlite3_errmsg(db));
    }
}

void FillPlaces(BuildContext& context) {
    const std::filesystem::path path = context.sources / "cn_place_coordinates.csv";
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    Inserter rows(*context.kelbirth, "places",
                  {"province", "city", "county", "longitude", "latitude"});
    std::set<std::string> seen;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        if (++lineNo == 1 || Trim(line).empty()) continue;  // the header
        const std::vector<std::string> f = Split(Trim(line), ',');
        const auto longitude = f.size() == 5 ? ParseDecimal(f[3]) : std::nullopt;
        const auto latitude = f.size() == 5 ? ParseDecimal(f[4]) : std::nullopt;
        if (!longitude || !latitude || *longitude < -180 || *longitude > 180)
            throw std::runtime_error(path.string() + ":" + std::to_string(lineNo) +
                                     ": expected province,city,county,longitude,latitude");
        // The source lists a few paths twice (two 矿区 of 大同市); the first counts.
        if (!seen.insert(f[0] + "/" + f[1] + "/" + f[2]).second) continue;
        rows.Row({f[0], f[1], f[2], *longitude, *latitude});
    }
    if (rows.Count() < 3000)
        throw std::runtime_error(path.string() + ": expected about 3,180 places");
}

}  // namespace velmora::databuild
