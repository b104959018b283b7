#pragma once
// The writer of `gz_packed`, the scored stroke patterns of `gz` packed for
// the candidate search (naming/stroke_patterns reads them).

#include <sqlite3.h>

namespace velmora::databuild {

// Writes `gz_packed` from `gz` on an open, writable database: the rows of
// `gz` of body length 2, 3 and 4 whose strokes of the first `length`
// positions are present and within 0..65535, sorted by their strokes (rows of
// equal strokes in `gz` order), one row of `gz_packed` for each length and
// strokes of positions 1 and 2 (id = length * 2^32 + naming::HeadOf). Its
// BLOB holds the bytes of a key (4 or 8) and of a score (2 or 4) as one byte
// each, then the keys, then the scores, in the machine's little-endian order.
// Keys take 4 bytes (8 bits a position) when every stroke of the length is
// below 256, else 8 (16 bits a position); scores take 2 bytes when every one
// of the length fits (NULL is the type's lowest value). A search reads the
// rows its pieces reach, not every pattern. Raises std::runtime_error.
void WritePackedStrokePatterns(sqlite3* db);

}  // namespace velmora::databuild
