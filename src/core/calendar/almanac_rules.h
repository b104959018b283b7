#pragma once
// The rules that make an almanac day's 宜 and 忌: the twelve day officers
// (建除), the spirits (神煞) with where each stands and what it brings, and
// how they are weighed. velmora-databuild judges every day with them to fill
// the almanac table; the almanac page and `velmora-cli almanac --why` judge a
// day again to say where each of its 宜 and 忌 comes from. Both read the same
// rule rows (the TSV files under data/sources/, stored as they stand in
// KelBirth.db), so the two never disagree.

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::calendar {

// What the rules need to know of a day. Stems and branches are numbered in
// 甲-first and 子-first order.
struct AlmanacDay {
    int stem = 0;
    int branch = 0;
    int monthBranch = 0;    // the month by the day of its 节 (寅 from 立春 on)
    int termTomorrow = -1;  // solar term (0 = 小寒 .. 23 = 冬至) whose day follows, or -1
};

// Where one activity of a day stands, and why.
struct ActivityWhy {
    enum class Outcome {
        Suited,           // in 宜: brought by `suitedBy`, avoided by none
        Avoided,          // in 忌: avoided by `avoidedBy`, suited by none
        VirtueWins,       // in 宜: suited and avoided, a virtue of the day outweighs the avoiders
        AvoidWins,        // in 忌: suited and avoided, and the avoiders hold
        KeptOnWholeDay,   // in 宜 on a day of a 绝 spirit, which allows it
        RemovedWholeDay,  // suited, but a 绝 spirit leaves only its own activities
    };
    std::string activity;
    Outcome outcome = Outcome::Suited;
    std::vector<std::string> suitedBy;   // "满日" for the officer, else spirit names
    std::vector<std::string> avoidedBy;  // the same; heavy spirits carry "（重）"
};

// The rule-made texts of one day, lists separated by one blank, and the
// reasons behind them.
struct AlmanacVerdict {
    std::string officer;                       // 建 .. 闭
    std::string goodSpirits;                   // jsyq
    std::string badSpirits;                    // xsyq
    std::string suits;                         // yi
    std::string avoids;                        // ji
    std::vector<std::string> virtues;          // the day's 德 spirits
    std::vector<std::string> wholeDaySpirits;  // the day's 绝 spirits (月破, 四离 ...)
    std::vector<ActivityWhy> why;  // every activity named by 宜, 忌 or a removal, in list order
};

inline constexpr std::string_view kNothingSuitsWords = "诸事不宜";
// What an empty list of spirits or avoided activities says.
inline constexpr std::string_view kNoneWord = "无";

// The rule rows, each a list of fields as written in the TSV files:
// activities (activity, meaning), officers (officer, suits, avoids) and
// spirits (name, kind, weight, basis, positions, suits, avoids).
struct AlmanacRuleRows {
    std::vector<std::vector<std::string>> activities, officers, spirits;
};

class AlmanacRules {
  public:
    // Checks the rows; throws std::runtime_error naming the table (`origin`
    // says which: a file or a database) and the row it cannot use.
    AlmanacRules(const AlmanacRuleRows& rows, const std::string& origin);

    AlmanacVerdict Judge(const AlmanacDay& day) const;

    static constexpr size_t kMaxActivities = 64;
    using Activities = std::bitset<kMaxActivities>;

  private:
    enum class Weight { Virtue, Ordinary, Heavy, WholeDay };
    // One alternative of a position: a stem, a branch or both (-1: any).
    struct Mark {
        int stem = -1;
        int branch = -1;
    };
    struct Spirit {
        std::string name;
        bool good = false;
        Weight weight = Weight::Ordinary;
        std::array<std::vector<Mark>, 12> byMonth;  // index: month branch (子 = 0)
        std::vector<int> termEves;                  // basis 节前: the terms
        Activities suits, avoids;
    };
    struct Officer {
        std::string name;
        Activities suits, avoids;
    };

    Activities ParseActivities(std::string_view list, const std::string& where) const;
    std::string Words(const Activities& set) const;
    static bool Present(const Spirit& spirit, const AlmanacDay& day);

    std::vector<std::string> activities_;
    std::array<Officer, 12> officers_;
    std::vector<Spirit> spirits_;
};

}  // namespace velmora::calendar
