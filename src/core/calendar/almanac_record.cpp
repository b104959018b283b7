/*
 * Packs one almanac day into bytes and turns the bytes back into the day's ten texts.
 * EncodeAlmanacRecord writes the serial, the three cycle places, the officer, the overview and the
 * four ID lists, and it throws on any value outside its byte range. DecodeAlmanacRecord reads the
 * same bytes through a Reader that never runs past the end, and it looks up every ID in the
 * AlmanacTexts. It measures all ten texts before copying any of them, so the entry's text is sized
 * once and its start offsets are known before the copy begins.
 */
#include "calendar/almanac_record.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "calendar/almanac.h"
#include "calendar/almanac_rules.h"
#include "calendar/stem_branch.h"

namespace velmora::calendar {
namespace {

constexpr size_t kHeadBytes = 9;  // serial, three pillars, officer, length of nn

// Reads the record from the front, never past its end.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    // Once every byte has been read, this returns false and leaves `value` as it was, so a caller
    // must check the result unless it already knows enough bytes remain.
    bool Byte(std::uint8_t& value) {
        if (at_ >= bytes_.size()) return false;
        value = static_cast<std::uint8_t>(bytes_[at_++]);
        return true;
    }
    bool Text(size_t length, std::string_view& text) {
        // Subtracting from the size instead of adding to `at_` avoids overflow, because `at_`
        // never passes the size. A length of 0 always succeeds with an empty view.
        if (bytes_.size() - at_ < length) return false;
        text = bytes_.substr(at_, length);
        at_ += length;
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

  private:
    std::string_view bytes_;
    size_t at_ = 0;
};

const std::string* Named(const std::vector<std::string>& names, std::uint8_t id) {
    // Gives null for an ID past the end of the table, and also for an ID whose name is empty,
    // which is how AlmanacTexts marks an ID the table does not hold.
    return id < names.size() && !names[id].empty() ? &names[id] : nullptr;
}

// Nothing is bounds-checked here: the caller must have sized the output beforehand. The return
// value is the position just past the copied text, so calls can be nested one inside another.
char* Copy(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// "甲辰" for place 40 of the cycle.
std::string_view StemOf(int place) { return StemNames[static_cast<size_t>(place % 10)]; }
std::string_view BranchOf(int place) { return BranchNames[static_cast<size_t>(place % 12)]; }
size_t PillarLength(int place) { return StemOf(place).size() + BranchOf(place).size(); }
char* CopyPillar(char* out, int place) { return Copy(Copy(out, StemOf(place)), BranchOf(place)); }

// One list of a record: the IDs of its names, or the fixed word it reads as.
struct List {
    const std::vector<std::string>* names = nullptr;
    std::string_view ids;
    std::string_view word;  // "诸事不宜", or "无" for an empty list
};

// Reads a list and measures its text: the names joined by blanks, or its
// word. False when the record ends early or an ID names nothing.
bool ReadList(Reader& in, List& list, size_t& length) {
    std::uint8_t count;
    if (!in.Byte(count)) return false;
    // Both marks become a fixed word and leave `ids` empty. CopyList takes the word path because
    // `word` is not empty.
    if (count == kNothingSuitsMark || count == 0) {
        list.word = count == 0 ? kNoneWord : kNothingSuits;
        length = list.word.size();
        return true;
    }
    if (!in.Text(count, list.ids)) return false;
    // `count` is at least 1 at this point, so there are `count - 1` blanks between names. For
    // example, three IDs naming texts of 6, 6 and 3 bytes measure 2 + 15 = 17.
    size_t measured = count - 1;  // the blanks
    const std::vector<std::string>& names = *list.names;
    for (char id : list.ids) {
        const std::string* name = Named(names, static_cast<std::uint8_t>(id));
        if (name == nullptr) return false;
        measured += name->size();
    }
    length = measured;
    return true;
}

char* CopyList(char* out, const List& list) {
    if (!list.word.empty()) return Copy(out, list.word);
    for (size_t i = 0; i < list.ids.size(); ++i) {
        if (i > 0) *out++ = ' ';
        // This indexes without a check. That is sound only because ReadList has already accepted
        // the list, and it checked every ID through Named.
        out = Copy(out, (*list.names)[static_cast<std::uint8_t>(list.ids[i])]);
    }
    return out;
}

// Accepts values from 0 to `limit` inclusive. For example, a cycle place of 60 or an officer ID of
// 255 throws an error that names the field and the value.
std::uint8_t Checked(int value, int limit, const char* what) {
    if (value < 0 || value > limit)
        throw std::invalid_argument(std::string(what) + " " + std::to_string(value) +
                                    " does not fit the almanac record");
    return static_cast<std::uint8_t>(value);
}

}  // namespace

std::string EncodeAlmanacRecord(const AlmanacRecord& record) {
    std::string bytes;
    const auto serial = static_cast<std::uint32_t>(record.serial);
    // Writes the low byte first, so serial 0x01020304 becomes 04 03 02 01. A negative serial keeps
    // its two's-complement bits through the uint32 cast.
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((serial >> shift) & 0xFF);
    for (int place : {record.yearPillar, record.monthPillar, record.dayPillar})
        bytes += static_cast<char>(Checked(place, 59, "cycle place"));
    bytes += static_cast<char>(Checked(record.officer, 254, "officer ID"));
    bytes += static_cast<char>(Checked(static_cast<int>(record.overview.size()), 255, "nn length"));
    bytes += record.overview;
    for (const auto& list : record.lists) {
        if (!list) {
            bytes += static_cast<char>(kNothingSuitsMark);
            continue;
        }
        // The count stops at 254 because a count byte of 255 is kNothingSuitsMark. An empty vector
        // writes a count of 0, which decodes to "无".
        bytes += static_cast<char>(Checked(static_cast<int>(list->size()), 254, "list length"));
        for (int id : *list) bytes += static_cast<char>(Checked(id, 254, "ID"));
    }
    return bytes;
}

std::optional<int> AlmanacRecordSerial(std::string_view bytes) {
    if (bytes.size() < 4) return std::nullopt;
    std::uint32_t serial = 0;
    // Rebuilds the little-endian value from byte 3 down to byte 0. It then reads the 32 bits as
    // signed, so a negative serial written by the encoder comes back unchanged.
    for (int i = 3; i >= 0; --i) serial = serial << 8 | static_cast<std::uint8_t>(bytes[i]);
    return static_cast<int>(static_cast<std::int32_t>(serial));
}

bool DecodeAlmanacRecord(std::string_view bytes, const AlmanacTexts& texts, AlmanacEntry& entry) {
    // The entry is reset first, so a false return from the checks below leaves it
    // default-constructed.
    entry = AlmanacEntry();
    if (bytes.size() < kHeadBytes) return false;
    // The size check guarantees at least five bytes after the serial, so the five Byte calls below
    // succeed without their results being checked.
    Reader in(bytes.substr(4));
    std::uint8_t year, month, day, officer, length;
    in.Byte(year);
    in.Byte(month);
    in.Byte(day);
    in.Byte(officer);
    in.Byte(length);
    const std::string* officerName = Named(texts.officers, officer);
    if (year > 59 || month > 59 || day > 59 || officerName == nullptr) return false;
    std::string_view overview;
    if (!in.Text(length, overview)) return false;
    // The record is read and every value measured first, so that the ten
    // values are written into one allocation.
    std::array<size_t, 10> lengths{};
    std::array<List, 4> lists{};
    // Lists 0 and 2 are the good and bad spirits, and lists 1 and 3 are the suited and avoided
    // activities, in the order the record stores them.
    lists[0].names = lists[2].names = &texts.spirits;
    lists[1].names = lists[3].names = &texts.activities;
    for (size_t i = 0; i < lists.size(); ++i)
        if (!ReadList(in, lists[i], lengths[6 + i])) return false;
    // Any bytes left after the fourth list mark the row as damaged.
    if (!in.AtEnd()) return false;

    constexpr std::string_view kYear = "年 ", kMonth = "月 ", kDay = "日", kOnDuty = "执位";
    // `day` has been checked to be at most 59, so this index stays inside the 60-entry cycle
    // array.
    const AlmanacTexts::CycleDay& cycle = texts.cycle[day];
    lengths[0] = overview.size();
    lengths[1] = PillarLength(year) + kYear.size() + PillarLength(month) + kMonth.size() +
                 PillarLength(day) + kDay.size();
    lengths[2] = cycle.fetalGod.size();
    lengths[3] = cycle.nayin.size() + 1 + officerName->size() + kOnDuty.size();
    lengths[4] = cycle.clash.size();
    lengths[5] = cycle.pengzu.size();
    size_t total = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        total += lengths[i];
        // `starts_[i + 1]` holds the offset where value i ends. For example, with an overview of
        // 20 bytes and a pillar text of 30 bytes, `starts_[1]` is 20 and `starts_[2]` is 50.
        entry.starts_[i + 1] = static_cast<std::uint32_t>(total);
    }
    entry.text_.resize(total);
    char* out = entry.text_.data();
    out = Copy(out, overview);
    // "甲辰年 丙寅月 甲辰日"
    out = Copy(CopyPillar(out, year), kYear);
    out = Copy(CopyPillar(out, month), kMonth);
    out = Copy(CopyPillar(out, day), kDay);
    out = Copy(out, cycle.fetalGod);
    // "覆灯火 满执位"
    out = Copy(out, cycle.nayin);
    *out++ = ' ';
    out = Copy(Copy(out, *officerName), kOnDuty);
    out = Copy(out, cycle.clash);
    out = Copy(out, cycle.pengzu);
    for (const List& list : lists) out = CopyList(out, list);
    // Each copy writes exactly what was measured for it, so this comparison confirms the text
    // filled its allocation exactly.
    return out == entry.text_.data() + total;
}

}  // namespace velmora::calendar
