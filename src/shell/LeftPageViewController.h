#pragma once
// The side menu under the root container's content, shown in the left 0.8 of
// the width when the content slides right. Its header shows the member
// (avatar, name, membership badge) or the invitation to sign in and follows
// sign-in and sign-out; six rows lead to the wallet, partners, membership,
// address book, share-to-earn and about; settings and customer service sit at
// the bottom. Every action pushes its screen on the container's stack and
// closes the menu; rows 0 to 4 ask a signed-out visitor to sign in first.
#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <QStringList>

class QLabel;

namespace platform {
class Button;
class ImageView;
}  // namespace platform

class LeftPageViewController : public platform::ViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 63;
  static constexpr int kHeaderHeight = 120;
  static constexpr int kHeaderButtonTag = 10010;
  static constexpr const char* kCellIdentifier = "leftPageTableviewCellIdf";

  LeftPageViewController();
  ~LeftPageViewController() override;
  void loadView() override;
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Table.
  int numberOfRowsInSection(platform::TableView& table, int section) override;
  double heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override { return kRowHeight; }
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;

  // Actions.
  void loginClick();
  void editMySelfInfo();
  void gotoSettingClick();
  void gotoCallSenterClick();

  // A new header from the current member record.
  QWidget* buildHeaderView();
  // "userloginApp": the header follows the record in place.
  void userLoginApp();
  // "userlogoutApp": a new, signed-out header.
  void userLogoutApp();

  platform::TableView* tableView() const { return tableView_; }
  const QStringList& dataArray() const { return dataArray_; }
  QWidget* headView() const { return headView_; }
  platform::ImageView* faceIV() const { return faceIV_; }
  QLabel* telLabel() const { return telLabel_; }
  platform::ImageView* hgIV() const { return hgIV_; }
  QLabel* huiyuanLb() const { return huiyuanLb_; }
  platform::Button* headerButton() const { return headerButton_; }
  platform::Button* editButton() const { return editButton_; }
  platform::Button* settingButton() const { return settingButton_; }
  platform::Button* callCenterButton() const { return callCenterButton_; }

 private:
  void buildBottom();
  // Name, avatar and, for a paying member, the member badge, from the record.
  void fillHeaderFromRecord();
  // Pushes screen on the container's stack (or drops it without one) and closes the menu.
  void pushAndClose(platform::ViewController* screen);

  platform::TableView* tableView_ = nullptr;
  QStringList dataArray_;
  QStringList imageNameArray_;
  QWidget* headView_ = nullptr;
  platform::ImageView* faceIV_ = nullptr;
  QLabel* telLabel_ = nullptr;
  platform::ImageView* hgIV_ = nullptr;
  QLabel* huiyuanLb_ = nullptr;
  platform::Button* headerButton_ = nullptr;
  platform::Button* editButton_ = nullptr;
  platform::Button* settingButton_ = nullptr;
  platform::Button* callCenterButton_ = nullptr;
};
