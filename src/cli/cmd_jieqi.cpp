// velmora-cli jieqi YEAR : the year's 24 solar-term instants from JQ (China
// Standard Time).

#include <filesystem>
#include <ostream>

#include "base/dates.h"
#include "base/errors.h"
#include "base/text.h"
#include "cli/commands.h"
#include "store/data_context.h"
#include "store/query.h"

namespace velmora::cli {
namespace {

// The years the table JQ holds.
constexpr int kFirstTermYear = 1900;
constexpr int kLastTermYear = 2101;

}  // namespace

int RunJieqi(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) return UsageError(err, "jieqi", "须给出一个年份");
    const auto year = NumberArgument("年份", args[0], kFirstTermYear, kLastTermYear, err);
    if (!year) return 2;
    store::Query query(data, store::DataFile::Tgcode, store::Query::kDefaultTimeout);
    const std::string& file = query.Connection();
    query.SetSql("SELECT JQ, SJ FROM JQ WHERE YearA = ? ORDER BY SJ");
    query.SetParams({store::Param(*year)});
    query.Open();
    // Every year of the range has its 24 terms: fewer is damage.
    if (query.RowCount() != 24)
        throw DatabaseError("数据库文件" + std::filesystem::path(file).filename().string() + "（" +
                                file + "）中" + std::to_string(*year) + "年的节气有" +
                                std::to_string(query.RowCount()) + "个，应为24个",
                            file);
    for (query.First(); !query.AtEnd(); query.Next())
        out << Trim(query.FieldAt(0).AsText()) << '\t' << FormatDateTime(query.FieldAt(1).AsDate())
            << '\n';
    return 0;
}

}  // namespace velmora::cli
