#pragma once
// The packed form of one day of the almanac: the cell `entry` of the table
// `huangdao_packed` in KelBirth.db, whose row is the day's serial number. It
// gives back the ten texts of the day's row in `huangdao`, which the builder
// writes from the same data and checks the record against. A record keeps
// the day's own text (the lunar date and weekday) and refers by number to
// the texts many days share: the pillars by their places in the sixty-day
// cycle, the fetal god, nayin, clash and Pengzu sayings by the day's place in
// the cycle (table huangdao_cycle), the officer by its row of jianchu, the
// spirits by their rows of shensha and the activities by their rows of yiji.
// Small rows keep the table a fraction of the size of huangdao, so a day
// looked up alone reads few pages.
//
// Layout, in bytes:
//   0..3  the day's serial number, little-endian (checked against the row)
//   4..6  the year, month and day pillars: places 0..59 in the cycle (甲子 = 0)
//   7     the officer: ID in jianchu
//   8     n, then n bytes: the lunar date and weekday (`nn`)
//   then four lists in the order good spirits, suits, bad spirits, avoids:
//         a count c and c IDs (shensha for the spirits, yiji for the
//         activities); no IDs (c = 0) for an empty list, which reads "无";
//         the count kNothingSuitsMark alone for "诸事不宜".
//
// The builder encodes (EncodeAlmanacRecord), the look-ups decode
// (DecodeAlmanacRecord); nothing else reads the bytes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::calendar {

struct AlmanacEntry;

// The count that stands for "诸事不宜" in place of a list.
inline constexpr std::uint8_t kNothingSuitsMark = 0xFF;

// The shared texts the records refer to, read once per data context.
struct AlmanacTexts {
    struct CycleDay {
        std::string fetalGod;  // tszf
        std::string nayin;     // first part of wuhang
        std::string clash;     // cong
        std::string pengzu;    // pzbj
    };
    // By ID; an ID the table does not hold is an empty name.
    std::vector<std::string> activities;  // yiji
    std::vector<std::string> spirits;     // shensha
    std::vector<std::string> officers;    // jianchu
    std::array<CycleDay, 60> cycle;       // huangdao_cycle, ID = place + 1
};

// One day as the builder has it, every list as IDs.
struct AlmanacRecord {
    int serial = 0;
    int yearPillar = 0, monthPillar = 0, dayPillar = 0;  // places 0..59
    int officer = 0;                                     // jianchu ID
    std::string overview;                                // nn
    // Each list: IDs, or nullopt for "诸事不宜".
    std::array<std::optional<std::vector<int>>, 4> lists;  // jsyq, yi, xsyq, ji
};

// The bytes of `record`; throws std::invalid_argument for a value the layout
// cannot hold (an ID above 254, a text longer than 255 bytes, a place
// outside the cycle).
std::string EncodeAlmanacRecord(const AlmanacRecord& record);

// The serial number a record starts with, or nullopt when it is too short.
std::optional<int> AlmanacRecordSerial(std::string_view bytes);

// Sets `entry` to what `bytes` describe, with the texts they refer to. False
// when the bytes are cut short, run on past their end, or name a place or an
// ID the texts do not hold: the row is damaged.
bool DecodeAlmanacRecord(std::string_view bytes, const AlmanacTexts& texts, AlmanacEntry& entry);

}  // namespace velmora::calendar
