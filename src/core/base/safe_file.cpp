#include "base/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace velmora {
namespace {

// The folder part of a path ("." when it has none) and the name part.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The mode a newly made file gets: what the user's umask leaves of 0666.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(done));
    }
    return true;
}

}  // namespace

std::string WriteFailureReason(int error_number) {
    switch (error_number) {
        case ENOSPC: return "磁盘已满";
        case EDQUOT: return "磁盘配额已用完";
        case EACCES:
        case EPERM: return "没有写入权限";
        case ENOENT:
        case ENOTDIR: return "文件夹不存在";
        case EROFS: return "磁盘只读，不能写入";
        case EISDIR: return "已有同名的文件夹";
        case EFBIG: return "文件超出系统允许的大小";
        case ENAMETOOLONG: return "文件名太长";
        case EIO: return "写入磁盘时出错";
        case EBUSY:
        case ETXTBSY: return "文件正被占用";
        default:
            return "无法写入（系统错误 " + std::to_string(error_number) + "：" +
                   std::strerror(error_number) + "）";
    }
}

bool ReplaceFile(const std::string& path, const TempFileWriter& write, std::string* reason) {
    auto fail = [reason](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    // A link is followed, so the file it points to is replaced, not the link.
    std::string target = path;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) return fail(WriteFailureReason(EISDIR));
    if (exists && !S_ISREG(old.st_mode)) return fail("不是普通文件，不能替换");

    std::string temp = FolderOf(target) + "/.velmora-save-XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return fail(WriteFailureReason(errno));
    temp = name.data();

    auto abandon = [&](std::string why) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(std::move(why));
    };
    if (::fchmod(fd, exists ? (old.st_mode & 07777) : NewFileMode()) != 0)
        return abandon(WriteFailureReason(errno));
    std::string why;
    errno = 0;
    if (!write(temp, fd, &why)) {
        const int error = errno;
        return abandon(!why.empty() ? why : WriteFailureReason(error != 0 ? error : EIO));
    }
    // The data must be on the disk before the name points to it; a full disk
    // on a delayed allocation shows up here at the latest.
    if (::fsync(fd) != 0) return abandon(WriteFailureReason(errno));
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return fail(WriteFailureReason(error));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return fail(WriteFailureReason(error));
    }
    // The rename itself is made lasting by syncing the folder; a folder that
    // cannot be synced leaves the file saved all the same.
    if (const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY); folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string* reason) {
    return ReplaceFile(
        path,
        [bytes](const std::string&, int fd, std::string*) { return WriteAll(fd, bytes); },
        reason);
}

}  // namespace velmora
