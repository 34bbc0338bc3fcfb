#pragma once
// A drag: begins once the touch has moved more than 10 points, then reports
// every movement (Changed) and the release (Ended).
#include "platform/GestureRecognizer.h"

namespace platform {

class PanGestureRecognizer : public GestureRecognizer {
  Q_OBJECT
 public:
  explicit PanGestureRecognizer(Action action = {});

  // Movement since the touch went down (the same in every view: nothing here
  // is scaled or rotated). The view argument is kept for the callers' sake.
  QPointF translationInView(const QWidget* v = nullptr) const;
  // Makes the current position the new origin of the translation.
  void setTranslation(QPointF translation);

  // Programmatic drags for tests and automation. simulateBegin answers false
  // (and the recognizer fails) when it may not begin; the other calls do
  // nothing unless a simulated or real drag is in progress.
  bool simulateBegin(QPointF startInView);
  void simulateChange(QPointF translation);
  void simulateEnd(QPointF translation);
  void simulateCancel();

 protected:
  bool touchMoved(QPointF global) override;
  bool touchEnded(QPointF global) override;
};

}  // namespace platform
