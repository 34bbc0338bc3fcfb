#pragma once
// The application's pictures, by the names the screens use ("navbg",
// "icon_db_fanhui.png", ...). They are our own artwork, compiled into the
// program from resources/, so they load from any working directory.
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace platform::images {

// The picture at its natural size in points (sharp at the display's pixel
// ratio). A trailing ".png" or "@2x" in the name is ignored. An unknown name
// gives an empty pixmap and one debug line, never a failure.
QPixmap named(const QString& name);
QIcon icon(const QString& name);
bool exists(const QString& name);

}  // namespace platform::images
