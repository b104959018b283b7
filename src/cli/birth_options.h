#pragma once
// The owner options shared by `velmora-cli analyze`, `bazi` and `suggest`:
// they build the same BirthInput as an owner panel of the desktop pages.
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "base/errors.h"
#include "base/text.h"
#include "calendar/birth_moment.h"
#include "calendar/lunar_calendar.h"
#include "cli/commands.h"

namespace velmora::cli {

// Options that stand alone, without a value.
inline bool IsFlagOption(std::string_view name) { return name == "--leap"; }

// "--name value" pairs and the flags among `known` (kept with the value "1");
// nullopt (after a message on err naming the argument) for anything else, a
// name outside `known` or an option without its value.
inline std::optional<std::map<std::string, std::string>> ParseOptions(
    const Args& args, std::initializer_list<std::string_view> known, std::ostream& err) {
    std::map<std::string, std::string> options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        bool isKnown = false;
        for (std::string_view k : known) isKnown = isKnown || k == name;
        if (!isKnown) {
            err << (name.rfind("--", 0) == 0 ? "没有这个选项：“" : "多余的参数：“") << name
                << "”\n";
            return std::nullopt;
        }
        if (IsFlagOption(name)) {
            options.insert_or_assign(name.substr(2), std::string("1"));
            continue;
        }
        if (i + 1 >= args.size()) {
            err << "选项 " << name << " 缺少它的值\n";
            return std::nullopt;
        }
        options[name.substr(2)] = args[++i];
    }
    return options;
}

#define VELMORA_BIRTH_OPTIONS                                                              \
    "--surname", "--given", "--sex", "--calendar", "--date", "--leap", "--hour", "--minute", \
        "--place", "--longitude"

// True for 1..max_digits decimal digits.
inline bool IsDigits(std::string_view text, size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Fills a BirthInput from the options; nullopt after a message on err for a
// value the panel would not take: --sex or --calendar outside its choices,
// --date that is no "Y-M-D" of digits, --hour or --minute that is no number
// in range, --leap with a Gregorian date, a birth number outside its range
// (the panel's own check) or a date that does not exist in its calendar.
// With the date and the hour given, the birth is read here into its moment,
// once; the birthplace stays text for the report's own checks. Missing values
// stay empty so the report's own validation speaks about them.
inline std::optional<calendar::BirthInput> BirthFromOptions(std::map<std::string, std::string>& o,
                                                            std::ostream& err) {
    calendar::BirthInput in;
    in.Surname = o["surname"];
    in.GivenName = o["given"];
    in.SexText = o.count("sex") ? o["sex"] : "男";
    if (in.SexText != "男" && in.SexText != "女") {
        err << "--sex“" << in.SexText << "”无效，须为男或女\n";
        return std::nullopt;
    }
    const std::string calendarKind = o.count("calendar") ? o["calendar"] : "solar";
    if (calendarKind != "solar" && calendarKind != "lunar") {
        err << "--calendar“" << calendarKind << "”无效，须为 solar（公历）或 lunar（农历）\n";
        return std::nullopt;
    }
    in.DateKind = calendarKind == "solar" ? 0 : 1;
    in.IsLeapMonth = o.count("leap") > 0;
    if (in.IsLeapMonth && in.DateKind == 0) {
        err << "--leap 只用于农历生日，须同时给出 --calendar lunar\n";
        return std::nullopt;
    }
    const std::string& date = o["date"];
    if (!date.empty()) {
        const std::vector<std::string> parts = Split(date, '-');
        if (parts.size() != 3 || !IsDigits(parts[0], 4) || !IsDigits(parts[1], 2) ||
            !IsDigits(parts[2], 2)) {
            err << "--date“" << date << "”不是有效的日期，须为 年-月-日（如 1980-3-5）\n";
            return std::nullopt;
        }
        in.YearText = parts[0];
        in.MonthText = parts[1];
        in.DayText = parts[2];
    }
    // "unknown" is the hour box's 时辰不详: a word, not a number.
    const bool hourGiven = o.count("hour") > 0;
    std::optional<int> hour;  // none with hourGiven: 时辰不详
    if (hourGiven && Trim(o["hour"]) != "unknown") {
        const auto typed = NumberArgument("--hour（出生小时）", o["hour"], 0, 23, err);
        if (!typed) return std::nullopt;
        hour = static_cast<int>(*typed);
    }
    int minute = 0;
    if (o.count("minute")) {
        const auto typed = NumberArgument("--minute（出生分钟）", o["minute"], 0, 59, err);
        if (!typed) return std::nullopt;
        minute = static_cast<int>(*typed);
    }
    in.MinuteText = std::to_string(minute);
    if (o.count("place") && o.count("longitude")) {
        err << "velmora-cli: --place 与 --longitude 只能给出一个\n";
        return std::nullopt;
    }
    in.PlaceText = o.count("place") ? o["place"] : "";
    in.LongitudeText = o.count("longitude") ? o["longitude"] : "";
    if (!date.empty()) {
        // The ranges first, in the panel's words, then the day itself.
        if (const auto problem = calendar::CheckBirthNumbers(in)) {
            err << *problem << '\n';
            return std::nullopt;
        }
        calendar::BirthMoment moment;
        try {
            moment.Solar = calendar::ResolveSolarBirthDate(in);
        } catch (const ConversionError& e) {
            err << e.what() << '\n';
            return std::nullopt;
        }
        if (hourGiven) {
            moment.DateKind = in.DateKind;
            moment.IsLeapMonth = in.IsLeapMonth;
            moment.Hour = hour;
            moment.Minute = hour ? minute : 0;
            moment.MinuteText = in.MinuteText;
            moment.OwnerSex = in.SexText == "男" ? calendar::Sex::Male : calendar::Sex::Female;
            in.Moment = std::make_shared<const calendar::BirthMoment>(std::move(moment));
        }
    }
    return in;
}

}  // namespace velmora::cli
