#pragma once
// One tap: a press and a release within a small distance. As on the phone, a
// button or text field inside the view keeps its own taps: the recognizer
// does not fire for touches that start on such a control.
#include "platform/GestureRecognizer.h"

namespace platform {

class TapGestureRecognizer : public GestureRecognizer {
  Q_OBJECT
 public:
  explicit TapGestureRecognizer(Action action = {});

  // Recognizes a tap at `location` (in the view) as if the user had tapped
  // there; false when the recognizer is disabled or refused by its delegate.
  bool simulateTap(QPointF location = {});

 protected:
  bool touchMoved(QPointF global) override;
  bool touchEnded(QPointF global) override;
  bool shouldBeginTouch() const override;
};

}  // namespace platform
