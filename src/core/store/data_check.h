#pragma once
// The start-up look at the five database files: each must exist, open as a
// SQLite database and hold the tables of the catalogue. Without them the
// pages would start blank and fail one by one, so the program says once
// which files are wrong and how to rebuild them.

#include <optional>
#include <string>
#include <string_view>

namespace velmora::store {

// The build command that recreates the databases (as in the README).
inline constexpr std::string_view kRebuildCommand = "scripts/setup.sh && scripts/build.sh";

// How far the check reads. Quick: each file opens, holds its tables, and the
// tables the program needs have rows; a few pages a file. Full: also no
// NULL in the columns that must have values, which scans whole tables (tens
// of milliseconds for the almanac's file).
enum class CheckDepth { Quick, Full };

// nullopt when every file of `folder` (ending with '/') is readable;
// otherwise one Chinese message naming each bad file (full path) with its
// fault, then the rebuild command. The check opens each file on a connection
// of its own that waits only briefly for a lock.
std::optional<std::string> CheckDataFiles(const std::string& folder,
                                          CheckDepth depth = CheckDepth::Full);

}  // namespace velmora::store
