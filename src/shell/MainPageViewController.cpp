#include "shell/MainPageViewController.h"

#include "account/LoginViewController.h"
#include "platform/BannerView.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "service/NetWork.h"
#include "shell/ApplicationDelegate.h"
#include "shell/MainViewController.h"
#include "shell/Membership.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenArtwork.h"
#include "shell/ScreenLinks.h"
#include "shell/VLWebViewController.h"

#include <QLineEdit>

#include <memory>

namespace {

MainViewController* rootContainer() {
  ApplicationDelegate* delegate = ApplicationDelegate::shared();
  return delegate ? dynamic_cast<MainViewController*>(delegate->getMainViewController()) : nullptr;
}

// Any count of unread order, system or bill messages above 0.
bool hasUnread(const Json& counts) {
  for (const char* key : {"orderMsgtotal", "systemMsgtotal", "transctionMsgtotal"})
    if (json::intValue(counts, key) > 0) return true;
  return false;
}

}  // namespace

MainPageViewController::MainPageViewController() { loadScreenArtwork(); }
MainPageViewController::~MainPageViewController() = default;

void MainPageViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QStringLiteral("Velko")));
  buildControls();
  auto* face = buttonWithImage(QStringLiteral("icon_sy_grzx"), [this] { faceItemClick(); });
  navigationItem().setLeftBarButtonItem(std::make_unique<platform::BarButtonItem>(face));
  setMessageIcon(QString::fromLatin1(kMessageIcon));
  // The unread mark was the member's: whoever comes next does not see it.
  platform::NotificationCenter::defaultCenter().addObserver(
      this, "userlogoutApp", [this](const platform::Notification&) { setMessageIcon(QString::fromLatin1(kMessageIcon)); });
  requestBanners();
  cycScrollView_->setOnTap([this](int index) { bannerTapped(index); });
}

void MainPageViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  requestUnreadCounts();
  showMemberGreeting();
  // Still waiting for the screen to be on top (it counts once the member saw
  // it): no second one.
  if (platform::UserDefaults::standard().integerForKey(kGuideShowCountKey) == 0 && !guideView_) setGuideView();
}

void MainPageViewController::requestBanners() {
  QPointer<MainPageViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1010"}},
      [self](const Json& banners) {
        if (!self) return;
        if (!banners.is_array()) {
          qCInfo(lcApp) << "banner reply is not a list; banners left as they were";
          return;
        }
        self->adArray_ = banners;
        QStringList urls;
        for (const Json& record : banners) urls << QString::fromStdString(json::stringValue(record, "imgUrl"));
        self->cycScrollView_->setImageURLStringsGroup(urls);
      },
      [](const Json&) {});
}

void MainPageViewController::requestUnreadCounts() {
  const std::string memberId = NetWork::getNetWork().memberId();
  if (memberId.empty()) return;
  QPointer<MainPageViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1018"}, {"memberId", memberId}},
      [self, memberId](const Json& counts) {
        // Counts that come back after their member signed out are no one's now.
        if (!self || NetWork::getNetWork().memberId() != memberId) return;
        self->setMessageIcon(QString::fromLatin1(hasUnread(counts) ? kUnreadMessageIcon : kMessageIcon));
      },
      [](const Json&) {});
}

void MainPageViewController::setMessageIcon(const QString& name) {
  messageIconName_ = name;
  auto* message = buttonWithImage(name, [this] { messageItemClick(); });
  navigationItem().setRightBarButtonItem(std::make_unique<platform::BarButtonItem>(message));
}

bool MainPageViewController::signedInOrSignIn() {
  if (NetWork::getNetWork().userInfoDic()) return true;
  push(new LoginViewController());
  return false;
}

void MainPageViewController::faceItemClick() {
  if (MainViewController* container = rootContainer())
    container->showSideBarControllerWithDirection(MainViewController::kOpen);
}

void MainPageViewController::messageItemClick() {
  if (signedInOrSignIn()) push(links::messageCenter());
}

void MainPageViewController::clickOrder() {
  if (!signedInOrSignIn()) return;
  const long long isVL = json::intValue(*NetWork::getNetWork().userInfoDic(), "isVL");
  if (isVL == 1 && !platform::UserDefaults::standard().contains(kMembershipNoticeSeenKey)) {
    links::showMembershipNotice(this);
    return;
  }
  push(links::writeShipment());
}

void MainPageViewController::clickSearchOrder() { push(links::waybillLookup()); }

void MainPageViewController::clickSearch() { push(links::waybillLookup()); }

bool MainPageViewController::textFieldShouldReturn(QLineEdit* field) {
  if (field) field->clearFocus();
  push(links::waybillLookup());
  return true;
}

void MainPageViewController::clickUnreceive() {
  if (signedInOrSignIn()) push(links::shipments(0));
}

void MainPageViewController::clickSending() {
  if (signedInOrSignIn()) push(links::shipments(1));
}

void MainPageViewController::clickSigh() {
  if (signedInOrSignIn()) push(links::shipments(2));
}

void MainPageViewController::clickKefu() {
  if (!signedInOrSignIn()) return;
  platform::ViewController* chat = links::customerServiceChat();
  MainViewController* container = rootContainer();
  platform::NavigationController* stack = container ? container->mainNav() : navigationController();
  if (stack) stack->pushViewController(chat, true);
  else delete chat;
  if (container) container->showSideBarControllerWithDirection(MainViewController::kClose);
}

void MainPageViewController::clickInvite() {
  if (!signedInOrSignIn()) return;
  push(isPayingMember(NetWork::getNetWork().userInfoDic()) ? links::shareToEarn() : links::membershipStatus());
}

void MainPageViewController::loginClick() { push(new LoginViewController()); }

void MainPageViewController::bannerTapped(int index) {
  qCInfo(lcApp).noquote() << QStringLiteral(">>>>>  %1").arg(index);
  if (!adArray_ || index < 0 || static_cast<std::size_t>(index) >= adArray_->size()) return;
  auto* web = new VLWebViewController();
  web->setWebViewURLString(QString::fromStdString(json::stringValue((*adArray_)[index], "web_url")));
  push(web);
}
