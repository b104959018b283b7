#include "store/connection.h"

#include <cstdlib>

#include "base/install_paths.h"

namespace velmora::store {

std::string_view FileName(DataFile file) {
    switch (file) {
        case DataFile::Vudazod:
            return "Vudazod.db";
        case DataFile::KelFile:
            return "KelFile.db";
        case DataFile::KelBirth:
            return "KelBirth.db";
        case DataFile::Dream:
            return "dream.db";
        case DataFile::Tgcode:
            return "Tgcode.db";
    }
    return {};
}

std::string DataFolder() {
    const char* chosen = std::getenv("VELMORA_DATA");
    if (chosen == nullptr || *chosen == '\0') return ResourceFolder("data");
    std::string path(chosen);
    if (path.back() != '/') path += '/';
    return path;
}

std::string BuildConnectionString(DataFile file) {
    return DataFolder() + std::string(FileName(file));
}

}  // namespace velmora::store
