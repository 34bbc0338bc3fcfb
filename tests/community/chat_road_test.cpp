// The chat against a real Prosody started by the test and the customer-service
// desk answering as "kefu": a member signs in (the chat account is created on
// the way), opens the chat from the home screen, sends a text and a picture
// emotion, the desk receives both with the extension fields and answers, the
// answer and the read mark show, and signing out ends the session. Then the
// server's own events: the same account logging in elsewhere, and the account
// removed from the server. And a restart: a new client with an empty store
// pulls the conversation from the server's archive, page by page. And
// pictures: one picked from a file goes through the server's file store to
// the desk, which answers with a picture that shows; one the store refuses
// is marked failed and told.
#include "ChatTestSupport.h"

#include "account/LoginViewController.h"
#include "community/ChatDemoHelper.h"
#include "outside/Clients.h"
#include "outside/XmppInstantMessagingClient.h"
#include "outside/XmppModule.h"
#include "platform/Config.h"
#include "platform/NotificationCenter.h"
#include "platform/PictureFile.h"
#include "service/NetWork.h"
#include "shell/HomeEntryButton.h"
#include "shell/MainPageViewController.h"
#include "shell/ScreenLinks.h"
#include "support/LogCapture.h"
#include "support/WaitUntil.h"
#include "support/chat/KefuDesk.h"
#include "support/chat/ProsodyServer.h"
#include "support/chat/TcpRelay.h"
#include "support/devservice/DevService.h"
#include "support/devservice/SampleRoad.h"
#include "support/devservice/TemporaryStore.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace chattest;
using outside::ImMessage;

namespace {

class ChatRoad : public ChatTest {
 protected:
  void SetUp() override {
    if (!testsupport::ProsodyServer::installed()) GTEST_SKIP() << "prosody is not installed (scripts/install-deps)";
    server.setUploadLimit(kUploadLimit);
    QString why;
    ASSERT_TRUE(server.start(&why)) << why.toStdString();
    endpoint = outside::XmppEndpoint{"127.0.0.1", server.port(), testsupport::ProsodyServer::kDomain};
    desk = std::make_unique<testsupport::KefuDesk>(endpoint, "kefu-test-pw");
    const std::optional<outside::Error> deskRefused = desk->start();
    ASSERT_FALSE(deskRefused) << deskRefused->description;
    memberAt(endpoint);
    platform::NotificationCenter::defaultCenter().addObserver(
        &observer, "loginStateChange", [this](const platform::Notification& n) {
          events.push_back("loginStateChange:" + n.object.dump() + " after " + std::to_string(alerts.shown.size()) +
                           " alerts");
        });
  }
  void TearDown() override {
    closeScreens();
    helper.reset();
    if (member) member->logout(false);
    NetWork::resetForTesting();
  }
  static bool waitUntil(const std::function<bool()>& done) { return testsupport::waitUntil(done, 10000); }
  // The member's client, reaching the server at `at`, as the application's chat.
  void memberAt(const outside::XmppEndpoint& at) {
    helper.reset();
    member = outside::makeXmppInstantMessagingClient(at);
    outside::ImOptions options;
    options.appKey = "velko#test";
    member->initialize(options);
    outside::Clients::setIm(member.get());
    helper = std::make_unique<ChatDemoHelper>(member.get());
  }
  // The account closes itself from another connection of its own; that
  // connection is returned still open (the server ends it).
  std::unique_ptr<outside::XmppTransport> removeAccount(const std::string& account, const std::string& password) {
    outside::XmppEndpoint elsewhere = endpoint;
    elsewhere.resource = "elsewhere";
    std::unique_ptr<outside::XmppTransport> admin = outside::XmppModule::shared().createTransport(elsewhere);
    if (!admin || admin->open(account, password, 8000)) return nullptr;
    outside::XmlNode remove("iq");
    remove.set("type", "set").set("id", "rm1");
    remove.add(outside::XmlNode("query", "jabber:iq:register")).add(outside::XmlNode("remove"));
    admin->send(remove);
    return admin;
  }
  // A second client of the same server: the member's other device.
  std::unique_ptr<outside::InstantMessagingClient> otherDevice() {
    auto client = outside::makeXmppInstantMessagingClient(endpoint);
    outside::ImOptions options;
    options.appKey = "velko#test";
    client->initialize(options);
    return client;
  }

