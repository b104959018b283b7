// velmora-cli strokes TEXT... : per text its stroke count and traditional form.
// A text with a character the dictionary has no count for gets a message
// naming those characters instead.

#include <memory>
#include <ostream>

#include "cli/commands.h"
#include "numerology/strokes.h"
#include "store/data_context.h"

namespace velmora::cli {

int RunStrokes(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err) {
    const numerology::Dictionary* words = nullptr;  // read with the first text
    return AnswerEach(
        args, "strokes", "文字", out, err,
        [&](const std::string& text, std::ostream& line) -> std::optional<std::string> {
            if (!words) words = &numerology::Dictionary::Of(data);
            const std::vector<std::string> missing = words->CharactersWithoutStrokes(text);
            if (!missing.empty()) {
                std::string message = "“" + text + "”中的";
                for (const std::string& c : missing) message += "“" + c + "”";
                return message + "没有笔画数";
            }
            line << text << '\t' << words->StrokeCount(text) << '\t' << words->TraditionalForm(text)
                 << '\n';
            return std::nullopt;
        });
}

}  // namespace velmora::cli
