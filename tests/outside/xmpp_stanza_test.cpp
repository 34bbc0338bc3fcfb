// What goes on the wire for a chat message and what is taken from one that
// arrives: the text stays text whatever it holds, and extension fields that
// are not a JSON object are dropped; which messages are pictures, and what
// of an upload slot is used.
#include "outside/XmppFileUpload.h"
#include "outside/XmppInstantMessagingClient.h"
#include "outside/XmppModule.h"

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

TEST(XmppStanza, TheFileStoreIsOneOriginAndOneFolderComparedAsTheServerReadsThem) {
  // As Prosody answers for an upload: the store's folder, the upload's own, the name.
  const std::optional<ChatFileStore> store = ChatFileStore::ofUpload("http://127.0.0.1:5280/file_share/u1/store.png");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->prefix(), "http://127.0.0.1:5280/file_share/");
  struct Case {
    const char* url;
    bool held;
  };
  const Case cases[] = {
      {"http://127.0.0.1:5280/file_share/u2/photo.jpg", true},
      {"HTTP://127.0.0.1:5280/file_share/u2/photo.jpg", true},
      {"http://127.0.0.1:5280/file_share/u2/a%20b.jpg", true},
      {"http://127.0.0.1:5280/file_share/u2/photo.jpg#top", true},
      // The rest of the server's host: other ports, other paths.
      {"http://127.0.0.1:6379/x", false},
      {"http://127.0.0.1:8080/admin/reset.jpg", false},
      {"http://127.0.0.1/file_share/u2/photo.jpg", false},
      {"https://127.0.0.1:5280/file_share/u2/photo.jpg", false},
      {"http://127.0.0.1:5280/not_the_store/x.png", false},
      {"http://127.0.0.1:5280/file_share_old/x.png", false},
      {"http://127.0.0.1:5280/file_share", false},
      {"http://127.0.0.1:5280/file_share/", false},
      // Paths that leave the folder once the server reads them.
      {"http://127.0.0.1:5280/file_share/../admin/x.png", false},
      {"http://127.0.0.1:5280/file_share/%2e%2e/admin/x.png", false},
      {"http://127.0.0.1:5280/file_share/%2E%2E%2fadmin/x.png", false},
      {"http://127.0.0.1:5280/file_share/./u2/x.png", false},
      {"http://127.0.0.1:5280/file_share/..%5cadmin/x.png", false},
      // User info, and other spellings of the same host.
      {"http://kefu@127.0.0.1:5280/file_share/u2/x.png", false},
      {"http://a:b@127.0.0.1:5280/file_share/u2/x.png", false},
      {"http://127.0.0.1:5280@evil.example/file_share/u2/x.png", false},
      {"http://localhost:5280/file_share/u2/x.png", false},
      {"http://127.0.0.1.:5280/file_share/u2/x.png", false},
      // Shorter ways of writing the same IPv4 address are that address.
      {"http://127.1:5280/file_share/u2/x.png", true},
      {"http://2130706433:5280/file_share/u2/x.png", true},
      {"http://[::ffff:127.0.0.1]:5280/file_share/u2/x.png", false},
      {"file:///file_share/u2/x.png", false},
      {"not an address", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(store->holds(std::string(c.url)), c.held);
  }
  // The default port is the scheme's; an upload address no store could be.
  const std::optional<ChatFileStore> https = ChatFileStore::ofUpload("https://Files.Example.org/up/s/x.png");
  ASSERT_TRUE(https);
  EXPECT_TRUE(https->holds(std::string("https://files.example.org:443/up/t/y.png")));
  EXPECT_FALSE(https->holds(std::string("https://files.example.org:8443/up/t/y.png")));
  EXPECT_FALSE(ChatFileStore::ofUpload("http://u@127.0.0.1:5280/file_share/u1/store.png"));
  EXPECT_FALSE(ChatFileStore::ofUpload("ftp://127.0.0.1/file_share/u1/store.png"));
}

