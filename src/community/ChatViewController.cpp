/*
 * Gives the chat kit's message screen for one conversation its behaviour. viewDidLoad makes the
 * screen its own delegate and data source and subscribes it to the app's chat notifications; the
 * destructor unsubscribes it. The emotion pages rebuild emotionDic_, which later maps a received
 * message's expression id back to its picture. A long press records menuIndexPath, and every menu
 * action reads it and then resets it. dataArray holds the table's rows, each either a time label
 * (a QString) or a message, while messsagesSource holds the messages alone; deletions must keep
 * both, the store and the table in step.
 */
#include "community/ChatViewController.h"

#include "community/ChatDemoHelper.h"
#include "community/ChatStrings.h"
#include "outside/ChatToolbar.h"
#include "outside/InstantMessagingClient.h"
#include "outside/MessageCell.h"
#include "platform/AlertPresenter.h"
#include "platform/MenuController.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QTimer>

using outside::Emotion;
using outside::EmotionKind;
using outside::EmotionPage;
using outside::ImMessage;

namespace {

// Sixteen picture names, one per emotion; the Nth gets the id "em" followed by 1000+N and a cover
// named after the image with "_cover" added.
constexpr const char* kPictureEmotionImages[] = {"icon_002", "icon_007", "icon_010", "icon_012", "icon_013", "icon_018",
                                                 "icon_019", "icon_020", "icon_021", "icon_022", "icon_024", "icon_027",
                                                 "icon_029", "icon_030", "icon_035", "icon_040"};

// Looks the key up in the chat's string table and converts the text for the menu.
QString menuTitle(const char* key) { return QString::fromStdString(chat::localized(key)); }

}  // namespace

ChatViewController::ChatViewController(const std::string& conversationId, outside::ConversationType type)
    : MessageViewController(conversationId, type) {}

// Every observer added in viewDidLoad is registered with this screen as owner, so this one call
// removes them all.
ChatViewController::~ChatViewController() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  if (conversation() && conversation()->type() == outside::ConversationType::ChatRoom) {
    // The room is left after the screen has gone; a failure is told then.
    auto& im = client();
    const std::string id = conversation()->conversationId();
    // The id is copied into the lambda because the conversation goes away with the screen; the
    // leave runs on qApp's next event-loop pass, after destruction has finished.
    QTimer::singleShot(0, qApp, [&im, id] {
      if (auto error = im.leaveChatroom(id))
        platform::AlertPresenter::instance().present(platform::AlertRequest{
            "Error", chat::format("Leave chatroom '%@' failed [%@]", {id, error->description}), {"确定"}, 0, nullptr});
    });
  }
  client().removeClientDelegate(this);
}

void ChatViewController::viewDidLoad() {
  // The base screen loads first, so delegate, data source and bar are set on a loaded view.
  MessageViewController::viewDidLoad();
  setShowRefreshHeader(true);
  setDelegate(this);
  setDataSource(this);
  _setupBarButtonItem();
  auto& center = platform::NotificationCenter::defaultCenter();
  // Passing the notification sends deleteAllMessages down its notification branch, which clears
  // only when the notification names this conversation.
  center.addObserver(this, "RemoveAllMessages",
                     [this](const platform::Notification& n) { deleteAllMessages(&n, false); });
  center.addObserver(this, "ExitGroup", [this](const platform::Notification&) { exitGroup(); });
  center.addObserver(this, "insertCallMessage", [this](const platform::Notification& n) { insertCallMessage(n); });
  center.addObserver(this, "callOutWithChatter", [this](const platform::Notification& n) { handleCallNotification(n); });
  center.addObserver(this, "callControllerClose", [this](const platform::Notification& n) { handleCallNotification(n); });
}

void ChatViewController::viewWillAppear(bool animated) {
  MessageViewController::viewWillAppear(animated);
  // Only group chats retitle; a one-to-one chat keeps the title the bar set.
  if (!conversation() || conversation()->type() != outside::ConversationType::GroupChat) return;
  const Json ext = conversation()->ext();
  // The group's subject replaces the title only when it is a non-empty string; otherwise the title
  // is left as it was.
  if (const Json* subject = json::find(ext, "subject"); subject && subject->is_string() && !subject->get<std::string>().empty())
    setTitle(QString::fromStdString(subject->get<std::string>()));
}

void ChatViewController::backAction() {
  client().removeChatManagerDelegate(this);
  // The helper stops pointing at a screen that is closing; if no helper exists yet, none is
  // created.
  if (ChatDemoHelper* helper = ChatDemoHelper::existing()) helper->setChatVC(nullptr);
  // A conversation opened but left without any message is deleted rather than kept empty in the
  // list.
  if (deleteConversationIfNull && conversation() && !conversation()->latestMessage())
    client().deleteConversation(conversation()->conversationId(), false);
  if (platform::NavigationController* nav = navigationController()) nav->popViewController(true);
}

void ChatViewController::showGroupDetailAction() { view()->setFocus(); }

