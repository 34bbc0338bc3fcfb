// The customer-service chat screen over the scriptable client: what it sends
// for text and picture emotions, how received emotions and pictures show, the
// long-press menu by message kind and its copy and delete, leaving an empty
// conversation, the clear-history notification, the picture viewer, and the
// chat without its XMPP module.
#include "ChatTestSupport.h"

#include "outside/PictureViewController.h"
#include "outside/XmppInstantMessagingClient.h"
#include "outside/XmppModule.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/PictureFile.h"
#include "platform/SyntheticTouch.h"
#include "support/AbsentModule.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QTemporaryDir>
#include <QLabel>

using namespace chattest;
using outside::ImBodyType;
using outside::ImMessage;

namespace {

// Adds nothing to ChatTest; each test reaches the chat, its toolbar, the scriptable clients, the
// stack and the window through what ChatTest and the chattest namespace provide.
class ChatScreen : public ChatTest {};

}  // namespace

TEST_F(ChatScreen, OpensAsTheCustomerServiceChatWithTwoEmotionPages) {
  open();
  ASSERT_EQ(chat->conversation()->conversationId(), "kefu");
  EXPECT_EQ(chat->conversation()->type(), outside::ConversationType::Chat);
  EXPECT_TRUE(chat->showRefreshHeader());
  const auto& pages = toolbar().emotionPages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].kind, outside::EmotionKind::Emoji);
  // Rows and columns are compared as pairs so that a failure shows both. The emoji page is a 3 × 7
  // grid, 21 cells a page. The picture page is 2 × 4, 8 cells, which is why the next test expects
  // 8 buttons once page 1 is selected.
  EXPECT_EQ(std::make_pair(pages[0].rows, pages[0].columns), std::make_pair(3, 7));
  // The emoji tab takes as its picture the id of the page's first emotion, not a cover of its own
  // as the picture page has.
  EXPECT_EQ(pages[0].tabImage, pages[0].emotions.front().emotionId);
  EXPECT_EQ(pages[1].kind, outside::EmotionKind::Picture);
  EXPECT_EQ(std::make_pair(pages[1].rows, pages[1].columns), std::make_pair(2, 4));
  EXPECT_EQ(pages[1].tabImage, "icon_002_cover");
  // Sixteen picture emotions against 8 cells a page. The last one's name, id and icons show the
  // numbering that later tests rely on, for example [示例3] with em1003.
  ASSERT_EQ(pages[1].emotions.size(), 16u);
  const outside::Emotion& last = pages[1].emotions.back();
  EXPECT_EQ(last.name, "[示例16]");
  EXPECT_EQ(last.emotionId, "em1016");
  EXPECT_EQ(last.thumbnail, "icon_040_cover");
  EXPECT_EQ(last.original, "icon_040");
  // The dictionary's size matches the picture page alone, not emoji plus pictures.
  EXPECT_EQ(chat->emotionDic().size(), 16u);
  // The extension panel of a one-to-one chat: captions under three buttons, two call buttons.
  toolbar().showPanel(outside::ChatToolbar::Panel::More);
  // Opening the More panel adds the panel's 150 to the bar's own height kBarHeight.
  EXPECT_EQ(toolbar().preferredHeight(), outside::ChatToolbar::kBarHeight + 150);
  outside::ChatBarMoreView& more = *toolbar().moreView();
  EXPECT_EQ(more.panelHeight(), 150);
  ASSERT_EQ(more.captions().size(), 3);
  EXPECT_EQ(more.captions()[0]->text(), "图片");
  EXPECT_EQ(more.captions()[2]->text(), "拍照");
  // Qt's bottom() is inclusive, so bottom() + 1 puts the caption on the row right under the
  // location button, with no gap and no overlap.
  EXPECT_EQ(more.captions()[1]->geometry().top(), more.locationButton()->geometry().bottom() + 1);
  for (const auto* caption : more.captions())
    EXPECT_EQ(QFontInfo(caption->font()).pixelSize(), 10) << "ten points, and a point is a pixel here";
  // Only its presence is checked; this is a one-to-one chat.
  ASSERT_NE(more.videoCallButton(), nullptr);
}

