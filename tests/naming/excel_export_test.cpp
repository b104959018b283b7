// The Excel export saves like a report: a failure leaves an old workbook
// whole, with no half-written file beside it, and says why in Chinese.

#include "naming/excel_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../base/write_faults.h"
#include "store/user_store.h"

namespace velmora::naming {
namespace {

namespace fs = std::filesystem;

using testing::FilesIn;
using testing::ReadBytes;

// Builds a header row plus `rows` numbered data rows, so Grid(3000) yields 3001 rows, each with a
// distinct name in its second column.
std::vector<std::vector<std::string>> Grid(int rows) {
    std::vector<std::vector<std::string>> grid{{"编号", "企业名称", "繁体"}};
    for (int r = 1; r <= rows; ++r)
        grid.push_back({std::to_string(r), "天乙星辰" + std::to_string(r), "天乙星辰"});
    return grid;
}

std::vector<store::KeptName> KeptNames(int count) {
    std::vector<store::KeptName> names;
    for (int n = 1; n <= count; ++n) {
        store::KeptName k;
        k.Body = "星辰" + std::to_string(n);
        k.Suffix = "科技有限公司";
        // Keeps scores in 0..99, for example n = 150 gives 50.
        k.Score = n % 100;
        k.Findings = "无不良谐音；五行木水";
        k.Note = "第" + std::to_string(n) + "个";
        names.push_back(std::move(k));
    }
    return names;
}

// Both workbooks the program writes, `size` rows each.
struct Export {
    const char* what;
    // Each entry generates its own rows from `size`, so one check can drive both workbook writers
    // with the same row count.
    bool (*write)(const std::string& path, int size, std::string* reason);
};
const Export kExports[] = {
    {"candidate grid",
     [](const std::string& path, int size, std::string* reason) {
         return WriteGridWorkbook(path, Grid(size), reason);
     }},
    {"shortlist",
     [](const std::string& path, int size, std::string* reason) {
         return WriteShortlistWorkbook(path, KeptNames(size), reason);
     }},
};

// Shared by both failure tests: the export must return false, report exactly `expected`, and leave
// the existing bytes at the target path untouched.
void CheckFailedExportKeepsOldWorkbook(const Export& e, const fs::path& folder,
                                       const std::string& expected) {
    const fs::path path = folder / "起名结果.xlsx";
    std::string reason;
    SCOPED_TRACE(std::string(e.what) + " in " + folder.string());
    // 3000 rows is the size these tests expect to fail under the fault each caller sets up.
    EXPECT_FALSE(e.write(path.string(), 3000, &reason));
    EXPECT_EQ(reason, expected);
    EXPECT_EQ(ReadBytes(path), "old workbook");
}

TEST(ExcelExport, FailedWriteLeavesTheOldWorkbook) {
    for (const Export& e : kExports) {
        SCOPED_TRACE(e.what);
        const fs::path folder =
            fs::temp_directory_path() / ("velmora-xlsx-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        { std::ofstream(folder / "起名结果.xlsx", std::ios::binary) << "old workbook"; }
        {
            // The limit lasts only for this inner block, so the successful write below runs
            // without it.
            testing::FileSizeLimit limit(4096);
            CheckFailedExportKeepsOldWorkbook(e, folder, "文件超出系统允许的大小");
        }
        // After the failure, the folder holds only the old workbook and no partial output beside
        // it.
        EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"起名结果.xlsx"});
        std::string reason;
        ASSERT_TRUE(e.write((folder / "起名结果.xlsx").string(), 30, &reason)) << reason;
        // An xlsx file is a zip archive, and zip files begin with the bytes "PK".
        EXPECT_EQ(ReadBytes(folder / "起名结果.xlsx").substr(0, 2), "PK");  // a zip, complete
        EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"起名结果.xlsx"});
        fs::remove_all(folder);

        // `reason` is reused, so this case also shows that a failure overwrites the earlier
        // message.
        EXPECT_FALSE(e.write("/nonexistent-folder/x.xlsx", 1, &reason));
        EXPECT_EQ(reason, "文件夹不存在");
    }
}

TEST(ExcelExport, FullDiskLeavesTheOldWorkbook) {
    for (const Export& e : kExports) {
        testing::SmallDisk disk;
        // GTEST_SKIP ends the whole test, so the remaining exports are skipped as well.
        if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs to fill (" << disk.Refusal() << ")";
        { std::ofstream(disk.Folder() / "起名结果.xlsx", std::ios::binary) << "old workbook"; }
        disk.Fill();
        CheckFailedExportKeepsOldWorkbook(e, disk.Folder(), "磁盘已满");
        // The disk's own filler file is expected to remain beside the workbook, with nothing else
        // added.
        EXPECT_EQ(FilesIn(disk.Folder()), (std::vector<std::string>{"filler", "起名结果.xlsx"}));
    }
}

}  // namespace
}  // namespace velmora::naming