// Builds two pages: the kit's emoji in a 3×7 grid, then the sixteen pictures in a 2×4 grid.
// emotionDic_ is cleared first, so repeated calls replace entries instead of piling them up.
std::vector<EmotionPage> ChatViewController::emotionFormessageViewController(outside::MessageViewController&) {
  EmotionPage emoji;
  emoji.kind = EmotionKind::Emoji;
  emoji.rows = 3;
  emoji.columns = 7;
  for (const QString& e : outside::chatKitEmoji()) emoji.emotions.push_back(Emotion{{}, e, e, e, {}, EmotionKind::Emoji});
  // The emoji tab shows the first emoji, or nothing when the kit supplies none.
  emoji.tabImage = emoji.emotions.empty() ? QString() : emoji.emotions.front().emotionId;

  emotionDic_.clear();
  EmotionPage pictures;
  pictures.kind = EmotionKind::Picture;
  pictures.rows = 2;
  pictures.columns = 4;
  int n = 1;
  for (const char* image : kPictureEmotionImages) {
    const QString name = QString::fromLatin1(image);
    Emotion emotion{QStringLiteral("[示例%1]").arg(n), QStringLiteral("em%1").arg(1000 + n), name + QStringLiteral("_cover"),
                    name, {}, EmotionKind::Picture};
    emotionDic_[emotion.emotionId] = emotion;
    pictures.emotions.push_back(emotion);
    ++n;
  }
  pictures.tabImage = QStringLiteral("icon_002_cover");
  return {emoji, pictures};
}

bool ChatViewController::isEmotionMessageFormessageViewController(outside::MessageViewController&, const ImMessage& m) {
  // Only the key's presence counts, not its value; an ext that is not an object is never an
  // emotion message.
  return m.ext.is_object() && m.ext.contains("em_is_big_expression");
}

Emotion ChatViewController::emotionURLFormessageViewController(outside::MessageViewController&, const ImMessage& m) {
  const QString id = QString::fromStdString(json::stringValue(m.ext, "em_expression_id"));
  const auto it = emotionDic_.find(id);
  // An id not built by the picture page, for example one sent from another emotion set, falls
  // through to a picture emotion carrying only that id.
  if (it != emotionDic_.end()) return it->second;
  return Emotion{{}, id, {}, {}, {}, EmotionKind::Picture};
}

Json ChatViewController::emotionExtFormessageViewController(outside::MessageViewController&, const Emotion& e) {
  // These two fields are exactly what isEmotionMessage… and emotionURL… read back when the message
  // arrives.
  return Json{{"em_expression_id", e.emotionId.toStdString()}, {"em_is_big_expression", true}};
}

std::shared_ptr<outside::MessageModel> ChatViewController::modelForMessage(outside::MessageViewController&,
                                                                           const ImMessage& m) {
  // A fresh model per message, with the default avatar and the picture shown when an image
  // download fails.
  auto model = std::make_shared<outside::MessageModel>(m);
  model->avatarImage = QStringLiteral("hxuser.png");  // the kit's default user picture
  model->failImageName = QStringLiteral("imageDownloadFail");
  return model;
}

bool ChatViewController::didLongPressRowAtIndexPath(outside::MessageViewController&, platform::IndexPath indexPath) {
  const auto model = modelAt(indexPath.row);
  // Returning true still consumes the press on a label row, but no menu appears.
  if (!model) return true;  // a time label
  auto* cell = qobject_cast<outside::MessageCell*>(tableView()->cellForRowAtIndexPath(indexPath));
  if (cell) cell->setFocus();
  menuIndexPath = indexPath;
  // Without a cell there is no bubble, so the menu is anchored at the view's centre.
  showMenuViewController(cell ? cell->bubbleView() : nullptr, indexPath, model->bodyType());
  return true;
}

void ChatViewController::showMenuViewController(QWidget* bubble, platform::IndexPath, outside::ImBodyType type) {
  auto& menu = platform::MenuController::sharedMenuController();
  const platform::MenuItem copy{menuTitle("copy"), [this] { copyMenuAction(); }};
  const platform::MenuItem remove{menuTitle("delete"), [this] { deleteMenuAction(); }};
  const platform::MenuItem transpond{menuTitle("transpond"), [this] { transpondMenuAction(); }};
  // Text offers copy, delete and forward; images offer delete and forward; every other kind offers
  // delete only.
  if (type == outside::ImBodyType::Text) menu.setMenuItems({copy, remove, transpond});
  else if (type == outside::ImBodyType::Image) menu.setMenuItems({remove, transpond});
  else menu.setMenuItems({remove});
  // The bubble's geometry is in its parent's coordinates, so the parent is given as the rect's
  // frame; the fallback is a 1×1 rect at the view's centre.
  if (bubble) menu.setTargetRect(bubble->geometry(), bubble->parentWidget());
  else menu.setTargetRect(QRect(view()->width() / 2, view()->height() / 2, 1, 1), view());
  menu.setMenuVisible(true, true);
}