TEST_F(ChatScreen, SendsTextAndPictureEmotionsWithTheirExtensionFields) {
  open();
  // The tags are typed as text. The assertions below expect them sent unchanged, neither stripped
  // nor interpreted.
  toolbar().inputTextView()->setText(QStringLiteral("你好 <b>客服</b>"));
  toolbar().sendTypedText();
  toolbar().showPanel(outside::ChatToolbar::Panel::Face);
  // Page index 1 is the picture page, since index 0 is the emoji page.
  toolbar().selectEmotionPage(1);
  ASSERT_EQ(toolbar().emotionButtons().size(), 8);
  // The button at index 2 is the page's third emotion, so the assertions below expect the name
  // [示例3] and the id em1003.
  toolbar().emotionButtons()[2]->click();
  // The typed text and the emotion both go through the client's send, in that order.
  ASSERT_EQ(clients.im.sendCalls.size(), 2u);
  EXPECT_EQ(clients.im.sendCalls[0].message.text, "你好 <b>客服</b>");
  EXPECT_EQ(clients.im.sendCalls[0].message.conversationId, "kefu");
  EXPECT_EQ(clients.im.sendCalls[1].message.text, "[示例3]");
  EXPECT_EQ(clients.im.sendCalls[1].message.bodyType, ImBodyType::Text);
  // A picture emotion goes out as a Text message whose body is the emotion's name. Its id and a
  // boolean big-expression flag travel in ext.
  EXPECT_EQ(clients.im.sendCalls[1].message.ext, (Json{{"em_expression_id", "em1003"}, {"em_is_big_expression", true}}));
  // messageRow maps the second message to its table row past the time label.
  ASSERT_NE(chat->modelAt(messageRow(1)), nullptr);
  EXPECT_TRUE(chat->modelAt(messageRow(1))->emotion.has_value()) << "shown as its picture";
  // Sending the typed text empties the input.
  EXPECT_TRUE(toolbar().inputTextView()->text().isEmpty());
}

TEST_F(ChatScreen, TheMarkOfAFailedMessageSendsItAgainFromItsOwnRow) {
  // The mark's own tap reloads the row it sits in, which hands the cell a new
  // resend action while the old one still runs.
  clients.im.sendReply = outside::Error{300, "not connected"};
  open();
  toolbar().inputTextView()->setText(QStringLiteral("在吗"));
  toolbar().sendTypedText();
  // A failed send still enters messsagesSource, marked Failed, so its row shows the resend mark.
  ASSERT_EQ(chat->messsagesSource.size(), 1u);
  ASSERT_EQ(chat->messsagesSource[0].status, outside::ImMessageStatus::Failed);
  auto* cell = qobject_cast<outside::MessageCell*>(chat->tableView()->cellForRowAtIndexPath({0, messageRow(0)}));
  ASSERT_NE(cell, nullptr);
  // isVisibleTo(cell) checks visibility relative to the cell, whether or not the window itself is
  // shown.
  ASSERT_TRUE(cell->resendButton()->isVisibleTo(cell));

  // Cleared so that the resend succeeds.
  clients.im.sendReply.reset();
  cell->resendButton()->click();
  // Lets queued work run, including the row reload the tap starts.
  settle();
  ASSERT_EQ(clients.im.sendCalls.size(), 2u);
  // The resend keeps the failed message's id; it sends the same message again rather than a copy.
  EXPECT_EQ(clients.im.sendCalls[1].message.messageId, clients.im.sendCalls[0].message.messageId);
  EXPECT_EQ(clients.im.sendCalls[1].message.text, "在吗");
  ASSERT_EQ(chat->messsagesSource.size(), 1u) << "the same message, not a second one";
  EXPECT_EQ(chat->messsagesSource[0].status, outside::ImMessageStatus::Succeed);
  // The cell is fetched again because the reload may have replaced the one tapped.
  cell = qobject_cast<outside::MessageCell*>(chat->tableView()->cellForRowAtIndexPath({0, messageRow(0)}));
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->resendButton()->isVisibleTo(cell));
}

TEST_F(ChatScreen, TheMarkOfAFailedMessageShowsWholeAndCentredBesideItsBubble) {
  clients.im.sendReply = outside::Error{300, "not connected"};
  open();
  // One short text and one long enough to wrap, so the mark is checked beside a one-line bubble
  // and a multi-line one.
  for (const QString& text : {QStringLiteral("在吗"), QStringLiteral("我的快递到哪了？请帮我查一下，谢谢，单号是 VL202412050004")}) {
    SCOPED_TRACE(text.toStdString());
    toolbar().inputTextView()->setText(text);
    toolbar().sendTypedText();
    settle();
    // The message just sent is the last row.
    const int row = rowCount() - 1;
    auto* cell = qobject_cast<outside::MessageCell*>(chat->tableView()->cellForRowAtIndexPath({0, row}));
    ASSERT_NE(cell, nullptr);
    platform::Button* mark = cell->resendButton();
    ASSERT_TRUE(mark->isVisibleTo(cell));
    const QRect bubble = cell->bubbleView()->geometry();
    // right() is inclusive, so strictly less means at least one pixel lies between the mark and
    // the bubble.
    EXPECT_LT(mark->geometry().right(), bubble.left()) << "beside the bubble, not over it";
    // The centres are within one pixel of each other, so the mark stays centred however tall the
    // bubble grows.
    EXPECT_NEAR(mark->geometry().center().y(), bubble.center().y(), 1);
    EXPECT_TRUE(cell->contentView()->rect().contains(mark->geometry()));

    // The white "!" drawn on the red disc: its extent is the glyph's whole
    // extent, and its middle is the disc's middle.
    const QImage drawn = mark->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The grab is in device pixels; dividing by the ratio returns to logical units. At a ratio of
    // 2, an ink 24 pixels high counts as 12.
    const qreal ratio = drawn.devicePixelRatio();
    const QPointF middle(drawn.width() / 2.0, drawn.height() / 2.0);
    const double inside = drawn.width() / 2.0 - 1.5 * ratio;  // off the disc's edge, where the window shows
    QRect ink;
    // Builds the bounding box of bright pixels inside the disc. White has a high blue channel
    // while the red disc's stays low, so a blue above 110 picks out the glyph.
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x)
        if (QLineF(middle, QPointF(x + 0.5, y + 0.5)).length() < inside && qBlue(drawn.pixel(x, y)) > 110)
          ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    // tightBoundingRect gives the ink extent of "!" in the button's font, the size it has when
    // drawn whole.
    const QRectF glyph = QFontMetricsF(mark->font()).tightBoundingRect(QStringLiteral("!"));
    // The 1.5-point slack allows for anti-aliased edge pixels that fall under the threshold.
    EXPECT_GE(ink.height() / ratio, glyph.height() - 1.5) << "not clipped top or bottom";
    EXPECT_GE(ink.width() / ratio, glyph.width() - 1.5) << "not clipped at the side";
    // The ink's centre is compared with the button's centre, both in logical units.
    EXPECT_NEAR(QRectF(ink).center().x() / ratio, mark->width() / 2.0, 1.5);
    EXPECT_NEAR(QRectF(ink).center().y() / ratio, mark->height() / 2.0, 1.5);
  }
}

