#pragma once
// The scored stroke patterns of `gz` for one body length, held in memory and
// sorted by their strokes, so a search can look up thousands of stroke
// combinations without a query each. The builder stores the patterns already
// sorted in `gz_packed`, one row for each length and strokes of the first two
// positions; a search reads only the rows its pieces can reach (for four
// characters some tens of kilobytes of 2.9 MB). The desktop may read every
// pattern once in the background and keep it; a search then uses that table.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace velmora::store {
class DataContext;
class Query;
}  // namespace velmora::store

namespace velmora::naming {

// Up to four stroke counts packed into one key, 16 bits each, position 1 in
// the highest bits: keys order like the patterns' strokes position by position.
using StrokeKey = std::uint64_t;
// The key of `strokes` placed at positions first, first + 1, ... (from 0);
// keys of different positions combine with |. No value for a count outside
// 0..65535, which no pattern can match.
std::optional<StrokeKey> PackStrokes(std::span<const long long> strokes, int first = 0);

// A key of 16 bits a position in 8 bits a position, as the narrow pattern
// rows store it; none when a count is above 255.
std::optional<std::uint32_t> NarrowKey(StrokeKey key);

// The strokes of positions 1 and 2 of a key: what a section of the packed
// patterns holds in common.
using StrokeHead = std::uint32_t;
inline StrokeHead HeadOf(StrokeKey key) { return static_cast<StrokeHead>(key >> 32); }

// A key of 8 bits a position in 16 bits a position.
inline StrokeKey WideKey(std::uint32_t narrow) {
    StrokeKey key = 0;
    for (int position = 0; position < 4; ++position)
        key |= static_cast<StrokeKey>((narrow >> (8 * (3 - position))) & 0xFF)
               << (16 * (3 - position));
    return key;
}

struct StrokePattern {
    StrokeKey key = 0;
    std::optional<int> zf;  // the pattern's score
};

class StrokePatterns {
  public:
    // Every pattern of body length `length`, read from `gz_packed`; none when
    // the file has no row for it. Raises DatabaseError.
    static StrokePatterns Load(const std::string& connection, int length);
    // Only the patterns whose strokes of positions 1 and 2 are one of `heads`
    // (none for no heads), through the context's connection; not kept.
    static StrokePatterns Load(store::DataContext& data, int length, std::vector<StrokeHead> heads);
    // The whole table PreloadStrokePatterns read into the context for the
    // length; none before.
    static const StrokePatterns* Kept(store::DataContext& data, int length);

    // The positions [first, last) of the read rows whose strokes are `key`
    // (none when the row of gz_packed that holds it was not read).
    std::pair<size_t, size_t> Find(StrokeKey key) const;
    // The positions [first, last) of the read rows whose strokes at the
    // positions before `position` (0..4) are those of `prefix`, a key with
    // nothing placed from `position` on; every row for position 0. The rows
    // are in key order throughout (the rows of gz_packed come in the order of
    // their heads), so a join can walk them beside its own sorted keys
    // instead of looking each combination up.
    std::pair<size_t, size_t> FindPrefix(StrokeKey prefix, int position) const;
    // In the header: a join asks them of every row it walks.
    StrokeKey KeyAt(size_t i) const { return narrowKeys_ ? WideKey(narrow_[i]) : wide_[i]; }
    StrokePattern At(size_t i) const {
        StrokePattern p;
        p.key = KeyAt(i);
        if (narrowScores_) {
            if (shortScores_[i] != INT16_MIN) p.zf = shortScores_[i];
        } else {
            if (longScores_[i] != INT32_MIN) p.zf = longScores_[i];
        }
        return p;
    }
    // Patterns read.
    size_t size() const { return size_; }

  private:
    // The sections of `heads` (sorted), or every one when there are none.
    static StrokePatterns Read(store::Query& packed, int length,
                               const std::vector<StrokeHead>* heads);
    // Every pattern of the length, through the context's connection.
    static StrokePatterns ReadWhole(store::DataContext& data, int length);
    friend void PreloadStrokePatterns(store::DataContext& data);

    size_t size_ = 0;
    bool narrowKeys_ = false, narrowScores_ = false;
    std::vector<std::uint32_t> narrow_;
    std::vector<StrokeKey> wide_;
    std::vector<std::int16_t> shortScores_;
    std::vector<std::int32_t> longScores_;
};

// Reads the patterns of every body length into the context's kept tables, so
// that the searches of a long-running program read nothing; meant for a
// background thread when the naming page opens. A file that cannot be read is
// left to the search to report.
void PreloadStrokePatterns(store::DataContext& data);

}  // namespace velmora::naming
