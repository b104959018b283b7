#include "calendar/almanac_record.h"

#include <algorithm>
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
    bool Byte(std::uint8_t& value) {
        if (at_ >= bytes_.size()) return false;
        value = static_cast<std::uint8_t>(bytes_[at_++]);
        return true;
    }
    bool Text(size_t length, std::string_view& text) {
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

// "甲辰" for place 40 of the cycle.
void AppendPillar(std::string& text, int place) {
    text += StemNames[static_cast<size_t>(place % 10)];
    text += BranchNames[static_cast<size_t>(place % 12)];
}

const std::string* Named(const std::vector<std::string>& names, std::uint8_t id) {
    return id < names.size() && !names[id].empty() ? &names[id] : nullptr;
}

// One list: its names joined by blanks, or "诸事不宜", or "无" when empty.
bool ReadList(Reader& in, const std::vector<std::string>& names, std::string& text) {
    std::uint8_t count;
    if (!in.Byte(count)) return false;
    if (count == kNothingSuitsMark) {
        text = kNothingSuits;
        return true;
    }
    if (count == 0) {
        text = kNoneWord;
        return true;
    }
    std::string_view ids;
    if (!in.Text(count, ids)) return false;
    // The names are measured first, so the text is allocated once.
    size_t length = count - 1;
    for (char id : ids) {
        const std::string* name = Named(names, static_cast<std::uint8_t>(id));
        if (name == nullptr) return false;
        length += name->size();
    }
    text.resize(length);
    char* out = text.data();
    for (char id : ids) {
        if (out != text.data()) *out++ = ' ';
        const std::string& name = names[static_cast<std::uint8_t>(id)];
        out = std::copy(name.begin(), name.end(), out);
    }
    return true;
}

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
        bytes += static_cast<char>(Checked(static_cast<int>(list->size()), 254, "list length"));
        for (int id : *list) bytes += static_cast<char>(Checked(id, 254, "ID"));
    }
    return bytes;
}

std::optional<int> AlmanacRecordSerial(std::string_view bytes) {
    if (bytes.size() < 4) return std::nullopt;
    std::uint32_t serial = 0;
    for (int i = 3; i >= 0; --i) serial = serial << 8 | static_cast<std::uint8_t>(bytes[i]);
    return static_cast<int>(static_cast<std::int32_t>(serial));
}

bool DecodeAlmanacRecord(std::string_view bytes, const AlmanacTexts& texts, AlmanacEntry& entry) {
    entry = AlmanacEntry();
    if (bytes.size() < kHeadBytes) return false;
    Reader in(bytes.substr(4));
    std::uint8_t year, month, day, officer, length;
    in.Byte(year);
    in.Byte(month);
    in.Byte(day);
    in.Byte(officer);
    in.Byte(length);
    const std::string* officerName = Named(texts.officers, officer);
    if (year > 59 || month > 59 || day > 59 || officerName == nullptr) return false;
    const AlmanacTexts::CycleDay& cycle = texts.cycle[day];

    std::string_view overview;
    if (!in.Text(length, overview)) return false;
    entry.Overview = overview;
    // "甲辰年 丙寅月 甲辰日"
    entry.Pillars.reserve(29);
    AppendPillar(entry.Pillars, year);
    entry.Pillars += "年 ";
    AppendPillar(entry.Pillars, month);
    entry.Pillars += "月 ";
    AppendPillar(entry.Pillars, day);
    entry.Pillars += "日";
    entry.FetalGod = cycle.fetalGod;
    // "覆灯火 满执位"
    entry.Element.reserve(cycle.nayin.size() + officerName->size() + 7);
    entry.Element += cycle.nayin;
    entry.Element += ' ';
    entry.Element += *officerName;
    entry.Element += "执位";
    entry.Clash = cycle.clash;
    entry.PengzuTaboos = cycle.pengzu;
    if (!ReadList(in, texts.spirits, entry.GoodSpirits) ||
        !ReadList(in, texts.activities, entry.Suits) ||
        !ReadList(in, texts.spirits, entry.BadSpirits) ||
        !ReadList(in, texts.activities, entry.Avoids))
        return false;
    return in.AtEnd();
}

}  // namespace velmora::calendar
