/*
 * Asks the service for an SMS code one request at a time and then counts the button down before it
 * can be used again. requestCode greys and disables the button and gives one shared CodeRequest to
 * both reply callbacks. Whichever reply arrives first ends it, and requestEnded then either starts
 * the countdown or restores the button. Each step schedules the next one a second later on the
 * platform scheduler, tied to context_, so cancelling step_ ends the chain. CodeRequest reaches
 * the countdown only through a weak pointer to self_, so a reply after destruction leaves it
 * alone.
 */
#include "shell/CodeCountdown.h"

#include "platform/Button.h"
#include "platform/StoredCallback.h"
#include "service/NetWork.h"

// One code request on its way, held by both callbacks of the request. It ends
// once: at the first callback or, for a reply that calls neither, when the
// service client lets go of the callbacks.
class CodeCountdown::CodeRequest {
 public:
  CodeRequest(std::weak_ptr<CodeCountdown*> countdown, std::function<void(bool)> answered)
      : countdown_(std::move(countdown)), answered_(std::move(answered)) {}
  // Runs when the last copy of the shared request is released; if no reply called end, this
  // reports the request as not sent.
  ~CodeRequest() { end(false); }
  CodeRequest(const CodeRequest&) = delete;
  CodeRequest& operator=(const CodeRequest&) = delete;

  void end(bool sent) {
    // ended_ makes every call after the first do nothing, so a later callback or the destructor
    // cannot report twice.
    if (ended_) return;
    ended_ = true;
    // The countdown is updated before answered runs, so the caller's callback already sees the
    // button in its new state.
    if (const std::shared_ptr<CodeCountdown*> countdown = countdown_.lock()) (*countdown)->requestEnded(sent);
    platform::callStored(answered_, sent);
  }

 private:
  std::weak_ptr<CodeCountdown*> countdown_;
  std::function<void(bool)> answered_;
  bool ended_ = false;
};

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

bool CodeCountdown::ready() const { return !requesting_ && !running(); }

void CodeCountdown::requestCode(const Json& request, std::function<void(bool)> answered) {
  if (!ready()) return;
  requesting_ = true;
  if (button_) {
    // Saved so that a request that sent nothing can restore the colour the button had before the
    // tap.
    backgroundBeforeRequest_ = button_->backgroundColor();
    button_->setBackgroundColor(countingColor());
    button_->setEnabled(false);
  }
  // Both lambdas hold this one object, so it lives until the service client drops both callbacks.
  auto pending = std::make_shared<CodeRequest>(self_, std::move(answered));
  NetWork::getNetWork().startRequestWithParam(
      request, [pending](const Json&) { pending->end(true); }, [pending](const Json&) { pending->end(false); });
}

void CodeCountdown::requestEnded(bool sent) {
  requesting_ = false;
  if (sent) {
    start();
  } else if (button_) {
    button_->setBackgroundColor(backgroundBeforeRequest_);
    button_->setEnabled(true);
  }
}

void CodeCountdown::stop() { platform::Scheduler::instance().cancel(step_); }

void CodeCountdown::start() {
  // Cancels any pending step first, so a second start replaces the chain instead of running two.
  stop();
  time_ = kStart;
  step();
}

// Trace from start: time_ 61 makes before 61, and the button shows 60 at once. The step that sees
// before 2 shows 1, about 59 seconds later. The next step sees before 1, so reset runs about 60
// seconds after start.
void CodeCountdown::step() {
  const int before = time_;
  time_ -= 1;
  // With the button or owner gone, the counter still drops but no further step is scheduled, which
  // ends the chain.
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
  // Putting the counter back to 61 lets time() and the next start read the idle value.
  time_ = kStart;
}
