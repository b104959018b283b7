// velmora-cli dream [TEXT]
// Without TEXT: every category and its titles, "category TAB title", in tree
// order (a category without titles: "category TAB"). With TEXT: the
// interpretation of the dream titled TEXT, as the dream page shows it; else
// the titles that answer TEXT (its whole text, else its characters), best
// first, one a line; else a message and exit 1.

#include <ostream>

#include "base/text.h"
#include "cli/commands.h"
#include "store/data_context.h"
#include "tools/dream_book.h"

namespace velmora::cli {

int RunDream(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() > 1) return UsageError(err, "dream", "最多给出一个梦的标题或文字");
    store::Query categories(data, store::DataFile::Dream, store::Query::kDefaultTimeout);
    store::Query titles(data, store::DataFile::Dream, store::Query::kDefaultTimeout);
    const std::string text = args.empty() ? std::string() : Trim(args[0]);

    if (text.empty()) {
        for (const tools::DreamCategory& category : tools::LoadDreamTree(categories, titles)) {
            if (category.titles.empty()) out << category.name << "\t\n";
            for (const std::string& title : category.titles)
                out << category.name << '\t' << title << '\n';
        }
        return 0;
    }

    int badPairs = 0;
    if (auto interpretation = tools::FindDreamText(titles, text, [&badPairs] { ++badPairs; })) {
        StreamSink sink(out);
        tools::WriteDreamInterpretation(sink, interpretation);
        if (badPairs > 0) err << "这条解梦文字有 " << badPairs << " 处损坏的编码，已跳过\n";
        return 0;
    }
    const auto found = tools::TitlesMatching(tools::LoadDreamTree(categories, titles), text);
    if (found.empty()) {
        err << "没有找到与" << text << "有关的梦\n";
        return 1;
    }
    for (const std::string& title : found) out << title << '\n';
    return 0;
}

}  // namespace velmora::cli
