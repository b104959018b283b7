#include "calendar/almanac.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "base/text.h"
#include "store/connection.h"
#include "store/query.h"

namespace velmora::calendar {
namespace {

constexpr std::string_view kLookupSql =
    "SELECT nn, suici, tszf, wuhang, cong, pzbj, jsyq, yi, xsyq, ji FROM huangdao WHERE gn = ? "
    "LIMIT 1";

// The labels of the page's ten lines, in the order of AlmanacColumns.
constexpr std::array<std::string_view, 10> kLabels = {
    "当日统览:", "岁次:",     "每日胎神占方:", "五行:",     "冲:",
    "彭祖百忌:", "吉神宜趋:", "宜:",           "凶神宜忌:", "忌:"};

bool ListHolds(std::string_view list, std::string_view word) {
    const std::vector<std::string> words = Split(list, ' ');
    return std::ranges::find(words, word) != words.end();
}

}  // namespace

std::array<std::string_view, 10> AlmanacEntry::Values() const {
    return {Overview,     Pillars,     FetalGod, Element,    Clash,
            PengzuTaboos, GoodSpirits, Suits,    BadSpirits, Avoids};
}

std::string_view AlmanacEntry::Officer() const {
    // "覆灯火 满执位": one character (three bytes) before the closing word.
    constexpr std::string_view kClosing = "执位";
    const std::string_view element = Element;
    if (!element.ends_with(kClosing) || element.size() < kClosing.size() + 4) return {};
    const std::string_view officer = element.substr(element.size() - kClosing.size() - 3, 3);
    return element[element.size() - kClosing.size() - 4] == ' ' ? officer : std::string_view();
}

bool AlmanacEntry::SuitsActivity(std::string_view activity) const {
    return activity != kNothingSuits && ListHolds(Suits, activity);
}

bool AlmanacEntry::AvoidsActivity(std::string_view activity) const {
    // "诸事不宜" among the 忌 leaves only what the day's 宜 name.
    if (Avoids == kNothingSuits) return !activity.empty() && !SuitsActivity(activity);
    return ListHolds(Avoids, activity);
}

std::optional<AlmanacEntry> LookupAlmanac(store::Query& query, DateValue date) {
    query.Close();
    // The same SQL text keeps its prepared statement: a batch of days prepares it once.
    if (query.Sql() != kLookupSql) query.SetSql(std::string(kLookupSql));
    query.SetParams({store::Param(FormatDate(date))});
    query.Open();
    std::optional<AlmanacEntry> entry;
    if (query.RowCount() > 0) {
        query.First();
        auto value = [&](int column) { return Trim(query.FieldAt(column).Text()); };
        entry = AlmanacEntry{value(0), value(1), value(2), value(3), value(4),
                             value(5), value(6), value(7), value(8), value(9)};
    }
    query.Close();
    // A day outside the almanac is data; an almanac without any day is damage.
    if (!entry) store::RequireRows(query.Connection(), "huangdao");
    return entry;
}

std::optional<AlmanacEntry> LookupAlmanac(DateValue date) {
    store::Query query(store::BuildConnectionString(store::DataFile::KelBirth),
                       store::Query::kDefaultTimeout);
    return LookupAlmanac(query, date);
}

std::string AlmanacHeadline(std::string_view dateText, const AlmanacEntry& entry) {
    return std::string(dateText) + "  " + entry.Overview;
}

void WriteAlmanacEntry(std::string_view dateText, const AlmanacEntry& entry, ReportSink& sink) {
    sink.Clear();
    const std::array<std::string_view, 10> values = entry.Values();
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) sink.AppendLine("");
        const std::string value =
            i == 0 ? AlmanacHeadline(dateText, entry) : std::string(values[i]);
        sink.AppendLine(std::string(kLabels[i]) + value);
    }
}

namespace {

std::vector<std::vector<std::string>> ReadRuleRows(store::Query& query, const std::string& sql,
                                                   int columns) {
    query.Close();
    query.SetSql(sql);
    query.SetParams({});
    query.Open();
    std::vector<std::vector<std::string>> rows;
    for (query.First(); !query.AtEnd(); query.Next()) {
        std::vector<std::string> row;
        for (int c = 0; c < columns; ++c) row.push_back(query.FieldAt(c).AsText());
        rows.push_back(std::move(row));
    }
    query.Close();
    return rows;
}

std::string Joined(const std::vector<std::string>& names, std::string_view separator = "、") {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : std::string(separator)) + name;
    return text;
}

}  // namespace

