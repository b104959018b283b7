/*
 * Builds the almanac's 宜 and 忌 rules from rule rows and applies them to one day at a time. The
 * constructor checks every row and throws at the first row it cannot use. Activities are read
 * first because officers and spirits name them, and they are held as bit positions in a bitset.
 * Judge picks the day's officer, gathers the spirits present, and weighs the suited and avoided
 * sets by each spirit's weight. It returns the resulting texts together with a per-activity
 * explanation of who suited or avoided each one.
 */
#include "calendar/almanac_rules.h"

#include <algorithm>
#include <stdexcept>

#include "base/text.h"
#include "calendar/lunar_calendar.h"

namespace velmora::calendar {
namespace {

constexpr std::array<std::string_view, 12> kOfficerNames = {"建", "除", "满", "平", "定", "执",
                                                            "破", "危", "成", "收", "开", "闭"};

// A linear search that returns the first matching position, or -1 when the name is absent.
int IndexOf(std::string_view name, auto const& names) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// Blank-separated fields with runs of blanks dropped, so "嫁娶  出行" yields two items.
std::vector<std::string> Items(std::string_view text) {
    std::vector<std::string> items;
    for (std::string& item : Split(text, ' '))
        if (!item.empty()) items.push_back(std::move(item));
    return items;
}

// The season (0 spring .. 3 winter) of a month branch: 寅卯辰 spring, 巳午未
// summer, 申酉戌 autumn, 亥子丑 winter.
constexpr int SeasonOf(int monthBranch) { return (monthBranch + 10) % 12 / 3; }
// For example, 子 (branch 0) gives (0 + 10) % 12 / 3 = 3, which is winter, and 辰 (branch 4) gives
// 14 % 12 / 3 = 0, which is spring.
static_assert(SeasonOf(2) == 0 && SeasonOf(4) == 0 && SeasonOf(5) == 1 && SeasonOf(10) == 2 &&
              SeasonOf(11) == 3 && SeasonOf(1) == 3);

// Keeps first-seen order and ignores repeats, so the names shown in reasons and spirit lists
// appear only once each.
void AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::ranges::find(names, name) == names.end()) names.push_back(name);
}

}  // namespace

