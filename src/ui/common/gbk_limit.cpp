#include "common/gbk_limit.h"

#include <QLineEdit>

#include "base/gbk.h"

namespace velmora::ui {

GbkByteLimit::GbkByteLimit(int max_bytes, QObject* parent)
    : QValidator(parent), max_bytes_(max_bytes) {}

QValidator::State GbkByteLimit::validate(QString& input, int&) const {
    const std::string text = input.toStdString();
    // A character GBK cannot hold (an emoji) is refused as it is typed: it
    // would have no byte length and be saved as "?" in a GBK file.
    if (!gbk::FirstUnencodable(text).empty()) return Invalid;
    return gbk::ByteLength(text) <= max_bytes_ ? Acceptable : Invalid;
}

void GbkByteLimit::fixup(QString& input) const {
    input = QString::fromStdString(gbk::TruncateToBytes(input.toStdString(), max_bytes_));
}

void LimitGbkBytes(QLineEdit* edit, int max_bytes) {
    edit->setValidator(new GbkByteLimit(max_bytes, edit));
}

}  // namespace velmora::ui
