/*
 * Keeps a user's saved names and the last entered owner in a writable SQLite file, apart from the
 * read-only reference databases. The constructor opens or creates the file and checks that it
 * belongs to this program, is not from a newer schema and passes an integrity check. It then
 * upgrades version 1 in one transaction and checks both tables' columns; any failure closes the
 * handle and raises UserStoreError. AddName, RemoveName, SetNote and SetLastOwner each run in a
 * BEGIN IMMEDIATE transaction that is rolled back on any exception. Owner data travels as twelve
 * columns in kOwnerColumns order, shared by both tables, Statement::Bind(OwnerRecord) and
 * Statement::Owner.
 */
#include "store/user_store.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "store/connection.h"

namespace velmora::store {
namespace {

// Version 2 keeps the owner's leap-month tick, birthplace and longitude.
constexpr int kSchemaVersion = 2;
constexpr const char* kFileName = "velmora-user.db";

// The owner's columns, in OwnerRecord order; kept names and the last owner
// share them.
constexpr const char* kOwnerColumns =
    "owner_surname, owner_given, owner_sex, owner_calendar, owner_year, owner_month, owner_day, "
    "owner_hour, owner_minute, owner_leap, owner_place, owner_longitude";

// IF NOT EXISTS lets this script run on a fresh file, on a store missing one table, and after
// version 1's kept_name has been renamed away. The UNIQUE over the name and all twelve owner
// columns is what makes AddName's INSERT OR IGNORE keep one row per name and owner. CHECK(id = 1)
// keeps last_owner to at most one row.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS kept_name(
  id INTEGER PRIMARY KEY,
  prefix TEXT NOT NULL, body TEXT NOT NULL, suffix TEXT NOT NULL,
  owner_surname TEXT NOT NULL, owner_given TEXT NOT NULL, owner_sex TEXT NOT NULL,
  owner_calendar INTEGER NOT NULL, owner_year TEXT NOT NULL, owner_month TEXT NOT NULL,
  owner_day TEXT NOT NULL, owner_hour TEXT NOT NULL, owner_minute TEXT NOT NULL,
  owner_leap INTEGER NOT NULL, owner_place TEXT NOT NULL, owner_longitude TEXT NOT NULL,
  score INTEGER NOT NULL, findings TEXT NOT NULL, note TEXT NOT NULL DEFAULT '',
  added_at TEXT NOT NULL,
  UNIQUE(prefix, body, suffix, owner_surname, owner_given, owner_sex, owner_calendar,
         owner_year, owner_month, owner_day, owner_hour, owner_minute, owner_leap, owner_place,
         owner_longitude));
CREATE TABLE IF NOT EXISTS last_owner(
  id INTEGER PRIMARY KEY CHECK(id = 1),
  owner_surname TEXT NOT NULL, owner_given TEXT NOT NULL, owner_sex TEXT NOT NULL,
  owner_calendar INTEGER NOT NULL, owner_year TEXT NOT NULL, owner_month TEXT NOT NULL,
  owner_day TEXT NOT NULL, owner_hour TEXT NOT NULL, owner_minute TEXT NOT NULL,
  owner_leap INTEGER NOT NULL, owner_place TEXT NOT NULL, owner_longitude TEXT NOT NULL);
)sql";

// From version 1 to 2: the owner gains the leap-month tick, birthplace and
// longitude (none of them known then: not leap, no place, no longitude).
// kept_name's uniqueness covers the owner, so the old table is set aside,
// kSchema creates the new one, and the rows come over with their ids;
// last_owner gains the columns in place.
constexpr const char* kSetAsideVersion1 = R"sql(
ALTER TABLE kept_name RENAME TO kept_name_v1;
ALTER TABLE last_owner ADD COLUMN owner_leap INTEGER NOT NULL DEFAULT 0;
ALTER TABLE last_owner ADD COLUMN owner_place TEXT NOT NULL DEFAULT '';
ALTER TABLE last_owner ADD COLUMN owner_longitude TEXT NOT NULL DEFAULT '';
)sql";
// Copies each version 1 row into the new kept_name with its id, filling leap as 0 and place and
// longitude as empty text, then drops the set-aside table; the new table must already exist.
constexpr const char* kRefillFromVersion1 = R"sql(
INSERT INTO kept_name
  SELECT id, prefix, body, suffix, owner_surname, owner_given, owner_sex, owner_calendar,
         owner_year, owner_month, owner_day, owner_hour, owner_minute, 0, '', '',
         score, findings, note, added_at
  FROM kept_name_v1;
