#pragma once
// Helpers for window tests: answering the modal boxes and dialogs that a
// handler opens, without a user.

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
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
