// velmora-cli shuli NUMBER : the 81-number entry as phrase, luck word and
// personality, TAB-separated. The number is a stroke count: 1 or more, in
// digits; anything else is refused with a message (exit 2).

#include <ostream>

#include "base/text.h"
#include "cli/commands.h"
#include "numerology/shuli.h"

namespace velmora::cli {

int RunShuli(store::DataContext&, const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) return UsageError(err, "shuli", "须给出一个数");
    const auto number = NumberArgument("数字", args[0], 1, 999999999999999999LL, err);
    if (!number) return 2;
    const numerology::ShuliParts parts =
        numerology::SplitShuliText(numerology::GetShuliText(std::to_string(*number)));
    out << parts.phrase << '\t' << parts.luck << '\t' << parts.personality << '\n';
    return 0;
}

}  // namespace velmora::cli
