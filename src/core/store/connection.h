#pragma once
// Which database file a query reads, and where the files are found.

#include <string>
#include <string_view>

namespace velmora::store {

enum class DataFile { Vudazod, KelFile, KelBirth, Dream, Tgcode };

inline constexpr DataFile kAllDataFiles[] = {DataFile::Vudazod, DataFile::KelFile,
                                             DataFile::KelBirth, DataFile::Dream, DataFile::Tgcode};

// "Vudazod.db", "KelFile.db", "KelBirth.db", "dream.db", "Tgcode.db".
std::string_view FileName(DataFile file);

// The folder that holds the databases, ending with '/': the environment
// variable VELMORA_DATA when it is set and not empty, else "data/" beside the
// running executable, else share/velmora/data of an installed program. The
// programs open their DataContext on it.
std::string DataFolder();

// How long a connection waits for a lock another process holds on its file
// before the read fails.
inline constexpr int kBusyTimeoutMs = 2000;

// The full path of the file in DataFolder(), for a query that reads that one
// file on a connection of its own (tests, benchmarks).
std::string BuildConnectionString(DataFile file);

}  // namespace velmora::store
