#include "account/SysSettingViewController.h"

#include "account/AccountForms.h"
#include "account/FeedBackViewController.h"
#include "account/PushStateViewController.h"
#include "account/SignOut.h"
#include "platform/AppStyle.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Config.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenArtwork.h"
#include "shell/ScreenLook.h"

#include <QUrl>

namespace {

constexpr int kRow = 52;

}  // namespace

SysSettingViewController::SysSettingViewController() { loadScreenArtwork(); }
SysSettingViewController::~SysSettingViewController() = default;

void SysSettingViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QStringLiteral("设置")));
  fillScreenGrey(view());
  card_ = new QWidget(view());
  pushRow_ = new account::RowButton(QStringLiteral("消息通知"), card_);
  connect(pushRow_, &account::RowButton::clicked, this, [this] { xiaoxitongzhiClick(); });
  feedbackRow_ = new account::RowButton(QStringLiteral("意见反馈"), card_);
  connect(feedbackRow_, &account::RowButton::clicked, this, [this] { yijianfankuiClick(); });
  reviewRow_ = new account::RowButton(QStringLiteral("给我们好评"), card_);
  connect(reviewRow_, &account::RowButton::clicked, this, [this] { haopingClick(); });
  loginOutButton_ = filledButton(QStringLiteral("退出登录"), view(), 17, 23);
  loginOutButton_->setBackgroundColor(platform::style::destructive());
  loginOutButton_->addTarget([this] { loginOutBtnClick(); });
  viewDidLayoutSubviews();
}

void SysSettingViewController::viewDidLayoutSubviews() {
  if (!card_) return;
  const int w = view()->width();
  card_->setGeometry(0, 12, w, 3 * kRow);
  pushRow_->setGeometry(0, 0, w, kRow);
  feedbackRow_->setGeometry(0, kRow, w, kRow);
  reviewRow_->setGeometry(0, 2 * kRow, w, kRow);
  loginOutButton_->setGeometry(16, 12 + 3 * kRow + 40, w - 32, 46);
}

void SysSettingViewController::xiaoxitongzhiClick() {
  if (platform::NavigationController* nav = navigationController())
    nav->pushViewController(new PushStateViewController(), true);
}

void SysSettingViewController::yijianfankuiClick() {
  if (platform::NavigationController* nav = navigationController())
    nav->pushViewController(new FeedBackViewController(), true);
}

QString SysSettingViewController::reviewPageAddress() {
  const platform::Config& config = platform::Config::current();
  if (!config.value("store.reviewUrl").empty()) return QString::fromStdString(config.value("store.reviewUrl"));
  if (config.value("store.host").empty() || config.value("store.appId").empty()) return {};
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
