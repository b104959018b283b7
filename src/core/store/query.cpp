/*
 * Runs SQL on one database connection, either the one a DataContext shares or a Database of the
 * query's own made from a path, and keeps one prepared statement per query between runs. Execute
 * copies each row into ResultRows cells, which Field reads by kind, while ReadRows hands each live
 * row to a callback as a StatementRow, and ReadBlob and ReadCell read a single cell through
 * SQLite's blob handles. Each run holds the Database's recursive lock and a RunWatch deadline.
 * Failures become DatabaseError with a message built from DatabaseFileText and
 * DatabaseFaultReason. Open fills rows_ for MoveTo and FieldAt; Close drops them.
 */
#include "store/query.h"

#include <strings.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>

#include "base/errors.h"
#include "base/text.h"
#include "store/connection.h"
#include "store/data_context.h"

namespace velmora::store {
namespace {

using Clock = std::chrono::steady_clock;

// Room of a closed result kept for the next run of its query.
constexpr size_t kKeptResultBytes = 64 * 1024;

// Holds the deadline by value inside RunWatch, so the pointer SQLite's progress handler receives
// stays valid for the whole run.
struct Deadline {
    Clock::time_point at;
};

// Called by SQLite every few thousand instructions; a non-zero answer
// interrupts the statement with SQLITE_INTERRUPT.
int CheckDeadline(void* context) {
    // Once the deadline has passed, SQLite stops the step with SQLITE_INTERRUPT, which
    // FinishStatement turns into the timeout error.
    return Clock::now() > static_cast<Deadline*>(context)->at ? 1 : 0;
}

}  // namespace

// The file's name as the user knows it, then its full path.
std::string DatabaseFileText(const std::string& path) {
    // With no '/', find_last_of gives npos and npos + 1 wraps to 0, so a bare name is kept whole;
    // "/data/KelBirth.db" gives "KelBirth.db".
    const std::string name = path.substr(path.find_last_of('/') + 1);
    return "数据库文件" + name + "（" + path + "）";
}

// What went wrong with a file, in the user's words; SQLite's own text follows
// in parentheses for whoever has to mend it.
std::string DatabaseFaultReason(int code, const std::string& detail) {
    const char* reason;
    // Only the primary code decides: masking with 0xFF maps extended codes such as
    // SQLITE_IOERR_SHORT_READ onto SQLITE_IOERR.
    switch (code & 0xFF) {
        case SQLITE_CANTOPEN:
            reason = "文件不存在或无法打开";
            break;
        case SQLITE_NOTADB:
            reason = "不是有效的数据库文件";
            break;
        case SQLITE_CORRUPT:
            reason = "文件已损坏、不完整或在读取时被改动";
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            reason = "文件正被其他程序锁定（忙），请稍后再试";
            break;
        case SQLITE_IOERR:
            reason = "读文件出错（文件可能在读取时被改动）";
            break;
        case SQLITE_READONLY:
            // A leftover journal of an interrupted write asks for a recovery
            // that a read-only connection cannot make.
            reason =
                "文件旁有未完成的改动日志（-journal 或 -wal "
                "文件），只读打开时无法恢复，请删除该日志或重新生成数据库";
            break;
        case SQLITE_PERM:
        case SQLITE_AUTH:
            reason = "没有读取权限";
            break;
        // Any other code, including the SQLITE_ERROR of a prepare that names an absent table or
        // column, is reported as a missing table or field.
        default:
            reason = "缺少所需的表或字段";
    }
    return std::string(reason) + "（" + detail + "）";
}

namespace {
// A short local name used by Query's own error messages; its text is the same as
// DatabaseFaultReason's.
std::string Reason(int code, const std::string& detail) {
    return DatabaseFaultReason(code, detail);
}
}  // namespace

std::string NotAFileReason() {
    return "不是普通文件（可能是命名管道、设备或套接字），不能作为数据库读取";
}

// An empty column means the table has no rows at all; otherwise the named column holds a NULL. The
// path goes into both the message and the error.
void ThrowIncompleteTable(const std::string& connection, std::string_view table,
                          std::string_view column) {
    const std::string what =
        column.empty() ? "数据表" + std::string(table) + "没有数据"
                       : "数据表" + std::string(table) + "的字段" + std::string(column) + "有空值";
    throw DatabaseError(DatabaseFileText(connection) + "读取失败：" + what + "，文件不完整或已损坏",
                        connection);
}

// Reuses the caller's query: Close and SetSql drop its results, its parameters and, if the SQL
// text differs, its statement, so the caller must set its own SQL again afterwards. The LIMIT 1
// means RowCount is 0 or 1.
void RequireRows(Query& query, std::string_view table) {
    query.Close();
    query.SetSql("SELECT 1 FROM \"" + std::string(table) + "\" LIMIT 1");
    query.Open();
    const bool empty = query.RowCount() == 0;
    query.Close();
    // The query is closed before throwing, so no result is left held.
    if (empty) ThrowIncompleteTable(query.Connection(), table);
}

// A Field without a cell reads as NULL, just as a stored NULL does.
bool Field::IsNull() const { return !cell_ || cell_->kind == Cell::Kind::Null; }

std::string Field::AsText() const {
    if (IsNull()) return {};
    switch (cell_->kind) {
        case Cell::Kind::Text:
            return std::string(Text());
        case Cell::Kind::Integer:
            return std::to_string(cell_->integer);
        default: {
            // Numbers print without trailing zeros, as a user would write them.
            std::string s = std::to_string(cell_->number);
            // std::to_string prints six decimals. For example, 2.5 becomes "2.500000" and is
            // trimmed to "2.5", while 3.0 becomes "3.000000", then "3.", then "3". Digits past the
            // sixth decimal are rounded away.
            s.erase(s.find_last_not_of('0') + 1);
            if (!s.empty() && s.back() == '.') s.pop_back();
            return s;
        }
    }
}

long long Field::AsInteger() const {
    if (IsNull()) return 0;
    switch (cell_->kind) {
        case Cell::Kind::Integer:
            return cell_->integer;
        case Cell::Kind::Number:
            return static_cast<long long>(cell_->number);
        default:
            // Text cells, and blobs, which Execute stores as text, go through ToInteger.
            return ToInteger(Text());
    }
}

double Field::AsNumber() const {
    if (IsNull()) return 0;
    if (cell_->kind == Cell::Kind::Integer) return static_cast<double>(cell_->integer);
    if (cell_->kind == Cell::Kind::Number) return cell_->number;
    // Surrounding whitespace is trimmed and the rest must parse completely: " 1.5 " gives 1.5,
    // while "1.5x" or an empty text throws ConversionError.
    const std::string text = Trim(Text());
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size())
        throw ConversionError("'" + text + "' is not a valid floating point value");
    return value;
}

