#include "shell/CodeCountdown.h"

#include "platform/Button.h"
#include "platform/Scheduler.h"

namespace {

void showButton(platform::Button* button, const QString& title, const QColor& background, bool usable) {
  if (!button) return;
  button->setTitle(title);
  button->setBackgroundColor(background);
  button->setEnabled(usable);
}

}  // namespace

CodeCountdown::CodeCountdown(platform::Button* button, QObject* context) : button_(button), context_(context) {}

CodeCountdown::~CodeCountdown() { platform::Scheduler::instance().cancel(step_); }

void CodeCountdown::start() {
  platform::Scheduler::instance().cancel(step_);
  time_ = kStart;
  startTimer();
}

void CodeCountdown::startTimer() {
  const int before = time_;
  time_ -= 1;
  if (before != 1) {
    showButton(button_, QStringLiteral("%1s后重新发送").arg(time_), QColor(180, 180, 180), false);
    step_ = platform::Scheduler::instance().after(platform::Millis(1000), [this] { startTimer(); }, context_.data());
  } else {
    reset();
  }
}

void CodeCountdown::reset() {
  showButton(button_, QStringLiteral("获取验证码"), QColor(255, 129, 113), true);
  time_ = kStart;
}

bool CodeCountdown::running() const { return platform::Scheduler::instance().isPending(step_); }
