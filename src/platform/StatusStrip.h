#pragma once
// The phone's status bar in white, 20 points high: signal, carrier, time,
// battery. The navigation bar shows it; a screen that lies over the window
// with a bar of its own puts it at the top of that bar.
#include <QWidget>

namespace platform {

class StatusStrip final : public QWidget {
 public:
  static constexpr int kHeight = 20;
  explicit StatusStrip(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
