/*
 * Runs the chat screen for one conversation. It loads messages page by page, formats them into
 * table rows (time labels and shared message models) and serves those rows as the table's data
 * source. Two lists run in parallel: messsagesSource holds the raw messages in order and dataArray
 * the rows shown, while messageTimeIntervalTag carries the last formatted timestamp so labels
 * appear only after gaps. Sent messages are shown as sending before the client gets them; the
 * client's answer, new messages and read receipts then update rows by message id. Client delegates
 * are added in viewDidLoad and removed in the destructor.
 */
#include "outside/MessageViewController.h"

#include "outside/ChatPicture.h"
#include "outside/ChatToolbar.h"
#include "outside/Clients.h"
#include "outside/InstantMessagingClient.h"
#include "outside/MessageCell.h"
#include "outside/OutsideLog.h"
#include "outside/PictureViewController.h"
#include "platform/Button.h"
#include "platform/NotificationCenter.h"
#include "platform/PictureFile.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QUuid>

namespace outside {

namespace {

// Formats in local time: the time alone for today, month-day and time for this year, and the full
// date before that.
QString timeLabel(long long ms) {
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms);
  const QDate today = QDate::currentDate();
  if (at.date() == today) return at.toString(QStringLiteral("HH:mm"));
  if (at.date().year() == today.year()) return at.toString(QStringLiteral("MM-dd HH:mm"));
  return at.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString unreadablePicture() { return QStringLiteral("无法读取该图片，请选择其他图片"); }

// Said to someone with no chat account (a visitor): only signing in brings
// one, so going back and coming again would change nothing.
QString signInFirst() { return QStringLiteral("请先登录，登录后才能聊天"); }

// What the member is told when a message could not go.
QString notSentHint(const ImMessage& message, const Error& error, bool withoutAccount) {
  // A visitor without an account gets the sign-in hint in place of the connection hint. An
  // unlisted error gives a generic hint for a picture and an empty string for text, which deliver
  // takes as "show nothing".
  if (withoutAccount && error.code == ImErrorCode::kUserNotLoggedIn) return signInFirst();
  switch (error.code) {
    case ImErrorCode::kFileUnreadable: return unreadablePicture();
    case ImErrorCode::kFileServiceUnavailable: return QStringLiteral("聊天服务器不接收图片，图片未发送");
    case ImErrorCode::kFileTooLarge: return QStringLiteral("图片太大，服务器不接收，图片未发送");
    case ImErrorCode::kFileUploadFailed: return QStringLiteral("图片上传失败，请检查网络后重试");
    case ImErrorCode::kUserNotLoggedIn: return QStringLiteral("未连接聊天服务器，消息未发送");
    default: return message.bodyType == ImBodyType::Image ? QStringLiteral("图片未发送") : QString();
  }
}

}  // namespace

const std::vector<QString>& chatKitEmoji() {
  // Built once, on first call, and shared by every caller after that.
  static const std::vector<QString> emoji = {
      QStringLiteral("😊"), QStringLiteral("😃"), QStringLiteral("😉"), QStringLiteral("😮"), QStringLiteral("😋"),
      QStringLiteral("😎"), QStringLiteral("😡"), QStringLiteral("😖"), QStringLiteral("😳"), QStringLiteral("😞"),
      QStringLiteral("😭"), QStringLiteral("😐"), QStringLiteral("😇"), QStringLiteral("😬"), QStringLiteral("😆"),
      QStringLiteral("😱"), QStringLiteral("🎅"), QStringLiteral("😴"), QStringLiteral("😕"), QStringLiteral("😷"),
      QStringLiteral("👍")};
  return emoji;
}

// The client's connection events, kept apart from the screen's own
// ImClientDelegate answers (a screen that extends the kit may have them).
class MessageViewController::ConnectionWatch final : public ImClientDelegate {
 public:
  // Holds a reference to its screen; the screen owns it and removes it from the client in its
  // destructor, so the reference outlives the registration.
  explicit ConnectionWatch(MessageViewController& screen) : screen_(screen) {}
  void connectionStateDidChange(ImConnectionState state) override {
    screen_.showConnected(state == ImConnectionState::Connected);
  }

