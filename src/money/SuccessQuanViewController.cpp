#include "money/SuccessQuanViewController.h"

#include "money/MoneyLook.h"
#include "platform/Animator.h"
#include "platform/ImageView.h"
#include "platform/ModalLayer.h"
#include "platform/ViewProperties.h"

#include <QWidget>

SuccessQuanViewController::SuccessQuanViewController() = default;

void SuccessQuanViewController::loadView() { setView(moneylook::backdrop(0.5)); }

void SuccessQuanViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  buildCard();
  layoutCard();
  QPointer<SuccessQuanViewController> self = this;
  auto done = [self] {
    if (self) self->clickDone();
  };
  platform::makeModal(view(), {.escape = done, .enter = done});
}

void SuccessQuanViewController::viewDidLayoutSubviews() {
  if (card_) layoutCard();
}

void SuccessQuanViewController::setBackgroundNamed(const QString& name) {
  view();
  backgroundName_ = name;
  imageBackground_->setImageNamed(name);
}

void SuccessQuanViewController::layoutCard() {
  if (!card_) return;
  const int left = (view()->width() - viewWidth_) / 2 + viewX_;
  platform::setFrame(card_, QRect(left, viewY_, viewWidth_, viewHeigh_));
  // The contents keep their places relative to the card as it grows or shrinks.
  const double sx = static_cast<double>(viewWidth_) / kCardWidth;
  const double sy = static_cast<double>(viewHeigh_) / kCardHeight;
  platform::setFrame(imageBackground_, QRect(0, 0, viewWidth_, viewHeigh_));
  for (const auto& [widget, place] : contents_) {
    platform::setFrame(widget, QRect(qRound(place.x() * sx), qRound(place.y() * sy), qRound(place.width() * sx),
                                     qRound(place.height() * sy)));
  }
}

void SuccessQuanViewController::clickDone() {
  QPointer<SuccessQuanViewController> self = this;
  platform::Animator::animate(
      0.3,
      [this] {
        viewX_ = view()->width();
        viewY_ = -280;
        layoutCard();
      },
      [self](bool) {
        if (self) self->view()->hide();
      });
}
