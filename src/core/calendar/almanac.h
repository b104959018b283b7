#pragma once
// The almanac (黄历) of one day: the typed entry of a day of KelBirth.db (the
// ten texts of its row in `huangdao`, read from the day's packed record in
// `huangdao_packed`, see calendar/almanac_record.h), its look-up by date (the
// day's serial number), and the nineteen lines in which the almanac page
// shows it. The entries themselves are computed once by
// velmora-databuild from the rule tables under data/sources/; nothing here
// computes an almanac.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/dates.h"
#include "base/report_sink.h"
#include "calendar/almanac_rules.h"

namespace velmora::store {
class Query;
class ResultRows;
class DataContext;
}  // namespace velmora::store

namespace velmora::calendar {

// The names of a day's ten values (their columns in `huangdao`), in the order
// the page and the command line show them.
inline constexpr std::array<std::string_view, 10> AlmanacColumns = {
    "nn", "suici", "tszf", "wuhang", "cong", "pzbj", "jsyq", "yi", "xsyq", "ji"};

// What `yi` says on a day that suits nothing, and `ji` on a day that avoids everything.
inline constexpr std::string_view kNothingSuits = "诸事不宜";

struct AlmanacTexts;

// One day's entry, every value trimmed. The ten values are kept one after
// another in one text, so an entry costs one allocation.
class AlmanacEntry {
  public:
    AlmanacEntry() = default;
    // The ten values in the order of AlmanacColumns.
    explicit AlmanacEntry(const std::array<std::string_view, 10>& values);

    std::string_view Overview() const { return Value(0); }  // nn: lunar date, two blanks, weekday
    std::string_view Pillars() const { return Value(1); }  // suici: "甲辰年 丙寅月 甲辰日"
    std::string_view FetalGod() const { return Value(2); }  // tszf: "门鸡栖房内东"
    std::string_view Element() const { return Value(3); }  // wuhang: nayin, blank, officer + "执位"
    std::string_view Clash() const { return Value(4); }    // cong: "冲狗(戊戌)煞南"
    std::string_view PengzuTaboos() const {
        return Value(5);
    }  // pzbj: stem saying, blank, branch saying
    std::string_view GoodSpirits() const { return Value(6); }  // jsyq
    std::string_view Suits() const { return Value(7); }        // yi
    std::string_view BadSpirits() const { return Value(8); }   // xsyq
    std::string_view Avoids() const { return Value(9); }       // ji

    // The day's officer (建 .. 闭) from `wuhang`, or empty when it has none.
    std::string_view Officer() const;
    // The ten values in the order of AlmanacColumns.
    std::array<std::string_view, 10> Values() const;
    // True when `activity` is one of the listed 宜.
    bool SuitsActivity(std::string_view activity) const;
    // True when `activity` is one of the listed 忌; when the 忌 say "诸事不宜",
    // true for every activity the 宜 do not name.
    bool AvoidsActivity(std::string_view activity) const;

  private:
    // The stored record's reader writes the values in place.
    friend bool DecodeAlmanacRecord(std::string_view bytes, const AlmanacTexts& texts,
                                    AlmanacEntry& entry);
    std::string_view Value(size_t i) const {
        return std::string_view(text_).substr(starts_[i], starts_[i + 1] - starts_[i]);
    }

    std::string text_;                        // the ten values one after another
    std::array<std::uint32_t, 11> starts_{};  // value i is text_[starts_[i], starts_[i + 1])
};

// The entry of the whole day `date`, or nullopt when the table has no row
// for it. `query` must be bound to KelBirth.db; it is closed on return.
// Raises DatabaseError when the table cannot be read.
std::optional<AlmanacEntry> LookupAlmanac(store::Query& query, DateValue date);
// The same for a single day, on a query of its own on the context's KelBirth.db.
std::optional<AlmanacEntry> LookupAlmanac(store::DataContext& data, DateValue date);

// The almanac of many days asked one after another, on statements of its own
// on the context's KelBirth.db: the command line's almanac of a year, the
// days searched for an opening. Days asked in a run, each the day after the
// one before, are read ahead in blocks, a fraction of a look-up's cost a day;
// other days are looked up alone. Gives what LookupAlmanac gives; raises its
// errors.
class AlmanacDays {
  public:
    explicit AlmanacDays(store::DataContext& data);
    ~AlmanacDays();
    AlmanacDays(const AlmanacDays&) = delete;
    AlmanacDays& operator=(const AlmanacDays&) = delete;

    std::optional<AlmanacEntry> Lookup(DateValue date);

  private:
    static constexpr int kBlockDays = 32;
    void ReadBlock(int firstDay);

    store::DataContext& data_;
    std::unique_ptr<store::Query> days_;        // one day alone
    std::unique_ptr<store::Query> blocks_;      // the days of a block
    std::unique_ptr<store::ResultRows> block_;  // the record of each day read ahead
    std::vector<int> rowOfDay_;  // the block's row of each day from blockStart_, or 0
    int blockStart_ = 0;         // serial of the block's first day
    int lastDay_ = 0;            // serial of the day asked last
};

// The headline of an entry: the date text as entered, two blanks, `nn`.
std::string AlmanacHeadline(std::string_view dateText, const AlmanacEntry& entry);

// Clears the sink and writes the entry as ten labelled lines ("当日统览:"
// with the headline, "岁次:", ..., "忌:"), an empty line after each but the last.
void WriteAlmanacEntry(std::string_view dateText, const AlmanacEntry& entry, ReportSink& sink);

// Where each 宜 and 忌 of `date` comes from: the day judged again with the
// rule rows KelBirth.db was built from (tables yiji, jianchu, shensha) and
// the day's month and solar-term facts (yuejian, jieqian). `query` must be
// bound to KelBirth.db; it is closed on return. Raises DatabaseError when the
// rules cannot be read, the day is missing, or the judgement does not give
// the 宜 and 忌 stored for the day.
AlmanacVerdict ExplainAlmanacDay(store::Query& query, DateValue date, const AlmanacEntry& entry);

// Clears the sink and writes, one line each, the day's officer and spirits,
// every 宜 and 忌 item with the officer or spirits that bring it and the rule
// that decided it, the items a rule took away, and the rules in short.
void WriteAlmanacWhy(const AlmanacVerdict& verdict, ReportSink& sink);

}  // namespace velmora::calendar
