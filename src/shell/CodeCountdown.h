#pragma once
// The resend countdown of an SMS check-code button (sign-in and registration,
// the bindings and the bank card, the wallet pop-up): after a code was sent
// the button shows "Ns后重新发送" from 60 down to 1 on grey, one step a second,
// and cannot be tapped; then it shows its idle title on the button colour
// again. Each step is a one-second delayed call on the platform scheduler tied
// to the owner: the countdown ends with its screen (or with this object) and
// never touches a button that is gone.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/AppStyle.h"
#include "platform/Scheduler.h"

namespace platform {
class Button;
}

class CodeCountdown {
 public:
  static constexpr int kStart = 61;
  static QColor readyColor() { return platform::style::accentCoral(); }
  static QColor countingColor() { return {180, 180, 180}; }

  // context is the owner whose lifetime the steps may not outlive.
  CodeCountdown(platform::Button* button, QObject* context, QString idleTitle = QStringLiteral("获取验证码"));
  ~CodeCountdown();
  CodeCountdown(const CodeCountdown&) = delete;
  CodeCountdown& operator=(const CodeCountdown&) = delete;

  // A code was sent: starts again from 61 (a running countdown is replaced,
  // not doubled).
  void start();
  // One step: the counter down by one, the button shows it, the next step
  // in a second; at its end the button is usable again and the counter 61.
  void step();
  // Shows the idle state.
  void reset();
  // No further step (the button stays as it is): its pop-up is closing.
  void stop();

  int time() const { return time_; }
  bool running() const;

 private:
  QPointer<platform::Button> button_;
  QPointer<QObject> context_;
  QString idleTitle_;
  int time_ = kStart;
  platform::Scheduler::TaskId step_ = 0;
};
