// velmora-cli phone|qq|number NUMBER : the number test of each window, as
// number, state, luck word and reading, TAB-separated, exactly as the window's
// four result lines show them. An empty number gives the window's message;
// a text that is not all digits, or longer than the window's edit holds (a
// mobile number: other than 11 digits), a message naming it (exit 2).

#include <ostream>

#include "base/text.h"
#include "cli/commands.h"
#include "tools/number_tests.h"

namespace velmora::cli {
namespace {

int RunTest(store::DataContext& data, tools::NumberTest test, std::string_view name,
            const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) return UsageError(err, name, "须给出一个号码");
    const std::string number = Trim(args[0]);
    if (number.empty()) {
        err << tools::EmptyNumberMessage(test) << '\n';
        return 2;
    }
    const bool mobile = test == tools::NumberTest::Mobile;
    const std::string_view field = mobile                          ? "手机号码"
                                   : test == tools::NumberTest::QQ ? "QQ号码"
                                                                   : "号码";
    if (!tools::IsDigitText(number)) {
        err << FieldText(field, number) << "只能由数字0至9组成\n";
        return 2;
    }
    // What the window's edit holds.
    if (mobile ? number.size() != 11 : number.size() > 18) {
        err << FieldText(field, number) << "有" << number.size() << "位，"
            << (mobile ? "须为11位" : "最多18位") << '\n';
        return 2;
    }
    const tools::NumberVerdict v = tools::RunNumberTest(data, test, number);
    out << v.number << '\t' << v.state << '\t' << v.luck << '\t' << v.reading << '\n';
    return 0;
}

}  // namespace

int RunPhone(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err) {
    return RunTest(data, tools::NumberTest::Mobile, "phone", args, out, err);
}

int RunQQ(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err) {
    return RunTest(data, tools::NumberTest::QQ, "qq", args, out, err);
}

int RunNumber(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err) {
    return RunTest(data, tools::NumberTest::AnyNumber, "number", args, out, err);
}

}  // namespace velmora::cli
