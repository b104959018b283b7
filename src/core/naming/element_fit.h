#pragma once
// How a name body's elements fit its owner, said in a few words: whether the
// body holds the elements the owner's pillars lack, which favoured elements
// it carries, and any element it carries that overcomes a favoured one. The
// grid shows it as the tool tip of a row's elements, the name report as a
// line of its element part.

#include <string>
#include <string_view>

#include "naming/candidate_search.h"

namespace velmora::naming {

// `bodyElements` holds one element character per body character (金木水火土;
// anything else counts as unknown), as the grid's 主体五行 column has them.
// The result is one line such as
//   "补齐了八字所缺的水；含喜用五行木、水；带克制喜用的土"
// or "五行与八字无特别的补益或冲克" when nothing applies.
std::string DescribeElementFit(std::string_view bodyElements, const OwnerElements& owner);
// The same for a body holding the elements `held`: the line depends on them alone.
std::string DescribeElementFit(calendar::ElementSet held, const OwnerElements& owner);
// The elements named in `bodyElements`.
calendar::ElementSet HeldElements(std::string_view bodyElements);

}  // namespace velmora::naming
