#pragma once
// A progress overlay: a dark rounded box in the middle of the view it covers,
// with a spinner and a label, or only text. A box with a spinner covers its
// view and takes its touches while it shows: it stays above whatever its view
// gains meanwhile, so it is never a wall the member cannot see, and touches
// pass as soon as it starts to fade. A text-only box lets them through.
#include <QPointer>
#include <QWidget>

class QAbstractAnimation;

namespace platform {

class ProgressHud : public QWidget {
  Q_OBJECT
 public:
  enum class Mode { Indeterminate, Text };

  // Covers `view` (its whole rectangle); starts hidden.
  explicit ProgressHud(QWidget* view);
  ~ProgressHud() override;

  void setMode(Mode mode);
  Mode mode() const { return mode_; }
  void setLabelText(const QString& text);
  QString labelText() const { return text_; }
  // Space between the box's edge and its content, in points (default 20).
  void setMargin(int margin);
  // Moves the box from the view's centre by this much.
  void setOffset(QPointF offset);
  void setRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }

  void show(bool animated);
  void hide(bool animated);
  // Hides after `seconds`, counted by the process-wide scheduler.
  void hide(bool animated, double afterSeconds);
  bool isShowing() const { return showing_; }

  // Hides, animated, every box with a spinner still showing in every window
  // (when no request is on its way any more, none has anything to wait for).
  static void hideEveryBlockingHud();

  // The box's rectangle in the HUD's (and its view's) coordinates.
  QRect boxRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSize contentSize() const;
  void updateBlocking();
  void startSpinner();

  Mode mode_ = Mode::Indeterminate;
  QString text_;
  int margin_ = 20;
  QPointF offset_;
  bool removeOnHide_ = false;
  bool showing_ = false;
  double spinnerAngle_ = 0.0;
  QPointer<QAbstractAnimation> spinner_;
};

}  // namespace platform
