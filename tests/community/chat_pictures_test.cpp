// Pictures of the customer-service chat for people to look at (only with
// VELKO_SCREENS_DIR set): both sides' messages with a picture emotion and a
// read mark, the two emotion pages, the extension panel and the long-press menu.
#include "ChatTestSupport.h"

#include "support/ScreenPictures.h"

#include <QDateTime>

using namespace chattest;

// Builds the chat state step by step and saves one picture per state: the conversation with its
// read mark, each emotion page, the extension panel and the long-press menu.
TEST_F(ChatTest, ChatScreens) {
  const QString dir = testsupport::screensDir();
  // screensDir is empty when no place to save is set, and the whole test is then skipped rather
  // than failed.
  if (dir.isEmpty()) GTEST_SKIP() << "set VELKO_SCREENS_DIR to save the screens";
  // An hour back, so the imported greeting is the oldest message shown.
  const long long start = QDateTime::currentMSecsSinceEpoch() - 3600 * 1000;
  ASSERT_FALSE(clients.im.login("vlk13800138000", "pw"));
  clients.im.importMessages({fromKefu("k0", "您好，我是Velko客服，请问有什么可以帮您？", start)});
  open();
  toolbar().inputTextView()->setText(QStringLiteral("你好，我的快递 VL202412050004 到哪了？"));
  toolbar().sendTypedText();
  toolbar().showPanel(outside::ChatToolbar::Panel::Face);
  toolbar().selectEmotionPage(1);
  toolbar().emotionButtons()[0]->click();
  outside::ImMessage answer = fromKefu("k1", "您好，您的快递正在运送中，预计明天送达。", QDateTime::currentMSecsSinceEpoch());
  outside::ImMessage emotion = fromKefu("k2", "[示例6]", QDateTime::currentMSecsSinceEpoch(),
                                        Json{{"em_expression_id", "em1006"}, {"em_is_big_expression", true}});
  clients.im.importMessages({answer, emotion});
  // Stored, then announced to each chat-manager delegate, so the screen shows both as just
  // received.
  clients.im.forEachChatManagerDelegate([&](outside::ImChatManagerDelegate& d) { d.messagesDidReceive({answer, emotion}); });
  // A copy of the model at message row 1, marked acknowledged and passed to messagesDidRead so its
  // read mark is drawn.
  outside::ImMessage read = chat->modelAt(messageRow(1))->message;
  read.isReadAcked = true;
  clients.im.forEachChatManagerDelegate([&](outside::ImChatManagerDelegate& d) { d.messagesDidRead({read}); });
  toolbar().showPanel(outside::ChatToolbar::Panel::None);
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
  // The long press on message row 1 opens the menu for the last picture.
  chat->longPressRow(messageRow(1));
  settle();
  ASSERT_TRUE(testsupport::savePicture(window, dir, QStringLiteral("chat-long-press-menu.png")));
}
