#pragma once
// A row of the express-company lists: the company's logo, its name and its
// customer-service phone, and a check mark that the chooser shows.
#include "platform/TableViewCell.h"

class QLabel;

namespace platform {
class ImageView;
}

class KuaidiListTableViewCell : public platform::TableViewCell {
  Q_OBJECT
 public:
  static constexpr const char* kIdentifier = "Cell";
  static constexpr int kHeight = 80;

  explicit KuaidiListTableViewCell(const QString& reuseIdentifier = QString::fromLatin1(kIdentifier));

  platform::ImageView* image() const { return image_; }
  QLabel* labName() const { return labName_; }
  QLabel* labTel() const { return labTel_; }
  platform::ImageView* imageTag() const { return imageTag_; }

 protected:
  void layoutSubviews() override;

 private:
  platform::ImageView* image_ = nullptr;
  QLabel* labName_ = nullptr;
  QLabel* labTel_ = nullptr;
  platform::ImageView* imageTag_ = nullptr;
};
