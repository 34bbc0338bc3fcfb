#pragma once
// A picture the person picks from a file: a file chooser that fits the window,
// offering every picture format this machine's Qt reads, and the reading of
// the chosen file at no more than the size it is used at (PictureDecoder).
#include "platform/PictureDecoder.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

namespace platform {

// The picture of a file, scaled while it is read to box; nullopt when it does
// not decode (not a picture, a format this machine cannot read, a damaged
// file, or one so large that decoding it would take more memory than any real
// photo needs).
std::optional<QImage> readPictureFile(const QString& path, PictureBox box = {});

// A file chooser over parent's window, titled title, without blocking the
// window; picked gets the chosen file's path. Nothing happens on cancel.
void choosePictureFile(QWidget* parent, const QString& title, std::function<void(const QString& path)> picked);

// The chooser choosePictureFile shows (whatever a test queued): Qt's own,
// in Chinese, filling parent's phone-sized window; it goes when it finishes.
QFileDialog* openPictureChooser(QWidget* parent, const QString& title);

// Makes choosePictureFile answer with the file of the next queued path
// instead of asking the person (tests), while it lives.
class ScopedPictureFileChoice {
 public:
  explicit ScopedPictureFileChoice(QString path);
  ~ScopedPictureFileChoice();
  ScopedPictureFileChoice(const ScopedPictureFileChoice&) = delete;
  ScopedPictureFileChoice& operator=(const ScopedPictureFileChoice&) = delete;
  void setPath(QString path);
};

}  // namespace platform
