/*
 * Builds the small widgets that pages place at fixed pixel positions: labels, caption plates,
 * edits with an optional GBK byte limit, combo boxes, buttons, check boxes, the input strip and
 * notes, plus the item lists for number and hour boxes. Each maker creates its widget as a child
 * of the given parent, sets the object name where one is passed and sets the geometry. Edits,
 * combos, check boxes and plates are 21 pixels tall. The captionPlate, inputStrip and note dynamic
 * properties mark widgets so other code can match on them.
 */
#include "common/widget_factory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calendar/stem_branch.h"
#include "common/gbk_limit.h"

namespace velmora::ui {

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* label = new QLabel(text, parent);
    // A negative width takes the label's size hint; the height stays as given.
    if (width < 0) width = label->sizeHint().width();
    label->setGeometry(left, top, width, height);
    return label;
}

QLabel* MakeCaptionPlate(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* plate = new QLabel(text, parent);
    plate->setProperty("captionPlate", true);
    plate->setAlignment(Qt::AlignCenter);
    plate->setGeometry(left, top, width, 21);
    return plate;
}

QLineEdit* MakeEdit(QWidget* parent, const QString& name, int left, int top, int width,
                    int max_bytes) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(left, top, width, 21);
    // A max_bytes of zero or less leaves the edit unlimited.
    if (max_bytes > 0) LimitGbkBytes(edit, max_bytes);
    return edit;
}

QComboBox* MakeCombo(QWidget* parent, const QString& name, const QStringList& items,
                     const QString& default_text, bool editable, int left, int top, int width) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    if (editable) {
        // What setEditable does, less the drop-down list it builds at once
        // for the style's non-editable look (scroll arrows this box never
        // shows): the list is built when it first opens.
        auto* edit = new QLineEdit(combo);
        edit->setPalette(combo->palette());
        combo->setLineEdit(edit);
        // With NoInsert, text typed and confirmed with Enter is not added to the list as a new
        // item.
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    combo->addItems(items);
    combo->setMaxVisibleItems(16);
    // A default text that is an item gets selected; otherwise an editable box shows it as typed
    // text, and a fixed box keeps the first item that addItems made current.
    const int index = combo->findText(default_text);
    if (index >= 0) {
        combo->setCurrentIndex(index);
    } else if (editable) {
        combo->setEditText(default_text);
    }
    combo->setGeometry(left, top, width, 21);
    return combo;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int left,
                        int top, int width, int height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(left, top, width, height);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption, int left,
                        int top, int width) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(left, top, width, 21);
    return box;
}

QStringList NumberItems(int first, int last, int pad_width) {
    QStringList items;
    for (int n = first; n <= last; ++n)
        items << QStringLiteral("%1").arg(n, pad_width, 10, QLatin1Char('0'));
    return items;
}

QStringList HourItems() {
    // The branch of each hour, a blank, then the hour itself: the hour is read
    // back from the text's fourth GBK byte on (calendar::HourNumber).
    QStringList items;
    for (int hour = 0; hour < 24; ++hour) {
        // Each item is the hour's branch name, a space and the hour, e.g. the branch name of hour
        // 5 followed by " 5".
        const std::string_view branch = calendar::Name(calendar::BranchOfHour(hour));
        items << QString::fromUtf8(branch.data(), static_cast<qsizetype>(branch.size())) +
                     QLatin1Char(' ') + QString::number(hour);
    }
    // Appended after the 24 hour items, so this item sits at index 24.
    items << QStringLiteral("时辰不详");  // the owner does not know the hour
    return items;
}

}  // namespace velmora::ui

#include <QFrame>

namespace velmora::ui {

QFrame* MakeInputStrip(QWidget* page, int height) {
    auto* strip = new QFrame(page);
    strip->setObjectName(QStringLiteral("inputStrip"));
    strip->setProperty("inputStrip", true);
    // The strip always starts at the page's top-left corner with the same width; only its height
    // varies.
    strip->setGeometry(0, 0, 788, height);
    return strip;
}

QLabel* MakeNote(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* note = MakeLabel(parent, text, left, top, width);
    // The note property sets notes apart from plain labels made by MakeLabel.
    note->setProperty("note", true);
    return note;
}

}  // namespace velmora::ui
