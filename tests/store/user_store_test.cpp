// The user's store: names kept across processes, a kill in the middle of a
// long save, damaged files named in the message and moved aside on request.

#include "store/user_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "store/connection.h"

namespace velmora::store {
namespace {

namespace fs = std::filesystem;

class UserStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("velmora-user-store-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

// 小红 was born in a lunar leap month, in Ürümqi: those fields are kept too.
OwnerRecord Owner(const std::string& given) {
    if (given == "小红")
        return {"王",
                given,
                "女",
                1,
                "2020",
                "4",
                "8",
                "辰 8",
                "10",
                true,
                "新疆维吾尔自治区/乌鲁木齐市/天山区",
                ""};
    return {"王", given, "男", 0, "1980", "5", "17", "巳 10", "30", false, "", ""};
}

KeptName Name(const std::string& body, const std::string& given = "大明") {
    KeptName k;
    k.Prefix = "深圳";
    k.Body = body;
    k.Suffix = "科技有限公司";
    k.Owner = Owner(given);
    k.Score = 87;
    k.Findings = "主体数理23吉";
    return k;
}

TEST_F(UserStoreTest, KeepsNamesNotesAndTheOwnerAcrossOpenings) {
    const std::string path = PathOf("sub/folder/velmora-user.db");
    long long first = 0;
    {
        UserStore store(path);  // creates the folders and the file
        first = store.AddName(Name("九万"));
        const long long second = store.AddName(Name("天成"));
        EXPECT_NE(first, second);
        // The same parts for the same owner are one entry; for another owner a second.
        EXPECT_EQ(store.AddName(Name("九万")), first);
        EXPECT_NE(store.AddName(Name("九万", "小红")), first);
        EXPECT_TRUE(store.SetNote(second, "家人喜欢"));
        EXPECT_TRUE(store.RemoveName(first));
        EXPECT_FALSE(store.RemoveName(first));
        store.SetLastOwner(Owner("小红"));
    }
    UserStore again(path);
    const auto names = again.Names();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].Body, "天成");
    EXPECT_EQ(names[0].Note, "家人喜欢");
    EXPECT_EQ(names[0].Owner, Owner("大明"));
    EXPECT_EQ(names[0].Score, 87);
    EXPECT_EQ(names[0].Findings, "主体数理23吉");
    EXPECT_EQ(names[0].AddedAt.size(), 19u);
    EXPECT_EQ(names[1].Owner, Owner("小红"));
    EXPECT_FALSE(again.FindName("深圳", "九万", "科技有限公司", Owner("大明")));
    ASSERT_TRUE(again.LastOwner());
    EXPECT_EQ(*again.LastOwner(), Owner("小红"));
    again.ClearLastOwner();
    EXPECT_FALSE(again.LastOwner());
}

TEST_F(UserStoreTest, DefaultPathFollowsTheDataHome) {
    struct Case {
        const char* xdg;  // nullptr: unset
        std::string expected;
    };
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string keptXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string keptHome = oldHome ? oldHome : "";
    ::setenv("HOME", "/home/tester", 1);
    const char* oldOwn = std::getenv("VELMORA_USER_DATA");
    const std::string keptOwn = oldOwn ? oldOwn : "";
    ::unsetenv("VELMORA_USER_DATA");
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/velmora/velmora-user.db"},
        {nullptr, "/home/tester/.local/share/velmora/velmora-user.db"},
        {"", "/home/tester/.local/share/velmora/velmora-user.db"},
        {"relative/path", "/home/tester/.local/share/velmora/velmora-user.db"},
    };
    for (const Case& c : cases) {
        if (c.xdg)
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(UserStore::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    ::setenv("VELMORA_USER_DATA", "/tmp/own", 1);
    EXPECT_EQ(UserStore::DefaultPath(), "/tmp/own/velmora-user.db");
    if (oldOwn)
        ::setenv("VELMORA_USER_DATA", keptOwn.c_str(), 1);
    else
        ::unsetenv("VELMORA_USER_DATA");
    ::setenv("HOME", keptHome.c_str(), 1);
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", keptXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

// A child saves names one by one and reports each save that returned through
// a pipe; it is killed in the middle. Every reported name must be there.
TEST_F(UserStoreTest, KillDuringManySavesKeepsEveryReturnedSave) {
    const std::string path = PathOf("velmora-user.db");
    { UserStore create(path); }
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        try {
            UserStore store(path);
            for (int i = 0;; ++i) {
                store.AddName(Name("名" + std::to_string(i)));
                if (::write(pipeEnds[1], &i, sizeof i) != sizeof i) ::_exit(3);
            }
        } catch (...) {
            ::_exit(2);
        }
    }
    ::close(pipeEnds[1]);
    std::set<int> returned;
    int i = 0;
    while (returned.size() < 300 && ::read(pipeEnds[0], &i, sizeof i) == sizeof i)
        returned.insert(i);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    // Saves that returned before the kill may still sit in the pipe.
    while (::read(pipeEnds[0], &i, sizeof i) == sizeof i) returned.insert(i);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
    ASSERT_GE(returned.size(), 300u);

    UserStore store(path);
    std::set<std::string> kept;
    for (const KeptName& k : store.Names()) kept.insert(k.Body);
    for (int n : returned) EXPECT_TRUE(kept.count("名" + std::to_string(n))) << n;
    // Nothing half-written either: names form one unbroken run from 0.
    for (size_t n = 0; n < kept.size(); ++n) EXPECT_TRUE(kept.count("名" + std::to_string(n))) << n;
}

// What a damaged file can look like, and the message each gives.
TEST_F(UserStoreTest, DamagedFileIsNamedAndMovedAsideOnRequest) {
    std::mt19937 random(30);
    auto randomBytes = [&](size_t n) {
        std::string bytes(n, '\0');
        for (char& c : bytes) c = static_cast<char>(random() & 0xff);
        return bytes;
    };
    struct Case {
        const char* name;
        std::string content;  // empty: a foreign database is made instead
    };
    const Case cases[] = {
        {"random", randomBytes(16384)},
        {"header", std::string("SQLite format 3", 16) + randomBytes(8192)},
        {"foreign", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf(std::string(c.name) + ".db");
        if (!c.content.empty()) {
            std::ofstream(path, std::ios::binary) << c.content;
        } else {
            // A sound database of another program with a table of our name.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(
                sqlite3_exec(db, "CREATE TABLE kept_name(word TEXT)", nullptr, nullptr, nullptr),
                SQLITE_OK);
            sqlite3_close(db);
        }
        const std::string before = [&] {
            std::ifstream in(path, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        try {
            UserStore store(path);
            ADD_FAILURE() << "a damaged file opened";
        } catch (const UserStoreError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("用户数据文件"), std::string::npos) << e.what();
            EXPECT_EQ(e.File(), path);
        }
        const std::string aside = UserStore::MoveDamagedAside(path);
        ASSERT_TRUE(fs::exists(aside));
        std::ifstream in(aside, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
        UserStore fresh(path);
        EXPECT_TRUE(fresh.Names().empty());
    }
}

// The version-1 layout of the store, as the first release wrote it: the owner
// without leap month, birthplace or longitude.
constexpr const char* kVersion1Schema = R"sql(
CREATE TABLE kept_name(
  id INTEGER PRIMARY KEY,
  prefix TEXT NOT NULL, body TEXT NOT NULL, suffix TEXT NOT NULL,
  owner_surname TEXT NOT NULL, owner_given TEXT NOT NULL, owner_sex TEXT NOT NULL,
  owner_calendar INTEGER NOT NULL, owner_year TEXT NOT NULL, owner_month TEXT NOT NULL,
  owner_day TEXT NOT NULL, owner_hour TEXT NOT NULL, owner_minute TEXT NOT NULL,
  score INTEGER NOT NULL, findings TEXT NOT NULL, note TEXT NOT NULL DEFAULT '',
  added_at TEXT NOT NULL,
  UNIQUE(prefix, body, suffix, owner_surname, owner_given, owner_sex, owner_calendar,
         owner_year, owner_month, owner_day, owner_hour, owner_minute));
CREATE TABLE last_owner(
  id INTEGER PRIMARY KEY CHECK(id = 1),
  owner_surname TEXT NOT NULL, owner_given TEXT NOT NULL, owner_sex TEXT NOT NULL,
  owner_calendar INTEGER NOT NULL, owner_year TEXT NOT NULL, owner_month TEXT NOT NULL,
  owner_day TEXT NOT NULL, owner_hour TEXT NOT NULL, owner_minute TEXT NOT NULL);
INSERT INTO kept_name VALUES
  (7, '深圳', '九万', '科技有限公司', '王', '大明', '男', 0, '1980', '5', '17', '巳 10', '30',
   87, '主体数理23吉', '家人喜欢', '2026-01-02 03:04:05'),
  (9, '', '天成', '', '王', '大明', '男', 0, '1980', '5', '17', '巳 10', '30',
   80, '', '', '2026-01-03 03:04:05');
INSERT INTO last_owner VALUES (1, '王', '大明', '男', 0, '1980', '5', '17', '巳 10', '30');
PRAGMA user_version = 1;
)sql";

long long UserVersion(const std::string& path) {
    sqlite3* db = nullptr;
    long long version = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            version = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return version;
}

void WriteVersion1(const std::string& path, const std::string& extraSql = {}) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, (kVersion1Schema + extraSql).c_str(), nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store written by the first release opens as it is: its names, ids, notes
// and last owner stay, the new owner fields read as not known, and owners
// that differ only in the new fields become separate entries.
TEST_F(UserStoreTest, Version1StoreIsUpgradedInPlace) {
    const std::string path = PathOf("velmora-user.db");
    WriteVersion1(path);
    {
        UserStore store(path);
        const auto names = store.Names();
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0].Id, 7);
        EXPECT_EQ(names[0].Body, "九万");
        EXPECT_EQ(names[0].Note, "家人喜欢");
        EXPECT_EQ(names[0].Score, 87);
        EXPECT_EQ(names[0].AddedAt, "2026-01-02 03:04:05");
        EXPECT_EQ(names[0].Owner, Owner("大明"));  // not leap, no place, no longitude
        EXPECT_EQ(names[1].Id, 9);
        EXPECT_EQ(store.FindName("深圳", "九万", "科技有限公司", Owner("大明")), 7);
        ASSERT_TRUE(store.LastOwner());
        EXPECT_EQ(*store.LastOwner(), Owner("大明"));
        // The same name for the same owner born in Ürümqi is another entry.
        OwnerRecord placed = Owner("大明");
        placed.Place = "新疆维吾尔自治区/乌鲁木齐市/天山区";
        EXPECT_NE(store.AddName([&] {
            KeptName k = Name("九万");
            k.Owner = placed;
            return k;
        }()),
                  7);
        store.SetLastOwner(Owner("小红"));
    }
    EXPECT_EQ(UserVersion(path), 2);
    UserStore again(path);  // the upgraded file opens as a current one
    EXPECT_EQ(again.Names().size(), 3u);
    EXPECT_EQ(*again.LastOwner(), Owner("小红"));
}

// An upgrade that cannot finish leaves the old file as it was: the version,
// the table and its rows.
TEST_F(UserStoreTest, FailedUpgradeLeavesTheVersion1FileWhole) {
    const std::string path = PathOf("velmora-user.db");
    // A leftover table of the upgrade's own working name makes it fail halfway.
    WriteVersion1(path, "CREATE TABLE kept_name_v1(x);");
    EXPECT_THROW(UserStore store(path), UserStoreError);
    EXPECT_EQ(UserVersion(path), 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM kept_name", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(stmt, 0), 2);
    sqlite3_finalize(stmt);
    EXPECT_NE(sqlite3_prepare_v2(db, "SELECT owner_leap FROM kept_name", -1, &stmt, nullptr),
              SQLITE_OK);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// A current store is only read when it opens: a second program opens it at
// once while the first one is in the middle of a save, where a write at
// opening would wait for the lock and fail. A store of the current version
// that lacks one of its tables gets it back.
TEST_F(UserStoreTest, CurrentStoreOpensWithoutWriting) {
    const std::string path = PathOf("velmora-user.db");
    {
        UserStore first(path);
        first.SetLastOwner(Owner("大明"));
    }
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(writer, "BEGIN IMMEDIATE; DELETE FROM kept_name;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    {
        UserStore second(path);
        ASSERT_TRUE(second.LastOwner());
        EXPECT_EQ(*second.LastOwner(), Owner("大明"));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(kBusyTimeoutMs / 2));
    ASSERT_EQ(sqlite3_exec(writer, "ROLLBACK; DROP TABLE last_owner;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(writer);
    EXPECT_EQ(UserVersion(path), 2);
    UserStore third(path);
    EXPECT_FALSE(third.LastOwner());
    third.SetLastOwner(Owner("小红"));
    EXPECT_EQ(*third.LastOwner(), Owner("小红"));
}

TEST_F(UserStoreTest, RefusesTheReferenceDatabases) {
    const std::string reference = BuildConnectionString(DataFile::KelFile);
    ASSERT_TRUE(fs::exists(reference)) << reference;
    const auto before = fs::last_write_time(reference);
    EXPECT_THROW(UserStore store(reference), UserStoreError);
    EXPECT_EQ(fs::last_write_time(reference), before);
    EXPECT_FALSE(fs::exists(reference + "-wal"));
}

TEST_F(UserStoreTest, UnwritableFolderIsNamed) {
    const std::string blocker = PathOf("blocker");
    std::ofstream(blocker) << "a file where a folder should be";
    try {
        UserStore store(blocker + "/velmora/velmora-user.db");
        ADD_FAILURE() << "opened below a plain file";
    } catch (const UserStoreError& e) {
        EXPECT_NE(std::string(e.what()).find(blocker), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace velmora::store
