#include "opening/opening_day.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

#include "base/text.h"
#include "bazi/favourable_element.h"
#include "bazi/four_pillars.h"
#include "bazi/lookups.h"
#include "calendar/almanac.h"
#include "calendar/birth_moment.h"
#include "store/data_context.h"
#include "store/query.h"

namespace velmora::calendar {

namespace {

// Stems and branches in 甲-first and 子-first order.
constexpr const char* kStems[10] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr const char* kBranches[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                       "午", "未", "申", "酉", "戌", "亥"};
constexpr const char* kAnimals[12] = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                      "马", "羊", "猴", "鸡", "狗", "猪"};
// The twelve day officers, counted from the day whose branch is the month's.
constexpr const char* kOfficers[12] = {"建", "除", "满", "平", "定", "执",
                                       "破", "危", "成", "收", "开", "闭"};
// 满, 定, 成 and 开 are the officers under which a shop traditionally opens.
constexpr bool kOpeningOfficer[12] = {false, false, true, false, true, false,
                                      false, false, true, false, true, false};
constexpr const char* kDirectionNames[4] = {"东", "南", "西", "北"};
constexpr const char* kWeekdays[7] = {"星期日", "星期一", "星期二", "星期三",
                                      "星期四", "星期五", "星期六"};

// 1900-01-01 (day 2) was a 甲戌 day, the 11th of the cycle.
constexpr int kCycleOffset = 8;

// The activity an opening day must not avoid.
constexpr std::string_view kOpening = "开市";

int OfficerIndex(std::string_view name) {
    for (int i = 0; i < 12; ++i)
        if (name == kOfficers[i]) return i;
    return -1;
}

// The direction of the day's 三合煞: 申子辰 days face south, 寅午戌 north,
// 亥卯未 west, 巳酉丑 east.
Direction ShaDirection(int day_branch) {
    switch (day_branch % 4) {
        case 0:
            return Direction::South;
        case 2:
            return Direction::North;
        case 3:
            return Direction::West;
        default:
            return Direction::East;
    }
}

// How a day's branch harms a birth branch: 冲 (six apart), 害 (the pairs
// 子未 丑午 寅巳 卯辰 申亥 酉戌, whose numbers add up to 7 or 19), 刑 (寅巳申
// and 丑戌未 among themselves, 子卯, and 辰午酉亥 each on itself). Empty when
// the two get on.
std::string_view Harm(int day, int birth) {
    if ((day - birth + 12) % 12 == 6) return "冲";
    if ((day + birth) % 12 == 7) return "害";
    auto in = [](int b, std::initializer_list<int> group) {
        return std::find(group.begin(), group.end(), b) != group.end();
    };
    const bool punish = (day != birth && ((in(day, {2, 5, 8}) && in(birth, {2, 5, 8})) ||
                                          (in(day, {1, 10, 7}) && in(birth, {1, 10, 7})) ||
                                          (in(day, {0, 3}) && in(birth, {0, 3})))) ||
                        (day == birth && in(day, {4, 6, 9, 11}));
    return punish ? "刑" : "";
}
bool SixHarmony(int a, int b) { return (a + b) % 12 == 1; }
bool ThreeHarmony(int a, int b) { return a != b && a % 4 == b % 4; }

// The owner's favourable elements from the elements of the eight characters.
std::vector<Element> FavourableOf(const bazi::StemBranchTables& tables,
                                  const bazi::FourPillars& pillars) {
    return bazi::JudgeFavourable(bazi::PillarElementsOf(tables, pillars)).Elements;
}

struct PersonBranches {
    std::string Role;
    std::string Pillars;  // "庚申 戊寅 己未 己巳"
    int YearBranch;
    int DayBranch;
    std::vector<Element> Favourable;  // 喜用 elements, most useful first
};

calendar::BirthReading ReadingOf(const OpeningDayPerson& person) { return {person.Role, true}; }

PersonBranches PillarsOf(store::DataContext& data, const OpeningDayPerson& person) {
    calendar::BirthMoment moment =
        calendar::ConvertBirthMoment(data, person.Birth, ReadingOf(person));
    moment.OwnerSex = Sex::Male;  // only the branches are read
    const bazi::FourPillars pillars = bazi::ComputeFourPillars(data, moment);
    return {person.Role, bazi::PillarsText(pillars), Index(pillars.Year.branch),
            Index(pillars.Day.branch), FavourableOf(bazi::StemBranchTables::Of(data), pillars)};
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

int DayCycleIndex(DateValue date) {
    const long long serial = static_cast<long long>(std::floor(date));
    return static_cast<int>(((serial + kCycleOffset) % 60 + 60) % 60);
}

std::optional<std::string> CheckOpeningDayInput(store::DataContext& data,
                                                const OpeningDayInput& input) {
    if (input.Persons.empty()) return "请至少勾选一个出生日期!";
    for (const OpeningDayPerson& person : input.Persons) {
        if (auto problem = calendar::CheckBirthFields(data, person.Birth, ReadingOf(person)))
            return problem->Message;
    }
    return std::nullopt;
}

namespace {

// The first days of the range whose leaving out the report explains.
constexpr int kLeftOutShown = 14;

// One day of the range as the rules see it.
struct DayLook {
    int Day = 0;
    int Cycle = 0;
    int Officer = 0;
    Direction Sha = Direction::East;
    std::optional<AlmanacEntry> Entry;
    std::string Nayin;                // "路旁土"
    std::vector<std::string> Faults;  // why the day cannot be proposed; none when it can
    bool Favourable = false;          // its nayin element is one of the owner's 喜用
};

std::string JoinWith(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : std::string(separator)) + part;
    return text;
}

std::string DayText(int day) {
    const CivilDate date = CivilFromDate(day);
    return std::to_string(date.year) + "-" + TwoDigits(date.month) + "-" + TwoDigits(date.day);
}

std::string PillarText(int cycle) {
    return std::string(kStems[cycle % 10]) + kBranches[cycle % 12];
}

// The element a nayin name ends in ("路旁土" -> "土"): every nayin name closes
// with its element.
std::string NayinElement(const std::string& nayin) {
    return nayin.size() >= 3 ? nayin.substr(nayin.size() - 3) : std::string();
}

}  // namespace

void WriteOpeningDays(store::DataContext& data, const OpeningDayInput& input, DateValue first_day,
                      ReportSink& sink) {
    std::vector<PersonBranches> persons;
    for (const OpeningDayPerson& person : input.Persons) persons.push_back(PillarsOf(data, person));
    const PersonBranches& owner = persons.front();

    const int first = static_cast<int>(std::floor(first_day));
    const int last = first + kOpeningDaySpan - 1;
    std::string avoided;
    for (int d = 0; d < 4; ++d)
        if (input.AvoidDirection[d])
            avoided += std::string(avoided.empty() ? "" : "、") + kDirectionNames[d];

    // Every day is judged before anything is written, so a failed look-up
    // leaves no half report behind.
    AlmanacDays almanac(data);
    const bazi::StemBranchTables& tables = bazi::StemBranchTables::Of(data);
    std::vector<DayLook> looks;
    int avoided_by_almanac = 0;  // days that pass every other rule but avoid 开市
    for (int day = first; day <= last; ++day) {
        DayLook look;
        look.Day = day;
        look.Cycle = DayCycleIndex(day);
        const int branch = look.Cycle % 12;
        for (const PersonBranches& person : persons) {
            for (const auto& [label, birth] :
                 {std::pair<const char*, int>{"年支", person.YearBranch},
                  {"日支", person.DayBranch}}) {
                const std::string_view harm = Harm(branch, birth);
                if (!harm.empty())
                    look.Faults.push_back(std::string(harm) + person.Role + label + "（" +
                                          kBranches[birth] + "）");
            }
        }
        look.Sha = ShaDirection(branch);
        if (input.AvoidDirection[static_cast<int>(look.Sha)])
            look.Faults.push_back(std::string("煞") + kDirectionNames[static_cast<int>(look.Sha)] +
                                  "，在回避之列");

        // The officer of the almanac, which counts whole days from the day of
        // the month's 节; the pillars at noon only where the almanac ends.
        look.Entry = almanac.Lookup(day);
        look.Officer = look.Entry ? OfficerIndex(look.Entry->Officer()) : -1;
        if (look.Officer < 0) {
            const CivilDate date = CivilFromDate(day);
            const bazi::FourPillars of_day =
                bazi::ComputeFourPillars(data, date.year, date.month, date.day, 12, 0, Sex::Male);
            look.Officer = (branch - Index(of_day.Month.branch) + 12) % 12;
        }
        if (!kOpeningOfficer[look.Officer])
            look.Faults.push_back(std::string(kOfficers[look.Officer]) + "日，不在满定成开之列");
        if (look.Entry && look.Entry->AvoidsActivity(kOpening)) {
            if (look.Faults.empty()) ++avoided_by_almanac;
            look.Faults.push_back(look.Entry->Avoids() == kNothingSuits ? "黄历诸事不宜"
                                                                        : "黄历忌开市");
        }
        look.Nayin = tables.NayinOf(PillarText(look.Cycle));
        const std::optional<Element> element = ElementNamed(NayinElement(look.Nayin));
        look.Favourable =
            element && std::ranges::find(owner.Favourable, *element) != owner.Favourable.end();
        looks.push_back(std::move(look));
    }

    // The owner's favourable days come first; other good days fill the list
    // up when there are too few of them. The list itself stays in date order.
    std::vector<const DayLook*> chosen;
    for (const bool favourable : {true, false}) {
        for (const DayLook& look : looks) {
            if (chosen.size() >= static_cast<size_t>(kMaxOpeningDays)) break;
            if (look.Faults.empty() && look.Favourable == favourable) chosen.push_back(&look);
        }
    }
    std::ranges::sort(chosen, {}, &DayLook::Day);
    auto was_chosen = [&](const DayLook& look) {
        return std::ranges::find(chosen, &look) != chosen.end();
    };

    std::vector<std::string> roles;
    for (const PersonBranches& person : persons) roles.push_back(person.Role);
    std::vector<std::string> favourable_words;
    for (Element e : owner.Favourable) favourable_words.emplace_back(Name(e));
    const std::string favourable_text = JoinWith(favourable_words, "、");

    std::vector<std::string> lines;
    for (const DayLook* look : chosen) {
        const int branch = look->Cycle % 12;
        std::string line = DayText(look->Day) + "  " + kWeekdays[((look->Day + 6) % 7 + 7) % 7] +
                           "  " + PillarText(look->Cycle) + "日  " + kOfficers[look->Officer] +
                           "日  煞" + kDirectionNames[static_cast<int>(look->Sha)];
        std::vector<std::string> why = {std::string(kOfficers[look->Officer]) +
                                        "日，是开张所取的满、定、成、开之一"};
        if (!look->Entry) {
            line += "  黄历未收此日";
            why.push_back("黄历未收此日，只按建除推算");
        } else if (look->Entry->SuitsActivity(kOpening)) {
            line += "  黄历宜开市";
            why.push_back("黄历宜开市");
        } else {
            line += "  黄历未列开市为宜";
            why.push_back("黄历不忌开市，但也未列为宜");
        }
        if (look->Favourable) {
            why.push_back("纳音" + look->Nayin + "，合" + owner.Role + "喜用" +
                          NayinElement(look->Nayin));
        } else if (!look->Nayin.empty()) {
            why.push_back("纳音" + look->Nayin + "，不合" + owner.Role + "喜用（" +
                          favourable_text + "），因合乎喜用的日子不足而列入");
        }
        why.push_back(std::string("日支") + kBranches[branch] + "与" + JoinWith(roles, "、") +
                      "的年支、日支都不冲、不刑、不害");
        for (const PersonBranches& person : persons) {
            if (SixHarmony(branch, person.YearBranch))
                why.push_back("与" + person.Role + "生肖六合，尤佳");
            else if (ThreeHarmony(branch, person.YearBranch))
                why.push_back("与" + person.Role + "生肖三合，尤佳");
        }
        lines.push_back(std::move(line));
        lines.push_back("    选取理由：" + JoinWith(why, "；"));
    }

    std::vector<std::string> left_out;
    for (const DayLook& look : looks) {
        if (look.Day >= first + kLeftOutShown) break;
        if (was_chosen(look)) continue;
        std::string reason = JoinWith(look.Faults, "；");
        if (reason.empty()) {
            reason = look.Favourable
                         ? "合乎各项条件，但已列满" + std::to_string(kMaxOpeningDays) + "天"
                         : "合乎各项条件，但纳音" + look.Nayin + "不合" + owner.Role +
                               "喜用，已有足够合乎喜用的日子";
        }
        left_out.push_back(DayText(look.Day) + "  " + PillarText(look.Cycle) + "日  " + reason);
    }

    sink.Clear();
    sink.AppendLine("开张吉日推算");
    sink.AppendLine("推算范围：" + FormatDate(first) + " 至 " + FormatDate(last));
    for (const PersonBranches& person : persons) {
        std::string line = person.Role + "八字：" + person.Pillars + "   生肖属" +
                           kAnimals[person.YearBranch] + "   日支" + kBranches[person.DayBranch];
        if (&person == &owner)
            line += "   喜用：" + (favourable_text.empty() ? "未定" : favourable_text);
        sink.AppendLine(line);
    }
    sink.AppendLine("回避煞方：" + (avoided.empty() ? std::string("不限") : avoided));
    sink.AppendLine("");
    for (const std::string& line : lines) sink.AppendLine(line);

    sink.AppendLine("");
    if (chosen.empty()) {
        sink.AppendLine("推算范围内没有同时合乎各项条件的日子，可以少选几个煞方后再试。");
    } else {
        sink.AppendLine("共列出" + std::to_string(chosen.size()) + "个适合开张的日子。");
    }
    if (avoided_by_almanac > 0) {
        sink.AppendLine("另有" + std::to_string(avoided_by_almanac) +
                        "个日子合乎其余条件，但黄历忌开市，不取。");
    }
    if (!left_out.empty()) {
        sink.AppendLine("");
        sink.AppendLine("前" + std::to_string(kLeftOutShown) + "天中未取的日子及原因：");
        for (const std::string& line : left_out) sink.AppendLine("  " + line);
    }
    sink.AppendLine("");
    sink.AppendLine(
        "择日原则：日支不冲、不刑、不害任何一位参与者的年支和日支；不用所选煞方的日子；"
        "只取建除十二神中的满、定、成、开四日；不取黄历忌开市（或诸事不宜）的日子；"
        "纳音五行合乎法人喜用的日子优先。");
    sink.AppendLine("以上结果依传统择日方法推算，仅供参考。");
}

}  // namespace velmora::calendar
