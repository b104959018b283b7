#pragma once
// A query object: one SQL text bound to one database file, opened read-only.
// Opening fetches the whole result into memory; rows are numbered from 1 and
// any row can be made current. Every value from the user or the data is a
// bound parameter, never spliced into the SQL text. A query made from a
// DataContext runs on the context's one connection to its file and keeps its
// prepared statement there; a query bound to a path has a connection of its
// own (the start-up check, tests that read a file directly).

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/dates.h"

namespace velmora::store {

class Database;
class DataContext;
enum class DataFile;

// A bound parameter: NULL, integer, number or text.
using Param = std::variant<std::monostate, long long, double, std::string>;

// One stored value of a fetched row. Texts live in the query's text buffer,
// so a large result costs two growing arrays instead of one allocation a cell.
struct Cell {
    enum class Kind : unsigned char { Null, Integer, Number, Text };
    Kind kind = Kind::Null;
    unsigned length = 0;  // bytes of a text
    union {
        long long integer = 0;
        double number;
        size_t offset;  // start of a text in the buffer
    };
};

// One cell of a fetched row, valid while its query stays open.
class Field {
  public:
    Field() = default;
    Field(const Cell* cell, const char* texts) : cell_(cell), texts_(texts) {}

    bool IsNull() const;
    std::string AsText() const;   // NULL -> ""
    long long AsInteger() const;  // NULL -> 0; text that is no integer -> ConversionError
    double AsNumber() const;      // NULL -> 0; text that is no number -> ConversionError
    DateValue AsDate() const;     // ISO "yyyy-MM-dd[ HH:mm:ss]" text -> date value
    // The stored bytes of a text or BLOB, without a copy; empty for other kinds.
    std::string_view Text() const {
        return cell_ && cell_->kind == Cell::Kind::Text
                   ? std::string_view(texts_ + cell_->offset, cell_->length)
                   : std::string_view();
    }

  private:
    const Cell* cell_ = nullptr;
    const char* texts_ = nullptr;
};

// The rows of a result, row after row, as Query fetches them.
class ResultRows {
  public:
    ResultRows() = default;
    explicit ResultRows(std::vector<std::string> columns) : columns_(std::move(columns)) {}

    const std::vector<std::string>& Columns() const { return columns_; }
    int RowCount() const {
        return columns_.empty() ? 0 : static_cast<int>(cells_.size() / columns_.size());
    }
    // The next cell of the row being filled; a row is complete after one
    // cell per column.
    void AddNull() { cells_.emplace_back(); }
    void AddInteger(long long value);
    void AddNumber(double value);
    void AddText(std::string_view text);

    // Bytes the rows' cells and texts hold, in use or kept.
    size_t BytesHeld() const { return cells_.capacity() * sizeof(Cell) + texts_.capacity(); }
    // Drops the rows, keeps the columns and the room the rows took.
    void ClearRows() {
        cells_.clear();
        texts_.clear();
    }

    Field FieldAt(int row, int column) const {
        return Field(&cells_[static_cast<size_t>(row - 1) * columns_.size() + column],
                     texts_.data());
    }

  private:
    std::vector<std::string> columns_;
    std::vector<Cell> cells_;
    std::string texts_;
};

// The current row of a statement being run, read straight from SQLite
// without a copy: valid only inside the call it is handed to.
class StatementRow {
  public:
    explicit StatementRow(sqlite3_stmt* statement) : statement_(statement) {}
    bool IsNull(int column) const;
    // The value as a whole number, as Field::AsInteger reads it (NULL -> 0; a
    // text that is no whole number raises ConversionError).
    long long Integer(int column) const;
    // The value as a date, as Field::AsDate reads it (NULL -> 0).
    DateValue Date(int column) const;
    // The value as text: the stored bytes of a text or BLOB, a number as
    // SQLite writes it; empty for NULL.
    std::string_view Text(int column) const;
    // The stored bytes of a BLOB (or text), as they are: no copy is made to
    // end them with a zero byte. Empty for NULL.
    std::string_view Blob(int column) const;

  private:
    sqlite3_stmt* statement_;
};

class Query {
  public:
    // Default command time-outs of the program's query objects.
    static constexpr int kSearchTimeout = 120;
    static constexpr int kLookupTimeout = 60;
    static constexpr int kDefaultTimeout = 30;

    explicit Query(int timeout_seconds = kDefaultTimeout);
    Query(std::string connection, int timeout_seconds);
    Query(DataContext& data, DataFile file, int timeout_seconds);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Binding never fails; a missing file is reported when the query opens.
    void Bind(std::string connection);
    // Binds to the context's connection to `file`.
    void Bind(DataContext& data, DataFile file);
    const std::string& Connection() const { return connection_; }
    // The data context the query was bound to, or null for a query bound to a
    // path. The context must still live when this is used (its owner declares
    // it before the queries bound to it).
    DataContext* Context() const { return context_; }

    // Replacing the SQL text clears the parameters.
    void SetSql(std::string sql);
    const std::string& Sql() const { return sql_; }
    void SetParams(std::vector<Param> params) { params_ = std::move(params); }
    void AddParam(Param param) { params_.push_back(std::move(param)); }

