#pragma once
// The SMS check-code button of every form that has one (registration and
// password recovery, the WeChat binding, the bank card, the wallet pop-up):
// its code request and its resend countdown. A tap asks the service for a
// code once: while the request is on its way the button is grey and takes no
// taps, so a double tap sends one text message. After a code was sent the
// button shows "Ns后重新发送" from 60 down to 1 on grey, one step a second, and
// cannot be tapped; then it shows its idle title on the button colour again.
// A request that sent no code gives the button back at once. Each step is a
// one-second delayed call on the platform scheduler tied to the owner: the
// countdown ends with its screen (or with this object) and never touches a
// button that is gone.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "platform/AppStyle.h"
#include "platform/Json.h"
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

  // Sends request (a 1013) through the service client, unless a code request
  // is on its way or the countdown runs (!ready()): then nothing is sent.
  // Success starts the countdown; a refusal, a failed network or a reply that
  // is neither gives the button back as it was before the tap. answered runs
  // after that, told whether a code was sent.
  void requestCode(const Json& request, std::function<void(bool sent)> answered = {});
  // Whether a tap may ask for a code: none on its way, no countdown running.
  bool ready() const;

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
  class CodeRequest;
  void requestEnded(bool sent);

  QPointer<platform::Button> button_;
  QPointer<QObject> context_;
  QString idleTitle_;
  int time_ = kStart;
  platform::Scheduler::TaskId step_ = 0;
  bool requesting_ = false;
  QColor backgroundBeforeRequest_;
  // What a request's reply finds this countdown by; gone with it.
  std::shared_ptr<CodeCountdown*> self_ = std::make_shared<CodeCountdown*>(this);
};