// Empty activity rows are skipped. An activity's bit index is its position among the non-empty
// rows, which is why at most 64 activities fit the bitset.
AlmanacRules::AlmanacRules(const AlmanacRuleRows& rows, const std::string& origin) {
    for (const auto& r : rows.activities)
        if (!r.empty()) activities_.push_back(r[0]);
    if (activities_.empty() || activities_.size() > kMaxActivities)
        Refuse(origin + " almanac_activities", "expected 1 to 64 activities");

    // Officer rows must be exactly twelve and follow the order of kOfficerNames. Judge finds an
    // officer by its index, and that index is derived from branch arithmetic.
    if (rows.officers.size() != 12) Refuse(origin + " almanac_officers", "expected 12 officers");
    for (size_t i = 0; i < 12; ++i) {
        const std::string where = origin + " almanac_officers, officer " + std::to_string(i + 1);
        const auto& r = rows.officers[i];
        if (r.size() != 3 || r[0] != kOfficerNames[i])
            Refuse(where, "expected " + std::string(kOfficerNames[i]) + " and two lists");
        officers_[i] = {r[0], ParseActivities(r[1], where), ParseActivities(r[2], where)};
    }

    for (const auto& r : rows.spirits) {
        const std::string where =
            origin + " almanac_spirits, " + (r.empty() ? std::string() : r[0]);
        if (r.size() != 7) Refuse(where, "expected 7 fields");
        Spirit spirit;
        spirit.name = r[0];
        if (r[1] != "吉" && r[1] != "凶") Refuse(where, "kind must be 吉 or 凶");
        spirit.good = r[1] == "吉";
        constexpr std::array<std::string_view, 4> kWeights = {"德", "常", "重", "绝"};
        const int weight = IndexOf(r[2], kWeights);
        if (weight < 0) Refuse(where, "weight must be 德, 常, 重 or 绝");
        // The index into kWeights follows the Weight enum order: 德 is Virtue, 常 is Ordinary, 重 is
        // Heavy and 绝 is WholeDay.
        spirit.weight = static_cast<Weight>(weight);
        // A virtue must be a good spirit, and a heavy or whole-day spirit must be a bad one. The
        // weighing in Judge relies on this pairing.
        if ((spirit.weight == Weight::Virtue && !spirit.good) ||
            (spirit.weight > Weight::Ordinary && spirit.good))
            Refuse(where, "德 is for 吉 spirits, 重 and 绝 for 凶 spirits");

        // Positions are separated by blanks. One position may hold comma-separated alternatives,
        // and each alternative is a stem, a branch or both, such as "甲", "子" or "甲子".
        const std::vector<std::string> positions = Items(r[4]);
        auto marks = [&](const std::string& item) {
            std::vector<Mark> alternatives;
            for (const std::string& alternative : Split(item, ',')) {
                Mark mark;
                for (const std::string& c : SplitChars(alternative)) {
                    // A second stem in one alternative fails the `mark.stem < 0` test, falls
                    // through to the branch lookup, and ends in Refuse. So "甲乙" is rejected.
                    if (const int s = IndexOf(c, StemNames); s >= 0 && mark.stem < 0)
                        mark.stem = s;
                    else if (const int b = IndexOf(c, BranchNames); b >= 0 && mark.branch < 0)
                        mark.branch = b;
                    else
                        Refuse(where, "'" + alternative + "' is no stem, branch or pillar");
                }
                if (mark.stem < 0 && mark.branch < 0) Refuse(where, "empty position");
                // Only same-parity pairs occur in the sixty-day cycle. 甲子 (0, 0) passes, while 甲丑
                // (0, 1) is refused.
                if (mark.stem >= 0 && mark.branch >= 0 && mark.stem % 2 != mark.branch % 2)
                    Refuse(where, "'" + alternative + "' is no pillar of the cycle");
                alternatives.push_back(mark);
            }
            return alternatives;
        };
        if (r[3] == "月") {
            if (positions.size() != 12) Refuse(where, "basis 月 needs 12 positions");
            // Monthly positions start at 寅, so position m fills branch (m + 2) % 12. The eleventh
            // position (m = 10) goes to 子 (0) and the twelfth goes to 丑 (1).
            for (int m = 0; m < 12; ++m) spirit.byMonth[(m + 2) % 12] = marks(positions[m]);
        } else if (r[3] == "季") {
            if (positions.size() != 4) Refuse(where, "basis 季 needs 4 positions");
            for (int b = 0; b < 12; ++b) spirit.byMonth[b] = marks(positions[SeasonOf(b)]);
        } else if (r[3] == "日") {
            std::vector<Mark> all;
            for (const std::string& p : positions)
                for (const Mark& m : marks(p)) all.push_back(m);
            // A day-based spirit gets the same union of marks in every month, so the month makes
            // no difference to where it stands.
            spirit.byMonth.fill(all);
        } else if (r[3] == "节前") {
            for (const std::string& p : positions) {
                const int term = IndexOf(p, SolarTermNames);
                if (term < 0) Refuse(where, "'" + p + "' is no solar term");
                // With this basis `byMonth` stays empty. Present checks `termEves` instead.
                spirit.termEves.push_back(term);
            }
        } else {
            Refuse(where, "basis must be 月, 季, 日 or 节前");
        }
        spirit.suits = ParseActivities(r[5], where);
        spirit.avoids = ParseActivities(r[6], where);
        // Apart from whole-day spirits, bad spirits may carry only avoids. Judge ignores the suits
        // of a heavy spirit.
        if (!spirit.good && spirit.suits.any() && spirit.weight != Weight::WholeDay)
            Refuse(where, "only a 绝 spirit among the 凶 ones has activities it suits");
        spirits_.push_back(std::move(spirit));
    }
}

AlmanacRules::Activities AlmanacRules::ParseActivities(std::string_view list,
                                                       const std::string& where) const {
    Activities set;
    // A lone "-" stands for an empty list. Any other word must name an activity, and that
    // activity's position sets the bit.
    if (list == "-") return set;
    for (const std::string& word : Items(list)) {
        const int index = IndexOf(word, activities_);
        if (index < 0) Refuse(where, "'" + word + "' is not in almanac_activities");
        set.set(static_cast<size_t>(index));
    }
    return set;
}

// Names come out in activity-table order, not in the order they were added, so the 宜 and 忌 texts
// are stable.
std::string AlmanacRules::Words(const Activities& set) const {
    std::string text;
    for (size_t i = 0; i < activities_.size(); ++i) {
        if (!set.test(i)) continue;
        if (!text.empty()) text += ' ';
        text += activities_[i];
    }
    return text;
}

// A spirit with term eves is present only on the day before one of those terms. Any other spirit
// is present when some mark for the month matches the day, and -1 in a mark matches anything.
bool AlmanacRules::Present(const Spirit& spirit, const AlmanacDay& day) {
    if (!spirit.termEves.empty())
        return std::ranges::find(spirit.termEves, day.termTomorrow) != spirit.termEves.end();
    return std::ranges::any_of(spirit.byMonth[day.monthBranch], [&](const Mark& m) {
        return (m.stem < 0 || m.stem == day.stem) && (m.branch < 0 || m.branch == day.branch);
    });
}