  // Far above the pictures sent here, far below a photo of noise.
  static constexpr qint64 kUploadLimit = 300 * 1024;
  QTemporaryDir data;
  testsupport::ProsodyServer server{data.path()};
  outside::XmppEndpoint endpoint;
  std::unique_ptr<testsupport::KefuDesk> desk;
  std::unique_ptr<outside::InstantMessagingClient> member;
  // The member's client after the application starts again.
  std::unique_ptr<outside::InstantMessagingClient> restarted;
  std::unique_ptr<ChatDemoHelper> helper;
  QObject observer;
  std::vector<std::string> events;
  // What the member's client says of its connection, where a test listens.
  struct ConnectionRecorder : outside::ImClientDelegate {
    std::vector<outside::ImConnectionState> states;
    void connectionStateDidChange(outside::ImConnectionState state) override { states.push_back(state); }
  } recorder;
};

}  // namespace

TEST_F(ChatRoad, AMemberChatsWithKefuSignsOutAndAVisitorSeesNoneOfItUntilTheMemberIsBack) {
  testsupport::LogCapture log;
  devservice::TemporaryStore world;
  devservice::SampleRoad road{world.store()};
  devservice::DevService service{devservice::developmentConfig()};
  service.setHandler(road.handlerOver());
  service.start();
  platform::Config::setCurrent(service.clientConfig(devservice::developmentConfig()));
  NetWork::resetForTesting();
  auto* home = new MainPageViewController();
  delete stack;
  stack = new platform::NavigationController(home);
  window.resize(375, 667);
  window.setRootViewController(stack);
  window.show();
  settle();

  // Signed out, customer service asks for the sign-in first.
  home->kefuButton()->click();
  auto* login = qobject_cast<LoginViewController*>(stack->topViewController());
  ASSERT_NE(login, nullptr);
  login->userNameTF()->setText("13800138000");
  login->passWordTF()->setText("velko123");
  login->loginButton()->click();
  ASSERT_TRUE(waitUntil([&] { return stack->topViewController() == home; }))
      << stack->topViewController()->metaObject()->className() << " alerts: " << alerts.shown.size()
      << (alerts.shown.empty() ? "" : alerts.shown[0].message);
  EXPECT_EQ(member->currentUsername(), "vlk13800138000") << "the chat account was made and logged in";

  home->kefuButton()->click();
  chat = qobject_cast<ChatViewController*>(stack->topViewController());
  ASSERT_NE(chat, nullptr);
  settle();
  toolbar().inputTextView()->setText(QStringLiteral("你好，我的快递到哪了？"));
  toolbar().sendTypedText();
  toolbar().showPanel(outside::ChatToolbar::Panel::Face);
  toolbar().selectEmotionPage(1);
  toolbar().emotionButtons()[4]->click();

  ASSERT_TRUE(waitUntil([&] { return desk->received().size() == 2; }));
  EXPECT_EQ(desk->received()[0].text, "你好，我的快递到哪了？");
  EXPECT_EQ(desk->received()[0].from, "vlk13800138000");
  EXPECT_EQ(desk->received()[1].text, "[示例5]");
  EXPECT_EQ(desk->received()[1].ext, (Json{{"em_expression_id", "em1005"}, {"em_is_big_expression", true}}));

  auto answers = [&] {
    std::vector<std::string> texts;
    for (const ImMessage& m : chat->messsagesSource)
      if (m.direction == outside::ImMessageDirection::Receive) texts.push_back(m.text);
    return texts;
  };
  ASSERT_TRUE(waitUntil([&] { return answers().size() == 2; }));
  EXPECT_EQ(answers()[0], "您好，客服已收到：你好，我的快递到哪了？");
  EXPECT_TRUE(waitUntil([&] { return chat->modelAt(messageRow(0))->message.isReadAcked; })) << "kefu read it";

  const std::size_t held = chat->messsagesSource.size();
  stack->popViewController(false);
  settle();

  // Signing out (as the settings screen does) ends the chat session.
  NetWork::getNetWork().loginOutCleanData();
  platform::NotificationCenter::defaultCenter().post("userlogoutApp");
  EXPECT_FALSE(member->isLoggedIn());
  EXPECT_FALSE(log.contains("dev-im-8a3d")) << "the chat password never reaches the log";

  // A visitor opens customer service from the side menu: none of the
  // member's chat, and the bar says what would let them chat.
  stack->pushViewController(links::customerServiceChat(), false);
  chat = qobject_cast<ChatViewController*>(stack->topViewController());
  ASSERT_NE(chat, nullptr);
  settle();
  expectVisitorsChat();
  stack->popViewController(false);
  settle();

  // The member signs in again and has the conversation back.
  home->kefuButton()->click();
  login = qobject_cast<LoginViewController*>(stack->topViewController());
  ASSERT_NE(login, nullptr);
  login->userNameTF()->setText("13800138000");
  login->passWordTF()->setText("velko123");
  login->loginButton()->click();
  ASSERT_TRUE(waitUntil([&] { return stack->topViewController() == home; }));
  home->kefuButton()->click();
  chat = qobject_cast<ChatViewController*>(stack->topViewController());
  ASSERT_NE(chat, nullptr);
  settle();
  EXPECT_EQ(chat->messsagesSource.size(), held);
  EXPECT_FALSE(chat->connectionBar()->isVisibleTo(chat->view()));
  for (const ImMessage& m : chat->messsagesSource) EXPECT_NE(m.text, "有人吗") << "the visitor's line is not theirs";
  service.stop();
}

