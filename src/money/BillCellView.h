#pragma once
// A caption/value row of the bill detail; a row with an avatar shows it
// between the two, and a tap on it tells the detail screen.
#include <QPointer>
#include <QWidget>

class BillDetailViewController;
class QLabel;

namespace platform {
class Button;
class ImageView;
}  // namespace platform

class BillCellView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kAvatarWidth = 30;

  explicit BillCellView(QWidget* parent = nullptr);

  void setBill(BillDetailViewController* bill);
  // A plain row: the avatar space collapses so the value takes it.
  void loadDataWithStr(const QString& caption, const QString& value);
  // A row with the avatar at url (the default face until it arrives).
  void loadDataWithStr(const QString& caption, const QString& value, const QString& faceUrl);
  void faceBtnClick();

  QLabel* label1() const { return label1_; }
  QLabel* label2() const { return label2_; }
  platform::ImageView* faceIV() const { return faceIV_; }
  platform::Button* faceBtn() const { return faceBtn_; }
  int imageWidthLayOut() const { return imageWidth_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutViews();

  QPointer<QObject> bill_;
  int imageWidth_ = kAvatarWidth;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  platform::ImageView* faceIV_ = nullptr;
  platform::Button* faceBtn_ = nullptr;
};
