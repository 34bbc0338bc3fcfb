#pragma once
// The chat kit's input bar: the emotion button, the text field (Return sends)
// and the extension button, with the emotion pages or the extension panel
// opening below it.
#include "outside/ChatKitTypes.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QLabel;

namespace platform {
class Button;
}

namespace outside {

// The extension ("more") panel: picture, location and camera with captions;
// in a one-to-one chat also the audio and video call buttons.
class ChatBarMoreView : public QWidget {
  Q_OBJECT
 public:
  ChatBarMoreView(ConversationType type, QWidget* parent = nullptr);
  int panelHeight() const;
  platform::Button* photoButton() const { return photo_; }
  platform::Button* locationButton() const { return location_; }
  platform::Button* cameraButton() const { return camera_; }
  platform::Button* audioCallButton() const { return audioCall_; }
  platform::Button* videoCallButton() const { return videoCall_; }
  QList<QLabel*> captions() const { return captions_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  ConversationType type_;
  platform::Button* photo_ = nullptr;
  platform::Button* location_ = nullptr;
  platform::Button* camera_ = nullptr;
  platform::Button* audioCall_ = nullptr;
  platform::Button* videoCall_ = nullptr;
  QList<QLabel*> captions_;
};

class ChatToolbar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kBarHeight = 46;
  static constexpr int kFaceHeight = 200;
  enum class Panel { None, Face, More };

  explicit ChatToolbar(ConversationType type, QWidget* parent = nullptr);

  QLineEdit* inputTextView() const { return input_; }
  ChatBarMoreView* moreView() const { return more_; }
  QWidget* faceView() const { return face_; }
  platform::Button* faceButton() const { return faceButton_; }
  platform::Button* moreButton() const { return moreButton_; }

  void setEmotionPages(std::vector<EmotionPage> pages);
  const std::vector<EmotionPage>& emotionPages() const { return pages_; }
  int currentEmotionPage() const { return page_; }
  void selectEmotionPage(int index);
  // The buttons of the emotion page in sight, in page order.
  QList<platform::Button*> emotionButtons() const { return emotionButtons_; }

  Panel panel() const { return panel_; }
  void showPanel(Panel panel);
  int preferredHeight() const;
  // Sends what the field holds (nothing when it is blank) and empties it.
  void sendTypedText();

  std::function<void(const QString&)> onSendText;
  std::function<void(const Emotion&)> onSendEmotion;
  std::function<void()> onHeightChange;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildFacePage();
  void emotionTapped(const Emotion& emotion);

  QLineEdit* input_ = nullptr;
  platform::Button* faceButton_ = nullptr;
  platform::Button* moreButton_ = nullptr;
  QWidget* face_ = nullptr;
  QWidget* faceGrid_ = nullptr;
  QWidget* faceTabs_ = nullptr;
  ChatBarMoreView* more_ = nullptr;
  std::vector<EmotionPage> pages_;
  int page_ = 0;
  QList<platform::Button*> emotionButtons_;
  Panel panel_ = Panel::None;
};

}  // namespace outside
