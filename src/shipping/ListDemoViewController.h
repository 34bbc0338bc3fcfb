#pragma once
// A chooser of one string out of a list, laid over its owner's screen: a
// half-transparent backdrop with a panel holding the rows and two buttons,
// confirm and close. The owner adds it as a child screen whose view lies on
// top of its own, shows and hides it by hiding its view, and hears the
// choices through ListDemoViewDelegate.
#include "platform/TableView.h"
#include "platform/WeakDelegate.h"
#include "shell/BaseViewController.h"

#include <QStringList>

class QLabel;

namespace platform {
class Button;
}

class ListDemoViewDelegate {
 public:
  virtual ~ListDemoViewDelegate() = default;
  // A row was tapped (before its check mark shows).
  virtual void clickList(qint64 row) = 0;
  // The confirm button: the row last tapped, 0 when none was.
  virtual void clickYes(qint64 index) = 0;
  // The close button.
  virtual void clickNo() = 0;
};

class ListDemoViewController : public BaseViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 44;

  ListDemoViewController();

  ListDemoViewDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(ListDemoViewDelegate* delegate) { delegate_ = delegate; }
  // Stores the rows and reloads; the last tapped row is kept.
  void setData(const QStringList& data);
  const QStringList& arrData() const { return arrData_; }
  qint64 index() const { return index_; }

  platform::TableView* tableView() const { return tableView_; }
  QWidget* viewPicker() const { return viewPicker_; }
  QLabel* labTitle() const { return labTitle_; }
  platform::Button* yesButton() const { return yesButton_; }
  platform::Button* noButton() const { return noButton_; }

  void loadView() override;
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  // The buttons' actions.
  void clickYes();
  void clickNo();

  int numberOfRowsInSection(platform::TableView&, int) override { return static_cast<int>(arrData_.size()); }
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;

 private:
  platform::WeakDelegate<ListDemoViewDelegate> delegate_;
  QStringList arrData_;
  qint64 index_ = 0;
  platform::TableView* tableView_ = nullptr;
  QWidget* viewPicker_ = nullptr;
  QLabel* labTitle_ = nullptr;
  platform::Button* yesButton_ = nullptr;
  platform::Button* noButton_ = nullptr;
};
