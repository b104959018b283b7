/*
 * Byte-level UTF-8 helpers for trimming, splitting into characters, a Han-only check, strict
 * number parsing and replacing malformed bytes. SplitChars walks the text with CharBytesAt, and
 * FirstNonHanCharacter decodes each piece it yields. CheckHanOnly turns the character it finds
 * into a message. ToInteger and RequireUtf8 wrap ParseInteger and ValidUtf8, and raise
 * ConversionError naming the field through FieldText.
 */
#include "base/text.h"

#include <algorithm>
#include <charconv>

#include "base/errors.h"

namespace velmora {

namespace {

constexpr std::string_view kIdeographicSpace = "\u3000";

}  // namespace

std::string Trim(std::string_view text) { return std::string(TrimmedView(text)); }

std::string_view TrimmedView(std::string_view text) {
    // Any byte up to 0x20 counts as blank, so tabs, CR, LF and other control bytes are trimmed
    // too. Bytes of 0x80 and above never match, so multi-byte characters other than U+3000 stay.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t begin = 0, end = text.size();
    for (;;) {
        if (begin < end && blank(text[begin]))
            ++begin;
        else if (text.substr(begin, end - begin).starts_with(kIdeographicSpace))
            begin += kIdeographicSpace.size();
        else
            break;
    }
    // The trailing loop stops at begin, so an all-blank text gives an empty view.
    for (;;) {
        if (end > begin && blank(text[end - 1]))
            --end;
        else if (text.substr(begin, end - begin).ends_with(kIdeographicSpace))
            end -= kIdeographicSpace.size();
        else
            break;
    }
    return text.substr(begin, end - begin);
}

std::string FieldText(std::string_view field, std::string_view text) {
    return std::string(field) + "“" + std::string(text) + "”";
}

// Precondition: at < utf8.size(). The length comes from the lead byte alone and is cut to the
// bytes left. A sequence truncated at the end still counts as one character, and callers always
// advance at least one byte.
size_t CharBytesAt(std::string_view utf8, size_t at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(bytes, utf8.size() - at);
}

std::vector<std::string> SplitChars(std::string_view utf8) {
    std::vector<std::string> chars;
    for (size_t i = 0; i < utf8.size();) {
        const size_t bytes = CharBytesAt(utf8, i);
        chars.emplace_back(utf8.substr(i, bytes));
        i += bytes;
    }
    return chars;
}

std::string FirstNonHanCharacter(std::string_view utf8) {
    // Only 3- and 4-byte pieces are decoded. 1- and 2-byte ones keep code 0, which lies in no
    // ideograph range, so ASCII letters, digits and blanks are reported at once.
    for (const std::string& c : SplitChars(utf8)) {
        char32_t code = 0;
        const auto* b = reinterpret_cast<const unsigned char*>(c.data());
        if (c.size() == 3)
            code = (char32_t(b[0] & 0x0F) << 12) | (char32_t(b[1] & 0x3F) << 6) | (b[2] & 0x3F);
        else if (c.size() == 4)
            code = (char32_t(b[0] & 0x07) << 18) | (char32_t(b[1] & 0x3F) << 12) |
                   (char32_t(b[2] & 0x3F) << 6) | (b[3] & 0x3F);
        const bool han = (code >= 0x3400 && code <= 0x4DBF) || (code >= 0x4E00 && code <= 0x9FFF) ||
                         (code >= 0xF900 && code <= 0xFAFF) || (code >= 0x20000 && code <= 0x3134F);
        if (!han) return c;
    }
    // Also reached for empty text, so CheckHanOnly accepts it.
    return {};
}

std::optional<std::string> CheckHanOnly(std::string_view field, std::string_view utf8) {
    const std::string bad = FirstNonHanCharacter(utf8);
    if (bad.empty()) return std::nullopt;
    const std::string shown = bad == " " ? std::string("空格") : "“" + bad + "”";
    return std::string(field) + "中的" + shown + "不是汉字，只能输入汉字!";
}

std::optional<long long> ParseInteger(std::string_view text) {
    std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    // Only a leading '+' is stripped here, because from_chars reads '-' itself but rejects '+'.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    long long value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimal(std::string_view text) {
    std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const std::string_view body = digits.substr(!digits.empty() && digits.front() == '-');
    // At least one digit and only digits and points are allowed. find equal to rfind means at most
    // one point. So "3.", ".5" and "-3.5" pass, while "1e3", "inf" and "1.2.3" fail.
    if (body.empty() || body.find_first_not_of("0123456789.") != std::string_view::npos ||
        body.find_first_of("0123456789") == std::string_view::npos ||
        body.find('.') != body.rfind('.'))
        return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                     std::chars_format::fixed);
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

long long ToInteger(std::string_view text, std::string_view field) {
    if (auto value = ParseInteger(text)) return *value;
    throw ConversionError(FieldText(field, text) + "不是有效的整数");
}

namespace {

// Length of the well-formed UTF-8 character at the start of the text, 0 when
// its bytes are none (overlong forms, surrogates and code points past U+10FFFF
// included).
size_t Utf8CharLength(std::string_view t) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(t[i]); };
    auto tail = [&](size_t i) { return i < t.size() && (byte(i) & 0xC0) == 0x80; };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    // Leads 0xC0 and 0xC1 can only encode overlong forms. Like stray continuation bytes 0x80 to
    // 0xBF, they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) return tail(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!tail(1) || !tail(2)) return 0;
        if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
        if (lead == 0xED && byte(1) >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!tail(1) || !tail(2) || !tail(3)) return 0;
        if (lead == 0xF0 && byte(1) < 0x90) return 0;   // overlong
        if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // past U+10FFFF
        return 4;
    }
    return 0;
}

}  // namespace

// Each invalid byte is replaced and skipped on its own. The bytes E4 B8 followed by 'A' give a
// lead with a missing tail, so E4 becomes U+FFFD. B8 alone then becomes another U+FFFD, and 'A' is
// copied.
std::string ValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    while (!text.empty()) {
        const size_t length = Utf8CharLength(text);
        valid += length ? text.substr(0, length) : std::string_view("\uFFFD");
        text.remove_prefix(length ? length : 1);
    }
    return valid;
}

void RequireUtf8(std::string_view text, std::string_view field) {
    const std::string valid = ValidUtf8(text);
    if (valid != text) throw ConversionError(FieldText(field, valid) + "不是有效的UTF-8文本");
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // Running i up to text.size() emits the last piece. "a,,b" gives "a", "", "b"; "a," gives "a"
    // and ""; empty text gives one empty piece.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            pieces.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

}  // namespace velmora
