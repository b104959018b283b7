#include "packed_search.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/text.h"
#include "naming/packed_words.h"

namespace velmora::databuild {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement Prepare(sqlite3* db, const char* sql, const char* table) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(table) + ": " + sqlite3_errmsg(db));
    return {statement, &sqlite3_finalize};
}

std::string_view TextAt(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(row, column)))
                : std::string_view();
}

// A whole number of a column, or none for NULL.
bool NumberAt(sqlite3_stmt* row, int column, int& value, std::string_view where) {
    if (sqlite3_column_type(row, column) == SQLITE_NULL) return false;
    const std::optional<long long> n = ParseInteger(TextAt(row, column));
    if (!n || *n < 0 || *n > 0xFFFF)
        throw std::runtime_error("lexicon_packed: no usable number in " + std::string(where));
    value = static_cast<int>(*n);
    return true;
}

// Packs every row of `select` with `pack` into one BLOB, written by `insert`
// (an id and the BLOB) as row `id`.
void WriteList(sqlite3* db, const char* table, sqlite3_stmt* insert, long long id,
               const char* select, const std::function<void(sqlite3_stmt*, std::string&)>& pack) {
    const Statement read = Prepare(db, select, table);
    std::string blob;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) pack(read.get(), blob);
    if (rc == SQLITE_DONE) {
        sqlite3_reset(insert);
        sqlite3_bind_int64(insert, 1, id);
        sqlite3_bind_blob(insert, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(insert);
    }
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string(table) + ": " + sqlite3_errmsg(db));
}

}  // namespace

void WritePackedLexicon(sqlite3* db) {
    const Statement insert =
        Prepare(db, "insert into lexicon_packed (id, pieces) values (?, ?)", "lexicon_packed");
    // A word's two strokes, or a single character's one; then weight and kind.
    auto pack = [](int spans) {
        return [spans](sqlite3_stmt* row, std::string& blob) {
            naming::PackedPiece p;
            p.zi = TextAt(row, 0);
            p.wuhang = TextAt(row, 1);
            p.ft = TextAt(row, 2);
            for (int k = 0; k < spans; ++k)
                p.strokesKnown[static_cast<size_t>(k)] =
                    NumberAt(row, 3 + k, p.strokes[static_cast<size_t>(k)], p.zi);
            NumberAt(row, 3 + spans, p.weight, p.zi);
            if (spans == 2) p.describes = TextAt(row, 6) == "a";
            naming::PackPiece(p, blob);
        };
    };
    using naming::LexiconList;
    WriteList(db, "lexicon_packed", insert.get(), static_cast<long long>(LexiconList::Words),
              "select zi, wuhang, ft, bh1, bh2, wt, cx from CYCI order by rowid", pack(2));
    WriteList(db, "lexicon_packed", insert.get(), static_cast<long long>(LexiconList::Leads),
              "select zi, wuhang, ft, bh, wt from CYDUAN where side = 'lead' order by rowid",
              pack(1));
    WriteList(db, "lexicon_packed", insert.get(), static_cast<long long>(LexiconList::Trails),
              "select zi, wuhang, ft, bh, wt from CYDUAN where side = 'trail' order by rowid",
              pack(1));
}

void WritePackedNameChecks(sqlite3* db) {
    const Statement insert = Prepare(db, "insert into name_checks_packed (id, texts) values (?, ?)",
                                     "name_checks_packed");
    using naming::NameCheckList;
    WriteList(db, "name_checks_packed", insert.get(),
              static_cast<long long>(NameCheckList::Readings), R"sql(
SELECT zi, py FROM readings WHERE zi IN (
  SELECT substr(zi, 1, 1) FROM CYCI UNION SELECT substr(zi, 2, 1) FROM CYCI
  UNION SELECT zi FROM CYDUAN
  UNION SELECT substr(word, 1, 1) FROM bad_words WHERE weight = '重'
  UNION SELECT substr(word, 2, 1) FROM bad_words WHERE weight = '重'
  UNION SELECT substr(word, 3, 1) FROM bad_words WHERE weight = '重'
  UNION SELECT substr(word, 4, 1) FROM bad_words WHERE weight = '重') ORDER BY zi)sql",
              [](sqlite3_stmt* row, std::string& blob) {
                  naming::PackTexts({TextAt(row, 0), TextAt(row, 1)}, blob);
              });
    WriteList(db, "name_checks_packed", insert.get(),
              static_cast<long long>(NameCheckList::BadWords),
              "SELECT word, match, weight FROM bad_words WHERE weight = '重' ORDER BY rowid",
              [](sqlite3_stmt* row, std::string& blob) {
                  naming::PackTexts({TextAt(row, 0), TextAt(row, 1), TextAt(row, 2)}, blob);
              });
}

}  // namespace velmora::databuild