DateValue Field::AsDate() const {
    if (IsNull()) return 0;
    if (cell_->kind == Cell::Kind::Number) return cell_->number;
    if (cell_->kind == Cell::Kind::Integer) return static_cast<double>(cell_->integer);
    const std::string text(Text());
    // Text longer than ten characters is read as a date with a time; shorter text is read as a
    // date alone.
    return text.size() > 10 ? ParseDateTime(text) : ParseDate(text);
}

void ResultRows::AddInteger(long long value) {
    Cell& cell = cells_.emplace_back();
    cell.kind = Cell::Kind::Integer;
    cell.integer = value;
}

void ResultRows::AddNumber(double value) {
    Cell& cell = cells_.emplace_back();
    cell.kind = Cell::Kind::Number;
    cell.number = value;
}

// All texts of a result share the single string texts_. Each cell keeps only an offset and a
// length, so appending never invalidates earlier cells and there is no allocation per text.
void ResultRows::AddText(std::string_view text) {
    Cell& cell = cells_.emplace_back();
    cell.kind = Cell::Kind::Text;
    cell.offset = texts_.size();
    texts_.append(text);
    cell.length = static_cast<unsigned>(texts_.size() - cell.offset);
}

Query::Query(int timeout_seconds) : timeout_seconds_(timeout_seconds) {}

Query::Query(std::string connection, int timeout_seconds)
    : connection_(std::move(connection)), timeout_seconds_(timeout_seconds) {}

// Takes the context's shared Database at construction; nothing is opened until the first run calls
// Handle.
Query::Query(DataContext& data, DataFile file, int timeout_seconds)
    : connection_(data.PathOf(file)),
      timeout_seconds_(timeout_seconds),
      context_(&data),
      database_(data.DatabaseOf(file)) {}

Query::~Query() { ReleaseConnection(); }

void Query::Bind(std::string connection) {
    // Returns early only for the same path when there is either no Database yet or one for that
    // path. Otherwise it drops the statement, the cell handle and the shared Database, and the
    // next run makes a private Database for the new path.
    if (connection == connection_ && (!database_ || database_->Path() == connection)) return;
    Close();
    ReleaseConnection();
    connection_ = std::move(connection);
    context_ = nullptr;
}

void Query::Bind(DataContext& data, DataFile file) {
    // context_ is updated even when the connection is unchanged. The same shared Database keeps
    // the prepared statement and the cell handle valid.
    std::shared_ptr<Database> database = data.DatabaseOf(file);
    context_ = &data;
    if (database == database_) return;
    Close();
    ReleaseConnection();
    connection_ = database->Path();
    database_ = std::move(database);
}

