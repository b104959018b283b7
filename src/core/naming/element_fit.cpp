#include "naming/element_fit.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/text.h"

namespace velmora::naming {
namespace {

constexpr std::array<std::string_view, 5> kOrder = {"金", "木", "水", "火", "土"};

// The five elements that `wanted` says yes to, in 金木水火土 order, joined by "、".
template <typename Pred>
std::string Listed(Pred wanted) {
    std::string text;
    for (std::string_view e : kOrder)
        if (wanted(e)) text += (text.empty() ? "" : "、") + std::string(e);
    return text;
}

bool Contains(const std::vector<std::string>& list, std::string_view e) {
    return std::find(list.begin(), list.end(), e) != list.end();
}

}  // namespace

std::string DescribeElementFit(std::string_view bodyElements, const OwnerElements& owner) {
    const std::vector<std::string> chars = SplitChars(bodyElements);
    const auto held = [&](std::string_view e) {
        return std::find(chars.begin(), chars.end(), e) != chars.end();
    };
    const auto missing = [&](std::string_view e) {
        return owner.Missing.find(e) != std::string::npos;
    };
    std::vector<std::string> parts;
    if (const std::string got = Listed([&](auto e) { return missing(e) && held(e); }); !got.empty())
        parts.push_back("补齐了八字所缺的" + got);
    if (const std::string lacking = Listed([&](auto e) { return missing(e) && !held(e); });
        !lacking.empty())
        parts.push_back("未补八字所缺的" + lacking);
    if (const std::string liked =
            Listed([&](auto e) { return Contains(owner.Favourable, e) && held(e); });
        !liked.empty())
        parts.push_back("含喜用五行" + liked);
    else if (!owner.Favourable.empty())
        parts.push_back("不含喜用五行");
    // A missing element counts as a gain even where it overcomes a favoured one.
    if (const std::string against = Listed(
            [&](auto e) { return Contains(owner.Unfavourable, e) && held(e) && !missing(e); });
        !against.empty())
        parts.push_back("带克制喜用的" + against);
    if (parts.empty()) return "五行与八字无特别的补益或冲克";
    std::string line;
    for (const std::string& p : parts) line += (line.empty() ? "" : "；") + p;
    return line;
}

}  // namespace velmora::naming
