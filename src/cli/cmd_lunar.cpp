// velmora-cli lunar DATE... : the lunar date, its text and the day's solar term.

#include <ostream>

#include "base/dates.h"
#include "base/text.h"
#include "calendar/lunar_calendar.h"
#include "cli/commands.h"

namespace velmora::cli {

int RunLunar(store::DataContext&, const Args& args, std::ostream& out, std::ostream& err) {
    return AnswerEach(
        args, "lunar", "日期 yyyy-M-d", out, err,
        [](const std::string& text, std::ostream& line) -> std::optional<std::string> {
            const DateValue date = ParseDate(text, "日期");
            const calendar::LunarDate lunar = calendar::SolarToLunar(date);
            if (lunar.Year == 0)
                return FieldText("日期", text) + "超出农历表的范围，须在1900-01-31至2100-12-31之间";
            line << text << '\t' << lunar.Year << '\t' << lunar.Month << '\t' << lunar.Day << '\t'
                 << int{lunar.IsLeap} << '\t' << calendar::LunarText(lunar) << '\t'
                 << calendar::SolarTermOn(date) << '\n';
            return std::nullopt;
        });
}

}  // namespace velmora::cli