    int TimeoutSeconds() const { return timeout_seconds_; }
    void SetTimeoutSeconds(int seconds) { timeout_seconds_ = seconds; }

    // Runs the SQL and fetches every row; raises DatabaseError on failure
    // (no file, bad SQL, time-out). An open query is closed first.
    void Open();
    // Runs the SQL like Open but hands each row to `row` (as row 1 of its
    // argument) instead of keeping it: for large reads the caller turns into a
    // structure of its own. The query is closed afterwards.
    void Scan(const std::function<void(const ResultRows& row)>& row);
    // Runs the SQL like Open but hands its rows one by one to `row` straight
    // from the kept statement, keeping nothing, until `row` returns false or
    // the rows end: for look-ups run again and again (the almanac of each day
    // of a batch). The query is closed afterwards.
    void ReadRows(const std::function<bool(const StatementRow& row)>& row);
    // Reads one BLOB cell, named by table, column and rowid, straight into
    // memory of the caller's: `into` gets the cell's size and returns where
    // its bytes go. False when there is no such row. Raises DatabaseError.
    bool ReadBlob(const char* table, const char* column, long long rowid,
                  const std::function<void*(size_t size)>& into);
    // Reads one cell, named by table, column and rowid: its stored bytes, in
    // a buffer of the query's that the next read reuses (valid until then).
    // The cell's handle stays open on its table and column, and the next read
    // of the same table and column moves it to the new row: a look-up by rowid
    // asked again and again costs one descent of the table's tree, no
    // statement run and no allocation. nullopt when there is no such row.
    // Raises DatabaseError.
    std::optional<std::string_view> ReadCell(std::string_view table, std::string_view column,
                                             long long rowid);
    // Drops the result; closing a closed query does nothing.
    void Close();
    bool IsOpen() const { return open_; }

    int RowCount() const { return rows_.RowCount(); }
    // 1-based current row; RowCount() + 1 once Next() has passed the last row.
    int CurrentRow() const { return current_; }
    void MoveTo(int row);
    void First() { current_ = 1; }
    void Next() { ++current_; }
    bool AtEnd() const { return current_ > RowCount(); }

    int FieldCount() const { return open_ ? static_cast<int>(rows_.Columns().size()) : 0; }
    const std::string& FieldName(int index) const { return ResultColumns().at(index); }
    // Fields of the current row; by name (case-insensitive) or by position from 0.
    Field FieldAt(int index) const;
    Field FieldByName(std::string_view name) const;

  private:
    // The open connection (its lock held by the caller).
    sqlite3* Handle();
    // Raises the DatabaseError of a failed SQLite call on the connection.
    [[noreturn]] void Fail(int code);
    class RunWatch;
    // Prepares the SQL (once) and binds the parameters; call with the lock held.
    void StartStatement();
    // Resets the statement after its last step `rc`; raises the time-out or the
    // failure it reports.
    void FinishStatement(int rc);
    // Runs the SQL into `rows` (emptied first), calling `afterRow` (when set)
    // after each row.
    void Execute(ResultRows& rows, const std::function<void(ResultRows& rows)>& afterRow);
    // The kept statement of the SQL text, prepared on first use.
    sqlite3_stmt* KeptStatement();
    const std::vector<std::string>& ResultColumns() const;
    // Drops the kept statement; the connection stays open for its other users.
    void FinalizeStatement();
    // Closes the kept cell handle of ReadCell; call with the lock held.
    void CloseCellHandle();
    void ReleaseConnection();

    std::string connection_;
    std::string sql_;
    std::vector<Param> params_;
    int timeout_seconds_;

    DataContext* context_ = nullptr;      // set when bound to a context
    std::shared_ptr<Database> database_;  // the context's, or one of the query's own
    sqlite3* db_ = nullptr;               // database_'s handle once the query has used it
    sqlite3_stmt* statement_ = nullptr;   // kept prepared while the SQL text stays the same
    std::vector<std::string> columns_;    // the kept statement's result columns
    sqlite3_blob* cell_ = nullptr;        // ReadCell's handle, kept on one table and column
    std::string cellTable_, cellColumn_;  // where cell_ is open
    std::string cellBytes_;               // the bytes ReadCell read last
    bool open_ = false;
    ResultRows rows_;
    int current_ = 1;
};

// For a look-up that found nothing: raises the DatabaseError of a damaged
// file when `table` of the database `query` is bound to has no rows at all,
// so an emptied table is told from a missing row (which is data). Runs on
// the query's connection; the query is left closed.
void RequireRows(Query& query, std::string_view table);

// "数据库文件NAME（PATH）": a file as the messages name it.
std::string DatabaseFileText(const std::string& path);

// The DatabaseError of a table that is empty or holds no value where one is
// needed (`column` empty: no rows at all).
[[noreturn]] void ThrowIncompleteTable(const std::string& connection, std::string_view table,
                                       std::string_view column = {});

// Why a named pipe, device or socket in place of a database is not read.
std::string NotAFileReason();

// The Chinese reason for a failed SQLite call (code, SQLite's own detail).
std::string DatabaseFaultReason(int code, const std::string& detail);

}  // namespace velmora::store
