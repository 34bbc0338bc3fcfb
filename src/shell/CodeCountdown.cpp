#include "shell/CodeCountdown.h"

#include "platform/Button.h"

namespace {

void showButton(platform::Button* button, const QString& title, const QColor& background, bool usable) {
  if (!button) return;
  button->setTitle(title);
  button->setBackgroundColor(background);
  button->setEnabled(usable);
}

}  // namespace

CodeCountdown::CodeCountdown(platform::Button* button, QObject* context, QString idleTitle)
    : button_(button), context_(context), idleTitle_(std::move(idleTitle)) {}

CodeCountdown::~CodeCountdown() { stop(); }

bool CodeCountdown::running() const { return platform::Scheduler::instance().isPending(step_); }

void CodeCountdown::stop() { platform::Scheduler::instance().cancel(step_); }

void CodeCountdown::start() {
  stop();
  time_ = kStart;
  step();
}

void CodeCountdown::step() {
  const int before = time_;
  time_ -= 1;
  if (!button_ || !context_) return;
  if (before != 1) {
    showButton(button_, QStringLiteral("%1s后重新发送").arg(time_), countingColor(), false);
    step_ = platform::Scheduler::instance().after(platform::Millis(1000), [this] { step(); }, context_.data());
  } else {
    reset();
  }
}

void CodeCountdown::reset() {
  showButton(button_, idleTitle_, readyColor(), true);
  time_ = kStart;
}
