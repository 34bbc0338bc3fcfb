#pragma once
// The chat kit's picture viewer: a picture message shown whole on black over
// the entire window, from the member's own file when it is still there, else
// downloaded from its address. A tap anywhere closes it and the chat shows
// again. A picture that cannot be read says so instead.
#include "outside/ImTypes.h"
#include "platform/ViewController.h"

class QLabel;

namespace platform {
class ImageView;
}

namespace outside {

class PictureViewController : public platform::ViewController {
  Q_OBJECT
 public:
  static inline const QString kUnreadable = QStringLiteral("图片加载失败");

  explicit PictureViewController(ImMessage message);

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Closes the viewer, as a tap does.
  void close();
  platform::ImageView* imageView() const { return image_; }
  // Shown while the picture loads and when it cannot be read.
  QLabel* statusLabel() const { return status_; }
  const ImMessage& message() const { return message_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show(const QPixmap& picture);

  ImMessage message_;
  platform::ImageView* image_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace outside
