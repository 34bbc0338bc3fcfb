#pragma once
// What a screen shows in the navigation bar while it is on top: a title (or a
// title view) and a left and a right bar button.
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace platform {

// A bar button: either a custom view (any widget; the item owns it) or a
// title with an action, drawn as white text.
class BarButtonItem {
 public:
  explicit BarButtonItem(QWidget* customView);
  BarButtonItem(const QString& title, std::function<void()> action);
  ~BarButtonItem();
  BarButtonItem(const BarButtonItem&) = delete;
  BarButtonItem& operator=(const BarButtonItem&) = delete;

  QWidget* customView() const { return view_; }
  // The widget the bar shows: the custom view or the title button.
  QWidget* view() const { return view_; }
  QString title() const { return title_; }

 private:
  friend class NavigationItem;
  QPointer<QWidget> view_;
  QString title_;
};

class NavigationItem : public QObject {
  Q_OBJECT
 public:
  NavigationItem();
  ~NavigationItem() override;

  QString title() const { return title_; }
  void setTitle(const QString& title);

  // Shown in place of the title; the item owns it (a replaced one is deleted).
  QWidget* titleView() const { return titleView_; }
  void setTitleView(QWidget* view);

  BarButtonItem* leftBarButtonItem() const { return left_.get(); }
  void setLeftBarButtonItem(std::unique_ptr<BarButtonItem> item);
  BarButtonItem* rightBarButtonItem() const { return right_.get(); }
  void setRightBarButtonItem(std::unique_ptr<BarButtonItem> item);

  // A screen that is not the root of its stack and has no left item gets a
  // back button, unless it hides it.
  bool hidesBackButton() const { return hidesBackButton_; }
  void setHidesBackButton(bool hides);

 signals:
  void changed();

 private:
  QString title_;
  QPointer<QWidget> titleView_;
  std::unique_ptr<BarButtonItem> left_;
  std::unique_ptr<BarButtonItem> right_;
  bool hidesBackButton_ = false;
};

}  // namespace platform
