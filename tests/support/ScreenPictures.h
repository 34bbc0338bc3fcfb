#pragma once
// The picture tests save screens for people to look at, only when
// VELKO_SCREENS_DIR names the folder to write to.
#include "platform/AppStyle.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace testsupport {

// The folder, created, with the application's look installed; "" when unset
// (the caller skips).
inline QString screensDir() {
  const QString dir = qEnvironmentVariable("VELKO_SCREENS_DIR");
  if (dir.isEmpty()) return dir;
  QDir().mkpath(dir);
  platform::installAppStyle(*qApp);
  return dir;
}

// Grabs the widget and writes it as name under dir; false when either fails.
inline bool savePicture(QWidget& widget, const QString& dir, const QString& name) {
  const QPixmap shot = widget.grab();
  return !shot.isNull() && shot.save(QDir(dir).filePath(name));
}

}  // namespace testsupport
