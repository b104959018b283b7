// velmora-cli: the program's results for scripts and tests, as UTF-8 lines.

#include <algorithm>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <sstream>

#include "base/errors.h"
#include "base/text.h"
#include "base/version.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "store/connection.h"
#include "store/data_context.h"

namespace velmora::cli {

// Each entry point has the exact signature of Command::run, so kCommands can hold its address.
int RunLunar(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err);
int RunSolar(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err);
int RunPillars(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err);
int RunJieqi(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err);
int RunMonth(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err);
int RunAlmanac(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err);

// Naming and analysis commands.
int RunStrokes(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err);
int RunShuli(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err);
int RunAnalyze(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err);
int RunCheck(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err);
int RunBazi(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err);
int RunSuggest(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err);
int RunDream(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err);

// Number and nickname tests.
int RunPhone(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err);
int RunQQ(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err);
int RunNumber(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err);
int RunNickname(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err);

namespace {

// One row per subcommand; each lives in its own cmd_*.cpp. The synopsis is
// its line in --help, the usage what `velmora-cli COMMAND --help` prints.
const Command kCommands[] = {
    {"", "", "", nullptr},  // placeholder so the table is never empty
    {"lunar",
     "lunar DATE...         lunar date, its text and solar term of each yyyy-M-d (- reads stdin)",
     "velmora-cli lunar DATE...\n"
     "  DATE is yyyy-M-d; - reads one date per line from standard input.\n"
     "  Prints per date: date, lunar year, month, day, leap (0/1), lunar text, solar term.\n",
     RunLunar},
    {"solar", "solar YEAR MONTH DAY [--leap]  Gregorian date of a lunar date",
     "velmora-cli solar YEAR MONTH DAY [--leap]\n"
     "  The Gregorian date (yyyy-MM-dd) of a lunar date of 1901..2099; --leap for the leap "
     "month.\n",
     RunSolar},
    {"pillars",
     "pillars \"yyyy-M-d H:m\" SEX...  four pillars, 胎元, luck and hidden stems (- reads stdin)",
     "velmora-cli pillars \"yyyy-M-d H:m\" SEX... [--place 省/市/县 | --longitude DEG]\n"
     "  SEX is 男 or 女; - reads lines \"yyyy-M-d H:m SEX\" from standard input.\n"
     "  Prints per birth: birth, pillars, 胎元, start age, F/B, luck pillars, hidden stems.\n"
     "  A birthplace after the births applies to each: the pillars follow its true solar\n"
     "  time, printed as one more field (yyyy-MM-dd HH:mm).\n",
     RunPillars},
    {"jieqi", "jieqi YEAR            the year's 24 solar-term instants (China Standard Time)",
     "velmora-cli jieqi YEAR\n"
     "  The 24 solar terms of YEAR (1900..2101) with their instants, China Standard Time.\n",
     RunJieqi},
    {"strokes", "strokes TEXT...      stroke count and traditional form of each text",
     "velmora-cli strokes TEXT...\n"
     "  Prints per text: text, stroke count, traditional form; - reads one text per line\n"
     "  from standard input. A character without a stroke count is an input message.\n",
     RunStrokes},
    {"shuli", "shuli NUMBER         81-number entry: phrase, luck word, personality",
     "velmora-cli shuli NUMBER\n"
     "  The 81-number entry of NUMBER (1 or more): phrase, luck word, personality.\n",
     RunShuli},
    {"analyze",
     "analyze --surname X --given Y --date Y-M-D --hour H --body B [...]  company-name analysis "
     "report",
     "velmora-cli analyze --surname X --given Y [--sex 男|女] [--calendar solar|lunar [--leap]]\n"
     "                    --date Y-M-D --hour H [--minute M] [--prefix P] --body B [--suffix S]\n"
     "  The company-name analysis report. Birth years 1901..2099, hour 0..23, minute 0..59.\n"
     "  --place 省/市/县 (or 省/市; a part may be the start of one name) or --longitude DEG\n"
     "  gives the birthplace: the pillars follow its true solar time. --hour unknown: 时辰不详.\n"
     "velmora-cli analyze [owner options] [--prefix P] [--suffix S] --bodies -|FILE\n"
     "  Names in a batch: one body per line (blank lines and # comments skipped); prints\n"
     "  body, full name, total score and findings, TAB-separated, one line per body; with\n"
     "  the owner also what the body adds to the owner's elements. A bad line is named on\n"
     "  standard error and skipped; exit 1 when any line was bad.\n",
     RunAnalyze},
    {"check",
     "check NAME...         name checks of each company name: name, kind, severity, text (- reads "
     "stdin)",
     "velmora-cli check NAME...\n"
     "  The name checks (名称审查) of each company name, one line per finding:\n"
     "  name, kind (读音 平仄 谐音 字义 登记规则 知名品牌), severity (严重 警示 提示), text.\n"
     "  A name in one piece is cut into region prefix, body and trade with organisation\n"
     "  form (上海永康科技有限公司 -> 上海 永康 科技有限公司); write 上海/永康/科技有限公司\n"
     "  to give the three parts yourself. - reads one name per line from standard input.\n",
     RunCheck},
    {"bazi", "bazi --surname X --given Y --date Y-M-D --hour H [...]  bazi report",
     "velmora-cli bazi --surname X --given Y [--sex 男|女] [--calendar solar|lunar [--leap]]\n"
     "                 --date Y-M-D --hour H [--minute M]\n"
     "  The bazi report. Birth years 1901..2099, hour 0..23, minute 0..59; --leap takes\n"
     "  the lunar date in the year's leap month.\n"
     "  --place 省/市/县 (or 省/市; a part may be the start of one name) or --longitude DEG\n"
     "  gives the birthplace: the pillars follow its true solar time. --hour unknown: 时辰不详.\n",
     RunBazi},
    {"suggest",
     "suggest --surname X --date Y-M-D --hour H [--length N] [--fixed POS=CHAR]... [--pages N]  "
     "candidate names, ranked",
     "velmora-cli suggest --surname X [--given X] [--sex 男|女] [--calendar solar|lunar [--leap]]\n"
     "                    --date Y-M-D --hour H [--minute N] [--length 2|3|4] [--fixed "
     "POS=CHAR]...\n"
     "                    [--prefix TEXT] [--suffix TEXT] [--pages N] [--seed N]\n"
     "  The missing elements, then the candidate rows, best first: 编号, name, traditional\n"
     "  form, total strokes, body, its elements, body strokes, suffix strokes, 总体评分 and\n"
     "  last 推荐度 (总体评分 + word plausibility + element fit). Each of --pages (1..1000,\n"
     "  100 rows each) goes on down the ranking, no body twice. --fixed puts one character\n"
     "  at position POS (1..--length) of the body. --seed N orders equal 推荐度\n"
     "  reproducibly (else at random). A search that finds nothing says why on standard\n"
     "  error (exit 1).\n"
     "  --place 省/市/县 (or 省/市; a part may be the start of one name) or --longitude DEG\n"
     "  gives the birthplace: the pillars follow its true solar time. --hour unknown: 时辰不详.\n",
     RunSuggest},
    {"month",
     "month YYYY-M          each day of a month: lunar code and texts, term, festivals, animal, "
     "sign, grid text and kind",
     "velmora-cli month YYYY-M\n"
     "  One line per day: date, lunar code, month text, day text, solar term, Gregorian\n"
     "  festival, lunar festival, zodiac, constellation, grid text and its kind.\n",
     RunMonth},
    {"almanac",
     "almanac [--why] DATE...  almanac entry of each yyyy-M-d: nn suici tszf wuhang cong pzbj jsyq "
     "yi xsyq ji (- reads stdin)",
     "velmora-cli almanac [--why] DATE...\n"
     "  DATE is yyyy-M-d (1901..2100); - reads one date per line from standard input.\n"
     "  Prints per date: the date and the ten almanac columns.\n"
     "  --why: per date, the date, then where each 宜 and 忌 comes from (the day's\n"
     "  officer or spirits and the rule that decided it), an empty line between dates.\n",
     RunAlmanac},
    {"dream",
     "dream [TEXT]          dream book: categories and titles; the interpretation of title TEXT, "
     "else titles containing TEXT",
     "velmora-cli dream [TEXT]\n"
     "  Without TEXT: every category and title (category TAB title). With TEXT: the\n"
     "  interpretation of the title TEXT, else the titles containing TEXT (exit 1: none).\n",
     RunDream},
    {"phone", "phone NUMBER         mobile-number test: number, state, luck word, reading",
     "velmora-cli phone NUMBER\n  The mobile-number test (11 digits): number, state, luck word, "
     "reading.\n",
     RunPhone},
    {"qq", "qq NUMBER            QQ-number test: number, state, luck word, reading",
     "velmora-cli qq NUMBER\n  The QQ-number test (up to 18 digits): number, state, luck word, "
     "reading.\n",
     RunQQ},
    {"number", "number NUMBER        any-number test: number, state, luck word, reading",
     "velmora-cli number NUMBER\n  The any-number test (up to 18 digits): number, state, luck "
     "word, reading.\n",
     RunNumber},
    {"nickname", "nickname TEXT        nickname reading: initials, letter, personality",
     "velmora-cli nickname TEXT\n  The nickname reading (up to 18 characters): initials, letter, "
     "personality.\n",
     RunNickname},
};

// Writes a fixed header, then the synopsis of each real command in table order, then the output
// format, the exit codes and where the data is read from.
void PrintHelp(std::ostream& out) {
    out << "velmora-cli " << velmora::kVersion << " - company naming by Chinese metaphysics\n"
        << "\n"
        << "Usage: velmora-cli COMMAND [ARGUMENTS...]\n"
        << "       velmora-cli --help | --version\n"
        << "\n"
        << "Commands:\n";
    // The run test skips the empty placeholder row.
    for (const Command& c : kCommands)
        if (c.run) out << "  " << c.synopsis << '\n';
    out << "\n"
        << "Output is UTF-8, one result per line, fields separated by TAB.\n"
        << "Exit codes: 0 success, 1 conversion or database error, 2 usage or input message.\n"
        << "The databases are read from the data/ folder beside this program, else from\n"
        << "../share/velmora/data of an installed program; VELMORA_DATA names another.\n";
}

// The command names, for the message of a missing or unknown command.
std::string CommandNames() {
    // Builds a space-separated list of the real command names in table order, for example "lunar
    // solar pillars ...".
    std::string names;
    for (const Command& c : kCommands)
        if (c.run) names += (names.empty() ? "" : " ") + std::string(c.name);
    return names;
}

// Runs one command with its output and messages held until it ends (or until
// it delivers them itself); the exit code.
int RunCommand(store::DataContext& data, const Command& c, const Args& args) {
    // The command writes into these buffers, so nothing reaches the real streams unless it is
    // passed on below or through Deliver.
    std::ostringstream out;
    std::ostringstream err;
    // Every path that ends in a caught exception returns 1.
    int rc = 1;
    // Each argument that ValidUtf8 changes is refused with exit 2 before the command runs. The
    // count starts at 1 with the first argument after the command name, so the second one is 第2个.
    // The message shows the changed text.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string valid = velmora::ValidUtf8(args[i]);
        if (valid != args[i]) {
            WriteMessages("第" + std::to_string(i + 1) + "个参数“" + valid +
                          "”不是有效的UTF-8文本\n");
            return 2;
        }
    }
    try {
        // The command returns the exit code itself.
        rc = c.run(data, args, out, err);
        // Messages are written whatever the result, so a batch's "第N行" reports still appear when
        // it ends with 1.
        WriteMessages(err.str());
        // A run that fails prints nothing on standard output.
        if (rc == 0) WriteOutput(out.str());
        return rc;
    } catch (const DatabaseError& e) {
        // A DatabaseError ends with exit 1, like every exception caught here.
        err << e.what() << '\n';
    } catch (const ConversionError& e) {
        // Every argument is checked before it reaches the engines: what is
        // left is a value read from the data.
        err << e.what() << '\n';
    } catch (const OutputError& e) {
        // Raised by Deliver or WriteOutput when standard output cannot be written.
        err << e.what() << '\n';
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so it must be caught before the general handler
        // below to get its own message.
        err << "velmora-cli " << c.name << "：内存不足\n";
    } catch (const std::exception& e) {
        // Any other standard exception is reported as an internal error with its text.
        err << "velmora-cli " << c.name << "：内部错误（" << e.what() << "）\n";
    }
    // err holds whatever the command wrote before it threw, followed by the line added by the
    // catch; the buffered output is dropped.
    WriteMessages(err.str());
    return 1;
}

}  // namespace