 private:
  MessageViewController& screen_;
};

MessageViewController::MessageViewController(std::string conversationId, ConversationType type)
    : connectionWatch_(std::make_unique<ConnectionWatch>(*this)) {
  // A null conversation makes page loading do nothing, and sent messages then carry an empty
  // conversation id.
  conversation_ = client().getConversation(conversationId, type, true);
}

MessageViewController::~MessageViewController() {
  // Unregistered before the members are destroyed, so the client cannot call into a destroyed
  // watch or screen.
  client().removeClientDelegate(connectionWatch_.get());
  client().removeChatManagerDelegate(this);
}

InstantMessagingClient& MessageViewController::client() const { return Clients::im(); }

void MessageViewController::viewDidLoad() {
  // Views come first: showConnected and the toolbar hooks below need connectionBar_ and
  // chatToolbar_ to exist.
  buildViews();
  client().addChatManagerDelegate(this);
  client().addClientDelegate(connectionWatch_.get());
  showConnected(client().isLoggedIn());
  chatToolbar_->onSendText = [this](const QString& text) { sendTextMessage(text); };
  chatToolbar_->onSendEmotion = [this](const Emotion& emotion) { sendEmotion(emotion); };
  chatToolbar_->onHeightChange = [this] {
    layoutViews();
    scrollToBottom();
  };
  ChatBarMoreView* more = chatToolbar_->moreView();
  more->photoButton()->addTarget([this] { choosePicture(); });
  more->locationButton()->addTarget([this] { showHint(QStringLiteral("本机没有定位服务")); });
  more->cameraButton()->addTarget([this] { showHint(QStringLiteral("本机没有相机")); });
  // Posts a call request naming this conversation's id; the type is 0 for the audio button and 1
  // for the video button.
  auto call = [this](int type) {
    chatToolbar_->inputTextView()->clearFocus();
    platform::NotificationCenter::defaultCenter().post(
        "callOutWithChatter", Json{{"chatter", conversation_ ? conversation_->conversationId() : std::string()},
                                   {"type", type}});
  };
  if (more->audioCallButton()) more->audioCallButton()->addTarget([call] { call(0); });
  if (more->videoCallButton()) more->videoCallButton()->addTarget([call] { call(1); });
  // The first page is loaded through the same path as a pull-to-refresh.
  tableViewDidTriggerHeaderRefresh();
}

void MessageViewController::viewDidAppear(bool) {
  isViewDidAppear = true;
  // Received messages are acknowledged only once the screen is visible, so ones loaded earlier are
  // handled here.
  for (const ImMessage& message : messsagesSource) markReadAndAcknowledge(message);
}

void MessageViewController::viewWillDisappear(bool) { isViewDidAppear = false; }

void MessageViewController::viewDidLayoutSubviews() { layoutViews(); }

// The text is chosen each time, because an account may have been gained or lost. Returning when
// the visibility already matches avoids a relayout, and a null bar means the views are not built
// yet.
void MessageViewController::showConnected(bool connected) {
  if (!connectionBar_) return;
  connectionBar_->setText(client().storeAccount().empty() ? signInFirst()
                                                          : QStringLiteral("聊天连接已断开，请返回后重新进入"));
  if (connectionBar_->isHidden() == connected) return;
  connectionBar_->setHidden(connected);
  layoutViews();
}

void MessageViewController::setDataSource(MessageViewControllerDataSource* dataSource) {
  dataSource_ = dataSource;
  if (dataSource_ && chatToolbar_) chatToolbar_->setEmotionPages(dataSource_->emotionFormessageViewController(*this));
  // Rows already loaded (the first page comes with the view) were formatted
  // without this data source: a picture emotion would stay its text.
  if (messsagesSource.empty()) return;
  // Resetting the tag gives the first message its label again while every row is rebuilt.
  messageTimeIntervalTag = -1;
  dataArray = formatMessages(messsagesSource);
  if (!tableView_) return;
  tableView_->reloadData();
  keepNewestInSight();
}

// Returns null both out of range and for time-label rows.
std::shared_ptr<MessageModel> MessageViewController::modelAt(int row) const {
  if (row < 0 || row >= static_cast<int>(dataArray.size())) return nullptr;
  const auto* model = std::get_if<std::shared_ptr<MessageModel>>(&dataArray[row]);
  return model ? *model : nullptr;
}

std::vector<MessageRow> MessageViewController::formatMessages(const std::vector<ImMessage>& messages) {
  std::vector<MessageRow> rows;
  for (const ImMessage& message : messages) {
    // A label goes before the first message and after any gap longer than kTimeLabelGapMs. A
    // message exactly kTimeLabelGapMs after the one before gets no label; one a millisecond later
    // does.
    if (messageTimeIntervalTag < 0 || message.timestamp - messageTimeIntervalTag > kTimeLabelGapMs)
      rows.emplace_back(timeLabel(message.timestamp));
    messageTimeIntervalTag = message.timestamp;
    // Without a data source a plain model is built and no emotion is set.
    std::shared_ptr<MessageModel> model =
        dataSource_ ? dataSource_->modelForMessage(*this, message) : std::make_shared<MessageModel>(message);
    if (dataSource_ && dataSource_->isEmotionMessageFormessageViewController(*this, message))
      model->emotion = dataSource_->emotionURLFormessageViewController(*this, message);
    rows.emplace_back(std::move(model));
  }
  return rows;
}

void MessageViewController::tableViewDidTriggerHeaderRefresh() { showEarlierMessages(true); }

// Loads the page before the oldest message shown. When the local store has no more, it may ask the
// server's archive, and loads from the store again once that adds messages.
void MessageViewController::showEarlierMessages(bool askArchive) {
  if (!conversation_) return;
  const std::string oldest = messsagesSource.empty() ? std::string() : messsagesSource.front().messageId;
  std::vector<ImMessage> page = conversation_->loadMessages(oldest, kPageSize);
  // The page can end with the anchor message itself, which is already shown; it is dropped so it
  // does not appear twice.
  if (!oldest.empty() && !page.empty() && page.back().messageId == oldest) page.pop_back();
  if (page.empty()) {
    // Past what this run's store holds, the server's archive has the rest
    // (all of it after a restart).
    if (!askArchive || fetchingArchive_) return;
    // The flag stops overlapping archive requests. The reload after a fetch passes askArchive =
    // false, so an empty page then cannot start another fetch.
    fetchingArchive_ = true;
    client().fetchEarlierMessages(
        conversation_->conversationId(), conversation_->type(), kPageSize,
        [self = QPointer<MessageViewController>(this)](int added, const std::optional<Error>& error) {
          if (!self) return;
          self->fetchingArchive_ = false;
          if (error) qCInfo(lcOutside).noquote() << "earlier messages not fetched:" << QString::fromStdString(error->description);
          if (added > 0) self->showEarlierMessages(false);
        });
    return;
  }
  // Earlier messages go above the rows shown; the labels restart from them.
  const long long keptTag = messageTimeIntervalTag;
  messageTimeIntervalTag = -1;
  std::vector<MessageRow> rows = formatMessages(page);
  const bool first = messsagesSource.empty();
  if (!first) {
    messageTimeIntervalTag = keptTag;
    // The row that was on top keeps its label only when it is far from the page.
    if (!dataArray.empty() && std::holds_alternative<QString>(dataArray.front()) &&
        messsagesSource.front().timestamp - page.back().timestamp <= kTimeLabelGapMs)
      dataArray.erase(dataArray.begin());
  }
  messsagesSource.insert(messsagesSource.begin(), page.begin(), page.end());
  dataArray.insert(dataArray.begin(), rows.begin(), rows.end());
  if (isViewDidAppear)
    for (const ImMessage& message : page) markReadAndAcknowledge(message);
  if (!tableView_) return;
  // Keeps the same distance from the bottom so the rows in view do not jump; for example, a
  // maximum of 1000 at offset 200 gives 800, and after a reload with a maximum of 1600 the offset
  // becomes 800.
  const double fromBottom = tableView_->maximumContentOffset().y() - tableView_->contentOffset().y();
  tableView_->reloadData();
  if (first) scrollToBottom();
  else tableView_->setContentOffset(QPointF(0, std::max(0.0, tableView_->maximumContentOffset().y() - fromBottom)));
}

void MessageViewController::scrollToBottom() {
  // Set even without a table, so keepNewestInSight scrolls once there is one.
  followsNewest_ = true;
  if (!tableView_ || dataArray.empty()) return;
  tableView_->scrollToRowAtIndexPath({0, static_cast<int>(dataArray.size()) - 1},
                                     platform::TableView::ScrollPosition::Bottom, false);
}

void MessageViewController::keepNewestInSight() {
  // Does not scroll while the member drags or after they have scrolled away from the end.
  if (followsNewest_ && tableView_ && !tableView_->isDragging()) scrollToBottom();
}

void MessageViewController::rowDidChangeHeight(int row) {
  if (!tableView_ || row < 0) return;
  tableView_->reloadRowsAtIndexPaths({{0, row}});
  keepNewestInSight();
}

// The carried tag makes the new message get a label only after a gap since the last message.
void MessageViewController::addMessageToDataSource(const ImMessage& message, bool) {
  messsagesSource.push_back(message);
  std::vector<MessageRow> rows = formatMessages({message});
  const int first = static_cast<int>(dataArray.size());
  dataArray.insert(dataArray.end(), rows.begin(), rows.end());
  if (tableView_) {
    // Only the new rows are measured: a long chat must not re-lay out every
    // row for each message that arrives.
    std::vector<platform::IndexPath> added;
    for (int row = first; row < static_cast<int>(dataArray.size()); ++row) added.push_back({0, row});
    tableView_->insertRowsAtIndexPaths(std::move(added));
    scrollToBottom();
  }
}

void MessageViewController::sendTextMessage(const QString& text) { sendTextMessage(text, Json::object()); }

void MessageViewController::sendTextMessage(const QString& text, const Json& ext) {
  ImMessage message;
  message.conversationId = conversation_ ? conversation_->conversationId() : std::string();
  message.chatType = conversation_ ? conversation_->type() : ConversationType::Chat;
  message.bodyType = ImBodyType::Text;
  message.text = text.toStdString();
  // An ext that is not a JSON object is replaced by an empty object.
  message.ext = ext.is_object() ? ext : Json::object();
  sendMessage(std::move(message));
}

void MessageViewController::sendEmotion(const Emotion& emotion) {
  // An emotion goes out as a text message with its name, plus any ext the data source adds.
  const Json ext = dataSource_ ? dataSource_->emotionExtFormessageViewController(*this, emotion) : Json::object();
  sendTextMessage(emotion.name, ext);
}

void MessageViewController::choosePicture() {
  QPointer<MessageViewController> self = this;
  platform::choosePictureFile(view(), QStringLiteral("选择图片"), [self](const QString& path) {
    if (self) self->sendImageMessage(path);
  });
}

// The picture is read bounded by kChatPictureLongestSide and saved as the chat's own copy, and the
// message refers to that saved file. If reading or saving fails, a hint is shown and nothing is
// sent.
void MessageViewController::sendImageMessage(const QString& file) {
  const std::optional<QImage> picture =
      platform::readPictureFile(file, {QSize(kChatPictureLongestSide, kChatPictureLongestSide)});
  if (!picture) return showHint(unreadablePicture());
  const std::optional<QString> path = saveChatPicture(*picture);
  if (!path) return showHint(QStringLiteral("图片无法保存，未发送"));
  ImMessage message;
  message.conversationId = conversation_ ? conversation_->conversationId() : std::string();
  message.chatType = conversation_ ? conversation_->type() : ConversationType::Chat;
  message.bodyType = ImBodyType::Image;
  message.localPath = path->toStdString();
  sendMessage(std::move(message));
}

void MessageViewController::sendMessage(ImMessage message) {
  message.direction = ImMessageDirection::Send;
  message.status = ImMessageStatus::Delivering;
  // Shown at once as sending: a picture takes its upload's time to go.
  if (message.messageId.empty()) message.messageId = QUuid::createUuid().toString(QUuid::Id128).toStdString();
  if (message.timestamp == 0) message.timestamp = QDateTime::currentMSecsSinceEpoch();
  if (message.from.empty()) message.from = client().currentUsername();
  if (!message.conversationId.empty()) addMessageToDataSource(message, true);
  deliver(std::move(message));
}

void MessageViewController::deliver(ImMessage message) {
  QPointer<MessageViewController> self = this;
  // The client returns the stored message with its final status. After any hint, the row is
  // replaced by id, or appended when no row had that id.
  client().sendMessage(message, [self](const ImMessage& stored, const std::optional<Error>& error) {
    if (!self) return;
    if (error) {
      qCInfo(lcOutside) << "chat: message not sent:" << error->code << QString::fromStdString(error->description);
      const bool withoutAccount = self->client().storeAccount().empty();
      if (const QString hint = notSentHint(stored, *error, withoutAccount); !hint.isEmpty()) self->showHint(hint);
    }
    if (!self->replaceRowOf(stored)) self->addMessageToDataSource(stored, false);
  });
}

// Updates every copy with the same id in both lists, then reloads the whole table; returns false
// when the id is unknown so the caller can append.
bool MessageViewController::replaceRowOf(const ImMessage& message) {
  bool found = false;
  for (ImMessage& m : messsagesSource) {
    if (m.messageId != message.messageId) continue;
    m = message;
    found = true;
  }
  if (!found) return false;
  for (MessageRow& row : dataArray) {
    auto* model = std::get_if<std::shared_ptr<MessageModel>>(&row);
    if (model && (*model)->message.messageId == message.messageId) (*model)->message = message;
  }
  if (tableView_) tableView_->reloadData();
  return true;
}

void MessageViewController::markReadAndAcknowledge(const ImMessage& message) {
  // Only received messages not yet acknowledged are handled, and only while there is a
  // conversation; all copies in messsagesSource are then marked read.
  if (message.direction != ImMessageDirection::Receive || message.isReadAcked || !conversation_) return;
  conversation_->markMessageAsRead(message.messageId);
  client().sendMessageReadAck(message);
  for (ImMessage& m : messsagesSource)
    if (m.messageId == message.messageId) m.isRead = m.isReadAcked = true;
}

void MessageViewController::messagesDidReceive(const std::vector<ImMessage>& messages) {
  for (const ImMessage& message : messages) {
    // Messages for other conversations are ignored. Those arriving while the screen is hidden are
    // acknowledged later by viewDidAppear.
    if (!conversation_ || message.conversationId != conversation_->conversationId()) continue;
    addMessageToDataSource(message, false);
    if (isViewDidAppear) markReadAndAcknowledge(message);
  }
}

void MessageViewController::messagesDidRead(const std::vector<ImMessage>& messages) {
  for (const ImMessage& message : messages)
    if (conversation_ && message.conversationId == conversation_->conversationId()) replaceRowOf(message);
}

void MessageViewController::longPressRow(int row) {
  if (!delegate_ || row < 0 || row >= static_cast<int>(dataArray.size())) return;
  // The delegate is asked first whether the row allows a long press.
  if (delegate_->canLongPressRowAtIndexPath(*this, {0, row})) delegate_->didLongPressRowAtIndexPath(*this, {0, row});
}

void MessageViewController::tapAvatar(int row) {
  if (auto model = modelAt(row); model && delegate_) delegate_->didSelectAvatarMessageModel(*this, *model);
}

void MessageViewController::tapBubble(int row) {
  const std::shared_ptr<MessageModel> model = modelAt(row);
  // Only picture messages open the viewer; emotions, text and a row of -1 do nothing.
  if (!model || model->emotion || model->bodyType() != ImBodyType::Image) return;
  chatToolbar_->inputTextView()->clearFocus();
  presentViewController(new PictureViewController(model->message), true);
}

int MessageViewController::numberOfRowsInSection(platform::TableView&, int) {
  return static_cast<int>(dataArray.size());
}

platform::TableViewCell* MessageViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                      platform::IndexPath indexPath) {
  if (indexPath.row < 0 || indexPath.row >= static_cast<int>(dataArray.size())) return nullptr;
  const MessageRow& row = dataArray[indexPath.row];
  if (const QString* label = std::get_if<QString>(&row)) {
    auto* cell = static_cast<MessageTimeCell*>(table.dequeueReusableCell(MessageTimeCell::kIdentifier));
    if (!cell) cell = new MessageTimeCell();
    cell->setTitle(*label);
    return cell;
  }
  auto* cell = static_cast<MessageCell*>(table.dequeueReusableCell(MessageCell::kIdentifier));
  if (!cell) cell = new MessageCell();
  // The row is known to hold a model here, because label rows returned above.
  const std::shared_ptr<MessageModel>& model = std::get<std::shared_ptr<MessageModel>>(row);
  cell->setModel(model);
  QPointer<MessageViewController> self = this;
  const std::string id = model->message.messageId;
  // Rows move when earlier messages load, so the cell finds its row by message.
  auto rowOf = [self, id]() -> int {
    if (!self) return -1;
    for (int i = 0; i < static_cast<int>(self->dataArray.size()); ++i)
      if (auto m = self->modelAt(i); m && m->message.messageId == id) return i;
    return -1;
  };
  cell->onLongPress = [self, rowOf] { if (self) self->longPressRow(rowOf()); };
  cell->onAvatarTap = [self, rowOf] { if (self) self->tapAvatar(rowOf()); };
  cell->onBubbleTap = [self, rowOf] { if (self) self->tapBubble(rowOf()); };
  cell->onSizeChange = [self, rowOf] { if (self) self->rowDidChangeHeight(rowOf()); };
  // Copies the model's current message, shows it as delivering and sends it through deliver, so no
  // new row or id is made.
  cell->onResend = [self, model] {
    if (!self) return;
    ImMessage again = model->message;
    again.status = ImMessageStatus::Delivering;
    self->replaceRowOf(again);
    self->deliver(std::move(again));
  };
  return cell;
}

double MessageViewController::heightForRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) {
  if (auto model = modelAt(indexPath.row)) return MessageCell::cellHeight(*model, table.width());
  // Time-label rows, and rows out of range, get the fixed label height.
  return MessageTimeCell::kHeight;
}

void MessageViewController::scrollViewWillBeginDragging(platform::ScrollView&) { followsNewest_ = false; }

void MessageViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
  // Loads earlier messages when the header is shown and the list was pulled more than 40 pixels
  // past its top.
  if (showRefreshHeader_ && scrollView.contentOffset().y() < -40) tableViewDidTriggerHeaderRefresh();
}

void MessageViewController::scrollViewDidEndDecelerating(platform::ScrollView& scrollView) {
  // Where the member left the list: at its end it follows the newest message again.
  followsNewest_ = scrollView.contentOffset().y() >= scrollView.maximumContentOffset().y() - 1;
}

}  // namespace outside
