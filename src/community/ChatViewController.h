#pragma once
// The customer-service chat: the chat kit's message screen for one
// conversation (the callers open "kefu", a one-to-one chat) with the title
// "客服", the emotion pages (the kit's emoji and sixteen picture emotions sent
// as "[示例N]" with two extension fields), the long-press menu (copy, delete,
// forward by message kind) and the clear-history answers.
#include "outside/ImDelegates.h"
#include "outside/MessageViewController.h"

#include <map>

namespace platform {
class Button;
struct Notification;
}

class ChatViewController : public outside::MessageViewController,
                           public outside::MessageViewControllerDataSource,
                           public outside::MessageViewControllerDelegate,
                           public outside::ImClientDelegate {
  Q_OBJECT
 public:
  ChatViewController(const std::string& conversationId, outside::ConversationType type);
  ~ChatViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void backAction();
  void showGroupDetailAction();
  void copyMenuAction();
  void deleteMenuAction();
  void transpondMenuAction();
  // With a notification (its object names the conversation) or a button as sender.
  void deleteAllMessages(const platform::Notification* notification, bool fromButton);
  void alertViewClickedButtonAtIndex(int buttonIndex);
  void exitGroup();
  void insertCallMessage(const platform::Notification& notification);
  void handleCallNotification(const platform::Notification& notification);

  platform::Button* backButton() const { return backButton_; }
  const std::map<QString, outside::Emotion>& emotionDic() const { return emotionDic_; }
  bool isPlayingAudio = false;

  // Data source.
  std::vector<outside::EmotionPage> emotionFormessageViewController(outside::MessageViewController&) override;
  bool isEmotionMessageFormessageViewController(outside::MessageViewController&, const outside::ImMessage& m) override;
  outside::Emotion emotionURLFormessageViewController(outside::MessageViewController&,
                                                      const outside::ImMessage& m) override;
  Json emotionExtFormessageViewController(outside::MessageViewController&, const outside::Emotion& e) override;
  std::shared_ptr<outside::MessageModel> modelForMessage(outside::MessageViewController&,
                                                         const outside::ImMessage& m) override;
  // Delegate.
  bool canLongPressRowAtIndexPath(outside::MessageViewController&, platform::IndexPath) override { return true; }
  bool didLongPressRowAtIndexPath(outside::MessageViewController&, platform::IndexPath indexPath) override;
  void didSelectAvatarMessageModel(outside::MessageViewController&, const outside::MessageModel&) override {}
  // Client: the session ending elsewhere stops nothing here (no video capture runs).
  void userAccountDidLoginFromOtherDevice() override {}
  void userAccountDidRemoveFromServer() override {}

 private:
  void _setupBarButtonItem();  // ChatViewControllerLayout.cpp
  void showMenuViewController(QWidget* bubble, platform::IndexPath indexPath, outside::ImBodyType type);

  std::map<QString, outside::Emotion> emotionDic_;
  platform::Button* backButton_ = nullptr;
};
