#pragma once
// What the tests of web pages' dialogs share: a page that opens alert after
// alert for ever, reporting each turn on "/tick" (serve it with LocalPages),
// and the way a person meets a dialog box of the browser engine's own.
#include <QApplication>
#include <QString>
#include <QWidget>

namespace testsupport {

// Starts once loaded; every turn asks "/tick" (a request that waits for its
// answer) and then opens an alert.
inline QString alertLoopPage() {
  return QStringLiteral(
      "<html><head><title>loop</title></head><body><p>loop</p><script>"
      "function tick() {"
      "  var r = new XMLHttpRequest(); r.open('GET', '/tick?' + Math.random(), false);"
      "  try { r.send(); } catch (e) {}"
      "}"
      "var n = 0;"
      "setTimeout(function () { while (true) { tick(); alert('loop ' + (++n)); } }, 0);"
      "</script></body></html>");
}

// A modal box (the engine's own dialog) holds the whole window: a person can
// only close it. Answers whether there was one.
inline bool closeModalBox() {
  QWidget* box = QApplication::activeModalWidget();
  if (!box) return false;
  box->close();
  return true;
}

}  // namespace testsupport
