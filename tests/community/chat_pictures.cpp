// Pictures of the customer-service chat for people to look at: both sides' messages with a picture emotion and a
// read mark, the two emotion pages, the extension panel and the long-press
// menu; pictures sent both ways, and the picture viewer.
#include "ChatTestSupport.h"

#include "support/ScreenPictures.h"

#include "outside/PictureViewController.h"
#include "platform/NavigationBar.h"
#include "platform/SyntheticTouch.h"
#include "support/TestHome.h"

#include <QDateTime>
#include <QLinearGradient>
#include <QPainter>

using namespace chattest;

TEST_F(ChatTest, ChatScreens) {
  const QString dir = testsupport::screensDir();
  // An hour before now (3600 * 1000 ms), so the imported greeting is older than every message the
  // test adds after it.
  const long long start = QDateTime::currentMSecsSinceEpoch() - 3600 * 1000;
  // login yields an error only when it fails, so ASSERT_FALSE requires a signed-in member before
  // anything is imported or shown.
  ASSERT_FALSE(clients.im.login("vlk13800138000", "pw"));
  clients.im.importMessages({fromKefu("k0", "您好，我是Velko客服，请问有什么可以帮您？", start)});
  open();
  toolbar().inputTextView()->setText(QStringLiteral("你好，我的快递 VL202412050004 到哪了？"));
  toolbar().sendTypedText();
  // The member sends the first picture emotion of page 1 through the toolbar, as a tap on the
  // panel would.
  toolbar().showPanel(outside::ChatToolbar::Panel::Face);
  toolbar().selectEmotionPage(1);
  toolbar().emotionButtons()[0]->click();
  outside::ImMessage answer = fromKefu("k1", "您好，您的快递正在运送中，预计明天送达。", QDateTime::currentMSecsSinceEpoch());
  outside::ImMessage emotion = fromKefu("k2", "[示例6]", QDateTime::currentMSecsSinceEpoch(),
                                        Json{{"em_expression_id", "em1006"}, {"em_is_big_expression", true}});
  clients.im.importMessages({answer, emotion});
  // Stored first, then announced to each chat-manager delegate, so the open screen takes both as
  // arriving now.
  clients.im.forEachChatManagerDelegate([&](outside::ImChatManagerDelegate& d) { d.messagesDidReceive({answer, emotion}); });
  // A copy of the model at message row 1, marked acknowledged and reported through
  // messagesDidRead, so the screen draws its read mark.
  outside::ImMessage read = chat->modelAt(messageRow(1))->message;
  read.isReadAcked = true;
  clients.im.forEachChatManagerDelegate([&](outside::ImChatManagerDelegate& d) { d.messagesDidRead({read}); });
  // Closed again before chat.png, so that picture shows the conversation without the emotion
  // panel.
  toolbar().showPanel(outside::ChatToolbar::Panel::None);
  // Each savePicture comes after a settle, so pending layout and events have run and the picture
  // shows the finished state.
  settle();
  ASSERT_TRUE(testsupport::savePicture(window, dir, QStringLiteral("chat.png")));

  toolbar().showPanel(outside::ChatToolbar::Panel::Face);
  toolbar().selectEmotionPage(0);
  settle();
  ASSERT_TRUE(testsupport::savePicture(window, dir, QStringLiteral("chat-emoji-page.png")));
  toolbar().selectEmotionPage(1);
  settle();
  ASSERT_TRUE(testsupport::savePicture(window, dir, QStringLiteral("chat-emotion-page.png")));
  toolbar().showPanel(outside::ChatToolbar::Panel::More);
  settle();
  ASSERT_TRUE(testsupport::savePicture(window, dir, QStringLiteral("chat-extension-panel.png")));

  toolbar().showPanel(outside::ChatToolbar::Panel::None);
  settle();
  // With the panels closed, a long press on message row 1 opens its menu for the last picture.
  chat->longPressRow(messageRow(1));
  settle();
  ASSERT_TRUE(testsupport::savePicture(window, dir, QStringLiteral("chat-long-press-menu.png")));
}

namespace {

// A photo-like picture: a sky over a field with a parcel.
QString paintedPhoto(const QString& name, QColor sky, int w, int h) {
  // Draws a sky gradient growing lighter toward the bottom, a green field over the bottom third, a
  // box at the centre and a narrow strip down its middle; for 1280x960 the field starts at y 640,
  // the box is 426x320 at (426, 320) and the strip is 64 wide from x 608.
  QImage photo(w, h, QImage::Format_RGB32);
  QPainter p(&photo);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, sky);
  g.setColorAt(1, sky.lighter(160));
  p.fillRect(photo.rect(), g);
  p.fillRect(QRect(0, h * 2 / 3, w, h / 3), QColor(0x6a, 0xa8, 0x4f));
  p.fillRect(QRect(w / 3, h / 3, w / 3, h / 3), QColor(0xc8, 0x9a, 0x5b));
  p.fillRect(QRect(w / 2 - w / 40, h / 3, w / 20, h / 3), QColor(0xe8, 0xd2, 0x9f));
  p.end();
  // Saved under the test home in the format its suffix names, and the path is returned for a
  // message's localPath.
  const QString path = testsupport::homePath() + "/" + name;
  photo.save(path);
  return path;
}

}  // namespace

