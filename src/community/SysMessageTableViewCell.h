#pragma once
// A system message: its title, text and date on a white card, a red dot
// while it is unread (isNew 0) and a separator line the list hides on the
// last row.
#include "platform/Json.h"
#include "platform/TableViewCell.h"

class QLabel;

class SysMessageTableViewCell : public platform::TableViewCell {
  Q_OBJECT
 public:
  static constexpr int kHeight = 100;
  static constexpr const char* kIdentifier = "SysMessageTableViewCell";

  SysMessageTableViewCell();

  void loadDataWithDic(const Json& row);

  QLabel* label1() const { return label1_; }
  QLabel* label2() const { return label2_; }
  QLabel* label3() const { return label3_; }
  QWidget* lineView() const { return lineView_; }
  QWidget* redView() const { return redView_; }

  void layoutSubviews() override;

 private:
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QWidget* lineView_ = nullptr;
  QWidget* redView_ = nullptr;
};
