// The user's store: names kept across processes, a kill in the middle of a
// long save, damaged files named in the message and moved aside on request.

#include "store/user_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

OwnerRecord Owner(const std::string& given) {
    return {"王", given, "男", 0, "1980", "5", "17", "巳 10", "30"};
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
        store.SetLastOwner(Owner("大明"));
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
    EXPECT_EQ(*again.LastOwner(), Owner("大明"));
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
            ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kept_name(word TEXT)", nullptr, nullptr,
                                   nullptr),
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
