// The hint and progress overlays every screen can show.
#include "platform/Log.h"
#include "platform/ProgressHud.h"
#include "platform/ViewController.h"
#include "platform/ViewControllerHud.h"
#include "platform/Window.h"

#include <QPointer>

#include <algorithm>
#include <vector>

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

// Requests overlap: a screen may load twice at once (a tab chosen twice, a
// reload from inside a reply) and each reply hides "the" overlay. Were only
// the newest hidden, the older one would stay for good and swallow every
// tap. So every overlay a screen shows is kept with it, and any hide takes
// all of them down: none outlives the last reply that hides. The one case
// no reply hides, a reply that calls neither callback, is covered by the
// requests themselves (RequestInFlight): when none is on its way any more,
// no overlay is left.
namespace {

struct Shown {
  QPointer<ViewController> screen;
  QPointer<ProgressHud> hud;
};

// The overlays shown and not yet gone, oldest first, with their screens.
std::vector<Shown>& shownHuds() {
  static std::vector<Shown> shown;
  return shown;
}

std::vector<QPointer<ProgressHud>> hudsOf(const ViewController* screen) {
  std::vector<QPointer<ProgressHud>> out;
  for (const Shown& s : shownHuds())
    if (s.screen == screen && s.hud) out.push_back(s.hud);
  return out;
}

}  // namespace

void ViewController::showHudInView(QWidget* view, const QString& hint) {
  if (!view) return;
  std::erase_if(shownHuds(), [](const Shown& s) { return !s.screen || !s.hud; });
  auto* hud = new ProgressHud(view);
  hud->setLabelText(hint);
  hud->setRemoveFromSuperViewOnHide(true);
  hud->show(true);
  hud_ = hud;
  shownHuds().push_back({this, hud});
}

ProgressHud* ViewController::HUD() const { return hud_; }

void ViewController::hideHud() {
  for (const QPointer<ProgressHud>& hud : hudsOf(this))
    if (hud) hud->hide(true);
}

bool hudShowing(const ViewController& screen) {
  const std::vector<QPointer<ProgressHud>> huds = hudsOf(&screen);
  return std::any_of(huds.begin(), huds.end(), [](const QPointer<ProgressHud>& h) { return h && h->isShowing(); });
}

}  // namespace platform
