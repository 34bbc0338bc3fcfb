#pragma once
// The 40-point strip above and below a paged list: an arrow, a line telling
// the member what pulling will do (or that a load is running, or that every
// page is there), and the time of the last refresh.
#include "platform/ImageView.h"

#include <QWidget>

class QLabel;

// The arrow, turned by an angle (degrees) that animates.
class StateArrowView : public platform::ImageView {
  Q_OBJECT
 public:
  using platform::ImageView::ImageView;
  double rotation() const { return rotation_; }
  void setRotation(double degrees);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double rotation_ = 0;
};

class StateView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 40;
  // The platform's default duration of a view animation.
  static constexpr double kAnimationSeconds = 0.2;

  enum ViewType : int { kHeader = 0, kFooter = 1 };
  enum State : int { kIdle = 0, kReleaseToRefresh = 1, kLoading = 2, kReleaseToLoad = 3, kAllLoaded = 4 };

  // The strip at the frame's origin and width, always 40 high; any non-zero
  // type is a footer.
  StateView(const QRect& frame, int viewType, QWidget* parent = nullptr);

  int viewType() const { return viewType_; }
  int currentState() const { return currentState_; }
  // Text and arrow of the state (unknown states behave as idle), animated.
  void changeState(int state);
  // "上次刷新时间 MM-dd HH:mm" with the time now.
  void updateTimeLabel();

  StateArrowView* arrowView() const { return arrowView_; }
  QLabel* stateLabel() const { return stateLabel_; }
  QLabel* timeLabel() const { return timeLabel_; }

  // Keeps the height at 40 whatever the caller asks.
  void setFrame(const QRect& frame);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int viewType_ = kHeader;
  int currentState_ = kIdle;
  StateArrowView* arrowView_ = nullptr;
  QLabel* stateLabel_ = nullptr;
  QLabel* timeLabel_ = nullptr;
};