TEST_F(ChatScreen, AMessageOfOneLongWordWrapsInsideItsBubbleAndTheWindow) {
  // The 45-letter word plus 19 x's gives 64 characters with no break opportunity, as the assertion
  // checks.
  const QString word = QStringLiteral("Pneumonoultramicroscopicsilicovolcanoconiosis").append(QString(19, u'x'));
  // A link without spaces, a second run that can't be broken at a space.
  const QString link = QStringLiteral("https://velko.example.com/track/VL2024120500041234567890?from=chat&member=10086");
  ASSERT_EQ(word.size(), 64);
  open();
  struct Case {
    const char* what;
    QString text;
    // Decides whether the text is typed and sent by the member or arrives from the service.
    bool own;
  };
  const Case cases[] = {{"a word the member sends", word, true},
                        {"a link the member sends", link, true},
                        {"a word from the service", word, false},
                        {"a link after words, from the service", QStringLiteral("请点击 ") + link, false}};
  int at = 0;
  for (const Case& c : cases) {
    if (c.own) {
      toolbar().inputTextView()->setText(c.text);
      toolbar().sendTypedText();
    } else {
      // Each arrival gets its own id and a time offset by its position, so the messages keep the
      // order of the cases.
      const std::vector<ImMessage> arriving = {fromKefu("long" + std::to_string(at), c.text.toStdString(), kNoon + at)};
      // The message is stored in the client first and then announced to the delegates, the way an
      // arrival comes in.
      clients.im.importMessages(arriving);
      clients.im.forEachChatManagerDelegate([&](outside::ImChatManagerDelegate& d) { d.messagesDidReceive(arriving); });
    }
    ++at;
    settle();
  }
  // The second pass checks every message once all of them are in the table.
  for (int n = 0; n < static_cast<int>(std::size(cases)); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.what);
    const int row = messageRow(n);
    // Scrolling without animation makes the row's cell exist with its final geometry after
    // settle().
    chat->tableView()->scrollToRowAtIndexPath({0, row}, platform::TableView::ScrollPosition::Bottom, false);
    settle();
    auto* cell = qobject_cast<outside::MessageCell*>(chat->tableView()->cellForRowAtIndexPath({0, row}));
    ASSERT_NE(cell, nullptr);
    auto* content = dynamic_cast<platform::Label*>(cell->contentLabel());
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->text(), c.text);
    const QRect bubble = cell->bubbleView()->geometry();
    // Maps the bubble into window coordinates to check that it stays on screen, not just inside
    // the cell.
    const QRect inWindow(cell->contentView()->mapTo(&window, bubble.topLeft()), bubble.size());
    EXPECT_TRUE(cell->contentView()->rect().contains(bubble)) << "bubble " << bubble.x() << "+" << bubble.width();
    EXPECT_TRUE(window.rect().contains(inWindow));
    EXPECT_FALSE(bubble.intersects(cell->avatarView()->geometry())) << "beside its avatar, not over it";
    EXPECT_TRUE(cell->bubbleView()->rect().contains(content->geometry()));
    // Drawn whole, broken into lines that each fit the bubble.
    const QString shown = content->shownText();
    // With the inserted line breaks and all spaces removed, the shown text must equal the original
    // without spaces. Wrapping may only add breaks or turn a space into one; no character is lost.
    EXPECT_EQ(QString(shown).remove(u'\n').remove(u' '), QString(c.text).remove(u' ')) << shown.toStdString();
    EXPECT_GT(shown.count(u'\n'), 0) << "wrapped";
    for (const QString& line : shown.split(u'\n'))
      EXPECT_LE(QFontMetrics(content->font()).horizontalAdvance(line), content->width()) << line.toStdString();
    // bottom() is inclusive, so bottom() + 1 is where the bubble ends. The row must reach at least
    // that far.
    EXPECT_LE(bubble.bottom() + 1, qRound(chat->tableView()->rectForRowAtIndexPath({0, row}).height()))
        << "the row is as high as its lines";
  }
}

