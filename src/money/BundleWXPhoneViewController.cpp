/*
 * Second step of WeChat binding: shows the member's mobile number, read-only, from the cached user
 * info, and lets a code be requested through CodeCountdown. The next button binds the WeChat open
 * id (1062), then asks for the withdrawal allowance (1057). Each network callback holds a QPointer
 * to the screen and does nothing with it once the screen is gone. The allowance answer either
 * pushes the withdrawal screen, handing on the amount, the count, the nickname and the balance
 * text set by the opener, or returns to the wallet.
 */
#include "money/BundleWXPhoneViewController.h"

#include <QLineEdit>
#include <QPointer>

#include "money/MoneyForms.h"
#include "money/MoneyLinks.h"
#include "money/WalletCenter.h"
#include "platform/AlertPresenter.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenLook.h"
#include "util/GlobalMethod.h"

BundleWXPhoneViewController::BundleWXPhoneViewController() = default;
BundleWXPhoneViewController::~BundleWXPhoneViewController() = default;

void BundleWXPhoneViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  fillScreenGrey(view());
  addViewClickHidKeyBorad();
  card_ = moneyforms::formCard(2, view());
  const int w = view()->width();
  phoneTF_ = moneyforms::formRow(QStringLiteral("手机号"), QString(), card_, 0, w);
  const Json* member = NetWork::getNetWork().userInfoDic();
  // With no cached member record the field is left empty instead of reading through a null
  // pointer.
  phoneTF_->setText(QString::fromStdString(member ? json::stringValue(*member, "mobileNo") : std::string()));
  phoneTF_->setEnabled(false);
  // The code row is 110 narrower, leaving room for the 100-wide code button placed at x = w - 116
  // inside the card.
  yzmTF_ = moneyforms::formRow(QStringLiteral("验证码"), QStringLiteral("请输入短信验证码"), card_, 49, w - 110);
  yzmTF_->setInputMethodHints(Qt::ImhDigitsOnly);
  yzmBtn_ = moneyforms::colourButton(QStringLiteral("获取验证码"), card_, [this] { yzmBtnClick(); });
  yzmBtn_->setTitleFont(platform::style::font(13));
  // The countdown is given the code button and its resting title, so it is created only after the
  // button exists.
  countdown_ = std::make_unique<CodeCountdown>(yzmBtn_, this, QStringLiteral("获取验证码"));
  nextBtn_ = moneyforms::colourButton(QStringLiteral("下一步"), view(), [this] { gotoNextClick(); });
  viewDidLayoutSubviews();
}

void BundleWXPhoneViewController::viewDidLayoutSubviews() {
  if (!card_) return;
  const int w = view()->width();
  card_->setGeometry(0, 16, w, 98);
  yzmBtn_->setGeometry(w - 16 - 100, 58, 100, 32);
  nextBtn_->setGeometry(24, 146, w - 48, 44);
}

void BundleWXPhoneViewController::yzmBtnClick() {
  if (isMobileNumber(phoneTF_->text().toStdString())) {
    platform::showTipAlert("请输入正确的手机号!");
    return;
  }
  // While the countdown is not ready the tap does nothing, so no second request and no second HUD
  // start.
  if (!countdown_->ready()) return;
  showHudInView(view(), QString());
  QPointer<BundleWXPhoneViewController> self = this;
  countdown_->requestCode(Json{{"businessType", "1013"}, {"type", "4"}, {"mobileNo", phoneTF_->text().toStdString()}},
                          [self](bool) {
                            // The HUD is hidden whether the code request succeeded or failed.
                            if (self) self->hideHud();
                          });
}

void BundleWXPhoneViewController::gotoNextClick() {
  // The code is not checked here: the service's message explains an empty one.
  Json request;
  request["businessType"] = "1062";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["checkCode"] = yzmTF_->text().toStdString();
  // The open id comes from setWxCode, which the first binding step calls before pushing this
  // screen.
  request["wxgOpenId"] = wxCode_.toStdString();
  showHudInView(view(), QString());
  QPointer<BundleWXPhoneViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self](const Json&) {
        if (!self) return;
        self->hideHud();
        // Only a successful bind goes on to the allowance check. A failure just hides the HUD and
        // leaves the member on this screen.
        self->askAllowance();
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

void BundleWXPhoneViewController::askAllowance() {
  showHudInView(view(), QString());
  QPointer<BundleWXPhoneViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1057"}, {"memberId", NetWork::getNetWork().memberId()}},
      [self](const Json& payload) {
        if (!self) return;
        // An isTakeNum of 1 sends the member back before the balance is even looked at.
        if (json::intValue(payload, "isTakeNum") == 1) {
          self->hideHud();
          platform::showTipAlert("您已经超出提现次数");
          self->gotoBackToCenter();
          return;
        }
        // The balance text is read by its leading decimal. Text with no leading number gives no
        // value and counts as 0, so the member is sent back with the insufficient-balance tip.
        if (json::leadingDecimal(self->moneyString_.toStdString()).value_or(0) <= 0) {
          self->hideHud();
          platform::showTipAlert("余额不足");
          self->gotoBackToCenter();
          return;
        }
        platform::ViewController* withdraw =
            links::withdrawal(QString::fromStdString(json::stringValue(payload, "TakeAmount")),
                              QString::fromStdString(json::stringValue(payload, "TakeNum")), self.data(),
                              QString::fromStdString(json::stringValue(payload, "nickName")), self->moneyString_);
        // When the screen is no longer on a navigation stack, the newly made withdrawal screen is
        // deleted because it was never pushed.
        if (platform::NavigationController* nav = self->navigationController())
          nav->pushViewController(withdraw, true);
        else
          delete withdraw;
        self->hideHud();
      },
      [self](const Json&) {
        if (!self) return;
        self->hideHud();
        // A failed allowance request also returns to the wallet, but without a tip.
        self->gotoBackToCenter();
      });
}

void BundleWXPhoneViewController::gotoBackToCenter() { money::popToWallet(navigationController()); }
