#pragma once
// Helpers for window tests: answering the modal boxes and dialogs that a
// handler opens, without a user.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "store/user_store.h"

namespace velmora::testing {

// A page's or window's widget by object name; the test stops when it is missing.
template <class T>
T* Child(const QObject* parent, const char* name) {
    T* child = parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!child) qFatal("no widget named %s", name);
    return child;
}
template <class T>
T* Child(const QObject& parent, const char* name) {
    return Child<T>(&parent, name);
}
template <class T, class P>
T* Child(const std::unique_ptr<P>& parent, const char* name) {
    return Child<T>(parent.get(), name);
}

// While alive, polls for modal windows and hands each one to `handle`, which
// must close it (accept or reject). Keeps the tests from hanging on a box.
class ModalResponder {
  public:
    explicit ModalResponder(std::function<void(QWidget*)> handle) : handle_(std::move(handle)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) handle_(modal);
        });
        timer_.start();
    }

  private:
    std::function<void(QWidget*)> handle_;
    QTimer timer_;
};

// Types text the way a keyboard or an input method delivers it, one
// character at a time, Chinese included.
inline void Type(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// An owner as the owner panel's controls show it.
struct PanelOwner {
    const char* surname = "王";
    const char* given = "小明";
    const char* sex = "男";
    int calendar = 0;  // 0 公历, 1 农历
    const char* year = "1980";
    const char* month = "5";
    const char* day = "20";
    const char* hour = "巳 10";
    const char* minute = "30";
};

// Sets the controls of the owner panel under `parent` (a page or the panel
// itself) to `o`; by default 王小明, male, born 1980-5-20 at 10:30.
inline void FillOwner(QWidget* parent, const PanelOwner& o = {}) {
    Child<QLineEdit>(parent, "surnameEdit")->setText(QString::fromUtf8(o.surname));
    Child<QLineEdit>(parent, "givenNameEdit")->setText(QString::fromUtf8(o.given));
    Child<QComboBox>(parent, "sexBox")->setCurrentText(QString::fromUtf8(o.sex));
    Child<QComboBox>(parent, "calendarBox")->setCurrentIndex(o.calendar);
    Child<QComboBox>(parent, "yearBox")->setCurrentText(QString::fromUtf8(o.year));
    Child<QComboBox>(parent, "monthBox")->setCurrentText(QString::fromUtf8(o.month));
    Child<QComboBox>(parent, "dayBox")->setCurrentText(QString::fromUtf8(o.day));
    Child<QComboBox>(parent, "hourBox")->setCurrentText(QString::fromUtf8(o.hour));
    Child<QComboBox>(parent, "minuteBox")->setCurrentText(QString::fromUtf8(o.minute));
}

// What a message box showed.
struct BoxSeen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

// Closes a message box with its first button and records what it showed; any
// other dialog is rejected.
inline void CloseBox(QWidget* modal, QList<BoxSeen>& seen) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen.append({box->windowTitle(), box->text(), box->icon(),
                     static_cast<int>(box->buttons().size())});
        box->buttons().first()->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    }
}

// Removes the user's store (kept names, last owner), so the next main window
// starts as on a first run. The window tests point XDG_DATA_HOME into the
// build tree (VELMORA_USER_DATA), so this never touches a real user's data.
inline void ForgetUserData() {
    const std::string path = store::UserStore::DefaultPath();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

}  // namespace velmora::testing