void Query::SetSql(std::string sql) {
    // Changed text finalizes the statement so that KeptStatement prepares the new one; identical
    // text keeps it. Parameters are always cleared, so bind after SetSql.
    if (sql != sql_) FinalizeStatement();
    sql_ = std::move(sql);
    params_.clear();
}

void Query::FinalizeStatement() {
    if (!statement_) return;
    // Finalizing touches the shared connection, so it takes the connection's lock like every other
    // use.
    std::lock_guard lock(database_->Lock());
    sqlite3_finalize(statement_);
    statement_ = nullptr;
}

sqlite3* Query::Handle() {
    // A query bound only to a path creates its private Database here, on first need.
    if (!database_) database_ = std::make_shared<Database>(connection_);
    db_ = database_->Handle();
    return db_;
}

// The message is taken from the connection before sqlite3_reset runs. Fail needs db_ set, so it is
// called only after Handle.
void Query::Fail(int code) {
    std::string message =
        DatabaseFileText(connection_) + "读取失败：" + Reason(code, sqlite3_errmsg(db_));
    if (statement_) sqlite3_reset(statement_);
    throw DatabaseError(message, connection_);
}

void Query::ReleaseConnection() {
    // The statement and the blob handle belong to the connection, so they are released before this
    // query's share of the Database is dropped.
    FinalizeStatement();
    if (cell_) {
        std::lock_guard lock(database_->Lock());
        CloseCellHandle();
    }
    database_.reset();
    db_ = nullptr;
}

void Query::Open() {
    Close();
    Execute(rows_, nullptr);
    // Rows are numbered from 1, and current_ = 1 is the first row.
    current_ = 1;
    open_ = true;
}

// Holds one row at a time: each row is added, handed to `row`, then cleared. open_ stays false and
// rows_ is untouched.
void Query::Scan(const std::function<void(const ResultRows& row)>& row) {
    Close();
    ResultRows rows;
    Execute(rows, [&row](ResultRows& rows) {
        row(rows);
        rows.ClearRows();
    });
}

sqlite3_stmt* Query::KeptStatement() {
    Handle();
    if (!statement_) {
        // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be reused many times. On
        // failure statement_ is reset to null, so the next run prepares it again, and Fail throws.
        if (sqlite3_prepare_v3(db_, sql_.c_str(), static_cast<int>(sql_.size()),
                               SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) != SQLITE_OK) {
            statement_ = nullptr;
            Fail(sqlite3_extended_errcode(db_));
        }
        // Column names are read once per prepare; Execute uses them to lay out the ResultRows.
        columns_.clear();
        for (int c = 0; c < sqlite3_column_count(statement_); ++c)
            columns_.emplace_back(sqlite3_column_name(statement_, c));
    }
    return statement_;
}

const std::vector<std::string>& Query::ResultColumns() const {
    static const std::vector<std::string> none;
    // After Close, the shared empty list is returned.
    return open_ ? rows_.Columns() : none;
}

// Watches a statement's run: SQLite asks every thousand steps whether the
// query's time is up. The watch ends with its scope, also when the run throws
// (a row handler of the caller's), so SQLite never asks a deadline that is gone.
class Query::RunWatch {
  public:
    RunWatch(sqlite3* db, int timeout_seconds)
        : db_(db), deadline_{Clock::now() + std::chrono::seconds(timeout_seconds)} {
        // SQLite calls the handler every 1000 virtual-machine steps. A connection has one progress
        // handler, so the destructor clears it.
        sqlite3_progress_handler(db_, 1000, CheckDeadline, &deadline_);
    }
    ~RunWatch() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    RunWatch(const RunWatch&) = delete;
    RunWatch& operator=(const RunWatch&) = delete;

  private:
    sqlite3* db_;
    Deadline deadline_;
};