TEST_F(ChatScreen, ReceivedMessagesShowAsTextEmotionOrPictureAndAreAcknowledgedInSight) {
  open();
  ImMessage picture = fromKefu("p", "", kNoon + 3000);
  picture.bodyType = ImBodyType::Image;
  // A file named .png that holds HTML: it exists but won't decode as a picture.
  picture.localPath = (testsupport::homePath() + "/not-a-picture.png").toStdString();
  QFile junk(QString::fromStdString(picture.localPath));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("<html>not a picture</html>");
  junk.close();
  const std::vector<ImMessage> arriving = {
      fromKefu("t", "<script>x()</script>", kNoon),
      fromKefu("e", "[示例2]", kNoon + 1000, Json{{"em_expression_id", "em1002"}, {"em_is_big_expression", "YES"}}),
      fromKefu("u", "[新表情]", kNoon + 2000, Json{{"em_expression_id", "em9999"}, {"em_is_big_expression", true}}),
      picture};
  clients.im.importMessages(arriving);
  clients.im.forEachChatManagerDelegate([&](outside::ImChatManagerDelegate& d) { d.messagesDidReceive(arriving); });
  settle();
  // Four messages within three seconds share one time label, which makes five rows.
  ASSERT_EQ(rowCount(), 5) << "one time label, four messages";
  auto* text = qobject_cast<outside::MessageCell*>(chat->tableView()->cellForRowAtIndexPath({0, messageRow(0)}));
  ASSERT_NE(text, nullptr);
  // Plain-text format shows the script tags literally instead of as rich text.
  EXPECT_EQ(text->contentLabel()->textFormat(), Qt::PlainText);
  EXPECT_EQ(text->contentLabel()->text(), "<script>x()</script>");
  // In this one-to-one chat the service's messages show no sender name.
  EXPECT_TRUE(text->nameLabel()->text().isEmpty());
  // The string "YES" counts as the big flag, so em1002 resolves to its picture.
  EXPECT_EQ(chat->modelAt(messageRow(1))->emotion->original, "icon_007");
  const outside::Emotion unknown = *chat->modelAt(messageRow(2))->emotion;
  EXPECT_EQ(unknown.emotionId, "em9999");
  // An unknown id still yields an emotion that keeps the id but has no original picture.
  EXPECT_TRUE(unknown.original.isEmpty()) << "a placeholder emotion of that id";
  auto* pictureCell = qobject_cast<outside::MessageCell*>(chat->tableView()->cellForRowAtIndexPath({0, messageRow(3)}));
  ASSERT_NE(pictureCell, nullptr);
  // The undecodable file still gets a pixmap, the placeholder, rather than nothing.
  EXPECT_FALSE(pictureCell->contentLabel()->pixmap().isNull()) << "the failed-picture placeholder";
  // One read acknowledgement per received message, because the chat is in sight.
  EXPECT_EQ(clients.im.readAcks.size(), 4u) << "the screen is in sight";
}

TEST_F(ChatScreen, TheLongPressMenuDependsOnTheMessageKind) {
  ImMessage picture = fromKefu("img", "", kNoon + 2000);
  picture.bodyType = ImBodyType::Image;
  ImMessage voice = fromKefu("voice", "", kNoon + 3000);
  voice.bodyType = ImBodyType::Voice;
  // Imported before open(), so the messages load with the screen.
  clients.im.importMessages({fromKefu("txt", "hi", kNoon + 1000), picture, voice});
  open();
  auto& menu = platform::MenuController::sharedMenuController();
  // Row 0 is the time label above the three messages.
  chat->longPressRow(0);
  EXPECT_FALSE(menu.isMenuVisible()) << "a time label has no menu";
  // Text gets three items, a picture two, a voice message only the first of those two.
  const std::vector<QStringList> expected = {{"复制", "删除", "转发"}, {"删除", "转发"}, {"删除"}};
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    chat->longPressRow(messageRow(n));
    EXPECT_EQ(menu.visibleTitles(), expected[n]);
    // The long-pressed row is remembered in menuIndexPath for whichever action is chosen.
    EXPECT_EQ(chat->menuIndexPath->row, messageRow(n));
    // The voice menu has no forward item, so the loop stops before trying to choose one.
    if (n == 2) break;
    EXPECT_TRUE(menu.chooseItem("转发"));
    // Choosing an item clears the remembered row.
    EXPECT_FALSE(chat->menuIndexPath.has_value());
    // Rows stay at one label plus three messages.
    EXPECT_EQ(rowCount(), 4) << "forwarding only closes the menu";
  }
}