AlmanacVerdict ExplainAlmanacDay(store::Query& query, DateValue date, const AlmanacEntry& entry) {
    const std::string file = "KelBirth.db";
    AlmanacRuleRows rows;
    rows.activities = ReadRuleRows(query, "SELECT name, meaning FROM yiji ORDER BY ID", 2);
    rows.officers = ReadRuleRows(query, "SELECT name, yi, ji FROM jianchu ORDER BY ID", 3);
    rows.spirits = ReadRuleRows(
        query, "SELECT name, kind, weight, basis, positions, yi, ji FROM shensha ORDER BY ID", 7);

    query.Close();
    query.SetSql("SELECT yuejian, jieqian FROM huangdao WHERE gn = ? LIMIT 1");
    query.SetParams({FormatDate(date)});
    query.Open();
    if (query.RowCount() == 0) {
        query.Close();
        throw DatabaseError(file + " 中没有 " + FormatDate(date) + " 这一天，无法说明宜忌的来历");
    }
    query.First();
    const int serial = static_cast<int>(std::floor(date));
    const int cycle = ((serial + 8) % 60 + 60) % 60;  // 1899-12-30 was a 壬申 day
    AlmanacDay day{cycle % 10, cycle % 12, static_cast<int>(query.FieldAt(0).AsInteger()),
                   query.FieldAt(1).IsNull() ? -1 : static_cast<int>(query.FieldAt(1).AsInteger())};
    query.Close();
    if (day.monthBranch < 0 || day.monthBranch > 11 || day.termTomorrow > 23)
        throw DatabaseError(file + " 中 " + FormatDate(date) + " 的月建或节气不在范围内", file);

    AlmanacVerdict verdict;
    try {
        verdict = AlmanacRules(rows, file).Judge(day);
    } catch (const std::runtime_error& e) {
        throw DatabaseError(file + " 的宜忌规则表无法使用：" + e.what(), file);
    }
    if (verdict.suits != entry.Suits || verdict.avoids != entry.Avoids)
        throw DatabaseError(
            file + " 中 " + FormatDate(date) + " 的宜忌与规则表推出的不一致，请重新生成数据库",
            file);
    return verdict;
}

void WriteAlmanacWhy(const AlmanacVerdict& verdict, ReportSink& sink) {
    using Outcome = ActivityWhy::Outcome;
    sink.Clear();
    sink.AppendLine("宜忌的来历（按当日建除值日与神煞推算）：");
    sink.AppendLine("值日：" + verdict.officer + "日；吉神：" + verdict.goodSpirits + "；凶神：" +
                    verdict.badSpirits);
    const std::string virtues = Joined(verdict.virtues);
    const std::string whole = Joined(verdict.wholeDaySpirits);
    if (!whole.empty()) sink.AppendLine("忌 诸事不宜：逢" + whole + "，百事不宜，只留它所许的事");
    std::vector<std::string> removed;
    for (const ActivityWhy& a : verdict.why) {
        const std::string suited = Joined(a.suitedBy), avoided = Joined(a.avoidedBy);
        switch (a.outcome) {
            case Outcome::Suited:
                sink.AppendLine("宜 " + a.activity + "：" + suited + " 宜之");
                break;
            case Outcome::VirtueWins:
                sink.AppendLine("宜 " + a.activity + "：" + suited + " 宜之；" + avoided +
                                " 虽忌，逢德神" + virtues + "，以宜为准");
                break;
            case Outcome::KeptOnWholeDay:
                sink.AppendLine("宜 " + a.activity + "：" + whole + "所许" +
                                (suited.empty() ? std::string() : "（" + suited + " 也宜之）"));
                break;
            case Outcome::Avoided:
                sink.AppendLine("忌 " + a.activity + "：" + avoided + " 忌之");
                break;
            case Outcome::AvoidWins:
                sink.AppendLine("忌 " + a.activity + "：" + avoided + " 忌之；" + suited +
                                (virtues.empty() ? " 虽宜，宜忌相逢从忌，当日无德神化解"
                                                 : " 虽宜，重煞所忌德神也不能化解"));
                break;
            case Outcome::RemovedWholeDay:
                removed.push_back("不取 " + a.activity + "：" + suited + " 宜之，但逢" + whole +
                                  "，诸事不宜");
                break;
        }
    }
    for (const std::string& line : removed) sink.AppendLine(line);
    sink.AppendLine(
        "规则：建除值日与吉神所宜为宜，值日与凶神所忌为忌；宜忌相逢从忌，当日有天德、月德等德神"
        "则以宜为准，但月厌、月煞、劫煞、灾煞（标“重”）所忌德神也不能化解；逢月破、四废、四离、"
        "四绝诸事不宜。");
}

}  // namespace velmora::calendar
