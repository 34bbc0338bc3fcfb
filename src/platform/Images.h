#pragma once
// The application's pictures, by the names the screens use ("navbg",
// "icon_db_fanhui.png", ...). They are our own artwork, compiled into the
// program from resources/, so they load from any working directory.
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace platform::images {

// The picture at its natural size in points (sharp at the display's pixel
// ratio). A trailing ".png" or "@2x" in the name is ignored. An unknown name
// gives an empty pixmap and one debug line, never a failure.
QPixmap named(const QString& name);
QIcon icon(const QString& name);
bool exists(const QString& name);
// A picture drawn at build time (the SVG artwork, and pictures of our own such
// as the card's) for pixel ratio 1 or 2; null for any other ratio or name.
// Safe on any thread.
QImage drawnAhead(const QString& name, qreal ratio);

// Starts unpacking these pictures (as drawn at build time for this display)
// on a thread of their own, so that a screen asking for them soon finds them
// ready; names that are not such artwork are passed over. Needs the
// application object.
void prefetch(const QStringList& names);
// Drops what was unpacked ahead and not asked for (once the first frame is
// drawn, what it did not use stays unused).
void dropUnusedPrefetched();
// The pictures loaded so far, in the order first asked for.
QStringList loadedNames();
// The same for a list kept in a file, one name to a line, as written by
// rememberLoaded (which makes the file's folder and the file owner-only and
// rewrites the file only when the list changed). A missing or unreadable file prefetches nothing; a
// long one is cut short.
void prefetchRemembered(const QString& file);
bool rememberLoaded(const QString& file);

}  // namespace platform::images