TEST_F(ChatScreen, CopyAndDeleteTakeTheRememberedRowAndNeverLeaveALabelAlone) {
  // Two messages close together, then one far later: label, a, b, label, c.
  clients.im.importMessages({fromKefu("a", "first", kNoon), fromKefu("b", "second", kNoon + 1000),
                             fromKefu("c", "third", kNoon + 3600 * 1000)});
  open();
  ASSERT_EQ(rowCount(), 5);
  // menuIndexPath is set directly, as a long press would set it, to drive the actions without a
  // menu.
  chat->menuIndexPath = platform::IndexPath{0, 0};
  chat->deleteMenuAction();
  chat->menuIndexPath = platform::IndexPath{0, 0};
  chat->copyMenuAction();
  // Row 0 is a time label. Both actions leave the rows alone, and each clears menuIndexPath.
  EXPECT_EQ(rowCount(), 5) << "row 0 is never copied or deleted";
  EXPECT_FALSE(chat->menuIndexPath.has_value());

  // Row 2 is message b.
  chat->menuIndexPath = platform::IndexPath{0, 2};
  chat->copyMenuAction();
  EXPECT_EQ(QApplication::clipboard()->text(), "second");

  chat->menuIndexPath = platform::IndexPath{0, 1};
  // Deleting a, at row 1, leaves b under the first label: 5 rows become 4.
  chat->deleteMenuAction();
  EXPECT_EQ(rowCount(), 4) << "a message below keeps the label";
  EXPECT_TRUE(isLabel(0));
  // Now the rows are label, b, label, c. Row 3 is c, alone under its label, so the label goes with
  // it and 4 rows become 2.
  chat->menuIndexPath = platform::IndexPath{0, 3};
  chat->deleteMenuAction();
  EXPECT_EQ(rowCount(), 2) << "the last message under its label takes the label along";
  // Only b remains, both in the conversation and in messsagesSource.
  EXPECT_EQ(chat->conversation()->allMessages().size(), 1u);
  EXPECT_EQ(chat->messsagesSource.size(), 1u);
}

TEST_F(ChatScreen, LeavingKeepsTheConversationOnlyWhenItHoldsAMessage) {
  // The first run leaves the conversation empty; the second imports one message before opening.
  for (bool withMessage : {false, true}) {
    SCOPED_TRACE(withMessage);
    if (withMessage) clients.im.importMessages({fromKefu("a", "hi", kNoon)});
    open();
    // An avatar tap before leaving must neither show an alert nor change what happens on leaving.
    chat->tapAvatar(messageRow(0));
    chat->backAction();
    settle();
    // Whether the conversation still exists after leaving follows whether it held a message.
    EXPECT_EQ(clients.im.getConversation("kefu", outside::ConversationType::Chat, false) != nullptr, withMessage);
    // Going back pops the chat off the stack.
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_TRUE(alerts.shown.empty()) << "an avatar tap does nothing";
  }
}

TEST_F(ChatScreen, ClearingHistoryByNotificationLeavesTheCustomerServiceChat) {
  open();
  // The notification carries this conversation's id.
  platform::NotificationCenter::defaultCenter().post("RemoveAllMessages", Json("kefu"));
  settle();
  // With nothing loaded, only the empty-history hint shows.
  EXPECT_EQ(hints(), QStringList{"没有聊天记录"}) << "nothing shown: only the hint";
  clients.im.importMessages({fromKefu("a", "hi", kNoon)});
  // The pull-down refresh loads the newly imported message.
  chat->tableViewDidTriggerHeaderRefresh();
  platform::NotificationCenter::defaultCenter().post("RemoveAllMessages", Json("kefu"));
  // In this single chat the second post clears nothing: the label and the message remain.
  EXPECT_EQ(rowCount(), 2) << "a single chat is left as it is";
  EXPECT_EQ(chat->conversation()->allMessages().size(), 1u);
}

TEST_F(ChatScreen, EmotionsAlreadyInTheConversationShowAsPicturesWhenItOpensAgain) {
  clients.im.importMessages(
      {fromKefu("t", "你好", kNoon),
       fromKefu("e", "[示例3]", kNoon + 1000, Json{{"em_expression_id", "em1003"}, {"em_is_big_expression", "YES"}})});
  open();
  ASSERT_EQ(chat->messsagesSource.size(), 2u);
  EXPECT_FALSE(chat->modelAt(messageRow(0))->emotion.has_value());
  // Messages loaded on opening get the same emotion formatting as received ones.
  ASSERT_TRUE(chat->modelAt(messageRow(1))->emotion.has_value()) << "the first page is formatted by the screen too";
  EXPECT_EQ(chat->modelAt(messageRow(1))->emotion->emotionId, "em1003");
  EXPECT_EQ(rowCount(), 3) << "one time label, two messages";
}

