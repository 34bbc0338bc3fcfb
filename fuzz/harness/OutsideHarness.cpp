// The harness entries for what reaches the program from outside the service's
// replies: the preferences file, a vCard file, downloaded pictures and the
// chat server's stanzas.
#include "harness/Harness.h"

#include "outside/ImConversation.h"
#include "outside/XmppInstantMessagingClient.h"
#include "outside/xmpp/XmppConnection.h"
#include "platform/Contacts.h"
#include "platform/ImageLoader.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"
#include "service/NetWork.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>

namespace fuzzharness {

namespace {

// Everything beside the preferences file (what a broken one was moved aside
// to, what a write left) goes with it, so one input never meets another's.
void clearPreferencesFolder() {
  // The pattern is the preferences file's name followed by "*", so the file itself matches along
  // with every plain or hidden file whose name starts with it.
  const QFileInfo file(platform::preferencesPath());
  QDir folder = file.absoluteDir();
  for (const QString& name : folder.entryList({file.fileName() + "*"}, QDir::Files | QDir::Hidden))
    folder.remove(name);
}

// A connection that is open as soon as it is asked to be and keeps what the
// client writes on it.
class StanzaTransport final : public outside::XmppTransport {
 public:
  explicit StanzaTransport(outside::XmppEndpoint endpoint) : endpoint_(std::move(endpoint)) {}
  const outside::XmppEndpoint& endpoint() const override { return endpoint_; }
  // Opening ignores host, port and credentials and always succeeds, so the client under test
  // reaches its signed-in paths without a network.
  std::optional<outside::Error> open(const std::string&, const std::string&, int) override {
    open_ = true;
    return std::nullopt;
  }
  // Registration succeeds without doing anything.
  std::optional<outside::Error> registerAccount(const std::string&, const std::string&, int) override {
    return std::nullopt;
  }
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  // Refuses while closed, as a real connection would. When open, the stanza is serialised and the
  // text is discarded, so serialisation still runs for every stanza the client sends.
  bool send(const outside::XmlNode& stanza) override {
    if (!open_) return false;
    (void)stanza.toXml();  // what would go on the wire
    return true;
  }

