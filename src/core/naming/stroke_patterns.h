#pragma once
// The scored stroke patterns of `gz` for one body length, held in memory so
// that a search finds the score of any stroke combination at once, without a
// query. The builder packs them in `gz_packed`, one row for each length and
// strokes of the positions before the last two, each a grid over the strokes
// of the last two; a search reads only the rows its pieces can reach (for
// four characters about a hundred kilobytes of 0.9 MB). The desktop may
// read every pattern once in the background and keep it; a search then uses
// that table.

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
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

// The strokes of a body's positions before its last two: what a row of the
// packed patterns holds in common (nothing for two characters, position 1
// for three, positions 1 and 2 for four).
using StrokeHead = std::uint32_t;
inline StrokeHead HeadOf(StrokeKey key, int length) {
    return length <= 2 ? 0 : static_cast<StrokeHead>(key >> (16 * (6 - length)));
}

struct StrokePattern {
    StrokeKey key = 0;
    std::optional<int> zf;  // the pattern's score
};

// How a row of gz_packed stores a NULL score.
inline constexpr std::int32_t kNullPatternScore = INT32_MIN;

// One row of gz_packed: the patterns of body length `length` whose strokes
// before the last two positions are `head`, each key at most once. Its BLOB
// (little-endian): one byte for the length; for each of the last two
// positions, two bytes for its lowest strokes and two for how many follow;
// two bytes for the number of scores and the scores, four bytes each (NULL as
// INT32_MIN); one byte for the bytes of a cell (1 or 2); then a cell for
// every pair of those strokes, the last position the faster: 0 for no
// pattern, k for the k-th score. Raises std::invalid_argument when a pattern
// has another head or the grid would pass 2^24 cells.
std::string PackPatternRow(int length, StrokeHead head, std::span<const StrokePattern> patterns);

// The patterns of one row read (one head), for finding many keys of it; a
// view into the StrokePatterns it came from.
class PatternRow {
  public:
    // The pattern of `key`, a key of the row's head; none when there is none.
    std::optional<StrokePattern> Find(StrokeKey key) const {
        // Strokes below the lowest wrap round to a large number.
        const auto before = static_cast<std::uint16_t>(
            static_cast<std::uint16_t>(key >> (shift_ + 16)) - lowest_[0]);
        const auto last =
            static_cast<std::uint16_t>(static_cast<std::uint16_t>(key >> shift_) - lowest_[1]);
        if (before >= count_[0] || last >= count_[1] || (key & below_) != 0) return std::nullopt;
        const std::uint16_t cell = CellAt(size_t{before} * count_[1] + last);
        if (cell == 0) return std::nullopt;
        const std::int32_t score = scores_[cell - 1u];
        return StrokePattern{key,
                             score == kNullPatternScore ? std::nullopt : std::optional<int>(score)};
    }

  private:
    friend class StrokePatterns;

    // The cell at `index`: 0 for no pattern, k for the k-th score.
    std::uint16_t CellAt(size_t index) const {
        if (cellBytes_ == 1) return cells_[index];
        std::uint16_t cell = 0;
        std::memcpy(&cell, cells_ + 2 * index, sizeof cell);
        return cell;
    }
    size_t Cells() const { return size_t{count_[0]} * count_[1]; }

    int shift_ = 0;        // where the last position's strokes sit in a key
    StrokeKey below_ = 0;  // the positions after the length, empty in a pattern's key
    // The lowest strokes of the last two positions and how many follow.
    std::array<std::uint16_t, 2> lowest_{}, count_{};
    std::uint8_t cellBytes_ = 1;
    const std::uint8_t* cells_ = nullptr;
    const std::int32_t* scores_ = nullptr;
};

class StrokePatterns {
  public:
    // Every pattern of body length `length`, read from `gz_packed`; none when
    // the file has no row for it. Raises DatabaseError.
    static StrokePatterns Load(const std::string& connection, int length);
    // Only the rows of `heads` (none for no heads), through the context's
    // connection; not kept.
    static StrokePatterns Load(store::DataContext& data, int length, std::vector<StrokeHead> heads);
    // The whole table PreloadStrokePatterns read into the context for the
    // length; none before.
    static const StrokePatterns* Kept(store::DataContext& data, int length);

    // The row holding the patterns of `key`'s strokes before the last two
    // positions; none when it was not read or holds none.
    std::optional<PatternRow> RowOf(StrokeKey key) const;
    // The pattern of strokes `key`; none when there is none, or when the row
    // of gz_packed that would hold it was not read.
    std::optional<StrokePattern> Find(StrokeKey key) const {
        const std::optional<PatternRow> row = RowOf(key);
        return row ? row->Find(key) : std::nullopt;
    }
    // Every pattern read, in key order.
    std::vector<StrokePattern> All() const;
    // Patterns read.
    size_t size() const { return size_; }

  private:
    // A row as read: its cells and scores as places in cells_ and scores_,
    // which may still move while rows are read.
    struct Section {
        PatternRow row;
        size_t cells = 0, scores = 0;
    };
    PatternRow RowAt(size_t k) const;

    // The sections of `heads` (sorted), or every one when there are none.
    static StrokePatterns Read(store::Query& packed, int length,
                               const std::vector<StrokeHead>* heads);
    // Every pattern of the length, through the context's connection.
    static StrokePatterns ReadWhole(store::DataContext& data, int length);
    friend void PreloadStrokePatterns(store::DataContext& data);

    int length_ = 0;
    size_t size_ = 0;
    std::vector<StrokeHead> heads_;  // sorted; sections_ beside them
    std::vector<Section> sections_;
    std::vector<std::uint8_t> cells_;
    std::vector<std::int32_t> scores_;
};

// Reads the patterns of every body length into the context's kept tables, so
// that the searches of a long-running program read nothing; meant for a
// background thread when the naming page opens. A file that cannot be read is
// left to the search to report.
void PreloadStrokePatterns(store::DataContext& data);

}  // namespace velmora::naming
