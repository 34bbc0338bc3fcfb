#pragma once
// The customer-service desk for development and tests: logs in as "kefu"
// (creating the account the first time), marks each member's message read
// and answers it (a picture with that picture), so a person sees the chat work by hand and a test sees what
// the desk received.
#include "outside/ImTypes.h"
#include "outside/XmppTransport.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

namespace testsupport {

class KefuDesk : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kAccount = "kefu";

  KefuDesk(outside::XmppEndpoint endpoint, std::string password, QObject* parent = nullptr);

  // Registers "kefu" when the server does not know it yet, then opens the session.
  std::optional<outside::Error> start();
  void stop();
  bool isOpen() const { return connection_ && connection_->isOpen(); }

  // The members' messages received, oldest first.
  const std::vector<outside::ImMessage>& received() const { return received_; }
  // The answer to a text message; the default thanks the member for it.
  std::function<std::string(const outside::ImMessage&)> answer;
  static std::string defaultAnswer(const outside::ImMessage& message);

 private:
  void onStanza(const outside::XmlNode& stanza);

  std::unique_ptr<outside::XmppTransport> connection_;  // null without the chat module
  std::string password_;
  std::vector<outside::ImMessage> received_;
};

}  // namespace testsupport
