#pragma once
// Replacing a file so that a failure cannot lose it: the new content goes to
// a temporary file in the same folder, is flushed and synced to the disk, and
// only then is renamed over the target. Until the rename the old file stays
// as it was; after a failure the temporary file is removed.

#include <functional>
#include <string>
#include <string_view>

namespace velmora {

// Why a write failed, in the user's words, from the system's error number:
// 磁盘已满, 没有写入权限, 文件夹不存在 and the like.
std::string WriteFailureReason(int error_number);

// Fills a temporary file through `write` and puts it in place of `path`.
// `write` gets the temporary file's path and an open descriptor of it; it
// either writes through the descriptor or opens the path itself (and then
// must not leave the file elsewhere). It returns false on failure, with the
// reason in its `reason` (left empty, errno gives the reason). The new file
// keeps the mode of the file it replaces. Returns false with the Chinese
// reason in `reason` when anything fails; the target is then unchanged.
using TempFileWriter = std::function<bool(const std::string& temp_path, int fd, std::string* reason)>;
bool ReplaceFile(const std::string& path, const TempFileWriter& write, std::string* reason);

// ReplaceFile with the given bytes as the whole content.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string* reason);

}  // namespace velmora
