#include "naming/candidate_search.h"

#include <sys/random.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <deque>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

#include "base/dates.h"
#include "base/errors.h"
#include "base/flat_map.h"
#include "base/text.h"
#include "bazi/favourable_element.h"
#include "bazi/four_pillars.h"
#include "bazi/lookups.h"
#include "naming/candidate_grid.h"
#include "naming/name_checks.h"
#include "naming/packed_words.h"
#include "naming/stroke_patterns.h"
#include "numerology/strokes.h"
#include "store/connection.h"

namespace velmora::naming {
namespace {

constexpr std::string_view kElements[] = {"金", "木", "水", "火", "土"};
static_assert(std::ranges::all_of(kElements, [](std::string_view e) { return e.size() == 3; }));

// The element of one character's element text as a bit (金 1, 木 2, 水 4, 火 8,
// 土 16); 0 when unknown.
unsigned ElementBit(std::string_view element) {
    // Each of the five is three bytes of UTF-8: compared as such, inline.
    if (element.size() != 3) return 0;
    for (size_t i = 0; i < std::size(kElements); ++i)
        if (std::memcmp(element.data(), kElements[i].data(), 3) == 0) return 1u << i;
    return 0;
}

// The elements of every character of an element text ("金木") as bits.
unsigned ElementMask(std::string_view elements) {
    unsigned mask = 0;
    for (size_t i = 0; i < elements.size(); i += CharBytesAt(elements, i))
        mask |= ElementBit(elements.substr(i, CharBytesAt(elements, i)));
    return mask;
}

// How many words of each kind a slot of a body may draw at most: enough for
// many pages, few enough to keep the join of a four-character body small.
constexpr size_t kWordsPerSlot[3] = {100000, 400, 200};  // by body length 2, 3, 4
// The least weight of a word (1..9) and of a leading or trailing character
// (1..3) a free slot draws, by body length: a third character and a second
// word make a weak word weaker, so longer bodies draw only the strong ones.
// A slot with a fixed character draws every word that holds it.
constexpr int kLeastWordWeight[3] = {1, 5, 5};
constexpr int kLeastEndWeight = 3;
// How many of the best bodies a search keeps at first: the first page and
// room for the bodies the name checks drop (never half of them in our
// trials). The fewer it keeps, the sooner the join passes over bodies that
// cannot get in; a page past them joins again, keeping four times as many.
constexpr size_t kFirstKept = 2 * static_cast<size_t>(SearchResult::kRowsPerPage);

// A piece of a body: a word of the lexicon (two characters), a leading or
// trailing character, a fixed character, or a single character of the pool.
// Its texts are views of the search's text store (SearchResult::Data::texts).
struct Piece {
    std::string_view zi, wuhang, ft;
    std::array<int, 2> strokes{};
    std::array<std::uint16_t, 2> chars{};  // ids of its characters, to find one twice
    int span = 1;
    bool strokesKnown = true;
    unsigned elementMask = 0;  // elements of its characters
    int favoured = 0;          // characters of a favoured element
    int against = 0;           // characters of an element overcoming a favoured one
    int points = 0;            // 字词分 it brings
    bool names = true;         // a word that names a thing (else it describes)
};

struct Slot {
    Slot(int position, int span, std::vector<Piece> pieces)
        : position(position), span(span), pieces(std::move(pieces)) {}

    int position = 0;
    int span = 1;
    std::vector<Piece> pieces;
    // The most some pieces bring to a body's 推荐度 (see Join::Bound).
    struct Reach {
        int mostPoints = 0;     // 字词分 points
        int bestFit = INT_MIN;  // 2 × favoured - 3 × against
        bool anyClear = false;  // one without an element against the owner
        void Take(const Piece& p) {
            mostPoints = std::max(mostPoints, p.points);
            bestFit = std::max(bestFit, 2 * p.favoured - 3 * p.against);
            anyClear = anyClear || p.against == 0;
        }
    };
    // The pieces by stroke key (positions placed), in key order, and within
    // a key by the elements they hold: a join passes over the pieces of
    // elements that cannot complete the missing ones. A group's buckets lie
    // side by side in `buckets`, a bucket's pieces in `order`.
    struct Bucket {
        unsigned elements = 0;
        std::uint32_t first = 0, count = 0;  // its pieces in `order`
        Reach reach;
    };
    struct Group {
        StrokeKey key;
        int strokes = 0;                     // of every piece in it
        std::uint32_t first = 0, count = 0;  // its buckets in `buckets`
        Reach reach;
    };
    std::vector<Group> groups;
    std::vector<Bucket> buckets;
    std::vector<std::uint16_t> order;
    // When a body has more than one layout: the pieces in the groups by their
    // characters (1 + a word's two ids in one number), with their group's key.
    FlatMap<std::uint64_t, std::pair<StrokeKey, std::uint16_t>> byChars;

    std::span<const Bucket> BucketsOf(const Group& g) const {
        return std::span(buckets).subspan(g.first, g.count);
    }
    std::span<const std::uint16_t> PiecesOf(const Bucket& b) const {
        return std::span(order).subspan(b.first, b.count);
    }
    // The byChars key of a piece's characters.
    static std::uint64_t CharsKey(std::uint16_t first, std::uint16_t second) {
        return 1 + (first | std::uint64_t{second} << 16);
    }
};

struct Layout {
    std::vector<Slot> slots;
};

// One joined body: its rank key (bodies clear of elements against the owner
// first, then 推荐度, then an order drawn from the seed), the layout, the
// piece of each slot and the pattern score.
struct Entry {
    std::uint32_t rank;
    std::int16_t patternScore;
    std::uint8_t layout;
    std::uint8_t pad = 0;
    std::array<std::uint16_t, 4> piece;
};
static_assert(sizeof(Entry) == 16);

bool Before(const Entry& a, const Entry& b) {
    if (a.rank != b.rank) return a.rank > b.rank;
    if (a.layout != b.layout) return a.layout < b.layout;
    return a.piece < b.piece;
}

// The best `limit` entries of a join, and whether it made more. They gather
// in a buffer of twice the limit, cut back to the best `limit` whenever it
// fills, so a join of many bodies holds only a few.
class Best {
  public:
    explicit Best(size_t limit) : limit_(std::max<size_t>(limit, 1)) { kept_.reserve(2 * limit_); }

