#pragma once
// A chooser of three fixed rows with the company cell and no content, one of
// them marked; a tap moves the mark there. It asks the service nothing and
// hands nothing back; no screen opens it yet.
#include "platform/TableView.h"
#include "shell/BaseViewController.h"

#include <QStringList>

class ChooseKuaidiViewController : public BaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate {
  Q_OBJECT
 public:
  ChooseKuaidiViewController();

  // One mark per row, "0" for the marked one.
  const QStringList& arrTag() const { return arrTag_; }
  platform::TableView* tableView() const { return tableView_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  int numberOfRowsInSection(platform::TableView&, int) override { return static_cast<int>(arrTag_.size()); }
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;

 private:
  QStringList arrTag_{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1")};
  platform::TableView* tableView_ = nullptr;
};
