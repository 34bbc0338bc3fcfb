/*
 * Drives the side menu. viewDidLoad fills the six row titles and icons, builds the bottom strip
 * and the header, and subscribes to the sign-in and sign-out notifications, which the destructor
 * removes. Row taps, the header and the bottom buttons all go through pushAndClose, which pushes
 * onto the parent MainViewController's stack and closes the menu. Sign-in is read each time from
 * the service client's member record, where null means signed out.
 */
#include "shell/LeftPageViewController.h"

#include "account/LoginViewController.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "service/NetWork.h"
#include "shell/Membership.h"
#include "shell/MainViewController.h"
#include "shell/ScreenLinks.h"

#include <QLabel>

namespace {

const QColor kMemberCaption(250, 184, 115);

bool signedIn() { return NetWork::getNetWork().userInfoDic() != nullptr; }

bool payingMember() { return isPayingMember(NetWork::getNetWork().userInfoDic()); }

}  // namespace

LeftPageViewController::LeftPageViewController() = default;

LeftPageViewController::~LeftPageViewController() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

void LeftPageViewController::viewDidLoad() {
  // The two lists must keep the same order: one row index picks the title, the icon and the branch
  // in didSelectRowAtIndexPath.
  dataArray_ = {QStringLiteral("我的钱包"), QStringLiteral("我的小伙伴"), QStringLiteral("Velko会员"),
                QStringLiteral("地址管理"), QStringLiteral("分享赚钱"),   QStringLiteral("关于Velko")};
  imageNameArray_ = {QStringLiteral("icon_sy_grzx_wdqb"), QStringLiteral("icon_sy_grzx_wdxhb"),
                     QStringLiteral("icon_sy_grzx_vlhy"), QStringLiteral("icon_sy_grzx_dzgl"),
                     QStringLiteral("icon_sy_grzx_fxzq"), QStringLiteral("icon_sy_grzx_gyvl")};
  buildBottom();
  headView_ = buildHeaderView();
  tableView_->setTableHeaderView(headView_);
  tableView_->reloadData();

  auto& center = platform::NotificationCenter::defaultCenter();
  center.addObserver(this, "userloginApp", [this](const platform::Notification&) { userLoginApp(); });
  center.addObserver(this, "userlogoutApp", [this](const platform::Notification&) { userLogoutApp(); });
}

int LeftPageViewController::numberOfRowsInSection(platform::TableView&, int) {
  return static_cast<int>(dataArray_.size());
}

void LeftPageViewController::didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) {
  const int row = indexPath.row;
  // A row outside the list does nothing.
  if (row < 0 || row >= dataArray_.size()) return;
  // Rows 0 to 4 need a member; row 5, about, is open to everyone.
  if (row < 5 && !signedIn()) {
    pushAndClose(new LoginViewController());
    return;
  }
  switch (row) {
    case 0: pushAndClose(links::wallet()); break;
    case 1: pushAndClose(links::partners()); break;
    case 2: pushAndClose(links::membershipStatus()); break;
    case 3: pushAndClose(links::addressBook()); break;
    // Paying members get share-to-earn; everyone else gets the teaser screen.
    case 4: pushAndClose(payingMember() ? links::shareToEarn() : links::shareTeaser()); break;
    default: pushAndClose(links::about()); break;
  }
}

void LeftPageViewController::loginClick() {
  // A signed-in member tapping the header goes to the profile; anyone else goes to sign-in.
  if (signedIn()) editMySelfInfo();
  else pushAndClose(new LoginViewController());
}

void LeftPageViewController::editMySelfInfo() { pushAndClose(links::profile()); }

void LeftPageViewController::gotoSettingClick() { pushAndClose(links::settings()); }

void LeftPageViewController::gotoCallSenterClick() {
  pushAndClose(links::customerServiceChat());
}

void LeftPageViewController::pushAndClose(platform::ViewController* screen) {
  // Outside a MainViewController the container is null: the screen is deleted and the menu is not
  // closed.
  MainViewController* container = qobject_cast<MainViewController*>(parentViewController());
  platform::NavigationController* stack = container ? container->mainNav() : nullptr;
  if (stack) stack->pushViewController(screen, true);
  else delete screen;
  if (container) container->showSideBarControllerWithDirection(MainViewController::kClose);
}

void LeftPageViewController::fillHeaderFromRecord() {
  const Json* record = NetWork::getNetWork().userInfoDic();
  // Without a record the header keeps its signed-out defaults.
  if (!record) return;
  telLabel_->setText(QString::fromStdString(json::stringValue(*record, "memberName")));
  platform::setImageWithURL(faceIV_, QString::fromStdString(json::stringValue(*record, "imgUrl")),
                            QStringLiteral("icon_sy_grzx_mrtx"));
  // A member badge is never turned back here: only a sign-out clears it.
  if (payingMember()) {
    hgIV_->setImageNamed(QStringLiteral("icon_sy_grzx_vlhy_kt"));
    QPalette pal = huiyuanLb_->palette();
    pal.setColor(QPalette::WindowText, kMemberCaption);
    huiyuanLb_->setPalette(pal);
  }
}

void LeftPageViewController::userLoginApp() {
  // telLabel_ stays null until the first header is built, so a notification that arrives earlier
  // is ignored.
  if (telLabel_) fillHeaderFromRecord();
}

void LeftPageViewController::userLogoutApp() {
  // Before the view has loaded there is no table, so there is nothing to rebuild.
  if (!tableView_) return;
  // buildHeaderView points faceIV_, telLabel_ and the other header members at the new header's
  // widgets.
  headView_ = buildHeaderView();
  tableView_->setTableHeaderView(headView_);  // the table lets the old one go
  tableView_->reloadData();
}