// Handles --help and --version as the first argument, then looks the command up in kCommands and
// runs it. No command gives exit 2, and so does an unknown name. An exception raised outside
// RunCommand gives exit 1.
int Main(int argc, char** argv) {
    // Standard input is read through std::cin (batches); everything is
    // written through WriteOutput and WriteMessages.
    std::ios::sync_with_stdio(false);
    // Untying std::cin means reading a batch line does not first flush std::cout.
    std::cin.tie(nullptr);
    // argc below 2 means no command name was given.
    if (argc < 2) {
        WriteMessages("velmora-cli：缺少命令。命令有：" + CommandNames() +
                      "\nvelmora-cli --help 列出每个命令的用法。\n");
        return 2;
    }
    try {
        // Only the first argument is tested here, so "velmora-cli lunar --help" is handled further
        // down, not here.
        if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
            std::ostringstream help;
            PrintHelp(help);
            WriteOutput(help.str());
            return 0;
        }
        // Prints the version and the data folder that will be used.
        if (std::strcmp(argv[1], "--version") == 0) {
            WriteOutput("velmora-cli " + std::string(velmora::kVersion) + "\n数据文件夹：" +
                        velmora::store::DataFolder() + "\n");
            return 0;
        }
        // A linear search of the table. The run test also keeps an empty argv[1] from matching the
        // placeholder's empty name.
        for (const Command& c : kCommands) {
            if (!c.run || c.name != argv[1]) continue;
            // The command's arguments are everything after its name.
            Args args(argv + 2, argv + argc);
            // "--help" anywhere among the arguments prints the usage, even where it stands as an
            // option's value, as in --given --help.
            if (std::find(args.begin(), args.end(), "--help") != args.end()) {
                WriteOutput("usage: " + std::string(c.usage));
                return 0;
            }
            // The one data context of the process: each database is opened
            // once, when a command first reads it.
            velmora::store::DataContext data;
            // All the command's arguments and results go through RunCommand's checks and
            // buffering.
            return RunCommand(data, c, args);
        }
    } catch (const std::exception& e) {
        // Reached when the help or version output cannot be written, or when building the data
        // context throws.
        WriteMessages(std::string(e.what()) + "\n");
        return 1;
    }
    // The unknown name passes through ValidUtf8 before it is printed.
    WriteMessages("velmora-cli：没有“" + velmora::ValidUtf8(argv[1]) + "”这个命令。命令有：" +
                  CommandNames() + "\n");
    return 2;
}

}  // namespace velmora::cli

// The fuzzing harness builds these sources without this entry point and calls
// Main itself.
#ifndef VELMORA_CLI_NO_MAIN
int main(int argc, char** argv) { return velmora::cli::Main(argc, argv); }
#endif