TEST_F(ChatTest, ChatPictureScreens) {
  const QString dir = testsupport::screensDir();
  const long long now = QDateTime::currentMSecsSinceEpoch();
  ASSERT_FALSE(clients.im.login("vlk13800138000", "pw"));
  // The member's own picture, built by hand as already sent and read; its timestamp puts it
  // between the question (two minutes ago) and the answer (half a minute ago).
  outside::ImMessage sent;
  sent.messageId = "mine";
  sent.conversationId = "kefu";
  sent.from = "vlk13800138000";
  sent.bodyType = outside::ImBodyType::Image;
  sent.localPath = paintedPhoto("parcel.jpg", QColor(0x4a, 0x90, 0xd9), 1280, 960).toStdString();
  sent.timestamp = now - 60000;
  sent.status = outside::ImMessageStatus::Succeed;
  sent.isReadAcked = true;
  outside::ImMessage question = fromKefu("k0", "您好，请把包裹外观拍照发给我们。", now - 120000);
  outside::ImMessage answer = fromKefu("k1", "", now - 30000);
  answer.bodyType = outside::ImBodyType::Image;
  answer.localPath = paintedPhoto("label.jpg", QColor(0xf0, 0x9a, 0x3e), 800, 1200).toStdString();
  outside::ImMessage thanks = fromKefu("k2", "收到照片，包裹完好，我们会尽快为您处理。", now - 20000);
  clients.im.importMessages({question, sent, answer, thanks});
  open();
  settle();
  ASSERT_TRUE(testsupport::savePicture(window, dir, QStringLiteral("chat-pictures.png")));

  // The cell at message row 1; tapping its bubble must present the picture viewer before the last
  // picture is saved.
  auto* cell = qobject_cast<outside::MessageCell*>(chat->tableView()->cellForRowAtIndexPath({0, messageRow(1)}));
  ASSERT_NE(cell, nullptr);
  platform::touch::tap(cell->bubbleView());
  settle();
  ASSERT_NE(qobject_cast<outside::PictureViewController*>(stack->presentedViewController()), nullptr);
  ASSERT_TRUE(testsupport::savePicture(window, dir, QStringLiteral("chat-picture-viewer.png")));
}

TEST_F(ChatTest, ChatOfflineScreens) {
  const QString dir = testsupport::screensDir();
  const long long now = QDateTime::currentMSecsSinceEpoch();
  ASSERT_FALSE(clients.im.login("vlk13800138000", "pw"));
  clients.im.importMessages({fromKefu("k0", "您好，我是Velko客服，请问有什么可以帮您？", now - 60000)});
  stack->navigationBar()->setTranslucent(false);  // as the application's stack has it
  open();
  // The server goes away: the bar tells it, and what is sent meanwhile is marked failed.
  clients.im.loggedInUser.clear();
  clients.im.forEachClientDelegate([](outside::ImClientDelegate& d) {
    d.connectionStateDidChange(outside::ImConnectionState::Disconnected);
  });
  clients.im.sendReply = outside::Error{outside::ImErrorCode::kUserNotLoggedIn, "not logged in"};
  toolbar().inputTextView()->setText(QStringLiteral("我的快递到哪了？"));
  toolbar().sendTypedText();
  chat->sendImageMessage(paintedPhoto("wide.jpg", QColor(0x4a, 0x90, 0xd9), 1280, 640));
  clients.im.sendReply.reset();
  clock.advance(std::chrono::milliseconds(5000));  // the hints have gone
  settle();
  ASSERT_TRUE(testsupport::savePicture(window, dir, QStringLiteral("chat-offline.png")));
}

TEST_F(ChatTest, ChatVisitorScreens) {
  const QString dir = testsupport::screensDir();
  stack->navigationBar()->setTranslucent(false);  // as the application's stack has it
  // Nobody signed in (the side menu opens the chat without sign-in): nothing
  // of anyone's, and the bar says signing in comes first.
  clients.im.sendReply = outside::Error{outside::ImErrorCode::kUserNotLoggedIn, "not logged in"};
  // No login here, so the screen opens for a visitor, and the typed line fails with the error set
  // above.
  open();
  toolbar().inputTextView()->setText(QStringLiteral("有人吗？"));
  toolbar().sendTypedText();
  clock.advance(std::chrono::milliseconds(5000));  // the hint has gone
  settle();
  ASSERT_TRUE(testsupport::savePicture(window, dir, QStringLiteral("chat-visitor.png")));
}
