#pragma once
// A shipment row of the shipments screen and of the order messages: the
// sender's city and name, the recipient's, the order number (or "暂无" while
// the order has no waybill number) and the company on its own colour. The
// order messages add an unread dot and a mark at the left.
#include "platform/Json.h"
#include "platform/TableViewCell.h"

class QLabel;

namespace platform {
class ImageView;
}

class TrackTableViewCell : public platform::TableViewCell {
  Q_OBJECT
 public:
  static constexpr int kHeight = 70;

  explicit TrackTableViewCell(const QString& reuseIdentifier);

  // A shipment row (ShipmentListRow).
  void loadList(const Json& row);
  // An order-message row: the left mark instead of the left label, and the
  // unread dot while IsRead is 0.
  void loadMessageDataWithDic(const Json& row);

  QLabel* label1() const { return label1_; }
  QLabel* label2() const { return label2_; }
  QLabel* label3() const { return label3_; }
  QLabel* label4() const { return label4_; }
  QWidget* redIV() const { return redIV_; }
  QWidget* leftBtnIV() const { return leftBtnIV_; }
  QLabel* leftBtnLabel() const { return leftBtnLabel_; }

  void layoutSubviews() override;

 private:
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* label4_ = nullptr;
  QWidget* redIV_ = nullptr;
  QWidget* leftBtnIV_ = nullptr;
  QLabel* leftBtnLabel_ = nullptr;
};
