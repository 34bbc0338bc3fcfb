#include "platform/ScreenOverlay.h"

#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QPointer>

#include <utility>

namespace platform {

namespace {

// Lives on the overlay, and shows or hides it as its owner comes and goes.
class Follower final : public QObject {
 public:
  Follower(QWidget* overlay, ViewController* owner, std::function<void()> firstShown)
      : QObject(overlay), overlay_(overlay), owner_(owner), firstShown_(std::move(firstShown)) {
    connect(owner, &ViewController::appearanceChanged, this, &Follower::follow);
    connect(owner, &QObject::destroyed, overlay, &QObject::deleteLater);
    watchModalLayers(this, [this] { follow(); });
  }

  void follow() {
    if (closed_ || following_ || !overlay_) return;
    // Hidden while we had it showing: its own code closed it (this may run
    // from the pop-up's hiding, before the hiding is over).
    if (shown_ && overlay_->isHidden()) {
      closed_ = true;
      return;
    }
    const bool due = owner_ && owner_->hasAppeared() && !modalLayerShowsWithin(owner_->view(), overlay_);
    if (due == shown_) return;
    following_ = true;
    shown_ = due;
    overlay_->setVisible(due);
    following_ = false;
    if (due && firstShown_) std::exchange(firstShown_, {})();
  }

 private:
  QPointer<QWidget> overlay_;
  QPointer<ViewController> owner_;
  std::function<void()> firstShown_;
  bool shown_ = false;  // as we last set it
  bool following_ = false;
  bool closed_ = false;
};

}  // namespace

void layOverScreen(Window* window, ViewController* owner, QWidget* overlay, ModalKeys keys,
                   std::function<void()> firstShown) {
  if (!window || !owner || !overlay) return;
  // Among the overlays, not raised above them: an alert or sheet showing
  // now stays above it.
  window->addOverlay(overlay);
  // Shown only if its screen is on top: a guide due under another screen
  // never takes the keyboard from it, nor shows for a moment.
  overlay->hide();
  auto* follower = new Follower(overlay, owner, std::move(firstShown));
  follower->follow();
  makeModal(overlay, std::move(keys));
}

}  // namespace platform
