/*
 * A small dialog reads a nickname, keeps it within 18 GBK bytes and turns its ASCII letters to
 * capitals as they are typed. On the test button or Enter, it shows the nickname and the reading
 * GetNicknameText returns for it. The input row and its buttons come from MakeInputRow, and the
 * two result labels sit in a group box under it. A lookup that throws shows the failure message in
 * place of the reading, and the window is deleted when it closes.
 */
#include "tools/nickname_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <exception>

#include "base/text.h"
#include "tools/nickname.h"
#include "tools/side_window.h"
#include "common/gbk_limit.h"
#include "common/handler_guard.h"
#include "common/report_output.h"

namespace velmora::tools {
namespace {

constexpr QSize kClientSize = {387, 183};  // 395 x 213 with the frame
constexpr int kMaxBytes = 18;

// Builds the QString with the view's explicit length, so the text need not end in a null byte.
QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

}  // namespace

NicknameWindow::NicknameWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NicknameWindow"));
    setWindowTitle(QStringLiteral("网名与性格"));
    setAttribute(Qt::WA_DeleteOnClose);
    ApplySideWindowLook(*this, kClientSize);

    // Leaves 8 pixels on each side: a width of 371, so the group runs from x 8 to 379.
    const int width = kClientSize.width() - 16;
    const InputRow input =
        MakeInputRow(*this, QStringLiteral("输入网名："), QStringLiteral("nicknameEdit"), 46);
    nicknameEdit_ = input.edit;
    ui::LimitGbkBytes(nicknameEdit_, kMaxBytes);
    testButton_ = input.testButton;
    closeButton_ = input.closeButton;

    auto* resultGroup = new QGroupBox(QStringLiteral("测算结果"), this);
    // Height 183 - 56 - 8 = 119, leaving 8 pixels under the group.
    resultGroup->setGeometry(8, 56, width, kClientSize.height() - 56 - 8);
    nicknameValue_ = new QLabel(resultGroup);
    nicknameValue_->setObjectName(QStringLiteral("nicknameValue"));
    nicknameValue_->setGeometry(14, 24, width - 28, 20);
    personalityValue_ = new QLabel(resultGroup);
    personalityValue_->setObjectName(QStringLiteral("personalityValue"));
    // Takes the rest of the group, 119 - 48 - 8 = 63 pixels, and wraps long readings.
    personalityValue_->setGeometry(14, 48, width - 28, resultGroup->height() - 48 - 8);
    personalityValue_->setWordWrap(true);
    personalityValue_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* value : {nicknameValue_, personalityValue_})
        value->setProperty("resultValue", true);

    connect(testButton_, &QPushButton::clicked, this, ui::Guarded([this] { onTestClicked(); }));
    connect(nicknameEdit_, &QLineEdit::returnPressed, this,
            ui::Guarded([this] { onTestClicked(); }));
    // textEdited fires only for edits by the user, not for setText, so the setText in
    // onNicknameEdited does not call the handler again.
    connect(nicknameEdit_, &QLineEdit::textEdited, this, &NicknameWindow::onNicknameEdited);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);
}

void NicknameWindow::onNicknameEdited(const QString& text) {
    QString upper = text;
    // Only a to z change; every other character, Chinese included, is kept as typed, and the
    // length stays the same.
    for (QChar& c : upper)
        if (c >= u'a' && c <= u'z') c = c.toUpper();
    if (upper == text) return;
    // setText moves the cursor to the end, so the position is saved and restored; it stays valid
    // because the length did not change.
    const int cursor = nicknameEdit_->cursorPosition();
    nicknameEdit_->setText(upper);
    nicknameEdit_->setCursorPosition(cursor);
}

void NicknameWindow::onTestClicked() {
    const std::string nickname = Trim(nicknameEdit_->text().toStdString());
    if (nickname.empty()) {
        ui::ShowMsg(FromView(kNicknameEmptyMessage), this);
        return;
    }
    // Set before the lookup, so the nickname line shows even when the reading fails.
    nicknameValue_->setText(QStringLiteral("你的网名：") + QString::fromStdString(nickname));
    try {
        personalityValue_->setText(QStringLiteral("你的性格：") +
                                   QString::fromStdString(Trim(GetNicknameText(nickname))));
    } catch (const std::exception&) {
        // Only std::exception is caught; the message replaces the reading line while the nickname
        // line stays.
        personalityValue_->setText(FromView(kNicknameFailedMessage));
    }
}

}  // namespace velmora::tools
