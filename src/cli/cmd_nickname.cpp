// velmora-cli nickname TEXT : the initials of the nickname (digits already
// turned into letters), the letter that counts and its reading, TAB-separated.
// An empty nickname gives the window's message; a nickname longer than the
// window's edit holds, or one without a readable last letter, a message
// naming what is wrong (exit 2).

#include <ostream>

#include "base/gbk.h"
#include "base/text.h"
#include "cli/commands.h"
#include "tools/nickname.h"

namespace velmora::cli {
namespace {

// The characters the window's edit holds.
constexpr size_t kMaxNicknameChars = 18;

}  // namespace

int RunNickname(store::DataContext&, const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) return UsageError(err, "nickname", "须给出一个网名");
    const std::string nickname = Trim(args[0]);
    if (nickname.empty()) {
        err << tools::kNicknameEmptyMessage << '\n';
        return 2;
    }
    const std::vector<std::string> chars = SplitChars(nickname);
    if (chars.size() > kMaxNicknameChars) {
        err << FieldText("网名", nickname) << "有" << chars.size() << "个字，最多"
            << kMaxNicknameChars << "个\n";
        return 2;
    }
    const tools::NicknameReading reading = tools::ReadNickname(nickname);
    if (reading.text.empty()) {
        // Name the characters that give no letter (or only "?").
        std::string unread;
        for (const std::string& c : chars) {
            const std::string piece = tools::PinyinInitials(gbk::Encode(c));
            if (piece.empty() || piece.find('?') != std::string::npos) unread += "“" + c + "”";
        }
        err << FieldText("网名", nickname) << "读不出字母：最后能读的字须为汉字、字母或数字";
        if (!unread.empty()) err << "，" << unread << "读不出";
        err << '\n';
        return 2;
    }
    out << reading.initials << '\t' << reading.letter << '\t' << reading.text << '\n';
    return 0;
}

}  // namespace velmora::cli
