#pragma once
// The title view of the navigation bar: the title in white, at most 190
// points wide. A longer title runs through those 190 points as a repeating
// marquee, from the right edge out over the left one.
#include <QAbstractAnimation>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QFont;
class QLabel;

class NavHeadView : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kMaxWidth = 190.0;
  static constexpr double kHeight = 40.0;
  static constexpr double kMarqueeSeconds = 8.8;
  static constexpr int kMarqueeRepeatCount = 999999;
  static constexpr const char* kMarqueeName = "testAnimation";

  // The title view for `text`; a null QString stands for no title at all
  // and gives a view 0 points wide.
  explicit NavHeadView(const QString& text, QWidget* parent = nullptr);
  // The same for a title already measured at `width` points.
  NavHeadView(const QString& text, double width, QWidget* parent = nullptr);
  // A title with a 30-point image button behind it (18-point text).
  NavHeadView(const QString& text, const QString& buttonImage, std::function<void()> action,
              QWidget* parent = nullptr);

  // A small caption between a shop-list picture and a "you" mark, all one button.
  static NavHeadView* initWithShopList(std::function<void()> action, const QString& text);
  // An empty title view.
  static NavHeadView* initWithShouYe(std::function<void()> action);

  // The width of `text` on one line in `font`, in points; 0 for a null text.
  static double widthWithText(const QString& text, const QFont& font);
  // The title's font: 20-point system font.
  static QFont titleFont();

  QLabel* label() const { return label_; }
  bool isScrolling() const { return scrolling_; }
  // The running marquee (null when the title stands still or animations are instant).
  QAbstractAnimation* marquee() const { return marquee_; }

 private:
  NavHeadView();

  QLabel* label_ = nullptr;
  bool scrolling_ = false;
  QPointer<QAbstractAnimation> marquee_;
};
