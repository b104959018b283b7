// Saving over a file: a failed write leaves the old file whole and no
// temporary file behind, and says why in Chinese.

#include "base/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>

#include "base/report_file.h"
#include "write_faults.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

using testing::FilesIn;
using testing::ReadBytes;

class SafeFile : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("velmora-safe-file-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

const std::vector<std::string> kLongReport(400, "企业名称：天乙星辰科技有限公司，总体评分 95 分");

// The stand-in for a full disk that runs everywhere: writes past 1 KiB fail.
TEST_F(SafeFile, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const fs::path path = folder_ / "报告.txt";
    { std::ofstream(path, std::ios::binary) << "old report\r\n"; }
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::string reason;
    {
        testing::FileSizeLimit limit(1024);
        EXPECT_FALSE(WriteReportFile(path.string(), kLongReport, &reason, ReportEncoding::Utf8));
    }
    EXPECT_EQ(reason, "文件超出系统允许的大小");
    EXPECT_EQ(ReadBytes(path), "old report\r\n");
    EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"报告.txt"});

    // Without the limit the same save replaces the file and keeps its mode.
    ASSERT_TRUE(WriteReportFile(path.string(), {"新报告"}, &reason, ReportEncoding::Utf8));
    EXPECT_EQ(ReadBytes(path), "新报告\n");
    EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"报告.txt"});
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A real full disk: a 64 KiB tmpfs filled with a filler file.
TEST_F(SafeFile, FullDiskLeavesTheOldFile) {
    testing::SmallDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs to fill (" << disk.Refusal() << ")";
    const fs::path path = disk.Folder() / "八字分析.txt";
    { std::ofstream(path, std::ios::binary) << "old report\r\n"; }
    disk.Fill();
    std::string reason;
    EXPECT_FALSE(WriteReportFile(path.string(), kLongReport, &reason, ReportEncoding::Gbk));
    EXPECT_EQ(reason, "磁盘已满");
    EXPECT_EQ(ReadBytes(path), "old report\r\n");
    EXPECT_EQ(FilesIn(disk.Folder()), (std::vector<std::string>{"filler", "八字分析.txt"}));
    // Room made, the save goes through.
    fs::remove(disk.Folder() / "filler");
    ASSERT_TRUE(WriteReportFile(path.string(), kLongReport, &reason, ReportEncoding::Gbk));
    EXPECT_EQ(FilesIn(disk.Folder()), std::vector<std::string>{"八字分析.txt"});
}

TEST_F(SafeFile, ReasonsNameTheFault) {
    struct Case {
        std::string path;
        std::string reason;
    };
    const fs::path folder_as_file = folder_ / "a-file";
    { std::ofstream(folder_as_file) << "x"; }
    fs::create_directories(folder_ / "a-folder.txt");
    const Case cases[] = {
        {(folder_ / "missing" / "r.txt").string(), "文件夹不存在"},
        {(folder_as_file / "r.txt").string(), "文件夹不存在"},
        {(folder_ / "a-folder.txt").string(), "已有同名的文件夹"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(ReplaceFileContents(c.path, "x", &reason)) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
    }
    for (int error : {ENOSPC, EACCES, EPERM, EROFS, EDQUOT})
        EXPECT_EQ(WriteFailureReason(error).find_first_of(
                      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                  std::string::npos)
            << error;
}

// A link is followed: the file it points to gets the new content.
TEST_F(SafeFile, LinkKeepsPointingAtTheSavedFile) {
    const fs::path real = folder_ / "real.txt";
    { std::ofstream(real) << "old"; }
    fs::create_symlink(real, folder_ / "link.txt");
    ASSERT_TRUE(ReplaceFileContents((folder_ / "link.txt").string(), "new", nullptr));
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.txt"));
    EXPECT_EQ(ReadBytes(real), "new");
}

}  // namespace
}  // namespace velmora
