/*
 * Looks up and presents one day's almanac from KelBirth.db. A day's packed record in
 * huangdao_packed is checked against its serial number, then decoded with the shared name and
 * cycle texts into an AlmanacEntry that keeps all ten values in one string. Those texts are read
 * once per data context through Kept, or on each call for a query without a context. AlmanacDays
 * answers runs of consecutive days from blocks of 32 records read ahead, and looks up other days
 * alone. ExplainAlmanacDay rereads the rule tables and the day's month and solar-term facts,
 * judges the day again and requires the stored 宜 and 忌; the Write functions turn an entry or a
 * verdict into report lines.
 */
#include "calendar/almanac.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "base/text.h"
#include "calendar/almanac_record.h"
#include "store/data_context.h"
#include "store/query.h"

namespace velmora::calendar {
namespace {

// The look-ups read the packed records of huangdao_packed, keyed by the day's
// serial number, never the texts of huangdao; each record starts with its
// day's serial, read back to make sure.
constexpr std::string_view kTable = "huangdao_packed";
constexpr std::string_view kRecordColumn = "entry";
// The days of a block read ahead.
constexpr std::string_view kBlockSql =
    "SELECT entry, id FROM huangdao_packed WHERE id BETWEEN ? AND ?";

// The shared texts of the records, all four tables in one statement (each
// statement prepared costs more than the rows): the table's number, the ID,
// then the name, or the four texts of a day of the cycle.
constexpr std::string_view kTextsSql =
    "SELECT 0, ID, name, NULL, NULL, NULL FROM yiji "
    "UNION ALL SELECT 1, ID, name, NULL, NULL, NULL FROM jianchu "
    "UNION ALL SELECT 2, ID, name, NULL, NULL, NULL FROM shensha "
    "UNION ALL SELECT 3, ID, tszf, nayin, cong, pzbj FROM huangdao_cycle";

// The shared texts of the records, read through `query`. Raises DatabaseError
// when a table is missing or the sixty days of the cycle are not all there.
AlmanacTexts ReadTexts(store::Query& query) {
    AlmanacTexts texts;
    // The array's index is the table number in the query's first column, so numbers 0, 1 and 2
    // pick their list directly.
    std::array<std::vector<std::string>*, 3> names = {&texts.activities, &texts.officers,
                                                      &texts.spirits};
    // seen[i] marks that cycle day i + 1 arrived with all four texts non-empty; a later row with
    // the same ID overwrites both the texts and the mark.
    std::array<bool, 60> seen{};
    query.SetSql(std::string(kTextsSql));
    query.ReadRows([&](const store::StatementRow& row) {
        const long long table = row.Integer(0), id = row.Integer(1);
        if (table < 3) {
            if (id < 0 || id > 254) return true;  // no record can name it
            std::vector<std::string>& list = *names[static_cast<size_t>(table)];
            // A list grows to its highest ID read; IDs never seen stay empty strings, and a
            // repeated ID keeps the last row's name.
            if (list.size() <= static_cast<size_t>(id)) list.resize(static_cast<size_t>(id) + 1);
            list[static_cast<size_t>(id)] = Trim(row.Text(2));
        } else if (id >= 1 && id <= 60) {
            AlmanacTexts::CycleDay& day = texts.cycle[static_cast<size_t>(id - 1)];
            day = {Trim(row.Text(2)), Trim(row.Text(3)), Trim(row.Text(4)), Trim(row.Text(5))};
            seen[static_cast<size_t>(id - 1)] = !day.fetalGod.empty() && !day.nayin.empty() &&
                                                !day.clash.empty() && !day.pengzu.empty();
        }
        return true;
    });
    // A cycle day that is absent or has an empty text fails the whole read, instead of leaving a
    // blank in later entries.
    if (!std::ranges::all_of(seen, [](bool s) { return s; }))
        throw DatabaseError(store::DatabaseFileText(query.Connection()) +
                                "读取失败：数据表huangdao_cycle不全（六十甲子须各有一行文字），"
                                "文件不完整或已损坏",
                            query.Connection());
    return texts;
}

// The int argument is not used; the function opens its own query on the context's KelBirth.db and
// reads the texts through it.
AlmanacTexts ReadKeptTexts(store::DataContext& data, int) {
    store::Query query(data, store::DataFile::KelBirth, store::Query::kDefaultTimeout);
    return ReadTexts(query);
}

// The texts for a look-up on `query`: kept by its data context, or read
// now for a query bound to a path.
const AlmanacTexts& TextsFor(store::Query& query, std::optional<AlmanacTexts>& own) {
    // With a context, the texts are read once and shared by every later look-up on it.
    if (store::DataContext* data = query.Context()) return data->Kept(ReadKeptTexts);
    // Without one, the texts live in the caller's `own`, so the returned reference holds only as
    // long as that optional does.
    return own.emplace(ReadTexts(query));
}

// The entry of the record of `day`; raises DatabaseError naming the file and
// the day when the record is damaged or belongs to another day.
std::optional<AlmanacEntry> EntryOf(std::string_view record, const AlmanacTexts& texts, int day,
                                    const std::string& file) {
    std::optional<AlmanacEntry> entry(std::in_place);
    // The serial check catches a record filed under the wrong day; a decode that returns false is
    // treated as damage too.
    if (AlmanacRecordSerial(record) != day || !DecodeAlmanacRecord(record, texts, *entry))
        throw DatabaseError(store::DatabaseFileText(file) + "读取失败：" + FormatDate(day) +
                                " 的黄历记录已损坏，请重新生成数据库",
                            file);
    return entry;
}

// The labels of the page's ten lines, in the order of AlmanacColumns.
constexpr std::array<std::string_view, 10> kLabels = {
    "当日统览:", "岁次:",     "每日胎神占方:", "五行:",     "冲:",
    "彭祖百忌:", "吉神宜趋:", "宜:",           "凶神宜忌:", "忌:"};

// Matching is on whole blank-separated words, so "祭祀" is not found inside a word "祭祀祈福".
bool ListHolds(std::string_view list, std::string_view word) {
    const std::vector<std::string> words = Split(list, ' ');
    return std::ranges::find(words, word) != words.end();
}

}  // namespace

AlmanacEntry::AlmanacEntry(const std::array<std::string_view, 10>& values) {
    size_t length = 0;
    for (std::string_view value : values) length += value.size();
    text_.reserve(length);
    for (size_t i = 0; i < values.size(); ++i) {
        text_ += values[i];
        // starts_[0] stays 0 and each later offset is the length so far: for "ab", "", "c" the
        // offsets begin 0, 2, 2, 3, so an empty value is an empty span.
        starts_[i + 1] = static_cast<std::uint32_t>(text_.size());
    }
}

std::array<std::string_view, 10> AlmanacEntry::Values() const {
    std::array<std::string_view, 10> values;
    for (size_t i = 0; i < values.size(); ++i) values[i] = Value(i);
    return values;
}

std::string_view AlmanacEntry::Officer() const {
    // "覆灯火 满执位": one character (three bytes) before the closing word.
    constexpr std::string_view kClosing = "执位";
    const std::string_view element = Element();
    // The text needs the closing word, one officer character and a blank: 6 + 3 + 1 = 10 bytes.
    // For "覆灯火 满执位" (19 bytes) the officer starts at 19 - 6 - 3 = 10.
    if (!element.ends_with(kClosing) || element.size() < kClosing.size() + 4) return {};
    const std::string_view officer = element.substr(element.size() - kClosing.size() - 3, 3);
    // The byte before the officer (9 in that example) must be the blank, otherwise no officer is
    // returned.
    return element[element.size() - kClosing.size() - 4] == ' ' ? officer : std::string_view();
}

bool AlmanacEntry::SuitsActivity(std::string_view activity) const {
    // The word "诸事不宜" never counts as a suited activity, even when `yi` lists it.
    return activity != kNothingSuits && ListHolds(Suits(), activity);
}

bool AlmanacEntry::AvoidsActivity(std::string_view activity) const {
    // "诸事不宜" among the 忌 leaves only what the day's 宜 name.
    if (Avoids() == kNothingSuits) return !activity.empty() && !SuitsActivity(activity);
    return ListHolds(Avoids(), activity);
}

std::optional<AlmanacEntry> LookupAlmanac(store::Query& query, DateValue date) {
    std::optional<AlmanacTexts> own;
    const AlmanacTexts& texts = TextsFor(query, own);
    // Flooring drops the time of day, so every moment of a day finds the record keyed by its
    // integer serial.
    const int day = static_cast<int>(std::floor(date));
    const std::optional<std::string_view> cell = query.ReadCell(kTable, kRecordColumn, day);
    if (cell) return EntryOf(*cell, texts, day, query.Connection());
    // A day outside the almanac is data; an almanac without any day is damage.
    store::RequireRows(query, kTable);
    return std::nullopt;
}

std::optional<AlmanacEntry> LookupAlmanac(store::DataContext& data, DateValue date) {
    store::Query query(data, store::DataFile::KelBirth, store::Query::kDefaultTimeout);
    return LookupAlmanac(query, date);
}

// Single look-ups run on days_ and never touch blocks_, whose SQL is set once here and only
// rebound by ReadBlock.
AlmanacDays::AlmanacDays(store::DataContext& data)
    : data_(data),
      days_(std::make_unique<store::Query>(data, store::DataFile::KelBirth,
                                           store::Query::kDefaultTimeout)),
      blocks_(std::make_unique<store::Query>(data, store::DataFile::KelBirth,
                                             store::Query::kDefaultTimeout)),
      block_(std::make_unique<store::ResultRows>(std::vector<std::string>{"entry"})) {
    blocks_->SetSql(std::string(kBlockSql));
}

AlmanacDays::~AlmanacDays() = default;

std::optional<AlmanacEntry> AlmanacDays::Lookup(DateValue date) {
    const int day = static_cast<int>(std::floor(date));
    // A call is in a run only when it asks for the day after the previous call's day; lastDay_
    // starts at 0.
    const bool inRun = day == lastDay_ + 1;
    lastDay_ = day;
    // The difference is taken in long long; rowOfDay_ starts empty, so the first call always falls
    // outside the block.
    const long long slot = static_cast<long long>(day) - blockStart_;
    if (slot < 0 || slot >= static_cast<long long>(rowOfDay_.size())) {
        // Only a run leaving the block reads a new one. Asking 100, then 101 looks 100 up alone,
        // reads 101..132 at 101, answers 102..132 from it, and reads 133..164 when 133 comes.
        if (!inRun) return LookupAlmanac(*days_, date);
        ReadBlock(day);
    }
    // A day the block holds no row for is looked up alone.
    const int row = rowOfDay_[static_cast<size_t>(day - blockStart_)];
    // 0 marks a day the block read no row for; stored rows are counted from 1.
    if (row == 0) return LookupAlmanac(*days_, date);
    // The texts come from the same context cache TextsFor uses, and the record is checked as
    // LookupAlmanac checks it.
    return EntryOf(block_->FieldAt(row, 0).Text(), data_.Kept(ReadKeptTexts), day,
                   days_->Connection());
}

void AlmanacDays::ReadBlock(int firstDay) {
    blockStart_ = firstDay;
    // The map and the rows are reset together so every stored number points into this block's
    // records.
    rowOfDay_.assign(kBlockDays, 0);
    block_->ClearRows();
    blocks_->SetParams(
        {static_cast<long long>(firstDay), static_cast<long long>(firstDay) + kBlockDays - 1});
    blocks_->ReadRows([&](const store::StatementRow& row) {
        const long long slot = row.Integer(1) - firstDay;
        const std::string_view record = row.Blob(0);
        // Rows whose id falls outside the 32 days are skipped; a repeated id leaves both records
        // in block_ and maps the day to the later one.
        if (slot < 0 || slot >= kBlockDays) return true;
        block_->AddText(record);
        // RowCount just after adding is the new row's number counted from 1, which leaves 0 free
        // to mean "no row".
        rowOfDay_[static_cast<size_t>(slot)] = block_->RowCount();
        return true;
    });
}

std::string AlmanacHeadline(std::string_view dateText, const AlmanacEntry& entry) {
    return std::string(dateText) + "  " + std::string(entry.Overview());
}

void WriteAlmanacEntry(std::string_view dateText, const AlmanacEntry& entry, ReportSink& sink) {
    sink.Clear();
    const std::array<std::string_view, 10> values = entry.Values();
    for (size_t i = 0; i < values.size(); ++i) {
        // The empty line goes before every line but the first: ten labelled lines and nine empty
        // ones.
        if (i > 0) sink.AppendLine("");
        const std::string value =
            i == 0 ? AlmanacHeadline(dateText, entry) : std::string(values[i]);
        sink.AppendLine(std::string(kLabels[i]) + value);
    }
}

namespace {

std::vector<std::vector<std::string>> ReadRuleRows(store::Query& query, const std::string& sql,
                                                   int columns) {
    // The query may still be open from an earlier statement, so it is closed before its SQL
    // changes; the empty list clears any parameters bound earlier.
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
    // Error texts name the file by this fixed name, not by the query's connection.
    const std::string file = "KelBirth.db";
    AlmanacRuleRows rows;
    rows.activities = ReadRuleRows(query, "SELECT name, meaning FROM yiji ORDER BY ID", 2);
    rows.officers = ReadRuleRows(query, "SELECT name, yi, ji FROM jianchu ORDER BY ID", 3);
    rows.spirits = ReadRuleRows(
        query, "SELECT name, kind, weight, basis, positions, yi, ji FROM shensha ORDER BY ID", 7);

    query.Close();
    // This row is found by the formatted date text in `gn`, not by the serial that keys the packed
    // records.
    query.SetSql("SELECT yuejian, jieqian FROM huangdao WHERE gn = ? LIMIT 1");
    query.SetParams({FormatDate(date)});
    query.Open();
    if (query.RowCount() == 0) {
        query.Close();
        throw DatabaseError(file + " 中没有 " + FormatDate(date) + " 这一天，无法说明宜忌的来历");
    }
    query.First();
    const int serial = static_cast<int>(std::floor(date));
    // The double modulo keeps the index in 0..59 for negative serials too: serial 0 gives 8 (stem
    // 8, branch 8), and serial -10 gives (-2 + 60) % 60 = 58.
    const int cycle = ((serial + 8) % 60 + 60) % 60;  // 1899-12-30 was a 壬申 day
    AlmanacDay day{cycle % 10, cycle % 12, static_cast<int>(query.FieldAt(0).AsInteger()),
                   query.FieldAt(1).IsNull() ? -1 : static_cast<int>(query.FieldAt(1).AsInteger())};
    query.Close();
    // A NULL jieqian has become -1 above, which passes this check; a month branch must lie in
    // 0..11.
    if (day.monthBranch < 0 || day.monthBranch > 11 || day.termTomorrow > 23)
        throw DatabaseError(file + " 中 " + FormatDate(date) + " 的月建或节气不在范围内", file);

    AlmanacVerdict verdict;
    try {
        // Faults in the rule rows surface as runtime_error and are raised again as DatabaseError
        // naming the file.
        verdict = AlmanacRules(rows, file).Judge(day);
    } catch (const std::runtime_error& e) {
        throw DatabaseError(file + " 的宜忌规则表无法使用：" + e.what(), file);
    }
    // Both lists must equal the stored texts exactly, or the file no longer agrees with its rule
    // tables.
    if (verdict.suits != entry.Suits() || verdict.avoids != entry.Avoids())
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
    // This line appears only when some spirit voids the whole day.
    if (!whole.empty()) sink.AppendLine("忌 诸事不宜：逢" + whole + "，百事不宜，只留它所许的事");
    // Activities taken away by a whole-day spirit are held back and written after every other
    // activity line.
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
