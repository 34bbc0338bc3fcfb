/*
 * Holds what a screen shows in the bar and emits changed whenever any part of it is replaced. Each
 * setter stores the new value and emits changed before disposing of the old widget, so the bar can
 * move off it first. Old widgets are hidden and deleted on a later turn of the event loop, since
 * one of them may be running its own action.
 */
#include "platform/NavigationItem.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"

#include <QWidget>

#include <utility>

namespace platform {

namespace {
// A replaced widget may be the one whose action is running: delete it later.
void discard(QWidget* w) {
  if (!w) return;
  w->hide();
  w->deleteLater();
}
}  // namespace

BarButtonItem::BarButtonItem(QWidget* customView) : view_(customView) {}

BarButtonItem::BarButtonItem(const QString& title, std::function<void()> action) : title_(title) {
  auto* button = new Button();
  button->setTitle(title);
  button->setTitleColor(Qt::white);
  button->setTitleColor(QColor(255, 255, 255, 150), Button::State::Highlighted);
  button->setTitleFont(style::font(16));
  // The width is the title's text advance plus 16, with at least 44; the height is 30. For
  // example, a title 20 pixels wide gives a 44-pixel button.
  const int width = button->fontMetrics().horizontalAdvance(title) + 16;
  button->resize(std::max(44, width), 30);
  if (action) button->addTarget(std::move(action));
  view_ = button;
}

BarButtonItem::~BarButtonItem() { delete view_.data(); }


NavigationItem::NavigationItem() = default;

NavigationItem::~NavigationItem() {
  // Owned widgets go with the item even while the bar shows them.
  delete titleView_.data();
}

void NavigationItem::setTitle(const QString& title) {
  if (title_ == title) return;
  title_ = title;
  emit changed();
}

void NavigationItem::setTitleView(QWidget* view) {
  if (titleView_ == view) return;
  QPointer<QWidget> old = titleView_;
  titleView_ = view;
  emit changed();
  discard(old);
}

void NavigationItem::setLeftBarButtonItem(std::unique_ptr<BarButtonItem> item) {
  auto old = std::move(left_);
  left_ = std::move(item);
  emit changed();
  // The view is taken out of the old item, so the item's destructor deletes nothing and discard
  // removes the widget later.
  if (old) discard(std::exchange(old->view_, nullptr));
}

void NavigationItem::setRightBarButtonItem(std::unique_ptr<BarButtonItem> item) {
  auto old = std::move(right_);
  right_ = std::move(item);
  emit changed();
  if (old) discard(std::exchange(old->view_, nullptr));
}

void NavigationItem::setHidesBackButton(bool hides) {
  if (hidesBackButton_ == hides) return;
  hidesBackButton_ = hides;
  emit changed();
}

}  // namespace platform