TEST_F(ChatRoad, TheSameAccountLoggingInElsewhereEndsThisSessionWithoutAnAlert) {
  ASSERT_FALSE(member->registerUser("vlk1", "pw1"));
  ASSERT_FALSE(member->login("vlk1", "pw1"));
  auto other = otherDevice();
  ASSERT_FALSE(other->login("vlk1", "pw1"));
  ASSERT_TRUE(waitUntil([&] { return !events.empty(); }));
  EXPECT_EQ(events, std::vector<std::string>{"loginStateChange:false after 0 alerts"});
  EXPECT_FALSE(member->isLoggedIn());
  EXPECT_TRUE(other->isLoggedIn());
  other->logout(false);
}

TEST_F(ChatRoad, AnAccountRemovedFromTheServerShowsThePromptThenPostsLoggedOut) {
  ASSERT_FALSE(member->registerUser("vlk2", "pw2"));
  ASSERT_FALSE(member->login("vlk2", "pw2"));
  const auto admin = removeAccount("vlk2", "pw2");
  ASSERT_TRUE(admin);
  ASSERT_TRUE(waitUntil([&] { return !events.empty(); }));
  ASSERT_EQ(alerts.shown.size(), 1u);
  EXPECT_EQ(alerts.shown[0].title, "提示");
  EXPECT_EQ(alerts.shown[0].message, "你的聊天账号已被服务器移除");
  EXPECT_EQ(events, std::vector<std::string>{"loginStateChange:false after 1 alerts"});
  EXPECT_EQ(member->login("vlk2", "pw2")->code, outside::ImErrorCode::kUserNotFound);
}

// A server may end a session without its reason reaching the member (Prosody
// drops the reason it has queued when the member's own words arrive as it
// closes). The client then asks whether the account still signs in, and only
// a server that answers "no" makes it a removal.
TEST_F(ChatRoad, ASessionEndedWithoutAReasonIsTakenAsARemovalOnlyWhenTheAccountIsGone) {
  enum class Then { AccountRemoved, ConnectionCut, ServerUnreachable };
  const struct {
    const char* account;
    Then then;
  } cases[] = {{"vlk6", Then::AccountRemoved}, {"vlk7", Then::ConnectionCut}, {"vlk8", Then::ServerUnreachable}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account);
    events.clear();
    alerts.shown.clear();
    auto relay = std::make_unique<testsupport::TcpRelay>(server.port());
    ASSERT_NE(relay->port(), 0);
    outside::XmppEndpoint relayed = endpoint;
    relayed.port = relay->port();
    memberAt(relayed);
    member->addClientDelegate(&recorder);
    ASSERT_FALSE(member->registerUser(c.account, "pw"));
    ASSERT_FALSE(member->login(c.account, "pw"));
    recorder.states.clear();

    // The server's reason goes nowhere; the end of its stream still arrives.
    relay->dropFromServer();
    std::unique_ptr<outside::XmppTransport> admin;
    switch (c.then) {
      case Then::AccountRemoved: ASSERT_TRUE(admin = removeAccount(c.account, "pw")); break;
      case Then::ConnectionCut: relay->cut(); break;
      case Then::ServerUnreachable: relay.reset(); break;  // nothing listens at its port any more
    }
    ASSERT_TRUE(waitUntil([&] { return !recorder.states.empty(); }));
    EXPECT_EQ(recorder.states, std::vector{outside::ImConnectionState::Disconnected});
    EXPECT_FALSE(member->isLoggedIn());
    if (c.then == Then::AccountRemoved) {
      ASSERT_EQ(alerts.shown.size(), 1u);
      EXPECT_EQ(alerts.shown[0].message, "你的聊天账号已被服务器移除");
      EXPECT_EQ(events, std::vector<std::string>{"loginStateChange:false after 1 alerts"});
    } else {
      EXPECT_TRUE(alerts.shown.empty());
      EXPECT_TRUE(events.empty());
    }
    if (c.then == Then::ConnectionCut) EXPECT_FALSE(member->login(c.account, "pw")) << "the account is still there";
    if (c.then == Then::ServerUnreachable)
      EXPECT_NE(member->login(c.account, "pw")->code, outside::ImErrorCode::kUserNotFound) << "no server, no refusal";
    member->logout(false);
  }
}

