// Databases that are damaged in ways SQLite itself does not notice: a table
// emptied or a file rewritten while it is read, a named pipe in place of a
// file. Each is reported as a database error naming the file, never a crash,
// a hang or a blank result.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>

#include "base/errors.h"
#include "bazi/four_pillars.h"
#include "bazi/lookups.h"
#include "calendar/almanac.h"
#include "store/connection.h"
#include "store/data_context.h"
#include "store/query.h"
#include "tools/number_tests.h"

namespace velmora::store {
namespace {

namespace fs = std::filesystem;

class DataCopy {
  public:
    DataCopy() {
        folder_ = fs::temp_directory_path() / ("velmora_damaged_" + std::to_string(getpid()) + "_" +
                                               std::to_string(++counter_));
        fs::remove_all(folder_);
        fs::copy(DataFolder(), folder_);
        data_ = std::make_unique<DataContext>(folder_.string());
    }
    ~DataCopy() {
        data_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path File(DataFile file) const { return folder_ / FileName(file); }
    // A data context on the copy, as the program would open it.
    DataContext& Data() const { return *data_; }
    void Exec(DataFile file, const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File(file).c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }

  private:
    fs::path folder_;
    std::unique_ptr<DataContext> data_;
    static inline int counter_ = 0;
};

// Runs `use` and returns the DatabaseError's text, or "" when nothing was thrown.
std::string ErrorOf(const std::function<void()>& use) {
    try {
        use();
    } catch (const DatabaseError& error) {
        return error.what();
    }
    return {};
}

// Each engine that reads a table it cannot do without refuses an emptied one
// (or one without a value where it needs one) like a damaged file.
TEST(DamagedData, EmptiedOrNullTablesAreDatabaseErrors) {
    struct Case {
        const char* name;
        DataFile file;
        const char* sql;
        std::function<void(DataContext&)> use;
        const char* says;
    };
    const auto pillars = [](DataContext& d) {
        bazi::ComputeFourPillars(d, 1990, 6, 15, 10, 30, calendar::Sex::Male);
    };
    const Case cases[] = {
        {"JQ emptied", DataFile::Tgcode, "DELETE FROM JQ", pillars, "数据表JQ没有数据"},
        {"hzwh emptied", DataFile::Tgcode, "DELETE FROM hzwh",
         [](DataContext& d) { bazi::CharElement(d, "甲"); }, "数据表hzwh没有数据"},
        {"jiazi emptied", DataFile::Tgcode, "DELETE FROM jiazi",
         [](DataContext& d) { bazi::NayinOf(d, "甲子"); }, "数据表jiazi没有数据"},
        {"almanac records emptied", DataFile::KelBirth, "DELETE FROM huangdao_packed",
         [](DataContext& d) { calendar::LookupAlmanac(d, DaySerial(2020, 5, 30)); },
         "数据表huangdao_packed没有数据"},
        {"phone verdicts emptied", DataFile::Dream, "DELETE FROM shouji",
         [](DataContext& d) { tools::RunNumberTest(d, tools::NumberTest::Mobile, "13812341234"); },
         "数据表shouji没有数据"},
        {"bone weights emptied", DataFile::Dream, "DELETE FROM chenggu",
         [](DataContext& d) { bazi::BoneWeightLine(d, "甲子", "一月", "初一", "子时", 0); },
         "数据表chenggu没有数据"},
        {"JQ instant NULL", DataFile::Tgcode,
         "CREATE TABLE loose AS SELECT * FROM JQ; DROP TABLE JQ; ALTER TABLE loose RENAME TO JQ;"
         "UPDATE JQ SET SJ = NULL WHERE JQ = '芒种' AND YearA = 1990",
         pillars, "数据表JQ的字段SJ有空值"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataCopy copy;
        copy.Exec(c.file, c.sql);
        const std::string message = ErrorOf([&] { c.use(copy.Data()); });
        EXPECT_NE(message.find(copy.File(c.file).string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
    // With the tables whole, the same calls succeed.
    DataCopy whole;
    for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { c.use(whole.Data()); }), "") << c.name;
}

// A named pipe in place of a database would block the open for ever; it is
// refused at once, naming the file.
TEST(DamagedData, NamedPipeIsRefusedAtOnce) {
    DataCopy copy;
    const fs::path path = copy.File(DataFile::Tgcode);
    fs::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    Query query(path.string(), Query::kDefaultTimeout);
    query.SetSql("SELECT count(*) FROM JQ");
    const std::string message = ErrorOf([&] { query.Open(); });
    EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    EXPECT_NE(message.find("不是普通文件"), std::string::npos) << message;
}

// Another program rewrites the file in place (cut short, then written back)
// while queries read it. Every read either gives the whole answer or a
// database error; a read through a memory map would die of SIGBUS instead.
TEST(DamagedData, FileRewrittenInPlaceWhileReadIsAnErrorNotACrash) {
    DataCopy copy;
    const fs::path path = copy.File(DataFile::Tgcode);
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    Query count(path.string(), Query::kDefaultTimeout);
    count.SetSql("SELECT count(*), sum(length(SJ)) FROM JQ");
    count.Open();
    const long long rows = count.FieldAt(0).AsInteger();
    const long long length = count.FieldAt(1).AsInteger();

    std::atomic<bool> stop = false;
    std::thread writer([&] {
        while (!stop) {
            // Rewritten in place: same file, same inode, cut short on the way.
            std::FILE* file = std::fopen(path.c_str(), "r+b");
            if (!file) continue;
            if (ftruncate(fileno(file), static_cast<off_t>(bytes.size() / 3)) != 0) break;
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    });
    int whole = 0;
    int refused = 0;
    for (int i = 0; i < 300; ++i) {
        Query query(path.string(), Query::kDefaultTimeout);
        query.SetSql("SELECT count(*), sum(length(SJ)) FROM JQ");
        try {
            query.Open();
            EXPECT_EQ(query.FieldAt(0).AsInteger(), rows);
            EXPECT_EQ(query.FieldAt(1).AsInteger(), length);
            ++whole;
        } catch (const DatabaseError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
            ++refused;
        }
    }
    stop = true;
    writer.join();
    EXPECT_EQ(whole + refused, 300);
}

}  // namespace
}  // namespace velmora::store
