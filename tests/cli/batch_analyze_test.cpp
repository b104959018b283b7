// velmora-cli analyze --bodies -: a thousand names with a few bad lines among
// them, read from standard input; each good one printed, each bad one named.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct BatchRun {
    int rc;
    std::vector<std::string> out, err;
};

BatchRun RunBatch(const std::string& input, const std::string& options) {
    const fs::path folder = fs::temp_directory_path() / ("velmora-batch-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "in.txt", std::ios::binary) << input;
    const std::string command = std::string(VELMORA_CLI) + " analyze " + options + " --bodies - < " +
                                (folder / "in.txt").string() + " > " +
                                (folder / "out.txt").string() + " 2> " +
                                (folder / "err.txt").string();
    const int status = std::system(command.c_str());
    BatchRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Lines(ReadAll(folder / "out.txt")),
            Lines(ReadAll(folder / "err.txt"))};
    fs::remove_all(folder);
    return run;
}

// Standard output of a shell command.
std::string ReadCommand(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

// 1,000 two-character bodies of common characters, every one distinct.
std::vector<std::string> ThousandBodies() {
    const std::vector<std::string> chars = velmora::SplitChars(
        "天地人和金木水火土日月星山川云海风光明华美嘉兴盛达通广信德安康泰丰隆昌宏伟博文龙凤");
    std::vector<std::string> bodies;
    for (size_t i = 0; bodies.size() < 1000; ++i)
        bodies.push_back(chars[i / chars.size()] + chars[i % chars.size()]);
    return bodies;
}

TEST(BatchAnalyze, PrintsEveryGoodLineAndNamesEveryBadOne) {
    const std::vector<std::string> bodies = ThousandBodies();
    // Bad bodies at these places (1-based) among the thousand; in the input
    // they stand two lines further down, after the comment and the blank line.
    const std::vector<std::pair<size_t, std::string>> bad = {
        {3, "天"}, {250, "abc"}, {500, "天地人和金"}, {777, "天\xff\xfe"}, {1000, "天𠀀"}};
    std::string input = "# 名称清单\n\n";  // a comment and a blank line are no input lines
    std::vector<std::string> expectedGood;
    size_t next = 0;
    for (size_t i = 0; i < 1000; ++i) {
        if (next < bad.size() && bad[next].first == i + 1) {
            input += bad[next].second + "\r\n";
            ++next;
            continue;
        }
        input += "  " + bodies[i] + "\n";
        expectedGood.push_back(bodies[i]);
    }

    const BatchRun run = RunBatch(input, "--prefix 深圳 --suffix 科技有限公司");
    EXPECT_EQ(run.rc, 1);
    ASSERT_EQ(run.out.size(), 1000u - bad.size());
    for (size_t k = 0; k < run.out.size(); ++k) {
        const std::vector<std::string> fields = velmora::Split(run.out[k], '\t');
        ASSERT_EQ(fields.size(), 4u) << run.out[k];
        EXPECT_EQ(fields[0], expectedGood[k]);
        EXPECT_EQ(fields[1], "深圳" + expectedGood[k] + "科技有限公司");
        EXPECT_TRUE(velmora::ParseInteger(fields[2])) << run.out[k];
        EXPECT_EQ(fields[3].rfind("主体", 0), 0u) << run.out[k];
        EXPECT_NE(fields[3].find("后缀"), std::string::npos) << run.out[k];
    }
    ASSERT_EQ(run.err.size(), bad.size());
    for (size_t k = 0; k < bad.size(); ++k)
        EXPECT_EQ(run.err[k].rfind("第" + std::to_string(bad[k].first + 2) + "行：", 0), 0u)
            << run.err[k];
}

TEST(BatchAnalyze, AllGoodExitsZeroAndTheOwnerAddsTheFit) {
    const BatchRun plain = RunBatch("九万\n天成\n", "");
    EXPECT_EQ(plain.rc, 0);
    ASSERT_EQ(plain.out.size(), 2u);
    EXPECT_TRUE(plain.err.empty());
    // No suffix: no suffix finding.
    EXPECT_EQ(plain.out[0].find("后缀"), std::string::npos) << plain.out[0];

    const BatchRun owned = RunBatch(
        "九万\n", "--surname 王 --given 大明 --date 1980-5-17 --hour 10");
    EXPECT_EQ(owned.rc, 0);
    ASSERT_EQ(owned.out.size(), 1u);
    EXPECT_NE(owned.out[0].find("补缺"), std::string::npos) << owned.out[0];
    // Its score is the one the analysis report gives.
    EXPECT_EQ(velmora::Split(owned.out[0], '\t')[2], velmora::Split(plain.out[0], '\t')[2]);

    // An incomplete owner is a usage message, before any line is read.
    const BatchRun noDate = RunBatch("九万\n", "--surname 王 --given 大明");
    EXPECT_EQ(noDate.rc, 2);
    EXPECT_TRUE(noDate.out.empty());
}

// The name checks travel with each line: a serious finding lowers the score
// as the analysis report does, and its text and any warning are on the line.
TEST(BatchAnalyze, LinesCarryTheNameChecks) {
    const BatchRun run = RunBatch("倒闭\n华为\n腾飞\n", "--prefix 深圳 --suffix 科技有限公司");
    EXPECT_EQ(run.rc, 0);
    ASSERT_EQ(run.out.size(), 3u);
    const std::vector<std::string> failing = velmora::Split(run.out[0], '\t');
    const std::vector<std::string> brand = velmora::Split(run.out[1], '\t');
    const std::vector<std::string> fine = velmora::Split(run.out[2], '\t');
    ASSERT_GE(failing.size(), 4u);
    ASSERT_GE(brand.size(), 4u);
    ASSERT_GE(fine.size(), 4u);
    EXPECT_NE(failing[3].find("严重：含有“倒闭”"), std::string::npos) << run.out[0];
    EXPECT_NE(brand[3].find("警示：字号与知名品牌“华为”"), std::string::npos) << run.out[1];
    EXPECT_EQ(fine[3].find("严重"), std::string::npos) << run.out[2];
    EXPECT_EQ(fine[3].find("警示"), std::string::npos) << run.out[2];

    // The same score as the report's 综合评分 line.
    const std::string report = ReadCommand(std::string(VELMORA_CLI) +
                                           " analyze --surname 王 --given 大明 --date 1980-5-17"
                                           " --hour 10 --prefix 深圳 --body 倒闭 --suffix 科技有限公司");
    EXPECT_NE(report.find("综合评分：" + failing[2] + "分"), std::string::npos) << failing[2];
}

}  // namespace
