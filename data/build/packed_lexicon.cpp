#include "packed_lexicon.h"

#include <stdexcept>
#include <string>

#include "base/text.h"
#include "naming/packed_words.h"

namespace velmora::databuild {
namespace {

std::string_view TextAt(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(row, column)))
                : std::string_view();
}

// A whole number of a column, or none for NULL.
bool NumberAt(sqlite3_stmt* row, int column, int& value, const std::string& where) {
    if (sqlite3_column_type(row, column) == SQLITE_NULL) return false;
    const std::optional<long long> n = ParseInteger(std::string(TextAt(row, column)));
    if (!n || *n < 0 || *n > 0xFFFF)
        throw std::runtime_error("lexicon_packed: no usable number in " + where);
    value = static_cast<int>(*n);
    return true;
}

}  // namespace

void WritePackedLexicon(sqlite3* db) {
    auto check = [db](int rc, int expected) {
        if (rc != expected)
            throw std::runtime_error(std::string("lexicon_packed: ") + sqlite3_errmsg(db));
    };
    struct List {
        naming::LexiconList id;
        const char* sql;
        bool words;
    };
    const List lists[] = {
        {naming::LexiconList::Words,
         "select zi, wuhang, ft, bh1, bh2, wt, cx from CYCI order by rowid", true},
        {naming::LexiconList::Leads,
         "select zi, wuhang, ft, bh, wt from CYDUAN where side = 'lead' order by rowid", false},
        {naming::LexiconList::Trails,
         "select zi, wuhang, ft, bh, wt from CYDUAN where side = 'trail' order by rowid", false},
    };
    sqlite3_stmt* write = nullptr;
    check(sqlite3_prepare_v2(db, "insert into lexicon_packed (id, pieces) values (?, ?)", -1,
                             &write, nullptr),
          SQLITE_OK);
    for (const List& list : lists) {
        sqlite3_stmt* read = nullptr;
        check(sqlite3_prepare_v2(db, list.sql, -1, &read, nullptr), SQLITE_OK);
        std::string blob;
        int rc = SQLITE_ROW;
        try {
            while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
                naming::PackedPiece p;
                p.zi = TextAt(read, 0);
                p.wuhang = TextAt(read, 1);
                p.ft = TextAt(read, 2);
                const std::string where(p.zi);
                const int spans = list.words ? 2 : 1;
                for (int k = 0; k < spans; ++k)
                    p.strokesKnown[static_cast<size_t>(k)] =
                        NumberAt(read, 3 + k, p.strokes[static_cast<size_t>(k)], where);
                NumberAt(read, 3 + spans, p.weight, where);
                if (list.words) p.describes = TextAt(read, 6) == "a";
                naming::PackPiece(p, blob);
            }
        } catch (const std::exception&) {
            sqlite3_finalize(read);
            sqlite3_finalize(write);
            throw;
        }
        sqlite3_finalize(read);
        if (rc != SQLITE_DONE) {
            sqlite3_finalize(write);
            check(rc, SQLITE_DONE);
        }
        sqlite3_reset(write);
        sqlite3_bind_int64(write, 1, static_cast<sqlite3_int64>(list.id));
        sqlite3_bind_blob(write, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(write);
        if (rc != SQLITE_DONE) {
            sqlite3_finalize(write);
            check(rc, SQLITE_DONE);
        }
    }
    sqlite3_finalize(write);
}

}  // namespace velmora::databuild
