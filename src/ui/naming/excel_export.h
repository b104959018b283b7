#pragma once
// Writes a table of texts as an .xlsx workbook (one sheet, first row bold).

#include <string>
#include <vector>

#include "store/user_store.h"

namespace velmora::naming {

// Rows of cells of the candidate grid, the first row the header. The cells of
// the number columns (kNumberColumns) that hold a whole number are written as
// numbers, every other cell as text. Returns false when the file cannot be
// written, with the reason in `reason` when one is given.
bool WriteGridWorkbook(const std::string& path, const std::vector<std::vector<std::string>>& rows,
                       std::string* reason = nullptr);

// The shortlist as a workbook: 企业名称, 主体, 总体评分 (a number), 主体五行,
// 收藏时检查, 法人, 备注, 收藏时间. The workbook is written beside the
// target under a temporary name and renamed over it only when complete, so
// a failed export leaves an older file whole. False (and the reason) on failure.
bool WriteShortlistWorkbook(const std::string& path, const std::vector<store::KeptName>& names,
                            std::string* reason = nullptr);

}  // namespace velmora::naming
