/*
 * Reads the word table's strokes, traditional form and element for each character into one packed
 * dictionary and answers stroke totals, traditional forms and elements from it. Entries hold
 * offsets into one shared text buffer; AddRows appends rows in read order, and KeepFirstRows must
 * follow so Find's binary search sees entries sorted with one per key. Of keeps the whole table in
 * the data context; ReadFor loads only a text's own characters. GetNameFxText separately reads a
 * name number's reading from namefx.
 */
#include "numerology/strokes.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>

#include "base/gbk.h"
#include "base/text.h"
#include "numerology/shuli.h"
#include "store/data_context.h"

namespace velmora::numerology {
namespace {

constexpr std::string_view kReadingSql = "select nr from namefx where num = ?";

// The first character of a text (UTF-8), empty for an empty text.
std::string FirstCharacter(const std::string& text) {
    if (text.empty()) return {};
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    // The lead byte decides the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
    // else four; min keeps a cut-short sequence inside the text.
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return text.substr(0, std::min(length, text.size()));
}

}  // namespace

std::vector<std::string> CharacterKeys(std::string_view text) {
    const int length = gbk::ByteLength(text);
    // A text of two bytes or fewer is its own single key, even when it is empty.
    if (length <= 2) return {std::string(text)};
    std::vector<std::string> keys = gbk::TwoByteKeys(text);
    if (length % 2 != 0) keys.pop_back();  // the last odd byte is dropped
    return keys;
}

Dictionary Dictionary::Read(store::DataContext& data, int) {
    store::Query query(data, store::DataFile::Vudazod, store::Query::kLookupTimeout);
    // Room for every row at once: growing would copy the entries, and fresh
    // memory is what this read costs most.
    query.SetSql("select count(*), sum(length(CAST(zi AS BLOB))) from word");
    query.Open();
    Dictionary table;
    table.entries_.reserve(static_cast<size_t>(query.FieldAt(0).AsInteger()));
    // The text buffer gets three times the zi bytes, since each row also stores its traditional
    // form and element there.
    table.texts_.reserve(static_cast<size_t>(query.FieldAt(1).AsInteger() * 3));
    query.SetSql("select zi, bh, ft, wuhang from word order by rowid");
    table.AddRows(query);
    table.KeepFirstRows();
    return table;
}

Dictionary Dictionary::ReadFor(store::DataContext& data, std::string_view text) {
    Dictionary table;
    std::vector<std::string> keys = CharacterKeys(text);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    // An empty text gives one empty key, which would match nothing, so no query runs.
    if (keys.empty() || (keys.size() == 1 && keys.front().empty())) return table;
    // A key's first row, one statement kept for all keys: the index on zi
    // holds each key's rows in rowid order, so nothing is sorted.
    store::Query query(data, store::DataFile::Vudazod, store::Query::kLookupTimeout);
    query.SetSql("select zi, bh, ft, wuhang from word where zi = ? order by rowid limit 1");
    for (const std::string& key : keys) {
        // Each key's row is appended in turn; KeepFirstRows then sorts all of them for Find.
        query.SetParams({key});
        table.AddRows(query);
    }
    table.KeepFirstRows();
    return table;
}

void Dictionary::AddRows(store::Query& query) {
    // keep appends a text to texts_ and returns its offset and length; entries hold these rather
    // than pointers, so texts_ may grow while rows are added.
    auto keep = [this](std::string_view text) {
        const Text t{static_cast<std::uint32_t>(texts_.size()),
                     static_cast<std::uint32_t>(text.size())};
        texts_ += text;
        return t;
    };
    query.Scan([&](const store::ResultRows& row) {
        if (row.FieldAt(1, 0).IsNull()) return;
        Entry& e = entries_.emplace_back();
        const std::string zi = row.FieldAt(1, 0).AsText();
        e.zi = keep(zi);
        const store::Field bh = row.FieldAt(1, 1);
        if (!bh.IsNull()) {
            const std::string text = bh.AsText();
            if (auto n = ParseInteger(text)) {
                e.bh = *n;
                e.hasBh = true;
            } else {
                // A bh that is not an integer is kept as text, only the first per character, so
                // StrokeCount raises the conversion error later instead of the read failing.
                e.badBh = true;
                badCounts_.try_emplace(zi, text);
            }
        }
        if (!row.FieldAt(1, 2).IsNull()) {
            e.ft = keep(FirstCharacter(Trim(row.FieldAt(1, 2).AsText())));
            e.hasFt = true;
        }
        e.wuhang = keep(Trim(row.FieldAt(1, 3).AsText()));
    });
}

void Dictionary::KeepFirstRows() {
    // The stable sort keeps one key's rows in read order, so unique keeps each key's first row by
    // rowid.
    auto byKey = [&](const Entry& a, const Entry& b) { return View(a.zi) < View(b.zi); };
    std::stable_sort(entries_.begin(), entries_.end(), byKey);
    auto same = [&](const Entry& a, const Entry& b) { return View(a.zi) == View(b.zi); };
    entries_.erase(std::unique(entries_.begin(), entries_.end(), same), entries_.end());
}

const Dictionary& Dictionary::Of(store::DataContext& data) { return data.Kept(&Dictionary::Read); }

const Dictionary::Entry* Dictionary::Find(std::string_view key) const {
    // Needs entries_ sorted by zi with one entry per key, as KeepFirstRows leaves them.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [&](const Entry& e, std::string_view k) { return View(e.zi) < k; });
    return it != entries_.end() && View(it->zi) == key ? &*it : nullptr;
}

int Dictionary::StrokeCount(std::string_view text) const {
    int total = 0;
    for (const std::string& key : CharacterKeys(text)) {
        const Entry* e = Find(key);
        if (!e) continue;
        // A count that failed to parse is converted again only to raise its error; a character
        // missing from the dictionary adds nothing.
        if (e->badBh) ToInteger(badCounts_.at(key));  // raises the conversion error
        if (e->hasBh) total += static_cast<int>(e->bh);
    }
    return total;
}

std::vector<std::string> Dictionary::CharactersWithoutStrokes(std::string_view text) const {
    std::vector<std::string> missing;
    for (const std::string& c : SplitChars(text)) {
        const Entry* e = Find(c);
        // A character has strokes when its bh parsed or its unparsed bh is not blank; each missing
        // one is listed once, in first-seen order.
        const bool counted = e && (e->hasBh || (e->badBh && !Trim(badCounts_.at(c)).empty()));
        if (!counted && std::find(missing.begin(), missing.end(), c) == missing.end())
            missing.push_back(c);
    }
    return missing;
}

std::string Dictionary::TraditionalForm(std::string_view text) const {
    std::string result;
    for (const std::string& key : CharacterKeys(text))
        if (const Entry* e = Find(key); e && e->hasFt) result += View(e->ft);
    return result;
}

std::string Dictionary::Element(std::string_view character) const {
    const Entry* e = Find(character);
    return e ? std::string(View(e->wuhang)) : std::string();
}

int GetStrokeCount(store::DataContext& data, std::string_view text) {
    return Dictionary::Of(data).StrokeCount(text);
}

std::string GetTraditionalForm(store::DataContext& data, std::string_view text) {
    return Dictionary::Of(data).TraditionalForm(text);
}

std::string GetNameFxText(store::Query& query, long long number) {
    query.Close();
    if (query.Sql() != kReadingSql) query.SetSql(std::string(kReadingSql));
    // The number is reduced to its name number and bound as text, so 89 reads the row of 9 and 162
    // the row of 2; no row gives an empty text.
    query.SetParams({store::Param(std::to_string(NameNumber(number)))});
    query.Open();
    return query.RowCount() > 0 ? query.FieldAt(0).AsText() : std::string();
}

}  // namespace velmora::numerology
