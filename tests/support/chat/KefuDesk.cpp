/*
 * Runs the customer-service account over an XMPP transport. start logs in, registering the account
 * first when the server does not know it; onStanza then turns each incoming chat message into a
 * read marker and a reply. The transport is made in the constructor and may be null, in which case
 * start fails and stop does nothing. Each received message is kept in received_ for tests, in
 * arrival order.
 */
#include "support/chat/KefuDesk.h"

#include "outside/ImTypes.h"
#include "outside/XmppInstantMessagingClient.h"
#include "outside/XmppModule.h"

#include <QDebug>

namespace testsupport {

namespace {
constexpr int kLimitMs = 8000;
}

KefuDesk::KefuDesk(outside::XmppEndpoint endpoint, std::string password, QObject* parent)
    : QObject(parent), password_(std::move(password)), answer(&KefuDesk::defaultAnswer) {
  endpoint.resource = "desk";
  connection_ = outside::XmppModule::shared().createTransport(std::move(endpoint));
  if (connection_) connection_->onStanza = [this](const outside::XmlNode& stanza) { onStanza(stanza); };
}

std::optional<outside::Error> KefuDesk::start() {
  if (!connection_)
    return outside::Error{outside::ImErrorCode::kGeneral,
                          "chat module not available: " + outside::XmppModule::shared().errorString().toStdString()};
  std::optional<outside::Error> refused = connection_->open(kAccount, password_, kLimitMs);
  // Only an unknown account leads to registration; an account already made by an earlier run
  // counts as success, and the open is tried once more.
  if (refused && refused->code == outside::ImErrorCode::kUserNotFound) {
    if (auto notMade = connection_->registerAccount(kAccount, password_, kLimitMs);
        notMade && notMade->code != outside::ImErrorCode::kUserAlreadyExist)
      return notMade;
    refused = connection_->open(kAccount, password_, kLimitMs);
  }
  // Initial presence is sent only after a successful open, so the desk shows as available to
  // members.
  if (!refused) connection_->send(outside::XmlNode("presence"));
  return refused;
}

void KefuDesk::stop() {
  if (connection_) connection_->close();
}

std::string KefuDesk::defaultAnswer(const outside::ImMessage& message) {
  if (message.ext.is_object() && message.ext.contains("em_expression_id"))
    return "收到你的表情 " + message.text + "，客服很高兴为你服务";
  return "您好，客服已收到：" + message.text;
}

void KefuDesk::onStanza(const outside::XmlNode& stanza) {
  // The desk takes a picture's address to be in its server's store, as the
  // server itself gave it.
  const outside::XmlNode* oob = stanza.child("x", "jabber:x:oob");
  const std::optional<outside::ChatFileStore> store =
      oob ? outside::ChatFileStore::ofUpload(oob->childText("url")) : std::nullopt;
  std::optional<outside::ImMessage> message =
      outside::receivedChatMessage(stanza, connection_->endpoint().domain, store ? &*store : nullptr);
  // Stanzas that yield no chat message are ignored: nothing is recorded, marked read or answered.
  if (!message) return;
  received_.push_back(*message);
  qInfo().noquote() << "kefu received from" << QString::fromStdString(message->from) << ":"
                    << QString::fromStdString(message->text.empty() ? message->remotePath : message->text);
  const std::string to = stanza.attr("from");
  outside::XmlNode read("message");
  read.set("to", to).set("type", "chat");
  read.add(outside::XmlNode("displayed", "urn:xmpp:chat-markers:0")).set("id", message->messageId);
  connection_->send(read);
  // With answer cleared, the desk only marks messages read.
  if (!answer) return;
  outside::ImMessage reply;
  // The count includes this message: the third message received, with id m7, is answered as
  // kefu-3-m7.
  reply.messageId = "kefu-" + std::to_string(received_.size()) + "-" + message->messageId;
  if (message->bodyType == outside::ImBodyType::Image) {
    // A picture is answered with a picture: the same one, so a person sees
    // the upload arrive on both sides.
    reply.bodyType = outside::ImBodyType::Image;
    reply.remotePath = message->remotePath;
  } else {
    reply.text = answer(*message);
  }
  connection_->send(outside::chatMessageStanza(reply, to));
}

}  // namespace testsupport
