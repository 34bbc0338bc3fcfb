#pragma once
// One money movement in a list: caption, signed amount (green out, orange
// in), date and state. The income and expense records also show an avatar,
// the withdrawal records other colours (isCash); the bill list neither.
#include "platform/Json.h"
#include "platform/TableViewCell.h"

class QLabel;

namespace platform {
class ImageView;
}

class PaymentsTableViewCell : public platform::TableViewCell {
  Q_OBJECT
 public:
  static constexpr const char* kIdentifier = "PaymentsTableViewCell";
  static constexpr int kHeight = 70;
  static QColor outColor() { return {92, 208, 124}; }
  static QColor inColor() { return {254, 71, 1}; }

  PaymentsTableViewCell();

  // Fills the row from a bill record.
  void loadDataWithDic(const Json& record);
  const Json& dataDic() const { return dataDic_; }
  bool isCash() const { return isCash_; }
  void setIsCash(bool cash) { isCash_ = cash; }

  QLabel* label1() const { return label1_; }
  QLabel* label2() const { return label2_; }
  QLabel* label3() const { return label3_; }
  QLabel* label4() const { return label4_; }
  platform::ImageView* faceIV() const { return faceIV_; }
  // Shows or hides the avatar; the captions make room for it.
  void setShowsFace(bool shows);

 protected:
  void layoutSubviews() override;

 private:
  Json dataDic_ = Json::object();
  bool isCash_ = false;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* label4_ = nullptr;
  platform::ImageView* faceIV_ = nullptr;
};