    void Add(const Entry& e) {
        if (full_ && !Before(e, worst_)) {
            more_ = true;
            return;
        }
        kept_.push_back(e);
        if (kept_.size() == 2 * limit_) Cut();
    }
    // Once full, only an entry ranked before the worst one kept gets in.
    bool Full() const { return full_; }
    std::uint32_t WorstRank() const { return worst_.rank; }
    // Bodies left out because none of them could get in.
    void LeaveOut() { more_ = true; }
    // Whether the join found more bodies than it kept.
    bool More() const { return more_; }
    // The entries kept, best first.
    std::vector<Entry> Take() {
        if (kept_.size() > limit_) Cut();
        std::sort(kept_.begin(), kept_.end(), Before);
        return std::move(kept_);
    }

  private:
    void Cut() {
        std::nth_element(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(limit_ - 1),
                         kept_.end(), Before);
        kept_.resize(limit_);
        worst_ = kept_.back();
        full_ = more_ = true;
    }

    size_t limit_;
    bool full_ = false, more_ = false;
    Entry worst_{};  // the last one kept, once the buffer was cut
    std::vector<Entry> kept_;
};

// Hands the BLOB of row `list` of the packed table `table` (its column
// `column`) to `unpack`, which says whether it was whole; a missing or
// damaged row raises DatabaseError.
template <typename List>
void ReadPackedRow(store::Query& query, const std::string& table, const char* column, List list,
                   const std::function<bool(std::string_view)>& unpack) {
    const auto id = static_cast<long long>(list);
    const std::optional<std::string_view> blob = query.ReadCell(table, column, id);
    if (!blob || !unpack(*blob))
        throw DatabaseError("数据库文件" + query.Connection() + "读取失败：" + table + " 第 " +
                                std::to_string(id) + " 行" + (blob ? "格式不对" : "不存在"),
                            query.Connection());
}

// A character's bytes (at most four) and their count in one number, never 0;
// none for a longer text.
std::optional<std::uint64_t> CharKey(std::string_view c) {
    if (c.empty() || c.size() > 4) return std::nullopt;
    std::uint64_t key = c.size();
    for (char b : c) key = key << 8 | static_cast<unsigned char>(b);
    return key;
}

// Hashes texts and their views alike, so a look-up by a view copies nothing.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb53ca5ed6a1aULL;
    x ^= x >> 33;
    return x;
}

}  // namespace

struct SearchResult::Data {
    // The texts of the pieces: words and characters as read, never moved.
    std::deque<std::string> texts;
    // What the join reads: the layouts of the body, the patterns (the
    // context's kept ones, else those read for the search), the elements a
    // body must hold, the affixes' strokes and the seed of equal totals.
    std::vector<Layout> layouts;
    StrokePatterns readPatterns;
    const StrokePatterns* patterns = nullptr;
    unsigned required = 0;
    int affixBh = 0;
    std::uint64_t seed = 0;
    // The best bodies of the last join, in their final order, and whether it
    // found more. A page past them joins once more and keeps more: the same
    // order, so the entries already met stay where they were.
    std::vector<Entry> entries;
    bool more = false;
    bool withoutElements = false;       // a body met every condition but the elements
    BodyCheck check;                    // the caller's own check, if any
    std::vector<size_t> pageStarts{0};  // entry where each page begins, once known

    // The name checks every body drawn goes through. They know the readings
    // of the word material and the bad-sense words (a small table read whole)
    // and of the other characters met so far (the affixes, fixed and pool
    // characters of the bodies ranked up to checkedUpTo), each looked up once:
    // never the whole table of readings.
    store::DataContext* context = nullptr;  // the caller's, which outlives the result
    std::string connection, prefix, suffix;
    NameChecks::Tables nameTables;
    FlatMap<std::uint64_t, bool> charactersRead{1024};  // by CharKey
    std::unique_ptr<const NameChecks> names;
    size_t checkedUpTo = 0;

    // Joins the layouts with the patterns, keeping the best `limit` bodies.
    void JoinBest(size_t limit);

    // Makes the name checks know the characters of entries [checkedUpTo, upTo).
    void ReadNameChecks(size_t upTo) {
        std::vector<std::string> wanted;
        auto want = [&](std::string_view text) {
            for (size_t at = 0; at < text.size();) {
                const std::string_view c = text.substr(at, CharBytesAt(text, at));
                at += c.size();
                bool added = false;
                if (const std::optional<std::uint64_t> key = CharKey(c))
                    charactersRead.Emplace(*key, &added);
                if (added) wanted.emplace_back(c);
            }
        };
        store::Query query(*context, store::DataFile::Vudazod, store::Query::kSearchTimeout);
        if (!names) {
            // The heavy bad-sense words (only a heavy bad sense stops a body,
            // HasSeriousFinding; its sense is never shown here), and the
            // readings of the word material and of those words, in one read each.
            // Room for every row at once (a first pass counts them): growing
            // would copy the rows read so far, and fresh memory costs most here.
            auto rows = [](std::string_view b, size_t fields) {
                size_t count = 0;
                UnpackTexts(b, fields, [&](const std::string_view*) { ++count; });
                return count;
            };
            ReadPackedRow(
                query, "name_checks_packed", "texts", NameCheckList::BadWords,
                [&](std::string_view b) {
                    nameTables.badWords.reserve(rows(b, 3));
                    return UnpackTexts(b, 3, [&](const std::string_view* row) {
                        nameTables.badWords.push_back(
                            {std::string(row[0]), std::string(row[1]), std::string(row[2]), {}});
                    });
                });
            ReadPackedRow(query, "name_checks_packed", "texts", NameCheckList::Readings,
                          [&](std::string_view b) {
                              // and for the characters met beside them
                              nameTables.readings.reserve(rows(b, 2) + 256);
                              return UnpackTexts(b, 2, [&](const std::string_view* row) {
                                  if (const std::optional<std::uint64_t> key = CharKey(row[0]))
                                      charactersRead.Emplace(*key);
                                  nameTables.readings.emplace_back(row[0], row[1]);
                              });
                          });
            for (const NameChecks::Tables::BadWord& w : nameTables.badWords) want(w.word);
            want(prefix);
            want(suffix);
        }
        for (; checkedUpTo < upTo; ++checkedUpTo) {
            const Entry& e = entries[checkedUpTo];
            const Layout& layout = layouts[e.layout];
            for (size_t s = 0; s < layout.slots.size(); ++s)
                want(layout.slots[s].pieces[e.piece[s]].zi);
        }
        if (names && wanted.empty()) return;
        // One look-up a character on the table's key, the statement kept.
        query.SetSql("SELECT py FROM readings WHERE zi = ?");
        for (std::string& c : wanted) {
            query.SetParams({c});
            query.ReadRows([&](const store::StatementRow& r) {
                nameTables.readings.emplace_back(std::move(c), r.Text(0));
                return false;  // the key's one row
            });
        }
        try {
            names = std::make_unique<const NameChecks>(nameTables);
        } catch (const std::runtime_error& e) {
            throw DatabaseError(connection + "：名称审查的读音表有误（" + e.what() + "）",
                                connection);
        }
    }

