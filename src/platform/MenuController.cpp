/*
 * Shows the shared menu as a bubble of buttons in the target view's window. setMenuItems and
 * setTargetRect prepare it, setMenuVisible builds it from a copy of the items, and chooseItem or a
 * press outside removes it. An application-wide event filter is installed only while a bubble
 * exists.
 */
#include "platform/MenuController.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>

namespace platform {

MenuController& MenuController::sharedMenuController() {
  static MenuController* shared = new MenuController();
  return *shared;
}

void MenuController::setTargetRect(QRect rect, QWidget* view) {
  target_ = rect;
  view_ = view;
}

QStringList MenuController::visibleTitles() const {
  QStringList titles;
  if (isMenuVisible())
    for (const MenuItem& item : shown_) titles << item.title;
  return titles;
}

bool MenuController::chooseItem(const QString& title) {
  if (!isMenuVisible()) return false;
  for (const MenuItem& item : shown_) {
    if (item.title != title) continue;
    // Copied first, because hiding clears shown_, which destroys the item holding the action.
    const std::function<void()> action = item.action;
    setMenuVisible(false);
    if (action) action();
    return true;
  }
  return false;
}

void MenuController::setMenuVisible(bool visible, bool) {
  if (bubble_) {
    qApp->removeEventFilter(this);
    // Deleted later, not now, because this may run from a click of one of the bubble's own
    // buttons.
    bubble_->deleteLater();
    bubble_ = nullptr;
  }
  shown_.clear();
  if (!visible || !view_ || items_.empty()) return;
  QWidget* top = view_->window();
  shown_ = items_;
  auto* bubble = new QWidget(top);
  bubble->setObjectName(QStringLiteral("menuBubble"));
  bubble->setAttribute(Qt::WA_StyledBackground, true);
  bubble->setStyleSheet(QStringLiteral("#menuBubble{background:#303030;border-radius:6px;}"
                                       "QPushButton{color:white;border:none;padding:8px 12px;font-size:14px;}"));
  auto* row = new QHBoxLayout(bubble);
  row->setContentsMargins(2, 0, 2, 0);
  row->setSpacing(0);
  for (const MenuItem& item : shown_) {
    auto* button = new QPushButton(item.title, bubble);
    const QString title = item.title;
    // Bound by title, so a press runs chooseItem, which looks the item up in shown_.
    connect(button, &QPushButton::clicked, this, [this, title] { chooseItem(title); });
    row->addWidget(button);
  }
  bubble->adjustSize();
  const QRect inTop(view_->mapTo(top, target_.topLeft()), target_.size());
  int x = inTop.center().x() - bubble->width() / 2;
  // Kept 4 pixels inside the window; with a window 400 wide, a bubble 120 wide and the target
  // centred at 30, x is -30, clamped to 4, and at most 276.
  x = std::clamp(x, 4, std::max(4, top->width() - bubble->width() - 4));
  int y = inTop.top() - bubble->height() - 4;
  if (y < 68) y = inTop.bottom() + 4;  // no room above: below the target
  bubble->move(x, y);
  bubble->show();
  bubble->raise();
  bubble_ = bubble;
  qApp->installEventFilter(this);
}

bool MenuController::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && bubble_) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Any press on a widget outside the bubble hides it, and the event still goes on to that
    // widget.
    if (widget && widget != bubble_ && !bubble_->isAncestorOf(widget)) setMenuVisible(false);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace platform
