/*
 * Encodes and decodes the byte format of packed lexicon pieces and text rows. The Pack functions
 * append to a blob the caller owns and throw std::invalid_argument on out-of-range input. The
 * Unpack functions walk a blob through Reader, whose reads all check the remaining length, and
 * stop with false at the first short or malformed read. Every unpacked string_view points into the
 * blob, so the blob must outlive whatever visit keeps.
 */
#include "naming/packed_words.h"

#include <stdexcept>

namespace velmora::naming {
namespace {

// Flag bits; UnpackPieces rejects a flags byte with any other bit set.
constexpr unsigned kFirstKnown = 1, kSecondKnown = 2, kDescribes = 4;

void PackText(std::string_view text, std::string& blob) {
    // A single length byte limits a text to 255 bytes.
    if (text.size() > 255) throw std::invalid_argument("packed lexicon: text too long");
    blob += static_cast<char>(text.size());
    blob += text;
}

void PackNumber(int value, std::string& blob) {
    if (value < 0 || value > 0xFFFF) throw std::invalid_argument("packed lexicon: strokes");
    // Low byte first, e.g. 300 is written as 0x2C then 0x01.
    blob += static_cast<char>(value & 0xFF);
    blob += static_cast<char>(value >> 8);
}

// Reads the packed pieces from the front of a blob, never past its end.
class Reader {
  public:
    explicit Reader(std::string_view blob) : rest_(blob) {}
    bool AtEnd() const { return rest_.empty(); }
    bool Byte(unsigned& value) {
        if (rest_.empty()) return false;
        value = static_cast<unsigned char>(rest_.front());
        rest_.remove_prefix(1);
        return true;
    }
    bool Text(std::string_view& text) {
        unsigned size = 0;
        // The length byte is consumed even when the text that follows is cut short; the caller
        // gives up on false anyway.
        if (!Byte(size) || rest_.size() < size) return false;
        text = rest_.substr(0, size);
        rest_.remove_prefix(size);
        return true;
    }
    bool Number(int& value) {
        unsigned low = 0, high = 0;
        if (!Byte(low) || !Byte(high)) return false;
        // The shift binds tighter than |, so this reads low | (high << 8).
        value = static_cast<int>(low | high << 8);
        return true;
    }

  private:
    std::string_view rest_;
};

}  // namespace

void PackPiece(const PackedPiece& piece, std::string& blob) {
    PackText(piece.zi, blob);
    PackText(piece.wuhang, blob);
    PackText(piece.ft, blob);
    blob += static_cast<char>((piece.strokesKnown[0] ? kFirstKnown : 0) |
                              (piece.strokesKnown[1] ? kSecondKnown : 0) |
                              (piece.describes ? kDescribes : 0));
    // Unknown strokes are written as 0 whatever the stored value.
    for (size_t k = 0; k < 2; ++k) PackNumber(piece.strokesKnown[k] ? piece.strokes[k] : 0, blob);
    // A throw here leaves this piece's texts, flags and strokes already appended to blob.
    if (piece.weight < 0 || piece.weight > 255)
        throw std::invalid_argument("packed lexicon: weight");
    blob += static_cast<char>(piece.weight);
}

void PackTexts(std::initializer_list<std::string_view> row, std::string& blob) {
    for (std::string_view text : row) PackText(text, blob);
}

bool UnpackTexts(std::string_view blob, size_t fields,
                 const std::function<void(const std::string_view* row)>& visit) {
    Reader in(blob);
    // Reused for every row, so the pointer passed to visit is only meaningful during that call;
    // later rows overwrite it.
    std::array<std::string_view, 8> row{};
    if (fields == 0 || fields > row.size()) return false;
    while (!in.AtEnd()) {
        for (size_t f = 0; f < fields; ++f)
            if (!in.Text(row[f])) return false;
        visit(row.data());
    }
    return true;
}

bool UnpackPieces(std::string_view blob, const std::function<void(const PackedPiece&)>& visit) {
    Reader in(blob);
    while (!in.AtEnd()) {
        PackedPiece p;
        unsigned flags = 0, weight = 0;
        if (!in.Text(p.zi) || !in.Text(p.wuhang) || !in.Text(p.ft) || !in.Byte(flags) ||
            flags > (kFirstKnown | kSecondKnown | kDescribes) || !in.Number(p.strokes[0]) ||
            !in.Number(p.strokes[1]) || !in.Byte(weight))
            return false;
        p.strokesKnown = {(flags & kFirstKnown) != 0, (flags & kSecondKnown) != 0};
        p.describes = (flags & kDescribes) != 0;
        p.weight = static_cast<int>(weight);
        visit(p);
    }
    return true;
}

}  // namespace velmora::naming