    // Whether a body may be proposed: no serious finding of the name checks
    // (a bad sense, written or heard), and the caller's check on top.
    bool Passes(std::string_view body) const {
        return !HasSeriousFinding(*names, prefix, body, suffix) && (!check || check(body));
    }

    // Takes up to a page of bodies the checks let through from entry `at` on
    // (into `rows` when given); returns the entry after the last one looked at.
    size_t Fill(size_t at, std::vector<Candidate>* rows) {
        constexpr auto kPage = static_cast<size_t>(kRowsPerPage);
        size_t taken = 0;
        while (taken < kPage && (at < entries.size() || more)) {
            if (at >= entries.size()) {
                JoinBest(std::max(4 * entries.size(), at + 2 * kPage));
                if (at >= entries.size()) break;
            }
            // Read ahead, so that the bodies a page drops call for no second read.
            if (at >= checkedUpTo) ReadNameChecks(std::min(at + 2 * kPage, entries.size()));
            Candidate c = Make(entries[at++]);
            if (!Passes(c.Body)) continue;
            ++taken;
            if (rows) rows->push_back(std::move(c));
        }
        return at;
    }

    Candidate Make(const Entry& e) const {
        Candidate c;
        const Layout& layout = layouts[e.layout];
        int points = 0, favoured = 0, against = 0, words = 0;
        for (size_t s = 0; s < layout.slots.size(); ++s) {
            const Piece& p = layout.slots[s].pieces[e.piece[s]];
            c.Body += p.zi;
            c.Elements += p.wuhang;
            c.Traditional += p.ft;
            for (int k = 0; k < p.span; ++k) c.Strokes += p.strokes[static_cast<size_t>(k)];
            points += p.points;
            favoured += p.favoured;
            against += p.against;
            words += p.span == 2 && p.points > 0;
        }
        c.PatternScore = e.patternScore;
        c.WordScore = words > 1 ? points / words : points;
        c.ElementScore = 2 * favoured - 3 * against;
        c.Recommendation =
            c.PatternScore + NameBonus(c.Strokes + affixBh) + c.WordScore + c.ElementScore;
        return c;
    }
};

SearchResult::SearchResult() : data_(std::make_unique<Data>()) {}
SearchResult::SearchResult(SearchResult&&) noexcept = default;
SearchResult& SearchResult::operator=(SearchResult&&) noexcept = default;
SearchResult::~SearchResult() = default;

bool SearchResult::empty() const { return !data_ || data_->entries.empty(); }

std::vector<Candidate> SearchResult::Page(int page) {
    if (!data_ || page < 0) return {};
    Data& d = *data_;
    const auto index = static_cast<size_t>(page);
    while (d.pageStarts.size() <= index) {  // the pages before it, without their text
        const size_t start = d.pageStarts.back();
        if (start >= d.entries.size() && !d.more) return {};
        d.pageStarts.push_back(d.Fill(start, nullptr));
    }
    std::vector<Candidate> rows;
    const size_t end = d.Fill(d.pageStarts[index], &rows);
    if (d.pageStarts.size() == index + 1) d.pageStarts.push_back(end);
    return rows;
}

bool SearchResult::HasPageAfter(int page) { return !Page(page + 1).empty(); }

