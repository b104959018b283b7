#pragma once
// The almanac's rule sources under data/sources/: the rows of the activities,
// officers and spirits (judged by calendar::AlmanacRules, which the program
// shares), and the fixed sayings of a day: the fetal god's places and the
// 彭祖百忌.

#include <array>
#include <filesystem>
#include <string>

#include "calendar/almanac_rules.h"

namespace velmora::databuild {

// The rule rows of almanac_activities.tsv, almanac_officers.tsv and
// almanac_spirits.tsv, as written.
calendar::AlmanacRuleRows ReadAlmanacRuleRows(const std::filesystem::path& sources);

class AlmanacSayings {
  public:
    // Reads and checks the tables; throws std::runtime_error naming the file
    // and line of anything it cannot use.
    explicit AlmanacSayings(const std::filesystem::path& sources);

    // "占门碓外东南" for cycle position 0 (甲子) .. 59 (癸亥).
    const std::string& FetalGod(int cycle) const { return fetalGod_[cycle]; }
    // "甲不开仓财物耗散 子不问卜自惹祸殃".
    std::string PengzuSayings(int stem, int branch) const;

  private:
    std::array<std::string, 60> fetalGod_;
    std::array<std::string, 10> stemSayings_;
    std::array<std::string, 12> branchSayings_;
};

}  // namespace velmora::databuild
