// Vudazod.db: what the name checks read (naming/name_checks.h): the readings of
// every character, the words with a bad sense (and both once more as the
// candidate search reads them), the well-known brands, the administrative divisions and the
// meanings of the pool's characters. The builder refuses a source line that
// breaks its file's rules, a word or brand with a character that has no
// reading, and a pool character without a meaning.

#include <set>
#include <stdexcept>
#include <string>

#include "base/text.h"
#include "builder.h"
#include "packed_search.h"

namespace velmora::databuild {
namespace {

[[noreturn]] void Refuse(const std::string& file, const std::string& why) {
    throw std::runtime_error(file + ": " + why);
}

void RequireFields(const std::string& file, const std::vector<std::string>& record, size_t n) {
    if (record.size() != n)
        Refuse(file, "expected " + std::to_string(n) + " fields: " + record.at(0));
    for (const std::string& field : record)
        if (Trim(field).empty() || Trim(field) != field)
            Refuse(file, "empty field or blanks around one: " + record.at(0));
}

// The pool characters of CYZI, read back from the database being built.
std::set<std::string> PoolCharacters(Database& db) {
    std::set<std::string> pool;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.Handle(), "SELECT zi FROM CYZI", -1, &statement, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("cannot read CYZI back");
    while (sqlite3_step(statement) == SQLITE_ROW)
        pool.insert(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return pool;
}

}  // namespace

void FillNameChecks(BuildContext& context) {
    Database& db = *context.vudazod;
    std::set<std::string> read;
    {
        Inserter readings(db, "readings", {"zi", "py"});
        for (const auto& r : ReadTsv(context.sources / "han_readings.tsv")) {
            RequireFields("han_readings.tsv", r, 2);
            if (SplitChars(r[0]).size() != 1 || !read.insert(r[0]).second)
                Refuse("han_readings.tsv", "not one character, or given twice: " + r[0]);
            readings.Row({r[0], r[1]});
        }
    }
    auto requireReadings = [&](const std::string& file, const std::string& word) {
        for (const std::string& c : SplitChars(word))
            if (!read.count(c)) Refuse(file, "no reading for " + c + " in " + word);
    };
    {
        Inserter words(db, "bad_words", {"word", "match", "weight", "sense"});
        std::set<std::string> seen;
        for (const auto& r : ReadTsv(context.sources / "bad_sense_words.tsv")) {
            RequireFields("bad_sense_words.tsv", r, 4);
            const size_t length = SplitChars(r[0]).size();
            if (length < 1 || length > 4 || !seen.insert(r[0]).second)
                Refuse("bad_sense_words.tsv",
                       "not one to four characters, or given twice: " + r[0]);
            if (r[1] != "音" && r[1] != "调" && r[1] != "字")
                Refuse("bad_sense_words.tsv", "match is none of 音 调 字: " + r[0]);
            if (r[2] != "重" && r[2] != "轻")
                Refuse("bad_sense_words.tsv", "weight is neither 重 nor 轻: " + r[0]);
            requireReadings("bad_sense_words.tsv", r[0]);
            words.Row({r[0], r[1], r[2], r[3]});
        }
    }
    {
        Inserter brands(db, "brands", {"name", "trade"});
        std::set<std::string> seen;
        for (const auto& r : ReadTsv(context.sources / "brands.tsv")) {
            RequireFields("brands.tsv", r, 2);
            const size_t length = SplitChars(r[0]).size();
            if (length < 2 || length > 6 || !seen.insert(r[0]).second)
                Refuse("brands.tsv", "not two to six characters, or given twice: " + r[0]);
            requireReadings("brands.tsv", r[0]);
            brands.Row({r[0], r[1]});
        }
    }
    {
        Inserter divisions(db, "divisions", {"short_name", "full_name", "level"});
        for (const auto& r : ReadTsv(context.sources / "admin_divisions.tsv")) {
            RequireFields("admin_divisions.tsv", r, 4);
            if (r[2] != "省级" && r[2] != "地级" && r[2] != "县级")
                Refuse("admin_divisions.tsv", "unknown level: " + r[1]);
            divisions.Row({r[0], r[1], r[2]});
        }
    }
    {
        Inserter meanings(db, "char_meanings", {"zi", "meaning"});
        std::set<std::string> seen;
        for (const auto& r : ReadTsv(context.sources / "char_meanings.tsv")) {
            RequireFields("char_meanings.tsv", r, 2);
            if (SplitChars(r[0]).size() != 1 || !seen.insert(r[0]).second)
                Refuse("char_meanings.tsv", "not one character, or given twice: " + r[0]);
            meanings.Row({r[0], r[1]});
        }
        for (const std::string& c : PoolCharacters(db))
            if (!seen.count(c))
                Refuse("char_meanings.tsv", "no meaning for the pool character " + c);
    }
    // After CYCI, CYDUAN and bad_words: what a search's name checks read.
    WritePackedNameChecks(db.Handle());
}

}  // namespace velmora::databuild
