#include "packed_patterns.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "naming/stroke_patterns.h"

namespace velmora::databuild {
namespace {

using naming::StrokeKey;

}  // namespace

void WritePackedStrokePatterns(sqlite3* db) {
    auto check = [db](int rc, int expected) {
        if (rc != expected)
            throw std::runtime_error(std::string("gz_packed: ") + sqlite3_errmsg(db));
    };
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    check(sqlite3_prepare_v2(db,
                             "select bh11, bh12, bh21, bh22, zf from gz where lx = ? "
                             "order by bh11, bh12, bh21, bh22, rowid",
                             -1, &read, nullptr),
          SQLITE_OK);
    check(sqlite3_prepare_v2(db, "insert into gz_packed (id, patterns) values (?, ?)", -1, &write,
                             nullptr),
          SQLITE_OK);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> readOwner(read, sqlite3_finalize);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> writeOwner(write, sqlite3_finalize);

    for (int length = 2; length <= 4; ++length) {
        std::vector<naming::StrokePattern> patterns;
        sqlite3_reset(read);
        sqlite3_bind_int(read, 1, length);
        int rc;
        while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
            long long strokes[4];
            bool complete = true;
            for (int k = 0; k < length; ++k) {
                complete = complete && sqlite3_column_type(read, k) != SQLITE_NULL;
                strokes[k] = sqlite3_column_int64(read, k);
            }
            const std::optional<StrokeKey> key =
                complete ? naming::PackStrokes({strokes, static_cast<size_t>(length)})
                         : std::nullopt;
            if (!key) continue;  // matches nothing
            std::optional<int> zf;
            if (sqlite3_column_type(read, 4) != SQLITE_NULL)
                zf = static_cast<int>(sqlite3_column_int64(read, 4));
            patterns.push_back({*key, zf});
        }
        check(rc, SQLITE_DONE);
        // The query's order is the key order while strokes are whole numbers;
        // a table that stores them otherwise is sorted here. Of several rows
        // of one combination the highest score stays (NULL the lowest).
        std::stable_sort(patterns.begin(), patterns.end(),
                         [](const naming::StrokePattern& a, const naming::StrokePattern& b) {
                             return a.key < b.key;
                         });
        std::vector<naming::StrokePattern> kept;
        for (const naming::StrokePattern& p : patterns) {
            if (!kept.empty() && kept.back().key == p.key) {
                if (p.zf && (!kept.back().zf || *p.zf > *kept.back().zf)) kept.back().zf = p.zf;
                continue;
            }
            kept.push_back(p);
        }
        // One row for each run of patterns sharing the strokes before the last two positions.
        for (size_t first = 0, end; first < kept.size(); first = end) {
            const naming::StrokeHead head = naming::HeadOf(kept[first].key, length);
            for (end = first + 1;
                 end < kept.size() && naming::HeadOf(kept[end].key, length) == head; ++end) {
            }
            std::string blob;
            try {
                blob = naming::PackPatternRow(length, head,
                                              std::span(kept).subspan(first, end - first));
            } catch (const std::invalid_argument& e) {
                throw std::runtime_error("gz_packed: length " + std::to_string(length) + ": " +
                                         e.what());
            }
            sqlite3_reset(write);
            sqlite3_bind_int64(write, 1, (static_cast<sqlite3_int64>(length) << 32) | head);
            sqlite3_bind_blob64(write, 2, blob.data(), blob.size(), SQLITE_TRANSIENT);
            check(sqlite3_step(write), SQLITE_DONE);
        }
    }
}

}  // namespace velmora::databuild
