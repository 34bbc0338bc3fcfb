#pragma once
// A pan that begins only when the touch went down within `edgeWidth` points of
// the view's left edge and moves to the right: the swipe-back gesture.
#include "platform/PanGestureRecognizer.h"

namespace platform {

class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
  Q_OBJECT
 public:
  explicit ScreenEdgePanGestureRecognizer(Action action = {}, double edgeWidth = 20.0);
  double edgeWidth() const { return edgeWidth_; }

 protected:
  bool shouldBeginTouch() const override;

 private:
  double edgeWidth_;
};

}  // namespace platform
