// velmora-cli pillars "yyyy-M-d H:m" SEX... [--place P | --longitude DEG]:
// the four pillars and their derived values, one line per birth; with a
// birthplace they follow its true solar time, printed as a last field.

#include <optional>
#include <ostream>

#include "base/dates.h"
#include "base/text.h"
#include "bazi/bazi_report.h"
#include "bazi/four_pillars.h"
#include "calendar/birth_place.h"
#include "calendar/lunar_calendar.h"
#include "cli/commands.h"

namespace velmora::cli {

// Drops an optional trailing birthplace pair, then turns the remaining arguments into one "date
// time sex" text per birth, or passes "-" through for standard input. AnswerEach parses and prints
// each birth, and every birth shares the one place captured by the lambda.
int RunPillars(store::DataContext& data, const Args& allArgs, std::ostream& out,
               std::ostream& err) {
    // A birthplace after the births applies to each of them.
    Args args = allArgs;
    std::optional<calendar::BirthPlace> place;
    // Only the last two arguments are tested, so the birthplace must follow every birth; a
    // "--place X" placed earlier stays among the births and is refused there as a bad sex.
    if (args.size() >= 2 &&
        (args[args.size() - 2] == "--place" || args[args.size() - 2] == "--longitude")) {
        const std::string value = args.back();
        // The text goes into ReadBirthPlace's first slot for --place and its second for
        // --longitude, with the other slot left empty.
        const calendar::PlaceReading reading = args[args.size() - 2] == "--place"
                                                   ? calendar::ReadBirthPlace(data, value, "")
                                                   : calendar::ReadBirthPlace(data, "", value);
        // A birthplace problem ends the whole run with exit 2 before any birth is read.
        if (!reading.Problem.empty()) {
            err << reading.Problem << '\n';
            return 2;
        }
        // A reading with no problem and still no place is reported as an empty value.
        if (!reading.Place) return UsageError(err, "pillars", "--place 或 --longitude 的值为空");
        place = reading.Place;
        // Removing the pair leaves only the births for the pairing below.
        args.resize(args.size() - 2);
    }
    // Each birth is "date time sex": arguments come in pairs, stdin lines whole.
    Args births;
    // "-" alone is handed on as is, so AnswerEach reads standard input, where each line is already
    // a whole "date time sex".
    if (args.size() == 1 && args[0] == "-") {
        births = args;
    } else {
        // For example, 1980-3-5 10:30 and 男 as two arguments join into the birth "1980-3-5 10:30
        // 男"; an odd count cannot pair up.
        if (args.size() % 2 != 0)
            return UsageError(err, "pillars",
                              "参数须成对给出：出生时间“yyyy-M-d H:m”和性别（男或女）");
        for (size_t i = 0; i < args.size(); i += 2)
            births.push_back(Trim(args[i]) + " " + Trim(args[i + 1]));
    }
    return AnswerEach(
        births, "pillars", "出生时间和性别（如 “1980-3-5 10:30” 男）", out, err,
        [&place, &data](const std::string& line,
                        std::ostream& result) -> std::optional<std::string> {
            const std::string birth = Trim(line);
            // Splitting at the last blank keeps the blank between date and time: "1980-3-5 10:30
            // 男" gives momentText "1980-3-5 10:30" and sex "男". A line with no blank gets an empty
            // sex and is refused.
            const size_t blank = birth.find_last_of(' ');
            const std::string momentText =
                blank == std::string::npos ? birth : Trim(birth.substr(0, blank));
            const std::string sex = blank == std::string::npos ? "" : birth.substr(blank + 1);
            if (sex != "男" && sex != "女")
                return FieldText("性别", sex) + "无效，须为男或女（出生“" + birth + "”）";
            const DateValue moment = ParseDateTime(momentText, "出生时间");
            // The year range is checked on the clock time as given, before any solar-time
            // correction.
            if (const auto message = calendar::CheckBirthYear(CivilFromDate(moment).year))
                return *message;
            std::optional<calendar::SolarTimeCorrection> local;
            // With a place, the corrected local time replaces the given moment for the pillars and
            // is printed as the last field.
            if (place) local = calendar::TrueSolarTime(moment, *place);
            const bazi::FourPillars p =
                bazi::ComputeFourPillars(data, local ? local->Local : moment,
                                         sex == "男" ? calendar::Sex::Male : calendar::Sex::Female);
            // The fields are birth, pillars, 胎元, start age, F or B for the luck direction, luck
            // pillars, and then the hidden stems of the four pillars, separated by blanks.
            result << birth << '\t' << bazi::PillarsText(p) << '\t' << calendar::Name(p.TaiYuan)
                   << '\t' << p.StartAge << '\t' << (p.Backward ? 'B' : 'F') << '\t'
                   << bazi::LuckPillarsText(p) << '\t' << bazi::Names(p.Hidden(0)) << ' '
                   << bazi::Names(p.Hidden(1)) << ' ' << bazi::Names(p.Hidden(2)) << ' '
                   << bazi::Names(p.Hidden(3));
            // The first 16 characters are the yyyy-MM-dd HH:mm that the usage text promises.
            if (local) result << '\t' << FormatDateTime(local->Local).substr(0, 16);
            result << '\n';
            // nullopt tells AnswerEach that the line was answered rather than refused.
            return std::nullopt;
        });
}

}  // namespace velmora::cli
