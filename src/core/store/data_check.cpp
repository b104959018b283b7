#include "store/data_check.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "store/catalogue.h"
#include "store/connection.h"
#include "store/query.h"

namespace velmora::store {
namespace {

namespace fs = std::filesystem;

// The table names of a file's catalogue DDL, in order.
std::vector<std::string> TableNames(DataFile file) {
    constexpr std::string_view kCreate = "CREATE TABLE ";
    const std::string_view sql = SchemaSql(file);
    std::vector<std::string> names;
    for (size_t at = sql.find(kCreate); at != std::string_view::npos; at = sql.find(kCreate, at)) {
        at += kCreate.size();
        const size_t end = sql.find_first_of(" (", at);
        names.emplace_back(sql.substr(at, end - at));
    }
    return names;
}

using Clock = std::chrono::steady_clock;

// A lock another program holds is met at once at start-up: the whole check,
// all five files together, waits for locks only this long, then names the
// locked files instead of freezing the start.
constexpr std::chrono::milliseconds kCheckBusyBudget{300};

// SQLite's busy handler: retry in short sleeps until the check's deadline,
// then give up (the statement fails with SQLITE_BUSY).
int WaitUntilDeadline(void* deadline, int /*tries*/) {
    const Clock::time_point until = *static_cast<const Clock::time_point*>(deadline);
    const Clock::time_point now = Clock::now();
    if (now >= until) return 0;
    std::this_thread::sleep_for(
        std::min<Clock::duration>(until - now, std::chrono::milliseconds(10)));
    return 1;
}

// The fault of one file: empty when it reads; `locked` set when the only
// trouble is a lock held elsewhere. Locks are waited for until `deadline`.
std::string FaultOf(DataFile file, const std::string& path, CheckDepth depth,
                    Clock::time_point deadline, bool& locked) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) return "文件不存在";
    if (fs::is_directory(status)) return "这是一个文件夹，不是数据库文件";
    // A named pipe would hang the open; a device is no database either.
    if (!fs::is_regular_file(status)) return NotAFileReason();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK)
        return "无法打开：" +
               DatabaseFaultReason(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    sqlite3_busy_handler(db.get(), WaitUntilDeadline, &deadline);
    // One statement's answer: SQLITE_ROW, SQLITE_DONE or the error code.
    auto step = [&db](const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        int result = sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &statement, nullptr);
        if (result == SQLITE_OK) result = sqlite3_step(statement);
        sqlite3_finalize(statement);
        return result;
    };
    auto failure = [&db, &locked](const std::string& table, int result) {
        const int code = sqlite3_extended_errcode(db.get());
        locked = (result & 0xFF) == SQLITE_BUSY || (result & 0xFF) == SQLITE_LOCKED;
        return "无法读取数据表" + table + "：" +
               DatabaseFaultReason(code, sqlite3_errmsg(db.get()));
    };
    for (const std::string& table : TableNames(file)) {
        const int result = step("SELECT 1 FROM \"" + table + "\" LIMIT 1");
        if (result != SQLITE_ROW && result != SQLITE_DONE) return failure(table, result);
    }
    // The tables the program needs must have rows and values where they count.
    for (const RequiredTable& required : RequiredTables()) {
        if (required.file != file) continue;
        const std::string table(required.table);
        int result = step("SELECT 1 FROM \"" + table + "\" LIMIT 1");
        if (result == SQLITE_DONE) return "数据表" + table + "没有数据，文件不完整或已损坏";
        if (result != SQLITE_ROW) return failure(table, result);
        std::string_view columns = depth == CheckDepth::Full ? required.columns : "";
        while (!columns.empty()) {
            const size_t comma = columns.find(',');
            const std::string column(columns.substr(0, comma));
            columns =
                comma == std::string_view::npos ? std::string_view() : columns.substr(comma + 1);
            result =
                step("SELECT 1 FROM \"" + table + "\" WHERE \"" + column + "\" IS NULL LIMIT 1");
            if (result == SQLITE_ROW)
                return "数据表" + table + "的字段" + column + "有空值，文件不完整或已损坏";
            if (result != SQLITE_DONE) return failure(table, result);
        }
    }
    return {};
}

}  // namespace

std::optional<std::string> CheckDataFiles(const std::string& folder, CheckDepth depth) {
    std::string faults;
    bool all_locked = true;
    const Clock::time_point deadline = Clock::now() + kCheckBusyBudget;
    for (DataFile file : kAllDataFiles) {
        bool locked = false;
        const std::string path = folder + std::string(FileName(file));
        if (const std::string fault = FaultOf(file, path, depth, deadline, locked); !fault.empty()) {
            faults += path + "（" + fault + "）\n";
            all_locked = all_locked && locked;
        }
    }
    if (faults.empty()) return std::nullopt;
    // Files that are only locked are sound: a rebuild would not help.
    if (all_locked)
        return "以下数据库文件正被其他程序锁定，暂时无法读取，用到它们的功能将报错：\n" + faults +
               "请关闭占用这些文件的程序后再试。";
    return "以下数据库文件缺失或无法读取，用到它们的功能将报错：\n" + faults +
           "请在程序的源码目录运行 " + std::string(kRebuildCommand) + " 重新生成数据库。";
}

}  // namespace velmora::store
