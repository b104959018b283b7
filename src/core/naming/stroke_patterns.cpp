#include "naming/stroke_patterns.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

#include "base/errors.h"
#include "store/data_context.h"
#include "store/query.h"

namespace velmora::naming {
namespace {

static_assert(std::endian::native == std::endian::little,
              "gz_packed holds little-endian integers, read as they are");

// A row of gz_packed (written by the database builder) holds the patterns of
// one body length sharing the strokes of positions 1 and 2; its id is the
// length times 2^32 plus those strokes (HeadOf). Its BLOB: one byte for the
// bytes of a key (4: 8 bits a position, or 8: a StrokeKey), one for the bytes
// of a score (2 or 4, NULL as the type's lowest value), the keys of its rows,
// sorted, then their scores. Every row of a length has the same widths.
constexpr size_t kHeaderBytes = 2;

long long RowId(int length, StrokeHead head) {
    return (static_cast<long long>(length) << 32) | static_cast<long long>(head);
}

}  // namespace

std::optional<std::uint32_t> NarrowKey(StrokeKey key) {
    std::uint32_t narrow = 0;
    for (int position = 0; position < 4; ++position) {
        const StrokeKey count = (key >> (16 * (3 - position))) & 0xFFFF;
        if (count > 0xFF) return std::nullopt;
        narrow |= static_cast<std::uint32_t>(count) << (8 * (3 - position));
    }
    return narrow;
}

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
    std::sort(heads.begin(), heads.end());
    if (heads.empty()) return {};
    store::Query packed(data, store::DataFile::Vudazod, store::Query::kSearchTimeout);
    return Read(packed, length, &heads);
}

StrokePatterns StrokePatterns::Read(store::Query& packed, int length,
                                    const std::vector<StrokeHead>* heads) {
    StrokePatterns table;
    if (heads && heads->empty()) return table;
    const std::string& connection = packed.Connection();
    std::optional<std::pair<size_t, size_t>> widths;
    size_t rows = 0;
    auto add = [&](std::string_view bytes) {
        const size_t keyBytes =
            bytes.size() >= kHeaderBytes ? static_cast<unsigned char>(bytes[0]) : 0;
        const size_t scoreBytes =
            bytes.size() >= kHeaderBytes ? static_cast<unsigned char>(bytes[1]) : 0;
        if ((keyBytes != 4 && keyBytes != 8) || (scoreBytes != 2 && scoreBytes != 4) ||
            (bytes.size() - kHeaderBytes) % (keyBytes + scoreBytes) != 0 ||
            (widths && *widths != std::pair{keyBytes, scoreBytes}))
            throw DatabaseError("数据库文件" + connection + "读取失败：gz_packed 第 " +
                                    std::to_string(length) + " 字的笔画组合格式不对",
                                connection);
        widths = {keyBytes, scoreBytes};
        table.narrowKeys_ = keyBytes == 4;
        table.narrowScores_ = scoreBytes == 2;
        const size_t count = (bytes.size() - kHeaderBytes) / (keyBytes + scoreBytes);
        const char* keys = bytes.data() + kHeaderBytes;
        const char* scores = keys + count * keyBytes;
        // Room for rows like the first at once: growing would copy them, and
        // fresh memory is what this read costs most. Room never used is
        // never touched.
        const size_t expected = std::max(count, size_t{1}) * (heads ? heads->size() : 1024) * 2;
        auto append = [&](auto& into, const char* from, size_t width) {
            if (rows == 0) into.reserve(expected);
            into.resize(rows + count);
            std::memcpy(into.data() + rows, from, count * width);
        };
        if (table.narrowKeys_)
            append(table.narrow_, keys, keyBytes);
        else
            append(table.wide_, keys, keyBytes);
        if (table.narrowScores_)
            append(table.shortScores_, scores, scoreBytes);
        else
            append(table.longScores_, scores, scoreBytes);
        rows += count;
    };
    if (heads) {
        // Row by row on one cell handle, in the order of their ids: a descent
        // of the table's tree each, no statement. A head without a row has no
        // patterns.
        for (StrokeHead head : *heads)
            if (const std::optional<std::string_view> bytes =
                    packed.ReadCell("gz_packed", "patterns", RowId(length, head)))
                add(*bytes);
    } else {
        packed.SetSql("select patterns from gz_packed where id between ? and ? order by id");
        packed.SetParams({RowId(length, 0), RowId(length, 0xFFFFFFFF)});
        packed.ReadRows([&](const store::StatementRow& row) {
            add(row.Blob(0));
            return true;
        });
    }
    table.size_ = rows;
    return table;
}

std::pair<size_t, size_t> StrokePatterns::Find(StrokeKey key) const { return FindPrefix(key, 4); }

std::pair<size_t, size_t> StrokePatterns::FindPrefix(StrokeKey prefix, int position) const {
    if (position <= 0) return {0, size_};
    // Every count of the free positions, from none to all bits set.
    auto range = [&](const auto& keys, auto low, auto freeBits) {
        using Key = std::decay_t<decltype(keys[0])>;
        const Key lowest = static_cast<Key>(low);
        const Key highest = lowest | static_cast<Key>(freeBits);
        const auto from = std::lower_bound(keys.begin(), keys.end(), lowest);
        const auto to = std::upper_bound(from, keys.end(), highest);
        return std::pair<size_t, size_t>{static_cast<size_t>(from - keys.begin()),
                                         static_cast<size_t>(to - keys.begin())};
    };
    const int free = 4 - std::min(position, 4);
    if (!narrowKeys_)
        return range(wide_, prefix, free == 0 ? StrokeKey{0} : (StrokeKey{1} << (16 * free)) - 1);
    const std::optional<std::uint32_t> narrow = NarrowKey(prefix);
    if (!narrow) return {0, 0};
    return range(narrow_, *narrow, free == 0 ? 0u : (std::uint32_t{1} << (8 * free)) - 1);
}

StrokePatterns StrokePatterns::ReadWhole(store::DataContext& data, int length) {
    store::Query packed(data, store::DataFile::Vudazod, store::Query::kSearchTimeout);
    return Read(packed, length, nullptr);
}

const StrokePatterns* StrokePatterns::Kept(store::DataContext& data, int length) {
    return data.Find<StrokePatterns>(length);
}

void PreloadStrokePatterns(store::DataContext& data) {
    try {
        for (int length = 2; length <= 4; ++length) data.Kept(&StrokePatterns::ReadWhole, length);
    } catch (const DatabaseError&) {
    }
}

}  // namespace velmora::naming
