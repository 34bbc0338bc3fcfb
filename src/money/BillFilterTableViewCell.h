#pragma once
// One kind in the bill filter: its caption and, on the chosen kind, a check mark.
#include "platform/TableViewCell.h"

class QLabel;

class BillFilterTableViewCell : public platform::TableViewCell {
  Q_OBJECT
 public:
  static constexpr const char* kIdentifier = "BillFilterTableViewCell";

  BillFilterTableViewCell();
  void loadDataWithString(const QString& caption, bool selected);

  QLabel* label() const { return label_; }
  QWidget* rightIV() const { return rightIV_; }

 protected:
  void layoutSubviews() override;

 private:
  QLabel* label_ = nullptr;
  QWidget* rightIV_ = nullptr;
};