TEST_F(ChatScreen, PullingDownLoadsEarlierMessagesAPageAtATime) {
  std::vector<ImMessage> history;
  // 45 messages one second apart, with the texts "0" to "44".
  for (int i = 0; i < 45; ++i) history.push_back(fromKefu("m" + std::to_string(i), std::to_string(i), kNoon + i * 1000));
  clients.im.importMessages(history);
  open();
  // Opening loads the latest 20: 45 − 20 = 25, so the first one is "25".
  EXPECT_EQ(chat->messsagesSource.size(), 20u);
  EXPECT_EQ(chat->messsagesSource.front().text, "25");
  chat->tableViewDidTriggerHeaderRefresh();
  chat->tableViewDidTriggerHeaderRefresh();
  chat->tableViewDidTriggerHeaderRefresh();
  // After three pulls all 45 are loaded, oldest first.
  ASSERT_EQ(chat->messsagesSource.size(), 45u);
  EXPECT_EQ(chat->messsagesSource.front().text, "0");
  // All 45 fall within 44 seconds, so one label over them makes 46 rows.
  EXPECT_EQ(rowCount(), 46) << "one label over messages a second apart";
}

TEST_F(ChatScreen, TappingAPictureOpensItBigAndATapClosesItBackToTheChat) {
  // Builds an image message pointing at a local file.
  auto pictureFrom = [](std::string id, const QString& path, long long at) {
    ImMessage m = fromKefu(std::move(id), "", at);
    m.bodyType = ImBodyType::Image;
    m.localPath = path.toStdString();
    return m;
  };
  // A real 600 × 300 picture; the viewer must show it at this size.
  QImage photo(600, 300, QImage::Format_RGB32);
  photo.fill(Qt::darkCyan);
  const QString good = testsupport::homePath() + "/photo.png";
  ASSERT_TRUE(photo.save(good));
  // A .jpg name on text content, which can't be decoded.
  const QString junk = testsupport::homePath() + "/junk.jpg";
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture");
  f.close();
  clients.im.importMessages({fromKefu("txt", "hi", kNoon), pictureFrom("good", good, kNoon + 1000),
                             pictureFrom("junk", junk, kNoon + 2000)});
  open();

  auto tapBubble = [&](int message) {
    auto* cell = qobject_cast<outside::MessageCell*>(chat->tableView()->cellForRowAtIndexPath({0, messageRow(message)}));
    ASSERT_NE(cell, nullptr);
    platform::touch::tap(cell->bubbleView());
    settle();
  };
  tapBubble(0);
  // Presented, as every screen is, by the stack the chat is on.
  EXPECT_EQ(stack->presentedViewController(), nullptr) << "a text opens nothing";

  struct Case {
    int message;
    bool readable;
  };
  // The readable picture first, then the junk one. Each is opened and closed in turn.
  for (const Case c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.message);
    tapBubble(c.message);
    auto* viewer = qobject_cast<outside::PictureViewController*>(stack->presentedViewController());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->view()->size(), window.size()) << "over the whole window";
    // The viewer holds the file decoded at full size, not the bubble's thumbnail. An unreadable
    // file leaves the image empty and shows the status label instead.
    EXPECT_EQ(viewer->imageView()->image().size(), c.readable ? QSize(600, 300) : QSize(0, 0)) << "whole, not the bubble's";
    EXPECT_EQ(viewer->statusLabel()->isVisibleTo(viewer->view()), !c.readable);
    if (!c.readable) EXPECT_EQ(viewer->statusLabel()->text(), outside::PictureViewController::kUnreadable);
    // A tap near the top-left corner closes the viewer.
    platform::touch::tap(viewer->view(), QPoint(20, 20));
    settle();
    EXPECT_EQ(stack->presentedViewController(), nullptr);
    EXPECT_EQ(stack->topViewController(), chat.data());
  }
}

