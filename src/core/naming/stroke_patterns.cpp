/*
 * Builds and reads packed tables of stroke patterns for bodies of two to four characters. A
 * StrokeKey holds up to four 16-bit stroke counts, with position 0 in the highest bits. Patterns
 * that share a length and a head (the strokes before the last two positions) form one row, stored
 * as one gz_packed blob under RowId. Each blob holds a header, the row's sorted distinct scores
 * and a grid over the last two positions' strokes; each grid cell holds a 1-based score index, and
 * 0 means no pattern. Read copies every row's cells and scores into two shared buffers and records
 * only offsets per Section; RowAt rebinds the pointers, so rows stay valid after the buffers grow.
 */
#include "naming/stroke_patterns.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "base/errors.h"
#include "store/data_context.h"
#include "store/query.h"

namespace velmora::naming {
namespace {

// Put writes native bytes and Take reads them back with memcpy, so the layout matches the stored
// one only on little-endian hosts.
static_assert(std::endian::native == std::endian::little,
              "gz_packed holds little-endian integers, read as they are");

// A grid of more cells than this is refused: strokes that spread so far
// are no stroke counts of characters.
constexpr size_t kMostCells = size_t{1} << 24;

// Length in the upper 32 bits, head in the lower; e.g. length 3 with head 5 gives 3 << 32 | 5. One
// length's rows therefore sort by head.
long long RowId(int length, StrokeHead head) {
    return (static_cast<long long>(length) << 32) | static_cast<long long>(head);
}

// Where the last position's strokes sit in a key of a body of `length`.
int LastShift(int length) { return 16 * (4 - length); }

// The strokes of the position before the last (0) or the last (1).
std::uint16_t LastStrokes(StrokeKey key, int length, int which) {
    // which 0 shifts by LastShift plus 16 and which 1 by LastShift; the cast keeps the low 16
    // bits. For length 4, LastShift is 0; for length 2, it is 32.
    return static_cast<std::uint16_t>(key >> (LastShift(length) + 16 * (1 - which)));
}

// The positions after the length, empty in a pattern's key.
StrokeKey BeyondLength(int length) { return (StrokeKey{1} << LastShift(length)) - 1; }

template <typename T>
void Put(std::string& blob, T value) {
    blob.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads a T at `at` of `bytes`, moving on; false past the end.
template <typename T>
bool Take(std::string_view bytes, size_t& at, T& value) {
    // Testing at first keeps bytes.size() - at from wrapping around.
    if (at > bytes.size() || bytes.size() - at < sizeof value) return false;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    at += sizeof value;
    return true;
}

// The highest of `n` one-byte cells and how many are not 0, 32 at a time so
// that the compiler takes them in vector registers: a search tallies some
// hundred kilobytes of them.
void TallyBytes(const std::uint8_t* cells, size_t n, std::uint8_t& most, size_t& used) {
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        // A block counter tops out at 32, so a byte suffices.
        std::uint8_t m = 0, u = 0;
        for (size_t j = 0; j < 32; ++j) {
            m = std::max(m, cells[i + j]);
            u += cells[i + j] != 0;
        }
        most = std::max(most, m);
        used += u;
    }
    for (; i < n; ++i) {
        most = std::max(most, cells[i]);
        used += cells[i] != 0;
    }
}

}  // namespace

std::string PackPatternRow(int length, StrokeHead head, std::span<const StrokePattern> patterns) {
    if (length < 2 || length > 4) throw std::invalid_argument("body length outside 2..4");
    // Lowest starts at 0xFFFF so the first pattern lowers it; with no patterns the counts stay 0
    // and the grid is empty.
    std::array<std::uint16_t, 2> lowest{0xFFFF, 0xFFFF}, highest{0, 0}, count{0, 0};
    std::vector<std::int32_t> scores;
    for (const StrokePattern& p : patterns) {
        if (HeadOf(p.key, length) != head || (p.key & BeyondLength(length)) != 0)
            throw std::invalid_argument("a pattern of another row");
        for (int k = 0; k < 2; ++k) {
            lowest[k] = std::min(lowest[k], LastStrokes(p.key, length, k));
            highest[k] = std::max(highest[k], LastStrokes(p.key, length, k));
        }
        // INT32_MIN stands for a missing score, so a real score with that value is refused.
        if (p.zf && *p.zf == kNullPatternScore) throw std::invalid_argument("a score of INT32_MIN");
        scores.push_back(p.zf.value_or(kNullPatternScore));
    }
    std::sort(scores.begin(), scores.end());
    scores.erase(std::unique(scores.begin(), scores.end()), scores.end());
    // A cell stores index + 1 in 16 bits with 0 reserved, so the score count must stay below
    // 0xFFFF.
    if (scores.size() >= 0xFFFF) throw std::invalid_argument("too many scores in one row");
    if (!patterns.empty())
        for (int k = 0; k < 2; ++k)
            count[k] = static_cast<std::uint16_t>(highest[k] - lowest[k] + 1);
    const size_t cells = size_t{count[0]} * count[1];
    if (cells > kMostCells) throw std::invalid_argument("strokes spread too far");
    // One-byte cells hold indexes up to 254, enough for fewer than 255 scores.
    const std::uint8_t cellBytes = scores.size() < 0xFF ? 1 : 2;
    std::vector<std::uint16_t> grid(cells, 0);
    for (const StrokePattern& p : patterns) {
        // Row-major: (first - lowest0) * count1 + (second - lowest1). With lowest {3,5}, count
        // {4,2} and strokes (4,6), this gives 1 * 2 + 1 = 3.
        const size_t index =
            size_t{static_cast<std::uint16_t>(LastStrokes(p.key, length, 0) - lowest[0])} *
                count[1] +
            static_cast<std::uint16_t>(LastStrokes(p.key, length, 1) - lowest[1]);
        // Written cells are at least 1, so a non-zero cell means the same combination was seen
        // twice.
        if (grid[index] != 0) throw std::invalid_argument("a stroke combination twice");
        // The score is always in the list, so lower_bound lands on it exactly.
        grid[index] = static_cast<std::uint16_t>(
            std::lower_bound(scores.begin(), scores.end(), p.zf.value_or(kNullPatternScore)) -
            scores.begin() + 1);
    }
    std::string blob;
    Put(blob, static_cast<std::uint8_t>(length));
    for (int k = 0; k < 2; ++k) {
        Put(blob, lowest[k]);
        Put(blob, count[k]);
    }
    Put(blob, static_cast<std::uint16_t>(scores.size()));
    for (std::int32_t score : scores) Put(blob, score);
    Put(blob, cellBytes);
    for (std::uint16_t cell : grid) {
        if (cellBytes == 1)
            Put(blob, static_cast<std::uint8_t>(cell));
        else
            Put(blob, cell);
    }
    return blob;
}

// Position first + i goes to bits 16 * (3 - position); e.g. strokes {7,9} with first 2 give 7 <<
// 16 | 9. Positions past 3 and counts outside 0..65535 give nullopt.
std::optional<StrokeKey> PackStrokes(std::span<const long long> strokes, int first) {
    StrokeKey key = 0;
    for (size_t i = 0; i < strokes.size(); ++i) {
        const int position = first + static_cast<int>(i);
        if (strokes[i] < 0 || strokes[i] > 0xFFFF || position > 3) return std::nullopt;
        key |= static_cast<StrokeKey>(strokes[i]) << (16 * (3 - position));
    }
    return key;
}

StrokePatterns StrokePatterns::Load(const std::string& connection, int length) {
    store::Query packed(connection, store::Query::kSearchTimeout);
    return Read(packed, length, nullptr);
}

StrokePatterns StrokePatterns::Load(store::DataContext& data, int length,
                                    std::vector<StrokeHead> heads) {
    // Sorting keeps heads_ ordered for RowOf's binary search. An empty list returns a table
    // without opening the database.
    std::sort(heads.begin(), heads.end());
    heads.erase(std::unique(heads.begin(), heads.end()), heads.end());
    if (heads.empty()) return {};
    store::Query packed(data, store::DataFile::Vudazod, store::Query::kSearchTimeout);
    return Read(packed, length, &heads);
}

StrokePatterns StrokePatterns::Read(store::Query& packed, int length,
                                    const std::vector<StrokeHead>* heads) {
    StrokePatterns table;
    table.length_ = length;
    if (heads && heads->empty()) return table;
    const std::string& connection = packed.Connection();
    auto damaged = [&] {
        return DatabaseError("数据库文件" + connection + "读取失败：gz_packed 第 " +
                                 std::to_string(length) + " 字的笔画组合格式不对",
                             connection);
    };
    auto add = [&](StrokeHead head, std::string_view bytes) {
        Section section;
        PatternRow& row = section.row;
        size_t at = 0;
        std::uint8_t rowLength = 0;
        std::uint16_t scoreCount = 0;
        // The blob's length byte must equal the requested length; shift and below come from the
        // requested length.
        bool whole = Take(bytes, at, rowLength) && rowLength == length;
        row.shift_ = LastShift(length);
        row.below_ = BeyondLength(length);
        for (int k = 0; whole && k < 2; ++k)
            whole = Take(bytes, at, row.lowest_[k]) && Take(bytes, at, row.count_[k]);
        whole = whole && Take(bytes, at, scoreCount);
        // The offset where this row's scores start in the shared scores_.
        section.scores = table.scores_.size();
        for (std::uint16_t k = 0; whole && k < scoreCount; ++k) {
            std::int32_t score = 0;
            whole = Take(bytes, at, score);
            table.scores_.push_back(score);
        }
        const size_t cells = row.Cells();
        // The bytes left must equal exactly the cell count times the cell width; trailing bytes
        // count as damage.
        whole = whole && Take(bytes, at, row.cellBytes_) &&
                (row.cellBytes_ == 1 || row.cellBytes_ == 2) &&
                bytes.size() - at == cells * row.cellBytes_;
        if (!whole) throw damaged();
        // Sized from the first row, times the number of heads (or 1024 when reading all rows), to
        // limit regrowth.
        if (table.cells_.empty())  // room for rows like the first at once
            table.cells_.reserve((bytes.size() - at) * (heads ? heads->size() : 1024));
        section.cells = table.cells_.size();
        table.cells_.resize(section.cells + (bytes.size() - at));
        std::memcpy(table.cells_.data() + section.cells, bytes.data() + at, bytes.size() - at);
        // Every cell names one of the row's scores or none.
        row.cells_ = table.cells_.data() + section.cells;
        std::uint16_t most = 0;
        size_t used = 0;
        if (row.cellBytes_ == 1) {
            std::uint8_t mostByte = 0;
            TallyBytes(row.cells_, cells, mostByte, used);
            most = mostByte;
        } else {
            for (size_t i = 0; i < cells; ++i) {
                most = std::max(most, row.CellAt(i));
                used += row.CellAt(i) != 0;
            }
        }
        // A cell naming a score past the row's count means damage.
        if (most > scoreCount) throw damaged();
        // size_ counts the filled cells, that is, the patterns.
        table.size_ += used;
        table.heads_.push_back(head);
        table.sections_.push_back(section);
    };
    if (heads) {
        // Row by row on one cell handle, in the order of their ids: a descent
        // of the table's tree each, no statement. A head without a row has no
        // patterns.
        for (StrokeHead head : *heads)
            if (const std::optional<std::string_view> bytes =
                    packed.ReadCell("gz_packed", "patterns", RowId(length, head)))
                add(head, *bytes);
    } else {
        // This id range covers every head of this length, in head order.
        packed.SetSql("select id, patterns from gz_packed where id between ? and ? order by id");
        packed.SetParams({RowId(length, 0), RowId(length, 0xFFFFFFFF)});
        packed.ReadRows([&](const store::StatementRow& row) {
            add(static_cast<StrokeHead>(row.Integer(0)), row.Blob(1));
            return true;
        });
    }
    return table;
}

PatternRow StrokePatterns::RowAt(size_t k) const {
    PatternRow row = sections_[k].row;
    row.cells_ = cells_.data() + sections_[k].cells;
    row.scores_ = scores_.data() + sections_[k].scores;
    return row;
}

std::optional<PatternRow> StrokePatterns::RowOf(StrokeKey key) const {
    const StrokeHead head = HeadOf(key, length_);
    const auto it = std::lower_bound(heads_.begin(), heads_.end(), head);
    if (it == heads_.end() || *it != head) return std::nullopt;
    return RowAt(static_cast<size_t>(it - heads_.begin()));
}

std::vector<StrokePattern> StrokePatterns::All() const {
    std::vector<StrokePattern> all;
    const int shift = LastShift(length_);
    for (size_t k = 0; k < sections_.size(); ++k) {
        const PatternRow row = RowAt(k);
        // The head's strokes stand before the last two positions.
        const StrokeKey head = length_ <= 2 ? 0 : StrokeKey{heads_[k]} << (shift + 32);
        for (size_t i = 0, cells = row.Cells(); i < cells; ++i) {
            // Rebuilds the stroke pair from the cell index: i / count1 gives the first position's
            // offset and i % count1 the second's. Find yields a pattern only for filled cells.
            const StrokeKey key =
                head |
                StrokeKey{static_cast<std::uint16_t>(row.lowest_[0] + i / row.count_[1])}
                    << (shift + 16) |
                StrokeKey{static_cast<std::uint16_t>(row.lowest_[1] + i % row.count_[1])} << shift;
            if (std::optional<StrokePattern> p = row.Find(key)) all.push_back(*p);
        }
    }
    return all;
}

StrokePatterns StrokePatterns::ReadWhole(store::DataContext& data, int length) {
    store::Query packed(data, store::DataFile::Vudazod, store::Query::kSearchTimeout);
    return Read(packed, length, nullptr);
}

const StrokePatterns* StrokePatterns::Kept(store::DataContext& data, int length) {
    // Only looks up a table already kept in data; it never reads the database.
    return data.Find<StrokePatterns>(length);
}

void PreloadStrokePatterns(store::DataContext& data) {
    try {
        // A DatabaseError ends preloading silently, so lengths after the failing one stay
        // unloaded.
        for (int length = 2; length <= 4; ++length) data.Kept(&StrokePatterns::ReadWhole, length);
    } catch (const DatabaseError&) {
    }
}

}  // namespace velmora::naming
