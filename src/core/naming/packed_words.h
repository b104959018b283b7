#pragma once
// The word material of the candidate search packed for one read each: the
// words of the lexicon (CYCI), the leading and the trailing characters
// (CYDUAN), each list one BLOB of `lexicon_packed` in the order of its table.
// The builder packs them (data/build/packed_search.h); the search unpacks a
// list in one step instead of reading its rows one by one.
//
// A piece is packed as: its text, its element text and its traditional form,
// each one byte of length and the bytes; one byte of flags (1, 2: the
// strokes of the first, second character known; 4: a word that describes);
// the strokes of its two characters, two bytes each (little-endian, 0 when
// unknown or for a single character); one byte of weight (0 for none).

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace velmora::naming {

// The row ids of `lexicon_packed`.
enum class LexiconList : long long { Words = 1, Leads = 2, Trails = 3 };

struct PackedPiece {
    std::string_view zi, wuhang, ft;
    std::array<int, 2> strokes{};
    std::array<bool, 2> strokesKnown{};
    int weight = 0;          // 1..9 for a word, 1..3 for a leading or trailing character
    bool describes = false;  // a word that describes (kind 'a') rather than names
};

// What the candidate search's name checks read, packed the same way in
// `name_checks_packed`: rows of texts, each one byte of length and the bytes.
enum class NameCheckList : long long {
    Readings = 1,  // character, readings: those of the word material and the heavy bad words
    BadWords = 2,  // word, match, weight: the bad-sense words of heavy weight
};

// Appends one row of texts to `blob`. Raises std::invalid_argument when a
// text is longer than 255 bytes.
void PackTexts(std::initializer_list<std::string_view> row, std::string& blob);
// Calls `visit` with each row of `fields` texts of `blob`, in order; false
// when the blob is cut short.
bool UnpackTexts(std::string_view blob, size_t fields,
                 const std::function<void(const std::string_view* row)>& visit);

// Appends `piece` to `blob`. Raises std::invalid_argument when a text is
// longer than 255 bytes, strokes lie outside 0..65535 or the weight outside 0..255.
void PackPiece(const PackedPiece& piece, std::string& blob);

// Calls `visit` for each piece of `blob`, in order; false when the blob is
// cut short or holds a stray byte (then some pieces may have been visited).
bool UnpackPieces(std::string_view blob, const std::function<void(const PackedPiece&)>& visit);

}  // namespace velmora::naming
