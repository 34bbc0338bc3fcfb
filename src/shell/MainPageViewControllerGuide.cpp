// The home screen's first-run introduction: three pictures over the whole
// window, pointing at the side-menu button, the message button and the way
// to write a shipment, moved on by one button.
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/ScreenOverlay.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "shell/ApplicationDelegate.h"
#include "shell/MainPageViewController.h"

namespace {

constexpr int kPictureWidth = 288;
constexpr int kPictureHeight = 132;
constexpr int kButtonWidth = 163;
constexpr int kButtonHeight = 40;

}  // namespace

void MainPageViewController::setGuideView() {
  platform::Window* window = ApplicationDelegate::overlayWindow();
  if (!window) return;
  const QRect screen = platform::mainScreenBounds();
  const int w = screen.width();

  auto* overlay = new QWidget();
  overlay->setGeometry(0, 0, w, screen.height());
  overlay->setAttribute(Qt::WA_StyledBackground, true);
  overlay->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 153);"));
  guideView_ = overlay;

  imageFirst_ = new platform::ImageView(QStringLiteral("pernalcenter"), overlay);
  imageFirst_->setGeometry(14, 20, kPictureWidth, kPictureHeight);

  guideButton_ = new platform::Button(overlay);
  guideButton_->setImage(QStringLiteral("button-拷贝"));
  guideButton_->setGeometry((w - kButtonWidth) / 2, 192, kButtonWidth, kButtonHeight);
  guideButton_->addTarget([this] { clickGuide(); });

  // Its one button answers Escape and Return too. It shows only over this
  // screen, and counts as shown when the member first sees it.
  QPointer<MainPageViewController> self = this;
  auto next = [self] {
    if (self) self->clickGuide();
  };
  platform::layOverScreen(window, this, overlay, {.escape = next, .enter = next}, [] {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setInteger(kGuideShowCountKey, defaults.integerForKey(kGuideShowCountKey) + 1);
  });
}

void MainPageViewController::clickGuide() {
  ++guideCount_;
  if (!guideView_ || !imageFirst_ || !guideButton_) return;
  const int w = platform::mainScreenBounds().width();
  if (guideCount_ == 1) {
    imageFirst_->setImageNamed(QStringLiteral("mail"));
    imageFirst_->setGeometry(w - 14 - kPictureWidth, 20, kPictureWidth, kPictureHeight);
  } else if (guideCount_ == 2) {
    imageFirst_->setImageNamed(QStringLiteral("轻松下单"));
    imageFirst_->setGeometry((w - 354) / 2, 120, 354, 305);
    guideButton_->setGeometry((w - kButtonWidth) / 2, 465, kButtonWidth, kButtonHeight);
  } else if (guideCount_ == 3) {
    guideView_->hide();
    guideView_->deleteLater();
  }
}
