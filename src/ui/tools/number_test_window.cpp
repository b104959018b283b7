/*
 * Builds the one dialog used for all three number tests. The NumberTest value picks a row of
 * kLayouts, which sets the caption, fixed size, input label, digit limit and whether the mobile
 * notes appear. The constructor places every widget by absolute geometry: the shared input row
 * from MakeInputRow at the top, then a result group of four caption/value label rows, then the
 * bottom note for the mobile test. The test button and the edit's Enter key both go through
 * ui::Guarded to onTestClicked. That method checks the trimmed text and writes RunNumberTest's
 * verdict into the four value labels.
 */
#include "tools/number_test_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "base/text.h"
#include "tools/side_window.h"
#include "common/handler_guard.h"
#include "common/report_output.h"
#include "common/widget_factory.h"

namespace velmora::tools {
namespace {

// Settings for one test. client_size is the fixed dialog size and the base for every width and
// height computed in the constructor. mobile_notes switches on both notes and also changes the
// heights of the input group and the result group.
struct WindowLayout {
    const char* caption;
    QSize client_size;
    const char* input_label;
    // Becomes the edit's maxLength, so typing stops at 11 digits for the mobile test and at 18 for
    // the other two.
    int max_digits;
    const char* number_caption;
    bool mobile_notes;
};

// Indexed by NumberTest.
constexpr WindowLayout kLayouts[] = {
    {"手机号码测算", {437, 300}, "输入号码：", 11, "手机号码是：", true},
    {"QQ号码测试", {388, 270}, "QQ号码：", 18, "qq号码是：", false},
    {"任意号码分析", {388, 271}, "任意号码：", 18, "输入号码是：", false},
};
// kLayouts is indexed directly by the enum, so this relies on three rows with AnyNumber as index
// 2; the build fails if either stops holding.
static_assert(std::size(kLayouts) == 3 && static_cast<int>(NumberTest::AnyNumber) == 2);

constexpr const char* kEditNote = "请注意：手机号码是11位，请正确输入。";
constexpr const char* kBottomNote =
    "注：有些人会问，手机号码为什么会影响一个人的运势？"
    "其实这就像风水、阳宅会影响运势命运的意义是一样的。"
    "虽然这只是一个号码，但是它与您的生活息息相关，也代表您与所有人的沟通桥梁！";

// The number edits take digits only: a typed character that is no digit is
// dropped, and a pasted text with anything but digits is refused whole.
class DigitsOnly : public QValidator {
  public:
    using QValidator::QValidator;
    // Returning Invalid rather than Intermediate makes QLineEdit refuse the change outright
    // instead of keeping a partial text. The cursor-position argument is not used.
    State validate(QString& input, int&) const override {
        return IsDigitText(input.toStdString()) ? Acceptable : Invalid;
    }
};

}  // namespace

NumberTestWindow::NumberTestWindow(NumberTest test, QWidget* parent)
    : QDialog(parent), test_(test) {
    // Precondition: test is one of the three enum values, because it indexes kLayouts with no
    // check.
    const WindowLayout& layout = kLayouts[static_cast<int>(test)];
    setObjectName(QStringLiteral("NumberTestWindow"));
    setWindowTitle(QString::fromUtf8(layout.caption));
    setAttribute(Qt::WA_DeleteOnClose);
    // Must run before MakeInputRow, which sizes the input group from the window width that
    // setFixedSize sets here.
    ApplySideWindowLook(*this, layout.client_size);

    // Inner width shared by every group, leaving 8 pixels on each side; for example 437 - 16 = 421
    // for the mobile window.
    const int width = layout.client_size.width() - 16;
    // The input group is 64 pixels high when the edit note has to fit under the edit at y=40, and
    // 46 otherwise.
    const InputRow input = MakeInputRow(*this, QString::fromUtf8(layout.input_label),
                                        QStringLiteral("numberEdit"), layout.mobile_notes ? 64 : 46);
    numberEdit_ = input.edit;
    numberEdit_->setMaxLength(layout.max_digits);
    // The validator is parented to the edit, so Qt deletes it together with the edit.
    numberEdit_->setValidator(new DigitsOnly(numberEdit_));
    testButton_ = input.testButton;
    closeButton_ = input.closeButton;
    if (layout.mobile_notes) {
        // Sits inside the input group under the edit and starts at x=84 to clear the label column.
        // The note property picks up the grey note colour from the side-window stylesheet.
        QLabel* note =
            ui::MakeLabel(input.group, QString::fromUtf8(kEditNote), 84, 40, width - 96, 18);
        note->setProperty("note", true);
    }

    // The result group starts 6 pixels below the input group: 4 + 64 + 6 = 74 with the notes, and
    // 4 + 46 + 6 = 56 without.
    const int resultTop = layout.mobile_notes ? 74 : 56;
    // The mobile window keeps the group at 150 pixels so the bottom note fits beneath it. The
    // others fill the window down to 8 pixels above its bottom, for example 270 - 56 - 8 = 206 for
    // the QQ window.
    const int resultHeight = layout.mobile_notes ? 150 : layout.client_size.height() - resultTop - 8;
    auto* resultGroup = new QGroupBox(QStringLiteral("测算结果"), this);
    resultGroup->setGeometry(8, resultTop, width, resultHeight);
    const QString captions[] = {QString::fromUtf8(layout.number_caption), QStringLiteral("状态："),
                                QStringLiteral("吉凶："), QStringLiteral("具体表现：")};
    // Pointers to the member fields, so the loop can store each label it creates into the matching
    // field by row.
    QLabel** values[] = {&numberValue_, &stateValue_, &luckValue_, &readingValue_};
    const char* names[] = {"numberValue", "stateValue", "luckValue", "readingValue"};
    constexpr int kCaptionWidth = 84, kRowHeight = 22;
    for (int row = 0; row < 4; ++row) {
        // Rows sit 22 pixels apart from y=22 inside the group, giving tops of 22, 44, 66 and 88.
        const int top = 22 + row * kRowHeight;
        QLabel* caption = ui::MakeLabel(resultGroup, captions[row], 12, top, kCaptionWidth, 20);
        caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
        const bool last = row == 3;
        // The reading row takes the rest of the group and wraps. In the mobile window that is 150
        // - 88 - 8 = 54 pixels.
        const int height = last ? resultHeight - top - 8 : 20;
        QLabel* value = ui::MakeLabel(resultGroup, {}, 12 + kCaptionWidth, top,
                                      width - 24 - kCaptionWidth, height);
        value->setObjectName(QString::fromLatin1(names[row]));
        // The resultValue property gives the value labels the red text rule from the side-window
        // stylesheet.
        value->setProperty("resultValue", true);
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        value->setWordWrap(last);
        *values[row] = value;
    }
    if (layout.mobile_notes) {
        // Fills the space between the result group and the window bottom. In the mobile window the
        // top is 74 + 150 + 6 = 230 and the height is 300 - 74 - 150 - 10 = 66.
        QLabel* note =
            ui::MakeLabel(this, QString::fromUtf8(kBottomNote), 12, resultTop + resultHeight + 6,
                          width - 8, layout.client_size.height() - resultTop - resultHeight - 10);
        note->setProperty("note", true);
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    // The button and Enter run the same handler. Guarded wraps it so that an exception thrown
    // inside becomes an error box and the window keeps working.
    connect(testButton_, &QPushButton::clicked, this, ui::Guarded([this] { onTestClicked(); }));
    connect(numberEdit_, &QLineEdit::returnPressed, this, ui::Guarded([this] { onTestClicked(); }));
    // Closing also deletes the dialog, because of the WA_DeleteOnClose attribute set above.
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);
}

// Both early exits show a message and leave the four result labels exactly as they were.
void NumberTestWindow::onTestClicked() {
    const std::string number = Trim(numberEdit_->text().toStdString());
    if (number.empty()) {
        // The text comes from EmptyNumberMessage for this window's test. Because it is a
        // string_view, it is converted with its explicit size rather than relying on a terminating
        // zero.
        const std::string_view message = EmptyNumberMessage(test_);
        ui::ShowMsg(QString::fromUtf8(message.data(), message.size()), this);
        return;
    }
    // A mobile number has eleven digits; a shorter one would be read wrongly.
    if (test_ == NumberTest::Mobile && number.size() < 11) {
        // The count is number.size(), the byte length of the trimmed UTF-8 string; for example
        // seven typed digits are reported as 7.
        ui::ShowMsg(QStringLiteral("手机号码是11位，您只输入了%1位，请输入完整的号码!")
                        .arg(static_cast<int>(number.size())),
                    this);
        return;
    }
    // A conversion or database error leaves the lines as they were.
    const NumberVerdict verdict = RunNumberTest(test_, number);
    // Labels are set only after RunNumberTest has returned, and each std::string is read as UTF-8
    // by QString::fromStdString.
    numberValue_->setText(QString::fromStdString(verdict.number));
    stateValue_->setText(QString::fromStdString(verdict.state));
    luckValue_->setText(QString::fromStdString(verdict.luck));
    readingValue_->setText(QString::fromStdString(verdict.reading));
}

}  // namespace velmora::tools