void ChatViewController::copyMenuAction() {
  if (menuIndexPath && menuIndexPath->row > 0)
    if (auto model = modelAt(menuIndexPath->row)) QApplication::clipboard()->setText(model->text());
  // Reset even when nothing was copied, so a later menu action without a new long press does
  // nothing.
  menuIndexPath.reset();
}

void ChatViewController::deleteMenuAction() {
  if (menuIndexPath && menuIndexPath->row > 0) {
    const int r = menuIndexPath->row;
    if (auto model = modelAt(r)) {
      std::vector<int> rows{r};
      if (conversation()) conversation()->deleteMessage(model->message.messageId);
      // The message goes from the conversation's store and from messsagesSource by id before its
      // table row is removed.
      std::erase_if(messsagesSource, [&](const ImMessage& m) { return m.messageId == model->message.messageId; });
      // A time label never stays without a message under it.
      const bool labelAbove = std::holds_alternative<QString>(dataArray[r - 1]);
      const bool labelOrEndBelow =
          r + 1 >= static_cast<int>(dataArray.size()) || std::holds_alternative<QString>(dataArray[r + 1]);
      // Example: with rows [label, msg, label, msg] and r = 3, row 2 is a label and row 3 is the
      // end, so rows 2 and 3 both go. With r = 1 and row 2 a label, rows 0 and 1 go. With r = 1
      // and row 2 a message, only row 1 goes.
      if (labelAbove && labelOrEndBelow) rows.insert(rows.begin(), r - 1);
      // Erasing from the highest index down keeps the lower index pointing at the same row.
      for (auto it = rows.rbegin(); it != rows.rend(); ++it) dataArray.erase(dataArray.begin() + *it);
      tableView()->reloadData();
      // Matches the reset done by the other paths that empty the list.
      if (dataArray.empty()) messageTimeIntervalTag = -1;
    }
  }
  menuIndexPath.reset();
}

void ChatViewController::transpondMenuAction() {
  if (menuIndexPath && menuIndexPath->row > 0) (void)modelAt(menuIndexPath->row);
  menuIndexPath.reset();
}

void ChatViewController::deleteAllMessages(const platform::Notification* notification, bool fromButton) {
  // Checked before the sender is looked at, so an empty list only shows the hint, whichever sender
  // asked.
  if (dataArray.empty()) {
    showHint(QString::fromStdString(chat::localized("message.noMessage")));
    return;
  }
  if (notification) {
    // The notification counts only when its object is a string equal to this conversation's id;
    // any other notification returns without a word.
    const bool ours = notification->object.is_string() && conversation() &&
                      notification->object.get<std::string>() == conversation()->conversationId();
    // One-to-one chats are not cleared this way; only group and room conversations are.
    if (ours && conversation()->type() != outside::ConversationType::Chat) {
      messageTimeIntervalTag = -1;
      conversation()->deleteAllMessages();
      messsagesSource.clear();
      dataArray.clear();
      tableView()->reloadData();
      showHint(QString::fromStdString(chat::localized("message.noMessage")));
    }
    return;
  }
  if (fromButton) {
    // Cancel is button 0 and OK button 1; the answer goes to alertViewClickedButtonAtIndex, which
    // clears only on OK.
    platform::AlertPresenter::instance().present(platform::AlertRequest{
        chat::localized("prompt"),
        chat::localized("sureToDelete"),
        {chat::localized("cancel"), chat::localized("ok")},
        0,
        [this](int index) { alertViewClickedButtonAtIndex(index); }});
  }
}

void ChatViewController::alertViewClickedButtonAtIndex(int buttonIndex) {
  // Any index other than 0 clears the store, both lists and the table.
  if (buttonIndex == 0) return;  // cancel
  messageTimeIntervalTag = -1;
  if (conversation()) conversation()->deleteAllMessages();
  messsagesSource.clear();
  dataArray.clear();
  tableView()->reloadData();
}

void ChatViewController::exitGroup() {
  if (platform::NavigationController* nav = navigationController()) {
    // Popping back to this screen first closes any screen pushed above it without animation; the
    // second pop then closes this screen with animation.
    nav->popToViewController(this, false);
    nav->popViewController(true);
  }
}

void ChatViewController::insertCallMessage(const platform::Notification& notification) {
  // A null object carries no record and is ignored.
  if (notification.object.is_null()) return;
  // A call record handed over as a message dictionary.
  ImMessage message;
  message.conversationId = json::stringValue(notification.object, "conversationId");
  message.messageId = json::stringValue(notification.object, "messageId");
  message.text = json::stringValue(notification.object, "text");
  // The record is stamped with the current time, not a time taken from the notification.
  message.timestamp = QDateTime::currentMSecsSinceEpoch();
  if (message.conversationId.empty() && conversation()) message.conversationId = conversation()->conversationId();
  // The message is shown first and then imported into the client's store.
  addMessageToDataSource(message, false);
  client().importMessages({message});
}

void ChatViewController::handleCallNotification(const platform::Notification& notification) {
  // An object payload marks the view as not appeared; any other payload, null included, marks it
  // as appeared.
  isViewDidAppear = !notification.object.is_object();
}