void Query::StartStatement() {
    KeptStatement();
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    // params_[i] binds to SQLite parameter i + 1. SQLITE_TRANSIENT makes SQLite copy the text, so
    // params_ may change afterwards, and any other variant kind binds NULL.
    for (size_t i = 0; i < params_.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        const Param& p = params_[i];
        if (auto* n = std::get_if<long long>(&p))
            sqlite3_bind_int64(statement_, index, *n);
        else if (auto* d = std::get_if<double>(&p))
            sqlite3_bind_double(statement_, index, *d);
        else if (auto* s = std::get_if<std::string>(&p))
            sqlite3_bind_text(statement_, index, s->data(), static_cast<int>(s->size()),
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(statement_, index);
    }
}

void Query::FinishStatement(int rc) {
    // Here SQLITE_INTERRUPT comes from the RunWatch deadline.
    if (rc == SQLITE_INTERRUPT) {
        sqlite3_reset(statement_);
        throw DatabaseError(DatabaseFileText(connection_) + "查询超时（超过 " +
                                std::to_string(timeout_seconds_) + " 秒）",
                            connection_);
    }
    // Fail resets the statement itself. On success the reset here ends the run, so the next
    // StartStatement finds it idle.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) Fail(sqlite3_extended_errcode(db_));
    sqlite3_reset(statement_);
}

void Query::Execute(ResultRows& rows, const std::function<void(ResultRows& rows)>& afterRow) {
    if (!database_) database_ = std::make_shared<Database>(connection_);
    // The connection is shared; the whole run holds it.
    std::lock_guard lock(database_->Lock());
    StartStatement();

    const int columns = static_cast<int>(columns_.size());
    // The rows of the last run of the same statement leave their room behind.
    if (rows.Columns() == columns_)
        rows.ClearRows();
    else
        rows = ResultRows(columns_);

    // The watch starts after binding, so only stepping counts against timeout_seconds_.
    RunWatch watch(db_, timeout_seconds_);
    int rc;
    while ((rc = sqlite3_step(statement_)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement_, c)) {
                case SQLITE_INTEGER:
                    rows.AddInteger(sqlite3_column_int64(statement_, c));
                    break;
                case SQLITE_FLOAT:
                    rows.AddNumber(sqlite3_column_double(statement_, c));
                    break;
                case SQLITE_NULL:
                    rows.AddNull();
                    break;
                // A blob becomes a text cell, and Field reads it back through Text.
                case SQLITE_BLOB: {
                    // Read as it is stored: asking for text would copy it once more.
                    auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, c));
                    rows.AddText(std::string_view(
                        bytes, static_cast<size_t>(sqlite3_column_bytes(statement_, c))));
                    break;
                }
                default: {
                    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, c));
                    rows.AddText(std::string_view(
                        text, static_cast<size_t>(sqlite3_column_bytes(statement_, c))));
                }
            }
        }
        // afterRow sees the rows gathered so far; Scan's handler clears them after each row.
        if (afterRow) afterRow(rows);
    }
    FinishStatement(rc);
}

void Query::ReadRows(const std::function<bool(const StatementRow& row)>& row) {
    Close();
    if (!database_) database_ = std::make_shared<Database>(connection_);
    std::lock_guard lock(database_->Lock());
    StartStatement();
    int rc;
    try {
        RunWatch watch(db_, timeout_seconds_);
        // The loop stops at the end, on an error, or when `row` returns false. In that last case
        // rc is SQLITE_ROW, which FinishStatement accepts and resets. A StatementRow reads the
        // live statement and is valid only during the callback.
        while ((rc = sqlite3_step(statement_)) == SQLITE_ROW && row(StatementRow(statement_))) {
        }
    } catch (...) {
        // A throw from the callback resets the statement before the lock is released, so the
        // connection is not left mid-run.
        sqlite3_reset(statement_);
        throw;
    }
    FinishStatement(rc);
}

bool StatementRow::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

long long StatementRow::Integer(int column) const {
    // As Field::AsInteger: a stored text must be a whole number, never read as 0.
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
            return sqlite3_column_int64(statement_, column);
        case SQLITE_FLOAT:
            return static_cast<long long>(sqlite3_column_double(statement_, column));
        default:
            return ToInteger(Text(column));
    }
}

DateValue StatementRow::Date(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            // Integers and floats are both returned as a double.
            return sqlite3_column_double(statement_, column);
        default: {
            const std::string_view text = Text(column);
            return text.size() > 10 ? ParseDateTime(text) : ParseDate(text);
        }
    }
}

std::string_view StatementRow::Text(int column) const {
    // The text first, then its length, as SQLite asks; NULL has no text.
    const unsigned char* text = sqlite3_column_text(statement_, column);
    if (text == nullptr) return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<size_t>(sqlite3_column_bytes(statement_, column))};
}

std::string_view StatementRow::Blob(int column) const {
    const void* bytes = sqlite3_column_blob(statement_, column);
    if (bytes == nullptr) return {};
    return {static_cast<const char*>(bytes),
            static_cast<size_t>(sqlite3_column_bytes(statement_, column))};
}

