#pragma once
// A bill message: its title, text and time on a white card with the unread
// mark at its corner; the list fills it.
#include "platform/TableViewCell.h"

class QLabel;

class PaymentOfMessageTableViewCell : public platform::TableViewCell {
  Q_OBJECT
 public:
  static constexpr int kHeight = 110;
  static constexpr const char* kIdentifier = "PaymentOfMessageTableViewCell";

  PaymentOfMessageTableViewCell();

  QLabel* labTitle() const { return labTitle_; }
  QLabel* labContent() const { return labContent_; }
  QLabel* labTime() const { return labTime_; }
  QWidget* labTip() const { return labTip_; }

  void layoutSubviews() override;

 private:
  QLabel* labTitle_ = nullptr;
  QLabel* labContent_ = nullptr;
  QLabel* labTime_ = nullptr;
  QWidget* labTip_ = nullptr;
};
