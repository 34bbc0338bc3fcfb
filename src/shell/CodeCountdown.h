#pragma once
// The resend countdown of an SMS check-code button: after a code was sent the
// button shows "Ns后重新发送" from 60 down to 1 on grey, one step a second,
// and cannot be tapped; then it is "获取验证码" on the button colour again.
// The steps are tied to the button's screen: when the screen goes, they stop.
#include <QObject>
#include <QPointer>

#include <cstdint>

namespace platform {
class Button;
}

class CodeCountdown {
 public:
  static constexpr int kStart = 61;

  // context is the owner whose lifetime the steps may not outlive.
  CodeCountdown(platform::Button* button, QObject* context);
  ~CodeCountdown();

  // Starts again from 61 (a running countdown is replaced, not doubled).
  void start();
  // One step: the counter down by one, the button shows it, the next step
  // in a second; at its end the button is usable again and the counter 61.
  void startTimer();
  // Shows the idle state.
  void reset();

  int time() const { return time_; }
  bool running() const;

 private:
  QPointer<platform::Button> button_;
  QPointer<QObject> context_;
  int time_ = kStart;
  std::uint64_t step_ = 0;
};
