/*
 * First WeChat binding step: a card with a heading, a note and a bind button. Tapping the button
 * registers the sign-in app id and sends an authorisation request that carries a fresh state. The
 * answer arrives as a "wxauthcallback" notification, observed from viewDidLoad on. That
 * notification pushes BundleWXPhoneViewController with the code and the balance text. The
 * destructor removes the observer and ends an authorisation that is still pending, if this screen
 * asked for one.
 */
#include "money/BundleWechatViewController.h"

#include <QLabel>

#include "money/BundleWXPhoneViewController.h"
#include "money/MoneyForms.h"
#include "money/WeChatApiRequestHandler.h"
#include "outside/Clients.h"
#include "outside/WeChatClient.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/Config.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "shell/NavHeadView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

BundleWechatViewController::BundleWechatViewController() = default;

BundleWechatViewController::~BundleWechatViewController() {
  // The observer is removed first, so no later notification reaches getMessage on a destroyed
  // screen.
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  // Left before WeChat answered: nobody waits for the answer any more.
  if (asked_ && outside::Clients::wechat().authorisationPending()) outside::Clients::wechat().endAuthorisation();
}

void BundleWechatViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  fillScreenGrey(view());
  card_ = cardView(view());
  QLabel* heading =
      styledLabel(QStringLiteral("绑定微信后即可提现到微信钱包"), platform::style::font(16, QFont::Medium),
                  platform::style::textPrimary(), card_, Qt::AlignCenter);
  // viewDidLayoutSubviews finds both labels again by these object names, so the names must stay in
  // step with it.
  heading->setObjectName(QStringLiteral("heading"));
  QLabel* note = styledLabel(QStringLiteral("将打开微信授权，授权后请验证手机号"), platform::style::font(13),
                             platform::style::textSecondary(), card_, Qt::AlignCenter);
  note->setObjectName(QStringLiteral("note"));
  bundleButton_ = moneyforms::colourButton(QStringLiteral("绑定微信"), view(), [this] { clickBundle(); });
  viewDidLayoutSubviews();
  platform::NotificationCenter::defaultCenter().addObserver(this, "wxauthcallback",
                                                            [this](const platform::Notification& n) { getMessage(n); });
}

void BundleWechatViewController::viewDidLayoutSubviews() {
  if (!card_) return;
  const int w = view()->width();
  card_->setGeometry(12, 16, w - 24, 120);
  // The labels span the card's full inner width (w - 24) and are centred by their alignment.
  card_->findChild<QLabel*>(QStringLiteral("heading"))->setGeometry(0, 28, w - 24, 28);
  card_->findChild<QLabel*>(QStringLiteral("note"))->setGeometry(0, 64, w - 24, 22);
  bundleButton_->setGeometry(24, 164, w - 48, 44);
}

void BundleWechatViewController::clickBundle() {
  outside::WeChatClient& wechat = outside::Clients::wechat();
  // Signed in under the sign-in id until the authorisation ends.
  wechat.registerApp(platform::Config::current().value("wechat.loginAppId"));
  // asked_ is set before sending, so the destructor can end the authorisation even when no answer
  // ever comes. A send that fails ends it at once.
  asked_ = true;
  // A fresh state each time: the answer counts only when it carries it.
  if (!WeChatApiRequestHandler::sendAuthRequestScope(kScope, wechat.makeAuthState(), std::string(), this))
    wechat.endAuthorisation();
}

void BundleWechatViewController::getMessage(const platform::Notification& notification) {
  auto* phone = new BundleWXPhoneViewController();
  // The notification's userInfo "code" becomes the next step's open id, and the balance text is
  // handed on unchanged.
  phone->setWxCode(QString::fromStdString(json::stringValue(notification.userInfo, "code")));
  phone->setMoneyString(moneyString_);
  push(phone);
}
