/*
 * Shows one picture message over the whole window. viewDidLoad builds the image and status views,
 * then either reads the local file or starts a download; both results go through show(). A release
 * anywhere on the root view closes the viewer.
 */
#include "outside/PictureViewController.h"

#include "outside/ChatPicture.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/PictureFile.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>

namespace outside {

PictureViewController::PictureViewController(ImMessage message) : message_(std::move(message)) {}

void PictureViewController::viewDidLoad() {
  QWidget* root = view();
  QPalette p = root->palette();
  p.setColor(QPalette::Window, Qt::black);
  root->setPalette(p);
  root->setAutoFillBackground(true);
  // The filter sees mouse releases on the root; the image and the label let mouse events pass
  // through, so a tap on them reaches it.
  root->installEventFilter(this);
  image_ = new platform::ImageView(root);
  image_->setContentMode(platform::ImageView::ContentMode::AspectFit);
  image_->setAttribute(Qt::WA_TransparentForMouseEvents);
  status_ = new platform::Label(QStringLiteral("正在加载…"), root);
  status_->setAlignment(Qt::AlignCenter);
  status_->setStyleSheet(QStringLiteral("color:#cccccc;font-size:15px;"));
  status_->setAttribute(Qt::WA_TransparentForMouseEvents);

  const QString local = QString::fromStdString(message_.localPath);
  if (!local.isEmpty() && QFileInfo::exists(local)) {
    const std::optional<QImage> picture = platform::readPictureFile(local, platform::windowPictureBox());
    // A local file that cannot be read gives a null pixmap, which show() turns into the unreadable
    // notice; no download is tried in that case.
    return show(picture ? QPixmap::fromImage(*picture) : QPixmap());
  }
  // The download may finish after the viewer is gone; the guarded pointer is then null and the
  // result is dropped.
  QPointer<PictureViewController> self = this;
  loadChatPicture(message_.remotePath, root, [self](const QPixmap& picture) {
    if (self) self->show(picture);
  });
}

void PictureViewController::show(const QPixmap& picture) {
  image_->setImage(picture);
  status_->setText(picture.isNull() ? kUnreadable : QString());
  status_->setVisible(picture.isNull());
}

void PictureViewController::viewDidLayoutSubviews() {
  if (!image_) return;
  image_->setGeometry(view()->rect());
  // A 40-pixel band centred vertically across the full width.
  status_->setGeometry(0, view()->height() / 2 - 20, view()->width(), 40);
}

void PictureViewController::close() { dismissViewController(true); }

bool PictureViewController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view() && event->type() == QEvent::MouseButtonRelease) {
    close();
    return true;
  }
  return ViewController::eventFilter(watched, event);
}

}  // namespace outside
