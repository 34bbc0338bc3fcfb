#pragma once
// The bar at the top of a navigation stack: a 20-point status strip and the
// 44-point bar proper, 64 points in all. It shows the top screen's title (or
// title view) in the middle and its bar buttons on either side.
//
// Its coordinates start at the top of the status strip: what the phone places
// at y = -20 in its bar goes at y = 0 here. Widgets a screen adds to the bar
// and lowers to the back lie under the status strip and the items.
#include "platform/StatusStrip.h"

#include <QMetaObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;

namespace platform {

class Button;
class NavigationItem;

class NavigationBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kStatusHeight = StatusStrip::kHeight;
  static constexpr int kBarHeight = 44;
  static constexpr int kHeight = kStatusHeight + kBarHeight;

  explicit NavigationBar(QWidget* parent = nullptr);
  ~NavigationBar() override;

  // Stretched over the whole 64 points; an unknown name keeps the plain bar.
  void setBackgroundImage(const QString& imageName);
  void setBackgroundImage(const QPixmap& image);
  QPixmap backgroundImage() const { return background_; }

  // A translucent bar lies over the screens' views; an opaque one sits above them.
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool translucent);

  // What the bar shows now (for the stack, and for tests).
  QString titleText() const;
  QWidget* titleView() const;     // the item's title view, or null when the text title shows
  QWidget* leftView() const;      // the left item's view, or the back button
  QWidget* rightView() const;
  Button* backButton() const;     // non-null while the stack's own back button shows

  // Shows item; `back` is the action of the back button shown when the item
  // has no left button and does not hide it (null: no back button).
  void showItem(NavigationItem* item, std::function<void()> back);

 signals:
  void translucencyChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void layoutItems();
  void borrow(QWidget* w);
  void giveBack(QWidget* w);

  QPixmap background_;
  bool translucent_ = true;
  QPointer<NavigationItem> item_;
  QMetaObject::Connection itemConnection_;
  std::function<void()> back_;
  QWidget* statusStrip_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  Button* backButton_ = nullptr;
  QPointer<QWidget> shownTitleView_;
  QPointer<QWidget> shownLeft_;
  QPointer<QWidget> shownRight_;
};

}  // namespace platform
