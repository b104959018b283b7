// libFuzzer harness: the pinyin initials of any GBK bytes and the nickname
// reading of any text. The reading's letter is the last initial, and its
// text is one of the 26 fixed texts or empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/text.h"
#include "tools/nickname.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    (void)tools::PinyinInitials(raw);
    const tools::NicknameReading reading = tools::ReadNickname(ValidUtf8(raw));
    if (!reading.initials.empty() && reading.letter.size() != 1) std::abort();
    if (!reading.text.empty()) {
        const char letter = reading.letter[0];
        if (letter < 'a' || letter > 'z' || reading.text != tools::NicknameTexts[letter - 'a'])
            std::abort();
    }
    return 0;
}
