/*
 * Reads a body's element characters into an element set and puts into words how that set meets the
 * owner's elements. HeldElements does the reading, the text overload of DescribeElementFit passes
 * its set on, and the set overload builds the line from set intersections alone. The parts come in
 * a fixed order (missing supplied, missing still lacking, favourable held or none, overcoming
 * held) and are joined with "；".
 */
#include "naming/element_fit.h"

#include <vector>

#include "base/text.h"
#include "calendar/stem_branch.h"

namespace velmora::naming {
namespace {

using calendar::ElementSet;

// The elements of a set in 金木水火土 order, joined by "、".
std::string Listed(ElementSet elements) {
    std::string text;
    for (calendar::Element e : elements)
        text += (text.empty() ? "" : "、") + std::string(calendar::Name(e));
    return text;
}

}  // namespace

ElementSet HeldElements(std::string_view bodyElements) {
    ElementSet held;
    // Steps one whole character at a time; characters naming no element are skipped and repeats
    // add nothing, so "水?水" holds only 水.
    for (size_t at = 0; at < bodyElements.size();) {
        const size_t bytes = CharBytesAt(bodyElements, at);
        if (const auto e = calendar::ElementNamed(bodyElements.substr(at, bytes))) held.Insert(*e);
        at += bytes;
    }
    return held;
}

std::string DescribeElementFit(std::string_view bodyElements, const OwnerElements& owner) {
    return DescribeElementFit(HeldElements(bodyElements), owner);
}

std::string DescribeElementFit(ElementSet held, const OwnerElements& owner) {
    std::vector<std::string> parts;
    if (const ElementSet got = owner.Missing & held; !got.Empty())
        parts.push_back("补齐了八字所缺的" + Listed(got));
    if (const ElementSet lacking = owner.Missing & held.Complement(); !lacking.Empty())
        parts.push_back("未补八字所缺的" + Listed(lacking));
    if (const ElementSet liked = owner.Favourable & held; !liked.Empty())
        parts.push_back("含喜用五行" + Listed(liked));
    else if (!owner.Favourable.Empty())
        parts.push_back("不含喜用五行");
    // A missing element counts as a gain even where it overcomes a favoured one.
    if (const ElementSet against = owner.Unfavourable & held & owner.Missing.Complement();
        !against.Empty())
        parts.push_back("带克制喜用的" + Listed(against));
    if (parts.empty()) return "五行与八字无特别的补益或冲克";
    std::string line;
    for (const std::string& p : parts) line += (line.empty() ? "" : "；") + p;
    return line;
}

}  // namespace velmora::naming
