/*
 * Runs the settings screen. Two rows push the notification or the feedback screen onto the
 * navigation stack. The review row opens a store review address through the application. The
 * sign-out button hands this screen to account::signOut.
 */
#include "account/SysSettingViewController.h"

#include "account/FeedBackViewController.h"
#include "account/PushStateViewController.h"
#include "account/SignOut.h"
#include "platform/Application.h"
#include "platform/Config.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenArtwork.h"

#include <QUrl>

SysSettingViewController::SysSettingViewController() { loadScreenArtwork(); }
SysSettingViewController::~SysSettingViewController() = default;

void SysSettingViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QStringLiteral("设置")));
  buildControls();
}

void SysSettingViewController::xiaoxitongzhiClick() {
  // Without a navigation controller, the tap does nothing.
  if (platform::NavigationController* nav = navigationController())
    nav->pushViewController(new PushStateViewController(), true);
}

void SysSettingViewController::yijianfankuiClick() {
  if (platform::NavigationController* nav = navigationController())
    nav->pushViewController(new FeedBackViewController(), true);
}

QString SysSettingViewController::reviewPageAddress() {
  const platform::Config& config = platform::Config::current();
  // A configured store.reviewUrl is used as it stands and wins over the built address.
  if (!config.value("store.reviewUrl").empty()) return QString::fromStdString(config.value("store.reviewUrl"));
  // Both store.host and store.appId are needed to build the address. With either one empty, the
  // result is empty and the tap shows the kNoStore hint instead.
  if (config.value("store.host").empty() || config.value("store.appId").empty()) return {};
  // The host goes into the path and the app id into the id parameter; the other parameters are
  // fixed.
  return QStringLiteral("http://%1/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=%2"
                        "&pageNumber=0&sortOrdering=2&type=Purple+Software&mt=8")
      .arg(QString::fromStdString(config.value("store.host")), QString::fromStdString(config.value("store.appId")));
}

void SysSettingViewController::haopingClick() {
  const QString address = reviewPageAddress();
  if (address.isEmpty()) return showHint(QString::fromUtf8(kNoStore));
  platform::Application::shared().openURL(QUrl(address));
}

void SysSettingViewController::loginOutBtnClick() { account::signOut(this); }
