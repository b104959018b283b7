// libFuzzer harness: the dream book's stored-text codec on any text, key and
// number of passes. Every pair of characters is either a byte or one call of
// the bad-pair handler, and the passes keep the length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/dream_book.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const auto key = static_cast<std::uint16_t>(data[0] << 8 | data[1]);
    const int passes = data[2] % 16;
    const std::string_view stored(reinterpret_cast<const char*>(data) + 3, size - 3);
    size_t badPairs = 0;
    const std::string bytes = tools::HexToStr(stored, [&] { ++badPairs; });
    if (bytes.size() + badPairs != stored.size() / 2) std::abort();
    const std::string decoded = tools::DecodeText(stored, key, passes);
    if (decoded.size() != bytes.size()) std::abort();
    return 0;
}