DROP TABLE kept_name_v1;
)sql";

// A prepared statement that finalizes itself.
class Statement {
  public:
    // Any prepare failure, such as a missing table or column, raises UserStoreError with the
    // store's path and SQLite's message; the constructor's shape probes rely on this.
    Statement(sqlite3* db, const std::string& sql, const UserStore& store) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
            throw UserStoreError(
                "用户数据文件“" + store.Path() + "”无法读取：" + sqlite3_errmsg(db), store.Path());
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Each Bind fills the next placeholder, counting from 1, so calls must follow the order of the
    // ? marks in the SQL. SQLITE_TRANSIENT makes SQLite copy the text, so the argument need not
    // outlive Step.
    Statement& Bind(const std::string& text) {
        sqlite3_bind_text(stmt_, ++index_, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(long long value) {
        sqlite3_bind_int64(stmt_, ++index_, value);
        return *this;
    }
    // Binds twelve values in kOwnerColumns order, with the leap flag as 0 or 1; kOwnerMatch and
    // every VALUES list here depend on this order.
    Statement& Bind(const OwnerRecord& o) {
        Bind(o.Surname).Bind(o.GivenName).Bind(o.Sex).Bind(static_cast<long long>(o.DateKind));
        Bind(o.Year).Bind(o.Month).Bind(o.Day).Bind(o.Hour).Bind(o.Minute);
        return Bind(static_cast<long long>(o.IsLeapMonth)).Bind(o.Place).Bind(o.Longitude);
    }
    // SQLITE_ROW or SQLITE_DONE; anything else is the caller's error.
    int Step() { return sqlite3_step(stmt_); }
    // The byte count is read after the text pointer, the order SQLite documents. A NULL cell gives
    // an empty string, and the explicit length keeps any embedded zero bytes.
    std::string Text(int col) const {
        const auto* p = sqlite3_column_text(stmt_, col);
        return p ? std::string(reinterpret_cast<const char*>(p),
                               static_cast<size_t>(sqlite3_column_bytes(stmt_, col)))
                 : std::string();
    }
    long long Integer(int col) const { return sqlite3_column_int64(stmt_, col); }
    // The reverse of Bind(OwnerRecord): reads twelve columns starting at `first`, and any nonzero
    // leap value reads as true.
    OwnerRecord Owner(int first) const {
        OwnerRecord o;
        o.Surname = Text(first);
        o.GivenName = Text(first + 1);
        o.Sex = Text(first + 2);
        o.DateKind = static_cast<int>(Integer(first + 3));
        o.Year = Text(first + 4);
        o.Month = Text(first + 5);
        o.Day = Text(first + 6);
        o.Hour = Text(first + 7);
        o.Minute = Text(first + 8);
        o.IsLeapMonth = Integer(first + 9) != 0;
        o.Place = Text(first + 10);
        o.Longitude = Text(first + 11);
        return o;
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int index_ = 0;
};

// 32 bytes fit the formats used here; for example, "%Y-%m-%d %H:%M:%S" gives 19 characters plus
// the ending zero.
std::string LocalNow(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// Twelve placeholders, one per owner column in kOwnerColumns order, so Bind(OwnerRecord) fills
// them.
const char* const kOwnerMatch =
    "owner_surname = ? AND owner_given = ? AND owner_sex = ? AND owner_calendar = ? AND "
    "owner_year = ? AND owner_month = ? AND owner_day = ? AND owner_hour = ? AND "
    "owner_minute = ? AND owner_leap = ? AND owner_place = ? AND owner_longitude = ?";

}  // namespace

// Order of choice: a non-empty VELMORA_USER_DATA gives that folder plus velmora-user.db. Otherwise
// an absolute XDG_DATA_HOME gives XDG_DATA_HOME/velmora/velmora-user.db, else
// HOME/.local/share/velmora/velmora-user.db.
std::string UserStore::DefaultPath() {
    namespace fs = std::filesystem;
    if (const char* folder = std::getenv("VELMORA_USER_DATA"); folder && *folder)
        return (fs::path(folder) / kFileName).string();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // A relative or empty XDG_DATA_HOME is ignored and HOME is used instead.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        // Without HOME the result is relative to the working directory:
        // ./.local/share/velmora/velmora-user.db.
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : ".") / ".local" / "share";
    }
    return (base / "velmora" / kFileName).string();
}

// Refuses a path that has a reference data file's name and is the same file as that data file's
// connection path, so the store never opens one of them for writing.
UserStore::UserStore(std::string path) : path_(std::move(path)) {
    namespace fs = std::filesystem;
    // The reference databases are read-only by design; never open one of them here.
    for (DataFile file : kAllDataFiles)
        if (fs::path(path_).filename() == fs::path(std::string(FileName(file))) &&
            fs::exists(path_) && fs::equivalent(fs::path(path_), BuildConnectionString(file)))
            throw UserStoreError("用户数据文件“" + path_ + "”是程序的参考数据库，不能写入", path_);
    std::error_code ec;
    const fs::path folder = fs::path(path_).parent_path();
    // Creates any missing parent folders; a bare file name has an empty parent and lands in the
    // working directory.
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec)
        throw UserStoreError("无法建立用户数据文件夹“" + folder.string() + "”：" + ec.message(),
                             path_);
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A null db_ means SQLite could not even allocate a handle. Otherwise the handle holds the
        // reason and must still be closed.
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "内存不足";
        sqlite3_close(db_);
        db_ = nullptr;
        throw UserStoreError("用户数据文件“" + path_ + "”无法打开：" + reason, path_);
    }
    // From here on every failure closes db_ before rethrowing, because a constructor that throws
    // never runs the destructor.
    try {
        // Another connection's lock is waited on for up to kBusyTimeoutMs instead of failing at
        // once.
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // Everything is read before anything is written, so a file that is
        // not ours stays as it was. A file that is no database fails here.
        long long found = 0, tableCount = 0, ourTables = 0;
        {
            Statement version(db_, "PRAGMA user_version", *this);
            if (version.Step() != SQLITE_ROW) Fail("无法读取");
            found = version.Integer(0);
            // Counts every schema object and, separately, how many of the two expected tables
            // exist: 0, 1 or 2.
            Statement tables(db_,
                             "SELECT count(*), count(CASE WHEN type = 'table' AND name IN "
                             "('kept_name', 'last_owner') THEN 1 END) FROM sqlite_master",
                             *this);
            if (tables.Step() != SQLITE_ROW) Fail("无法读取");
            tableCount = tables.Integer(0);
            ourTables = tables.Integer(1);
        }
        // For example, a new empty file has version 0 and no objects, so it goes on to be created.
        // Version 0 with any object belongs to something else and is refused untouched.
        if (found == 0 && tableCount > 0)
            throw UserStoreError("用户数据文件“" + path_ + "”不是本程序的数据文件", path_);
        if (found > kSchemaVersion)
            throw UserStoreError("用户数据文件“" + path_ + "”来自较新版本的程序，无法读取", path_);
        {
            // The first row of quick_check is "ok" only on a sound file; any other text or step
            // result is reported as damage.
            Statement check(db_, "PRAGMA quick_check", *this);
            if (check.Step() != SQLITE_ROW || check.Text(0) != "ok")
                throw UserStoreError("用户数据文件“" + path_ + "”已损坏（完整性检查未通过）",
                                     path_);
        }
        // Set on every open. WAL mode keeps -wal and -shm files beside the store, which
        // MoveDamagedAside moves along with it.
        Exec("PRAGMA journal_mode = WAL");
        Exec("PRAGMA synchronous = FULL");
        // A store of this version with both tables needs no write: the start
        // then neither takes the write lock nor waits for the disk.
        if (found != kSchemaVersion || ourTables != 2) {
            // For example, version 2 with both tables skips this block, while version 0, version
            // 1, or version 2 missing a table runs it. IMMEDIATE takes the write lock before the
            // first change.
            Exec("BEGIN IMMEDIATE");
            try {
                // An older store is upgraded in the same transaction: either every
                // step lands or the file stays as it was.
                if (found == 1) Exec(kSetAsideVersion1);
                // The set-aside step must come first: with the old kept_name still in place,
                // CREATE TABLE IF NOT EXISTS would keep its old shape. last_owner already exists
                // and was extended in place, so this script leaves it alone.
                Exec(kSchema);
                if (found == 1) Exec(kRefillFromVersion1);
                // Stamped inside the transaction, so a rolled-back upgrade leaves the old version
                // number.
                Exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
                Exec("COMMIT");
            } catch (...) {
                // The result of ROLLBACK is ignored; the caller sees the exception that caused it.
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        }
        // Tables of the right names but another shape are not ours either.
        Statement probe(db_,
                        std::string("SELECT id, prefix, body, suffix, ") + kOwnerColumns +
                            ", score, findings, note, added_at FROM kept_name LIMIT 0",
                        *this);
        // These LIMIT 0 selects return no rows, but preparing them fails when a listed column is
        // missing. That raises UserStoreError through Statement and closes the handle below.
        Statement probeOwner(
            db_, std::string("SELECT ") + kOwnerColumns + " FROM last_owner LIMIT 0", *this);
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

UserStore::~UserStore() { sqlite3_close(db_); }

// The message pairs the path with SQLite's latest message on this connection, so it must be called
// before another call on db_ replaces that message.
void UserStore::Fail(const std::string& what) const {
    throw UserStoreError("用户数据文件“" + path_ + "”" + what + "：" + sqlite3_errmsg(db_), path_);
}

// Any failure of any statement in the text raises through Fail; the schema scripts hold several
// statements in one text.
void UserStore::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail("无法读写");
}

// The new name is the path plus ".damaged-" plus the local time as %Y%m%d-%H%M%S. While that name
// exists, "-2", "-3" and so on are appended, with the time read again on each try.
std::string UserStore::MoveDamagedAside(const std::string& path) {
    std::string aside = path + ".damaged-" + LocalNow("%Y%m%d-%H%M%S");
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = path + ".damaged-" + LocalNow("%Y%m%d-%H%M%S") + "-" + std::to_string(n);
    // Only the main file's rename must succeed; a failure raises UserStoreError with the system's
    // reason.
    if (std::rename(path.c_str(), aside.c_str()) != 0)
        throw UserStoreError(
            "无法把损坏的用户数据文件“" + path + "”改名为“" + aside + "”：" + std::strerror(errno),
            path);
    // The journal files belong to the old file; a fresh store must not pick them up.
    for (const char* companion : {"-wal", "-shm"}) {
        // The journal files take the same suffixes after the new name, so the moved file and its
        // journal stay together.
        const std::string from = path + companion;
        if (std::filesystem::exists(from)) std::rename(from.c_str(), (aside + companion).c_str());
    }
    return aside;
}

// Returns the row's id whether it was just inserted or already stored. For a duplicate name and
// owner, INSERT OR IGNORE changes nothing, so the old score, findings, note and added time stay,
// and FindName returns the existing id.
long long UserStore::AddName(const KeptName& name) {
    Exec("BEGIN IMMEDIATE");
    try {
        Statement insert(db_,
                         std::string("INSERT OR IGNORE INTO kept_name(prefix, body, suffix, ") +
                             kOwnerColumns +
                             ", score, findings, note, added_at) "
                             "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         *this);
        // Nineteen placeholders in order: prefix, body, suffix, twelve owner values, score,
        // findings, note, added time.
        insert.Bind(name.Prefix).Bind(name.Body).Bind(name.Suffix).Bind(name.Owner);
        insert.Bind(static_cast<long long>(name.Score)).Bind(name.Findings).Bind(name.Note);
        insert.Bind(LocalNow("%Y-%m-%d %H:%M:%S"));
        if (insert.Step() != SQLITE_DONE) Fail("无法保存名称");
        Exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // Looked up after COMMIT, outside the transaction.
    const auto id = FindName(name.Prefix, name.Body, name.Suffix, name.Owner);
    // A missing row here, after the insert committed, is raised as an error.
    if (!id) Fail("保存后找不到名称");
    return *id;
}

// True when a row with that id was deleted, false for an unknown id.
bool UserStore::RemoveName(long long id) {
    Exec("BEGIN IMMEDIATE");
    try {
        Statement remove(db_, "DELETE FROM kept_name WHERE id = ?", *this);
        remove.Bind(id);
        if (remove.Step() != SQLITE_DONE) Fail("无法删除名称");
        // sqlite3_changes counts the rows changed by the last statement, so it is read before
        // COMMIT runs.
        const bool removed = sqlite3_changes(db_) > 0;
        Exec("COMMIT");
        return removed;
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Matches the same fifteen columns as kept_name's UNIQUE constraint, so at most one row can match
// and a single step is enough.
std::optional<long long> UserStore::FindName(const std::string& prefix, const std::string& body,
                                             const std::string& suffix, const OwnerRecord& owner) {
    Statement find(db_,
                   std::string("SELECT id FROM kept_name WHERE prefix = ? AND body = ? AND "
                               "suffix = ? AND ") +
                       kOwnerMatch,
                   *this);
    find.Bind(prefix).Bind(body).Bind(suffix).Bind(owner);
    const int rc = find.Step();
    if (rc == SQLITE_ROW) return find.Integer(0);
    if (rc != SQLITE_DONE) Fail("无法读取");
    return std::nullopt;
}

// True when a row with that id was updated, false for an unknown id; the text replaces any earlier
// note.
bool UserStore::SetNote(long long id, const std::string& note) {
    Exec("BEGIN IMMEDIATE");
    try {
        Statement update(db_, "UPDATE kept_name SET note = ? WHERE id = ?", *this);
        update.Bind(note).Bind(id);
        if (update.Step() != SQLITE_DONE) Fail("无法保存备注");
        const bool changed = sqlite3_changes(db_) > 0;
        Exec("COMMIT");
        return changed;
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Column indexes follow the select list: 0 id, 1 to 3 the name parts, 4 to 15 the owner, 16 score,
// 17 findings, 18 note, 19 added time.
std::vector<KeptName> UserStore::Names() {
    Statement all(db_,
                  std::string("SELECT id, prefix, body, suffix, ") + kOwnerColumns +
                      ", score, findings, note, added_at FROM kept_name ORDER BY id",
                  *this);
    std::vector<KeptName> names;
    int rc;
    while ((rc = all.Step()) == SQLITE_ROW) {
        KeptName k;
        k.Id = all.Integer(0);
        k.Prefix = all.Text(1);
        k.Body = all.Text(2);
        k.Suffix = all.Text(3);
        k.Owner = all.Owner(4);
        k.Score = static_cast<int>(all.Integer(16));
        k.Findings = all.Text(17);
        k.Note = all.Text(18);
        k.AddedAt = all.Text(19);
        names.push_back(std::move(k));
    }
    // Stepping stops at the first result other than a row; only SQLITE_DONE means every row was
    // read.
    if (rc != SQLITE_DONE) Fail("无法读取");
    return names;
}

// INSERT OR REPLACE on the fixed id 1 overwrites the single stored owner, or adds it when none is
// stored.
void UserStore::SetLastOwner(const OwnerRecord& owner) {
    Exec("BEGIN IMMEDIATE");
    try {
        Statement put(db_,
                      std::string("INSERT OR REPLACE INTO last_owner(id, ") + kOwnerColumns +
                          ") VALUES(1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      *this);
        put.Bind(owner);
        if (put.Step() != SQLITE_DONE) Fail("无法保存法人资料");
        Exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Gives nullopt when no owner has been stored or after ClearLastOwner.
std::optional<OwnerRecord> UserStore::LastOwner() {
    Statement get(db_, std::string("SELECT ") + kOwnerColumns + " FROM last_owner WHERE id = 1",
                  *this);
    const int rc = get.Step();
    if (rc == SQLITE_ROW) return get.Owner(0);
    if (rc != SQLITE_DONE) Fail("无法读取");
    return std::nullopt;
}

// Empties last_owner, so LastOwner gives nullopt until the next SetLastOwner.
void UserStore::ClearLastOwner() { Exec("DELETE FROM last_owner"); }

}  // namespace velmora::store
