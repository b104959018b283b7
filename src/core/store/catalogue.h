#pragma once
// Every table and column the program reads, as SQLite DDL with the indexes
// its lookups need. The data builder creates the databases from it.

#include <span>
#include <string_view>

#include "store/connection.h"

namespace velmora::store {

std::string_view SchemaSql(DataFile file);

// A table the program cannot work without: it must have rows, and the listed
// columns (comma-separated, may be empty) must hold a value in every row.
struct RequiredTable {
    DataFile file;
    std::string_view table;
    std::string_view columns;
};

// Every required table of every file, in file order.
std::span<const RequiredTable> RequiredTables();

}  // namespace velmora::store
