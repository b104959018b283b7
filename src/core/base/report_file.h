#pragma once
// Saving a report as a text file: UTF-8 with LF after every line, or GBK
// bytes with CR LF for Windows editors.

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// True when the text holds nothing but blanks and line breaks.
bool IsBlankReport(std::string_view text);

// The file name the save dialog writes to: the chosen name with ".txt"
// appended, unless it already ends in ".txt" (in any case of letters).
std::string SavedReportPath(std::string_view chosen_name);

// The name the save dialog proposes: the default name, or "*.txt" when that
// holds one of the characters * / < > ? \ |.
std::string ProposedSaveName(std::string_view default_name);

enum class ReportEncoding { Utf8, Gbk };

// The bytes of a saved report: UTF-8 lines each followed by LF, or GBK lines
// each followed by CR LF.
std::string ReportFileBytes(const std::vector<std::string>& lines, ReportEncoding encoding);

// Writes the lines in the encoding, replacing an existing file safely (see
// base/safe_file.h). Returns false when the file cannot be written, with the
// reason in Chinese in `reason` when one is given; a GBK file is refused,
// naming the character, when a line holds one GBK lacks.
bool WriteReportFile(const std::string& path, const std::vector<std::string>& lines,
                     std::string* reason = nullptr,
                     ReportEncoding encoding = ReportEncoding::Gbk);

}  // namespace velmora
