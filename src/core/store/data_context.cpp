#include "store/data_context.h"

#include <sys/stat.h>

#include "base/errors.h"
#include "store/query.h"

namespace velmora::store {
namespace {

// Settings of the library as a whole, which must come before it initialises
// itself (on the first connection).
void ConfigureLibrary() {
    static const bool done = [] {
        // Its allocation statistics take a global lock on every allocation,
        // and the program never reads them.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        // A page cache takes memory for each page as it reads it, not room
        // for twenty pages at once: the library writes into every page of
        // that room as it sets it up, and fresh memory is what a short run
        // of the command line pays for most. A connection that reads a few
        // pages (the owner's solar terms, a sorted query's scratch table)
        // would touch 87 KiB for nothing.
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        return true;
    }();
    (void)done;
}

// The page cache a file's connection may grow to. The almanac's days are
// looked up alone in any order (the almanac page, a date typed on the command
// line); they read only the table huangdao_packed of KelBirth.db (some 6 MB of
// its 38), and a cache that can hold that table whole reads each of its pages
// from the file once instead of again and again. Only pages read take room: a
// year's almanac takes a few dozen KiB. The other files keep the connection's
// small cache, so a candidate search that scans many pages does not keep them.
int CacheKiBOf(DataFile file) {
    return file == DataFile::KelBirth ? 16 * 1024 : Database::kSmallCacheKiB;
}

}  // namespace

Database::~Database() { Release(); }

void Database::Release() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3* Database::Handle() {
    if (!db_) Open();
    return db_;
}

void Database::Open() {
    ConfigureLibrary();
    // A named pipe or a device would block the open or feed it endless bytes;
    // only a plain file (or a link to one) is read. A missing file is left to
    // SQLite, which says so.
    if (struct stat node{}; stat(path_.c_str(), &node) == 0 && !S_ISREG(node.st_mode)) {
        throw DatabaseError(
            DatabaseFileText(path_) + "无法打开：" +
                (S_ISDIR(node.st_mode) ? std::string("这是一个文件夹，不是数据库文件")
                                       : NotAFileReason()),
            path_);
    }
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Release();
        throw DatabaseError(
            DatabaseFileText(path_) + "无法打开：" + DatabaseFaultReason(rc, message), path_);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);  // a lock held elsewhere is waited for briefly
    // Pages are read with plain reads, never through a memory map: a file
    // rewritten or cut short in place by another program while it is read
    // would make a mapped page fault the whole process (SIGBUS). With reads,
    // SQLite sees a short or strange page and reports the file as damaged.
    sqlite3_exec(db_, "PRAGMA mmap_size = 0", nullptr, nullptr, nullptr);
    // A small page cache (eight pages) unless the file asks for more: the
    // program reads a table's pages once (a search's patterns and words, a
    // year of the almanac) or goes down through the same few inner pages to
    // one leaf, which stay. A larger cache would only keep pages no one reads
    // again, each in fresh memory, which costs more to touch than the page
    // costs to read: a search of four characters touched 70 more pages of
    // memory with 64 pages of cache, and read no page fewer.
    sqlite3_exec(db_, ("PRAGMA cache_size = -" + std::to_string(cacheKiB_)).c_str(), nullptr,
                 nullptr, nullptr);
    // A file cut short still opens, and SQLite reads its missing pages as
    // zeros; the page count in its header gives it away. Reading the header
    // also meets a lock held by a writer at once.
    long long header[2] = {0, 0};  // page count, page size
    const char* pragmas[2] = {"PRAGMA page_count", "PRAGMA page_size"};
    for (int i = 0; i < 2; ++i) {
        sqlite3_stmt* pragma = nullptr;
        rc = sqlite3_prepare_v2(db_, pragmas[i], -1, &pragma, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(pragma);
        if (rc == SQLITE_ROW) header[i] = sqlite3_column_int64(pragma, 0);
        sqlite3_finalize(pragma);
        if (rc != SQLITE_ROW) {
            std::string message =
                DatabaseFileText(path_) + "读取失败：" +
                DatabaseFaultReason(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
            Release();
            throw DatabaseError(message, path_);
        }
    }
    struct stat file {};
    if (stat(path_.c_str(), &file) == 0 && file.st_size < header[0] * header[1]) {
        Release();
        throw DatabaseError(
            DatabaseFileText(path_) + "读取失败：" +
                DatabaseFaultReason(SQLITE_CORRUPT, "file is shorter than its header says"),
            path_);
    }
    // Statements run again and again (the almanac of each day of a year, a
    // character's strokes) would otherwise take and drop the file's shared
    // lock and look for a journal on every run: system calls that cost more
    // than the look-up itself. The files are never written in place (the
    // builder writes new ones and renames them), so a reading connection may
    // keep its lock; other readers are not hindered by it.
    if (sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        std::string message =
            DatabaseFileText(path_) + "读取失败：" +
            DatabaseFaultReason(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
        Release();
        throw DatabaseError(message, path_);
    }
}

DataContext::DataContext(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

std::shared_ptr<Database> DataContext::DatabaseOf(DataFile file) {
    const size_t index = static_cast<size_t>(file);
    std::lock_guard lock(databasesMutex_);
    if (!databases_[index])
        databases_[index] = std::make_shared<Database>(PathOf(file), CacheKiBOf(file));
    return databases_[index];
}

DataContext::Slot& DataContext::SlotOf(const Key& key) {
    std::lock_guard lock(slotsMutex_);
    std::unique_ptr<Slot>& slot = slots_[key];
    if (!slot) slot = std::make_unique<Slot>();
    return *slot;
}

}  // namespace velmora::store
