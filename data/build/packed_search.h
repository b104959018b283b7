#pragma once
// The writers of `lexicon_packed` and `name_checks_packed`: the word material
// of the candidate search and what its name checks read, packed one list to a
// BLOB (naming/packed_words.h says how).

#include <sqlite3.h>

namespace velmora::databuild {

// Writes the three rows of `lexicon_packed` on an open, writable database
// from CYCI (the words) and CYDUAN (the leading and the trailing
// characters), each list in the order of its table's rows; a list without
// rows is an empty BLOB. Raises std::runtime_error on a value the search
// could not read (strokes or weight that are no whole number in range).
void WritePackedLexicon(sqlite3* db);

// Writes the two rows of `name_checks_packed` from readings, bad_words, CYCI
// and CYDUAN. Raises std::runtime_error.
void WritePackedNameChecks(sqlite3* db);

}  // namespace velmora::databuild
