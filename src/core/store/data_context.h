#pragma once
// The one road from the engines to the reference databases. A DataContext
// names a data folder and holds, for each of its five files, one read-only
// connection, opened on first use and kept; every query of the context runs
// on it and keeps its prepared statement there. Tables an engine reads whole
// (the 节 instants by blocks of years, the stem and branch lookups, the dictionary, the name
// checks' indexes, the stroke patterns ...) are read through the context on
// first use and kept for its life.
//
// The command line opens one context per process, the desktop one per main
// window; both hand it down to the engines. A test hands an engine a context
// on a small fixture folder of its own. Nothing here is process-wide.

#include <sqlite3.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <utility>

#include "store/connection.h"

namespace velmora::store {

// One read-only connection to one database file, opened when first asked
// for. Opening checks what the reads rely on: a plain file (no pipe or
// device), pages read without a memory map, a header that matches the
// file's length; it then keeps the file's read lock between statements
// (locking_mode EXCLUSIVE) and waits kBusyTimeoutMs for a lock held
// elsewhere. A failed open raises DatabaseError and keeps nothing, so the
// next use tries again.
class Database {
  public:
    // The page cache of a connection unless it asks for another size.
    static constexpr int kSmallCacheKiB = 32;
    // `cacheKiB`: the most the connection's page cache may hold. The cache
    // only grows with the pages read.
    explicit Database(std::string path, int cacheKiB = kSmallCacheKiB)
        : path_(std::move(path)), cacheKiB_(cacheKiB) {}
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& Path() const { return path_; }

    // Every use of the handle holds this lock: a background read (the stroke
    // patterns loaded while the naming page opens) and the window's own
    // queries take turns on the one connection.
    std::recursive_mutex& Lock() { return mutex_; }
    // The open connection, opened now if it was not yet. Call with Lock() held.
    sqlite3* Handle();

  private:
    void Open();
    void Release();

    std::string path_;
    int cacheKiB_;
    sqlite3* db_ = nullptr;
    std::recursive_mutex mutex_;
};

class DataContext {
  public:
    // The databases of `folder` (a trailing '/' is added when missing). Nothing
    // is opened yet: a file that cannot be read is reported by the first read.
    explicit DataContext(std::string folder = DataFolder());
    DataContext(const DataContext&) = delete;
    DataContext& operator=(const DataContext&) = delete;

    // The folder, ending with '/'.
    const std::string& Folder() const { return folder_; }
    // The full path of a database file in the folder.
    std::string PathOf(DataFile file) const { return folder_ + std::string(FileName(file)); }

    // The connection to a file; queries share it (see Query).
    std::shared_ptr<Database> DatabaseOf(DataFile file);

    // A table read whole: read by `read` on first use and kept for the
    // context's life; `part` tells several tables of one type apart (the
    // stroke patterns of each body length). A failed read raises its error
    // and keeps nothing. Safe to call from several threads.
    template <typename Table>
    const Table& Kept(Table (*read)(DataContext& data, int part), int part = 0) {
        Slot& slot = SlotOf(Key{std::type_index(typeid(Table)), part});
        std::lock_guard lock(slot.reading);
        if (!slot.table) slot.table = std::make_shared<const Table>(read(*this, part));
        return *static_cast<const Table*>(slot.table.get());
    }

    // The table Kept has read for `part`, or null when it has not, or is
    // being read on another thread right now; reads nothing and never waits.
    template <typename Table>
    const Table* Find(int part = 0) {
        Slot& slot = SlotOf(Key{std::type_index(typeid(Table)), part});
        std::unique_lock lock(slot.reading, std::try_to_lock);
        return lock.owns_lock() ? static_cast<const Table*>(slot.table.get()) : nullptr;
    }

  private:
    using Key = std::pair<std::type_index, int>;
    // One kept table. Its own lock is held while it is read, so two threads
    // never read one table twice, and a long read (the stroke patterns on a
    // background thread) does not hold up the other tables.
    struct Slot {
        std::mutex reading;
        std::shared_ptr<const void> table;
    };
    Slot& SlotOf(const Key& key);

    std::string folder_;
    std::mutex databasesMutex_;
    std::array<std::shared_ptr<Database>, std::size(kAllDataFiles)> databases_;
    std::mutex slotsMutex_;
    std::map<Key, std::unique_ptr<Slot>> slots_;
};

}  // namespace velmora::store
