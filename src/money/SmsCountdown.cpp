#include "money/SmsCountdown.h"

#include "platform/Button.h"

SmsCountdown::SmsCountdown(platform::Button* button, QString idleTitle, QObject* owner)
    : button_(button), idleTitle_(std::move(idleTitle)), owner_(owner) {}

SmsCountdown::~SmsCountdown() { platform::Scheduler::instance().cancel(task_); }

bool SmsCountdown::running() const { return platform::Scheduler::instance().isPending(task_); }

void SmsCountdown::start() {
  platform::Scheduler::instance().cancel(task_);
  time_ = kStart;
  step();
}

void SmsCountdown::step() {
  const qint64 before = time_;
  time_ -= 1;
  if (!button_ || !owner_) return;
  if (before != 1) {
    button_->setTitle(QStringLiteral("%1s后重新发送").arg(time_));
    button_->setBackgroundColor(countingColor());
    button_->setEnabled(false);
    task_ = platform::Scheduler::instance().after(
        platform::Millis(1000), [this] { step(); }, owner_);
  } else {
    button_->setTitle(idleTitle_);
    button_->setBackgroundColor(readyColor());
    button_->setEnabled(true);
    time_ = kStart;
  }
}
