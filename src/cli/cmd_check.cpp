// velmora-cli check NAME... : the name checks (名称审查) of each company name,
// one line per finding: name, kind, severity, text. A name written in one
// piece is cut into region, body and trade with organisation form as the
// checks cut it; "上海/永康/科技有限公司" gives the three parts as written.

#include <memory>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "naming/name_checks.h"
#include "store/data_context.h"

namespace velmora::cli {

int RunCheck(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err) {
    const naming::NameChecks* checks = nullptr;  // read with the first name
    return AnswerEach(
        args, "check", "企业名称", out, err,
        [&](const std::string& text, std::ostream& line) -> std::optional<std::string> {
            if (!checks) checks = &naming::NameChecks::Of(data);
            const naming::CompanyName name = checks->Split(text);
            if (name.body.empty()) return "“" + text + "”没有企业简称（字号），无法审查";
            for (const naming::Finding& f : checks->Check(name))
                line << name.prefix << name.body << name.suffix << '\t' << naming::KindWord(f.kind)
                     << '\t' << naming::SeverityWord(f.severity) << '\t' << f.text << '\n';
            return std::nullopt;
        });
}

}  // namespace velmora::cli