AlmanacVerdict AlmanacRules::Judge(const AlmanacDay& day) const {
    // The officer advances one place per branch from the month's own branch. A 寅 day in a 寅 month
    // gives 0 (建), and a 卯 day there gives 1 (除).
    const Officer& officer = officers_[(day.branch - day.monthBranch + 12) % 12];
    AlmanacVerdict verdict;
    verdict.officer = officer.name;

    // Who suits and who avoids each activity, for the reasons.
    std::vector<std::vector<std::string>> suitedBy(activities_.size()),
        avoidedBy(activities_.size());
    auto note = [&](const Activities& set, const std::string& name, auto& by) {
        for (size_t i = 0; i < activities_.size(); ++i)
            if (set.test(i)) AddOnce(by[i], name);
    };
    note(officer.suits, officer.name + "日", suitedBy);
    note(officer.avoids, officer.name + "日", avoidedBy);

    std::vector<std::string> goodNames, badNames;
    Activities suits = officer.suits, ordinaryAvoids = officer.avoids, heavyAvoids,
               wholeDaySuits = Activities().set();
    bool wholeDay = false;
    for (const Spirit& spirit : spirits_) {
        if (!Present(spirit, day)) continue;
        AddOnce(spirit.good ? goodNames : badNames, spirit.name);
        switch (spirit.weight) {
            case Weight::Virtue:
                AddOnce(verdict.virtues, spirit.name);
                [[fallthrough]];
            case Weight::Ordinary:
                // Virtue falls through to here, so a virtue also adds its suits and avoids as an
                // ordinary spirit does.
                suits |= spirit.suits;
                ordinaryAvoids |= spirit.avoids;
                note(spirit.suits, spirit.name, suitedBy);
                note(spirit.avoids, spirit.name, avoidedBy);
                break;
            case Weight::Heavy:
                // A heavy spirit adds only avoids, and those avoids are never rescued by a virtue.
                heavyAvoids |= spirit.avoids;
                note(spirit.avoids, spirit.name + "（重）", avoidedBy);
                break;
            case Weight::WholeDay:
                wholeDay = true;
                AddOnce(verdict.wholeDaySpirits, spirit.name);
                wholeDaySuits &= spirit.suits;
                break;
        }
    }
    auto join = [](const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& n : names) text += (text.empty() ? "" : " ") + n;
        return text;
    };
    // An empty list of spirits reads "无" rather than an empty string.
    verdict.goodSpirits = goodNames.empty() ? std::string(kNoneWord) : join(goodNames);
    verdict.badSpirits = badNames.empty() ? std::string(kNoneWord) : join(badNames);

    using Outcome = ActivityWhy::Outcome;
    auto explain = [&](size_t i, Outcome outcome) {
        verdict.why.push_back({activities_[i], outcome, suitedBy[i], avoidedBy[i]});
    };
    Activities yi, ji;
    if (wholeDay) {
        // Under 绝 spirits the day keeps only what each of them allows.
        yi = wholeDaySuits;
        // On a whole-day spirit's day, the 忌 text reads "诸事不宜" and `ji` stays empty, so no
        // activity is explained as avoided.
        verdict.avoids = kNothingSuitsWords;
        for (size_t i = 0; i < activities_.size(); ++i) {
            if (yi.test(i))
                explain(i, Outcome::KeptOnWholeDay);
            else if (suits.test(i))
                explain(i, Outcome::RemovedWholeDay);
        }
    } else {
        // An activity both suited and avoided is avoided, unless a virtue of the
        // day outweighs every ordinary spirit (and officer) that avoids it.
        const Activities conflicts = suits & (ordinaryAvoids | heavyAvoids);
        // Rescue happens only when the day has at least one virtue, and only for conflicts that no
        // heavy spirit avoids. For example, an activity the officer suits and an ordinary spirit
        // avoids is rescued by any virtue present, and goes to 宜 as VirtueWins.
        const Activities rescued =
            verdict.virtues.empty() ? Activities{} : conflicts & ~heavyAvoids;
        yi = suits & ~(conflicts & ~rescued);
        // A rescued activity leaves 忌. Every other avoided activity stays in 忌, including
        // conflicts, which are explained as AvoidWins.
        ji = (ordinaryAvoids | heavyAvoids) & ~rescued;
        verdict.avoids = ji.any() ? Words(ji) : std::string(kNoneWord);
        for (size_t i = 0; i < activities_.size(); ++i) {
            if (rescued.test(i))
                explain(i, Outcome::VirtueWins);
            else if (yi.test(i))
                explain(i, Outcome::Suited);
        }
        // Explanations list the 宜-side outcomes first and the 忌 ones after them, each group in
        // activity-table order.
        for (size_t i = 0; i < activities_.size(); ++i)
            if (ji.test(i)) explain(i, conflicts.test(i) ? Outcome::AvoidWins : Outcome::Avoided);
    }
    // When nothing is suited, 宜 reads "诸事不宜", on whole-day days and on other days alike.
    verdict.suits = yi.any() ? Words(yi) : std::string(kNothingSuitsWords);
    return verdict;
}

}  // namespace velmora::calendar
