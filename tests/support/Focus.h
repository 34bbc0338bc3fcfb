#pragma once
// Keyboard focus in screen tests: focus moves only inside the active window,
// so the window is made active first (offscreen windows become active when
// asked to); text reaches whatever has the focus, as typed keys do.
#include "support/WaitUntil.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace testsupport {

inline bool activate(QWidget& window) {
  window.show();
  window.activateWindow();
  return waitUntil([&] { return QApplication::activeWindow() == &window; }, 5000);
}

// The widget with the keyboard focus when it is a place to type in (a line
// edit or a text editor), else null.
inline QWidget* focusedField() {
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (qobject_cast<QLineEdit*>(w) || w->inherits("QPlainTextEdit") || w->inherits("QTextEdit")) return w;
  return nullptr;
}

// What a tap on a field does to the focus (Qt focuses on a click only when
// the click comes from the window system, not from an event a test sends).
inline void tapField(QWidget* field) { field->setFocus(Qt::MouseFocusReason); }

// Each character as a key press to the focus widget.
inline void typeText(const QString& text) {
  for (const QChar c : text) {
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(target, &release);
  }
}

// Keys pressed on the keyboard: each goes to the window as the window system
// hands it over, and the window gives it to whatever holds its focus.
inline void pressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(window.windowHandle(), key, modifiers);
}
inline void pressKeys(QWidget& window, const char* text) {
  for (const char* c = text; *c; ++c) QTest::keyClick(window.windowHandle(), *c);
}

}  // namespace testsupport
