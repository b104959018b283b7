#pragma once
// The shortlist's engine side: a candidate kept with its owner, the score and
// findings of the moment, and text files of names read for the list.

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "calendar/lunar_calendar.h"
#include "store/query.h"
#include "store/user_store.h"

namespace velmora::naming {

store::OwnerRecord OwnerRecordOf(const calendar::BirthInput& owner);
calendar::BirthInput BirthInputOf(const store::OwnerRecord& owner);

// "王大明 男 1980-5-17 巳 10:30" (农历 marked): the owner in one line for a list.
std::string OwnerText(const store::OwnerRecord& owner);

// The entry a kept name gets: parts trimmed, score and findings computed now.
store::KeptName MakeKeptName(store::Query& strokes, const std::string& prefix,
                             const std::string& body, const std::string& suffix,
                             const calendar::BirthInput& owner);

// Keeps the name when it is not kept yet for this owner, removes it when it
// is. Returns whether it is kept afterwards.
bool ToggleKept(store::UserStore& store, store::Query& strokes, const std::string& prefix,
                const std::string& body, const std::string& suffix,
                const calendar::BirthInput& owner);

// A text of names: one body per line, blank lines and '#' comments skipped.
// Each other line is handed on as soon as it is read, with its number and,
// for a line that is no usable body, the reason.
struct NameListLine {
    size_t LineNumber = 0;
    std::string Text;     // trimmed; broken UTF-8 bytes shown as U+FFFD
    std::string Problem;  // empty for a usable body
};
void ForEachNameLine(std::istream& in, store::Query& strokes,
                     const std::function<void(const NameListLine&)>& line);

// Kept names side by side: one row per point of comparison, one cell per
// name. Numerology of body, suffix and full name, the body's elements against
// each name's owner, and the findings noted when the name was kept. An owner
// whose birth data does not convert gets a cell that says so.
struct ComparisonRow {
    std::string Label;
    std::vector<std::string> Cells;
};
std::vector<ComparisonRow> CompareKeptNames(store::Query& strokes,
                                            const std::vector<store::KeptName>& names,
                                            int nowYear);

}  // namespace velmora::naming
