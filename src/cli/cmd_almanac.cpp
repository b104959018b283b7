// velmora-cli almanac [--why] DATE... : the almanac entry of each day, one
// line per date: the date as given and the ten columns of huangdao,
// TAB-separated. With --why: per date, where its 宜 and 忌 come from.

#include <optional>
#include <ostream>

#include "base/dates.h"
#include "base/errors.h"
#include "calendar/almanac.h"
#include "cli/commands.h"
#include "store/connection.h"
#include "store/query.h"

namespace velmora::cli {

int RunAlmanac(const Args& given, std::ostream& out, std::ostream& err) {
    const bool why = !given.empty() && given.front() == "--why";
    const Args args = why ? Args(given.begin() + 1, given.end()) : given;
    const std::vector<std::string> texts = ArgsOrStdinLines(args);
    if (texts.empty()) {
        err << "usage: velmora-cli almanac [--why] DATE... (yyyy-M-d, or - to read dates from "
               "standard input)\n";
        return 2;
    }
    // Every text is checked before anything is printed.
    std::vector<DateValue> dates;
    for (const std::string& text : texts) {
        try {
            dates.push_back(ParseDate(text));
        } catch (const ConversionError&) {
            err << "velmora-cli almanac: '" << text << "' 不是有效的日期 (yyyy-M-d)\n";
            return 2;
        }
    }
    store::Query query(store::BuildConnectionString(store::DataFile::KelBirth),
                       store::Query::kDefaultTimeout);
    if (why) {
        // Every day is explained before anything is printed.
        std::vector<VectorSink> explained(texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::optional<calendar::AlmanacEntry> entry =
                calendar::LookupAlmanac(query, dates[i]);
            if (!entry) {
                err << "velmora-cli almanac: 黄历中没有 " << texts[i] << " 这一天\n";
                return 1;
            }
            calendar::WriteAlmanacWhy(calendar::ExplainAlmanacDay(query, dates[i], *entry),
                                      explained[i]);
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            if (i > 0) out << '\n';
            out << texts[i] << '\n';
            for (const std::string& line : explained[i].lines) out << line << '\n';
        }
        return 0;
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        out << texts[i];
        const std::optional<calendar::AlmanacEntry> entry =
            calendar::LookupAlmanac(query, dates[i]);
        // A day the table lacks keeps its ten fields empty.
        for (size_t column = 0; column < calendar::AlmanacColumns.size(); ++column)
            out << '\t' << (entry ? entry->Values()[column] : std::string_view());
        out << '\n';
    }
    return 0;
}

}  // namespace velmora::cli
