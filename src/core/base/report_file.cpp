#include "base/report_file.h"

#include <cctype>

#include "base/gbk.h"
#include "base/safe_file.h"
#include "base/text.h"

namespace velmora {

bool IsBlankReport(std::string_view text) { return Trim(text).empty(); }

std::string SavedReportPath(std::string_view chosen_name) {
    std::string path(chosen_name);
    const bool has_txt = path.size() >= 4 && (path[path.size() - 4] == '.') &&
                         std::tolower(static_cast<unsigned char>(path[path.size() - 3])) == 't' &&
                         std::tolower(static_cast<unsigned char>(path[path.size() - 2])) == 'x' &&
                         std::tolower(static_cast<unsigned char>(path[path.size() - 1])) == 't';
    return has_txt ? path : path + ".txt";
}

std::string ProposedSaveName(std::string_view default_name) {
    std::string name = Trim(default_name);
    if (name.find_first_of("*/<>?\\|") != std::string::npos) return "*.txt";
    return name;
}

std::string ReportFileBytes(const std::vector<std::string>& lines, ReportEncoding encoding) {
    std::string bytes;
    for (const auto& line : lines) {
        if (encoding == ReportEncoding::Gbk) {
            bytes += gbk::Encode(line);
            bytes += "\r\n";
        } else {
            bytes += line;
            bytes += '\n';
        }
    }
    return bytes;
}

bool WriteReportFile(const std::string& path, const std::vector<std::string>& lines,
                     std::string* reason, ReportEncoding encoding) {
    if (encoding == ReportEncoding::Gbk) {
        for (const auto& line : lines) {
            if (const std::string lacking = gbk::FirstUnencodable(line); !lacking.empty()) {
                if (reason)
                    *reason = "GBK 编码不能保存字符“" + lacking + "”，请改存为 UTF-8 文本文件";
                return false;
            }
        }
    }
    return ReplaceFileContents(path, ReportFileBytes(lines, encoding), reason);
}

}  // namespace velmora
