// Every way velmora-cli refuses a command line, and how it writes: each bad
// command line gives a Chinese message on standard error that names what was
// typed, the exit code the README states (0 success; 1 database error, a
// failed write to standard output, a batch with refused lines, a dream not
// found; 2 usage or input), and nothing on standard output. Batches answer
// each line as soon as it is read; a full standard output is an error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "store/connection.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

struct CliRun {
    int exitCode = -1;
    std::string out, err;
};

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Describe(const std::vector<std::string>& args) {
    std::string text = "velmora-cli";
    for (const std::string& a : args) text += " " + Quoted(a);
    return text;
}

const fs::path& Scratch() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("velmora-cli-errors-" + std::to_string(getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

// Runs the program with `input` on standard input; `environment` and
// `stdoutTarget` go before and after the command as a shell reads them.
CliRun RunCli(const std::vector<std::string>& args, const std::string& input = {},
              const std::string& environment = {}, const std::string& stdoutTarget = {}) {
    const fs::path in = Scratch() / "in", out = Scratch() / "out", err = Scratch() / "err";
    std::ofstream(in, std::ios::binary) << input;
    std::string command = environment + " " + Quoted(VELMORA_CLI);
    for (const std::string& a : args) command += " " + Quoted(a);
    command += " <" + Quoted(in.string()) + " 2>" + Quoted(err.string()) + " >" +
               (stdoutTarget.empty() ? Quoted(out.string()) : stdoutTarget);
    fs::remove(out);
    const int status = std::system(command.c_str());
    CliRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = fs::exists(out) ? ReadAll(out) : "";
    run.err = ReadAll(err);
    return run;
}

// The scratch folder goes when the suite ends.
class CliErrors : public ::testing::Test {
  protected:
    static void TearDownTestSuite() { fs::remove_all(Scratch()); }
};

bool HasNonAscii(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// A message line must carry Chinese text and no control character but TAB.
void ExpectChineseMessages(const std::string& err, const std::string& what) {
    ASSERT_FALSE(err.empty()) << what << ": no message";
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(HasNonAscii(line)) << what << ": ASCII-only message line '" << line << "'";
        for (char c : line)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\t')
                << what << ": control character in '" << line << "'";
    }
}

// What the README says the exit code is for each kind of failure.
enum class Kind { Usage, Input, Database, BatchLine, NotFound };
int ExitCodeOf(Kind kind) {
    switch (kind) {
        case Kind::Usage:
        case Kind::Input:
            return 2;
        case Kind::Database:
        case Kind::BatchLine:
        case Kind::NotFound:
            return 1;
    }
    return -1;
}

struct BadLine {
    std::vector<std::string> args;
    Kind kind;
    std::string named;       // what the message must quote
    std::string input = {};  // standard input
    std::string out = {};    // what standard output holds (a batch's good lines)
};

const std::vector<std::string> kOwner = {"--surname", "张", "--given", "三"};

std::vector<std::string> Owner(std::vector<std::string> tail, const std::string& command = "bazi",
                               bool withHour = true) {
    std::vector<std::string> args = {command};
    args.insert(args.end(), kOwner.begin(), kOwner.end());
    if (withHour) args.insert(args.end(), {"--hour", "10"});
    args.insert(args.end(), tail.begin(), tail.end());
    return args;
}

std::vector<BadLine> BadLines() {
    const std::string huge = "99999999999999999999";
    std::vector<BadLine> lines = {
        // The program itself.
        {{}, Kind::Usage, "lunar"},
        {{"frobnicate"}, Kind::Usage, "frobnicate"},
        {{"strokes", "\xff"}, Kind::Input, "\uFFFD"},
        // lunar and almanac.
        {{"lunar"}, Kind::Usage, "lunar"},
        {{"lunar", "2020-2-30"}, Kind::Input, "2020-2-30"},
        {{"lunar", "1850-1-1"}, Kind::Input, "1850-1-1"},
        {{"lunar", "2101-1-1"}, Kind::Input, "2101-1-1"},
        {{"lunar", "2020-1-1", "20200101"}, Kind::Input, "20200101"},
        {{"lunar", "-"}, Kind::Usage, "标准输入"},
        {{"lunar", "-"}, Kind::BatchLine, "第2行", "2020-1-1\nx\n", "2020-1-1\t"},
        {{"almanac"}, Kind::Usage, "almanac"},
        {{"almanac", "2020-2-30"}, Kind::Input, "2020-2-30"},
        {{"almanac", "1850-1-1"}, Kind::Input, "1850-1-1"},
        {{"almanac", "-"}, Kind::BatchLine, "第1行", "2101-1-1\n"},
        // solar.
        {{"solar", "2020", "1"}, Kind::Usage, "solar"},
        {{"solar", "2147483648", "1", "1"}, Kind::Input, "2147483648"},
        {{"solar", "2020", "13", "1"}, Kind::Input, "13"},
        {{"solar", "2020", "1", "1.5"}, Kind::Input, "1.5"},
        {{"solar", "2020", "一", "1"}, Kind::Input, "一"},
        {{"solar", "+2020", "1", "1"}, Kind::Input, "+2020"},
        {{"solar", "2021", "1", "30"}, Kind::Input, "2021年1月30日"},
        {{"solar", "2021", "4", "1", "--leap"}, Kind::Input, "2021年闰4月1日"},
        // pillars.
        {{"pillars"}, Kind::Usage, "pillars"},
        {{"pillars", "1988-2-3 10:30"}, Kind::Usage, "pillars"},
        {{"pillars", "1988-2-30 10:30", "男"}, Kind::Input, "1988-2-30 10:30"},
        {{"pillars", "1988-2-3 10:30", "M"}, Kind::Input, "M"},
        {{"pillars", "1850-2-3 10:30", "男"}, Kind::Input, "1850"},
        {{"pillars", "1988-2-3 10.5", "男"}, Kind::Input, "10.5"},
        {{"pillars", "-"}, Kind::BatchLine, "第1行", "1988-2-30 10:30 男\n"},
        // jieqi, month, shuli.
        {{"jieqi"}, Kind::Usage, "jieqi"},
        {{"jieqi", "1850"}, Kind::Input, "1850"},
        {{"jieqi", "2024x"}, Kind::Input, "2024x"},
        {{"month", "2012-13"}, Kind::Input, "2012-13"},
        {{"month"}, Kind::Usage, "month"},
        {{"shuli"}, Kind::Usage, "shuli"},
        {{"shuli", "-5"}, Kind::Input, "-5"},
        {{"shuli", "0"}, Kind::Input, "0"},
        {{"shuli", "abc"}, Kind::Input, "abc"},
        {{"shuli", huge}, Kind::Input, huge},
        // strokes.
        {{"strokes"}, Kind::Usage, "strokes"},
        {{"strokes", "张𠮷"}, Kind::Input, "𠮷"},
        {{"strokes", "-"}, Kind::BatchLine, "第2行", "上海\n张𠮷\n", "上海\t14\t上海\n"},
        // The owner options of bazi, analyze and suggest.
        {Owner({"--date", "1980-1-1", "--hour", "10.5"}, "bazi", false), Kind::Input, "10.5"},
        {Owner({"--date", "1980-1-1", "--hour", "abc12"}, "bazi", false), Kind::Input, "abc12"},
        {Owner({"--date", "1980-1-1", "--hour", huge}, "bazi", false), Kind::Input, huge},
        {Owner({"--date", "1980-1-1", "--hour", "-1"}, "bazi", false), Kind::Input, "-1"},
        {Owner({"--date", "1980-1-1", "--minute", "5m"}), Kind::Input, "5m"},
        {Owner({"--date", "1980-1-1", "--minute", "60"}), Kind::Input, "60"},
        {Owner({"--date", "1980/1/1"}), Kind::Input, "1980/1/1"},
        {Owner({"--date", "1980-1-1-1"}), Kind::Input, "1980-1-1-1"},
        {Owner({"--date", "1980-1-+1"}), Kind::Input, "1980-1-+1"},
        {Owner({"--date", "1850-1-1"}), Kind::Input, "1850"},
        {Owner({"--date", "1980-2-30"}), Kind::Input, "1980-2-30"},
        {Owner({"--date", "2021-1-30", "--calendar", "lunar"}), Kind::Input, "2021年1月30日"},
        {Owner({"--date", "2021-4-8", "--calendar", "lunar", "--leap"}), Kind::Input,
         "2021年闰4月8日"},
        {Owner({"--date", "2020-4-8", "--leap"}), Kind::Input, "--leap"},
        {Owner({"--date", "1980-1-1", "--sex", "M"}), Kind::Input, "M"},
        {Owner({"--date", "1980-1-1", "--calendar", "moon"}), Kind::Input, "moon"},
        {Owner({"--date", "1980-1-1", "--colour", "red"}), Kind::Usage, "--colour"},
        {Owner({"--date", "1980-1-1", "stray"}), Kind::Usage, "stray"},
        {Owner({"--date"}), Kind::Usage, "--date"},
        {{"bazi", "--surname", "", "--given", "三", "--date", "1980-1-1", "--hour", "10"},
         Kind::Input,
         "姓"},
        {Owner({"--date", "1980-1-1", "--body", "九"}, "analyze"), Kind::Input, "两个字"},
        {Owner({"--date", "1980-1-1", "--body", "九万", "--minute", "x"}, "analyze"), Kind::Input,
         "x"},
        {Owner({"--date", "1980-1-1", "--body", "九万", "--bodies", "-"}, "analyze"), Kind::Usage,
         "--bodies"},
        // An owner born after today; the calendar tools take such a date.
        {Owner({"--date", "2099-12-31"}), Kind::Input, "出生日期“2099-12-31”晚于今天"},
        {Owner({"--date", "2099-12-31", "--body", "九万"}, "analyze"), Kind::Input,
         "出生日期“2099-12-31”晚于今天"},
        {Owner({"--date", "2099-12-31", "--bodies", "-"}, "analyze"), Kind::Input,
         "出生日期“2099-12-31”晚于今天", "九万\n"},
        {Owner({"--date", "2099-12-31"}, "suggest"), Kind::Input, "出生日期“2099-12-31”晚于今天"},
        {Owner({"--date", "1980-1-1", "--pages", "1000000"}, "suggest"), Kind::Input, "1000000"},
        {Owner({"--date", "1980-1-1", "--pages", "0"}, "suggest"), Kind::Input, "0"},
        {Owner({"--date", "1980-1-1", "--length", "5"}, "suggest"), Kind::Input, "5"},
        {Owner({"--date", "1980-1-1", "--fixed", "1=九万"}, "suggest"), Kind::Input, "1=九万"},
        {Owner({"--date", "1980-1-1", "--fixed", "x=九"}, "suggest"), Kind::Input, "x"},
        {Owner({"--date", "1980-1-1", "--fixed", "3=九"}, "suggest"), Kind::Input, "3=九"},
        // The tools.
        {{"dream", "梦见", "蛇"}, Kind::Usage, "dream"},
        {{"dream", "魍魉"}, Kind::NotFound, "魍魉"},
        {{"phone"}, Kind::Usage, "phone"},
        {{"phone", "abc"}, Kind::Input, "abc"},
        {{"phone", "138"}, Kind::Input, "138"},
        {{"phone", "138123412345"}, Kind::Input, "138123412345"},
        {{"phone", " "}, Kind::Input, "11位"},
        {{"qq", "12a"}, Kind::Input, "12a"},
        {{"qq", "-5"}, Kind::Input, "-5"},
        {{"number", "1234567890123456789"}, Kind::Input, "1234567890123456789"},
        {{"number", ""}, Kind::Input, "号码"},
        {{"nickname"}, Kind::Usage, "nickname"},
        {{"nickname", "😀"}, Kind::Input, "😀"},
        {{"nickname", "一二三四五六七八九十一二三四五六七八九"}, Kind::Input, "19"},
        {{"nickname", " "}, Kind::Input, "网名"},
    };
    return lines;
}

TEST_F(CliErrors, EveryRefusalIsChineseNamesItsInputAndHasTheReadmeExitCode) {
    for (const BadLine& line : BadLines()) {
        const std::string what = Describe(line.args);
        const CliRun run = RunCli(line.args, line.input);
        EXPECT_EQ(run.exitCode, ExitCodeOf(line.kind)) << what << "\n" << run.err;
        ExpectChineseMessages(run.err, what);
        EXPECT_NE(run.err.find(line.named), std::string::npos)
            << what << ": the message does not name “" << line.named << "”: " << run.err;
        if (line.out.empty())
            EXPECT_EQ(run.out, "") << what;
        else
            EXPECT_EQ(run.out.rfind(line.out, 0), 0u) << what << ": printed " << run.out;
    }
}

// Without its data folder every command that reads a database fails with 1
// and a Chinese message naming the file.
TEST_F(CliErrors, MissingDataIsADatabaseError) {
    const std::string environment = "VELMORA_DATA=" + Quoted((Scratch() / "no-data").string());
    const std::vector<std::vector<std::string>> commands = {
        {"strokes", "上海"},
        {"pillars", "1980-3-5 10:30", "男"},
        {"jieqi", "2024"},
        {"almanac", "2024-2-10"},
        {"dream"},
        {"phone", "13812341234"},
        Owner({"--date", "1980-1-1"}),
        Owner({"--date", "1980-1-1"}, "suggest"),
    };
    for (const auto& args : commands) {
        const CliRun run = RunCli(args, {}, environment);
        EXPECT_EQ(run.exitCode, 1) << Describe(args) << "\n" << run.err;
        ExpectChineseMessages(run.err, Describe(args));
        EXPECT_NE(run.err.find(".db"), std::string::npos) << Describe(args) << ": " << run.err;
        EXPECT_EQ(run.out, "") << Describe(args);
    }
}

// Rows missing from tables that hold every day and year of their range are
// damage, not an empty answer: exit 1 and the file named.
TEST_F(CliErrors, MissingRowsOfTheAlmanacAndTermsAreDatabaseErrors) {
    const fs::path data = Scratch() / "holes";
    fs::create_directories(data);
    for (store::DataFile f : store::kAllDataFiles) {
        const fs::path built = store::BuildConnectionString(f);
        fs::copy_file(built, data / built.filename(), fs::copy_options::overwrite_existing);
    }
    const struct {
        const char* file;
        const char* sql;
        std::vector<std::string> args;
        const char* message;
    } holes[] = {
        {"Tgcode.db", "DELETE FROM JQ WHERE YearA = 2024", {"jieqi", "2024"}, "2024年的节气有0个"},
        {"KelBirth.db",
         // The record the look-up reads, kept under the day's serial number.
         "DELETE FROM huangdao_packed "
         "WHERE id = CAST(julianday('2024-02-10') - julianday('1899-12-30') AS INTEGER)",
         {"almanac", "2024-2-10"},
         "缺少2024-02-10这一天"},
    };
    for (const auto& hole : holes) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / hole.file).c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, hole.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const CliRun run = RunCli(hole.args, {}, "VELMORA_DATA=" + Quoted(data.string()));
        EXPECT_EQ(run.exitCode, 1) << Describe(hole.args) << "\n" << run.err;
        EXPECT_NE(run.err.find(std::string("数据库文件") + hole.file), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(hole.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// A write to a full device fails: exit 1 and the reason, for the big output
// of dream, a batch, paged candidates and the help.
TEST_F(CliErrors, FullStandardOutputIsAnError) {
    const std::vector<std::vector<std::string>> commands = {
        {"dream"},        {"--help"},
        {"--version"},    {"lunar", "2020-1-1"},
        {"strokes", "-"}, Owner({"--date", "1980-1-1", "--pages", "3"}, "suggest"),
    };
    for (const auto& args : commands) {
        const CliRun run = RunCli(args, "上海\n九万\n", {}, "/dev/full");
        EXPECT_EQ(run.exitCode, 1) << Describe(args) << "\n" << run.err;
        EXPECT_NE(run.err.find("无法写入标准输出：磁盘已满"), std::string::npos)
            << Describe(args) << ": " << run.err;
    }
}

// Input echoed in a message cannot drive the terminal: control characters
// come out as their pictures.
TEST_F(CliErrors, ControlCharactersInMessagesAreShownNotSent) {
    const CliRun run = RunCli({"strokes", "\x1b[31m张"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("“␛[31m张”"), std::string::npos) << run.err;
    const CliRun dream = RunCli({"dream", "魍\a\x7f魉"});
    EXPECT_EQ(dream.err, "没有找到与魍␇␡魉有关的梦\n");
}

// A process with both ends of standard input and output in our hands.
class Batch {
  public:
    explicit Batch(const std::vector<std::string>& args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            for (int fd : {in[0], in[1], out[0], out[1], null}) close(fd);
            std::vector<char*> argv = {const_cast<char*>(VELMORA_CLI)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(VELMORA_CLI, argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~Batch() {
        CloseInput();
        if (fromChild_ >= 0) close(fromChild_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    bool Started() const { return pid_ > 0 && toChild_ >= 0; }
    void Send(const std::string& line) {
        ASSERT_EQ(write(toChild_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }
    void CloseInput() {
        if (toChild_ >= 0) close(toChild_);
        toChild_ = -1;
    }
    // The next line of output, or "" when none comes within ten seconds.
    std::string NextLine() {
        for (;;) {
            const size_t newline = pending_.find('\n');
            if (newline != std::string::npos) {
                std::string line = pending_.substr(0, newline);
                pending_.erase(0, newline + 1);
                return line;
            }
            pollfd ready{fromChild_, POLLIN, 0};
            if (poll(&ready, 1, 10000) <= 0) return {};
            char buffer[4096];
            const ssize_t got = read(fromChild_, buffer, sizeof buffer);
            if (got <= 0) return {};
            pending_.append(buffer, static_cast<size_t>(got));
        }
    }

  private:
    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1;
    std::string pending_;
};

// Each line's answer arrives while standard input is still open, so the
// second line is written only after the first one's answer has been read.
TEST_F(CliErrors, BatchesAnswerEachLineBeforeTheNextArrives) {
    signal(SIGPIPE, SIG_IGN);
    const struct {
        const char* command;
        const char* first;
        const char* firstAnswer;
        const char* second;
        const char* secondAnswer;
    } batches[] = {
        {"strokes", "上海\n", "上海\t14\t上海", "九万\n", "九万\t24\t九萬"},
        {"lunar", "2020-5-23\n", "2020-5-23\t2020\t4\t1\t1\t", "2024-12-6\n", "2024-12-6\t2024\t"},
        {"almanac", "2024-2-10\n", "2024-2-10\t甲辰(龙年)一月初一", "2012-3-5\n", "2012-3-5\t"},
        {"pillars", "1980-3-5 10:30 男\n", "1980-3-5 10:30 男\t庚申 戊寅 丁丑 乙巳",
         "1980-2-16 10:30 女\n", "1980-2-16 10:30 女\t庚申"},
    };
    for (const auto& b : batches) {
        SCOPED_TRACE(b.command);
        Batch batch({b.command, "-"});
        ASSERT_TRUE(batch.Started());
        batch.Send(b.first);
        EXPECT_EQ(batch.NextLine().rfind(b.firstAnswer, 0), 0u);
        // A refused line in between is skipped, not fatal.
        batch.Send("？\n");
        batch.Send(b.second);
        EXPECT_EQ(batch.NextLine().rfind(b.secondAnswer, 0), 0u);
        batch.CloseInput();
    }
}

}  // namespace
}  // namespace velmora