TEST_F(ChatScreen, WithoutItsModuleTheChatSaysItIsNotConnectedAndNothingCrashes) {
  // Each case gives a folder from which the module named by fileName() can't be loaded.
  testsupport::AbsentModuleFolders absent(outside::XmppModule::fileName());
  for (const auto& c : absent.cases()) {
    SCOPED_TRACE(c.what());
    outside::XmppModule module({c.folder});
    auto client = outside::makeXmppInstantMessagingClient({"127.0.0.1", 1, "localhost"}, &module);
    outside::ImOptions options;
    options.appKey = "velko#test";
    // Without its module, initialization fails. Login returns an error whose description names the
    // missing module.
    ASSERT_FALSE(client->initialize(options));
    const std::optional<outside::Error> refused = client->login("vlk1", "pw1");
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->description.find("chat module not available"), std::string::npos) << refused->description;
    // Registration is refused too; the returned error is set.
    EXPECT_TRUE(client->registerUser("vlk1", "pw1"));
    EXPECT_FALSE(client->isLoggedIn());
    EXPECT_FALSE(module.errorString().isEmpty());

    // The chat uses this client for the case. The fake is put back at the end, so later cases and
    // tests use it again.
    outside::Clients::setIm(client.get());
    open();
    toolbar().inputTextView()->setText(QStringLiteral("在吗"));
    toolbar().sendTypedText();
    ASSERT_EQ(chat->messsagesSource.size(), 1u);
    // The send fails and the screen shows the not-connected hint.
    EXPECT_EQ(chat->messsagesSource[0].status, outside::ImMessageStatus::Failed);
    EXPECT_TRUE(hints().contains(QStringLiteral("未连接聊天服务器，消息未发送"))) << hints().join(' ').toStdString();
    // The chat is closed before the fake client is restored.
    stack->popViewController(false);
    settle();
    outside::Clients::setIm(&clients.im);
  }
}

TEST_F(ChatScreen, APickedPictureIsReadNoLargerThanItIsSentAndAHugeOneIsRefused) {
  open();
  QTemporaryDir dir;
  // A camera photo that, decoded whole, would take 80 MB (more than any
  // picture may take at once): only read at the size it is sent can it go.
  QImage camera(5000, 4000, QImage::Format_RGB888);
  camera.fill(QColor(0x33, 0x99, 0xff));
  const QString photo = dir.filePath("camera.jpg");
  ASSERT_TRUE(camera.save(photo, "JPEG"));
  // Frees the decoded image so that only the file remains.
  camera = QImage();
  // A few kilobytes claiming 8000 x 8000 pixels: 256 MB decoded whole.
  QImage flat(8000, 8000, QImage::Format_Mono);
  flat.fill(0);
  const QString huge = dir.filePath("huge.png");
  ASSERT_TRUE(flat.save(huge));
  flat = QImage();

  // Makes the picture picker return this path until the choice goes out of scope or setPath
  // changes it.
  platform::ScopedPictureFileChoice choice(photo);
  toolbar().moreView()->photoButton()->click();
  ASSERT_EQ(clients.im.sendCalls.size(), 1u);
  const QString sent = QString::fromStdString(clients.im.sendCalls[0].message.localPath);
  // 5000 × 4000 scaled by 1/3.90625 on both sides gives exactly 1280 × 1024, so the 5:4 shape is
  // kept.
  EXPECT_EQ(QImageReader(sent).size(), QSize(1280, 1024));

  choice.setPath(huge);
  toolbar().moreView()->photoButton()->click();
  // The huge picture is refused before sending. The count stays at 1 and the unreadable-picture
  // hint shows.
  EXPECT_EQ(clients.im.sendCalls.size(), 1u) << "nothing more is sent";
  EXPECT_TRUE(hints().contains(QStringLiteral("无法读取该图片，请选择其他图片"))) << hints().join(' ').toStdString();
}

TEST_F(ChatScreen, AnOwnPictureRowIsAsHighAsItsBubbleWhateverThePicturesShape) {
  // login returns no error on success; signed in, sending works.
  ASSERT_FALSE(clients.im.login("vlk13800138000", "pw"));
  open();
  QTemporaryDir dir;
  struct Case {
    const char* name;
    QSize size;
  };
  // Wide, tall, square and tiny pictures, so the row height is checked across shapes.
  for (const Case& c : {Case{"wide", {800, 400}}, Case{"tall", {300, 900}}, Case{"square", {500, 500}},
                        Case{"small", {24, 16}}}) {
    SCOPED_TRACE(c.name);
    QImage photo(c.size, QImage::Format_RGB32);
    photo.fill(QColor(0x33, 0x99, 0xff));
    const QString path = dir.filePath(QString::fromLatin1(c.name) + ".png");
    ASSERT_TRUE(photo.save(path));
    chat->sendImageMessage(path);
    settle();
    const int row = rowCount() - 1;
    chat->tableView()->scrollToRowAtIndexPath({0, row}, platform::TableView::ScrollPosition::Bottom, false);
    auto* cell = qobject_cast<outside::MessageCell*>(chat->tableView()->cellForRowAtIndexPath({0, row}));
    ASSERT_NE(cell, nullptr);
    ASSERT_FALSE(cell->contentLabel()->pixmap().isNull());
    const QRect bubble = cell->bubbleView()->geometry();
    const QRect avatar = cell->avatarView()->geometry();
    // The first row below whichever ends lower, the bubble or the avatar.
    const int contentBottom = std::max(bubble.bottom(), avatar.bottom()) + 1;
    // The same margin under the bubble (or the avatar) as above it: no gap, no overlap.
    EXPECT_EQ(qRound(chat->tableView()->rectForRowAtIndexPath({0, row}).height()) - contentBottom, bubble.top());
  }
}