 private:
  outside::XmppEndpoint endpoint_;
  bool open_ = false;
};

// Each stored message must carry this conversation's id and a dictionary of extension fields,
// which readAll walks from depth 0. The later queries' results are discarded: only a crash or a
// failed check counts.
void checkConversation(const outside::ImConversation& conversation) {
  for (const outside::ImMessage& m : conversation.allMessages()) {
    check(m.conversationId == conversation.conversationId(), "a message stored under another conversation");
    check(m.ext.is_object(), "a message whose extension fields are not a dictionary");
    readAll(m.ext, 0);
  }
  (void)conversation.latestMessage();
  (void)conversation.loadMessages(std::string(), 5);
  (void)conversation.unreadMessagesCount();
  readAll(conversation.ext(), 0);
}

}  // namespace

void preferencesFile(std::string_view input) {
  clearPreferencesFolder();
  {
    QFile file(platform::preferencesPath());
    // The write must succeed; the inner scope closes the file before reload reads it.
    check(file.open(QIODevice::WriteOnly), "the preferences file cannot be written");
    file.write(input.data(), static_cast<qint64>(input.size()));
  }
  auto& defaults = platform::UserDefaults::standard();
  defaults.reload();
  // Every key is read through each typed getter, whatever kind of value the input gave it.
  for (const char* key : {kLoginRecordKey, "outside.push.registrationID", "isFirstLaunch", "pushState"}) {
    (void)defaults.contains(key);
    (void)defaults.stringForKey(key);
    (void)defaults.integerForKey(key);
    (void)defaults.boolForKey(key);
  }
  // What the program writes reads back, whatever the file held before.
  defaults.setString("fuzz.text", "一段文字=\"quoted\"\n[section]");
  // The text includes quotes, a line break and a section-like line, so the round-trip check below
  // shows whether writing escapes them.
  defaults.setInteger("fuzz.number", -42);
  defaults.synchronize();
  defaults.reload();
  check(defaults.stringForKey("fuzz.text") == std::optional<std::string>("一段文字=\"quoted\"\n[section]"),
        "a text the preferences wrote does not read back");
  check(defaults.integerForKey("fuzz.number") == -42, "a number the preferences wrote does not read back");
  // Clearing again and reloading makes the next input start with no file and no remembered values.
  clearPreferencesFolder();
  defaults.reload();
}

// Only the parse itself and the kinds of the properties are checked; any number of contacts,
// including none, is accepted.
void vCardText(std::string_view input) {
  const std::vector<platform::Contact> contacts =
      platform::contactsFromVCard(QByteArray(input.data(), static_cast<qsizetype>(input.size())));
  for (const platform::Contact& c : contacts)
    for (const platform::ContactProperty& p : c.properties)
      check(p.kind == platform::ContactProperty::Kind::Phone || p.kind == platform::ContactProperty::Kind::Email,
            "a contact property of no known kind");
}

void downloadedPicture(std::string_view input) {
  const QByteArray body(input.data(), static_cast<qsizetype>(input.size()));
  // The fetch function answers at once with success and the input bytes, so the URL below is never
  // requested and the decoder sees only the input.
  platform::ImageLoader loader([&body](const QUrl&, std::function<void(bool, const QByteArray&)> done) {
    done(true, body);
  });
  int answers = 0;
  QPixmap picture;
  loader.load(QStringLiteral("https://pictures.example/a.png"), nullptr, [&](const QPixmap& p) {
    ++answers;
    picture = p;
  });
  // Decoding may go on elsewhere: the answer comes on the main thread.
  const QDeadlineTimer deadline(5000);
  while (answers == 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // After the 5000 ms deadline, zero answers fail this check, and so do two or more.
  check(answers == 1, "a downloaded picture got no answer, or more than one");
  // A null picture is allowed, since undecodable input may yield one; a picture that is not null
  // must have positive dimensions.
  if (!picture.isNull()) check(picture.width() > 0 && picture.height() > 0, "a picture without a size");
}

void chatStanzas(std::string_view input) {
  const std::optional<outside::XmlNode> root =
      outside::parseStanza(std::string(input.data(), input.size()));
  // Input that does not parse as a stanza never reaches the client.
  if (!root) return;
  outside::XmppEndpoint endpoint;
  endpoint.host = "chat.velko.test";
  endpoint.domain = "velko.test";
  // The factory hands ownership to the client and keeps a raw pointer, which stays usable while
  // client lives.
  StanzaTransport* transport = nullptr;
  auto client = outside::makeXmppInstantMessagingClient(endpoint, [&transport](const outside::XmppEndpoint& e) {
    auto made = std::make_unique<StanzaTransport>(e);
    transport = made.get();
    return made;
  });
  client->initialize(outside::ImOptions{});
  check(!client->login("member", "secret"), "the chat client did not sign in over an open connection");
  int fetched = 0;
  // One archive query is open before the stanzas arrive; the input may answer it, but only once.
  client->fetchEarlierMessages("peer", outside::ConversationType::Chat, 20,
                               [&fetched](int, const std::optional<outside::Error>&) { ++fetched; });
  // A root named "batch" feeds its children in order, so one input can hold a sequence of stanzas.
  if (root->name == "batch") {
    for (const outside::XmlNode& stanza : root->children) transport->onStanza(stanza);
  } else {
    transport->onStanza(*root);
  }
  check(fetched <= 1, "one archive query answered more than once");
  for (const auto& conversation : client->getAllConversations()) checkConversation(*conversation);
  // Logging out runs the client's teardown on whatever state the stanzas left behind.
  client->logout(false);
}

}  // namespace fuzzharness
