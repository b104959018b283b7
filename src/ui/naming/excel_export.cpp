#include "naming/excel_export.h"

#include <dlfcn.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <type_traits>
#include <variant>

#include "base/safe_file.h"
#include "base/text.h"
#include "naming/candidate_grid.h"
#include "naming/shortlist.h"

namespace velmora::naming {
namespace {

// The Excel library is opened on the first export, not with the program: it
// brings a cryptography library whose loading every start would pay for.
struct Xlsx {
    decltype(&workbook_new) NewWorkbook;
    decltype(&workbook_add_worksheet) AddWorksheet;
    decltype(&workbook_add_format) AddFormat;
    decltype(&format_set_bold) SetBold;
    decltype(&workbook_close) CloseWorkbook;
    decltype(&worksheet_write_number) WriteNumber;
    decltype(&worksheet_write_string) WriteString;
    decltype(&worksheet_set_column) SetColumn;
};

constexpr const char* kXlsxLibrary = "libxlsxwriter.so." LXW_SOVERSION;

// The library's functions, or the reason it could not be opened; looked up
// once a process.
const std::variant<Xlsx, std::string>& XlsxLibrary() {
    static const std::variant<Xlsx, std::string> library = []() -> std::variant<Xlsx, std::string> {
        void* handle = dlopen(kXlsxLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!handle) return "无法载入 Excel 写入库" + std::string(kXlsxLibrary) + "：" + dlerror();
        std::string missing;
        auto find = [handle, &missing](auto& function, const char* name) {
            function =
                reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            if (!function) missing += std::string(missing.empty() ? "" : "、") + name;
        };
        Xlsx xlsx{};
        find(xlsx.NewWorkbook, "workbook_new");
        find(xlsx.AddWorksheet, "workbook_add_worksheet");
        find(xlsx.AddFormat, "workbook_add_format");
        find(xlsx.SetBold, "format_set_bold");
        find(xlsx.CloseWorkbook, "workbook_close");
        find(xlsx.WriteNumber, "worksheet_write_number");
        find(xlsx.WriteString, "worksheet_write_string");
        find(xlsx.SetColumn, "worksheet_set_column");
        if (!missing.empty())
            return "Excel 写入库" + std::string(kXlsxLibrary) + "缺少函数：" + missing;
        return xlsx;
    }();
    return library;
}

// The library's error in the user's words; the system's error number, when
// the library left one, says more than the library's own code.
std::string WorkbookFailure(lxw_error error, int error_number) {
    if (error_number != 0) return WriteFailureReason(error_number);
    switch (error) {
        case LXW_ERROR_MEMORY_MALLOC_FAILED: return "内存不足";
        case LXW_ERROR_CREATING_XLSX_FILE: return "无法创建文件";
        case LXW_ERROR_CREATING_TMPFILE: return "无法创建临时文件";
        default: return "写入 Excel 工作簿时出错（错误 " + std::to_string(int(error)) + "）";
    }
}

// Writes a workbook of one sheet named `sheetName` at `path` (the temporary
// file of a safe save): `fill` writes the cells, given the sheet and a bold
// format for headers, and returns the first error. The workbook is closed
// (written and freed) in every case; false with the reason when anything
// failed.
bool WriteOneSheetWorkbook(
    const std::string& path, const char* sheetName,
    const std::function<lxw_error(const Xlsx&, lxw_worksheet*, lxw_format*)>& fill,
    std::string* reason) {
    const auto& library = XlsxLibrary();
    if (const auto* failure = std::get_if<std::string>(&library)) {
        if (reason) *reason = *failure;
        return false;
    }
    const Xlsx& xlsx = std::get<Xlsx>(library);
    errno = 0;
    lxw_workbook* workbook = xlsx.NewWorkbook(path.c_str());
    if (!workbook) {
        if (reason) *reason = WorkbookFailure(LXW_ERROR_MEMORY_MALLOC_FAILED, errno);
        return false;
    }
    lxw_worksheet* sheet = xlsx.AddWorksheet(workbook, sheetName);
    lxw_format* bold = xlsx.AddFormat(workbook);
    if (bold) xlsx.SetBold(bold);
    lxw_error error = sheet && bold ? fill(xlsx, sheet, bold) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    // workbook_close writes the file and frees the workbook in every case.
    errno = 0;
    const lxw_error closed = xlsx.CloseWorkbook(workbook);
    const int error_number = errno;
    if (error == LXW_NO_ERROR) error = closed;
    if (error != LXW_NO_ERROR && reason) *reason = WorkbookFailure(error, error_number);
    return error == LXW_NO_ERROR;
}

// The candidate grid's rows, the first one the header.
lxw_error FillGridSheet(const Xlsx& xlsx, lxw_worksheet* sheet, lxw_format* bold,
                        const std::vector<std::vector<std::string>>& rows) {
    lxw_error error = LXW_NO_ERROR;
    for (size_t r = 0; error == LXW_NO_ERROR && r < rows.size(); ++r) {
        for (size_t c = 0; error == LXW_NO_ERROR && c < rows[r].size(); ++c) {
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            // Numbers go in as numbers, so that a spreadsheet sorts and sums them.
            const auto number = r > 0 && c < kNumberColumns.size() && kNumberColumns[c]
                                    ? ParseInteger(rows[r][c])
                                    : std::nullopt;
            error = number
                        ? xlsx.WriteNumber(sheet, row, col, static_cast<double>(*number), nullptr)
                        : xlsx.WriteString(sheet, row, col, rows[r][c].c_str(),
                                           r == 0 ? bold : nullptr);
        }
    }
    if (error == LXW_NO_ERROR) xlsx.SetColumn(sheet, 1, 2, 24, nullptr);
    return error;
}

// The kept names under a header of their own.
lxw_error FillShortlistSheet(const Xlsx& xlsx, lxw_worksheet* sheet, lxw_format* bold,
                             const std::vector<store::KeptName>& names) {
    lxw_error error = LXW_NO_ERROR;
    constexpr const char* kHeader[] = {"企业名称",   "主体", "总体评分", "主体五行",
                                       "收藏时检查", "法人", "备注",     "收藏时间"};
    for (lxw_col_t c = 0; error == LXW_NO_ERROR && c < std::size(kHeader); ++c)
        error = xlsx.WriteString(sheet, 0, c, kHeader[c], bold);
    for (size_t r = 0; error == LXW_NO_ERROR && r < names.size(); ++r) {
        const store::KeptName& k = names[r];
        const auto row = static_cast<lxw_row_t>(r + 1);
        const std::string elements = [&] {
            const std::string key = "五行";
            const size_t at = k.Findings.rfind(key);
            return at == std::string::npos ? std::string() : k.Findings.substr(at + key.size());
        }();
        const std::string texts[] = {
            k.Prefix + k.Body + k.Suffix, k.Body, "",       elements, k.Findings,
            OwnerText(k.Owner),           k.Note, k.AddedAt};
        for (lxw_col_t c = 0; error == LXW_NO_ERROR && c < std::size(texts); ++c)
            error = c == 2 ? xlsx.WriteNumber(sheet, row, c, k.Score, nullptr)
                           : xlsx.WriteString(sheet, row, c, texts[c].c_str(), nullptr);
    }
    if (error == LXW_NO_ERROR) {
        xlsx.SetColumn(sheet, 0, 0, 30, nullptr);
        xlsx.SetColumn(sheet, 4, 5, 36, nullptr);
    }
    return error;
}

}  // namespace

bool WriteGridWorkbook(const std::string& path, const std::vector<std::vector<std::string>>& rows,
                       std::string* reason) {
    // The workbook is written under a temporary name beside the target and
    // renamed over it once complete, so a failure leaves an old file whole.
    return ReplaceFile(
        path,
        [&rows](const std::string& temp, int, std::string* why) {
            return WriteOneSheetWorkbook(
                temp, "起名结果",
                [&rows](const Xlsx& xlsx, lxw_worksheet* sheet, lxw_format* bold) {
                    return FillGridSheet(xlsx, sheet, bold, rows);
                },
                why);
        },
        reason);
}

bool WriteShortlistWorkbook(const std::string& path, const std::vector<store::KeptName>& names,
                            std::string* reason) {
    return ReplaceFile(
        path,
        [&names](const std::string& temp, int, std::string* why) {
            return WriteOneSheetWorkbook(
                temp, "候选名单",
                [&names](const Xlsx& xlsx, lxw_worksheet* sheet, lxw_format* bold) {
                    return FillShortlistSheet(xlsx, sheet, bold, names);
                },
                why);
        },
        reason);
}

}  // namespace velmora::naming