TEST_F(ChatScreen, ALostConnectionIsToldOnTheScreenUntilItComesBack) {
  // Signed in, so the bar starts hidden.
  ASSERT_FALSE(clients.im.login("vlk13800138000", "pw"));
  open();
  QLabel* bar = chat->connectionBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isVisibleTo(chat->view())) << "connected: nothing to tell";
  // Remembered to check that the list returns to its place once connected again.
  const int listTop = chat->tableView()->geometry().top();

  // Clearing the user makes the fake report not logged in. The delegates are then told the
  // connection is lost.
  clients.im.loggedInUser.clear();
  clients.im.forEachClientDelegate([](outside::ImClientDelegate& d) {
    d.connectionStateDidChange(outside::ImConnectionState::Disconnected);
  });
  settle();
  ASSERT_TRUE(bar->isVisibleTo(chat->view()));
  EXPECT_EQ(bar->text(), QStringLiteral("聊天连接已断开，请返回后重新进入"));
  // The list moves down below the bar instead of lying under it.
  EXPECT_GE(chat->tableView()->geometry().top(), bar->geometry().bottom() + 1) << "the bar covers no message";

  // Sending meanwhile fails and says why.
  clients.im.sendReply = outside::Error{outside::ImErrorCode::kUserNotLoggedIn, "not logged in"};
  toolbar().inputTextView()->setText(QStringLiteral("在吗"));
  toolbar().sendTypedText();
  EXPECT_TRUE(hints().contains(QStringLiteral("未连接聊天服务器，消息未发送"))) << hints().join(' ').toStdString();
  EXPECT_TRUE(bar->isVisibleTo(chat->view())) << "still lost";

  // The user is restored and reconnection announced. The bar hides and the list returns to its
  // first top.
  clients.im.loggedInUser = "vlk13800138000";
  clients.im.forEachClientDelegate([](outside::ImClientDelegate& d) {
    d.connectionStateDidChange(outside::ImConnectionState::Connected);
  });
  settle();
  EXPECT_FALSE(bar->isVisibleTo(chat->view()));
  EXPECT_EQ(chat->tableView()->geometry().top(), listTop);
}

TEST_F(ChatScreen, AChatOpenedWithoutAConnectionSaysSoAtOnce) {
  // Unlike the test above, nothing logs in here, so the bar shows as soon as the chat opens.
  open();
  ASSERT_NE(chat->connectionBar(), nullptr);
  EXPECT_TRUE(chat->connectionBar()->isVisibleTo(chat->view()));
}

// What a member had in the chat is theirs: after sign-out the chat opened by a
// visitor (the side menu needs no sign-in) shows none of it, pictures
// included, and says what would let them chat; the member who signs in again
// has it all back.
TEST_F(ChatScreen, AVisitorAfterSignOutSeesNoneOfTheMembersChatAndIsToldToSignIn) {
  ASSERT_FALSE(clients.im.login("vlk13800138000", "pw"));
  QTemporaryDir dir;
  QImage label(120, 80, QImage::Format_RGB32);
  label.fill(QColor(0xf0, 0x9a, 0x3e));
  ASSERT_TRUE(label.save(dir.filePath("label.jpg")));
  outside::ImMessage picture = fromKefu("k1", "", kNoon + 1000);
  picture.bodyType = ImBodyType::Image;
  picture.localPath = dir.filePath("label.jpg").toStdString();
  // Two service messages, one of them a picture from a temporary file, are stored before opening.
  clients.im.importMessages({fromKefu("k0", "您好，请把包裹外观拍照发给我们。", kNoon), picture});
  open();
  toolbar().inputTextView()->setText(QStringLiteral("我的快递到哪了？"));
  toolbar().sendTypedText();
  // The two imported messages plus the one just sent.
  ASSERT_EQ(chat->messsagesSource.size(), 3u);
  stack->popViewController(false);
  settle();

  ASSERT_FALSE(clients.im.logout(true));  // as signing out does
  // Until the member signs in again, sends fail as not logged in.
  clients.im.sendReply = outside::Error{outside::ImErrorCode::kUserNotLoggedIn, "not logged in"};
  open();
  expectVisitorsChat();
  stack->popViewController(false);
  settle();

  // Sends work again once the member is back.
  clients.im.sendReply.reset();
  ASSERT_FALSE(clients.im.login("vlk13800138000", "pw"));
  open();
  std::vector<std::string> ids;
  // The picture has no text, so it is identified by its id.
  for (const ImMessage& m : chat->messsagesSource) ids.push_back(m.text.empty() ? m.messageId : m.text);
  // All three are back in their order, the picture included.
  EXPECT_EQ(ids, (std::vector<std::string>{"您好，请把包裹外观拍照发给我们。", "k1", "我的快递到哪了？"}));
  EXPECT_FALSE(chat->connectionBar()->isVisibleTo(chat->view()));
}
