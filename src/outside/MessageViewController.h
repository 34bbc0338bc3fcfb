#pragma once
// The chat kit's message screen for one conversation: the message list (only
// the rows in sight have cells; messages are loaded a page at a time, newest
// first, and pulling the list down loads the page before), time labels between
// messages more than a minute apart, the input bar with its emotion pages and
// extension panel, sending text, emotions and pictures through the client,
// and read marks both ways (messages shown while the screen is in sight are
// marked read and acknowledged). While the client has no connection a bar
// over the list says so, and, where there is no chat account at all (a
// visitor), that signing in comes first. A screen that extends it answers the data source and
// delegate below.
#include "outside/ChatKitTypes.h"
#include "outside/ImDelegates.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <memory>
#include <optional>

class QLabel;

namespace outside {

class ChatToolbar;
class InstantMessagingClient;
class MessageViewController;

class MessageViewControllerDataSource {
 public:
  virtual ~MessageViewControllerDataSource() = default;
  virtual std::vector<EmotionPage> emotionFormessageViewController(MessageViewController&) { return {}; }
  virtual bool isEmotionMessageFormessageViewController(MessageViewController&, const ImMessage&) { return false; }
  virtual Emotion emotionURLFormessageViewController(MessageViewController&, const ImMessage&) { return {}; }
  virtual Json emotionExtFormessageViewController(MessageViewController&, const Emotion&) { return Json::object(); }
  virtual std::shared_ptr<MessageModel> modelForMessage(MessageViewController&, const ImMessage& message) {
    return std::make_shared<MessageModel>(message);
  }
};

class MessageViewControllerDelegate {
 public:
  virtual ~MessageViewControllerDelegate() = default;
  virtual bool canLongPressRowAtIndexPath(MessageViewController&, platform::IndexPath) { return false; }
  virtual bool didLongPressRowAtIndexPath(MessageViewController&, platform::IndexPath) { return false; }
  virtual void didSelectAvatarMessageModel(MessageViewController&, const MessageModel&) {}
};

class MessageViewController : public platform::ViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public ImChatManagerDelegate {
  Q_OBJECT
 public:
  static constexpr int kPageSize = 20;
  // Messages further apart than this get a time label between them.
  static constexpr long long kTimeLabelGapMs = 60 * 1000;

  MessageViewController(std::string conversationId, ConversationType type);
  ~MessageViewController() override;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  InstantMessagingClient& client() const;
  const std::shared_ptr<ImConversation>& conversation() const { return conversation_; }
  platform::TableView* tableView() const { return tableView_; }
  ChatToolbar* chatToolbar() const { return chatToolbar_; }
  // Over the list while the chat has no connection to its server (for want of
  // an account or of the server); hidden otherwise.
  QLabel* connectionBar() const { return connectionBar_; }

  // The rows on display and the messages behind them.
  std::vector<MessageRow> dataArray;
  std::vector<ImMessage> messsagesSource;
  // The row whose long-press menu is open.
  std::optional<platform::IndexPath> menuIndexPath;
  // The time of the last message shown; -1 makes the next one start with a label.
  long long messageTimeIntervalTag = -1;
  // Leaving a conversation that holds no message deletes it (set on creation).
  bool deleteConversationIfNull = true;
  // While off, arriving messages are neither marked read nor acknowledged.
  bool isViewDidAppear = false;

  void setShowRefreshHeader(bool show) { showRefreshHeader_ = show; }
  bool showRefreshHeader() const { return showRefreshHeader_; }
  // Setting the data source fetches the emotion pages from it.
  void setDataSource(MessageViewControllerDataSource* dataSource);
  void setDelegate(MessageViewControllerDelegate* delegate) { delegate_ = delegate; }

  void sendTextMessage(const QString& text);
  void sendTextMessage(const QString& text, const Json& ext);
  // The desktop's file chooser; the picture chosen is sent.
  void choosePicture();
  // A picture from a file: scaled down to what a phone shows and sent as
  // JPEG; it goes to the chat server's file store first. A file that is no
  // picture is told and nothing is sent.
  void sendImageMessage(const QString& path);
  void sendEmotion(const Emotion& emotion);
  void addMessageToDataSource(const ImMessage& message, bool progress);
  // Loads the page of messages before the oldest one shown.
  // Shows the page before the oldest row: from the local store, else from the
  // server's archive once it answers.
  void tableViewDidTriggerHeaderRefresh();
  // Rows for messages, with time labels where due; advances the time-label marker.
  std::vector<MessageRow> formatMessages(const std::vector<ImMessage>& messages);
  // The model of a message row; null for a time label or a row that does not exist.
  std::shared_ptr<MessageModel> modelAt(int row) const;
  // As a long press on a row's bubble would.
  void longPressRow(int row);
  // As a tap on a row's avatar would.
  void tapAvatar(int row);
  // As a tap on a row's bubble would: a picture opens in the picture viewer.
  void tapBubble(int row);

  // Table.
  int numberOfRowsInSection(platform::TableView&, int) override;
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
  void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;

  // Client.
  void messagesDidReceive(const std::vector<ImMessage>& messages) override;
  void messagesDidRead(const std::vector<ImMessage>& messages) override;

 protected:
  MessageViewControllerDataSource* dataSource() const { return dataSource_; }
  MessageViewControllerDelegate* delegate() const { return delegate_; }
  // Shows the newest message at the bottom; the list follows it from then on.
  void scrollToBottom();

 private:
  class ConnectionWatch;
  void buildViews();  // MessageViewControllerLayout.cpp
  void layoutViews();
  void showConnected(bool connected);
  void markReadAndAcknowledge(const ImMessage& message);
  void showEarlierMessages(bool askArchive);
  void sendMessage(ImMessage message);
  // Hands a message shown as sending to the client; its row follows the outcome.
  void deliver(ImMessage message);
  // False when no row shows that message.
  bool replaceRowOf(const ImMessage& message);
  // A row's height changed (its picture arrived): measures that row again.
  void rowDidChangeHeight(int row);
  // Back at the newest message after the list changed size, while it follows it.
  void keepNewestInSight();

  std::shared_ptr<ImConversation> conversation_;
  bool fetchingArchive_ = false;  // one archive query at a time
  platform::TableView* tableView_ = nullptr;
  ChatToolbar* chatToolbar_ = nullptr;
  QWidget* refreshHeader_ = nullptr;
  QLabel* connectionBar_ = nullptr;
  std::unique_ptr<ConnectionWatch> connectionWatch_;
  MessageViewControllerDataSource* dataSource_ = nullptr;
  MessageViewControllerDelegate* delegate_ = nullptr;
  bool showRefreshHeader_ = false;
  // The list stays at the newest message: from the opening on, until the
  // member scrolls away from it, and again once they scroll back to it.
  bool followsNewest_ = true;
};

}  // namespace outside