TEST_F(ChatRoad, ANewMembersSignInReplacesTheSession) {
  ASSERT_FALSE(member->registerUser("vlk3", "pw3"));
  ASSERT_FALSE(member->registerUser("vlk4", "pw4"));
  EXPECT_EQ(member->registerUser("vlk4", "pw4")->code, outside::ImErrorCode::kUserAlreadyExist);
  ASSERT_FALSE(member->login("vlk3", "pw3"));
  ASSERT_FALSE(member->login("vlk4", "pw4"));
  EXPECT_EQ(member->currentUsername(), "vlk4");
  EXPECT_TRUE(events.empty()) << "our own switch is no login elsewhere";
}

TEST_F(ChatRoad, AFreshClientPullsTheConversationFromTheServersArchivePageByPage) {
  ASSERT_FALSE(member->registerUser("vlk5", "pw5"));
  ASSERT_FALSE(member->login("vlk5", "pw5"));
  // One at a time, so the archive's order is question, answer, question...
  std::vector<std::string> exchanged;
  for (int i = 1; i <= 16; ++i) {
    ImMessage question;
    question.conversationId = "kefu";
    question.text = "问题 " + std::to_string(i);
    member->sendMessage(question, {});
    exchanged.push_back(question.text);
    exchanged.push_back("您好，客服已收到：" + question.text);
    ASSERT_TRUE(waitUntil([&] { return desk->received().size() == static_cast<std::size_t>(i); }));
    ASSERT_TRUE(waitUntil([&] {
      return member->getConversation("kefu", outside::ConversationType::Chat, true)->allMessages().size() ==
             exchanged.size();
    }));
  }
  member->logout(false);

  // The application started again: a new client with an empty local store.
  restarted = otherDevice();
  ASSERT_FALSE(restarted->login("vlk5", "pw5"));
  outside::Clients::setIm(restarted.get());
  open();
  auto shown = [&] {
    std::vector<std::string> texts;
    for (const ImMessage& m : chat->messsagesSource) texts.push_back(m.text);
    return texts;
  };
  auto newest = [&](std::size_t n) { return std::vector<std::string>(exchanged.end() - n, exchanged.end()); };
  ASSERT_TRUE(waitUntil([&] { return !chat->messsagesSource.empty(); }));
  const std::size_t firstPage = shown().size();
  EXPECT_LE(firstPage, static_cast<std::size_t>(ChatViewController::kPageSize));
  EXPECT_LT(firstPage, exchanged.size());
  EXPECT_EQ(shown(), newest(firstPage)) << "the newest page, oldest first";
  EXPECT_EQ(chat->messsagesSource.back().direction, outside::ImMessageDirection::Receive);

  // Each pull down shows the page before the oldest row, until none is left.
  std::size_t pulls = 0;
  while (shown().size() < exchanged.size() && pulls++ < 10) {
    const std::size_t before = shown().size();
    chat->tableViewDidTriggerHeaderRefresh();
    ASSERT_TRUE(waitUntil([&] { return shown().size() > before; })) << "pull " << pulls;
    EXPECT_EQ(shown(), newest(shown().size()));
  }
  EXPECT_EQ(shown(), exchanged);
  EXPECT_GE(pulls, 1u);
  const auto questions = std::count_if(chat->messsagesSource.begin(), chat->messsagesSource.end(),
                                       [](const ImMessage& m) { return m.direction == outside::ImMessageDirection::Send; });
  EXPECT_EQ(questions, 16) << "the member's own messages come back as sent";

  // Past the archive's oldest message a pull shows nothing more.
  chat->tableViewDidTriggerHeaderRefresh();
  // The same question asked after the screen's, on the same connection: the
  // archive answers in turn, so once ours is answered the screen's has been.
  std::optional<int> added;
  restarted->fetchEarlierMessages("kefu", outside::ConversationType::Chat, ChatViewController::kPageSize,
                                  [&](int n, const std::optional<outside::Error>&) { added = n; });
  ASSERT_TRUE(waitUntil([&] { return added.has_value(); }));
  EXPECT_EQ(added, 0);
  EXPECT_EQ(shown(), exchanged);
  restarted->logout(false);
}

