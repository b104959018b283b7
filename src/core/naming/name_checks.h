#pragma once
// The name checks (名称审查): how a company name sounds, what its characters
// mean and whether it keeps the registration rules, as typed findings. One
// NameChecks holds the tables of Vudazod.db it judges by (readings, words
// with a bad sense, well-known brands, administrative divisions, character
// meanings), read once per file; a check then costs a few hash lookups, so
// the candidate search can ask HasSeriousFinding of every body it joins.
//
// A bad-sense word is found where it is written in the name, or where a run
// of characters of the name sounds like it: its syllables with tones (in
// any reading of a polyphonic character), or, for words marked 音, its
// syllables alone, which weighs a step lighter. Only runs that touch the
// body count: the affixes are the user's region and trade.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/flat_map.h"
#include "store/query.h"

namespace velmora::naming {

enum class FindingKind { Reading, TonePattern, Homophone, Meaning, Registration, Brand };
enum class Severity { Serious, Warning, Note };

// 读音, 平仄, 谐音, 字义, 登记规则, 知名品牌: the report's headings and the CLI's field.
std::string_view KindWord(FindingKind kind);
// 严重, 警示, 提示.
std::string_view SeverityWord(Severity severity);

struct Finding {
    FindingKind kind;
    Severity severity;
    std::string text;  // one short Chinese sentence
    bool operator==(const Finding&) const = default;
};

// A company name in its three parts (each trimmed by the checks).
struct CompanyName {
    std::string prefix;  // region, may be empty
    std::string body;    // the trade name (字号)
    std::string suffix;  // trade and organisation form, may be empty
};

class NameChecks {
  public:
    // The rows of the five tables, as the database holds them.
    struct Tables {
        std::vector<std::pair<std::string, std::string>> readings;  // character, readings
        struct BadWord {
            std::string word, match, weight, sense;  // match 音/调/字, weight 重/轻
        };
        std::vector<BadWord> badWords;
        std::vector<std::pair<std::string, std::string>> brands;  // name, trade
        struct Division {
            std::string shortName, fullName, level;
        };
        std::vector<Division> divisions;
        std::vector<std::pair<std::string, std::string>> meanings;  // character, meaning
    };

    explicit NameChecks(const Tables& tables);
    // The tables of the context's Vudazod.db, read on first use; a missing
    // file or table raises DatabaseError.
    static const NameChecks& Of(store::DataContext& data);
    static NameChecks Read(store::DataContext& data, int part = 0);

    // Every finding for the name, by kind (in the order of FindingKind), the
    // heaviest first within a kind.
    std::vector<Finding> Check(const CompanyName& name) const;
    // Whether Check would give a serious finding, without writing any text.
    bool HasSerious(std::string_view prefix, std::string_view body, std::string_view suffix) const;

    // The readings of a character with tone marks, the common one first; none
    // for a character outside the table.
    std::vector<std::string> Readings(std::string_view character) const;
    // Our meaning of a character; empty where we wrote none.
    std::string Meaning(std::string_view character) const;
    // The text cut into its parts: "上海/永康/科技有限公司" as written, else a
    // leading division as the prefix and a closing organisation form (with the
    // trade word before it) as the suffix, as long as two characters stay for
    // the body.
    CompanyName Split(std::string_view fullName) const;

  private:
    struct Sound {
        std::uint16_t syllable;  // index into syllables_
        std::uint8_t tone;       // 1..4, 5 for the neutral tone
    };
    struct CharEntry {
        std::uint32_t firstSound = 0;
        std::uint8_t soundCount = 0;
        std::int32_t meaning = -1;  // index into meanings_
    };
    struct BadWord {
        std::string word;
        char match;  // 's' sound without tones, 't' with tones, 'w' written only
        bool heavy;
        std::string sense;
    };
    struct Brand {
        std::string name, trade;
    };
    struct Division {
        std::string fullName, level;
    };
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <typename Value>
    using TextMap = std::unordered_multimap<std::string, Value, StringHash, std::equal_to<>>;
    // Rows of a table filed by a text of theirs, open-addressed like
    // FlatMap: each slot holds the text's hash and the row's place (kNoRow
    // for an empty slot).
    static constexpr std::uint32_t kNoRow = UINT32_MAX;
    struct TextSlot {
        size_t hash = 0;
        std::uint32_t row = kNoRow;
    };
    using TextIndex = std::vector<TextSlot>;

