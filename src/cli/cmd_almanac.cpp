// velmora-cli almanac [--why] DATE... : the almanac entry of each day, one
// line per date: the date as given and the ten columns of huangdao,
// TAB-separated. With --why: per date, where its 宜 and 忌 come from.

#include <filesystem>
#include <optional>
#include <ostream>

#include "base/dates.h"
#include "base/errors.h"
#include "base/report_sink.h"
#include "base/text.h"
#include "calendar/almanac.h"
#include "cli/commands.h"
#include "store/data_context.h"
#include "store/query.h"

namespace velmora::cli {

// The years the almanac table holds.
constexpr int kFirstAlmanacYear = 1901;
constexpr int kLastAlmanacYear = 2100;

int RunAlmanac(store::DataContext& data, const Args& given, std::ostream& out, std::ostream& err) {
    const bool why = !given.empty() && given.front() == "--why";
    const Args args = why ? Args(given.begin() + 1, given.end()) : given;
    // The days themselves are read by `days`, the rules behind --why by `query`:
    // each keeps its own prepared statements through the batch.
    calendar::AlmanacDays days(data);
    store::Query query(data, store::DataFile::KelBirth, store::Query::kDefaultTimeout);
    const std::string& file = query.Connection();
    bool first = true;
    return AnswerEach(
        args, "almanac", "日期 yyyy-M-d", out, err,
        [&](const std::string& text, std::ostream& line) -> std::optional<std::string> {
            const DateValue date = ParseDate(text, "日期");
            const int year = CivilFromDate(date).year;
            if (year < kFirstAlmanacYear || year > kLastAlmanacYear)
                return FieldText("日期", text) + "超出黄历的范围，须在" +
                       std::to_string(kFirstAlmanacYear) + "至" + std::to_string(kLastAlmanacYear) +
                       "年之间";
            const std::optional<calendar::AlmanacEntry> entry = days.Lookup(date);
            // Every day of those years has its row: a missing one is damage.
            if (!entry)
                throw DatabaseError("数据库文件" + std::filesystem::path(file).filename().string() +
                                        "（" + file + "）的黄历中缺少" + FormatDate(date) +
                                        "这一天",
                                    file);
            if (why) {
                VectorSink explained;
                calendar::WriteAlmanacWhy(calendar::ExplainAlmanacDay(query, date, *entry),
                                          explained);
                if (!first) line << '\n';
                line << text << '\n';
                for (const std::string& l : explained.lines) line << l << '\n';
            } else {
                line << text;
                for (std::string_view value : entry->Values()) line << '\t' << value;
                line << '\n';
            }
            first = false;
            return std::nullopt;
        });
}

}  // namespace velmora::cli
