// libFuzzer harness: the UTF-8 and GBK text helpers on any bytes. Besides
// memory and undefined-behaviour faults it checks what the helpers promise:
// ValidUtf8 gives well-formed text and leaves such text alone, the GBK length
// is the length of the encoded bytes, and a parsed integer reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/text.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    const std::string valid = ValidUtf8(raw);
    if (ValidUtf8(valid) != valid) std::abort();
    (void)Trim(raw);
    (void)Split(raw, '-');
    std::string joined;
    for (const std::string& c : SplitChars(raw)) joined += c;
    if (joined != raw) std::abort();

    if (const auto number = ParseInteger(raw)) {
        if (ParseInteger(std::to_string(*number)) != number) std::abort();
    } else {
        try {
            (void)ToInteger(raw, "字段");
            std::abort();  // ToInteger must refuse what ParseInteger refuses
        } catch (const ConversionError&) {
        }
    }

    const std::string encoded = gbk::Encode(valid);
    if (gbk::ByteLength(valid) != static_cast<int>(encoded.size())) std::abort();
    (void)gbk::Decode(raw);
    (void)gbk::TwoByteKeys(valid);
    const int start = size > 0 ? data[0] % 40 - 4 : 1;
    const int count = size > 1 ? data[1] % 40 - 4 : 2;
    (void)gbk::ByteSlice(valid, start, count);
    (void)gbk::TruncateToBytes(valid, count);
    return 0;
}
