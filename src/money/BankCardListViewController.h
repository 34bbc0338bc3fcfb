#pragma once
// "银行卡": the card list (a sample of thirty rows, the first marked as
// chosen). "编辑" slides every visible row open to show its delete button,
// "完成" slides them back; a delete asks for confirmation and removes
// nothing. A tap on a row leaves the list.
#include "platform/TableView.h"
#include "shell/BaseViewController.h"

namespace platform {
class Button;
}

class DeleteMessageView;

class BankCardListViewController : public BaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "银行卡";
  static constexpr int kRows = 30;
  static constexpr double kSlideSeconds = 0.45;

  BankCardListViewController();

  bool isedit() const { return isedit_; }
  platform::TableView* tableView() const { return tableView_; }
  platform::Button* editButton() const { return editButton_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void editBankCardListBtnClick();
  // The argument is ignored: the confirmation removes nothing.
  DeleteMessageView* deleDataWithDic(const void*);
  QWidget* tableviewHeaderViewBuilding();
  QWidget* tableviewFooterViewBuilding();

  int numberOfRowsInSection(platform::TableView&, int) override { return kRows; }
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
  void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;

 private:
  void setEditButton();

  bool isedit_ = false;
  platform::TableView* tableView_ = nullptr;
  platform::Button* editButton_ = nullptr;
};
