// What goes on the wire for a chat message and what is taken from one that
// arrives: the text stays text whatever it holds, and extension fields that
// are not a JSON object are dropped.
#include "outside/XmppInstantMessagingClient.h"

#include <gtest/gtest.h>

using namespace outside;

namespace {

XmlNode incoming(std::string body, std::string ext = {}, std::string type = "chat") {
  XmlNode stanza("message");
  stanza.set("from", "kefu@localhost/desk").set("type", std::move(type)).set("id", "m1");
  stanza.add(XmlNode("body")).text = std::move(body);
  if (!ext.empty()) stanza.add(XmlNode("ext", kImExtensionNs)).text = std::move(ext);
  return stanza;
}

}  // namespace

TEST(XmppStanza, AnOutgoingMessageEscapesItsTextAndCarriesTheExtensionFields) {
  ImMessage message;
  message.messageId = "id\"1";
  message.text = "<b>a & b</b>";
  message.ext = Json{{"em_expression_id", "em1003"}, {"em_is_big_expression", true}};
  const std::string xml = chatMessageStanza(message, "kefu@localhost").toXml();
  EXPECT_EQ(xml,
            "<message id=\"id&quot;1\" to=\"kefu@localhost\" type=\"chat\"><body>&lt;b&gt;a &amp; b&lt;/b&gt;</body>"
            "<ext xmlns=\"urn:velko:im:ext\">{\"em_expression_id\":\"em1003\",\"em_is_big_expression\":true}</ext>"
            "<markable xmlns=\"urn:xmpp:chat-markers:0\"/></message>");
}

TEST(XmppStanza, AReceivedMessageIsTakenAsPlainTextWithOnlyAnObjectAsExtension) {
  struct Case {
    const char* name;
    XmlNode stanza;
    bool taken;
    std::string text;
    Json ext;
  };
  const Case cases[] = {
      {"markup stays text", incoming("<script>alert(1)</script><img src=x>"), true,
       "<script>alert(1)</script><img src=x>", Json::object()},
      {"emotion", incoming("[示例3]", R"({"em_expression_id":"em1003","em_is_big_expression":true})"), true, "[示例3]",
       Json{{"em_expression_id", "em1003"}, {"em_is_big_expression", true}}},
      {"extension not JSON", incoming("hi", "{not json"), true, "hi", Json::object()},
      {"extension an array", incoming("hi", "[1,2]"), true, "hi", Json::object()},
      {"error bounce", incoming("hi", {}, "error"), false, "", Json::object()},
      {"room message", incoming("hi", {}, "groupchat"), false, "", Json::object()},
      {"no body (a marker)", XmlNode("message"), false, "", Json::object()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<ImMessage> m = receivedChatMessage(c.stanza, "localhost");
    ASSERT_EQ(m.has_value(), c.taken);
    if (!m) continue;
    EXPECT_EQ(m->text, c.text);
    EXPECT_EQ(m->ext, c.ext);
    EXPECT_EQ(m->conversationId, "kefu");
    EXPECT_EQ(m->direction, ImMessageDirection::Receive);
  }
}
