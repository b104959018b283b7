/*
 * Gives the side windows their shared frame, look and top input row. ApplySideWindowLook marks the
 * dialog with the sideWindow property that every rule in kStyleSheet selects on, then fixes its
 * size and centres it. MakeInputRow then builds the label, edit and two buttons, all sized from
 * the window width, so it needs that fixed size already in place. Widgets that set the resultValue
 * or note property pick up the matching colours.
 */
#include "tools/side_window.h"

#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "common/widget_factory.h"

namespace velmora::tools {
namespace {

// Every selector is scoped by the sideWindow property, so these rules apply only to dialogs that
// ApplySideWindowLook has marked.
constexpr const char* kStyleSheet = R"(
QDialog[sideWindow="true"] {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f2f8ff, stop:1 #c7def6);
}
QDialog[sideWindow="true"] QGroupBox {
    border: 1px solid #9dbde2; border-radius: 4px; margin-top: 9px; padding-top: 4px;
    font-weight: bold; color: #1f3d63;
}
QDialog[sideWindow="true"] QGroupBox::title {
    subcontrol-origin: margin; left: 10px; padding: 0 4px;
}
QDialog[sideWindow="true"] QLabel[resultValue="true"] { color: #a3261b; }
QDialog[sideWindow="true"] QLabel[note="true"] { color: #5a6b80; }
)";

}  // namespace

void ApplySideWindowLook(QDialog& window, QSize client_size) {
    // CustomizeWindowHint combined with only the title and close hints leaves out the minimise and
    // maximise buttons.
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    window.setProperty("sideWindow", true);
    window.setStyleSheet(QString::fromUtf8(kStyleSheet));
    window.setFixedSize(client_size);
    // Centring uses the fixed size set just before. With no primary screen the window keeps its
    // current position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

InputRow MakeInputRow(QDialog& window, const QString& label, const QString& edit_name,
                      int group_height) {
    constexpr int kButtonWidth = 64, kEditLeft = 84;
    InputRow row{};
    // The group spans the window less 8 pixels per side, for example 421 in a 437-wide window.
    const int width = window.width() - 16;
    row.group = new QGroupBox(&window);
    row.group->setGeometry(8, 4, width, group_height);
    ui::MakeLabel(row.group, label, 12, 14, kEditLeft - 12, 22);
    // Buttons are laid out from the right. With width 421, close sits at 421 - 12 - 64 = 345 and
    // test at 345 - 8 - 64 = 273. The edit then runs from 84 to 10 pixels before the test button,
    // 179 pixels wide.
    const int closeLeft = width - 12 - kButtonWidth;
    const int testLeft = closeLeft - 8 - kButtonWidth;
    row.edit = ui::MakeEdit(row.group, edit_name, kEditLeft, 14, testLeft - 10 - kEditLeft);
    row.testButton = ui::MakeButton(row.group, QStringLiteral("testButton"), QStringLiteral("测算"),
                                    testLeft, 13, kButtonWidth);
    row.closeButton = ui::MakeButton(row.group, QStringLiteral("closeButton"),
                                     QStringLiteral("关闭"), closeLeft, 13, kButtonWidth);
    // Buttons in a QDialog are autoDefault by default, so a focused button would take Enter.
    // Turning it off leaves Enter to the edit's returnPressed.
    for (QPushButton* button : {row.testButton, row.closeButton}) button->setAutoDefault(false);
    return row;
}

}  // namespace velmora::tools
