#pragma once
// The screen-drawing programs (tests/<folder>/*_pictures.cpp, run by
// scripts/draw-screens) save screens for people to look at into the folder
// their start puts in VELKO_SCREENS_DIR.
#include "platform/AppStyle.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace testsupport {

// The folder, created, with the application's look installed.
inline QString screensDir() {
  const QString dir = qEnvironmentVariable("VELKO_SCREENS_DIR");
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
