#pragma once
// Two ways to make writing fail in a test. A small tmpfs filled to the brim
// is a real full disk, but mounting needs root and may be refused (then the
// test is skipped, saying why). A file size limit (RLIMIT_FSIZE) makes every
// write past a few bytes fail with EFBIG for this process only, wherever the
// tests run.

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace velmora::testing {

// The bytes of a file, to compare before and after a failed write.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The names in a folder, sorted: a failed write leaves no stray file behind.
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Sets the process's file size limit for as long as it lives; SIGXFSZ is
// ignored meanwhile, so a write past the limit fails instead of ending the test.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        old_handler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    sighandler_t old_handler_ = SIG_DFL;
};

// A 64 KiB tmpfs on a fresh folder, unmounted and removed at the end. When
// mounting is refused, Mounted() is false and Refusal() says why.
class SmallDisk {
  public:
    SmallDisk() {
        char name[] = "/tmp/velmora-small-disk-XXXXXX";
        if (!mkdtemp(name)) {
            refusal_ = std::strerror(errno);
            return;
        }
        folder_ = name;
        if (mount("tmpfs", name, "tmpfs", 0, "size=64k") == 0)
            mounted_ = true;
        else
            refusal_ = std::string("mount tmpfs: ") + std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
        if (!folder_.empty()) rmdir(folder_.c_str());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Refusal() const { return refusal_; }
    std::filesystem::path Folder() const { return folder_; }

    // Writes a filler file until the disk takes no more.
    void Fill() const {
        std::FILE* filler = std::fopen((folder_ + "/filler").c_str(), "wb");
        if (!filler) return;
        const std::string block(1024, 'f');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }

  private:
    std::string folder_;
    bool mounted_ = false;
    std::string refusal_;
};

}  // namespace velmora::testing
