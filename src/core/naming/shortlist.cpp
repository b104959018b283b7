/*
 * Carries a shortlisted name and its owner between the engine and the user store, and builds the
 * views the shortlist shows. OwnerRecordOf and BirthInputOf map an owner between the calculation
 * input and the stored record. MakeKeptName summarizes the name at the moment it is kept, and
 * ToggleKept adds or removes that entry in the UserStore. ForEachNameLine validates a text file of
 * bodies line by line. CompareKeptNames re-summarizes each kept name and lays the results out one
 * row per aspect and one cell per name.
 */
#include "naming/shortlist.h"

#include "base/errors.h"
#include "base/text.h"
#include "bazi/chart_data.h"
#include "naming/name_summary.h"

namespace velmora::naming {

// All texts are trimmed. DateKind is collapsed to 0 or 1, and the leap-month flag survives only
// for a non-zero date kind.
store::OwnerRecord OwnerRecordOf(const calendar::BirthInput& o) {
    return {Trim(o.Surname),    Trim(o.GivenName),
            Trim(o.SexText),    o.DateKind == 0 ? 0 : 1,
            Trim(o.YearText),   Trim(o.MonthText),
            Trim(o.DayText),    Trim(o.HourText),
            Trim(o.MinuteText), o.DateKind != 0 && o.IsLeapMonth,
            Trim(o.PlaceText),  Trim(o.LongitudeText)};
}

// Fields are copied as stored, with no trimming or checking.
calendar::BirthInput BirthInputOf(const store::OwnerRecord& o) {
    calendar::BirthInput in;
    in.Surname = o.Surname;
    in.GivenName = o.GivenName;
    in.SexText = o.Sex;
    in.DateKind = o.DateKind;
    in.YearText = o.Year;
    in.MonthText = o.Month;
    in.DayText = o.Day;
    in.HourText = o.Hour;
    in.MinuteText = o.Minute;
    in.IsLeapMonth = o.IsLeapMonth;
    in.PlaceText = o.Place;
    in.LongitudeText = o.Longitude;
    return in;
}

std::string OwnerText(const store::OwnerRecord& o) {
    // The placeholder appears only when both name parts are empty. Otherwise the line reads name,
    // sex, an optional lunar marker with year-month-day, then hour:minute.
    if (o.Surname.empty() && o.GivenName.empty()) return "（未填法人）";
    return o.Surname + o.GivenName + " " + o.Sex + " " + (o.DateKind == 0 ? "" : "农历") + o.Year +
           "-" + o.Month + "-" + o.Day + " " + o.Hour + ":" + o.Minute;
}

store::KeptName MakeKeptName(store::DataContext& data, const std::string& prefix,
                             const std::string& body, const std::string& suffix,
                             const calendar::BirthInput& owner) {
    store::KeptName kept;
    kept.Prefix = Trim(prefix);
    kept.Body = Trim(body);
    kept.Suffix = Trim(suffix);
    kept.Owner = OwnerRecordOf(owner);
    const NameSummary summary = SummarizeName(data, kept.Prefix, kept.Body, kept.Suffix);
    kept.Score = summary.Score;
    kept.Findings = FindingsText(summary);
    return kept;
}

bool ToggleKept(store::UserStore& store, store::DataContext& data, const std::string& prefix,
                const std::string& body, const std::string& suffix,
                const calendar::BirthInput& owner) {
    // The summary is computed even when the toggle removes the entry. The lookup uses the trimmed
    // parts and the converted owner record.
    const store::KeptName kept = MakeKeptName(data, prefix, body, suffix, owner);
    if (const auto id = store.FindName(kept.Prefix, kept.Body, kept.Suffix, kept.Owner)) {
        store.RemoveName(*id);
        return false;
    }
    store.AddName(kept);
    return true;
}

void ForEachNameLine(std::istream& in, store::DataContext& data,
                     const std::function<void(const NameListLine&)>& handle) {
    std::string text;
    // Numbering counts every line read, including skipped ones, starting at 1.
    for (size_t number = 1; std::getline(in, text); ++number) {
        // Drops the CR of CRLF line ends so it does not end up in the body.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const std::string body = Trim(text);
        // The '#' test runs after trimming, so indented comments are skipped too.
        if (body.empty() || body.front() == '#') continue;
        NameListLine line{number, body, {}};
        // A line with broken UTF-8 shows its repaired text and is never passed to BodyProblem.
        if (ValidUtf8(body) != body) {
            line.Text = ValidUtf8(body);
            line.Problem = "不是有效的UTF-8文本";
        } else if (const auto problem = BodyProblem(data, body)) {
            line.Problem = *problem;
        }
        handle(line);
    }
}

namespace {

// "23（吉）旭日升天": the number, its luck and the first phrase of its reading.
std::string NumberCell(const NumberFinding& f) {
    // Keeps the phrase up to its first full-width comma. Without one, find returns npos and substr
    // keeps the whole phrase.
    const std::string_view phrase = numerology::ShuliTable[numerology::ShuliRow(f.Number)].phrase;
    const size_t comma = phrase.find("，");
    return std::to_string(f.Number) + "（" + std::string(numerology::LuckWord(f.Luck)) + "）" +
           std::string(phrase.substr(0, comma));
}

}  // namespace

std::vector<ComparisonRow> CompareKeptNames(store::DataContext& data,
                                            const std::vector<store::KeptName>& names,
                                            int nowYear) {
    // The labels' order must match the cells array below, one label per cell, 13 in all.
    std::vector<ComparisonRow> rows = {
        {"企业全称", {}},   {"主体", {}},       {"法人", {}},     {"总体评分", {}},
        {"主体五行", {}},   {"主体数理", {}},   {"后缀数理", {}}, {"全称数理", {}},
        {"补八字所缺", {}}, {"补喜用五行", {}}, {"名称审查", {}}, {"收藏时检查", {}},
        {"备注", {}},
    };
    for (const store::KeptName& k : names) {
        const NameSummary s = SummarizeName(data, k.Prefix, k.Body, k.Suffix);
        std::string missing, favourable;
        try {
            // Only ConversionError is caught and turned into the text of both owner cells; any
            // other exception leaves the comparison.
            const bazi::ElementChart owner = OwnerElements(data, BirthInputOf(k.Owner), nowYear);
            const bazi::NameFitChart fit = bazi::NameFitOf(owner, s.BodyElements);
            missing = calendar::Names(fit.FilledMissing());
            favourable = calendar::Names(fit.FavourableAdded());
            if (missing.empty()) missing = "无";
            if (favourable.empty()) favourable = "无";
        } catch (const ConversionError& e) {
            missing = favourable = std::string("法人资料无法换算：") + e.what();
        }
        // The name checks as they judge the name today: serious findings and warnings.
        std::string checks;
        for (const Finding& f : s.Checks)
            if (f.severity != Severity::Note)
                checks += (checks.empty() ? "" : "；") + std::string(SeverityWord(f.severity)) +
                          "：" + f.text;
        if (checks.empty()) checks = "无警示";
        // k.Findings is the text stored when the name was kept, while checks and the score are
        // recomputed now, so the two can differ.
        const std::string cells[] = {k.Prefix + k.Body + k.Suffix,
                                     k.Body,
                                     OwnerText(k.Owner),
                                     std::to_string(s.Score),
                                     ElementsText(s),
                                     NumberCell(s.Body),
                                     s.Suffix ? NumberCell(*s.Suffix) : std::string("（无后缀）"),
                                     NumberCell(s.Full),
                                     missing,
                                     favourable,
                                     checks,
                                     k.Findings,
                                     k.Note};
        static_assert(std::size(cells) == 13);
        // Rows and cells are indexed together, so a label must be added with its cell.
        for (size_t r = 0; r < rows.size(); ++r) rows[r].Cells.push_back(cells[r]);
    }
    return rows;
}

}  // namespace velmora::naming
