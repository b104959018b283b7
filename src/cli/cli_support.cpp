#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <iostream>
#include <sstream>

#include "base/errors.h"
#include "base/text.h"
#include "cli/commands.h"
#include "cli/output.h"

namespace velmora::cli {

void StreamSink::AppendLine(std::string_view line) { out_ << line << '\n'; }

namespace {

// Why a write failed, in words for the message.
std::string WriteFailure(int error) {
    switch (error) {
        case ENOSPC:
            return "磁盘已满";
        case EDQUOT:
            return "超出磁盘配额";
        case EPIPE:
            return "读取输出的一方已关闭";
        case EBADF:
            return "标准输出没有打开";
        case EFBIG:
            return "文件太大";
        case EIO:
            return "设备读写出错";
        case EACCES:
        case EPERM:
            return "没有写入权限";
        default:
            return "系统错误 " + std::to_string(error);
    }
}

// Writes all of `text` to the file descriptor; 0 or the errno of the failure.
int WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

}  // namespace

std::string VisibleText(std::string_view text) {
    std::string visible;
    visible.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || c == '\t' || (c >= 0x20 && c != 0x7F)) {
            // U+0080..U+009F, the C1 controls, are C2 80..C2 9F in UTF-8.
            if (c == 0xC2 && i + 1 < text.size() &&
                static_cast<unsigned char>(text[i + 1]) < 0xA0 &&
                static_cast<unsigned char>(text[i + 1]) >= 0x80) {
                visible += "\uFFFD";
                ++i;
                continue;
            }
            visible += static_cast<char>(c);
        } else if (c == 0x7F) {
            visible += "\u2421";  // ␡
        } else {
            // ␀ .. ␟: the control picture of the character.
            const unsigned code = 0x2400 + c;
            visible += static_cast<char>(0xE0 | (code >> 12));
            visible += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            visible += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return visible;
}

void WriteMessages(std::string_view text) {
    // Nothing is left to tell when standard error itself fails.
    (void)WriteAll(STDERR_FILENO, VisibleText(text));
}

void WriteOutput(std::string_view text) {
    if (const int error = WriteAll(STDOUT_FILENO, text))
        throw OutputError("无法写入标准输出：" + WriteFailure(error));
}

void Deliver(std::ostream& out, std::ostream& err) {
    if (auto* messages = dynamic_cast<std::ostringstream*>(&err)) {
        WriteMessages(messages->str());
        messages->str({});
    } else {
        err.flush();
    }
    if (auto* buffer = dynamic_cast<std::ostringstream*>(&out)) {
        WriteOutput(buffer->str());
        buffer->str({});
    } else if (!out.flush()) {
        throw OutputError("无法写入标准输出");
    }
}

int UsageError(std::ostream& err, std::string_view command, std::string_view problem) {
    err << "velmora-cli " << command << "：" << problem << "；用法见 velmora-cli " << command
        << " --help\n";
    return 2;
}

std::optional<long long> NumberArgument(std::string_view field, std::string_view text,
                                        long long low, long long high, std::ostream& err) {
    std::string_view digits = text;
    const bool negative = digits.starts_with('-');
    if (negative) digits.remove_prefix(1);
    bool isNumber = !digits.empty();
    for (char c : digits) isNumber = isNumber && c >= '0' && c <= '9';
    if (!isNumber) {
        err << FieldText(field, text) << "不是整数\n";
        return std::nullopt;
    }
    // Digits beyond what fits are out of range, not wrapped.
    long long value = 0;
    bool fits = true;
    for (char c : digits) {
        const int digit = c - '0';
        if (value > (LLONG_MAX - digit) / 10) {
            fits = false;
            break;
        }
        value = value * 10 + digit;
    }
    if (negative) value = -value;
    if (!fits || value < low || value > high) {
        err << FieldText(field, text) << "超出范围，须在" << low << "至" << high << "之间\n";
        return std::nullopt;
    }
    return value;
}

int AnswerEach(const Args& args, std::string_view command, std::string_view what, std::ostream& out,
               std::ostream& err, const InputAnswer& answer) {
    // The answer to one input, or the message that refuses it.
    auto answerOne = [&](const std::string& input,
                         std::ostream& lineOut) -> std::optional<std::string> {
        try {
            return answer(input, lineOut);
        } catch (const ConversionError& e) {
            return std::string(e.what());
        }
    };
    if (args.size() == 1 && args[0] == "-") {
        bool anyRefused = false;
        size_t lineNumber = 0, inputs = 0;
        std::string line;
        while (std::getline(std::cin, line)) {
            ++lineNumber;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (Trim(line).empty()) continue;
            ++inputs;
            std::ostringstream lineOut;
            std::optional<std::string> problem;
            const std::string valid = ValidUtf8(line);
            if (valid != line)
                problem = FieldText("输入", valid) + "不是有效的UTF-8文本";
            else
                problem = answerOne(line, lineOut);
            if (problem) {
                err << "第" << lineNumber << "行：" << *problem << '\n';
                anyRefused = true;
            } else {
                out << lineOut.str();
            }
            Deliver(out, err);
        }
        if (inputs == 0) return UsageError(err, command, "标准输入中没有" + std::string(what));
        return anyRefused ? 1 : 0;
    }
    if (args.empty())
        return UsageError(err, command,
                          "缺少" + std::string(what) + "（或用 - 从标准输入逐行读取）");
    for (const std::string& input : args) {
        if (const auto problem = answerOne(input, out)) {
            err << *problem << '\n';
            return 2;
        }
    }
    return 0;
}

}  // namespace velmora::cli