TEST(XmppStanza, APictureIsTheOutOfBandAddressOrAPictureAddressInTheFileStore) {
  auto withOob = [](std::string body, std::string url) {
    XmlNode stanza = incoming(std::move(body));
    stanza.add(XmlNode("x", "jabber:x:oob")).add(XmlNode("url")).text = std::move(url);
    return stanza;
  };
  const std::optional<ChatFileStore> store = ChatFileStore::ofUpload("http://127.0.0.1:5280/file_share/u1/store.png");
  ASSERT_TRUE(store);
  struct Case {
    const char* name;
    XmlNode stanza;
    bool picture;
  };
  const Case cases[] = {
      {"out-of-band address in the file store",
       withOob("http://127.0.0.1:5280/file_share/a/b", "http://127.0.0.1:5280/file_share/a/b"), true},
      // Any contact could otherwise make the program fetch any address.
      {"out-of-band address elsewhere", withOob("https://files.example.org/a/b.jpg", "https://files.example.org/a/b.jpg"),
       false},
      {"out-of-band address on the server's host, another port",
       withOob("http://127.0.0.1:6379/x", "http://127.0.0.1:6379/x"), false},
      {"out-of-band address on the server's host, another path",
       withOob("http://127.0.0.1:5280/not_the_store/x.png", "http://127.0.0.1:5280/not_the_store/x.png"), false},
      {"out-of-band local file", withOob("file:///etc/passwd", "file:///etc/passwd"), false},
      {"out-of-band address differing from the body", withOob("look", "http://127.0.0.1:5280/file_share/a/b.jpg"),
       false},
      {"bare address in the store", incoming("http://127.0.0.1:5280/file_share/x/photo.jpg"), true},
      {"bare address under the domain", incoming("https://upload.localhost/f/PHOTO.PNG"), false},
      {"bare address elsewhere", incoming("https://evil.example.com/photo.jpg"), false},
      {"bare address of no picture", incoming("http://127.0.0.1:5280/file_share/x/notes.txt"), false},
      {"local file", incoming("file:///etc/passwd.png"), false},
      {"address among words", incoming("see http://127.0.0.1:5280/file_share/x/a.jpg"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<ImMessage> m = receivedChatMessage(c.stanza, "localhost", &*store);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->bodyType == ImBodyType::Image, c.picture);
    EXPECT_EQ(m->remotePath.empty(), !c.picture);
    // Until the store is known, nothing is a picture.
    EXPECT_EQ(receivedChatMessage(c.stanza, "localhost")->bodyType, ImBodyType::Text);
  }
}

std::string nested(int depth, const std::string& core = "hi") {
  std::string xml = "<message from='kefu@localhost/desk' type='chat'><body>" + core + "</body>";
  for (int i = 1; i < depth; ++i) xml += "<x>";
  for (int i = 1; i < depth; ++i) xml += "</x>";
  return xml + "</message>";
}

TEST(XmppStanza, AStanzaNestedDeeperThanTheBoundIsDroppedWholeAsItArrives) {
  outside::XmppModule& module = outside::XmppModule::shared();
  const std::optional<XmlNode> plain = module.parseStanza(nested(1));
  ASSERT_TRUE(plain) << "the chat module: " << module.errorString().toStdString();
  EXPECT_EQ(plain->childText("body"), "hi");
  struct Case {
    const char* name;
    int depth;
    bool kept;
  };
  const Case cases[] = {
      {"at the bound", kMaxXmlDepth, true},
      {"one past it", kMaxXmlDepth + 1, false},
      // About 210 KB: it took the whole program down with the stack.
      {"thirty thousand levels", 30000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<XmlNode> node = module.parseStanza(nested(c.depth));
    ASSERT_EQ(node.has_value(), c.kept);
    if (!node) continue;
    int depth = 1;
    for (const XmlNode* n = &*node; !n->children.empty(); n = &n->children.back()) ++depth;
    EXPECT_EQ(depth, c.depth);
    const XmlNode copy = *node;
    EXPECT_EQ(copy.toXml().size(), node->toXml().size());
    EXPECT_TRUE(receivedChatMessage(*node, "localhost"));
  }
  EXPECT_FALSE(module.parseStanza("<message><body>cut"));
}

TEST(XmppStanza, AnUploadSlotKeepsOnlyHttpAddressesAndTheHeadersTheProtocolAllows) {
  auto answer = [](std::string put, std::string get) {
    XmlNode iq("iq");
    iq.set("type", "result");
    XmlNode& slot = iq.add(XmlNode("slot", kHttpUploadNs));
    XmlNode& p = slot.add(XmlNode("put"));
    p.set("url", std::move(put));
    p.add(XmlNode("header")).set("name", "Authorization").text = "Bearer t";
    p.add(XmlNode("header")).set("name", "Host").text = "elsewhere";
    p.add(XmlNode("header")).set("name", "Cookie").text = "a=b\r\nX-Injected: 1";
    slot.add(XmlNode("get")).set("url", std::move(get));
    return iq;
  };
  const std::optional<UploadSlot> slot = uploadSlotOf(answer("http://127.0.0.1:1/put", "http://127.0.0.1:1/get.jpg"));
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->putUrl, "http://127.0.0.1:1/put");
  EXPECT_EQ(slot->getUrl, "http://127.0.0.1:1/get.jpg");
  EXPECT_EQ(slot->headers, (std::vector<std::pair<std::string, std::string>>{{"Authorization", "Bearer t"}}));
  EXPECT_FALSE(uploadSlotOf(answer("file:///tmp/x", "http://127.0.0.1:1/get.jpg")));
  EXPECT_FALSE(uploadSlotOf(answer("http://127.0.0.1:1/put", "javascript:alert(1)")));
  XmlNode refused = answer("http://127.0.0.1:1/put", "http://127.0.0.1:1/get.jpg");
  refused.set("type", "error");
  EXPECT_FALSE(uploadSlotOf(refused));
}
