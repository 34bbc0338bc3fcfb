#pragma once
// The resend countdown of an SMS code button: after a code was sent the
// button shows "%1s后重新发送" from 60 down to 1, one a second, grey and not
// usable, then its idle title again, usable. Each step is a one-second
// delayed call on the platform scheduler tied to the owner: the countdown
// ends with its screen (or with this object) and never touches a button
// that is gone.
#include <QColor>
#include <QPointer>
#include <QString>

#include "platform/Scheduler.h"

namespace platform {
class Button;
}

class SmsCountdown {
 public:
  static constexpr qint64 kStart = 61;
  static QColor readyColor() { return {255, 129, 113}; }
  static QColor countingColor() { return {180, 180, 180}; }

  SmsCountdown(platform::Button* button, QString idleTitle, QObject* owner);
  ~SmsCountdown();
  SmsCountdown(const SmsCountdown&) = delete;
  SmsCountdown& operator=(const SmsCountdown&) = delete;

  // A code was sent: starts again from 61 (a running countdown is replaced).
  void start();
  // One step (the screen's startTimer).
  void step();
  qint64 time() const { return time_; }
  bool running() const;

 private:
  QPointer<platform::Button> button_;
  QString idleTitle_;
  QPointer<QObject> owner_;
  qint64 time_ = kStart;
  platform::Scheduler::TaskId task_ = 0;
};
