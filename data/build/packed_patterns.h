#pragma once
// The writer of `gz_packed`, the scored stroke patterns of `gz` packed for
// the candidate search (naming/stroke_patterns reads them).

#include <sqlite3.h>

namespace velmora::databuild {

// Writes `gz_packed` from `gz` on an open, writable database: the rows of
// `gz` of body length 2, 3 and 4 whose strokes of the first `length`
// positions are present and within 0..65535, one row of `gz_packed` for each
// length and strokes before the last two positions (id = length * 2^32 +
// naming::HeadOf). Its BLOB is a grid over the strokes of the last two
// (naming::PackPatternRow says how it is laid out), so that a search finds
// the score of a stroke combination at once. Several rows of one combination
// keep the highest score, as the name analysis reads it. A search reads the
// rows its pieces reach, not every pattern. Raises std::runtime_error.
void WritePackedStrokePatterns(sqlite3* db);

}  // namespace velmora::databuild
