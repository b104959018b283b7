// The start-up check of the database files, on a copy of the built data
// folder with one file spoiled at a time.
#include "store/data_check.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "base/errors.h"
#include "store/catalogue.h"
#include "store/connection.h"
#include "store/data_context.h"
#include "store/query.h"

namespace velmora::store {
namespace {

namespace fs = std::filesystem;

class DataFolderCopy {
  public:
    DataFolderCopy() {
        folder_ = fs::temp_directory_path() / ("velmora_check_" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::copy(DataFolder(), folder_);
    }
    ~DataFolderCopy() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path File(DataFile file) const { return folder_ / FileName(file); }
    std::string Folder() const { return folder_.string() + "/"; }

  private:
    fs::path folder_;
};

// The first required table of the file, by its file name.
const RequiredTable& FirstRequired(const fs::path& f) {
    for (const RequiredTable& required : RequiredTables())
        if (FileName(required.file) == f.filename().string()) return required;
    throw std::logic_error("no required table");
}

void Exec(const fs::path& f, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

void EmptyFirstRequiredTable(const fs::path& f) {
    Exec(f, "DELETE FROM \"" + std::string(FirstRequired(f).table) + "\"");
}

// The built schemas say NOT NULL on some columns; a file made elsewhere need
// not, so the table is made anew without the constraint and one value nulled.
void NullFirstRequiredColumn(const fs::path& f) {
    const RequiredTable& required = FirstRequired(f);
    const std::string table(required.table);
    const std::string column(required.columns.substr(0, required.columns.find(',')));
    Exec(f, "CREATE TABLE loose AS SELECT * FROM \"" + table + "\"; DROP TABLE \"" + table +
                "\"; ALTER TABLE loose RENAME TO \"" + table + "\"; UPDATE \"" + table +
                "\" SET \"" + column + "\" = NULL WHERE rowid = (SELECT max(rowid) FROM \"" +
                table + "\")");
}

TEST(DataCheck, BuiltFilesPass) { EXPECT_EQ(CheckDataFiles(DataFolder()), std::nullopt); }

TEST(DataCheck, EachSpoiledFileIsNamedWithItsFaultAndTheRebuildCommand) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        const char* fault;
        bool quickSees = true;  // the quick check (no column scans) names it too
    };
    const Case cases[] = {
        {"missing", [](const fs::path& f) { fs::remove(f); }, "（文件不存在）"},
        {"zero bytes", [](const fs::path& f) { fs::resize_file(f, 0); }, "（无法读取数据表"},
        {"truncated", [](const fs::path& f) { fs::resize_file(f, 3000); }, "（无法"},
        {"no database",
         [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << std::string(8192, 'x'); },
         "（无法"},
        {"a folder", [](const fs::path& f) { fs::remove(f), fs::create_directory(f); },
         "（这是一个文件夹"},
        {"a named pipe", [](const fs::path& f) { fs::remove(f), mkfifo(f.c_str(), 0644); },
         "（不是普通文件"},
        {"one required table emptied", EmptyFirstRequiredTable, "（数据表"},
        {"NULL where a value is needed", NullFirstRequiredColumn, "（数据表", false},
    };
    for (DataFile file : kAllDataFiles) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(FileName(file)) + " " + c.name);
            DataFolderCopy copy;
            c.spoil(copy.File(file));
            const std::optional<std::string> message = CheckDataFiles(copy.Folder());
            ASSERT_TRUE(message.has_value());
            EXPECT_NE(message->find(copy.File(file).string() + c.fault), std::string::npos)
                << *message;
            EXPECT_NE(message->find(kRebuildCommand), std::string::npos);
            const std::optional<std::string> quick =
                CheckDataFiles(copy.Folder(), CheckDepth::Quick);
            if (c.quickSees)
                EXPECT_EQ(quick, message);
            else
                EXPECT_EQ(quick, std::nullopt);
            for (DataFile other : kAllDataFiles) {  // the sound files are not named
                if (other != file) {
                    EXPECT_EQ(message->find(copy.File(other).string()), std::string::npos);
                }
            }
        }
    }
}

// A file another process holds locked is waited for briefly, then named.
TEST(DataCheck, LockedFileIsNamedAfterTheBusyWait) {
    DataFolderCopy copy;
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(copy.File(DataFile::Dream).c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::optional<std::string> message = CheckDataFiles(copy.Folder());
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find(copy.File(DataFile::Dream).string() + "（无法读取数据表"),
              std::string::npos)
        << *message;
    EXPECT_NE(message->find("正被其他程序锁定"), std::string::npos) << *message;
    // A locked file is sound: no advice to rebuild it.
    EXPECT_EQ(message->find(kRebuildCommand), std::string::npos) << *message;
}

// A lock released well within the check's wait is waited for: the file reads
// and nothing is reported.
TEST(DataCheck, LockReleasedDuringTheWaitIsNoFault) {
    DataFolderCopy copy;
    sqlite3* writer = nullptr;
    const DataFile first = kAllDataFiles[0];  // the wait starts at once
    ASSERT_EQ(sqlite3_open(copy.File(first).c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    const std::optional<std::string> message = CheckDataFiles(copy.Folder());
    release.join();
    sqlite3_close(writer);
    EXPECT_EQ(message, std::nullopt) << *message;
}

// All five files locked: each is named as locked, and the advice is to close
// the program holding them, not to rebuild.
TEST(DataCheck, AllFilesLockedAreNamedQuickly) {
    DataFolderCopy copy;
    std::vector<sqlite3*> writers;
    for (DataFile file : kAllDataFiles) {
        sqlite3* writer = nullptr;
        ASSERT_EQ(sqlite3_open(copy.File(file).c_str(), &writer), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        writers.push_back(writer);
    }
    const std::optional<std::string> message = CheckDataFiles(copy.Folder());
    for (sqlite3* writer : writers) {
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
    }
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->find(kRebuildCommand), std::string::npos) << *message;
    for (DataFile file : kAllDataFiles)
        EXPECT_NE(message->find(copy.File(file).string() + "（无法读取数据表"), std::string::npos);
}

// A query meeting a lock that is released within the busy time-out waits and
// reads; one held past it fails with a database error.
TEST(BusyTimeout, QueriesWaitBrieflyForALockHeldElsewhere) {
    DataFolderCopy copy;
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(copy.File(DataFile::Dream).c_str(), &writer), SQLITE_OK);
    auto lock = [writer] {
        ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    };
    auto read = [&copy] {
        DataContext data(copy.Folder());
        Query query(data, DataFile::Dream, Query::kDefaultTimeout);
        query.SetSql("SELECT count(*) FROM sqlite_master");
        query.Open();
        return query.FieldAt(0).AsInteger();
    };
    lock();
    std::thread release([writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(kBusyTimeoutMs / 4));
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    EXPECT_GT(read(), 0);
    release.join();
    lock();
    EXPECT_THROW(read(), DatabaseError);
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
}

}  // namespace
}  // namespace velmora::store
