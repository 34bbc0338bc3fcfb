#pragma once
// A row of the choice list: the string, and a check mark shown on the row
// just chosen.
#include "platform/TableViewCell.h"

class QLabel;

namespace platform {
class ImageView;
}

class ListDemoTableViewCell : public platform::TableViewCell {
  Q_OBJECT
 public:
  static constexpr const char* kIdentifier = "cell";

  ListDemoTableViewCell();

  QLabel* labTitle() const { return labTitle_; }
  platform::ImageView* imageIcon() const { return imageIcon_; }

 protected:
  void layoutSubviews() override;

 private:
  QLabel* labTitle_ = nullptr;
  platform::ImageView* imageIcon_ = nullptr;
};
