#pragma once
// The user's own store: one SQLite file in the user's data folder that keeps
// the shortlisted company names and the last owner entered. Unlike the five
// reference databases it is written, always inside a transaction and in WAL
// mode, so a crash or kill loses at most the save that had not returned.

#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"

struct sqlite3;

namespace velmora::store {

// The owner's birth data as typed, field by field (the owner panel's texts).
struct OwnerRecord {
    std::string Surname;
    std::string GivenName;
    std::string Sex;
    int DateKind = 0;  // 0 = 公历, 1 = 农历
    std::string Year;
    std::string Month;
    std::string Day;
    std::string Hour;
    std::string Minute;
    bool IsLeapMonth = false;  // the lunar month is the leap one
    std::string Place;         // birthplace "省/市/县", empty for none
    std::string Longitude;     // free longitude in degrees, empty for none
    bool operator==(const OwnerRecord&) const = default;
};

// One shortlisted name with what was known of it when it was kept.
struct KeptName {
    long long Id = 0;  // given by the store
    std::string Prefix;
    std::string Body;
    std::string Suffix;
    OwnerRecord Owner;     // the owner the name was proposed for
    int Score = 0;         // total score at the time
    std::string Findings;  // findings text at the time
    std::string Note;      // the user's own note
    std::string AddedAt;   // "YYYY-MM-DD HH:MM:SS", local time; set by the store
};

// The store file could not be created, opened or read. The message names the file.
class UserStoreError : public DatabaseError {
  public:
    using DatabaseError::DatabaseError;
};

class UserStore {
  public:
    // `$XDG_DATA_HOME/velmora/velmora-user.db` when XDG_DATA_HOME is an
    // absolute path, else `$HOME/.local/share/velmora/velmora-user.db`. The
    // environment variable VELMORA_USER_DATA, when set, names the folder
    // instead (tests keep their store in the build tree with it).
    static std::string DefaultPath();

    // Opens the file, creating it and its folder on first use. Raises
    // UserStoreError when the file cannot be created or is no store of ours
    // (damaged, foreign, unreadable).
    explicit UserStore(std::string path);
    ~UserStore();
    UserStore(const UserStore&) = delete;
    UserStore& operator=(const UserStore&) = delete;

    const std::string& Path() const { return path_; }

    // Moves a damaged file (and its -wal and -shm companions) aside to
    // "<path>.damaged-<date time>" and returns that name; a fresh store can
    // then be opened at `path`. Raises UserStoreError when the rename fails.
    static std::string MoveDamagedAside(const std::string& path);

    // Keeps a name; when the same prefix, body, suffix and owner are kept
    // already, that entry stays and its id is returned. Returns once committed.
    long long AddName(const KeptName& name);
    // Removes one entry; false when there was none with that id.
    bool RemoveName(long long id);
    // The entry kept for these parts and owner, if any.
    std::optional<long long> FindName(const std::string& prefix, const std::string& body,
                                      const std::string& suffix, const OwnerRecord& owner);
    bool SetNote(long long id, const std::string& note);
    // All entries, oldest first.
    std::vector<KeptName> Names();

    void SetLastOwner(const OwnerRecord& owner);
    std::optional<OwnerRecord> LastOwner();
    void ClearLastOwner();

  private:
    std::string path_;
    sqlite3* db_ = nullptr;

    [[noreturn]] void Fail(const std::string& what) const;
    void Exec(const char* sql);
};

}  // namespace velmora::store
