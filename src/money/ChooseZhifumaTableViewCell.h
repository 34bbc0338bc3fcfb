#pragma once
// A payment code in the list: the company on a band of its colour, the
// amount, the code's number, its order, when it was made, its check code and
// cash-back, and a stamp for its state ("clz", "ysy", "ytk" for "1" to "3").
#include "platform/Json.h"
#include "platform/TableViewCell.h"

class QLabel;

namespace platform {
class ImageView;
}

class ChooseZhifumaTableViewCell : public platform::TableViewCell {
  Q_OBJECT
 public:
  static constexpr int kHeight = 150;

  explicit ChooseZhifumaTableViewCell(const QString& reuseIdentifier = QStringLiteral("cell"));

  // Fills the cell from one row of the list.
  void loadRow(const Json& row);

  QLabel* nameProvider() const { return nameProvider_; }
  QLabel* money() const { return money_; }
  QLabel* payNumber() const { return payNumber_; }
  QLabel* orderNumber() const { return orderNumber_; }
  QLabel* time() const { return time_; }
  QLabel* jiaoyanma() const { return jiaoyanma_; }
  QLabel* labButie() const { return labButie_; }
  platform::ImageView* imageState() const { return imageState_; }

 protected:
  void layoutSubviews() override;

 private:
  QWidget* card_ = nullptr;
  QLabel* nameProvider_ = nullptr;
  QLabel* money_ = nullptr;
  QLabel* payNumber_ = nullptr;
  QLabel* orderNumber_ = nullptr;
  QLabel* time_ = nullptr;
  QLabel* jiaoyanma_ = nullptr;
  QLabel* labButie_ = nullptr;
  platform::ImageView* imageState_ = nullptr;
};
