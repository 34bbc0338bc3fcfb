#pragma once
// The shared edit menu, in the manner of the phone's menu controller: a row
// of items shown in a dark bubble above (or below) a target rectangle of a
// view. Choosing an item hides the menu and runs its action; a touch anywhere
// else hides it.
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace platform {

struct MenuItem {
  QString title;
  std::function<void()> action;
};

class MenuController : public QObject {
  Q_OBJECT
 public:
  static MenuController& sharedMenuController();

  void setMenuItems(std::vector<MenuItem> items) { items_ = std::move(items); }
  const std::vector<MenuItem>& menuItems() const { return items_; }
  // rect in view's coordinates.
  void setTargetRect(QRect rect, QWidget* view);
  void setMenuVisible(bool visible, bool animated = false);
  bool isMenuVisible() const { return bubble_ && bubble_->isVisible(); }
  // The titles shown now, in order; empty while hidden.
  QStringList visibleTitles() const;
  // As a tap on the item with this title would; false when none shows.
  bool chooseItem(const QString& title);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<MenuItem> items_;
  QRect target_;
  QPointer<QWidget> view_;
  QPointer<QWidget> bubble_;
  std::vector<MenuItem> shown_;
};

}  // namespace platform
