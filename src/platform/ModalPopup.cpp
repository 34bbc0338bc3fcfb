/*
 * Shows a choice panel over a dimmed layer laid on the window and closes it again. present()
 * builds the DimLayer, lets the subclass fill it through buildPanel and makeChoice, and hands it
 * the keyboard with makeModal. Escape and Return lead through tapButton, as a click does.
 * tapButton tells the delegate, then the callback, then calls close(), which gives the keyboard
 * back at once, fades the layer out, hides it and deletes the popup on a later turn. Every
 * callback holds a QPointer, because any step may delete the popup.
 */
#include "platform/ModalPopup.h"

#include "platform/Animator.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/ModalLayer.h"
#include "platform/StoredCallback.h"
#include "platform/ViewProperties.h"
#include "platform/Window.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace platform {

namespace {
// Used for both the fade-in in present() and the fade-out in close().
constexpr double kPopupFadeSeconds = 0.2;

// The dimmed layer: takes every touch outside the panel, so nothing under
// the popup can be reached while it shows.
class DimLayer final : public QWidget {
 public:
  // relayout runs on every resize, so the panel follows the layer when the window changes size.
  DimLayer(std::function<void()> tappedOutside, std::function<void()> relayout)
      : tappedOutside_(std::move(tappedOutside)), relayout_(std::move(relayout)) {}

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 102)); }
  // Accepting the press keeps it from going on to the layer's parent.
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    // A release over the panel (a child) is no outside tap, and neither is a press that is dragged
    // off the layer before release.
    if (!childAt(e->position().toPoint()) && rect().contains(e->position().toPoint()) )
      callStored(tappedOutside_);
  }
  void resizeEvent(QResizeEvent*) override {
    callStored(relayout_);
  }

 private:
  std::function<void()> tappedOutside_;
  std::function<void()> relayout_;
};
}  // namespace

void PopupCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(rect()), 13, 13);
  for (const QRect& r : lines) p.fillRect(r, style::separator());
}

// Entries are QPointers, so a deleted popup reads as null; close() and the destructor erase them.
std::vector<QPointer<ModalPopup>>& ModalPopup::shown() {
  static std::vector<QPointer<ModalPopup>> list;
  return list;
}

ModalPopup::ModalPopup(const QString& title, QStringList buttons, int cancelIndex)
    : title_(title), buttons_(std::move(buttons)), cancelIndex_(cancelIndex) {}

// Also covers a popup destroyed while showing: its entry and its layer go with it.
ModalPopup::~ModalPopup() {
  auto& list = shown();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  delete dim_.data();
}

QString ModalPopup::buttonTitleAtIndex(int index) const {
  return index >= 0 && index < buttons_.size() ? buttons_.at(index) : QString();
}

Button* ModalPopup::buttonWidget(int index) const {
  return index >= 0 && index < static_cast<int>(choiceWidgets_.size()) ? choiceWidgets_[index].data() : nullptr;
}

// The slots grow to fit `index`, leaving null gaps for indices not yet made. The QPointer capture
// makes a tap after the popup is gone do nothing.
Button* ModalPopup::makeChoice(QWidget* parent, int index) {
  auto* b = new Button(parent);
  b->setTitle(buttonTitleAtIndex(index));
  QPointer<ModalPopup> self = this;
  b->addTarget([self, index] {
    if (self) self->tapButton(index);
  });
  if (static_cast<int>(choiceWidgets_.size()) <= index) choiceWidgets_.resize(index + 1);
  choiceWidgets_[index] = b;
  return b;
}

void ModalPopup::present(QWidget* anchor) {
  // A second present() while showing does nothing.
  if (showing_) return;
  Window* win = anchor ? qobject_cast<Window*>(anchor->window()) : nullptr;
  if (!win) win = Window::current();
  QPointer<ModalPopup> self = this;
  // The second tap of a double tap on what opened the popup lands on the
  // dimmed layer while it fades in: that is no choice to close it.
  auto* dim = new DimLayer([self] { if (self && !self->fadingIn_) self->dimTapped(); },
                           [self] { if (self && self->dim_) self->layoutPanel(self->dim_); });
  dim_ = dim;
  buildPanel(dim);
  // The index is read when the key is pressed, so an overridden escapeButtonIndex or
  // returnButtonIndex applies at that moment; tapButton ignores -1.
  auto keyChoice = [self](int (ModalPopup::*index)() const) {
    return [self, index] {
      if (self) self->tapButton(((*self).*index)());
    };
  };
  makeModal(dim, {keyChoice(&ModalPopup::escapeButtonIndex), keyChoice(&ModalPopup::returnButtonIndex)});
  showing_ = true;
  shown().emplace_back(this);
  if (win) {
    // From here the window owns the popup.
    setParent(win);
    win->addOverlay(dim, Window::OverlayLevel::Alert);
  } else {
    qCWarning(lcPlatform).noquote() << "popup without a window:" << title_;
    dim->resize(mainScreenBounds().size());
  }
  layoutPanel(dim);
  // The layer starts transparent. fadingIn_ stays true until the fade ends, so dim taps are
  // ignored while it lasts.
  setAlpha(dim, 0.0);
  fadingIn_ = true;
  Animator::animate(kPopupFadeSeconds, [dim] { setAlpha(dim, 1.0); }, [self](bool) {
    if (self) self->fadingIn_ = false;
  });
}

void ModalPopup::tapButton(int index) {
  if (!showing_ || index < 0 || index >= numberOfButtons()) return;
  QPointer<ModalPopup> self = this;
  notifyDelegate(index);
  // The delegate may delete the popup; if it does, neither the callback nor close() runs.
  if (!self) return;
  callStored(onButton_, index);
  if (self) close(true);
}

// The index is unused: this closes without any notification.
void ModalPopup::dismissWithClickedButtonIndex(int, bool animated) { close(animated); }

void ModalPopup::close(bool animated) {
  if (!showing_) return;
  // Cleared first, so a tap or close arriving during the fade returns early and shownOf leaves the
  // popup out.
  showing_ = false;
  // The keyboard goes back at once, not after the fade.
  if (dim_) endModal(dim_);
  auto& list = shown();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  QPointer<ModalPopup> self = this;
  QPointer<QWidget> dim = dim_;
  auto remove = [self, dim](bool) {
    if (dim) dim->hide();
    if (self) self->deleteLater();
  };
  if (animated && dim) {
    setUserInteractionEnabled(dim, false);  // the layer lets touches through while it fades
    Animator::animate(kPopupFadeSeconds, [dim] { setAlpha(dim, 0.0); }, remove);
  } else {
    // Without animation, the layer hides and deletion is scheduled at once.
    remove(true);
  }
}

}  // namespace platform