namespace {

// The body at a web address, fetched as any client of the file store would.
QByteArray download(const std::string& url) {
  QNetworkAccessManager network;
  QNetworkReply* reply = network.get(QNetworkRequest(QUrl(QString::fromStdString(url))));
  testsupport::waitUntil([reply] { return reply->isFinished(); }, 10000);
  const QByteArray body = reply->readAll();
  delete reply;
  return body;
}

}  // namespace

TEST_F(ChatRoad, APicturePickedFromAFileReachesKefuWhoAnswersWithAPictureThatShows) {
  ASSERT_FALSE(member->registerUser("vlk6", "pw6"));
  ASSERT_FALSE(member->login("vlk6", "pw6"));
  open();
  QImage photo(2000, 1000, QImage::Format_RGB32);
  photo.fill(QColor(0x33, 0x99, 0xff));
  const QString file = data.filePath("photo.png");
  ASSERT_TRUE(photo.save(file));
  platform::ScopedPictureFileChoice choice(file);
  toolbar().moreView()->photoButton()->click();
  ASSERT_EQ(chat->messsagesSource.size(), 1u) << "shown at once";
  EXPECT_EQ(chat->messsagesSource[0].status, outside::ImMessageStatus::Delivering);
  EXPECT_EQ(chat->messsagesSource[0].bodyType, outside::ImBodyType::Image);

  ASSERT_TRUE(waitUntil([&] { return desk->received().size() == 1; }));
  const ImMessage got = desk->received()[0];
  EXPECT_EQ(got.bodyType, outside::ImBodyType::Image);
  const QImage uploaded = QImage::fromData(download(got.remotePath));
  EXPECT_EQ(uploaded.size(), QSize(1280, 640)) << "scaled down before it went";
  EXPECT_EQ(chat->messsagesSource[0].status, outside::ImMessageStatus::Succeed);
  EXPECT_EQ(chat->messsagesSource[0].remotePath, got.remotePath);

  // The desk answers with the picture; it arrives and is drawn in its bubble.
  ASSERT_TRUE(waitUntil([&] { return chat->messsagesSource.size() == 2; }));
  const ImMessage answer = chat->messsagesSource[1];
  EXPECT_EQ(answer.direction, outside::ImMessageDirection::Receive);
  EXPECT_EQ(answer.bodyType, outside::ImBodyType::Image);
  const int row = messageRow(1);
  EXPECT_TRUE(waitUntil([&] {
    auto* cell = qobject_cast<outside::MessageCell*>(chat->tableView()->cellForRowAtIndexPath({0, row}));
    if (!cell) return false;
    // Read at the window's size first, then drawn at the bubble's: a pixel of rounding either way.
    const QSize shown = cell->contentLabel()->pixmap().size();
    return shown.width() == outside::MessageCell::kPictureSide &&
           std::abs(shown.height() - outside::MessageCell::kPictureSide / 2) <= 1;
  })) << "the downloaded picture, not the placeholder";
  EXPECT_TRUE(hints().isEmpty()) << hints().join(' ').toStdString();
}

TEST_F(ChatRoad, APictureTheFileStoreRefusesIsMarkedFailedAndToldAndNoPictureIsNoMessage) {
  ASSERT_FALSE(member->registerUser("vlk7", "pw7"));
  ASSERT_FALSE(member->login("vlk7", "pw7"));
  open();
  const QString junk = data.filePath("junk.jpg");
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<html>no picture</html>");
  f.close();
  platform::ScopedPictureFileChoice choice(junk);
  toolbar().moreView()->photoButton()->click();
  EXPECT_TRUE(chat->messsagesSource.empty());
  EXPECT_EQ(hints(), QStringList{QStringLiteral("无法读取该图片，请选择其他图片")});

  // Noise does not compress: as JPEG it stays far above the store's limit.
  QImage noise(1280, 1280, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, random.generate());
  const QString big = data.filePath("noise.png");
  ASSERT_TRUE(noise.save(big));
  choice.setPath(big);
  toolbar().moreView()->photoButton()->click();
  ASSERT_EQ(chat->messsagesSource.size(), 1u);
  ASSERT_TRUE(waitUntil([&] { return chat->messsagesSource[0].status == outside::ImMessageStatus::Failed; }));
  EXPECT_TRUE(hints().contains(QStringLiteral("图片太大，服务器不接收，图片未发送"))) << hints().join(' ').toStdString();
  auto* cell = qobject_cast<outside::MessageCell*>(chat->tableView()->cellForRowAtIndexPath({0, messageRow(0)}));
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->resendButton()->isVisibleTo(cell)) << "the member can send it again";
  EXPECT_TRUE(desk->received().empty());
}
