#pragma once
// A card row of the bank-card list. In edit mode its content slides left to
// uncover a delete button, which asks the list to confirm.
#include <QPointer>

#include "platform/TableViewCell.h"

class BankCardListViewController;
class QLabel;

namespace platform {
class Button;
}

class BankCardTableViewCell : public platform::TableViewCell {
  Q_OBJECT
 public:
  static constexpr const char* kIdentifier = "BankCardTableViewCell";
  static constexpr int kHeight = 60;
  static constexpr int kSlide = 65;

  BankCardTableViewCell();

  void setList(BankCardListViewController* list);
  // Slides the content open (65 points) or back, in 0.45 s (or at once).
  void setCellediting(bool editing, bool animated = true);
  void deleBtnClick();

  int leftLayout() const { return leftLayout_; }
  int rightlayout() const { return rightLayout_; }
  QWidget* seleIV() const { return seleIV_; }
  QWidget* slider() const { return slider_; }
  platform::Button* deleteBtn() const { return deleteBtn_; }

 protected:
  void layoutSubviews() override;

 private:
  QPointer<QObject> list_;
  int leftLayout_ = 0;
  int rightLayout_ = 0;
  QWidget* slider_ = nullptr;
  QWidget* seleIV_ = nullptr;
  platform::Button* deleteBtn_ = nullptr;
};
