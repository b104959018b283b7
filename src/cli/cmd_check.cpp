// velmora-cli check NAME... : the name checks (名称审查) of each company name,
// one line per finding: name, kind, severity, text. A name written in one
// piece is cut into region, body and trade with organisation form as the
// checks cut it; "上海/永康/科技有限公司" gives the three parts as written.

#include <iostream>

#include "cli/commands.h"
#include "naming/name_checks.h"
#include "store/connection.h"

namespace velmora::cli {

int RunCheck(const Args& args, std::ostream& out, std::ostream& err) {
    const store::Query query(store::BuildConnectionString(store::DataFile::Vudazod),
                             store::Query::kLookupTimeout);
    std::shared_ptr<const naming::NameChecks> checks;  // read with the first name
    int rc = 0;
    auto print = [&](const std::string& text) {
        if (!checks) checks = naming::NameChecks::Of(query);
        const naming::CompanyName name = checks->Split(text);
        if (name.body.empty()) {
            err << "“" << text << "”没有企业简称（字号），无法审查\n";
            rc = 2;
            return;
        }
        for (const naming::Finding& f : checks->Check(name))
            out << name.prefix << name.body << name.suffix << '\t' << naming::KindWord(f.kind)
                << '\t' << naming::SeverityWord(f.severity) << '\t' << f.text << '\n';
    };
    const bool fromStdin = args.size() == 1 && args[0] == "-";
    if (fromStdin ? ForEachLine(std::cin, print) == 0 : args.empty()) {
        err << "usage: velmora-cli check NAME... (or - to read names from standard input)\n";
        return 2;
    }
    if (!fromStdin)
        for (const std::string& text : args) print(text);
    return rc;
}

}  // namespace velmora::cli
