// The hint and progress overlays every screen can show.
#include "platform/Log.h"
#include "platform/ProgressHud.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

namespace platform {

namespace {
constexpr double kHintBelowCentre = 180.0;
constexpr double kHintSeconds = 2.0;
constexpr int kHintMargin = 10;
}  // namespace

void ViewController::showHint(const QString& text) { showHint(text, 0.0); }

void ViewController::showHint(const QString& text, double yOffset) {
  // Always the key window, wherever this screen is.
  Window* win = Window::current();
  if (!win) {
    qCInfo(lcPlatform).noquote() << "hint (no window):" << text;
    return;
  }
  auto* hud = new ProgressHud(win);
  win->addOverlay(hud);
  hud->setMode(ProgressHud::Mode::Text);
  hud->setLabelText(text);
  hud->setMargin(kHintMargin);
  hud->setOffset(QPointF(0, kHintBelowCentre + yOffset));
  hud->setRemoveFromSuperViewOnHide(true);
  hud->show(true);
  hud->hide(true, kHintSeconds);
}

void ViewController::showHudInView(QWidget* view, const QString& hint) {
  if (!view) return;
  auto* hud = new ProgressHud(view);
  hud->setLabelText(hint);
  hud->setRemoveFromSuperViewOnHide(true);
  hud->show(true);
  hud_ = hud;
}

ProgressHud* ViewController::HUD() const { return hud_; }

void ViewController::hideHud() {
  if (hud_) hud_->hide(true);
}

}  // namespace platform
