// The Excel export saves like a report: a failure leaves an old workbook
// whole, with no half-written file beside it, and says why in Chinese.

#include "naming/excel_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../base/write_faults.h"

namespace velmora::naming {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::vector<std::string>> Grid(int rows) {
    std::vector<std::vector<std::string>> grid{{"编号", "企业名称", "繁体"}};
    for (int r = 1; r <= rows; ++r)
        grid.push_back({std::to_string(r), "天乙星辰" + std::to_string(r), "天乙星辰"});
    return grid;
}

void CheckFailedExportKeepsOldWorkbook(const fs::path& folder, const std::string& expected) {
    const fs::path path = folder / "起名结果.xlsx";
    std::string reason;
    SCOPED_TRACE(folder.string());
    EXPECT_FALSE(WriteGridWorkbook(path.string(), Grid(3000), &reason));
    EXPECT_EQ(reason, expected);
    EXPECT_EQ(ReadBytes(path), "old workbook");
}

TEST(ExcelExport, FailedWriteLeavesTheOldWorkbook) {
    const fs::path folder = fs::temp_directory_path() / ("velmora-xlsx-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    { std::ofstream(folder / "起名结果.xlsx", std::ios::binary) << "old workbook"; }
    {
        testing::FileSizeLimit limit(4096);
        CheckFailedExportKeepsOldWorkbook(folder, "文件超出系统允许的大小");
    }
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"起名结果.xlsx"});
    std::string reason;
    ASSERT_TRUE(WriteGridWorkbook((folder / "起名结果.xlsx").string(), Grid(30), &reason)) << reason;
    EXPECT_EQ(ReadBytes(folder / "起名结果.xlsx").substr(0, 2), "PK");  // a zip, complete
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"起名结果.xlsx"});
    fs::remove_all(folder);

    EXPECT_FALSE(WriteGridWorkbook("/nonexistent-folder/x.xlsx", Grid(1), &reason));
    EXPECT_EQ(reason, "文件夹不存在");
}

TEST(ExcelExport, FullDiskLeavesTheOldWorkbook) {
    testing::SmallDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs to fill (" << disk.Refusal() << ")";
    { std::ofstream(disk.Folder() / "起名结果.xlsx", std::ios::binary) << "old workbook"; }
    disk.Fill();
    CheckFailedExportKeepsOldWorkbook(disk.Folder(), "磁盘已满");
    EXPECT_EQ(FilesIn(disk.Folder()), (std::vector<std::string>{"filler", "起名结果.xlsx"}));
}

}  // namespace
}  // namespace velmora::naming
