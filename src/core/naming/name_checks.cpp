/*
 * Checks a company name against tables read from Vudazod.db: character readings, words of bad
 * sense, well-known brands, administrative divisions and character meanings. Read loads the rows;
 * the constructor turns them into flat indexes (characters by code point, bad words and brands by
 * text hash and by sound key); Of asks the data context's Kept for the instance. Check trims the
 * three parts, runs the sound, bad-word, meaning, registration and brand checks, each appending
 * findings, then orders them by kind and severity. HasSerious repeats only the bad-word scan,
 * stopping at its first serious hit.
 */
#include "naming/name_checks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>

#include "base/errors.h"
#include "base/text.h"
#include "store/data_context.h"

namespace velmora::naming {
namespace {

constexpr size_t kMaxSoundLetters = 4;  // a sound key packs at most four syllables
// Readings tried per character when matching sounds: four characters give at most 8^4 = 4096 keys.
constexpr size_t kMaxReadingsTried = 8;
// Toneless syllables of Mandarin: a few more than 400.
constexpr size_t kSyllablesReserved = 512;

// Slots for an open-addressed table of `rows` rows: a power of two, at
// least twice as many.
size_t SlotsFor(size_t rows) { return std::bit_ceil(std::max<size_t>(2 * rows, 2)); }

// Decodes one UTF-8 character at text[at]; its length goes to `length`.
char32_t Decode(std::string_view text, size_t at, size_t& length) {
    // byte(0) is read unchecked: `at` must lie inside `text`.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    // The lead byte gives the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
    // otherwise four.
    length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A sequence cut off by the end yields U+FFFD and the bytes left, so a caller's loop still
    // ends exactly at the text's end.
    if (at + length > text.size()) {
        length = text.size() - at;
        return 0xFFFD;
    }
    if (length == 1) return lead;
    // The mask keeps the lead's payload bits, then each continuation byte adds six: 中 is E4 B8 AD,
    // giving 0x4, then 0x138, then 0x4E2D.
    char32_t code = lead & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i) code = (code << 6) | (byte(i) & 0x3F);
    return code;
}

// Counted as Han: 0x3400–0x9FFF, the compatibility ideographs 0xF900–0xFAFF, and all of planes 2
// and 3.
bool IsHan(char32_t c) {
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// A reading with tone marks split into its toneless syllable (ü as v) and
// tone, 5 for none: "zhōng" -> zhong 1, "lǜ" -> lv 4, "m̀" -> m 4.
struct ToneMark {
    std::string_view marked;
    char base;
    int tone;
};
constexpr ToneMark kToneMarks[] = {
    {"ā", 'a', 1},    {"á", 'a', 2},      {"ǎ", 'a', 3},    {"à", 'a', 4},    {"ē", 'e', 1},
    {"é", 'e', 2},    {"ě", 'e', 3},      {"è", 'e', 4},    {"ī", 'i', 1},    {"í", 'i', 2},
    {"ǐ", 'i', 3},    {"ì", 'i', 4},      {"ō", 'o', 1},    {"ó", 'o', 2},    {"ǒ", 'o', 3},
    {"ò", 'o', 4},    {"ū", 'u', 1},      {"ú", 'u', 2},    {"ǔ", 'u', 3},    {"ù", 'u', 4},
    {"ǖ", 'v', 1},    {"ǘ", 'v', 2},      {"ǚ", 'v', 3},    {"ǜ", 'v', 4},    {"ü", 'v', 5},
    {"ê", 'e', 5},    {"ế", 'e', 2},      {"ề", 'e', 4},    {"ḿ", 'm', 2},    {"ń", 'n', 2},
    {"ň", 'n', 3},    {"ǹ", 'n', 4},      {"\u0304", 0, 1}, {"\u0301", 0, 2}, {"\u030C", 0, 3},
    {"\u0300", 0, 4}, {"\u0308", 'v', 5},
};

// Non-ASCII text must begin with a table entry or the call throws, which Read turns into a
// DatabaseError. A later tone mark overrides an earlier one, and tone-5 entries never change the
// tone.
std::pair<std::string, int> SplitTone(std::string_view reading) {
    std::string plain;
    int tone = 5;
    for (size_t i = 0; i < reading.size();) {
        const char c = reading[i];
        if (static_cast<unsigned char>(c) < 0x80) {
            plain += c;
            ++i;
            continue;
        }
        bool known = false;
        for (const ToneMark& m : kToneMarks) {
            // The first byte filters the table cheaply before the whole prefix is compared.
            if (m.marked[0] == c && reading.substr(i).starts_with(m.marked)) {
                // Combining marks (base 0) act on the letter already written: the diaeresis turns
                // it into v and tone marks add no letter, so "u" + U+0308 + U+0300 gives v with
                // tone 4.
                if (m.base == 'v' && m.marked == "\u0308" && !plain.empty())
                    plain.back() = 'v';
                else if (m.base)
                    plain += m.base;
                if (m.tone != 5) tone = m.tone;
                i += m.marked.size();
                known = true;
                break;
            }
        }
        if (!known)
            throw std::runtime_error("unknown tone mark in reading " + std::string(reading));
    }
    return {plain, tone};
}

// 平 for the first and second tones, 仄 for the third and fourth.
bool IsLevel(int tone) { return tone == 1 || tone == 2; }

std::string Quote(std::string_view text) { return "“" + std::string(text) + "”"; }

// The organisation forms a registered name ends in, longest first where one
// ends another.
constexpr std::string_view kOrganisationForms[] = {"股份有限公司",
                                                   "有限责任公司",
                                                   "集团有限公司",
                                                   "个人独资企业",
                                                   "普通合伙企业",
                                                   "有限合伙企业",
                                                   "有限公司",
                                                   "合伙企业",
                                                   "分公司",
                                                   "工作室",
                                                   "事务所",
                                                   "研究院",
                                                   "公司",
                                                   "集团",
                                                   "中心",
                                                   "商行",
                                                   "门市部",
                                                   "经营部",
                                                   "服务部",
                                                   "店",
                                                   "部",
                                                   "厂",
                                                   "馆",
                                                   "社",
                                                   "所",
                                                   "院",
                                                   "坊",
                                                   "行",
                                                   "场",
                                                   "站",
                                                   "房",
                                                   "厅",
                                                   "吧",
                                                   "屋",
                                                   "铺",
                                                   "庄",
                                                   "园",
                                                   "城",
                                                   "堂",
                                                   "楼",
                                                   "室"};

// Trade words that stand between the body and the organisation form.
constexpr std::string_view kTradeWords[] = {
    "信息技术", "网络科技", "电子商务", "文化传媒", "企业管理", "人力资源", "供应链管理", "新能源",
    "房地产",   "供应链",   "科技",     "技术",     "电子",     "贸易",     "商贸",       "实业",
    "投资",     "咨询",     "管理",     "文化",     "传媒",     "广告",     "设计",       "装饰",
    "建筑",     "工程",     "建设",     "物业",     "物流",     "餐饮",     "食品",       "服装",
    "服饰",     "教育",     "培训",     "医药",     "生物",     "化工",     "机械",       "设备",
    "汽车",     "旅游",     "酒店",     "农业",     "环保",     "能源",     "材料",       "建材",
    "家居",     "制造",     "印刷",     "包装",     "健康",     "美容",     "软件",       "数据",
    "智能",     "信息",     "网络",     "金融",     "保险",     "运输",     "商务",       "会展",
    "影视",     "娱乐",     "体育",     "服务",     "纺织",     "电器",     "五金",       "家具",
    "珠宝",     "茶业",     "酒业",     "药业",     "置业",     "控股"};

// Words that need the State Council's approval, and restricted ones.
constexpr std::string_view kApprovalWords[] = {"中国", "中华", "中央", "全国", "国家"};
// These and kApprovalWords are searched as plain substrings of the whole name, so a single 最
// anywhere in it is reported.
constexpr std::string_view kRestrictedWords[] = {"国际", "国家级", "世界级", "第一",
                                                 "最",   "顶级",   "极品"};

}  // namespace

// Both word functions give an empty text for a value outside their enum.
std::string_view KindWord(FindingKind kind) {
    switch (kind) {
        case FindingKind::Reading:
            return "读音";
        case FindingKind::TonePattern:
            return "平仄";
        case FindingKind::Homophone:
            return "谐音";
        case FindingKind::Meaning:
            return "字义";
        case FindingKind::Registration:
            return "登记规则";
        case FindingKind::Brand:
            return "知名品牌";
    }
    return {};
}

std::string_view SeverityWord(Severity severity) {
    switch (severity) {
        case Severity::Serious:
            return "严重";
        case Severity::Warning:
            return "警示";
        case Severity::Note:
            return "提示";
    }
    return {};
}

// Each distinct toneless syllable gets a 16-bit number in order of first appearance, its text kept
// in syllables_. sounds_ and marked_ grow in step, so one index gives both a Sound and its
// tone-marked text; a character's readings sit together from firstSound, soundCount long.
NameChecks::NameChecks(const Tables& tables) {
    // Room in the indexes for every row at once: no index is laid out twice.
    std::unordered_map<std::string, std::uint16_t> syllableIndex;
    syllableIndex.reserve(kSyllablesReserved);
    chars_ = FlatMap<char32_t, CharEntry>(tables.readings.size() + tables.meanings.size());
    sounds_.reserve(2 * tables.readings.size());
    marked_.reserve(2 * tables.readings.size());
    badWords_.reserve(tables.badWords.size());
    badByWritten_.resize(SlotsFor(tables.badWords.size()));
    badByToned_.entries.reserve(2 * tables.badWords.size());
    badByToneless_.entries.reserve(2 * tables.badWords.size());
    brandByName_.resize(SlotsFor(tables.brands.size()));
    for (const auto& [character, readings] : tables.readings) {
        size_t length = 0;
        const char32_t code = Decode(character, 0, length);
        if (code == 0) continue;  // no character: nothing to file it under
        CharEntry& entry = chars_.Emplace(code);
        entry.firstSound = static_cast<std::uint32_t>(sounds_.size());
        for (size_t at = 0; at < readings.size();) {
            // Readings are separated by single spaces; npos is capped at the end so the last
            // reading is taken, and the empty pieces of doubled spaces are skipped.
            const size_t end = std::min(readings.find(' ', at), readings.size());
            const std::string_view reading = std::string_view(readings).substr(at, end - at);
            at = end + 1;
            if (reading.empty()) continue;
            auto [plain, tone] = SplitTone(reading);
            auto [it, added] =
                syllableIndex.try_emplace(plain, static_cast<std::uint16_t>(syllables_.size()));
            if (added) syllables_.push_back(plain);
            sounds_.push_back({it->second, static_cast<std::uint8_t>(tone)});
            marked_.emplace_back(reading);
            ++entry.soundCount;
        }
    }
    for (const auto& [character, meaning] : tables.meanings) {
        size_t length = 0;
        const char32_t code = Decode(character, 0, length);
        if (code == 0) continue;
        // Meaning reads a negative index as no meaning, so only characters listed here get one.
        chars_.Emplace(code).meaning = static_cast<std::int32_t>(meanings_.size());
        meanings_.push_back(meaning);
    }
    for (const Tables::BadWord& row : tables.badWords) {
        const auto index = static_cast<std::uint32_t>(badWords_.size());
        // The match column picks the indexes: 字 files the word by writing only, 调 adds its toned
        // sounds, any other value adds toned and toneless sounds; 重 in weight makes it heavy.
        const char match = row.match == "字" ? 'w' : row.match == "调" ? 't' : 's';
        badWords_.push_back({row.word, match, row.weight == "重", row.sense});
        FileText(badByWritten_, row.word, index);
        const std::vector<Letter> letters = Letters(row.word);
        // The longest bad word, in characters, bounds the window widths CheckBadWords and
        // HasSerious try.
        longestBadWord_ = std::max(longestBadWord_, letters.size());
        // Words matched by writing only never enter a sound index.
        if (match == 'w') continue;
        IndexSounds(badByToned_, letters, true, index);
        if (match == 's') IndexSounds(badByToneless_, letters, false, index);
    }
    // Brands are filed by name and by toned sound; a brand name of more than four characters, or
    // holding a character without readings, gets no sound entry.
    for (const auto& [name, trade] : tables.brands) {
        const auto index = static_cast<std::uint32_t>(brands_.size());
        brands_.push_back({name, trade});
        FileText(brandByName_, name, index);
        // Brands sound as their common readings.
        IndexSounds(brandByToned_, Letters(name), true, index, true);
    }
    // Sorting waits until every row is filed, since each index's key ranges are built once from
    // its sorted entries.
    for (SoundIndex* index : {&badByToned_, &badByToneless_, &brandByToned_}) SortSounds(*index);
    for (const Tables::Division& d : tables.divisions) {
        // A division is found by its short name and, where it differs, by its full name; both keys
        // lead to the full name and level quoted in messages.
        divisions_.emplace(d.shortName, Division{d.fullName, d.level});
        if (d.fullName != d.shortName)
            divisions_.emplace(d.fullName, Division{d.fullName, d.level});
    }
}

// Each table is scanned into plain rows first; ORDER BY rowid keeps bad words, brands and
// divisions in table order, which fixes their row numbers. A malformed reading surfaces as a
// runtime_error from SplitTone and is rethrown as a DatabaseError naming the connection.
NameChecks NameChecks::Read(store::DataContext& data, int) {
    store::Query query(data, store::DataFile::Vudazod, store::Query::kLookupTimeout);
    const std::string& connection = query.Connection();
    Tables tables;
    auto text = [](const store::ResultRows& row, int col) { return row.FieldAt(1, col).AsText(); };
    query.SetSql("SELECT zi, py FROM readings");
    query.Scan(
        [&](const store::ResultRows& r) { tables.readings.emplace_back(text(r, 0), text(r, 1)); });
    query.SetSql("SELECT word, match, weight, sense FROM bad_words ORDER BY rowid");
    query.Scan([&](const store::ResultRows& r) {
        tables.badWords.push_back({text(r, 0), text(r, 1), text(r, 2), text(r, 3)});
    });
    query.SetSql("SELECT name, trade FROM brands ORDER BY rowid");
    query.Scan(
        [&](const store::ResultRows& r) { tables.brands.emplace_back(text(r, 0), text(r, 1)); });
    query.SetSql("SELECT short_name, full_name, level FROM divisions ORDER BY rowid");
    query.Scan([&](const store::ResultRows& r) {
        tables.divisions.push_back({text(r, 0), text(r, 1), text(r, 2)});
    });
    query.SetSql("SELECT zi, meaning FROM char_meanings");
    query.Scan(
        [&](const store::ResultRows& r) { tables.meanings.emplace_back(text(r, 0), text(r, 1)); });
    try {
        return NameChecks(tables);
    } catch (const std::runtime_error& e) {
        throw DatabaseError(connection + "：名称审查的读音表有误（" + e.what() + "）");
    }
}

const NameChecks& NameChecks::Of(store::DataContext& data) { return data.Kept(&NameChecks::Read); }

// One Letter per UTF-8 character; `entry` is set only for characters with at least one reading.
// Each letter's text views `text`, which must outlive the result.
std::vector<NameChecks::Letter> NameChecks::Letters(std::string_view text) const {
    std::vector<Letter> letters;
    letters.reserve(text.size());  // a letter takes a byte at least: one allocation
    for (size_t at = 0; at < text.size();) {
        size_t length = 0;
        const char32_t code = Decode(text, at, length);
        const CharEntry* entry = chars_.Find(code);
        letters.push_back(
            {code, text.substr(at, length), entry && entry->soundCount > 0 ? entry : nullptr});
        at += length;
    }
    return letters;
}

// Walks every combination of the readings of n letters from `from`, building one key each. Each
// letter takes 16 bits: (syllable + 1) << 3 with the tone in the low three bits (0 when toneless);
// syllables 0 (tone 1) and 2 (tone 4) give 9 << 16 | 28 = 589852. Returns false when n is 0 or
// above four, or a letter has no readings; a visit returning true stops the walk, which then
// returns true.
template <typename Visit>
bool NameChecks::ForEachSound(const std::vector<Letter>& letters, size_t from, size_t n, bool toned,
                              Visit visit, bool firstOnly) const {
    if (n == 0 || n > kMaxSoundLetters) return false;
    std::array<size_t, kMaxSoundLetters> pick{};
    std::array<size_t, kMaxSoundLetters> count{};
    for (size_t i = 0; i < n; ++i) {
        const CharEntry* e = letters[from + i].entry;
        if (!e) return false;
        // firstOnly tries only the common reading; otherwise at most eight readings per letter.
        count[i] = firstOnly ? 1 : std::min<size_t>(e->soundCount, kMaxReadingsTried);
    }
    std::array<const Sound*, kMaxSoundLetters> sounds{};
    while (true) {
        std::uint64_t key = 0;
        for (size_t i = 0; i < n; ++i) {
            const Sound* s = &sounds_[letters[from + i].entry->firstSound + pick[i]];
            sounds[i] = s;
            key = (key << 16) | (static_cast<std::uint64_t>(s->syllable + 1) << 3) |
                  (toned ? s->tone : 0);
        }
        if (visit(key, sounds)) return true;
        size_t i = n;
        while (i > 0 && ++pick[i - 1] == count[i - 1]) pick[--i] = 0;
        if (i == 0) return false;
    }
}

// Every reading combination of the whole text is filed under `value`; repeated pairs are left for
// SortSounds to drop.
void NameChecks::IndexSounds(SoundIndex& index, const std::vector<Letter>& letters, bool toned,
                             std::uint32_t value, bool firstOnly) const {
    ForEachSound(
        letters, 0, letters.size(), toned,
        [&index, value](std::uint64_t key, const auto&) {
            index.entries.emplace_back(key, value);
            return false;
        },
        firstOnly);
}

void NameChecks::SortSounds(SoundIndex& index) {
    // Key by key; a key's values the last filed first.
    auto& entries = index.entries;
    // Equal keys keep values in descending order, so a later row comes first; equal pairs, such as
    // two readings differing only in tone in a toneless index, are then merged by unique.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    // A sound key is never 0: each syllable counts from 1.
    index.ranges = FlatMap<std::uint64_t, std::pair<std::uint32_t, std::uint32_t>>(entries.size());
    // Each key maps to the start and length of its run in the sorted entries.
    for (size_t from = 0, to; from < entries.size(); from = to) {
        for (to = from + 1; to < entries.size() && entries[to].first == entries[from].first; ++to) {
        }
        index.ranges.Emplace(entries[from].first) = {static_cast<std::uint32_t>(from),
                                                     static_cast<std::uint32_t>(to - from)};
    }
}

// A key with no run gives an empty span, so callers loop over nothing.
std::span<const std::pair<std::uint64_t, std::uint32_t>> NameChecks::ValuesOf(
    const SoundIndex& index, std::uint64_t key) {
    const auto* range = index.ranges.Find(key);
    if (!range) return {};
    return std::span(index.entries).subspan(range->first, range->second);
}

// Linear probing from the hash's low bits to the first slot whose row is kNoRow; SlotsFor's sizing
// keeps a free slot. Equal texts take separate slots, so a lookup still sees each row.
void NameChecks::FileText(TextIndex& index, std::string_view text, std::uint32_t row) {
    const size_t hash = std::hash<std::string_view>{}(text);
    const size_t mask = index.size() - 1;
    size_t at = hash & mask;
    while (index[at].row != kNoRow) at = (at + 1) & mask;
    index[at] = {hash, row};
}

// Probes as FileText filed, stopping at the first empty slot; a slot counts only when both its
// stored hash and its row's text equal `key`, so hash collisions drop out. Returns true as soon as
// `visit` does.
template <typename Row, typename Visit>
bool NameChecks::ForEachRow(const TextIndex& index, const std::vector<Row>& rows,
                            std::string Row::*text, std::string_view key, Visit visit) {
    const size_t hash = std::hash<std::string_view>{}(key);
    const size_t mask = index.size() - 1;
    for (size_t at = hash & mask; index[at].row != kNoRow; at = (at + 1) & mask)
        if (index[at].hash == hash && rows[index[at].row].*text == key && visit(index[at].row))
            return true;
    return false;
}

// A Sound's offset in sounds_ is its index in marked_, the two being filled in step.
std::string NameChecks::SoundText(const std::vector<const Sound*>& sounds) const {
    std::string text;
    for (const Sound* s : sounds) {
        if (!text.empty()) text += ' ';
        text += marked_[static_cast<size_t>(s - sounds_.data())];
    }
    return text;
}

// Characters without readings, letters and digits among them, appear as written.
std::string NameChecks::FirstReadingText(const std::vector<Letter>& letters) const {
    std::string text;
    for (const Letter& l : letters) {
        if (!text.empty()) text += ' ';
        text += l.entry ? marked_[l.entry->firstSound] : std::string(l.text);
    }
    return text;
}

// Only a single character with readings gives a list; longer text or an unknown character gives
// none.
std::vector<std::string> NameChecks::Readings(std::string_view character) const {
    std::vector<std::string> readings;
    const std::vector<Letter> letters = Letters(character);
    if (letters.size() != 1 || !letters[0].entry) return readings;
    for (std::uint32_t i = 0; i < letters[0].entry->soundCount; ++i)
        readings.push_back(marked_[letters[0].entry->firstSound + i]);
    return readings;
}

// The decoded length must cover the whole text, so "中国" or a cut-off byte sequence gets no
// meaning.
std::string NameChecks::Meaning(std::string_view character) const {
    size_t length = 0;
    if (character.empty()) return {};
    const CharEntry* entry = chars_.Find(Decode(character, 0, length));
    return length == character.size() && entry && entry->meaning >= 0
               ? meanings_[static_cast<size_t>(entry->meaning)]
               : std::string();
}

bool NameChecks::IsDivision(std::string_view text) const {
    return divisions_.find(text) != divisions_.end();
}

// Tries the longest leading division first and recurses on the rest, empty text counting as a
// chain; "广东深圳" is one when 广东 and 深圳 are both divisions.
bool NameChecks::IsDivisionChain(std::string_view text) const {
    if (text.empty()) return true;
    for (size_t cut = text.size(); cut > 0; --cut)
        if (IsDivision(text.substr(0, cut)) && IsDivisionChain(text.substr(cut))) return true;
    return false;
}

// A name typed with slashes is taken as prefix/body/suffix when it has exactly three parts.
// Otherwise the first organisation form that ends the name and leaves two characters is cut off,
// with a trade word before it when two characters still remain; then the longest leading chain of
// divisions leaving two characters becomes the prefix. With 深圳 a division, "深圳九万科技有限公司" splits
// into 深圳 / 九万 / 科技有限公司.
CompanyName NameChecks::Split(std::string_view fullName) const {
    const std::string whole = Trim(fullName);
    if (whole.find('/') != std::string::npos) {
        const std::vector<std::string> parts = velmora::Split(whole, '/');
        if (parts.size() == 3) return {Trim(parts[0]), Trim(parts[1]), Trim(parts[2])};
    }
    CompanyName name{"", whole, ""};
    auto characters = [](std::string_view t) { return SplitChars(t).size(); };
    for (std::string_view form : kOrganisationForms) {
        if (!name.body.ends_with(form) || characters(name.body) < characters(form) + 2) continue;
        std::string rest = name.body.substr(0, name.body.size() - form.size());
        std::string suffix(form);
        for (std::string_view trade : kTradeWords)
            if (rest.ends_with(trade) && characters(rest) >= characters(trade) + 2) {
                suffix = std::string(trade) + suffix;
                rest.resize(rest.size() - trade.size());
                break;
            }
        name.body = rest;
        name.suffix = suffix;
        break;
    }
    // The longest run of divisions in front that leaves two characters.
    for (size_t cut = name.body.size(); cut > 0; --cut) {
        const std::string_view head = std::string_view(name.body).substr(0, cut);
        if (characters(name.body.substr(cut)) >= 2 && IsDivisionChain(head)) {
            name.prefix = std::string(head);
            name.body = name.body.substr(cut);
            break;
        }
    }
    return name;
}

// A non-empty body always gets its reading note, with the further readings of each polyphonic
// character; the full name's reading is added only when a prefix or suffix is present.
void NameChecks::CheckSound(const CompanyName& name, std::vector<Finding>& out) const {
    const std::vector<Letter> body = Letters(name.body);
    if (body.empty()) return;
    std::string text = "字号" + Quote(name.body) + "读作 " + FirstReadingText(body);
    std::vector<std::string> others;
    for (const Letter& l : body) {
        if (!l.entry || l.entry->soundCount < 2) continue;
        std::string also;
        for (std::uint32_t i = 1; i < l.entry->soundCount; ++i)
            also += (i > 1 ? "、" : "") + marked_[l.entry->firstSound + i];
        others.push_back(Quote(l.text) + "另读 " + also);
    }
    if (!others.empty()) {
        text += "；多音字：";
        for (size_t i = 0; i < others.size(); ++i) text += (i ? "，" : "") + others[i];
    }
    out.push_back({FindingKind::Reading, Severity::Note, text});
    const std::string whole = name.prefix + name.body + name.suffix;
    if (whole != name.body)
        out.push_back({FindingKind::Reading, Severity::Note,
                       "全称" + Quote(whole) + "读作 " + FirstReadingText(Letters(whole))});

    // 平仄 of the body's common readings; characters without one are left out.
    std::string pattern;
    std::vector<int> tones;
    for (const Letter& l : body) {
        if (!l.entry) continue;
        const int tone = sounds_[l.entry->firstSound].tone;
        // Tone 5 has neither level nor oblique class and is left out; fewer than two classed tones
        // give no tone finding.
        if (tone > 4) continue;
        tones.push_back(tone);
        pattern += IsLevel(tone) ? "平" : "仄";
    }
    if (tones.size() < 2) return;
    const bool oneTone =
        std::all_of(tones.begin(), tones.end(), [&](int t) { return t == tones[0]; });
    const bool allLevel = std::all_of(tones.begin(), tones.end(), IsLevel);
    const bool allOblique = std::none_of(tones.begin(), tones.end(), IsLevel);
    std::string reading;
    // The tests run from narrow to broad: tones 1, 1 count as one tone rather than all level;
    // tones 1, 4, 2 make 平仄平, mixed and ending level.
    if (oneTone)
        reading = "字字同一声调，读来平板，缺少起伏";
    else if (allLevel)
        reading = "全是平声，响亮舒展，只是略少顿挫";
    else if (allOblique)
        reading = "全是仄声，读来短促，略显拗口";
    else if (IsLevel(tones.back()))
        reading = "平仄相间，以平声收尾，读来响亮上扬";
    else
        reading = "平仄相间，以仄声收尾，收音干脆有力";
    out.push_back(
        {FindingKind::TonePattern, Severity::Note, "字号声调为" + pattern + "：" + reading});
}

// Looks at every window of 1 to longestBadWord_ letters of the whole name that shares a letter
// with the body, so words reaching in from the prefix or out into the suffix are found and marked
// 全称中. Each window is matched by writing, then by toned and toneless sound.
void NameChecks::CheckBadWords(const CompanyName& name, std::vector<Finding>& out) const {
    const std::string whole = name.prefix + name.body + name.suffix;
    const std::vector<Letter> letters = Letters(whole);
    const size_t bodyFrom = Letters(name.prefix).size();
    const size_t bodyTo = bodyFrom + Letters(name.body).size();
    struct Hit {
        std::uint32_t word;
        Severity severity;
        std::string text;
    };
    std::vector<Hit> hits;
    // One finding per bad word: a later hit replaces the kept one only when its Severity value
    // compares lower.
    auto keep = [&](std::uint32_t word, Severity severity, std::string text) {
        for (Hit& h : hits)
            if (h.word == word) {
                if (severity < h.severity) h = {word, severity, std::move(text)};
                return;
            }
        hits.push_back({word, severity, std::move(text)});
    };
    for (size_t n = 1; n <= longestBadWord_; ++n)
        for (size_t from = bodyFrom >= n ? bodyFrom - n + 1 : 0;
             from < bodyTo && from + n <= letters.size(); ++from) {
            // The window's byte bounds come from the letters' views into `whole`.
            const size_t begin = static_cast<size_t>(letters[from].text.data() - whole.data());
            const size_t end =
                static_cast<size_t>(letters[from + n - 1].text.data() - whole.data()) +
                letters[from + n - 1].text.size();
            const std::string_view window = std::string_view(whole).substr(begin, end - begin);
            const bool crossing = from < bodyFrom || from + n > bodyTo;
            const std::string where = crossing ? "全称中" : "";
            ForEachRow(badByWritten_, badWords_, &BadWord::word, window, [&](std::uint32_t i) {
                const BadWord& w = badWords_[i];
                keep(i, w.heavy ? Severity::Serious : Severity::Warning,
                     where + "含有" + Quote(w.word) + "（" + w.sense + "），寓意不吉");
                return false;
            });
            // The toneless index holds only words whose match column is neither 字 nor 调, so those
            // alone are found by sounds without tones.
            for (bool toned : {true, false})
                ForEachSound(letters, from, n, toned, [&](std::uint64_t key, const auto& sounds) {
                    for (const auto& [soundKey, i] :
                         ValuesOf(toned ? badByToned_ : badByToneless_, key)) {
                        const BadWord& w = badWords_[i];
                        // A sound match of the very word written in the window is skipped, the
                        // written match having reported it.
                        if (w.word == window) continue;
                        // A heavy word matched with tones is serious and a light word matched
                        // without tones a note; the two mixed cases are warnings.
                        const Severity severity = w.heavy == toned
                                                      ? (toned ? Severity::Serious : Severity::Note)
                                                      : Severity::Warning;
                        std::vector<const Sound*> used(sounds.begin(),
                                                       sounds.begin() + static_cast<long>(n));
                        keep(i, severity,
                             where + Quote(window) + "读作 " + SoundText(used) + "，与" +
                                 Quote(w.word) + (toned ? "同音" : "音近") + "（" + w.sense + "）");
                    }
                    return false;
                });
        }
    for (Hit& h : hits) out.push_back({FindingKind::Homophone, h.severity, std::move(h.text)});
}

// Scans the windows CheckBadWords scans but looks only for what it rates Serious, a heavy word
// matched by writing or by toned sound, and stops at the first. The body's letters are found by
// where they start in the joined text, so no separate Letters calls are made for the parts.
bool NameChecks::HasSerious(std::string_view prefix, std::string_view body,
                            std::string_view suffix) const {
    const std::string_view p = TrimmedView(prefix), b = TrimmedView(body), s = TrimmedView(suffix);
    std::string whole;
    whole.reserve(p.size() + b.size() + s.size());
    ((whole += p) += b) += s;
    const std::vector<Letter> letters = Letters(whole);
    // The letters of the body: those that begin within it.
    size_t bodyFrom = 0;
    while (bodyFrom < letters.size() && letters[bodyFrom].text.data() < whole.data() + p.size())
        ++bodyFrom;
    size_t bodyTo = bodyFrom;
    while (bodyTo < letters.size() &&
           letters[bodyTo].text.data() < whole.data() + p.size() + b.size())
        ++bodyTo;
    for (size_t n = 1; n <= longestBadWord_; ++n)
        for (size_t from = bodyFrom >= n ? bodyFrom - n + 1 : 0;
             from < bodyTo && from + n <= letters.size(); ++from) {
            const size_t begin = static_cast<size_t>(letters[from].text.data() - whole.data());
            const size_t end =
                static_cast<size_t>(letters[from + n - 1].text.data() - whole.data()) +
                letters[from + n - 1].text.size();
            if (ForEachRow(badByWritten_, badWords_, &BadWord::word,
                           std::string_view(whole).substr(begin, end - begin),
                           [&](std::uint32_t i) { return badWords_[i].heavy; }))
                return true;
            const bool found =
                ForEachSound(letters, from, n, true, [&](std::uint64_t key, const auto&) {
                    for (const auto& [soundKey, i] : ValuesOf(badByToned_, key))
                        if (badWords_[i].heavy) return true;
                    return false;
                });
            if (found) return true;
        }
    return false;
}

// Non-Han characters are gathered once each into one warning. Fewer than two Han characters, a
// body equal to a division name (up to three listed) and approval or restricted words anywhere in
// the name each warn; a prefix that is not a chain of divisions and a suffix not ending in an
// organisation form only give notes.
void NameChecks::CheckRegistration(const CompanyName& name, std::vector<Finding>& out) const {
    const std::vector<Letter> body = Letters(name.body);
    std::string foreign;
    size_t han = 0;
    for (const Letter& l : body) {
        if (IsHan(l.code))
            ++han;
        else if (foreign.find(l.text) == std::string::npos)
            foreign += l.text;
    }
    if (!foreign.empty())
        out.push_back({FindingKind::Registration, Severity::Warning,
                       "字号中的" + Quote(foreign) +
                           "不是汉字：登记的字号只用汉字，不能含字母、数字或其他文字"});
    if (han < 2)
        out.push_back({FindingKind::Registration, Severity::Warning, "字号应由两个以上汉字组成"});
    auto range = divisions_.equal_range(name.body);
    if (range.first != range.second) {
        std::string list;
        int count = 0;
        for (auto it = range.first; it != range.second && count < 3; ++it, ++count)
            list +=
                (count ? "、" : "") + Quote(it->second.fullName) + "（" + it->second.level + "）";
        out.push_back({FindingKind::Registration, Severity::Warning,
                       "字号" + Quote(name.body) + "与行政区划" + list +
                           "同名：县级以上行政区划的名称不能用作字号"});
    }
    const std::string whole = name.prefix + name.body + name.suffix;
    for (std::string_view word : kApprovalWords)
        if (whole.find(word) != std::string::npos)
            out.push_back({FindingKind::Registration, Severity::Warning,
                           "名称含" + Quote(word) + "：冠以此类字词须经国务院批准"});
    for (std::string_view word : kRestrictedWords)
        if (whole.find(word) != std::string::npos)
            out.push_back({FindingKind::Registration, Severity::Warning,
                           "名称含" + Quote(word) + "：此类字词的使用受限制，登记时可能不予核准"});
    if (!name.prefix.empty() && !IsDivisionChain(name.prefix))
        out.push_back(
            {FindingKind::Registration, Severity::Note,
             "前缀" + Quote(name.prefix) + "不是县级以上行政区划的名称：名称应以行政区划开头"});
    if (!name.suffix.empty() &&
        std::none_of(std::begin(kOrganisationForms), std::end(kOrganisationForms),
                     [&](std::string_view form) { return name.suffix.ends_with(form); }))
        out.push_back(
            {FindingKind::Registration, Severity::Note,
             "后缀" + Quote(name.suffix) + "没有以组织形式（如有限公司、合伙企业、店、中心）结尾"});
}

// Three passes, each skipping brands already reported: same name, same toned common reading of the
// whole body, then a shorter brand name found inside the body. The last pass reads every brand.
void NameChecks::CheckBrands(const CompanyName& name, std::vector<Finding>& out) const {
    std::vector<std::uint32_t> named;
    ForEachRow(brandByName_, brands_, &Brand::name, name.body, [&](std::uint32_t i) {
        const Brand& b = brands_[i];
        named.push_back(i);
        out.push_back(
            {FindingKind::Brand, Severity::Warning,
             "字号与知名品牌" + Quote(b.name) + "（" + b.trade + "）同名：登记和使用都易引起纠纷"});
        return false;
    });
    const std::vector<Letter> body = Letters(name.body);
    ForEachSound(
        body, 0, body.size(), true,
        [&](std::uint64_t key, const auto&) {
            for (const auto& [soundKey, i] : ValuesOf(brandByToned_, key)) {
                if (std::find(named.begin(), named.end(), i) != named.end()) continue;
                named.push_back(i);
                const Brand& b = brands_[i];
                out.push_back({FindingKind::Brand, Severity::Warning,
                               "字号读音与知名品牌" + Quote(b.name) + "（" + b.trade +
                                   "）相同：容易被看作仿冒"});
            }
            return false;
        },
        true);
    for (std::uint32_t i = 0; i < brands_.size(); ++i) {
        const Brand& b = brands_[i];
        if (b.name.size() >= name.body.size() || name.body.find(b.name) == std::string::npos ||
            std::find(named.begin(), named.end(), i) != named.end())
            continue;
        out.push_back(
            {FindingKind::Brand, Severity::Warning,
             "字号含有知名品牌" + Quote(b.name) + "（" + b.trade + "）：容易被看作借用他人商誉"});
    }
}

// Findings are appended check by check and then stably sorted by kind and severity, so within one
// kind and severity they keep the order the checks made them in.
std::vector<Finding> NameChecks::Check(const CompanyName& input) const {
    const CompanyName name{Trim(input.prefix), Trim(input.body), Trim(input.suffix)};
    std::vector<Finding> findings;
    CheckSound(name, findings);
    CheckBadWords(name, findings);
    for (const Letter& l : Letters(name.body)) {
        if (!IsHan(l.code)) continue;
        const std::string meaning = Meaning(l.text);
        // Each Han character of the body gets a meaning note with its common reading; a character
        // without readings gets an empty one.
        const std::string reading = l.entry ? marked_[l.entry->firstSound] : std::string();
        findings.push_back({FindingKind::Meaning, Severity::Note,
                            Quote(l.text) + "（" + reading + "）：" +
                                (meaning.empty() ? std::string("未收字义，只列读音") : meaning)});
    }
    CheckRegistration(name, findings);
    CheckBrands(name, findings);
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.severity < b.severity;
    });
    return findings;
}

bool HasSeriousFinding(const NameChecks& checks, std::string_view prefix, std::string_view body,
                       std::string_view suffix) {
    return checks.HasSerious(prefix, body, suffix);
}

}  // namespace velmora::naming
