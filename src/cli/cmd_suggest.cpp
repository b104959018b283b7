// velmora-cli suggest: the candidate search of the naming page. Prints
// "缺:" with the elements the owner's pillars lack (cut to the body length),
// then the grid rows of the requested pages down the ranking, ten
// TAB-separated columns each (the last one 推荐度). A search that finds
// nothing says why on standard error and ends with 1.

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/dates.h"
#include "base/text.h"
#include "cli/birth_options.h"
#include "cli/commands.h"
#include "naming/candidate_grid.h"
#include "naming/candidate_search.h"
#include "store/connection.h"

namespace velmora::cli {
namespace {

// The most pages one run prints: 100 rows each, down the ranking as 继续显示 goes.
constexpr int kMaxPages = 1000;

}  // namespace

int RunSuggest(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err) {
    naming::SearchInput input;
    // --fixed may come several times; the other options once each.
    Args rest;
    std::vector<std::pair<int, std::string>> fixed;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--fixed" || i + 1 >= args.size()) {
            rest.push_back(args[i]);
            continue;
        }
        const std::string& value = args[++i];
        const size_t eq = value.find('=');
        const std::string character = eq == std::string::npos ? "" : value.substr(eq + 1);
        if (eq == std::string::npos || SplitChars(character).size() != 1) {
            err << "--fixed“" << value << "”无效，须为 位置=一个字（如 1=华）\n";
            return 2;
        }
        const auto pos = NumberArgument("--fixed 的位置", value.substr(0, eq), 1, 4, err);
        if (!pos) return 2;
        fixed.emplace_back(static_cast<int>(*pos), character);
    }
    auto options = ParseOptions(
        rest, {VELMORA_BIRTH_OPTIONS, "--prefix", "--suffix", "--length", "--pages", "--seed"},
        err);
    if (!options) {
        err << "（用法见 velmora-cli suggest --help）\n";
        return 2;
    }
    const auto birth = BirthFromOptions(*options, err);
    if (!birth) return 2;
    input.birth = *birth;
    input.Prefix = (*options)["prefix"];
    input.Suffix = (*options)["suffix"];
    const auto length = options->count("length")
                            ? NumberArgument("--length", (*options)["length"], 2, 4, err)
                            : std::optional<long long>(2);
    auto pages = options->count("pages")
                     ? NumberArgument("--pages", (*options)["pages"], 1, kMaxPages, err)
                     : std::optional<long long>(1);
    const auto seed = options->count("seed")
                          ? NumberArgument("--seed", (*options)["seed"], 0,
                                           std::numeric_limits<long long>::max(), err)
                          : std::optional<long long>(0);
    if (!length || !pages || !seed) return 2;
    input.Length = static_cast<int>(*length);
    // Without --seed, equal totals stand in an order drawn anew on each run.
    input.Seed = options->count("seed") ? static_cast<std::uint64_t>(*seed) : naming::RandomSeed();
    for (const auto& [pos, character] : fixed) {
        if (pos > input.Length) {
            err << "--fixed " << pos << "=" << character << " 的位置超出了 --length "
                << input.Length << "（主体只有" << input.Length << "个字）\n";
            return 2;
        }
        input.FixedChars[pos - 1] = character;
    }

    auto prepared = naming::PrepareSearch(data, input, Today());
    if (const auto* stop = std::get_if<naming::SearchStop>(&prepared)) {
        err << stop->Problem.Message << '\n';
        return 2;
    }
    const naming::PreparedSearch& search = std::get<naming::PreparedSearch>(prepared);
    naming::SearchResult result = naming::RunSearch(data, search);

    out << "缺:" << calendar::Names(naming::CutMissing(search.Owner.Missing, input.Length)) << '\n';
    if (result.empty()) {
        err << "velmora-cli suggest: " << result.EmptyReason() << '\n';
        return 1;
    }
    // Like 继续显示, each page goes on down the ranking; the output ends with
    // it. Each page goes out as soon as it is made.
    std::string line;
    for (long long page = 0; page < *pages; ++page) {
        const std::vector<naming::Candidate> rows = result.Page(static_cast<int>(page));
        if (rows.empty()) break;
        for (const naming::GridRow& row : naming::BuildNamePage(
                 rows, static_cast<int>(page) * naming::SearchResult::kRowsPerPage + 1, search,
                 input.Prefix, input.Suffix)) {
            line.clear();
            const auto cells = naming::GridCells(row);
            for (size_t col = 0; col < cells.size(); ++col) (line += col ? "\t" : "") += cells[col];
            line += '\n';
            out << line;
        }
        Deliver(out, err);
    }
    return 0;
}

}  // namespace velmora::cli
