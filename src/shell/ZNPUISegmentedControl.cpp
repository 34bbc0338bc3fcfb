/*
 * Builds a white, 40-high bar of title buttons, each an equal slice of its width, with a green
 * underline. AddSegumentArray creates the buttons once, using the colours and font set at that
 * moment. Each button's tag is its index, and its action passes that index to selectTheSegument.
 * selectTheSegument is the one place that moves the selection, slides the underline and tells the
 * delegate.
 */
#include "shell/ZNPUISegmentedControl.h"

#include "platform/Animator.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ViewProperties.h"

ZNPUISegmentedControl::ZNPUISegmentedControl(const QRect& frame, QWidget* parent)
    : QWidget(parent), titleColor_(QColor(170, 170, 170)), titleFont_(platform::style::font(14)) {
  setGeometry(frame.x(), frame.y(), frame.width(), kHeight);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
}

void ZNPUISegmentedControl::AddSegumentArray(const QStringList& titles) {
  if (titles.isEmpty()) return;
  const int h = height();
  // Slices may be fractional and positions are rounded: a width of 375 over 4 titles gives 93.75,
  // so the buttons start at 0, 94, 188 and 281, each 94 wide.
  widthFloat_ = static_cast<double>(width()) / titles.size();
  for (int i = 0; i < titles.size(); ++i) {
    if (i == 0) {
      buttonDown_ = new QWidget(this);
      buttonDown_->setAttribute(Qt::WA_StyledBackground, true);
      buttonDown_->setStyleSheet(QStringLiteral("background-color: rgb(92, 208, 124);"));
      platform::setFrame(buttonDown_, QRect(0, h - kUnderlineHeight, qRound(widthFloat_), kUnderlineHeight));
      buttonDown_->show();
    }
    auto* button = new platform::Button(this);
    button->setGeometry(qRound(i * widthFloat_), 0, qRound(widthFloat_), h - kUnderlineHeight);
    button->setTitle(titles[i]);
    button->setTitleFont(titleFont_);
    button->setTitleColor(titleColor_, platform::Button::State::Normal);
    button->setTitleColor(selectColor_, platform::Button::State::Selected);
    button->setProperty("tag", i);
    button->addTarget([this, button] { changeTheSegument(button); });
    button->show();
    buttonArray_.push_back(button);
  }
  // Only the button's look changes here. Because selectSeugment_ already starts at 0, selecting
  // index 0 later does nothing.
  buttonArray_.front()->setSelected(true);
}

void ZNPUISegmentedControl::selectTheSegument(qint64 index) {
  if (index == selectSeugment_) return;
  if (index < 0 || index >= static_cast<qint64>(buttonArray_.size())) return;
  if (selectSeugment_ >= 0 && selectSeugment_ < static_cast<qint64>(buttonArray_.size()))
    buttonArray_[selectSeugment_]->setSelected(false);
  buttonArray_[index]->setSelected(true);
  // The underline's target is computed from the current height, and the frame change runs inside
  // the animation block so the underline slides rather than jumps.
  const QRect to(qRound(index * widthFloat_), height() - kUnderlineHeight, qRound(widthFloat_), kUnderlineHeight);
  platform::Animator::animate(kSlideSeconds, [this, to] { platform::setFrame(buttonDown_, to); });
  selectSeugment_ = index;
  if (ZNPUISegmentedControlDelegate* d = delegate_.get()) d->uisegumentSelectionChange(index);
}

void ZNPUISegmentedControl::changeTheSegument(platform::Button* button) {
  if (button) selectTheSegument(button->property("tag").toLongLong());
}
