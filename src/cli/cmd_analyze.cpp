// velmora-cli analyze --surname X --given Y [--sex 男|女] [--calendar solar|lunar]
//   --date Y-M-D --hour H [--minute M] [--prefix P] --body B [--suffix S]:
//   the analysis page's company-name report, line by line.
// velmora-cli analyze [owner options] [--prefix P] [--suffix S] --bodies -:
//   one TAB-separated result line per body read from standard input.

#include <fstream>
#include <iostream>
#include <ostream>

#include "base/dates.h"
#include "base/text.h"
#include "cli/birth_options.h"
#include "naming/name_analysis.h"
#include "naming/name_summary.h"
#include "naming/shortlist.h"
#include "store/data_context.h"
#include "store/query.h"

namespace velmora::cli {
namespace {

// Reads the bodies line by line and prints each result as soon as it is
// known, so a long batch shows progress and a later failure loses nothing
// already printed. Returns 1 when any line was bad, 0 otherwise.
int RunBodies(store::DataContext& data, std::istream& in,
              std::map<std::string, std::string>& options, std::ostream& out, std::ostream& err) {
    store::Query patterns(data, store::DataFile::Vudazod, store::Query::kLookupTimeout);
    // The owner is optional here; when given, it must be complete, and each
    // result tells what the body brings to the owner's elements.
    std::optional<bazi::ElementChart> ownerElements;
    bool anyOwner = false;
    for (const char* key :
         {"surname", "given", "date", "hour", "minute", "sex", "calendar", "leap"})
        anyOwner = anyOwner || options.count(key);
    if (anyOwner) {
        const auto birth = BirthFromOptions(options, err);
        if (!birth) return 2;
        // A placeholder body: only the owner's checks speak here.
        if (const auto problem =
                naming::ValidateNameAnalysis(data, {*birth, "", "一二", ""}, Today())) {
            err << problem->Message << '\n';
            return 2;
        }
        ownerElements = naming::OwnerElements(data, *birth, CivilFromDate(Today()).year);
    }
    const std::string prefix = options["prefix"], suffix = options["suffix"];
    bool anyBad = false;
    naming::ForEachNameLine(in, data, [&](const naming::NameListLine& line) {
        if (!line.Problem.empty()) {
            anyBad = true;
            err << "第" << line.LineNumber << "行：“" << line.Text << "”" << line.Problem
                << "，已跳过\n";
            Deliver(out, err);
            return;
        }
        const naming::NameSummary summary =
            naming::SummarizeName(data, patterns, prefix, line.Text, suffix);
        out << line.Text << '\t' << Trim(prefix) + line.Text + Trim(suffix) << '\t' << summary.Score
            << '\t' << naming::FindingsText(summary);
        if (ownerElements) out << "；" << naming::FitText(*ownerElements, summary);
        out << '\n';
        Deliver(out, err);
    });
    return anyBad ? 1 : 0;
}

}  // namespace

int RunAnalyze(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err) {
    auto options = ParseOptions(
        args, {VELMORA_BIRTH_OPTIONS, "--prefix", "--body", "--suffix", "--bodies"}, err);
    if (!options) return 2;
    if (options->count("bodies")) {
        if (options->count("body")) {
            err << "velmora-cli: --body 与 --bodies 只能给出一个\n";
            return 2;
        }
        const std::string source = (*options)["bodies"];
        if (source == "-") return RunBodies(data, std::cin, *options, out, err);
        std::ifstream file(source);
        if (!file) {
            err << "无法读取名称文件“" << source << "”\n";
            return 2;
        }
        return RunBodies(data, file, *options, out, err);
    }
    const auto birth = BirthFromOptions(*options, err);
    if (!birth) return 2;
    naming::NameAnalysisInput input{*birth, (*options)["prefix"], (*options)["body"],
                                    (*options)["suffix"]};
    store::Query patterns(data, store::DataFile::Vudazod, store::Query::kLookupTimeout);
    store::Query texts(data, store::DataFile::KelFile, store::Query::kDefaultTimeout);
    StreamSink sink(out);
    if (const auto problem =
            naming::WriteNameAnalysis(data, input, sink, patterns, texts, Today())) {
        err << problem->Message << '\n';
        return 2;
    }
    return 0;
}

}  // namespace velmora::cli
