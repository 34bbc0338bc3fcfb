#pragma once
// The chat kit's cells: a time label, and a message with its avatar and
// bubble. Avatars are fixed pictures ("hxuser.png" for the member's own
// messages, "hxservice.png" for the other side's) and no name is shown. Text
// from the network is shown as plain text; a picture that cannot be read
// shows the model's failed-image picture instead.
#include "outside/ChatKitTypes.h"
#include "platform/TableViewCell.h"

#include <QTimer>

#include <functional>

class QLabel;

namespace platform {
class Button;
}

namespace outside {

class MessageTimeCell : public platform::TableViewCell {
  Q_OBJECT
 public:
  static inline const QString kIdentifier = QStringLiteral("MessageTimeCell");
  static constexpr double kHeight = 30;
  MessageTimeCell();
  void setTitle(const QString& title);
  QString title() const;

 protected:
  void layoutSubviews() override;

 private:
  QLabel* label_ = nullptr;
};

class MessageCell : public platform::TableViewCell {
  Q_OBJECT
 public:
  static inline const QString kIdentifier = QStringLiteral("MessageCell");
  static constexpr int kAvatarSize = 40;
  static constexpr int kEmotionSize = 100;
  static constexpr int kPictureSide = 120;
  static constexpr int kLongPressMs = 500;

  MessageCell();
  void setModel(std::shared_ptr<MessageModel> model);
  const std::shared_ptr<MessageModel>& model() const { return model_; }

  // The height a model's cell needs at a table width.
  static double cellHeight(const MessageModel& model, int tableWidth);
  // The size a picture message shows at: its own file's picture fitted into
  // kPictureSide (never enlarged), a downloaded one (arrived, or in the
  // loader's memory) fitted into kPictureSide, else the failed-image picture.
  // Kept in the model once known.
  static QSize pictureSize(const MessageModel& model);

  QWidget* bubbleView() const { return bubble_; }
  QLabel* avatarView() const { return avatar_; }
  QLabel* nameLabel() const { return name_; }
  QLabel* contentLabel() const { return content_; }
  QLabel* statusLabel() const { return status_; }
  platform::Button* resendButton() const { return resend_; }

  std::function<void()> onLongPress;
  // A tap on the bubble (released before it became a long press).
  std::function<void()> onBubbleTap;
  std::function<void()> onAvatarTap;
  std::function<void()> onResend;
  // A downloaded picture arrived at another size than the row was measured for.
  std::function<void()> onSizeChange;

  void prepareForReuse() override;

 protected:
  void layoutSubviews() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showPicture();

  std::shared_ptr<MessageModel> model_;
  QLabel* avatar_ = nullptr;
  QLabel* name_ = nullptr;
  QWidget* bubble_ = nullptr;
  QLabel* content_ = nullptr;
  QLabel* status_ = nullptr;
  platform::Button* resend_ = nullptr;
  QTimer longPress_;
};

}  // namespace outside