    // One character of a name being checked.
    struct Letter {
        char32_t code;
        std::string_view text;
        const CharEntry* entry;  // null without readings
    };
    std::vector<Letter> Letters(std::string_view text) const;
    // Calls visit(key, sounds) for each reading of letters[from, from + n)
    // (only the common one of each character with firstOnly): key packs
    // syllables and (toned) tones; stops when visit returns true.
    template <typename Visit>
    bool ForEachSound(const std::vector<Letter>& letters, size_t from, size_t n, bool toned,
                      Visit visit, bool firstOnly = false) const;
    // Values filed under sound keys, in the order of their keys; a key's
    // values the last filed first, the order its findings have always come
    // in. Filled, then sorted once (SortSounds).
    struct SoundIndex {
        std::vector<std::pair<std::uint64_t, std::uint32_t>> entries;
        // Where each key's entries lie in `entries`: first and count.
        FlatMap<std::uint64_t, std::pair<std::uint32_t, std::uint32_t>> ranges;
    };
    // Files `value` under the key of each reading of `letters` (toned or
    // toneless, only the common readings with firstOnly).
    void IndexSounds(SoundIndex& index, const std::vector<Letter>& letters, bool toned,
                     std::uint32_t value, bool firstOnly = false) const;
    // Sorts a filled index and keeps a key reached by several readings of
    // one word once.
    static void SortSounds(SoundIndex& index);
    // The values filed under `key`.
    static std::span<const std::pair<std::uint64_t, std::uint32_t>> ValuesOf(
        const SoundIndex& index, std::uint64_t key);
    // Files row `row` under `text` (the index has room for it).
    static void FileText(TextIndex& index, std::string_view text, std::uint32_t row);
    // Calls visit(place) for each place in `rows` whose `text` is `key`, in
    // the order they were filed, until visit returns true; whether it did.
    template <typename Row, typename Visit>
    static bool ForEachRow(const TextIndex& index, const std::vector<Row>& rows,
                           std::string Row::*text, std::string_view key, Visit visit);
    std::string SoundText(const std::vector<const Sound*>& sounds) const;
    std::string FirstReadingText(const std::vector<Letter>& letters) const;

    void CheckSound(const CompanyName& name, std::vector<Finding>& out) const;
    void CheckBadWords(const CompanyName& name, std::vector<Finding>& out) const;
    void CheckRegistration(const CompanyName& name, std::vector<Finding>& out) const;
    void CheckBrands(const CompanyName& name, std::vector<Finding>& out) const;
    bool IsDivision(std::string_view text) const;
    bool IsDivisionChain(std::string_view text) const;

    FlatMap<char32_t, CharEntry> chars_;  // by code (0, no character, is never filed)
    std::vector<Sound> sounds_;
    std::vector<std::string> marked_;     // sounds_ as written with tone marks
    std::vector<std::string> syllables_;  // toneless syllables
    std::vector<std::string> meanings_;
    std::vector<BadWord> badWords_;
    TextIndex badByWritten_;
    SoundIndex badByToned_, badByToneless_;
    size_t longestBadWord_ = 0;
    std::vector<Brand> brands_;
    TextIndex brandByName_;
    SoundIndex brandByToned_;
    TextMap<Division> divisions_;  // by short and by full name
};

bool HasSeriousFinding(const NameChecks& checks, std::string_view prefix, std::string_view body,
                       std::string_view suffix);

// A serious finding takes this many points off the name's total score.
inline constexpr int kSeriousFindingPenalty = 40;

}  // namespace velmora::naming