bool Query::ReadBlob(const char* table, const char* column, long long rowid,
                     const std::function<void*(size_t size)>& into) {
    Close();
    if (!database_) database_ = std::make_shared<Database>(connection_);
    std::lock_guard lock(database_->Lock());
    Handle();
    sqlite3_blob* blob = nullptr;
    // Flags 0 open the blob read-only, in the main database.
    int rc = sqlite3_blob_open(db_, "main", table, column, rowid, 0, &blob);
    if (rc != SQLITE_OK) {
        // A missing row is reported as a plain error with this text.
        const bool noRow = std::string_view(sqlite3_errmsg(db_)).starts_with("no such rowid");
        // The handle is closed on failure too; sqlite3_blob_close accepts a null handle.
        sqlite3_blob_close(blob);
        if (noRow) return false;
        Fail(rc);
    }
    const int size = sqlite3_blob_bytes(blob);
    // `into` must return room for `size` bytes. It is called even for 0, and then nothing is read.
    void* target = into(static_cast<size_t>(size));
    rc = size > 0 ? sqlite3_blob_read(blob, target, size, 0) : SQLITE_OK;
    if (rc != SQLITE_OK) {
        sqlite3_blob_close(blob);
        Fail(rc);
    }
    sqlite3_blob_close(blob);
    return true;
}

void Query::CloseCellHandle() {
    sqlite3_blob_close(cell_);
    cell_ = nullptr;
    cellTable_.clear();
    cellColumn_.clear();
}

std::optional<std::string_view> Query::ReadCell(std::string_view table, std::string_view column,
                                                long long rowid) {
    Close();
    if (!database_) database_ = std::make_shared<Database>(connection_);
    std::lock_guard lock(database_->Lock());
    Handle();
    int rc;
    // The handle is kept between calls for the same table and column and moved to another row with
    // sqlite3_blob_reopen instead of being opened anew.
    if (cell_ && table == cellTable_ && column == cellColumn_) {
        rc = sqlite3_blob_reopen(cell_, rowid);
    } else {
        if (cell_) CloseCellHandle();
        cellTable_ = table;
        cellColumn_ = column;
        rc = sqlite3_blob_open(db_, "main", cellTable_.c_str(), cellColumn_.c_str(), rowid, 0,
                               &cell_);
    }
    if (rc != SQLITE_OK) {
        // A missing row leaves the handle unusable: it is closed, and the
        // next read opens a new one. SQLite reports the missing row as a
        // plain error with this text.
        const std::string detail = sqlite3_errmsg(db_);
        CloseCellHandle();
        if (detail.starts_with("no such rowid")) return std::nullopt;
        throw DatabaseError(DatabaseFileText(connection_) + "读取失败：" + Reason(rc, detail),
                            connection_);
    }
    // The bytes are copied into cellBytes_, so the returned view stays valid until the next
    // ReadCell on this query.
    cellBytes_.resize(static_cast<size_t>(sqlite3_blob_bytes(cell_)));
    rc = cellBytes_.empty()
             ? SQLITE_OK
             : sqlite3_blob_read(cell_, cellBytes_.data(), static_cast<int>(cellBytes_.size()), 0);
    if (rc != SQLITE_OK) {
        const std::string detail = sqlite3_errmsg(db_);
        CloseCellHandle();
        throw DatabaseError(DatabaseFileText(connection_) + "读取失败：" + Reason(rc, detail),
                            connection_);
    }
    return std::string_view(cellBytes_);
}

void Query::Close() {
    open_ = false;
    // A small result's room is kept for the next run; a large one is given back.
    if (rows_.BytesHeld() > kKeptResultBytes)
        rows_ = ResultRows();
    else
        rows_.ClearRows();
    current_ = 1;
}

void Query::MoveTo(int row) {
    // Valid rows run from 1 to RowCount inclusive.
    if (row < 1 || row > RowCount())
        throw DatabaseError("Row " + std::to_string(row) + " is out of range");
    current_ = row;
}

Field Query::FieldAt(int index) const {
    // Throws when the query is closed, past its last row, or when the index is outside 0 to
    // FieldCount() - 1.
    if (!open_ || AtEnd() || index < 0 || index >= FieldCount())
        throw DatabaseError("No field " + std::to_string(index) + " on the current row");
    return rows_.FieldAt(current_, index);
}

Field Query::FieldByName(std::string_view name) const {
    const std::vector<std::string>& columns = rows_.Columns();
    // Compares whole names without regard to case, lengths first so that a prefix never matches;
    // the first matching column wins.
    for (int c = 0; c < FieldCount(); ++c)
        if (columns[c].size() == name.size() &&
            strncasecmp(columns[c].c_str(), name.data(), name.size()) == 0)
            return FieldAt(c);
    throw DatabaseError("Field '" + std::string(name) + "' not found");
}

}  // namespace velmora::store