std::uint64_t RandomSeed() {
    // Straight from the kernel's generator: std::random_device first asks the
    // processor what it offers, which in a virtual machine costs some 30 µs
    // a call. The clock stands in should the call fail.
    std::uint64_t seed = 0;
    if (getrandom(&seed, sizeof seed, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof seed))
        return seed;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::optional<bazi::InputProblem> CheckOwnerInput(store::DataContext& data,
                                                  const calendar::BirthInput& birth,
                                                  DateValue today) {
    using bazi::InputFocus;
    if (Trim(birth.Surname).empty()) return bazi::InputProblem{"姓不能为空!", InputFocus::Surname};
    if (auto problem = calendar::CheckBirthFields(data, birth)) return problem;
    return calendar::CheckBirthNotAfter(birth, today);
}

std::string ComputeMissingWuhang(store::DataContext& data, const calendar::BirthMoment& birth) {
    const bazi::FourPillars p = bazi::ComputeFourPillars(data, birth);
    return calendar::Names(
        bazi::MissingElements(bazi::StemBranchTables::Of(data), p, birth.HourKnown()));
}

OwnerElements ComputeOwnerElements(store::DataContext& data, const calendar::BirthMoment& birth) {
    const bazi::FourPillars p = bazi::ComputeFourPillars(data, birth);
    const bazi::StemBranchTables* tables = &bazi::StemBranchTables::Of(data);
    // An unknown hour leaves its two characters out of every count.
    const bazi::PillarElements elements = bazi::PillarElementsOf(*tables, p, birth.HourKnown());
    OwnerElements owner;
    owner.Missing = bazi::MissingElements(*tables, p, birth.HourKnown());
    for (calendar::Element e : bazi::JudgeFavourable(elements).Elements) owner.Favourable.Insert(e);
    // An element overcoming a favoured one works against the owner, unless it
    // is favoured itself.
    for (calendar::Element e : owner.Favourable.Complement())
        if (owner.Favourable.Contains(calendar::Controls(e))) owner.Unfavourable.Insert(e);
    return owner;
}

OwnerElements ComputeOwnerElements(store::DataContext& data, const calendar::BirthInput& birth) {
    return ComputeOwnerElements(data, calendar::ConvertBirthMoment(data, birth));
}

std::string ComputeMissingWuhang(store::DataContext& data, const calendar::BirthInput& birth) {
    return ComputeMissingWuhang(data, calendar::ConvertBirthMoment(data, birth));
}

calendar::ElementSet CutMissing(calendar::ElementSet missing, int length) {
    calendar::ElementSet cut;
    int taken = 0;
    for (calendar::Element e : missing) {
        if (taken++ == length) break;
        cut.Insert(e);
    }
    return cut;
}

std::vector<std::string> FixedPositions(const SearchInput& input) {
    std::vector<std::string> fixed;
    for (int k = 0; k < input.Length && k < 4; ++k) fixed.push_back(Trim(input.FixedChars[k]));
    return fixed;
}

std::string AllFixedMessage(const SearchInput& input) {
    for (const std::string& f : FixedPositions(input))
        if (f.empty()) return {};
    switch (input.Length) {
        case 2:
            return "二字名不能同时固定两个字！";
        case 3:
            return "三字名不能同时固定三个字！";
        default:
            return "四字名不能同时固定四个字！";
    }
}

namespace {

// Characters get small ids as they are met, so bodies compare them cheaply.
class CharacterIds {
  public:
    CharacterIds() : short_(1024) {}

    std::uint16_t Of(std::string_view c) {
        const std::optional<std::uint64_t> key = CharKey(c);
        if (!key) {  // no single character: keyed by its text
            auto it = long_.find(c);
            if (it == long_.end()) it = long_.emplace(c, next_++).first;
            return it->second;
        }
        bool added = false;
        std::uint16_t& id = short_.Emplace(*key, &added);
        if (added) id = next_++;
        return id;
    }

  private:
    FlatMap<std::uint64_t, std::uint16_t> short_;
    std::unordered_map<std::string, std::uint16_t, TextHash, std::equal_to<>> long_;
    std::uint16_t next_ = 0;
};

// Reads the pieces of the search once: the lexicon, the leading and trailing
// characters, the pool (only when a fixed character needs it) and the fixed
// characters' rows of `word`.
class PieceSource {
  public:
    // The pieces' texts go to `texts`, which must outlive them.
    PieceSource(store::DataContext& data, const PreparedSearch& search, std::uint64_t seed,
                std::deque<std::string>& texts)
        : query_(data, store::DataFile::Vudazod, store::Query::kSearchTimeout),
          texts_(texts),
          seed_(seed),
          favoured_(search.Owner.Favourable.Bits()),
          against_(search.Owner.Unfavourable.Bits() & ~search.Required.Bits()) {}

    store::Query& Query() { return query_; }

    // Every word of the lexicon, heaviest first, equal weights in the seed's order.
    const std::vector<Piece>& Words() {
        if (!words_) ReadPacked(LexiconList::Words, 2, 3, words_.emplace());
        return *words_;
    }
    const std::vector<Piece>& Ends(bool lead) {
        std::optional<std::vector<Piece>>& ends = lead ? leads_ : trails_;
        if (!ends)
            ReadPacked(lead ? LexiconList::Leads : LexiconList::Trails, 1, 1, ends.emplace());
        return *ends;
    }
    const std::vector<Piece>& Pool() {
        if (!pool_) Read("select zi, wuhang, ft, bh from CYZI", {}, pool_.emplace());
        return *pool_;
    }
    // The first row of `word` for a fixed character; none when it lacks one.
    std::optional<Piece> Fixed(const std::string& c) {
        std::vector<Piece> rows;
        Read("select zi, wuhang, ft, bh from word where zi = ? limit 1", {c}, rows);
        if (rows.empty()) return std::nullopt;
        return rows.front();
    }

  private:
    // Single characters of the pool or the dictionary, which bring no points.
    void Read(const char* sql, std::vector<store::Param> params, std::vector<Piece>& out) {
        query_.SetSql(sql);
        query_.SetParams(std::move(params));
        query_.ReadRows([&](const store::StatementRow& row) {
            const std::string_view zi = row.Text(0), wuhang = row.Text(1), ft = row.Text(2);
            const std::string_view kept = texts_.emplace_back(std::string(zi) += wuhang) += ft;
            PackedPiece p;
            p.zi = kept.substr(0, zi.size());
            p.wuhang = kept.substr(zi.size(), wuhang.size());
            p.ft = kept.substr(zi.size() + wuhang.size());
            p.strokesKnown[0] = !row.IsNull(3);
            p.strokes[0] = p.strokesKnown[0] ? static_cast<int>(row.Integer(3)) : 0;
            Add(p, 1, 0, out);
            return true;
        });
        Order(out);
    }

    // The words, leading or trailing characters, as the builder packed them.
    void ReadPacked(LexiconList list, int span, int scale, std::vector<Piece>& out) {
        ReadPackedRow(query_, "lexicon_packed", "pieces", list, [&](std::string_view blob) {
            const std::string& kept = texts_.emplace_back(blob);
            size_t count = 0;  // room for them all at once: fresh memory costs most here
            if (!UnpackPieces(kept, [&](const PackedPiece&) { ++count; })) return false;
            out.reserve(count);
            return UnpackPieces(kept, [&](const PackedPiece& p) { Add(p, span, scale, out); });
        });
        Order(out);
    }

    void Add(const PackedPiece& row, int span, int scale, std::vector<Piece>& out) {
        const std::string_view zi = row.zi;
        const std::string_view wuhang = row.wuhang;
        // A single piece is its text as a whole; a word has two characters.
        std::array<std::string_view, 2> chars{zi, {}};
        if (span == 2) {
            const size_t first = zi.empty() ? 0 : CharBytesAt(zi, 0);
            chars = {zi.substr(0, first), zi.substr(first)};
            if (chars[1].empty() || CharBytesAt(zi, first) != chars[1].size()) return;
        }
        Piece p;
        p.span = span;
        p.zi = zi;
        p.wuhang = wuhang;
        p.ft = row.ft;
        size_t element = 0;  // where the element text of the character k starts
        for (size_t k = 0; k < static_cast<size_t>(span); ++k) {
            p.strokesKnown = p.strokesKnown && row.strokesKnown[k];
            p.strokes[k] = row.strokesKnown[k] ? row.strokes[k] : 0;
            p.chars[k] = ids_.Of(chars[k]);
            unsigned bit = 0;
            if (element < wuhang.size()) {
                const size_t bytes = CharBytesAt(wuhang, element);
                bit = ElementBit(wuhang.substr(element, bytes));
                element += bytes;
            }
            p.favoured += (bit & favoured_) != 0;
            p.against += (bit & against_) != 0;
        }
        // The element condition reads the element text as a whole.
        p.elementMask = ElementMask(wuhang);
        p.points = scale * row.weight;
        if (span == 2) p.names = !row.describes;
        out.push_back(p);
    }

    // Heaviest first; equal weights in an order drawn from the seed.
    void Order(std::vector<Piece>& out) const {
        std::vector<std::pair<std::uint64_t, size_t>> order;
        order.reserve(out.size());
        for (size_t index = 0; index < out.size(); ++index) order.emplace_back(0, index);
        for (auto& [key, index] : order)
            key = (static_cast<std::uint64_t>(1000 - out[index].points) << 40) |
                  (Mix(seed_ ^ (index * 0x9e3779b97f4a7c15ULL)) >> 24);
        std::sort(order.begin(), order.end());
        // Piece k becomes the one at order[k]: moved in place, cycle by cycle
        // (a place done points to itself).
        for (size_t start = 0; start < out.size(); ++start) {
            if (order[start].second == start) continue;
            const Piece first = out[start];
            size_t k = start;
            while (order[k].second != start) {
                const size_t from = order[k].second;
                out[k] = out[from];
                order[k].second = k;
                k = from;
            }
            out[k] = first;
            order[k].second = k;
        }
    }

    store::Query query_;
    std::deque<std::string>& texts_;
    std::uint64_t seed_;
    unsigned favoured_, against_;
    CharacterIds ids_;
    std::optional<std::vector<Piece>> words_, leads_, trails_, pool_;
};

// The pieces of `from` that hold the fixed characters of their positions and
// bring at least `leastPoints`, at most `cap` of them (the first ones,
// heaviest first).
std::vector<Piece> Matching(const std::vector<Piece>& from, const std::vector<std::string>& fixed,
                            int position, size_t cap, int leastPoints, bool naming) {
    std::vector<Piece> out;
    for (const Piece& p : from) {
        if (p.points < leastPoints || (naming && !p.names)) continue;
        bool fits = true;
        // A single piece is its text as a whole; a word has two characters.
        const std::string_view zi = p.zi;
        const size_t first = p.span == 1 || zi.empty() ? zi.size() : CharBytesAt(zi, 0);
        const std::string_view chars[2] = {zi.substr(0, first), zi.substr(first)};
        for (int k = 0; k < p.span && fits; ++k) {
            const std::string& f = fixed[static_cast<size_t>(position + k)];
            fits = f.empty() || chars[k] == f;
        }
        if (!fits) continue;
        out.push_back(p);
        if (out.size() >= cap) break;
    }
    return out;
}

// What a layout needs: a word at a position, or a leading or trailing character.
enum class PieceKind { Word, Lead, Trail };
struct SlotPlan {
    PieceKind kind;
    int position;
};

// The layout of `plan`: words, leading and trailing characters holding the
// fixed characters; none when a slot finds no piece. With `fallback`, every
// slot holding a fixed character is the fixed character and pool characters.
std::optional<Layout> BuildLayout(PieceSource& source, const std::vector<SlotPlan>& plan,
                                  const std::vector<std::string>& fixed, size_t cap,
                                  int leastWordWeight, bool fallback) {
    Layout layout;
    for (const SlotPlan& s : plan) {
        const std::vector<Piece>& from =
            s.kind == PieceKind::Word ? source.Words() : source.Ends(s.kind == PieceKind::Lead);
        const int span = s.kind == PieceKind::Word ? 2 : 1;
        bool free = true;
        for (int k = 0; k < span; ++k)
            free = free && fixed[static_cast<size_t>(s.position + k)].empty();
        const int least = !free                       ? 0
                          : s.kind == PieceKind::Word ? 3 * leastWordWeight
                                                      : kLeastEndWeight;
        // A describing word stands alone: beside a third character or another
        // word it reads as a phrase, not as a name.
        const bool naming = free && s.kind == PieceKind::Word && plan.size() > 1;
        std::vector<Piece> pieces = Matching(from, fixed, s.position, cap, least, naming);
        if (!pieces.empty() && !(fallback && !free)) {
            layout.slots.emplace_back(s.position, span, std::move(pieces));
            continue;
        }
        if (!fallback) return std::nullopt;
        for (int k = 0; k < span; ++k) {
            const std::string& f = fixed[static_cast<size_t>(s.position + k)];
            std::vector<Piece> single;
            if (f.empty()) {
                single = source.Pool();
            } else if (std::optional<Piece> p = source.Fixed(f)) {
                single.push_back(std::move(*p));
            }
            if (single.empty()) return std::nullopt;
            layout.slots.emplace_back(s.position + k, 1, std::move(single));
        }
    }
    return layout;
}

// Sorts the slot's pieces into groups by strokes and elements; with
// `byChars`, also files each grouped piece under its characters.
void GroupByStrokes(Slot& slot, bool byChars) {
    struct Keyed {
        StrokeKey key;
        std::uint16_t piece;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(slot.pieces.size());
    for (size_t i = 0; i < slot.pieces.size(); ++i) {
        const Piece& p = slot.pieces[i];
        if (!p.strokesKnown) continue;
        const long long strokes[2] = {p.strokes[0], p.strokes[1]};
        const std::optional<StrokeKey> key =
            PackStrokes({strokes, static_cast<size_t>(p.span)}, slot.position);
        if (!key) continue;
        const auto piece = static_cast<std::uint16_t>(i);
        if (byChars) {
            bool added = false;
            auto& filed = slot.byChars.Emplace(
                Slot::CharsKey(p.chars[0], p.span == 2 ? p.chars[1] : 0), &added);
            if (added) filed = {*key, piece};  // the first piece of those characters
        }
        keyed.push_back({*key, piece});
    }
    // Key by key, each key's pieces in their order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    slot.groups.reserve(keyed.size());
    slot.buckets.reserve(keyed.size());
    slot.order.reserve(keyed.size());
    for (size_t from = 0, to; from < keyed.size(); from = to) {
        for (to = from + 1; to < keyed.size() && keyed[to].key == keyed[from].key; ++to) {
        }
        const Piece& first = slot.pieces[keyed[from].piece];
        Slot::Group group{keyed[from].key,
                          first.strokes[0] + first.strokes[1],
                          static_cast<std::uint32_t>(slot.buckets.size()),
                          0,
                          {}};
        // A bucket for each element set, in the order the sets are first met.
        for (size_t k = from; k < to; ++k) {
            const Piece& p = slot.pieces[keyed[k].piece];
            group.reach.Take(p);
            const auto buckets = std::span(slot.buckets).subspan(group.first);
            if (std::none_of(buckets.begin(), buckets.end(),
                             [&](const Slot::Bucket& b) { return b.elements == p.elementMask; }))
                slot.buckets.push_back({p.elementMask, 0, 0, {}});
        }
        group.count = static_cast<std::uint32_t>(slot.buckets.size() - group.first);
        for (Slot::Bucket& bucket : std::span(slot.buckets).subspan(group.first)) {
            bucket.first = static_cast<std::uint32_t>(slot.order.size());
            for (size_t k = from; k < to; ++k) {
                const Piece& p = slot.pieces[keyed[k].piece];
                if (p.elementMask != bucket.elements) continue;
                slot.order.push_back(keyed[k].piece);
                bucket.reach.Take(p);
            }
            bucket.count = static_cast<std::uint32_t>(slot.order.size() - bucket.first);
        }
        slot.groups.push_back(group);
    }
}

// The strokes before the last two positions that the layouts' bodies of
// `length` characters can have, some more than once: the rows of the
// patterns a join looks in.
std::vector<StrokeHead> HeadsOf(const std::vector<Layout>& layouts, int length) {
    std::vector<StrokeHead> heads;
    for (const Layout& layout : layouts) {
        auto combine = [&](auto& self, size_t s, StrokeKey key) -> void {
            if (s == layout.slots.size() || layout.slots[s].position >= length - 2) {
                heads.push_back(HeadOf(key, length));
                return;
            }
            for (const Slot::Group& group : layout.slots[s].groups)
                self(self, s + 1, key | group.key);
        };
        combine(combine, 0, 0);
    }
    return heads;  // StrokePatterns::Load sorts them and reads each once
}

// Joins the slots' pieces of one layout with the patterns into entries.
class Join {
  public:
    Join(const std::vector<Layout>& layouts, std::uint8_t layoutIndex,
         const StrokePatterns& patterns, unsigned required, int affixBh, std::uint64_t seed,
         Best& out)
        : layouts_(layouts),
          layout_(layouts[layoutIndex]),
          index_(layoutIndex),
          patterns_(patterns),
          required_(required),
          affixBh_(affixBh),
          seed_(seed),
          out_(out) {}

    // Finds every pattern the layout's groups form, then joins their pieces
    // the most promising first: once the best bodies fill up, a pattern whose
    // pieces cannot rank before the worst one kept ends the join.
    void Run() {
        // Room for a cell per pattern, the most there can be; room never used
        // is never touched.
        cells_.reserve(patterns_.size());
        Groups(0, 0, {});
        for (std::uint32_t c : ByBound()) {
            const Cell& cell = cells_[c];
            if (out_.Full() && cell.level < out_.WorstRank() >> 20) return out_.LeaveOut();
            for (size_t s = 0; s < layout_.slots.size(); ++s)
                groups_[s] = &layout_.slots[s].groups[cell.groups[s]];
            Elements(0, 0, cell.patternScore);
        }
    }
    // Whether a body met every condition but the elements.
    bool AnyWithoutElements() const { return anyWithoutElements_; }

  private:
    // What the pieces picked for some slots bring at most to a body's 推荐度.
    struct Ceiling {
        int strokes = 0, points = 0, most = 0, fit = 0, words = 0;
        bool clear = true;
        // With a group of `slot` (or one bucket of it) picked too.
        Ceiling With(const Slot& slot, const Slot::Group& group,
                     const Slot::Reach* bucket = nullptr) const {
            const Slot::Reach& r = bucket ? *bucket : group.reach;
            Ceiling next = *this;
            next.strokes += group.strokes;
            next.points += r.mostPoints;
            next.most = std::max(most, r.mostPoints);
            next.fit += r.bestFit;
            next.clear = clear && r.anyClear;
            next.words += slot.span == 2;
            return next;
        }
    };

    // A pattern the groups of each slot form, and the highest rank its bodies can have.
    struct Cell {
        std::uint16_t level;  // the top twelve bits of the bound; the rest are all ones
        std::int16_t patternScore;
        std::array<std::uint16_t, 4> groups;
    };

    // `reach`: what the groups picked before slot `s` bring at most.
    void Groups(size_t s, StrokeKey key, const Ceiling& reach) {
        const Slot& slot = layout_.slots[s];
        if (s + 1 < layout_.slots.size()) {
            for (size_t g = 0; g < slot.groups.size(); ++g) {
                cell_[s] = static_cast<std::uint16_t>(g);
                Groups(s + 1, key | slot.groups[g].key, reach.With(slot, slot.groups[g]));
            }
            return;
        }
        // The last slot: the pattern of each of its groups beside the strokes
        // picked so far, in the groups' (key) order. It lies in the last two
        // positions, so those strokes name the one row that holds them all.
        const std::optional<PatternRow> row = patterns_.RowOf(key);
        if (!row) return;
        for (size_t g = 0; g < slot.groups.size(); ++g) {
            const std::optional<StrokePattern> pattern = row->Find(key | slot.groups[g].key);
            if (!pattern) continue;
            cell_[s] = static_cast<std::uint16_t>(g);
            const int score = pattern->zf.value_or(0);
            cells_.push_back(
                {static_cast<std::uint16_t>(Bound(score, reach.With(slot, slot.groups[g])) >> 20),
                 static_cast<std::int16_t>(score), cell_});
        }
    }

    // The cells' places, highest bound first, in the order found among equal
    // bounds (a counting sort on their levels).
    std::vector<std::uint32_t> ByBound() const {
        auto key = [](const Cell& c) { return 0xFFFu - c.level; };
        std::vector<std::uint32_t> at((1u << 12) + 1, 0);
        for (const Cell& c : cells_) ++at[key(c) + 1];
        for (size_t b = 1; b < at.size(); ++b) at[b] += at[b - 1];
        std::vector<std::uint32_t> order(cells_.size());
        for (size_t c = 0; c < cells_.size(); ++c)
            order[at[key(cells_[c])]++] = static_cast<std::uint32_t>(c);
        return order;
    }

    // Picks the pieces' elements slot by slot; only combinations holding every
    // missing element go on to their pieces (the others only until one body
    // shows that the elements alone emptied the result).
    void Elements(size_t s, unsigned mask, int patternScore) {
        if (s == layout_.slots.size()) {
            countOnly_ = (mask & required_) != required_;
            // Bodies that cannot rank before the worst one kept are passed over.
            if (!countOnly_ && out_.Full()) {
                Ceiling reach;
                for (size_t k = 0; k < s; ++k)
                    reach = reach.With(layout_.slots[k], *groups_[k], &buckets_[k]->reach);
                if (Bound(patternScore, reach) < out_.WorstRank()) return out_.LeaveOut();
            }
            if (!countOnly_ || !anyWithoutElements_) Rows(0, patternScore);
            return;
        }
        for (const Slot::Bucket& bucket : layout_.slots[s].BucketsOf(*groups_[s])) {
            buckets_[s] = &bucket;
            Elements(s + 1, mask | bucket.elements, patternScore);
        }
    }

    // The highest rank a body can have whose pieces bring at most `reach`:
    // each part of its 推荐度 at the most (two words alone count their
    // average, so at most the points of the better one).
    std::uint32_t Bound(int patternScore, const Ceiling& reach) {
        const bool twoWords = reach.words == 2 && layout_.slots.size() == 2;
        const int total = patternScore + Bonus(reach.strokes + affixBh_) +
                          (twoWords ? reach.most : reach.points) + reach.fit;
        return (reach.clear ? 1u << 31 : 0u) |
               (static_cast<std::uint32_t>(std::clamp(total, 0, 2047)) << 20) | 0xFFFFFu;
    }

    void Rows(size_t s, int patternScore) {
        if (s == layout_.slots.size()) return Emit(patternScore);
        for (std::uint16_t i : layout_.slots[s].PiecesOf(*buckets_[s])) {
            piece_[s] = i;
            Rows(s + 1, patternScore);
            if (countOnly_ && anyWithoutElements_) return;
        }
    }

    // Whether `layout` joins the body of characters `chars` too: its pieces
    // hold them, with the elements a body must hold and strokes that form a
    // pattern.
    bool Joins(const Layout& layout, const std::array<std::uint16_t, 4>& chars) const {
        StrokeKey key = 0;
        unsigned mask = 0;
        for (const Slot& slot : layout.slots) {
            const auto at = static_cast<size_t>(slot.position);
            const auto* filed =
                slot.byChars.Find(Slot::CharsKey(chars[at], slot.span == 2 ? chars[at + 1] : 0));
            if (!filed) return false;
            key |= filed->first;
            mask |= slot.pieces[filed->second].elementMask;
        }
        return (mask & required_) == required_ && patterns_.Find(key);
    }

    int Bonus(int strokes) {
        const auto at = static_cast<size_t>(std::max(strokes, 0));
        if (at >= bonus_.size()) bonus_.resize(at + 1, INT_MIN);
        if (bonus_[at] == INT_MIN) bonus_[at] = NameBonus(strokes);
        return bonus_[at];
    }

    void Emit(int patternScore) {
        std::array<std::uint16_t, 4> chars{};
        size_t count = 0;
        unsigned mask = 0;
        int strokes = 0, points = 0, favoured = 0, against = 0, words = 0;
        for (size_t s = 0; s < layout_.slots.size(); ++s) {
            const Piece& p = layout_.slots[s].pieces[piece_[s]];
            for (int k = 0; k < p.span; ++k) {
                const std::uint16_t c = p.chars[static_cast<size_t>(k)];
                for (size_t j = 0; j < count; ++j)
                    if (chars[j] == c) return;  // a character twice
                chars[count++] = c;
                strokes += p.strokes[static_cast<size_t>(k)];
            }
            mask |= p.elementMask;
            points += p.points;
            favoured += p.favoured;
            against += p.against;
            words += p.span == 2 && p.points > 0;
        }
        anyWithoutElements_ = true;
        if (countOnly_ || (mask & required_) != required_) return;
        // Two layouts can build one body (a word and a trailing character, a
        // leading character and a word): the first one keeps it.
        for (size_t j = 0; j < index_; ++j)
            if (Joins(layouts_[j], chars)) return;
        const int wordScore = words > 1 ? points / words : points;
        const int total =
            patternScore + Bonus(strokes + affixBh_) + wordScore + 2 * favoured - 3 * against;
        std::uint64_t h = seed_;
        for (size_t j = 0; j < count; ++j) h = Mix(h ^ chars[j]);
        Entry e;
        e.rank = (against == 0 ? 1u << 31 : 0u) |
                 (static_cast<std::uint32_t>(std::clamp(total, 0, 2047)) << 20) |
                 static_cast<std::uint32_t>(h & 0xFFFFF);
        e.patternScore = static_cast<std::int16_t>(patternScore);
        e.layout = index_;
        e.piece = piece_;
        out_.Add(e);
    }

    const std::vector<Layout>& layouts_;
    const Layout& layout_;
    std::uint8_t index_;
    const StrokePatterns& patterns_;
    unsigned required_;
    int affixBh_;
    std::uint64_t seed_;
    Best& out_;
    bool anyWithoutElements_ = false;
    bool countOnly_ = false;  // the elements picked miss one: bodies are only counted
    std::vector<int> bonus_;  // NameBonus by total strokes, as met
    std::array<const Slot::Group*, 4> groups_{};
    std::array<const Slot::Bucket*, 4> buckets_{};
    std::array<std::uint16_t, 4> cell_{};  // the group of each slot, while cells are found
    std::vector<Cell> cells_;
    std::array<std::uint16_t, 4> piece_{};
};

// The layouts for the body length: each a list of slots.
std::vector<std::vector<SlotPlan>> LayoutPlans(int length) {
    using K = PieceKind;
    switch (length) {
        case 2:
            return {{{K::Word, 0}}};
        case 3:
            return {{{K::Word, 0}, {K::Trail, 2}}, {{K::Lead, 0}, {K::Word, 1}}};
        default:
            return {{{K::Word, 0}, {K::Word, 2}}};
    }
}

std::string JoinedElements(calendar::ElementSet elements) {
    std::string text;
    for (calendar::Element e : elements)
        text += (text.empty() ? "" : "、") + std::string(calendar::Name(e));
    return text;
}

}  // namespace

void SearchResult::Data::JoinBest(size_t limit) {
    Best best(limit);
    for (size_t i = 0; i < layouts.size(); ++i) {
        Join join(layouts, static_cast<std::uint8_t>(i), *patterns, required, affixBh, seed, best);
        join.Run();
        withoutElements = withoutElements || join.AnyWithoutElements();
    }
    entries = best.Take();
    more = best.More();
}

std::variant<PreparedSearch, SearchStop> PrepareSearch(store::DataContext& data,
                                                       const SearchInput& input, DateValue today) {
    if (auto problem = CheckOwnerInput(data, input.birth, today))
        return SearchStop{SearchStop::Kind::OwnerInput, std::move(*problem)};
    // Affixes with a letter, digit or emoji have no strokes to count.
    if (auto problem = CheckHanOnly("地区前缀", Trim(input.Prefix)))
        return SearchStop{SearchStop::Kind::OwnerInput, {std::move(*problem)}};
    if (auto problem = CheckHanOnly("行业后缀", Trim(input.Suffix)))
        return SearchStop{SearchStop::Kind::OwnerInput, {std::move(*problem)}};
    PreparedSearch search;
    search.Plan = input;
    search.Owner = ComputeOwnerElements(data, input.birth);

    const std::string suffix = Trim(input.Suffix);
    const std::string prefix = Trim(input.Prefix);
    // Only the affixes' rows of the dictionary: a search reads no more of it.
    AffixForms& affixes = search.Affixes;
    const std::string both = suffix + prefix;
    const numerology::Dictionary dictionary = numerology::Dictionary::ReadFor(data, both);
    affixes.SuffixBh = suffix.empty() ? 0 : dictionary.StrokeCount(suffix);
    affixes.SuffixFt = suffix.empty() ? "" : dictionary.TraditionalForm(suffix);
    affixes.PrefixFt = prefix.empty() ? "" : dictionary.TraditionalForm(prefix);
    affixes.AffixBh = both.empty() ? 0 : dictionary.StrokeCount(both);

    search.Required = CutMissing(search.Owner.Missing, input.Length);
    if (std::string message = AllFixedMessage(input); !message.empty())
        return SearchStop{SearchStop::Kind::FixedPositions, {std::move(message)}};
    return search;
}

SearchResult RunSearch(store::DataContext& context, const PreparedSearch& search,
                       const BodyCheck& check) {
    const SearchInput& input = search.Plan;
    SearchResult result;
    SearchResult::Data& data = *result.data_;
    data.affixBh = search.Affixes.AffixBh;
    data.required = search.Required.Bits();
    data.seed = input.Seed;
    const int length = std::clamp(input.Length, 2, 4);
    std::vector<std::string> fixed = FixedPositions(input);
    fixed.resize(4);

    PieceSource source(context, search, input.Seed, data.texts);
    // A body that the name checks find seriously wrong (a bad sense, written or
    // heard) is never proposed, whoever asks; the caller's check comes on top.
    // Bodies are checked only as their page is drawn.
    data.context = &context;
    data.connection = source.Query().Connection();
    data.prefix = input.Prefix;
    data.suffix = input.Suffix;
    data.check = check;
    std::string fixedText;
    for (const std::string& f : fixed) {
        if (f.empty()) continue;
        fixedText += (fixedText.empty() ? "“" : "、“") + f + "”";
        if (!source.Fixed(f)) {
            result.emptyReason_ = "固定字“" + f +
                                  "”不在字库中，查不到它的笔画和五行，没有名字可以提出；"
                                  "请换一个常用字。";
            return result;
        }
    }

    const size_t cap = kWordsPerSlot[length - 2];
    const std::vector<std::vector<SlotPlan>> plans = LayoutPlans(length);
    // The patterns the desktop keeps, else those the pieces can reach.
    const StrokePatterns* kept = StrokePatterns::Kept(context, length);
    // First the words alone; when they give nothing, a fixed character stands
    // by itself beside pool characters.
    for (bool fallback : {false, true}) {
        if (fallback && fixedText.empty()) break;
        data.layouts.clear();
        for (const auto& plan : plans) {
            if (std::optional<Layout> layout =
                    BuildLayout(source, plan, fixed, cap, kLeastWordWeight[length - 2], fallback))
                data.layouts.push_back(std::move(*layout));
            if (fallback) break;  // one layout of single characters is enough
        }
        for (Layout& layout : data.layouts)
            for (Slot& slot : layout.slots) GroupByStrokes(slot, data.layouts.size() > 1);
        data.readPatterns = {};
        if (!kept && !data.layouts.empty())
            data.readPatterns =
                StrokePatterns::Load(context, length, HeadsOf(data.layouts, length));
        data.patterns = kept ? kept : &data.readPatterns;
        data.JoinBest(kFirstKept);
        if (!data.entries.empty()) break;
    }
    if (!data.entries.empty()) return result;

    const std::string missing = JoinedElements(search.Required);
    const bool withoutElements = data.withoutElements;
    if (withoutElements && !fixedText.empty()) {
        std::string fixedElements;
        for (const std::string& f : fixed)
            if (!f.empty())
                if (std::optional<Piece> p = source.Fixed(f))
                    fixedElements +=
                        (fixedElements.empty() ? "" : "、") + f + "属" + std::string(p->wuhang);
        result.emptyReason_ = "固定字" + fixedText + "（" + fixedElements +
                              "）之外的字补不齐所缺的" + missing + "：没有一个名字同时含有" +
                              missing + "。请换一个属" + missing + "的固定字，或少固定一个字。";
    } else if (withoutElements) {
        result.emptyReason_ = "没有一个名字能同时含有所缺的" + missing + "；请改选更长的名字。";
    } else if (!fixedText.empty()) {
        result.emptyReason_ =
            "固定字" + fixedText + "与其余的字组不成笔画吉利的组合；请换一个固定字或改选字数。";
    } else {
        result.emptyReason_ = "字库中没有笔画吉利的组合；请检查数据文件。";
    }
    return result;
}

}  // namespace velmora::naming
