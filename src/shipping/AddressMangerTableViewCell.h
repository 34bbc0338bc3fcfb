#pragma once
// A row of the address book: name and phone, the region and the street, the
// default mark of the member's default sender address, and a delete button
// that asks first and then removes the address on the service (1026).
#include "platform/TableViewCell.h"
#include "shipping/AddressRecord.h"

#include <QPointer>

class AddressMangerViewController;
class QLabel;

namespace platform {
class Button;
class ImageView;
}  // namespace platform

class AddressMangerTableViewCell : public platform::TableViewCell {
  Q_OBJECT
 public:
  static constexpr const char* kIdentifier = "AddressMangerTableViewCell";
  static constexpr int kHeight = 130;

  AddressMangerTableViewCell();

  // Fills the row with a record of tab `type` (1 own, 2 recipient).
  void loadDataWithDic(const AddressRecord& record, int type);
  void setList(AddressMangerViewController* list) { list_ = list; }

  const AddressRecord& dataDic() const { return dataDic_; }
  int type() const { return type_; }
  QLabel* label1() const { return label1_; }
  QLabel* label2() const { return label2_; }
  QLabel* label3() const { return label3_; }
  QLabel* label4() const { return label4_; }
  platform::ImageView* isDefaultIV() const { return isDefaultIV_; }
  platform::Button* delBtn() const { return delBtn_; }

  // The delete button: "提示" / "是否删除" with "取消" and "确定".
  void delBtnClick();

 protected:
  void layoutSubviews() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  AddressRecord dataDic_;
  int type_ = 1;
  QPointer<AddressMangerViewController> list_;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* label4_ = nullptr;
  platform::ImageView* isDefaultIV_ = nullptr;
  platform::Button* delBtn_ = nullptr;
};
