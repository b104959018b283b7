#include "almanac_rules.h"

#include <stdexcept>

#include "builder.h"
#include "calendar/lunar_calendar.h"

namespace velmora::databuild {

calendar::AlmanacRuleRows ReadAlmanacRuleRows(const std::filesystem::path& sources) {
    return {ReadTsv(sources / "almanac_activities.tsv"), ReadTsv(sources / "almanac_officers.tsv"),
            ReadTsv(sources / "almanac_spirits.tsv")};
}

AlmanacSayings::AlmanacSayings(const std::filesystem::path& sources) {
    const auto fetal = ReadTsv(sources / "almanac_fetal_god.tsv");
    if (fetal.size() != 60) throw std::runtime_error("almanac_fetal_god.tsv: expected 60 lines");
    for (int n = 0; n < 60; ++n) {
        const std::string pair =
            std::string(calendar::StemNames[n % 10]) + std::string(calendar::BranchNames[n % 12]);
        if (fetal[n].size() != 2 || fetal[n][0] != pair)
            throw std::runtime_error("almanac_fetal_god.tsv: line " + std::to_string(n + 1) +
                                     " must hold " + pair);
        fetalGod_[n] = fetal[n][1];
    }

    const auto sayings = ReadTsv(sources / "almanac_pengzu.tsv");
    if (sayings.size() != 22) throw std::runtime_error("almanac_pengzu.tsv: expected 22 lines");
    for (int n = 0; n < 22; ++n) {
        const std::string_view key =
            n < 10 ? calendar::StemNames[n] : calendar::BranchNames[n - 10];
        if (sayings[n].size() != 2 || sayings[n][0] != key || !sayings[n][1].starts_with(key))
            throw std::runtime_error("almanac_pengzu.tsv: line " + std::to_string(n + 1) +
                                     " must hold the saying of " + std::string(key));
        (n < 10 ? stemSayings_[n] : branchSayings_[n - 10]) = sayings[n][1];
    }
}

std::string AlmanacSayings::PengzuSayings(int stem, int branch) const {
    return stemSayings_[stem] + " " + branchSayings_[branch];
}

}  // namespace velmora::databuild
